/*
 * Isolates shell tests from each other and from the machine they run on. SetUp resets the globals
 * and then installs the hooks; TearDown removes the hooks and resets again, so no state or
 * callback outlives the fixture. A test normally calls Montar to write the files and then Abrir to
 * open them, with PacS building the patients that Montar takes.
 */
#pragma once
// A program folder and data folder of their own for each shell test: the register from a
// list of patients, the shell's files, the globals set as after the start, the message and
// modal seams, a short retry pace and an end of program that only counts.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "app/data_folder.h"
#include "app/exit.h"
#include "app/start_checks.h"
#include "app/startup.h"
#include "base/clock.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/logs.h"
#include "base/msg.h"
#include "base/retry.h"
#include "base/translation.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "platform/sysinfo.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"
#include "tools/world/register_world.h"
#include "tools/world/shell_world.h"

namespace lumeno::teste {

inline mundo::PacienteMundo PacS(int32_t slot, int32_t nr, const char* nome, const char* sobr = "") {
    mundo::PacienteMundo p;
    p.slot = slot;
    p.nr = nr;
    p.nome = QString::fromUtf8(nome);
    p.sobrenome = QString::fromUtf8(sobr);
    return p;
}

// Files are closed before their numbers are zeroed, so no number is dropped while its file is
// open.
inline void ReiniciarGlobaisShell() {
    FecharTodosArqs();
    NrArqCad = 0;
    NrArqInd = {};
    DirProg.clear();
    DirDados.clear();
    DirRede.clear();
    FlagSaindo = 0;
    FlagMaster = 0;
    FlagTrace = 0;
    // Unlike the other flags here this one becomes -1, not 0; a test that needs 0 must set it
    // after SetUp.
    FlagConsulta = -1;
    OrdLista = 0;
    PosLista = 0;
    TopoLista = 0;
    LetraTerminal.clear();
    NomeUsuario.clear();
    FrmEditavel = 0;
    PacPendente = 0;
    RCadPac = 0;
    NrCadPac = 0;
    NomePac.clear();
    DirDadosAceito = false;
    NumIdioma = 0;
    TxtSomenteConsulta = "  (SOMENTE CONSULTA)";
    IniIdentProduto();
    ReiniciarPilhaForms();
    ReiniciarTrace();
    MsgTeste::Limpar();
    ModalTeste::Limpar();
}

class ShellTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        ReiniciarGlobaisShell();
        prog_ = tmp_.path() + "/";
        dados_ = prog_ + "DADOS/";
        SetPassoRetry(20);
        ReiniciarRetry();
        MsgTeste::Responder({});
        // The callback captures this fixture, so TearDown has to clear it before the object is
        // destroyed.
        SetFimPrograma([this] { ++fins_; });
        SetSairPrograma([] { SairPrograma(); });
        SetErroSondaDrive(0);
        // The same figure for every path keeps the tests independent of the real disk.
        SetEspacoLivreFn([](const QString&) { return 1e12; });
        SetFonteExisteFn(nullptr);
    }
    // Runs before tmp_ is destroyed, so the files are closed by the time their folder is removed.
    void TearDown() override {
        FecharTodosArqs();
        NrArqCad = 0;
        NrArqInd = {};
        SetFimPrograma(nullptr);
        SetSairPrograma(nullptr);
        SetEspacoLivreFn(nullptr);
        SetFonteExisteFn(nullptr);
        SetErroSondaDrive(0);
        InjetarInfoSistema(std::nullopt);
        LiberarRelogio();
        MsgTeste::Limpar();
        ModalTeste::Limpar();
        SetPassoRetry(1000);
        ReiniciarGlobaisShell();
    }

    // Writes the register and the shell's files; the folders are set but nothing is opened.
    void Montar(const std::vector<mundo::PacienteMundo>& p, const mundo::OpcoesShell& op = {}) {
        // A failed ASSERT leaves only this helper, not the calling test. DirProg alone is assigned
        // here; DirDados and DirRede wait for Abrir.
        QString erro;
        ASSERT_TRUE(mundo::MontarCadastro(dados_, p, {}, &erro)) << erro.toStdString();
        ASSERT_TRUE(mundo::MontarArquivosShell(prog_, op, &erro)) << erro.toStdString();
        DirProg = prog_;
    }
    // The register opened as after the main window's load.
    void Abrir() {
        // The folders must be set and REDE created before AbrirArqsCad; the register itself must
        // already have been written by Montar.
        DirDados = dados_;
        DirRede = dados_ + "REDE/";
        QDir().mkpath(DirRede);
        LetraTerminal = "A";
        ASSERT_TRUE(AbrirArqsCad());
    }

    // A file that cannot be opened and an empty one both give an empty array, so check existence
    // separately where it matters.
    static QByteArray Ler(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Gravar(const QString& caminho, const QByteArray& b) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }
    // An index past the last recorded message gives an empty list, so the test fails on its
    // comparison instead of reading out of range.
    static QStringList Linhas(size_t i) {
        const auto& r = MsgTeste::Registros();
        return i < r.size() ? r[i].linhas : QStringList();
    }
    static QString Fig(size_t i) {
        const auto& r = MsgTeste::Registros();
        return i < r.size() ? r[i].fig : QString();
    }
    static size_t QtdMsgs() { return MsgTeste::Registros().size(); }

    QTemporaryDir tmp_;
    QString prog_, dados_;
    int fins_ = 0;
};

}  // namespace lumeno::teste
