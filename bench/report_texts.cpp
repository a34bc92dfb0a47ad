// Opening a report whose text is hostile in each of the forms that once froze the image report
// or took it gigabytes, and real reports beside them: the file read by LerLaudo into a shown
// text control and laid out whole (BM_AbrirTexto), and the same file opened in the report
// window, its text and image scrolled, the lens shown and the report printed to PDF
// (BM_JanelaTexto: the open, scroll, lens and print times as counters); the nests, the runs
// at their bounds, glued words and what once cost every page of the printout also printed on
// A4, letter and legal, upright and lying, beside the largest plain text (BM_Papeis, papers_*:
// each step's ratio, of its wall time and of the process's CPU time, and each paper's print
// CPU time), with the rules over nested elements and the runs' other bounds (directions,
// scripts, clusters, fonts). One run each, in milliseconds; run one form alone
// (--benchmark_filter) under /usr/bin/time -v for its peak memory. Reports naming pictures are
// timed the same way, their pictures written first.
#include <benchmark/benchmark.h>

#include "bench/image_report_open.h"
#include "bench/unattended.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <ctime>
#include <functional>

#include "base/globals.h"
#include "imagereport/data/laudo_arquivo.h"
#include "imagereport/windows/FchImg4.h"
#include "kit/controls.h"
#include "platform/controle_texto.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "register/data/patient_folders.h"
#include "report/engine/papel.h"
#include "report/engine/relat.h"
#include "tests/fixtures/png_files.h"
#include "tools/world/report_world.h"

using namespace lumeno;

