// The image report window opened from the image record window: caption, disabled editing,
// keys, the read-only text, the layout, the image view and the zoom lens.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cctype>
#include <string>

#include "fchimg4_fixture.h"
#include "fixtures/documento_limites.h"
#include "fixtures/file_bytes.h"
#include "fixtures/pdf_output.h"
#include "fixtures/png_files.h"
#include "fixtures/poppler.h"
#include "formatos_em_uso.h"
#include "imagereport/windows/FchImg4Procurar.h"
#include "images/data/draw_zoom.h"
#include "kit/positions.h"
#include "platform/controle_texto.h"
#include "platform/limites_texto.h"
#include "platform/sysinfo.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno::teste {
namespace {

// --- Opening and closing ---------------------------------------------------------------------

TEST_F(FchImg4Teste, OpensFromTheRecordWithCaptionResolutionFactorAndEditingDisabled) {
    GravarTudo();
    for (const bool consulta : {false, true}) {
        FrmEditavel = consulta ? 0 : -1;
        AbrirPeloRegistro([&](FchImg4& w) {
            const QString esperado = U("Laudo - Nome da Imagem: PANORAMICA  Dimensão: 640x480 pixels");
            EXPECT_EQ(w.windowTitle(), consulta ? esperado + "  (SOMENTE CONSULTA)" : esperado);
            EXPECT_EQ(w.CntBtDpi->Caption(), "75,00 dpi");
            EXPECT_EQ(w.CntPaFator->Caption(), "2,0x");
            EXPECT_FALSE(w.CntPaFator->isEnabled());
            EXPECT_FALSE(w.PicZoom->isEnabled());
            for (int i = 1; i <= 8; ++i) {
                EXPECT_FALSE(w.IncluirRab[i]->isEnabled()) << i;
                EXPECT_FALSE(w.SetCorRab[i]->isEnabled()) << i;
            }
            for (Controle* c : std::initializer_list<Controle*>{w.Tipo[1], w.Tipo[2], w.Tipo[3], w.BtClip[1],
                                                                w.BtClip[3], w.Substituir, w.Padrao[0], w.Padrao[1],
                                                                w.Excluir, w.Ok, w.DelRab, w.CntBtDpi, w.Frases})
                EXPECT_FALSE(c->Widget()->isEnabled()) << c->Name().toStdString();
            EXPECT_TRUE(w.BtClip[2]->isEnabled());
            EXPECT_TRUE(w.Procur->isEnabled());
            EXPECT_TRUE(w.Txt->isReadOnly());
            EXPECT_EQ(w.Estado().Laudo.NumRab, 8);
            EXPECT_FALSE(w.CntPaZoom->Visible());
            EXPECT_EQ(w.CntPaZoom->Caption(), "Zoom");
            // Over the record window, disabled while the report is open; the report takes input.
            ASSERT_NE(w.parentWidget(), nullptr);
            EXPECT_EQ(w.parentWidget()->objectName(), "FchImg");
            EXPECT_FALSE(w.parentWidget()->isEnabled());
            EXPECT_TRUE(w.isEnabled());
        });
    }
}

TEST_F(FchImg4Teste, EveryWayOfClosingLeavesTheDataFolderAsItWas) {
    GravarTudo();
    const auto antes = Retrato();
    const std::vector<std::pair<const char*, std::function<void(FchImg4&)>>> formas = {
        {"Esc", [](FchImg4& w) { QTest::keyClick(w.Txt, Qt::Key_Escape); }},
        {"Ca", [](FchImg4& w) { QTest::mouseClick(w.Ca, Qt::LeftButton); }},
        {"close box", [](FchImg4& w) { w.close(); }},
    };
    for (const auto& [nome, fechar] : formas) {
        bool fechou = false;
        AbrirPeloRegistro([&](FchImg4& w) {
            fechar(w);
            fechou = !w.isVisible();
        });
        EXPECT_TRUE(fechou) << nome;
        EXPECT_TRUE(Retrato() == antes) << nome;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << nome;
    }
}

TEST_F(FchImg4Teste, WithoutAJpgTheViewIsEmptyAndTheTextShows) {
    GravarLaudo(mundo::LaudoOitoTipos());
    // A picture the view cannot hold opens like a missing one.
    for (const bool ilegivel : {false, true}) {
        if (ilegivel) {
            QFile f(Arq("JPG"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("\xFF\xD8\xFF\xE0 truncated");
        }
        auto w = Janela();
        EXPECT_FALSE(w->FotoBak->HasImage());
        EXPECT_TRUE(w->windowTitle().endsWith(U("Dimensão: 0x0 pixels")));
        EXPECT_TRUE(w->Txt->Texto().startsWith(U("Laudo radiográfico panorâmico")));
        const QImage& img = w->Pic->Imagem();
        // Background only: no picture and no annotation.
        for (int y = 0; y < img.height(); y += 7)
            for (int x = 0; x < img.width(); x += 7) ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xE0E0E0u) << x << "," << y;
        w->reject();
    }
}

// The tables of a document: how many, how deep, the most columns of one.
struct Tabelas {
    int numero = 0, nivel = 0, colunas = 0;
};
void ContarTabelas(QTextFrame* f, int nivel, Tabelas& t) {
    for (QTextFrame* c : f->childFrames()) {
        const auto* tabela = qobject_cast<QTextTable*>(c);
        if (tabela) {
            ++t.numero;
            t.nivel = std::max(t.nivel, nivel + 1);
            t.colunas = std::max(t.colunas, tabela->columns());
        }
        ContarTabelas(c, nivel + (tabela ? 1 : 0), t);
    }
}

TEST_F(FchImg4Teste, HtmlReportsOfHostileTablesOpenBounded) {
    // HTML report texts whose tables would take Qt's layout minutes (nested by tags Qt reads
    // in more ways than one, by stray cells that make it open tables of its own, or spread
    // over 20480 columns): opened from the record, the text shows whole, the tables past 6
    // levels, past the 500th or over 64 columns flattened.
    const auto vezes = [](const QByteArray& b, int n) { return b.repeated(n); };
    const auto aninhadas = [&](const QByteArray& abre, int niveis) {
        return "<html><body>" + vezes(abre + "<tr><td>", niveis) + "x" + vezes("</td></tr></table>", niveis) +
               "</body></html>";
    };
    struct Caso {
        const char* nome;
        QByteArray html;
        int xs, tabelas, nivel;
    };
    const Caso casos[] = {
        {"20 levels", aninhadas("<table>", 20), 1, 6, 6},
        {"20 levels, a blank after <", aninhadas("< TABLE border=1>", 20), 1, 6, 6},
        {"20 levels, table=", aninhadas("<table=>", 20), 1, 6, 6},
        {"20 stray cells", "<html>" + vezes("<td></tr>", 20) + "x", 1, 6, 6},
        {"600 tables", "<html><body>" + vezes(vezes("<table><tr><td>", 2) + "x" + vezes("</td></tr></table>", 2), 300),
         300, 500, 2},
        {"100 rows of 99999 columns", "<html><body><table>" + vezes("<tr><td colspan=99999>x", 100), 100, 0, 0},
        {"a row of 65 columns", "<html><body><table><tr>" + vezes("<td>x", 65) + "</table>", 65, 0, 0},
        {"a row of 64 columns", "<html><body><table><tr>" + vezes("<td>x", 64) + "</table>", 64, 1, 1},
    };
    GravarJpg();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        GravarTextoLaudo(c.html);
        AbrirPeloRegistro([&](FchImg4& w) {
            w.Txt->grab();
            EXPECT_EQ(w.Txt->Texto().count('x'), c.xs);
            Tabelas t;
            ContarTabelas(w.Txt->document()->rootFrame(), 0, t);
            EXPECT_EQ(t.numero, c.tabelas);
            EXPECT_EQ(t.nivel, c.nivel);
            EXPECT_LE(t.colunas, 64);
        });
    }
}

// The report texts whose layout never finished, or took seconds to minutes or gigabytes,
// whatever their form, and real reports beside them (bytes made here, not kept).
struct TextoHostil {
    const char* nome;
    const char* ext;  // LA6, LAU (binary, its text not standardised) or LAUTXT (text variant)
    QByteArray texto;
    bool danificado;
    int xs;                      // the x's shown, -1 not counted
    int tabelas;                 // the tables kept, -1 not counted
    bool aviso = false;          // read with the damage warning (its annotations' texts cut)
    bool cortada = false;        // printed as its first MaxPaginasLaudo pages, after a warning
    bool papeis = false;         // printed on A4, letter and legal, upright and lying, not on one paper
    bool conformePapel = false;  // cut or not as the paper's pages hold it (pictures fit each page)
};

std::vector<TextoHostil> TextosHostis() {
    const auto vezes = [](const QByteArray& b, int n) { return b.repeated(n); };
    const auto aninhadas = [&](int niveis, const QByteArray& dentro) {
        return "<html><body>" + vezes("<table><tr><td>", niveis) + dentro + vezes("</td></tr></table>", niveis);
    };
    const auto grade = [&](int linhas, int colunas) {
        return "<table>" + vezes("<tr>" + vezes("<td>x</td>", colunas) + "</tr>", linhas) + "</table>";
    };
    // Pages of text, a few tables two levels deep with dozens of rows, pictures.
    QByteArray real = "<html><body><p><b>Laudo</b></p><img src=\"foto.jpg\" width=400 height=300>";
    for (int i = 0; i < 120; ++i) real += "<p style=\"margin-bottom:6px\">Achado sem lesao periapical, segue x.</p>";
    for (int t = 0; t < 3; ++t) {
        real += "<table border=1 cellpadding=4>";
        for (int r = 0; r < 40; ++r)
            real += "<tr><td>x</td><td>dente</td><td>" + (r == 0 ? grade(3, 3) : QByteArray("ok")) + "</td></tr>";
        real += "</table>";
    }
    // Characters as UTF-8, and a UTF-8 HTML text.
    const auto u8 = [](char32_t c) { return QString::fromUcs4(&c, 1).toUtf8(); };
    const auto utf8 = [](const QByteArray& corpo) { return "\xEF\xBB\xBF<html>" + corpo; };
    const QByteArray alef = u8(0x5D0);
    // n spans of a word, each of its own value of a style property (the value of i).
    const auto spans = [](int n, const std::function<QByteArray(int)>& estilo) {
        QByteArray b;
        for (int i = 0; i < n; ++i) b += "<span style=\"" + estilo(i) + "\">x </span>";
        return b;
    };
    // n runs of a word in paragraphs of 100, run i made by trecho(i).
    const auto paragrafos = [](int n, const std::function<QByteArray(int)>& trecho) {
        QByteArray b;
        for (int i = 0; i < n; ++i) b += (i % 100 ? "" : "<p>") + trecho(i);
        return b;
    };
    const auto familia = [](int i) { return "font-family:F" + QByteArray::number(i); };
    // An RTF font table of n fonts.
    const auto tabelaFontes = [](int n) {
        QByteArray b = "{\\fonttbl";
        for (int i = 0; i < n; ++i) b += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
        return b + "}";
    };
    const QByteArray alfa = u8(0x3B1);
    const QByteArray agudo = u8(0x301), rli = u8(0x2067), lri = u8(0x2066), pdi = u8(0x2069), rle = u8(0x202B),
                     lre = u8(0x202A), pdf = u8(0x202C);
    std::vector<TextoHostil> casos = {
        // Lengths that Qt's layout never finishes with.
        {"a picture 9999999 high", "LA6", "<html><img height=9999999>x", false, 1, 0},
        {"a picture 9999999 wide", "LA6", "<html><img width=9999999>x", false, 1, 0},
        {"a bottom margin of 9999999px", "LA6", "<html><p style=\"margin-bottom:9999999px\">x</p>x", false, 2, 0},
        {"cell padding 99999999", "LA6",
         "<html><table cellpadding=99999999><tr><td>x</td></tr><tr><td>x</td></tr></table>", false, 2, 0},
        {"cell spacing 99999999", "LA6",
         "<html><table cellspacing=99999999><tr><td>x</td></tr><tr><td>x</td></tr></table>", false, 2, 0},
        {"line height 99999%", "LA6", "<html><p style=\"line-height:99999%\">" + vezes("x<br>", 700) + "</p>", false,
         700, 0},
        {"RTF at 1638 points, 3300 paragraphs", "LAU", "{\\rtf1 \\fs3276 " + vezes("x\\par ", 3300) + "}", false, 3300,
         0},
        {"RTF at 100 points, 56000 paragraphs", "LAU", "{\\rtf1 \\fs200 " + vezes("\\par ", 56000) + "}", true, 0, 0},
        // Tables within the table bounds whose cells cost too much for their nesting.
        {"5 levels around 300 rows of 60", "LA6", aninhadas(5, grade(300, 60)), false, 18000, 0},
        {"5 levels around 490 tables of 30", "LA6", aninhadas(5, vezes(grade(1, 30), 490)), false, 14700, 0},
        {"5 levels around 40 by 40", "LA6", aninhadas(5, grade(40, 40)), false, 1600, 0},
        // Elements nested, listed or matched by style rules past the budget: the text alone.
        {"20000 divisions", "LA6", "<html>" + vezes("<div>", 20000), false, 0, 0},
        {"30000 divisions", "LA6", "<html>" + vezes("<div>x", 30000), true, 0, 0},
        {"20000 items of one list", "LA6", "<html><ol>" + vezes("<li>x", 20000), false, 20000, 0, false, true},
        {"10000 nested lists", "LA6", "<html>" + vezes("<ul><li>", 10000) + "x", false, 1, 0},
        {"30000 bold, then 30000 italic closed", "LA6", "<html>" + vezes("<b>", 30000) + "x" + vezes("</i>", 30000),
         false, 1, 0},
        {"50000 nested fonts", "LA6", "<html>" + vezes("<font>", 50000) + "x", false, 1, 0},
        {"50000 nested quotes", "LA6", "<html>" + vezes("<blockquote>", 50000) + "x", false, 1, 0},
        {"10000 style rules, 10000 paragraphs", "LA6",
         "<html><style>" + vezes("*{color:red}", 10000) + "</style>" + vezes("<p>x", 10000), false, 10000, 0},
        {"500000 items", "LA6", "<html>" + vezes("<li>", 500000), false, 0, 0},
        // Style rules matched against every element once for each element open around it:
        // what fuzzing found (a minute to open), past the selectors times the depths; the
        // rules at that bound, rules naming an element the text does not hold and another
        // editor's sheet over a long report open as written.
        {"700 style rules over 169 lists left open and 760 paragraphs", "LA6",
         "<html><style>" + vezes("*{color:red}", 700) + "</style><table><tr><td>" + vezes("<ul><li>", 169) +
             vezes("<p>x", 760),
         false, 760, 0, false, false, true},
        {"290 style rules over 72 divisions left open", "LA6",
         "<html><style>" + vezes("*{color:red}", 290) + "</style>" + vezes("<div>", 72) + "<table><tr><td>x</table>",
         false, 1, 1, false, false, true},
        {"700 style rules of a heading over 338 divisions left open", "LA6",
         "<html><style>" + vezes("h6{color:red}", 700) + "</style>" + vezes("<div>", 338) + "<table><tr><td>x</table>",
         false, 1, 1, false, false, true},
        {"12 style rules of another editor over 1500 paragraphs", "LA6",
         "<html><style>" + vezes("p.a, li.a, div.a { margin:0cm; font-size:11pt }", 12) +
             "</style><div><table><tr><td>x</table>" + vezes("<p class=a><span>x</span>", 1500),
         false, 1501, 1},
        // Texts past the line bound that were not plain by the old test.
        {"HTML and 8 million line breaks", "LA6", "<html>" + QByteArray(8000000, '\n'), false, 0, 0},
        {"1.5 million lines and a NUL", "LA6", vezes("abcd\n", 1500000) + '\0', true, 0, 0},
        {"RTF of 1.5 million paragraphs", "LA6", "{\\rtf1 " + vezes("\\par ", 1500000) + "}", true, 0, 0},
        {"text LAU of 1.5 million lines", "LAUTXT", "0\r\n" + vezes("\r\n", 1500000) + '\0', true, 0, 0},
        {"500000 reconstructed runs", "LA6", vezes("abcd\x01", 500000), true, 0, 0},
        {"one plain line of 16 MB", "LA6", QByteArray(16 * 1024 * 1024, 'x'), true, 0, 0},
        {"a million and one plain lines", "LA6", QByteArray(1000001, '\n'), true, 0, 0},
        {"HTML of 20 MB", "LA6", "<html>" + vezes("<p>x</p>", 20 * 1024 * 1024 / 8), true, 0, 0},
        {"RTF of 60000 runs", "LA6", "{\\rtf1 " + vezes("{\\b x}{\\i x}", 30000) + "}", true, 0, 0},
        // What fuzzing found slow under the sanitizers: within the budget, they open.
        {"16000 reconstructed lines", "LA6", vezes("abcd\n", 16000) + '\0', false, 1, 0, false, true},
        {"2100 items of one list", "LA6", "<html><ol>" + vezes("<li>x", 2100), false, 2100, 0},
        {"RTF at 100 points, 15000 paragraphs", "LAU", "{\\rtf1 \\fs200 " + vezes("x\\par ", 15000) + "}", false, 15000,
         0, false, true},
        // Taller than the printout's layout could finish at the printer's resolution, RTF groups
        // and tables past their bounds, a picture named outside the report, annotations' texts
        // past theirs.
        {"margins of 2000px, 280 paragraphs", "LA6", "<html>" + vezes("<p style=\"margin-bottom:2000px\">x</p>", 280),
         false, 280, 0, false, true},
        {"RTF of 4 paragraphs of 24990 lines", "LA6", "{\\rtf1 " + vezes(vezes("x\\line ", 24990) + "\\par ", 4) + "}",
         false, 99960, 0, false, true},
        // Tabs to the next stop, counted in the height's bound: past it.
        {"10 plain lines of 49990 tabs", "LA6", vezes(QByteArray(49990, '\t') + "\r\n", 10), true, 0, 0},
        {"10 plain lines of x and a tab 24990 times", "LA6", vezes(vezes("x\t", 24990) + "\r\n", 10), true, 0, 0},
        {"a picture named /dev/zero", "LA6", "<html><p>x<img src=\"/dev/zero\">x</p>", false, 2, 0},
        {"the report's own radiograph, 2000 px high, in 900 paragraphs", "LA6",
         "<html>" + vezes("<p><img src=\"" + QFileInfo(GetArqPac(42, 7, "JPG")).fileName().toUtf8() +
                              "\" width=2000 height=2000>x</p>",
                          900),
         false, 900, 0, false, true},
        {"RTF of a million groups", "LA6", "{\\rtf1 " + QByteArray(1000000, '{') + "x", true, 0, 0},
        {"RTF colour table of a million entries", "LA6", "{\\rtf1 {\\colortbl" + QByteArray(1000000, ';') + "}x}", true,
         0, 0},
        {"RTF font table of a million entries", "LA6", "{\\rtf1 {\\fonttbl" + QByteArray(1000000, ';') + "}x}", true, 0,
         0},
        // Tags Qt's parse read apart from the old scan of them: void tags Qt nests, tags in
        // what style, script and title hold, selectors, closing tags that match nothing,
        // pictures of one paragraph.
        {"99999 input tags", "LA6", "<html>" + vezes("<input>", 99999) + "x", false, 1, 0},
        {"20000 wbr tags", "LA6", "<html>" + vezes("<wbr>", 20000) + "x", false, 1, 0},
        {"20400 other void tags", "LA6", "<html>" + vezes("<source><link><area><param><base><basefont>", 3400) + "x",
         false, 1, 0},
        {"a style, then 100000 bold", "LA6", "<html><style>" + vezes("<b>", 100000) + "x", false, 0, 0},
        {"a script, then 50000 bold", "LA6", "<html><script>" + vezes("<b>", 50000) + "x", false, 0, 0},
        {"a title, then 20000 bold", "LA6", "<html><title>" + vezes("<b>", 20000) + "x", false, 0, 0},
        {"a rule of 20001 selectors, 500 paragraphs", "LA6",
         "<html><style>" + vezes("p,", 20000) + "p{color:red}</style>" + vezes("<p>x", 500), false, 500, 0},
        {"a rule of 300001 selectors", "LA6", "<html><style>" + vezes("p,", 300000) + "p{color:red}</style><p>x", false,
         1, 0},
        {"499 bold, then 499000 italic closed", "LA6", "<html>" + vezes("<b>", 499) + "x" + vezes("</i>", 499000),
         false, 1, 0},
        {"10000 pictures in a paragraph", "LA6", "<html><p>" + vezes("<img>", 10000) + "x", false, 1, 0},
        {"20000 pictures in a paragraph", "LA6", "<html><p>" + vezes("<img>", 20000) + "x", false, 1, 0},
        // What costs in nested tables, weighted by their nesting: cut to the text run on in line.
        {"6 levels around 19000 paragraphs", "LA6", aninhadas(6, vezes("<p>x", 19000)), false, 19000, 0, false, true},
        {"6 levels around 450000 characters", "LA6", aninhadas(6, vezes("<p>" + QByteArray(45000, 'x'), 10)), false,
         450000, 0},
        {"5 levels around 19 by 32 cells of lists", "LA6",
         aninhadas(5, "<table>" +
                          vezes("<tr>" + vezes("<td><ul><li>x<ul><li>x<ul><li>x</ul></ul></ul></td>", 32) + "</tr>", 19) +
                          "</table>"),
         false, 19 * 32 * 3, 0},
        {"7 levels around 3290 tables", "LA6", aninhadas(7, vezes("<table><tr><td>x</td></tr></table>", 3290)), false,
         3290, 0},
        // What fuzzing found slow to lay out, and in the printout: rows a stray row tag adds
        // to the fifth of five nested tables, past the weighted cells (the text run on in line).
        {"5 levels, then 26 rows of 33 cells in the fifth", "LA6",
         aninhadas(5, "x" + vezes("<tr>" + vezes("<td>x</td>", 33), 26)), false, 1 + 26 * 33, 0},
        // Tables straight in a table's frame, which Qt would nest each in the one before: in a
        // cell of their own, side by side.
        {"12 tables straight in a table", "LA6",
         "<html><table><tr><td>x</td></tr>" + vezes("<table><tr><td>x</td></tr></table>", 12) + "</table>", false, 13,
         13},
        // A word spacing that widens every line: the text alone.
        {"word spacing 2000px, line height 250%", "LA6",
         "<html>" + vezes("<p style=\"word-spacing:2000px; line-height:250%\">" + vezes("x ", 24999), 10), false,
         249990, 0},
        {"text LAU, an annotation's text of 16 MB", "LAUTXT",
         "1\r\n3\r\n255\r\n1\r\n1\r\n0\r\n0\r\n" + QByteArray(16000000, 'a') + "\r\nx\r\n", false, 1, 0, true},
        {"text LAU, 100 annotations' texts of 162 KB", "LAUTXT",
         [&] {
             QByteArray b = "100\r\n";
             for (int i = 0; i < 100; ++i)
                 b += "3\r\n255\r\n" + QByteArray::number(1 + i % 10) + "\r\n" + QByteArray::number(1 + i / 10) +
                      "\r\n0\r\n0\r\n" + QByteArray(162000, 'a') + "\r\n";
             return b + "x\r\n";
         }(),
         false, 1, 0, true},
        // What fuzzing the printout found slow: a long word laid out again for each change of
        // the printout's copy.
        {"a reconstructed word of 50000 x's", "LA6", QByteArray(50000, 'x') + '\0' + "<p>", false, -1, 0},
        // Words longer than any line, which Qt's wrap at word boundaries takes seconds over.
        {"10 plain lines of a word of 49000 x's", "LA6", vezes(QByteArray(49000, 'x') + "\r\n", 10), false, 490000, 0},
        // Pictures the report names (written beside it by the test): one of text chunks that
        // inflate to 470 MB, a name of 150000 folders, one picture of 3872 x 3872 named 65
        // times and used 200 times, names leaving the data folder.
        {"a picture of 60 text chunks of 7.9 MB", "LA6", "<html><p>x<img src=\"textos.png\">x</p>", false, 2, 0},
        {"a picture named by 150000 folders", "LA6", "<html><p>x<img src=\"" + vezes("a/", 150000) + "x.png\">x</p>",
         false, 2, 0},
        {"a picture of 3872 x 3872 named 65 times", "LA6",
         [&] {
             QByteArray b = "<html>";
             for (int i = 0; i < 65; ++i) b += "<p><img src=\"grande.png?" + QByteArray::number(i) + "\">x</p>";
             return b;
         }(),
         false, 65, 0},
        {"a picture of 3872 x 3872 used 200 times", "LA6", "<html><p>" + vezes("<img src=\"grande.png\">", 200) + "x",
         false, 1, 0, false, false},
        {"pictures named outside the data folder", "LA6",
         "<html><p>x<img src=\"../../../../../../../../etc/hostname\"><img src=\"" +
             QFileInfo(GetArqPac(42, 7, "JPG")).absoluteFilePath().toUtf8() + "\">x</p>",
         false, 2, 0},
        // Real reports stay as they are.
        {"a real HTML report", "LA6", real, false, 120 + 3 * 40 + 3 * 9, 6},
        {"a real RTF report", "LA6", mundo::RtfLaudo(ParagrafosLaudo(400)), false, 0, 0},
        {"a real plain report", "LA6", vezes("Linha do laudo, sem lesao periapical.\r\n", 2000), false, 0, 0},
        // Style at-rules, each once read to the end of the sheet.
        {"100000 at-rules ending in ;", "LA6", "<html><style>" + vezes("@a;", 100000) + "</style><p>x", false, 1, 0},
        {"100000 at-rules with a block", "LA6", "<html><style>" + vezes("@a{}", 100000) + "</style><p>x", false, 1, 0},
        // A list's indent, which narrows its lines as a block's does: the text alone.
        {"6 items indented 50 steps, 25000 words at 9 pt", "LAU",
         "<html><ul style=\"-qt-list-indent:50\">" + vezes("<li style=\"font-size:9pt\">" + vezes("x ", 25000), 6) +
             "</ul>",
         false, 150000, 0},
        {"10 items indented 50 steps, 49990 characters at 15 pt", "LAU",
         "<html><ul style=\"-qt-list-indent:50\">" +
             vezes("<li style=\"font-size:15pt\">" + QByteArray(49990, 'x'), 10) + "</ul>",
         false, 499900, 0},
        // Marks after one base, which Qt shapes as one cluster: 30 kept after each, the file
        // damaged.
        {"10 paragraphs of a base and 49000 marks", "LA6", utf8(vezes("<p>x" + vezes(agudo, 49000), 10)), false, 10, 0,
         true},
        {"RTF, 10 paragraphs of a base and 49000 marks", "LA6",
         "{\\rtf1 " + vezes("x" + vezes("\\u769?", 49000) + "\\par ", 10) + "}", false, 10, 0, true},
        {"10 paragraphs of 150 bases of 300 marks by reference", "LA6",
         "<html>" + vezes("<p>" + vezes("x" + vezes("&#769;", 300), 150), 10), false, 1500, 0, true},
        // Direction controls nested and held past what a block keeps.
        {"10 paragraphs of 12000 nested isolates", "LA6",
         utf8(vezes("<p>" + vezes(rli + lri, 6000) + "x" + vezes(pdi, 12000), 10)), false, 10, 0, true},
        {"10 paragraphs of 6000 embeddings of both directions", "LA6",
         utf8(vezes("<p>" + vezes(rle + "x" + pdf + lre + "x" + pdf, 3000), 10)), false, 60000, 0, true},
        {"150 paragraphs of 1000 embeddings of both directions", "LA6",
         utf8(vezes("<p>" + vezes(rle + "x" + pdf + lre + "x" + pdf, 500), 150)), false, 150000, 0, true},
        // Runs Qt shapes one by one past what a block and the text keep: fonts, changes of
        // direction and script, clusters too long or without a base. What follows is cut,
        // the file damaged.
        // The families past the text's are left out before Qt parses it (its parse takes the
        // square of the families): their text keeps the font around it.
        {"4000 spans of as many font families", "LAU", "<html><p>" + spans(4000, familia), false, 4000, 0, true},
        {"15000 spans of as many font families", "LAU",
         "<html>" + paragrafos(15000, [&](int i) { return spans(1, [&](int) { return familia(i); }); }), false, 15000,
         0, true},
        {"15000 font tags of as many faces", "LAU",
         "<html>" + paragrafos(15000, [](int i) { return "<font face=\"F" + QByteArray::number(i) + "\">x </font>"; }),
         false, 15000, 0, true},
        {"15000 spans of as many fonts by the font property", "LAU",
         "<html>" + paragrafos(15000, [&](int i) { return spans(1, [&](int) { return "font:12pt F" + QByteArray::number(i); }); }),
         false, 15000, 0, true},
        // The RTF reader keeps no fonts: nothing is left out.
        {"RTF, a table of 32000 fonts used in turn by 40000 runs", "LA6",
         "{\\rtf1" + tabelaFontes(32000) +
             paragrafos(40000, [](int i) { return "{\\f" + QByteArray::number(i % 32000) + " x }"; }).replace("<p>", "\\par ") +
             "}",
         false, 40000, 0},
        // Sizes are no cost to the parse (8 to 18 points, no taller than the layout's bound):
        // the gate cuts the text past the fonts it may keep.
        {"15000 spans of as many font sizes", "LAU",
         "<html>" + paragrafos(15000, [&](int i) {
             return spans(1, [&](int) { return "font-size:" + QByteArray::number(8 + i / 1500.0) + "pt"; });
         }),
         false, MaxFontesTexto, 0, true},
        {"4000 spans of as many font sizes", "LAU", "<html><p>" + spans(4000, [](int i) { return "font-size:" + QByteArray::number(1 + i / 100.0) + "pt"; }), false, 256, 0, true},
        {"10 paragraphs of 1600 zero-width spaces of 29 marks", "LA6",
         utf8(vezes("<p>" + vezes(u8(0x200B) + vezes(agudo, 29), 1600), 10)), false, 0, 0, true},
        {"10 paragraphs of x and alef 24900 times", "LA6", utf8(vezes("<p>" + vezes("x" + alef, 24900), 10)), false,
         5010, 0, true},
        {"10 paragraphs of x and an Arabic digit 24900 times", "LA6",
         utf8(vezes("<p>" + vezes("x" + u8(0x661), 24900), 10)), false, 5010, 0, true},
        {"10 paragraphs of 6000 Latin and Hebrew words", "LA6",
         utf8(vezes("<p>" + vezes("xx " + alef + alef + " ", 6000), 10)), false, 10020, 0, true},
        {"40 paragraphs of x and alef 600 times", "LA6", utf8(vezes("<p>" + vezes("x" + alef, 600), 40)), false, 10021,
         0, true},
        {"10 paragraphs of 16000 emoji joined", "LA6", utf8(vezes("<p>" + vezes(u8(0x1F600) + u8(0x200D), 16000), 10)),
         false, 0, 0, true},
        {"10 paragraphs of 49000 leading jamo", "LA6", utf8(vezes("<p>" + vezes(u8(0x1100), 49000), 10)), false, 0, 0,
         true},
        // Changes of direction alone and of script alone past the text's: what follows is cut.
        {"30 paragraphs of alef and a digit 500 times", "LA6", utf8(vezes("<p>" + vezes(alef + "1", 500), 30)), false,
         -1, 0, true},
        {"30 paragraphs of x and alpha 500 times", "LA6", utf8(vezes("<p>" + vezes("x" + alfa, 500), 30)), false,
         20 * 500 + 11, 0, true},
        // Format runs and direction changes together, each at or within its bound: they cost no
        // more than the runs alone, and open whole.
        {"4 paragraphs of 5000 runs and 500 direction changes", "LA6",
         utf8(vezes("<p>" + vezes(vezes("<b>x</b><i>y</i>", 9) + "<b>x</b><i>" + alef + "</i>", 250), 4)), false,
         10000, 0},
        // Values no report uses, inside every count, which Qt's cost follows: weights, each a
        // font; lines laid over one another, which every paint draws; words glued by no-break
        // spaces, which Qt never wraps. Held to what a report uses, they open whole.
        {"10 paragraphs of 5000 spans of 255 font weights", "LA6",
         "<html>" + vezes("<p>" + spans(5000, [](int i) { return "font-weight:" + QByteArray::number(1 + 3 * (i % 255)); }),
                          10),
         false, 50000, 0},
        {"10 paragraphs of 16000 words at line height 1%", "LA6",
         "<html>" + vezes("<p style=\"line-height:1%\">" + vezes("x ", 16000), 10), false, 160000, 0},
        {"10 paragraphs of 16000 words at line height 0%", "LA6",
         "<html>" + vezes("<p style=\"line-height:0%\">" + vezes("x ", 16000), 10), false, 160000, 0},
        {"10 paragraphs of 16000 words at a fixed line height of 0px", "LA6",
         "<html>" + vezes("<p style=\"line-height:0px; -qt-line-height-type:fixed\">" + vezes("x ", 16000), 10),
         false, 160000, 0},
        {"10 paragraphs of x and a no-break space 24999 times", "LA6",
         utf8(vezes("<p>" + vezes("x" + u8(0xA0), 24999), 10)), false, 249990, 0},
        {"text LAU, 10 lines of x and a no-break space 24999 times", "LAU", vezes(vezes("x\xA0", 24999) + "\r\n", 10),
         false, 249990, 0},
        {"RTF, 10 paragraphs of x and a no-break space 24999 times", "LA6",
         "{\\rtf1 " + vezes(vezes("x\\~", 24999) + "\\par ", 10) + "}", false, 249990, 0},
        // Real texts of other scripts stay as they are.
        {"a real report naming Hebrew and Arabic words", "LA6",
         utf8(vezes("<p>Paciente " + alef + u8(0x5D1) + u8(0x5D2) + " e " + u8(0x627) + u8(0x644) +
                        ", dente 11, medida 2,5 mm; x.",
                    300)),
         false, 300, 0},
    };
    // Tables nested in tables, each length at the top of its range, which the print copy's
    // layout never finished with at some page heights: read as their text. The same lengths
    // adding up along the nest to just within the printed width (574 px; each table of border
    // b, spacing s, padding p and margin m takes 4b + 2s + 2p + 2m of it): kept. Each printed
    // on every paper.
    const auto ninho = [&](int niveis, const QByteArray& tabela, const QByteArray& dentro) {
        return "<html><body>" + vezes("<table " + tabela + "><tr><td>", niveis) + dentro +
               vezes("</td></tr></table>", niveis);
    };
    const auto grade1718 = [&](const QByteArray& tabela) {
        return "<table " + tabela + ">" + vezes("<tr>" + vezes("<td>x</td>", 18), 17) + "</table>";
    };
    const QByteArray topo = "border=2000 cellspacing=2000 cellpadding=2000";
    const struct {
        const char* nome;
        QByteArray html;
        int xs, tabelas;
    } ninhos[] = {
        {"6 tables nested, border, spacing and padding 2000", ninho(6, topo, "x"), 1, 0},
        {"2 tables nested, border, spacing and padding 2000", ninho(2, topo, "x"), 1, 0},
        {"5 tables nested around 17 by 18 cells, lengths 2000", ninho(5, topo, grade1718(topo)), 306, 0},
        {"2 tables nested, a margin of 2000px", ninho(2, "style=\"margin:2000px\"", "x"), 1, 0},
        {"2 tables nested around a paragraph indented 2000px", ninho(2, "", "<p style=\"margin-left:2000px\">x"), 1, 0},
        {"2 tables nested around a list indented 50 steps", ninho(2, "", "<ul style=\"-qt-list-indent:50\"><li>x</ul>"),
         1, 0},
        {"2 tables nested, border 71", ninho(2, "border=71 cellspacing=0", "x"), 1, 2},
        {"6 tables nested, border 23", ninho(6, "border=23 cellspacing=0", "x"), 1, 6},
        {"2 tables nested, spacing 142", ninho(2, "cellspacing=142", "x"), 1, 2},
        {"6 tables nested, spacing 47", ninho(6, "cellspacing=47", "x"), 1, 6},
        {"2 tables nested, padding 141", ninho(2, "cellpadding=141", "x"), 1, 2},
        {"6 tables nested, padding 45", ninho(6, "cellpadding=45", "x"), 1, 6},
        {"2 tables nested, a margin of 141px", ninho(2, "style=\"margin:141px\"", "x"), 1, 2},
        {"6 tables nested, a margin of 45px", ninho(6, "style=\"margin:45px\"", "x"), 1, 6},
        {"2 tables nested around a paragraph indented 560px", ninho(2, "", "<p style=\"margin-left:560px\">x"), 1, 2},
        {"6 tables nested around a list indented 13 steps", ninho(6, "", "<ul style=\"-qt-list-indent:13\"><li>x</ul>"),
         1, 6},
        // What the blocks in tables weigh in the printout (four times a level): the 17 by 18
        // cells within the printed width are past it; the most cells six levels hold, and one
        // more; a table two levels deep at the bound.
        {"5 tables nested around 17 by 18 cells, spacing 19", ninho(5, "cellspacing=19", grade1718("cellspacing=19")),
         306, 0},
        {"5 tables nested around 3 cells, spacing 19",
         ninho(5, "cellspacing=19", "<table cellspacing=19><tr>" + vezes("<td>x</td>", 3) + "</table>"), 3, 6},
        {"5 tables nested around 4 cells, spacing 19",
         ninho(5, "cellspacing=19", "<table cellspacing=19><tr>" + vezes("<td>x</td>", 4) + "</table>"), 4, 0},
        {"a table around 27 by 37 cells, spacing 5",
         ninho(1, "cellspacing=5", "<table cellspacing=5>" + vezes("<tr>" + vezes("<td>x</td>", 37), 27) + "</table>"),
         999, 2},
    };
    for (const auto& n : ninhos) casos.push_back({n.nome, "LA6", n.html, false, n.xs, n.tabelas, false, false, true});
    // Words glued by a sign Qt never breaks before after a blank: words as long as the
    // paragraph, which wrap anywhere.
    casos.push_back({"10 paragraphs of x, a blank and a semicolon 16000 times", "LA6",
                     "<html>" + vezes("<p>" + vezes("x ;", 16000), 10), false, 160000, 0});
    casos.push_back({"10 paragraphs of x, a blank and a bracket 16000 times", "LA6",
                     "<html>" + vezes("<p>" + vezes("x )", 16000), 10), false, 160000, 0});
    // The runs a block and the text may hold: they open whole.
    casos.push_back({"4 paragraphs of 5000 runs", "LA6", "<html>" + vezes("<p>" + vezes("<b>x</b><i>y</i>", 2500), 4),
                     false, 10000, 0});
    // What once cost every page of the printout whatever the page showed, each printed on every
    // paper: page breaks in a bordered cell spanning every page, at one and two table levels,
    // before and after one-letter and seven-word paragraphs; floating pictures taller than a
    // page in one, three and six bordered tables (the first MaxFlutuantesTexto floating, the
    // others in line) and 900 outside any table; lines taller than a page in a table: of a
    // 600-pt letter, and of a minimum height that took the printout's layout at 1440 dpi past
    // where Qt finishes a table (it never ended). A page break in a cell starts no page; the
    // pictures in line and the lines' heights shrink to fit the page, so 900 pictures and 700
    // lines pass the pages printed on some papers only.
    const auto quebras = [&](int n, const char* lado, const QByteArray& texto) {
        return vezes("<p style=\"page-break-" + QByteArray(lado) + ":always\">" + texto + "</p>", n);
    };
    const auto flutuantes = [&](int n, int largura, int altura) {
        return vezes("<img src=\"falta.png\" width=" + QByteArray::number(largura) +
                         " height=" + QByteArray::number(altura) + " style=\"float:left\">",
                     n);
    };
    const struct {
        const char* nome;
        const char* ext;
        QByteArray html;
        int xs, tabelas;
        bool cortada;
        bool conformePapel = false;
    } porPagina[] = {
        {"999 one-letter paragraphs breaking the page after them in a bordered cell", "LA6",
         ninho(1, "border=1", quebras(999, "after", "x")), 999, 1, false},
        {"999 one-letter paragraphs breaking the page before them in a bordered cell", "LA6",
         ninho(1, "border=1", quebras(999, "before", "x")), 999, 1, false},
        {"600 seven-word paragraphs breaking the page after them in a bordered cell", "LA6",
         ninho(1, "border=1", quebras(600, "after", "x x x x x x x")), 4200, 1, false},
        {"600 seven-word paragraphs breaking the page before them in a bordered cell", "LA6",
         ninho(1, "border=1", quebras(600, "before", "x x x x x x x")), 4200, 1, false},
        {"999 one-letter paragraphs breaking the page after them two bordered tables deep", "LA6",
         ninho(2, "border=1", quebras(999, "after", "x")), 999, 2, false},
        {"999 one-letter paragraphs breaking the page before them two bordered tables deep", "LA6",
         ninho(2, "border=1", quebras(999, "before", "x")), 999, 2, false},
        {"600 seven-word paragraphs breaking the page after them two bordered tables deep", "LA6",
         ninho(2, "border=1", quebras(600, "after", "x x x x x x x")), 4200, 2, false},
        {"600 seven-word paragraphs breaking the page before them two bordered tables deep", "LA6",
         ninho(2, "border=1", quebras(600, "before", "x x x x x x x")), 4200, 2, false},
        {"69 floating pictures 2000 px high in a bordered table", "LA6",
         ninho(1, "border=1", flutuantes(69, 1, 2000) + "x"), 1, 1, false},
        {"69 floating pictures 2000 px high three bordered tables deep", "LA6",
         ninho(3, "border=1", flutuantes(69, 1, 2000) + "x"), 1, 3, false},
        {"69 floating pictures 2000 px high six bordered tables deep", "LA6",
         ninho(6, "border=1", flutuantes(69, 1, 2000) + "x"), 1, 6, false},
        {"900 floating pictures of 300 by 300 px in 9 paragraphs", "LA6",
         "<html>" + vezes("<p>" + flutuantes(100, 300, 300) + "x", 9), 9, 0, true, true},
        // Past the height a text may reach: its text alone.
        {"999 paragraphs of a 600-pt letter in a table", "LAU",
         ninho(1, "", vezes("<p style=\"font-size:600pt\">x</p>", 999)), 999, 0, false},
        {"700 lines of a minimum height of 800 px in a table", "LA6",
         ninho(1, "", vezes("<p style=\"line-height:800px; -qt-line-height-type:minimum\">x</p>", 700)), 700, 1, true,
         true},
    };
    for (const auto& c : porPagina)
        casos.push_back({c.nome, c.ext, c.html, false, c.xs, c.tabelas, false, c.cortada, true, c.conformePapel});
    // Tables wrapped in any element in a table's frame, which Qt nests each in the one before:
    // the element in a cell of its own, its tables side by side in it; a caption's tables run
    // on in line.
    static const std::pair<const char*, const char*> envoltas[] = {
        {"div", "16 tables in a div in a table's frame"},
        {"b", "16 tables in a b in a table's frame"},
        {"span", "16 tables in a span in a table's frame"},
        {"p", "16 tables in a p in a table's frame"},
        {"li", "16 tables in a li in a table's frame"},
        {"caption", "16 tables in a caption in a table's frame"},
        {"ul", "16 tables in a ul in a table's frame"},
        {"h1", "16 tables in a h1 in a table's frame"},
        {"pre", "16 tables in a pre in a table's frame"},
        {"font", "16 tables in a font in a table's frame"},
        {"a", "16 tables in an a in a table's frame"},
        {"dl", "16 tables in a dl in a table's frame"},
        {"center", "16 tables in a center in a table's frame"},
        {"blockquote", "16 tables in a blockquote in a table's frame"},
    };
    for (const auto& [elemento, nome] : envoltas) {
        const QByteArray e(elemento);
        casos.push_back({nome, "LA6",
                         "<html><table><tr><td>x</td></tr><" + e + ">" +
                             vezes("<table><tr><td>x</td></tr></table>", 16) + "</" + e + "></table>",
                         false, 17, e == "caption" ? 1 : 17});
    }
    return casos;
}

// Each form its own test, the forms run side by side; the row's texts are made in the test,
// after the data folder is set up (a row names the radiograph's path).
class TextoHostilTeste : public FchImg4Teste, public ::testing::WithParamInterface<size_t> {};

// The rows' names as test names: letters, digits and single underscores.
const std::vector<std::string>& NomesTextosHostis() {
    static const std::vector<std::string> nomes = [] {
        // The rows name the radiograph's path, whose folders are made on the way: in a data
        // folder of their own here, before any test sets its own.
        const QTemporaryDir dados;
        const QString antes = DirDados;
        DirDados = dados.path() + "/";
        std::vector<std::string> r;
        for (const TextoHostil& c : TextosHostis()) {
            std::string n;
            for (const char* p = c.nome; *p; ++p) {
                if (std::isalnum(static_cast<unsigned char>(*p)))
                    n += *p;
                else if (!n.empty() && n.back() != '_')
                    n += '_';
            }
            while (!n.empty() && n.back() == '_') n.pop_back();
            r.push_back(std::find(r.begin(), r.end(), n) == r.end() ? n : n + "_" + std::to_string(r.size()));
        }
        DirDados = antes;
        return r;
    }();
    return nomes;
}

TEST_P(TextoHostilTeste, OpensBoundedAndRealOnesAsTheyAre) {
    // Opened from the record, every form lays out whole within the height Qt's layout can
    // finish, with its lengths within the bounds; past the budget, even without its markup,
    // it is the damaged-file case: the warning, no annotation, no text. Scrolled to its end,
    // the image scrolled and the lens on, each prints to PDF within the page bound, a warning
    // telling when the text is cut there.
    const TextoHostil c = std::move(TextosHostis()[GetParam()]);
    GravarJpg();
    // The pictures a row names, written beside the report.
    const QString pasta = QFileInfo(Arq("LA6")).absolutePath() + "/";
    if (c.texto.contains("textos.png"))
        teste::GravarBytes(pasta + "textos.png", teste::PngDeTextos(400, 300, 60, 7900000));
    if (c.texto.contains("grande.png")) {
        QImage grande(3872, 3872, QImage::Format_RGB32);
        grande.fill(qRgb(120, 130, 140));
        ASSERT_TRUE(grande.save(pasta + "grande.png", "PNG"));
    }
    SaidaPdf saida;
    ASSERT_TRUE(saida.Ligar());
    const QStringList avisoPaginas = {U("O texto deste laudo é longo demais para ser impresso inteiro."),
                                      U("Serão impressas somente as suas primeiras %1 páginas.").arg(MaxPaginasLaudo)};
    {
        SCOPED_TRACE(c.nome);
        MsgTeste::Registros().clear();
        const QByteArray ext(c.ext);
        QFile f(Arq(ext == "LA6" ? "LA6" : "LAU"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ext == "LA6"   ? mundo::BytesLA6(mundo::LaudoOitoTipos(), c.texto)
                : ext == "LAU" ? mundo::BytesLAUBin(mundo::LaudoOitoTipos(), c.texto)
                               : c.texto);
        f.close();
        AbrirPeloRegistro([&](FchImg4& w) {
            w.Txt->grab();
            QScrollBar* barra = w.Txt->verticalScrollBar();
            barra->setValue(barra->maximum());
            w.Txt->grab();
            QTextDocument& doc = *w.Txt->document();
            EXPECT_LE(doc.documentLayout()->blockBoundingRect(doc.lastBlock()).bottom(), MaxAlturaTexto);
            qsizetype imagens = 0;
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
                const qsizetype bloco = b.text().count(QChar::ObjectReplacementCharacter);
                EXPECT_LE(bloco, MaxImagensBloco);
                imagens += bloco;
            }
            EXPECT_LE(imagens, MaxImagensTexto);
            // Each use of a picture counts the pixels it is drawn at; past the bound, the
            // missing picture (no name).
            qint64 desenhados = 0;
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (const QTextCharFormat f = it.fragment().charFormat();
                        f.isImageFormat() && !f.toImageFormat().name().isEmpty())
                        desenhados +=
                            qint64(f.toImageFormat().width() * f.toImageFormat().height()) * it.fragment().length();
            EXPECT_LE(desenhados, MaxPixelsImagensTexto);
            EXPECT_LE(doc.blockCount(), MaxBlocosTexto);
            // Qt's own document, whatever the reader made of the text, within the bounds.
            const MedidaDocumento medida = MedirDocumento(doc);
            EXPECT_TRUE(DentroDosLimites(medida))
                << medida.nivelTabelas << " " << medida.tabelas << " " << medida.celulasPonderadas << " "
                << medida.imagensBloco << " " << medida.imagens << " " << medida.marcas << " " << medida.nivelDirecao
                << " " << medida.controlesDirecao << " " << medida.controlesDirecaoTexto << " runs "
                << medida.trechosBloco << " " << medida.trechos << " " << medida.mudancasDirecaoBloco << " "
                << medida.mudancasDirecao << " " << medida.mudancasEscritaBloco << " " << medida.mudancasEscrita << " "
                << medida.aglomeradoMaior << " " << medida.caracteresSemBase << " " << medida.fontes << " "
                << medida.familias;
            // A word longer than any line, which Qt's wrap at words takes seconds over: the text
            // wraps anywhere.
            if (medida.palavraMaior > MaxCaracteresPalavra)
                EXPECT_EQ(doc.defaultTextOption().wrapMode(), QTextOption::WrapAnywhere) << medida.palavraMaior;
            EXPECT_EQ(MsgTeste::Registros().size(), c.danificado || c.aviso ? 1u : 0u);
            qsizetype textosRab = 0;
            for (int i = 1; i <= w.Estado().Laudo.NumRab; ++i) textosRab += w.Estado().Laudo.Rabisco[i].texto.size();
            EXPECT_LE(textosRab, MaxCaracteresRabiscos);
            if (c.danificado) {
                EXPECT_EQ(w.Txt->Texto(), "");
                EXPECT_EQ(w.Estado().Laudo.NumRab, 0);
            } else {
                if (ext != "LAUTXT") EXPECT_EQ(w.Estado().Laudo.NumRab, 8);
                if (c.xs >= 0) EXPECT_EQ(w.Txt->Texto().count('x'), c.xs);
                Tabelas t;
                ContarTabelas(doc.rootFrame(), 0, t);
                if (c.tabelas >= 0) EXPECT_EQ(t.numero, c.tabelas);
                EXPECT_LE(t.nivel, MaxNivelTabelas);
                for (const QTextFormat& k : FormatosEmUso(doc)) {
                    if (k.isImageFormat()) {
                        EXPECT_LE(k.toImageFormat().width(), MaxComprimentoTexto);
                        EXPECT_LE(k.toImageFormat().height(), MaxComprimentoTexto);
                    }
                    if (k.isBlockFormat()) EXPECT_LE(k.toBlockFormat().bottomMargin(), MaxComprimentoTexto);
                    if (k.isCharFormat() && k.hasProperty(QTextFormat::FontPointSize))
                        EXPECT_LE(k.toCharFormat().fontPointSize(), TamFonteMaxLido);
                    EXPECT_LE(std::abs(k.doubleProperty(QTextFormat::FontWordSpacing)), MaxComprimentoTexto);
                    // Values a report uses: a weight normal or bold, each being a font; lines
                    // no closer than single spacing and nothing laid over other text, which
                    // every paint would draw whole.
                    if (k.hasProperty(QTextFormat::FontWeight))
                        EXPECT_TRUE(k.intProperty(QTextFormat::FontWeight) == QFont::Normal ||
                                    k.intProperty(QTextFormat::FontWeight) == QFont::Bold)
                            << k.intProperty(QTextFormat::FontWeight);
                    if (k.isBlockFormat()) {
                        const QTextBlockFormat b = k.toBlockFormat();
                        EXPECT_NE(b.lineHeightType(), QTextBlockFormat::FixedHeight);
                        if (b.lineHeightType() == QTextBlockFormat::ProportionalHeight) EXPECT_GE(b.lineHeight(), 100);
                        if (b.lineHeightType() != QTextBlockFormat::SingleHeight) EXPECT_GE(b.lineHeight(), 0);
                        EXPECT_GE(std::min({b.bottomMargin(), b.leftMargin(), b.rightMargin()}), 0);
                    }
                    EXPECT_GE(k.doubleProperty(QTextFormat::FontWordSpacing), 0);
                    if (k.intProperty(QTextFormat::FontLetterSpacingType) == QFont::AbsoluteSpacing)
                        EXPECT_GE(k.doubleProperty(QTextFormat::FontLetterSpacing), 0);
                }
            }
            w.Vsc->setValue(w.Vsc->maximum() / 2);
            QTest::mouseClick(w.BtZoom, Qt::LeftButton);
            w.Pic->grab();
            // The paper and orientation the page configuration sets, or each of those.
            std::vector<std::pair<int16_t, int16_t>> papeis = {{PrnPapel, PrnOrientacao}};
            if (c.papeis) papeis = {{9, 1}, {9, 2}, {1, 1}, {1, 2}, {5, 1}, {5, 2}};
            const std::pair<int16_t, int16_t> antes = {PrnPapel, PrnOrientacao};
            for (const auto& [papel, orientacao] : papeis) {
                SCOPED_TRACE(testing::Message() << "paper " << papel << " orientation " << orientacao);
                PrnPapel = papel;
                PrnOrientacao = orientacao;
                for (const QString& p : QDir(saida.pasta.path()).entryList({"*.pdf"}))
                    QFile::remove(saida.pasta.filePath(p));
                MsgTeste::Registros().clear();
                MsgTeste::Responder({"Com Imagem"});
                QTest::mouseClick(w.Im, Qt::LeftButton);
                const QString pdf = saida.UltimoPdf();
                ASSERT_FALSE(pdf.isEmpty());
                const QString info = RodarPoppler("pdfinfo", {pdf});
                const QRegularExpressionMatch paginas = QRegularExpression("Pages:\\s+(\\d+)\\n").match(info);
                ASSERT_TRUE(paginas.hasMatch());
                if (c.papeis) {
                    // The sheet is the paper asked for, lying when asked.
                    const QRegularExpressionMatch folha =
                        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
                    ASSERT_TRUE(folha.hasMatch());
                    const double l = folha.captured(1).toDouble(), a = folha.captured(2).toDouble();
                    const double curto = papel == 9 ? 595 : 612, longo = papel == 9 ? 842 : papel == 1 ? 792 : 1008;
                    EXPECT_NEAR(l, orientacao == 2 ? longo : curto, 2);
                    EXPECT_NEAR(a, orientacao == 2 ? curto : longo, 2);
                }
                const bool cortada = c.conformePapel ? MsgTeste::Registros().size() == 2 : c.cortada;
                ASSERT_EQ(MsgTeste::Registros().size(), cortada ? 2u : 1u);
                if (cortada) {
                    EXPECT_EQ(MsgTeste::Registros()[1].linhas, avisoPaginas);
                    EXPECT_EQ(paginas.captured(1).toInt(), MaxPaginasLaudo);
                } else {
                    EXPECT_LT(paginas.captured(1).toInt(), MaxPaginasLaudo);
                }
            }
            PrnPapel = antes.first;
            PrnOrientacao = antes.second;
        });
    }
    SaidaPdf::Desligar();
    ImpressoraTeste::Restaurar();
}

INSTANTIATE_TEST_SUITE_P(Formas, TextoHostilTeste, ::testing::Range<size_t>(0, NomesTextosHostis().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) { return NomesTextosHostis()[i.param]; });

TEST_F(FchImg4Teste, OnA256ColourDisplayAColourImageIsShownWithAPalette) {
    GravarJpgSonda(640, 480);
    GravarLaudo(mundo::LaudoOitoTipos(), 3);
    InjetarInfoSistema(InfoSistema{"Linux", "12", "6.1", 8, QSize(1280, 1024)});
    auto w = Janela();
    InjetarInfoSistema(std::nullopt);
    EXPECT_EQ(w->FotoBak->ColorDepth(), 8);
    EXPECT_EQ(w->FotoBak->Width(), 640);
    auto v = Janela();
    EXPECT_GT(v->FotoBak->ColorDepth(), 8);
}

// --- Keys and text -------------------------------------------------------------------------------

TEST_F(FchImg4Teste, EscClosesAltZFlipsTheLensAndCtrlEnterTypesNothing) {
    GravarTudo();
    auto w = Janela();
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::AltModifier);
    EXPECT_TRUE(w->CntPaZoom->Visible());
    EXPECT_FALSE(w->BtZoom->isChecked());
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::AltModifier);
    EXPECT_FALSE(w->CntPaZoom->Visible());
    EXPECT_FALSE(w->BtZoom->isChecked());
    const QString texto = w->Txt->Texto();
    w->Txt->setFocus();
    QTest::keyClick(w->Txt, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(w->Txt->Texto(), texto);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w->Txt, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// Alt+Z paints the lens at once, over the image under the last pointer position.
TEST_F(FchImg4Teste, AltZPaintsTheLensWhereThePointerLastWas) {
    GravarTudo();
    auto w = Janela();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EstadoZoom = OrigemZoom{};
    w->PicZoom->Sup().BackColor = 0x00FF00;
    w->PicZoom->Cls();
    const QPoint ponto(200, 150);
    QMouseEvent mv(QEvent::MouseMove, ponto, w->Pic->mapToGlobal(ponto), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w->Pic, &mv);
    ASSERT_FALSE(w->CntPaZoom->Visible());
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::AltModifier);
    ASSERT_TRUE(w->CntPaZoom->Visible());
    const QImage lente = w->PicZoom->Imagem().copy();
    EXPECT_NE(lente.pixel(10, 10) & 0xFFFFFF, 0x00FF00u);
    // The same pointer position crossed with the lens shown draws the same lens.
    QApplication::sendEvent(w->Pic, &mv);
    EXPECT_EQ(w->PicZoom->Imagem(), lente);
    EXPECT_NEAR(w->Estado().UltPosX, w->Pic->Sup().DeDispX(ponto.x()), 1e-3);
}

