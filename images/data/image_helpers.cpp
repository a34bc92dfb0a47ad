/*
 * Checks the size of images, reduces their colours and places them in a box or container. Both
 * placing functions measure in twips through the same size lookup, find which side of the box
 * limits the scale, and centre the image along the other.
 */
#include "images/data/image_helpers.h"

#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/translation.h"
#include "images/data/image_register.h"
#include "kit/controls.h"
#include "platform/pictures/picbuf.h"
#include "register/data/patient_folders.h"

namespace lumeno {

namespace {

// A widget's size in twips: as set when it is a control of the kit, else from its pixels.
void TamanhoTw(const QWidget& w, double& largura, double& altura) {
    if (const auto* c = dynamic_cast<const Controle*>(&w)) {
        largura = c->Width();
        altura = c->Height();
        return;
    }
    largura = static_cast<double>(w.width()) * TwipsPorPixel;
    altura = static_cast<double>(w.height()) * TwipsPorPixel;
}

}  // namespace

bool VerifTamImagem(const Picbuf& buf, bool mostrar) { return VerifTamImagem(buf.Width(), buf.Height(), mostrar); }

bool VerifTamImagem(int largura, int altura, bool mostrar) {
    // Multiplied in 64 bits, because 50000 x 50000 is already past the range of a 32-bit int and
    // could slip under the limit.
    const int64_t produto = static_cast<int64_t>(largura) * altura;
    if (produto <= kMaxPixelsImagem) return true;
    if (mostrar) {
        MsgLin[1] = TradTxtMod("Esta imagem é muito grande para ser tratada pelo");
        MsgLin[2] = TradTxtMod(NomeProduto, ". Reduza a sua resolução.");
        Msg("2", 2, "OK");
    }
    return false;
}

void Reduzir256Cores(Picbuf& buf) {
    if (buf.HasImage() && buf.ColorDepth() >= 9) buf.ReduceColors(256);
}

void ShowImagemBuf(QWidget& caixa, Picbuf& buf, int32_t slot, int16_t img) {
    double cw = 0, ch = 0;
    TamanhoTw(caixa, cw, ch);
    // Hidden and emptied before the load, so a file that gives no image leaves neither the
    // previous picture nor an empty frame on view.
    buf.hide();
    buf.MoveTw(0, 0, cw, ch);
    buf.ClearImage();
    buf.Filename = CaminhoReal(GetDirPac(DirDados, slot) + GetNomeImgJpg(slot, img));
    buf.ImageFormat = 0;
    buf.AutoScale = true;
    buf.Load();
    if (!buf.HasImage()) return;
    const double w = buf.Width(), h = buf.Height();
    // The smaller factor limits the size. For a box of 4000 x 3000 twips and an image of 400 x 200
    // pixels it is the width: the height becomes 2000 and the top moves down by 500.
    const double fx = cw / TwipsPorPixel / w;
    const double fy = ch / TwipsPorPixel / h;
    if (fy > fx) buf.SetTopTw(buf.TopTw() + (ch - cw * h / w) / 2);
    else buf.SetLeftTw(buf.LeftTw() + (cw - ch * w / h) / 2);
    buf.show();
}

void AjustImagem(Picbuf& buf) {
    buf.AutoScale = true;
    const QWidget* cont = buf.parentWidget();
    const double w = buf.Width(), h = buf.Height();
    if (!cont || w <= 0 || h <= 0) return;
    double cw = 0, ch = 0;
    TamanhoTw(*cont, cw, ch);
    // The lesser of Left and Top is the margin on all four sides. The positions set below again
    // have this value as their lesser one, so fitting again starts from the same margin.
    const double a = std::nearbyint(std::min(buf.LeftTw(), buf.TopTw()));
    const double sw = std::nearbyint(cw) - 2 * a;
    const double sh = std::nearbyint(ch) - 2 * a;
    if (sw <= 0 || sh <= 0) return;  // no room inside the margin: left as it is
    double largura, altura, esq, topo;
    if (h / w > sh / sw) {
        largura = sh * w / h;
        altura = sh;
        esq = a + (sw - largura) / 2;
        topo = a;
    } else {
        largura = sw;
        altura = sw * h / w;
        esq = a;
        topo = a + (sh - altura) / 2;
    }
    buf.SetWidthTw(largura);
    buf.SetHeightTw(altura);
    buf.SetLeftTw(esq);
    buf.SetTopTw(topo);
}

}  // namespace lumeno
