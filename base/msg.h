#pragma once
// The program's one message box. Callers fill MsgLin(1..n) (and MsgEd for input rows),
// call Msg and read Resposta: the chosen button's caption as written, "" after Esc.
//
// Test seam: with an answer queue, Msg opens no window, records the message and takes
// the next queued answer. Without a queue the real window (WinMsg) is shown.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumeno {

void Msg(QString& fig, int16_t n, QString& botoes, int32_t ajuda);
// The same, for callers passing literals.
void Msg(const QString& fig, int n, const QString& botoes = QString(), int ajuda = 0);

struct MsgRegistro {
    QString fig;
    QStringList linhas;
    QStringList botoes;  // as shown, after translation ("&Sim", "&Não")
};

namespace MsgTeste {
// Queue answers (button captions as the caller wrote them, "" for Esc); activates the seam.
void Responder(const QStringList& respostas);
bool Ativo();
// Every message recorded while the seam is active, oldest first.
std::vector<MsgRegistro>& Registros();
// Clear the queue and the records and deactivate the seam.
void Limpar();
// Answer queued for the next message; false when the queue is empty (then "" is answered).
bool ProximaResposta(QString& resposta);
}  // namespace MsgTeste

// The window kit installs the real message window here.
using MsgJanelaFn = std::function<void(QString& fig, int16_t n, QString& botoes, int32_t ajuda)>;
void SetMsgJanela(MsgJanelaFn fn);
MsgJanelaFn& MsgJanela();

}  // namespace lumeno
