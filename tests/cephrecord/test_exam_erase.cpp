// Deleting a patient, or reusing its slot, through the register's hooks: every listed
// definition's values file loses the slot's block; a reused slot's values are kept aside.
#include "cephrecord_fixture.h"

#include <QDir>
#include <QFile>

#include "app/delete_patient.h"
#include "app/startup.h"
#include "base/file_access.h"
#include "base/text.h"
#include "cephrecord/data/exam_erase.h"
#include "cephrecord/data/record_values.h"
#include "fixtures/child_station.h"
#include "fixtures/read_failures.h"
#include "fixtures/stop_points.h"
#include "register/data/patient_file.h"
#include "register/data/patient_folders.h"
#include "register/data/patient_index.h"
#include "register/procedures/export_package.h"
#include "register/procedures/import_package.h"
#include "register/procedures/include_patient.h"
#include "tools/world/register_world.h"
#include "tracing/files/whole_files.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class ApagarCef : public CefTeste {
protected:
    void SetUp() override {
        CefTeste::SetUp();
        DirRede = DirDados + "REDE/";
        // Start-up installs the hooks; a second call must not install them twice.
        InstalarServicosPrograma();
        RegistrarLimpezaCef();
        GravarAnalises("LAT", {{"Steiner", "STEINER"}, {"Downs", "DOWNS"}, {"Sem arquivo", "NADA"}});
        GravarAnalises("MOD", {{"Interdisciplinar", "GVOINTER"}, {"Steiner outra vez", "STEINER"}});
        // Code words from line 3, block sizes from line 4.
        GravarDef("STEINER", {"Steiner", "T", "STEINER ", "VARS:  01 02 03"});
        GravarDef("DOWNS", {"Downs", "T", "CEFDOWNS", "VARS:  05 06"});
        GravarDef("GVOINTER", {"GVOINTER", "T", "GVOINTER", "VARS:  01"});
        GravarBytes(DirDados + "STEINER.CEF", Blocos(4, 3));
        GravarBytes(DirDados + "CEFDOWNS.CEF", Blocos(3, 3));
    }
    // Slots 1..quantos, blocks of n + 1 records, each byte the slot's number.
    static QByteArray Blocos(int n, int quantos) {
        QByteArray b;
        for (int s = 1; s <= quantos; ++s) b += QByteArray(TamRegCef * n, static_cast<char>(s));
        return b;
    }
    // The register: slot 1 number 50, slot 2 number 123 (or deleted), slot 3 number 7.
    void MontarCadastro(bool segundoExcluido) {
        std::vector<mundo::PacienteMundo> p(3);
        const int32_t nrs[] = {50, segundoExcluido ? 0 : 123, 7};
        const char* nomes[] = {"ANA", "TESTE", "CARLOS"};
        for (int i = 0; i < 3; ++i) {
            p[i].slot = i + 1;
            p[i].nr = nrs[i];
            p[i].nome = nomes[i];
        }
        QString erro;
        ASSERT_TRUE(mundo::MontarCadastro(DirDados, p, {}, &erro)) << erro.toStdString();
        ASSERT_TRUE(AbrirArqsCad());
    }
    void TearDown() override {
        FecharArqsCad();
        CefTeste::TearDown();
    }
    static QByteArray Vazio(int n) {
        QByteArray b(TamRegCef * n, '\0');
        for (int e = 0; e < 5; ++e) {
            const int32_t d = DataNula;
            b.replace(4 * e, 4, QByteArray(reinterpret_cast<const char*>(&d), 4));
        }
        return b;
    }
};

class Estacao : public EstacaoFilha {
public:
    bool Iniciar(const QString& dir, const QString& arg) {
        return EstacaoFilha::Iniciar("CefChild.DISABLED_Workstation", "LUMENO_CEF_", "segurar", dir, arg);
    }
};

}  // namespace

