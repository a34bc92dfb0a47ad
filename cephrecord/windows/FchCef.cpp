/*
 * Builds and drives the window that shows one patient's five exams for a chosen exam type and
 * analysis. Form_Load reads the patient, then SelecUltimoExame picks a type and a title;
 * OpRad_Click rebuilds the list through MontListaCef, and CbAna_Click loads the definition before
 * the values, because the definition fixes the file and its block size. alterado_ and carregada_
 * together decide whether GravarSeAlterado may write, and it has to run before Est is replaced.
 * ModoCef 88 marks a window that cannot be used, which Form_Activate then closes from the event
 * loop.
 */
#include "cephrecord/windows/FchCef.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include "base/cursor.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"
#include "cephrecord/data/formula.h"
#include "cephrecord/data/last_exam.h"
#include "cephrecord/data/record_values.h"
#include "cephrecord/windows/chart_window.h"
#include "kit/control_helpers.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/positions.h"
#include "kit/utils.h"
#include "register/data/patient_file.h"
#include "register/data/patient_record.h"
#include "report/engine/cnf_pagina.h"
#include "report/engine/relvid_export.h"
#include "tracing/files/measurement_tracing.h"

namespace lumeno {
namespace {

// Lets the pending events run, as the window's redraw does.
void Redesenhar(QWidget* w) {
    // Each processEvents call can also deliver waiting clicks and keys, so a caller must have its
    // state consistent before it comes here.
    w->hide();
    QApplication::processEvents();
    w->show();
    QApplication::processEvents();
}

}  // namespace

FchCef::FchCef(QWidget* pai) : Form("FchCef", pai) {
    Montar();
    Form_Load();
}

void FchCef::Montar() {
    SetCaption(QString::fromUtf8("Fichas Cefalométrica e Facial"));
    BorderStyle = 3;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Move takes twips while Qt's own calls take pixels, hence the divisions by TwipsPorPixel here
    // and for Vsc.
    setFixedSize(11370 / TwipsPorPixel, 8100 / TwipsPorPixel);
    KeyPreview = true;

    FrGeral = Novo<Frame>("FrGeral");
    FrGeral->Move(60, 0, 11250, 8040);
    QWidget* g = FrGeral;

    SSPanel1 = Novo<Panel>("SSPanel1", -1, g);
    SSPanel1->Move(90, 195, 1155, 1365);
    // Entry 0 of OpRad stays null, so the index is the exam type itself. Qt emits clicked for a
    // user's click but not for setChecked, which is why SelecUltimoExame calls OpRad_Click after
    // setting the option.
    for (int i = 1; i <= 5; ++i) {
        OpRad[i] = Novo<OptionButton>("OpRad", i, SSPanel1);
        OpRad[i]->Move(45, 75 + 255 * (i - 1), 1095, 210);
        OpRad[i]->SetCaption(TipoExameNome[i]);
        OpRad[i]->TabStop = false;
        OpRad[i]->setFocusPolicy(Qt::NoFocus);
        connect(OpRad[i], &QRadioButton::clicked, this, [this, i] { OpRad_Click(i); });
    }

    FrCombo = Novo<Frame>("FrCombo", -1, g);
    FrCombo->Move(1335, 105, 4980, 480);
    LbCombo = Novo<Label>("LbCombo", -1, FrCombo);
    LbCombo->Move(120, 150, 900, 255);
    LbCombo->SetCaption(QString::fromUtf8("Análise"));
    CbAna = Novo<ComboBox>("CbAna", -1, FrCombo);
    CbAna->Move(1050, 120, 3870, 315);
    CbAna->TabStop = false;
    // Qt emits activated only when the user picks an entry, so code that sets the list index calls
    // CbAna_Click itself.
    connect(CbAna, &QComboBox::activated, this, [this] { CbAna_Click(); });

    FrGraf = Novo<Frame>("FrGraf", -1, g);
    FrGraf->Move(7245, 120, 1020, 480);
    Grafico = Novo<CommandButton>("Grafico", -1, FrGraf);
    Grafico->Move(45, 120, 930, 315);
    Grafico->SetCaption(QString::fromUtf8("Gráfico"));
    connect(Grafico, &QPushButton::clicked, this, [this] { Grafico_Click(); });
    FrGraf->SetVisible(false);

    FrBotoes = Novo<Frame>("FrBotoes", -1, g);
    FrBotoes->Move(8445, 120, 2385, 495);
    Ok = Novo<CommandButton>("Ok", -1, FrBotoes);
    Ok->Move(45, 120, 600, 315);
    Ok->SetCaption("OK");
    Im = Novo<CommandButton>("Im", -1, FrBotoes);
    Im->Move(675, 120, 900, 315);
    Im->SetCaption("Imprimir");
    Aj = Novo<CommandButton>("Aj", -1, FrBotoes);
    Aj->Move(1605, 120, 735, 315);
    Aj->SetCaption("Ajuda");
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Im, &QPushButton::clicked, this, [this] { Im_Click(); });
    connect(Aj, &QPushButton::clicked, this, [this] { Aj_Click(); });

