/*
 * Lets the user pick a patient from a list kept in number, name or surname order. The selection is
 * a position in the current order's index, not a record slot, so changing the order means finding
 * the same slot again in the other index. Order, top row and position live in the globals
 * OrdListaMnu, TopoListaMnu and PosListaMnu; IniciarMnuCad sets them and EscolherMnu turns them
 * into the answer, both without needing the window. The window changes these globals on keys,
 * clicks and scrolling and then calls Atualizar, which hands itself to UpdListaPac; the
 * JanelaLista methods at the end give access to its rows, scroll bar and tabs.
 */
#include "register/windows/MnuCad.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/text.h"
#include "base/translation.h"
#include "base/words.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/utils.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"

namespace lumeno {
namespace {

// The count of the number index; false, with Err() and ArqErroCad(), when it cannot be read.
bool TotalNr(int32_t& n) {
    // Entry 0 of the number index holds the count. When NrArqInd[0] is not positive the result is
    // an empty register, not a failure, and a negative count becomes 0.
    n = 0;
    if (NrArqInd[0] <= 0) return true;
    if (!LerIndCad(IndNrCad, 0, n)) return false;
    n = std::max(0, n);
    return true;
}

// A read of the register or an index failed: its file's error, and the chooser keeps its place.
bool MsgFalha() {
    // Returns false so that callers can write "return MsgFalha()" or "read || MsgFalha()" and
    // report and fail in one step.
    MsgErroArq(ArqErroCad());
    return false;
}

// PosListaMnu on the slot in the order: among equal names the very slot. False when an index or
// a key could not be read (told), PosListaMnu unchanged.
bool Posicionar(int16_t ord, int32_t slot, const RegCad& r) {
    // The number is looked up directly. The names take two steps: the key gives a place in the
    // index, and LocPosIndCad goes from there to the entry of this slot. The work is done on a
    // local pos, copied to the global once everything has been read.
    int32_t pos = 1;
    int16_t achou = 0;
    bool lido = false;
    if (ord == IndNrCad)
        lido = LocIndNrCad(r.NrCd, IndNrCad, pos, achou);
    else if (ord == IndNome)
        lido = LocIndNome(RTrimBr(r.NomC), pos, achou) && LocPosIndCad(slot, IndNome, pos);
    else
        lido = LocIndSobrenome(RTrimBr(r.Sobr), RTrimBr(r.NomC), pos, achou) && LocPosIndCad(slot, IndSobrenome, pos);
    if (!lido) return MsgFalha();
    PosListaMnu = pos;
    return true;
}

// The slot at pos of the order with its record, slot 0 when there is no patient there. False when
// the register or an index could not be read (told).
bool SlotValido(int16_t ord, int32_t pos, int32_t& slot, RegCad& r) {
    // There are three outcomes: false for a failed read, true with slot 0 for no patient, true
    // with a slot and its record in r. With 120 patients, position 121 gives slot 0 and no
    // message.
    slot = 0;
    int32_t n = 0, s = 0, total = 0;
    if (!TotalNr(n)) return MsgFalha();
    if (pos < 1 || pos > n) return true;
    if (!LerIndCad(ord, pos, s) || !LerTotalCad(total)) return MsgFalha();
    // An index entry that points outside the register counts as no patient.
    if (s <= 0 || s > total) return true;
    if (!LerRegCad(s, r)) return MsgFalha();
    // Set last, so a slot above 0 means that r has been filled.
    slot = s;
    return true;
}

}  // namespace

void IniciarMnuCad(int32_t nrInicio) {
    // The order indexes three choices, 0 to 2; any other value falls back to number order.
    if (OrdListaMnu < 0 || OrdListaMnu > 2) OrdListaMnu = IndNrCad;
    int32_t slot = 0, n = 0;
    RegCad r;
    bool lido = true;
    if (nrInicio > 0) {
        int32_t pos = 1;
        int16_t achou = 0;
        // A number that cannot be looked up is not one that is missing: the chooser starts where
        // it stood.
        lido = LocIndNrCad(nrInicio, IndNrCad, pos, achou) || MsgFalha();
        if (lido) {
            // This position belongs to the number index whatever order is in use, which is why
            // SlotValido is called with IndNrCad. Number 57 may be 12th here and 40th by name;
            // Posicionar below converts it. A number not found starts at the first patient.
            PosListaMnu = achou ? pos : 1;
            lido = SlotValido(IndNrCad, PosListaMnu, slot, r);
        }
    } else {
        lido = TotalNr(n) || MsgFalha();
        if (lido) {
            // Without a number the chooser goes back to its last position, limited to the present
            // count because the register may have shrunk.
            PosListaMnu = LimitarPosLista(PosListaMnu, n);
            lido = SlotValido(OrdListaMnu, PosListaMnu, slot, r);
        }
    }
    if (lido && slot > 0) {
        ParmLng[1] = r.NrCd;
        Posicionar(OrdListaMnu, slot, r);
    }
    // The count is read here again, as n is still 0 when the start was by number.
    if (TotalNr(n)) TopoListaMnu = CalcTopoLista(n, -1, TopoListaMnu, PosListaMnu);
}

EscolhaMnu EscolherMnu() {
    int32_t slot = 0;
    RegCad r;
    // On a failed read neither Resposta nor the Parm globals are touched, so the caller can tell
    // this from a cancel.
    if (!SlotValido(OrdListaMnu, PosListaMnu, slot, r)) return EscolhaMnu::NaoLido;
    if (slot <= 0) {
        Resposta = "Cancelar";
        return EscolhaMnu::Nenhum;
    }
    ParmLng[1] = r.NrCd;
    ParmLng[2] = slot;
    ParmStr[1] = AjustTam(r.NomC, 38);
    Resposta = "OK";
    return EscolhaMnu::Escolhido;
}

MnuCad::MnuCad(QWidget* pai) : Form("MnuCad", pai) {
    setWindowTitle("Localizar / Escolher Paciente");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    BorderStyle = 1;
    setFixedSize(Px(9420), Px(5085));

    TbOrd = new QTabBar(this);
    TbOrd->setObjectName("TbOrd");
    TbOrd->setGeometry(Px(30), Px(75), Px(7890), Px(345));
    // A plain tab bar is none of the window's translated controls: its texts are translated here.
    TbOrd->addTab(TradTxtFrm("Ordem Nomes"));
    TbOrd->addTab(TradTxtFrm("Ordem Sobrenomes"));
    TbOrd->addTab(TradTxtFrm(QString::fromUtf8("Ordem Nº Cadastro")));
    TbOrd->setToolTip(TradTxtFrm("Selecionar a Ordem dos Pacientes"));
    TbOrd->setFocusPolicy(Qt::NoFocus);
    TbOrd->setProperty("abas", true);
    // Connected after the tabs are added, because adding the first one changes the current tab and
    // would run TbOrd_Click before the other controls exist. mudandoAba_ silences the changes made
    // by SelecionarAba.
    connect(TbOrd, &QTabBar::currentChanged, this, [this](int) {
        if (!mudandoAba_) TbOrd_Click();
    });
    for (int i = 0; i <= 2; ++i) {
        CntLbTab[i] = Novo<Label>("CntLbTab", i);
        CntLbTab[i]->SetForeColor(0x0000C0);
        CntLbTab[i]->setAlignment(Qt::AlignCenter);
        CntLbTab[i]->setGeometry(Px(60), Px(4650), Px(7800), Px(270));
        // Hidden until SelecionarAba shows the one that belongs to the current tab.
        CntLbTab[i]->setVisible(false);
    }
    auto* frame = Novo<Frame>("SSFrame3");
    frame->setGeometry(Px(135), Px(420), Px(7410), Px(330));
    const int xs[3] = {90, 4860, 6780};
    const char* titulos[3] = {"Nome do Paciente", "Sobrenome", "NºCad"};
    for (int i = 0; i <= 2; ++i) {
        LbTit[i] = Novo<Label>("LbTit", i, frame);
        LbTit[i]->SetCaption(QString::fromUtf8(titulos[i]));
        LbTit[i]->setGeometry(Px(xs[i]), 2, Px(i == 0 ? 3000 : 1500), Px(270));
    }
    auto* picture1 = new QWidget(this);
    picture1->setObjectName("Picture1");
    picture1->setGeometry(Px(135), Px(765), Px(7425), Px(4155));
    // Rows are numbered from 1, so entry 0 of LbNom is not used and loops over the rows start at
    // 1.
    for (int i = 1; i <= kLinhasMnu; ++i) {
        auto* r = Novo<PictureBox>("LbNom", i, picture1);
        r->BorderStyle = 0;
        r->setGeometry(Px(30), Px(30 + (i - 1) * 255), Px(7395), Px(255));
        r->Sup().FontName = "Courier New";
        r->Sup().FontSize = 9;
        // Brings the rows' double clicks to eventFilter.
        r->installEventFilter(this);
        r->Click = [this, i] { NomeClick(i); };
        LbNom[i] = r;
    }
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName("VScroll1");
    VScroll1->setGeometry(Px(7590), Px(765), Px(240), Px(4110));
    VScroll1->setFocusPolicy(Qt::NoFocus);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int) {
        if (!mudandoScroll_) VScroll1_Change();
    });
    CntRegTot = Novo<Panel>("CntRegTot");
    CntRegTot->setGeometry(Px(7995), Px(75), Px(1380), Px(345));
    CntRegTot->setAlignment(Qt::AlignCenter);
    TbArqLoc = Novo<CommandButton>("TbArqLoc");
    TbArqLoc->SetCaption("F5");
    TbArqLoc->setToolTip(QString::fromUtf8("Localizar Paciente pelo Nome ou Nº Cadastro"));
    TbArqLoc->setGeometry(Px(7995), Px(500), Px(660), Px(345));
    TbArqLsb = Novo<CommandButton>("TbArqLsb");
    TbArqLsb->SetCaption("F6");
    TbArqLsb->setToolTip("Localizar Paciente pelo Nome Incompleto");
    TbArqLsb->setGeometry(Px(8715), Px(500), Px(660), Px(345));
    Ok = Novo<CommandButton>("Ok");
    Ok->SetCaption("OK");
    Ca = Novo<CommandButton>("Ca");
    Ca->SetCaption("Cancelar");
    Aj = Novo<CommandButton>("Aj");
    Aj->SetCaption("Ajuda");
    int y = 3600;
    for (CommandButton* b : {Ok, Ca, Aj}) {
        b->setGeometry(Px(8040), Px(y), Px(1275), Px(315));
        // A dialog's auto-default button would take Enter for itself. With this off and no focus
        // on the buttons, Enter and the arrows reach Form_KeyDown.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        y += 420;
    }
    for (CommandButton* b : {TbArqLoc, TbArqLsb}) b->setFocusPolicy(Qt::NoFocus), b->setAutoDefault(false);
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Ca, &QPushButton::clicked, this, [this] { Ca_Click(); });
    connect(Aj, &QPushButton::clicked, this, [] { AjudaForm(0); });
    connect(TbArqLoc, &QPushButton::clicked, this, [this] { TbArqLoc_Click(); });
    connect(TbArqLsb, &QPushButton::clicked, this, [this] { TbArqLsb_Click(); });
    Form_Load();
}

