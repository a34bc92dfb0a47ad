// Remembered paths (IMAGEDIR.CNF, IMPEXP.CNF) and the record-card settings (TZCAD.FCH).
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/fchcnf.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/remembered_paths.h"
#include "base/retry.h"
#include "base/translation.h"
#include "fixtures/file_bytes.h"
#include "fixtures/tg_writer.h"
#include "register/procedures/fchcnf_file.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Both directory globals point at a temporary folder that belongs to the fixture, so a test finds
// just the files it writes itself. FchCnf, NumIdioma and the translation state are globals that
// outlive a test. SetUp puts them back to a known start, because the default situation and label
// texts checked below depend on the language.
class ArqsCnf : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash is part of the value: file names are appended to these strings
        // directly, and a missing IMPEXP.CNF is expected to give this exact string back.
        DirProg = DirDados = dir.path() + "/";
        NumIdioma = 0;
        ReiniciarTraducao();
        FchCnf = FchCnfT{};
    }
};

struct CasoImpExp {
    const char* nome;
    QByteArray conteudo;  // empty: no file
    QString pasta;        // "" stands for DirProg
    int16_t escolha;
};

TEST_F(ArqsCnf, ReadingImpExp) {
    const std::vector<CasoImpExp> casos = {
        {"two lines", "C:\\EXPORT\r\n 1 \r\n", "C:/EXPORT/", 1},
        {"final backslash", "C:\\EXPORT\\\r\n-3 \r\nmais\r\n", "C:/EXPORT/", -3},
        {"one line", "/mnt/exp\r\n", "/mnt/exp/", 0},
        {"choice no number", "/mnt/exp\r\nxx\r\n", "/mnt/exp/", 0},
        {"empty line 1", "\r\n 2 \r\n", "/", 2},
        {"missing", {}, "", 7},
    };
    for (const CasoImpExp& c : casos) {
        // The rows share one file name, so the file of the row before has to go first, or the
        // "missing" row would read it.
        QFile::remove(DirProg + "IMPEXP.CNF");
        if (!c.conteudo.isEmpty()) GravarBytes(DirProg + "IMPEXP.CNF", c.conteudo);
        QString pasta = "antes";
        // The 7 tells two outcomes apart: a file without a usable second line sets the choice to
        // 0, while a missing file leaves the caller's value as it was.
        int16_t escolha = 7;
        LerImpExpCnf(pasta, escolha);
        EXPECT_EQ(pasta, c.pasta.isEmpty() ? DirProg : c.pasta) << c.nome;
        EXPECT_EQ(escolha, c.escolha) << c.nome;
    }
}

// The number is written with a blank after it and, when it is not negative, a blank in place of
// the sign: 0 gives " 0 " and -3 gives "-3 ". The folder goes out as passed, so "X" gets no
// closing slash here; that is added on reading. A second write replaces the whole file.
TEST_F(ArqsCnf, WritingImpExpAndReadingItBack) {
    ASSERT_TRUE(GrvImpExpCnf("X", 0));
    EXPECT_EQ(teste::LerBytes(DirProg + "IMPEXP.CNF"), "X\r\n 0 \r\n");
    ASSERT_TRUE(GrvImpExpCnf("/home/exp/", -3));
    EXPECT_EQ(teste::LerBytes(DirProg + "IMPEXP.CNF"), "/home/exp/\r\n-3 \r\n");
    QString pasta;
    int16_t escolha = 0;
    LerImpExpCnf(pasta, escolha);
    EXPECT_EQ(pasta, "/home/exp/");
    EXPECT_EQ(escolha, -3);
    ASSERT_TRUE(GrvImpExpCnf("Pasta Ç", 12));
    EXPECT_EQ(teste::LerBytes(DirProg + "IMPEXP.CNF"), "Pasta \xC7\r\n 12 \r\n");
}

// The path is stored with the backslashes it was given and is converted on reading. Unlike the
// IMPEXP folder it gets no closing slash, since it may name a picture. A missing file and an empty
// line both give DirProg.
TEST_F(ArqsCnf, ImageDir) {
    QString caminho = "x";
    LerImageDir(caminho);
    EXPECT_EQ(caminho, DirProg);  // missing
    GravarBytes(DirProg + "IMAGEDIR.CNF", "\r\n");
    LerImageDir(caminho);
    EXPECT_EQ(caminho, DirProg);  // empty line
    ASSERT_TRUE(GrvImageDir("D:\\FOTOS\\a.jpg"));
    EXPECT_EQ(teste::LerBytes(DirProg + "IMAGEDIR.CNF"), "D:\\FOTOS\\a.jpg\r\n");
    LerImageDir(caminho);
    EXPECT_EQ(caminho, "D:/FOTOS/a.jpg");
    // A writer that cannot write says so and leaves the file as it was.
    EXPECT_FALSE(GravarArqInteiro(DirProg + "nao/existe/IMAGEDIR.CNF", "x"));
}

