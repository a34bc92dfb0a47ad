// The record window reached through FrmOpen: opening, the definition list, the import from
// the tracings, what is saved, the grid and the keys.
#include "fchcef_fixture.h"

#include <cmath>

#include "app/TBase.h"
#include "app/UtlCal.h"
#include "base/regional.h"
#include "cephrecord/data/last_exam.h"
#include "cephrecord/data/record_values.h"
#include "fixtures/reference_measures.h"
#include "kit/positions.h"
#include "register/procedures/form_opening.h"

namespace lumeno::teste {
namespace {

// The four bytes expected in the date slot of an exam column without a date, compared below
// against the raw values file.
const QByteArray kNula = QByteArray::fromHex("A051F5FF");

// Runs the window once per remembered choice, then reads the choice back from disk. A wrong type
// or title is corrected without a message and the corrected pair is what OK stores.
TEST_F(FchCefTeste, OpensOnTheRememberedTypeAndTitle) {
    struct Caso {
        int16_t tipo;
        const char* titulo;
    };
    // A type without definitions falls to type 1; an unknown title to the first entry.
    for (const Caso& c : {Caso{1, "steiner"}, Caso{3, "Steiner"}, Caso{1, "Nenhuma"}}) {
        // Exam 2 and zoom 1 are stored beside the choice so the end of the loop can show that
        // opening and closing leave both as they were.
        ASSERT_TRUE(GrvUltExame(c.tipo, c.titulo, 2, 1));
        // The window can be inspected only inside the callback, so its title is copied out here
        // and compared after it has closed.
        QString caption;
        EXPECT_EQ(Abrir([&](FchCef& f) {
                      caption = f.windowTitle();
                      EXPECT_TRUE(f.OpRad[1]->Value());
                      EXPECT_EQ(f.TipoCef, 1);
                      EXPECT_EQ(f.CbAna->Text(), "Steiner");
                      EXPECT_EQ(f.CbAna->ListCount(), 1);
                      for (TextBox* t : f.TbData) EXPECT_FALSE(t->isEnabled());
                      EXPECT_FALSE(f.EDU->isEnabled());
                      EXPECT_TRUE(f.Import[0]->isEnabled());
                      EXPECT_FALSE(f.FrGraf->Visible());
                      // The callback has to end the modal window itself; this click gives the
                      // Accepted result that Abrir hands back.
                      f.Ok->click();
                  }),
                  QDialog::Accepted)
            << c.tipo << c.titulo;
        EXPECT_EQ(caption, QString::fromUtf8("Fichas Cefalométrica e Facial (00042-TESTE)"));
        // The outputs start at zero so that the expected 1, 2 and 1 can come only from
        // LerUltExame.
        int16_t tipo = 0, exame = 0, zoom = 0;
        QString titulo;
        LerUltExame(tipo, titulo, exame, zoom);
        EXPECT_EQ(tipo, 1);
        // The title comes back in the spelling of the list, so the remembered "steiner" is now
        // "Steiner".
        EXPECT_EQ(titulo, "Steiner");
        EXPECT_EQ(exame, 2) << "kept as read";
        EXPECT_EQ(zoom, 1);
    }
    EXPECT_EQ(QtdMsgs(), 0u);
}

TEST_F(FchCefTeste, OpensFromTheMainWindowsMenu) {
    FecharTodosArqs();
    NrArqCad = 0;
    NrArqInd = {};
    SetRegional(RegionalPtBr());
    // Fixed system data keeps Form_Load independent of the machine and screen the tests run on.
    InjetarInfoSistema(InfoSistema{"Linux", "12", "6.1", 32, QSize(1280, 1024)});
    TBase base;
    base.Form_Load();
    // If the start-up gives up, the lines of the first message are added to the failure. The count
    // is checked first because there may be no message to read.
    ASSERT_FALSE(FlagSaindo) << (QtdMsgs() ? Linhas(0).join('|').toStdString() : "");
    base.Form_Activate();
    PosLista = 1;
    int abertas = 0;
    // The handler is queued before the menu is triggered because trigger does not return until the
    // modal window has closed.
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto* w = dynamic_cast<FchCef*>(&d);
        ASSERT_NE(w, nullptr);
        ++abertas;
        EXPECT_EQ(RCadPac, kSlot);
        EXPECT_EQ(w->CbAna->Text(), "Steiner");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    base.MnFchCef->trigger();
    // The handler's checks would be skipped silently if no dialog opened, so the count proves that
    // the menu brought up exactly one record window.
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(QtdPilhaForms, 0);
}

// Calls FrmOpen directly, as the window is refused and leaves nothing for an Abrir callback to
// inspect. The refusal must give one message and leave both the remembered choice and the values
// file alone.
TEST_F(FchCefTeste, NoDefinitionFileTellsAndClosesWithNothingWritten) {
    QFile::remove(prog_ + "STEINER.CF0");
    const QByteArray cef = Cef();
    EXPECT_EQ(FrmOpen("FchCef", "FchCef", nullptr), QDialog::Rejected);
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{QString::fromUtf8("Não existe nenhuma Ficha Cefalométrica"),
                                      QString::fromUtf8("ativa atualmente em seu sistema."),
                                      "Para ativar uma ficha, vá até a opção de",
                                      QString::fromUtf8("Configuração da Ficha Cefalométrica.")}));
    EXPECT_EQ(Fig(0), "3");
    EXPECT_FALSE(QFile::exists(prog_ + "FCHTRA.ULT"));
    EXPECT_EQ(Cef(), cef);
}

