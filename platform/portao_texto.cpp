#include "platform/portao_texto.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextList>
#include <QTextOption>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/imagens_texto.h"
#include "platform/limites_texto.h"
#include "platform/texto_formatado.h"

namespace lumeno {

namespace {

// A picture's format with both sides set, as Qt's layout sizes the picture the document
// reads for it (a side not given follows the other side by the picture's proportions, or is
// the picture's own), and within MaxComprimentoTexto a side, its proportions kept: a picture
// read from a file is never taller than the height estimate counts it.
QTextFormat ImagemDimensionada(QTextDocument& doc, QTextFormat f) {
    if (!f.isImageFormat()) return f;
    QTextImageFormat im = f.toImageFormat();
    const bool temLargura = im.hasProperty(QTextFormat::ImageWidth);
    const bool temAltura = im.hasProperty(QTextFormat::ImageHeight);
    double largura = im.width(), altura = im.height();
    if (!temLargura || !temAltura) {
        // Only the document's own resolver is asked: another document would read the file.
        auto* d = dynamic_cast<DocTexto*>(&doc);
        const QImage img =
            (d ? d->Recurso(QTextDocument::ImageResource, QUrl(im.name())) : RecursoVazio(QTextDocument::ImageResource))
                .value<QImage>();
        const double w = std::max(1, img.width()), h = std::max(1, img.height());
        if (!temLargura) largura = temAltura ? std::max(1, qRound(altura * w / h)) : w;
        if (!temAltura) altura = temLargura ? std::max(1, qRound(largura * h / w)) : h;
    }
    const double maior = std::max(std::abs(largura), std::abs(altura));
    if (maior > MaxComprimentoTexto) {
        largura = qRound(largura * MaxComprimentoTexto / maior);
        altura = qRound(altura * MaxComprimentoTexto / maior);
    }
    if (!temLargura || largura != im.width()) im.setWidth(largura);
    if (!temAltura || altura != im.height()) im.setHeight(altura);
    return im;
}

// --- Lengths and the document's height ----------------------------------------------------

double Limitar(double v) { return std::clamp(v, -MaxComprimentoTexto, MaxComprimentoTexto); }

// The format with every length it carries within the bounds.
QTextFormat Limitado(QTextFormat f) {
    static const int comprimentos[] = {QTextFormat::BlockTopMargin,
                                       QTextFormat::BlockBottomMargin,
                                       QTextFormat::BlockLeftMargin,
                                       QTextFormat::BlockRightMargin,
                                       QTextFormat::TextIndent,
                                       QTextFormat::FontLetterSpacing,
                                       QTextFormat::FontWordSpacing,
                                       QTextFormat::ImageWidth,
                                       QTextFormat::ImageHeight,
                                       QTextFormat::FrameBorder,
                                       QTextFormat::FrameMargin,
                                       QTextFormat::FramePadding,
                                       QTextFormat::FrameTopMargin,
                                       QTextFormat::FrameBottomMargin,
                                       QTextFormat::FrameLeftMargin,
                                       QTextFormat::FrameRightMargin,
                                       QTextFormat::TableCellSpacing,
                                       QTextFormat::TableCellPadding,
                                       QTextFormat::TableCellTopPadding,
                                       QTextFormat::TableCellBottomPadding,
                                       QTextFormat::TableCellLeftPadding,
                                       QTextFormat::TableCellRightPadding,
                                       QTextFormat::TableCellTopBorder,
                                       QTextFormat::TableCellBottomBorder,
                                       QTextFormat::TableCellLeftBorder,
                                       QTextFormat::TableCellRightBorder,
                                       QTextFormat::LineHeight};
    for (const int p : comprimentos) {
        if (!f.hasProperty(p)) continue;
        bool ok = false;
        const double v = f.property(p).toDouble(&ok);
        double l = ok && std::isfinite(v) ? Limitar(v) : 0;
        // A proportional line height is a percentage.
        if (p == QTextFormat::LineHeight &&
            f.intProperty(QTextFormat::LineHeightType) == QTextBlockFormat::ProportionalHeight)
            l = std::clamp(l, 0.0, 500.0);
        // So is a letter spacing not given in pixels.
        if (p == QTextFormat::FontLetterSpacing &&
            f.intProperty(QTextFormat::FontLetterSpacingType) != QFont::AbsoluteSpacing)
            l = std::clamp(l, 0.0, 500.0);
        if (l != v) f.setProperty(p, l);
    }
    // Tab stops within a line as long as any length.
    if (f.hasProperty(QTextFormat::TabPositions)) {
        QList<QVariant> tabs = f.property(QTextFormat::TabPositions).toList();
        bool mudou = tabs.size() > 100;
        tabs.resize(std::min<qsizetype>(tabs.size(), 100));
        for (QVariant& t : tabs) {
            auto tab = t.value<QTextOption::Tab>();
            const double l = std::isfinite(tab.position) ? std::clamp(tab.position, 0.0, MaxComprimentoTexto) : 0;
            if (l == tab.position) continue;
            tab.position = l;
            t = QVariant::fromValue(tab);
            mudou = true;
        }
        if (mudou) f.setProperty(QTextFormat::TabPositions, tabs);
    }
    // Indents in steps of the document's indent width.
    const int passos = static_cast<int>(MaxComprimentoTexto / 40);
    for (const int p : {int(QTextFormat::BlockIndent), int(QTextFormat::ListIndent)}) {
        if (!f.hasProperty(p)) continue;
        const int v = f.intProperty(p);
        if (std::abs(v) > passos) f.setProperty(p, std::clamp(v, -passos, passos));
    }
    auto limitarLado = [](QTextLength t) {
        if (t.type() == QTextLength::FixedLength && std::abs(t.rawValue()) > MaxComprimentoTexto)
            return QTextLength(QTextLength::FixedLength, Limitar(t.rawValue()));
        if (t.type() == QTextLength::PercentageLength && (t.rawValue() > 100 || t.rawValue() < 0))
            return QTextLength(QTextLength::PercentageLength, std::clamp(t.rawValue(), 0.0, 100.0));
        return t;
    };
    for (const int p : {int(QTextFormat::FrameWidth), int(QTextFormat::FrameHeight)}) {
        if (!f.hasProperty(p)) continue;
        const QTextLength t = f.lengthProperty(p);
        if (!(limitarLado(t) == t)) f.setProperty(p, limitarLado(t));
    }
    if (f.hasProperty(QTextFormat::TableColumnWidthConstraints)) {
        QList<QTextLength> larguras = f.lengthVectorProperty(QTextFormat::TableColumnWidthConstraints);
        bool mudou = false;
        for (QTextLength& t : larguras) {
            const QTextLength l = limitarLado(t);
            mudou = mudou || !(l == t);
            t = l;
        }
        if (mudou) f.setProperty(QTextFormat::TableColumnWidthConstraints, larguras);
    }
    if (f.hasProperty(QTextFormat::FontPointSize)) {
        const double v = f.doubleProperty(QTextFormat::FontPointSize);
        const double l = std::isfinite(v) ? std::clamp(v, TamFonteMinLido, TamFonteMaxLido) : TamFonteMinLido;
        if (l != v) f.setProperty(QTextFormat::FontPointSize, l);
    }
    if (f.hasProperty(QTextFormat::FontPixelSize)) {
        const int v = f.intProperty(QTextFormat::FontPixelSize);
        const int l = std::clamp(v, 1, static_cast<int>(TamFonteMaxLido * 4 / 3));
        if (l != v) f.setProperty(QTextFormat::FontPixelSize, l);
    }
    return f;
}

void JuntarListas(QTextFrame* q, std::vector<QTextFrame*>& quadros) {
    quadros.push_back(q);
    for (QTextFrame* f : q->childFrames()) JuntarListas(f, quadros);
}

// Every use of the document's formats brought to what novo makes of each (by its index in
// allFormats), before anything is laid out. orcamento: in the same walk each use of a named
// picture (each one the text draws) counts the pixels it is drawn at against
// MaxPixelsImagensTexto, and the uses past it become the missing picture, at their size.
template <typename Novo>
void Reformatar(QTextDocument& doc, Novo novo, bool orcamento) {
    const QList<QTextFormat> formatos = doc.allFormats();
    std::vector<QTextFormat> novos(formatos.size());
    std::vector<bool> mudou(formatos.size(), false), imagem(formatos.size(), false);
    bool algum = false, alguma = false;
    for (qsizetype i = 0; i < formatos.size(); ++i) {
        novos[i] = novo(formatos[i]);
        mudou[i] = !(novos[i] == formatos[i]);
        algum = algum || mudou[i];
        imagem[i] = orcamento && novos[i].isImageFormat() && !novos[i].toImageFormat().name().isEmpty();
        alguma = alguma || imagem[i];
    }
    if (!algum && !alguma) return;
    auto trocado = [&](int k) { return k >= 0 && k < static_cast<int>(mudou.size()) && mudou[k]; };
    struct Trecho {
        int ini, fim, formato;
    };
    std::vector<Trecho> blocos, caracteres, caracteresBloco, semImagem;
    std::vector<QTextList*> listas;
    qint64 pixels = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (trocado(b.blockFormatIndex())) blocos.push_back({b.position(), b.position(), b.blockFormatIndex()});
        if (trocado(b.charFormatIndex())) caracteresBloco.push_back({b.position(), b.position(), b.charFormatIndex()});
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const int k = fr.isValid() ? fr.charFormatIndex() : -1;
            if (trocado(k)) caracteres.push_back({fr.position(), fr.position() + fr.length(), k});
            if (k < 0 || k >= static_cast<int>(imagem.size()) || !imagem[k]) continue;
            const QTextImageFormat im = novos[k].toImageFormat();
            const qint64 uso = std::max<qint64>(1, qint64(std::abs(im.width())) * qint64(std::abs(im.height())));
            const qint64 cabem = std::clamp<qint64>((MaxPixelsImagensTexto - pixels) / uso, 0, fr.length());
            pixels += cabem * uso;
            if (cabem < fr.length()) semImagem.push_back({fr.position() + int(cabem), fr.position() + fr.length(), k});
        }
        if (QTextList* l = b.textList();
            l && trocado(l->formatIndex()) && std::find(listas.begin(), listas.end(), l) == listas.end())
            listas.push_back(l);
    }
    std::vector<QTextFrame*> quadros;
    JuntarListas(doc.rootFrame(), quadros);
    QTextCursor c(&doc);
    c.beginEditBlock();
    for (const Trecho& t : blocos) {
        c.setPosition(t.ini);
        c.setBlockFormat(novos[t.formato].toBlockFormat());
    }
    for (const Trecho& t : caracteresBloco) {
        c.setPosition(t.ini);
        c.setBlockCharFormat(novos[t.formato].toCharFormat());
    }
    for (const Trecho& t : caracteres) {
        c.setPosition(t.ini);
        c.setPosition(t.fim, QTextCursor::KeepAnchor);
        c.setCharFormat(novos[t.formato].toCharFormat());
    }
    QTextCharFormat falta;
    falta.setProperty(QTextFormat::ImageName, QString());
    for (const Trecho& t : semImagem) {
        c.setPosition(t.ini);
        c.setPosition(t.fim, QTextCursor::KeepAnchor);
        c.mergeCharFormat(falta);
    }
    for (QTextList* l : listas) l->setFormat(novos[l->formatIndex()].toListFormat());
    for (QTextFrame* q : quadros) {
        auto* t = qobject_cast<QTextTable*>(q);
        if (trocado(q->formatIndex())) {
            if (t)
                t->setFormat(novos[q->formatIndex()].toTableFormat());
            else
                q->setFrameFormat(novos[q->formatIndex()].toFrameFormat());
        }
        if (!t) continue;
        for (int r = 0; r < t->rows(); ++r)
            for (int k = 0; k < t->columns(); ++k) {
                QTextTableCell cel = t->cellAt(r, k);
                if (cel.row() == r && cel.column() == k && trocado(cel.tableCellFormatIndex()))
                    cel.setFormat(novos[cel.tableCellFormatIndex()].toCharFormat());
            }
    }
    c.endEditBlock();
}

