// The record card printout: the label-and-value lines, the photo and the question.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "base/dates.h"
#include "base/msg.h"
#include "base/text.h"
#include "platform/surface_printer.h"
#include "register/FchCad.h"
#include "report/picture_print.h"
#include "shell/globals.h"
#include "shell/translation.h"

namespace lumeno {

// Prints the patient's registration card. Im_Click asks until the answer is something other than
// the configure button, ImprFchCad picks the output and closes the document, and ImprFchCadEm
// draws the page on whatever surface it is given. The field text is read straight from the form's
// controls, so the page shows what is on screen at that moment. Columns line up because values are
// padded with AjustTam and drawn in Courier New.
QString FchCad::LbCap(const QLabel* lb) const { return lb->text() + ": "; }

QString FchCad::TxTex(int idx) const {
    const auto it = Txt.find(idx);
    if (it == Txt.end()) return {};
    // The number after the tag's first character, plus 2, is the width handed to AjustTam: a tail
    // of "30" gives 32. A missing tag or one without a number there gives 2.
    const QString mask = it->second->property("MaskTag").toString();
    return AjustTam(it->second->text(), static_cast<float>(mask.mid(1).toInt() + 2));
}

QStringList FchCad::LinhasImpressao() const {
    auto L = [this](int i) { return LbCap(Lb.at(i)) + TxTex(i); };
    QStringList l;
    l << L(1) + L(2);
    l << L(3) + L(4) + LbCap(LbIdad) + CntPaIdade->text();
    l << LbCap(LbSexo) + AjustTam(Sexo->currentText(), 5) + LbCap(LbECiv) + AjustTam(ECiv->currentText(), 5) +
             LbCap(LbSitu) + Situ->currentText();
    l << L(7) + L(8);
    l << L(9) + L(10) + L(11);
    l << L(12) + L(13);
    l << L(14) + L(15);
    l << L(48) + L(49);
    l << L(16) + L(17) + L(18) + L(19);
    l << L(20) + L(21) + L(22) + L(23);
    l << L(24) + L(25) + L(26) + L(27);
    l << L(28) + L(29) + L(30) + L(31);
    l << L(47);
    return l;
}

void FchCad::Im_Click() {
    for (;;) {
        MsgLin[1] = TradTxtFrm("Imprimir Ficha de Cadastro");
        Msg("7", 1, "Impr.s/SAD,Cancelar,Configurar");
        if (Resposta != "Configurar") break;
        // The printer window comes with the report engine; nothing to set here yet.
    }
    // Cancel, or any answer other than the print button, ends here with no output.
    if (Resposta != "Impr.s/SAD") return;
    ImprFchCad();
}

void FchCad::ImprFchCad() {
    const QString pasta = qEnvironmentVariable("LUMENO_PRINT_TO");
    std::unique_ptr<SurfaceImpressora> prn =
        pasta.isEmpty() ? SurfaceImpressora::Sistema(QString()) : SurfaceImpressora::Pdf(pasta);
    // Without a system printer, or when the PDF in the chosen folder cannot be opened, the card
    // goes to a PDF in the temporary folder.
    if (!prn) prn = SurfaceImpressora::Pdf(QDir::tempPath());
    if (!prn) return;
    ImprFchCadEm(*prn);
    prn->EndDoc();
}

void FchCad::ImprFchCadEm(Surface& s) {
    s.ScaleDefault();
    const double cm = 567.0;
    const double esq = 2 * cm, topo = 1.5 * cm;
    // Takes 2 cm off each side: a page 21 cm wide leaves 17 cm for the text.
    const double larg = s.ScaleWidth() - 4 * cm;
    s.FontName = "Courier New";
    s.FontSize = 9;
    auto linha = [&](const QString& t) {
        s.SetCurrentX(esq);
        s.Print(t);
    };
    // Titles: date, title, page; name and number, underlined.
    s.SetCurrentY(topo);
    s.SetCurrentX(esq);
    // Passing false keeps the cursor on the row, so date, title and page number share it; the last
    // Print, without false, moves down.
    s.Print(StrData(DiaDeData(QDate::currentDate())), false);
    const QString tit = TradTxtFrm("FICHA DE CADASTRO");
    s.SetCurrentX(esq + (larg - s.TextWidth(tit)) / 2);
    s.Print(tit, false);
    const QString pag = "Pag: 1";
    s.SetCurrentX(esq + larg - s.TextWidth(pag));
    s.Print(pag);
    s.SetCurrentX(esq);
    s.Print(TradTxtFrm("Nome:") + " " + NomePac, false);
    const QString nr = TradTxtFrm("Nº.Cad:") + " " + StrLng(NrCadPac);
    s.SetCurrentX(esq + larg - s.TextWidth(nr));
    s.Print(nr);
    const double yCorpo = s.CurrentY();
    s.Line(esq, yCorpo, esq + larg, yCorpo);
    // The photo at the right end of the first lines, when the card shows one.
    if (!foto_.isNull()) {
        QImage img = foto_;
        // Position in centimetres from the page edge: with 17 cm of text, 17 + 2 - 4.3 = 14.7.
        const float fx = static_cast<float>((larg) / cm + esq / cm - 4.3);
        const float fy = static_cast<float>(yCorpo / cm + 1.1);
        const double y0 = s.CurrentY();
        ImprFoto(s, img, 1, fx, fy, 3.6f, 4.4f, cm, cm);
        // Puts the cursor back under the rule, so that the body runs beside the photo and not
        // below it.
        s.SetCurrentY(y0);
    }
    linha("");
    linha("");
    const QStringList corpo = LinhasImpressao();
    for (int i = 0; i < corpo.size(); ++i) {
        linha(corpo[i]);
        // The list has 13 lines, so this leaves a blank line between them but none after the last;
        // change the 12 if lines are added.
        if (i < 12) linha("");
    }
    for (int g = 0; g < 2; ++g) {
        linha("");
        QString tits, vals;
        // Group 0 covers boxes 1 to 4 and group 1 covers 5 to 8, captions above values in columns
        // of 24.
        for (int k = 1 + 4 * g; k <= 4 + 4 * g; ++k) {
            tits += AjustTam(LbStt[k]->text(), 24);
            vals += AjustTam(CbStt[k]->currentText(), 24);
        }
        linha(tits);
        linha(vals);
    }
    auto L = [this](int i) { return LbCap(Lb.at(i)) + TxTex(i); };
    linha("");
    linha(L(33) + L(34) + L(35) + L(36) + L(37));
    linha("");
    linha(L(43) + L(44));
    linha("");
    linha(L(45) + L(46));
    linha("");
    // The documentation-control sheet comes with the report engine; its heading stands here.
    linha(TradTxtFrm("FICHA DE CONTROLE DE DOCUMENTAÇÃO"));
}

}  // namespace lumeno
