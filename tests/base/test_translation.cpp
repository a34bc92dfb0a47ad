// Translation tables: reading ASSEMBLY.TG<n>, message and caption lookups, damaged tables.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "base/globals.h"
#include "base/translation.h"
#include "fixtures/tg_writer.h"
#include "kit/window_translation.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// The translation state lives in globals, so it is reset before and after each test. A test writes
// a table and a language file into its own folder, and the loading functions then follow the same
// path as a program start: language number first, then the table ASSEMBLY.TG<n> for it.
class Traducao : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        DirProg = dir.path() + "/";
        // The base name of the language file: with this value the loader looks for TESY6.IDI in
        // DirProg.
        ArqProduto = "TESY6";
        NumIdioma = 0;
        ReiniciarTraducao();
    }
    void TearDown() override {
        NumIdioma = 0;
        ReiniciarTraducao();
        // The folder disappears with the fixture, so the global must not go on pointing at it.
        DirProg.clear();
    }
    // Writes the table and the language file, then loads as the start-up does.
    void Carregar(int idioma, const std::vector<SecaoTg>& secoes) {
        GravarTabelaTg(DirProg, idioma, secoes);
        CarregarIdioma(idioma);
    }
    void CarregarIdioma(int idioma) {
        GravarBytes(DirProg + "TESY6.IDI", QByteArray::number(idioma) + "\r\n");
        // Tests that load several tables in a row depend on this reset, since otherwise sections
        // of the previous table could answer for the new one.
        ReiniciarTraducao();
        CarregarTraducao();
        // A failed ASSERT returns from this helper alone; the test that called it carries on.
        ASSERT_EQ(NumIdioma, idioma);
    }
    // Takes the table as raw bytes, so a test can load one that MontarTabelaTg would not produce.
    void CarregarBytes(int idioma, const QByteArray& tabela) {
        GravarBytes(DirProg + "ASSEMBLY.TG" + QString::number(idioma), tabela);
        CarregarIdioma(idioma);
    }
};

// The table of the first example, byte for byte.
QByteArray TabelaLiteral() {
    // First come the number of sections and an index line for each, with name and start. A section
    // opens with its entry count. A GENERIC entry is slot and kind, source, translation; other
    // sections also give a control name and the number of source lines. Starts count bytes from 1:
    // the index takes 3 + 13 + 13 = 29 bytes, so GENERIC begins at 30, and its 17 bytes put
    // MODULOS at 47.
    const char* linhas[] = {"2", "GENERIC  30", "MODULOS  47", "1", "1,9", "Não", "No", "1", "1,8", "", "3",
                            "O arquivo [", "{2}", "] não foi encontrado.", "File {2} not found"};
    QByteArray out;
    for (const char* l : linhas) out += ToCp1252(QString::fromUtf8(l)) + "\r\n";
    return out;
}

// The same table through the builders, so that the writer used by the other tests can be compared
// with the literal bytes.
std::vector<SecaoTg> SecoesLiterais() {
    return {SecaoGen({Gen(9, "Não", "No")}),
            Secao("MODULOS", {Ent(8, "", {"O arquivo [", "{2}", "] não foi encontrado."}, "File {2} not found")})};
}

TEST_F(Traducao, LiteralTableIsWrittenAndReadByBytePosition) {
    const QByteArray esperado = TabelaLiteral();
    // Starts are byte positions, so the accented letters must take one byte each. In UTF-8 the
    // table would be longer and the second start would be wrong.
    ASSERT_EQ(esperado.size(), 120);
    EXPECT_EQ(MontarTabelaTg(SecoesLiterais()), esperado);

    CarregarBytes(2, esperado);
    ASSERT_EQ(QtdSecoesTrad, 2);
    EXPECT_EQ(NomeSecaoTrad[1], "GENERIC");
    EXPECT_EQ(PosSecaoTrad[1], 30);
    EXPECT_EQ(PosSecaoTrad[2], 47);
    // "|" marks an argument that is not used. It differs from an empty string, which would count
    // as a part.
    EXPECT_EQ(TradTxtMod("Não", "|", "|", "|", "|", "|"), "No");
    // The source line "{2}" accepts whatever is passed as the second part, and the "{2}" of the
    // translation is then replaced by it.
    EXPECT_EQ(TradTxtMod("O arquivo [", "/x", "] não foi encontrado.", "|", "|", "|"), "File /x not found");
}

