#include "platform/texto_formatado.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextList>
#include <QTextOption>
#include <QTextTable>
#include <QUrl>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/cp1252.h"
#include "base/paths.h"
#include "platform/html_reescrito.h"
#include "platform/limites_texto.h"
#include "platform/picbuf.h"

namespace lumeno {

QVariant RecursoVazio(int tipo) {
    if (tipo != QTextDocument::ImageResource) return {};
    QImage img(1, 1, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// --- Pictures a text names -----------------------------------------------------------------

ImagensTexto::ImagensTexto(QString pasta) : pasta_(std::move(pasta)) {}

QImage ImagensTexto::Imagem(const QUrl& nome) {
    const QString chave = nome.toString();
    if (const auto it = porNome_.constFind(chave); it != porNome_.constEnd()) return *it;
    const QImage img = Ler(nome);
    porNome_.insert(chave, img);
    return img;
}

QImage ImagensTexto::Ler(const QUrl& nome) {
    // The path the name stands for: a local one, a drive letter's, or one in the report's
    // folder; any other scheme (data, http, a resource of the program) names no file.
    const QString esquema = nome.scheme();
    QString caminho;
    if (esquema.isEmpty())
        caminho = nome.path(QUrl::FullyDecoded);
    else if (esquema.compare(QLatin1StringView("file"), Qt::CaseInsensitive) == 0)
        caminho = nome.toLocalFile();
    else if (esquema.size() == 1 && esquema[0].isLetter())
        caminho = esquema + QLatin1Char(':') + nome.path(QUrl::FullyDecoded);
    else
        return {};
    caminho = BarrasNormais(caminho);
    if (caminho.isEmpty()) return {};
    const bool drive = caminho.size() >= 2 && caminho[1] == QLatin1Char(':') && caminho[0].isLetter();
    if (!drive && !caminho.startsWith(QLatin1Char('/'))) {
        if (pasta_.isEmpty()) return {};
        caminho = AddBarraDir(pasta_) + caminho;
    }
    if (arquivos_ >= MaxArquivosImagemTexto) return {};
    ++arquivos_;
    int32_t erro = 0;
    const QFileInfo fi(CaminhoReal(caminho, &erro));
    // A device, a pipe or a folder is no picture, whatever it is named.
    if (erro != 0 || !fi.isFile()) return {};
    const QString arquivo = fi.canonicalFilePath();
    if (const auto it = porArquivo_.constFind(arquivo); it != porArquivo_.constEnd()) return *it;
    QImage img;
    const qint64 resta = std::min<qint64>(kMaxPixelsImagem, MaxPixelsImagensTexto - pixels_);
    if (resta <= 0 || !LerImagemArquivo(arquivo, img, resta)) img = QImage();
    pixels_ += qint64(img.width()) * img.height();
    const int lado = static_cast<int>(MaxComprimentoTexto);
    if (img.width() > lado || img.height() > lado)
        img = img.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    porArquivo_.insert(arquivo, img);
    return img;
}

void DocTexto::SetImagens(std::shared_ptr<ImagensTexto> imagens) { imagens_ = std::move(imagens); }

QVariant DocTexto::Recurso(int tipo, const QUrl& nome) {
    if (tipo == QTextDocument::ImageResource && imagens_) {
        QImage img = imagens_->Imagem(nome);
        if (!img.isNull()) return img;
    }
    return RecursoVazio(tipo);
}

std::unique_ptr<DocTexto> DocTexto::Copia(const QTextDocument& doc) {
    auto c = std::make_unique<DocTexto>();
    if (const auto* t = dynamic_cast<const DocTexto*>(&doc)) c->imagens_ = t->imagens_;
    // What Qt's own copy of a document takes, into one that reads pictures as this one does;
    // but the page size: with one, every change of the copy would lay it all out again.
    c->setDefaultFont(doc.defaultFont());
    c->setDefaultStyleSheet(doc.defaultStyleSheet());
    c->setDefaultTextOption(doc.defaultTextOption());
    c->setIndentWidth(doc.indentWidth());
    c->setMetaInformation(QTextDocument::DocumentTitle, doc.metaInformation(QTextDocument::DocumentTitle));
    if (!doc.isEmpty()) QTextCursor(c.get()).insertFragment(QTextDocumentFragment(&doc));
    c->rootFrame()->setFrameFormat(doc.rootFrame()->frameFormat());
    return c;
}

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

}  // namespace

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

// --- The budget of each form -------------------------------------------------------------

// Counts the lines of a plain text (any line break), its characters and its longest line.
template <class Texto>
MedidaTexto MedirPlano(const Texto& s) {
    MedidaTexto m;
    const qsizetype n = s.size();
    m.caracteres = n;
    m.blocos = 1;
    qsizetype ini = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = s[i];
        if (c != '\r' && c != '\n') continue;
        m.caracteresBloco = std::max<qint64>(m.caracteresBloco, i - ini);
        if (c == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
        ini = i + 1;
        ++m.blocos;
    }
    m.caracteresBloco = std::max<qint64>(m.caracteresBloco, n - ini);
    return m;
}

// The plain text, any line break, one paragraph a line; false (nothing read) past the budget.
bool LerPlano(QTextDocument& doc, QString s) {
    if (!DentroDoOrcamento(MedirPlano(s))) return false;
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    doc.setPlainText(s);
    return true;
}

// Fills doc from the HTML text as we write it again (platform/html_reescrito.h); a text past
// the budget is read without its markup, and within the same bounds: false (nothing read)
// past them.
bool LerHtml(QTextDocument& doc, const QByteArray& d) {
    if (d.size() > MaxBytesDecodificados) return false;
    QString html;
    const QByteArray ini = d.left(2048).toLower();
    if (d.startsWith("\xEF\xBB\xBF"))
        html = QString::fromUtf8(d.mid(3));
    else if (ini.contains("charset=utf-8") || ini.contains("charset=\"utf-8") || ini.contains("charset='utf-8"))
        html = QString::fromUtf8(d);
    else
        html = FromCp1252(d);
    // The markup as we write it again, with its tables, then without them; past the budget
    // either way, the text alone.
    if (html.size() <= MaxCaracteresHtml) {
        const HtmlLido lido(html, PesoEstilo(doc.defaultStyleSheet()));
        for (const bool tabelas : {true, false}) {
            if (!lido.Marcado()) break;
            const HtmlReescrito r = lido.Escrever(tabelas);
            if (DentroDoOrcamento(r.medida)) {
                doc.setHtml(r.html);
                return true;
            }
            if (!r.tabelas) break;
        }
    }
    QString texto;
    const bool cabe = TextoDoHtml(html, texto);
    html = QString();
    return cabe && LerPlano(doc, texto);
}

// Runs of at least four printable characters, single-byte or UTF-16LE, one paragraph each;
// false (nothing read) past the budget.
bool Reconstruir(QTextDocument& doc, const QByteArray& d) {
    struct Trecho {
        qsizetype ini, n;
        bool largo;  // UTF-16LE
    };
    std::vector<Trecho> trechos;
    const QString aviso = QString::fromUtf8(AvisoReconstruido);
    MedidaTexto m;
    m.blocos = 1;
    m.caracteres = m.caracteresBloco = aviso.size();
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData());
    const qsizetype n = d.size();
    qsizetype i = 0;
    auto guardar = [&](qsizetype k, bool largo) {
        trechos.push_back({i, k, largo});
        ++m.blocos;
        m.caracteres += k + 1;
        m.caracteresBloco = std::max<qint64>(m.caracteresBloco, k);
        return DentroDoOrcamento(m);
    };
    while (i < n) {
        qsizetype k = 0;
        while (i + 2 * k + 1 < n && p[i + 2 * k + 1] == 0 && ImprimivelCp1252(p[i + 2 * k])) ++k;
        if (k >= 4) {
            if (!guardar(k, true)) return false;
            i += 2 * k;
            continue;
        }
        k = 0;
        while (i + k < n && ImprimivelCp1252(p[i + k])) ++k;
        if (k >= 4) {
            if (!guardar(k, false)) return false;
            i += k;
        } else {
            i += std::max<qsizetype>(k, 1);
        }
    }
    QTextCursor c(&doc);
    QTextCharFormat it;
    it.setFontItalic(true);
    c.insertText(aviso, it);
    const QTextCharFormat normal;
    for (const Trecho& t : trechos) {
        QString s;
        if (t.largo) {
            s.resize(t.n);
            for (qsizetype j = 0; j < t.n; ++j) s[j] = QChar(p[t.ini + 2 * j]);
        } else {
            s = FromCp1252(d.mid(t.ini, t.n));
        }
        c.insertBlock();
        c.insertText(s, normal);
    }
    return true;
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

// Every format of the document with a length past the bounds brought within them, before
// anything is laid out.
void LimitarComprimentos(QTextDocument& doc) {
    const QList<QTextFormat> formatos = doc.allFormats();
    std::vector<QTextFormat> novos(formatos.size());
    std::vector<bool> mudou(formatos.size(), false);
    bool algum = false;
    for (qsizetype i = 0; i < formatos.size(); ++i) {
        novos[i] = ImagemDimensionada(doc, Limitado(formatos[i]));
        mudou[i] = !(novos[i] == formatos[i]);
        algum = algum || mudou[i];
    }
    if (!algum) return;
    auto trocado = [&](int k) { return k >= 0 && k < static_cast<int>(mudou.size()) && mudou[k]; };
    struct Trecho {
        int ini, fim, formato;
    };
    std::vector<Trecho> blocos, caracteres, caracteresBloco;
    std::vector<QTextList*> listas;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (trocado(b.blockFormatIndex())) blocos.push_back({b.position(), b.position(), b.blockFormatIndex()});
        if (trocado(b.charFormatIndex())) caracteresBloco.push_back({b.position(), b.position(), b.charFormatIndex()});
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (fr.isValid() && trocado(fr.charFormatIndex()))
                caracteres.push_back({fr.position(), fr.position() + fr.length(), fr.charFormatIndex()});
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

// A height the document cannot pass when laid out at the narrowest width, from its lengths
// alone: every block's lines at its tallest font, its pictures one under another, each
// table's rows at their tallest cell, each cell as wide as its column's share of the table.
// A line holds a character at least, and of what follows in the block as much as half its
// width fills: a character is at most an em wide with its letter spacing, a blank adds the
// word spacing, a tab reaches the next tab stop, a picture of no given size is as large as a
// length may be.
class AlturaTexto {
public:
    explicit AlturaTexto(const QTextDocument& doc)
        : padrao_(doc.defaultFont()), tab_(std::max(doc.defaultTextOption().tabStopDistance(), 80.0)) {}

    double Quadro(QTextFrame::iterator it, double largura) const {
        double h = 0;
        for (; !it.atEnd(); ++it) {
            QTextFrame* f = it.currentFrame();
            if (!f) {
                h += Bloco(it.currentBlock(), largura);
                continue;
            }
            const QTextFrameFormat ff = f->frameFormat();
            const double borda = ff.border() + ff.padding();
            double proprio = largura;
            if (ff.width().type() == QTextLength::FixedLength) proprio = ff.width().rawValue();
            else if (ff.width().type() == QTextLength::PercentageLength) proprio = largura * ff.width().rawValue() / 100;
            const double dentro = proprio - 2 * borda - ff.leftMargin() - ff.rightMargin();
            auto* t = qobject_cast<QTextTable*>(f);
            double conteudo = t ? Tabela(*t, dentro) : Quadro(f->begin(), dentro);
            if (ff.height().type() == QTextLength::FixedLength) conteudo = std::max(conteudo, ff.height().rawValue());
            h += 2 * borda + ff.topMargin() + ff.bottomMargin() + conteudo;
        }
        return h;
    }

private:
    // The font's size in pixels.
    double Em(const QTextCharFormat& f) const {
        double px = 0;
        if (f.hasProperty(QTextFormat::FontPixelSize))
            px = f.intProperty(QTextFormat::FontPixelSize);
        else if (f.hasProperty(QTextFormat::FontPointSize))
            px = f.fontPointSize() * 96 / 72;
        else if (padrao_.pointSizeF() > 0)
            px = padrao_.pointSizeF() * 96 / 72;
        else
            px = padrao_.pixelSize();
        return std::max(px, 1.0);
    }
    // A line is a little taller than its font.
    static double Linha(double em) { return em * 1.25; }

    double Bloco(const QTextBlock& b, double largura) const {
        const QTextBlockFormat bf = b.blockFormat();
        double tab = tab_;
        if (bf.hasProperty(QTextFormat::TabPositions))
            for (const QTextOption::Tab& t : bf.tabPositions()) tab = std::max(tab, t.position);
        double fonte = 0, objetos = 0, largo = 0;
        qint64 caracteres = 0, quebras = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid()) continue;
            const QTextCharFormat cf = fr.charFormat();
            const double em = Em(cf);
            fonte = std::max(fonte, Linha(em));
            caracteres += fr.length();
            if (cf.isImageFormat()) {
                const QTextImageFormat im = cf.toImageFormat();
                auto lado = [](double v) { return v > 0 ? v : MaxComprimentoTexto; };
                objetos += fr.length() * lado(im.height());
                largo += fr.length() * lado(im.width());
                continue;
            }
            double letra = em;
            if (cf.hasProperty(QTextFormat::FontLetterSpacing)) {
                if (cf.fontLetterSpacingType() == QFont::AbsoluteSpacing)
                    letra += std::max(0.0, cf.fontLetterSpacing());
                else
                    letra *= std::max(100.0, cf.fontLetterSpacing()) / 100;
            }
            const double palavra = std::max(0.0, cf.fontWordSpacing());
            const QString texto = fr.text();
            quebras += texto.count(QChar::LineSeparator);
            // Blanks widen a line only by a word spacing.
            const qsizetype brancos = palavra > 0 ? texto.count(QLatin1Char(' ')) + texto.count(QChar(0xA0)) : 0;
            largo += fr.length() * letra + brancos * palavra + texto.count(QLatin1Char('\t')) * tab;
        }
        if (fonte == 0) fonte = Linha(Em(b.charFormat()));
        double linha = fonte;
        const double lh = bf.lineHeight();
        switch (bf.lineHeightType()) {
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
        const double util = largura - std::abs(bf.leftMargin()) - std::abs(bf.rightMargin()) -
                            std::abs(bf.textIndent()) - 40.0 * std::abs(bf.indent());
        const double cheias = util > 1 ? std::ceil(2 * largo / util) : static_cast<double>(caracteres);
        const double linhas = 1 + quebras + std::min(static_cast<double>(caracteres), cheias);
        return std::abs(bf.topMargin()) + std::abs(bf.bottomMargin()) + linhas * linha + objetos;
    }

    double Tabela(QTextTable& t, double largura) const {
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
            if (l.type() == QTextLength::FixedLength) larguras[k] = std::abs(l.rawValue());
            else if (l.type() == QTextLength::PercentageLength) larguras[k] = largura * std::abs(l.rawValue()) / 100;
            else ++livres;
            if (larguras[k] >= 0) resto -= larguras[k];
        }
        for (double& l : larguras)
            if (l < 0) l = std::max(resto / std::max(livres, 1), 0.0);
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
                const double vertical = lado(QTextFormat::TableCellTopPadding) +
                                        lado(QTextFormat::TableCellBottomPadding) + cf.topBorder() + cf.bottomBorder();
                double dentro = -lado(QTextFormat::TableCellLeftPadding) - lado(QTextFormat::TableCellRightPadding);
                for (int c = k; c < std::min(colunas, k + cel.columnSpan()); ++c) dentro += larguras[c];
                maior = std::max(maior, vertical + Quadro(cel.begin(), dentro));
            }
            h += maior + espaco;
        }
        return h;
    }

    QFont padrao_;
    double tab_;
};