void MnuCad::Form_Load() {
    InitForm(*this);
    SetFontePadrao(TbOrd, false);
    setFocusPolicy(Qt::StrongFocus);
    // ParmLng[1] comes in as the patient number to start on, 0 for none, and is replaced by the
    // number of the patient found.
    IniciarMnuCad(ParmLng[1]);
    int32_t n = 0;
    if (!TotalNr(n)) MsgFalha();
    CntRegTot->SetCaption(TxtTot + " " + QString::number(n));
    // No 16-bit limit: the scroll bar spans the whole register.
    mudandoScroll_ = true;
    // The new range can move the bar's value, and without mudandoScroll_ that would run
    // VScroll1_Change and overwrite the position just found. An empty register still gets the
    // range 1 to 1.
    VScroll1->setRange(1, std::max<int32_t>(n, 1));
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(kLinhasMnu);
    mudandoScroll_ = false;
    Atualizar(-1);
    UpdTbOrd(*this, OrdListaMnu);
}

void MnuCad::Form_Activate() {
    LerTradForm("MnuCad");
    for (int i = 0; i <= 2; ++i) {
        // Copied after the translation is loaded, so that the labels show the same text as the
        // tabs.
        CntLbTab[i]->SetCaption(TbOrd->tabText(i));
        CntLbTab[i]->setToolTip(TbOrd->toolTip());
    }
    UpdTbOrd(*this, OrdListaMnu);
    QCoreApplication::processEvents();
    Atualizar(-1);
}

