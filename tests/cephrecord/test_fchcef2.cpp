// The vector graph window: what it takes and hands back, its keys and choices, absent
// values, damaged crowns, and its opening from the record window's "Gráfico".
#include "fchcef2_fixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTabBar>
#include <cstring>

#include "fchcef_fixture.h"

namespace lumeno::teste {
namespace {

constexpr int32_t kVermelho = 255;

// Compares the bytes, so a change in the last bit of the float shows up, as do 0 and -0, which ==
// would call equal.
bool MesmosBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Box 1 stands for V51, box 4 for V54 and boxes 8 to 10 for V62 to V64. What the boxes show is
// already validated: 2.27 is cut to one decimal as 2,3, 1.234 to two as 1,23, 0 rises to 11, 60
// falls to 48 and 13.6 becomes the whole number 14. After OK the record holds those shown values,
// not the ones it came with.
TEST_F(FchCef2Teste, LoadValidatesAndOkHandsEveryValueBack) {
    ParmSng[51] = 2.27f;
    ParmSng[54] = 1.234f;
    ParmSng[62] = 0;
    ParmSng[63] = 60;
    ParmSng[64] = 13.6f;
    // The sum lands on the next float above 0.1f. V10 and V99 have more digits than a box's one or
    // two decimals would keep, so a trip through text or rounding would alter their bits.
    ParmSng[10] = 0.1f + 1e-8f;
    ParmSng[99] = -123456.79f;
    const float v10 = ParmSng[10], v99 = ParmSng[99];
    Abrir([](FchCef2& f) {
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Gráfico Vetorial Ortodôntico (00042-TESTE)"));
        const struct {
            int caixa;
            const char* texto;
        } casos[] = {{1, "2,3"}, {4, "1,23"}, {8, "11"}, {9, "48"}, {10, "14"}, {2, "0,0"}, {14, "0,00"}};
        for (const auto& c : casos) EXPECT_EQ(f.TxBox[c.caixa]->Text(), c.texto) << "TxBox " << c.caixa;
        EXPECT_EQ(f.TabAtual(), 0);
        EXPECT_TRUE(f.FrTab[0]->isEnabled());
        EXPECT_FALSE(f.FrTab[1]->isEnabled());
        f.Ok->click();
    });
    EXPECT_EQ(ParmSng[51], 2.3f);
    EXPECT_EQ(ParmSng[54], 1.23f);
    EXPECT_EQ(ParmSng[62], 11.0f);
    EXPECT_EQ(ParmSng[63], 48.0f);
    EXPECT_EQ(ParmSng[64], 14.0f);
    EXPECT_TRUE(MesmosBits(ParmSng[10], v10));
    EXPECT_TRUE(MesmosBits(ParmSng[99], v99));
}

TEST_F(FchCef2Teste, EscClosesAsOkShiftEscDoesNothingEnterMovesOn) {
    ParmSng[51] = 1;
    // Starts as true, the opposite of what is expected, so the test fails if the lambda is never
    // run.
    bool fechouComShift = true, abertaDepois = false;
    Abrir([&](FchCef2& f) {
        // QApplication::focusWidget() answers for the active window, so the window is activated
        // and the events are handled before the first key is sent.
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        f.TxBox[1]->setFocus();
        QApplication::processEvents();
        QTest::keyClick(f.TxBox[1], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.TxBox[2]) << "Enter goes to the next value box";
        QTest::keyClick(f.TxBox[2], Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), f.TxBox[1]) << "Shift+Enter goes back";

        // Changing tab enables that tab's frame, disables the other and puts the focus in the
        // tab's first box: 4 on tab 1, 1 on tab 0.
        f.SelecTab(1);
        EXPECT_EQ(QApplication::focusWidget(), f.TxBox[4]);
        EXPECT_TRUE(f.FrTab[1]->isEnabled());
        EXPECT_FALSE(f.FrTab[0]->isEnabled());
        f.SelecTab(0);
        EXPECT_EQ(QApplication::focusWidget(), f.TxBox[1]);

        // The text is typed and the box is never left, so V51 = 4.5 at the end shows that Esc
        // takes what is in the box at that moment. Shift+Esc has to be tried first, while the
        // window is still open.
        f.TxBox[1]->setText("4,5");
        QTest::keyClick(&f, Qt::Key_Escape, Qt::ShiftModifier);
        fechouComShift = !f.isVisible();
        QTest::keyClick(&f, Qt::Key_Escape);
        abertaDepois = f.isVisible();
    });
    EXPECT_FALSE(fechouComShift);
    EXPECT_FALSE(abertaDepois);
    EXPECT_EQ(ParmSng[51], 4.5f) << "Esc hands the values back as OK does";
}

// The list position is the code in V61 less one, and the check boxes 1 to 3 stand for V58 to V60,
// with -1 for ticked and 0 for not.
TEST_F(FchCef2Teste, ClassListAndCheckBoxes) {
    struct Caso {
        float v61;
        int indice;
    };
    // Codes 1 to 11 have an entry: 3 selects position 2 and 11 selects position 10. Below the
    // range (0), above it (12) or between two codes (2.5) nothing is selected, and OK must still
    // give V61 back as it came.
    const Caso casos[] = {{0, -1}, {12, -1}, {3, 2}, {6, 5}, {11, 10}, {2.5f, -1}};
    for (const Caso& c : casos) {
        Zerar();
        ParmSng[61] = c.v61;
        Abrir([&](FchCef2& f) {
            ASSERT_EQ(f.CbClass->ListCount(), 11);
            // Positions 2 and 5 have the same text, so a code can't be found from the text: 6
            // would turn into 3.
            EXPECT_EQ(f.CbClass->List(2), "Classe II/D2");
            EXPECT_EQ(f.CbClass->List(5), "Classe II/D2");
            EXPECT_EQ(f.CbClass->ListIndex(), c.indice) << c.v61;
            f.Ok->click();
        });
        EXPECT_EQ(ParmSng[61], c.v61) << "an untouched class comes back as it was";
    }

    Zerar();
    ParmSng[58] = 0;
    ParmSng[59] = -1;
    // 1000000 is the record's mark for an empty value; it must not be taken as a non-zero, ticked
    // one.
    ParmSng[60] = 1000000;
    Abrir([](FchCef2& f) {
        EXPECT_EQ(f.CkBox[1]->Value(), 0);
        EXPECT_EQ(f.CkBox[2]->Value(), 1);
        EXPECT_EQ(f.CkBox[3]->Value(), 0) << "an empty value is not ticked";
        f.SelecTab(1);
        f.CbClass->SetListIndex(5);
        // The signal is sent by hand, as a choice made by the user would send it, after the
        // position is set.
        emit f.CbClass->activated(5);
        f.CkBox[1]->click();
        f.CkBox[2]->click();
        f.CkBox[2]->click();
        f.Ok->click();
    });
    EXPECT_EQ(ParmSng[61], 6.0f) << "the sixth entry is code 6, though its text is the third's";
    EXPECT_EQ(ParmSng[58], -1.0f);
    EXPECT_EQ(ParmSng[59], -1.0f) << "clicked twice: ticked again";
    EXPECT_EQ(ParmSng[60], 1000000.0f) << "returned unchanged unless clicked";
}

TEST_F(FchCef2Teste, TypingRedrawsItsFramePicturesAtOnceAndTheGraphWhenShown) {
    // With box 1 at 2 this gives a (p)RAP of 2 - 0.5 = 1.5. The moved line of PicF goes from its
    // place at 5.3 to 5.3 + 2 = 7.3, and the three lines of PicFs are a shaft and the two strokes
    // of its head.
    ParmSng[72] = 0.5f;
    Abrir([&](FchCef2& f) {
        SurfaceGravacao& picF = Gravar(f, "PicF");
        SurfaceGravacao& picFs = Gravar(f, "PicFs");
        SurfaceGravacao& picFt = Gravar(f, "PicFt");
        SurfaceGravacao& picZ = Gravar(f, "PicZ");
        f.TxBox[1]->setText("2");
        EXPECT_TRUE(TemSeg(picF, 7.3, -10, 7.3, 80, 0)) << "the moved line follows the box";
        EXPECT_EQ(picFs.DoTipo(OpGravada::Linha).size(), 3u);
        EXPECT_EQ(TodosTextos(picFt), QStringList{"1,5"}) << "(p)RAP = V51 - V72";
        EXPECT_TRUE(picZ.Ops().empty()) << "the graph is not drawn while its tab is hidden";
        EXPECT_EQ(f.RapDir, 1.5f);

        f.SelecTab(1);
        ASSERT_FALSE(picZ.Ops().empty());
        // (p)RAP 1.5 on the right: row 3 runs from the centre 2.7 units towards -x.
        EXPECT_TRUE(TemSeg(picZ, 19.8, 29.375, 19.8 - 2.7, 29.375, 255));
        // The recording keeps growing, so a second drawing is seen as a higher count than the one
        // taken here.
        const int antes = static_cast<int>(picZ.Ops().size());
        f.TxBox[14]->setText("1");
        EXPECT_GT(static_cast<int>(picZ.Ops().size()), antes) << "box 14 draws the graph again";
        f.Ok->click();
    });
    EXPECT_EQ(ParmSng[51], 2.0f);
    EXPECT_EQ(ParmSng[68], 1.0f);
}

// Each half of the window follows its own box: (p)RAP, its RO(EF) sum and the graph's upper
// band; box 3 redraws frame H. PicB is the fixed sketch with the red reference line.
TEST_F(FchCef2Teste, EachHalfFollowsItsBoxAndBoxThreeRedrawsFrameH) {
    struct Caso {
        const char* lado;
        // caixa picks the box and also the value, V(50 + caixa); ro is the index of that side's
        // RO(EF), V93 or V94.
        int caixa, ro;
        const char *pic, *seta, *rap, *soma;
        // xMovida belongs to the side's frame picture; the other three are in the graph's units,
        // where the left half mirrors the right about x = 50: 19.8 faces 80.2 and 44.51 faces
        // 55.49.
        double xMovida, centro, ponta, xRo;
    };
    const Caso casos[] = {
        {"right", 1, 93, "PicF", "PicFs", "PicFt", "PicSomDir", 7.3, 19.8, 19.8 - 2.7, 44.51},
        {"left", 2, 94, "PicG", "PicGs", "PicGt", "PicSomEsq", -7.3, 80.2, 80.2 + 2.7, 55.49},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lado);
        // ParmSng lives in the fixture, so without this the left case would start with the values
        // the right one handed back.
        Zerar();
        ParmSng[72] = 0.5f;
        ParmSng[c.ro] = 2;
        ParmSng[45] = 1;
        Abrir([&](FchCef2& f) {
            SurfaceGravacao& pic = Gravar(f, c.pic);
            SurfaceGravacao& seta = Gravar(f, c.seta);
            SurfaceGravacao& rap = Gravar(f, c.rap);
            SurfaceGravacao& soma = Gravar(f, c.soma);
            SurfaceGravacao& picH = Gravar(f, "PicH");
            SurfaceGravacao& picHs = Gravar(f, "PicHs");
            SurfaceGravacao& picB = Gravar(f, "PicB");
            SurfaceGravacao& picZ = Gravar(f, "PicZ");
            f.TxBox[c.caixa]->setText("2");
            EXPECT_TRUE(TemSeg(pic, c.xMovida, -10, c.xMovida, 80, 0)) << "the moved line follows the box";
            EXPECT_EQ(seta.DoTipo(OpGravada::Linha).size(), 3u);
            EXPECT_EQ(TodosTextos(rap), QStringList{"1,5"}) << "(p)RAP = V51 or V52 - V72";
            EXPECT_EQ(c.caixa == 1 ? f.RapDir : f.RapEsq, 1.5f);
            // Both sums are painted, but soma records just the one of this case's side, where V93
            // or V94 = 2 reads 2,0.
            f.PicSomDir_Paint();
            f.PicSomEsq_Paint();
            EXPECT_EQ(TodosTextos(soma), QStringList{"2,0"});
            f.PicB_Paint();
            EXPECT_TRUE(TemSeg(picB, 18, -10, 18, 10, kVermelho));
            // Must come before box 3 is changed: it shows that typing in box 1 or 2 leaves frame H
            // alone.
            EXPECT_TRUE(picH.Ops().empty());
            f.TxBox[3]->setText("1");
            EXPECT_TRUE(TemSeg(picH, 1, -2, 1, 88, 0)) << "V45";
            EXPECT_TRUE(TemSeg(picH, 2, 2, 2, -88, 0)) << "V45 + V53";
            EXPECT_EQ(picHs.DoTipo(OpGravada::Linha).size(), 3u);

            f.SelecTab(1);
            // Row 3 runs 1.5 x 1.8 units from its half's centre outwards; RO(EF) on row 1.
            EXPECT_TRUE(TemSeg(picZ, c.centro, 29.375, c.ponta, 29.375, kVermelho));
            EXPECT_TRUE(TemTextoEm(picZ, "2,0", c.xRo, 33.875, kVermelho));
            f.Ok->click();
        });
        EXPECT_EQ(ParmSng[50 + c.caixa], 2.0f);
        EXPECT_EQ(ParmSng[53], 1.0f);
    }
}