// Every format of the document with a length past the bounds brought within them, and the
// uses of named pictures past the pixels a text may draw them at the missing picture.
void LimitarComprimentos(QTextDocument& doc) {
    Reformatar(
        doc, [&](const QTextFormat& f) { return ImagemDimensionada(doc, Limitado(f)); }, true);
}

// The floating pictures and tables past MaxFlutuantesTexto set in line. A floating picture is
// a frame of its own among its frame's children.
void LimitarFlutuantes(QTextDocument& doc) {
    std::vector<QTextFrame*> quadros;
    JuntarListas(doc.rootFrame(), quadros);
    int flutuantes = 0;
    for (QTextFrame* q : quadros) {
        QTextFrameFormat ff = q->frameFormat();
        if (ff.position() == QTextFrameFormat::InFlow || ++flutuantes <= MaxFlutuantesTexto) continue;
        ff.setPosition(QTextFrameFormat::InFlow);
        if (auto* t = qobject_cast<QTextTable*>(q))
            t->setFormat(ff.toTableFormat());
        else
            q->setFrameFormat(ff);
    }
}

// --- Runs Qt shapes ------------------------------------------------------------------------------

// A piece of the document (or of a text) left out.
struct Corte {
    qsizetype ini, fim;
};

// Whether c joins the cluster of the character before it (a combining mark, a joiner): Qt
// shapes a base and everything that joins it as one.
bool Combinante(char32_t c) {
    if (c < 0x300) return false;
    if (c == 0x200C || c == 0x200D) return true;
    if (QChar::combiningClass(c) != 0) return true;
    const QChar::Category k = QChar::category(c);
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

// Four UTF-16 units of s as one word, to test them together.
inline quint64 Quatro(const char16_t* s) {
    quint64 w;
    std::memcpy(&w, s, sizeof w);
    return w;
}

// Whether Qt's wrap at words may break after c: a blank, but a no-break space or joiner.
bool Quebravel(QChar c) {
    switch (c.unicode()) {
        case 0xA0:
        case 0x2007:
        case 0x202F:
        case 0x2060:
        case 0xFEFF:
            return false;
        default:
            return c.isSpace();
    }
}

// The character at i of s and its length in UTF-16 units.
char32_t Letra(QStringView s, qsizetype i, qsizetype& n) {
    n = 1;
    const char16_t c = s[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        n = 2;
        return QChar::surrogateToUcs4(c, s[i + 1].unicode());
    }
    return c;
}

// The runs Qt shapes, counted block by block as the height walk meets them (in the document's
// order): each fragment of a block (Trecho, then its text by Letras), then the block (Texto).
// Where a count passes its bound what follows is cut: in the block, and past a bound of the
// text in every later block; the units of a cluster past its bound and the clusters without a
// base past theirs go alone. Latin text costs a scan of its characters; clusters are sought
// only in blocks holding characters from U+0300 on.
class Corridas {
public:
    // A fragment at pos of the format of index k.
    void Trecho(int pos, int indice, const QTextFormat& cf) {
        if (esgotado_ || corte_ >= 0) return;
        if (++trechosBloco_ > MaxTrechosBloco || ++trechos_ > MaxTrechosTexto)
            return Cortar(pos, trechos_ > MaxTrechosTexto);
        const auto k = static_cast<size_t>(std::max(0, indice));
        if (k >= formatos_.size()) formatos_.resize(k + 1, false);
        if (!formatos_[k]) {
            formatos_[k] = true;
            const QStringList familias = cf.property(QTextFormat::FontFamilies).toStringList();
            for (const QString& f : familias) familias_.insert(f);
            fontes_.insert(familias.join(QChar(0x1F)) + QChar(0x1E) +
                           QString::number(cf.doubleProperty(QTextFormat::FontPointSize)) + QChar(0x1E) +
                           QString::number(cf.intProperty(QTextFormat::FontPixelSize)) + QChar(0x1E) +
                           QString::number(cf.intProperty(QTextFormat::FontWeight)) + QChar(0x1E) +
                           QString::number(cf.boolProperty(QTextFormat::FontItalic)));
            if (fontes_.size() > MaxFontesTexto || familias_.size() > MaxFamiliasTexto) Cortar(pos, true);
        }
    }

    // The letters and numbers of a fragment's text, at pos.
    void Letras(QStringView s, int pos) {
        if (esgotado_ || corte_ >= 0) return;
        const qsizetype limite = s.size();
        // In a left-to-right Latin run, ASCII and Latin letters change neither direction nor script.
        if (forte_ != 1 && direcao_ <= 0 && (escrita_ < 0 || escrita_ == QChar::Script_Latin)) {
            const char16_t* c = s.utf16();
            // ASCII four characters at a time; the others one by one.
            bool outras = false;
            for (qsizetype i = 0; i < limite && !outras;) {
                if (i + 4 <= limite && !(Quatro(c + i) & 0xFF80FF80FF80FF80ULL)) {
                    i += 4;
                    continue;
                }
                const unsigned u = c[i++];
                outras = u >= 0x80 && (u < 0xC0 || u >= 0x250 || u == 0xD7 || u == 0xF7);
            }
            if (!outras) {
                // Characters from U+0080 on are letters here; a text of words has one early.
                bool letra = false, numero = false;
                for (qsizetype i = 0; i < limite && !letra; ++i) {
                    const unsigned u = c[i];
                    letra = u >= 0x80 || ((u | 0x20) - 'a') < 26u;
                    numero = numero || (u - '0') < 10u;
                }
                if (letra) forte_ = 0, escrita_ = QChar::Script_Latin;
                if (letra || numero) direcao_ = 0;
                return;
            }
        }
        for (qsizetype i = 0, n = 1; i < limite; i += n) {
            const char32_t c = Letra(s, i, n);
            int dir = -1, esc = -1;
            bool letra = false;
            if (c < 0x80) {
                if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') {
                    dir = 0;
                    letra = true;
                    esc = QChar::Script_Latin;
                } else if (c >= '0' && c <= '9') {
                    dir = forte_ == 1 ? 2 : 0;
                }
            } else {
                complexo_ = complexo_ || c >= 0x300;
                switch (QChar::direction(c)) {
                    case QChar::DirL:
                        dir = 0, letra = true;
                        break;
                    case QChar::DirR:
                    case QChar::DirAL:
                        dir = 1, letra = true;
                        break;
                    case QChar::DirEN:
                        dir = forte_ == 1 ? 2 : 0;
                        break;
                    case QChar::DirAN:
                        dir = 2;
                        break;
                    default:
                        break;
                }
                const QChar::Script e = QChar::script(c);
                if (e != QChar::Script_Common && e != QChar::Script_Inherited) esc = e;
            }
            if (letra) forte_ = dir;
            const bool novaDirecao = dir >= 0 && direcao_ >= 0 && dir != direcao_;
            const bool novaEscrita = esc >= 0 && escrita_ >= 0 && esc != escrita_;
            if ((novaDirecao &&
                 (++mudancasDirecaoBloco_ > MaxMudancasDirecaoBloco || ++mudancasDirecao_ > MaxMudancasDirecaoTexto)) ||
                (novaEscrita &&
                 (++mudancasEscritaBloco_ > MaxMudancasEscritaBloco || ++mudancasEscrita_ > MaxMudancasEscritaTexto))) {
                Cortar(pos + static_cast<int>(i),
                       mudancasDirecao_ > MaxMudancasDirecaoTexto || mudancasEscrita_ > MaxMudancasEscritaTexto);
                return;
            }
            if (dir >= 0) direcao_ = dir;
            if (esc >= 0) escrita_ = esc;
        }
    }

    // The block's end: its clusters (characters below U+0300 are clusters of their own), and
    // its cut.
    void Texto(const QTextBlock& b) {
        if (!esgotado_ && !complexo_ && corte_ < 0) return Seguinte();
        const int ini = b.position(), fim = ini + b.length() - 1;
        if (esgotado_) {
            if (fim > ini) cortes_.push_back({ini, fim});
            return;
        }
        if (complexo_) {
            const QString s = b.text();
            Aglomerados(QStringView(s).first(corte_ >= 0 ? corte_ - ini : s.size()), ini);
        }
        if (corte_ >= 0 && corte_ < fim) cortes_.push_back({corte_, fim});
        Seguinte();
    }

    const std::vector<Corte>& Cortes() const { return cortes_; }

private:
    // The next block begins.
    void Seguinte() {
        corte_ = -1;
        trechosBloco_ = mudancasDirecaoBloco_ = mudancasEscritaBloco_ = 0;
        direcao_ = forte_ = escrita_ = -1;
        complexo_ = false;
        esgotado_ = esgotando_;
    }

    // The clusters of s, which starts at ini in the document.
    void Aglomerados(QStringView s, int ini) {
        QTextBoundaryFinder g(QTextBoundaryFinder::Grapheme, s.data(), s.size());
        qsizetype p = 0;
        for (qsizetype q = g.toNextBoundary(); q > 0; p = q, q = g.toNextBoundary()) {
            qsizetype n = 0, k = q - p;
            const char32_t c = Letra(s, p, n);
            if (k == 1 && c < 0x300) continue;
            // The units kept: a whole character, and no joiner at the end to join what follows.
            if (k > MaxCaracteresAglomerado) {
                k = MaxCaracteresAglomerado;
                if (s[p + k].isLowSurrogate()) --k;
                while (k > n && s[p + k - 1].unicode() == 0x200D) --k;
            }
            if (Combinante(c)) {
                if (semBase_ + k > MaxCaracteresSemBase) {
                    cortes_.push_back({ini + p, ini + q});
                    continue;
                }
                semBase_ += k;
            }
            if (k < q - p) cortes_.push_back({ini + p + k, ini + q});
        }
    }

    // What follows pos in its block is cut; noTexto: and every later block's text.
    void Cortar(int pos, bool noTexto) {
        if (corte_ < 0 || pos < corte_) corte_ = pos;
        esgotando_ = esgotando_ || noTexto;
    }

    qint64 trechos_ = 0, mudancasDirecao_ = 0, mudancasEscrita_ = 0, semBase_ = 0;
    // The block's: its counts, the last direction class, strong letter's class and script.
    int trechosBloco_ = 0, mudancasDirecaoBloco_ = 0, mudancasEscritaBloco_ = 0;
    int direcao_ = -1, forte_ = -1, escrita_ = -1;
    bool complexo_ = false;  // holds characters from U+0300 on
    int corte_ = -1;         // where the block is cut from
    bool esgotando_ = false, esgotado_ = false;
    std::vector<bool> formatos_;  // by index, those whose font is counted
    QSet<QString> fontes_, familias_;
    std::vector<Corte> cortes_;
};

