#include "register_fixture.h"

#include <QDir>

#include "base/clock.h"

#include "base/text.h"
#include "fixtures/file_bytes.h"
#include "fixtures/lock_helper_client.h"
#include "fixtures/register_checker.h"
#include "register/data/patient_folders.h"
#include "register/data/reorder.h"
#include "register/procedures/export_package.h"
#include "register/procedures/import_package.h"
#include "register/procedures/include_patient.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class IncludePatient : public RegistroTeste {
protected:
    RegCad Novo(const char* nome, const char* sobr) {
        RegCad r;
        r.NomC = U(nome);
        r.Sobr = U(sobr);
        return r;
    }
    void Criar(const QString& path, const QByteArray& conteudo = "x") {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // A package whose patient is NOVO, brought in with "Incluir" as the import window does.
    void SetUp() override {
        RegistroTeste::SetUp();
        GravarBytes(pacote_.Caminho() + "DSKKV-01.LBL", "Fim\r\n");
        GravarBytes(pacote_.Caminho() + "ZUVID.DAT", Novo("NOVO", "").grv());
    }
    bool IncluirPacote() { return ImpDadosPacEstagio(pacote_.Caminho(), dir_); }
    // The SOBRAS folder of the slot, "" unless there is exactly one.
    QString Sobras(int32_t slot) {
        const QStringList l =
            QDir(dir_ + "SOBRAS").entryList({StrSlot(slot) + "-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
        return l.size() == 1 ? dir_ + "SOBRAS/" + l[0] + "/" : QString();
    }
    // The register's files that an inclusion writes.
    QList<QByteArray> Cadastro() {
        QList<QByteArray> l;
        for (const char* n : {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.FRE", "ZUVID.DEL"})
            l << Ler(n);
        return l;
    }
    PastaPacote pacote_;
};

}  // namespace

TEST_F(IncludePatient, NewPatientsTakeNumberSlotAndSortedEntries) {
    Montar({Pac(1, 1, "MARIA", "SOUZA"), Pac(2, 2, "ZECA", "ALVES"), Pac(3, 4, "BRUNO", "SOUZA NETO")});
    OrdLista = 1;
    RegCad r = Novo("CARLA", "SOUZA");
    int32_t slot = 0, nr = 0;
    ASSERT_TRUE(IncluirPacCad(r, slot, nr));
    EXPECT_EQ(slot, 4);
    EXPECT_EQ(nr, 3);
    EXPECT_EQ(PosLista, 2) << "the list follows the new patient";
    EXPECT_EQ(LerRegCad(4).NrCd, 3);
    EXPECT_EQ(LerIndTodo(IndNrCad), (std::vector<int32_t>{1, 2, 4, 3}));
    EXPECT_EQ(LerIndTodo(IndNome), (std::vector<int32_t>{3, 4, 1, 2}));
    EXPECT_EQ(LerIndTodo(IndSobrenome), (std::vector<int32_t>{2, 4, 1, 3}));
    EXPECT_TRUE(CadastroConsistente(dir_));

    // A namesake is a second patient with the next number.
    ASSERT_TRUE(IncluirPacCad(r, slot, nr));
    EXPECT_EQ(slot, 5);
    EXPECT_EQ(nr, 5);
    EXPECT_TRUE(CadastroConsistente(dir_));
}

TEST_F(IncludePatient, AReusedSlotLeavesItsFormerPatientInSobras) {
    std::vector<mundo::PacienteMundo> p = {Pac(1, 1, "A"), Pac(2, 2, "B"), Pac(3, 0, "VELHO")};
    for (int s = 4; s <= 103; ++s) p.push_back(Pac(s, s + 10, "C"));
    Montar(p);
    const QString pasta = GetDirPac(dir_, 3);
    Criar(pasta + "00003-40.JPG", "velha");
    Criar(pasta + "00003!A.JPG");
    Criar(pasta + "CAT00003.FCL");
    Criar(pasta + "00103-01.JPG", "outro");
    // ZUVID.IMG and ZUVID.IEP hold records for slots 1..103.
    QByteArray img(103 * 1900, ' '), iep(103 * 20, '\0');
    img.replace(2 * 1900, 5, "RAIOX");
    iep[2 * 20] = 7;
    Criar(dir_ + "ZUVID.IMG", img);
    Criar(dir_ + "ZUVID.IEP", iep);

    // A later block registers its own cleaning.
    static bool ativo = false;
    static int32_t visto = 0;
    static bool registrado = false;
    if (!registrado) {
        registrado = true;
        RegistrarLimpezaSlot([](int32_t s, const std::function<QString()>& pasta) {
            if (!ativo) return true;
            visto = s;
            QFile f(pasta() + "BLOCO.CEF");
            return f.open(QIODevice::WriteOnly) && f.write("cef") == 3;
        });
    }
    ativo = true;
    RegCad r = Novo("NOVO", "");
    int32_t slot = 0, nr = 0;
    ASSERT_TRUE(IncluirPacCad(r, slot, nr));
    ativo = false;
    EXPECT_EQ(visto, 3);
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(nr, 3);
    EXPECT_FALSE(QFile::exists(pasta + "00003-40.JPG"));
    EXPECT_FALSE(QFile::exists(pasta + "00003!A.JPG"));
    EXPECT_FALSE(QFile::exists(pasta + "CAT00003.FCL"));
    EXPECT_TRUE(QFile::exists(pasta + "00103-01.JPG"));

    const QStringList sobras = QDir(dir_ + "SOBRAS").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(sobras.size(), 1);
    EXPECT_TRUE(sobras[0].startsWith("00003-"));
    const QString s = dir_ + "SOBRAS/" + sobras[0] + "/";
    EXPECT_EQ(Ler("SOBRAS/" + sobras[0] + "/00003-40.JPG"), QByteArray("velha"));
    EXPECT_TRUE(QFile::exists(s + "00003!A.JPG"));
    EXPECT_TRUE(QFile::exists(s + "CAT00003.FCL"));
    EXPECT_TRUE(QFile::exists(s + "BLOCO.CEF"));
    EXPECT_EQ(Ler("SOBRAS/" + sobras[0] + "/ZUVID.IMG").left(5), QByteArray("RAIOX"));
    EXPECT_EQ(Ler("SOBRAS/" + sobras[0] + "/ZUVID.IEP").at(0), 7);

    const QByteArray img2 = Ler("ZUVID.IMG");
    EXPECT_EQ(img2.mid(2 * 1900, 1500), QByteArray(1500, ' '));
    EXPECT_EQ(ByteReader(img2).i32(2 * 1900 + 1500), -700000);
    EXPECT_EQ(img2.size(), img.size());
    EXPECT_EQ(Ler("ZUVID.IEP").mid(40, 20), QByteArray(20, '\0'));
    EXPECT_TRUE(CadastroConsistente(dir_));
}

// A reused slot's image record kept aside in SOBRAS, the copy's write, sync or close failing as a
// disk fails them: said with the copy and its reason, the record not blanked and no one included.
TEST_F(IncludePatient, AReusedSlotWhoseSobrasCopyTheDiskDidNotTakeIsKept) {
    Montar({Pac(1, 1, "A"), Pac(2, 0, "VELHO")});
    QByteArray img(2 * 1900, ' ');
    img.replace(1900, 5, "RAIOX");
    Criar(dir_ + "ZUVID.IMG", img);
    const struct Caso {
        EtapaGravacao etapa;
        int sistema;
        int32_t erro;
    } casos[] = {{EtapaGravacao::Escrita, ENOSPC, ErroNr::DiscoCheio},
                 {EtapaGravacao::Sincronia, EIO, ErroNr::ErroES},
                 {EtapaGravacao::Fechamento, EIO, ErroNr::ErroES}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.etapa));
        const auto antes = Cadastro();
        ParadaTeste::FalharGravacao(c.etapa, [&](const QString& a) { return a.contains("/SOBRAS/") ? c.sistema : 0; });
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        RegCad r = Novo("NOVO", "");
        int32_t slot = 0, nr = 0;
        EXPECT_FALSE(IncluirPacCad(r, slot, nr));
        ParadaTeste::Desligar();
        const QString sobras = Sobras(2);
        ASSERT_FALSE(sobras.isEmpty());
        ASSERT_GE(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(c.erro), sobras + "ZUVID.IMG"}));
        EXPECT_EQ(Ler("ZUVID.IMG"), img);
        EXPECT_EQ(Cadastro(), antes);
        EXPECT_TRUE(QDir(sobras).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QDir(dir_ + "SOBRAS").removeRecursively();
    }
}

