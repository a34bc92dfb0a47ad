// The record card on several workstations: other processes of this test program in a child
// mode (FichaFilho.ChildEntry) and the lock helper, on one data folder, over pipes.
#include "register_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <iostream>
#include <string>

#include "base/clock.h"
#include "base/text.h"
#include "fixtures/child_station.h"
#include "fixtures/lock_helper_client.h"
#include "fixtures/register_checker.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "register/data/free_numbers.h"
#include "register/procedures/form_opening.h"
#include "register/windows/FchCad.h"

using namespace lumeno;
using namespace lumeno::teste;


namespace {

// A workstation in its own process.
class EstacaoFicha : public EstacaoFilha {
public:
    bool Iniciar(const QString& modo, const QString& dir, const QString& arg = {}) {
        return EstacaoFilha::Iniciar("FichaFilho.ChildEntry", "LUMENO_FICHA_", modo, dir, arg);
    }
};

class FichaProcessos : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        NomeUsuario = "USUARIO1";
        FrmEditavel = -1;
    }
    void TearDown() override {
        ModalTeste::Limpar();
        RemoverRegistroJanela("FchCad");
        ReiniciarPilhaForms();
        RCadPac = 0;
        FrmEditavel = 0;
        NomeUsuario.clear();
        RegistroTeste::TearDown();
    }
    // The register's files, to compare byte for byte.
    QList<QByteArray> Arquivos() {
        QList<QByteArray> l;
        for (const char* n : {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.FRE"}) l << Ler(n);
        return l;
    }
};

}  // namespace

// The child mode: not a test of its own.
TEST(FichaFilho, ChildEntry) {
    const QString modo = qEnvironmentVariable("LUMENO_FICHA_FILHO");
    if (modo.isEmpty()) GTEST_SKIP();
    DirDados = qEnvironmentVariable("LUMENO_FICHA_DIR");
    DirRede = DirDados + "REDE/";
    const QStringList arg = qEnvironmentVariable("LUMENO_FICHA_ARG").split(' ');
    SetPassoRetry(20);
    NomeUsuario = "ESTACAO";
    FrmEditavel = -1;
    MsgTeste::Responder(QStringList(20, "OK"));
    ASSERT_TRUE(AbrirArqsCad());
    if (modo == "abrir") {
        // The card of slot arg[0]: its number and name, held until told.
        RCadPac = arg.value(0).toInt();
        {
            FchCad f;
            DizerAoPai(f.Txt[1]->text() + "|" + f.Txt[2]->text());
            OuvirDoPai();
        }
    } else if (modo == "salvar") {
        // The card of slot arg[0] saved with number arg[1], once both have passed the checks.
        RCadPac = arg.value(0).toInt();
        FchCad f;
        f.Txt[1]->setText(arg.value(1));
        bool parado = false;
        SetObservadorTentativa([&](const QString& arq) {
            if (parado || !arq.endsWith("ZUVID.LKI", Qt::CaseInsensitive)) return;
            parado = true;
            DizerAoPai("checado");
            OuvirDoPai();
        });
        DizerAoPai("pronto");
        OuvirDoPai();
        f.Ok_Click();
        SetObservadorTentativa(nullptr);
        const auto& r = MsgTeste::Registros();
        DizerAoPai((f.result() == QDialog::Accepted ? QString("fecha") : QString("fica")) + "|" +
              (r.empty() ? QString() : r.back().linhas.value(0)));
    } else if (modo == "segurar") {
        int16_t nr = 0;
        ASSERT_TRUE(AbrirTravaInd(nr));
        DizerAoPai("ok");
        SleepMs(arg.value(0).toInt());
        // The machine's monotonic clock, shared by every process: the lock is held until then.
        const qint64 antes = AgoraMs();
        FecharTravaInd(nr);
        DizerAoPai("solto|" + QString::number(antes));
    }
    FecharArqsCad();
}

