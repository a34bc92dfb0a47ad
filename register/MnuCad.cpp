/*
 * Lets the user pick a patient from a paged list sorted by number, name or surname. The list logic
 * is in free functions that work on three globals: OrdListaMnu is the order, PosListaMnu the
 * selected position counted from 1, and TopoListaMnu the number of entries above the first row.
 * The dialog turns keys, clicks, tabs and the scroll bar into calls to these functions and then
 * redraws with Atualizar. Positions count within one order, so a change of order must go through
 * the slot of the selected record. EscolherMnu leaves the result in ParmLng, ParmStr and Resposta.
 */
#include "register/MnuCad.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "base/text.h"
#include "register/patient_file.h"
#include "register/patient_index.h"
#include "shell/globals.h"
#include "shell/hooks.h"

namespace lumeno {
namespace {

// Finds the position of a known record in the given order. The number is searched directly; a name
// can belong to several patients, so LocPosIndCad is then given the slot to settle on this one.
void Posicionar(int16_t ord, int32_t slot, const RegCad& r) {
    int32_t pos = 1;
    int16_t achou = 0;
    if (ord == IndNrCad) {
        LocIndNrCad(r.NrCd, IndNrCad, pos, achou);
    } else if (ord == IndNome) {
        LocIndNome(RTrimBr(r.NomC), pos, achou);
        LocPosIndCad(slot, IndNome, pos);
    } else {
        LocIndSobrenome(RTrimBr(r.Sobr), RTrimBr(r.NomC), pos, achou);
        LocPosIndCad(slot, IndSobrenome, pos);
    }
    PosListaMnu = pos;
}

// Valid only while PosListaMnu belongs to OrdListaMnu, so it must be read before the order
// changes.
int32_t SlotAtual() { return LerIndCad(OrdListaMnu, PosListaMnu); }

}  // namespace

// Entry 0 of the index holds the count; a negative one is read as an empty list.
int32_t TotalListaMnu() { return std::max(0, LerIndCad(IndNrCad, 0)); }

// Brings the position into the list, then the page around it. With 100 patients the top is at most
// 84. With rolar, position 50 gives top 49 and position 95 gives 84. Without it the page moves
// just enough: from top 10 (rows 11..26), position 27 gives top 11 and position 10 gives top 9.
void AjustarTopoMnu(bool rolar) {
    const int32_t n = TotalListaMnu();
    // On an empty list the position is 0, not 1.
    PosListaMnu = std::clamp<int32_t>(PosListaMnu, n > 0 ? 1 : 0, n);
    const int32_t maxTopo = std::max(0, n - kLinhasMnu);
    if (rolar)
        TopoListaMnu = std::min(std::max(0, PosListaMnu - 1), maxTopo);
    else if (PosListaMnu <= TopoListaMnu)
        TopoListaMnu = std::max(0, PosListaMnu - 1);
    else if (PosListaMnu > TopoListaMnu + kLinhasMnu)
        TopoListaMnu = PosListaMnu - kLinhasMnu;
    TopoListaMnu = std::clamp(TopoListaMnu, 0, maxTopo);
}

void IniciarMnuCad(int32_t nrInicio) {
    if (OrdListaMnu < 0 || OrdListaMnu > 2) OrdListaMnu = IndNrCad;
    int32_t slot = 0;
    if (nrInicio > 0) {
        int32_t pos = 1;
        int16_t achou = 0;
        LocIndNrCad(nrInicio, IndNrCad, pos, achou);
        // An unknown number starts the list on the first patient. The slot is read from the number
        // index whatever the current order is; Posicionar converts it below.
        PosListaMnu = achou ? pos : 1;
        slot = LerIndCad(IndNrCad, PosListaMnu);
    } else {
        // The position is left from the last use and the register may have shrunk, so it is
        // clamped before the slot is read.
        AjustarTopoMnu(false);
        slot = SlotAtual();
    }
    if (slot > 0) {
        const RegCad r = LerRegCad(slot);
        // ParmLng[1] takes the number really found, before any choice is made.
        ParmLng[1] = r.NrCd;
        Posicionar(OrdListaMnu, slot, r);
    }
    AjustarTopoMnu(true);
}

// Takes any position, since AjustarTopoMnu clamps it: page up from 5 asks for -11 and lands on 1.
void MoverPosMnu(int32_t novaPos) {
    PosListaMnu = novaPos;
    AjustarTopoMnu(false);
}

void TrocarOrdemMnu(int16_t ordem) {
    // Read under the old order; after the next line the same position would name another patient.
    const int32_t slot = SlotAtual();
    OrdListaMnu = ordem;
    if (slot > 0) Posicionar(ordem, slot, LerRegCad(slot));
    AjustarTopoMnu(true);
}

void TrocOrdemMnu() {
    // Indexed by the current order, with the order that follows it as the value.
    static const int16_t prox[] = {IndNome, IndSobrenome, IndNrCad};
    TrocarOrdemMnu(prox[std::clamp<int>(OrdListaMnu, 0, 2)]);
}

void LocLetraMnu(QChar letra) {
    // A letter means nothing in number order, so the list changes to names first.
    if (OrdListaMnu == IndNrCad) OrdListaMnu = IndNome;
    int32_t pos = 1;
    int16_t achou = 0;
    if (OrdListaMnu == IndNome)
        LocIndNome(QString(letra), pos, achou);
    else
        LocIndSobrenome(QString(letra), "", pos, achou);
    // The position is used whether or not a name was found, so the list still moves to the place
    // the search returned.
    PosListaMnu = pos;
    AjustarTopoMnu(true);
}

void ClicarLinhaMnu(int linha) {
    const int32_t c = TotalListaMnu();
    if (c <= 0) return;
    // A click on an empty row below a short list selects the last patient: with 5 entries, row 9
    // gives i = 4 and position 5.
    const int32_t i = std::clamp<int32_t>(linha - 1, 0, c - 1);
    PosListaMnu = std::clamp<int32_t>(TopoListaMnu + i + 1, 1, c);
    AjustarTopoMnu(false);
}

bool EscolherMnu() {
    const int32_t slot = TotalListaMnu() > 0 ? SlotAtual() : 0;
    if (slot <= 0) {
        Resposta = "Cancelar";
        return false;
    }
    const RegCad r = LerRegCad(slot);
    ParmLng[1] = r.NrCd;
    ParmLng[2] = slot;
    ParmStr[1] = AjustTam(r.NomC, 38);
    Resposta = "OK";
    return true;
}

MnuCad::MnuCad(QWidget* pai) : QDialog(pai) {
    setObjectName("MnuCad");
    setWindowTitle("Localizar / Escolher Paciente");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Integer division: 628 by 339 pixels.
    setFixedSize(9420 / 15, 5085 / 15);
    auto* raiz = new QVBoxLayout(this);
    TbOrd = new QTabBar(this);
    TbOrd->addTab("Ordem Nomes");
    TbOrd->addTab("Ordem Sobrenomes");
    TbOrd->addTab(QString::fromUtf8("Ordem Nº Cadastro"));
    TbOrd->setToolTip("Selecionar a Ordem dos Pacientes");
    raiz->addWidget(TbOrd);
    auto* meio = new QHBoxLayout;
    auto* linhas = new QVBoxLayout;
    linhas->setSpacing(0);
    for (int i = 1; i <= kLinhasMnu; ++i) {
        LbNom[i] = new QLabel(this);
        LbNom[i]->setFont(QFont("Courier New", 9));
        LbNom[i]->setFixedHeight(17);
        LbNom[i]->setAutoFillBackground(true);
        LbNom[i]->installEventFilter(this);
        linhas->addWidget(LbNom[i]);
    }
    meio->addLayout(linhas, 1);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    meio->addWidget(VScroll1);
    raiz->addLayout(meio);
    auto* baixo = new QHBoxLayout;
    CntRegTot = new QLabel(this);
    baixo->addWidget(CntRegTot, 1);
    Ok = new QPushButton("OK", this);
    Ca = new QPushButton("Cancelar", this);
    Aj = new QPushButton("Ajuda", this);
    for (auto* b : {Ok, Ca, Aj}) b->setAutoDefault(false), baixo->addWidget(b);
    raiz->addLayout(baixo);
    // The list state must be set before the first Atualizar, which draws from it.
    IniciarMnuCad(ParmLng[1]);
    Atualizar();
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Ca, &QPushButton::clicked, this, [this] { Ca_Click(); });
    connect(Aj, &QPushButton::clicked, this, [] { AjudaForm(0); });
    // Connected after the tabs are added, because the first addTab already emits currentChanged
    // and would reset the order to names. The flag stops the signal that Atualizar causes itself
    // when it sets the tab.
    connect(TbOrd, &QTabBar::currentChanged, this, [this](int aba) {
        if (atualizando_) return;
        static const int16_t ord[] = {IndNome, IndSobrenome, IndNrCad};
        TrocarOrdemMnu(ord[std::clamp(aba, 0, 2)]);
        Atualizar();
    });
    // The bar's value is the selected position, not the top row, so dragging it moves the
    // selection.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        if (atualizando_) return;
        MoverPosMnu(v);
        Atualizar();
    });
}

