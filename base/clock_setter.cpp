/*
 * Keeps the one installed setter in a shared pointer, and gives the fake its answers: a request is
 * counted before it may be refused, and a refusal leaves the last accepted value.
 */
#include "base/clock_setter.h"

namespace lumeno {
namespace {
std::shared_ptr<AcertoRelogio> g_acerto;
}

void InstalarAcertoRelogio(std::shared_ptr<AcertoRelogio> a) { g_acerto = std::move(a); }
std::shared_ptr<AcertoRelogio> AcertoRelogioAtual() { return g_acerto; }

bool AcertoRelogioFalso::AcertarData(const QDate& d) {
    ++pedidosData;
    if (recusaData) return false;
    data = d;
    return true;
}

bool AcertoRelogioFalso::AcertarHora(const QTime& t) {
    ++pedidosHora;
    if (recusaHora) return false;
    hora = t;
    return true;
}

}  // namespace lumeno