double AlturaEstimada(const QTextDocument& doc) {
    return 2 * doc.documentMargin() + AlturaMaximaTexto(doc, LarguraMinimaTexto);
}

// Every character's format merged with tudo, as selecting the whole text and merging it would.
void Mesclar(QTextDocument& doc, const QTextCharFormat& tudo) {
    if (tudo.properties().isEmpty()) return;
    QTextCursor c(&doc);
    c.setPosition(std::max(0, doc.characterCount() - 1), QTextCursor::KeepAnchor);
    c.mergeCharFormat(tudo);
}

// Whether some block holds more than MaxCaracteresPalavra characters without a blank; a
// block no longer than that is not read.
bool PalavraLongaDemais(const QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.length() - 1 <= MaxCaracteresPalavra) continue;
        qsizetype atual = 0;
        for (const QChar c : b.text())
            if ((atual = c.isSpace() ? 0 : atual + 1) > MaxCaracteresPalavra) return true;
    }
    return false;
}

// Qt's wrap at word boundaries looks for the end of a word again for every line the word
// fills: a word of tens of thousands of characters takes seconds. A text with a word far
// longer than any line wraps anywhere instead; real reports keep their wrap.
void AjustarQuebra(QTextDocument& doc) {
    if (!PalavraLongaDemais(doc)) return;
    QTextOption o = doc.defaultTextOption();
    o.setWrapMode(QTextOption::WrapAnywhere);
    doc.setDefaultTextOption(o);
}

