// One run of the tracing engine over a 46-call script that uses every operation, with the
// dimension layer on, on the picture's image (640 x 480): microseconds per run. The floor,
// interleaved with it, draws the run's own output raw on the same image through one painter
// (raw_drawing.h): the same segments with their pens, the dimension arcs and the curves as
// their segments, the dimension texts as glyph runs; `ratio` is run time over floor time
// (paired.h).
#include <benchmark/benchmark.h>

#include "bench/paired.h"
#include "bench/raw_drawing.h"
#include "bench/unattended.h"

#include <QApplication>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface_image.h"
#include "tracing/files/tracing_files.h"
#include "tracing/scripts/dispatch.h"
#include "tracing/scripts/engine.h"

using namespace lumeno;

namespace {

// Point numbers start at 1 in this order, so S is 1 and 41i is 13; moving an entry changes its
// coordinates in Mundo and with them the drawing.
const char* const kCodigos[] = {"S", "N", "A", "B", "Po", "Or", "Go", "Gn", "Me", "Ena", "Enp", "11", "41i"};

// Each code used must be in Mundo's table or made earlier in the script. The calls pass their
// style text empty, bare (AZUL), with a digit (VERM3), a dot (VERM.) or a dash (PRET-).
void Script(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 0, 3, "VERM3", "A:");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "A:L5");
    m.DrwTraRetaPP("N", "B", 0, 1, "AZUL", "A:T2");
    m.DrwTraRetaPP("Po", "Or", 1, 1, "VERD", "");
    m.DrwTraRetaPP("Go", "Me", 0, 1, "VERM.", "A:");
    m.DrwTraRetaPtMedio("S", "Go", "Me", 0, 0, "", "A:");
    m.DrwTraRetaPtMedio("N", "Ena", "Enp", 0, 1, "AMAR", "");
    m.DrwTraRetaInters("Go", "Me", "S", "N", "", "", 0, 0, "", "A:");
    m.DrwTraRetaInters("S", "Gn", "Po", "Or", "Go", "Me", 0, 0, "VERM2", "A:L14");
    m.DrwTraRetaInters("N", "A", "", "", "Go", "Me", 0, 1, "", "");
    m.DrwTraPerpPt("S", "N", "A", 0, 0.5f, "", "A:");
    m.DrwTraPerpPt("Po", "Or", "Me", 0, 0, "PRET-", "A:");
    m.DrwTraPerpNorm("Po", "Or", "N", 1, 2, "", "A:");
    m.DrwTraPerpNorm("Go", "Me", "B", 1, 1, "VERM", "");
    m.DrwTraParalPerp("Po", "Or", "A", "N", 0, 1, "", "A:");
    m.DrwTraParalPerp("Go", "Me", "N", "S", 0, 0, "AZUL2", "A:");
    m.DrwTraParalCruz("Go", "Gn", "S", "N", "S", 5, 0, "", "A:");
    m.DrwTraParalCruz("Po", "Or", "Go", "Me", "A", 1, 1, "VERD3", "");
    m.DrwTraParalPP("S", "N", "A", "B", "Go", 0, 0, "", "A: B: C:");
    m.DrwTraParalPP("Po", "Or", "Ena", "Enp", "Me", 1, 1, "", "C:");
    m.DrwTraOrtogPP("S", "N", "A", "B", "N", 0, 1, "", "A:");
    m.DrwTraOrtogPP("Po", "Or", "Ena", "Me", "Go", 1, 1, "VERM", "A:");
    m.DrwTraProjBissetriz("S", "N", "Go", "Me", "A", "B", 1, 5, "", "A: B: C:");
    m.DrwTraProjBissetriz("Po", "Or", "Go", "Gn", "N", "Me", 0, 3, "AMAR2", "");
    m.DrwTraArcoAng("N", "S", "A", "S", "A", 10, 10, "", "M: N: O:");
    m.DrwTraArcoAng("Go", "Me", "Me", "S", "Me", 0, 5, "VERM", "O:");
    m.DrwTraAngulo("S", "N", "N", "A", "", 0, 0, 1.5f, 0);
    m.DrwTraAngulo("S", "N", "N", "B", "", 0, 0, 2, 10);
    m.DrwTraAngulo("Po", "Or", "Go", "Me", "", 0, 0, 1, 0);
    m.DrwTraAngulo("S", "N", "Go", "Me", "N", 0, 0, 0.5f, 0);
    // Inc, As and F are not in Mundo's table; these three calls make them, so they must precede
    // the two lines that use them.
    m.NovoPtMedia("11", "41i", "Inc");
    m.NovoPtDxDy("A", 0, -0.5f, "As");
    m.NovoPtDist("S", "N", 7.2f, "F");
    m.DrwTraRetaPP("Inc", "F", 0, 0, "", "A:");
    m.DrwTraRetaPP("As", "B", 0, 0, "VERM1", "A:");
    // Curves take their points as one text of codes parted by blanks, here from three (Po Or N) to
    // seven.
    m.DrwTraBezier("Ena A 11 B Me", "VERM3");
    m.DrwTraArcoBezier("S N A B Me Gn Go", "");
    m.DrwTraBezier("Po Or N", "");
    m.DrwTraArcoBezier("Ena Enp A", "AZUL");
    m.DrwTraRetaPP("Gn", "Me", 0, 0, "", "C:L13T-3");
    m.DrwTraRetaPP("S", "Or", 0, 0, "", "A:L-14");
    m.DrwTraRetaPP("Po", "N", 0, 0, "", "A:T-2.5");
    m.DrwTraPerpPt("N", "A", "B", 1, 1, "", "A:");
    m.DrwTraParalCruz("S", "N", "Go", "Me", "Po", 0, 0, "", "A:");
    m.DefJanVViVVs();
    m.DrwTraRetaPP("N", "Me", 0, 0, "", "A:");
}

