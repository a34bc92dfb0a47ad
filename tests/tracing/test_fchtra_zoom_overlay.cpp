// The tracing window's zoom panel (size limits, drag and drop, pointer moves), image B's
// scale and turn, the caption of a large picture, the comparison registrations that draw
// structures or a legend, and the red line of a Shift-drag.
#include <QMouseEvent>

#include "platform/surface_recording.h"
#include "tests/tracing/fchtra_fixture.h"
#include "tracing/files/struct_templates.h"

namespace lumeno::teste {
namespace {

// A new QImage holds undefined pixels, so the fill is what makes later comparisons with an exact
// colour meaningful.
QImage Cheia(int w, int h, Qt::GlobalColor c) {
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

// Sends a mouse event to a widget at (x, y) pixels of it, as the pointer would.
void Mouse(QWidget* w, QEvent::Type tipo, QPointF p, Qt::MouseButton botao, Qt::KeyboardModifiers mod = {}) {
    // Follows Qt's rules for mouse events: buttons() no longer holds a button being released, and
    // a move has no causing button, only held ones. A move sent with NoButton is therefore plain
    // hovering, and one sent with LeftButton is a drag.
    const Qt::MouseButtons botoes = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(botao);
    QMouseEvent e(tipo, p, w->mapToGlobal(p), tipo == QEvent::MouseMove ? Qt::NoButton : botao, botoes, mod);
    // sendEvent delivers before it returns, so the caller can check the window's state on its next
    // line, and the event may live on the stack.
    QCoreApplication::sendEvent(w, &e);
}

class FchTraZoom : public FchTraTeste {
protected:
    // A window with a 600 x 500 white picture A and the zoom panel shown.
    static void ComPainel(FchTra& w) {
        // Twips, at 15 to a pixel: a window of 1000 x 700 pixels.
        w.SetTamanhoExt(1000 * 15, 700 * 15);
        w.ImgExame[1].SetImagem(Cheia(600, 500, Qt::white));
        w.CkImg[1]->SetValue(1);
        // Runs after the picture is set and its box ticked, and before the zoom button is pressed,
        // so that the panel opens over a composed picture.
        w.MontImagemTela(0);
        w.BtZoom->click();
        ASSERT_TRUE(w.CntPaZoom->Visible());
    }
    // The panel's width in picture units.
    static double LargUnid(FchTra& w) {
        // Width() is in twips: dividing by TwipsX gives pixels, and the units per pixel of Pic
        // turn those into the scale that the limits are stated in.
        return w.CntPaZoom->Width() * w.Pic->Sup().UnidadesPorPixelX() / TwipsX;
    }
};

TEST_F(FchTraZoom, PanelGrowsAndShrinksWithinItsLimits) {
    FchTra w;
    ComPainel(w);
    const double limite = 0.7 * w.Pic->Sup().ScaleWidth();
    // Growing stops once the width has passed 0.7 x ScaleWidth; shrinking once below 6.
    struct Caso {
        // A pointer to the window's button member, so one loop can drive either button and parado
        // can tell which limit applies.
        CommandButton* FchTra::*botao;
        bool parado(double larg, double lim) const { return botao == &FchTra::BtAum ? larg > lim : larg < 6; }
    };
    // The shrinking case starts from the full size the growing case left, so it walks the whole
    // range down.
    for (const Caso c : {Caso{&FchTra::BtAum}, Caso{&FchTra::BtDim}}) {
        int cliques = 0;
        double antes = -1;
        // The cap keeps a button that never stops from hanging the test; the check after the loop
        // turns reaching 60 clicks into a failure.
        while (cliques < 60) {
            antes = LargUnid(w);
            (w.*c.botao)->click();
            ++cliques;
            const double depois = LargUnid(w);
            // The picture inside follows the panel: 443 twips to a unit, less the margins.
            EXPECT_NEAR(w.PicZoom->Width(), depois * 443 - 120, 16);
            // Units per pixel are negative vertically because the picture's y grows upwards while
            // pixels grow downwards; the minus sign gives a positive height. The tolerance of 16
            // twips is just over one pixel.
            EXPECT_NEAR(w.PicZoom->Height(), w.CntPaZoom->Height() * -w.Pic->Sup().UnidadesPorPixelY() / TwipsY * 443 - 420,
                        16);
            // An unchanged width means the click was refused. It leaves before the next check,
            // with antes holding the width at which the refusal came.
            if (depois == antes) break;
            // The limit is tested on the width before the click, so the last accepted step may
            // overshoot it. With a limit of 14, a panel 13.9 wide may still grow, but one 14.1
            // wide may not.
            EXPECT_FALSE(c.parado(antes, limite)) << "changed past its limit at " << antes;
        }
        EXPECT_LT(cliques, 60);
        EXPECT_TRUE(c.parado(antes, limite)) << antes;
    }
    // Without a picture on screen nothing changes.
    FchTra vazio;
    vazio.BtZoom->click();
    vazio.ImgTela.Limpar();
    const double larg = vazio.CntPaZoom->Width();
    vazio.BtAum->click();
    EXPECT_EQ(vazio.CntPaZoom->Width(), larg);
}

// Each case hovers, presses, drags and releases. An accepted drop shifts the panel by the release
// point less the grab point: for the first case (300 - 170, 200 - 28), which is 130 pixels right
// and 172 down.
TEST_F(FchTraZoom, ADropKeepsTheGrabPointUnderThePointer) {
    FchTra w;
    ComPainel(w);
    QWidget* painel = w.CntPaZoom;
    const QPoint inicio = painel->pos();
    const QPointF pega(170, 28);  // between the buttons and the picture
    struct Caso {
        const char* nome;
        QPointF soltarNoPainel;  // release point, pixels of the panel as it stood
        bool move;
    };
    const Caso casos[] = {
        {"on Pic", QPointF(300, 200), true},
        {"on the panel itself", QPointF(100, 60), true},
        {"right of Pic", QPointF(5000, 40), false},
    };
    for (const Caso& c : casos) {
        // Every case starts from the same place, since an accepted drop leaves the panel
        // elsewhere.
        painel->move(inicio);
        // The grab point is taken from this hovering move, before the press, and kept in twips:
        // 170 x 15 = 2550 and 28 x 15 = 420.
        Mouse(painel, QEvent::MouseMove, pega, Qt::NoButton);
        EXPECT_FLOAT_EQ(w.PegaZoomX, 170 * 15) << c.nome;
        EXPECT_FLOAT_EQ(w.PegaZoomY, 28 * 15) << c.nome;
        Mouse(painel, QEvent::MouseButtonPress, pega, Qt::LeftButton);
        // Moves while dragging do not change the grab point.
        Mouse(painel, QEvent::MouseMove, c.soltarNoPainel, Qt::LeftButton);
        EXPECT_FLOAT_EQ(w.PegaZoomX, 170 * 15) << c.nome;
        // pos() is relative to the panel's parent, so adding the release point gives the drop in
        // the parent's pixels, comparable with the panel's new position.
        const QPoint alvo = inicio + c.soltarNoPainel.toPoint();
        Mouse(painel, QEvent::MouseButtonRelease, c.soltarNoPainel, Qt::LeftButton);
        if (c.move) {
            EXPECT_NEAR(painel->x() + pega.x(), alvo.x(), 1) << c.nome;
            EXPECT_NEAR(painel->y() + pega.y(), alvo.y(), 1) << c.nome;
        } else {
            // A drop far beyond the window's 1000 pixels is refused, and the panel stays exactly
            // where it was, with no tolerance.
            EXPECT_EQ(painel->pos(), inicio) << c.nome;
        }
        // The drag must end on a refused drop as well as on an accepted one.
        EXPECT_FALSE(w.ArrastandoZoom) << c.nome;
    }
}

TEST_F(FchTraZoom, PointerMovesDrawTheLensOnlyWhileThePanelShows) {
    FchTra w;
    ComPainel(w);
    // A black mark on the picture so the lens has something to show.
    w.ImgExame[1].SetImagem([] {
        QImage i = Cheia(600, 500, Qt::white);
        // The mark covers pixels 90 to 109 both ways, so the pointer at (100, 100) is inside it.
        for (int u = 90; u < 110; ++u)
            for (int v = 90; v < 110; ++v) i.setPixelColor(u, v, Qt::black);
        return i;
    }());
    // The screen picture was composed from the plain white one, so it has to be built again to
    // take in the mark.
    w.MontImagemTela(0);
    for (const bool mostrado : {false, true}) {
        // The button toggles the panel: ComPainel left it shown, so the first round hides it and
        // the second brings it back.
        if (w.CntPaZoom->Visible() != mostrado) w.BtZoom->click();
        // Green occurs nowhere in the picture, so any drawing in the lens shows as a sample that
        // is no longer green.
        w.PicZoom->Imagem().fill(Qt::green);
        Mouse(w.Pic, QEvent::MouseMove, QPointF(100, 100), Qt::NoButton);
        // The pointer's position is recorded in picture units in both rounds, whether or not the
        // lens is drawn.
        EXPECT_NEAR(w.Estado().UltPosX, w.Pic->Sup().DeDispX(100), 1e-4) << mostrado;
        EXPECT_NEAR(w.Estado().UltPosY, w.Pic->Sup().DeDispY(100), 1e-4) << mostrado;
        const QImage& z = w.PicZoom->Imagem();
        bool verde = true;
        for (int u = 0; u < z.width() && verde; u += 7)
            for (int v = 0; v < z.height() && verde; v += 7) verde = z.pixelColor(u, v) == QColor(Qt::green);
        EXPECT_EQ(verde, !mostrado) << mostrado;
    }
}

// Scaling by 1.5 takes 101 x 60 to 151.5 x 90, and a quarter turn then swaps the sides to 90 x
// 152. The tolerance of one pixel covers the rounding.
TEST_F(FchTraZoom, ImageBIsScaledThenTurned) {
    struct Caso {
        float escala, rotacao;
        int larg, alt;
    };
    const Caso casos[] = {{1.5f, 0, 152, 90}, {1.5f, 90, 90, 152}, {1.0f, 0, 101, 60}};
    for (const Caso& c : casos) {
        mundo::ExameMundo ex;
        ex.tipo = 1;
        ex.exame = 2;
        ex.tra = TraComPonto(46000);
        ex.tra.Overlay.Escala = c.escala;
        ex.tra.Overlay.Rotacao = c.rotacao;
        // Image A gets a size unlike any expected result, so it cannot pass for image B.
        ex.largA = 40, ex.altA = 50;
        ex.largB = 101, ex.altB = 60;
        ASSERT_TRUE(mundo::GravarExame(dados_, 123, ex, NomesLaterais()));
        FchTra w;
        w.OpExa[2]->click();
        EXPECT_NEAR(w.ImgExame[2].Largura(), c.larg, 1) << c.escala << " " << c.rotacao;
        EXPECT_NEAR(w.ImgExame[2].Altura(), c.alt, 1) << c.escala << " " << c.rotacao;
    }
}

TEST_F(FchTraZoom, CaptionGivesThePatientAndThePictureSize) {
    mundo::ExameMundo ex;
    ex.tipo = 1;
    ex.exame = 3;
    ex.tra = TraComPonto(46000);
    ex.largA = 2000, ex.altA = 2500;
    ASSERT_TRUE(mundo::GravarExame(dados_, 123, ex, NomesLaterais()));
    FchTra w;
    w.OpExa[3]->click();
    // The title pads the patient number to five digits and gives the stored picture's own 2000 x
    // 2500, not its size on screen.
    EXPECT_EQ(w.windowTitle(),
              QString::fromUtf8("Traçado Cefalométrico (00123-MARIA DA SILVA)  Dimensão: 2000x2500 pixels"));
}

// Registrations that bring structures or extra legends: what is drawn, in which colour
// and order.
TEST_F(FchTraZoom, RegistrationsWithStructuresAndLegends) {
    FchTra w;
    auto tab = std::make_unique<TabelaEstruturas>();
    tab->Num = 1;
    tab->NumCurvas[1] = 1;
    tab->NumPontos[1][1] = 2;
    tab->PtX[1][1][1] = 0, tab->PtY[1][1][1] = 0;
    tab->PtX[1][1][2] = 1, tab->PtY[1][1][2] = 1;
    // TabEstruturas is shared by the whole program: it is copied here and put back at the end, or
    // later tests would find only this one template.
    auto guardada = std::make_unique<TabelaEstruturas>(TabEstruturas);
    TabEstruturas = *tab;
    SurfaceGravacao g(400, 400);
    // x runs from 0 to 20 rightwards and y from 20 at the top down to 0, which makes 20 pixels to
    // a unit on the 400-pixel surface.
    g.Scale(0, 20, 20, 0);
    w.Estado().SupPic = &g;
    static std::array<DefTipoExame, 6> defs;
    // Numbered codes make a legend name its landmark: "L46" can only come from point 46.
    for (int n = 1; n <= 120; ++n) defs[1].Pontos[n].Cod = QString("L%1").arg(n);
    w.Estado().DefTipos = defs;
    w.Estado().TipoAtual = 1;
    for (int n : {2, 13, 26, 31, 40, 46, 97}) {
        // The remainders spread the points over distinct places inside the scale: point 46 lands
        // on (3, 7) and point 31 on (6, 6). Both tracings get the same coordinates.
        w.Estado().Tra.PtX[n] = w.TraCmp.PtX[n] = 2.0f + n % 9;
        w.Estado().Tra.PtY[n] = w.TraCmp.PtY[n] = 3.0f + n % 7;
    }
    w.Estado().Tra.Estrut[1] = {5, 5, 1, 0};
    w.TraCmp.Estrut[1] = {6, 6, 1, 0};
    w.TraCmp.NumLinhas = 1;
    w.TraCmp.NumPtsLinha[1] = 3;
    // Points count from 1, so the leading 0 is a filler and the line runs through (2, 2), (3, 3)
    // and (4, 2).
    w.TraCmp.LinhaX[1] = {0, 2, 3, 4};
    w.TraCmp.LinhaY[1] = {0, 2, 3, 2};
    {
        // With their signals blocked, these controls change without running connected slots during
        // the set-up; the drawing waits for RedrawTracado. The blockers end with this block.
        const QSignalBlocker b(w.CbCmp), b1(w.CkPts), b2(w.CkEst), b3(w.CkCon);
        w.CkPts->SetValue(0);
        w.CkEst->SetValue(0);
        w.CkCon->SetValue(0);
        w.CbCmp->SetListIndex(1);
    }
    const QColor amarelo(255, 255, 0);
    struct Caso {
        QString registro;
        int vermelhas, amarelas;  // red segments, yellow structure strokes
        QStringList legendas;
    };
    const Caso casos[] = {
        {"Xi-Pm", 1, 1, {"L46", "L31"}},
        {"Ba-N CC", 2 + 8, 0, {"L13", "L2", "L26", "L40", "L97"}},
    };
    for (const Caso& c : casos) {
        w.RegistroCmp = c.registro;
        // Drops the previous case's operations, so the counts and indices below belong to this
        // redraw alone.
        g.LimparOps();
        w.RedrawTracado();
        int vermelhas = 0, amarelas = 0, ultimaAmarela = -1, primeiraAzulEstr = -1;
        const auto& ops = g.Ops();
        for (int i = 0; i < static_cast<int>(ops.size()); ++i) {
            if (ops[i].tipo != OpGravada::Linha) continue;
            if (ops[i].caneta.cor == QColor(Qt::red)) ++vermelhas;
            if (ops[i].caneta.cor == amarelo) ++amarelas, ultimaAmarela = i;
            // The structure of the exam on screen runs from (5, 5) to (6, 4).
            if (ops[i].caneta.cor == QColor(Qt::blue) && std::abs(g.DeDispX(ops[i].p1.x()) - 5) < 1e-3 &&
                primeiraAzulEstr < 0)
                primeiraAzulEstr = i;
        }
        EXPECT_EQ(vermelhas, c.vermelhas) << c.registro.toStdString();
        EXPECT_EQ(amarelas, c.amarelas) << c.registro.toStdString();
        if (c.amarelas > 0) {
            EXPECT_GE(primeiraAzulEstr, 0);
            // Indices follow drawing order, so the last yellow stroke coming before the first blue
            // one puts every compared structure underneath those of the exam on screen.
            EXPECT_LT(ultimaAmarela, primeiraAzulEstr) << "compared structures first";
        }
        QStringList legendas;
        for (const auto& t : g.DoTipo(OpGravada::Texto)) legendas << t.texto;
        // Comparing whole lists checks the order of the legends as well as their texts.
        EXPECT_EQ(legendas, c.legendas) << c.registro.toStdString();
    }
    // g is destroyed before w, so the window must stop pointing at it before the test ends.
    w.Estado().SupPic = &w.Pic->Sup();
    TabEstruturas = *guardada;
}

TEST_F(FchTraZoom, ShiftDragDrawsARedLineFromThePressToThePointer) {
    FchTra w;
    w.SetTamanhoExt(1000 * 15, 700 * 15);
    // Larger than the window, so both scroll bars have room to move.
    w.ImgExame[1].SetImagem(Cheia(2000, 2500, Qt::white));
    w.CkImg[1]->SetValue(1);
    w.MontImagemTela(0);
    w.UpdBarrasRolagem();
    w.Hsc->setValue(100);
    w.Vsc->setValue(100);
    QTest::keyPress(&w, Qt::Key_A, Qt::ShiftModifier);
    ASSERT_EQ(w.Estado().ShiftTeclado, 1);
    // In view: the line runs from the press to the pointer, red over the white picture.
    const QPointF a(100, 100), meio(300, 200);
    Mouse(w.Pic, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::ShiftModifier);
    Mouse(w.Pic, QEvent::MouseMove, meio, Qt::LeftButton, Qt::ShiftModifier);
    // The midpoint of the drag is (200, 150). The search takes in its eight neighbours because
    // rasterising may put the line a pixel aside.
    const QPoint m = ((a + meio) / 2).toPoint();
    bool vermelho = false;
    for (int du = -1; du <= 1 && !vermelho; ++du)
        for (int dv = -1; dv <= 1 && !vermelho; ++dv)
            vermelho = w.Pic->Imagem().pixelColor(m.x() + du, m.y() + dv) == QColor(Qt::red);
    EXPECT_TRUE(vermelho);
    // Thirty pixels below the midpoint the picture is still white, so what was drawn is a line and
    // not a filled area.
    EXPECT_EQ(w.Pic->Imagem().pixelColor(m + QPoint(0, 30)), QColor(Qt::white));
    Mouse(w.Pic, QEvent::MouseButtonRelease, meio, Qt::LeftButton, Qt::ShiftModifier);
    // From (5.00, 10.00) to (3.00, 11.00) cm with the bars at 100.
    w.Hsc->setValue(100);
    w.Vsc->setValue(100);
    Surface& s = w.Pic->Sup();
    Mouse(w.Pic, QEvent::MouseButtonPress, QPointF(s.ParaDispX(5.0), s.ParaDispY(10.0)), Qt::LeftButton,
          Qt::ShiftModifier);
    Mouse(w.Pic, QEvent::MouseButtonRelease, QPointF(s.ParaDispX(3.0), s.ParaDispY(11.0)), Qt::LeftButton,
          Qt::ShiftModifier);
    // The picture follows the pointer: 2 cm to the left adds 59 to the horizontal bar and 1 cm up
    // adds 30 to the vertical one, about 29.5 steps to a centimetre.
    EXPECT_EQ(w.Hsc->value(), 159);
    EXPECT_EQ(w.Vsc->value(), 130);
}

}  // namespace
}  // namespace lumeno::teste
