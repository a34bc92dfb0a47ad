// The tracing dispatcher and the run around a script: the code table, the derived landmarks
// and the run's copy of the landmarks, the maintenance report, call markers, curves, and
// geometry that runs far off the picture.
#include "engine_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <map>
#include <set>

#include "platform/surface_image.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class MotorDespacho : public MotorFixture {};

// Codes are numbered from 1 but the list is indexed from 0, so entry i becomes landmark i + 1 once
// the list goes through Definir. The tests below rely on this when they overwrite entries.
QStringList Codigos(int n, const QString& prefixo) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << prefixo + QString::number(i);
    return l;
}

}  // namespace

TEST_F(MotorDespacho, CodeTableAsWritten) {
    // Two columns of the table, left then right, as the analyses' documentation lists them.
    const char* const linhas[][2] = {
        {"3MOLARES", "Tracado3Molares"}, {"AEREA", "TracadoAerea"},       {"ALEX", "TracadoAlex"},
        {"ANDREWS", ""},                 {"ARCOS", "TracadoArcos"},       {"ARNETT", "TracadoArnett"},
        {"BIMLER", "TracadoBimler"},     {"BIMLERII", "TracadoBimlerII"}, {"BOLTON", ""},
        {"BORDELI", ""},                 {"BR", "TracadoBr"},             {"CABRERA", "TracadoCabrera"},
        {"CARPAL", "TracadoCarpal"},     {"CEEO", "TracadoCeeo"},         {"CENO", "TracadoCeno"},
        {"CRESCIM", ""},                 {"DELMANTO", "TracadoDelmanto"}, {"DOWNS", "TracadoDowns"},
        {"FACIAL-L", "TracadoFacialL"},  {"FAC-LS", "TracadoFacialL"},    {"FACIAL-F", "TracadoFacialF"},
        {"FAC-FS", "TracadoFacialF"},    {"FOB-USP", "TracadoFobUsp"},    {"FONSECA", "TracadoFonseca"},
        {"GVOINTER", "TracadoGvoInter"}, {"HOMENETO", "TracadoHomeneto"}, {"IBEO", "TracadoIbeo"},
        {"JARABAK", "TracadoJarabak"},   {"KORKHAUS", "TracadoKorkhaus"}, {"MACNAMAR", "TracadoMacNamar"},
        {"MOYERS", ""},                  {"NANCE", ""},                   {"PDRFAC", "TracadoPdrFac"},
        {"PETROVIC", "TracadoPetrovic"}, {"PROFIS", "TracadoProfis"},     {"RICK-F07", "TracadoRickF07"},
        {"RICK-F15", "TracadoRickF15"},  {"RICK-F18", "TracadoRickF18"},  {"RICK-L11", "TracadoRickL11"},
        {"RICK-L15", "TracadoRickL15"},  {"RICK-L33", "TracadoRickL33"},  {"RICK-MOD", "TracadoRickMod"},
        {"ROCABADO", "TracadoRocabado"}, {"SAOS", "TracadoSaos"},         {"SASSOUNI", "TracadoSassouni"},
        {"SCHWARZ", "TracadoSchwarz"},   {"SORRISO", "TracadoSorriso"},   {"STEINER", "TracadoSteiner"},
        {"TPI", "TracadoTpi"},           {"TREVISI", "TracadoTrevisi"},   {"TSUJI", "TracadoTsuji"},
        {"TWEED", "TracadoTweed"},       {"UFPR", "TracadoUfpr"},         {"UFPR-DDF", "TracadoUfprDde"},
        {"UNESP", "TracadoUnesp"},       {"UNICAMP", "TracadoUnicamp"},   {"USP", "TracadoUsp"},
        {"USP-UNI", "TracadoUspUni"},    {"VALIERI", "TracadoValieri"},   {"WITS", "TracadoWits"},
        {"WYLIE", "TracadoWylie"},
    };
    // Both sides go into maps, so the order of the rows does not matter. A map would also hide a
    // code listed twice, which is why the raw size of 61 is checked as well.
    std::map<QString, QString> esperado;
    for (const auto& l : linhas) esperado[l[0]] = l[1];
    std::map<QString, QString> tabela;
    for (const LinhaTracado& l : TabelaTracados()) tabela[l.Codigo] = l.Script;
    EXPECT_EQ(TabelaTracados().size(), 61u);
    EXPECT_EQ(tabela, esperado);
    // Of the 61 codes, 6 have no script, and the two facial scripts serve two codes each: 61 - 6 -
    // 2 = 53 different names.
    EXPECT_EQ(NomesScripts().size(), 53u);
    // A script can only be put in a slot that exists. An unknown name is refused, and so is a
    // valid code whose script name is empty.
    EXPECT_FALSE(SetScriptTracado("TracadoNada", [](MotorTraco&) {}));
    EXPECT_FALSE(SetScriptTracado("ANDREWS", [](MotorTraco&) {}));
}

