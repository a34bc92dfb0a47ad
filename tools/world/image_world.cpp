#include "tools/world/image_world.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSaveFile>

#include "base/dates.h"
#include "images/image_register.h"
#include "register/patient_folders.h"
#include "tools/world/image_builder.h"

namespace lumeno::mundo {

namespace {

bool Gravar(const QString& caminho, const QByteArray& bytes, QString* erro) {
    QSaveFile f(caminho);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()) return true;
    if (erro) *erro = "cannot write " + caminho;
    return false;
}

}  // namespace

bool MontarMundoImagens(const QString& dados, QString* erro) {
    constexpr int32_t slot = 1;
    const QString pasta = GetDirPac(dados, slot);
    if (!QDir().mkpath(pasta)) {
        if (erro) *erro = "cannot create " + pasta;
        return false;
    }
    // Ten distinct pictures, each used for ten images, keep the world quick to write.
    QByteArray jpegs[10];
    for (int i = 0; i < 10; ++i) jpegs[i] = RadiografiaJpeg(480, 600, 100 + static_cast<uint32_t>(i));
    ImgNomeData reg = ImgNomeDataVazio();
    const int32_t dia = DiaDeData(QDate(2024, 3, 15));
    for (int n = 1; n <= 100; ++n) {
        const QByteArray& jpeg = jpegs[(n - 1) % 10];
        if (n == 100) {
            QImage img;
            img.loadFromData(jpeg, "JPG");
            QByteArray bmp;
            QBuffer buf(&bmp);
            buf.open(QIODevice::WriteOnly);
            if (!img.save(&buf, "BMP") || !Gravar(pasta + GetNomeImgBmp(slot, static_cast<int16_t>(n)), bmp, erro))
                return false;
        } else if (!Gravar(pasta + GetNomeImgJpg(slot, static_cast<int16_t>(n)), jpeg, erro)) {
            return false;
        }
        reg.Nome[n] = QStringLiteral("Radiografia %1").arg(n).leftJustified(15, ' ', true);
        reg.Data[n] = dia + 7 * ((n - 1) / 20);
    }
    QFile f(dados + "ZUVID.IMG");
    if (!f.open(QIODevice::ReadWrite)) {
        if (erro) *erro = "cannot write " + dados + "ZUVID.IMG";
        return false;
    }
    // Slot 1's record is the file's first.
    f.seek(0);
    const QByteArray b = reg.Bytes();
    if (f.write(b) != b.size()) {
        if (erro) *erro = "cannot write " + dados + "ZUVID.IMG";
        return false;
    }
    return true;
}

}  // namespace lumeno::mundo
