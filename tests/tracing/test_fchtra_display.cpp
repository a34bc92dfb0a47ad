// The tracing window's picture: composition of images A and B, the view's scale and scroll,
// the layer boxes, the overlay redraw on a recording surface, the Shift-drag, bad image
// files and the zoom lens.
#include <QFile>
#include <functional>

#include "analyses/geometry/curves.h"
#include "base/msg.h"
#include "images/data/draw_zoom.h"
#include "kit/masks.h"
#include "platform/surface_batch.h"
#include "platform/surface_image.h"
#include "platform/surface_recording.h"
#include "tests/tracing/fchtra_fixture.h"
#include "tests/tracing/imagem_gravada.h"
#include "tools/world/analysis_tables.h"
#include "tools/world/image_builder.h"
#include "tracing/files/struct_templates.h"

namespace lumeno::teste {
namespace {

QImage Cheia(int w, int h, Qt::GlobalColor c) {
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

// A window whose view is largVista x altVista pixels, showing a white image A alone.
void SoImagemABranca(FchTra& w, int largVista, int altVista, int largura, int altura) {
    w.SetTamanhoExt(largVista * 15, altVista * 15);
    w.ImgExame[1].SetImagem(Cheia(largura, altura, Qt::white));
    w.ImgExame[2].Limpar();
    w.CkImg[1]->SetValue(1);
}

class FchTraExibicao : public FchTraTeste {
protected:
    // Scrolls the view to its corners and between; at each, Pic's picture must be that of
    // desenhar's calls (blue, one pixel wide, in the view's scale) over the bare view, the
    // current point included.
    // A 400 x 300 view over a white 900 x 700 image A with one layer ticked, no comparison.
    static void SoUmaCamada(FchTra& w, CheckBox* camada) {
        SoImagemABranca(w, 400, 300, 900, 700);
        for (CheckBox* c : {w.CkPts, w.CkLeg, w.CkCon, w.CkEst, w.CkTra}) c->SetValue(c == camada ? 1 : 0);
        w.CbCmp->SetListIndex(0);
        w.Estado().ImagemAtual = 1;
    }
    static void CadaVistaContraReferencia(FchTra& w, const std::function<void(SurfaceImagem&)>& desenhar) {
        w.MontImagemTela(0);
        w.UpdBarrasRolagem();
        const int hm = w.Hsc->maximum(), vm = w.Vsc->maximum();
        ASSERT_GT(hm, 100);
        ASSERT_GT(vm, 100);
        const std::pair<int, int> vistas[] = {{0, 0}, {hm, vm}, {hm / 2, vm / 3}, {37, vm}, {hm, 11}};
        for (const auto& [h, v] : vistas) {
            SCOPED_TRACE(testing::Message() << "view " << h << "," << v);
            {
                const QSignalBlocker b1(w.Hsc), b2(w.Vsc);
                w.Hsc->setValue(h);
                w.Vsc->setValue(v);
            }
            w.MontImagemTela(0);
            const Surface& pic = w.Pic->Sup();
            SurfaceImagem ref(w.Pic->Imagem().width(), w.Pic->Imagem().height(), 15.0);
            ref.Imagem() = w.ImgTela.Imagem().copy();
            ref.Scale(pic.ScaleLeft(), pic.ScaleTop(), pic.ScaleLeft() + pic.ScaleWidth(),
                      pic.ScaleTop() + pic.ScaleHeight());
            ref.DrawWidth = 1;
            ref.DrawStyle = 0;
            ref.DrawMode = 13;
            ref.ForeColor = 0xFF0000;
            desenhar(ref);
            EXPECT_TRUE(ref.Imagem() != w.ImgTela.Imagem());
            EXPECT_TRUE(w.Pic->Imagem() == ref.Imagem());
            EXPECT_EQ(pic.CurrentX(), ref.CurrentX());
            EXPECT_EQ(pic.CurrentY(), ref.CurrentY());
        }
    }
    // Pixel (u, v) of Pic's picture as a colour.
    static QColor Px(FchTra& w, int u, int v) { return w.Pic->Imagem().pixelColor(u, v); }
    // Puts A (100 x 100 red) and B (50 x 50 blue at (10, 20)) in the window.
    static void AeB(FchTra& w) {
        w.ImgExame[1].SetImagem(Cheia(100, 100, Qt::red));
        w.ImgExame[2].SetImagem(Cheia(50, 50, Qt::blue));
        w.Estado().Tra.Overlay.DeslocX = 10;
        w.Estado().Tra.Overlay.DeslocY = 20;
    }
};

TEST_F(FchTraExibicao, CompositionOfImagesAAndB) {
    FchTra w;
    w.SetTamanhoExt(1000 * 15, 700 * 15);
    AeB(w);
    struct Caso {
        bool a, b;
        int mix, lado;
        bool neg;
        QPoint ponto;
        QColor esperado;
    };
    const Caso casos[] = {
        {true, true, 100, 1, false, {15, 25}, Qt::blue},
        {true, true, 100, 1, false, {5, 5}, Qt::red},
        {false, true, 50, 1, false, {15, 25}, Qt::blue},   // B alone over a white canvas
        {false, true, 50, 1, false, {5, 5}, Qt::white},
        {false, false, 50, 1, false, {5, 5}, Qt::white},
        {false, false, 50, 1, false, {99, 99}, Qt::white},
        {true, true, 100, 1, true, {5, 5}, Qt::cyan},
        {true, true, 50, 2, false, {5, 5}, Qt::blue},      // side B: B alone, no offset
    };
    for (const Caso& c : casos) {
        const QSignalBlocker b1(w.ScrlMix), b2(w.CkImg[1]), b3(w.CkImg[2]);
        w.ScrlMix->setValue(c.mix);
        w.CkImg[1]->SetValue(c.a);
        w.CkImg[2]->SetValue(c.b);
        w.Estado().ImagemAtual = static_cast<int16_t>(c.lado);
        w.VerNegativo = c.neg;
        w.MontImagemTela(0);
        EXPECT_EQ(Px(w, c.ponto.x(), c.ponto.y()), c.esperado)
            << c.a << c.b << " mix " << c.mix << " side " << c.lado << " at " << c.ponto.x() << "," << c.ponto.y();
    }
    EXPECT_EQ(w.LargImgTela, 50);  // side B sized the picture from B
    // Brightness and contrast at the bars' middle leave the picture as it is.
    w.Estado().ImagemAtual = 1;
    w.VerNegativo = false;
    w.Brilho->setValue(50);
    w.Contraste->setValue(50);
    w.MontImagemTela(0);
    EXPECT_EQ(Px(w, 5, 5), QColor(Qt::red));
    EXPECT_NEAR(Px(w, 15, 25).red(), 128, 2);  // half of each at the mix's middle
    EXPECT_NEAR(Px(w, 15, 25).blue(), 128, 2);
}

// Tab B releases the negative ribbon through its click: back on A the picture is positive and
// one click turns the negative on again.
TEST_F(FchTraExibicao, TabBReleasesTheNegative) {
    FchTra w;
    w.SetTamanhoExt(1000 * 15, 700 * 15);
    AeB(w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto aba = [&](int quartos) { QTest::mouseClick(w.PicTab, Qt::LeftButton, {}, QPoint(w.PicTab->width() * quartos / 4, 4)); };
    QTest::mouseClick(w.Negativo, Qt::LeftButton);
    ASSERT_TRUE(w.Negativo->isChecked());
    EXPECT_EQ(Px(w, 5, 5), QColor(Qt::cyan));
    aba(3);
    ASSERT_EQ(w.Estado().ImagemAtual, 2);
    EXPECT_FALSE(w.Negativo->isChecked());
    EXPECT_FALSE(w.VerNegativo);
    aba(1);
    ASSERT_EQ(w.Estado().ImagemAtual, 1);
    EXPECT_FALSE(w.Negativo->isChecked());
    EXPECT_EQ(Px(w, 5, 5), QColor(Qt::red));
    QTest::mouseClick(w.Negativo, Qt::LeftButton);
    EXPECT_TRUE(w.Negativo->isChecked());
    EXPECT_EQ(Px(w, 5, 5), QColor(Qt::cyan));
}

// The composed picture has the pixels of image A with B mixed in over the whole picture,
// then cut to the view and adjusted, whatever the view, mix, offset and adjustments.
TEST_F(FchTraExibicao, ComposedPixelsAreThoseOfTheWholePictureCut) {
    FchTra w;
    w.SetTamanhoExt(400 * 15, 300 * 15);
    QImage a(900, 700, QImage::Format_RGB32), b(600, 500, QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) a.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x + y) & 255));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) b.setPixel(x, y, qRgb((y * 3) & 255, (x * 11) & 255, (x ^ y) & 255));
    w.ImgExame[1].SetImagem(a);
    w.ImgExame[2].SetImagem(b);
    w.CkImg[1]->SetValue(1);
    w.MontImagemTela(0);
    w.UpdBarrasRolagem();
    struct Caso {
        bool b;
        int mix, dx, dy, h, v, brilho, contraste;
        bool neg;
        int modo;
    };
    const int hm = w.Hsc->maximum(), vm = w.Vsc->maximum();
    ASSERT_GT(hm, 100);
    ASSERT_GT(vm, 100);
    const Caso casos[] = {
        {true, 50, 10, 20, 0, 0, 50, 50, false, 0},
        {true, 50, 10, 20, 50, 30, 50, 50, false, 0},
        {true, 37, -40, 60, hm, vm, 50, 50, false, 0},
        {true, 100, 300, 250, 120, 7, 50, 50, false, 0},
        {true, 50, 0, 0, hm / 2, vm / 3, 20, 85, false, 0},
        {true, 50, 10, 20, 50, 30, 50, 50, true, 0},
        {true, 50, 1000, 900, 50, 30, 50, 50, false, 0},   // B wholly off the picture
        {true, 1, -333, -250, 20, 40, 50, 50, false, 0},   // B over the view's top left only
        {true, 99, 450, 10, hm, 0, 50, 50, false, 0},      // B over its right part only
        {true, 63, 5, 640, 0, vm, 50, 50, false, 0},       // B's last rows at the view's bottom
        {false, 50, 10, 20, 50, 30, 50, 50, false, 0},
        {true, 50, 10, 20, 50, 30, 50, 50, false, 1},      // the whole picture
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "mix " << c.mix << " at " << c.dx << "," << c.dy << " view " << c.h << ","
                                        << c.v << " mode " << c.modo);
        {
            const QSignalBlocker b1(w.ScrlMix), b2(w.CkImg[2]), b3(w.Hsc), b4(w.Vsc), b5(w.Brilho), b6(w.Contraste);
            w.ScrlMix->setValue(c.mix);
            w.CkImg[2]->SetValue(c.b);
            w.Hsc->setValue(c.h);
            w.Vsc->setValue(c.v);
            w.Brilho->setValue(c.brilho);
            w.Contraste->setValue(c.contraste);
        }
        w.Estado().ImagemAtual = 1;
        w.Estado().Tra.Overlay.DeslocX = static_cast<float>(c.dx);
        w.Estado().Tra.Overlay.DeslocY = static_cast<float>(c.dy);
        w.VerNegativo = c.neg;
        w.MontImagemTela(c.modo);
        ImagemEdit esperada;
        esperada.SetImagem(a);
        if (c.b) esperada.Mesclar(w.ImgExame[2], c.dx, c.dy, c.mix);
        const QSize vista = w.ImgTela.Imagem().size();
        if (c.modo == 0) {
            ASSERT_TRUE(esperada.Cortar(c.h, c.v, vista.width(), vista.height()));
        }
        esperada.Brilho(2 * c.brilho - 100);
        esperada.Contraste(2 * c.contraste - 100);
        if (c.neg) esperada.Negativo();
        EXPECT_TRUE(w.ImgTela.Imagem() == esperada.Imagem());
        EXPECT_EQ(w.LargImgTela, 900);
        EXPECT_EQ(w.AltImgTela, 700);
    }
}

