/*
 * Prints a window as a scaled drawing on one report page. ImprForm starts the report, asks for the
 * page body and hands it to ImprControles, which works out one scale for the whole window;
 * ImprControle then draws a control by its type and goes down into its children through Contidos.
 * Widget geometry is in pixels and becomes twips through Tw, while x and y are passed down already
 * in page coordinates. The surface keeps its font between calls, so Fonte has to run before text
 * is measured or printed.
 */
#include "report/windows/form_print.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

#include "base/clock.h"
#include "base/cursor.h"
#include "base/dates.h"
#include "base/globals.h"
#include "kit/controls.h"
#include "kit/frame_title.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "platform/surface.h"
#include "report/engine/relat.h"

namespace lumeno {

namespace {

constexpr double Folga = 453.6;  // 0.8 cm

double Tw(int px) { return px * static_cast<double>(TwipsPorPixel); }

int32_t Cor(const QWidget& w, QPalette::ColorRole papel) { return CorDeQColor(w.palette().color(papel)); }

int Alinhamento(Qt::Alignment a) {
    if (a & Qt::AlignRight) return 1;
    if (a & Qt::AlignHCenter) return 2;
    return 0;
}

// Qt reports a point size of -1 for a font set in pixels, and 9 points are used instead. At s =
// 0.5 a 10-point font prints at 5 points.
void Fonte(Surface& p, const QWidget& c, double s) {
    p.FontName = c.font().family();
    p.FontSize = s * (c.font().pointSizeF() > 0 ? c.font().pointSizeF() : 9.0);
    p.FontBold = c.font().bold();
    p.FontTransparent = true;
}

// The outline is drawn last so that the fill does not cover it. With encher false, fundo has no
// effect.
void Caixa_(Surface& p, double x, double y, double w, double h, int32_t fundo, bool encher) {
    p.DrawWidth = 1;
    if (encher) p.Line(x, y, x + w, y + h, fundo, Caixa::Cheia);
    p.Line(x, y, x + w, y + h, 0, Caixa::Contorno);
}

// Child positions are relative to the parent, so x and y must be the parent's own page position.
// children() also holds layouts and other objects that are not widgets, which the cast drops;
// dialogs owned by the control are left out by isWindow.
void Contidos(Surface& p, QWidget& c, double x, double y, double s) {
    for (QObject* o : c.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisibleTo(c.window())) continue;
        if (w->isHidden()) continue;
        ImprControle(p, *w, x + s * Tw(w->x()), y + s * Tw(w->y()), s);
    }
}

}  // namespace

// Shrinks a window to fit but does not enlarge it. With larg 11000, esq 1000 and a window of
// 12000, the scale is 9546.4 / 12000, about 0.80; a window of 6000 would give 1.59 and stays at 1.
double EscalaJanela(double larg, double esq, double largJanela) {
    if (largJanela <= 0) return 1;
    return std::min((larg - esq - Folga) / largJanela, 1.0);
}

double X0Janela(double larg, double esq, double largJanela, double s) { return (larg - esq - largJanela * s) / 2; }

// A picture wider in proportion than the box fills its width, any other fills its height. A 400 x
// 200 picture in a 3000 x 3000 box becomes 3000 x 1500, and at s = 0.5 it is 1500 x 750. Sizes of
// zero or less give an empty rectangle, which callers test before painting.
QRectF AjustarImagem(double x, double y, double w, double h, double s, int largImg, int altImg) {
    if (largImg <= 0 || altImg <= 0 || w <= 0 || h <= 0) return {};
    double wi, hi;
    if (static_cast<double>(largImg) / altImg > w / h) {
        wi = w;
        hi = w * altImg / largImg;
    } else {
        wi = h * largImg / altImg;
        hi = h;
    }
    return {x, y, s * wi, s * hi};
}

// Codes up to 2 start at the left margin, 3 to 5 end at the right margin and higher ones are
// centred. The text is not clipped or wrapped, so a long one can run past the box.
void ImprTxtCelula(Surface& p, QWidget& c, double x, double y, double s, const QString& texto, int codigo) {
    if (texto.trimmed().isEmpty()) return;
    const double tw = p.TextWidth(texto);
    const double m = 5 * PrnTwipsX * s;
    const double w = s * Tw(c.width()), h = s * Tw(c.height());
    double esq;
    if (codigo <= 2) esq = x + m;
    else if (codigo <= 5) esq = x + w - m - tw;
    else esq = x + (w - m - tw) / 2;
    p.SetCurrentX(esq);
    p.SetCurrentY(y + (h - p.TextHeight("A")) / 2);
    p.ForeColor = Cor(c, QPalette::WindowText);
    p.Print(texto, false);
}

