// The report's printout (geometry on the recording printer, the PDF read back) and its
// e-mail hand-off.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextTable>
#include <QUrl>
#include <optional>

#include "fchimg4_fixture.h"
#include "fixtures/file_bytes.h"
#include "fixtures/poppler.h"
#include "fixtures/read_failures.h"
#include "platform/controle_texto.h"
#include "platform/surface_recording.h"
#include "report/engine/picture_print.h"
#include "report/engine/relat_doc.h"
#include "report/engine/relvid_export.h"

namespace lumeno::teste {
namespace {

// --- Geometry -------------------------------------------------------------------------------------

TEST(GeomImprLaudo, TheImageFitsABoxAsWideAsTheBodyAnd8CmHigh) {
    struct Caso {
        int W, H;
        float Q, larg, R;
    };
    const float P = 10765.0f / 567;
    const Caso casos[] = {
        {640, 480, 60.0f, 10.6667f, (P - 10.6667f) / 2},  // the height decides
        {1800, 600, P > 0 ? 1800 / P : 0, P, 0.0f},       // three times as wide: spans the body
        {800, 800, 100.0f, 8.0f, (P - 8.0f) / 2},         // square: equal gaps
    };
    for (const Caso& c : casos) {
        GeomImprLaudo g;
        ASSERT_TRUE(CalcGeomImprLaudo(0, 0, 1, 1, 0, 1200, 10765, c.W, c.H, 75, 8, 8, g));
        EXPECT_NEAR(g.P, 18.986f, 1e-3);
        EXPECT_NEAR(g.B, 1.1833f, 1e-4);
        EXPECT_NEAR(g.Q, c.Q, 1e-3) << c.W;
        EXPECT_NEAR(c.W / g.Q, c.larg, 1e-3) << c.W;
        EXPECT_NEAR(g.R, c.R, 1e-3) << c.W;
        EXPECT_NEAR(g.imgL, g.R + 1, 1e-4);
        EXPECT_NEAR(g.imgT, 1200.0f / 567 + 2, 1e-4);
    }
    GeomImprLaudo g;
    EXPECT_FALSE(CalcGeomImprLaudo(0, 0, 1, 1, 0, 1200, 10765, 0, 0, 75, 8, 8, g));
    EXPECT_NEAR(g.B, 1.1833f, 1e-4);
}

class FchImg4Impressao : public FchImg4Teste {
protected:
    void SetUp() override {
        FchImg4Teste::SetUp();
        grav_ = &ImpressoraTeste::UsarGravacao();
        PrnOrientacao = 1;
        PrnPapel = 9;
        PrnQualidade = 0;
        LerDimImpressora();
        SaidaRelat = 0;
    }
    void TearDown() override {
        MostrarCnfPrn3 = nullptr;
        ImpressoraTeste::Restaurar();
        SaidaRelat = 0;
        FchImg4Teste::TearDown();
    }
    std::vector<OpGravada> Ops(OpGravada::Tipo t) const { return grav_->DoTipo(t); }
    SurfaceGravacao* grav_ = nullptr;
};

TEST_F(FchImg4Impressao, AskingAgainAfterConfiguringAndCancelPrintsNothing) {
    GravarTudo();
    auto w = Janela();
    int configurou = 0;
    MostrarCnfPrn3 = [&] { ++configurou; };
    MsgTeste::Responder({"Configurar", "cancelar"});
    QTest::mouseClick(w->Im, Qt::LeftButton);
    EXPECT_EQ(configurou, 1);
    ASSERT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, (QStringList{"Imprimir Laudo da Imagem", "Gravador"}));
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "7");
    EXPECT_TRUE(grav_->Ops().empty());
    EXPECT_EQ(grav_->Trabalhos(), 0);
}