namespace {

struct Forma {
    const char* nome;
    const char* ext;                     // LA6, LAU (binary) or LAUTXT
    std::function<QByteArray()> texto;   // made when its run starts: the peak memory is its own
    std::function<void()> imagens = {};  // pictures written into the report's folder first
};

// A report text as the text control writes it (Qt's own HTML), from a text Qt reads.
QByteArray HtmlDoQt(const QByteArray& html) {
    QTextDocument d;
    d.setHtml(QString::fromLatin1(html));
    return d.toHtml().toUtf8();
}

std::vector<Forma> Formas() {
    const auto vezes = [](const QByteArray& b, int n) { return b.repeated(n); };
    // A text .LAU of n text annotations on a 10-column grid, each text of that many x's.
    const auto anotacoes = [](int n, int tamanho) {
        QByteArray b = QByteArray::number(n) + "\r\n";
        for (int i = 0; i < n; ++i)
            b += "3\r\n255\r\n" + QByteArray::number(1 + i % 10) + "\r\n" + QByteArray::number(1 + i / 10) +
                 "\r\n0\r\n0\r\n" + QByteArray(tamanho, 'x') + "\r\n";
        return b;
    };
    const auto aninhadas = [=](int niveis, const QByteArray& dentro) {
        return "<html><body>" + vezes("<table><tr><td>", niveis) + dentro + vezes("</td></tr></table>", niveis);
    };
    const auto grade = [=](int linhas, int colunas) {
        return "<table>" + vezes("<tr>" + vezes("<td>x</td>", colunas) + "</tr>", linhas) + "</table>";
    };
    const auto real = [=] {
        QByteArray real = "<html><body><p><b>Laudo</b></p><img src=\"foto.jpg\" width=400 height=300>";
        for (int i = 0; i < 400; ++i) real += "<p>Achado sem lesao periapical, reabsorcao radicular leve.</p>";
        for (int t = 0; t < 3; ++t) {
            real += "<table border=1 cellpadding=4>";
            for (int r = 0; r < 40; ++r)
                real += "<tr><td>x</td><td>dente</td><td>" + (r == 0 ? grade(3, 3) : QByteArray("ok")) + "</td></tr>";
            real += "</table>";
        }
        return real;
    };
    const auto paragrafos = [] {
        QStringList p;
        for (int i = 1; i <= 2000; ++i) p << QString("Linha %1 do laudo: reabsorcao radicular leve.").arg(i);
        return p;
    };
    // Characters as UTF-8, a UTF-8 HTML text, spans of a word each styled by estilo(i), 100 a
    // paragraph.
    const auto u8 = [](char32_t c) { return QString::fromUcs4(&c, 1).toUtf8(); };
    const auto utf8 = [](const QByteArray& corpo) { return "\xEF\xBB\xBF<html>" + corpo; };
    const QByteArray zwsp = u8(0x200B), agudo = u8(0x301), alef = u8(0x5D0);
    const auto spans = [](int n, const std::function<QByteArray(int)>& estilo) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b += QByteArray(i % 100 ? "" : "<p>") + "<span style=\"" + estilo(i) + "\">x </span>";
        return b;
    };
    const auto tamanho = [](int i) { return QByteArray::number(8 + i / 400.0); };
    // Tables of the given attributes nested so many times around dentro.
    const auto ninho = [=](int niveis, const QByteArray& tabela, const QByteArray& dentro) {
        return "<html><body>" + vezes("<table " + tabela + "><tr><td>", niveis) + dentro +
               vezes("</td></tr></table>", niveis);
    };
    // The nest around a table of linhas x colunas cells, every table with the same attributes.
    const auto ninhoCelulas = [=](int niveis, const QByteArray& tabela, int linhas, int colunas) {
        return ninho(niveis, tabela,
                     "<table " + tabela + ">" + vezes("<tr>" + vezes("<td>x</td>", colunas), linhas) + "</table>");
    };
    // n paragraphs of the text, each with a page break before or after it.
    const auto quebras = [=](int n, const QByteArray& lado, const QByteArray& texto) {
        return vezes("<p style=\"page-break-" + lado + ":always\">" + texto + "</p>", n);
    };
    const QByteArray sete = "x x x x x x x";
    // A picture that need not exist, of that size, floating left.
    const auto flutuante = [](int largura, int altura) {
        return "<img src=\"falta.png\" width=" + QByteArray::number(largura) + " height=" + QByteArray::number(altura) +
               " style=\"float:left\">";
    };
    return {
        {"img_height", "LA6", [=] { return QByteArray("<html><img height=9999999>b"); }},
        {"img_width", "LA6", [=] { return QByteArray("<html><img width=9999999>b"); }},
        {"margin_bottom", "LA6", [=] { return QByteArray("<html><p style=\"margin-bottom:9999999px\">a</p>b"); }},
        {"cellpadding", "LA6",
         [=] {
             return QByteArray("<html><table cellpadding=99999999><tr><td>a</td></tr><tr><td>b</td></tr></table>");
         }},
        {"cellspacing", "LA6",
         [=] {
             return QByteArray("<html><table cellspacing=99999999><tr><td>a</td></tr><tr><td>b</td></tr></table>");
         }},
        {"line_height", "LA6",
         [=] { return QByteArray("<html><p style=\"line-height:99999%\">" + vezes("x<br>", 700) + "</p>"); }},
        {"rtf_fs3276", "LAU", [=] { return QByteArray("{\\rtf1 \\fs3276 " + vezes("x\\par ", 3300) + "}"); }},
        {"rtf_fs200", "LAU", [=] { return QByteArray("{\\rtf1 \\fs200 " + vezes("x\\par ", 56000) + "}"); }},
        {"nested_300x60", "LA6", [=] { return QByteArray(aninhadas(5, grade(300, 60))); }},
        {"nested_490_tables", "LA6", [=] { return QByteArray(aninhadas(5, vezes(grade(1, 30), 490))); }},
        {"nested_40x40", "LA6", [=] { return QByteArray(aninhadas(5, grade(40, 40))); }},
        {"div_20000", "LA6", [=] { return QByteArray("<html>" + vezes("<div>", 20000)); }},
        {"div_30000", "LA6", [=] { return QByteArray("<html>" + vezes("<div>", 30000)); }},
        {"ol_li_20000", "LA6", [=] { return QByteArray("<html><ol>" + vezes("<li>x", 20000)); }},
        {"ul_li_10000", "LA6", [=] { return QByteArray("<html>" + vezes("<ul><li>", 10000)); }},
        {"b_30000_i_30000", "LA6", [=] { return QByteArray("<html>" + vezes("<b>", 30000) + vezes("</i>", 30000)); }},
        {"b_50000", "LA6", [=] { return QByteArray("<html>" + vezes("<b>", 50000) + "x"); }},
        {"font_50000", "LA6", [=] { return QByteArray("<html>" + vezes("<font>", 50000) + "x"); }},
        {"blockquote_50000", "LA6", [=] { return QByteArray("<html>" + vezes("<blockquote>", 50000) + "x"); }},
        {"style_700_lists_169_p_760", "LA6",
         [=] {
             return QByteArray("<html><style>" + vezes("*{color:red}", 700) + "</style>" + vezes("<ul><li>", 169) +
                               vezes("<p>x", 760));
         }},
        {"style_h6_700_divs_338", "LA6",
         [=] {
             return QByteArray("<html><style>" + vezes("h6{color:red}", 700) + "</style>" + vezes("<div>", 338) +
                               "<table><tr><td>x</table>");
         }},
        {"style_word_12_rules_p_1500", "LA6",
         [=] {
             return QByteArray("<html><style>" + vezes("p.a, li.a, div.a { margin:0cm; font-size:11pt }", 12) +
                               "</style><div><table><tr><td>x</table>" + vezes("<p class=a><span>x</span>", 1500));
         }},
        {"style_10000", "LA6",
         [=] {
             return QByteArray("<html><style>" + vezes("*{color:red}", 10000) + "</style>" + vezes("<p>x", 10000));
         }},
        {"li_500000", "LA6", [=] { return QByteArray("<html>" + vezes("<li>", 500000)); }},
        {"html_8M_breaks", "LA6", [=] { return QByteArray("<html>" + QByteArray(8000000, '\n')); }},
        {"lines_nul", "LA6", [=] { return QByteArray(vezes("abcd\n", 1500000) + '\0'); }},
        {"rtf_par_1500000", "LA6", [=] { return QByteArray("{\\rtf1 " + vezes("\\par ", 1500000) + "}"); }},
        {"lau_text_lines", "LAUTXT", [=] { return QByteArray("0\r\n" + vezes("\r\n", 1500000) + '\0'); }},
        {"runs_500000", "LA6", [=] { return QByteArray(vezes("abcd\x01", 500000)); }},
        {"one_line_16MB", "LA6", [=] { return QByteArray(QByteArray(16 * 1024 * 1024, 'x')); }},
        {"plain_1M_lines", "LA6", [=] { return QByteArray(QByteArray(1000000, '\n')); }},
        // At the bounds.
        {"bound_depth_and_closings", "LA6",
         [=] { return QByteArray("<html>" + vezes("<b>", 499) + "x" + vezes("</i>", 99000)); }},
        {"bound_list_items", "LA6", [=] { return QByteArray("<html><ol>" + vezes("<li>x", 2000)); }},
        {"bound_style_rules", "LA6",
         [=] { return QByteArray("<html><style>" + vezes("*{color:red}", 7) + "</style>" + vezes("<p>x", 19000)); }},
        {"bound_style_rules_nested", "LA6",
         [=] {
             return QByteArray("<html><style>" + vezes("*{color:red}", 300) + "</style>" + vezes("<div>", 74) + "x");
         }},
        {"bound_blocks", "LA6", [=] { return QByteArray("<html>" + vezes("<p>x", 19999)); }},
        {"bound_weighted_cells", "LA6", [=] { return QByteArray(aninhadas(5, grade(19, 16))); }},
        {"bound_block_chars", "LA6",
         [=] { return QByteArray("<html><p style=\"font-size:600pt\">" + vezes("x", 49000)); }},
        {"bound_characters", "LA6", [=] { return QByteArray(vezes(QByteArray(49000, 'x') + "\r\n", 10)); }},
        {"bound_rtf_blocks", "LA6", [=] { return QByteArray("{\\rtf1 " + vezes("Linha.\\par ", 19990) + "}"); }},
        {"rtf_runs_500000", "LA6",
         [=] { return QByteArray("{\\rtf1 " + vezes(vezes("{\\b x}{\\i y}", 20) + "\\par ", 12400) + "}"); }},
        {"html_64MB", "LA6", [] { return "<html>" + QByteArray("<p>x</p>").repeated(60 * 1024 * 1024 / 8); }},
        // Tags Qt's parse and a scan of them would read apart.
        {"input_99999", "LA6", [=] { return QByteArray("<html>" + vezes("<input>", 99999) + "x"); }},
        {"wbr_20000", "LA6", [=] { return QByteArray("<html>" + vezes("<wbr>", 20000) + "x"); }},
        {"void_tags_20000", "LA6",
         [=] { return QByteArray("<html>" + vezes("<source><link><area><param><base><basefont>", 3400) + "x"); }},
        {"style_b_100000", "LA6", [=] { return QByteArray("<html><style>" + vezes("<b>", 100000) + "x"); }},
        {"script_b_50000", "LA6", [=] { return QByteArray("<html><script>" + vezes("<b>", 50000) + "x"); }},
        {"title_b_20000", "LA6", [=] { return QByteArray("<html><title>" + vezes("<b>", 20000) + "x"); }},
        {"selectors_20001_p_500", "LA6",
         [=] {
             return QByteArray("<html><style>" + vezes("p,", 20000) + "p{color:red}</style>" + vezes("<p>x", 500));
         }},
        {"p_comma_300000", "LA6",
         [=] { return QByteArray("<html><style>" + vezes("p,", 300000) + "p{color:red}</style><p>x"); }},
        {"b_499_i_499000", "LA6",
         [=] { return QByteArray("<html>" + vezes("<b>", 499) + "x" + vezes("</i>", 499000)); }},
        {"img_10000", "LA6", [=] { return QByteArray("<html><p>" + vezes("<img>", 10000) + "x"); }},
        {"img_20000", "LA6", [=] { return QByteArray("<html><p>" + vezes("<img>", 20000) + "x"); }},
        // What costs in nested tables and single paragraphs.
        {"nested6_p_19000", "LA6", [=] { return QByteArray(aninhadas(6, vezes("<p>x", 19000))); }},
        {"nested6_450000", "LA6", [=] { return QByteArray(aninhadas(6, vezes("<p>" + QByteArray(45000, 'x'), 10))); }},
        {"nested5_grid_lists", "LA6",
         [=] {
             const QByteArray lista = "<ul><li>x<ul><li>x<ul><li>x</ul></ul></ul>";
             return QByteArray(aninhadas(
                 5, "<table>" + vezes("<tr>" + vezes("<td>" + lista + "</td>", 32) + "</tr>", 19) + "</table>"));
         }},
        {"tables_3290_in_7", "LA6",
         [=] { return QByteArray(aninhadas(7, vezes("<table><tr><td>x</td></tr></table>", 3290))); }},
        // What widens a line.
        {"word_spacing_line_height", "LA6",
         [=] {
             return QByteArray("<html>" +
                               vezes("<p style=\"word-spacing:2000px; line-height:250%\">" + vezes("x ", 24999), 10));
         }},
        {"word_spacing", "LA6",
         [=] { return QByteArray("<html>" + vezes("<p style=\"word-spacing:2000px\">" + vezes("x ", 24999), 10)); }},
        {"real_qt_html", "LA6", [=] { return HtmlDoQt(real()); }},
        // Taller than the printout's layout could finish, RTF groups and tables, pictures named
        // outside the report, annotations' texts.
        {"print_margins_280", "LA6",
         [=] { return QByteArray("<html>" + vezes("<p style=\"margin-bottom:2000px\">x</p>", 280)); }},
        {"print_rtf_lines_99960", "LA6",
         [=] { return QByteArray("{\\rtf1 " + vezes(vezes("x\\line ", 24990) + "\\par ", 4) + "}"); }},
        {"print_tabs_10_lines", "LA6", [=] { return QByteArray(vezes(QByteArray(49990, '\t') + "\r\n", 10)); }},
        {"print_x_tab_10_lines", "LA6", [=] { return QByteArray(vezes(vezes("x\t", 24990) + "\r\n", 10)); }},
        {"picture_dev_zero", "LA6", [=] { return QByteArray("<html><p>x<img src=\"/dev/zero\">x</p>"); }},
        // The report's own radiograph, as large as a picture may show, in 900 paragraphs.
        {"pictures_900", "LA6",
         [=] {
             const QByteArray nome = QFileInfo(GetArqPac(1, 1, "JPG")).fileName().toUtf8();
             return "<html>" + vezes("<p><img src=\"" + nome + "\" width=2000 height=2000></p>", 900);
         }},
        {"rtf_groups_60M", "LA6", [=] { return QByteArray("{\\rtf1 " + QByteArray(60000000, '{')); }},
        {"rtf_colours_60M", "LA6",
         [=] { return QByteArray("{\\rtf1 {\\colortbl" + QByteArray(60000000, ';') + "}x}"); }},
        {"rtf_fonts_60M", "LA6", [=] { return QByteArray("{\\rtf1 {\\fonttbl" + QByteArray(60000000, ';') + "}x}"); }},
        {"annotation_text_16MB", "LAUTXT", [=] { return anotacoes(1, 16000000); }},
        {"annotations_100x162KB", "LAUTXT", [=] { return anotacoes(100, 162000); }},
        {"bound_annotations_100x327", "LAUTXT", [=] { return anotacoes(100, 327); }},
        // What fuzzing the printout found: tables straight in a table's frame (which Qt nests
        // each in the one before), and a stray row's cells in the fifth of five tables.
        {"tables_straight_in_a_table", "LA6",
         [=] {
             return QByteArray("<html><table><tr><td>x</td></tr>" + vezes("<table><tr><td>x</td></tr></table>", 30) +
                               "</table>");
         }},
        {"nested5_stray_rows_45x36", "LA6",
         [=] { return QByteArray(aninhadas(5, "x" + vezes("<tr>" + vezes("<td>x</td>", 36), 45))); }},
        // What the document Qt built is judged by before its layout, at its bounds and past
        // them: tables wrapped in a table's frame, list indents, marks after a base, direction
        // controls; and style at-rules.
        {"tables_wrapped_in_b_30", "LA6",
         [=] {
             return QByteArray("<html><table><tr><td>x</td></tr><b>" + vezes("<table><tr><td>x</td></tr></table>", 30) +
                               "</b></table>");
         }},
        {"tables_wrapped_in_caption_20", "LA6",
         [=] {
             return QByteArray("<html><table><tr><td>x</td></tr><caption>" +
                               vezes("<table><tr><td>x</td></tr></table>", 20) + "</caption></table>");
         }},
        {"at_rules_semicolon_100000", "LA6",
         [=] { return QByteArray("<html><style>" + vezes("@a;", 100000) + "</style><p>x"); }},
        {"at_rules_block_100000", "LA6",
         [=] { return QByteArray("<html><style>" + vezes("@a{}", 100000) + "</style><p>x"); }},
        {"list_indent_50_9_items", "LAU",
         [=] {
             return QByteArray("<html><ul style=\"-qt-list-indent:50\">" +
                               vezes("<li style=\"font-size:9pt\">" + vezes("x ", 25000), 9) + "</ul>");
         }},
        {"bound_list_indent_49_1_item", "LAU",
         [=] {
             return QByteArray("<html><ul style=\"-qt-list-indent:49\"><li style=\"font-size:9pt\">" +
                               vezes("x ", 24000) + "</ul>");
         }},
        {"marks_49000_x10", "LA6",
         [=] { return QByteArray("\xEF\xBB\xBF<html>" + vezes("<p>x" + vezes("\xCC\x81", 49000), 10)); }},
        {"rtf_marks_49000_x10", "LA6",
         [=] { return QByteArray("{\\rtf1 " + vezes("x" + vezes("\\u769?", 49000) + "\\par ", 10) + "}"); }},
        {"bound_marks_30", "LA6",
         [=] {
             return QByteArray("\xEF\xBB\xBF<html>" + vezes("<p>" + vezes("x" + vezes("\xCC\x81", 30), 1600), 10));
         }},
        {"isolates_12000_x10", "LA6",
         [=] {
             return QByteArray(
                 "\xEF\xBB\xBF<html>" +
                 vezes("<p>" + vezes("\xE2\x81\xA7\xE2\x81\xA6", 6000) + "x" + vezes("\xE2\x81\xA9", 12000), 10));
         }},
        {"bound_isolates_125_x8", "LA6",
         [=] {
             const QByteArray um = vezes("\xE2\x81\xA7", 125) + "x" + vezes("\xE2\x81\xA9", 125);
             return QByteArray("\xEF\xBB\xBF<html>" + vezes("<p>" + vezes(um, 8), 10));
         }},
        {"bound_embeddings_1000", "LA6",
         [=] {
             return QByteArray("\xEF\xBB\xBF<html>" +
                               vezes("<p>" + vezes("\xE2\x80\xABx\xE2\x80\xAC\xE2\x80\xAAx\xE2\x80\xAC", 500), 10));
         }},
        {"bound_embeddings_1000_x20", "LA6",
         [=] {
             return QByteArray("\xEF\xBB\xBF<html>" +
                               vezes("<p>" + vezes("\xE2\x80\xABx\xE2\x80\xAC\xE2\x80\xAAx\xE2\x80\xAC", 500), 20));
         }},
        {"embeddings_1000_x150", "LA6",
         [=] {
             return QByteArray("\xEF\xBB\xBF<html>" +
                               vezes("<p>" + vezes("\xE2\x80\xABx\xE2\x80\xAC\xE2\x80\xAAx\xE2\x80\xAC", 500), 150));
         }},
        // Runs Qt shapes one by one: fonts, changes of direction and script, clusters too long
        // or without a base; at their bounds and past them (cut there).
        {"runs_5000_x9", "LA6", [=] { return "<html>" + vezes("<p>" + vezes("<b>x</b><i>y</i>", 2500), 9); }},
        {"bound_runs_5000_x4", "LA6", [=] { return "<html>" + vezes("<p>" + vezes("<b>x</b><i>y</i>", 2500), 4); }},
        {"bound_runs_2000_x10", "LA6", [=] { return "<html>" + vezes("<p>" + vezes("<b>x</b><i>y</i>", 1000), 10); }},
        {"runs_40000_one_block", "LA6", [=] { return "<html><p>" + vezes("<b>x</b><i>y</i>", 20000); }},
        {"bound_fonts_256", "LAU",
         [=] { return "<html>" + spans(40000, [=](int i) { return "font-size:" + tamanho(i % 256) + "pt"; }); }},
        {"font_sizes_40000", "LAU",
         [=] { return "<html>" + spans(40000, [=](int i) { return "font-size:" + tamanho(i % 4000) + "pt"; }); }},
        {"bound_families_64", "LAU",
         [=] { return "<html>" + spans(40000, [](int i) { return "font-family:F" + QByteArray::number(i % 64); }); }},
        {"font_families_4000", "LAU",
         [=] { return "<html>" + spans(4000, [](int i) { return "font-family:F" + QByteArray::number(i); }); }},
        {"font_families_40000", "LAU",
         [=] { return "<html>" + spans(40000, [](int i) { return "font-family:F" + QByteArray::number(i); }); }},
        {"font_faces_40000", "LAU",
         [=] {
             QByteArray b = "<html>";
             for (int i = 0; i < 40000; ++i)
                 b += QByteArray(i % 100 ? "" : "<p>") + "<font face=\"F" + QByteArray::number(i) + "\">x </font>";
             return b;
         }},
        {"rtf_fonts_32000_runs_40000", "LA6",
         [=] {
             QByteArray b = "{\\rtf1{\\fonttbl";
             for (int i = 0; i < 32000; ++i) b += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
             b += "}";
             for (int i = 0; i < 40000; ++i)
                 b += QByteArray(i % 100 ? "" : "\\par ") + "{\\f" + QByteArray::number(i % 32000) + " x }";
             return b + "}";
         }},
        {"bound_marks_without_base_1000", "LA6",
         [=] {
             return utf8("<p>" + vezes(zwsp + vezes(agudo, 29), 34) +
                         vezes("<p>" + vezes(zwsp + "x" + vezes(agudo, 28), 1600), 10));
         }},
        {"zwsp_marks_29_x1600_x10", "LA6",
         [=] { return utf8(vezes("<p>" + vezes(zwsp + vezes(agudo, 29), 1600), 10)); }},
        {"bound_direction_1000_x20", "LA6",
         [=] { return utf8(vezes("<p>" + vezes("x" + alef, 500) + vezes("x ", 10000), 20)); }},
        {"x_alef_24900_x10", "LA6", [=] { return utf8(vezes("<p>" + vezes("x" + alef, 24900), 10)); }},
        {"x_arabic_digit_24900_x10", "LA6", [=] { return utf8(vezes("<p>" + vezes("x" + u8(0x661), 24900), 10)); }},
        {"mixed_words_6000_x10", "LA6",
         [=] { return utf8(vezes("<p>" + vezes("xx " + alef + alef + " ", 6000), 10)); }},
        {"bound_scripts_1000_x20", "LA6",
         [=] { return utf8(vezes("<p>" + vezes("x" + u8(0x3B1), 500) + vezes("x ", 10000), 20)); }},
        {"bound_cluster_64", "LA6", [=] { return utf8(vezes("<p>" + vezes("x" + vezes(u8(0x1100), 63), 750), 10)); }},
        {"jamo_49000_x10", "LA6", [=] { return utf8(vezes("<p>" + vezes(u8(0x1100), 49000), 10)); }},
        {"emoji_joined_16000_x10", "LA6",
         [=] { return utf8(vezes("<p>" + vezes(u8(0x1F600) + u8(0x200D), 16000), 10)); }},
        // Values no report uses, inside every count, which Qt's cost follows (each weight a font,
        // lines or text laid over one another, words glued by no-break spaces), past the ranges a
        // report uses and at them; format runs with direction or script changes at both their
        // block bounds, beside the runs alone; changes of direction alone and of script alone
        // past the text's.
        {"font_weights_255_x10", "LA6",
         [=] {
             return "<html>" +
                    vezes("<p>" +
                              spans(5000, [](int i) { return "font-weight:" + QByteArray::number(1 + 3 * (i % 255)); })
                                  .replace("<p>", ""),
                          10);
         }},
        {"bound_weights_2_x10", "LA6",
         [=] {
             return "<html>" +
                    vezes("<p>" +
                              spans(5000,
                                    [](int i) { return QByteArray(i % 2 ? "font-weight:bold" : "font-weight:normal"); })
                                  .replace("<p>", ""),
                          10);
         }},
        {"line_height_1pct", "LA6",
         [=] { return "<html>" + vezes("<p style=\"line-height:1%\">" + vezes("x ", 16000), 10); }},
        {"line_height_0pct", "LA6",
         [=] { return "<html>" + vezes("<p style=\"line-height:0%\">" + vezes("x ", 16000), 10); }},
        {"line_height_10pct", "LA6",
         [=] { return "<html>" + vezes("<p style=\"line-height:10%\">" + vezes("x ", 16000), 10); }},
        {"line_height_fixed_0px", "LA6",
         [=] {
             return "<html>" +
                    vezes("<p style=\"line-height:0px; -qt-line-height-type:fixed\">" + vezes("x ", 16000), 10);
         }},
        {"bound_line_height_100pct", "LA6",
         [=] { return "<html>" + vezes("<p style=\"line-height:100%\">" + vezes("x ", 16000), 10); }},
        {"bound_line_height_minimum_0px", "LA6",
         [=] { return "<html>" + vezes("<p style=\"line-height:0px\">" + vezes("x ", 16000), 10); }},
        {"negative_margins_19990", "LA6",
         [=] { return "<html>" + vezes("<p style=\"margin:-2000px\">" + QByteArray(24, 'x') + "</p>", 19990); }},
        {"letter_spacing_-2000px", "LA6",
         [=] { return "<html>" + vezes("<p style=\"letter-spacing:-2000px\">" + vezes("x ", 16000), 10); }},
        {"bound_letter_spacing_0px", "LA6",
         [=] { return "<html>" + vezes("<p style=\"letter-spacing:0px\">" + vezes("x ", 16000), 10); }},
        {"nbsp_words_24999_x10", "LA6", [=] { return utf8(vezes("<p>" + vezes("x" + u8(0xA0), 24999), 10)); }},
        {"bound_nbsp_words_1000_x10", "LA6",
         [=] { return utf8(vezes("<p>" + vezes(vezes("x" + u8(0xA0), 499) + "x ", 49), 10)); }},
        {"lau_nbsp_words_24999_x10", "LAU", [=] { return QByteArray(vezes(vezes("x\xA0", 24999) + "\r\n", 10)); }},
        {"rtf_nbsp_words_24999_x10", "LA6",
         [=] { return QByteArray("{\\rtf1 " + vezes(vezes("x\\~", 24999) + "\\par ", 10) + "}"); }},
        {"runs_5000_x10", "LA6", [=] { return utf8(vezes("<p>" + vezes("<b>x</b><i>y</i>", 2500), 10)); }},
        {"runs_5000_direction_500_x10", "LA6",
         [=] {
             return utf8(vezes("<p>" + vezes(vezes("<b>x</b><i>y</i>", 9) + "<b>x</b><i>" + alef + "</i>", 250), 10));
         }},
        {"runs_5000_direction_1000_x10", "LA6",
         [=] {
             return utf8(vezes("<p>" + vezes(vezes("<b>x</b><i>y</i>", 4) + "<b>x</b><i>" + alef + "</i>", 500), 10));
         }},
        {"runs_5000_script_1000_x10", "LA6",
         [=] {
             return utf8(
                 vezes("<p>" + vezes(vezes("<b>x</b><i>y</i>", 4) + "<b>x</b><i>" + u8(0x3B1) + "</i>", 500), 10));
         }},
        {"alef_digit_500_x30", "LA6", [=] { return utf8(vezes("<p>" + vezes(alef + "1", 500), 30)); }},
        {"x_alpha_500_x30", "LA6", [=] { return utf8(vezes("<p>" + vezes("x" + u8(0x3B1), 500), 30)); }},
        // Tables nested in tables, each length at the top of its range (read as their text),
        // and adding up along the nest to just within the printed width, at two depths and
        // around the 17 x 18 cells of the innermost table (past what the blocks in tables may
        // weigh in the printout: read as their text); nests at that weight.
        {"nest6_lengths_2000", "LA6", [=] { return ninho(6, "border=2000 cellspacing=2000 cellpadding=2000", "x"); }},
        {"nest2_lengths_2000", "LA6", [=] { return ninho(2, "border=2000 cellspacing=2000 cellpadding=2000", "x"); }},
        {"nest6_17x18_lengths_2000", "LA6",
         [=] { return ninhoCelulas(5, "border=2000 cellspacing=2000 cellpadding=2000", 17, 18); }},
        {"bound_nest2_padding_141", "LA6", [=] { return ninho(2, "cellpadding=141", "x"); }},
        {"bound_nest6_border_23", "LA6", [=] { return ninho(6, "border=23 cellspacing=0", "x"); }},
        {"bound_nest6_spacing_47", "LA6", [=] { return ninho(6, "cellspacing=47", "x"); }},
        {"nest6_17x18_spacing_19", "LA6", [=] { return ninhoCelulas(5, "cellspacing=19", 17, 18); }},
        {"bound_nest6_3_cells_spacing_19", "LA6", [=] { return ninhoCelulas(5, "cellspacing=19", 1, 3); }},
        {"bound_nest2_27x37_spacing_5", "LA6", [=] { return ninhoCelulas(1, "cellspacing=5", 27, 37); }},
        {"nest6_17x18_border_9", "LA6", [=] { return ninhoCelulas(5, "border=9 cellspacing=0", 17, 18); }},
        // Words glued by a sign Qt never breaks before after a blank.
        {"glued_semicolon_16000_x10", "LA6", [=] { return "<html>" + vezes("<p>" + vezes("x ;", 16000), 10); }},
        {"glued_bracket_16000_x10", "LA6", [=] { return "<html>" + vezes("<p>" + vezes("x )", 16000), 10); }},
        // What costs on every page of the printout whatever the page shows: page breaks in a
        // bordered cell spanning every page, at one and two table levels, before and after
        // one-letter and seven-word paragraphs; floating pictures taller than a page in one,
        // three and six bordered tables, and many of them outside any table; lines taller than
        // a page in a table (of a 600-pt letter, of a minimum height past where the print
        // copy's layout at 1440 dpi stopped finishing).
        {"break_after_cell_1_letter", "LA6", [=] { return ninho(1, "border=1", quebras(999, "after", "x")); }},
        {"break_before_cell_1_letter", "LA6", [=] { return ninho(1, "border=1", quebras(999, "before", "x")); }},
        {"break_after_cell_1_words", "LA6", [=] { return ninho(1, "border=1", quebras(600, "after", sete)); }},
        {"break_before_cell_1_words", "LA6", [=] { return ninho(1, "border=1", quebras(600, "before", sete)); }},
        {"break_after_cell_2_letter", "LA6", [=] { return ninho(2, "border=1", quebras(999, "after", "x")); }},
        {"break_before_cell_2_letter", "LA6", [=] { return ninho(2, "border=1", quebras(999, "before", "x")); }},
        {"break_after_cell_2_words", "LA6", [=] { return ninho(2, "border=1", quebras(600, "after", sete)); }},
        {"break_before_cell_2_words", "LA6", [=] { return ninho(2, "border=1", quebras(600, "before", sete)); }},
        {"floats_2000_cell_1", "LA6", [=] { return ninho(1, "border=1", vezes(flutuante(1, 2000), 69)); }},
        {"floats_2000_cell_3", "LA6", [=] { return ninho(3, "border=1", vezes(flutuante(1, 2000), 69)); }},
        {"floats_2000_cell_6", "LA6", [=] { return ninho(6, "border=1", vezes(flutuante(1, 2000), 69)); }},
        // Two bordered tables of some 135 pages each on lying paper with the image, a row a line.
        {"bordered_rows_2x135_pages", "LA6",
         [=] {
             QByteArray linhas;
             for (int i = 1; i <= 1350; ++i) linhas += "<tr><td>l" + QByteArray::number(i) + "</td></tr>";
             return "<html>" + vezes("<table border=1>" + linhas + "</table>", 2);
         }},
        // Past the floating pictures a text may hold (MaxFlutuantesTexto; the rest stay in line):
        // without that bound its printout takes several times the largest plain text's.
        {"floats_300_x900", "LA6", [=] { return "<html>" + vezes("<p>" + vezes(flutuante(300, 300), 100) + "x", 9); }},
        {"floats_300x2000_x500", "LA6",
         [=] { return "<html>" + vezes("<p>" + vezes(flutuante(300, 2000), 100) + "x", 5); }},
        {"lines_600pt_cell", "LAU", [=] { return ninho(1, "", vezes("<p style=\"font-size:600pt\">x</p>", 999)); }},
        {"lines_min_800px_cell_700", "LA6",
         [=] {
             return ninho(1, "", vezes("<p style=\"line-height:800px; -qt-line-height-type:minimum\">x</p>", 700));
         }},
        // The largest plain text the budget accepts: the time every form is held to.
        {"plain_budget", "LA6", [=] { return QByteArray(vezes(QByteArray(23, 'x') + "\r\n", 19990)); }},
        {"real_html", "LA6", real},
        {"real_rtf", "LA6", [=] { return QByteArray(mundo::RtfLaudo(paragrafos())); }},
        {"real_plain", "LA6", [=] { return QByteArray(paragrafos().join("\r\n").toLatin1()); }},
    };
}