// The layers drawn in one painter's run have the pixels of their calls drawn one by one.
TEST_F(FchTraExibicao, LayerPixelsAreThoseOfEachCallDrawnAlone) {
    FchTra w;
    w.SetTamanhoExt(600 * 15, 500 * 15);
    EstadoFchTra& e = w.Estado();
    // 40 landmarks in a grid, each legend on another side, the compared exam on the same.
    static std::array<DefTipoExame, 6> defs;
    DefTipoExame& d = defs[1] = DefTipoExame{};
    d.NumAnalises = 1;
    d.Analises[1].NumPts = 40;
    for (int16_t n = 1; n <= 40; ++n) {
        d.Analises[1].Pts[n] = n;
        d.Pontos[n] = DefPonto{};
        d.Pontos[n].Cod = "P" + QString::number(n);
        d.Pontos[n].PosLegenda = static_cast<int16_t>(n % 9 + 1);
    }
    for (TracadoExame* t : {&e.Tra, &w.TraCmp})
        for (int n = 1; n <= 40; ++n) {
            t->PtX[n] = 1.0f + 2.0f * static_cast<float>(n % 8);
            t->PtY[n] = 2.0f + 3.0f * static_cast<float>(n / 8);
        }
    e.DefTipos = defs;
    e.TipoAtual = 1;
    e.AnaAtual = 1;
    e.Tra.NumLinhas = w.TraCmp.NumLinhas = 6;
    for (int i = 1; i <= 6; ++i) {
        e.Tra.NumPtsLinha[i] = w.TraCmp.NumPtsLinha[i] = 12;
        for (int k = 1; k <= 12; ++k) {
            e.Tra.LinhaX[i][k] = w.TraCmp.LinhaX[i][k] = 0.5f + k * 1.3f;
            e.Tra.LinhaY[i][k] = w.TraCmp.LinhaY[i][k] = 1.0f + i * 2.5f + (k % 3) * 0.4f;
        }
    }
    w.RegistroCmp = "Ba-N CC";
    for (CheckBox* c : {w.CkPts, w.CkLeg, w.CkCon}) c->SetValue(1);
    w.CbCmp->SetListIndex(1);
    ImagemGravada img(600, 500), repetida(600, 500);
    for (ImagemGravada* s : {&img, &repetida}) s->Scale(0, 500 * 2.54 / 75, 600 * 2.54 / 75, 0);
    e.SupPic = &img;
    {
        const LoteDesenho lote(&img);
        w.RedrawTracado();
    }
    e.SupPic = &w.Pic->Sup();
    img.Repetir(repetida);
    EXPECT_TRUE(img.Imagem() != ImagemGravada(600, 500).Imagem());
    EXPECT_TRUE(img.Imagem() == repetida.Imagem());
}

