// Several workstations on one data folder, each a process of this test program in a child
// mode (EstacaoFilho.ChildEntry) synchronised over its pipes: a patient window opened on a
// patient another workstation deletes at that moment, and four workstations including,
// saving record cards and deleting at once.
#include "register/register_fixture.h"

#include <QDir>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include "app/delete_patient.h"
#include "base/text.h"
#include "fixtures/child_station.h"
#include "fixtures/register_checker.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "register/data/checkup.h"
#include "register/procedures/form_opening.h"
#include "register/procedures/include_patient.h"
#include "register/windows/FchCad.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class Estacao : public EstacaoFilha {
public:
    bool Iniciar(const QString& modo, const QString& dir, const QString& arg = {}) {
        return EstacaoFilha::Iniciar("EstacaoFilho.ChildEntry", "LUMENO_EST_", modo, dir, arg);
    }
};

void UsarPasta(const QString& dir) {
    DirDados = dir;
    DirRede = dir + "REDE/";
    DirProg = dir;
}

// Names that meet: namesakes, and names that differ only by case or an accent.
const QStringList kNomes = {"ZULEICA TESTE", "JOSE LIMA", U("JOSÉ LIMA"), "carla dias", "CARLA DIAS", "ANA SOUZA"};

// What a user at a busy workstation answers: a namesake is kept, a number already taken is
// given up ("cancelar" closes the card unsaved), a busy register is waited for, a deletion
// is confirmed, a notice is closed.
void ResponderComoUsuario(QString&, int16_t, QString& botoes, int32_t) {
    const QStringList b = botoes.split(',');
    if (b.contains("Repetir")) Resposta = "Repetir";
    else if (b.contains("cancelar") && b.value(0) != "OK") Resposta = "cancelar";
    else Resposta = b.value(0);
}

// Several minutes of a busy day in a few seconds: inclusions, record cards opened from the
// list and saved with a new number or name (through the card's OK), deletions from the list.
void Misturar(unsigned semente, int ms) {
    std::mt19937 rnd(semente);
    auto sorteio = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    RegistrarJanela("FchCad", [](QWidget* pai) { return std::make_unique<FchCad>(pai); });
    int incluidos = 0, fichas = 0, excluidos = 0, ausentes = 0;
    const qint64 fim = AgoraMs() + ms;
    while (AgoraMs() < fim) {
        OrdLista = static_cast<int16_t>(sorteio(3));
        const int32_t total = LerIndLista(OrdLista, 0);
        PosLista = total > 0 ? 1 + sorteio(total) : 1;
        const int op = total < 8 ? 0 : sorteio(10);
        if (op < 3) {
            RegCad r;
            r.NomC = kNomes[sorteio(kNomes.size())];
            r.Sobr = GetSobrenome(r.NomC);
            int32_t slot = 0, nr = 0;
            if (IncluirPacCad(r, slot, nr)) ++incluidos;
        } else if (op < 8) {
            const int nr = 1 + sorteio(150);
            const QString nome = sorteio(2) ? kNomes[sorteio(kNomes.size())] : QString();
            bool fechou = false;
            ModalTeste::Enfileirar([&](QDialog& d) {
                auto& f = dynamic_cast<FchCad&>(d);
                if (nome.isEmpty() || sorteio(2)) f.Txt[1]->setText(QString::number(nr));
                if (!nome.isEmpty()) f.Txt[2]->setText(nome);
                f.Ok_Click();
                fechou = f.result() == QDialog::Accepted;
                if (f.isVisible()) f.done(QDialog::Rejected);  // the lock was refused: give up
            });
            if (FrmOpen("FchCad", "FchCad", nullptr) == FrmPacienteAusente) ++ausentes;
            ModalTeste::Limpar();
            fichas += fechou;
        } else {
            excluidos += MnArqExc_Click();
        }
    }
    DizerAoPai(QString("fim %1 %2 %3 %4").arg(incluidos).arg(fichas).arg(excluidos).arg(ausentes));
}

