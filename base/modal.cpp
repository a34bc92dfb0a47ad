#include "base/modal.h"

#include <QTimer>
#include <deque>

namespace lumeno {
namespace {
std::deque<AcaoModal> g_acoes;
bool g_fecharSemAcao = false;
int g_fechadas = 0;
}

namespace ModalTeste {
void Enfileirar(AcaoModal acao) { g_acoes.push_back(std::move(acao)); }
void Limpar() { g_acoes.clear(); }
int Pendentes() { return static_cast<int>(g_acoes.size()); }
void FecharSemAcao(bool sim) { g_fecharSemAcao = sim; }
int Fechadas() { return g_fechadas; }
}  // namespace ModalTeste

int AbrirModal(QDialog& dlg) {
    if (!g_acoes.empty()) {
        AcaoModal acao = std::move(g_acoes.front());
        g_acoes.pop_front();
        QTimer::singleShot(0, &dlg, [&dlg, acao]() {
            acao(dlg);
            // A test action that forgot to close the window must not hang the run.
            if (dlg.isVisible()) dlg.reject();
        });
    } else if (g_fecharSemAcao) {
        ++g_fechadas;
        QTimer::singleShot(0, &dlg, [&dlg]() { dlg.reject(); });
    }
    return dlg.exec();
}

}  // namespace lumeno
