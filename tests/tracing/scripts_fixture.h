#pragma once
// The analysis scripts on the generated tracing of their exam type, in maintenance mode,
// with the real scripts in their slots.
#include "engine_fixture.h"

#include <cmath>

#include "analyses/fonseca_norm.h"
#include "fixtures/script_harness.h"
#include "platform/printer.h"
#include "shell/globals.h"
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
        const double w = p.LarguraDisp() * 2.4 / 566.9, h = p.AlturaDisp() * 2.4 / 567.0;
        p.SetScaleLeft(espelhada ? w : 0);
        p.SetScaleWidth(espelhada ? -w : w);
        p.SetScaleTop(h);
        p.SetScaleHeight(-h);
        p.FontName = "Arial";
        p.FontSize = 10;
        p.ForeColor = 0xC000C0;
        e.FatorPrn = 4;
        p.DrawWidth = 4;
        e.SaidaTraco = "Prn";
        return p;
    }
    // A run of the real script of the analysis on screen.
    void RodarScript() { TracarAnaliseEstado(e); }
    QString Resolver(const QString& calc) const {
        if (calc == "{GetNormaFonseca/10}") return TextoNumero(GetNormaFonseca(tra.DataExame) / 10);
        return calc;
    }
};

}  // namespace lumeno::teste
