/*
 * Exercises the helpers that work on a window's controls: finding and stepping in combos, enabling
 * a run of buttons, looking up loaded windows and fonts, reading option groups, sizing text boxes
 * and printing part of a window. Each test that needs controls builds its own Form and creates
 * them in it through Novo. Control sizes are in twips, 15 to a pixel, and printing goes to a
 * recording surface whose operations are then read back.
 */
#include <gtest/gtest.h>

#include "base/globals.h"
#include "kit/control_helpers.h"
#include "platform/surface_recording.h"

using namespace lumeno;

namespace {

TEST(Combos, LocComboTrimsBothSidesSelComboOnlyTheRight) {
    Form f("F");
    auto* cb = f.Novo<ComboBox>("Cb");
    cb->AddItem("xyz");
    cb->AddItem("abc  ");
    cb->SetListIndex(0);
    EXPECT_EQ(LocCombo(*cb, "  abc"), 1);
    EXPECT_EQ(LocCombo(*cb, "ABC"), 1);
    EXPECT_EQ(LocCombo(*cb, "nada"), -1);
    // The search fails here and must leave the selection where it was, at 0.
    SelCombo(*cb, "  abc");
    EXPECT_EQ(cb->ListIndex(), 0) << "leading blanks count for SelCombo";
    SelCombo(*cb, "ABC");
    EXPECT_EQ(cb->ListIndex(), 1);
    ComboProx(*cb);
    EXPECT_EQ(cb->ListIndex(), 1) << "stays on the last";
    ComboAnt(*cb);
    ComboAnt(*cb);
    EXPECT_EQ(cb->ListIndex(), 0) << "stays on the first";
    auto* vazio = f.Novo<ComboBox>("Vazio");
    ComboProx(*vazio);
    EXPECT_EQ(vazio->ListIndex(), -1);
}

// The two buttons mark the ends of the range, both included, so 2 to 5 change. Outro also has
// index 3 but another name, and must stay enabled.
TEST(HabilitarFaixa, OnlyTheMembersInTheRange) {
    Form f("F");
    std::vector<CommandButton*> b;
    for (int i = 0; i < 8; ++i) b.push_back(f.Novo<CommandButton>("Bt", i));
    f.Novo<CommandButton>("Outro", 3);
    HabilitarFaixa(false, *b[2], *b[5]);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b[i]->Enabled(), i < 2 || i > 5) << i;
    EXPECT_TRUE(f.Ctl("Outro", 3)->Enabled());
    HabilitarFaixa(true, *b[5], *b[2]);
    EXPECT_FALSE(b[3]->Enabled()) << "first above last changes none";
}

TEST(FormAberto, LoadedWindowsByNameIgnoringCase) {
    EXPECT_FALSE(FormAberto("FchImg"));
    {
        Form f("FchImg");
        // Hidden but still loaded, the window counts as open; it stops counting once the scope
        // destroys it.
        f.hide();
        EXPECT_TRUE(FormAberto("fchimg"));
    }
    EXPECT_FALSE(FormAberto("FchImg"));
}

TEST(FonteExiste, UsableFontsStandForTheOriginalNames) {
    EXPECT_TRUE(FonteExiste("Courier New"));
    EXPECT_TRUE(FonteExiste("Arial"));
    EXPECT_FALSE(FonteExiste("Fonte Que Nao Existe 123"));
    EXPECT_FALSE(FonteExiste(""));
    EXPECT_EQ(FonteUsavel("Courier New"), "Liberation Mono");
}

TEST(Opcoes, GetOpcaoSelAndAjustTextBox) {
    Form f("F");
    auto* o0 = f.Novo<OptionButton>("Op", 0);
    auto* o1 = f.Novo<OptionButton>("Op", 1);
    EXPECT_EQ(GetOpcaoSel(*o0), -1);
    o1->SetValue(true);
    // The group is reached through one of its members, so asking o0 still gives the index of o1.
    EXPECT_EQ(GetOpcaoSel(*o0), 1);

    auto* t = f.Novo<TextBox>("T");
    t->SetHeight(270);
    t->SetFontSize(12);
    AjustTextBox(*t, 0);
    EXPECT_DOUBLE_EQ(t->Height(), 270);
    EXPECT_DOUBLE_EQ(t->FontSize(), 9);
    AjustTextBox(*t, 315);
    EXPECT_DOUBLE_EQ(t->Height(), 315);
}

TEST(ImprAreaForm, PrintsTheAreaStretchedAndFramed) {
    Form f("GrfOrto");
    f.resize(400, 300);
    auto* aux = f.Novo<PictureBox>("PicAux");
    aux->hide();
    SurfaceGravacao impr(1000, 1400);
    ImprAreaForm(f, 10, 20, 310, 220, 1000, 2000, 7000, 6000, impr);
    // The area is 300 by 200 pixels and the capture one pixel more on each side: 302 * 15 = 4530
    // and 202 * 15 = 3030.
    EXPECT_DOUBLE_EQ(aux->Width(), 4530);
    EXPECT_DOUBLE_EQ(aux->Height(), 3030);

    const auto imgs = impr.DoTipo(OpGravada::Imagem);
    ASSERT_EQ(imgs.size(), 1u);
    EXPECT_EQ(imgs[0].tamImagem, QSize(302, 202));
    EXPECT_DOUBLE_EQ(imgs[0].ret.left(), 1000.0 / 15);
    EXPECT_DOUBLE_EQ(imgs[0].ret.width(), 6000.0 / 15);
    const auto linhas = impr.DoTipo(OpGravada::Linha);
    ASSERT_EQ(linhas.size(), 4u);
    for (const OpGravada& l : linhas) EXPECT_EQ(l.caneta.largura, 4);
    // The four lines run round the target as a closed path: the first starts at the top left, the
    // second ends at the bottom right and the fourth returns to the start.
    EXPECT_EQ(linhas[0].p1, QPointF(1000.0 / 15, 2000.0 / 15));
    EXPECT_EQ(linhas[1].p2, QPointF(7000.0 / 15, 6000.0 / 15));
    EXPECT_EQ(linhas[3].p2, QPointF(1000.0 / 15, 2000.0 / 15));
    // The frame is drawn 4 wide, and the surface's own width must be back at 1 afterwards.
    EXPECT_EQ(impr.DrawWidth, 1);
}

}  // namespace
