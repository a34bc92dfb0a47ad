#pragma once
// The page configuration window: header and footer lines, section colours, the printer
// logo, margins and frames (CnfPrn1), printer and paper (CnfPrn3), and a test page.
#include <QString>
#include <array>
#include <functional>

#include "kit/controls.h"
#include "report/engine/cnf_pagina.h"
#include "report/windows/janela_pagina.h"

namespace lumeno {

class Picbuf;

// A panel that answers clicks (the colour and section buttons).
class PainelBotao : public Panel {
public:
    explicit PainelBotao(QWidget* pai = nullptr);
    // Drawn pressed in (true) or raised.
    void SetAfundado(bool sim);
    bool Afundado() const { return afundado_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    bool afundado_ = false;
};

// The file dialog of the logo choice: the chosen path, or "" when cancelled. Tests put
// their own answer here; by default a file dialog is shown.
using EscolhaArqLogo = std::function<QString(const QString& titulo, const QString& botao,
                                             const QString& inicio, const QString& tipos)>;
inline EscolhaArqLogo EscolherArqLogo;

class CnfPrn : public JanelaPagina {
public:
    explicit CnfPrn(QWidget* pai = nullptr);
    ~CnfPrn() override;

    void Ok_Click() override;
    void Teste_Click();
    void Aj_Click() override;
    void BtmTex_Click(int i);
    void BtmCor_Click(int k);
    void BtmCnfPrn1_Click();
    void BtmCnfPrn2_Click();
    void BtmCnfPrn3_Click();
    void Form_KeyDown(int& keyCode, int& shift) override;

    // The window's configuration as the file holds it.
    CnfPagina Config() const;
    // Writes this workstation's file (nothing in a consult-only window); false on failure.
    bool GrvCnfPagina();
    // The window defaults (F2): nothing written.
    void CnfPaginaPadrao();
    void RedrawLogo();
    // The chosen file becomes PRINTER.BMP of the data folder; false (after the message)
    // when it cannot be read or written.
    bool GravarLogo(const QString& origem);

    CheckBox *FlagCab, *FlagRod, *FlagLogo;
    std::array<TextBox*, 6> Tit{};      // 1..5
    std::array<ComboBox*, 6> Alin{};    // 1..5
    std::array<PainelBotao*, 7> BtmTex{};  // 1..6
    std::array<PainelBotao*, 17> BtmCor{}; // 1..16
    CommandButton *BtmCnfPrn1, *BtmCnfPrn2, *BtmCnfPrn3;
    CommandButton *Ok, *Teste, *Aj;
    Panel* PnLogo;
    Picbuf* Logo;

    // Window state.
    std::array<int16_t, 7> CorSecao{};
    QString NomeFonte = "Courier New";
    float MargEsq = 1, MargDir = 1, MargSup = 1, MargInf = 1;
    int16_t BoxLog = -1, BoxCab = -1, BoxGer = -1, BoxRod = -1;
    int16_t Espess = 1;
    QString ArqLogo;
    int Secao = 1;
    bool Editavel() const { return editavel_; }

private:
    void SetCorSecao(int secao, int indice);
    bool editavel_ = true;
};

// Lays the colour buttons BtmCor of a window out in a grid from button 1's place; spacing 0
// steps by button 1's size plus 15 twips.
void MontPaletaCores(Form& f, int colunas, int linhas, int espaco);
// Loads PRINTER.BMP of the data folder into the buffer when it exists; a failure is ignored.
void LerLogoPicBuf(Picbuf& buf);

}  // namespace lumeno