    // The labels of the three box rows lie between the exam-type options and the boxes and
    // end at the boxes; a point smaller than the window's font, so the longest fits there.
    Label2 = Novo<Label>("Label2", -1, g);
    Label2->Move(1335, 765, 3495, 255);
    Label2->SetCaption(QString::fromUtf8("Importar Valores do Traçado:"));
    LbTitulo = Novo<Label>("LbTitulo", -1, g);
    LbTitulo->Move(1335, 1080, 3495, 255);
    LbTitulo->SetCaption("Digite a Data do Exame:");
    Label1 = Novo<Label>("Label1", -1, g);
    Label1->Move(1335, 1395, 3495, 255);
    Label1->SetCaption("Idade do Paciente na Data do Exame:");
    for (Label* l : {Label2, LbTitulo, Label1}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->SetFontName("Courier New");
        l->SetFontSize(8);
    }
    for (int e = 0; e < 5; ++e) {
        const double esq = 4890 + 1200 * e;
        Import[e] = Novo<CommandButton>("Import", e, g);
        Import[e]->Move(esq, 735, 1155, 300);
        Import[e]->SetCaption(QString::fromUtf8("&%1º Exame").arg(e + 1));
        connect(Import[e], &QPushButton::clicked, this, [this, e] { Import_Click(e); });
        TbData[e] = Novo<TextBox>("TbData", e, g);
        TbData[e]->Move(esq, 1050, 1155, 285);
        TbData[e]->SetFontName("Courier New");
        TbData[e]->SetFontSize(9);
        TbData[e]->Tag = "D10";
        PnIdade[e] = Novo<Panel>("PnIdade", e, g);
        PnIdade[e]->Move(esq, 1365, 1170, 255);
    }
    for (int r = 1; r <= 20; ++r) {
        const double topo = 1650 + 300 * (r - 1);
        PnL1E[r] = Novo<Panel>("PnL1E", r, g);
        PnL1E[r]->Move(105, topo, 4725, 270);
        PnL1E[r]->SetFontName("Courier New");
        PnL1E[r]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // PnL1D covers the right end of PnL1E: both end at 4830 twips (3675 + 1155 and 105 +
        // 4725), and the panel created later lies on top.
        PnL1D[r] = Novo<Panel>("PnL1D", r, g);
        PnL1D[r]->Move(3675, topo, 1155, 270);
        PnL1D[r]->SetFontName("Courier New");
        PnL1D[r]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int e = 0; e < 5; ++e) {
        for (int r = 1; r <= 20; ++r) {
            // Cells are numbered down each exam's column: e = 2 and r = 5 give 20 * 2 + 5 = 45,
            // and the last cell is 20 * 4 + 20 = 100.
            const int i = 20 * e + r;
            LbCalc[i] = Novo<Label>("LbCalc", i, g);
            LbCalc[i]->Move(4890 + 1200 * e, 1650 + 300 * (r - 1), 1155, 270);
            LbCalc[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
            LbCalc[i]->setAutoFillBackground(true);
            LbCalc[i]->SetFontName("Courier New");
            LbCalc[i]->SetFontSize(9);
            LbCalc[i]->Click = [this, i] { LbCalc_Click(i); };
        }
    }
    Vsc = new QScrollBar(Qt::Vertical, g);
    Vsc->setObjectName("Vsc");
    Vsc->setGeometry(10920 / TwipsPorPixel, 1650 / TwipsPorPixel, 240 / TwipsPorPixel, 6270 / TwipsPorPixel);
    Vsc->setPageStep(15);
    Vsc->setSingleStep(1);
    Vsc->setMaximum(0);
    // valueChanged also fires when code changes the value, so Vsc_Change runs for Rolar and for
    // the reset in CbAna_Click too.
    connect(Vsc, &QScrollBar::valueChanged, this, [this] { Vsc_Change(); });
    EDU = Novo<TextBox>("EDU", -1, g);
    EDU->SetFontName("Courier New");
    EDU->SetFontSize(9);
    EDU->SetForeColor(0x800000);
    EDU->Move(4890, 1650, 1155, 270);
    PnMsg = Novo<Panel>("PnMsg", -1, g);
    PnMsg->Move(60, 7740, 10815, 255);
    PnMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// --- Opening ---------------------------------------------------------------------------

void FchCef::Form_Load() {
    InitForm(*this);
    HabilitarCtls(false, TbData[0], TbData[1], TbData[2]);
    HabilitarCtls(false, TbData[3], TbData[4], EDU);
    for (CommandButton* b : Import) b->SetEnabled(FrmEditavel != 0);
    // Hidden while the controls are filled; after an early return it stays hidden until the window
    // closes.
    FrGeral->hide();
    LerCnfPagina();
    LerCoresCef(Cores);
    TitCefAtual.clear();
    // The patient's birth date and sex give every age and norm: a record that cannot be read
    // shows nothing (said), and the window closes writing nothing.
    RegCad reg;
    if (!LerRegCadDito(RCadPac, reg)) {
        ModoCef = 88;
        return;
    }
    NrCadPac = reg.NrCd;
    if (NrCadPac > 0) {
        Est.NascPac = reg.DatN;
        Est.SexoPac = GetCpoCad(reg, "PSexo");
    }
    // Set before the first load, because LerValCef shows the dates and fills the grid through
    // Passos and leaves those steps out while it is null.
    Est.Passos = this;
    MontListaCef();
    // Set before SelecUltimoExame, which may change it to 88; in the other order that mark would
    // be lost and the window would not close on it.
    ModoCef = 1;
    SelecUltimoExame();
    FrGeral->show();
}

void FchCef::SelecUltimoExame() {
    // The blank first entry makes real positions start at 1, so a LocStrU result of 0 or less
    // means the code is not active.
    std::vector<QString> ativas{QString()};
    for (const QString& c : LerAnalisesAtivas()) ativas.push_back(c);
    const auto numAtivas = static_cast<int16_t>(ativas.size() - 1);
    std::array<int, 6> qtd{};
    int total = 0;
    for (int t = 1; t <= 5; ++t) {
        for (const AnaliseListada& a : LerListaAnalises(t)) {
            if (LocStrU(a.Codigo, numAtivas, ativas) <= 0 || a.Titulo.trimmed().isEmpty()) continue;
            const QString arq = ArqDefAnalise(a.Codigo);
            if (arq.isEmpty() || !Filexist(arq)) continue;
            ++qtd[t];
            ++total;
        }
        // A type without a usable analysis cannot be chosen, and neither can any type while the
        // form is not editable.
        OpRad[t]->SetEnabled(qtd[t] > 0 && FrmEditavel != 0);
    }
    QString titulo;
    ultNaoLido_ = !LerUltExame(TipoCef, titulo, ExameUltCef, ZoomUltCef);
    if (total == 0) {
        MsgLin[1] = TradTxtFrm(QString::fromUtf8("Não existe nenhuma Ficha Cefalométrica"));
        MsgLin[2] = TradTxtFrm(QString::fromUtf8("ativa atualmente em seu sistema."));
        MsgLin[3] = TradTxtFrm("Para ativar uma ficha, vá até a opção de");
        MsgLin[4] = TradTxtFrm(QString::fromUtf8("Configuração da Ficha Cefalométrica."));
        Msg("3", 4, "OK");
        ModoCef = 88;
        return;
    }
    // The range test comes first because it guards the index into qtd. If only types 3 and 5 have
    // analyses, a stored type 4 falls back to 3, the lowest type with one.
    if (TipoCef < 1 || TipoCef > 5 || qtd[TipoCef] == 0)
        for (int t = 1; t <= 5; ++t)
            if (qtd[t] > 0) {
                TipoCef = static_cast<int16_t>(t);
                break;
            }
    OpRad[TipoCef]->SetValue(true);
    // This already selects and loads an entry of the type's list. The lines below then move on to
    // the title last used; when that is the same one, CbAna_Click loads nothing again.
    OpRad_Click(TipoCef);
    if (CbAna->ListCount() > 0) {
        const int i = LocCombo(*CbAna, titulo);
        CbAna->SetListIndex(i >= 0 ? i : 0);
        CbAna_Click();
    }
}

void FchCef::OpRad_Click(int index) {
    TipoCef = static_cast<int16_t>(index);
    MontListaCef();
}

// A type's definitions are listed when some exam of that type has every landmark the
// analysis measures.
void FchCef::MontListaCef() {
    AnaCef = LerListaAnalises(TipoCef);
    // Taken before Clear, so that the same title stays chosen when the new type lists it too.
    const QString mantido = CbAna->Text();
    CbAna->Clear();
    for (const AnaliseListada& a : AnaCef) {
        if (a.Titulo.trimmed().isEmpty()) continue;
        const QString arq = ArqDefAnalise(a.Codigo);
        if (arq.isEmpty() || !Filexist(arq)) continue;
        bool aceita = false;
        // Exams are numbered through across the types: type 3, exam 2 gives 5 * 2 + 2 = 12, within
        // 1..25. While TipoCef is still 0, as in the first call from Form_Load, no analysis is
        // accepted.
        for (int ex = 1; TipoCef >= 1 && ex <= 5 && !aceita; ++ex)
            aceita = VerifPontosAnalise(5 * (TipoCef - 1) + ex, a.Linha);
        if (aceita) CbAna->AddItem(a.Titulo);
    }
    const QString teste = QString::fromUtf8("Padrão Teste");
    if (FlagMaster != 0 && LocCombo(*CbAna, teste) < 0) CbAna->AddItem(teste);
    const int i = LocCombo(*CbAna, mantido);
    // The former title is preferred, then the first entry. An empty list leaves the loaded record
    // as it is, because CbAna_Click is not called.
    if (i >= 0 || CbAna->ListCount() > 0) {
        CbAna->SetListIndex(i >= 0 ? i : 0);
        CbAna_Click();
    }
}

void FchCef::HabilitarImport() { HabilitarFaixa(importPermitido_, *Import[0], *Import[4]); }

void FchCef::CbAna_Click() {
    const QString texto = CbAna->Text().trimmed();
    Ampulheta ampulheta;
    // Choosing the loaded title again skips the reload, so values imported but not yet saved stay
    // in Est.
    if (texto != TitCefAtual.trimmed()) {
        // This must come before Est changes, as GrvValCef writes with the definition and values
        // held there. Its answer is not used: after Descartar the new definition loads all the
        // same.
        if (!TitCefAtual.trimmed().isEmpty()) GravarSeAlterado();
        Est.LinDefCef = LinhasDefCef{};
        std::vector<QString> titulos{QString()};
        for (const AnaliseListada& a : AnaCef) titulos.push_back(a.Titulo);
        // k counts from 1 because of the blank first entry, so the third title gives k = 3 and
        // AnaCef[2]. A title outside AnaCef leaves ana null and the definition lines empty.
        const int16_t k = LocStrU(CbAna->Text(), static_cast<int16_t>(AnaCef.size()), titulos);
        const AnaliseListada* ana = k > 0 ? &AnaCef[static_cast<size_t>(k - 1)] : nullptr;
        if (ana != nullptr) LerDefAnalise(ana->Codigo, Est.NumLinDef, Est.LinDefCef);
        // A definition that could not be read (said) has nothing to measure into.
        importPermitido_ = ana != nullptr && ana->TemPontos && FrmEditavel != 0 && Est.NumLinDef >= 0;
        MontDefCef(Est);
        alterado_ = false;
        // LerValCef takes the code word, the variable count and the variable list from Est.Def, so
        // the definition has to be built first.
        const LeituraCef lida = LerValCef(Est, RCadPac);
        // Ausente counts as loaded, so a record without a values file can still be saved; only
        // Falhou bars GravarSeAlterado.
        carregada_ = lida != LeituraCef::Falhou;
        if (!carregada_) {
            // The values stay unknown: nothing is shown, imported or written back.
            importPermitido_ = false;
            if (Err().Number == ErroNr::Permissao)
                MsgArqEmUso(ArqCef(Est.Def.CodCef));
            else
                MsgErroArq(ArqCef(Est.Def.CodCef));
            // On failure LerValCef returns before its display steps, so the dates and grid of the
            // former record are replaced here.
            for (int e = 0; e < 5; ++e) {
                Est.ValoresExame[0][e] = static_cast<float>(DataNula);
                LimparDataExame(e);
            }
            MontGrade();
            IrPrimeiraLin();
        }
        HabilitarImport();
        // A changed value reaches Vsc_Change inside setValue, so that handler runs with ModoCef at
        // 0 here.
        ModoCef = 0;
        Vsc->setValue(0);
        ModoCef = 1;
    }
    // Assigned before the redraws, which run pending events: a CbAna_Click arriving then with the
    // same title does not load again.
    TitCefAtual = texto;
    Redesenhar(FrGeral);
    const QString cod = Est.Def.CodCef;
    FrGraf->SetVisible(cod == "CRESCIM" || cod == "GVOINTER" || cod == "MOVIMENT");
    Redesenhar(TbData[0]);
    Redesenhar(PnIdade[0]);
}

// --- Activation, keys and closing --------------------------------------------------------

void FchCef::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    Form_Activate();
}

void FchCef::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    // ActivationChange also arrives when the window loses activation, hence the isActiveWindow
    // test.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Form_Activate();
}

