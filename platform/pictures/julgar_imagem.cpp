#include "platform/pictures/julgar_imagem.h"

#include <QFileInfo>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace lumeno {

namespace {

uint32_t Be32(const uchar* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t Be16(const uchar* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Le16(const uchar* p) { return p[0] | uint32_t(p[1]) << 8; }
uint32_t Le32(const uchar* p) { return Le16(p) | Le16(p + 2) << 16; }

constexpr uchar kAssinaturaPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int64_t kCabecalhoTga = 18, kRodapeTga = 26;

// Ancillary chunks that change a PNG's pixels or their size on paper, by what Qt reads of them,
// each with the most bytes it holds; the colour profile is judged apart.
struct ChunkMantido {
    const char* tipo;
    uint32_t maxBytes;
};
constexpr ChunkMantido kChunksDaImagem[] = {{"tRNS", 256}, {"gAMA", 4}, {"cHRM", 32}, {"sRGB", 1},
                                            {"sBIT", 4},   {"pHYs", 9}, {"oFFs", 9}};

// Which of kChunksDaImagem tipo is; -1 for none.
int ChunkDaImagem(const char* tipo) {
    for (int i = 0; i < int(std::size(kChunksDaImagem)); ++i)
        if (std::memcmp(tipo, kChunksDaImagem[i].tipo, 4) == 0) return i;
    return -1;
}

// Whether an iCCP chunk's data (a name, its zero, the method 0, a zlib stream) inflates whole to
// at most kMaxBytesPerfilPng bytes; the inflated bytes are counted, not kept.
bool PerfilCabe(const uchar* p, int64_t n) {
    const auto* zero = static_cast<const uchar*>(std::memchr(p, 0, size_t(std::min<int64_t>(n, 80))));
    if (!zero || zero == p || zero + 2 > p + n || zero[1] != 0) return false;
    const uchar* z = zero + 2;
    z_stream s{};
    if (inflateInit(&s) != Z_OK) return false;
    s.next_in = const_cast<Bytef*>(z);
    s.avail_in = uInt(p + n - z);
    uchar saida[16 * 1024];
    int r = Z_OK;
    while (r == Z_OK && s.total_out <= uLong(kMaxBytesPerfilPng)) {
        s.next_out = saida;
        s.avail_out = sizeof saida;
        r = inflate(&s, Z_NO_FLUSH);
    }
    const bool inteiro = r == Z_STREAM_END && s.total_out <= uLong(kMaxBytesPerfilPng);
    inflateEnd(&s);
    return inteiro;
}

bool LadoValido(int64_t v) { return v >= 1 && v <= kMaxLadoImagem; }

// What a picture file's header says: its first picture's sides, and the most bytes of pixel
// data the whole file can need (a generous multiple of its pixels at the widest the header
// declares, for every frame or page that is counted), kMaxBytesAlemPixels aside.
struct Cabecalho {
    int64_t largura = 0, altura = 0;
    int64_t bytesPixels = 0;
    // A JPEG's first byte after its frame header: the file from there is held to bytesPixels
    // and kMaxBytesJpegAposQuadro.
    int64_t aposQuadro = -1;
    // A JPEG's frame header (its marker's first byte) and the restart interval set before it.
    int64_t quadro = -1;
    int64_t reinicio = 0;
};

// Past what a decoder skips before a JPEG's next marker (stray bytes, at most maxLixo in a row,
// fill bytes, stuffed zeros, restarts and TEM): the position of that marker's 0xFF, -1 when
// there is none before n.
int64_t ProximoMarcador(const uchar* d, int64_t n, int64_t pos, int64_t maxLixo) {
    while (pos + 1 < n) {
        if (d[pos] != 0xFF) {
            const auto* ff =
                static_cast<const uchar*>(std::memchr(d + pos, 0xFF, size_t(std::min<int64_t>(n - pos, maxLixo))));
            if (!ff) return -1;
            pos = ff - d;
            continue;
        }
        const uchar m = d[pos + 1];
        if (m == 0xFF) {
            ++pos;
            continue;
        }
        if (m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            pos += 2;
            continue;
        }
        return pos;
    }
    return -1;
}

// A JPEG's frame header, found by its segments from the start; the walk stops within
// kMaxBytesAlemPixels of metadata. What follows the frame (tables and scans) is bounded by the
// pixels: a progressive file of many scans costs its decoder a pass over every block for each.
bool CabecalhoJpeg(const uchar* d, int64_t n, Cabecalho& c, ImagemJulgada& j) {
    int64_t pos = 2;
    const int64_t fim = std::min<int64_t>(n, kMaxBytesAlemPixels);
    for (;;) {
        // Stray bytes before a marker (decoders skip them with a warning), a few at most.
        pos = ProximoMarcador(d, fim, pos, 4096);
        if (pos < 0 || pos + 4 > fim) return false;
        const uchar m = d[pos + 1];
        if (m == 0xD8 || m == 0xD9 || m == 0xDA) return false;  // no frame before the image data
        const int64_t comprimento = Be16(d + pos + 2);
        if (comprimento < 2) return false;
        if (m == 0xDD && comprimento == 4 && pos + 6 <= n) c.reinicio = Be16(d + pos + 4);
        const bool quadro = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (quadro) {
            if (comprimento < 8 || pos + 10 > n) return false;
            const uchar* q = d + pos + 4;
            c.altura = Be16(q + 1);
            c.largura = Be16(q + 3);
            const int componentes = q[5];
            if (componentes < 1 || componentes > 4) return false;
            j.bitsAmostra = q[0];
            j.amostras = componentes;
            j.comprimida = true;
            // SOF2, SOF6, SOF10 and SOF14; SOF9 and on, arithmetic coding.
            j.progressiva = (m & 3) == 2;
            j.aritmetica = m >= 0xC9;
            j.bytesMetadados = pos;
            // Entropy-coded data is smaller than its samples but for noise; previews and
            // profiles in APP segments go before the frame.
            c.bytesPixels = 4 * c.largura * c.altura * componentes * (q[0] > 8 ? 2 : 1);
            c.aposQuadro = pos + 2 + comprimento;
            c.quadro = pos;
            return true;
        }
        pos += 2 + comprimento;
    }
}

// What Qt's decoder spends on a JPEG's scans at the least, in nanoseconds: each scan, each of
// its MCUs (a block of its component when it names one) and each restart within it, as measured
// on scans holding no data (the cheapest a scan's MCUs decode, Huffman-coded, whatever their
// kind) with every other core idle, halved: 150 ns a scan, 4.8 a MCU, 8 a restart.
constexpr double kNsMinVarredura = 75, kNsMinMcu = 2.4, kNsMinReinicio = 4;

// Whether the scans of a JPEG, its frame header judged in c, cost the decoder at the least more
// than limiteNs: they are walked (each segment by its length, the coded data byte by byte for
// its next marker, as the decoder finds them) up to the first end marker, each charged by
// kNsMinVarredura, kNsMinMcu and kNsMinReinicio, and the walk stops once past limiteNs. Only the
// first scan counts in a sequential file whose first scan holds every component (the decoder
// reads no other). A scan the decoder cannot read (it fails there) ends the walk.
bool VarredurasPassam(const uchar* d, int64_t n, const Cabecalho& c, bool progressiva, double limiteNs) {
    if (c.quadro < 0 || c.quadro + 10 > n) return false;
    const uchar* q = d + c.quadro + 4;
    const int componentes = q[5];
    if (c.quadro + 10 + 3 * int64_t(componentes) > std::min(n, c.aposQuadro)) return false;
    struct Componente {
        int id, h, v;
    };
    Componente comp[4];
    int hMax = 1, vMax = 1;
    for (int i = 0; i < componentes; ++i) {
        const uchar* e = q + 6 + 3 * i;
        comp[i] = {e[0], e[1] >> 4, e[1] & 15};
        if (comp[i].h < 1 || comp[i].h > 4 || comp[i].v < 1 || comp[i].v > 4) return false;
        hMax = std::max(hMax, comp[i].h);
        vMax = std::max(vMax, comp[i].v);
    }
    const auto acima = [](int64_t a, int64_t b) { return (a + b - 1) / b; };
    int64_t reinicio = c.reinicio, pos = c.aposQuadro;
    double custo = 0;
    bool primeira = true;
    for (;;) {
        // Coded data runs to the next marker.
        pos = ProximoMarcador(d, n, pos, n);
        if (pos < 0) break;
        const uchar m = d[pos + 1];
        if (m == 0xD9 || pos + 4 > n) break;
        const int64_t comprimento = Be16(d + pos + 2);
        if (comprimento < 2) break;
        if (m == 0xDD && comprimento == 4 && pos + 6 <= n) reinicio = Be16(d + pos + 4);
        if (m == 0xDA) {
            if (pos + 5 > n) break;
            const int nv = d[pos + 4];
            if (nv < 1 || nv > 4 || comprimento != 6 + 2 * nv || pos + 2 + comprimento > n) break;
            int64_t mcus = acima(c.largura, 8 * hMax) * acima(c.altura, 8 * vMax);
            for (int i = 0; i < nv; ++i) {
                const int id = d[pos + 5 + 2 * i];
                const Componente* k =
                    std::find_if(comp, comp + componentes, [id](const Componente& x) { return x.id == id; });
                if (k == comp + componentes) return custo > limiteNs;
                // A scan of one component: each of its blocks a MCU.
                if (nv == 1) mcus = acima(c.largura * k->h, 8 * hMax) * acima(c.altura * k->v, 8 * vMax);
            }
            custo += kNsMinVarredura + double(mcus) * kNsMinMcu;
            if (reinicio > 0) custo += double(acima(mcus, reinicio) - 1) * kNsMinReinicio;
            if (custo > limiteNs) return true;
            if (primeira && !progressiva && nv == componentes) break;
            primeira = false;
        }
        pos += 2 + comprimento;
    }
    return custo > limiteNs;
}

// A BMP's info header: its core form (16-bit sides) or any later one (32-bit sides, a negative
// height for rows from the top).
bool CabecalhoBmp(const uchar* d, int64_t n, Cabecalho& c, ImagemJulgada& j) {
    if (n < 14 + 12) return false;
    const uint32_t tamanhoInfo = Le32(d + 14);
    // Its info header whole within the file.
    if (n < 14 + int64_t(tamanhoInfo)) return false;
    int64_t bits = 0;
    // Bytes of each colour table entry, and how many entries the header names (0: as many as
    // its bits can index).
    int64_t bytesCor = 4, cores = 0;
    if (tamanhoInfo == 12) {
        c.largura = Le16(d + 18);
        c.altura = Le16(d + 20);
        bits = Le16(d + 24);
        bytesCor = 3;
    } else if (tamanhoInfo >= 16) {
        if (n < 14 + 16) return false;
        c.largura = int32_t(Le32(d + 18));
        c.altura = int32_t(Le32(d + 22));
        if (c.altura < 0) c.altura = -c.altura;
        bits = Le16(d + 28);
        // Compression 1 and 2: run-length encoded pixels of 8 and 4 bits.
        if (tamanhoInfo >= 20 && n >= 34) j.comprimida = Le32(d + 30) == 1 || Le32(d + 30) == 2;
        if (tamanhoInfo >= 36) cores = Le32(d + 46);
    } else {
        return false;
    }
    if (!LadoValido(c.largura) || !LadoValido(c.altura)) return false;
    j.amostras = bits <= 8 ? 1 : bits < 32 ? 3 : 4;
    // The headers and the colour table, up to the pixels.
    j.bytesMetadados = std::min<int64_t>(Le32(d + 10), n);
    // Uncompressed rows, each padded to 4 bytes, lie whole in the file from the pixel offset
    // (from the end of the headers and colour table when it points before them, where the
    // decoder reads on): a file cut short of them is damaged. Run-length codes may end early.
    if (!j.comprimida) {
        const int64_t tabela = bits <= 8 ? bytesCor * (cores > 0 ? std::min<int64_t>(cores, 256) : 1 << bits) : 0;
        const int64_t inicio = std::max<int64_t>(Le32(d + 10), 14 + int64_t(tamanhoInfo) + tabela);
        const int64_t linha = (c.largura * std::clamp<int64_t>(bits, 1, 32) + 31) / 32 * 4;
        if (n < inicio + linha * c.altura) return false;
    }
    // Rows padded to 4 bytes, run-length encoded pixels of 4 or 8 bits up to two bytes each.
    c.bytesPixels = 4 * c.largura * c.altura * std::max<int64_t>(2, (bits + 7) / 8);
    return true;
}

// A GIF's logical screen: Qt decodes every frame onto a picture of its size. Its first frame's
// descriptor is found past the extensions before it, which are its metadata.
bool CabecalhoGif(const uchar* d, int64_t n, Cabecalho& c, ImagemJulgada& j) {
    if (n < 13) return false;
    c.largura = Le16(d + 6);
    c.altura = Le16(d + 8);
    j.amostras = 1;
    j.comprimida = true;
    // The extensions are walked within kMaxBytesAlemPixels; a file holding more is refused.
    const int64_t fim = std::min(n, kMaxBytesAlemPixels);
    int64_t pos = 13 + ((d[10] & 0x80) ? 3 * (int64_t(2) << (d[10] & 7)) : 0);
    while (pos < fim && d[pos] == 0x21) {
        // The label, then sub-blocks each led by its length, a zero ending them.
        pos += 2;
        while (pos < fim && d[pos] != 0) pos += 1 + d[pos];
        ++pos;
    }
    if (pos >= fim && fim < n) return false;
    j.bytesMetadados = std::min(pos, n);
    // A file without its first frame's descriptor holds no picture.
    if (pos + 10 > n || d[pos] != 0x2C) return false;
    j.entrelacada = (d[pos + 9] & 0x40) != 0;
    // A frame's codes of up to 12 bits take a byte and a half for a pixel at the worst; the
    // frames after the first (Qt reads only that one) are counted at 128 screens.
    c.bytesPixels = 256 * c.largura * c.altura;
    return true;
}

// The bytes of a TIFF tag's values of that type.
int64_t BytesTipoTiff(uint32_t tipo) {
    switch (tipo) {
    case 3: case 8: return 2;
    case 4: case 9: case 11: case 13: return 4;
    case 5: case 10: case 12: case 16: case 17: case 18: return 8;
    default: return 1;
    }
}

// A TIFF's first page (the one Qt reads) and the pixels of every page whose tag table is
// reached, at most maxPaginas pages and 65536 tags walked. Its metadata: the first page's tags
// with their values, and the tables of the others.
bool CabecalhoTiff(const uchar* d, int64_t n, Cabecalho& c, ImagemJulgada& j, int maxPaginas = 1024) {
    if (n < 8) return false;
    c = Cabecalho();
    j.bytesMetadados = 0;
    const bool le = d[0] == 'I';
    const auto u16 = [&](int64_t p) { return le ? Le16(d + p) : Be16(d + p); };
    const auto u32 = [&](int64_t p) { return le ? Le32(d + p) : Be32(d + p); };
    int64_t ifd = u32(4), tags = 0;
    std::vector<int64_t> vistos;
    j.amostras = 1;
    j.bitsAmostra = 1;
    for (int pagina = 0; pagina < maxPaginas && ifd >= 8 && ifd + 2 <= n; ++pagina) {
        if (std::find(vistos.begin(), vistos.end(), ifd) != vistos.end()) break;
        vistos.push_back(ifd);
        const int64_t entradas = u16(ifd);
        if (ifd + 2 + entradas * 12 + 4 > n || (tags += entradas) > 65536) break;
        j.bytesMetadados = std::min(n, j.bytesMetadados + 6 + entradas * 12);
        int64_t largura = 0, altura = 0, amostras = 1;
        for (int64_t i = 0; i < entradas; ++i) {
            const int64_t e = ifd + 2 + i * 12;
            const uint32_t tag = u16(e), tipo = u16(e + 2);
            // SHORT or LONG values, held in the entry.
            const int64_t valor = tipo == 3 ? u16(e + 8) : tipo == 4 ? u32(e + 8) : -1;
            if (tag == 256) largura = valor;
            if (tag == 257) altura = valor;
            if (tag == 277 && valor >= 1) amostras = std::min<int64_t>(valor, 16);
            if (pagina != 0) continue;
            const int64_t bytes = std::min<int64_t>(u32(e + 4), n) * BytesTipoTiff(tipo);
            if (bytes > 4) j.bytesMetadados = std::min(n, j.bytesMetadados + bytes);
            if (tag == 259) j.comprimida = valor != 1;
            // BitsPerSample: one value a sample, the first in the entry or where it points.
            if (tag == 258 && tipo == 3) {
                const int64_t onde = bytes > 4 ? u32(e + 8) : e + 8;
                if (onde >= 0 && onde + 2 <= n) j.bitsAmostra = int(std::clamp<int64_t>(u16(onde), 1, 64));
            }
        }
        if (pagina == 0) {
            c.largura = largura;
            c.altura = altura;
            j.amostras = int(amostras);
        }
        // Samples of up to 32 bits, four times over.
        if (LadoValido(largura) && LadoValido(altura)) c.bytesPixels += 4 * largura * altura * amostras * 4;
        ifd = u32(ifd + 2 + entradas * 12);
    }
    return true;
}

// A TGA's header; it has no signature: the name's extension or a version 2 footer tells it.
bool CabecalhoTga(const uchar* d, int64_t n, Cabecalho& c, ImagemJulgada& j) {
    if (n < kCabecalhoTga) return false;
    c.largura = Le16(d + 12);
    c.altura = Le16(d + 14);
    // Types 9 to 11 run-length encoded; 1 and 9 colour-mapped, 3 and 11 grey.
    const int tipo = d[2];
    // Uncompressed ones are read as 8-bit indices into a map of 15, 16, 24 or 32 bits, or as
    // true colour of those bits.
    const auto medida = [](int b) { return b == 15 || b == 16 || b == 24 || b == 32; };
    if (tipo == 1 && (d[1] != 1 || d[16] != 8 || Le16(d + 5) == 0 || !medida(d[7]))) return false;
    if (tipo == 2 && !medida(d[16])) return false;
    j.comprimida = tipo >= 9;
    j.amostras = tipo == 1 || tipo == 3 || tipo == 9 || tipo == 11 ? 1 : d[16] == 32 ? 4 : 3;
    j.bytesMetadados = std::min<int64_t>(n, kCabecalhoTga + d[0] + (d[1] == 1 ? Le16(d + 5) * ((d[7] + 7) / 8) : 0));
    // A run-length packet of one pixel takes a byte more than the pixel.
    c.bytesPixels = 2 * c.largura * c.altura * (1 + (d[16] + 7) / 8);
    return true;
}

// The most chunks before a PNG's image data looked at for its cost (encoders write a dozen).
constexpr int kMaxChunksAntesDadosPng = 64;

// A PNG's header (IHDR, its 13 bytes within the n checked): its depth, samples and interlacing;
// then at most kMaxChunksAntesDadosPng chunks before its image data, whose ancillary bytes are
// counted and whose transparency chunk adds alpha to grey and RGB (taken as there when the
// data is not reached by then). Its cost follows the chunks looked at, never the file.
void CustoPng(const uchar* d, int64_t n, ImagemJulgada& j) {
    const uchar* ihdr = d + 16;
    const int tipo = ihdr[9];
    j.bitsAmostra = std::clamp<int>(ihdr[8], 1, 16);
    j.amostras = tipo == 2 ? 3 : tipo == 4 ? 2 : tipo == 6 ? 4 : 1;
    j.entrelacada = ihdr[12] == 1;
    j.comprimida = true;
    const int comAlfa = tipo == 0 ? 2 : tipo == 2 ? 4 : j.amostras;
    int64_t pos = 8;
    for (int k = 0; k < kMaxChunksAntesDadosPng; ++k) {
        if (pos + 8 > n) return;
        const int64_t comprimento = Be32(d + pos);
        const char* t = reinterpret_cast<const char*>(d + pos + 4);
        if (std::memcmp(t, "IDAT", 4) == 0 || std::memcmp(t, "IEND", 4) == 0) return;
        if ((t[0] & 0x20) != 0) j.bytesMetadados = std::min(n, j.bytesMetadados + 12 + comprimento);
        if (std::memcmp(t, "tRNS", 4) == 0) j.amostras = comAlfa;
        pos += 12 + comprimento;
    }
    j.amostras = comAlfa;
}

}  // namespace

bool TemFimJpeg(const uchar* dados, int64_t n) {
    const int64_t k = std::min<int64_t>(n, 1024);
    const uchar* fim = dados + n;
    for (const uchar* p = fim - k; p + 1 < fim; ++p)
        if (p[0] == 0xFF && p[1] == 0xD9) return true;
    return false;
}

namespace {

// TgaCabe of a file of n bytes starting with the 18 of cab, a version 2 footer at its end or not.
bool TgaCabe(const uchar* cab, bool rodape, int64_t n) {
    if (n < kCabecalhoTga) return false;
    // The version 2 footer holds no pixels.
    const int64_t tamanho = rodape ? n - kRodapeTga : n;
    const auto byte = [cab](int i) { return int64_t(cab[i]); };
    const auto le16 = [cab](int i) { return int64_t(Le16(cab + i)); };
    // Types 1, 2 and 3 (colour-mapped, true colour, grey) and their run-length encoded
    // forms 9, 10 and 11; type 0 holds no pixels.
    const int64_t tipo = byte(2);
    const bool rle = tipo >= 9 && tipo <= 11;
    if (!rle && (tipo < 1 || tipo > 3)) return false;
    const int64_t largura = le16(12), altura = le16(14), bits = byte(16);
    if (!LadoValido(largura) || !LadoValido(altura)) return false;
    if (bits < 1 || bits > 32) return false;
    const int64_t porPixel = (bits + 7) / 8;
    const int64_t pixels = largura * altura;
    // A colour map (type 1 in byte 1) of its length in entries of its bits.
    const int64_t mapa = byte(1) == 1 ? le16(5) * ((byte(7) + 7) / 8) : 0;
    // A run-length packet repeats one pixel up to 128 times.
    const int64_t dados = rle ? (pixels + 127) / 128 * (1 + porPixel) : pixels * porPixel;
    return tamanho >= kCabecalhoTga + byte(0) + mapa + dados;
}

bool RodapeTga(const char* rodape26) { return std::memcmp(rodape26 + 8, "TRUEVISION-XFILE", 16) == 0; }

}  // namespace

bool TgaCabe(const uchar* d, int64_t n) {
    return n >= kCabecalhoTga &&
           TgaCabe(d, n >= kCabecalhoTga + kRodapeTga && RodapeTga(reinterpret_cast<const char*>(d + n - kRodapeTga)), n);
}

bool TgaCabe(QIODevice& d) {
    if (!d.isOpen() || d.isSequential()) return false;
    const qint64 pos = d.pos();
    const qint64 tamanho = d.size();
    QByteArray cab, rodape;
    if (d.seek(0)) cab = d.read(kCabecalhoTga);
    if (tamanho >= kCabecalhoTga + kRodapeTga && d.seek(tamanho - kRodapeTga)) rodape = d.read(kRodapeTga);
    d.seek(pos);
    if (cab.size() < kCabecalhoTga) return false;
    return TgaCabe(reinterpret_cast<const uchar*>(cab.constData()),
                   rodape.size() == kRodapeTga && RodapeTga(rodape.constData()), tamanho);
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
    if (!LadoValido(largura) || !LadoValido(altura)) return false;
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
    // The chunk types met once: kChunksDaImagem's bits, then PLTE's and iCCP's.
    uint32_t vistos = 0;
    constexpr uint32_t kPaleta = 1u << 30, kPerfil = 1u << 31;
    // The first of the kept chunks not yet copied (-1 for none), copied up to ate.
    int64_t inicioMantido = -1;
    const auto manterAte = [&](int64_t ate) {
        if (inicioMantido >= 0 && ate > inicioMantido)
            saida.append(reinterpret_cast<const char*>(dados + inicioMantido), qsizetype(ate - inicioMantido));
        inicioMantido = -1;
    };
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
        } else if (std::memcmp(tipo, "PLTE", 4) == 0) {
            if (comprimento > 3 * 256) return false;
            manter = !(vistos & kPaleta);
            vistos |= kPaleta;
        } else if (std::memcmp(tipo, "IEND", 4) == 0) {
            manter = true;
        } else if (critico) {
            return false;
        } else if (std::memcmp(tipo, "iCCP", 4) == 0) {
            // The first profile alone, by what it inflates to.
            manter = !(vistos & kPerfil) && comprimento <= kMaxBytesPerfilPng + 4096 &&
                     PerfilCabe(dados + std::min(pos + 8, fim), fim - std::min(pos + 8, fim));
            vistos |= kPerfil;
        } else if (const int i = ChunkDaImagem(tipo); i >= 0) {
            manter = !(vistos & (1u << i)) && comprimento <= kChunksDaImagem[i].maxBytes;
            vistos |= 1u << i;
        }
        // Kept chunks side by side are copied at once: the copy follows the bytes kept, never
        // how many chunks hold them.
        if (manter && inicioMantido < 0) inicioMantido = pos;
        if (!manter) manterAte(pos);
        const bool iend = std::memcmp(tipo, "IEND", 4) == 0;
        pos = fim;
        if (iend) break;
    }
    manterAte(pos);
    // A file cut before its image data holds no picture.
    return dadosImagem > 0;
}