// Free lines crossing the view's edges, wherever the view is scrolled, have the pixels of
// every segment of their curves drawn on the view's picture.
TEST_F(FchTraExibicao, LinesCrossingTheViewEdgesKeepTheirPixels) {
    FchTra w;
    SoUmaCamada(w, w.CkCon);
    EstadoFchTra& e = w.Estado();
    // Zigzags across the whole picture (30.5 x 23.7 cm) and beyond it on every side.
    e.Tra.NumLinhas = 6;
    for (int i = 1; i <= 6; ++i) {
        e.Tra.NumPtsLinha[i] = 14;
        for (int k = 1; k <= 14; ++k) {
            e.Tra.LinhaX[i][k] = -4.0f + k * 2.7f + (i % 2) * 0.37f;
            e.Tra.LinhaY[i][k] = -3.0f + i * 5.1f + (k % 3) * 1.9f - (k % 2) * 0.8f;
        }
    }
    CadaVistaContraReferencia(w, [&](SurfaceImagem& ref) {
        for (int i = 1; i <= 6; ++i) {
            int n = 0;
            std::vector<float> cx, cy;
            CalcCurvaBezier(std::span<const float>(e.Tra.LinhaX[i]), std::span<const float>(e.Tra.LinhaY[i]), 14, 4, n,
                            cx, cy);
            ASSERT_GT(n, 1);
            ref.PSet(cx[1], cy[1]);
            std::vector<Segmento> segs;
            for (int k = 2; k <= n; ++k) segs.push_back({cx[k - 1], cy[k - 1], cx[k], cy[k]});
            ref.Linhas(segs);
        }
    });
}

