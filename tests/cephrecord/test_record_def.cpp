// Record definition files: the line reader, the parse into the loaded definition and the
// active analyses; damaged files keep what fits.
#include "cephrecord_fixture.h"

#include "cephrecord/data/record_def.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// The fixture writes a list of lines as a definition file, reads it back into numbered lines and
// parses those into st_.Def, so each test compares input lines with the filled tables.
// LerDefAnalise must run before MontDefCef, which works on the lines and the last index that the
// reader leaves in the state. The same state is parsed several times in one test, so a parse has
// to replace what an earlier one left. The cases cover the sections, a missing file and the limits
// of the tables, and the last test reads the list of active analyses instead.
class Definicoes : public CefTeste {
protected:
    // Writes, reads and parses a definition; the window steps are recorded.
    void Montar(const QStringList& linhas) {
        GravarDef("DEF", linhas);
        LerDefAnalise("DEF", st_.NumLinDef, st_.LinDefCef);
        st_.Passos = &passos_;
        MontDefCef(st_);
    }
    // The first four lines have fixed places: the name, the title, the code word and the variable
    // list. The list is cut into groups of three characters after "VARS: ", so "VARS:  01 02 17"
    // leaves " 01 02 17", which is three groups.
    QStringList Cabecalho(const QString& lista = "VARS:  01 02 17") { return {"Steiner", "Titulo", "STEINER", lista}; }
    EstadoFchCef st_;
    PassosGravados passos_;
};

}  // namespace

TEST_F(Definicoes, LayoutRowsTakeTheirKindVariableAndTexts) {
    const QString nota = QString("Dica da linha").leftJustified(140, ' ');
    // The position passed to em() decides the meaning. Text placed at 3 lands at index 1 of the
    // stored text and text placed at 37 lands at index 35, so the norm text always starts at 35.
    const QStringList layout = {
        LinhaLayout('i').em(3, "SNA").em(7, "S-N.A").em(37, QString::fromUtf8("82°±2")).em(48, "@E").em(52, "01")
            .em(84, "Dica da linha"),
        "",  // a blank line takes no row
        LinhaLayout('V').em(3, "Sexo").em(48, "@-").em(51, "V07"),
        LinhaLayout('x').em(3, "Tipo").em(48, "@-").em(58, "03").em(62, "12"),
        LinhaLayout('T').em(4, QString("Um texto de linha que passa de quarenta e cinco caracteres")),
        LinhaLayout('V').em(3, "Fora").em(48, "@E").em(52, "-1"),
    };
    // The second LAYOUT section goes on after the first one's rows and does not start again at row
    // 0.
    Montar(Cabecalho() + QStringList{"LAYOUT:"} + layout + QStringList{"FINAL", "LAYOUT:"} +
           QStringList{LinhaLayout('V').em(48, "@E").em(52, "02"), "FINAL", "XXXFINALXXX"});
    const DefCef& d = st_.Def;
    EXPECT_EQ(d.CodCef, "STEINER");
    EXPECT_EQ(d.ListaVarCef, " 01 02 17");
    EXPECT_EQ(d.NumVarCef, 3);
    EXPECT_EQ(VarLista(d.ListaVarCef, 1), 1);
    EXPECT_EQ(VarLista(d.ListaVarCef, 3), 17);
    EXPECT_EQ(d.TipoLinCef[0], 1);
    EXPECT_EQ(d.VarLinCef[0], 1);
    // A row with a value has its text padded to 45 characters: 35 for the legend and 10 for the
    // norm.
    EXPECT_EQ(d.TxtLinCef[0], (QString("iSNA S-N.A").leftJustified(35, ' ') + QString::fromUtf8("82°±2")).leftJustified(45, ' '));
    EXPECT_EQ(d.TxtLinCef[0].mid(35, 10).trimmed(), QString::fromUtf8("82°±2"));
    EXPECT_EQ(d.MsgLinCef[0], nota);
    EXPECT_EQ(d.TipoLinCef[1], 2);
    EXPECT_EQ(d.VarLinCef[1], 7);
    // The row with "@-", "03" at 58 and "12" at 62 gives kind 13 and variable 12, while "@-" with
    // "V07" at 51 gave kind 2.
    EXPECT_EQ(d.TipoLinCef[2], 13);
    EXPECT_EQ(d.VarLinCef[2], 12);
    EXPECT_EQ(d.TipoLinCef[3], 0);
    // A plain text row has kind 0 and is not cut at 45 characters.
    EXPECT_EQ(d.TxtLinCef[3], "T Um texto de linha que passa de quarenta e cinco caracteres");
    EXPECT_EQ(d.VarLinCef[4], 0);  // "-1" names no value
    // One section of five rows: row 5 is the empty row the closing line leaves; the second
    // section follows it.
    EXPECT_EQ(d.TxtLinCef[5], "");
    EXPECT_EQ(d.TipoLinCef[6], 1);
    EXPECT_EQ(d.VarLinCef[6], 2);
    // Five rows and their closing row, then one row and its closing row: 5 + 1 + 1 + 1 = 8.
    EXPECT_EQ(d.NumLinCef, 8);
    // Parsing also drives the window; one scroll step is all it may send here.
    EXPECT_EQ(passos_.passos, QStringList({"rolagem -11 0"}));
}

