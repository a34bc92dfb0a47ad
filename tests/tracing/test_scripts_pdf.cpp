// Scripts on the real PDF printer: the texts on paper are those the run printed, a value
// off the sheet keeps its arc, and the mirrored page keeps its texts forwards.
#include "scripts_fixture.h"

#include <QDir>
#include <QRegularExpression>

#include "fixtures/poppler.h"
#include "report/relat.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class ScriptsPdf : public ScriptsFixture {
protected:
    void SetUp() override {
        ScriptsFixture::SetUp();
        ASSERT_TRUE(pasta.isValid());
        qputenv("LUMENO_PRINT_TO", pasta.path().toUtf8());
        ImpressoraTeste::Restaurar();
        PrnTwipsX = PrnTwipsY = 0;
        LerDimImpressora();
        ASSERT_FLOAT_EQ(PrnTwipsX, 2.4f);
    }
    void TearDown() override {
        qunsetenv("LUMENO_PRINT_TO");
        ScriptsFixture::TearDown();
    }
    // The page as the tracing printout scales it (the Bimler page mirrored).
    void Escala(Surface& p, bool espelhada) {
        const double w = PrnLargura / 566.9, h = PrnAltura / 567.0;
        p.SetScaleLeft(espelhada ? w : 0);
        p.SetScaleWidth(espelhada ? -w : w);
        p.SetScaleTop(h);
        p.SetScaleHeight(-h);
        p.FontName = "Arial";
        p.FontSize = 10;
        p.ForeColor = 0xC000C0;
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
        const QStringList arqs = QDir(pasta.path()).entryList({"*.pdf"}, QDir::Files, QDir::Time);
        EXPECT_EQ(arqs.size(), 1);
        return arqs.isEmpty() ? QString() : pasta.path() + "/" + arqs.first();
    }
    std::vector<MarcaScript> marcas;
    QTemporaryDir pasta;
};

}  // namespace

TEST_F(ScriptsPdf, CabreraPrintsTheTextsOnTheSheet) {
    const QString pdf = Imprimir("CABRERA", "CABRERA_1", false);
    ASSERT_FALSE(pdf.isEmpty());
    QStringList gravados;
    for (const MarcaScript& m : marcas)
        for (const OpGravada& op : m.ops)
            if (op.tipo == OpGravada::Texto) gravados << op.texto;
    QStringList papel = RodarPoppler("pdftotext", {pdf, "-"}).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    gravados.sort();
    papel.sort();
    EXPECT_EQ(papel, gravados);
    // Row 15's "41°" would stand 0.49 cm from the left edge: its arc only.
    ASSERT_EQ(marcas.size(), 21u);
    EXPECT_EQ(ContarOps(marcas[14], OpGravada::Texto), 0);
    EXPECT_EQ(ContarOps(marcas[14], OpGravada::Arco), 1);
    EXPECT_FALSE(gravados.contains(QString::fromUtf8("41°")));
    EXPECT_TRUE(gravados.contains(QString::fromUtf8("80°")));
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
