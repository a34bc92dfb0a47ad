// The tracing drawn over the picture: landmarks with their legends, free lines, placed
// structures, the analysis drawing of the tracing engine and a compared exam's registration.
// Every call starts from the bare picture.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analyses/geometry/curves.h"
#include "analyses/geometry/geometry.h"
#include "platform/surface.h"
#include "tracing/files/struct_templates.h"
#include "tracing/scripts/dispatch.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno {

namespace {
// Colour values keep red in the low byte, green in the middle and blue on top: 0xFF is pure red,
// and 0xFFFF adds green to it, which gives yellow.
constexpr int32_t kAzul = 0xFF0000;
constexpr int32_t kVermelho = 0xFF;
constexpr int32_t kAmarelo = 0xFFFF;
constexpr int32_t kCorAnalise = 0xC000C0;

// A point counts as placed once either coordinate passes 1 cm, so (0.5, 3) is placed while a
// zeroed entry is not. SobreporExame applies the same test to templates.
bool Marcado(float x, float y) { return x > 1.0f || y > 1.0f; }

// A registration pair: two landmarks and how far the segment runs past the second (cm).
struct ParRegistro {
    int p1, p2;
    float ext;
};

// Marks both landmarks and joins them, running on past the second by par.ext along the unit
// vector. From (2, 3) to (6, 6) the vector is (0.8, 0.6), so an ext of 5 ends the line at (10, 9);
// an ext of 0 ends it on the second landmark.
void DesenharPar(Surface& s, const TracadoExame& t, const ParRegistro& par, int32_t cor) {
    const float x1 = t.PtX[par.p1], y1 = t.PtY[par.p1], x2 = t.PtX[par.p2], y2 = t.PtY[par.p2];
    s.ForeColor = cor;
    s.DrawWidth = 3;
    s.PSet(x1, y1, cor);
    s.PSet(x2, y2, cor);
    float ux = 0, uy = 0;
    CalcVersor(x2 - x1, y2 - y1, ux, uy);
    // The width of 3 is for the two dots; the line itself is thin.
    s.DrawWidth = 1;
    s.Line(x1, y1, x2 + par.ext * ux, y2 + par.ext * uy, cor);
}
}  // namespace

void FchTra::RedrawTracado() {
    if (Pic == nullptr || est_.SupPic == nullptr) return;
    Surface& s = *est_.SupPic;
    s.DrawWidth = 1;
    s.DrawStyle = 0;
    s.DrawMode = 13;
    s.FontName = "System";
    // Everything drawn earlier goes here, so each layer below must be drawn again on every call.
    // Their order decides what covers what: the compared exam comes last and lies on top.
    s.Cls();

    if (CkPts->Value() != 0) DrawPontos();
    if (CkCon->Value() != 0) {
        s.DrawStyle = 0;
        s.ForeColor = kAzul;
        for (int i = 1; i <= std::min<int>(est_.Tra.NumLinhas, kMaxLinhasTra); ++i) DrawContorno(est_.Tra, i, 4);
    }
    if (CkEst->Value() != 0) {
        s.DrawStyle = 0;
        s.ForeColor = kAzul;
        s.DrawWidth = 1;
        DrawEstruturas(s, est_.Tra, 1);
    }
    if (CkTra->Value() != 0) {
        s.ForeColor = kCorAnalise;
        s.DrawWidth = 1;
        // The engine is handed only est_, so the output target has to be set in it before the
        // call.
        est_.SaidaTraco = "Scr";
        TracarAnalise();
        // Puts back a plain pen, whatever style and width the analysis drawing ended with.
        s.DrawStyle = 0;
        s.DrawWidth = 1;
    }
    // Index 0 means no comparison; CbCmp_Click goes back to it when no registration is chosen.
    if (CbCmp->ListIndex() > 0) {
        s.DrawStyle = 0;
        DrawRegistroCmp();
    }
    ImgLixo->Move(0, ImgLixo->Height());
    DesProgressoPontos();
    Pic->update();
}

// Ctrl+E: the only visible effect is a fresh drawing.
void FchTra::TrocarSetaFerramenta() { RedrawTracado(); }

