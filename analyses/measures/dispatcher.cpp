/*
 * Runs the measurement procedure bound to an analysis code and finishes the exam's column of
 * values. A table built once links each code to its tracing letters and procedure, and a caller
 * may replace a procedure. During a run, each load through CarregarTracado adds to file-wide
 * counters and flags, from which MedirAnalise afterwards decides whether the run failed and which
 * date the exam gets. These are shared and reset at the start, so runs must not overlap or nest.
 */
#include "analyses/measures/dispatcher.h"

#include "analyses/measures/measure.h"
#include "analyses/measures/measures.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/translation.h"
#include "register/data/patient_file.h"
#include "register/data/patient_record.h"
#include "tracing/files/analysis_defs.h"
#include "tracing/files/measurement_tracing.h"

namespace lumeno {
namespace {

int g_cargas = 0;          // tracings loaded during the current run
bool g_achado = false;     // whether one of them was found
bool g_falhou = false;     // whether one of them could not be read
int32_t g_dataAchada = 0;  // the date of the last one found

void MedirBorderli(TabValoresExame& v, int exame) {
    // Sets values 1 to 16 to 0 and loads no tracing, so the exam's date stays as it was.
    for (int k = 1; k <= 16; ++k) v[k][exame] = 0.0f;
}

// The measurement procedure of each code; Borderli, which loads nothing, is the dispatcher's
// own, and a code without one runs the common frame.
ProcMedicao ProcEmbutido(const QString& codigo) {
    using Proc = void (*)(TabValoresExame&, int);
    static const std::vector<std::pair<const char*, Proc>> procs = {
        {"Arnett", MedirArnett},       {"Moyers", MedirMoyers},       {"Bolton", MedirBolton},
        {"Rick-F07", MedirRickF07},    {"Rick-F18", MedirRickF18},    {"Rick-F15", MedirRickF15},
        {"Rick-L11", MedirRickL11},    {"Rick-L15", MedirRickL15},    {"Rick-L33", MedirRickL33},
        {"Rick-Mod", MedirRickMod},    {"UFPR", MedirUfpr},           {"UFPR-DDF", MedirUfprDdf},
        {"USP", MedirUsp},             {"USP-UNI", MedirUspUni},      {"FOB-USP", MedirFobUsp},
        {"Nance", MedirNance},         {"Aereas", MedirAereas},       {"Korkhaus", MedirKorkhaus},
        {"FACIAL-L", MedirFacialL},    {"FACIAL-F", MedirFacialF},    {"FAC-LS", MedirFacLS},
        {"FAC-FS", MedirFacFS},        {"PDRFAC", MedirPdrFac},       {"SORRISO", MedirSorriso},
        {"GVOINTER", MedirGvoInter},   {"SAOS", MedirSaos},
        {"3Molares", Medir3Molares},   {"ALEX", MedirAlex},           {"Andrews", MedirAndrews},
        {"CABRERA", MedirCabrera},     {"Bimler", MedirBimler},       {"BimlerII", MedirBimlerII},
        {"CEEO", MedirCeeo},           {"Delmanto", MedirDelmanto},   {"Jarabak", MedirJarabak},
        {"HOMENETO", MedirHomeneto},   {"IBEO", MedirIbeo},           {"CENO", MedirCeno},
        {"MacNamar", MedirMacNamar},   {"Profis", MedirProfis},       {"Sassouni", MedirSassouni},
        {"Steiner", MedirSteiner},     {"TPi", MedirTpi},             {"Tweed", MedirTweed},
        {"UNESP", MedirUnesp},         {"Tsuji", MedirTsuji},         {"WITS", MedirWits},
        {"Wylie", MedirWylie},         {"Petrovic", MedirPetrovic},   {"Carpal", MedirCarpal},
        {"Rocabado", MedirRocabado},   {"Schwarz", MedirSchwarz},     {"Downs", MedirDowns},
        {"Trevisi", MedirTrevisi},     {"UNICAMP", MedirUnicamp},     {"VALIERI", MedirValieri},
        {"BR", MedirBr},               {"FONSECA", MedirFonseca},
    };
    // The comparison is exact, case included, so "BimlerII" is never taken for "Bimler".
    for (const auto& [cod, proc] : procs)
        if (codigo == QLatin1String(cod)) return proc;
    // An empty procedure tells MedirAnalise to use its own branch for Borderli or the common
    // frame.
    return {};
}

std::vector<LinhaDespacho>& Tabela() {
    // Built at the first call, so a procedure can be bound before any run whatever the order of
    // start-up. The reference is to the one shared table, and a replacement lasts until the next
    // one.
    static std::vector<LinhaDespacho> t = [] {
        const std::vector<std::pair<const char*, const char*>> linhas = {
            {"3Molares", "L"}, {"ALEX", "L"},     {"Andrews", "L"},  {"CABRERA", "L"},  {"Arnett", "L"},
            {"Borderli", ""},  {"Bimler", "L"},   {"BimlerII", "L"}, {"CEEO", "L"},     {"Delmanto", "L"},
            {"Jarabak", "L"},  {"HOMENETO", "L"}, {"IBEO", "L"},     {"CENO", "L"},     {"MacNamar", "L"},
            {"Moyers", "M"},   {"Bolton", "M"},   {"Profis", "L"},   {"Rick-F07", "F"}, {"Rick-F18", "F"},
            {"Rick-F15", "F"}, {"Rick-L11", "L"}, {"Rick-L15", "L"}, {"Rick-L33", "L"}, {"Rick-Mod", "M"},
            {"Sassouni", "L"}, {"Steiner", "L"},  {"TPi", "L"},      {"Tweed", "L"},    {"UFPR", "L"},
            {"UFPR-DDF", "L"}, {"UNESP", "L"},    {"USP", "L"},      {"USP-UNI", "L"},  {"FOB-USP", "L"},
            {"Tsuji", "L"},    {"WITS", "L"},     {"Wylie", "L"},    {"Nance", "M"},    {"Petrovic", "L"},
            {"Carpal", "C"},   {"Aereas", "L"},   {"Rocabado", "L"}, {"Schwarz", "L"},  {"Korkhaus", "M"},
            {"Downs", "L"},    {"Trevisi", "L"},  {"UNICAMP", "L"},  {"FACIAL-L", "L"}, {"FACIAL-F", "F"},
            {"FAC-LS", "L"},   {"FAC-FS", "F"},   {"PDRFAC", "FL"},  {"SORRISO", "S"},  {"VALIERI", "L"},
            {"BR", "L"},       {"FONSECA", "L"},  {"GVOINTER", "MLMLS"}, {"SAOS", "L"},
        };
        std::vector<LinhaDespacho> v;
        for (const auto& [cod, letras] : linhas) v.push_back({cod, letras, ProcEmbutido(cod)});
        return v;
    }();
    return t;
}

// Until a code's own procedure is bound, it runs the frame alone.
void Moldura(const LinhaDespacho& linha, TabValoresExame&, int exame) {
    if (linha.Letras.isEmpty()) return;
    // Only the first letter is loaded. The answer is not needed here, because the load leaves its
    // outcome in the counters that MedirAnalise reads.
    CarregarTracado(linha.Letras.left(1), exame);
}

}  // namespace

const std::vector<LinhaDespacho>& TabelaDespacho() { return Tabela(); }

void SetProcMedicao(const QString& codigo, ProcMedicao proc) {
    // An empty procedure restores the built-in one, and an unknown code changes nothing. Moving
    // from proc inside the loop relies on each code having a single row; a second row would find
    // it already moved from.
    for (LinhaDespacho& l : Tabela())
        if (l.Codigo == codigo) l.Proc = proc ? std::move(proc) : ProcEmbutido(codigo);
}

bool CarregarTracado(const QString& letra, int exame) {
    // Counted even when the tracing turns out to be missing, so that a run which found nothing can
    // be told from one which loaded nothing.
    ++g_cargas;
    LerTraAnalise(letra, exame);
    // Only ever set here, never cleared: one unreadable tracing fails the whole run, even if later
    // ones load well.
    if (TraMedicao.Falhou) g_falhou = true;
    if (TraMedicao.Lido) {
        g_achado = true;
        g_dataAchada = TraMedicao.DataExame;
    }
    return TraMedicao.Lido;
}

bool LerPacienteMedicao(RegCad& reg) {
    if (LerRegCadDito(RCadPac, reg)) return true;
    // Raises the same flag as an unreadable tracing, so a procedure that calls this and gets false
    // also makes MedirAnalise return false.
    g_falhou = true;
    return false;
}

bool MedirAnalise(const QString& codAnalise, TabValoresExame& valores, int exame, int tipoExame) {
    // A column outside 0 to 4 is left alone and answered with true, since false is kept for data
    // that could not be read.
    if (exame < 0 || exame > 4) return true;
    g_falhou = false;
    RegCad reg;
    if (!LerPacienteMedicao(reg)) return false;
    AnaSexoPac = GetCpoCad(reg, "PSexo");
    // Emptied before the run because its content is shown at the end; leftovers would be reported
    // for this exam.
    AnaPtsFaltando.clear();
    // Types 3 and 4 start with an empty list, and a type outside 1 to 5 leaves the list as it
    // stands.
    switch (tipoExame) {
        case 1: AnaPtsUsados = "001 065"; break;
        case 2: AnaPtsUsados = "004 003"; break;
        case 3:
        case 4: AnaPtsUsados.clear(); break;
        case 5: AnaPtsUsados = "011 012"; break;
        default: break;
    }
    AnaTipoExame = static_cast<int16_t>(tipoExame);

    // Reset right before the procedure runs, so the counters cover its loads alone.
    g_cargas = 0;
    g_achado = false;
    g_falhou = false;
    for (const LinhaDespacho& l : Tabela()) {
        if (l.Codigo != codAnalise) continue;
        // The built-in Borderli routine runs only while no procedure has been bound to that code.
        if (l.Codigo == "Borderli" && !l.Proc) MedirBorderli(valores, exame);
        else if (l.Proc) l.Proc(valores, exame);
        else Moldura(l, valores, exame);
        break;
    }
    // Leaves before the date, the rounding and the message. Values the procedure has already
    // written stay in the column unrounded, so a caller must not use them after false.
    if (g_falhou) return false;
    // The exam's date is that of the last tracing the run found, so a later tracing that is
    // missing does not cost the exam its date; no date when none was found, and a run that
    // loaded nothing leaves it as it was.
    if (g_cargas > 0) valores[0][exame] = g_achado ? static_cast<float>(g_dataAchada) : static_cast<float>(DataNula);

    if (FlagMaster != 0) CopiarListaPontos(codAnalise, tipoExame);
    // Starts at 1 because row 0 holds the date, which must not be rounded as a measure. The table
    // needs rows up to 99.
    for (int k = 1; k <= 99; ++k) valores[k][exame] = ArredMedida(valores[k][exame]);
    // Missing points bring a message but not a failure: the run still returns true.
    if (!AnaPtsFaltando.isEmpty()) {
        MsgLin[1] = TradTxtMod("Os seguintes pontos não foram marcados.");
        MsgLin[2] = AnaPtsFaltando;
        Msg("3", 2, "OK");
    }
    return true;
}

}  // namespace lumeno