TEST_F(IncludePatient, NoFreeNumberWritesNothing) {
    Montar({Pac(1, 1, "A")});
    // Every number taken in the map.
    QByteArray cheio(99999 * 4, '\0');
    for (int n = 0; n < 99999; ++n) PutLE<int32_t>(cheio.data() + 4 * n, 1 + n % 7);
    Criar(dir_ + "ZUVID.FRE", cheio);
    const QByteArray antes = Ler("ZUVID.DAT"), icd = Ler("ZUVID.ICD");
    RegCad r = Novo("NOVO", "");
    int32_t slot = 0, nr = 0;
    EXPECT_FALSE(IncluirPacCad(r, slot, nr));
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{U("Não há Nº Cadastro livre entre 1 e 99999."), U("O paciente não foi incluído.")}));
    EXPECT_EQ(Ler("ZUVID.DAT"), antes);
    EXPECT_EQ(Ler("ZUVID.ICD"), icd);
}

TEST_F(IncludePatient, AFullRegisterWritesNothing) {
    Montar({Pac(1, 1, "A")});
    ASSERT_TRUE(GrvTotalCad(kMaxSlotCad));
    const QByteArray fre = Ler("ZUVID.FRE");
    RegCad r = Novo("NOVO", "");
    int32_t slot = 0, nr = 0;
    EXPECT_FALSE(IncluirPacCad(r, slot, nr));
    EXPECT_EQ(Linhas(0), (QStringList{U("O Cadastro de Pacientes atingiu o limite de 32767 registros."),
                                      U("O paciente não foi incluído.")}));
    EXPECT_EQ(LerTotalCad(), kMaxSlotCad);
    EXPECT_EQ(Ler("ZUVID.FRE"), fre);
    EXPECT_EQ(LerIndCad(IndNrCad, 0), 1);
}

