// "Excluir Paciente": the confirmation, the register files after the deletion, the slot's
// files, namesakes, a patient held by another workstation and an empty register.
#include "register/register_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <csignal>

#include "app/delete_patient.h"
#include "app/exit.h"
#include "app/session_end.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/text.h"
#include "fixtures/file_bytes.h"
#include "fixtures/lock_helper_client.h"
#include "fixtures/register_checker.h"
#include "kit/modal.h"
#include "kit/msg_window.h"
#include "register/data/patient_folders.h"
#include "register/data/reorder.h"
#include "register/procedures/export_package.h"
#include "register/procedures/import_package.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class DeletePatient : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        antigoProg_ = DirProg;
        DirProg = dir_;
        OrdLista = 0;
        PosLista = 2;
    }
    void TearDown() override {
        DirProg = antigoProg_;
        RegistroTeste::TearDown();
    }
    std::vector<int32_t> Ind(const QString& ext) {
        const QByteArray b = Ler("ZUVID." + ext);
        std::vector<int32_t> v;
        const int32_t n = b.size() >= 4 ? GetLE<int32_t>(b.constData()) : 0;
        for (int32_t i = 1; i <= n; ++i) v.push_back(GetLE<int32_t>(b.constData() + 4 * i));
        return v;
    }
    static void Criar(const QString& path, const QByteArray& b = "x") {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    // Everything the data folder holds, byte for byte.
    std::map<QString, QByteArray> Tudo() {
        std::map<QString, QByteArray> m;
        QDir d(dir_);
        for (const QFileInfo& fi : d.entryInfoList(QDir::Files)) m[fi.fileName()] = Ler(fi.fileName());
        return m;
    }
    // The register's files.
    QList<QByteArray> Registro() {
        QList<QByteArray> l;
        for (const char* n : {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.FRE", "ZUVID.DEL"})
            l << Ler(n);
        return l;
    }
    QString antigoProg_;
};

std::vector<mundo::PacienteMundo> Tres() {
    return {Pac(1, 50, "ANA"), Pac(2, 123, "TESTE"), Pac(3, 7, "CARLOS")};
}

TEST_F(DeletePatient, DeletesTheRecordIndexesMapAndEveryFileOfTheSlot) {
    Montar(Tres());
    Criar(dir_ + "DD0000.TMP", "on");
    const QString p = GetDirPac(DirDados, 2);
    const QStringList meus = {"00002-01.JPG", "00002-40.JPG", "00002-77.BMP", "00002-05.LA6", "00002-33.LAU",
                              "00002-02.EDO", "00002-A.JPG",  "00002!A.JPG",  "00002-A.DAN",  "00002-A.TC6",
                              "CAT00002.FCL", "CAT00002.FAF"};
    for (const QString& n : meus) Criar(p + n);
    Criar(p + "00102-01.JPG");
    Criar(dir_ + "KV-00002.ORC");
    Criar(dir_ + "ZUVID.IMG", QByteArray(3 * 1900, 'i'));
    Criar(dir_ + "ZUVID.IEP", QByteArray(3 * 20, 'e'));
    // The hook stays registered for the later tests: it keeps its flag with it.
    static bool limpo;
    limpo = false;
    RegistrarExclusaoSlot([](int32_t s) {
        limpo = limpo || s == 2;
        return true;
    });
    PosLista = 3;  // ICD by number: 7, 50, 123 -> slot 2 is the third
    const QByteArray dat = Ler("ZUVID.DAT");

    MsgTeste::Responder({"OK"});
    EXPECT_TRUE(MnArqExc_Click());
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{U("Atenção! Você vai excluir o paciente"), "[123]  TESTE"}));
    EXPECT_EQ(MsgTeste::Registros()[0].botoes.size(), 2);

    EXPECT_EQ(Ind("ICD"), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(Ind("INM"), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Ind("ISN").size(), 2u);
    EXPECT_EQ(Ind("DEL").back(), 2);
    const QByteArray novo = Ler("ZUVID.DAT");
    EXPECT_EQ(novo.mid(2048, 4), QByteArray(4, '\0'));
    EXPECT_EQ(novo.mid(2052, 1020), dat.mid(2052, 1020));
    EXPECT_EQ(novo.left(2048), dat.left(2048));
    EXPECT_EQ(GetLE<int32_t>(Ler("ZUVID.FRE").constData() + 4 * 122), 0);
    EXPECT_EQ(PosLista, 2);  // clamped to the new count

    for (const QString& n : meus) EXPECT_FALSE(QFileInfo::exists(p + n)) << n.toStdString();
    EXPECT_TRUE(QFileInfo::exists(p + "00102-01.JPG"));
    EXPECT_FALSE(QFileInfo::exists(dir_ + "KV-00002.ORC"));
    const QByteArray img = Ler("ZUVID.IMG");
    EXPECT_EQ(img.mid(1900, 1500), QByteArray(1500, ' '));
    EXPECT_EQ(GetLE<int32_t>(img.constData() + 1900 + 1500), -700000);
    EXPECT_EQ(img.left(1900), QByteArray(1900, 'i'));
    EXPECT_EQ(Ler("ZUVID.IEP").mid(20, 20), QByteArray(20, '\0'));
    EXPECT_TRUE(limpo);

    // The activity line: the event cut to its width.
    QByteArray log;
    for (const QString& n : QDir(dir_).entryList({"DD*.TMP"}))
        if (n != "DD0000.TMP") log = Ler(n);
    ASSERT_EQ(log.size(), 80);
    EXPECT_EQ(log.mid(39, 39), QByteArray("Excluindo o Paciente 123 TESTE         "));
    EXPECT_TRUE(CadastroConsistente(dir_));
}

TEST_F(DeletePatient, CancelChangesNothing) {
    Montar(Tres());
    const auto antes = Tudo();
    MsgTeste::Responder({"Cancelar"});
    EXPECT_FALSE(MnArqExc_Click());
    EXPECT_EQ(Tudo(), antes);
}

TEST_F(DeletePatient, OnlyTheSlotsEntriesLeaveAmongNamesakes) {
    Montar({Pac(1, 1, "JOSE SILVA"), Pac(2, 2, "JOSE SILVA"), Pac(3, 3, "JOSE SILVA"), Pac(4, 4, "ZECA")});
    OrdLista = 1;
    const std::vector<int32_t> inm = Ind("INM");
    PosLista = static_cast<int32_t>(std::find(inm.begin(), inm.end(), 2) - inm.begin()) + 1;
    MsgTeste::Responder({"OK"});
    EXPECT_TRUE(MnArqExc_Click());
    for (const QString& e : {"ICD", "INM", "ISN"}) {
        const auto v = Ind(e);
        EXPECT_EQ(v.size(), 3u) << e.toStdString();
        EXPECT_EQ(std::count(v.begin(), v.end(), 2), 0) << e.toStdString();
    }

    // An INM without slot 3 loses nothing.
    FecharArqsCad();
    Montar({Pac(1, 1, "JOSE SILVA"), Pac(2, 2, "JOSE SILVA"), Pac(3, 3, "JOSE SILVA"), Pac(4, 4, "ZECA")});
    GravarIndice("INM", {1, 2, 4});
    OrdLista = 0;
    PosLista = 3;
    MsgTeste::Limpar();
    MsgTeste::Responder({"OK"});
    EXPECT_TRUE(MnArqExc_Click());
    EXPECT_EQ(Ind("INM"), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(Ind("ICD"), (std::vector<int32_t>{1, 2, 4}));
}

TEST_F(DeletePatient, EmptyRegisterAndPatientHeldElsewhere) {
    Montar({});
    MsgTeste::Responder({});
    EXPECT_FALSE(MnArqExc_Click());
    EXPECT_EQ(Linhas(0), (QStringList{U("O Cadastro de Pacientes está vazio."),
                                      U("Você não pode excluir nenhum paciente.")}));
    FecharArqsCad();

    Montar(Tres());
    LockHelper h;
    QString motivo;
    ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
    const int nr = NumeroDe(h.Abrir("-", 1, DirRede + "ZUVID.LKD"));
    ASSERT_GT(nr, 0);
    ASSERT_TRUE(h.Travar(nr, 1).startsWith("ok"));  // position 2 of ICD (7, 50, 123): slot 1
    const auto antes = Tudo();
    SetPassoRetry(60);
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(MnArqExc_Click());
    EXPECT_GE(t.elapsed(), 55);  // one paced wait
    EXPECT_EQ(Linhas(0), (QStringList{U("Atenção!  Este paciente"), U("está em edição por outro usuário. Neste"),
                                      U("caso. você terá acesso somente a consulta.")}));
    EXPECT_EQ(Tudo(), antes);
}

}  // namespace

namespace {

// A block file cut inside the deleted slot's record: the part it holds is blanked, the
// file keeps its length, the records before it stay, and the deletion is complete.
TEST_F(DeletePatient, ABlockFileCutInsideTheSlotsRecordIsBlankedInThePartItHolds) {
    for (const BlocoCortado& c : BlocosCortados()) {
        Montar(Tres());
        const QByteArray antes = QByteArray(c.tam, 'a') + QByteArray(c.corte, 'b');
        Criar(dir_ + c.nome, antes);
        PosLista = 3;  // slot 2
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        EXPECT_TRUE(MnArqExc_Click()) << c.nome;
        EXPECT_EQ(MsgTeste::Registros().size(), 1u) << c.nome << " " << c.corte << ": only the confirmation";
        const QByteArray depois = Ler(c.nome);
        EXPECT_EQ(depois.size(), antes.size()) << c.nome << " " << c.corte;
        EXPECT_EQ(depois.left(c.tam), antes.left(c.tam)) << c.nome << " " << c.corte;
        EXPECT_EQ(depois.mid(c.tam), c.vazio) << c.nome << " " << c.corte;
        FecharArqsCad();
        QFile::remove(dir_ + c.nome);
    }
}

}  // namespace

namespace {

// A write of the deletion that fails stops it there and says so: before the patient has left
// the number list it stays whole; after, it stays out of the lists with its slot not yet free,
// its files kept, so the next inclusion takes another slot and the re-ordering frees it.
TEST_F(DeletePatient, AFailedWriteStopsTheDeletionBeforeTheSlotIsFree) {
    const struct {
        const char* caso;
        const char* arquivo;  // whose writes fail; "" for a map held by another workstation
        bool listado;         // the patient is still in the lists
        bool zerado;          // its record's number is 0: the re-ordering frees the slot
    } casos[] = {
        {"number index", "ZUVID.ICD", true, false},
        {"name index", "ZUVID.INM", false, false},
        {"number map", "ZUVID.FRE", false, true},
        {"number map held elsewhere, cancelled", "", false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EsvaziarDados();
        Montar(Tres());
        const QString p = GetDirPac(DirDados, 2);
        Criar(p + "00002-01.JPG", "imagem");
        const auto antes = Registro();
        LockHelper h;
        if (*c.arquivo) {
            ParadaTeste::FalharArq(c.arquivo);
        } else {
            QString motivo;
            ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
            ASSERT_GT(NumeroDe(h.Abrir("RW", 4, dir_ + "ZUVID.FRE")), 0);
        }
        PosLista = 3;  // slot 2
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "Cancelar", "OK", "OK"});
        EXPECT_FALSE(MnArqExc_Click());
        ParadaTeste::Desligar();
        h.Matar();
        const auto& r = MsgTeste::Registros();
        ASSERT_GE(r.size(), 2u);
        if (*c.arquivo)
            EXPECT_EQ(r[1].linhas, (QStringList{MsgErroVB(ErroNr::ErroES), dir_ + c.arquivo}));
        else
            EXPECT_EQ(r[1].linhas.value(0), U("O Cadastro de Pacientes está sendo alterado por outro terminal."));
        const QStringList fim = r.back().linhas;
        if (c.listado) {
            EXPECT_EQ(fim, QStringList{U("O paciente não foi excluído.")});
            EXPECT_EQ(Registro(), antes);
        } else if (!c.zerado) {
            // Out of the number list, its record still numbered: the re-ordering lists it again.
            EXPECT_EQ(fim, (QStringList{U("A exclusão do paciente não foi concluída."),
                                        U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema."),
                                        U("Depois da ReOrdenação, exclua o paciente novamente.")}));
        } else {
            EXPECT_EQ(fim, (QStringList{U("O paciente saiu das listas, mas a sua exclusão não foi concluída."),
                                        U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema.")}));
        }
        if (!c.listado) {
            for (const char* e : {"ICD", "INM", "ISN"}) {
                const std::vector<int32_t> v = Ind(e);
                EXPECT_EQ(std::count(v.begin(), v.end(), 2),
                          c.arquivo == std::string("ZUVID.INM") && e != std::string("ICD"))
                    << e;
            }
        }
        EXPECT_EQ(Ind("DEL"), std::vector<int32_t>{}) << "the slot is not free";
        EXPECT_TRUE(QFileInfo::exists(p + "00002-01.JPG"));

        // The next inclusion takes a new slot; the re-ordering then frees slot 2.
        PastaPacote pac;
        GravarBytes(pac.Caminho() + "DSKKV-01.LBL", "Fim\r\n");
        RegCad novo;
        novo.NomC = "NOVO";
        GravarBytes(pac.Caminho() + "ZUVID.DAT", novo.grv());
        MsgTeste::Limpar();
        MsgTeste::Responder({"Incluir"});
        ASSERT_TRUE(ImpDadosPacEstagio(pac.Caminho(), pac.Caminho()));
        EXPECT_EQ(LerRegCad(4).NomC.trimmed(), "NOVO");
        EXPECT_EQ(LerBytes(p + "00002-01.JPG"), "imagem");
        MsgTeste::Limpar();
        MsgTeste::Responder({"ReOrdenar", "Todos", "OK"});
        EXPECT_TRUE(ReOrdenarCad(nullptr));
        EXPECT_TRUE(CadastroConsistente(dir_));
        EXPECT_EQ(Ind("DEL"), c.zerado ? std::vector<int32_t>{2} : std::vector<int32_t>{});
    }
}

// The deletion of the patient in the middle of every list, with each of its writes failing in
// turn (that write alone, or the disk full from it on; the number index's count and entries are
// one write). The last message tells the truth: "not deleted" only while the lists and the
// record are as they were, the patient found by number; "not finished, delete again after the
// re-ordering" while the record keeps its number (the re-ordering lists the patient again);
// "out of the lists" with the re-ordering's advice once the record's number is 0 (the
// re-ordering completes the deletion). After the re-ordering the register is consistent and the
// patient found by number exactly while its record keeps its number.
TEST_F(DeletePatient, ADeletionCutAtAnyWriteSaysWhatItDid) {
    const std::vector<mundo::PacienteMundo> mundo = {Pac(1, 50, "ANA"), Pac(2, 123, "TESTE"), Pac(3, 7, "CARLOS"),
                                                     Pac(4, 80, "DORA"), Pac(5, 200, "EVA")};
    const QString reordenar = U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema.");
    auto achado = [] {
        int32_t pos = 0;
        int16_t achou = 0;
        LocIndNrCad(80, IndNrCad, pos, achou);
        return achou != 0 && LerIndCad(IndNrCad, pos) == 4;
    };
    EsvaziarDados();
    Montar(mundo);
    PosLista = 3;  // by number 7, 50, 80, 123, 200: slot 4
    MsgTeste::Limpar();
    MsgTeste::Responder({"OK"});
    ParadaTeste::PararApos(-1);
    ASSERT_TRUE(MnArqExc_Click());
    const int64_t escritas = ParadaTeste::Feitas();
    ParadaTeste::Desligar();
    ASSERT_FALSE(achado());
    int rodados = 0;
    for (const bool soEsta : {true, false}) {
        for (int64_t k = 1; k <= escritas; ++k) {
            SCOPED_TRACE(std::string(soEsta ? "that write alone fails" : "the disk full from that write on") +
                         ", write " + std::to_string(k) + " of " + std::to_string(escritas));
            EsvaziarDados();
            Montar(mundo);
            PosLista = 3;
            const auto antes = Registro();
            MsgTeste::Limpar();
            MsgTeste::Responder({"OK", "OK", "OK", "OK"});
            if (soEsta)
                ParadaTeste::FalharUmaVez(Mudanca::Gravar, k);
            else
                ParadaTeste::PararApos(k - 1);
            const bool excluido = MnArqExc_Click();
            ParadaTeste::Desligar();
            ++rodados;
            const QStringList fim = MsgTeste::Registros().back().linhas;
            if (fim == QStringList{U("O paciente não foi excluído.")}) {
                EXPECT_FALSE(excluido);
                const auto agora = Registro();
                for (int i = 1; i <= 3; ++i) EXPECT_EQ(agora[i], antes[i]) << "list " << i;
                EXPECT_EQ(LerRegCad(4).NrCd, 80);
                EXPECT_TRUE(achado());
            } else if (!excluido) {
                EXPECT_TRUE(fim.contains(reordenar)) << fim.join(" / ").toStdString();
                EXPECT_FALSE(achado()) << "out of the number list";
                const bool denovo = fim.contains(U("Depois da ReOrdenação, exclua o paciente novamente."));
                EXPECT_EQ(denovo, LerRegCad(4).NrCd == 80) << fim.join(" / ").toStdString();
                EXPECT_EQ(denovo,
                          !fim.contains(U("O paciente saiu das listas, mas a sua exclusão não foi concluída.")));
            } else {
                EXPECT_FALSE(achado());
            }
            const bool comNumero = LerRegCad(4).NrCd == 80;
            MsgTeste::Limpar();
            MsgTeste::Responder({"ReOrdenar", "Todos", "OK"});
            EXPECT_TRUE(ReOrdenarCad(nullptr));
            EXPECT_TRUE(CadastroConsistente(dir_));
            EXPECT_EQ(achado(), comNumero);
        }
    }
    RecordProperty("stop_cases", rodados);
}

// The number index refused to this workstation once the deletion has written it (another user's
// rights, or a folder in its place, from the number map's write on): the deletion ends as done,
// says nothing more, and the list keeps its place clamped to the new count, read through the
// index the list holds open, with no open of the index after the deletion's writes.
TEST_F(DeletePatient, ANumberIndexRefusedOnceTheDeletionWroteItTakesNothingFromTheEnd) {
    const struct {
        const char* caso;
        bool pasta;  // a folder in its place: refused to reading too
    } casos[] = {{"refused for writing", false}, {"refused whole", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EsvaziarDados();
        Montar(Tres());
        const QString icd = dir_ + "ZUVID.ICD", guardado = dir_ + "ZUVID.ICD.GUARDADO";
        SetObservadorTentativa([&](const QString& arq) {
            if (!arq.endsWith("ZUVID.FRE", Qt::CaseInsensitive)) return;
            if (!c.pasta) {
                ParadaTeste::RecusarGravacao("ZUVID.ICD");
            } else if (!QFileInfo::exists(guardado)) {
                ASSERT_TRUE(QFile::rename(icd, guardado));
                ASSERT_TRUE(QDir().mkdir(icd));
            }
        });
        PosLista = 3;  // ICD by number: 7, 50, 123 -> slot 2, the last
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK", "OK"});
        EXPECT_TRUE(MnArqExc_Click());
        SetObservadorTentativa(nullptr);
        ParadaTeste::Desligar();
        if (c.pasta) {
            ASSERT_TRUE(QDir().rmdir(icd));
            ASSERT_TRUE(QFile::rename(guardado, icd));
        }
        EXPECT_EQ(MsgTeste::Registros().size(), 1u) << "only the confirmation";
        EXPECT_EQ(PosLista, 2);
        EXPECT_EQ(Ind("DEL"), std::vector<int32_t>{2});
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
}

// A register file the system refuses to write (another user's, read-only) stops the deletion
// before its first change: the file and the reason are told, the patient stays whole in every
// list and nothing is written.
TEST_F(DeletePatient, AFileTheSystemRefusesStopsTheDeletionBeforeAnyChange) {
    for (const char* arquivo : {"ZUVID.ICD", "ZUVID.INM", "ZUVID.DAT", "ZUVID.FRE", "ZUVID.DEL"}) {
        SCOPED_TRACE(arquivo);
        EsvaziarDados();
        Montar(Tres());
        GravarBytes(dir_ + "ZUVID.DEL", QByteArray(4, '\0'));
        const QString p = GetDirPac(DirDados, 2);
        Criar(p + "00002-01.JPG", "imagem");
        const auto antes = Registro();
        // Opened as the program opens a register it may only read.
        ParadaTeste::RecusarGravacao(arquivo);
        ASSERT_TRUE(AbrirArqsCad());
        PosLista = 3;  // slot 2
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK", "OK"});
        EXPECT_FALSE(MnArqExc_Click());
        ParadaTeste::Desligar();
        QList<QStringList> vistas;
        for (const MsgRegistro& r : MsgTeste::Registros()) vistas << r.linhas;
        EXPECT_EQ(vistas.mid(1), (QList<QStringList>{{MsgErroVB(ErroNr::AcessoNegado), dir_ + arquivo},
                                                     {U("O paciente não foi excluído.")}}));
        EXPECT_EQ(Registro(), antes);
        EXPECT_EQ(LerBytes(p + "00002-01.JPG"), "imagem");
        ASSERT_TRUE(AbrirArqsCad());
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
}

// The end of the desktop session while the deletion asks about a number map another
// workstation holds: the program waits for the answer and the deletion's end, then exits.
TEST_F(DeletePatient, ASessionEndWhileTheDeletionAsksWaitsForItsEnd) {
    Montar(Tres());
    LockHelper h;
    QString motivo;
    ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
    const int fre = NumeroDe(h.Abrir("RW", 4, dir_ + "ZUVID.FRE"));
    ASSERT_GT(fre, 0);
    int fins = 0;
    SetFimPrograma([&] { ++fins; });
    InstalarFimSessao();
    MsgTeste::Limpar();
    ModalTeste::Limpar();
    PosLista = 3;  // slot 2
    auto esperar = [](int ms) {
        QEventLoop laco;
        QTimer::singleShot(ms, &laco, &QEventLoop::quit);
        laco.exec();
    };
    ModalTeste::Enfileirar([](QDialog& d) { dynamic_cast<WinMsg&>(d).Btm[1]->click(); });  // "OK"
    QString pergunta;
    bool pendente = false;
    int finsNaPergunta = -1;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = dynamic_cast<WinMsg&>(d);
        pergunta = w.Tx[1]->text();
        ASSERT_EQ(::raise(SIGTERM), 0);
        for (int i = 0; i < 10; ++i) esperar(10);
        pendente = FimSessaoPendente();
        finsNaPergunta = fins;
        h.Fechar(fre);
        w.Btm[1]->click();  // "Repetir"
    });
    const bool excluiu = MnArqExc_Click();
    EXPECT_EQ(fins, 0);
    for (int i = 0; i < 50 && fins == 0; ++i) esperar(20);
    for (int s : {SIGTERM, SIGHUP, SIGINT}) ::signal(s, SIG_DFL);
    SetFimPrograma(nullptr);
    FlagSaindo = 0;
    ModalTeste::Limpar();
    EXPECT_TRUE(excluiu);
    EXPECT_EQ(pergunta, U("O Cadastro de Pacientes está sendo alterado por outro terminal."));
    EXPECT_TRUE(pendente);
    EXPECT_EQ(finsNaPergunta, 0);
    EXPECT_EQ(fins, 1) << "the exit comes once the deletion is over";
    EXPECT_EQ(Ind("DEL"), std::vector<int32_t>{2});
    EXPECT_TRUE(CadastroConsistente(dir_));
}

}  // namespace
