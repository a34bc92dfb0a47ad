/*
 * Runs the import and export of patient packages against real files and compares the register,
 * image and exam files byte by byte. A test builds a register with Montar, places a package in a
 * staging folder or behind the folder chooser, queues the answers to messages and dialogs, then
 * makes the call; the queueing has to come first because the messages are answered during the
 * call. Results are read back from disk and from the message log. Globals such as DirDados,
 * DirProg, RCadPac, NomePac and FrmEditavel carry the state between the procedures, so the fixture
 * restores the ones it changes.
 */
#include "register_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <cerrno>

#include "base/paths.h"
#include "base/remembered_paths.h"
#include "base/text.h"
#include "fixtures/drive_double.h"
#include "fixtures/file_bytes.h"
#include "fixtures/lock_helper_client.h"
#include "fixtures/register_checker.h"
#include "images/data/image_config.h"
#include "images/data/image_register.h"
#include "kit/modal.h"
#include "platform/zip.h"
#include "register/data/patient_folders.h"
#include "register/procedures/export_package.h"
#include "register/procedures/import_package.h"
#include "register/procedures/package_read.h"
#include "register/windows/ArqChk.h"
#include "register/windows/ImpExp.h"
#include "tracing/files/tracing_files.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// A file that cannot be opened yields a marker instead of empty bytes, so a missing file cannot
// pass for an empty one in a comparison.
QByteArray LerArq(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Hidden files are listed too, so a temporary file left beside the real ones breaks an exact
// comparison. The sort goes by character code: "00005-01.JPG" comes before "00005-1A.JPG", and
// that before "00005-A.JPG". Expected lists must be written in that order.
QStringList Nomes(const QString& pasta) {
    QStringList l = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    l.sort();
    return l;
}

// The number 777 is one that no test register uses, so a record that still holds it after an
// import was not renumbered. The remaining fields are there to show that they come through
// unchanged.
RegCad RegPacote(const char* nome, const char* sobr) {
    RegCad r;
    r.NrCd = 777;
    r.NomC = U(nome);
    r.Sobr = U(sobr);
    r.Obs1 = "trazido de outro consultório";
    r.DatN = 30000;
    r.Sexo = 2;
    return r;
}

// One slot's record in ZUVID.IMG: 1500 + 400 = 1900 bytes. Slot n therefore starts at (n - 1) *
// 1900, and the fill letter tells which slot or package a record came from.
QByteArray RegImg(char c) { return QByteArray(1500, c) + QByteArray(400, '\x01'); }

// A tracing with landmarks and one line, written by the tracing writer.
void GravarTracado(const QString& base, float x) {
    TracadoExame tra;
    tra.DataExame = 45000;
    tra.PtX[1] = x;
    tra.PtY[1] = 2.5f;
    tra.PtX[7] = 3.25f;
    tra.PtY[7] = x;
    tra.NumLinhas = 1;
    tra.NumPtsLinha[1] = 2;
    tra.LinhaX[1][1] = 1.0f;
    tra.LinhaY[1][1] = 1.0f;
    tra.LinhaX[1][2] = 4.0f;
    tra.LinhaY[1][2] = 4.0f;
    // The tracing is written with FrmEditavel at -1 and the earlier value is put back, so a test
    // can call this whatever edit mode it is about to examine.
    const int16_t antes = FrmEditavel;
    FrmEditavel = -1;
    ASSERT_EQ(GrvArqTra(base, tra, {}), 0);
    FrmEditavel = antes;
}

// Gives a test its own register folder, program folder, staging folder and outside folder. The
// base fixture is set up first because dir_ is needed for DirProg, and torn down last, after the
// globals no longer point into dir_.
class Import : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        ASSERT_TRUE(est_.Ok());
        antigoEdit_ = FrmEditavel;
        antigoProg_ = DirProg;
        // The program folder lies inside dir_. A test that wipes dir_ to start afresh has to
        // create this folder again.
        DirProg = dir_ + "PROG/";
        QDir().mkpath(DirProg);
        // Dialog handlers are a global queue. Clearing it before and after a test keeps an unused
        // handler from answering a dialog of the next one.
        ModalTeste::Limpar();
    }
    void TearDown() override {
        ModalTeste::Limpar();
        FrmEditavel = antigoEdit_;
        DirProg = antigoProg_;
        RegistroTeste::TearDown();
    }
    // A full package in the staging folder.
    void Pacote(const RegCad& r) {
        // In a package the patient's files carry the prefix 00000, which the import changes to the
        // target slot: 00000-01.JPG becomes 00003-01.JPG for slot 3. The label "Fim" marks the
        // package as ended.
        teste::GravarBytes(est_.Caminho() + "DSKKV-01.LBL", "Fim\r\n");
        teste::GravarBytes(est_.Caminho() + "ZUVID.DAT", r.grv());
        teste::GravarBytes(est_.Caminho() + "ZUVID.IMG", RegImg('P'));
        teste::GravarBytes(est_.Caminho() + "00000-01.JPG", "imagem 1 do pacote");
    }
    // Packages stand outside the data folder (the chooser refuses it).
    QString Fora(const QString& nome) { return fora_.path() + "/" + nome; }
    // A separate temporary directory, so that its content also survives the removal of dir_.
    QTemporaryDir fora_;
    // The staging folder that the import procedures read from. It lives as long as the test, so a
    // test that runs several packages through it has to empty or overwrite it between them.
    PastaPacote est_;
    int16_t antigoEdit_ = 0;
    QString antigoProg_;
};

}  // namespace

TEST_F(Import, ANewNameIsIncludedWithTheNextNumberAndADeletedSlot) {
    // Slot 3 has number 0, which marks it as deleted. The new patient must take that slot instead
    // of lengthening the register.
    Montar({Pac(1, 1, "MARIA", "SOUZA"), Pac(2, 2, "ZECA", "ALVES"), Pac(3, 0, "APAGADO")});
    // With OrdLista at 1 the list is in name order, so PosLista below is the patient's place by
    // name: CARLA comes before MARIA and ZECA, hence 1.
    OrdLista = 1;
    const RegCad r = RegPacote("CARLA", "SOUZA");
    Pacote(r);
    MsgTeste::Responder({"Incluir"});
    ASSERT_TRUE(ImpDadosPacEstagio(est_.Caminho(), dir_ + "PACOTE/"));
    ASSERT_GE(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{"Você vai incluir no cadastro o paciente", "CARLA"}));
    EXPECT_EQ(MsgTeste::Registros()[0].botoes, (QStringList{"Incluir", "Cancelar"}));
    RegCad esperado = r;
    esperado.NrCd = 3;
    EXPECT_EQ(LerRegCad(3).grv(), esperado.grv()) << "the record as packed, but its number";
    // The index holds slots, not patient numbers: slot 3 is CARLA, slot 1 MARIA, slot 2 ZECA.
    EXPECT_EQ(LerIndTodo(IndNome), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(PosLista, 1);
    EXPECT_TRUE(CadastroConsistente(dir_));
    EXPECT_EQ(LerArq(GetDirPac(dir_, 3) + "00003-01.JPG"), QByteArray("imagem 1 do pacote"));
    // There was no image file before, so the record of slot 3 must be found at 2 * 1900 = 3800,
    // behind room made for slots 1 and 2.
    EXPECT_EQ(Ler("ZUVID.IMG").mid(2 * 1900, 1900), RegImg('P'));
}

