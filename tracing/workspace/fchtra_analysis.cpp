// The tracing window's analyses: the definitions of the five exam types, the analysis list,
// the landmark sequence with Ctrl+Del, the marking ribbons this edition refuses, the
// progress gauge and the check of an analysis' landmark order.
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

#include "analyses/geometry/def_lines.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"
#include "cephrecord/data/analysis_norms.h"
#include "kit/control_helpers.h"
#include "tracing/files/measurement_tracing.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno {
namespace {

// A landmark number as the order check writes it: at least two digits.
QString Num2(int n) { return QString::number(n).rightJustified(2, '0'); }

// The analysis codes whose right-angle tools take landmark 95 in place of 11.
const QString kCodigosPonto95 = "USP UNICAMP WYLIE";

}  // namespace

// --- Definitions ---------------------------------------------------------------------------

int LerAnalisesTipo(int tipo, DefTipoExame& def, bool& danificado) {
    // Both results are reset first, so a missing or unreadable file leaves an empty table, not the
    // last one read.
    danificado = false;
    def = DefTipoExame{};
    QByteArray bytes;
    const Leitura lida = LerArqDef(ArqAnalises(tipo), bytes);
    if (lida != Leitura::Lida) return lida == Leitura::Falhou ? -2 : -1;
    LeitorDef l(bytes);
    // The landmarks come first in the file and the analyses are read on from the same reader, so
    // the loop runs only when the landmark part was properly closed.
    const bool fechado = LerPontosDef(l, def, danificado);
    while (fechado && !l.Fim()) {
        const QString linha = RTrimBr(l.LerLinhaDef());
        if (linha == FimDef) break;
        if (ColunaDef(linha, 43, 100000).trimmed().isEmpty()) continue;
        DefAnalise a;
        if (!LerLinhaAnalise(linha, a)) danificado = true;
        // Listed when some exam of the type can draw it (slots 5t - 4 .. 5t).
        bool aceita = false;
        for (int s = 5 * tipo - 4; s <= 5 * tipo && !aceita; ++s) aceita = VerifPontosAnalise(s, linha);
        if (!aceita) continue;
        // Reached only when one more usable analysis finds the table full: the first
        // MaxAnalisesTipo are kept and the rest of the file is not read.
        if (def.NumAnalises >= MaxAnalisesTipo) {
            danificado = true;
            break;
        }
        def.Analises[++def.NumAnalises] = a;
    }
    return def.NumAnalises;
}

void FchTra::LerAnalises() {
    if (!DefTiposJanela) DefTiposJanela = std::make_unique<std::array<DefTipoExame, 6>>();
    // DefTipos is a span over this array, not a copy. The array is created once and refilled in
    // place, so the view the engine holds stays valid.
    est_.DefTipos = *DefTiposJanela;
    for (int t = 1; t <= 5; ++t) {
        bool danificado = false;
        const QString arq = ArqAnalises(t);
        const int lidas = LerAnalisesTipo(t, (*DefTiposJanela)[t], danificado);
        if (lidas == -2) continue;  // said with its reason
        if (lidas < 0) {
            LerTradForm("FchTra");
            MsgLin[1] = TradTxtFrm("Arquivo [", arq, U("] não encontrado."));
            Msg("2", 1, "OK");
            continue;
        }
        if (danificado) {
            MsgLin[1] = TradTxtMod("O arquivo [", arq, U("] está danificado."));
            Msg("2", 1, "OK");
        }
    }
}

// The pointer looks into DefTiposJanela, so it is good only until LerAnalises fills that table
// again. Type and position are tested before they index.
const DefAnalise* FchTra::AnaliseAtual() const {
    const int t = est_.TipoAtual;
    if (!DefTiposJanela || t < 1 || t > 5) return nullptr;
    const DefTipoExame& d = (*DefTiposJanela)[t];
    if (est_.AnaAtual < 1 || est_.AnaAtual > std::min<int>(d.NumAnalises, MaxAnalisesTipo)) return nullptr;
    return &d.Analises[est_.AnaAtual];
}

// --- Analysis list ---------------------------------------------------------------------------

void FchTra::MontCbAna(int tipo) {
    // The title chosen before is looked up in the new list, so a change of exam type keeps the
    // analysis when both types have it; otherwise the first entry is taken, or -1 on an empty
    // list.
    const QString antes = CbAna->Text();
    {
        const QSignalBlocker b(CbAna);
        CbAna->Clear();
        if (DefTiposJanela && tipo >= 1 && tipo <= 5) {
            const DefTipoExame& d = (*DefTiposJanela)[tipo];
            for (int i = 1; i <= std::min<int>(d.NumAnalises, MaxAnalisesTipo); ++i) CbAna->AddItem(d.Analises[i].Titulo);
        }
        const int i = LocCombo(*CbAna, antes);
        CbAna->SetListIndex(i >= 0 ? i : (CbAna->ListCount() > 0 ? 0 : -1));
    }
    // Called by hand because the signals were blocked during the refill: CbAna_Click runs exactly
    // once, even when the index ends where it was.
    CbAna_Click();
}