void FchCef::Form_Activate() {
    CursorPadrao();
    LerTradForm("FchCef");
    if (fechada_) return;
    if (ModoCef == 88 || CbAna->ListCount() == 0) {
        // Raised before the timer is started, so a further activation cannot queue a second close.
        // The close itself waits for the event loop, because this can run inside the show event.
        fechada_ = true;
        QTimer::singleShot(0, this, [this] {
            PerguntarGravar();
            done(QDialog::Rejected);
        });
        return;
    }
    LerTradForm("FchCef");
}

void FchCef::Form_KeyDown(int& keyCode, int& shift) {
    // EnterVolta takes -1 for true, and only when shift is exactly 1.
    EnterVolta = shift == 1 ? -1 : 0;
    FiltrarTeclasF(false, keyCode, shift);
    const TeclasUtil teclas{.Esc = [this] { Ok_Click(); },
                            .Ajuda = [this] { Aj_Click(); },
                            .Imprimir = [this] { Im_Click(); },
                            .Sobre = this};
    if (TeclaUtil(keyCode, shift, teclas)) return;
    // Shift state and key share one number: state 2 with key code 36 gives 2036. Cases that set
    // keyCode to 0 hand that back through the reference, marking the key as used.
    switch (shift * 1000 + keyCode) {
    case 122:
        if (FlagMaster != 0) VerDebugVar(Est);
        break;
    case 33:
        keyCode = 0;
        Rolar(Vsc->value() < 20 ? 0 : Vsc->value() - 20);
        break;
    case 34:
        keyCode = 0;
        // The step is 20, the number of grid rows, and stops at the end: from 18 with a maximum of
        // 30 the bar goes to 30, not 38.
        Rolar(Vsc->maximum() < Vsc->value() + 20 ? Vsc->maximum() : Vsc->value() + 20);
        break;
    case 2036:
        keyCode = 0;
        Rolar(0);
        break;
    case 2035:
        keyCode = 0;
        Rolar(Vsc->maximum());
        break;
    default:
        break;
    }
}

