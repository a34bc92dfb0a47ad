#pragma once
// The one reader of every picture file the program reads. A picture is decoded in a worker
// process of ours (Lumeno6Imagens, installed beside the program) under a memory limit and a
// budget of CPU time: past either, or when the worker fails in any way, it is the damaged
// picture, and the next one starts a new worker.
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

#include "platform/pictures/julgar_imagem.h"

namespace lumeno {

// The largest image the program handles, in pixels (width x height).
inline constexpr int64_t kMaxPixelsImagem = 15000000;

// CPU time (user and system) the worker may spend on one picture. Measured on the 8-core
// build machine under load, 15 M pixel (5000 x 3000) pictures read whole: a PNG of 8-bit RGB
// 0.57 to 0.68 s, a JPEG (quality 90) 0.56 to 0.66 s, a progressive one 0.56 to 0.95 s, a
// TIFF 0.44 to 0.59 s; the slowest form, a PNG of 16-bit RGBA reduced to a 2000-pixel box,
// 2.5 s. Set a few times above the PNG and the JPEG.
inline constexpr int64_t kOrcamentoCpuImagemMs = 3000;
// The pictures of one report text together (as many pixels as two of the largest pictures).
inline constexpr int64_t kOrcamentoCpuTextoMs = 2 * kOrcamentoCpuImagemMs;
// A guard against a worker blocked outside the CPU (never reached by a picture's work).
inline constexpr int64_t kMaxEsperaImagemMs = 60000;

// CPU time shared by several reads (the pictures of one report text): each read spends
// from it and none starts once it is gone. One thread's.
struct OrcamentoImagem {
    explicit OrcamentoImagem(int64_t ms = kOrcamentoCpuImagemMs) : restanteNs(ms * 1000000) {}
    int64_t restanteNs;
};

// How a picture file is read.
struct ComoLerImagem {
    // Above 0: a picture of more pixels is refused, known from its header before it is decoded.
    int64_t maxPixels = 0;
    // A valid size: the decoder's own reduction (JPEG's by 1/2, 1/4 or 1/8) at the least exact
    // fraction that keeps both sides at least this.
    QSize reduzirAte;
    // A valid size: the picture, once read, reduced to fit within it, its proportions kept.
    QSize caber;
    // When given, the read spends from it instead of a budget of its own.
    OrcamentoImagem* orcamento = nullptr;
};

// Only a regular file is read, and only the program's picture types (JPEG, BMP/DIB, PNG, GIF,
// TIFF, TGA). The picture is judged by its own header before Qt decodes it (JulgarImagem: for
// a PNG, its chunks walked first: Qt gets only the critical ones and those that change its
// pixels, never text), Qt decodes it as the format judged alone, and Qt's allocation limit is
// set from it. False (and a null image) for a missing, empty, truncated, unknown or refused
// file, a picture wider or taller than kMaxLadoImagem or past maxPixels, one whose decoding
// passed its memory limit or CPU budget, and when the worker cannot be started (said once in
// the program's log). original (when given) gets the picture's size before any reduction, as
// soon as it is known (also when the picture is then refused).
bool LerImagem(const QString& caminho, QImage& img, const ComoLerImagem& como = {}, QSize* original = nullptr);
// LerImagem with a bound of pixels alone.
bool LerImagemArquivo(const QString& caminho, QImage& img, int64_t maxPixels = 0);

// Ends the worker (at the program's exit and session end; the next read starts a new one).
void EncerrarLeitorImagens();

// The worker's decoding, in the calling process: the file at caminho (read by its content; a
// TGA, which has no signature, also when nomeTga says its name is one) within the bounds of
// como (its budget unused). alocar, when given, is asked for the image the decoder writes
// into, by its size and format (a null image when it cannot give one).
// julgada, when given, is told of the picture once its header is judged, before it is decoded.
using AlocarImagem = QImage (*)(void* contexto, QSize tamanho, QImage::Format formato);
bool DecodificarImagem(const QString& caminho, bool nomeTga, const ComoLerImagem& como, QImage& img,
                       QSize* original = nullptr, AlocarImagem alocar = nullptr, void* contexto = nullptr,
                       CabecalhoJulgado julgada = nullptr);

// The worker's loop: one picture after another on the socket, until its end of file.
int ServirImagens(int socket);

// Tests: the worker's process id (0 when none runs); a budget in milliseconds for the reads
// not given one (0 for kOrcamentoCpuImagemMs); the worker's executable in place of the one
// beside the program (empty for that one).
int PidLeitorImagens();
inline int64_t OrcamentoImagemTesteMs = 0;
inline QString ExecutavelImagensTeste;

}  // namespace lumeno
