// Page frame, logo, font fitting and a worked page on the recording printer.
#include "fixture_relat.h"

#include "base/text.h"
#include "platform/pictures/picbuf.h"
#include "report/engine/cnf_pagina.h"

#include <QImage>
#include <cmath>

using namespace lumeno;

namespace {

// These tests never look at paper: they search the operations that the recording printer keeps.
// Tests that call ConfigurarQuadro swap in a printer of one twip a pixel, so coordinates can be
// compared with twips directly. The others use the fixture's printer at 2.4 twips a pixel and have
// to divide.
class Pagina : public RelatFixture {
protected:
    // A page configuration of this terminal with every flag set and no margins, on a
    // printer of one twip a pixel whose body is 10000 x 15000.
    void ConfigurarQuadro(bool logo, bool cab, bool rod) {
        CnfPagina c = CnfPaginaPadraoArquivo();
        c.FlagLogo = logo ? -1 : 0;
        c.FlagCab = cab ? -1 : 0;
        c.FlagRod = rod ? -1 : 0;
        c.MargEsq = c.MargDir = c.MargSup = c.MargInf = 0;
        c.Alin[1] = 0;
        c.Alin[2] = 2;
        // A failed ASSERT leaves this helper but not the test that called it, so the printer below
        // would then stay the previous one.
        ASSERT_TRUE(GrvCnfPagina(c));
        // Three pixels come off each dimension on the way to the body size, so 10003 x 15003 gives
        // a round 10000 x 15000. The dimensions are read again afterwards because the printer has
        // just changed.
        imp = &ImpressoraTeste::UsarGravacao(10003, 15003, 1.0);
        LerDimImpressora();
    }
    std::vector<OpGravada> Linhas() { return imp->DoTipo(OpGravada::Linha); }
    // Direction matters: a line recorded from right to left doesn't match the same line asked for
    // from left to right. Each coordinate may be off by less than half a pixel, which absorbs
    // rounding.
    bool TemLinha(double x1, double y1, double x2, double y2) {
        for (const auto& op : Linhas())
            if (std::fabs(op.p1.x() - x1) < 0.5 && std::fabs(op.p1.y() - y1) < 0.5 &&
                std::fabs(op.p2.x() - x2) < 0.5 && std::fabs(op.p2.y() - y2) < 0.5)
                return true;
        return false;
    }
    // Expects the sides in drawing order, clockwise from the top left corner: top, right, bottom,
    // then left going up.
    bool TemCaixa(double x1, double y1, double x2, double y2) {
        return TemLinha(x1, y1, x2, y1) && TemLinha(x2, y1, x2, y2) && TemLinha(x2, y2, x1, y2) &&
               TemLinha(x1, y2, x1, y1);
    }
    // Gives the first operation whose text matches exactly, padding included, or null. The pointer
    // reaches into the recording itself, so use it before anything more is drawn or cleared.
    const OpGravada* Texto(const QString& t) {
        for (const auto& op : imp->Ops())
            if (op.tipo == OpGravada::Texto && op.texto == t) return &op;
        return nullptr;
    }
    void GravarLogo(int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::blue);
        ASSERT_TRUE(img.save(DirDados + "PRINTER.BMP", "BMP"));
    }
};

}  // namespace

