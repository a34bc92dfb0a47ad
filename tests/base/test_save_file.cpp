// Whole files saved, copied and moved through the one writer: done only when every byte is on
// disk; any failure (a write, the sync, the close, a stop half way) keeps the old file whole, leaves
// nothing under the target's name and is answered with its error number.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <map>
#include <optional>

#include "base/file_access.h"
#include "base/paths.h"
#include "base/save_file.h"
#include "fixtures/child_station.h"
#include "fixtures/file_bytes.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

TEST(SaveFile, AFailedSaveKeepsTheOldFileAndIsAnswered) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString arq = tmp.path() + "/DADOS.CNF";
    const QByteArray antigo = "antigo\r\n", pequeno(600, 'p'), grande(200000, 'g');
    auto bytes = [](const QByteArray& b) { return [b](QIODevice& f) { return f.write(b) == b.size(); }; };
    const struct Caso {
        const char* nome;
        std::function<bool(QIODevice&)> escrever;
        int64_t limite;    // bytes a file may grow to; -1 no limit
        int32_t erro;
        QByteArray fica;
    } casos[] = {
        {"a small file is saved", bytes(pequeno), -1, 0, pequeno},
        {"a large file is saved", bytes(grande), -1, 0, grande},
        // Still in the buffer when the disk fills: fails only as it goes out.
        {"the disk fills under a small file", bytes(pequeno), 100, ErroNr::DiscoCheio, antigo},
        {"the disk fills under a large file", bytes(grande), 100000, ErroNr::DiscoCheio, antigo},
        {"the disk fills between two writes", [&](QIODevice& f) { return f.write(pequeno) > 0 && f.write(pequeno) > 0; },
         1000, ErroNr::DiscoCheio, antigo},
        {"the writer gives up", [](QIODevice& f) { return f.write("meio") == 4 && false; }, -1,
         ErroNr::AcessoNegado, antigo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        GravarBytes(arq, antigo);
        int32_t erro = -1;
        {
            std::optional<LimiteEscrita> cheio;
            if (c.limite >= 0) cheio.emplace(c.limite);
            erro = GravarArqSeguro(arq, c.escrever);
        }
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(LerBytes(arq), c.fica);
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"DADOS.CNF"});
    }
    // The bytes at once, and a folder that is not there.
    {
        const LimiteEscrita cheio(100);
        EXPECT_EQ(GravarArqSeguro(arq, pequeno), ErroNr::DiscoCheio);
    }
    EXPECT_EQ(LerBytes(arq), antigo);
    EXPECT_EQ(GravarArqSeguro(tmp.path() + "/FALTA/DADOS.CNF", pequeno), ErroNr::PastaNaoEncontrada);
    EXPECT_EQ(GravarArqSeguro(arq, pequeno), 0);
    EXPECT_EQ(LerBytes(arq), pequeno);
}

// Every file of the folders, hidden ones too, with its bytes.
std::map<QString, QByteArray> Conteudo(const QStringList& pastas) {
    std::map<QString, QByteArray> m;
    for (const QString& p : pastas)
        for (const QString& n : QDir(p).entryList(QDir::Files | QDir::Hidden)) m[p + n] = LerBytes(p + n);
    return m;
}

QByteArray Padrao(int n) {
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i) b[i] = static_cast<char>(i * 7 + i / 251);
    return b;
}

