// Utilities: rounding, age texts, checks, the chart line and the calculator call.
#include <gtest/gtest.h>

#include <QDate>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <cstring>

#include "app/UtlCal.h"
#include "base/cp1252.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/words.h"
#include "fixtures/startup_fixture.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "kit/utils.h"
#include "platform/ebd.h"
#include "platform/surface_image.h"
#include "register/windows/MnuCad.h"

using namespace lumeno;

namespace {

// Gives the day number of a calendar date, the form in which CalcIdadeTxt takes its dates.
int32_t D(int y, int m, int d) { return DiaDeData(QDate(y, m, d)); }

// Clears queued message answers, recorded messages and modal handlers on both sides of a test, so
// counts such as Registros().size() cover that test alone.
struct MsgFixture : ::testing::Test {
    void SetUp() override {
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        ModalTeste::Limpar();
    }
    void TearDown() override {
        MsgTeste::Limpar();
        ModalTeste::Limpar();
    }
};

}  // namespace

// A tie goes up, not away from zero: 1.25 to one place gives 1.3 but -1.25 gives -1.2. Zero places
// returns the value untouched (2.5 stays 2.5), and a negative count rounds left of the point, 15
// to 20.
TEST(ArredDec, RoundsHalvesTowardsPlusInfinity) {
    struct Caso {
        double v;
        int16_t n;
        double esperado;
    } casos[] = {
        {2.5, 0, 2.5},   {2.5, 1, 2.5},     {1.25, 1, 1.3},   {-1.25, 1, -1.2},
        {-2.5, 0, -2.5},  {3.14159, 4, 3.1416}, {12345.678, 5, 12345.678},
        {15.0, -1, 20.0},
    };
    // Compared with a tolerance because results such as 1.3 have no exact binary form.
    for (const Caso& c : casos) EXPECT_NEAR(ArredDec(c.v, c.n), c.esperado, 1e-9) << c.v << " n=" << c.n;
}

// Ages count calendar months and ignore the day: 31 December to 1 January is one month, and 15
// March 2000 to 14 March 2010 is already ten years. Dates within one month, in reverse order or
// null give an empty text.
TEST(CalcIdadeTxt, YearsAndMonthsLongAndShort) {
    // The expected words are Portuguese, so the language texts are rebuilt for language 0 first.
    NumIdioma = 0;
    MontTextosIdioma();
    struct Caso {
        int32_t d1, d2;
        const char* longo;
        const char* curto;
    } casos[] = {
        {D(2000, 12, 31), D(2001, 1, 1), "1 Mês", "1m"},
        {D(2000, 3, 15), D(2010, 3, 14), "10 Anos", "10a"},
        {D(2000, 1, 10), D(2005, 4, 2), "5 Anos 3 Meses", "5a3m"},
        {D(2000, 6, 1), D(2001, 6, 30), "1 Ano", "1a"},
        {D(2000, 1, 1), D(2000, 8, 1), "7 Meses", "7m"},
        {D(2000, 1, 1), D(2001, 2, 1), "1 Ano 1 Mês", "1a1m"},
        {D(2000, 1, 31), D(2000, 1, 1), "", ""},
        {D(2000, 1, 1), D(2000, 1, 31), "", ""},
        {D(2001, 1, 1), D(2000, 1, 1), "", ""},
        {DataNula, D(2000, 1, 1), "", ""},
        {D(2000, 1, 1), DataNula, "", ""},
    };
    for (const Caso& c : casos) {
        // The last argument picks the form: -1 the long text, 0 the short one.
        EXPECT_EQ(CalcIdadeTxt(c.d1, c.d2, -1), QString::fromUtf8(c.longo)) << c.d1 << " " << c.d2;
        EXPECT_EQ(CalcIdadeTxt(c.d1, c.d2, 0), QString::fromUtf8(c.curto)) << c.d1 << " " << c.d2;
    }
}

using VerifLimiteTest = MsgFixture;

