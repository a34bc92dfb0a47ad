#include "tools/world/translation_sources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace lumeno::mundo {
namespace {

// The folders of the program itself (tools and tests are not shipped).
const char* const kPastas[] = {"app", "base", "kit", "report", "register", "images", "analyses",
                               "imagereport", "tracing", "cephrecord", "platform"};

// A topic file's calls run under the window its procedures serve; a window's own file under
// its own name. Files of code that runs before any window section is loaded map to nothing.
struct Topico {
    const char* prefixo;
    QStringList secoes;
};

const std::vector<Topico>& Topicos() {
    static const std::vector<Topico> t = {
        {"tracing/", {"FchTra"}},
        {"cephrecord/windows/chart_window", {"FchCef1", "FchCef2", "FchCef3"}},
        {"cephrecord/", {"FchCef"}},
        {"imagereport/windows/FchImg4Procurar", {"ProcurarLaudo"}},
        {"imagereport/", {"FchImg4"}},
        {"images/data/sequence_file", {"FchImg8"}},
        {"images/data/print_formats", {"FchImg6"}},
        {"images/", {"FchImg"}},
        {"register/data/checkup", {"ArqChk"}},
        {"register/data/reorder", {"ArqChk"}},
        {"register/windows/fchcad_", {"FchCad"}},
        {"report/engine/relvid_", {"RelVid"}},
        {"app/data_folder", {"TBase"}},
        {"app/delete_patient", {"TBase"}},
        {"app/form_open", {"TBase"}},
        {"kit/form_registry", {"TBase"}},
        {"register/procedures/form_opening", {"TBase"}},
        // The start checks run before the main window loads its section.
        {"app/startup", {}},
    };
    return t;
}

// Source text with comments blanked out (strings kept, line breaks kept).
QString SemComentarios(const QString& s) {
    QString out = s;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c == '"' || c == '\'') {
            for (++i; i < out.size() && out[i] != c; ++i)
                if (out[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            for (; i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/'); ++i)
                if (out[i] != '\n') out[i] = ' ';
            if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
        }
    }
    return out;
}

QString Desescapar(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        const QChar e = s[++i];
        out += e == 'n' ? QChar('\n') : e == 't' ? QChar('\t') : e;
    }
    return out;
}

// The text of an argument made only of string literals, each maybe wrapped in U(),
// QString::fromUtf8(), QStringLiteral() or QString(); nullopt otherwise.
std::optional<QString> Literal(QString a) {
    a = a.trimmed();
    static const QRegularExpression envolto(
        R"(^(?:U|QString::fromUtf8|QString::fromLatin1|QStringLiteral|QString|QLatin1String)\s*\((.*)\)$)",
        QRegularExpression::DotMatchesEverythingOption);
    for (QRegularExpressionMatch m = envolto.match(a); m.hasMatch(); m = envolto.match(a)) a = m.captured(1).trimmed();
    if (!a.startsWith('"')) return std::nullopt;
    QString texto;
    qsizetype i = 0;
    while (i < a.size()) {
        while (i < a.size() && a[i].isSpace()) ++i;
        if (i >= a.size()) break;
        if (a[i] != '"') return std::nullopt;
        qsizetype j = i + 1;
        for (; j < a.size() && a[j] != '"'; ++j)
            if (a[j] == '\\') ++j;
        if (j >= a.size()) return std::nullopt;
        texto += Desescapar(a.mid(i + 1, j - i - 1));
        i = j + 1;
    }
    return texto;
}

// Splits at the commas (or at the one "?" and ":") that stand outside brackets and strings.
QStringList Dividir(const QString& s, QChar sep) {
    QStringList partes;
    int prof = 0;
    qsizetype de = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == '"' || c == '\'') {
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\') ++i;
        } else if (c == '(' || c == '[' || c == '{') {
            ++prof;
        } else if (c == ')' || c == ']' || c == '}') {
            --prof;
        } else if (c == sep && prof == 0 && !(sep == ':' && i + 1 < s.size() && s[i + 1] == ':') &&
                   !(sep == ':' && i > 0 && s[i - 1] == ':')) {
            partes << s.mid(de, i - de);
            de = i + 1;
        }
    }
    partes << s.mid(de);
    return partes;
}

// The literal texts an argument may be: one, or two for "cond ? "x" : "y""; empty when the
// text is built at run time.
QStringList Alternativas(const QString& arg) {
    if (const auto l = Literal(arg)) return {*l};
    const QStringList q = Dividir(arg, '?');
    if (q.size() == 2) {
        const QStringList r = Dividir(q[1], ':');
        if (r.size() == 2) {
            const auto a = Literal(r[0]), b = Literal(r[1]);
            if (a && b) return {*a, *b};
        }
    }
    return {};
}

