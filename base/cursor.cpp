#include "base/cursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <vector>

namespace lumeno {

namespace {

bool ComTela() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// The pointers put on through here, bottom first, as Qt's override stack holds them.
struct Posto {
    int nome;
    Qt::CursorShape forma;
};
std::vector<Posto> g_postos;
int g_ultimoNome = 0;

}  // namespace

void CursorPadrao() {
    g_postos.clear();
    if (!ComTela()) return;
    while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
}

void CursorAmpulheta() {
    if (ComTela() && QGuiApplication::overrideCursor() == nullptr) PorPonteiro(Qt::WaitCursor);
}

int PorPonteiro(Qt::CursorShape forma) {
    if (!ComTela()) return 0;
    QGuiApplication::setOverrideCursor(QCursor(forma));
    g_postos.push_back({++g_ultimoNome, forma});
    return g_ultimoNome;
}

void TirarPonteiro(int& ponteiro) {
    const int nome = ponteiro;
    ponteiro = 0;
    if (nome == 0 || !ComTela()) return;
    size_t i = g_postos.size();
    while (i > 0 && g_postos[i - 1].nome != nome) --i;
    if (i == 0) return;   // taken off already
    // Qt takes off only the top one: those over it go and come back in their order.
    const std::vector<Posto> acima(g_postos.begin() + static_cast<std::ptrdiff_t>(i), g_postos.end());
    for (size_t k = i - 1; k < g_postos.size(); ++k) QGuiApplication::restoreOverrideCursor();
    g_postos.resize(i - 1);
    for (const Posto& p : acima) {
        QGuiApplication::setOverrideCursor(QCursor(p.forma));
        g_postos.push_back(p);
    }
}

Ampulheta::Ampulheta() : ponteiro_(PorPonteiro(Qt::WaitCursor)) {}

Ampulheta::~Ampulheta() { TirarPonteiro(ponteiro_); }

}  // namespace lumeno
