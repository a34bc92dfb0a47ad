#include "tools/world/atlas_world.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

namespace lumeno::mundo {

QByteArray FiguraAtlas(bool menino, int meses, int largura, int altura) {
    QImage img(largura, altura, QImage::Format_RGB888);
    img.fill(QColor(20, 20, 24));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Palm and five finger rays; the bones lengthen and the gaps close with age.
    const double f = 0.55 + 0.45 * std::min(meses, 216) / 216.0;
    const QPointF base(largura * 0.5, altura * 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 150));
    p.drawEllipse(QPointF(base.x(), altura * 0.68), largura * 0.22 * f, altura * 0.14 * f);
    for (int d = 0; d < 5; ++d) {
        const double ang = -140 + d * 25.0 + (d == 0 ? -15 : 0);
        QLineF raio(QPointF(base.x(), altura * 0.62), QPointF(base.x(), altura * 0.62 - altura * 0.4 * f));
        raio.setAngle(-ang);
        const double passo = raio.length() / 3;
        for (int falange = 0; falange < 3; ++falange) {
            const QPointF c = raio.pointAt((falange + 0.5) / 3.0);
            p.setBrush(QColor(200 - 20 * falange, 200 - 20 * falange, 200 - 20 * falange));
            p.drawEllipse(c, passo * 0.3, passo * 0.3 * (0.8 + 0.2 * f));
        }
    }
    p.setPen(QColor(240, 240, 240));
    QFont fonte("Liberation Sans");
    fonte.setPixelSize(std::max(10, altura / 14));
    p.setFont(fonte);
    const QString texto = QStringLiteral("%1 %2").arg(menino ? "M" : "F").arg(meses);
    p.drawText(QRectF(0, 4, largura, altura / 8.0), Qt::AlignCenter, texto);
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 85);
    return b;
}

bool GravarAtlas(const QString& prog, QString* erro) {
    for (bool menino : {true, false})
        for (int m = 12; m <= 216; m += 12) {
            const QString nome = prog + QStringLiteral("%1%2.JPP").arg(menino ? "MPM" : "MPF").arg(m, 3, 10, QChar('0'));
            QSaveFile f(nome);
            if (!f.open(QIODevice::WriteOnly) || f.write(FiguraAtlas(menino, m)) < 0 || !f.commit()) {
                if (erro) *erro = "cannot write " + nome;
                return false;
            }
        }
    return true;
}

}  // namespace lumeno::mundo
