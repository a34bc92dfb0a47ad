/*
 * Gives a window its standard state in one run of InitForm, choosing the rule for each control by
 * its type. The steps feed each other through the captions: translation writes them first, then
 * the look rules replace labels, currency marks and button texts, and the hot keys are dealt out
 * last on the final wording. Moving a step changes what the later ones read. The warnings about
 * size and label shortcuts appear only when FlagMaster is not 0.
 */
#include "kit/form_setup.h"

#include <cmath>

#include "base/globals.h"
#include "base/msg.h"
#include "base/translation.h"
#include "base/words.h"
#include "kit/keys.h"
#include "kit/window_translation.h"

namespace lumeno {

namespace {
void AvisoMaster(const QString& linha) {
    MsgLin[1] = TxtNaoTraduzir(linha);
    Msg("3", 1, "OK", 0);
}

void AvisarTamanho(Form& w) {
    if (FlagMaster == 0) return;
    if (w.BorderStyle == 2 || w.BorderStyle == 5) return;
    // Sizes are in twips, with 15 to a pixel when the screen's factor is not known. The limits are
    // then 12000 by 8550, and a width of 12150 is reported as 810 pixels.
    const float tx = TwipsX > 0 ? TwipsX : 15.0f, ty = TwipsY > 0 ? TwipsY : 15.0f;
    if (w.Width() > 800 * tx)
        AvisoMaster("Form " + w.Name() + " com " + QString::number(std::lround(w.Width() / tx)) +
                    " pixels na horizontal.");
    if (w.Height() > 570 * ty)
        AvisoMaster("Form " + w.Name() + " com " + QString::number(std::lround(w.Height() / ty)) +
                    " pixels na vertical.");
}

// Picks the controls whose caption is translated. Text boxes and combo boxes are not among the
// types named; tab and ribbon controls are recognised by a property of their Qt object.
bool Traduzivel(Controle* c) {
    return dynamic_cast<MenuItem*>(c) || dynamic_cast<Frame*>(c) || dynamic_cast<Panel*>(c) ||
           dynamic_cast<CommandButton*>(c) || dynamic_cast<Label*>(c) || dynamic_cast<CheckBox*>(c) ||
           dynamic_cast<OptionButton*>(c) || c->Objeto()->property("abas").toBool() ||
           c->Objeto()->property("ribbon").toBool();
}

// The first five characters of the name decide, case included, so "LbCEP" and "LbCEP2" both take
// LblCEP. The label replaces the whole caption, translated or not; other names are left alone.
void RotuloPais(Controle& c) {
    const QString p = c.Name().left(5);
    const QString* lbl = nullptr;
    if (p == "LbNRG") lbl = &LblRG;
    else if (p == "LbCPF") lbl = &LblCPF;
    else if (p == "LbCGC") lbl = &LblCNPJ;
    else if (p == "LbNNF") lbl = &LblNFisc;
    else if (p == "LbCEP") lbl = &LblCEP;
    else if (p == "LbINS") lbl = &LblInscrEst;
    else if (p == "LbCRO") lbl = &LblCRO;
    if (lbl) c.SetCaption(*lbl);
}

void SimboloMoeda(Controle& c) {
    QString cap = c.Caption();
    // Only the first "R$$" is replaced: with SimbMoeda "US$", "Valor R$$" becomes "Valor US$".
    const int p = static_cast<int>(cap.indexOf("R$$"));
    if (p < 0) return;
    cap.replace(p, 3, SimbMoeda);
    c.SetCaption(cap);
}

void AvisoAtalhoLabel(Controle& c) {
    if (FlagMaster == 0 || !c.Caption().contains('&')) return;
    MsgLin[1] = TxtNaoTraduzir("Existe um [&&] no Label " + c.Caption());
    MsgLin[2] = TxtNaoTraduzir("Atalho em Label pode travar o teclado da janela.");
    Msg("3", 2, "OK", 0);
}

// The first type that matches decides, so the order of the tests matters. TextBoxMulti has an
// empty branch on purpose of the chain: it keeps its own font and height.
void LookControle(Controle* c) {
    if (auto* t = dynamic_cast<TextBox*>(c)) {
        // A box of another height goes through 6 points while its height is set; FontePadrao below
        // brings it to 9 points either way.
        if (t->Height() != 270) {
            t->SetFontName("Courier New");
            t->SetFontSize(6);
            t->SetHeight(270);
        }
        FontePadrao(*t);
    } else if (dynamic_cast<TextBoxMulti*>(c)) {
    } else if (dynamic_cast<Frame*>(c)) {
        c->SetForeColor(0x800000);
        RotuloPais(*c);
        SimboloMoeda(*c);
    } else if (dynamic_cast<ComboBox*>(c) || c->Objeto()->property("grade").toBool()) {
        FontePadrao(*c);
    } else if (dynamic_cast<CommandButton*>(c)) {
        PadrBotao(*c);
    } else if (dynamic_cast<Label*>(c)) {
        RotuloPais(*c);
        SimboloMoeda(*c);
        AvisoAtalhoLabel(*c);
    } else if (dynamic_cast<OptionButton*>(c) || dynamic_cast<CheckBox*>(c)) {
        RotuloPais(*c);
        SimboloMoeda(*c);
    }
}

void AtalhosBotoes(Form& w) {
    // The letters of all buttons are gathered before any is given out, so a mark on a button late
    // in the list is already known when an earlier button gets its letter.
    QString usadas;
    for (Controle* c : w.Controls())
        if (dynamic_cast<CommandButton*>(c)) usadas += LetraAtalho(c->Caption());
    for (Controle* c : w.Controls()) {
        if (!dynamic_cast<CommandButton*>(c)) continue;
        const QString cap = c->Caption();
        // Captions of one character, empty ones and those already marked with '&' are left as they
        // are.
        if (cap.size() > 1 && !cap.contains('&')) c->SetCaption(DarAtalho(cap, usadas));
    }
}
}  // namespace

void FontePadrao(Controle& c) {
    c.SetFontName("Courier New");
    c.SetFontBold(false);
    c.SetFontSize(9);
}

void InitForm(Form& w) {
    AvisarTamanho(w);

    w.KeyPreview = true;
    w.SetFontName("Courier New");
    w.SetFontBold(false);
    w.SetFontSize(9);

    // Translation comes before the look and the hot keys: a letter chosen from the untranslated
    // caption might not occur in the translated one.
    LerTradForm(w.Name());
    TraduzirControle(&w);
    for (Controle* c : w.Controls())
        if (Traduzivel(c)) TraduzirControle(c->Objeto());

    // A window not placed yet is centred when it shows; Qt's default corner is no place of its.
    if (w.Colocada()) w.ManterNaTela();

    // A copy: a control's rule never adds or removes controls, but stay safe.
    const std::vector<Controle*> ctls = w.Controls();
    for (Controle* c : ctls) LookControle(c);

    // Must follow LookControle, where PadrBotao may have changed captions; the letters found in
    // them now count as used.
    AtalhosBotoes(w);
}

}  // namespace lumeno