// The data file is compared whole and the image file must not even be created, so a write made
// before the question was answered would show here.
TEST_F(Import, CancelOrAnyOtherAnswerWritesNothing) {
    Montar({Pac(1, 1, "MARIA", "SOUZA")});
    Pacote(RegPacote("CARLA", "SOUZA"));
    const QByteArray antes = Ler("ZUVID.DAT");
    MsgTeste::Responder({"Cancelar"});
    EXPECT_FALSE(ImpDadosPacEstagio(est_.Caminho(), dir_));
    EXPECT_EQ(Ler("ZUVID.DAT"), antes);
    EXPECT_FALSE(QFileInfo::exists(dir_ + "ZUVID.IMG"));
}

TEST_F(Import, AnExistingNameIsReplacedInItsSlotWithItsNumber) {
    Montar({Pac(1, 42, "ANA SOUZA", "SOUZA"), Pac(2, 43, "BRUNO", "ALVES"), Pac(3, 44, "ANA PAULA", "PAULA")});
    OrdLista = 2;
    // The package spells the name in small letters and the register in capitals. They must still
    // match, while ANA PAULA, who shares the first name, must not.
    RegCad r = RegPacote("ana souza", "ZULU");
    Pacote(r);
    MsgTeste::Responder({"Substituir"});
    ASSERT_TRUE(ImpDadosPacEstagio(est_.Caminho(), dir_));
    EXPECT_EQ(Linhas(0), (QStringList{"O Paciente 42 - ana souza já existe no Cadastro.",
                                      "Você deseja Substituir os dados sobre o paciente já existente",
                                      "ou deseja incluir como se fosse um novo paciente."}));
    EXPECT_EQ(MsgTeste::Registros()[0].botoes, (QStringList{"Substituir", "Incluir", "Cancelar"}));
    // Everything is taken from the package except the number: 777 gives way to the 42 that the
    // slot already had.
    r.NrCd = 42;
    EXPECT_EQ(LerRegCad(1).grv(), r.grv());
    EXPECT_EQ(LerIndTodo(IndNrCad), (std::vector<int32_t>{1, 2, 3}));
    // Surname order is ALVES, PAULA, ZULU, which is slots 2, 3, 1. The replaced patient was
    // between neither before nor after by chance: its old surname SOUZA also sorted last, so the
    // index entry must hold the new key as well, which the consistency check covers.
    EXPECT_EQ(LerIndTodo(IndSobrenome), (std::vector<int32_t>{2, 3, 1})) << "moved to its new surname";
    EXPECT_EQ(PosLista, 3);
    EXPECT_TRUE(CadastroConsistente(dir_));
}

TEST_F(Import, IncludingAnExistingNameGivesASecondPatient) {
    Montar({Pac(1, 42, "ANA SOUZA", "SOUZA")});
    Pacote(RegPacote("ANA SOUZA", "SOUZA"));
    MsgTeste::Responder({"Incluir"});
    ASSERT_TRUE(ImpDadosPacEstagio(est_.Caminho(), dir_));
    // The number given is 1 although 42 is in use, so a new number is not simply the highest one
    // plus one.
    EXPECT_EQ(LerRegCad(2).NrCd, 1);
    EXPECT_EQ(LerIndTodo(IndNome).size(), 2u);
    EXPECT_TRUE(CadastroConsistente(dir_));
}

TEST_F(Import, APatientOpenElsewhereIsNotReplaced) {
    Montar({Pac(1, 42, "ANA SOUZA", "SOUZA")});
    QDir().mkpath(DirRede);
    // The lock file is prepared before the helper opens it. The lock is then taken for position 1,
    // the slot of the patient to be replaced.
    teste::GravarBytes(DirRede + "ZUVID.LKD", QByteArray(10, '\0'));
    // The lock is held by a separate process, as another workstation would hold it. It stays in
    // force until the end of the test, so the import meets it after the user has already chosen to
    // replace.
    LockHelper outro;
    QString motivo;
    ASSERT_TRUE(outro.Iniciar(&motivo)) << motivo.toStdString();
    const int nr = NumeroDe(outro.Comando("shared 1 " + DirRede + "ZUVID.LKD"));
    ASSERT_GT(nr, 0);
    ASSERT_EQ(outro.Travar(nr, 1), "ok");
    Pacote(RegPacote("ANA SOUZA", "OUTRO"));
    const QByteArray antes = Ler("ZUVID.DAT");
    // The second answer closes the notice about the patient in use; the import must end there and
    // not ask again.
    MsgTeste::Responder({"Substituir", "OK"});
    EXPECT_FALSE(ImpDadosPacEstagio(est_.Caminho(), dir_));
    ASSERT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(MsgTeste::Registros()[1].fig, "6");
    EXPECT_EQ(Linhas(1), (QStringList{"Este Paciente está em edição por outro usuário.",
                                      "Aguarde até que a edição do Paciente seja finalizada."}));
    EXPECT_EQ(Ler("ZUVID.DAT"), antes);
    EXPECT_FALSE(QFileInfo::exists(GetDirPac(dir_, 1) + "00001-01.JPG"));
}