// Empty values of the record: never shown, summed or drawn as a number, and kept.
TEST_F(FchCef2Teste, AbsentValuesStayAbsentAndDrawNothing) {
    // V51, V62 and V68 are boxes 1, 8 and 14; V92 feeds line P and, through it, line C and the red
    // crowns. The values set next are present, so the test also sees that the gaps don't take
    // their neighbours with them: V42 = 1 still gives line A.
    for (int n : {51, 62, 68, 92}) ParmSng[n] = 1000000;
    ParmSng[58] = 1000000;
    ParmSng[93] = 2;
    ParmSng[94] = 1;
    ParmSng[39] = 0;
    ParmSng[42] = 1;
    // Filled inside the lambda and read after Abrir returns, so the recordings have to outlive the
    // visit to the window.
    std::vector<SurfaceGravacao*> todas;
    Abrir([&](FchCef2& f) {
        for (int i : {1, 8, 14}) EXPECT_EQ(f.TxBox[i]->Text(), "") << "TxBox " << i;
        EXPECT_EQ(f.PaPrCs->Caption(), "");
        SurfaceGravacao& picF = Gravar(f, "PicF");
        SurfaceGravacao& picFs = Gravar(f, "PicFs");
        SurfaceGravacao& picFt = Gravar(f, "PicFt");
        SurfaceGravacao& picA = Gravar(f, "PicA");
        SurfaceGravacao& picZ = Gravar(f, "PicZ");
        todas = {&picF, &picFs, &picFt, &picA, &picZ};
        f.PicF_Paint();
        f.PicFs_Paint();
        f.PicFt_Paint();
        f.PicA_Paint();
        EXPECT_EQ(Segs(picF).size(), 1u) << "only the fixed line";
        EXPECT_TRUE(picFs.DoTipo(OpGravada::Linha).empty());
        // The texts are joined, so an empty string sent to the picture is accepted; a digit is
        // not.
        EXPECT_TRUE(TodosTextos(picFt).join("").isEmpty());
        EXPECT_TRUE(picFt.DoTipo(OpGravada::Linha).empty());
        EXPECT_EQ(f.PaAcCi->Caption(), "");
        EXPECT_FALSE(TodosTextos(picA).contains("P"));
        EXPECT_FALSE(TodosTextos(picA).contains("C"));
        EXPECT_TRUE(TodosTextos(picA).contains("A"));
        for (const SegGvo& g : Segs(picA)) EXPECT_NE(g.cor, CorQt(255)) << "no line C, no red crown";

        f.SelecTab(1);
        // No (p)RAP, no right upper vectors; no V68 arrows, final vectors or space values.
        EXPECT_FALSE(TemTextoEm(picZ, "0,0", 44.51, 29.375, 255)) << "no (p)RAP value";
        for (const SegGvo& g : Segs(picZ)) {
            // A width over 1 tells the arrows from narrow marks. V68 = 1 would give shafts 1.8
            // wide on rows 5 and 7, at y 24.875 and 20.375.
            const bool longa = std::fabs(g.x2 - g.x1) > 1;
            EXPECT_FALSE(longa && g.cor == CorQt(0) && (Perto(g.y1, 24.875, 0.01) || Perto(g.y1, 20.375, 0.01)))
                << "no V68 arrow";
            // The limit at 37.8 leaves out the RO(EF) indicator, also red and on row 1 but
            // starting at 38.618, which V93 = 2 does draw.
            EXPECT_FALSE(longa && g.x1 < 37.8 && Perto(g.y1, 33.875, 0.01) && g.cor == CorQt(255))
                << "no right upper vector";
        }
        EXPECT_TRUE(TemTextoEm(picZ, "2,0", 44.51, 33.875, 255)) << "RO(EF) is there";
        EXPECT_FALSE(TemTextoEm(picZ, "2,0", 9.9, 8.625, 255)) << "no final vector";
        // The lower band has its values: V93 and V53 are there.
        EXPECT_TRUE(TemSeg(picZ, 19.8, 15.875, 23.4, 15.875, 255));
        f.Ok->click();
    });
    for (int n : {51, 62, 68, 92, 58}) EXPECT_EQ(ParmSng[n], 1000000.0f) << "V" << n;
    // Last sweep over the five recordings: the mark for an empty value must not have reached a
    // picture as text.
    for (SurfaceGravacao* s : todas)
        for (const QString& t : TodosTextos(*s)) EXPECT_FALSE(t.contains("1000000")) << t.toStdString();
}

