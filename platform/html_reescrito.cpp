#include "platform/html_reescrito.h"

#include <QHash>
#include <QList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cmath>

#include "base/cp1252.h"
#include "platform/estilo_reescrito.h"

namespace lumeno {

namespace {

// --- Elements -------------------------------------------------------------------------------

// The elements written again: those Qt's parser knows, but the ones that load or hide
// something (link, script, title), which are read only for what they hold.
// clang-format off
enum Elem : uint8_t {
    E_a, E_address, E_b, E_big, E_blockquote, E_body, E_br, E_caption, E_center, E_cite, E_code, E_dd,
    E_dfn, E_div, E_dl, E_dt, E_em, E_font, E_h1, E_h2, E_h3, E_h4, E_h5, E_h6, E_head, E_hr, E_html,
    E_i, E_img, E_kbd, E_li, E_meta, E_nobr, E_ol, E_p, E_pre, E_qt, E_s, E_samp, E_small, E_span,
    E_strong, E_style, E_sub, E_sup, E_table, E_tbody, E_td, E_tfoot, E_th, E_thead, E_tr, E_tt, E_u,
    E_ul, E_var,
    E_N,
    E_script = E_N, E_title, E_outro
};
// clang-format on

// How Qt lays each out (a block of its own, in line, part of a table, not at all).
enum Exibe : uint8_t { Linha, Bloco, Tabela, Nada };

struct InfoElem {
    const char* nome;
    Exibe exibe;
    bool vazio;
};

constexpr InfoElem kElems[E_N] = {
    {"a", Linha, false},          {"address", Linha, false}, {"b", Linha, false},      {"big", Linha, false},
    {"blockquote", Bloco, false}, {"body", Bloco, false},    {"br", Linha, true},      {"caption", Bloco, false},
    {"center", Bloco, false},     {"cite", Linha, false},    {"code", Linha, false},   {"dd", Bloco, false},
    {"dfn", Linha, false},        {"div", Bloco, false},     {"dl", Bloco, false},     {"dt", Bloco, false},
    {"em", Linha, false},         {"font", Linha, false},    {"h1", Bloco, false},     {"h2", Bloco, false},
    {"h3", Bloco, false},         {"h4", Bloco, false},      {"h5", Bloco, false},     {"h6", Bloco, false},
    {"head", Nada, false},        {"hr", Bloco, true},       {"html", Linha, false},   {"i", Linha, false},
    {"img", Linha, true},         {"kbd", Linha, false},     {"li", Bloco, false},     {"meta", Nada, true},
    {"nobr", Linha, false},       {"ol", Bloco, false},      {"p", Bloco, false},      {"pre", Bloco, false},
    {"qt", Bloco, false},         {"s", Linha, false},       {"samp", Linha, false},   {"small", Linha, false},
    {"span", Linha, false},       {"strong", Linha, false},  {"style", Nada, true},    {"sub", Linha, false},
    {"sup", Linha, false},        {"table", Tabela, false},  {"tbody", Tabela, false}, {"td", Bloco, false},
    {"tfoot", Tabela, false},     {"th", Bloco, false},      {"thead", Tabela, false}, {"tr", Tabela, false},
    {"tt", Linha, false},         {"u", Linha, false},       {"ul", Bloco, false},     {"var", Linha, false},
};

uint8_t ProcurarElemento(const QString& nome) {
    static const QHash<QString, uint8_t> nomes = [] {
        QHash<QString, uint8_t> h;
        for (int e = 0; e < E_N; ++e) h.insert(QString::fromLatin1(kElems[e].nome), static_cast<uint8_t>(e));
        h.insert(QStringLiteral("script"), E_script);
        h.insert(QStringLiteral("title"), E_title);
        return h;
    }();
    return nomes.value(nome, E_outro);
}

bool ParteDeTabela(uint8_t e) {
    return e == E_table || e == E_tr || e == E_td || e == E_th || e == E_thead || e == E_tbody || e == E_tfoot ||
           e == E_caption;
}

// What the style rules' white-space keeps blanks in: elements by name, or any.
struct BrancosPreservados {
    std::array<bool, E_N> em{};
    bool todos = false;
};

bool Branco(QChar c) { return c.isSpace() && c != QChar::LineSeparator && c != QChar::ParagraphSeparator; }

// --- Character references -------------------------------------------------------------------

// The character of a reference's name (without '&' and ';'): numbers as Qt reads them, and
// the names a report's attributes use; a null string for any other.
QString Referencia(QStringView nome) {
    static const std::pair<const char*, char16_t> nomes[] = {
        {"amp", u'&'}, {"AMP", u'&'},  {"lt", u'<'},   {"LT", u'<'},    {"gt", u'>'},
        {"GT", u'>'},  {"quot", u'"'}, {"QUOT", u'"'}, {"apos", u'\''}, {"nbsp", 0xA0}};
    for (const auto& [n, c] : nomes)
        if (nome == QLatin1StringView(n)) return QString(QChar(c));
    if (nome.size() < 2 || nome[0] != QLatin1Char('#')) return {};
    bool ok = false;
    const bool hexa = nome[1] == QLatin1Char('x') || nome[1] == QLatin1Char('X');
    uint v = hexa ? nome.sliced(2).toUInt(&ok, 16) : nome.sliced(1).toUInt(&ok, 10);
    if (!ok) return {};
    if (v >= 0x80 && v < 0xA0) return QString(Cp1252ToChar(static_cast<unsigned char>(v)));
    const char32_t u = v;
    return QString::fromUcs4(&u, 1);
}

// How Qt's parser reads the '&' at i of s: a reference up to a ';' within nine characters (the
// ';' included) and no blank, or up to the end of s; else a plain '&'.
struct LeituraRef {
    enum Tipo { Nenhuma, Fechada, AteOFim } tipo = Nenhuma;
    qsizetype fim = 0;  // after the ';' (Fechada), or s's size (AteOFim)
    // The reference's name, without '&' and ';'.
    QStringView nome;
};
LeituraRef LerRef(QStringView s, qsizetype i) {
    LeituraRef r;
    const qsizetype ini = i + 1;
    for (qsizetype k = ini; k < s.size(); ++k) {
        if (s[k].isSpace() || k - ini >= 9) return r;
        if (s[k] == QLatin1Char(';')) {
            if (k > ini) r = {LeituraRef::Fechada, k + 1, s.sliced(ini, k - ini)};
            return r;
        }
    }
    if (s.size() > ini) r = {LeituraRef::AteOFim, s.size(), s.sliced(ini)};
    return r;
}

// --- The tokenizer --------------------------------------------------------------------------

struct Atributo {
    QString chave, valor;
};

// A token: text (a stretch of the source), an element opened or closed.
struct Marca {
    enum Tipo { Texto, Abre, Fecha } tipo = Texto;
    uint8_t e = E_outro;
    bool fechada = false;         // <x/>
    bool aposDeclaracao = false;  // text right after a comment or declaration
    qsizetype ini = 0, fim = 0;   // text; a style element's rules
    QList<Atributo> atributos;
};

// Reads the tags as Qt's parser does: any '<' opens a tag, words quoted or not, references
// read within a word, comments and declarations skipped. The content of style, script and
// title is read whole up to its closing tag.
class LeitorHtml {
public:
    explicit LeitorHtml(const QString& s) : s_(s), n_(s.size()) {}