// "Substituir" cut by a write that fails: the file and the reason are told, then what was not
// done (and ReOrdenar where an index was left behind); the import reports failure and takes
// no image in.
TEST_F(Import, AReplaceThatFailsPartwayTellsTheFileAndWhatWasNotDone) {
    const QString naoImportado = U("O paciente não foi importado.");
    const QString gravados = U("Os dados do paciente foram gravados, mas a sua importação não foi concluída.");
    const QString reordenar = U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema.");
    // Each case breaks one step of the replacement. What must be told depends on how far it got:
    // before the record is written nothing was imported, after it the data is saved but the import
    // is incomplete, and a broken index also calls for ReOrdenar.
    const struct Caso {
        const char* nome;
        std::function<void()> falhar;  // set up before the import
        int64_t limite;                // with the limit on file sizes (0: none)
        QStringList arquivo;           // the file's message
        QStringList depois;            // what follows it
        bool registroNovo;             // the record holds the package's data
    } casos[] = {
        {"a full disk at the record, part of it written",
         [] {},
         1024 + 100,
         {MsgErroVB(ErroNr::DiscoCheio), dir_ + "ZUVID.DAT"},
         {naoImportado},
         false},
        {"the surname index",
         [] { ParadaTeste::FalharArq("ZUVID.ISN"); },
         0,
         {MsgErroVB(ErroNr::ErroES), dir_ + "ZUVID.ISN"},
         {gravados, reordenar},
         true},
        {"the lock file refused: a folder in its place",
         [this] { QDir().mkpath(DirRede + "ZUVID.LKD"); },
         0,
         {MsgErroVB(ErroNr::AcessoNegado), dir_ + "REDE/ZUVID.LKD"},
         {naoImportado},
         false},
        {"the image register",
         [] { ParadaTeste::FalharArq("ZUVID.IMG"); },
         0,
         {MsgErroVB(ErroNr::ErroES), dir_ + "ZUVID.IMG"},
         {gravados},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The register's files are closed before their folder is removed, so that no open file
        // outlives the data it belongs to and the next Montar starts from new files.
        FecharArqsCad();
        QDir(dir_).removeRecursively();
        QDir().mkpath(DirProg);
        Montar({Pac(1, 42, "ANA SOUZA", "SOUZA"), Pac(2, 43, "BRUNO", "ALVES"), Pac(3, 44, "CARLA", "TAVARES")});
        teste::GravarBytes(dir_ + "ZUVID.IMG", RegImg('a') + RegImg('b') + RegImg('c'));
        const RegCad r = RegPacote("ANA SOUZA", "ZULU");
        Pacote(r);
        const QByteArray antes = Ler("ZUVID.DAT");
        MsgTeste::Limpar();
        // The first answer goes to the question; one OK follows for the message about the file and
        // one for the message about what was not done.
        MsgTeste::Responder({"Substituir", "OK", "OK"});
        bool importou = true;
        // The failure is armed after the register is built. Armed earlier, it would strike the
        // writes of Montar instead of those of the import.
        c.falhar();
        if (c.limite > 0) {
            // The limit lasts for this block, so later steps can write again. Slot 1 begins at
            // byte 1024 of ZUVID.DAT, behind the leading record, so 1024 + 100 lets 100 bytes of
            // the patient's record through before the write fails.
            const LimiteEscrita cheio(c.limite);
            importou = ImpDadosPacEstagio(est_.Caminho(), dir_);
        } else {
            importou = ImpDadosPacEstagio(est_.Caminho(), dir_);
        }
        // Switched off before the re-ordering below, which has to write the same files. A folder
        // put in place of the lock file stays, and the re-ordering must manage in spite of it.
        ParadaTeste::Desligar();
        EXPECT_FALSE(importou);
        QList<QStringList> vistas;
        for (const MsgRegistro& m : MsgTeste::Registros()) vistas << m.linhas;
        // The question is skipped and the rest compared as a whole list, so a missing, extra or
        // swapped message fails the test.
        EXPECT_EQ(vistas.mid(1), (QList<QStringList>{c.arquivo, c.depois}));
        EXPECT_EQ(MsgTeste::Registros().back().fig, "3");
        // When the record was not replaced, the data file must equal its earlier bytes in full. In
        // the full-disk case that means the 100 bytes that did get written have been put back.
        if (c.registroNovo)
            EXPECT_EQ(RTrimBr(LerRegCad(1).Sobr), "ZULU");
        else
            EXPECT_EQ(Ler("ZUVID.DAT"), antes);
        EXPECT_FALSE(QFileInfo::exists(GetDirPac(dir_, 1) + "00001-01.JPG")) << "nothing more after the failure";

        // The re-ordering lists the patient as its record now holds it.
        MsgTeste::Limpar();
        MsgTeste::Responder({"ReOrdenar", "OK", "OK"});
        EXPECT_TRUE(ReOrdenarCad(nullptr));
        EXPECT_TRUE(CadastroConsistente(dir_));
        // The number must still be 42 in every case, whether the record now holds the old data or
        // the package's.
        EXPECT_EQ(LerRegCad(1).NrCd, 42);
    }
}

TEST_F(Import, PackagesWithoutAPatientAreRefused) {
    Montar({Pac(1, 1, "MARIA", "SOUZA")});
    // Each row is one package: whether it has a label, the bytes of its patient record, and the
    // message expected. An empty record stands for a file that is not there at all.
    struct Caso {
        const char* rotulo;
        bool label;
        QByteArray dat;
        QStringList linhas;
    };
    // The message names the folder passed as second argument, in capitals and without its closing
    // slash, not the staging folder that is really read. The call below passes it in small letters
    // to show the conversion.
    const QString semDados = U("A pasta [") + (dir_ + "PACOTE").toUpper() + U("] não contém dados de nenhum paciente.");
    const std::vector<Caso> casos = {
        {"no label", false, RegPacote("CARLA", "").grv(), {semDados}},
        {"no record", true, QByteArray(), {semDados}},
        {"short record", true, QByteArray(1000, 'x'), {semDados}},
        {"bad name", true, RegPacote(" CARLA", "").grv(), {U("Nome [ CARLA] fora do padrão."), U("O paciente não foi importado.")}},
        {"empty name", true, RegPacote("", "").grv(), {U("Nome [] fora do padrão."), U("O paciente não foi importado.")}},
    };
    const QByteArray antes = Ler("ZUVID.DAT");
    for (const Caso& c : casos) {
        est_.Esvaziar();
        MsgTeste::Limpar();
        // Answers that would accept an import are queued although no question should come. A
        // package wrongly let through would then be included, and the message count and the data
        // file would reveal it.
        MsgTeste::Responder({"Incluir", "Incluir"});
        if (c.label) teste::GravarBytes(est_.Caminho() + "DSKKV-01.LBL", "Fim\r\n");
        if (!c.dat.isEmpty()) teste::GravarBytes(est_.Caminho() + "ZUVID.DAT", c.dat);
        EXPECT_FALSE(ImpDadosPacEstagio(est_.Caminho(), dir_ + "pacote/")) << c.rotulo;
        // Checked before the lines are read, since Linhas(0) needs a message to look at.
        ASSERT_EQ(MsgTeste::Registros().size(), 1u) << c.rotulo;
        EXPECT_EQ(Linhas(0), c.linhas) << c.rotulo;
        EXPECT_EQ(Ler("ZUVID.DAT"), antes) << c.rotulo;
    }
}

TEST_F(Import, ImagesReplaceTheSlotsImagesAndPadTheImageFile) {
    Montar({Pac(1, 1, "MARIA")});
    teste::GravarBytes(dir_ + "ZUVID.IMG", RegImg('a') + RegImg('b'));
    // The slot starts with images 03 and 04, the analysis and report files of image 03, and names
    // with letters after the dash. The numbered ones must go, even those the package has no
    // successor for; 1A and A are not image numbers and must stay.
    const QString p = GetDirPac(dir_, 5);
    for (const char* n : {"00005-03.JPG", "00005-04.BMP", "00005-03.LA6", "00005-03.LAU", "00005-1A.JPG",
                          "00005-1A.LAU", "00005-A.JPG"})
        teste::GravarBytes(p + n, "old");
    teste::GravarBytes(est_.Caminho() + "ZUVID.IMG", RegImg('P'));
    teste::GravarBytes(est_.Caminho() + "00000-01.JPG", "new jpg");
    teste::GravarBytes(est_.Caminho() + "00000-01.LA6", "new la6");
    ImpImgPac(est_.Caminho(), 5);
    // The old reports go with the old images: none is left to be shown for another image.
    EXPECT_EQ(Nomes(p), (QStringList{"00005-01.JPG", "00005-01.LA6", "00005-1A.JPG", "00005-1A.LAU", "00005-A.JPG"}));
    const QByteArray img = Ler("ZUVID.IMG");
    // The file held two records and the import is for slot 5, so records 3 and 4 have to be made
    // up: 5 * 1900 = 9500 bytes in all.
    ASSERT_EQ(img.size(), 5 * 1900);
    EXPECT_EQ(img.left(1900), RegImg('a'));
    // The records between take the default image names and no dates.
    CnfImg cnf;
    CnfImgPadrao(cnf);
    const QByteArray padrao = ImgNomeDataPadrao(cnf).Bytes();
    // Two names fill the first 30 bytes, so a name takes 15, padded with spaces. The dates begin
    // at byte 1500 as 4-byte little-endian numbers, where -700000 stands for no date.
    EXPECT_EQ(padrao.left(30), QByteArray("Frente 1       Perfil Dir 1   "));
    EXPECT_EQ(padrao.mid(1500, 4), QByteArray::fromHex("a051f5ff"));  // -700000
    EXPECT_EQ(img.mid(2 * 1900, 1900), padrao);
    EXPECT_EQ(img.mid(3 * 1900, 1900), padrao);
    EXPECT_EQ(img.mid(4 * 1900), RegImg('P'));

    // A package without images empties the slot's images and reports and keeps its record.
    teste::GravarBytes(p + "00005-01.LAU", "report of image 1");
    // The staging folder now has neither pictures nor ZUVID.IMG. The two are handled apart: no
    // pictures means the slot's pictures go, no record means the slot's record is left alone.
    est_.Esvaziar();
    ImpImgPac(est_.Caminho(), 5);
    EXPECT_EQ(Nomes(p), (QStringList{"00005-1A.JPG", "00005-1A.LAU", "00005-A.JPG"}));
    EXPECT_EQ(Ler("ZUVID.IMG").mid(4 * 1900), RegImg('P'));
}

TEST_F(Import, ExamNamesAndExistence) {
    // Exams come in groups of five: (n - 1) / 5 gives the kind and (n - 1) % 5 + 1 the place
    // within it. For 7 that is 6 / 5 = 1, the Frontal group, and 6 % 5 + 1 = 2, so the second
    // Frontal exam.
    const std::pair<int, const char*> casos[] = {{1, "1º Exame Lateral"}, {2, "2º Exame Lateral"},
                                                 {7, "2º Exame Frontal"}, {15, "5º Exame Modelo"},
                                                 {16, "1º Exame Carpal"}, {25, "5º Exame Sorriso"}};
    for (const auto& [n, nome] : casos) EXPECT_EQ(NomeExame(static_cast<int16_t>(n)), U(nome)) << n;
    teste::GravarBytes(est_.Caminho() + "00000!B.JPG", "x");
    teste::GravarBytes(est_.Caminho() + "00000-C.TC6", "x");
    // The exam number picks a letter, 1 for A, 2 for B, 3 for C. A picture named with "!" or a
    // tracing file alone is enough for the exam to exist, and the slot number must match the
    // file's prefix.
    EXPECT_FALSE(ExisteExame(est_.Caminho(), 0, 1));
    EXPECT_TRUE(ExisteExame(est_.Caminho(), 0, 2));
    EXPECT_TRUE(ExisteExame(est_.Caminho(), 0, 3));
    EXPECT_FALSE(ExisteExame(est_.Caminho(), 4, 2));
}

TEST_F(Import, ExamsAskBeforeOverwritingAndTodosStopsAsking) {
    Montar({Pac(1, 1, "MARIA")});
    const QString p = GetDirPac(dir_, 4);
    // Exam-side records in ZUVID.IEP are 20 bytes long, so four of them end with slot 4, whose
    // record starts at 3 * 20 = 60.
    QByteArray iep(4 * 20, '\x05');
    teste::GravarBytes(dir_ + "ZUVID.IEP", iep);
    teste::GravarBytes(p + "00004-B.JPG", "old B");      // exam 2 exists
    teste::GravarBytes(p + "00004!C.JPG", "old C");      // exam 3 exists
    teste::GravarBytes(p + "00004-D.JPG", "old D");      // exam 4 exists
    teste::GravarBytes(est_.Caminho() + "00000-B.JPG", "new B");
    teste::GravarBytes(est_.Caminho() + "00000!B.JPG", "");  // empty: not copied
    teste::GravarBytes(est_.Caminho() + "00000-C.JPG", "new C");
    teste::GravarBytes(est_.Caminho() + "00000-D.JPG", "new D");
    // Exam 5 comes as a tracing with no picture and has no counterpart in the slot, so it must
    // come in without a question.
    GravarTracado(est_.Caminho() + "00000-E", 1.5f);
    // Exams run from 1 to 25, letters A to Y. Z lies just past them and 3 is not a letter, so
    // neither file may be copied.
    teste::GravarBytes(est_.Caminho() + "00000-Z.JPG", "never");
    teste::GravarBytes(est_.Caminho() + "00000-3.JPG", "never");
    teste::GravarBytes(est_.Caminho() + "ZUVID.IEP", QByteArray(20, '\x09'));
    FrmEditavel = 0;
    MsgTeste::Responder({"Não Sobrepor", "Todos"});
    ASSERT_TRUE(ImpExamesPac(est_.Caminho(), 4, -1, true));
    ASSERT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(Linhas(0), (QStringList{"O 2º Exame Lateral já existe no cadastro deste paciente.",
                                      "Você deseja Sobrepor este exame assim mesmo ?"}));
    EXPECT_EQ(MsgTeste::Registros()[0].botoes, (QStringList{"Não Sobrepor", "Sobrepor", "Todos", "Cancelar"}));
    EXPECT_EQ(Linhas(1)[0], "O 3º Exame Lateral já existe no cadastro deste paciente.");
    EXPECT_EQ(LerArq(p + "00004-B.JPG"), QByteArray("old B"));
    EXPECT_EQ(LerArq(p + "00004-C.JPG"), QByteArray("new C"));
    EXPECT_FALSE(QFileInfo::exists(p + "00004!C.JPG")) << "the exam is replaced whole";
    EXPECT_EQ(LerArq(p + "00004-D.JPG"), QByteArray("new D"));
    EXPECT_TRUE(QFileInfo::exists(p + "00004-E.TC6"));
    EXPECT_TRUE(QFileInfo::exists(p + "00004-E.DAN"));
    EXPECT_FALSE(QFileInfo::exists(p + "00004-Z.JPG"));
    EXPECT_FALSE(QFileInfo::exists(p + "00004-3.JPG"));
    // The record of the package replaces that of slot 4 even though one exam was declined;
    // declining an exam does not stop the import.
    EXPECT_EQ(Ler("ZUVID.IEP").mid(3 * 20), QByteArray(20, '\x09'));
    // FrmEditavel at 0 does not hold back an import whose caller passes -1, and it must be found
    // unchanged afterwards.
    EXPECT_EQ(FrmEditavel, 0);
}

// Exams are taken in order, so those before the question are already on disk when the user cancels
// and are not taken back. The ZUVID.IEP record must not have been written by then, or it would
// describe exams that did not come in.
TEST_F(Import, CancelAtTheExamQuestionKeepsTheSkeletalRecord) {
    Montar({Pac(1, 1, "MARIA")});
    const QString p = GetDirPac(dir_, 2);
    teste::GravarBytes(dir_ + "ZUVID.IEP", QByteArray(40, '\x05'));
    teste::GravarBytes(p + "00002-B.JPG", "old B");
    teste::GravarBytes(est_.Caminho() + "00000-A.JPG", "new A");
    teste::GravarBytes(est_.Caminho() + "00000-B.JPG", "new B");
    teste::GravarBytes(est_.Caminho() + "ZUVID.IEP", QByteArray(20, '\x09'));
    // Both edit modes are tried because leaving through the cancel path must hand FrmEditavel back
    // just as the normal end does.
    for (int16_t edit : {int16_t(0), int16_t(-1)}) {
        FrmEditavel = edit;
        MsgTeste::Limpar();
        MsgTeste::Responder({"Cancelar"});
        EXPECT_FALSE(ImpExamesPac(est_.Caminho(), 2, -1, true));
        EXPECT_EQ(LerArq(p + "00002-A.JPG"), QByteArray("new A")) << "exams before the question came in";
        EXPECT_EQ(LerArq(p + "00002-B.JPG"), QByteArray("old B"));
        EXPECT_EQ(Ler("ZUVID.IEP"), QByteArray(40, '\x05'));
        EXPECT_EQ(FrmEditavel, edit);
    }
    // A consult-only caller writes nothing.
    QFile::remove(p + "00002-A.JPG");
    EXPECT_FALSE(ImpExamesPac(est_.Caminho(), 2, 0, false));
    EXPECT_FALSE(QFileInfo::exists(p + "00002-A.JPG"));
}

namespace {

// Slot 123 of a data folder with images, exams, tracings and both records.
void MontarOrigem(const QString& dados) {
    // Records are written for slots 1 to 123, so the one to export ends the file. Their contents
    // vary by slot, which makes a record read at a wrong offset stand out: slot 123 has the letter
    // 'A' + 123 % 20 = 'D', and its neighbours C and B.
    QByteArray img, iep;
    for (int s = 1; s <= 123; ++s) {
        img += RegImg(static_cast<char>('A' + s % 20));
        iep += QByteArray(20, static_cast<char>(s));
    }
    teste::GravarBytes(dados + "ZUVID.IMG", img);
    teste::GravarBytes(dados + "ZUVID.IEP", iep);
    const QString p = GetDirPac(dados, 123);
    // Each file ends with its own name, so two files of the same length and fill still differ and
    // a swap would be noticed.
    for (const char* n : {"00123-01.JPG", "00123-02.BMP", "00123-01.LA6", "00123-A.JPG", "00123!A.JPG", "00123-G.JPG"})
        teste::GravarBytes(p + n, QByteArray(2500, n[7]) + n);
    GravarTracado(p + "00123-A", 1.25f);
    GravarTracado(p + "00123-G", 2.75f);
}

}  // namespace

// Exports slot 123 of one data folder and imports it as slot 7 of another, once as loose files in
// a folder, once zipped and once across several disks. Different slots on both sides prove that
// prefixes and record offsets are converted in both directions.
TEST_F(Import, RoundTripThroughEveryFormIsByteIdentical) {
    const QString a = dir_ + "A/";
    MontarOrigem(a);
    for (int forma = 0; forma < 3; ++forma) {
        SCOPED_TRACE(forma);
        const QString b = dir_ + QStringLiteral("B%1/").arg(forma);
        QDir().mkpath(b);
        teste::DriveDouble drv;
        // The three image files take 2512 bytes each and ZUVID.IMG another 1900, together 9436, so
        // 9000 bytes cannot hold the image package and a second disk is needed.
        drv.Capacidade(9000);
        drv.Inserir(1);
        const QString alvo = forma == 2 ? drv.Raiz() : dir_ + QStringLiteral("ALVO%1/").arg(forma);
        QDir().mkpath(CaminhoReal(alvo));
        // Images (2) and exams (3) travel as separate packages into the same target and the same
        // destination slot, so the second import must not disturb what the first brought in.
        for (int16_t parte : {int16_t(2), int16_t(3)}) {
            // Export from A.
            DirDados = a;
            RCadPac = 123;
            NomePac = "ANA SOUZA";
            PastaPacote est;
            if (parte == 2) ExpImgPac(est.Caminho());
            else ExpExamesPac(est.Caminho());
            const int16_t zip = forma == 1 ? 1 : 0;
            if (zip) ASSERT_TRUE(ExpZip(est.Caminho(), parte));
            MsgTeste::Limpar();
            MsgTeste::Responder({"OK", "OK", "OK", "OK"});
            int16_t cancelado = 0;
            // The export may have ended with a later disk in the drive. Disk 1 is put back before
            // each direction, since both start from the first.
            drv.Inserir(1);
            ExpDisquetes(est.Caminho(), alvo, cancelado, zip ? "" : "00000-00.JPG/00000-99.JPG 00000-*.LA6 ZUVID.IMG", zip);
            ASSERT_EQ(cancelado, 0);
            if (forma == 2) EXPECT_GT(drv.Atual(), 1) << "the package spans disks";
            // Import into B, slot 7.
            DirDados = b;
            PastaPacote est2;
            MsgTeste::Limpar();
            MsgTeste::Responder({"OK", "OK", "OK", "OK"});
            drv.Inserir(1);
            // A zipped package is found by the name that the export built from the part and the
            // patient's name, so NomePac must still be what it was during the export.
            const QString arq = zip ? NomeArqPacote(parte, NomePac) : QString();
            ASSERT_TRUE(ImpPacote(alvo, -1, arq, est2.Caminho(), zip, cancelado));
            if (parte == 2) ImpImgPac(est2.Caminho(), 7);
            else ASSERT_TRUE(ImpExamesPac(est2.Caminho(), 7, -1, true));
        }
        // The slot number is the first five characters of a file name. Cutting it off leaves the
        // part that must be the same on both sides.
        const QString pa = GetDirPac(a, 123), pb = GetDirPac(b, 7);
        QStringList esperados;
        for (const QString& n : Nomes(pa)) esperados << "00007" + n.mid(5);
        EXPECT_EQ(Nomes(pb), esperados);
        for (const QString& n : Nomes(pa)) EXPECT_EQ(LerArq(pb + "00007" + n.mid(5)), LerArq(pa + n)) << n.toStdString();
        // No length is given on the left, so the destination file must also end with slot 7. The
        // source is read at 122 * 1900, the record of slot 123.
        EXPECT_EQ(LerArq(b + "ZUVID.IMG").mid(6 * 1900), LerArq(a + "ZUVID.IMG").mid(122 * 1900, 1900));
        EXPECT_EQ(LerArq(b + "ZUVID.IEP").mid(6 * 20), LerArq(a + "ZUVID.IEP").mid(122 * 20, 20));
    }
}

namespace {
// The chooser answered: a folder, then the file of the given row (-1: none) and OK.
void EscolherNoSeletor(const QString& pasta, int linha, int16_t zip = -1) {
    // The handler runs later, when the chooser opens, so it holds copies of its arguments. The
    // cast relies on the chooser being the next dialog to open. The folder is set before the row,
    // because rows belong to that folder's list; a zip of -1 leaves the option as the dialog has
    // it.
    ModalTeste::Enfileirar([pasta, linha, zip](QDialog& d) {
        auto& dlg = static_cast<ImpExp&>(d);
        dlg.SetPasta(pasta);
        if (linha >= 0) dlg.File->setCurrentRow(linha);
        if (zip >= 0) dlg.OpZip[zip]->setChecked(true);
        dlg.Ok_Click();
    });
}
}  // namespace

TEST_F(Import, AFullPackageZippedByAPeerComesInAsANewPatient) {
    Montar({Pac(1, 1, "MARIA", "SOUZA")});
    // Built as the family's other products build it: every file flat, the label inside.
    const QString fonte = Fora("FONTE/"), pasta = Fora("PACOTES/");
    QDir().mkpath(pasta);
    RegCad r = RegPacote("ANA SOUZA", "SOUZA");
    teste::GravarBytes(fonte + "DSKKV-01.LBL", "Fim\r\n");
    teste::GravarBytes(fonte + "ZUVID.DAT", r.grv());
    teste::GravarBytes(fonte + "ZUVID.IMG", RegImg('P'));
    teste::GravarBytes(fonte + "ZUVID.IEP", QByteArray(20, '\x03'));
    teste::GravarBytes(fonte + "00000-01.JPG", "imagem");
    teste::GravarBytes(fonte + "00000-A.JPG", "exame");
    teste::GravarBytes(fonte + "CLINICA.XYZ", "other product's file");
    ASSERT_TRUE(ZipCriarDePasta(fonte, pasta + "KV-CAD ANA SOUZA.ZIP").ok);

    // No zip option is passed, yet the remembered choice checked at the end is 1 and the folder is
    // the one picked here.
    EscolherNoSeletor(pasta, 0);
    MsgTeste::Responder({"Incluir"});
    ImpTodosDadosPac();
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
    // The question about including is the one message allowed, so a file of another product in the
    // package must be passed over silently.
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    r.NrCd = 2;
    EXPECT_EQ(LerRegCad(2).grv(), r.grv());
    EXPECT_TRUE(CadastroConsistente(dir_));
    const QString p = GetDirPac(dir_, 2);
    EXPECT_EQ(Nomes(p), (QStringList{"00002-01.JPG", "00002-A.JPG"}));
    // Slot 2 starts at byte 20 of ZUVID.IEP, behind room for slot 1, which had no record until
    // now.
    EXPECT_EQ(Ler("ZUVID.IEP").mid(20), QByteArray(20, '\x03'));
    QString lembrada;
    int16_t escolha = 0;
    LerImpExpCnf(lembrada, escolha);
    EXPECT_EQ(lembrada, pasta);
    EXPECT_EQ(escolha, 1);
}

// A folder with a loose picture is opened but no row is chosen. Pressing OK must give the notice
// and leave the register with its one patient.
TEST_F(Import, TheFullImportNeedsAChosenFile) {
    Montar({Pac(1, 1, "MARIA", "SOUZA")});
    const QString pasta = Fora("V5/");
    teste::GravarBytes(pasta + "00000-01.JPG", "x");
    EscolherNoSeletor(pasta, -1);
    MsgTeste::Responder({"OK"});
    ImpTodosDadosPac();
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), QStringList{U("Você não selecionou nenhum arquivo de paciente para importar.")});
    EXPECT_EQ(LerIndTodo(IndNome).size(), 1u);
}

