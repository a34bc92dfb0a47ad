// The report text's printout in pages, on A4, letter and legal, upright and lying: every line
// no taller than a page whole on one page, every word printed once, every picture that fits a
// page whole on one, and a table's header rows at the top of every page the table spans.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>
#include <map>

#include "fixtures/poppler.h"
#include "imagereport/windows/texto_paginado.h"
#include "platform/fonts.h"
#include "platform/texto_formatado.h"
#include "tests/fuzz/fuzz_impressao.h"

namespace lumeno::teste {
namespace {

QByteArray Vezes(const QByteArray& b, int n) { return b.repeated(n); }

// Words prefixo1 ... prefixoN, a blank between them.
QByteArray Numeradas(const QByteArray& prefixo, int n, int de = 1) {
    QByteArray b;
    for (int i = de; i < de + n; ++i) b += prefixo + QByteArray::number(i) + ' ';
    return b;
}

struct Forma {
    const char* nome;
    QByteArray html;
    QStringList cabecalho;  // the words of the table's header rows, on every page it spans
};

std::vector<Forma> Formas() {
    std::vector<Forma> f;
    f.push_back({"two cells side by side, their fonts differing",
                 "<table border=1><tr><td><font size=\"5\">" + Numeradas("a", 700) + "</font></td><td>" +
                     Numeradas("b", 700) + "</td></tr></table>",
                 {}});
    f.push_back(
        {"text beside a floating picture taller than a page",
         "<p><img src=\"falta.png\" width=150 height=2000 style=\"float:left\">" + Numeradas("c", 1500) + "</p>",
         {}});
    f.push_back({"a cell of a picture taller than a page beside a cell of text",
                 "<table border=1><tr><td><img src=\"falta.png\" width=100 height=2000></td><td>" +
                     Numeradas("d", 800) + "</td></tr></table>",
                 {}});
    QByteArray linhas;
    for (int i = 1; i <= 200; ++i)
        linhas += "<tr><td>e" + QByteArray::number(i) + "</td><td>f" + QByteArray::number(i) + "</td></tr>";
    f.push_back(
        {"200 rows under a header",
         "<table border=1><thead><tr><th>Cabeca</th><th>Coluna</th></tr></thead><tbody>" + linhas + "</tbody></table>",
         {"Cabeca", "Coluna"}});
    QByteArray celula;
    for (int i = 1; i <= 600; ++i) celula += "<p>r" + QByteArray::number(i) + "</p>";
    f.push_back({"a bordered cell over a hundred pages, two tables deep",
                 "<table border=1><tr><td><table border=1><tr><td>" + celula + "</td></tr></table></td></tr></table>",
                 {}});
    // What fuzzing found: borders that left a cell's line no room on a page.
    f.push_back({"a table of 70-px borders",
                 "<table border=70><tr><td><tabgin-left:200px\">x</ul></td></tr></table></td></tr></table>",
                 {}});
    f.push_back({"words in a table of 70-px borders two tables deep",
                 "<table border=70><tr><td><table border=70 cellpadding=50><tr><td>" + Numeradas("s", 400) +
                     "</td></tr></table></td></tr></table>",
                 {}});
    QByteArray plano;
    for (int i = 0; i < 30; ++i) plano += "<p>" + Numeradas("g", 100, 1 + 100 * i) + "</p>";
    f.push_back({"3000 words of plain text", plano, {}});
    QByteArray tabela = "<table border=1>";
    for (int i = 1; i <= 300; ++i)
        tabela += "<tr><td>h" + QByteArray::number(i) + "</td><td>" + Numeradas("i", 3, 3 * i) + "</td><td>j" +
                  QByteArray::number(i) + "</td></tr>";
    f.push_back({"a 300-row table", tabela + "</table>", {}});
    QByteArray listas = "<ul>";
    for (int i = 1; i <= 150; ++i)
        listas += "<li>k" + QByteArray::number(i) + "<ol><li>" + Numeradas("l", 5, 5 * i) + "</li></ol></li>";
    f.push_back({"lists over pages", listas + "</ul>", {}});
    QByteArray titulos;
    for (int i = 1; i <= 60; ++i)
        titulos += "<h" + QByteArray::number(1 + i % 6) + ">m" + QByteArray::number(i) + "</h" +
                   QByteArray::number(1 + i % 6) + "><p>" + Numeradas("n", 20, 20 * i) + "</p>";
    f.push_back({"headings", titulos, {}});
    QByteArray quebras;
    for (int i = 1; i <= 12; ++i)
        quebras += "<p style=\"page-break-" + QByteArray(i % 2 ? "before" : "after") + ":always\">" +
                   Numeradas("o", 30, 30 * i) + "</p>";
    f.push_back({"page breaks before and after", quebras, {}});
    QByteArray figuras;
    for (int i = 1; i <= 80; ++i)
        figuras += "<p>" + Numeradas("p", 6, 12 * i) +
                   "<img src=\"falta.png\" width=80 height=" + QByteArray::number(40 + 3 * i) + ">" +
                   Numeradas("p", 6, 12 * i + 6) + "</p>";
    f.push_back({"pictures in lines", figuras + "<p>q1<img src=\"falta.png\" width=300 height=2000>q2</p>", {}});
    // What moved words past the right edge: a paragraph opening with a floating picture at a
    // page's end, its picture moved to the next page's top.
    QByteArray flutuantes;
    for (int i = 0; i < 30; ++i)
        flutuantes += "<p><img src=\"falta.png\" width=220 height=100 style=\"float:" +
                      QByteArray(i % 2 ? "right" : "left") + "\">" + Numeradas("t", 13 + (i * 13) % 178, 200 * i) +
                      "</p>";
    f.push_back({"floating pictures at pages' ends", flutuantes, {}});
    f.push_back({"a table wider than the text",
                 "<table border=1><tr>" + Vezes("<td width=300>" + Numeradas("u", 30) + "</td>", 1) +
                     "<td width=300>" + Numeradas("u", 30, 31) + "</td><td width=300>" + Numeradas("u", 30, 61) +
                     "</td><td width=300>" + Numeradas("u", 30, 91) + "</td></tr></table>",
                 {}});
    QByteArray dentro;
    for (int i = 1; i <= 150; ++i) dentro += "<tr><td>v" + QByteArray::number(i) + "</td></tr>";
    f.push_back({"a nested table's own header rows",
                 "<table border=1><thead><tr><th>Fora</th></tr></thead><tbody><tr><td>"
                 "<table border=1><thead><tr><th>Dentro</th></tr></thead><tbody>" +
                     dentro + "</tbody></table></td></tr></tbody></table>",
                 {"Fora", "Dentro"}});
    // A header of 30 lines: on a page of A4 upright with the image it and a line under it
    // fit (nine tenths of the page); on shorter pages they do not, and it prints once.
    QByteArray alto = "<table border=1><thead><tr><th>", linhasAlto;
    QStringList cabecalhoAlto;
    for (int i = 1; i <= 30; ++i) {
        alto += "H" + QByteArray::number(i) + (i < 30 ? "<br>" : "");
        cabecalhoAlto << "H" + QString::number(i);
    }
    for (int i = 1; i <= 300; ++i) linhasAlto += "<tr><td>z" + QByteArray::number(i) + "</td></tr>";
    f.push_back({"header rows 30 lines tall",
                 alto + "</th></tr></thead><tbody>" + linhasAlto + "</tbody></table>", cabecalhoAlto});
    f.push_back({"a 600-pt word and lines of 800 px", "<p style=\"font-size:600pt\">w1 w2</p>" +
                     Vezes("<p style=\"line-height:800px\">" + Numeradas("w", 3, 3) + "</p>", 1) +
                     "<p style=\"-qt-line-height-type:fixed; line-height:800px\">w9 w10</p>",
                 {}});
    return f;
}

// The page heights of A4, letter and legal, upright and lying, with the image above the text
// and without it.
const std::vector<double>& Alturas() {
    static const std::vector<double> a = [] {
        std::vector<double> r = fuzz::AlturasPaginas(true);
        for (const double h : fuzz::AlturasPaginas(false)) r.push_back(h);
        return r;
    }();
    return a;
}

struct Palavra {
    QString texto;
    double xMin, yMin, xMax, yMax;
};

// The text printed into a PDF of pages of its page's size, each page's words as poppler reads them.
std::vector<std::vector<Palavra>> Imprimir(const TextoPaginado& t, const QString& arq) {
    {
        QPdfWriter pdf(arq);
        pdf.setResolution(1440);
        pdf.setPageSize(QPageSize(QSizeF(t.largura / 20, t.altura / 20), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        const int paginas = std::min(t.Paginas(), MaxPaginasLaudo);
        for (int k = 1; k <= paginas; ++k) {
            if (k > 1) pdf.newPage();
            p.save();
            t.Desenhar(p, k);
            p.restore();
        }
    }
    const QString html = RodarPoppler("pdftotext", {"-bbox", arq, "-"});
    static const QRegularExpression re(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    std::vector<std::vector<Palavra>> r;
    for (const QString& pagina : html.split("<page ").mid(1)) {
        r.emplace_back();
        for (auto it = re.globalMatch(pagina); it.hasNext();) {
            const auto m = it.next();
            r.back().push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                                m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
    }
    return r;
}

class TextoEmPaginas : public ::testing::TestWithParam<Forma> {};

TEST_P(TextoEmPaginas, EveryLineWholeOnOnePageEveryWordOnceHeadersOnEveryPage) {
    const Forma& forma = GetParam();
    // In the report window's own font.
    DocTexto doc;
    doc.setDefaultFont(QFont(FonteUsavel("Courier New"), 9));
    ASSERT_TRUE(CarregarTextoFormatado(doc, "<html><body>" + forma.html));
    // The words the text holds, each to be printed once, the header's apart.
    std::map<QString, int> esperadas;
    for (const QString& w : doc.toPlainText()
                                .replace(QChar::ObjectReplacementCharacter, ' ')
                                .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        if (!forma.cabecalho.contains(w)) esperadas[w] = 0;
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const double altura : Alturas()) {
        SCOPED_TRACE(QString("page of %1 twips").arg(altura).toStdString());
        const TextoPaginado t(doc, 15.2 * 567, altura);
        ASSERT_GE(t.Paginas(), 1);
        ASSERT_LE(t.Paginas(), MaxPaginasLaudo);
        EXPECT_EQ(fuzz::Cortados(t, t.Paginas()).join('\n').toStdString(), "");
        const auto paginas = Imprimir(t, pasta.filePath("texto.pdf"));
        ASSERT_EQ(static_cast<int>(paginas.size()), t.Paginas());
        std::map<QString, int> vistas = esperadas;
        const double fim = t.altura / 20, direita = t.largura / 20;
        // Whether the header rows and a line under them fit a page together, as the first
        // page prints them, a few points to spare for the borders and paddings.
        bool repete = true;
        if (!forma.cabecalho.isEmpty() && !paginas.empty()) {
            double topo = 1e9, base = -1, linha = 0;
            QStringList vistos;
            for (const Palavra& p : paginas[0])
                if (forma.cabecalho.contains(p.texto))
                    topo = std::min(topo, p.yMin), base = std::max(base, p.yMax), vistos << p.texto;
                else
                    linha = std::max(linha, p.yMax - p.yMin);
            vistos.removeDuplicates();
            repete = vistos.size() == forma.cabecalho.size() && base - topo + linha + 6 <= fim;
        }
        for (size_t k = 0; k < paginas.size(); ++k) {
            double topoCorpo = 1e9, baseCabecalho = -1;
            QStringList cabecalho;
            for (const Palavra& p : paginas[k]) {
                // Within the page on all four sides, a point of the font's own box to spare.
                EXPECT_GE(p.yMin, -1) << p.texto.toStdString() << " page " << k + 1;
                EXPECT_LE(p.yMax, fim + 1) << p.texto.toStdString() << " page " << k + 1;
                EXPECT_GE(p.xMin, -1) << p.texto.toStdString() << " page " << k + 1;
                EXPECT_LE(p.xMax, direita + 1) << p.texto.toStdString() << " page " << k + 1;
                if (forma.cabecalho.contains(p.texto)) {
                    cabecalho << p.texto;
                    baseCabecalho = std::max(baseCabecalho, p.yMax);
                    continue;
                }
                topoCorpo = std::min(topoCorpo, p.yMin);
                // The text's words; a list's marks are the list's.
                if (const auto w = vistas.find(p.texto); w != vistas.end()) ++w->second;
            }
            // Every page the table spans (its rows fill every page here), where the header
            // and a line under it fit a page together.
            if (!forma.cabecalho.isEmpty() && repete) {
                cabecalho.removeDuplicates();
                EXPECT_EQ(cabecalho.size(), forma.cabecalho.size()) << "page " << k + 1;
                EXPECT_LT(baseCabecalho, topoCorpo) << "page " << k + 1;
            }
        }
        QStringList erradas;
        for (const auto& [w, n] : vistas)
            if (n != 1) erradas << QString("%1 x%2").arg(w).arg(n);
        EXPECT_EQ(erradas.mid(0, 20).join(' ').toStdString(), "") << erradas.size() << " words not printed once";
    }
}

INSTANTIATE_TEST_SUITE_P(Formas, TextoEmPaginas, ::testing::ValuesIn(Formas()),
                         [](const ::testing::TestParamInfo<Forma>& i) {
                             QString n = QString::fromLatin1(i.param.nome);
                             n.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
                             return n.toStdString();
                         });

// Pictures in lines and floating, in a cell too, of fractions of each paper's page: each that
// fits the page's text part prints at its own size, one taller or wider than the text scaled
// to fit it, its proportions kept; each within its page.
TEST(TextoPaginadoImagens, PicturesAtTheirOwnSizeWhenTheyFitAPage) {
    for (const double altura : Alturas()) {
        SCOPED_TRACE(QString("page of %1 twips").arg(altura).toStdString());
        // The page's text part in the text's own pixels (96 an inch, 15 twips each).
        const double pagina = altura / 15, largura = 15.2 * 567 / 15;
        struct Figura {
            double largura, altura;
            bool propria;  // whether it prints at its own size
        };
        const std::vector<Figura> figuras = {{100, 0.5 * pagina, true},  {120, 0.8 * pagina, true},
                                             {90, 0.95 * pagina, true},  {80, 1.5 * pagina, false},
                                             {2000, 100, false},          {160, 110, 110 < 0.95 * pagina}};
        QByteArray html = "<html><body>";
        std::vector<Figura> esperadas;
        for (const char* onde : {"", "float:left", "cell"})
            for (Figura f : figuras) {
                // A cell's paddings and borders take a little of the page.
                if (*onde == 'c' && f.propria) f.altura = std::min(f.altura, 0.9 * pagina);
                esperadas.push_back(f);
                const QByteArray img = "<img src=\"falta.png\" width=" + QByteArray::number(qRound(f.largura)) +
                                       " height=" + QByteArray::number(qRound(f.altura)) +
                                       (*onde == 'f' ? " style=\"float:left\">" : ">");
                const QByteArray p = "<p>" + Numeradas("x", 20) + img + Numeradas("y", 20) + "</p>";
                html += *onde == 'c' ? "<table border=1><tr><td>" + p + "</td></tr></table>" : p;
            }
        DocTexto doc;
        doc.setDefaultFont(QFont(FonteUsavel("Courier New"), 9));
        ASSERT_TRUE(CarregarTextoFormatado(doc, html));
        const TextoPaginado t(doc, 15.2 * 567, altura);
        EXPECT_EQ(fuzz::Cortados(t, t.Paginas()).join('\n').toStdString(), "");
        size_t k = 0;
        for (QTextBlock b = t.Documento().begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat cf = it.fragment().charFormat();
                if (!cf.isImageFormat() || k >= esperadas.size()) continue;
                const Figura& f = esperadas[k++];
                const QTextImageFormat im = cf.toImageFormat();
                SCOPED_TRACE(QString("picture %1 of %2 x %3").arg(k).arg(f.largura).arg(f.altura).toStdString());
                if (f.propria) {
                    EXPECT_NEAR(im.width(), qRound(f.largura), 0.01);
                    EXPECT_NEAR(im.height(), qRound(f.altura), 0.01);
                } else {
                    // Its proportions kept, to a whole pixel.
                    EXPECT_NEAR(im.height(), im.width() * qRound(f.altura) / double(qRound(f.largura)), 1);
                    EXPECT_LE(im.height(), pagina);
                    EXPECT_LE(im.width(), largura);
                    // Scaled to fit, not further: one of its sides fills the room.
                    EXPECT_TRUE(im.height() > 0.85 * pagina || im.width() > 0.85 * largura);
                }
            }
        EXPECT_EQ(k, esperadas.size());
    }
}

// A bordered table of some 30 to 160 pages below a short one: on every paper each page the
// long one spans prints its left border, a line as tall as the table's part of the page.
TEST(TextoPaginadoBordas, BordersPrintedOnEveryPageTheTableSpans) {
    QByteArray longa = "<table border=1><thead><tr><th>Topo</th></tr></thead>";
    for (int i = 1; i <= 1500; ++i) longa += "<tr><td>l" + QByteArray::number(i) + "</td></tr>";
    DocTexto doc;
    doc.setDefaultFont(QFont(FonteUsavel("Courier New"), 9));
    ASSERT_TRUE(CarregarTextoFormatado(doc, "<html><body><table border=1><tr><td>curta</td></tr></table>" + longa +
                                                "</table>"));
    for (const double altura : Alturas()) {
        SCOPED_TRACE(QString("page of %1 twips").arg(altura).toStdString());
        const TextoPaginado t(doc, 15.2 * 567, altura);
        ASSERT_GE(t.Paginas(), 25);
        // Where the long table lies in the layout's pixels (the tables after the first).
        const QAbstractTextDocumentLayout* layout = t.Documento().documentLayout();
        double topo = 1e9, base = -1;
        const QList<QTextFrame*> tabelas = t.Documento().rootFrame()->childFrames();
        for (qsizetype k = 1; k < tabelas.size(); ++k) {
            const QRectF r = layout->frameBoundingRect(tabelas[k]);
            topo = std::min(topo, r.top()), base = std::max(base, r.bottom());
        }
        const double pagina = t.Documento().pageSize().height();
        // Each page painted at a pixel of the layout's, white, then judged.
        QImage folha(qCeil(t.largura / 5), qCeil(t.altura / 5), QImage::Format_Grayscale8);
        QStringList semBorda;
        for (int k = 1; k <= t.Paginas(); ++k) {
            const double de = std::max(topo, (k - 1) * pagina), ate = std::min(base, k * pagina);
            if (ate - de < 20) continue;
            folha.fill(Qt::white);
            {
                QPainter p(&folha);
                p.scale(0.2, 0.2);
                t.Desenhar(p, k);
            }
            // The longest run of drawn pixels down one of the columns at the table's left.
            int maior = 0;
            for (int x = 0; x < 8; ++x)
                for (int y = 0, corrida = 0; y < folha.height(); ++y) {
                    corrida = folha.constScanLine(y)[x] < 230 ? corrida + 1 : 0;
                    maior = std::max(maior, corrida);
                }
            if (maior < 0.8 * (ate - de)) semBorda << QString("%1 (%2 of %3 px)").arg(k).arg(maior).arg(ate - de);
        }
        EXPECT_EQ(semBorda.mid(0, 10).join(", ").toStdString(), "") << semBorda.size() << " pages without the border";
    }
}

}  // namespace
}  // namespace lumeno::teste