TEST_F(MotorDespacho, CodesCompareExactlyAndShareScripts) {
    Definir({"N", "A"});
    Pos("N", 2, 5);
    Pos("A", 6, 5);
    // In master mode the engine shows its messages, so the empty message list checked at the end
    // means that unknown codes and codes without a script are passed over silently.
    FlagMaster = 1;
    int vezesL = 0;
    // The slot is addressed here by an analysis code, yet the script belongs to the shared name
    // TracadoFacialL. That is why FAC-LS runs it too, while Facial-L, differing only in case, does
    // not.
    ASSERT_TRUE(SetScriptTracado("FACIAL-L", [&vezesL](MotorTraco& m) {
        ++vezesL;
        m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    }));
    struct Caso {
        const char* codigo;
        int vezes;
    };
    const Caso casos[] = {{"FACIAL-L", 1}, {"FAC-LS", 1}, {"Facial-L", 0}, {"ANDREWS", 0},
                          {"NANCE", 0},    {"", 0},       {"XYZ", 0}};
    for (const Caso& c : casos) {
        vezesL = 0;
        pic.LimparOps();
        Tipo().Analises[1].Codigo = c.codigo;
        TracarAnalise(e);
        EXPECT_EQ(vezesL, c.vezes) << c.codigo;
        EXPECT_EQ(Segs().size(), static_cast<std::size_t>(c.vezes)) << c.codigo;
    }
    // No analysis chosen.
    e.AnaAtual = 0;
    // The last code in the loop had no script either, so the counter and the chosen analysis are
    // both set afresh to test index 0 by itself.
    vezesL = 0;
    TracarAnalise(e);
    EXPECT_EQ(vezesL, 0);
    EXPECT_TRUE(MsgTeste::Registros().empty());
    // The stored script refers to the local counter vezesL. The slot is emptied before the test
    // returns, so that no later run can call a script whose counter is gone.
    SetScriptTracado("TracadoFacialL", {});
}

