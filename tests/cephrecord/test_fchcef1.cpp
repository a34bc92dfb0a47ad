// The bone-maturation chart: the stage an exam marks, the chart drawn on the picture (recorded),
// the labels, the printout on the report page and as PDF.
#include <QTest>

#include "base/numbers.h"
#include "cephrecord/windows/FchCef1.h"
#include "charts_fixture.h"
#include "fixtures/poppler.h"

namespace lumeno::teste {
namespace {

// Colours are packed with red in the low byte, so red prints as 255 in the recorded calls.
constexpr int32_t kAmarelo = RGBLong(255, 255, 0), kVermelho = RGBLong(255, 0, 0), kCiano = RGBLong(0, 255, 255);
constexpr int32_t kRoxo = RGBLong(192, 0, 192), kCinza = RGBLong(128, 128, 128), kBranco = 0xFFFFFF;

// One recorded call in chart units, rounded to a tenth so it reads and compares plainly.
QString Num(double v) { return QString::number(std::round(v * 10) / 10, 'f', 1); }

// Stands in for the picture and turns recorded device positions back into chart units. It uses the
// scale in force when it is read, so the calls are read after the chart has set its scale by
// painting.
struct Desenho {
    SurfaceGravacao sup{682, 481, 15};

    double X(double px) const { return sup.DeDispX(px); }
    double Y(double py) const { return sup.DeDispY(py); }
    QString Ponto(const QPointF& p) const { return "(" + Num(X(p.x())) + "," + Num(Y(p.y())) + ")"; }
    // "L (x1,y1)-(x2,y2) cor w", "P (x,y) cor w", "T (x,y) texto cor", "M x y texto codigo cor".
    QStringList Chamadas() const {
        QStringList l;
        for (const OpGravada& o : sup.Ops()) {
            switch (o.tipo) {
            case OpGravada::Linha:
                l << QString("L %1-%2 %3 %4").arg(Ponto(o.p1), Ponto(o.p2)).arg(CorLong(o.caneta.cor)).arg(o.caneta.largura);
                break;
            case OpGravada::Ponto:
                l << QString("P %1 %2 %3").arg(Ponto(o.p1)).arg(CorLong(o.caneta.cor)).arg(o.caneta.largura);
                break;
            case OpGravada::Texto: l << QString("T %1 %2 %3").arg(Ponto(o.p1), o.texto).arg(CorLong(o.cor)); break;
            case OpGravada::Marcador: l << "M " + o.args.join(' '); break;
            // Other kinds of call are left out, so lists taken from here hold lines, dots, texts
            // and markers only.
            default: break;
            }
        }
        return l;
    }
    QStringList Com(const QString& inicio) const { return Chamadas().filter(QRegularExpression("^" + QRegularExpression::escape(inicio))); }
};

class Maturacao : public GraficoTeste {
protected:
    // The chart of an exam with those stages present, as the open window draws it.
    QStringList Grafico(std::initializer_list<int> estagios, bool legenda = false) {
        // The flags are cleared on every call because a test draws several charts and a stage left
        // over from one would raise the next.
        ParmInt.fill(0);
        for (int k = 1; k <= 17; ++k) ParmStr[k] = QString("Estagio %1").arg(k);
        for (int e : estagios) ParmInt[e] = 1;
        QStringList chamadas;
        Abrir<FchCef1>([&](FchCef1& f) {
            Desenho d;
            // The paint routine draws on whatever SupPic points at, so the recorder goes in first
            // and Pic_Paint is then called directly.
            f.SupPic = &d.sup;
            f.CkPto->SetValue(legenda ? 1 : 0);
            f.Pic_Paint();
            chamadas = d.Chamadas();
            // The recorder dies at the end of the callback; the pointer is dropped before OK so
            // that no later paint can reach it.
            f.SupPic = nullptr;
            f.Ok->click();
        });
        return chamadas;
    }
};

// The window takes the highest stage present and maps it to a point of the curve, from which the
// report text follows. The numbers differ: stage 1 marks point 2, stages 6 and 7 share point 7, 15
// and 16 share point 15, and 17 marks point 16.
TEST_F(Maturacao, HighestStageSelectsThePointAndTheReport) {
    struct Caso {
        std::vector<int> presentes;
        int estagio, ponto;
        const char* laudo;
    };
    const Caso casos[] = {
        {{}, 0, 0, ""},
        {{1}, 1, 2, "De 15 a 36 ou mais meses antes do máximo crescimento (SPURT)"},
        {{2, 6}, 6, 7, "Até 6 meses antes do máximo crescimento (SPURT)"},
        {{7}, 7, 7, "Até 6 meses antes do máximo crescimento (SPURT)"},
        {{1, 3, 15}, 15, 15, "De 15 a 24 meses após máximo crescimento (SPURT)"},
        {{16}, 16, 15, "De 15 a 24 meses após máximo crescimento (SPURT)"},
        {{4, 17}, 17, 16, "Mais de 24 meses após máximo crescimento (SPURT)"},
        {{9}, 9, 9, "No máximo crescimento e até 6 meses após"},
    };
    for (const Caso& c : casos) {
        ParmInt.fill(0);
        for (int k = 1; k <= 17; ++k) ParmStr[k] = QString("Estagio %1").arg(k);
        for (int e : c.presentes) ParmInt[e] = 1;
        // The exam column travels apart from the stages, in ParmLng[0], and is checked as ColExame
        // below.
        ParmLng[0] = 2;
        Abrir<FchCef1>([&](FchCef1& f) {
            EXPECT_EQ(f.Estagio, c.estagio);
            EXPECT_EQ(f.PtEstagio, c.ponto) << c.estagio;
            EXPECT_EQ(f.TxtEstagio, c.estagio ? QString("Estagio %1").arg(c.estagio) : QString());
            EXPECT_EQ(f.MontLaudo(), QString::fromUtf8(c.laudo));
            EXPECT_EQ(f.ColExame, 2);
            f.Ok->click();
        });
    }
    // Stage 3 alone draws what stages 1 to 3 draw: lower stages do not matter.
    EXPECT_EQ(Grafico({3}), Grafico({1, 2, 3}));
    EXPECT_EQ(Grafico({3}, true), Grafico({2, 3}, true));
}

TEST_F(Maturacao, StageOneDrawsItsPartOfTheCurveRedWithTheMarker) {
    const QStringList c = Grafico({1});
    const QString vermelho = QString::number(kVermelho), ciano = QString::number(kCiano);
    // The curve's segments: 1 -> 2 red, the 15 others cyan.
    const QStringList segRed = c.filter(QRegularExpression(" " + vermelho + " 2$")).filter(QRegularExpression("^L"));
    // Stage 1 selects point 2, so the red part runs from point 1 at (14,62) to point 2 at (45,66).
    // One red and 15 cyan segments join 17 points.
    EXPECT_EQ(segRed, QStringList{"L (14.0,62.0)-(45.0,66.0) 255 2"});
    EXPECT_EQ(c.filter(QRegularExpression("^L .* " + ciano + " 1$")).size(), 15);
    EXPECT_EQ(c.filter(QRegularExpression("^P .* " + vermelho + " 6$")), QStringList{"P (45.0,66.0) 255 6"});
    EXPECT_EQ(c.filter(QRegularExpression("^P .* " + ciano + " 4$")).size(), 14);
    // The two end points have no dot: 17 points leave 15 dots, one of them large and red at the
    // selected point.
    EXPECT_EQ(c.filter(QRegularExpression("^P ")).size(), 15);
    const QString roxo = QString::number(kRoxo);
    // The arrow is a stem from the selected point down to y 5, with two short strokes back up to y
    // 15. Its tip points at the time axis.
    EXPECT_EQ(c.filter(QRegularExpression("^L .* " + roxo + " 2$")),
              (QStringList{"L (45.0,5.0)-(45.0,66.0) " + roxo + " 2", "L (45.0,5.0)-(48.0,15.0) " + roxo + " 2",
                           "L (45.0,5.0)-(42.0,15.0) " + roxo + " 2"}));
    EXPECT_TRUE(c.contains(QString::fromUtf8("M 10 215 De 15 a 36 ou mais meses antes do máximo crescimento (SPURT) 6 ") +
                           QString::number(kBranco)));

    // Stages 6 and 7 select the same point: only the stage's own text differs.
    auto semEstagio = [](QStringList l, int k) {
        // The stage's own text is replaced by the same letter in both lists, so that any other
        // difference between the two charts would show.
        l.replaceInStrings(QString("Estagio %1").arg(k), "X");
        return l;
    };
    const QStringList seis = Grafico({6}), sete = Grafico({7});
    EXPECT_EQ(semEstagio(seis, 6), semEstagio(sete, 7));
    EXPECT_TRUE(seis.contains(QString::fromUtf8("M 10 215 Até 6 meses antes do máximo crescimento (SPURT) 6 ") +
                              QString::number(kBranco)));

    // Stage 17: every segment red but the last.
    const QStringList ultimo = Grafico({17});
    // Point 16 is selected, so the 15 segments leading to it are red and the one from 16 to 17
    // stays cyan.
    EXPECT_EQ(ultimo.filter(QRegularExpression("^L .* " + vermelho + " 2$")).size(), 15);
    EXPECT_EQ(ultimo.filter(QRegularExpression("^L .* " + ciano + " 1$")),
              QStringList{"L (422.0,11.0)-(457.0,9.0) " + ciano + " 1"});
    EXPECT_TRUE(ultimo.contains(QString::fromUtf8("M 10 215 Mais de 24 meses após máximo crescimento (SPURT) 6 ") +
                                QString::number(kBranco)));

    // No stage: all cyan, no marker, empty stage text and report.
    const QStringList nada = Grafico({});
    EXPECT_TRUE(nada.filter(QRegularExpression(" " + vermelho + " \\d+$")).isEmpty());
    EXPECT_TRUE(nada.filter(QRegularExpression(" " + roxo + " \\d+$")).isEmpty());
    EXPECT_EQ(nada.filter(QRegularExpression("^P .* " + ciano + " 4$")).size(), 15);
    // An empty text leaves two blanks in a row in the joined marker, between the y position and
    // the position code.
    EXPECT_TRUE(nada.contains("M 10 245  6 " + QString::number(kBranco)));
    EXPECT_TRUE(nada.contains("M 10 215  6 " + QString::number(kBranco)));
}

TEST_F(Maturacao, FixedPartsAndTextPlacement) {
    ParmInt[5] = 1;
    ParmStr[5] = "Cinco";
    Abrir<FchCef1>([&](FchCef1& f) {
        Desenho d;
        f.SupPic = &d.sup;
        // The click both ticks the box and repaints, so the recorder receives the chart without a
        // direct call to Pic_Paint.
        f.CkPto->click();  // the labels too: position codes 7 and 9
        const QStringList c = d.Chamadas();
        const QString amarelo = QString::number(kAmarelo), cinza = QString::number(kCinza);
        // The fixed parts come first in the recording, the two axes and then the four phase
        // dividers, which keeps them beneath the curve drawn later.
        EXPECT_EQ(c.mid(0, 6), (QStringList{"L (0.0,0.0)-(500.0,0.0) " + amarelo + " 2", "L (0.0,0.0)-(0.0,150.0) " + amarelo + " 2",
                                            "L (90.0,0.0)-(90.0,79.0) " + cinza + " 2", "L (205.0,0.0)-(205.0,156.0) " + cinza + " 2",
                                            "L (333.0,0.0)-(333.0,66.0) " + cinza + " 2", "L (416.0,0.0)-(416.0,12.0) " + cinza + " 2"}));
        const QString b = QString::number(kBranco);
        QStringList meses;
        // Month labels are the white centred texts at height -10; the other filters keep stage
        // texts and titles out.
        for (const QString& l : c)
            if (l.startsWith("M ") && l.endsWith(" 5 " + b) && l.contains(" -10 ") && l.contains('m')) meses << l;
        // A label stands midway between its two ticks: 101.5 between 90 and 113, 136 between 113
        // and 159. The right side is counted back from 333, so 320.2 lies between 333 and 307.4.
        EXPECT_EQ(meses.mid(0, 6), (QStringList{"M 101.5 -10 3m  5 " + b, "M 136 -10 6m 5 " + b, "M 182 -10 6m 5 " + b,
                                                "M 320.2 -10 3m  5 " + b, "M 281.8 -10 6m 5 " + b, "M 230.6 -10 6m 5 " + b}));
        QStringList ticks;
        for (const QString& l : c)
            if (l.startsWith("L ") && l.contains(",-10.0)")) ticks << l;
        // Both sides cover 15 months at their own scale. On the left 115 units make 23 for 3
        // months and 46 for 6; on the right 128 units make 25.6 and 51.2. They meet at 205, which
        // is why that tick is drawn twice.
        EXPECT_EQ(ticks, (QStringList{"L (90.0,0.0)-(90.0,-10.0) " + b + " 1", "L (113.0,0.0)-(113.0,-10.0) " + b + " 1",
                                      "L (159.0,0.0)-(159.0,-10.0) " + b + " 1", "L (205.0,0.0)-(205.0,-10.0) " + b + " 1",
                                      "L (333.0,0.0)-(333.0,-10.0) " + b + " 1", "L (307.4,0.0)-(307.4,-10.0) " + b + " 1",
                                      "L (256.2,0.0)-(256.2,-10.0) " + b + " 1", "L (205.0,0.0)-(205.0,-10.0) " + b + " 1"}));
        EXPECT_TRUE(c.contains(QString::fromUtf8("M 0 260 1º Exame Radiográfico: (15/03/2023) 6 ") + amarelo));

        // Every placed text's top-left follows its position code, with the surface's signed sizes.
        QSet<int> codigos;
        const auto& ops = d.sup.Ops();
        for (size_t i = 0; i < ops.size(); ++i) {
            // Markers with an empty text are skipped, as they have no wording whose place could be
            // checked.
            if (ops[i].tipo != OpGravada::Marcador || ops[i].args.value(2).isEmpty()) continue;
            const QStringList a = ops[i].args;
            const int cod = a[3].toInt();
            codigos.insert(cod);
            ASSERT_LT(i + 1, ops.size());
            // The recording puts a placement's marker directly before the text it describes, so
            // the pair is read as neighbours.
            const OpGravada& t = ops[i + 1];
            ASSERT_EQ(t.tipo, OpGravada::Texto) << a.join(' ').toStdString();
            const double w = d.sup.TextWidth(a[2]), h = d.sup.TextHeight(a[2]);
            // The chart's y axis grows upwards, so the surface reports text heights as negative
            // numbers. The sign matters in the y formula below.
            EXPECT_LT(h, 0);
            // Codes follow a keypad of three columns and three rows. Code 5 shifts the text left
            // by 0.6 of its width, code 7 by 1.2, and codes 6 and 9 not at all. Upwards, codes 5
            // and 6 move 0.6 of the height, 7 and 9 move 1.2.
            EXPECT_NEAR(d.X(t.p1.x()), a[0].toDouble() + w * (((cod - 1) % 3) - 2) * 0.6, 0.01) << a.join(' ').toStdString();
            EXPECT_NEAR(d.Y(t.p1.y()), a[1].toDouble() - h * Int((cod - 1) / 3) * 0.6, 0.01) << a.join(' ').toStdString();
            EXPECT_EQ(CorLong(t.cor), a[4].toInt());
        }
        // Months use code 5, headings 6, and labels 7 or 9, so the formula has been tried on all
        // the codes the chart draws with here.
        EXPECT_EQ(codigos, (QSet<int>{5, 6, 7, 9}));
        f.Ok->click();
    });
}

TEST_F(Maturacao, LegendLabelsComeAndGoWithTheTick) {
    ParmInt[2] = 1;
    Abrir<FchCef1>([&](FchCef1& f) {
        Desenho d;
        f.SupPic = &d.sup;
        auto rotulos = [&] {
            QStringList r;
            for (const OpGravada& o : d.sup.DoTipo(OpGravada::Marcador))
                if (o.args.value(4) == QString::number(kAmarelo) && o.args.value(3) != "6") r << o.args.mid(0, 4).join(' ');
            return r;
        };
        // The click is aimed near the left edge at mid-height, where the tick box itself is drawn.
        QTest::mouseClick(f.CkPto, Qt::LeftButton, {}, QPoint(5, f.CkPto->height() / 2));
        ASSERT_EQ(f.CkPto->Value(), 1);
        const QStringList com = rotulos();
        // Labels sit on the outer side of the curve: code 7 puts them to the left while it rises,
        // code 9 to the right from x 223 on. Point 16 has a marker with no text.
        EXPECT_EQ(com, (QStringList{"45 66 FP2 7", "73 71 FM3 7", "107 91 G1 7", "132 110 Pisi 7", "164 136 R 7",
                                    "178 146 S/G2 7", "205 156 Fp1cap 7", "223 157 FM3cap 9", "249 147 Rcap 9",
                                    "291 112 FD3 9", "309 93 FP1u 9", "330 69 FP3u 9", "352 46 FM3u 9", "379 26 Ru 9",
                                    "422 11  9"}));
        // The recording is emptied before the box is unticked, so what remains comes from the
        // second painting alone.
        d.sup.LimparOps();
        QTest::mouseClick(f.CkPto, Qt::LeftButton, {}, QPoint(5, f.CkPto->height() / 2));
        EXPECT_TRUE(rotulos().isEmpty());
        // Points 1 and 17 never get a dot.
        for (const QString& l : d.Chamadas())
            EXPECT_FALSE(l.startsWith("P (14.0,62.0)") || l.startsWith("P (457.0,9.0)")) << l.toStdString();
        f.Ok->click();
    });
}

class MaturacaoImpressa : public GraficoTeste {
protected:
    // Chart units to twips of the body as the printout maps them.
    static double Xtw(double x, float larg) { return (x + 20) * larg / 540.0; }
    // The drawing covers y 270 down to -30 in 5670 twips, 18.9 per unit, starting 680.4 below the
    // top of the body. For y 66 that is 680.4 + 204 * 18.9 = 4536.0.
    static double Ytw(double y, float topo) { return topo + 680.4 + (270 - y) * 5670.0 / 300.0; }
};

TEST_F(MaturacaoImpressa, ThePageMapsTheChartUnderTheTitles) {
    // The printout is recorded too, so its operations can be measured after the window has closed.
    SurfaceGravacao& g = Impressora();
    ParmInt[1] = 1;
    Abrir<FchCef1>([&](FchCef1& f) {
        // Cancelled: nothing printed, the window stays.
        MsgTeste::Responder({"cancelar"});
        f.Im->click();
        EXPECT_TRUE(g.Ops().empty());
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(MsgTeste::Registros()[0].botoes, (QStringList{"Impressora", "cancelar", "Configurar"}));
        EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), QString::fromUtf8("Imprimir Gráfico"));

        // The label box is ticked before printing because the page follows it; the green labels
        // counted at the end depend on this click.
        f.CkPto->click();
        MsgTeste::EsquecerUltima();
        MsgTeste::Responder({"Impressora"});
        f.Im->click();
        EXPECT_TRUE(f.isVisible());
        f.Ok->click();
    });
    EXPECT_EQ(RelColunas[1], "A100");
    EXPECT_EQ(PrnTwipsX, 2.4f);
    float esq, topo, larg, base;
    // The position of the body is read from the report itself, so the expected places below move
    // with it.
    GetAreaCorpo(esq, topo, larg, base);
    EXPECT_EQ(Relat.LargCorpo, 10765);
    QStringList textos;
    for (const OpGravada& o : g.DoTipo(OpGravada::Texto)) textos << o.texto;
    for (const char* t : {"14/04/2026", "Gráfico do Grau de Maturação Óssea (Martins & Sakima)", "Nome: TESTE",
                          "Nr.Cad: 42", "Laudo Sugerido:", "1º Exame Radiográfico: (15/03/2023)",
                          "De 15 a 36 ou mais meses antes do máximo crescimento (SPURT)"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    // Back in the body's twips: the scale is restored after the chart.
    Surface& p = Printer();
    const auto ret = g.DoTipo(OpGravada::Retangulo);
    ASSERT_EQ(ret.size(), 1u);
    // The corners are put in order first, since a rectangle drawn from the opposite corner would
    // have its sides swapped.
    const QRectF r = ret[0].ret.normalized();
    EXPECT_NEAR(p.DeDispX(r.left()), 0, 3);
    EXPECT_NEAR(p.DeDispX(r.right()), 10765, 3);
    EXPECT_NEAR(p.DeDispY(r.top()), topo + 680.4, 3);
    // The frame ends where the chart does: 680.4 + 5670 = 6350.4 twips below the top of the body.
    EXPECT_NEAR(p.DeDispY(r.bottom()), topo + 6350.4, 3);

    const auto pontos = g.DoTipo(OpGravada::Ponto);
    int vermelhos = 0, cianos = 0;
    for (const OpGravada& o : pontos) {
        const int32_t cor = CorLong(o.caneta.cor);
        if (cor == kVermelho) {
            ++vermelhos;
            // On paper the selected dot is twice as wide as the others, 38 against 19, where the
            // picture uses 6 against 4.
            EXPECT_EQ(o.caneta.largura, 38);
            // Point 2 at x 45 comes out at (45 + 20) * 10765 / 540 = 1295.8 twips.
            EXPECT_NEAR(p.DeDispX(o.p1.x()), 1295.8, 3);
            EXPECT_NEAR(p.DeDispY(o.p1.y()), topo + 4536.0, 3);
        } else {
            ++cianos;
            EXPECT_EQ(cor, kCiano);
            EXPECT_EQ(o.caneta.largura, 19);
        }
    }
    EXPECT_EQ(vermelhos, 1);
    EXPECT_EQ(cianos, 14);

    // Colours and widths of the page.
    auto linha = [&](double x1, double y1, double x2, double y2) -> const OpGravada* {
        for (const OpGravada& o : g.DoTipo(OpGravada::Linha))
            if (std::abs(p.DeDispX(o.p1.x()) - Xtw(x1, larg)) < 3 && std::abs(p.DeDispY(o.p1.y()) - Ytw(y1, topo)) < 3 &&
                std::abs(p.DeDispX(o.p2.x()) - Xtw(x2, larg)) < 3 && std::abs(p.DeDispY(o.p2.y()) - Ytw(y2, topo)) < 3)
                return &o;
        return nullptr;
    };
    struct Traco {
        double x1, y1, x2, y2;
        int32_t cor;
        int largura;
    };
    // The page has its own colours and sizes: dark blue axes in place of yellow, blue ticks in
    // place of white, and a red curve of width 4. The arrow's tip also lies lower, at y 2 with
    // strokes to 12, against 5 and 15 on the picture.
    const Traco tracos[] = {
        {0, 0, 500, 0, RGBLong(0, 0, 128), 2},   {14, 62, 45, 66, kVermelho, 4}, {45, 66, 73, 71, kCiano, 2},
        {90, 0, 90, -10, RGBLong(0, 0, 255), 2}, {45, 2, 45, 66, kRoxo, 2},     {45, 2, 48, 12, kRoxo, 2},
        {45, 2, 42, 12, kRoxo, 2},               {90, 0, 90, 79, kCinza, 2},
    };
    for (const Traco& t : tracos) {
        const OpGravada* o = linha(t.x1, t.y1, t.x2, t.y2);
        ASSERT_NE(o, nullptr) << t.x1 << "," << t.y1;
        EXPECT_EQ(CorLong(o->caneta.cor), t.cor) << t.x1 << "," << t.y1;
        EXPECT_EQ(o->caneta.largura, t.largura) << t.x1 << "," << t.y1;
    }
    int verdes = 0;
    for (const OpGravada& o : g.DoTipo(OpGravada::Texto))
        if (CorLong(o.cor) == RGBLong(0, 128, 0)) ++verdes;
    EXPECT_EQ(verdes, 14) << "the labels of points 2 to 15 (16's is empty)";
    EXPECT_GE(g.Trabalhos(), 1);
}

TEST_F(MaturacaoImpressa, PdfHoldsTheSuggestedReport) {
    QTemporaryDir pdf;
    // The variable is set before the printer is restored and used, so that the job ends up as a
    // file in the temporary directory.
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
    ImpressoraTeste::Restaurar();
    PrnTwipsX = PrnTwipsY = 0;
    ParmInt[12] = 1;
    Abrir<FchCef1>([&](FchCef1& f) {
        MsgTeste::Responder({"Impressora"});
        f.Im->click();
        f.Ok->click();
    });
    // The document is ended before the directory is listed, so the PDF is complete by the time it
    // is looked for.
    Printer().EndDoc();
    const QStringList arqs = QDir(pdf.path()).entryList({"*.pdf", "*.PDF"}, QDir::Files);
    // The variable is removed before the first assertion that can stop the test. Later tests would
    // otherwise inherit a path that is deleted together with pdf.
    qunsetenv("LUMENO_PRINT_TO");
    ImpressoraTeste::Restaurar();
    // Stops here unless there is exactly one file, as the next line takes the first entry of the
    // list.
    ASSERT_EQ(arqs.size(), 1);
    // The final "-" makes pdftotext write to standard output. Finding the accented sentences there
    // shows that the PDF holds real text and not just a drawing of it.
    const QString txt = RodarPoppler("pdftotext", {pdf.path() + "/" + arqs[0], "-"});
    for (const char* t : {"Laudo Sugerido:", "De 12 a 15 meses após máximo crescimento (SPURT)", "Nome: TESTE"})
        EXPECT_TRUE(txt.contains(QString::fromUtf8(t))) << t << "\n" << txt.toStdString();
}

}  // namespace
}  // namespace lumeno::teste