// Reports naming pictures that once froze the report or took it gigabytes, the pictures
// written into the report's folder when the run starts; a real report with its pictures.
std::vector<Forma> FormasImagens() {
    const auto vezes = [](const QByteArray& b, int n) { return b.repeated(n); };
    const auto gravar = [](const QString& nome, const QByteArray& b) {
        QFile f(GetDirPac(DirDados, 1) + nome);
        f.open(QIODevice::WriteOnly);
        f.write(b);
    };
    // A PNG of few bytes and 3872 x 3872 pixels.
    const auto grande = [=] {
        QImage img(3872, 3872, QImage::Format_RGB32);
        img.fill(qRgb(120, 130, 140));
        img.save(GetDirPac(DirDados, 1) + "grande.png", "PNG");
    };
    const auto radiografia = [=] { teste::GradientePng(1600, 1200).save(GetDirPac(DirDados, 1) + "rx.png", "PNG"); };
    return {
        {"picture_ztxt_60", "LA6", [] { return QByteArray("<html><p>x<img src=\"textos.png\">x</p>"); },
         [=] { gravar("textos.png", teste::PngDeTextos(400, 300, 60, 7900000)); }},
        {"picture_ztxt_1", "LA6", [] { return QByteArray("<html><p>x<img src=\"texto.png\">x</p>"); },
         [=] { gravar("texto.png", teste::PngDeTextos(40, 30, 1, 7900000)); }},
        {"picture_name_300KB", "LA6", [=] { return "<html><p>x<img src=\"" + vezes("a/", 150000) + "x.png\">x</p>"; }},
        {"picture_name_900KB", "LA6", [=] { return "<html><p>x<img src=\"" + vezes("a/", 450000) + "x.png\">x</p>"; }},
        {"picture_3872_named_65", "LA6",
         [=] {
             QByteArray b = "<html>";
             for (int i = 0; i < 65; ++i) b += "<p><img src=\"grande.png?" + QByteArray::number(i) + "\"></p>";
             return b;
         },
         grande},
        {"picture_3872_once", "LA6", [] { return QByteArray("<html><p><img src=\"grande.png\"></p>"); }, grande},
        {"picture_3872_used_1000", "LA6", [=] { return "<html><p>" + vezes("<img src=\"grande.png\">", 1000); },
         grande},
        {"picture_outside", "LA6", [] { return QByteArray("<html><p>x<img src=\"../../../../etc/x.png\">x</p>"); }},
        {"real_html_pictures", "LA6",
         [=] {
             QByteArray b = "<html><body><p><b>Laudo</b></p><img src=\"rx.png\" width=400 height=300>";
             for (int i = 0; i < 200; ++i) b += "<p>Achado sem lesao periapical, reabsorcao radicular leve.</p>";
             return b + "<img src=\"rx.png\" width=200 height=150>";
         },
         radiografia},
    };
}