TEST_F(Traducao, PortugueseWithoutTablesJoinsTheParts) {
    // A table for language 0 is never read.
    GravarTabelaTg(DirProg, 0, SecoesLiterais());
    LerIdioma();  // no language file
    EXPECT_EQ(NumIdioma, 0);
    CarregarTraducao();
    // The table written above would turn this into "No", so the unchanged text shows that it was
    // not used.
    EXPECT_EQ(TradTxtMod("Não", "|", "|", "|", "|", "|"), "Não");
    EXPECT_EQ(TradTxtMod("O arquivo [", "/x", "] não foi encontrado.", "|", "|", "|"),
              "O arquivo [/x] não foi encontrado.");
    // The first "|" ends the list of parts, and what follows it is ignored.
    EXPECT_EQ(TradTxtMod("a", "|", "b", "c", "|", "|"), "a");
    EXPECT_EQ(TradTxtFrm("a", "b"), "ab");
    EXPECT_EQ(TradTxtMod("|"), "");

    QDialog dlg;
    dlg.setObjectName("TBase");
    dlg.setWindowTitle("Não");
    auto* lb = new QLabel("Não", &dlg);
    lb->setObjectName("Lb");
    // The usual order of calls for a window is kept here as well, to show that it leaves the
    // captions alone when there is no table.
    LerTradForm("TBase");
    TraduzirJanela(&dlg);
    EXPECT_EQ(dlg.windowTitle(), "Não");
    EXPECT_EQ(lb->text(), "Não");
}

TEST_F(Traducao, LanguageFileWhoseFirstItemIsNoNumberGivesPortuguese) {
    for (const QByteArray& conteudo : {QByteArray("dois\r\n"), QByteArray("2x\r\n"), QByteArray("99999\r\n")}) {
        // Starting from 7 shows that a bad file sets the language to 0 and does not just leave the
        // old value. "2x" is not read as 2, and 99999 does not fit in 16 bits.
        NumIdioma = 7;
        GravarBytes(DirProg + "TESY6.IDI", conteudo);
        LerIdioma();
        EXPECT_EQ(NumIdioma, 0) << conteudo.constData();
    }
    GravarBytes(DirProg + "tesy6.idi", "  1 \r\n");  // found whatever the case of its name
    QFile::remove(DirProg + "TESY6.IDI");
    LerIdioma();
    EXPECT_EQ(NumIdioma, 1);
}

// ---------------------------------------------------------------- message lookups

std::vector<SecaoTg> TabelaDeBusca() {
    // "Sim" and "Fechar" are in both sections to show which one answers. The generic "Sim" wins,
    // but the generic "Fechar" is a caption entry, so a message falls through to MODULOS. An empty
    // translation also differs by section: in GENERIC it is the result, elsewhere the source text
    // is kept.
    return {
        SecaoGen({Gen(9, "Sim", "Yes"), Gen(0, "Todos", "All"), Gen(1, "Fechar", "Close"), Gen(9, "Vazio", ""),
                  Gen(9, "Pendente", "===")}),
        Secao("MODULOS",
              {
                  Ent(8, "", {"Sim"}, "Section yes"),
                  Ent(8, "", {"Fechar"}, "Close message"),
                  Ent(1, "", {"Legenda"}, "Caption"),
                  Ent(72, "", {"Tipo72"}, "Kind 72"),
                  Ent(24, "", {"Tipo24"}, "Kind 24"),
                  Ent(8, "", {"Dois", "{a}"}, "Two {2}"),
                  Ent(8, "", {"Copiar ", "{de}", " para ", "{para}"}, "Copy {2} to {4}"),
                  Ent(8, "", {"Salvo em ", "{1}", " às ", "{2}"}, "Saved at {2} in {1}"),
                  Ent(8, "", {"Rep ", "{a}"}, "{1}{2} and {1}"),
                  Ent(8, "", {"Igual", "{a}"}, "==="),
                  Ent(8, "", {"Vazia", "{a}"}, ""),
                  Ent(8, "", {"Tres", "{a}", "{b}"}, "{3}-{2}-{1}"),
                  Ent(8, "", {"{caminho}", "Z"}, "File {1} not found {2}"),
              }),
    };
}