TEST_F(FchCefTeste, ImportOfExamOneMeasuresAndColours) {
    // Reference values are worked out from the same lateral tracing the import reads, then
    // compared with the exam column variable by variable.
    ResultadoRef ref;
    {
        TracadosRef t;
        t['L'] = TracadoRef{true, lateral_};
        ref = AvaliarAnalise("Steiner", t);
    }
    Abrir([&](FchCef& f) {
        // Answers are queued before the click because the import asks its question in a modal
        // message while the click is still running. Cancelling must leave the date empty and the
        // record unchanged.
        MsgTeste::Responder({"Cancelar"});
        f.Import[0]->click();
        EXPECT_TRUE(f.TbData[0]->Text().isEmpty());
        EXPECT_FALSE(f.Alterado());
        ASSERT_EQ(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(0), (QStringList{QString::fromUtf8("Você vai sobrepor os dados do Traçado"),
                                          QString::fromUtf8("Cefalométrico sobre os dados do 1º Exame.")}));
        EXPECT_EQ(Fig(0), "2");

        // The log is emptied so that the count at the end of the test covers the second import and
        // the save alone.
        MsgTeste::Registros().clear();
        MsgTeste::Responder({"OK"});
        f.Import[0]->click();
        EXPECT_EQ(f.TbData[0]->Text(), "15/03/2023");
        EXPECT_EQ(f.PnIdade[0]->Caption(), "12anos10m");
        // Rows: 1 title, 2 SNA, 3 SNB, 4 ANB, 5 V20.
        EXPECT_EQ(Cel(f, 0, 2), "79,96");
        EXPECT_EQ(Cel(f, 0, 3), "78,44");
        // With the norm 82±1 used by the grid test, 79,96 lies 2,04 deviations below, so the cell
        // takes a band colour and not the 16777215 of a value without one.
        EXPECT_EQ(Fundo(f, 0, 2), 12648447);
        EXPECT_EQ(Fundo(f, 0, 3), 12640511);
        EXPECT_EQ(f.LbCalc[2]->ForeColor(), 0);
        // ANB is the difference of the two rows above: 79,96 - 78,44 = 1,52.
        EXPECT_EQ(Cel(f, 0, 4), "1,52");
        EXPECT_EQ(f.LbCalc[4]->ForeColor(), 0xFF0000);
        EXPECT_EQ(Fundo(f, 0, 4), 16777215);
        EXPECT_EQ(Cel(f, 0, 5), "7,50");
        EXPECT_EQ(Cel(f, 1, 2), "") << "exam 2 has no date";
        for (const auto& [v, x] : ref.valores) {
            // Row 0 of ValoresExame holds the exam dates, not a measure, so the comparison starts
            // at variable 1.
            if (v == 3 || v < 1 || v > 97) continue;
            // The tolerance allows for values kept to two decimals, which may differ from the
            // reference by up to 0.005, with some room for float error.
            EXPECT_NEAR(f.Est.ValoresExame[v][0], x, 0.011) << "V" << v;
        }
        EXPECT_TRUE(f.Alterado());
        f.Ok->click();
    });
    // Still the one overwrite question: a save that succeeds says nothing.
    EXPECT_EQ(QtdMsgs(), 1u);
}

