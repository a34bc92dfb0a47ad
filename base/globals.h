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

// The time of the last user action (milliseconds since the epoch, from the program's clock).
inline int64_t UltAtividade = 0;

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

// The practice's name, line 1 of TZ.CNF (the about box shows it)
inline QString NomeCli;

// Characters not allowed in names (built at start-up); read by VerifCaracteres
inline QString CharsInvalidos;
// Caption of the running progress gauge (DrawProgresso)
inline QString EstadoSub;
// The zoom lens's origin (DrawZoom): left and top of the part shown, in pixels of the source
// box; 0 at start, kept for the run and shared by every window that shows a lens.
struct OrigemZoom {
    float X = 0.0f;
    float Y = 0.0f;
};
inline OrigemZoom EstadoZoom;
// The maker's contact texts by language number (0..10), filled at start-up
inline std::array<QString, 11> EmpresaNome;
inline std::array<QString, 11> EmpresaEndereco;
inline std::array<QString, 11> EmpresaFone;
inline std::array<QString, 11> EmpresaFax;
inline std::array<QString, 11> EmpresaHomePage;
inline std::array<QString, 11> EmpresaEmail;
// The program's command line, without the program's own name
inline QString LinhaComando;
// The application's help file (TESY60.HLP), set when the main window loads
inline QString ArqAjuda;
// Exam types 1..5: "LAT" ... "SOR" and their translated names, set when the main window loads
inline std::array<QString, 6> TipoExameCod;
inline std::array<QString, 6> TipoExameNome;

// Measurement run of the analyses
inline QString AnaSexoPac;
inline int16_t AnaTipoExame = 0;
inline QString AnaPtsUsados;
inline QString AnaPtsFaltando;

// Printer state (set by LerDimImpressora; chosen in the printer window) and report globals
inline float PrnTwipsX = 0.0f;
inline float PrnTwipsY = 0.0f;
inline int16_t PrnLargura = 0;
inline int16_t PrnAltura = 0;
inline int16_t PrnOrientacao = 0;
inline int16_t PrnPapel = 0;
inline int16_t PrnQualidade = 0;
inline std::array<QString, 151> RelColunas;   // 1..150
inline int16_t LargRelat = 0;
// Report colours (&HBBGGRR), filled when the main window loads (MontPaletas)
inline std::array<int32_t, 16> Paleta16{};
inline std::array<int32_t, 8> PaletaClara{};  // 1..7
// Paper table (InclPapel), rows 1..20
inline int16_t QtdPapel = 0;
inline std::array<int16_t, 21> CodPapel{};
inline std::array<float, 21> LargPapel{};
inline std::array<float, 21> AltPapel{};
inline std::array<QString, 21> NomePapel;

}  // namespace lumeno
