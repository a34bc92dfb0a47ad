/*
 * Checks how free patient numbers and free record slots are found. A number comes from the map
 * ZUVID.FRE when that can be read whole, and otherwise from a scan of the register; a proposed
 * number is held as a byte lock in PROXNCD.LOK until that file is closed. Slots come from the list
 * of deleted ones, last in first out, and after that from the end of the register. The tests build
 * a register, damage or block its files where needed, and check results and bytes on disk.
 */
#include "register_fixture.h"

#include <QElapsedTimer>

#include "fixtures/lock_helper_client.h"
#include "register/data/free_numbers.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class FreeNumbers : public RegistroTeste {
protected:
    // Patients 1..n with numbers 1..n.
    std::vector<mundo::PacienteMundo> Sequencia(int n) {
        std::vector<mundo::PacienteMundo> v;
        for (int i = 1; i <= n; ++i) v.push_back(Pac(i, i, "P"));
        return v;
    }
    int32_t Fre(int32_t n) { return ByteReader(Ler("ZUVID.FRE")).i32(4LL * (n - 1)); }
};

}  // namespace

TEST_F(FreeNumbers, ProposalTakesTheFirstFreeNumberAndSkipsLockedOnes) {
    Montar(Sequencia(250));
    // 0 stands for no lock file: the number is proposed but not held, so 251 is offered again
    // below.
    EXPECT_EQ(GetProxNrCad(0), 251);

    // Another workstation was proposed 251 and holds its byte.
    bool ok = false;
    int16_t outro = 0, meu = 0;
    AbrirArq(ok, dir_ + "PROXNCD.LOK", outro, "", 1, false);
    ASSERT_TRUE(ok);
    AbrirArq(ok, dir_ + "PROXNCD.LOK", meu, "", 1, false);
    ASSERT_TRUE(ok);
    EXPECT_EQ(GetProxNrCad(outro), 251);
    EXPECT_EQ(GetProxNrCad(meu), 252) << "two opens in one process are two workstations";
    // Closing drops the lock on 251 while meu still holds 252, so the next proposal goes back to
    // 251.
    FecharArq(outro);
    int16_t terceiro = 0;
    AbrirArq(ok, dir_ + "PROXNCD.LOK", terceiro, "", 1, false);
    EXPECT_EQ(GetProxNrCad(terceiro), 251) << "closing the file frees its numbers";
    FecharArq(meu);
    FecharArq(terceiro);
}

TEST_F(FreeNumbers, WithoutAMapTheRegisterIsScanned) {
    mundo::FalhasCadastro f;
    f.semFre = true;
    Montar({Pac(1, 1, "A"), Pac(2, 2, "B"), Pac(3, -4, "C"), Pac(4, 0, "D")}, f);
    // 1 and 2 are in use, so 3 comes out; the negative number and the 0 do not disturb the scan.
    EXPECT_EQ(GetProxNrCad(0), 3);
    // A map of the wrong length is not trusted either.
    f.semFre = false;
    f.freCurto = true;
    FecharArqsCad();
    Montar({Pac(1, 1, "A"), Pac(2, 2, "B"), Pac(3, -4, "C"), Pac(4, 0, "D")}, f);
    EXPECT_EQ(GetProxNrCad(0), 3);
}

TEST_F(FreeNumbers, MapWritesOnlyAWholeMap) {
    Montar(Sequencia(3));
    // The sign is dropped, so -57 writes entry 57. Numbers outside the map, such as 0 and 100000,
    // also return true but write nothing.
    ASSERT_TRUE(GrvNrCadFre(-57, 9));
    EXPECT_EQ(Fre(57), 9);
    ASSERT_TRUE(GrvNrCadFre(57, 0));
    EXPECT_EQ(Fre(57), 0);
    const QByteArray antes = Ler("ZUVID.FRE");
    ASSERT_TRUE(GrvNrCadFre(100000, 9));
    ASSERT_TRUE(GrvNrCadFre(0, 9));
    EXPECT_EQ(Ler("ZUVID.FRE"), antes);

    QFile curto(dir_ + "ZUVID.FRE");
    ASSERT_TRUE(curto.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 4000 bytes have room for entry 5, at bytes 16 to 19, so only the wrong total length can stop
    // the write.
    curto.write(QByteArray(4000, '\0'));
    curto.close();
    ASSERT_TRUE(GrvNrCadFre(5, 9));
    EXPECT_EQ(Ler("ZUVID.FRE"), QByteArray(4000, '\0'));
    QFile::remove(dir_ + "ZUVID.FRE");
    ASSERT_TRUE(GrvNrCadFre(5, 9));
    EXPECT_FALSE(QFile::exists(dir_ + "ZUVID.FRE")) << "no map is created";
}

TEST_F(FreeNumbers, BusyMapIsRetriedAtAPaceThenTheUserDecides) {
    Montar(Sequencia(3));
    bool ok = false;
    int16_t dono = 0;
    AbrirArq(ok, dir_ + "ZUVID.FRE", dono, "RW", 4, false);
    ASSERT_TRUE(ok);
    std::vector<qint64> tentativas;
    QElapsedTimer t;
    t.start();
    SetObservadorTentativa([&](const QString&) { tentativas.push_back(t.elapsed()); });
    MsgTeste::Responder({"Cancelar"});
    EXPECT_FALSE(GrvNrCadFre(2, 7)) << "cancelled: nothing written";
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), QStringList{QString::fromUtf8("O Cadastro de Pacientes está sendo alterado por outro terminal.")});
    EXPECT_EQ(MsgTeste::Registros()[0].botoes, (QStringList{"Repetir", "Cancelar"}));
    // One round is the first try plus MaxTentativas repeats, with at least 15 ms between them;
    // then the user is asked, and Cancelar ends it.
    EXPECT_EQ(tentativas.size(), static_cast<size_t>(MaxTentativas + 1));
    for (size_t i = 1; i < tentativas.size(); ++i) EXPECT_GE(tentativas[i] - tentativas[i - 1], 15) << i;
    FecharArq(dono);
    EXPECT_EQ(Fre(2), 2);
}