// A folder on another file system than the temporary folder (a move there copies); empty when
// the machine has none.
QString OutroSistema(const QTemporaryDir& outro, const QString& aqui) {
    struct stat a {
    }, b{};
    if (!outro.isValid() || ::stat(QFile::encodeName(aqui).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(outro.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        return {};
    return outro.path() + "/";
}

class EscritaInteira : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        d_ = tmp_.path() + "/";
        outro_ = OutroSistema(shm_, d_);
    }
    void TearDown() override {
        ParadaTeste::Desligar();
        FecharTodosArqs();
    }
    QTemporaryDir tmp_;
    QTemporaryDir shm_{QStringLiteral("/dev/shm/lumeno-escrita-XXXXXX")};
    QString d_, outro_;
};

// Each way the program writes a whole file, each step of the writing failing as a disk or a share
// fails it: the function says so with the error, every file stays byte for byte as it was and
// nothing is left beside; unhindered, the target is whole and new.
TEST_F(EscritaInteira, EachStepFailingKeepsEveryFileAsItWasAndIsAnswered) {
    if (outro_.isEmpty()) GTEST_SKIP() << "no second file system beside the temporary folder";
    const QByteArray antigo = "antigo\r\n", novo = Padrao(200000);
    const QByteArray linha = QByteArray(150000, 'l');
    const QString origem = d_ + "ORIGEM.JPG", alvo = d_ + "ALVO.JPG", movido = outro_ + "ALVO.JPG";
    const struct Escritor {
        const char* nome;
        QString alvo;
        QByteArray fica;  // the target once written
        std::function<bool()> fazer;
        bool novo = false;  // a move: no file had the target's name, the original goes
    } escritores[] = {
        {"a save", alvo, novo, [&] { return GravarArqSeguro(alvo, novo) == 0; }},
        {"a text file at its close", alvo, linha + "\r\n",
         [&] {
             bool ok = false;
             int16_t nr = 0;
             AbrirArqOutput(ok, alvo, nr, false);
             return ok && GrvLinha(nr, QString::fromLatin1(linha)) && FecharArq(nr);
         }},
        {"a copy", alvo, novo, [&] { return CopiarArqVerificado(origem, alvo); }},
        {"a copy that answers nothing", alvo, novo,
         [&] {
             CopiarArq(origem, alvo);
             return Err().Number == 0;
         }},
        {"a move to another file system", movido, novo, [&] { return RenomearArqVerificado(origem, movido); }, true},
    };
    const struct Falha {
        const char* nome;
        EtapaGravacao etapa;
        int sistema;
        int32_t erro;
    } falhas[] = {
        {"the disk fills at a write", EtapaGravacao::Escrita, ENOSPC, ErroNr::DiscoCheio},
        {"a write fails", EtapaGravacao::Escrita, EIO, ErroNr::ErroES},
        {"the sync fails", EtapaGravacao::Sincronia, EIO, ErroNr::ErroES},
        {"the sync finds the disk full", EtapaGravacao::Sincronia, ENOSPC, ErroNr::DiscoCheio},
        {"the close fails", EtapaGravacao::Fechamento, EIO, ErroNr::ErroES},
        {"the close finds the quota spent", EtapaGravacao::Fechamento, EDQUOT, ErroNr::DiscoCheio},
    };
    auto preparar = [&](const Escritor& e) {
        for (const QString& p : {d_, outro_})
            for (const QString& n : QDir(p).entryList(QDir::Files | QDir::Hidden)) QFile::remove(p + n);
        GravarBytes(origem, novo);
        if (!e.novo) GravarBytes(e.alvo, antigo);
    };
    for (const Escritor& e : escritores) {
        for (const Falha& f : falhas) {
            SCOPED_TRACE(std::string(e.nome) + ", " + f.nome);
            preparar(e);
            const auto antes = Conteudo({d_, outro_});
            ParadaTeste::FalharGravacao(f.etapa, [&](const QString& a) { return a == e.alvo ? f.sistema : 0; });
            Err().Clear();
            EXPECT_FALSE(e.fazer());
            EXPECT_EQ(Err().Number, f.erro);
            ParadaTeste::Desligar();
            FecharTodosArqs();
            EXPECT_EQ(Conteudo({d_, outro_}), antes);
        }
        // The folder's sync after the rename fails: said; a file that took a free name is taken
        // back, one written over another stays new.
        {
            SCOPED_TRACE(std::string(e.nome) + ", the folder's sync fails");
            preparar(e);
            auto fica = Conteudo({d_, outro_});
            if (!e.novo) fica[e.alvo] = e.fica;
            ParadaTeste::FalharGravacao(EtapaGravacao::Pasta, [&](const QString& a) { return a == e.alvo ? EIO : 0; });
            Err().Clear();
            EXPECT_FALSE(e.fazer());
            EXPECT_EQ(Err().Number, ErroNr::ErroES);
            ParadaTeste::Desligar();
            FecharTodosArqs();
            EXPECT_EQ(Conteudo({d_, outro_}), fica);
        }
        SCOPED_TRACE(std::string(e.nome) + ", unhindered");
        preparar(e);
        auto fica = Conteudo({d_, outro_});
        fica[e.alvo] = e.fica;
        if (e.novo) fica.erase(origem);
        Err().Clear();
        EXPECT_TRUE(e.fazer());
        EXPECT_EQ(Err().Number, 0);
        FecharTodosArqs();
        EXPECT_EQ(Conteudo({d_, outro_}), fica);
    }
}

// A name already taken is refused with its reason, and the files stay as they were.
TEST_F(EscritaInteira, AMoveOntoATakenNameIsRefusedWithItsReason) {
    GravarBytes(d_ + "A.JPG", "a");
    GravarBytes(d_ + "B.JPG", "b");
    const auto antes = Conteudo({d_});
    for (const QString& para : {d_ + "B.JPG", d_ + "b.jpg"}) {
        Err().Clear();
        EXPECT_FALSE(RenomearArqVerificado(d_ + "A.JPG", para));
        EXPECT_EQ(Err().Number, ErroNr::AcessoNegado);
    }
    Err().Clear();
    EXPECT_FALSE(RenomearArqVerificado(d_ + "FALTA.JPG", d_ + "C.JPG"));
    EXPECT_EQ(Err().Number, ErroNr::NaoEncontrado);
    Err().Clear();
    EXPECT_FALSE(GravarArqSeguro(d_ + "B.JPG", "novo", {std::nullopt, false}) == 0);
    EXPECT_EQ(Err().Number, ErroNr::AcessoNegado);
    EXPECT_EQ(Conteudo({d_}), antes);
}

// The child: a move onto another file system that waits, its copy's bytes written, for its
// parent to end it.
TEST(MoverFilho, ChildEntry) {
    if (qEnvironmentVariable("LUMENO_MOVER_FILHO").isEmpty()) GTEST_SKIP();
    ParadaTeste::FalharGravacao(EtapaGravacao::Sincronia, [](const QString&) {
        DizerAoPai("escrito");
        OuvirDoPai();
        return 0;
    });
    const bool movido = RenomearArqVerificado(qEnvironmentVariable("LUMENO_MOVER_DIR"), qEnvironmentVariable("LUMENO_MOVER_ARG"));
    DizerAoPai(movido ? "movido" : "falhou");
}

// A move to another file system stopped half way (its process killed with the copy's bytes
// written): no file has the target's name, the original is whole, and the move done again
// goes through.
TEST_F(EscritaInteira, AMoveStoppedHalfWayLeavesNoFileUnderTheTargetsName) {
    if (outro_.isEmpty()) GTEST_SKIP() << "no second file system beside the temporary folder";
    const QString de = d_ + "00012-01.JPG", para = outro_ + "00012-01.JPG";
    const QByteArray bytes = Padrao(200000);
    GravarBytes(de, bytes);
    EstacaoFilha filho;
    ASSERT_TRUE(filho.Iniciar("MoverFilho.ChildEntry", "LUMENO_MOVER_", "mover", de, para));
    ASSERT_EQ(filho.Linha(), "escrito");
    filho.Matar();
    for (const QString& n : QDir(outro_).entryList(QDir::Files | QDir::Hidden))
        EXPECT_NE(n.compare("00012-01.JPG", Qt::CaseInsensitive), 0) << "a cut file under the target's name";
    EXPECT_EQ(LerBytes(de), bytes);
    Err().Clear();
    EXPECT_TRUE(RenomearArqVerificado(de, para));
    EXPECT_EQ(LerBytes(para), bytes);
    EXPECT_FALSE(QFile::exists(de));
}

}  // namespace