TEST_F(FchImg4Impressao, WithTheImageItsRectangleFrameAndAnnotationsLandOnTheSheet) {
    GravarJpg();
    EstLaudo est = mundo::LaudoOitoTipos();
    // Point 1 on the image's left border, point 2 inside: left out.
    RegRabisco borda;
    borda.tipo = SETA;
    borda.cor = 0x123456;
    borda.X[1] = 0;
    borda.Y[1] = 5;
    borda.X[2] = 6;
    borda.Y[2] = 6;
    RegRabisco dentro = borda;
    dentro.cor = 0x654321;
    dentro.X[1] = 3;
    // Point 1 on the right border: left out as well.
    RegRabisco direita = borda;
    direita.X[1] = 640 * 2.54f / 75;
    est.NumRab = 11;
    est.Rabisco[9] = borda;
    est.Rabisco[10] = dentro;
    est.Rabisco[11] = direita;
    GravarLaudo(est);
    auto w = Janela();
    MsgTeste::Responder({"Com Imagem"});
    w->Im_Click();
    ASSERT_EQ(grav_->Trabalhos(), 1);
    const auto imagens = Ops(OpGravada::Imagem);
    ASSERT_FALSE(imagens.empty());
    const auto marcas = [&] {
        std::vector<OpGravada> m;
        for (const OpGravada& o : Ops(OpGravada::Marcador))
            if (o.texto == "ImprTextoLaudo") m.push_back(o);
        return m;
    }();
    ASSERT_FALSE(marcas.empty());
    const int paginas = static_cast<int>(marcas.size());
    const double tw = PrnTwipsX;
    // Q 60: 10.667 x 8 cm, left edge 5.16 cm (margin 1 cm and offset 0).
    int doLaudo = 0;
    for (const OpGravada& o : imagens) {
        if (o.tamImagem != QSize(640, 480)) continue;
        ++doLaudo;
        EXPECT_NEAR(o.ret.left() * tw / 567, 5.16, 0.01);
        EXPECT_NEAR(o.ret.width() * tw / 567, 10.667, 0.01);
        EXPECT_NEAR(o.ret.height() * tw / 567, 8.0, 0.01);
    }
    EXPECT_EQ(doLaudo, paginas);
    // The frame: 4 pixels wide, 0.1 cm outside the image.
    const OpGravada* img = nullptr;
    for (const OpGravada& o : imagens)
        if (o.tamImagem == QSize(640, 480)) img = &o;
    ASSERT_NE(img, nullptr);
    const double d = 0.1 * 567 / tw;
    QRectF moldura;
    for (const OpGravada& o : Ops(OpGravada::Linha)) {
        if (o.pagina != 1 || o.caneta.largura != 4) continue;
        const QRectF r = QRectF(o.p1, o.p2).normalized();
        moldura = moldura.isNull() ? r : moldura.united(r);
    }
    EXPECT_NEAR(moldura.left(), img->ret.left() - d, 1.5);
    EXPECT_NEAR(moldura.top(), img->ret.top() - d, 1.5);
    EXPECT_NEAR(moldura.right(), img->ret.right() + d, 1.5);
    EXPECT_NEAR(moldura.bottom(), img->ret.bottom() + d, 1.5);
    int verde = 0, magenta = 0;
    for (const OpGravada& o : Ops(OpGravada::Linha)) {
        verde += o.caneta.cor == CorQt(0x123456);
        magenta += o.caneta.cor == CorQt(0x654321);
    }
    EXPECT_EQ(verde, 0);
    EXPECT_GT(magenta, 0);
    // The text 0.5 cm inside the body, E + 1.5 cm below its top.
    EXPECT_EQ(marcas.front().args.value(0), "1");
    EXPECT_NEAR(marcas.front().args.value(1).toDouble(), 1.5 * 567, 1);
}