// Draws only the landmarks that the current analysis lists, not every one placed in the tracing.
// TipoAtual counts from 0, whereas analyses, their lists and the landmark numbers count from 1.
void FchTra::DrawPontos() {
    Surface& s = *est_.SupPic;
    s.DrawStyle = 0;
    const int tipo = est_.TipoAtual;
    if (est_.DefTipos.empty() || tipo < 0 || tipo >= static_cast<int>(est_.DefTipos.size())) return;
    const DefTipoExame& def = est_.DefTipos[tipo];
    if (est_.AnaAtual < 1 || est_.AnaAtual > def.NumAnalises) return;
    const DefAnalise& ana = def.Analises[est_.AnaAtual];
    for (int i = 1; i <= ana.NumPts; ++i) {
        const int n = ana.Pts[i];
        if (n < 1 || n > MaxPontosTra || !Marcado(est_.Tra.PtX[n], est_.Tra.PtY[n])) continue;
        s.DrawWidth = 1;
        s.Circle(est_.Tra.PtX[n], est_.Tra.PtY[n], 0.05, kAzul);
        if (CkLeg->Value() != 0) DrawLegPto(n);
    }
    s.DrawWidth = 1;
}

// Repeats the range and placement tests because DrawRegistroCmp calls it directly with fixed
// landmark numbers. It reads est_.Tra, so legends belong to the exam on screen and not to the
// compared one.
void FchTra::DrawLegPto(int n) {
    if (n < 1 || n > MaxPontosTra) return;
    const float x = est_.Tra.PtX[n], y = est_.Tra.PtY[n];
    if (!Marcado(x, y)) return;
    const int tipo = est_.TipoAtual;
    if (est_.DefTipos.empty() || tipo < 0 || tipo >= static_cast<int>(est_.DefTipos.size())) return;
    const DefPonto& dp = est_.DefTipos[tipo].Pontos[n];
    Surface& s = *est_.SupPic;
    const double w = s.TextWidth(dp.Cod);
    const int d = dp.PosLegenda;
    // Positions 1 to 9 form a grid of three columns, counted row by row. For d = 6, col is 2 and
    // lin is 1, so the text starts at x + 0.2 and y + 0.21. Column 0 also subtracts the text
    // width, so that the legend ends 0.2 before the landmark. Other values leave the current
    // position alone.
    if (d >= 1 && d <= 9) {
        const int col = (d - 1) % 3, lin = (d - 1) / 3;
        s.SetCurrentX(col == 0 ? x - 0.2 - w : col == 1 ? x - w / 2 : x + 0.2);
        s.SetCurrentY(lin == 0 ? y - 0.18 : lin == 1 ? y + 0.21 : y + 0.6);
    }
    s.ForeColor = n == PontoAtual ? kVermelho : kAzul;
    s.Print(dp.Cod);
}

// Turns one free line into curve points and draws them as a dot and a single run of segments. No
// colour is passed on, so the caller sets ForeColor first.
void FchTra::DrawContorno(const TracadoExame& tra, int linha, int passos) {
    Surface& s = *est_.SupPic;
    s.DrawWidth = 1;
    const int np = std::min<int>(tra.NumPtsLinha[linha], kMaxPtsLinha);
    int n = 0;
    std::vector<float> cx, cy;
    CalcCurvaBezier(std::span<const float>(tra.LinhaX[linha]), std::span<const float>(tra.LinhaY[linha]), np,
                    passos, n, cx, cy);
    n = std::min(n, 800);
    // An empty line stops here, before cx[1] is read.
    if (n < 1) return;
    s.PSet(cx[1], cy[1]);
    std::vector<Segmento> segs;
    segs.reserve(static_cast<std::size_t>(n));
    // A segment wholly beyond one side of the picture draws nothing and is left out; the last
    // one stays, as it leaves the current point.
    const double w = s.LarguraDisp(), h = s.AlturaDisp(), m = std::max<int>(s.DrawWidth, 1) + 2;
    // The test is in device units and needs both ends beyond the same side. With a width of 1 the
    // margin is 3: a segment from x = -10 to -4 is dropped, one from -4 to 10 is kept.
    for (int k = 2; k <= n; ++k) {
        const double x1 = s.ParaDispX(cx[k - 1]), x2 = s.ParaDispX(cx[k]);
        const double y1 = s.ParaDispY(cy[k - 1]), y2 = s.ParaDispY(cy[k]);
        const bool fora = (x1 < -m && x2 < -m) || (x1 > w + m && x2 > w + m) || (y1 < -m && y2 < -m) ||
                          (y1 > h + m && y2 > h + m);
        if (!fora || k == n) segs.push_back({cx[k - 1], cy[k - 1], cx[k], cy[k]});
    }
    s.Linhas(segs);
}