// An empty box stays empty until a number is typed. V62 matters most here, since a 0 in it is
// raised to 11 on load: an empty text read as 0 would come back as 11 instead of 1000000.
TEST_F(FchCef2Teste, AbsentValueTakesATypedNumber) {
    ParmSng[51] = 1000000;
    ParmSng[62] = 1000000;
    Abrir([](FchCef2& f) {
        f.TxBox[8]->setFocus();
        f.TxBox[8]->LostFocus();
        EXPECT_EQ(f.TxBox[8]->Text(), "") << "leaving the empty box keeps it empty";
        f.TxBox[1]->setText("1,5");
        f.Ok->click();
    });
    EXPECT_EQ(ParmSng[51], 1.5f);
    EXPECT_EQ(ParmSng[62], 1000000.0f);
}

TEST_F(FchCef2Teste, DamagedCrownsAreSaidOnceAndTheRestIsDrawn) {
    struct Caso {
        const char* nome;
        // Runs after both crown files have been written whole, so each case spoils one file and
        // not the leftovers of the case before.
        std::function<void()> preparar;
        QStringList mensagem;
    };
    // A missing file is reported with its full path in one message. A file that is there but has
    // no curve loads with NumCurvas 0 and no message, so its expected list is empty.
    const Caso casos[] = {
        {"missing 41", [this] { QFile::remove(prog_ + "COROA-41.DRW"); },
         {QString::fromUtf8("O arquivo [") + prog_ + QString::fromUtf8("COROA-41.DRW] não foi encontrado.")}},
        {"11 without a curve", [this] { GravarCoroa("COROA-11.DRW", {}); }, {}},
    };
    for (const Caso& c : casos) {
        GravarCoroa("COROA-11.DRW", {{-1, -2}, {1, 2}});
        GravarCoroa("COROA-41.DRW", {{0, 0}, {1, -3}});
        c.preparar();
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        Zerar();
        ParmSng[92] = 2;
        ParmSng[42] = 1;
        Abrir([&](FchCef2& f) {
            SurfaceGravacao& picA = Gravar(f, "PicA");
            f.PicA_Paint();
            const bool sem41 = f.DrwCoroa41.NumCurvas == 0, sem11 = f.DrwCoroa11.NumCurvas == 0;
            // Lines P, A and C stand whatever the crowns.
            EXPECT_TRUE(TemSeg(picA, 2, -1, 2, 3.7, 0)) << c.nome;
            EXPECT_TRUE(TemSeg(picA, 4, -1, 4, 3, 255)) << c.nome;
            // Crown 41's curve starts with a dot at its origin; crown 11 draws one line each time.
            int linhasCoroa = 0;
            // Width 2 marks the crowns' lines, the straight lines P, A and C being of another
            // width. Each crown that loaded is drawn twice, in black and in red, so both cases
            // come to 2: the missing 41 gives 2 + 0 and the empty 11 gives 0 + 2.
            for (const SegGvo& g : Segs(picA))
                if (g.largura == 2) ++linhasCoroa;
            EXPECT_EQ(linhasCoroa, (sem11 ? 0 : 2) + (sem41 ? 0 : 2)) << c.nome;
            EXPECT_EQ(f.PaAcCi->Caption(), "3,0");
            f.Ok->click();
        });
        // Stops here on a wrong count, because the lines below read message 0.
        ASSERT_EQ(QtdMsgs(), static_cast<size_t>(c.mensagem.size())) << c.nome;
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(Linhas(0), c.mensagem);
            EXPECT_EQ(Fig(0), "1");
        }
    }
}

