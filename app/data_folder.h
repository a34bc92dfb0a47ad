#pragma once
// The data folder of the run: DirDados and DirRede, the drive probe, the practice file
// (TZ.CNF) and the chooser CnfKdd when the folder holds no register.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace lumeno {

// A folder has been accepted in the chooser during this run.
inline bool DirDadosAceito = false;
// The eleven lines of the practice file (1..11); line 1 is NomeCli.
inline std::array<QString, 12> LinhasCnfEdicao;

// Language preset: DirProg + "DADOS/" (0), "DATOS/" (1); "" for any other language.
QString PresetDirDados(int16_t idioma);
// A data folder the program can work in: writable, with a non-empty ZUVID.DAT.
bool DirDadosValido(const QString& dir);
// What the chooser accepts: non-empty ZUVID.ICD, INM, ISN and DAT and VERSAO.DAT "VL-6.".
bool PastaDadosAceita(const QString& dir);
// First line of the folder's VERSAO.DAT ("" when missing, or when it could not be read: said
// with the file and the reason); "" as folder means DirDados.
QString VersaoDat(const QString& dir);
// The count of the folder's ZUVID.INM; -1 when it is missing, or could not be read (said with
// the file and the reason).
int32_t LerTotPacientes(const QString& dir);

// Sets DirDados and DirRede, shows the folder and opens the chooser when the folder is
// not valid. After a fatal answer FlagSaindo is raised.
void IniciarDirDados();
// Probes the folder for writing; error 75 explains the read-only share and ends the run
// (false).
bool VerifDriveGravavel(const QString& dir);
void LerCnfEdicao();

// Tests: the error number the drive probe reports instead of trying (0: try for real).
void SetErroSondaDrive(int32_t erro);


}  // namespace lumeno
