// The checkup window: its lines by reason, the lock file that makes it editable, the
// consult-only verification, the progress display and the re-ordering closing it.
#include "register_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "base/globals.h"
#include "base/text.h"
#include "fixtures/lock_helper_client.h"
#include "fixtures/register_checker.h"
#include "kit/modal.h"
#include "register/data/checkup.h"
#include "register/data/patient_index.h"
#include "register/data/reorder.h"
#include "register/windows/ArqChk.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class CheckupWindow : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        NomeProduto = "Lumeno";
        antigoProg_ = DirProg;
        ModalTeste::Limpar();
    }
    void TearDown() override {
        ModalTeste::Limpar();
        FrmEditavel = 0;
        ParmInt[1] = 0;
        DirProg = antigoProg_;
        RegistroTeste::TearDown();
    }
    QString antigoProg_;
};

TEST_F(CheckupWindow, LinesByReason) {
    ParmInt[1] = 1;
    FrmEditavel = -1;
    ArqChk f;
    EXPECT_EQ(f.Lin[0]->Caption(), U("Houve algum problema no último acesso ao Lumeno. "));
    EXPECT_EQ(f.Lin[2]->Caption(), U("Por esse motivo recomendamos que seja feita a Reordenação do Cadastro."));
    EXPECT_TRUE(f.ReIndex->Enabled());
    EXPECT_FALSE(f.LimpPront->Enabled());
    EXPECT_FALSE(f.FlagOrc->Enabled());
    ParmInt[1] = 0;
    ArqChk g;
    EXPECT_EQ(g.Lin[0]->Caption(), U("ATENÇÃO: Somente utilize a opção de ReOrdenar com autorização"));
    EXPECT_EQ(g.Lin[2]->Caption(), "");
    EXPECT_EQ(g.Caption(), "Checkup do Sistema");
}

TEST_F(CheckupWindow, AnotherHolderOfTheLockLeavesAConsultOnlyWindow) {
    Montar({Pac(1, 5, "ANA"), Pac(2, 5, "BIA")});
    const QByteArray dat = Ler("ZUVID.DAT");
    LockHelper h;
    QString motivo;
    ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
    ASSERT_GT(NumeroDe(h.Abrir("RW", 1, DirRede + "ARQCHK.LOK")), 0);
    bool reindex = true;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& f = static_cast<ArqChk&>(d);
        reindex = f.ReIndex->Enabled();
        f.Verificar_Click();
        f.ReIndex_Click();  // refused too when called directly
        d.close();
    });
    MsgTeste::Responder({"OK", "OK", "OK", "OK"});
    AbrirArqChk(0);
    EXPECT_FALSE(reindex);
    ASSERT_GE(MsgTeste::Registros().size(), 2u);
    // The exclusive-module protocol tells first, then the window opens consult-only.
    EXPECT_EQ(Linhas(0).value(0), U("Atenção!  Este Módulo"));
    EXPECT_EQ(Linhas(1).value(0), U("Existe dois Pacientes com o mesmo Nº Cadastro."));
    EXPECT_EQ(Ler("ZUVID.DAT"), dat);
    EXPECT_EQ(FrmEditavel, 0);
}

// In master mode "Verificar" on a data folder whose path holds VELMORA5 (in any case) reads
// none of its indexes: it says so instead of the index checks, and the index reader answers 0.
// Outside master mode, or in another folder, the same register is verified as ever.
TEST_F(CheckupWindow, MasterModeReadsNoIndexOfAVelmora5Folder) {
    const struct {
        const char* caso;
        int16_t master;
        const char* pasta;
        bool recusada;
    } casos[] = {{"master, velmora5", 1, "Velmora5/dados/", true},
                 {"not master", 0, "Velmora5/dados/", false},
                 {"master, another folder", 1, "velmora/dados/", false}};
    const QString raiz = dir_;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        FecharArqsCad();
        dir_ = raiz + c.pasta;
        ASSERT_TRUE(QDir().mkpath(dir_ + "REDE"));
        DirDados = dir_;
        DirRede = dir_ + "REDE/";
        Montar({Pac(1, 5, "ANA"), Pac(2, 7, "BIA")});
        GravarIndice("ICD", {2, 1});  // out of order: the index check would tell
        FlagMaster = c.master;
        ModalTeste::Enfileirar([](QDialog& d) {
            static_cast<ArqChk&>(d).Verificar->click();
            d.close();
        });
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK"});
        AbrirArqChk(0);
        const int32_t lido = LerIndCadDir(dir_, IndNrCad, 0);
        FlagMaster = 0;
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        if (c.recusada) {
            EXPECT_EQ(Linhas(0), (QStringList{U("No modo Master os índices de uma pasta do VELMORA5 não são lidos:"),
                                              "[" + dir_ + "]"}));
            EXPECT_EQ(lido, 0);
        } else {
            EXPECT_EQ(Linhas(0), QStringList{U("O Índice de Nº Cadastro tem 1 pacientes desordenados.")});
            EXPECT_EQ(lido, 2);
        }
    }
}

