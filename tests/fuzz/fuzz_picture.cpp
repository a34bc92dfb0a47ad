// The picture worker's decoding, in this process, on any file: the first byte picks a TGA name
// (read by its name when its content names no reader) or a name without a known type; the rest
// is the file, also judged from a buffer of its exact length. A picture
// read is whole and within the side limit, a TGA read had a header that fits the file, and a
// PNG read carries none of its text (Qt never saw those chunks); read again to fit a small box,
// it fits it and tells the size it had.
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <memory>

#include "fuzz_setup.h"
#include "platform/pictures/decodificar_imagem.h"
#include "platform/pictures/picbuf.h"
#include "tests/fuzz/fuzz_qt.h"

using namespace lumeno;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool pronto = (fuzz::Preparar(), true);
    (void)pronto;
    if (size < 1) return 0;
    const bool nomeTga = (data[0] & 1) == 0;
    const QString nome = nomeTga ? "FOTO.TGA" : "FOTO.IMG";
    QByteArray b = fuzz::Bytes(data + 1, size - 1);
    {
        // Judged from a buffer of the file's exact length, as from a file read whole: no
        // header field is read past it.
        const size_t n = size - 1;
        const std::unique_ptr<uchar[]> exato(new uchar[std::max<size_t>(n, 1)]);
        if (n) std::memcpy(exato.get(), data + 1, n);
        ImagemJulgada j;
        if (JulgarImagem(exato.get(), int64_t(n), nomeTga ? "FOTO.TGA" : "FOTO.IMG", kMaxPixelsImagem, j) &&
            !j.tamanho.isValid())
            std::abort();
    }
    fuzz::GravarDados(nome, b);
    QImage img;
    const bool lido = DecodificarImagem(DirDados + nome, nomeTga, {}, img);
    if (lido == img.isNull()) std::abort();
    if (!lido) return 0;
    if (img.width() > kMaxLadoImagem || img.height() > kMaxLadoImagem) std::abort();
    if (EhPng(reinterpret_cast<const uchar*>(b.constData()), b.size()) && !img.textKeys().isEmpty()) std::abort();
    ComoLerImagem caixa;
    caixa.caber = QSize(16, 16);
    caixa.reduzirAte = QSize(8, 8);
    QImage pequena;
    QSize original;
    if (DecodificarImagem(DirDados + nome, nomeTga, caixa, pequena, &original) &&
        (original != img.size() || pequena.width() > 16 || pequena.height() > 16))
        std::abort();
    QImageReader conteudo(DirDados + nome);
    conteudo.setDecideFormatFromContent(true);
    const QByteArray formato = conteudo.format();
    if (formato == "tga" || (formato.isEmpty() && nomeTga)) {
        QBuffer buf(&b);
        if (!buf.open(QIODevice::ReadOnly) || !TgaCabe(buf)) std::abort();
    }
    return 0;
}