TEST_F(FchImg4Teste, TheTextTakesOnlyTheMovingKeys) {
    GravarTudo();
    auto w = Janela();
    ControleTexto& t = *w->Txt;
    const QString texto = t.Texto();
    t.setFocus();
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        bool move;
    };
    const Caso casos[] = {
        {Qt::Key_A, Qt::NoModifier, false},       {Qt::Key_Return, Qt::NoModifier, false},
        {Qt::Key_Delete, Qt::NoModifier, false},  {Qt::Key_Backspace, Qt::NoModifier, false},
        {Qt::Key_Left, Qt::NoModifier, false},    {Qt::Key_Right, Qt::NoModifier, false},
        {Qt::Key_C, Qt::ControlModifier, false},  {Qt::Key_Down, Qt::NoModifier, true},
        {Qt::Key_PageDown, Qt::NoModifier, true}, {Qt::Key_Up, Qt::NoModifier, true},
        {Qt::Key_PageUp, Qt::NoModifier, true},   {Qt::Key_End, Qt::NoModifier, true},
        {Qt::Key_Home, Qt::NoModifier, true},
    };
    for (const Caso& c : casos) {
        // The caret in the middle of the third line, nothing selected.
        QTextCursor cur(t.document()->findBlockByNumber(2));
        cur.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 10);
        t.setTextCursor(cur);
        const int antes = t.textCursor().position();
        QGuiApplication::clipboard()->setText("antes");
        QTest::keyClick(&t, c.tecla, c.mods);
        EXPECT_EQ(t.Texto(), texto) << c.tecla;
        EXPECT_EQ(t.textCursor().position() != antes, c.move) << c.tecla;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "antes") << c.tecla;
    }
    // With Shift the moving keys extend the selection.
    for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End}) {
        QTextCursor cur(t.document()->findBlockByNumber(5));
        t.setTextCursor(cur);
        QTest::keyClick(&t, k, Qt::ShiftModifier);
        EXPECT_TRUE(t.textCursor().hasSelection()) << k;
    }
}