TEST_F(ApagarCef, DeletingAPatientBlanksItsBlockInEveryListedValuesFile) {
    MontarCadastro(false);
    OrdLista = 0;
    PosLista = 3;  // by number: 7, 50, 123
    MsgTeste::Responder({"OK"});
    ASSERT_TRUE(MnArqExc_Click());
    MsgTeste::Registros().clear();
    const QByteArray st = LerBytes(DirDados + "STEINER.CEF");
    EXPECT_EQ(st.mid(0, 80), QByteArray(80, 1));
    EXPECT_EQ(st.mid(80, 80), Vazio(4));
    EXPECT_EQ(st.mid(160), QByteArray(80, 3));
    const QByteArray dw = LerBytes(DirDados + "CEFDOWNS.CEF");
    EXPECT_EQ(dw.mid(60, 60), Vazio(3));
    EXPECT_EQ(dw.mid(120), QByteArray(60, 3));
    // A definition without a values file holds nothing of the patient: no file is made.
    EXPECT_FALSE(QFile::exists(DirDados + "GVOINTER.CEF"));
    EXPECT_TRUE(Mensagens().isEmpty());
}

TEST_F(ApagarCef, AReusedSlotKeepsItsValuesInSobrasFirst) {
    MontarCadastro(true);
    RegCad r;
    r.NomC = "NOVO";
    int32_t slot = 0, nr = 0;
    ASSERT_TRUE(IncluirPacCad(r, slot, nr));
    ASSERT_EQ(slot, 2);
    const QStringList sobras = QDir(DirDados + "SOBRAS").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(sobras.size(), 1);
    EXPECT_TRUE(sobras[0].startsWith("00002-"));
    const QString pasta = DirDados + "SOBRAS/" + sobras[0] + "/";
    EXPECT_EQ(LerBytes(pasta + "STEINER.CEF"), QByteArray(80, 2));
    EXPECT_EQ(LerBytes(pasta + "CEFDOWNS.CEF"), QByteArray(60, 2));
    EXPECT_EQ(LerBytes(DirDados + "STEINER.CEF").mid(80, 80), Vazio(4));
    EXPECT_EQ(LerBytes(DirDados + "CEFDOWNS.CEF").mid(60, 60), Vazio(3));
    // Now blank: nothing more to keep.
    QString pasta2 = "x";
    EXPECT_TRUE(GuardarSobrasSlot(2, pasta2));
    EXPECT_EQ(pasta2, "");
    EXPECT_EQ(QDir(DirDados + "SOBRAS").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(ApagarCef, AFileHeldPastTheTriesIsNamedAndTheOthersAreStillBlanked) {
    Estacao e;
    ASSERT_TRUE(e.Iniciar(DirDados, "STEINER.CEF 20000"));
    ASSERT_EQ(e.Linha(), "ok");
    SetPassoRetry(5);
    EXPECT_FALSE(ApagarCefSlot(2));
    e.Matar();
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(1), DirDados + "STEINER.CEF");
    EXPECT_EQ(LerBytes(DirDados + "STEINER.CEF").mid(80, 80), QByteArray(80, 2));
    EXPECT_EQ(LerBytes(DirDados + "CEFDOWNS.CEF").mid(60, 60), Vazio(3));
}

namespace {

// The register's files that an inclusion writes.
QList<QByteArray> Cadastro() {
    QList<QByteArray> l;
    for (const char* n : {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.FRE", "ZUVID.DEL"})
        l << LerBytes(DirDados + n);
    return l;
}

}  // namespace

// A package brought in as a new patient ("Incluir") reuses deleted slot 2. While its
// values cannot be kept aside and blanked (another station holds the values file, or the
// copy cannot be written), the slot is not reused and nothing is written; once they can,
// the new patient opens with no values of the old one.
TEST_F(ApagarCef, AReusedSlotWhoseValuesCannotBeKeptAsideIsNotTaken) {
    MontarCadastro(true);
    PastaPacote pacote;
    ASSERT_TRUE(pacote.Ok());
    RegCad novo;
    novo.NomC = "NOVO";
    GravarBytes(pacote.Caminho() + "DSKKV-01.LBL", "Fim\r\n");
    GravarBytes(pacote.Caminho() + "ZUVID.DAT", novo.grv());
    SetPassoRetry(5);
    Estacao e;
    const struct {
        const char* caso;
        std::function<void()> impedir, liberar;
        QString arquivo, erro;
    } casos[] = {
        {"held by another station",
         [&] {
             ASSERT_TRUE(e.Iniciar(DirDados, "STEINER.CEF 20000"));
             ASSERT_EQ(e.Linha(), "ok");
         },
         [&] { e.Matar(); }, DirDados + "STEINER.CEF", MsgErroVB(70)},
        {"copy not written", [] { FalharGrvArqInteiro(61); }, [] { FalharGrvArqInteiro(0); }, "/STEINER.CEF",
         MsgErroVB(61)},
    };
    const QByteArray steiner = LerBytes(DirDados + "STEINER.CEF"), downs = LerBytes(DirDados + "CEFDOWNS.CEF");
    const QList<QByteArray> cadastro = Cadastro();
    for (const auto& c : casos) {
        c.impedir();
        MsgTeste::Limpar();
        MsgTeste::Responder({"Incluir", "OK", "OK"});
        EXPECT_FALSE(ImpDadosPacEstagio(pacote.Caminho(), DirDados)) << c.caso;
        c.liberar();
        const auto& r = MsgTeste::Registros();
        ASSERT_EQ(r.size(), 3u) << c.caso << ": " << Mensagens().join(" / ").toStdString();
        EXPECT_EQ(r[1].linhas.value(0), c.erro) << c.caso;
        EXPECT_TRUE(r[1].linhas.value(1).endsWith(c.arquivo)) << c.caso << ": " << r[1].linhas.value(1).toStdString();
        EXPECT_EQ(r[2].linhas, QStringList{U("O paciente não foi incluído.")}) << c.caso;
        EXPECT_EQ(r[2].fig, "3") << c.caso;
        EXPECT_EQ(LerBytes(DirDados + "STEINER.CEF"), steiner) << c.caso << ": the old values stay where they were";
        EXPECT_EQ(LerBytes(DirDados + "CEFDOWNS.CEF"), downs) << c.caso;
        EXPECT_EQ(Cadastro(), cadastro) << c.caso << ": no number, slot, record or index taken";
    }

    MsgTeste::Limpar();
    MsgTeste::Responder({"Incluir"});
    ASSERT_TRUE(ImpDadosPacEstagio(pacote.Caminho(), DirDados));
    EXPECT_EQ(LerRegCad(2).NomC.trimmed(), "NOVO");
    EXPECT_EQ(LerBytes(DirDados + "STEINER.CEF").mid(80, 80), Vazio(4));
    EstadoFchCef st;
    st.Def.CodCef = "STEINER";
    st.Def.ListaVarCef = " 01 02 03";
    st.Def.NumVarCef = 3;
    ASSERT_EQ(LerValCef(st, 2), LeituraCef::Lido);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(st.ValoresExame[0][x], static_cast<float>(DataNula)) << "exam " << x;
    EXPECT_EQ(st.ValoresExame[1][0], 0.0f);
}

// Deleted slot 2 reused by a new patient while a read of what its blanking builds on fails:
// a record of its block in a values file, or the list or definition that names the file and
// its block size. The slot is not taken, nothing is blanked or kept aside, and the file's
// error is said; included again, the old values are kept aside and blanked.
TEST_F(ApagarCef, AReusedSlotWhoseValuesCannotBeReadIsNotTaken) {
    MontarCadastro(true);
    const struct {
        const char* arq;
        int leituras;
    } arqs[] = {{"STEINER.CEF", 1},  {"CEFDOWNS.CEF", 1}, {"ANALAT-0.CAD", 1},
                {"ANAMOD-0.CAD", 1}, {"STEINER.CF0", 1},  {"DOWNS.CF0", 1}};
    const QByteArray steiner = LerBytes(DirDados + "STEINER.CEF"), downs = LerBytes(DirDados + "CEFDOWNS.CEF");
    const QList<QByteArray> cadastro = Cadastro();
    for (const auto& a : arqs) {
        const QString path = (QString(a.arq).endsWith(".CEF") ? DirDados : DirProg) + a.arq;
        for (const FalhaArq& f : FalhasArq()) {
            for (int64_t k = 1; k <= (f.leitura ? a.leituras : 1); ++k) {
                SCOPED_TRACE(std::string(a.arq) + ", " + f.nome + ", read " + std::to_string(k));
                MsgTeste::Registros().clear();
                f.ligar(a.arq, k);
                RegCad r;
                r.NomC = "NOVO";
                int32_t slot = 0, nr = 0;
                const bool incluido = IncluirPacCad(r, slot, nr);
                const bool falhou = ParadaTeste::LeituraFalhou();
                ParadaTeste::Desligar();
                EXPECT_TRUE(falhou || !f.leitura) << "the read failed";
                EXPECT_FALSE(incluido);
                EXPECT_TRUE(ErroArqDito(path, f.erro)) << Mensagens().join(" / ").toStdString();
                EXPECT_EQ(LerBytes(DirDados + "STEINER.CEF"), steiner);
                EXPECT_EQ(LerBytes(DirDados + "CEFDOWNS.CEF"), downs);
                EXPECT_EQ(Cadastro(), cadastro) << "no number, slot, record or index taken";
                EXPECT_FALSE(QDir(DirDados + "SOBRAS").exists());
            }
        }
    }
    MsgTeste::Registros().clear();
    RegCad r;
    r.NomC = "NOVO";
    int32_t slot = 0, nr = 0;
    ASSERT_TRUE(IncluirPacCad(r, slot, nr));
    ASSERT_EQ(slot, 2);
    EXPECT_EQ(LerBytes(DirDados + "STEINER.CEF").mid(80, 80), Vazio(4));
    EXPECT_EQ(LerBytes(DirDados + "CEFDOWNS.CEF").mid(60, 60), Vazio(3));
}

// Deleting a patient while another station holds a values file: the patient goes, the
// other files are blanked, and the deletion says it was incomplete.
TEST_F(ApagarCef, ADeletionThatCannotBlankEveryBlockSaysSo) {
    MontarCadastro(false);
    OrdLista = 0;
    PosLista = 3;
    SetPassoRetry(5);
    Estacao e;
    ASSERT_TRUE(e.Iniciar(DirDados, "STEINER.CEF 20000"));
    ASSERT_EQ(e.Linha(), "ok");
    MsgTeste::Responder({"OK", "OK", "OK"});
    EXPECT_TRUE(MnArqExc_Click());
    e.Matar();
    const auto& r = MsgTeste::Registros();
    ASSERT_EQ(r.size(), 3u) << Mensagens().join(" / ").toStdString();
    EXPECT_EQ(r[1].linhas, (QStringList{MsgErroVB(70), DirDados + "STEINER.CEF"}));
    EXPECT_EQ(r[2].linhas, QStringList{U("O paciente foi excluído, mas nem todos os seus dados puderam ser apagados.")});
    EXPECT_EQ(r[2].fig, "3");
    EXPECT_EQ(LerRegCad(2).NrCd, 0);
    EXPECT_EQ(LerBytes(DirDados + "STEINER.CEF").mid(80, 80), QByteArray(80, 2));
    EXPECT_EQ(LerBytes(DirDados + "CEFDOWNS.CEF").mid(60, 60), Vazio(3));
}

// Deleting a patient while a list of the analyses cannot be read: the values files only it
// names keep their block, the file's error is said and the deletion says it was incomplete;
// the files the other list names are blanked.
TEST_F(ApagarCef, ADeletionWhoseListCannotBeReadSaysSo) {
    MontarCadastro(false);
    OrdLista = 0;
    PosLista = 3;
    ParadaTeste::RecusarAcesso("ANALAT-0.CAD");
    MsgTeste::Responder({"OK", "OK", "OK"});
    EXPECT_TRUE(MnArqExc_Click());
    ParadaTeste::Desligar();
    const auto& r = MsgTeste::Registros();
    ASSERT_EQ(r.size(), 3u) << Mensagens().join(" / ").toStdString();
    EXPECT_EQ(r[1].linhas, (QStringList{MsgErroVB(ErroNr::AcessoNegado), DirProg + "ANALAT-0.CAD"}));
    EXPECT_EQ(r[2].linhas, QStringList{U("O paciente foi excluído, mas nem todos os seus dados puderam ser apagados.")});
    EXPECT_EQ(LerRegCad(2).NrCd, 0);
    EXPECT_EQ(LerBytes(DirDados + "STEINER.CEF").mid(80, 80), Vazio(4)) << "named by the other list too";
    EXPECT_EQ(LerBytes(DirDados + "CEFDOWNS.CEF").mid(60, 60), QByteArray(60, 2));
}

namespace {

// A package that "Incluir" takes in as a new patient named NOVO.
class PacoteNovo {
public:
    PacoteNovo() {
        RegCad novo;
        novo.NomC = "NOVO";
        GravarBytes(pasta_.Caminho() + "DSKKV-01.LBL", "Fim\r\n");
        GravarBytes(pasta_.Caminho() + "ZUVID.DAT", novo.grv());
    }
    QString Caminho() const { return pasta_.Caminho(); }

private:
    PastaPacote pasta_;
};

QString PastaSobras(const QString& prefixo) {
    const QStringList l = QDir(DirDados + "SOBRAS").entryList({prefixo + "*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    return l.size() == 1 ? DirDados + "SOBRAS/" + l[0] + "/" : QString();
}

}  // namespace

// A re-ordering that cut the register back to 3 patients left slot 4's files, image
// names, skeletal ages and values in place. The next patient gets slot 4 (no deleted slot)
// and opens with none of them: they are in SOBRAS/00004-..., the blocks are blank.
TEST_F(ApagarCef, ANewSlotPastTheCountGivesUpWhatAnEarlierPatientLeft) {
    MontarCadastro(false);
    GravarBytes(DirDados + "STEINER.CEF", Blocos(4, 4));
    GravarBytes(DirDados + "CEFDOWNS.CEF", Blocos(3, 4));
    const QString p = GetDirPac(DirDados, 4);
    const QStringList arqs = {"00004-01.JPG", "00004!A.JPG", "00004-A.TC6", "00004-A.DAN", "CAT00004.FCL"};
    for (const QString& n : arqs) GravarBytes(p + n, "velho");
    GravarBytes(DirDados + "KV-00004.ORC", "orc");
    QByteArray img(4 * 1900, ' '), iep(4 * 20, '\0');
    img.replace(3 * 1900, 5, "RAIOX");
    iep[3 * 20] = 9;
    GravarBytes(DirDados + "ZUVID.IMG", img);
    GravarBytes(DirDados + "ZUVID.IEP", iep);

    PacoteNovo pacote;
    MsgTeste::Responder({"Incluir"});
    ASSERT_TRUE(ImpDadosPacEstagio(pacote.Caminho(), DirDados)) << Mensagens().join(" / ").toStdString();
    ASSERT_EQ(LerRegCad(4).NomC.trimmed(), "NOVO");
    EXPECT_EQ(LerTotalCad(), 4);

    const QString s = PastaSobras("00004-");
    ASSERT_FALSE(s.isEmpty());
    for (const QString& n : arqs) {
        EXPECT_FALSE(QFile::exists(p + n)) << n.toStdString();
        EXPECT_EQ(LerBytes(s + n), QByteArray("velho")) << n.toStdString();
    }
    EXPECT_FALSE(QFile::exists(DirDados + "KV-00004.ORC"));
    EXPECT_EQ(LerBytes(s + "KV-00004.ORC"), QByteArray("orc"));
    EXPECT_EQ(LerBytes(s + "ZUVID.IMG").left(5), QByteArray("RAIOX"));
    EXPECT_EQ(LerBytes(s + "ZUVID.IEP").at(0), 9);
    EXPECT_EQ(LerBytes(s + "STEINER.CEF"), QByteArray(80, 4));
    EXPECT_EQ(LerBytes(s + "CEFDOWNS.CEF"), QByteArray(60, 4));

    const QByteArray img2 = LerBytes(DirDados + "ZUVID.IMG");
    EXPECT_EQ(img2.mid(3 * 1900, 1500), QByteArray(1500, ' '));
    EXPECT_EQ(LerBytes(DirDados + "ZUVID.IEP").mid(60, 20), QByteArray(20, '\0'));
    EXPECT_EQ(LerBytes(DirDados + "STEINER.CEF").mid(240, 80), Vazio(4));
    EXPECT_EQ(LerBytes(DirDados + "CEFDOWNS.CEF").mid(180, 60), Vazio(3));
    EXPECT_EQ(LerBytes(DirDados + "STEINER.CEF").left(240), Blocos(4, 3)) << "the other patients keep theirs";
}

// Analyses that the lists of language 1 alone name, and definitions that give a values
// file no block size (no line 4) or two (the languages disagree).
class ApagarCefIdiomas : public ApagarCef {
protected:
    void SetUp() override {
        ApagarCef::SetUp();
        // Ricketts is listed only in language 1; its values file holds 3 slots of 3 records.
        GravarAnalises("FRO", {{"Ricketts", "RICKETTS"}, {"Danificada", "DANIF"}}, 1);
        GravarDef("RICKETTS", {"Ricketts", "T", "CEFRICK", "VARS:  01 02"}, 1);
        GravarBytes(DirDados + "CEFRICK.CEF", Blocos(3, 3));
        GravarAnalises("CAR", {{"Bjork", "BJORK"}}, 0);
        GravarAnalises("CAR", {{"Bjork", "BJORK"}}, 2);
        GravarBytes(DirDados + "CEFDANIF.CEF", Blocos(2, 3));
        GravarBytes(DirDados + "CEFBJORK.CEF", Blocos(3, 3));
        Danificar(true);
    }
    // DANIF's definition without line 4; BJORK's two languages with different sizes.
    void Danificar(bool sim) {
        GravarDef("DANIF", sim ? QStringList{"Danif", "T", "CEFDANIF"} : QStringList{"Danif", "T", "CEFDANIF", "VARS:  01"}, 1);
        GravarDef("BJORK", {"Bjork", "T", "CEFBJORK", "VARS:  01 02"}, 0);
        GravarDef("BJORK", {"Bjork", "T", "CEFBJORK", sim ? "VARS:  01 02 03" : "VARS:  01 02"}, 2);
    }
    const QByteArray rick_ = Blocos(3, 3), danif_ = Blocos(2, 3), bjork_ = Blocos(3, 3);
};

// Deleting slot 2: the values file of an analysis listed in another language is blanked
// too; a values file of unknown block size is left as it was, named, and the deletion
// says it was incomplete.
TEST_F(ApagarCefIdiomas, DeletionBlanksEveryLanguagesFilesAndNamesThoseOfUnknownSize) {
    MontarCadastro(false);
    OrdLista = 0;
    PosLista = 3;
    MsgTeste::Responder({"OK", "OK", "OK", "OK"});
    ASSERT_TRUE(MnArqExc_Click());
    EXPECT_EQ(LerBytes(DirDados + "CEFRICK.CEF").mid(60, 60), Vazio(3));
    EXPECT_EQ(LerBytes(DirDados + "CEFRICK.CEF").left(60), QByteArray(60, 1));
    EXPECT_EQ(LerBytes(DirDados + "STEINER.CEF").mid(80, 80), Vazio(4));
    EXPECT_EQ(LerBytes(DirDados + "CEFDANIF.CEF"), danif_);
    EXPECT_EQ(LerBytes(DirDados + "CEFBJORK.CEF"), bjork_);
    const auto& r = MsgTeste::Registros();
    ASSERT_EQ(r.size(), 4u) << Mensagens().join(" / ").toStdString();
    EXPECT_EQ(r[1].linhas, (QStringList{MsgErroVB(59), DirDados + "CEFBJORK.CEF"}));
    EXPECT_EQ(r[2].linhas, (QStringList{MsgErroVB(59), DirDados + "CEFDANIF.CEF"}));
    EXPECT_EQ(r[3].linhas, QStringList{U("O paciente foi excluído, mas nem todos os seus dados puderam ser apagados.")});
    EXPECT_EQ(LerRegCad(2).NrCd, 0);
}

// "Incluir" into deleted slot 2: a values file of unknown block size that may hold the
// slot's block keeps the slot free; once the definitions agree, every language's values
// files give up the slot's block to SOBRAS.
TEST_F(ApagarCefIdiomas, AReusedSlotGivesUpTheValuesOfEveryLanguage) {
    MontarCadastro(true);
    PacoteNovo pacote;
    const QList<QByteArray> cadastro = Cadastro();
    MsgTeste::Responder({"Incluir", "OK", "OK"});
    EXPECT_FALSE(ImpDadosPacEstagio(pacote.Caminho(), DirDados));
    const auto& r = MsgTeste::Registros();
    ASSERT_EQ(r.size(), 3u) << Mensagens().join(" / ").toStdString();
    EXPECT_EQ(r[1].linhas, (QStringList{MsgErroVB(59), DirDados + "CEFBJORK.CEF"}));
    EXPECT_EQ(r[2].linhas, QStringList{U("O paciente não foi incluído.")});
    EXPECT_EQ(Cadastro(), cadastro);
    EXPECT_EQ(LerBytes(DirDados + "CEFBJORK.CEF"), bjork_);

    Danificar(false);
    MsgTeste::Limpar();
    MsgTeste::Responder({"Incluir"});
    ASSERT_TRUE(ImpDadosPacEstagio(pacote.Caminho(), DirDados)) << Mensagens().join(" / ").toStdString();
    ASSERT_EQ(LerRegCad(2).NomC.trimmed(), "NOVO");
    const QString s = PastaSobras("00002-");
    ASSERT_FALSE(s.isEmpty());
    EXPECT_EQ(LerBytes(s + "CEFRICK.CEF"), QByteArray(60, 2));
    EXPECT_EQ(LerBytes(s + "CEFDANIF.CEF"), QByteArray(40, 2));
    EXPECT_EQ(LerBytes(s + "CEFBJORK.CEF"), QByteArray(60, 2));
    EXPECT_EQ(LerBytes(DirDados + "CEFRICK.CEF").mid(60, 60), Vazio(3));
    EXPECT_EQ(LerBytes(DirDados + "CEFDANIF.CEF").mid(40, 40), Vazio(2));
    EXPECT_EQ(LerBytes(DirDados + "CEFBJORK.CEF").mid(60, 60), Vazio(3));
    EXPECT_EQ(LerBytes(DirDados + "CEFRICK.CEF").mid(120), QByteArray(60, 3));
}

// The exam erase stopped at each of its writes (fixtures/stop_points.h): deleting patient 2
// blanks its values, an inclusion into its slot keeps them aside first. The other patients'
// values never change; slot 2's are blanked only once the patient has left the register, or
// once they are kept in SOBRAS.
TEST_F(ApagarCef, StoppedAtEachWriteNoValuesAreLost) {
    const QByteArray steiner = Blocos(4, 3), downs = Blocos(3, 3);
    auto montar = [&](bool excluido) {
        return [this, excluido, steiner, downs] {
            MontarCadastro(excluido);
            GravarBytes(DirDados + "STEINER.CEF", steiner);
            GravarBytes(DirDados + "CEFDOWNS.CEF", downs);
        };
    };
    auto guardados = [](const QString& nome) {
        QByteArray todos;
        for (const QString& s : QDir(DirDados + "SOBRAS").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            todos += LerBytes(DirDados + "SOBRAS/" + s + "/" + nome);
        return todos;
    };
    // guardar: slot 2's values are a deleted patient's, kept aside before they are blanked;
    // otherwise the patient's own, blanked only once it has left the register.
    auto conferir = [&](bool guardar) {
        return [=] {
            QStringList p;
            for (const auto& [nome, n, antes] : {std::tuple{"STEINER.CEF", 4, steiner}, {"CEFDOWNS.CEF", 3, downs}}) {
                const QByteArray agora = LerBytes(DirDados + nome);
                const int tam = TamRegCef * n;
                for (int s : {1, 3})
                    if (agora.mid((s - 1) * tam, tam) != antes.mid((s - 1) * tam, tam))
                        p << QString("%1: slot %2 changed").arg(nome).arg(s);
                const QByteArray dois = agora.mid(tam, tam), original = antes.mid(tam, tam);
                if (dois == original) continue;
                if (guardar && !guardados(nome).contains(original)) p << QString("%1: slot 2 not kept").arg(nome);
                if (!guardar && LerRegCad(2).NrCd == 123) p << QString("%1: slot 2 blanked in the register").arg(nome);
            }
            return p;
        };
    };
    const ProcedimentoParado casos[] = {
        {"exam erase of a deletion",
         montar(false),
         [] {
             OrdLista = 0;
             PosLista = 3;  // by number: 7, 50, 123
             MnArqExc_Click();
         },
         {2},
         {"OK"},
         conferir(false)},
        {"values kept aside for a reused slot",
         montar(true),
         [] {
             PastaPacote pac;
             RegCad novo;
             novo.NomC = "NOVO";
             GravarBytes(pac.Caminho() + "DSKKV-01.LBL", "Fim\r\n");
             GravarBytes(pac.Caminho() + "ZUVID.DAT", novo.grv());
             ImpDadosPacEstagio(pac.Caminho(), pac.Caminho());
         },
         {},
         {"Incluir"},
         conferir(true)},
    };
    for (const ProcedimentoParado& c : casos) RecordProperty(c.nome, static_cast<int>(PararEmCadaEscrita(c)));
}
