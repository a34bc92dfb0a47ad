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
#include <QTextTable>
#include <QUrl>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/cp1252.h"
#include "base/paths.h"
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

// The HTML text as Qt parses it, its tables within the nesting, the count and the columns.
void LerHtmlTabelas(QTextDocument& doc, const QString& html) {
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

bool ElementoVazio(QStringView nome) {
    static const char* const vazios[] = {"br",   "img",  "hr",    "meta",     "link", "input", "col",
                                         "area", "base", "param", "basefont", "wbr",  "source"};
    for (const char* v : vazios)
        if (nome == QLatin1StringView(v)) return true;
    return false;
}

// Elements that begin and end a line of the text without the markup.
bool ElementoDeBloco(QStringView nome) {
    static const char* const blocos[] = {
        "p",  "div", "li", "ul", "ol",  "dl", "dt",    "dd",     "h1",      "h2",      "h3",         "h4",   "h5",
        "h6", "tr",  "td", "th", "pre", "hr", "table", "center", "caption", "address", "blockquote", "body", "title"};
    for (const char* b : blocos)
        if (nome == QLatin1StringView(b)) return true;
    return false;
}

// A named character reference of the text without the markup; others stay as written.
QString Entidade(QStringView nome) {
    static const std::pair<const char*, char16_t> nomes[] = {{"amp", u'&'},  {"lt", u'<'},    {"gt", u'>'},
                                                             {"quot", u'"'}, {"apos", u'\''}, {"nbsp", 0xA0}};
    for (const auto& [n, c] : nomes)
        if (nome.compare(QLatin1StringView(n), Qt::CaseInsensitive) == 0) return QString(QChar(c));
    return QLatin1Char('&') + nome.toString() + QLatin1Char(';');
}

// Reads an HTML text's tags as Qt's parser does, for what its parse costs: the elements,
// how deep they stay open, the items of each list, the style rules that each element is
// matched against. With texto, also the text without the markup: a line for each block,
// blanks run together outside <pre>; cabe false when that text is past the budget, or its
// markup past what is read of it (it is read no further).
MedidaTexto VarrerHtml(const QString& s, qint64 regras, QString* texto, bool* cabe = nullptr) {
    MedidaTexto m;
    qint64 marcas = 0, linhas = 1;
    const qsizetype n = s.size();
    std::vector<QString> abertas;
    bool fundoDemais = false;  // the open elements are no longer followed
    int pre = 0;
    auto escrever = [&](QChar c) {
        if (!texto || texto->size() > MaxCaracteresTexto) return;
        if (pre == 0 && (c.isSpace() && c != QChar(0xA0))) {
            if (texto->isEmpty() || texto->back().isSpace()) return;
            c = QLatin1Char(' ');
        }
        *texto += c;
    };
    auto quebra = [&] {
        if (!texto || texto->isEmpty() || texto->size() > MaxCaracteresTexto) return;
        while (texto->endsWith(QLatin1Char(' '))) texto->chop(1);
        if (!texto->endsWith(QLatin1Char('\n'))) *texto += QLatin1Char('\n'), ++linhas;
    };
    // The items of each open list, the innermost last; items outside any list count as one.
    std::vector<qint64> itens{0};
    auto lista = [](QStringView nome) { return nome == QLatin1StringView("ol") || nome == QLatin1StringView("ul"); };
    auto apagar = [&](std::vector<QString>::iterator de) {
        for (auto it = de; it != abertas.end(); ++it)
            if (lista(*it) && itens.size() > 1) itens.pop_back();
        abertas.erase(de, abertas.end());
    };
    auto fechar = [&](QStringView nome) {
        for (auto it = abertas.rbegin(); it != abertas.rend(); ++it)
            if (*it == nome) {
                apagar(std::prev(it.base()));
                return;
            }
    };
    // Closes the open elements down to one of these names, when one is open.
    auto fecharAte = [&](std::initializer_list<const char*> nomes) {
        for (auto it = abertas.rbegin(); it != abertas.rend(); ++it)
            for (const char* p : nomes)
                if (*it == QLatin1StringView(p)) {
                    apagar(it.base());
                    return;
                }
    };
    if (cabe) *cabe = true;
    qsizetype i = 0;
    while (i < n) {
        if (texto && (texto->size() > MaxCaracteresTexto || linhas > MaxBlocosTexto || marcas > MaxMarcasHtml)) {
            if (cabe) *cabe = false;
            break;
        }
        if (s[i] != QLatin1Char('<')) {
            const qsizetype f = s.indexOf(QLatin1Char('<'), i);
            const qsizetype fim = f < 0 ? n : f;
            if (texto) {
                while (i < fim) {
                    if (s[i] == QLatin1Char('&')) {
                        qsizetype k = i;
                        const QChar c = LerReferencia(s, k);
                        if (c == QChar(0xFFFD) && k > i + 1 && s[i + 1] != QLatin1Char('#')) {
                            for (QChar e : Entidade(QStringView(s).sliced(i + 1, k - i - 2))) escrever(e);
                        } else {
                            escrever(c);
                        }
                        i = std::max(k, i + 1);
                    } else {
                        escrever(s[i++]);
                    }
                }
            }
            i = fim;
            continue;
        }
        qsizetype k = i + 1;
        while (k < n && Branco(s[k])) ++k;
        if (k < n && s[k] == QLatin1Char('!')) {
            const bool comentario = QStringView(s).sliced(k).startsWith(QLatin1StringView("!--"));
            const qsizetype f =
                comentario ? s.indexOf(QLatin1StringView("-->"), k + 3) : s.indexOf(QLatin1Char('>'), k);
            i = f < 0 ? n : f + (comentario ? 3 : 1);
            continue;
        }
        const bool fecha = k < n && s[k] == QLatin1Char('/');
        if (fecha) ++k;
        ++marcas;
        const QString nome = LerPalavra(s, k).toLower().trimmed();
        const qsizetype f = s.indexOf(QLatin1Char('>'), k);
        const bool sozinho = f > 0 && s[f - 1] == QLatin1Char('/');
        i = f < 0 ? n : f + 1;
        if (nome.isEmpty()) continue;
        if (nome == QLatin1StringView("br")) {
            if (texto && texto->size() <= MaxCaracteresTexto) *texto += QLatin1Char('\n'), ++linhas;
        } else if (ElementoDeBloco(nome)) {
            quebra();
        }
        if (nome == QLatin1StringView("pre")) pre = std::max(0, pre + (fecha ? -1 : 1));
        if (fecha) {
            if (!fundoDemais) fechar(nome);
            continue;
        }
        ++m.elementos;
        // What the style, script and title elements hold is no text; a style's rules are
        // matched against every element.
        if (nome == QLatin1StringView("style") || nome == QLatin1StringView("script") ||
            nome == QLatin1StringView("title")) {
            const qsizetype g = sozinho ? i : s.indexOf(QLatin1String("</") + nome, i, Qt::CaseInsensitive);
            const qsizetype ate = g < 0 ? n : g;
            if (nome == QLatin1StringView("style")) regras += QStringView(s).sliced(i, ate - i).count(QLatin1Char('{'));
            const qsizetype h = g < 0 ? -1 : s.indexOf(QLatin1Char('>'), g);
            i = h < 0 ? n : h + 1;
            continue;
        }
        if (nome == QLatin1StringView("li")) m.itensLista = std::max(m.itensLista, ++itens.back());
        if (ElementoVazio(nome) || sozinho || fundoDemais) continue;
        // The elements Qt closes by opening another.
        if ((nome == QLatin1StringView("p") || nome == QLatin1StringView("li")) && !abertas.empty() &&
            abertas.back() == nome)
            abertas.pop_back();
        if (nome == QLatin1StringView("td") || nome == QLatin1StringView("th")) fecharAte({"tr", "table"});
        if (nome == QLatin1StringView("tr")) fecharAte({"table", "thead", "tbody", "tfoot"});
        abertas.push_back(nome);
        if (lista(nome)) itens.push_back(0);
        m.profundidade = std::max<qint64>(m.profundidade, static_cast<qint64>(abertas.size()));
        if (m.profundidade > MaxProfundidadeTexto) {
            if (!texto) break;
            fundoDemais = true;
            abertas.clear();
            itens.resize(1);
        }
    }
    if (texto)
        while (texto->endsWith(QLatin1Char('\n')) || texto->endsWith(QLatin1Char(' '))) texto->chop(1);
    m.regrasVezesElementos = regras * m.elementos;
    return m;
}

// How many times a table cell's layout runs, at each level of nesting.
qint64 PesoNivel(int nivel) { return qint64(1) << std::clamp(nivel - 1, 0, 40); }

void MedirQuadros(QTextFrame* quadro, int nivel, MedidaTexto& m) {
    for (QTextFrame* f : quadro->childFrames()) {
        const auto* t = qobject_cast<QTextTable*>(f);
        const int n = nivel + (t ? 1 : 0);
        if (t) m.celulasPonderadas += qint64(t->rows()) * t->columns() * PesoNivel(n);
        MedirQuadros(f, n, m);
    }
}

// What a built document holds: blocks, runs, characters, the most in one block and in one
// list, the table cells by their nesting.
MedidaTexto MedirDocumento(const QTextDocument& doc) {
    MedidaTexto m;
    m.blocos = doc.blockCount();
    m.caracteres = doc.characterCount();
    QHash<const QTextList*, qint64> itens;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        m.caracteresBloco = std::max<qint64>(m.caracteresBloco, b.length() - 1);
        for (auto it = b.begin(); !it.atEnd(); ++it) ++m.trechos;
        if (const QTextList* l = b.textList()) m.itensLista = std::max(m.itensLista, ++itens[l]);
    }
    MedirQuadros(doc.rootFrame(), 0, m);
    return m;
}