TEST_F(FchImg4Teste, CopyButtonCopiesTheSelectionOrEmptiesTheClipboard) {
    GravarTudo();
    auto w = Janela();
    QGuiApplication::clipboard()->setText("antes");
    // Right after opening the whole text is selected.
    QTest::mouseClick(w->BtClip[2], Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), w->Txt->Texto());
    w->Txt->SetSelLength(0);
    QTest::mouseClick(w->BtClip[2], Qt::LeftButton);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST_F(FchImg4Teste, RibbonsFollowTheCaretsStyleAndTheTextIsInCourierNew9) {
    GravarTudo();
    auto w = Janela();
    ControleTexto& t = *w->Txt;
    QTextCursor cur(t.document()->findBlockByNumber(0));
    cur.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    t.setTextCursor(cur);
    EXPECT_TRUE(w->Tipo[1]->isChecked());
    EXPECT_FALSE(w->Tipo[2]->isChecked());
    QTextCursor plano(t.document()->findBlockByNumber(3));
    plano.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    t.setTextCursor(plano);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w->Tipo[i]->isChecked()) << i;
    // A .LAU's text ends in the report font too.
    w->reject();
    QFile::remove(Arq("LA6"));
    EstLaudo est;
    QFile f(Arq("LAU"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(mundo::BytesLAUTexto(est, {"Laudo antigo", "Sem achados."}));
    f.close();
    auto v = Janela();
    for (QTextBlock b = v->Txt->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat cf = it.fragment().charFormat();
            EXPECT_EQ(cf.fontPointSize(), 9.0);
            EXPECT_TRUE(cf.fontFamilies().toStringList().contains("Courier New"));
        }
}

TEST_F(FchImg4Teste, FindSelectsTheWordAndAMissLeavesTheCaret) {
    GravarTudo();
    auto w = Janela();
    w->Txt->SetSelStart(0);
    w->Txt->SetSelLength(0);
    for (const auto& [palavra, acha] : {std::pair{"radicular", true}, std::pair{"ortodontia", false}}) {
        MsgTeste::Responder({"OK"});
        const int antes = w->Txt->textCursor().position();
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto* p = dynamic_cast<ProcurarLaudo*>(&d);
            ASSERT_NE(p, nullptr);
            QTest::keyClicks(p->TxPalavra, palavra);
            QTest::mouseClick(p->Proximo, Qt::LeftButton);
            d.reject();
        });
        QTest::mouseClick(w->Procur, Qt::LeftButton);
        if (acha) {
            EXPECT_EQ(w->Txt->textCursor().selectedText(), palavra);
        } else {
            EXPECT_EQ(w->Txt->textCursor().position(), antes);
            EXPECT_EQ(MsgTeste::Registros().size(), 1u);
        }
    }
}

