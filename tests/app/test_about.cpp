// The about box: caption, language lines, credits format and the scrolling ticks.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "app/HlpSob.h"
#include "base/globals.h"
#include "kit/modal.h"
#include "platform/surface_image.h"
#include "platform/sysinfo.h"

using namespace lumeno;

namespace {

// Exercises the about dialog HlpSob through its widgets, its credit entries and the results of its
// timer handler. The dialog takes its caption, language and contact lines from globals while it is
// constructed, so each test sets the globals first and builds the dialog afterwards. SetUp gives
// them known values, including an injected system record, and TearDown drops that record and
// empties the command line again. Tests that need the dialog open queue a callback in ModalTeste,
// which AbrirModal runs while the dialog is up; the others never show it.
struct HlpSobTest : ::testing::Test {
    void SetUp() override {
        ModalTeste::Limpar();
        InfoSistema info;
        info.nomeSO = "Debian GNU/Linux 12 (bookworm)";
        info.versaoSO = "12";
        info.kernel = "6.1.0-18-amd64";
        info.profundidadeCor = 24;
        InjetarInfoSistema(info);
        TitProduto = "Lumeno 6.24";
        LinhaComando.clear();
        NumIdioma = 0;
        // Only slots 0 and 1 are filled: the index is the language, and language 2 shows no
        // contact lines.
        for (int i = 0; i <= 1; ++i) {
            EmpresaNome[i] = "Empresa";
            EmpresaEndereco[i] = "Rua";
            EmpresaFone[i] = "Fone";
            EmpresaFax[i] = "Fax";
            EmpresaHomePage[i] = "Site";
            EmpresaEmail[i] = "Correio";
        }
    }
    void TearDown() override {
        InjetarInfoSistema(std::nullopt);
        LinhaComando.clear();
        NumIdioma = 0;
        ModalTeste::Limpar();
    }
};

}  // namespace

TEST_F(HlpSobTest, CaptionWithSystemAndWinverSwitch) {
    QString nome, plataforma, codigo, versao;
    int32_t build = 0;
    GetVersaoWindows(nome, plataforma, codigo, build, versao);
    // The expected caption is put together from what GetVersaoWindows reports, so the test fixes
    // the layout and spacing, not the way the version is worked out.
    const QString base = "Sobre o Lumeno 6.24    -    " + nome + "   (Serial :" + QString::number(build) + ")";
    {
        HlpSob w;
        EXPECT_EQ(w.windowTitle(), base);
    }
    // The switch counts in upper, lower or mixed case, and also when it follows another one, as in
    // "/TRACE /WinVer".
    for (const char* sw : {"/winver", "/WINVER", "/TRACE /WinVer"}) {
        LinhaComando = sw;
        HlpSob w;
        EXPECT_EQ(w.windowTitle(), base + "  (" + versao + ")") << sw;
    }
}

TEST_F(HlpSobTest, LanguageLabelAndContactLines) {
    struct Caso {
        int16_t idioma;
        const char* rotulo;
        bool contatos;
    } casos[] = {{0, "Idioma: Português (Br)", true}, {1, "Idioma: Español", true},
                 {2, "Language: English", false}, {7, "Idioma", false}};
    // Language 7 stands for an unknown number: the label falls back to the bare word "Idioma" and
    // the contact lines stay blank, as they do for English.
    for (const Caso& c : casos) {
        NumIdioma = c.idioma;
        HlpSob w;
        EXPECT_EQ(w.CntIdi->text(), QString::fromUtf8(c.rotulo));
        if (c.contatos) {
            EXPECT_EQ(w.CntLb1->text(), "Empresa");
            EXPECT_EQ(w.CntLb3->text(), "Fone   Fax");
            EXPECT_EQ(w.CntLb5->text(), "Correio");
        } else {
            for (Label* l : {w.CntLb1, w.CntLb2, w.CntLb3, w.CntLb4, w.CntLb5}) EXPECT_EQ(l->text(), "");
        }
    }
}

TEST_F(HlpSobTest, NeutralContactLinesWhenStartUpLeftNone) {
    for (auto* a : {&EmpresaNome, &EmpresaEndereco, &EmpresaFone, &EmpresaFax, &EmpresaHomePage, &EmpresaEmail})
        for (QString& t : *a) t.clear();
    for (int16_t idioma : {0, 1, 2}) {
        NumIdioma = idioma;
        HlpSob w;
        EXPECT_EQ(w.CntLb1->text(), idioma < 2 ? "Korvane" : "") << idioma;
        EXPECT_EQ(w.CntLb3->text(), idioma < 2 ? "Suporte: consulte o revendedor" : "") << idioma;
        EXPECT_EQ(w.CntLb5->text(), "") << idioma;
    }
    // Opening the dialog in language 2 must leave its global slot empty.
    EXPECT_TRUE(EmpresaNome[2].isEmpty());
}