// Placed structures, each curve's segments handed over as one run, have the pixels of a dot
// at each curve's start and a Line for each of its segments, wherever the view is scrolled.
TEST_F(FchTraExibicao, StructurePixelsAreThoseOfEachSegmentDrawnAlone) {
    FchTra w;
    // Set after the window opened, which reads the templates.
    const struct Devolver {
        std::unique_ptr<TabelaEstruturas> t = std::make_unique<TabelaEstruturas>(TabEstruturas);
        ~Devolver() { TabEstruturas = *t; }
    } devolver;
    TabelaEstruturas& tab = TabEstruturas;
    tab = TabelaEstruturas{};
    // Three templates: a long zigzag beside a lone dot, a two-point curve, five closed rings.
    tab.Num = 3;
    tab.NumCurvas = {0, 2, 1, 5};
    tab.NumPontos[1][1] = 40;
    for (int k = 1; k <= 40; ++k) {
        tab.PtX[1][1][k] = -4.0f + k * 0.1876f;
        tab.PtY[1][1][k] = (k % 2) * 0.39f;
    }
    tab.NumPontos[1][2] = 1;
    tab.PtX[1][2][1] = 0.8f;
    tab.NumPontos[2][1] = 2;
    tab.PtX[2][1] = {0, -12.0f, 13.5f};
    tab.PtY[2][1] = {0, -4.0f, 6.1f};
    for (int j = 1; j <= 5; ++j) {
        tab.NumPontos[3][j] = 13;
        for (int k = 1; k <= 13; ++k) {
            const double a = k * 6.283185307179586 / 12;
            tab.PtX[3][j][k] = static_cast<float>(j * 1.1 * std::cos(a));
            tab.PtY[3][j][k] = static_cast<float>(j * 0.9 * std::sin(a));
        }
    }
    SoUmaCamada(w, w.CkEst);
    EstadoFchTra& e = w.Estado();
    // Across the whole picture (30.5 x 23.7 cm), turned, and beyond its edges.
    const float giro = 0.6f;
    e.Tra.Estrut[1] = {3.0f, 20.0f, 1.0f, 0.0f};
    e.Tra.Estrut[2] = {15.0f, 11.0f, std::cos(giro), std::sin(giro)};
    e.Tra.Estrut[3] = {29.5f, 1.5f, std::cos(-giro), std::sin(-giro)};
    CadaVistaContraReferencia(w, [&](SurfaceImagem& ref) {
        for (int t = 1; t <= 3; ++t) {
            const EstrutPosic& p = e.Tra.Estrut[t];
            for (int j = 1; j <= tab.NumCurvas[t]; ++j) {
                double ax = 0, ay = 0;
                for (int k = 1; k <= tab.NumPontos[t][j]; ++k) {
                    const float px = tab.PtX[t][j][k], py = tab.PtY[t][j][k];
                    const double x = p.X + px * p.Cos + py * p.Sen, y = p.Y + py * p.Cos - px * p.Sen;
                    if (k == 1)
                        ref.PSet(x, y);
                    else
                        ref.Line(ax, ay, x, y);
                    ax = x;
                    ay = y;
                }
            }
        }
    });
}