// Four imports that go progressively wrong: points missing, no tracing at all, and a tracing older
// than the patient. The number of queued answers in each step equals the number of messages
// expected.
TEST_F(FchCefTeste, ImportsThatFindLessOrNothing) {
    Abrir([&](FchCef& f) {
        MsgTeste::Responder({"OK", "OK"});
        f.Import[1]->click();
        ASSERT_EQ(QtdMsgs(), 2u);
        EXPECT_EQ(Linhas(1), (QStringList{"Os seguintes pontos não foram marcados.",
                                          "11v  Ais  41v  41i  Pog  16m  46m  Go  Gn  46c  Bpc"}));
        EXPECT_EQ(Fig(1), "3");
        // SNA, SNB and ANB do not depend on the points listed as missing, so they are filled as in
        // exam 1.
        EXPECT_EQ(Cel(f, 1, 2), "79,96");
        EXPECT_EQ(Cel(f, 1, 3), "78,44");
        EXPECT_EQ(Cel(f, 1, 4), "1,52");
        // Variables that could not be measured hold 1000000 in place of a number; a zero here
        // would read as a real measure.
        for (int v : {4, 5, 10, 18, 51, 54}) EXPECT_EQ(f.Est.ValoresExame[v][1], 1000000.0f) << v;

        MsgTeste::Registros().clear();
        // Three answers for three messages in a row: the overwrite question, the missing tracing
        // and the invalid date that follows from it.
        MsgTeste::Responder({"OK", "OK", "OK"});
        f.Import[2]->click();
        EXPECT_EQ(Primeiras(), (QStringList{QString::fromUtf8("Você vai sobrepor os dados do Traçado"),
                                            QString::fromUtf8("O Traçado Cefalométrico desta análise não existe."),
                                            QString::fromUtf8("Data inválida. Verifique")}));
        EXPECT_EQ(Linhas(2), (QStringList{QString::fromUtf8("Data inválida. Verifique"),
                                          QString::fromUtf8("se a data está correta no"),
                                          QString::fromUtf8("Traçado Cefalométrico!")}));
        EXPECT_EQ(Fig(2), "4");
        EXPECT_TRUE(f.TbData[2]->Text().isEmpty());
        EXPECT_EQ(Cel(f, 2, 2), "");
        f.Ok->click();
    });

    // A tracing dated before the birth: refused, the date box emptied.
    RCadPac = kSlot;
    // Day 45000 is 15/03/2023, so day 40000 falls 5000 days earlier, on 06/07/2009. The patient is
    // 12 years and 10 months old on the later date and was therefore born in 2010, after this
    // tracing.
    ASSERT_EQ(GravarTracadoTeste(1, 3, lateral_, 40000), 0);
    MsgTeste::Registros().clear();
    Abrir([&](FchCef& f) {
        MsgTeste::Responder({"OK", "OK"});
        f.Import[3]->click();
        ASSERT_EQ(QtdMsgs(), 2u);
        EXPECT_EQ(Linhas(1), (QStringList{
                                 QString::fromUtf8("A data do Exame Cefalométrico é anterior à data de nascimento do Paciente."),
                                 "Verifique a data de nascimento na Ficha de Cadastro e a data do Exame",
                                 QString::fromUtf8("na Ficha de Traçado Cefalométrico."),
                                 QString::fromUtf8("A data deste exame será apagada até que você verifique qual a data correta.")}));
        EXPECT_EQ(Fig(1), "2");
        EXPECT_TRUE(f.TbData[3]->Text().isEmpty());
        f.Ok->click();
    });
}