void FchTra::CbAna_Click() {
    // AnaAtual must be set before AnaliseAtual is asked, and CbPt filled before SelecPonto picks
    // from it. With nothing selected the index -1 becomes 0, no analysis.
    est_.AnaAtual = static_cast<int16_t>(CbAna->ListIndex() + 1);
    const DefAnalise* a = AnaliseAtual();
    if (a == nullptr) est_.AnaAtual = 0;
    if (a != nullptr && a->Codigo.isEmpty()) {
        CkTra->SetValue(0);
        CkCot->SetValue(0);
    }
    NormasAnalise normas;
    if (a != nullptr) LerNormaDp(a->Codigo, normas);
    TabNormas& tab = est_.NormasAnalise;
    tab = TabNormas{};
    tab.Num = std::clamp<int16_t>(normas.num, 0, MaxNormasAnalise);
    for (int i = 1; i <= tab.Num; ++i) {
        tab.Cod[i] = normas.cods[i];
        tab.Norma[i] = normas.normas[i];
        tab.Desvio[i] = normas.desvios[i];
    }

    // Codes are kept between blanks, such as " N Na ", so that looking for " N " cannot hit " Na
    // ".
    est_.CodigosSeq = " ";
    {
        const QSignalBlocker b(CbPt);
        CbPt->Clear();
        const DefTipoExame* d = DefTiposJanela ? &(*DefTiposJanela)[est_.TipoAtual] : nullptr;
        for (int i = 1; a != nullptr && d != nullptr && i <= a->NumPts; ++i) {
            // Entry i - 1 of CbPt stands for Pts[i]; SelecPonto relies on the two running in step.
            const QString& cod = d->Pontos[a->Pts[i]].Cod;
            CbPt->AddItem(cod);
            est_.CodigosSeq += cod + " ";
        }
    }
    const int num = a ? a->NumPts : 0;
    FrPts2->SetCaption(QString::number(num) + " " + TradTxtFrm("Pontos"));
    CbPt->SetEnabled(num > 0);
    const bool temAnalises = DefTiposJanela && est_.TipoAtual >= 1 && (*DefTiposJanela)[est_.TipoAtual].NumAnalises > 0;
    PtDec->SetEnabled(temAnalises);
    PtInc->SetEnabled(temAnalises);
    BtUndo->SetEnabled(false);

    int n = 1;
    SelecPonto(n);
    VerifSeqPontos();
    UpdCbCmp();
    DesligarBtMarcar();
    RedrawTracado();
    // Last, since the atlas opens modally and the window should already show the new analysis
    // behind it.
    if (AnaliseGreulishPyle()) EditIdadeEsquelet();
}

// --- Landmark sequence -----------------------------------------------------------------------

void FchTra::SelecPonto(int& n) {
    const DefAnalise* a = AnaliseAtual();
    const int num = a ? a->NumPts : 0;
    if (num > 0 && n > num) {
        MsgLin[1] = TradTxtFrm(U("Este é o último ponto desta análise."));
        Msg("1", 1, "OK");
        const QSignalBlocker b(BtMarcar[1]);
        BtMarcar[1]->setChecked(false);
    }
    // n is a position in the analysis' sequence, not a landmark number, and goes back corrected.
    // With 12 landmarks, 13 has brought the message and becomes 12, and 0 becomes 1; without
    // landmarks it ends as 0 and nothing is current.
    n = std::min(std::max(n, 1), num);
    if (n > 0 && CbPt->ListIndex() != n - 1 && CbPt->ListCount() >= n) {
        // Blocked because a changed index would call CbPt_Click, which comes back here.
        const QSignalBlocker b(CbPt);
        CbPt->SetListIndex(n - 1);
    }
    PontoAtual = n > 0 ? a->Pts[n] : 0;
    FerramentaAtual.clear();
    LbPtsM->SetCaption("");
    if (PontoAtual > 0 && DefTiposJanela) {
        const DefPonto& p = (*DefTiposJanela)[est_.TipoAtual].Pontos[PontoAtual];
        LbPtsM->SetCaption(p.Nome + ":    " + p.Dica);
        FerramentaAtual = p.Ferramenta;
    }
    RedrawTracado();
}

void FchTra::CbPt_Click() {
    int n = CbPt->ListIndex() + 1;
    SelecPonto(n);
}

void FchTra::DesmarcarPonto() {
    if (FrmEditavel == 0) return;
    if (PontoAtual >= 1 && PontoAtual <= kMaxPtsTra) {
        est_.Tra.PtX[PontoAtual] = 0.5f;
        est_.Tra.PtY[PontoAtual] = 0.5f;
        est_.TracadoAlterado = true;
    }
    // ListIndex counts from 0, so + 2 is the position after the current one: index 4 is the fifth
    // landmark and 6 comes next. On the last one SelecPonto gives its message and stays.
    int n = CbPt->ListIndex() + 2;
    SelecPonto(n);
    RedrawTracado();
}

