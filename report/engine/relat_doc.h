#pragma once
// RELAT.DOC, the spool of a screen report: an 8-byte header (body lines B, title lines T,
// width W, columns C, Integers), C column items of 26 bytes (format 6, title 20), then
// T + B records of W + 8 bytes (fore colour, back colour, Longs; the line, CP1252).
// Each process spools into its own private folder (mode 0700, removed at exit).
#include <QString>
#include <cstdint>
#include <vector>

namespace lumeno {

// Position of record n counted from 1, as the engine counts positions.
int32_t PosLinhaRelat(int16_t n, int16_t largura, int16_t colunas);

// This process's private folder (mode 0700, removed at exit), ending in "/"; "" when it
// cannot be made. Scratch files of printouts live there too.
QString PastaPrivadaRelat();
// This process's RELAT.DOC.
QString ArqRelatDoc();

// The open spool file. Writes at byte offsets (from 0); the first failure is kept as the
// original's error number (61 disk full, 57 device error, 75 access error).
namespace SpoolRelat {
bool Criar();                                    // empty file, zero header
void Gravar(int64_t offset, const QByteArray& dados);
void GravarInt(int64_t offset, int16_t v);
void GravarRegistro(int32_t n, int16_t largura, int16_t colunas, int32_t frente, int32_t fundo,
                    const QString& texto);
void GravarItem(int16_t i, const QString& formato, const QString& titulo);   // i from 1
void Fechar();
bool Aberto();
int TomarErro();
}  // namespace SpoolRelat

// A spool file read back, as the screen report window reads it.
struct LinhaRelatDoc {
    int32_t frente = 0, fundo = 0xFFFFFF;
    QString texto;
};
struct RelatDocLido {
    int16_t corpo = 0, titulos = 0, largura = 0, colunas = 0;
    std::vector<std::pair<QString, QString>> itens;   // format, title
    std::vector<LinhaRelatDoc> linhas;                 // titles, then body
};
// False for a file too short for what its header counts, or one that could not be read whole
// (Err() tells why): nothing is read then.
bool LerRelatDoc(const QString& caminho, RelatDocLido& doc);

namespace RelatDocTeste {
// Spool into this file instead (a full device, for instance); empty: back to normal.
void UsarArquivo(const QString& caminho);
// Writes that reach past this many bytes fail as on a full disk; -1: no limit.
void LimitarBytes(int64_t bytes);
}

}  // namespace lumeno