// What the frames and cells around a frame take of its width and its height.
struct Cadeia {
    double largura = 0, altura = 0;
};

// A height the document cannot pass when laid out at the narrowest width, from its lengths
// alone: every block's lines at its tallest font, its pictures one under another, each
// table's rows at their tallest cell, each cell as wide as its column's share of the table.
// A line holds a character at least, and of what follows in the block as much as half its
// width fills: a character is at most an em wide with its letter spacing, a blank adds the
// word spacing, a tab reaches the next tab stop, a picture of no given size is as large as a
// length may be.
//
// The same walk judges what else the layout's cost depends on, as Qt built it: the tables'
// nesting and number, their cells weighted by the tables they sit in (PesoNivel), what
// their blocks weigh in the printout (PesoImpresso), the
// lengths the frames, cells and blocks nested in one another add up to along each chain of
// them (MaxComprimentosAninhados), the pictures of each block and of the whole text, and the
// runs Qt shapes (Corridas).
class AlturaTexto {
public:
    // The walk stops at the first bound passed (the height is then not known). bruto: the
    // document's raw text (a character for each position).
    AlturaTexto(const QTextDocument& doc, QStringView bruto)
        : bruto_(bruto),
          formatos_(doc.allFormats()),
          tabs_(bruto.contains(QLatin1Char('\t'))),
          separadores_(bruto.contains(QChar::LineSeparator)),
          padrao_(doc.defaultFont()),
          tab_(std::max(doc.defaultTextOption().tabStopDistance(), 80.0)),
          recuo_(std::abs(doc.indentWidth())) {}

