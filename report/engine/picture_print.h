#pragma once
// Picture and positioned-text printing shared by the record card, the print formats and
// the charts: a patient's picture loaded or printed into a box of centimetres, a text
// placed on a surface, the document format of a file name, and the mail hand-over.
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace lumeno {

class Surface;
class Picbuf;

// The file of picture n of the current patient (RCadPac): the BMP when it exists, else
// the JPG; "" when neither does. Picture 100 is "-00".
QString ArqFotoPac(int16_t n);

// Loads picture n of the current patient into img; answers the file's day, or DataNula
// (-700000) when there is none, in which case img keeps what it held. A file that cannot
// be read leaves img empty.
int32_t LerFotoPac(QImage& img, int16_t n);

// Where a picture of w x h pixels lands in a box (cm): the proportions kept, filling the
// width when it can, centred across the other side.
struct BoxFoto {
    float esq = 0, topo = 0, larg = 0, alt = 0;
};
bool CalcBoxFoto(int w, int h, float esq, float topo, float W, float H, BoxFoto& r);

// Prints picture n of the current patient fitted into the box (cm) on the surface, whose
// units are kx, ky device units a centimetre. Answers the picture's day (DataNula when
// nothing was printed); img keeps the loaded picture.
int32_t ImprFoto(Surface& s, QImage& img, int16_t n, float esq, float topo, float W, float H, double kx,
                 double ky);

// The same on an image buffer: LerFotoPac loads into the buffer (kept as it was when the
// patient has no such picture); ImprFoto prints on the report's printer (PrnTwipsX and
// PrnTwipsY above 0), placing the buffer's print rectangle in printer pixels.
int32_t LerFotoPac(Picbuf& buf, int16_t n);
int32_t ImprFoto(Picbuf& buf, int16_t n, float esq, float topo, float W, float H);

// Writes the text at (x, y) of the surface: "E" left edge at x, "C" centred, "D" right
// edge at x, another letter leaves CurrentX; vertically centred on y; then a line end.
void ImprTxtPos(Surface& s, double x, double y, const QString& texto, int32_t cor, const QString& alin);

// Format number by the file name's extension: PRE/TXD 3, HTM/HTML 4, RTF 5, DOC 9, else 0.
int16_t GetTipoDoc(const QString& path);

// The mail hand-over: the arguments go into the dialog parameters; this edition has no
// mail window, so the user is told mail is not available and the call returns.
void AbrirEmail(const QString& assunto, const QString& arqDoc, int32_t nrCad, const QString& codDentista,
                const QString& destinatario, const QString& arqImg, int16_t tipo, int32_t numero);
// What AbrirEmail hands the mail over to, with the arguments left in ParmStr/ParmLng/ParmInt
// 1-8 and the files still there; none (the default) says mail is not available. A mail
// window or a test puts its own.
void SetMaoEmail(std::function<void()> mao);

}  // namespace lumeno
