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

uint32_t Le16(const uchar* p) { return p[0] | uint32_t(p[1]) << 8; }

// The colour of a TGA pixel or colour map entry of that many bits: 15 and 16 a five-bit blue,
// green and red from the low bits up, 24 and 32 bytes of blue, green and red. Opaque unless
// the descriptor gives alpha as many bits as it holds: bit 15 of a 16-bit one for 1, the fourth
// byte of a 32-bit one for 8.
QRgb CorTga(const uchar* p, int bits, int bitsAlfa) {
    if (bits <= 16) {
        const uint32_t v = Le16(p);
        const auto cinco = [](uint32_t c) { return int((c & 31) << 3 | (c & 31) >> 2); };
        return qRgba(cinco(v >> 10), cinco(v >> 5), cinco(v), bits == 16 && bitsAlfa == 1 ? int(v >> 15) * 255 : 255);
    }
    return qRgba(p[2], p[1], p[0], bits == 32 && bitsAlfa == 8 ? p[3] : 255);
}

// The rows of a TGA's pixels, porPixel bytes each from p, into img's of T, each pixel as cor
// makes it: from the bottom unless the descriptor puts them from the top, from the right when
// it says so.
template <typename T, typename Cor>
void LinhasTga(const uchar* p, int porPixel, uchar descritor, QImage& img, Cor cor) {
    const int largura = img.width(), altura = img.height();
    for (int y = 0; y < altura; ++y) {
        T* linha = reinterpret_cast<T*>(img.scanLine(descritor & 0x20 ? y : altura - 1 - y));
        for (int x = 0; x < largura; ++x, p += porPixel) linha[x] = cor(p);
        if (descritor & 0x10) std::reverse(linha, linha + largura);
    }
}

// An uncompressed TGA as judged, of n bytes: colour-mapped (8-bit indices into a map of 15, 16,
// 24 or 32 bits, read as a colour table from the first index its header names, an index
// outside the map black) or true colour of 15, 16, 24 or 32 bits, its colours by CorTga; rows
// as LinhasTga reads them. False for any other form, or pixels past the n bytes.
bool DecodificarTga(const uchar* d, int64_t n, QImage& img) {
    const auto medida = [](int b) { return b == 15 || b == 16 || b == 24 || b == 32; };
    const int tipo = d[2], largura = int(Le16(d + 12)), altura = int(Le16(d + 14)), bits = d[16];
    const int bitsAlfa = d[17] & 15, porPixel = (bits + 7) / 8;
    const int entradas = d[1] == 1 ? int(Le16(d + 5)) : 0, bitsMapa = d[7], porEntrada = (bitsMapa + 7) / 8;
    const int64_t inicioMapa = 18 + int64_t(d[0]);
    const int64_t inicioPixels = inicioMapa + int64_t(entradas) * porEntrada;
    const bool paleta = tipo == 1 && bits == 8 && entradas > 0 && medida(bitsMapa);
    if (!paleta && !(tipo == 2 && medida(bits))) return false;
    if (n < inicioPixels + int64_t(largura) * altura * porPixel) return false;
    const bool alfa = (bits == 16 && bitsAlfa == 1) || (bits == 32 && bitsAlfa == 8);
    img = QImage(largura, altura,
                 paleta ? QImage::Format_Indexed8
                 : alfa ? QImage::Format_ARGB32
                        : QImage::Format_RGB32);
    if (img.isNull()) return false;
    const uchar* pixels = d + inicioPixels;
    if (!paleta) {
        LinhasTga<QRgb>(pixels, porPixel, d[17], img, [&](const uchar* p) { return CorTga(p, bits, bitsAlfa); });
        return true;
    }
    QList<QRgb> tabela(256, qRgb(0, 0, 0));
    const int primeira = int(Le16(d + 3));
    for (int i = primeira; i < std::min(256, primeira + entradas); ++i)
        tabela[i] = CorTga(d + inicioMapa + int64_t(i - primeira) * porEntrada, bitsMapa, bitsAlfa);
    img.setColorTable(tabela);
    LinhasTga<uchar>(pixels, 1, d[17], img, [](const uchar* p) { return *p; });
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
    // format judged alone: a TGA here from its bytes, a PNG by Qt from its kept chunks, the
    // others by Qt from the file. The name only tells a TGA without its footer.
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
        QImage tga;
        const bool ehTga = ok && j.formato == "tga";
        if (ehTga) ok = !demais(tam) && DecodificarTga(dados, bytes, tga);
        if (mapa) arquivo.unmap(const_cast<uchar*>(mapa));
        if (!ok) return false;
        if (ehTga) return entregar(tga);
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