TEST_F(Definicoes, FormulasTablesGridsAndTextsAreReadBySection) {
    // The lines mix valid entries with ones that must be passed over: text between sections, a
    // formula line without a variable, and variables 00 and -1.
    Montar(Cabecalho("VARS:     00 05") +
           QStringList{"FORMULAS:", "  V03   V01 V02 + ' the sum", "  V04   V01 2 *'half", "  V03   V01 V02 -",
                       "ignored line", "  V00   1", "  V-1   1", "FINAL", "between sections", "TABELA 02", "     1      2      3",
                       "", "FINAL", "QUADRO 01", "     1      2", "", "FINAL", "STRING 03", "  curto", "x", "  longo demais aqui",
                       "FINAL", "TABELA", "     7      8      9", "FINAL", "XXXFINALXXX", "LAYOUT:", " T depois"});
    const DefCef& d = st_.Def;
    EXPECT_EQ(d.NumVarCef, 3);  // a group of blanks and one of 0 still count
    EXPECT_EQ(VarLista(d.ListaVarCef, 1), 0);
    EXPECT_EQ(VarLista(d.ListaVarCef, 2), 0);
    // The count is of accepted formula lines, not of variables: V03 comes twice and V04 once.
    EXPECT_EQ(d.NumFormCef, 3);
    // The later formula for V03 replaces the earlier one. In the others, the text from the
    // apostrophe on is dropped.
    EXPECT_EQ(d.FormulaCef[3], "V01 V02 -");
    EXPECT_EQ(d.FormulaCef[4], "V01 2 *");
    EXPECT_EQ(d.FormulaCef[0], "");
    EXPECT_EQ(d.OrdemFormCef[1], 3);
    EXPECT_EQ(d.OrdemFormCef[2], 4);
    // V03 keeps both of its places in the order, so it is listed before and after V04.
    EXPECT_EQ(d.OrdemFormCef[3], 3);
    EXPECT_EQ(d.NumTabelaCef, 2);
    // Element 0 holds the table number and the row's three numbers follow. The blank line in the
    // table adds no row.
    EXPECT_EQ(d.TabelaCef[1], (std::array<float, 4>{2, 1, 2, 3}));
    EXPECT_EQ(d.TabelaCef[2], (std::array<float, 4>{0, 7, 8, 9}));  // no number: table 0
    // In a grid, unlike a table, a blank line does count: it becomes row 2, filled with zeros.
    // Grids and rows count from 1, columns from 0.
    EXPECT_EQ(d.NumLinQuadroCef[1], 2);
    EXPECT_EQ(d.QuadroCef[1][1][0], 1);
    EXPECT_EQ(d.QuadroCef[1][1][1], 2);
    EXPECT_EQ(d.QuadroCef[1][2][0], 0);
    // A text starts at the third character of its line and is padded or cut to ten, so "x" gives
    // ten blanks.
    EXPECT_EQ(d.StringCef[3][1], "curto     ");
    EXPECT_EQ(d.StringCef[3][2], "          ");
    EXPECT_EQ(d.StringCef[3][3], "longo dema");
    EXPECT_EQ(d.NumLinCef, 0);  // nothing after XXXFINALXXX is read
}

TEST_F(Definicoes, MissingFileGivesAnEmptyDefinitionAndDatedExamsLoseTheirValues) {
    // Row 0 holds the exam dates, so this dates exam 1 and leaves exam 2 without a date.
    st_.ValoresExame[0][1] = 45000;
    st_.ValoresExame[5][1] = 3;
    st_.ValoresExame[5][2] = 4;
    st_.LinDefCef[7] = "stale";
    LerDefAnalise("NADA", st_.NumLinDef, st_.LinDefCef);
    // NumLinDef is the index of the last line, so 0 would still mean one line; -1 means none.
    EXPECT_EQ(st_.NumLinDef, -1);
    EXPECT_EQ(st_.LinDefCef[7], "");
    MontDefCef(st_);
    EXPECT_EQ(st_.Def.CodCef, "");
    EXPECT_EQ(st_.Def.NumVarCef, 0);
    EXPECT_EQ(st_.Def.NumLinCef, 0);
    EXPECT_EQ(st_.ValoresExame[5][1], SemValor);
    EXPECT_EQ(st_.ValoresExame[5][2], 4);  // an exam without a date keeps what it held
    EXPECT_EQ(st_.ValoresExame[0][1], 45000);
    // A code that would name a file outside the program folder names none.
    GravarBytes(DirDados + "X.CF0", GravarLinhasDef({"a"}));
    // X.CF0 has just been written to the data folder, so a missing file does not explain the -1.
    LerDefAnalise("DADOS/X", st_.NumLinDef, st_.LinDefCef);
    EXPECT_EQ(st_.NumLinDef, -1);
    EXPECT_EQ(ArqDefAnalise("../X"), "");
}