TEST_F(Import, TheImageWindowsZippedExportRoad) {
    MontarOrigem(dir_);
    RCadPac = 123;
    // The name holds a slash and a backslash, which would lead into other folders. Both become "_"
    // while the dots stay, so the archive lands directly in the chosen folder.
    NomePac = "ANA/..\\X";
    const QString alvo = Fora("ALVO/");
    QDir().mkpath(alvo);
    EscolherNoSeletor(alvo, -1, 1);
    ASSERT_TRUE(ExportarPacote(2, "00000-00.JPG/00000-99.JPG 00000-*.LAU 00000-*.LA6 ZUVID.IMG"));
    EXPECT_EQ(Nomes(alvo), QStringList{"KV-IMG ANA_.._X.ZIP"});
    QStringList m = ZipNomes(alvo + "KV-IMG ANA_.._X.ZIP");
    m.sort();
    // The end label travels inside the archive. The exams and tracings of the same slot must stay
    // out, since part 2 is the images.
    EXPECT_EQ(m, (QStringList{"00000-01.JPG", "00000-01.LA6", "00000-02.BMP", "DSKKV-01.LBL", "ZUVID.IMG"}));
}

// The export's copy onto the target that the disk did not take (its write, sync or close failing
// as a removable disk or a share fails them): the export stops and says it once with the file, no
// file has that name on the target, and a package of loose files never gets its "Fim" label.
TEST_F(Import, AnExportWhoseCopyTheDiskDidNotTakeStopsWithoutItsEndLabel) {
    MontarOrigem(dir_);
    RCadPac = 123;
    NomePac = "ANA SOUZA";
    const QString lista = "00000-00.JPG/00000-99.JPG 00000-*.LAU 00000-*.LA6 ZUVID.IMG";
    // The label of a loose package is written twice, first as "Continua..." and at the end as
    // "Fim". A vez of 2 therefore lets the first version through and fails the closing one.
    const struct Caso {
        int16_t zip;
        QString arq;
        EtapaGravacao etapa;
        int sistema;
        int vez = 1;  // the write of that file that fails
    } casos[] = {
        {0, "00000-02.BMP", EtapaGravacao::Escrita, ENOSPC},
        {0, "00000-02.BMP", EtapaGravacao::Fechamento, EIO},
        {0, "DSKKV-01.LBL", EtapaGravacao::Sincronia, EIO, 2},  // its "Fim"
        {0, "DSKKV-01.LBL", EtapaGravacao::Fechamento, EIO, 2},
        {1, "KV-IMG ANA SOUZA.ZIP", EtapaGravacao::Fechamento, EIO},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arq.toStdString() + " " + std::to_string(static_cast<int>(c.etapa)));
        // A folder of its own for each case, so files from an earlier one cannot satisfy the
        // checks.
        const QString alvo = Fora(QStringLiteral("ALVO%1/").arg(++n));
        QDir().mkpath(alvo);
        EscolherNoSeletor(alvo, -1, c.zip);
        int vez = 0;
        // The counter moves only when the name matches, because && stops at the first false part.
        // The handler refers to locals of this pass, so it must be switched off before they go.
        ParadaTeste::FalharGravacao(c.etapa,
                                    [&](const QString& a) { return a == alvo + c.arq && ++vez == c.vez ? c.sistema : 0; });
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        EXPECT_FALSE(ExportarPacote(2, lista));
        ParadaTeste::Desligar();
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(Linhas(0).value(0), "Não foi possível gravar [" + c.arq + "].");
        // When the second write of the label fails, the file from the first write is still there,
        // so its absence can be asked for only with vez at 1.
        if (c.vez == 1) EXPECT_FALSE(QDir(alvo).entryList(QDir::Files | QDir::Hidden).contains(c.arq));
        // The first version of the label must still be readable in full: a failed rewrite may not
        // damage the file it was to replace. It also tells a reader that the package is not
        // complete.
        if (c.zip == 0) EXPECT_EQ(LerArq(alvo + "DSKKV-01.LBL"), QByteArray("Continua...\r\n"));
        EXPECT_EQ(QDir(alvo).entryList(QDir::Hidden | QDir::Files, QDir::Name).filter(QRegularExpression("^\\.")),
                  QStringList()) << "nothing left beside";
        // Done again unhindered, the package is whole.
        EscolherNoSeletor(alvo, -1, c.zip);
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        EXPECT_TRUE(ExportarPacote(2, lista));
        EXPECT_TRUE(MsgTeste::Registros().empty());
        if (c.zip == 0) EXPECT_EQ(LerArq(alvo + "DSKKV-01.LBL"), QByteArray("Fim\r\n"));
        EXPECT_TRUE(QDir(alvo).entryList(QDir::Files).contains(c.arq));
    }
}