TEST_F(FreeNumbers, SlotAllocationReusesDeletedSlotsLastFirst) {
    std::vector<mundo::PacienteMundo> p = Sequencia(40);
    p[11].nr = 0;  // slot 12
    p[29].nr = 0;  // slot 30
    Montar(p);
    GravarIndice("DEL", {12, 30});
    // Record 1 beyond its count belongs to nobody here: it stays as it is.
    {
        QFile f(dir_ + "ZUVID.DAT");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(4);
        f.write(QByteArray(1020, '\x5A'));
    }
    // 30 is the last entry, so it goes first and leaves a count of 1; then comes 12. With the list
    // empty, slot 41 is added after the 40 and the total in the first four bytes follows.
    EXPECT_EQ(AlocarRegCad(), 30);
    EXPECT_EQ(LerIndCad(IndExcluidos, 0), 1);
    EXPECT_EQ(AlocarRegCad(), 12);
    EXPECT_EQ(AlocarRegCad(), 41);
    EXPECT_EQ(LerTotalCad(), 41);
    EXPECT_EQ(ByteReader(Ler("ZUVID.DAT")).i32(0), 41);
    EXPECT_EQ(Ler("ZUVID.DAT").mid(4, 1020), QByteArray(1020, '\x5A'));

    // Damaged entries on top of the stack are skipped.
    GravarIndice("DEL", {12, 0, -3});
    // -3 and 0 are taken off and dropped, then 12 is used, which empties the list.
    EXPECT_EQ(AlocarRegCad(), 12);
    EXPECT_EQ(LerIndCad(IndExcluidos, 0), 0);
}

TEST_F(FreeNumbers, NoSlotAbove32767) {
    Montar(Sequencia(2));
    ASSERT_TRUE(GrvTotalCad(kMaxSlotCad));
    EXPECT_EQ(AlocarRegCad(), 0);
    EXPECT_EQ(LerTotalCad(), kMaxSlotCad) << "nothing written";
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{QString::fromUtf8("O Cadastro de Pacientes atingiu o limite de 32767 registros."),
                                      QString::fromUtf8("O paciente não foi incluído.")}));
    // The limit is inclusive: with 32766 in the count, slot 32767 is still given out.
    GrvTotalCad(kMaxSlotCad - 1);
    EXPECT_EQ(AlocarRegCad(), kMaxSlotCad);
}

TEST_F(FreeNumbers, BusyMapIsTriedForAboutFiveSecondsThenTheRegisterIsScanned) {
    Montar(Sequencia(4));
    // The map says 1 is free; the register knows better.
    QFile f(dir_ + "ZUVID.FRE");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(QByteArray(4, '\0'));
    f.close();
    EXPECT_EQ(GetProxNrCad(0), 1) << "a readable map is trusted";

    bool ok = false;
    int16_t dono = 0;
    AbrirArq(ok, dir_ + "ZUVID.FRE", dono, "W", 4, false);
    ASSERT_TRUE(ok);
    int tentativas = 0;
    SetObservadorTentativa([&](const QString& arq) { tentativas += arq.endsWith("ZUVID.FRE"); });
    // The map would give 1, so 5 proves that the scan was used: slots 1 to 4 hold numbers 1 to 4.
    EXPECT_EQ(GetProxNrCad(0), 5);
    EXPECT_EQ(tentativas, 6) << "the first try and five paced ones";
    EXPECT_TRUE(MsgTeste::Registros().empty());
    FecharArq(dono);
}

TEST_F(FreeNumbers, DamagedCountsNeverReadPastTheFile) {
    Montar(Sequencia(4));
    // The count claims two billion entries but the file holds two, so reading stops at the file's
    // end and the new entry becomes the third.
    GravarIndice("DEL", {2, 3}, 2000000000);
    EXPECT_EQ(LerIndTodo(IndExcluidos), (std::vector<int32_t>{2, 3}));
    int32_t pos = 0;
    ASSERT_TRUE(InsIndCad("DEL", pos, 4));
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(LerIndTodo(IndExcluidos), (std::vector<int32_t>{2, 3, 4}));
    ASSERT_TRUE(GrvTotalCad(2000000000));
    QFile::remove(dir_ + "ZUVID.FRE");
    EXPECT_EQ(GetProxNrCad(0), 5) << "the scan stops at the last record";
}

TEST_F(FreeNumbers, ANumberHeldByTheLockHelperIsSkippedUntilItDies) {
    Montar(Sequencia(2));
    LockHelper h;
    QString motivo;
    ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
    const int nr = NumeroDe(h.Abrir("-", 1, dir_ + "PROXNCD.LOK"));
    ASSERT_GT(nr, 0);
    ASSERT_EQ(h.Travar(nr, 3), "ok");
    bool ok = false;
    int16_t lok = 0;
    AbrirArq(ok, dir_ + "PROXNCD.LOK", lok, "", 1, false);
    ASSERT_TRUE(ok);
    // The locked position is the number itself: 3 is the first free one but is held, so 4 is
    // proposed.
    EXPECT_EQ(GetProxNrCad(lok), 4);
    h.Matar();
    int16_t lok2 = 0;
    AbrirArq(ok, dir_ + "PROXNCD.LOK", lok2, "", 1, false);
    EXPECT_EQ(GetProxNrCad(lok2), 3) << "a workstation that crashed holds nothing";
    FecharArq(lok);
    FecharArq(lok2);
}
