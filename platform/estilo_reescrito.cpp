/*
 * Reads CSS and writes it again, keeping only the properties of its table with values of the kind
 * each one takes. RegrasEstilo goes through a style sheet and passes each rule's block to
 * DeclaracoesEstilo, which also serves a bare list of declarations. LerValorCss cuts a value into
 * tokens and ValorCss checks them, bringing numbers within bounds; a declaration that fails is
 * left out and reading goes on. Line height and its type wait until the end, to be written
 * together. The counts n and peso and the FamiliasTexto belong to the caller, so limits can span
 * several calls.
 */
#include "platform/estilo_reescrito.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/limites_texto.h"

namespace lumeno {

namespace {

// Only ASCII letters count, so an accented letter outside quotes makes a value or a selector fail.
bool LetraCss(QChar c) { return (c.unicode() < 128 && c.isLetter()) || c == QLatin1Char('_'); }

}  // namespace

bool CaractereIdentCss(QChar c) { return LetraCss(c) || (c.unicode() < 128 && c.isDigit()) || c == QLatin1Char('-'); }

// Compares whole words of a list parted by single blanks, ignoring case: "bold" is not found in a
// list that holds only "bolder".
bool PalavraEm(QStringView palavra, const char* lista) {
    QLatin1StringView l(lista);
    qsizetype i = 0;
    while (i < l.size()) {
        qsizetype f = l.indexOf(QLatin1Char(' '), i);
        if (f < 0) f = l.size();
        if (palavra.compare(l.sliced(i, f - i), Qt::CaseInsensitive) == 0) return true;
        i = f + 1;
    }
    return false;
}

namespace {

// A piece of a value. texto is the piece as written, with a string's quotes and a number's unit;
// unidade is the unit of a number, but the name of a function. Both are views, so the text that
// was read must outlive the token.
struct TokenCss {
    enum Tipo { Ident, Numero, Hash, Texto, Funcao, Virgula, Barra } tipo;
    QStringView texto;
    double valor = 0;
    QStringView unidade;
};

bool Hexa(QChar c) { return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')); }

// A property's value split into its tokens; false for anything we do not write again.
bool LerValorCss(QStringView v, std::vector<TokenCss>& t) {
    t.clear();
    const qsizetype n = v.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = v[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('/')) {
            t.push_back({c == QLatin1Char(',') ? TokenCss::Virgula : TokenCss::Barra, v.sliced(i, 1), 0, {}});
            ++i;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype k = i + 1;
            while (k < n && v[k] != c) {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the string. A line break inside the string, escaped or not, refuses the value,
                // as does a missing closing quote.
                if (v[k] == QLatin1Char('\\')) ++k;
                if (k < n && (v[k] == QLatin1Char('\n') || v[k] == QLatin1Char('\r'))) return false;
                ++k;
            }
            if (k >= n) return false;
            t.push_back({TokenCss::Texto, v.sliced(i, k + 1 - i), 0, {}});
            i = k + 1;
        } else if (c == QLatin1Char('#')) {
            qsizetype k = i + 1;
            while (k < n && Hexa(v[k])) ++k;
            // Counts the digits after '#': "#ff8000" has 6 and passes, "#ff800" has 5 and refuses
            // the whole value.
            const qsizetype d = k - i - 1;
            if (d != 3 && d != 4 && d != 6 && d != 8 && d != 9 && d != 12) return false;
            t.push_back({TokenCss::Hash, v.sliced(i, k - i), 0, {}});
            i = k;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) &&
                                   i + 1 < n && (v[i + 1].isDigit() || v[i + 1] == QLatin1Char('.')))) {
            qsizetype k = i + 1;
            while (k < n && (v[k].isDigit() || v[k] == QLatin1Char('.'))) ++k;
            bool ok = false;
            const double valor = v.sliced(i, k - i).toDouble(&ok);
            if (!ok || !std::isfinite(valor)) return false;
            qsizetype u = k;
            if (u < n && v[u] == QLatin1Char('%'))
                ++u;
            else
                while (u < n && LetraCss(v[u])) ++u;
            t.push_back({TokenCss::Numero, v.sliced(i, u - i), valor, v.sliced(k, u - k)});
            i = u;
        } else if (LetraCss(c) || (c == QLatin1Char('-') && i + 1 < n && LetraCss(v[i + 1]))) {
            qsizetype k = i + 1;
            while (k < n && CaractereIdentCss(v[k])) ++k;
            if (k < n && v[k] == QLatin1Char('(')) {
                // The function ends at the first ')'. Its arguments may hold only ASCII letters,
                // digits and a few signs, so quotes, colons, slashes and nested parentheses refuse
                // the value. A plain url(a.png) does become a token here, but no kind in ValorCss
                // accepts it, as Cor goes by the function's name.
                const qsizetype f = v.indexOf(QLatin1Char(')'), k);
                if (f < 0) return false;
                for (QChar d : v.sliced(k + 1, f - k - 1))
                    if (!(d.unicode() < 128 && (d.isLetterOrNumber() || QStringView(u".,%+- ").contains(d))))
                        return false;
                t.push_back({TokenCss::Funcao, v.sliced(i, f + 1 - i), 0, v.sliced(i, k - i)});
                i = f + 1;
            } else {
                t.push_back({TokenCss::Ident, v.sliced(i, k - i), 0, {}});
                i = k;
            }
        } else {
            // One character that fits no token refuses the whole value, rather than being skipped,
            // which would change the meaning of the rest.
            return false;
        }
    }
    // An empty value is refused too, so ValorCss gets at least one token.
    return !t.empty();
}