TEST_F(FchImg4Impressao, WithoutAPictureTheReportPrintsAsWithoutTheImage) {
    GravarLaudo(mundo::LaudoOitoTipos(), 3);
    auto w = Janela();
    ASSERT_FALSE(w->FotoBak->HasImage());
    MsgTeste::Responder({"Com Imagem"});
    w->Im_Click();
    EXPECT_EQ(grav_->Trabalhos(), 1);
    EXPECT_TRUE(Ops(OpGravada::Imagem).empty());
    double topoSem = 0;
    for (const OpGravada& o : Ops(OpGravada::Marcador))
        if (o.texto == "ImprTextoLaudo") topoSem = o.args.value(2).toDouble();
    // 0.9 cm below the body's top, as "Sem Imagem" prints it.
    grav_->LimparOps();
    MsgTeste::Responder({"Sem Imagem"});
    w->Im_Click();
    for (const OpGravada& o : Ops(OpGravada::Marcador))
        if (o.texto == "ImprTextoLaudo") EXPECT_DOUBLE_EQ(o.args.value(2).toDouble(), topoSem);
}

// --- Rulers of a damaged file ----------------------------------------------------------------------

QByteArray Hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

QByteArray BytesFloat(float v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }

// A .LA6 of 100 rulers from (1.00024, 1) to (1, 1,000,000) cm and no text, at that resolution.
QByteArray La6Reguas(const QByteArray& dpi) {
    QByteArray b = Hex("ae876718") + dpi + Hex("6400");
    for (int i = 0; i < 100; ++i) b += Hex("0500 ff000000 0008803f 0000803f 0000803f 00247449");
    return b;
}

TEST_F(FchImg4Impressao, RulersAtAResolutionNoScannerGivesAreDamageAndEveryRulerDrawsWhatShows) {
    // Read as any positive resolution, the first file made each of its rulers draw 100,000
    // marks with labels on every scroll, zoom and printout: ten million drawing calls. A
    // resolution outside 1 to 10,000 dpi is a damaged file shown at 75 dpi; at a lawful one a
    // ruler draws the marks that show on the view or the page, and at most 1,000.
    const QStringList aviso = {U("FAVOR ANOTAR, NÃO RECLAME DEPOIS. VOCÊ ESTÁ SENDO AVISADO."),
                               U("O arquivo deste laudo está com problema. Provavelmente"),
                               U("devido a erro de leitura ou gravação em seu computador."),
                               U("O Lumeno irá ler o que sobrou dele.")};
    struct Caso {
        const char* nome;
        QByteArray bytes;
        bool avisa;
        const char* botaoDpi;
        bool desenhaNaTela;  // the rulers within reach of the view
    };
    const Caso casos[] = {
        {"the file as found, 1.4e-11 dpi", La6Reguas(Hex("0074742d")), true, "75,00 dpi", false},
        {"0.99 dpi", La6Reguas(BytesFloat(0.99f)), true, "75,00 dpi", false},
        {"10,001 dpi", La6Reguas(BytesFloat(10001)), true, "75,00 dpi", false},
        {"1 dpi", La6Reguas(BytesFloat(1)), false, "1,00 dpi", true},
        {"10,000 dpi", La6Reguas(BytesFloat(10000)), false, "10000,00 dpi", false},
    };
    ASSERT_EQ(casos[0].bytes.size(), 2210);
    NomeProduto = "Lumeno";
    GravarJpg(1280, 960);
    // Each ruler: its line, 1,000 marks and their 200 labels at the very most.
    constexpr std::size_t Teto = 100 * (1 + 1000 + 200);
    const auto desenhos = [](const SurfaceGravacao& s) {
        return s.DoTipo(OpGravada::Linha).size() + s.DoTipo(OpGravada::Texto).size() +
               s.DoTipo(OpGravada::Ponto).size();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        GravarLA6(c.bytes);
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        grav_->LimparOps();
        AbrirPeloRegistro([&](FchImg4& w) {
            ASSERT_EQ(MsgTeste::Registros().size(), c.avisa ? 1u : 0u);
            if (c.avisa) EXPECT_EQ(MsgTeste::Registros()[0].linhas, aviso);
            EXPECT_EQ(w.CntBtDpi->Caption(), c.botaoDpi);
            EXPECT_EQ(w.Estado().Laudo.NumRab, 100);
            // Scrolled and with the lens on, the view is drawn again; what it drew is drawn
            // once more on a recording surface of its size and scale.
            ASSERT_GT(w.Vsc->maximum(), 0);
            w.Vsc->setValue(w.Vsc->maximum() / 2);
            QTest::mouseClick(w.BtZoom, Qt::LeftButton);
            const Surface& pic = w.Pic->Sup();
            SurfaceGravacao tela(pic.LarguraDisp(), pic.AlturaDisp());
            tela.Scale(pic.ScaleLeft(), pic.ScaleTop(), pic.ScaleLeft() + pic.ScaleWidth(),
                       pic.ScaleTop() + pic.ScaleHeight());
            UpdRabiscos(w.Estado().Laudo, w.Estado().Rab, tela, w.FotoBak->Height(), w.FotoBak->HasImage());
            EXPECT_LE(desenhos(tela), Teto);
            if (c.desenhaNaTela) {
                // Every ruler shows its marks down the view, none far outside it.
                EXPECT_GT(tela.DoTipo(OpGravada::Linha).size(), 100u * 10);
                for (const OpGravada& o : tela.DoTipo(OpGravada::Linha))
                    if (QLineF(o.p1, o.p2).length() < 20)  // a mark, not the ruler's line
                        ASSERT_LT(std::fabs(o.p1.y() - pic.AlturaDisp() / 2.0), pic.AlturaDisp()) << o.p1.y();
            } else {
                EXPECT_EQ(desenhos(tela), 0u);
            }
            MsgTeste::Responder({"Com Imagem"});
            QTest::mouseClick(w.Im, Qt::LeftButton);
            EXPECT_EQ(grav_->Trabalhos(), 1);
            EXPECT_FALSE(Ops(OpGravada::Imagem).empty());
            EXPECT_LE(desenhos(*grav_), Teto + 1000);  // and the page's titles and frame
        });
        ImpressoraTeste::Restaurar();
        grav_ = &ImpressoraTeste::UsarGravacao();
        LerDimImpressora();
    }
}