    // Whether the walk found anything past its bounds but the height.
    bool Demais() const { return demais_; }
    // Whether some block holds more than MaxCaracteresPalavra characters Qt's wrap at words
    // cannot break between.
    bool PalavraLonga() const { return palavraLonga_; }
    // What the runs past their bounds leave out, in order.
    const std::vector<Corte>& Cortes() const { return corridas_.Cortes(); }

    // nivel: the tables the frame sits in; cadeia: what the frames and cells around it take.
    double Quadro(QTextFrame::iterator it, double largura, int nivel = 0, Cadeia cadeia = {}) {
        double h = 0;
        // Where the next block starts when it follows the last one with no frame between.
        int seguinte = -1;
        for (; !it.atEnd() && !demais_; ++it) {
            QTextFrame* f = it.currentFrame();
            if (!f) {
                const QTextBlock b = it.currentBlock();
                // A block's side margins and indents narrow its lines; in a cell, its top and
                // bottom margins add to the cell's.
                const Paragrafo& par = ParagrafoDe(b);
                if (Demais(cadeia, par.recuos, nivel > 0 ? par.margens : 0)) break;
                if (nivel > 0) {
                    impresso_ += (1 + b.length() / CaracteresPesoImpresso) * PesoImpresso(nivel);
                    if (impresso_ > MaxPesoImpressoTabelas) {
                        demais_ = true;
                        break;
                    }
                }
                const int pos = seguinte >= 0 ? seguinte : b.position();
                h += Bloco(b, pos, largura);
                seguinte = pos + b.length();
                continue;
            }
            seguinte = -1;
            const QTextFrameFormat ff = f->frameFormat();
            const double borda = ff.border() + ff.padding();
            const double bordas = 2 * (std::abs(ff.border()) + std::abs(ff.padding()));
            const Cadeia dentroCadeia = {
                cadeia.largura + bordas + std::abs(ff.leftMargin()) + std::abs(ff.rightMargin()),
                cadeia.altura + bordas + std::abs(ff.topMargin()) + std::abs(ff.bottomMargin())};
            if (Demais(dentroCadeia, 0, 0)) break;
            double proprio = largura;
            if (ff.width().type() == QTextLength::FixedLength)
                proprio = ff.width().rawValue();
            else if (ff.width().type() == QTextLength::PercentageLength)
                proprio = largura * ff.width().rawValue() / 100;
            const double dentro = proprio - 2 * borda - ff.leftMargin() - ff.rightMargin();
            auto* t = qobject_cast<QTextTable*>(f);
            if (t) {
                celulas_ += qint64(t->rows()) * t->columns() * PesoNivel(nivel);
                if (++tabelas_ > MaxTabelas || nivel + 1 > MaxNivelTabelas || celulas_ > MaxCelulasPonderadas)
                    demais_ = true;
                if (demais_) break;
            }
            double conteudo =
                t ? Tabela(*t, dentro, nivel + 1, dentroCadeia) : Quadro(f->begin(), dentro, nivel, dentroCadeia);
            if (ff.height().type() == QTextLength::FixedLength) conteudo = std::max(conteudo, ff.height().rawValue());
            h += 2 * borda + ff.topMargin() + ff.bottomMargin() + conteudo;
        }
        return h;
    }

private:
    // What the walk reads of a character format, once for each format of the document.
    struct Letra {
        double em = 0;       // the font's size in pixels
        double largura = 0;  // of a character at most, its letter spacing with it
        double palavra = 0;  // word spacing
        bool imagem = false;
        double imagemLargura = 0, imagemAltura = 0;  // those not given: as large as a length may be
        bool lida = false;
    };
    // And of a block format.
    struct Paragrafo {
        double tab = 0;      // the farthest tab stop
        double margens = 0;  // top and bottom
        double recuos = 0;   // what narrows each line, in pixels
        int tipoAltura = 0;  // line height
        double altura = 0;
        bool lido = false;
    };

