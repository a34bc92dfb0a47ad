// The page window: clamped margins and thickness, spin buttons, and the page sketch.
#include "fixture_relat.h"

#include <QImage>
#include <QTest>

#include "base/numbers.h"
#include "kit/modal.h"
#include "platform/surface_recording.h"
#include "report/windows/CnfPrn.h"
#include "report/windows/CnfPrn1.h"

using namespace lumeno;

namespace {

// Sets the globals a CnfPrn1 window starts from: a left margin of 2, the other margins at 1, all
// the page flags on and a thickness of 1. Tests that need another start change a value before they
// build the window.
class CnfPrn1Teste : public RelatFixture {
protected:
    void SetUp() override {
        RelatFixture::SetUp();
        ModalTeste::Limpar();
        FrmEditavel = -1;
        ParmSng[1] = 2;
        ParmSng[2] = 1;
        ParmSng[3] = 1;
        ParmSng[4] = 1;
        for (int i = 1; i <= 4; ++i) ParmInt[i] = -1;
        ParmInt[5] = 1;
        pag = CnfPaginaPadraoArquivo();
        // Set after the defaults are loaded, because the assignment to pag would overwrite it.
        pag.FlagLogo = -1;
    }
    void TearDown() override {
        ModalTeste::Limpar();
        RelatFixture::TearDown();
    }
    // The outlines drawn on the surface, in page twips (the surface maps one to one).
    static std::vector<QRectF> Contornos(const SurfaceGravacao& s) {
        std::vector<QRectF> r;
        for (const auto& op : s.DoTipo(OpGravada::Retangulo))
            if (!op.preench.Ativo()) r.push_back(op.ret);
        return r;
    }
    CnfPagina pag;
};

}  // namespace

// The boxes accept any text while it is typed; the limits apply when LostFocus runs, which the
// test calls directly instead of moving the real focus.
TEST_F(CnfPrn1Teste, LeavingABoxClampsItsValue) {
    CnfPrn1 f(pag);
    struct Caso {
        TextBox* box;
        QString digitado;
        float esperado;
    };
    // The top margin may reach 20 while the other three stop at 6. Text that is no number falls to
    // the minimum (MinEsq for the left margin, 1 for the thickness), and 1.26 rounds to one
    // decimal, 1.3.
    const Caso casos[] = {
        {f.MargSup, "30", 20}, {f.MargEsq, "30", 6}, {f.MargDir, "30", 6}, {f.MargInf, "30", 6},
        {f.MargEsq, "abc", f.MinEsq}, {f.MargInf, "1.26", 1.3f},
        {f.Espess, "9", 5}, {f.Espess, "x", 1}, {f.Espess, "2.5", 2.5f},
    };
    for (const Caso& c : casos) {
        c.box->SetText(c.digitado);
        c.box->LostFocus();
        EXPECT_FLOAT_EQ(ValSng(c.box->Text()), c.esperado) << c.box->Name() << " " << c.digitado;
    }
    EXPECT_EQ(f.Espess->Text(), "2.5");
    f.Ok_Click();
    EXPECT_EQ(ParmInt[5], 2);   // halves to the even number
    // The boxes keep their last value from the loop: "abc" left the minimum in the left margin,
    // and the top margin still holds the 20 of the first case.
    EXPECT_FLOAT_EQ(ParmSng[1], f.MinEsq);
    EXPECT_FLOAT_EQ(ParmSng[3], 20);
}

