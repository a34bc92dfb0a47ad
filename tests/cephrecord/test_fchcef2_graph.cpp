// The vector graph window's pictures, read back from recording surfaces, and its printout.
#include "fchcef2_fixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QTabBar>

#include "fixtures/poppler.h"
#include "platform/printer.h"
#include "report/engine/relat.h"

namespace lumeno::teste {
namespace {

constexpr int32_t kVermelho = 255, kPreto = 0;

// Height of the middle of row k on the graph. Rows are 2.25 high and counted from 1 downwards from
// y = 35: row 1 is at 33.875, row 3 at 29.375 and row 10 at 13.625.
double Linha(int k) { return 35 - (k - 0.5) * 2.25; }

// Arrow heads are the only slanted lines of width 2 on the graph.
int PontasDeSeta(const SurfaceGravacao& s) {
    // Counts strokes, not arrows, so a whole head adds 2. Level shafts and upright steps drop out,
    // as their ends share a y or an x.
    int n = 0;
    for (const OpGravada& o : s.DoTipo(OpGravada::Linha))
        if (o.caneta.largura == 2 && std::fabs(o.p1.x() - o.p2.x()) > 0.01 && std::fabs(o.p1.y() - o.p2.y()) > 0.01) ++n;
    return n;
}

class FchCef2Grafico : public FchCef2Teste {
protected:
    // The graph of these values (the rest 0) as tab 1 draws it.
    void Grafico(std::initializer_list<std::pair<int, float>> valores, std::function<void(SurfaceGravacao&)> ver) {
        // Clears what an earlier call left in ParmSng, so that the list given is the whole input.
        Zerar();
        for (const auto& [n, v] : valores) ParmSng[n] = v;
        Abrir([&](FchCef2& f) {
            // The recording has to be in place before SelecTab, since showing tab 1 is what draws
            // the graph.
            SurfaceGravacao& z = Gravar(f, "PicZ");
            f.SelecTab(1);
            ver(z);
            f.Ok->click();
        });
    }
};

// With nothing to move, the rows are still joined by upright red steps at the centres of the two
// halves, x 19.8 and 80.2, and the values are still written as 0,0. A zero is a value here, unlike
// an empty one, which writes nothing.
TEST_F(FchCef2Grafico, AllZeroDrawsTheStepsAndZerosButNoArrow) {
    Grafico({}, [&](SurfaceGravacao& z) {
        EXPECT_EQ(PontasDeSeta(z), 0);
        for (double c : {19.8, 80.2}) {
            EXPECT_TRUE(TemSeg(z, c, Linha(3), c, Linha(2), kVermelho)) << c;
            EXPECT_TRUE(TemSeg(z, c, Linha(2), c, Linha(1), kVermelho)) << c;
            EXPECT_TRUE(TemSeg(z, c, Linha(9), c, Linha(10), kVermelho)) << c;
        }
        for (int k : {1, 2, 3, 9, 10}) {
            EXPECT_TRUE(TemTextoEm(z, "0,0", 44.51, Linha(k), kVermelho)) << "row " << k;
            EXPECT_TRUE(TemTextoEm(z, "0,0", 55.49, Linha(k), kVermelho)) << "row " << k;
        }
        for (double x : {9.9, 90.1})
            for (double y : {8.625, 4.875}) EXPECT_TRUE(TemTextoEm(z, "0,0", x, y, kVermelho)) << x << " " << y;
        // The text is the value, a blank and the sign from FlexSig. For zero the sign is empty, so
        // the blank is left at the end, once for each side.
        EXPECT_EQ(TodosTextos(z).count("0,0 "), 2);
        EXPECT_TRUE(TodosTextos(z).contains(QString::fromUtf8("cada quadrícula = movimento de 1mm")));
    });
}

// V93 = 2 gives shafts of 2 x 1.8 = 3.6 units, from the right half's centre at 19.8 to 23.4. The
// same length shows on rows 1 and 4 of the upper band and on rows 8 and 9 of the lower one.
TEST_F(FchCef2Grafico, RoEfOfTheRightSide) {
    Grafico({{93, 2}}, [&](SurfaceGravacao& z) {
        EXPECT_TRUE(TemTextoEm(z, "2,0", 44.51, 33.875, kVermelho));
        EXPECT_TRUE(TemSeg(z, 38.618, 33.875, 41.618, 33.875, kVermelho)) << "the indicator";
        // Graph units in one pixel: the picture is 100 units wide over 755 pixels. Heads are sized
        // in pixels, 8 back and 4 to each side, so the strokes from 23.4 end at 23.4 - 8 x 0.13245
        // = 22.3404.
        const double m = 100.0 / 755;
        for (double y : {33.875, 27.125}) {
            EXPECT_TRUE(TemSeg(z, 19.8, y, 23.4, y, kVermelho)) << y;
            EXPECT_TRUE(TemSeg(z, 23.4, y, 23.4 - 8 * m, y + 4 * m, kVermelho)) << y;
            EXPECT_TRUE(TemSeg(z, 23.4, y, 23.4 - 8 * m, y - 4 * m, kVermelho)) << y;
        }
        // The head's strokes end 8 of the picture's 755 pixels back from the tip.
        int tracos = 0;
        for (const SegGvo& g : Segs(z))
            if (g.cor == CorQt(kVermelho) && Perto(g.x1, 23.4, 1e-3) && Perto(g.y1, 33.875, 1e-3) && g.x2 < g.x1) {
                EXPECT_NEAR(g.x2, 22.3404, 2e-3);
                ++tracos;
            }
        EXPECT_EQ(tracos, 2);
        EXPECT_TRUE(TemTextoEm(z, "2,0", 9.9, 8.625, kVermelho)) << "the final vector";
        // The final vector is drawn at a set length, 9.9 - 2 to 9.9 + 2. It is the same for 2,0
        // here and for 1,0 in the next test; the number beside it carries the size.
        EXPECT_TRUE(TemSeg(z, 7.9, 7.625, 11.9, 7.625, kVermelho));
        EXPECT_TRUE(TemSeg(z, 19.8, 15.875, 23.4, 15.875, kVermelho)) << "lower band, row 9";
        EXPECT_TRUE(TemSeg(z, 19.8, 18.125, 23.4, 18.125, kVermelho)) << "lower band, row 8";
        EXPECT_TRUE(TodosTextos(z).contains("2,0 >"));
    });
}

TEST_F(FchCef2Grafico, ExtractionVectorAddsBlackArrowsAndTurnsTheFinalsBlack) {
    Grafico({{68, 1}}, [&](SurfaceGravacao& z) {
        for (double y : {24.875, 20.375}) {
            EXPECT_TRUE(TemSeg(z, 19.8, y, 21.6, y, kPreto)) << y;
            EXPECT_TRUE(TemSeg(z, 80.2, y, 78.4, y, kPreto)) << y;
        }
        EXPECT_TRUE(TemTextoEm(z, "1,0", 9.9, 8.625, kPreto));
        EXPECT_TRUE(TemTextoEm(z, "1,0", 90.1, 8.625, kPreto));
        EXPECT_TRUE(TemSeg(z, 7.9, 7.625, 11.9, 7.625, kPreto)) << "right final vector to +x";
        EXPECT_TRUE(TemSeg(z, 92.1, 7.625, 88.1, 7.625, kPreto)) << "left final vector to -x";
        EXPECT_TRUE(TodosTextos(z).contains("1,0 >"));
        EXPECT_TRUE(TodosTextos(z).contains("1,0 <"));
    });
}

TEST_F(FchCef2Grafico, MidlineDiscrepancy) {
    Grafico({{53, 1}}, [&](SurfaceGravacao& z) {
        EXPECT_TRUE(TemSeg(z, 19.8, Linha(2), 18.0, Linha(2), kVermelho));
        EXPECT_TRUE(TemSeg(z, 80.2, Linha(2), 78.4, Linha(2), kVermelho));
        EXPECT_TRUE(TemSeg(z, 51, 4.875, 50, 4.875, kVermelho)) << "the midline arrow";
    });
}

// The pairs fit ceil(2v - 0.5) / 2. So 1.26 gives ceil(2.02) = 3 and 1.5, while 1.25 gives
// ceil(2.0) = 2 and 1.0. Down means towards minus infinity, not towards zero: -1.25 gives
// ceil(-3.0) = -3 and -1.5. These are plain functions, so no window is opened.
TEST(AjustGVO, RoundsToHalvesWithExactHalvesDown) {
    const std::pair<float, float> casos[] = {{1.26f, 1.5f}, {1.25f, 1.0f}, {1.24f, 1.0f}, {-1.25f, -1.5f},
                                             {-0.75f, -1.0f}, {1.3f, 1.5f}, {0, 0}, {0.1f, 0}};
    for (const auto& [v, r] : casos) EXPECT_EQ(AjustGVO(v), r) << v;
    EXPECT_EQ(FlexSig(2), ">");
    EXPECT_EQ(FlexSig(-0.5f), "<");
    EXPECT_EQ(FlexSig(0), "");
}

TEST_F(FchCef2Grafico, ImmediateExtractionsAreWholeNumbersHalvesToEven) {
    Grafico({{1, 2.5f}, {2, 3.5f}, {3, -1.5f}}, [&](SurfaceGravacao& z) {
        EXPECT_TRUE(TemTextoEm(z, "2", 40.85, Linha(7), kVermelho));
        EXPECT_TRUE(TemTextoEm(z, "4", 46.95, Linha(7), kVermelho));
        EXPECT_TRUE(TemTextoEm(z, "-2", 40.85, Linha(8), kVermelho));
    });
}

TEST_F(FchCef2Grafico, FramesOfTheAnteroPosteriorPrediction) {
    struct Caso {
        float v51;
        double linhaMovida;
        bool seta;
    };
    // The moved line stands at 5.3 + V51. With V51 = 0 it shares its x with the fixed line, and
    // the two are told apart by their extent: the fixed one runs from 10 to -80, the moved one
    // from -10 to 80.
    for (const Caso& c : {Caso{2, 7.3, true}, Caso{0, 5.3, false}}) {
        Zerar();
        ParmSng[51] = c.v51;
        Abrir([&](FchCef2& f) {
            SurfaceGravacao& picF = Gravar(f, "PicF");
            SurfaceGravacao& picFs = Gravar(f, "PicFs");
            f.PicF_Paint();
            f.PicFs_Paint();
            EXPECT_TRUE(TemSeg(picF, 5.3, 10, 5.3, -80, kPreto));
            EXPECT_TRUE(TemSeg(picF, c.linhaMovida, -10, c.linhaMovida, 80, kPreto)) << c.v51;
            if (c.seta) {
                ASSERT_EQ(Segs(picFs).size(), 3u);
                // The tip is at x 0, with a shaft of 900 along the middle and two strokes that go
                // back 180 and open 60 to each side.
                EXPECT_TRUE(TemSeg(picFs, 900, 75, 0, 75, kVermelho, 0.5));
                EXPECT_TRUE(TemSeg(picFs, 0, 75, 180, 135, kVermelho, 0.5));
                EXPECT_TRUE(TemSeg(picFs, 0, 75, 180, 15, kVermelho, 0.5));
                for (const SegGvo& g : Segs(picFs)) EXPECT_EQ(g.largura, 2);
            } else {
                EXPECT_TRUE(Segs(picFs).empty());
            }
            f.Ok->click();
        });
    }
}

TEST_F(FchCef2Grafico, FinalMaximumPicturesShowTheRoundedValue) {
    struct Caso {
        float v72;
        const char* texto;
        bool seta;
    };
    // The arrow depends on the rounded value, not on V72 itself: 0.05 is not zero but rounds to
    // it, so no arrow is drawn. -0.09 also checks that the zero is written without a minus sign.
    for (const Caso& c : {Caso{1.3f, "1,5", true}, Caso{0.05f, "0,0", false}, Caso{-0.09f, "0,0", false}}) {
        Zerar();
        ParmSng[72] = c.v72;
        Abrir([&](FchCef2& f) {
            SurfaceGravacao& fp = Gravar(f, "PicFp");
            SurfaceGravacao& gp = Gravar(f, "PicGp");
            f.PicFp_Paint();
            f.PicGp_Paint();
            EXPECT_EQ(TodosTextos(fp), QStringList{c.texto});
            EXPECT_EQ(TodosTextos(gp), QStringList{c.texto});
            ASSERT_EQ(Textos(fp).size(), 1u);
            EXPECT_EQ(Textos(fp)[0].cor, CorQt(kVermelho));
            // Taken from PicFp and used for PicGp too, so the two pictures must have the same
            // ScaleWidth.
            const double w = fp.ScaleWidth();
            if (c.seta) {
                EXPECT_TRUE(TemSeg(fp, 4, 15, w - 6, 15, kVermelho)) << "PicFp points right";
                EXPECT_TRUE(TemSeg(gp, w - 6, 15, 4, 15, kVermelho)) << "PicGp points left";
            } else {
                EXPECT_TRUE(Segs(fp).empty());
                EXPECT_TRUE(Segs(gp).empty());
            }
            f.Ok->click();
        });
    }
}

// V92 = 2 puts line P at 2 and V42 = 1 puts line A at 1. Line C comes at 4, and the second caption
// is its distance from A, 4 - 1 = 3.
TEST_F(FchCef2Grafico, ProposalOfTheAnteriorLimit) {
    ParmSng[92] = 2;
    ParmSng[42] = 1;
    Abrir([&](FchCef2& f) {
        SurfaceGravacao& a = Gravar(f, "PicA");
        f.PicA_Paint();
        EXPECT_EQ(f.PaPrCs->Caption(), "2,0");
        EXPECT_EQ(f.PaAcCi->Caption(), "3,0");
        EXPECT_TRUE(TemSeg(a, 2, -1, 2, 3.7, kPreto)) << "line P";
        EXPECT_TRUE(TemSeg(a, 1, -1, 1, 4.4, kPreto)) << "line A";
        EXPECT_TRUE(TemSeg(a, 4, -1, 4, 3, kVermelho)) << "line C";
        EXPECT_TRUE(TemSeg(a, -3, -6, 3, 6, kPreto, 0.05)) << "crown 11";
        // The black crown 11 runs from (-3, -6) to (3, 6) and so meets x = 2 at y = 4. Taking that
        // point to (4, 0) adds (2, -4) to both ends, which gives (-1, -10) and (5, 2).
        EXPECT_TRUE(TemSeg(a, -1, -10, 5, 2, kVermelho, 0.05)) << "crown 11 moved from its crossing (2, 4) to (4, 0)";
        EXPECT_TRUE(TemSeg(a, 4, 0, 7, -9, kVermelho, 0.05)) << "crown 41 at (C, 0)";
        float cx = 0, cy = 0;
        EXPECT_TRUE(CruzDente11(f.DrwCoroa11, 0, 0, 1, 0, 3, 2, cx, cy));
        EXPECT_NEAR(cx, 2, 1e-5);
        EXPECT_NEAR(cy, 4, 1e-5);
        f.Ok->click();
    });
    // Line P beyond the crown: no crossing, crown 11 goes to (V39 + C, V40).
    Zerar();
    // The crown reaches from x -3 to 3, so a line P at 10 can't meet it. C is then 20 and V40 = 1,
    // and the ends (-3, -6) and (3, 6) move to (17, -5) and (23, 7).
    ParmSng[92] = 10;
    ParmSng[40] = 1;
    Abrir([&](FchCef2& f) {
        SurfaceGravacao& a = Gravar(f, "PicA");
        f.PicA_Paint();
        EXPECT_TRUE(TemSeg(a, 17, -5, 23, 7, kVermelho, 0.05));
        f.Ok->click();
    });
}

// The red crown 41 at (C, 0) turns by V44 whether or not crown 41's place (V42, V43) is
// known: turned a quarter, its outline (0, 0)-(1, -3) runs from (4, 0) to (13, 3).
TEST_F(FchCef2Grafico, TheRedCrown41TurnsByItsOwnAngle) {
    const struct {
        const char* caso;
        float v42, v43;
        bool preta;
    } casos[] = {{"V42 empty", SemValor, 0, false}, {"V43 empty", 1, SemValor, false}, {"both", 1, 0, true}};
    // The outline's far end, (1, -3), is drawn three times larger, as (3, -9). A quarter turn
    // makes (x, y) into (-y, x), so it becomes (9, 3) and, from (4, 0), reaches (13, 3). The black
    // crown starts from (V42, V43) = (1, 0) and reaches (10, 3), which needs both values to be
    // present.
    for (const auto& c : casos) {
        Zerar();
        ParmSng[92] = 2;
        ParmSng[42] = c.v42;
        ParmSng[43] = c.v43;
        ParmSng[44] = 90;
        Abrir([&](FchCef2& f) {
            SurfaceGravacao& a = Gravar(f, "PicA");
            f.PicA_Paint();
            EXPECT_TRUE(TemSeg(a, 4, 0, 13, 3, kVermelho, 0.05)) << c.caso;
            EXPECT_FALSE(TemSeg(a, 4, 0, 7, -9, kVermelho, 0.05)) << c.caso << ": never unturned";
            EXPECT_EQ(TemSeg(a, 1, 0, 10, 3, kPreto, 0.05), c.preta) << c.caso << ": the black crown 41 where it stands";
            f.Ok->click();
        });
    }
}

class FchCef2Impressao : public FchCef2Teste {
protected:
    void SetUp() override {
        FchCef2Teste::SetUp();
        // The page configuration is the data folder's, never one in the working folder.
        DirDados = dados_;
        imp_ = &ImpressoraTeste::UsarGravacao();
        // Comes after the recording printer is installed, so that the page's measures are read
        // from that one.
        LerDimImpressora();
        // The printed heading carries the date, which the test compares with 14/04/2026.
        FixarRelogio(QDateTime(QDate(2026, 4, 14), QTime(10, 0)));
    }
    void TearDown() override {
        // The printer is shared by the whole program, so it is put back before the base class
        // clears up, or later tests would print to this recording.
        ImpressoraTeste::Restaurar();
        FchCef2Teste::TearDown();
    }
    SurfaceGravacao* imp_ = nullptr;
};

TEST_F(FchCef2Impressao, BothTabsFramedOnOnePageUnderTheirCaptions) {
    ParmSng[93] = 2;
    int tabDepois = -1, tabCancelado = -1;
    // One reply for each click on Im: the first prints, the second cancels. Printing draws both
    // tabs but must leave the chosen one showing, so the first click is made from tab 1 and the
    // second from tab 0.
    MsgTeste::Responder({"Impressora", "cancelar"});
    Abrir([&](FchCef2& f) {
        f.SelecTab(1);
        f.Im->click();
        tabDepois = f.TabAtual();
        f.SelecTab(0);
        MsgTeste::EsquecerUltima();
        f.Im->click();
        tabCancelado = f.TabAtual();
        f.Ok->click();
    });
    EXPECT_EQ(tabDepois, 1);
    EXPECT_EQ(tabCancelado, 0);
    ASSERT_EQ(QtdMsgs(), 2u);
    EXPECT_EQ(Linhas(0).value(0), QString::fromUtf8("Imprimir Gráfico"));

    const auto imgs = imp_->DoTipo(OpGravada::Imagem);
    ASSERT_EQ(imgs.size(), 2u) << "nothing more after the cancelled choice";
    EXPECT_EQ(imp_->Trabalhos(), 1);
    // Both pictures, their frames and the headings have to fit on page 1.
    for (const OpGravada& o : imp_->Ops()) EXPECT_EQ(o.pagina, 1);
    EXPECT_EQ(imgs[0].tamImagem, QSize(790, 479));
    float esq = 0, T = 0, W = 0, base = 0;
    GetAreaCorpo(esq, T, W, base);
    // W is used as the right edge of the body, not as its width. Both pictures are 340 in from the
    // sides; the first is 5160 high and the second 6000, with 340 between them for the second
    // caption.
    const double retangulos[2][4] = {{esq + 340, T + 840, W - 340, T + 6000}, {esq + 340, T + 6340, W - 340, T + 12340}};
    for (int k = 0; k < 2; ++k) {
        const double* r = retangulos[k];
        // The recording keeps device coordinates, so the expected corners are converted before
        // they are compared.
        const QRectF esperado(QPointF(imp_->ParaDispX(r[0]), imp_->ParaDispY(r[1])),
                              QPointF(imp_->ParaDispX(r[2]), imp_->ParaDispY(r[3])));
        EXPECT_NEAR(imgs[k].ret.left(), esperado.left(), 0.01) << k;
        EXPECT_NEAR(imgs[k].ret.top(), esperado.top(), 0.01) << k;
        EXPECT_NEAR(imgs[k].ret.right(), esperado.right(), 0.01) << k;
        EXPECT_NEAR(imgs[k].ret.bottom(), esperado.bottom(), 0.01) << k;
        // A frame is four lines of width 4 with both ends on the picture's edge; the half unit of
        // slack allows for rounding to the device.
        int moldura = 0;
        for (const OpGravada& l : imp_->DoTipo(OpGravada::Linha))
            if (l.caneta.largura == 4 && esperado.adjusted(-0.5, -0.5, 0.5, 0.5).contains(l.p1) &&
                esperado.adjusted(-0.5, -0.5, 0.5, 0.5).contains(l.p2))
                ++moldura;
        EXPECT_EQ(moldura, 4) << k;
    }
    const char* legendas[] = {"Quadros Vetoriais", "Gráfico Vetorial Ortodôntico"};
    // TextWidth and TextHeight measure with the current font, so the captions' font is set again
    // before their places are worked out.
    imp_->FontName = "Ms Sans Serif";
    imp_->FontSize = 10;
    imp_->FontBold = true;
    const double xc = imp_->ScaleWidth() / 2 + imp_->ScaleLeft();
    QStringList textos;
    for (const OpGravada& o : imp_->DoTipo(OpGravada::Texto)) textos << o.texto;
    for (int k = 0; k < 2; ++k) {
        const QString t = QString::fromUtf8(legendas[k]);
        bool achou = false;
        for (const OpGravada& o : imp_->DoTipo(OpGravada::Texto)) {
            if (o.texto != t || !o.negrito || o.tamanho != 10) continue;
            achou = true;
            EXPECT_NEAR(o.p1.x(), imp_->ParaDispX(xc - imp_->TextWidth(t) / 2), 0.5);
            // The caption's top is 1.2 text heights above its picture, which leaves a fifth of a
            // line between them.
            EXPECT_NEAR(o.p1.y(), imp_->ParaDispY(retangulos[k][1] - 1.2 * imp_->TextHeight(t)), 0.5);
        }
        EXPECT_TRUE(achou) << legendas[k];
    }
    for (const char* t : {"Nome: TESTE", "Nº.Cad: 42", "14/04/2026"})
        EXPECT_TRUE(textos.join('\n').contains(QString::fromUtf8(t))) << t << "\n" << textos.join('\n').toStdString();
}

TEST_F(FchCef2Impressao, PdfHasOnePageWithTwoPictures) {
    QTemporaryDir pdf;
    // Set before the recording printer is dropped, so that the printer used next sends its pages
    // to this folder.
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
    ImpressoraTeste::Restaurar();
    PrnTwipsX = PrnTwipsY = 0;
    MsgTeste::Responder({"Impressora"});
    Abrir([&](FchCef2& f) {
        f.Im->click();
        // Closes the document, so that the PDF is complete before the folder is listed.
        Printer().EndDoc();
        f.Ok->click();
    });
    const QStringList arqs = QDir(pdf.path()).entryList({"*.pdf", "*.PDF"}, QDir::Files);
    // Undone before the assertion below, which would leave the test on failure with the variable
    // still set for the tests that follow.
    qunsetenv("LUMENO_PRINT_TO");
    ImpressoraTeste::Restaurar();
    ASSERT_EQ(arqs.size(), 1);
    const QString arq = pdf.path() + "/" + arqs[0];
    const QString info = RodarPoppler("pdfinfo", {arq});
    // The line break after the 1 keeps a count such as 10 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    const QStringList imagens = RodarPoppler("pdfimages", {"-list", arq}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(imagens.size(), 2 + 2) << "two header lines and two pictures";
    const QString txt = RodarPoppler("pdftotext", {"-layout", arq, "-"});
    for (const char* t : {"Quadros Vetoriais", "Gráfico Vetorial Ortodôntico", "Nome: TESTE"})
        EXPECT_TRUE(txt.contains(QString::fromUtf8(t))) << t << "\n" << txt.toStdString();
}

}  // namespace
}  // namespace lumeno::teste
