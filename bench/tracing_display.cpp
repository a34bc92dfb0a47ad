// The tracing window's picture over a 2000 x 2500 radiograph with image B at 50 % and every
// layer ticked (40 landmarks with legends, 10 lines of 20 points, 12 structures, a compared
// exam). `ratio` sets the composition against QPainter::drawImage of the same pixels:
// (a) a scroll step in a 1000 x 700 view against drawing that window; (b) the whole
// picture against drawing the whole picture.
#include <benchmark/benchmark.h>

#include "bench/paired.h"
#include "bench/unattended.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "base/globals.h"
#include "tools/world/analysis_world.h"
#include "tools/world/image_builder.h"
#include "tools/world/tracing_world.h"
#include "tracing/files/struct_templates.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno {
namespace {

struct Janela {
    QTemporaryDir dir;
    std::unique_ptr<FchTra> w;
    std::array<DefTipoExame, 6> defs;
    QImage radiografia;

    Janela() {
        DirProg = dir.path() + "/";
        DirDados = dir.path() + "/DADOS/";
        QDir().mkpath(DirDados);
        mundo::MontarMundoTracado(DirProg);
        // The analysis lists the window reads when it opens.
        mundo::GravarDefinicoes(DirProg);
        LerArqEstrut(1);
        RCadPac = 1;
        FrmEditavel = -1;
        w = std::make_unique<FchTra>();
        w->SetTamanhoExt(1000 * 15 + 5000, 700 * 15 + 3000);
        radiografia = QImage::fromData(mundo::RadiografiaJpeg(2000, 2500, 7));
        w->ImgExame[1].SetImagem(radiografia);
        w->ImgExame[2].SetImagem(radiografia.mirrored(true, false));
        EstadoFchTra& e = w->Estado();
        defs[1].NumAnalises = 1;
        DefAnalise& ana = defs[1].Analises[1];
        for (int n = 1; n <= 40; ++n) {
            defs[1].Pontos[n].Cod = QString("P%1").arg(n);
            defs[1].Pontos[n].PosLegenda = static_cast<int16_t>(1 + n % 9);
            ana.Pts[++ana.NumPts] = static_cast<int16_t>(n);
            e.Tra.PtX[n] = w->TraCmp.PtX[n] = 5.0f + (n % 8) * 6.0f;
            e.Tra.PtY[n] = w->TraCmp.PtY[n] = 10.0f + (n / 8) * 10.0f;
        }
        e.DefTipos = defs;
        e.TipoAtual = 1;
        e.AnaAtual = 1;
        e.Tra.NumLinhas = w->TraCmp.NumLinhas = 10;
        for (int i = 1; i <= 10; ++i) {
            e.Tra.NumPtsLinha[i] = w->TraCmp.NumPtsLinha[i] = 20;
            for (int k = 1; k <= 20; ++k) {
                e.Tra.LinhaX[i][k] = w->TraCmp.LinhaX[i][k] = 3.0f + k * 2.5f;
                e.Tra.LinhaY[i][k] = w->TraCmp.LinhaY[i][k] = 5.0f + i * 7.0f + (k % 3);
            }
        }
        for (int t = 1; t <= std::min<int>(12, TabEstruturas.Num); ++t)
            e.Tra.Estrut[t] = {10.0f + t * 3.0f, 40.0f, 1.0f, 0.0f};
        w->RegistroCmp = "Ba-N CC";
        for (CheckBox* c : {w->CkImg[1], w->CkImg[2], w->CkPts, w->CkLeg, w->CkCon, w->CkEst}) c->SetValue(1);
        w->CbCmp->SetListIndex(1);
        // The bars as opening an exam leaves them (IniAjustesImagem).
        w->ScrlMix->setValue(50);
        w->Brilho->setValue(50);
        w->Contraste->setValue(50);
        w->UpdBarrasRolagem();
    }
};

void BM_ComporVista(benchmark::State& st) {
    bench::Vigia vigia(st);
    Janela j;
    QImage destino(j.w->Pic->width(), j.w->Pic->height(), QImage::Format_RGB32);
    int passo = 0, h = 0;
    bench::MedirPareado(
        st,
        [&] {
            h = (++passo % 2) * 50;
            j.w->Hsc->setValue(h);  // composes through its change handler
        },
        [&] {
            QPainter p(&destino);
            p.drawImage(QPoint(0, 0), j.radiografia, QRect(h, 0, destino.width(), destino.height()));
        });
}
BENCHMARK(BM_ComporVista)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ComporInteira(benchmark::State& st) {
    bench::Vigia vigia(st);
    Janela j;
    QImage destino(j.radiografia.size(), QImage::Format_RGB32);
    bench::MedirPareado(
        st, [&] { j.w->MontImagemTela(1); },
        [&] {
            QPainter p(&destino);
            p.drawImage(QPoint(0, 0), j.radiografia);
        });
}
BENCHMARK(BM_ComporInteira)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumeno

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lumeno::bench::SemEspera();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
