/*
 * Checks the analysis definition files from the bytes up: the coded, length-prefixed lines, the
 * fixed columns inside them, and the loaders that turn them into landmark tables and analysis
 * lists. The file tests write into a temporary program folder, either small hand-made files, some
 * damaged on purpose, or the sample definitions. The last test holds those samples to the rules
 * that the rest of the program depends on, such as fixed landmark numbers and tools whose inputs
 * come first.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

#include "analyses/geometry/def_lines.h"
#include "base/binfields.h"
#include "base/cp1252.h"
#include "base/globals.h"
#include "cephrecord/data/analysis_list.h"
#include "tools/world/analysis_tables.h"
#include "tools/world/analysis_world.h"
#include "tracing/files/analysis_defs.h"

using namespace lumeno;

namespace {

// Builds an analysis line by columns: title in 30, one mark, a blank, the code in 8, two blanks,
// then the landmark numbers from offset 42. Padding does not cut, so a title over 30 or a code
// over 8 characters would shift what follows.
QString LinhaAna(const QString& titulo, const QString& c, const QString& cod, const QString& pts) {
    return titulo.leftJustified(30) + c.leftJustified(1) + " " + cod.leftJustified(8) + "  " + pts;
}

// Writes the 2-byte little-endian length as given, whatever the body's real size, so that records
// with a false length can be made.
QByteArray Linha(int16_t n, const QByteArray& corpo) {
    QByteArray b(2, '\0');
    PutLE<int16_t>(b.data(), n);
    return b + corpo;
}

// Gives each test its own program folder, with the language and master flag at 0. DirProg is set
// before any file is written or loaded.
class PastaProg : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        DirProg = dir.path() + "/";
        NumIdioma = 0;
        FlagMaster = 0;
    }
    // The flag is a program-wide global, so a test that raises it would otherwise change the lists
    // seen by later tests.
    void TearDown() override { FlagMaster = 0; }
    void Gravar(int tipo, const QStringList& linhas) { GravarBytes(tipo, GravarLinhasDef(linhas)); }
    void GravarBytes(int tipo, const QByteArray& b) {
        QSaveFile f(ArqAnalises(tipo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        ASSERT_TRUE(f.commit());
    }
    QTemporaryDir dir;
};

}  // namespace

TEST(DefLines, EveryByteRoundTripsAndNoByteStaysPlain) {
    // A byte XORed with a key byte stays the same only when that key byte is 0, so this shows that
    // no key position from 1 to 300 is 0.
    for (int pos = 1; pos <= 300; ++pos)
        for (int b = 0; b < 256; ++b) ASSERT_NE(b ^ ChaveDef(pos), b) << pos;
    QByteArray todos;
    // 300 bytes run through all 256 values and then start again, so the first 44 values are also
    // met at a second position.
    for (int i = 0; i < 300; ++i) todos.append(static_cast<char>(i % 256));
    const QByteArray arq = GravarLinhasDef({FromCp1252(todos)});
    // The first 2 bytes are the line's length, so the comparison starts after them.
    EXPECT_NE(arq.mid(2, 300), todos);
    LeitorDef l(arq);
    EXPECT_EQ(ToCp1252(l.LerLinhaDef()), todos);
    EXPECT_EQ(l.LerLinhaDef(), FimDef);
}

TEST(DefLines, EachKindOfEndEndsTheFile) {
    // The closing line takes 3 bytes: a 2-byte length and the single Chr(26).
    const QByteArray um = GravarLinhasDef({"abc"}).chopped(3);  // "abc" without the closing line
    struct Caso { const char* nome; QByteArray resto; };
    const Caso casos[] = {
        {"Chr(26) line", GravarLinhasDef({}) + GravarLinhasDef({"xyz"})},
        {"negative length", Linha(-1, "") + GravarLinhasDef({"xyz"})},
        {"end of file", QByteArray()},
        {"length past the end", Linha(50, "short")},
        {"half a length", QByteArray(1, '\x05')},
    };
    // The readable "xyz" behind some of the endings shows that reading really stops there. The
    // third read checks that the end is sticky: the reader does not move on to later bytes once it
    // has reported FimDef.
    for (const Caso& c : casos) {
        LeitorDef l(um + c.resto);
        EXPECT_EQ(l.LerLinhaDef(), "abc") << c.nome;
        EXPECT_EQ(l.LerLinhaDef(), FimDef) << c.nome;
        EXPECT_EQ(l.LerLinhaDef(), FimDef) << c.nome << ": nothing after the end is read";
    }
}

TEST(DefColumns, AnalysisLineFields) {
    const QString l = LinhaAna("Rocabado", "C", "ROCABADO", "001 002 065");
    ASSERT_EQ(l.size(), 53);
    EXPECT_EQ(l.mid(42), "001 002 065");
    DefAnalise a;
    EXPECT_TRUE(LerLinhaAnalise(l, a));
    EXPECT_EQ(a.Titulo, "Rocabado");
    EXPECT_TRUE(a.Comparar);
    EXPECT_EQ(a.Codigo, "ROCABADO");
    ASSERT_EQ(a.NumPts, 3);
    EXPECT_EQ(a.Pts[1], 1);
    EXPECT_EQ(a.Pts[2], 2);
    EXPECT_EQ(a.Pts[3], 65);

    // Line length against number count. The counts match (length - 41) / 4 with halves rounded to
    // the even number: 43 gives 0.5, so 0; 47 gives 1.5, so 2; 55 gives 3.5, so 4. A line that
    // ends before the number columns gives 0.
    const std::pair<int, int> campos[] = {{43, 0}, {45, 1}, {47, 2}, {53, 3}, {55, 4}, {10, 0}};
    for (auto [tam, n] : campos) EXPECT_EQ(ContarCamposPts(QString(tam, 'x')), n) << tam;
    // Landmark numbers run from 1 to 250. A number outside makes the call return false, but those
    // read before it stay counted, here the 001.
    EXPECT_FALSE(LerLinhaAnalise(LinhaAna("X", "", "X", "001 251"), a)) << "a number past 250";
    EXPECT_EQ(a.NumPts, 1);
    EXPECT_FALSE(LerLinhaAnalise(LinhaAna("X", "", "X", "000"), a));
}

TEST(DefColumns, LandmarkLineFields) {
    //            1234567890123456789012345678901234567890
    QString l = QString("  1 Gnatio  23    25    Gn   5 Gnátio").leftJustified(65) + "Dica do ponto";
    // The second tool field is blank and reads as 0, yet the count is 3: it tells the last filled
    // field, not how many are filled.
    const DefPonto p = LerLinhaPonto(l);
    EXPECT_EQ(p.Ferramenta, "Gnatio");
    EXPECT_EQ(p.PtsFerramenta[1], 23);
    EXPECT_EQ(p.PtsFerramenta[2], 0);
    EXPECT_EQ(p.PtsFerramenta[3], 25);
    EXPECT_EQ(p.NumPtsFerramenta, 3);
    EXPECT_EQ(p.Cod, "Gn");
    EXPECT_EQ(p.PosLegenda, 5);
    EXPECT_EQ(p.Nome, "Gnátio");
    EXPECT_EQ(p.Dica, "Dica do ponto");
}

// The vectors are compared in order, and tool names are case-sensitive: "gnatio" finds nothing. An
// empty result also stands for a tool that needs no landmark, such as Circ.
TEST(DefTools, LandmarksEachToolNeeds) {
    EXPECT_EQ(GetPontosFerramenta("PlOcPP2"), (std::vector<int>{51, 61, 62, 36, 146}));
    EXPECT_EQ(GetPontosFerramenta("C3-Hi"), (std::vector<int>{113, 114}));
    EXPECT_EQ(GetPontosFerramenta("FrkDup"), (std::vector<int>{3, 11}));
    EXPECT_TRUE(GetPontosFerramenta("Circ").empty());
    EXPECT_TRUE(GetPontosFerramenta("gnatio").empty());
}

TEST_F(PastaProg, ListsHideAtCodesAndMasterModeAddsTheTestEntry) {
    // A definition file has landmark lines, an empty line, then analysis lines. Of these four
    // analyses, the "@" code and the one without a code stay out of the list; WITS is listed but
    // flagged as having no landmarks.
    Gravar(1, {"  1          S", "", LinhaAna("Todos", "", "@TODOS", "001"), LinhaAna("Steiner", "C", "STEINER", "001"),
               LinhaAna("Sem pontos", "", "WITS", ""), LinhaAna("Sem código", "", "", "001")});
    auto l = LerListaAnalises(1);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].Codigo, "STEINER");
    EXPECT_TRUE(l[0].TemPontos);
    EXPECT_FALSE(l[1].TemPontos);
    EXPECT_TRUE(LerListaAnalises(2).empty()) << "a missing file lists nothing";
    FlagMaster = 1;
    EXPECT_EQ(LerListaAnalises(1).back().Titulo, "Padrão Teste");
    const auto todas = MontListaAnalises();
    // Five test entries are expected although only type 1 has a file here.
    EXPECT_EQ(std::count_if(todas.begin(), todas.end(), [](auto& a) { return a.Codigo == "Teste"; }), 5);
}

TEST_F(PastaProg, DamagedFilesLoadWhatIsSound) {
    QStringList muitos;
    for (int i = 1; i <= 205; ++i) muitos << QString::number(i).rightJustified(3).leftJustified(24) + QString("P%1").arg(i);
    Gravar(1, muitos);  // no empty line, too many landmarks
    DefTipoExame def;
    bool dano = false;
    // Damage is reported through the flag while the load still succeeds with what fits: 200 of 205
    // landmarks here and 80 of 85 analyses below. Only the missing file makes it return false.
    ASSERT_TRUE(LerDefTipoExame(1, def, &dano));
    EXPECT_TRUE(dano);
    EXPECT_EQ(def.NumPontosDef, 200);
    EXPECT_EQ(def.Pontos[200].Cod, "P200");

    QStringList anas = {"  1          S", ""};
    for (int i = 1; i <= 85; ++i) anas << LinhaAna(QString("A%1").arg(i), "", QString("C%1").arg(i), "001");
    Gravar(2, anas);
    ASSERT_TRUE(LerDefTipoExame(2, def, &dano));
    EXPECT_TRUE(dano);
    EXPECT_EQ(def.NumAnalises, 80);
    EXPECT_FALSE(LerDefTipoExame(3, def, &dano)) << "missing";
}

TEST_F(PastaProg, CopiarListaPontosGrowsByToolsAndOrdersByTheFirstLine) {
    QStringList linhas;
    for (int n = 1; n <= 30; ++n) {
        QString ferr = n == 24 ? "Gnatio" : "";
        linhas << QString("%1 %2").arg(n, 3).arg(ferr.leftJustified(7)).leftJustified(24) + QString("P%1").arg(n);
    }
    linhas << "" << LinhaAna("Todos", "", "@TODOS", "002 023 024 025 001");
    Gravar(1, linhas);
    AnaPtsUsados = "024";
    EXPECT_EQ(CopiarListaPontos("Steiner", 1), "(L) Steiner   002 023 024 025");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "(L) Steiner   002 023 024 025");
}

TEST_F(PastaProg, SampleDefinitionsReadBackUndamagedAndConsistent) {
    QString erro;
    ASSERT_TRUE(mundo::GravarDefinicoes(DirProg, &erro)) << erro.toStdString();
    // Codes the scripts and measurements derive, by type: never defined in a file.
    const QStringList derivados[6] = {{},
                                      {"Inc", "INC", "Med", "MedI", "MED", "41i-11", "Ac", "F", "Pto1", "Pto2"},
                                      {"Ln", "Cl"},
                                      {"M6s", "M1s", "M6i", "M1i"},
                                      {},
                                      {"MIS", "11dS", "21dS", "12dS", "22dS", "14vS", "24vS"}};
    int total = 0;
    for (int tipo = 1; tipo <= 5; ++tipo) {
        std::array<DefTipoExame, 3> defs;
        for (int idioma = 0; idioma <= 2; ++idioma) {
            NumIdioma = static_cast<int16_t>(idioma);
            // Starts as true so that the loader has to clear it for a sound file.
            bool dano = true;
            ASSERT_TRUE(LerDefTipoExame(tipo, defs[idioma], &dano));
            EXPECT_FALSE(dano) << tipo;
        }
        NumIdioma = 0;
        const DefTipoExame& d = defs[0];
        // Landmark codes must be the same in the three languages, because measurements look
        // landmarks up by code.
        for (int idioma = 1; idioma <= 2; ++idioma)
            for (int n = 1; n <= d.NumPontosDef; ++n) EXPECT_EQ(defs[idioma].Pontos[n].Cod, d.Pontos[n].Cod);
        QSet<QString> cods;
        for (int n = 1; n <= d.NumPontosDef; ++n) {
            EXPECT_FALSE(derivados[tipo].contains(d.Pontos[n].Cod)) << d.Pontos[n].Cod.toStdString();
            EXPECT_FALSE(cods.contains(d.Pontos[n].Cod)) << "defined twice: " << d.Pontos[n].Cod.toStdString();
            cods.insert(d.Pontos[n].Cod);
        }
        // Every analysis lists a tool's landmarks before the landmark it builds.
        ASSERT_GE(d.NumAnalises, 1);
        EXPECT_TRUE(d.Analises[1].Codigo.startsWith('@'));
        EXPECT_EQ(d.Analises[1].NumPts, d.NumPontosDef) << "the first line lists every landmark";
        for (int a = 1; a <= d.NumAnalises; ++a) {
            const DefAnalise& an = d.Analises[a];
            EXPECT_GT(an.NumPts, 0) << an.Codigo.toStdString();
            QSet<int> antes;
            for (int i = 1; i <= an.NumPts; ++i) {
                const int p = an.Pts[i];
                // Walks the analysis in marking order. When a landmark is built by a tool, the
                // tool's inputs must already be in the set of earlier landmarks, or the user would
                // be asked for it too soon.
                for (int q : GetPontosFerramenta(d.Pontos[p].Ferramenta)) {
                    if (q == p) continue;
                    // In these three analyses the two Frankfort tools take landmark 95 (Po') in
                    // place of 11 (Po), so 95 is the one that must come first.
                    if (q == 11 && QStringList{"USP", "UNICAMP", "WYLIE"}.contains(an.Codigo) &&
                        (d.Pontos[p].Ferramenta == "Frk90" || d.Pontos[p].Ferramenta == "FrkDup"))
                        q = 95;
                    EXPECT_TRUE(antes.contains(q)) << an.Codigo.toStdString() << ": " << q << " before " << p;
                }
                antes.insert(p);
            }
        }
        total += static_cast<int>(LerListaAnalises(tipo).size());
    }
    // The 5 leaves room for the test entries that master mode adds to the joint list.
    EXPECT_LE(total + 5, 80);
    // The lateral numbers the tracing window and the tools rely on.
    DefTipoExame lat;
    ASSERT_TRUE(LerDefTipoExame(1, lat));
    const std::pair<int, const char*> fixos[] = {{1, "S"}, {2, "N"}, {3, "Or"}, {11, "Po"}, {13, "Ba"}, {31, "Pm"},
                                                {33, "A"}, {34, "Ena"}, {36, "Enp"}, {38, "Te"}, {46, "Xi"},
                                                {95, "Po'"}, {97, "Cc"}, {104, "O"}};
    for (auto [n, cod] : fixos) EXPECT_EQ(lat.Pontos[n].Cod, cod) << n;
    EXPECT_GE(lat.NumPontosDef, 147);
    // The writer gives the same bytes twice.
    EXPECT_EQ(GravarLinhasDef(mundo::LinhasDefinicao(1)), GravarLinhasDef(mundo::LinhasDefinicao(1)));
}
