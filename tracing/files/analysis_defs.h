#pragma once
// Analysis definition files ANA<type>-<language>.CAD: the landmarks of an exam type
// (code, name, hint, legend position, construction tool) and its analyses (title,
// code, comparable flag, landmarks in marking order).
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace lumeno {

class LeitorDef;

constexpr int MaxPontosDef = 200;   // landmarks a definition file may define
constexpr int MaxAnalisesTipo = 80; // analyses kept per exam type
constexpr int MaxPontosTra = 250;   // landmark table of a tracing

struct DefPonto {
    QString Ferramenta;                  // construction tool; "" when marked directly
    std::array<int16_t, 5> PtsFerramenta{};  // 1..4 used
    int16_t NumPtsFerramenta = 0;        // position of the last non-zero tool landmark
    QString Cod;                         // CodPonto, compared exactly
    int16_t PosLegenda = 0;              // 1..9
    QString Nome;
    QString Dica;
};

struct DefAnalise {
    QString Titulo;
    bool Comparar = false;
    QString Codigo;                      // "@..." hides the analysis
    int16_t NumPts = 0;
    std::array<int16_t, MaxPontosDef + 1> Pts{};  // 1..NumPts
};

// The definitions of one exam type, as the tracing window holds them.
struct DefTipoExame {
    int16_t NumPontosDef = 0;
    int16_t NumPontos = 0;
    // 1..NumPontosDef as read; the tracing engine's derived landmarks follow, up to 250.
    std::array<DefPonto, MaxPontosTra + 1> Pontos;
    int16_t NumAnalises = 0;
    std::array<DefAnalise, MaxAnalisesTipo + 1> Analises;  // 1..NumAnalises
};

// DirProg + "ANA" + code word + "-" + NumIdioma + ".CAD".
QString ArqAnalises(int tipo);

// Parsing of one line of each block.
DefPonto LerLinhaPonto(const QString& linha);
// Landmark fields of an analysis line: (trimmed length - 41) / 4, halves to even, never below 0.
int ContarCamposPts(const QString& linha);
// False when a landmark number lies outside 1..250 (the line is then damaged).
bool LerLinhaAnalise(const QString& linha, DefAnalise& def);

// The landmark block, from where the reader stands, into def's landmarks (NumPontosDef and
// NumPontos). Answers whether the block ended with its empty line; danificado is set when it
// did not, or held more than 200 landmarks (those past 200 are left out).
bool LerPontosDef(LeitorDef& l, DefTipoExame& def, bool& danificado);

// Loads one type's file. Answers false when the file is missing or could not be read (said;
// def untouched). A damaged
// file (over 200 landmarks or 80 analyses, no empty line, numbers outside 1..250) loads
// what is sound and sets danificado.
bool LerDefTipoExame(int tipo, DefTipoExame& def, bool* danificado = nullptr);

// Landmarks a construction tool is built from (names compared exactly).
std::vector<int> GetPontosFerramenta(const QString& ferramenta);

// Master mode: the analysis's landmark list, grown by the tools and ordered by the file's
// first analysis line, goes to the clipboard as "(L) CODE      001 002 ...". Answers the text.
QString CopiarListaPontos(const QString& codAnalise, int tipo);

}  // namespace lumeno
