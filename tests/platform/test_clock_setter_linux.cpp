// The Linux clock setter, driven through a stand-in for clock_settime (never the real call).
#include <gtest/gtest.h>

#include <QDateTime>
#include <cerrno>

#include "platform/clock_setter_linux.h"

using namespace lumeno;

namespace {

// Checks what the clock setter asks of the system and how it reports a refusal. Each call is
// recorded here and answered with success or with the chosen errno, so a test reads the requested
// time back and compares it with what it passed in. The closure from Funcao points at this object,
// so the object must outlive the setter, and changing erro alters the next answer.
struct Chamadas {
    int n = 0;
    clockid_t relogio = -1;
    timespec ts{};
    int erro = 0;  // errno to answer; 0 accepts
    AcertoRelogioLinux::ChamadaSetTime Funcao() {
        return [this](clockid_t c, const timespec* t) {
            ++n;
            relogio = c;
            ts = *t;
            if (erro) {
                errno = erro;
                return -1;
            }
            return 0;
        };
    }
    // fromSecsSinceEpoch gives local time, which matches the currentDateTime the first test
    // compares with; tv_nsec is lost here and so is checked apart.
    QDateTime Hora() const { return QDateTime::fromSecsSinceEpoch(ts.tv_sec); }
};

}  // namespace

TEST(AcertoRelogioLinux, SetsTheDateKeepingTheTimeAndTheTimeKeepingTheDate) {
    Chamadas c;
    AcertoRelogioLinux a(c.Funcao());
    const QTime antes = QDateTime::currentDateTime().time();
    ASSERT_TRUE(a.AcertarData(QDate(2025, 12, 24)));
    EXPECT_EQ(c.relogio, CLOCK_REALTIME);
    EXPECT_EQ(c.Hora().date(), QDate(2025, 12, 24));
    // The clock may tick between reading antes and the call, hence the tolerance of 2 seconds.
    EXPECT_LE(std::abs(c.Hora().time().secsTo(antes)), 2);

    ASSERT_TRUE(a.AcertarHora(QTime(10, 30, 0)));
    EXPECT_EQ(c.Hora().time(), QTime(10, 30, 0));
    EXPECT_EQ(c.ts.tv_nsec, 0);
    EXPECT_FALSE(a.SemPermissao());
}

TEST(AcertoRelogioLinux, RefusalsTellMissingRightsApart) {
    struct Caso {
        int erro;
        bool semPermissao;
    } casos[] = {{EPERM, true}, {EACCES, true}, {EINVAL, false}};
    for (const Caso& cs : casos) {
        Chamadas c;
        c.erro = cs.erro;
        AcertoRelogioLinux a(c.Funcao());
        EXPECT_FALSE(a.AcertarData(QDate(2025, 1, 2))) << cs.erro;
        EXPECT_EQ(a.SemPermissao(), cs.semPermissao) << cs.erro;
        EXPECT_FALSE(a.AcertarHora(QTime(1, 2, 3)));
        EXPECT_EQ(a.SemPermissao(), cs.semPermissao);
        // A later success clears it.
        c.erro = 0;
        EXPECT_TRUE(a.AcertarHora(QTime(1, 2, 3)));
        EXPECT_FALSE(a.SemPermissao());
    }
}

TEST(AcertoRelogioLinux, InvalidValuesNeverReachTheSystem) {
    Chamadas c;
    AcertoRelogioLinux a(c.Funcao());
    EXPECT_FALSE(a.AcertarData(QDate()));
    EXPECT_FALSE(a.AcertarHora(QTime(25, 0)));
    // QTime(25, 0) is as invalid as a default QDate, and both must be refused before the call, not
    // by its answer.
    EXPECT_EQ(c.n, 0);
}
