// Opening a heavy image report (100 polylines of 50 points and a 40-page RTF text) and
// repainting its annotations on a 2000 x 1500 image. Each runs beside its floor, in the
// same iteration (bench/paired.h): for the read, the file's bytes and the plain text into a
// document; for the repaint, the same curves as raw QPainter polylines. Times in milliseconds.
#include <benchmark/benchmark.h>

#include "bench/unattended.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include "base/globals.h"
#include "base/msg.h"
#include "bench/paired.h"
#include "imagereport/data/laudo_arquivo.h"
#include "imagereport/data/rabiscos.h"
#include "platform/controle_texto.h"
#include "platform/surface_image.h"
#include "register/data/patient_folders.h"
#include "tools/world/report_world.h"

using namespace lumeno;

namespace {

// Fills every curve slot of the report, with each curve holding its full number of points. Curves
// and points are counted from 1, so element 0 of each array keeps its default.
EstLaudo LaudoPesado() {
    EstLaudo e;
    e.NumRab = MaxRab;
    for (int i = 1; i <= MaxRab; ++i) {
        RegRabisco& r = e.Rabisco[i];
        r.tipo = POLIGONAL;
        r.cor = 0x00FF00 + i;
        r.numPontos = MaxPontosRab;
        for (int p = 1; p <= MaxPontosRab; ++p) {
            // X runs from 0.8 to 15.5 over 50 points and Y peaks at 15.6 on curve 100, inside the
            // 67.7 x 50.8 scale that BM_UpdRabiscos sets.
            r.X[p] = 0.5f + 0.3f * p;
            r.Y[p] = 0.4f + 0.15f * i + 0.1f * (p % 3);
        }
    }
    return e;
}

QStringList Paragrafos() {
    QStringList l;
    for (int i = 1; i <= 40 * 50; ++i)
        l << QString::fromUtf8("Linha %1 do laudo: reabsorção radicular leve, sem lesão periapical.").arg(i);
    return l;
}

void BM_LerLaudo(benchmark::State& st) {
    bench::Vigia vigia(st);
    QTemporaryDir tmp;
    DirDados = tmp.path() + "/";
    const QStringList par = Paragrafos();
    mundo::MontarLaudos(GetDirPac(DirDados, 1), 1, 0, 0, 0);
    QFile f(GetArqPac(1, 1, "LA6"));
    f.open(QIODevice::WriteOnly);
    f.write(mundo::BytesLA6(LaudoPesado(), mundo::RtfLaudo(par)));
    f.close();
    const QString plano = par.join('\n');
    // Both targets live outside the timed lambda, so building them is not measured and each read
    // goes over the result of the one before.
    EstLaudo est;
    ControleTexto txt;
    bench::MedirPareado(
        st,
        [&] {
            LerLaudo(est, 1, 1, txt);
            if (est.NumRab != MaxRab) st.SkipWithError("the report did not read back");
        },
        [&] {
            QFile g(GetArqPac(1, 1, "LA6"));
            g.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(g.readAll());
            QTextDocument d;
            d.setPlainText(plano);
        });
}
// MedirPareado reports the program's share through SetIterationTime; without UseManualTime the
// floor's time would be counted in too.
BENCHMARK(BM_LerLaudo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);

void BM_UpdRabiscos(benchmark::State& st) {
    bench::Vigia vigia(st);
    const EstLaudo est = LaudoPesado();
    SurfaceImagem pic(2000, 1500);
    QImage fundo(2000, 1500, QImage::Format_RGB32);
    fundo.fill(Qt::gray);
    pic.SetPicture(fundo);
    pic.Scale(0, 1500 * 2.54 / 75, 2000 * 2.54 / 75, 0);
    EstRabiscos cfg;
    cfg.TamRefRab = 60;
    QImage piso = fundo;
    bench::MedirPareado(
        st, [&] { UpdRabiscos(est, cfg, pic, 1500, true); },
        [&] {
            // The copy shares its pixels with fundo until the painter opens on it and detaches
            // them. Each floor run therefore starts from a clean image, leaves fundo untouched and
            // pays for a copy of 12 MB.
            piso = fundo;
            QPainter p(&piso);
            for (int i = 1; i <= MaxRab; ++i) {
                QPolygonF poli;
                // The 49 segments between 50 points, at 16 steps each, give 1 + 16 * 49 = 785
                // points a curve.
                for (int k = 0; k < 1 + 16 * (MaxPontosRab - 1); ++k)
                    poli << QPointF(k * 0.5, 700 - i * 4 - (k % 7));
                p.setPen(QPen(QColor(0, 255, 0), 1));
                p.drawPolyline(poli);
            }
        });
}
BENCHMARK(BM_UpdRabiscos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The application object comes before the benchmarks because they lay out text and paint, which
// need Qt's GUI set up.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::SemEspera();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