// Redraws the whole dialog from the list state. While the flag is set, the signals caused by
// setting the tab and the scroll bar are ignored; otherwise they would change the state being
// drawn. The visible records are read again on each call.
void MnuCad::Atualizar() {
    atualizando_ = true;
    const int32_t n = TotalListaMnu();
    // Order to tab, the inverse of the table used in the tab's slot.
    static const int aba[] = {2, 0, 1};
    TbOrd->setCurrentIndex(aba[std::clamp<int>(OrdListaMnu, 0, 2)]);
    // The range goes before the value, since a scroll bar clamps its value to the current range.
    VScroll1->setRange(n > 0 ? 1 : 0, n);
    VScroll1->setPageStep(kLinhasMnu);
    VScroll1->setValue(PosListaMnu);
    CntRegTot->setText(QStringLiteral("%1 / %2").arg(PosListaMnu).arg(n));
    for (int i = 1; i <= kLinhasMnu; ++i) {
        // Top 20 puts position 21 in row 1. Rows past the end get an empty text, which wipes what
        // the previous page left there.
        const int32_t p = TopoListaMnu + i;
        QString t;
        if (p <= n) {
            const RegCad r = LerRegCad(LerIndCad(OrdListaMnu, p));
            t = AjustTam(RTrimBr(r.NomC), 38) + " " + AjustTam(RTrimBr(r.Sobr), 20) + " " + StrLng(r.NrCd);
        }
        LbNom[i]->setText(t);
        QPalette pal = LbNom[i]->palette();
        pal.setColor(QPalette::Window, p == PosListaMnu ? QColor(0, 0, 128) : Qt::white);
        pal.setColor(QPalette::WindowText, p == PosListaMnu ? Qt::white : QColor(0, 0, 128));
        LbNom[i]->setPalette(pal);
    }
    atualizando_ = false;
}

