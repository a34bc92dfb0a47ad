/*
 * Writes a screen report to its spool file and reads it back. Criar empties the file and puts down
 * a zero header; after that titles, column items and body records go to computed offsets until
 * Fechar. The first error number stays in g_erro and makes Gravar do nothing until TomarErro takes
 * it or Criar starts anew. LerRelatDoc works apart from that, on a file given by path, and checks
 * the header's counts against the file size before it reads a record.
 */
#include "report/engine/relat_doc.h"

#include "base/binfields.h"
#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/text.h"
#include "report/engine/relvid_export.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace lumeno {
namespace {

std::unique_ptr<QTemporaryDir> g_pasta;   // removed with the process
QString g_arquivoTeste;
int64_t g_limiteTeste = -1;
QFile g_arq;
int g_erro = 0;

int ErroDeArquivo(QFileDevice::FileError e) {
    switch (e) {
        case QFileDevice::NoError: return 0;
        case QFileDevice::WriteError: return 61;   // the usual cause: no room left
        case QFileDevice::ReadError: return 57;
        case QFileDevice::ResourceError: return 61;
        default: return 75;
    }
}

// Keeps the first cause; failures that follow from it must not replace its number.
void Falha(int numero) {
    if (g_erro == 0) g_erro = numero;
}

}  // namespace

// Counted from 1, so the writer subtracts 1. With width 80 and 3 columns, record 1 is at 26 * 3 +
// 9 = 87, offset 86, right after the 8-byte header and 78 bytes of items; record 2 is at 175.
int32_t PosLinhaRelat(int16_t n, int16_t largura, int16_t colunas) {
    return (int32_t(largura) + 8) * (int32_t(n) - 1) + 26 * int32_t(colunas) + 9;
}

QString PastaPrivadaRelat() {
    if (!g_pasta) {
        g_pasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/lumeno6-relat-XXXXXX");
        if (!g_pasta->isValid()) {
            // Dropping the failed folder lets the next call try again.
            g_pasta.reset();
            return QString();
        }
        QFile::setPermissions(g_pasta->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
    }
    return g_pasta->path() + "/";
}

QString ArqRelatDoc() {
    if (!g_arquivoTeste.isEmpty()) return g_arquivoTeste;
    const QString pasta = PastaPrivadaRelat();
    return pasta.isEmpty() ? QString() : pasta + "RELAT.DOC";
}

namespace SpoolRelat {

bool Criar() {
    // Closing comes before the reset, so an error from closing the previous report is not charged
    // to this one.
    Fechar();
    g_erro = 0;
    const QString caminho = ArqRelatDoc();
    if (caminho.isEmpty()) {
        Falha(75);
        return false;
    }
    g_arq.setFileName(caminho);
    // Unbuffered, so a full disk shows up at the write that hits it rather than at close.
    if (!g_arq.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        Falha(75);
        return false;
    }
    // Nothing of an earlier report stays beyond this one's records.
    if (g_arq.size() > 0 && !g_arq.resize(0)) {
        Falha(75);
        return false;
    }
    Gravar(0, QByteArray(8, '\0'));
    return g_erro == 0;
}

bool Aberto() { return g_arq.isOpen(); }

void Gravar(int64_t offset, const QByteArray& dados) {
    if (!g_arq.isOpen() || g_erro) return;
    if (!g_arq.isSequential() && !g_arq.seek(offset)) {
        Falha(75);
        return;
    }
    if (g_limiteTeste >= 0 && offset + dados.size() > g_limiteTeste) {
        Falha(61);
        return;
    }
    if (g_arq.write(dados) != dados.size()) {
        const int e = ErroDeArquivo(g_arq.error());
        Falha(e ? e : 61);
    }
}

void GravarInt(int64_t offset, int16_t v) {
    char b[2];
    PutLE<int16_t>(b, v);
    Gravar(offset, QByteArray(b, 2));
}

void GravarRegistro(int32_t n, int16_t largura, int16_t colunas, int32_t frente, int32_t fundo,
                    const QString& texto) {
    QByteArray r(8, '\0');
    PutLE<int32_t>(r.data(), frente);
    PutLE<int32_t>(r.data() + 4, fundo);
    r += ToCp1252(AjustTam(texto, largura));
    Gravar(PosLinhaRelat(static_cast<int16_t>(n), largura, colunas) - 1, r);
}

void GravarItem(int16_t i, const QString& formato, const QString& titulo) {
    // Item 1 starts at byte 8, item 2 at 34.
    Gravar(8 + 26 * (int64_t(i) - 1), ToCp1252(AjustTam(formato, 6) + AjustTam(titulo, 20)));
}

void Fechar() {
    if (g_arq.isOpen()) {
        g_arq.close();
        if (g_arq.error() != QFileDevice::NoError) Falha(ErroDeArquivo(g_arq.error()));
    }
}

int TomarErro() {
    const int e = g_erro;
    g_erro = 0;
    return e;
}

}  // namespace SpoolRelat

bool LerRelatDoc(const QString& caminho, RelatDocLido& doc) {
    QByteArray b;
    if (LerArqInteiro(caminho, b) != Leitura::Lida || b.size() < 8) return false;
    // Filled apart and moved out at the end, so a failed read leaves the caller's doc untouched.
    RelatDocLido d;
    d.corpo = GetLE<int16_t>(b.constData());
    d.titulos = GetLE<int16_t>(b.constData() + 2);
    d.largura = GetLE<int16_t>(b.constData() + 4);
    d.colunas = GetLE<int16_t>(b.constData() + 6);
    if (d.corpo < 0 || d.titulos < 0 || d.largura < 0 || d.colunas < 0) return false;
    const int64_t fimItens = 8 + 26 * int64_t(d.colunas);
    // With 2 columns, 3 titles, 10 body lines and width 80 this is 60 + 13 * 88 = 1204 bytes. A
    // longer file is accepted and the rest ignored.
    const int64_t total = fimItens + (int64_t(d.titulos) + d.corpo) * (d.largura + 8);
    if (b.size() < total) return false;
    for (int i = 0; i < d.colunas; ++i) {
        const char* p = b.constData() + 8 + 26 * i;
        d.itens.emplace_back(FromCp1252(p, 6), FromCp1252(p + 6, 20));
    }
    for (int n = 0; n < d.titulos + d.corpo; ++n) {
        const char* p = b.constData() + fimItens + int64_t(n) * (d.largura + 8);
        LinhaRelatDoc l;
        l.frente = GetLE<int32_t>(p);
        l.fundo = GetLE<int32_t>(p + 4);
        l.texto = FromCp1252(p + 8, d.largura);
        d.linhas.push_back(l);
    }
    doc = std::move(d);
    return true;
}

namespace RelatDocTeste {
void UsarArquivo(const QString& caminho) { g_arquivoTeste = caminho; }
void LimitarBytes(int64_t bytes) { g_limiteTeste = bytes; }
}

}  // namespace lumeno
