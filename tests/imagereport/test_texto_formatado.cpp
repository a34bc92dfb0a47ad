// The report text control: our RTF reader and writer, HTML, plain and reconstructed text,
// hostile input, and the control's saving and paging.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <functional>
#include <sys/stat.h>

#include "fixtures/documento_limites.h"
#include "fixtures/file_bytes.h"
#include "fixtures/poppler.h"
#include "formatos_em_uso.h"
#include "platform/controle_texto.h"
#include "platform/limites_texto.h"
#include "platform/pictures/leitor_imagem.h"
#include "platform/pictures/picbuf.h"
#include "platform/texto_formatado.h"
#include "tools/world/report_world.h"

namespace lumeno {
namespace {

QStringList Paragrafos(const QTextDocument& d) {
    QStringList l;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) l << b.text();
    return l;
}

QTextCharFormat FormatoEm(const QTextDocument& d, const QString& trecho) {
    const QTextCursor c = d.find(trecho);
    QTextCursor k(const_cast<QTextDocument*>(&d));
    k.setPosition(c.selectionStart() + 1);
    return k.charFormat();
}

QString Ler(const QByteArray& b) {
    QTextDocument d;
    CarregarTextoFormatado(d, b);
    return Paragrafos(d).join('|');
}

TEST(LerRtf, FormattedReport) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\*\\generator X;}{\\info{\\title T}}\\f0\\fs24 {\\b Laudo radiogr\\'e1fico}\\par Reabsor\\'e7\\'e3o "
        "{\\i radicular} {\\cf1 leve}\\u8212?fim\\par}";
    QTextDocument d;
    CarregarTextoFormatado(d, rtf);
    EXPECT_EQ(Paragrafos(d), (QStringList{QString::fromUtf8("Laudo radiográfico"),
                                          QString::fromUtf8("Reabsorção radicular leve—fim")}));
    EXPECT_TRUE(FormatoEm(d, "Laudo").fontWeight() >= QFont::Bold);
    EXPECT_FALSE(FormatoEm(d, "Reabsor").fontWeight() >= QFont::Bold);
    EXPECT_TRUE(FormatoEm(d, "radicular").fontItalic());
    EXPECT_FALSE(FormatoEm(d, "leve").fontItalic());
    EXPECT_EQ(FormatoEm(d, "leve").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(FormatoEm(d, "fim").fontPointSize(), 12.0);
}

TEST(LerRtf, CharactersAndDestinations) {
    struct Caso {
        QByteArray rtf;
        QString texto;
    } casos[] = {
        {"{\\rtf1 \\'80}", QString::fromUtf8("€")},
        {"{\\rtf1 \\uc0\\u227 o}", QString::fromUtf8("ão")},
        {"{\\rtf1 a\\\\b\\{c\\}}", "a\\b{c}"},
        {"{\\rtf1 a\\tab b}", "a\tb"},
        {"{\\rtf1 a\\line b}", QString("a") + QChar(0x2028) + "b"},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Ver}}}", "Ver"},
        {"{\\rtf1 a{\\pict\\pngblip 89504e47}b}", "ab"},
        {"{\\rtf1 a\\bin5 {}}\\xb}", "ab"},
        {"{\\rtf1 {\\b x}\\plain y}", "xy"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rtf.constData());
        EXPECT_EQ(Ler(c.rtf), c.texto);
    }
    QTextDocument d;
    LerRtf(d, "{\\rtf1 {\\ul a\\ulnone b}}");
    EXPECT_TRUE(FormatoEm(d, "a").fontUnderline() || [&] {
        QTextCursor k(&d);
        k.setPosition(1);
        return k.charFormat().fontUnderline();
    }());
}