// Fills doc from the HTML text; a text past the budget is read without its markup, and
// within the same bounds: false (nothing read) past them.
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
    const qint64 regrasPadrao = doc.defaultStyleSheet().count(QLatin1Char('{'));
    auto semMarcas = [&] {
        doc.clear();
        QString texto;
        bool cabe = false;
        VarrerHtml(html, 0, &texto, &cabe);
        html = QString();
        return cabe && LerPlano(doc, texto);
    };
    if (html.size() > MaxCaracteresHtml || !DentroDoOrcamento(VarrerHtml(html, regrasPadrao, nullptr)))
        return semMarcas();
    LerHtmlTabelas(doc, html);
    MedidaTexto m = MedirDocumento(doc);
    if (m.celulasPonderadas > MaxCelulasPonderadas) {
        // Too many cells for their nesting: no table is kept.
        const std::vector<MarcaTabela> marcas = MarcasTabela(html);
        std::vector<const MarcaTabela*> todas;
        for (const MarcaTabela& k : marcas) todas.push_back(&k);
        doc.setHtml(SemMarcas(html, todas));
        m = MedirDocumento(doc);
    }
    return DentroDoOrcamento(m) || semMarcas();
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
        if (l != v) f.setProperty(p, l);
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
// table's rows at their tallest cell.
class AlturaTexto {
public:
    explicit AlturaTexto(const QTextDocument& doc) : padrao_(doc.defaultFont()) {}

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
            h += 2 * borda + ff.topMargin() + ff.bottomMargin();
            const double dentro = largura - 2 * borda - ff.leftMargin() - ff.rightMargin();
            if (auto* t = qobject_cast<QTextTable*>(f))
                h += Tabela(*t, dentro);
            else
                h += Quadro(f->begin(), dentro);
        }
        return h;
    }