    qint64 Marcas() const { return marcas_; }

    bool Proxima(Marca& m) {
        bool declaracao = false;
        while (pos_ < n_) {
            if (s_[pos_] != QLatin1Char('<')) {
                const qsizetype f = s_.indexOf(QLatin1Char('<'), pos_);
                m.tipo = Marca::Texto;
                m.aposDeclaracao = declaracao;
                m.ini = pos_;
                m.fim = pos_ = f < 0 ? n_ : f;
                return true;
            }
            ++pos_;
            ++marcas_;
            Brancos();
            if (pos_ < n_ && s_[pos_] == QLatin1Char('!')) {
                ++pos_;
                if (pos_ + 1 < n_ && s_[pos_] == QLatin1Char('-') && s_[pos_ + 1] == QLatin1Char('-')) {
                    const qsizetype f = s_.indexOf(QLatin1StringView("-->"), pos_ + 2);
                    pos_ = f < 0 ? n_ : f + 3;
                } else {
                    AteFim();
                }
                declaracao = true;
                continue;
            }
            declaracao = false;
            if (pos_ < n_ && s_[pos_] == QLatin1Char('/')) {
                ++pos_;
                const uint8_t e = ProcurarElemento(Palavra().toLower().trimmed());
                AteFim();
                if (e >= E_N) continue;
                m.tipo = Marca::Fecha;
                m.e = e;
                return true;
            }
            const uint8_t e = ProcurarElemento(Palavra().toLower());
            m.atributos.clear();
            if (pos_ < n_ && s_[pos_].isSpace()) Atributos(e < E_N ? &m.atributos : nullptr);
            bool fechada = false;
            while (pos_ < n_ && s_[pos_] != QLatin1Char('>')) {
                if (s_[pos_] == QLatin1Char('/')) fechada = true;
                ++pos_;
            }
            ++pos_;
            if (e == E_outro) continue;
            if (e == E_style || e == E_script || e == E_title) {
                // What they hold is read up to their closing tag, whatever it looks like.
                const qsizetype ini = std::min(pos_, n_);
                qsizetype fim = n_;
                if (!fechada) {
                    const QString fecho = QLatin1String("</") + QLatin1StringView(e == E_style    ? "style"
                                                                                  : e == E_script ? "script"
                                                                                                  : "title");
                    const qsizetype f = s_.indexOf(fecho, ini, Qt::CaseInsensitive);
                    fim = f < 0 ? n_ : f;
                    pos_ = fim;
                    if (f >= 0) {
                        pos_ += fecho.size();
                        AteFim();
                    }
                } else {
                    fim = ini;
                }
                if (e != E_style) continue;
                m.ini = ini;
                m.fim = fim;
            }
            m.tipo = Marca::Abre;
            m.e = e;
            m.fechada = fechada;
            return true;
        }
        return false;
    }

private:
    void Brancos() {
        while (pos_ < n_ && s_[pos_].isSpace() && s_[pos_] != QChar::ParagraphSeparator) ++pos_;
    }
    void AteFim() {
        while (pos_ < n_ && s_[pos_] != QLatin1Char('>')) ++pos_;
        ++pos_;
    }

    // A reference after '&' as Qt reads one (LerRef).
    QString Ref() {
        const LeituraRef ref = LerRef(s_, pos_ - 1);
        if (ref.tipo != LeituraRef::Nenhuma) {
            const QString r = Referencia(ref.nome);
            if (!r.isNull()) {
                pos_ = ref.fim;
                return r;
            }
        }
        return QStringLiteral("&");
    }

