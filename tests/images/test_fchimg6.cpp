// The image print formats: the file FCHIMG6.CNF, the layouts, the geometry of the two
// drawing areas, the mouse, and the printout on the recording printer.
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include "base/clock.h"
#include "base/cp1252.h"
#include "base/dates.h"
#include "fixtures/poppler.h"
#include "images/windows/FchImg6.h"
#include "images/windows/FchImg7.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "platform/printer.h"
#include "platform/surface_recording.h"
#include "register/data/patient_folders.h"
#include "report/engine/relat.h"
#include "tests/images/images_fixture.h"

namespace lumeno::teste {
namespace {

// A double click as the system delivers it: press, release, then the double click.
void DuploClique(QWidget* w, const QPoint& p) {
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
    // This last release ends the second press, so the widget is not left believing that the button
    // is still held when the next gesture starts.
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}

// The closing line break matters as much as the ones between lines: the files under test end each
// line with CR LF, the last one included. The text goes through cp1252, so one character is one
// byte.
QByteArray Arquivo(const QStringList& linhas) { return ToCp1252(linhas.join("\r\n") + "\r\n"); }

// --- The file -----------------------------------------------------------------------------------

TEST(FormatosImpressao, AbsentFileGivesTheDefaultsAndTheirExactBytes) {
    // Empty bytes stand for the absent file. Formats are numbered from 1, which is why the loops
    // run from 1 to NumFormatos and index the container directly.
    const Formatos f = LerFormatosBytes({});
    for (int j = 1; j <= NumFormatos; ++j) {
        EXPECT_EQ(f[static_cast<size_t>(j)].Nome, "Formato " + QString::number(j));
        EXPECT_EQ(f[static_cast<size_t>(j)].Celulas(), 1);
    }
    const QByteArray b = GravarFormatosBytes(f);
    // The count line " 10 " takes 6 bytes with its line end. Formats 1 to 9 take 26 each: 11 for
    // the name line and 5 each for columns, rows and the single cell. Format 10 has one more digit
    // and takes 27, so 6 + 9 x 26 + 27 = 267.
    EXPECT_EQ(b.size(), 267);
    // One line for the count and four for each of the ten 1 x 1 formats: 1 + 10 x 4 = 41.
    EXPECT_EQ(b.count("\r\n"), 41);
    EXPECT_TRUE(b.startsWith(" 10 \r\nFormato 1\r\n 1 \r\n 1 \r\n 0 \r\nFormato 2\r\n"));
}

TEST(FormatosImpressao, StoredFormatsComeBackByteIdentical) {
    Formatos f = LerFormatosBytes({});
    // The two trailing blanks are deliberate: a reader or writer that trimmed names would break
    // the byte comparison below.
    f[2].Nome = "Ortodontia  ";
    f[2].Colunas = 2;
    f[2].Linhas = 3;
    // Element 0 is a filler, since cells are numbered from 1. The six values after it are the 2 x
    // 3 cells, row by row, with 0 for an empty cell.
    f[2].Cel = {0, 5, 0, 7, 0, 0, 9};
    const QByteArray b = GravarFormatosBytes(f);
    // The order on disk is name, columns, rows, then exactly columns x rows cell lines, empty ones
    // included. The reader relies on that count to find where the next name starts.
    EXPECT_TRUE(b.contains("Ortodontia  \r\n 2 \r\n 3 \r\n 5 \r\n 0 \r\n 7 \r\n 0 \r\n 0 \r\n 9 \r\nFormato 3"));
    EXPECT_EQ(GravarFormatosBytes(LerFormatosBytes(b)), b);
}

TEST(FormatosImpressao, DamagedAndShortFilesKeepWhatTheyCan) {
    struct Caso {
        const char* nome;
        QStringList linhas;
        QList<int> colunas;   // formats 1..4
        QList<int> cel1;      // cell 1 of formats 1..4
    };
    // A 5 x 7 format announces 35 cells. The case below expects it to fall back to one empty cell
    // while its 35 lines are still consumed; otherwise one of the 3s would be read as the name of
    // the next format.
    QStringList cel35;
    for (int i = 0; i < 35; ++i) cel35 << "3";
    // The files differ in how many cell lines a damaged format owns. With columns 0 or rows -1
    // there are none and B follows at once; with columns "x" and 2 rows the two lines "9" are
    // passed over. Format 2 starting with cell 6 proves that the reader stayed aligned.
    const Caso casos[] = {
        {"three formats", {"3", "A", "1", "1", "4", "B", "2", "1", "5", "6", "C", "1", "2", "7", "8"}, {1, 2, 1, 1}, {4, 5, 7, 0}},
        {"columns 0", {"3", "A", "0", "1", "B", "1", "1", "6", "C", "1", "1", "8"}, {1, 1, 1, 1}, {0, 6, 8, 0}},
        {"columns not a number", {"2", "A", "x", "2", "9", "9", "B", "1", "1", "6"}, {1, 1, 1, 1}, {0, 6, 0, 0}},
        {"rows -1", {"2", "A", "2", "-1", "B", "1", "1", "6"}, {1, 1, 1, 1}, {0, 6, 0, 0}},
        {"5 x 7", QStringList{"2", "A", "5", "7"} + cel35 + QStringList{"B", "2", "1", "6", "2"}, {1, 2, 1, 1}, {0, 6, 0, 0}},
        {"ends inside format 3", {"5", "A", "1", "1", "4", "B", "1", "1", "5", "C", "2", "2", "7"}, {1, 1, 2, 1}, {4, 5, 7, 0}},
        {"count 99", {"99", "A", "1", "1", "4"}, {1, 1, 1, 1}, {4, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Formatos f = LerFormatosBytes(Arquivo(c.linhas));
        for (int j = 1; j <= 4; ++j) {
            // The expectation lists count from 0 and the formats from 1, hence j - 1.
            EXPECT_EQ(f[static_cast<size_t>(j)].Colunas, c.colunas[j - 1]) << j;
            EXPECT_EQ(f[static_cast<size_t>(j)].Cel[1], c.cel1[j - 1]) << j;
            EXPECT_LE(f[static_cast<size_t>(j)].Celulas(), kMaxCelulas);
        }
        EXPECT_EQ(f[1].Nome, "A");
        // No file in the table reaches a fourth format, not even the one announcing 99, so formats
        // 4 to 10 must still be the defaults.
        EXPECT_EQ(f[4].Nome, "Formato 4");
        EXPECT_EQ(f[10].Nome, "Formato 10");
    }
    // A damaged format keeps its name and is 1 x 1.
    const Formatos d = LerFormatosBytes(Arquivo({"1", "Nome", "0", "3"}));
    EXPECT_EQ(d[1].Nome, "Nome");
    // The 3 rows were readable by themselves, but a damaged column count resets both dimensions,
    // so the result is 1 x 1 and not 1 x 3.
    EXPECT_EQ(d[1].Linhas, 1);
}

// Columns by rows beyond an int: a damaged format (1 x 1, empty, its name kept) whose cell
// lines, up to 10,000, are read through.
TEST(FormatosImpressao, ColumnsTimesRowsBeyondAnIntIsADamagedFormat) {
    QByteArray muitas;
    // The value 7 is a marker: if any of these skipped lines were stored as a cell, the loop that
    // expects zeros in format 1 would catch it.
    for (int i = 0; i < 10000; ++i) muitas += "7\r\n";
    struct Caso {
        const char* nome;
        QByteArray arq;
        QString nome2;   // format 2's name
        int colunas2;
    };
    // 100 x 21495908 is 2149590800, just above the largest 32-bit int (2147483647), and wraps to a
    // negative number. 65536 x 65536 is 2 to the power 32 and wraps to 0. A check made on the
    // wrapped product would accept both, so the product has to be judged in a wider type.
    const Caso casos[] = {
        {"product negative as an int", "1\r\nX\r\n100\r\n21495908\r\n", "Formato 2", 1},
        {"product 0 as an int", "1\r\nX\r\n65536\r\n65536\r\n", "Formato 2", 1},
        {"the next format aligned", "2\r\nX\r\n100\r\n21495908\r\n" + muitas + "B\r\n2\r\n1\r\n6\r\n2\r\n", "B", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Formatos f = LerFormatosBytes(c.arq);
        EXPECT_EQ(f[1].Nome, "X");
        EXPECT_EQ(f[1].Colunas, 1);
        EXPECT_EQ(f[1].Linhas, 1);
        for (int n = 1; n <= kMaxCelulas; ++n) EXPECT_EQ(f[1].Cel[static_cast<size_t>(n)], 0) << n;
        EXPECT_EQ(f[2].Nome, c.nome2);
        EXPECT_EQ(f[2].Colunas, c.colunas2);
        // Only the third file holds a second format, B with 2 columns and cells 6 and 2. In the
        // other two files format 2 is the default, whose cell is 0.
        EXPECT_EQ(f[2].Cel[1], c.colunas2 == 2 ? 6 : 0);
    }
}

// --- Geometry ------------------------------------------------------------------------------------

TEST(FormatosImpressao, ThumbnailAndSheetGeometry) {
    const GeoMini g;
    EXPECT_NEAR(g.Esp, 0.728, 1e-9);
    EXPECT_NEAR(g.Larg, 17.3264, 1e-9);
    EXPECT_NEAR(g.Alt, 9.59, 1e-9);
    // Thumbnail 7 is the second of the second row, so a row holds five. Its corner is one
    // thumbnail and two gaps from the origin: 17.3264 + 2 x 0.728 = 18.7824 across and 9.59 + 2 x
    // 0.728 = 11.046 down.
    const Caixa2D b7 = PosMiniatura(7);
    EXPECT_NEAR(b7.x, 18.7824, 1e-9);
    EXPECT_NEAR(b7.y, 11.046, 1e-9);
    EXPECT_EQ(LocMiniatura(0, 20, 12), 7);
    // The first argument is the number of thumbnails scrolled past. The same point that gives 7
    // unscrolled gives 20 + 7 = 27.
    EXPECT_EQ(LocMiniatura(20, 20, 12), 27);
    EXPECT_EQ(LocMiniatura(0, b7.x, 12), 0);   // on a border
    // The point lies in the outer gap of 0.728, before the first thumbnail, and 0 is the answer
    // for a point that hits nothing.
    EXPECT_EQ(LocMiniatura(0, 0.1, 0.1), 0);

    FmtImpImg f;
    f.Colunas = 2;
    f.Linhas = 3;
    // The sheet is 20 x 25 units with gaps of 0.5. Two columns leave (20 - 3 x 0.5) / 2 = 9.25
    // each and three rows (25 - 4 x 0.5) / 3 = 7.6667 each. Cell 4 is column 2 of row 2, so its
    // corner is at 0.5 + 9.25 + 0.5 = 10.25 and 0.5 + 7.6667 + 0.5 = 8.6667.
    const Caixa2D c4 = PosCelula(f, 4);
    EXPECT_NEAR(c4.x, 10.25, 1e-9);
    EXPECT_NEAR(c4.y, 8.666667, 1e-6);
    EXPECT_NEAR(c4.w, 9.25, 1e-9);
    EXPECT_NEAR(c4.h, 7.666667, 1e-6);
    EXPECT_EQ(LocCelula(f, 12, 10), 4);
    // A point exactly on a cell's edge belongs to no cell, the same rule as for the thumbnails.
    EXPECT_EQ(LocCelula(f, 10.25, 10), 0);

    const struct {
        int colunas;
        const char* fmt;
    } cols[] = {{1, "A80"}, {2, "A80"}, {3, "A96"}, {4, "A128"}};
    for (const auto& c : cols) EXPECT_EQ(ColunaRelatorio(c.colunas), c.fmt);

    QStringList textos;
    for (const LayoutImp& l : kLayouts) textos << TextoLayout(l);
    // Columns come first in the text. The order is part of the contract, because the list box is
    // addressed by position: index 0 is 1 x 1, index 2 is 2 x 2 and index 3 is 2 x 3, as the
    // window tests below use them.
    EXPECT_EQ(textos.join(","), "1 x 1,1 x 2,2 x 2,2 x 3,2 x 4,3 x 3,3 x 4,4 x 4,4 x 5,4 x 6,2 x 1");
}

// --- The window -------------------------------------------------------------------------------------

class JanelaFormatos : public ImagensTeste {
protected:
    void SetUp() override {
        ImagensTeste::SetUp();
        // The window reads this global when it is built, and -1 makes it editable. A test for the
        // consult-only window must set it to 0 before constructing one.
        FrmEditavel = -1;
        RCadPac = 3;
        NrCadPac = 42;
        NomePac = "BRUNO COSTA";
        // The parameter arrays are global and carry the selected images into the window, so
        // whatever an earlier test left there has to go before images 1 and 5 are set.
        for (int n = 0; n <= 100; ++n) {
            ParmInt[static_cast<size_t>(n)] = 0;
            ParmStr[static_cast<size_t>(n)].clear();
            ParmLng[static_cast<size_t>(n)] = DataNula;
        }
        ParmInt[1] = ParmInt[5] = 1;
        // The blanks after one name and before the other are there to be kept: the tests compare
        // the names with them, in the tooltips and in the printed caption.
        ParmStr[1] = "Frente 1       ";
        ParmStr[5] = "  Perfil direito";
        ParmLng[1] = DiaDeData(QDate(2024, 3, 15));
        // The recording printer has to be in place before LerDimImpressora, which takes its
        // measures from the current printer.
        imp_ = &ImpressoraTeste::UsarGravacao();
        PrnOrientacao = 1;
        LerDimImpressora();
        ModalTeste::Limpar();
        ModalTeste::FecharSemAcao(true);
    }
    void TearDown() override {
        ModalTeste::FecharSemAcao(false);
        ModalTeste::Limpar();
        ImpressoraTeste::Restaurar();
        FrmEditavel = 0;
        ImagensTeste::TearDown();
    }
    void GravarJpg(int n, int w, int h) {
        // QImage::save creates no folders, so the patient's folder must exist first.
        QDir().mkpath(GetDirPac(DirDados, RCadPac));
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkGray);
        // A failing ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(img.save(GetArqPac(RCadPac, static_cast<int16_t>(n), "JPG"), "JPG"));
    }
    // The window shown, its current format laid out 2 x 3.
    static void Mostrar2x3(FchImg6& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Index 3 is the 2 x 3 entry of kLayouts. Setting the index and running the click handler
        // are separate calls, the handler being what applies the layout.
        w.CbNum->SetListIndex(3);
        w.CbNum_Click();
    }
    SurfaceGravacao* imp_ = nullptr;
};

TEST_F(JanelaFormatos, OpensFromTheRegistryListsTheFormatsAndWritesThemOnClose) {
    std::unique_ptr<QDialog> d = CriarJanela("FchImg6", nullptr);
    // The pointer only borrows the window: d owns it, and w is good for as long as d lives.
    auto* w = dynamic_cast<FchImg6*>(d.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Imprimir Imagens Selecionadas");
    ASSERT_EQ(w->Grade->TotLin(), 10);
    // Grid items count from 0 and formats from 1, so row 9 shows format 10.
    EXPECT_EQ(w->Grade->item(9, 0)->text(), "Formato 10");
    EXPECT_EQ(w->Grade->SelBackColor(), 0xFFFF00);
    EXPECT_EQ(w->CbNum->ListCount(), 11);
    EXPECT_EQ(w->ImgNome[5], "  Perfil direito");
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(Resposta, "Cancelar");
    // Esc answers "Cancelar" and still writes the file. With nothing changed it holds the
    // defaults, the 267 bytes worked out in the first test.
    EXPECT_EQ(Ler("FCHIMG6.CNF").size(), 267);
}

// A format whose columns by rows overflow an int opens as 1 x 1 and prints one cell.
TEST_F(JanelaFormatos, AnOverflowingFormatOpensAsOneCell) {
    Gravar("FCHIMG6.CNF", "1\r\nX\r\n100\r\n21495908\r\n");
    std::unique_ptr<QDialog> d = CriarJanela("FchImg6", nullptr);
    auto* w = dynamic_cast<FchImg6*>(d.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Grade->item(0, 0)->text(), "X");
    EXPECT_EQ(w->Atual().Celulas(), 1);
    // Index 0 is 1 x 1, so the list box agrees with the repaired format and not with the numbers
    // in the file.
    EXPECT_EQ(w->CbNum->ListIndex(), 0);
}

// A write that fails is told with the access error and the old file stays whole.
TEST_F(JanelaFormatos, AFailedWriteIsToldAndKeepsTheOldFile) {
    Formatos f = LerFormatosBytes({});
    f[1].Nome = "Antigo";
    const QByteArray antes = GravarFormatosBytes(f);
    Gravar("FCHIMG6.CNF", antes);
    {
        FchImg6 w;
        // The switch to 2 x 3 makes the new content differ from the old. Without it, finding the
        // old bytes afterwards would not show that the write had failed.
        w.CbNum->SetListIndex(3);
        w.CbNum_Click();
        // The limit is set after the window has read its file, so that it meets the write on
        // closing. It is destroyed before the window, as locals go in reverse order.
        const LimiteEscrita cheio(16);
        QTest::keyClick(&w, Qt::Key_Escape);
    }
    EXPECT_EQ(Ler("FCHIMG6.CNF"), antes);
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), QStringList{QString::fromUtf8("Erro de acesso a um diretório/arquivo")});
    EXPECT_EQ(Ler("FCHIMG6.CNF"), antes);
    // No other file may remain in the data folder, so a failed write has to clear away whatever it
    // had started.
    EXPECT_EQ(QDir(dados_).entryList(QDir::Files), QStringList{"FCHIMG6.CNF"});
}

TEST_F(JanelaFormatos, ConsultOnlyLocksTheAreasAndNeverWrites) {
    FrmEditavel = 0;
    {
        FchImg6 w;
        EXPECT_FALSE(w.Pic->isEnabled());
        EXPECT_FALSE(w.Fol->isEnabled());
        EXPECT_FALSE(w.Grade->isEnabled());
        EXPECT_FALSE(w.CbNum->isEnabled());
        // Printing stays available in a consult-only window; only what would change the formats is
        // locked.
        EXPECT_TRUE(w.Im->isEnabled());
        EXPECT_NE(w.windowTitle(), "Imprimir Imagens Selecionadas");
        w.Ca_Click();
    }
    // The data folder had no such file before the window opened, so its absence now shows that
    // closing wrote nothing.
    EXPECT_FALSE(QFile::exists(dados_ + "FCHIMG6.CNF"));
}

TEST_F(JanelaFormatos, LayoutsChangeTheCurrentFormat) {
    Formatos f = LerFormatosBytes({});
    f[2].Colunas = 3;
    f[2].Linhas = 5;
    // Cell 15 is the last of 3 x 5. The format is valid and within kMaxCelulas, although no entry
    // of kLayouts describes it.
    f[2].Cel[15] = 4;
    Gravar("FCHIMG6.CNF", GravarFormatosBytes(f));
    FchImg6 w;
    w.Atual().Cel[1] = 5;
    w.CbNum->SetListIndex(0);
    w.CbNum_Click();   // its own layout: cells kept
    EXPECT_EQ(w.Atual().Cel[1], 5);
    w.CbNum->SetListIndex(3);
    w.CbNum_Click();
    EXPECT_EQ(w.Atual().Colunas, 2);
    EXPECT_EQ(w.Atual().Linhas, 3);
    // Applying a different layout empties the cells, unlike the choice of the format's own layout
    // just before.
    EXPECT_EQ(w.Atual().Cel[1], 0);
    w.Grade->SetLinhaAtual(2);   // 3 x 5 is no layout: the list keeps its choice
    EXPECT_EQ(w.FmtAtual, 2);
    EXPECT_EQ(w.CbNum->ListIndex(), 3);
    EXPECT_EQ(w.Atual().Celulas(), 15);
    w.Grade->SetLinhaAtual(1);
    // Back on format 1, index 3 is now a real match, since that format was turned into 2 x 3
    // above.
    EXPECT_EQ(w.CbNum->ListIndex(), 3);
}

TEST_F(JanelaFormatos, MouseArrangesTheCells) {
    FchImg6 w;
    ASSERT_NO_FATAL_FAILURE(Mostrar2x3(w));
    // A reference, not a copy: the mouse handlers change the window's current format and the
    // checks see it through f. It stays the current one as long as no other format is chosen.
    FmtImpImg& f = w.Atual();
    f.Cel[1] = 1;
    f.Cel[2] = 2;
    Surface& pic = w.Pic->Sup();
    // The geometry works in drawing units and QTest in pixels, so the centre of the thumbnail is
    // converted through the surface's own scale.
    auto ptPic = [&](int n) {
        const Caixa2D b = PosMiniatura(n);
        return QPoint(qRound(pic.ParaDispX(b.x + b.w / 2)), qRound(pic.ParaDispY(b.y + b.h / 2)));
    };
    DuploClique(w.Pic, ptPic(5));
    // A double click puts the image into the first empty cell. Cells 1 and 2 are taken, so image 5
    // goes to cell 3.
    EXPECT_EQ(f.Cel[3], 5);
    f.Cel = {0, 1, 2, 3, 4, 6, 7};
    DuploClique(w.Pic, ptPic(5));
    EXPECT_EQ(f.Cel[6], 7);   // no empty cell: nothing changes

    // The drag rectangle is drawn with the exclusive-or pen: a second drawing erases it.
    const QImage antes = w.Pic->Imagem().copy();
    // The handler takes drawing units. The point (30, 20) is inside thumbnail 7, which spans 18.78
    // to 36.11 across and 11.05 to 20.64 down, so a drag really begins.
    w.Pic_MouseDown(1, 30, 20);
    EXPECT_NE(w.Pic->Imagem(), antes);
    w.Pic_MouseUp();
    EXPECT_EQ(w.Pic->Imagem(), antes);
    // A thumbnail dragged onto a full cell replaces it.
    Surface& fol = w.Fol->Sup();
    auto ptFol = [&](int n) {
        const Caixa2D b = PosCelula(f, n);
        return QPoint(qRound(fol.ParaDispX(b.x + b.w / 2)), qRound(fol.ParaDispY(b.y + b.h / 2)));
    };
    // During a drag the pressed widget keeps receiving the mouse, so the target in the sheet has
    // to be given in the thumbnail area's coordinates. Subtracting pos() relies on that area being
    // placed directly in the window.
    const QPoint alvo = w.Fol->mapTo(&w, ptFol(2)) - w.Pic->pos();
    QTest::mousePress(w.Pic, Qt::LeftButton, {}, ptPic(5));
    QTest::mouseMove(w.Pic, alvo);
    // The handler is also called directly with the same point in drawing units, so the drag
    // position is known whatever button state the simulated move carried.
    w.Pic_MouseMove(pic.DeDispX(alvo.x()), pic.DeDispY(alvo.y()));
    QTest::mouseRelease(w.Pic, Qt::LeftButton, {}, alvo);
    EXPECT_EQ(f.Cel[2], 5);
    // Cell onto cell exchanges them; a cell dragged left of the sheet empties.
    QTest::mousePress(w.Fol, Qt::LeftButton, {}, ptFol(1));
    // Before this release cell 1 holds image 1 and cell 4 holds image 4; the drop swaps the two
    // and loses neither.
    QTest::mouseRelease(w.Fol, Qt::LeftButton, {}, ptFol(4));
    EXPECT_EQ(f.Cel[1], 4);
    EXPECT_EQ(f.Cel[4], 1);
    w.Fol_MouseDown(1, fol.DeDispX(ptFol(3).x()), fol.DeDispY(ptFol(3).y()));
    // A negative x is left of the sheet. Calling the handlers directly avoids having to find a
    // pixel outside the widget for it.
    w.Fol_MouseMove(-3, 5);
    w.Fol_MouseUp(-3, 5);
    EXPECT_EQ(f.Cel[3], 0);
    DuploClique(w.Fol, ptFol(5));
    EXPECT_EQ(f.Cel[5], 0);
    // Tooltips.
    EXPECT_EQ(w.GetTipImagem(5), "  Perfil direito");
    // A positive argument is an image number and a negative one a cell: -2 asks for cell 2, which
    // holds image 5 since the drag, and -3 for cell 3, emptied above, so its tip is blank.
    EXPECT_EQ(w.GetTipImagem(-2), "  Perfil direito");
    EXPECT_EQ(w.GetTipImagem(-3), "");
    QTest::mouseMove(w.Pic, ptPic(1));
    EXPECT_EQ(w.Pic->toolTip(), "Frente 1       ");
    w.Ca_Click();
}

// Drags that change nothing leave both areas as they were: the click after the button-up
// redraws them, the drag rectangle included.
TEST_F(JanelaFormatos, DragsThatChangeNothingLeaveNoRectangle) {
    FchImg6 w;
    ASSERT_NO_FATAL_FAILURE(Mostrar2x3(w));
    w.Atual().Cel[1] = 1;
    // The cell was written behind the window's back. Without this drawing, the first redraw after
    // a drag would add the image and the comparison with the earlier picture would fail for the
    // wrong reason.
    w.DrawFormato();
    Surface& fol = w.Fol->Sup();
    Surface& pic = w.Pic->Sup();
    auto ptFol = [&](double x, double y) { return QPoint(qRound(fol.ParaDispX(x)), qRound(fol.ParaDispY(y))); };
    auto ptPic = [&](double x, double y) { return QPoint(qRound(pic.ParaDispX(x)), qRound(pic.ParaDispY(y))); };
    const Caixa2D c1 = PosCelula(w.Atual(), 1);
    const QPoint centro1 = ptFol(c1.x + c1.w / 2, c1.y + c1.h / 2);
    // The gap between cells is 0.5 wide, so 0.25 past the right edge of cell 1 is its middle, at x
    // = 10.
    const QPoint entreCelulas = ptFol(c1.x + c1.w + 0.25, c1.y + c1.h / 2);
    auto arrastar = [](QWidget* a, QPoint de, QPoint ate) {
        QTest::mousePress(a, Qt::LeftButton, {}, de);
        // The move is built by hand so that it reports the left button as held, which is how a
        // handler tells a drag from a plain move.
        QMouseEvent mv(QEvent::MouseMove, ate, a->mapToGlobal(ate), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(a, &mv);
        QTest::mouseRelease(a, Qt::LeftButton, {}, ate);
    };
    struct Caso {
        const char* nome;
        QWidget* area;
        QPoint de, ate;
    };
    // 20.6 lies beyond the 20-unit width of the sheet. In the last case (9, 5) is inside thumbnail
    // 1, and 18.3 falls in the gap between 18.05 and 18.78.
    const std::vector<Caso> casos = {
        {"press and release between cells", w.Fol, entreCelulas, entreCelulas},
        {"cell dropped between cells", w.Fol, centro1, entreCelulas},
        {"cell dropped past the sheet", w.Fol, centro1, ptFol(20.6, 12)},
        {"cell dropped beyond the area", w.Fol, centro1, QPoint(w.Fol->width() + 30, 40)},
        {"thumbnail area outside any thumbnail", w.Pic, ptPic(0.2, 0.2), ptPic(0.2, 0.2)},
        {"thumbnail dropped between thumbnails", w.Pic, ptPic(9, 5), ptPic(18.3, 5)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QImage antesPic = w.Pic->Imagem().copy(), antesFol = w.Fol->Imagem().copy();
        const auto celulas = w.Atual().Cel;
        arrastar(c.area, c.de, c.ate);
        EXPECT_EQ(w.Atual().Cel, celulas);
        EXPECT_EQ(w.Pic->Imagem(), antesPic);
        EXPECT_EQ(w.Fol->Imagem(), antesFol);
        // The drag must be over as well: a button still noted here would let later moves go on
        // drawing the rectangle.
        EXPECT_EQ(w.BotaoArrasto, 0);
    }
    w.Ca_Click();
}

TEST_F(JanelaFormatos, SheetFollowsThePrintersOrientation) {
    FchImg6 w;
    EXPECT_EQ(w.Fol->height(), 270);
    ImpressoraTeste::UsarGravacao(7016, 4961, 2.4);
    w.DrawFormato();
    // For a page wider than tall the 20 x 25 proportion turns over, and the height becomes 20/25
    // of the width.
    EXPECT_EQ(w.Fol->height(), w.Fol->width() * 20 / 25);
    w.Ca_Click();
}

TEST_F(JanelaFormatos, PrintsTheCellsThenThePageFrameAndCloses) {
    GravarJpg(1, 300, 400);
    Agora();
    FchImg6 w;
    w.CbNum->SetListIndex(3);
    w.CbNum_Click();
    w.Atual().Cel = {0, 1, 0, 0, 1, 5, 0};   // image 5 has no file
    // Whatever was recorded while the window was being set up is dropped, so the counts below
    // concern the printout alone.
    imp_->LimparOps();
    w.Im_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(RelColunas[1], "A80");
    float esq, topo, larg, base;
    GetAreaCorpo(esq, topo, larg, base);
    // The cells start 453.6 twips below the top of the body, which is 0.8 cm at 567 twips a
    // centimetre.
    const double topo2 = topo + 453.6;
    const auto imgs = imp_->DoTipo(OpGravada::Imagem);
    // Cells 1 and 4 share image 1 and are printed separately, while cell 5 yields no picture and,
    // as checked below, no caption either.
    EXPECT_EQ(imgs.size(), 2u);
    QStringList textos;
    for (const OpGravada& o : imp_->DoTipo(OpGravada::Texto)) textos << o.texto;
    EXPECT_EQ(textos.filter("Frente 1        (15/03/2024)").size(), 2) << textos.join("|").toStdString();
    EXPECT_FALSE(textos.filter("Perfil").size());
    EXPECT_TRUE(textos.contains("Imagens"));
    // Cell 4's frame, in twips: from (cx, cy + top') with the 0.3 cm gaps.
    const double W = larg / 567.0, H = (base - topo2) / 567.0;
    // Two columns have three gaps of 0.3 cm (0.9) and three rows have four (1.2). Cell 4 is in
    // column 2 of row 2, so one cell and two gaps precede it each way.
    const double cw = (W - 0.9) / 2, ch = (H - 1.2) / 3;
    const double x1 = (cw + 0.3 + 0.3) * 567, y1 = (ch + 0.3 + 0.3) * 567 + topo2;
    // Page twips on the printer's scale, whose origin is the margin's corner; pen of 3 pixels at 2.4 twips.
    Surface& p = Printer();
    bool achou = false;
    for (const OpGravada& o : imp_->DoTipo(OpGravada::Linha))
        if (std::abs(o.p1.x() - p.ParaDispX(x1)) < 0.5 && std::abs(o.p1.y() - p.ParaDispY(y1)) < 0.5 &&
            o.caneta.largura == 3)
            achou = true;
    EXPECT_TRUE(achou);
    // Everything on one sheet.
    EXPECT_EQ(imp_->Trabalhos(), 1);
    EXPECT_TRUE(imp_->DoTipo(OpGravada::NovaPagina).empty());
}

TEST_F(JanelaFormatos, PdfHoldsOneImageAFilledCellAndTheTexts) {
    GravarJpg(1, 300, 400);
    GravarJpg(2, 400, 300);
    QTemporaryDir pdf;
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
    ImpressoraTeste::Restaurar();
    // The measures left by the recorder are cleared before the printer now in use is read.
    PrnTwipsX = PrnTwipsY = 0;
    LerDimImpressora();
    {
        FchImg6 w;
        w.CbNum->SetListIndex(2);
        w.CbNum_Click();
        w.Atual().Cel = {0, 1, 2, 0, 5};   // image 5 has no file
        w.Im_Click();
    }
    // The document has to be ended before the folder is searched, or the PDF would not be complete
    // on disk.
    Printer().EndDoc();
    const QStringList arqs = QDir(pdf.path()).entryList({"*.pdf", "*.PDF"}, QDir::Files);
    // The variable is removed before the first ASSERT, so that a failure cannot leave it set for
    // later tests.
    qunsetenv("LUMENO_PRINT_TO");
    ImpressoraTeste::Restaurar();
    ASSERT_EQ(arqs.size(), 1);
    const QString arq = pdf.path() + "/" + arqs[0];
    const QString info = RodarPoppler("pdfinfo", {arq});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\b"))) << info.toStdString();
    const QStringList imagens = RodarPoppler("pdfimages", {"-list", arq}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(imagens.size(), 2 + 2);   // two heading lines, then one line an image
    QString txt = RodarPoppler("pdftotext", {"-layout", arq, "-"});
    // pdftotext -layout pads with blanks and the name itself ends in several, so runs of blanks
    // are reduced to one before comparing.
    txt.replace(QRegularExpression(" +"), " ");
    for (const char* t : {"Imagens", "Nome: ", "Nr.Cad: 42", "Frente 1 (15/03/2024)"})
        EXPECT_TRUE(txt.contains(QString::fromUtf8(t))) << t;
}

TEST_F(JanelaFormatos, NoPrinterClosesWithoutPrinting) {
    FchImg6 w;
    ImpressoraTeste::SemImpressora();
    PrnTwipsX = PrnTwipsY = 0;
    MsgTeste::Responder({"OK", "OK", "OK"});
    w.Im_Click();
    // The window closes as accepted even when nothing could be printed.
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The recorder went with the printer: the printer now is the one without a driver.
    auto* vazio = dynamic_cast<SurfaceGravacao*>(&Printer());
    ASSERT_NE(vazio, nullptr);
    EXPECT_EQ(vazio->Trabalhos(), 0);
}

TEST_F(JanelaFormatos, PreviewOpensThroughTheRegistryWithTheFormat) {
    FchImg6 w;
    w.CbNum->SetListIndex(2);
    w.CbNum_Click();
    w.Atual().Cel[4] = 1;
    // The preview is gone once the click returns, so its values are copied out while it is open.
    // If the cast failed, both would stay 0 and the checks after the click would fail too.
    int colunas = 0, cel4 = 0;
    // The action is queued before the click, because the click does not return until the modal
    // preview has closed.
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto* p = dynamic_cast<FchImg7*>(&d);
        ASSERT_NE(p, nullptr);
        colunas = p->Colunas;
        cel4 = p->Cel[4];
        d.accept();
    });
    QTest::mouseClick(w.Visualizar, Qt::LeftButton);
    EXPECT_EQ(colunas, 2);
    EXPECT_EQ(cel4, 1);
    w.Ca_Click();
}

}  // namespace
}  // namespace lumeno::teste
