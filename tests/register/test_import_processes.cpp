// A patient's package imported while another workstation works on the same patients: the
// other one a process of this test program in a child mode (ImportOutra.ChildEntry), told
// each step over its pipes, and the lock helper.
#include "register_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

#include "app/delete_patient.h"
#include "base/paths.h"
#include "base/text.h"
#include "fixtures/child_station.h"
#include "fixtures/file_bytes.h"
#include "fixtures/lock_helper_client.h"
#include "fixtures/register_checker.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "platform/zip.h"
#include "register/data/patient_folders.h"
#include "register/procedures/form_opening.h"
#include "register/procedures/import_package.h"
#include "register/procedures/include_patient.h"
#include "register/windows/ImpExp.h"
#include "tracing/files/tracing_files.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// The tracing step of the import in these tests: the package's bytes over the patient's file.
bool SubstituirTc6(const QString& de, const QString& para) {
    QFile::remove(para + ".TC6");
    return QFile::copy(de + ".TC6", para + ".TC6");
}

// The other workstation.
class Outra : public EstacaoFilha {
public:
    bool Iniciar(const QString& dir) {
        return EstacaoFilha::Iniciar("ImportOutra.ChildEntry", "LUMENO_IMPO_", "estacao", dir);
    }
    // One step: its answer line.
    QString Passo(const QString& comando) {
        Enviar(comando);
        return Linha();
    }
};

// Every message shown, answered by a function of its lines (the first button when it gives "").
class Mensagens {
public:
    using Responder = std::function<QString(const QStringList& linhas)>;
    explicit Mensagens(Responder r) {
        SetMsgJanela([this, r](QString&, int16_t n, QString& botoes, int32_t) {
            QStringList linhas;
            for (int i = 1; i <= n; ++i) linhas << MsgLin[i];
            vistas << linhas;
            const QString a = r(linhas);
            lumeno::Resposta = a.isEmpty() ? botoes.section(',', 0, 0) : a;
        });
    }
    ~Mensagens() { SetMsgJanela(nullptr); }
    QList<QStringList> vistas;
};

class ImportProcessos : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        ASSERT_TRUE(fora_.isValid());
        antigoProg_ = DirProg;
        DirProg = dir_ + "PROG/";
        QDir().mkpath(DirProg);
        QDir().mkpath(DirRede);
        MsgTeste::Limpar();
        ModalTeste::Limpar();
    }
    void TearDown() override {
        SetCopiarTracado(nullptr);
        ModalTeste::Limpar();
        DirProg = antigoProg_;
        RegistroTeste::TearDown();
    }
    // An empty data folder again, for the next case of a table.
    void Recomecar() {
        EsvaziarDados();
        QDir().mkpath(DirProg);
        QDir().mkpath(DirRede);
    }
    // A whole package of one patient, zipped, in a folder outside the data folder.
    void Pacote(const char* nome, const char* sobr) {
        RegCad r;
        r.NrCd = 777;
        r.NomC = U(nome);
        r.Sobr = U(sobr);
        r.Obs1 = U("trazido de outro consultório");
        const QString fonte = fora_.path() + "/FONTE/";
        GravarBytes(fonte + "DSKKV-01.LBL", "Fim\r\n");
        GravarBytes(fonte + "ZUVID.DAT", r.grv());
        GravarBytes(fonte + "ZUVID.IMG", QByteArray(1500, 'P') + QByteArray(400, '\x01'));
        GravarBytes(fonte + "ZUVID.IEP", QByteArray(20, '\x03'));
        GravarBytes(fonte + "00000-01.JPG", "imagem do pacote");
        GravarBytes(fonte + "00000-A.JPG", "exame do pacote");
        // A sound tracing: the import reads it whole before it replaces anything.
        TracadoExame t;
        t.DataExame = 45000;
        t.PtX[1] = 1.0f;
        t.PtY[1] = 2.0f;
        GravarBytes(fonte + "00000-A.TC6", MontarTc6(t, {}));
        pasta_ = fora_.path() + "/PACOTES/";
        QDir().mkpath(pasta_);
        ASSERT_TRUE(ZipCriarDePasta(fonte, pasta_ + "KV-CAD " + U(nome) + ".ZIP").ok);
    }
    // "Importar todos os Dados de um Paciente": the package chosen in the folder chooser.
    void Importar() {
        const QString pasta = pasta_;
        ModalTeste::Enfileirar([pasta](QDialog& d) {
            auto& dlg = static_cast<ImpExp&>(d);
            dlg.SetPasta(pasta);
            dlg.File->setCurrentRow(0);
            dlg.Ok_Click();
        });
        ImpTodosDadosPac();
        EXPECT_EQ(ModalTeste::Pendentes(), 0);
    }
    // The register, the per-slot blocks and slot 1's folder, to compare whole.
    QList<QByteArray> Arquivos() {
        QList<QByteArray> l;
        for (const char* n :
             {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.DEL", "ZUVID.FRE", "ZUVID.IMG", "ZUVID.IEP"})
            l << Ler(n);
        l << QDir(GetDirPac(dir_, 1)).entryList(QDir::Files).join(' ').toUtf8();
        return l;
    }

    QTemporaryDir fora_;
    QString pasta_, antigoProg_;
};

}  // namespace

