#pragma once
// Crown outline drawings: small text files in the program folder ("COROA-11.DRW",
// "COROA-41.DRW") that the cephalometric record's chart draws placed, turned and scaled.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace lumeno {

class Surface;

constexpr int kMaxCurvasDrw = 10;
constexpr int kMaxPtsCurvaDrw = 300;

struct DesenhoDrw {
    QString TituloDrw;
    float Valor1 = 0.0f;  // kept with the drawing, not drawn
    float Valor2 = 0.0f;
    int16_t NumCurvas = 0;
    std::array<int16_t, kMaxCurvasDrw + 1> NumPtsCurva{};
    std::array<std::array<float, kMaxPtsCurvaDrw + 1>, kMaxCurvasDrw + 1> CurvaX{};
    std::array<std::array<float, kMaxPtsCurvaDrw + 1>, kMaxCurvasDrw + 1> CurvaY{};
};

struct LeituraDrw {
    bool achado = false;
    bool danificado = false;
};

// The file's text: the title line, two Singles, the curve count, then per curve its point
// count and X, Y per point; numbers separated by commas, blanks or line ends, with "." as
// the decimal separator whatever the regional settings. Counts beyond 10 curves or 300
// points keep what fits; a missing or bad item stops the reading. Damage goes to the caller.
LeituraDrw LerBytesDrw(const QByteArray& bytes, DesenhoDrw& drw);
QByteArray MontarDrw(const DesenhoDrw& drw);

// Reads the file into the record. A missing file shows "O arquivo [<path>] não foi
// encontrado." (picture "1") and leaves the record as it was; so does a file that could not
// be read, said with its reason (found and damaged).
LeituraDrw LerArqDrw(const QString& path, DesenhoDrw& drw);

// Draws each curve as a polyline in the surface's ForeColor, in its current scale: the
// first point a dot, then lines to the next points; curves are not joined. Point (X, Y)
// goes to (cx + escala·(X·cos + Y·sen), cy + escala·(Y·cos - X·sen)).
void DrawArqDrw(Surface& obj, const DesenhoDrw& drw, float cx, float cy, float cos, float sen, float escala);

}  // namespace lumeno
