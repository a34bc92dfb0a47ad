/*
 * Screen queries are answered afresh on each call: a size held in g_tela wins, then the primary
 * screen, then a constant.
 */
#include "platform/metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

namespace lumeno {
namespace {
std::optional<QSize> g_tela;
}

QRect AreaTelaPx() {
    if (g_tela) return QRect(QPoint(0, 0), *g_tela);
    // With no application, or one without a GUI, the cast gives null and the 800 by 600 fallback
    // applies.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* s = app->primaryScreen()) {
            const QRect a = s->availableGeometry();
            if (a.isValid()) return a;
            return s->geometry();
        }
    }
    return QRect(0, 0, 800, 600);
}

QMargins MolduraPlataformaPx(int borderStyle) {
    if (borderStyle == 0) return {};
    // Left, top, right, bottom: 4, 19 + 4 = 23, 4, 4.
    return QMargins(LargMolduraPx, AltCaptionPx + LargMolduraPx, LargMolduraPx, LargMolduraPx);
}

QRectF AreaTela() {
    const QRect a = AreaTelaPx();
    // At 15 twips a pixel, 800 by 600 becomes 12000 by 9000.
    return QRectF(a.x() * 15.0, a.y() * 15.0, a.width() * 15.0, a.height() * 15.0);
}

namespace MetricasTeste {
void FixarTela(int larguraPx, int alturaPx) { g_tela = QSize(larguraPx, alturaPx); }
void LiberarTela() { g_tela.reset(); }
}  // namespace MetricasTeste

}  // namespace lumeno