TEST_F(IncludePatient, CancelledLockWritesNothing) {
    Montar({Pac(1, 1, "A")});
    bool ok = false;
    int16_t outro = 0;
    AbrirArq(ok, dir_ + "REDE/ZUVID.LKI", outro, "RW", 1, false);
    ASSERT_TRUE(ok);
    const QByteArray dat = Ler("ZUVID.DAT"), fre = Ler("ZUVID.FRE");
    MsgTeste::Responder({"Repetir", "Cancelar"});
    SetPassoRetry(5);
    int tentativas = 0;
    // The same message again within a second is not shown: each try moves the test clock
    // on, so the second question is asked after the first round of tries.
    FixarRelogio(QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    SetObservadorTentativa([&](const QString&) {
        ++tentativas;
        AvancarRelogio(100);
    });
    RegCad r = Novo("NOVO", "");
    int32_t slot = 0, nr = 0;
    EXPECT_FALSE(IncluirPacCad(r, slot, nr));
    LiberarRelogio();
    EXPECT_EQ(MsgTeste::Registros().size(), 2u) << "asked twice: Repetir, then Cancelar";
    EXPECT_EQ(tentativas, 2 * (MaxTentativas + 1));
    EXPECT_EQ(Ler("ZUVID.DAT"), dat);
    EXPECT_EQ(Ler("ZUVID.FRE"), fre);
    FecharArq(outro);
}

// A block file cut inside the reused slot's record: the part it holds goes to SOBRAS and
// is blanked, the records before it stay. (The image import then completes ZUVID.IMG with
// the rest of a default record.)
TEST_F(IncludePatient, AReusedSlotsRecordCutShortIsKeptAndBlankedInThePartItHolds) {
    for (const BlocoCortado& c : BlocosCortados()) {
        SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(c.corte));
        EsvaziarDados();
        Montar({Pac(1, 1, "A"), Pac(2, 2, "B"), Pac(3, 0, "VELHO")});
        const QByteArray antes = QByteArray(2 * c.tam, 'a') + QByteArray(c.corte, 'b');
        Criar(dir_ + c.nome, antes);
        MsgTeste::Limpar();
        MsgTeste::Responder({"Incluir"});
        ASSERT_TRUE(IncluirPacote());
        ASSERT_EQ(LerRegCad(3).NomC.trimmed(), "NOVO");
        const QString s = Sobras(3);
        ASSERT_FALSE(s.isEmpty());
        EXPECT_EQ(LerBytes(s + c.nome), QByteArray(c.corte, 'b'));
        const QByteArray depois = Ler(c.nome);
        EXPECT_EQ(depois.left(2 * c.tam), antes.left(2 * c.tam));
        EXPECT_EQ(depois.mid(2 * c.tam, c.corte), c.vazio);
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
}

// The disk fills once the number is taken, or writes to one file fail: the number map, the
// slot's count or ZUVID.DEL, or the record, cannot be written. The file is named, then "O
// paciente não foi incluído."; the number is free again and the slot where it was, so the
// next inclusion takes both.
TEST_F(IncludePatient, AWriteThatFailsAfterTheNumberIsTakenIsUndone) {
    const struct {
        const char* caso;
        bool reusado;
        bool alemDoDat;  // the limit counts from the length of ZUVID.DAT
        int64_t limite;  // below 0: the writes to arquivo fail instead
        const char* arquivo;
    } casos[] = {
        {"new slot: the record", false, true, 0, "ZUVID.DAT"},
        {"new slot: the record, a part written", false, true, 100, "ZUVID.DAT"},
        {"new slot: the count", false, false, -1, "ZUVID.DAT"},
        {"new slot: a full disk at the map", false, false, 0, "ZUVID.FRE"},
        {"reused slot: the record", true, false, 2 * 1024, "ZUVID.DAT"},
        {"reused slot: ZUVID.DEL", true, false, -1, "ZUVID.DEL"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EsvaziarDados();
        Montar({Pac(1, 1, "A"), Pac(2, c.reusado ? 0 : 2, "B"), Pac(3, 3, "C")});
        const int32_t slotEsperado = c.reusado ? 2 : 4, nrEsperado = c.reusado ? 2 : 4;
        const QList<QByteArray> antes = Cadastro();
        MsgTeste::Limpar();
        MsgTeste::Responder({"Incluir", "OK", "OK"});
        bool incluiu = true;
        if (c.limite < 0) {
            ParadaTeste::FalharArq(c.arquivo);
            incluiu = IncluirPacote();
            ParadaTeste::Desligar();
        } else {
            LimiteEscrita limite((c.alemDoDat ? Ler("ZUVID.DAT").size() : 0) + c.limite);
            incluiu = IncluirPacote();
        }
        EXPECT_FALSE(incluiu);
        const auto& r = MsgTeste::Registros();
        ASSERT_EQ(r.size(), 3u) << Linhas(1).join(" / ").toStdString();
        const int32_t erro = c.limite < 0 ? ErroNr::ErroES : ErroNr::DiscoCheio;
        EXPECT_EQ(r[1].linhas, (QStringList{MsgErroVB(erro), dir_ + c.arquivo}));
        EXPECT_EQ(r[2].linhas, QStringList{U("O paciente não foi incluído.")});
        EXPECT_EQ(r[2].fig, "3");
        EXPECT_EQ(Cadastro(), antes) << "number, slot, record and indexes as they were";
        EXPECT_TRUE(CadastroConsistente(dir_));

        MsgTeste::Limpar();
        MsgTeste::Responder({"Incluir"});
        ASSERT_TRUE(IncluirPacote());
        EXPECT_EQ(LerRegCad(slotEsperado).NomC.trimmed(), "NOVO");
        EXPECT_EQ(LerRegCad(slotEsperado).NrCd, nrEsperado);
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
}

// A write that fails once the number is taken, and the taking back failing too at one of its
// writes: a new slot's record cut by a full disk with the count's, the cut's or the number
// map's putting back refused, or a reused slot with the disk full from its record on (the slot
// out of ZUVID.DEL, its number marked). The first file's error, the undo's, then that the
// register is damaged and that the re-ordering mends it; after the re-ordering the register is
// consistent and the next "Incluir" takes the same slot and number.
TEST_F(IncludePatient, AnUndoThatFailsSaysTheRegisterIsDamagedAndTheReorderingMendsIt) {
    const struct {
        const char* caso;
        bool reusado;
        Mudanca mudanca;  // the undo's change refused (new slot), by its turn among its kind
        int64_t k;
        const char* arqDesfazer;
    } casos[] = {
        {"new slot: the count put back", false, Mudanca::Gravar, 4, "ZUVID.DAT"},
        {"new slot: the record's part cut off", false, Mudanca::Truncar, 1, "ZUVID.DAT"},
        {"new slot: the number freed", false, Mudanca::Gravar, 5, "ZUVID.FRE"},
        {"reused slot: the disk full from the record on", true, Mudanca::Gravar, 0, "ZUVID.DEL"},
    };
    int rodados = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EsvaziarDados();
        Montar({Pac(1, 1, "A"), Pac(2, c.reusado ? 0 : 2, "B"), Pac(3, 3, "C")});
        const int32_t slotEsperado = c.reusado ? 2 : 4;
        MsgTeste::Limpar();
        MsgTeste::Responder({"Incluir", "OK", "OK", "OK"});
        bool incluiu = true;
        if (c.reusado) {
            ParadaTeste::PararApos(2);  // the map and ZUVID.DEL's count written, nothing after
            incluiu = IncluirPacote();
        } else {
            LimiteEscrita limite(Ler("ZUVID.DAT").size() + 100);
            ParadaTeste::FalharUmaVez(c.mudanca, c.k);
            incluiu = IncluirPacote();
        }
        ParadaTeste::Desligar();
        ++rodados;
        EXPECT_FALSE(incluiu);
        const auto& r = MsgTeste::Registros();
        ASSERT_EQ(r.size(), 4u) << Linhas(r.size() - 1).join(" / ").toStdString();
        EXPECT_EQ(r[1].linhas,
                  (QStringList{MsgErroVB(c.reusado ? ErroNr::ErroES : ErroNr::DiscoCheio), dir_ + "ZUVID.DAT"}));
        EXPECT_EQ(r[2].linhas, (QStringList{MsgErroVB(ErroNr::ErroES), dir_ + c.arqDesfazer}));
        EXPECT_EQ(r[3].linhas, (QStringList{U("O seu Cadastro de Pacientes provavelmente está danificado."),
                                            U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema.")}));

        MsgTeste::Limpar();
        MsgTeste::Responder({"ReOrdenar", "Tot: 3", "OK", "OK"});
        EXPECT_TRUE(ReOrdenarCad(nullptr));
        EXPECT_TRUE(CadastroConsistente(dir_));
        MsgTeste::Limpar();
        MsgTeste::Responder({"Incluir"});
        ASSERT_TRUE(IncluirPacote());
        EXPECT_EQ(LerRegCad(slotEsperado).NomC.trimmed(), "NOVO");
        EXPECT_EQ(LerRegCad(slotEsperado).NrCd, slotEsperado);
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
    RecordProperty("undo_cases", rodados);
}

// ZUVID.DEL names the slot of a patient the number index still lists (a deletion cut short
// here or at another workstation): "Incluir" never takes it, nor moves its files aside; the
// re-ordering then mends the stack.
TEST_F(IncludePatient, ALivingPatientsSlotInTheDeletedStackIsNeverTaken) {
    const struct {
        const char* caso;
        std::vector<int32_t> del;
        int32_t slotNovo;
    } casos[] = {
        {"alone in the stack", {2}, 5},
        {"on top of a free slot", {4, 2}, 4},
        {"under a free slot's entry", {2, 4}, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EsvaziarDados();
        Montar({Pac(1, 1, "ANA"), Pac(2, 20, "BRUNO"), Pac(3, 3, "CARLA"), Pac(4, 0, "VELHO")});
        GravarIndice("DEL", c.del);
        const QString p = GetDirPac(DirDados, 2);
        Criar(p + "00002-01.JPG", "imagem de BRUNO");
        const QByteArray reg2 = Ler("ZUVID.DAT").mid(2 * kTamRegCad, kTamRegCad);
        MsgTeste::Limpar();
        MsgTeste::Responder({"Incluir"});
        ASSERT_TRUE(IncluirPacote());
        EXPECT_EQ(LerRegCad(c.slotNovo).NomC.trimmed(), "NOVO");
        EXPECT_EQ(Ler("ZUVID.DAT").mid(2 * kTamRegCad, kTamRegCad), reg2);
        EXPECT_EQ(LerBytes(p + "00002-01.JPG"), "imagem de BRUNO");
        EXPECT_TRUE(Sobras(2).isEmpty());
        MsgTeste::Limpar();
        MsgTeste::Responder({"ReOrdenar", "OK"});
        EXPECT_TRUE(ReOrdenarCad(nullptr));
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
}

// Writes to ZUVID.FRE fail: each "Incluir" names the map and includes no one, so two in a row
// never give one number to two patients.
TEST_F(IncludePatient, ANumberMapThatCannotBeWrittenIncludesNoOne) {
    Montar({Pac(1, 1, "A"), Pac(2, 2, "B")});
    const QList<QByteArray> antes = Cadastro();
    for (int i = 0; i < 2; ++i) {
        MsgTeste::Limpar();
        MsgTeste::Responder({"Incluir", "OK", "OK"});
        ParadaTeste::FalharArq("ZUVID.FRE");
        const bool incluiu = IncluirPacote();
        ParadaTeste::Desligar();
        EXPECT_FALSE(incluiu);
        ASSERT_EQ(MsgTeste::Registros().size(), 3u);
        EXPECT_EQ(Linhas(1), (QStringList{MsgErroVB(ErroNr::ErroES), dir_ + "ZUVID.FRE"}));
        EXPECT_EQ(Linhas(2), QStringList{U("O paciente não foi incluído.")});
        EXPECT_EQ(Cadastro(), antes);
    }
    EXPECT_TRUE(CadastroConsistente(dir_));
}

// An index that cannot be written once the record is in: the file is told, then that the
// inclusion was not completed (the patient in no list yet, or in the name lists only) and to
// re-order. The record keeps its number, marked in the map, and the re-ordering lists it.
TEST_F(IncludePatient, AnIndexThatCannotBeWrittenSaysTheInclusionWasNotCompleted) {
    const struct {
        const char* arquivo;
        const char* linha;
    } casos[] = {
        {"ZUVID.INM", "A inclusão do paciente não foi concluída."},
        {"ZUVID.ISN", "O paciente entrou nas listas, mas a sua inclusão não foi concluída."},
        {"ZUVID.ICD", "O paciente entrou nas listas, mas a sua inclusão não foi concluída."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        EsvaziarDados();
        Montar({Pac(1, 1, "A"), Pac(2, 2, "B")});
        MsgTeste::Limpar();
        MsgTeste::Responder({"Incluir", "OK", "OK"});
        ParadaTeste::FalharArq(c.arquivo);
        const bool incluiu = IncluirPacote();
        ParadaTeste::Desligar();
        EXPECT_FALSE(incluiu);
        const auto& r = MsgTeste::Registros();
        ASSERT_EQ(r.size(), 3u);
        EXPECT_EQ(r[1].linhas, (QStringList{MsgErroVB(ErroNr::ErroES), dir_ + c.arquivo}));
        EXPECT_EQ(r[2].linhas,
                  (QStringList{U(c.linha), U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema.")}));
        EXPECT_EQ(r[2].fig, "3");
        EXPECT_EQ(LerRegCad(3).NrCd, 3);

        MsgTeste::Limpar();
        MsgTeste::Responder({"ReOrdenar", "OK", "OK"});
        EXPECT_TRUE(ReOrdenarCad(nullptr));
        EXPECT_EQ(LerIndTodo(IndNrCad), (std::vector<int32_t>{1, 2, 3}));
        EXPECT_EQ(LerRegCad(3).NomC.trimmed(), "NOVO");
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
}

// A register file the system refuses to write (another user's, read-only): the file and the
// reason are told at once, as for a failed write, never taken for another workstation's lock
// nor tried again, and nothing is written. (A lock held elsewhere still asks: see
// CancelledLockWritesNothing.)
TEST_F(IncludePatient, ARegisterFileTheSystemRefusesIsToldAtOnceAndNothingIsWritten) {
    const struct {
        const char* arquivo;
        const char* pasta;
        int antes;           // messages before the file's: the lock is taken before the question
        QStringList depois;  // what follows the file's error
        int tentativas;      // opens of the file tried: the map is read, written, and freed
    } casos[] = {
        {"ZUVID.FRE", "", 1, {U("O paciente não foi incluído.")}, 3},
        {"ZUVID.LKI", "REDE/", 0, {}, 1},
    };
    Montar({Pac(1, 1, "A"), Pac(2, 2, "B")});
    const QList<QByteArray> antes = Cadastro();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        int tentativas = 0;
        SetObservadorTentativa([&](const QString& arq) {
            if (arq.endsWith(c.arquivo)) ++tentativas;
        });
        MsgTeste::Limpar();
        MsgTeste::Responder({"Incluir", "OK", "OK"});
        ParadaTeste::RecusarGravacao(c.arquivo);
        const bool incluiu = IncluirPacote();
        ParadaTeste::Desligar();
        SetObservadorTentativa(nullptr);
        EXPECT_FALSE(incluiu);
        QList<QStringList> vistas;
        for (const MsgRegistro& r : MsgTeste::Registros()) vistas << r.linhas;
        QList<QStringList> esperadas{{MsgErroVB(ErroNr::AcessoNegado), dir_ + c.pasta + c.arquivo}};
        if (!c.depois.isEmpty()) esperadas << c.depois;
        EXPECT_EQ(vistas.mid(c.antes), esperadas);
        EXPECT_EQ(tentativas, c.tentativas);
        EXPECT_EQ(Cadastro(), antes);
    }
    EXPECT_TRUE(CadastroConsistente(dir_));
}

// Another workstation takes ZUVID.DAT whole once the slot is chosen (here while the slot's
// leftovers are cleared), so the inclusion cannot read the register's length back: the count
// cannot be written, or the workstation lets go and the record cannot be written. The undo
// puts back the count the slot was chosen by and never cuts the register file to a length it
// did not read: every byte stays.
TEST_F(IncludePatient, ARegisterThatCannotBeOpenedIsNeverCut) {
    static std::function<void()> aoLimpar;
    static bool registrado = false;
    if (!registrado) {
        registrado = true;
        RegistrarLimpezaSlot([](int32_t, const std::function<QString()>&) {
            if (aoLimpar) aoLimpar();
            return true;
        });
    }
    const struct {
        const char* caso;
        bool solta;  // the workstation lets go before the count is written; the record fails
    } casos[] = {{"held through the undo", false}, {"let go, the record fails", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EsvaziarDados();
        Montar({Pac(1, 1, "A"), Pac(2, 2, "B")});
        Criar(GetDirPac(DirDados, 1) + "00001-01.JPG", "imagem de A");
        FecharArqsCad();
        const QList<QByteArray> antes = Cadastro();
        LockHelper h;
        QString motivo;
        ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
        int nrOutro = 0;
        aoLimpar = [&] {
            nrOutro = NumeroDe(h.Abrir("RW", kTamRegCad, dir_ + "ZUVID.DAT"));
            aoLimpar = nullptr;
        };
        // Seen from the number map's write on: the map, the count, then the record.
        SetObservadorTentativa([&](const QString& arq) {
            if (!c.solta || nrOutro <= 0 || !arq.endsWith("ZUVID.FRE")) return;
            h.Fechar(nrOutro);
            nrOutro = -1;
            ParadaTeste::FalharUmaVez(Mudanca::Gravar, 3);
        });
        MsgTeste::Limpar();
        MsgTeste::Responder({"Incluir", "OK", "OK"});
        EXPECT_FALSE(IncluirPacote());
        aoLimpar = nullptr;
        SetObservadorTentativa(nullptr);
        ParadaTeste::Desligar();
        h.Matar();
        EXPECT_NE(nrOutro, 0) << "the other workstation took the register file";
        ASSERT_GE(MsgTeste::Registros().size(), 2u);
        EXPECT_EQ(Linhas(MsgTeste::Registros().size() - 2).value(1), dir_ + "ZUVID.DAT");
        EXPECT_EQ(MsgTeste::Registros().back().linhas, QStringList{U("O paciente não foi incluído.")});
        EXPECT_EQ(Cadastro(), antes);
        EXPECT_EQ(LerBytes(GetDirPac(DirDados, 1) + "00001-01.JPG"), "imagem de A");
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
}
