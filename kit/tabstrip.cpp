/*
 * Draws a row of chamfered tabs above a raised panel and, in the same call, works out which tab a
 * click hit. DrawPicTab finds the window's picture box and background colour and hands them to
 * DrawPicTabSup, which splits the items into captions and colours, settles the current tab and
 * then paints. The row height is kept in the shared AltPicTab, so a set-up call at (1, 0) has to
 * come before redraws and clicks.
 */
#include "kit/tabstrip.h"

#include <QPalette>
#include <cmath>

#include "base/globals.h"
#include "base/numbers.h"
#include "platform/surface.h"

namespace lumeno {

namespace {
int Arred(double v) { return static_cast<int>(std::nearbyint(v)); }

constexpr int32_t kPreto = 0, kBranco = 0xFFFFFF, kCinza = 0x808080;
}  // namespace

void SepararItemTab(const QString& item, QString& texto, int32_t& cor) {
    const int p = static_cast<int>(item.indexOf('@'));
    if (p < 0) {
        texto = item;
        cor = 0xC00000;
        return;
    }
    texto = item.left(p);
    cor = static_cast<int32_t>(std::nearbyint(ValVB(item.mid(p + 1))));
}

int32_t CorCaptionTab(int32_t cor, bool atual, bool habilitada) {
    if (!habilitada) return kCinza;
    if (atual) return cor;
    int32_t r = 0;
    for (int k = 0; k < 3; ++k) {
        const int c = (cor >> (8 * k)) & 0xFF;
        // Each byte moves 40% of the way to 255: 0 gives 102 and 192 gives 217, so 0xC00000
        // becomes 0xD96666.
        r |= Arred(0.6 * c + 0.4 * 255) << (8 * k);
    }
    return r;
}

void DrawPicTabSup(Surface& s, int32_t fundo, int n, const QStringList& itens, double x, double y,
                   int& atual, int altura, int32_t mascara) {
    if (n <= 0) return;
    std::vector<QString> textos(n + 1);
    std::vector<int32_t> cores(n + 1);
    // Slot 0 stays unused so that indices match tab numbers; a list shorter than n gives blank
    // captions in the default colour.
    for (int i = 1; i <= n; ++i) SepararItemTab(itens.value(i - 1), textos[i], cores[i]);

    // altura counts only in this call; the point (1, 0) then goes through the hit test below like
    // a click and lands in tab 1.
    if (x == 1 && y == 0) AltPicTab = static_cast<int16_t>(altura != 0 ? altura : Arred(1.8 * s.TextHeight("A")));
    atual = std::clamp(atual, 1, n);
    const int e = Arred(TwipsX > 0 ? TwipsX : 15);
    const int alt = AltPicTab;
    const int a = Arred(0.2 * alt);
    // A click below the row, on the panel, changes no tab and repaints nothing.
    if (y < 0 || y > alt) return;

    if (!(x <= 0 && y <= 0)) {
        double pos = 0;
        for (int i = 1; i <= n; ++i) {
            const double w = Arred(s.TextWidth(textos[i]));
            const double inicio = pos;
            pos = Arred(inicio + w + 0.8 * alt);
            // Both ends are inclusive and the loop runs on, so a click on a shared edge goes to
            // the right-hand tab.
            if (inicio <= x && x <= pos) atual = i;
        }
    }

    s.BackColor = fundo;
    s.Cls();
    s.DrawWidth = 1;
    s.ForeColor = kPreto;
    const double W = s.ScaleWidth() - e, H = s.ScaleHeight() - e;

    auto claro = [&](int k) { return k == 0 ? kPreto : kBranco; };
    auto escuro = [&](int k) { return k == 0 ? kPreto : kCinza; };
    auto rel = [&](double dx, double dy, int32_t cor) { s.LineTo(s.CurrentX() + dx, s.CurrentY() + dy, cor); };

    // Three nested rectangles, one pixel apart: a black outline, then two bevel lines, white at
    // top and left, grey at right and bottom. Each rel starts where the line before ended.
    for (int k = 0; k <= 2 * e; k += e) {
        s.PSet(k, alt + k, s.ForeColor);
        rel(W - 2 * k, 0, claro(k));
        rel(0, H - alt - 2 * k, escuro(k));
        rel(-(W - 2 * k), 0, escuro(k));
        rel(0, -(H - alt - 2 * k), claro(k));
    }

    const double r = ArredPasso(static_cast<float>(0.8 * alt), 15, 1);
    double pos = 0;
    for (int i = 1; i <= n; ++i) {
        const double w = Arred(s.TextWidth(textos[i]));
        const double h = Arred(s.TextHeight(textos[i]));
        const double inicio = pos;
        const double fim = Arred(inicio + w + r);
        // Mask 5 (binary 101) enables tabs 1 and 3.
        const bool habilitada = mascara == -1 || ((mascara >> (i - 1)) & 1) != 0;
        const int32_t corTxt = CorCaptionTab(cores[i], i == atual, habilitada);
        for (int k = 0; k <= 2 * e; k += e) {
            s.PSet(inicio + k, alt - e, claro(k));
            s.LineTo(inicio + k, a, claro(k));
            s.LineTo(inicio + a, e + k, claro(k));
            s.LineTo(fim - a, e + k, claro(k));
            s.LineTo(fim - k, a, escuro(k));
            s.LineTo(fim - k, alt, escuro(k));
            s.SetCurrentX((inicio + fim - w) / 2);
            s.SetCurrentY((alt - h) / 2 + e);
            s.ForeColor = corTxt;
            s.Print(textos[i]);
            // Paints the background over the panel's top edge under the current tab, one bevel
            // line per pass, so the tab opens into the panel.
            if (i == atual) s.Line(inicio + 15, alt + k, fim - 15, alt + k, fundo);
        }
        pos = fim;
    }
}

void DrawPicTab(Form& w, int n, const QStringList& itens, double x, double y, int& atual, int altura,
                int32_t mascara) {
    if (n <= 0) return;
    auto* pic = dynamic_cast<PictureBox*>(w.Ctl("PicTab"));
    if (!pic) return;
    pic->BorderStyle = 0;
    const int32_t fundo = CorDeQColor(w.palette().color(QPalette::Window));
    DrawPicTabSup(pic->Sup(), fundo, n, itens, x, y, atual, altura, mascara);
    pic->update();
}

}  // namespace lumeno
