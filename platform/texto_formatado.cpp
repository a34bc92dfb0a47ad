#include "platform/texto_formatado.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "base/cp1252.h"
#include "platform/html_reescrito.h"
#include "platform/limites_texto.h"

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

}  // namespace

// The plain text, any line break, one paragraph a line; false (nothing read) past the budget.
bool LerPlano(QTextDocument& doc, QString s) {
    if (!DentroDoOrcamento(MedirPlano(s))) return false;
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    doc.setPlainText(s);
    return true;
}

namespace {

// Fills doc from the HTML text as we write it again (platform/html_reescrito.h); a text past
// the budget is read without its markup, and within the same bounds: false (nothing read)
// past them. cortado: whether font families past those it may name were left out.
bool LerHtml(QTextDocument& doc, const QByteArray& d, bool& cortado) {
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
                cortado = r.cortado;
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

}  // namespace

FormatoTexto DetectarFormato(const QByteArray& dados) {
    if (dados.isEmpty()) return FormatoTexto::Vazio;
    const QByteArray ini = InicioMinusculo(dados, 16);
    if (ini.startsWith("{\\rtf")) return FormatoTexto::Rtf;
    if (ini.startsWith("<html") || ini.startsWith("<!doctype")) return FormatoTexto::Html;
    if (PlanoCp1252(dados)) return FormatoTexto::Plano;
    return FormatoTexto::Desconhecido;
}

bool CarregarTextoFormatado(QTextDocument& doc, const QByteArray& dados, const QTextCharFormat& tudo, bool* cortado) {
    if (cortado) *cortado = false;
    const SemLayout semLayout(doc);
    doc.clear();
    bool ok = true;
    bool mesclar = true;
    bool familias = false;
    switch (DetectarFormato(dados)) {
        case FormatoTexto::Vazio:
            break;
        case FormatoTexto::Rtf:
            ok = LerSoRtf(doc, dados, tudo);
            mesclar = false;
            break;
        case FormatoTexto::Html:
            ok = LerHtml(doc, dados, familias);
            break;
        case FormatoTexto::Plano:
            // Judged on the bytes: one character each.
            ok = DentroDoOrcamento(MedirPlano(dados)) && LerPlano(doc, FromCp1252(dados));
            break;
        case FormatoTexto::Desconhecido:
            ok = Reconstruir(doc, dados);
            break;
    }
    if (ok && Concluir(doc, tudo, mesclar, cortado)) {
        if (cortado) *cortado = *cortado || familias;
        return true;
    }
    doc.clear();
    return false;
}

bool TextoPlanoCabe(const QString& texto) { return DentroDoOrcamento(MedirPlano(texto)); }

}  // namespace lumeno