void BM_AbrirTexto(benchmark::State& st, const Forma& forma) {
    QTemporaryDir tmp;
    DirDados = tmp.path() + "/";
    QDir().mkpath(GetDirPac(DirDados, 1));
    if (forma.imagens) forma.imagens();
    const QByteArray ext(forma.ext);
    {
        QFile f(GetArqPac(1, 1, ext == "LA6" ? "LA6" : "LAU"));
        f.open(QIODevice::WriteOnly);
        EstLaudo um;
        const QByteArray texto = forma.texto();
        f.write(ext == "LA6" ? mundo::BytesLA6(um, texto) : ext == "LAU" ? mundo::BytesLAUBin(um, texto) : texto);
    }
    for (auto _ : st) {
        QElapsedTimer t;
        t.start();
        ControleTexto txt;
        txt.resize(600, 400);
        txt.show();
        EstLaudo est;
        LerLaudo(est, 1, 1, txt);
        txt.grab();
        QTextDocument& doc = *txt.document();
        const double altura = doc.documentLayout()->blockBoundingRect(doc.lastBlock()).bottom();
        st.SetIterationTime(t.nsecsElapsed() / 1e9);
        st.counters["height"] = altura;
        st.counters["blocks"] = doc.blockCount();
        st.counters["warnings"] = MsgTeste::Registros().size();
        MsgTeste::Registros().clear();
    }
}

