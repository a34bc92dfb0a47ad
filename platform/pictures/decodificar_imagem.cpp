// Judging and decoding one picture file within its bounds.
#include "platform/pictures/decodificar_imagem.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstring>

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

uint32_t Le16(const uchar* p) { return p[0] | uint32_t(p[1]) << 8; }

// A colour-mapped TGA as judged (8-bit indices into a map of 15, 16, 24 or 32 bits, the n bytes
// holding its id, map and pixels), which Qt's reader does not read: its indices as they are,
// rows from the bottom unless its descriptor puts them from the top (and from the right when it
// says so), and a colour table of its map from the first index its header names. Entries of 15
// and 16 bits are opaque, 32-bit ones keep their alpha; an index outside the map is black.
bool DecodificarTgaPaleta(const uchar* d, int64_t n, QImage& img) {
    const int largura = int(Le16(d + 12)), altura = int(Le16(d + 14));
    const int primeira = int(Le16(d + 3)), entradas = int(Le16(d + 5)), bytesEntrada = (d[7] + 7) / 8;
    const int64_t inicioMapa = 18 + int64_t(d[0]);
    const int64_t inicioPixels = inicioMapa + int64_t(entradas) * bytesEntrada;
    if (bytesEntrada < 2 || bytesEntrada > 4 || n < inicioPixels + int64_t(largura) * altura) return false;
    QList<QRgb> tabela(256, qRgb(0, 0, 0));
    for (int i = primeira; i < std::min(256, primeira + entradas); ++i) {
        const uchar* e = d + inicioMapa + int64_t(i - primeira) * bytesEntrada;
        const auto cinco = [](uint32_t v) { return int((v & 31) << 3 | (v & 31) >> 2); };
        if (bytesEntrada == 2)
            tabela[i] = qRgb(cinco(Le16(e) >> 10), cinco(Le16(e) >> 5), cinco(Le16(e)));
        else if (bytesEntrada == 3)
            tabela[i] = qRgb(e[2], e[1], e[0]);
        else
            tabela[i] = qRgba(e[2], e[1], e[0], e[3]);
    }
    img = QImage(largura, altura, QImage::Format_Indexed8);
    if (img.isNull()) return false;
    img.setColorTable(tabela);
    const bool deCima = d[17] & 0x20, daDireita = d[17] & 0x10;
    for (int y = 0; y < altura; ++y) {
        const uchar* origem = d + inicioPixels + int64_t(y) * largura;
        uchar* linha = img.scanLine(deCima ? y : altura - 1 - y);
        if (daDireita)
            std::reverse_copy(origem, origem + largura, linha);
        else
            std::memcpy(linha, origem, size_t(largura));
    }
    return true;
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
    // The picture read, once more within the bounds and reduced into the box asked for.
    QSize tam;
    const auto entregar = [&](QImage lida) {
        if (!tam.isValid()) tam = lida.size();
        if (original) *original = tam;
        if (demais(tam) || demais(lida.size())) return false;
        if (como.caber.isValid() && (lida.width() > como.caber.width() || lida.height() > como.caber.height()))
            lida = lida.scaled(como.caber.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        img = lida;
        return true;
    };
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly) || arquivo.size() <= 0) return false;
    // Judged by its header in place (the file mapped, never read whole), then decoded by the
    // format judged alone: a PNG from its kept chunks, a colour-mapped TGA here from its bytes,
    // the others by Qt from the file. The name only tells a TGA without its footer.
    const QString nome = nomeTga ? QStringLiteral("imagem.tga") : QStringLiteral("imagem");
    ImagemJulgada j;
    {
        const qint64 n = arquivo.size();
        const uchar* mapa = arquivo.map(0, n);
        QByteArray lidos;
        if (!mapa && n <= kMaxBytesAlemPixels) lidos = arquivo.read(n);
        const uchar* dados = mapa ? mapa : reinterpret_cast<const uchar*>(lidos.constData());
        const int64_t bytes = mapa ? n : lidos.size();
        bool ok = JulgarImagem(dados, bytes, nome, como.maxPixels, j, julgada, contexto);
        if (original) *original = j.tamanho;
        tam = j.tamanho;
        QImage paleta;
        const bool tgaPaleta = ok && j.formato == "tga" && dados[2] == 1;
        if (tgaPaleta) ok = !demais(tam) && DecodificarTgaPaleta(dados, bytes, paleta);
        if (mapa) arquivo.unmap(const_cast<uchar*>(mapa));
        if (!ok) return false;
        if (tgaPaleta) return entregar(paleta);
    }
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
    return entregar(lida);
}

}  // namespace lumeno