TEST_F(FchTraExibicao, MixBarCaptionAndExamSwitchReset) {
    FchTra w;
    const std::pair<int, const char*> casos[] = {{75, "+50%"}, {50, "0%"}, {0, "-100%"}, {100, "+100%"}};
    for (const auto& [v, texto] : casos) {
        w.CkImg[2]->SetValue(0);
        w.ScrlMix->setValue(v);
        EXPECT_EQ(w.BtMix->Caption(), QString(texto)) << v;
        EXPECT_EQ(w.CkImg[1]->Value(), 1);
        EXPECT_EQ(w.CkImg[2]->Value(), 1);
    }
    // A switch to an exam with a picture puts the bars back to the middle and the view home.
    w.Brilho->setValue(80);
    w.Negativo->setChecked(true);
    w.Negativo_Click();
    w.CkPts->SetValue(0);
    w.OpExa[2]->click();
    EXPECT_EQ(w.Brilho->value(), 50);
    EXPECT_EQ(w.Contraste->value(), 50);
    EXPECT_EQ(w.ScrlMix->value(), 50);
    EXPECT_FALSE(w.VerNegativo);
    EXPECT_EQ(w.Hsc->value(), 0);
    EXPECT_EQ(w.CkPts->Value(), 0);  // layer boxes kept
    EXPECT_EQ(w.Estado().LargImgA, 40);
}

TEST_F(FchTraExibicao, LargePictureScaleScrollAndLandmark) {
    FchTra w;
    SoImagemABranca(w, 1000, 700, 2000, 2500);
    w.MontImagemTela(0);
    w.UpdBarrasRolagem();
    const int pw = w.Pic->width(), ph = w.Pic->height();
    ASSERT_GT(pw, 320);
    ASSERT_GT(ph, 520);
    EXPECT_EQ(w.Hsc->maximum(), 2000 - pw);
    EXPECT_EQ(w.Vsc->maximum(), 2500 - ph);
    // The landmark sits at picture pixel (600, 1000 from the bottom) = view (300, 500).
    static std::array<DefTipoExame, 6> defs;
    defs[1].NumAnalises = 1;
    defs[1].Analises[1].NumPts = 1;
    defs[1].Analises[1].Pts[1] = 7;
    w.Estado().DefTipos = defs;
    w.Estado().TipoAtual = 1;
    w.Estado().AnaAtual = 1;
    w.Estado().Tra.PtX[7] = 20.32f;
    w.Estado().Tra.PtY[7] = 50.80f;
    w.CkPts->SetValue(1);
    w.Hsc->setValue(300);
    w.Vsc->setValue(500);
    Surface& s = w.Pic->Sup();
    EXPECT_NEAR(s.ScaleLeft(), 10.16, 1e-4);
    EXPECT_NEAR(s.ScaleTop(), 67.73333, 1e-4);
    EXPECT_NEAR(s.ScaleWidth(), pw * 2.54 / 75, 1e-4);
    EXPECT_NEAR(s.ScaleHeight(), -ph * 2.54 / 75, 1e-4);
    // 20.32 cm is picture column 600, 50.80 cm picture row 2500 - 1500: view pixel (300, 500).
    int azuis = 0;
    for (int du = -3; du <= 3; ++du)
        for (int dv = -3; dv <= 3; ++dv)
            if (w.Pic->Imagem().pixelColor(300 + du, 500 + dv) == QColor(0, 0, 255)) ++azuis;
    EXPECT_GT(azuis, 0);
    EXPECT_EQ(w.Pic->Imagem().pixelColor(300, 500), QColor(Qt::white));  // the circle's centre is free
    EXPECT_EQ(w.Pic->Imagem().pixelColor(300, 520), QColor(Qt::white));
}

