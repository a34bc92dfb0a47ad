// "ReOrdenar" and "Verificar" on damaged registers, compared byte for byte with results
// kept in golden/: every file they leave (by size and SHA-256), the copies kept in
// SOBRAS/, every message with its buttons, and the progress display's calls.
// LUMENO_GOLDEN_WRITE=1 rewrites the kept results from the code as it stands.
#include "register_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <climits>
#include <functional>

#include "base/cp1252.h"
#include "base/globals.h"
#include "base/words.h"
#include "fixtures/file_bytes.h"
#include "register/data/checkup.h"
#include "register/data/reorder.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Every call of the progress display, in order, as text.
class PainelGravado : public PainelProgresso {
public:
    void Titulo(const QString& t) override { log += "T " + t + "\n"; }
    void Percentual(const QString& t) override { log += "P " + t + "\n"; }
    void Barra(int p) override { log += "B " + QString::number(p) + "\n"; }
    QString log;
};

// A register's records as bytes, edited before the run.
struct Dat {
    QByteArray b;
    void Nr(int32_t slot, int32_t v) { PutLE<int32_t>(b.data() + 1024 * slot, v); }
    int32_t Nr(int32_t slot) const { return GetLE<int32_t>(b.constData() + 1024 * slot); }
    void Nome(int32_t slot, const QByteArray& n) {
        QByteArray p = n.leftJustified(38, ' ', true);
        std::copy(p.begin(), p.end(), b.begin() + 1024 * slot + 4);
    }
};

struct Caso {
    const char* nome;
    mundo::FalhasCadastro falhas;
    std::function<void(Dat&)> estragar;
    QStringList respVerificar;  // answers of "Verificar" on the damaged register
    QStringList respReordenar;  // answers of "ReOrdenar" on a fresh copy of it
    bool charsInvalidos = false;
};

mundo::FalhasCadastro Falhas(bool dup, bool desord = false, bool excIcd = false, bool blq = false, bool fre = false) {
    mundo::FalhasCadastro f;
    f.nrDuplicado = dup;
    f.indiceDesordenado = desord;
    f.excluidoNoIcd = excIcd;
    f.blqTotalErrado = blq;
    f.freCurto = fre;
    return f;
}

// Two more duplicates: an active one and a blocked one taking an active number.
void MaisDuplicados(Dat& d) {
    d.Nr(50, std::abs(d.Nr(10)) ? std::abs(d.Nr(10)) : 7);
    d.Nr(60, -(std::abs(d.Nr(20)) ? std::abs(d.Nr(20)) : 9));
}

void NumerosDanificados(Dat& d) {
    d.Nr(5, 150000);
    d.Nr(6, -150000);
    d.Nr(7, INT32_MIN);
    d.Nr(8, 99999);
    d.Nr(9, INT32_MAX);
    d.Nr(11, 100000);
    d.Nr(12, -99999);
    d.Nr(13, 150000);
}

const Caso kCasos[] = {
    {"limpo", {}, nullptr, {}, {"ReOrdenar"}},
    {"indices_errados", Falhas(false, true, true, true, true), nullptr, {}, {"ReOrdenar"}},
    {"duplicados_todos", Falhas(true), MaisDuplicados, {"Todos"}, {"ReOrdenar", "Todos"}},
    {"duplicados_um_a_um", Falhas(true), MaisDuplicados, {"Este", "OK", "", "Este", "OK"},
     {"ReOrdenar", "", "Este", "OK", ""}},
    {"duplicado_cancelado", Falhas(true), MaisDuplicados, {"Cancelar"}, {"ReOrdenar", "Cancelar"}},
    {"numeros_recusados", {}, NumerosDanificados, {}, {"ReOrdenar"}},
    {"numeros_corrigidos", {}, NumerosDanificados, {"Todos"}, {"ReOrdenar", "Todos"}},
    // Record 1 says 300; the file holds 288 whole records and half of one more.
    {"registro_cortado", {}, [](Dat& d) { d.b.truncate(1024 * 290 - 512); }, {}, {"ReOrdenar", "Tot: 288"}},
    // Record 1 says 250 of the 300 held: the rest is kept aside and cut.
    {"cauda_guardada", {}, [](Dat& d) { d.Nr(0, 250); }, {}, {"ReOrdenar", "Tot: 250"}},
    {"contagem_negativa", {}, [](Dat& d) { d.Nr(0, -5); }, {}, {"ReOrdenar", "Tot: 300"}},
    {"nomes_invalidos", {},
     [](Dat& d) {
         d.Nome(3, QByteArray(38, ' '));
         d.Nome(4, QByteArray("JO\x96" "AO"));
         d.Nome(15, QByteArray("\x01" "ANA"));
         d.Nome(16, QByteArray(38, '\0'));
         d.Nome(17, QByteArray("ana maria"));
         d.Nome(18, QByteArray("\xC1" "LVARO"));
         d.Nome(19, QByteArray(" PEDRO"));
         d.Nome(20, QByteArray("BIA\x7F"));
     },
     {}, {"ReOrdenar"}, true},
};