TEST_F(FichaProcessos, AnotherWorkstationHoldsThePatientConsultOnlyAndNothingWritten) {
    Montar({Pac(1, 10, "ANA LIMA"), Pac(2, 42, "BRUNO COSTA"), Pac(3, 7, "CAIO DIAS")});
    OrdLista = IndNrCad;
    PosLista = 3;  // 7, 10, 42: slot 2
    QDir().mkpath(DirRede);
    LockHelper outra;
    QString motivo;
    ASSERT_TRUE(outra.Iniciar(&motivo)) << motivo.toStdString();
    const int nr = NumeroDe(outra.Abrir("-", 1, DirRede + "ZUVID.LKD"));
    ASSERT_GT(nr, 0);
    ASSERT_EQ(outra.Travar(nr, 2), "ok");
    const QList<QByteArray> antes = Arquivos();
    RegistrarJanela("FchCad", [](QWidget* pai) { return std::make_unique<FchCad>(pai); });
    bool desabilitada = false, engoliu = false;
    QString nome;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& f = dynamic_cast<FchCad&>(d);
        nome = f.Txt[2]->text();
        desabilitada = true;
        for (auto& [i, t] : f.Txt) desabilitada = desabilitada && !t->isEnabled();
        for (int k = 1; k <= 8; ++k) desabilitada = desabilitada && !f.CbStt[k]->isEnabled();
        desabilitada = desabilitada && !f.Sexo->isEnabled() && !f.Situ->isEnabled();
        engoliu = true;
        for (int tecla = 113; tecla <= 119; ++tecla) {
            int code = tecla, shift = 0;
            f.Form_KeyDown(code, shift);
            engoliu = engoliu && code == 0;
        }
        f.Txt[2]->setText("OUTRO NOME");  // what a consult-only card holds is never written
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    MsgTeste::Responder({"OK"});
    EXPECT_EQ(FrmOpen("FchCad", "FchCad", nullptr), QDialog::Accepted);
    EXPECT_EQ(nome, "BRUNO COSTA");
    EXPECT_TRUE(desabilitada);
    EXPECT_TRUE(engoliu);
    EXPECT_EQ(Arquivos(), antes);
    outra.Comando("quit");
}

TEST_F(FichaProcessos, OkWaitsForTheIndexLockToBeReleased) {
    Montar({Pac(1, 10, "ANA LIMA"), Pac(2, 42, "BRUNO COSTA")});
    RCadPac = 2;
    const int segura = 600;
    SetPassoRetry(50);
    EstacaoFicha h;
    ASSERT_TRUE(h.Iniciar("segurar", dir_, QString::number(segura)));
    ASSERT_EQ(h.Linha(), "ok");
    FchCad f;
    f.Txt[43]->setText("DEPOIS DA TRAVA");
    f.Ok_Click();
    const qint64 voltou = AgoraMs();
    const QStringList solto = h.Linha().split('|');
    EXPECT_TRUE(h.Terminar());
    ASSERT_EQ(solto.value(0), "solto");
    EXPECT_GE(voltou, solto.value(1).toLongLong()) << "OK returned only after the release";
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(RTrimBr(LerRegCad(2).Obs1), "DEPOIS DA TRAVA");
}

TEST_F(FichaProcessos, TwoDamagedRecordsOpenedAtOnceGetDifferentNumbers) {
    Montar({Pac(1, 10, "ANA LIMA"), Pac(2, 42, "BRUNO COSTA"), Pac(3, 43, "CAIO DIAS")});
    GrvNrCdReg(2, 100000);
    GrvNrCdReg(3, 100000);
    FecharArqsCad();
    EstacaoFicha a, b;
    ASSERT_TRUE(a.Iniciar("abrir", dir_, "2"));
    ASSERT_TRUE(b.Iniciar("abrir", dir_, "3"));
    const QStringList ra = a.Linha().split('|'), rb = b.Linha().split('|');
    ASSERT_EQ(ra.size(), 2);
    ASSERT_EQ(rb.size(), 2);
    EXPECT_NE(ra[0], rb[0]);
    for (const QStringList& r : {ra, rb}) {
        EXPECT_GT(r[0].toInt(), 0);
        EXPECT_LE(r[0].toInt(), 99999);
        EXPECT_TRUE(r[1].isEmpty()) << "the damaged record's name is cleared";
    }
    a.Enviar("fim");
    b.Enviar("fim");
    EXPECT_TRUE(a.Terminar());
    EXPECT_TRUE(b.Terminar());
}

