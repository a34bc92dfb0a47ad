/*
 * Finds, loads and prints a patient's picture fitted into a box, places text on a surface, and
 * hands mail over to a registered function. Both ImprFoto versions follow one path: LerFotoPac
 * finds the file through ArqFotoPac and reads it, CalcBoxFoto fits it, then it is drawn. DataNula
 * means no picture along that whole path. The mail part shares no state with the pictures.
 */
#include "report/engine/picture_print.h"

#include <QFileInfo>

#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "platform/surface.h"
#include "register/data/patient_folders.h"

namespace lumeno {

QString ArqFotoPac(int16_t n) {
    for (const char* ext : {"BMP", "JPG"}) {
        const QString arq = GetArqPac(RCadPac, n, QString::fromLatin1(ext));
        if (Filexist(arq, false)) return CaminhoReal(arq);
    }
    return {};
}

int32_t LerFotoPac(QImage& img, int16_t n) {
    const QString arq = ArqFotoPac(n);
    if (arq.isEmpty()) return DataNula;
    // The day is returned even when reading fails, so callers must also check that the image is
    // not empty.
    LerImagemArquivo(arq, img, kMaxPixelsImagem);
    return DiaDeData(QFileInfo(arq).lastModified().date());
}

// An image without size answers false and leaves r untouched.
bool CalcBoxFoto(int w, int h, float esq, float topo, float W, float H, BoxFoto& r) {
    if (w <= 0 || h <= 0) return false;
    const float razao = static_cast<float>(h) / static_cast<float>(w);
    // Asks whether the picture at full height would be at least as wide as the box. In a 4 x 4
    // box, 400 x 300 would need 5.33, so it becomes 4 x 3, moved down 0.5; 300 x 600 needs only 2,
    // so it becomes 2 x 4, moved right 1.
    if (static_cast<float>(H / razao) >= W) {
        r.larg = W;
        r.alt = razao * W;
        r.esq = esq;
        r.topo = topo + (H - r.alt) / 2;
    } else {
        r.alt = H;
        r.larg = H / razao;
        r.esq = esq + (W - r.larg) / 2;
        r.topo = topo;
    }
    return true;
}

int32_t ImprFoto(Surface& s, QImage& img, int16_t n, float esq, float topo, float W, float H, double kx,
                 double ky) {
    const int32_t data = LerFotoPac(img, n);
    BoxFoto b;
    if (data == DataNula || img.isNull() || !CalcBoxFoto(img.width(), img.height(), esq, topo, W, H, b))
        return DataNula;
    s.Print(QString());
    s.PaintPicture(img, kx * b.esq, ky * b.topo, kx * b.larg, ky * b.alt);
    return data;
}

// Loads into a separate image first, so a missing picture returns before the buffer is touched,
// while an unreadable one clears it.
int32_t LerFotoPac(Picbuf& buf, int16_t n) {
    QImage img = buf.Imagem();
    const int32_t data = LerFotoPac(img, n);
    if (data == DataNula) return data;
    if (img.isNull()) buf.ClearImage(); else buf.SetImagem(img);
    return data;
}

int32_t ImprFoto(Picbuf& buf, int16_t n, float esq, float topo, float W, float H) {
    if (PrnTwipsX <= 0 || PrnTwipsY <= 0) return DataNula;
    // Printer pixels per centimetre: 567 twips at 2.4 twips per pixel give 236.25. The check above
    // keeps the divisor from being 0.
    const double kx = 567.0 / PrnTwipsX, ky = 567.0 / PrnTwipsY;
    const int32_t data = LerFotoPac(buf, n);
    BoxFoto b;
    if (data == DataNula || !buf.HasImage() || !CalcBoxFoto(buf.Width(), buf.Height(), esq, topo, W, H, b))
        return DataNula;
    buf.PrintLeft = CLng(kx * b.esq);
    buf.PrintTop = CLng(ky * b.topo);
    buf.PrintWidth = CLng(kx * b.larg);
    buf.PrintHeight = CLng(ky * b.alt);
    Surface& p = Printer();
    p.Print(QString());
    buf.PrintContents(p);
    return data;
}

// Widths and heights are measured in the surface's current font, so set the font before calling.
// With x = 1000 and a text 300 wide, "E" starts at 1000, "C" at 850 and "D" at 700.
void ImprTxtPos(Surface& s, double x, double y, const QString& texto, int32_t cor, const QString& alin) {
    if (alin == "E")
        s.SetCurrentX(x);
    else if (alin == "C")
        s.SetCurrentX(x - s.TextWidth(texto) / 2);
    else if (alin == "D")
        s.SetCurrentX(x - s.TextWidth(texto));
    s.SetCurrentY(y - s.TextHeight(texto) / 2);
    s.ForeColor = cor;
    s.Print(texto);
}

namespace {
// Created on first use, so SetMaoEmail can be called at any moment, even during start-up.
std::function<void()>& MaoEmail() {
    static std::function<void()> mao;
    return mao;
}
}  // namespace

int16_t GetTipoDoc(const QString& path) {
    const QString ext = ExtArq(NomeArq(path)).toUpper();
    if (ext == "PRE" || ext == "TXD") return 3;
    if (ext == "HTM" || ext == "HTML") return 4;
    if (ext == "RTF") return 5;
    if (ext == "DOC") return 9;
    return 0;
}

void AbrirEmail(const QString& assunto, const QString& arqDoc, int32_t nrCad, const QString& codDentista,
                const QString& destinatario, const QString& arqImg, int16_t tipo, int32_t numero) {
    // The slots are numbered 1 to 8 across the three arrays, each number used in one array only.
    // They must be filled before the call below, which passes no arguments.
    ParmStr[1] = assunto;
    ParmStr[2] = arqDoc;
    ParmLng[3] = nrCad;
    ParmStr[4] = codDentista;
    ParmStr[5] = destinatario;
    ParmStr[6] = arqImg;
    ParmInt[7] = tipo;
    ParmLng[8] = numero;
    if (MaoEmail()) {
        MaoEmail()();
        return;
    }
    VerifDisponivel(QString::fromUtf8("O envio de emails"), -1);
}

void SetMaoEmail(std::function<void()> mao) { MaoEmail() = std::move(mao); }

}  // namespace lumeno
