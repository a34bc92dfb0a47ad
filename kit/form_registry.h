#pragma once
// The registry that makes each window from its name, so one window opens another without
// including it (the program's table of windows is installed into it at start-up), and the
// form stack with the patient's caption. Opening a patient's window: register/procedures/form_opening.h.
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace lumeno {

// --- Window registry -----------------------------------------------------------------

// Makes the window of a name (FchCad, FchImg, FchTra, FchCef, ArqChk, CnfPrn, UtlHor,
// UtlCal, Calendar, HlpSob, LocDad ...). Its constructor is the window's load: it reads
// FrmEditavel and the current patient there.
using CriadorJanela = std::function<std::unique_ptr<QDialog>(QWidget* pai)>;
void RegistrarJanela(const QString& nome, CriadorJanela fabrica);
// The program's own windows by name. Installing adds those not registered already and
// keeps them as the windows RemoverRegistroJanela brings back.
using TabelaJanelas = std::map<QString, CriadorJanela>;
void InstalarTabelaJanelas(const TabelaJanelas& tabela);
// Forget a registration (tests): the program's own window comes back, or the stand-in.
void RemoverRegistroJanela(const QString& nome);
bool JanelaRegistrada(const QString& nome);
// The registered window, or a plain stand-in dialog named nome with its caption.
std::unique_ptr<QDialog> CriarJanela(const QString& nome, QWidget* pai);
// Caption of a window not built yet ("Ficha de Cadastro" for FchCad); "" for unknown names.
QString CaptionPadrao(const QString& nome);

// --- Form stack ----------------------------------------------------------------------

constexpr int MaxPilhaForms = 50;
inline std::array<QString, MaxPilhaForms + 1> PilhaForms;  // 1..QtdPilhaForms
inline int16_t QtdPilhaForms = 0;
inline int16_t NrArqLock = 0;

// Pushes the name; false after "Esta janela já está aberta" when it is on the stack (or
// the stack is full).
bool EmpilharForm(const QString& nome);
// Pops the top, telling when it is not the name given.
void FrmClose(const QString& nome);

// " (00123-TESTE)" after the caption's text before its first " (", unless it holds Chr(1).
void UpdCaptionPac(QWidget& janela);
// The consult-only suffix when FrmEditavel is False.
void UpdCaptionConsulta(QWidget& janela);
QString CaptionComPaciente(const QString& caption, int32_t nrCad, const QString& nome);

// Tests: back to an empty stack.
void ReiniciarPilhaForms();

}  // namespace lumeno
