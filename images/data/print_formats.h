#pragma once
// The image print formats of FCHIMG6.CNF (ten named page layouts of columns by rows with an
// image number in each cell), the layouts offered, and the geometry of the print window's
// thumbnail area and sheet sketch.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace lumeno {

inline constexpr int NumFormatos = 10;
inline constexpr int kMaxCelulas = 30;
inline constexpr int ImgPorGrupo = 20;

struct FmtImpImg {
    QString Nome;
    int16_t Colunas = 1;
    int16_t Linhas = 1;
    std::array<int16_t, kMaxCelulas + 1> Cel{};   // 1..30; 0 empty
    int Celulas() const { return Colunas * Linhas; }
};
using Formatos = std::array<FmtImpImg, NumFormatos + 1>;   // 1..10

// Format j as a new one: "Formato j" (translated), 1 x 1, empty.
FmtImpImg FormatoPadrao(int j);
// The formats from the file's bytes; a format past the file's end is the default. A format
// with columns or rows below 1 or more than 30 cells becomes 1 x 1 and empty (its name
// kept), its cell lines still read through so the next format stays aligned.
Formatos LerFormatosBytes(const QByteArray& dados);
QByteArray GravarFormatosBytes(const Formatos& f);
// The file of the data folder; missing, the defaults. A file that is there and could not be
// read whole is said with its reason and gives formats without names, 1 x 1 and empty: false,
// and nothing may write them back.
bool LerFormatos(Formatos& f);
// Written whole; false when it could not be.
bool GrvFormatos(const Formatos& f);

struct LayoutImp {
    int16_t Colunas, Linhas;
};
inline constexpr std::array<LayoutImp, 11> kLayouts{{{1, 1}, {1, 2}, {2, 2}, {2, 3}, {2, 4}, {3, 3}, {3, 4},
                                                     {4, 4}, {4, 5}, {4, 6}, {2, 1}}};
QString TextoLayout(const LayoutImp& l);   // "2 x 3"
// Index into kLayouts of a format's layout, -1 when none is.
int IndiceLayout(int colunas, int linhas);

// Thumbnail area: 91 x 42 units, five columns and four rows of boxes.
struct GeoMini {
    double Esp = 0.008 * 91, Larg = (91 - 0.008 * 91) / 5 - 0.008 * 91, Alt = (42 - 0.008 * 91) / 4 - 0.008 * 91;
};
struct Caixa2D {
    double x = 0, y = 0, w = 0, h = 0;
    bool Contem(double px, double py) const { return x < px && px < x + w && y < py && py < y + h; }
};
Caixa2D PosMiniatura(int n);                           // image n (any group)
int LocMiniatura(int baseTab, double x, double y);     // 0 when on no box
// Sheet of 20 x 25 units, cells of the format.
Caixa2D PosCelula(const FmtImpImg& f, int n);
int LocCelula(const FmtImpImg& f, double x, double y);

// The report's one column: "A80" for one or two columns, then 32 characters a column.
QString ColunaRelatorio(int colunas);

}  // namespace lumeno