// The first matching type decides the drawing. A widget of none of these types draws nothing
// itself, but its children are still visited, so plain containers work.
void ImprControle(Surface& p, QWidget& c, double x, double y, double s) {
    const double w = s * Tw(c.width()), h = s * Tw(c.height());
    if (auto* g = qobject_cast<QGroupBox*>(&c)) {
        Fonte(p, c, s);
        const double u = 2 * PrnTwipsX;
        const QString titulo = TituloSemAtalho(g->title());
        const double tw = p.TextWidth(titulo), th = p.TextHeight(titulo);
        // The top edge runs through the middle of the title's height, and xa to xb is the gap left
        // in it for the title.
        const double yt = y + th / 2, xa = x + th + u, xb = xa + tw + 2 * u, r = x + w, b = y + h;
        p.DrawWidth = 2;
        // Two outlines, one set inside the other by u, with white and black swapped between them,
        // give the etched look of a group box.
        p.Line(x, yt, xa, yt, 0xFFFFFF);
        p.Line(xb, yt, r, yt, 0xFFFFFF);
        p.Line(x, b, r, b, 0);
        p.Line(x, yt, x, b, 0xFFFFFF);
        p.Line(r, yt, r, b, 0);
        const double x1 = x + u, y1 = yt + u, r1 = r - u, b1 = b - u;
        p.Line(x1, y1, xa, y1, 0);
        p.Line(xb, y1, r1, y1, 0);
        p.Line(x1, b1, r1, b1, 0xFFFFFF);
        p.Line(x1, y1, x1, b1, 0);
        p.Line(r1, y1, r1, b1, 0xFFFFFF);
        p.SetCurrentX(x + th);
        p.SetCurrentY(y + u);
        p.Print(titulo, false);
    } else if (auto* pn = dynamic_cast<Panel*>(&c)) {
        Fonte(p, c, s);
        Caixa_(p, x, y, w, h, Cor(c, QPalette::Window), true);
        ImprTxtCelula(p, c, x, y, s, pn->text(), Alinhamento(pn->alignment()));
    } else if (auto* pb = dynamic_cast<Picbuf*>(&c)) {
        // The buffer's picture, proportions kept, at the box's top-left corner.
        const QRectF r = AjustarImagem(x, y, Tw(c.width()), Tw(c.height()), s, pb->Width(), pb->Height());
        if (pb->HasImage() && !r.isEmpty()) p.PaintPicture(pb->Imagem(), r.x(), r.y(), r.width(), r.height());
    } else if (auto* l = qobject_cast<QLabel*>(&c)) {
        if (!l->pixmap().isNull()) {
            const QImage img = l->pixmap().toImage();
            // The box goes in unscaled because AjustarImagem applies s itself; passing w and h
            // would scale the picture twice.
            const QRectF r = AjustarImagem(x, y, Tw(c.width()), Tw(c.height()), s, img.width(), img.height());
            if (!r.isEmpty()) p.PaintPicture(img, r.x(), r.y(), r.width(), r.height());
        } else {
            Fonte(p, c, s);
            ImprTxtCelula(p, c, x, y, s, l->text(), Alinhamento(l->alignment()));
        }
    } else if (auto* t = qobject_cast<QLineEdit*>(&c)) {
        Fonte(p, c, s);
        Caixa_(p, x, y, w, h, Cor(c, QPalette::Base), true);
        ImprTxtCelula(p, c, x, y, s, t->text(), Alinhamento(t->alignment()));
    } else if (auto* bt = qobject_cast<QPushButton*>(&c)) {
        Fonte(p, c, s);
        // A button takes the window's background, not a colour from its own palette.
        Caixa_(p, x, y, w, h, Cor(*c.window(), QPalette::Window), true);
        const QString cap = TituloSemAtalho(bt->text());
        // The caption wins over the icon, and code 7 centres it. An icon alone is stretched to the
        // whole button without keeping its proportions.
        if (!cap.isEmpty()) ImprTxtCelula(p, c, x, y, s, cap, 7);
        else if (!bt->icon().isNull())
            p.PaintPicture(bt->icon().pixmap(bt->iconSize()).toImage(), x, y, w, h);
    } else if (auto* cb = qobject_cast<QComboBox*>(&c)) {
        Fonte(p, c, s);
        Caixa_(p, x, y, w, h, 0, false);
        ImprTxtCelula(p, c, x, y, s, cb->currentText(), 0);
        return;  // the list's own parts are not controls
    }
    // A line edit can hold widgets of its own, such as a clear button, which are not to be printed
    // as controls.
    if (qobject_cast<QLineEdit*>(&c)) return;
    Contidos(p, c, x, y, s);
}

// The scale comes from the frame's width, while the drawn area is the inside of the window.
// Background first, border last: the other order would paint over the controls or let them cover
// the border.
void ImprControles(Surface& p, QWidget& janela, float esq, float topo, float larg) {
    const double lj = Tw(janela.frameGeometry().width());
    const double s = EscalaJanela(larg, esq, lj);
    const double x0 = X0Janela(larg, esq, lj, s), y0 = topo + Folga;
    const double w = s * Tw(janela.width()), h = s * Tw(janela.height());
    p.DrawWidth = 2;
    p.Line(x0, y0, x0 + w, y0 + h, Cor(janela, QPalette::Window), Caixa::Cheia);
    for (QObject* o : janela.children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow()) continue;
        // Hidden children are dropped only while the window is on screen, because Qt also marks
        // children as hidden before their window is first shown.
        if (janela.isVisible() && c->isHidden()) continue;
        ImprControle(p, *c, x0 + s * Tw(c->x()), y0 + s * Tw(c->y()), s);
    }
    p.Line(x0, y0, x0 + w, y0 + h, 0, Caixa::Contorno);
}

void ImprForm(QWidget& janela, const QString& opcoes) {
    // A refused output choice leaves before any report state is touched.
    if (!EscolherSaida(janela.windowTitle(), opcoes.contains('M') ? "I" : "Impressora")) return;
    RelColunas[1] = "A80";
    IniciarRelat(1, "", "", "", 0, 0);
    InclLinhaTit(StrData(DiaDeData(Agora().date())), janela.windowTitle(), "[NºPágina]");
    SublinharTit();
    NovaPagina(false);
    float esq = 0, topo = 0, larg = 0, base = 0;
    GetAreaCorpo(esq, topo, larg, base);
    ImprControles(Printer(), janela, esq, topo, larg);
    // Without F the report stays open, and ending it is left to the caller.
    if (opcoes.contains('F')) FecharRelat();
    CursorPadrao();
}

}  // namespace lumeno