TEST_F(MotorDespacho, DerivedLandmarksLiveInTheRunsCopy) {
    QStringList cods = Codigos(120, "P");
    // Index 10 is landmark 11 and index 40 is landmark 41. With 120 landmarks defined, the first
    // derived one must get number 121.
    cods[10] = "11";
    cods[40] = "41i";
    cods[0] = "A";
    cods[1] = "N";
    Definir(cods);
    Pos("11", 2, 4);
    Pos("41i", 4, 2);
    Pos("A", 6, 5);
    Pos("N", 2, 5);
    QTemporaryDir pasta;
    const QString base = pasta.path() + "/00001-A";
    // The file written before the runs is the reference: if a run altered the stored tracing, the
    // second write further down would give different bytes.
    ASSERT_EQ(GrvArqTra(base, tra, {}), 0);
    const QByteArray antes = LerTudo(base + ".TC6");

    std::vector<int> numeros;
    auto s = [&](MotorTraco& m) {
        // The mean of (2, 4) and (4, 2) is (3, 3). Its number is noted while the script runs, to
        // compare the two runs.
        m.NovoPtMedia("11", "41i", "Inc");
        numeros.push_back(LocPontoCod(m.Estado(), "Inc", false));
        m.DrwTraRetaPP("N", "Inc", 0, 0, "", "");
        m.NovoPtDxDy("N", 0, -0.5f, "A");   // over the marked A, for this run only
        m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    };
    Rodar(s);
    // The second run must find Inc already registered and reuse 121. If it added the code again,
    // the number would move to 122 and the sequence would hold the code twice.
    Rodar(s);
    EXPECT_EQ(numeros, (std::vector<int>{121, 121}));
    EXPECT_EQ(e.CodigosSeq.count(" Inc "), 1);
    EXPECT_EQ(Tipo().NumPontos, 121);
    const auto segs = Segs();
    // Two lines from each of the two runs. The line to A ends at (2, 4.5), half a centimetre below
    // N, and not at the marked (6, 5), because the derived A replaces it within the run.
    ASSERT_EQ(segs.size(), 4u);
    EXPECT_SEG(segs[0], 2, 5, 3, 3);
    EXPECT_SEG(segs[1], 2, 5, 2, 4.5);
    EXPECT_SEG(segs[3], 2, 5, 2, 4.5);
    // The tracing itself is untouched: it writes the same bytes, and the next run draws the
    // stored A again.
    EXPECT_FLOAT_EQ(tra.PtX[1], 6);
    // A new DrawTable is not needed for this check: writing to the same base name replaces the
    // first file, whose bytes are already held in antes.
    ASSERT_EQ(GrvArqTra(base, tra, {}), 0);
    EXPECT_EQ(LerTudo(base + ".TC6"), antes);
    pic.LimparOps();
    // This script derives nothing, so the line can reach (6, 5) only if the run starts from a
    // fresh copy of the marked landmarks and not from the A left by the earlier runs.
    Rodar([](MotorTraco& m) { m.DrwTraRetaPP("N", "A", 0, 0, "", ""); });
    ASSERT_EQ(Segs().size(), 1u);
    EXPECT_SEG(Segs()[0], 2, 5, 6, 5);

    // Other derived points: 5 mm below, 7.2 cm along S-N (on S when they coincide).
    Definir({"11d", "S", "N"});
    Pos("11d", 3, 3);
    Pos("S", 1, 1);
    Pos("N", 1, 11);
    Rodar([](MotorTraco& m) {
        m.NovoPtDxDy("11d", 0, -0.5f, "11dS");
        m.NovoPtDist("S", "N", 7.2f, "F");
    });
    // The working coordinates stay readable after the run: 3 - 0.5 = 2.5 for the first point, and
    // 1 + 7.2 = 8.2 along the vertical from S towards N.
    EXPECT_FLOAT_EQ(e.TrabY[LocPontoCod(e, "11dS", false)], 2.5f);
    EXPECT_FLOAT_EQ(e.TrabY[LocPontoCod(e, "F", false)], 8.2f);
    // With N on S there is no direction to measure along. The derived point must fall back on S
    // itself and not become a division by zero.
    Pos("N", 1, 1);
    Rodar([](MotorTraco& m) { m.NovoPtDist("S", "N", 7.2f, "F"); });
    EXPECT_FLOAT_EQ(e.TrabX[LocPontoCod(e, "F", false)], 1);
    EXPECT_FLOAT_EQ(e.TrabY[LocPontoCod(e, "F", false)], 1);
}

