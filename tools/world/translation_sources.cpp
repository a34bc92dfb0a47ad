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
        {"imagereport/windows/FchImg4Procurar", {"PrcLau"}},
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

// The text inside the bracket that opens at de (strings and nested brackets skipped), and
// the position after the closing one.
qsizetype FimDoBloco(const QString& s, qsizetype de) {
    const QChar abre = s[de], fecha = abre == '{' ? QChar('}') : abre == '(' ? QChar(')') : QChar(']');
    int prof = 0;
    for (qsizetype i = de; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == '"' || c == '\'') {
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\') ++i;
        } else if (c == abre) {
            ++prof;
        } else if (c == fecha && --prof == 0) {
            return i + 1;
        }
    }
    return s.size();
}

// An expression without the wrappers that only convert a text: U(), QString::fromUtf8() etc.
QString SemEnvoltorio(QString a) {
    a = a.trimmed();
    static const QRegularExpression envolto(
        R"(^(?:U|QString::fromUtf8|QString::fromLatin1|QStringLiteral|QString|QLatin1String)\s*\()");
    for (QRegularExpressionMatch m = envolto.match(a); m.hasMatch(); m = envolto.match(a)) {
        // Only a bracket that closes at the end: "QStringLiteral("x").arg(k)" is no bare text.
        if (FimDoBloco(a, m.capturedEnd() - 1) != a.size()) break;
        a = a.mid(m.capturedEnd(), a.size() - m.capturedEnd() - 1).trimmed();
    }
    return a;
}

