#include "base/msg.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QTextStream>
#include <deque>

#include "base/clock.h"
#include "base/cursor.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/text.h"
#include "base/translation.h"
#include "base/words.h"

namespace lumeno {
namespace {
bool g_ativo = false;
// A queued answer: a caption, or a button position when pos >= 0.
struct Queued {
    QString texto;
    int pos = -1;
};
std::deque<Queued> g_fila;
Queued g_ultimaTirada;
// The captions of MsgBotoes while it runs: one button each, taken literally.
const QStringList* g_literais = nullptr;
RegistrosMsg g_registros;
MsgJanelaFn g_janela;
CaixaMsgFn g_caixa;
AjudaFn g_ajuda;

// The last message shown.
struct Ultima {
    int16_t n = 0;
    QDateTime quando;
    QStringList linhas;
};
Ultima g_ultima;

QStringList Linhas(int16_t n) {
    QStringList l;
    for (int i = 1; i <= n && i <= 12; ++i) l << MsgLin[i];
    return l;
}

bool Repetida(int16_t n, const QStringList& linhas, const QDateTime& agora) {
    if (g_ultima.n == 0 || !g_ultima.quando.isValid()) return false;
    const qint64 ms = g_ultima.quando.msecsTo(agora);
    // A clock set back (or the next day read by time of day) is no repeat.
    if (ms < 0 || ms >= 1000) return false;
    return n == g_ultima.n && linhas == g_ultima.linhas;
}

QString TraduzirBotao(const QString& c) {
    const QString t = TradTxtFrm(c);
    return t != c ? t : TradTxtMod(c);
}

// Captions split as SepararStr does: a trailing separator adds no element.
QStringList Separar(const QString& s) {
    if (s.isEmpty()) return {};
    QStringList l = s.split(',');
    if (s.endsWith(',')) l.removeLast();
    return l;
}
}  // namespace

namespace MsgTeste {
void Responder(const QStringList& respostas) {
    g_ativo = true;
    for (const QString& r : respostas) g_fila.push_back(Queued{r, -1});
}
void ResponderPos(const std::vector<int>& posicoes) {
    g_ativo = true;
    for (int p : posicoes) g_fila.push_back(Queued{QString(), p});
}
bool Ativo() { return g_ativo; }
RegistrosMsg& Registros() { return g_registros; }
void Limpar() {
    g_ativo = false;
    g_fila.clear();
    g_registros.clear();
    g_ultima = Ultima();
}
bool ProximaResposta(QString& resposta) {
    g_ultimaTirada = Queued{QString(), 0};
    if (g_fila.empty()) {
        resposta.clear();
        return false;
    }
    g_ultimaTirada = g_fila.front();
    resposta = g_ultimaTirada.texto;
    g_fila.pop_front();
    return true;
}
void EsquecerUltima() { g_ultima = Ultima(); }
}  // namespace MsgTeste

void RegistrosMsg::clear() {
    std::vector<MsgRegistro>::clear();
    MsgTeste::EsquecerUltima();
}

void SetMsgJanela(MsgJanelaFn fn) { g_janela = std::move(fn); }
MsgJanelaFn& MsgJanela() { return g_janela; }
void SetCaixaMsg(CaixaMsgFn fn) { g_caixa = std::move(fn); }

void SetAjudaMsg(AjudaFn fn) { g_ajuda = std::move(fn); }
void ChamarAjudaMsg(int32_t id) {
    if (g_ajuda) g_ajuda(id);
    else AjudaForm(id);
}

std::vector<BotaoMsg> MontarBotoesMsg(QString& botoes, int32_t ajuda) {
    MsgAjuda = ajuda;
    if (botoes.isEmpty()) botoes = "OK";
    if (ajuda > 0 && !botoes.contains("Ajuda")) botoes += ",Ajuda";

    std::vector<BotaoMsg> bs;
    const bool literal = g_literais != nullptr;
    for (const QString& c : literal ? *g_literais : Separar(botoes)) {
        if (bs.size() == 8) break;
        BotaoMsg b;
        b.original = literal ? c : QString(c).remove('&');
        b.caption = TraduzirBotao(c);
        // A literal "&" is shown as itself, not as a hot key.
        if (literal) b.caption.replace("&", "&&");
        bs.push_back(b);
    }
    for (int i = 1; i <= 12; ++i) MsgBtn[i] = i <= static_cast<int>(bs.size()) ? bs[i - 1].original : QString();

    QString usadas;
    for (BotaoMsg& b : bs) {
        PadrCaption(b.caption, b.cor);
        usadas += LetraAtalho(b.caption);
    }
    for (BotaoMsg& b : bs)
        if (!b.caption.contains('&')) b.caption = DarAtalho(b.caption, usadas);
    for (BotaoMsg& b : bs) {
        const int p = b.caption.startsWith('&') ? 1 : 0;
        if (p >= b.caption.size()) continue;
        const QChar c = b.caption[p];
        b.cancela = c.unicode() >= 'a';
        b.caption[p] = c.toUpper();
    }
    return bs;
}

void Msg(QString& fig, int16_t n, QString& botoes, int32_t ajuda) {
    if (n <= 0) return;
    const QStringList linhas = Linhas(n);
    const QDateTime agora = Agora();
    // Under the test seam the rule runs on a frozen test clock only: with the real clock a
    // test's quick questions all count as shown.
    const bool regra = !g_ativo || RelogioFixo();
    // A repeat is not shown: the arrow it would show over a wait is neither put on nor taken
    // off, so the pointers others put on stay.
    if (regra && Repetida(n, linhas, agora)) {
        // A question not shown was not answered: it gets Esc's answer, never the last one.
        const qsizetype nb = g_literais ? g_literais->size() : Separar(botoes).size();
        if (nb > 1) {
            Resposta.clear();
            RespostaBotao = 0;
        }
        return;
    }
    g_ultima = Ultima{n, agora, linhas};

    if (g_janela) {
        if (botoes.isEmpty()) botoes = "OK";
        g_janela(fig, n, botoes, ajuda);
        const QStringList cs = g_literais ? *g_literais : Separar(botoes);
        RespostaBotao = static_cast<int16_t>(cs.indexOf(Resposta) + 1);
        return;
    }
    if (g_ativo) {
        const std::vector<BotaoMsg> bs = MontarBotoesMsg(botoes, ajuda);
        MsgRegistro r;
        r.fig = fig;
        r.linhas = linhas;
        for (const BotaoMsg& b : bs) {
            r.botoes << b.original;
            r.mostrados << b.caption;
        }
        g_registros.push_back(r);
        MsgTeste::ProximaResposta(Resposta);
        if (g_ultimaTirada.pos >= 0) {
            const int p = g_ultimaTirada.pos;
            const bool valida = p >= 1 && p <= static_cast<int>(bs.size());
            Resposta = valida ? bs[static_cast<size_t>(p - 1)].original : QString();
            RespostaBotao = static_cast<int16_t>(valida ? p : 0);
        } else {
            RespostaBotao = static_cast<int16_t>(r.botoes.indexOf(Resposta) + 1);
        }
        return;
    }
    if (g_caixa && g_caixa(fig, n, botoes, ajuda)) return;
    // No window system: the lines go to stderr and the first button answers.
    const std::vector<BotaoMsg> bs = MontarBotoesMsg(botoes, ajuda);
    QTextStream err(stderr);
    for (const QString& l : linhas) err << l << "\n";
    Resposta = bs.empty() ? QString() : bs.front().original;
    RespostaBotao = static_cast<int16_t>(bs.empty() ? 0 : 1);
}

void Msg(const QString& fig, int n, const QString& botoes, int ajuda) {
    QString f = fig, b = botoes;
    Msg(f, static_cast<int16_t>(n), b, ajuda);
}

void MsgBotoes(const QString& fig, int n, const QStringList& botoes) {
    const QStringList itens = botoes.isEmpty() ? QStringList{"OK"} : botoes;
    g_literais = &itens;
    QString f = fig, b = itens.join(',');
    Msg(f, static_cast<int16_t>(n), b, 0);
    g_literais = nullptr;
}

}  // namespace lumeno