bool Cor(const TokenCss& t) {
    if (t.tipo == TokenCss::Hash) return true;
    if (t.tipo == TokenCss::Ident) {
        // A word counts as a colour by its shape alone, 1 to 32 ASCII letters; it is not looked up
        // among the colour names.
        if (t.texto.size() > 32) return false;
        for (QChar c : t.texto)
            if (!(c.unicode() < 128 && c.isLetter())) return false;
        return true;
    }
    return t.tipo == TokenCss::Funcao && PalavraEm(t.unidade, "rgb rgba hsl hsla hsv hsva");
}

// The largest magnitude of a length in its unit (px when none).
double LimiteUnidade(QStringView u) {
    // The bound is set in pixels and turned into the other units at 96 pixels to 72 points and 16
    // pixels to an em or ex: a bound of 960 px would be 720 pt or 60 em. A percentage has its own
    // bound, as it depends on what surrounds it.
    if (u.isEmpty() || u.compare(QLatin1StringView("px"), Qt::CaseInsensitive) == 0) return MaxComprimentoTexto;
    if (u.compare(QLatin1StringView("pt"), Qt::CaseInsensitive) == 0) return MaxComprimentoTexto * 72 / 96;
    if (u.compare(QLatin1StringView("em"), Qt::CaseInsensitive) == 0 ||
        u.compare(QLatin1StringView("ex"), Qt::CaseInsensitive) == 0)
        return MaxComprimentoTexto / 16;
    if (u == QLatin1StringView("%")) return 500;
    return -1;  // not a unit we write
}

// The kind chooses the branch of ValorCss that checks the value, so a new kind needs a branch
// there.
enum TipoProp : uint8_t {
    P_Cores,
    P_Fundo,
    P_Comprimentos,
    P_Recuo,
    P_Tamanho,
    P_AlturaLinha,
    P_TipoAltura,
    P_Passos,
    P_Inteiro,
    P_Palavras,
    P_Familia,
    P_Texto,
    P_Borda,
    P_Fonte,
    P_Peso
};

// palavras lists the words the property takes besides its other values; null when it takes none.
struct Prop {
    TipoProp tipo;
    const char* palavras;
};

constexpr const char* kEstilosBorda =
    "none dotted dashed solid double dot-dash dot-dot-dash groove ridge inset outset hidden";
constexpr const char* kTamanhos = "xx-small x-small small medium large x-large xx-large smaller larger";