namespace {

// The CPU a picture's decode takes at the most, in nanoseconds a pixel, by its form: the
// worker's own decode of sound pictures at the pixel bound, read whole and reduced into a
// report's box, the worst of several runs on a loaded machine (bench/picture_budget.cpp), and a
// quarter more or so. Measured, in ns a pixel: PNG 16-bit RGBA Adam7 313, not interlaced 285,
// 16-bit grey 100, 8-bit RGB 86; JPEG progressive RGB 32, baseline 25, grey 25; TIFF 16-bit
// RGBA deflate 160, LZW 151, uncompressed 51; BMP 24-bit 29; GIF interlaced 63; TGA (the
// worker's own decoder, allowed about twice) 16-bit 11, 24-bit 8, 32-bit 6, colour-mapped 2.
double NsPorPixel(const ImagemJulgada& j) {
    // Bytes of each pixel as decoded: a PNG's or TIFF's samples of more than 8 bits take two
    // bytes or four (float), the other forms' one.
    const int amostras = std::clamp(j.amostras, 1, 4);
    const bool largas = j.formato == "png" || j.formato == "tiff";
    const double bytes = amostras * (largas ? std::clamp((j.bitsAmostra + 7) / 8, 1, 4) : 1);
    if (j.formato == "png") return (40 + 41 * bytes) * (j.entrelacada ? 1.3 : 1.0);
    // Progressive scans (more of them than Qt writes) and arithmetic coding cost passes more.
    if (j.formato == "jpeg") return (30 + 4.0 * amostras) * (j.progressiva ? 2.0 : 1.0) * (j.aritmetica ? 1.5 : 1.0);
    if (j.formato == "tiff") return (20 + 6 * bytes) * (j.comprimida ? 3.0 : 1.0);
    if (j.formato == "bmp") return (20 + 6 * bytes) * (j.comprimida ? 2.0 : 1.0);
    if (j.formato == "gif") return 66 * (j.entrelacada ? 1.3 : 1.0);
    if (j.formato == "tga") return 10 + 4 * bytes;
    return 0;
}

// What each byte of metadata costs, walked by the judge and, but for a PNG's (only the judge
// walks its ancillary chunks), parsed by the decoder: 60 MB of it measured at 2.9 ns a byte in
// a PNG's chunks, 10.4 in a JPEG's APP segments, 10.2 in a GIF's extensions.
double NsPorByteMetadados(const ImagemJulgada& j) { return j.formato == "png" ? 4 : 13; }

// What each byte of a PNG's file costs before its decode: its chunks walked and those kept
// copied (BytesPngDecodificar), its pages read in; measured at up to 3.5 ns a byte on a loaded
// machine, whatever the size of its chunks.
constexpr double kNsPorBytePng = 4;

// What each byte of a JPEG's file costs its judge, its scans walked for their markers
// (VarredurasPassam): measured at up to 0.7 ns a byte for a file of empty scans, 0.07 for
// a sound one.
constexpr double kNsPorByteJpeg = 1;

// The largest a PNG of that many pixels may be (JulgarImagem's bound).
int64_t MaxBytesPng(int64_t pixels) { return 4 * pixels * 8 + kMaxBytesAlemPixels; }
// The largest a JPEG of that many pixels may be: four 16-bit samples a pixel.
int64_t MaxBytesJpeg(int64_t pixels) { return 4 * pixels * 8 + kMaxBytesAlemPixels + kMaxBytesJpegAposQuadro; }

// What the smooth reduction of a decoded picture into a smaller box costs, in ns a pixel, by
// the bytes of each pixel decoded: measured on a loaded machine at 131 for 16-bit RGBA, 50 to
// 95 for 8-bit RGB.
double NsPorPixelReduzido(const ImagemJulgada& j) {
    const int amostras = std::clamp(j.amostras, 1, 4);
    const bool largas = j.formato == "png" || j.formato == "tiff";
    return 20 + 12.0 * amostras * (largas ? std::clamp((j.bitsAmostra + 7) / 8, 1, 4) : 1);
}

// Each picture's own fixed part.
constexpr double kNsPorImagem = 2e6;

}  // namespace

