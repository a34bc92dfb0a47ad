#pragma once
// "Localizar / Escolher Paciente": a paged list of 16 rows in one of the three list
// orders, drawn and moved by the main list's routines on the chooser's own list state
// (OrdListaMnu, TopoListaMnu, PosListaMnu).
// In: ParmLng(1) the number to start on (0 or below: the current position). Out on OK:
// ParmLng(1) number, ParmLng(2) slot, ParmStr(1) the 38-character name; else "Cancelar".
#include <array>

#include "kit/controls.h"
#include "register/windows/patient_list.h"

class QTabBar;
class QScrollBar;

namespace lumeno {

constexpr int kLinhasMnu = QtdLinhasLista;

// The starting patient: ParmLng(1) found in the number index (the first in number order
// when absent), or the entry at PosListaMnu when 0 or below; ParmLng(1) becomes its number
// and PosListaMnu its place in the chooser's order. A read that fails is told, and the chooser
// starts where it stood.
void IniciarMnuCad(int32_t nrInicio);
// The chosen patient into the parameters ("OK"); an empty register answers "Cancelar"; a register
// or index that cannot be read is told with its file and answers nothing.
enum class EscolhaMnu { Escolhido, Nenhum, NaoLido };
EscolhaMnu EscolherMnu();

class MnuCad : public Form, public JanelaLista {
public:
    explicit MnuCad(QWidget* pai = nullptr);

    void Ok_Click();
    void Ca_Click();
    void TbOrd_Click();
    void TrocOrdem();
    void TbArqLoc_Click();
    void TbArqLsb_Click();
    void NomeClick(int linha);
    void VScroll1_Change();
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;

    std::array<PictureBox*, kLinhasMnu + 1> LbNom{};  // 1..16
    QTabBar* TbOrd = nullptr;
    std::array<Label*, 3> CntLbTab{};
    std::array<Label*, 3> LbTit{};
    QScrollBar* VScroll1 = nullptr;
    Panel* CntRegTot = nullptr;
    CommandButton *TbArqLoc = nullptr, *TbArqLsb = nullptr;
    CommandButton *Ok = nullptr, *Ca = nullptr, *Aj = nullptr;

    // --- JanelaLista ---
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

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override { Ca_Click(); }

private:
    void Form_Load();
    void Form_Activate();
    void Atualizar(int16_t rolar);
    bool mudandoAba_ = false;
    bool mudandoScroll_ = false;
};

}  // namespace lumeno