    // Whether a chain with so much more across and down passes MaxComprimentosAninhados (the
    // walk then stops).
    bool Demais(const Cadeia& c, double largura, double altura) {
        if (c.largura + largura > MaxComprimentosAninhados || c.altura + altura > MaxComprimentosAninhados)
            demais_ = true;
        return demais_;
    }

    // The font's size in pixels.
    double Em(const QTextFormat& f) const {
        double px = 0;
        if (f.hasProperty(QTextFormat::FontPixelSize))
            px = f.intProperty(QTextFormat::FontPixelSize);
        else if (f.hasProperty(QTextFormat::FontPointSize))
            px = f.doubleProperty(QTextFormat::FontPointSize) * 96 / 72;
        else if (padrao_.pointSizeF() > 0)
            px = padrao_.pointSizeF() * 96 / 72;
        else
            px = padrao_.pixelSize();
        return std::max(px, 1.0);
    }
    // Whether Qt's line breaking breaks between a blank and c: not before what closes or
    // follows a word (`) ] ; , . ! ?` and their kind).
    bool QuebraAntes(QChar c) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            switch (u) {
                case ')':
                case ']':
                case '}':
                case ';':
                case ',':
                case '.':
                case ':':
                case '!':
                case '?':
                case '/':
                    return false;
                default:
                    return true;
            }
        }
        if (c.isSurrogate()) return true;
        const auto achado = quebraAntes_.find(u);
        if (achado != quebraAntes_.end()) return achado->second;
        const QString par = QStringLiteral("a ") + c;
        QTextBoundaryFinder linha(QTextBoundaryFinder::Line, par);
        linha.setPosition(2);
        const bool quebra = linha.isAtBoundary();
        quebraAntes_.emplace(u, quebra);
        return quebra;
    }

    // A line is a little taller than its font.
    static double Linha(double em) { return em * 1.25; }

    const QTextFormat& Formato(int k) const {
        static const QTextFormat nenhum;
        return k >= 0 && k < formatos_.size() ? formatos_[k] : nenhum;
    }

    const Letra& LetraDe(int k) {
        const auto i = static_cast<size_t>(std::max(0, k));
        if (i >= letras_.size()) letras_.resize(i + 1);
        Letra& l = letras_[i];
        if (l.lida) return l;
        const QTextFormat& f = Formato(k);
        l.lida = true;
        l.em = Em(f);
        if (f.isImageFormat()) {
            const QTextImageFormat im = f.toImageFormat();
            auto lado = [](double v) { return v > 0 ? v : MaxComprimentoTexto; };
            l.imagem = true;
            l.imagemLargura = lado(im.width());
            l.imagemAltura = lado(im.height());
            return l;
        }
        l.largura = l.em;
        if (f.hasProperty(QTextFormat::FontLetterSpacing)) {
            const double e = f.doubleProperty(QTextFormat::FontLetterSpacing);
            if (f.intProperty(QTextFormat::FontLetterSpacingType) == QFont::AbsoluteSpacing)
                l.largura += std::max(0.0, e);
            else
                l.largura *= std::max(100.0, e) / 100;
        }
        l.palavra = std::max(0.0, f.doubleProperty(QTextFormat::FontWordSpacing));
        return l;
    }

    const Paragrafo& ParagrafoDe(const QTextBlock& b) {
        const int k = b.blockFormatIndex();
        const auto i = static_cast<size_t>(std::max(0, k));
        if (i >= paragrafos_.size()) paragrafos_.resize(i + 1);
        Paragrafo& p = paragrafos_[i];
        if (p.lido) return p;
        const QTextBlockFormat bf = Formato(k).toBlockFormat();
        p.lido = true;
        p.tab = tab_;
        if (bf.hasProperty(QTextFormat::TabPositions))
            for (const QTextOption::Tab& t : bf.tabPositions()) p.tab = std::max(p.tab, t.position);
        p.margens = std::abs(bf.topMargin()) + std::abs(bf.bottomMargin());
        // Qt indents a block by its own steps and its list's, in the document's indent width;
        // the list is the format's own.
        const QTextList* lista = b.textList();
        const double passos = std::abs(bf.indent()) + (lista ? std::abs(lista->format().indent()) : 0);
        p.recuos = std::abs(bf.leftMargin()) + std::abs(bf.rightMargin()) + std::abs(bf.textIndent()) + recuo_ * passos;
        p.tipoAltura = bf.lineHeightType();
        p.altura = bf.lineHeight();
        return p;
    }

    // pos: the block's position.
    double Bloco(const QTextBlock& b, int pos, double largura) {
        const Paragrafo& par = ParagrafoDe(b);
        double fonte = 0, objetos = 0, largo = 0;
        qint64 caracteres = 0, quebras = 0, imagens = 0;
        // The word at the end of what is read of the block; a block no longer than a word may
        // be is not read for it.
        const bool palavras = !palavraLonga_ && b.length() - 1 > MaxCaracteresPalavra;
        qsizetype semQuebra = 0;
        bool depoisDeBranco = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid()) continue;
            const int n = fr.length(), k = fr.charFormatIndex();
            const Letra& l = LetraDe(k);
            corridas_.Trecho(pos, k, Formato(k));
            fonte = std::max(fonte, Linha(l.em));
            caracteres += n;
            if (l.imagem) {
                semQuebra += n;
                depoisDeBranco = false;
                imagens += n;
                imagens_ += n;
                if (imagens > MaxImagensBloco || imagens_ > MaxImagensTexto) demais_ = true;
                objetos += n * l.imagemAltura;
                largo += n * l.imagemLargura;
                pos += n;
                continue;
            }
            const QStringView texto = bruto_.sliced(pos, n);
            corridas_.Letras(texto, pos);
            if (palavras)
                for (const QChar c : texto) {
                    // A break falls after blanks, before what may begin a line.
                    const bool branco = Quebravel(c);
                    if (!branco) semQuebra = depoisDeBranco && QuebraAntes(c) ? 1 : semQuebra + 1;
                    depoisDeBranco = branco;
                    if (semQuebra > MaxCaracteresPalavra) palavraLonga_ = true;
                }
            if (separadores_) quebras += texto.count(QChar::LineSeparator);
            // Blanks widen a line only by a word spacing.
            const qsizetype brancos = l.palavra > 0 ? texto.count(QLatin1Char(' ')) + texto.count(QChar(0xA0)) : 0;
            largo += n * l.largura + brancos * l.palavra + (tabs_ ? texto.count(QLatin1Char('\t')) * par.tab : 0);
            pos += n;
        }
        corridas_.Texto(b);
        if (fonte == 0) fonte = Linha(LetraDe(b.charFormatIndex()).em);
        double linha = fonte;
        const double lh = par.altura;
        switch (par.tipoAltura) {
            case QTextBlockFormat::ProportionalHeight:
                linha = fonte * std::max(lh, 100.0) / 100;
                break;
            case QTextBlockFormat::FixedHeight:
                linha = std::max(fonte, lh);
                break;
            case QTextBlockFormat::MinimumHeight:
                linha = std::max(fonte, lh);
                break;
            case QTextBlockFormat::LineDistanceHeight:
                linha = fonte + std::max(lh, 0.0);
                break;
            default:
                break;
        }
        const double util = largura - par.recuos;
        const double cheias = util > 1 ? std::ceil(2 * largo / util) : static_cast<double>(caracteres);
        const double linhas = 1 + quebras + std::min(static_cast<double>(caracteres), cheias);
        return par.margens + linhas * linha + objetos;
    }

    double Tabela(QTextTable& t, double largura, int nivel, const Cadeia& cadeia) {
        const QTextTableFormat tf = t.format();
        const double espaco = std::abs(tf.cellSpacing()), folga = std::abs(tf.cellPadding());
        const int colunas = std::max(1, t.columns());
        // Columns of a fixed or a proportional width take it; the others share what is left.
        const QList<QTextLength> restricoes = tf.columnWidthConstraints();
        std::vector<double> larguras(colunas, -1);
        double resto = largura - espaco * (colunas + 1);
        int livres = 0;
        for (int k = 0; k < colunas; ++k) {
            const QTextLength l = k < restricoes.size() ? restricoes[k] : QTextLength();
            if (l.type() == QTextLength::FixedLength)
                larguras[k] = std::abs(l.rawValue());
            else if (l.type() == QTextLength::PercentageLength)
                larguras[k] = largura * std::abs(l.rawValue()) / 100;
            else
                ++livres;
            if (larguras[k] >= 0) resto -= larguras[k];
        }
        for (double& l : larguras)
            if (l < 0) l = std::max(resto / std::max(livres, 1), 0.0);
        // A cell's own border, or the table's.
        auto borda = [&](const QTextTableCellFormat& cf, QTextFormat::Property p) {
            return cf.hasProperty(p) ? std::abs(cf.doubleProperty(p)) : std::abs(tf.border());
        };
        auto lado = [&](const QTextTableCellFormat& cf, QTextFormat::Property p) {
            return cf.hasProperty(p) ? std::abs(cf.doubleProperty(p)) : folga;
        };
        // What a row's spacings and its cells' paddings and borders take across: what sits in
        // a cell has the rest.
        double linha = 0;
        for (int r = 0; r < t.rows(); ++r) {
            double l = espaco * (colunas + 1);
            for (int k = 0; k < t.columns(); ++k) {
                const QTextTableCell cel = t.cellAt(r, k);
                if (cel.row() != r || cel.column() != k) continue;
                const QTextTableCellFormat cf = cel.format().toTableCellFormat();
                l += lado(cf, QTextFormat::TableCellLeftPadding) + lado(cf, QTextFormat::TableCellRightPadding) +
                     borda(cf, QTextFormat::TableCellLeftBorder) + borda(cf, QTextFormat::TableCellRightBorder);
            }
            linha = std::max(linha, l);
        }
        if (Demais({cadeia.largura + linha, cadeia.altura}, 0, 0)) return 0;
        double h = espaco;
        for (int r = 0; r < t.rows(); ++r) {
            double maior = 0;
            for (int k = 0; k < t.columns(); ++k) {
                const QTextTableCell cel = t.cellAt(r, k);
                if (cel.row() != r || cel.column() != k) continue;
                const QTextTableCellFormat cf = cel.format().toTableCellFormat();
                auto lado = [&](QTextFormat::Property p) {
                    return cf.hasProperty(p) ? std::abs(cf.doubleProperty(p)) : folga;
                };
                auto borda = [&](QTextFormat::Property p) {
                    return cf.hasProperty(p) ? std::abs(cf.doubleProperty(p)) : std::abs(tf.border());
                };
                const double vertical = lado(QTextFormat::TableCellTopPadding) +
                                        lado(QTextFormat::TableCellBottomPadding) + cf.topBorder() + cf.bottomBorder();
                double dentro = -lado(QTextFormat::TableCellLeftPadding) - lado(QTextFormat::TableCellRightPadding);
                for (int c = k; c < std::min(colunas, k + cel.columnSpan()); ++c) dentro += larguras[c];
                // Across, what the row takes; down, the spacing on both sides of the cell, its
                // paddings and borders.
                const Cadeia naCelula = {cadeia.largura + linha, cadeia.altura + 2 * espaco +
                                                                     lado(QTextFormat::TableCellTopPadding) +
                                                                     lado(QTextFormat::TableCellBottomPadding) +
                                                                     borda(QTextFormat::TableCellTopBorder) +
                                                                     borda(QTextFormat::TableCellBottomBorder)};
                if (Demais(naCelula, 0, 0)) return h;
                maior = std::max(maior, vertical + Quadro(cel.begin(), dentro, nivel, naCelula));
            }
            h += maior + espaco;
        }
        return h;
    }

    QStringView bruto_;
    const QList<QTextFormat> formatos_;
    // Whether the text holds any tab, any line separator.
    const bool tabs_, separadores_;
    std::vector<Letra> letras_;
    std::vector<Paragrafo> paragrafos_;
    std::unordered_map<char16_t, bool> quebraAntes_;
    QFont padrao_;
    double tab_;
    double recuo_;
    qint64 tabelas_ = 0, celulas_ = 0, imagens_ = 0, impresso_ = 0;
    bool demais_ = false, palavraLonga_ = false;
    Corridas corridas_;
};

