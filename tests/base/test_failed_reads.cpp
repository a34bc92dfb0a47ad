// Files copied, moved or converted, each read of the source failing once as a shared folder fails
// one (an I/O error, a short read) or every open of it refused: nothing is written from it, the
// source stays whole, and the failure is told.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <functional>
#include <optional>

#include "base/dentists.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/remembered_paths.h"
#include "base/retry.h"
#include "fixtures/file_bytes.h"
#include "platform/drives.h"

namespace lumeno::teste {
namespace {

using ParadaTeste::FalhaLeitura;

struct Falha {
    const char* nome;
    int32_t erro;
    std::optional<FalhaLeitura> leitura;  // none: every open refused
    void Ligar(const QString& arq) const {
        if (!leitura) {
            ParadaTeste::RecusarAcesso(arq.section('/', -1));
            return;
        }
        const QString real = CaminhoReal(arq);
        ParadaTeste::FalharLeitura(1, *leitura, [real](const QString& r) { return r == real; });
    }
};
const Falha kFalhas[] = {{"an I/O error", ErroNr::ErroES, FalhaLeitura::ErroES},
                         {"a short read", ErroNr::ErroES, FalhaLeitura::Curta},
                         {"every open refused", ErroNr::AcessoNegado, std::nullopt}};

class LeiturasFalhasBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        d_ = tmp_.path() + "/";
        antigoDados_ = DirDados;
        antigoProg_ = DirProg;
        DirDados = DirProg = d_;
        SetPassoRetry(20);
        ReiniciarRetry();
        MsgTeste::Limpar();
        MsgTeste::Responder({});
    }
    void TearDown() override {
        ParadaTeste::Desligar();
        FecharTodosArqs();
        MsgTeste::Limpar();
        SetPassoRetry(1000);
        DirDados = antigoDados_;
        DirProg = antigoProg_;
    }
    // Whether a message said the file with the reason.
    static bool Dito(const QString& arq, int32_t erro) {
        for (const MsgRegistro& r : MsgTeste::Registros())
            if (r.linhas == QStringList({MsgErroVB(erro), arq})) return true;
        return false;
    }

    QTemporaryDir tmp_;
    QString d_, antigoDados_, antigoProg_;
};