private:
    double Linha(const QTextCharFormat& f) const {
        double px = 0;
        if (f.hasProperty(QTextFormat::FontPixelSize))
            px = f.intProperty(QTextFormat::FontPixelSize);
        else if (f.hasProperty(QTextFormat::FontPointSize))
            px = f.fontPointSize() * 96 / 72;
        else if (padrao_.pointSizeF() > 0)
            px = padrao_.pointSizeF() * 96 / 72;
        else
            px = padrao_.pixelSize();
        // A line is a little taller than its font.
        return std::max(px, 1.0) * 1.25;
    }

    double Bloco(const QTextBlock& b, double largura) const {
        const QTextBlockFormat bf = b.blockFormat();
        double fonte = 0, objetos = 0;
        qint64 caracteres = 0, quebras = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid()) continue;
            const QTextCharFormat cf = fr.charFormat();
            fonte = std::max(fonte, Linha(cf));
            if (cf.isImageFormat()) {
                const QTextImageFormat im = cf.toImageFormat();
                objetos += fr.length() * std::max({im.width(), im.height(), 1.0});
            }
            caracteres += fr.length();
            quebras += fr.text().count(QChar::LineSeparator);
        }
        if (fonte == 0) fonte = Linha(b.charFormat());
        double linha = fonte;
        const double lh = bf.lineHeight();
        switch (bf.lineHeightType()) {
            case QTextBlockFormat::ProportionalHeight:
                linha = fonte * lh / 100;
                break;
            case QTextBlockFormat::FixedHeight:
                linha = lh;
                break;
            case QTextBlockFormat::MinimumHeight:
                linha = std::max(fonte, lh);
                break;
            case QTextBlockFormat::LineDistanceHeight:
                linha = fonte + lh;
                break;
            default:
                break;
        }
        const double caractere = fonte / 2;
        const double util = largura - std::abs(bf.leftMargin()) - std::abs(bf.rightMargin()) -
                            std::abs(bf.textIndent()) - 40.0 * std::abs(bf.indent());
        const double linhas = 1 + quebras + caracteres * caractere / std::max(util, caractere);
        return std::abs(bf.topMargin()) + std::abs(bf.bottomMargin()) + linhas * std::max(linha, 0.0) + objetos;
    }

    double Tabela(QTextTable& t, double largura) const {
        const QTextTableFormat tf = t.format();
        const double espaco = tf.cellSpacing(), folga = tf.cellPadding();
        const int colunas = std::max(1, t.columns());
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
                const double dentro = largura * cel.columnSpan() / colunas - lado(QTextFormat::TableCellLeftPadding) -
                                      lado(QTextFormat::TableCellRightPadding);
                maior = std::max(maior, vertical + Quadro(cel.begin(), dentro));
            }
            h += maior + espaco;
        }
        return h;
    }

    QFont padrao_;
};