TEST_F(FchTraExibicao, LayerBoxesAndRefusedButtons) {
    FchTra w;
    w.CkLeg->SetValue(1);
    EXPECT_EQ(w.CkPts->Value(), 1);
    w.CkPts->SetValue(0);
    EXPECT_EQ(w.CkLeg->Value(), 0);
    w.Estado().AnaAtual = 0;
    MsgTeste::Responder({"OK", "OK"});
    w.CkCot->SetValue(1);
    EXPECT_EQ(w.CkCot->Value(), 0);
    EXPECT_EQ(w.CkTra->Value(), 0);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas,
              QStringList({QString::fromUtf8("Para ver o Traçado você deve selecionar"),
                           QString::fromUtf8("uma análise no combo de Análises.")}));
    MsgTeste::Limpar();
    MsgTeste::Responder({"OK"});
    w.Capturar->click();
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas,
              QStringList(QString::fromUtf8("Capturar Imagem do Scanner não está disponível no ") + NomeProduto));
    MsgTeste::Limpar();
}

TEST_F(FchTraExibicao, RedrawLayersOnRecordingSurface) {
    FchTra w;
    SurfaceGravacao g(400, 400);
    g.Scale(0, 10, 10, 0);
    w.Estado().SupPic = &g;
    static std::array<DefTipoExame, 6> defs;
    defs[1].NumAnalises = 1;
    defs[1].Analises[1].NumPts = 4;
    defs[1].Analises[1].Pts = {0, 1, 2, 3, 4};
    for (int n = 1; n <= 4; ++n) defs[1].Pontos[n].Cod = QString("P%1").arg(n);
    defs[1].Pontos[3].PosLegenda = 3;
    w.Estado().DefTipos = defs;
    w.Estado().TipoAtual = 1;
    w.Estado().AnaAtual = 1;
    TracadoExame& t = w.Estado().Tra;
    t = {};
    t.PtX[1] = 0.5f, t.PtY[1] = 0.5f;   // unmarked
    t.PtX[2] = 1.0f, t.PtY[2] = 1.0f;   // unmarked
    t.PtX[3] = 1.01f, t.PtY[3] = 0.5f;  // marked
    t.PtX[4] = 5.0f, t.PtY[4] = 5.0f;
    t.NumLinhas = 1;
    t.NumPtsLinha[1] = 3;
    t.LinhaX[1] = {0, 2, 3, 4};
    t.LinhaY[1] = {0, 2, 3, 2};
    w.PontoAtual = 4;
    {
        const QSignalBlocker b1(w.CkPts), b2(w.CkLeg), b3(w.CkCon), b4(w.CkEst), b5(w.CkTra);
        w.CkPts->SetValue(1);
        w.CkLeg->SetValue(1);
        w.CkCon->SetValue(1);
        w.CkEst->SetValue(0);
        w.CkTra->SetValue(0);
    }
    g.LimparOps();
    w.RedrawTracado();
    const auto arcos = g.DoTipo(OpGravada::Arco);
    ASSERT_EQ(arcos.size(), 2u);  // landmarks 3 and 4
    const auto textos = g.DoTipo(OpGravada::Texto);
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0].texto, "P3");
    EXPECT_NEAR(g.DeDispX(textos[0].p1.x()), 1.01 + 0.2, 1e-3);
    EXPECT_NEAR(g.DeDispY(textos[0].p1.y()), 0.5 - 0.18, 1e-3);
    EXPECT_EQ(textos[1].cor, QColor(Qt::red));   // the current landmark
    EXPECT_EQ(textos[0].cor, QColor(Qt::blue));
    EXPECT_EQ(g.DoTipo(OpGravada::Ponto).size(), 1u);   // the line's first point
    EXPECT_EQ(g.DoTipo(OpGravada::Linha).size(), 8u);   // 2 pieces x 4 steps
    EXPECT_EQ(g.Ops().front().tipo, OpGravada::Limpar);
    // Every box off: only the clearing.
    {
        const QSignalBlocker b1(w.CkPts), b2(w.CkLeg), b3(w.CkCon);
        w.CkPts->SetValue(0);
        w.CkLeg->SetValue(0);
        w.CkCon->SetValue(0);
    }
    g.LimparOps();
    w.RedrawTracado();
    ASSERT_EQ(g.Ops().size(), 1u);
    EXPECT_EQ(g.Ops()[0].tipo, OpGravada::Limpar);
    w.Estado().SupPic = &w.Pic->Sup();
}

