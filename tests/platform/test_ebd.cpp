// The grid control driven by a fake window that keeps three columns of rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "kit/utils.h"
#include "platform/ebd.h"
#include "platform/surface.h"

namespace lumeno {
namespace {

// Tests the grid against a window that owns the data in three vectors and logs the grid's
// requests. The grid asks TotExport for the row count and DadExport for each cell, and sends edits
// back through DadImport and a new count through TotImport. Rows and columns count from 1 in these
// callbacks but from 0 in Qt's items, so register 2, column 1 is item(1, 0). Ligar must run before
// Refresh, which needs the callbacks in place.
struct JanelaFalsa {
    std::vector<QString> P{"P1", "P2", "P3"};
    std::vector<double> A{10, 20, 30};
    std::vector<double> B{1, 2, 3};
    QStringList chamadas;
    QStringList digitado;
    int linhas = 0, colunaMudada = 0, duplos = 0;
    int32_t tot = 3;

    void Ligar(Ebd& g) {
        g.SetTotCols(3);
        g.IdText = "FakeTQ";
        g.DefColuna(1, "a38", "Paciente", "Nome");
        g.DefColuna(2, "N03", "A", "Valor A");
        g.DefColuna(3, "N03", "B", "Valor B");
        g.FimDefColunas();
        g.TotExport = [this](int32_t& t) {
            chamadas << "TotExport";
            t = tot;
        };
        // Text goes out in dda and numbers in ddn. The at() calls throw on a row outside the
        // vectors, so a wrong register fails the test instead of reading past the end.
        g.DadExport = [this](int32_t reg, int col, QString& dda, double& ddn, double&, int32_t&, int32_t&) {
            chamadas << QString("DadExport %1 %2").arg(reg).arg(col);
            const size_t i = static_cast<size_t>(reg - 1);
            if (col == 1) dda = P.at(i);
            if (col == 2) ddn = A.at(i);
            if (col == 3) ddn = B.at(i);
        };
        g.DadImport = [this](int32_t reg, int col, const QString&, double ddn, double) {
            chamadas << QString("DadImport %1 %2 %3").arg(reg).arg(col).arg(ddn);
            const size_t i = static_cast<size_t>(reg - 1);
            if (col == 2) A.at(i) = ddn;
            if (col == 3) B.at(i) = ddn;
        };
        // Growth adds blank rows at the end and shrinking cuts the last ones. An insertion must
        // therefore send the larger count before it copies rows down, and a deletion must copy
        // rows up before it sends the smaller one.
        g.TotImport = [this](int32_t t) {
            chamadas << QString("TotImport %1").arg(t);
            tot = t;
            P.resize(static_cast<size_t>(t));
            A.resize(static_cast<size_t>(t));
            B.resize(static_cast<size_t>(t));
        };
        // Only the names are copied here, and likewise in OnSwapRegs. A and B change solely
        // through DadImport or a resize, so their values after an insertion or a swap show that
        // the grid moved those columns itself.
        g.OnCopyReg = [this](int32_t de, int32_t para) { P.at(static_cast<size_t>(para - 1)) = P.at(static_cast<size_t>(de - 1)); };
        g.OnSwapRegs = [this](int32_t a, int32_t b) { std::swap(P.at(static_cast<size_t>(a - 1)), P.at(static_cast<size_t>(b - 1))); };
        g.ChangeLinTot = [this, &g] { linhas = g.LinhaAtual(); };
        g.ChangeCol = [this](int c) { colunaMudada = c; };
        g.DoubleClick = [this] { ++duplos; };
        g.TxChange = [this](const QString& t) { digitado << t; };
    }
};

class EbdTeste : public ::testing::Test {
protected:
    void SetUp() override {
        w.Ligar(g);
        g.resize(400, 200);
        g.Refresh();
    }
    Ebd g;
    JanelaFalsa w;
};

TEST_F(EbdTeste, RefreshAsksEveryCellAndReportsTheFirstRow) {
    EXPECT_EQ(w.chamadas.value(0), "TotExport");
    // One count and nine cells make 10 requests; an exact total also rules out a second pass or a
    // write back to the window.
    EXPECT_EQ(w.chamadas.count(), 1 + 3 * 3);
    EXPECT_TRUE(w.chamadas.contains("DadExport 3 3"));
    EXPECT_EQ(w.linhas, 1);
    EXPECT_EQ(g.item(1, 0)->text(), "P2");
    EXPECT_EQ(g.item(2, 1)->text(), "30");
}

TEST_F(EbdTeste, TypingStaysInsideTheFormat) {
    g.show();
    g.setCurrentCell(0, 1);
    EXPECT_EQ(w.colunaMudada, 2);
    g.setFocus();
    // No editor is open yet, so this key must both open one and become its first character.
    QTest::keyClicks(g.viewport(), "7");
    auto* ed = g.findChild<QLineEdit*>();
    ASSERT_NE(ed, nullptr);
    QTest::keyClicks(ed, "x");
    EXPECT_EQ(w.digitado.last(), "7");
    EXPECT_EQ(ed->text(), "7");
    // The 7 is already there, so 1 and 2 fit and 3 and 4 are dropped.
    QTest::keyClicks(ed, "1234");
    EXPECT_EQ(ed->text(), "712");  // three digits at most
    ed->setText("7");
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();  // the commit is queued
    EXPECT_TRUE(w.chamadas.contains("DadImport 1 2 7")) << w.chamadas.join(",").toStdString();
    EXPECT_EQ(w.A[0], 7);

    EXPECT_FALSE(g.ColunaEditavel(1));
    EXPECT_EQ(g.item(0, 0)->flags() & Qt::ItemIsEditable, Qt::ItemFlags());
    // This grid has no callbacks: whether a column can be edited and how long its text may be come
    // from its definition alone.
    Ebd nomes;
    nomes.SetTotCols(1);
    nomes.DefColuna(1, "A29", "Nome", "");
    EXPECT_TRUE(nomes.ColunaEditavel(1));
    EXPECT_EQ(nomes.LarguraMaxima(1), 29);
}

// A title wider than its column widens the column: when defined, when the window narrows it
// and when the font grows. The last column, stretched, is left to the grid.
TEST(EbdTitulos, NoColumnIsNarrowerThanItsTitle) {
    Ebd g;
    g.resize(150, 120);
    g.show();
    g.SetTotCols(3);
    g.DefColuna(1, "A03", QString::fromUtf8("Caption do Botão Direto"), "Cap");
    g.DefColuna(2, "N02", "Bt", "");
    g.DefColuna(3, "A10", "Fim", "");
    g.FimDefColunas();
    QHeaderView* h = g.horizontalHeader();
    // Qt draws a header margin on both sides of the title, so the width needed is the text plus
    // two margins.
    auto cabe = [&](int i) {
        const int margens = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        return h->sectionSize(i) >= h->fontMetrics().horizontalAdvance(g.horizontalHeaderItem(i)->text()) + margens;
    };
    EXPECT_TRUE(cabe(0));
    // The width the grid itself chose for the short title; setting it again below must not widen
    // the column further.
    const int curta = h->sectionSize(1);
    EXPECT_TRUE(cabe(1));
    g.setColumnWidth(0, 20);
    EXPECT_TRUE(cabe(0));
    g.setColumnWidth(1, curta);
    EXPECT_EQ(h->sectionSize(1), curta) << "a width the title fits in stays";
    g.setFont(QFont(g.font().family(), 20));
    // Lets work queued by the font change run before the width is measured.
    QCoreApplication::processEvents();
    EXPECT_TRUE(cabe(0));
}

TEST_F(EbdTeste, InsertDeleteAndSwapMoveTheWindowsRows) {
    // The new row starts as a copy of the row it is inserted at: P3 moves to row 4, P2 is copied
    // to row 3 and row 2 keeps its values.
    g.InserirReg(2);
    EXPECT_EQ(w.P, (std::vector<QString>{"P1", "P2", "P2", "P3"}));
    EXPECT_EQ(w.A, (std::vector<double>{10, 20, 20, 30}));
    EXPECT_EQ(w.tot, 4);
    EXPECT_TRUE(w.chamadas.contains("TotImport 4"));
    EXPECT_EQ(g.TotLin(), 4);

    g.ExcluirReg(2);
    EXPECT_EQ(w.P, (std::vector<QString>{"P1", "P2", "P3"}));
    EXPECT_EQ(w.A, (std::vector<double>{10, 20, 30}));
    EXPECT_TRUE(w.chamadas.contains("TotImport 3"));

    g.TrocarRegs(1, 2);
    EXPECT_EQ(w.P, (std::vector<QString>{"P2", "P1", "P3"}));
    EXPECT_EQ(w.A, (std::vector<double>{20, 10, 30}));
    EXPECT_EQ(w.B, (std::vector<double>{2, 1, 3}));
    // The cells on screen must follow the swap too, with no Refresh from the test.
    EXPECT_EQ(g.item(0, 0)->text(), "P2");
}

TEST_F(EbdTeste, DoubleClickLinesAndColours) {
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const QRect r = g.visualItemRect(g.item(1, 0));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(w.duplos, 1);
    // The clicks may have left an editor open; Escape closes it so that it does not cover the
    // cells sampled below.
    if (QWidget* ed = g.findChild<QLineEdit*>()) QTest::keyClick(ed, Qt::Key_Escape);

    // Red is the low byte of these colours, so 255 is pure red. Rows that leave cor alone have no
    // colour of their own, which CorLinhaSob tells as -1.
    g.DefGridH = [](int32_t reg, int32_t& cor) {
        if (reg == 2) cor = 255;
    };
    const QImage img = g.viewport()->grab().toImage();
    const QRect r1 = g.visualItemRect(g.item(0, 1));
    const QRect r2 = g.visualItemRect(g.item(1, 1));
    // The line under a row is painted on the bottom pixels of its cells.
    EXPECT_EQ(img.pixelColor(r2.center().x(), r2.bottom()), QColor(255, 0, 0));
    EXPECT_NE(img.pixelColor(r1.center().x(), r1.bottom()), QColor(255, 0, 0));
    EXPECT_EQ(g.CorLinhaSob(1), -1);

    SetCoresEbd(g);
    // Comes after SetCoresEbd so that the highlight checked below is this colour.
    g.SetSelBackColor(0xFFFF00);
    EXPECT_EQ(g.CorLinhas(), 0xA0A0A0);
    EXPECT_EQ(g.CorFundoVazio(), 0xE0E0E0);
    EXPECT_EQ(g.CorCursor(), 0x800000);
    EXPECT_EQ(g.palette().color(QPalette::Highlight), CorQt(0xFFFF00));
    EXPECT_EQ(g.palette().color(QPalette::Base), CorQt(0xFFFFFF));
    g.setCurrentCell(0, 1);
    const QImage sel = g.viewport()->grab().toImage();
    const QRect c = g.visualItemRect(g.item(0, 0));
    // The current cell is in the next column, so this shows that the highlight covers the rest of
    // the row; the point near the right edge keeps clear of the short text.
    EXPECT_EQ(sel.pixelColor(c.right() - 3, c.center().y()), CorQt(0xFFFF00));
    // The current cell's frame in the fifth colour.
    const QRect atual = g.visualItemRect(g.item(0, 1));
    EXPECT_EQ(sel.pixelColor(atual.center().x(), atual.top()), CorQt(0x800000));
}

}  // namespace
}  // namespace lumeno