TEST_F(Pagina, FrameWithLogoHeaderAndFooter) {
    ConfigurarQuadro(true, true, true);
    GravarLogo(400, 100);
    Iniciar(2, {"A10"});
    EXPECT_EQ(Relat.LargCorpo, 10000);
    EXPECT_EQ(Relat.AltCorpo, 15000);
    // The logo box takes 2268 and a gap of 50, leaving 10000 - 2318 = 7682 for the header. The
    // body box is 15000 less 1184 above (1134 + 50) and 296 below (246 + 50), so 13520. Printing
    // ends 250 above its foot: 1184 + 13520 - 250 = 14454.
    EXPECT_EQ(Relat.LargCab, 7682);
    EXPECT_EQ(Relat.AltBoxCorpo, 13520);
    EXPECT_EQ(Relat.FimPagina, 14454);
    NovaPagina(false);
    EXPECT_TRUE(TemCaixa(0, 0, 2268, 1134));
    // Four boxes of 246 with gaps of 50 repeat every 296, so the last ends at 888 + 246 = 1134,
    // level with the foot of the logo box.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(TemCaixa(2318, i * 296, 2318 + 7682, i * 296 + 246)) << i;
    EXPECT_TRUE(TemCaixa(0, 1184, 10000, 1184 + 13520));
    EXPECT_TRUE(TemCaixa(0, 14754, 10000, 15000));
    // The logo fills the box's width, 567 high, centred vertically.
    const auto imgs = imp->DoTipo(OpGravada::Imagem);
    ASSERT_EQ(imgs.size(), 1u);
    // A 400 x 100 picture widened to 2268 is 2268 / 4 = 567 high, and (1134 - 567) / 2 = 283.5 is
    // rounded to 284.
    EXPECT_EQ(imgs[0].ret, QRectF(0, 284, 2268, 567));
    // Header 1 left-aligned 50 inside its box, header 2 right-aligned 50 inside.
    const OpGravada* h1 = Texto(QString::fromUtf8("Cabeçalho 1"));
    const OpGravada* h2 = Texto(QString::fromUtf8("Cabeçalho 2"));
    ASSERT_TRUE(h1 && h2);
    EXPECT_NEAR(h1->p1.x(), 2318 + 50, 0.5);
    // The recording printer makes a letter 0.6 of the font size wide; the factor 20 turns points
    // into twips. The right edge is computed this way because the recording holds just the
    // starting point.
    const double w2 = std::round(h2->texto.size() * 0.6 * h2->tamanho * 20);
    EXPECT_NEAR(h2->p1.x() + w2, 2318 + 7682 - 50, 1.0);
    FecharRelat();
}

TEST_F(Pagina, BodyTopFollowsTheFlags) {
    struct Caso { bool logo, cab; double xCab; int32_t topo; };
    // Either the logo or the header is enough to push the body down to 1134 + 50 = 1184; without
    // both it starts at 0. The footer is off throughout, so the body reaches 15000.
    const Caso casos[] = {{false, true, 0, 1184}, {false, false, 0, 0}, {true, false, 0, 1184}};
    for (const auto& c : casos) {
        ConfigurarQuadro(c.logo, c.cab, false);
        if (c.logo) GravarLogo(100, 100);
        Iniciar(2, {"A10"});
        float esq, topo, larg, base;
        GetAreaCorpo(esq, topo, larg, base);
        EXPECT_EQ(topo, c.topo);
        EXPECT_EQ(base, 15000);
        NovaPagina(false);
        if (c.cab) EXPECT_TRUE(TemCaixa(0, 0, 10000, 246));
        if (c.logo) {
            const auto imgs = imp->DoTipo(OpGravada::Imagem);
            ASSERT_EQ(imgs.size(), 1u);
            // A square logo is limited by the height of its box: 1134 x 1134, centred across the
            // 2268 width at (2268 - 1134) / 2 = 567.
            EXPECT_EQ(imgs[0].ret, QRectF(567, 0, 1134, 1134));
        }
        FecharRelat();
    }
}

TEST_F(Pagina, MissingLogoIsSaidAndTheReportGoesOn) {
    ConfigurarQuadro(true, true, true);
    // Empties the picture held in memory, and no PRINTER.BMP is written here, so the report has no
    // logo to draw although the flag asks for one.
    FotoLogo().ClearImage();
    Iniciar(2, {"A10"});
    ASSERT_EQ(Msgs().size(), 1u);
    EXPECT_EQ(Msgs()[0].linhas, QStringList({QString::fromUtf8("O logotipo para a impressora não foi encontrado"),
                                             QString::fromUtf8("utilize a opção Configuração de Impressora")}));
    GrvLinhaRelat("linha");
    FecharRelat();
    // Body lines are padded to the report's width, here the 10 of A10, so the bare word would not
    // be found.
    EXPECT_TRUE(Texto(AjustTam("linha", 10)) != nullptr);
    EXPECT_TRUE(imp->DoTipo(OpGravada::Imagem).empty());
}

TEST_F(Pagina, LogoThatIsNoPictureIsSaidToo) {
    ConfigurarQuadro(true, false, false);
    QFile f(DirDados + "PRINTER.BMP");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes begin with the BMP signature but hold no usable header, so the file exists and
    // still can't be decoded. The warning comes when the report starts, before a page is drawn.
    f.write("BM this is not a bitmap at all");
    f.close();
    Iniciar(2, {"A10"});
    EXPECT_EQ(Msgs().size(), 1u);
    NovaPagina(false);
    EXPECT_TRUE(imp->DoTipo(OpGravada::Imagem).empty());
    FecharRelat();
}