// The properties a report's styles use: those Qt writes, its own -qt- ones included, and
// what older reports' HTML holds.
const Prop* ProcurarProp(const QString& nome) {
    // Built at the first call and not changed afterwards, so the pointers returned stay valid. The
    // names are in lower case and the lookup is exact, hence the caller lowers the name first. A
    // property not listed, such as position or background-image, gives null and is left out.
    static const QHash<QString, Prop> props = [] {
        QHash<QString, Prop> h;
        auto por = [&](std::initializer_list<const char*> nomes, Prop p) {
            for (const char* n : nomes) h.insert(QString::fromLatin1(n), p);
        };
        por({"color", "background-color", "border-color", "border-top-color", "border-right-color",
             "border-bottom-color", "border-left-color", "text-decoration-color"},
            {P_Cores, nullptr});
        // Takes a single colour only: a background shorthand that also names an image or a
        // position is left out whole.
        por({"background"}, {P_Fundo, nullptr});
        por({"margin", "margin-top", "margin-right", "margin-bottom", "margin-left", "padding", "padding-top",
             "padding-right", "padding-bottom", "padding-left", "letter-spacing", "word-spacing", "width", "height",
             "border-width", "border-top-width", "border-right-width", "border-bottom-width", "border-left-width"},
            {P_Comprimentos, "auto normal"});
        por({"text-indent"}, {P_Recuo, nullptr});
        por({"font-size"}, {P_Tamanho, kTamanhos});
        por({"line-height"}, {P_AlturaLinha, "normal"});
        por({"-qt-line-height-type"}, {P_TipoAltura, "proportional fixed minimum line-distance single"});
        por({"-qt-block-indent", "-qt-list-indent"}, {P_Passos, nullptr});
        por({"-qt-user-state"}, {P_Inteiro, nullptr});
        por({"font-style"}, {P_Palavras, "normal italic oblique"});
        por({"font-variant"}, {P_Palavras, "normal small-caps"});
        por({"text-decoration"}, {P_Palavras, "none underline overline line-through"});
        por({"text-transform"}, {P_Palavras, "none uppercase lowercase capitalize"});
        por({"text-align"}, {P_Palavras, "left right center justify"});
        por({"vertical-align"}, {P_Palavras, "baseline sub super middle top bottom"});
        por({"white-space"}, {P_Palavras, "normal pre nowrap pre-wrap pre-line"});
        por({"float"}, {P_Palavras, "left right none"});
        por({"page-break-before", "page-break-after"}, {P_Palavras, "always auto"});
        por({"border-collapse"}, {P_Palavras, "collapse separate"});
        por({"border-style", "border-top-style", "border-right-style", "border-bottom-style", "border-left-style"},
            {P_Palavras, kEstilosBorda});
        por({"list-style", "list-style-type"},
            {P_Palavras, "none disc circle square decimal lower-alpha upper-alpha lower-roman upper-roman"});
        por({"-qt-paragraph-type"}, {P_Palavras, "empty"});
        por({"-qt-table-type"}, {P_Palavras, "frame root"});
        por({"font-family"}, {P_Familia, nullptr});
        por({"-qt-list-number-prefix", "-qt-list-number-suffix", "content"}, {P_Texto, nullptr});
        por({"border", "border-top", "border-right", "border-bottom", "border-left"}, {P_Borda, kEstilosBorda});
        // These words are also how NomesFamilias tells a style or size word from part of a family
        // name.
        por({"font"}, {P_Fonte,
                       "normal italic oblique small-caps bold bolder lighter xx-small x-small small medium "
                       "large x-large xx-large smaller larger"});
        por({"font-weight"}, {P_Peso, "normal bold"});
        return h;
    }();
    const auto it = props.constFind(nome);
    return it == props.cend() ? nullptr : &*it;
}

// A length within its unit's bound, written again: as it stands, or the bound. Only an indent
// may be negative: a negative margin, padding, border or spacing lays text over other text.
bool Comprimento(const TokenCss& t, QString& out, bool negativo = false) {
    // A function's name or an unknown unit gives -1 and is refused. A number out of bounds is not
    // refused but moved to the nearest bound: "-5px" becomes "0px" for a margin, and stays as it
    // is for text-indent, the one caller that passes negativo.
    const double lim = LimiteUnidade(t.unidade);
    if (t.tipo != TokenCss::Numero || lim < 0) return false;
    const double min = negativo ? -lim : 0;
    if (t.valor >= min && t.valor <= lim)
        out += t.texto;
    else
        out += QString::number(std::clamp(t.valor, min, lim)) + t.unidade.toString();
    return true;
}

// A weight as the report editor's bold gives it: bold from 600 on (the face a font of a regular
// and a bold face shows there), normal below. Each weight Qt keeps is a font of its own.
QLatin1StringView Peso(double valor) { return QLatin1StringView(valor >= 600 ? "bold" : "normal"); }

