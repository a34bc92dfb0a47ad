#pragma once
// The tracing engine: what the analysis scripts draw with. One MotorTraco lives for one run
// of the dispatcher over the tracing window's state; it draws on the picture ("Scr") or the
// printer, in the tracing's centimetres with y upward, and reads the run's copy of the
// landmarks (EstadoFchTra::TrabX/TrabY).
//
// Each script-facing operation (DrwTra..., NovoPt..., DefJanVViVVs, LocPontoCod) leaves a
// call marker on the target first (its name and arguments), then does its work through the
// primitive of the same name with Tracar in place of DrwTra, which takes the landmark arrays.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

#include "tracing/scripts/estado_fchtra.h"

namespace lumeno {

class Surface;

// Style of a PadraoTraco: colour, width 1..5, dash (0 solid, 1 dashed, 2 dotted).
struct EstiloTraco {
    int32_t cor = 0xC000C0;
    int16_t larg = 1;
    int16_t estilo = 0;
};

// One item of a dimension code (CodCota). desl/transv are the "L"/"T" (distances) or
// "R"/"A" (angles) values.
struct ItemCota {
    float norma = 0.0f;
    float desvio = 0.0f;
    float desl = 0.0f;
    float transv = 0.0f;
    bool achou = false;
};

// The eight colour words and colours of the tracing window (filled at its load).
void PreencherTabCores(EstadoFchTra& e);
// Decodes a style code against the state's colour table.
EstiloTraco ParmPdr(const EstadoFchTra& e, const QString& pdr);
// 540 - ang, less 360 when that reaches 360: the angle mirrored across the vertical.
float EspelharAng(float ang);
// Moves the first end back by extAntes and the second on by extDepois along the segment.
void EstenderReta(float& x1, float& y1, float& x2, float& y2, float extAntes, float extDepois);
// Whether the target's current position lies on the sheet (1 unit inside every edge).
bool PontoDentroFolha(const Surface& s);
// The number 1..NumPontos of the first landmark of the type on screen whose code is cod
// (exact), 0 when none. With relatar and master mode on: an unknown code shows
// "Ponto [cod] inexistente.", a known one missing from CodigosSeq joins CodigosFaltando.
int LocPontoCod(EstadoFchTra& e, const QString& cod, bool relatar);
// Reads the item of key chave; angle items use "R" and "A" in place of "L" and "T".
ItemCota ParmsCotaDist(const EstadoFchTra& e, const QString& cot, const QString& chave);
ItemCota ParmsCotaAng(const EstadoFchTra& e, const QString& cot, const QString& chave);
// Norm and deviation of a factor code; 0 and 0 when the table lacks it.
void GetNormaDP(const EstadoFchTra& e, const QString& fator, float& norma, float& desvio);
// A number as the shortest decimal text that reads back as the same Single ("3", "-0.5").
QString TextoNumero(float v);

class MotorTraco {
public:
    // alvo is the picture for "Scr", the printer otherwise.
    MotorTraco(EstadoFchTra& e, Surface& alvo);

    EstadoFchTra& Estado() { return e_; }
    Surface& Alvo() { return alvo_; }
    bool NaTela() const { return tela_; }
    std::span<float> X() { return e_.TrabX; }
    std::span<float> Y() { return e_.TrabY; }

    // --- Styles and output ------------------------------------------------------------
    void DrwTraCorCota(const QString& pdr);
    // One segment in a style, cut to the drawing window.
    void DrawTraReta(const QString& pdr, float x1, float y1, float x2, float y2);
    // An arc counter-clockwise from ang0 to ang1 (degrees) in a style; not cut.
    void DrawTraArco(const QString& pdr, float x, float y, float raio, float ang0, float ang1);
    void DesArco(float x, float y, float raio, float ang0, float ang1, int32_t cor);
    void DesArcoCorAtual(float x, float y, float raio, float ang0, float ang1);
    void DesArcoPrn(float x, float y, float raio, float ang0, float ang1);
    void DefLimiteMarg(const QString& marg, float ang, const QString& pto);
    void DefLimiteJanela();
    void DefJanVViVVs();
    float AngPP(const QString& pt1, const QString& pt2);
    // A script's own lookup (with report).
    int LocPontoCod(const QString& cod);

