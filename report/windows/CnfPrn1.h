#pragma once
// The page window: margins, frames and line thickness, with a quarter-size sketch of the
// printed page that follows every change.
#include <QRectF>
#include <array>

#include "kit/controls.h"
#include "report/engine/cnf_pagina.h"
#include "report/windows/janela_pagina.h"

namespace lumeno {

class Picbuf;
class Surface;

// The sketch's geometry in twips of the page (567 to the centimetre).
struct EsbocoPagina {
    int32_t PW = 0, PH = 0;          // page
    int32_t L = 0, R = 0, T = 0, B = 0;
    int32_t W = 0, H = 0;            // body width and height
    int32_t s = 208;                 // line height
    int32_t FaixaEsq = 0, FaixaLarg = 0;   // header strip
    int32_t CorpoTopo = 0, CorpoAlt = 0;   // body frame
    QRectF LogoImg;                  // the logo picture (empty without one)
};
// The geometry of a page of pw x ph twips with these margins (cm) and flags; the logo
// picture of largImg x altImg pixels (0: none).
EsbocoPagina CalcEsbocoPagina(double pw, double ph, float esq, float dir, float sup, float inf,
                              bool logo, bool cab, bool rod, int largImg, int altImg);

// What the sketch shows besides the margins and frames: texts, alignments, section colours
// (as indexes into Paleta16) and the logo, header and footer flags of the page window.
class CnfPrn1 : public JanelaPagina {
public:
    CnfPrn1(const CnfPagina& pagina, QWidget* pai = nullptr);
    ~CnfPrn1() override;

    void Ok_Click() override;
    void Aj_Click() override;
    void Form_KeyDown(int& keyCode, int& shift) override;

    // Clamps the box's value plus step into minimum..maximum, to a tenth, and redraws.
    void AjustValor(TextBox& box, float minimo, float maximo, float passo);
    // Draws the sketch on the window's page, or on any surface.
    void DesenharPagina();
    void DesenharPagina(Surface& s);
    EsbocoPagina Esboco() const;

    float MinEsq = 0, MinDir = 0, MinSup = 0, MinInf = 0;

    Frame* Rdw;
    PictureBox* Fol;
    Picbuf* Logo;
    CheckBox *BoxLog, *BoxCab, *BoxGer, *BoxRod;
    TextBox* Espess;
    SpinButton* SpEspess;
    TextBox *MargEsq, *MargDir, *MargSup, *MargInf;
    SpinButton *SpMargEsq, *SpMargDir, *SpMargSup, *SpMargInf;
    Panel* Paper;
    CommandButton* Ok;
    CommandButton* Aj;

private:
    void LigarMargem(TextBox* box, SpinButton* sp, const float* minimo, float maximo);
    CnfPagina pag_;
    QRectF logoRet_;
};

// Draws a header or footer line's bar (nothing for an empty text).
void DesenharLinhaTexto(Surface& s, int alin, double x, double y, double w, double alt, const QString& texto,
                        int32_t cor);

}  // namespace lumeno
