// The report window's view on a 3872 x 3872 image (within the program's bound of pixels) with
// 100 annotations: one scroll step
// (the visible part copied and the annotations redrawn) beside the raw copy of the same
// part with 100 polylines drawn by QPainter; and one pointer move with the zoom lens shown
// beside one stretched copy of the lens's size. Times in milliseconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>

#include "base/globals.h"
#include "base/msg.h"
#include "bench/paired.h"
#include "bench/unattended.h"
#include "imagereport/windows/FchImg4.h"
#include "platform/pictures/picbuf.h"
#include "register/data/patient_folders.h"
#include "tools/world/report_world.h"
#include "tracing/workspace/FchTra.h"

using namespace lumeno;

namespace {

EstLaudo CemRabiscos() {
    EstLaudo e;
    e.NumRab = MaxRab;
    for (int i = 1; i <= MaxRab; ++i) {
        RegRabisco& r = e.Rabisco[i];
        r.tipo = i % 2 ? POLIGONAL : SETA;
        r.cor = 0x0000FF + i;
        r.numPontos = 20;
        for (int p = 1; p <= 20; ++p) {
            r.X[p] = 2.0f + 1.9f * (i % 10) + 0.1f * p;
            r.Y[p] = 2.0f + 1.2f * (i / 10) + 0.05f * (p % 4);
        }
    }
    return e;
}

// The side of the picture: 15 M pixels at most, as every picture the program reads.
constexpr int kLado = 3872;

// A report window opened on image 1 of slot 1 of a temporary data folder.
struct Mundo {
    QTemporaryDir tmp;
    std::unique_ptr<FchImg4> janela;
    Mundo() {
        DirDados = tmp.path() + "/";
        RCadPac = 1;
        const QString pasta = GetDirPac(DirDados, 1);
        QDir().mkpath(pasta);
        QImage img(kLado, kLado, QImage::Format_RGB32);
        img.fill(qRgb(90, 90, 90));
        img.save(GetArqPac(1, 1, "JPG"), "JPG", 80);
        QFile f(GetArqPac(1, 1, "LA6"));
        f.open(QIODevice::WriteOnly);
        f.write(mundo::BytesLA6(CemRabiscos(), mundo::RtfLaudo({"Laudo"})));
        f.close();
        ParmInt[0] = 1;
        ParmStr[1] = "PANORAMICA";
        ParmLng[2] = 0;
        janela = std::make_unique<FchImg4>();
        janela->show();
        janela->Form_Activate();
        janela->resize(1000, 800);
        QCoreApplication::processEvents();
    }
};

void BM_MontImagemTela(benchmark::State& st) {
    bench::Vigia vigia(st);
    Mundo m;
    FchImg4& w = *m.janela;
    const QImage fonte = w.FotoBak->Imagem();
    // The view must show the picture: a refused one leaves nothing to copy.
    if (fonte.size() != QSize(kLado, kLado) || w.Hsc->maximum() <= 0)
        return st.SkipWithError("the report's picture was not read");
    const QSize vista(w.FotoBak->ViewWidth, w.FotoBak->ViewHeight);
    QImage destino(vista, QImage::Format_RGB32);
    int passo = 0;
    bench::MedirPareado(
        st,
        [&] {
            passo = (passo + 300) % std::max(1, w.Hsc->maximum());
            w.Hsc->setValue(passo);
            w.MontImagemTela();
        },
        [&] {
            QPainter p(&destino);
            p.drawImage(QPoint(-passo, 0), fonte);
            for (int i = 0; i < MaxRab; ++i) {
                QPolygonF linha;
                for (int k = 0; k < 20 * 16; ++k) linha << QPointF(20 + i * 3 + k, 40 + i * 5 + (k % 7));
                p.drawPolyline(linha);
            }
        });
}
BENCHMARK(BM_MontImagemTela)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DrawZoom(benchmark::State& st) {
    bench::Vigia vigia(st);
    Mundo m;
    FchImg4& w = *m.janela;
    w.BtZoom->setChecked(true);
    w.BtZoom_Click();
    if (w.FotoBak->Imagem().isNull()) return st.SkipWithError("the report's picture was not read");
    Surface& s = w.Pic->Sup();
    QImage lente(w.PicZoom->Imagem().size(), QImage::Format_RGB32);
    int k = 0;
    bench::MedirPareado(
        st,
        [&] {
            k = (k + 37) % 400;
            w.Pic_MouseMove(s.DeDispX(100 + k), s.DeDispY(80 + k / 2));
        },
        [&] {
            QPainter p(&lente);
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(lente.size())), w.Pic->Imagem(),
                        QRectF(100 + k, 80, lente.width() / 2.0, lente.height() / 2.0));
        });
}
BENCHMARK(BM_DrawZoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::SemEspera();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