// --- Layout ---------------------------------------------------------------------------------------

TEST_F(FchImg4Teste, SizeLimitsAndTheLayoutOfTheColumnsAndTheText) {
    GravarTudo();
    auto w = Janela();
    // Fitted to the image before it shows: it opens at the size, the place and the image's share
    // it keeps once shown.
    {
        const auto antes = Janela(false);
        EXPECT_EQ(antes->Retangulo(), w->Retangulo());
        EXPECT_FLOAT_EQ(antes->Estado().FracImagem, w->Estado().FracImagem);
        EXPECT_NE(antes->Estado().FracImagem, 0.6f);
    }
    struct Caso {
        int larg, alt, esperadaL, esperadaA;
    };
    // Width and Height in pixels: the whole window, its client area and the platform's frame.
    for (const Caso& c : {Caso{1500, 700, 1280, 700}, Caso{800, 1100, 800, 1024}}) {
        w->SetWidth(c.larg * 15);
        w->SetHeight(c.alt * 15);
        QCoreApplication::processEvents();
        EXPECT_EQ(Px(w->Width()), c.esperadaL) << c.larg;
        EXPECT_EQ(Px(w->Height()), c.esperadaA) << c.larg;
    }
    // Every frame of the button column lies within the client area, as it opens and at the
    // smallest, where the column's last frame ends a margin above the client's bottom.
    const auto colunaNoCliente = [&](const char* quando) {
        for (int i = 0; i <= 6; ++i)
            EXPECT_TRUE(w->rect().contains(w->FrBt[i]->geometry()))
                << quando << " FrBt" << i << " " << w->FrBt[i]->geometry().bottom() << " in " << w->size().height();
    };
    colunaNoCliente("opened");
    // At the smallest, 717 pixels wide or wider, the text frame still ends just before the
    // button column (the report font may be wider than the design's).
    w->SetWidth(500 * 15);
    w->SetHeight(400 * 15);
    QCoreApplication::processEvents();
    EXPECT_GE(Px(w->Width()), 717);
    EXPECT_GE(Px(w->Height()), 570);
    colunaNoCliente("smallest");
    EXPECT_GE(w->height() - (w->FrBt[6]->geometry().bottom() + 1), 4);
    const int folga = w->FrBt[1]->x() - (w->FrTxt->x() + w->FrTxt->width());
    EXPECT_GT(folga, 0);
    if (w->width() > 717) EXPECT_LE(folga, 3 * 4);
    float W = 0, H = 0;
    GetAreaUtil(*w, W, H);
    for (int i = 0; i <= 6; ++i) EXPECT_NEAR(w->FrBt[i]->Left(), std::round(W - 60 - 1365), 15) << i;
    EXPECT_NEAR(w->FrTxt->Top(), w->Estado().FracImagem * H, 15);
    Surface& s = w->Temp->Sup();
    s.ScaleDefault();
    s.FontName = "Courier New";
    s.FontSize = 9;
    EXPECT_NEAR(w->Txt->width() * 15.0, 81 * s.TextWidth("A") + 420, 15);
    const int largTxt = w->Txt->width();
    w->showMaximized();
    QCoreApplication::processEvents();
    w->Form_Resize();
    GetAreaUtil(*w, W, H);
    EXPECT_NEAR(w->FrBt[6]->Left(), std::round(W - 60 - 1365), 15);
    EXPECT_EQ(w->Txt->width(), largTxt);
}

