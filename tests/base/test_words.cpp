// Words, standard buttons and country labels by language.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/globals.h"
#include "base/msg.h"
#include "base/translation.h"
#include "base/words.h"
#include "fixtures/tg_writer.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Checks that captions, month and day abbreviations, code letters and country labels come out
// right for the chosen language. Most tests call Idioma, which reloads the translation state and
// rebuilds the shared word globals, then compare those globals. The button-list and country tests
// call their builder or reader directly. Tables and country files are written to a fresh temporary
// folder that serves as both program and data folder. Shown messages are recorded by MsgTeste, so
// tests can also assert silence.
class Palavras : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        DirProg = DirDados = dir.path() + "/";
        NumIdioma = 0;
        FlagMaster = 0;
        ReiniciarTraducao();
        MsgTeste::Limpar();
        MsgTeste::Responder({});
    }
    // The word globals outlive the fixture, so they are rebuilt in language 0 after the
    // translation reset; otherwise a later test could start with the words of the last language
    // used here.
    void TearDown() override {
        NumIdioma = 0;
        FlagMaster = 0;
        ReiniciarTraducao();
        MontTextosIdioma();
        MsgTeste::Limpar();
    }
    // Order matters: the language number is set and the old translation dropped before the index,
    // general and module readers run, and the texts are built last from what was loaded.
    void Idioma(int n) {
        NumIdioma = n;
        ReiniciarTraducao();
        LerIndTrad();
        LerTradGen();
        LerTradMod();
        MontTextosIdioma();
    }
};

TEST_F(Palavras, PortugueseWordsWithoutTables) {
    Idioma(0);
    EXPECT_EQ(TxtSomenteConsulta, "  (SOMENTE CONSULTA)");
    EXPECT_EQ(TxtTot, "Tot: ");
    EXPECT_EQ(TxtDia, "Dia");
    EXPECT_EQ(TxtMes, "Mês");
    EXPECT_EQ(TxtAnos, "Anos");
    EXPECT_EQ(TxtCancelar, "Cancelar");
    EXPECT_EQ(MesAbrev[1], "Jan");
    EXPECT_EQ(MesAbrev[12], "Dez");
    EXPECT_EQ(DiaSemAbrev[1], "Dom");
    EXPECT_EQ(DiaSemAbrev[7], "Sab");
    EXPECT_EQ(QtdStatusDente, 9);
    EXPECT_EQ(CodStatusDente[2], "INC");
    EXPECT_EQ(CodStatusDente[5], "");
    EXPECT_EQ(CodECivil, " SCVDAO");
    // The leading blank makes position 1 the first real code, matching the lists that count from
    // 1.
    EXPECT_EQ(CodSexo, " MF");
}

TEST_F(Palavras, TranslatedWordsAndAbbreviationsThatDoNotSplitRight) {
    // Keys carry no outer spaces, yet the results keep them: "Tot:" becomes "Total: " with its
    // trailing blank. The weekday translation supplies three words for seven places, so entries 1
    // to 3 change and 4 to 7 stay.
    GravarTabelaTg(DirProg, 2,
                   {SecaoGen({Gen(9, "Tot:", "Total:"), Gen(9, "(SOMENTE CONSULTA)", "(READ ONLY)"),
                              Gen(9, "Dom Seg Ter Qua Qui Sex Sab", "Sun Mon Tue"),
                              Gen(9, "Jan Fev Mar Abr Mai Jun Jul Ago Set Out Nov Dez",
                                  "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec Extra")}),
                    Secao("MODULOS", {})});
    Idioma(2);
    EXPECT_EQ(TxtTot, "Total: ");
    EXPECT_EQ(TxtSomenteConsulta, "  (READ ONLY)");
    EXPECT_EQ(DiaSemAbrev[2], "Mon");
    EXPECT_EQ(DiaSemAbrev[4], "Qua");  // missing words keep Portuguese
    EXPECT_EQ(DiaSemAbrev[7], "Sab");
    EXPECT_EQ(MesAbrev[12], "Dec");    // an extra word is dropped
}

// entrada counts from 1, and tecla is the letter after the & with its case kept: "E&ditar" gives
// "d".
struct CasoBotao {
    int idioma;
    int entrada;
    const char* titulo;
    const char* tecla;
};

TEST_F(Palavras, StandardButtonsByLanguage) {
    const std::vector<CasoBotao> casos = {
        {0, 1, "&Incluir", "I"},   {0, 3, "E&ditar", "d"},  {0, 9, "&Vídeo", "V"},   {0, 11, "A&juda", "j"},
        {1, 3, "E&ditar", "d"},    {1, 5, "C&ambiar", "a"}, {1, 10, "Im&primir", "p"}, {2, 3, "E&dit", "d"},
        {2, 8, "&Cancel", "C"},    {2, 9, "&Screen", "S"},  {2, 4, "Se&arch", "a"},  {7, 5, "&Trocar", "T"},
    };
    // The blank at index 0 lines the codes up with button entries 1 to 11.
    const std::array<const char*, 12> codigos = {"", "Inc", "Exc", "Edi", "Loc", "Tro", "Ord", "Ok", "Can", "Vid", "Imp", "Aju"};
    for (const CasoBotao& c : casos) {
        Idioma(c.idioma);
        ASSERT_EQ(QtdBtnPadrao, 11) << c.idioma;
        EXPECT_EQ(TitBtnPadrao[c.entrada], QString::fromUtf8(c.titulo)) << c.idioma << " " << c.entrada;
        EXPECT_EQ(TeclaBtnPadrao[c.entrada], c.tecla) << c.idioma << " " << c.entrada;
        // Colours follow the code and not the caption, so they must be the same in every language.
        for (int i = 1; i <= 11; ++i) EXPECT_EQ(CorBtnPadrao[i], CorCodBtnPadrao(codigos[i]));
    }
    // Red is the low byte, then green, then blue: 192 + 192 * 65536 = 12583104.
    EXPECT_EQ(CorCodBtnPadrao("Edi"), 192 + 0 * 256 + 192 * 65536);
    EXPECT_EQ(CorCodBtnPadrao("Exc"), 255 + 255 * 256);
    EXPECT_EQ(CorCodBtnPadrao("Xyz"), 0);
    EXPECT_TRUE(MsgTeste::Registros().empty());  // built-in lists are silent, master mode or not
}