    QString Palavra() {
        QString w;
        if (pos_ < n_ && s_[pos_] == QLatin1Char('"')) {
            ++pos_;
            while (pos_ < n_) {
                const QChar c = s_[pos_++];
                if (c == QLatin1Char('"')) break;
                if (c == QLatin1Char('&'))
                    w += Ref();
                else
                    w += c;
            }
        } else if (pos_ < n_ && s_[pos_] == QLatin1Char('\'')) {
            ++pos_;
            while (pos_ < n_) {
                const QChar c = s_[pos_++];
                if (c == QLatin1Char('\'') && s_[pos_ - 2] != QLatin1Char('\\')) break;
                w += c;
            }
        } else {
            while (pos_ < n_) {
                const QChar c = s_[pos_++];
                if (c == QLatin1Char('>') || (c == QLatin1Char('/') && pos_ < n_ && s_[pos_] == QLatin1Char('>')) ||
                    c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace()) {
                    --pos_;
                    break;
                }
                if (c == QLatin1Char('&'))
                    w += Ref();
                else
                    w += c;
            }
        }
        return w;
    }

    void Atributos(QList<Atributo>* a) {
        while (pos_ < n_) {
            Brancos();
            if (pos_ >= n_ || s_[pos_] == QLatin1Char('>') || s_[pos_] == QLatin1Char('/')) break;
            QString chave = Palavra().toLower();
            if (chave.isEmpty()) break;
            QString valor = QStringLiteral("1");
            Brancos();
            if (pos_ < n_ && s_[pos_] == QLatin1Char('=')) {
                ++pos_;
                Brancos();
                valor = Palavra();
            }
            if (valor.isEmpty() || !a || a->size() >= MaxAtributosElemento) continue;
            a->append({std::move(chave), std::move(valor)});
        }
    }

    const QString& s_;
    const qsizetype n_;
    qsizetype pos_ = 0;
    qint64 marcas_ = 0;
};

// --- Attributes -----------------------------------------------------------------------------

void Escrever(QString& out, const char* chave, const QString& valor) {
    out += QLatin1Char(' ') + QLatin1StringView(chave) + QLatin1StringView("=\"") + valor.toHtmlEscaped() +
           QLatin1Char('"');
}

// A number as Qt reads an attribute's, within lim, and from 0 unless negativo (a negative
// border, spacing or width lays text over other text): as it stands, or the bound.
bool Numero(const QString& v, double lim, QString& out, bool negativo = false) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    const double min = negativo ? -lim : 0;
    out = d >= min && d <= lim ? v.trimmed() : QString::number(std::clamp(d, min, lim));
    return true;
}

// A width as Qt reads one: a number, or a percentage.
bool Largura(const QString& v, QString& out) {
    if (Numero(v, MaxComprimentoTexto, out)) return true;
    const QString t = v.trimmed();
    if (!t.endsWith(QLatin1Char('%'))) return false;
    bool ok = false;
    const double d = t.chopped(1).toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    out = d >= 0 && d <= 100 ? t : QString::number(std::clamp(d, 0.0, 100.0)) + QLatin1Char('%');
    return true;
}

bool SemControles(QStringView v, qsizetype max) {
    if (v.size() > max) return false;
    for (QChar c : v)
        if (c.unicode() < 0x20) return false;
    return true;
}

}  // namespace

struct HtmlLido::No {
    enum Tipo : uint8_t { Abre, Fecha, Texto, Vazio };
    Tipo tipo;
    uint8_t e;
    int32_t a;  // Abre: its Fecha; Fecha: its Abre; Texto: where it starts
    int32_t b;  // Abre, Vazio: its Extra (-1 none); Texto: its length
};

struct HtmlLido::Extra {
    QString atributos;  // as written, a blank before each
    qint64 peso = 0;    // a style element's rules: their weight
    QStringList alvos;  // and the elements their selectors match, "*" any
    int colspan = 1, rowspan = 1;
    int linha = 0;         // a cell's row
    int grade = -1;        // a table's grid
    bool brancos = false;  // its style keeps blanks
};

struct HtmlLido::Grade {
    int linhas = 0, colunas = 0;
};

