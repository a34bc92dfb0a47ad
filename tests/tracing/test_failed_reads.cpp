// The tracing window's files read from a shared folder that fails a read now and then: the
// last exam (FCHTRA.ULT) and the window size (FCHTRA.SIZ). Each read fails once as the system fails
// it (an I/O error, a short read, access refused) or every open of the file is refused; the
// window is used and closed as a user would. The failure is said with its file and reason, and
// the file, and every file built on it, is left byte for byte as it was.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "base/file_access.h"
#include "base/text.h"
#include "fchtra_fixture.h"
#include "fixtures/read_failures.h"
#include "tracing/files/tracing_files.h"

namespace lumeno::teste {
namespace {

class FchTraLeituraFalha : public FchTraTeste {
protected:
    void TearDown() override {
        ParadaTeste::Desligar();
        FlagMaster = 0;
        FchTraTeste::TearDown();
    }
    // Switches the failure on, runs the window through the menu, switches it off; false when
    // the switch never failed a read it was meant to fail.
    bool ComFalha(const FalhaArq& f, const QString& nome, int64_t k, const std::function<void(FchTra&)>& corpo) {
        MsgTeste::Registros().clear();
        f.ligar(nome, k);
        AbrirPeloMenu(corpo);
        const bool falhou = ParadaTeste::LeituraFalhou();
        ParadaTeste::Desligar();
        return falhou || !f.leitura;
    }
};

// The two small files of the program folder the window reads as it opens and writes as it
// closes: a file it could not read is said and not written, whatever the user changed.
TEST_F(FchTraLeituraFalha, TheLastExamAndTheWindowSizeAreNotWrittenOverWhenTheirReadFailed) {
    const struct {
        const char* arq;
        QByteArray bytes;
    } arqs[] = {
        {"FCHTRA.ULT", " 2 \r\nOutra\r\n 3 \r\n 1 \r\n"},
        {"FCHTRA.SIZ", " 12000 \r\n 9000 \r\n"},
    };
    for (const auto& a : arqs) {
        for (const FalhaArq& f : FalhasArq()) {
            SCOPED_TRACE(std::string(a.arq) + ", " + f.nome);
            const QString path = prog_ + a.arq;
            Gravar(path, a.bytes);
            EXPECT_TRUE(ComFalha(f, a.arq, 1, [](FchTra& w) {
                w.OpExa[2]->click();
                w.SetTamanhoExt(700 * 15, 530 * 15);
                w.Ok->click();
            })) << "the read failed";
            EXPECT_EQ(Ler(path), a.bytes);
            EXPECT_TRUE(ErroArqDito(path, f.erro)) << Msgs();
        }
    }
    // Read again whole, both are written as the window closes.
    AbrirPeloMenu([](FchTra& w) {
        w.OpExa[2]->click();
        w.SetTamanhoExt(700 * 15, 530 * 15);
        w.Ok->click();
    });
    const QByteArray ult = Ler(prog_ + "FCHTRA.ULT");
    EXPECT_TRUE(ult.startsWith(" 2 \r\n") && ult.endsWith("\r\n 2 \r\n 1 \r\n")) << ult.toStdString();
    EXPECT_EQ(Ler(prog_ + "FCHTRA.SIZ"), QByteArray(" 10500 \r\n 8175 \r\n"));
}


}  // namespace
}  // namespace lumeno::teste