void MnuCad::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    Form_Activate();
}

// rolar is 0 after a move within the list by key, click or scroll bar, and -1 after loading, a
// change of order or a search.
void MnuCad::Atualizar(int16_t rolar) { UpdListaPac(*this, rolar, OrdListaMnu, TopoListaMnu, PosListaMnu); }

void MnuCad::Ok_Click() {
    // A patient whose record cannot be read is never handed back blank: the chooser stays open.
    const EscolhaMnu e = EscolherMnu();
    if (e != EscolhaMnu::NaoLido) done(e == EscolhaMnu::Escolhido ? Accepted : Rejected);
}

void MnuCad::Ca_Click() {
    Resposta = "Cancelar";
    done(Rejected);
}

void MnuCad::TbOrd_Click() {
    int32_t slot = 0;
    RegCad r;
    // The tab bar already shows the new tab, while OrdListaMnu still holds the old order. The slot
    // has to be read by the old one, so the global changes only after Posicionar succeeds.
    const int16_t ordem = OrdemDaAba(TbOrd->currentIndex());
    // The patient's place in the other order not known: the chooser keeps its order and patient.
    if (!SlotValido(OrdListaMnu, PosListaMnu, slot, r) || (slot > 0 && !Posicionar(ordem, slot, r))) {
        // The tab has already moved, so it is put back on the order still in use.
        UpdTbOrd(*this, OrdListaMnu);
        return;
    }
    OrdListaMnu = ordem;
    Atualizar(-1);
    UpdTbOrd(*this, OrdListaMnu);
}

