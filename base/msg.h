#pragma once
// The program's one message box. Callers fill MsgLin(1..n) (and MsgEd for input rows),
// call Msg and read Resposta: the chosen button's caption as written, "" after Esc.
// The same message asked again within one second is not shown: a notice of one button keeps
// Resposta, a question of several buttons answers "" (as Esc).
//
// Test seam: with an answer queue, Msg opens no window, records the message and takes
// the next queued answer; the repeat rule then applies only while the test clock is
// frozen (FixarRelogio), so tests of quick retries see every question. Without a queue the
// box installed at start-up (SetCaixaMsg: the real window WinMsg, shown through AbrirModal)
// is shown, so a test can answer it with a queued action.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumeno {

void Msg(QString& fig, int16_t n, QString& botoes, int32_t ajuda);
// The same, for callers passing literals.
void Msg(const QString& fig, int n, const QString& botoes = QString(), int ajuda = 0);
// The same with one button per item, each caption as given: a comma or "&" in it stays
// part of the text (a caption built from the user's own data).
void MsgBotoes(const QString& fig, int n, const QStringList& botoes);

// The position (1..) of the button that answered the last message shown; 0 after Esc.
// Two buttons may bear the same caption: the position tells them apart.
inline int16_t RespostaBotao = 0;

struct MsgRegistro {
    QString fig;
    QStringList linhas;
    QStringList botoes;     // as the caller wrote them, without "&" (MsgBtn): "Sim", "não"
    QStringList mostrados;  // as shown, translated, with hot keys: "&Sim", "&Não"
};

// The records of the seam; clearing them also forgets the last message shown, so a test
// that clears between cases sees each case's message even when it repeats the last one.
struct RegistrosMsg : std::vector<MsgRegistro> {
    void clear();
};

namespace MsgTeste {
// Queue answers (button captions as the caller wrote them, "" for Esc); activates the seam.
void Responder(const QStringList& respostas);
// Queue answers by button position (1 the first button, 0 Esc); activates the seam.
void ResponderPos(const std::vector<int>& posicoes);
bool Ativo();
// Every message recorded while the seam is active, oldest first.
RegistrosMsg& Registros();
// Clear the queue, the records and the last-shown message; deactivate the seam.
void Limpar();
// Answer queued for the next message; false when the queue is empty (then "" is answered).
bool ProximaResposta(QString& resposta);
// Forget the last message shown, so the next one is never taken for a repeat.
void EsquecerUltima();
}  // namespace MsgTeste

// One button of a message, as laid out.
struct BotaoMsg {
    QString original;  // caption as the caller wrote it, without "&" (MsgBtn; kept in MsgBotoes)
    QString caption;   // translated, standard form, hot key, first letter upper-cased
    int32_t cor = 0;   // ForeColor from the standard captions (0 when none matched)
    bool cancela = false;  // tag "C": the caption began with a lower-case letter
};

// Steps 4 to 6 and the three caption passes: "" becomes "OK", ",Ajuda" is appended for a
// help id above 0, at most 8 captions. Sets MsgAjuda and MsgBtn.
std::vector<BotaoMsg> MontarBotoesMsg(QString& botoes, int32_t ajuda);

// The help the "Ajuda" button calls with MsgAjuda: AjudaForm, or the function set here.
using AjudaFn = std::function<void(int32_t)>;
void SetAjudaMsg(AjudaFn fn);
void ChamarAjudaMsg(int32_t id);

// A replacement for the real window (kept for callers that install their own).
using MsgJanelaFn = std::function<void(QString& fig, int16_t n, QString& botoes, int32_t ajuda)>;
void SetMsgJanela(MsgJanelaFn fn);
MsgJanelaFn& MsgJanela();

// The box shown when neither the seam nor a replacement answers, installed at start-up
// (InstalarWinMsg); it answers false when it cannot show a window. Without one, or when it
// cannot, the lines go to stderr and the first button answers.
using CaixaMsgFn = std::function<bool(QString& fig, int16_t n, QString& botoes, int32_t ajuda)>;
void SetCaixaMsg(CaixaMsgFn fn);

}  // namespace lumeno
