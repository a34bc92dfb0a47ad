#include "base/dentists.h"

#include <algorithm>
#include <functional>

#include "base/binfields.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/paths.h"
#include "base/save_file.h"
#include "base/translation.h"

namespace lumeno {
namespace {

// An older record as blanks: texts of blanks, numbers (participation, birth date) zero.
QByteArray DenEmBranco() {
    QByteArray r(LenDenAntigo, ' ');
    std::fill(r.begin() + 145, r.begin() + 151, '\0');
    return r;
}

using Conversor = std::function<QByteArray(const QByteArray&)>;

QByteArray Converter(const QByteArray& antigo, int lenAntigo, int lenAtual, const QByteArray& branco,
                     const Conversor& registro) {
    const int16_t qtd = ByteReader(antigo).i16(0);
    QByteArray novo(lenAtual, '\0');
    ByteWriter(novo).i16(0, qtd);
    for (int i = 1; i <= qtd; ++i) {
        QByteArray r = branco;
        const qsizetype de = static_cast<qsizetype>(i) * lenAntigo;
        const QByteArray lido = antigo.mid(de, lenAntigo);
        r.replace(0, lido.size(), lido);
        novo += registro(r);
    }
    return novo;
}

// Record by record, as the file is laid out; false when a write fails.
bool GravarRegistros(QIODevice& f, const QByteArray& dados, int tamRegistro) {
    int n = 0;
    for (qsizetype de = 0; de < dados.size(); de += tamRegistro, ++n) {
        if (n == DenFalharAposTeste) return false;
        const QByteArray r = dados.mid(de, tamRegistro);
        if (f.write(r) != r.size()) return false;
    }
    return true;
}

// One pair: skipped when the current file exists or the older one does not. The current
// file is written under a temporary name and moved into place only when complete; the
// older file is renamed after that.
void ConverterPar(const QString& nomeAntigo, const QString& nomeAtual, const QString& nomeBackup, int tamAtual,
                  const std::function<QByteArray(const QByteArray&)>& conversao) {
    const QString atual = DirDados + nomeAtual;
    if (Filexist(atual) || !Filexist(DirDados + nomeAntigo)) return;
    // Read with writing denied to others; a file that could not be read whole is said and
    // skips the pair: nothing is built on it.
    QByteArray dados;
    if (LerArqInteiro(DirDados + nomeAntigo, dados) == Leitura::Falhou) {
        MsgErroArq(DirDados + nomeAntigo);
        return;
    }

    // An empty current file counts as missing: the new one takes its place.
    const QByteArray novo = conversao(dados);
    if (GravarArqSeguro(CaminhoReal(atual), [&](QIODevice& f) { return GravarRegistros(f, novo, tamAtual); }) != 0)
        return;
    // A backup name already taken leaves the older file under its own name.
    RenomearArq(DirDados + nomeAntigo, DirDados + nomeBackup);
}

}  // namespace

QByteArray ConverterRegistrosDen(const QByteArray& antigo) {
    return Converter(antigo, LenDenAntigo, LenDenAtual, DenEmBranco(),
                     [](const QByteArray& r) { return r + QByteArray(LenDenAtual - LenDenAntigo, ' '); });
}

QByteArray ConverterRegistrosCat(const QByteArray& antigo) {
    return Converter(antigo, LenCatAntigo, LenCatAtual, QByteArray(LenCatAntigo, ' '),
                     [](const QByteArray& r) { return r + QByteArray(LenCatAtual - LenCatAntigo, ' '); });
}

void ConvArqDentistas() {
    ConverterPar("KVDEN.DAT", "KVDEN.CAD", "KVDENBK.DAT", LenDenAtual, ConverterRegistrosDen);
    ConverterPar("KVDEN.CAT", "KVDEN.CTG", "KVDENBK.CAT", LenCatAtual, ConverterRegistrosCat);
}

}  // namespace lumeno
