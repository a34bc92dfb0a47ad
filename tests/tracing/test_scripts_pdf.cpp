// Scripts on the real PDF printer: the texts on paper are those the run printed, a value
// off the sheet keeps its arc, and the mirrored page keeps its texts forwards.
#include "scripts_fixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cmath>

#include "fixtures/pdf_output.h"
#include "fixtures/poppler.h"
#include "report/engine/relat.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class ScriptsPdf : public ScriptsFixture {
protected:
    void SetUp() override {
        ScriptsFixture::SetUp();
        ASSERT_TRUE(saida.Ligar());
        ASSERT_FLOAT_EQ(PrnTwipsX, 2.4f);
    }
    void TearDown() override {
        SaidaPdf::Desligar();
        ScriptsFixture::TearDown();
    }
    // The page as the tracing printout scales it (the Bimler page mirrored).
    void Escala(Surface& p, bool espelhada) {
        EscalaPaginaCm(p, espelhada, PrnLargura, PrnAltura);
        p.DrawWidth = 4;
        e.SaidaTraco = "Prn";
        e.FatorPrn = 4;
    }
    // The script once on a recording printer of the PDF printer's page, once on paper;
    // answers the PDF and leaves the recording's markers in marcas.
    QString Imprimir(const QString& codigo, const QString& lista, bool espelhada) {
        const auto linhas = LinhasDoCodigo(LerOuro(lista), codigo);
        Preparar(codigo, 1, linhas);
        SurfaceGravacao& g = ImpressoraTeste::UsarGravacao();
        Escala(g, espelhada);
        RodarScript();
        marcas = MarcasDoScript(g);
        ImpressoraTeste::Restaurar();
        Escala(Printer(), espelhada);
        RodarScript();
        Printer().EndDoc();
        EXPECT_EQ(QDir(saida.pasta.path()).entryList({"*.pdf"}, QDir::Files).size(), 1);
        return saida.UltimoPdf();
    }
    std::vector<MarcaScript> marcas;
    SaidaPdf saida;
};

}  // namespace

namespace {

QStringList TextosGravados(const std::vector<MarcaScript>& marcas) {
    QStringList t;
    for (const MarcaScript& m : marcas)
        for (const OpGravada& op : m.ops)
            if (op.tipo == OpGravada::Texto) t << op.texto;
    t.sort();
    return t;
}

QStringList PalavrasDoPdf(const QString& pdf) {
    QStringList t = RodarPoppler("pdftotext", {pdf, "-"}).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    t.sort();
    return t;
}

struct PalavraPdf {
    QString texto;
    double x, y;  // centre, points
};

std::vector<PalavraPdf> PalavrasComCaixa(const QString& pdf) {
    const QString bbox = RodarPoppler("pdftotext", {"-bbox", pdf, "-"});
    const QRegularExpression palavra(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::vector<PalavraPdf> v;
    for (auto it = palavra.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        v.push_back({m.captured(5), (m.captured(1).toDouble() + m.captured(3).toDouble()) / 2,
                     (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2});
    }
    return v;
}

}  // namespace

// Every value text the run printed reaches the paper, and nothing else.
TEST_F(ScriptsPdf, PrintedTextsAreThoseOfTheRun) {
    const struct {
        const char* codigo;
        const char* lista;
    } casos[] = {{"CABRERA", "CABRERA_1"}, {"VALIERI", "VALIERI_1"}, {"USP-UNI", "USP-UNI_1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        for (const QString& f : QDir(saida.pasta.path()).entryList({"*.pdf"}, QDir::Files))
            QFile::remove(saida.pasta.path() + "/" + f);
        const QString pdf = Imprimir(c.codigo, c.lista, false);
        ASSERT_FALSE(pdf.isEmpty());
        const QStringList gravados = TextosGravados(marcas);
        EXPECT_FALSE(gravados.isEmpty());
        EXPECT_EQ(PalavrasDoPdf(pdf), gravados);
    }
}

TEST_F(ScriptsPdf, CabreraLeavesOutTheValueOffTheSheet) {
    Imprimir("CABRERA", "CABRERA_1", false);
    const QStringList gravados = TextosGravados(marcas);
    // Row 15's "41°" would stand 0.49 cm from the left edge: its arc only.
    ASSERT_EQ(marcas.size(), 21u);
    EXPECT_EQ(ContarOps(marcas[14], OpGravada::Texto), 0);
    EXPECT_EQ(ContarOps(marcas[14], OpGravada::Arco), 1);
    EXPECT_FALSE(gravados.contains(QString::fromUtf8("41°")));
    EXPECT_TRUE(gravados.contains(QString::fromUtf8("80°")));
}

// The mirrored page is the normal page turned over left to right: each text stands at the
// mirrored place and still reads forwards.
TEST_F(ScriptsPdf, JarabakOnTheMirroredPageIsTheExactMirror) {
    const QString normal = Imprimir("JARABAK", "JARABAK_1", false);
    ASSERT_FALSE(normal.isEmpty());
    const QString pastaNormal = saida.pasta.path() + "/normal.pdf.keep";
    ASSERT_TRUE(QFile::rename(normal, pastaNormal));
    const QString espelhado = Imprimir("JARABAK", "JARABAK_1", true);
    ASSERT_FALSE(espelhado.isEmpty());
    const auto a = PalavrasComCaixa(pastaNormal);
    const auto b = PalavrasComCaixa(espelhado);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    const double largura = PrnLargura / 566.9 / 2.54 * 72;
    // Match each normal word with the mirrored word of the same text nearest its mirror place.
    std::vector<bool> usado(b.size(), false);
    for (const PalavraPdf& p : a) {
        SCOPED_TRACE(p.texto.toStdString());
        double melhor = 1e9;
        std::size_t k = b.size();
        for (std::size_t i = 0; i < b.size(); ++i) {
            if (usado[i] || b[i].texto != p.texto) continue;
            const double d = std::hypot(b[i].x - (largura - p.x), b[i].y - p.y);
            if (d < melhor) melhor = d, k = i;
        }
        ASSERT_LT(k, b.size());
        usado[k] = true;
        EXPECT_LT(melhor, 0.5);
    }
}

TEST_F(ScriptsPdf, BimlerPageMirrorsArcsAndKeepsTextsForward) {
    const QString pdf = Imprimir("BIMLERII", "BIMLERII_1", true);
    ASSERT_FALSE(pdf.isEmpty());
    const QString bbox = RodarPoppler("pdftotext", {"-bbox", pdf, "-"});
    const QRegularExpression palavra(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    const double w = PrnLargura / 566.9, h = PrnAltura / 567.0;
    const auto pt = [](double cm) { return cm / 2.54 * 72; };
    bool achou = false;
    for (auto it = palavra.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(5) != "71") continue;
        achou = true;
        EXPECT_NEAR((m.captured(1).toDouble() + m.captured(3).toDouble()) / 2, pt(w - 6.472), pt(0.15));
        EXPECT_NEAR((m.captured(2).toDouble() + m.captured(4).toDouble()) / 2, pt(h - 12.698), pt(0.15));
    }
    EXPECT_TRUE(achou) << bbox.toStdString();
    // The arcs are drawn on the mirrored page too (their angles through EspelharAng).
    for (std::size_t i = 0; i < marcas.size(); ++i) {
        if (marcas[i].op != "DrwTraArcoAng") continue;
        EXPECT_GE(ContarOps(marcas[i], OpGravada::Arco), 1) << "row " << i + 1;
    }
}