TEST_F(MotorDespacho, Bounds) {
    // With all 250 numbers in use a new code gets none and reads landmark 0.
    QStringList cods = Codigos(249, "P");
    // 249 landmarks leave exactly one free number, so Q1 takes 250 and Q2 finds the table full.
    Definir(cods);
    Pos("P1", 3, 3);
    Rodar([](MotorTraco& m) {
        m.NovoPtDxDy("P1", 1, 1, "Q1");
        m.NovoPtDxDy("P1", 2, 2, "Q2");
    });
    EXPECT_EQ(Tipo().NumPontos, 250);
    EXPECT_EQ(LocPontoCod(e, "Q1", false), 250);
    EXPECT_EQ(LocPontoCod(e, "Q2", false), 0);
    // Had Q2 been written to landmark 0, the value here would be 3 + 2 = 5. The unchanged 0.5
    // shows that the failed registration leaves that entry alone, while Q1 holds 3 + 1 = 4.
    EXPECT_FLOAT_EQ(e.TrabX[0], 0.5f);
    EXPECT_FLOAT_EQ(e.TrabX[250], 4);

    // Curves keep the first 40 (arch) and 50 codes.
    Definir(Codigos(60, "C"));
    for (int i = 1; i <= 60; ++i) Pos("C" + QString::number(i), 0.2f * i, 2);
    const QString lista = Codigos(60, "C").join(' ');
    // 45 codes lie between the two limits: the arch form must cut them to 40, while the plain
    // curve would still take them. The list of 60 exceeds the plain curve's limit of 50.
    const QString lista45 = Codigos(45, "C").join(' ');
    pic.LimparOps();
    Rodar([&](MotorTraco& m) { m.DrwTraArcoBezier(lista45, ""); });
    // A span between neighbouring codes is drawn as 16 segments, so 40 codes give 39 spans and 624
    // segments, and 50 codes give 49 spans and 784.
    EXPECT_EQ(Segs().size(), 16u * 39);
    pic.LimparOps();
    Rodar([&](MotorTraco& m) { m.DrwTraBezier(lista, ""); });
    EXPECT_EQ(Segs().size(), 16u * 49);
    // The points are 0.2 cm apart, so an end at x = 10 shows that the curve stops at code 50 and
    // that the later ones were dropped, not the first.
    EXPECT_NEAR(Segs().back().x2, 0.2 * 50, 1e-4);
}

TEST_F(MotorDespacho, Curves) {
    Definir({"D6id", "A43", "AII", "A33", "D6ie", "X0", "X1", "X2"});
    Pos("D6id", 1, 1);
    Pos("A43", 4, 5);
    Pos("X0", 0.0f, 3);
    Pos("X1", 1, 3);
    Pos("X2", 2, 3);
    // Two codes: a straight run of 17 points.
    Rodar([](MotorTraco& m) { m.DrwTraBezier("D6id A43", "VERM3"); });
    // A curve starts with a dot at its first point and goes on with lines, so 17 points give one
    // dot and 16 segments.
    ASSERT_EQ(pic.DoTipo(OpGravada::Ponto).size(), 1u);
    const auto segs = Segs();
    ASSERT_EQ(segs.size(), 16u);
    EXPECT_NEAR(segs.front().x1, 1, 1e-4);
    EXPECT_NEAR(segs.front().y1, 1, 1e-4);
    // The direction from D6id to A43 is (3, 4). The cross product with it is zero for a point on
    // that straight line, so the check holds without knowing how the points are spaced.
    for (const Seg& g : segs) EXPECT_NEAR((g.x2 - 1) * 4 - (g.y2 - 1) * 3, 0, 1e-3);
    EXPECT_NEAR(segs.back().x2, 4, 1e-4);
    EXPECT_NEAR(segs.back().y2, 5, 1e-4);
    EXPECT_EQ(segs[0].cor, 0xFF);
    EXPECT_EQ(segs[0].largura, 2);
    // The arch form runs through the averaged points 0.25, 1 and 1.75.
    pic.LimparOps();
    Rodar([](MotorTraco& m) { m.DrwTraArcoBezier("X0 X1 X2", ""); });
    const auto arco = Segs();
    ASSERT_EQ(arco.size(), 32u);
    // The ends of the arch are pulled a quarter of the way towards their neighbours, from 0 to
    // 0.25 and from 2 to 1.75, while the middle of three evenly spaced points stays at 1. Segment
    // 15 closes the first span.
    EXPECT_NEAR(arco[0].x1, 0.25, 1e-4);
    EXPECT_NEAR(arco[15].x2, 1, 1e-4);
    EXPECT_NEAR(arco[31].x2, 1.75, 1e-4);
    EXPECT_EQ(arco[0].cor, 0xC000C0);
    EXPECT_EQ(arco[0].largura, 1);
    EXPECT_EQ(arco[0].estilo, 0);
    // One code: a single point.
    pic.LimparOps();
    // A single code has no span to draw, so just the starting dot remains.
    Rodar([](MotorTraco& m) { m.DrwTraBezier("X1", ""); });
    EXPECT_EQ(pic.DoTipo(OpGravada::Ponto).size(), 1u);
    EXPECT_TRUE(Segs().empty());
}

