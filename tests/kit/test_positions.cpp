/*
 * Checks how window places are saved to and restored from FORMSPOS.CNF, and how a window is
 * centred and its usable area measured. The file is a row of 32-byte records: a name padded to 12
 * bytes, then state, left, top, width and height as 32-bit integers, the measures in twips at 15
 * to the pixel. GrvPosForm finds the window's record by name and rewrites it or appends one, and
 * LerPosForm applies it within the screen. The fixture points the global DirProg at a temporary
 * folder and fixes the screen size.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/binfields.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "kit/positions.h"
#include "platform/metrics.h"

using namespace lumeno;

namespace {

class Posicoes : public ::testing::Test {
protected:
    void SetUp() override {
        antes_ = DirProg;
        // The file name is appended directly to DirProg, so the slash must be there.
        DirProg = dir_.path() + "/";
        // 800 by 600 pixels are 12000 by 9000 twips, the limits behind the numbers in the tests
        // below.
        MetricasTeste::FixarTela(800, 600);
    }
    void TearDown() override {
        DirProg = antes_;
        MetricasTeste::LiberarTela();
    }
    // Returns "ausente" when the file cannot be opened, so a missing file and an empty one compare
    // differently.
    QByteArray Arquivo() const {
        QFile f(DirProg + "FORMSPOS.CNF");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("ausente");
    }
    void Gravar(const QByteArray& b) {
        QFile f(DirProg + "FORMSPOS.CNF");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    static RegPosForm Reg(const QString& nome, int estado, int esq, int topo, int larg, int alt) {
        RegPosForm r;
        r.Nome = nome;
        r.Estado = estado;
        r.Esq = esq;
        r.Topo = topo;
        r.Larg = larg;
        r.Alt = alt;
        return r;
    }

    QTemporaryDir dir_;
    QString antes_;
};

TEST_F(Posicoes, WithoutAFileTheWindowIsCentredAtItsDefaultSize) {
    Form w("FchImg2");
    EXPECT_TRUE(LerPosForm(w, ""));
    EXPECT_EQ(w.WindowState(), 0);
    EXPECT_DOUBLE_EQ(w.Width(), 10500);
    EXPECT_DOUBLE_EQ(w.Height(), 8250);
    // Centred on the fixed screen: (12000 - 10500) / 2 = 750 and (9000 - 8250) / 2 = 375.
    EXPECT_DOUBLE_EQ(w.Left(), 750);
    EXPECT_DOUBLE_EQ(w.Top(), 375);
    EXPECT_EQ(Arquivo(), QByteArray()) << "the file now exists and is empty";
}

TEST_F(Posicoes, SavingAppendsThenRewritesTheWindowsRecord) {
    Form w("FchImg2");
    w.setGeometry(10, 20, 800, 500);
    ASSERT_TRUE(GrvPosForm(w));
    QByteArray esperado = FixStr("FchImg2", 12);
    QByteArray campos(20, '\0');
    ByteWriter bw(campos);
    bw.i32(0, 0);
    bw.i32(4, 150);
    // Pixels 10 and 20 become 10 * 15 = 150 and 20 * 15 = 300 twips.
    bw.i32(8, 300);
    // Width and Height: the client area and the platform's caption bar and border.
    const QMargins f = MolduraPlataformaPx(w.BorderStyle);
    bw.i32(12, (800 + f.left() + f.right()) * 15);
    bw.i32(16, (500 + f.top() + f.bottom()) * 15);
    esperado += campos;
    EXPECT_EQ(Arquivo(), esperado);
    EXPECT_EQ(Arquivo().left(12), QByteArray("FchImg2     "));

    // This name is a prefix of the first one. It must get a second record instead of matching
    // "FchImg2", which makes the file 2 * 32 = 64 bytes.
    Form outra("FchImg");
    outra.setGeometry(0, 0, 100, 100);
    ASSERT_TRUE(GrvPosForm(outra));
    w.move(30, 40);
    ASSERT_TRUE(GrvPosForm(w));
    const QByteArray b = Arquivo();
    ASSERT_EQ(b.size(), 64);
    EXPECT_EQ(RegPosForm::Ler(b.left(32)).Esq, 450) << "the first record rewritten in place";
    EXPECT_EQ(RegPosForm::Ler(b.mid(32)).Nome, "FchImg      ");
}

TEST_F(Posicoes, MaximizedStoresStateTwoWithTheNormalRectangle) {
    Form w("FchImg2");
    w.setGeometry(15, 25, 400, 300);
    w.SetWindowState(2);
    ASSERT_TRUE(GrvPosForm(w));
    const RegPosForm r = RegPosForm::Ler(Arquivo());
    EXPECT_EQ(r.Estado, 2);
    // The place before maximizing is kept, 15 * 15 = 225, so the window has a normal size to
    // return to.
    EXPECT_EQ(r.Esq, 225);
    EXPECT_EQ(r.Topo, 375);
    const QMargins f = MolduraPlataformaPx(w.BorderStyle);
    EXPECT_EQ(r.Larg, (400 + f.left() + f.right()) * 15);
    EXPECT_EQ(r.Alt, (300 + f.top() + f.bottom()) * 15);
}

TEST_F(Posicoes, RestoringClampsAndFiltersByLetters) {
    Gravar(Reg("Outra", 0, 0, 0, 1000, 1000).Gravar() + Reg("FchImg", 1, 900, 600, 3000, 2000).Gravar() +
           Reg("Larga", 0, 3000, 0, 20000, 3000).Gravar());
    Form w("FchImg");
    w.Move(1500, 1200, 4500, 4500);
    // The letters let state, width and height through. Left and top therefore stay at the 1500 and
    // 1200 set above instead of the stored 900 and 600.
    ASSERT_TRUE(LerPosForm(w, "SWH"));
    EXPECT_EQ(w.WindowState(), 0) << "a stored minimized state comes back normal";
    EXPECT_DOUBLE_EQ(w.Left(), 1500);
    EXPECT_DOUBLE_EQ(w.Top(), 1200);
    EXPECT_DOUBLE_EQ(w.Width(), 3000);
    EXPECT_DOUBLE_EQ(w.Height(), 2000);

    // The stored width of 20000 is cut to the screen's 12000, which leaves no room for the stored
    // left of 3000, so it becomes 0.
    Form larga("Larga");
    ASSERT_TRUE(LerPosForm(larga, ""));
    EXPECT_DOUBLE_EQ(larga.Width(), 12000) << "cut to the screen";
    EXPECT_DOUBLE_EQ(larga.Left(), 0);

    Form caso("fchimg");
    ASSERT_TRUE(LerPosForm(caso, ""));
    EXPECT_DOUBLE_EQ(caso.Width(), 10500) << "names are compared case-sensitively";
}

TEST_F(Posicoes, ATrailingPartRecordIsReadPadded) {
    QByteArray b = Reg("FchImg", 0, 300, 150, 6000, 4500).Gravar();
    // Five extra bytes make 37 / 32 = 1.16 records, which rounds to 1, and the complete record
    // must still be found.
    b += QByteArray("Parte", 5);
    Gravar(b);  // 37 bytes: one record by the rounding rule
    Form w("FchImg");
    ASSERT_TRUE(LerPosForm(w, ""));
    EXPECT_DOUBLE_EQ(w.Width(), 6000);
}

// FORMSPOS.CNF cut under its read (another workstation rewriting it): its place records were
// counted from its size, so a record found cut is said with the file, the window keeps its own
// place, and its close writes nothing over the file.
TEST_F(Posicoes, APlaceFileCutWhileReadIsSaidAndNotWrittenOver) {
    const QByteArray b = Reg("Outra", 0, 0, 0, 1000, 1000).Gravar() + Reg("FchImg", 0, 900, 600, 3000, 2000).Gravar();
    Gravar(b);
    Form w("FchImg");
    // Differs from the stored 3000 by 2000, so a place taken from the file would show in the
    // width.
    w.Move(1500, 1200, 4500, 4500);
    MsgTeste::Responder({});
    ParadaTeste::FalharLeitura(2, ParadaTeste::FalhaLeitura::Cortada);
    EXPECT_FALSE(LerPosForm(w, ""));
    // Confirms that the planned read failure really happened; it is then switched off so the file
    // can be read normally again.
    EXPECT_TRUE(ParadaTeste::LeituraFalhou());
    ParadaTeste::Desligar();
    EXPECT_TRUE(w.LugarNaoLido);
    EXPECT_DOUBLE_EQ(w.Width(), 4500);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, (QStringList{MsgErroVB(ErroNr::ErroES), DirProg + "FORMSPOS.CNF"}));
    MsgTeste::Limpar();
    EXPECT_FALSE(GrvPosForm(w));
    EXPECT_EQ(Arquivo(), b);
}

TEST(CentrarForm, AboveTheTrueCentreAndOnTheScreen) {
    MetricasTeste::FixarTela(1600, 1200);
    Form r("Pai"), w("Filho");
    r.Move(3000, 600, 12000, 9000);
    w.Move(0, 0, 6000, 5000);
    // The height is centred after taking 450 twips off: 600 + (9000 - 5000 - 450) / 2 = 2375. The
    // left is plain centring, 3000 + (12000 - 6000) / 2 = 6000.
    CentrarForm(r, w);
    EXPECT_DOUBLE_EQ(w.Top(), 2375);
    EXPECT_DOUBLE_EQ(w.Left(), 6000);

    MetricasTeste::FixarTela(800, 600);
    r.Move(-3000, -3000, 12000, 9000);
    CentrarForm(r, w);
    EXPECT_DOUBLE_EQ(w.Left(), 0);
    EXPECT_DOUBLE_EQ(w.Top(), 0);
    // Plain centring would give a left of 12000 and a top of 10775, both off the screen, so the
    // limits apply, the lower one also keeping 450 twips free.
    r.Move(9000, 9000, 12000, 9000);
    CentrarForm(r, w);
    EXPECT_DOUBLE_EQ(w.Left(), 12000 - 6000);
    EXPECT_DOUBLE_EQ(w.Top(), 9000 - 5000 - 450);
    MetricasTeste::LiberarTela();
}

TEST(GetAreaUtil, MenuHeightOnlyWithMenus) {
    float cap = 0, menu = 0, mold = 0;
    GetAltBarras(cap, menu, mold);
    EXPECT_GT(cap, 0);
    Form w("X");
    w.Move(0, 0, 6000, 4500);
    float l = 0, a = 0;
    GetAreaUtil(w, l, a);
    // Bar and border heights come from the platform, so the expectation is built from them, with
    // 15 twips, one pixel, added to the border on both sides.
    EXPECT_FLOAT_EQ(l, 6000 - 2 * (mold + 15));
    EXPECT_FLOAT_EQ(a, 4500 - 2 * (mold + 15) - cap);
    w.NovoMenu("MnArq", "Arquivo");
    GetAreaUtil(w, l, a);
    EXPECT_FLOAT_EQ(a, 4500 - 2 * (mold + 15) - cap - menu);
}

}  // namespace
