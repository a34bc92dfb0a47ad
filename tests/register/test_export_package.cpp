/*
 * Tests how a patient's files leave the program: they are gathered in a staging folder, packed
 * into one archive if wanted, and copied to a folder or across several disks. ExpImgPac and
 * ExpExamesPac fill a PastaPacote from DirDados for the slot in RCadPac, ExpZip turns its content
 * into an archive, and ExpDisquetes carries the result to the target along with the DSKKV labels.
 * The globals decide what is gathered, so they must be set before those calls. The block copy, the
 * clean list and the archive names are also tested by themselves.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "fixtures/drive_double.h"
#include "fixtures/file_bytes.h"
#include "platform/drives.h"
#include "platform/zip.h"
#include "register/data/patient_file.h"
#include "register/data/patient_folders.h"
#include "register/procedures/export_package.h"

using namespace lumeno;

namespace {

// Gives a marker for a file that cannot be opened, so that a missing file is not mistaken for an
// empty one in a comparison.
QByteArray Ler(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Lists hidden files too, so a stray one breaks the comparison, but no folders: a leftover folder
// needs a check of its own. Sorting puts "!" before "-", which is the order the expected lists
// follow.
QStringList Nomes(const QString& pasta) {
    QStringList l = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    l.sort();
    return l;
}

// Fills a record with bytes that depend on its slot, so that copying a neighbour's record would
// show. Slot 123 starts at (123 * 7) % 50 = 11, an 'L' for base 'A', and slot 122 at 4, an 'E'.
// Slots 50 apart come out identical, so they cannot be told from each other.
QByteArray Registro(int slot, int len, char base) {
    QByteArray b(len, base);
    for (int i = 0; i < len; ++i) b[i] = static_cast<char>(base + (slot * 7 + i) % 50);
    return b;
}

// A data folder with slot 123's images, exams and records.
class Export : public ::testing::Test {
protected:
    void SetUp() override {
        dados_ = tmp_.path() + "/DADOS/";
        alvo_ = tmp_.path() + "/ALVO/";
        QDir().mkpath(dados_);
        QDir().mkpath(alvo_);
        // DirDados, NomePac and RCadPac are program-wide, so TearDown puts them back. A test that
        // changes another global has to restore it itself.
        antigo_ = {DirDados, NomePac};
        antigoSlot_ = RCadPac;
        DirDados = dados_;
        RCadPac = 123;
        NomePac = "ANA SOUZA";
        QByteArray img, iep;
        // With 130 records, slot 123 lies inside both files and 131 is the first slot past their
        // end.
        for (int s = 1; s <= 130; ++s) {
            img += Registro(s, 1900, 'A');
            iep += Registro(s, 20, 'a');
        }
        teste::GravarBytes(dados_ + "ZUVID.IMG", img);
        teste::GravarBytes(dados_ + "ZUVID.IEP", iep);
        const QString p = GetDirPac(dados_, 123);
        // The names cover both parts and what neither takes: two digits after the dash go with the
        // images, a letter or "!" and a digit with the exams. 00123-1A.JPG fits neither pattern,
        // and 00124-01.JPG belongs to the next slot.
        for (const char* n : {"00123-01.JPG", "00123-02.BMP", "00123-01.LA6", "00123-1A.JPG", "00123-Z.JPG",
                              "00123!3.JPG", "00123-B.DAN", "00123-B.TC6", "00124-01.JPG"})
            teste::GravarBytes(p + n, QByteArray("conteudo de ") + n);
        MsgTeste::Limpar();
    }
    void TearDown() override {
        DirDados = antigo_.first;
        NomePac = antigo_.second;
        RCadPac = antigoSlot_;
        MsgTeste::Limpar();
    }
    QTemporaryDir tmp_;
    QString dados_, alvo_;
    std::pair<QString, QString> antigo_;
    int32_t antigoSlot_ = 0;
};

}  // namespace

TEST_F(Export, ImagePartHasSlotFreeNamesAndTheSlotsImageRecord) {
    PastaPacote est;
    ASSERT_TRUE(est.Ok());
    // The copies change 00123 to 00000, so the package does not carry the slot the patient had
    // here. ZUVID.IMG shrinks from 130 records to the one of slot 123.
    ExpImgPac(est.Caminho());
    EXPECT_EQ(Nomes(est.Caminho()),
              (QStringList{"00000-01.JPG", "00000-01.LA6", "00000-02.BMP", "ZUVID.IMG"}));
    EXPECT_EQ(Ler(est.Caminho() + "ZUVID.IMG"), Registro(123, 1900, 'A'));
    EXPECT_EQ(Ler(est.Caminho() + "00000-02.BMP"), QByteArray("conteudo de 00123-02.BMP"));

    int16_t cancelado = 0;
    // The fourth argument is the clean list of old package files to delete from the target, and
    // the final 0 says the package is not zipped. A target that takes everything gets a single
    // label, reading "Fim".
    ExpDisquetes(est.Caminho(), alvo_, cancelado, "00000-00.JPG/00000-99.JPG 00000-*.LAU 00000-*.LA6 ZUVID.IMG", 0);
    EXPECT_EQ(cancelado, 0);
    EXPECT_EQ(Nomes(alvo_),
              (QStringList{"00000-01.JPG", "00000-01.LA6", "00000-02.BMP", "DSKKV-01.LBL", "ZUVID.IMG"}));
    EXPECT_EQ(Ler(alvo_ + "DSKKV-01.LBL"), QByteArray("Fim\r\n"));
}

TEST_F(Export, ExamPartTakesLettersAndDigitsAndTheSkeletalRecord) {
    PastaPacote est;
    ExpExamesPac(est.Caminho());
    EXPECT_EQ(Nomes(est.Caminho()),
              (QStringList{"00000!3.JPG", "00000-B.DAN", "00000-B.TC6", "00000-Z.JPG", "ZUVID.IEP"}));
    EXPECT_EQ(Ler(est.Caminho() + "ZUVID.IEP"), Registro(123, 20, 'a'));
}

TEST_F(Export, ThePatientWithoutFilesGivesOnlyTheRecords) {
    // Slot 9 has records in the fixture but no files in its folder.
    RCadPac = 9;
    PastaPacote est;
    ExpImgPac(est.Caminho());
    EXPECT_EQ(Nomes(est.Caminho()), QStringList{"ZUVID.IMG"});
    // A slot past the end of ZUVID.IMG has no record to send.
    RCadPac = 131;
    // Without emptying the folder first, the ZUVID.IMG gathered for slot 9 would still be there.
    est.Esvaziar();
    ExpImgPac(est.Caminho());
    EXPECT_TRUE(Nomes(est.Caminho()).isEmpty());
}

TEST_F(Export, DrivesOfferedAreTheMappedLettersAndTheRoot) {
    // The double starts with no disk inserted, so its letter must not be offered until Inserir
    // puts one in.
    teste::DriveDouble drv('B');
    EXPECT_EQ(UnidadesDisponiveis().last(), "/");
    EXPECT_FALSE(UnidadesDisponiveis().contains("B:"));
    drv.Inserir(1);
    EXPECT_TRUE(UnidadesDisponiveis().contains("B:"));
}

TEST_F(Export, ZippedExportLeavesOneArchiveWithFlatMembersAndTheEndLabel) {
    PastaPacote est;
    ExpImgPac(est.Caminho());
    // The 2 selects the image package, as it does in NomeArqPacote, and the rest of the archive's
    // name comes from NomePac.
    ASSERT_TRUE(ExpZip(est.Caminho(), 2));
    EXPECT_EQ(Nomes(est.Caminho()), QStringList{"KV-IMG ANA SOUZA.ZIP"});
    // Nomes leaves folders out, so the working folder has to be looked for separately.
    EXPECT_FALSE(QFileInfo::exists(est.Caminho() + "DIRZIP"));
    teste::GravarBytes(alvo_ + "00000-05.JPG", "old");  // no clean list with a zip
    int16_t cancelado = 0;
    ExpDisquetes(est.Caminho(), alvo_, cancelado, "", 1);
    EXPECT_EQ(Nomes(alvo_), (QStringList{"00000-05.JPG", "KV-IMG ANA SOUZA.ZIP"}));
    // The end label travels inside the archive here; no loose DSKKV file is left in the target.
    QStringList membros = ZipNomes(alvo_ + "KV-IMG ANA SOUZA.ZIP");
    membros.sort();
    EXPECT_EQ(membros, (QStringList{"00000-01.JPG", "00000-01.LA6", "00000-02.BMP", "DSKKV-01.LBL", "ZUVID.IMG"}));
    QTemporaryDir fora;
    ASSERT_TRUE(ZipExtrairPlano(alvo_ + "KV-IMG ANA SOUZA.ZIP", fora.path() + "/").ok);
    EXPECT_EQ(Ler(fora.path() + "/DSKKV-01.LBL"), QByteArray("Fim\r\n"));
}

TEST_F(Export, ArchiveNamesAreMadeSafe) {
    struct Caso { const char* nome; const char* arq; };
    // Characters that file names cannot hold become "_" one for one, so the five in ?"<>| give
    // five of them. Spaces and dots are cut from both ends but kept inside, and a control
    // character is replaced rather than trimmed, which is why the final newline leaves a "_". A
    // name made of dots alone ends up empty.
    const Caso casos[] = {
        {"ANA SOUZA", "KV-IMG ANA SOUZA.ZIP"},
        {"ANA/..\\X", "KV-IMG ANA_.._X.ZIP"},
        {" ..JOSÉ: A*B?\"<>| . ", "KV-IMG JOSÉ_ A_B_____.ZIP"},
        {"TAB\tNOME\n", "KV-IMG TAB_NOME_.ZIP"},
        {"...", "KV-IMG .ZIP"},
    };
    for (const Caso& c : casos) EXPECT_EQ(NomeArqPacote(2, QString::fromUtf8(c.nome)), QString::fromUtf8(c.arq)) << c.nome;
    // The name is cut at 100 characters, not counting the prefix and the extension.
    EXPECT_EQ(NomeArqPacote(3, QString(150, 'M')), "KV-TRA " + QString(100, 'M') + ".ZIP");
    EXPECT_EQ(NomeArqPacote(1, "X"), "KV-CAD X.ZIP");
}

TEST_F(Export, TheProgramsOwnArchiveName) {
    // Saved by hand, since the fixture restores neither of these two.
    const QString antes = DirProg, produto = ArqProduto;
    DirProg = "/opt/lumeno/";
    ArqProduto = "LUMENO6";
    EXPECT_EQ(GetArqZipProg(), "/opt/lumeno/LUMENO6.ZIP");
    DirProg = antes;
    ArqProduto = produto;
}

namespace {
// A staging folder of three 3000-byte files for the disk tests.
void TresArquivos(const QString& pasta) {
    for (const char* n : {"00000-01.JPG", "00000-02.JPG", "00000-03.JPG"}) teste::GravarBytes(pasta + n, QByteArray(3000, 'd'));
}
const char* kPrompt2 = "Coloque o Disco Nº2 e clique em [OK] quando pronto.";
}  // namespace

TEST_F(Export, DisksAreAskedForWhenTheDiskFills) {
    teste::DriveDouble drv;
    // Two of the 3000-byte files go on such a disk and the third does not, although the three add
    // up to 9000. The byte total alone therefore does not tell where the disk change falls.
    drv.Capacidade(10000);
    drv.Inserir(1);
    // Disk 2 arrives used: 00000-50.JPG falls inside the clean list's range and must go, while
    // OUTRO.TXT matches nothing and must stay.
    teste::GravarBytes(drv.Disco(2) + "00000-50.JPG", "old package");
    teste::GravarBytes(drv.Disco(2) + "OUTRO.TXT", "kept");
    PastaPacote est;
    TresArquivos(est.Caminho());
    MsgTeste::Responder({"OK"});
    int16_t cancelado = 0;
    ExpDisquetes(est.Caminho(), drv.Raiz(), cancelado, "00000-00.JPG/00000-99.JPG", 0);
    EXPECT_EQ(cancelado, 0);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, QStringList{QString::fromUtf8(kPrompt2)});
    // The label tells a reader of the set whether more disks follow: "Continua..." on disk 1,
    // "Fim" on the last.
    EXPECT_EQ(Ler(drv.Disco(1) + "DSKKV-01.LBL"), QByteArray("Continua...\r\n"));
    EXPECT_EQ(Nomes(drv.Disco(1)), (QStringList{"00000-01.JPG", "00000-02.JPG", "DSKKV-01.LBL"}));
    EXPECT_EQ(Nomes(drv.Disco(2)), (QStringList{"00000-03.JPG", "DSKKV-02.LBL", "OUTRO.TXT"}));
    EXPECT_EQ(Ler(drv.Disco(2) + "DSKKV-02.LBL"), QByteArray("Fim\r\n"));
}

TEST_F(Export, CancelAtTheDiskPromptLeavesNoEndLabel) {
    teste::DriveDouble drv;
    drv.Capacidade(10000);
    drv.Inserir(1);
    PastaPacote est;
    TresArquivos(est.Caminho());
    MsgTeste::Responder({"Cancelar"});
    int16_t cancelado = 0;
    ExpDisquetes(est.Caminho(), drv.Raiz(), cancelado, "", 0);
    // Cancelling is reported as -1, and disk 1 keeps the label announcing a next disk, so the
    // incomplete set cannot pass for a finished one.
    EXPECT_EQ(cancelado, -1);
    EXPECT_EQ(Ler(drv.Disco(1) + "DSKKV-01.LBL"), QByteArray("Continua...\r\n"));
    EXPECT_TRUE(Nomes(drv.Disco(2)).isEmpty());
}

TEST_F(Export, TheOldDiskLeftInTheDriveIsNeverCleaned) {
    teste::DriveDouble drv;
    drv.Capacidade(10000);
    drv.Inserir(1);
    // The disks found in the drive after the successive answers: the old one three times, then
    // disk 2. That makes four prompts.
    drv.Fila({1, 1, 1, 2});
    PastaPacote est;
    TresArquivos(est.Caminho());
    MsgTeste::Responder({"OK", "OK", "OK", "OK"});
    int16_t cancelado = 0;
    ExpDisquetes(est.Caminho(), drv.Raiz(), cancelado, "00000-00.JPG/00000-99.JPG", 0);
    EXPECT_EQ(cancelado, 0);
    EXPECT_EQ(MsgTeste::Registros().size(), 4u);
    // Both images on disk 1 match the clean list, so cleaning the wrong disk would show here as
    // missing files.
    EXPECT_EQ(Nomes(drv.Disco(1)), (QStringList{"00000-01.JPG", "00000-02.JPG", "DSKKV-01.LBL"}));
    EXPECT_EQ(Nomes(drv.Disco(2)), (QStringList{"00000-03.JPG", "DSKKV-02.LBL"}));
}

TEST_F(Export, AFileThatCannotBeWrittenStopsTheExport) {
    // Larger than an empty disk.
    {
        teste::DriveDouble drv;
        drv.Capacidade(4000);
        drv.Inserir(1);
        PastaPacote est;
        TresArquivos(est.Caminho());
        // This answers the request for disk 2. The file does not fit there either, and the second
        // message reports that instead of asking for a third disk.
        MsgTeste::Responder({"OK"});
        int16_t cancelado = 0;
        ExpDisquetes(est.Caminho(), drv.Raiz(), cancelado, "", 0);
        EXPECT_EQ(cancelado, -1);
        ASSERT_EQ(MsgTeste::Registros().size(), 2u);
        EXPECT_EQ(MsgTeste::Registros()[1].linhas,
                  (QStringList{"Não foi possível gravar [00000-01.JPG].", "A exportação foi interrompida."}));
        EXPECT_FALSE(QFileInfo::exists(drv.Disco(2) + "00000-01.JPG"));
    }
    MsgTeste::Limpar();
    // A copy that fails: a folder stands where the file goes.
    PastaPacote est;
    TresArquivos(est.Caminho());
    // A file cannot be created where a folder has the same name, so the second of the three copies
    // fails in an ordinary folder, with no disk limit involved.
    QDir().mkpath(alvo_ + "00000-02.JPG");
    MsgTeste::Responder({});
    int16_t cancelado = 0;
    ExpDisquetes(est.Caminho(), alvo_, cancelado, "", 0);
    EXPECT_EQ(cancelado, -1);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas[0], "Não foi possível gravar [00000-02.JPG].");
    EXPECT_EQ(Ler(alvo_ + "DSKKV-01.LBL"), QByteArray("Continua...\r\n"));
}

TEST_F(Export, CleanListDeletesExactlyTheNamedFiles) {
    for (int i = 0; i <= 99; ++i)
        teste::GravarBytes(alvo_ + QStringLiteral("00000-%1.JPG").arg(i, 2, 10, QChar('0')), "x");
    for (const char* n : {"00000-A.LAU", "00000-07.LAU", "00000-100.JPG", "00001-01.JPG", "00000-01.BMP", "00000-B.JPG",
                          "00000-D.JPG"})
        teste::GravarBytes(alvo_ + n, "x");
    // An empty file is never listed for deletion, so it stays whatever names it.
    teste::GravarBytes(alvo_ + "00000-09.LAU", "");
    // An empty list deletes nothing: the 100 numbered files, the seven others and the empty one
    // make 108.
    LimpArqLista(alvo_, "");
    EXPECT_EQ(Nomes(alvo_).size(), 108);
    // Both ends of the range are included, so 00 and 99 go as well. In plain text order
    // 00000-100.JPG would also fall between them, yet it stays, as does 00000-B.JPG: a range of
    // two-digit names takes two-digit names. The double space between the items does no harm.
    LimpArqLista(alvo_, "00000-00.JPG/00000-99.JPG  00000-*.LAU");
    EXPECT_EQ(Nomes(alvo_), (QStringList{"00000-01.BMP", "00000-09.LAU", "00000-100.JPG", "00000-B.JPG", "00000-D.JPG",
                                         "00001-01.JPG"}));
    // A range of letters works the same way: B lies between A and C and goes, D stays.
    LimpArqLista(alvo_, "00000-A.JPG/00000-C.JPG");
    EXPECT_EQ(Nomes(alvo_),
              (QStringList{"00000-01.BMP", "00000-09.LAU", "00000-100.JPG", "00000-D.JPG", "00001-01.JPG"}));
}

TEST_F(Export, BlockCopyMovesOneRecord) {
    QByteArray src;
    for (int i = 1; i <= 80; ++i) src += static_cast<char>(i);
    teste::GravarBytes(dados_ + "SRC.BIN", src);
    int16_t cont = 5;
    // Records count from 1: record 3 of 20 bytes is bytes 40 to 59 of the source, written as
    // record 1 of a target that does not exist yet. The counter goes up by one for a record
    // copied.
    CopiarBlocoArq(dados_ + "SRC.BIN", dados_ + "DST.BIN", 3, 1, 20, cont);
    EXPECT_EQ(cont, 6);
    EXPECT_EQ(Ler(dados_ + "DST.BIN"), src.mid(40, 20));
    // A target shorter than the record grows; a missing source changes nothing.
    CopiarBlocoArq(dados_ + "SRC.BIN", dados_ + "DST.BIN", 1, 3, 20, cont);
    // Record 3 ends at byte 3 * 20 = 60, so the 20-byte target has to grow to that size.
    EXPECT_EQ(Ler(dados_ + "DST.BIN").size(), 60);
    EXPECT_EQ(Ler(dados_ + "DST.BIN").mid(40), src.left(20));
    CopiarBlocoArq(dados_ + "NADA.BIN", dados_ + "DST.BIN", 1, 1, 20, cont);
    EXPECT_EQ(cont, 7);
    // A record the source holds only in part is not copied.
    CopiarBlocoArq(dados_ + "SRC.BIN", dados_ + "DST.BIN", 4, 1, 30, cont);
    EXPECT_EQ(cont, 7);
    EXPECT_EQ(Ler(dados_ + "DST.BIN").left(20), src.mid(40, 20));
    EXPECT_FALSE(QFileInfo::exists(dados_ + "NADA.BIN"));
}

// A record whose read fails (an I/O error, a short read), or a target that cannot be written:
// false, naming that file, and the target as it was. The image part then tells the data folder's
// file and the reason, and puts nothing in the package.
TEST_F(Export, ABlockCopyThatCannotReadOrWriteNamesTheFile) {
    const QString src = dados_ + "ZUVID.IMG", dst = dados_ + "DST.BIN";
    teste::GravarBytes(dst, "destino");
    int16_t cont = 0;
    // A short read counts as an I/O error, just like a read that fails outright, so a truncated
    // record is never written.
    for (const auto f : {ParadaTeste::FalhaLeitura::ErroES, ParadaTeste::FalhaLeitura::Curta}) {
        ParadaTeste::FalharLeitura(1, f);
        EXPECT_FALSE(CopiarBlocoArq(src, dst, 2, 1, 1900, cont));
        EXPECT_TRUE(ParadaTeste::LeituraFalhou());
        ParadaTeste::Desligar();
        EXPECT_EQ(ArqErroCad(), src);
        EXPECT_EQ(Err().Number, ErroNr::ErroES);
    }
    ParadaTeste::RecusarGravacao("DST.BIN");
    EXPECT_FALSE(CopiarBlocoArq(src, dst, 2, 1, 1900, cont));
    ParadaTeste::Desligar();
    EXPECT_EQ(ArqErroCad(), dst);
    EXPECT_EQ(Err().Number, ErroNr::AcessoNegado);
    // Checked after the three failures together: the old content is intact and the counter has not
    // moved.
    EXPECT_EQ(Ler(dst), QByteArray("destino"));
    EXPECT_EQ(cont, 0);

    PastaPacote est;
    MsgTeste::Responder({"OK"});
    // Limited to ZUVID.IMG, so the patient's image files can still be read. The package must stay
    // empty even so, because images without their record would be an incomplete part.
    ParadaTeste::FalharLeitura(1, ParadaTeste::FalhaLeitura::ErroES, [src](const QString& a) { return a == src; });
    EXPECT_FALSE(ExpImgPac(est.Caminho()));
    ParadaTeste::Desligar();
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, (QStringList{MsgErroVB(ErroNr::ErroES), src}));
    EXPECT_TRUE(Nomes(est.Caminho()).isEmpty());
}

TEST_F(Export, TheStagingFolderIsPrivateAndGoesAway) {
    QString caminho;
    {
        PastaPacote a, b;
        ASSERT_TRUE(a.Ok() && b.Ok());
        // Two folders open at the same time must differ, or one export could mix its files with
        // another's.
        EXPECT_NE(a.Caminho(), b.Caminho());
        caminho = a.Caminho();
        teste::GravarBytes(caminho + "X.JPG", "x");
        // Esvaziar has to remove subfolders along with files.
        QDir().mkpath(caminho + "SUB");
        a.Esvaziar();
        EXPECT_TRUE(QDir(caminho).isEmpty());
        // Leaves the folder with something in it, so the check after the block shows that the
        // destructor removes a folder that is not empty.
        teste::GravarBytes(caminho + "Y.JPG", "y");
    }
    EXPECT_FALSE(QFileInfo::exists(caminho));
}