TEST_F(FchTraExibicao, ComparisonRegistration) {
    FchTra w;
    SurfaceGravacao g(400, 400);
    g.Scale(0, 20, 20, 0);
    w.Estado().SupPic = &g;
    for (int n : {51, 56, 65, 73}) {
        w.Estado().Tra.PtX[n] = w.TraCmp.PtX[n] = 2.0f + n % 7;
        w.Estado().Tra.PtY[n] = w.TraCmp.PtY[n] = 2.0f + n % 5;
    }
    w.TraCmp.PtX[56] = w.TraCmp.PtX[51] + 1;
    w.TraCmp.PtY[56] = w.TraCmp.PtY[51];
    w.RegistroCmp = "Pn-Pog'";
    {
        const QSignalBlocker b(w.CbCmp), b1(w.CkPts);
        w.CkPts->SetValue(0);
        w.CbCmp->SetListIndex(1);
    }
    g.LimparOps();
    w.RedrawTracado();
    const auto linhas = g.DoTipo(OpGravada::Linha);
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0].caneta.cor, QColor(Qt::red));
    EXPECT_EQ(linhas[1].caneta.cor, QColor(Qt::blue));
    // The compared segment runs 5 cm past landmark 56 along the x axis.
    EXPECT_NEAR(g.DeDispX(linhas[0].p2.x()), w.TraCmp.PtX[56] + 5, 1e-3);
    EXPECT_EQ(g.DoTipo(OpGravada::Ponto).front().caneta.largura, 3);
    w.Estado().SupPic = &w.Pic->Sup();
}

TEST_F(FchTraExibicao, ShiftDragScrollsFromThePress) {
    FchTra w;
    w.SetTamanhoExt(1000 * 15, 700 * 15);
    w.ImgExame[1].SetImagem(Cheia(2000, 2500, Qt::white));
    w.CkImg[1]->SetValue(1);
    w.MontImagemTela(0);
    w.UpdBarrasRolagem();
    w.Hsc->setValue(100);
    w.Vsc->setValue(100);
    w.Estado().ShiftTeclado = 1;
    w.Pic_MouseDown(1, 1, 5.0, 10.0);
    w.Pic_MouseMove(1, 1, 4.0, 10.5);
    w.Pic_MouseUp(1, 1, 3.0, 11.0);
    EXPECT_EQ(w.Hsc->value(), 159);
    EXPECT_EQ(w.Vsc->value(), 130);
}

TEST_F(FchTraExibicao, BadImageFilesGiveOneMessageAndLoseNothing) {
    int32_t p = -1;
    const QString arqA = GetArqImgExame(1, 2, p);
    const QByteArray jpeg = mundo::RadiografiaJpeg(40, 50, 3);
    struct Caso {
        const char* nome;
        QByteArray bytes;
        bool mensagem;
    };
    const Caso casos[] = {
        {"empty file", QByteArray(), false},
        {"cut in its headers", jpeg.left(40), true},
        {"no end marker", jpeg.left(jpeg.size() - 2), true},
        {"text", QByteArray("not a picture\r\n"), true},
    };
    for (const Caso& c : casos) {
        FchTra w;
        Gravar(arqA, c.bytes);
        MsgTeste::Responder({"OK"});
        w.OpExa[2]->click();
        EXPECT_EQ(MsgTeste::Registros().size(), c.mensagem ? 1u : 0u) << c.nome;
        if (c.mensagem)
            EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0),
                      QString::fromUtf8("Ocorreu um erro na leitura da imagem deste paciente."))
                << c.nome;
        else
            EXPECT_FALSE(QFile::exists(arqA)) << c.nome;
        EXPECT_FALSE(w.ImgExame[1].TemImagem()) << c.nome;
        EXPECT_EQ(w.Estado().NumExameAtual, 2) << c.nome;
        MsgTeste::Limpar();
    }
}