namespace {

// The attributes of element e that a report uses, checked and written again into x; false
// for an element left out whole (any meta but Qt's own). The font families past those the text
// may name are left out (familias).
bool LerAtributos(uint8_t e, const QList<Atributo>& as, HtmlLido::Extra& x, FamiliasTexto& familias) {
    QString estilo;
    int declaracoes = 0;
    bool qrichtext = false, um = false;
    QString& o = x.atributos;
    QString v;
    for (const Atributo& a : as) {
        const QString& k = a.chave;
        if (k == QLatin1StringView("style")) {
            estilo += DeclaracoesEstilo(a.valor, declaracoes, &x.brancos, &familias);
        } else if (k == QLatin1StringView("align")) {
            const QString l = a.valor.toLower();
            if (PalavraEm(l, e == E_img ? "left right center justify middle top" : "left right center justify"))
                Escrever(o, "align", l);
        } else if (k == QLatin1StringView("valign")) {
            const QString l = a.valor.toLower();
            if (PalavraEm(l, "top middle bottom")) Escrever(o, "valign", l);
        } else if (k == QLatin1StringView("dir")) {
            const QString l = a.valor.toLower();
            if (PalavraEm(l, "ltr rtl")) Escrever(o, "dir", l);
        } else if (k == QLatin1StringView("class")) {
            if (a.valor.size() <= 200 && std::all_of(a.valor.begin(), a.valor.end(), [](QChar c) {
                    return CaractereIdentCss(c) || c == QLatin1Char(' ');
                }))
                Escrever(o, "class", a.valor);
        } else if (k == QLatin1StringView("id")) {
            if (SemControles(a.valor, 200)) Escrever(o, "id", a.valor);
        } else if (k == QLatin1StringView("title")) {
            if (SemControles(a.valor, 4096)) Escrever(o, "title", a.valor);
        } else {
            switch (e) {
                case E_font:
                    if (k == QLatin1StringView("size")) {
                        bool ok = false;
                        const int n = a.valor.toInt(&ok);
                        const bool sinal = a.valor.startsWith(QLatin1Char('+')) || a.valor.startsWith(QLatin1Char('-'));
                        if (ok)
                            Escrever(o, "size",
                                     (sinal && n >= 0 ? QStringLiteral("+") : QString()) +
                                         QString::number(std::clamp(n, -7, 7)));
                    } else if (k == QLatin1StringView("face")) {
                        if (SemControles(a.valor, 500) && familias.AdmitirLista(a.valor)) Escrever(o, "face", a.valor);
                    } else if (k == QLatin1StringView("color") && CorCss(a.valor)) {
                        Escrever(o, "color", a.valor);
                    }
                    break;
                case E_ol:
                case E_ul:
                    if (k == QLatin1StringView("type") && PalavraEm(a.valor, "1 a i square disc circle none"))
                        Escrever(o, "type", a.valor);
                    break;
                case E_a:
                    if ((k == QLatin1StringView("href") || k == QLatin1StringView("name")) &&
                        SemControles(a.valor, 4096))
                        Escrever(o, k == QLatin1StringView("href") ? "href" : "name", a.valor);
                    break;
                case E_img:
                    if (k == QLatin1StringView("src") || k == QLatin1StringView("source")) {
                        Escrever(o, "src", a.valor);
                    } else if (k == QLatin1StringView("alt")) {
                        if (SemControles(a.valor, 4096)) Escrever(o, "alt", a.valor);
                    } else if (k == QLatin1StringView("width") || k == QLatin1StringView("height")) {
                        // A size Qt cannot read still marks the picture's as given. Qt reads a
                        // percentage as a negative size and writes it so: kept as it reads it.
                        if (!Numero(a.valor, MaxComprimentoTexto, v, true)) v = QStringLiteral("?");
                        Escrever(o, k == QLatin1StringView("width") ? "width" : "height", v);
                    }
                    break;
                case E_tr:
                case E_body:
                case E_qt:
                    if (k == QLatin1StringView("bgcolor") && CorCss(a.valor)) Escrever(o, "bgcolor", a.valor);
                    break;
                case E_td:
                case E_th:
                    if (k == QLatin1StringView("width") && Largura(a.valor, v)) {
                        Escrever(o, "width", v);
                    } else if (k == QLatin1StringView("bgcolor") && CorCss(a.valor)) {
                        Escrever(o, "bgcolor", a.valor);
                    } else if (k == QLatin1StringView("colspan") || k == QLatin1StringView("rowspan")) {
                        bool ok = false;
                        const int n = a.valor.toInt(&ok);
                        if (ok && k == QLatin1StringView("colspan"))
                            x.colspan = std::clamp(n, 1, MaxColspanQt);
                        else if (ok)
                            x.rowspan = std::clamp(n, 1, 1 << 20);
                    }
                    break;
                case E_table:
                    if ((k == QLatin1StringView("border") || k == QLatin1StringView("cellspacing") ||
                         k == QLatin1StringView("cellpadding")) &&
                        Numero(a.valor, MaxComprimentoTexto, v))
                        Escrever(o,
                                 k == QLatin1StringView("border")        ? "border"
                                 : k == QLatin1StringView("cellspacing") ? "cellspacing"
                                                                         : "cellpadding",
                                 v);
                    else if ((k == QLatin1StringView("width") || k == QLatin1StringView("height")) &&
                             Largura(a.valor, v))
                        Escrever(o, k == QLatin1StringView("width") ? "width" : "height", v);
                    else if ((k == QLatin1StringView("bgcolor") || k == QLatin1StringView("bordercolor")) &&
                             CorCss(a.valor))
                        Escrever(o, k == QLatin1StringView("bgcolor") ? "bgcolor" : "bordercolor", a.valor);
                    break;
                case E_hr:
                    if (k == QLatin1StringView("width") && Largura(a.valor, v)) Escrever(o, "width", v);
                    break;
                case E_meta:
                    if (k == QLatin1StringView("name"))
                        qrichtext = a.valor == QLatin1StringView("qrichtext");
                    else if (k == QLatin1StringView("content"))
                        um = a.valor == QLatin1StringView("1");
                    break;
                default:
                    break;
            }
        }
    }
    if (e == E_meta) {
        // Qt's own mark of its rich text: it changes how blanks are read.
        if (!qrichtext || !um) return false;
        o = QStringLiteral(" name=\"qrichtext\" content=\"1\"");
        return true;
    }
    if (!estilo.isEmpty()) Escrever(o, "style", estilo);
    return true;
}

}  // namespace

// --- Reading: the elements balanced as Qt nests them ---------------------------------------

class Equilibrador {
public:
    Equilibrador(HtmlLido& h) : h_(h), nos_(h.nos_), extras_(h.extras_) {}

