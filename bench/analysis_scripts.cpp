// Each analysis script on the generated tracing of its exam type, with
// the dimension layer on, on a 640 x 480 picture: microseconds per run. The floor,
// interleaved with it, draws the run's own output again raw through one painter (its
// segments, arcs as segments, texts as glyph runs: raw_drawing.h), caught once at the device;
// a run that draws what the floor cannot is an error. `ratio` is run time over floor time
// (paired.h); the label says what the floor draws.
#include <benchmark/benchmark.h>

#include "bench/paired.h"
#include "bench/raw_drawing.h"
#include "bench/unattended.h"

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/dates.h"
#include "base/globals.h"
#include "platform/surface_image.h"
#include "register/data/patient_file.h"
#include "tools/world/analysis_tables.h"
#include "tools/world/register_world.h"
#include "tools/world/script_tracings.h"
#include "tracing/files/tracing_files.h"
#include "tracing/scripts/dispatch.h"
#include "tracing/scripts/engine.h"
#include "tracing/scripts/scripts.h"

using namespace lumeno;

namespace {

struct Caso {
    const char* codigo;
    int tipo;
};

const Caso kCasos[] = {
    {"3MOLARES", 1}, {"AEREA", 1},   {"ALEX", 1},    {"ARCOS", 3},    {"ARNETT", 1},   {"BIMLER", 1},
    {"BIMLERII", 1}, {"BR", 1},      {"CABRERA", 1}, {"CARPAL", 4},   {"CEEO", 1},     {"CENO", 1},
    {"DELMANTO", 1}, {"DOWNS", 1},   {"FACIAL-L", 1}, {"FAC-LS", 1},  {"FACIAL-F", 2}, {"FAC-FS", 2},
    {"FOB-USP", 1},  {"FONSECA", 1}, {"GVOINTER", 1}, {"SCHWARZ", 1}, {"SORRISO", 5},  {"STEINER", 1},
    {"TPI", 1},      {"TREVISI", 1}, {"TSUJI", 1},
    {"HOMENETO", 1}, {"IBEO", 1},     {"JARABAK", 1},  {"KORKHAUS", 3},  {"MACNAMAR", 1}, {"PDRFAC", 1},
    {"PETROVIC", 1}, {"PROFIS", 1},   {"RICK-F07", 2}, {"RICK-F15", 2},  {"RICK-F18", 2}, {"RICK-L11", 1},
    {"RICK-L15", 1}, {"RICK-L33", 1}, {"RICK-MOD", 3}, {"ROCABADO", 1},  {"SASSOUNI", 1}, {"TWEED", 1},
    {"UFPR", 1},     {"UFPR-DDF", 1}, {"UNICAMP", 1},  {"USP", 1},       {"USP-UNI", 1},  {"VALIERI", 1},
    {"WITS", 1},     {"WYLIE", 1},    {"SAOS", 1},     {"UNESP", 1},
};

// The sample definitions of the type, marked on the type's generated tracing.
struct Mundo {
    std::vector<DefTipoExame> defs = std::vector<DefTipoExame>(6);
    TracadoExame tra;
    EstadoFchTra e;
    SurfaceImagem img{640, 480};
    bench::DesenhoBruto piso;
    Mundo(const char* codigo, int tipo) {
        DefTipoExame& d = defs[tipo];
        QStringList cods;
        for (const mundo::TabPonto& p : mundo::TabelaTipo(tipo).pontos) {
            if (cods.size() >= MaxPontosDef) break;
            cods << QString::fromUtf8(p.cod);
        }
        const auto pts = mundo::TracadoScripts(tipo, cods);
        for (const QString& c : cods) {
            const int k = ++d.NumPontosDef;
            d.Pontos[k].Cod = c;
            tra.PtX[k] = static_cast<float>(pts.at(c).x());
            tra.PtY[k] = static_cast<float>(pts.at(c).y());
        }
        d.NumPontos = d.NumPontosDef;
        tra.DataExame = DiaDeData(QDate(2026, 3, 10));
        d.NumAnalises = 1;
        d.Analises[1].Codigo = codigo;
        PreencherTabCores(e);
        e.DefTipos = defs;
        e.TipoAtual = static_cast<int16_t>(tipo);
        e.AnaAtual = 1;
        e.CkCot = true;
        e.LargImgA = 640;
        e.AltImgA = 480;
        e.TracadoTela = &tra;
        e.SaidaTraco = "Scr";
        VincularScriptsAnalises();
        // The output of one run, caught for the floor.
        bench::SurfaceCaptura cap(640, 480, piso);
        cap.Scale(0, mundo::AlturaTracadoScripts, mundo::LarguraTracadoScripts, 0);
        e.SupPic = &cap;
        TracarAnalise(e);
        img.Scale(0, mundo::AlturaTracadoScripts, mundo::LarguraTracadoScripts, 0);
        e.SupPic = &img;
    }
};

void BM_Script(benchmark::State& st, Caso c) {
    bench::Vigia vigia(st);
    Mundo m(c.codigo, c.tipo);
    if (m.piso.Desconhecidos() > 0) {
        st.SkipWithError("the run draws what the floor cannot");
        return;
    }
    bench::MedirPareado(st, [&] { TracarAnalise(m.e); }, [&] { m.piso.Desenhar(m.img.Imagem()); });
    // What the floor draws, in the label (a constant counter's deviation would be NaN in the output).
    st.SetLabel(std::to_string(m.piso.Segmentos()) + " segments, " + std::to_string(m.piso.Textos()) + " texts");
}

// Every script once on its tracing: the total, and the slowest script named in the label.
void BM_TodosOsScripts(benchmark::State& st) {
    bench::Vigia vigia(st);
    std::vector<std::unique_ptr<Mundo>> mundos;
    for (const Caso& c : kCasos) mundos.push_back(std::make_unique<Mundo>(c.codigo, c.tipo));
    using Relogio = std::chrono::steady_clock;
    std::vector<double> soma(mundos.size(), 0);
    for (auto _ : st) {
        double total = 0;
        for (std::size_t i = 0; i < mundos.size(); ++i) {
            const auto t0 = Relogio::now();
            TracarAnalise(mundos[i]->e);
            const double t = std::chrono::duration<double>(Relogio::now() - t0).count();
            soma[i] += t;
            total += t;
        }
        st.SetIterationTime(total);
    }
    std::size_t pior = 0;
    for (std::size_t i = 1; i < soma.size(); ++i)
        if (soma[i] > soma[pior]) pior = i;
    const double n = static_cast<double>(st.iterations());
    st.counters["slowest_us"] = n > 0 ? soma[pior] / n * 1e6 : 0;
    st.SetLabel(std::string("slowest ") + kCasos[pior].codigo);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::SemEspera();
    // FONSECA reads the patient's record from the register, which the program keeps open
    // from its start: a data folder of its own with one patient, twelve at the exam.
    QTemporaryDir dados;
    DirDados = dados.path() + "/";
    mundo::PacienteMundo paciente;
    paciente.slot = paciente.nr = 1;
    paciente.nome = "Ana Souza";
    paciente.campos = [](RegCad& r) {
        r.DatN = DiaDeData(QDate(2014, 1, 20));
        r.Sexo = 2;
    };
    QString erro;
    if (!mundo::MontarCadastro(DirDados, {paciente}, {}, &erro) || !AbrirArqsCad()) {
        std::fprintf(stderr, "register: %s\n", erro.toUtf8().constData());
        return 1;
    }
    RCadPac = 1;
    for (const Caso& c : kCasos)
        benchmark::RegisterBenchmark((std::string("BM_Script/") + c.codigo + "/" + std::to_string(c.tipo)).c_str(),
                                     BM_Script, c)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TodosOsScripts", BM_TodosOsScripts)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