// A font size within what a read text may carry.
bool TamanhoFonte(const TokenCss& t, QString& out) {
    if (t.tipo != TokenCss::Numero) return false;
    double min = 0, max = 0;
    if (t.unidade.compare(QLatin1StringView("pt"), Qt::CaseInsensitive) == 0) {
        min = TamFonteMinLido;
        max = TamFonteMaxLido;
    } else if (t.unidade.isEmpty() || t.unidade.compare(QLatin1StringView("px"), Qt::CaseInsensitive) == 0) {
        min = 1;
        // The same ceiling as in points, since 3 pt make 4 px: 12 pt are 16 px.
        max = TamFonteMaxLido * 4 / 3;
    } else if (t.unidade.compare(QLatin1StringView("em"), Qt::CaseInsensitive) == 0 ||
               t.unidade.compare(QLatin1StringView("ex"), Qt::CaseInsensitive) == 0) {
        min = 0.01;
        // An em or a percentage is relative to the size around it, so this bounds a single step,
        // not the size that nested elements reach. "99em" is written as "50em".
        max = 50;
    } else if (t.unidade == QLatin1StringView("%")) {
        min = 1;
        max = 5000;
    } else {
        return false;
    }
    if (t.valor >= min && t.valor <= max)
        out += t.texto;
    else
        out += QString::number(std::clamp(t.valor, min, max)) + t.unidade.toString();
    return true;
}

// One property's value checked against its kind and written again; false to leave it out.
bool ValorCss(const Prop& p, const std::vector<TokenCss>& ts, QString& out) {
    // When this returns false, out may already hold part of the value; the caller must throw it
    // away.
    const std::size_t n = ts.size();
    // Puts one blank between tokens, but none before a comma or on either side of a slash: "12pt /
    // 150%  serif ,sans-serif" comes out as "12pt/150% serif, sans-serif".
    auto separar = [&](std::size_t k) {
        if (k > 0 && ts[k].tipo != TokenCss::Virgula && ts[k].tipo != TokenCss::Barra &&
            ts[k - 1].tipo != TokenCss::Barra)
            out += QLatin1Char(' ');
    };
    auto palavra = [&](const TokenCss& t) {
        return t.tipo == TokenCss::Ident && p.palavras && PalavraEm(t.texto, p.palavras);
    };
    switch (p.tipo) {
        case P_Cores:
        case P_Fundo:
            // Up to four colours, one for each side of a border; the background shorthand takes
            // one.
            if (n > (p.tipo == P_Fundo ? 1u : 4u)) return false;
            for (std::size_t k = 0; k < n; ++k) {
                if (!Cor(ts[k])) return false;
                separar(k);
                out += ts[k].texto;
            }
            return true;
        case P_Comprimentos:
            if (n > 4) return false;
            for (std::size_t k = 0; k < n; ++k) {
                separar(k);
                if (palavra(ts[k]))
                    out += ts[k].texto;
                else if (!Comprimento(ts[k], out))
                    return false;
            }
            return true;
        case P_Recuo:
            return n == 1 && Comprimento(ts[0], out, true);
        case P_Tamanho:
            if (n != 1) return false;
            if (palavra(ts[0])) {
                out += ts[0].texto;
                return true;
            }
            return TamanhoFonte(ts[0], out);
        case P_AlturaLinha:
        case P_TipoAltura:
            // Written again as a pair (AlturaLinha).
            return false;
        case P_Passos:
        case P_Inteiro: {
            if (n != 1 || ts[0].tipo != TokenCss::Numero || !ts[0].unidade.isEmpty()) return false;
            bool ok = false;
            const int v = ts[0].texto.toInt(&ok);
            if (!ok) return false;
            // Qt's default indent step is 40 pixels, so the steps reach about as far as the
            // longest length: a bound of 4000 px would allow 100. A user state may also be
            // negative, as Qt uses -1 for a block with none.
            const int passos = static_cast<int>(MaxComprimentoTexto / 40);
            out += QString::number(std::clamp(v, p.tipo == P_Passos ? 0 : -passos, passos));
            return true;
        }
        case P_Palavras:
            if (n > 4) return false;
            for (std::size_t k = 0; k < n; ++k) {
                if (!palavra(ts[k])) return false;
                separar(k);
                out += ts[k].texto;
            }
            return true;
        case P_Familia:
            // Commas count as tokens here, and each word of an unquoted name is one of its own.
            if (n > 64) return false;
            for (std::size_t k = 0; k < n; ++k) {
                if (ts[k].tipo != TokenCss::Ident && ts[k].tipo != TokenCss::Texto && ts[k].tipo != TokenCss::Virgula)
                    return false;
                separar(k);
                out += ts[k].texto;
            }
            return true;
        case P_Texto:
            // The size includes the two quotes, so at most 98 characters stand between them.
            if (n != 1 || ts[0].tipo != TokenCss::Texto || ts[0].texto.size() > 100) return false;
            out += ts[0].texto;
            return true;
        case P_Borda:
            // A width, a style and a colour at most, taken in any order; of these only the width
            // is brought within bounds.
            if (n > 3) return false;
            for (std::size_t k = 0; k < n; ++k) {
                separar(k);
                if (palavra(ts[k]) || (ts[k].tipo != TokenCss::Numero && Cor(ts[k])))
                    out += ts[k].texto;
                else if (!Comprimento(ts[k], out))
                    return false;
            }
            return true;
        case P_Fonte: {
            if (n > 64) return false;
            for (std::size_t k = 0; k < n; ++k) {
                const TokenCss& t = ts[k];
                separar(k);
                // The order of these tests gives a number its meaning: after a slash it is a line
                // height, without a unit a weight, with a unit a size. "700 12pt/150% serif"
                // becomes "bold 12pt/150% serif". The slash must be tested first, or a bare line
                // height would be read as a weight.
                if (t.tipo == TokenCss::Numero && k > 0 && ts[k - 1].tipo == TokenCss::Barra) {
                    if (!Comprimento(t, out)) return false;
                } else if (t.tipo == TokenCss::Numero && t.unidade.isEmpty()) {
                    if (t.valor < 1 || t.valor > 1000) return false;
                    out += Peso(t.valor);
                } else if (t.tipo == TokenCss::Numero) {
                    if (!TamanhoFonte(t, out)) return false;
                } else if (t.tipo == TokenCss::Hash || t.tipo == TokenCss::Funcao) {
                    return false;
                } else {
                    // Words, quoted names, commas and slashes pass unchanged: a word outside the
                    // property's list may be part of a family's name.
                    out += t.texto;
                }
            }
            return true;
        }
        case P_Peso:
            if (n != 1) return false;
            if (palavra(ts[0])) {
                out += ts[0].texto;
                return true;
            }
            // Weights go from 1 to 1000 and come out as one of two words: 599 is "normal", 600 is
            // "bold". Relative words such as "bolder" are not in the table for this property and
            // are refused.
            if (ts[0].tipo != TokenCss::Numero || !ts[0].unidade.isEmpty() || ts[0].valor < 1 || ts[0].valor > 1000)
                return false;
            out += Peso(ts[0].valor);
            return true;
    }
    return false;
}

