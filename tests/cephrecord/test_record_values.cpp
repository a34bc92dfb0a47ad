// The record values file: the block of a slot byte for byte, dates and values that cannot
// be numbers, and several workstations on one file (processes of this test program in a
// child mode, CefChild.DISABLED_Workstation).
#include "cephrecord_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <iostream>
#include <limits>
#include <string>

#include "base/file_access.h"
#include "cephrecord/data/record_values.h"
#include "fixtures/child_station.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// The tests check the values file as bytes and through its reader. Each slot has one block: a
// 20-byte record with five exam dates as 32-bit integers, then one 20-byte record of five floats
// for each group in the variable list. With the three variables of DefinicaoX a block takes 80
// bytes and slot n starts at (n - 1) * 80. For the sharing tests the program starts itself again
// as a child, and the two keep in step by exchanging lines of text. This constant is the "no date"
// value in the float form the state holds.
constexpr float kNula = static_cast<float>(DataNula);

// The definition the tests store: code word X, stored variables 1, 2 and 17.
void DefinicaoX(EstadoFchCef& st) {
    // Fills just the code word and the variable list, which give the file name and the block
    // layout, so no definition file has to be written or parsed.
    st.Def.CodCef = "X";
    st.Def.ListaVarCef = " 01 02 17";
    st.Def.NumVarCef = 3;
}

class Estacao : public EstacaoFilha {
public:
    // The prefix has to match the LUMENO_CEF_ variables that the child test reads.
    bool Iniciar(const QString& modo, const QString& dir, const QString& arg = {}) {
        return EstacaoFilha::Iniciar("CefChild.DISABLED_Workstation", "LUMENO_CEF_", modo, dir, arg);
    }
};

class ValoresCef : public CefTeste {
protected:
    void SetUp() override {
        CefTeste::SetUp();
        DefinicaoX(st_);
        st_.Passos = &passos_;
    }
    QString Arq() const { return DirDados + "X.CEF"; }
    EstadoFchCef st_;
    PassosGravados passos_;
};

QByteArray Hex(const char* h) { return QByteArray::fromHex(h); }

}  // namespace

// The child mode: not a test of its own.
TEST(CefChild, DISABLED_Workstation) {
    const QString modo = qEnvironmentVariable("LUMENO_CEF_FILHO");
    // Without a mode the test was not started by a parent, so it skips and does not wait for
    // input.
    if (modo.isEmpty()) GTEST_SKIP();
    DirDados = qEnvironmentVariable("LUMENO_CEF_DIR");
    const QString arg = qEnvironmentVariable("LUMENO_CEF_ARG");
    SetPassoRetry(5);
    std::string linha;
    if (modo == "segurar") {
        bool ok = false;
        int16_t nr = 0;
        // The argument is a file name and a time in milliseconds, as in "X.CEF 300".
        AbrirArq(ok, DirDados + arg.section(' ', 0, 0), nr, "W", TamRegCef, false);
        // The answer goes out only after the open, so a parent that reads "ok" knows the file is
        // held.
        DizerAoPai(ok ? "ok" : "falha");
        SleepMs(arg.section(' ', 1, 1).toInt());
        FecharArq(nr);
        DizerAoPai("solto");
        // Keeps the child alive after the release until the parent sends a line.
        std::getline(std::cin, linha);
    } else if (modo == "gravar") {
        const int32_t slot = arg.toInt();
        EstadoFchCef st;
        DefinicaoX(st);
        DizerAoPai("pronto");
        std::getline(std::cin, linha);  // both start together
        bool todos = true;
        for (int i = 0; i < 40; ++i) {
            for (int e = 0; e < 5; ++e) {
                st.ValoresExame[0][e] = static_cast<float>(44000 + 100 * slot + e);
                // The value encodes slot, round and exam, so a mixed-up block shows: slot 2, round
                // 39, exam 4 gives 2394.
                st.ValoresExame[1][e] = static_cast<float>(slot * 1000 + i * 10 + e);
                st.ValoresExame[2][e] = static_cast<float>(-slot);
                st.ValoresExame[17][e] = static_cast<float>(i);
            }
            // The write stands left of &&, so every round writes even after one has failed.
            todos = GrvValCef(st, slot) && todos;
        }
        DizerAoPai(todos ? "ok" : "falha");
    }
}