TEST_F(CnfPrn1Teste, SpinButtonsStopAtTheirLimits) {
    // Set before the window is built, so the limit is already there when MinEsq is read: 0.6 out
    // of reach gives a minimum of 0.7.
    imp->offsetX = 142;   // 0.6 cm the printer cannot reach on the left
    CnfPrn1 f(pag);
    EXPECT_FLOAT_EQ(f.MinEsq, 0.7f);
    f.MargEsq->SetText("0.8");
    // One step is 0.1, so the first press goes from 0.8 to 0.7 and the second has no room left.
    f.SpMargEsq->Baixar();
    EXPECT_EQ(f.MargEsq->Text(), "0.7");
    f.SpMargEsq->Baixar();
    EXPECT_EQ(f.MargEsq->Text(), "0.7");
    f.SpMargSup->Subir();
    EXPECT_EQ(f.MargSup->Text(), "1.1");
    // Thickness moves in whole steps between 1 and 5, and a press at either end leaves the text as
    // it is.
    f.Espess->SetText("5");
    f.SpEspess->Subir();
    EXPECT_EQ(f.Espess->Text(), "5");
    f.Espess->SetText("1");
    f.SpEspess->Baixar();
    EXPECT_EQ(f.Espess->Text(), "1");
    // A real click on the upper button must take the same step as Subir, from 1 to 2.
    QTest::mouseClick(f.SpEspess->Cima, Qt::LeftButton);
    EXPECT_EQ(f.Espess->Text(), "2");
}

TEST_F(CnfPrn1Teste, EscAcceptsAndConsultOnlyDisablesTheBoxes) {
    // Differs from the -1 of SetUp, so the check after closing shows that each flag keeps its own
    // value.
    ParmInt[3] = 0;
    FrmEditavel = 0;
    CnfPrn1 f(pag);
    EXPECT_FALSE(f.MargEsq->isEnabled());
    EXPECT_FALSE(f.SpEspess->isEnabled());
    EXPECT_FALSE(f.BoxGer->isEnabled());
    EXPECT_TRUE(f.Ok->isEnabled());
    QTest::keyClick(&f, Qt::Key_Escape);
    // 1 is QDialog::Accepted; a plain QDialog would answer Escape with Rejected, which is 0.
    EXPECT_EQ(f.result(), 1);
    EXPECT_EQ(ParmInt[3], 0);
    EXPECT_EQ(ParmInt[1], -1);
    EXPECT_FLOAT_EQ(ParmSng[1], 2);
}

TEST_F(CnfPrn1Teste, SketchGeometry) {
    const double pw = 11906, ph = 16838;
    // The logo frame is 2268 by 1134 twips with a gap of 100 after it, so with a logo the strips
    // start at L + 2368 and the body at T + 1234. The last case shows that a logo alone, with no
    // header, still pushes the body down. A footer takes 308 from the bottom: its strip of 208 and
    // a gap of 100.
    struct Caso {
        bool logo, cab, rod;
        int largImg, altImg;
        int faixaEsq, corpoTopo, corpoFim;
        QRectF logoImg;
    };
    // L = 2 cm = 1134, T = B = 1 cm = 567.
    const Caso casos[] = {
        {true, true, true, 200, 100, 1134 + 2368, 567 + 1234, 16838 - 567 - 308, QRectF(1154, 607, 2228, 1094)},
        {false, true, true, 0, 0, 1134, 567 + 1234, 16838 - 567 - 308, QRectF()},
        {false, false, true, 0, 0, 1134, 567, 16838 - 567 - 308, QRectF()},
        {true, false, false, 100, 100, 1134 + 2368, 567 + 1234, 16838 - 567, QRectF(1134 + 20 + 587, 587, 1094, 1094)},
    };
    for (const Caso& c : casos) {
        const EsbocoPagina e = CalcEsbocoPagina(pw, ph, 2, 1, 1, 1, c.logo, c.cab, c.rod, c.largImg, c.altImg);
        // Four strips of 208 with three gaps of 100 between them take 1132, just within the 1134
        // of the logo frame.
        EXPECT_EQ(e.s, 208);
        EXPECT_EQ(e.FaixaEsq, c.faixaEsq);
        // The right edge stays at 11339 whether or not the logo moves the left one; with a logo
        // the strip is 11339 - 3502 = 7837 wide.
        EXPECT_EQ(e.FaixaEsq + e.FaixaLarg, 11906 - 567);
        EXPECT_EQ(e.CorpoTopo, c.corpoTopo);
        EXPECT_EQ(e.CorpoTopo + e.CorpoAlt, c.corpoFim);
        EXPECT_EQ(e.LogoImg, c.logoImg);
    }
}

