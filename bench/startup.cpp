// Start-up of the main window on a register of 99,999 patients (every valid number): the
// load and first activation up to the filled list, and one Page Down refresh.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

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
    Preparar();
    TBase janela;
    janela.Form_Load();
    janela.Form_Activate();
    PosLista = 50000;
    for (auto _ : st) {
        int k = 34, s = 0;
        janela.Form_KeyDown(k, s);
        if (PosLista > kPacientes - 32) PosLista = 50000;
    }
    QFile::remove(g_prog + "EMUSO.TMP");
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    if (!tmp.isValid()) return 1;
    g_prog = tmp.path() + "/";
    MsgTeste::Responder({});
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
