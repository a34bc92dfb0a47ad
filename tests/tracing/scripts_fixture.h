#pragma once
// The analysis scripts on the generated tracing of their exam type, in maintenance mode,
// with the real scripts in their slots.
#include "engine_fixture.h"

#include <cmath>

#include "analyses/geometry/geometry.h"
#include "analyses/measures/fonseca_norm.h"
#include "base/globals.h"
#include "fixtures/pdf_output.h"
#include "fixtures/script_harness.h"
#include "platform/printer.h"
#include "tools/world/script_tracings.h"
#include "tracing/scripts/scripts.h"

namespace lumeno::teste {

class ScriptsFixture : public MotorFixture {
protected:
    void SetUp() override {
        MotorFixture::SetUp();
        SetScriptTracado("TracadoSteiner", {});
        VincularScriptsAnalises();
        FlagMaster = 1;
    }
    void TearDown() override {
        ImpressoraTeste::Restaurar();
        MotorFixture::TearDown();
    }

    // The exam type on screen with the landmarks the rows read, placed on the type's
    // generated tracing (mirrored: x -> W - x), and the analysis of that code chosen with
    // exactly those landmarks in its list.
    void Preparar(const QString& codigo, int tipo, const std::vector<LinhaOuro>& linhas, bool espelho = false) {
        e.TipoAtual = static_cast<int16_t>(tipo);
        DefTipoExame& d = e.DefTipos[tipo];
        const QStringList cods = CodigosLidos(linhas);
        d.NumPontosDef = d.NumPontos = 0;
        e.CodigosSeq = " ";
        for (const QString& c : cods) {
            d.Pontos[++d.NumPontosDef].Cod = c;
            e.CodigosSeq += c + " ";
        }
        d.NumPontos = d.NumPontosDef;
        d.NumAnalises = 1;
        d.Analises[1].Codigo = codigo;
        e.AnaAtual = 1;
        const auto pts = mundo::TracadoScripts(tipo, cods);
        for (int k = 1; k <= d.NumPontosDef; ++k) {
            const QPointF p = pts.at(d.Pontos[k].Cod);
            tra.PtX[k] = static_cast<float>(espelho ? mundo::LarguraTracadoScripts - p.x() : p.x());
            tra.PtY[k] = static_cast<float>(p.y());
        }
    }
    // The printer as the tracing printout sets it: A4 at 600 dpi, cm with y up.
    SurfaceGravacao& UsarImpressora(bool espelhada = false) {
        SurfaceGravacao& p = ImpressoraTeste::UsarGravacao();
        EscalaPaginaCm(p, espelhada, p.LarguraDisp() * 2.4, p.AlturaDisp() * 2.4);
        e.FatorPrn = 4;
        p.DrawWidth = 4;
        e.SaidaTraco = "Prn";
        return p;
    }
    // A run of the real script of the analysis on screen.
    void RodarScript() { TracarAnalise(e); }
    // Landmark distances by fixed number, on the tracing the run copies.
    float DistNumeros(int a, int b) const { return CalcDistPP(tra.PtX[a], tra.PtY[a], tra.PtX[b], tra.PtY[b]); }
    // ROCABADO's signed distance of C1i from BOc->Enp.
    float DistRocabado() {
        const int boc = LocPontoCod(e, "BOc", false), enp = LocPontoCod(e, "Enp", false),
                  c1i = LocPontoCod(e, "C1i", false);
        return CalcDistPtReta(tra.PtX[boc], tra.PtY[boc], tra.PtX[enp], tra.PtY[enp], tra.PtX[c1i], tra.PtY[c1i]);
    }
    // Whether SASSOUNI's landmarks 34 and 25 lie both farther from 104 than 2, or both nearer.
    bool ArcoSassouni() const {
        const float r2 = DistNumeros(104, 2), r3 = DistNumeros(104, 34), r4 = DistNumeros(104, 25);
        return (r3 > r2 && r4 > r2) || (r3 < r2 && r4 < r2);
    }
    QString Resolver(const QString& calc) {
        if (calc == "{GetNormaFonseca/10}") return TextoNumero(GetNormaFonseca(tra.DataExame) / 10);
        if (calc == "{-d}") return TextoNumero(-DistRocabado());
        if (calc == "{-R1}") return TextoNumero(-DistNumeros(104, 38));
        if (calc == "{-R2}") return TextoNumero(-DistNumeros(104, 2));
        if (calc == "{Ls|Li}") {
            const int li = LocPontoCod(e, "Li", false), ls = LocPontoCod(e, "Ls", false);
            return tra.PtX[ls] > tra.PtX[li] ? "Ls" : "Li";
        }
        return calc;
    }
    // The rows a run makes beyond the list's literal ones: ROCABADO's three lookups before
    // row 7, SASSOUNI's last arc only under its condition.
    std::vector<LinhaOuro> LinhasDaRodada(const QString& codigo, std::vector<LinhaOuro> l) const {
        if (codigo == "ROCABADO")
            for (std::size_t i = 0; i < l.size(); ++i)
                if (l[i].n == 7) {
                    std::vector<LinhaOuro> busca;
                    for (const char* c : {"BOc", "Enp", "C1i"}) {
                        LinhaOuro b;
                        b.n = 7;
                        b.op = "LocPontoCod";
                        b.args = QStringList{c};
                        b.codigos = QStringList{c};
                        busca.push_back(b);
                    }
                    l.insert(l.begin() + static_cast<std::ptrdiff_t>(i), busca.begin(), busca.end());
                    break;
                }
        if (codigo == "SASSOUNI" && !ArcoSassouni())
            std::erase_if(l, [](const LinhaOuro& x) { return x.cond == "{condition}"; });
        return l;
    }
};

}  // namespace lumeno::teste