// Counts the pages of a PDF by their page objects.
int PaginasPdf(const QString& arq) {
    QFile f(arq);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray b = f.readAll();
    int n = 0;
    for (qsizetype i = b.indexOf("/Type /Page"); i >= 0; i = b.indexOf("/Type /Page", i + 1))
        if (b.mid(i + 11, 1) != "s") ++n;
    return n;
}

// The lens shown over the image and moved.
void Lente(FchImg4& w) {
    w.BtZoom->setChecked(true);
    w.BtZoom_Click();
    w.Pic_MouseMove(w.Pic->Sup().DeDispX(100), w.Pic->Sup().DeDispY(80));
    QCoreApplication::processEvents();
}

// The report of the form written as image 1's, its picture beside it; the printer a PDF
// printer writing into pdfs.
void PrepararJanela(const Forma& forma, const QTemporaryDir& tmp, const QTemporaryDir& pdfs) {
    DirDados = tmp.path() + "/";
    RCadPac = 1;
    QDir().mkpath(GetDirPac(DirDados, 1));
    if (forma.imagens) forma.imagens();
    const QByteArray ext(forma.ext);
    QImage img(640, 480, QImage::Format_RGB32);
    img.fill(qRgb(90, 90, 90));
    img.save(GetArqPac(1, 1, "JPG"), "JPG", 80);
    QFile f(GetArqPac(1, 1, ext == "LA6" ? "LA6" : "LAU"));
    f.open(QIODevice::WriteOnly);
    EstLaudo um;
    const QByteArray texto = forma.texto();
    f.write(ext == "LA6" ? mundo::BytesLA6(um, texto) : ext == "LAU" ? mundo::BytesLAUBin(um, texto) : texto);
    f.close();
    qputenv("LUMENO_PRINT_TO", pdfs.path().toUtf8());
    ImpressoraTeste::Restaurar();
    PrnTwipsX = PrnTwipsY = 0;
    LerDimImpressora();
    SaidaRelat = 0;
}

