#pragma once
// Setting the system clock goes through one installed setter, so tests use a fake
// and the program the real one. With none installed every change is refused.
#include <QDate>
#include <QTime>
#include <memory>
#include <optional>

namespace lumeno {

class AcertoRelogio {
public:
    virtual ~AcertoRelogio() = default;
    virtual bool AcertarData(const QDate& d) = 0;   // false: refused
    virtual bool AcertarHora(const QTime& t) = 0;   // false: refused
    // The last refusal came from missing rights (not from the value).
    virtual bool SemPermissao() const { return false; }
};

void InstalarAcertoRelogio(std::shared_ptr<AcertoRelogio> a);
std::shared_ptr<AcertoRelogio> AcertoRelogioAtual();

// Test fake: keeps what it was asked to set; can refuse the date or the time.
class AcertoRelogioFalso : public AcertoRelogio {
public:
    bool recusaData = false;
    bool recusaHora = false;
    std::optional<QDate> data;   // last date accepted
    std::optional<QTime> hora;   // last time accepted
    int pedidosData = 0;
    int pedidosHora = 0;
    bool semPermissao = false;   // refusals are for lack of rights
    bool SemPermissao() const override { return semPermissao; }
    bool AcertarData(const QDate& d) override;
    bool AcertarHora(const QTime& t) override;
};

}  // namespace lumeno
