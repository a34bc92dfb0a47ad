#include "platform/controle_texto.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/save_file.h"
#include "platform/texto_formatado.h"

namespace lumeno {

namespace {

// A height the text's layout cannot be under at any width, 0 when unknown: each paragraph
// takes a line at least as high as its smallest font (halved for fallback fonts' metrics).
// Each font is looked up once, and the formats (those of text cut away too) naming more fonts
// or families than a text may keep leave the height unknown: every new one costs a lookup.
double AlturaMinima(const QTextDocument& doc) {
    if (!doc.rootFrame()->childFrames().isEmpty()) return 0;
    double linha = QFontMetricsF(doc.defaultFont()).height();
    QSet<QString> fontes, familias;
    for (const QTextFormat& f : doc.allFormats()) {
        if (f.isCharFormat()) {
            if (f.objectType() != QTextFormat::NoObject) return 0;
            const QFont fonte = f.toCharFormat().font().resolve(doc.defaultFont());
            if (fontes.contains(fonte.key())) continue;
            fontes.insert(fonte.key());
            for (const QString& k : fonte.families()) familias.insert(k);
            if (fontes.size() > MaxFontesTexto || familias.size() > MaxFamiliasTexto) return 0;
            linha = std::min(linha, QFontMetricsF(fonte).height());
        } else if (f.isBlockFormat()) {
            const QTextBlockFormat b = f.toBlockFormat();
            if (b.lineHeightType() != QTextBlockFormat::SingleHeight || b.topMargin() < 0 || b.bottomMargin() < 0)
                return 0;
        }
    }
    return doc.blockCount() * linha / 2;
}

}  // namespace

ControleTexto::ControleTexto(QWidget* parent) : QTextEdit(parent) {
    setDocument(new DocTexto(this));
    setAcceptRichText(true);
}

// The document's own resolver answers for it; this one answers the same.
QVariant ControleTexto::loadResource(int tipo, const QUrl& nome) {
    if (auto* d = dynamic_cast<DocTexto*>(document())) return d->Recurso(tipo, nome);
    return RecursoVazio(tipo);
}

bool ControleTexto::CarregarArq(const QString& arq, int64_t offset) {
    document()->clear();
    // A file that could not be read whole loads nothing (false, Err() tells why); an empty one
    // loads an empty text.
    QByteArray dados;
    const Leitura l = offset < 0 ? Leitura::Falhou : LerArqInteiro(arq, dados);
    if (l == Leitura::Falhou || (l == Leitura::Ausente && !QFileInfo(arq).isFile())) return false;
    dados.remove(0, static_cast<qsizetype>(std::min<int64_t>(offset, dados.size())));
    return CarregarBytes(dados, {}, QFileInfo(arq).absolutePath());
}

bool ControleTexto::CarregarBytes(const QByteArray& dados, const QTextCharFormat& tudo, const QString& pasta,
                                  const QString& pastaDados, bool* cortado) {
    QTextDocument& doc = *document();
    // A text loaded while hidden and never laid out is replaced: its layout is not wanted.
    if (layoutAdiado_) {
        layoutAdiado_ = false;
        if (barraAdiada_) setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        barraAdiada_ = false;
    }
    // Each text reads its own pictures afresh.
    if (auto* d = dynamic_cast<DocTexto*>(&doc)) d->SetImagens(std::make_shared<ImagensTexto>(pasta, pastaDados));
    doc.setLayoutEnabled(false);
    // The wrap of the control: the text before may have wrapped anywhere.
    QTextOption quebra = doc.defaultTextOption();
    quebra.setWrapMode(wordWrapMode());
    doc.setDefaultTextOption(quebra);
    const bool ok = CarregarTextoFormatado(doc, dados, tudo, cortado);
    // The caret goes back to the start before the layout resumes: from the end, with the
    // layout on, it would have the whole text laid out at once.
    setTextCursor(QTextCursor(&doc));
    // A text sure to overflow the view at any width has the vertical scroll bar before it
    // is laid out: laid out once, at the width it keeps, not again when the bar appears.
    const bool barra = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && lineWrapMode() == WidgetWidth &&
                       !verticalScrollBar()->isVisibleTo(this) && AlturaMinima(doc) > viewport()->height();
    if (barra) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        if (!isVisible()) {
            // Hidden, the area neither places the bar nor tells the view its new width.
            const QSize antes = viewport()->size();
            setViewportMargins(viewportMargins());
            QResizeEvent ev(viewport()->size(), antes);
            QCoreApplication::sendEvent(viewport(), &ev);
        }
    }
    if (!isVisible()) {
        // Hidden, the text is laid out when it shows: a first show would lay it out again
        // at the width it shows at anyway.
        layoutAdiado_ = true;
        barraAdiada_ = barra;
        return ok;
    }
    doc.setLayoutEnabled(true);
    if (barra) setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return ok;
}

