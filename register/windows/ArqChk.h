#pragma once
// ArqChk, "Checkup do Sistema": the maintenance console of the patient register.
// "Verificar" runs the verification, "ReOrdenar" the re-ordering (disabled when the
// window is not editable), Shift+F12 clears the read-only attribute of the program and
// data folders. ParmInt[1] gives the reason it opened (0 menu, 1 after an abnormal end).
#include <QString>

#include "kit/controls.h"
#include "register/data/reorder.h"

namespace lumeno {

class ArqChk : public Form, public PainelProgresso {
public:
    explicit ArqChk(QWidget* pai = nullptr);

    void Form_Load();
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Verificar_Click();
    void ReIndex_Click();
    void VerificarReadOnly();

    // PainelProgresso: GgTit, GgPerc and Gg.
    void Titulo(const QString& titulo) override;
    void Percentual(const QString& texto) override;
    void Barra(int pos) override;

    Label* Lin[6] = {};
    CommandButton *Verificar = nullptr, *ReIndex = nullptr, *LimpPront = nullptr, *FlagOrc = nullptr,
                  *Ca = nullptr, *Aj = nullptr;
    Panel* GgTit = nullptr;
    Label* GgPerc = nullptr;
    PictureBox* Gg = nullptr;

private:
    int ultimaBarra_ = -1;
    QString ultimoPerc_;
};

// Opens the checkup for a reason (0 from the menu, 1 after an abnormal end) through
// FrmOpenLock under REDE/ARQCHK.LOK: the workstation that holds it gets the editable window.
void AbrirArqChk(int16_t motivo);

// The message lines of a reason (six texts, before translation of the window).
QStringList LinhasArqChk(int16_t motivo);

}  // namespace lumeno