TEST_F(Pagina, FontFittingStepsDownByQuarterPoints) {
    SaidaRelat = 2;
    QString nome = "Courier New";
    // 80 letters at 0.6 x size points (12 x size twips) fit 9000 twips from 9.36 down.
    EXPECT_NEAR(CalcTamFonte(nome, 80, 9000), 9.36, 1e-4);
    EXPECT_NEAR(std::floor(9000 / (9.0 * 80) / 0.24) * 0.24, 12.48, 1e-9);
    EXPECT_NEAR(CalcTamFonte(nome, 80, 100), 0.0, 1e-9);   // start below 3: nothing measured
    EXPECT_NEAR(CalcTamFonte(nome, 0, 9000), 11.0, 1e-9);
    // The name is passed by reference: an unknown font is replaced in the caller's variable, with
    // one message naming the substitute.
    nome = "Fonte Que Nao Existe";
    CalcTamFonte(nome, 80, 9000);
    EXPECT_EQ(nome, "Courier New");
    ASSERT_EQ(Msgs().size(), 1u);
    EXPECT_EQ(Msgs()[0].linhas.value(1),
              QString::fromUtf8("Escolha de preferência a Fonte [Courier New] na Config.Impressora/Página."));
}

TEST_F(Pagina, WorkedPageOnThreeSheets) {
    Iniciar(2, {"A06", "A25", "A30", "N10.2", "N08.2"});
    // The fixture's page is 4961 x 7016 pixels of 2.4 twips. Less two margins of 567 and three
    // pixels, that gives 10765 x 15697; less the footer's 296 and 250 more, printing ends at
    // 15151.
    EXPECT_EQ(Relat.LargCorpo, 10765);
    EXPECT_EQ(Relat.AltCorpo, 15697);
    EXPECT_EQ(Relat.FimPagina, 15151);
    EXPECT_FLOAT_EQ(Relat.TamFonteCab, 11.0f);
    // The line is 87 letters wide. At 10.08 it takes 10523 twips, while the next step up, 10.32,
    // would take 10774 and pass the 10765 of the body.
    EXPECT_NEAR(Relat.TamFonteCorpo, 10.08, 1e-4);
    ImprimirPaginaExemplo();
    EXPECT_EQ(imp->DoTipo(OpGravada::NovaPagina).size(), 2u);
    EXPECT_EQ(imp->Trabalhos(), 1);
    // 56 + 56 + 39 = 151 lines: the 150 numbered ones and the total. Two page breaks make the
    // three sheets.
    const int esperado[] = {56, 56, 39};
    // Kept outside the page loop so that the numbering is followed across breaks: a line lost or
    // printed twice where the page turns fails the check on n.
    int ultimo = 0;
    for (int pag = 1; pag <= 3; ++pag) {
        int corpo = 0;
        bool titulo = false, numero = false, colunas = false;
        for (const auto& op : imp->TextosDaPagina(pag)) {
            if (op.texto.startsWith("L") || op.texto.startsWith("TOTAL")) {
                ++corpo;
                if (op.texto.startsWith("L")) {
                    const int n = op.texto.mid(1, 3).toInt();
                    EXPECT_EQ(n, ultimo + 1);
                    ultimo = n;
                }
            }
            titulo |= op.texto == "NONONONO NO NONONONO";
            numero |= op.texto == QString("Pag: %1").arg(pag);
            colunas |= op.texto.startsWith("Cod");
        }
        EXPECT_EQ(corpo, esperado[pag - 1]) << pag;
        EXPECT_TRUE(titulo && numero && colunas) << pag;
        // Framed: the body box of each sheet.
        int caixas = 0;
        for (const auto& op : imp->DoTipo(OpGravada::Linha))
            if (op.pagina == pag) ++caixas;
        // Four sides for each of six boxes. It is a lower bound, so further rules on the sheet
        // don't matter.
        EXPECT_GE(caixas, 4 * 6) << pag;
    }
    EXPECT_EQ(ultimo, 150);
}