    void Ler() {
        LeitorHtml leitor(h_.html_);
        Marca m;
        while (h_.marcado_ && leitor.Proxima(m)) {
            if (leitor.Marcas() > MaxMarcasHtml) h_.marcado_ = false;
            switch (m.tipo) {
                case Marca::Texto:
                    Texto(m);
                    break;
                case Marca::Abre:
                    Abrir(m);
                    break;
                case Marca::Fecha:
                    Fechar(m.e);
                    break;
            }
        }
        while (!pilha_.empty()) FecharTopo();
        h_.familiasCortadas_ = familias_.cortou;
    }

private:
    using No = HtmlLido::No;

    uint8_t Topo() const { return pilha_.empty() ? uint8_t(E_N) : nos_[pilha_.back()].e; }
    bool SoRaiz() const { return pilha_.empty() || (pilha_.size() == 1 && Topo() == E_html); }

    int32_t NovoExtra(HtmlLido::Extra&& x) {
        extras_.push_back(std::move(x));
        return static_cast<int32_t>(extras_.size() - 1);
    }

    void Contar() {
        if (++elementos_ > MaxElementosTexto || static_cast<qint64>(pilha_.size()) > MaxProfundidadeTexto)
            h_.marcado_ = false;
    }

    void Empilhar(uint8_t e, int32_t extra) {
        if (e == E_table && extra < 0) extra = NovoExtra({});  // its grid goes there
        const auto k = static_cast<int32_t>(nos_.size());
        nos_.push_back({No::Abre, e, -1, extra});
        const auto nivel = static_cast<int32_t>(pilha_.size());
        blocoAte_.push_back(kElems[e].exibe == Bloco ? nivel : (nivel > 0 ? blocoAte_.back() : -1));
        preserva_.push_back(Preserva() || e == E_pre || preservados_.todos || preservados_.em[e] ||
                            (extra >= 0 && extras_[extra].brancos));
        if (e == E_tr && !comLinha_.empty()) comLinha_.back() = true;
        comLinha_.push_back(false);
        pilha_.push_back(k);
        ++abertos_[e];
        visto_[e] = true;
        trasDeBloco_ = false;
        Contar();
    }

    void FecharTopo() {
        const int32_t k = pilha_.back();
        pilha_.pop_back();
        comLinha_.pop_back();
        blocoAte_.pop_back();
        preserva_.pop_back();
        const uint8_t e = nos_[k].e;
        --abertos_[e];
        nos_[k].a = static_cast<int32_t>(nos_.size());
        nos_.push_back({No::Fecha, e, k, -1});
        if (kElems[e].exibe == Bloco || kElems[e].exibe == Tabela) trasDeBloco_ = true;
        if (e == E_table) MedirGrade(k);
    }

    // Closes the open elements above the nearest of these (one of them is open).
    void DescerAte(std::initializer_list<uint8_t> es) {
        while (!pilha_.empty() && std::find(es.begin(), es.end(), Topo()) == es.end()) FecharTopo();
    }

    bool Preserva() const { return !preserva_.empty() && preserva_.back(); }

    void Texto(const Marca& m) {
        if (abertos_[E_head]) return;  // nothing in the head shows
        qsizetype ini = m.ini;
        // Qt's parser eats the blanks after a comment where blanks are not kept.
        if (m.aposDeclaracao && !Preserva() && !qrichtext_)
            while (ini < m.fim && h_.html_[ini].isSpace() && h_.html_[ini] != QChar::ParagraphSeparator) ++ini;
        const QStringView t = QStringView(h_.html_).sliced(ini, m.fim - ini);
        if (t.isEmpty()) return;
        const bool branco = std::all_of(t.begin(), t.end(), Branco);
        // Blanks in a table's frame are no text to Qt.
        if (branco && Topo() < E_N && kElems[Topo()].exibe == Tabela) return;
        // Blanks after a block start one of their own only where blanks are kept.
        const bool bloco = !branco || (trasDeBloco_ && Preserva());
        nos_.push_back({No::Texto, uint8_t(bloco), static_cast<int32_t>(ini), static_cast<int32_t>(t.size())});
        if (bloco) trasDeBloco_ = false;
    }

