#pragma once
// The judging of a picture file by its header, before any decoder reads it.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <cstdint>

class QIODevice;

namespace lumeno {

// The largest side a picture may have (the original's Integer pixel counts).
inline constexpr int kMaxLadoImagem = 32767;
// What a picture file may hold besides its pixels' data: a JPEG's APP segments (EXIF,
// thumbnails, previews, colour profiles), a TIFF's tags, a PNG's text, ...
inline constexpr int64_t kMaxBytesAlemPixels = 64LL * 1024 * 1024;
// What a JPEG may hold after its frame header besides a generous multiple of the bytes of its
// pixels (tables, restart markers, padding): its scans are bounded by what its pixels need.
inline constexpr int64_t kMaxBytesJpegAposQuadro = 1024 * 1024;
// The largest colour profile a PNG hands Qt, inflated.
inline constexpr int64_t kMaxBytesPerfilPng = 1024 * 1024;

// What the header of a picture says of it.
struct ImagemJulgada {
    // The format to decode it as, and as no other: "jpeg", "bmp", "png", "gif", "tiff" (by Qt's
    // reader of that format) or "tga" (by the program's own); empty for a file of no known
    // picture type.
    QByteArray formato;
    // The size of the picture Qt decodes (a GIF's logical screen, however small its frames),
    // set as soon as the header gives it within kMaxLadoImagem, also when then refused.
    QSize tamanho;
    // A PNG's bytes Qt is given (BytesPngDecodificar); empty for the other formats, read from
    // the file itself.
    QByteArray png;
    // What the decode of its pixels costs: bits of each sample, samples of each pixel (alpha
    // included; a palette's index is one), an interlaced (PNG's Adam7, GIF's) or progressive
    // (JPEG's) picture, arithmetic coding, compressed pixels (always for PNG, JPEG and GIF; a
    // TIFF's compression, a BMP's or TGA's run-length encoding), and the bytes read besides
    // them (a JPEG's segments before its frame, a TIFF's tags, a PNG's ancillary chunks before
    // its image data, a GIF's extensions before its first frame, a BMP's headers and colour
    // table, a TGA's header, id and colour map).
    int bitsAmostra = 8;
    int amostras = 3;
    bool entrelacada = false;
    bool progressiva = false;
    bool aritmetica = false;
    bool comprimida = false;
    int64_t bytesMetadados = 0;
    // The file's bytes: a PNG's are walked and copied whole before Qt decodes it, a JPEG's
    // scans walked, a cost that follows them (not its chunks or segments), counted in its part.
    int64_t bytesArquivo = 0;
    // Reduced once decoded to fit a smaller box (a report's): a smooth scaling of every pixel,
    // counted in its part. Set by the reader, not the judge.
    bool reduzida = false;
};

// The CPU a picture's read may spend: a fixed part once for a read (or for the pictures of
// one report together), then each picture's own part, set from its judged header. The fixed
// part covers what the worker spends before the header is judged (a millisecond or two, more
// for a worker just started, its code paged in, and on a busy machine, whose memory and caches
// other programs share, measured up to 100 ms); the release of its last answer's pages is
// added to each read by their bytes.
inline constexpr int64_t kOrcamentoCpuFixoMs = 100;
// What the release of an answer's pages costs the worker, in nanoseconds a byte: measured at
// up to 20 ms for 120 MB on a loaded machine, twice that allowed.
inline constexpr double kNsPorByteLiberado = 0.35;
// How many times over the costliest sound decode, measured on a quiet machine, a picture may
// take: the same decode has been charged up to 4 times as much CPU with every core busy.
inline constexpr int kVezesOrcamentoCpu = 5;
// The part of a picture judged j: kVezesOrcamentoCpu times the costliest sound decode of its
// size and form (its pixels at its form's cost, its metadata, a small fixed cost).
int64_t OrcamentoCpuImagemMs(const ImagemJulgada& j);
// The largest part of a picture of at most maxPixels pixels (of any form the program reads,
// with the most metadata a file may hold); maxPixels 0 for kMaxLadoImagem a side.
int64_t OrcamentoCpuMaximoMs(int64_t maxPixels);

// Told of a picture once its header is judged within its bounds, before anything else of it
// is read.
using CabecalhoJulgado = void (*)(void* contexto, const ImagemJulgada& j);

// Judges the n bytes of a picture file (dados may be the file mapped whole), named nome (its
// extension alone tells a TGA without a version 2 footer), by its content alone:
// only the formats the program reads are known: JPEG, BMP/DIB, PNG, GIF, TIFF (by their
// signatures) and TGA (by its name or footer). False refuses: an unknown type (ICO, ICNS,
// WebP, ...), a header naming no picture or one with a side of 0 or past kMaxLadoImagem,
// more pixels than maxPixels when above 0, a file larger than its pixels can need (a
// generous multiple of their bytes plus kMaxBytesAlemPixels; for a JPEG, what follows its
// frame header past that multiple plus kMaxBytesJpegAposQuadro), a JPEG without its end
// marker, a JPEG whose scans cost the decoder, at the least, more than the most its read may
// spend (kOrcamentoCpuFixoMs and its largest part), a TGA whose header does not fit the file
// (TgaCabe) or names an uncompressed form the program does not read (colour-mapped but of 8-bit
// indices into a map of 15, 16, 24 or 32 bits, true colour but of those bits), a PNG
// BytesPngDecodificar refuses, a GIF without its first frame or with more than
// kMaxBytesAlemPixels of extensions before it. Only the headers are read (for a TIFF,
// each page's tag table, at most 1024; for a JPEG, its segments before the frame header, its
// last kilobyte and its scans' markers), and a PNG's chunks: a file mapped whole costs what
// its headers take, however large it is, and a PNG or a JPEG of several scans what its bytes
// take.
// aoJulgar, when given, is told (with contexto) as soon as the header gives the size and form
// within their bounds (a PNG's IHDR, a JPEG's frame, a TIFF's first tag table), j's size,
// format and cost fields set, before any walk of the body (a PNG's chunks, a TIFF's other
// pages, a JPEG's end and scans): what is walked after is counted in the picture's part by the
// file's size.
// Every field is read within the n bytes given (never past them, however few).
bool JulgarImagem(const uchar* dados, int64_t n, const QString& nome, int64_t maxPixels, ImagemJulgada& j,
                  CabecalhoJulgado aoJulgar = nullptr, void* contexto = nullptr);

// The bytes of a PNG file Qt is given to decode it: the signature, IHDR, PLTE, the image data
// up to what its pixels can take, IEND, and of the other chunks only those that change its
// pixels or their size on paper, the first of each type and within its length (transparency,
// gamma, chromaticities, sRGB, significant bits, resolution, offset) and the first colour
// profile when it inflates whole to at most kMaxBytesPerfilPng. False for a picture
// refused by its header (no IHDR first, a side of 0 or past kMaxLadoImagem, more pixels than
// maxPixels when above 0, a chunk longer than PNG allows, an unknown critical chunk, a
// palette of more than 256 colours, no image data at all). A file cut short gives what it
// holds. The chunks kept side by side are copied at once: the copy's cost follows the bytes. tamanho (when
// given) gets the header's sides once they are within kMaxLadoImagem.
bool BytesPngDecodificar(const uchar* dados, int64_t n, int64_t maxPixels, QByteArray& saida, QSize* tamanho = nullptr);
// Whether the bytes start with the PNG signature.
bool EhPng(const uchar* dados, int64_t n);

// A TGA has no signature and its header alone sizes its pixels: TgaCabe is false when the TGA
// header (the first 18 bytes of d, an open file or buffer) does not fit the bytes d holds
// before a version 2 footer: an image type without pixels or unknown, a side of 0 or above
// kMaxLadoImagem, a pixel depth of 0 or above 32 bits, or fewer bytes than the id, the
// colour map and the pixels take (run-length encoded pixels at the least they can take).
// d's position is kept.
bool TgaCabe(QIODevice& d);
// TgaCabe of a file's n bytes.
bool TgaCabe(const uchar* dados, int64_t n);

// The end-of-image marker FF D9 within the last kilobyte of a file's n bytes (writers may pad
// after it).
bool TemFimJpeg(const uchar* dados, int64_t n);

}  // namespace lumeno
