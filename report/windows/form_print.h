#pragma once
// Window printing: one printer page with the report frame and a scaled drawing of a window.
#include <QRectF>
#include <QString>

class QWidget;

namespace lumeno {

class Surface;

// Starts a one-page printer report and draws the window ("M" asks for the output first,
// "F" ends the report).
void ImprForm(QWidget& janela, const QString& opcoes);
// The window's background, its controls and its border inside the page body.
void ImprControles(Surface& p, QWidget& janela, float esq, float topo, float larg);
// One control at printer position x, y and scale s, then the controls inside it.
void ImprControle(Surface& p, QWidget& c, double x, double y, double s);
// A text inside a control's box by the nine alignment codes of the panel.
void ImprTxtCelula(Surface& p, QWidget& c, double x, double y, double s, const QString& texto, int codigo);

// Scale and left edge of a window of that width in a body (esq, larg).
double EscalaJanela(double larg, double esq, double largJanela);
double X0Janela(double larg, double esq, double largJanela, double s);
// A picture of img pixels in a box of w x h twips at scale s: proportions kept, top-left.
QRectF AjustarImagem(double x, double y, double w, double h, double s, int largImg, int altImg);

}  // namespace lumeno