class Estacoes : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        antigoProg_ = DirProg;
        DirProg = dir_;
        NomeUsuario = "USUARIO1";
    }
    void TearDown() override {
        ModalTeste::Limpar();
        for (const char* n : {"FchCad", "FchImg", "FchTra", "FchCef"}) RemoverRegistroJanela(n);
        ReiniciarPilhaForms();
        RCadPac = 0;
        NomeUsuario.clear();
        DirProg = antigoProg_;
        RegistroTeste::TearDown();
    }
    QString antigoProg_;
};

}  // namespace

// The child mode: not a test of its own.
TEST(EstacaoFilho, ChildEntry) {
    const QString modo = qEnvironmentVariable("LUMENO_EST_FILHO");
    if (modo.isEmpty()) GTEST_SKIP();
    UsarPasta(qEnvironmentVariable("LUMENO_EST_DIR"));
    SetPassoRetry(20);
    NomeUsuario = "ESTACAO";
    LetraTerminal = "B";
    if (modo == "misturar") {
        SetMsgJanela(ResponderComoUsuario);
        ModalTeste::FecharSemAcao(true);
        ASSERT_TRUE(AbrirArqsCad());
        DizerAoPai("pronto");
        const QStringList vai = OuvirDoPai().split(' ');
        Misturar(qEnvironmentVariable("LUMENO_EST_ARG").toUInt(), vai.value(1).toInt());
        FecharArqsCad();
        return;
    }
    // "ouvir": one step a line, on the folder it names: "excluir <dir> <position in number
    // order>", "incluir <dir> <name>".
    QStringList ok;
    for (int i = 0; i < 50; ++i) ok << "OK";
    MsgTeste::Responder(ok);
    DizerAoPai("pronto");
    for (;;) {
        const QStringList c = OuvirDoPai().split(' ');
        if (c.size() < 3) break;
        UsarPasta(c[1]);
        ASSERT_TRUE(AbrirArqsCad());
        if (c[0] == "excluir") {
            OrdLista = IndNrCad;
            PosLista = c[2].toInt();
            DizerAoPai(MnArqExc_Click() ? "excluido" : "nada");
        } else {
            RegCad r;
            r.NomC = c.mid(2).join(' ');
            int32_t slot = 0, nr = 0;
            const bool incluiu = IncluirPacCad(r, slot, nr);
            DizerAoPai(QString("%1 %2 %3").arg(incluiu ? "incluido" : "falha").arg(slot).arg(nr));
        }
        FecharArqsCad();
    }
}

