#pragma once
// The judging of a picture file by its header, before any decoder reads it.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <cstdint>

class QIODevice;
class QImageReader;

namespace lumeno {

// The largest side a picture may have (the original's Integer pixel counts).
inline constexpr int kMaxLadoImagem = 32767;

// The bytes of a PNG file Qt is given to decode it: the signature, IHDR, PLTE, the image data
// up to what its pixels can take, IEND, and of the other chunks only those that change its
// pixels or their size on paper (transparency, gamma, chromaticities, sRGB, one colour profile
// of at most kMaxBytesPerfilPng, significant bits, resolution, offset). False for a picture
// refused by its header (no IHDR first, a side of 0 or past kMaxLadoImagem, more pixels than
// maxPixels when above 0, a chunk longer than PNG allows, an unknown critical chunk). A file
// cut short gives what it holds. tamanho (when given) gets the header's sides once they are
// within kMaxLadoImagem.
inline constexpr int64_t kMaxBytesPerfilPng = 1024 * 1024;
bool BytesPngDecodificar(const uchar* dados, int64_t n, int64_t maxPixels, QByteArray& saida, QSize* tamanho = nullptr);
// Whether the bytes start with the PNG signature.
bool EhPng(const uchar* dados, int64_t n);

// Qt's TGA reader reads a file shorter than its header says a byte at a time past the end,
// for many seconds, and then returns a picture of nothing. TgaCabe is false when the TGA
// header (the first 18 bytes of d, an open file or buffer) does not fit the bytes d holds
// before a version 2 footer: an image type without pixels or unknown, a side of 0 or above
// kMaxLadoImagem, a pixel depth of 0 or above 32 bits, or fewer bytes than the id, the
// colour map and the pixels take (run-length encoded pixels at the least they can take),
// or, for true colour, fewer than Qt's reader reads (it skips the id and the colour map
// twice, the map's size misread). d's position is kept.
bool TgaCabe(QIODevice& d);
// False when leitor would hand Qt's TGA reader a file TgaCabe refuses (by its format, set
// or found from the content): ask before leitor reads.
bool TgaCabe(QImageReader& leitor);

// The end-of-image marker FF D9 within the file's last kilobyte (writers may pad after it).
bool TemFimJpeg(const QString& caminho);

}  // namespace lumeno