TEST_F(FchTraExibicao, OverlayScaleOfImageB) {
    const std::pair<float, int> casos[] = {{0.0f, 40}, {-2.0f, 40}, {1.5f, 60}};
    for (const auto& [escala, largura] : casos) {
        TracadoExame t = TraComPonto(46000);
        t.Overlay.Escala = escala;
        Exame(1, 2, t, true);
        FchTra w;
        w.OpExa[2]->click();
        EXPECT_EQ(w.ImgExame[2].Largura(), largura) << escala;
        if (escala <= 0) EXPECT_EQ(w.Estado().Tra.Overlay.Escala, 1.0f) << escala;
    }
}

TEST_F(FchTraExibicao, ZoomFactorStaysWithinItsRange) {
    FchTra w;
    const std::pair<CommandButton* FchTra::*, QStringList> casos[] = {
        {&FchTra::DecFator, {"2.0x"}},
        {&FchTra::IncFator, {"2.5x", "3.0x", "3.5x", "4.0x", "4.5x", "5.0x", "5.0x"}},
    };
    for (const auto& [botao, esperados] : casos)
        for (const QString& e : esperados) {
            (w.*botao)->click();
            EXPECT_EQ(w.CntPaFator->Caption(), FormatarNumeroMascara(e.left(3).toDouble(), 1) + "x");
        }
}

TEST(DrawZoom, LensOriginFollowsThePointOutsideItsBand) {
    OrigemZoom o;
    struct Caso {
        double px, py;
        float ox, oy;
        QRectF fonte;
    };
    const Caso casos[] = {
        {300, 200, 215, 136.25f, {216, 137, 100, 75}},
        {290, 200, 215, 136.25f, {216, 137, 100, 75}},
        {320, 200, 235, 136.25f, {236, 137, 100, 75}},
        {595, 395, 498, 323, {499, 324, 100, 75}},
    };
    for (const Caso& c : casos) {
        const QRectF r = CalcOrigemZoom(o, c.px, c.py, 200, 150, 2, 0.7, 602, 402);
        EXPECT_FLOAT_EQ(o.X, c.ox) << c.px;
        EXPECT_FLOAT_EQ(o.Y, c.oy) << c.px;
        EXPECT_EQ(r, c.fonte) << c.px;
    }
}

}  // namespace
}  // namespace lumeno::teste

namespace lumeno::teste {
namespace {

// The sample patient's radiograph with every direct landmark, its legends, a free line and
// the placed structures: blue drawing over the grey film.
TEST_F(FchTraExibicao, SampleRadiographWithTheTracingOverIt) {
    ASSERT_TRUE(mundo::MontarExamesPaciente(dados_, 123, 3, true));
    static std::array<DefTipoExame, 6> defs;
    const auto& pontos = mundo::TabelaTipo(1).pontos;
    DefAnalise& ana = defs[1].Analises[1];
    defs[1].NumAnalises = 1;
    for (std::size_t i = 0; i < pontos.size() && i < MaxPontosDef; ++i) {
        defs[1].Pontos[i + 1].Cod = QString::fromUtf8(pontos[i].cod);
        defs[1].Pontos[i + 1].PosLegenda = static_cast<int16_t>(pontos[i].legenda);
        ana.Pts[++ana.NumPts] = static_cast<int16_t>(i + 1);
    }
    FchTra w;
    w.SetTamanhoExt(1000 * 15, 760 * 15);
    w.Estado().DefTipos = defs;
    w.Estado().AnaAtual = 1;
    TracadoExame& t = w.Estado().Tra;
    t.NumLinhas = 1;
    t.NumPtsLinha[1] = 4;
    t.LinhaX[1] = {0, 3, 5, 8, 10};
    t.LinhaY[1] = {0, 4, 6, 5, 7};
    for (CheckBox* c : {w.CkLeg, w.CkCon, w.CkEst}) c->SetValue(1);
    w.MontImagemTela(0);
    EXPECT_EQ(w.LargImgTela, 525);
    EXPECT_EQ(w.AltImgTela, 600);
    const QImage& img = w.Pic->Imagem();
    int azuis = 0, cinzas = 0;
    for (int v = 0; v < std::min(img.height(), 600); v += 2)
        for (int u = 0; u < std::min(img.width(), 525); u += 2) {
            const QColor c = img.pixelColor(u, v);
            if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++azuis;
            if (c.red() == c.green() && c.green() == c.blue() && c.red() > 20) ++cinzas;
        }
    EXPECT_GT(azuis, 100);
    EXPECT_GT(cinzas, 10000);
}

}  // namespace
}  // namespace lumeno::teste
