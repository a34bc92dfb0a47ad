// The record window's files read from a shared folder that fails a read now and then: the
// record values file (.CEF), the tracings an import measures, the last exam (FCHTRA.ULT), the
// files it only reads (colours, lists, definitions) and the vector graph's crown drawings.
// Each read fails once as the system fails it (an I/O error, a short read, access refused) or
// every open of the file is refused; the window is used and closed as a user would. The
// failure is said with its file and reason, and the file is left byte for byte as it was.
#include "fchcef2_fixture.h"
#include "fchcef_fixture.h"

#include "cephrecord/data/last_exam.h"
#include "fixtures/read_failures.h"
#include "tracing/files/analysis_defs.h"
#include "tracing/files/exam_slots.h"

namespace lumeno::teste {
namespace {

class FchCefLeituraFalha : public FchCefTeste {
protected:
    void TearDown() override {
        ParadaTeste::Desligar();
        FchCefTeste::TearDown();
    }
    // Switches the failure on, runs the window through the menu, switches it off; false when
    // the switch never failed a read it was meant to fail.
    bool ComFalha(const FalhaArq& f, const QString& nome, int64_t k, const std::function<void(FchCef&)>& corpo) {
        MsgTeste::Registros().clear();
        f.ligar(nome, k);
        Abrir(corpo);
        const bool falhou = ParadaTeste::LeituraFalhou();
        ParadaTeste::Desligar();
        return falhou || !f.leitura;
    }
};

// Slot 42's block read with one of its four records failing: no value of the record is shown,
// imported or written back over the exam's stored date and values.
TEST_F(FchCefLeituraFalha, ARecordWhoseReadFailedIsNeitherImportedNorSaved) {
    QByteArray cef = Cef();
    QByteArray datas(20, '\0');
    for (int e = 0; e < 5; ++e) PutLE<int32_t>(datas.data() + 4 * e, e == 0 ? 45000 : DataNula);
    cef.replace(3280, 20, datas);
    PutLE<float>(cef.data() + 3300, 81.5f);
    GravarBytes(dados_ + "STEINER.CEF", cef);
    const QString path = dados_ + "STEINER.CEF";
    for (const FalhaArq& f : FalhasArq()) {
        for (int64_t k = 1; k <= (f.leitura ? 4 : 1); ++k) {
            SCOPED_TRACE(f.nome + ", record " + std::to_string(k));
            EXPECT_TRUE(ComFalha(f, "STEINER.CEF", k, [](FchCef& f) {
                EXPECT_EQ(Cel(f, 0, 2), "");
                MsgTeste::Responder({"OK", "OK", "OK"});
                f.Import[1]->click();
                f.Ok->click();
            })) << "the read failed";
            EXPECT_EQ(Cef(), cef);
            EXPECT_TRUE(ErroArqDito(path, f.erro)) << Msgs();
        }
    }
    // Read whole: shown, and an import is written as before.
    Abrir([](FchCef& f) {
        EXPECT_EQ(Cel(f, 0, 2), "81,50");
        MsgTeste::Responder({"OK", "OK", "OK"});
        f.Import[1]->click();
        f.Ok->click();
    });
    EXPECT_EQ(Cef().mid(3300, 4), cef.mid(3300, 4));
    EXPECT_NE(Cef().mid(3280, 20), datas);
}

// An exam imported from its tracing while a read the measurement needs fails: the tracing, or
// the landmark codes of its type. The failure is said with the file, the exam's date and values
// stay as they were, and nothing is written at OK.
TEST_F(FchCefLeituraFalha, AnImportWhoseTracingCouldNotBeReadChangesNothing) {
    QByteArray cef = Cef();
    QByteArray datas(20, '\0');
    for (int e = 0; e < 5; ++e) PutLE<int32_t>(datas.data() + 4 * e, e == 0 ? 44000 : DataNula);
    cef.replace(3280, 20, datas);
    PutLE<float>(cef.data() + 3300, 81.5f);
    GravarBytes(dados_ + "STEINER.CEF", cef);
    RCadPac = kSlot;
    int32_t p = -1;
    const QString tc6 = GetArqTraExame(1, p) + ".TC6";
    RCadPac = 0;
    const struct { QString path; } arqs[] = {{tc6}, {ArqAnalises(1)}};
    for (const auto& a : arqs) {
        const QString nome = a.path.section('/', -1);
        for (const FalhaArq& f : FalhasArq()) {
            SCOPED_TRACE(nome.toStdString() + ", " + f.nome);
            MsgTeste::Registros().clear();
            bool falhou = false;
            Abrir([&](FchCef& w) {
                ASSERT_EQ(Cel(w, 0, 2), "81,50");
                f.ligar(nome, 1);
                MsgTeste::Responder({"OK", "OK", "OK"});
                w.Import[0]->click();
                falhou = ParadaTeste::LeituraFalhou() || !f.leitura;
                ParadaTeste::Desligar();
                EXPECT_FALSE(w.Alterado());
                EXPECT_EQ(Cel(w, 0, 2), "81,50");
                EXPECT_EQ(w.TbData[0]->Text(), StrData(44000));
                w.Ok->click();
            });
            EXPECT_TRUE(falhou) << "the read failed";
            EXPECT_TRUE(ErroArqDito(a.path, f.erro)) << Msgs();
            EXPECT_EQ(Cef(), cef);
        }
    }
}

// Each read of the register's file as the record window is opened failing once in turn (the
// list's patient read, then the window's own read of the record for the age and sex): said once
// with the register's file, and no window shows or writes a patient of no sex and no birth date;
// the values file and the last exam are left as they were.
TEST_F(FchCefLeituraFalha, APatientWhoseRecordCannotBeReadIsNeitherShownNorWritten) {
    const QString dat = dados_ + "ZUVID.DAT";
    const QString ult = prog_ + "FCHTRA.ULT";
    const QByteArray ultBytes = " 2 \r\nOutra\r\n 3 \r\n 1 \r\n";
    const QByteArray cef = Cef();
    GravarBytes(ult, ultBytes);
    ParadaTeste::FalharLeitura(0, ParadaTeste::FalhaLeitura::ErroES, SoArqNome("ZUVID.DAT"));
    Abrir([](FchCef& w) { w.Ok->click(); });
    const int64_t leituras = ParadaTeste::Leituras();
    ParadaTeste::Desligar();
    ASSERT_GE(leituras, 2);
    for (const FalhaArq& f : FalhasArq()) {
        if (!f.leitura) continue;  // the register is held open: only its reads can fail
        for (int64_t k = 1; k <= leituras; ++k) {
            SCOPED_TRACE(f.nome + ", read " + std::to_string(k));
            GravarBytes(ult, ultBytes);
            MsgTeste::Registros().clear();
            MsgTeste::Responder({});
            f.ligar("ZUVID.DAT", k);
            Abrir([](FchCef& w) { w.Ok->click(); });
            const bool falhou = ParadaTeste::LeituraFalhou();
            ParadaTeste::Desligar();
            ModalTeste::Limpar();
            EXPECT_TRUE(falhou) << "the read did not fail";
            int ditas = 0;
            for (const MsgRegistro& m : MsgTeste::Registros())
                if (m.linhas == QStringList({MsgErroVB(f.erro), dat})) ++ditas;
            EXPECT_EQ(ditas, 1) << Msgs();
            EXPECT_EQ(Cef(), cef);
            EXPECT_EQ(Ler(ult), ultBytes);
        }
    }
}

// The last exam the record window opens on: a file it could not read is said and not written
// at OK; read whole, it is written with the analysis chosen.
TEST_F(FchCefLeituraFalha, TheLastExamIsNotWrittenOverWhenItsReadFailed) {
    const QString path = prog_ + "FCHTRA.ULT";
    const QByteArray ult = " 2 \r\nOutra\r\n 3 \r\n 1 \r\n";
    for (const FalhaArq& f : FalhasArq()) {
        SCOPED_TRACE(f.nome);
        GravarBytes(path, ult);
        EXPECT_TRUE(ComFalha(f, "FCHTRA.ULT", 1, [](FchCef& f) { f.Ok->click(); })) << "the read failed";
        EXPECT_EQ(Ler(path), ult);
        EXPECT_TRUE(ErroArqDito(path, f.erro)) << Msgs();
    }
    Abrir([](FchCef& f) { f.Ok->click(); });
    // The exam number and the zoom flag the tracing window keeps are written back as read.
    const QByteArray lido = Ler(path);
    EXPECT_TRUE(lido.startsWith(" 1 \r\n") && lido.endsWith("\r\n 3 \r\n 1 \r\n")) << lido.toStdString();
}

// The last exam read whole but not written at OK (every change to it failing, or its open for
// writing refused): said once with the file and the reason, and the file left as it was.
TEST_F(FchCefLeituraFalha, TheLastExamNotWrittenIsSaid) {
    const QString path = prog_ + "FCHTRA.ULT";
    const QByteArray ult = " 2 \r\nOutra\r\n 3 \r\n 1 \r\n";
    const struct {
        const char* nome;
        std::function<void()> ligar;
        int32_t erro;
    } falhas[] = {
        {"the write failing", [] { ParadaTeste::FalharArq("FCHTRA.ULT"); }, ErroNr::ErroES},
        {"the open for writing refused", [] { ParadaTeste::RecusarGravacao("FCHTRA.ULT"); }, ErroNr::AcessoNegado},
    };
    for (const auto& f : falhas) {
        SCOPED_TRACE(f.nome);
        GravarBytes(path, ult);
        MsgTeste::Registros().clear();
        Abrir([&](FchCef& w) {
            f.ligar();
            w.Ok->click();
            ParadaTeste::Desligar();
        });
        EXPECT_EQ(Ler(path), ult);
        int ditas = 0;
        for (const MsgRegistro& m : MsgTeste::Registros())
            if (m.linhas == QStringList({MsgErroVB(f.erro), path})) ++ditas;
        EXPECT_EQ(ditas, 1) << Msgs();
    }
}

// The files the record window only reads as it opens: the record colours, the analysis list
// and the record definition. A failure is said with its file and reason; with the definition
// unread nothing can be imported, and nothing is written.
TEST_F(FchCefLeituraFalha, FilesTheWindowOnlyReadsAreSaidWhenTheyCannotBeRead) {
    const QByteArray cef = Cef();
    for (const QString& path : {dados_ + "FCHCEF.COR", ArqAnalises(1), prog_ + "STEINER.CF0"}) {
        const QString nome = path.section('/', -1);
        for (const FalhaArq& f : FalhasArq()) {
            SCOPED_TRACE(nome.toStdString() + ", " + f.nome);
            EXPECT_TRUE(ComFalha(f, nome, 1, [&nome](FchCef& w) {
                if (nome == "STEINER.CF0") EXPECT_FALSE(w.Import[1]->isEnabled());
                w.Ok->click();
            })) << "the read failed";
            EXPECT_TRUE(ErroArqDito(path, f.erro)) << Msgs();
            EXPECT_EQ(Cef(), cef);
        }
    }
}

// The crown drawings the vector graph draws: one that could not be read is said with its file
// and reason; the graph opens without it.
using FchCef2LeituraFalha = FchCef2Teste;

TEST_F(FchCef2LeituraFalha, ACrownDrawingThatCouldNotBeReadIsSaid) {
    for (const char* nome : {"COROA-11.DRW", "COROA-41.DRW"}) {
        for (const FalhaArq& f : FalhasArq()) {
            SCOPED_TRACE(std::string(nome) + ", " + f.nome);
            MsgTeste::Registros().clear();
            f.ligar(nome, 1);
            Abrir([](FchCef2& w) { w.Ok->click(); });
            const bool falhou = ParadaTeste::LeituraFalhou();
            ParadaTeste::Desligar();
            EXPECT_TRUE(falhou || !f.leitura) << "the read failed";
            EXPECT_TRUE(ErroArqDito(prog_ + nome, f.erro)) << Msgs();
        }
    }
}

}  // namespace
}  // namespace lumeno::teste