// The package's files are synced once, by the sync of the disk they went to: when the disk does not
// take them, the export stops there, says it with the folder and why, and writes no end label.
TEST_F(Import, AnExportWhoseDiskSyncFailsStopsWithoutItsEndLabel) {
    MontarOrigem(dir_);
    RCadPac = 123;
    NomePac = "ANA SOUZA";
    const QString lista = "00000-00.JPG/00000-99.JPG 00000-*.LAU 00000-*.LA6 ZUVID.IMG";
    const struct Caso {
        int16_t zip;
        int sistema;
        QString razao;
    } casos[] = {
        {0, EIO, "Erro de Leitura/Gravação em um periférico"},
        {0, ENOSPC, "Disco cheio"},
        {1, EIO, "Erro de Leitura/Gravação em um periférico"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.zip) + " " + std::to_string(c.sistema));
        const QString alvo = Fora(QStringLiteral("SYNC%1/").arg(++n));
        QDir().mkpath(alvo);
        EscolherNoSeletor(alvo, -1, c.zip);
        // The failure is tied to the folder itself, not to a file. The copies succeed one by one
        // and the loss comes to light at the folder's sync, which has to happen before the label
        // is changed to "Fim".
        ParadaTeste::FalharGravacao(EtapaGravacao::Pasta, [&](const QString& a) { return a == alvo ? c.sistema : 0; });
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        EXPECT_FALSE(ExportarPacote(2, lista));
        ParadaTeste::Desligar();
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(Linhas(0), (QStringList{"Não foi possível gravar [" + alvo + "].", c.razao,
                                          "A exportação foi interrompida."}));
        // The copied files may be there, but the label still says that more is to come, so the
        // folder cannot be taken for a complete package.
        if (c.zip == 0) EXPECT_EQ(LerArq(alvo + "DSKKV-01.LBL"), QByteArray("Continua...\r\n"));
        EscolherNoSeletor(alvo, -1, c.zip);
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        EXPECT_TRUE(ExportarPacote(2, lista));
        EXPECT_TRUE(MsgTeste::Registros().empty());
        if (c.zip == 0) EXPECT_EQ(LerArq(alvo + "DSKKV-01.LBL"), QByteArray("Fim\r\n"));
    }
}