// Compares the values file byte by byte around the block of this analysis, so a shift in offsets
// or a write outside the block is caught.
TEST_F(FchCefTeste, OkWritesTheBlockOnlyAfterAnImport) {
    const QByteArray antes = Cef();
    Abrir([](FchCef& f) { f.Ok->click(); });
    EXPECT_EQ(Cef(), antes) << "nothing imported, nothing written";

    Abrir([](FchCef& f) {
        // One answer serves the first import and two serve the second, which also lists its
        // missing points.
        MsgTeste::Responder({"OK", "OK", "OK"});
        f.Import[0]->click();
        f.Import[1]->click();
        f.Ok->click();
    });
    const QByteArray depois = Cef();
    // The block is replaced in place. If the length changed, the offsets below would no longer
    // point at the same data, so the test stops here.
    ASSERT_EQ(depois.size(), antes.size());
    // The two imported dates as little-endian 32-bit integers; the second tracing is dated one day
    // after the first.
    QByteArray datas(8, '\0');
    PutLE<int32_t>(datas.data(), 45000);
    PutLE<int32_t>(datas.data() + 4, 45001);
    // The block opens with five 4-byte dates, one per exam: two imported ones, then the empty mark
    // for the three exams without a date.
    EXPECT_EQ(depois.mid(3280, 20), datas + kNula + kNula + kNula);
    // The next five slots hold variable 1. Both imports gave 79,96, hence the same four bytes
    // twice, and the three undated exams are stored as zeros.
    EXPECT_EQ(depois.mid(3300, 20), QByteArray::fromHex("85EB9F4285EB9F42") + QByteArray(12, '\0'));
    // Everything before byte 3280 and from byte 3360 on belongs to other data and must come
    // through the save unchanged.
    EXPECT_EQ(depois.left(3280), antes.left(3280));
    EXPECT_EQ(depois.mid(3360), antes.mid(3360));
}

TEST_F(FchCefTeste, ConsultOnlyKeepsTheFileAndTheChoice) {
    FrmEditavel = 0;
    const QByteArray antes = Cef();
    Abrir([](FchCef& f) {
        // Opened through FrmOpen the window is editable; this one is a second, consult-only one.
        FrmEditavel = 0;
        // The window takes its mode from FrmEditavel when it is built, so the flag has to be 0 by
        // this line. As a local object, the child is destroyed before its parent f.
        FchCef c(&f);
        EXPECT_FALSE(c.OpRad[1]->isEnabled());
        EXPECT_FALSE(c.Import[0]->isEnabled());
        EXPECT_EQ(c.CbAna->Text(), "Steiner");
        MsgTeste::Responder({"OK"});
        // Clicking a disabled button does nothing in Qt, so the handlers are called directly to
        // reach the code behind it.
        c.Import_Click(0);  // even reached, nothing is saved
        c.Ok_Click();
        // Editing is switched back on before the outer window closes, so its own OK runs in the
        // mode it was opened with.
        FrmEditavel = -1;
        f.Ok->click();
    });
    EXPECT_EQ(Cef(), antes);
    EXPECT_TRUE(QFile::exists(prog_ + "FCHTRA.ULT"));
}

TEST_F(FchCefTeste, GridRowsColoursAndAges) {
    Abrir([](FchCef& f) {
        TabValoresExame& v = f.Est.ValoresExame;
        v[0][0] = DiaDeData(QDate(2011, 3, 10));
        f.TbData[0]->SetText(StrData(static_cast<int32_t>(v[0][0])));
        // The date box is disabled and cannot take or lose focus, so the handler that works out
        // the age is called by hand. From the birth in 2010 to 10/03/2011 gives 0 years and 10
        // months.
        f.TbData_LostFocus(0);
        EXPECT_EQ(f.PnIdade[0]->Caption(), "0anos10m");
        struct Caso {
            float valor;
            int32_t fundo;
        };
        // SNA 82 ± 1: 3 and 7 deviations above; an empty value has no band.
        for (const Caso& c : {Caso{85.0f, 12648384}, Caso{89.0f, 255}, Caso{82.0f, 16777215}, Caso{SemValor, 16777215}}) {
            // The value is placed straight in the table and MontGrade repaints from it. For 85 the
            // distance is (85 - 82) / 1 = 3 deviations, for 89 it is 7, and 82 sits on the norm.
            v[1][0] = c.valor;
            f.MontGrade();
            EXPECT_EQ(f.LbCalc[2]->BackColor(), c.fundo) << c.valor;
        }
        // The six-row definition hides the rows after its end and the scroll bar.
        EXPECT_FALSE(f.Vsc->isVisible());
        EXPECT_TRUE(f.PnL1E[6]->Visible());
        EXPECT_FALSE(f.PnL1E[7]->Visible());
        EXPECT_FALSE(f.LbCalc[7]->Visible());
        EXPECT_FALSE(f.LbCalc[1]->Visible()) << "a title row has no cells";
        EXPECT_TRUE(f.PnL1D[2]->Visible());
        EXPECT_EQ(f.PnL1D[2]->Caption(), QString::fromUtf8(" 82±1      "));
        // The row's text ends where its norm begins; a title row spans the grid.
        EXPECT_EQ(f.PnL1E[2]->geometry().right() + 1, f.PnL1D[2]->geometry().left());
        EXPECT_EQ(f.PnL1E[1]->Width(), 10770);
        f.Ok->click();
    });
}

