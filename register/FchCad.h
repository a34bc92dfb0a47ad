#pragma once
// The record card "Ficha de Cadastro": one patient's register record in text boxes and
// lists, saved with OK or Esc, printed with Imprimir or F10.
#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <map>

#include "register/fchcad_save.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumeno {

// Each text box: its index, the mask tag and the caption of its label.
struct CampoFicha {
    int idx;
    const char* mask;
    const char* rotulo;
};
const std::vector<CampoFicha>& CamposFicha();

// Opens the patient's image window (the window registry's "FchImg"); empty until it exists.
inline std::function<void()> AbrirFchImg;

class Picbuf;

class FchCad : public QDialog {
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

    // Controls, by their names.
    std::map<int, QLineEdit*> Txt;
    std::map<int, QLabel*> Lb;  // label of Txt(i)
    QComboBox* Sexo = nullptr;
    QComboBox* ECiv = nullptr;
    QComboBox* Situ = nullptr;
    std::array<QComboBox*, 9> CbStt{};
    std::array<QLabel*, 9> LbStt{};
    std::array<QLabel*, 5> LbObs{};
    QLabel *LbSexo = nullptr, *LbECiv = nullptr, *LbSitu = nullptr, *LbIdad = nullptr, *LbTrat = nullptr;
    QLabel* CntPaIdade = nullptr;
    QLabel* CntPaTpTra = nullptr;
    Picbuf* Foto = nullptr;
    QLabel* lSem = nullptr;
    QLabel* lImagem = nullptr;
    QPushButton *Ok = nullptr, *Im = nullptr, *Aj = nullptr, *EMail = nullptr, *ImCarta = nullptr;
    QComboBox* CbCarta = nullptr;

    EstadoFicha& Estado() { return est_; }
    // The lines of the printout body, as they stand now.
    QStringList LinhasImpressao() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void Montar();
    void Form_Load();
    void LerFicha(int32_t slot);
    void CopiarControles();
    void MostrarFoto(int32_t data);

    EstadoFicha est_;
    bool fechando_ = false;
};

}  // namespace lumeno
