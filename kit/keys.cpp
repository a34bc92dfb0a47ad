/*
 * Handles keys and the letters that trigger buttons and menus. The key functions work on
 * references: a key set to 0 is consumed, and one left unchanged goes on to the control. The
 * caption functions edit the controls directly, leaving menu captions that already hold an '&'
 * untouched.
 */
#include "kit/keys.h"

#include <climits>

#include "base/globals.h"
#include "base/words.h"
#include "kit/control_helpers.h"

namespace lumeno {


void EnterProxCampo(Form& f, int& keyAscii) {
    if (keyAscii != 13) return;
    Controle* ativo = f.ActiveControl();
    if (dynamic_cast<TextBoxMulti*>(ativo)) return;
    if (ativo && ativo->Objeto()->property("grade").toBool()) return;
    // Without an active control t is -1, so going forward starts at the lowest TabIndex and going
    // back wraps to the highest.
    const int t = ativo ? ativo->TabIndex : -1;
    const bool volta = EnterVolta != 0;

    // alvo is the nearest box beyond the current one, extremo the one to wrap to. With boxes at 2,
    // 5 and 9, Enter goes from 5 to 9 and from 9 to 2; with EnterVolta, from 5 to 2 and from 2 to
    // 9.
    TextBox* alvo = nullptr;
    TextBox* extremo = nullptr;
    for (Controle* c : f.Controls()) {
        auto* tb = dynamic_cast<TextBox*>(c);
        if (!tb || !tb->TabStop || !tb->Visible() || !tb->Enabled()) continue;
        const int ti = tb->TabIndex;
        if (!volta) {
            if (ti > t && (!alvo || ti < alvo->TabIndex)) alvo = tb;
            if (!extremo || ti < extremo->TabIndex) extremo = tb;
        } else {
            if (ti < t && (!alvo || ti > alvo->TabIndex)) alvo = tb;
            if (!extremo || ti > extremo->TabIndex) extremo = tb;
        }
    }
    if (!alvo) alvo = extremo;
    if (!alvo) return;
    SetFocusOk(alvo);
    keyAscii = 0;
    alvo->SetSelStart(0);
    alvo->SetSelLength(99);
}

void FiltrarTeclasF(bool editavel, int& keyCode, int& shift) {
    // Shift is folded in as thousands, so plain F2 is 113 and is blocked, while Shift+F2 gives
    // 1113 and passes.
    const int k = shift * 1000 + keyCode;
    if (!editavel && k >= 113 && k <= 119) {
        keyCode = 0;
        shift = 0;
    }
}

void PadrBotao(Controle& c) {
    QString cap = c.Caption();
    int32_t cor = 0;
    if (PadrCaption(cap, cor)) {
        if (cap != c.Caption()) c.SetCaption(cap);
        c.SetForeColor(cor);
    }
    c.Font3D = 2;
}

namespace {
void AtalhosNivel(Form& f, const QString& prefixo) {
    std::vector<Controle*> itens;
    QString usadas;
    for (Controle* c : f.Controls()) {
        if (!dynamic_cast<MenuItem*>(c)) continue;
        const QString nome = c->Name();
        // Exactly three more characters make a child: under "Mnu", "MnuArq" belongs to this level
        // and "MnuArqSai" to the call made for "MnuArq".
        if (!nome.startsWith(prefixo) || nome.size() != prefixo.size() + 3) continue;
        if (c->Caption().size() <= 1 || itens.size() >= 100) continue;
        itens.push_back(c);
        usadas += LetraAtalho(c->Caption());
        // The inner call has its own list of used letters, so a letter may repeat between levels
        // but siblings avoid each other's.
        AtalhosNivel(f, nome);
    }
    for (Controle* c : itens)
        if (!c->Caption().contains('&')) c->SetCaption(DarAtalho(c->Caption(), usadas));
}
}  // namespace

void MontAtalhosMenu(Form& f, const QString& prefixo) { AtalhosNivel(f, prefixo); }

}  // namespace lumeno
