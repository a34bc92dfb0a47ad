#pragma once
// Structure templates: outlines of anatomical structures and teeth, one table per exam
// type in the program folder's FCHTRA-<type>.STR. The table always holds the templates of
// the exam type last loaded; tracings name their placed structures by template name.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace lumeno {

constexpr int kMaxEstrut = 50;           // templates 1..50 (0 exists, empty)
constexpr int kMaxCurvasEstrut = 5;      // curves 1..5 of a template
constexpr int kMaxPtsCurvaEstrut = 200;  // points 1..200 of a curve

struct TabelaEstruturas {
    int16_t Num = 0;
    std::array<int16_t, kMaxEstrut + 1> Ordem{};  // template shown at list position b
    std::array<QString, kMaxEstrut + 1> Nome;
    std::array<int16_t, kMaxEstrut + 1> BotaoDireto{};  // 1..12, other values none
    std::array<QString, kMaxEstrut + 1> CaptionBotao;
    std::array<float, kMaxEstrut + 1> AlcaX{};  // handle, relative to the centre, cm
    std::array<float, kMaxEstrut + 1> AlcaY{};
    std::array<int16_t, kMaxEstrut + 1> NumCurvas{};
    std::array<std::array<int16_t, kMaxCurvasEstrut + 1>, kMaxEstrut + 1> NumPontos{};
    // Outline points relative to the centre, cm, y up: [template][curve][point].
    std::array<std::array<std::array<float, kMaxPtsCurvaEstrut + 1>, kMaxCurvasEstrut + 1>, kMaxEstrut + 1> PtX{};
    std::array<std::array<std::array<float, kMaxPtsCurvaEstrut + 1>, kMaxCurvasEstrut + 1>, kMaxEstrut + 1> PtY{};
    // The error number of a read of its file that failed (0: read, or no file): the table is
    // then empty, not the file's content, and is never written to it.
    int32_t ErroLeitura = 0;
};

// The program's one table.
inline TabelaEstruturas TabEstruturas;

struct LeituraEstrut {
    bool achado = false;
    bool danificado = false;
    bool falhou = false;  // the file is there and could not be read whole
};

// DirProg + "FCHTRA-" + type + ".STR".
QString ArqEstrut(int tipo);

// Names of templates 1..Num, in template order (the name list of the tracing readers).
QStringList NomesEstruturas(const TabelaEstruturas& tab = TabEstruturas);

// Codec of the template file. The reader stops after record N, whatever follows; counts
// beyond the table (50 templates, 5 curves, 200 points) are read through by size and
// dropped; order entries that are not a list of 1..N become 1..N. Damage is reported in
// the result only.
QByteArray MontarArqEstrut(const TabelaEstruturas& tab);
LeituraEstrut LerBytesEstrut(const QByteArray& bytes, TabelaEstruturas& tab);

// Loads the type's file into TabEstruturas; a missing file gives count 0 and nothing else
// changes, without a message. A file that could not be read is said with its reason and
// leaves count 0 and its error in ErroLeitura: what names placed structures by these
// templates is not to be written from it.
LeituraEstrut LerArqEstrut(int tipo);
// Writes TabEstruturas to the type's file in maintenance mode only (FlagMaster), beside
// the file and renamed over it. Returns 0 or the error number; a table whose read failed
// is not written and answers the error of that read.
int32_t GrvArqEstrut(int tipo);

}  // namespace lumeno
