#pragma once
// TBase, the main window: the patient list with its order tabs, letters and scroll bar,
// the menus, the clock and the status panels. Its load turns the program into this
// product and opens the register (InitTBase); its first activation runs the start checks.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "kit/controls.h"
#include "register/windows/patient_list.h"

class QMenuBar;
class QScrollBar;
class QTabBar;
class QTimer;

namespace lumeno {

class LinhaLista;

class TBase : public Form, public JanelaLista {
public:
    explicit TBase(QWidget* pai = nullptr);
    ~TBase() override;

    // --- Controls ---------------------------------------------------------------------
    QMenuBar* Barra = nullptr;
    Frame* FrameSup = nullptr;
    std::array<CommandButton*, 28> CntAz{};
    QTabBar* TbOrd = nullptr;
    std::array<Label*, 3> CntLbTab{};
    Frame* SSFrame3 = nullptr;
    std::array<Label*, 3> LbTit{};
    QWidget* Picture1 = nullptr;
    std::array<LinhaLista*, 17> LbNom{};  // 1..16
    QScrollBar* VScroll1 = nullptr;
    Panel* CntDataHora = nullptr;
    Panel* CntDados = nullptr;
    Panel* CntRegTot = nullptr;
    QTimer* Timer1 = nullptr;

    // Menus: the five top-level ones and their entries.
    MenuItem *MnArq, *MnFch, *MnUtl, *MnCnf, *MnAju;
    MenuItem *MnArqOrd, *MnArqLoc, *MnArqLsb, *MnArqExc, *MnArqPci, *MnArqChk, *MnArqSai;
    MenuItem *MnFchCad, *MnFchImg, *MnFchTra, *MnFchCef;
    MenuItem *MnUtlCld, *MnUtlCal, *MnUtlHor;
    MenuItem* MnCnfPrn;
    MenuItem *MnAjuAju, *MnAjuTop, *MnAjuLoc, *MnAjuSob;

    // --- Load and activation ------------------------------------------------------------
    void Form_Load();
    void TBaseFormLoad();
    void Form_Activate();
    void TBaseFormActivate(QString& acao);
    int ContadorAtivacao() const { return ativacoes_; }

    // --- Events --------------------------------------------------------------------------
    void Form_KeyDown(int& keyCode, int& shift) override;
    void CntAz_Click(int k);
    void NomeClick(int linha);
    void LbNom_DblClick(int linha);
    void TbOrd_Click();
    void VScroll1_Change();
    void Timer1_Timer();
    // As "Data - Hora" of the menu.
    void CntDataHora_DblClick();
    // Asks "Sair do ..." (not in master mode) and runs the exit on "Sim".
    void MnArqSai_Click();
    void MnArqOrd_Click();
    void MnArqLoc_Click();
    void MnArqLsb_Click();
    void MnArqExc_Click();
    void MnArqPci_Click();
    void MnArqChk_Click();
    void MnFchCad_Click();
    void MnFchImg_Click();
    void MnFchTra_Click();
    void MnFchCef_Click();
    // FrmOpen of a patient window (module and window nome); the list refreshes when the
    // patient was gone.
    void AbrirFichaPac(const QString& nome);
    void MnUtlCld_Click();
    void MnUtlCal_Click();
    void MnUtlHor_Click();
    void MnCnfPrn_Click();
    void MnAjuAju_Click();
    void MnAjuTop_Click();
    void MnAjuLoc_Click();
    void MnAjuSob_Click();
    void MnUtlBkp_Click() {}

    // Refresh of the main list over the program's list state.
    void AtualizarLista(int16_t rolar);
    // Saves the window's place (FORMSPOS.CNF once the window kit has it).
    void GrvPosicao();
    void MostrarMenus(bool visivel);

    // --- JanelaLista ---------------------------------------------------------------------
    Surface* SuperficieLinha(int linha) override;
    void LinhaDesenhada(int linha) override;
    int32_t CorFundoJanela() const override;
    void SetCntRegTot(const QString& texto) override;
    int32_t MaxScroll() const override;
    void SetValorScroll(int32_t valor) override;
    void SelecionarAba(int aba) override;
    void SetCorTitulo(int titulo, int32_t cor) override;
    void RepintarLbTab(int i) override;
    QWidget* WidgetJanela() override { return this; }

    // The mouse button of the last press on a row (1 left, 2 right).
    int BotaoLinha = 0;

    // The program's base window is no dialog: opened through the modal helper for its event
    // loop, it shows modal to nothing (a window manager would take it for a modal dialog).
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void reject() override;

private:
    void MontarControles();
    void MontarMenus();
    // The window height of every activation (title, menu and borders over the list's 5970 twips).
    void AjustarAltura();
    int ativacoes_ = 0;
    bool emAtivacao_ = false;
    QWidget* corpo_ = nullptr;  // the window's body, under the menu bar
    bool mudandoScroll_ = false;
    bool mudandoAba_ = false;
};

// The main window while it exists.
TBase* TBaseAtual();

// Master mode, data folder, configuration, register files and the list state.
void InitTBase();
// TipoExameCod and TipoExameNome (1..5).
void MontTiposExame();
// The maker's lines of the about box (languages 0 and 1).
void MontEmpresa();
// Renames and registers a component file in the system folders: nothing to do here.
void InstalarComponente(const QString& antigo, const QString& novo, bool registrar);
// Shows or hides the main window's five top-level menus.
void MostrarMenus(bool visivel);

// Run once when the first activation has filled the list (the start-up's screenshot).
inline std::function<void()> AoListaMostrada;

// How the clock flashes a consult-only window (tests count the calls).
inline std::function<void(QWidget*)> PiscarJanela;

// The captions of the five top-level menus and their entries, in order ("-" a separator).
struct EntradaMenu {
    const char* nome;
    const char* caption;
    const char* tecla;  // shortcut shown, "" none
};
const std::vector<EntradaMenu>& TabelaMenus();

}  // namespace lumeno
