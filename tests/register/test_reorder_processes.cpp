// "ReOrdenar" while another workstation keeps the register and the list indexes open:
// it reads the rebuilt entries through its old handles, and no file changed its inode.
#include "register_fixture.h"

#include <sys/stat.h>

#include "base/globals.h"
#include "fixtures/lock_helper_client.h"
#include "register/data/reorder.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// A failed stat gives 0, so a file missing before the reorder and present after it also counts as
// changed.
ino_t Inode(const QString& path) {
    struct stat st {};
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray Le32(int32_t v) {
    QByteArray b(4, '\0');
    PutLE<int32_t>(b.data(), v);
    return b;
}

using ReorderProcesses = RegistroTeste;

// The record numbers 10, 20, 30, 40 and the names ANA, BIA, CARLA, DANI both put the slots in the
// order 2, 3, 1, 4, so the three indexes share one expected content.
TEST_F(ReorderProcesses, PeersReadTheRebuiltFilesThroughTheirOpenHandles) {
    Montar({Pac(1, 30, "CARLA"), Pac(2, 10, "ANA"), Pac(3, 20, "BIA"), Pac(4, 40, "DANI")});
    // Stale indexes.
    GravarIndice("ICD", {1, 2, 3});
    GravarIndice("INM", {3, 2, 1});
    GravarIndice("ISN", {1, 3, 2});
    const QStringList nomes = {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN",
                               "ZUVID.DEL", "ZUVID.BLQ", "ZUVID.FRE"};
    std::vector<ino_t> antes;
    for (const QString& n : nomes) antes.push_back(Inode(dir_ + n));

    LockHelper h;
    QString motivo;
    ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
    // The peer opens its handles before the reorder runs; handles opened afterwards would read the
    // new entries even if the files had been replaced.
    const int dat = NumeroDe(h.Comando("shared 1024 " + dir_ + "ZUVID.DAT"));
    const int icd = NumeroDe(h.Comando("shared 4 " + dir_ + "ZUVID.ICD"));
    const int inm = NumeroDe(h.Comando("shared 4 " + dir_ + "ZUVID.INM"));
    const int isn = NumeroDe(h.Comando("shared 4 " + dir_ + "ZUVID.ISN"));
    ASSERT_TRUE(dat > 0 && icd > 0 && inm > 0 && isn > 0);

    MsgTeste::Responder({"ReOrdenar", "OK"});
    EXPECT_TRUE(ReOrdenarCad(nullptr));

    auto entradas = [&](int nr) {
        QByteArray b;
        // mid(3) drops the leading "ok " of the helper's answer and leaves the hex of one
        // four-byte entry.
        for (int r = 1; r <= 5; ++r) b += QByteArray::fromHex(h.Comando(QString("get %1 %2 4").arg(nr).arg(r)).mid(3).toLatin1());
        return b;
    };
    // Entry 1 holds the count, 4; entries 2 to 5 hold the slots in sorted order.
    EXPECT_EQ(entradas(icd), Le32(4) + Le32(2) + Le32(3) + Le32(1) + Le32(4));
    EXPECT_EQ(entradas(inm), Le32(4) + Le32(2) + Le32(3) + Le32(1) + Le32(4));
    EXPECT_EQ(entradas(isn), Le32(4) + Le32(2) + Le32(3) + Le32(1) + Le32(4));
    // The data file's first four bytes carry the same count.
    EXPECT_EQ(h.Comando(QString("get %1 1 4").arg(dat)), "ok " + Le32(4).toHex());
    for (size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(Inode(dir_ + nomes[i]), antes[i]) << nomes[i].toStdString();
}

}  // namespace
