/*
 * Builds the window that sets printer, paper, orientation and print quality, and applies the
 * choice. The constructor fills the lists from the installed printers and the paper table and
 * selects what the Prn globals hold. Ok_Click writes those globals back, hands paper and quality
 * to Printer() and closes only when neither is refused. RegistrarJanelasImpressao points the
 * MostrarCnfPrn3 hook at the function that shows the window.
 */
#include "report/windows/CnfPrn3.h"

#include "base/globals.h"
#include "base/msg.h"
#include "base/translation.h"
#include "kit/control_helpers.h"
#include "kit/form_setup.h"
#include "kit/modal.h"
#include "platform/printer.h"
#include "report/engine/relat.h"

namespace lumeno {

CnfPrn3::CnfPrn3(QWidget* pai) : Form("CnfPrn3", pai) {
    BorderStyle = 1;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetCaption("Configurar Impressão");
    // Wider than its 4395 twips of old: in the standard font "Configuração da Impressora" needs
    // 3120 twips beside its option button, and the Spanish "Horizontal" 1410.
    setFixedSize(5280 / TwipsPorPixel, 2910 / TwipsPorPixel);

    auto* frPrn = Novo<Frame>("FrPrn");
    frPrn->SetCaption("Impressora");
    frPrn->Move(120, 60, 5040, 615);
    CbPrn = Novo<ComboBox>("CbPrn", -1, frPrn);
    CbPrn->Move(120, 240, 4800, 315);

    auto* frPap = Novo<Frame>("FrPap");
    frPap->SetCaption("Papel");
    frPap->Move(120, 735, 5040, 615);
    auto* lb = Novo<Label>("LbTam", -1, frPap);
    lb->SetCaption("Tamanho");
    lb->Move(60, 270, 840, 255);
    CbPap = Novo<ComboBox>("CbPap", -1, frPap);
    CbPap->Move(900, 240, 4020, 315);

    auto* frOri = Novo<Frame>("FrOri");
    frOri->SetCaption("Orientação");
    frOri->Move(120, 1410, 1620, 855);
    OpOri[1] = Novo<OptionButton>("OpOri", 1, frOri);
    OpOri[1]->SetCaption("Retrato");
    OpOri[1]->Move(120, 240, 1410, 255);
    OpOri[2] = Novo<OptionButton>("OpOri", 2, frOri);
    OpOri[2]->SetCaption("Paisagem");
    OpOri[2]->Move(120, 510, 1410, 255);

    auto* frQld = Novo<Frame>("FrQld");
    frQld->SetCaption("Qualidade de Impressão");
    frQld->Move(1800, 1410, 3360, 1335);
    // The indexes are the values kept in PrnQualidade. There is no entry for 2, so OpQld[2] stays
    // null and must not be dereferenced.
    const struct {
        int i;
        const char* cap;
    } qld[] = {{0, "Configuração da Impressora"}, {1, "Rascunho"}, {3, "Normal"}, {4, "Otimizada"}};
    int y = 240;
    for (const auto& q : qld) {
        OpQld[q.i] = Novo<OptionButton>("OpQld", q.i, frQld);
        OpQld[q.i]->SetCaption(QString::fromUtf8(q.cap));
        OpQld[q.i]->Move(120, y, 3120, 255);
        y += 255;
    }

    Ok = Novo<CommandButton>("Ok");
    Ok->SetCaption("OK");
    Ok->Move(120, 2370, 1620, 375);
    Ok->Click = [this] { Ok_Click(); };

    // The standard set-up first, then the lists and choices.
    InitForm(*this);

    // No printer at all: the list stays empty and the settings still apply to the PDF printer.
    const QStringList nomes = ImpressorasInstaladas();
    for (const QString& n : nomes) CbPrn->AddItem(n);
    // indexOf gives -1 for a name that is not listed; the next line then falls back to the first
    // printer, if there is one.
    CbPrn->SetListIndex(nomes.indexOf(Printer().DeviceName()));
    if (CbPrn->ListIndex() < 0 && CbPrn->ListCount() > 0) CbPrn->SetListIndex(0);

    // "Outro" takes entry 0, so entry i of the list is paper i of NomePapel and CodPapel. It stays
    // selected when no listed code equals PrnPapel, and Ok_Click then leaves PrnPapel as it is.
    CbPap->AddItem(TradTxtMod("Outro"));
    int sel = 0;
    for (int i = 1; i <= QtdPapel && i <= 20; ++i) {
        CbPap->AddItem(NomePapel[i]);
        // Of two papers with the same code, the first is selected.
        if (CodPapel[i] == PrnPapel && sel == 0) sel = i;
    }
    CbPap->SetListIndex(sel);

    // A stored quality without a button shows option 0, which also keeps the index off the null
    // slot.
    OpQld[PrnQualidade == 1 || PrnQualidade == 3 || PrnQualidade == 4 ? PrnQualidade : 0]->SetValue(true);
    // Orientation 0 (no printer at start) shows portrait.
    OpOri[PrnOrientacao == 2 ? 2 : 1]->SetValue(true);
}

void CnfPrn3::Ok_Click() {
    if (CbPrn->ListIndex() >= 0) EscolherImpressora(CbPrn->Text());
    PrnOrientacao = static_cast<int16_t>(GetOpcaoSel(*OpOri[1]));
    PrnQualidade = static_cast<int16_t>(std::max(0, GetOpcaoSel(*OpQld[0])));
    const int i = CbPap->ListIndex();
    if (i > 0) PrnPapel = CodPapel[i];
    bool ok = Printer().SetPaperSize(PrnPapel);
    // The quality is passed negated, 4 as -4; for 0, the printer's own setting, nothing is sent.
    if (PrnQualidade > 0 && !Printer().SetPrintQuality(static_cast<int16_t>(-PrnQualidade))) ok = false;
    Printer().EndDoc();
    if (ok) {
        done(1);
        return;
    }
    // After a refusal the window stays open for another choice.
    MsgLin[1] = TradTxtMod("O formato de papel [ " + CbPap->Text().trimmed() + " ] não existe");
    MsgLin[2] = TradTxtMod("para esta impressora. Escolha outro formato de papel.");
    Msg("2", 2, "OK");
}

void MostrarJanelaCnfPrn3() {
    CnfPrn3 f;
    AbrirModal(f);
}

void RegistrarJanelasImpressao() {
    // A hook that is already set is kept, so repeated calls change nothing.
    if (!MostrarCnfPrn3) MostrarCnfPrn3 = MostrarJanelaCnfPrn3;
}

}  // namespace lumeno
