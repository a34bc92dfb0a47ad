/*
 * Evaluates blank-separated postfix formulas on a small float stack and recomputes an exam record
 * with them. RecalcValores sets sex and age first, then runs the formulas in OrdemFormCef order
 * and writes each result into ValoresExame, where later formulas read it through their V tokens.
 * CalcFormula sorts tokens into numbers, variables and operators and hands an operator's operands
 * to Operar. SemValor marks an absent value throughout, so an operator that meets one makes the
 * whole formula absent.
 */
#include "cephrecord/data/formula.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cmath>

#include "analyses/measures/measure.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "cephrecord/data/norms.h"

namespace lumeno {
namespace {

// Degrees per radian: SIN and COS divide by it and ATN multiplies, so formulas work in degrees.
// SIN of 30 takes the sine of about 0.5236 and gives about 0.5.
constexpr double kGrausRad = 57.29578;
constexpr int kTamPilha = 10;

enum ErroCalc { SemErro = 0, ForaStack = 2, SemOperando = 3, Desconhecido = 4 };

QString TextoErro(int erro) {
    switch (erro) {
        case ForaStack: return QString::fromUtf8("CÁLCULO FORA DO STACK");
        case SemOperando: return QString::fromUtf8("OPERAÇÃO SEM OPERANDO");
        default: return QString::fromUtf8("CARACTERE DESCONHECIDO");
    }
}

// A result of 0 means that t is no operator, which CalcFormula reports as an unknown character. An
// operator added to Operar must be listed here too, or it is never reached.
int Operandos(const QString& t) {
    static const QStringList unarios = {"INT", "ABS", "SQR", "SIN", "COS", "ATN", "CHS"};
    static const QStringList binarios = {"+", "-", "*", "/", ">", "<", ">=", "<=", "=", "<>", "AND", "OR",
                                         "MAI", "MEN", "TAB", "TBI", "ADS", "SEX"};
    static const QStringList ternarios = {"LQD", "QDR", "CM2", "DSV", "IDV", "IF"};
    if (unarios.contains(t)) return 1;
    if (binarios.contains(t)) return 2;
    if (ternarios.contains(t)) return 3;
    return 0;
}

// With all bits set, -1 lets the bitwise AND and OR serve as logical ones. Operands that are not
// comparison results combine bit by bit: 1 AND 2 gives 0.
float Verdade(bool b) { return b ? -1.0f : 0.0f; }

float Sgn(float x) { return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f); }

// One operator over its operands (a b, or x a b, b on top); false when the result cannot
// be a number (the formula then gives SemValor).
bool Operar(const QString& op, const std::array<float, 3>& o, int e, const TabTabelaCef& tabela, const DefCef& def,
            const TabValoresExame& valores, float& r) {
    // Operands keep their written order: "10 4 -" has a = 10 and b = 4 and gives 6. CM2 ranks a
    // against two limits: with b = 3 and c = 5, the values 2, 4 and 6 give 1, 2 and 3.
    const float a = o[0], b = o[1], c = o[2];
    if (op == "+") r = a + b;
    else if (op == "-") r = a - b;
    else if (op == "*") r = a * b;
    else if (op == "/") r = b == 0 ? 0.0f : a / b;
    else if (op == ">") r = Verdade(a > b);
    else if (op == "<") r = Verdade(a < b);
    else if (op == ">=") r = Verdade(a >= b);
    else if (op == "<=") r = Verdade(a <= b);
    else if (op == "=") r = Verdade(a == b);
    else if (op == "<>") r = Verdade(a != b);
    else if (op == "AND") r = static_cast<float>(CLng(a) & CLng(b));
    else if (op == "OR") r = static_cast<float>(CLng(a) | CLng(b));
    else if (op == "MAI") r = MaxSng(a, b);
    else if (op == "MEN") r = MinSng(a, b);
    else if (op == "TAB") r = BuscaTabela(a, b, tabela);
    else if (op == "TBI") r = BuscaTabelaInterp(a, b, tabela);
    else if (op == "ADS") r = a + Sgn(a) * b;
    else if (op == "SEX") r = valores[98][e] == 1.0f ? a : b;
    else if (op == "LQD") r = PosQuadro(def, CInt(a), b, CInt(c));
    else if (op == "QDR") {
        // QDR counts its column from 1 and the array from 0, hence c - 1; LQD passes its column
        // unchanged. An index outside the table gives 0, not SemValor.
        const int n = CInt(a), lin = CInt(b), col = CInt(c - 1.0);
        const bool dentro = n >= 0 && n <= MaxQuadroCef && lin >= 0 && lin <= MaxLinQuadroCef && col >= 0 && col <= 10;
        r = dentro ? def.QuadroCef[n][lin][col] : 0.0f;
    } else if (op == "CM2") r = 1.0f + (a >= b ? 1.0f : 0.0f) + (a > c ? 1.0f : 0.0f);
    else if (op == "DSV") {
        // A zero deviation makes the formula SemValor, unlike "/", where a zero divisor gives 0.
        if (c == 0) return false;
        r = CalcDesvPad(a, b, c);
    } else if (op == "IDV") r = VariacaoIdade(valores, e, a, b, c);
    else if (op == "IF") r = a != 0 ? b : c;
    else if (op == "INT") r = FixSng(a);
    else if (op == "ABS") r = std::fabs(a);
    else if (op == "SQR") {
        if (a < 0) return false;
        r = std::sqrt(a);
    } else if (op == "SIN") r = static_cast<float>(std::sin(a / kGrausRad));
    else if (op == "COS") r = static_cast<float>(std::cos(a / kGrausRad));
    else if (op == "ATN") r = static_cast<float>(std::atan(a) * kGrausRad);
    else if (op == "CHS") r = -a;
    // Catches overflow to infinity and NaN from any branch above.
    return std::isfinite(r);
}

}  // namespace