// The forms printed on each paper the page configuration offers.
const QStringList& FormasPapeis() {
    static const QStringList nomes = {"nest6_lengths_2000",
                                      "nest2_lengths_2000",
                                      "nest6_17x18_lengths_2000",
                                      "bound_nest2_padding_141",
                                      "bound_nest6_border_23",
                                      "bound_nest6_spacing_47",
                                      "nest6_17x18_spacing_19",
                                      "nest6_17x18_border_9",
                                      "bound_nest6_3_cells_spacing_19",
                                      "bound_nest2_27x37_spacing_5",
                                      "bound_runs_5000_x4",
                                      "bound_runs_2000_x10",
                                      "runs_5000_x10",
                                      "glued_semicolon_16000_x10",
                                      "style_700_lists_169_p_760",
                                      "bound_style_rules_nested",
                                      "bound_style_rules",
                                      "style_h6_700_divs_338",
                                      "bound_direction_1000_x20",
                                      "bound_scripts_1000_x20",
                                      "runs_5000_direction_1000_x10",
                                      "runs_5000_script_1000_x10",
                                      "bound_cluster_64",
                                      "bound_marks_30",
                                      "bound_marks_without_base_1000",
                                      "bound_isolates_125_x8",
                                      "bound_embeddings_1000_x20",
                                      "bound_fonts_256",
                                      "bound_families_64",
                                      "break_after_cell_1_letter",
                                      "break_before_cell_1_letter",
                                      "break_after_cell_1_words",
                                      "break_before_cell_1_words",
                                      "break_after_cell_2_letter",
                                      "break_before_cell_2_letter",
                                      "break_after_cell_2_words",
                                      "break_before_cell_2_words",
                                      "floats_2000_cell_1",
                                      "floats_2000_cell_3",
                                      "floats_2000_cell_6",
                                      "bordered_rows_2x135_pages",
                                      "floats_300_x900",
                                      "floats_300x2000_x500",
                                      "lines_600pt_cell",
                                      "lines_min_800px_cell_700",
                                      "plain_budget"};
    return nomes;
}