    void Abrir(const Marca& m) {
        const uint8_t e = m.e;
        if (abertos_[E_head]) {
            if (e == E_body || e == E_qt) {
                while (abertos_[E_head]) FecharTopo();
            } else if (e != E_style && e != E_meta) {
                return;
            }
        }
        // Anything else that opens in a table's frame after its rows gets a row and a cell of
        // its own: Qt would nest the tables in it each into the one before, one level deeper
        // each time.
        if (!ParteDeTabela(e) && kElems[e].exibe != Nada && e != E_html && e != E_body && e != E_qt &&
            !pilha_.empty()) {
            if (Topo() == E_tr) {
                Empilhar(E_td, -1);
            } else if ((Topo() == E_table || Topo() == E_thead || Topo() == E_tbody || Topo() == E_tfoot) &&
                       comLinha_.back()) {
                Empilhar(E_tr, -1);
                Empilhar(E_td, -1);
            }
        }
        // Where Qt puts it (its parser's rules for misplaced elements), or nowhere.
        switch (e) {
            case E_html:
                if (!pilha_.empty() || visto_[E_html]) return;
                break;
            case E_head:
                if (!SoRaiz() || visto_[E_head] || visto_[E_body] || visto_[E_qt]) return;
                break;
            case E_body:
            case E_qt:
                if (!SoRaiz() || visto_[E_body] || visto_[E_qt]) return;
                break;
            case E_td:
            case E_th:
                // A cell outside a row gets a table and a row of its own.
                if (!abertos_[E_tr]) {
                    Empilhar(E_table, -1);
                    Empilhar(E_tr, -1);
                }
                DescerAte({E_tr});
                break;
            case E_tr:
                if (!abertos_[E_table]) Empilhar(E_table, -1);
                DescerAte({E_table, E_thead, E_tbody, E_tfoot});
                break;
            case E_thead:
            case E_tbody:
            case E_tfoot:
            case E_caption:
                if (!abertos_[E_table]) return;
                DescerAte({E_table});
                break;
            case E_dd:
            case E_dt:
                if (!abertos_[E_dl]) return;
                DescerAte({E_dl});
                break;
            case E_p:
                // A paragraph closes the one it is in, and what is open in line within it.
                if (!pilha_.empty()) {
                    const int32_t k = blocoAte_.back();
                    if (k >= 0 && nos_[pilha_[k]].e == E_p)
                        while (static_cast<int32_t>(pilha_.size()) > k) FecharTopo();
                }
                break;
            case E_li:
                if (Topo() == E_li) FecharTopo();
                break;
            case E_table:
                // So does a table straight in a table's frame, rows or not.
                if (Topo() == E_tr) {
                    Empilhar(E_td, -1);
                } else if (Topo() == E_table || Topo() == E_thead || Topo() == E_tbody || Topo() == E_tfoot) {
                    Empilhar(E_tr, -1);
                    Empilhar(E_td, -1);
                }
                break;
            default:
                break;
        }
        HtmlLido::Extra x;
        if (!LerAtributos(e, m.atributos, x, familias_)) return;
        if (e == E_style) {
            QStringList brancos;
            x.atributos = RegrasEstilo(QStringView(h_.html_).sliced(m.ini, m.fim - m.ini), x.peso, &brancos, &familias_,
                                       &x.alvos);
            for (const QString& nome : brancos) {
                const uint8_t k = ProcurarElemento(nome);
                if (k < E_N)
                    preservados_.em[k] = true;
                else
                    preservados_.todos = true;
            }
        } else if (e == E_meta) {
            qrichtext_ = true;
        }
        const bool comExtra = !x.atributos.isEmpty() || x.colspan != 1 || x.rowspan != 1 || e == E_table || x.brancos;
        const int32_t extra = comExtra ? NovoExtra(std::move(x)) : -1;
        if (kElems[e].vazio) {
            nos_.push_back({No::Vazio, e, -1, extra});
            trasDeBloco_ = e == E_hr;
            Contar();
            return;
        }
        Empilhar(e, extra);
        if (m.fechada) FecharTopo();
    }

    void Fechar(uint8_t e) {
        if (e >= E_N || !abertos_[e]) return;  // matches nothing open
        while (Topo() != e) FecharTopo();
        FecharTopo();
    }

    // A table's rows and columns as Qt counts them: the rows in it or in its head, body and
    // foot; in each row, its cells' column spans and the columns the row spans above take.
    void MedirGrade(int32_t t) {
        HtmlLido::Grade g;
        struct Vao {
            int ate = 0, colunas = 1;
        };
        std::vector<Vao> porColuna;
        int linha = 0;
        bool larga = false;
        auto lerLinha = [&](int32_t r) {
            int col = 0;
            for (int32_t i = r + 1; i < nos_[r].a;) {
                const No& c = nos_[i];
                if (c.tipo != No::Abre) {
                    ++i;
                    continue;
                }
                if (c.e == E_td || c.e == E_th) {
                    while (col < static_cast<int>(porColuna.size()) && porColuna[col].ate > linha)
                        col += porColuna[col].colunas;
                    HtmlLido::Extra* x = c.b >= 0 ? &extras_[c.b] : nullptr;
                    const int cs = x ? x->colspan : 1, rs = x ? x->rowspan : 1;
                    if (x) x->linha = linha;
                    const int ini = col;
                    col += cs;
                    if (col > MaxColunasTabela) {
                        larga = true;
                        break;
                    }
                    if (static_cast<int>(porColuna.size()) < col) porColuna.resize(col);
                    for (int k = ini; k < col; ++k) porColuna[k] = {linha + rs, cs};
                }
                i = c.a + 1;
            }
            g.colunas = std::max(g.colunas, col);
            ++linha;
        };
        for (int32_t i = t + 1; i < nos_[t].a && !larga;) {
            const No& c = nos_[i];
            if (c.tipo != No::Abre) {
                ++i;
                continue;
            }
            if (c.e == E_tr) {
                lerLinha(i);
            } else if (c.e == E_thead || c.e == E_tbody || c.e == E_tfoot) {
                for (int32_t j = i + 1; j < c.a && !larga;) {
                    const No& r = nos_[j];
                    if (r.tipo != No::Abre) {
                        ++j;
                        continue;
                    }
                    if (r.e == E_tr) lerLinha(j);
                    j = r.a + 1;
                }
            }
            i = nos_[i].a + 1;
        }
        g.linhas = linha;
        h_.grades_.push_back(g);
        extras_[nos_[t].b].grade = static_cast<int>(h_.grades_.size() - 1);
    }

    HtmlLido& h_;
    std::vector<No>& nos_;
    std::vector<HtmlLido::Extra>& extras_;
    std::vector<int32_t> pilha_;     // the open elements
    std::vector<int32_t> blocoAte_;  // for each, the nearest open block at or under it (-1)
    std::vector<bool> preserva_;     // for each, whether blanks are kept in it
    std::vector<bool> comLinha_;     // for each, whether a row opened in it
    BrancosPreservados preservados_;
    FamiliasTexto familias_;
    bool qrichtext_ = false;
    std::array<int32_t, E_N> abertos_{};
    std::array<bool, E_N> visto_{};
    qint64 elementos_ = 0;
    bool trasDeBloco_ = false;
};