float FixSng(float x) { return std::trunc(x); }

float CalcDesvPad(float x, float m, float s) { return (x - m) / s; }

// Both bounds are inclusive and the first match wins, so x on a bound shared by two rows takes the
// earlier row's value.
float BuscaTabela(float x, float n, const TabTabelaCef& t) {
    for (int i = 1; i <= MaxTabelaCef; ++i) {
        if (t[i][0] == n && t[i][1] <= x && x <= t[i][2]) return t[i][3];
        // Unfilled rows are zeroed, so table number 0 marks the end of the loaded rows.
        if (t[i][0] == 0) break;
    }
    return 0.0f;
}

// Stops at the first row of table n whose first number exceeds x and interpolates from the row
// before it, so rows must rise by first number. With rows starting at 10 and 20 and holding 2 and
// 4, x = 15 gives 3. The second number of a row plays no part.
float BuscaTabelaInterp(float x, float n, const TabTabelaCef& t) {
    for (int i = 1; i <= MaxTabelaCef; ++i) {
        if (t[i][0] == n && t[i][1] > x) {
            const auto& a = t[i - 1];
            const auto& b = t[i];
            if (b[1] == a[1]) return SemValor;
            return a[3] + (x - a[1]) * (b[3] - a[3]) / (b[1] - a[1]);
        }
        if (t[i][0] == 0) break;
    }
    return 0.0f;
}

float PosQuadro(const DefCef& def, int n, float x, int c) {
    if (n < 0 || n > MaxQuadroCef || c < 0 || c > 10) return 0.0f;
    const int r = def.NumLinQuadroCef[n];
    if (r < 1) return 0.0f;
    auto q = [&](int i) { return def.QuadroCef[n][i][c]; };
    // The first and last rows alone decide the direction; the search relies on the column being
    // monotonic between them.
    const bool sobe = q(r) - q(1) > 0;
    int k = 0;
    for (int i = 1; i <= r; ++i) {
        // For a column 10, 20, 30 and x = 25 the loop stops at i = 3, so k = 2, the fraction is
        // 0.5 and the result 2.5.
        if (sobe ? x < q(i) : q(i) <= x) {
            k = i - 1;
            break;
        }
    }
    if (k < 1) return 0.0f;
    const float f = q(k + 1) != q(k) ? (x - q(k)) / (q(k + 1) - q(k)) : 0.0f;
    return static_cast<float>(k) + f;
}

