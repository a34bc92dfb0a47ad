#include "platform/texto_formatado.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVector>
#include <algorithm>
#include <vector>

#include "base/cp1252.h"

namespace lumeno {

QVariant RecursoVazio(int tipo) {
    if (tipo != QTextDocument::ImageResource) return {};
    QImage img(1, 1, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

namespace {

// Bytes of the windows-1252 range that are text (C1 holes and controls are not).
bool ImprimivelCp1252(unsigned char b) {
    if (b >= 0x20 && b < 0x7F) return true;
    if (b >= 0xA0) return true;
    if (b >= 0x80 && b <= 0x9F) return b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
    return false;
}

QByteArray InicioMinusculo(const QByteArray& d, qsizetype n) {
    qsizetype i = 0;
    if (d.startsWith("\xEF\xBB\xBF")) i = 3;
    while (i < d.size() && (d[i] == ' ' || d[i] == '\t' || d[i] == '\r' || d[i] == '\n')) ++i;
    return d.mid(i, n).toLower();
}

bool PlanoCp1252(const QByteArray& d) {
    for (char c : d) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\r' || b == '\n' || b == '\t') continue;
        if (!ImprimivelCp1252(b)) return false;
    }
    return true;
}

// Qt's table layout grows with the nesting (14 levels take a second, 20 a minute), with the
// count and with the columns: tables nested deeper than this, past this many, or wider
// than this lose their table tags and their text runs on in line.
constexpr int MaxNivelTabelas = 6;
constexpr int MaxTabelas = 500;
constexpr int MaxColunasTabela = 64;
// A longer HTML text is read as plain text.
constexpr qsizetype MaxCaracteresHtml = 2 * 1024 * 1024;
// What Qt's parse itself may build: its time grows with the square of the nesting and with
// the cells of each table's grid (rows by columns, spans included). A text whose table tags
// could nest deeper, or number or span more, loses all its table tags before the parse.
constexpr int MaxAninhamentoMarcas = 200;
constexpr qsizetype MaxMarcasTabela = 20000;
constexpr qint64 MaxCelulasTabela = 100000;
// Qt reads no column span over this.
constexpr int MaxColspanQt = 20480;

bool ParteDeTabela(QStringView nome) {
    static const char* const partes[] = {"tr", "td", "th", "thead", "tbody", "tfoot", "caption", "col", "colgroup"};
    for (const char* p : partes)
        if (nome == QLatin1StringView(p)) return true;
    return false;
}

bool Branco(QChar c) { return c.isSpace(); }

// A character reference at s[i] == '&', as Qt reads one: up to ';' within nine characters,
// numeric ones decoded (named ones stand for a character that is no letter or digit).
QChar LerReferencia(const QString& s, qsizetype& i) {
    const qsizetype ini = ++i;
    while (i < s.size() && s[i] != QLatin1Char(';')) {
        if (Branco(s[i]) || i - ini >= 9) {
            i = ini;
            return QLatin1Char('&');
        }
        ++i;
    }
    if (i >= s.size()) {
        i = ini;
        return QLatin1Char('&');
    }
    const QStringView nome = QStringView(s).sliced(ini, i - ini);
    ++i;
    if (!nome.startsWith(QLatin1Char('#'))) return QChar(0xFFFD);
    bool ok = false;
    const uint v = nome.size() > 1 && (nome[1] == QLatin1Char('x') || nome[1] == QLatin1Char('X'))
                       ? nome.sliced(2).toUInt(&ok, 16)
                       : nome.sliced(1).toUInt(&ok, 10);
    return ok && v < 0x10000 ? QChar(static_cast<char16_t>(v)) : QChar(0xFFFD);
}

// A word of a tag as Qt reads it: quoted, or up to a blank, '<', '>', '=' or "/>".
QString LerPalavra(const QString& s, qsizetype& i) {
    QString w;
    const qsizetype n = s.size();
    if (i < n && (s[i] == QLatin1Char('"') || s[i] == QLatin1Char('\''))) {
        const QChar aspa = s[i++];
        while (i < n && s[i] != aspa) {
            if (s[i] == QLatin1Char('&') && aspa == QLatin1Char('"')) w += LerReferencia(s, i);
            else w += s[i++];
        }
        if (i < n) ++i;
        return w;
    }
    while (i < n) {
        const QChar c = s[i];
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') || Branco(c) ||
            (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('>')))
            break;
        if (c == QLatin1Char('&')) w += LerReferencia(s, i);
        else w += s[i++];
    }
    return w;
}

// A table tag of the text: where it is, its name, and for a cell the columns it spans.
struct MarcaTabela {
    qsizetype ini, fim;
    QString nome;
    bool fecha;
    int colspan;
    bool rowspan;  // over one row
};

// The table tags Qt's parse can find in the text, read as its parser reads tags; where one
// reading could tell more cells or spans than the other, this one does.
std::vector<MarcaTabela> MarcasTabela(const QString& s) {
    std::vector<MarcaTabela> marcas;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto brancos = [&](qsizetype& k) {
        while (k < n && Branco(s[k])) ++k;
    };
    while ((i = s.indexOf(QLatin1Char('<'), i)) >= 0) {
        const qsizetype ini = i;
        qsizetype k = i + 1;
        brancos(k);
        if (k < n && s[k] == QLatin1Char('!')) {
            const bool comentario = QStringView(s).sliced(k).startsWith(QLatin1StringView("!--"));
            const qsizetype f = comentario ? s.indexOf(QLatin1StringView("-->"), k + 3) : s.indexOf(QLatin1Char('>'), k);
            i = f < 0 ? n : f + (comentario ? 3 : 1);
            continue;
        }
        const bool fecha = k < n && s[k] == QLatin1Char('/');
        if (fecha) ++k;
        const QString nome = LerPalavra(s, k).toLower().trimmed();
        const bool tabela = nome == QLatin1StringView("table") || ParteDeTabela(nome);
        int colspan = 1;
        bool rowspan = false;
        if (tabela && !fecha && k < n && Branco(s[k])) {
            while (k < n) {
                brancos(k);
                if (k >= n || s[k] == QLatin1Char('>') || s[k] == QLatin1Char('<')) break;
                if (s[k] == QLatin1Char('/') && k + 1 < n && s[k + 1] == QLatin1Char('>')) break;
                const qsizetype antes = k;
                const QString chave = LerPalavra(s, k).toLower();
                if (k == antes) ++k;  // a lone '=' or '/'
                brancos(k);
                QString valor;
                if (k < n && s[k] == QLatin1Char('=')) {
                    ++k;
                    brancos(k);
                    valor = LerPalavra(s, k);
                }
                // Any digits count, the whole run of them, whatever surrounds them.
                qint64 v = 0;
                for (QChar c : valor)
                    if (c.isDigit()) v = std::min<qint64>(v * 10 + c.digitValue(), MaxColspanQt);
                if (chave == QLatin1StringView("colspan"))
                    colspan = std::max(colspan, static_cast<int>(std::clamp<qint64>(v, 1, MaxColspanQt)));
                else if (chave == QLatin1StringView("rowspan"))
                    rowspan = rowspan || v > 1;
            }
        }
        const qsizetype f = s.indexOf(QLatin1Char('>'), k);
        i = f < 0 ? n : f + 1;
        if (tabela) marcas.push_back({ini, i, nome, fecha, colspan, rowspan});
    }
    return marcas;
}

// Whether Qt's parse of the text stays cheap: the table tags nest, number and span within
// bounds. The open tags are kept until a closing one of their name; a cell ends the cell
// before it, and a row the row before it, only in a row of their own, as in any table, so
// that cells out of place (that Qt nests in tables of its own) nest here as deep. The grid
// counts the rows and the cells out of place by the widest run of cells between them, with
// every cell that spans rows added to every run after it.
bool ParseBarato(const std::vector<MarcaTabela>& marcas) {
    if (static_cast<qsizetype>(marcas.size()) > MaxMarcasTabela) return false;
    enum Tipo { Tabela, Linha, Celula, Outra };
    std::vector<std::pair<Tipo, QStringView>> abertas;
    auto tipo = [](const QString& nome) {
        if (nome == QLatin1StringView("table")) return Tabela;
        if (nome == QLatin1StringView("tr")) return Linha;
        if (nome == QLatin1StringView("td") || nome == QLatin1StringView("th")) return Celula;
        return Outra;
    };
    auto topo = [&](std::size_t k) { return abertas.size() > k ? abertas[abertas.size() - 1 - k].first : Outra; };
    qint64 linhas = 0, largura = 0, maisLarga = 0, descem = 0;
    for (const MarcaTabela& m : marcas) {
        const Tipo t = tipo(m.nome);
        if (m.fecha) {
            const auto it = std::find_if(abertas.rbegin(), abertas.rend(),
                                         [&](const auto& a) { return a.second == QStringView(m.nome); });
            if (it != abertas.rend()) abertas.erase(std::prev(it.base()), abertas.end());
            if (t == Tabela) largura = 0;
            continue;
        }
        if (t == Celula && topo(0) == Celula && topo(1) == Linha) abertas.pop_back();
        if (t == Linha && topo(0) == Celula && topo(1) == Linha) abertas.pop_back();
        if (t == Linha && topo(0) == Linha) abertas.pop_back();
        const bool numaLinha = topo(0) == Linha;
        abertas.push_back({t, m.nome});
        if (static_cast<int>(abertas.size()) > MaxAninhamentoMarcas) return false;
        if (t == Tabela || t == Linha || (t == Celula && !numaLinha)) {
            ++linhas;
            largura = 0;
        }
        if (t == Celula) largura += m.colspan;
        maisLarga = std::max(maisLarga, largura + descem);
        if (t == Celula && m.rowspan) descem += m.colspan;
    }
    return linhas * maisLarga <= MaxCelulasTabela;
}

// The text with the given table tags blanked out.
QString SemMarcas(const QString& html, const std::vector<const MarcaTabela*>& tirar) {
    if (tirar.empty()) return html;
    QString out;
    out.reserve(html.size());
    qsizetype copiado = 0;
    for (const MarcaTabela* m : tirar) {
        out += QStringView(html).sliced(copiado, m->ini - copiado);
        out += QLatin1Char(' ');
        copiado = m->fim;
    }
    out += QStringView(html).sliced(copiado);
    return out;
}

// Qt's frames and tables in the order their tags open (every frame is written as a table),
// each kept or not: kept when its parent is, within the nesting, the count and the columns.
std::vector<bool> TabelasMantidas(const QTextDocument& doc) {
    std::vector<bool> manter;
    int mantidas = 0;
    struct Nivel {
        QList<QTextFrame*> filhos;
        qsizetype proximo;
        int profundidade;  // kept tables down to here
        bool mantido;
    };
    std::vector<Nivel> pilha{{doc.rootFrame()->childFrames(), 0, 0, true}};
    while (!pilha.empty()) {
        Nivel& topo = pilha.back();
        if (topo.proximo >= topo.filhos.size()) {
            pilha.pop_back();
            continue;
        }
        QTextFrame* q = topo.filhos[topo.proximo++];
        const auto* t = qobject_cast<const QTextTable*>(q);
        const bool m = topo.mantido && topo.profundidade < MaxNivelTabelas && mantidas < MaxTabelas &&
                       (t ? t->columns() : 1) <= MaxColunasTabela;
        if (m) ++mantidas;
        manter.push_back(m);
        const int profundidade = topo.profundidade + (m ? 1 : 0);
        pilha.push_back({q->childFrames(), 0, profundidade, m});
    }
    return manter;
}

void LerHtml(QTextDocument& doc, const QByteArray& d) {
    QString html;
    const QByteArray ini = d.left(2048).toLower();
    if (d.startsWith("\xEF\xBB\xBF"))
        html = QString::fromUtf8(d.mid(3));
    else if (ini.contains("charset=utf-8") || ini.contains("charset=\"utf-8") || ini.contains("charset='utf-8"))
        html = QString::fromUtf8(d);
    else
        html = FromCp1252(d);
    if (html.size() > MaxCaracteresHtml) {
        doc.setPlainText(html);
        return;
    }
    const std::vector<MarcaTabela> marcas = MarcasTabela(html);
    if (marcas.empty()) {
        doc.setHtml(html);
        return;
    }
    if (!ParseBarato(marcas)) {
        std::vector<const MarcaTabela*> todas;
        for (const MarcaTabela& m : marcas) todas.push_back(&m);
        doc.setHtml(SemMarcas(html, todas));
        return;
    }
    // Qt's own parse, on a document never laid out, tells the tables as they will be.
    DocSemRecursos rascunho;
    rascunho.setDefaultFont(doc.defaultFont());
    rascunho.setDefaultStyleSheet(doc.defaultStyleSheet());
    rascunho.setHtml(html);
    const std::vector<bool> manter = TabelasMantidas(rascunho);
    if (std::find(manter.begin(), manter.end(), false) == manter.end()) {
        doc.setHtml(html);
        return;
    }
    // The parse written back opens a table tag for each frame, in the same order.
    const QString escrito = rascunho.toHtml();
    const std::vector<MarcaTabela> suas = MarcasTabela(escrito);
    std::vector<const MarcaTabela*> tirar;
    std::vector<bool> abertas;
    std::size_t tabela = 0;
    for (const MarcaTabela& m : suas) {
        if (m.nome == QLatin1StringView("table")) {
            if (!m.fecha) {
                const bool mantida = tabela < manter.size() && manter[tabela];
                ++tabela;
                abertas.push_back(mantida);
                if (!mantida) tirar.push_back(&m);
            } else if (!abertas.empty()) {
                if (!abertas.back()) tirar.push_back(&m);
                abertas.pop_back();
            }
        } else if (!abertas.empty() && !abertas.back()) {
            tirar.push_back(&m);
        }
    }
    doc.setHtml(SemMarcas(escrito, tirar));
}

// Runs of at least four printable characters, single-byte or UTF-16LE, one paragraph each.
void Reconstruir(QTextDocument& doc, const QByteArray& d) {
    QTextCursor c(&doc);
    QTextCharFormat it;
    it.setFontItalic(true);
    c.insertText(QString::fromUtf8(AvisoReconstruido), it);
    const QTextCharFormat normal;
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData());
    const qsizetype n = d.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype k = 0;
        while (i + 2 * k + 1 < n && p[i + 2 * k + 1] == 0 && ImprimivelCp1252(p[i + 2 * k])) ++k;
        if (k >= 4) {
            QString s;
            for (qsizetype j = 0; j < k; ++j) s += QChar(p[i + 2 * j]);
            c.insertBlock();
            c.insertText(s, normal);
            i += 2 * k;
            continue;
        }
        k = 0;
        while (i + k < n && ImprimivelCp1252(p[i + k])) ++k;
        if (k >= 4) {
            c.insertBlock();
            c.insertText(FromCp1252(d.mid(i, k)), normal);
            i += k;
        } else {
            i += std::max<qsizetype>(k, 1);
        }
    }
}