// Helpers that hand one of their arguments to TradTxtFrm or TradTxtMod as a message of one
// piece: the buttons of the message box (each caption of the list), the word lists.
struct Repasse {
    const char* funcao;
    bool frm;
    int argumento;        // from 0
    char separador;       // the argument is a list of texts, or 0
    const char* arquivo;  // only in the files whose path begins so ("" in every file)
};
const Repasse kRepasses[] = {
    {"Msg", true, 2, ',', ""},  // TraduzirBotao: each button caption
    {"Traduzir1", false, 0, 0, ""},  // the word lists
    {"MontAbrev", false, 1, 0, ""},  // the abbreviations, translated as one list
    {"MsgNaoIncluido", false, 0, 0, ""},
    {"Dica", true, 1, 0, ""},  // tool tips
    {"frame", true, 1, 0, "images/windows/FchImg2"},
    {"botao", true, 1, 0, "images/windows/FchImg2"},
    {"frame", true, 1, 0, "images/windows/SelArq"},
    {"Campo", false, 2, 0, "report/engine/field_dict"},  // the field dictionary's titles
    {"Grupo", false, 0, 0, "report/engine/field_dict"},
    {"PedirFator", true, 0, 0, "tracing/"},
};

// The arguments of the call whose opening bracket ends at de.
QStringList Argumentos(const QString& s, qsizetype de) {
    qsizetype i = de;
    int prof = 1;
    for (; i < s.size() && prof > 0; ++i) {
        const QChar c = s[i];
        if (c == '"' || c == '\'') {
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\') ++i;
        } else if (c == '(') {
            ++prof;
        } else if (c == ')') {
            --prof;
        }
    }
    return Dividir(s.mid(de, i - 1 - de), ',');
}

int LinhaDe(const QString& s, qsizetype pos) { return static_cast<int>(s.left(pos).count('\n')) + 1; }

// The calls of one file.
void LerArquivo(const QString& rel, const QString& fonte, std::vector<ChamadaTrad>& out) {
    const QString s = SemComentarios(fonte);
    static const QRegularExpression chamada(R"(\bTradTxt(Frm|Mod)\s*\()");
    for (auto it = chamada.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList args = Argumentos(s, m.capturedEnd());
        ChamadaTrad base;
        base.arquivo = rel;
        base.linha = LinhaDe(s, m.capturedStart());
        base.frm = m.captured(1) == "Frm";
        base.secoes = base.frm ? SecoesDoArquivo(rel) : QStringList{"MODULOS"};
        // Every combination of the pieces' alternatives.
        std::vector<ChamadaTrad> feitas{base};
        for (int k = 0; k < args.size(); ++k) {
            QStringList alt = Alternativas(args[k]);
            if (alt.value(0) == "|") break;
            const bool variavel = alt.isEmpty();
            if (variavel) alt = {QStringLiteral("{%1}").arg(k + 1)};
            std::vector<ChamadaTrad> novas;
            for (const ChamadaTrad& c : feitas) {
                for (const QString& a : alt) {
                    ChamadaTrad n = c;
                    n.partes << a;
                    novas.push_back(n);
                }
            }
            feitas = std::move(novas);
        }
        for (ChamadaTrad& c : feitas) {
            c.indireta = c.partes.size() == 1 && c.partes[0] == "{1}";
            out.push_back(std::move(c));
        }
    }
    for (const Repasse& r : kRepasses) {
        if (!rel.startsWith(QLatin1String(r.arquivo))) continue;
        const QRegularExpression re(QStringLiteral(R"(\b%1\s*\()").arg(QLatin1String(r.funcao)));
        for (auto it = re.globalMatch(s); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Not the helper's own definition or declaration.
            const qsizetype ini = s.lastIndexOf('\n', m.capturedStart()) + 1;
            if (QStringView(s).mid(ini, m.capturedStart() - ini).trimmed().startsWith(QLatin1String("void"))) continue;
            const auto texto = Literal(Argumentos(s, m.capturedEnd()).value(r.argumento));
            if (!texto) continue;
            const QStringList textos = r.separador ? texto->split(QLatin1Char(r.separador), Qt::SkipEmptyParts)
                                                   : QStringList{*texto};
            for (const QString& t : textos) {
                ChamadaTrad c;
                c.arquivo = rel;
                c.linha = LinhaDe(s, m.capturedStart());
                c.frm = r.frm;
                c.partes = {t};
                c.secoes = r.frm ? SecoesDoArquivo(rel) : QStringList{"MODULOS"};
                out.push_back(std::move(c));
            }
        }
    }
}

