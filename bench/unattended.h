#pragma once
// Benchmarks run with no display and no one to answer. SemEspera (once, in main, before
// anything can ask) installs the program's table of windows, answers every message from the test seam's queue, or with Esc when
// nothing is queued, and closes modal windows at once. A message that found no queued
// answer, or a modal window closed unanswered, while a Vigia lives is the benchmark's error
// (SkipWithError): its figures would time a question nobody asked for.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

#include "app/form_open.h"
#include "base/globals.h"
#include "base/msg.h"
#include "kit/modal.h"

namespace lumeno::bench {

struct Desatendido {
    bool instalado = false;
    int semResposta = 0;
    QStringList ultima;
};

inline Desatendido& EstadoDesatendido() {
    static Desatendido d;
    return d;
}

inline void SemEspera() {
    EstadoDesatendido().instalado = true;
    // The program's windows, as start-up installs them.
    InstalarJanelasPrograma();
    ModalTeste::FecharSemAcao(true);
    SetMsgJanela([](QString& fig, int16_t n, QString& botoes, int32_t) {
        MsgRegistro r;
        r.fig = fig;
        for (int i = 1; i <= n && i <= 12; ++i) r.linhas << MsgLin[i];
        r.botoes = botoes.split(',');
        QString resposta;
        if (!MsgTeste::ProximaResposta(resposta)) {
            ++EstadoDesatendido().semResposta;
            EstadoDesatendido().ultima = r.linhas;
        }
        Resposta = resposta;
        MsgTeste::Registros().push_back(r);
    });
}

// Lives for one benchmark run; checks at its end.
class Vigia {
public:
    explicit Vigia(benchmark::State& st) : st_(st) {
        if (!EstadoDesatendido().instalado) SemEspera();
        msgs_ = EstadoDesatendido().semResposta;
        modais_ = ModalTeste::Fechadas();
    }
    ~Vigia() {
        if (EstadoDesatendido().semResposta > msgs_) {
            const std::string texto = ("message box shown: " + EstadoDesatendido().ultima.join(" / ")).toStdString();
            st_.SkipWithError(texto.c_str());
        } else if (ModalTeste::Fechadas() > modais_) {
            st_.SkipWithError("modal window shown");
        }
    }
    Vigia(const Vigia&) = delete;
    Vigia& operator=(const Vigia&) = delete;

private:
    benchmark::State& st_;
    int msgs_ = 0;
    int modais_ = 0;
};

}  // namespace lumeno::bench