TEST(LerRtf, TablesPastTheirBoundsKeepTheirCellsApart) {
    const auto linha = [](int celulas, int de) {
        QByteArray b = "\\trowd\\pard\\intbl ";
        for (int i = 0; i < celulas; ++i) b += "c" + QByteArray::number(de + i) + "\\cell ";
        return b + "\\row\\pard\\par ";
    };
    // Tables past the most a text holds: the cells of those after run on, a tab apart.
    QByteArray muitas = "{\\rtf1 ";
    for (int i = 0; i < MaxTabelas + 3; ++i) muitas += linha(2, 2 * i);
    QTextDocument d;
    ASSERT_TRUE(LerRtf(d, muitas + "}"));
    int tabelas = 0;
    for (QTextFrame* f : d.rootFrame()->childFrames()) tabelas += qobject_cast<QTextTable*>(f) != nullptr;
    EXPECT_EQ(tabelas, MaxTabelas);
    EXPECT_TRUE(d.toPlainText().contains("c1000\tc1001\t")) << d.toPlainText().right(40).toStdString();
    // A row wider than the widest table: the cells past it join the last one, a tab apart.
    ASSERT_TRUE(LerRtf(d, "{\\rtf1 " + linha(MaxColunasTabela + 2, 0) + "}"));
    auto* t = qobject_cast<QTextTable*>(d.rootFrame()->childFrames().value(0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->columns(), MaxColunasTabela);
    QTextCursor k = t->cellAt(0, MaxColunasTabela - 1).firstCursorPosition();
    k.setPosition(t->cellAt(0, MaxColunasTabela - 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    EXPECT_EQ(k.selectedText(), QString("c%1\tc%2\tc%3")
                                    .arg(MaxColunasTabela - 1)
                                    .arg(MaxColunasTabela)
                                    .arg(MaxColunasTabela + 1));
    // Rows past the budget's cells: the text is past the budget.
    QByteArray linhas = "{\\rtf1 \\trowd\\pard\\intbl ";
    for (int i = 0; i < MaxCelulasPonderadas / 2 + 1; ++i) linhas += "a\\cell b\\cell\\row ";
    EXPECT_FALSE(LerRtf(d, linhas + "}"));
}

TEST(FormatoTexto, DetectionHtmlPlainAndReconstruction) {
    EXPECT_EQ(DetectarFormato("  <HTML><body>x</body></HTML>"), FormatoTexto::Html);
    EXPECT_EQ(DetectarFormato("<!doctype html><p>x"), FormatoTexto::Html);
    EXPECT_EQ(Ler("<!DOCTYPE html><html><body><p>Ol\xe1</p></body></html>"), QString::fromUtf8("Olá"));
    EXPECT_EQ(Ler("\xEF\xBB\xBF<html><body><p>Ol\xc3\xa1</p></body></html>"), QString::fromUtf8("Olá"));
    EXPECT_EQ(Ler("<html><head><meta charset=\"UTF-8\"></head><body><p>Ol\xc3\xa1</p></body></html>"),
              QString::fromUtf8("Olá"));
    EXPECT_EQ(Ler("Linha um\r\nLinha dois \xe7\r\n"), QString::fromUtf8("Linha um|Linha dois ç|"));

    QTextDocument d;
    CarregarTextoFormatado(d, QByteArray::fromHex("0001") + "Laudo do paciente" + QByteArray(2, '\0') + "ok\x1f" +
                                  "Conclus\xe3o" + QByteArray(1, '\0'));
    EXPECT_EQ(Paragrafos(d),
              (QStringList{QString::fromUtf8(AvisoReconstruido), "Laudo do paciente", QString::fromUtf8("Conclusão")}));
    EXPECT_TRUE(d.begin().charFormat().fontItalic() || FormatoEm(d, "Texto").fontItalic());
    EXPECT_FALSE(FormatoEm(d, "Laudo do").fontItalic());
    // UTF-16LE runs too.
    const QString u = "Achado";
    QByteArray b = QByteArray::fromHex("0102");
    b.append(reinterpret_cast<const char*>(u.utf16()), u.size() * 2);
    EXPECT_EQ(Ler(b), QString::fromUtf8(AvisoReconstruido) + "|Achado");
}

TEST(LerRtf, HostileInputIsBounded) {
    // Groups nested past the depth, and font or colour tables past their entries, are past the
    // budget before anything is kept for them: nothing is read.
    const auto aninhados = [](int n) { return QByteArray(n, '{') + "x" + QByteArray(n, '}'); };
    const auto tabela = [](const char* nome, int n) {
        return "{\\rtf1 {\\" + QByteArray(nome) + QByteArray(n, ';') + "}x}";
    };
    const QByteArray longa = "{\\rtf1 \\" + QByteArray(65536, 'a') + " fim}";
    struct Caso {
        QByteArray rtf;
        QString texto;
        bool lido;
    } casos[] = {
        {"{\\rtf1 a}}}}b{{", "ab", true},
        {"{\\rtf1 " + aninhados(MaxProfundidadeTexto - 1) + "}", "x", true},
        {"{\\rtf1 " + aninhados(MaxProfundidadeTexto) + "}", "", false},
        {"{\\rtf1 " + aninhados(100000) + "}", "", false},
        {tabela("colortbl", MaxEntradasTabelaRtf), "x", true},
        {tabela("colortbl", MaxEntradasTabelaRtf + 1), "", false},
        {tabela("fonttbl", MaxEntradasTabelaRtf), "x", true},
        {tabela("fonttbl", MaxEntradasTabelaRtf + 1), "", false},
        {"{\\rtf1 {\\fonttbl" + QByteArray("{\\f1 Arial;}").repeated(MaxEntradasTabelaRtf + 1) + "}x}", "", false},
        {"{\\rtf1 \\'", "", true},
        {"{\\rtf1 \\u99999999?z}", "z", true},
        {longa, "fim", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rtf.left(40).constData());
        QTextDocument d;
        EXPECT_EQ(LerRtf(d, c.rtf), c.lido);
        EXPECT_EQ(Paragrafos(d).join('|'), c.texto);
    }
    for (const QByteArray& fs : {QByteArray("\\fs0"), QByteArray("\\fs99999999999")}) {
        QTextDocument d;
        LerRtf(d, "{\\rtf1 " + fs + " t}");
        const double pt = FormatoEm(d, "t").fontPointSize();
        EXPECT_GE(pt, TamFonteMin);
        EXPECT_LE(pt, TamFonteMax);
    }
}

int Tabelas(QTextFrame* f, int nivel, int& fundo) {
    int n = 0;
    for (QTextFrame* c : f->childFrames()) {
        const bool tabela = qobject_cast<QTextTable*>(c) != nullptr;
        if (tabela) fundo = std::max(fundo, nivel + 1);
        n += (tabela ? 1 : 0) + Tabelas(c, nivel + (tabela ? 1 : 0), fundo);
    }
    return n;
}

TEST(LerHtml, NestedAndCountlessTablesAreFlattened) {
    // Tables nested past 6 levels, past the 500th or over 64 columns lose their table tags,
    // their text kept; a report with a plain table keeps it. Each opens in a shown control.
    const auto aninhadas = [](int niveis, int copias) {
        QByteArray um;
        for (int i = 0; i < niveis; ++i) um += "<TABLE border=1><tr><td>";
        um += "x";
        for (int i = 0; i < niveis; ++i) um += "</td></tr></table >";
        QByteArray h = "<html><body>";
        for (int c = 0; c < copias; ++c) h += um;
        return h + "</body></html>";
    };
    const struct Caso {
        QByteArray html;
        int tabelas, nivel, xs;
    } casos[] = {
        {aninhadas(20, 1), 6, 6, 1},
        {aninhadas(2, 300), 500, 2, 300},
        {aninhadas(1, 3), 3, 1, 3},
        {"<html><body><table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>"
         "<p>fim <tablet> <table></body></html>",
         1, 1, 0},
        // Cells out of place (named by character references), each given a table and a row
        // inside the table before, as Qt nests them: six levels kept. A grid of 100 rows by
        // 2000 cells: no table is left.
        {"<html>" + QByteArray("<t&#100;></tr>").repeated(300) + "x", 6, 6, 1},
        {"<html><body><table><tr>" + QByteArray("<td>x").repeated(2000) + QByteArray("<tr>").repeated(100), 0, 0, 2000},
        {"<html><body><table>" + QByteArray("<tr>" + QByteArray("<td rowspan=99>x").repeated(20)).repeated(100), 0, 0,
         2000},
        // A large table, its cells left open, is no such case.
        {"<html><body><table>" + QByteArray("<tr><td>x<td>y<td>z").repeated(1300) + "</table>", 1, 1, 1300},
        // Tags Qt reads with a blank, a quoted name or a span in a character reference.
        {"<html><body>" + QByteArray("<\n\"table\"><tr><td>").repeated(8) + "x", 6, 6, 1},
        {"<html><body><table>" + QByteArray("<tr><td colspan=&#57;9999>x").repeated(100), 0, 0, 100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.html.left(60).constData());
        ControleTexto t;
        t.resize(400, 300);
        t.CarregarBytes(c.html);
        t.show();
        t.grab();
        int nivel = 0;
        EXPECT_EQ(Tabelas(t.document()->rootFrame(), 0, nivel), c.tabelas);
        EXPECT_EQ(nivel, c.nivel);
        EXPECT_EQ(t.Texto().count('x'), c.xs);
    }
    // Past 2 M characters the HTML text is read without its markup.
    const QByteArray grande = "<html><body><p>a &amp; b</p><img src=\"data:image/png;base64," +
                              QByteArray(2200000, 'A') + "\"><p>c</p><style>p{}</style></body></html>";
    ControleTexto t;
    EXPECT_TRUE(t.CarregarBytes(grande));
    EXPECT_EQ(t.Texto(), "a & b\nc");
}

// Where two documents differ in their text, formats, lists, tables or pictures: block by
// block, run by run, frame by frame.
// With `tamanhosDados`, a picture's side that `a` leaves to the layout is not compared: the
// reader gives every picture both sides, as the layout sizes it.
QStringList Diferencas(const QTextDocument& a, const QTextDocument& b, bool tamanhosDados = false) {
    QStringList d;
    if (a.blockCount() != b.blockCount()) d << QString("blocks %1 / %2").arg(a.blockCount()).arg(b.blockCount());
    for (QTextBlock x = a.begin(), y = b.begin(); x.isValid() && y.isValid(); x = x.next(), y = y.next()) {
        const QString onde = QString("block %1 \"%2\": ").arg(x.blockNumber()).arg(x.text().left(30));
        if (x.text() != y.text()) d << onde + "text \"" + y.text().left(30) + '"';
        if (x.blockFormat() != y.blockFormat()) d << onde + "block format";
        if (x.charFormat() != y.charFormat()) d << onde + "block's character format";
        if (!x.textList() != !y.textList() ||
            (x.textList() && (x.textList()->format() != y.textList()->format() ||
                              x.textList()->itemNumber(x) != y.textList()->itemNumber(y))))
            d << onde + "list";
        QList<std::pair<QString, QTextCharFormat>> fx, fy;
        for (auto it = x.begin(); !it.atEnd(); ++it) fx.push_back({it.fragment().text(), it.fragment().charFormat()});
        for (auto it = y.begin(); !it.atEnd(); ++it) fy.push_back({it.fragment().text(), it.fragment().charFormat()});
        if (tamanhosDados) {
            for (qsizetype i = 0; i < std::min(fx.size(), fy.size()); ++i) {
                QTextCharFormat& x = fx[i].second;
                QTextCharFormat& y = fy[i].second;
                if (!x.isImageFormat() || !y.isImageFormat()) continue;
                for (const int lado : {int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight)}) {
                    if (x.hasProperty(lado)) continue;
                    y.clearProperty(lado);
                }
            }
        }
        if (fx != fy) d << onde + "runs";
    }
    std::function<void(QTextFrame*, QTextFrame*)> quadros = [&](QTextFrame* x, QTextFrame* y) {
        const QList<QTextFrame*> cx = x->childFrames(), cy = y->childFrames();
        if (cx.size() != cy.size()) {
            d << QString("frames %1 / %2").arg(cx.size()).arg(cy.size());
            return;
        }
        for (qsizetype i = 0; i < cx.size(); ++i) {
            if (cx[i]->frameFormat() != cy[i]->frameFormat()) d << "frame format";
            auto* tx = qobject_cast<QTextTable*>(cx[i]);
            auto* ty = qobject_cast<QTextTable*>(cy[i]);
            if (!tx != !ty || (tx && (tx->rows() != ty->rows() || tx->columns() != ty->columns()))) {
                d << "table";
            } else if (tx) {
                for (int r = 0; r < tx->rows(); ++r)
                    for (int c = 0; c < tx->columns(); ++c) {
                        const QTextTableCell p = tx->cellAt(r, c), q = ty->cellAt(r, c);
                        if (p.row() != q.row() || p.column() != q.column() || p.rowSpan() != q.rowSpan() ||
                            p.columnSpan() != q.columnSpan() || p.format() != q.format())
                            d << QString("cell %1,%2").arg(r).arg(c);
                    }
            }
            quadros(cx[i], cy[i]);
        }
    };
    quadros(a.rootFrame(), b.rootFrame());
    return d;
}

// A report using what Qt writes of a text: block and character formats, lists, tables with
// spans, header rows and cell formats, a nested table, pictures, a rule, a frame.
QString TudoQueOQtEscreve() {
    DocTexto d;
    d.setDefaultFont(QFont("Sans Serif", 9));
    QTextCursor k(&d);
    QTextBlockFormat bf;
    bf.setAlignment(Qt::AlignCenter);
    bf.setTopMargin(5);
    bf.setBottomMargin(7);
    bf.setLeftMargin(3);
    bf.setIndent(2);
    bf.setTextIndent(10);
    bf.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    bf.setBackground(Qt::yellow);
    bf.setLayoutDirection(Qt::RightToLeft);
    k.setBlockFormat(bf);
    QTextCharFormat cf;
    cf.setFontFamilies({"Arial", "Helvetica"});
    cf.setFontPointSize(14);
    cf.setFontWeight(QFont::Bold);
    cf.setFontItalic(true);
    cf.setFontStrikeOut(true);
    cf.setFontOverline(true);
    cf.setForeground(Qt::red);
    cf.setBackground(Qt::blue);
    cf.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cf.setFontWordSpacing(3);
    cf.setFontCapitalization(QFont::SmallCaps);
    cf.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    cf.setUnderlineColor(Qt::green);
    cf.setAnchor(true);
    cf.setAnchorHref("http://x");
    cf.setAnchorNames({"nm"});
    k.insertText("Laudo <&>  dois  brancos\ttab", cf);
    QTextCharFormat px;
    px.setProperty(QTextFormat::FontPixelSize, 20);
    k.insertText(QString("linha") + QChar::LineSeparator + "depois", px);
    // A fixed line height reads as a minimum one (LerHtml.PropertiesAreKeptWithinTheRangesAReportUses).
    QTextBlockFormat minima;
    minima.setLineHeight(20, QTextBlockFormat::MinimumHeight);
    k.insertBlock(minima);
    k.insertText(QString::fromUtf8("reabsorção"));
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDecimal);
    lf.setNumberPrefix("(");
    lf.setNumberSuffix(")");
    k.insertList(lf);
    k.insertText("item 1");
    k.insertBlock();
    k.insertText("item 2");
    QTextListFormat quadrado;
    quadrado.setStyle(QTextListFormat::ListSquare);
    quadrado.setIndent(2);
    k.insertList(quadrado);
    k.insertText("sub");
    k.insertBlock(QTextBlockFormat());
    QTextTableFormat tf;
    tf.setBorder(2);
    tf.setCellSpacing(3);
    tf.setCellPadding(4);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 80));
    tf.setBackground(Qt::gray);
    tf.setAlignment(Qt::AlignRight);
    tf.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 50), QTextLength(QTextLength::PercentageLength, 30), QTextLength()});
    tf.setHeaderRowCount(1);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
    tf.setBorderBrush(Qt::red);
    tf.setMargin(6);
    QTextTable* t = k.insertTable(3, 3, tf);
    t->mergeCells(1, 0, 2, 1);
    t->mergeCells(0, 1, 1, 2);
    QTextTableCellFormat cel;
    cel.setBackground(Qt::green);
    cel.setTopPadding(1);
    cel.setLeftPadding(2);
    cel.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    cel.setTopBorder(3);
    cel.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    cel.setTopBorderBrush(Qt::blue);
    t->cellAt(0, 0).setFormat(cel);
    t->cellAt(0, 0).firstCursorPosition().insertText("dente");
    QTextCursor dentro = t->cellAt(1, 1).firstCursorPosition();
    dentro.insertText("11");
    dentro.insertTable(1, 2)->cellAt(0, 1).firstCursorPosition().insertText("aninhada");
    k.movePosition(QTextCursor::End);
    QTextImageFormat im;
    im.setName("foto.jpg");
    im.setWidth(40);
    im.setHeight(30);
    im.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    k.insertImage(im);
    QTextImageFormat solta;
    solta.setName("b.png");
    k.insertImage(solta, QTextFrameFormat::FloatRight);
    k.insertHtml("<hr width=50%>");
    QTextFrameFormat ff;
    ff.setBorder(1);
    ff.setPadding(3);
    ff.setWidth(300);
    k.insertFrame(ff);
    k.insertText("no quadro");
    k.movePosition(QTextCursor::End);
    QTextBlockFormat pre;
    pre.setNonBreakableLines(true);
    k.insertBlock(pre);
    k.insertText("  pre  formatado");
    k.insertBlock(QTextBlockFormat());
    return d.toHtml();
}

