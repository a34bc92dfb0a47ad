/*
 * Asks which columns a report prints and whether it goes to the screen or the printer.
 * EscolherColunas passes the request through the Parm globals, which the PrnCol constructor reads
 * to build one check box per name, so they must be filled before the window is created. The answer
 * comes back the same way: the selection in ParmStr[100] and the button chosen in Resposta.
 */
#include "report/windows/PrnCol.h"

#include <QApplication>
#include <QFontMetrics>
#include <cmath>

#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/translation.h"
#include "kit/keys.h"
#include "kit/modal.h"
#include "kit/positions.h"
#include "kit/utils.h"
#include "kit/form_setup.h"
#include "platform/printer.h"
#include "report/engine/relat.h"
#include "report/windows/CnfPrn3.h"

namespace lumeno {

namespace {

constexpr int AltBotao = 375;
constexpr int LargBotao = 1335;
constexpr int PassoBotao = 420;

// Text width in twips as the control's font shows it.
int LargTexto(const QWidget& w, const QString& t) {
    // horizontalAdvance counts pixels, while Move takes twips.
    return QFontMetrics(w.font()).horizontalAdvance(t) * TwipsPorPixel;
}

CommandButton* NovoBotao(Form& f, Frame* frm, const QString& nome, int index, const QString& cap,
                         const QString& dica, int topo) {
    auto* b = f.Novo<CommandButton>(nome, index, frm);
    b->SetCaption(cap);
    if (!dica.isEmpty()) b->setToolTip(dica);
    b->Move(120, topo, LargBotao, AltBotao);
    return b;
}

}  // namespace

PrnCol::PrnCol(QWidget* pai) : Form("PrnCol", pai) {
    BorderStyle = 1;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    FrPrn = Novo<Frame>("FrPrn");
    LbPrn = Novo<Label>("LbPrn", -1, FrPrn);
    LbPrn->setAlignment(Qt::AlignCenter);
    Frm1 = Novo<Frame>("Frm1");
    Frm2 = Novo<Frame>("Frm2");
    // Each y += PassoBotao below puts a button 420 twips under the one before, from 240 for
    // "Nenhum" to 2760 for "Ajuda".
    int y = 240;
    Selecionar[0] = NovoBotao(*this, Frm2, "Selecionar", 0, "Nenhum", "Desmarcar todos os campos", y);
    Selecionar[1] = NovoBotao(*this, Frm2, "Selecionar", 1, "Todos", "Marcar todos os campos", y += PassoBotao);
    Video = NovoBotao(*this, Frm2, "Video", -1, "Vídeo", "Mostrar Relatório no Vídeo", y += PassoBotao);
    Impressora = NovoBotao(*this, Frm2, "Impressora", -1, "Impressora", "Imprimir Relatório na Impressora",
                           y += PassoBotao);
    Configurar = NovoBotao(*this, Frm2, "Configurar", -1, "Configurar", "Configurar Impressora", y += PassoBotao);
    Ca = NovoBotao(*this, Frm2, "Ca", -1, "Cancelar", "", y += PassoBotao);
    Ca->Cancel = true;
    Aj = NovoBotao(*this, Frm2, "Aj", -1, "Ajuda", "", y += PassoBotao);
    Frm2->Move(0, 0, LargBotao + 240, Aj->Top() + AltBotao + 60);
    Icone = Novo<Label>("Icone");
    Icone->Move(0, 120, 480, 480);

    Selecionar[0]->Click = [this] { Selecionar_Click(0); };
    Selecionar[1]->Click = [this] { Selecionar_Click(1); };
    Video->Click = [this] { Video_Click(); };
    Impressora->Click = [this] { Impressora_Click(); };
    Configurar->Click = [this] { Configurar_Click(); };
    Ca->Click = [this] { Ca_Click(); };
    Aj->Click = [this] { Aj_Click(); };
    // The standard set-up first; the boxes then take the window's font, as their widths are measured.
    InitForm(*this);

    SetCaption(ParmStr[0]);
    // The names take ParmStr 1 to 99 at most, since ParmStr[100] holds the selection and
    // ParmStr[101] the caption of the frame.
    n_ = std::clamp<int>(ParmInt[0], 0, 99);
    ajuda_ = ParmLng[0];
    UpdNomePrint();

    // The boxes, 240 twips apart, as wide as their text plus 350.
    Frm1->setVisible(false);
    const QString sel = ParmStr[100].toUpper();
    int maxLarg = 0;
    for (int i = 1; i <= n_; ++i) {
        auto* c = Novo<CheckBox>("Chk", i, Frm1);
        const int larg = LargTexto(*c, ParmStr[i]);
        maxLarg = std::max(maxLarg, larg);
        c->Move(200, 300 + 240 * (i - 1), larg + 350, 240);
        c->SetCaption(ParmStr[i]);
        // A selection shorter than the list leaves the remaining boxes unticked.
        c->SetValue(i <= sel.size() && sel[i - 1] == 'P' ? 1 : 0);
        c->setVisible(true);
        Chk.push_back(c);
    }
    Frm1->setVisible(true);
    Frm1->SetCaption(ParmStr[101]);

    // Frames bottom-aligned; the printer frame spans both.
    const int topoFr = 120, altFr = 500;
    FrPrn->Move(120, topoFr, 100, altFr);
    const int fimFr = topoFr + altFr;
    const int h1 = static_cast<int>(std::lround((n_ > 0 ? 300 + 240 * n_ : 300) + 150.0));
    Aj->setVisible(ajuda_ != 0);
    // Help is the last button, so without it the frame can end just below Ca.
    if (ajuda_ == 0) Frm2->SetHeight(Ca->Top() + AltBotao + 60);
    const int h2 = static_cast<int>(std::lround(Frm2->Height() + 480 + 100.0));
    // The taller side sets the height. With 10 columns and no help, h1 is 300 + 2400 + 150 = 2850
    // and h2 is 2775 + 480 + 100 = 3355, so b is 3355 and both frames end at 620 + 3355 = 3975.
    // Frm2 then starts at 1200 and the icon at 620, right under the printer frame.
    const int b = std::max(h1, h2);
    Frm1->Move(120, fimFr + b - h1, maxLarg + 550, h1);
    const double base = Frm1->Top() + Frm1->Height();
    Frm2->Move(Frm1->Left() + Frm1->Width() + 100, base - Frm2->Height());
    FrPrn->SetWidth(Frm2->Left() + Frm2->Width() - Frm1->Left());
    LbPrn->Move(60, 180, FrPrn->Width() - 120, 240);
    Icone->SetLeft(Frm2->Left() + (Frm2->Width() - Icone->Width()) / 2);
    Icone->SetTop(Frm2->Top() - 100 - Icone->Height());
    setFixedSize(static_cast<int>((Frm2->Left() + Frm2->Width() + 180) / TwipsPorPixel),
                 static_cast<int>((base + 450) / TwipsPorPixel));
}

void PrnCol::UpdNomePrint() { LbPrn->SetCaption(Printer().DeviceName()); }

// Writes one character per column, "P" for a ticked box and "." for the rest, so columns 1 and 3
// of 4 give "P.P.". With nothing ticked the window stays open after the message.
void PrnCol::ConfirmarColunas() {
    QString sel(n_, '.');
    for (int i = 0; i < n_; ++i)
        if (Chk[i]->Value()) sel[i] = 'P';
    ParmStr[100] = sel;
    if (sel.contains('P')) {
        done(1);
        return;
    }
    MsgLin[1] = TradTxtFrm("Você deve marcar os campos para serem impressos.");
    Msg("2", 1, "OK");
}

void PrnCol::Video_Click() {
    // Set before the check, because the window may close inside ConfirmarColunas. If it stays
    // open, the next closing button sets Resposta again.
    Resposta = "Video";
    ConfirmarColunas();
}

void PrnCol::Impressora_Click() {
    Resposta = "Impressora";
    ConfirmarColunas();
}

void PrnCol::Configurar_Click() {
    CnfImpressora();
    QApplication::processEvents();
    // The printer may have been changed in the set-up window, so its name is read again.
    UpdNomePrint();
}

void PrnCol::Ca_Click() {
    Resposta = "Cancelar";
    done(0);
}

void PrnCol::Aj_Click() { AjudaForm(ajuda_); }

void PrnCol::Selecionar_Click(int index) {
    // Index 1 ticks every box, index 0 clears them.
    for (CheckBox* c : Chk) c->SetValue(index == 1 ? 1 : 0);
}

void PrnCol::Form_KeyDown(int& keyCode, int& shift) {
    FiltrarTeclasF(FrmEditavel != 0, keyCode, shift);
    TeclasUtil t;
    t.Esc = [this] { Ca_Click(); };
    t.Ajuda = [this] { Aj_Click(); };
    t.EscAjudaSemShift = true;
    TeclaUtil(keyCode, shift, t);
    // Tested for exactly 1, so Shift together with another modifier gives 0.
    EnterVolta = shift == 1 ? 1 : 0;
}

void PrnCol::Form_KeyPress(int& keyAscii) { EnterProxCampo(*this, keyAscii); }

bool EscolherColunas(const QString& titulo, int16_t n, QWidget* janela, QString& selecao) {
    // The hook goes in first, so that the printer window is in place before "Configurar" can be
    // clicked.
    RegistrarJanelasImpressao();
    ParmStr[0] = titulo;
    ParmInt[0] = n;
    ParmStr[100] = selecao.toUpper();
    ParmStr[101] = TradTxtMod("Campos");
    // Zero hides the help button.
    ParmLng[0] = 0;
    {
        // The inner block destroys the window before the pending events are processed.
        PrnCol f(janela);
        CentrarSobre(f, janela);
        AbrirModal(f);
    }
    QApplication::processEvents();
    // Copied back after a cancel too, so the caller should look at the return value before using
    // the selection.
    selecao = ParmStr[100];
    return Resposta == "Impressora" || Resposta == "Video";
}

}  // namespace lumeno
