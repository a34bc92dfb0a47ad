#include "kit/modal.h"

#include <QThread>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <vector>

namespace lumeno {
namespace {
std::deque<AcaoModal> g_acoes;
bool g_fecharSemAcao = false;
int g_fechadas = 0;
// The windows inside AbrirModal, innermost last.
std::vector<QDialog*> g_abertas;
}

namespace ModalTeste {
void Enfileirar(AcaoModal acao) { g_acoes.push_back(std::move(acao)); }
void Limpar() { g_acoes.clear(); }
int Pendentes() { return static_cast<int>(g_acoes.size()); }
void FecharSemAcao(bool sim) { g_fecharSemAcao = sim; }
int Fechadas() { return g_fechadas; }
}  // namespace ModalTeste

namespace {
// Runs f once the dialog's own event loop turns: a window that lets pending events run
// while it is being shown would otherwise be closed before exec() waits, and never return.
// A window that opens another one while it is being shown waits until that one is closed.
void NoLaco(QDialog& dlg, int nivel, std::function<void()> f) {
    QTimer::singleShot(0, &dlg, [&dlg, nivel, f]() {
        if (QThread::currentThread()->loopLevel() <= nivel) return NoLaco(dlg, nivel, f);
        if (!g_abertas.empty() && g_abertas.back() != &dlg) return NoLaco(dlg, nivel, f);
        f();
    });
}
}  // namespace

int AbrirModal(QDialog& dlg) {
    const int nivel = QThread::currentThread()->loopLevel();
    if (!g_acoes.empty()) {
        AcaoModal acao = std::move(g_acoes.front());
        g_acoes.pop_front();
        NoLaco(dlg, nivel, [&dlg, acao]() {
            acao(dlg);
            // A test action that forgot to close the window must not hang the run.
            if (dlg.isVisible()) dlg.reject();
        });
    } else if (g_fecharSemAcao) {
        ++g_fechadas;
        NoLaco(dlg, nivel, [&dlg]() { dlg.reject(); });
    }
    g_abertas.push_back(&dlg);
    const int r = dlg.exec();
    g_abertas.erase(std::find(g_abertas.begin(), g_abertas.end(), &dlg));
    return r;
}

}  // namespace lumeno