void MnuCad::TrocOrdem() {
    // From number order the name tab, from names the surnames, from surnames the number.
    const int aba = std::clamp<int>(OrdListaMnu, 0, 2);
    // setCurrentIndex gives no signal when the tab is already current, so the change is then run
    // directly.
    if (TbOrd->currentIndex() == aba)
        TbOrd_Click();
    else
        TbOrd->setCurrentIndex(aba);
}

void MnuCad::TbArqLoc_Click() {
    LocalizarPac(*this, OrdListaMnu, TopoListaMnu, PosListaMnu);
    Atualizar(-1);
}

void MnuCad::TbArqLsb_Click() {
    LocPacParcial(*this, OrdListaMnu, TopoListaMnu, PosListaMnu);
    Atualizar(-1);
}

void MnuCad::NomeClick(int linha) {
    int32_t c = 0;
    if (!TotalNr(c)) {
        MsgFalha();
        return;
    }
    // A click below the last patient goes to the last one: with 2 patients, a click on row 5 gives
    // i = 1.
    const int32_t i = std::clamp<int32_t>(linha - 1, 0, std::max<int32_t>(c - 1, 0));
    // TopoListaMnu is the position just before the first row: with 40 there, row 3 is position 43.
    PosListaMnu = std::clamp<int32_t>(TopoListaMnu + i + 1, 1, std::max(VScroll1->maximum(), 1));
    UpdCntRegTot(*this, PosListaMnu, c);
    // The bar gives no change event when its value stays the same, so that case needs its own
    // redraw.
    if (VScroll1->value() != PosListaMnu)
        VScroll1->setValue(PosListaMnu);  // its change event redraws the list
    else
        Atualizar(0);
}

void MnuCad::VScroll1_Change() {
    // The bar's value is the selected position itself, not the top row, as its range starts at 1.
    PosListaMnu = VScroll1->value();
    Atualizar(0);
}

