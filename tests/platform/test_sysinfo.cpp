/*
 * Checks how Windows version numbers become names, how the same questions are answered on Linux,
 * and how screen depth becomes a number of colours. The first test passes its numbers straight in;
 * the others put an InfoSistema in place with InjetarInfoSistema and then call the reading
 * functions, which answer from it. That injected value is shared state, so the fixture clears it
 * after each test, and std::nullopt brings back the real system's answers.
 */
#include <gtest/gtest.h>

#include "platform/sysinfo.h"

using namespace lumeno;

namespace {
class SysInfo : public ::testing::Test {
protected:
    void TearDown() override { InjetarInfoSistema(std::nullopt); }
};

// The starting values are markers: a row that expects "dado", "dada" or "cod" proves that the call
// left that argument untouched.
struct Versao {
    QString nome = "dado", plataforma = "dada", codigo = "cod", versao;
    int32_t build = -1;
};
}  // namespace

TEST(WindowsVersion, TheOriginalsTable) {
    struct Caso {
        int32_t id, maior, menor, build;
        const char *nome, *plataforma, *codigo;
    };
    // A known id with an unknown version still sets the platform: 2, 10, 0 gives "NT" but keeps
    // "dado" and "cod". The unknown id 3 leaves all three texts alone, yet its build is stored.
    const Caso casos[] = {
        {2, 5, 1, 2600, "Windows Xp", "NT", "Xp"},
        {2, 6, 1, 7601, "Windows Vista", "NT", "0"},
        {2, 10, 0, 19045, "dado", "NT", "cod"},
        {2, 3, 51, 1057, "Windows NT 3.51", "NT", "3.51"},
        {2, 4, 0, 1381, "Windows NT 4.0", "NT", "4.0"},
        {2, 5, 0, 2195, "Windows NT 2000", "NT", "2000"},
        {2, 5, 2, 3790, "Windows NT Server 2003", "NT", "2003"},
        {2, 5, 3, 1, "dado", "NT", "cod"},
        {1, 4, 0, 950, "Windows 95", "Win", "95"},
        {1, 4, 10, 1998, "Windows 98", "Win", "98"},
        {1, 4, 90, 3000, "Windows Me", "Win", "Me"},
        {1, 4, 5, 1, "dado", "Win", "cod"},
        {3, 5, 1, 1, "dado", "dada", "cod"},
    };
    for (const Caso& c : casos) {
        Versao v;
        MontVersaoWindows(c.id, c.maior, c.menor, c.build, v.nome, v.plataforma, v.codigo, v.build, v.versao);
        EXPECT_EQ(v.nome, c.nome) << c.id << " " << c.maior << "." << c.menor;
        EXPECT_EQ(v.plataforma, c.plataforma) << c.id << " " << c.maior << "." << c.menor;
        EXPECT_EQ(v.codigo, c.codigo) << c.id << " " << c.maior << "." << c.menor;
        EXPECT_EQ(v.build, c.build);
    }
    Versao xp;
    MontVersaoWindows(2, 5, 1, 2600, xp.nome, xp.plataforma, xp.codigo, xp.build, xp.versao);
    EXPECT_EQ(xp.versao, " 2 5 1 2600");
}

TEST_F(SysInfo, LinuxAnswersFromTheSystem) {
    InfoSistema i;
    i.nomeSO = "Debian GNU/Linux 12 (bookworm)";
    i.versaoSO = "12";
    i.kernel = "6.1.0-18-amd64";
    InjetarInfoSistema(i);
    Versao v;
    GetVersaoWindows(v.nome, v.plataforma, v.codigo, v.build, v.versao);
    EXPECT_EQ(v.nome, "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(v.plataforma, "Linux");
    EXPECT_EQ(v.codigo, "12");
    EXPECT_EQ(v.build, 0);
    // The third kernel number is the build: "6.1.0-18-amd64" gives 6, 1 and 0, and the part after
    // the dash is dropped.
    EXPECT_EQ(v.versao, " Linux 6 1 0");

    // A system version of "95" would collide with the Windows 95 code, so the code must come from
    // the kernel's first two numbers instead.
    i.versaoSO = "95";
    i.kernel = "5.15.95";
    InjetarInfoSistema(i);
    GetVersaoWindows(v.nome, v.plataforma, v.codigo, v.build, v.versao);
    EXPECT_EQ(v.codigo, "5.15") << "never the code of Windows 95";
    EXPECT_EQ(v.build, 95);
    EXPECT_NE(v.plataforma + "-" + v.codigo, "Win-95");

    InjetarInfoSistema(std::nullopt);
    GetVersaoWindows(v.nome, v.plataforma, v.codigo, v.build, v.versao);
    EXPECT_EQ(v.plataforma, "Linux");
    EXPECT_FALSE(v.nome.isEmpty());
    EXPECT_NE(v.codigo, "95");
}

TEST_F(SysInfo, ColoursFromTheScreenDepth) {
    struct Caso {
        int bits;
        double cores;
    };
    // The count is two to the power of the depth, and a depth of 0 is counted as 24 bits. The
    // 32-bit result exceeds a 32-bit integer, hence the double.
    const Caso casos[] = {{8, 256}, {16, 65536}, {24, 16777216}, {32, 4294967296.0}, {0, 16777216}};
    for (const Caso& c : casos) {
        InfoSistema i;
        i.profundidadeCor = c.bits;
        InjetarInfoSistema(i);
        EXPECT_DOUBLE_EQ(NumCores(), c.cores) << c.bits;
    }
    InjetarInfoSistema(std::nullopt);
    EXPECT_GT(NumCores(), 256.0) << "the test screen is not a 256-colour one";
    EXPECT_GT(LerInfoSistema().tamanhoTela.width(), 0);
}
