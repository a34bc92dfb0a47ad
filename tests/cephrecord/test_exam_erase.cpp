// Deleting a patient, or reusing its slot, through the register's hooks: every listed
// definition's values file loses the slot's block; a reused slot's values are kept aside.
#include "cephrecord_fixture.h"

#include <QDir>
#include <QFile>

#include "cephrecord/data/exam_erase.h"
#include "base/file_access.h"
#include "cephrecord/data/record_values.h"
#include "fixtures/child_station.h"
#include "register/procedures/export_package.h"
#include "register/procedures/import_package.h"
#include "register/procedures/include_patient.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"
#include "app/delete_patient.h"
#include "app/startup.h"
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

QString U(const char* s) { return QString::fromUtf8(s); }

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