// A reads the patient at list position 1; B deletes that patient (and in one case gives its
// slot to a new patient); A takes the patient's byte and would open its window. Every window
// FrmOpen opens looks again: none opens, nothing is written, the byte is let go.
TEST_F(Estacoes, WindowOnAPatientDeletedAtAnotherWorkstationNeverOpens) {
    Estacao b;
    ASSERT_TRUE(b.Iniciar("ouvir", dir_));
    ASSERT_EQ(b.Linha(), "pronto");
    struct Caso {
        const char* janela;
        bool excluir, incluirOutro;
    };
    std::vector<Caso> casos;
    for (const char* j : {"FchCad", "FchImg", "FchTra", "FchCef"})
        for (const auto& [excluir, outro] : {std::pair{true, false}, {true, true}, {false, false}})
            casos.push_back({j, excluir, outro});
    int k = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 excluir %2 outro %3").arg(c.janela).arg(c.excluir).arg(c.incluirOutro).toStdString());
        const QString pasta = dir_ + QString("c%1/").arg(++k);
        ASSERT_TRUE(QDir().mkpath(pasta + "REDE"));
        QString erro;
        ASSERT_TRUE(mundo::MontarCadastro(
            pasta, {Pac(1, 5, "ANA LIMA"), Pac(2, 9, "BRUNO COSTA"), Pac(3, 12, "CARLA DIAS")}, {}, &erro))
            << erro.toStdString();
        UsarPasta(pasta);
        ASSERT_TRUE(AbrirArqsCad());
        MsgTeste::Limpar();
        MsgTeste::Responder({});

        OrdLista = IndNrCad;
        PosLista = 1;
        ASSERT_TRUE(LerPacienteAtual());
        ASSERT_EQ(RCadPac, 1);
        if (c.excluir) {
            b.Enviar("excluir " + pasta + " 1");
            ASSERT_EQ(b.Linha(), "excluido");
        }
        if (c.incluirOutro) {
            b.Enviar("incluir " + pasta + " NOVO PACIENTE");
            ASSERT_TRUE(b.Linha().startsWith("incluido 1 ")) << "the new patient takes the freed slot";
        }

        int criadas = 0;
        const QString nome = c.janela;
        RegistrarJanela(nome, [&](QWidget* pai) -> std::unique_ptr<QDialog> {
            ++criadas;
            if (nome == "FchCad") return std::make_unique<FchCad>(pai);
            auto d = std::make_unique<QDialog>(pai);
            d->setObjectName(nome);
            return d;
        });
        // Were the window opened: the card's number typed and OK, the others closed.
        ModalTeste::Enfileirar([](QDialog& d) {
            if (auto* f = dynamic_cast<FchCad*>(&d)) {
                f->Txt[1]->setText("1");
                f->Ok_Click();
            } else {
                d.accept();
            }
        });
        const int16_t editavelAntes = FrmEditavel;
        const int r = FrmOpenPac(nome, nome, nullptr);
        ModalTeste::Limpar();
        RemoverRegistroJanela(nome);
        EXPECT_EQ(QtdPilhaForms, 0);
        EXPECT_EQ(FrmEditavel, editavelAntes);
        if (c.excluir) {
            EXPECT_EQ(r, FrmPacienteAusente);
            EXPECT_EQ(criadas, 0);
            ASSERT_EQ(MsgTeste::Registros().size(), 1u);
            EXPECT_EQ(Linhas(0), (QStringList{U("Este paciente não está mais no Cadastro."), "[5]  ANA LIMA"}));
        } else {
            EXPECT_EQ(r, QDialog::Accepted);
            EXPECT_EQ(criadas, 1);
        }
        // The byte was let go: another handle takes it.
        bool abriu = false, travado = false;
        int16_t lkd = 0;
        AbrirArq(abriu, DirRede + "ZUVID.LKD", lkd, "", 1, false);
        ASSERT_TRUE(abriu);
        TravarReg(lkd, 1, travado, false);
        EXPECT_TRUE(travado);
        DestravarReg(lkd, 1, travado);
        FecharArq(lkd);
        FecharArqsCad();
        EXPECT_TRUE(CadastroConsistente(pasta));
    }
    b.Enviar("fim");
    EXPECT_TRUE(b.Terminar());
}

// Four workstations for a few seconds on one register, every message answered; then every
// listed patient has its record and its entries, no deleted slot is listed, and the
// checkup finds nothing.
TEST_F(Estacoes, FourWorkstationsIncludeSaveAndDeleteAtOnce) {
    std::vector<mundo::PacienteMundo> p;
    for (int32_t s = 1; s <= 30; ++s) {
        const QString n = kNomes[s % kNomes.size()];
        p.push_back(Pac(s, s + 10, n.toUtf8().constData(), GetSobrenome(n).toUtf8().constData()));
    }
    Montar(p);
    FecharArqsCad();
    Estacao e[4];
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(e[i].Iniciar("misturar", dir_, QString::number(1000 + i)));
        ASSERT_EQ(e[i].Linha(), "pronto");
    }
    for (Estacao& x : e) x.Enviar("vai 2500");
    int feitos[4] = {};
    for (Estacao& x : e) {
        const QStringList r = x.Linha(60000).split(' ');
        ASSERT_EQ(r.value(0), "fim");
        for (int i = 0; i < 4; ++i) feitos[i] += r.value(i + 1).toInt();
        EXPECT_TRUE(x.Terminar());
    }
    EXPECT_GT(feitos[0], 0) << "inclusions";
    EXPECT_GT(feitos[1], 0) << "cards closed with OK";
    EXPECT_GT(feitos[2], 0) << "deletions";

    // The invariants a stop must keep hold between any operations too.
    EXPECT_EQ(ProblemasAposParada(dir_, {}, {}), QStringList{});
    EXPECT_TRUE(CadastroConsistente(dir_));

    MsgTeste::Limpar();
    MsgTeste::Responder({});
    VerificarCad(dir_, true);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u) << Linhas(0).join(" / ").toStdString();
    EXPECT_EQ(Linhas(0), QStringList{U("A estrutura do Cadastro de Pacientes está OK!")});
}
