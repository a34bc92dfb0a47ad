// The tracing engine's output: styles, segments cut at the drawing window, arcs, the sheet
// test, the landmark lookup and the dimension values.
#include "tracing/scripts/engine.h"

#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/translation.h"
#include "platform/surface.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace lumeno {
namespace {

// Dividing 360 by this rounded value gives slightly less than two pi, so a full turn does not run
// past it. Angles for sines and cosines use kRad instead.
constexpr double kGrausPorRadiano = 57.29578;   // the arcs' own conversion
constexpr double kRad = std::numbers::pi / 180.0;

bool Finito(double a) { return std::isfinite(a); }
bool Finitos(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

// --- Free helpers ------------------------------------------------------------------------

void PreencherTabCores(EstadoFchTra& e) {
    static const std::pair<const char*, int32_t> kCores[] = {
        {"VERM", 0xFF},   {"VERD", 0x8000},   {"AMAR", 0xFFFF}, {"AZUL", 0xFFFF00},
        {"MARR", 0x80},   {"ROXO", 0xC000C0}, {"PRET", 0},      {"BRAN", 0xFFFFFF},
    };
    // The table in e counts from 1 while kCores counts from 0. ParmPdr takes the first name it
    // finds in this order.
    for (int i = 1; i <= 8; ++i) {
        e.CorNome[i] = QString::fromLatin1(kCores[i - 1].first);
        e.CorValor[i] = kCores[i - 1].second;
    }
}

EstiloTraco ParmPdr(const EstadoFchTra& e, const QString& pdr) {
    EstiloTraco s;
    // Colour names have four letters, so a shorter string cannot hold one. "VERM2-" gives the
    // colour stored for VERM, width 2 and style 1; whatever is not named keeps the default of
    // EstiloTraco.
    if (pdr.size() > 3) {
        for (int i = 1; i <= 8; ++i) {
            if (!e.CorNome[i].isEmpty() && pdr.contains(e.CorNome[i])) {
                s.cor = e.CorValor[i];
                break;
            }
        }
    }
    // The smallest digit wins, not the first one written: "31" gives width 1.
    for (char c = '1'; c <= '5'; ++c) {
        if (pdr.contains(QChar(c))) {
            s.larg = static_cast<int16_t>(c - '0');
            break;
        }
    }
    // The dot is tested last, so a string with both signs ends as style 2.
    if (pdr.contains('-')) s.estilo = 1;
    if (pdr.contains('.')) s.estilo = 2;
    return s;
}

// Mirrors an angle about the vertical axis, 180 - ang with a full turn added to stay positive: 30
// becomes 150 and 200 becomes 340. One subtraction is enough for angles above -180 and up to 540.
float EspelharAng(float ang) {
    float r = 540.0f - ang;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

void EstenderReta(float& x1, float& y1, float& x2, float& y2, float extAntes, float extDepois) {
    float A, B, C;
    CalcRetaPPNorm(x1, y1, x2, y2, A, B, C);
    // (-B, A) points from the first end to the second, so the first end moves against it and the
    // second along it. The caller's four coordinates are overwritten.
    x1 = static_cast<float>(x1 + static_cast<double>(extAntes) * B);
    y1 = static_cast<float>(y1 - static_cast<double>(extAntes) * A);
    x2 = static_cast<float>(x2 - static_cast<double>(extDepois) * B);
    y2 = static_cast<float>(y2 + static_cast<double>(extDepois) * A);
}

bool PontoDentroFolha(const Surface& s) {
    double esq, dir;
    // A negative ScaleWidth means x grows to the left, and the bounds change places. Left 0 with
    // width 20 and left 20 with width -20 both accept x between 1 and 19.
    if (s.ScaleWidth() > 0) {
        esq = s.ScaleLeft() + 1;
        dir = s.ScaleLeft() + s.ScaleWidth() - 1;
    } else {
        esq = s.ScaleLeft() + s.ScaleWidth() + 1;
        dir = s.ScaleLeft() - 1;
    }
    const double x = s.CurrentX(), y = s.CurrentY();
    // The vertical test expects y to grow upwards, with a negative ScaleHeight: top 30 and height
    // -30 accept y between 1 and 29. A positive height accepts nothing.
    return esq < x && x < dir && s.ScaleTop() + s.ScaleHeight() + 1 < y && y < s.ScaleTop() - 1;
}

int LocPontoCod(EstadoFchTra& e, const QString& cod, bool relatar) {
    int n = 0;
    if (e.TipoAtual >= 0 && e.TipoAtual < static_cast<int>(e.DefTipos.size())) {
        const DefTipoExame& d = e.DefTipos[e.TipoAtual];
        // The count is clamped to the table before the loop, so a bad NumPontos cannot lead
        // outside it. Slots start at 1, which leaves 0 free to mean "not found"; of duplicate
        // codes the first counts.
        const int lim = std::clamp<int>(d.NumPontos, 0, MaxPontosTra);
        for (int k = 1; k <= lim; ++k) {
            if (d.Pontos[k].Cod == cod) {
                n = k;
                break;
            }
        }
    }
    if (relatar && FlagMaster != 0) {
        if (n == 0) {
            MsgLin[1] = TradTxtFrm("Ponto [", cod, "] inexistente.");
            Msg("3", 1, "OK");
        } else {
            // The code is defined for the type but absent from the sequence, so it is collected as
            // missing. Codes made by NumeroDerivado are added to the sequence and do not end up
            // here.
            const QString marcado = " " + cod + " ";
            if (!e.CodigosSeq.contains(marcado) && !e.CodigosFaltando.contains(marcado))
                e.CodigosFaltando += cod + " ";
        }
    }
    return n;
}

namespace {

// The text of field letra in an item: after its first occurrence up to the next capital
// letter or "]".
bool CampoCota(const QString& item, QChar letra, QString& valor) {
    // In "AN82±2L5" the field N is "82±2" and the field L is "5". A letter with nothing after it
    // returns true with an empty value, which differs from a letter that is absent.
    const int p = item.indexOf(letra);
    if (p < 0) return false;
    int q = p + 1;
    while (q < item.size() && !(item[q] >= 'A' && item[q] <= 'Z') && item[q] != ']') ++q;
    valor = item.mid(p + 1, q - p - 1);
    return true;
}

ItemCota LerItemCota(const EstadoFchTra& e, const QString& cot, const QString& chave, bool angulo) {
    ItemCota r;
    // The leading space lets a key match only at the start of an item, including the first. The
    // key is a prefix, so the first item that begins with it is taken.
    const QString t = " " + cot.toUpper();
    // The text has been put in capitals, so a distance key must already arrive in capitals; only
    // angle keys are converted.
    const QString k = angulo ? chave.toUpper() : chave;
    const int a = t.indexOf(" " + k);
    if (k.isEmpty() || a < 0) return r;
    int fim = t.indexOf(' ', a + 1);
    if (fim < 0) fim = static_cast<int>(t.size());
    const QString item = t.mid(a + 1, fim - a - 1);
    QString v;
    if (CampoCota(item, '[', v)) GetNormaDP(e, TrimBr(v), r.norma, r.desvio);
    // An N field counts only when the table gave neither a norm nor a deviation. It needs the
    // plus-minus sign: "N82±2" gives norm 82 and deviation 2, while "N82" gives nothing.
    if (r.norma == 0.0f && r.desvio == 0.0f && CampoCota(item, 'N', v)) {
        const int pm = v.indexOf(QChar(0xB1));
        if (pm >= 0) {
            r.norma = static_cast<float>(ValVB(v.left(pm)));
            r.desvio = static_cast<float>(ValVB(v.mid(pm + 1)));
        }
    }
    // For an angle the same two fields carry other quantities: DrawTraCotaAngPm passes desl on as
    // the arc's radius and transv as the turn of the label.
    if (CampoCota(item, angulo ? 'R' : 'L', v)) r.desl = static_cast<float>(ValVB(v));
    if (CampoCota(item, angulo ? 'A' : 'T', v)) r.transv = static_cast<float>(ValVB(v));
    // An item with just its key still counts as found, so the value is drawn with the default
    // placement.
    r.achou = true;
    return r;
}

}  // namespace

ItemCota ParmsCotaDist(const EstadoFchTra& e, const QString& cot, const QString& chave) {
    return LerItemCota(e, cot, chave, false);
}

ItemCota ParmsCotaAng(const EstadoFchTra& e, const QString& cot, const QString& chave) {
    return LerItemCota(e, cot, chave, true);
}

void GetNormaDP(const EstadoFchTra& e, const QString& fator, float& norma, float& desvio) {
    // Both results are cleared first, so an unknown code leaves 0 and 0, which LerItemCota takes
    // as "no norm here".
    norma = desvio = 0.0f;
    const TabNormas& t = e.NormasAnalise;
    const int16_t num = std::clamp<int16_t>(t.Num, 0, MaxNormasAnalise);
    const int16_t i = LocStrU(fator, num, std::span<const QString>(t.Cod.data(), t.Cod.size()));
    if (i <= 0) return;
    norma = t.Norma[i];
    desvio = t.Desvio[i];
}

QString TextoNumero(float v) {
    char buf[64];
    // The shortest digits that read back as the same float are written, whatever the locale: 0.1f
    // gives "0.1".
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

// --- The engine's output --------------------------------------------------------------------

MotorTraco::MotorTraco(EstadoFchTra& e, Surface& alvo)
    : e_(e), alvo_(alvo), tela_(e.SaidaTraco.left(3) == "Scr") {}

// The pointer leads into DefTipos itself, so it must not be kept across a change in that vector's
// size.
DefTipoExame* MotorTraco::Tipo() {
    if (e_.TipoAtual < 0 || e_.TipoAtual >= static_cast<int>(e_.DefTipos.size())) return nullptr;
    return &e_.DefTipos[e_.TipoAtual];
}

bool MotorTraco::Marcando() const { return alvo_.GuardaMarcadores(); }

void MotorTraco::Marcar(const char* nome, const QStringList& args) { alvo_.Marcar(QString::fromLatin1(nome), args); }

// This form marks the lookup. Pt goes to the free function instead, so resolving landmarks while
// drawing leaves no marks.
int MotorTraco::LocPontoCod(const QString& cod) {
    Marca("LocPontoCod", cod);
    return lumeno::LocPontoCod(e_, cod, true);
}

MotorTraco::Ponto MotorTraco::Pt(Pts X, Pts Y, const QString& cod) {
    std::size_t n = static_cast<std::size_t>(lumeno::LocPontoCod(e_, cod, true));
    // An unknown code arrives as 0 and a slot past either array is turned into 0, so drawing goes
    // on with the point in element 0. Empty arrays have no such element and give a default point.
    if (n >= X.size() || n >= Y.size()) n = 0;
    if (X.empty() || Y.empty()) return {};
    return {X[n], Y[n]};
}

void MotorTraco::DrwTraCorCota(const QString& pdr) { e_.CorCotas = ParmPdr(e_, pdr).cor; }

void MotorTraco::AplicarEstilo(const QString& pdr) {
    const EstiloTraco s = ParmPdr(e_, pdr);
    alvo_.ForeColor = s.cor;
    if (tela_) {
        // Screen widths are about halved: 1 to 5 become 1, 1, 2, 2, 3.
        alvo_.DrawWidth = static_cast<int16_t>((s.larg + 1) / 2);
    } else {
        const double w = static_cast<double>(e_.FatorPrn) * s.larg;
        // Off the screen the width follows FatorPrn and is held at 1 or more, so a small factor
        // cannot make the line vanish. A product that is not finite also gives 1.
        alvo_.DrawWidth = Finito(w) ? std::max<int16_t>(CInt(w), 1) : int16_t{1};
    }
    alvo_.DrawStyle = s.estilo;
}

void MotorTraco::LinhaSegura(double x1, double y1, double x2, double y2, int32_t cor) {
    if (CortarSegura(x1, y1, x2, y2)) alvo_.Line(x1, y1, x2, y2, cor);
}

// Returns false when nothing is left to draw. Otherwise the ends are in the surface's own units,
// changed only if the segment had to be cut.
bool MotorTraco::CortarSegura(double& x1, double& y1, double& x2, double& y2) {
    if (!Finitos(x1, y1) || !Finitos(x2, y2)) return false;
    // Clip in device pixels to a frame one device size around the surface, so a far
    // crossing never reaches the painter; what is cut away could never show.
    const double W = std::max(alvo_.LarguraDisp(), 1), H = std::max(alvo_.AlturaDisp(), 1);
    // For a device of 800 by 600, m is 800 and the frame runs from -800 to 1600 across and from
    // -800 to 1400 down.
    const double m = std::max(W, H);
    const double xmin = -m, xmax = W + m, ymin = -m, ymax = H + m;
    const double ax = alvo_.ParaDispX(x1), ay = alvo_.ParaDispY(y1);
    const double bx = alvo_.ParaDispX(x2), by = alvo_.ParaDispY(y2);
    if (!Finitos(ax, ay) || !Finitos(bx, by)) return false;
    const bool dentro = ax >= xmin && ax <= xmax && ay >= ymin && ay <= ymax && bx >= xmin &&
                        bx <= xmax && by >= ymin && by <= ymax;
    // Leaving here keeps the original coordinates exact, without the trip to pixels and back.
    if (dentro) return true;
    // The kept part is the range t0 to t1 of the way from a to b. Each edge can only narrow it,
    // and once t0 passes t1 the segment misses the frame.
    double t0 = 0.0, t1 = 1.0;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - xmin, xmax - ax, ay - ymin, ymax - ay};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is either wholly outside it or not limited by
        // it, and dividing by 0 is avoided.
        if (p[i] == 0.0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment is entering across this edge, a positive one that it is
        // leaving. From x = -2400 to 800 with the edge at -800, t = -1600 / -3200 = 0.5, so
        // drawing starts halfway.
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    x1 = alvo_.DeDispX(ax + t0 * dx);
    y1 = alvo_.DeDispY(ay + t0 * dy);
    x2 = alvo_.DeDispX(ax + t1 * dx);
    y2 = alvo_.DeDispY(ay + t1 * dy);
    return true;
}

void MotorTraco::DrawTraReta(const QString& pdr, float x1, float y1, float x2, float y2) {
    if (!Finitos(x1, y1) || !Finitos(x2, y2)) return;
    // Each limit shortens the ends in place, so the next one works on what is left.
    for (int i = 1; i <= 4; ++i) {
        const CoefReta& l = e_.LimJanela[i];
        if (!CortarSegmReta(x1, y1, x2, y2, l.A, l.B, l.C)) return;   // wholly outside
    }
    // The style is applied only after the cuts, so a segment that falls outside the window leaves
    // the surface's colour, width and pattern untouched.
    AplicarEstilo(pdr);
    LinhaSegura(x1, y1, x2, y2, alvo_.ForeColor);
}

void MotorTraco::DrawTraArco(const QString& pdr, float x, float y, float raio, float ang0, float ang1) {
    // The arc routines below read ForeColor, so the style comes first. Arcs are not cut by
    // LimJanela as straight segments are.
    AplicarEstilo(pdr);
    if (tela_) DesArcoCorAtual(x, y, raio, ang0, ang1);
    else DesArcoPrn(x, y, raio, ang0, ang1);
}

void MotorTraco::DesArco(float x, float y, float raio, float ang0, float ang1, int32_t cor) {
    // Written as a negation so that a radius of NaN is refused along with zero and negative ones.
    if (!(raio > 0) || !Finitos(x, y) || !Finitos(raio, ang0) || !Finito(ang1)) return;
    // Angles below 0 or past a turn are brought into the first turn: the surface reads a
    // negative angle as "draw the radius too".
    double a0 = std::fmod(static_cast<double>(ang0), 360.0);
    if (a0 < 0) a0 += 360.0;
    // The end is shifted by the same whole turns as the start, which keeps the sweep: -10 to 30
    // becomes 350 to 390.
    double a1 = ang1 - (ang0 - a0);
    if (a1 < 0 || a1 >= 720.0) {
        a1 = std::fmod(a1, 360.0);
        if (a1 < 0) a1 += 360.0;
    }
    if (a1 == a0) return;   // an arc of no sweep
    // An arc that could not reach the surface is not handed to it.
    const double W = std::max(alvo_.LarguraDisp(), 1), H = std::max(alvo_.AlturaDisp(), 1);
    const double m = std::max(W, H);
    const double cx = alvo_.ParaDispX(x), cy = alvo_.ParaDispY(y);
    // The radius in pixels must be positive for the tests below, whatever the sign of the
    // horizontal scale.
    const double r = std::fabs(raio / alvo_.UnidadesPorPixelX());
    if (!Finitos(cx, cy) || !Finito(r) || r > 1e6) return;
    if (cx + r < -m || cx - r > W + m || cy + r < -m || cy - r > H + m) return;
    // An arc that passes 360 is drawn in two pieces: 350 to 390 becomes 350 to 360 and then 0 to
    // 30. An end at exactly 360 needs only the first.
    if (a1 >= 360.0) {
        alvo_.Circle(x, y, raio, cor, a0 / kGrausPorRadiano, 360.0 / kGrausPorRadiano);
        if (a1 - 360.0 > 0) alvo_.Circle(x, y, raio, cor, 0.0, (a1 - 360.0) / kGrausPorRadiano);
    } else {
        alvo_.Circle(x, y, raio, cor, a0 / kGrausPorRadiano, a1 / kGrausPorRadiano);
    }
}

void MotorTraco::DesArcoCorAtual(float x, float y, float raio, float ang0, float ang1) {
    if (!(raio > 0.01f)) return;
    DesArco(x, y, raio, ang0, ang1, alvo_.ForeColor);
}

void MotorTraco::DesArcoPrn(float x, float y, float raio, float ang0, float ang1) {
    if (!(raio > 0.01f)) return;
    // On a horizontally mirrored sheet the angles are mirrored too. Mirroring reverses the sweep,
    // so the ends also change places: 20 to 60 becomes 120 to 160.
    if (!(alvo_.ScaleWidth() > 0)) {
        const float a0 = EspelharAng(ang1), a1 = EspelharAng(ang0);
        ang0 = a0;
        ang1 = a1;
    }
    DesArco(x, y, raio, ang0, ang1, alvo_.ForeColor);
}

// --- Drawing window -------------------------------------------------------------------------

void MotorTraco::DefLimiteMarg(const QString& marg, float ang, const QString& pto) {
    // The first letter alone selects the limit: I, D, S and E give 1 to 4. An empty name or
    // another letter gives 0 and changes nothing.
    const int i = marg.isEmpty() ? 0 : static_cast<int>(QStringLiteral("IDSE").indexOf(marg[0])) + 1;
    if (i < 1 || i > 4) return;
    CoefReta& l = e_.LimJanela[i];
    if (!pto.isEmpty()) {
        const Ponto p = Pt(X(), Y(), pto);
        if (!Finito(ang)) return;
        // The limit passes through the landmark in the direction ang, in degrees, with its normal
        // on the right. An angle of 0 gives (0, -1), the same normal as the default lower limit.
        l.A = static_cast<float>(std::sin(ang * kRad));
        l.B = static_cast<float>(-std::cos(ang * kRad));
        l.C = static_cast<float>(static_cast<double>(l.A) * p.x + static_cast<double>(l.B) * p.y);
        return;
    }
    // An image 750 wide gives 750 * 2.54 / 75 = 25.4 in the landmarks' units.
    const float W = static_cast<float>(e_.LargImgA * 2.54 / 75.0);
    const float H = static_cast<float>(e_.AltImgA * 2.54 / 75.0);
    // The normals point out of the picture, so a point inside it satisfies A·x + B·y <= C for all
    // four limits.
    switch (i) {
        case 1: l = {0.0f, -1.0f, 0.0f}; break;
        case 2: l = {1.0f, 0.0f, W}; break;
        case 3: l = {0.0f, 1.0f, H}; break;
        default: l = {-1.0f, 0.0f, 0.0f}; break;
    }
}

void MotorTraco::DefLimiteJanela() {
    DefLimiteMarg("Inf", 0, "");
    DefLimiteMarg("Dir", 0, "");
    DefLimiteMarg("Sup", 0, "");
    DefLimiteMarg("Esq", 0, "");
}

void MotorTraco::DefJanVViVVs() {
    Marca("DefJanVViVVs");
    // The window turns with the line from VVi to VVs. When that line points straight up, a is 90
    // and the four normals are those of the default window; only the landmarks they pass through
    // differ.
    const float a = AngPP("VVi", "VVs");
    DefLimiteMarg("Inf", a - 90.0f, "Me'");
    DefLimiteMarg("Dir", a, "Pn");
    DefLimiteMarg("Sup", a + 90.0f, "Gl'");
    DefLimiteMarg("Esq", a + 180.0f, "Tr'");
}

float MotorTraco::AngPP(const QString& pt1, const QString& pt2) {
    const Ponto a = Pt(X(), Y(), pt1), b = Pt(X(), Y(), pt2);
    return CalcAngVetor(b.x - a.x, b.y - a.y);
}

// --- Dimension values ---------------------------------------------------------------------

int32_t MotorTraco::CorCota(float, float, float) const { return e_.CorCotas; }

void MotorTraco::TextoCentrado(const QString& texto, double x, double y, int32_t cor) {
    if (!Finitos(x, y)) return;
    const double cx = x - alvo_.TextWidth(texto) / 2, cy = y - alvo_.TextHeight(texto) / 2;
    if (!Finitos(cx, cy)) return;
    // A text far off the picture could never show.
    const double W = std::max(alvo_.LarguraDisp(), 1), H = std::max(alvo_.AlturaDisp(), 1);
    const double m = std::max(W, H);
    const double dx = alvo_.ParaDispX(cx), dy = alvo_.ParaDispY(cy);
    if (!Finitos(dx, dy) || dx < -2 * m || dx > W + m || dy < -2 * m || dy > H + m) return;
    // The position must be set before the sheet test, because PontoDentroFolha reads it back from
    // the surface.
    alvo_.SetCurrentX(cx);
    alvo_.SetCurrentY(cy);
    if (!tela_ && !PontoDentroFolha(alvo_)) return;
    alvo_.ForeColor = cor;
    alvo_.Print(texto);
}

void MotorTraco::DrawTraCotaDist(float x1, float y1, float x2, float y2, float norma, float desvio,
                                 float desl, float transv) {
    if (!Finitos(x1, y1) || !Finitos(x2, y2) || !Finitos(desl, transv)) return;
    const float d = CalcDistPP(x1, y1, x2, y2);
    if (!Finito(d)) return;
    // Below 10, desl is a share of the half length: 5 on a distance of 40 moves the text 10 from
    // the middle. From 10 on it counts tenths past the end: 15 gives 19 + 1.5 = 20.5, half a unit
    // beyond the second point. Both forms give half the distance at 10.
    const double c = std::fabs(desl) >= 10
                         ? (d / 2.0 - 1.0) * (desl > 0 ? 1 : -1) + desl / 10.0
                         : static_cast<double>(d) * desl / 20.0;
    const double e = transv / 10.0;
    float ux, uy;
    CalcVersor(x2 - x1, y2 - y1, ux, uy);
    // The text starts at the middle, moves c towards the second point and e to the left of that
    // direction.
    const double X = (static_cast<double>(x1) + x2) / 2 + c * ux - e * uy;
    const double Y = (static_cast<double>(y1) + y2) / 2 + c * uy + e * ux;
    // The number shown is ten times the distance, rounded to a whole: 4.26 appears as 43.
    const QString texto = QString::number(std::floor(d * 10.0 + 0.5), 'f', 0);
    TextoCentrado(texto, X, Y, CorCota(d, norma, desvio));
}

void MotorTraco::DrawTraCotaAng(float ax1, float ay1, float ax2, float ay2, float bx1, float by1,
                                float bx2, float by2, float px, float py, float norma, float desvio,
                                float raio, float angLeg) {
    float kx, ky;
    CalcIntersRetasPP(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, kx, ky);
    double r = raio;
    // With a reference point the arc passes raio beyond it, as seen from the vertex; (0, 0) stands
    // for no such point.
    if (px != 0 || py != 0) r += CalcDistPP(kx, ky, px, py);
    const float angA = CalcAngVetor(ax2 - ax1, ay2 - ay1);
    const float angB = CalcAngVetor(bx2 - bx1, by2 - by1);
    double v = static_cast<double>(angB) - angA;
    // The angle is counted from the first direction to the second: 350 and 20 give -330, which
    // becomes 30.
    if (v < 0) v += 360.0;
    if (!Finitos(kx, ky) || !Finitos(r, v) || !Finito(angLeg)) return;
    const QString texto = Format(v, "0") + QChar(0xB0);
    // The label sits on the middle of the sweep, turned by angLeg: with 350 and 20 the middle is
    // 15 + 350 = 365, the same direction as 5.
    const double fi = (v / 2 + angA + angLeg) * kRad;
    const double lx = kx + r * std::cos(fi), ly = ky + r * std::sin(fi);
    // Only the colour is set for this arc; its width and pattern remain those of the last style
    // applied.
    alvo_.ForeColor = e_.CorArcoCota;
    const float rf = static_cast<float>(r);
    if (tela_) DesArcoCorAtual(kx, ky, rf, angA, angB);
    else DesArcoPrn(kx, ky, rf, angA, angB);
    TextoCentrado(texto, lx, ly, CorCota(static_cast<float>(v), norma, desvio));
}

void MotorTraco::DrawTraCotaDistPm(const QString& cot, const QString& chave, float x1, float y1,
                                   float x2, float y2) {
    if (!e_.CkCot) return;
    const ItemCota i = ParmsCotaDist(e_, cot, chave);
    // Values appear only for the keys written in cot, so a primitive can offer all of its
    // distances without asking which are wanted.
    if (i.achou) DrawTraCotaDist(x1, y1, x2, y2, i.norma, i.desvio, i.desl, i.transv);
}

void MotorTraco::DrawTraCotaAngPm(const QString& cot, const QString& chave, float ax1, float ay1,
                                  float ax2, float ay2, float bx1, float by1, float bx2, float by2) {
    if (!e_.CkCot) return;
    const ItemCota i = ParmsCotaAng(e_, cot, chave);
    // The two zeros say that there is no reference point, so the item's desl is the whole radius
    // of the arc.
    if (i.achou)
        DrawTraCotaAng(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, 0, 0, i.norma, i.desvio, i.desl, i.transv);
}

}  // namespace lumeno
