#pragma once
// The one reader of every picture file the program reads. A picture is decoded in a worker
// process of ours (Lumeno6Imagens, found beside the program) under a memory limit and a budget
// of CPU time that follow the picture: past either, or when the worker fails or stalls in any
// way, it is the damaged picture, and the next one starts a new worker. A list of pictures is
// read side by side by several workers, each reading one picture at a time as alone.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/pictures/julgar_imagem.h"

namespace lumeno {

// The largest image the program handles, in pixels (width x height).
inline constexpr int64_t kMaxPixelsImagem = 15000000;

// A read's CPU budget (the worker's user and system time) starts at kOrcamentoCpuFixoMs (and
// what the release of the worker's last answer takes, kNsPorByteLiberado) and grows, once the
// worker has judged the picture's header, by that picture's own part (OrcamentoCpuImagemMs),
// at most the largest part of a picture within the read's bound.
// A worker that spends no CPU for this long while a picture is unanswered (or before it says
// it is ready) is stalled: stopped, blocked on a file, or waiting on anything else. No wall
// time ends a worker that spends CPU: its budget does.
inline constexpr int64_t kMaxParadoImagemMs = 3000;
// The CPU a worker just started may spend before it says it is ready (its libraries and
// decoders loaded: a few tens of milliseconds).
inline constexpr int64_t kOrcamentoCpuInicioMs = 5000;

// CPU time shared by several reads (the pictures of one report text): it starts at the fixed
// part once, each read adds its picture's part and spends from it, and none starts once it is
// gone. One thread's.
struct OrcamentoImagem {
    explicit OrcamentoImagem(int64_t ms = kOrcamentoCpuFixoMs) : restanteNs(ms * 1000000) {}
    int64_t restanteNs;
};

// How a picture file is read.
struct ComoLerImagem {
    // A picture of more pixels is refused, known from its header before it is decoded: the
    // program's kMaxPixelsImagem when 0 or larger.
    int64_t maxPixels = 0;
    // A valid size: the decoder's own reduction (JPEG's by 1/2, 1/4 or 1/8) at the least exact
    // fraction that keeps both sides at least this.
    QSize reduzirAte;
    // A valid size: the picture, once read, reduced to fit within it, its proportions kept.
    QSize caber;
    // When given, the read adds its picture's part to it and spends from it instead of a
    // budget of its own.
    OrcamentoImagem* orcamento = nullptr;
};

// The program's bound of pixels for a read asking for maxPixels (0: none of its own).
inline int64_t LimitePixelsImagem(int64_t maxPixels) {
    return maxPixels > 0 && maxPixels < kMaxPixelsImagem ? maxPixels : kMaxPixelsImagem;
}

// One picture of a list read side by side (LerImagens): its file and how it is read, its budget
// its own (pictures sharing one are read one after another).
struct LeituraImagem {
    QString caminho;
    ComoLerImagem como;
};
// Given each picture of a list as it comes: its index in the list, the picture (null: damaged,
// as LerImagem's false) and its size before any reduction (as LerImagem's original).
using AoLerImagem = std::function<void(int indice, const QImage& img, QSize original)>;

// A list of pictures being read (LerImagens). Its pictures are given on the program's thread,
// from its event loop, as each comes; the list is ended when all are given, or when it is
// destroyed, assigned another or Encerrar is called: then its pictures not yet read are not, a
// worker reading one of them is stopped, and nothing more of it is given.
class [[nodiscard]] ListaImagens {
public:
    ListaImagens() = default;
    ListaImagens(ListaImagens&&) noexcept = default;
    ListaImagens& operator=(ListaImagens&& outra) noexcept;
    ~ListaImagens() { Encerrar(); }
    void Encerrar();
    // Whether pictures of it are still to be given.
    bool EmCurso() const;

