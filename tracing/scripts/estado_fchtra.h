#pragma once
// The tracing window's data: what the window shows and edits, and what the tracing engine
// draws from. Plain data, no widgets; the window holds one, the engine works on it.
#include <QString>
#include <array>
#include <cstdint>
#include <span>

#include "tracing/files/tracing_files.h"
#include "tracing/scripts/engine_state.h"

namespace lumeno {

struct EstadoFchTra {
    // --- The window: patient, exam on screen, layout, edits ---------------------------
    QString CaptionBase;       // the caption before the standard set-up
    // TipoAtual (exam type on screen, 1..5; 0 before the first exam) is shared with the engine.
    int16_t NumExameAtual = 0; // exam number on screen, 1..5
    int16_t IndExameAtual = 0; // 5 x (type - 1) + number
    int16_t ImagemAtual = 1;   // 1 image A, 2 image B; also the selected tab
    QString ModoEdicao;        // the marking mode: always "" here
    std::array<QString, 3> TabItem;  // 1..2: caption "@" colour
    std::array<int32_t, 3> TabCor{};
    bool PrimeiraAtivacao = false;
    int16_t ShiftTeclado = 0;  // Shift of the last key-down (1 Shift, 2 Ctrl, 4 Alt)
    // The tracing of the exam on screen, and whether it differs from its files: set by the
    // deletions, a changed date, a clean-up that removed a line, unmarking and import;
    // cleared by a read and by a successful write.
    TracadoExame Tra;
    bool TracadoAlterado = false;
    // The pointer over the picture: button held, last position in the picture's cm scale.
    int16_t BotaoMouse = 0;
    float UltPosX = 0.0f;
    float UltPosY = 0.0f;
    // The layout's lines in twips (inner size, right column, bottom row, tool row).
    double LayW = 0, LayH = 0, LayXR = 0, LayYB = 0, LayYT = 0;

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