// The import's copy of a picture that the disk did not take: the import stops there and says it
// once with the file, and the exam's old picture is kept.
TEST_F(Import, AnImportStopsAtACopyTheDiskDidNotTake) {
    Montar({Pac(1, 1, "MARIA")});
    const QString p = GetDirPac(dir_, 4);
    teste::GravarBytes(dir_ + "ZUVID.IEP", QByteArray(4 * 20, '\x05'));
    teste::GravarBytes(est_.Caminho() + "00000-B.JPG", "new B");
    teste::GravarBytes(est_.Caminho() + "00000-01.JPG", "new 1");
    teste::GravarBytes(est_.Caminho() + "ZUVID.IMG", RegImg('P'));
    FrmEditavel = 0;
    const struct Caso {
        EtapaGravacao etapa;
        int sistema;
    } casos[] = {{EtapaGravacao::Escrita, ENOSPC}, {EtapaGravacao::Sincronia, EIO}, {EtapaGravacao::Fechamento, EIO}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.etapa));
        // Written anew for each case, so the check for the old picture does not depend on the case
        // before.
        teste::GravarBytes(p + "00004-B.JPG", "old B");
        // The failure strikes any file written in the patient's folder. ZUVID.IEP and ZUVID.IMG
        // lie outside it and are not affected.
        ParadaTeste::FalharGravacao(c.etapa, [&](const QString& a) { return a.startsWith(p) ? c.sistema : 0; });
        MsgTeste::Limpar();
        // The user agreed to overwrite, and still the old picture must survive: it may be given up
        // only once the new one is safely on disk.
        MsgTeste::Responder({"Sobrepor"});
        EXPECT_FALSE(ImpExamesPac(est_.Caminho(), 4, -1, true));
        ASSERT_EQ(MsgTeste::Registros().size(), 2u);
        EXPECT_EQ(Linhas(1).value(0), "Não foi possível gravar [00004-B.JPG].");
        EXPECT_EQ(LerArq(p + "00004-B.JPG"), QByteArray("old B"));
        // The same failure stays armed for the image import, which asks no question, so its single
        // message is the one about the file.
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        EXPECT_FALSE(ImpImgPac(est_.Caminho(), 4));
        ParadaTeste::Desligar();
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(Linhas(0).value(0), "Não foi possível gravar [00004-01.JPG].");
        EXPECT_FALSE(QFileInfo::exists(p + "00004-01.JPG"));
        EXPECT_EQ(Nomes(p), QStringList{"00004-B.JPG"}) << "nothing left beside";
    }
}

