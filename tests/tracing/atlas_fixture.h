#pragma once
// Patient slot 42, a boy born 10/03/2014, with carpal exams 1 (300 x 300) and 2 (300 x 400,
// dated 15/09/2025); the atlas pictures MPM096, MPM104, MPM120, mpm144 (lower case),
// MPF084 and an empty MPM150 in the program folder; ZUVID.IEP holding 50 records.
#include <QBuffer>
#include <QImage>

#include "app/TBase.h"
#include "kit/control_helpers.h"
#include "kit/form_registry.h"
#include "platform/metrics.h"
#include "register/procedures/form_opening.h"
#include "tests/tracing/tracing_window_base.h"
#include "tools/world/analysis_world.h"
#include "tools/world/atlas_world.h"
#include "tools/world/tracing_world.h"
#include "tracing/files/analysis_defs.h"
#include "tracing/files/exam_slots.h"
#include "tracing/workspace/FchTra.h"
#include "tracing/workspace/FchTra1.h"

namespace lumeno::teste {

class AtlasTeste : public JanelaTracadoTeste {
protected:
    void SetUp() override {
        JanelaTracadoTeste::SetUp();
        Montar({{42, 42, "JOAO PEREIRA", "", [this](RegCad& r) {
                     r.Sexo = static_cast<uint8_t>(sexo_);
                     r.DatN = DiaDeData(QDate(2014, 3, 10));
                 }}});
        Abrir();
        OrdLista = 0;
        PosLista = 1;
        ASSERT_TRUE(LerPacienteAtual());
        ASSERT_NO_FATAL_FAILURE(PrepararJanelaTracado(QDate(2026, 3, 20)));
        Exame(1, 300, 300, DiaDeData(QDate(2024, 1, 5)));
        Exame(2, 300, 400, DiaDeData(QDate(2025, 9, 15)));
        for (const char* n : {"MPM096.JPP", "MPM104.JPP", "MPM120.JPP", "mpm144.jpp", "MPF084.JPP"}) {
            const QString nome = QString::fromLatin1(n);
            Gravar(prog_ + nome, mundo::FiguraAtlas(nome.startsWith("MPM", Qt::CaseInsensitive),
                                                    nome.mid(3, 3).toInt(), 60, 80));
        }
        Gravar(prog_ + "MPM150.JPP", {});
        QByteArray iep(50 * kTamRegIep, '\0');
        for (int i = 0; i < iep.size(); ++i) iep[i] = static_cast<char>(i % 7);
        // Record 42: carpal exam 1 at 30 months, exam 2 at 100.
        iep[41 * kTamRegIep] = 30;
        iep[41 * kTamRegIep + 1] = 0;
        iep[41 * kTamRegIep + 2] = 100;
        iep[41 * kTamRegIep + 3] = 0;
        Gravar(dados_ + "ZUVID.IEP", iep);
        iep_ = iep;
    }
    void Exame(int n, int larg, int alt, int32_t data) {
        mundo::ExameMundo ex;
        ex.tipo = 4;
        ex.exame = n;
        ex.tra.DataExame = data;
        ex.tra.PtX[1] = 3;
        ex.tra.PtY[1] = 3;
        ex.largA = larg;
        ex.altA = alt;
        ex.semente = static_cast<uint32_t>(40 + n);
        QString erro;
        ASSERT_TRUE(mundo::GravarExame(dados_, 42, ex, {}, &erro)) << erro.toStdString();
    }

    // The tracing window on carpal exam n with "Carpal" (1) or "Greulish e Pyle" (2) chosen.
    void NoExameCarpal(FchTra& w, int n, int analise) {
        // Switched and chosen as during the window's set-up, so nothing opens the atlas yet.
        w.CbAna->Tag = "X";
        w.OpRad[4]->SetValue(true);
        w.OpRad_Click(4);
        w.OpExa[n]->SetValue(true);
        w.OpExa_Click(n);
        w.CbAna->SetListIndex(LocCombo(*w.CbAna, analise == 2 ? "Greulish e Pyle" : "Carpal"));
        w.CbAna->Tag.clear();
    }

    // Opens the tracing window from the menu and runs corpo on it.
    void NaJanela(std::function<void(FchTra&)> corpo) {
        // The window remembers its last exam and analysis: each opening starts from the default.
        QFile::remove(prog_ + "FCHTRA.ULT");
        ModalTeste::Enfileirar([corpo](QDialog& d) {
            auto* w = dynamic_cast<FchTra*>(&d);
            ASSERT_NE(w, nullptr);
            corpo(*w);
            w->Ok_Click();
            // Never left waiting, whatever the body found.
            if (w->isVisible()) w->done(QDialog::Rejected);
        });
        FrmOpen("FchTra", "FchTra", nullptr);
    }

    int sexo_ = 1;
    QByteArray iep_;
};

}  // namespace lumeno::teste
