/*
 * Edits a table of structure templates in memory and carries one template to and from a text with
 * one value a line. Two numberings meet here: ExcluirEstrutura and TrocarLinhasEstrut take list
 * rows and go through Ordem to the template number, while the other editing functions take the
 * number itself. Templates, curves and points count from 1. LerLixo must read the lines in the
 * order MontarLixo writes them.
 */
#include "tracing/workspace/template_edit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "analyses/geometry/curves.h"
#include "analyses/geometry/geometry.h"
#include "base/cp1252.h"
#include "base/remembered_paths.h"
#include "base/text.h"
#include "report/engine/relat_doc.h"

namespace lumeno {
namespace {

bool Valido(int t) { return t >= 1 && t <= kMaxEstrut; }

// Gives f references into the table, so f changes the points in place. The handle gets the same
// change and keeps its place against the outline. Counts above the table's size are cut.
template <class F>
void ParaCadaPonto(TabelaEstruturas& tab, int t, F f) {
    f(tab.AlcaX[t], tab.AlcaY[t]);
    for (int c = 1; c <= std::min<int>(tab.NumCurvas[t], kMaxCurvasEstrut); ++c)
        for (int p = 1; p <= std::min<int>(tab.NumPontos[t][c], kMaxPtsCurvaEstrut); ++p) f(tab.PtX[t][c][p], tab.PtY[t][c][p]);
}

}  // namespace

// Ordem is not touched: a row that pointed to e1 now shows what e2 held, unless the caller
// exchanges the rows too.
void SwapEstrFisica(TabelaEstruturas& tab, int e1, int e2) {
    if (!Valido(e1) || !Valido(e2) || e1 == e2) return;
    std::swap(tab.Nome[e1], tab.Nome[e2]);
    std::swap(tab.BotaoDireto[e1], tab.BotaoDireto[e2]);
    std::swap(tab.CaptionBotao[e1], tab.CaptionBotao[e2]);
    std::swap(tab.AlcaX[e1], tab.AlcaX[e2]);
    std::swap(tab.AlcaY[e1], tab.AlcaY[e2]);
    std::swap(tab.NumCurvas[e1], tab.NumCurvas[e2]);
    std::swap(tab.NumPontos[e1], tab.NumPontos[e2]);
    std::swap(tab.PtX[e1], tab.PtX[e2]);
    std::swap(tab.PtY[e1], tab.PtY[e2]);
}

// The numbers in use must stay 1..Num without gaps. With Ordem 2, 3, 1 and r = 1, template 3 moves
// into slot 2, Ordem becomes 3, 2, 1 and then, shifted, 2, 1, 0: the remaining rows keep their
// sequence. A refused row answers false too.
bool ExcluirEstrutura(TabelaEstruturas& tab, int r, TracadoExame* tra) {
    const int n = tab.Num;
    if (n < 1 || r < 1 || r > n) return false;
    const int e1 = tab.Ordem[r];
    const int e2 = n;
    int c = 0;
    for (int i = 1; i <= n; ++i)
        if (tab.Ordem[i] == e2) c = i;
    if (!Valido(e1) || c == 0) return false;
    SwapEstrFisica(tab, e1, e2);
    std::swap(tab.Ordem[r], tab.Ordem[c]);
    for (int i = r; i < n; ++i) tab.Ordem[i] = tab.Ordem[i + 1];
    tab.Ordem[n] = 0;
    tab.Num = static_cast<int16_t>(n - 1);
    if (tra == nullptr) return false;
    // The placements are numbered like the templates: they follow the same move.
    const EstrutPosic vazio{};
    auto igual = [](const EstrutPosic& a, const EstrutPosic& b) {
        return a.X == b.X && a.Y == b.Y && a.Cos == b.Cos && a.Sen == b.Sen;
    };
    // Kept for the comparison at the end; when the last template itself is deleted, both are the
    // same placement.
    const EstrutPosic antes1 = tra->Estrut[e1], antes2 = tra->Estrut[e2];
    tra->Estrut[e1] = e1 == e2 ? vazio : antes2;
    if (e1 != e2) tra->Estrut[e2] = vazio;
    return !igual(antes1, tra->Estrut[e1]) || !igual(antes2, tra->Estrut[e2]);
}

// Names are exchanged in the templates and again through Ordem, so they end where they began. With
// row 1 at template 4 "A" and row 2 at template 7 "B", row 1 ends at template 7, now named "A".
void TrocarLinhasEstrut(TabelaEstruturas& tab, int a, int b) {
    if (a < 1 || b < 1 || a > kMaxEstrut || b > kMaxEstrut) return;
    const int ta = tab.Ordem[a], tb = tab.Ordem[b];
    if (Valido(ta) && Valido(tb)) std::swap(tab.Nome[ta], tab.Nome[tb]);
    std::swap(tab.Ordem[a], tab.Ordem[b]);
}

void EspelharEstrutura(TabelaEstruturas& tab, int t, int s) {
    if (!Valido(t) || s < 0 || s > kMaxEstrut) return;
    // s may be template 0, the empty one.
    const TabelaEstruturas& o = tab;
    const float ax = -o.AlcaX[s], ay = o.AlcaY[s];
    const int16_t nc = std::clamp<int16_t>(o.NumCurvas[s], 0, kMaxCurvasEstrut);
    // Whole copies, taken before the first write, so t and s may be the same template.
    auto np = o.NumPontos[s];
    auto px = o.PtX[s];
    auto py = o.PtY[s];
    tab.AlcaX[t] = ax;
    tab.AlcaY[t] = ay;
    tab.NumCurvas[t] = nc;
    tab.NumPontos[t] = np;
    for (int c = 0; c <= kMaxCurvasEstrut; ++c)
        for (int p = 0; p <= kMaxPtsCurvaEstrut; ++p) {
            tab.PtX[t][c][p] = -px[c][p];
            tab.PtY[t][c][p] = py[c][p];
        }
}

void EscalarEstrutura(TabelaEstruturas& tab, int t, float fator) {
    if (!Valido(t)) return;
    ParaCadaPonto(tab, t, [fator](float& x, float& y) {
        x *= fator;
        y *= fator;
    });
}

void GirarEstrutura(TabelaEstruturas& tab, int t, float graus) {
    if (!Valido(t)) return;
    // 57.29578 is 180 / pi: 90 degrees become about 1.5708 radians.
    const float a = graus / 57.29578f;
    const float c = std::cos(a), s = std::sin(a);
    ParaCadaPonto(tab, t, [c, s](float& x, float& y) { RodarVetor(x, y, c, s); });
}

bool CopiarContornoEstrut(TabelaEstruturas& tab, int t, const TracadoExame& tra, float xb, float yb, float xc,
                          float yc) {
    if (!Valido(t)) return true;
    tab.AlcaX[t] = (xc - xb) * 0.25f;
    tab.AlcaY[t] = (yc - yb) * 0.25f;
    // Kept apart from n for the answer at the end: 7 lines copy 5 and answer false.
    const int linhas = std::clamp<int>(tra.NumLinhas, 0, kMaxLinhasTra);
    const int n = std::min(linhas, kMaxCurvasEstrut);
    tab.NumCurvas[t] = static_cast<int16_t>(n);
    for (int f = 1; f <= n; ++f) {
        int qtd = 0;
        std::vector<float> bx, by;
        const int pts = std::clamp<int>(tra.NumPtsLinha[f], 0, kMaxPtsLinha);
        CalcCurvaBezier(std::span<const float>(tra.LinhaX[f]), std::span<const float>(tra.LinhaY[f]), pts, 4, qtd,
                        bx, by);
        // A line of 50 points smooths to 197: always within the table.
        qtd = std::clamp(qtd, 0, kMaxPtsCurvaEstrut);
        tab.NumPontos[t][f] = static_cast<int16_t>(qtd);
        for (int p = 1; p <= qtd; ++p) {
            tab.PtX[t][f][p] = (bx[p] - xb) * 0.25f;
            tab.PtY[t][f][p] = (by[p] - yb) * 0.25f;
        }
    }
    return linhas <= kMaxCurvasEstrut;
}

QByteArray MontarLixo(const TabelaEstruturas& tab, int t) {
    QStringList l;
    if (!Valido(t)) return {};
    l << tab.Nome[t] << StrSng(tab.AlcaX[t]) << StrSng(tab.AlcaY[t]);
    // The clamped count is written, so the text declares exactly what follows. One curve of 2
    // points makes 9 lines in all.
    const int nc = std::clamp<int>(tab.NumCurvas[t], 0, kMaxCurvasEstrut);
    l << NumeroImpresso(nc);
    for (int c = 1; c <= nc; ++c) {
        const int np = std::clamp<int>(tab.NumPontos[t][c], 0, kMaxPtsCurvaEstrut);
        l << NumeroImpresso(np);
        for (int p = 1; p <= np; ++p) l << StrSng(tab.PtX[t][c][p]) << StrSng(tab.PtY[t][c][p]);
    }
    QByteArray b;
    for (const QString& s : l) b += ToCp1252(s) + "\r\n";
    return b;
}

bool LerLixo(const QByteArray& bytes, TabelaEstruturas& tab, int t) {
    if (!Valido(t)) return true;
    QList<QByteArray> linhas = bytes.split('\n');
    // Left in, this empty piece would pass as one more value and hide a text short by one line.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();  // the last line's end
    for (QByteArray& l : linhas)
        if (l.endsWith('\r')) l.chop(1);
    qsizetype i = 0;
    bool inteiro = true;
    // Takes one line per call even when it is no number, so later values stay in step. Only
    // running out of lines clears inteiro.
    auto num = [&]() -> double {
        if (i >= linhas.size()) {
            inteiro = false;
            return 0;
        }
        bool ok = false;
        const double v = QString::fromLatin1(linhas[i++].trimmed()).toDouble(&ok);
        return ok && std::isfinite(v) ? v : 0;
    };
    auto contagem = [&]() { return static_cast<int>(std::clamp(std::round(num()), -32768.0, 32767.0)); };
    if (linhas.isEmpty()) return false;
    // Read aside first: a text that ends before its declared curves and points leaves the
    // template as it was, never half old and half new.
    const QString nome = FromCp1252(linhas[i++]);
    const float alcaX = static_cast<float>(num());
    const float alcaY = static_cast<float>(num());
    const int nc = contagem();
    struct Curva {
        int16_t n = 0;
        std::array<float, kMaxPtsCurvaEstrut + 1> x{}, y{};
    };
    std::vector<Curva> curvas(kMaxCurvasEstrut + 1);
    // Every value read takes a line, so a huge count ends with the text.
    for (int c = 1; c <= nc && inteiro; ++c) {
        const int np = contagem();
        // The stored count is cut but the loop runs to the declared np, so the next curve's count
        // is found in its place.
        if (c <= kMaxCurvasEstrut) curvas[c].n = static_cast<int16_t>(std::clamp(np, 0, kMaxPtsCurvaEstrut));
        for (int p = 1; p <= np && inteiro; ++p) {
            const float x = static_cast<float>(num()), y = static_cast<float>(num());
            if (c <= kMaxCurvasEstrut && p <= kMaxPtsCurvaEstrut) {
                curvas[c].x[p] = x;
                curvas[c].y[p] = y;
            }
        }
    }
    if (!inteiro) return false;
    // Button, caption and row are not in the text and stay as they were.
    tab.Nome[t] = nome;
    tab.AlcaX[t] = alcaX;
    tab.AlcaY[t] = alcaY;
    tab.NumCurvas[t] = static_cast<int16_t>(std::clamp(nc, 0, kMaxCurvasEstrut));
    for (int c = 1; c <= tab.NumCurvas[t]; ++c) {
        tab.NumPontos[t][c] = curvas[c].n;
        tab.PtX[t][c] = curvas[c].x;
        tab.PtY[t][c] = curvas[c].y;
    }
    return true;
}

// An empty answer means there is no private folder. The name is appended directly, so the folder
// must end in a separator.
QString ArqLixo() {
    const QString pasta = PastaPrivadaRelat();
    return pasta.isEmpty() ? QString() : pasta + "LIXO.TMP";
}

}  // namespace lumeno