int64_t OrcamentoCpuImagemMs(const ImagemJulgada& j) {
    const double pixels = j.tamanho.isValid() ? double(j.tamanho.width()) * j.tamanho.height() : 0;
    const double arquivo = j.formato == "png"    ? double(j.bytesArquivo) * kNsPorBytePng
                           : j.formato == "jpeg" ? double(j.bytesArquivo) * kNsPorByteJpeg
                                                 : 0;
    const double ns = kNsPorImagem + pixels * (NsPorPixel(j) + (j.reduzida ? NsPorPixelReduzido(j) : 0)) +
                      double(j.bytesMetadados) * NsPorByteMetadados(j) + arquivo;
    return int64_t(std::ceil(kVezesOrcamentoCpu * ns / 1e6));
}

int64_t OrcamentoCpuMaximoMs(int64_t maxPixels) {
    if (maxPixels <= 0) maxPixels = int64_t(kMaxLadoImagem) * kMaxLadoImagem;
    // The costliest form of each format, on a picture of that many pixels and the most
    // metadata a file may carry.
    ImagemJulgada j;
    j.tamanho = QSize(int(std::min<int64_t>(maxPixels, kMaxLadoImagem)),
                      int(std::max<int64_t>(1, maxPixels / kMaxLadoImagem)));
    if (int64_t(j.tamanho.width()) * j.tamanho.height() < maxPixels) j.tamanho.rheight() += 1;
    j.bytesMetadados = kMaxBytesAlemPixels;
    j.bitsAmostra = 32;
    j.amostras = 4;
    j.entrelacada = j.progressiva = j.aritmetica = j.comprimida = j.reduzida = true;
    int64_t maximo = 0;
    for (const char* formato : {"png", "jpeg", "tiff", "bmp", "gif", "tga"}) {
        j.formato = formato;
        // A PNG's samples have 16 bits at the most.
        j.bitsAmostra = j.formato == "png" ? 16 : 32;
        const int64_t pixels = int64_t(j.tamanho.width()) * j.tamanho.height();
        j.bytesArquivo = j.formato == "png" ? MaxBytesPng(pixels) : j.formato == "jpeg" ? MaxBytesJpeg(pixels) : 0;
        maximo = std::max(maximo, OrcamentoCpuImagemMs(j));
    }
    return maximo;
}

