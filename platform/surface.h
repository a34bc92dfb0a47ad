#pragma once
// The one drawing surface of the program, with the picture-box and printer semantics the
// windows rely on: scale modes and user scales (a negative height turns y up, a negative
// width mirrors), CurrentX/CurrentY, pens in device pixels, PSet, Line, Circle and arcs,
// Print with TextWidth/TextHeight, Cls, PaintPicture. The surface converts everything to
// device pixels (y down) and hands the result to its backend: a QImage (surface_image.h),
// a QPrinter (surface_printer.h) or a recorder for tests (surface_recording.h).
//
// Colours are the program's Longs, &HBBGGRR; -1 as a colour argument means ForeColor.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace lumeno {

// Colour Long (&HBBGGRR) to QColor and back.
QColor CorQt(int32_t cor);
int32_t CorLong(const QColor& c);
constexpr int32_t RGBLong(int r, int g, int b) { return (b << 16) | (g << 8) | r; }

// ScaleMode values the program uses.
enum : int16_t { vbUser = 0, vbTwips = 1, vbPixels = 3 };
// Line(): plain line, box (B), filled box (BF).
enum class Caixa { Nenhuma, Contorno, Cheia };

// An argument left out (Circle's angles, PaintPicture's sizes).
inline constexpr double Omitido = std::numeric_limits<double>::quiet_NaN();

// A segment in user units.
struct Segmento {
    double x1, y1, x2, y2;
};

// A pen as the device sees it: width in device pixels, the style actually drawn
// (DrawStyle 1-4 only at width 1), DrawMode.
struct Caneta {
    QColor cor;
    int largura = 1;
    int16_t estilo = 0;
    int16_t modo = 13;
};

// A fill: FillStyle 0 solid, 1 transparent (none), 2-7 hatches.
struct Preenchimento {
    int16_t estilo = 1;
    QColor cor;
    bool Ativo() const { return estilo != 1; }
};

// Arc on the device: angles in radians, counter-clockwise as seen on the device (y down).
struct ArcoDisp {
    QPointF centro;
    double rx = 0, ry = 0;
    bool completo = true;        // whole ellipse
    double ini = 0, fim = 0;     // 0 .. 2 pi, drawn from ini counter-clockwise to fim
    bool raioIni = false, raioFim = false;  // radius lines (negative angles)
};

class Surface {
public:
    virtual ~Surface();

    // --- Scale ---------------------------------------------------------------------
    int16_t ScaleMode() const { return modo_; }
    void SetScaleMode(int16_t modo);           // twips or pixels: origin 0, 0
    void Scale(double x1, double y1, double x2, double y2);  // user scale by its corners
    void ScaleDefault();                       // Scale without arguments: twips, origin 0
    double ScaleLeft() const { return origX_; }
    double ScaleTop() const { return origY_; }
    double ScaleWidth() const { return fatorX_ * LarguraDisp(); }
    double ScaleHeight() const { return fatorY_ * AlturaDisp(); }
    void SetScaleLeft(double v);
    void SetScaleTop(double v);
    void SetScaleWidth(double v);
    void SetScaleHeight(double v);

    // User units <-> device pixels.
    double ParaDispX(double x) const { return (x - origX_) / fatorX_; }
    double ParaDispY(double y) const { return (y - origY_) / fatorY_; }
    double DeDispX(double px) const { return origX_ + px * fatorX_; }
    double DeDispY(double px) const { return origY_ + px * fatorY_; }
    double UnidadesPorPixelX() const { return fatorX_; }   // signed
    double UnidadesPorPixelY() const { return fatorY_; }

    // --- Current position (user units) ---------------------------------------------
    double CurrentX() const { return DeDispX(posX_); }
    double CurrentY() const { return DeDispY(posY_); }
    void SetCurrentX(double x) { posX_ = ParaDispX(x); }
    void SetCurrentY(double y) { posY_ = ParaDispY(y); }

    // --- Pen, fill, colours, font ---------------------------------------------------
    int16_t DrawWidth = 1;     // device pixels
    int16_t DrawStyle = 0;     // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside
    int16_t DrawMode = 13;     // 13 copy pen; 6 invert, 7 xor, 4 not copy, 9 mask, 15 merge
    int16_t FillStyle = 1;     // 1 transparent
    int32_t FillColor = 0;
    int32_t ForeColor = 0;
    int32_t BackColor = 0xFFFFFF;
    bool FontTransparent = true;
    QString FontName = "Courier New";
    double FontSize = 9.0;     // points
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;

