#pragma once
// Shared by the tracing engine's tests: the tracing window's state over a recording picture
// of image A's size (640 x 480 px) in centimetres with y upward, lateral landmarks named
// by the test, and a test script bound to the analysis on screen.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "base/globals.h"
#include "platform/surface_recording.h"
#include "tracing/files/tracing_files.h"
#include "tracing/scripts/dispatch.h"
#include "tracing/scripts/engine.h"
#include "tracing_fixture.h"

namespace lumeno::teste {

constexpr double kCmPorPx = 2.54 / 75.0;

// A segment, arc or text in the tracing's centimetres.
struct Seg {
    double x1, y1, x2, y2;
    int largura;
    int16_t estilo;
    int32_t cor;
};
struct ArcoCm {
    double x, y, r, ini, fim;   // degrees as on the device
    int largura;
    int32_t cor;
};
struct TextoCm {
    QString texto;
    double cx, cy;   // centre
    int32_t cor;
};

class MotorFixture : public PastaTemp {
protected:
    void SetUp() override {
        PastaTemp::SetUp();
        defs_ = std::make_unique<std::vector<DefTipoExame>>(6);
        PreencherTabCores(e);
        e.DefTipos = *defs_;
        e.TipoAtual = 1;
        e.LargImgA = 640;
        e.AltImgA = 480;
        e.SupPic = &pic;
        e.TracadoTela = &tra;
        e.SaidaTraco = "Scr";
        e.CkCot = true;
        pic.Scale(0, 480 * kCmPorPx, 640 * kCmPorPx, 0);
        pic.ForeColor = 0xC000C0;
        pic.DrawWidth = 1;
        for (int k = 0; k <= kMaxPtsTra; ++k) tra.PtX[k] = tra.PtY[k] = 0.5f;
        // The analysis on screen: code "STEINER", its script the test's.
        Tipo().NumAnalises = 1;
        Tipo().Analises[1].Codigo = "STEINER";
        e.AnaAtual = 1;
        SetScriptTracado("TracadoSteiner", [this](MotorTraco& m) {
            if (script) script(m);
        });
    }
    void TearDown() override {
        SetScriptTracado("TracadoSteiner", {});
        PastaTemp::TearDown();
    }

    DefTipoExame& Tipo() { return (*defs_)[1]; }
    // Defines the type's landmarks 1..n by code, in order (CodigosSeq lists them too).
    void Definir(const QStringList& codigos) {
        DefTipoExame& d = Tipo();
        d.NumPontosDef = d.NumPontos = 0;
        e.CodigosSeq = " ";
        for (const QString& c : codigos) {
            d.Pontos[++d.NumPontosDef].Cod = c;
            e.CodigosSeq += c + " ";
        }
        d.NumPontos = d.NumPontosDef;
    }
    // Places a landmark of the tracing on screen.
    void Pos(const QString& cod, float x, float y) {
        const int n = LocPontoCod(e, cod, false);
        ASSERT_GT(n, 0) << cod.toStdString();
        tra.PtX[n] = x;
        tra.PtY[n] = y;
    }
    // Runs the dispatcher with the script s.
    void Rodar(std::function<void(MotorTraco&)> s) {
        script = std::move(s);
        TracarAnalise(e);
    }

    std::vector<Seg> Segs(const SurfaceGravacao& s) const {
        std::vector<Seg> v;
        for (const OpGravada& op : s.Ops())
            if (op.tipo == OpGravada::Linha)
                v.push_back({s.DeDispX(op.p1.x()), s.DeDispY(op.p1.y()), s.DeDispX(op.p2.x()),
                             s.DeDispY(op.p2.y()), op.caneta.largura, op.caneta.estilo,
                             CorLong(op.caneta.cor)});
        return v;
    }
    std::vector<Seg> Segs() const { return Segs(pic); }
    std::vector<ArcoCm> Arcos(const SurfaceGravacao& s) const {
        std::vector<ArcoCm> v;
        for (const OpGravada& op : s.Ops())
            if (op.tipo == OpGravada::Arco)
                v.push_back({s.DeDispX(op.arco.centro.x()), s.DeDispY(op.arco.centro.y()),
                             op.arco.rx * std::fabs(s.UnidadesPorPixelX()), op.arco.ini * 57.29578,
                             op.arco.fim * 57.29578, op.caneta.largura, CorLong(op.caneta.cor)});
        return v;
    }
    std::vector<ArcoCm> Arcos() const { return Arcos(pic); }
    std::vector<TextoCm> Textos(SurfaceGravacao& s) const {
        std::vector<TextoCm> v;
        for (const OpGravada& op : s.Ops())
            if (op.tipo == OpGravada::Texto)
                v.push_back({op.texto, s.DeDispX(op.p1.x()) + s.TextWidth(op.texto) / 2,
                             s.DeDispY(op.p1.y()) + s.TextHeight(op.texto) / 2, CorLong(op.cor)});
        return v;
    }
    std::vector<TextoCm> Textos() { return Textos(pic); }
    std::vector<OpGravada> Marcas() const { return pic.DoTipo(OpGravada::Marcador); }

    EstadoFchTra e;
    TracadoExame tra;
    SurfaceGravacao pic{640, 480, 15.0};
    std::function<void(MotorTraco&)> script;

private:
    std::unique_ptr<std::vector<DefTipoExame>> defs_;
};

#define EXPECT_SEG(s, ax, ay, bx, by)          \
    do {                                       \
        EXPECT_NEAR((s).x1, (ax), 1e-3);       \
        EXPECT_NEAR((s).y1, (ay), 1e-3);       \
        EXPECT_NEAR((s).x2, (bx), 1e-3);       \
        EXPECT_NEAR((s).y2, (by), 1e-3);       \
    } while (0)

}  // namespace lumeno::teste