// The child mode: a workstation that deletes, opens or includes a patient when told
// ("excluir <nr>", "abrir <nr>", "incluir <name>"), or imports an unpacked package answering
// "Incluir" ("importar <folder>"), as the main list's commands do, and
// answers with the outcome and the first line of each message it was shown. When it finds
// the index lock held (a second try), it says "aguardando" first.
TEST(ImportOutra, ChildEntry) {
    if (qEnvironmentVariable("LUMENO_IMPO_FILHO").isEmpty()) GTEST_SKIP();
    DirDados = qEnvironmentVariable("LUMENO_IMPO_DIR");
    DirRede = DirDados + "REDE/";
    SetPassoRetry(20);
    LetraTerminal = "B";
    NomeUsuario = "ESTACAO2";
    ASSERT_TRUE(AbrirArqsCad());
    int16_t editavel = 0;
    RegistrarJanela("FchCad", [&](QWidget* pai) {
        editavel = FrmEditavel;
        return std::make_unique<QDialog>(pai);
    });
    int tentativasLki = 0;
    SetObservadorTentativa([&](const QString& arq) {
        if (arq.endsWith("ZUVID.LKI") && ++tentativasLki == 2) DizerAoPai("aguardando");
    });
    DizerAoPai("pronto");
    for (QString linha = OuvirDoPai(); !linha.isEmpty() && linha != "fim"; linha = OuvirDoPai()) {
        const QString cmd = linha.section(' ', 0, 0), arg = linha.section(' ', 1);
        tentativasLki = 0;
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK", "OK"});
        QString r;
        if (cmd == "importar") {
            MsgTeste::Limpar();
            MsgTeste::Responder({"Incluir", "OK", "OK"});
            SetCopiarTracado([](const QString& de, const QString& para, int16_t) {
                return SubstituirTc6(de, para);
            });
            r = ImpDadosPacEstagio(arg, arg) ? "importado" : "falhou";
            SetCopiarTracado(nullptr);
        } else if (cmd == "incluir") {
            RegCad reg;
            reg.NomC = arg;
            int32_t slot = 0, nr = 0;
            r = IncluirPacCad(reg, slot, nr) ? QString("incluido %1 %2").arg(slot).arg(nr) : "falhou";
        } else {
            // The patient of that number chosen in the main list.
            OrdLista = IndNrCad;
            int32_t pos = 0;
            int16_t achou = 0;
            LocIndNrCad(arg.toInt(), IndNrCad, pos, achou);
            PosLista = pos;
            if (!achou) {
                r = "ausente";
            } else if (cmd == "excluir") {
                r = MnArqExc_Click() ? "excluido" : "recusado";
            } else {
                ModalTeste::Enfileirar([](QDialog& d) { d.accept(); });
                editavel = 1;
                FrmOpen("FchCad", "FchCad", nullptr);
                r = editavel == -1 ? "editavel" : (editavel == 0 ? "consulta" : "fechada");
            }
        }
        for (const MsgRegistro& m : MsgTeste::Registros()) r += "|" + m.linhas.value(0);
        DizerAoPai(r);
    }
    SetObservadorTentativa(nullptr);
    RemoverRegistroJanela("FchCad");
    FecharArqsCad();
}

