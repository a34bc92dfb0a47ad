// Judging and decoding one picture file within its bounds.
#include "platform/pictures/decodificar_imagem.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <algorithm>

namespace lumeno {
namespace {

// Qt's allocation limit, in megabytes, for a picture of that many pixels at the widest pixel
// Qt decodes into (four channels of 32-bit floats).
int LimiteAlocacaoMb(int64_t pixels) {
    return int(std::clamp<int64_t>((pixels * 16 + (1 << 20) - 1) / (1 << 20) + 1, 1, 1 << 20));
}

// What a picture read with como may hold before it is judged, in pixels: the header's size
// when known.
int64_t PixelsPrevistos(QSize tam, const ComoLerImagem& como) {
    return tam.isValid() ? int64_t(tam.width()) * tam.height() : como.maxPixels > 0 ? como.maxPixels : kMaxPixelsImagem;
}

// Reads with leitor what its device holds, within the bounds of como; tam is the header's size
// when known (else invalid).
bool Decodificar(QImageReader& leitor, QSize tam, const ComoLerImagem& como, QImage& lida) {
    // Qt's limit is one for the whole process: set for this read alone.
    struct Limite {
        const int antes = QImageReader::allocationLimit();
        ~Limite() { QImageReader::setAllocationLimit(antes); }
    } limite;
    const int mb = LimiteAlocacaoMb(PixelsPrevistos(tam, como));
    QImageReader::setAllocationLimit(limite.antes > 0 ? std::min(limite.antes, mb) : mb);
    // The decoder's own reduction, asked for at an exact fraction so it adds no scaling pass.
    if (tam.isValid() && como.reduzirAte.isValid() && leitor.supportsOption(QImageIOHandler::ScaledSize)) {
        const int largura = std::max(1, como.reduzirAte.width()), altura = std::max(1, como.reduzirAte.height());
        int d = 8;
        while (d > 1 && (tam.width() / d < largura || tam.height() / d < altura)) d /= 2;
        if (d > 1) leitor.setScaledSize(QSize((tam.width() + d - 1) / d, (tam.height() + d - 1) / d));
    }
    return leitor.read(&lida) && !lida.isNull();
}

}  // namespace

bool DecodificarImagem(const QString& caminho, bool nomeTga, const ComoLerImagem& como, QImage& img, QSize* original,
                       CabecalhoJulgado julgada, void* contexto) {
    const auto demais = [&como](QSize t) {
        return t.width() > kMaxLadoImagem || t.height() > kMaxLadoImagem ||
               (como.maxPixels > 0 && int64_t(t.width()) * t.height() > como.maxPixels);
    };
    img = QImage();
    if (original) *original = QSize();
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly) || arquivo.size() <= 0) return false;
    // Judged by its header in place (the file mapped, never read whole), then decoded by the
    // format judged alone: a PNG from its kept chunks, the others from the file. The name
    // only tells a TGA without its footer.
    const QString nome = nomeTga ? QStringLiteral("imagem.tga") : QStringLiteral("imagem");
    ImagemJulgada j;
    {
        const qint64 n = arquivo.size();
        const uchar* mapa = arquivo.map(0, n);
        QByteArray lidos;
        if (!mapa && n <= kMaxBytesAlemPixels) lidos = arquivo.read(n);
        const bool ok = mapa ? JulgarImagem(mapa, n, nome, como.maxPixels, j, julgada, contexto)
                             : JulgarImagem(reinterpret_cast<const uchar*>(lidos.constData()), lidos.size(), nome,
                                            como.maxPixels, j, julgada, contexto);
        if (mapa) arquivo.unmap(const_cast<uchar*>(mapa));
        if (original) *original = j.tamanho;
        if (!ok) return false;
    }
    QSize tam = j.tamanho;
    QBuffer buf(&j.png);
    QIODevice* origem = &arquivo;
    if (j.formato == "png") {
        buf.open(QIODevice::ReadOnly);
        origem = &buf;
    } else if (!arquivo.seek(0)) {
        return false;
    }
    QImageReader leitor(origem, j.formato);
    leitor.setAutoDetectImageFormat(false);
    leitor.setAutoTransform(false);
    if (demais(tam)) return false;
    QImage lida;
    if (!Decodificar(leitor, tam, como, lida)) return false;
    if (!tam.isValid()) tam = lida.size();
    if (original) *original = tam;
    if (demais(tam) || demais(lida.size())) return false;
    if (como.caber.isValid() && (lida.width() > como.caber.width() || lida.height() > como.caber.height()))
        lida = lida.scaled(como.caber.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    img = lida;
    return true;
}

}  // namespace lumeno
