#include "kit/progress_bar.h"

#include <QWidget>

#include "base/globals.h"
#include "platform/surface_image.h"

namespace lumeno {

void DrawProgresso(CaixaImagem& box, const QString& caption, int32_t pos, int32_t total, int32_t& cor) {
    if (cor == -1) cor = 255;
    SurfaceImagem& s = box.Superficie();
    // A hidden box gets no resize events: its drawing takes the widget's size here.
    if (box.width() > 0 && box.height() > 0 && (s.LarguraDisp() != box.width() || s.AlturaDisp() != box.height()))
        s.Redimensionar(box.width(), box.height());
    if (pos == 0) {
        EstadoSub = caption;
        s.BackColor = 0x808080;
        s.Cls();
        box.update();
        if (QWidget* c = box.parentWidget()) c->update();
        return;
    }
    if (total <= 0) return;
    s.Cls();
    s.Line(0, 0, s.ScaleWidth() * pos / total, s.ScaleHeight(), cor, Caixa::Cheia);
    // Placed by the kept caption's size, whatever caption is printed.
    s.SetCurrentX((s.ScaleWidth() - s.TextWidth(EstadoSub)) / 2);
    s.SetCurrentY((s.ScaleHeight() - s.TextHeight(EstadoSub)) / 2);
    s.Print(caption.isEmpty() ? EstadoSub : caption);
    box.update();
    box.setVisible(true);
    if (QWidget* c = box.parentWidget()) c->setVisible(true);
}

}  // namespace lumeno