// Reached as the user reaches it: the record window's "Gráfico" on a GVOINTER record.
class FchCef2DoRegistro : public FchCefTeste {};

TEST_F(FchCef2DoRegistro, GraficoOpensTheVectorGraphAndTakesItsValuesBack) {
    // A definition of type GVOINTER with a single V layout; it must be on disk before the record
    // window opens.
    QStringList l = {"Steiner", "Steiner", "GVOINTER", "VARS:  01", "LAYOUT:"};
    l << Layout('V', {{3, "Um"}, {48, "@E"}, {52, "01"}}) << "FINAL" << "XXXFINALXXX";
    GravarBytes(prog_ + "STEINER.CF0", GravarLinhasDef(l));
    SetRegional(RegionalPtBr());
    QString titulo;
    Abrir([&](FchCef& f) {
        f.Est.ValoresExame[0][0] = 45000;
        // A reference into the window's own table, so the checks after the click see what the
        // chart handed back. Row n holds Vn; row 0 was set just above and is skipped by the loop.
        TabValoresExame& v = f.Est.ValoresExame;
        for (int i = 1; i <= 99; ++i) v[i][0] = 0;
        v[51][0] = 2.27f;
        // Queued before the click, because the chart is modal: click() returns only when the chart
        // has closed, and this lambda is what closes it.
        ModalTeste::Enfileirar([&](QDialog& d) {
            // The cast is to a reference, so a dialog of another type throws instead of being read
            // as the chart.
            auto& g = dynamic_cast<FchCef2&>(d);
            titulo = g.windowTitle();
            g.TxBox[2]->setText("1,5");
            QTest::keyClick(&g, Qt::Key_Escape);
            // It leaves with the hourglass; the record window, active again, takes it off.
            ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        });
        f.Grafico->click();
        // Checked after the click has returned: the wait cursor seen inside the lambda must be
        // gone by now.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(v[51][0], 2.3f) << "validated in the chart";
        EXPECT_EQ(v[52][0], 1.5f);
        EXPECT_TRUE(f.Alterado());
        f.Ok->click();
    });
    EXPECT_EQ(titulo, QString::fromUtf8("Gráfico Vetorial Ortodôntico (00042-TESTE)"));
}

}  // namespace
}  // namespace lumeno::teste