TEST_F(Pagina, TitlesThatReachThePageEndAreLeftOut) {
    Iniciar(2, {"A10"});
    // Set after Iniciar, which works out its own value. With lines of 240 the fourth title would
    // begin at the limit, so T4 to T10 are dropped.
    Relat.FimPagina = 1184 + 3 * 240;   // room for three title lines only
    for (int i = 1; i <= 10; ++i) InclLinhaTit(QString("T%1").arg(i), "", "");
    SublinharTit();
    // The titles already use all the room, yet a body line must still go out after them; otherwise
    // each new page would fill with titles again and the report would never advance.
    GrvLinhaRelat("corpo");
    GrvLinhaRelat("corpo2");
    FecharRelat();
    // Each body line gets a page of its own (one new page between them), and no page loops
    // on its titles.
    EXPECT_EQ(imp->DoTipo(OpGravada::NovaPagina).size(), 1u);
    bool segunda = false;
    for (const auto& op : imp->TextosDaPagina(2)) segunda = segunda || op.texto.trimmed() == "corpo2";
    EXPECT_TRUE(segunda);
    int titulos = 0;
    for (const auto& op : imp->TextosDaPagina(1))
        if (op.texto.startsWith("T")) ++titulos;
    EXPECT_EQ(titulos, 3);
}

TEST_F(Pagina, UnderlinedTitleOnEveryPageAndMonochromePrinter) {
    // The two colours are set before the report starts. The section colours below are deliberately
    // not all black, and the lines ask for a section colour and a background, so black text
    // without fills must come from the monochrome rule.
    imp->cores = 2;
    Iniciar(2, {"A10"});
    Relat.CorSecao = {0, 8, 11, 0, 0, 11, 5};
    InclLinhaTit("Titulo", "", "");
    SublinharTit();
    for (int i = 0; i < 120; ++i) {
        InclCampo(1, "x");
        ImprLinhaCor("Tot", "Ama");
    }
    FecharRelat();
    for (const auto& op : imp->DoTipo(OpGravada::Texto)) EXPECT_EQ(op.cor, QColor(Qt::black));
    for (const auto& op : imp->DoTipo(OpGravada::Retangulo)) EXPECT_FALSE(op.preench.Ativo());
    // A rule under the title on each of the sheets: a line across the body at each title's foot.
    const int paginas = static_cast<int>(imp->DoTipo(OpGravada::NovaPagina).size()) + 1;
    EXPECT_GE(paginas, 2);
    for (int pag = 1; pag <= paginas; ++pag) {
        bool regra = false;
        for (const auto& op : imp->DoTipo(OpGravada::Linha))
            if (op.pagina == pag && std::fabs(op.p1.y() - op.p2.y()) < 1e-6 &&
                std::fabs(op.p2.x() - op.p1.x() - Relat.LargCorpo / 2.4) < 1 && op.p1.y() > (567 + 1184) / 2.4 + 5 &&
                op.p1.y() < (567 + 1184 + 400) / 2.4)
                regra = true;
        EXPECT_TRUE(regra) << pag;
    }
}

TEST_F(Pagina, BackgroundBandOnColourPrinter) {
    Iniciar(2, {"A10"});
    InclCampo(1, "x");
    ImprLinhaCor("Dad", "Ama");
    InclCampo(1, "y");
    ImprLinha("", "");
    FecharRelat();
    const auto caixas = imp->DoTipo(OpGravada::Retangulo);
    // One band for two lines: the background applies to the line that asked for it and isn't
    // carried to the next.
    ASSERT_EQ(caixas.size(), 1u);
    // Colours are stored with blue in the high byte, so Ama, 0xC0FFFF, becomes red FF, green FF,
    // blue C0.
    EXPECT_EQ(caixas[0].preench.cor, QColor(0xFF, 0xFF, 0xC0));
}

TEST_F(Pagina, SmallDrawingHelpers) {
    Iniciar(2, {"A10"});
    // Drops what starting the report drew, so that the counts below cover the helpers alone.
    imp->LimparOps();
    Printer().ForeColor = 0x00FF00;
    // A colour of -1 means the printer's current ForeColor, green here; 255 is red, the low byte.
    // Each rectangle gives four lines, so l[0] belongs to the first and l[4] to the second. The
    // corners add arcs and no lines.
    DesenharRetangulo(0, 0, 240, 240, -1);
    DesenharRetangulo(0, 0, 240, 240, 255);
    DesenharCantos(240, 240, 24, -1);
    const auto l = imp->DoTipo(OpGravada::Linha);
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0].caneta.cor, QColor(0, 255, 0));
    EXPECT_EQ(l[4].caneta.cor, QColor(255, 0, 0));
    const auto a = imp->DoTipo(OpGravada::Arco);
    ASSERT_EQ(a.size(), 2u);
    // A radius of 24 twips is 10 pixels at 2.4 twips a pixel.
    EXPECT_NEAR(a[0].arco.rx, 10, 1e-9);
    EXPECT_EQ(PaginaAtual(), 1);
    SaidaRelat = 1;
    EXPECT_EQ(PaginaAtual(), 1);
    // Back to the printer before closing, so the report ends on the output it was started with.
    SaidaRelat = 2;
    FecharRelat();
}