// "Substituir" answered after another workstation deleted the patient while the question was
// open, and after it also gave the slot and the number to a new patient: nothing is written.
TEST_F(ImportProcessos, ReplacingAPatientDeletedWhileTheQuestionWasOpenWritesNothing) {
    const struct Caso {
        const char* nome;
        QStringList passos;
        QStringList respostas;
    } casos[] = {
        {"deleted", {"excluir 1"}, {U("excluido|Atenção! Você vai excluir o paciente")}},
        {"deleted, then the slot and number given to a new patient",
         {"excluir 1", "incluir NOVO PACIENTE"},
         {U("excluido|Atenção! Você vai excluir o paciente"), "incluido 1 1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Recomecar();
        Montar({Pac(1, 1, "ANA SOUZA", "SOUZA"), Pac(2, 2, "BRUNO", "ALVES")});
        GravarBytes(GetDirPac(dir_, 1) + "00001-05.JPG", "imagem da ana");
        Pacote("ANA SOUZA", "OUTRO");
        Outra outra;
        ASSERT_TRUE(outra.Iniciar(dir_));
        ASSERT_EQ(outra.Linha(), "pronto");

        QStringList respostas;
        QList<QByteArray> depoisDaOutra;
        Mensagens msgs([&](const QStringList& l) -> QString {
            if (!l.value(0).endsWith(U("já existe no Cadastro."))) return {};
            for (const QString& p : c.passos) respostas << outra.Passo(p);
            depoisDaOutra = Arquivos();
            return "Substituir";
        });
        Importar();
        EXPECT_EQ(respostas, c.respostas);
        ASSERT_EQ(msgs.vistas.size(), 2);
        EXPECT_EQ(msgs.vistas[0].value(0), U("O Paciente 1 - ANA SOUZA já existe no Cadastro."));
        EXPECT_EQ(msgs.vistas[1],
                  (QStringList{U("O Paciente 1 - ANA SOUZA foi alterado ou excluído por outro usuário."),
                               U("O paciente não foi importado.")}));
        EXPECT_EQ(Arquivos(), depoisDaOutra) << "nothing written once the patient was gone";
        EXPECT_TRUE(CadastroConsistente(dir_));
        outra.Enviar("fim");
        EXPECT_TRUE(outra.Terminar());
    }
    // The new patient kept his record.
    EXPECT_EQ(RTrimBr(LerRegCad(1).NomC), "NOVO PACIENTE");
    EXPECT_EQ(LerRegCad(1).NrCd, 1);
}

// "Substituir" when another workstation included or deleted a neighbour in the name index
// just after the import's name search: the question names the patient of the package's name
// and that patient is replaced; the neighbour keeps its record.
TEST_F(ImportProcessos, ReplacingAfterANeighbourCameOrWentReplacesThePatientNamed) {
    const struct Caso {
        const char* nome;
        const char* passo;
        int32_t vizinho;  // its slot
        const char* nomeVizinho;
        int32_t nrVizinho;
        const char* resposta;
    } casos[] = {
        {"a namesake neighbour included", "incluir VITÓRIA BEATRIZ GOME", 5, "VITÓRIA BEATRIZ GOME", 5,
         "incluido 5 5"},
        {"the neighbour before deleted", "excluir 1", 3, "ZECA", 3, "excluido|Atenção! Você vai excluir o paciente"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Recomecar();
        // Name order: ANA LIMA, MARIA, VITÓRIA BEATRIZ GOMES, ZECA.
        Montar({Pac(1, 1, "ANA LIMA", "LIMA"), Pac(2, 2, "VITÓRIA BEATRIZ GOMES", "GOMES"),
                Pac(3, 3, "ZECA", "ALVES"), Pac(4, 4, "MARIA", "SILVA")});
        for (int32_t s = 2; s <= 3; ++s) GravarBytes(GetDirPac(dir_, s) + StrSlot(s) + "-05.JPG", "imagem antiga");
        Pacote("Vitória Beatriz Gomes", "GOMES");
        MsgTeste::Limpar();  // the same question as the last case's, shown again at once
        SetCopiarTracado([](const QString& de, const QString& para, int16_t) {
            return SubstituirTc6(de, para);
        });
        Outra outra;
        ASSERT_TRUE(outra.Iniciar(dir_));
        ASSERT_EQ(outra.Linha(), "pronto");

        // The other workstation acts at once after the search; when it has to wait for the
        // import's lock, its outcome comes while the question is open.
        QString resposta;
        bool agiu = false;
        SetAposBuscaNome([&] {
            if (agiu) return;
            agiu = true;
            resposta = outra.Passo(U(c.passo));
        });
        Mensagens msgs([&](const QStringList& l) -> QString {
            if (!l.value(0).endsWith(U("já existe no Cadastro."))) return {};
            if (resposta == "aguardando") resposta = outra.Linha();
            return "Substituir";
        });
        Importar();
        SetAposBuscaNome(nullptr);
        EXPECT_EQ(resposta, U(c.resposta));
        ASSERT_EQ(msgs.vistas.size(), 1);
        EXPECT_EQ(msgs.vistas[0].value(0), U("O Paciente 2 - Vitória Beatriz Gomes já existe no Cadastro."));

        const RegCad novo = LerRegCad(2);
        EXPECT_EQ(RTrimBr(novo.NomC), U("Vitória Beatriz Gomes"));
        EXPECT_EQ(novo.NrCd, 2);
        EXPECT_EQ(RTrimBr(novo.Obs1), U("trazido de outro consultório"));
        EXPECT_TRUE(QFileInfo::exists(GetDirPac(dir_, 2) + "00002-01.JPG"));
        EXPECT_FALSE(QFileInfo::exists(GetDirPac(dir_, 2) + "00002-05.JPG"));
        const RegCad vizinho = LerRegCad(c.vizinho);
        EXPECT_EQ(RTrimBr(vizinho.NomC), U(c.nomeVizinho));
        EXPECT_EQ(vizinho.NrCd, c.nrVizinho);
        EXPECT_TRUE(RTrimBr(vizinho.Obs1).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(GetDirPac(dir_, c.vizinho) + StrSlot(c.vizinho) + "-01.JPG"));
        if (c.vizinho == 3) EXPECT_TRUE(QFileInfo::exists(GetDirPac(dir_, 3) + "00003-05.JPG"));
        EXPECT_TRUE(CadastroConsistente(dir_));
        outra.Enviar("fim");
        EXPECT_TRUE(outra.Terminar());
    }
}

// "Incluir": from the moment the patient is listed until its images and exams are in, another
// workstation can neither delete it nor open it to write; once the import ends it can.
TEST_F(ImportProcessos, ANewPatientIsHeldUntilItsFilesAreIn) {
    Montar({Pac(1, 1, "MARIA", "SILVA"), Pac(2, 2, "ZECA", "ALVES")});
    Pacote("ANA SOUZA", "SOUZA");
    Outra outra;
    ASSERT_TRUE(outra.Iniciar(dir_));
    ASSERT_EQ(outra.Linha(), "pronto");
    // The exam's tracing is copied last: the other workstation tries its steps just before.
    QStringList durante;
    SetCopiarTracado([&](const QString& de, const QString& para, int16_t) {
        durante << outra.Passo("excluir 3") << outra.Passo("abrir 3");
        return SubstituirTc6(de, para);
    });
    Mensagens msgs([](const QStringList&) { return QString(); });  // "Incluir", then "OK"
    Importar();
    ASSERT_EQ(msgs.vistas.size(), 1);
    EXPECT_EQ(msgs.vistas[0], (QStringList{U("Você vai incluir no cadastro o paciente"), "ANA SOUZA"}));
    const QString emEdicao = U("Atenção!  Este paciente");
    EXPECT_EQ(durante, (QStringList{"recusado|" + emEdicao, U("consulta|Atenção!  Este Paciente")}));

    EXPECT_EQ(RTrimBr(LerRegCad(3).NomC), "ANA SOUZA");
    EXPECT_EQ(LerRegCad(3).NrCd, 3);
    const QString p = GetDirPac(dir_, 3);
    for (const char* n : {"00003-01.JPG", "00003-A.JPG", "00003-A.TC6"}) EXPECT_TRUE(QFileInfo::exists(p + n)) << n;
    EXPECT_EQ(Ler("ZUVID.IEP").mid(2 * 20), QByteArray(20, '\x03'));
    EXPECT_TRUE(CadastroConsistente(dir_));
    // The byte is given back with the end of the import.
    EXPECT_EQ(outra.Passo("abrir 3"), "editavel");
    EXPECT_EQ(outra.Passo("excluir 3"), U("excluido|Atenção! Você vai excluir o paciente"));
    outra.Enviar("fim");
    EXPECT_TRUE(outra.Terminar());
}

// The slot the new patient would take is held by another workstation (one that still shows a
// patient deleted there): the import says so and writes nothing.
TEST_F(ImportProcessos, ANewPatientsSlotHeldElsewhereIsNotTaken) {
    Montar({Pac(1, 1, "MARIA", "SILVA"), Pac(2, 0, "APAGADO")});
    Pacote("ANA SOUZA", "SOUZA");
    LockHelper outra;
    QString motivo;
    ASSERT_TRUE(outra.Iniciar(&motivo)) << motivo.toStdString();
    const int nr = NumeroDe(outra.Comando("shared 1 " + DirRede + "ZUVID.LKD"));
    ASSERT_GT(nr, 0);
    ASSERT_EQ(outra.Travar(nr, 2), "ok");
    const QList<QByteArray> antes = Arquivos();
    Mensagens msgs([](const QStringList&) { return QString(); });
    Importar();
    ASSERT_EQ(msgs.vistas.size(), 2);
    EXPECT_EQ(msgs.vistas[1], (QStringList{U("O Cadastro de Pacientes está sendo alterado por outro terminal."),
                                           U("O paciente não foi importado.")}));
    EXPECT_EQ(Arquivos(), antes);
    EXPECT_TRUE(QDir(GetDirPac(dir_, 2)).entryList(QDir::Files).isEmpty());
    outra.Comando("quit");
}

// Two workstations import one package of a new patient at once: the other one includes it
// after this one's search, while this one's question is open or while this one still holds
// the search's lock. This one's "Incluir" finds the name listed under its lock and asks as for
// a listed patient: only what is answered there adds a second patient.
TEST_F(ImportProcessos, OnePackageImportedAtTwoWorkstationsAtOnceIsIncludedOnce) {
    const struct Caso {
        const char* nome;
        bool naBusca;  // the other one starts just after the search, under its lock
        const char* resposta;
        int pacientes;  // patients of the package's name at the end
    } casos[] = {
        {"while the question is open, Cancelar", false, "Cancelar", 1},
        {"just after the search, Cancelar", true, "Cancelar", 1},
        {"while the question is open, Substituir", false, "Substituir", 1},
        {"while the question is open, Incluir", false, "Incluir", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Recomecar();
        Montar({Pac(1, 1, "MARIA", "SILVA")});
        Pacote("ANA SOUZA", "SOUZA");
        MsgTeste::Limpar();
        SetCopiarTracado(
            [](const QString& de, const QString& para, int16_t) { return SubstituirTc6(de, para); });
        Outra outra;
        ASSERT_TRUE(outra.Iniciar(dir_));
        ASSERT_EQ(outra.Linha(), "pronto");
        const QString importar = "importar " + fora_.path() + "/FONTE/";

        QString resposta;
        bool agiu = false;
        SetAposBuscaNome([&] {
            if (!c.naBusca || agiu) return;
            agiu = true;
            resposta = outra.Passo(importar);  // it waits for the lock: "aguardando"
        });
        Mensagens msgs([&](const QStringList& l) -> QString {
            if (l.value(0) == U("Você vai incluir no cadastro o paciente")) {
                if (!c.naBusca) resposta = outra.Passo(importar);
                // "aguardando" comes at its second try of the lock, waited for or not.
                while (resposta == "aguardando") resposta = outra.Linha();
                return "Incluir";
            }
            if (l.value(0).endsWith(U("já existe no Cadastro."))) return c.resposta;
            return {};
        });
        Importar();
        SetAposBuscaNome(nullptr);
        EXPECT_EQ(resposta, U("importado|Você vai incluir no cadastro o paciente"));
        QStringList vistas;
        for (const QStringList& l : msgs.vistas) vistas << l.value(0);
        EXPECT_EQ(
            vistas.join('|').toStdString(),
            U("Você vai incluir no cadastro o paciente|O Paciente 2 - ANA SOUZA já existe no Cadastro.").toStdString());

        int pacientes = 0;
        for (int32_t s = 1; s <= LerTotalCad(); ++s)
            if (LerRegCad(s).NrCd > 0 && RTrimBr(LerRegCad(s).NomC) == "ANA SOUZA") ++pacientes;
        EXPECT_EQ(pacientes, c.pacientes);
        EXPECT_TRUE(CadastroConsistente(dir_));
        outra.Enviar("fim");
        EXPECT_TRUE(outra.Terminar());
    }
}