// A built document brought within the lengths; one that would still lay out taller than the
// bound is its text at the standard size. False (the document emptied) past the budget.
bool Concluir(QTextDocument& doc, const QTextCharFormat& tudo, bool mesclar) {
    if (mesclar) Mesclar(doc, tudo);
    LimitarComprimentos(doc);
    if (AlturaEstimada(doc) <= MaxAlturaTexto) {
        AjustarQuebra(doc);
        return true;
    }
    QString texto = doc.toPlainText();
    texto.remove(QChar::ObjectReplacementCharacter);
    doc.clear();
    if (LerPlano(doc, std::move(texto))) {
        Mesclar(doc, tudo);
        LimitarComprimentos(doc);
        if (AlturaEstimada(doc) <= MaxAlturaTexto) {
            AjustarQuebra(doc);
            return true;
        }
    }
    doc.clear();
    return false;
}

// The document's layout is off while it is built and judged.
class SemLayout {
public:
    explicit SemLayout(QTextDocument& doc) : doc_(doc), antes_(doc.isLayoutEnabled()) { doc.setLayoutEnabled(false); }
    ~SemLayout() { doc_.setLayoutEnabled(antes_); }
    SemLayout(const SemLayout&) = delete;
    SemLayout& operator=(const SemLayout&) = delete;

private:
    QTextDocument& doc_;
    bool antes_;
};