class ReorderGolden : public RegistroTeste, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        NomeProduto = "Lumeno";
        TxtTot = "Tot: ";
        antesInvalidos_ = CharsInvalidos;
        if (GetParam().charsInvalidos) {
            CharsInvalidos.clear();
            for (int i = 1; i <= 31; ++i) CharsInvalidos += Cp1252ToChar(static_cast<unsigned char>(i));
            for (int i = 127; i <= 159; ++i)
                if (i != 145 && i != 146) CharsInvalidos += Cp1252ToChar(static_cast<unsigned char>(i));
        }
    }
    void TearDown() override {
        CharsInvalidos = antesInvalidos_;
        RegistroTeste::TearDown();
    }

    // The damaged register, built afresh in the data folder and opened as the shell does.
    void Construir() {
        EsvaziarDados();
        mundo::OpcoesPacientes op;
        op.n = 300;
        op.semente = 77;
        op.porMilBloqueados = 80;
        op.porMilExcluidos = 60;
        op.porMilHomonimos = 250;  // many equal keys: the sort's order of ties shows
        Montar(mundo::GerarPacientes(op), GetParam().falhas);
        if (GetParam().estragar) {
            FecharArqsCad();
            Dat d{LerBytes(dir_ + "ZUVID.DAT")};
            GetParam().estragar(d);
            GravarBytes(dir_ + "ZUVID.DAT", d.b);
            ASSERT_TRUE(AbrirArqsCad());
        }
    }

    // What the folder holds and what was said, as text.
    QString Estado(const QString& titulo) {
        QString s = "== " + titulo + "\n";
        for (const MsgRegistro& m : MsgTeste::Registros()) {
            s += "msg " + m.fig + " [" + m.botoes.join(",") + "]\n";
            // The kept copies are named for the time they were made.
            static const QRegularExpression hora("SOBRAS/ZUVID-\\d{8}-\\d{6}");
            for (const QString& l : m.linhas)
                s += "  " + QString(l).replace(dir_, "<dados>/").replace(hora, "SOBRAS/ZUVID-<hora>") + "\n";
        }
        const QStringList nomes = {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.DEL",
                                   "ZUVID.BLQ", "ZUVID.FRE", "ZUVID.REO"};
        for (const QString& n : nomes) s += Resumo(n, dir_ + n);
        QDir sobras(dir_ + "SOBRAS");
        for (const QFileInfo& fi : sobras.entryInfoList(QDir::Files, QDir::Name)) s += Resumo("SOBRAS", fi.filePath());
        s += "progresso " + Hash(painel_.log.toUtf8()) + "\n";
        MsgTeste::Limpar();
        painel_.log.clear();
        return s;
    }
    static QString Hash(const QByteArray& b) {
        return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
    }
    static QString Resumo(const QString& nome, const QString& path) {
        bool existe = false;
        const QByteArray b = LerBytes(path, &existe);
        return nome + (existe ? " " + QString::number(b.size()) + " " + Hash(b) : QString(" -")) + "\n";
    }

    PainelGravado painel_;
    QString antesInvalidos_;
};

TEST_P(ReorderGolden, SameFilesAndMessagesAsKept) {
    const Caso& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Construir());
    MsgTeste::Responder(c.respVerificar);
    VerificarCad(dir_, true);
    QString atual = Estado("Verificar");

    ASSERT_NO_FATAL_FAILURE(Construir());
    ReiniciarProgresso();
    MsgTeste::Responder(c.respReordenar);
    ReOrdenarCad(&painel_);
    atual += Estado("ReOrdenar");
    MsgTeste::Responder({});
    VerificarCad(dir_, true);
    atual += Estado("Verificar depois");

    const QString kept = QString::fromUtf8(LUMENO_TEST_SRCDIR) + "/golden/" + c.nome + ".txt";
    if (qEnvironmentVariableIsSet("LUMENO_GOLDEN_WRITE")) {
        GravarBytes(kept, atual.toUtf8());
        return;
    }
    bool existe = false;
    const QString esperado = QString::fromUtf8(LerBytes(kept, &existe));
    ASSERT_TRUE(existe) << kept.toStdString();
    EXPECT_EQ(atual.toStdString(), esperado.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cadastros, ReorderGolden, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

}  // namespace