QString SemComentarios(QStringView css) {
    QString s;
    qsizetype i = 0;
    while (i < css.size()) {
        const qsizetype c = css.indexOf(QLatin1StringView("/*"), i);
        if (c < 0) break;
        s += css.sliced(i, c - i);
        // A blank takes the comment's place, or the words on its two sides would run together.
        s += QLatin1Char(' ');
        const qsizetype f = css.indexOf(QLatin1StringView("*/"), c + 2);
        i = f < 0 ? css.size() : f + 2;
    }
    s += css.sliced(std::min(i, css.size()));
    return s;
}

// Where the next c (or outra) is outside quotes and parentheses, from i; -1 when none.
qsizetype Proximo(QStringView s, qsizetype i, QChar c, QChar outra = QChar()) {
    // In content:";"; color:red the first ';' is inside quotes and the second is the one found. A
    // ')' without its '(' is ignored, but a quote or parenthesis left open hides the rest of the
    // text, and the answer is -1.
    QChar aspa;
    int parenteses = 0;
    for (; i < s.size(); ++i) {
        const QChar d = s[i];
        if (!aspa.isNull()) {
            if (d == QLatin1Char('\\'))
                ++i;
            else if (d == aspa)
                aspa = QChar();
        } else if (d == QLatin1Char('"') || d == QLatin1Char('\'')) {
            aspa = d;
        } else if (d == QLatin1Char('(')) {
            ++parenteses;
        } else if (d == QLatin1Char(')')) {
            parenteses = std::max(0, parenteses - 1);
        } else if ((d == c || (d == outra && !outra.isNull())) && parenteses == 0) {
            return i;
        }
    }
    return -1;
}

// Whether a white-space value keeps blanks and line breaks.
bool PreservaBrancos(QStringView v) { return PalavraEm(v, "pre pre-wrap pre-line"); }

// A selector we write again: names, classes, ids, pseudo-classes and -elements, the
// universal one, with blanks, '>', '+' or '~' between them.
bool Seletor(QStringView s) {
    // Attribute selectors fail here, as brackets are not among the characters allowed; a comma
    // cannot appear, since RegrasEstilo has already split the list on it.
    if (s.isEmpty() || s.size() > 200) return false;
    for (QChar c : s)
        if (!(CaractereIdentCss(c) || c == QLatin1Char(' ') || QStringView(u"*.#:>+~").contains(c))) return false;
    return true;
}