// A definition file whose name differs in case from its code ("Teste" in TESTE.CF0) is read:
// chosen in the list, the grid fills, and OK keeps the choice.
TEST_F(FchCefTeste, TheTestDefinitionIsReadWhateverTheCaseOfItsFileName) {
    FlagMaster = 1;
    QStringList l = {"Teste", "Teste", "TESTE", "VARS:  01 02 20", "LAYOUT:"};
    // The default layout loses its first line, which is replaced by a title of its own. Row 2
    // therefore keeps the SNA norm 82±1 that gradeCheia looks for.
    l << Layout('T', {{3, QString::fromUtf8("ANÁLISE DE TESTE")}}) << Layout20().mid(1) << "FINAL"
      << "XXXFINALXXX";
    GravarBytes(prog_ + "TESTE.CF0", GravarLinhasDef(l));
    const QString teste = QString::fromUtf8("Padrão Teste");
    // Shared by both openings: the first reaches this state by choosing in the list, the second by
    // the remembered title alone.
    auto gradeCheia = [&](FchCef& f) {
        EXPECT_EQ(f.CbAna->Text(), teste);
        EXPECT_EQ(f.Est.Def.CodCef, "TESTE");
        EXPECT_TRUE(f.PnL1E[1]->Caption().contains(QString::fromUtf8("ANÁLISE DE TESTE")));
        EXPECT_TRUE(f.PnL1D[2]->Visible());
        EXPECT_EQ(f.PnL1D[2]->Caption(), QString::fromUtf8(" 82±1      "));
    };
    EXPECT_EQ(Abrir([&](FchCef& f) {
                  // The list needs the focus for the End key, which moves to its last entry, the
                  // test definition.
                  f.CbAna->setFocus();
                  QTest::keyClick(f.CbAna, Qt::Key_End);
                  gradeCheia(f);
                  f.Ok->click();
              }),
              QDialog::Accepted);
    int16_t tipo = 0, exame = 0, zoom = 0;
    QString titulo;
    LerUltExame(tipo, titulo, exame, zoom);
    EXPECT_EQ(titulo, teste);
    Abrir([&](FchCef& f) {
        gradeCheia(f);
        f.Ok->click();
    });
    FlagMaster = 0;
}

// A norm between two values of the exam (V05@V06) with one of them empty cannot be worked
// out, nor one whose bounds (from a damaged values file) sum or differ past a float's range:
// the value has no band, as the printout prints none.
TEST_F(FchCefTeste, ANormThatCannotBeWorkedOutHasNoBand) {
    // Replaces the default definition with three rows. The middle one compares variable 20 with a
    // norm lying between variables 5 and 6.
    GravarSteiner({Layout('T', {{3, "T"}}), Layout('i', {{3, "Entre"}, {37, "V05@V06"}, {48, "@E"}, {52, "20"}}),
                   Layout('T', {{3, QString::fromUtf8("FINAL DA ANÁLISE")}})});
    struct Caso {
        float v5, v6, v20;
        bool banda;
    };
    // A float ends near 3.4e38. In the third case 3.0e38 + 2.9e38 = 5.9e38 passes it; in the last
    // the sum is 0 but the difference, 3.6e38, does not fit. In the first, -40 lies far outside 10
    // to 30 and is coloured.
    const Caso casos[] = {
        {10, 30, -40, true},
        {10, SemValor, -40, false},
        {3.0e38f, 2.9e38f, -40, false},       // same sign: the norm overflows
        {3.4e38f, -1.8e38f, -3.0e38f, false},  // opposite signs: the deviation and the distance overflow
        {1.8e38f, -1.8e38f, -40, false},
    };
    Abrir([&](FchCef& f) {
        TabValoresExame& v = f.Est.ValoresExame;
        // An exam without a date shows empty cells, so the column is dated before any colour is
        // checked.
        v[0][0] = 45000;
        for (const Caso& c : casos) {
            v[5][0] = c.v5;
            v[6][0] = c.v6;
            v[20][0] = c.v20;
            f.MontGrade();
            EXPECT_EQ(Fundo(f, 0, 2) != 0xFFFFFF, c.banda) << c.v5 << " @ " << c.v6 << ", value " << c.v20;
        }
        f.Ok->click();
    });
}

