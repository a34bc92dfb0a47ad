#pragma once
// A data folder of its own for each register test: DirDados / DirRede in a temporary
// folder, the register built from a list of patients and opened as the shell does, the
// message seam answering from a queue, and a short retry pace.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "base/binfields.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/retry.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"
#include "tools/world/register_world.h"

namespace lumeno::teste {

class RegistroTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        dir_ = tmp_.path() + "/";
        antigoDados_ = DirDados;
        antigoRede_ = DirRede;
        DirDados = dir_;
        DirRede = dir_ + "REDE/";
        SetPassoRetry(20);
        ReiniciarRetry();
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        SetSairPrograma([this] { ++saidas_; });
    }
    void TearDown() override {
        FecharArqsCad();
        FecharTodosArqs();
        SetSairPrograma(nullptr);
        SetObservadorTentativa(nullptr);
        MsgTeste::Limpar();
        SetPassoRetry(1000);
        DirDados = antigoDados_;
        DirRede = antigoRede_;
    }

    // An empty data folder again, every file closed: the next case of a table starts afresh.
    void EsvaziarDados() {
        FecharArqsCad();
        FecharTodosArqs();
        QDir(dir_).removeRecursively();
        QDir().mkpath(dir_);
    }

    // Builds and opens the register.
    void Montar(const std::vector<mundo::PacienteMundo>& p, const mundo::FalhasCadastro& f = {}) {
        QString erro;
        ASSERT_TRUE(mundo::MontarCadastro(dir_, p, f, &erro)) << erro.toStdString();
        ASSERT_TRUE(AbrirArqsCad());
    }

    // An index file written as given: count then entries.
    void GravarIndice(const QString& ext, const std::vector<int32_t>& ent, int32_t total = -1) {
        QByteArray b(4 * (static_cast<qsizetype>(ent.size()) + 1), '\0');
        PutLE<int32_t>(b.data(), total < 0 ? static_cast<int32_t>(ent.size()) : total);
        for (size_t i = 0; i < ent.size(); ++i) PutLE<int32_t>(b.data() + 4 * (i + 1), ent[i]);
        QFile f(dir_ + "ZUVID." + ext);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }

    QByteArray Ler(const QString& nome) {
        QFile f(dir_ + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The files' bytes as they stand, to hold a change to them with Inalterados.
    std::vector<QByteArray> Instantaneo(const QStringList& nomes) {
        std::vector<QByteArray> r;
        for (const QString& n : nomes) r.push_back(Ler(n));
        return r;
    }
    void Inalterados(const QStringList& nomes, const std::vector<QByteArray>& antes) {
        for (int i = 0; i < nomes.size(); ++i) EXPECT_EQ(Ler(nomes[i]), antes[i]) << nomes[i].toStdString();
    }

    QStringList Linhas(size_t i) const {
        const auto& r = MsgTeste::Registros();
        return i < r.size() ? r[i].linhas : QStringList();
    }

    QTemporaryDir tmp_;
    QString dir_, antigoDados_, antigoRede_;
    int saidas_ = 0;
};

// A block file cut inside a slot's record: the file, its record length, how much of the
// record it holds, and those bytes written blank.
struct BlocoCortado {
    const char* nome;
    int tam, corte;
    QByteArray vazio;
};
inline std::vector<BlocoCortado> BlocosCortados() {
    return {
        {"ZUVID.IMG", 1900, 950, QByteArray(950, ' ')},
        {"ZUVID.IMG", 1900, 1504, QByteArray(1500, ' ') + QByteArray("\xa0\x51\xf5\xff", 4)},  // one date
        {"ZUVID.IEP", 20, 10, QByteArray(10, '\0')},
    };
}

inline mundo::PacienteMundo Pac(int32_t slot, int32_t nr, const char* nome, const char* sobr = "") {
    mundo::PacienteMundo p;
    p.slot = slot;
    p.nr = nr;
    p.nome = QString::fromUtf8(nome);
    p.sobrenome = QString::fromUtf8(sobr);
    return p;
}

}  // namespace lumeno::teste