struct CasoMsg {
    QStringList partes;
    QString esperado;
};

// A message is looked up in GENERIC first and then in MODULOS; without a match the parts are
// joined as they are. An entry matches when it has as many source lines as there are parts, and
// each line equals its part or starts with "{". Of the kind, just the bits in 56 count: 72 is 64 +
// 8, which leaves 8, the kind of a message, while 24 is 16 + 8 and stays 24.
TEST_F(Traducao, MessageLookupsFollowKindsCountsAndPlaceholders) {
    Carregar(2, TabelaDeBusca());
    const std::vector<CasoMsg> casos = {
        {{"Sim"}, "Yes"},                          // GENERIC kind 9 wins over the section
        {{"Todos"}, "All"},                        // kind 0 serves messages
        {{"Fechar"}, "Close message"},             // kind 1 is for captions only
        {{"Vazio"}, ""},                           // empty generic translation
        {{"Pendente"}, "Pendente"},                // "===" keeps the part
        {{"Sim "}, "Sim "},                        // blanks count
        {{"sim"}, "sim"},                          // case counts
        {{"Legenda"}, "Legenda"},                  // a caption entry is no message
        {{"Tipo72"}, "Kind 72"},                   // 72 AND 56 = 8
        {{"Tipo24"}, "Tipo24"},                    // 24 AND 56 = 24
        {{"Dois", "x"}, "Two x"},                  // "{" line matches any part
        {{"Dois"}, "Dois"},                        // two lines need two parts
        {{"Dois", "x", "y"}, "Dois" "x" "y"},      // and not three
        {{"Copiar ", "a", " para ", "b"}, "Copy a to b"},  // parts 1 and 3 dropped
        {{"Copiar ", "a", " PARA ", "b"}, "Copiar a PARA b"},
        // "{k}" is part k, whatever the source line of a variable part is called.
        {{"Salvo em ", "X", " às ", "10h"}, "Saved at X in Salvo em "},
        {{"Rep ", "x"}, "Rep x and {1}"},          // only the first "{1}" is replaced
        {{"Igual", "x"}, "Igualx"},                // "===" in a section
        {{"Vazia", "x"}, "Vaziax"},                // empty in a section
        {{"Tres", "a", "b"}, "b-a-Tres"},
        {{"/x/{2}", "Z"}, "File /x/{2} not found Z"},  // filled in one pass
        {{}, ""},
    };
    // The rows list the parts in use, and the rest of the six arguments are filled with "|". For
    // the row with no parts the first argument is already the end mark, which gives an empty text.
    for (const CasoMsg& c : casos) {
        QStringList p = c.partes;
        while (p.size() < 6) p << "|";
        EXPECT_EQ(TradTxtMod(p[0], p[1], p[2], p[3], p[4], p[5]), c.esperado) << c.partes.join("+").toStdString();
    }
    // TradTxtFrm works on the window section; without one only GENERIC answers.
    EXPECT_EQ(TradTxtFrm("Sim"), "Yes");
    // "Dois" has a translation in MODULOS, but that section is not consulted for window texts, so
    // the parts are joined.
    EXPECT_EQ(TradTxtFrm("Dois", "x"), "Dois" "x");
}

// ---------------------------------------------------------------- captions