// --- View ---------------------------------------------------------------------------------------

TEST_F(FchImg4Teste, ScaleOfA640By480ImageAndScrollingALargeOne) {
    GravarTudo();
    {
        auto w = Janela();
        Surface& s = w->Pic->Sup();
        EXPECT_NEAR(s.ParaDispX(0), 0 - w->FotoBak->ViewLeft, 0.01);
        EXPECT_NEAR(s.ParaDispY(16.256), 0 - w->FotoBak->ViewTop, 0.01);
        EXPECT_NEAR(s.ParaDispX(21.6747), 640 - w->FotoBak->ViewLeft, 0.01);
        EXPECT_NEAR(s.ParaDispY(0), 480 - w->FotoBak->ViewTop, 0.01);
        EXPECT_FLOAT_EQ(w->Estado().Rab.TamRefRab, 60);
        w->reject();
    }
    GravarJpg(1280, 960);
    auto w = Janela();
    w->resize(717, 570);
    QCoreApplication::processEvents();
    ASSERT_GT(w->Hsc->maximum(), 120);
    w->Hsc->setValue(120);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->FotoBak->ViewLeft, 120);
    EXPECT_NEAR(w->Pic->Sup().ScaleLeft(), 4.064, 1e-4);
    w->Vsc->setValue(40);
    QCoreApplication::processEvents();
    w->resize(760, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Hsc->value(), 0);
    EXPECT_EQ(w->Vsc->value(), 0);
    EXPECT_EQ(w->FotoBak->ViewLeft, 0);
}