    // --- Dimension values ---------------------------------------------------------------
    void DrawTraCotaDistPm(const QString& cot, const QString& chave, float x1, float y1, float x2,
                           float y2);
    void DrawTraCotaAngPm(const QString& cot, const QString& chave, float ax1, float ay1, float ax2,
                          float ay2, float bx1, float by1, float bx2, float by2);
    void DrawTraCotaDist(float x1, float y1, float x2, float y2, float norma, float desvio, float desl,
                         float transv);
    void DrawTraCotaAng(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2,
                        float by2, float px, float py, float norma, float desvio, float raio,
                        float angLeg);
    int32_t CorCota(float valor, float norma, float desvio) const;

    // --- Lines and angles (script-facing) ------------------------------------------------
    void DrwTraRetaPP(const QString& p1, const QString& p2, float extAntes, float extDepois,
                      const QString& pdr, const QString& cot);
    void DrwTraRetaPtMedio(const QString& p, const QString& m1, const QString& m2, float extAntes,
                           float extDepois, const QString& pdr, const QString& cot);
    void DrwTraRetaInters(const QString& a, const QString& b, const QString& c1, const QString& c2,
                          const QString& d1, const QString& d2, float extAntes, float extDepois,
                          const QString& pdr, const QString& cot);
    void DrwTraPerpPt(const QString& l1, const QString& l2, const QString& p, float extAntes,
                      float extDepois, const QString& pdr, const QString& cot);
    void DrwTraPerpNorm(const QString& l1, const QString& l2, const QString& p, float extDir,
                        float extEsq, const QString& pdr, const QString& cot);
    void DrwTraParalPerp(const QString& l1, const QString& l2, const QString& f, const QString& p,
                         float extAntes, float extDepois, const QString& pdr, const QString& cot);
    void DrwTraParalCruz(const QString& l1, const QString& l2, const QString& c1, const QString& c2,
                         const QString& p, float extK, float extP, const QString& pdr,
                         const QString& cot);
    void DrwTraParalPP(const QString& l1, const QString& l2, const QString& q1, const QString& q2,
                       const QString& p, float extAntes, float extDepois, const QString& pdr,
                       const QString& cot);
    void DrwTraOrtogPP(const QString& l1, const QString& l2, const QString& q1, const QString& q2,
                       const QString& p, float extAntes, float extDepois, const QString& pdr,
                       const QString& cot);
    void DrwTraProjBissetriz(const QString& a1, const QString& a2, const QString& b1,
                             const QString& b2, const QString& p, const QString& q, float extAntes,
                             float extDepois, const QString& pdr, const QString& cot);
    void DrwTraArcoAng(const QString& v, const QString& r1, const QString& r2, const QString& de,
                       const QString& ate, float grausAntes, float grausDepois, const QString& pdr,
                       const QString& cot);
    void DrwTraAngulo(const QString& a1, const QString& a2, const QString& b1, const QString& b2,
                      const QString& p0, float norma, float desvio, float raio, float angLeg);

    // --- Lines and angles (primitives over any landmark arrays) ---------------------------
    using Pts = std::span<const float>;
    void TracarRetaPP(Pts X, Pts Y, const QString& p1, const QString& p2, float extAntes,
                      float extDepois, const QString& pdr, const QString& cot);
    void TracarRetaPtMedio(Pts X, Pts Y, const QString& p, const QString& m1, const QString& m2,
                           float extAntes, float extDepois, const QString& pdr, const QString& cot);
    void TracarRetaInters(Pts X, Pts Y, const QString& a, const QString& b, const QString& c1,
                          const QString& c2, const QString& d1, const QString& d2, float extAntes,
                          float extDepois, const QString& pdr, const QString& cot);
    void TracarPerpPt(Pts X, Pts Y, const QString& l1, const QString& l2, const QString& p,
                      float extAntes, float extDepois, const QString& pdr, const QString& cot);
    void TracarPerpNorm(Pts X, Pts Y, const QString& l1, const QString& l2, const QString& p,
                        float extDir, float extEsq, const QString& pdr, const QString& cot);
    void TracarParalPerp(Pts X, Pts Y, const QString& l1, const QString& l2, const QString& f,
                         const QString& p, float extAntes, float extDepois, const QString& pdr,
                         const QString& cot);
    void TracarParalCruz(Pts X, Pts Y, const QString& l1, const QString& l2, const QString& c1,
                         const QString& c2, const QString& p, float extK, float extP,
                         const QString& pdr, const QString& cot);
    void TracarParalPP(Pts X, Pts Y, const QString& l1, const QString& l2, const QString& q1,
                       const QString& q2, const QString& p, float extAntes, float extDepois,
                       const QString& pdr, const QString& cot);
    void TracarOrtogPP(Pts X, Pts Y, const QString& l1, const QString& l2, const QString& q1,
                       const QString& q2, const QString& p, float extAntes, float extDepois,
                       const QString& pdr, const QString& cot);
    void TracarProjBissetriz(Pts X, Pts Y, const QString& a1, const QString& a2, const QString& b1,
                             const QString& b2, const QString& p, const QString& q, float extAntes,
                             float extDepois, const QString& pdr, const QString& cot);
    void TracarArcoAng(Pts X, Pts Y, const QString& v, const QString& r1, const QString& r2,
                       const QString& de, const QString& ate, float grausAntes, float grausDepois,
                       const QString& pdr, const QString& cot);
    void TracarAngulo(Pts X, Pts Y, const QString& a1, const QString& a2, const QString& b1,
                      const QString& b2, const QString& p0, float norma, float desvio, float raio,
                      float angLeg);