TEST(LerHtml, QtsOwnHtmlOfRealReportsReadsBackAsQtReadsIt) {
    // What the text control writes as HTML of real reports (the sample world's, the formats
    // of an RTF report, an HTML report with tables two levels deep and pictures, older
    // reports' tags, everything Qt writes of a text), read through our tokenizer and writer:
    // the same document Qt's own parse of it builds.
    QByteArray real = "<html><body><p><b>Laudo</b></p><img src=\"foto.jpg\" width=400 height=300>";
    for (int i = 0; i < 5; ++i) real += "<p style=\"margin-bottom:6px\">Achado sem lesao periapical.</p>";
    real += "<table border=1 cellpadding=4>";
    for (int r = 0; r < 4; ++r)
        real +=
            "<tr><td>x</td><td colspan=" + QByteArray(r == 1 ? "2" : "1") + ">dente</td>" +
            (r == 1 ? ""
                    : "<td>" + QByteArray(r == 0 ? "<table><tr><td>a</td><td>b</td></tr></table>" : "ok") + "</td>") +
            "</tr>";
    real += "</table></body></html>";
    const QByteArray antigo =
        "<HTML><HEAD><TITLE>Laudo</TITLE></HEAD><BODY BGCOLOR=#ffffff><FONT FACE=\"Arial\" SIZE=2><CENTER><H2>"
        "Laudo radiogr&aacute;fico</H2></CENTER><P ALIGN=justify><STRONG>Achados:</STRONG> <EM>reabsor&ccedil;&atilde;o"
        "</EM> <U>leve</U><BR>sem les&atilde;o &amp; sem <FONT COLOR=red>fratura</FONT>.<P>Segundo par&aacute;grafo"
        "<UL><LI>um<LI>dois</UL><OL TYPE=a><LI>a<LI>b</OL><TABLE BORDER=1 CELLSPACING=0 WIDTH=\"90%\"><TR><TH>Dente"
        "<TH>Achado<TR><TD VALIGN=top>11<TD BGCOLOR=#e0e0e0>c&aacute;rie</TABLE><HR><PRE>  linha  1\n  linha 2</PRE>"
        "<DIV STYLE=\"font-size:14pt; color:#0000ff\">fim <SPAN STYLE=\"text-decoration:underline\">aqui</SPAN>"
        "<SUB>2</SUB><SUP>3</SUP><IMG SRC=\"a.png\" ALIGN=right ALT=\"raio x\" TITLE=dica WIDTH=\"50%\"></DIV>"
        "</FONT></BODY></HTML>";
    const struct Caso {
        const char* nome;
        QByteArray bytes;  // the report's text, whatever its form
    } casos[] = {
        {"sample world's RTF", mundo::RtfLaudo({QString::fromUtf8("Laudo radiográfico"), "Segundo", "Terceiro"})},
        {"RTF with fonts and colours",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\fs24 {\\b Laudo}\\par "
         "{\\i radicular} {\\cf1 leve}\\par {\\ul fim}\\fs40 grande}"},
        {"HTML report with tables and pictures", real},
        {"older reports' HTML", antigo},
        {"everything Qt writes", TudoQueOQtEscreve().toUtf8()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DocTexto lido;
        CarregarTextoFormatado(lido, c.bytes);
        const QByteArray html = lido.toHtml().toUtf8();
        DocTexto qt, nosso;
        qt.setHtml(QString::fromUtf8(html));
        ASSERT_TRUE(CarregarTextoFormatado(nosso, html));
        EXPECT_EQ(Diferencas(qt, nosso).join('\n').toStdString(), "") << html.constData();
        // The older report read straight, as Qt reads it.
        DocTexto direto;
        direto.setHtml(QString::fromUtf8(c.bytes));
        if (c.bytes.startsWith("<")) EXPECT_EQ(Diferencas(direto, lido, true).join('\n').toStdString(), "");
    }
    // Loose HTML of older reports: elements Qt closes or nests by its parser's rules, closing
    // tags that match nothing, references, comments, blanks kept or not, attributes.
    const char* soltos[] = {
        "<html><p>a<p>b",
        "<html><b><p>x<p>y",
        "<html><p><b>x<p>y",
        "<html><li>a<li>b",
        "<html>a < b c",
        "<html>x &amp y &foo; &#233; &#x41;&",
        "<html><p>a</b>b",
        "<html><font size=+1>x</font><font size=2>y",
        "<html><ul><li>a<ul><li>b</ul><li>c</ul>",
        "<html><dl><dt>t<dd>d</dl>",
        "<html><pre>\nx\n</pre>z",
        "<html><p>a<!-- c -->  b</p>",
        "<html><table>abc<tr><td>x</td></tr></table>",
        "<html><table><caption>c</caption><tr><td>x</table>",
        "<html><p>a</p>\n\n<p>b</p>  text <span>s</span>",
        "<html><div>a<div>b</div>c</div>",
        "<html><b>a<i>b</b>c</i>d",
        "<html><body><p>x</p></body>after",
        "<html><head><title>t</title></head><p>x",
        "<html><head><p>hidden",
        "<html><center>c</center><blockquote>q</blockquote>",
        "<html><table><tr><td rowspan=3>a<td>b<tr><td>c</table>",
        "<html><table border=1 width=50%><tr><th>h<td width=20%>d</table>",
        "<html><p style='color:red;font-size:12pt'>x",
        "<html><p style=\"margin:1px 2px 3px 4px; font: bold 12pt Arial\">x",
        "<html><ol type=I><li>x</ol>",
        "<html><a href=x>link</a><a name=n>anchor</a>",
        "<html><nobr>a b</nobr><tt>t</tt><code>c</code><small>s</small>",
        "<html><p>a<br>b<br/>c</br>d",
        "<html><hr><hr/>x",
        "<html><img src=a.png width=10 height=20>",
        "<html><p align=right>r<p align=JUSTIFY>j",
        "<html><table><tr bgcolor=red><td valign=bottom>x</table>",
        "<html><p>l1\nl2   l3</p><pre>a   b\n c</pre>",
        "<html><body style=\"white-space:pre\">a   b\n\n<p>c</p>\n<p>d</p>",
    };
    for (const char* h : soltos) {
        DocTexto qt, nosso;
        qt.setHtml(QString::fromUtf8(h));
        CarregarTextoFormatado(nosso, h);
        EXPECT_EQ(Diferencas(qt, nosso).join('\n').toStdString(), "") << h;
    }
}

TEST(LerHtml, MarkupWeDoNotWriteLosesItselfAndKeepsItsText) {
    // Elements we do not write keep their text; what script and title hold is dropped; style
    // rules keep what we can read and write again, up to their weight; pictures past the
    // bounds of their block and of the text are left out.
    const auto vezes = [](const QByteArray& b, int n) { return b.repeated(n); };
    const struct Caso {
        const char* nome;
        QByteArray html;
        QString texto;
        QColor cor;  // of the first x, when given
        int imagens;
    } casos[] = {
        {"unknown elements", "<html><foo>a</foo><blink>b<input>c<wbr>d</blink></foo></i>", "abcd", {}, 0},
        {"script and title", "<html><title>t</title><script>s<b>b</script>x", "x", {}, 0},
        {"an import and a rule", "<html><style>@import url(a.css); p { color: #ff0000 }</style><p>x", "x", Qt::red, 0},
        {"at-rules with blocks, then a rule",
         "<html><style>@media a { p { color: #0000ff } } @a \"{;\" { } @b; p { color: #ff0000 }</style><p>x", "x",
         Qt::red, 0},
        {"an at-rule with neither end", "<html><style>p { color: #ff0000 } @a</style><p>x", "x", Qt::red, 0},
        {"a rule we cannot write", "<html><style>p[a] { color: #ff0000 }</style><p>x", "x", Qt::black, 0},
        {"a background picture", "<html><p style=\"color:#0000ff; background: url(a.png)\">x", "x", Qt::blue, 0},
        {"rules past their weight", "<html><style>" + vezes("p,", 1000) + "p { color: #ff0000 }</style><p>x", "x",
         Qt::black, 0},
        {"pictures of one block",
         "<html><p>" + vezes("<img src=a.png width=1 height=1>", MaxImagensBloco + 5) + "x",
         "x",
         {},
         MaxImagensBloco},
        {"pictures of the text",
         "<html>" + vezes("<p>" + vezes("<img width=1 height=1>", 100), 15) + "x",
         "x",
         {},
         MaxImagensTexto},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ControleTexto t;
        ASSERT_TRUE(t.CarregarBytes(c.html));
        QString texto = t.Texto();
        EXPECT_EQ(texto.count(QChar::ObjectReplacementCharacter), c.imagens);
        texto.remove(QChar::ObjectReplacementCharacter);
        EXPECT_EQ(texto.trimmed(), c.texto);
        if (c.cor.isValid()) {
            const QTextCharFormat f = FormatoEm(*t.document(), "x");
            EXPECT_EQ(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(Qt::black), c.cor);
        }
    }
}

TEST(LerHtml, FontFamiliesPastTheTextsAreLeftOutBeforeQtParses) {
    // Qt's parse takes the square of the families a text names: past the text's, in a style,
    // a style rule, the font property or a face, the declaration is left out (its text keeps
    // the font around it) and the text is damaged. A family named again costs nothing; real
    // reports read as they are.
    const auto vezes = [](int n, const std::function<QByteArray(int)>& parte) {
        QByteArray b;
        for (int i = 0; i < n; ++i) b += parte(i);
        return b;
    };
    const auto num = [](int i) { return QByteArray::number(i); };
    const int mais = MaxFamiliasTexto + 6;
    const struct Caso {
        const char* nome;
        QByteArray html;
        int xs;
        int familias;  // distinct font families in the document
        bool cortado;
    } casos[] = {
        {"styles past the text's families",
         "<html><p>" +
             vezes(mais, [&](int i) { return "<span style=\"color:#ff0000; font-family:F" + num(i) + "\">x</span>"; }),
         mais, MaxFamiliasTexto, true},
        {"faces past the text's families",
         "<html><p>" + vezes(mais, [&](int i) { return "<font face=\"F" + num(i) + "\">x</font>"; }), mais,
         MaxFamiliasTexto, true},
        {"style rules past the text's families",
         "<html><style>" + vezes(mais, [&](int i) { return ".c" + num(i) + " { font-family: 'F" + num(i) + "' }"; }) +
             "</style><p>" + vezes(mais, [&](int i) { return "<span class=\"c" + num(i) + "\">x</span>"; }),
         mais, MaxFamiliasTexto, true},
        {"the font property past the text's families",
         "<html><p>" + vezes(mais, [&](int i) { return "<span style=\"font: bold 12pt F" + num(i) + "\">x</span>"; }),
         mais, MaxFamiliasTexto, true},
        {"lists of two families, the one past the text's whole",
         "<html><p>" +
             vezes(MaxFamiliasTexto / 2 + 1,
                   [&](int i) { return "<span style=\"font-family:A" + num(i) + ", 'B " + num(i) + "'\">x</span>"; }),
         MaxFamiliasTexto / 2 + 1, MaxFamiliasTexto, true},
        {"the text's families, each named again and again",
         "<html>" +
             vezes(20 * MaxFamiliasTexto,
                   [&](int i) { return "<p><span style=\"font-family:F" + num(i % MaxFamiliasTexto) + "\">x</span>"; }),
         20 * MaxFamiliasTexto, MaxFamiliasTexto, false},
        {"a real report of a few fonts",
         "<html>" + vezes(300,
                          [](int) {
                              return QByteArray(
                                  "<p><span style=\"font-family:Arial; font-size:12pt\">Dente x</span> "
                                  "<font face=\"Times New Roman\">sem lesao</font> "
                                  "<span style=\"font-family:'Courier New', monospace\">2,5 mm</span>");
                          }),
         300, 4, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTextDocument d;
        bool cortado = false;
        ASSERT_TRUE(CarregarTextoFormatado(d, c.html, {}, &cortado));
        EXPECT_EQ(cortado, c.cortado);
        EXPECT_EQ(d.toPlainText().count('x'), c.xs);
        QSet<QString> familias;
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                for (const QString& f : it.fragment().charFormat().fontFamilies().toStringList()) familias.insert(f);
        EXPECT_EQ(familias.size(), c.familias);
    }
}

TEST(LerHtml, PropertiesAreKeptWithinTheRangesAReportUses) {
    // A property's value, not a count, drives Qt's cost here: each weight is a font of its own,
    // lines (or blocks, cells) laid over one another are all drawn by every paint. A weight is
    // normal or bold, a line height no smaller than single spacing (a fixed one a minimum one,
    // whatever rule or style gives its type), no margin, padding, border or spacing negative.
    // What Qt writes of real reports stays.
    using F = QTextFormat;
    const int prop = QTextBlockFormat::ProportionalHeight, minima = QTextBlockFormat::MinimumHeight,
              distancia = QTextBlockFormat::LineDistanceHeight;
    const struct Caso {
        const char* nome;
        QByteArray html;                                 // the first x's formats are read
        std::vector<std::pair<int, QVariant>> esperado;  // properties of the x's block or characters
    } casos[] = {
        {"weight 1", "<p><span style=\"font-weight:1\">x", {{F::FontWeight, 400}}},
        {"weight 599", "<p><span style=\"font-weight:599\">x", {{F::FontWeight, 400}}},
        {"weight 600, Qt 5's bold", "<p><span style=\"font-weight:600\">x", {{F::FontWeight, 700}}},
        {"weight 763", "<p><span style=\"font-weight:763\">x", {{F::FontWeight, 700}}},
        {"weight in the font property", "<p><span style=\"font: 900 12pt Arial\">x", {{F::FontWeight, 700}}},
        {"weight in a rule", "<style>.c { font-weight: 100 }</style><p><b class=\"c\">x", {{F::FontWeight, 400}}},
        {"weight bolder, which Qt reads as nothing", "<p><span style=\"font-weight:bolder\">x", {{F::FontWeight, {}}}},
        {"bold", "<p><b>x", {{F::FontWeight, 700}}},
        {"line height 1%", "<p style=\"line-height:1%\">x", {{F::LineHeightType, prop}, {F::LineHeight, 100}}},
        {"line height 0", "<p style=\"line-height:0\">x", {{F::LineHeightType, prop}, {F::LineHeight, 100}}},
        {"line height 99999%", "<p style=\"line-height:99999%\">x", {{F::LineHeightType, prop}, {F::LineHeight, 500}}},
        {"a fixed line height of 0px",
         "<p style=\"line-height:0px; -qt-line-height-type:fixed\">x",
         {{F::LineHeightType, minima}, {F::LineHeight, 0}}},
        {"a proportional type in pixels",
         "<p style=\"-qt-line-height-type:proportional; line-height:15px\">x",
         {{F::LineHeightType, prop}, {F::LineHeight, 100}}},
        {"a negative line distance",
         "<p style=\"line-height:-5px; -qt-line-height-type:line-distance\">x",
         {{F::LineHeightType, distancia}, {F::LineHeight, 0}}},
        {"a rule's height of 1, the style's fixed type",
         "<style>p { line-height: 1 }</style><p style=\"-qt-line-height-type:fixed\">x",
         {{F::LineHeightType, minima}, {F::LineHeight, 100}}},
        {"a rule's proportional type, the style's height in pixels",
         "<style>p { -qt-line-height-type: proportional }</style><p style=\"line-height:1px\">x",
         {{F::LineHeightType, minima}, {F::LineHeight, 1}}},
        {"negative margins",
         "<p style=\"margin:-30px -40px -50px -60px\">x",
         {{F::BlockBottomMargin, 0}, {F::BlockLeftMargin, 0}, {F::BlockRightMargin, 0}}},
        {"negative spacings",
         "<p><span style=\"letter-spacing:-20px; word-spacing:-20px\">x",
         {{F::FontLetterSpacing, 0}, {F::FontWordSpacing, 0}}},
        {"a negative block indent", "<p style=\"-qt-block-indent:-3\">x", {{F::BlockIndent, 0}}},
        // Real values.
        {"Qt's proportional height",
         "<p style=\"line-height:150%;\">x",
         {{F::LineHeightType, prop}, {F::LineHeight, 150}}},
        {"Qt's minimum height", "<p style=\"line-height:20px;\">x", {{F::LineHeightType, minima}, {F::LineHeight, 20}}},
        {"Qt's line distance",
         "<p style=\"line-height:20; -qt-line-height-type: line-distance;\">x",
         {{F::LineHeightType, distancia}, {F::LineHeight, 20}}},
        {"a hanging indent",
         "<p style=\"margin-left:40px; text-indent:-30px\">x",
         {{F::BlockLeftMargin, 40}, {F::TextIndent, -30}}},
        {"spacings",
         "<p><span style=\"letter-spacing:2px; word-spacing:3px\">x",
         {{F::FontLetterSpacing, 2}, {F::FontWordSpacing, 3}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTextDocument d;
        ASSERT_TRUE(CarregarTextoFormatado(d, "<html>" + c.html));
        const QTextCursor x = d.find("x");
        const QTextCharFormat letra = FormatoEm(d, "x");
        for (const auto& [p, v] : c.esperado) {
            const QTextFormat f = p >= F::FirstFontProperty ? QTextFormat(letra) : QTextFormat(x.blockFormat());
            if (v.isValid())
                EXPECT_EQ(f.property(p).toDouble(), v.toDouble()) << p;
            else
                EXPECT_FALSE(f.hasProperty(p)) << p;
        }
    }
    // A table's lengths in its attributes.
    QTextDocument d;
    ASSERT_TRUE(CarregarTextoFormatado(d, "<html><table cellspacing=-20 cellpadding=-20 border=-3><tr><td>x</table>"));
    const auto* t = qobject_cast<QTextTable*>(d.rootFrame()->childFrames().value(0));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->format().cellSpacing(), 0);
    EXPECT_EQ(t->format().cellPadding(), 0);
    EXPECT_EQ(t->format().border(), 0);
}

TEST(PortaoTexto, WhatQtBuiltPastTheBoundsIsReadAsItsText) {
    // Documents Qt built straight from HTML, whatever the reader would have written: the gate
    // before the layout judges them as Qt nested them, and past a bound keeps their text alone.
    const auto vezes = [](const QByteArray& b, int n) { return b.repeated(n); };
    const auto aninhadas = [&](int niveis, const QByteArray& dentro) {
        return vezes("<table><tr><td>", niveis) + dentro + vezes("</td></tr></table>", niveis);
    };
    const struct Caso {
        const char* nome;
        QByteArray html;
        int tabelas;  // kept; 0 when read as text
    } casos[] = {
        {"6 levels of tables", aninhadas(6, "x"), 6},
        {"7 levels of tables", aninhadas(7, "x"), 0},
        {"12 tables straight in a table's frame",
         "<table><tr><td>x</td></tr>" + vezes("<table><tr><td>x</td></tr></table>", 12) + "</table>", 0},
        {"5 levels around 40 by 40 cells",
         aninhadas(5, "<table>" + vezes("<tr>" + vezes("<td>x", 40), 40) + "</table>"), 0},
        // What the blocks in tables weigh in the printout, four times a level: within the
        // bound and just past it, two levels deep and six.
        {"5 levels around 19 by 16 cells",
         aninhadas(5, "<table>" + vezes("<tr>" + vezes("<td>x", 16), 19) + "</table>"), 0},
        {"a level around 27 by 37 cells", aninhadas(1, "<table>" + vezes("<tr>" + vezes("<td>x", 37), 27) + "</table>"),
         2},
        {"a level around 25 by 40 cells", aninhadas(1, "<table>" + vezes("<tr>" + vezes("<td>x", 40), 25) + "</table>"),
         0},
        {"5 levels around 3 cells", aninhadas(5, "<table><tr>" + vezes("<td>x", 3) + "</table>"), 6},
        {"5 levels around 4 cells", aninhadas(5, "<table><tr>" + vezes("<td>x", 4) + "</table>"), 0},
        {"pictures past one block's", "<p>x" + vezes("<img width=1 height=1>", MaxImagensBloco + 1), 0},
        {"a list indented 50 steps, 6 items of 25000 words at 9 pt",
         "<ul style=\"-qt-list-indent:50\">" + vezes("<li style=\"font-size:9pt\">" + vezes("x ", 25000), 6), 0},
        // What nested lengths add up to across (a table's cell spacing twice each level, a
        // paragraph's indent) and down (a cell's paddings), within the printed width and past it.
        {"6 levels of tables spaced 47", vezes("<table cellspacing=47><tr><td>", 6) + "x", 6},
        {"6 levels of tables spaced 48", vezes("<table cellspacing=48><tr><td>", 6) + "x", 0},
        {"2 levels of tables around a paragraph indented 566px", aninhadas(2, "<p style=\"margin-left:566px\">x</p>"),
         2},
        {"2 levels of tables around a paragraph indented 567px", aninhadas(2, "<p style=\"margin-left:567px\">x</p>"),
         0},
        {"2 levels of tables, a cell padded 143px top and bottom",
         vezes("<table cellspacing=0><tr><td style=\"padding-top:143px; padding-bottom:143px\">", 2) + "x", 2},
        {"2 levels of tables, a cell padded 144px top and bottom",
         vezes("<table cellspacing=0><tr><td style=\"padding-top:144px; padding-bottom:144px\">", 2) + "x", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTextDocument doc;
        doc.setHtml(QString::fromLatin1(c.html));
        const QString texto = doc.toPlainText().remove(QChar::ObjectReplacementCharacter);
        const bool imagens = doc.toPlainText().contains(QChar::ObjectReplacementCharacter);
        ASSERT_TRUE(Concluir(doc, {}, false));
        int tabelas = 0;
        for (QTextFrame* f = doc.rootFrame(); f && !f->childFrames().isEmpty(); f = f->childFrames().first())
            tabelas += qobject_cast<QTextTable*>(f->childFrames().first()) ? 1 : 0;
        EXPECT_EQ(tabelas, c.tabelas);
        if (c.tabelas == 0) {
            EXPECT_EQ(doc.toPlainText(), texto);
            EXPECT_EQ(doc.rootFrame()->childFrames().size(), 0);
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) ASSERT_EQ(b.textList(), nullptr);
        } else if (!imagens) {
            EXPECT_EQ(doc.toPlainText(), texto);
        }
    }
}

TEST(PortaoTexto, FloatsPastTheirBoundStayInLine) {
    // Qt lays each line beside floating pictures and tables out around them all: the first
    // MaxFlutuantesTexto of the text float, wherever they sit; the others keep their place in
    // their line, and every picture stays.
    const auto vezes = [](const QByteArray& b, int n) { return b.repeated(n); };
    const QByteArray imagem = "<img width=30 height=40 style=\"float:left\">";
    const struct Caso {
        const char* nome;
        QByteArray html;
        int flutuantes, imagens;
    } casos[] = {
        {"as many pictures as may float", "<p>x" + vezes(imagem, MaxFlutuantesTexto), MaxFlutuantesTexto,
         MaxFlutuantesTexto},
        {"one more", "<p>x" + vezes(imagem, MaxFlutuantesTexto + 1), MaxFlutuantesTexto, MaxFlutuantesTexto + 1},
        {"pictures in a table's cell and after it",
         "<table><tr><td>x" + vezes(imagem, 15) + "</td></tr></table><p>x" + vezes(imagem, 15), MaxFlutuantesTexto, 30},
        {"floating tables among pictures",
         vezes("<table style=\"float:right\"><tr><td>x</td></tr></table>", 15) + "<p>x" + vezes(imagem, 15),
         MaxFlutuantesTexto, 15},
        {"pictures in line", "<p>x" + vezes("<img width=30 height=40>", 100), 0, 100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DocTexto doc;
        ASSERT_TRUE(CarregarTextoFormatado(doc, "<html>" + c.html));
        std::vector<QTextFrame*> quadros = {doc.rootFrame()};
        int flutuantes = 0;
        while (!quadros.empty()) {
            QTextFrame* f = quadros.back();
            quadros.pop_back();
            flutuantes += f->frameFormat().position() != QTextFrameFormat::InFlow;
            for (QTextFrame* q : f->childFrames()) quadros.push_back(q);
        }
        EXPECT_EQ(flutuantes, c.flutuantes);
        EXPECT_EQ(doc.toPlainText().count(QChar::ObjectReplacementCharacter), c.imagens);
    }
}

TEST(PortaoTexto, MarksAndDirectionControlsPastTheirBoundsAreLeftOut) {
    // Every text read keeps 30 marks after a base and the direction controls a block may nest
    // and hold; the rest go, and the reader tells. A real text's marks and controls stay.
    const auto vezes = [](const QString& b, int n) { return b.repeated(n); };
    const QString agudo(QChar(0x301)), rli(QChar(0x2067)), pdi(QChar(0x2069)), rle(QChar(0x202B)), pdf(QChar(0x202C));
    const struct Caso {
        const char* nome;
        QString texto, esperado;
    } casos[] = {
        {"30 marks", "x" + vezes(agudo, 30) + "y", "x" + vezes(agudo, 30) + "y"},
        {"31 marks, then 31 more on the next base, a line on",
         "x" + vezes(agudo, 31) + "y" + vezes(agudo, 31) + "\n" + vezes(agudo, 31),
         "x" + vezes(agudo, 30) + "y" + vezes(agudo, 30) + "\n" + vezes(agudo, 30)},
        {"a mark of the supplementary planes", "x" + vezes(QString::fromUcs4(U"\U0001D167"), 40),
         "x" + vezes(QString::fromUcs4(U"\U0001D167"), 30)},
        {"125 nested isolates", vezes(rli, 125) + "x" + vezes(pdi, 125), vezes(rli, 125) + "x" + vezes(pdi, 125)},
        {"130 nested isolates", vezes(rli, 130) + "x" + vezes(pdi, 130), vezes(rli, 125) + "x" + vezes(pdi, 125)},
        {"a closing control that closes nothing", pdi + "x" + pdf, "x"},
        {"embeddings past a block's, then a new block",
         vezes(rle + "x" + pdf, MaxControlesDirecaoBloco + 2) + "\n" + rle + "y" + pdf,
         vezes(rle + "x" + pdf, MaxControlesDirecaoBloco) + "xx\n" + rle + "y" + pdf},
        {"embeddings past the text's",
         vezes(vezes(rle + "x" + pdf, MaxControlesDirecaoBloco) + "\n",
               MaxControlesDirecaoTexto / MaxControlesDirecaoBloco) +
             rle + "y" + pdf,
         vezes(vezes(rle + "x" + pdf, MaxControlesDirecaoBloco) + "\n",
               MaxControlesDirecaoTexto / MaxControlesDirecaoBloco) +
             "y"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString s = c.texto;
        EXPECT_EQ(LimitarCombinacoes(s), c.texto != c.esperado);
        EXPECT_EQ(s, c.esperado);
        // The same text in a document, each line a block, as every reader's gate reads it.
        QTextDocument doc;
        doc.setPlainText(c.texto);
        bool cortado = false;
        ASSERT_TRUE(Concluir(doc, {}, false, &cortado));
        EXPECT_EQ(cortado, c.texto != c.esperado);
        EXPECT_EQ(doc.toPlainText(), c.esperado);
    }
    // Through each reader, up to the report window's warning.
    QTextDocument rtf;
    bool cortado = false;
    ASSERT_TRUE(CarregarTextoFormatado(rtf, "{\\rtf1 x" + QByteArray("\\u769?").repeated(40) + "}", {}, &cortado));
    EXPECT_TRUE(cortado);
    EXPECT_EQ(rtf.toPlainText(), "x" + vezes(agudo, 30));
    QTextDocument html;
    ASSERT_TRUE(CarregarTextoFormatado(
        html, "<html><p>x" + QByteArray("&#769;").repeated(20) + "<b>" + QByteArray("&#769;").repeated(20) + "</b>y",
        {}, &cortado));
    EXPECT_TRUE(cortado);
    EXPECT_EQ(html.toPlainText(), "x" + vezes(agudo, 30) + "y");
}

TEST(PortaoTexto, RunsPastTheirBoundsAreCut) {
    // The runs Qt shapes one by one: past a bound of a block what follows in the block is cut,
    // past one of the text what follows in the text; a cluster keeps its first units, clusters
    // without a base go past theirs. Real texts of any script stay as they are.
    const auto vezes = [](const QString& b, int n) { return b.repeated(n); };
    const auto u = [](char32_t c) { return QString::fromUcs4(&c, 1); };
    const QString alef = u(0x5D0), alfa = u(0x3B1), agudo = u(0x301), zwsp = u(0x200B), zwj = u(0x200D),
                  jamo = u(0x1100), emoji = u(0x1F600);
    // Spans of an x each, span i styled by estilo(i).
    const auto spans = [](int n, const std::function<QString(int)>& estilo) {
        QString b;
        for (int i = 0; i < n; ++i) b += "<span style=\"" + estilo(i) + "\">x</span>";
        return b;
    };
    // 1000 direction changes, a block's.
    const QString milMudancas = vezes("x" + alef, 500) + "x";
    const struct Caso {
        const char* nome;
        bool html;
        QString texto, esperado;
    } casos[] = {
        {"format runs past a block's, then a block", true,
         "<p>" + vezes("<b>x</b><i>y</i>", MaxTrechosBloco / 2 + 5) + "<p>z", vezes("xy", MaxTrechosBloco / 2) + "\nz"},
        {"direction changes past a block's, then a block", false, vezes("x" + alef, 600) + "\nx" + alef,
         vezes("x" + alef, 500) + "x\nx" + alef},
        {"direction changes past the text's", false,
         vezes(milMudancas + "\n", MaxMudancasDirecaoTexto / 1000) + "x" + alef + "\nzz",
         vezes(milMudancas + "\n", MaxMudancasDirecaoTexto / 1000) + "x\n"},
        {"numbers between right-to-left letters", false, vezes(alef + "1", 600), vezes(alef + "1", 500) + alef},
        {"script changes past a block's", false, vezes("x" + alfa, 600), vezes("x" + alfa, 500) + "x"},
        {"a cluster of 100 jamo", false, "x" + vezes(jamo, 100) + "y", "x" + vezes(jamo, 64) + "y"},
        {"a cluster of 30 emoji joined, no joiner left at its end", false, vezes(emoji + zwj, 30) + "y",
         vezes(emoji + zwj, 20) + emoji + "y"},
        {"marks after zero-width spaces past the text's", false, vezes(zwsp + vezes(agudo, 29), 40),
         vezes(zwsp + vezes(agudo, 29), 34) + vezes(zwsp, 6)},
        {"fonts past the text's, then a block", true,
         "<p>" + spans(300, [](int i) { return QString("font-size:%1pt").arg(8 + i / 10.0); }) + "<p>z",
         QString(MaxFontesTexto, 'x') + "\n"},
        {"font families past the text's", true,
         "<p>" + spans(70, [](int i) { return QString("font-family:F%1").arg(i); }), QString(MaxFamiliasTexto, 'x')},
        // What real reports hold: numbers among words, foreign names and words, emoji, marks,
        // a few fonts.
        {"a real report of many scripts", true,
         vezes("<p><b>Dente 11</b>, 12 e 13: medida 2,5 mm (" + alef + u(0x5D1) + " " + u(0x627) + u(0x644) +
                   " 42), <i>sem</i> <span style=\"font-family:Arial; font-size:12pt\">lesão</span> " + u(0x1F468) +
                   zwj + u(0x1F469) + zwj + u(0x1F467) + " Vi" + u(0x1EC7) + "t " + u(0xD55C) + u(0xAD6D) + " " + alfa +
                   " x" + agudo + u(0x323),
               400),
         QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTextDocument doc;
        if (c.html)
            doc.setHtml(c.texto);
        else
            doc.setPlainText(c.texto);
        const QString antes = doc.toPlainText();
        const QString esperado = c.esperado.isNull() ? antes : c.esperado;
        bool cortado = false;
        ASSERT_TRUE(Concluir(doc, {}, false, &cortado));
        EXPECT_EQ(cortado, esperado != antes);
        EXPECT_EQ(doc.toPlainText(), esperado);
        const teste::MedidaDocumento m = teste::MedirDocumento(doc);
        EXPECT_TRUE(teste::DentroDosLimites(m)) << m.trechosBloco << " " << m.mudancasDirecao << " " << m.fontes;
    }
}

TEST(ControleTexto, LengthsAndSizesLayOutWithinTheBounds) {
    // Lengths Qt's layout would never finish with, and sizes that would take the text past
    // the height it can lay out, in a shown control: the text kept and laid out whole, its
    // lengths within the bounds, or past the height or with what narrows its lines past the
    // printed width, its text at the standard size. Lengths a real report gives stay as they are.
    const auto vezes = [](const QByteArray& b, int n) { return b.repeated(n); };
    const struct Caso {
        const char* nome;
        QByteArray bytes;
        int xs;
        bool plano;  // read as its text alone, at the standard size
    } casos[] = {
        {"picture height", "<html><img height=9999999>x", 1, false},
        {"picture width", "<html><img width=9999999 height=9999999>x", 1, false},
        {"negative top margin", "<html><p style=\"margin-top:-9999999px\">x</p>x", 2, false},
        {"left margin", "<html><p style=\"margin-left:9999999px\">" + vezes("x ", 20000) + "</p>", 20000, true},
        {"text indent", "<html><p style=\"text-indent:9999999px\">x</p>", 1, true},
        {"cell padding", "<html><table><tr><td style=\"padding:9999999px\">x</td></tr></table>", 1, true},
        {"table width", "<html><table width=9999999 border=9999999><tr><td>x</td></tr></table>", 1, true},
        {"list indent", "<html><ul style=\"-qt-list-indent:9999999\"><li>x</li></ul>", 1, true},
        {"block indent", "<html><p style=\"-qt-block-indent:9999999\">x</p>", 1, true},
        {"line height", "<html><p style=\"line-height:9999999px\">" + vezes("x<br>", 700) + "</p>", 700, false},
        {"font size in pixels", "<html><p style=\"font-size:9999999px\">" + vezes("x<br>", 3000) + "</p>", 3000, true},
        {"RTF at 1638 points", "{\\rtf1 \\fs3276 " + vezes("x\\par ", 3300) + "}", 3300, true},
        {"RTF at 100 points", "{\\rtf1 \\fs200 " + vezes("x\\par ", 15000) + "}", 15000, true},
        {"real lengths", "<html><p style=\"margin-bottom:20px\"><img width=400 height=300>x</p>", 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ControleTexto t;
        t.resize(400, 300);
        EXPECT_TRUE(t.CarregarBytes(c.bytes));
        t.show();
        t.grab();
        QTextDocument& d = *t.document();
        EXPECT_LE(d.documentLayout()->blockBoundingRect(d.lastBlock()).bottom(), MaxAlturaTexto);
        EXPECT_EQ(t.Texto().count('x'), c.xs);
        bool formatado = false;
        for (const QTextFormat& f : teste::FormatosEmUso(d)) {
            for (const int p : {QTextFormat::ImageWidth, QTextFormat::ImageHeight, QTextFormat::BlockTopMargin,
                                QTextFormat::BlockLeftMargin, QTextFormat::TextIndent, QTextFormat::FrameBorder,
                                QTextFormat::TableCellTopPadding, QTextFormat::LineHeight}) {
                EXPECT_LE(std::abs(f.doubleProperty(p)), MaxComprimentoTexto) << p;
            }
            EXPECT_LE(f.intProperty(QTextFormat::ListIndent) * d.indentWidth(), MaxComprimentoTexto);
            EXPECT_LE(f.intProperty(QTextFormat::BlockIndent) * d.indentWidth(), MaxComprimentoTexto);
            EXPECT_LE(f.doubleProperty(QTextFormat::FontPointSize), TamFonteMaxLido);
            EXPECT_LE(f.intProperty(QTextFormat::FontPixelSize), TamFonteMaxLido * 4 / 3);
            formatado = formatado || f.hasProperty(QTextFormat::FontPointSize) ||
                        f.hasProperty(QTextFormat::FontPixelSize) || f.hasProperty(QTextFormat::LineHeight);
        }
        if (c.plano) EXPECT_FALSE(formatado);
    }
    // What a real report gives stays.
    ControleTexto t;
    t.CarregarBytes("<html><p style=\"margin-bottom:20px\"><img width=400 height=300>x</p>");
    QTextCursor c(t.document());
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().toImageFormat().width(), 400);
    EXPECT_EQ(c.charFormat().toImageFormat().height(), 300);
    EXPECT_EQ(t.document()->begin().blockFormat().bottomMargin(), 20);
}

// A picture of one colour saved under the name, its folder made.
void GravarImagem(const QString& caminho, int largura, int altura, QColor cor = Qt::red) {
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(cor);
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    ASSERT_TRUE(img.save(caminho));
}

QSize TamanhoImagem(QTextDocument& d, const QString& nome) {
    const QVariant v = d.resource(QTextDocument::ImageResource, QUrl(nome));
    return v.userType() == QMetaType::QPixmap ? v.value<QPixmap>().size() : v.value<QImage>().size();
}

TEST(ControleTexto, PicturesAreReadOnlyFromRegularFilesWithinTheBounds) {
    // A text reads no style sheet, and a picture only from a regular file the picture readers
    // take, by a relative name from the text's own folder (whatever the case of its letters);
    // anything else (a FIFO that would block, a device read without end, a folder, a file of
    // no picture or past the pixels, another scheme) is the missing picture of one
    // transparent pixel. A picture is kept within the lengths of a text.
    QTemporaryDir tmp;
    const QString d = tmp.path() + "/";
    ASSERT_EQ(mkfifo((d + "cano.png").toLocal8Bit().constData(), 0600), 0);
    teste::GravarBytes(d + "a.css", "p { color: red }");
    teste::GravarBytes(d + "b.png", "not a png");
    GravarImagem(d + "foto.png", 64, 48);
    GravarImagem(d + "Imgs/Foto2.PNG", 32, 24);
    GravarImagem(d + "larga.jpg", 2400, 1200);
    GravarImagem(d + "grande.jpg", 5001, 3000);  // 15,003,000 pixels
    QDir().mkpath(d + "pasta.png");
    GravarImagem(d + "alta.png", 5, 2000);
    const QByteArray png = teste::LerBytes(d + "foto.png").toBase64();
    const QSize falta(1, 1);
    const struct Caso {
        QString nome;
        QSize naPasta, semPasta;  // read from the text's folder, and with none
    } casos[] = {
        {"foto.png", {64, 48}, falta},
        {"imgs/foto2.png", {32, 24}, falta},
        {d + "foto.png", falta, falta},
        {QUrl::fromLocalFile(d + "foto.png").toString(), falta, falta},
        {"larga.jpg", {2000, 1000}, falta},
        {"cano.png", falta, falta},
        {"/dev/zero", falta, falta},
        {"pasta.png", falta, falta},
        {"b.png", falta, falta},
        {"falta.png", falta, falta},
        {"grande.jpg", falta, falta},
        {"data:image/png;base64," + QString::fromLatin1(png), falta, falta},
        {"http://exemplo/foto.png", falta, falta},
    };
    QByteArray html = "<html><head><link rel=stylesheet href=\"a.css\"></head><body><p>Texto</p>";
    for (const Caso& c : casos) html += "<img src=\"" + c.nome.toUtf8() + "\">";
    teste::GravarBytes(d + "laudo.htm", html + "</body></html>");
    for (const bool comPasta : {true, false}) {
        ControleTexto t;
        t.resize(400, 300);
        if (comPasta)
            ASSERT_TRUE(t.CarregarArq(d + "laudo.htm", 0));
        else
            ASSERT_TRUE(t.CarregarBytes(html));
        t.show();
        t.grab();  // the FIFO or the device, read, would never let this end
        EXPECT_TRUE(t.Texto().startsWith("Texto"));
        EXPECT_NE(FormatoEm(*t.document(), "Texto").foreground().color(), QColor(255, 0, 0));
        for (const Caso& c : casos)
            EXPECT_EQ(TamanhoImagem(*t.document(), c.nome), comPasta ? c.naPasta : c.semPasta)
                << comPasta << " " << c.nome.left(60).toStdString();
    }
    // Each picture is laid out at the size its format gives, a side it does not give as Qt
    // would take it from the picture, and within the lengths of a text: a picture 5 pixels
    // wide set 2000 wide is no 800,000 high.
    ControleTexto t;
    ASSERT_TRUE(
        t.CarregarBytes("<html><body><img src=\"alta.png\" width=2000><img src=\"foto.png\"><img "
                        "src=\"foto.png\" height=24><img src=\"falta.png\" width=30></body></html>",
                        {}, d));
    QStringList tamanhos;
    for (const QTextFormat& k : teste::FormatosEmUso(*t.document()))
        if (k.isImageFormat())
            tamanhos << QString("%1 %2x%3")
                            .arg(k.toImageFormat().name())
                            .arg(k.toImageFormat().width())
                            .arg(k.toImageFormat().height());
    tamanhos.sort();
    EXPECT_EQ(tamanhos, (QStringList{"alta.png 5x2000", "falta.png 30x30", "foto.png 32x24", "foto.png 64x48"}));
}

// A name read from a report never leaves its folder: a picture is read from the report's own
// folder and below, and from the patients' folders beside it in the data folder; an absolute
// name, one leaving the data folder by ".." or by a link, or longer than the system takes is
// the missing picture.
TEST(ControleTexto, PicturesAreReadOnlyWithinTheReportsFolderAndTheDataFolder) {
    QTemporaryDir tmp;
    const QString dados = tmp.path() + "/dados/", pasta = dados + "TREE1/TREE2/";
    GravarImagem(tmp.path() + "/fora.png", 7, 5);
    GravarImagem(pasta + "sub/a.png", 8, 6);
    GravarImagem(dados + "TREE3/TREE4/b.png", 9, 4);
    ASSERT_TRUE(QFile::link(tmp.path() + "/fora.png", pasta + "elo.png"));
    const QSize falta(1, 1);
    const struct Caso {
        QString nome;
        QSize comDados, semDados;  // read with the data folder given, and without
    } casos[] = {
        {"sub/a.png", {8, 6}, {8, 6}},
        {"sub/../sub/a.png", {8, 6}, {8, 6}},
        {"../../TREE3/TREE4/b.png", {9, 4}, falta},
        {"../../../fora.png", falta, falta},
        {"elo.png", falta, falta},
        {tmp.path() + "/fora.png", falta, falta},
        {pasta + "sub/a.png", falta, falta},
        {QUrl::fromLocalFile(pasta + "sub/a.png").toString(), falta, falta},
        {"sub/" + QString("./").repeated(2100) + "a.png", falta, falta},
    };
    QByteArray html = "<html><body><p>Texto</p>";
    for (const Caso& c : casos) html += "<img src=\"" + c.nome.toUtf8() + "\">";
    for (const bool comDados : {true, false}) {
        ControleTexto t;
        ASSERT_TRUE(t.CarregarBytes(html, {}, pasta, comDados ? dados : QString()));
        t.grab();
        for (const Caso& c : casos)
            EXPECT_EQ(TamanhoImagem(*t.document(), c.nome), comDados ? c.comDados : c.semDados)
                << comDados << " " << c.nome.left(60).toStdString();
    }
}

TEST(ControleTexto, ATextReadsPicturesFromSoManyFilesAndPixelsAtMost) {
    // Past 64 files looked up, or 30 million pixels decoded, a text's further pictures are
    // missing; the next text loaded reads its own afresh.
    QTemporaryDir tmp;
    const QString d = tmp.path() + "/";
    QByteArray muitas = "<html><body>";
    for (int i = 0; i <= MaxArquivosImagemTexto; ++i) {
        GravarImagem(d + QString("p%1.png").arg(i), 2, 2);
        muitas += "<img src=\"p" + QByteArray::number(i) + ".png\">";
    }
    teste::GravarBytes(d + "muitas.htm", muitas);
    // Pictures at the readers' bound, as many as the pixels allow, then a small one.
    const int altura = 3000, largura = static_cast<int>(kMaxPixelsImagem / altura);
    const int grandes = static_cast<int>(MaxPixelsLidosTexto / kMaxPixelsImagem);
    ASSERT_GE(grandes, 1);
    GravarImagem(d + "g0.jpg", largura, altura);
    QByteArray pesadas = "<html><body>";
    for (int i = 0; i < grandes; ++i) {
        if (i > 0) ASSERT_TRUE(QFile::copy(d + "g0.jpg", d + QString("g%1.jpg").arg(i)));
        pesadas += "<img src=\"g" + QByteArray::number(i) + ".jpg\">";
    }
    teste::GravarBytes(d + "pesadas.htm", pesadas + "<img src=\"p0.png\">");
    ControleTexto t;
    t.resize(400, 300);
    t.show();
    ASSERT_TRUE(t.CarregarArq(d + "muitas.htm", 0));
    t.grab();
    for (int i = 0; i <= MaxArquivosImagemTexto; ++i)
        EXPECT_EQ(TamanhoImagem(*t.document(), QString("p%1.png").arg(i)),
                  i < MaxArquivosImagemTexto ? QSize(2, 2) : QSize(1, 1))
            << i;
    ASSERT_TRUE(t.CarregarArq(d + "pesadas.htm", 0));
    t.grab();
    const QSize guardada(2000, 2000 * altura / largura);
    for (int i = 0; i < grandes; ++i) EXPECT_EQ(TamanhoImagem(*t.document(), QString("g%1.jpg").arg(i)), guardada);
    EXPECT_EQ(TamanhoImagem(*t.document(), "p0.png"), QSize(1, 1));
    ASSERT_TRUE(t.CarregarArq(d + "muitas.htm", 0));
    EXPECT_EQ(TamanhoImagem(*t.document(), "p0.png"), QSize(2, 2));
}

TEST(ControleTexto, RtfWriterRoundTrip) {
    ControleTexto t;
    QTextCursor c(t.document());
    const QString s = QString("{}\\") + QChar(0xE7) + QChar(0x20AC) + QChar(0x3A9);
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    f.setFontItalic(true);
    f.setFontUnderline(true);
    f.setForeground(QColor(255, 0, 0));
    c.insertText("plain ");
    c.insertText(s, f);
    const QByteArray rtf = t.Bytes(ControleTexto::TipoRtf);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    for (char ch : rtf) EXPECT_LT(static_cast<unsigned char>(ch), 0x80);

    QTemporaryDir tmp;
    const QString arq = tmp.path() + "/t.rtf";
    ASSERT_TRUE(t.SalvarArq(arq, ControleTexto::TipoRtf));
    ControleTexto r;
    ASSERT_TRUE(r.CarregarArq(arq, 0));
    EXPECT_EQ(r.Texto(), "plain " + s);
    const QTextCharFormat g = FormatoEm(*r.document(), QString::fromUtf8("€"));
    EXPECT_TRUE(g.fontWeight() >= QFont::Bold);
    EXPECT_TRUE(g.fontItalic());
    EXPECT_TRUE(g.fontUnderline());
    EXPECT_EQ(g.foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(FormatoEm(*r.document(), "plain").fontItalic());

    // Set to 12 points, saved and reloaded: every character at 12.
    r.SetSelStart(0);
    r.SetSelLength(static_cast<int>(r.Texto().size()));
    r.SetTamFonteSel(12);
    ASSERT_TRUE(r.SalvarArq(arq, ControleTexto::TipoRtf));
    ControleTexto q;
    ASSERT_TRUE(q.CarregarArq(arq, 0));
    QTextCursor k(q.document());
    for (int p = 1; p < q.document()->characterCount(); ++p) {
        k.setPosition(p);
        EXPECT_EQ(k.charFormat().fontPointSize(), 12.0) << p;
    }
    EXPECT_EQ(q.Bytes(ControleTexto::TipoTexto), QByteArray("plain {}\\\xe7\x80?"));
    // Loading from an offset, and a file that is not there.
    teste::GravarBytes(arq, "XYZW{\\rtf1 depois}");
    ASSERT_TRUE(q.CarregarArq(arq, 4));
    EXPECT_EQ(q.Texto(), "depois");
    EXPECT_FALSE(q.CarregarArq(tmp.path() + "/nada.rtf", 0));
    EXPECT_EQ(q.Texto(), "");
}

TEST(ControleTexto, RtfKeepsNulAndTrailingEmptyParagraphs) {
    // Saved and read back, and again: the same text, NUL characters and empty last
    // paragraphs included.
    const QString textos[] = {"a",
                              "a\n",
                              "a\n\n",
                              "\n",
                              "\n\n",
                              QString("a") + QChar(0) + "b",
                              QString(QChar(0)),
                              QString("x\n") + QChar(0) + "\n",
                              "",
                              "{\\}\n"};
    for (const QString& s : textos) {
        SCOPED_TRACE(s.toStdString());
        ControleTexto t;
        t.SetTexto(s);
        ASSERT_EQ(t.Texto(), s);
        for (int vez = 1; vez <= 2; ++vez) {
            ControleTexto r;
            r.CarregarBytes(t.Bytes(ControleTexto::TipoRtf));
            EXPECT_EQ(r.Texto(), s) << vez;
            t.SetTexto(r.Texto());
        }
    }
    // A text without a last empty paragraph is written as before.
    ControleTexto t;
    t.SetTexto("a\nb");
    EXPECT_TRUE(t.Bytes(ControleTexto::TipoRtf).endsWith("b}}"));
}

TEST(ControleTexto, RtfObjectsAreDroppedAndTheirParagraphsKept) {
    // An embedded object (U+FFFC) is not written, the paragraph it was in is: read, saved and
    // read back, the same text without the objects.
    const struct Caso {
        QByteArray rtf;
        QString volta;
    } casos[] = {
        {"{\\rtf1 Texto\\par\\u-4}", "Texto\n"},
        {"{\\rtf1 Texto\\par\\u-4?\\u-4?}", "Texto\n"},
        {"{\\rtf1 a\\par\\u-4?\\par b}", "a\n\nb"},
        {"{\\rtf1 a\\u-4?\\par}", "a"},
        {"{\\rtf1 \\u-4?}", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rtf.constData());
        ControleTexto t, r;
        t.CarregarBytes(c.rtf);
        r.CarregarBytes(t.Bytes(ControleTexto::TipoRtf));
        EXPECT_EQ(r.Texto(), c.volta);
        EXPECT_EQ(r.Texto(), t.Texto().remove(QChar(0xFFFC)));
    }
}

TEST(ControleTexto, AWordLongerThanAnyLineWrapsTheTextAnywhere) {
    // Qt's wrap at word boundaries looks for a word's end again on every line the word fills:
    // a text with a word past the bound, in any form, no-break spaces within it, wraps anywhere,
    // and the next text the control loads wraps as the control does.
    const QByteArray longa(MaxCaracteresPalavra + 1, 'x');
    const QByteArray curta(MaxCaracteresPalavra, 'x');
    const auto vezes = [](const QByteArray& b, int n) { return b.repeated(n); };
    const auto utf8 = [](const QByteArray& corpo) { return "\xEF\xBB\xBF<html>" + corpo; };
    const struct Caso {
        const char* nome;
        QByteArray bytes;
        QTextOption::WrapMode quebra;
    } casos[] = {
        {"plain", "a " + longa + "\r\nb", QTextOption::WrapAnywhere},
        {"RTF", "{\\rtf1 a\\par " + longa + "}", QTextOption::WrapAnywhere},
        {"HTML in a table", "<html><table><tr><td>" + longa + "</td></tr></table>", QTextOption::WrapAnywhere},
        {"a word at the bound", "a " + curta + " b", QTextOption::WrapAtWordBoundaryOrAnywhere},
        // Qt breaks at no no-break space: a word glued by them is one word.
        {"HTML, x and U+00A0", utf8("<p>a " + vezes("x\xC2\xA0", 501)), QTextOption::WrapAnywhere},
        {"RTF, x and a no-break space", "{\\rtf1 a " + vezes("x\\~", 501) + "}", QTextOption::WrapAnywhere},
        {"RTF, x and U+2007", "{\\rtf1 a " + vezes("x\\u8199?", 501) + "}", QTextOption::WrapAnywhere},
        {"RTF, x and U+202F", "{\\rtf1 a " + vezes("x\\u8239?", 501) + "}", QTextOption::WrapAnywhere},
        {"RTF, x and U+2060", "{\\rtf1 a " + vezes("x\\u8288?", 501) + "}", QTextOption::WrapAnywhere},
        {"RTF, x and U+FEFF", "{\\rtf1 a " + vezes("x\\u-257?", 501) + "}", QTextOption::WrapAnywhere},
        {"RTF, x and U+2002, an en space Qt breaks at", "{\\rtf1 a " + vezes("x\\u8194?", 501) + "}",
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a real report", mundo::RtfLaudo({"Laudo", "Segundo"}), QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    ControleTexto t;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(t.CarregarBytes(c.bytes));
        EXPECT_EQ(t.document()->defaultTextOption().wrapMode(), c.quebra);
        ASSERT_TRUE(t.CarregarBytes(mundo::RtfLaudo({"Laudo"})));
        EXPECT_EQ(t.document()->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
}

TEST(ControleTexto, LoadedTextShowsAsPutInByHand) {
    // Loaded, and the same text put in by hand while the layout is held, caret at the start
    // before it resumes: the same scroll bar, width, caret and pixels, hidden or shown.
    auto linhas = [](int n, const QByteArray& fonte) {
        QByteArray r = "{\\rtf1{\\fonttbl{\\f0 Arial;}}" + fonte;
        for (int i = 1; i <= n; ++i)
            r += "Linha " + QByteArray::number(i) + " do laudo com texto que quebra a linha.\\par ";
        return r + "}";
    };
    QByteArray tabela = "<html><body><table>";
    for (int i = 0; i < 80; ++i) tabela += "<tr><td>celula</td><td>" + QByteArray::number(i) + "</td></tr>";
    tabela += "</table></body></html>";
    const QTextCharFormat padrao = ControleTexto::FormatoFonte("Arial", 10);
    // Lines that fit the view's full width but wrap beside the scroll bar, as many as fit
    // its height once and not twice: the bar stays off.
    QByteArray justo;
    {
        ControleTexto t;
        t.resize(300, 200);
        const QFontMetricsF fm(padrao.font());
        const double largo = t.contentsRect().width() - 2 * t.document()->documentMargin();
        const double estreito = largo - t.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QByteArray linha;
        while (fm.horizontalAdvance(QString::fromLatin1(linha + "m")) <= (largo + estreito) / 2) linha += "m";
        const int n = static_cast<int>((t.contentsRect().height() - 8) / (fm.height() + 2));
        for (int i = 0; i < n; ++i) justo += linha + "\r\n";
    }
    const struct Caso {
        QByteArray bytes;
        QTextCharFormat tudo;
        int barra;  // the vertical scroll bar shown: 1, not: 0, either: -1
    } casos[] = {
        {linhas(400, ""), padrao, 1},
        {linhas(400, "\\fs4 "), {}, 1},
        {linhas(3, ""), padrao, 0},
        {linhas(12, ""), padrao, -1},
        {linhas(30, ""), padrao, -1},
        {tabela, {}, 1},
        {QByteArray("linha simples\r\n").repeated(300), padrao, 1},
        {justo, padrao, 0},
    };
    for (const Caso& c : casos) {
        for (const bool visivel : {false, true}) {
            SCOPED_TRACE((c.bytes.left(40) + (visivel ? " shown" : " hidden")).toStdString());
            ControleTexto lido, ref;
            for (ControleTexto* t : {&lido, &ref}) {
                t->resize(300, 200);
                if (visivel) t->show();
            }
            lido.SetTexto("antes");
            lido.CarregarBytes(c.bytes, c.tudo);
            ref.document()->setLayoutEnabled(false);
            CarregarTextoFormatado(*ref.document(), c.bytes, c.tudo);
            ref.setTextCursor(QTextCursor(ref.document()));
            ref.document()->setLayoutEnabled(true);
            for (ControleTexto* t : {&lido, &ref}) {
                t->document()->documentLayout()->documentSize();
                t->show();
            }
            QCoreApplication::processEvents();
            const QImage a = lido.grab().toImage(), b = ref.grab().toImage();
            EXPECT_EQ(lido.Texto(), ref.Texto());
            EXPECT_EQ(lido.verticalScrollBar()->isVisible(), ref.verticalScrollBar()->isVisible());
            if (c.barra >= 0) EXPECT_EQ(lido.verticalScrollBar()->isVisible(), c.barra == 1);
            EXPECT_EQ(lido.verticalScrollBar()->maximum(), ref.verticalScrollBar()->maximum());
            EXPECT_EQ(lido.verticalScrollBar()->value(), 0);
            EXPECT_EQ(lido.document()->pageSize(), ref.document()->pageSize());
            EXPECT_EQ(lido.viewport()->size(), ref.viewport()->size());
            EXPECT_EQ(lido.SelStart(), 0);
            EXPECT_EQ(lido.SelLength(), 0);
            EXPECT_TRUE(a == b);
        }
    }
}

TEST(ControleTexto, ATextLoadedWhileHiddenShowsAndPagesAsOneLoadedShown) {
    // Its layout waits for the show; loaded again, replaced or paged before it, the control
    // ends as one that did the same while shown.
    auto linhas = [](int n) {
        QByteArray r = "{\\rtf1{\\fonttbl{\\f0 Arial;}}";
        for (int i = 1; i <= n; ++i) r += "Linha " + QByteArray::number(i) + " do laudo que quebra a linha.\\par ";
        return r + "}";
    };
    const QTextCharFormat padrao = ControleTexto::FormatoFonte("Arial", 10);
    const QByteArray longo = linhas(400), curto = linhas(3);
    enum Passo { Mostrar, CarregarDeNovo, Substituir, Paginar };
    const struct Caso {
        const char* nome;
        QByteArray bytes;
        Passo passo;
        QByteArray depois;  // the text loaded again or put in its place
    } casos[] = {
        {"long, shown", longo, Mostrar, {}},
        {"short, shown", curto, Mostrar, {}},
        {"long, then short", longo, CarregarDeNovo, curto},
        {"short, then long", curto, CarregarDeNovo, longo},
        {"long, replaced", longo, Substituir, "um texto"},
        {"long, paged", longo, Paginar, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ControleTexto lido, ref;
        lido.resize(300, 200);
        ref.resize(300, 200);
        ref.show();
        int paginas[2] = {};
        for (int k = 0; k < 2; ++k) {
            ControleTexto& t = k == 0 ? lido : ref;
            ASSERT_TRUE(t.CarregarBytes(c.bytes, padrao));
            if (c.passo == CarregarDeNovo) ASSERT_TRUE(t.CarregarBytes(c.depois, padrao));
            if (c.passo == Substituir) t.SetTexto(QString::fromLatin1(c.depois));
            if (c.passo == Paginar) {
                paginas[k] = t.NumPaginas(250, 400);
                t.document()->setPageSize(QSizeF(t.viewport()->width(), -1));
            }
        }
        EXPECT_EQ(paginas[0], paginas[1]);
        if (c.passo == Paginar) EXPECT_GT(paginas[0], 1);
        lido.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(lido.Texto(), ref.Texto());
        EXPECT_EQ(lido.verticalScrollBar()->isVisible(), ref.verticalScrollBar()->isVisible());
        EXPECT_EQ(lido.verticalScrollBar()->maximum(), ref.verticalScrollBar()->maximum());
        EXPECT_EQ(lido.viewport()->size(), ref.viewport()->size());
        EXPECT_TRUE(lido.grab().toImage() == ref.grab().toImage());
    }
}

TEST(ControleTexto, PagesPrintOneAtATime) {
    ControleTexto t;
    QStringList l;
    for (int i = 1; i <= 150; ++i) l << QString("L%1").arg(i, 3, 10, QChar('0'));
    t.SetTexto(l.join("\n"));
    QTemporaryDir tmp;
    const QString pdf = tmp.path() + "/p.pdf";
    {
        QPdfWriter w(pdf);
        w.setResolution(300);
        QPainter p(&w);
        t.document()->setDocumentMargin(0);
        QFont fonte("Courier New", 10);
        t.document()->setDefaultFont(fonte);
        const double largura = w.width();
        // Line height as the layout sets it on this device.
        t.document()->documentLayout()->setPaintDevice(&w);
        t.NumPaginas(largura, 1e9);
        const double linha = t.document()->documentLayout()->blockBoundingRect(t.document()->begin()).height();
        const double altura = linha * 50 + linha / 2;
        EXPECT_EQ(t.NumPaginas(largura, altura), 3);
        t.ImprimirPagina(p, 2, largura, altura);
    }
    const QString texto = teste::RodarPoppler("pdftotext", {pdf, "-"});
    EXPECT_TRUE(texto.contains("L051"));
    EXPECT_TRUE(texto.contains("L100"));
    EXPECT_FALSE(texto.contains("L050")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("L101"));
}

}  // namespace
}  // namespace lumeno