// The families a font-family or font value names: its quoted names and runs of names not of
// the property's words, commas between them.
QStringList NomesFamilias(const Prop& p, const std::vector<TokenCss>& ts) {
    // From Letra Nova, "Outra Letra", serif come three names: Letra Nova, its two words joined
    // again, Outra Letra without quotes, and serif. In the font property the style words and the
    // size end a name instead of joining it.
    QStringList nomes;
    QString nome;
    auto fechar = [&] {
        if (!nome.isEmpty()) nomes << nome;
        nome.clear();
    };
    for (std::size_t k = 0; k < ts.size(); ++k) {
        const TokenCss& t = ts[k];
        if (t.tipo == TokenCss::Texto) {
            fechar();
            nomes << t.texto.sliced(1, t.texto.size() - 2).toString();
        } else if (t.tipo == TokenCss::Ident && !(p.tipo == P_Fonte && PalavraEm(t.texto, p.palavras))) {
            if (!nome.isEmpty()) nome += QLatin1Char(' ');
            nome += t.texto;
        } else {
            fechar();
        }
    }
    fechar();
    return nomes;
}

// A line height and its type, as one list of declarations gives them, written again together
// no smaller than single spacing and within the bounds: a proportional height from 100% to 500%
// (a number alone is a proportion), one in pixels from 0 to the length bound, a fixed height as
// a minimum one (lines of a smaller one would lie over each other). No proportional type is
// written, nor a fixed one: a height or a type that another rule or the element's style gives
// is then safe with any of these.
QString AlturaLinha(const TokenCss* valor, QStringView tipo, int& n) {
    // With no type, 1.5 gives 150%, 50% gives 100% and 20px stays 20px. With the fixed type, 20px
    // stays and the type becomes "minimum", while a bare 1.5 becomes 1.5px. With the proportional
    // type, a bare 150 gives 150%, and the type itself is left out.
    QString out;
    const bool proporcional = tipo.compare(QLatin1StringView("proportional"), Qt::CaseInsensitive) == 0;
    const bool fixo = tipo.compare(QLatin1StringView("fixed"), Qt::CaseInsensitive) == 0;
    const QString tipoEscrito = proporcional ? QString() : fixo ? QStringLiteral("minimum") : tipo.toString().toLower();
    // With a type of pixels, Qt reads any number as pixels.
    const bool pixels =
        fixo || tipoEscrito == QLatin1StringView("minimum") || tipoEscrito == QLatin1StringView("line-distance");
    // Height and type each count as one declaration, so each is tested against the limit; the type
    // can still be written when the height was left out for its unit.
    if (valor && n < MaxDeclaracoesEstilo) {
        const TokenCss& v = *valor;
        const bool pct = v.unidade == QLatin1StringView("%");
        const bool px = v.unidade.compare(QLatin1StringView("px"), Qt::CaseInsensitive) == 0;
        auto escrever = [&](double x, double min, double max, const char* unidade) {
            out += QLatin1StringView(" line-height:") + QString::number(std::clamp(x, min, max)) +
                   QLatin1StringView(unidade) + QLatin1Char(';');
            ++n;
        };
        if (v.tipo == TokenCss::Ident) {
            out += QLatin1StringView(" line-height:normal;");
            ++n;
        } else if (!pct && !px && !v.unidade.isEmpty()) {
            // Qt reads no other unit.
        } else if (pixels || (px && !proporcional)) {
            escrever(v.valor, 0, MaxComprimentoTexto, "px");
        } else {
            escrever(pct || proporcional ? v.valor : v.valor * 100, 100, 500, "%");
        }
    }
    if (!tipoEscrito.isEmpty() && n < MaxDeclaracoesEstilo) {
        out += QLatin1StringView(" -qt-line-height-type:") + tipoEscrito + QLatin1Char(';');
        ++n;
    }
    return out;
}

}  // namespace

bool FamiliasTexto::Admitir(const QStringList& lista) {
    // The new names are counted before one is added, so a list goes in whole or not at all. Names
    // already known cost nothing, even once the limit is reached; cortou tells the caller that a
    // list was turned away.
    qsizetype novos = 0;
    for (const QString& f : lista)
        if (!nomes.contains(f)) ++novos;
    if (novos == 0) return true;
    if (nomes.size() + novos > MaxFamiliasTexto) {
        cortou = true;
        return false;
    }
    for (const QString& f : lista) nomes.insert(f);
    return true;
}

