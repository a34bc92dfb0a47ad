/*
 * Exercises the file access layer through its numbered opens: record and byte positions, share
 * modes, record locks, paced retries, text files, messages, and how changes and reads fail. The
 * tests on the FileAccess fixture work in a fresh temporary folder, and its teardown closes open
 * numbers and resets the message log and the retry pace, which would otherwise carry over inside
 * the process. A call reports through its return value, with the reason left in Err().Number, so a
 * test reads Err() right after the call it judges. Conflicts between workstations are played by
 * LockHelper processes, and conflicts within one process by opening the same path twice. The later
 * tests arm ParadaTeste to stop changes or spoil chosen reads, and must call Desligar before going
 * on to unrelated work.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <map>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/retry.h"
#include "base/save_file.h"
#include "fixtures/file_bytes.h"
#include "fixtures/lock_helper_client.h"

using namespace lumeno;
using lumeno::teste::LockHelper;
using lumeno::teste::NumeroDe;

namespace {

// TearDown runs before the members are destroyed, so the numbered files are closed by the time
// QTemporaryDir removes the folder.
class FileAccess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // The trailing slash is part of dir, so tests build paths by plain concatenation, as in
        // dir + "REG.DAT".
        dir = tmp.path() + "/";
        // A pace of 60 keeps the tests that do wait short; TearDown puts 1000 back. The pacing
        // state is reset as well, because a failure left over from an earlier test could make the
        // first waiting open here pause.
        SetPassoRetry(60);
        ReiniciarRetry();
        MsgTeste::Responder({});
    }
    void TearDown() override {
        FecharTodosArqs();
        MsgTeste::Limpar();
        SetPassoRetry(1000);
        ReiniciarRetry();
    }
    // Takes a name relative to dir and creates a missing folder on the way: "Dados/zuvid.dat" is
    // written with no other step making "Dados".
    void Gravar(const QString& nome, const QByteArray& b) { teste::GravarBytes(dir + nome, b); }
    QByteArray Ler(const QString& nome) { return teste::LerBytes(dir + nome); }
    // ASSERT_TRUE returns only from the function it is in, so a helper that does not start marks
    // the test as failed but the caller carries on. The function has to return void for
    // ASSERT_TRUE to compile.
    void Helper(LockHelper& h) {
        QString motivo;
        ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
    }
    QTemporaryDir tmp;
    QString dir;
};

// Positions count from 1, in records when the open gave a record length and in bytes when it gave
// 0. With length 10, record 3 covers bytes 21 to 30.
TEST_F(FileAccess, RecordsAndBytesGoWhereThePositionsSay) {
    const ArqAberto a = AbrirArq(dir + "REG.DAT", "RW", 10, false);
    ASSERT_TRUE(a.ok);
    EXPECT_GT(a.nr, 0);
    EXPECT_TRUE(PutReg(a.nr, 3, "abc"));
    EXPECT_EQ(PosArq(a.nr), 4) << "after a Put the position is the next record";
    // Position 0 means the current one, here record 4. Its four bytes start right after byte 30,
    // and the file grows by what was written rather than by a full record: 30 + 4 = 34.
    EXPECT_TRUE(PutLng(a.nr, 0, 120));
    EXPECT_EQ(TamArqAberto(a.nr), 34);
    EXPECT_EQ(GetReg(a.nr, 3).left(3), QByteArray("abc"));
    EXPECT_EQ(GetLng(a.nr, 4), 120);
    // Eleven bytes do not fit a record of ten, so the write is refused with error 59 instead of
    // being cut.
    EXPECT_FALSE(PutReg(a.nr, 1, QByteArray(11, 'x'))) << "longer than the record";
    EXPECT_EQ(Err().Number, 59);
    // Past the end: zero bytes and the end flag.
    EXPECT_EQ(GetReg(a.nr, 9), QByteArray(10, '\0'));
    EXPECT_TRUE(FimArq(a.nr));
    FecharArq(a.nr);

    // Reopened with length 0, the same file is addressed by byte: record 3 began at 2 * 10 + 1 =
    // 21, and reading three characters there moves the position to 24.
    const ArqAberto b = AbrirArq(dir + "REG.DAT", "", 0, false);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(GetStrFix(b.nr, 21, 3), "abc");
    EXPECT_EQ(PosArq(b.nr), 24);
    EXPECT_TRUE(PutInt(b.nr, 1, -2));
    EXPECT_EQ(GetInt(b.nr, 1), -2);
    FecharArq(b.nr);
    // Integers are stored in two bytes, low byte first: -2 is FFFE, so the file begins with FE FF.
    EXPECT_EQ(Ler("REG.DAT").left(2), QByteArray::fromHex("FEFF"));
}

// Two refusals with different numbers: 75 while the number is open for reading only, 52 once it
// has been closed. Neither may touch the file, which the last check confirms.
TEST_F(FileAccess, ReadOnlyCodesRefuseToWriteAndBadNumbersAnswer52) {
    Gravar("A.DAT", "xyz");
    const ArqAberto a = AbrirArq(dir + "A.DAT", "r", 0, false);
    ASSERT_TRUE(a.ok);
    EXPECT_FALSE(PutBytes(a.nr, 1, "q"));
    EXPECT_EQ(Err().Number, 75);
    EXPECT_EQ(GetBytes(a.nr, 2, 2), QByteArray("yz"));
    FecharArq(a.nr);
    EXPECT_FALSE(PutBytes(a.nr, 1, "q"));
    EXPECT_EQ(Err().Number, 52);
    EXPECT_EQ(Ler("A.DAT"), QByteArray("xyz"));
}

// A path is matched without regard to case, folders included, and an open that may create must
// reuse the match. Creating "DADOS" or "ZUVID.DAT" beside the existing names would split the data
// in two, hence the listings of both folders.
TEST_F(FileAccess, OpensFindTheFileWhateverTheCaseOfItsName) {
    Gravar("Dados/zuvid.dat", "12345");
    DirProg = dir;
    EXPECT_TRUE(Filexist(DirProg + "DADOS/ZUVID.DAT"));
    const ArqAberto a = AbrirArq(DirProg + "DADOS/ZUVID.DAT", "RW", 0, false);
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(GetBytes(a.nr, 1, 5), QByteArray("12345"));
    FecharArq(a.nr);
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Dados"});
    EXPECT_EQ(QDir(dir + "Dados").entryList(QDir::Files), QStringList{"zuvid.dat"}) << "no second file";
    // Exact case wins over another case of the same name.
    Gravar("Dados/ZUVID.DAT", "exact");
    // Both spellings now exist side by side, which takes a file system that tells case apart. The
    // exact spelling must be tried before the search that ignores case, or the open could return
    // the older "12345" file.
    const ArqAberto b = AbrirArq(DirProg + "Dados/ZUVID.DAT", "r", 0, false);
    EXPECT_EQ(GetBytes(b.nr, 1, 5), QByteArray("exact"));
}

// Only "R" and "r" need the file to be there; the other codes, the empty one included, create it.
// The outcome must be the same with and without the wait flag.
TEST_F(FileAccess, MissingFilesFailForReadCodesAndAreCreatedByTheOthers) {
    struct Caso {
        const char* modo;
        bool ok;
    } casos[] = {{"R", false}, {"r", false}, {"RW", true}, {"W", true}, {"rw", true}, {"w", true}, {"Rw", true}, {"", true}};
    for (const Caso& c : casos) {
        // The mode goes into the name as hex, because "rw" and "RW" used directly would be one
        // file to a lookup that ignores case. "r" gives F_72.DAT and "R" gives F_52.DAT.
        const QString path = dir + QString("F_%1.DAT").arg(QString(c.modo).toLatin1().toHex());
        // For a code that creates, the second pass opens the file the first one made. For a read
        // code both passes must fail.
        for (bool espera : {false, true}) {
            const ArqAberto a = AbrirArq(path, c.modo, 0, espera);
            EXPECT_EQ(a.ok, c.ok) << c.modo;
            if (!c.ok) {
                EXPECT_EQ(a.nr, 0);
                EXPECT_EQ(Err().Number, 53) << c.modo;
                // Slot 0 of the table keeps the path of the open that failed, so a message can
                // still name it when no number was given.
                EXPECT_EQ(TabArqAbertos(0), path);
            }
            FecharArq(a.nr);  // closing 0 does nothing
            ReiniciarRetry();
        }
        EXPECT_EQ(QFile::exists(path), c.ok) << c.modo;
    }
    // A code that creates makes the file but not its folder, and the error tells the two apart: 76
    // here against 53 for a missing file.
    EXPECT_FALSE(AbrirArq(dir + "NAOHA/X.DAT", "RW", 0, false).ok);
    EXPECT_EQ(Err().Number, 76) << "a missing folder";
}

// Held open by one workstation, opened by another.
struct CasoComp {
    const char* mantido;
    const char* novo;
    bool ok;
};
// The rows show that case matters: "R" lets others read but not write, while "r" shares with
// writers such as "rw". "RW" and "W" shut out other opens. The check works in both directions: "R"
// then "rw" fails because the holder forbids writing, and "rw" then "R" fails because the newcomer
// forbids what the holder already does.
const CasoComp kCompartilhamento[] = {
    {"R", "R", true},   {"R", "rw", false}, {"rw", "r", true},  {"rw", "R", false}, {"r", "RW", false},
    {"", "R", false},   {"", "", true},     {"RW", "r", false}, {"RW", "", false},  {"RW", "RW", false},
    {"W", "r", false},  {"r", "r", true},   {"", "rw", false},  {"R", "r", true},   {"r", "W", false},
    {"w", "Rw", true},  {"Rw", "r", true},  {"w", "RW", false},
};

TEST_F(FileAccess, ShareModesBetweenProcesses) {
    LockHelper mantem, novo;
    Helper(mantem);
    Helper(novo);
    const QString path = dir + "COMP.DAT";
    Gravar("COMP.DAT", "data");
    for (const CasoComp& c : kCompartilhamento) {
        // The holder's open must succeed before the second result means anything, so this check is
        // an ASSERT while the one on the newcomer is an EXPECT.
        const QString r1 = mantem.Abrir(c.mantido, 1, path);
        ASSERT_TRUE(r1.startsWith("ok")) << r1.toStdString();
        const QString r2 = novo.Abrir(c.novo, 1, path);
        EXPECT_EQ(r2.startsWith("ok"), c.ok) << "'" << c.mantido << "' + '" << c.novo << "': " << r2.toStdString();
        if (!c.ok) EXPECT_EQ(r2, "fail 70");
        // Both opens are closed on each turn, since the next row uses the same path and a leftover
        // hold would decide its result.
        novo.Fechar(NumeroDe(r2));
        mantem.Fechar(NumeroDe(r1));
    }
}

// The same table must hold when both opens belong to this process. Locks the system keeps per
// process do not conflict with themselves, so this case needs its own proof.
TEST_F(FileAccess, ShareModesBetweenTwoOpensOfOneProcess) {
    const QString path = dir + "COMP.DAT";
    Gravar("COMP.DAT", "data");
    for (const CasoComp& c : kCompartilhamento) {
        const ArqAberto a = AbrirArq(path, c.mantido, 0, false);
        ASSERT_TRUE(a.ok);
        const ArqAberto b = AbrirArq(path, c.novo, 0, false);
        EXPECT_EQ(b.ok, c.ok) << "'" << c.mantido << "' + '" << c.novo << "'";
        if (!c.ok) {
            // A refused open hands out number 0, and closing 0 does nothing, so the cleanup below
            // needs no test for success.
            EXPECT_EQ(b.nr, 0);
            EXPECT_EQ(Err().Number, 70);
            EXPECT_EQ(TabArqAbertos(0), path);
        }
        FecharArq(b.nr);
        FecharArq(a.nr);
    }
    // Closed opens hold nothing any more.
    const ArqAberto x = AbrirArq(path, "RW", 0, false);
    EXPECT_TRUE(x.ok);
}

TEST_F(FileAccess, RecordLocksAcrossProcesses) {
    LockHelper outro;
    Helper(outro);
    const QString path = dir + "LOCK.LKD";
    Gravar("LOCK.LKD", QByteArray(20, ' '));
    // With a record length of 1, record n is the single byte at offset n - 1.
    const ArqAberto a = AbrirArq(path, "", 1, false);
    ASSERT_TRUE(a.ok);
    bool ok = false;
    TravarReg(a.nr, 7, ok, false);
    ASSERT_TRUE(ok);
    const int nr = NumeroDe(outro.Abrir("", 1, path));
    ASSERT_GT(nr, 0);
    EXPECT_EQ(outro.Travar(nr, 7), "fail 70");
    EXPECT_EQ(outro.Travar(nr, 8), "ok");
    EXPECT_EQ(outro.Travar(nr, 6), "ok") << "record 7 is byte 6 only";
    EXPECT_EQ(outro.Travar(0, 7), "ok") << "nothing asked";
    // Number 0 or record 0 means no lock was asked for, and the answer is success.
    EXPECT_EQ(outro.Travar(nr, 0), "ok");

    // Closing a second open of the file in the holder keeps the holder's lock.
    const ArqAberto segundo = AbrirArq(path, "", 1, false);
    ASSERT_TRUE(segundo.ok);
    FecharArq(segundo.nr);
    EXPECT_EQ(outro.Travar(nr, 7), "fail 70");

    // Records written here are read there at once.
    ASSERT_TRUE(PutBytes(a.nr, 3, "Z"));
    EXPECT_EQ(outro.Comando(QString("get %1 3 1").arg(nr)), "ok 5a");

    // The last argument says whether the lock had been obtained. With true the record is released
    // and the other process can take it; with false the call must leave things alone.
    DestravarReg(a.nr, 7, true);
    EXPECT_EQ(outro.Travar(nr, 7), "ok");
    // Now the other holds it: this process is refused, with 70.
    EXPECT_FALSE(TravarReg(a.nr, 7));
    EXPECT_EQ(Err().Number, 70);
    DestravarReg(a.nr, 7, false);  // never obtained, nothing released
    EXPECT_EQ(outro.Travar(nr, 9), "ok");
    EXPECT_FALSE(TravarReg(a.nr, 9));
}

// The holder is killed without closing anything, so its record lock and its exclusive open must
// both end with the process. The checks before the kill prove that both were really in force.
TEST_F(FileAccess, AKilledHolderFreesItsLocksAtOnce) {
    const QString lkd = dir + "LOCK.LKD";
    const QString dat = dir + "EXCL.DAT";
    Gravar("LOCK.LKD", QByteArray(4, ' '));
    LockHelper holder;
    Helper(holder);
    const int nr = NumeroDe(holder.Abrir("", 1, lkd));
    ASSERT_GT(nr, 0);
    ASSERT_EQ(holder.Travar(nr, 2), "ok");
    ASSERT_TRUE(holder.Abrir("RW", 0, dat).startsWith("ok"));

    const ArqAberto a = AbrirArq(lkd, "", 1, false);
    ASSERT_TRUE(a.ok);
    EXPECT_FALSE(TravarReg(a.nr, 2));
    EXPECT_FALSE(AbrirArq(dat, "r", 0, false).ok);

    holder.Matar();
    // Neither call waits or retries: a lock that outlived its process even briefly would fail
    // here.
    EXPECT_TRUE(TravarReg(a.nr, 2));
    EXPECT_TRUE(AbrirArq(dat, "RW", 0, false).ok);
}

// A failed lock is not always a conflict: each cause has its own number, so that 70 keeps meaning
// that someone else holds the record.
TEST_F(FileAccess, TravarRegReportsOtherErrorsAsFailures) {
    EXPECT_FALSE(TravarReg(77, 1)) << "a file number that is not open";
    EXPECT_EQ(Err().Number, 52);
    const ArqAberto a = AbrirArq(dir + "R.DAT", "", 1024, false);
    ASSERT_TRUE(a.ok);
    // With records of 1024 bytes, record 2^53 starts at offset 2^63 - 1024 and ends at 2^63, one
    // past the largest signed 64-bit offset. The cast matters, as shifting a plain 32-bit int by
    // 53 is undefined.
    EXPECT_FALSE(TravarReg(a.nr, int64_t(1) << 53)) << "a record past any file";
    EXPECT_EQ(Err().Number, 63);
    bool okTexto = false;
    int16_t nrTexto = 0;
    AbrirArqAppend(okTexto, dir + "T.TXT", nrTexto, false);
    ASSERT_TRUE(okTexto);
    EXPECT_FALSE(TravarReg(nrTexto, 1)) << "a text file has no records";
    EXPECT_EQ(Err().Number, 54);
    bool ok = false;
    TravarReg(0, 0, ok, true);
    EXPECT_TRUE(ok);
}

TEST_F(FileAccess, WaitFlagPacesFailedOpensOnly) {
    // A long pace here: a single wait would show, however loaded the machine.
    SetPassoRetry(1000);
    const QString path = dir + "NADA.DAT";
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(AbrirArq(path, "R", 0, false).ok);
    // Three failures together must take less than one pace, so even a single wait among them would
    // break the limit.
    EXPECT_LT(t.elapsed(), PassoRetry()) << "without the wait flag a failure returns at once";
    SetPassoRetry(200);

    // With it, failed attempts come at least one pace apart (the first never waits).
    ReiniciarRetry();
    // -1 marks that there is no earlier attempt to measure from, because the first one returns
    // without waiting. Gaps are taken from the end of one attempt to the end of the next.
    qint64 anterior = -1;
    t.restart();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(AbrirArq(path, "R", 0, true).ok);
        const qint64 agora = t.elapsed();
        if (anterior >= 0) EXPECT_GE(agora - anterior, PassoRetry());
        anterior = agora;
    }
    // A success never waits, even right after a paced failure.
    t.restart();
    const ArqAberto a = AbrirArq(path, "RW", 0, true);
    EXPECT_TRUE(a.ok);
    EXPECT_LT(t.elapsed(), PassoRetry());
}

// Numbers are given out from the lowest free one. Starting with none open, the 120th open gets
// 120, and once all are closed the next free number is 1 again.
TEST_F(FileAccess, MoreThanAHundredFilesOpenAtOnce) {
    std::vector<int16_t> nrs;
    for (int i = 0; i < 120; ++i) {
        const ArqAberto a = AbrirArq(dir + QString("F%1.DAT").arg(i), "RW", 0, false);
        ASSERT_TRUE(a.ok) << i;
        nrs.push_back(a.nr);
        EXPECT_EQ(TabArqAbertos(a.nr), dir + QString("F%1.DAT").arg(i));
    }
    EXPECT_EQ(nrs.back(), 120);
    for (int16_t n : nrs) FecharArq(n);
    EXPECT_EQ(ProxArqLivre(), 1);
}

TEST_F(FileAccess, ErrorTextsOfTheRuntime) {
    const std::pair<int, const char*> textos[] = {
        {7, "Falta de memória"},
        {53, "Arquivo não encontrado"},
        {57, "Erro de Leitura/Gravação em um periférico"},
        {61, "Disco cheio"},
        {68, "Periférico não disponível"},
        {71, "Disquete não disponível"},
        {75, "Erro de acesso a um diretório/arquivo"},
        {76, "Diretório não encontrado"},
        {380, "Propriedade com valor inválido"},
        {482, "Erro na impressora"},
        {70, "Permission denied"},
        {52, "Bad file name or number"},
    };
    // The expected texts are UTF-8 literals, so they are converted explicitly. Most are in
    // Portuguese, but 70 and 52 answer in English.
    for (const auto& [n, t] : textos) EXPECT_EQ(MsgErroVB(n), QString::fromUtf8(t)) << n;
}

// To Filexist an empty file, a hidden one, a folder and a blank name all count as absent. The
// message comes only when the second argument asks for it.
TEST_F(FileAccess, ExistenceTestsAndTheirMessages) {
    Gravar("VAZIO.DAT", "");
    Gravar("CHEIO.DAT", "x");
    Gravar(".OCULTO", "x");
    QDir().mkpath(dir + "PASTA");
    EXPECT_TRUE(Filexist(dir + "cheio.dat"));
    for (const QString& p : {dir + "VAZIO.DAT", dir + ".OCULTO", dir + "PASTA", QString("   "), dir + "NAOHA.DAT"})
        EXPECT_FALSE(Filexist(p)) << p.toStdString();

    EXPECT_FALSE(Filexist(dir + "NAOHA.DAT", true));
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas,
              QStringList{QString::fromUtf8("O arquivo [") + dir + QString::fromUtf8("NAOHA.DAT] não foi encontrado.")});
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "1");

    // The log is emptied so that the indexes and counts below start again from the VerifArq calls.
    MsgTeste::Registros().clear();
    EXPECT_FALSE(VerifArq(dir + "VAZIO.DAT", true));
    EXPECT_FALSE(VerifArq(dir + "NAOHA.DAT", true));
    EXPECT_TRUE(VerifArq(dir + "CHEIO.DAT", true));
    ASSERT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), "O Arquivo " + dir + QString::fromUtf8("VAZIO.DAT não existe."));
    // An empty file and a missing one both show size 0; the error part tells them apart, 0 for the
    // file that is there and -1 for the one that is not.
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(1), "ERRO:0 Tam:0");
    EXPECT_EQ(MsgTeste::Registros()[1].linhas.value(1), "ERRO:-1 Tam:0");
    EXPECT_EQ(MsgTeste::Registros()[1].fig, "2");
}

TEST_F(FileAccess, ErrorAndEditingMessages) {
    // MsgErro takes no argument: it words whatever error is current, so the number has to be set
    // first.
    DefinirErro(75);
    MsgErro();
    MsgEmEdicao("Este Paciente");
    ASSERT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, QStringList{QString::fromUtf8("Erro de acesso a um diretório/arquivo")});
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "3");
    EXPECT_EQ(MsgTeste::Registros()[1].linhas,
              (QStringList{QString::fromUtf8("Atenção!  Este Paciente"),
                           QString::fromUtf8("está em edição por outro usuário. Neste"),
                           QString::fromUtf8("caso. você terá acesso somente a consulta.")}));
    EXPECT_EQ(MsgTeste::Registros()[1].fig, "6");
}

TEST(FileErrors, ErrnoBecomesTheRuntimesNumber) {
    const std::pair<int, int> casos[] = {{EACCES, 75}, {EPERM, 75}, {EROFS, 75}, {ENOENT, 53}, {ENOSPC, 61},
                                         {EIO, 57},    {ENAMETOOLONG, 52}, {ENOTDIR, 76}};
    for (const auto& [e, n] : casos) EXPECT_EQ(ErroDeErrno(e), n) << e;
    // EAGAIN can come from calls that have nothing to do with locks, so the general translation
    // must not turn it into the number callers read as "in use by another".
    EXPECT_NE(ErroDeErrno(EAGAIN), 70) << "70 is a lock conflict only";
}

// Validity concerns the form of the name and not whether the file exists. A drive letter and
// backslashes are accepted; "?", "|" and a name of 300 characters are not.
TEST_F(FileAccess, NamesThatCannotBeFileNames) {
    EXPECT_TRUE(NomeArqValido(dir + "NAOHA.DAT")) << "a missing file is a valid name";
    EXPECT_TRUE(NomeArqValido("C:\\DADOS\\ZUVID.DAT"));
    EXPECT_FALSE(NomeArqValido(dir + "A?B.DAT"));
    EXPECT_FALSE(NomeArqValido(dir + "A|B.DAT"));
    EXPECT_FALSE(NomeArqValido(dir + QString(300, 'N')));
}

TEST_F(FileAccess, DeletionAndReadOnlyClearing) {
    Gravar("A.TXT", "1");
    Gravar("B.TXT", "2");
    Gravar("C.DAT", "3");
    Gravar(".H.TXT", "4");
    ::chmod(QFile::encodeName(dir + "A.TXT").constData(), 0444);
    // The name is given in another case on purpose: the call must find A.TXT and give the owner
    // write permission back.
    TirarReadOnly(dir + "a.txt");
    EXPECT_TRUE(QFileInfo(dir + "A.TXT").permissions() & QFileDevice::WriteOwner);
    // The lower-case pattern has to match the upper-case names, yet pass over ".H.TXT".
    ApagarArq(dir + "*.txt");
    EXPECT_FALSE(QFile::exists(dir + "A.TXT"));
    EXPECT_FALSE(QFile::exists(dir + "B.TXT"));
    EXPECT_TRUE(QFile::exists(dir + "C.DAT"));
    EXPECT_TRUE(QFile::exists(dir + ".H.TXT")) << "hidden files are not matched";
    ApagarArq(dir + "c.dat");
    EXPECT_FALSE(QFile::exists(dir + "C.DAT"));
    ApagarArq(dir + "NAOHA.DAT");  // nothing raised
    // Only the hidden file is left by now, so the pattern finds nothing to delete, and that must
    // go by quietly as well.
    ApagarArq(dir + "*.*");
}

TEST_F(FileAccess, TextFilesReadEitherEndingAndAreWrittenWhole) {
    // The byte ED is the accented i in CP1252. The escape ends there because the next letter, r,
    // is not a hex digit.
    Gravar("T.CNF", "um\r\ndois\nvalor, \"com, v\xEDrgula\" ,3\r\n");  // CP1252
    bool ok = false;
    int16_t nr = 0;
    AbrirArqInput(ok, dir + "t.cnf", nr, false);
    ASSERT_TRUE(ok);
    QString l;
    EXPECT_TRUE(LerLinha(nr, l));
    EXPECT_EQ(l, "um");
    EXPECT_TRUE(LerLinha(nr, l));
    EXPECT_EQ(l, "dois");
    QString v;
    // LerValor takes one field at a time from the third line: commas separate, blanks around a
    // field are dropped, and a comma inside quotes belongs to the text. The line gives "valor",
    // then "com, vírgula", then "3".
    EXPECT_TRUE(LerValor(nr, v));
    EXPECT_EQ(v, "valor");
    EXPECT_TRUE(LerValor(nr, v));
    EXPECT_EQ(v, QString::fromUtf8("com, vírgula"));
    EXPECT_TRUE(LerValor(nr, v));
    EXPECT_EQ(v, "3");
    EXPECT_TRUE(FimArq(nr));
    // Reading on after the end is an error, 62, so a loop has to ask FimArq first.
    EXPECT_FALSE(LerLinha(nr, l));
    EXPECT_EQ(Err().Number, 62);

    // While it is held for reading, a writer is refused (others may not write).
    bool okOut = true;
    int16_t nrOut = 0;
    // okOut went in as true, so the check below proves that a refused open really writes false to
    // it.
    AbrirArqOutput(okOut, dir + "T.CNF", nrOut, false);
    EXPECT_FALSE(okOut);
    FecharArq(nr);

    AbrirArqOutput(okOut, dir + "T.CNF", nrOut, false);
    ASSERT_TRUE(okOut);
    GrvLinha(nrOut, QString::fromUtf8("ação"));
    // Lines written to an output file do not show under its name until FecharArq, so the result of
    // the close is what tells whether the text was saved.
    EXPECT_EQ(Ler("T.CNF").left(4), QByteArray("um\r\n")) << "the old text stays until the close";
    EXPECT_TRUE(FecharArq(nrOut));
    // One byte per letter, E7 and E3 for the two accented ones, then CR LF; UTF-8 would have taken
    // two bytes for each of those.
    EXPECT_EQ(Ler("T.CNF"), QByteArray::fromHex("61E7E36F0D0A"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"T.CNF"}) << "no temporary left";

    // Appending keeps what is there and writes at once.
    bool okAp = false;
    int16_t nrAp = 0;
    AbrirArqAppend(okAp, dir + "t.cnf", nrAp, false);
    ASSERT_TRUE(okAp);
    GrvLinha(nrAp, "mais");
    // Unlike output, an append reaches the file before the close, so the check comes ahead of
    // FecharArq.
    EXPECT_EQ(Ler("T.CNF"), QByteArray::fromHex("61E7E36F0D0A") + "mais\r\n");
    FecharArq(nrAp);

    // A missing file is no sharing error: the message names it, with the runtime's text.
    AbrirArqInput(ok, dir + "NAOHA.CNF", nr, false);
    EXPECT_FALSE(ok);
    EXPECT_EQ(nr, 0);
    // Exactly one message is expected, so the writer refused earlier in this test must not have
    // added one of its own.
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, (QStringList{"File not found", dir + "NAOHA.CNF"}));
}

}  // namespace

namespace {

// Every kind of change to a file passes the stop switch: counted once each while it counts,
// and once stopped each one fails with error 57 and leaves the folder as it was.
TEST_F(FileAccess, EveryChangeToAFileStopsAtTheSwitch) {
    // Each entry performs one kind of change in the folder it is given and returns whether it
    // succeeded, which lets the loop treat them alike.
    const struct {
        const char* caso;
        std::function<bool(const QString& d)> mudar;
    } casos[] = {
        {"record write",
         [](const QString& d) {
             const ArqAberto a = AbrirArq(d + "A.DAT", "rw", 4);
             // Record 1 of four bytes overwrites the start of "dados antigos", so the folder
             // comparison sees the change though the size stays the same.
             const bool ok = PutLng(a.nr, 1, 7);
             FecharArq(a.nr);
             return ok;
         }},
        {"line appended",
         [](const QString& d) {
             bool ok = false;
             int16_t nr = 0;
             AbrirArqAppend(ok, d + "A.TXT", nr, false);
             ok = ok && GrvLinha(nr, "linha");
             FecharArq(nr);
             return ok;
         }},
        {"text file saved whole",
         [](const QString& d) {
             bool ok = false;
             int16_t nr = 0;
             AbrirArqOutput(ok, d + "A.TXT", nr, false);
             // Opening, writing a line and closing must count as one change in total, because the
             // target is replaced whole. The && chain also makes a failure at any step the result
             // of the entry.
             return ok && GrvLinha(nr, "nova") && FecharArq(nr);
         }},
        {"whole file saved", [](const QString& d) { return GravarArqSeguro(d + "A.DAT", "novo") == 0; }},
        {"truncation", [](const QString& d) { return TruncArq(d + "A.DAT", 1); }},
        {"removal", [](const QString& d) { return ApagarArqVerificado(d + "A.DAT"); }},
        {"removal by pattern",
         [](const QString& d) {
             ApagarArq(d + "*.TXT");
             // The success of the pattern removal is read from the disk; the copy below is judged
             // the same way.
             return !QFile::exists(d + "A.TXT");
         }},
        {"rename", [](const QString& d) { return RenomearArqVerificado(d + "A.DAT", d + "B.DAT"); }},
        {"copy",
         [](const QString& d) {
             CopiarArq(d + "A.DAT", d + "C.DAT");
             return QFile::exists(d + "C.DAT");
         }},
    };
    // Takes the folder as a map from name to contents. Hidden files are included, so a temporary
    // left behind by a stopped save would show as a difference.
    auto pasta = [&] {
        std::map<QString, QByteArray> m;
        for (const QString& n : QDir(dir).entryList(QDir::Files | QDir::Hidden)) m[n] = Ler(n);
        return m;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both files are rewritten and B.DAT and C.DAT removed on each turn, because the entries
        // delete, rename and copy them. Without this, a case would start from what the one before
        // it left.
        Gravar("A.DAT", "dados antigos");
        Gravar("A.TXT", "texto antigo\r\n");
        QFile::remove(dir + "B.DAT");
        QFile::remove(dir + "C.DAT");
        const auto antes = pasta();
        // Zero allows no change at all, so the very first one must fail, report false and leave
        // the count at 0.
        ParadaTeste::PararApos(0);
        Err().Clear();
        EXPECT_FALSE(c.mudar(dir));
        EXPECT_EQ(ParadaTeste::Feitas(), 0);
        ParadaTeste::Desligar();
        EXPECT_EQ(pasta(), antes);

        // With -1 nothing is stopped and changes are only counted. The same operation must now
        // succeed, count once and alter the folder, which proves that the stopped run failed
        // because of the switch.
        ParadaTeste::PararApos(-1);
        EXPECT_TRUE(c.mudar(dir));
        EXPECT_EQ(ParadaTeste::Feitas(), 1);
        ParadaTeste::Desligar();
        EXPECT_NE(pasta(), antes);
    }

    // One file's changes alone, whatever the case of its name; the others go through.
    Gravar("A.DAT", "dados antigos");
    Gravar("B.TXT", "b");
    ParadaTeste::FalharArq("a.dat");
    EXPECT_FALSE(GravarArqSeguro(dir + "A.DAT", "novo") == 0);
    EXPECT_TRUE(GravarArqSeguro(dir + "B.TXT", "novo") == 0);
    ParadaTeste::Desligar();
    EXPECT_EQ(Ler("A.DAT"), "dados antigos");
    EXPECT_EQ(Ler("B.TXT"), "novo");
}

// A read that fails, or that stops short of the end the file has, is the file's error, never the
// zeros a read past the end gives; the test switch fails the k-th read of the files it picks, as
// the system would (an I/O error, access refused, a short read), and counts them.
TEST_F(FileAccess, AFailedOrShortReadIsAnErrorNotZeros) {
    Gravar("A.DAT", "0123456789");
    Gravar("B.DAT", "bbbb");
    const ArqAberto a = AbrirArq(dir + "A.DAT", "r", 0);
    const ArqAberto b = AbrirArq(dir + "B.DAT", "r", 0);
    ASSERT_TRUE(a.ok && b.ok);
    Err().Clear();
    // Bytes 9 and 10 exist and the next two do not. The expected value needs its explicit length,
    // since a plain string would end at the first zero.
    EXPECT_EQ(GetBytes(a.nr, 9, 4), QByteArray("89\0\0", 4)) << "the part past the end reads as zeros";
    EXPECT_EQ(GetBytes(a.nr, 20, 4), QByteArray(4, '\0'));
    EXPECT_EQ(Err().Number, 0);

    const struct {
        ParadaTeste::FalhaLeitura falha;
        int32_t erro;
    } casos[] = {{ParadaTeste::FalhaLeitura::ErroES, ErroNr::ErroES},
                 {ParadaTeste::FalhaLeitura::Acesso, ErroNr::AcessoNegado},
                 {ParadaTeste::FalhaLeitura::Curta, ErroNr::ErroES}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.erro);
        // The second matching read is the one that fails, and the filter keeps B.DAT out of the
        // count. A.DAT is read three times below: good, failed, good.
        ParadaTeste::FalharLeitura(2, c.falha, [](const QString& arq) { return arq.endsWith("A.DAT"); });
        Err().Clear();
        EXPECT_EQ(GetBytes(a.nr, 1, 4), "0123");
        EXPECT_EQ(GetBytes(b.nr, 1, 4), "bbbb") << "another file's read neither counts nor fails";
        // Bytes 3 to 8 all lie inside the ten-byte file, so zeros or a partial answer here could
        // only hide the fault; the result must be empty.
        EXPECT_EQ(GetBytes(a.nr, 3, 6), QByteArray()) << "the second read of A.DAT";
        EXPECT_EQ(Err().Number, c.erro);
        EXPECT_TRUE(ParadaTeste::LeituraFalhou());
        Err().Clear();
        // The bytes 30 31 32 33 read low byte first give 0x33323130, so the fault did not disturb
        // later reads on the same number.
        EXPECT_EQ(GetLng(a.nr, 1), 0x33323130) << "once only";
        EXPECT_EQ(ParadaTeste::Leituras(), 3);
        ParadaTeste::Desligar();
    }
    // Records read together fail the same way; a short read past the end cuts nothing.
    const ArqAberto r = AbrirArq(dir + "A.DAT", "r", 2);
    ParadaTeste::FalharLeitura(1, ParadaTeste::FalhaLeitura::Curta);
    Err().Clear();
    // Three records of two bytes from record 2 are bytes 3 to 8. One short read spoils the group,
    // and no part of it is returned.
    EXPECT_EQ(GetRegs(r.nr, 2, 3), QByteArray());
    EXPECT_EQ(Err().Number, ErroNr::ErroES);
    ParadaTeste::FalharLeitura(1, ParadaTeste::FalhaLeitura::Curta);
    Err().Clear();
    // Record 9 would start at byte 17 of a ten-byte file. There is nothing to cut short, so the
    // armed fault does not count as having happened and the zeros are correct.
    EXPECT_EQ(GetReg(r.nr, 9), QByteArray(2, '\0'));
    EXPECT_EQ(Err().Number, 0);
    EXPECT_FALSE(ParadaTeste::LeituraFalhou());
    ParadaTeste::Desligar();
    FecharArq(r.nr);
}

// A reader that planned its records on the file's size and finds the file cut under it when it
// reads (another workstation rewriting it) fails with the file's error; past the size it planned
// on, and for a reader that planned nothing, records still read as zeros.
TEST_F(FileAccess, ARecordReadAgainstThePlannedSizeFailsWhenTheFileIsCut) {
    Gravar("R.DAT", "aabbccddee");  // five records of two bytes
    const ArqAberto r = AbrirArq(dir + "R.DAT", "r", 2);
    ASSERT_TRUE(r.ok);
    // The size is taken once, ten bytes, and passed to later reads as what the reader expects to
    // find.
    const int64_t tam = TamArqAberto(r.nr);
    EXPECT_EQ(GetReg(r.nr, 6, tam), QByteArray(2, '\0')) << "past the planned size: zeros";
    // Records 5 and 6 span bytes 9 to 12. The planned ten bytes are all there, so the two missing
    // ones are past the plan and come back as zeros.
    EXPECT_EQ(GetRegs(r.nr, 5, 2, tam), QByteArray("ee\0\0", 4));
    EXPECT_EQ(Err().Number, 0);
    using F = ParadaTeste::FalhaLeitura;
    const struct {
        const char* caso;
        std::function<QByteArray(int64_t)> ler;
        // The cut leaves half of what was asked: one byte of two for the single record, two of
        // four for the pair. The rest is filled with zeros.
        QByteArray semPlano;  // what the same read gives with no size planned on
    } casos[] = {
        {"one record", [&](int64_t t) { return GetReg(r.nr, 5, t); }, QByteArray("e\0", 2)},
        {"records together", [&](int64_t t) { return GetRegs(r.nr, 4, 2, t); }, QByteArray("dd\0\0", 4)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ParadaTeste::FalharLeitura(1, F::Cortada);
        Err().Clear();
        EXPECT_EQ(c.ler(tam), QByteArray());
        EXPECT_EQ(Err().Number, ErroNr::ErroES);
        EXPECT_TRUE(ParadaTeste::LeituraFalhou());
        EXPECT_EQ(Ler("R.DAT"), "aabbccddee") << "the switch puts the cut part back";
        // The same cut to a reader that planned nothing: the zeros past the end it reads on purpose.
        ParadaTeste::FalharLeitura(1, F::Cortada);
        Err().Clear();
        // A planned size of -1 means none, so the same cut that was an error above is an ordinary
        // read past the end.
        EXPECT_EQ(c.ler(-1), c.semPlano);
        EXPECT_EQ(Err().Number, 0);
    }
    ParadaTeste::Desligar();
    FecharArq(r.nr);
}

// A whole file read answers its bytes, no file, or why it could not be read; never a part of it.
TEST_F(FileAccess, AWholeFileIsReadOrItsFailureSaid) {
    Gravar("CNF.CNF", "linha 1\r\nlinha 2\r\n");
    Gravar("VAZIO.CNF", "");
    QDir(dir).mkdir("PASTA.CNF");
    using F = ParadaTeste::FalhaLeitura;
    // Each row arms its own fault before the read. An empty file answers Ausente like a missing
    // one, while a folder under that name is a failure. The path through "PASTA.CNF\\.." shows
    // that backslashes separate folders and that ".." is resolved.
    const struct {
        const char* nome;
        std::function<void()> falha;
        Leitura lida;
        int32_t erro;
    } casos[] = {
        {"cnf.cnf", [] {}, Leitura::Lida, 0},
        {"FALTA.CNF", [] {}, Leitura::Ausente, 0},
        {"NAOHA/FALTA.CNF", [] {}, Leitura::Ausente, 0},
        {"VAZIO.CNF", [] {}, Leitura::Ausente, 0},
        {"PASTA.CNF", [] {}, Leitura::Falhou, ErroNr::AcessoNegado},
        {"CNF.CNF", [] { ParadaTeste::FalharLeitura(1, F::ErroES); }, Leitura::Falhou, ErroNr::ErroES},
        {"CNF.CNF", [] { ParadaTeste::FalharLeitura(1, F::Acesso); }, Leitura::Falhou, ErroNr::AcessoNegado},
        {"CNF.CNF", [] { ParadaTeste::FalharLeitura(1, F::Curta); }, Leitura::Falhou, ErroNr::ErroES},
        {"CNF.CNF", [] { ParadaTeste::FalharLeitura(1, F::Cortada); }, Leitura::Falhou, ErroNr::ErroES},
        {"PASTA.CNF\\..\\CNF.CNF", [] {}, Leitura::Lida, 0},
        {"CNF.CNF", [] { ParadaTeste::RecusarAcesso("cnf.CNF"); }, Leitura::Falhou, ErroNr::AcessoNegado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.falha();
        // The buffer starts with other contents to show that a read which gives no file empties
        // it, so a caller cannot mistake old bytes for the file's.
        QByteArray dados = "antes";
        EXPECT_EQ(LerArqInteiro(dir + c.nome, dados), c.lida);
        EXPECT_EQ(dados, c.lida == Leitura::Lida ? QByteArray("linha 1\r\nlinha 2\r\n") : QByteArray());
        // Err() is compared only after a failure; for the other two answers the erro column is not
        // used.
        if (c.lida == Leitura::Falhou) EXPECT_EQ(Err().Number, c.erro);
        ParadaTeste::Desligar();
        // Numbers are given from 1 up, so a handle forgotten by LerArqInteiro would be found at 1.
        EXPECT_FALSE(ArqEstaAberto(1)) << "no file left open";
    }
    EXPECT_EQ(Ler("CNF.CNF"), "linha 1\r\nlinha 2\r\n");

    // A read-only file is read, and left writable as every open leaves it.
    ASSERT_TRUE(QFile::setPermissions(dir + "CNF.CNF", QFile::ReadOwner));
    QByteArray lidos;
    EXPECT_EQ(LerArqInteiro(dir + "CNF.CNF", lidos), Leitura::Lida);
    EXPECT_EQ(lidos, "linha 1\r\nlinha 2\r\n");
    EXPECT_TRUE(QFile::permissions(dir + "CNF.CNF") & QFile::WriteOwner);

    // Said with its file and the reason, in the program's words.
    ParadaTeste::FalharLeitura(1, F::ErroES);
    QByteArray dados;
    // The switch is turned off before the message is built; MsgErroArq then words the error still
    // held in Err() and adds the path as its second line.
    ASSERT_EQ(LerArqInteiro(dir + "CNF.CNF", dados), Leitura::Falhou);
    ParadaTeste::Desligar();
    MsgErroArq(dir + "CNF.CNF");
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas,
              QStringList({"Erro de Leitura/Gravação em um periférico", dir + "CNF.CNF"}));
}

// A file another workstation is writing is a failed read, not a missing one.
TEST_F(FileAccess, AWholeFileHeldElsewhereIsNotTakenForMissing) {
    Gravar("CNF.CNF", "abc");
    const ArqAberto outro = AbrirArq(dir + "CNF.CNF", "W", 0);
    ASSERT_TRUE(outro.ok);
    QByteArray dados;
    EXPECT_EQ(LerArqInteiro(dir + "CNF.CNF", dados), Leitura::Falhou);
    EXPECT_EQ(Err().Number, ErroNr::Permissao);
    FecharArq(outro.nr);
    EXPECT_EQ(LerArqInteiro(dir + "CNF.CNF", dados, true), Leitura::Lida);
    EXPECT_EQ(dados, "abc");
}

}  // namespace
