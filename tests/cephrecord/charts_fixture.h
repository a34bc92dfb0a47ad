#pragma once
// The chart windows opened modally as the record window opens them: patient 42 "TESTE",
// pt-BR settings, a stand-in record window "FchCef" whose exam-date box 0 reads 15/03/2023,
// and a recording printer of the PDF printer's geometry.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <memory>

#include "base/clock.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/regional.h"
#include "kit/controls.h"
#include "kit/modal.h"
#include "platform/printer.h"
#include "platform/surface_recording.h"
#include "report/engine/relat.h"

namespace lumeno::teste {

class GraficoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        DirProg = tmp_.path() + "/";
        DirDados = DirProg + "DADOS/";
        QDir().mkpath(DirDados);
        NumIdioma = 0;
        SetRegional(RegionalPtBr());
        SepDecimal = ",";
        SepMilhar = ".";
        FixarRelogio(QDateTime(QDate(2026, 4, 14), QTime(10, 0)));
        RCadPac = 42;
        NrCadPac = 42;
        NomePac = "TESTE";
        ParmInt.fill(0);
        ParmLng.fill(0);
        ParmSng.fill(0);
        for (auto& s : ParmStr) s.clear();
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        ModalTeste::Limpar();
        registro_ = std::make_unique<Form>("FchCef");
        for (int e = 0; e < 5; ++e) registro_->Novo<TextBox>("TbData", e);
        dynamic_cast<TextBox*>(registro_->Ctl("TbData", 0))->SetText("15/03/2023");
    }
    void TearDown() override {
        registro_.reset();
        // A chart's unload leaves the hourglass for its record window to take off.
        while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
        MsgTeste::Limpar();
        ModalTeste::Limpar();
        ImpressoraTeste::Restaurar();
        PrnTwipsX = PrnTwipsY = 0;
        SaidaRelat = 0;
        LiberarRelogio();
        RCadPac = NrCadPac = 0;
        NomePac.clear();
    }

    // Opens the window modally and runs acao while it is shown; the window's result.
    template <class W>
    int Abrir(std::function<void(W&)> acao) {
        W janela;
        ModalTeste::Enfileirar([acao](QDialog& d) {
            auto* w = dynamic_cast<W*>(&d);
            ASSERT_NE(w, nullptr);
            acao(*w);
        });
        return AbrirModal(janela);
    }

    // A recording printer measured as the report engine measures it.
    SurfaceGravacao& Impressora() {
        SurfaceGravacao& g = ImpressoraTeste::UsarGravacao();
        PrnTwipsX = PrnTwipsY = 0;
        LerDimImpressora();
        return g;
    }

    QTemporaryDir tmp_;
    std::unique_ptr<Form> registro_;
};

}  // namespace lumeno::teste
