/*
 * Loads an analysis definition as text lines and parses them into the tables that the record's
 * formulas and rows use. LerDefAnaliseArq fills a line array; once those lines are in LinDefCef,
 * MontDefCef walks them with a single Cursor. It passes that cursor to one reader per section, and
 * each reader consumes lines through its own "FINAL", so the main loop resumes at the next section
 * heading. Readers that run out of room or get a bad table number keep consuming lines for that
 * reason.
 */
#include "cephrecord/data/record_def.h"

#include "analyses/geometry/def_lines.h"
#include "analyses/measures/measure.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/numbers.h"
#include "base/text.h"
#include "cephrecord/data/analysis_list.h"

namespace lumeno {
namespace {

// Columns counted from 1, as written (no trimming).
QString Col(const QString& linha, int de, int tam) { return de >= 1 ? linha.mid(de - 1, tam) : QString(); }

int16_t InteiroCampo(const QString& campo) { return CInt(ValVB(campo)); }
float NumeroCampo(const QString& campo) { return static_cast<float>(ValVB(campo)); }

// The line cursor of the parse: the first call answers file line 2.
class Cursor {
public:
    // Keeps a reference, so the line array must outlive the cursor.
    explicit Cursor(const LinhasDefCef& l) : l_(l) {}
    bool ProxLinDef(QString& linha) {
        // Past the last element the call fails and leaves linha untouched; this also ends a
        // section that has no "FINAL".
        if (idx_ >= MaxLinDefCef) return false;
        linha = RTrimBr(l_[++idx_]);
        // The file ends at its Chr(26) line: what follows reads as empty lines.
        if (linha == FimDef) linha.clear();
        return true;
    }

private:
    const LinhasDefCef& l_;
    // Incremented before each read, so element 0, the first file line, is never returned.
    int idx_ = 0;
};

void LerLayout(Cursor& c, DefCef& d) {
    QString l;
    while (c.ProxLinDef(l) && l != "FINAL") {
        if (l.trimmed().isEmpty()) continue;
        // NumLinCef is both the row count and the index of the next free row, since rows start at
        // 0.
        const int r = d.NumLinCef;
        if (r > MaxLinCef) continue;  // rows past the table are dropped
        // Columns 48 and 49 decide the kind of row; without "@E" or "@-" there, the line is plain
        // text.
        const QString marca = Col(l, 48, 2);
        auto var = [](const QString& campo) {
            // A number outside 0 to 99 becomes 0, which keeps later indexing of the exam values in
            // range.
            const int16_t v = InteiroCampo(campo);
            return static_cast<int16_t>(v >= 0 && v <= 99 ? v : 0);
        };
        if (marca == "@E" || marca == "@-") {
            d.TxtLinCef[r] = RTrimBr(Col(l, 2, 80)).left(45);
            d.MsgLinCef[r] = AjustTam(Col(l, 84, 140), 140);
            if (marca == "@E") {
                d.TipoLinCef[r] = 1;
                d.VarLinCef[r] = var(Col(l, 52, 2));
            } else if (Col(l, 51, 1) == "V") {
                d.TipoLinCef[r] = 2;
                d.VarLinCef[r] = var(Col(l, 52, 2));
            } else {
                // The offset of 10 keeps text table numbers apart from types 0 to 2: table 3 is
                // stored as 13.
                d.TipoLinCef[r] = static_cast<int16_t>(10 + InteiroCampo(Col(l, 58, 2)));
                d.VarLinCef[r] = var(Col(l, 62, 2));
            }
        } else {
            d.TxtLinCef[r] = l.mid(1);
            d.TipoLinCef[r] = 0;
            d.VarLinCef[r] = 0;
        }
        ++d.NumLinCef;
    }
    // The closing line leaves an empty text row after the section's rows.
    if (l == "FINAL" && d.NumLinCef <= MaxLinCef) ++d.NumLinCef;
}

// A formula line has two blanks, "V", a two-digit variable number and its expression from column
// 9. Other lines are passed over.
void LerFormulas(Cursor& c, DefCef& d) {
    QString l;
    while (c.ProxLinDef(l) && l != "FINAL") {
        if (Col(l, 1, 2) != "  " || Col(l, 3, 1) != "V") continue;
        const int16_t v = InteiroCampo(Col(l, 4, 2));
        // Value 0 is the exam date: a formula may not overwrite it.
        if (v < 1 || v > 99 || d.NumFormCef >= MaxFormCef) continue;
        QString f = l.mid(8);
        // The loader cuts comments only at a blank followed by a quote; here a quote alone is
        // enough.
        const qsizetype ap = f.indexOf('\'');
        if (ap >= 0) f.truncate(ap);
        // A second line for the same variable replaces the text but still adds an entry to the
        // order, so the surviving formula is run at both positions.
        d.FormulaCef[v] = RTrimBr(f);
        d.OrdemFormCef[++d.NumFormCef] = v;
    }
}

// Rows of all tables are appended to one array, each tagged with its table number n. The elements
// after the last row keep table number 0, where the lookups stop.
void LerTabela(Cursor& c, DefCef& d, int16_t n) {
    QString l;
    while (c.ProxLinDef(l) && l != "FINAL") {
        if (l.trimmed().isEmpty() || d.NumTabelaCef >= MaxTabelaCef) continue;
        auto& row = d.TabelaCef[++d.NumTabelaCef];
        row = {static_cast<float>(n), NumeroCampo(Col(l, 1, 6)), NumeroCampo(Col(l, 8, 6)),
               NumeroCampo(Col(l, 15, 6))};
    }
}

void LerQuadro(Cursor& c, DefCef& d, int16_t n) {
    const bool guardar = n >= 0 && n <= MaxQuadroCef;
    int16_t linhas = 0;
    QString l;
    while (c.ProxLinDef(l) && l != "FINAL") {
        // A blank line is not skipped here: it takes a row of its own, so it shifts the numbers of
        // the rows after it.
        if (!guardar || linhas >= MaxLinQuadroCef) continue;
        ++linhas;
        // Eleven fields of six characters, one character apart: j = 0 starts at column 1, j = 1 at
        // 8 and j = 10 at 71.
        for (int j = 0; j <= 10; ++j) d.QuadroCef[n][linhas][j] = NumeroCampo(Col(l, 7 * j + 1, 6));
    }
    if (guardar) d.NumLinQuadroCef[n] = linhas;
}

void LerString(Cursor& c, DefCef& d, int16_t n) {
    const bool guardar = n >= 0 && n <= MaxStringCef;
    int item = 0;
    QString l;
    while (c.ProxLinDef(l) && l != "FINAL") {
        if (!guardar || item >= MaxItemStringCef) continue;
        // Entries count from 1 and blank lines take a place too; the text starts at column 3 and
        // is fitted to 10 characters.
        d.StringCef[n][++item] = AjustTam(l.mid(2), 10);
    }
}

}  // namespace

// The array starts zeroed, and 0 would count as a date; this makes all five exams start undated.
EstadoFchCef::EstadoFchCef() {
    for (int e = 0; e < 5; ++e) ValoresExame[0][e] = static_cast<float>(DataNula);
}

// Dots inside a name are accepted; only the whole names "." and ".." are refused, along with
// separators, colons and control characters.
bool NomeSimplesArq(const QString& nome) {
    if (nome.isEmpty() || nome == "." || nome == "..") return false;
    for (QChar c : nome)
        if (c == '/' || c == '\\' || c == ':' || c.unicode() < 32) return false;
    return true;
}

QString ArqDefAnalise(const QString& codigo) {
    if (!NomeSimplesArq(codigo)) return QString();
    return DirProg + codigo + ".CF" + StrInt(NumIdioma);
}

void LerDefAnalise(const QString& codigo, int16_t& count, std::span<QString> linhas) {
    LerDefAnaliseArq(ArqDefAnalise(codigo), count, linhas);
}

bool LerDefAnaliseArq(const QString& path, int16_t& count, std::span<QString> linhas) {
    // Emptied first, so a shorter file leaves no lines of the previous definition behind.
    LimparVetor(linhas);
    count = -1;
    QByteArray bytes;
    if (path.isEmpty()) return true;
    // A missing file still answers true, with count -1; only a failed read answers false.
    if (const Leitura lida = LerArqDef(path, bytes); lida != Leitura::Lida) return lida != Leitura::Falhou;
    LeitorDef l(std::move(bytes));
    for (size_t i = 0; i < linhas.size(); ++i) {
        QString linha = l.LerLinhaDef();
        const qsizetype com = linha.indexOf(" '");
        if (com >= 0) linha.truncate(com);
        linhas[i] = RTrimBr(linha);
        count = static_cast<int16_t>(i);
        // The end mark stays in the array because Cursor looks for it.
        if (linhas[i] == FimDef) break;
    }
    return true;
}

// Each group is a separator and two digits: " 01 02 03" has 9 characters and gives 3.
int16_t NumVarLista(const QString& lista) { return CInt(lista.size() / 3.0); }

int16_t VarLista(const QString& lista, int j) { return InteiroCampo(lista.mid(3 * j - 2, 2)); }

QString ListaDeLinha4(const QString& linha4) { return RTrimBr(linha4).mid(6); }

void MontDefCef(EstadoFchCef& st) {
    Cursor c(st.LinDefCef);
    QString l;
    c.ProxLinDef(l);  // the title
    QString codigo, lista;
    c.ProxLinDef(codigo);
    c.ProxLinDef(lista);
    for (int e = 0; e < 5; ++e) {
        // Undated exams keep whatever values they hold.
        if (st.ValoresExame[0][e] == static_cast<float>(DataNula)) continue;
        for (int i = 1; i <= 99; ++i) st.ValoresExame[i][e] = SemValor;
    }
    DefCef& d = st.Def;
    // Starting from an empty definition matters because the readers append to its counters and
    // leave unused elements alone.
    d = DefCef{};
    d.CodCef = codigo;
    d.ListaVarCef = lista.mid(6);
    d.NumVarCef = NumVarLista(d.ListaVarCef);
    while (c.ProxLinDef(l) && l != "XXXFINALXXX") {
        // The table number sits in columns 8 and 9 of the heading, after a six-letter keyword and
        // one character.
        const int16_t n = InteiroCampo(Col(l, 8, 2));
        const QString cab = l.left(6);
        if (l == "LAYOUT:") LerLayout(c, d);
        else if (l == "FORMULAS:") LerFormulas(c, d);
        else if (cab == "TABELA") LerTabela(c, d, n);
        else if (cab == "QUADRO") LerQuadro(c, d, n);
        else if (cab == "STRING") LerString(c, d, n);
    }
    if (st.Passos) {
        // With 30 rows the maximum is 11; with 19 or fewer it is not positive and the bar is
        // hidden.
        const int16_t maximo = static_cast<int16_t>(d.NumLinCef - 19);
        st.Passos->AjustarRolagem(maximo, maximo > 0);
    }
}

QStringList LerAnalisesAtivas() {
    QStringList codigos;
    for (const AnaliseListada& a : MontListaAnalises()) {
        if (codigos.size() >= 80) break;
        codigos << a.Codigo;
    }
    return codigos;
}

}  // namespace lumeno
