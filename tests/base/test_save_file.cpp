// Whole-file saves: done only when every byte is on disk; any failure keeps the old file
// whole, leaves nothing beside it and is answered with its error number.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "base/file_access.h"
#include "base/save_file.h"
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
        {"the disk fills under a small file", bytes(pequeno), 100, ErroNr::AcessoNegado, antigo},
        {"the disk fills under a large file", bytes(grande), 100000, ErroNr::AcessoNegado, antigo},
        {"the disk fills between two writes", [&](QIODevice& f) { return f.write(pequeno) > 0 && f.write(pequeno) > 0; },
         1000, ErroNr::AcessoNegado, antigo},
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
        EXPECT_EQ(GravarArqSeguro(arq, pequeno), ErroNr::AcessoNegado);
    }
    EXPECT_EQ(LerBytes(arq), antigo);
    EXPECT_EQ(GravarArqSeguro(tmp.path() + "/FALTA/DADOS.CNF", pequeno), ErroNr::AcessoNegado);
    EXPECT_EQ(GravarArqSeguro(arq, pequeno), 0);
    EXPECT_EQ(LerBytes(arq), pequeno);
}

}  // namespace