TEST_F(ValoresCef, ABlockIsWrittenInPlaceAndReadBackEqual) {
    // The filler byte makes any write outside the slot's block visible.
    GravarBytes(Arq(), QByteArray(900, '\xEE'));
    auto& v = st_.ValoresExame;
    v[0] = {45000, kNula, kNula, kNula, kNula};
    v[1][0] = 82.5f;
    v[2][0] = std::numeric_limits<float>::infinity();  // stored as no value
    v[17][0] = -3.25f;
    v[17][1] = 5.5f;
    v[30][1] = 7;  // not listed: an undated exam keeps it in memory
    ASSERT_TRUE(GrvValCef(st_, 10));
    const QByteArray b = LerBytes(Arq());
    ASSERT_EQ(b.size(), 900);
    // Slot 10 starts at 9 * 80 = 720 and ends before 800; the bytes on both sides must stay as
    // they were.
    EXPECT_EQ(b.left(720), QByteArray(720, '\xEE'));
    EXPECT_EQ(b.mid(800), QByteArray(100, '\xEE'));
    const QByteArray sem = Hex("A051F5FF");
    // The date 45000 is stored as a little-endian integer, while 82.5 in the next record is stored
    // as a float.
    EXPECT_EQ(b.mid(720, 20), Hex("C8AF0000") + sem + sem + sem + sem);
    const QByteArray zeros(16, '\0');
    EXPECT_EQ(b.mid(740, 20), Hex("0000A542") + zeros);
    EXPECT_EQ(b.mid(760, 20), Hex("00247449") + zeros);
    EXPECT_EQ(b.mid(780, 20), Hex("000050C0") + zeros);
    EXPECT_EQ(v[17][1], 0);  // an undated exam's listed values are stored and held as 0
    EXPECT_EQ(v[30][1], 7);

    // A fresh state ensures that the values compared come from the file.
    EstadoFchCef lido;
    DefinicaoX(lido);
    PassosGravados p;
    lido.Passos = &p;
    ASSERT_EQ(LerValCef(lido, 10), LeituraCef::Lido);
    EXPECT_EQ(lido.ValoresExame[0], v[0]);
    for (int i : {1, 17}) EXPECT_EQ(lido.ValoresExame[i], v[i]) << i;
    EXPECT_EQ(lido.ValoresExame[2][0], SemValor);
    // A dated exam sets its date field, each undated one is cleared, and the grid is redrawn once
    // at the end.
    EXPECT_EQ(p.passos, QStringList({"data 0 45000", "limpa 1", "limpa 2", "limpa 3", "limpa 4", "grade"}));
}

TEST_F(ValoresCef, DatesOutOfRangeAndValuesThatAreNoNumbersReadAsNone) {
    // Slot 1: the dates, then variable 1 with NaN and infinity, variable 2 cut short.
    QByteArray b;
    // The two accepted dates, 25569 and 45365, are the ends of the range; the day before the first
    // and the day after the last must read as no date.
    for (int32_t d : {25568, 45365, 45366, 25569, -700000}) b += QByteArray(reinterpret_cast<const char*>(&d), 4);
    b += Hex("0000C07F") + Hex("0000807F") + Hex("0000803F") + Hex("00000000") + Hex("00000000");
    b += Hex("00002041") + Hex("0000");  // the file ends inside the record
    GravarBytes(Arq(), b);
    ASSERT_EQ(LerValCef(st_, 1), LeituraCef::Lido);
    const auto& v = st_.ValoresExame;
    EXPECT_EQ(v[0], (std::array<float, 5>{kNula, 45365, kNula, 25569, kNula}));
    EXPECT_EQ(v[1][0], SemValor);
    EXPECT_EQ(v[1][1], SemValor);
    // Exam 2 has no valid date, yet its value is still read.
    EXPECT_EQ(v[1][2], 1);
    EXPECT_EQ(v[2][0], 10);
    // Only two of this value's four bytes exist, so it reads as 0, like the whole record of
    // variable 17 after it.
    EXPECT_EQ(v[2][1], 0);
    EXPECT_EQ(v[17][0], 0);

    // A slot whose block lies past the end: five exams without dates, values 0.
    ASSERT_EQ(LerValCef(st_, 7), LeituraCef::Lido);
    // Slot 7 would start at 6 * 80 = 480, but the file has only 46 bytes.
    EXPECT_EQ(v[0], (std::array<float, 5>{kNula, kNula, kNula, kNula, kNula}));
    EXPECT_EQ(v[1][0], 0);

    QFile::remove(Arq());
    passos_.passos.clear();
    st_.ValoresExame[5][0] = 3;
    // A missing file is told apart from a failed read: the grid is still redrawn, the values in
    // memory stay and no file is created.
    EXPECT_EQ(LerValCef(st_, 1), LeituraCef::Ausente);
    EXPECT_EQ(passos_.passos, QStringList({"grade"}));
    EXPECT_FALSE(QFile::exists(Arq()));
    EXPECT_EQ(st_.ValoresExame[5][0], 3);
}