TEST_F(FchCefTeste, TextTablesScrollingAndColumnNorms) {
    QStringList layout;
    layout << Layout('x', {{3, "Tipo"}, {48, "@-"}, {58, "03"}, {62, "09"}});
    layout << Layout('i', {{3, "Medida vinte"}, {37, "V20 mm"}, {48, "@E"}, {52, "20"}});
    // Filler rows that make the definition longer than the grid, so that the scroll bar appears.
    for (int i = 0; i < 55; ++i) layout << Layout('V', {{3, QString("Linha %1").arg(i)}, {48, "@E"}, {52, "01"}});
    layout << Layout('T', {{3, QString::fromUtf8("FINAL DA ANÁLISE")}});
    QStringList tab = {"STRING 03"};
    for (int k = 1; k <= 40; ++k) tab << QString("  E%1").arg(k);
    tab << "FINAL";
    GravarSteiner(layout, tab);
    Abrir([](FchCef& f) {
        TabValoresExame& v = f.Est.ValoresExame;
        // Two exams are dated so that the norm can be seen to change when the cursor moves to the
        // second column.
        for (int e = 0; e < 2; ++e) v[0][e] = 45000 + e;
        v[20][0] = 11;
        v[20][1] = 22;
        struct Caso {
            float valor;
            const char* texto;
        };
        // 2.5 picks the second entry, 57 lies past the forty entries and takes the last, and -3
        // gives no text.
        for (const Caso& c : {Caso{2.5f, "E2"}, Caso{57, "E40"}, Caso{-3, ""}}) {
            v[9][0] = c.valor;
            f.MontGrade();
            EXPECT_EQ(f.LbCalc[1]->Caption().trimmed(), c.texto) << c.valor;
        }
        EXPECT_TRUE(f.PnL1D[2]->Caption().contains("11")) << f.PnL1D[2]->Caption().toStdString();
        // A click in the same column does not refill; in another column the norm follows it.
        f.PnL1D[2]->SetCaption("x");
        // The "x" is a marker: it survives if the row is not refilled. Index 3 lies in the first
        // column and 23 in the second.
        f.LbCalc_Click(3);
        EXPECT_EQ(f.PnL1D[2]->Caption(), "x");
        f.LbCalc_Click(23);
        EXPECT_EQ(f.ColCursorGrade(), 1);
        EXPECT_TRUE(f.PnL1D[2]->Caption().contains("22"));

        EXPECT_TRUE(f.Vsc->isVisible());
        EXPECT_EQ(f.Vsc->maximum(), f.Est.Def.NumLinCef - 19);
        int tecla = 0, shift = 0;
        auto Pagina = [&](int inicio, int codigo, int maximo) {
            // The maximum is set before the value because a Qt scroll bar cuts a value down to its
            // current maximum.
            f.Vsc->setMaximum(maximo);
            f.Vsc->setValue(inicio);
            tecla = codigo;
            shift = 0;
            f.Form_KeyDown(tecla, shift);
            return f.Vsc->value();
        };
        // Codes 33 and 34 are Page Up and Page Down, and a page is 20 rows. 7 - 20 stops at 0, 30
        // + 20 stops at the maximum 40, and 10 + 20 gives 30.
        EXPECT_EQ(Pagina(7, 33, 38), 0);
        EXPECT_EQ(Pagina(30, 34, 40), 40);
        EXPECT_EQ(Pagina(10, 34, 40), 30);
        f.Ok->click();
    });
}

