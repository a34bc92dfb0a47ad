/*
 * Paints a gauge straight into a picture box's image. A call at position 0 stores the caption in
 * the shared EstadoSub and greys the box; later calls redraw everything over that back colour, so
 * the opening call must come first.
 */
#include "shell/progress_bar.h"

#include <QFontMetrics>
#include <QPainter>

#include "base/controls.h"
#include "shell/globals.h"

namespace lumeno {

void DrawProgresso(PictureBox& box, const QString& caption, int32_t pos, int32_t total, int32_t cor) {
    const QColor c = cor == -1 ? CorVB(255) : CorVB(cor);
    QImage& img = box.Imagem();
    if (pos == 0) {
        EstadoSub = caption;
        box.SetBackColor(0x808080);
        img.fill(CorVB(0x808080));
        box.update();
        if (box.parentWidget()) box.parentWidget()->update();
        return;
    }
    if (total <= 0) return;
    img.fill(CorVB(box.BackColor()));
    QPainter p(&img);
    // The product is taken in 64 bits so it cannot overflow, and a position past the total gives a
    // full bar: width 200 at 3 of 4 fills 150.
    const int w = static_cast<int>(static_cast<int64_t>(img.width()) * std::min(pos, total) / total);
    p.fillRect(0, 0, w, img.height(), c);
    const QString texto = caption.isEmpty() ? EstadoSub : caption;
    if (!texto.isEmpty()) {
        const QFontMetrics fm(box.font());
        const int x = (img.width() - fm.horizontalAdvance(EstadoSub)) / 2;
        const int y = (img.height() - fm.height()) / 2 + fm.ascent();
        p.setPen(Qt::white);
        p.drawText(x, y, texto);
    }
    p.end();
    box.setVisible(true);
    if (box.parentWidget()) box.parentWidget()->setVisible(true);
    box.update();
}

}  // namespace lumeno