// Two workstations export from one program folder at once: each its own package.
TEST(ExchangeChild, ChildEntry) {
    if (qEnvironmentVariable("LUMENO_EXP_DADOS").isEmpty()) GTEST_SKIP() << "only in a child process";
    DirDados = qEnvironmentVariable("LUMENO_EXP_DADOS");
    DirProg = qEnvironmentVariable("LUMENO_EXP_PROG");
    RCadPac = qEnvironmentVariable("LUMENO_EXP_SLOT").toInt();
    NomePac = "P" + QString::number(RCadPac);
    const QString alvo = qEnvironmentVariable("LUMENO_EXP_ALVO");
    // Several rounds make it likely that the two processes export at the same moment. Each round
    // has a new staging folder, and a failure in any of them gives the child a nonzero exit code.
    for (int vez = 0; vez < 5; ++vez) {
        PastaPacote est;
        ASSERT_TRUE(est.Ok());
        ExpImgPac(est.Caminho());
        int16_t cancelado = 0;
        ExpDisquetes(est.Caminho(), alvo, cancelado, "00000-00.JPG/00000-99.JPG ZUVID.IMG", 0);
        ASSERT_EQ(cancelado, 0);
    }
}

TEST_F(Import, TwoProcessesExportingAtOnceKeepTheirPackagesApart) {
    // Each slot's pictures are filled with the slot number and its image record with a letter of
    // its own, so a single file taken from the other process would be recognised by content.
    const int slotsExp[2] = {11, 12};
    QByteArray img;
    for (int s = 1; s <= 12; ++s) img += RegImg(static_cast<char>('a' + s));
    teste::GravarBytes(dir_ + "ZUVID.IMG", img);
    for (int s : slotsExp)
        for (int i = 0; i < 40; ++i)
            teste::GravarBytes(GetDirPac(dir_, s) + QStringLiteral("%1-%2.JPG").arg(s, 5, 10, QChar('0')).arg(i, 2, 10, QChar('0')),
                   QByteArray(20000, static_cast<char>(s)));
    QProcess proc[2];
    for (int k = 0; k < 2; ++k) {
        const QString alvo = dir_ + QStringLiteral("ALVO%1/").arg(k);
        QDir().mkpath(alvo);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LUMENO_EXP_DADOS", dir_);
        env.insert("LUMENO_EXP_PROG", DirProg);
        env.insert("LUMENO_EXP_SLOT", QString::number(slotsExp[k]));
        env.insert("LUMENO_EXP_ALVO", alvo);
        proc[k].setProcessEnvironment(env);
        // Both children are started before either is waited for; waiting inside this loop would
        // run them one after the other.
        proc[k].start(QCoreApplication::applicationFilePath(),
                      {"--gtest_filter=ExchangeChild.ChildEntry"});
    }
    for (QProcess& p : proc) {
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    }
    for (int k = 0; k < 2; ++k) {
        const QString alvo = dir_ + QStringLiteral("ALVO%1/").arg(k);
        // 40 pictures, ZUVID.IMG and the label make 42 files. A higher count would mean leftovers
        // or files of the other export.
        EXPECT_EQ(Nomes(alvo).size(), 42);
        EXPECT_EQ(LerArq(alvo + "00000-07.JPG"), QByteArray(20000, static_cast<char>(slotsExp[k])));
        EXPECT_EQ(LerArq(alvo + "ZUVID.IMG"), RegImg(static_cast<char>('a' + slotsExp[k])));
    }
    EXPECT_EQ(Nomes(DirProg), QStringList{}) << "nothing is staged in the program folder";
}