TEST_F(FchImg4Teste, ASmallImageShowsCentredWithItsAnnotationsOnTheirPoints) {
    GravarJpgSonda(200, 100);
    EstLaudo est;
    est.NumRab = 1;
    RegRabisco& r = est.Rabisco[1];
    r.tipo = CIRCULO;
    r.cor = 0x0000FF;
    // Centre at pixel (100, 50), radius 20 pixels.
    r.X[1] = 100 * 2.54f / 75;
    r.Y[1] = 50 * 2.54f / 75;
    r.X[2] = 20 * 2.54f / 75;
    GravarLaudo(est, 3);
    auto w = Janela();
    w->resize(1000, 900);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Hsc->maximum(), 0);
    EXPECT_EQ(w->Vsc->maximum(), 0);
    EXPECT_TRUE(w->Hsc->isEnabled());
    const int VL = w->FotoBak->ViewLeft, VT = w->FotoBak->ViewTop;
    EXPECT_LT(VL, 0);
    EXPECT_LT(VT, 0);
    const QImage& img = w->Pic->Imagem();
    const QImage fonte(Arq("JPG"));
    for (const QPoint p : {QPoint(3, 3), QPoint(150, 20), QPoint(60, 90), QPoint(197, 97)}) {
        const QColor visto(img.pixel(p.x() - VL, p.y() - VT)), esperado(fonte.pixel(p));
        EXPECT_NEAR(visto.red(), esperado.red(), 6) << p.x() << "," << p.y();
        EXPECT_NEAR(visto.green(), esperado.green(), 6) << p.x() << "," << p.y();
    }
    EXPECT_EQ(img.pixel(-VL - 5, -VT + 50) & 0xFFFFFF, 0xE0E0E0u);
    EXPECT_EQ(img.pixel(-VL + 50, -VT - 5) & 0xFFFFFF, 0xE0E0E0u);
    // The circle's rightmost point is at pixel (120, 50) of the image.
    bool vermelho = false;
    for (int dx = -2; dx <= 2; ++dx)
        vermelho = vermelho || QColor(img.pixel(120 - VL + dx, 50 - VT)) == QColor(255, 0, 0);
    EXPECT_TRUE(vermelho);
}

