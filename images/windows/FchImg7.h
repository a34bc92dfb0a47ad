#pragma once
// "Visualizar LayOut das Imagens": a sketch of the page the print formats window would print
// for its current format, drawn to scale into a picture the size of the window's panel.
// The opener hands over ParmLng(1) columns, ParmLng(2) rows and ParmInt(1..) the cells.
#include <array>

#include "kit/controls.h"
#include "report/engine/cnf_pagina.h"

namespace lumeno {

class Picbuf;

class FchImg7 : public Form {
public:
    explicit FchImg7(QWidget* pai = nullptr);

    Panel* PaFot = nullptr;
    Picbuf* Foto = nullptr;      // the sketch
    Picbuf* Foto0 = nullptr;     // each picture and the logo, loaded before being copied
    Panel* PaBot = nullptr;
    CommandButton* Ok = nullptr;

    int Colunas = 1, Linhas = 1;
    std::array<int16_t, 31> Cel{};
    CnfPagina Pagina;            // flags, margins and boxes as read; all 0 without a file

    void LerPagina();
    // Sizes the panel to the screen with the printer page's proportion.
    void DimensionarJanela();
    void DrawLayout();
    void Ok_Click() { accept(); }
    void Form_KeyDown(int& keyCode, int& shift) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;   // Foto_Click: drawn again

private:
    void DrawRetBuf(double esq, double topo, double larg, double alt, int32_t cor);
    // The picture of Foto0 fitted into a box (cm), centred across the spare direction.
    void CopiarAjustado(double x, double y, double larg, double alt);
    double escX_ = 1, escY_ = 1;
    bool ativado_ = false;
};

// The page's width : height proportion of the printer; A4 portrait without a printer.
double ProporcaoPagina();

}  // namespace lumeno
