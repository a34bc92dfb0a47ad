// The record window's grid: 20 rows over the definition's layout, the cell cursor, the
// scrolling and the exam dates with the patient's age.
#include <QScrollBar>

#include "analyses/measures/measure.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/translation.h"
#include "cephrecord/data/formula.h"
#include "cephrecord/windows/FchCef.h"
#include "kit/control_helpers.h"

namespace lumeno {
namespace {

constexpr int32_t kAzul = 0xFF0000;
constexpr int32_t kBranco = 0xFFFFFF;

// Row 0 of the table holds the exam dates as floats, so DataNula gets the same conversion before
// the two are compared.
bool SemData(const TabValoresExame& v, int e) { return v[0][e] == static_cast<float>(DataNula); }

}  // namespace

QString FchCef::FmtValor(float v) { return v == SemValor ? QString() : Format(v, "##,##0.00"); }

// The first character of t is the row's kind and the rest its label. The kind sets the colour and
// three switches: full-width label, norm panel shown, cells shown. Case matters: "T" is a
// full-width heading without norm or cells, while "t" keeps the norm panel beside a label of 34
// characters. An unlisted letter keeps the defaults, with an empty norm panel and the cells shown.
void FchCef::FmtLinha(int r, const QString& t, int16_t tipo) {
    const QString k = t.left(1);
    const QString resto = t.mid(1);
    const bool branca = t.trimmed().isEmpty();
    int32_t cor = Cores.CorCef[3];
    QString rotulo = resto.left(180).trimmed();
    bool largo = false, norma = true, celulas = true;
    if (branca) {
        rotulo.clear();
        largo = true;
        norma = celulas = false;
    } else if (k == "T" || k == "W" || k == "Y") {
        cor = Cores.CorCef[k == "T" ? 1 : k == "W" ? 2 : 3];
        largo = true;
        norma = celulas = false;
    } else if (k == "t" || k == "i" || k == "s") {
        cor = Cores.CorCef[k == "t" ? 1 : k == "i" ? 2 : 3];
        rotulo = resto.left(34).trimmed();
        celulas = k != "t";
    } else if (k == "V" || k == "I") {
        cor = Cores.CorCef[k == "V" ? 1 : 2];
        norma = false;
    } else if (k == "E" || k == "X") {
        cor = Cores.CorCef[k == "E" ? 3 : 2];
        rotulo = resto.left(81);
        norma = false;
        largo = k == "X";
        celulas = k == "E";
    } else if (k == "e" || k == "x") {
        cor = Cores.CorCef[k == "e" ? 3 : 2];
        rotulo = k == "e" ? resto.left(32) : resto.left(81);
    }
    QString txtNorma;
    if (k == "t" || k == "i" || k == "s" || k == "e") {
        QString copia = t;
        float n = 0, d = 0;
        // LerNormaTxt takes its text by reference, so it works on a copy and the layout stays as
        // loaded. The norm is then cut from characters 35 to 44, counted from zero with the kind
        // letter, right behind the 34 of the label. It is read for the cursor's exam, so it goes
        // stale when the cursor changes column.
        LerNormaTxt(copia, 1, colCursor_, Est.ValoresExame, n, d);
        txtNorma = " " + copia.mid(35, 10);
    }
    PnL1E[r]->SetCaption(rotulo);
    // A row with a norm ends its text where the norm's panel begins.
    PnL1E[r]->SetWidth(largo ? 10770 : norma ? PnL1D[r]->Left() - PnL1E[r]->Left() : 4725);
    PnL1E[r]->SetForeColor(cor);
    PnL1E[r]->SetVisible(!branca);
    PnL1D[r]->SetCaption(txtNorma);
    PnL1D[r]->SetForeColor(cor);
    PnL1D[r]->SetVisible(norma);
    for (int e = 0; e < 5; ++e) {
        // Cells are numbered 1 to 100, exam by exam: exam index 2 in row 3 is cell 20 * 2 + 3 =
        // 43. PosEditor and LbCalc_Click rely on the same numbering.
        Label* c = LbCalc[20 * e + r];
        c->SetVisible(celulas);
        c->SetForeColor(tipo == 1 ? 0 : kAzul);
    }
}

void FchCef::MontGrade() {
    const DefCef& d = Est.Def;
    const TabValoresExame& val = Est.ValoresExame;
    const int topo = Vsc->value();
    LinTopoGrade = static_cast<int16_t>(topo);
    for (int r = 1; r <= 20; ++r) {
        const int L = topo + r - 1;
        // The layout arrays end at MaxLinCef, so the remaining rows are hidden instead of being
        // read past the end.
        if (L > MaxLinCef) {
            OcultarLinhas(r);
            break;
        }
        FmtLinha(r, d.TxtLinCef[L], d.TipoLinCef[L]);
        const int16_t tipo = d.TipoLinCef[L];
        if (tipo != 0) {
            const int v = d.VarLinCef[L];
            for (int e = 0; e < 5; ++e) {
                Label* c = LbCalc[20 * e + r];
                // An exam without a date shows blank cells even if it holds values, and a variable
                // outside 0 to 99 has no row in the table.
                if (SemData(val, e) || v < 0 || v > 99) {
                    c->SetCaption("");
                    c->SetBackColor(kBranco);
                    continue;
                }
                float n = 0, dp = 0;
                int16_t nd = 0;
                GetNormaDesvLin(d, val, L, e, n, dp, nd);
                if (tipo == 1 || tipo == 2) {
                    c->SetCaption(FmtValor(val[v][e]));
                    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    // An empty value, or a norm that cannot be worked out, has no band.
                    const bool semDesvio = val[v][e] == SemValor || n == SemValor || dp == SemValor;
                    c->SetBackColor(semDesvio ? kBranco : Cores.Faixa(LimInt(nd, -4, 4)));
                } else {
                    // Types other than 1 and 2 show a text picked by the value: type 12 reads list
                    // 2. Both the list and the item are limited to the table's bounds before
                    // indexing.
                    const int tab = LimInt(static_cast<int16_t>(tipo - 10), 0, MaxStringCef);
                    const float x = val[v][e];
                    c->SetCaption(x == SemValor ? QString()
                                                : d.StringCef[tab][CInt(LimSng(x, 0, MaxItemStringCef))]);
                    c->setAlignment(Qt::AlignCenter);
                    c->SetBackColor(kBranco);
                }
            }
        }
        // When the closing row comes into view, the scroll maximum drops to the present position,
        // so the grid goes no further down. The limit holds until AjustarRolagem sets another
        // range.
        if (d.TxtLinCef[L].mid(1, 80).trimmed() == TradTxtFrm(QString::fromUtf8("FINAL DA ANÁLISE"))) {
            if (d.NumLinCef < 20) OcultarLinhas(r + 1);
            Vsc->setMaximum(Vsc->value());
        }
    }
    LinFimGrade = static_cast<int16_t>(topo + 19);
}

void FchCef::OcultarLinhas(int r) {
    for (int i = r; i <= 20; ++i) {
        for (int e = 0; e < 5; ++e) LbCalc[20 * e + i]->SetVisible(false);
        PnL1E[i]->SetVisible(false);
        PnL1D[i]->SetVisible(false);
    }
}

void FchCef::PosEditor() {
    CelCursor = static_cast<int16_t>(20 * colCursor_ + (LinCursor - Vsc->value()) + 1);
    if (CelCursor < 1 || CelCursor > 100) return;
    Label* c = LbCalc[CelCursor];
    EDU->Move(c->Left(), c->Top());
    AjustTextBox(*EDU, 270);
    EDU->SetText(c->Caption());
    EDU->SetBackColor(c->BackColor());
    EDU->selectAll();
    if (LinCursor >= 0 && LinCursor <= MaxLinCef) PnMsg->SetCaption(Est.Def.MsgLinCef[LinCursor].trimmed());
}

void FchCef::IrPrimeiraLin() {
    Vsc->setValue(0);
    LinCursor = 20;
    for (int L = 0; L <= 19; ++L)
        if (Est.Def.TipoLinCef[L] != 0) {
            LinCursor = static_cast<int16_t>(L);
            break;
        }
    if (LinCursor < 20) PosEditor();
}

void FchCef::Vsc_Change() {
    // The grid is redrawn before the cursor follows, because PosEditor copies what the cell shows.
    if (ModoCef != 0) MontGrade();
    SeguirRolagem(RolagemAnt);
    RolagemAnt = static_cast<int16_t>(Vsc->value());
}

void FchCef::SeguirRolagem(int anterior) {
    LinCursor = static_cast<int16_t>(LinCursor + Vsc->value() - anterior);
    PosEditor();
    const int cel = 20 * colCursor_ + (LinCursor - Vsc->value()) + 1;
    if (cel >= 1 && cel <= 100) EDU->SetVisible(LbCalc[cel]->Visible());
}

void FchCef::LbCalc_Click(int i) {
    EDU->SetVisible(true);
    const int col = (i - 1) / 20;
    if (col != colCursor_) {
        colCursor_ = col;
        // Another column means another exam for the norms in FmtLinha, so the grid is redrawn
        // before the editor is placed.
        MontGrade();
    }
    LinCursor = static_cast<int16_t>(Vsc->value() + (i - 1) % 20);
    PosEditor();
}

void FchCef::AjustarRolagem(int16_t maximo, bool visivel) {
    Vsc->setMaximum(std::max<int>(maximo, 0));
    Vsc->setVisible(visivel);
}

void FchCef::MostrarDataExame(int exame, int32_t dia) {
    TbData[exame]->SetText(StrData(dia));
    // Going through the lost-focus event gives a date set by code the same checks, age and
    // recalculation as a typed one.
    TbData_LostFocus(exame);
}

// Clears only the two controls; the date in the table is untouched.
void FchCef::LimparDataExame(int exame) {
    TbData[exame]->SetText("");
    PnIdade[exame]->SetCaption("");
}

void FchCef::PreencherGrade() {
    MontGrade();
    IrPrimeiraLin();
}

void FchCef::TbData_LostFocus(int e) {
    const QString txt = TbData[e]->Text().trimmed();
    TabValoresExame& val = Est.ValoresExame;
    if (txt.isEmpty()) {
        val[0][e] = static_cast<float>(DataNula);
        PnIdade[e]->SetCaption("");
        EDU->SetText("");
        MontGrade();
        return;
    }
    const int32_t d = ValData(txt);
    if (d == DataNula) {
        TbData[e]->SetText("");
        return;
    }
    if (d < Est.NascPac) {
        MsgLin[1] = TradTxtFrm(QString::fromUtf8("A data do Exame Cefalométrico é anterior à data de nascimento do Paciente."));
        MsgLin[2] = TradTxtFrm("Verifique a data de nascimento na Ficha de Cadastro e a data do Exame");
        MsgLin[3] = TradTxtFrm(QString::fromUtf8("na Ficha de Traçado Cefalométrico."));
        MsgLin[4] = TradTxtFrm(QString::fromUtf8("A data deste exame será apagada até que você verifique qual a data correta."));
        Msg("2", 4, "OK");
        TbData[e]->SetText("");
        return;
    }
    TbData[e]->SetText(StrData(d));
    PnIdade[e]->SetCaption(MontIdade(Est.NascPac, d));
    // The date must be in the table before RecalcValores and MontGrade, since the grid blanks an
    // exam without one; PosEditor comes last to pick up the redrawn cell.
    val[0][e] = static_cast<float>(d);
    RecalcValores(Est);
    MontGrade();
    PosEditor();
}

QString FchCef::CalcIdadeAnos(int32_t nasc, int32_t data) {
    if (nasc == DataNula || data == DataNula) return QString();
    const QDate a = DataDeDia(nasc), b = DataDeDia(data);
    if (!a.isValid() || !b.isValid()) return QString();
    // Only calendar months count, not days: March 2000 to January 2010 is 120 - 2 = 118 months,
    // which gives 9 years.
    const int meses = 12 * (b.year() - a.year()) + (b.month() - a.month());
    return QString::number(static_cast<int>(Int(meses / 12.0)));
}

QString FchCef::MontIdade(int32_t nasc, int32_t data) const {
    const QString meses = MesesIdade(nasc, data);
    // Keeps the months left over after whole years, so 118 gives 10; an empty result counts as 0.
    const int m = meses.isEmpty() ? 0 : static_cast<int>(ValVB(meses)) % 12;
    return TradTxtFrm(CalcIdadeAnos(nasc, data), "anos", QString::number(m), "m");
}

}  // namespace lumeno
