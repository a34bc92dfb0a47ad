// The picture worker's side: judging and decoding one file within its bounds, and the loop
// that serves the program picture after picture under a memory limit of each picture's own.
#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>
#include <sys/mman.h>
#include <sys/resource.h>

#include "platform/pictures/imagens_protocolo.h"
#include "platform/pictures/julgar_imagem.h"
#include "platform/pictures/leitor_imagem.h"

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
// when known (else invalid). alocar gives the image the decoder writes into when it can.
bool Decodificar(QImageReader& leitor, QSize tam, const ComoLerImagem& como, QImage& lida, AlocarImagem alocar,
                 void* contexto) {
    // Qt's limit is one for the whole process: set for this read alone.
    struct Limite {
        const int antes = QImageReader::allocationLimit();
        ~Limite() { QImageReader::setAllocationLimit(antes); }
    } limite;
    const int mb = LimiteAlocacaoMb(PixelsPrevistos(tam, como));
    QImageReader::setAllocationLimit(limite.antes > 0 ? std::min(limite.antes, mb) : mb);
    // The decoder's own reduction, asked for at an exact fraction so it adds no scaling pass.
    QSize alvo = tam;
    if (tam.isValid() && como.reduzirAte.isValid() && leitor.supportsOption(QImageIOHandler::ScaledSize)) {
        const int largura = std::max(1, como.reduzirAte.width()), altura = std::max(1, como.reduzirAte.height());
        int d = 8;
        while (d > 1 && (tam.width() / d < largura || tam.height() / d < altura)) d /= 2;
        if (d > 1) {
            alvo = QSize((tam.width() + d - 1) / d, (tam.height() + d - 1) / d);
            leitor.setScaledSize(alvo);
        }
    }
    // Straight into the caller's memory when the picture is kept at the size it is read.
    const bool cabe = !como.caber.isValid() || (alvo.width() <= como.caber.width() && alvo.height() <= como.caber.height());
    if (alocar && alvo.isValid() && cabe && (como.maxPixels <= 0 || int64_t(alvo.width()) * alvo.height() <= como.maxPixels)) {
        const QImage::Format formato = leitor.imageFormat();
        if (formato != QImage::Format_Invalid) lida = alocar(contexto, alvo, formato);
    }
    return leitor.read(&lida) && !lida.isNull();
}

}  // namespace