TEST_F(FchCefTeste, KeysOfTheWindow) {
    int calculadoras = 0;
    Abrir([&](FchCef& f) {
        for (Qt::Key k : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F8}) QTest::keyClick(&f, k);
        EXPECT_TRUE(f.isVisible());
        // Ctrl+K: the calculator where CentrarForm puts it over the record window.
        UtlCal referencia;
        // A second calculator that is not shown is centred by the same routine and supplies the
        // position to expect.
        CentrarForm(f, referencia);
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto* cal = dynamic_cast<UtlCal*>(&d);
            if (cal != nullptr) {
                ++calculadoras;
                EXPECT_EQ(cal->pos(), referencia.pos());
                EXPECT_EQ(cal->Left(), referencia.Left());
                EXPECT_EQ(cal->Top(), referencia.Top());
            }
            // Whatever dialog arrives is closed, so a wrong one fails the count below and does not
            // leave the test waiting.
            d.reject();
        });
        QTest::keyClick(&f, Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(calculadoras, 1);
        FlagMaster = 1;
        QTest::mouseDClick(&f, Qt::LeftButton);
        FlagMaster = 0;
        EXPECT_TRUE(f.isVisible()) << "the maintenance double click ends nothing";
        EXPECT_EQ(fins_, 0);
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        // Escape ends with Accepted, unlike the Rejected of a plain QDialog, and the remembered
        // choice is written on this way out too.
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(QFile::exists(prog_ + "FCHTRA.ULT"));
}

TEST_F(FchCefTeste, FailedWriteIsToldAndMayBeGivenUp) {
    Abrir([&](FchCef& f) {
        MsgTeste::Responder({"OK", "OK", "OK"});
        f.Import[2]->click();  // no tracing: the exam loses its date, a change all the same
        EXPECT_TRUE(f.Alterado());
        // The values file becomes something that cannot be written.
        ASSERT_TRUE(QFile::remove(dados_ + "STEINER.CEF"));
        // A directory under the file's name makes the write fail even for a user whose rights
        // would get past a read-only file.
        ASSERT_TRUE(QDir().mkpath(dados_ + "STEINER.CEF"));
        MsgTeste::Registros().clear();
        MsgTeste::Responder({"Descartar"});
        f.Ok->click();
        ASSERT_EQ(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(0), (QStringList{QString::fromUtf8("Não foi possível gravar [") + dados_ + "STEINER.CEF].",
                                          QString::fromUtf8("Os valores desta ficha não foram gravados.")}));
        EXPECT_EQ(MsgTeste::Registros()[0].botoes, (QStringList{"Repetir", "Descartar"}));
        // Giving up the save still closes the window; the change is dropped.
        EXPECT_FALSE(f.isVisible());
    });
}

TEST_F(FchCefTeste, ClosingAtActivationAsksBeforeDroppingChanges) {
    struct Caso {
        const char* resposta;
        bool gravado;
    };
    for (const Caso& c : {Caso{"Descartar", false}, Caso{"Gravar", true}}) {
        // Each pass starts from a fresh values file, since the pass that saves would otherwise
        // leave its changes to the next.
        GravarCefInicial();
        const QByteArray antes = Cef();
        MsgTeste::Registros().clear();
        Abrir([&](FchCef& f) {
            MsgTeste::Responder({"OK", "OK", "OK"});
            f.Import[2]->click();
            // A type whose definitions all fail the check empties the list: the next
            // activation closes the window.
            f.CbAna->Clear();
            MsgTeste::Registros().clear();
            MsgTeste::Responder({c.resposta});
            f.Form_Activate();
            // Pending events are run before the window's visibility is checked, so a close that
            // was only queued has taken effect.
            QCoreApplication::processEvents();
            EXPECT_FALSE(f.isVisible());
            ASSERT_EQ(QtdMsgs(), 1u);
            EXPECT_EQ(Linhas(0), (QStringList{QString::fromUtf8("Os valores desta ficha foram alterados e não foram gravados."),
                                              QString::fromUtf8("Deseja gravá-los?")}));
            EXPECT_EQ(MsgTeste::Registros()[0].botoes, (QStringList{"Gravar", "Descartar"}));
        });
        // The import without a tracing still alters the saved block, so the file differs exactly
        // when "Gravar" was answered.
        EXPECT_EQ(Cef() != antes, c.gravado) << c.resposta;
    }
}

}  // namespace
}  // namespace lumeno::teste