// ---------------------------------------------------------------- TZCAD.FCH

QByteArray Linhas(const QStringList& l) {
    // An empty string still yields its CR LF, which matters because TZCAD.FCH is read by line
    // position. An empty list yields no bytes at all.
    QByteArray out;
    for (const QString& s : l) out += s.toLatin1() + "\r\n";
    return out;
}

// A full file: situations, items 4 and 5, home and work, 8 status fields, 4 observations, 8 periods.
QStringList FchCompleto(int opcoesCampo3 = 1, int situacoes = 2) {
    // With the default arguments this gives 70 lines: 4 for the situations, 10 for the items and
    // addresses, 8 times 5 for the status fields, 8 for the observations and 8 periods. The cut
    // positions in the test of the truncated file rely on this order.
    QStringList l{"Em Tratamento", QString::number(situacoes)};
    for (int i = 1; i <= situacoes; ++i) l << QString("Sit%1").arg(i);
    l << "5" << "1" << "Cidade" << "SP" << "01000-000" << "11" << "Outra" << "RJ" << "20000-000" << "21";
    for (int s = 1; s <= 8; ++s) {
        // The count is written as given, even when it is negative, while the loop below writes no
        // option lines for zero or less. A reader has to treat such a count as an empty list to
        // stay in step.
        l << QString("Campo%1").arg(s) << "" << QString::number(s == 3 ? opcoesCampo3 : 1);
        for (int j = 1; j <= (s == 3 ? std::max(opcoesCampo3, 0) : 1); ++j) l << QString("C%1").arg(j) << QString("Opcao %1").arg(j);
    }
    for (int o = 1; o <= 4; ++o) l << QString("Obs%1").arg(o) << QString("Texto%1").arg(o);
    for (int p = 1; p <= 8; ++p) l << QString::number(p * 6);
    return l;
}

TEST_F(ArqsCnf, RecordCardDefaultsWithoutTheFile) {
    // This value must survive the read: the built-in defaults fill the list of situations but
    // leave the chosen one alone.
    FchCnf.SituacaoPadrao = "Antiga";
    LerFchCnf();
    const QStringList esperadas = {"Nova Consulta", "Em Tratamento", "Mudou de Cidade", "Desaparecido",
                                   "Transferido", "Desistência", "Falecido"};
    ASSERT_EQ(FchCnf.QtdSituacoes, 7);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(FchCnf.Situacao[i], esperadas[i - 1]);
    EXPECT_EQ(FchCnf.SituacaoPadrao, "Antiga");
    EXPECT_EQ(FchCnf.Item4, 3);
    EXPECT_EQ(FchCnf.FlagFoto, 0);
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(FchCnf.Status[s].Rotulo, QString("Status%1").arg(s));
        EXPECT_EQ(FchCnf.Status[s].QtdOpcoes, 0);
        EXPECT_EQ(FchCnf.Periodo[s], 0);
    }
    for (int o = 1; o <= 4; ++o) EXPECT_EQ(FchCnf.RotuloObs[o], QString("Observ%1").arg(o));
    EXPECT_EQ(FchCnf.Residencial[1], "");
}

// Most checks look at the end of a block, such as Status[8] or Periodo[8]. One line too many or
// too few read anywhere earlier would shift these values.
TEST_F(ArqsCnf, RecordCardFromTheFile) {
    GravarBytes(DirDados + "TZCAD.FCH", Linhas(FchCompleto()));
    LerFchCnf();
    EXPECT_EQ(FchCnf.SituacaoPadrao, "Em Tratamento");
    ASSERT_EQ(FchCnf.QtdSituacoes, 2);
    EXPECT_EQ(FchCnf.Situacao[2], "Sit2");
    EXPECT_EQ(FchCnf.Item4, 5);
    EXPECT_EQ(FchCnf.FlagFoto, 1);
    EXPECT_EQ(FchCnf.Residencial[3], "01000-000");
    EXPECT_EQ(FchCnf.Comercial[4], "21");
    EXPECT_EQ(FchCnf.Status[8].Rotulo, "Campo8");
    EXPECT_EQ(FchCnf.Status[8].CodOpcao[1], "C1");
    EXPECT_EQ(FchCnf.Status[8].TxtOpcao[1], "Opcao 1");
    EXPECT_EQ(FchCnf.RotuloObs[4], "Obs4");
    EXPECT_EQ(FchCnf.PadraoObs[4], "Texto4");
    EXPECT_EQ(FchCnf.Periodo[8], 48);

    // A change shows at the next read.
    QStringList l = FchCompleto();
    l[0] = "Nova Consulta";
    GravarBytes(DirDados + "TZCAD.FCH", Linhas(l));
    LerFchCnf();
    EXPECT_EQ(FchCnf.SituacaoPadrao, "Nova Consulta");
}