void FchTra::DesProgressoPontos() {
    if (Gaug == nullptr || CbPt->ListCount() == 0) return;
    const int w = std::max(1, Gaug->width()), h = std::max(1, Gaug->height());
    QPixmap pm(w, h);
    pm.fill(CorVB(0x808080));
    // Measures how far the selection has come in the list, not how many landmarks are marked: the
    // third of 12 fills a quarter of the gauge. The early return on an empty list avoids a
    // division by zero.
    const double frac = static_cast<double>(CbPt->ListIndex() + 1) / CbPt->ListCount();
    QPainter p(&pm);
    p.fillRect(QRectF(0, 0, w * std::clamp(frac, 0.0, 1.0), h), CorVB(0xFF));
    p.end();
    Gaug->setPixmap(pm);
}

// --- Marking ribbons -------------------------------------------------------------------------

void FchTra::BtMarcar_Click(int i) {
    if (i < 1 || i > 3) return;
    CommandButton* b = BtMarcar[i];
    VerifDisponivel(b->toolTip(), b->isChecked() ? 1 : 0);
    {
        // The button is let up again with its signal blocked; otherwise toggled would run this
        // method a second time.
        const QSignalBlocker bl(b);
        b->setChecked(false);
    }
    est_.ModoEdicao.clear();
    SetFocusOk(Pic);
}

void FchTra::DesligarBtMarcar() {
    for (int i = 1; i <= 3; ++i) {
        if (BtMarcar[i] == nullptr) continue;
        const QSignalBlocker b(BtMarcar[i]);
        BtMarcar[i]->setChecked(false);
    }
    est_.ModoEdicao.clear();
    UpdFramePontos();
}

// --- Comparison list -------------------------------------------------------------------------

void FchTra::UpdCbCmp() {
    const DefAnalise* a = AnaliseAtual();
    const bool comparar = a != nullptr && a->Comparar;
    CbCmp->SetEnabled(comparar);
    // Not blocked, unlike the button resets: going to entry 0 raises the index change that runs
    // CbCmp_Click.
    if (!comparar && CbCmp->ListIndex() != 0 && CbCmp->ListCount() > 0) CbCmp->SetListIndex(0);
}

// --- Order check -----------------------------------------------------------------------------

void FchTra::VerifSeqPontos() {
    // Checks that each landmark a tool needs comes earlier in the sequence. It only reports, one
    // message for each missing landmark, and changes nothing.
    const DefAnalise* a = AnaliseAtual();
    if (a == nullptr || !DefTiposJanela) return;
    const DefTipoExame& d = (*DefTiposJanela)[est_.TipoAtual];
    // The landmarks passed, each between dots, so 3 is never found inside 103.
    QString passados = ".";
    for (int i = 1; i <= a->NumPts; ++i) {
        const int p = a->Pts[i];
        const QString ferr = p >= 1 && p <= MaxPontosTra ? d.Pontos[p].Ferramenta : QString();
        if (!ferr.isEmpty()) {
            std::vector<int> precisa = GetPontosFerramenta(ferr);
            // The empty test is needed because contains() is true for an empty string. In the
            // listed analyses a Frk90 that needs 11 is checked against 95.
            if ((ferr == "Frk90" || ferr == "FrkDup") && !a->Codigo.isEmpty() && kCodigosPonto95.contains(a->Codigo))
                std::replace(precisa.begin(), precisa.end(), 11, 95);
            for (int q : precisa) {
                if (passados.contains("." + Num2(q) + ".")) continue;
                MsgLin[1] = TradTxtFrm(U("Sequência de Pontos da Análise ["), a->Titulo, "] incorreta");
                MsgLin[2] = TradTxtFrm("O Ponto [", QString::number(p), "] utiliza a ferramenta [", ferr,
                                       "] que depende do ponto [", QString::number(q) + "]");
                Msg("3", 2, "OK");
            }
        }
        passados += Num2(p) + ".";
    }
}

// --- Events ----------------------------------------------------------------------------------

void FchTra::LigarEventosAnalise() {
    // These signals also fire when code changes the index or the button, which is why the refills
    // and resets above use a QSignalBlocker.
    QObject::connect(CbAna, &QComboBox::currentIndexChanged, this, [this](int) { CbAna_Click(); });
    QObject::connect(CbPt, &QComboBox::currentIndexChanged, this, [this](int) { CbPt_Click(); });
    for (int i = 1; i <= 3; ++i)
        QObject::connect(BtMarcar[i], &QPushButton::toggled, this, [this, i](bool) { BtMarcar_Click(i); });
    // A user's choice runs the click even on the item already shown (it re-reads the exam);
    // the window's own resets to "Nenhum" run it through the index change.
    QObject::connect(CbCmp, &QComboBox::activated, this, [this](int) { CbCmp_Click(); });
    QObject::connect(CbCmp, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i == 0) CbCmp_Click();
    });
}

}  // namespace lumeno