TEST_F(ValoresCef, BlankingWritesOnlyTheSlotsBlocks) {
    GravarBytes(DirDados + "X.CEF", QByteArray(500, '\x11'));
    // The blanks around the code word are dropped, so " X " reaches X.CEF.
    ASSERT_TRUE(LimparCefPac(5, 5, 3, " X "));
    const QByteArray b = LerBytes(Arq());
    EXPECT_EQ(b.left(320), QByteArray(320, '\x11'));
    const QByteArray sem = Hex("A051F5FF");
    // Slot 5 starts at 4 * 80 = 320: five empty dates, then 3 * 20 bytes of zeros.
    EXPECT_EQ(b.mid(320, 20), sem + sem + sem + sem + sem);
    EXPECT_EQ(b.mid(340, 60), QByteArray(60, '\0'));
    EXPECT_EQ(b.mid(400), QByteArray(100, '\x11'));
    EXPECT_TRUE(LimparCefPac(1, 1, 3, "  "));  // no code word: nothing to do
    EXPECT_TRUE(Mensagens().isEmpty());
    // A code with a path is an error with one message, whereas a blank code succeeds silently.
    EXPECT_FALSE(LimparCefPac(1, 1, 3, "../X"));
    EXPECT_EQ(Mensagens().size(), 1);
}

TEST_F(ValoresCef, AHeldFileIsReadOnceReleasedAndAFileHeldTooLongFails) {
    GravarBytes(Arq(), Hex("C8AF0000") + QByteArray(16, '\0'));
    Estacao e;
    ASSERT_TRUE(e.Iniciar("segurar", DirDados, "X.CEF 300"));
    ASSERT_EQ(e.Linha(), "ok");
    SetPassoRetry(50);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(LerValCef(st_, 1), LeituraCef::Lido);
    // The child may begin its 300 ms before the timer starts here, so the bound is lower.
    EXPECT_GE(t.elapsed(), 200);
    EXPECT_EQ(st_.ValoresExame[0][0], 45000);
    EXPECT_EQ(e.Linha(), "solto");
    e.Enviar("fim");
    EXPECT_TRUE(e.Terminar());

    Estacao longa;
    ASSERT_TRUE(longa.Iniciar("segurar", DirDados, "X.CEF 20000"));
    ASSERT_EQ(longa.Linha(), "ok");
    // A short retry step lets the reader give up long before the 20 seconds are over.
    SetPassoRetry(5);
    const QByteArray antes = LerBytes(Arq());
    st_.ValoresExame[0][0] = 3;
    passos_.passos.clear();
    EXPECT_EQ(LerValCef(st_, 1), LeituraCef::Falhou);
    // A failed read must leave the values as they were and send the window no step.
    EXPECT_EQ(st_.ValoresExame[0][0], 3);
    EXPECT_TRUE(passos_.passos.isEmpty());
    st_.ValoresExame[0][0] = 45001;
    EXPECT_FALSE(GrvValCef(st_, 1));
    longa.Matar();
    EXPECT_EQ(LerBytes(Arq()), antes);
}

TEST_F(ValoresCef, TwoWorkstationsWritingTheirSlotsAtOnceKeepBothBlocks) {
    Estacao a, b;
    ASSERT_TRUE(a.Iniciar("gravar", DirDados, "1"));
    ASSERT_TRUE(b.Iniciar("gravar", DirDados, "2"));
    // Both children must be ready before either gets its start line, so that their writes overlap.
    ASSERT_EQ(a.Linha(), "pronto");
    ASSERT_EQ(b.Linha(), "pronto");
    a.Enviar("vai");
    b.Enviar("vai");
    EXPECT_EQ(a.Linha(), "ok");
    EXPECT_EQ(b.Linha(), "ok");
    EXPECT_TRUE(a.Terminar());
    EXPECT_TRUE(b.Terminar());
    for (int32_t slot : {1, 2}) {
        ASSERT_EQ(LerValCef(st_, slot), LeituraCef::Lido);
        for (int e = 0; e < 5; ++e) {
            EXPECT_EQ(st_.ValoresExame[0][e], 44000 + 100 * slot + e);
            // The last round is 39, so slot 1 ends with 1390 to 1394 and slot 2 with 2390 to 2394.
            EXPECT_EQ(st_.ValoresExame[1][e], slot * 1000 + 390 + e);
            EXPECT_EQ(st_.ValoresExame[2][e], -slot);
            EXPECT_EQ(st_.ValoresExame[17][e], 39);
        }
    }
}

TEST_F(ValoresCef, AGroupThatReadsZeroKeepsItsRecordUnwritten) {
    // Two groups of three characters: a blank one, which reads as 0, and " 05".
    st_.Def.ListaVarCef = "    05";
    st_.Def.NumVarCef = 2;
    GravarBytes(Arq(), QByteArray(60, '\xEE'));
    st_.ValoresExame[0] = {45000, 45000, 45000, 45000, 45000};
    st_.ValoresExame[5] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(GrvValCef(st_, 1));
    const QByteArray b = LerBytes(Arq());
    // The blank group still takes up bytes 20 to 39, so variable 5 begins at 40.
    EXPECT_EQ(b.mid(20, 20), QByteArray(20, '\xEE'));
    EXPECT_EQ(b.mid(40, 4), Hex("0000803F"));
}