// --- RTF reader -----------------------------------------------------------------------

struct EstadoRtf {
    bool negrito = false, italico = false, sublinhado = false;
    int cor = 0;            // index in the colour table, 0 the default
    int meiosPontos = 24;   // \fs
    int uc = 1;
    bool pular = false;     // a destination we do not show
    bool tabCores = false;
};

// A hexadecimal digit's value, -1 for anything else.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EspecialRtf(char c) { return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n'; }

class LeitorRtf {
public:
    LeitorRtf(QTextDocument& doc, const QByteArray& d, const QTextCharFormat& tudo)
        : doc_(doc), d_(d), cur_(&doc), tudo_(tudo) {}

    void Ler() {
        std::vector<EstadoRtf> pilha;
        pilha.reserve(64);
        EstadoRtf st;
        const qsizetype n = d_.size();
        qsizetype i = 0;
        int pularChars = 0;  // fallback characters after \u
        bool estrela = false;
        while (i < n) {
            const char c = d_[i];
            if (c == '{') {
                pilha.push_back(st);
                estrela = false;
                ++i;
                continue;
            }
            if (c == '}') {
                if (!pilha.empty()) {
                    if (st.tabCores && !pilha.back().tabCores && coresAbertas_) coresAbertas_ = false;
                    st = pilha.back();
                    pilha.pop_back();
                }
                pularChars = 0;
                ++i;
                continue;
            }
            if (c == '\\') {
                ++i;
                if (i >= n) break;
                const char s = d_[i];
                if ((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z')) {
                    qsizetype j = i;
                    while (j < n && ((d_[j] >= 'a' && d_[j] <= 'z') || (d_[j] >= 'A' && d_[j] <= 'Z'))) ++j;
                    // Control words are short; a huge one is read through and ignored.
                    const QByteArrayView palavra = (j - i <= 32) ? QByteArrayView(d_).sliced(i, j - i) : QByteArrayView();
                    i = j;
                    bool temParam = false;
                    bool neg = false;
                    long long param = 0;
                    if (i < n && d_[i] == '-') {
                        neg = true;
                        ++i;
                    }
                    while (i < n && d_[i] >= '0' && d_[i] <= '9') {
                        temParam = true;
                        if (param < 1000000000LL) param = param * 10 + (d_[i] - '0');
                        ++i;
                    }
                    if (neg) param = -param;
                    if (i < n && d_[i] == ' ') ++i;
                    if (palavra == "bin") {
                        const qsizetype salto = std::clamp<long long>(temParam ? param : 0, 0, n - i);
                        i += salto;
                        continue;
                    }
                    if (pularChars > 0 && !st.pular) {
                        --pularChars;
                        continue;
                    }
                    Palavra(st, palavra, temParam, param, estrela, pularChars);
                    estrela = false;
                    continue;
                }
                // Control symbols.
                ++i;
                if (s == '*') {
                    estrela = true;
                    st.pular = true;
                    continue;
                }
                if (s == '\'') {
                    int v = -1;
                    if (i + 1 < n) {
                        const int alto = Hex(d_[i]), baixo = Hex(d_[i + 1]);
                        bool ok = alto >= 0 && baixo >= 0;
                        // Anything but two digits is read as a number, blanks and sign included.
                        v = ok ? alto * 16 + baixo : d_.mid(i, 2).toInt(&ok, 16);
                        if (!ok) v = -1;
                        else i += 2;
                    }
                    if (v < 0) continue;
                    if (pularChars > 0) {
                        --pularChars;
                        continue;
                    }
                    if (!st.pular) Texto(st, Cp1252ToChar(static_cast<unsigned char>(v)));
                    continue;
                }
                if (pularChars > 0) {
                    --pularChars;
                    continue;
                }
                if (st.pular) continue;
                if (s == '\\' || s == '{' || s == '}') Texto(st, QChar(s));
                else if (s == '~') Texto(st, QChar(0xA0));
                else if (s == '_') Texto(st, QChar('-'));
                else if (s == '\r' || s == '\n') Paragrafo();
                continue;
            }
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            ++i;
            if (pularChars > 0) {
                --pularChars;
                continue;
            }
            if (st.tabCores) {
                CorTabela(c);
                continue;
            }
            if (st.pular) continue;
            // The plain characters that follow share this one's run.
            Texto(st, Cp1252ToChar(static_cast<unsigned char>(c)));
            const qsizetype ini = i;
            while (i < n && !EspecialRtf(d_[i])) ++i;
            const qsizetype antes = pendente_.size();
            pendente_.resize(antes + (i - ini));
            QChar* o = pendente_.data() + antes;
            for (qsizetype k = ini; k < i; ++k) *o++ = Cp1252ToChar(static_cast<unsigned char>(d_[k]));
        }
        Descarregar();
        // A closing \par leaves an empty paragraph that is no part of the text.
        if (paragrafos_ > 0 && cur_.block().length() <= 1 && cur_.block().next() == doc_.end()) {
            cur_.deletePreviousChar();
        }
    }

private:
    void Palavra(EstadoRtf& st, QByteArrayView w, bool temParam, long long p, bool estrela, int& pularChars) {
        static const QByteArrayView destinos[] = {
            "fonttbl", "stylesheet", "info", "pict", "object", "header", "footer", "headerl",
            "headerr", "headerf", "footerl", "footerr", "footerf", "fldinst", "filetbl",
            "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator", "xmlnstbl",
            "themedata", "colorschememapping", "latentstyles", "datastore", "footnote",
            "annotation", "bkmkstart", "bkmkend", "template", "nonshppict", "pntext", "pntxta",
            "pntxtb", "author", "operator", "title", "subject", "keywords", "comment"};
        if (w == "colortbl") {
            st.tabCores = true;
            st.pular = true;
            coresAbertas_ = true;
            cores_.clear();
            corAtual_ = QColor(0, 0, 0);
            corDefinida_ = false;
            return;
        }
        if (st.tabCores) {
            const int v = static_cast<int>(std::clamp<long long>(p, 0, 255));
            if (w == "red") corAtual_.setRed(v), corDefinida_ = true;
            else if (w == "green") corAtual_.setGreen(v), corDefinida_ = true;
            else if (w == "blue") corAtual_.setBlue(v), corDefinida_ = true;
            return;
        }
        if (std::find(std::begin(destinos), std::end(destinos), w) != std::end(destinos)) {
            st.pular = true;
            return;
        }
        if (st.pular) return;
        (void)estrela;
        const bool liga = !temParam || p != 0;
        if (w == "par") Paragrafo();
        else if (w == "line") Texto(st, QChar(0x2028));
        else if (w == "tab") Texto(st, QChar('\t'));
        else if (w == "b") st.negrito = liga;
        else if (w == "i") st.italico = liga;
        else if (w == "ul") st.sublinhado = liga;
        else if (w == "ulnone") st.sublinhado = false;
        else if (w == "cf") st.cor = static_cast<int>(std::clamp<long long>(p, 0, 1 << 20));
        else if (w == "fs") st.meiosPontos = static_cast<int>(std::clamp<long long>(temParam ? p : 24, 2, 3276));
        else if (w == "uc") st.uc = static_cast<int>(std::clamp<long long>(p, 0, 16));
        else if (w == "plain") {
            st.negrito = st.italico = st.sublinhado = false;
            st.cor = 0;
            st.meiosPontos = 24;
        } else if (w == "u" && temParam) {
            long long v = p;
            if (v < 0) v += 65536;
            if (v >= 0 && v <= 0xFFFF) Texto(st, QChar(static_cast<char16_t>(v)));
            pularChars = st.uc;
        }
    }

    void CorTabela(char c) {
        if (c != ';' || !coresAbertas_) return;
        cores_.push_back(corDefinida_ ? corAtual_ : QColor());
        corAtual_ = QColor(0, 0, 0);
        corDefinida_ = false;
    }

    // A paragraph mark after text joins the text's run: inserted with it, it takes the
    // run's format, as one inserted after the run would.
    void Paragrafo() {
        if (pendente_.isEmpty()) {
            QTextCharFormat f = cur_.charFormat();
            f.clearProperty(QTextFormat::ObjectType);
            f.merge(tudo_);
            cur_.insertBlock(cur_.blockFormat(), f);
        }
        else pendente_ += QChar::ParagraphSeparator;
        ++paragrafos_;
    }

    // Characters gather into one run while their format stays the same.
    void Texto(const EstadoRtf& st, QChar ch) {
        const int cor = (st.cor > 0 && st.cor < static_cast<int>(cores_.size()) && cores_[st.cor].isValid()) ? st.cor : 0;
        const Run r{st.negrito, st.italico, st.sublinhado, cor, st.meiosPontos};
        if (!pendente_.isEmpty() && !(r == run_)) Descarregar();
        run_ = r;
        pendente_ += ch;
    }

    void Descarregar() {
        if (pendente_.isEmpty()) return;
        QTextCharFormat f;
        f.setFontWeight(run_.negrito ? QFont::Bold : QFont::Normal);
        f.setFontItalic(run_.italico);
        f.setFontUnderline(run_.sublinhado);
        f.setFontPointSize(std::clamp(run_.meiosPontos / 2.0, TamFonteMin, TamFonteMax));
        if (run_.cor > 0) f.setForeground(cores_[run_.cor]);
        f.merge(tudo_);
        cur_.insertText(pendente_, f);
        pendente_.clear();
    }

    struct Run {
        bool negrito = false, italico = false, sublinhado = false;
        int cor = 0, meiosPontos = 24;
        bool operator==(const Run&) const = default;
    };
    Run run_;
    QString pendente_;

    QTextDocument& doc_;
    const QByteArray& d_;
    QTextCursor cur_;
    const QTextCharFormat& tudo_;
    std::vector<QColor> cores_{QColor()};
    QColor corAtual_;
    bool corDefinida_ = false;
    bool coresAbertas_ = false;
    int paragrafos_ = 0;
};

// --- RTF writer -------------------------------------------------------------------------

void EscreverTexto(QByteArray& out, const QString& s) {
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028 || u == '\n') {
            out += "\\line ";
        } else if (u == 0xFFFC) {
            continue;  // an embedded object we do not keep
        } else if (u >= 0x20 && u < 0x7F) {
            out += static_cast<char>(u);
        } else {
            const unsigned char b = CharToCp1252(ch);
            if (b >= 0x80 && Cp1252ToChar(b) == ch) {
                out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
            } else {
                out += "\\u" + QByteArray::number(static_cast<int16_t>(u)) + "?";
            }
        }
    }
}

}  // namespace