std::vector<SecaoTg> TabelaDeLegendas() {
    // A caption entry is found by control name and source text together. That lets LbNome and
    // LbNome2 translate the same "Nome:" differently, and lets BtSim have one entry for its text
    // and one for its tool tip. The pages of a tab widget share the name of the widget and differ
    // by their text. The window title is stored under the name of the window itself.
    return {
        SecaoGen({Gen(1, "&Fechar", "&Close"), Gen(1, "&Sair", "==="), Gen(9, "Sim", "Yes"), Gen(1, "Limpa", ""),
                  Gen(0, "Todos", "All")}),
        Secao("MODULOS", {}),
        Secao("FrmTeste",
              {
                  Ent(1, "FrmTeste", {"Cadastro"}, "Register"),
                  Ent(1, "LbNome", {"Nome:"}, "Name:"),
                  Ent(1, "LbNome2", {"Nome:"}, "Full name:"),
                  Ent(1, "BtSair", {"&Sair"}, "E&xit"),
                  Ent(1, "BtSim", {"Sim"}, "Yes!"),
                  Ent(1, "BtSim", {"Confirma"}, "Confirm"),
                  Ent(1, "LbAbrir", {"&Abrir"}, "&Open"),
                  Ent(1, "LbAbrir2", {"&Abrir"}, "==="),
                  Ent(8, "LbMsg", {"Mensagem"}, "Message"),
                  Ent(1, "Tb", {"Geral"}, "General"),
                  Ent(1, "Tb", {"Fotos"}, "Photos"),
                  Ent(1, "GrDados", {"Dados"}, "Data"),
                  Ent(1, "MnuArq", {"&Arquivo"}, "&File"),
                  Ent(1, "MnuAbrir", {"A&brir"}, "&Open..."),
                  Ent(1, "RbZoom", {"Zoom"}, "Zoom!"),
                  Ent(1, "RbZoom", {"Ampliar"}, "Enlarge"),
                  Ent(1, "CkSim", {"Marque"}, "Tick"),
              }),
    };
}