// Leaves the pieces out of the document, the last first; whether there were any.
bool Remover(QTextDocument& doc, const std::vector<Corte>& cortes) {
    if (cortes.empty()) return false;
    const bool desfazer = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    QTextCursor c(&doc);
    c.beginEditBlock();
    for (auto it = cortes.rbegin(); it != cortes.rend(); ++it) {
        c.setPosition(static_cast<int>(it->ini));
        c.setPosition(static_cast<int>(it->fim), QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    c.endEditBlock();
    doc.setUndoRedoEnabled(desfazer);
    return true;
}

// Qt's wrap at word boundaries looks for the end of a word again for every line the word
// fills: a word of tens of thousands of characters takes seconds. A text with a word far
// longer than any line wraps anywhere instead; real reports keep their wrap.
void QuebrarEmQualquerPonto(QTextDocument& doc) {
    QTextOption o = doc.defaultTextOption();
    o.setWrapMode(QTextOption::WrapAnywhere);
    doc.setDefaultTextOption(o);
}

// Whether the document's layout at the narrowest width stays within the height bound, and
// everything else the walk judges within its own; if so, the runs past theirs are left out
// (cortou then set; the height, counted with them, stays a bound) and a text with a word
// longer than any line wraps anywhere. bruto: the document's raw text.
bool Cabe(QTextDocument& doc, QStringView bruto, bool& cortou) {
    AlturaTexto a(doc, bruto);
    const double h = 2 * doc.documentMargin() + a.Quadro(doc.rootFrame()->begin(), LarguraMinimaTexto);
    if (a.Demais() || h > MaxAlturaTexto) return false;
    if (Remover(doc, a.Cortes())) cortou = true;
    if (a.PalavraLonga()) QuebrarEmQualquerPonto(doc);
    return true;
}

// Every character's format merged with tudo, as selecting the whole text and merging it would.
void Mesclar(QTextDocument& doc, const QTextCharFormat& tudo) {
    if (tudo.properties().isEmpty()) return;
    QTextCursor c(&doc);
    c.setPosition(std::max(0, doc.characterCount() - 1), QTextCursor::KeepAnchor);
    c.mergeCharFormat(tudo);
}

// --- Marks and direction controls -------------------------------------------------------------

// Embeddings, overrides and isolates open a level of direction; PDF and PDI close one.
int Direcao(char32_t c) {
    switch (c) {
        case 0x202A:
        case 0x202B:
        case 0x202D:
        case 0x202E:
        case 0x2066:
        case 0x2067:
        case 0x2068:
            return 1;
        case 0x202C:
        case 0x2069:
            return -1;
        default:
            return 0;
    }
}

// Where s holds marks past MaxMarcasCombinantes after a base, or direction controls past
// what a block may nest and hold (a line break, a paragraph's end or a frame's bounds end a
// block) and the whole of s may hold, in order. A
// closing control goes with the opening one it closes; one that closes nothing goes.
void Excedentes(QStringView s, std::vector<Corte>& cortes) {
    int marcas = 0, nivel = 0, mantidos = 0, noTexto = 0;
    std::vector<bool> abertos;  // for each level open, whether its control stays
    auto cortar = [&](qsizetype i, qsizetype n) {
        if (!cortes.empty() && cortes.back().fim == i)
            cortes.back().fim += n;
        else
            cortes.push_back({i, i + n});
    };
    for (qsizetype i = 0; i < s.size();) {
        char32_t c = s[i].unicode();
        qsizetype n = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            n = 2;
        }
        if (c < 0x300) {
            marcas = 0;
            if (c == '\n' || c == '\r') {
                nivel = mantidos = 0;
                abertos.clear();
            }
        } else if (Combinante(c)) {
            if (++marcas > MaxMarcasCombinantes) cortar(i, n);
        } else {
            marcas = 0;
            if (c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1) {
                nivel = mantidos = 0;
                abertos.clear();
            } else if (const int d = Direcao(c); d > 0) {
                const bool fica = nivel < MaxNivelDirecao && mantidos < MaxControlesDirecaoBloco &&
                                  noTexto < MaxControlesDirecaoTexto;
                abertos.push_back(fica);
                if (fica)
                    ++nivel, ++mantidos, ++noTexto;
                else
                    cortar(i, n);
            } else if (d < 0) {
                const bool fica = !abertos.empty() && abertos.back();
                if (!abertos.empty()) abertos.pop_back();
                if (fica)
                    --nivel;
                else
                    cortar(i, n);
            }
        }
        i += n;
    }
}

// Whether s holds a character from U+0300 on but those that bound blocks and frames: every mark
// and direction control is one.
bool AlemDoLatim(QStringView s) {
    const char16_t* c = s.utf16();
    for (qsizetype i = 0; i < s.size();) {
        // Latin-1 four characters at a time.
        if (i + 4 <= s.size() && !(Quatro(c + i) & 0xFF00FF00FF00FF00ULL)) {
            i += 4;
            continue;
        }
        const char16_t u = c[i++];
        if (u >= 0x300 && u != 0x2029 && (u & 0xFFFE) != 0xFDD0) return true;
    }
    return false;
}

// Every block's marks and direction controls past the bounds left out; whether any were.
// bruto: the document's raw text afterwards, a character for each position.
bool LimitarCombinacoes(QTextDocument& doc, QString& bruto) {
    std::vector<Corte> cortes;
    bruto = doc.toRawText();
    if (!AlemDoLatim(bruto)) return false;
    Excedentes(bruto, cortes);
    if (!Remover(doc, cortes)) return false;
    bruto = doc.toRawText();
    return true;
}

// Whether f is a table or sits in a table's cell, at any depth.
bool EmTabela(const QTextFrame* f) {
    for (; f; f = f->parentFrame())
        if (qobject_cast<const QTextTable*>(f)) return true;
    return false;
}

// What a page of the printout gives each part of a line's place, of its height: the frames
// and cells around the line (their borders, paddings, spacings and margins, above and below)
// a fifth, and the line the rest: a font a quarter (its line a third). A picture takes what
// is left of the page beside the frames and the descent of the text's largest font. Every
// line then fits between them on one page, and Qt's pages move it whole; a table's header
// rows repeat above its lines where they fit beside them (TextoPaginado).
constexpr double ParteCadeia = 0.2, ParteFonte = 0.25;

// The format with no font or line height too tall for a page of that height, and its frame's
// and cell's lengths scaled by cadeia.
QTextFormat NaPagina(QTextFormat f, double pagina, double cadeia) {
    const double fonte = pagina * ParteFonte;
    if (f.hasProperty(QTextFormat::FontPointSize) && f.doubleProperty(QTextFormat::FontPointSize) * 96 / 72 > fonte)
        f.setProperty(QTextFormat::FontPointSize, fonte * 72 / 96);
    if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > fonte)
        f.setProperty(QTextFormat::FontPixelSize, std::max(1, static_cast<int>(fonte)));
    if (f.isBlockFormat()) {
        const int tipo = f.intProperty(QTextFormat::LineHeightType);
        if ((tipo == QTextBlockFormat::FixedHeight || tipo == QTextBlockFormat::MinimumHeight) &&
            f.doubleProperty(QTextFormat::LineHeight) > fonte)
            f.setProperty(QTextFormat::LineHeight, fonte);
    }
    if (cadeia < 1)
        for (const int p :
             {int(QTextFormat::FrameBorder), int(QTextFormat::FrameMargin), int(QTextFormat::FrameTopMargin),
              int(QTextFormat::FrameBottomMargin), int(QTextFormat::FramePadding), int(QTextFormat::TableCellSpacing),
              int(QTextFormat::TableCellPadding), int(QTextFormat::TableCellTopPadding),
              int(QTextFormat::TableCellBottomPadding), int(QTextFormat::TableCellTopBorder),
              int(QTextFormat::TableCellBottomBorder)})
            if (f.hasProperty(p)) f.setProperty(p, f.doubleProperty(p) * cadeia);
    return f;
}

