#pragma once
// The image windows' patient: a program folder of its own, a register of 12 with the current
// patient in slot 12 ("MARIA DA SILVA") and its image folder made, the modal queue empty.
#include <QDir>
#include <QTemporaryDir>
#include <vector>

#include "base/globals.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "register/data/patient_folders.h"
#include "register/register_fixture.h"

namespace lumeno::teste {

class PacienteDozeTeste : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        ASSERT_TRUE(prog_.isValid());
        antigoProg_ = DirProg;
        DirProg = prog_.path() + "/";
        std::vector<mundo::PacienteMundo> pacs;
        for (int s = 1; s <= 12; ++s) pacs.push_back(Pac(s, s, s == 12 ? "MARIA DA SILVA" : "OUTRO"));
        Montar(pacs);
        RCadPac = 12;
        NrCadPac = 12;
        pasta_ = GetDirPac(DirDados, 12);
        QDir().mkpath(pasta_);
        ModalTeste::Limpar();
    }
    void TearDown() override {
        ModalTeste::Limpar();
        RCadPac = 0;
        FrmEditavel = 0;
        DirProg = antigoProg_;
        RegistroTeste::TearDown();
    }
    // The patient's image file n with that extension.
    static QString Arq(int n, const char* ext) { return GetArqPac(12, static_cast<int16_t>(n), ext); }

    QTemporaryDir prog_;
    QString antigoProg_, pasta_;
};

}  // namespace lumeno::teste
