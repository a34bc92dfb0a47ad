#pragma once
// Stand-ins for the two image components: Picbuf, the image buffer control (load and save,
// depth, views, turns, mirror, negative, brightness, contrast, sharpen, soften, clipboard,
// print into a rectangle of printer pixels), and ImagemEdit, the image objects of the
// tracing window (blend, cut, brightness and contrast from -100 to 100, resize, rotate).
// Both hold a QImage; files are read through the one picture reader (platform/pictures/leitor_imagem.h).
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/pictures/leitor_imagem.h"

class QIODevice;
class QImageReader;
class QPainter;

namespace lumeno {

class Surface;


// The file types Picbuf writes, by the name's extension: JPG/JPEG (at JpegQuality), BMP,
// DIB (written as BMP), TIF/TIFF, PNG and TGA (uncompressed 24-bit, our own writer).
bool FormatoGravavel(const QString& caminho);

// An uncompressed 24-bit TGA file of the picture (alpha dropped), rows top to bottom.
QByteArray BytesTga(const QImage& img);

// Tests: calls of the operations the image window counts on, since the last reset.
struct ChamadasPicbuf {
    int Load = 0;
    int Save = 0;
    int Rotate = 0;
    int BrightnessContrast = 0;
    float Brilho = 0, Contraste = 0;  // the last call's arguments
    int Sharpen = 0;
    float Nitidez = 0;
    int Soften = 0;
    float Suavidade = 0;
};
inline ChamadasPicbuf ContaPicbuf;
// Tests: an error number a write answers with instead of writing (0 writes).
inline std::function<int32_t(const QString& caminho)> FalhaGravacaoPicbuf;

class Picbuf : public QWidget {
public:
    explicit Picbuf(QWidget* pai = nullptr);

    // --- File ---
    QString Filename;
    int16_t ImageFormat = 0;        // 0: from the file (load) or from the name (save)
    bool Load();                    // false leaves the buffer empty
    // By ImageFormat 1 BMP, 4 JPEG, or 0 the name's type (FormatoGravavel). Written under a
    // temporary name and renamed over; false leaves any old file whole and sets ErroSave:
    // 380 a type without a writer, 61 the disk full, 75 the folder or file not writable.
    bool Save();
    int32_t ErroSave = 0;
    int JpegQuality = 90;

    // --- Image held ---
    void ClearImage();
    bool HasImage() const { return !img_.isNull(); }
    int16_t Status() const { return HasImage() ? 1 : 0; }
    int Width() const { return img_.width(); }       // image pixels
    int Height() const { return img_.height(); }
    int ColorDepth() const;                          // bits per pixel: 1, 8, 24, 32
    int Xresolution() const;                         // dots per inch
    int Yresolution() const;
    const QImage& Imagem() const { return img_; }
    void SetImagem(const QImage& img);               // take over a picture box's picture
    QImage Picture() const { return img_; }          // hand the picture to a picture box
    void CreateBlank(int bits, int largura, int altura, const QColor& cor);

    // --- Colours: palette calls touch 8-bit images only ---
    bool ReduceColors(int cores = 256);   // more than 8 bits -> a palette of that many colours
    bool RaiseTo8Bits();                  // 1 or 4 bits -> 8 bits
    bool TakePalette(const Picbuf& outro);
    bool JoinPalettes(Picbuf& outro);     // one 256-colour palette for both

    // --- Views ---
    // The part of the image another buffer copies (image pixels; left and top may be negative).
    int ViewLeft = 0, ViewTop = 0, ViewWidth = 0, ViewHeight = 0;
    // This buffer's view rectangle into destino, one pixel to one pixel, over destino's
    // background colour where the view lies off the image.
    void CopyViewTo(Picbuf& destino) const;
    // The picture of origem scaled into this buffer's target rectangle keeping its
    // proportions, anchored at the rectangle's top-left corner.
    QRect TargetRect;
    void CopyScaledFrom(const Picbuf& origem);
    void DrawTargetRect(const QColor& cor);
    QColor BackColor = Qt::white;

