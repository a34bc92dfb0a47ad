// The record window's printout: one text line per layout row, a cell per chosen exam and,
// for a single exam, its deviation from the norm.
#include "analyses/measures/measure.h"
#include "base/clock.h"
#include "base/cursor.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/translation.h"
#include "cephrecord/windows/FchCef.h"
#include "report/engine/relat.h"
#include "report/windows/PrnCol.h"

namespace lumeno {
namespace {

constexpr const char* kFundos[] = {"", "Rox", "Ama", "Cin", "Lar", "Azu", "Ver", "Bra"};

QString NomeFundo(int32_t cor) {
    // Looks a band colour up in PaletaClara to get the background name at the same index of
    // kFundos. Index 0 is skipped, and a colour outside the palette gives an empty name, the same
    // as a row without a band.
    for (int i = 1; i <= 7; ++i)
        if (PaletaClara[i] == cor) return kFundos[i];
    return QString();
}

QString Exame(int e) { return TradTxtFrm(QString::number(e + 1), QString::fromUtf8("º Exame")); }

}  // namespace

bool FchCef::VerifTitulo(const QString& k) { return k == "T" || k == "t"; }

// Works in two ways. With p above 0, padrao is a list of words starting every p characters and v
// is the number of the word, from 1; with p at 0, padrao is a number pattern that may end in a
// unit.
QString FchCef::FmtValorPrn(const QString& padrao, int p, float v) {
    if (p > 0) {
        if (v > padrao.size()) return QString();
        // The start position counts from 1: "DOLICO MESO   LEPTO" with p = 7 and v = 2 gives 14 -
        // 6 = 8, and the six characters from there trim to "MESO". With p = 1 the word is a single
        // letter. Zero gives a start below 1 and so an empty text.
        const int s = CInt(static_cast<double>(v) * p - (p - 1));
        if (s < 1) return QString();
        return RTrimBr(padrao.mid(s - 1, std::max(p - 1, 1)));
    }
    if (v >= SemValor) return QString();
    // The unit after the number pattern is copied as it stands.
    qsizetype fim = padrao.size();
    while (fim > 0 && !QString("0#.,").contains(padrao[fim - 1])) --fim;
    // "0.00mm" is split into "0.00" and "mm", so Format never sees the letters of the unit.
    return Format(v, padrao.left(fim)) + padrao.mid(fim);
}

void FchCef::Im_Click() {
    // One character for each choice: the five exams, then the final space calculation. A "P" marks
    // a chosen one, and exams with a date start out chosen.
    QString sel = "......";
    for (int e = 0; e < 5; ++e) {
        const float d = Est.ValoresExame[0][e];
        const bool datado = d != static_cast<float>(DataNula);
        ParmStr[e + 1] = TradTxtFrm(QString::number(e + 1), QString::fromUtf8("º Exame ")) +
                         (datado ? StrData(static_cast<int32_t>(d)) : QString());
        if (datado) sel[e] = 'P';
    }
    ParmStr[6] = TradTxtFrm(QString::fromUtf8("Cálculo do Espaço Final"));
    if (!EscolherColunas(TradTxtFrm(QString::fromUtf8("Ficha Cefalométrica")), 6, this, sel)) return;
    if (!EscolherSaida("", Resposta)) return;
    ImprFchCef(sel);
}

void FchCef::ImprFchCef(const QString& selecao) {
    Ampulheta ampulheta;
    const DefCef& d = Est.Def;
    const TabValoresExame& val = Est.ValoresExame;
    auto escolhido = [&](int e) { return selecao.mid(e, 1) == "P"; };
    auto datado = [&](int e) { return val[0][e] != static_cast<float>(DataNula); };
    int n = 0, ex1 = 0;
    for (int e = 0; e < 5; ++e)
        if (escolhido(e)) {
            ++n;
            // Ends as the last chosen exam, which is the only one when unico holds; it is not used
            // otherwise.
            ex1 = e;
        }
    const bool unico = n == 1;

    QString cab, linD, linS;
    linD = AjustTam(TradTxtFrm("Data do Exame:") + "  ", -46);
    linS = AjustTam(TradTxtFrm("Sexo:") + " " + Est.SexoPac + "      " + TradTxtFrm("Idade do Paciente:") + "  ", -46);
    for (int e = 0; e < 5; ++e) {
        if (!escolhido(e)) continue;
        cab += AjustTam(Exame(e), -10) + "  ";
        const int32_t dia = datado(e) ? static_cast<int32_t>(val[0][e]) : DataNula;
        linD += AjustTam(StrData(dia), -10) + "  ";
        linS += datado(e) ? AjustTam(MontIdade(Est.NascPac, dia), -10) + "  " : QString(12, ' ');
    }
    if (unico) cab += TradTxtFrm("Desvio da Norma");

    for (auto& c : RelColunas) c.clear();
    // The width is 46 for the label, 12 for each exam and 18 for the deviation of a single exam:
    // one exam gives A76, five give A106. The paddings to 46 and 10 + 2 below must change together
    // with it.
    RelColunas[1] = "A" + QString::number(46 + 12 * n + (unico ? 18 : 0)).rightJustified(2, '0');
    IniciarRelat(1, "", "", "", 0, 0);
    InclLinhaTit(StrData(DiaDeData(Agora().date())), CbAna->Text(), QString::fromUtf8("[NºPágina]"));
    InclLinhaTit(TradTxtFrm("Nome:") + " " + NomePac, "",
                 TradTxtFrm(QString::fromUtf8("Nº Cad: ")) + StrLng(NrCadPac));
    SublinharTit();
    SetBoxDados("BXD");
    for (const QString& l : {linD, linS}) {
        InclCampo(1, l);
        ImprLinhaCor("Tit", "");
    }

    const QString calculo = TradTxtFrm(QString::fromUtf8("CÁLCULO DO ESPAÇO"));
    for (int L = 0; L < d.NumLinCef && L <= MaxLinCef; ++L) {
        const QString& linha = d.TxtLinCef[L];
        const QString k = linha.left(1);
        int32_t cor = Cores.CorCef[3];
        if (k == "T" || k == "t" || k == "V") cor = Cores.CorCef[1];
        else if (k == "I" || k == "i" || k == "W" || k == "X" || k == "x") cor = Cores.CorCef[2];
        SetNegritoRelat(k.toUpper() == "T");
        if (VerifTitulo(k)) ImprTraco(1);
        // Without the sixth choice the printout stops at the space calculation, and a closing
        // title is printed in place of that row.
        if (linha.contains(calculo) && !escolhido(5)) {
            SetNegritoRelat(true);
            InclCampo(1, TradTxtFrm(QString::fromUtf8("FINAL DA ANÁLISE")));
            ImprLinhaCor(QString::number(Cores.CorCef[1]), "");
            if (VerifTitulo(k)) ImprTraco(1);
            break;
        }
        QString texto = RTrimBr(linha.mid(1));
        QString celulas, desvio, fundo;
        if (d.TipoLinCef[L] != 0) {
            const int v = d.VarLinCef[L];
            // The exam whose value the row shows last; none when no chosen exam shows one.
            int ultimo = -1;
            for (int e = 0; e < 5; ++e) {
                if (!escolhido(e)) continue;
                if (!datado(e)) {
                    // A chosen exam without a date still takes its 12 characters, so the exams
                    // after it stay under their headings.
                    celulas += QString(12, ' ');
                    continue;
                }
                QString x;
                const int16_t tipo = d.TipoLinCef[L];
                if (tipo == 1 || tipo == 2) {
                    x = FmtValor(val[v][e]);
                    // Set only for numeric rows, so a row that shows a text from a list never gets
                    // a deviation.
                    ultimo = e;
                } else if (val[v][e] != SemValor) {
                    const int tab = LimInt(static_cast<int16_t>(tipo - 10), 0, MaxStringCef);
                    x = d.StringCef[tab][CInt(LimSng(val[v][e], 0, MaxItemStringCef))];
                }
                celulas += AjustTam(x, -10) + "  ";
            }
            // The text is brought to the label width before LerNormaTxt, which receives it by
            // reference and may change what is printed. With no numeric value shown, exam 0 is
            // passed just to keep the index valid; the test on ultimo below then skips the
            // deviation.
            texto = AjustTam(texto.left(60), 46);
            float norma = 0, dp = 0;
            LerNormaTxt(texto, 2, std::max(ultimo, 0), val, norma, dp);
            if (unico && ultimo >= 0 && val[v][ultimo] != SemValor && norma != SemValor && dp != SemValor) {
                int16_t nd = 0;
                // CalcDesvio pads to one past the width: 16 characters.
                CalcDesvio(15, norma, dp, val[v][ultimo], nd, desvio);
                // The same limit of -4 to 4 as in the grid, so paper and screen use the same band
                // for a value.
                fundo = NomeFundo(Cores.Faixa(LimInt(nd, -4, 4)));
            }
        }
        // A short "t" title also carries the exam headings, starting at column 46 where the cells
        // of the rows below begin; a title of 45 characters or more is printed without them.
        if (k == "t" && texto.size() < 45) texto = AjustTam(texto, 46) + cab;
        InclCampo(1, texto + celulas + desvio);
        ImprLinhaCor(QString::number(cor), fundo);
        if (VerifTitulo(k)) ImprTraco(1);
    }
    // The last row may have been a title, so bold is turned off before the boxes and the end of
    // the report.
    SetNegritoRelat(false);
    // The boxes show the values of one exam, so they are left out when several are printed.
    if (d.CodCef == "BIMLERII" && unico) ImprCaixasBimler(ex1);
    FecharRelat();
}

void FchCef::ImprCaixasBimler(int e) {
    const TabValoresExame& val = Est.ValoresExame;
    auto V = [&](int i) { return val[i][e]; };
    const QString traco(75, '-');
    GrvLinhaRelat("");
    GrvLinhaRelat(traco);
    auto caixa = [&](const QString& titulo, const QString& a, const QString& b, const QString& c) {
        // The borders and four fields of 16 add up to 75 characters, the length of the dashed
        // rule; a change to one needs the other. Each box prints its own lower rule, which serves
        // as the upper one of the next.
        InclCampo(1, "| " + AjustTam(titulo, 16) + "| " + CentrTxt(a, 16) + " | " + CentrTxt(b, 16) + " | " +
                         CentrTxt(c, 16) + "|");
        ImprLinha("", "");
        GrvLinhaRelat(traco);
    };
    const QString grau = QString::fromUtf8("0.00°");
    // The word list is cut at every seventh character, so its translation has to keep the words at
    // those positions.
    caixa(TradTxtFrm(QString::fromUtf8("Fórmula Facial")), FmtValorPrn(grau, 0, V(54)),
          FmtValorPrn("DML", 1, V(72)) + " / " + FmtValorPrn("DML", 1, V(73)),
          FmtValorPrn(TradTxtFrm("DOLICO MESO   LEPTO"), 7, V(58)) + " (" + FmtValorPrn("0.00mm", 0, V(10)) + ")");
    caixa(TradTxtFrm(QString::fromUtf8("Índice Gnático")), FmtValorPrn("0.00mm", 0, V(3)),
          FmtValorPrn(grau, 0, V(7)) + " / " + FmtValorPrn(grau, 0, V(14)), FmtValorPrn("0.00mm", 0, V(2)));
    // One value picks from both lists of the last field: 1 gives "PRE" and "III", 2 gives "PER"
    // and "I", 3 gives "POST" and "II". The lists have steps of 5 and 4 and must keep the same
    // order.
    caixa(TradTxtFrm(QString::fromUtf8("Fórmula Dental")), FmtValorPrn(grau, 0, V(16)),
          FmtValorPrn("ROP", 1, V(75)) + " / " + FmtValorPrn("ROP", 1, V(76)),
          FmtValorPrn("PRE  PER  POST", 5, V(60)) + " (Cl. " + FmtValorPrn("III I   II", 4, V(60)) + ")");
}

}  // namespace lumeno