FormatoTexto DetectarFormato(const QByteArray& dados) {
    if (dados.isEmpty()) return FormatoTexto::Vazio;
    const QByteArray ini = InicioMinusculo(dados, 16);
    if (ini.startsWith("{\\rtf")) return FormatoTexto::Rtf;
    if (ini.startsWith("<html") || ini.startsWith("<!doctype")) return FormatoTexto::Html;
    if (PlanoCp1252(dados)) return FormatoTexto::Plano;
    return FormatoTexto::Desconhecido;
}

void LerRtf(QTextDocument& doc, const QByteArray& rtf, const QTextCharFormat& tudo) {
    doc.clear();
    // One edit for the whole text: the views lay it out once, and it is not undoable.
    const bool desfazer = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    QTextCursor lote(&doc);
    lote.beginEditBlock();
    LeitorRtf(doc, rtf, tudo).Ler();
    lote.endEditBlock();
    doc.setUndoRedoEnabled(desfazer);
}

void CarregarTextoFormatado(QTextDocument& doc, const QByteArray& dados, const QTextCharFormat& tudo) {
    doc.clear();
    const FormatoTexto formato = DetectarFormato(dados);
    switch (formato) {
    case FormatoTexto::Vazio:
        break;
    case FormatoTexto::Rtf:
        // The reader merges tudo as it inserts.
        LerRtf(doc, dados, tudo);
        return;
    case FormatoTexto::Html:
        LerHtml(doc, dados);
        break;
    case FormatoTexto::Plano: {
        QString s = FromCp1252(dados);
        s.replace("\r\n", "\n");
        s.replace('\r', '\n');
        doc.setPlainText(s);
        break;
    }
    case FormatoTexto::Desconhecido:
        Reconstruir(doc, dados);
        break;
    }
    if (!tudo.properties().isEmpty()) {
        QTextCursor c(&doc);
        c.setPosition(std::max(0, doc.characterCount() - 1), QTextCursor::KeepAnchor);
        c.mergeCharFormat(tudo);
    }
}

