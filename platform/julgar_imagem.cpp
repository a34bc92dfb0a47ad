#include "platform/julgar_imagem.h"

#include <QFile>
#include <QIODevice>
#include <QImageReader>
#include <algorithm>
#include <cstring>

namespace lumeno {

namespace {

uint32_t Be32(const uchar* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

constexpr uchar kAssinaturaPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Ancillary chunks that change a PNG's pixels or their size on paper, by what Qt reads of them.
bool ChunkDaImagem(const char* tipo) {
    for (const char* t : {"tRNS", "gAMA", "cHRM", "sRGB", "iCCP", "sBIT", "pHYs", "oFFs"})
        if (std::memcmp(tipo, t, 4) == 0) return true;
    return false;
}

}  // namespace

// The end-of-image marker FF D9 within the file's last kilobyte (writers may pad after it).
bool TemFimJpeg(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 n = std::min<qint64>(f.size(), 1024);
    f.seek(f.size() - n);
    return f.read(n).contains(QByteArray("\xFF\xD9", 2));
}

bool TgaCabe(QIODevice& d) {
    constexpr qint64 kCabecalho = 18, kRodape = 26;
    if (!d.isOpen() || d.isSequential()) return false;
    const qint64 pos = d.pos();
    qint64 tamanho = d.size();
    QByteArray cab, rodape;
    if (d.seek(0)) cab = d.read(kCabecalho);
    if (tamanho >= kCabecalho + kRodape && d.seek(tamanho - kRodape)) rodape = d.read(kRodape);
    d.seek(pos);
    if (cab.size() < kCabecalho) return false;
    // The version 2 footer holds no pixels.
    if (rodape.size() == kRodape && rodape.mid(8, 16) == "TRUEVISION-XFILE") tamanho -= kRodape;
    const auto byte = [&cab](int i) { return static_cast<uint8_t>(cab[i]); };
    const auto le16 = [&byte](int i) { return byte(i) | byte(i + 1) << 8; };
    // Types 1, 2 and 3 (colour-mapped, true colour, grey) and their run-length encoded
    // forms 9, 10 and 11; type 0 holds no pixels.
    const int tipo = byte(2);
    const bool rle = tipo >= 9 && tipo <= 11;
    if (!rle && (tipo < 1 || tipo > 3)) return false;
    const int largura = le16(12), altura = le16(14), bits = byte(16);
    if (largura < 1 || altura < 1 || largura > kMaxLadoImagem || altura > kMaxLadoImagem) return false;
    if (bits < 1 || bits > 32) return false;
    const qint64 porPixel = (bits + 7) / 8;
    const qint64 pixels = qint64(largura) * altura;
    // A colour map (type 1 in byte 1) of its length in entries of its bits.
    const qint64 mapa = byte(1) == 1 ? qint64(le16(5)) * ((byte(7) + 7) / 8) : 0;
    // A run-length packet repeats one pixel up to 128 times.
    const qint64 dados = rle ? (pixels + 127) / 128 * (1 + porPixel) : pixels * porPixel;
    if (tamanho < kCabecalho + byte(0) + mapa + dados) return false;
    // Qt's reader (true colour only) skips the id and the colour map twice before the
    // pixels, the map taken as its entries times the 16 bits from byte 7, and reads the
    // footer's bytes too: that much must be in the file.
    const qint64 saltoQt = byte(0) + (byte(1) == 1 ? qint64(le16(5)) * le16(7) : 0);
    return tipo != 2 || d.size() >= kCabecalho + 2 * saltoQt + dados;
}

bool TgaCabe(QImageReader& leitor) {
    if (leitor.format() != "tga") return true;
    QIODevice* d = leitor.device();
    if (!d || (!d->isOpen() && !d->open(QIODevice::ReadOnly))) return false;
    return TgaCabe(*d);
}

bool EhPng(const uchar* dados, int64_t n) { return n >= 8 && std::memcmp(dados, kAssinaturaPng, 8) == 0; }

bool BytesPngDecodificar(const uchar* dados, int64_t n, int64_t maxPixels, QByteArray& saida, QSize* tamanho) {
    saida.clear();
    if (tamanho) *tamanho = QSize();
    if (!EhPng(dados, n)) return false;
    // IHDR first, with its 13 bytes.
    if (n < 8 + 8 + 13 || Be32(dados + 8) != 13 || std::memcmp(dados + 12, "IHDR", 4) != 0) return false;
    const uchar* ihdr = dados + 16;
    const uint32_t largura = Be32(ihdr), altura = Be32(ihdr + 4);
    if (largura < 1 || altura < 1 || largura > uint32_t(kMaxLadoImagem) || altura > uint32_t(kMaxLadoImagem))
        return false;
    if (tamanho) *tamanho = QSize(int(largura), int(altura));
    if (maxPixels > 0 && int64_t(largura) * altura > maxPixels) return false;
    // What a complete image's data can take: each row's filter byte and its bytes at the
    // widest pixel, interlacing's passes, stored blocks of deflate and the zlib wrapping.
    const int canais = ihdr[9] == 2 ? 3 : ihdr[9] == 4 ? 2 : ihdr[9] == 6 ? 4 : 1;
    const int64_t bitsPixel = int64_t(std::clamp<int>(ihdr[8], 1, 16)) * canais;
    const int64_t bruto = int64_t(altura) * (1 + (int64_t(largura) * bitsPixel + 7) / 8);
    const int64_t maxDados = bruto + bruto / 64 + 16 * int64_t(altura) + 4096;
    saida.reserve(qsizetype(std::min<int64_t>(n, maxDados + 64 * 1024)));
    saida.append(reinterpret_cast<const char*>(dados), 8);
    int64_t pos = 8, dadosImagem = 0;
    bool perfil = false;
    while (pos + 8 <= n) {
        const uint32_t comprimento = Be32(dados + pos);
        if (comprimento > 0x7FFFFFFFu) return false;
        const char* tipo = reinterpret_cast<const char*>(dados + pos + 4);
        const int64_t fim = std::min<int64_t>(n, pos + 12 + int64_t(comprimento));
        bool manter = false;
        const bool critico = (tipo[0] & 0x20) == 0;
        if (std::memcmp(tipo, "IDAT", 4) == 0) {
            manter = dadosImagem + comprimento <= maxDados;
            dadosImagem += comprimento;
        } else if (std::memcmp(tipo, "IHDR", 4) == 0) {
            manter = pos == 8;
        } else if (std::memcmp(tipo, "PLTE", 4) == 0 || std::memcmp(tipo, "IEND", 4) == 0) {
            manter = true;
        } else if (critico) {
            return false;
        } else if (std::memcmp(tipo, "iCCP", 4) == 0) {
            manter = !perfil && comprimento <= kMaxBytesPerfilPng;
            perfil = perfil || manter;
        } else {
            manter = ChunkDaImagem(tipo);
        }
        if (manter) saida.append(reinterpret_cast<const char*>(dados + pos), qsizetype(fim - pos));
        if (std::memcmp(tipo, "IEND", 4) == 0) break;
        pos = fim;
    }
    return true;
}

}  // namespace lumeno
