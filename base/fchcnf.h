#pragma once
// Record-card settings of the practice, read from TZCAD.FCH in the data folder
// (register/procedures/fchcnf_file.h), with built-in defaults when the file is absent.
#include <QString>
#include <array>
#include <cstdint>

namespace lumeno {

inline constexpr int MaxSituacoes = 30;
inline constexpr int MaxOpcoesStatus = 30;

struct CampoStatusCnf {
    QString Rotulo;
    QString Padrao;
    int16_t QtdOpcoes = 0;
    std::array<QString, MaxOpcoesStatus + 1> CodOpcao;  // 1..QtdOpcoes
    std::array<QString, MaxOpcoesStatus + 1> TxtOpcao;
};

struct FchCnfT {
    QString SituacaoPadrao;
    int16_t QtdSituacoes = 0;
    std::array<QString, MaxSituacoes + 1> Situacao;  // 1..QtdSituacoes
    int16_t Item4 = 0;
    int16_t FlagFoto = 0;
    std::array<QString, 5> Residencial;  // 1..4: city, state, postal code, telephone
    std::array<QString, 5> Comercial;
    std::array<CampoStatusCnf, 9> Status;  // 1..8
    std::array<QString, 5> RotuloObs;      // 1..4
    std::array<QString, 5> PadraoObs;
    std::array<int16_t, 9> Periodo{};      // 1..8, months
};

inline FchCnfT FchCnf;

}  // namespace lumeno