TEST_F(Palavras, CodeLettersByLanguage) {
    Idioma(2);
    EXPECT_EQ(QtdStatusDente, 9);
    EXPECT_EQ(CodStatusDente[1], "");
    EXPECT_EQ(CodStatusDente[2], "IN+");
    EXPECT_EQ(CodStatusDente[9], "PE+");
    EXPECT_EQ(CodECivil, " SMWDKO");
    EXPECT_EQ(CodSexo, " MF");
    // Going from language 2 to 1 shows that the letters are rebuilt and not left over: W at
    // position 3 becomes V again.
    Idioma(1);
    EXPECT_EQ(CodStatusDente[2], "INC");
    EXPECT_EQ(CodECivil, " SCVDAO");
    Idioma(5);
    EXPECT_EQ(CodStatusDente[9], "PER");
    EXPECT_EQ(CodECivil, " SCVDAO");
}

TEST_F(Palavras, MasterModeChecksOfAButtonList) {
    FlagMaster = 1;
    // Entries are split at blanks, with the code in parentheses. "&Abc" and "&axe" clash because
    // hot keys are compared without regard to case; the unknown code Qqq raises no message.
    MontBtnPadrao("Xyz(Inc) &Abc(Qqq) &axe(Exc) Sem");
    ASSERT_EQ(QtdBtnPadrao, 4);
    EXPECT_EQ(TeclaBtnPadrao[1], "");
    EXPECT_EQ(CorBtnPadrao[2], 0);    // unknown code: black
    EXPECT_EQ(TitBtnPadrao[4], "Sem");  // no "(": all caption
    const auto& r = MsgTeste::Registros();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].linhas, QStringList{"O Botão Padrão [Xyz] está sem ShortCur."});
    EXPECT_EQ(r[0].fig, "1");
    EXPECT_EQ(r[1].linhas, QStringList{"O botão [&axe] tem o mesmo ShortCut do botão [&Abc]"});
    EXPECT_EQ(r[2].linhas, QStringList{"O Botão Padrão [Sem] está sem ShortCur."});

    // Outside master mode nothing is shown and the first letter is the hot key.
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    FlagMaster = 0;
    QString lista;
    // All 25 captions start with B and have no &, so master mode would complain about them; here
    // only the first 20 places are filled, silently.
    for (int i = 0; i < 25; ++i) lista += QString("B%1(Ok) ").arg(i);
    MontBtnPadrao(lista);
    EXPECT_EQ(QtdBtnPadrao, 20);  // the table holds 20
    EXPECT_EQ(TeclaBtnPadrao[1], "B");
    EXPECT_TRUE(MsgTeste::Registros().empty());
}

struct CasoCountry {
    const char* nome;
    QByteArray conteudo;  // empty: no file
    QStringList esperado;
};

TEST_F(Palavras, CountryLabels) {
    const QStringList padrao = {"RG", "CPF", "CNPJ", "N.Fisc", "CEP", "Inscr.Est", "CRO", "Real", "Reais", "Centavo", "Centavos"};
    const std::vector<CasoCountry> casos = {
        {"missing", {}, padrao},
        {"first line empty", "\r\nDNI\r\nCUIT\r\nx\r\nCP\r\nIE\r\nMat\r\nPeso\r\nPesos\r\nCentavo\r\nCentavos\r\nmais\r\n",
         {"", "DNI", "CUIT", "x", "CP", "IE", "Mat", "Peso", "Pesos", "Centavo", "Centavos"}},
        {"four lines", "ID\r\nSSN\r\nEIN\r\nTax", {"ID", "SSN", "EIN", "Tax", "CEP", "Inscr.Est", "CRO", "Real", "Reais", "Centavo", "Centavos"}},
    };
    for (const CasoCountry& c : casos) {
        // The cases share one folder, so a file left by an earlier case would be read by a case
        // that expects none.
        QFile::remove(DirDados + "COUNTRY2.CNF");
        if (!c.conteudo.isEmpty()) GravarBytes(DirDados + "COUNTRY2.CNF", c.conteudo);
        NumIdioma = 2;
        // A stale value shows that a missing file resets the label to "RG" instead of leaving it
        // alone.
        LblRG = "velho";
        LerCountry();
        // Listed in file line order. A line that is present but empty gives an empty label, while
        // lines past the end of the file keep their defaults: four lines replace RG to N.Fisc, and
        // CEP onwards stay. A twelfth line is ignored.
        const QStringList lidos = {LblRG, LblCPF, LblCNPJ, LblNFisc, LblCEP, LblInscrEst, LblCRO, MoedaSing, MoedaPlur, CentavoSing, CentavoPlur};
        EXPECT_EQ(lidos, c.esperado) << c.nome;
    }
}

}  // namespace