TEST_F(FchImg4Teste, ShowAllAndTheSplitterSetTheImagesShare) {
    GravarJpg(640, 1400);
    GravarLaudo(mundo::LaudoOitoTipos(), 3);
    auto w = Janela();
    EXPECT_EQ(Px(w->Height()), 1024 - 30);
    EXPECT_FLOAT_EQ(w->Estado().FracImagem, 0.9f);
    EXPECT_GT(w->Vsc->maximum(), 0);
    float W = 0, H = 0;
    GetAreaUtil(*w, W, H);
    struct Caso {
        double para;
        float frac;
    };
    for (const Caso& c : {Caso{-5000, 0.1f}, Caso{H + 5000, 0.9f}, Caso{H / 2, 0.5f}}) {
        const double topo = w->PicDrag->Top();
        w->PicDrag_MouseDown(30);
        w->PicDrag_MouseMove(30 + c.para - topo);
        w->PicDrag_MouseUp();
        EXPECT_NEAR(w->Estado().FracImagem, c.frac, 0.01) << c.para;
        EXPECT_NEAR(w->FrTxt->Top(), w->Estado().FracImagem * H, 15);
    }
}

// --- Zoom ---------------------------------------------------------------------------------------

TEST_F(FchImg4Teste, ZoomFactorStepsAndPanelSizes) {
    GravarTudo();
    auto w = Janela();
    QTest::mouseClick(w->BtZoom, Qt::LeftButton);
    ASSERT_TRUE(w->CntPaZoom->Visible());
    struct Caso {
        CommandButton* botao;
        const char* antes;
        const char* depois;
    };
    for (const Caso& c : {Caso{w->CntIncFator, "2,0x", "2,5x"}, Caso{w->CntIncFator, "5,0x", "5,0x"},
                          Caso{w->CntDecFator, "2,0x", "2,0x"}, Caso{w->CntDecFator, "3,5x", "3,0x"}}) {
        w->CntPaFator->SetCaption(c.antes);
        QTest::mouseClick(c.botao, Qt::LeftButton);
        EXPECT_EQ(w->CntPaFator->Caption(), c.depois) << c.antes;
    }
    SepDecimal = ".";
    w->CntPaFator->SetCaption("2.0x");
    QTest::mouseClick(w->CntIncFator, Qt::LeftButton);
    EXPECT_EQ(w->CntPaFator->Caption(), "2.5x");
    SepDecimal = ",";

    // The side follows the view's width in picture units.
    Surface& s = w->Pic->Sup();
    const double k = w->Pic->Width() / s.ScaleWidth();
    w->DefTamZoom(7);
    EXPECT_NEAR(w->CntPaZoom->Width(), 7 * k, 15);
    EXPECT_NEAR(w->PicZoom->Width(), 7 * k - 150, 15);
    EXPECT_NEAR(w->PicZoom->Height(), 7 * k - 420, 15);
    s.Scale(0, 6, 8, 0);
    w->CntBtTam_Click(1);
    EXPECT_NEAR(w->CntPaZoom->Width() * s.ScaleWidth() / w->Pic->Width(), 4.8, 0.05);
}

