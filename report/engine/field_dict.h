#pragma once
// Field dictionaries: the patient fields documents and reports can use, each with its
// type and width, its code for GetCpoCad, its key in square brackets and its caption,
// grouped under titles. Index 0 of every array stays empty.
#include <QString>
#include <array>
#include <cstdint>

namespace lumeno {

struct DicCampos {
    int16_t QtdGrupos = 0;
    std::array<int16_t, 31> IniGrupo{};
    std::array<QString, 31> TitGrupo;
    int16_t QtdCampos = 0;
    std::array<QString, 101> FmtCampo;
    std::array<QString, 101> CodCampo;
    std::array<QString, 101> ChvCampo;
    std::array<QString, 101> TitCampo;
};

inline DicCampos DicCamposPac;

// Builds DicCamposPac (translated titles and entries), then LerTitCamposFch.
void MontCamposPac();
// The other dictionaries of the family: this edition has none of them.
void MontCamposOrc();
void MontCamposDen();
void MontCamposAgenda();
void MontCamposVar();
// Starts a group of the dictionary named by id ("PAC"); any other id changes nothing.
void InclGrupoCampos(const QString& id, const QString& titulo);
// Adds one field from its entry line: type and width (1-3), code (6-10), key from 13 up
// to the first blank, caption after it. A line without key counts an entry and sets nothing.
void InclCampoPac(const QString& linha);
// The status and observation captions from TZCAD.FCH of the data folder. A busy file is
// tried once every PassoRetry(), at most MaxTentativas times; a file that ends early
// keeps what was read.
void LerTitCamposFch();
// Index (1..QtdCampos) of a code, 0 when absent.
int16_t LocCampoPac(const QString& codigo);

// Caption of a patient field of DicCamposPac ("PStt1" -> "Status1"); before the dictionary
// is built, the caption it starts with.
QString LegendaCampoPac(const QString& codigo);

}  // namespace lumeno