// The text of an argument made only of string literals, each maybe wrapped in U(),
// QString::fromUtf8(), QStringLiteral() or QString(); nullopt otherwise.
std::optional<QString> Literal(QString a) {
    a = SemEnvoltorio(a);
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

// The names a struct declares, in order ("const char *a, *b;" declares two).
QStringList Membros(const QString& corpo) {
    QStringList nomes;
    static const QRegularExpression nome(R"((\w+)\s*(?:\[[^\]]*\]\s*)*(?:=.*)?$)",
                                         QRegularExpression::DotMatchesEverythingOption);
    for (const QString& decl : Dividir(corpo, ';')) {
        if (decl.trimmed().isEmpty()) continue;
        for (const QString& d : Dividir(decl, ','))
            if (const auto m = nome.match(d.trimmed()); m.hasMatch()) nomes << m.captured(1);
    }
    return nomes;
}

// The texts an expression takes from a table of its file: an array of texts indexed
// ("titulos[i]", "caps[i - 1]"), or a member of a table's rows, named through the row a
// range-for walks ("q.cap" in "for (const auto& q : qld)") or indexed ("bs[i].cap").
// nullopt when the expression names no such table or a row holds no text there.
std::optional<QStringList> DaTabela(const QString& s, qsizetype pos, const QString& arg) {
    static const QRegularExpression forma(R"(^(\w+)\s*(\[[^\]]*\])?\s*(?:(?:\.|->)\s*(\w+))?$)");
    const QRegularExpressionMatch m = forma.match(SemEnvoltorio(arg));
    if (!m.hasMatch()) return std::nullopt;
    QString tabela = m.captured(1);
    const QString membro = m.captured(3);
    if (m.captured(2).isEmpty() && membro.isEmpty()) {
        // The text a range-for walks a list of: for (const char* a : {"ESQUERDA", "CENTRO"}).
        const QRegularExpression lista(QStringLiteral(R"(\bfor\s*\([^;:()]*\b%1\s*:\s*\{)").arg(tabela));
        qsizetype abre = -1;
        for (auto it = lista.globalMatch(s); it.hasNext();) {
            const QRegularExpressionMatch l = it.next();
            if (l.capturedStart() > pos) break;
            abre = l.capturedEnd() - 1;
        }
        if (abre < 0) return std::nullopt;
        QStringList textos;
        for (const QString& item : Dividir(s.mid(abre + 1, FimDoBloco(s, abre) - abre - 2), ',')) {
            const auto t = Literal(item);
            if (!t) return std::nullopt;
            textos << *t;
        }
        return textos;
    }
    if (m.captured(2).isEmpty()) {
        // The row of a range-for.
        const QRegularExpression laco(QStringLiteral(R"(\bfor\s*\([^;:()]*\b%1\s*:\s*(\w+)\s*\))").arg(tabela));
        qsizetype achado = -1;
        for (auto it = laco.globalMatch(s); it.hasNext();) {
            const QRegularExpressionMatch l = it.next();
            if (l.capturedStart() > pos) break;
            achado = l.capturedStart();
            tabela = l.captured(1);
        }
        if (achado < 0) return std::nullopt;
    }
    // The table's initializer: the last before the use, else the first after it.
    const QRegularExpression init(QStringLiteral(R"(\b%1\s*(?:\[[^\]]*\]\s*)*=\s*\{)").arg(tabela));
    qsizetype ini = -1;
    for (auto it = init.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch i = it.next();
        if (ini >= 0 && i.capturedStart() > pos) break;
        ini = i.capturedEnd() - 1;
    }
    if (ini < 0) {
        // A pointer to one of two tables: "cab = lado == 0 ? cabF : cabG".
        const QRegularExpression escolha(QStringLiteral(R"(\b%1\s*=[^;?]*\?\s*(\w+)\s*:\s*(\w+)\s*;)").arg(tabela));
        const QRegularExpressionMatch e = escolha.match(s);
        if (!e.hasMatch() || !m.captured(3).isEmpty()) return std::nullopt;
        const auto a = DaTabela(s, pos, e.captured(1) + "[0]"), b = DaTabela(s, pos, e.captured(2) + "[0]");
        if (!a || !b) return std::nullopt;
        return *a + *b;
    }
    const QStringList linhas = Dividir(s.mid(ini + 1, FimDoBloco(s, ini) - ini - 2), ',');
    int campo = -1;
    if (!membro.isEmpty()) {
        // The nearest struct before the table that declares the member.
        static const QRegularExpression estrutura(R"(\bstruct\s*\w*\s*\{)");
        for (auto it = estrutura.globalMatch(s.left(ini)); it.hasNext();) {
            const QRegularExpressionMatch e = it.next();
            const qsizetype a = e.capturedEnd() - 1;
            const int k = static_cast<int>(Membros(s.mid(a + 1, FimDoBloco(s, a) - a - 2)).indexOf(membro));
            if (k >= 0) campo = k;
        }
        if (campo < 0) return std::nullopt;
    }
    QStringList textos;
    for (QString linha : linhas) {
        linha = linha.trimmed();
        if (linha.isEmpty()) continue;
        if (campo >= 0) {
            if (!linha.startsWith('{')) return std::nullopt;
            linha = Dividir(linha.mid(1, linha.size() - 2), ',').value(campo);
        }
        const auto t = Literal(linha);
        if (!t) return std::nullopt;
        textos << *t;
    }
    return textos;
}

// The literal texts an argument may be: one, two for "cond ? "x" : "y"", or those of a table
// the argument picks from (see DaTabela; s and pos are the source and the argument's place);
// empty when the text is built at run time.
QStringList Alternativas(const QString& arg, const QString& s = QString(), qsizetype pos = 0) {
    if (const auto l = Literal(arg)) return {*l};
    const QStringList q = Dividir(arg, '?');
    if (q.size() == 2) {
        const QStringList r = Dividir(q[1], ':');
        if (r.size() == 2) {
            const auto a = Literal(r[0]), b = Literal(r[1]);
            if (a && b) return {*a, *b};
        }
    }
    if (!s.isEmpty())
        if (const auto t = DaTabela(s, pos, arg)) return *t;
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
    {"Dica", true, 1, 0, "imagereport/windows/FchImg4"},  // tool tips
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

// The calls of one file (its source without comments).
void LerArquivo(const QString& rel, const QString& s, std::vector<ChamadaTrad>& out) {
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
            QStringList alt = Alternativas(args[k], s, m.capturedStart());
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
            QStringList textos;
            for (const QString& texto : Alternativas(Argumentos(s, m.capturedEnd()).value(r.argumento), s, m.capturedStart()))
                textos << (r.separador ? texto.split(QLatin1Char(r.separador), Qt::SkipEmptyParts) : QStringList{texto});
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

// ---------------------------------------------------------------- captions

// A function or a named lambda of a file: its parameters' names and its body.
struct Definicao {
    QString nome;
    QStringList params;
    qsizetype nomePos = 0, ini = 0, fim = 0;
    bool lambda = false;
};

// The parameter's name of a declaration "const char* cap = nullptr"; empty without a type.
QString NomeParam(const QString& decl) {
    static const QRegularExpression re(R"(^[\w:<>,\s*&]*[\s*&>]\s*(\w+)\s*(?:\[[^\]]*\]\s*)*(?:=.*)?$)",
                                       QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(decl.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

// Where the body of a definition opens after its parameter list closes at fecha, or -1 (a call).
qsizetype AberturaCorpo(const QString& s, qsizetype fecha) {
    static const QRegularExpression resto(R"(\G\s*(?:(?:const|override|noexcept|mutable|final)\s*)*(?:->\s*[\w:<>*&\s]+?\s*)?\{)");
    const QRegularExpressionMatch m = resto.match(s, fecha);
    return m.hasMatch() ? m.capturedEnd() - 1 : -1;
}

std::vector<Definicao> Definicoes(const QString& s) {
    std::vector<Definicao> out;
    static const QRegularExpression lambda(R"(\b(\w+)\s*=\s*\[[^\]]*\]\s*\()");
    static const QRegularExpression funcao(R"(\b(\w+)\s*\()");
    static const QStringList palavras = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype",
                                         "else", "do", "new", "delete", "static_assert", "alignof", "case"};
    auto juntar = [&](const QString& nome, qsizetype nomePos, qsizetype abre, bool ehLambda) {
        const qsizetype fecha = FimDoBloco(s, abre);
        const qsizetype corpo = AberturaCorpo(s, fecha);
        if (corpo < 0) return;
        Definicao d{nome, {}, nomePos, corpo, FimDoBloco(s, corpo), ehLambda};
        for (const QString& a : Dividir(s.mid(abre + 1, fecha - abre - 2), ',')) d.params << NomeParam(a);
        out.push_back(std::move(d));
    };
    for (auto it = lambda.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        juntar(m.captured(1), m.capturedStart(1), m.capturedEnd() - 1, true);
    }
    for (auto it = funcao.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (palavras.contains(m.captured(1))) continue;
        // A definition's name follows its type (maybe through "Class::").
        qsizetype i = m.capturedStart() - 1;
        while (i >= 1 && s[i] == ':' && s[i - 1] == ':') {
            i -= 2;
            while (i >= 0 && (s[i].isLetterOrNumber() || s[i] == '_')) --i;
        }
        while (i >= 0 && s[i].isSpace()) --i;
        if (i < 0 || !(s[i].isLetterOrNumber() || s[i] == '_' || s[i] == '*' || s[i] == '&' || s[i] == '>')) continue;
        // "return f(x) {" is no definition either.
        qsizetype p = i;
        while (p >= 0 && (s[p].isLetterOrNumber() || s[p] == '_')) --p;
        if (palavras.contains(s.mid(p + 1, i - p))) continue;
        juntar(m.captured(1), m.capturedStart(1), m.capturedEnd() - 1, false);
    }
    return out;
}

// The setters that give a control its caption or tool tip; the text is their last argument.
const QRegularExpression& Setter() {
    static const QRegularExpression re(R"(\b(SetCaption|setToolTip|setWindowTitle|addTab)\s*\()");
    return re;
}

// A helper that hands one of its parameters to a setter (or to another such helper): its
// callers' argument there is a caption.
struct Construtor {
    QString nome;
    int indice = 0;
    QString arquivo;  // the only file it is called in (a lambda, a file's own function); empty: any
};

struct Arquivo {
    QString rel;
    QString s;  // without comments
    std::vector<Definicao> defs;
};

bool Aplica(const Construtor& c, const QString& rel) { return c.arquivo.isEmpty() || c.arquivo == rel; }

// The calls of the helpers in one file: (the name's position, the helper, the arguments).
template <class F>
void CadaChamada(const Arquivo& a, const std::vector<Construtor>& cs, F&& f) {
    for (const Construtor& c : cs) {
        if (!Aplica(c, a.rel)) continue;
        const QRegularExpression re(QStringLiteral(R"(\b%1\s*(?:<[^<>()]*>)?\s*\()").arg(c.nome));
        for (auto it = re.globalMatch(a.s); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const bool definicao = std::any_of(a.defs.begin(), a.defs.end(),
                                               [&](const Definicao& d) { return d.nomePos == m.capturedStart(); });
            if (!definicao) f(m.capturedStart(), c, Argumentos(a.s, m.capturedEnd()));
        }
    }
}

// Every helper of the sources, found until no new one turns up.
std::vector<Construtor> Construtores(const std::vector<Arquivo>& arqs, const QString& cabecalhos) {
    std::vector<Construtor> cs;
    auto conhecido = [&](const Construtor& n) {
        return std::any_of(cs.begin(), cs.end(),
                           [&](const Construtor& c) { return c.nome == n.nome && c.indice == n.indice && c.arquivo == n.arquivo; });
    };
    for (bool novo = true; novo;) {
        novo = false;
        for (const Arquivo& a : arqs) {
            // The texts a setter or a helper receives in the file: where, and the argument.
            std::vector<std::pair<qsizetype, QString>> recebidos;
            for (auto it = Setter().globalMatch(a.s); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QStringList args = Argumentos(a.s, m.capturedEnd());
                recebidos.emplace_back(m.capturedStart(), args.value(args.size() - 1));
            }
            CadaChamada(a, cs, [&](qsizetype pos, const Construtor& c, const QStringList& args) {
                recebidos.emplace_back(pos, args.value(c.indice));
            });
            for (const auto& [pos, arg] : recebidos) {
                const QString nome = SemEnvoltorio(arg);
                for (const Definicao& d : a.defs) {
                    if (pos < d.ini || pos >= d.fim) continue;
                    const int k = static_cast<int>(d.params.indexOf(nome));
                    if (nome.isEmpty() || k < 0) continue;
                    const bool global = !d.lambda && cabecalhos.contains(QRegularExpression(QStringLiteral(R"(\b%1\s*\()").arg(d.nome)));
                    Construtor n{d.nome, k, global ? QString() : a.rel};
                    if (!conhecido(n)) {
                        cs.push_back(n);
                        novo = true;
                    }
                }
            }
        }
    }
    return cs;
}

// The captions of one file.
void LerCaptions(const Arquivo& a, const std::vector<Construtor>& cs, std::vector<CaptionFonte>& out) {
    const QString& s = a.s;
    const QStringList secoes = SecoesDoArquivo(a.rel);
    auto guardar = [&](qsizetype pos, const QString& controle, const QString& texto) {
        if (!texto.isEmpty()) out.push_back({a.rel, LinhaDe(s, pos), controle, texto, secoes, false});
    };
    // A text handed on: its literal alternatives, nothing when it is a helper's parameter
    // (its callers give it), else a text built at run time.
    auto recebido = [&](qsizetype pos, const QString& controle, const QString& arg) {
        const QString nucleo = SemEnvoltorio(arg);
        // Texts the translation hands over are the calls' (ListarChamadasTrad).
        if (nucleo.isEmpty() || nucleo.contains(QLatin1String("TradTxt")) || nucleo.contains(QLatin1String("TraduzirCaption")))
            return;
        if (const QStringList alt = Alternativas(arg, s, pos); !alt.isEmpty()) {
            for (const QString& t : alt) guardar(pos, controle, t);
            return;
        }
        for (const Definicao& d : a.defs)
            if (pos >= d.ini && pos < d.fim && d.params.contains(nucleo)) return;
        out.push_back({a.rel, LinhaDe(s, pos), controle, nucleo.simplified(), secoes, true});
    };
    // A control's name and its caption side by side in a table or a helper's call: a name
    // with a control's prefix, or the control itself before its name ({&Ca, "Ca", "Cancelar"}).
    static const QRegularExpression par(
        R"re("((?:Lb|Mn|Fr|Ck|Op|Bt|Cnt|Pa|Label|Flag|Box|Cb)[A-Za-z]*[0-9]*)"\s*,\s*((?:U\(|QString::fromUtf8\()?"(?:[^"\\]|\\.)*"\)?))re");
    for (auto it = par.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Two control names side by side are no caption ("UF" is one).
        static const QRegularExpression outroNome(R"(^[A-Z][a-z]{1,3}[A-Z0-9][A-Za-z0-9]*$)");
        const auto t = Literal(m.captured(2));
        if (!t || outroNome.match(*t).hasMatch()) continue;
        // The labels the window set-up replaces with the country's word (RG, CPF, CEP...).
        static const QRegularExpression pais(R"(^Lb(NRG|CPF|CGC|NNF|CEP|INS|CRO))");
        if (pais.match(m.captured(1)).hasMatch())
            out.push_back({a.rel, LinhaDe(s, m.capturedStart()), m.captured(1), *t, secoes, true});
        else
            guardar(m.capturedStart(), m.captured(1), *t);
    }
    static const QRegularExpression linha(
        R"re(\{\s*&\s*(\w+)\s*,\s*"(\w+)"\s*,\s*((?:U\(|QString::fromUtf8\()?"(?:[^"\\]|\\.)*"\)?))re");
    for (auto it = linha.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (const auto t = Literal(m.captured(3))) guardar(m.capturedStart(), m.captured(2), *t);
    }
    for (auto it = Setter().globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList args = Argumentos(s, m.capturedEnd());
        recebido(m.capturedStart(), QString(), args.value(args.size() - 1));
    }
    // A Qt control made with its caption: new QPushButton("Ajuda", pai).
    static const QRegularExpression qt(R"(\bnew\s+Q(?:PushButton|Label|CheckBox|RadioButton|GroupBox|Action|Menu|ToolButton)\s*\()");
    for (auto it = qt.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString arg = Argumentos(s, m.capturedEnd()).value(0);
        if (Literal(arg)) recebido(m.capturedStart(), QString(), arg);
    }
    CadaChamada(a, cs, [&](qsizetype pos, const Construtor& c, const QStringList& args) {
        // The control's name: the helper's first argument that is a name.
        QString controle;
        for (int k = 0; k < args.size() && controle.isEmpty(); ++k) {
            static const QRegularExpression nome(R"(^[A-Za-z]\w*$)");
            if (const auto n = Literal(args[k]); k != c.indice && n && nome.match(*n).hasMatch()) controle = *n;
        }
        if (c.indice < args.size()) recebido(pos, controle, args[c.indice]);
    });
}

std::vector<Arquivo> LerFontes(const QString& raiz, const QStringList& filtros, QString* cabecalhos = nullptr) {
    std::vector<Arquivo> out;
    QStringList arquivos;
    for (const char* p : kPastas) {
        QDirIterator it(raiz + "/" + p, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) arquivos << QDir(raiz).relativeFilePath(it.next());
    }
    std::sort(arquivos.begin(), arquivos.end());
    for (const QString& rel : arquivos) {
        QFile f(raiz + "/" + rel);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString s = SemComentarios(QString::fromUtf8(f.readAll()));
        if (cabecalhos && rel.endsWith(".h")) *cabecalhos += s;
        if (!QDir::match(filtros, QFileInfo(rel).fileName())) continue;
        out.push_back({rel, s, Definicoes(s)});
    }
    return out;
}

}  // namespace

std::vector<CaptionFonte> ListarCaptions(const QString& raiz) {
    QString cabecalhos;
    const std::vector<Arquivo> arqs = LerFontes(raiz, {"*.cpp"}, &cabecalhos);
    const std::vector<Construtor> cs = Construtores(arqs, cabecalhos);
    std::vector<CaptionFonte> out;
    for (const Arquivo& a : arqs) {
        std::vector<CaptionFonte> deste;
        LerCaptions(a, cs, deste);
        // Once each: a text read by two forms (a table row and the setter it feeds) counts once.
        std::stable_sort(deste.begin(), deste.end(), [](const CaptionFonte& x, const CaptionFonte& y) { return x.linha < y.linha; });
        for (const CaptionFonte& c : deste) {
            const bool visto = std::any_of(out.begin(), out.end(), [&](const CaptionFonte& o) {
                return o.arquivo == c.arquivo && o.texto == c.texto && o.indireta == c.indireta &&
                       (o.controle == c.controle || o.controle.isEmpty() || c.controle.isEmpty());
            });
            if (!visto) out.push_back(c);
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
    // Codes, each by name: cephalometric measures, keys, file formats, the calculator's keys, a
    // mask; and the letters of the main window's initials.
    static const QStringList codigos = [] {
        QStringList c = {"Ba-N CC", "Ba-N N", "Ena-Enp", "Pn-Pog'", "Xi-Pm", "F5", "F6", "DBF", "DIF", "CE", "N06.2"};
        for (char l = 'A'; l <= 'Z'; ++l) c << QString(QChar(l));
        return c;
    }();
    // A code stands alone: "O " begins a sentence.
    if (comuns.contains(t) || codigos.contains(QString(texto).remove('&'))) return true;
    // Numbers with their units and formats: "75,00 dpi", "21,00 x 29,70", "00:00:00 h:m:s".
    static const QRegularExpression letra(R"(\p{L})");
    static const QStringList unidades = {"x", "X", "dpi", "h:m:s", "hh:mm:ss", "cm", "mm", "px", "%"};
    bool neutro = true;
    for (const QString& p : t.split(' ', Qt::SkipEmptyParts))
        neutro = neutro && (!letra.match(p).hasMatch() || unidades.contains(p));
    return neutro;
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
    std::vector<ChamadaTrad> out;
    for (const Arquivo& a : LerFontes(raiz, {"*.cpp", "*.h"}))
        if (a.rel != "base/translation.cpp" && a.rel != "base/translation.h") LerArquivo(a.rel, a.s, out);
    return out;
}

}  // namespace lumeno::mundo