// --- The PDF ---------------------------------------------------------------------------------------

class FchImg4Pdf : public FchImg4Teste {
protected:
    void SetUp() override {
        FchImg4Teste::SetUp();
        ASSERT_TRUE(pdfs_.isValid());
        qputenv("LUMENO_PRINT_TO", pdfs_.path().toUtf8());
        ImpressoraTeste::Restaurar();
        PrnTwipsX = PrnTwipsY = 0;
        PrnLargura = PrnAltura = 0;
        LerDimImpressora();
        SaidaRelat = 0;
    }
    void TearDown() override {
        qunsetenv("LUMENO_PRINT_TO");
        ImpressoraTeste::Restaurar();
        SaidaRelat = 0;
        FchImg4Teste::TearDown();
    }
    // Prints with that answer and answers the new PDF.
    QString Imprimir(FchImg4& w, const char* resposta) {
        const QStringList antes = QDir(pdfs_.path()).entryList({"*.pdf"});
        MsgTeste::Responder({resposta});
        w.Im_Click();
        for (const QString& f : QDir(pdfs_.path()).entryList({"*.pdf"}))
            if (!antes.contains(f)) return pdfs_.filePath(f);
        return {};
    }
    struct Palavra {
        QString texto;
        double xMin, yMin, xMax;
    };
    static std::vector<Palavra> Palavras(const QString& pdf, int pagina) {
        const QString html = RodarPoppler(
            "pdftotext", {"-bbox", "-f", QString::number(pagina), "-l", QString::number(pagina), pdf, "-"});
        static const QRegularExpression re(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
        std::vector<Palavra> r;
        for (auto it = re.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            r.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
        }
        return r;
    }
    QTemporaryDir pdfs_;
};

TEST_F(FchImg4Pdf, ThreePagesWithTitlesTheImageAndTheirShareOfTheText) {
    GravarTudo();
    auto w = Janela();
    const QString pdf = Imprimir(*w, "Com Imagem");
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(RodarPoppler("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+3\\n")));
    QStringList textos;
    for (int k = 1; k <= 3; ++k) {
        const QString t =
            RodarPoppler("pdftotext", {"-layout", "-f", QString::number(k), "-l", QString::number(k), pdf, "-"});
        for (const QString& s : {QString("Nome: ANA SOUZA"), QString("Data Nasc: 10/03/2014"),
                                 QString("Pag: %1").arg(k), QString("Imagem: PANORAMICA"), QString("Sexo: F"),
                                 U("Idade: 11 Anos 6 Meses"), QString("Data Exame: 15/09/2025")})
            EXPECT_TRUE(t.contains(s)) << k << ": " << s.toStdString();
        textos << t;
    }
    // Each finding on exactly one page, in order.
    int pagAnterior = 1;
    for (int i = 1; i <= 104; ++i) {
        const QString achado = QString("Achado %1:").arg(i);
        int onde = 0, vezes = 0;
        for (int k = 0; k < 3; ++k)
            if (textos[k].contains(achado + " ")) {
                onde = k + 1;
                ++vezes;
            }
        EXPECT_EQ(vezes, 1) << i;
        EXPECT_GE(onde, pagAnterior) << i;
        pagAnterior = std::max(pagAnterior, onde);
    }
    EXPECT_EQ(pagAnterior, 3);
    // One 640 x 480 picture a page, at 152 pixels an inch.
    const QStringList linhas = RodarPoppler("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(linhas.size(), 3);
    for (int k = 0; k < 3; ++k) {
        const QStringList c = linhas[k].simplified().split(' ');
        EXPECT_EQ(c.value(0), QString::number(k + 1));
        EXPECT_EQ(c.value(3), "640");
        EXPECT_EQ(c.value(4), "480");
        EXPECT_EQ(c.value(12), "152");
    }
}

TEST_F(FchImg4Pdf, TheTextsPlaceAndScaleOnThePage) {
    GravarTudo();
    auto w = Janela();
    const QString com = Imprimir(*w, "Com Imagem");
    const QString sem = Imprimir(*w, "Sem Imagem");
    ASSERT_FALSE(com.isEmpty());
    ASSERT_FALSE(sem.isEmpty());
    EXPECT_TRUE(RodarPoppler("pdfimages", {"-list", sem}).split('\n', Qt::SkipEmptyParts).mid(2).isEmpty());
    auto primeira = [](const std::vector<Palavra>& ps) {
        for (const Palavra& p : ps)
            if (p.texto == "Laudo") return p;
        return Palavra{};
    };
    const auto pc = Palavras(com, 1), ps = Palavras(sem, 1);
    const Palavra a = primeira(pc), b = primeira(ps);
    const double cm = 72 / 2.54;
    EXPECT_NEAR(a.xMin, 1.5 * cm, 1);
    EXPECT_NEAR(b.xMin, 1.5 * cm, 1);
    EXPECT_NEAR(a.yMin - b.yMin, 243.8, 1);
    bool achouM = false;
    const double limite = (1 + 10765.0 / 567 - 0.5) * cm;
    for (const Palavra& p : pc) {
        if (p.texto == "MMMMMMMMMM") {
            achouM = true;
            EXPECT_NEAR(p.xMax - p.xMin, 63.9, 1);
        }
        if (p.yMin >= a.yMin) EXPECT_LE(p.xMax, limite + 1) << p.texto.toStdString();
    }
    EXPECT_TRUE(achouM);
}

TEST_F(FchImg4Pdf, PageBreaksStartPagesInTheTextAndNotInATablesCell) {
    // A paragraph breaking the page before it starts one, one breaking it after it ends its
    // page, and a break past the last paragraph makes no page. In a table's cell, at any depth,
    // a break would make every page cost what the cell's border crosses on all the others: the
    // cell's paragraphs run on.
    const QByteArray quebras =
        "<p>um</p><p style=\"page-break-before:always\">dois</p><p>tres</p>"
        "<p style=\"page-break-after:always\">quatro</p><p>cinco</p>";
    const QStringList todas = {"um", "dois", "tres", "quatro", "cinco", "seis"};
    const struct {
        const char* nome;
        QByteArray html;
        std::vector<QStringList> paginas;
    } casos[] = {
        {"in the text",
         "<html><body>" + quebras + "<p style=\"page-break-after:always\">seis</p>",
         {{"um"}, {"dois", "tres", "quatro"}, {"cinco", "seis"}}},
        {"in a bordered cell",
         "<html><body><table border=1><tr><td>" + quebras +
             "<p style=\"page-break-after:always\">seis</p></td></tr></table>",
         {todas}},
        {"in a bordered cell two tables deep",
         "<html><body><table border=1><tr><td><table border=1><tr><td>" + quebras +
             "<p style=\"page-break-after:always\">seis</p></td></tr></table></td></tr></table>",
         {todas}},
    };
    GravarJpg();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        GravarTextoLaudo(c.html);
        AbrirPeloRegistro([&](FchImg4& w) {
            const QString pdf = Imprimir(w, "Com Imagem");
            ASSERT_FALSE(pdf.isEmpty());
            const QString info = RodarPoppler("pdfinfo", {pdf});
            ASSERT_TRUE(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(c.paginas.size()))))
                << info.toStdString();
            for (int k = 1; k <= static_cast<int>(c.paginas.size()); ++k) {
                QStringList palavras;
                for (const Palavra& p : Palavras(pdf, k))
                    if (todas.contains(p.texto)) palavras << p.texto;
                EXPECT_EQ(palavras, c.paginas[k - 1]) << k;
            }
        });
    }
}

