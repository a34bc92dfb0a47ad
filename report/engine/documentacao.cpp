/*
 * Prints the documentation-control block as fixed-width text: a title, column headings, eight
 * reminders laid out two to a line, and two lines of names. Columns line up only through the
 * widths passed to AjustTam, so headings and rows must be changed together.
 */
#include "report/engine/documentacao.h"

#include "base/dates.h"
#include "base/text.h"
#include "base/translation.h"
#include "register/data/patient_record.h"
#include "report/engine/relat.h"

namespace lumeno {

void ImprFchDocumentacao(const RegCad& reg) {
    // The order must match reg.Lemb, since one index picks both the label and the reminder.
    static const char* const kItens[8] = {"Fotografias", "Modelos",    "TeleFrontal",   "TelePerfil",
                                          "Periapical",  "Panorâmica", "Interproximal", "Ressonância"};
    const QString branco5(5, ' ');
    ImprTexto("", "Dad");
    ImprTexto(CentrTxt(TradTxtMod("FICHA DE CONTROLE DE DOCUMENTAÇÃO"), 110), "Tit");
    ImprTexto("", "Dad");
    // Each half of a row takes 5 + 20 + 14 + 15 = 54 characters. The first date therefore starts
    // after 25 characters and the second after 79, which is 25 + 14 + 40 here.
    ImprTexto(QString(25, ' ') + AjustTam(TradTxtMod("Data"), 14) + AjustTam(TradTxtMod("Prazo"), 40) +
                  AjustTam(TradTxtMod("Data"), 14) + AjustTam(TradTxtMod("Prazo"), 20),
              "Dad");
    ImprTexto("", "Dad");
    const QString meses = TradTxtMod("meses");
    for (int par = 0; par < 4; ++par) {
        QString linha;
        for (int k = 0; k < 2; ++k) {
            const int i = par * 2 + k;
            const LembreteCad& l = reg.Lemb[i];
            linha += branco5 + AjustTam(TradTxtMod(QString::fromUtf8(kItens[i])), 20) + AjustTam(StrData(l.Dat), 14) +
                     AjustTam(StrInt(static_cast<int16_t>(l.Per)) + " " + meses, 15);
        }
        ImprTexto(linha, "Dad");
    }
    ImprTexto("", "Dad");
    ImprTexto(branco5 + AjustTam(TradTxtMod("Indicação: "), 11) + AjustTam(reg.Indi, 30) +
                  AjustTam(TradTxtMod("Clínico: "), 15) + AjustTam(reg.Clin, 30),
              "Dad");
    ImprTexto("", "Dad");
    ImprTexto(branco5 + AjustTam(TradTxtMod("Otorrino: "), 11) + AjustTam(reg.Otrr, 30) +
                  AjustTam(TradTxtMod("Fonoaudiólogo: "), 15) + AjustTam(reg.Fnoa, 30),
              "Dad");
}

}  // namespace lumeno