TEST_F(FichaProcessos, TwoWorkstationsSavingOneNewNumberOnlyOneGetsIt) {
    Montar({Pac(1, 10, "ANA LIMA"), Pac(2, 42, "BRUNO COSTA"), Pac(3, 120, "CAIO DIAS")});
    FecharArqsCad();
    EstacaoFicha a, b;
    ASSERT_TRUE(a.Iniciar("salvar", dir_, "2 57"));
    ASSERT_TRUE(b.Iniciar("salvar", dir_, "3 57"));
    ASSERT_EQ(a.Linha(), "pronto");
    ASSERT_EQ(b.Linha(), "pronto");
    a.Enviar("vai");
    b.Enviar("vai");
    // Both passed the checks before either took the index lock.
    ASSERT_EQ(a.Linha(), "checado");
    ASSERT_EQ(b.Linha(), "checado");
    a.Enviar("segue");
    b.Enviar("segue");
    const QString fa = a.Linha(), fb = b.Linha();
    EXPECT_TRUE(a.Terminar());
    EXPECT_TRUE(b.Terminar());
    const QString recusa = QString::fromUtf8("fica|O Nº Cadastro 57 já existe.");
    EXPECT_TRUE((fa == "fecha|" && fb == recusa) || (fb == "fecha|" && fa == recusa)) << fa.toStdString() << " / "
                                                                                        << fb.toStdString();
    ASSERT_TRUE(AbrirArqsCad());
    const int32_t vencedor = fa == "fecha|" ? 2 : 3;
    const int32_t perdedor = 5 - vencedor;
    EXPECT_EQ(LerRegCad(vencedor).NrCd, 57);
    EXPECT_EQ(LerRegCad(perdedor).NrCd, perdedor == 2 ? 42 : 120);
    EXPECT_TRUE(CadastroConsistente(dir_));
}

// Workstation A's card of slot 7 (number 9) saved with 77 while the disk fills from the save's
// 3rd change on: the record keeps 77, and the number index either stays in order (slot 7 last by
// number whatever it holds) or, the undo's move failing too, lists it out of place (first, among
// numbers from 10 on). Workstation B then saves slot 4 with 9. A's next OK is judged against 77,
// what the record holds: 9 is refused as B's, and 77 is saved without freeing B's 9. Once A keeps
// 77 the register agrees with itself.
TEST_F(FichaProcessos, ACardLeftOpenByAFailedSaveNeverGivesANumberToTwoRecords) {
    const struct {
        const char* caso;
        int32_t base;         // the numbers of slots 1 to 6 from here on
        const char* segundo;  // A's next number
        bool recusado;
    } casos[] = {
        {"index in order, back to 9", 2, "9", true},
        {"index in order, 77 again", 2, "77", false},
        {"index out of order, back to 9", 10, "9", true},
        {"index out of order, 77 again", 10, "77", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EsvaziarDados();
        std::vector<mundo::PacienteMundo> pacs;
        const char* nomes[] = {"ANA LIMA", "BRUNO COSTA", "CARLA DIAS", "DANIEL ALVES", "EVA MOTA", "FABIO REIS"};
        for (int32_t s = 1; s <= 6; ++s) pacs.push_back(Pac(s, c.base + s - 1, nomes[s - 1]));
        pacs.push_back(Pac(7, 9, "GIL NUNES"));
        Montar(pacs);
        RCadPac = 7;
        FchCad a;
        a.Txt[1]->setText("77");
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK", "OK"});
        ParadaTeste::PararApos(2);
        a.Ok->click();
        ParadaTeste::Desligar();
        ASSERT_NE(a.result(), QDialog::Accepted);
        ASSERT_EQ(LerRegCad(7).NrCd, 77);

        EstacaoFicha b;
        ASSERT_TRUE(b.Iniciar("salvar", dir_, "4 9"));
        ASSERT_EQ(b.Linha(), "pronto");
        b.Enviar("vai");
        ASSERT_EQ(b.Linha(), "checado");
        b.Enviar("segue");
        EXPECT_EQ(b.Linha(), "fecha|");
        EXPECT_TRUE(b.Terminar());
        ASSERT_EQ(LerRegCad(4).NrCd, 9);

        a.Txt[1]->setText(c.segundo);
        MsgTeste::Limpar();
        MsgTeste::Responder({"Corrigir"});
        a.Ok->click();
        QStringList vistas;
        for (const MsgRegistro& r : MsgTeste::Registros()) vistas << r.linhas.join(" / ");
        if (c.recusado) {
            EXPECT_NE(a.result(), QDialog::Accepted);
            EXPECT_EQ(vistas, QStringList{QString::fromUtf8("O Nº Cadastro 9 já existe.")});
            EXPECT_EQ(LerRegCad(7).NrCd, 77);
            // A keeps what its record holds.
            a.Txt[1]->setText("77");
            MsgTeste::Limpar();
            a.Ok->click();
        } else {
            EXPECT_EQ(vistas, QStringList{});
        }
        EXPECT_EQ(a.result(), QDialog::Accepted);
        EXPECT_EQ(LerRegCad(7).NrCd, 77);
        EXPECT_EQ(LerRegCad(4).NrCd, 9);
        EXPECT_EQ(GetLE<int32_t>(Ler("ZUVID.FRE").constData() + 4 * 8), 4) << "9 stays B's";
        EXPECT_TRUE(CadastroConsistente(dir_));
        if (a.result() != QDialog::Accepted) a.done(QDialog::Rejected);
    }
}
