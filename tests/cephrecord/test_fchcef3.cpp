// The tooth-movement chart: the problem and solution panels with their arrows, the extraction
// option, empty values, and the printout of the window's picture.
#include <QTest>

#include "analyses/measures/measure.h"
#include "cephrecord/windows/FchCef3.h"
#include "charts_fixture.h"
#include "fixtures/poppler.h"

namespace lumeno::teste {
namespace {

// The one pen colour the arrows may have; Linhas checks it on every stroke.
constexpr int32_t kVermelho = RGBLong(255, 0, 0);

// Recorded lines in twips of a 705 x 225-twip picture: "(x1,y1)-(x2,y2)".
QStringList Linhas(const SurfaceGravacao& g) {
    // Lists the recorded strokes in order, with device coordinates taken back to twips so that the
    // expected numbers can be worked out from the picture's size. The pen is checked on the way,
    // so a comparison of geometry also proves colour and width.
    QStringList l;
    for (const OpGravada& o : g.DoTipo(OpGravada::Linha)) {
        EXPECT_EQ(CorLong(o.caneta.cor), kVermelho);
        EXPECT_EQ(o.caneta.largura, 2);
        l << QString("(%1,%2)-(%3,%4)")
                 .arg(g.DeDispX(o.p1.x()))
                 .arg(g.DeDispY(o.p1.y()))
                 .arg(g.DeDispX(o.p2.x()))
                 .arg(g.DeDispY(o.p2.y()));
    }
    return l;
}

TEST(SetasMov, SingleAndDoubleArrowsOnABorderlessPicture) {
    SurfaceGravacao g(47, 15, 15);
    ASSERT_EQ(g.ScaleWidth(), 705);
    ASSERT_EQ(g.ScaleHeight(), 225);
    // A negative value points right. The 500-twip shaft is centred at 705 / 2 = 352.5 and lies at
    // half height, 225 / 2 = 112.5. The barbs go back 705 / 5 = 141 twips, to 602.5 - 141 = 461.5,
    // and are uneven: 30 below the shaft and 50 above.
    FchCef3::DesSeta(g, -2);
    EXPECT_EQ(g.Ops().front().tipo, OpGravada::Limpar);
    EXPECT_EQ(Linhas(g), (QStringList{"(102.5,112.5)-(602.5,112.5)", "(602.5,112.5)-(461.5,142.5)",
                                      "(602.5,112.5)-(461.5,62.5)"}));
    g.LimparOps();
    // A positive value gives two outward arrows, each with a 250-twip shaft centred in its half:
    // 705 / 4 = 176.25 gives 301.25 to 51.25, and 528.75 gives 403.75 to 653.75.
    FchCef3::DesSetD(g, 1);
    EXPECT_EQ(Linhas(g), (QStringList{"(301.25,112.5)-(51.25,112.5)", "(51.25,112.5)-(192.25,142.5)",
                                      "(51.25,112.5)-(192.25,62.5)", "(403.75,112.5)-(653.75,112.5)",
                                      "(653.75,112.5)-(512.75,142.5)", "(653.75,112.5)-(512.75,62.5)"}));
    // Below a tenth, or empty: the picture is only cleared.
    for (float v : {0.04f, -0.09f, 0.0f, SemValor}) {
        g.LimparOps();
        FchCef3::DesSeta(g, v);
        FchCef3::DesSetD(g, v);
        EXPECT_TRUE(g.DoTipo(OpGravada::Linha).empty()) << v;
        // One clearing for each of the two calls: an old arrow must go even when no new one is
        // drawn.
        EXPECT_EQ(g.DoTipo(OpGravada::Limpar).size(), 2u);
    }
    g.LimparOps();
    FchCef3::DesSeta(g, 0.1f);
    EXPECT_EQ(g.DoTipo(OpGravada::Linha).size(), 3u) << "a tenth gets its arrow";
}

// Drives the chart through its parameters and controls. Mostrar opens one window for one set of
// values and returns a Tela that outlives it; Ligar and Ler also serve a test that keeps its
// window open.
class Movimentos : public GraficoTeste {
protected:
    // The panels as shown: captions, then each picture's shafts as "<" or ">" ("" none,
    // "<>" two pointing outwards).
    struct Tela {
        // The lists count from 0 and the controls from 1, so the caption of panel k is pro[k - 1].
        // S is copied and keeps its own numbering.
        QStringList pro, sol, setasPro, setasSol;
        bool sol12 = false, sol13 = false;
        SolucaoMov s{};
    };
    // Recording pictures of the arrows' size, 1..10 and 1..14.
    struct Gravadores {
        std::vector<std::unique_ptr<SurfaceGravacao>> pro, sol;
        Gravadores() {
            // One more than needed, so that a recorder has the index of its picture; slot 0 is
            // never linked.
            for (int i = 0; i <= 10; ++i) pro.push_back(std::make_unique<SurfaceGravacao>(47, 15, 15));
            for (int i = 0; i <= 14; ++i) sol.push_back(std::make_unique<SurfaceGravacao>(47, 15, 15));
        }
        // The window gets bare pointers while this object keeps ownership, so whoever links must
        // set them back to null before the recorders are destroyed.
        void Ligar(FchCef3& f) {
            for (int k = 1; k <= 10; ++k) f.SupPro[k] = pro[k].get();
            for (int i = 1; i <= 14; ++i) f.SupSol[i] = sol[i].get();
        }
        void Limpar() {
            for (auto& g : pro) g->LimparOps();
            for (auto& g : sol) g->LimparOps();
        }
    };
    static QString Setas(const SurfaceGravacao& g) {
        QString s;
        const auto l = g.DoTipo(OpGravada::Linha);
        // An arrow is three lines with the shaft first, so a step of three skips the barbs, which
        // run the opposite way and would read as reversed.
        for (size_t i = 0; i < l.size(); i += 3) s += l[i].p2.x() > l[i].p1.x() ? ">" : "<";
        return s;
    }
    static Tela Ler(FchCef3& f, const Gravadores& g) {
        Tela t;
        for (int k = 1; k <= 10; ++k) {
            t.pro << f.PaPro[k]->Caption();
            t.setasPro << Setas(*g.pro[k]);
        }
        for (int i = 1; i <= 14; ++i) {
            t.sol << f.PaSol[i]->Caption();
            t.setasSol << Setas(*g.sol[i]);
        }
        t.sol12 = f.PicSol[12]->Visible();
        t.sol13 = f.PicSol[13]->Visible();
        t.s = f.S;
        return t;
    }
    // Opens the window with these values, picks the option (0 without, 1 with extractions)
    // and reads what it shows.
    Tela Mostrar(const std::map<int, float>& valores, int opcao = 1) {
        // Values not listed are 0, not empty. The array is global, so it is cleared of an earlier
        // opening's values, and filled before the window opens.
        ParmSng.fill(0);
        for (const auto& [i, v] : valores) ParmSng[i] = v;
        Tela t;
        Abrir<FchCef3>([&](FchCef3& f) {
            EXPECT_TRUE(f.OpExtr[1]->Value()) << "opens with extractions";
            Gravadores g;
            g.Ligar(f);
            // The recorders are linked after the window has opened, so this click is what draws
            // the arrows into them. It is made even for option 1, which is already chosen, and the
            // expectations rely on it redrawing then too.
            QTest::mouseClick(f.OpExtr[opcao], Qt::LeftButton, {}, QPoint(5, f.OpExtr[opcao]->height() / 2));
            t = Ler(f, g);
            // The recorders die at the end of this callback, so the window must let go of them
            // first.
            for (int k = 1; k <= 10; ++k) f.SupPro[k] = nullptr;
            for (int i = 1; i <= 14; ++i) f.SupSol[i] = nullptr;
            f.Ok->click();
        });
        return t;
    }
    static QStringList Repetir(const QString& s, int n) {
        QStringList l;
        for (int i = 0; i < n; ++i) l << s;
        return l;
    }
};

TEST_F(Movimentos, PanelsShowTheProblemAndTheSolution) {
    struct Caso {
        std::map<int, float> valores;
        QStringList pro, setasPro, sol, setasSol;
        bool sol12, sol13;
    };
    const QStringList zeros10 = Repetir("0,0", 10), zeros14 = Repetir("0,0", 14);
    const QStringList sem10 = Repetir("", 10), sem14 = Repetir("", 14);
    auto com = [](QStringList l, std::initializer_list<std::pair<int, QString>> m) {
        for (const auto& [i, v] : m) l[i - 1] = v;
        return l;
    };
    // Value 2 of -0.3 reads "0,3": its sign shows in the arrow, not in the caption. Value 5 is
    // split in halves between S(1) and S(2), so 1 gives "0,5" twice.
    const Caso casos[] = {
        {{}, zeros10, sem10, zeros14, sem14, false, false},
        {{{8, 2}},
         com(zeros10, {{8, "2,0"}}), com(sem10, {{8, ">"}}),
         com(zeros14, {{5, "2,0"}, {6, "2,0"}, {7, "2,0"}, {8, "2,0"}, {9, "2,0"}}),
         com(sem14, {{5, "<"}, {6, "<"}, {7, "<"}, {8, "<"}, {9, "<"}}), false, false},
        // Values 6, 7 and 10 keep their sign and never get an arrow.
        {{{6, -1.5f}, {10, 3}},
         com(zeros10, {{6, "-1,5"}, {10, "3,0"}}), sem10,
         com(zeros14, {{3, "1,5"}, {6, "1,5"}, {7, "1,5"}, {8, "0,0"}, {9, "1,5"}}),
         com(sem14, {{6, ">"}, {7, "<"}, {9, "<"}}), false, false},
        // Below a tenth: caption, no arrow; a tenth: its arrow.
        {{{1, 0.04f}, {3, 0.1f}, {2, -0.3f}, {5, 1}},
         com(zeros10, {{2, "0,3"}, {3, "0,1"}, {5, "1,0"}}), com(sem10, {{2, ">"}, {3, ">"}, {5, "<>"}}),
         com(zeros14, {{1, "0,5"}, {2, "0,5"}, {10, "0,1"}, {12, "0,0"}, {13, "0,3"}}),
         com(sem14, {{10, "<"}, {13, ">"}}), false, false},
    };
    for (size_t n = 0; n < std::size(casos); ++n) {
        const Caso& c = casos[n];
        const Tela t = Mostrar(c.valores);
        EXPECT_EQ(t.pro, c.pro) << n;
        EXPECT_EQ(t.setasPro, c.setasPro) << n;
        EXPECT_EQ(t.sol, c.sol) << n;
        EXPECT_EQ(t.setasSol, c.setasSol) << n;
        EXPECT_EQ(t.sol12, c.sol12) << n;
        EXPECT_EQ(t.sol13, c.sol13) << n;
    }
}

TEST_F(Movimentos, BranchesAndExtractions) {
    struct Caso {
        std::map<int, float> valores;
        int opcao;
        std::map<int, float> s;
        bool sol12, sol13;
    };
    // Values 21 to 24 count only with extractions: S(1) = -2 / 2 + 1 = 0, S(2) = -1 + 2 = 1, S(3)
    // = 0.5 + 3 = 3.5 and S(4) = 0.7 + 4 = 4.7.
    const std::map<int, float> extr = {{21, 1}, {22, 2}, {23, 3}, {24, 4}, {5, 2}, {6, 0.5f}, {7, 0.7f}};
    // Picture 12 goes with S(3) and picture 13 with S(4), each shown above 1.5. With S(3) = 2 and
    // value 1 = 0.5, S(12) is 2 - 0.5 = 1.5 and S(10) the same amount negative.
    const Caso casos[] = {
        // S(4) of exactly 1.5 takes the second branch and hides picture 13; 1.51 the first.
        {{{7, 1.5f}, {2, 0.7f}, {4, -0.3f}}, 1, {{4, 1.5f}, {13, 0.7f}, {11, -0.3f}}, false, false},
        {{{7, 1.51f}}, 1, {{4, 1.51f}, {9, 1.51f}, {13, 1.51f}, {11, -1.51f}}, false, true},
        {{{6, 2}, {1, 0.5f}}, 1, {{3, 2}, {8, 2}, {12, 1.5f}, {10, -1.5f}}, true, false},
        {extr, 0, {{1, -1}, {2, -1}, {3, 0.5f}, {4, 0.7f}}, false, false},
        {extr, 1, {{1, 0}, {2, 1}, {3, 3.5f}, {4, 4.7f}}, true, true},
    };
    for (size_t n = 0; n < std::size(casos); ++n) {
        const Caso& c = casos[n];
        const Tela t = Mostrar(c.valores, c.opcao);
        for (const auto& [i, v] : c.s) EXPECT_FLOAT_EQ(t.s[i], v) << n << " S" << i;
        EXPECT_EQ(t.sol12, c.sol12) << n;
        EXPECT_EQ(t.sol13, c.sol13) << n;
    }
    // Switching back and forth shows what opening with that option shows.
    const Tela semDireto = Mostrar(extr, 0), comDireto = Mostrar(extr, 1);
    ParmSng.fill(0);
    for (const auto& [i, v] : extr) ParmSng[i] = v;
    Abrir<FchCef3>([&](FchCef3& f) {
        Gravadores g;
        g.Ligar(f);
        // Two rounds, so that each option is also reached from the other: a sum carried over from
        // the previous click, or a picture left shown or hidden, would differ from a fresh window.
        for (int vez = 0; vez < 2; ++vez) {
            for (int op : {0, 1}) {
                // Without this the arrows of earlier clicks would add up, and Setas would return a
                // sign for each.
                g.Limpar();
                f.OpExtr[op]->click();
                const Tela t = Ler(f, g);
                const Tela& esperado = op == 0 ? semDireto : comDireto;
                EXPECT_EQ(t.pro, esperado.pro);
                EXPECT_EQ(t.sol, esperado.sol);
                EXPECT_EQ(t.setasPro, esperado.setasPro);
                EXPECT_EQ(t.setasSol, esperado.setasSol);
                EXPECT_EQ(t.sol12, esperado.sol12);
                EXPECT_EQ(t.sol13, esperado.sol13);
            }
        }
        for (int k = 1; k <= 10; ++k) f.SupPro[k] = nullptr;
        for (int i = 1; i <= 14; ++i) f.SupSol[i] = nullptr;
        f.Ok->click();
    });
}

TEST_F(Movimentos, AnEmptyValueLeavesWhatDependsOnItEmpty) {
    const QStringList zeros10 = Repetir("0,0", 10), zeros14 = Repetir("0,0", 14);
    const Tela oito = Mostrar({{8, SemValor}, {2, 1}});
    QStringList pro = zeros10, sol = zeros14;
    // Index 7 is panel 8. Value 8 feeds S(5) to S(9), so those go blank, while S(13), which takes
    // value 2, does not.
    pro[7] = "";
    pro[1] = "1,0";
    for (int i = 5; i <= 9; ++i) sol[i - 1] = "";
    sol[12] = "1,0";
    EXPECT_EQ(oito.pro, pro);
    EXPECT_EQ(oito.sol, sol);
    EXPECT_EQ(oito.setasPro[7], "");
    for (int i = 5; i <= 9; ++i) EXPECT_EQ(oito.setasSol[i - 1], "") << i;
    EXPECT_EQ(oito.setasSol[12], "<") << "S(13) = V(2) as usual";

    // The branch on S(4) has no condition: both its results stay empty, its picture hidden.
    const Tela sete = Mostrar({{7, SemValor}, {6, 2}});
    EXPECT_EQ(sete.pro[6], "");
    for (int i : {4, 9, 11, 13}) EXPECT_EQ(sete.sol[i - 1], "") << i;
    for (int i : {3, 8}) EXPECT_EQ(sete.sol[i - 1], "2,0") << i;
    EXPECT_FALSE(sete.sol13);
    EXPECT_TRUE(sete.sol12);
    for (const Tela* t : {&oito, &sete})
        for (const QString& c : t->pro + t->sol) EXPECT_FALSE(c.contains("1000000")) << c.toStdString();
}

TEST_F(Movimentos, PrintoutIsThePictureOfTheWindow) {
    SurfaceGravacao& g = Impressora();
    ParmSng[8] = 2;
    QString caption;
    Abrir<FchCef3>([&](FchCef3& f) {
        caption = f.windowTitle();
        // The answer is queued first because the question comes up inside the click.
        MsgTeste::Responder({"Impressora"});
        f.Im->click();
        f.Ok->click();
    });
    EXPECT_EQ(RelColunas[1], "A80");
    float esq, topo, larg, base;
    GetAreaCorpo(esq, topo, larg, base);
    Surface& p = Printer();
    QStringList textos;
    const OpGravada* titulo = nullptr;
    // Kept in a variable because titulo points into it and is read after the loop.
    const auto ops = g.DoTipo(OpGravada::Texto);
    for (const OpGravada& o : ops) {
        textos << o.texto;
        if (o.texto == caption) titulo = &o;
    }
    for (const char* t : {"Movimentações Dentárias (Valieri)", "Nome: TESTE", "Nº.Cad: 42", "14/04/2026"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    ASSERT_NE(titulo, nullptr) << textos.join('|').toStdString();
    EXPECT_TRUE(caption.endsWith(" (00042-TESTE)"));
    EXPECT_TRUE(titulo->negrito);
    EXPECT_EQ(titulo->tamanho, 10);
    // Recording measures: 0.6 x 10 points a character, 1.2 x 10 points a line (in twips).
    const double h = 240, w = 120.0 * caption.size();
    // The title starts 1.2 lines, 288 twips, above the picture's top at 840, and is centred on the
    // page; 3 twips allow for rounding to device dots.
    EXPECT_NEAR(p.DeDispY(titulo->p1.y()), topo + 840 - 1.2 * h, 3);
    EXPECT_NEAR(p.DeDispX(titulo->p1.x()) + w / 2, p.ScaleLeft() + p.ScaleWidth() / 2, 3);

    const auto imgs = g.DoTipo(OpGravada::Imagem);
    ASSERT_EQ(imgs.size(), 1u);
    const QRectF r = imgs[0].ret;
    EXPECT_NEAR(p.DeDispX(r.left()), 340, 3);
    EXPECT_NEAR(p.DeDispX(r.right()), 10765 - 340, 3);
    EXPECT_NEAR(p.DeDispY(r.top()), topo + 840, 3);
    EXPECT_NEAR(p.DeDispY(r.bottom()), topo + 6000, 3);
    // The capture: the whole inner width, down to 60 twips under the solution's frame.
    EXPECT_EQ(imgs[0].tamImagem.width(), 9465 / 15 + 2);
    EXPECT_EQ(imgs[0].tamImagem.height(), (2715 + 2055 + 60) / 15 + 2);
    int quadro = 0;
    for (const OpGravada& o : g.DoTipo(OpGravada::Linha))
        if (o.caneta.largura == 4) ++quadro;
    EXPECT_EQ(quadro, 4);
}

TEST_F(Movimentos, PdfHasOnePageAndOneImage) {
    QTemporaryDir pdf;
    // The folder must be in the environment before the printer is set up again.
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
    ImpressoraTeste::Restaurar();
    PrnTwipsX = PrnTwipsY = 0;
    Abrir<FchCef3>([&](FchCef3& f) {
        MsgTeste::Responder({"Impressora"});
        f.Im->click();
        f.Ok->click();
    });
    Printer().EndDoc();
    const QStringList arqs = QDir(pdf.path()).entryList({"*.pdf", "*.PDF"}, QDir::Files);
    // Undone before the assertions: a failed ASSERT leaves the test at once, and the variable
    // would still name a deleted folder for later tests.
    qunsetenv("LUMENO_PRINT_TO");
    ImpressoraTeste::Restaurar();
    ASSERT_EQ(arqs.size(), 1);
    const QString arq = pdf.path() + "/" + arqs[0];
    // The line end in the pattern keeps 10 or 12 pages from matching as 1.
    EXPECT_TRUE(RodarPoppler("pdfinfo", {arq}).contains(QRegularExpression("Pages:\\s+1\\n")));
    const QStringList imagens = RodarPoppler("pdfimages", {"-list", arq}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(imagens.size(), 3) << imagens.join('\n').toStdString();  // two header lines, one image
    EXPECT_TRUE(RodarPoppler("pdftotext", {arq, "-"}).contains(QString::fromUtf8("Movimentações Dentárias (Valieri)")));
}

}  // namespace
}  // namespace lumeno::teste
