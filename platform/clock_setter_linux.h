#pragma once
// Sets the system clock on Linux with clock_settime. Without the right to do so
// (not root, no CAP_SYS_TIME) the call is refused and SemPermissao says why.
#include <ctime>
#include <functional>

#include "base/clock_setter.h"

namespace lumeno {

class AcertoRelogioLinux : public AcertoRelogio {
public:
    // The system call, replaceable in tests: returns 0, or -1 with errno set.
    using ChamadaSetTime = std::function<int(clockid_t, const timespec*)>;

    AcertoRelogioLinux();
    explicit AcertoRelogioLinux(ChamadaSetTime chamada);

    // The date keeps the current time of day; the time keeps today's date.
    bool AcertarData(const QDate& d) override;
    bool AcertarHora(const QTime& t) override;
    bool SemPermissao() const override { return semPermissao_; }

private:
    bool Acertar(const QDateTime& t);

    ChamadaSetTime chamada_;
    bool semPermissao_ = false;
};

}  // namespace lumeno
