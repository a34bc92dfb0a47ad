/*
 * Checks the tools other register tests rest on: the builder that writes a register from a list of
 * patients, and the checker that lists its problems. Each is held against the other, as a normal
 * build must give no problem and a fault switched on must be reported by its text. Generated
 * patients must repeat for the same seed, and their register must pass the same checker. The sign
 * of a patient's number decides the index: positive is active, zero deleted, negative blocked.
 */
#include "register_fixture.h"

#include <QDir>
#include <set>

#include "fixtures/register_checker.h"
#include "register/data/name_compare.h"
#include "tools/world/world.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class RegisterWorld : public RegistroTeste {
protected:
    std::vector<mundo::PacienteMundo> Pequeno() {
        // Slots 1 and 5 share a name in different case, so their order must come from the numbers
        // 10 and 7. Slots 4 and 6 are blocked, and slot 3 is deleted.
        return {Pac(1, 10, "MARIA", "SILVA"), Pac(2, 3, "ÁLVARO", "SOUZA NETO"), Pac(3, 0, "EX"),
                Pac(4, -30, "BLOQ"),          Pac(5, 7, "maria", "SOUZA"),       Pac(6, -7 - 1, "OUTRO"),
                Pac(7, 12, "ZÉLIA")};
    }
    bool Contem(const QStringList& problemas, const QString& trecho) {
        for (const QString& p : problemas)
            if (p.contains(trecho)) return true;
        return false;
    }
};

}  // namespace

TEST_F(RegisterWorld, BuilderWritesAConsistentRegister) {
    mundo::PacienteMundo p = Pac(8, 15, "COM CAMPOS");
    // Sets record fields that Pac has no argument for.
    p.campos = [](RegCad& r) { r.Empr = "EMPRESA"; };
    auto lista = Pequeno();
    lista.push_back(p);
    Montar(lista);
    EXPECT_TRUE(CadastroConsistente(dir_));
    EXPECT_EQ(LerTotalCad(), 8);
    // Entries are slots, not numbers: slots 2, 5, 1, 7 and 8 carry 3, 7, 10, 12 and 15.
    EXPECT_EQ(LerIndTodo(IndNrCad), (std::vector<int32_t>{2, 5, 1, 7, 8}));
    EXPECT_EQ(LerIndTodo(IndExcluidos), (std::vector<int32_t>{3}));
    // Blocked patients are ordered by number without its sign: 8 in slot 6 comes before 30 in slot
    // 4.
    EXPECT_EQ(LerIndTodo(IndBloqueados), (std::vector<int32_t>{6, 4}));
    // ÁLVARO sorts under A, and "maria" equals "MARIA", so number 7 in slot 5 precedes number 10
    // in slot 1.
    EXPECT_EQ(LerIndTodo(IndNome), (std::vector<int32_t>{2, 8, 5, 1, 7})) << "equal names by number";
    EXPECT_EQ(LerRegCad(8).Empr.trimmed(), "EMPRESA");
    EXPECT_EQ(LerRegCad(2).Sobr.trimmed(), "SOUZA NETO");
    EXPECT_EQ(LerRegCad(1).Sobr.trimmed(), "SILVA");
    EXPECT_TRUE(QDir(dir_ + "REDE").exists());
}

TEST_F(RegisterWorld, FaultsOnDemandAreWhatTheCheckerFinds) {
    struct Caso {
        const char* nome;
        std::function<void(mundo::FalhasCadastro&)> liga;
        const char* trecho;
    };
    const Caso casos[] = {
        {"duplicate", [](auto& f) { f.nrDuplicado = true; }, "held by slots"},
        {"count", [](auto& f) { f.totalErrado = true; }, "but the file holds"},
        {"unsorted", [](auto& f) { f.indiceDesordenado = true; }, "ZUVID.INM: entries"},
        {"deleted in ICD", [](auto& f) { f.excluidoNoIcd = true; }, "ZUVID.ICD: slot 3 does not belong"},
        {"BLQ count", [](auto& f) { f.blqTotalErrado = true; }, "ZUVID.BLQ: count"},
        {"no FRE", [](auto& f) { f.semFre = true; }, "ZUVID.FRE missing"},
        {"short FRE", [](auto& f) { f.freCurto = true; }, "ZUVID.FRE holds 4000 bytes"},
    };
    for (const Caso& c : casos) {
        QTemporaryDir t;
        // A fresh set of flags and a fresh folder for each case, so the fault found is the one
        // switched on. Further problems may be listed beside it.
        mundo::FalhasCadastro f;
        c.liga(f);
        ASSERT_TRUE(mundo::MontarCadastro(t.path(), Pequeno(), f));
        const QStringList p = ProblemasCadastro(t.path());
        EXPECT_TRUE(Contem(p, c.trecho)) << c.nome << ": " << p.join(" | ").toStdString();
    }
}

TEST_F(RegisterWorld, GeneratorIsSeededAndVaried) {
    mundo::OpcoesPacientes op;
    op.n = 400;
    op.semente = 11;
    const auto a = mundo::GerarPacientes(op), b = mundo::GerarPacientes(op);
    ASSERT_EQ(a.size(), 400u);
    int bloqueados = 0, excluidos = 0, acentos = 0, compostos = 0;
    std::set<QString> nomes;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].nome, b[i].nome);
        EXPECT_EQ(a[i].nr, b[i].nr);
        bloqueados += a[i].nr < 0;
        excluidos += a[i].nr == 0;
        // Decomposed, an accent becomes a separate mark that Latin-1 cannot hold, so the two
        // conversions differ exactly when the name has one.
        acentos += a[i].nome.toLatin1() != a[i].nome.normalized(QString::NormalizationForm_D).toLatin1();
        compostos += GetSobrenome(a[i].nome).contains(' ');
        nomes.insert(a[i].nome);
    }
    EXPECT_GT(bloqueados, 0);
    EXPECT_GT(excluidos, 0);
    EXPECT_GT(acentos, 40);
    EXPECT_GT(compostos, 5);
    // A set drops repeats, so fewer names than patients proves that some share a name.
    EXPECT_LT(nomes.size(), a.size()) << "namesakes";
    op.semente = 12;
    // Two names are joined because a single one could coincide under both seeds.
    EXPECT_NE(mundo::GerarPacientes(op)[0].nome + mundo::GerarPacientes(op)[1].nome, a[0].nome + a[1].nome);

    Montar(a);
    EXPECT_TRUE(CadastroConsistente(dir_));
}

TEST_F(RegisterWorld, SampleWorldHoldsItsRegister) {
    QTemporaryDir t;
    mundo::OpcoesMundo op;
    op.pacientes = 80;
    ASSERT_TRUE(mundo::MontarMundo(t.path() + "/", op));
    // The sample world keeps its register in the DADOS folder, not at its root.
    EXPECT_TRUE(CadastroConsistente(t.path() + "/DADOS/"));
}