HtmlLido::HtmlLido(QString html, qint64 regrasPadrao) : html_(std::move(html)), regrasPadrao_(regrasPadrao) {
    nos_.reserve(static_cast<std::size_t>(html_.size() / 16));
    Equilibrador(*this).Ler();
}

HtmlLido::~HtmlLido() = default;

namespace {

// A text's characters as written again: a character reference Qt reads within the text stays
// as it stands (Qt reads it as it would have), a '&' whose reading would run past the text
// is a plain '&'.
void EscreverTexto(QString& o, QStringView t) {
    qsizetype copiado = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != QLatin1Char('&') || LerRef(t, i).tipo != LeituraRef::AteOFim) continue;
        o += t.sliced(copiado, i - copiado);
        o += QLatin1StringView("&amp;");
        copiado = i + 1;
    }
    o += t.sliced(copiado);
}

}  // namespace

HtmlReescrito HtmlLido::Escrever(bool tabelas) const {
    HtmlReescrito r;
    r.cortado = familiasCortadas_;
    QString& o = r.html;
    o.reserve(html_.size() + html_.size() / 4 + 256);
    MedidaTexto& m = r.medida;
    m.blocos = 1;
    qint64 regras = regrasPadrao_;
    // The selectors that may match any element (the default sheet's counted by its weight,
    // which no fewer selectors have) and those naming each element, which Qt looks at for it
    // alone; the depths of each element (NiveisPorElemento more each), to be multiplied.
    qint64 seletores = regrasPadrao_;
    std::array<qint64, E_N> seletoresDe{}, niveisDe{};
    // For each element open, whether it is written.
    std::vector<bool> escrito;
    // For each table open: whether it is written, and whether tables in it may be (a table of
    // no cells is no table to Qt, nor a level).
    struct Mantida {
        bool escrita, interior;
    };
    std::vector<Mantida> mantidas;
    std::vector<qint64> itens;       // of each list open
    std::vector<int> gradesAbertas;  // of each table written and open
    int nivel = 0, quantas = 0;
    // Captions open: Qt nests the tables in one each in the one before, so none is kept.
    int legendas = 0;
    qint64 profundidade = 0;
    qint64 caracteresBloco = 0, imagens = 0, imagensBloco = 0;
    bool novoBloco = false;
    auto peso = [&] { return PesoNivel(nivel); };
    auto bloco = [&](qint64 p) {
        m.blocos += p;
        m.caracteres += p;
        caracteresBloco = 0;
        imagensBloco = 0;
        novoBloco = false;
    };
    // What follows a block in line starts a block of its own.
    auto emLinha = [&] {
        if (novoBloco) bloco(peso());
    };
    auto caracteres = [&](qint64 n) {
        m.caracteres += n * peso();
        caracteresBloco += n;
        m.caracteresBloco = std::max(m.caracteresBloco, caracteresBloco);
    };
    auto abrir = [&](uint8_t e, int32_t extra) {
        o += QLatin1Char('<') + QLatin1StringView(kElems[e].nome);
        if (extra >= 0) o += extras_[extra].atributos;
        ++m.elementos;
        niveisDe[e] += profundidade + 1 + NiveisPorElemento;
    };
    for (std::size_t i = 0; i < nos_.size(); ++i) {
        const No& n = nos_[i];
        switch (n.tipo) {
            case No::Texto:
                if (n.e) emLinha();
                EscreverTexto(o, QStringView(html_).sliced(n.a, n.b));
                caracteres(n.b);
                m.trechos += peso();
                break;
            case No::Vazio: {
                if (n.e == E_style) {
                    if (n.b < 0 || extras_[n.b].atributos.isEmpty()) break;
                    const Extra& x = extras_[n.b];
                    o += QLatin1StringView("<style type=\"text/css\">\n") + x.atributos + QLatin1StringView("</style>");
                    regras += x.peso;
                    for (const QString& a : x.alvos)
                        if (a == QLatin1StringView("*"))
                            ++seletores;
                        else if (const uint8_t k = ProcurarElemento(a); k < E_N)
                            ++seletoresDe[k];
                    ++m.elementos;
                    niveisDe[E_style] += profundidade + 1 + NiveisPorElemento;
                    break;
                }
                if (n.e == E_img) {
                    if (imagens >= MaxImagensTexto || imagensBloco >= MaxImagensBloco) break;
                    emLinha();
                    ++imagens;
                    ++imagensBloco;
                } else if (n.e == E_hr) {
                    bloco(peso());
                } else if (n.e == E_br) {
                    emLinha();
                }
                abrir(n.e, n.b);
                o += QLatin1StringView(" />");
                if (n.e != E_meta) {
                    caracteres(1);
                    m.trechos += peso();
                }
                if (n.e == E_hr) novoBloco = true;
                break;
            }
            case No::Abre: {
                bool escreve = true;
                if (n.e == E_table) {
                    const Grade& g = grades_[extras_[n.b].grade];
                    const bool dentro = mantidas.empty() || mantidas.back().interior;
                    const bool vazia = g.linhas == 0 || g.colunas == 0;
                    const bool mantida = tabelas && dentro && !vazia && legendas == 0 && nivel < MaxNivelTabelas &&
                                         quantas < MaxTabelas && g.colunas <= MaxColunasTabela;
                    mantidas.push_back({mantida, vazia ? dentro : mantida});
                    escreve = mantida;
                    if (mantida) {
                        emLinha();
                        ++nivel;
                        ++quantas;
                        r.tabelas = true;
                        const qint64 celulas = qint64(g.linhas) * g.colunas * peso();
                        m.celulasPonderadas += celulas;
                        bloco(celulas);
                    }
                } else if (ParteDeTabela(n.e)) {
                    escreve = !mantidas.empty() && mantidas.back().escrita;
                    // The cells of a table left out run on in line.
                    if (!escreve && (n.e == E_td || n.e == E_th || n.e == E_tr)) {
                        emLinha();
                        o += QLatin1Char(' ');
                        caracteres(1);
                    }
                    if (escreve && (n.e == E_td || n.e == E_th)) {
                        caracteresBloco = imagensBloco = 0;
                        novoBloco = false;
                    }
                } else if (kElems[n.e].exibe == Bloco) {
                    bloco(peso());
                } else {
                    emLinha();
                }
                escrito.push_back(escreve);
                if (!escreve) break;
                abrir(n.e, n.b);
                if ((n.e == E_td || n.e == E_th) && n.b >= 0) {
                    // A row span reaches no further than the table's last row.
                    const Extra& x = extras_[n.b];
                    const int rs = std::min(x.rowspan, std::max(1, grades_[gradesAbertas.back()].linhas - x.linha));
                    if (x.colspan != 1) o += QLatin1StringView(" colspan=\"") + QString::number(x.colspan) + '"';
                    if (rs != 1) o += QLatin1StringView(" rowspan=\"") + QString::number(rs) + '"';
                }
                if (n.e == E_table) gradesAbertas.push_back(extras_[n.b].grade);
                if (n.e == E_caption) ++legendas;
                o += QLatin1Char('>');
                m.profundidade = std::max<qint64>(m.profundidade, ++profundidade);
                if (n.e == E_ol || n.e == E_ul) itens.push_back(0);
                if (n.e == E_li && !itens.empty()) m.itensLista = std::max(m.itensLista, ++itens.back());
                break;
            }
            case No::Fecha: {
                const bool escreve = escrito.back();
                escrito.pop_back();
                if (n.e == E_table) {
                    if (mantidas.back().escrita) --nivel;
                    mantidas.pop_back();
                }
                if (!escreve) break;
                --profundidade;
                if (n.e == E_table) gradesAbertas.pop_back();
                if (n.e == E_caption) --legendas;
                o += QLatin1StringView("</") + QLatin1StringView(kElems[n.e].nome) + QLatin1Char('>');
                if (n.e == E_ol || n.e == E_ul) itens.pop_back();
                if (kElems[n.e].exibe == Bloco || kElems[n.e].exibe == Tabela) novoBloco = true;
                break;
            }
        }
    }
    m.regrasVezesElementos = regras * m.elementos;
    for (int e = 0; e < E_N; ++e) m.regrasVezesNiveis += niveisDe[e] * (seletores + seletoresDe[e]);
    return r;
}