// GENERIC is asked by the text alone, the window section by name and text. Each control below
// stands for one outcome: found in one of them, kept by "===", emptied, or left as it was because
// name, text or kind does not fit.
TEST_F(Traducao, CaptionsComeFromGenericThenFromTheWindowSection) {
    Carregar(2, TabelaDeLegendas());
    QDialog dlg;
    dlg.setObjectName("FrmTeste");
    dlg.setWindowTitle("Cadastro");
    // The name is half of the lookup key, and the parent makes the control part of the window that
    // TraduzirJanela goes through. The dialog owns the controls from here on, so none is deleted
    // by hand.
    auto novo = [&dlg](auto* w, const char* nome) {
        w->setObjectName(nome);
        w->setParent(&dlg);
        return w;
    };
    auto* lbNome = novo(new QLabel("Nome:"), "LbNome");
    auto* lbNome2 = novo(new QLabel("Nome:"), "LbNome2");
    auto* btSair = novo(new QPushButton("&Sair"), "BtSair");
    auto* btFechar = novo(new QPushButton("&Fechar"), "BtFechar");
    auto* btSim = novo(new QPushButton("Sim"), "BtSim");
    // The tool tip is looked up under the same name as the text, with its own source text.
    btSim->setToolTip("Confirma");
    auto* ckSim = novo(new QCheckBox("Sim"), "CkSim");
    ckSim->setToolTip("Marque");
    auto* rbZoom = novo(new QToolButton, "RbZoom");
    rbZoom->setText("Zoom");
    rbZoom->setToolTip("Ampliar");
    // This property sets the button apart from an ordinary one: the entry for "Zoom" exists, yet
    // the text must stay.
    rbZoom->setProperty("ribbon", true);
    auto* lbLimpa = novo(new QLabel("Limpa"), "LbLimpa");
    auto* lbTodos = novo(new QLabel("Todos"), "LbTodos");
    auto* lbAbrir = novo(new QLabel("&Abrir"), "LbAbrir");
    auto* lbAbrir2 = novo(new QLabel("&Abrir"), "LbAbrir2");
    // Same name as the label above but without the "&", so the entry for "&Abrir" must not match.
    auto* lbAbrirSemE = novo(new QLabel("Abrir"), "LbAbrir");
    auto* lbMsg = novo(new QLabel("Mensagem"), "LbMsg");
    auto* gr = novo(new QGroupBox("Dados"), "GrDados");
    auto* tb = novo(new QTabWidget, "Tb");
    tb->addTab(new QWidget, "Geral");
    tb->addTab(new QWidget, "Fotos");
    // The third page has no entry and shows that one untranslated page does not disturb the
    // others.
    tb->addTab(new QWidget, "Outros");
    auto* menu = novo(new QMenu("&Arquivo"), "MnuArq");
    QAction* abrir = menu->addAction("A&brir");
    // A menu item is looked up under the name of its action, not under that of the menu.
    abrir->setObjectName("MnuAbrir");

    // The section must be loaded before the window is translated, because TraduzirJanela works
    // with the section that is current at that moment.
    LerTradForm("FrmTeste");
    TraduzirJanela(&dlg);

    EXPECT_EQ(dlg.windowTitle(), "Register");
    EXPECT_EQ(lbNome->text(), "Name:");
    EXPECT_EQ(lbNome2->text(), "Full name:");     // same caption, its own entry
    EXPECT_EQ(btSair->text(), "&Sair");           // generic "===" wins over the section
    EXPECT_EQ(btFechar->text(), "&Close");
    EXPECT_EQ(btSim->text(), "Yes!");             // generic kind 9 is for messages only
    EXPECT_EQ(btSim->toolTip(), "Confirm");
    EXPECT_EQ(ckSim->text(), "Sim");              // no entry under its name
    EXPECT_EQ(ckSim->toolTip(), "Marque");        // check boxes keep their tool tips
    EXPECT_EQ(rbZoom->text(), "Zoom");            // a ribbon button: tool tip only
    EXPECT_EQ(rbZoom->toolTip(), "Enlarge");
    EXPECT_EQ(lbLimpa->text(), "");               // empty generic translation empties it
    EXPECT_EQ(lbTodos->text(), "All");            // kind 0 serves captions too
    EXPECT_EQ(lbAbrir->text(), "&Open");          // "&" is part of the caption
    EXPECT_EQ(lbAbrir2->text(), "&Abrir");
    EXPECT_EQ(lbAbrirSemE->text(), "Abrir");
    EXPECT_EQ(lbMsg->text(), "Mensagem");         // kind 8 is no caption entry
    EXPECT_EQ(gr->title(), "Data");
    EXPECT_EQ(tb->tabText(0), "General");
    EXPECT_EQ(tb->tabText(1), "Photos");
    EXPECT_EQ(tb->tabText(2), "Outros");
    EXPECT_EQ(menu->title(), "&File");
    EXPECT_EQ(abrir->text(), "&Open...");

    // One control at a time, as the standard set-up passes them.
    auto* lbOutro = novo(new QLabel("Nome:"), "LbNome");
    // This label was created after TraduzirJanela ran, so its text can have changed through this
    // call alone.
    TraduzirControle(lbOutro);
    EXPECT_EQ(lbOutro->text(), "Name:");
    // The same lookup without a control: name and text go in and the translated text comes back.
    EXPECT_EQ(TraduzirCaption("LbNome", "Nome:"), "Name:");
}

// Two rules on names meet here. Window sections and MODULOS are found whatever their case, but
// GENERIC must be written in capitals. If "generic" were taken for it, its kind 9 entry would win
// and "Oi" would give "Hello".
TEST_F(Traducao, WindowSectionIsReadOnceWhateverTheCaseOfItsName) {
    Carregar(2, {SecaoGen({}), Secao("modulos", {Ent(8, "", {"Oi"}, "Hi")}),
                 Secao("TBASE", {Ent(8, "", {"Sair do ", "{p}"}, "Exit {2}")}),
                 Secao("generic", {Ent(9, "", {"Oi"}, "Hello")}), Secao("Outra", {})});
    EXPECT_EQ(TradTxtMod("Oi"), "Hi");  // "modulos" found in any case; "generic" is not GENERIC

    LerTradForm("TBase");
    EXPECT_EQ(TradTxtFrm("Sair do ", "Lumeno"), "Exit Lumeno");
    // With the file gone, a translation that still works can have come from memory only.
    ASSERT_TRUE(QFile::remove(ArqTabelaTrad()));
    LerTradForm("tbase");  // the same section: nothing is read
    EXPECT_EQ(TradTxtFrm("Sair do ", "Lumeno"), "Exit Lumeno");
    // A failed load must not leave the previous window's entries in place, or the new window would
    // show texts that belong to another. The name is in the index, so it is the missing file that
    // empties the dictionary.
    LerTradForm("Outra");  // another one: the file is gone, the dictionary empties
    EXPECT_EQ(TradTxtFrm("Sair do ", "Lumeno"), "Sair do Lumeno");
    EXPECT_EQ(TradTxtMod("Oi"), "Hi");  // MODULOS stays for the run
}