TEST_F(MotorDespacho, MaintenanceReport) {
    QStringList cods = Codigos(7, "P");
    cods[6] = "Xi";
    cods[0] = "N";
    Definir(cods);
    // Xi is defined for the exam type as landmark 7 but is left out of the analysis's own
    // sequence, whereas Zz is defined nowhere. The two cases lead to different messages.
    e.CodigosSeq = " N ";
    FlagMaster = 1;
    auto s = [](MotorTraco& m) {
        m.DrwTraRetaPP("N", "Xi", 0, 0, "", "");
        m.DrwTraRetaPP("Xi", "Zz", 0, 0, "", "");
    };
    for (const char* resposta : {"Copiar", "OK"}) {
        // The known clipboard text makes both outcomes visible: Copiar must replace it, and OK
        // must leave it as it was.
        QGuiApplication::clipboard()->setText("antes");
        MsgTeste::Limpar();
        // The answers are used in order: OK closes the message about Zz, and the second answer
        // goes to the list of missing landmarks.
        MsgTeste::Responder({"OK", resposta});
        Rodar(s);
        const auto& r = MsgTeste::Registros();
        // Xi is used by both lines of the script but appears once in the list. The number copied
        // for it, 007, is its place among the landmarks of the exam type.
        ASSERT_EQ(r.size(), 2u) << resposta;
        EXPECT_EQ(r[0].fig, "3");
        EXPECT_EQ(r[0].linhas, QStringList{"Ponto [Zz] inexistente."});
        EXPECT_EQ(r[1].fig, "2");
        EXPECT_EQ(r[1].linhas, (QStringList{"Os Pontos Xi",
                                            QString::fromUtf8("estão faltando na lista de pontos desta análise")}));
        EXPECT_EQ(r[1].botoes, (QStringList{"Copiar", "OK"}));
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  QString(resposta) == "Copiar" ? QString("Xi:  007") : QString("antes"));
    }
    // Outside master mode nothing is shown.
    FlagMaster = 0;
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    Rodar(s);
    EXPECT_TRUE(MsgTeste::Registros().empty());
}