TEST_F(VerifLimiteTest, BelowLimitSilentAtLimitTells) {
    EXPECT_TRUE(VerifLimite("X", 19, 20));
    EXPECT_TRUE(MsgTeste::Registros().empty());

    // The message is answered from this list, so the call returns without a user.
    MsgTeste::Responder({"OK"});
    EXPECT_FALSE(VerifLimite("X", 20, 20));
    // Stops the test here if no message was recorded, since the next line indexes the first one.
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    const MsgRegistro& r = MsgTeste::Registros()[0];
    EXPECT_EQ(r.fig, "2");
    ASSERT_EQ(r.linhas.size(), 2);
    EXPECT_EQ(r.linhas[0], QString::fromUtf8("X já atingiu"));
    EXPECT_EQ(r.linhas[1], QString::fromUtf8("o seu limite que é de 20 registros."));
    EXPECT_FALSE(VerifLimite("X", 25, 20));
}

// An empty text passes, as it holds no character that is not a digit; a sign, a space or a decimal
// point is refused.
TEST(VerifNumerico, DigitsOnly) {
    struct Caso {
        const char* txt;
        bool ok;
    } casos[] = {{"", true}, {"0123", true}, {"9", true}, {"12a", false}, {"-1", false}, {" 1", false}, {"1.5", false}};
    for (const Caso& c : casos) EXPECT_EQ(VerifNumerico(c.txt), c.ok) << c.txt;
}

TEST(VerifCaracteres, RefusesTheStartUpSet) {
    // The set is a global shared with other tests, so it is kept here and put back at the end.
    const QString antes = CharsInvalidos;
    // As the main window's load builds it: the code page's characters 1-31, 127-144, 147-159.
    QByteArray codigos;
    // Codes 145 and 146, the curly single quotes, are left out, which is why the names with an
    // apostrophe pass below while the double quotes at 147 and 148 fail.
    for (int c = 1; c <= 159; ++c)
        if (c <= 31 || (c >= 127 && c <= 144) || c >= 147) codigos.append(static_cast<char>(c));
    CharsInvalidos = FromCp1252(codigos);
    EXPECT_FALSE(VerifCaracteres(QString("AB") + QChar(1)));
    EXPECT_FALSE(VerifCaracteres(QString("Jo") + QChar(9) + "ao"));
    EXPECT_FALSE(VerifCaracteres(QString::fromUtf8("10€")));       // 128
    EXPECT_FALSE(VerifCaracteres(QString::fromUtf8("“X”")));       // 147, 148
    EXPECT_TRUE(VerifCaracteres(QString::fromUtf8("D‘Arc")));      // 145
    EXPECT_TRUE(VerifCaracteres(QString::fromUtf8("O’Neil")));     // 146
    EXPECT_TRUE(VerifCaracteres(QString::fromUtf8("JOSÉ DA SILVA")));
    EXPECT_TRUE(VerifCaracteres(""));
    CharsInvalidos = antes;
}

TEST(LimparLinhaPtu, EmptyLineBytes) {
    LinhaPtu l;
    // Filled with other values first, so a field the clearing missed would show in the bytes.
    l.Data = "12/12/2012";
    l.Num2 = 77;
    l.DataSerial = 5;
    LimparLinhaPtu(l);
    const QByteArray b = l.write();
    ASSERT_EQ(b.size(), LinhaPtu::kTam);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(b[i], ' ') << i;
    for (int i = 20; i < 32; ++i) EXPECT_EQ(b[i], '\0') << i;
    for (int i = 32; i < 41; ++i) EXPECT_EQ(b[i], ' ') << i;
    // Cast to unsigned because a plain char may be signed, and 0xA0 would then compare as a
    // negative number.
    EXPECT_EQ(static_cast<uint8_t>(b[41]), 0xA0);
    EXPECT_EQ(static_cast<uint8_t>(b[42]), 0x51);
    EXPECT_EQ(static_cast<uint8_t>(b[43]), 0xF5);
    EXPECT_EQ(static_cast<uint8_t>(b[44]), 0xFF);
    const LinhaPtu volta = LinhaPtu::read(b);
    EXPECT_EQ(volta.DataSerial, DataNula);
    EXPECT_EQ(volta.Cod3, "    ");
}

