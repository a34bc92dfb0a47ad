#pragma once
// The analysis tracing's dispatcher: from the chosen analysis's code to its drawing script,
// run on the tracing window's state. The scripts are bound into their slots by the modules
// that hold them (and by tests), one call per script.
#include <QString>
#include <functional>
#include <vector>

#include "tracing/scripts/estado_fchtra.h"

namespace lumeno {

class MotorTraco;

using ScriptTracado = std::function<void(MotorTraco&)>;

struct LinhaTracado {
    QString Codigo;   // compared exactly
    QString Script;   // "" when the code draws nothing
};

// The 61 codes in the order they are compared.
const std::vector<LinhaTracado>& TabelaTracados();
// The 53 script names, in table order.
std::vector<QString> NomesScripts();

// Binds a script to its slot, named as in the table ("TracadoSteiner") or by one of its
// codes ("STEINER"); every code of that script runs it. An empty script empties the slot.
// False for a name that is neither.
bool SetScriptTracado(const QString& nome, ScriptTracado script);
// Whether the slot of a script (by name or code) holds a script.
bool ScriptVinculado(const QString& nome);
// How many times a slot has been emptied: slots once filled stay filled until it changes.
int SlotsEsvaziados();

// The tracing window's analysis drawing, one run for the exam on screen: resets the missing codes, the
// derived landmarks, the drawing window and the two dimension colours, copies the tracing's
// landmarks, runs the script of the analysis's code on SaidaTraco's target, then, in master
// mode, reports the codes the script used that the analysis's list lacks.
void TracarAnalise(EstadoFchTra& e);

}  // namespace lumeno