// A disk that fills while the register keeps a slot's data aside (re-ordering in the
// checkup window, a package's patient into a reused slot): the step is refused with its
// message and nothing of the register changes.
TEST_F(Import, KeepingASlotsDataAsideOnAFullDiskIsToldAndChangesNothing) {
    // Lists files at any depth below SOBRAS, where data kept aside goes. After a refused step it
    // must be empty: a copy cut short may not remain there.
    auto sobras = [&] {
        QStringList l;
        for (QDirIterator it(dir_ + "SOBRAS", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            l << it.next();
        return l;
    };
    const struct Caso {
        const char* nome;
        std::function<void()> acao;
        QStringList respostas;
        QString linha;   // the failure's message, first line
    } casos[] = {
        // "ReOrdenar" in the checkup window: 104 slots, 100 counted, the cut four go aside first.
        {"re-ordering a register longer than its count",
         [] {
             // The handler is queued before the window opens because AbrirArqChk runs it as a
             // dialog. It presses the button and then closes the window, which lets the call
             // return.
             ModalTeste::Enfileirar([](QDialog& d) {
                 static_cast<ArqChk&>(d).ReIndex_Click();
                 d.close();
             });
             AbrirArqChk(0);
         },
         {"ReOrdenar", "Tot: 100", "OK"},
         MsgErroVB(ErroNr::ErroES)},
        // A package's patient included into the slot a deleted patient left.
        {"including a package's patient into a reused slot",
         [&] { ImpDadosPacEstagio(est_.Caminho(), dir_ + "PACOTE/"); },
         {"Incluir", "OK", "OK"},
         MsgErroVB(ErroNr::DiscoCheio)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FecharArqsCad();
        QDir(dir_).removeRecursively();
        QDir().mkpath(DirProg);
        std::vector<mundo::PacienteMundo> p = {Pac(1, 1, "MARIA"), Pac(2, 2, "ZECA"), Pac(3, 0, "APAGADO")};
        // Slots 4 to 104 join the first three, four more than the count of 100 written below. Slot
        // 3 is the deleted one that the second case reuses.
        for (int s = 4; s <= 104; ++s) p.push_back(Pac(s, s, "PAC"));
        Montar(p);
        {
            // Record 1 counts 100 patients.
            QFile f(dir_ + "ZUVID.DAT");
            // The count is the first four bytes of the file, little-endian; the rest stays as
            // Montar wrote it. The block closes the file, so the new count is on disk before the
            // bytes are read for comparison.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray n(4, '\0');
            PutLE<int32_t>(n.data(), 100);
            f.write(n);
        }
        // Slot 3 is deleted but its image record is not blank, so there is something to keep
        // before another patient takes the slot.
        QByteArray img(104 * 1900, ' ');
        img.replace(2 * 1900, 5, "RAIOX");
        GravarBytes(dir_ + "ZUVID.IMG", img);
        Pacote(RegPacote("CARLA", "SOUZA"));
        // The reference copy is taken after the count was changed, so the comparison at the end
        // includes that change.
        const QByteArray dat = Ler("ZUVID.DAT");
        FrmEditavel = -1;
        MsgTeste::Limpar();
        MsgTeste::Responder(c.respostas);
        {
            // 1024 bytes are fewer than one image record of 1900, so such a record cannot be
            // written whole. The limit ends with the block, before the results are read.
            const LimiteEscrita cheio(1024);
            c.acao();
        }
        const auto& msgs = MsgTeste::Registros();
        ASSERT_GE(msgs.size(), 2u);
        // The failure is looked for anywhere in the list, because the two steps ask different
        // numbers of questions before it and may say more after it.
        EXPECT_TRUE(std::any_of(msgs.begin(), msgs.end(), [&](const auto& m) {
            return m.linhas.value(0) == c.linha;
        })) << msgs.back().linhas.join('|').toStdString();
        // After a failure the last word may not be that the re-ordering was completed.
        EXPECT_NE(msgs.back().linhas.value(0), U("ReOrdenação Concluída."));
        EXPECT_EQ(Ler("ZUVID.DAT"), dat);
        EXPECT_EQ(Ler("ZUVID.IMG"), img);
        EXPECT_TRUE(sobras().isEmpty()) << sobras().join('|').toStdString();
    }
}
