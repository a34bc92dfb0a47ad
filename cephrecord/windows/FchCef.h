#pragma once
// The cephalometric record window "Fichas Cefalométrica e Facial": the patient's five exams
// of one exam type for one record definition, imported from the tracings, with norms,
// deviation colours, charts and a printout.
#include <QStringList>
#include <array>
#include <vector>

#include "cephrecord/data/analysis_list.h"
#include "cephrecord/data/norms.h"
#include "cephrecord/data/record_def.h"
#include "kit/controls.h"

class QScrollBar;

namespace lumeno {

class FchCef : public Form, public PassosFchCef {
public:
    explicit FchCef(QWidget* pai = nullptr);

    // Events.
    void OpRad_Click(int index);
    void CbAna_Click();
    void Ok_Click();
    void Aj_Click();
    void Im_Click();
    void Import_Click(int e);
    void Grafico_Click();
    void LbCalc_Click(int i);
    void Vsc_Change();
    void TbData_LostFocus(int e);
    void Form_DblClick();
    // Runs when the window is shown and again when a window it opened closes.
    void Form_Activate();
    void Form_KeyDown(int& keyCode, int& shift) override;

    // Window procedures.
    void SelecUltimoExame();
    void MontListaCef();
    void MontGrade();
    void FmtLinha(int r, const QString& t, int16_t tipo);
    void OcultarLinhas(int r);
    void PosEditor();
    void IrPrimeiraLin();
    void SeguirRolagem(int anterior);
    QString MontIdade(int32_t nasc, int32_t data) const;
    static QString CalcIdadeAnos(int32_t nasc, int32_t data);
    static QString FmtValor(float v);
    static bool VerifTitulo(const QString& k);
    static QString FmtValorPrn(const QString& padrao, int p, float v);

    // The window steps of the record procedures.
    void AjustarRolagem(int16_t maximo, bool visivel) override;
    void MostrarDataExame(int exame, int32_t dia) override;
    void LimparDataExame(int exame) override;
    void PreencherGrade() override;
    int16_t ColCursor() const override { return static_cast<int16_t>(colCursor_ + 1); }

    // Controls.
    Frame* FrGeral = nullptr;
    Panel* SSPanel1 = nullptr;
    std::array<OptionButton*, 6> OpRad{};  // 1..5
    Frame* FrCombo = nullptr;
    Label* LbCombo = nullptr;
    ComboBox* CbAna = nullptr;
    Frame* FrGraf = nullptr;
    CommandButton* Grafico = nullptr;
    Frame* FrBotoes = nullptr;
    CommandButton *Ok = nullptr, *Im = nullptr, *Aj = nullptr;
    Label *Label2 = nullptr, *LbTitulo = nullptr, *Label1 = nullptr;
    std::array<CommandButton*, 5> Import{};
    std::array<TextBox*, 5> TbData{};
    std::array<Panel*, 5> PnIdade{};
    std::array<Panel*, 21> PnL1E{}, PnL1D{};  // 1..20
    std::array<Label*, 101> LbCalc{};         // 1..100
    QScrollBar* Vsc = nullptr;
    TextBox* EDU = nullptr;
    Panel* PnMsg = nullptr;

    // Window state.
    int16_t TipoCef = 0;
    std::vector<AnaliseListada> AnaCef;
    QString TitCefAtual;
    int16_t ExameUltCef = 1, ZoomUltCef = 0;
    int16_t ModoCef = 1;
    CoresCef Cores;
    EstadoFchCef Est;
    int16_t LinCursor = 0, LinTopoGrade = 0, LinFimGrade = 0, CelCursor = 1, RolagemAnt = 0;

    int ColCursorGrade() const { return colCursor_; }
    void SetColCursor(int c) { colCursor_ = c; }
    // The values differ from what the values file holds.
    bool Alterado() const { return alterado_; }
    // The loaded definition's values were read (or there was no file to read).
    bool Carregada() const { return carregada_; }

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Montar();
    void Form_Load();
    void HabilitarImport();
    bool GravarSeAlterado();
    void PerguntarGravar();
    void Rolar(int valor);
    void ImprFchCef(const QString& selecao);
    void ImprCaixasBimler(int e);
    bool GraficoCrescim(int e);
    bool GraficoGvointer(int e);

    int colCursor_ = 0;
    bool alterado_ = false;
    bool carregada_ = false;
    bool importPermitido_ = false;
    bool fechada_ = false;
    bool ultNaoLido_ = false;  // FCHTRA.ULT could not be read: not written over at OK
};

}  // namespace lumeno
