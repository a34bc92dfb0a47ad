// Start-up of the main window on a register of 99,999 patients (every valid number): the
// load and first activation up to the filled list, and one Page Down refresh beside its
// floor: 16 rows of 4 index bytes and 1,024 register bytes read raw.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "bench/paired.h"
#include "bench/unattended.h"

#include "base/file_access.h"
#include "base/msg.h"
#include "base/modal.h"
#include "register/patient_file.h"
#include "register/patient_index.h"
#include "shell/TBase.h"
#include "shell/exit.h"
#include "shell/globals.h"
#include "shell/start_checks.h"
#include "shell/startup.h"
#include "tools/world/register_world.h"
#include "tools/world/shell_world.h"

using namespace lumeno;

namespace {

constexpr int32_t kPacientes = 99999;
QString g_prog;

// A start as Main gives it: the family identity, then the window's load and activation.
void Preparar() {
    FecharTodosArqs();
    NrArqCad = 0;
    NrArqInd = {};
    DirProg = g_prog;
    DirDados.clear();
    FlagSaindo = 0;
    OrdLista = 0;
    PosLista = 0;
    TopoLista = 0;
    IniIdentProduto();
}

void BM_InicioAteListaCheia(benchmark::State& st) {
    bench::Vigia vigia(st);
    for (auto _ : st) {
        st.PauseTiming();
        Preparar();
        st.ResumeTiming();
        TBase janela;
        janela.Form_Load();
        janela.Form_Activate();
        benchmark::DoNotOptimize(janela.CntRegTot->Caption());
        st.PauseTiming();
        QFile::remove(g_prog + "EMUSO.TMP");
        st.ResumeTiming();
    }
}
BENCHMARK(BM_InicioAteListaCheia)->Unit(benchmark::kMillisecond);

void BM_PageDown(benchmark::State& st) {
    bench::Vigia vigia(st);
    Preparar();
    TBase janela;
    janela.Form_Load();
    janela.Form_Activate();
    PosLista = 50000;
    const QByteArray icd = (DirDados + "ZUVID.ICD").toLocal8Bit(), dat = (DirDados + "ZUVID.DAT").toLocal8Bit();
    const int fi = ::open(icd.constData(), O_RDONLY), fd = ::open(dat.constData(), O_RDONLY);
    bench::MedirPareado(
        st,
        [&] {
            int k = 34, s = 0;
            janela.Form_KeyDown(k, s);
            if (PosLista > kPacientes - 32) PosLista = 50000;
        },
        [&] {
            char e[4], r[1024];
            for (int i = 0; i < 16; ++i) {
                const int64_t p = TopoLista + 1 + i;
                benchmark::DoNotOptimize(::pread(fi, e, 4, 4 * p));
                int32_t slot;
                std::memcpy(&slot, e, 4);
                benchmark::DoNotOptimize(::pread(fd, r, 1024, 1024 * static_cast<int64_t>(slot)));
            }
        });
    ::close(fi);
    ::close(fd);
    QFile::remove(g_prog + "EMUSO.TMP");
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    if (!tmp.isValid()) return 1;
    g_prog = tmp.path() + "/";
    bench::SemEspera();
    SetFimPrograma([] {});
    SetEspacoLivreFn([](const QString&) { return 1e12; });

    mundo::OpcoesPacientes op;
    op.n = kPacientes;
    op.porMilBloqueados = 0;
    op.porMilExcluidos = 0;
    op.lacunas = false;
    std::vector<mundo::PacienteMundo> p = mundo::GerarPacientes(op);
    int32_t nr = 0;
    for (mundo::PacienteMundo& x : p) x.nr = ++nr;
    QString erro;
    if (!mundo::MontarCadastro(g_prog + "DADOS/", p, {}, &erro) || !mundo::MontarArquivosShell(g_prog, {}, &erro)) {
        std::fprintf(stderr, "%s\n", erro.toUtf8().constData());
        return 1;
    }
    // The figures only count when the start reaches the filled list.
    {
        Preparar();
        TBase janela;
        janela.Form_Load();
        janela.Form_Activate();
        std::fprintf(stderr, "list %s, messages %zu\n", janela.CntRegTot->Caption().toUtf8().constData(),
                     MsgTeste::Registros().size());
        QFile::remove(g_prog + "EMUSO.TMP");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FecharTodosArqs();
    return 0;
}
