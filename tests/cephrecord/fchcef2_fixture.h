#pragma once
// The vector graph window opened as the record window opens it: the exam's values in
// ParmSng, patient 42 "TESTE", regional settings pt-BR, crown drawings COROA-11.DRW (one
// curve (-1, -2)-(1, 2)) and COROA-41.DRW (one curve) in the program folder. Pictures can
// be switched to recording surfaces and read back in their own units.
#include <QTest>
#include <cmath>
#include <memory>

#include "base/regional.h"
#include "cephrecord/windows/FchCef2.h"
#include "fixtures/startup_fixture.h"
#include "platform/surface_recording.h"

namespace lumeno::teste {

struct SegGvo {
    double x1, y1, x2, y2;
    QColor cor;
    int largura;
};

struct TextoGvo {
    QString texto;
    QPointF topoEsq;  // device pixels
    QColor cor;
};

class FchCef2Teste : public ShellTeste {
protected:
    void SetUp() override {
        ShellTeste::SetUp();
        Montar({PacS(42, 42, "TESTE")});
        SetRegional(RegionalPtBr());
        NrCadPac = 42;
        NomePac = "TESTE";
        GravarCoroa("COROA-11.DRW", {{-1, -2}, {1, 2}});
        GravarCoroa("COROA-41.DRW", {{0, 0}, {1, -3}});
        Zerar();
    }
    void TearDown() override {
        while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
        ShellTeste::TearDown();
    }

    static void Zerar() {
        for (int i = 0; i <= 99; ++i) ParmSng[i] = 0;
        ParmSng[61] = 1;
    }

    void GravarCoroa(const QString& nome, std::vector<std::pair<float, float>> pts) {
        DesenhoDrw d;
        d.TituloDrw = nome;
        d.NumCurvas = pts.empty() ? 0 : 1;
        d.NumPtsCurva[1] = static_cast<int16_t>(pts.size());
        for (size_t j = 0; j < pts.size(); ++j) {
            d.CurvaX[1][j + 1] = pts[j].first;
            d.CurvaY[1][j + 1] = pts[j].second;
        }
        Gravar(prog_ + nome, MontarDrw(d));
    }

    // Opens the window through the registry and the modal helper; acao runs while it shows.
    void Abrir(std::function<void(FchCef2&)> acao) {
        ModalTeste::Enfileirar([acao](QDialog& d) {
            auto* f = dynamic_cast<FchCef2*>(&d);
            ASSERT_NE(f, nullptr);
            acao(*f);
        });
        std::unique_ptr<QDialog> w = CriarJanela("FchCef2", nullptr);
        AbrirModal(*w);
    }
    using ShellTeste::Abrir;

    // Puts a recording of the picture's size in its place.
    SurfaceGravacao& Gravar(FchCef2& f, const char* picture) {
        auto* p = dynamic_cast<PictureBox*>(f.Ctl(picture));
        EXPECT_NE(p, nullptr) << picture;
        gravacoes_.push_back(std::make_unique<SurfaceGravacao>(std::max(1, p->width()), std::max(1, p->height()), 15.0));
        f.DesviarSup(picture, gravacoes_.back().get());
        return *gravacoes_.back();
    }
    using ShellTeste::Gravar;

    // The lines drawn (not dots), in the surface's own units.
    static std::vector<SegGvo> Segs(const SurfaceGravacao& s) {
        std::vector<SegGvo> v;
        for (const OpGravada& o : s.DoTipo(OpGravada::Linha))
            v.push_back({s.DeDispX(o.p1.x()), s.DeDispY(o.p1.y()), s.DeDispX(o.p2.x()), s.DeDispY(o.p2.y()),
                         o.caneta.cor, o.caneta.largura});
        return v;
    }
    static bool Perto(double a, double b, double tol) { return std::fabs(a - b) <= tol; }
    // A line from (x1, y1) to (x2, y2) in that colour (either direction when livre).
    static bool TemSeg(const SurfaceGravacao& s, double x1, double y1, double x2, double y2, int32_t cor = -1,
                       double tol = 0.02) {
        for (const SegGvo& g : Segs(s)) {
            if (cor >= 0 && g.cor != CorQt(cor)) continue;
            if (Perto(g.x1, x1, tol) && Perto(g.y1, y1, tol) && Perto(g.x2, x2, tol) && Perto(g.y2, y2, tol))
                return true;
        }
        return false;
    }
    static int ContarSegs(const SurfaceGravacao& s, double y, int32_t cor, double tol = 0.02) {
        int n = 0;
        for (const SegGvo& g : Segs(s))
            if (g.cor == CorQt(cor) && Perto(g.y1, y, tol) && Perto(g.y2, y, tol) && std::fabs(g.x1 - g.x2) > 0.05) ++n;
        return n;
    }
    static std::vector<TextoGvo> Textos(const SurfaceGravacao& s) {
        std::vector<TextoGvo> v;
        for (const OpGravada& o : s.DoTipo(OpGravada::Texto)) v.push_back({o.texto, o.p1, o.cor});
        return v;
    }
    // A text centred at (x, y) of the graph (its font is the one left on the surface).
    static bool TemTextoEm(SurfaceGravacao& s, const QString& t, double x, double y, int32_t cor) {
        const double px = s.ParaDispX(x - s.TextWidth(t) / 2), py = s.ParaDispY(y - s.TextHeight(t) / 2);
        for (const TextoGvo& g : Textos(s))
            if (g.texto == t && g.cor == CorQt(cor) && Perto(g.topoEsq.x(), px, 0.6) && Perto(g.topoEsq.y(), py, 0.6))
                return true;
        return false;
    }
    static QStringList TodosTextos(const SurfaceGravacao& s) {
        QStringList l;
        for (const TextoGvo& g : Textos(s)) l << g.texto;
        return l;
    }

    std::vector<std::unique_ptr<SurfaceGravacao>> gravacoes_;
};

}  // namespace lumeno::teste
