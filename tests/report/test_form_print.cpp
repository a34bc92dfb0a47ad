// Window printing: scale and centring, picture fit, hidden controls, labels and frame captions.
#include "fixture_relat.h"

#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

#include "app/Calendar.h"
#include "base/globals.h"
#include "platform/pictures/picbuf.h"
#include "platform/surface_recording.h"
#include "report/windows/form_print.h"

using namespace lumeno;

namespace {

// Offers a window on screen and a recording surface of 20000 by 20000 twips. PrnTwipsX is 1, so
// the small offsets that depend on it come out as plain numbers.
struct FormPrintTest : ::testing::Test {
    void SetUp() override {
        PrnTwipsX = 1;
        janela.setFixedSize(400, 300);  // 6000 x 4500 twips
        // Qt counts a child as visible only while its window is shown, and hidden controls are not
        // printed.
        janela.show();
    }
    // Matches the whole text, so a caption printed with a stray hot-key mark is not found.
    std::vector<OpGravada> Textos(const QString& t) const {
        std::vector<OpGravada> r;
        for (const auto& op : g.DoTipo(OpGravada::Texto))
            if (op.texto == t) r.push_back(op);
        return r;
    }
    SurfaceGravacao g{20000, 20000, 1.0};
    QDialog janela;
};

}  // namespace

TEST_F(FormPrintTest, ScaleAndLeftEdge) {
    const double s = EscalaJanela(10000, 0, 12000);
    // A strip of 226.8 stays free on each side: 10000 - 453.6 = 9546.4. The window of 12000
    // shrinks to that width, and centring it puts its left edge back at 226.8.
    EXPECT_DOUBLE_EQ(s, 9546.4 / 12000);
    EXPECT_NEAR(X0Janela(10000, 0, 12000, s), 226.8, 1e-9);
    // A window that fits keeps its size and is never enlarged; it is only centred, (10000 - 6000)
    // / 2 = 2000.
    EXPECT_DOUBLE_EQ(EscalaJanela(10000, 0, 6000), 1);
    EXPECT_DOUBLE_EQ(X0Janela(10000, 0, 6000, 1), 2000);
}

TEST_F(FormPrintTest, PictureKeepsItsProportionsAtTheTopLeft) {
    // The 400 by 200 picture fills the width of 2000 and half the height. It stays at the top
    // left, with the spare room below.
    EXPECT_EQ(AjustarImagem(100, 200, 2000, 2000, 1, 400, 200), QRectF(100, 200, 2000, 1000));
    // The scale applies to the box first, giving 1000 by 1000; the tall picture then fills the
    // height and takes 500 of the width.
    EXPECT_EQ(AjustarImagem(0, 0, 2000, 2000, 0.5, 200, 400), QRectF(0, 0, 500, 1000));
    // A picture without width gives an empty rectangle, so the proportion is never worked out from
    // a zero.
    EXPECT_TRUE(AjustarImagem(0, 0, 2000, 2000, 1, 0, 200).isEmpty());
}

TEST_F(FormPrintTest, ImageBufferPaintsItsPictureFitted) {
    Picbuf vazio(&janela);
    vazio.setGeometry(0, 0, 150, 150);
    ImprControle(g, vazio, 1000, 2000, 1);
    EXPECT_TRUE(g.DoTipo(OpGravada::Imagem).empty()) << "no picture, nothing drawn";
    Picbuf pb(&janela);
    pb.setGeometry(0, 0, 150, 150);   // 2250 x 2250 twips
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::red);
    pb.SetImagem(img);
    // Neither buffer was ever shown: ImprControle draws what it is given, and leaving out hidden
    // controls is up to ImprControles. The 2:1 picture takes the full width of 2250 and a height
    // of 1125.
    ImprControle(g, pb, 1000, 2000, 1);
    const auto imgs = g.DoTipo(OpGravada::Imagem);
    ASSERT_EQ(imgs.size(), 1u);
    EXPECT_NEAR(imgs[0].ret.left(), 1000, 1);
    EXPECT_NEAR(imgs[0].ret.top(), 2000, 1);
    EXPECT_NEAR(imgs[0].ret.width(), 2250, 1);
    EXPECT_NEAR(imgs[0].ret.height(), 1125, 1);
}

TEST_F(FormPrintTest, HiddenControlsAreSkippedWithTheirChildren) {
    auto* visto = new QLabel("Visto", &janela);
    visto->setGeometry(10, 10, 100, 20);
    auto* fr = new QGroupBox("Oculto", &janela);
    fr->setGeometry(10, 50, 200, 100);
    auto* dentro = new QLabel("Dentro", fr);
    dentro->setGeometry(10, 30, 100, 20);
    // A child added after its window is already on screen stays hidden until it is shown itself.
    visto->show();
    // The label inside is not hidden on its own; it must be left out because its frame is.
    fr->hide();
    ImprControles(g, janela, 0, 1000, 10000);
    EXPECT_EQ(Textos("Visto").size(), 1u);
    EXPECT_TRUE(Textos("Oculto").empty());
    EXPECT_TRUE(Textos("Dentro").empty());
}

