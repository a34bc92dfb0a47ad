#include "base/msg.h"

#include <QTextStream>
#include <deque>

#include "shell/globals.h"

namespace lumeno {
namespace {
bool g_ativo = false;
std::deque<QString> g_fila;
std::vector<MsgRegistro> g_registros;
MsgJanelaFn g_janela;
}  // namespace

namespace MsgTeste {
void Responder(const QStringList& respostas) {
    g_ativo = true;
    for (const QString& r : respostas) g_fila.push_back(r);
}
bool Ativo() { return g_ativo; }
std::vector<MsgRegistro>& Registros() { return g_registros; }
void Limpar() {
    g_ativo = false;
    g_fila.clear();
    g_registros.clear();
}
bool ProximaResposta(QString& resposta) {
    if (g_fila.empty()) {
        resposta.clear();
        return false;
    }
    resposta = g_fila.front();
    g_fila.pop_front();
    return true;
}
}  // namespace MsgTeste

void SetMsgJanela(MsgJanelaFn fn) { g_janela = std::move(fn); }
MsgJanelaFn& MsgJanela() { return g_janela; }

void Msg(QString& fig, int16_t n, QString& botoes, int32_t ajuda) {
    if (botoes.isEmpty()) botoes = "OK";
    if (g_janela) {
        g_janela(fig, n, botoes, ajuda);
        return;
    }
    // No window kit installed: record and answer as the seam does.
    MsgRegistro r;
    r.fig = fig;
    for (int i = 1; i <= n && i <= 12; ++i) r.linhas << MsgLin[i];
    r.botoes = botoes.split(',');
    if (g_ativo) {
        g_registros.push_back(r);
        MsgTeste::ProximaResposta(Resposta);
    } else {
        QTextStream err(stderr);
        for (const QString& l : r.linhas) err << l << "\n";
        Resposta = r.botoes.value(0).remove('&');
    }
}

void Msg(const QString& fig, int n, const QString& botoes, int ajuda) {
    QString f = fig, b = botoes;
    Msg(f, static_cast<int16_t>(n), b, ajuda);
}

}  // namespace lumeno