// The papers the program prints on, each upright and lying: A4, letter and legal.
constexpr int16_t PapeisImpressos[] = {9, 1, 5};

// The slowest of each step, in milliseconds, and the process's CPU time it took (*Cpu: what
// a busy machine does not stretch); paper: of the slowest print, its code times 10 plus its
// orientation; cpuPapel: each print's CPU time, in the order of PapeisImpressos, upright first.
struct Passos {
    double abrir = 0, rolar = 0, lente = 0, imprimir = 0, papeis = 0;
    double abrirCpu = 0, rolarCpu = 0, lenteCpu = 0, imprimirCpu = 0;
    int papel = 0, paginas = 0;
    std::vector<double> cpuPapel;
};

// The process's CPU time so far, in milliseconds.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The report opened, scrolled, its lens shown, then printed on every paper the program prints
// on, upright and lying.
Passos MedirPapeis(const Forma& forma) {
    QTemporaryDir tmp, pdfs;
    PrepararJanela(forma, tmp, pdfs);
    MontTabelaPapel();
    const std::pair<int16_t, int16_t> antes = {PrnPapel, PrnOrientacao};
    Passos r;
    QElapsedTimer t;
    t.start();
    double cpu = CpuMs();
    const auto janela = bench::AbrirLaudoImagem1();
    FchImg4& w = *janela;
    w.Txt->grab();
    r.abrir = t.nsecsElapsed() / 1e6;
    r.abrirCpu = CpuMs() - cpu;
    cpu = CpuMs();
    QScrollBar* barra = w.Txt->verticalScrollBar();
    barra->setValue(barra->maximum());
    w.Txt->grab();
    w.Vsc->setValue(w.Vsc->maximum() / 2);
    w.MontImagemTela();
    QCoreApplication::processEvents();
    r.rolar = t.nsecsElapsed() / 1e6 - r.abrir;
    r.rolarCpu = CpuMs() - cpu;
    cpu = CpuMs();
    Lente(w);
    r.lente = t.nsecsElapsed() / 1e6 - r.abrir - r.rolar;
    r.lenteCpu = CpuMs() - cpu;
    for (const int16_t papel : PapeisImpressos)
        for (const int16_t orientacao : {1, 2}) {
            PrnPapel = papel;
            PrnOrientacao = orientacao;
            QElapsedTimer p;
            p.start();
            const double cpuPapel = CpuMs();
            MsgTeste::Responder({"Com Imagem"});
            w.Im_Click();
            const double ms = p.nsecsElapsed() / 1e6;
            r.cpuPapel.push_back(CpuMs() - cpuPapel);
            r.imprimirCpu = std::max(r.imprimirCpu, r.cpuPapel.back());
            r.papeis += ms;
            if (ms > r.imprimir) {
                r.imprimir = ms;
                r.papel = papel * 10 + orientacao;
                const QStringList feitos = QDir(pdfs.path()).entryList({"*.pdf"}, QDir::Files, QDir::Time);
                r.paginas = feitos.isEmpty() ? 0 : PaginasPdf(pdfs.filePath(feitos.first()));
            }
            for (const QString& f : QDir(pdfs.path()).entryList({"*.pdf"})) QFile::remove(pdfs.filePath(f));
        }
    MsgTeste::Registros().clear();
    w.close();
    PrnPapel = antes.first;
    PrnOrientacao = antes.second;
    qunsetenv("LUMENO_PRINT_TO");
    return r;
}

