#pragma once
// The program's fixed words in the language of the run, the code letters chosen by
// language, the standard button table and the country labels of COUNTRY<n>.CNF.
#include <QString>
#include <array>
#include <cstdint>

namespace lumeno {

// Words (TxtSomenteConsulta lives with the globals).
inline QString TxtDia;
inline QString TxtMes;
inline QString TxtMeses;
inline QString TxtAno;
inline QString TxtAnos;
inline QString TxtTot;
inline QString TxtCancelar;

inline std::array<QString, 8> DiaSemAbrev;   // 1..7, 1 = Sunday
inline std::array<QString, 13> MesAbrev;     // 1..12

inline constexpr int MaxStatusDente = 12;
inline std::array<QString, MaxStatusDente + 1> CodStatusDente;  // 1..QtdStatusDente
inline int16_t QtdStatusDente = 0;

// Standard buttons, slots 1..QtdBtnPadrao.
inline constexpr int MaxBtnPadrao = 20;
inline int16_t QtdBtnPadrao = 0;
inline std::array<QString, MaxBtnPadrao + 1> TitBtnPadrao;    // caption with its "&"
inline std::array<QString, MaxBtnPadrao + 1> TeclaBtnPadrao;  // hot-key letter
inline std::array<int32_t, MaxBtnPadrao + 1> CorBtnPadrao{};  // red + 256 green + 65536 blue

// Country labels.
inline QString LblRG = "RG";
inline QString LblCPF = "CPF";
inline QString LblCNPJ = "CNPJ";
inline QString LblNFisc = "N.Fisc";
inline QString LblCEP = "CEP";
inline QString LblInscrEst = "Inscr.Est";
inline QString LblCRO = "CRO";
inline QString MoedaSing = "Real";
inline QString MoedaPlur = "Reais";
inline QString CentavoSing = "Centavo";
inline QString CentavoPlur = "Centavos";

// The button list of a language (0, 1, 2; any other gives Portuguese).
QString ListaBtnPadrao(int idioma);
// Colour of a button code ("Inc", "Exc", ...); black for any other.
int32_t CorCodBtnPadrao(const QString& codigo);

void MontTextosIdioma();
void MontBtnPadrao(const QString& lista);
// A caption beginning like a standard button's gets its hot-key letter; true when one
// matched (cor then set to the button's colour).
bool PadrCaption(QString& caption, int32_t& cor);
void LerCountry();

// Years and months from data1 to data2 (day numbers): "5 Anos 3 Meses", short "5a3m".
// Either date DataNula, or no whole calendar month between them: "".
QString CalcIdadeTxt(int32_t data1, int32_t data2, int16_t longo);

}  // namespace lumeno