void FchCef::Rolar(int valor) {
    Vsc->setValue(valor);
    // Called even when the bar did not move, as setValue signals nothing for an unchanged value.
    PosEditor();
}

// The program never ends from here: imported values not yet saved would be lost.
void FchCef::Form_DblClick() {}

void FchCef::mouseDoubleClickEvent(QMouseEvent* e) {
    Form_DblClick();
    // Accepting the event keeps Qt from passing it on to the parent widget.
    e->accept();
}

void FchCef::Aj_Click() { AjudaForm(0); }

// Esc and the window's close come here.
void FchCef::reject() { Ok_Click(); }

void FchCef::Ok_Click() {
    // Reached when the close queued by Form_Activate is pending or the window has already closed;
    // nothing is written in that case.
    if (fechada_) {
        done(QDialog::Rejected);
        return;
    }
    Ampulheta ampulheta;
    // The answer is not used, so the window closes even when the user gives up on a failed write.
    GravarSeAlterado();
    if (!ultNaoLido_) GrvUltExame(TipoCef, CbAna->Text(), ExameUltCef, ZoomUltCef);
    fechada_ = true;
    done(QDialog::Accepted);
}

// Writes the loaded block when an import or a chart changed it since it was read; a failed
// write may be tried again or given up.
bool FchCef::GravarSeAlterado() {
    // True here means there was nothing to write. The carregada_ test keeps values that were never
    // read from replacing those in the file.
    if (!alterado_ || !carregada_ || FrmEditavel == 0) return true;
    for (;;) {
        if (GrvValCef(Est, RCadPac)) {
            alterado_ = false;
            return true;
        }
        MsgLin[1] = TradTxtFrm(QString::fromUtf8("Não foi possível gravar ["), TxtNaoTraduzir(ArqCef(Est.Def.CodCef)),
                               "].");
        MsgLin[2] = TradTxtFrm(QString::fromUtf8("Os valores desta ficha não foram gravados."));
        Msg("6", 2, "Repetir,Descartar");
        // alterado_ stays set after giving up, so Alterado() still reports the difference.
        if (Resposta != "Repetir") return false;
    }
}

// A close other than OK or Esc with values not yet saved: the user decides.
void FchCef::PerguntarGravar() {
    // The same conditions as in GravarSeAlterado, so the question is asked only when saying yes
    // would lead to a write.
    if (!alterado_ || !carregada_ || FrmEditavel == 0) return;
    MsgLin[1] = TradTxtFrm(QString::fromUtf8("Os valores desta ficha foram alterados e não foram gravados."));
    MsgLin[2] = TradTxtFrm(QString::fromUtf8("Deseja gravá-los?"));
    Msg("2", 2, "Gravar,Descartar");
    if (Resposta == "Gravar") GravarSeAlterado();
}

}  // namespace lumeno
