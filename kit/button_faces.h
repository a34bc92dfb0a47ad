#pragma once
// The pictures of the buttons that show no caption, drawn in code at the button's size: each
// says what the button's tool tip says.
#include <QColor>
#include <QIcon>
#include <QSize>

class QAbstractButton;

namespace lumeno {

enum class Figura {
    AjustarJanela,    // fit the window to the image: a frame with arrows out to its corners
    Zoom,             // a magnifying glass
    AumentarFator,    // the glass with a plus: a higher zoom factor
    DiminuirFator,    // the glass with a minus: a lower zoom factor
    AumentarPainel,   // a panel growing: an arrow out of a small frame to a large one
    DiminuirPainel,   // a panel shrinking: an arrow into a small frame
    Negativo,         // half dark, half light
    BrilhoMedio,      // a sun
    ContrasteMedio,   // a circle half filled
    MarcarPontos,     // landmarks: crosses
    MarcarLinhas,     // a line through two points
    PosicionarDente,  // a tooth
    Excluir,          // a cross
    Recortar,         // scissors
    Copiar,           // two sheets
    Colar,            // a clipboard
    Seta,             // the annotation kinds: arrow, circle, text, dimension line,
    Circulo,          // ruler, angle, implant outline, polyline
    Texto,
    Cota,
    Regua,
    Angulo,
    Implante,
    Poligonal,
    Cor,              // a swatch of the colour given
};

// The picture at the size given (square, centred); cor is the swatch's colour.
QIcon IconeFigura(Figura f, QSize tamanho, const QColor& cor = QColor());
// Puts the picture on the button, as large as its face allows.
void PorFigura(QAbstractButton& b, Figura f, const QColor& cor = QColor());

}  // namespace lumeno
