#pragma once
// Module access rights: the answer for a module code and the family's module table.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace lumeno {

struct ModuloDefT {
    int16_t Direito = 0;  // rights number, 1..84
    QString Codigo;
    QString Titulo;
    QString Descricao;
    int16_t Grupo = 0;
};

inline constexpr int MaxModulos = 84;
inline int16_t QtdModulos = 0;
inline std::array<ModuloDefT, MaxModulos + 1> ModuloDef;  // 1..QtdModulos

// The current user's right letter for a module: "A" (all rights) in this edition.
QString GetDireitoModulo(const QString& codigo);
// Tests: called with every code GetDireitoModulo is asked for (nullptr: none).
void SetObservadorDireito(std::function<void(const QString& codigo)> fn);
void MontModulos();
// Appends one entry; in master mode the rights number is checked first. A full table
// takes no more entries.
void IncModulo(int16_t direito, const QString& codigo, const QString& titulo, const QString& descricao,
               int16_t grupo);

}  // namespace lumeno