// For a list in plain text, not yet in tokens: blanks and a matching pair of quotes are taken off
// and empty entries skipped. A list that names nothing is admitted.
bool FamiliasTexto::AdmitirLista(QStringView lista) {
    QStringList nomes;
    for (QStringView f : lista.split(QLatin1Char(','))) {
        f = f.trimmed();
        if (f.size() >= 2 && (f.front() == QLatin1Char('"') || f.front() == QLatin1Char('\'')) && f.back() == f.front())
            f = f.sliced(1, f.size() - 2).trimmed();
        if (!f.isEmpty()) nomes << f.toString();
    }
    return Admitir(nomes);
}

// n is not reset: it goes on from the caller's count, and reading stops at MaxDeclaracoesEstilo.
// brancos is only ever set to true, so the caller must clear it beforehand. Without familias the
// names are not limited.
QString DeclaracoesEstilo(QStringView css, int& n, bool* brancos, FamiliasTexto* familias) {
    // Declared out here because css is made to point into it, and the tokens kept until the end of
    // the function point there as well.
    QString semComentarios;
    if (css.contains(QLatin1StringView("/*"))) {
        semComentarios = SemComentarios(css);
        css = semComentarios;
    }
    QString out;
    std::vector<TokenCss> ts;
    // The last line height and line height type, written together at the end.
    std::vector<TokenCss> altura;
    QString tipoAltura;
    qsizetype i = 0;
    while (i < css.size() && n < MaxDeclaracoesEstilo) {
        qsizetype f = Proximo(css, i, QLatin1Char(';'));
        if (f < 0) f = css.size();
        const QStringView d = css.sliced(i, f - i);
        i = f + 1;
        const qsizetype dp = d.indexOf(QLatin1Char(':'));
        // Skips a piece without a colon or with nothing before it, the empty one after a last ';'
        // included.
        if (dp <= 0) continue;
        const QString nome = d.first(dp).trimmed().toString().toLower();
        QStringView valor = d.sliced(dp + 1).trimmed();
        bool importante = false;
        if (const qsizetype ex = valor.lastIndexOf(QLatin1Char('!')); ex >= 0) {
            // After a '!' only "important" is accepted; anything else drops the declaration. The
            // mark is cut off before the value is read, as LerValorCss refuses a '!', and is put
            // back when the declaration is written.
            if (valor.sliced(ex + 1).trimmed().compare(QLatin1StringView("important"), Qt::CaseInsensitive) != 0)
                continue;
            importante = true;
            valor = valor.first(ex).trimmed();
        }
        const Prop* p = ProcurarProp(nome);
        if (!p || !LerValorCss(valor, ts)) continue;
        if (p->tipo == P_AlturaLinha) {
            // A later valid height replaces an earlier one, as CSS has it, while an invalid one
            // leaves the earlier in place. The type below follows the same rule.
            if (ts.size() == 1 && (ts[0].tipo == TokenCss::Numero || PalavraEm(ts[0].texto, p->palavras))) altura = ts;
            continue;
        }
        if (p->tipo == P_TipoAltura) {
            if (ts.size() == 1 && ts[0].tipo == TokenCss::Ident && PalavraEm(ts[0].texto, p->palavras))
                tipoAltura = ts[0].texto.toString();
            continue;
        }
        QString v;
        if (!ValorCss(*p, ts, v)) continue;
        // The families are admitted only once the value has passed, so a refused declaration uses
        // up none of their limit.
        if (familias && (p->tipo == P_Familia || p->tipo == P_Fonte) && !familias->Admitir(NomesFamilias(*p, ts)))
            continue;
        out += QLatin1Char(' ') + nome + QLatin1Char(':') + v + (importante ? " !important;" : ";");
        ++n;
        if (brancos && nome == QLatin1StringView("white-space") && PreservaBrancos(v)) *brancos = true;
    }
    // Written after the loop because the height depends on the type, which may stand before or
    // after it in the list.
    out += AlturaLinha(altura.empty() ? nullptr : &altura[0], tipoAltura, n);
    return out;
}

