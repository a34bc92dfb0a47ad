#pragma once
// Readable tables of the sample analysis definitions.
#include <vector>

namespace lumeno::mundo {

struct TabPonto {
    const char* cod;
    const char* nome;
    const char* ferramenta;  // construction tool, "" when marked directly
    int legenda;             // 1..9
    const char* dica;
};

struct TabAnalise {
    const char* titulo;
    bool comparar;
    const char* codigo;   // the analysis code of the definition file
    const char* pontos;   // landmark codes its drawing and measurement use, blank-separated
};

struct TabTipo {
    const char* palavra;  // LAT, FRO, MOD, CAR, SOR
    const std::vector<TabPonto>& pontos;
    const std::vector<TabAnalise>& analises;
};

const TabTipo& TabelaTipo(int tipo);  // 1..5

}  // namespace lumeno::mundo