TEST_F(Traducao, TheActiveWindowsSectionByItsName) {
    Carregar(2, {Secao("MODULOS", {}), Secao("FrmAtiva", {Ent(8, "", {"Oi"}, "Hi")})});
    QDialog dlg;
    dlg.setObjectName("FrmAtiva");
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    // Some platforms do not activate windows on request. Without an active window there is no name
    // to look up, so the test is skipped and does not fail.
    if (QApplication::activeWindow() != &dlg) GTEST_SKIP() << "no active window on this platform";
    LerTradForm(NomeJanelaAtiva());
    EXPECT_EQ(TradTxtFrm("Oi"), "Hi");
}

// ---------------------------------------------------------------- damaged tables

struct CasoDano {
    const char* nome;
    // A function and not the bytes, so that each damaged table is built when its turn comes. The
    // lambdas refer to genBom and modBom by reference, which holds because the list is used in the
    // scope where they are defined.
    std::function<QByteArray()> tabela;
    QString modulos;  // TradTxtMod("Oi") after loading
    QString generico; // TradTxtMod("Sim")
};

// Replaces the first occurrence only, and returns the table unchanged if the text is not there. A
// replacement of another length moves what follows without correcting the starts in the index. One
// byte more in the index makes a start fall on the line end before its section, and the expected
// results need that line end to be skipped.
QByteArray TrocarCabecalho(QByteArray t, const QByteArray& de, const QByteArray& para) {
    const qsizetype at = t.indexOf(de);
    return at < 0 ? t : t.replace(at, de.size(), para);
}