bool DecodificarImagem(const QString& caminho, bool nomeTga, const ComoLerImagem& como, QImage& img, QSize* original,
                       AlocarImagem alocar, void* contexto, CabecalhoJulgado julgada) {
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
    if (!Decodificar(leitor, tam, como, lida, alocar, contexto)) return false;
    if (!tam.isValid()) tam = lida.size();
    if (original) *original = tam;
    if (demais(tam) || demais(lida.size())) return false;
    if (como.caber.isValid() && (lida.width() > como.caber.width() || lida.height() > como.caber.height()))
        lida = lida.scaled(como.caber.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    img = lida;
    return true;
}

// --- The worker ------------------------------------------------------------------------------

namespace {

using namespace protocolo_imagens;

// The mappings of the memory files sent to the program, kept (up to kBytesMapas) for when the
// program lets go of one and sends it back to be filled again: a page mapped afresh costs its
// first touch again.
constexpr size_t kBytesMapas = size_t(64) << 20;
constexpr size_t kMinBytesMapa = size_t(256) << 10;
struct Mapa {
    ino_t ino;
    uchar* p;
    size_t n;
};
std::vector<Mapa> g_mapas;

// A memory file of the picture's pixels (then room for its colour profile), mapped here.
struct Destino {
    int fd = -1;
    uchar* mapa = nullptr;
    size_t tamanho = 0;
    bool guardado = false;  // the mapping is one of g_mapas

    // A memory file the program let go of, used when it holds n bytes and not many more.
    int reuso = -1;
    // Sets the memory limit of a picture of that many pixels.
    std::function<void(int64_t)> limitar;

    bool Criar(size_t n) {
        Liberar();
        struct stat st {};
        if (reuso >= 0 && ::fstat(reuso, &st) == 0 && size_t(st.st_size) >= n &&
            size_t(st.st_size) <= 2 * n + (1 << 20)) {
            fd = reuso;
            reuso = -1;
            n = size_t(st.st_size);
            for (const Mapa& m : g_mapas)
                if (m.ino == st.st_ino && m.n == n) {
                    mapa = m.p;
                    tamanho = n;
                    guardado = true;
                    return true;
                }
        } else {
            fd = ::memfd_create("imagem", MFD_CLOEXEC | MFD_ALLOW_SEALING);
            if (fd < 0) return false;
            if (::ftruncate(fd, off_t(n)) != 0) return Liberar(), false;
        }
        void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
        if (p == MAP_FAILED) return Liberar(), false;
        mapa = static_cast<uchar*>(p);
        tamanho = n;
        return true;
    }
    // Once sent: the mapping kept among g_mapas (the oldest let go past kBytesMapas).
    void Guardar() {
        struct stat st {};
        if (guardado || !mapa || tamanho < kMinBytesMapa || fd < 0 || ::fstat(fd, &st) != 0) return;
        size_t total = tamanho;
        for (const Mapa& m : g_mapas) total += m.n;
        while (!g_mapas.empty() && total > kBytesMapas) {
            ::munmap(g_mapas.front().p, g_mapas.front().n);
            total -= g_mapas.front().n;
            g_mapas.erase(g_mapas.begin());
        }
        if (total > kBytesMapas) return;
        g_mapas.push_back({st.st_ino, mapa, tamanho});
        guardado = true;
    }
    void Desmapear() {
        if (mapa && !guardado) ::munmap(mapa, tamanho);
        mapa = nullptr;
        guardado = false;
    }
    void Liberar() {
        Desmapear();
        if (fd >= 0) ::close(fd);
        fd = -1;
        tamanho = 0;
    }
    ~Destino() {
        Liberar();
        if (reuso >= 0) ::close(reuso);
    }
};

int64_t BytesLinha(int largura, QImage::Format formato) {
    const int64_t bits = QImage::toPixelFormat(formato).bitsPerPixel();
    return (int64_t(largura) * bits + 31) / 32 * 4;
}

// The memory limit from the size the header gives, before the picture is decoded.
void LimitarNoDestino(void* contexto, const ImagemJulgada& j) {
    auto* d = static_cast<Destino*>(contexto);
    const QSize tam = j.tamanho;
    const int64_t pixels = std::min<int64_t>(int64_t(tam.width()) * tam.height(), int64_t(kMaxLadoImagem) * kMaxLadoImagem);
    if (d->limitar) d->limitar(pixels);
}

QImage AlocarNoDestino(void* contexto, QSize tam, QImage::Format formato) {
    auto* d = static_cast<Destino*>(contexto);
    const int64_t linha = BytesLinha(tam.width(), formato);
    if (linha <= 0 || !d->Criar(size_t(linha * tam.height()))) return {};
    return QImage(d->mapa, tam.width(), tam.height(), qsizetype(linha), formato);
}

// What the worker may use for one picture beyond what it holds between pictures: its pixels
// at the widest form Qt decodes into, twice (a conversion or a reduction beside them), its
// file when mapped, and room for the decoders' libraries and tables.
rlim_t MemoriaPermitida(int64_t pixels, int64_t bytesArquivo) {
    constexpr int64_t kMargem = 256ll << 20;
    return rlim_t(pixels * 16 * 2 + bytesArquivo + kMargem);
}

int64_t MemoriaAtual() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readLine().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// Tests: what LUMENO_IMAGENS_ENSAIO makes the worker do before a picture; false makes it the
// damaged picture. ("partida" is done once, at the start.)
bool Ensaiar(const QByteArray& ensaio) {
    if (ensaio == "abortar") std::abort();
    if (ensaio == "girar") {
        volatile uint64_t voltas = 0;
        for (;;) voltas = voltas + 1;
    }
    if (ensaio == "memoria") {
        // A decoder asking for 4 GB past its picture, a piece at a time: the limit stops it
        // (the damaged picture); without one the picture is read.
        std::vector<void*> pedacos;
        for (int i = 0; i < 64; ++i) {
            void* p = std::malloc(64u << 20);
            if (!p) break;
            static_cast<volatile char*>(p)[0] = 1;
            pedacos.push_back(p);
        }
        const bool todos = pedacos.size() == 64;
        for (void* p : pedacos) std::free(p);
        return todos;
    }
    return true;
}

}  // namespace

int ServirImagens(int socket) {
    const QByteArray ensaio = qgetenv("LUMENO_IMAGENS_ENSAIO");
    // The decoders of the family's formats loaded before the first picture, then ready.
    for (const char* formato : {"jpeg", "gif", "tiff", "tga"}) {
        QBuffer vazio;
        vazio.open(QIODevice::ReadOnly);
        QImageReader(&vazio, formato).canRead();
    }
    // Tests: a start that costs half a second of CPU.
    if (ensaio == "partida") {
        timespec t{};
        do ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        while (t.tv_sec == 0 && t.tv_nsec < 500000000);
    }
    if (!Enviar(socket, &kMarcaPronto, sizeof kMarcaPronto, -1)) return 1;
    rlimit inicial{};
    ::getrlimit(RLIMIT_AS, &inicial);
    for (;;) {
        Pedido p;
        int fd = -1, reuso = -1;
        const ssize_t n = Receber(socket, &p, sizeof p, fd, &reuso);
        if (n == 0) return 0;
        if (n != ssize_t(sizeof p) || p.marca != kMarcaPedido || fd < 0) {
            if (fd >= 0) ::close(fd);
            if (reuso >= 0) ::close(reuso);
            return 1;
        }
        const QString caminho = QStringLiteral("/proc/self/fd/%1").arg(fd);
        ComoLerImagem como;
        como.maxPixels = p.maxPixels;
        como.reduzirAte = QSize(p.reduzirAte[0], p.reduzirAte[1]);
        como.caber = QSize(p.caber[0], p.caber[1]);
        // The memory limit of this picture: a fixed bound while its header is read, then one
        // from the header's size.
        struct stat st {};
        ::fstat(fd, &st);
        const int64_t base = MemoriaAtual();
        rlimit limite = inicial;
        const auto limitar = [&](int64_t pixels) {
            limite.rlim_cur = std::min<rlim_t>(inicial.rlim_max, rlim_t(base) + MemoriaPermitida(pixels, st.st_size));
            ::setrlimit(RLIMIT_AS, &limite);
        };
        limitar(PixelsPrevistos(QSize(), como));
        // A picture without a resolution of its own gets the program's: at 96 dpi Qt's own
        // setting, any other told apart from this process's default below.
        const int dpm96 = qRound(96 * 100 / 2.54);
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, p.dpmPadrao[0] == dpm96 && p.dpmPadrao[1] == dpm96);
        const QImage padrao(1, 1, QImage::Format_Mono);
        Destino destino;
        destino.reuso = reuso;
        destino.limitar = limitar;
        QImage img;
        QSize original;
        Resposta r;
        if (ensaio.isEmpty() || Ensaiar(ensaio))
            r.lida = DecodificarImagem(caminho, p.nomeTga != 0, como, img, &original, &AlocarNoDestino, &destino,
                                       &LimitarNoDestino);
        ::close(fd);
        r.original[0] = original.isValid() ? original.width() : -1;
        r.original[1] = original.isValid() ? original.height() : -1;
        if (r.lida) {
            // The pixels are in the memory file unless the decoder made an image of its own.
            const bool nela = destino.mapa && img.constBits() == destino.mapa &&
                              size_t(img.sizeInBytes()) <= destino.tamanho;
            QByteArray icc;
            const QColorSpace espaco = img.colorSpace();
            if (espaco.isValid()) {
                for (auto nome : {QColorSpace::SRgb, QColorSpace::SRgbLinear, QColorSpace::AdobeRgb,
                                  QColorSpace::DisplayP3, QColorSpace::ProPhotoRgb})
                    if (espaco == QColorSpace(nome)) r.espacoNomeado = int32_t(nome);
                if (!r.espacoNomeado) icc = espaco.iccProfile();
            }
            const size_t bytesImagem = size_t(img.sizeInBytes());
            if (!nela) {
                if (!destino.Criar(bytesImagem + size_t(icc.size()))) r.lida = 0;
                else std::memcpy(destino.mapa, img.constBits(), bytesImagem);
            } else if (!icc.isEmpty() && destino.tamanho < bytesImagem + size_t(icc.size()) &&
                       ::ftruncate(destino.fd, off_t(bytesImagem + size_t(icc.size()))) != 0) {
                r.lida = 0;
            }
            if (r.lida && !icc.isEmpty() &&
                ::pwrite(destino.fd, icc.constData(), size_t(icc.size()), off_t(bytesImagem)) != icc.size())
                r.lida = 0;
            if (r.lida) {
                r.largura = img.width();
                r.altura = img.height();
                r.bytesLinha = img.bytesPerLine();
                r.formato = int32_t(img.format());
                r.dpmX = img.dotsPerMeterX();
                r.dpmY = img.dotsPerMeterY();
                if (r.dpmX == padrao.dotsPerMeterX() && p.dpmPadrao[0] > 0) r.dpmX = p.dpmPadrao[0];
                if (r.dpmY == padrao.dotsPerMeterY() && p.dpmPadrao[1] > 0) r.dpmY = p.dpmPadrao[1];
                r.offsetX = img.offset().x();
                r.offsetY = img.offset().y();
                const QList<QRgb> tabela = img.colorTable();
                r.cores = int32_t(std::min<qsizetype>(tabela.size(), 256));
                for (int i = 0; i < r.cores; ++i) r.tabela[i] = tabela[i];
                r.bytesIcc = icc.size();
                // Never cut short under the program's mapping.
                ::fcntl(destino.fd, F_ADD_SEALS, F_SEAL_SHRINK);
            }
        }
        img = QImage();
        limite.rlim_cur = inicial.rlim_cur;
        ::setrlimit(RLIMIT_AS, &limite);
        if (!r.lida) r.largura = r.altura = 0;
        if (!Enviar(socket, &r, sizeof r, r.lida ? destino.fd : -1)) return 1;
        if (r.lida) destino.Guardar();
        destino.Desmapear();
    }
}

}  // namespace lumeno
