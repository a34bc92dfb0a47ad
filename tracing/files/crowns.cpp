/*
 * Converts crown drawings between their text form and DesenhoDrw, and draws them on a Surface.
 * Reading splits off the title line and then takes the numbers one by one through a small item
 * reader, filling the record as it goes, so a broken text keeps what came before the break.
 * Writing produces the same item order that the reading expects. Curves and points are counted
 * from 1 throughout.
 */
#include "tracing/files/crowns.h"

#include <QLocale>
#include <charconv>
#include <cmath>

#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/numbers.h"
#include "platform/surface.h"

namespace lumeno {
namespace {

// Items after the title line, in the manner of a sequential-input read.
class Itens {
public:
    // Holds a reference, so the text must outlive the reader; LerBytesDrw keeps it in a local
    // variable for that reason.
    explicit Itens(const QString& t) : t_(t) {}
    bool numero(double& v) {
        while (i_ < t_.size() && Separador(t_[i_])) ++i_;
        const qsizetype ini = i_;
        while (i_ < t_.size() && !Separador(t_[i_])) ++i_;
        if (ini == i_) return false;
        bool ok = false;
        v = QLocale::c().toDouble(t_.mid(ini, i_ - ini), &ok);
        return ok && std::isfinite(v);
    }
    bool sng(float& v) {
        double d;
        // The limit lies just under the largest float, so the cast below stays in range.
        if (!numero(d) || std::fabs(d) > 3.4e38) return false;
        v = static_cast<float>(d);
        return true;
    }
    bool inteiro(int& v) {
        double d;
        if (!numero(d) || d < -32768.5 || d > 32767.5) return false;
        v = CInt(d);  // halves to even, as the runtime does
        return true;
    }

private:
    static bool Separador(QChar c) { return c == ',' || c.isSpace(); }
    const QString& t_;
    qsizetype i_ = 0;
};

bool LerCorpo(Itens& it, DesenhoDrw& drw, LeituraDrw& r) {
    int nc = 0;
    if (!it.sng(drw.Valor1) || !it.sng(drw.Valor2) || !it.inteiro(nc) || nc < 0) return false;
    if (nc > kMaxCurvasDrw) r.danificado = true;
    // Curves past the limit are not read at all, since nothing after them is needed.
    for (int i = 1; i <= std::min(nc, kMaxCurvasDrw); ++i) {
        int np = 0;
        if (!it.inteiro(np) || np < 0) return false;
        if (np > kMaxPtsCurvaDrw) r.danificado = true;
        // Counts advance as items arrive, so a partial read stays usable. If curve 2 announces 5
        // points and the text ends after 3, NumCurvas is 2, NumPtsCurva[2] is 3 and the answer is
        // false.
        drw.NumCurvas = static_cast<int16_t>(i);
        drw.NumPtsCurva[i] = 0;
        for (int j = 1; j <= np; ++j) {
            float x, y;
            if (!it.sng(x) || !it.sng(y)) return false;
            // The extra points must still be consumed: with 302 announced, points 301 and 302 are
            // read and dropped, so the next item is the next curve's count.
            if (j > kMaxPtsCurvaDrw) continue;  // read through; what fits is kept
            drw.CurvaX[i][j] = x;
            drw.CurvaY[i][j] = y;
            drw.NumPtsCurva[i] = static_cast<int16_t>(j);
        }
    }
    return true;
}

// The shortest text that reads back as the same Single, "." as the decimal sign.
QString Num(float v) {
    char buf[32];
    // to_chars ignores the locale, so the decimal sign cannot become a comma, which the reader
    // would take as a separator.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, r.ptr - buf);
}

}  // namespace

LeituraDrw LerBytesDrw(const QByteArray& bytes, DesenhoDrw& drw) {
    LeituraDrw r;
    r.achado = true;
    drw = DesenhoDrw();
    qsizetype fim = bytes.indexOf('\n');
    const qsizetype resto = fim < 0 ? bytes.size() : fim + 1;
    // Without a line feed the whole text is the title and the body is empty, so the drawing comes
    // back found but damaged.
    if (fim < 0) fim = bytes.size();
    QByteArray titulo = bytes.left(fim);
    if (titulo.endsWith('\r')) titulo.chop(1);
    drw.TituloDrw = FromCp1252(titulo);
    const QString texto = FromCp1252(bytes.mid(resto));
    Itens it(texto);
    if (!LerCorpo(it, drw, r)) r.danificado = true;
    return r;
}

QByteArray MontarDrw(const DesenhoDrw& drw) {
    QString t = drw.TituloDrw + "\r\n" + Num(drw.Valor1) + "," + Num(drw.Valor2) + "\r\n";
    // The counts are clamped before they are written, so each count in the text matches the number
    // of curves or points that follow it.
    const int nc = std::clamp<int>(drw.NumCurvas, 0, kMaxCurvasDrw);
    t += QString::number(nc) + "\r\n";
    for (int i = 1; i <= nc; ++i) {
        const int np = std::clamp<int>(drw.NumPtsCurva[i], 0, kMaxPtsCurvaDrw);
        t += QString::number(np) + "\r\n";
        for (int j = 1; j <= np; ++j) t += Num(drw.CurvaX[i][j]) + "," + Num(drw.CurvaY[i][j]) + "\r\n";
    }
    return ToCp1252(t);
}

LeituraDrw LerArqDrw(const QString& path, DesenhoDrw& drw) {
    // Both flags stay false for a missing file, which tells it apart from one that exists but
    // could not be read.
    if (!Filexist(path, true)) return {};
    QByteArray b;
    if (LerArqInteiro(path, b) != Leitura::Lida) {
        MsgErroArq(path);
        return {true, true};
    }
    return LerBytesDrw(b, drw);
}

void DrawArqDrw(Surface& obj, const DesenhoDrw& drw, float cx, float cy, float cos, float sen, float escala) {
    const int nc = std::clamp<int>(drw.NumCurvas, 0, kMaxCurvasDrw);
    for (int i = 1; i <= nc; ++i) {
        const int np = std::clamp<int>(drw.NumPtsCurva[i], 0, kMaxPtsCurvaDrw);
        for (int j = 1; j <= np; ++j) {
            // The arithmetic runs in double and is narrowed once at the end. With cx = cy = 10,
            // cos 0, sen 1 and escala 2, point (3, 0) goes to (10, 4). cos and sen are used as
            // given, so a pair that is not of unit length also changes the size.
            const double X = drw.CurvaX[i][j], Y = drw.CurvaY[i][j];
            const float x = static_cast<float>(cx + static_cast<double>(escala) * (X * cos + Y * sen));
            const float y = static_cast<float>(cy + static_cast<double>(escala) * (Y * cos - X * sen));
            if (j == 1)
                obj.PSet(x, y);
            else
                obj.LineTo(x, y);
        }
    }
}

}  // namespace lumeno