// Damage may cost the entry or the section it is in, but what can still be located must go on
// working. Each row therefore checks one text from MODULOS and one from GENERIC, and a lost text
// shows up as its Portuguese source.
TEST_F(Traducao, DamagedTablesKeepWhatWasReadAndNeverReadPastTheEnd) {
    const auto genBom = [] { return SecaoGen({Gen(9, "Sim", "Yes")}); };
    const auto modBom = [] { return Secao("MODULOS", {Ent(8, "", {"Oi"}, "Hi")}); };
    const std::vector<CasoDano> casos = {
        {"more than 250 sections",
         [&] {
             // The two sections that are checked come first, within the number kept. With the 300
             // empty ones the index lists 302.
             std::vector<SecaoTg> s{genBom(), modBom()};
             for (int i = 0; i < 300; ++i) s.push_back(Secao(QString("S%1").arg(i), {}));
             return MontarTabelaTg(s);
         },
         "Hi", "Yes"},
        {"generic slots 0 and 501",
         [&] {
             // The good entry stands between two with slots out of range. It can be read only if
             // the lines of the first are consumed even though that entry is not stored.
             SecaoTg g = SecaoGen({Gen(9, "Zero", "0"), Gen(9, "Sim", "Yes"), Gen(9, "Alto", "501")});
             g.entradas[2].slot = 501;
             auto t = MontarTabelaTg({g, modBom()});
             return TrocarCabecalho(t, "\r\n1,9\r\nZero", "\r\n0,9\r\nZero");
         },
         "Hi", "Yes"},
        {"section slots 0 and 1001",
         [&] {
             // The slots become 1001, 1 and -5, so "Oi" is the one entry in range. As above, the
             // refused entry before it must be read to its end.
             SecaoTg m = Secao("MODULOS", {Ent(8, "", {"Mil"}, "x"), Ent(8, "", {"Oi"}, "Hi"), Ent(8, "", {"Nada"}, "y")});
             m.entradas[0].slot = 1001;
             m.entradas[1].slot = 1;
             m.entradas[2].slot = -5;
             return MontarTabelaTg({genBom(), m});
         },
         "Hi", "Yes"},
        {"nine source lines",
         [&] {
             // The entry with nine lines comes first, so all nine have to be read for the next
             // header to be found where it is expected.
             SecaoTg m = Secao("MODULOS", {Ent(8, "", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "x"),
                                           Ent(8, "", {"Oi"}, "Hi")});
             m.entradas[1].slot = 2;
             return MontarTabelaTg({genBom(), m});
         },
         "Hi", "Yes"},
        {"negative line count",
         [&] {
             auto t = MontarTabelaTg({genBom(), Secao("MODULOS", {Ent(8, "", {}, "x"), Ent(8, "", {"Oi"}, "Hi")})});
             // A count of -3 has to work like 0: the next line, "x", is then taken as the
             // translation and the entry after it stays in step.
             return TrocarCabecalho(t, "1,8\r\n\r\n0\r\n", "1,8\r\n\r\n-3\r\n");
         },
         "Hi", "Yes"},
        {"count that is no number",
         [&] {
             auto t = MontarTabelaTg({genBom(), modBom()});
             // Without an entry count the section yields nothing, so the text stays "Oi". GENERIC
             // is found by its own start and is not affected.
             return TrocarCabecalho(t, "\r\n1\r\n1,8", "\r\nx\r\n1,8");
         },
         "Oi", "Yes"},
        {"slot that is no number",
         [&] {
             auto t = MontarTabelaTg({genBom(), Secao("MODULOS", {Ent(8, "", {"Oi"}, "Hi"), Ent(8, "", {"Oi2"}, "x")})});
             // Reading a section stops at the first header that is not a number, which keeps the
             // entry before it.
             return TrocarCabecalho(t, "2,8", "dois,8");
         },
         "Hi", "Yes"},
        {"start position past the end",
         [&] {
             const auto s = std::vector<SecaoTg>{genBom(), modBom()};
             auto t = MontarTabelaTg(s);
             // PosicoesTg counts its elements from 0, so [1] is MODULOS. Its start is 48 here, and
             // the replacement turns that into 9480, far past the end of the table.
             const QByteArray p = QByteArray::number(PosicoesTg(s)[1]);
             return TrocarCabecalho(t, "MODULOS  " + p, "MODULOS  9" + p + "0");
         },
         "Oi", "Yes"},
        {"start position that is no number",
         [&] {
             const auto s = std::vector<SecaoTg>{genBom(), modBom()};
             // This loses GENERIC alone. MODULOS has its own start and still answers, which shows
             // that one bad index line does not end the reading of the index.
             return TrocarCabecalho(MontarTabelaTg(s), "GENERIC  ", "GENERIC  x");
         },
         "Hi", "Sim"},
        {"count larger than the entries",
         [&] {
             SecaoTg m = modBom();
             // qtd sets the declared count apart from the entries really written. With one entry
             // in each section, 30000 and 700 mean that the count cannot be the only thing that
             // ends the loop.
             m.qtd = 30000;
             SecaoTg g = genBom();
             g.qtd = 700;
             return MontarTabelaTg({g, m});
         },
         "Hi", "Yes"},
        {"section count that is no number", [&] { return QByteArray("dois\r\nGENERIC  20\r\n"); }, "Oi", "Sim"},
        {"more sections declared than listed",
         [&] { return TrocarCabecalho(MontarTabelaTg({genBom()}), "1\r\nGENERIC", "9\r\nGENERIC"); }, "Oi", "Yes"},
    };
    for (const CasoDano& c : casos) {
        // Each case loads afresh under language 2, so the results belong to this table and not to
        // the one before.
        CarregarBytes(2, c.tabela());
        EXPECT_EQ(TradTxtMod("Oi"), c.modulos) << c.nome;
        EXPECT_EQ(TradTxtMod("Sim"), c.generico) << c.nome;
        EXPECT_LE(QtdSecoesTrad, MaxSecoesTrad) << c.nome;
    }
}

