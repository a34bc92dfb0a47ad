/*
 * Checks the program-wide globals and their use as the channel through which a caller passes
 * parameters to a dialog. A copy of the globals is made during static initialisation, so the first
 * test compares values that later code may overwrite. Static assertions pin the exact types at
 * compile time. The other two tests fill the shared parameter arrays, queue an action that plays
 * the user in the modal window, and read the result back from globals or the caller's variables.
 * They clear the text parameters afterwards, because that state outlives a test.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <type_traits>

#include "app/LocDad.h"
#include "base/globals.h"
#include "kit/modal.h"
#include "report/windows/PrnCol.h"

using namespace lumeno;

namespace {

// Program-wide state as it is before anything runs: taken while the test executable's
// globals are initialised, before main().
struct Fresco {
    QStringList textos;
    QList<int64_t> numeros;
    // One flag covers four arrays of 2001 elements and two floats, so a failure tells that
    // something was not zero or empty, but not which slot.
    bool parmVazios = true;
};

Fresco Capturar() {
    Fresco f;
    f.textos = {DirProg,      DirDados,           DirRede,       TitProduto,  NomeProduto,
                ArqProduto,   CodEdicao,          LetraTerminal, NomeUsuario, NomePac,
                Resposta,     TxtSomenteConsulta};
    // The 16-bit and 32-bit globals are widened to int64_t without loss, so one list and one
    // comparison serve both sizes.
    f.numeros = {FlagConsulta, FlagMaster,  FlagTrace,    FlagSaindo,   NumUsuario,  NumIdioma,
                 NrArqCad,     NrArqInd[0], NrArqInd[1],  NrArqInd[2],  OrdLista,    PosLista,
                 TopoLista,    OrdListaMnu, TopoListaMnu, PosListaMnu,  RCadPac,     NrCadPac,
                 PacPendente,  FrmEditavel, AltTitulo,    AltMenu,      LargBorda,   EnterVolta,
                 MsgAjuda};
    // Index 2000 is the last element of each array, hence the inclusive bound; slot 0 is checked
    // too.
    for (int i = 0; i <= 2000; ++i)
        if (ParmInt[i] != 0 || ParmLng[i] != 0 || ParmSng[i] != 0.0f || !ParmStr[i].isEmpty())
            f.parmVazios = false;
    // These two are floats and cannot go into the integer list without narrowing, so they share
    // the arrays' flag.
    if (TmrAbertura[0] != 0.0f || LargCaracter != 0.0f) f.parmVazios = false;
    return f;
}

// This must stay at namespace scope: built inside the test, it would see what earlier tests had
// left in the globals.
const Fresco kFresco = Capturar();

// The decltype of an element such as TmrAbertura[0] is a reference, so the qualifiers are stripped
// before the comparison. The match is then exact: a global widened from int16_t to int32_t stops
// the build.
template <class T, class U>
constexpr bool Tipo = std::is_same_v<std::remove_cvref_t<T>, U>;

// Integer int16, Long int32, Single float; flags are Integers.
static_assert(Tipo<decltype(FlagConsulta), int16_t> && Tipo<decltype(FlagMaster), int16_t> &&
              Tipo<decltype(FlagTrace), int16_t> && Tipo<decltype(FlagSaindo), int16_t>);
static_assert(Tipo<decltype(NumUsuario), int16_t> && Tipo<decltype(NumIdioma), int16_t> &&
              Tipo<decltype(NrArqCad), int16_t> && Tipo<decltype(NrArqInd), std::array<int16_t, 3>>);
static_assert(Tipo<decltype(OrdLista), int16_t> && Tipo<decltype(PosLista), int32_t> &&
              Tipo<decltype(TopoLista), int32_t> && Tipo<decltype(OrdListaMnu), int16_t> &&
              Tipo<decltype(TopoListaMnu), int32_t> && Tipo<decltype(PosListaMnu), int32_t>);
static_assert(Tipo<decltype(RCadPac), int32_t> && Tipo<decltype(NrCadPac), int32_t> &&
              Tipo<decltype(NomePac), QString> && Tipo<decltype(PacPendente), int16_t>);
static_assert(Tipo<decltype(FrmEditavel), int16_t> && Tipo<decltype(TmrAbertura[0]), float> &&
              Tipo<decltype(TxtSomenteConsulta), QString>);
static_assert(Tipo<decltype(TwipsX), float> && Tipo<decltype(TwipsY), float> &&
              Tipo<decltype(AltTitulo), int32_t> && Tipo<decltype(AltMenu), int32_t> &&
              Tipo<decltype(LargBorda), int32_t> && Tipo<decltype(LargCaracter), float> &&
              Tipo<decltype(EnterVolta), int16_t>);
static_assert(Tipo<decltype(ParmInt), std::array<int16_t, 2001>> &&
              Tipo<decltype(ParmLng), std::array<int32_t, 2001>> &&
              Tipo<decltype(ParmSng), std::array<float, 2001>> &&
              Tipo<decltype(ParmStr), std::array<QString, 2001>> && Tipo<decltype(Resposta), QString>);
static_assert(Tipo<decltype(DirProg), QString> && Tipo<decltype(DirDados), QString> &&
              Tipo<decltype(DirRede), QString> && Tipo<decltype(TitProduto), QString> &&
              Tipo<decltype(NomeProduto), QString> && Tipo<decltype(ArqProduto), QString> &&
              Tipo<decltype(CodEdicao), QString> && Tipo<decltype(LetraTerminal), QString> &&
              Tipo<decltype(NomeUsuario), QString>);
static_assert(Tipo<decltype(FmtData), QString> && Tipo<decltype(SepData), QString> &&
              Tipo<decltype(SepDecimal), QString> && Tipo<decltype(SepMilhar), QString> &&
              Tipo<decltype(SimbMoeda), QString>);

}  // namespace

TEST(ProgramState, FreshStateIsEmpty) {
    for (const QString& t : kFresco.textos) EXPECT_EQ(t, "");
    for (int64_t n : kFresco.numeros) EXPECT_EQ(n, 0);
    EXPECT_TRUE(kFresco.parmVazios);
}

// The column chooser takes 99 names in ParmStr(1..99), the selection in ParmStr(100) and the
// frame's caption in ParmStr(101), and answers the choice in ParmStr(100).
TEST(ProgramState, ParametersCarryTheColumnChoosersNinetyNineNames) {
    // One character stands for each name, by position: 'P' at odd numbers and a blank at even
    // ones, so 50 of the 99 start marked.
    QString selecao;
    for (int i = 1; i <= 99; ++i) {
        ParmStr[i] = QString("Campo %1").arg(i);
        selecao += i % 2 ? 'P' : ' ';
    }
    int caixas = 0;
    QString ultima;
    // The action is queued before the call because EscolherColunas returns only once the dialog
    // has been answered.
    ModalTeste::Enfileirar([&](QDialog& d) {
        const QList<QCheckBox*> c = d.findChildren<QCheckBox*>("Chk");
        caixas = static_cast<int>(c.size());
        if (!c.isEmpty()) ultima = c.back()->text();
        for (QCheckBox* k : c) k->setChecked(!k->isChecked());
        if (auto* v = d.findChild<QAbstractButton*>("Video")) v->click();
    });
    EXPECT_TRUE(EscolherColunas("Pacientes", 99, nullptr, selecao));
    EXPECT_EQ(caixas, 99);
    EXPECT_EQ(ultima, "Campo 99");
    QString invertida;
    // An unticked column comes back as '.', not as the blank that went in: position 1 goes from
    // 'P' to '.', position 2 from ' ' to 'P'.
    for (int i = 1; i <= 99; ++i) invertida += i % 2 ? '.' : 'P';
    EXPECT_EQ(selecao, invertida);
    for (int i = 1; i <= 101; ++i) ParmStr[i].clear();
}

// A dialog reads the parameters its caller set and leaves them as they are: a second caller
// that sets nothing gets the first caller's texts (the search window's caption and prompt).
TEST(DialogProtocol, ParametersAreNeverCleared) {
    // Set once, outside the loop: the second pass relies on these values surviving the first
    // dialog.
    ParmInt[1] = 300;
    ParmInt[2] = 200;
    ParmStr[3] = "Localizar";
    ParmStr[4] = "Digite o nome";
    ParmStr[5] = "";
    ParmStr[6] = "";
    ParmLng[7] = 0;
    QStringList vistos;
    // "ana" is typed and confirmed; the empty string selects the branch that cancels.
    for (const char* tecla : {"ana", ""}) {
        ModalTeste::Enfileirar([&, tecla](QDialog& d) {
            auto& w = static_cast<LocDad&>(d);
            vistos << w.windowTitle() + "|" + w.CntLbDad[1]->text();
            if (*tecla) {
                QTest::keyClicks(w.CbDad->lineEdit(), tecla);
                w.Ok_Click();
            } else {
                w.Ca_Click();
            }
        });
        LocDad w;
        AbrirModal(w);
        if (*tecla) {
            EXPECT_EQ(Resposta, "OK");
            EXPECT_EQ(ParmStr[1], "ana");
        }
    }
    EXPECT_EQ(vistos, QStringList({"Localizar|Digite o nome", "Localizar|Digite o nome"}));
    EXPECT_EQ(Resposta, "Cancelar");
    EXPECT_EQ(ParmStr[3], "Localizar");
    for (int i = 1; i <= 6; ++i) ParmStr[i].clear();
}