    struct Estado;

private:
    friend class LeitorImagens;
    std::shared_ptr<Estado> estado_;
};

// How many workers read a list: one for one picture (or pictures sharing a budget), else one
// per core this process may run on, as many as the list holds at most, and as many as half the
// memory available (MemoriaDisponivel) holds, each counted at its memory limit for the list's
// largest picture and file, and what a worker holds of its own; one at the least.
int TrabalhadoresParaLista(const std::vector<LeituraImagem>& lista);

// The memory this process may still take: the smaller of the system's available memory (meminfo,
// the text of /proc/meminfo) and, for the control groups the process lies in (cgroup, the text of
// /proc/self/cgroup, under raiz, where they are mounted), each one's limit less what it uses
// (version 2's memory.max and memory.current, version 1's memory.limit_in_bytes and
// memory.usage_in_bytes), its parents' too. 0 when none of it can be read.
int64_t MemoriaDisponivel(const QByteArray& meminfo, const QByteArray& cgroup, const QString& raiz);
int64_t MemoriaDisponivel();

// The reader of picture files through one worker process, started from its executable when
// first needed and kept for the pictures after, and for a list the others beside it. The
// program has one, whose workers lie beside the program; a worker that cannot be started, or
// that ends before it is ready, is said to the user once by it, and logged.
class LeitorImagens {
public:
    explicit LeitorImagens(QString executavel);
    ~LeitorImagens();
    LeitorImagens(const LeitorImagens&) = delete;
    LeitorImagens& operator=(const LeitorImagens&) = delete;

    // LerImagem through this reader's worker.
    bool Ler(const QString& caminho, QImage& img, const ComoLerImagem& como = {}, QSize* original = nullptr);
    // LerImagens through this reader's workers of lists (others than the one Ler uses), started
    // when first needed and kept for the lists after.
    ListaImagens LerLista(std::vector<LeituraImagem> lista, AoLerImagem aoLer);
    // The workers the last list was read by.
    int UsadosNaUltimaLista() const { return usados_; }
    // How many of this reader's workers run.
    int Trabalhadores();
    // How many pictures of lists its workers are reading.
    int Lendo();
    // Ends the workers (the next read starts a new one), and the lists being read.
    void Encerrar();
    // After a worker that refused to serve (ended, or said anything else, before it was
    // ready: said once, and no worker started again for the pictures after it), the next read
    // starts one again.
    void Retomar();
    // The worker's process id (0 when none runs).
    int Pid();

    // The program's: the one set by Usar, else the one of the worker beside the program.
    static LeitorImagens& DoPrograma();
    // Tests: the program's reads go through leitor (the program's own again when null).
    static void Usar(LeitorImagens* leitor);

    class Trabalhador;
    struct Comum;
    struct Equipe;

private:
    static bool LerPor(Trabalhador& t, const QString& caminho, QImage& img, const ComoLerImagem& como, QSize* original);
    // The first worker and the others (lista_ held).
    std::vector<Trabalhador*> Todos();

    const QString exe_;
    std::shared_ptr<Comum> comum_;
    std::unique_ptr<Trabalhador> t_;
    std::mutex lista_;
    std::vector<std::unique_ptr<Trabalhador>> outros_;
    std::shared_ptr<Equipe> equipe_;
    int usados_ = 0;
};

// Only a regular file is read, and only the program's picture types (JPEG, BMP/DIB, PNG, GIF,
// TIFF, TGA). The picture is judged by its own header before it is decoded (JulgarImagem: for
// a PNG, its chunks walked first: Qt gets only the critical ones and those that change its
// pixels, never text), then decoded as the format judged alone (a TGA by the worker's own
// decoder, the others by Qt's, Qt's allocation limit set from the header). False (and a null
// image) for a missing, empty, truncated, unknown or refused file, a picture wider or taller
// than kMaxLadoImagem or past maxPixels, one whose decoding passed its memory limit or CPU
// budget, whose worker stalled, and when the worker cannot be started (said to the user once
// and logged). original (when given) gets the picture's size before any reduction, as soon as
// its header gives it (also when the picture is then refused or stopped).
bool LerImagem(const QString& caminho, QImage& img, const ComoLerImagem& como = {}, QSize* original = nullptr);
// The pictures of a list read side by side, through up to TrabalhadoresParaLista workers, each
// as LerImagem reads one (judged, budgeted and decoded alone, a worker failing or stopped on it
// the damaged picture and no other), given to aoLer on the program's thread as each comes, in
// any order, while the list is not ended. Returns at once: the program serves its events, the
// user's too, while they come. A worker that cannot be started is said once for the whole list.
ListaImagens LerImagens(std::vector<LeituraImagem> lista, AoLerImagem aoLer);
// LerImagem with a bound of pixels alone.
bool LerImagemArquivo(const QString& caminho, QImage& img, int64_t maxPixels = 0);

// Ends the program's worker (at the program's exit and session end; the next read starts a new
// one).
void EncerrarLeitorImagens();

// The program's reader tries its worker again after one that refused (a window that reads
// pictures opening).
void RetomarLeitorImagens();

}  // namespace lumeno
