// The tracing window's files read from a shared folder that fails a read now and then: the
// last exam (FCHTRA.ULT), the window size (FCHTRA.SIZ), the structure templates
// (FCHTRA-<type>.STR) and the exam's tracing (.TC6). Each read fails once as the system fails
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
#include "tracing/files/analysis_defs.h"
#include "tracing/files/tracing_files.h"

namespace lumeno::teste {
namespace {

// The two small files of the program folder the window reads as it opens and writes as it closes.
const struct {
    const char* arq;
    QByteArray bytes;
} kArqsJanela[] = {
    {"FCHTRA.ULT", " 2 \r\nOutra\r\n 3 \r\n 1 \r\n"},
    {"FCHTRA.SIZ", " 12000 \r\n 9000 \r\n"},
};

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
    for (const auto& a : kArqsJanela) {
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

// The same two files read whole but not written as the window closes (every change to the file
// failing, or its open for writing refused): each is said with its file and reason, and left
// byte for byte as it was.
TEST_F(FchTraLeituraFalha, TheLastExamAndTheWindowSizeNotWrittenAreSaid) {
    const struct {
        const char* nome;
        std::function<void(const QString&)> ligar;
        int32_t erro;
    } falhas[] = {
        {"the write failing", [](const QString& a) { ParadaTeste::FalharArq(a); }, ErroNr::ErroES},
        {"the open for writing refused", [](const QString& a) { ParadaTeste::RecusarGravacao(a); },
         ErroNr::AcessoNegado},
    };
    for (const auto& a : kArqsJanela) {
        for (const auto& f : falhas) {
            SCOPED_TRACE(std::string(a.arq) + ", " + f.nome);
            const QString path = prog_ + a.arq;
            Gravar(path, a.bytes);
            MsgTeste::Registros().clear();
            AbrirPeloMenu([&](FchTra& w) {
                w.OpExa[2]->click();
                w.SetTamanhoExt(700 * 15, 530 * 15);
                f.ligar(a.arq);
                w.Ok->click();
                ParadaTeste::Desligar();
            });
            EXPECT_EQ(Ler(path), a.bytes);
            int ditas = 0;
            for (const MsgRegistro& m : MsgTeste::Registros())
                if (m.linhas == QStringList({MsgErroVB(f.erro), path})) ++ditas;
            EXPECT_EQ(ditas, 1) << Msgs();
        }
    }
}

// The lateral templates could not be read when the exam came on screen: the template panel's
// OK does not write the empty table over their file, and the exam's tracing, whose placed
// structures are named by those templates, is not written without them.
TEST_F(FchTraLeituraFalha, TemplatesThatCouldNotBeReadAreNotWrittenNorIsTheTracingBuiltOnThem) {
    TracadoExame t = TraComPonto(DiaDeData(QDate(2025, 2, 3)));
    t.Estrut[1] = {5.0f, 6.0f, 1.0f, 0.0f};
    t.Estrut[2] = {7.0f, 8.0f, 0.0f, 1.0f};
    Exame(1, 1, t);
    const QString str = prog_ + "FCHTRA-1.STR";
    const QByteArray modelos = Ler(str), tc6 = Ler(Arq("00123-A.TC6")), dan = Ler(Arq("00123-A.DAN"));
    ASSERT_FALSE(modelos.isEmpty());
    FlagMaster = -1;
    const struct {
        const char* nome;
        std::function<void(FchTra&)> corpo;
    } usos[] = {
        {"the panel's OK",
         [](FchTra& w) {
             QTest::keyClick(&w, Qt::Key_F11);
             w.ManOk->click();
             w.Ok->click();
         }},
        {"the points deleted, then OK",
         [](FchTra& w) {
             MsgTeste::Responder({"Pontos", "OK"});
             w.Excluir->click();
             EXPECT_TRUE(w.Estado().TracadoAlterado);
             w.Ok->click();
         }},
        {"the points deleted, then another exam",
         [](FchTra& w) {
             MsgTeste::Responder({"Pontos", "OK"});
             w.Excluir->click();
             w.OpExa[2]->click();
             EXPECT_EQ(w.Estado().NumExameAtual, 2);
             w.Ok->click();
         }},
    };
    for (const auto& u : usos) {
        for (const FalhaArq& f : FalhasArq()) {
            SCOPED_TRACE(std::string(u.nome) + ", " + f.nome);
            QFile::remove(prog_ + "FCHTRA.ULT");  // opened on lateral exam 1
            EXPECT_TRUE(ComFalha(f, "FCHTRA-1.STR", 1, u.corpo)) << "the read failed";
            EXPECT_EQ(Ler(str), modelos);
            EXPECT_EQ(Ler(Arq("00123-A.TC6")), tc6);
            EXPECT_EQ(Ler(Arq("00123-A.DAN")), dan);
            EXPECT_TRUE(ErroArqDito(str, f.erro)) << Msgs();
        }
    }
    // Read whole, the templates are the panel's again and the tracing keeps its structures.
    QFile::remove(prog_ + "FCHTRA.ULT");
    AbrirPeloMenu([](FchTra& w) {
        EXPECT_EQ(w.Estado().Tra.Estrut[2].X, 7.0f);
        MsgTeste::Responder({"Pontos", "OK"});
        w.Excluir->click();
        QTest::keyClick(&w, Qt::Key_F11);
        w.ManOk->click();
        w.Ok->click();
    });
    EXPECT_EQ(Ler(str).left(modelos.size()), modelos);
    TracadoExame lido;
    LerArqTra(Arq("00123-A"), lido, NomesLaterais());
    EXPECT_EQ(lido.PtX[1], 0.0f);
    EXPECT_EQ(lido.Estrut[1].X, 5.0f);
    EXPECT_EQ(lido.Estrut[2].Sen, 1.0f);
}

// The lateral templates' file missing or empty when the exam comes on screen: the exam's placed
// structures, which no template names then, are not drawn, and the tracing written after a change
// keeps them as its file held them; with the templates back they are the exam's again.
TEST_F(FchTraLeituraFalha, ATracingKeepsTheStructuresNoTemplateNames) {
    TracadoExame t = TraComPonto(DiaDeData(QDate(2025, 2, 3)));
    t.Estrut[1] = {5.0f, 6.0f, 1.0f, 0.0f};
    t.Estrut[2] = {7.0f, 8.0f, 0.0f, 1.0f};
    const QString str = prog_ + "FCHTRA-1.STR";
    for (const bool vazio : {false, true}) {
        SCOPED_TRACE(vazio ? "empty" : "missing");
        Exame(1, 1, t);
        const QByteArray modelos = Ler(str);
        ASSERT_FALSE(modelos.isEmpty());
        QFile::remove(str);
        if (vazio) Gravar(str, QByteArray());
        QFile::remove(prog_ + "FCHTRA.ULT");  // opened on lateral exam 1
        AbrirPeloMenu([](FchTra& w) {
            EXPECT_EQ(w.Estado().Tra.Estrut[1].X, 0.0f) << "no template to draw it by";
            MsgTeste::Responder({"Pontos", "OK"});
            w.Excluir->click();
            EXPECT_TRUE(w.Estado().TracadoAlterado);
            w.Ok->click();
        });
        Gravar(str, modelos);
        TracadoExame lido;
        LerArqTra(Arq("00123-A"), lido, NomesLaterais());
        EXPECT_EQ(lido.PtX[1], 0.0f) << "the change is written";
        EXPECT_EQ(lido.Estrut[1].X, 5.0f);
        EXPECT_EQ(lido.Estrut[2].Y, 8.0f);
        EXPECT_EQ(lido.Estrut[2].Sen, 1.0f);
    }
}

// The exam's tracing read with each of its reads failing in turn (the analysis list weighs the
// exam's landmarks before the exam is read): when the exam's own read failed, the points the
// user deletes and the exam switch or OK write nothing over the tracing; the failure is said
// with the file. A failed read of the list's only leaves the exam to be read and written whole.
TEST_F(FchTraLeituraFalha, ATracingThatCouldNotBeReadIsNotWrittenOver) {
    TracadoExame t = TraComPonto(DiaDeData(QDate(2025, 2, 3)));
    t.Estrut[1] = {5.0f, 6.0f, 1.0f, 0.0f};
    Exame(1, 1, t);
    QFile::remove(Arq("00123-A.DAN"));
    const QString tc6 = Arq("00123-A.TC6");
    const QByteArray antes = Ler(tc6);
    const auto apagarPontos = [](FchTra& w, bool& naoLido) {
        naoLido = !w.Estado().Tra.ArqNaoLido.isEmpty();
        MsgTeste::Responder({"Pontos", "OK"});
        w.Excluir->click();
        w.OpExa[2]->click();
        w.Ok->click();
    };
    bool naoLido = false;
    ParadaTeste::FalharLeitura(0, ParadaTeste::FalhaLeitura::ErroES, SoArqNome("00123-A.TC6"));
    AbrirPeloMenu([&](FchTra& w) {
        EXPECT_TRUE(w.Estado().Tra.ArqNaoLido.isEmpty());
        w.Ok->click();
    });
    const int64_t leituras = ParadaTeste::Leituras();
    ParadaTeste::Desligar();
    ASSERT_GE(leituras, 2);
    int exame = 0;
    for (const FalhaArq& f : FalhasArq()) {
        for (int64_t k = 1; k <= (f.leitura ? leituras : 1); ++k) {
            SCOPED_TRACE(f.nome + ", read " + std::to_string(k));
            Gravar(tc6, antes);
            QFile::remove(Arq("00123-A.DAN"));
            QFile::remove(prog_ + "FCHTRA.ULT");
            EXPECT_TRUE(ComFalha(f, "00123-A.TC6", k, [&](FchTra& w) { apagarPontos(w, naoLido); }))
                << "the read failed";
            EXPECT_TRUE(ErroArqDito(tc6, f.erro)) << Msgs();
            if (naoLido) {
                ++exame;
                EXPECT_EQ(Ler(tc6), antes);
                EXPECT_FALSE(QFileInfo::exists(Arq("00123-A.DAN")));
            } else {
                TracadoExame lido;
                LerArqTra(Arq("00123-A"), lido, NomesLaterais());
                EXPECT_EQ(lido.PtX[1], 0.0f) << "read whole, the deletion is written";
                EXPECT_EQ(lido.Estrut[1].X, 5.0f);
            }
        }
    }
    EXPECT_EQ(exame, static_cast<int>(FalhasArq().size())) << "the exam's own read failed once in each way";
}

// The lateral analysis definitions could not be read as the window opened: said with the file
// and its reason, never as a file not found.
TEST_F(FchTraLeituraFalha, AnAnalysisFileThatCouldNotBeReadIsNotTakenForMissing) {
    const QString ana = ArqAnalises(1);
    for (const FalhaArq& f : FalhasArq()) {
        SCOPED_TRACE(f.nome);
        EXPECT_TRUE(ComFalha(f, ana.section('/', -1), 1, [](FchTra& w) { w.Ok->click(); })) << "the read failed";
        EXPECT_TRUE(ErroArqDito(ana, f.erro)) << Msgs();
        EXPECT_FALSE(QString::fromStdString(Msgs()).contains(U("não encontrado"))) << Msgs();
    }
}

}  // namespace
}  // namespace lumeno::teste
