// The report window's image view: one image pixel to one screen pixel, scrolled or centred,
// in a scale of centimetres of the image (y up from its bottom edge) where the annotations
// live; the fit to the image, the splitter and the zoom lens.
#include <algorithm>
#include <cmath>

#include "base/cursor.h"
#include "base/globals.h"
#include "base/numbers.h"
#include "imagereport/windows/FchImg4.h"
#include "images/data/draw_zoom.h"
#include "kit/masks.h"
#include "kit/positions.h"
#include "platform/metrics.h"
#include "platform/pictures/picbuf.h"

namespace lumeno {

namespace {
int Inteiro(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

// Each bar's range is the number of image pixels that do not fit: 1000 in a view of 600 gives 400.
// A smaller image gives 0, which MontImagemTela takes as the sign to centre it. Both bars return
// to the start.
void FchImg4::UpdBarrasRolagem() {
    if (!FotoBak->HasImage()) return;
    const int maxH = std::max(0, Inteiro(FotoBak->Width() - Foto->WidthTw() / TwipsX));
    const int maxV = std::max(0, Inteiro(FotoBak->Height() - Foto->HeightTw() / TwipsY));
    Hsc->setEnabled(true);
    Hsc->setMinimum(0);
    Hsc->setMaximum(maxH);
    Hsc->setValue(0);
    Vsc->setEnabled(true);
    Vsc->setMinimum(0);
    Vsc->setMaximum(maxV);
    Vsc->setValue(0);
}

void FchImg4::MontImagemTela() {
    Ampulheta ampulheta;
    Surface& s = Pic->Sup();
    if (FotoBak->HasImage() && FotoBak->ViewWidth != 0) {
        // A bar without range centres the image: VL and VT go negative.
        FotoBak->ViewLeft = Hsc->maximum() > 0 ? Hsc->value()
                                               : Inteiro((FotoBak->Width() - Pic->Width() / TwipsX) / 2);
        FotoBak->ViewTop = Vsc->maximum() > 0 ? Vsc->value()
                                              : Inteiro((FotoBak->Height() - Pic->Height() / TwipsY) / 2);
        Foto->ClearImage();
        FotoBak->CopyViewTo(*Foto);
        s.SetPicture(Foto->Imagem());
        // Must follow the new view position and come before UpdRabiscos, which draws the
        // annotations in this scale.
        DefEscalaImagem();
    } else if (!FotoBak->HasImage()) {
        s.SetPicture(QImage());
    }
    s.Cls();
    UpdRabiscos(est_.Laudo, est_.Rab, s, FotoBak->Height(), FotoBak->HasImage());
    Pic->update();
    if (CntPaZoom->Visible()) PicZoom_Paint();
}

void FchImg4::DefEscalaImagem() {
    if (!FotoBak->HasImage()) return;
    const float dpi = est_.Laudo.DpiLaudo > 0 ? est_.Laudo.DpiLaudo : DpiPadrao;
    const double r = 2.54 / dpi;
    const double VL = FotoBak->ViewLeft, VT = FotoBak->ViewTop;
    const double VW = FotoBak->ViewWidth, VH = FotoBak->ViewHeight;
    const double W = FotoBak->Width(), H = FotoBak->Height();
    // At 254 dpi a pixel is 0.01 cm. With H = 1000, VT = 200 and VH = 600 the view runs from y = 8
    // at the top to y = 2 at the bottom.
    Pic->Sup().Scale(VL * r, (H - VT) * r, (VL + VW) * r, (H - VT - VH) * r);
    // Pixels per centimetre at which the image fits a box 18 cm wide and AltImagemImpressa high;
    // the tighter side decides.
    est_.Rab.TamRefRab = static_cast<float>(std::max(W / 18, H / est_.AltImagemImpressa));
}

void FchImg4::ShowAll_Click() {
    float larg = 0, alt = 0;
    GetAreaUtil(*this, larg, alt);
    const double W = FotoBak->Width(), H = FotoBak->Height();
    const QRectF a = AreaTela();
    // The image's width plus all that the window has around the view, but no wider than the screen
    // area.
    const double novaLarg = std::min(W * TwipsX + (Width() - Foto->WidthTw()), a.width());
    const double novaEsq = std::max(a.left(), std::min(Left(), a.right() - Width()));
    const double novoTopo = a.top() + 2 * TwipsY;
    const double novaAlt = a.height() - 30 * TwipsY;
    if (alt > 0)
        est_.FracImagem = static_cast<float>(
            std::clamp((H * TwipsY + FrImg->Height() - Foto->HeightTw()) / alt, 0.1, 0.9));
    if (isMaximized() || isMinimized()) showNormal();
    SetWindowState(0);
    // A move that leaves the size as it was brings no resize event, so the new FracImagem is
    // applied here.
    if (novaLarg == Width() && novaAlt == Height()) Form_Resize();
    Move(novaEsq, novoTopo, novaLarg, novaAlt);
    // A hidden window gets its resize event only as it shows: its limits are applied now, so
    // that it shows at its final size.
    if (!isVisible()) Form_Resize();
    ManterNaTela();
    Vsc->setValue(Vsc->minimum());
    Hsc->setValue(Hsc->minimum());
}

// --- Splitter -----------------------------------------------------------------------------------

void FchImg4::PicDrag_MouseDown(double yTw) {
    est_.SplitterPreso = true;
    est_.SplitterPega = yTw;
}

void FchImg4::PicDrag_MouseMove(double yTw) {
    if (!est_.SplitterPreso) return;
    // yTw is measured within the bar, which moves along, so adding the distance from the grabbed
    // point keeps that point under the pointer.
    PicDrag->SetTop(PicDrag->Top() + (yTw - est_.SplitterPega));
}

void FchImg4::PicDrag_MouseUp() {
    if (!est_.SplitterPreso) return;
    est_.SplitterPreso = false;
    float larg = 0, alt = 0;
    GetAreaUtil(*this, larg, alt);
    // The limits keep both the image and the text at a tenth of the usable height or more.
    if (alt > 0) est_.FracImagem = static_cast<float>(std::clamp(PicDrag->Top() / alt, 0.1, 0.9));
    Form_Resize();
}

// --- Zoom ---------------------------------------------------------------------------------------

void FchImg4::BtZoom_Click() {
    CntPaZoom->SetVisible(BtZoom->isChecked());
    MontImagemTela();
}

void FchImg4::Pic_MouseMove(double x, double y) {
    // Kept so that PicZoom_Paint can redraw the lens at the same place without a mouse event.
    est_.UltPosX = static_cast<float>(x);
    est_.UltPosY = static_cast<float>(y);
    DrawZoom(*this, *Pic, x, y, true, 0.7);
}

void FchImg4::PicZoom_Paint() { DrawZoom(*this, *Pic, est_.UltPosX, est_.UltPosY, true, 0.7); }

void FchImg4::CntDecFator_Click() {
    // The caption is where the factor is kept: its first three characters are read back, changed
    // by 0.5 and written again, between 2 and 5.
    const double f = std::max(ValSng(CntPaFator->Caption().left(3)) - 0.5, 2.0);
    CntPaFator->SetCaption(FormatarNumeroMascara(f, 1) + "x");
    PicZoom_Paint();
}

void FchImg4::CntIncFator_Click() {
    const double f = std::min(ValSng(CntPaFator->Caption().left(3)) + 0.5, 5.0);
    CntPaFator->SetCaption(FormatarNumeroMascara(f, 1) + "x");
    PicZoom_Paint();
}

void FchImg4::CntBtTam_Click(int index) {
    const Surface& s = Pic->Sup();
    if (Pic->Width() <= 0) return;
    const double larg = CntPaZoom->Width() * s.ScaleWidth() / Pic->Width();
    const double alto = 0.6 * s.ScaleWidth();
    // The side is in image centimetres. The upper limit is applied last and wins over the 6 cm
    // minimum: with 8 cm in view the side is at most 4.8.
    DefTamZoom(std::min(std::max(larg * (index == 0 ? 0.9 : 1.1), 6.0), alto));
}

void FchImg4::DefTamZoom(double lado) {
    if (!Foto->HasImage()) return;
    const Surface& s = Pic->Sup();
    // Twips per image centimetre. A Pic of 9000 twips showing 20 cm gives 450, so a side of 6
    // makes the panel 2700 twips wide and the lens 2550 x 2280.
    const double k = Pic->Width() / s.ScaleWidth();
    CntPaZoom->SetWidth(lado * k);
    CntPaZoom->SetHeight(lado * k);
    PicZoom->SetWidth(lado * k - 150);
    PicZoom->SetHeight(lado * k - 420);
    PicZoom->Cls();
    PicZoom_Paint();
}

void FchImg4::CntPaZoom_MouseMove(double xTw, double yTw) {
    est_.PegaZoomX = static_cast<float>(xTw);
    est_.PegaZoomY = static_cast<float>(yTw);
}

void FchImg4::Pic_DragDrop(double x, double y) {
    Surface& s = Pic->Sup();
    // The grabbed point, stored in twips of the panel, is turned into Pic's scale and taken off,
    // so the panel lands with that point under the pointer.
    const double esq = x - est_.PegaZoomX * s.ScaleWidth() / Pic->Width();
    const double topo = y - est_.PegaZoomY * s.ScaleHeight() / Pic->Height();
    CntPaZoom->Move(s.ParaDispX(esq) * TwipsX, s.ParaDispY(topo) * TwipsY);
}

void FchImg4::CntPaZoom_DragDrop(double xTw, double yTw) {
    CntPaZoom->Move(CntPaZoom->Left() + (xTw - est_.PegaZoomX), CntPaZoom->Top() + (yTw - est_.PegaZoomY));
}

}  // namespace lumeno