// An error does not stop the scan, so a later one replaces it. An operator that meets SemValor
// returns at once, without a message even if an error was already noted.
float CalcFormula(const QString& formula, int e, const TabTabelaCef& tabela, const DefCef& def,
                  const TabValoresExame& valores) {
    // Values start at slot 1. Slot 0 stays 0 and is what an empty formula returns.
    std::array<float, kTamPilha + 1> pilha{};
    int topo = 0;
    int erro = SemErro;
    auto empilhar = [&](float v) {
        if (topo >= kTamPilha) erro = ForaStack;
        else pilha[++topo] = v;
    };
    for (const QString& tok : formula.split(' ')) {
        if (tok.isEmpty()) continue;  // two blanks in a row
        const QChar c0 = tok[0];
        // The length test keeps a lone "-" as subtraction while "-5" is a number.
        if (c0.isDigit() || ((c0 == '.' || c0 == '-') && tok.size() >= 2)) {
            empilhar(static_cast<float>(ValVB(tok)));
        } else if (c0 == 'V') {
            const int v = CInt(ValVB(tok.mid(1)));
            // Pushing SemValor does not end the formula; the operator that takes it does.
            empilhar(v >= 0 && v <= 99 ? valores[v][e] : SemValor);
        } else if (const int k = Operandos(tok); k == 0) {
            erro = Desconhecido;
        } else if (topo < k) {
            erro = SemOperando;  // the operands would lie below the stack's bottom
        } else {
            // Only the operands the operator takes; the others read as 0.
            std::array<float, 3> o{};
            for (int i = 0; i < k; ++i) {
                // With topo 5 and k = 2 this reads slots 4 and 5, lowest first.
                o[static_cast<size_t>(i)] = pilha[static_cast<size_t>(topo - k + 1 + i)];
                // Every operand is tested, so an IF gives SemValor even when the absent value is
                // in the branch it would not choose.
                if (o[static_cast<size_t>(i)] == SemValor) return SemValor;
            }
            float r = 0;
            if (!Operar(tok, o, e, tabela, def, valores, r)) return SemValor;
            // The result takes the lowest operand's slot: a unary operator leaves topo alone, a
            // ternary one lowers it by 2.
            topo -= k - 1;
            pilha[topo] = r;
        }
    }
    // Only the top value counts; values left beneath it are ignored.
    if (erro == SemErro) return std::isfinite(pilha[topo]) ? pilha[topo] : SemValor;
    MsgLin[1] = TxtNaoTraduzir("ERRO - " + TextoErro(erro));
    Msg("1", 1, "OK,cancelar");
    return 0.0f;
}

int16_t IdadeAnos(int32_t nasc, int32_t data) {
    if (nasc == DataNula || data == DataNula) return 0;
    const QDate n = DataDeDia(nasc), d = DataDeDia(data);
    if (!n.isValid() || !d.isValid()) return 0;
    // For a birth in June 2000, May 2010 is 119 months and gives 9; any day of June 2010 is 120
    // and gives 10.
    const int meses = (d.year() - n.year()) * 12 + d.month() - n.month();
    return static_cast<int16_t>(std::floor(meses / 12.0));
}

void RecalcValores(EstadoFchCef& st) {
    const DefCef& d = st.Def;
    TabValoresExame& val = st.ValoresExame;
    // Clears the history. The stored variables are then logged before recomputation, so one that a
    // formula also computes shows its old value followed by the new one.
    DebugHistVar(st, 0);
    for (int v = 1; v <= 99; ++v)
        if (d.ListaVarCef.contains(QString::asprintf("%02d", v))) DebugHistVar(st, v);
    for (int e = 0; e < 5; ++e) {
        val[98][e] = st.SexoPac == "M" ? 1.0f : 0.0f;
        const float data = val[0][e];
        // The null date is held as a float; it is turned back into the exact integer that
        // IdadeAnos tests for.
        const int32_t dia = data == static_cast<float>(DataNula) ? DataNula : static_cast<int32_t>(data);
        val[99][e] = IdadeAnos(st.NascPac, dia);
    }
    DebugHistVar(st, 98);
    DebugHistVar(st, 99);
    for (int k = 1; k <= d.NumFormCef; ++k) {
        // A formula sees the new results of those before it in this order, but still the old
        // values of those after it.
        const int v = d.OrdemFormCef[k];
        if (d.FormulaCef[v].isEmpty()) continue;
        for (int e = 0; e < 5; ++e) {
            const bool datado = val[0][e] != static_cast<float>(DataNula);
            val[v][e] = datado ? CalcFormula(d.FormulaCef[v], e, d.TabelaCef, d, val) : SemValor;
        }
        DebugHistVar(st, v);
    }
}

void DebugHistVar(EstadoFchCef& st, int v) {
    if (FlagMaster == 0) return;
    if (v == 0) {
        st.HistVarCef.clear();
        return;
    }
    // Only the exam under the cursor is logged; without a window, or with the cursor outside
    // columns 1 to 5, it is exam 0.
    const int col = st.Passos ? st.Passos->ColCursor() : 1;
    const int e = col >= 1 && col <= 5 ? col - 1 : 0;
    const QString chave = "V" + QString::asprintf("%02d", v);
    // Each variable has one line, found by its "Vnn" prefix, and every call appends the current
    // value to it.
    qsizetype i = 0;
    while (i < st.HistVarCef.size() && st.HistVarCef[i].left(3) != chave) ++i;
    if (i == st.HistVarCef.size()) st.HistVarCef << chave;
    QString& linha = st.HistVarCef[i];
    linha += "  " + Format(st.ValoresExame[v][e], "0.00");
    if (v == 98) linha += " " + TradTxtFrm("Sexo (0)Fem  (1)Masc");
    if (v == 99) linha += " " + TradTxtFrm("Idade em Anos");
}

QString VerDebugVar(const EstadoFchCef& st) {
    if (FlagMaster == 0) return QString();
    const QString texto = st.HistVarCef.join("\r\n");
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(texto);
    return texto;
}

}  // namespace lumeno