TEST(VerifNaN, OnlyANegativeNaNTakesTheDefault) {
    // Copies the bits as they are; converting the number instead would give an ordinary float, not
    // the NaN wanted.
    auto deBytes = [](uint32_t bits) {
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    };
    // All bits set: a NaN with its sign bit on, the one case replaced by the default. 0x7FC00000
    // below is a NaN with the sign bit off and stays.
    float v = deBytes(0xFFFFFFFFu);
    VerifNaN(v, 1000000.0f);
    EXPECT_EQ(v, 1000000.0f);

    float pos = deBytes(0x7FC00000u);
    VerifNaN(pos, 1000000.0f);
    // A NaN is unequal even to itself, so equality could not check this.
    EXPECT_TRUE(std::isnan(pos));

    float normal = -3.5f;
    VerifNaN(normal, 1000000.0f);
    EXPECT_EQ(normal, -3.5f);
}

using AbrirCalculadoraTest = MsgFixture;

TEST_F(AbrirCalculadoraTest, OpensTheCalculatorAndSwallowsTheKey) {
    QString aberta;
    // Must be queued before the call, which returns only after the calculator has closed.
    ModalTeste::Enfileirar([&](QDialog& d) {
        aberta = d.objectName();
        d.accept();
    });
    int16_t tecla = 75;
    AbrirCalculadora(tecla);
    // The key code comes back as zero, so the caller has no key left to act on.
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(aberta, "UtlCal");
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
}

TEST(DrawProgresso, FillsThePartDoneAndIgnoresAZeroTotal) {
    QWidget pai;
    CaixaImagem box(&pai);
    box.resize(100, 20);
    box.Superficie().Redimensionar(100, 20);
    box.Superficie().SetScaleMode(vbPixels);
    int32_t cor = -1;
    DrawProgresso(box, "Exportando", 0, 0, cor);
    EXPECT_EQ(EstadoSub, "Exportando");
    // A reference to the surface's own image, so later draws show through it; the comparison
    // further down needs a real copy.
    const QImage& img = box.Superficie().Imagem();
    EXPECT_EQ(img.pixelColor(10, 1), QColor(128, 128, 128));

    DrawProgresso(box, "", 5, 10, cor);
    // A colour of -1 asks for the default, which is written back to the caller: 255, red, as red
    // is the lowest byte. So 0xFF0000 below is blue.
    EXPECT_EQ(cor, 255);
    // 5 of 10 fills half of the 100 pixels; the samples at 48 and 52 stay clear of the exact edge
    // at 50.
    for (int x : {0, 10, 48}) EXPECT_EQ(img.pixelColor(x, 1), QColor(255, 0, 0)) << x;
    for (int x : {52, 90, 99}) EXPECT_EQ(img.pixelColor(x, 1), QColor(128, 128, 128)) << x;
    // The parent is never shown, so isVisible would be false whatever the call did.
    EXPECT_TRUE(box.isVisibleTo(&pai));

    const QImage antes = img.copy();
    DrawProgresso(box, "", 9, 0, cor);
    DrawProgresso(box, "", 9, -3, cor);
    EXPECT_EQ(box.Superficie().Imagem(), antes);

    int32_t azul = 0xFF0000;
    DrawProgresso(box, "", 10, 10, azul);
    EXPECT_EQ(img.pixelColor(95, 1), QColor(0, 0, 255));
}

TEST(SetCntDados, CutsAtAWholeCharacter) {
    QLabel painel;
    painel.setFont(QFont("Liberation Mono", 9));
    painel.resize(120, 20);
    const QString txt = "Dados: /HOME/USUARIO/UMA/PASTA/MUITO/LONGA/DE/DADOS";
    SetCntDados(painel, txt);
    const QString mostrado = painel.text();
    ASSERT_FALSE(mostrado.isEmpty());
    EXPECT_TRUE(txt.startsWith(mostrado));
    EXPECT_LT(mostrado.size(), txt.size());
    const QFontMetricsF fm(painel.font());
    // The room for text is the label's width in twips less 210. The text shown must be narrower
    // than that, and one more character must reach or pass it, which proves the cut is the longest
    // that fits.
    const double livre = painel.width() * TwipsX - 210.0;
    EXPECT_LT(fm.horizontalAdvance(mostrado) * TwipsX, livre);
    EXPECT_GE(fm.horizontalAdvance(txt.left(mostrado.size() + 1)) * TwipsX, livre);

    painel.resize(2000, 20);
    SetCntDados(painel, txt);
    EXPECT_EQ(painel.text(), txt);
    // An empty text leaves the label as it was, and so does a label too narrow for any text, as
    // the 5-pixel one below.
    SetCntDados(painel, "");
    EXPECT_EQ(painel.text(), txt);
    painel.resize(5, 20);
    SetCntDados(painel, "Dados: X");
    EXPECT_EQ(painel.text(), txt);
}