TEST_F(FormPrintTest, AlignedLabelsStartAtTheLeftMargin) {
    for (auto alin : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter}) {
        // The surface keeps its operations between turns, and the texts of earlier turns would
        // break the count of one.
        g.LimparOps();
        QLabel l("Texto", &janela);
        l.setAlignment(alin | Qt::AlignVCenter);
        l.setGeometry(0, 0, 200, 20);
        ImprControle(g, l, 1000, 2000, 0.5);
        const auto t = Textos("Texto");
        ASSERT_EQ(t.size(), 1u);
        // The inset is 5 units of PrnTwipsX, scaled: 1000 + 5 * 1 * 0.5 = 1002.5. It is the same
        // for all three alignments.
        EXPECT_NEAR(t[0].p1.x(), 1000 + 5 * PrnTwipsX * 0.5, 1.0);
    }
}

// The frame's line leaves a gap as wide as the caption it prints, hot-key marks out.
TEST_F(FormPrintTest, FrameCaptionGap) {
    for (const char* legenda : {"Legenda", "&Legenda && Cia"}) {
        g.LimparOps();
        QGroupBox fr(QString::fromUtf8(legenda), &janela);
        fr.setGeometry(0, 0, 200, 100);
        ImprControle(g, fr, 1000, 2000, 1);
        // The widths below are measured on the same surface, so it needs the frame's font, or they
        // would not match the printed caption.
        g.FontName = fr.font().family();
        const QString impressa = fr.title() == "Legenda" ? "Legenda" : "Legenda & Cia";
        const double tw = g.TextWidth(impressa), th = g.TextHeight(impressa), u = 2 * PrnTwipsX;
        const auto linhas = g.DoTipo(OpGravada::Linha);
        ASSERT_GE(linhas.size(), 2u);
        // The first line ends where the gap begins, and the second starts where it ends.
        const double xa = linhas[0].p2.x(), xb = linhas[1].p1.x();
        EXPECT_NEAR(xa, 1000 + th + u, 1.0) << legenda;
        EXPECT_NEAR(xb - xa, tw + 2 * u, 1.0) << legenda;
        const auto t = Textos(impressa);
        ASSERT_EQ(t.size(), 1u) << legenda;
        EXPECT_NEAR(t[0].p1.x(), 1000 + th, 1.0);
    }
}

// A caption prints as it shows on the window: its hot-key marks out, "&&" as one "&".
TEST_F(FormPrintTest, CaptionsPrintAsTheyShow) {
    struct Caso {
        const char* legenda;
        const char* impressa;
    };
    // A single "&" only marks the hot key and disappears, while a doubled one stands for a real
    // "&".
    const Caso casos[] = {{"&Ok", "Ok"}, {"Salvar && Sair", "Salvar & Sair"}, {"&Dados && &Notas", "Dados & Notas"}};
    for (const Caso& c : casos) {
        g.LimparOps();
        QPushButton botao(QString::fromUtf8(c.legenda), &janela);
        botao.setGeometry(10, 10, 150, 24);
        QGroupBox frame(QString::fromUtf8(c.legenda), &janela);
        frame.setGeometry(10, 50, 200, 100);
        botao.show();
        frame.show();
        ImprControles(g, janela, 0, 1000, 10000);
        EXPECT_EQ(Textos(QString::fromUtf8(c.impressa)).size(), 2u) << c.legenda << ": button and frame";
    }
}

namespace {
// Gives the calendar tests the report set-up of RelatFixture in place of the recording surface
// used above.
class CalendarioImpresso : public RelatFixture {};
}  // namespace

// The calendar's print button gives a PDF page that shows the window's title and its days.
TEST_F(CalendarioImpresso, CalendarPrintsItselfToPdf) {
    QTemporaryDir pdf;
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
    ImpressoraTeste::Restaurar();
    // The printer has just changed, so its page measures are read again before anything is laid
    // out.
    LerDimImpressora();
    {
        Calendar c;
        c.show();
        c.Im_Click();
    }
    // Removed before the first assertion, which would otherwise leave it set for later tests when
    // it fails.
    qunsetenv("LUMENO_PRINT_TO");
    const QStringList arqs = QDir(pdf.path()).entryList(QDir::Files);
    ASSERT_EQ(arqs.size(), 1);
    QProcess p;
    // The final "-" sends the text to standard output. The pdftotext program has to be installed;
    // if it cannot start, waitForFinished returns false and the test fails there.
    p.start("pdftotext", {"-layout", pdf.path() + "/" + arqs[0], "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("Calendário")) << texto.toStdString();
    // Every month has a 28th, so the check holds on whatever day the test runs.
    EXPECT_TRUE(texto.contains("28")) << texto.toStdString();
}

// The window's drawing ends with the default pointer, the report still open for its caller
// (the calendar closes it after); the page then prints as ever.
TEST_F(CalendarioImpresso, TheDrawingEndsWithTheDefaultPointer) {
    QTemporaryDir pdf;
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
    ImpressoraTeste::Restaurar();
    LerDimImpressora();
    {
        Calendar c;
        c.show();
        // Stands for a caller that already shows the wait pointer; the drawing has to clear that
        // one too, not just its own.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ImprForm(c, QString());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // ImprForm leaves the report open, so the PDF is counted only after this closes it.
        FecharRelat();
    }
    qunsetenv("LUMENO_PRINT_TO");
    while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QDir(pdf.path()).entryList(QDir::Files).size(), 1);
}
