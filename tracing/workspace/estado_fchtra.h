#pragma once
// The tracing window's data: what the window shows and edits, and what the tracing engine
// draws from. Plain data, no widgets; the window holds one, the engine works on it.
#include <QString>
#include <cstdint>
#include <span>

#include "tracing/scripts/engine_state.h"

namespace lumeno {

struct EstadoFchTra {
    // --- The window: patient, exam on screen, layout, edits ---------------------------

    // --- The tracing engine: output, widths, colours, analysis on screen ---------------
    QString SaidaTraco = "Scr";          // "Scr": the picture SupPic; anything else the printer
    float FatorPrn = 1.0f;               // printer pixels per width unit: 9.6 / PrnTwipsX
    std::array<QString, 9> CorNome;      // colour words 1..8 (PreencherTabCores)
    std::array<int32_t, 9> CorValor{};
    QString CodigosSeq = " ";            // " " + each landmark code of the analysis + " "
    QString CodigosFaltando = " ";       // codes a run used that CodigosSeq lacks (master mode)
    int16_t AnaAtual = 0;                // analysis of TipoAtual, 1-based; 0 none
    int16_t TipoAtual = 0;               // exam type on screen, 1..5
    // The window's definition tables by exam type 0..5 (NumPontos, NumPontosDef, Pontos,
    // Analises); derived landmarks are appended to the type's Pontos after NumPontosDef.
    std::span<DefTipoExame> DefTipos;
    TabNormas NormasAnalise;
    bool CkCot = false;                  // the dimension layer
    int LargImgA = 0;                    // image A in pixels
    int AltImgA = 0;
    Surface* SupPic = nullptr;           // the picture's surface
    const TracadoExame* TracadoTela = nullptr;  // the tracing of the exam on screen
    // A run works on a copy of the landmarks, so derived ones never reach the tracing.
    std::array<float, 251> TrabX{};
    std::array<float, 251> TrabY{};
    JanelaTraco LimJanela{};
    int32_t CorCotas = 0xFF;
    int32_t CorArcoCota = 0xFF00;
};

}  // namespace lumeno