TEST_F(CnfPrn1Teste, SketchOnTheRecordingSurface) {
    QImage logo(200, 100, QImage::Format_RGB32);   // q = 0.5
    logo.fill(Qt::blue);
    // The sketch takes its logo from this file in the data folder, so it must exist before the
    // page is drawn.
    ASSERT_TRUE(logo.save(DirDados + "PRINTER.BMP", "BMP"));
    const int pw = int(Printer().Width() + 0.5), ph = int(Printer().Height() + 0.5);
    const int L = 1134, T = 567, B = 567;

    pag.Tit[1] = "Linha";
    pag.Alin[1] = 0;
    CnfPrn1 f(pag);
    SurfaceGravacao s(pw, ph, 1.0);
    f.DesenharPagina(s);
    auto imgs = s.DoTipo(OpGravada::Imagem);
    ASSERT_EQ(imgs.size(), 1u);
    // The frame's 2268 less 20 on each side.
    EXPECT_NEAR(imgs[0].ret.width(), 2228, 1);
    EXPECT_NEAR(imgs[0].ret.left(), L + 20, 1);
    auto r = Contornos(s);
    // Logo frame, four header strips, the body and the footer.
    ASSERT_EQ(r.size(), 7u);
    EXPECT_NEAR(r[0].left(), L, 1);
    EXPECT_NEAR(r[0].width(), 2268, 1);
    EXPECT_NEAR(r[1].left(), L + 2368, 1);
    EXPECT_NEAR(r[1].height(), 208, 1);
    EXPECT_NEAR(r[2].top() - r[1].top(), 308, 1);
    // Header line 1's bar starts 300 twips into the strip (left aligned).
    bool barra = false;
    // Searches every filled rectangle instead of relying on an index. The bar's top lies at T +
    // 104, half of the 208 strip.
    for (const auto& op : s.DoTipo(OpGravada::Retangulo))
        if (op.preench.Ativo() && std::abs(op.ret.left() - (L + 2368 + 300)) <= 1 &&
            std::abs(op.ret.top() - (T + 104)) <= 1)
            barra = true;
    EXPECT_TRUE(barra);

    // Only the footer: the body frame from the top margin to s + 100 above the bottom one.
    pag.FlagLogo = 0;
    pag.FlagCab = 0;
    CnfPrn1 g(pag);
    // A fresh surface, so the seven outlines of the first drawing are not counted again.
    SurfaceGravacao s2(pw, ph, 1.0);
    g.DesenharPagina(s2);
    EXPECT_TRUE(s2.DoTipo(OpGravada::Imagem).empty());
    r = Contornos(s2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0].top(), T, 1);
    EXPECT_NEAR(r[0].bottom(), ph - B - 308, 1);
    EXPECT_NEAR(r[1].bottom(), ph - B, 1);
    EXPECT_NEAR(r[1].height(), 208, 1);
}

TEST_F(CnfPrn1Teste, PageButtonCarriesTheValuesBack) {
    CnfPrn w;
    w.CnfPaginaPadrao();
    // The dialog is modal, so its answers are queued before the click that opens it; the click
    // returns once the handler has closed the window.
    ModalTeste::Enfileirar([](QDialog& d) {
        auto& f = dynamic_cast<CnfPrn1&>(d);
        EXPECT_EQ(f.MargEsq->Text(), "2.0");
        f.MargInf->SetText("3");
        f.BoxGer->SetValue(true);
        f.Espess->SetText("4");
        QTest::mouseClick(f.Ok, Qt::LeftButton);
    });
    w.BtmCnfPrn1_Click();
    EXPECT_FLOAT_EQ(w.MargInf, 3);
    EXPECT_EQ(w.BoxGer, -1);
    EXPECT_EQ(w.Espess, 4);
    // Nothing pending proves that the handler ran; otherwise its own checks would have been
    // skipped unnoticed.
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
}
