// The record window's import of an exam from its tracing, and the hand-over of an exam's
// values to the charts.
#include "analyses/measures/dispatcher.h"
#include "analyses/measures/measure.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "cephrecord/data/formula.h"
#include "cephrecord/windows/FchCef.h"
#include "kit/form_registry.h"
#include "kit/modal.h"

namespace lumeno {
namespace {

void AbrirGrafico(const QString& nome, QWidget* pai) {
    std::unique_ptr<QDialog> janela = CriarJanela(nome, pai);
    AbrirModal(*janela);
}

}  // namespace

void FchCef::Import_Click(int e) {
    if (e < 0 || e > 4) return;
    MsgLin[1] = TradTxtFrm(QString::fromUtf8("Você vai sobrepor os dados do Traçado"));
    MsgLin[2] = TradTxtFrm(QString::fromUtf8("Cefalométrico sobre os dados do ") + QString::number(e + 1) +
                           QString::fromUtf8("º Exame."));
    Msg("2", 2, "OK,Cancelar");
    if (Resposta != "OK") return;
    // Measured aside: a tracing that could not be read leaves the exam as it was.
    TabValoresExame medidos = Est.ValoresExame;
    if (!MedirAnalise(Est.LinDefCef[0], medidos, e, TipoCef)) return;
    TabValoresExame& val = Est.ValoresExame;
    val = medidos;
    alterado_ = true;
    const float data = val[0][e];
    TbData[e]->SetText(data == static_cast<float>(DataNula) ? QString() : StrData(static_cast<int32_t>(data)));
    if (data == static_cast<float>(DataNula)) {
        MsgLin[1] = TradTxtFrm(QString::fromUtf8("Data inválida. Verifique"));
        MsgLin[2] = TradTxtFrm(QString::fromUtf8("se a data está correta no"));
        MsgLin[3] = TradTxtFrm(QString::fromUtf8("Traçado Cefalométrico!"));
        Msg("4", 3, "OK");
    }
    TbData_LostFocus(e);
    RecalcValores(Est);
    MontGrade();
    PosEditor();
}

void FchCef::Grafico_Click() {
    const int e = colCursor_;
    const QString cod = Est.Def.CodCef;
    if (cod == "CRESCIM") {
        if (GraficoCrescim(e)) AbrirGrafico("FchCef1", this);
    } else if (cod == "GVOINTER") {
        if (!GraficoGvointer(e)) return;
        AbrirGrafico("FchCef2", this);
        TabValoresExame& val = Est.ValoresExame;
        for (int i = 0; i <= 99; ++i) {
            if (val[i][e] != ParmSng[i]) alterado_ = true;
            val[i][e] = ParmSng[i];
        }
        RecalcValores(Est);
        MontGrade();
        PosEditor();
    } else if (cod == "MOVIMENT") {
        for (int i = 0; i <= 99; ++i) ParmSng[i] = Est.ValoresExame[i][e];
        AbrirGrafico("FchCef3", this);
    } else {
        return;
    }
    Form_Activate();
}

// The stage texts, the exam and its stage flags; false (after the message) when a stage
// has no value.
bool FchCef::GraficoCrescim(int e) {
    const DefCef& d = Est.Def;
    // Texts of an earlier chart must not show as stages of this one.
    for (int k = 0; k <= 17; ++k) ParmStr[k].clear();
    int ultimo = 0;
    for (int i = 1; i <= d.NumLinCef && i <= MaxLinCef; ++i) {
        const QString& l = d.TxtLinCef[i];
        const int k = CInt(ValVB(l.mid(1, 2)));
        const QString t = l.mid(3).trimmed();
        if (k >= 1 && k <= 2000) {
            ParmStr[k] = t;
            ultimo = k;
        } else if (!t.isEmpty()) {
            // An empty row would only leave a blank at the end of the stage's text.
            ParmStr[ultimo] = ParmStr[ultimo] + " " + t;
        }
    }
    ParmLng[0] = e;
    bool completo = true;
    for (int j = 1; j <= 17; ++j) {
        const float v = Est.ValoresExame[j][e];
        if (v == SemValor) completo = false;
        else ParmInt[j] = CInt(LimSng(v, 0, 1));
    }
    if (!completo) {
        MsgLin[1] = TradTxtFrm("Dados da Curva de Crescimento incompletos.");
        Msg("2", 1, "OK");
    }
    return completo;
}

bool FchCef::GraficoGvointer(int e) {
    TabValoresExame& val = Est.ValoresExame;
    if (val[61][e] == SemValor) val[61][e] = 0;
    for (int i = 0; i <= 99; ++i) {
        ParmSng[i] = val[i][e];
        if ((i == 93 || i == 94) && val[i][e] == SemValor) {
            MsgLin[1] = TradTxtFrm(QString::fromUtf8("Você ainda não importou os dados deste exame."));
            Msg("2", 1, "OK");
            return false;
        }
    }
    return true;
}

}  // namespace lumeno