double AlturaEstimada(const QTextDocument& doc) {
    return AlturaTexto(doc).Quadro(doc.rootFrame()->begin(), LarguraMinimaTexto);
}

// Every character's format merged with tudo, as selecting the whole text and merging it would.
void Mesclar(QTextDocument& doc, const QTextCharFormat& tudo) {
    if (tudo.properties().isEmpty()) return;
    QTextCursor c(&doc);
    c.setPosition(std::max(0, doc.characterCount() - 1), QTextCursor::KeepAnchor);
    c.mergeCharFormat(tudo);
}

// A built document brought within the lengths; one that would still lay out taller than the
// bound is its text at the standard size. False (the document emptied) past the budget.
bool Concluir(QTextDocument& doc, const QTextCharFormat& tudo, bool mesclar) {
    if (mesclar) Mesclar(doc, tudo);
    LimitarComprimentos(doc);
    if (AlturaEstimada(doc) <= MaxAlturaTexto) return true;
    QString texto = doc.toPlainText();
    texto.remove(QChar::ObjectReplacementCharacter);
    doc.clear();
    if (LerPlano(doc, std::move(texto))) {
        Mesclar(doc, tudo);
        LimitarComprimentos(doc);
        if (AlturaEstimada(doc) <= MaxAlturaTexto) return true;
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
