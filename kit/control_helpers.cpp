/*
 * Routines that windows call on their controls: enabling, focus, text selection, combo and option
 * choices, fonts and mask checks. Those working on a control array find its members through the
 * owning Form, by equal Name and by Index. The LerCnf functions take values from an open settings
 * file in sequence, so calls must follow the order in which the file holds them. ImprAreaForm goes
 * through the window's PicAux box to reach the printer surface. Nothing here owns a control.
 */
#include "kit/control_helpers.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <algorithm>

#include "base/cnf_text.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/numbers.h"
#include "base/text.h"
#include "kit/masks.h"
#include "platform/surface.h"
#include "platform/surface_image.h"

namespace lumeno {

// A Form is listed from its constructor to its destructor, so a hidden window counts too.
bool FormAberto(const QString& nome) {
    for (Form* f : Form::Carregadas())
        if (f->Name().compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void HabilitarCtls(bool valor, Controle* c1, Controle* c2, Controle* c3, Controle* c4, Controle* c5,
                   Controle* c6, Controle* c7) {
    for (Controle* c : {c1, c2, c3, c4, c5, c6, c7})
        if (c) c->SetEnabled(valor);
}

// Gaps in the Index sequence do no harm, and a primeiro outside any window changes nothing.
void HabilitarFaixa(bool valor, Controle& primeiro, Controle& ultimo) {
    Form* f = primeiro.Janela();
    if (!f) return;
    for (Controle* c : f->Controls())
        if (c->Name() == primeiro.Name() && c->Index >= primeiro.Index && c->Index <= ultimo.Index)
            c->SetEnabled(valor);
}

void SetFocusOk(Controle* c) {
    if (!c) return;
    QWidget* w = c->Widget();
    // isHidden tells only of the control's own hiding; one on a page not yet shown still passes.
    if (!w || !w->isEnabled() || w->isHidden()) return;
    w->setFocus(Qt::OtherFocusReason);
}

void SelTexto(TextBox& t) {
    // The start goes first: SetSelStart drops the selection, and SetSelLength counts from the
    // start it finds.
    t.SetSelStart(0);
    t.SetSelLength(static_cast<int>(t.Text().size()));
}

void SelTextoTudo(TextBox& t) {
    t.SetSelStart(0);
    // SetSelLength cuts 99 to the text's length; of 120 characters only the first 99 are selected.
    t.SetSelLength(99);
}

namespace {
}  // namespace

// Leading blanks count here, unlike in LocCombo. The first match wins, and with none the current
// choice stays.
void SelCombo(ComboBox& cb, const QString& texto) {
    const QString alvo = RTrimBr(texto).toUpper();
    for (int i = 0; i < cb.ListCount(); ++i)
        if (RTrimBr(cb.List(i)).toUpper() == alvo) {
            cb.SetListIndex(i);
            return;
        }
}

int LocCombo(const ComboBox& cb, const QString& texto) {
    const QString alvo = TrimBr(texto).toUpper();
    for (int i = 0; i < cb.ListCount(); ++i)
        if (TrimBr(cb.List(i)).toUpper() == alvo) return i;
    return -1;
}

void ComboProx(ComboBox& cb) {
    if (cb.ListCount() == 0) return;
    // With nothing chosen (-1) this picks item 0; on the last item it stays there.
    cb.SetListIndex(std::min(cb.ListIndex() + 1, cb.ListCount() - 1));
}

void ComboAnt(ComboBox& cb) {
    if (cb.ListCount() == 0) return;
    cb.SetListIndex(std::max(cb.ListIndex() - 1, 0));
}

int GetOpcaoSel(const OptionButton& op) {
    Form* f = op.Janela();
    // Without a window the array cannot be searched, so op answers for itself alone.
    if (!f) return op.Value() ? op.Index : -1;
    for (Controle* c : f->Controls()) {
        if (c->Name() != op.Name()) continue;
        auto* o = dynamic_cast<OptionButton*>(c);
        if (o && o->Value()) return o->Index;
    }
    return -1;
}

void AjustTextBox(TextBox& t, int altura) {
    if (altura == 0) altura = 270;
    // Height gives back the twips last set while the pixels still agree, so a repeated call skips
    // this block. Size 6 is passing: the lines below always end at 9.
    if (t.Height() != altura) {
        t.SetFontName("Courier New");
        t.SetFontSize(6);
        t.SetHeight(altura);
    }
    t.SetFontName("Courier New");
    t.SetFontBold(false);
    t.SetFontSize(9);
}

// An atual outside 0 to qtdAbas - 1 disables every member found.
void UpdFrTab(Form& w, int qtdAbas, int atual) {
    for (int i = 0; i < qtdAbas; ++i)
        if (Controle* c = w.Ctl("FrTab", i)) c->SetEnabled(i == atual);
}

void ValidarTextos(Form& w) {
    // The loop runs over its own list of unowned pointers, so no control may be destroyed during
    // the checks.
    const std::vector<Controle*> ctls = w.Controls();
    for (Controle* c : ctls)
        if (auto* t = dynamic_cast<TextBox*>(c)) {
            int16_t invalido = 0;
            MaskLostFocus(*t, invalido);
        }
}

void ImprAreaForm(Form& w, int x1, int y1, int x2, int y2, float left, float top, float right, float bottom,
                  Surface& impressora) {
    auto* pic = dynamic_cast<PictureBox*>(w.Ctl("PicAux"));
    if (!pic) return;
    const float tx = TwipsX > 0 ? TwipsX : 15.0f, ty = TwipsY > 0 ? TwipsY : 15.0f;
    // Sized before Sup(), which fits the surface to the box. With x1 = 10, x2 = 110 and 15 twips a
    // pixel: 102 pixels, 1530 twips.
    pic->SetWidth((x2 - x1 + 2) * tx);
    pic->SetHeight((y2 - y1 + 2) * ty);
    Surface& aux = pic->Sup();
    aux.Cls();
    const QImage copia = w.grab(QRect(x1, y1, x2 - x1, y2 - y1)).toImage();
    aux.PintarPixels(copia, QRectF(0, 0, x2 - x1, y2 - y1));
    QCoreApplication::processEvents();

    impressora.PaintPicture(static_cast<SurfaceImagem&>(aux).Imagem(), left, top, right - left, bottom - top);
    impressora.ForeColor = 0;
    impressora.DrawWidth = 4;
    // Each LineTo goes on from the last point, closing the frame at left, top.
    impressora.Line(left, top, right, top);
    impressora.LineTo(right, bottom);
    impressora.LineTo(left, bottom);
    impressora.LineTo(left, top);
    impressora.DrawWidth = 1;
}

void LerCnfListIndex(int16_t nr, QObject* c) {
    double d = 0;
    // The value is read before c is tested, so a null control still uses up its place in the file.
    if (!LerNumTxt(nr, d) || !c) return;
    const int i = CInt(d);
    // A saved 7 in a list of five becomes 4; an empty list gives -1. ComboBox's Click hangs on
    // activated, which this does not emit.
    if (auto* cb = qobject_cast<QComboBox*>(c)) cb->setCurrentIndex(std::clamp(i, -1, cb->count() - 1));
    else if (auto* lw = qobject_cast<QListWidget*>(c)) lw->setCurrentRow(std::clamp(i, -1, lw->count() - 1));
    else c->setProperty("ListIndex", i);
}

void LerCnfText(int16_t nr, QObject* c) {
    QString s;
    if (!LerLinha(nr, s) || !c) return;
    if (auto* le = qobject_cast<QLineEdit*>(c)) le->setText(s);
    else if (auto* cb = qobject_cast<QComboBox*>(c)) cb->setCurrentText(s);
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(c)) pt->setPlainText(s);
    else if (auto* te = qobject_cast<QTextEdit*>(c)) te->setPlainText(s);
    else if (c->metaObject()->indexOfProperty("text") >= 0) c->setProperty("text", s);
    else c->setProperty("Text", s);
}

void LerCnfValue(int16_t nr, QObject* c) {
    double d = 0;
    if (!LerNumTxt(nr, d) || !c) return;
    const int v = CInt(d);
    // Tested before QAbstractButton, its base class, which would lose the grey state. Neither
    // branch emits clicked, so Click handlers stay quiet while settings load.
    if (auto* cb = qobject_cast<QCheckBox*>(c)) {
        // Check box values: 0 unchecked, 1 checked, 2 grey.
        cb->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        b->setChecked(v != 0);  // option buttons: True / False
    } else if (auto* sp = qobject_cast<QSpinBox*>(c)) {
        sp->setValue(v);
    } else if (auto* sl = qobject_cast<QAbstractSlider*>(c)) {
        sl->setValue(v);
    } else {
        c->setProperty("Value", v);
    }
}

}  // namespace lumeno