// The captions of one file.
void LerCaptions(const QString& rel, const QString& fonte, std::vector<CaptionFonte>& out) {
    const QString s = SemComentarios(fonte);
    const QStringList secoes = SecoesDoArquivo(rel);
    auto guardar = [&](qsizetype pos, const QString& controle, const QString& texto) {
        out.push_back({rel, LinhaDe(s, pos), controle, texto, secoes});
    };
    static const QRegularExpression setter(R"(\b(SetCaption|setToolTip|setWindowTitle|addTab)\s*\()");
    for (auto it = setter.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList args = Argumentos(s, m.capturedEnd());
        if (const auto t = Literal(args.value(args.size() - 1))) guardar(m.capturedStart(), QString(), *t);
    }
    // A control's name and its caption side by side in a table or a helper's call.
    static const QRegularExpression par(
        R"re("((?:Lb|Mn|Fr|Ck|Op|Bt|Cnt|Pa|Label|Flag|Box|Cb)[A-Za-z]*[0-9]*)"\s*,\s*((?:U\(|QString::fromUtf8\()?"(?:[^"\\]|\\.)*"\)?))re");
    for (auto it = par.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Two control names side by side are no caption.
        static const QRegularExpression outroNome(R"(^[A-Z][a-z]{0,3}[A-Z0-9][A-Za-z0-9]*$)");
        if (const auto t = Literal(m.captured(2)); t && !outroNome.match(*t).hasMatch())
            guardar(m.capturedStart(), m.captured(1), *t);
    }
}

}  // namespace

std::vector<CaptionFonte> ListarCaptions(const QString& raiz) {
    std::vector<CaptionFonte> out;
    for (const char* p : kPastas) {
        QDirIterator it(raiz + "/" + p, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        QStringList arquivos;
        while (it.hasNext()) arquivos << QDir(raiz).relativeFilePath(it.next());
        std::sort(arquivos.begin(), arquivos.end());
        for (const QString& rel : arquivos) {
            QFile f(raiz + "/" + rel);
            if (f.open(QIODevice::ReadOnly)) LerCaptions(rel, QString::fromUtf8(f.readAll()), out);
        }
    }
    return out;
}

bool MesmoEmTodaLingua(const QString& texto) {
    QString t = texto;
    t.remove('&');
    t = t.trimmed();
    static const QStringList comuns = {"OK", "Ok", "oK", "Zoom", "e-mail", "E-mail", "Email", "Backup", "BACKUP",
                                       "Status", "Img", "Logo", "Windows", "Notepad", "DPI", "Korvane"};
    if (comuns.contains(t)) return true;
    // Numbers with their units and formats: "75,00 dpi", "21,00 x 29,70", "00:00:00 h:m:s".
    static const QRegularExpression letra(R"(\p{L})");
    static const QStringList unidades = {"x", "X", "dpi", "h:m:s", "hh:mm:ss", "cm", "mm", "px", "%"};
    bool neutro = true;
    for (const QString& p : t.split(' ', Qt::SkipEmptyParts))
        neutro = neutro && (!letra.match(p).hasMatch() || unidades.contains(p));
    if (neutro) return true;
    // Codes: capitals, digits and marks, no word of five letters or more (GOA, RCAD, N06, Ba-N).
    static const QRegularExpression codigo(R"(^[A-Z0-9 ./:;,()+*%#'\-\[\]=_]*$|^[A-Z][a-z]{0,2}-[A-Z][a-z]{0,2}'?( [A-Z]+)?$)");
    static const QRegularExpression palavra(R"([A-Z]{5,})");
    return codigo.match(t).hasMatch() && !palavra.match(t).hasMatch();
}

QStringList SecoesDoArquivo(const QString& arquivo) {
    // A file named in the list, then a window's own file (named after it), then the folders.
    for (const Topico& t : Topicos())
        if (!QLatin1String(t.prefixo).endsWith('/') && arquivo.startsWith(QLatin1String(t.prefixo))) return t.secoes;
    const QString base = QFileInfo(arquivo).completeBaseName();
    static const QRegularExpression janela(R"(^[A-Z][A-Za-z]+[0-9]*$)");
    if (janela.match(base).hasMatch()) return {base};
    for (const Topico& t : Topicos())
        if (arquivo.startsWith(QLatin1String(t.prefixo))) return t.secoes;
    return {};
}

std::vector<ChamadaTrad> ListarChamadasTrad(const QString& raiz) {
    QStringList arquivos;
    for (const char* p : kPastas) {
        QDirIterator it(raiz + "/" + p, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) arquivos << QDir(raiz).relativeFilePath(it.next());
    }
    std::sort(arquivos.begin(), arquivos.end());
    std::vector<ChamadaTrad> out;
    for (const QString& rel : arquivos) {
        if (rel == "base/translation.cpp" || rel == "base/translation.h") continue;
        QFile f(raiz + "/" + rel);
        if (!f.open(QIODevice::ReadOnly)) continue;
        LerArquivo(rel, QString::fromUtf8(f.readAll()), out);
    }
    return out;
}

}  // namespace lumeno::mundo
