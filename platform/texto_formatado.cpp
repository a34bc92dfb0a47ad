#include "platform/texto_formatado.h"

#include <QColor>
#include <QFont>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>
#include <algorithm>
#include <vector>

#include "base/cp1252.h"

namespace lumeno {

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

// Qt's table layout grows with the nesting (14 levels take a second, 20 a minute) and with
// the count: tables nested deeper than this, or past this many, lose their table tags and
// their text runs on in line.
constexpr int MaxNivelTabelas = 6;
constexpr int MaxTabelas = 500;
// A longer HTML text is read as plain text.
constexpr qsizetype MaxCaracteresHtml = 2 * 1024 * 1024;

bool ParteDeTabela(QStringView nome) {
    static const char* const partes[] = {"tr", "td", "th", "thead", "tbody", "tfoot", "caption", "col", "colgroup"};
    for (const char* p : partes)
        if (nome.compare(QLatin1StringView(p), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString AplainarTabelas(const QString& html) {
    QString out;
    std::vector<bool> abertas;  // the open tables, kept or flattened
    int tabelas = 0;
    const qsizetype n = html.size();
    qsizetype i = 0, copiado = 0;
    while ((i = html.indexOf(QLatin1Char('<'), i)) >= 0) {
        qsizetype j = i + 1;
        const bool fecha = j < n && html[j] == QLatin1Char('/');
        if (fecha) ++j;
        qsizetype k = j;
        while (k < n && k - j < 9 && html[k].isLetter()) ++k;
        const QStringView nome = QStringView(html).sliced(j, k - j);
        const bool fimNome = k >= n || html[k].isSpace() || html[k] == QLatin1Char('>') || html[k] == QLatin1Char('/');
        bool tirar = false;
        if (fimNome && nome.compare(QLatin1StringView("table"), Qt::CaseInsensitive) == 0) {
            if (!fecha) {
                const bool manter = (abertas.empty() || abertas.back()) &&
                                    abertas.size() < static_cast<std::size_t>(MaxNivelTabelas) && tabelas < MaxTabelas;
                if (manter) ++tabelas;
                abertas.push_back(manter);
                tirar = !manter;
            } else if (!abertas.empty()) {
                tirar = !abertas.back();
                abertas.pop_back();
            }
        } else if (fimNome && ParteDeTabela(nome)) {
            tirar = !abertas.empty() && !abertas.back();
        }
        if (!tirar) {
            i = k;
            continue;
        }
        const qsizetype fim = html.indexOf(QLatin1Char('>'), k);
        if (out.isEmpty()) out.reserve(n);
        out += QStringView(html).sliced(copiado, i - copiado);
        out += QLatin1Char(' ');
        copiado = i = fim < 0 ? n : fim + 1;
    }
    if (copiado == 0) return html;
    out += QStringView(html).sliced(copiado);
    return out;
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
    doc.setHtml(AplainarTabelas(html));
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
                        bool ok = false;
                        v = d_.mid(i, 2).toInt(&ok, 16);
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
    // empty gets one of its own.
    if (doc.blockCount() > 1 && doc.lastBlock().length() <= 1) corpo += "\\par\n";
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
