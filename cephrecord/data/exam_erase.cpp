#include "cephrecord/data/exam_erase.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <map>
#include <vector>

#include "analyses/geometry/def_lines.h"
#include "base/binfields.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/translation.h"
#include "cephrecord/data/analysis_list.h"
#include "cephrecord/data/record_def.h"
#include "cephrecord/data/record_values.h"
#include "register/procedures/include_patient.h"
#include "tracing/files/whole_files.h"

namespace lumeno {
namespace {

struct ArqValores {
    QString codigo;  // the code word
    int16_t n = -1;  // stored variables: a block is n + 1 records; -1 when unknown
};

// The values files of every definition that some list names, in every language the
// program folder holds: a values file belongs to its code word, whatever the language
// whose list shows the analysis. Definitions of one code word that disagree on the block
// size, or give none, leave it unknown. False, after the file's message, when a list or a
// definition could not be read: arqs then holds the files the others name, not all of them.
bool ArqsValores(std::vector<ArqValores>& arqs) {
    static const QRegularExpression reLista(QStringLiteral("^ANA(LAT|FRO|MOD|CAR|SOR)-([0-9]+)\\.CAD$"));
    static const QRegularExpression reDef(QStringLiteral("^(.+)\\.CF([0-9]+)$"));
    static const QString tipos = QStringLiteral("LAT FRO MOD CAR SOR");
    // The lists in the order the program reads them: this workstation's language first,
    // each language's types in order; then the definitions of each code, likewise.
    auto ordem = [](int idioma, int sub) { return std::pair(idioma == NumIdioma ? -1 : idioma, sub); };
    std::map<std::pair<int, int>, QString> listas;
    QHash<QString, std::map<std::pair<int, int>, QString>> defs;  // code -> its definition files
    for (const QString& nome : QDir(CaminhoReal(DirProg)).entryList(QDir::Files)) {
        const QString chave = nome.toUpper();
        if (const QRegularExpressionMatch m = reLista.match(chave); m.hasMatch())
            listas[ordem(m.captured(2).toInt(), static_cast<int>(tipos.indexOf(m.captured(1))))] = nome;
        else if (const QRegularExpressionMatch d = reDef.match(chave); d.hasMatch())
            defs[d.captured(1)][ordem(d.captured(2).toInt(), 0)] = nome;
    }
    bool completo = true;
    QStringList codigos;
    for (const auto& [o, nome] : listas) {
        bool falhou = false;
        for (const AnaliseListada& a : LerListaAnalisesArq(DirProg + nome, &falhou))
            if (!codigos.contains(a.Codigo.toUpper())) codigos << a.Codigo.toUpper();
        if (falhou) completo = false;
    }
    if (FlagMaster != 0 && !codigos.contains("TESTE")) codigos << "TESTE";

    arqs.clear();
    QHash<QString, size_t> porCodigo;
    LinhasDefCef linhas;
    for (const QString& c : codigos) {
        for (const auto& [o, nome] : defs.value(c)) {
            int16_t count = -1;
            if (!LerDefAnaliseArq(DirProg + nome, count, linhas)) {
                completo = false;
                continue;
            }
            auto tem = [&](int i) { return i <= count && linhas[i] != FimDef; };
            const QString codigo = tem(2) ? linhas[2].trimmed() : QString();
            if (codigo.isEmpty()) continue;
            const int16_t n = tem(3) ? NumVarLista(ListaDeLinha4(linhas[3])) : -1;
            const auto visto = porCodigo.constFind(codigo.toUpper());
            if (visto == porCodigo.cend()) {
                porCodigo.insert(codigo.toUpper(), arqs.size());
                arqs.push_back({codigo, n});
            } else if (arqs[*visto].n != n) {
                arqs[*visto].n = -1;
            }
        }
    }
    return completo;
}

// Whether the values file reaches the slot's block with the smallest block there is, so
// that a file of unknown block size might hold something of the slot.
bool PodeTerBloco(const QString& path, int32_t slot) {
    return slot >= 1 && TamArq(path) > static_cast<int64_t>(slot - 1) * TamRegCef;
}

QByteArray BlocoVazio(int16_t n) {
    QByteArray b(TamRegCef * (n + 1), '\0');
    for (int e = 0; e < 5; ++e) PutLE<int32_t>(b.data() + 4 * e, -700000);
    return b;
}

}  // namespace

bool ApagarCefSlot(int32_t slot) {
    std::vector<ArqValores> arqs;
    // A list or definition that could not be read leaves the files it names unblanked.
    bool completo = ArqsValores(arqs);
    for (const ArqValores& a : arqs) {
        const QString path = ArqCef(a.codigo);
        // A definition without a values file holds nothing of the patient.
        if (path.isEmpty() || !Filexist(path)) continue;
        // Blanking with a guessed size would hit other patients' blocks: the file is named.
        if (a.n < 0) {
            if (PodeTerBloco(path, slot)) {
                MsgArqSobras(path, ErroNr::TamRegInvalido);
                completo = false;
            }
            continue;
        }
        completo = LimparCefPac(slot, slot, a.n, a.codigo) && completo;
    }
    return completo;
}

bool GuardarCefSlot(int32_t slot, const std::function<QString()>& pastaSobras) {
    std::vector<ArqValores> arqs;
    // A list or definition that could not be read would leave its values file's block behind.
    if (!ArqsValores(arqs)) return false;
    // A file whose block cannot be found stops the reuse before any block moves.
    for (const ArqValores& a : arqs) {
        const QString path = ArqCef(a.codigo);
        if (a.n >= 0 || path.isEmpty() || !PodeTerBloco(path, slot)) continue;
        MsgArqSobras(path, ErroNr::TamRegInvalido);
        return false;
    }
    // Every block is read whole, its file held, before any is kept aside or blanked: one that
    // could not be read stops the reuse with nothing moved.
    struct Bloco {
        const ArqValores* arq;
        QString path;
        int16_t nr;
        int64_t ini;
        QByteArray bytes;
    };
    std::vector<Bloco> blocos;
    const auto fechar = [&blocos] {
        for (const Bloco& b : blocos) FecharArq(b.nr);
    };
    for (const ArqValores& a : arqs) {
        if (a.n < 0) continue;
        const QString path = ArqCef(a.codigo);
        const int64_t ini = RegBlocoCef(slot, a.n);
        const int64_t tam = path.isEmpty() ? 0 : TamArq(path);
        if (path.isEmpty() || slot < 1 || tam < (ini - 1) * TamRegCef + 1) continue;
        const int16_t nr = AbrirCef(path, "RW");
        if (nr == 0) {
            MsgArqSobras(path, Err().Number);
            fechar();
            return false;
        }
        blocos.push_back({&a, path, nr, ini, GetRegs(nr, ini, a.n + 1, tam)});
        if (blocos.back().bytes.size() != TamRegCef * (a.n + 1)) {
            MsgArqSobras(path, Err().Number != 0 ? Err().Number : ErroNr::ErroES);
            fechar();
            return false;
        }
    }
    bool ok = true;
    for (const Bloco& b : blocos) {
        const int16_t n = b.arq->n;
        const QByteArray vazio = BlocoVazio(n);
        if (b.bytes == vazio || b.bytes == QByteArray(b.bytes.size(), '\0')) continue;
        // The block is blanked only once its copy is safe.
        const QString copia = pastaSobras() + b.arq->codigo + ".CEF";
        if (const int32_t erro = GrvArqInteiro(copia, b.bytes); erro != 0) {
            MsgArqSobras(copia, erro);
            ok = false;
            break;
        }
        for (int j = 0; j <= n && ok; ++j) ok = PutReg(b.nr, b.ini + j, vazio.mid(j * TamRegCef, TamRegCef));
        if (!ok) {
            MsgArqSobras(b.path, Err().Number);
            break;
        }
    }
    fechar();
    return ok;
}

void RegistrarLimpezaCef() {
    static bool registrado = false;
    if (registrado) return;
    registrado = true;
    RegistrarExclusaoSlot(ApagarCefSlot);
    RegistrarLimpezaSlot(GuardarCefSlot);
}

}  // namespace lumeno