TEST_F(FchImg4Pdf, AnRtfTablesCellsAreATablesCellsOnScreenAndApartInPrint) {
    // Two rows of three cells, a paragraph in a cell, text before and after the table, and a
    // table in a cell (read as its cells' text, a tab apart).
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 antes\\par"
        "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl RT1\\cell RT2\\par RT2b\\cell RT3\\cell\\row"
        "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl RT4\\cell\\cell "
        "RN1\\nestcell RN2\\nestcell\\nestrow\\cell\\row\\pard depois\\par}";
    GravarJpg();
    GravarTextoLaudo(rtf);
    AbrirPeloRegistro([&](FchImg4& w) {
        const QTextDocument& d = *w.Txt->document();
        QTextTable* t = nullptr;
        for (QTextFrame* f : d.rootFrame()->childFrames())
            if ((t = qobject_cast<QTextTable*>(f))) break;
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->rows(), 2);
        ASSERT_EQ(t->columns(), 3);
        const auto celula = [&](int r, int c) {
            QTextCursor k = t->cellAt(r, c).firstCursorPosition();
            k.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
            return k.selectedText().replace(QChar::ParagraphSeparator, '|');
        };
        EXPECT_EQ(celula(0, 0), "RT1");
        EXPECT_EQ(celula(0, 1), "RT2|RT2b");
        EXPECT_EQ(celula(0, 2), "RT3");
        EXPECT_EQ(celula(1, 0), "RT4");
        EXPECT_EQ(celula(1, 1), "");
        EXPECT_EQ(celula(1, 2), "RN1\tRN2\t|");
        EXPECT_TRUE(d.begin().text() == "antes");
        EXPECT_TRUE(d.lastBlock().text() == "depois");
        const QString pdf = Imprimir(w, "Com Imagem");
        ASSERT_FALSE(pdf.isEmpty());
        QStringList palavras;
        for (const Palavra& p : Palavras(pdf, 1))
            if (p.texto.startsWith("RT") || p.texto.startsWith("RN") || p.texto == "antes" || p.texto == "depois")
                palavras << p.texto;
        palavras.sort();
        EXPECT_EQ(palavras, (QStringList{"RN1", "RN2", "RT1", "RT2", "RT2b", "RT3", "RT4", "antes", "depois"}));
    });
}