    // --- Operations ---
    bool Mirror();                         // left to right
    bool Flip();                           // top to bottom
    bool Negative();
    bool Rotate(double graus);             // counter-clockwise; 90 gives height x width
    bool Resize(int largura, int altura);
    bool CopyFrom(const Picbuf& outro);
    // Brightness and contrast from 0 to 1, 0.5 leaving the image as it is.
    bool BrightnessContrast(float brilho, float contraste);
    bool Sharpen(float quanto);            // 0..10, 0 none
    bool Soften(float quanto);             // 0..10, 0 none
    bool CopyToClipboard() const;

    // --- Display ---
    bool AutoScale = false;                // draw scaled into the control, proportions kept
    int ZoomNum = 1, ZoomDen = 1;
    QPoint DisplayOrigin;                  // image pixel shown at the top-left corner

    // --- Place in the container, in twips (15 to a pixel). A value set reads back as set
    // while the widget keeps the pixel it was rounded to.
    double LeftTw() const;
    double TopTw() const;
    double WidthTw() const;
    double HeightTw() const;
    void SetLeftTw(double tw);
    void SetTopTw(double tw);
    void SetWidthTw(double tw);
    void SetHeightTw(double tw);
    void MoveTw(double left, double top, double width, double height);

    // --- Printing (printer pixels) ---
    int PrintLeft = 0, PrintTop = 0, PrintWidth = 0, PrintHeight = 0;
    void PrintContents(Surface& impressora) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Mudou();
    double LerTw(int i, int px) const;
    void GravarTw(int i, double tw);
    QImage img_;
    double tw_[4];
};

// The image objects: a picture with the operations the tracing window composes with.
class ImagemEdit {
public:
    // False when the file gives no picture (the component's failed operation).
    bool Carregar(const QString& caminho);
    void Limpar() { img_ = QImage(); }
    bool TemImagem() const { return !img_.isNull(); }
    int Largura() const { return img_.width(); }
    int Altura() const { return img_.height(); }
    int Profundidade() const;
    void Converter24();
    void CopiarPara(ImagemEdit& outra) const { outra.img_ = img_; }
    void CriarBranca(int largura, int altura, int bits = 24);
    void PreencherRet(int x, int y, int largura, int altura, const QColor& cor);
    // The other image over this one, its top-left at (x, y); pct is the other's share.
    void Mesclar(const ImagemEdit& outra, int x, int y, int pct);
    bool Cortar(int x, int y, int largura, int altura);   // false keeps the image whole
    void Brilho(int valor);      // -100..100
    void Contraste(int valor);   // -100..100
    void Negativo();
    bool Redimensionar(int largura, int altura);
    bool Girar(double graus);    // counter-clockwise, corners in white
    const QImage& Imagem() const { return img_; }
    void SetImagem(const QImage& img) { img_ = img; }
    // Format code 4 is JPEG (the only one the program saves in).
    bool Salvar(const QString& caminho, int formato = 4, int qualidade = 90) const;

private:
    QImage img_;
};

// Shared pixel operations (brightness and contrast from -100 to 100).
QImage AjustarBrilhoContraste(const QImage& img, int brilho, int contraste);
// The turned picture on a canvas that holds it whole; a null image (the picture refused) when
// that canvas would have a side above kLadoMaxGiro or more than kPixelsMaxGiro pixels.
inline constexpr int kLadoMaxGiro = 32767;
inline constexpr int64_t kPixelsMaxGiro = 100'000'000;
QImage GirarImagem(const QImage& img, double graus, const QColor& fundo);
// Draws with p what a buffer shows of a grey or opaque-palette picture at the scale num/den
// from origem in a display of area pixels, exactly as the painter draws it scaled, picking
// only the shown pixels. False, with nothing drawn, for other pictures.
bool PintarEscalada(QPainter& p, const QImage& img, int num, int den, QPoint origem, QSize area);

}  // namespace lumeno