// The form's steps at every paper beside the largest plain text's (measured at the first of
// these runs, twice, each step's least: the first run of a process also pays for what Qt
// sets up once): the *_ratio counters are the form's step over the plain text's.
void BM_Papeis(benchmark::State& st, const Forma& forma, const Forma& plano) {
    static const Passos piso = [&] {
        const Passos a = MedirPapeis(plano), b = MedirPapeis(plano);
        Passos m = b;
        m.abrir = std::min(a.abrir, b.abrir);
        m.rolar = std::min(a.rolar, b.rolar);
        m.lente = std::min(a.lente, b.lente);
        m.imprimir = std::min(a.imprimir, b.imprimir);
        m.abrirCpu = std::min(a.abrirCpu, b.abrirCpu);
        m.rolarCpu = std::min(a.rolarCpu, b.rolarCpu);
        m.lenteCpu = std::min(a.lenteCpu, b.lenteCpu);
        m.imprimirCpu = std::min(a.imprimirCpu, b.imprimirCpu);
        return m;
    }();
    for (auto _ : st) {
        const Passos r = MedirPapeis(forma);
        st.SetIterationTime(std::max({r.abrir, r.rolar, r.lente, r.imprimir}) / 1e3);
        st.counters["open_ms"] = r.abrir;
        st.counters["scroll_ms"] = r.rolar;
        st.counters["zoom_ms"] = r.lente;
        st.counters["print_ms"] = r.imprimir;
        st.counters["papers_ms"] = r.papeis;
        st.counters["paper"] = r.papel;
        st.counters["pages"] = r.paginas;
        st.counters["open_ratio"] = r.abrir / piso.abrir;
        st.counters["scroll_ratio"] = r.rolar / piso.rolar;
        st.counters["zoom_ratio"] = r.lente / piso.lente;
        st.counters["print_ratio"] = r.imprimir / piso.imprimir;
        st.counters["open_cpu_ratio"] = r.abrirCpu / piso.abrirCpu;
        st.counters["scroll_cpu_ratio"] = r.rolarCpu / piso.rolarCpu;
        st.counters["zoom_cpu_ratio"] = r.lenteCpu / piso.lenteCpu;
        st.counters["print_cpu_ratio"] = r.imprimirCpu / piso.imprimirCpu;
        st.counters["open_cpu_ms"] = r.abrirCpu;
        st.counters["print_cpu_ms"] = r.imprimirCpu;
        // Each paper's print, CPU time: cpu_<paper code>_<orientation>.
        size_t k = 0;
        for (const int16_t papel : PapeisImpressos)
            for (const int orientacao : {1, 2})
                st.counters["cpu_" + std::to_string(papel) + "_" + std::to_string(orientacao)] = r.cpuPapel[k++];
    }
}

void BM_JanelaTexto(benchmark::State& st, const Forma& forma) {
    QTemporaryDir tmp, pdfs;
    PrepararJanela(forma, tmp, pdfs);
    for (auto _ : st) {
        QElapsedTimer t;
        t.start();
        const auto janela = bench::AbrirLaudoImagem1();
        FchImg4& w = *janela;
        w.Txt->grab();
        const double abrir = t.nsecsElapsed() / 1e6;
        // The text to its end and back, the image a step down, the lens over it.
        QScrollBar* barra = w.Txt->verticalScrollBar();
        barra->setValue(barra->maximum());
        w.Txt->grab();
        barra->setValue(barra->maximum() / 2);
        w.Txt->grab();
        w.Vsc->setValue(w.Vsc->maximum() / 2);
        w.MontImagemTela();
        QCoreApplication::processEvents();
        const double rolar = t.nsecsElapsed() / 1e6 - abrir;
        Lente(w);
        const double lente = t.nsecsElapsed() / 1e6 - abrir - rolar;
        MsgTeste::Responder({"Com Imagem"});
        w.Im_Click();
        const double imprimir = t.nsecsElapsed() / 1e6 - abrir - rolar - lente;
        st.SetIterationTime(t.nsecsElapsed() / 1e9);
        st.counters["open_ms"] = abrir;
        st.counters["scroll_ms"] = rolar;
        st.counters["zoom_ms"] = lente;
        st.counters["print_ms"] = imprimir;
        const QStringList feitos = QDir(pdfs.path()).entryList({"*.pdf"}, QDir::Files, QDir::Time);
        st.counters["pages"] = feitos.isEmpty() ? 0 : PaginasPdf(pdfs.filePath(feitos.first()));
        st.counters["warnings"] = MsgTeste::Registros().size() - 1;
        MsgTeste::Registros().clear();
        w.close();
    }
    qunsetenv("LUMENO_PRINT_TO");
}

}  // namespace

// Every row runs once whatever repetitions are asked (scripts/bench asks five): a row is one
// open, or a window opened, scrolled and printed, or six prints; repetitions add minutes, not
// figures.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::SemEspera();
    static const std::vector<Forma> formas = [] {
        std::vector<Forma> f = Formas();
        for (Forma& g : FormasImagens()) f.push_back(std::move(g));
        return f;
    }();
    for (const Forma& f : formas)
        benchmark::RegisterBenchmark(f.nome, BM_AbrirTexto, f)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(1);
    for (const Forma& f : formas)
        benchmark::RegisterBenchmark((std::string("window_") + f.nome).c_str(), BM_JanelaTexto, f)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(1);
    const Forma& plano = *std::find_if(formas.begin(), formas.end(),
                                       [](const Forma& f) { return std::string(f.nome) == "plain_budget"; });
    for (const Forma& f : formas)
        if (FormasPapeis().contains(QString::fromLatin1(f.nome)))
            benchmark::RegisterBenchmark((std::string("papers_") + f.nome).c_str(), BM_Papeis, f, plano)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