// Goes through every length from 0 to the full table. Cuts fall inside the index, inside numbers
// and between CR and LF, and an entry that is complete before the cut must still be found.
TEST_F(Traducao, TableCutAtAnyByteKeepsTheEntriesBeforeTheCut) {
    const auto secoes = std::vector<SecaoTg>{
        SecaoGen({Gen(9, "Sim", "Yes"), Gen(9, "Não", "No")}),
        Secao("MODULOS", {Ent(8, "", {"Oi"}, "Hi"), Ent(8, "", {"A ", "{x}"}, "B {2}")}),
    };
    const QByteArray inteira = MontarTabelaTg(secoes);
    // Starts count from 1, so the start of MODULOS less 1 is the number of bytes before it, which
    // is the length at which GENERIC is complete.
    const int fimGen = PosicoesTg(secoes)[1] - 1;
    const int fimOi = inteira.indexOf("Hi\r\n") + 2;  // translation line complete, line end optional
    for (int corte = 0; corte <= inteira.size(); ++corte) {
        // Straight from the bytes: the same parsing the loaders run on the file.
        const QByteArray parte = inteira.left(corte);
        // No language file is read here, so the language is set by hand; with 0 the lookups would
        // not use the tables.
        NumIdioma = 2;
        // The index comes first because it sets QtdSecoesTrad and PosSecaoTrad, which the next two
        // calls use. A start of 0 is passed for a section that the shortened index no longer
        // lists.
        LerIndTradBytes(parte);
        LerSecaoGenBytes(parte, QtdSecoesTrad >= 1 ? PosSecaoTrad[1] : 0, DicTradGen);
        LerSecaoBytes(parte, QtdSecoesTrad >= 2 ? PosSecaoTrad[2] : 0, DicTradMod);
        const QString sim = TradTxtMod("Sim"), oi = TradTxtMod("Oi"), ab = TradTxtMod("A ", "c");
        // A last line without its line end is still a line: a cut translation reads cut.
        EXPECT_TRUE(sim == "Sim" || QString("Yes").startsWith(sim)) << corte;
        // Holds even when the cut falls just before the "B": the translation is then empty, which
        // in a section means that the parts are joined to "A c".
        EXPECT_FALSE(ab.isEmpty()) << corte;
        if (corte >= fimGen) EXPECT_EQ(TradTxtMod("Não"), "No") << corte;
        // The length includes "Hi" but not its line end, since the end of the data closes a line
        // as well.
        if (corte >= fimOi) EXPECT_EQ(oi, "Hi") << corte;
        if (corte == inteira.size()) EXPECT_EQ(ab, "B c");
    }
}

// Numbers may be separated by a comma or a line end, with blanks around them, while a line is
// taken whole. CR LF, a single LF and a single CR all end a line. The two kinds of reading are
// mixed here as they are in a table.
TEST(LeitorTxt, ReadsLinesAndNumbersInFreeListForm) {
    const QByteArray dados = "1,9\r\nN\xe3o\r\n  -12 , 7\nsolto\r\rfim";
    LeitorTxt r(dados);
    int16_t a = 0, b = 0;
    QString l;
    ASSERT_TRUE(r.LerInt(a));
    // Reading the 9 also takes the line end behind it. If it stayed, the next LerLinha would
    // return an empty line and not the word.
    ASSERT_TRUE(r.LerInt(b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 9);
    ASSERT_TRUE(r.LerLinha(l));
    EXPECT_EQ(l, "Não");
    ASSERT_TRUE(r.LerInt(a));
    ASSERT_TRUE(r.LerInt(b));
    EXPECT_EQ(a, -12);
    EXPECT_EQ(b, 7);
    ASSERT_TRUE(r.LerLinha(l));
    EXPECT_EQ(l, "solto");
    // Of the two CR in a row, the first ended "solto" and the second ends an empty line. They are
    // not taken as one line end.
    ASSERT_TRUE(r.LerLinha(l));
    EXPECT_EQ(l, "");
    // The last line has no line end and is still returned; after it both kinds of reading report
    // failure.
    ASSERT_TRUE(r.LerLinha(l));
    EXPECT_EQ(l, "fim");
    EXPECT_FALSE(r.LerLinha(l));
    EXPECT_FALSE(r.LerInt(a));
    LeitorTxt grande("70000\r\n");
    // 70000 is above 32767, the largest 16-bit value, and is refused instead of being cut down to
    // fit.
    EXPECT_FALSE(grande.LerInt(a));
}

}  // namespace
