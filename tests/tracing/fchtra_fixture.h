#pragma once
// The tracing window's world: patient slot and number 123 "MARIA DA SILVA" (F, born
// 15/06/2012), the sample analysis definitions, lateral
// exams 1-3, frontal 1 and model 1 (small pictures), the clock at 14/04/2026, a border of
// 4 and a caption of 18 pixels, a 1280 x 1024 screen, and the register open as after start.
#include <QApplication>
#include <QFileInfo>
#include <QTest>

#include "app/TBase.h"
#include "base/dates.h"
#include "platform/metrics.h"
#include "register/data/patient_record.h"
#include "register/procedures/form_opening.h"
#include "tests/tracing/tracing_window_base.h"
#include "tools/world/analysis_world.h"
#include "tools/world/tracing_world.h"
#include "tracing/files/exam_slots.h"
#include "tracing/files/struct_templates.h"
#include "tracing/files/whole_files.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno::teste {

class FchTraTeste : public JanelaTracadoTeste {
protected:
    void SetUp() override {
        JanelaTracadoTeste::SetUp();
        mundo::PacienteMundo maria = PacS(123, 123, "MARIA DA SILVA");
        maria.campos = [](RegCad& r) {
            r.Sexo = 2;  // F
            r.DatN = DiaDeData(QDate(2012, 6, 15));
        };
        Montar({maria});
        Abrir();
        OrdLista = 0;
        PosLista = 1;
        ASSERT_TRUE(LerPacienteAtual());
        ASSERT_NO_FATAL_FAILURE(PrepararJanelaTracado(QDate(2026, 4, 14)));
        pasta_ = dados_ + "TREE2/TREE3/";
        for (int n = 1; n <= 3; ++n) Exame(1, n, {});
        Exame(2, 1, {});
        Exame(3, 1, {});
    }
    void TearDown() override {
        FalharGrvArqInteiro(0);
        JanelaTracadoTeste::TearDown();
    }

    // Writes an exam of patient 123: a 40 x 50 picture A (and B when asked) and its tracing.
    void Exame(int tipo, int n, const TracadoExame& tra, bool imagemB = false) {
        mundo::ExameMundo ex;
        ex.tipo = tipo;
        ex.exame = n;
        ex.tra = tra;
        ex.largA = 40;
        ex.altA = 50;
        if (imagemB) ex.largB = 40, ex.altB = 50;
        ex.semente = static_cast<uint32_t>(10 * tipo + n);
        QString erro;
        ASSERT_TRUE(mundo::GravarExame(dados_, 123, ex, tipo == 1 ? NomesLaterais() : QStringList(), &erro))
            << erro.toStdString();
    }
    // The names of the sample lateral templates, the window's table on lateral exams.
    static QStringList NomesLaterais() {
        auto tab = std::make_unique<TabelaEstruturas>();
        mundo::ModelosLateraisAmostra(*tab);
        return NomesEstruturas(*tab);
    }
    QString Arq(const char* nome) const { return pasta_ + QString::fromLatin1(nome); }
    void GravarUlt(const QByteArray& b) { Gravar(prog_ + "FCHTRA.ULT", b); }

    // Runs the body on the window opened as the main window opens it; the body closes it.
    int AbrirPeloMenu(std::function<void(FchTra&)> corpo) {
        ModalTeste::Enfileirar([corpo](QDialog& d) {
            auto* w = dynamic_cast<FchTra*>(&d);
            ASSERT_NE(w, nullptr);
            corpo(*w);
        });
        return FrmOpen("FchTra", "FchTra", nullptr);
    }

    QString pasta_;
};

// A tracing with one landmark, dated or not.
inline TracadoExame TraComPonto(int32_t data, float x = 5.0f, float y = 6.0f) {
    TracadoExame t;
    t.DataExame = data;
    t.PtX[1] = x;
    t.PtY[1] = y;
    return t;
}

}  // namespace lumeno::teste