TEST_F(CheckupWindow, ReorderShowsProgressAndClosesTheWindow) {
    Montar(mundo::GerarPacientes({}));
    bool aberta = true;
    QString titulo, perc;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& f = static_cast<ArqChk&>(d);
        EXPECT_TRUE(f.ReIndex->Enabled());
        f.ReIndex_Click();
        titulo = f.GgTit->Caption();
        perc = f.GgPerc->Caption();
        aberta = f.isVisible();
    });
    MsgTeste::Responder({"ReOrdenar", "OK"});
    AbrirArqChk(0);
    EXPECT_FALSE(aberta);
    // Closed: the module's lock file is free for another workstation.
    LockHelper h;
    ASSERT_TRUE(h.Iniciar());
    EXPECT_GT(NumeroDe(h.Abrir("RW", 1, DirRede + "ARQCHK.LOK")), 0);
    EXPECT_EQ(titulo, U("Marcando números de cadastro livres"));
    EXPECT_EQ(perc, "100%");
    EXPECT_EQ(MsgTeste::Registros().back().linhas.value(0), U("ReOrdenação Concluída."));
}

// "ReOrdenar" in the checkup window with each of its writes failing in turn (that write alone,
// or the disk full from it on), and each of its reads of the register's files: the file's error,
// then that the re-ordering did not finish and must run again, and the window stays open. Run
// again there, it finishes and closes the window, and the register is whole. Only ZUVID.REO,
// written once everything is rebuilt, is told and lets the re-ordering end as done.
TEST_F(CheckupWindow, AStoppedReorderSaysItDidNotFinishAndTheWindowStaysOpen) {
    std::vector<mundo::PacienteMundo> p = {Pac(1, 30, "CARLA"), Pac(2, 10, "ANA"), Pac(3, -20, "BIA"),
                                           Pac(4, 0, "VELHO"), Pac(5, 40, "DORA")};
    auto montar = [&] {
        EsvaziarDados();
        Montar(p);
        GravarIndice("ICD", {1, 2, 5});  // out of order, and ZUVID.DEL and ZUVID.BLQ empty: all rebuilt
        GravarIndice("DEL", {});
        GravarIndice("BLQ", {});
        GravarIndice("INM", {5, 1, 2});
        FrmEditavel = -1;
    };
    const QStringList registro = {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN",
                                  "ZUVID.DEL", "ZUVID.BLQ", "ZUVID.FRE"};
    const QString d = dir_;
    const auto leRegistro = [d, registro](const QString& a) {
        return a.startsWith(d) && registro.contains(a.mid(d.size()), Qt::CaseInsensitive);
    };
    // One run in the window: the re-ordering with the failure, then again.
    struct Visto {
        bool abertaDepois = false, fechadaNoFim = false, leituraFalhou = false;
        QList<QStringList> primeira, segunda;
    };
    auto rodar = [&](const std::function<void()>& falhar) {
        Visto v;
        ModalTeste::Enfileirar([&](QDialog& dlg) {
            auto& f = static_cast<ArqChk&>(dlg);
            MsgTeste::Limpar();
            MsgTeste::Responder({"ReOrdenar", "OK", "OK", "OK"});
            falhar();
            f.ReIndex->click();
            v.leituraFalhou = ParadaTeste::LeituraFalhou();
            ParadaTeste::Desligar();
            for (const MsgRegistro& r : MsgTeste::Registros()) v.primeira << r.linhas;
            v.abertaDepois = f.isVisible();
            if (!v.abertaDepois) return;
            MsgTeste::Limpar();
            MsgTeste::Responder({"ReOrdenar", "OK", "OK"});
            f.ReIndex->click();
            for (const MsgRegistro& r : MsgTeste::Registros()) v.segunda << r.linhas;
            v.fechadaNoFim = !f.isVisible();
            if (f.isVisible()) f.close();
        });
        AbrirArqChk(0);
        return v;
    };
    const QStringList naoConcluida = {U("A ReOrdenação não foi concluída."), U("Utilize novamente a opção ReOrdenar.")};
    montar();
    const Visto inteira = rodar([] {});
    ASSERT_FALSE(inteira.abertaDepois);
    ASSERT_EQ(inteira.primeira.back(), QStringList{U("ReOrdenação Concluída.")});
    // Counted by a run of their own: the window's opening reads nothing of them.
    int64_t escritas = 0, leituras = 0;
    {
        montar();
        MsgTeste::Limpar();
        MsgTeste::Responder({"ReOrdenar", "OK"});
        ParadaTeste::PararApos(-1);
        ReOrdenarCad(nullptr);
        escritas = ParadaTeste::Feitas();
        montar();
        MsgTeste::Limpar();
        MsgTeste::Responder({"ReOrdenar", "OK"});
        ParadaTeste::FalharLeitura(0, ParadaTeste::FalhaLeitura::ErroES, leRegistro);
        ReOrdenarCad(nullptr);
        leituras = ParadaTeste::Leituras();
        ParadaTeste::Desligar();
    }
    ASSERT_GE(escritas, 6);
    ASSERT_GE(leituras, 1);
    struct Corte {
        std::string nome;
        std::function<void()> falhar;
        bool leitura = false;
    };
    std::vector<Corte> cortes;
    for (int64_t k = 1; k <= escritas; ++k) {
        cortes.push_back(
            {"write " + std::to_string(k) + " alone", [k] { ParadaTeste::FalharUmaVez(Mudanca::Gravar, k); }});
        cortes.push_back({"the disk full from write " + std::to_string(k), [k] { ParadaTeste::PararApos(k - 1); }});
    }
    for (int64_t k = 1; k <= leituras; ++k)
        cortes.push_back(
            {"read " + std::to_string(k),
             [k, leRegistro] { ParadaTeste::FalharLeitura(k, ParadaTeste::FalhaLeitura::ErroES, leRegistro); }, true});
    int rodados = 0, interrompidas = 0;
    for (const Corte& c : cortes) {
        SCOPED_TRACE(c.nome);
        montar();
        const Visto v = rodar(c.falhar);
        if (c.leitura) EXPECT_TRUE(v.leituraFalhou) << "the read did not fail";
        ++rodados;
        ASSERT_GE(v.primeira.size(), 2);
        if (!v.abertaDepois) {
            // Only the date of the last re-ordering could not be written: the rest is whole.
            EXPECT_EQ(v.primeira.at(v.primeira.size() - 2).value(1), dir_ + "ZUVID.REO");
            EXPECT_EQ(v.primeira.back(), QStringList{U("ReOrdenação Concluída.")});
            EXPECT_TRUE(CadastroConsistente(dir_));
            continue;
        }
        ++interrompidas;
        EXPECT_EQ(v.primeira.back(), naoConcluida);
        EXPECT_TRUE(v.primeira.at(v.primeira.size() - 2).value(1).startsWith(dir_))
            << v.primeira.at(v.primeira.size() - 2).join(" / ").toStdString();
        for (const QStringList& l : v.primeira) EXPECT_NE(l, QStringList{U("ReOrdenação Concluída.")});
        EXPECT_TRUE(v.fechadaNoFim);
        EXPECT_EQ(v.segunda.back(), QStringList{U("ReOrdenação Concluída.")});
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
    EXPECT_GT(interrompidas, 0);
    RecordProperty("stop_cases", rodados);
}

TEST_F(CheckupWindow, ShiftF12CancelChangesNothing) {
    DirProg = dir_;
    QFile f(dir_ + "RO.TXT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    f.setPermissions(QFileDevice::ReadOwner);
    ArqChk w;
    int k = 123, s = 1;
    MsgTeste::Responder({"Cancelar"});
    w.Form_KeyDown(k, s);
    EXPECT_EQ(Linhas(0).value(0), U("Verificar e desativar o Atributo ReadOnly de todos os arquivos"));
    EXPECT_FALSE(QFile::permissions(dir_ + "RO.TXT") & QFileDevice::WriteOwner);
    MsgTeste::Limpar();
    MsgTeste::Responder({"OK"});
    w.Form_KeyDown(k, s);
    EXPECT_TRUE(QFile::permissions(dir_ + "RO.TXT") & QFileDevice::WriteOwner);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass went with the work";
}

}  // namespace