void MnuCad::Ok_Click() {
    // EscolherMnu sets Resposta, and on an empty list it says "Cancelar", so OK then closes as
    // rejected.
    EscolherMnu();
    done(Resposta == "OK" ? Accepted : Rejected);
}

void MnuCad::Ca_Click() {
    Resposta = "Cancelar";
    done(Rejected);
}

// Cases that return either close the dialog or change nothing in the list; those that break go on
// to the shared redraw at the end.
void MnuCad::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Ok_Click(); return;
    case Qt::Key_Escape: Ca_Click(); return;
    case Qt::Key_PageUp: MoverPosMnu(PosListaMnu - kLinhasMnu); break;
    case Qt::Key_PageDown: MoverPosMnu(PosListaMnu + kLinhasMnu); break;
    case Qt::Key_Up: MoverPosMnu(PosListaMnu - 1); break;
    case Qt::Key_Down: MoverPosMnu(PosListaMnu + 1); break;
    case Qt::Key_Home: MoverPosMnu(1); break;
    case Qt::Key_End: MoverPosMnu(TotalListaMnu()); break;
    case Qt::Key_F1: AjudaForm(0); return;
    case Qt::Key_F2: TrocOrdemMnu(); break;
    default: {
        // The key code read as a character and upper-cased: keypad 1 (97) is "A", F3 (114) "R".
        int cod = 0;
        // Qt's key codes for letters equal the codes of the capitals, whether or not Caps Lock is
        // on.
        if (k >= Qt::Key_A && k <= Qt::Key_Z) cod = k;
        else if (k == Qt::Key_1 && (e->modifiers() & Qt::KeypadModifier)) cod = 'A';
        else if (k == Qt::Key_F3) cod = 'R';
        // A letter with Shift or Ctrl is dropped, as is a key not listed here; neither redraws nor
        // reaches QDialog.
        if (cod && !shift && !ctrl) LocLetraMnu(QChar(cod));
        else return;
    }
    }
    EnterVolta = e->modifiers() == Qt::ShiftModifier ? -1 : 0;
    Atualizar();
}

bool MnuCad::eventFilter(QObject* o, QEvent* e) {
    for (int i = 1; i <= kLinhasMnu; ++i) {
        if (o != LbNom[i]) continue;
        if (e->type() == QEvent::MouseButtonPress) {
            ClicarLinhaMnu(i);
            Atualizar();
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            // The first press of the double-click has already selected this row, so OK takes the
            // patient under the mouse.
            Ok_Click();
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace lumeno