TEST(SetCoresEbd, TheFiveColoursInOrder) {
    Ebd g;
    SetCoresEbd(g);
    EXPECT_EQ(g.CorLinhas(), 0xA0A0A0);
    EXPECT_EQ(g.CorFixas(), 0xC0C0C0);
    EXPECT_EQ(g.CorFundo(), 0xFFFFFF);
    EXPECT_EQ(g.CorFundoVazio(), 0xE0E0E0);
    // The other four have three equal bytes, so only this one would reveal red and blue swapped.
    EXPECT_EQ(g.CorCursor(), 0x800000);
}

using EscolherPacienteTest = MsgFixture;

TEST_F(EscolherPacienteTest, AnswersOnOkAndKeepsOnCancel) {
    int32_t pedido = -1;
    RegistrarJanela("MnuCad", [&pedido](QWidget*) {
        pedido = ParmLng[1];
        return std::make_unique<QDialog>();
    });
    // Plays the user's choice: number, slot and padded name go into the shared parameters, and
    // Resposta tells the caller to take them.
    ModalTeste::Enfileirar([](QDialog& d) {
        ParmLng[1] = 1234;
        ParmLng[2] = 17;
        ParmStr[1] = QString("MARIA").leftJustified(38);
        Resposta = "OK";
        d.accept();
    });
    int32_t nr = 55, slot = 0;
    QString nome;
    EscolherPaciente(nr, slot, nome);
    EXPECT_EQ(pedido, 55);
    EXPECT_EQ(nr, 1234);
    EXPECT_EQ(slot, 17);
    EXPECT_EQ(nome.size(), 38);

    ModalTeste::Enfileirar([](QDialog& d) {
        // A number is left behind on purpose: without OK it must not reach the arguments.
        ParmLng[1] = 999;
        Resposta = "Cancelar";
        d.reject();
    });
    nr = 55;
    slot = 3;
    nome = "X";
    EscolherPaciente(nr, slot, nome);
    EXPECT_EQ(nr, 55);
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(nome, "X");
    EXPECT_EQ(Resposta, "Cancelar");
    RemoverRegistroJanela("MnuCad");
}

namespace {
using EscolherPacienteMnuCad = teste::ShellTeste;
}

// Without a stand-in the register's own chooser opens, on the number passed in.
TEST_F(EscolherPacienteMnuCad, TheRegistersChooserAnswersOrLeavesTheArguments) {
    Montar({teste::PacS(1, 101, "ANA"), teste::PacS(2, 102, "BIA"), teste::PacS(3, 103, "CARLA")});
    Abrir();
    QString janela;
    ModalTeste::Enfileirar([&](QDialog& d) {
        janela = d.objectName();
        // No row is picked before OK, so the answer is the patient the chooser opened on: 102,
        // BIA, in slot 2.
        static_cast<MnuCad&>(d).Ok_Click();
    });
    int32_t nr = 102, slot = 0;
    QString nome;
    EscolherPaciente(nr, slot, nome);
    EXPECT_EQ(janela, "MnuCad");
    EXPECT_EQ(nr, 102);
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(nome.size(), 38);
    EXPECT_EQ(nome.trimmed(), "BIA");

    ModalTeste::Enfileirar([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    nr = 103;
    slot = 9;
    nome = "X";
    EscolherPaciente(nr, slot, nome);
    // Only the absence of OK matters, as that is what keeps the three arguments unchanged.
    EXPECT_NE(Resposta, "OK");
    EXPECT_EQ(nr, 103);
    EXPECT_EQ(slot, 9);
    EXPECT_EQ(nome, "X");
}