TEST_F(FchImg4Teste, TheLensStartsAtTheOriginAndThePanelLandsUnderThePointer) {
    GravarTudo();
    auto w = Janela();
    QTest::mouseClick(w->BtZoom, Qt::LeftButton);
    EstadoZoom = OrigemZoom{};
    w->PicZoom->Sup().BackColor = 0x00FF00;
    w->PicZoom->Cls();
    QTest::mouseClick(w->CntIncFator, Qt::LeftButton);
    EXPECT_EQ(w->Estado().UltPosX, 0.0f);
    EXPECT_EQ(w->Estado().UltPosY, 0.0f);
    // The lens was drawn over the cleared picture.
    EXPECT_NE(w->PicZoom->Imagem().pixel(10, 10) & 0xFFFFFF, 0x00FF00u);

    Surface& s = w->Pic->Sup();
    w->CntPaZoom_MouseMove(300, 150);
    const double x = s.DeDispX(250), y = s.DeDispY(200);
    w->Pic_DragDrop(x, y);
    EXPECT_NEAR(w->CntPaZoom->Left() + 300, 250 * 15, 16);
    EXPECT_NEAR(w->CntPaZoom->Top() + 150, 200 * 15, 16);
    w->CntPaZoom_DragDrop(600, 450);
    EXPECT_NEAR(w->CntPaZoom->Left() + 300, 250 * 15 + 300, 16);
    EXPECT_NEAR(w->CntPaZoom->Top() + 150, 200 * 15 + 300, 16);
    // The same by the mouse: the pointer crosses the panel, then the drag ends over the picture.
    const QPoint pega(50, 22);  // between the top strip and the lens picture
    QTest::mouseMove(w->CntPaZoom, pega);
    QTest::mousePress(w->CntPaZoom, Qt::LeftButton, {}, pega);
    const QPoint solta = w->CntPaZoom->mapFrom(w->Pic, QPoint(300, 260));
    QTest::mouseRelease(w->CntPaZoom, Qt::LeftButton, {}, solta);
    EXPECT_NEAR(w->CntPaZoom->Left() / 15 + pega.x(), 300, 1.5);
    EXPECT_NEAR(w->CntPaZoom->Top() / 15 + pega.y(), 260, 1.5);
    // Pressing and double-clicking the image select and change nothing.
    const QImage antes = w->Pic->Imagem();
    QTest::mouseDClick(w->Pic, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(w->Pic->Imagem(), antes);
    EXPECT_EQ(w->Pic->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace lumeno::teste