// --- The text alone ------------------------------------------------------------------------

bool TextoDoHtml(const QString& html, QString& texto) {
    texto.clear();
    LeitorHtml leitor(html);
    Marca m;
    qint64 linhas = 1;
    int pre = 0;
    bool cabeca = false;
    auto escrever = [&](QChar c) {
        if (pre == 0 && c.isSpace() && c != QChar(0xA0)) {
            if (texto.isEmpty() || texto.back().isSpace()) return;
            c = QLatin1Char(' ');
        }
        texto += c;
    };
    auto quebra = [&] {
        if (texto.isEmpty()) return;
        while (texto.endsWith(QLatin1Char(' '))) texto.chop(1);
        if (!texto.endsWith(QLatin1Char('\n'))) texto += QLatin1Char('\n'), ++linhas;
    };
    while (leitor.Proxima(m)) {
        if (texto.size() > MaxCaracteresTexto || linhas > MaxBlocosTexto || leitor.Marcas() > MaxMarcasHtml)
            return false;
        if (m.tipo == Marca::Texto) {
            if (cabeca) continue;
            const QStringView t = QStringView(html).sliced(m.ini, m.fim - m.ini);
            for (qsizetype i = 0; i < t.size() && texto.size() <= MaxCaracteresTexto;) {
                if (t[i] != QLatin1Char('&')) {
                    escrever(t[i++]);
                    continue;
                }
                // A reference: its character, or as it stands.
                const LeituraRef ref = LerRef(t, i);
                const QString c = ref.tipo == LeituraRef::Fechada ? Referencia(ref.nome) : QString();
                if (c.isNull()) {
                    escrever(t[i++]);
                    continue;
                }
                for (QChar k : c) escrever(k);
                i = ref.fim;
            }
            continue;
        }
        const bool abre = m.tipo == Marca::Abre;
        if (m.e == E_head) cabeca = abre;
        if (m.e == E_body || m.e == E_qt) cabeca = false;
        if (m.e == E_br && abre)
            texto += QLatin1Char('\n'), ++linhas;
        else if (m.e < E_N && (kElems[m.e].exibe == Bloco || kElems[m.e].exibe == Tabela))
            quebra();
        if (m.e == E_pre) pre = std::max(0, pre + (abre ? 1 : -1));
    }
    while (texto.endsWith(QLatin1Char('\n')) || texto.endsWith(QLatin1Char(' '))) texto.chop(1);
    return texto.size() <= MaxCaracteresTexto && linhas <= MaxBlocosTexto;
}

qint64 PesoEstilo(const QString& css) {
    qint64 peso = 0;
    RegrasEstilo(css, peso);
    return peso;
}

}  // namespace lumeno