TEST_F(Pagina, PageAreaMarginsAndPaper) {
    // A printer with an unprintable border: offset 60 x 48 px, paper 12000 x 17000 twips.
    imp->offsetX = 60;
    imp->offsetY = 48;
    imp->larguraPapelTw = 12000;
    imp->alturaPapelTw = 17000;
    struct Caso { bool cab, rod; int16_t linhas; int32_t topoTw, boxTw; };
    // Default margins 1 cm (567), body height 17000 - 1134 - 10 = 15856.
    const Caso casos[] = {
        {true, true, 2, 1184 + 480, 15856 - 1184 - 296 - 480},
        {false, true, 0, 0, 15856 - 296},
        {false, false, 1, 240, 15856 - 240},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        CnfPagina cnf = CnfPaginaPadraoArquivo();
        cnf.FlagCab = c.cab ? -1 : 0;
        cnf.FlagRod = c.rod ? -1 : 0;
        ASSERT_TRUE(GrvCnfPagina(cnf));
        Iniciar(2, {"A10"});
        // Must come before GetAreaPagina, which reserves the lines at the height of the current
        // font.
        Printer().FontSize = 10;   // a line of 1.2 x 10 points = 240 twips
        float topo, larg, alt;
        GetAreaPagina(c.linhas, topo, larg, alt);
        // Results are in centimetres, 567 twips each.
        EXPECT_NEAR(larg, (12000 - 2 * 567) / 567.0, 1e-4);
        EXPECT_NEAR(topo, c.topoTw / 567.0, 1e-4);
        EXPECT_NEAR(alt, c.boxTw / 567.0, 1e-4);
        // A later frame and the body area use what it set.
        float e, t, w, b;
        GetAreaCorpo(e, t, w, b);
        EXPECT_EQ(b - t, c.boxTw);
        FecharRelat();
    }
    float offX, offY, largImpr, altImpr, largPapel, altPapel;
    GetDimPapel(offX, offY, largImpr, altImpr, largPapel, altPapel);
    EXPECT_NEAR(offX, 60 * 2.4 / 567, 1e-5);
    EXPECT_NEAR(offY, 48 * 2.4 / 567, 1e-5);
    EXPECT_NEAR(largImpr, 4961 * 2.4 / 567, 1e-4);
    EXPECT_NEAR(altImpr, 7016 * 2.4 / 567, 1e-4);
    EXPECT_NEAR(largPapel, 12000 / 567.0, 1e-4);
    EXPECT_NEAR(altPapel, 17000 / 567.0, 1e-4);
    // The margins as the report uses them: at least the printer's minimum.
    Iniciar(2, {"A10"});
    float me, md, ms, mi;
    GetMargens(me, md, ms, mi);
    // The offset of 60 pixels is 144 twips, about 0.25 cm, so the configured 1 cm is the larger
    // and wins.
    EXPECT_NEAR(me, 1, 1e-6);   // the 0.25 cm minimum leaves the configured 1 cm
    EXPECT_NEAR(md, 1, 1e-6);
    FecharRelat();
    SaidaRelat = 2;
    Colunas({"A10"});
    // The last argument is a bottom margin for this report, and it replaces the configured one.
    IniciarRelat(1, "", "", "", 0, 3.5f);
    GetMargens(me, md, ms, mi);
    EXPECT_NEAR(mi, 3.5, 1e-6);
    FecharRelat();
}

TEST_F(Pagina, TitleLineOnItsOwnAtThePageEndStartsAPage) {
    Iniciar(2, {"A10"});
    InclLinhaTit("Quadro", "", "");
    GrvLinhaRelat("corpo");   // first page with its frame
    // Moved to the limit once the first page is open, so the next line has no room left and must
    // turn the page.
    Printer().SetCurrentY(Relat.FimPagina);
    ImprLinhaTit("", "Avulso", "");
    FecharRelat();
    ASSERT_EQ(imp->DoTipo(OpGravada::NovaPagina).size(), 1u);
    bool avulso = false, quadro = false;
    for (const auto& op : imp->TextosDaPagina(2)) {
        avulso |= op.texto == "Avulso";
        quadro |= op.texto == "Quadro";
    }
    // The new page first repeats the stored title, then takes the single line that caused the
    // break.
    EXPECT_TRUE(avulso && quadro);
}