struct CasoOpcoes {
    int m;
    int guardadas;
};

// Lists hold at most 30 elements, but the surplus lines must still be consumed. With 40 options
// the last 10 take 20 lines; if they were left unread, the label of field 4 would come out as
// "C31" instead of "Campo4".
TEST_F(ArqsCnf, RecordCardOptionCountsAndOversizedLists) {
    for (const CasoOpcoes& c : std::vector<CasoOpcoes>{{0, 0}, {-2, 0}, {30, 30}, {31, 30}, {40, 30}}) {
        GravarBytes(DirDados + "TZCAD.FCH", Linhas(FchCompleto(c.m)));
        LerFchCnf();
        EXPECT_EQ(FchCnf.Status[3].QtdOpcoes, c.guardadas) << c.m;
        EXPECT_EQ(FchCnf.Status[4].Rotulo, "Campo4") << c.m;  // the excess lines were passed over
        EXPECT_EQ(FchCnf.Periodo[8], 48) << c.m;
        if (c.guardadas) EXPECT_EQ(FchCnf.Status[3].TxtOpcao[30], "Opcao 30");
    }
    GravarBytes(DirDados + "TZCAD.FCH", Linhas(FchCompleto(1, 31)));
    LerFchCnf();
    EXPECT_EQ(FchCnf.QtdSituacoes, 30);
    EXPECT_EQ(FchCnf.Situacao[30], "Sit30");
    EXPECT_EQ(FchCnf.Item4, 5);
}

TEST_F(ArqsCnf, RecordCardFileEndingEarlyKeepsTheDefaults) {
    const QStringList inteiro = FchCompleto();
    for (int n = 0; n <= inteiro.size(); ++n) {
        GravarBytes(DirDados + "TZCAD.FCH", Linhas(inteiro.mid(0, n)));
        // LerFchCnf leaves some fields untouched when the file does not supply them, so each round
        // starts from an empty record and not from the round before.
        FchCnf = FchCnfT{};
        LerFchCnf();
        // Situations: the file's when its list is whole, else the defaults.
        EXPECT_EQ(FchCnf.QtdSituacoes, n >= 4 ? 2 : 7) << n;
        EXPECT_EQ(FchCnf.Item4, n >= 5 ? 5 : 3) << n;
        EXPECT_EQ(FchCnf.Periodo[8], n == inteiro.size() ? 48 : 0) << n;
        EXPECT_EQ(FchCnf.RotuloObs[4], n >= inteiro.size() - 9 ? "Obs4" : "Observ4") << n;
    }
}

TEST_F(ArqsCnf, FilesHeldElsewhereGiveUpAfterBoundedTries) {
    SetPassoRetry(2);
    GravarBytes(DirProg + "IMPEXP.CNF", "/exp\r\n 1 \r\n");
    GravarBytes(DirDados + "TZCAD.FCH", Linhas(FchCompleto()));
    int16_t nrImp = 0, nrFch = 0;
    bool ok = false;
    // Opening with "W" keeps the contents, as the reads after FecharArq show. The numbers returned
    // in nrImp and nrFch are what releases the files later.
    AbrirArq(ok, DirProg + "IMPEXP.CNF", nrImp, "W", 0, false);
    ASSERT_TRUE(ok);
    AbrirArq(ok, DirDados + "TZCAD.FCH", nrFch, "W", 0, false);
    ASSERT_TRUE(ok);

    QString pasta;
    int16_t escolha = 9;
    LerImpExpCnf(pasta, escolha);
    // A file that cannot be opened counts as a missing one: the folder falls back to DirProg and
    // the choice keeps the caller's 9.
    EXPECT_EQ(pasta, DirProg);
    EXPECT_EQ(escolha, 9);
    LerFchCnf();
    EXPECT_EQ(FchCnf.QtdSituacoes, 7);  // the defaults
    EXPECT_EQ(FchCnf.Status[1].Rotulo, "Status1");

    FecharArq(nrImp);
    FecharArq(nrFch);
    LerImpExpCnf(pasta, escolha);
    EXPECT_EQ(pasta, "/exp/");
    EXPECT_EQ(escolha, 1);
    LerFchCnf();
    EXPECT_EQ(FchCnf.QtdSituacoes, 2);
    // The retry step outlasts the test, so it is left at 1000 for the tests that follow.
    SetPassoRetry(1000);
}

}  // namespace
