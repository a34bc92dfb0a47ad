#pragma once
// What the tests of the measurement procedures share: a program folder with the sample
// definitions, the current patient in slot 7, the message hook cleared, and the checks on an
// exam's values before and after a run.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <set>

#include "analyses/measures/measure.h"
#include "base/globals.h"
#include "base/msg.h"
#include "fixtures/reference_measures.h"
#include "tools/world/analysis_world.h"
#include "tracing/files/exam_slots.h"
#include "tracing/files/measurement_tracing.h"

namespace lumeno::teste {

// The exam's values before a run, and every other exam's.
inline constexpr float kPreenchido = 777.77f, kOutros = 555.55f;
inline const QString kFaltam = "Os seguintes pontos não foram marcados.";

class MedicaoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        DirProg = dir.path() + "/";
        DirDados = dir.path() + "/DADOS/";
        QDir().mkpath(DirDados);
        ASSERT_TRUE(mundo::GravarDefinicoes(DirProg));
        NumIdioma = 0;
        FlagMaster = 0;
        RCadPac = 7;
        TraMedicao = TracadoMedicao{};
        MsgTeste::Limpar();
        MsgTeste::Responder({});
    }
    void TearDown() override { MsgTeste::Limpar(); }

    static QStringList Mensagens() {
        QStringList l;
        for (const auto& r : MsgTeste::Registros()) l << r.linhas.join(" / ");
        return l;
    }
    static TabValoresExame Preenchidos(int exame) {
        TabValoresExame v;
        for (auto& linha : v) linha.fill(kOutros);
        for (auto& linha : v) linha[exame] = kPreenchido;
        return v;
    }
    static int TipoDe(const QString& cod) { return TipoDaLetra(QString(LetraReferencia(cod))); }
    // The value numbers 1..99 of the exam that the run changed.
    static std::set<int> Escritos(const TabValoresExame& v, int exame) {
        std::set<int> s;
        for (int k = 1; k <= 99; ++k)
            if (v[k][exame] != kPreenchido) s.insert(k);
        return s;
    }
    static std::set<int> Chaves(const ResultadoRef& r) {
        std::set<int> s;
        for (const auto& [k, x] : r.valores) s.insert(k);
        return s;
    }
    static void ConferirReferencia(const TabValoresExame& v, int exame, const ResultadoRef& r, const QString& cod) {
        for (const auto& [k, x] : r.valores)
            EXPECT_NEAR(v[k][exame], x, 0.011) << cod.toStdString() << " value " << k;
    }

    QTemporaryDir dir;
};

}  // namespace lumeno::teste
