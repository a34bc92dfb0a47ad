/*
 * Points the global folders DirProg and DirDados at a temporary tree before each test and puts the
 * earlier values back afterwards. Tests then work through short helpers: Ler and Gravar take names
 * relative to the data folder, QtdMsgs and Linhas read what the message seam recorded.
 */
#pragma once
// A program folder and a data folder of their own for each image test, the message seam
// answering from a queue and a short retry pace.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/retry.h"
#include "fixtures/file_bytes.h"

namespace lumeno::teste {

class ImagensTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        prog_ = tmp_.path() + "/";
        dados_ = prog_ + "DADOS/";
        ASSERT_TRUE(QDir().mkpath(dados_));
        antigoProg_ = DirProg;
        antigoDados_ = DirDados;
        DirProg = prog_;
        DirDados = dados_;
        NomeProduto = "Lumeno";
        RCadPac = 0;
        SetPassoRetry(20);
        ReiniciarRetry();
        MsgTeste::Limpar();
        MsgTeste::Responder({});
    }
    void TearDown() override {
        // Comes before tmp_ is destroyed with the fixture, which removes the folder these files
        // are in.
        FecharTodosArqs();
        MsgTeste::Limpar();
        SetPassoRetry(1000);
        DirProg = antigoProg_;
        DirDados = antigoDados_;
        RCadPac = 0;
    }

    QByteArray Ler(const QString& nome) const { return LerBytes(dados_ + nome); }
    void Gravar(const QString& nome, const QByteArray& b) const { GravarBytes(dados_ + nome, b); }
    size_t QtdMsgs() const { return MsgTeste::Registros().size(); }
    QStringList Linhas(size_t i) const {
        const auto& r = MsgTeste::Registros();
        // An index past the last message gives an empty list, so the comparison fails instead of
        // reading out of range.
        return i < r.size() ? r[i].linhas : QStringList();
    }

    QTemporaryDir tmp_;
    QString prog_, dados_, antigoProg_, antigoDados_;
};

}  // namespace lumeno::teste