TEST_F(FchImg4Pdf, ThePrintoutShowsThePicturesTheScreenShowsAndNoOther) {
    // One resolver for both: a picture named relative to the report's folder is read from
    // there, a device or a missing file is the missing picture, on the screen and on paper.
    QImage foto(64, 48, QImage::Format_RGB32);
    foto.fill(Qt::red);
    ASSERT_TRUE(foto.save(pasta_ + "foto.png"));
    GravarJpg();
    GravarTextoLaudo(
        "<html><body><p>Laudo</p><img src=\"foto.png\"><img "
        "src=\"/dev/zero\" width=20 height=20><img src=\"falta.png\">"
        "</body></html>");
    AbrirPeloRegistro([&](FchImg4& w) {
        w.Txt->grab();
        const auto tamanho = [&](const char* nome) {
            return w.Txt->document()->resource(QTextDocument::ImageResource, QUrl(nome)).value<QImage>().size();
        };
        EXPECT_EQ(tamanho("foto.png"), QSize(64, 48));
        EXPECT_EQ(tamanho("/dev/zero"), QSize(1, 1));
        EXPECT_EQ(tamanho("falta.png"), QSize(1, 1));
        const QString pdf = Imprimir(w, "Sem Imagem");  // the device, read, would never let this end
        ASSERT_FALSE(pdf.isEmpty());
        QStringList tamanhos;
        for (const QString& l : RodarPoppler("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).mid(2)) {
            const QStringList c = l.simplified().split(' ');
            if (c.value(2) == "image") tamanhos << c.value(3) + "x" + c.value(4);
        }
        // The picture, and the missing ones as their one transparent pixel (not Qt's icon of
        // a picture it could not read).
        EXPECT_TRUE(tamanhos.contains("64x48")) << tamanhos.join(' ').toStdString();
        for (const QString& t : tamanhos) EXPECT_TRUE(t == "64x48" || t == "1x1") << t.toStdString();
    });
}

// --- E-mail ---------------------------------------------------------------------------------------

TEST_F(FchImg4Teste, TheMailGetsAPrivateRtfAt12PointsAndTheAnnotatedPicture) {
    GravarTudo();
    auto w = Janela();
    bool chamada = false;
    QStringList arquivos;
    SetMaoEmail([&] {
        chamada = true;
        EXPECT_EQ(ParmStr[1], "Laudo do Paciente ANA SOUZA (PANORAMICA)");
        EXPECT_EQ(ParmLng[3], 0);
        EXPECT_EQ(ParmStr[4], "");
        EXPECT_EQ(LerRegCad(kSlot).Emal, ParmStr[5]);
        EXPECT_EQ(ParmInt[7], 0);
        EXPECT_EQ(ParmLng[8], 0);
        const QString doc = ParmStr[2], bmp = ParmStr[6];
        EXPECT_TRUE(doc.endsWith("/LIXO!!.RTF"));
        EXPECT_TRUE(bmp.endsWith("/LAUDO!.BMP"));
        EXPECT_EQ(GetTipoDoc(doc), 5);
        for (const QString& f : {doc, bmp}) {
            EXPECT_TRUE(f.startsWith(PastaPrivadaRelat())) << f.toStdString();
            EXPECT_FALSE(f.startsWith(DirProg)) << f.toStdString();
            EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
        }
        ControleTexto lido;
        ASSERT_TRUE(lido.CarregarArq(doc, 0));
        EXPECT_EQ(lido.Texto(), w->Txt->Texto());
        for (QTextBlock b = lido.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) ASSERT_EQ(it.fragment().charFormat().fontPointSize(), 12.0);
        const QImage img(bmp);
        EXPECT_EQ(img.size(), w->Pic->Imagem().size());
        EXPECT_EQ(img.convertToFormat(QImage::Format_RGB32), w->Pic->Imagem().convertToFormat(QImage::Format_RGB32));
        arquivos = {doc, bmp};
    });
    QTest::mouseClick(w->Email, Qt::LeftButton);
    SetMaoEmail(nullptr);
    EXPECT_TRUE(chamada);
    for (const QString& f : arquivos) EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
}

// The patient's record, whose name, birth date and sex head the printout and whose e-mail the mail
// is addressed to, failing to read as either starts: said once with the register's file, and
// nothing is printed or handed off for a blank patient.
TEST_F(FchImg4Impressao, APatientWhoseRecordCannotBeReadIsNeitherPrintedNorMailed) {
    GravarTudo();
    auto w = Janela();
    bool entregue = false;
    SetMaoEmail([&] { entregue = true; });
    const QString dat = DirDados + "ZUVID.DAT";
    const struct {
        const char* nome;
        std::function<void()> usar;
    } usos[] = {
        {"the printout",
         [&] {
             MsgTeste::Responder({"Com Imagem"});
             w->Im_Click();
         }},
        {"the mail", [&] { QTest::mouseClick(w->Email, Qt::LeftButton); }},
    };
    for (const auto& u : usos) {
        for (const FalhaArq& f : FalhasArq()) {
            if (!f.leitura) continue;  // the register is held open: only its reads can fail
            SCOPED_TRACE(std::string(u.nome) + ", " + f.nome);
            const int trabalhos = grav_->Trabalhos();
            entregue = false;
            MsgTeste::Registros().clear();
            f.ligar("ZUVID.DAT", 1);
            u.usar();
            const bool falhou = ParadaTeste::LeituraFalhou();
            ParadaTeste::Desligar();
            EXPECT_TRUE(falhou) << "the read did not fail";
            EXPECT_EQ(grav_->Trabalhos(), trabalhos);
            EXPECT_FALSE(entregue);
            int ditas = 0;
            for (const MsgRegistro& m : MsgTeste::Registros())
                if (m.linhas == QStringList({MsgErroVB(f.erro), dat})) ++ditas;
            EXPECT_EQ(ditas, 1);
        }
    }
    SetMaoEmail(nullptr);
}

// Either file failing (a folder in its place, or a full disk), or the private folder gone:
// the access error is told, nothing is handed off and nothing is left behind.
TEST_F(FchImg4Teste, AMailFileThatCannotBeMadeIsToldAndNothingIsHandedOff) {
    GravarTudo();
    auto w = Janela();
    const QString pasta = PastaPrivadaRelat();
    ASSERT_FALSE(pasta.isEmpty());
    const QString doc = pasta + "LIXO!!.RTF", bmp = pasta + "LAUDO!.BMP";
    // A disk that fills after the text: room for it twice over, not for the picture.
    ASSERT_TRUE(w->Txt->SalvarArq(pasta + "medida.rtf", 5));
    const int64_t depoisDoTexto = 2 * QFileInfo(pasta + "medida.rtf").size() + 4096;
    ASSERT_GT(w->Pic->Imagem().sizeInBytes() / 2, depoisDoTexto);
    const struct Caso {
        const char* nome;
        std::function<void()> preparar;
        int64_t limite;   // bytes a file may grow to; -1 no limit
    } casos[] = {
        {"the text cannot be written", [&] { QDir().mkpath(doc); }, -1},
        {"the picture cannot be written", [&] { QDir().mkpath(bmp); }, -1},
        {"the disk is full at the text", [] {}, 16},
        {"the disk is full at the picture", [] {}, depoisDoTexto},
        {"the private folder is gone", [&] { QDir(pasta).removeRecursively(); }, -1},
    };
    bool chamada = false;
    SetMaoEmail([&] { chamada = true; });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        MsgTeste::Registros().clear();
        c.preparar();
        {
            std::optional<LimiteEscrita> cheio;
            if (c.limite >= 0) cheio.emplace(c.limite);
            QTest::mouseClick(w->Email, Qt::LeftButton);
        }
        EXPECT_FALSE(chamada);
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(MsgTeste::Registros()[0].linhas, QStringList{QString::fromUtf8("Erro de acesso a um diretório/arquivo")});
        EXPECT_FALSE(QFileInfo(doc).isFile());
        EXPECT_FALSE(QFileInfo(bmp).isFile());
        QDir(pasta).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pasta));
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    SetMaoEmail(nullptr);
}

}  // namespace
}  // namespace lumeno::teste
