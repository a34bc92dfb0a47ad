/*
 * Checks what InitForm does to a window just before use: hot keys and colours of buttons, text box
 * heights and fonts, country and currency captions, warnings in master mode and the position on
 * the screen. Each test sets up a Form, calls InitForm and reads the properties back. InitForm
 * depends on global state, so the fixture fixes that state before each test and puts it back
 * after. Messages are recorded, and the tests read them from MsgTeste.
 */
#include <gtest/gtest.h>

#include "base/globals.h"
#include "base/msg.h"
#include "base/words.h"
#include "kit/form_setup.h"
#include "platform/metrics.h"

using namespace lumeno;

namespace {

class InitFormTeste : public ::testing::Test {
protected:
    // The old values of the globals are saved before they are overwritten. Master mode starts off,
    // so a test that expects warnings has to turn it on itself.
    void SetUp() override {
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        MontBtnPadrao(ListaBtnPadrao(0));
        // The clamping test computes its expected position from this 1600 by 1200 screen, so it
        // does not depend on the machine's display.
        MetricasTeste::FixarTela(1600, 1200);
        masterAntes_ = FlagMaster;
        moedaAntes_ = SimbMoeda;
        FlagMaster = 0;
        SimbMoeda = "R$";
    }
    void TearDown() override {
        FlagMaster = masterAntes_;
        SimbMoeda = moedaAntes_;
        MetricasTeste::LiberarTela();
        MsgTeste::Limpar();
    }
    int16_t masterAntes_ = 0;
    QString moedaAntes_;
};

// Gerar comes after Gravar with the same initial, so it gets its second letter. A caption that
// already has a mark is left alone. Imprimir gets the p of the standard buttons rather than its
// first letter.
TEST_F(InitFormTeste, ButtonsGetStandardAndAutomaticHotKeys) {
    Form w("FrmX");
    auto* gravar = w.Novo<CommandButton>("Gr");
    gravar->SetCaption("Gravar");
    auto* gerar = w.Novo<CommandButton>("Ge");
    gerar->SetCaption("Gerar");
    auto* marcado = w.Novo<CommandButton>("Ma");
    marcado->SetCaption("Sa&ir");
    auto* um = w.Novo<CommandButton>("Um");
    um->SetCaption("X");
    auto* impr = w.Novo<CommandButton>("Im");
    impr->SetCaption("Imprimir");
    auto* ok = w.Novo<CommandButton>("Ok");
    ok->SetCaption("Ok");
    InitForm(w);
    EXPECT_EQ(gravar->Caption(), "&Gravar");
    EXPECT_EQ(gerar->Caption(), "G&erar");
    EXPECT_EQ(marcado->Caption(), "Sa&ir");
    EXPECT_EQ(um->Caption(), "X") << "one-character captions get none";
    EXPECT_EQ(impr->Caption(), "Im&primir");
    // Colours are in blue, green, red order: 0xFF0000 is blue and 0x0000FF is red.
    EXPECT_EQ(impr->ForeColor(), 0xFF0000);
    EXPECT_EQ(ok->Caption(), "&Ok");
    EXPECT_EQ(ok->ForeColor(), 0x0000FF);
    EXPECT_TRUE(w.KeyPreview);
    EXPECT_EQ(w.FontName(), "Courier New");
}

TEST_F(InitFormTeste, TextBoxHeightsAndFonts) {
    Form w("FrmX");
    auto* alta = w.Novo<TextBox>("Alta");
    alta->SetHeight(315);
    auto* certa = w.Novo<TextBox>("Certa");
    certa->SetHeight(270);
    // The multi-line box keeps its height, font name and size, while single-line boxes are brought
    // to 270 twips and size 9.
    auto* multi = w.Novo<TextBoxMulti>("Multi");
    multi->SetHeight(600);
    multi->SetFontName("Arial");
    multi->SetFontSize(12);
    InitForm(w);
    EXPECT_DOUBLE_EQ(alta->Height(), 270);
    EXPECT_DOUBLE_EQ(alta->FontSize(), 9);
    EXPECT_EQ(alta->FontName(), "Courier New");
    EXPECT_DOUBLE_EQ(certa->Height(), 270);
    EXPECT_DOUBLE_EQ(certa->FontSize(), 9);
    EXPECT_DOUBLE_EQ(multi->Height(), 600);
    EXPECT_EQ(multi->FontName(), "Arial");
    EXPECT_DOUBLE_EQ(multi->FontSize(), 12);
}

TEST_F(InitFormTeste, CountryLabelsAndCurrency) {
    Form w("FrmX");
    auto* cpf = w.Novo<Label>("LbCPFNum");
    cpf->SetCaption("CPF:");
    // The name is matched with its case: LbCpfNum is not LbCPFNum, so this caption must survive.
    auto* caso = w.Novo<Label>("LbCpfNum");
    caso->SetCaption("Outro");
    auto* valor = w.Novo<Label>("LbValor");
    valor->SetCaption("Valor R$$");
    auto* duas = w.Novo<Frame>("FrDuas");
    // One mark is replaced in each caption, the first; the second stays as typed.
    duas->SetCaption("R$$ e R$$");
    auto* cgc = w.Novo<CheckBox>("LbCGCx");
    cgc->SetCaption("x");
    LblCPF = "NIF";
    SimbMoeda = "€";
    InitForm(w);
    // TearDown restores the currency but not this label, so it is put back here, before the
    // checks.
    LblCPF = "CPF";
    EXPECT_EQ(cpf->Caption(), "NIF");
    EXPECT_EQ(caso->Caption(), "Outro");
    EXPECT_EQ(valor->Caption(), "Valor €");
    EXPECT_EQ(duas->Caption(), "€ e R$$");
    EXPECT_EQ(duas->ForeColor(), 0x800000);
    EXPECT_EQ(cgc->Caption(), LblCNPJ);
}

TEST_F(InitFormTeste, OversizeWarningOnlyInMasterModeForFixedWindows) {
    struct Caso {
        int borda, largPx, altPx;
        int16_t master;
        QStringList linhas;
    };
    // The largest size without a warning is 800 by 570 pixels; one pixel more in either direction
    // gives a line for that direction. Borders 2 and 5 give none at 900 by 700, nor does border 3
    // when master mode is off.
    const Caso casos[] = {
        {3, 801, 400, 1, {"Form X com 801 pixels na horizontal."}},
        {1, 700, 571, 1, {"Form X com 571 pixels na vertical."}},
        {3, 801, 571, 1, {"Form X com 801 pixels na horizontal.", "Form X com 571 pixels na vertical."}},
        {3, 800, 570, 1, {}},
        {2, 900, 700, 1, {}},
        {5, 900, 700, 1, {}},
        {3, 900, 700, 0, {}},
    };
    for (const Caso& c : casos) {
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        FlagMaster = c.master;
        Form w("X");
        w.BorderStyle = c.borda;
        // The whole window's size: its client area and the platform's caption bar and border.
        w.SetWidth(c.largPx * 15);
        w.SetHeight(c.altPx * 15);
        InitForm(w);
        QStringList vistas;
        for (const MsgRegistro& r : MsgTeste::Registros()) {
            EXPECT_EQ(r.fig, "3");
            vistas << r.linhas;
        }
        // Lines are gathered over all the messages, so the case too big both ways checks their
        // order, width first, and not how they are split into messages.
        EXPECT_EQ(vistas, c.linhas) << c.borda << " " << c.largPx << "x" << c.altPx;
    }
}

TEST_F(InitFormTeste, MasterModeWarnsOfHotKeysOnLabels) {
    FlagMaster = 1;
    Form w("X");
    // Small enough to give no size warning, so the one message expected is the label's.
    w.resize(100, 100);
    auto* l = w.Novo<Label>("Lb");
    l->SetCaption("&Nome");
    InitForm(w);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), "Existe um [&&] no Label &Nome");
}

TEST_F(InitFormTeste, WindowIsClampedOntoTheScreen) {
    Form w("X");
    // 3000 twips are 200 pixels, so the window fits the screen and just its position needs
    // correcting.
    w.Move(-200, -300, 3000, 3000);
    InitForm(w);
    EXPECT_DOUBLE_EQ(w.Left(), 0);
    EXPECT_DOUBLE_EQ(w.Top(), 0);
    // The real frame kept within the screen (offscreen: the client area, no window manager's frame).
    w.Move(30000, 30000);
    InitForm(w);
    // The screen is 1600 * 15 = 24000 twips wide, so a left of 30000 is wholly outside; the window
    // is brought back until its right edge meets the screen's.
    EXPECT_DOUBLE_EQ(w.Left(), (1600 - w.frameGeometry().width()) * 15);
    EXPECT_DOUBLE_EQ(w.Top(), (1200 - w.frameGeometry().height()) * 15);
}

}  // namespace