QByteArray GravarRtf(const QTextDocument& doc) {
    QStringList fontes;
    std::vector<QColor> cores;
    auto idxFonte = [&](const QString& f) {
        qsizetype k = fontes.indexOf(f);
        if (k < 0) {
            fontes << f;
            k = fontes.size() - 1;
        }
        return k;
    };
    auto idxCor = [&](const QColor& c) -> qsizetype {
        for (std::size_t k = 0; k < cores.size(); ++k)
            if (cores[k] == c) return static_cast<qsizetype>(k) + 1;
        cores.push_back(c);
        return static_cast<qsizetype>(cores.size());
    };
    const QString fontePadrao = doc.defaultFont().family();
    const double tamPadrao = doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() : 12.0;
    idxFonte(fontePadrao);
    QByteArray corpo;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin()) corpo += "\\par\n";
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid()) continue;
            const QTextCharFormat f = fr.charFormat();
            const QString familia = f.fontFamilies().toStringList().value(0, fontePadrao);
            const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : tamPadrao;
            corpo += "{\\f" + QByteArray::number(idxFonte(familia)) + "\\fs" +
                     QByteArray::number(qRound(pt * 2));
            if (f.fontWeight() >= QFont::Bold) corpo += "\\b";
            if (f.fontItalic()) corpo += "\\i";
            if (f.fontUnderline()) corpo += "\\ul";
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
                corpo += "\\cf" + QByteArray::number(idxCor(f.foreground().color()));
            corpo += ' ';
            EscreverTexto(corpo, fr.text());
            corpo += "}";
        }
    }
    // The reader drops the empty paragraph a closing \par leaves: a last paragraph that is
    // written empty (nothing in it, or only objects we do not keep) gets one of its own.
    if (doc.blockCount() > 1 && doc.lastBlock().text().count(QChar(0xFFFC)) == doc.lastBlock().length() - 1)
        corpo += "\\par\n";
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (qsizetype k = 0; k < fontes.size(); ++k) {
        out += "{\\f" + QByteArray::number(k) + " ";
        EscreverTexto(out, fontes[k]);
        out += ";}";
    }
    out += "}{\\colortbl;";
    for (const QColor& c : cores)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ";";
    out += "}\n" + corpo + "}";
    return out;
}

}  // namespace lumeno
