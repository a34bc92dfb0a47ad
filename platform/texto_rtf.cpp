#include "platform/texto_rtf.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <algorithm>
#include <vector>

#include "base/cp1252.h"
#include "platform/limites_texto.h"
#include "platform/portao_texto.h"

namespace lumeno {

namespace {

// --- RTF reader -----------------------------------------------------------------------

struct EstadoRtf {
    bool negrito = false, italico = false, sublinhado = false;
    int cor = 0;           // index in the colour table, 0 the default
    int meiosPontos = 24;  // \fs
    int uc = 1;
    bool pular = false;  // a destination we do not show
    bool tabCores = false;
    bool tabFontes = false;
    bool naTabela = false;  // \intbl: the paragraph sits in a table's cell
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

    // False when the text went past the budget: it is read no further.
    bool Ler() {
        std::vector<EstadoRtf> pilha;
        pilha.reserve(64);
        EstadoRtf st;
        const qsizetype n = d_.size();
        qsizetype i = 0;
        int pularChars = 0;  // fallback characters after \u
        bool estrela = false;
        while (i < n && !demais_) {
            const char c = d_[i];
            if (c == '{') {
                // Each open group keeps a state: past the depth the text is over the budget.
                if (static_cast<qint64>(pilha.size()) >= MaxProfundidadeTexto) {
                    demais_ = true;
                    break;
                }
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
                    const QByteArrayView palavra =
                        (j - i <= 32) ? QByteArrayView(d_).sliced(i, j - i) : QByteArrayView();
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
                        if (!ok)
                            v = -1;
                        else
                            i += 2;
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
                if (s == '\\' || s == '{' || s == '}')
                    Texto(st, QChar(s));
                else if (s == '~')
                    Texto(st, QChar(0xA0));
                else if (s == '_')
                    Texto(st, QChar('-'));
                else if (s == '\r' || s == '\n')
                    Paragrafo(st);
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
            if (st.tabFontes) {
                // Fonts are not kept; their entries are counted as the colours' are.
                if (c == ';') Entrada(fontes_);
                continue;
            }
            if (st.pular) continue;
            // The plain characters that follow share this one's run.
            Texto(st, Cp1252ToChar(static_cast<unsigned char>(c)));
            const qsizetype ini = i;
            const char* bytes = d_.constData();
            while (i < n && !EspecialRtf(bytes[i])) ++i;
            const qsizetype antes = pendente_.size();
            pendente_.resize(antes + (i - ini));
            QChar* o = pendente_.data() + antes;
            for (qsizetype k = ini; k < i; ++k) {
                const auto b = static_cast<unsigned char>(bytes[k]);
                *o++ = b < 0x80 ? QChar(b) : Cp1252ToChar(b);
            }
            Contar(i - ini);
        }
        if (demais_) return false;
        Descarregar();
        // A closing \par leaves an empty paragraph that is no part of the text.
        if (medida_.blocos > 1 && cur_.block().length() <= 1 && cur_.block().next() == doc_.end() &&
            QTextCursor(cur_.block().previous()).currentFrame() == cur_.currentFrame()) {
            cur_.deletePreviousChar();
        }
        return true;
    }

private:
    void Palavra(EstadoRtf& st, QByteArrayView w, bool temParam, long long p, bool estrela, int& pularChars) {
        static const QByteArrayView destinos[] = {"stylesheet",   "info",
                                                  "pict",         "object",
                                                  "header",       "footer",
                                                  "headerl",      "headerr",
                                                  "headerf",      "footerl",
                                                  "footerr",      "footerf",
                                                  "fldinst",      "filetbl",
                                                  "listtable",    "listoverridetable",
                                                  "revtbl",       "rsidtbl",
                                                  "generator",    "xmlnstbl",
                                                  "themedata",    "colorschememapping",
                                                  "latentstyles", "datastore",
                                                  "footnote",     "annotation",
                                                  "bkmkstart",    "bkmkend",
                                                  "template",     "nonshppict",
                                                  "pntext",       "pntxta",
                                                  "pntxtb",       "author",
                                                  "operator",     "title",
                                                  "subject",      "keywords",
                                                  "comment"};
        // Each paragraph has one: no destination nor table is it.
        if (w == "par" && !st.tabCores && !st.pular) return Paragrafo(st);
        if (w == "colortbl") {
            st.tabCores = true;
            st.pular = true;
            coresAbertas_ = true;
            cores_.clear();
            corAtual_ = QColor(0, 0, 0);
            corDefinida_ = false;
            return;
        }
        if (w == "fonttbl") {
            st.tabFontes = true;
            st.pular = true;
            fontes_ = 0;
            return;
        }
        if (st.tabCores) {
            const int v = static_cast<int>(std::clamp<long long>(p, 0, 255));
            if (w == "red")
                corAtual_.setRed(v), corDefinida_ = true;
            else if (w == "green")
                corAtual_.setGreen(v), corDefinida_ = true;
            else if (w == "blue")
                corAtual_.setBlue(v), corDefinida_ = true;
            return;
        }
        if (std::find(std::begin(destinos), std::end(destinos), w) != std::end(destinos)) {
            st.pular = true;
            return;
        }
        if (st.pular) return;
        (void)estrela;
        const bool liga = !temParam || p != 0;
        if (w == "par")
            Paragrafo(st);
        else if (w == "intbl")
            st.naTabela = true;
        else if (w == "pard")
            st.naTabela = false;
        else if (w == "trowd")
            colunasDefinidas_ = 0;
        else if (w == "cellx")
            ++colunasDefinidas_;
        else if (w == "cell") {
            Descarregar();
            if (Celula())
                celulaFechada_ = true;
            else
                Texto(st, QChar('\t'));
        } else if (w == "row") {
            Descarregar();
            if (tabela_)
                linhaFechada_ = true, celulaFechada_ = false;
            else if (tabelas_ >= MaxTabelas)
                Paragrafo(st);
        } else if (w == "nestcell")
            // A table in a cell is read as its cells' text, a tab apart, a row a paragraph.
            Texto(st, QChar('\t'));
        else if (w == "nestrow")
            Paragrafo(st);
        else if (w == "line")
            Texto(st, QChar(0x2028));
        else if (w == "tab")
            Texto(st, QChar('\t'));
        else if (w == "b")
            st.negrito = liga;
        else if (w == "i")
            st.italico = liga;
        else if (w == "ul")
            st.sublinhado = liga;
        else if (w == "ulnone")
            st.sublinhado = false;
        else if (w == "cf")
            st.cor = static_cast<int>(std::clamp<long long>(p, 0, 1 << 20));
        else if (w == "fs")
            st.meiosPontos = static_cast<int>(
                std::clamp<long long>(temParam ? p : 24, 2, static_cast<long long>(2 * TamFonteMaxLido)));
        else if (w == "uc")
            st.uc = static_cast<int>(std::clamp<long long>(p, 0, 16));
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

    // One more entry of a table; false, and the text over the budget, past the bound.
    bool Entrada(qint64& entradas) {
        if (++entradas > MaxEntradasTabelaRtf) demais_ = true;
        return !demais_;
    }

    void CorTabela(char c) {
        if (c != ';' || !coresAbertas_) return;
        qint64 n = static_cast<qint64>(cores_.size());
        if (!Entrada(n)) return;
        cores_.push_back(corDefinida_ ? corAtual_ : QColor());
        corAtual_ = QColor(0, 0, 0);
        corDefinida_ = false;
    }

    // Where the text goes: into the table's cell after the one that ended (a row after the
    // one that ended, the table made first) when the paragraph is in a table, after the
    // table when it is not.
    void Lugar(const EstadoRtf& st) {
        if (st.naTabela)
            Celula();
        else if (tabela_) {
            Descarregar();
            cur_.setPosition(tabela_->lastPosition() + 1);
            tabela_ = nullptr;
            celulaFechada_ = linhaFechada_ = false;
        }
    }

    // The cursor in the cell the text of a table goes to; false when the tables are past
    // their bound (the cells' text then runs on, a tab apart).
    bool Celula() {
        if (!tabela_ && !celulaFechada_ && !linhaFechada_) {
            if (tabelas_ >= MaxTabelas) return false;
            Descarregar();
            ++tabelas_;
            tabela_ = cur_.insertTable(1, std::clamp(colunasDefinidas_, 1, MaxColunasTabela));
            linha_ = coluna_ = 0;
            ContarCelulas(tabela_->columns());
        } else if (!tabela_) {
            return false;
        } else if (linhaFechada_) {
            Descarregar();
            tabela_->appendRows(1);
            ++linha_;
            coluna_ = 0;
            ContarCelulas(tabela_->columns());
        } else if (celulaFechada_) {
            Descarregar();
            if (coluna_ + 1 < tabela_->columns())
                ++coluna_;
            else if (tabela_->columns() < MaxColunasTabela) {
                tabela_->appendColumns(1);
                ++coluna_;
                ContarCelulas(tabela_->rows());
            } else {
                // Past the widest table, the cell's text joins the last cell's.
                celulaFechada_ = false;
                pendente_ += QChar('\t');
                Contar(1);
                return true;
            }
        } else {
            return true;
        }
        linhaFechada_ = celulaFechada_ = false;
        cur_ = tabela_->cellAt(linha_, coluna_).firstCursorPosition();
        return true;
    }

    // Cells made: each a paragraph of the text and a cell of the budget.
    void ContarCelulas(int n) {
        medida_.blocos += n;
        medida_.celulasPonderadas += n;
        Contar(0);
    }

    // A paragraph mark after text joins the text's run: inserted with it, it takes the
    // run's format, as one inserted after the run would.
    void Paragrafo(const EstadoRtf& st) {
        Lugar(st);
        if (pendente_.isEmpty()) {
            QTextCharFormat f = cur_.charFormat();
            f.clearProperty(QTextFormat::ObjectType);
            f.merge(tudo_);
            cur_.insertBlock(cur_.blockFormat(), f);
        } else
            pendente_ += QChar::ParagraphSeparator;
        ++medida_.blocos;
        medida_.caracteresBloco = 0;
        Contar(1);
    }

    // Characters put in the text, and whether it is still within the budget.
    void Contar(qint64 n) {
        medida_.caracteres += n;
        medida_.caracteresBloco += n;
        demais_ = demais_ || !DentroDoOrcamento(medida_);
    }

    // Characters gather into one run while their format stays the same.
    void Texto(const EstadoRtf& st, QChar ch) {
        const int cor =
            (st.cor > 0 && st.cor < static_cast<int>(cores_.size()) && cores_[st.cor].isValid()) ? st.cor : 0;
        const Run r{st.negrito, st.italico, st.sublinhado, cor, st.meiosPontos};
        Lugar(st);
        if (!pendente_.isEmpty() && !(r == run_)) Descarregar();
        run_ = r;
        pendente_ += ch;
        Contar(1);
    }

    void Descarregar() {
        if (pendente_.isEmpty()) return;
        QTextCharFormat f;
        f.setFontWeight(run_.negrito ? QFont::Bold : QFont::Normal);
        f.setFontItalic(run_.italico);
        f.setFontUnderline(run_.sublinhado);
        f.setFontPointSize(std::clamp(run_.meiosPontos / 2.0, TamFonteMinLido, TamFonteMaxLido));
        if (run_.cor > 0) f.setForeground(cores_[run_.cor]);
        f.merge(tudo_);
        cur_.insertText(pendente_, f);
        pendente_.clear();
        ++medida_.trechos;
        Contar(0);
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
    qint64 fontes_ = 0;
    // The table being read: the cell the text goes to, and whether that cell or its row ended.
    QTextTable* tabela_ = nullptr;
    int linha_ = 0, coluna_ = 0, colunasDefinidas_ = 0, tabelas_ = 0;
    bool celulaFechada_ = false, linhaFechada_ = false;
    // What the text holds so far; its block's characters those of the block being read.
    MedidaTexto medida_{.blocos = 1};
    bool demais_ = false;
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

// The RTF reader alone, tudo merged as it inserts; false past the budget.
bool LerSoRtf(QTextDocument& doc, const QByteArray& rtf, const QTextCharFormat& tudo) {
    // One edit for the whole text: the views lay it out once, and it is not undoable.
    const bool desfazer = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    QTextCursor lote(&doc);
    lote.beginEditBlock();
    const bool ok = LeitorRtf(doc, rtf, tudo).Ler();
    lote.endEditBlock();
    doc.setUndoRedoEnabled(desfazer);
    return ok;
}

bool LerRtf(QTextDocument& doc, const QByteArray& rtf, const QTextCharFormat& tudo) {
    const SemLayout semLayout(doc);
    doc.clear();
    if (LerSoRtf(doc, rtf, tudo) && Concluir(doc, tudo, false)) return true;
    doc.clear();
    return false;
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
            corpo += "{\\f" + QByteArray::number(idxFonte(familia)) + "\\fs" + QByteArray::number(qRound(pt * 2));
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