TEST_F(MotorDespacho, CallMarkersComeFirst) {
    Definir({"N", "A", "B", "VVi", "VVs", "Me'", "Pn", "Gl'", "Tr'"});
    Pos("N", 2, 5);
    Pos("A", 6, 5);
    Pos("B", 2, 9);
    struct Caso {
        std::function<void(MotorTraco&)> chamada;
        QString nome;
        QStringList args;
    };
    // The expected arguments are text: floats appear in short decimal form, such as 0.1 and 7.2,
    // and empty strings keep their place. Operations that draw nothing, such as NovoPtMedia and
    // LocPontoCod, must leave a marker as well.
    const std::vector<Caso> casos = {
        {[](MotorTraco& m) { m.DrwTraRetaPP("N", "A", 0, 3, "", "A:"); }, "DrwTraRetaPP", {"N", "A", "0", "3", "", "A:"}},
        {[](MotorTraco& m) { m.DrwTraRetaPtMedio("N", "A", "B", -0.5f, 0.1f, "VERM", ""); },
         "DrwTraRetaPtMedio", {"N", "A", "B", "-0.5", "0.1", "VERM", ""}},
        {[](MotorTraco& m) { m.DrwTraRetaInters("N", "A", "", "", "B", "N", 1, 2, "", ""); },
         "DrwTraRetaInters", {"N", "A", "", "", "B", "N", "1", "2", "", ""}},
        {[](MotorTraco& m) { m.DrwTraPerpPt("N", "A", "B", 1, 2, "", ""); }, "DrwTraPerpPt", {"N", "A", "B", "1", "2", "", ""}},
        {[](MotorTraco& m) { m.DrwTraPerpNorm("N", "A", "B", 1, 2, "", ""); }, "DrwTraPerpNorm", {"N", "A", "B", "1", "2", "", ""}},
        {[](MotorTraco& m) { m.DrwTraParalPerp("N", "A", "B", "N", 0, 0, "", ""); }, "DrwTraParalPerp", {"N", "A", "B", "N", "0", "0", "", ""}},
        {[](MotorTraco& m) { m.DrwTraParalCruz("N", "A", "N", "B", "B", 1, 0, "", ""); }, "DrwTraParalCruz", {"N", "A", "N", "B", "B", "1", "0", "", ""}},
        {[](MotorTraco& m) { m.DrwTraParalPP("N", "A", "B", "N", "A", 0, 0, "", ""); }, "DrwTraParalPP", {"N", "A", "B", "N", "A", "0", "0", "", ""}},
        {[](MotorTraco& m) { m.DrwTraOrtogPP("N", "A", "B", "N", "A", 0, 0, "", ""); }, "DrwTraOrtogPP", {"N", "A", "B", "N", "A", "0", "0", "", ""}},
        {[](MotorTraco& m) { m.DrwTraProjBissetriz("N", "A", "N", "B", "A", "B", 0, 2, "", ""); },
         "DrwTraProjBissetriz", {"N", "A", "N", "B", "A", "B", "0", "2", "", ""}},
        {[](MotorTraco& m) { m.DrwTraArcoAng("N", "A", "A", "A", "B", 0, 0, "", ""); }, "DrwTraArcoAng", {"N", "A", "A", "A", "B", "0", "0", "", ""}},
        {[](MotorTraco& m) { m.DrwTraAngulo("N", "A", "N", "B", "", 0, 0, 1.5f, 0); }, "DrwTraAngulo", {"N", "A", "N", "B", "", "0", "0", "1.5", "0"}},
        {[](MotorTraco& m) { m.DrwTraBezier("N A B", "VERM3"); }, "DrwTraBezier", {"N A B", "VERM3"}},
        {[](MotorTraco& m) { m.DrwTraArcoBezier("N A B", ""); }, "DrwTraArcoBezier", {"N A B", ""}},
        {[](MotorTraco& m) { m.NovoPtMedia("N", "A", "Q"); }, "NovoPtMedia", {"N", "A", "Q"}},
        {[](MotorTraco& m) { m.NovoPtDxDy("N", 0, -0.5f, "Q"); }, "NovoPtDxDy", {"N", "0", "-0.5", "Q"}},
        {[](MotorTraco& m) { m.NovoPtDist("N", "A", 7.2f, "Q"); }, "NovoPtDist", {"N", "A", "7.2", "Q"}},
        {[](MotorTraco& m) { m.DefJanVViVVs(); }, "DefJanVViVVs", {}},
        {[](MotorTraco& m) { m.LocPontoCod("B"); }, "LocPontoCod", {"B"}},
    };
    for (const Caso& c : casos) {
        pic.LimparOps();
        Rodar(c.chamada);
        // Has to stop the test here, since front() on an empty list is undefined.
        ASSERT_FALSE(pic.Ops().empty()) << c.nome.toStdString();
        const OpGravada& primeira = pic.Ops().front();
        EXPECT_EQ(primeira.tipo, OpGravada::Marcador) << c.nome.toStdString();
        EXPECT_EQ(primeira.texto, c.nome);
        EXPECT_EQ(primeira.args, c.args) << c.nome.toStdString();
        // One marker for one script call: an operation that works through another must not leave a
        // second marker for the inner one.
        EXPECT_EQ(Marcas().size(), 1u) << c.nome.toStdString();
    }
}

