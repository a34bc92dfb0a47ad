#pragma once
// The record card "Ficha de Cadastro": one patient's register record in text boxes and
// lists, saved with OK or Esc, printed with Imprimir or F10.
#include <QImage>
#include <array>
#include <map>
#include <vector>

#include "kit/controls.h"
#include "register/windows/fchcad_save.h"

namespace lumeno {

// Each text box: its index, the mask tag, its label's name and caption.
struct CampoFicha {
    int idx;
    const char* mask;
    const char* nomeRotulo;
    const char* rotulo;
};
const std::vector<CampoFicha>& CamposFicha();

class Picbuf;

class FchCad : public Form {
public:
    // The patient RCadPac, editable as FrmEditavel says.
    explicit FchCad(QWidget* pai = nullptr);
    ~FchCad() override;

    // Public for the printout.
    QString LbCap(const QLabel* lb) const;
    QString TxTex(int idx) const;
    void UpdIdadePac();
    void ImprFchCad();

    void Ok_Click();
    void Im_Click();
    void Foto_Click();
    // Loads the photo (the click comes first) and opens the image window "FchImg".
    void Foto_DblClick();

    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;

    // Controls, by their names.
    std::map<int, TextBox*> Txt;
    std::map<int, Label*> Lb;  // label of Txt(i)
    ComboBox* Sexo = nullptr;
    ComboBox* ECiv = nullptr;
    ComboBox* Situ = nullptr;
    std::array<ComboBox*, 9> CbStt{};
    std::array<Label*, 9> LbStt{};
    std::array<Label*, 5> LbObs{};
    Label *LbSexo = nullptr, *LbECiv = nullptr, *LbSitu = nullptr, *LbIdad = nullptr, *LbTrat = nullptr;
    Panel* CntPaIdade = nullptr;
    Panel* CntPaTpTra = nullptr;
    Picbuf* Foto = nullptr;
    Label* lSem = nullptr;
    Label* lImagem = nullptr;
    CommandButton *Ok = nullptr, *Im = nullptr, *Aj = nullptr, *EMail = nullptr, *ImCarta = nullptr;
    ComboBox* CbCarta = nullptr;

    EstadoFicha& Estado() { return est_; }
    // The lines of the printout body, as they stand now.
    QStringList LinhasImpressao() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void Montar();
    void LigarCaixa(TextBox* t);
    void Form_Load();
    void LerFicha(int32_t slot);
    // The inputs enabled (and the card saving) or only showing.
    void HabilitarEdicao(bool ed);
    void CopiarControles();
    void MostrarFoto(int32_t data);
    void SeguirMouse(QWidget* w);

    EstadoFicha est_;
    bool fechando_ = false;
    std::vector<QObject*> seguidos_;  // mouse moves over these call UpdUltAtividade
    bool cliqueFoto_ = false;  // the press of a possible double-click loaded the photo
};

}  // namespace lumeno