// The lumeno:: prefix reaches the free function; without it the name would find this member, which
// takes no argument.
void FchTra::TracarAnalise() { lumeno::TracarAnalise(est_); }

void FchTra::DrawEstruturas(Surface& sup, const TracadoExame& tra, float largura) {
    for (int t = 1; t <= std::min<int>(TabEstruturas.Num, kMaxEstrutTra); ++t) DrawEstrut(sup, tra, t, largura);
}

// Draws one placed template by turning its points with the stored cosine and sine and shifting
// them to the position in e. With Cos 0, Sen 1 and a position of (10, 10), the template point (2,
// 0) lands at (10, 8).
void FchTra::DrawEstrut(Surface& sup, const TracadoExame& tra, int t, float largura) {
    const TabelaEstruturas& tab = TabEstruturas;
    const EstrutPosic& e = tra.Estrut[t];
    if (!Marcado(e.X, e.Y)) return;
    sup.DrawStyle = 0;
    // Halves go to the even number in the default rounding mode, so 2.5 becomes 2.
    sup.DrawWidth = static_cast<int16_t>(std::nearbyint(largura));
    const float c = e.Cos, sn = e.Sen;
    // Each curve: a dot at its first point, then its segments handed over as one run.
    std::vector<Segmento> segs;
    for (int j = 1; j <= std::min<int>(tab.NumCurvas[t], kMaxCurvasEstrut); ++j) {
        segs.clear();
        double ax = 0, ay = 0;
        for (int k = 1; k <= std::min<int>(tab.NumPontos[t][j], kMaxPtsCurvaEstrut); ++k) {
            const float px = tab.PtX[t][j][k], py = tab.PtY[t][j][k];
            const double x = e.X + px * c + py * sn, y = e.Y + py * c - px * sn;
            if (k == 1)
                sup.PSet(x, y);
            else
                segs.push_back({ax, ay, x, y});
            // The point just placed becomes the start of the next segment.
            ax = x;
            ay = y;
        }
        sup.Linhas(segs);
    }
}

// Expects TraCmp already moved by SobreporExame. The names must match the button captions in
// CbCmp_Click exactly; any other text, an empty one included, draws nothing.
void FchTra::DrawRegistroCmp() {
    Surface& s = *est_.SupPic;
    std::vector<ParRegistro> pares;
    const QString& r = RegistroCmp;
    if (r == "Ba-N CC")
        pares = {{13, 2, 0}, {26, 40, 0}};
    else if (r == "Ba-N N")
        pares = {{13, 2, 0}, {2, 33, 0}};
    else if (r == "Xi-Pm")
        pares = {{46, 31, 0}};
    else if (r == "Ena-Enp")
        pares = {{34, 36, 0}};
    else if (r == "Pn-Pog'")
        pares = {{51, 56, 5}, {65, 73, 5}};
    else
        return;
    // The compared exam goes first in red, so the blue pair of the exam on screen covers it where
    // they coincide.
    for (const ParRegistro& p : pares) {
        DesenharPar(s, TraCmp, p, kVermelho);
        DesenharPar(s, est_.Tra, p, kAzul);
        DrawLegPto(p.p1);
        DrawLegPto(p.p2);
    }
    // Landmark 97 is the point this registration is laid on, but it is in neither pair, so its
    // legend is asked for separately.
    if (r == "Ba-N CC") DrawLegPto(97);
    // These two registrations show the templates of both exams, yellow under blue, even with the
    // structures box unticked. The others show the compared exam's free lines instead.
    if (r == "Xi-Pm" || r == "Ena-Enp") {
        s.ForeColor = kAmarelo;
        s.DrawWidth = 1;
        DrawEstruturas(s, TraCmp, 1);
        s.ForeColor = kAzul;
        DrawEstruturas(s, est_.Tra, 1);
    } else {
        s.ForeColor = kVermelho;
        for (int i = 1; i <= std::min<int>(TraCmp.NumLinhas, kMaxLinhasTra); ++i) DrawContorno(TraCmp, i, 4);
    }
}

}  // namespace lumeno