// A move onto another file system copies, then removes the original: never unless the copy was
// read and written whole.
TEST_F(LeiturasFalhasBase, AMoveToAnotherFileSystemKeepsTheOriginalUnlessItsCopyIsWhole) {
    QTemporaryDir outro(QStringLiteral("/dev/shm/lumeno-mover-XXXXXX"));
    struct stat a {
    }, b{};
    if (!outro.isValid() || ::stat(QFile::encodeName(d_).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(outro.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system beside the temporary folder";
    const QString de = d_ + "00012-01.JPG";
    const QString para = outro.path() + "/00012-01.JPG";
    QByteArray bytes(50000, '\0');
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    for (const Falha& f : kFalhas) {
        SCOPED_TRACE(f.nome);
        GravarBytes(de, bytes);
        f.Ligar(de);
        Err().Clear();
        EXPECT_FALSE(RenomearArqVerificado(de, para));
        const int32_t erro = Err().Number;
        const bool falhou = ParadaTeste::LeituraFalhou();
        ParadaTeste::Desligar();
        if (f.leitura) EXPECT_TRUE(falhou) << "the read did not fail";
        EXPECT_EQ(erro, f.erro);
        EXPECT_EQ(LerBytes(de), bytes) << "the original is whole";
        EXPECT_FALSE(QFile::exists(para)) << "no copy is left";
    }
    // Unhindered, the file moves whole.
    EXPECT_TRUE(RenomearArqVerificado(de, para));
    EXPECT_FALSE(QFile::exists(de));
    EXPECT_EQ(LerBytes(para), bytes);
}

// Copies and the conversion of the dentists' files write nothing from a source they could not
// read whole; the conversion says which file and why.
TEST_F(LeiturasFalhasBase, NothingIsCopiedOrConvertedFromASourceThatCouldNotBeRead) {
    const QString origem = d_ + "00012-01.LAU";
    const QString copia = d_ + "COPIA.LAU";
    QByteArray den(LenDenAntigo * 3, ' ');
    den[0] = 2;
    den[1] = 0;
    const struct Caso {
        const char* nome;
        QString arq;
        QByteArray bytes;
        std::function<void()> fazer;
        QString alvo;  // what must not be written
        bool diz;      // the failure is said with the file (else told in Err())
    } casos[] = {
        {"CopiarArq", origem, QByteArray(3000, 'l'), [&] { CopiarArq(origem, copia); }, copia, false},
        {"CopiarArqVerificado", origem, QByteArray(3000, 'l'),
         [&] { EXPECT_FALSE(CopiarArqVerificado(origem, copia)); }, copia, false},
        {"the dentists' conversion", d_ + "KVDEN.DAT", den, [] { ConvArqDentistas(); }, d_ + "KVDEN.CAD", true},
    };
    for (const Caso& c : casos) {
        for (const Falha& f : kFalhas) {
            SCOPED_TRACE(std::string(c.nome) + ", " + f.nome);
            GravarBytes(c.arq, c.bytes);
            MsgTeste::Limpar();
            MsgTeste::Responder({});
            f.Ligar(c.arq);
            Err().Clear();
            c.fazer();
            const int32_t erro = Err().Number;
            const bool falhou = ParadaTeste::LeituraFalhou();
            ParadaTeste::Desligar();
            if (f.leitura) EXPECT_TRUE(falhou) << "the read did not fail";
            EXPECT_EQ(LerBytes(c.arq), c.bytes);
            EXPECT_FALSE(QFile::exists(c.alvo)) << "written from a failed read";
            if (c.diz)
                EXPECT_TRUE(Dito(c.arq, f.erro));
            else
                EXPECT_EQ(erro, f.erro);
        }
    }
}

// The remembered folders: one that could not be read gives the program folder and says why.
TEST_F(LeiturasFalhasBase, ARememberedFolderThatCouldNotBeReadIsSaid) {
    const struct Caso {
        const char* arq;
        QByteArray bytes;
        std::function<void(QString&)> ler;
    } casos[] = {
        {"IMAGEDIR.CNF", "/fotos/copias/a.jpg\r\n", [](QString& p) { LerImageDir(p); }},
        {"IMPEXP.CNF", "/pacotes/\r\n 1 \r\n",
         [](QString& p) {
             int16_t escolha = 7;
             LerImpExpCnf(p, escolha);
             EXPECT_EQ(escolha, p == DirProg ? 7 : 1);
         }},
    };
    for (const Caso& c : casos) {
        for (const Falha& f : kFalhas) {
            SCOPED_TRACE(std::string(c.arq) + ", " + f.nome);
            GravarBytes(d_ + c.arq, c.bytes);
            MsgTeste::Limpar();
            MsgTeste::Responder({});
            f.Ligar(d_ + c.arq);
            QString pasta;
            c.ler(pasta);
            if (f.leitura) EXPECT_TRUE(ParadaTeste::LeituraFalhou()) << "the read did not fail";
            ParadaTeste::Desligar();
            EXPECT_EQ(pasta, DirProg);
            EXPECT_TRUE(Dito(d_ + c.arq, f.erro));
        }
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        QString pasta;
        c.ler(pasta);
        EXPECT_NE(pasta, DirProg);
        QFile::remove(d_ + c.arq);
        c.ler(pasta);
        EXPECT_EQ(pasta, DirProg) << "a missing file gives the program folder";
        EXPECT_EQ(MsgTeste::Registros().size(), 0u) << "a missing file is no failure";
    }
}

}  // namespace
}  // namespace lumeno::teste