    // --- Drawing (user units) ---------------------------------------------------------
    // A dot of DrawWidth diameter; CurrentX/Y move there.
    void PSet(double x, double y, int32_t cor = -1);
    // Line from (x1, y1) to (x2, y2), or a box; CurrentX/Y move to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, int32_t cor = -1,
              Caixa caixa = Caixa::Nenhuma);
    // Plain lines in one colour, drawn as Line draws each in turn (the same pixels and
    // calls); CurrentX/Y move to the last end.
    void Linhas(std::span<const Segmento> segs, int32_t cor = -1);
    // Line from CurrentX/Y (the original's "Line -(x2, y2)").
    void LineTo(double x2, double y2, int32_t cor = -1, Caixa caixa = Caixa::Nenhuma);
    // PSet at point 0, then LineTo each of the n - 1 others in ForeColor: the same calls,
    // handed to the device as one run of lines.
    void PSetLinhas(const float* xs, const float* ys, int n);
    // Circle, ellipse or arc. The radius is in x-scale units; at aspect 1 the figure is round
    // on the device. Aspect above 1: the radius is the vertical one, the horizontal is
    // radius / aspect; below 1: the radius is horizontal, the vertical radius * aspect.
    // Angles (radians) run counter-clockwise as seen on the device; a negative angle also
    // draws its radius. Both angles left out: the whole figure. CurrentX/Y move to the centre.
    void Circle(double x, double y, double raio, int32_t cor = -1, double ini = Omitido,
                double fim = Omitido, double aspecto = 1.0);
    // Text with its top-left at CurrentX/Y, never mirrored. With a new line, CurrentX goes
    // back to where it started and CurrentY moves one text height down the page; without
    // one, CurrentX moves on by the text's width.
    void Print(const QString& texto, bool novaLinha = true);
    // Text measures in user units, carrying the axis's sign (negative on a y-up scale).
    double TextWidth(const QString& texto);
    double TextHeight(const QString& texto);
    // Back colour over everything, the Picture again, CurrentX/Y 0.
    void Cls();
    // A picture into a rectangle of user units; a size left out is the picture's own
    // (at one picture pixel to one device pixel). A destination whose device width or
    // height is negative draws the picture mirrored. The source rectangle is in picture
    // pixels (all left out: the whole picture).
    void PaintPicture(const QImage& img, double x, double y, double w = Omitido,
                      double h = Omitido, double sx = Omitido, double sy = Omitido,
                      double sw = Omitido, double sh = Omitido);
    // A picture straight into a rectangle of device pixels (the image buffer's
    // PrintContents onto a device context).
    void PintarPixels(const QImage& img, const QRectF& destinoPx);
    // Colour of the pixel at a point; -1 off the surface or on a device without pixels.
    int32_t Point(double x, double y);
    // The background picture Cls restores (the persistent image of a picture box).
    void SetPicture(const QImage& img);
    // The picture Cls draws, set without drawing it (for a Cls that follows at once).
    void TrocarPicture(const QImage& img) { picture_ = img; }
    const QImage& Picture() const { return picture_; }

    // A call marker: an operation's name and its arguments as text. The recording surface
    // keeps it in order with the drawing; the other backends ignore it (GuardaMarcadores
    // false: a caller need not build the marker at all).
    virtual void Marcar(const QString& nome, const QStringList& args) {}
    virtual bool GuardaMarcadores() const { return false; }

    // --- Device ------------------------------------------------------------------------
    virtual int LarguraDisp() const = 0;       // pixels
    virtual int AlturaDisp() const = 0;
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;
    // Whole width and height in twips (a printer: the paper).
    virtual double Width() const { return LarguraDisp() * TwipsPerPixelX(); }
    virtual double Height() const { return AlturaDisp() * TwipsPerPixelY(); }

    // --- Printer operations (no-ops on a picture box) ------------------------------------
    virtual void NewPage() {}
    virtual void EndDoc() {}
    virtual void KillDoc() {}
    virtual int Page() const { return 1; }
    virtual QString DeviceName() const { return QString(); }
    // Settings answer false when the device refuses the value.
    virtual int16_t Orientation() const { return 1; }
    virtual bool SetOrientation(int16_t) { return false; }
    virtual int16_t PaperSize() const { return 0; }
    virtual bool SetPaperSize(int16_t) { return false; }
    virtual int16_t PrintQuality() const { return 0; }
    virtual bool SetPrintQuality(int16_t) { return false; }
    virtual int32_t NumColors() const { return 1 << 24; }
    // Offset of the printable area from the paper's corner, in device pixels.
    virtual bool PrintingOffset(int& x, int& y) const { x = y = 0; return true; }

    // The last device error by the original's number (482 printer error, 0 none); cleared
    // by reading it.
    int TomarErro() { int e = erro_; erro_ = 0; return e; }

protected:
    Surface() = default;
    // Call once the device size is known (and again when it changes): twips scale.
    void IniciarEscala();
    void SinalizarErro(int numero) { if (erro_ == 0) erro_ = numero; }

    // Device primitives, in device pixels with y down.
    virtual void DispPonto(const QPointF& c, const Caneta& caneta) = 0;
    virtual void DispLinha(const QPointF& a, const QPointF& b, const Caneta& caneta) = 0;
    // Lines of one pen, each as DispLinha draws it.
    virtual void DispLinhas(std::span<const QLineF> linhas, const Caneta& caneta) {
        for (const QLineF& l : linhas) DispLinha(l.p1(), l.p2(), caneta);
    }
    virtual void DispRetangulo(const QRectF& r, const Caneta& caneta, const Preenchimento& p) = 0;
    virtual void DispArco(const ArcoDisp& arco, const Caneta& caneta, const Preenchimento& p) = 0;
    virtual void DispTexto(const QPointF& topoEsq, const QString& texto, const QFont& fonte,
                           const QColor& cor, const QColor* fundo) = 0;
    virtual QSizeF DispMedir(const QString& texto, const QFont& fonte) = 0;  // one line
    virtual void DispImagem(const QRectF& destino, const QImage& img, const QRectF& origem) = 0;
    virtual void DispLimpar(const QColor& fundo, const QImage& picture) = 0;
    virtual int32_t DispPixel(const QPointF&) { return -1; }
    // Any output, even an empty Print, opens a printer's job.
    virtual void DispIniciar() {}

    QFont FonteAtual() const;
    Caneta CanetaAtual(int32_t cor) const;
    Preenchimento PreenchAtual() const;

private:
    QSizeF MedirLinhas(const QString& texto);

    int16_t modo_ = vbTwips;
    double origX_ = 0, origY_ = 0;
    double fatorX_ = 15, fatorY_ = 15;   // user units per device pixel, signed
    double posX_ = 0, posY_ = 0;         // device pixels
    QImage picture_;
    int erro_ = 0;
};

}  // namespace lumeno