// What a frame itself takes above and below a line in it, as Qt's pages count it: its margins,
// borders and paddings, and a table's cell the spacing and border on both sides and its
// paddings.
double Propria(QTextFrame* f) {
    const QTextFrameFormat ff = f->frameFormat();
    double aqui = std::abs(ff.topMargin()) + std::abs(ff.bottomMargin()) + 2 * (std::abs(ff.border()) + std::abs(ff.padding()));
    if (auto* t = qobject_cast<QTextTable*>(f)) {
        const QTextTableFormat tf = t->format();
        double folgas = 2 * std::abs(tf.cellPadding());
        for (int r = 0; r < t->rows(); ++r)
            for (int k = 0; k < t->columns(); ++k) {
                const QTextTableCell cel = t->cellAt(r, k);
                if (cel.row() != r || cel.column() != k) continue;
                const QTextTableCellFormat cf = cel.format().toTableCellFormat();
                const auto lado = [&](QTextFormat::Property p) {
                    return cf.hasProperty(p) ? std::abs(cf.doubleProperty(p)) : std::abs(tf.cellPadding());
                };
                folgas = std::max(folgas, lado(QTextFormat::TableCellTopPadding) +
                                              lado(QTextFormat::TableCellBottomPadding) +
                                              std::abs(cf.doubleProperty(QTextFormat::TableCellTopBorder)) +
                                              std::abs(cf.doubleProperty(QTextFormat::TableCellBottomBorder)));
            }
        aqui += 2 * (std::abs(tf.cellSpacing()) + std::abs(tf.border())) + folgas;
    }
    return aqui;
}