void ControleTexto::Dispor() {
    if (!layoutAdiado_) return;
    layoutAdiado_ = false;
    document()->setLayoutEnabled(true);
    if (barraAdiada_) setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    barraAdiada_ = false;
}

void ControleTexto::showEvent(QShowEvent* e) {
    Dispor();
    QTextEdit::showEvent(e);
}

QByteArray ControleTexto::Bytes(int16_t tipo) const {
    switch (tipo) {
    case TipoTexto: {
        QString s = toPlainText();
        s.replace(QChar(0x2028), '\n');
        s.replace('\n', "\r\n");
        return ToCp1252(s);
    }
    case TipoHtml:
        return toHtml().toUtf8();
    default:
        return GravarRtf(*document());
    }
}

bool ControleTexto::SalvarArq(const QString& arq, int16_t tipo) const {
    return GravarArqSeguro(arq, Bytes(tipo)) == 0;
}

void ControleTexto::SetTexto(const QString& texto) {
    QString s = texto;
    s.replace("\r\n", "\n");
    setPlainText(s);
    Dispor();
}

int ControleTexto::SelStart() const { return textCursor().selectionStart(); }
int ControleTexto::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

void ControleTexto::SetSelStart(int inicio) {
    QTextCursor c = textCursor();
    const int fim = std::max(0, document()->characterCount() - 1);
    c.setPosition(std::clamp(inicio, 0, fim));
    setTextCursor(c);
}

void ControleTexto::SetSelLength(int comprimento) {
    QTextCursor c = textCursor();
    const int ini = c.selectionStart();
    const int fim = std::max(0, document()->characterCount() - 1);
    c.setPosition(ini);
    c.setPosition(std::clamp(ini + std::max(0, comprimento), 0, fim), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void ControleTexto::SetFonteSel(const QString& nome) {
    QTextCharFormat f;
    f.setFontFamilies({nome});
    textCursor().mergeCharFormat(f);
}

void ControleTexto::SetTamFonteSel(double pontos) {
    QTextCharFormat f;
    f.setFontPointSize(std::clamp(pontos, TamFonteMin, TamFonteMax));
    textCursor().mergeCharFormat(f);
}

QTextCharFormat ControleTexto::FormatoFonte(const QString& nome, double pontos) {
    QTextCharFormat f;
    f.setFontFamilies({nome});
    f.setFontPointSize(std::clamp(pontos, TamFonteMin, TamFonteMax));
    return f;
}

int16_t ControleTexto::Negrito() const { return textCursor().charFormat().fontWeight() >= QFont::Bold ? 1 : 0; }
int16_t ControleTexto::Italico() const { return textCursor().charFormat().fontItalic() ? 1 : 0; }
int16_t ControleTexto::Sublinhado() const { return textCursor().charFormat().fontUnderline() ? 1 : 0; }

int ControleTexto::NumPaginas(double largura, double altura) {
    if (largura <= 0 || altura <= 0) return 0;
    Dispor();
    document()->setPageSize(QSizeF(largura, altura));
    return document()->pageCount();
}

void ControleTexto::ImprimirPagina(QPainter& p, int pagina, double largura, double altura) {
    if (NumPaginas(largura, altura) < pagina || pagina < 1) return;
    p.save();
    const double topo = (pagina - 1) * altura;
    p.setClipRect(QRectF(0, 0, largura, altura));
    p.translate(0, -topo);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // Blocks that only touch the page's edges belong to the neighbouring pages.
    ctx.clip = QRectF(0, topo + 0.5, largura, altura - 1);
    document()->documentLayout()->draw(&p, ctx);
    p.restore();
}

}  // namespace lumeno
