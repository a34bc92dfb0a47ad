// The printed page of the sample lateral exam, read back from a real PDF: where the picture
// sits against the page frame, and the sample tracing's free lines and placed templates
// drawn over it.
#include <QDir>

#include "base/globals.h"
#include "fixtures/poppler.h"
#include "kit/control_helpers.h"
#include "platform/printer.h"
#include "report/engine/relat.h"
#include "tests/tracing/fchtra_fixture.h"
#include "tracing/workspace/fchtra_print.h"

namespace lumeno::teste {
namespace {

class FchTraPaginaAmostra : public FchTraTeste {
protected:
    void SetUp() override {
        FchTraTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        qputenv("LUMENO_PRINT_TO", pasta.path().toUtf8());
        ASSERT_TRUE(mundo::MontarExamesPaciente(dados_, 123, 7, true));
        ImpressoraTeste::Restaurar();
        PrnTwipsX = PrnTwipsY = 0;
        LerDimImpressora();
    }
    void TearDown() override {
        qunsetenv("LUMENO_PRINT_TO");
        ImpressoraTeste::Restaurar();
        FchTraTeste::TearDown();
    }
    struct Camadas {
        bool pts, leg, con, est, tra;
    };
    // Prints the exam on screen with the analysis of that title and those layers; the page
    // rendered at dpi dots to the inch.
    QImage Pagina(const QString& titulo, Camadas c, int dpi) {
        for (const QString& f : QDir(pasta.path()).entryList(QDir::Files)) QFile::remove(pasta.path() + "/" + f);
        FchTra w;
        w.show();
        const int i = LocCombo(*w.CbAna, titulo);
        EXPECT_GE(i, 0) << titulo.toStdString();
        if (i < 0) return {};
        w.CbAna->SetListIndex(i);
        w.CkPts->SetValue(c.pts);
        w.CkLeg->SetValue(c.leg);
        w.CkCon->SetValue(c.con);
        w.CkEst->SetValue(c.est);
        w.CkTra->SetValue(c.tra);
        MsgTeste::Registros().clear();
        MsgTeste::Responder({"Impressora"});
        QTest::keyClick(&w, Qt::Key_F10);
        w.Ok_Click();
        const QStringList pdfs = QDir(pasta.path()).entryList({"*.pdf"}, QDir::Files);
        EXPECT_EQ(pdfs.size(), 1);
        if (pdfs.size() != 1) return {};
        RodarPoppler("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pasta.path() + "/" + pdfs[0],
                                  pasta.path() + "/pg"});
        return QImage(pasta.path() + "/pg.png").convertToFormat(QImage::Format_RGB32);
    }
    static int LinhaEscuraDesde(const QImage& pg, int x0, int passo, int y) {
        for (int x = x0; x >= 0 && x < pg.width(); x += passo)
            if (qGray(pg.pixel(x, y)) < 160) return x;
        return -1;
    }
    QTemporaryDir pasta;
};

// Every analysis but Bimler prints the picture with its right edge R cm inside the printable
// area's right edge, which is where the frame's right side runs: the picture meets the frame
// there and nothing of it crosses. Checked for Jarabak, whose drawing reaches the face's
// front, and Steiner.
TEST_F(FchTraPaginaAmostra, PictureMeetsTheFramesRightSideAndDoesNotCrossIt) {
    for (const char* titulo : {"Jarabak", "Steiner"}) {
        SCOPED_TRACE(titulo);
        const QImage pg = Pagina(QString::fromUtf8(titulo), {true, true, true, true, true}, 75);
        ASSERT_FALSE(pg.isNull());
        ASSERT_EQ(pg.width(), 620);  // A4 at 75 dpi
        // The frame's sides, read on a row of the body above the picture.
        const int yCorpo = 140;
        const int frameEsq = LinhaEscuraDesde(pg, 0, 1, yCorpo), frameDir = LinhaEscuraDesde(pg, pg.width() - 1, -1, yCorpo);
        EXPECT_NEAR(frameEsq, 30, 1);
        EXPECT_NEAR(frameDir, 590, 1);
        for (int y : {200, 400, 600, 700}) {
            const auto [esq, dir] = CorridaEscura(pg, y);
            EXPECT_NEAR(dir - esq + 1, 525, 1) << y;
            EXPECT_NEAR(dir, frameDir, 1) << y;
            for (int x = frameDir + 2; x < pg.width(); ++x)
                ASSERT_GT(qGray(pg.pixel(x, y)), 240) << "past the frame at " << x << ", " << y;
        }
    }
}

// The sample tracing's free lines run through their landmarks and its templates' outlines
// land where they were placed: with only those two layers ticked the page is blue there;
// with no layer ticked it is not.
TEST_F(FchTraPaginaAmostra, SampleFreeLinesAndTemplatesArePrintedOverThePicture) {
    TracadoExame t;
    auto tab = std::make_unique<TabelaEstruturas>();
    mundo::ModelosLateraisAmostra(*tab);
    ASSERT_TRUE(LerArqTra(pasta_ + "00123-A", t, NomesEstruturas(*tab)).achado);
    ASSERT_GE(t.NumLinhas, 1);
    std::vector<QPointF> alvos;  // cm on the picture, y up
    for (int i = 1; i <= t.NumLinhas; ++i)
        for (int k = 1; k <= t.NumPtsLinha[i]; ++k) alvos.emplace_back(t.LinhaX[i][k], t.LinhaY[i][k]);
    const std::size_t nLinhas = alvos.size();
    for (int m = 1; m <= tab->Num; ++m) {
        const EstrutPosic& e = t.Estrut[m];
        if (!(e.X > 1 || e.Y > 1)) continue;
        // The outline's corners away from the landmark the template sits on.
        for (int k = 2; k < tab->NumPontos[m][1]; k += 3) {
            const float px = tab->PtX[m][1][k], py = tab->PtY[m][1][k];
            alvos.emplace_back(e.X + px * e.Cos + py * e.Sen, e.Y + py * e.Cos - px * e.Sen);
        }
    }
    ASSERT_GT(alvos.size(), nLinhas);
    const int dpi = 150;
    auto azulPerto = [&](const QImage& pg, QPointF px) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QColor c = pg.pixelColor(qRound(px.x()) + dx, qRound(px.y()) + dy);
                if (c.blue() - std::max(c.red(), c.green()) > 60) return true;
            }
        return false;
    };
    for (bool tick : {true, false}) {
        SCOPED_TRACE(tick ? "lines and templates" : "no layer");
        const QImage pg = Pagina("Steiner", {false, false, tick, tick, false}, dpi);
        ASSERT_FALSE(pg.isNull());
        // The picture's rectangle on the page: 525 x 600 pixels at 75 to the inch.
        const auto [esq, dir] = CorridaEscura(pg, pg.height() / 2);
        ASSERT_NEAR(dir - esq + 1, 525 * dpi / 75, 2);
        // Its top: the longest dark run down a column by its left edge, where the film is dark.
        int topo = -1, fundo = -2;
        for (int y = 0, ini = -1; y <= pg.height(); ++y) {
            const bool escuro = y < pg.height() && qGray(pg.pixel(esq + 3, y)) < 200;
            if (escuro && ini < 0) ini = y;
            if (!escuro && ini >= 0) {
                if (y - 1 - ini > fundo - topo) topo = ini, fundo = y - 1;
                ini = -1;
            }
        }
        ASSERT_NEAR(fundo - topo + 1, 600 * dpi / 75, 2);
        const double escala = dpi / 2.54, alt = 600.0 * dpi / 75;
        for (std::size_t k = 0; k < alvos.size(); ++k) {
            const QPointF px(esq + alvos[k].x() * escala, topo + alt - alvos[k].y() * escala);
            EXPECT_EQ(azulPerto(pg, px), tick) << (k < nLinhas ? "line point " : "template point ") << k << " at "
                                                << alvos[k].x() << ", " << alvos[k].y();
        }
    }
}

}  // namespace
}  // namespace lumeno::teste