TEST_F(Definicoes, OverflowsKeepWhatTheTablesHold) {
    QStringList grande;
    for (int i = 0; i < 300; ++i) grande << QString("linha %1").arg(i);
    GravarDef("GRANDE", grande);
    LerDefAnalise("GRANDE", st_.NumLinDef, st_.LinDefCef);
    // Indexes 0 to 250 are kept, which is 251 of the 300 lines.
    EXPECT_EQ(st_.NumLinDef, 250);
    EXPECT_EQ(st_.LinDefCef[250], "linha 250");

    QStringList l = Cabecalho() + QStringList{"LAYOUT:"};
    for (int i = 0; i < 200; ++i) l << LinhaLayout('V').em(48, "@E").em(52, "01");
    l << "FINAL" << "FORMULAS:";
    for (int i = 0; i < 120; ++i) l << QString("  V%1   1").arg(i % 99 + 1, 2, 10, QChar('0'));
    l << "FINAL";
    Montar(l);  // the file's lines stop at index 250: the formulas are never reached
    // Rows 0 to 180 are held, so 181 of the 200 survive.
    EXPECT_EQ(st_.Def.NumLinCef, 181);
    EXPECT_EQ(st_.Def.TipoLinCef[180], 1);

    l = Cabecalho() + QStringList{"FORMULAS:"};
    // The numbers run from V01 to V99 and then begin again at V01, so the last 21 lines repeat
    // variables.
    for (int i = 0; i < 120; ++i) l << QString("  V%1   1").arg(i % 99 + 1, 2, 10, QChar('0'));
    l << "FINAL";
    Montar(l);
    // The order list is full after 99 entries, and its entries count from 1.
    EXPECT_EQ(st_.Def.NumFormCef, 99);
    EXPECT_EQ(st_.Def.OrdemFormCef[99], 99);

    l = Cabecalho() + QStringList{"TABELA 01"};
    for (int i = 0; i < 150; ++i) l << "     1      2      3";
    l << "FINAL" << "QUADRO 02";
    for (int i = 0; i < 50; ++i) l << "     5";
    l << "FINAL" << "QUADRO 07" << "     9" << "FINAL" << "STRING 25" << "  xx" << "FINAL" << "XXXFINALXXX";
    Montar(l);
    EXPECT_EQ(st_.Def.NumTabelaCef, 100);
    EXPECT_EQ(st_.Def.NumLinQuadroCef[2], 40);
    EXPECT_EQ(st_.Def.QuadroCef[2][40][0], 5);

    l = Cabecalho() + QStringList{"STRING 20"};
    for (int i = 0; i < 50; ++i) l << QString("  t%1").arg(i);
    l << "FINAL" << "LAYOUT:" << LinhaLayout('V').em(48, "@E").em(52, "03");
    Montar(l);  // a layout without its closing line, in a file without XXXFINALXXX
    // Texts count from 1, so the fortieth and last one kept is t39.
    EXPECT_EQ(st_.Def.StringCef[20][40], "t39       ");
    EXPECT_EQ(st_.Def.NumLinCef, 1);  // no closing line, and the end of the file is no row
    EXPECT_EQ(st_.Def.VarLinCef[0], 3);
}

TEST_F(Definicoes, ActiveAnalysesAreTheFiveTypesInOrderAtMostEighty) {
    QList<QPair<QString, QString>> lat, fro;
    for (int i = 1; i <= 60; ++i) lat << qMakePair(QString("Lateral %1").arg(i), QString("LAT%1").arg(i));
    for (int i = 1; i <= 30; ++i) fro << qMakePair(QString("Frontal %1").arg(i), QString("FRO%1").arg(i));
    GravarAnalises("LAT", lat);
    GravarAnalises("FRO", fro);
    const QStringList a = LerAnalisesAtivas();
    ASSERT_EQ(a.size(), 80);
    EXPECT_EQ(a[0], "LAT1");
    EXPECT_EQ(a[59], "LAT60");
    // All 60 lateral codes come first, which leaves room for 20 of the 30 frontal ones.
    EXPECT_EQ(a[79], "FRO20");
}
