// Template maintenance on the table: deleting keeps numbers dense and the placements with
// their templates, swapping rows, mirror, scale, turn, outlines taken from free lines, and
// the transfer text with its limits.
#include <gtest/gtest.h>

#include <memory>

#include "tracing/workspace/template_edit.h"

namespace lumeno {
namespace {

// Templates 1..n named Ti, button i, caption Ci, one curve through (i, i) and (i, -i).
std::unique_ptr<TabelaEstruturas> Tabela(int n) {
    auto t = std::make_unique<TabelaEstruturas>();
    t->Num = static_cast<int16_t>(n);
    for (int i = 1; i <= n; ++i) {
        t->Ordem[i] = static_cast<int16_t>(i);
        t->Nome[i] = QString("T%1").arg(i);
        t->BotaoDireto[i] = static_cast<int16_t>(i);
        t->CaptionBotao[i] = QString("C%1").arg(i);
        // The handle is (i/2, -i/2); the mirror and scale checks start from (0.5, -0.5) of
        // template 1.
        t->AlcaX[i] = 0.5f * i;
        t->AlcaY[i] = -0.5f * i;
        t->NumCurvas[i] = 1;
        t->NumPontos[i][1] = 2;
        t->PtX[i][1][1] = static_cast<float>(i);
        t->PtY[i][1][1] = static_cast<float>(i);
        t->PtX[i][1][2] = static_cast<float>(i);
        t->PtY[i][1][2] = static_cast<float>(-i);
    }
    return t;
}

TEST(ExcluirEstrutura, TheLastTemplateTakesTheFreedNumberAndThePlacementsFollow) {
    auto t = Tabela(5);
    TracadoExame tra;
    for (int i = 1; i <= 5; ++i) tra.Estrut[i] = {2.0f + i, 3.0f, 1.0f, 0.0f};
    // Row entry 2 is taken out of 1, 2, 3, 4, 5, and template 5 is then renumbered to 2, giving 1,
    // 3, 4, 2. The placements are indexed by template number, so they have to move in the same
    // step.
    EXPECT_TRUE(ExcluirEstrutura(*t, 2, &tra));
    EXPECT_EQ(t->Num, 4);
    EXPECT_EQ((std::vector<int>{t->Ordem[1], t->Ordem[2], t->Ordem[3], t->Ordem[4]}), (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(t->Nome[2], "T5");
    EXPECT_EQ(t->BotaoDireto[2], 5);
    EXPECT_EQ(t->CaptionBotao[2], "C5");
    EXPECT_EQ(t->PtX[2][1][1], 5.0f);
    EXPECT_EQ(tra.Estrut[2].X, 7.0f) << "template 5's placement moved with it";
    EXPECT_EQ(tra.Estrut[5].X, 0.0f) << "the deleted template's placement is gone";
    EXPECT_EQ(tra.Estrut[1].X, 3.0f);
    EXPECT_EQ(tra.Estrut[3].X, 5.0f);
    // The last row: nothing moves, its placement goes.
    auto u = Tabela(3);
    TracadoExame t2;
    t2.Estrut[3] = {4, 4, 1, 0};
    EXPECT_TRUE(ExcluirEstrutura(*u, 3, &t2));
    EXPECT_EQ(u->Num, 2);
    EXPECT_EQ(t2.Estrut[3].X, 0.0f);
    // An empty table stays empty.
    auto v = Tabela(0);
    EXPECT_FALSE(ExcluirEstrutura(*v, 1, &t2));
    EXPECT_EQ(v->Num, 0);
}

TEST(TrocarLinhasEstrut, RowsKeepTheirNamesAndExchangeTheRest) {
    auto t = Tabela(3);
    TrocarLinhasEstrut(*t, 1, 2);
    // Rows are turned into template numbers through the new order, so the checks hold for an
    // exchange of contents as well as for one of numbers.
    const int a = t->Ordem[1], b = t->Ordem[2];
    EXPECT_EQ(t->Nome[a], "T1");
    EXPECT_EQ(t->Nome[b], "T2");
    EXPECT_EQ(t->BotaoDireto[a], 2);
    EXPECT_EQ(t->CaptionBotao[b], "C1");
    EXPECT_EQ(t->PtX[a][1][1], 2.0f);
}

TEST(TransformarEstrutura, MirrorScaleAndTurn) {
    auto t = Tabela(2);
    // The target comes first, then the source: template 2 becomes template 1 with x negated and y
    // kept, so the handle (0.5, -0.5) turns into (-0.5, -0.5).
    EspelharEstrutura(*t, 2, 1);
    EXPECT_EQ(t->AlcaX[2], -0.5f);
    EXPECT_EQ(t->AlcaY[2], -0.5f);
    EXPECT_EQ(t->PtX[2][1][1], -1.0f);
    EXPECT_EQ(t->PtY[2][1][2], -1.0f);
    EXPECT_EQ(t->Nome[2], "T2");
    // Source 0 is an entry that Tabela leaves unfilled; mirroring it empties the target's curves
    // and handle.
    EspelharEstrutura(*t, 1, 0);
    EXPECT_EQ(t->NumCurvas[1], 0);
    EXPECT_EQ(t->AlcaX[1], 0.0f);
    EXPECT_EQ(t->AlcaY[1], 0.0f);

    auto e = Tabela(1);
    EscalarEstrutura(*e, 1, 2.0f);
    EXPECT_EQ(e->AlcaX[1], 1.0f);
    EXPECT_EQ(e->PtY[1][1][2], -2.0f);
    EscalarEstrutura(*e, 1, 0.0f);
    EXPECT_EQ(e->PtX[1][1][1], 0.0f);

    auto g = Tabela(1);
    g->PtX[1][1][1] = 1;
    g->PtY[1][1][1] = 0;
    // A positive angle, in degrees, takes (1, 0) to (0, 1). The tolerance is needed since the
    // cosine of 90 degrees does not come out as an exact zero in floating point.
    GirarEstrutura(*g, 1, 90);
    EXPECT_NEAR(g->PtX[1][1][1], 0.0f, 1e-6);
    EXPECT_NEAR(g->PtY[1][1][1], 1.0f, 1e-6);
}

TEST(CopiarContornoEstrut, AQuarterOfTheSmoothedLineAroundTheFirstLandmark) {
    auto t = Tabela(1);
    TracadoExame tra;
    tra.NumLinhas = 1;
    tra.NumPtsLinha[1] = 2;
    tra.LinhaX[1][1] = 5;
    tra.LinhaY[1][1] = 5;
    tra.LinhaX[1][2] = 9;
    tra.LinhaY[1][2] = 5;
    // Coordinates are taken relative to the first landmark and divided by 4. The handle is the
    // second landmark treated so: ((7 - 5) / 4, (9 - 5) / 4) = (0.5, 1).
    EXPECT_TRUE(CopiarContornoEstrut(*t, 1, tra, 5, 5, 7, 9));
    EXPECT_FLOAT_EQ(t->AlcaX[1], 0.5f);
    EXPECT_FLOAT_EQ(t->AlcaY[1], 1.0f);
    ASSERT_EQ(t->NumCurvas[1], 1);
    ASSERT_EQ(t->NumPontos[1][1], 5);
    // The line runs from 0 to 1 after the division. Its one segment is cut into four steps that
    // follow 3t² - 2t³: t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    const float xs[] = {0, 0.15625f, 0.5f, 0.84375f, 1};
    for (int p = 1; p <= 5; ++p) {
        EXPECT_NEAR(t->PtX[1][1][p], xs[p - 1], 1e-5) << p;
        EXPECT_NEAR(t->PtY[1][1][p], 0.0f, 1e-6) << p;
    }
    // Seven lines: the first five only.
    tra.NumLinhas = 7;
    for (int f = 2; f <= 7; ++f) {
        tra.NumPtsLinha[f] = 50;
        for (int p = 1; p <= 50; ++p) tra.LinhaX[f][p] = static_cast<float>(p), tra.LinhaY[f][p] = static_cast<float>(f);
    }
    EXPECT_FALSE(CopiarContornoEstrut(*t, 1, tra, 0, 0, 0, 0));
    EXPECT_EQ(t->NumCurvas[1], 5);
    // 49 segments of four steps and the end point make 4 * 49 + 1 = 197 points.
    EXPECT_EQ(t->NumPontos[1][5], 197);
}

TEST(LixoEstrut, TheTransferTextAndItsLimits) {
    auto t = Tabela(2);
    t->Nome[1] = "SELA";
    t->AlcaX[1] = 0.5f;
    t->AlcaY[1] = -1.25f;
    t->NumPontos[1][1] = 2;
    t->PtX[1][1][1] = 0;
    t->PtY[1][1][1] = 0;
    t->PtX[1][1][2] = 1.5f;
    t->PtY[1][1][2] = 2;
    // One value per line, ended by CR LF: name, handle x and y, curve count, then for each curve
    // its point count and x, y pairs. Counts have a blank on either side, and .5 is written
    // without its leading zero.
    const QByteArray lixo = MontarLixo(*t, 1);
    EXPECT_EQ(lixo, QByteArray("SELA\r\n.5\r\n-1.25\r\n 1 \r\n 2 \r\n0\r\n0\r\n1.5\r\n2\r\n"));
    LerLixo(lixo, *t, 2);
    EXPECT_EQ(t->Nome[2], "SELA");
    EXPECT_EQ(t->BotaoDireto[2], 2) << "the button is not part of it";
    EXPECT_EQ(t->CaptionBotao[2], "C2");
    EXPECT_EQ(t->AlcaY[2], -1.25f);
    EXPECT_EQ(t->PtX[2][1][2], 1.5f);
    EXPECT_EQ(MontarLixo(*t, 2), lixo);

    // Damaged texts are read within the table.
    QByteArray grande = "X\r\n1\r\n1\r\n9\r\n";
    // The declared counts are backed by values, so the text is whole and the surplus is dropped: 5
    // of 9 curves and 200 of 500 points stay.
    for (int c = 1; c <= 9; ++c) {
        grande += "500\r\n";
        for (int p = 1; p <= 500; ++p) grande += QByteArray::number(c) + "\r\n" + QByteArray::number(p) + "\r\n";
    }
    // A text that ends before what it declares is refused whole: the template keeps its
    // name, handle and outline (1 curve of 2 points).
    const struct {
        const char* caso;
        QByteArray texto;
        bool inteiro;
        int curvas;
        int pontos1;
    } casos[] = {
        {"9 curves of 500 points", grande, true, 5, 200},
        {"not numbers", "Y\r\nabc\r\n--\r\n1\r\n2\r\nx\r\n1e999\r\n3\r\n4\r\n", true, 1, 2},
        {"no last line end", "V\r\n0\r\n0\r\n1\r\n1\r\n5\r\n6", true, 1, 1},
        {"a count below zero", "W\r\n0\r\n0\r\n-3\r\n", true, 0, 2},
        {"cut in a curve's points", "Z\r\n1\r\n2\r\n1\r\n40\r\n1\r\n", false, 1, 2},
        {"cut before the second curve", "Z\r\n1\r\n2\r\n2\r\n1\r\n7\r\n8\r\n", false, 1, 2},
        {"cut before the count", "Z\r\n1\r\n", false, 1, 2},
        {"a huge count, cut", "Z\r\n1\r\n2\r\n32767\r\n32767\r\n1\r\n", false, 1, 2},
        {"empty", "", false, 1, 2},
    };
    for (const auto& c : casos) {
        auto u = Tabela(1);
        EXPECT_EQ(LerLixo(c.texto, *u, 1), c.inteiro) << c.caso;
        EXPECT_EQ(u->NumCurvas[1], c.curvas) << c.caso;
        // A negative curve count gives 0 curves but leaves the old point count 2 of curve 1 in
        // place.
        EXPECT_EQ(u->NumPontos[1][1], c.pontos1) << c.caso;
        if (!c.inteiro) {
            // The name is the first line of the text, yet it stays T1: nothing may be stored until
            // the text has proved long enough.
            EXPECT_EQ(u->Nome[1], "T1") << c.caso;
            EXPECT_EQ(u->AlcaX[1], 0.5f) << c.caso;
            EXPECT_EQ(u->PtX[1][1][1], 1.0f) << c.caso;
        }
    }
    auto u = Tabela(1);
    LerLixo("Y\r\nabc\r\n--\r\n1\r\n2\r\nx\r\n1e999\r\n3\r\n4\r\n", *u, 1);
    // Text that is no number reads as 0 and still uses up its line, so the later 3 lands in the
    // second point's x.
    EXPECT_EQ(u->AlcaX[1], 0.0f);
    EXPECT_EQ(u->PtX[1][1][1], 0.0f);
    EXPECT_EQ(u->PtX[1][1][2], 3.0f);
}

}  // namespace
}  // namespace lumeno
