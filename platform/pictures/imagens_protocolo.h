#pragma once
// What the program and the picture worker say to each other over their socket pair: a request
// (the file to read, its descriptor beside it, and its bounds); once the picture's header is
// judged, the CPU budget it adds; then the answer: the picture's description, its pixels and
// then its colour profile at the start of the worker's answer file. That memory file is kept
// from one answer to the next while it serves (RegiaoServe), sealed against any change of its
// size; it goes beside the first answer written in it, and the program maps it once and copies
// each answer out of it. A worker started says first that it is ready.
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace lumeno::protocolo_imagens {

inline constexpr uint32_t kMarcaPedido = 0x3149364C;    // "L6I1"
inline constexpr uint32_t kMarcaResposta = 0x3152364C;  // "L6R1"
// Said once by a worker started and ready (its decoders loaded), before the first request: a
// picture's CPU budget counts its decoding alone.
inline constexpr uint32_t kMarcaPronto = 0x3150364C;  // "L6P1"
inline constexpr uint32_t kMarcaJulgada = 0x314A364C;  // "L6J1"

struct Pedido {
    uint32_t marca = kMarcaPedido;
    uint32_t nomeTga = 0;
    int64_t maxPixels = 0;
    int32_t reduzirAte[2] = {-1, -1};
    int32_t caber[2] = {-1, -1};
    // The resolution a picture without its own has in the program (from its screen's).
    int32_t dpmPadrao[2] = {0, 0};
};

// Sent once a picture's header gives its size and form, before its body is walked or decoded:
// the budget its read adds, and the size its header claims.
struct Julgada {
    uint32_t marca = kMarcaJulgada;
    uint32_t reservado = 0;
    int64_t orcamentoMs = 0;
    int32_t largura = 0, altura = 0;
};

// The largest colour profile an answer carries (real ones take kilobytes, a few hundred at the
// most); a picture whose profile is larger is answered without it.
inline constexpr int64_t kMaxBytesPerfilCor = 4 << 20;

// The seals of an answer file: its size is fixed for as long as it lives.
inline constexpr int kSelosRegiao = F_SEAL_GROW | F_SEAL_SHRINK;
// Whether an answer file of tamanho bytes serves an answer of n: it holds it, and is not much
// larger (a picture's file is not kept for the small ones after it).
inline constexpr int64_t kRegiaoMinimaBytes = 16 << 20;
inline bool RegiaoServe(int64_t tamanho, int64_t n) {
    return n > 0 && tamanho >= n && tamanho <= std::max<int64_t>(2 * n, kRegiaoMinimaBytes);
}

// What a worker may use for one picture beyond what it holds between pictures (its memory
// limit over that): the picture's pixels at the widest form Qt decodes into, twice (a
// conversion or a reduction beside them), its file when mapped, and room for the decoders'
// libraries and tables.
inline int64_t MemoriaPermitida(int64_t pixels, int64_t bytesArquivo) {
    constexpr int64_t kMargem = 256ll << 20;
    return pixels * 16 * 2 + bytesArquivo + kMargem;
}

// The bytes of a row of pixels as Qt lays out the images it allocates (0 for no format).
inline int64_t BytesLinha(int largura, QImage::Format formato) {
    const int64_t bits = QImage::toPixelFormat(formato).bitsPerPixel();
    return bits > 0 ? (int64_t(largura) * bits + 31) / 32 * 4 : 0;
}

struct Resposta {
    uint32_t marca = kMarcaResposta;
    int32_t lida = 0;
    int32_t original[2] = {-1, -1};
    int32_t largura = 0, altura = 0;
    int64_t bytesLinha = 0;
    int32_t formato = 0;
    int32_t dpmX = 0, dpmY = 0;
    int32_t offsetX = 0, offsetY = 0;
    int32_t cores = 0;
    uint32_t tabela[256] = {};
    // A named colour space (QColorSpace::NamedColorSpace), else 0 and bytesIcc bytes of an ICC
    // profile after the pixels (none when both are 0).
    int32_t espacoNomeado = 0;
    int64_t bytesIcc = 0;
};

// One datagram of n bytes with the descriptor fd beside it (left out when below 0). False when
// not sent whole.
inline bool Enviar(int socket, const void* dados, size_t n, int fd) {
    iovec v{const_cast<void*>(dados), n};
    msghdr m{};
    m.msg_iov = &v;
    m.msg_iovlen = 1;
    alignas(cmsghdr) char controle[CMSG_SPACE(sizeof(int))] = {};
    if (fd >= 0) {
        m.msg_control = controle;
        m.msg_controllen = CMSG_SPACE(sizeof(int));
        cmsghdr* c = CMSG_FIRSTHDR(&m);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(c), &fd, sizeof(int));
    }
    ssize_t r;
    do r = ::sendmsg(socket, &m, MSG_NOSIGNAL);
    while (r < 0 && errno == EINTR);
    return r == ssize_t(n);
}

// One datagram into dados (n bytes at most) and the descriptor beside it in fd (-1 when none;
// any other closed). The datagram's length, 0 at the end of the peer, -1 for an error or a
// datagram or descriptors cut short (nothing kept).
inline ssize_t Receber(int socket, void* dados, size_t n, int& fd) {
    fd = -1;
    iovec v{dados, n};
    msghdr m{};
    m.msg_iov = &v;
    m.msg_iovlen = 1;
    alignas(cmsghdr) char controle[CMSG_SPACE(4 * sizeof(int))] = {};
    m.msg_control = controle;
    m.msg_controllen = sizeof controle;
    ssize_t r;
    do r = ::recvmsg(socket, &m, MSG_CMSG_CLOEXEC);
    while (r < 0 && errno == EINTR);
    if (r < 0) return -1;
    for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        const size_t k = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < k; ++i) {
            int d;
            std::memcpy(&d, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
            if (fd < 0) fd = d;
            else ::close(d);
        }
    }
    if (m.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) {
        if (fd >= 0) ::close(fd);
        fd = -1;
        return -1;
    }
    return r;
}

}  // namespace lumeno::protocolo_imagens
