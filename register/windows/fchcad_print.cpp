// The record card printout: the label-and-value lines, the photo and the question.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "base/clock.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/translation.h"
#include "platform/pictures/picbuf.h"
#include "register/windows/FchCad.h"
#include "report/engine/documentacao.h"
#include "report/engine/picture_print.h"
#include "report/engine/relat.h"

namespace lumeno {

QString FchCad::LbCap(const QLabel* lb) const { return lb->text() + ": "; }

// The width comes from the box's MaskTag: its first character is dropped and the rest read as a
// number, plus 2, so a tag of one character and 38 gives 40. An index with no box prints as empty
// text.
QString FchCad::TxTex(int idx) const {
    const auto it = Txt.find(idx);
    if (it == Txt.end()) return {};
    const QString mask = it->second->property("MaskTag").toString();
    return AjustTam(it->second->text(), static_cast<float>(mask.mid(1).toInt() + 2));
}

// Reads the card's controls as they stand, so edits not yet saved are in the lines too.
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
    // Configurar opens the printer setup and asks again. MsgLin is filled anew each time round,
    // and the answer comes back in the global Resposta.
    for (;;) {
        MsgLin[1] = TradTxtFrm("Imprimir Ficha de Cadastro");
        Msg("7", 1, "Impr.s/SAD,Cancelar,Configurar");
        if (Resposta != "Configurar") break;
        CnfImpressora();
    }
    if (Resposta != "Impr.s/SAD") return;
    if (!EscolherSaida("", "Impressora")) return;
    ImprFchCad();
}

void FchCad::ImprFchCad() {
    // RelColunas is shared, so columns left by an earlier report are cleared before this one sets
    // its own.
    for (auto& c : RelColunas) c.clear();
    RelColunas[1] = "A110";
    IniciarRelat(1, "", "", "", 0, 0);
    InclLinhaTit(StrData(DiaDeData(Agora().date())), TradTxtFrm("FICHA DE CADASTRO"), QString::fromUtf8("[NºPágina]"));
    InclLinhaTit(TradTxtFrm("Nome:") + " " + NomePac, "", TradTxtFrm(QString::fromUtf8("Nº.Cad:")) + " " + StrLng(NrCadPac));
    SublinharTit();
    // The photo at the right end of the first lines, when the card shows one.
    if (Foto->HasImage()) {
        float esq, topo, larg, base, me, md, ms, mi;
        GetAreaCorpo(esq, topo, larg, base);
        GetMargens(me, md, ms, mi);
        // Dividing by 567 brings the body area to the unit of the margins added to it. The photo
        // starts 4.3 before the body's right edge.
        ImprFoto(*Foto, 1, larg / 567.0f + me - 4.3f, topo / 567.0f + ms + 1.1f, 3.6f, 4.4f);
    }
    auto dado = [](const QString& t) { ImprTexto(t, "Dad"); };
    dado("");
    dado("");
    const QStringList corpo = LinhasImpressao();
    for (int i = 0; i < corpo.size(); ++i) {
        dado(corpo[i]);
        // The 13 lines have indexes 0 to 12. The last gets no blank line because the next block
        // begins with one; adding a line to LinhasImpressao moves this limit.
        if (i < 12) dado("");
    }
    for (int g = 0; g < 2; ++g) {
        dado("");
        QString tits, vals;
        // Four fields a row: k runs 1 to 4, then 5 to 8. Titles and values share the width 24 so
        // that they line up.
        for (int k = 1 + 4 * g; k <= 4 + 4 * g; ++k) {
            tits += AjustTam(LbStt[k]->text(), 24);
            vals += AjustTam(CbStt[k]->currentText(), 24);
        }
        ImprTexto(tits, "Tit");
        dado(vals);
    }
    auto L = [this](int i) { return LbCap(Lb.at(i)) + TxTex(i); };
    dado("");
    dado(L(33) + L(34) + L(35) + L(36) + L(37));
    dado("");
    dado(L(43) + L(44));
    dado("");
    dado(L(45) + L(46));
    dado("");
    // Takes the record buffer, not the controls the lines above were read from, and must come
    // before FecharRelat ends the report.
    ImprFchDocumentacao(est_.reg);
    FecharRelat();
}

}  // namespace lumeno
