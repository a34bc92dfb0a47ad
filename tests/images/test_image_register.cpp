// The image register ZUVID.IMG: the filling, the window's read and write, the file names,
// and two workstations filling at once.
#include <QFile>
#include <iostream>
#include <string>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/cp1252.h"
#include "fixtures/child_station.h"
#include "images/data/image_config.h"
#include "images/data/image_register.h"
#include "images_fixture.h"
#include "register/data/patient_folders.h"

namespace lumeno::teste {
namespace {

QByteArray Padrao() {
    CnfImg cnf;
    CnfImgPadrao(cnf);
    return ImgNomeDataPadrao(cnf).Bytes();
}

// Bytes no record builder would write: each position its own value.
QByteArray Antigos(int tam) {
    QByteArray b(tam, '\0');
    for (int i = 0; i < tam; ++i) b[i] = static_cast<char>('a' + (i * 7) % 26);
    return b;
}

class ImageRegister : public ImagensTeste {
protected:
    // The window's read of the slot from a file of those bytes.
    ImgNomeData LerSlot(int32_t slot, const QByteArray& regs) {
        Gravar("ZUVID.IMG", regs);
        RCadPac = slot;
        CnfImg cnf;
        CnfImgPadrao(cnf);
        ImgNomeData copia;
        EXPECT_TRUE(LerImgNomeData(copia, cnf));
        return copia;
    }
};

TEST_F(ImageRegister, DefaultRecordBytes) {
    const QByteArray p = Padrao();
    ASSERT_EQ(p.size(), 1900);
    EXPECT_EQ(p.left(15), QByteArray("Frente 1       "));
    EXPECT_EQ(p.mid(15 * 7, 15), QByteArray("Oclusal Inf 1  "));
    EXPECT_EQ(p.mid(15 * 99, 15), QByteArray("Imagem 100     "));
    for (int n = 0; n < 100; ++n) EXPECT_EQ(p.mid(1500 + 4 * n, 4), QByteArray::fromHex("a051f5ff")) << n;
}

// The first read of a patient fills the file up to its record; what the file held stays,
// except a damaged last record of half a record or less. A kept damaged record's field cut
// in the middle is completed with zeros, the fields after it with the default bytes.
TEST_F(ImageRegister, FirstReadFillsUpToThePatientsRecord) {
    struct Caso {
        int tam;       // bytes in the file before (-1: no file)
        int32_t slot;
        int guardados; // leading bytes that stay as they were
        int zeros;     // then zero bytes: the rest of a cut field
        int total;
    };
    const Caso casos[] = {
        {-1, 3, 0, 0, 5700},         // none: records 1 to 3 default
        {0, 3, 0, 0, 5700},          // empty
        {19000, 4, 19000, 0, 19000}, // 10 records: nothing written
        {4700, 5, 3800, 0, 9500},    // last record 900 bytes: rewritten whole
        {4800, 5, 4800, 5, 9500},    // last record 1000 bytes: kept, name 67 cut after 10 bytes
        {950, 1, 950, 10, 1900},     // half a record, rounded up to even: kept and completed
        {2850, 2, 1900, 0, 3800},    // half a record, rounded down to even: rewritten
        {4800, 2, 4800, 0, 4800},    // a kept record beyond the patient's: untouched
        {5300, 3, 5300, 0, 5700},    // cut where the dates begin: the dates default
        {5310, 3, 5310, 2, 5700},    // date 3 cut after 2 bytes
        {5699, 3, 5699, 0, 5699},    // only the last date cut: nothing written
        {5699, 4, 5699, 1, 7600},    // the same, with a record after it
    };
    const QByteArray padrao = Padrao();
    CnfImg cnf;
    CnfImgPadrao(cnf);
    for (const Caso& c : casos) {
        const QString rot = QString("%1 bytes, slot %2").arg(c.tam).arg(c.slot);
        QFile::remove(dados_ + "ZUVID.IMG");
        const QByteArray antes = Antigos(std::max(c.tam, 0));
        if (c.tam >= 0) Gravar("ZUVID.IMG", antes);
        RCadPac = c.slot;
        ImgNomeData copia;
        EXPECT_TRUE(LerImgNomeData(copia, cnf)) << rot.toStdString();
        EXPECT_TRUE(copia.Lido);
        const QByteArray depois = Ler("ZUVID.IMG");
        ASSERT_EQ(depois.size(), c.total) << rot.toStdString();
        EXPECT_EQ(depois.left(c.guardados), antes.left(c.guardados)) << rot.toStdString();
        EXPECT_EQ(depois.mid(c.guardados, c.zeros), QByteArray(c.zeros, '\0')) << rot.toStdString();
        for (int i = c.guardados + c.zeros; i < c.total; ++i)
            ASSERT_EQ(depois[i], padrao[i % 1900]) << rot.toStdString() << " byte " << i;
        EXPECT_EQ(QtdMsgs(), 0u);
    }
}

// A date cut by the file's end keeps its bytes and reads the missing ones as zero; the
// window's copy then writes it back whole.
TEST_F(ImageRegister, ADateCutByTheEndReadsItsMissingBytesAsZero) {
    QByteArray regs = Padrao().repeated(3);
    regs.replace(1900 * 2 + 1896, 3, QByteArray::fromHex("CF9D00"));
    regs.chop(1);
    ASSERT_EQ(regs.size(), 5699);
    const ImgNomeData copia = LerSlot(3, regs);
    EXPECT_EQ(copia.Data[100], 40399);
    EXPECT_EQ(copia.Data[99], -700000);
    EXPECT_EQ(Ler("ZUVID.IMG"), regs);
    ASSERT_TRUE(GrvImgNomeData(copia));
    EXPECT_EQ(Ler("ZUVID.IMG"), regs + QByteArray(1, '\0'));
}

TEST_F(ImageRegister, StoredRecordIsReadAsItIs) {
    QByteArray regs = Padrao().repeated(3);
    ByteWriter w(regs);
    w.str(1900 * 2 + 15 * 4, 15, "Raio X Lateral");
    w.i32(1900 * 2 + 1500 + 4 * 4, 46000);
    const ImgNomeData copia = LerSlot(3, regs);
    EXPECT_EQ(copia.Nome[5], "Raio X Lateral ");
    EXPECT_EQ(copia.Data[5], 46000);
    EXPECT_EQ(copia.Data[6], -700000);
    EXPECT_EQ(Ler("ZUVID.IMG"), regs);
}

TEST_F(ImageRegister, BlankNamesReadAsDefaultsAndNamesAreStoredIn15Bytes) {
    QByteArray reg = Padrao();
    ByteWriter w(reg);
    w.str(15 * 1, 15, "");             // image 2 blank
    w.str(15 * 30, 15, "   ");         // image 31 blanks only
    ImgNomeData copia = LerSlot(1, reg);
    EXPECT_EQ(copia.Nome[2], "Perfil Dir 1   ");
    EXPECT_EQ(copia.Nome[31], "Imagem 31      ");
    copia.Nome[3] = "ABCDEFGHIJKLMNOP";
    copia.Nome[4] = QString::fromUtf8("Panorâmica");
    copia.Data[4] = 45000;
    ASSERT_TRUE(GrvImgNomeData(copia));
    const QByteArray b = Ler("ZUVID.IMG");
    ASSERT_EQ(b.size(), 1900);
    EXPECT_EQ(b.mid(15, 15), QByteArray("Perfil Dir 1   "));
    EXPECT_EQ(b.mid(15 * 30, 15), QByteArray("Imagem 31      "));
    EXPECT_EQ(b.mid(30, 15), QByteArray("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(b.mid(45, 15), QByteArray::fromHex("50616E6F72E26D696361") + QByteArray(5, ' '));
    EXPECT_EQ(ByteReader(b).i32(1500 + 12), 45000);
}

TEST_F(ImageRegister, UnopenableFileIsToldAndTheCopyIsNeverWrittenBack) {
    ASSERT_TRUE(QDir().mkpath(dados_ + "ZUVID.IMG"));  // a folder where the file should be
    RCadPac = 2;
    CnfImg cnf;
    CnfImgPadrao(cnf);
    ImgNomeData copia;
    EXPECT_FALSE(LerImgNomeData(copia, cnf));
    EXPECT_FALSE(copia.Lido);
    EXPECT_EQ(copia.Nome[1], "Frente 1       ");
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), QStringList{QString::fromUtf8("Erro de acesso a um diretório/arquivo")});

    // Once the file can be opened, a copy that was never read still writes nothing.
    ASSERT_TRUE(QDir(dados_ + "ZUVID.IMG").removeRecursively());
    EXPECT_FALSE(GrvImgNomeData(copia));
    EXPECT_FALSE(QFile::exists(dados_ + "ZUVID.IMG"));
}

TEST_F(ImageRegister, AWriteThatFailsIsTold) {
    RCadPac = 1;
    CnfImg cnf;
    CnfImgPadrao(cnf);
    ImgNomeData copia;
    ASSERT_TRUE(LerImgNomeData(copia, cnf));
    ASSERT_TRUE(QFile::remove(dados_ + "ZUVID.IMG"));
    ASSERT_TRUE(QDir().mkpath(dados_ + "ZUVID.IMG"));
    EXPECT_FALSE(GrvImgNomeData(copia));
    EXPECT_EQ(Linhas(0), QStringList{QString::fromUtf8("Erro de acesso a um diretório/arquivo")});
}

TEST_F(ImageRegister, FileNames) {
    const struct {
        int32_t slot;
        int16_t img;
        const char* jpg;
    } casos[] = {{37, 5, "00037-05.JPG"}, {37, 12, "00037-12.JPG"}, {37, 100, "00037-00.JPG"},
                 {7, 20, "00007-20.JPG"}, {123456, 5, "123456-05.JPG"}};
    for (const auto& c : casos) {
        EXPECT_EQ(GetNomeImgJpg(c.slot, c.img), c.jpg);
        EXPECT_EQ(GetNomeImgBmp(c.slot, c.img), QString(c.jpg).replace(".JPG", ".BMP"));
    }
    EXPECT_EQ(GetArqPac(12, 100, "LAU"), dados_ + "TREE1/TREE2/00012-00.LAU");
    GravarBytes(GetDirPac(dados_, 12) + "00012-05.jpg", "x");
    EXPECT_TRUE(Filexist(GetArqPac(12, 5, "JPG")));
}

// The child mode: a workstation that opens the image record of one slot and writes it.
TEST(ImageRegisterChild, DISABLED_Workstation) {
    const QString modo = qEnvironmentVariable("LUMENO_IMG_FILHO");
    if (modo.isEmpty()) GTEST_SKIP();
    DirDados = qEnvironmentVariable("LUMENO_IMG_DIR");
    // slot, a wait before each round, a pause inside the fill (ms)
    const QStringList arg = qEnvironmentVariable("LUMENO_IMG_ARG").split(',');
    RCadPac = arg.value(0).toInt();
    const int atraso = arg.value(1).toInt();
    const int pausa = arg.value(2).toInt();
    SetPassoRetry(5);
    if (pausa > 0) SetPausaCompletarImg([pausa] { SleepMs(pausa); });
    CnfImg cnf;
    CnfImgPadrao(cnf);
    DizerAoPai("pronto");
    while (OuvirDoPai() == "vai") {
        SleepMs(atraso);
        ImgNomeData copia;
        const bool lido = LerImgNomeData(copia, cnf);
        for (int n = 1; n <= 100; ++n) copia.Nome[n] = QString("EST%1 %2").arg(RCadPac).arg(n);
        const bool gravado = GrvImgNomeData(copia);
        DizerAoPai(lido && gravado ? "feito" : "falha");
    }
}

TEST_F(ImageRegister, TwoWorkstationsFillingAtOnceKeepEachOthersRecords) {
    EstacaoFilha e[2];
    // The second one's fill lasts long enough for the first one to fill and write its record
    // in the middle of it: unguarded, the second would write a default record over it.
    const char* args[2] = {"50,10,0", "60,0,60"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(e[i].Iniciar("ImageRegisterChild.DISABLED_Workstation", "LUMENO_IMG_", "gravar", dados_, args[i]));
        ASSERT_EQ(e[i].Linha(), "pronto");
    }
    const QByteArray padrao = Padrao();
    for (int rodada = 0; rodada < 20; ++rodada) {
        QFile::remove(dados_ + "ZUVID.IMG");
        for (EstacaoFilha& x : e) x.Enviar("vai");
        for (EstacaoFilha& x : e) ASSERT_EQ(x.Linha(), "feito") << "round " << rodada;
        const QByteArray b = Ler("ZUVID.IMG");
        ASSERT_EQ(b.size(), 114000) << "round " << rodada;
        for (int r = 1; r <= 60; ++r) {
            const QByteArray reg = b.mid((r - 1) * 1900, 1900);
            if (r == 50 || r == 60) {
                EXPECT_EQ(reg.left(15), ToCp1252(QString("EST%1 1").arg(r)).leftJustified(15, ' '))
                    << "round " << rodada << " record " << r;
            } else {
                ASSERT_EQ(reg, padrao) << "round " << rodada << " record " << r;
            }
        }
    }
    for (EstacaoFilha& x : e) {
        x.Enviar("fim");
        EXPECT_TRUE(x.Terminar());
    }
}

}  // namespace
}  // namespace lumeno::teste