// Adds to peso, which the caller keeps across style sheets. alvos receives the element each
// written selector ends on, and brancos those of rules that keep blanks; a name can come up more
// than once in either.
QString RegrasEstilo(QStringView css, qint64& peso, QStringList* brancos, FamiliasTexto* familias, QStringList* alvos) {
    QString semComentarios;
    if (css.contains(QLatin1StringView("/*"))) {
        semComentarios = SemComentarios(css);
        css = semComentarios;
    }
    QString out;
    qsizetype i = 0;
    while (i < css.size()) {
        while (i < css.size() && css[i].isSpace()) ++i;
        if (i >= css.size()) break;
        if (css[i] == QLatin1Char('@')) {
            // At-rules (imports, media) are left out, their block with them.
            const qsizetype fim = Proximo(css, i, QLatin1Char(';'), QLatin1Char('{'));
            if (fim >= 0 && css[fim] == QLatin1Char('{')) {
                // Counts the braces to find the end of the block: in "@media print { p { } }" the
                // level goes 1, 2, 1, 0. An at-rule without a block, such as an import, ends at
                // its ';'. If the block is never closed, the rest of the text goes with it.
                int nivel = 0;
                qsizetype k = fim;
                for (; k < css.size(); ++k) {
                    if (css[k] == QLatin1Char('{'))
                        ++nivel;
                    else if (css[k] == QLatin1Char('}') && --nivel == 0)
                        break;
                }
                i = k + 1;
            } else {
                i = fim < 0 ? css.size() : fim + 1;
            }
            continue;
        }
        const qsizetype abre = Proximo(css, i, QLatin1Char('{'));
        if (abre < 0) break;
        const qsizetype fecha = Proximo(css, abre + 1, QLatin1Char('}'));
        const QStringView seletores = css.sliced(i, abre - i);
        // When the closing brace is missing, the body runs to the end of the text and is still
        // read.
        const QStringView corpo = css.sliced(abre + 1, (fecha < 0 ? css.size() : fecha) - abre - 1);
        i = fecha < 0 ? css.size() : fecha + 1;
        // A brace inside the body means that the rule was not closed where it should be, so its
        // declarations cannot be told from the next rule's.
        if (corpo.contains(QLatin1Char('{'))) continue;
        QStringList lista;
        bool valida = true;
        for (QStringView s : seletores.split(QLatin1Char(','))) {
            s = s.trimmed();
            // One selector that is refused drops the rule for all of them, as CSS does with an
            // invalid list.
            if (!Seletor(s)) {
                valida = false;
                break;
            }
            lista << s.toString().simplified();
            // Past this size the rule cannot fit, as a single declaration would already exceed the
            // limit; stopping here avoids building a huge list.
            if (lista.size() > MaxPesoEstilo) break;
        }
        int n = 0;
        bool preservaram = false;
        const QString declaracoes = valida ? DeclaracoesEstilo(corpo, n, &preservaram, familias) : QString();
        if (!valida || n == 0) continue;
        // A rule weighs its selectors times its declarations: "h1, h2 {color:red; margin:0}"
        // weighs 2 x 2 = 4. The first rule that does not fit ends the reading, so later ones are
        // left out even if they are small.
        const qint64 p = qint64(lista.size()) * n;
        if (peso + p > MaxPesoEstilo) break;
        peso += p;
        // The element each selector's last part names, "*" for any.
        const auto alvo = [](const QString& sel) {
            // Goes back to the last blank, '>', '+' or '~', then takes the name that starts there:
            // "div > p.nota" gives "p", while ".nota" starts with no name and gives "*".
            qsizetype ini = sel.size();
            while (ini > 0 && !QStringView(u" >+~").contains(sel[ini - 1])) --ini;
            qsizetype fim = ini;
            while (fim < sel.size() && CaractereIdentCss(sel[fim])) ++fim;
            return fim > ini ? sel.mid(ini, fim - ini).toLower() : QStringLiteral("*");
        };
        if (alvos || (preservaram && brancos))
            for (const QString& sel : lista) {
                const QString a = alvo(sel);
                if (alvos) *alvos << a;
                if (preservaram && brancos) *brancos << a;
            }
        out += lista.join(QLatin1StringView(", ")) + QLatin1StringView(" {") + declaracoes + QLatin1StringView(" }\n");
    }
    return out;
}

// True for a value that is exactly one colour: "red" or "#fff" passes, while "red blue" and an
// empty text do not.
bool CorCss(const QString& v) {
    std::vector<TokenCss> ts;
    return LerValorCss(v, ts) && ts.size() == 1 && Cor(ts[0]);
}

}  // namespace lumeno