bool JulgarImagem(const uchar* d, int64_t n, const QString& nome, int64_t maxPixels, ImagemJulgada& j,
                  CabecalhoJulgado aoJulgar, void* contexto) {
    j = ImagemJulgada();
    j.bytesArquivo = std::max<int64_t>(n, 0);
    const auto comeca = [d, n](const char* s, int64_t k) { return n >= k && std::memcmp(d, s, size_t(k)) == 0; };
    Cabecalho c;
    // A file larger than its pixels can need (its header's bytesPixels so far).
    const auto demais = [&c, n] {
        return n > c.bytesPixels + kMaxBytesAlemPixels ||
               (c.aposQuadro >= 0 && n - c.aposQuadro > c.bytesPixels + kMaxBytesJpegAposQuadro);
    };
    // Once the header gives the size and form, before anything of the body is walked: its
    // bounds, then aoJulgar told.
    const auto julgar = [&](bool tamanhoArquivo) {
        if (!LadoValido(c.largura) || !LadoValido(c.altura)) return false;
        j.tamanho = QSize(int(c.largura), int(c.altura));
        if (maxPixels > 0 && c.largura * c.altura > maxPixels) return false;
        if (tamanhoArquivo && demais()) return false;
        if (aoJulgar) aoJulgar(contexto, j);
        return true;
    };
    if (EhPng(d, n)) {
        j.formato = "png";
        // IHDR first, its 13 bytes within the file; the file is bounded by its pixels at the
        // widest (16-bit RGBA) and kMaxBytesAlemPixels of text and other chunks. Then its
        // chunks are walked and kept (BytesPngDecodificar), a cost that follows the file's size.
        if (n < 8 + 8 + 13 || Be32(d + 8) != 13 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
        c.largura = Be32(d + 16);
        c.altura = Be32(d + 20);
        if (LadoValido(c.largura) && LadoValido(c.altura))
            c.bytesPixels = MaxBytesPng(c.largura * c.altura) - kMaxBytesAlemPixels;
        CustoPng(d, n, j);
        return julgar(true) && BytesPngDecodificar(d, n, maxPixels, j.png);
    }
    if (comeca("\xFF\xD8\xFF", 3)) {
        j.formato = "jpeg";
        if (!CabecalhoJpeg(d, n, c, j) || !julgar(true) || !TemFimJpeg(d, n)) return false;
        // Scans that cost the decoder more than the most this picture's read may spend, at the
        // least: refused unread, as they would be stopped.
        ImagemJulgada maior = j;
        maior.reduzida = true;
        return !VarredurasPassam(d, n, c, j.progressiva,
                                 1e6 * double(kOrcamentoCpuFixoMs + OrcamentoCpuImagemMs(maior)));
    }
    if (comeca("BM", 2)) {
        j.formato = "bmp";
        return CabecalhoBmp(d, n, c, j) && julgar(true);
    }
    if (comeca("GIF87a", 6) || comeca("GIF89a", 6)) {
        j.formato = "gif";
        return CabecalhoGif(d, n, c, j) && julgar(true);
    }
    if (comeca("II*\0", 4) || comeca("MM\0*", 4)) {
        j.formato = "tiff";
        // Told at the first page's tags; the others then walked, their pixels bounding the file.
        if (!CabecalhoTiff(d, n, c, j, 1) || !julgar(false)) return false;
        CabecalhoTiff(d, n, c, j);
        return !demais();
    }
    if (QFileInfo(nome).suffix().compare("tga", Qt::CaseInsensitive) == 0 ||
        (n >= kCabecalhoTga + kRodapeTga && RodapeTga(reinterpret_cast<const char*>(d + n - kRodapeTga)))) {
        j.formato = "tga";
        return CabecalhoTga(d, n, c, j) && julgar(true) && TgaCabe(d, n);
    }
    return false;
}

}  // namespace lumeno