// The state e points at img and tra of the same object, so a copied Mundo would still draw on the
// first one's members.
struct Mundo {
    std::vector<DefTipoExame> defs = std::vector<DefTipoExame>(6);
    TracadoExame tra;
    EstadoFchTra e;
    SurfaceImagem img{640, 480};
    Mundo() {
        DefTipoExame& d = defs[1];
        int n = 0;
        for (const char* c : kCodigos) d.Pontos[++n].Cod = c;
        for (const char* c : {"VVi", "VVs", "Me'", "Pn", "Gl'", "Tr'"}) d.Pontos[++n].Cod = c;
        d.NumPontosDef = d.NumPontos = static_cast<int16_t>(n);
        d.NumAnalises = 1;
        d.Analises[1].Codigo = "STEINER";
        for (int k = 1; k <= n; ++k) {
            // Remainders give the same scattered points on every run, x in 3..15 and y in 2..12:
            // point 1 lies at 3 + 37 % 13 = 14 and 2 + 23 % 11 = 3.
            tra.PtX[k] = 3.0f + static_cast<float>((k * 37) % 13);
            tra.PtY[k] = 2.0f + static_cast<float>((k * 23) % 11);
        }
        PreencherTabCores(e);
        e.DefTipos = defs;
        e.TipoAtual = 1;
        e.AnaAtual = 1;
        e.CkCot = true;
        e.LargImgA = 640;
        e.AltImgA = 480;
        e.SupPic = &img;
        e.TracadoTela = &tra;
        e.SaidaTraco = "Scr";
        // At 75 pixels per 2.54 units the image spans about 21.67 by 16.26 units, so all the
        // table's points fall inside it.
        img.Scale(0, 480 * 2.54 / 75, 640 * 2.54 / 75, 0);
        // TracarAnalise receives just the state, so Script has to be registered before the first
        // run.
        SetScriptTracado("TracadoSteiner", Script);
    }
};

void BM_TracarAnalise(benchmark::State& st) {
    bench::Vigia vigia(st);
    Mundo m;
    bench::DesenhoBruto piso;
    bench::SurfaceCaptura cap(640, 480, piso);
    // The capture needs the size and scale of m.img, or the floor's segments would land on other
    // pixels than the run's.
    cap.Scale(0, 480 * 2.54 / 75, 640 * 2.54 / 75, 0);
    m.e.SupPic = &cap;
    // One untimed run fills piso through cap; the surface is then put back so that the timed runs
    // draw on the image without the cost of capturing.
    TracarAnalise(m.e);
    m.e.SupPic = &m.img;
    // A floor that left out part of the drawing would be too quick and push the ratio up, so no
    // figure is given then.
    if (piso.Desconhecidos() > 0) {
        st.SkipWithError("the run draws what the floor cannot");
        return;
    }
    bench::MedirPareado(st, [&] { TracarAnalise(m.e); }, [&] { piso.Desenhar(m.img.Imagem()); });
    // What the floor draws, in the label (a constant counter's deviation would be NaN in the output).
    st.SetLabel(std::to_string(piso.Segmentos()) + " segments, " + std::to_string(piso.Textos()) + " texts");
}
BENCHMARK(BM_TracarAnalise)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is built, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::SemEspera();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