// --- RTF reader -----------------------------------------------------------------------

struct EstadoRtf {
    bool negrito = false, italico = false, sublinhado = false;
    int cor = 0;            // index in the colour table, 0 the default
    int meiosPontos = 24;   // \fs
    int uc = 1;
    bool pular = false;     // a destination we do not show
    bool tabCores = false;
    bool tabFontes = false;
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
            if (st.tabFontes) {
                // Fonts are not kept; their entries are counted as the colours' are.
                if (c == ';') Entrada(fontes_);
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
            Contar(i - ini);
        }
        if (demais_) return false;
        Descarregar();
        // A closing \par leaves an empty paragraph that is no part of the text.
        if (paragrafos_ > 0 && cur_.block().length() <= 1 && cur_.block().next() == doc_.end()) {
            cur_.deletePreviousChar();
        }
        return true;
    }

private:
    void Palavra(EstadoRtf& st, QByteArrayView w, bool temParam, long long p, bool estrela, int& pularChars) {
        static const QByteArrayView destinos[] = {
            "stylesheet", "info", "pict", "object", "header", "footer", "headerl",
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
        if (w == "fonttbl") {
            st.tabFontes = true;
            st.pular = true;
            fontes_ = 0;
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
        else if (w == "fs")
            st.meiosPontos = static_cast<int>(
                std::clamp<long long>(temParam ? p : 24, 2, static_cast<long long>(2 * TamFonteMaxLido)));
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
        caracteresBloco_ = 0;
        Contar(1);
    }

    // Characters put in the text, and whether it is still within the budget.
    void Contar(qint64 n) {
        caracteres_ += n;
        caracteresBloco_ += n;
        demais_ = demais_ || paragrafos_ >= MaxBlocosTexto || trechos_ > MaxTrechosTexto ||
                  caracteres_ > MaxCaracteresTexto || caracteresBloco_ > MaxCaracteresBloco;
    }

    // Characters gather into one run while their format stays the same.
    void Texto(const EstadoRtf& st, QChar ch) {
        const int cor = (st.cor > 0 && st.cor < static_cast<int>(cores_.size()) && cores_[st.cor].isValid()) ? st.cor : 0;
        const Run r{st.negrito, st.italico, st.sublinhado, cor, st.meiosPontos};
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
        ++trechos_;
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
    int paragrafos_ = 0;
    qint64 caracteres_ = 0, caracteresBloco_ = 0, trechos_ = 0;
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

FormatoTexto DetectarFormato(const QByteArray& dados) {
    if (dados.isEmpty()) return FormatoTexto::Vazio;
    const QByteArray ini = InicioMinusculo(dados, 16);
    if (ini.startsWith("{\\rtf")) return FormatoTexto::Rtf;
    if (ini.startsWith("<html") || ini.startsWith("<!doctype")) return FormatoTexto::Html;
    if (PlanoCp1252(dados)) return FormatoTexto::Plano;
    return FormatoTexto::Desconhecido;
}

namespace {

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

}  // namespace

bool LerRtf(QTextDocument& doc, const QByteArray& rtf, const QTextCharFormat& tudo) {
    const SemLayout semLayout(doc);
    doc.clear();
    if (LerSoRtf(doc, rtf, tudo) && Concluir(doc, tudo, false)) return true;
    doc.clear();
    return false;
}

bool CarregarTextoFormatado(QTextDocument& doc, const QByteArray& dados, const QTextCharFormat& tudo) {
    const SemLayout semLayout(doc);
    doc.clear();
    bool ok = true;
    bool mesclar = true;
    switch (DetectarFormato(dados)) {
        case FormatoTexto::Vazio:
            break;
        case FormatoTexto::Rtf:
            ok = LerSoRtf(doc, dados, tudo);
            mesclar = false;
            break;
        case FormatoTexto::Html:
            ok = LerHtml(doc, dados);
            break;
        case FormatoTexto::Plano:
            // Judged on the bytes: one character each.
            ok = DentroDoOrcamento(MedirPlano(dados)) && LerPlano(doc, FromCp1252(dados));
            break;
        case FormatoTexto::Desconhecido:
            ok = Reconstruir(doc, dados);
            break;
    }
    if (ok && Concluir(doc, tudo, mesclar)) return true;
    doc.clear();
    return false;
}

bool TextoPlanoCabe(const QString& texto) { return DentroDoOrcamento(MedirPlano(texto)); }

double AlturaMaximaTexto(const QTextDocument& doc, double largura) {
    return AlturaTexto(doc).Quadro(doc.rootFrame()->begin(), largura);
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
