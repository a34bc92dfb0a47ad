/*
 * Turns the current analysis's code into a drawing in two steps: a fixed table gives the script
 * name for the code, and a map gives the function bound to that name. Binding a script and asking
 * for it go through the same table, by name or by code. TracarAnalise resets the run's state,
 * copies the landmarks, runs the script through a MotorTraco and then reports the codes gathered
 * in CodigosFaltando. Table, map and counter are shared by the whole process and have no lock.
 */
#include "tracing/scripts/dispatch.h"

#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/printer.h"
#include "platform/surface.h"
#include "platform/surface_batch.h"
#include "tracing/files/tracing_files.h"
#include "tracing/scripts/engine.h"
#include "tracing/scripts/scripts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <map>

namespace lumeno {
namespace {

// Two codes may share a script, as FACIAL-L and FAC-LS do; a code with an empty script is known
// but draws nothing. Codes must stay unique, since a search stops at the first match.
const std::vector<LinhaTracado>& Tabela() {
    static const std::vector<LinhaTracado> t = [] {
        const std::pair<const char*, const char*> linhas[] = {
            {"3MOLARES", "Tracado3Molares"}, {"AEREA", "TracadoAerea"},
            {"ALEX", "TracadoAlex"},         {"ANDREWS", ""},
            {"ARCOS", "TracadoArcos"},       {"ARNETT", "TracadoArnett"},
            {"BIMLER", "TracadoBimler"},     {"BIMLERII", "TracadoBimlerII"},
            {"BOLTON", ""},                  {"BORDELI", ""},
            {"BR", "TracadoBr"},             {"CABRERA", "TracadoCabrera"},
            {"CARPAL", "TracadoCarpal"},     {"CEEO", "TracadoCeeo"},
            {"CENO", "TracadoCeno"},         {"CRESCIM", ""},
            {"DELMANTO", "TracadoDelmanto"}, {"DOWNS", "TracadoDowns"},
            {"FACIAL-L", "TracadoFacialL"},  {"FAC-LS", "TracadoFacialL"},
            {"FACIAL-F", "TracadoFacialF"},  {"FAC-FS", "TracadoFacialF"},
            {"FOB-USP", "TracadoFobUsp"},    {"FONSECA", "TracadoFonseca"},
            {"GVOINTER", "TracadoGvoInter"}, {"HOMENETO", "TracadoHomeneto"},
            {"IBEO", "TracadoIbeo"},         {"JARABAK", "TracadoJarabak"},
            {"KORKHAUS", "TracadoKorkhaus"}, {"MACNAMAR", "TracadoMacNamar"},
            {"MOYERS", ""},                  {"NANCE", ""},
            {"PDRFAC", "TracadoPdrFac"},     {"PETROVIC", "TracadoPetrovic"},
            {"PROFIS", "TracadoProfis"},     {"RICK-F07", "TracadoRickF07"},
            {"RICK-F15", "TracadoRickF15"},  {"RICK-F18", "TracadoRickF18"},
            {"RICK-L11", "TracadoRickL11"},  {"RICK-L15", "TracadoRickL15"},
            {"RICK-L33", "TracadoRickL33"},  {"RICK-MOD", "TracadoRickMod"},
            {"ROCABADO", "TracadoRocabado"}, {"SAOS", "TracadoSaos"},
            {"SASSOUNI", "TracadoSassouni"}, {"SCHWARZ", "TracadoSchwarz"},
            {"SORRISO", "TracadoSorriso"},   {"STEINER", "TracadoSteiner"},
            {"TPI", "TracadoTpi"},           {"TREVISI", "TracadoTrevisi"},
            {"TSUJI", "TracadoTsuji"},       {"TWEED", "TracadoTweed"},
            {"UFPR", "TracadoUfpr"},         {"UFPR-DDF", "TracadoUfprDde"},
            {"UNESP", "TracadoUnesp"},       {"UNICAMP", "TracadoUnicamp"},
            {"USP", "TracadoUsp"},           {"USP-UNI", "TracadoUspUni"},
            {"VALIERI", "TracadoValieri"},   {"WITS", "TracadoWits"},
            {"WYLIE", "TracadoWylie"},
        };
        std::vector<LinhaTracado> v;
        for (const auto& [cod, script] : linhas) v.push_back({cod, script});
        return v;
    }();
    return t;
}

// Keyed by script name, not by code, so one binding serves every code of the script. Being local
// to the function, the map is built on first use, even if a binding comes during static
// initialisation.
std::map<QString, ScriptTracado>& Slots() {
    static std::map<QString, ScriptTracado> s;
    return s;
}

// Counts only slots that really held a script, and never goes down.
int esvaziados = 0;

const LinhaTracado* LinhaDoCodigo(const QString& cod) {
    for (const LinhaTracado& l : Tabela())
        if (l.Codigo == cod) return &l;
    return nullptr;
}

// "Copiar": the list, ": ", then each code's number with at least three digits.
void CopiarFaltando(EstadoFchTra& e, const QString& lista) {
    // Items are read from index 1, hence the extra entry; the loop's upper limit keeps it inside
    // the vector whatever count comes back.
    std::vector<QString> v(MaxPontosTra + 1);
    int16_t n = 0;
    SepararStr(lista, " ", n, v);
    QString texto = lista + ": ";
    // The lookup runs without reporting, so it adds nothing to CodigosFaltando. Codes numbered 7
    // and 12 come out as "007" and "012"; one not found would give "000".
    for (int i = 1; i <= std::min<int>(n, MaxPontosTra); ++i)
        texto += " " + Format(LocPontoCod(e, v[i], false), "000");
    if (QClipboard* c = QGuiApplication::clipboard()) {
        c->clear();
        c->setText(texto);
    }
}

}  // namespace

const std::vector<LinhaTracado>& TabelaTracados() { return Tabela(); }

std::vector<QString> NomesScripts() {
    std::vector<QString> v;
    for (const LinhaTracado& l : Tabela())
        if (!l.Script.isEmpty() && std::find(v.begin(), v.end(), l.Script) == v.end()) v.push_back(l.Script);
    return v;
}

bool SetScriptTracado(const QString& nome, ScriptTracado script) {
    QString slot;
    // Either form resolves to the script name: "FAC-LS" fills the slot "TracadoFacialL". Rows
    // without a script are passed over, so "ANDREWS" is refused.
    for (const LinhaTracado& l : Tabela()) {
        if (!l.Script.isEmpty() && (l.Script == nome || l.Codigo == nome)) {
            slot = l.Script;
            break;
        }
    }
    if (slot.isEmpty()) return false;
    if (script) {
        Slots()[slot] = std::move(script);
    } else if (Slots().erase(slot) > 0) {
        ++esvaziados;
    }
    return true;
}

int SlotsEsvaziados() { return esvaziados; }

bool ScriptVinculado(const QString& nome) {
    for (const LinhaTracado& l : Tabela()) {
        if (!l.Script.isEmpty() && (l.Script == nome || l.Codigo == nome)) {
            const auto s = Slots().find(l.Script);
            return s != Slots().end() && static_cast<bool>(s->second);
        }
    }
    return false;
}

void TracarAnalise(EstadoFchTra& e) {
    VincularScriptsAnalises();
    // With no picture to draw on, the run ends before any of the state below is reset.
    const bool tela = e.SaidaTraco.left(3) == "Scr";
    Surface* alvo = tela ? e.SupPic : &Printer();
    if (!alvo) return;

    e.CodigosFaltando = " ";
    DefTipoExame* d = nullptr;
    if (e.TipoAtual >= 0 && e.TipoAtual < static_cast<int>(e.DefTipos.size())) {
        d = &e.DefTipos[e.TipoAtual];
        // Derived landmarks take numbers after the type's own, so the count goes back to its
        // defined value; otherwise each redraw would use up more of the room left.
        d->NumPontos = d->NumPontosDef;
    }
    // The run draws from a copy: derived landmarks never reach the exam's tracing.
    if (e.TracadoTela) {
        e.TrabX = e.TracadoTela->PtX;
        e.TrabY = e.TracadoTela->PtY;
    } else {
        e.TrabX.fill(0.0f);
        e.TrabY.fill(0.0f);
    }
    MotorTraco m(e, *alvo);
    m.DefLimiteJanela();
    m.DrwTraCorCota("VERM");
    // The colour is kept in the window's state and outlasts the run, so it is set before every
    // script.
    e.CorArcoCota = 0xFF00;

    QString cod;
    // Analyses count from 1, and the limit guards the array against a larger NumAnalises. Outside
    // the range no code is set, no row matches and nothing is drawn.
    if (d && e.AnaAtual >= 1 && e.AnaAtual <= std::min<int>(d->NumAnalises, MaxAnalisesTipo))
        cod = d->Analises[e.AnaAtual].Codigo;
    // Without a tracing on screen no script runs, though the window and colours above have already
    // been set.
    if (const LinhaTracado* l = LinhaDoCodigo(cod); l && e.TracadoTela && !l->Script.isEmpty()) {
        const auto s = Slots().find(l->Script);
        if (s != Slots().end() && s->second) {
            // One painter for the whole drawing (a picture box); the report below comes after it.
            const LoteDesenho lote(alvo);
            // A script that fails stops its own drawing; the window goes on.
            try {
                s->second(m);
            } catch (...) {
            }
        }
    }

    // The list was started as a single blank, so it is trimmed before the test for empty.
    const QString faltando = TrimBr(e.CodigosFaltando);
    if (faltando.isEmpty() || FlagMaster == 0) return;
    MsgLin[1] = "Os Pontos " + faltando;
    MsgLin[2] = QString::fromUtf8("estão faltando na lista de pontos desta análise");
    Msg("2", 2, "Copiar,OK");
    if (Resposta == "Copiar") CopiarFaltando(e, faltando);
}

}  // namespace lumeno