TEST_F(MotorDespacho, HostileGeometryStaysFinite) {
    Definir({"P", "Q", "R", "S", "T", "U", "V", "W"});
    Pos("P", 2, 5);
    Pos("Q", 6, 5);
    Pos("R", 2, 7);
    // Floats near 7 are about 4.8e-7 apart, so this literal becomes the next float above 7 and the
    // lines are not exactly parallel. A test for exact parallelism would let them through.
    Pos("S", 6, 7.0000004f);   // R-S nearly parallel to P-Q: crossings ~10^8 cm away
    Pos("T", 4, 4);
    Pos("U", 4, 4);            // T and U coincide; V and W stay unmarked
    auto s = [](MotorTraco& m) {
        m.DrwTraRetaInters("P", "Q", "", "", "R", "S", 0, 0, "VERM3", "A:");
        m.DrwTraRetaInters("R", "S", "P", "Q", "", "", 0, 0, "", "A:");
        m.DrwTraAngulo("P", "Q", "R", "S", "", 0, 0, 1.5f, 0);
        m.DrwTraAngulo("P", "Q", "R", "S", "T", 0, 0, 1.5f, 0);
        m.DrwTraArcoAng("T", "U", "U", "T", "U", 0, 0, "", "M: N: O:");
        m.DrwTraRetaPP("T", "U", 1, 1, "", "A:");
        m.DrwTraPerpPt("T", "U", "P", 1, 1, "", "A:");
        m.DrwTraParalPP("T", "U", "V", "W", "P", 1, 1, "", "A: B: C:");
        m.DrwTraOrtogPP("V", "W", "T", "U", "P", 1, 1, "", "A:");
        m.DrwTraProjBissetriz("P", "Q", "P", "R", "T", "U", 1e8f, 1e8f, "", "A: B: C:");
        m.DrwTraParalCruz("P", "Q", "R", "S", "T", 1e8f, 1e8f, "", "A:");
        m.DrwTraBezier("V W T U", "");
        // 3e38 still fits in a float, whose largest value is about 3.4e38. Z2 adds the same again,
        // and the sum of 6e38 would become infinite if it were stored unbounded.
        m.NovoPtDxDy("P", 3e38f, 3e38f, "Z1");
        m.NovoPtDxDy("Z1", 3e38f, 3e38f, "Z2");
        m.DrwTraRetaPP("P", "Z1", 0, 0, "", "A:");
        m.DrwTraRetaPP("P", "Z2", 0, 0, "", "A:");
    };
    Rodar(s);
    // Values must print as 1 to 12 plain digits with an optional degree sign, which rules out nan,
    // inf, a minus sign and exponents.
    const QRegularExpression numero(QString::fromUtf8("^[0-9]{1,12}°?$"));
    for (const OpGravada& op : pic.Ops()) {
        // The fields are checked whatever the kind of operation. The bound of 1e6 matters besides
        // finiteness, because a finite coordinate can still be far too large to draw.
        for (double v : {op.p1.x(), op.p1.y(), op.p2.x(), op.p2.y(), op.arco.centro.x(), op.arco.centro.y(),
                         op.arco.rx, op.arco.ini, op.arco.fim}) {
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_LT(std::fabs(v), 1e6);
        }
        if (op.tipo == OpGravada::Texto)
            EXPECT_TRUE(numero.match(op.texto).hasMatch()) << op.texto.toStdString();
    }
    // Without at least one text, the pattern check above would pass without having tested
    // anything.
    EXPECT_FALSE(pic.DoTipo(OpGravada::Texto).empty());
    for (int k = 0; k <= kMaxPtsTra; ++k) EXPECT_TRUE(std::isfinite(e.TrabX[k]) && std::isfinite(e.TrabY[k]));
    // The same run on the picture's image ends.
    SurfaceImagem img(640, 480);
    img.Scale(0, 480 * kCmPorPx, 640 * kCmPorPx, 0);
    // The engine now draws through a pointer to a local image. It is set back to pic below, before
    // img is destroyed, so that the fixture does not keep a dangling pointer.
    e.SupPic = &img;
    Rodar(s);
    e.SupPic = &pic;
}
