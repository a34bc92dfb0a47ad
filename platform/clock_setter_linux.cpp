/*
 * Sets the system clock from a date or a time, filling in the other half from the current local
 * clock and passing both through Acertar to the system call.
 */
#include "platform/clock_setter_linux.h"

#include <QDateTime>
#include <cerrno>

namespace lumeno {

AcertoRelogioLinux::AcertoRelogioLinux() : AcertoRelogioLinux(&::clock_settime) {}

AcertoRelogioLinux::AcertoRelogioLinux(ChamadaSetTime chamada) : chamada_(std::move(chamada)) {}

bool AcertoRelogioLinux::Acertar(const QDateTime& t) {
    // Cleared on each attempt, so an earlier refusal does not linger.
    semPermissao_ = false;
    if (!t.isValid()) return false;
    const qint64 ms = t.toMSecsSinceEpoch();
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    // The remainder becomes nanoseconds: 1500 ms gives 1 s and 500000000 ns.
    ts.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    errno = 0;
    if (chamada_(CLOCK_REALTIME, &ts) == 0) return true;
    semPermissao_ = (errno == EPERM || errno == EACCES);
    return false;
}

bool AcertoRelogioLinux::AcertarData(const QDate& d) {
    if (!d.isValid()) return false;
    return Acertar(QDateTime(d, QDateTime::currentDateTime().time()));
}

bool AcertoRelogioLinux::AcertarHora(const QTime& t) {
    if (!t.isValid()) return false;
    return Acertar(QDateTime(QDateTime::currentDateTime().date(), t));
}

}  // namespace lumeno