void MnuCad::Form_KeyDown(int& keyCode, int& shift) {
    // Stores the position without limiting it, so a page up near the start hands UpdListaPac a
    // value below 1.
    auto mover = [&](int32_t pos) {
        keyCode = 0;
        PosListaMnu = pos;
        Atualizar(0);
    };
    if (!TeclaUtil(keyCode, shift, {.Esc = [this] { Ca_Click(); }, .Ajuda = [] { AjudaForm(0); }})) {
        // Shift is folded into the code, so these cases match plain keys: Shift+Enter gives 1013,
        // not 13.
        switch (shift * 1000 + keyCode) {
        case 13: keyCode = 0; Ok_Click(); break;
        case 33: mover(PosListaMnu - kLinhasMnu); break;
        case 34: mover(PosListaMnu + kLinhasMnu); break;
        case 38: mover(PosListaMnu - 1); break;
        case 40: mover(PosListaMnu + 1); break;
        case 36: mover(1); break;
        case 35: {
            int32_t n = 0;
            if (TotalNr(n)) {
                mover(n);
            } else {
                keyCode = 0;
                MsgFalha();
            }
            break;
        }
        case 37:
        case 39: keyCode = 0; break;
        // The key code must be cleared: 113 is also "q", and further down it would be upper-cased
        // and taken as a search for the letter Q.
        case 113: TrocOrdem(); keyCode = 0; break;
        case 116: keyCode = 0; TbArqLoc_Click(); return;
        case 117: keyCode = 0; TbArqLsb_Click(); return;
        default: break;
        }
    }
    // The key code read as a character and upper-cased: keypad 1 (97) is "A", F3 (114) "R".
    if (keyCode > 0 && keyCode < 256) keyCode = QChar(keyCode).toUpper().unicode();
    FiltrarTeclasF(FrmEditavel != 0, keyCode, shift);
    EnterVolta = shift == 1 ? -1 : 0;
    // A letter without Shift looks for a patient by that letter in the current order; the list is
    // redrawn only if LocLetraLista reports success.
    if (shift == 0 && keyCode >= 65 && keyCode <= 90 &&
        LocLetraLista(static_cast<int16_t>(keyCode), OrdListaMnu, PosListaMnu)) {
        Atualizar(-1);
        UpdTbOrd(*this, OrdListaMnu);
    }
    // No key goes on from here to other controls; the early returns above have cleared the code
    // too.
    keyCode = 0;
}

void MnuCad::Form_KeyPress(int& keyAscii) {
    // Form_KeyDown has already dealt with Enter and Esc, so their characters are dropped here.
    if (keyAscii == 13 || keyAscii == 27) {
        keyAscii = 0;
        return;
    }
    EnterProxCampo(*this, keyAscii);
}

bool MnuCad::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick)
        for (int i = 1; i <= kLinhasMnu; ++i)
            if (o == LbNom[i]) {
                // The row is not passed on: Ok_Click takes PosListaMnu, which the row's own click
                // sets through NomeClick.
                Ok_Click();
                return true;
            }
    return Form::eventFilter(o, e);
}

// --- JanelaLista ---

Surface* MnuCad::SuperficieLinha(int linha) {
    // Rows outside 1 to kLinhasMnu give null, so a caller must test the result before drawing.
    if (linha < 1 || linha > kLinhasMnu) return nullptr;
    return &LbNom[linha]->Sup();
}

void MnuCad::LinhaDesenhada(int linha) {
    if (linha >= 1 && linha <= kLinhasMnu) LbNom[linha]->update();
}

int32_t MnuCad::CorFundoJanela() const { return CorDeQColor(palette().color(QPalette::Window)); }

void MnuCad::SetCntRegTot(const QString& texto) { CntRegTot->SetCaption(texto); }

int32_t MnuCad::MaxScroll() const { return VScroll1->maximum(); }

void MnuCad::SetValorScroll(int32_t valor) {
    // Without the flag the new value would run VScroll1_Change, which calls Atualizar and would
    // start a second redraw from inside the first.
    mudandoScroll_ = true;
    VScroll1->setValue(valor);
    mudandoScroll_ = false;
}

void MnuCad::SelecionarAba(int aba) {
    // The flag keeps TbOrd_Click from treating this as the user's change of order.
    mudandoAba_ = true;
    TbOrd->setCurrentIndex(aba);
    mudandoAba_ = false;
    for (int i = 0; i <= 2; ++i) CntLbTab[i]->setVisible(i == aba);
}

void MnuCad::SetCorTitulo(int titulo, int32_t cor) {
    // A title number outside 0 to 2 is ignored, as in RepintarLbTab.
    if (titulo >= 0 && titulo <= 2) LbTit[titulo]->SetForeColor(cor);
}

void MnuCad::RepintarLbTab(int i) {
    if (i >= 0 && i <= 2) CntLbTab[i]->update();
}

}  // namespace lumeno