// The most the frames and cells around any line of f take above and below it. fora: what the
// frames around f take.
double Cadeia(QTextFrame* f, double fora) {
    const double aqui = fora + Propria(f);
    double maior = aqui;
    for (QTextFrame* q : f->childFrames()) maior = std::max(maior, Cadeia(q, aqui));
    return maior;
}

}  // namespace

void PrepararPaginas(QTextDocument& doc, double pagina, double largura) {
    if (!(pagina > 0)) return;
    const double cadeia = Cadeia(doc.rootFrame(), 0);
    const double escala = cadeia > pagina * ParteCadeia ? pagina * ParteCadeia / cadeia : 1;
    // Under a picture in a line, the descent and leading of the largest font of the text
    // (within its bound), the line's height as many times over as a block's line spacing
    // makes it.
    const QImage tela(1, 1, QImage::Format_RGB32);
    double folga = 0, vezes = 1;
    for (const QTextFormat& f : doc.allFormats()) {
        if (f.isCharFormat()) {
            QFont fonte = f.toCharFormat().font().resolve(doc.defaultFont());
            if (fonte.pointSizeF() * 96 / 72 > pagina * ParteFonte) fonte.setPointSizeF(pagina * ParteFonte * 72 / 96);
            if (fonte.pixelSize() > pagina * ParteFonte) fonte.setPixelSize(std::max(1, int(pagina * ParteFonte)));
            const QFontMetricsF m(fonte, &tela);
            folga = std::max(folga, m.descent() + std::max(0.0, m.leading()));
        } else if (f.isBlockFormat() &&
                   f.intProperty(QTextFormat::LineHeightType) == QTextBlockFormat::ProportionalHeight) {
            vezes = std::max(vezes, f.doubleProperty(QTextFormat::LineHeight) / 100);
        }
    }
    Reformatar(
        doc, [&](const QTextFormat& f) { return NaPagina(f, pagina, escala); }, false);
    // Each picture within what its page leaves it beside the frames around it, and within the
    // text's width (Qt sizes a picture in whole pixels).
    struct Figura {
        int ini, fim;
        QTextImageFormat im;
    };
    std::vector<Figura> figuras;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.charFormat().isImageFormat()) continue;
            QTextImageFormat im = fr.charFormat().toImageFormat();
            double em = 0;
            for (QTextFrame* q = QTextCursor(b).currentFrame(); q; q = q->parentFrame()) em += Propria(q);
            if (auto* q = qobject_cast<QTextFrame*>(doc.objectForFormat(im)); q && q != doc.rootFrame())
                em += Propria(q);
            const double alta = std::max(1.0, (pagina - em * escala) / vezes - folga - 1);
            const double fator = std::min(alta / im.height(), std::floor(largura) / im.width());
            if (!(fator < 1)) continue;
            im.setWidth(std::max(1.0, im.width() * fator));
            im.setHeight(std::max(1.0, im.height() * fator));
            figuras.push_back({fr.position(), fr.position() + fr.length(), im});
        }
    if (!figuras.empty()) {
        QTextCursor c(&doc);
        c.beginEditBlock();
        for (const Figura& f : figuras) {
            c.setPosition(f.ini);
            c.setPosition(f.fim, QTextCursor::KeepAnchor);
            c.setCharFormat(f.im);
        }
        c.endEditBlock();
    }
    const auto quebras = [](QTextFormat::PageBreakFlags p) {
        return int(bool(p & QTextFormat::PageBreak_AlwaysBefore)) + int(bool(p & QTextFormat::PageBreak_AlwaysAfter));
    };
    int pedidas = 0;
    std::vector<int> blocos;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int n = quebras(b.blockFormat().pageBreakPolicy());
        if (n > 0 && (EmTabela(QTextCursor(b).currentFrame()) || (pedidas += n) > MaxPaginasLaudo + 1))
            blocos.push_back(b.position());
    }
    std::vector<QTextFrame*> quadros, sem;
    JuntarListas(doc.rootFrame(), quadros);
    for (QTextFrame* q : quadros) {
        const int n = quebras(q->frameFormat().pageBreakPolicy());
        if (n > 0 && (EmTabela(q->parentFrame()) || (pedidas += n) > MaxPaginasLaudo + 1)) sem.push_back(q);
    }
    if (blocos.empty() && sem.empty()) return;
    QTextCursor c(&doc);
    c.beginEditBlock();
    for (const int pos : blocos) {
        c.setPosition(pos);
        QTextBlockFormat bf = c.blockFormat();
        bf.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        c.setBlockFormat(bf);
    }
    for (QTextFrame* q : sem) {
        QTextFrameFormat ff = q->frameFormat();
        ff.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        if (auto* t = qobject_cast<QTextTable*>(q))
            t->setFormat(ff.toTableFormat());
        else
            q->setFrameFormat(ff);
    }
    c.endEditBlock();
}

bool LimitarCombinacoes(QString& s) {
    std::vector<Corte> cortes;
    Excedentes(s, cortes);
    if (cortes.empty()) return false;
    QString r;
    r.reserve(s.size());
    qsizetype de = 0;
    for (const Corte& k : cortes) {
        r += QStringView(s).sliced(de, k.ini - de);
        de = k.fim;
    }
    r += QStringView(s).sliced(de);
    s = std::move(r);
    return true;
}

bool Concluir(QTextDocument& doc, const QTextCharFormat& tudo, bool mesclar, bool* cortado) {
    if (mesclar) Mesclar(doc, tudo);
    QString bruto;
    bool cortou = LimitarCombinacoes(doc, bruto);
    if (cortado) *cortado = cortou;
    LimitarComprimentos(doc);
    LimitarFlutuantes(doc);
    if (Cabe(doc, bruto, cortou)) {
        if (cortado) *cortado = cortou;
        return true;
    }
    QString texto = doc.toPlainText();
    texto.remove(QChar::ObjectReplacementCharacter);
    doc.clear();
    if (LerPlano(doc, std::move(texto))) {
        Mesclar(doc, tudo);
        LimitarComprimentos(doc);
        if (Cabe(doc, doc.toRawText(), cortou)) {
            if (cortado) *cortado = cortou;
            return true;
        }
    }
    doc.clear();
    return false;
}

}  // namespace lumeno