// An entry is size code, bold, italic, underline, indent, colour number and text, parted by
// commas. Code 00 gives 8.25 points, 01 gives 9.75 and 02 gives 12; 07 keeps the size passed in,
// so 9.75 stays 9.75. Colours come out with blue in the high byte: number 09 gives 0xFF0000, which
// is drawn as pure blue.
TEST_F(HlpSobTest, CreditsFormat) {
    struct Caso {
        const char* entrada;
        double tamAnterior, tamanho;
        bool negrito, italico, sublinhado;
        int recuo;
        int32_t cor;
        const char* texto;
    } casos[] = {
        {"01 ,01 , 01 , 01 , 00 , 09 , X", 8.25, 9.75, true, true, true, 0, 0xFF0000, "X"},
        {"00 ,01 , 00 , 00 , 05 , 01 , Y", 9.75, 8.25, true, false, false, 5, 0x800000, "Y"},
        {"02 ,00 , 00 , 01 , 03 , 12 , Z z", 8.25, 12.0, false, false, true, 3, 0x0000FF, "Z z"},
        {"07 ,00 , 00 , 00 , 00 , 15 , W", 9.75, 9.75, false, false, false, 0, 0xFFFFFF, "W"},
    };
    for (const Caso& c : casos) {
        const LinhaCredito l = LerCredito(c.entrada, c.tamAnterior);
        EXPECT_DOUBLE_EQ(l.tamanho, c.tamanho) << c.entrada;
        EXPECT_EQ(l.negrito, c.negrito) << c.entrada;
        EXPECT_EQ(l.italico, c.italico) << c.entrada;
        EXPECT_EQ(l.sublinhado, c.sublinhado) << c.entrada;
        EXPECT_EQ(l.recuo, c.recuo) << c.entrada;
        EXPECT_EQ(l.cor, c.cor) << c.entrada;
        EXPECT_EQ(l.texto, c.texto) << c.entrada;
    }
    HlpSob w;
    // Fatal on a wrong size, because entries 12 and 19 are indexed below.
    ASSERT_EQ(w.Creditos().size(), 20u);
    EXPECT_EQ(w.Creditos()[0], QString::fromUtf8("01 ,01 , 01 , 01 , 00 , 09 , Responsáveis pela Korvane:"));
    EXPECT_EQ(w.Creditos()[12], QString::fromUtf8("01 ,01 , 00 , 00 , 03 , 12 , ATÉ A PRÓXIMA VERSÃO..."));
    EXPECT_EQ(w.Creditos()[19], "00 ,01 , 00 , 00 , 05 , 01 ,  ");
}

TEST_F(HlpSobTest, TicksScrollThenPrintAndCycle) {
    HlpSob w;
    w.Timer1->stop();
    std::vector<int> impressas;  // (tick, entry)
    // An entry is printed on every 21st tick, and the ticks between return 0. Twenty entries take
    // 420 ticks, so the 21st printing, at tick 441, is entry 1 again.
    for (int tick = 1; tick <= 21 * 21; ++tick) {
        const int e = w.Timer1_Timer();
        if (e) {
            impressas.push_back(tick);
            impressas.push_back(e);
        }
    }
    ASSERT_GE(impressas.size(), 6u);
    EXPECT_EQ(impressas[0], 21);
    EXPECT_EQ(impressas[1], 1);
    EXPECT_EQ(impressas[2], 42);
    EXPECT_EQ(impressas[3], 2);
    EXPECT_EQ(impressas[impressas.size() - 2], 441);
    EXPECT_EQ(impressas.back(), 1);
    EXPECT_EQ(impressas[impressas.size() - 3], 20);

    // The heading of entry 1 is in the picture in light blue, and moves up with the ticks.
    auto linhaAzul = [](HlpSob& j) {
        const QImage& img = j.Picture1->Superficie().Imagem();
        // Searches from the bottom up, so the result is the lowest row with a pure blue pixel, or
        // -1 when there is none.
        for (int y = img.height() - 1; y >= 0; --y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == QColor(0, 0, 255)) return y;
        return -1;
    };
    // A new dialog, so that entry 1 is the only one printed after 21 ticks. Five more ticks are
    // too few to print entry 2 and must lift the blue row by five pixels, one for each tick.
    HlpSob v;
    v.Timer1->stop();
    for (int i = 0; i < 21; ++i) v.Timer1_Timer();
    const int y0 = linhaAzul(v);
    ASSERT_GE(y0, 0);
    for (int i = 0; i < 5; ++i) v.Timer1_Timer();
    EXPECT_EQ(linhaAzul(v), y0 - 5);
}

TEST_F(HlpSobTest, RunsWhileOpenAndStopsOnClose) {
    bool ativo = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = static_cast<HlpSob&>(d);
        // Noted while the dialog is open, since the timer has stopped by the time AbrirModal
        // returns.
        ativo = w.Timer1->isActive() && w.Timer1->interval() == 40;
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    HlpSob w;
    // Escape ends this dialog as Accepted, not with the Rejected that a plain QDialog gives.
    EXPECT_EQ(AbrirModal(w), QDialog::Accepted);
    EXPECT_TRUE(ativo);
    EXPECT_FALSE(w.Timer1->isActive());
}
