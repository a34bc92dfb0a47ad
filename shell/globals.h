#pragma once
// Program-wide state: the globals every window shares, under their own names.
// Flags are Integers holding -1 (True) or 0 (False); FlagMaster holds 1 when raised.
// Folders end with "/".
#include <QString>
#include <array>
#include <cstdint>

namespace lumeno {

// Folders
inline QString DirProg;
inline QString DirDados;
inline QString DirRede;

// Product identity
inline QString TitProduto;
inline QString NomeProduto;
inline QString ArqProduto;
inline QString CodEdicao;

// Run flags
inline int16_t FlagConsulta = 0;
inline int16_t FlagMaster = 0;
inline int16_t FlagTrace = 0;
inline int16_t FlagSaindo = 0;

// Workstation, user and language
inline QString LetraTerminal;
inline QString NomeUsuario;
inline int16_t NumUsuario = 0;
inline int16_t NumIdioma = 0;

// Patient register files kept open for the run
inline int16_t NrArqCad = 0;
inline std::array<int16_t, 3> NrArqInd{};

// Main list state, and the chooser's copy
inline int16_t OrdLista = 0;
inline int32_t PosLista = 0;
inline int32_t TopoLista = 0;
inline int16_t OrdListaMnu = 0;
inline int32_t TopoListaMnu = 0;
inline int32_t PosListaMnu = 0;

// Current patient
inline int32_t RCadPac = 0;
inline int32_t NrCadPac = 0;
inline QString NomePac;
inline int16_t PacPendente = 0;

// Opening windows
inline int16_t FrmEditavel = 0;
inline std::array<float, 1> TmrAbertura{};
inline QString TxtSomenteConsulta;

// Screen measures
inline float TwipsX = 15.0f;
inline float TwipsY = 15.0f;
inline int32_t AltTitulo = 0;
inline int32_t AltMenu = 0;
inline int32_t LargBorda = 0;
inline float LargCaracter = 0.0f;

// Keyboard
inline int16_t EnterVolta = 0;

// Message box
inline std::array<QString, 13> MsgLin;   // 1..12 used
inline std::array<QString, 13> MsgEd;    // 1..12 used
inline std::array<QString, 13> MsgBtn;   // 1..12 used
inline int32_t MsgAjuda = 0;

// Dialog protocol: never cleared between calls.
inline std::array<int16_t, 2001> ParmInt{};
inline std::array<int32_t, 2001> ParmLng{};
inline std::array<float, 2001> ParmSng{};
inline std::array<QString, 2001> ParmStr;
inline QString Resposta;

// Letters of the sex and civil-status codes (the code + 1 picks the letter)
inline QString CodSexo = " MF";
inline QString CodECivil = " SCVDAO";

// Regional settings, set once at start-up
inline QString FmtData = "dd/mm/yyyy";
inline QString SepData = "/";
inline QString SepDecimal = ",";
inline QString SepMilhar = ".";
inline QString SimbMoeda = "R$";

// Characters not allowed in names (built at start-up); read by VerifCaracteres
inline QString CharsInvalidos;
// Caption of the running progress gauge (DrawProgresso)
inline QString EstadoSub;
// The maker's contact texts by language number (0..10), filled at start-up
inline std::array<QString, 11> EmpresaNome;
inline std::array<QString, 11> EmpresaEndereco;
inline std::array<QString, 11> EmpresaFone;
inline std::array<QString, 11> EmpresaFax;
inline std::array<QString, 11> EmpresaHomePage;
inline std::array<QString, 11> EmpresaEmail;
// The practice's name, line 1 of the practice file
inline QString NomeCli;
// The program's command line, without the program's own name
inline QString LinhaComando;

// Measurement run of the analyses
inline QString AnaSexoPac;
inline int16_t AnaTipoExame = 0;
inline QString AnaPtsUsados;
inline QString AnaPtsFaltando;

}  // namespace lumeno
