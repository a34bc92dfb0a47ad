/*
 * Exercises DOS-style path handling on a case-sensitive file system: splitting path texts,
 * matching wildcards, and finding, listing, copying, renaming, truncating and deleting real files.
 * The text tests need no disk. The others share a fixture that gives each test its own temporary
 * folder and records the messages shown, so a test can check both what is on disk and what the
 * user was told. Names are often passed in another case than the one on disk, because the calls
 * must find the existing entry instead of treating it as a new one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "fixtures/file_bytes.h"

using namespace lumeno;

namespace {

// Each test starts with an empty folder and ends with its files closed and the message log
// cleared.
class Paths : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dir = tmp.path() + "/";
        MsgTeste::Responder({});
    }
    void TearDown() override {
        // Files must be closed before tmp is destroyed, which happens after TearDown and removes
        // the folder.
        FecharTodosArqs();
        MsgTeste::Limpar();
    }
    void Gravar(const QString& nome, const QByteArray& b) { teste::GravarBytes(dir + nome, b); }
    QByteArray Ler(const QString& nome) {
        bool existe = false;
        const QByteArray b = teste::LerBytes(dir + nome, &existe);
        return existe ? b : QByteArray("<none>");
    }
    // Hidden and system files are included so that a leftover temporary file shows up in the
    // comparisons.
    QStringList Arquivos(const QString& sub = QString()) {
        QStringList l = QDir(dir + sub).entryList(QDir::Files | QDir::Hidden | QDir::System);
        l.sort();
        return l;
    }
    std::vector<QString> Listar(const QString& padroes, const QString& flags, int limite = 20) {
        // The list is filled from index 1, so it needs one slot more than the limit; slot 0 is
        // left out of the result.
        std::vector<QString> nomes(limite + 1);
        int32_t qtd = -1;
        MontListaArq(dir, padroes, flags, qtd, nomes);
        std::vector<QString> r(nomes.begin() + 1, nomes.begin() + 1 + qtd);
        // A folder is read in no promised order; sorting lets tests compare whole lists.
        std::sort(r.begin(), r.end());
        return r;
    }
    QTemporaryDir tmp;
    QString dir;
};

TEST(PathTexts, ParentFolder) {
    // A separator at the end is dropped before the parent is looked for, so "/A/B/" and "/A/DADOS"
    // both give "/A/". The parent keeps its own separator, except that "C:\" gives plain "C:".
    const std::pair<const char*, const char*> casos[] = {
        {"/A/B/", "/A/"}, {"/A/DADOS", "/A/"}, {"DADOS", ""}, {"C:\\A\\B\\", "C:\\A\\"}, {"C:\\", "C:"}, {"/", ""}, {"", ""},
    };
    for (const auto& [p, esperado] : casos) EXPECT_EQ(GetDirPai(p), esperado) << p;
}

TEST(PathTexts, NamesAndExtensions) {
    QString s, e;
    SepararExt("/A.B/FILE", s, e);
    EXPECT_EQ(s, "/A");
    EXPECT_EQ(e, "B/FILE") << "the last dot of the whole text counts";
    SepararExt("NOME", s, e);
    EXPECT_EQ(s, "NOME");
    EXPECT_EQ(e, "");
    // Only the last dot separates the extension, so "FOTO.1.JPG" keeps "FOTO.1" as its stem.
    EXPECT_EQ(NomeSemExt("FOTO.1.JPG"), "FOTO.1");
    EXPECT_EQ(ExtArq("FOTO.1.JPG"), "JPG");

    QString d, p, a;
    // The drive keeps its colon, and the folder loses the separator before the name. Parts that
    // are absent come back empty.
    SepararPath("C:\\A\\B.TXT", d, p, a);
    EXPECT_EQ(d + "|" + p + "|" + a, "C:|\\A|B.TXT");
    SepararPath("/A/B/C.TXT", d, p, a);
    EXPECT_EQ(d + "|" + p + "|" + a, "|/A/B|C.TXT");
    SepararPath("C.TXT", d, p, a);
    EXPECT_EQ(d + "|" + p + "|" + a, "||C.TXT");
    EXPECT_EQ(NomeArq("/X/Y/Z.DAT"), "Z.DAT");

    EXPECT_EQ(AddBarraDir("/A"), "/A/");
    EXPECT_EQ(AddBarraDir("/A/"), "/A/");
    EXPECT_EQ(TirarBarraDir("/A/"), "/A");
    EXPECT_EQ(TirarBarraDir("/A"), "/A");
}

TEST(PathTexts, DosWildcards) {
    struct Caso {
        const char* nome;
        const char* padrao;
        bool casa;
    } casos[] = {
        {"FOTO.JPG", "*.JPG", true},   {"foto.jpg", "*.JPG", true},   {"FOTO.JPEG", "*.JPG", false},
        {"LEIAME", "*.*", true},       {"A.B.C", "*.*", true},        {"ZUVID.DAT", "ZUVID.*", true},
        {"ZUVID", "ZUVID.*", true},    {"ZUVIDX.DAT", "ZUVID.*", false}, {"IMG01.JPG", "IMG??.JPG", true},
        {"IMG1.JPG", "IMG??.JPG", false}, {"SEMEXT", "*.", true},      {"COM.EXT", "*.", false},
        {"DD0426.TMP", "DD*.TMP", true},
    };
    for (const Caso& c : casos) EXPECT_EQ(CasaCuringa(c.nome, c.padrao), c.casa) << c.nome << " ~ " << c.padrao;
}

TEST_F(Paths, ResolutionFindsEveryComponentWhateverItsCase) {
    Gravar("Dados/Tree1/Foto.Jpg", "x");
    EXPECT_EQ(CaminhoReal(dir + "DADOS/TREE1/FOTO.JPG"), dir + "Dados/Tree1/Foto.Jpg");
    // Backslashes become slashes, and the separator at the end survives.
    EXPECT_EQ(CaminhoReal(dir + "DADOS\\TREE1\\"), dir + "Dados/Tree1/");
    // A name that does not exist keeps the caller's case, under the found folders.
    EXPECT_EQ(CaminhoReal(dir + "DADOS/TREE1/NOVO.JPG"), dir + "Dados/Tree1/NOVO.JPG");
    // Nothing matches the first folder, so the rest is passed through unchanged.
    EXPECT_EQ(CaminhoReal(dir + "NAOHA/X/Y"), dir + "NAOHA/X/Y");
}

// A name longer than the system takes names no file: it comes back as given, its folders not
// looked up, however many; one within the limit is still found whatever its case.
TEST_F(Paths, ANameLongerThanTheSystemsLimitNamesNoFile) {
    Gravar("Dados/x.png", "x");
    // A thousand "./" add 2000 characters, still under the 4096 that Linux allows for a path, so
    // DADOS and X.PNG are both corrected.
    const QString dentro = dir + "DADOS/" + QString("./").repeated(1000) + "X.PNG";
    EXPECT_EQ(CaminhoReal(dentro), dir + "Dados/" + QString("./").repeated(1000) + "x.png");
    // 2100 times "a/" is 4200 characters, past the limit. DADOS staying in capitals in the result
    // shows that not even the first folder was looked up. The 150000 case shows that the length
    // itself does no harm.
    for (const int partes : {2100, 150000}) {
        const QString longo = dir + "DADOS/" + QString("a/").repeated(partes) + "x.png";
        EXPECT_EQ(CaminhoReal(longo), longo) << partes;
        EXPECT_FALSE(QFileInfo(CaminhoReal(longo)).exists()) << partes;
    }
}

TEST_F(Paths, DriveLettersMapToFoldersBySetting) {
    Gravar("drive/Dados/a.txt", "abc");
    // The letter is mapped through an environment variable, which belongs to the whole process; it
    // is removed further down, before the unmapped cases.
    qputenv("LUMENO_DRIVE_Q", QFile::encodeName(dir + "drive"));
    // Starts at -1 so that the 0 checked below must have been written by the call.
    int32_t erro = -1;
    EXPECT_EQ(CaminhoReal("Q:\\DADOS\\A.TXT", &erro), dir + "drive/Dados/a.txt");
    EXPECT_EQ(erro, 0);
    EXPECT_EQ(TamArq("q:\\dados\\a.txt"), 3);
    // For a ready drive the answer is a name found in its folder, here the only entry. An empty
    // answer means not ready.
    EXPECT_EQ(DriveOk("Q:"), "Dados");
    EXPECT_GT(EspacoLivre("Q:\\"), 0);

    qunsetenv("LUMENO_DRIVE_Q");
    CaminhoReal("Q:\\DADOS\\A.TXT", &erro);
    EXPECT_EQ(erro, 71) << "an unmapped letter is a drive that is not ready";
    EXPECT_FALSE(Filexist("Q:\\DADOS\\A.TXT"));
    EXPECT_EQ(DriveOk("Q:"), "");
    EXPECT_EQ(Err().Number, 71);
    // -1 marks a failure, which keeps it apart from a full disk with 0 bytes free.
    EXPECT_EQ(EspacoLivre("Q:\\"), -1);
    EXPECT_EQ(EspacoLivre(dir + "NAOHA/"), -1);
    EXPECT_TRUE(DriveRemovivel('a'));
    EXPECT_FALSE(DriveRemovivel('C'));
}

TEST_F(Paths, ListingStopsAtTheBoundWithItsMessage) {
    for (int i = 1; i <= 5; ++i) Gravar(QString("F%1.JPG").arg(i), "x");
    // Five files match but there is room for three: the list is cut at the bound and one message,
    // not one per extra file, tells the user.
    EXPECT_EQ(Listar("*.JPG", "", 3).size(), 3u);
    // An assertion that stops the test, since the next line indexes the first record.
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    const MsgRegistro& m = MsgTeste::Registros()[0];
    EXPECT_EQ(m.fig, "3");
    EXPECT_EQ(m.linhas, (QStringList{QString::fromUtf8("Nº de arquivos do tipo [") + dir + "*.JPG] acima do limite (3).",
                                     QString::fromUtf8("Apenas os primeiros 3 serão considerados.")}));
}

// The flags change what is listed: none gives visible files with content, "0" also lets empty ones
// in, "D" gives folders and "H" hidden files. With "=" names sharing a stem count once, so A.DAT,
// A.TXT and B.TXT shrink to two.
TEST_F(Paths, ListingFiltersByAttributesStemsAndLength) {
    Gravar("A.TXT", "x");
    Gravar("A.DAT", "x");
    Gravar("B.TXT", "x");
    Gravar("VAZIO.TXT", "");
    Gravar(".OCULTO.TXT", "x");
    QDir().mkpath(dir + "SUB");
    using V = std::vector<QString>;
    EXPECT_EQ(Listar("*.*", ""), (V{"A.DAT", "A.TXT", "B.TXT"})) << "empty, hidden and folder entries skipped";
    EXPECT_EQ(Listar("*.*", "0"), (V{"A.DAT", "A.TXT", "B.TXT", "VAZIO.TXT"}));
    EXPECT_EQ(Listar("*.*", "D0"), (V{"SUB"}));
    EXPECT_EQ(Listar("*.*", "H"), (V{".OCULTO.TXT"}));
    // Patterns are separated by semicolons and ignore case; the result is their union.
    EXPECT_EQ(Listar("*.txt;*.DAT", ""), (V{"A.DAT", "A.TXT", "B.TXT"}));
    EXPECT_EQ(Listar("*.*", "=").size(), 2u) << "one of A.TXT and A.DAT";
    EXPECT_TRUE(MsgTeste::Registros().empty());
}

TEST_F(Paths, AListedNameWindowsCannotTakeIsReportedAndSkipped) {
    // The product name opens the last line of the message, so it has to be known before the
    // listing runs.
    NomeProduto = "Lumeno";
    Gravar("BOM.JPG", "x");
    // Linux accepts ? in a file name but Windows does not, which is how such a name can exist here
    // at all.
    Gravar("MAU?.JPG", "x");
    EXPECT_EQ(Listar("*.JPG", ""), std::vector<QString>{"BOM.JPG"});
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas,
              (QStringList{QString::fromUtf8("O arquivo [") + dir + QString::fromUtf8("MAU?.JPG] está com o nome incorreto."),
                           QString::fromUtf8("Você deve apagar este arquivo com o Windows Explorer para que o"),
                           "Lumeno possa funcionar corretamente."}));
}

TEST_F(Paths, FolderWideDeletionAndReadOnlyClearing) {
    Gravar("A.TMP", "x");
    Gravar("B.TMP", "x");
    Gravar("VAZIO.TMP", "");
    Gravar("C.DAT", "x");
    Gravar("SUB/D.TMP", "x");
    ASSERT_TRUE(ApagarArqs(dir, "*.TMP"));
    // VAZIO.TMP matches the pattern but is empty, and it stays. The deletion does not enter SUB
    // either: D.TMP must still be there for the permission check at the end.
    EXPECT_EQ(Arquivos(), (QStringList{"C.DAT", "VAZIO.TMP"}));

    ::chmod(QFile::encodeName(dir + "C.DAT").constData(), 0444);
    ::chmod(QFile::encodeName(dir + "SUB/D.TMP").constData(), 0444);
    // The second argument carries the change into subfolders, here to SUB/D.TMP.
    TirarReadOnlyDir(dir, true);
    // Tests the permission bit itself, because asking whether the file is writable would say yes
    // to root even at mode 0444.
    EXPECT_TRUE(QFileInfo(dir + "C.DAT").permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFileInfo(dir + "SUB/D.TMP").permissions() & QFileDevice::WriteOwner);
}

TEST_F(Paths, FileNameStems) {
    // Not all accented letters are equal: É is refused while Ü passes in both cases. A blank is
    // refused at the start or inside but accepted at the end. An empty name is refused with no
    // character to blame.
    struct Caso {
        const char* nome;
        bool ok;
        const char* ruim;
    } casos[] = {
        {"JOSÉ", false, "É"}, {"MÜLLER", true, ""}, {"müller", true, ""}, {"ABC.D", false, "."},
        {" ABC", false, " "}, {"", false, ""},      {"AB C", false, " "},  {"NOME_1 ", true, ""},
    };
    for (const Caso& c : casos) {
        MsgTeste::Registros().clear();
        // Starts as "?" so that an accepted name is seen to clear it.
        QString ruim = "?";
        EXPECT_EQ(VerifNomeArq(QString::fromUtf8(c.nome), "Nome", ruim), c.ok) << c.nome;
        EXPECT_EQ(ruim, QString::fromUtf8(c.ruim)) << c.nome;
        EXPECT_EQ(MsgTeste::Registros().size(), c.ok ? 0u : 1u) << c.nome;
    }
    MsgTeste::Registros().clear();
    // The second argument is the label that opens the message; the offending character need not be
    // asked for.
    VerifNomeArq(QString::fromUtf8("JOSÉ"), "Nome");
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas,
              (QStringList{QString::fromUtf8("Nome [JOSÉ] não é válido,"),
                           QString::fromUtf8("pois, o caractere [É] não é permitido.")}));
}

TEST_F(Paths, RenamingNeverOverwrites) {
    Gravar("VELHO.DAT", "velho");
    Gravar("OUTRO.DAT", "outro");
    RenomearArq(dir + "velho.dat", dir + "OUTRO.DAT");
    EXPECT_EQ(Ler("OUTRO.DAT"), QByteArray("outro"));
    EXPECT_EQ(Ler("VELHO.DAT"), QByteArray("velho"));
    // To the file system "outro.dat" is a free name, so a plain rename would succeed and leave two
    // files differing only in case. The target must be looked up without case before renaming.
    RenomearArq(dir + "velho.dat", dir + "outro.dat");
    EXPECT_EQ(Ler("OUTRO.DAT"), QByteArray("outro")) << "nor a name differing only in case";
    RenomearArq(dir + "velho.dat", dir + "NOVO.DAT");
    EXPECT_EQ(Arquivos(), (QStringList{"NOVO.DAT", "OUTRO.DAT"}));
}

TEST_F(Paths, CopyAndLength) {
    Gravar("ORIG.DAT", "12345");
    CopiarArq(dir + "orig.dat", dir + "COPIA.DAT");
    EXPECT_EQ(Ler("COPIA.DAT"), QByteArray("12345"));
    Gravar("COPIA.DAT", "x");
    // The copy must land in the existing COPIA.DAT; the listing below would show a second
    // "copia.dat".
    CopiarArq(dir + "ORIG.DAT", dir + "copia.dat");
    EXPECT_EQ(Ler("COPIA.DAT"), QByteArray("12345")) << "the existing target, found whatever its case";
    // A missing source must not leave an empty target behind.
    CopiarArq(dir + "NAOHA.DAT", dir + "C2.DAT");
    EXPECT_EQ(Arquivos(), (QStringList{"COPIA.DAT", "ORIG.DAT"}));
    EXPECT_EQ(TamArq(dir + "orig.DAT"), 5);
    // A missing file has length 0, the same answer as an empty one, so the length cannot tell
    // whether a file exists.
    EXPECT_EQ(TamArq(dir + "NAOHA.DAT"), 0);
}

TEST_F(Paths, WritabilityProbeTouchesNothing) {
    // A file already in the folder under a scratch-like name: the probe may neither overwrite nor
    // delete it.
    Gravar("LIXO.TMP", "dados de transferência");
    EXPECT_TRUE(DirGravavel(dir));
    EXPECT_EQ(Ler("LIXO.TMP"), QByteArray("dados de transferência"));
    EXPECT_EQ(Arquivos(), QStringList{"LIXO.TMP"}) << "no probe left behind";
    EXPECT_FALSE(DirGravavel(dir + "NAOHA/"));
}

TEST_F(Paths, TruncateInPlace) {
    QByteArray b;
    // The 250 bytes all differ, so lost or shifted content shows up in the comparison.
    for (int i = 0; i < 250; ++i) b.append(static_cast<char>(i));
    Gravar("T.DAT", b);
    const ArqAberto a = AbrirArq(dir + "T.DAT", "", 0, false);  // another holder keeps its open file
    ASSERT_TRUE(a.ok);
    // Asking for 300 bytes of a 250-byte file succeeds and changes nothing: the call shortens but
    // does not extend.
    ASSERT_TRUE(TruncArq(dir + "t.dat", 300));
    EXPECT_EQ(Ler("T.DAT"), b);
    ASSERT_TRUE(TruncArq(dir + "t.dat", 130));
    EXPECT_EQ(Ler("T.DAT"), b.left(130));
    // The handle opened earlier sees 130 bytes only if the file itself was cut; had a shorter copy
    // taken its name, the handle would still see 250.
    EXPECT_EQ(TamArqAberto(a.nr), 130) << "the same file, not a copy";
    EXPECT_EQ(Arquivos(), QStringList{"T.DAT"});
    EXPECT_FALSE(TruncArq(dir + "NAOHA.DAT", 1));
    EXPECT_EQ(Err().Number, 53);
}

TEST_F(Paths, SetDataArqSetsTheFileTimeOnly) {
    Gravar("D.DAT", "x");
    const QDateTime antes = QDateTime::currentDateTime();
    // Times are a day number plus the fraction of the day gone by: 04:05:06 is 14706 seconds, and
    // 14706 / 86400 is about 0.1702.
    const double quando = DiaDeData(QDate(2001, 2, 3)) + (4.0 * 3600 + 5 * 60 + 6) / 86400.0;
    ASSERT_TRUE(SetDataArq(dir + "d.dat", quando));
    EXPECT_EQ(QFileInfo(dir + "D.DAT").lastModified(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    // Guards against stamping the file by changing the system clock; a minute leaves room for a
    // slow run.
    EXPECT_LT(std::abs(QDateTime::currentDateTime().secsTo(antes)), 60) << "the clock is left alone";
    EXPECT_EQ(Ler("D.DAT"), QByteArray("x"));
}

TEST_F(Paths, FoldersAreCreatedAndRemovedQuietly) {
    CriarDir(dir + "NOVA/");
    EXPECT_TRUE(QFileInfo(dir + "NOVA").isDir());
    CriarDir(dir + "NOVA/");  // exists: nothing raised
    CriarDirSemErro(dir + "nova/SUB");
    EXPECT_TRUE(QFileInfo(dir + "NOVA/SUB").isDir()) << "under the existing folder, whatever its case";
    // Only empty folders are removed, so SUB has to go first; the refusal raises nothing.
    RemoverDir(dir + "NOVA/");  // not empty: stays
    EXPECT_TRUE(QFileInfo(dir + "NOVA").isDir());
    RemoverDir(dir + "NOVA/SUB/");
    RemoverDir(dir + "nova");
    EXPECT_FALSE(QFileInfo(dir + "NOVA").exists());
}

}  // namespace