    // --- Derived landmarks ------------------------------------------------------------------
    void NovoPtMedia(const QString& p1, const QString& p2, const QString& novo);
    void NovoPtDxDy(const QString& p, float dx, float dy, const QString& novo);
    void NovoPtDist(const QString& p1, const QString& p2, float dist, const QString& novo);
    void TracarNovoPtMedia(std::span<float> X, std::span<float> Y, const QString& p1,
                           const QString& p2, const QString& novo);
    void TracarNovoPtDxDy(std::span<float> X, std::span<float> Y, const QString& p, float dx,
                          float dy, const QString& novo);
    void TracarNovoPtDist(std::span<float> X, std::span<float> Y, const QString& p1,
                          const QString& p2, float dist, const QString& novo);

    // --- Curves ------------------------------------------------------------------------------
    void DrwTraArcoBezier(const QString& codigos, const QString& pdr);
    void DrwTraBezier(const QString& codigos, const QString& pdr);
    void TracarArcoBezier(Pts X, Pts Y, const QString& codigos, const QString& pdr);
    void TracarBezier(Pts X, Pts Y, const QString& codigos, const QString& pdr);

private:
    struct Ponto {
        float x = 0.0f;
        float y = 0.0f;
    };
    // The landmark of a code (with report), read from the arrays; number 0 when absent.
    Ponto Pt(Pts X, Pts Y, const QString& cod);
    // The call's marker on a target that keeps them; its arguments as text.
    template <typename... T>
    void Marca(const char* nome, const T&... args) {
        if (Marcando()) Marcar(nome, QStringList{TextoArg(args)...});
    }
    bool Marcando() const;
    void Marcar(const char* nome, const QStringList& args);
    static QString TextoArg(const QString& s) { return s; }
    static QString TextoArg(float v) { return TextoNumero(v); }
    // Colour, width and dash of a style on the target.
    void AplicarEstilo(const QString& pdr);
    // A segment in user units, drawn only when finite and clipped to the device.
    void LinhaSegura(double x1, double y1, double x2, double y2, int32_t cor);
    // The part of a segment LinhaSegura draws, in user units; false when none.
    bool CortarSegura(double& x1, double& y1, double& x2, double& y2);
    // A text centred on a point, on the printer only when on the sheet.
    void TextoCentrado(const QString& texto, double x, double y, int32_t cor);
    void SegmentoLongo(const QString& pdr, float x1, float y1, float x2, float y2, float extAntes,
                       float extDepois);
    // A segment through (x, y) along the unit vector (a, b), from ext1 to ext2 units away.
    void TracoAoLongo(const QString& pdr, float x, float y, float a, float b, float ext1, float ext2);
    // The feet k1, k2 joined and extended; where they meet, a tick along the normal (a, b).
    void SegmentoPes(const QString& pdr, float k1x, float k1y, float k2x, float k2y, float extAntes,
                     float extDepois, float a, float b);
    void Curva(std::span<const Ponto> p, const QString& pdr);
    // The slot of a derived code: its number, a new one after the type's landmarks, or 0
    // when the type has no room left.
    int NumeroDerivado(const QString& novo);
    DefTipoExame* Tipo();

    EstadoFchTra& e_;
    Surface& alvo_;
    bool tela_;
};

}  // namespace lumeno
