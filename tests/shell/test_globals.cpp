/*
 * Pins down the program's shared globals: their values before main(), their exact types, the size
 * of the parameter arrays and how a dialog passes data through them. Capturar copies the starting
 * values into a constant during initialisation, because a check made later could see what another
 * test had written. Types are compared by static_assert, so a mismatch stops the build. The other
 * tests work on the live globals and empty the entries they touch before they end.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <type_traits>

#include "base/modal.h"
#include "shell/globals.h"

using namespace lumeno;

namespace {

// Program-wide state as it is before anything runs: taken while the test executable's
// globals are initialised, before main().
struct Fresco {
    QStringList textos;
    // Wide enough for int16_t and int32_t globals alike, so one loop can check them together.
    QList<int64_t> numeros;
    bool parmVazios = true;
};

Fresco Capturar() {
    Fresco f;
    f.textos = {DirProg,      DirDados,           DirRede,       TitProduto,  NomeProduto,
                ArqProduto,   CodEdicao,          LetraTerminal, NomeUsuario, NomePac,
                Resposta,     TxtSomenteConsulta};
    f.numeros = {FlagConsulta, FlagMaster,  FlagTrace,    FlagSaindo,   NumUsuario,  NumIdioma,
                 NrArqCad,     NrArqInd[0], NrArqInd[1],  NrArqInd[2],  OrdLista,    PosLista,
                 TopoLista,    OrdListaMnu, TopoListaMnu, PosListaMnu,  RCadPac,     NrCadPac,
                 PacPendente,  FrmEditavel, AltTitulo,    AltMenu,      LargBorda,   EnterVolta,
                 MsgAjuda};
    // The last index, 2000, fits arrays of 2001 elements. One flag stands for all 8004 values, so
    // a failure does not tell which entry was set.
    for (int i = 0; i <= 2000; ++i)
        if (ParmInt[i] != 0 || ParmLng[i] != 0 || ParmSng[i] != 0.0f || !ParmStr[i].isEmpty())
            f.parmVazios = false;
    // Floats have no place in the integer list, so these two share the arrays' flag.
    if (TmrAbertura[0] != 0.0f || LargCaracter != 0.0f) f.parmVazios = false;
    return f;
}

const Fresco kFresco = Capturar();

// References and const are dropped before comparing: decltype(TmrAbertura[0]) is the type of an
// element expression, float&, which a bare is_same_v would find different from float.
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
// The length is part of a std::array type, so a resized array fails here, before the loop in
// Capturar could run past its end.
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

// A dialog of the protocol: reads ParmInt(5) and ParmStr(0) at load, answers ParmLng(7).
class DialogoTeste : public QDialog {
public:
    // Parameters are read once, at construction, so a caller has to set them before it creates the
    // dialog.
    DialogoTeste() {
        lido = ParmInt[5];
        modo = ParmStr[0];
    }
    // The result is stored before accept(), so it is there when the modal call returns. The
    // product is computed as int: 42 gives 420, and even 32767 gives 327670, which fits the
    // int32_t entry.
    void Ok_Click() {
        ParmLng[7] = lido * 10;
        Resposta = "OK";
        accept();
    }
    void Ca_Click() {
        Resposta = "Cancelar";
        reject();
    }
    int16_t lido = 0;
    QString modo;
};

}  // namespace

TEST(ProgramState, FreshStateIsEmpty) {
    for (const QString& t : kFresco.textos) EXPECT_EQ(t, "");
    for (int64_t n : kFresco.numeros) EXPECT_EQ(n, 0);
    EXPECT_TRUE(kFresco.parmVazios);
}

TEST(ProgramState, ParametersSpanZeroTo2000) {
    EXPECT_EQ(ParmInt.size(), 2001u);
    EXPECT_EQ(ParmLng.size(), 2001u);
    EXPECT_EQ(ParmSng.size(), 2001u);
    EXPECT_EQ(ParmStr.size(), 2001u);
    ParmInt[2000] = -1;
    ParmStr[2000] = "fim";
    EXPECT_EQ(ParmInt[2000], -1);
    EXPECT_EQ(ParmStr[2000], "fim");
    ParmInt[2000] = 0;
    ParmStr[2000].clear();
}

TEST(DialogProtocol, ParametersAreNeverCleared) {
    ParmInt[5] = 42;
    ParmStr[0] = "MODO";
    // Both start at 0, so a handler that did not run fails the comparison with 42.
    int16_t lido1 = 0, lido2 = 0;
    // Queued before AbrirModal, which is expected to have run the handler by the time it returns.
    // The static_cast is unchecked, so the next dialog opened must be a DialogoTeste.
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& dlg = static_cast<DialogoTeste&>(d);
        lido1 = dlg.lido;
        dlg.Ok_Click();
    });
    {
        DialogoTeste d;
        AbrirModal(d);
    }
    EXPECT_EQ(lido1, 42);
    EXPECT_EQ(Resposta, "OK");
    EXPECT_EQ(ParmLng[7], 420);

    // The second caller sets nothing: the dialog reads what the first one left.
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& dlg = static_cast<DialogoTeste&>(d);
        lido2 = dlg.lido;
        EXPECT_EQ(dlg.modo, "MODO");
        dlg.Ca_Click();
    });
    {
        // A new object, so the 42 it reports comes from ParmInt[5] and not from the first dialog's
        // member.
        DialogoTeste d;
        AbrirModal(d);
    }
    EXPECT_EQ(lido2, 42);
    EXPECT_NE(Resposta, "OK") << "anything but OK means cancelled";
    EXPECT_EQ(ParmLng[7], 420) << "a cancelled dialog leaves its results alone";
    ParmInt[5] = 0;
    ParmLng[7] = 0;
    ParmStr[0].clear();
    Resposta.clear();
}
