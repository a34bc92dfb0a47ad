/*
 * Runs ImpPacote, which brings a package from a folder, a drive or a zip archive into the staging
 * folder est_, and checks its answer, the cancelado flag and what landed. The user's button clicks
 * are queued with MsgTeste::Responder before the call, in the order the messages will come, and
 * the messages are compared afterwards. DriveDouble plays a drive whose disks change. Archives
 * refused for their members must leave nothing behind in est_.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <zip.h>

#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "fixtures/drive_double.h"
#include "fixtures/file_bytes.h"
#include "platform/zip.h"
#include "register/procedures/export_package.h"
#include "register/procedures/package_read.h"

using namespace lumeno;

namespace {

// Lists folders and hidden entries too, so anything extra left in the folder upsets the
// comparison; sorted, so the order on disk does not matter.
QStringList Nomes(const QString& pasta) {
    QStringList l = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    l.sort();
    return l;
}

QStringList Linhas(size_t i) { return MsgTeste::Registros().at(i).linhas; }

class PackageRead : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without a staging folder.
        ASSERT_TRUE(est_.Ok());
        origem_ = tmp_.path() + "/PACOTE/";
        QDir().mkpath(origem_);
        MsgTeste::Limpar();
    }
    void TearDown() override { MsgTeste::Limpar(); }
    QTemporaryDir tmp_;
    PastaPacote est_;
    QString origem_;
};

const char* kSemDados = "Esta pasta não contém dados de nenhum paciente.";

}  // namespace

TEST_F(PackageRead, AFolderLabelledFimIsReadInOnePass) {
    teste::GravarBytes(origem_ + "DSKKV-01.LBL", "Fim\r\n");
    teste::GravarBytes(origem_ + "00000-01.JPG", "a");
    // The empty file must arrive, while the subfolder and the link must stay behind, as the exact
    // list below shows.
    teste::GravarBytes(origem_ + "VAZIO.JPG", "");
    QDir().mkpath(origem_ + "SUB");
    QFile::link(origem_ + "00000-01.JPG", origem_ + "LINK.JPG");
    int16_t cancelado = 0;
    MsgTeste::Responder({});
    // Second argument -1 asks for the label check and 0 skips it; the fifth is 1 when the third
    // names an archive. cancelado becomes -1 when the user gives up.
    EXPECT_TRUE(ImpPacote(origem_, -1, "", est_.Caminho(), 0, cancelado));
    EXPECT_EQ(cancelado, 0);
    EXPECT_EQ(Nomes(est_.Caminho()), (QStringList{"00000-01.JPG", "DSKKV-01.LBL", "VAZIO.JPG"}));
    EXPECT_TRUE(MsgTeste::Registros().empty());
}

TEST_F(PackageRead, ADiskSeriesAsksForEachNextDisk) {
    teste::DriveDouble drv;
    const char* rotulos[] = {"Continua...\r\n", "Continua...\r\n", "Fim\r\n"};
    for (int d = 1; d <= 3; ++d) {
        teste::GravarBytes(drv.Disco(d) + QStringLiteral("DSKKV-%1.LBL").arg(d, 2, 10, QChar('0')), rotulos[d - 1]);
        teste::GravarBytes(drv.Disco(d) + QStringLiteral("00000-0%1.JPG").arg(d), "img");
    }
    // The test puts in disk 1 alone; the double supplies 2 and 3 while the call runs. Three disks
    // need two prompts, and a label plus an image from each make the six files.
    drv.Inserir(1);
    MsgTeste::Responder({"OK", "OK"});
    int16_t cancelado = 0;
    EXPECT_TRUE(ImpPacote(drv.Raiz(), -1, "", est_.Caminho(), 0, cancelado));
    ASSERT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(Linhas(0), QStringList{"Coloque o Disco Nº2 e clique em [OK] quando pronto."});
    EXPECT_EQ(Linhas(1), QStringList{"Coloque o Disco Nº3 e clique em [OK] quando pronto."});
    EXPECT_EQ(Nomes(est_.Caminho()).size(), 6);
}

TEST_F(PackageRead, OnlyTheExactWordFimEndsTheSeries) {
    teste::DriveDouble drv;
    // The label says fim in lower case, so it does not end the series and disk 2 is asked for;
    // Cancelar then gives false with cancelado -1.
    teste::GravarBytes(drv.Disco(1) + "DSKKV-01.LBL", "fim\r\n");
    drv.Inserir(1);
    MsgTeste::Responder({"Cancelar"});
    int16_t cancelado = 0;
    EXPECT_FALSE(ImpPacote(drv.Raiz(), -1, "", est_.Caminho(), 0, cancelado));
    EXPECT_EQ(cancelado, -1);
    EXPECT_EQ(Linhas(0), QStringList{"Coloque o Disco Nº2 e clique em [OK] quando pronto."});
}

TEST_F(PackageRead, AFixedFolderWithoutLabelAsksUntilCancelled) {
    teste::GravarBytes(origem_ + "ZUVID.DAT", "x");
    // The two OKs just repeat the check and its message; Cancelar ends it, which makes three
    // messages and nothing copied.
    MsgTeste::Responder({"OK", "OK", "Cancelar"});
    int16_t cancelado = 0;
    EXPECT_FALSE(ImpPacote(origem_, -1, "", est_.Caminho(), 0, cancelado));
    EXPECT_EQ(cancelado, -1);
    ASSERT_EQ(MsgTeste::Registros().size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Linhas(i), QStringList{QString::fromUtf8(kSemDados)});
    EXPECT_TRUE(Nomes(est_.Caminho()).isEmpty());
    // Without the label check it is read at once.
    MsgTeste::Limpar();
    cancelado = 0;
    EXPECT_TRUE(ImpPacote(origem_, 0, "", est_.Caminho(), 0, cancelado));
    EXPECT_EQ(Nomes(est_.Caminho()), QStringList{"ZUVID.DAT"});
}

TEST_F(PackageRead, AListingPastTheLimitCopiesTheFirstThousand) {
    // Four digits with leading zeros give F0000 to F1199, 200 past the limit. One message tells
    // it, and the reading still answers true.
    for (int i = 0; i < 1200; ++i) teste::GravarBytes(origem_ + QStringLiteral("F%1.JPG").arg(i, 4, 10, QChar('0')), "x");
    MsgTeste::Responder({"OK"});
    int16_t cancelado = 0;
    EXPECT_TRUE(ImpPacote(origem_, 0, "", est_.Caminho(), 0, cancelado));
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_TRUE(Linhas(0)[0].contains("acima do limite (1000)"));
    EXPECT_EQ(Nomes(est_.Caminho()).size(), 1000);
}

// The package read in part is no package to import: the reading says so and answers false.
TEST_F(PackageRead, AFailingCopyIsToldTheNextFileStillComesAndThePackageIsNotTaken) {
    teste::GravarBytes(origem_ + "DSKKV-01.LBL", "Fim\r\n");
    teste::GravarBytes(origem_ + "A.JPG", "a");
    teste::GravarBytes(origem_ + "B.JPG", "b");
    QDir().mkpath(est_.Caminho() + "A.JPG");  // the copy of A cannot land
    MsgTeste::Responder({"OK"});
    int16_t cancelado = 0;
    EXPECT_FALSE(ImpPacote(origem_, -1, "", est_.Caminho(), 0, cancelado));
    // A failed copy and a cancelled reading both answer false; the 0 here tells them apart.
    EXPECT_EQ(cancelado, 0);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), QStringList{"Seu disco contém erros. É aconselhável utilizar outro."});
    EXPECT_TRUE(QFileInfo(est_.Caminho() + "B.JPG").isFile());
}

TEST_F(PackageRead, AnEmptyDriveIsRetriedUntilADiskIsIn) {
    teste::DriveDouble drv;
    // There is no Inserir before the call: the drive starts empty, and one Repetir is enough for
    // the disk to be found.
    teste::GravarBytes(drv.Disco(1) + "DSKKV-01.LBL", "Fim\r\n");
    MsgTeste::Responder({"Repetir"});
    int16_t cancelado = 0;
    EXPECT_TRUE(ImpPacote(drv.Raiz(), -1, "", est_.Caminho(), 0, cancelado));
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), QStringList{"Drive com algum problema ou sem disquete."});
    EXPECT_EQ(MsgTeste::Registros()[0].botoes.size(), 2);
    EXPECT_EQ(Nomes(est_.Caminho()), QStringList{"DSKKV-01.LBL"});

    // The drive is emptied and is still empty at the retry, so the message comes twice before
    // Cancelar gives false. An ordinary folder passes the same check.
    drv.Inserir(0);
    drv.Fila({0});
    MsgTeste::Limpar();
    MsgTeste::Responder({"Repetir", "Cancelar"});
    EXPECT_FALSE(VerifDrive(drv.Raiz(), ""));
    EXPECT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_TRUE(VerifDrive(origem_, ""));
}

TEST_F(PackageRead, ArchivesAreCheckedAndRefusedWhole) {
    // A sound archive unpacks flat.
    const QString fonte = tmp_.path() + "/FONTE/";
    teste::GravarBytes(fonte + "DSKKV-01.LBL", "Fim\r\n");
    teste::GravarBytes(fonte + "00000-01.JPG", "img");
    ASSERT_TRUE(ZipCriarDePasta(fonte, origem_ + "KV-CAD ANA.ZIP").ok);
    int16_t cancelado = 0;
    MsgTeste::Responder({});
    EXPECT_TRUE(ImpPacote(origem_, -1, "KV-CAD ANA.ZIP", est_.Caminho(), 1, cancelado));
    EXPECT_EQ(Nomes(est_.Caminho()), (QStringList{"00000-01.JPG", "DSKKV-01.LBL"}));
    // Otherwise the files just unpacked would make the emptiness check after the refusal fail.
    est_.Esvaziar();

    // Too many members: refused with the archive and the reason; nothing lands.
    LimitesZip().maxMembros = 1;
    MsgTeste::Responder({"OK"});
    EXPECT_FALSE(ImpPacote(origem_, -1, "KV-CAD ANA.ZIP", est_.Caminho(), 1, cancelado));
    // The limits outlive the call, so they go back to their defaults before the ASSERT, which
    // could leave the test early.
    LimitesZip() = ZipLimites{};
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0)[0], "O arquivo [" + origem_ + "KV-CAD ANA.ZIP] não pode ser importado:");
    EXPECT_EQ(Linhas(0)[1], "O pacote tem 2 arquivos (o limite é 1).");
    EXPECT_TRUE(Nomes(est_.Caminho()).isEmpty());

    // A corrupt archive.
    MsgTeste::Limpar();
    teste::GravarBytes(origem_ + "KV-CAD RUIM.ZIP", "not a zip");
    MsgTeste::Responder({"OK"});
    EXPECT_FALSE(ImpPacote(origem_, -1, "KV-CAD RUIM.ZIP", est_.Caminho(), 1, cancelado));
    EXPECT_EQ(Linhas(0), (QStringList{"Ocorreu um erro na compactação do arquivo", origem_ + "KV-CAD RUIM.ZIP"}));
    EXPECT_EQ(cancelado, 0);
}

TEST_F(PackageRead, RefusalReasonsNameTheMember) {
    EXPECT_EQ(MotivoRecusaZip(static_cast<int>(ZipMotivo::ForaDaPasta), "../x.JPG"),
              "[../x.JPG] tem um nome que sai da pasta do pacote.");
    EXPECT_EQ(MotivoRecusaZip(static_cast<int>(ZipMotivo::Link), "L"), QString::fromUtf8("[L] é um atalho (link)."));
    EXPECT_EQ(MotivoRecusaZip(static_cast<int>(ZipMotivo::NomeRepetido), "a.jpg"),
              "[a.jpg] repete o nome de outro arquivo.");
}

TEST_F(PackageRead, AHostileArchiveLeavesTheStagingFolderEmpty) {
    struct Caso {
        const char* membro;
        uint32_t modo;
        const char* linha2;
    };
    // 0120777 is the Unix mode of a symbolic link: type 0120000 with permissions 0777. With modo 0
    // no mode is set on the member.
    const Caso casos[] = {
        {"../x.JPG", 0, "[../x.JPG] tem um nome que sai da pasta do pacote."},
        {"/x/y.JPG", 0, "[/x/y.JPG] tem um nome que sai da pasta do pacote."},
        {"C:x.JPG", 0, "[C:x.JPG] tem um nome que sai da pasta do pacote."},
        {"L.JPG", 0120777, "[L.JPG] é um atalho (link)."},
    };
    // Caminho ends in a slash, which is cut off so that path() gives the parent folder, where
    // ../x.JPG would land.
    const QString pai = QFileInfo(est_.Caminho().chopped(1)).path() + "/";
    for (const Caso& c : casos) {
        const QString a = origem_ + "KV-CAD X.ZIP";
        // ZIP_CREATE also opens an archive that exists and would add to it, so the one from the
        // previous case goes first.
        QFile::remove(a);
        int erro = 0;
        zip_t* z = zip_open(QFile::encodeName(a).constData(), ZIP_CREATE, &erro);
        ASSERT_NE(z, nullptr);
        // libzip reads the buffer as late as zip_close, so it must live until then; the last
        // argument 0 of zip_source_buffer keeps libzip from freeing it.
        static const char dados[] = "conteudo";
        for (const char* nome : {"DSKKV-01.LBL", c.membro}) {
            zip_source_t* s = zip_source_buffer(z, dados, sizeof dados - 1, 0);
            const zip_int64_t i = zip_file_add(z, nome, s, ZIP_FL_ENC_RAW);
            ASSERT_GE(i, 0);
            // Compares pointers, which works because the loop list holds c.membro itself. The Unix
            // mode belongs in the upper 16 bits of the attributes, hence the shift.
            if (c.modo && nome == c.membro)
                zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, c.modo << 16);
        }
        ASSERT_EQ(zip_close(z), 0);
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        int16_t cancelado = 0;
        EXPECT_FALSE(ImpPacote(origem_, -1, "KV-CAD X.ZIP", est_.Caminho(), 1, cancelado)) << c.membro;
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(Linhas(0), (QStringList{"O arquivo [" + a + U("] não pode ser importado:"), U(c.linha2)}));
        // The label is a sound member placed first in the archive; even that one must not be left
        // behind.
        EXPECT_TRUE(Nomes(est_.Caminho()).isEmpty()) << c.membro;
        for (const QString& fora : {pai + "x.JPG", QString("/x/y.JPG"), pai + "L.JPG", origem_ + "x.JPG"})
            EXPECT_FALSE(QFileInfo::exists(fora)) << fora.toStdString();
    }
}
