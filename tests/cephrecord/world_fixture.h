#pragma once
// The sample world's records as the user reaches them: a generated world of a few patients,
// the register open as after start, and the record window opened on a record of the patient
// picked in the list.
#include <QTest>
#include <functional>

#include "base/numbers.h"
#include "base/regional.h"
#include "cephrecord/windows/FchCef.h"
#include "fixtures/startup_fixture.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "register/procedures/form_opening.h"
#include "tools/world/world.h"

namespace lumeno::teste {

class MundoFichaTeste : public ShellTeste {
protected:
    void Montar(int pacientes) {
        mundo::OpcoesMundo op;
        op.pacientes = pacientes;
        QString erro;
        ASSERT_TRUE(mundo::MontarMundo(prog_, op, &erro)) << erro.toStdString();
        DirProg = prog_;
        Abrir();
        SetRegional(RegionalPtBr());
        SepDecimal = ",";
        OrdLista = 0;
        PosLista = 1;
    }
    // Opens the record window of the patient at list place pos, picks the record of that
    // exam type and title, runs acao and closes the window with OK.
    static void NaFicha(int tipo, const QString& titulo, std::function<void(FchCef&)> acao, int pos = 1) {
        PosLista = pos;
        ModalTeste::Enfileirar([=](QDialog& d) {
            auto* f = dynamic_cast<FchCef*>(&d);
            ASSERT_NE(f, nullptr) << d.metaObject()->className();
            f->OpRad[tipo]->click();
            const int i = f->CbAna->findText(titulo);
            ASSERT_GE(i, 0) << titulo.toStdString();
            f->CbAna->SetListIndex(i);
            f->CbAna_Click();
            acao(*f);
            f->Ok->click();
        });
        FrmOpen("FchCef", "FchCef", nullptr);
    }
};

}  // namespace lumeno::teste
