/*
 * Builds a sample world's record definitions, chart values and colour file from tables held in
 * code. LinhasDe yields the rows of a code, Layout turns them into fixed-column text, VarsGravadas
 * derives the order in which values are stored, and LinhasDefCefMundo joins these with the
 * formulas into one definition. ArquivoValores stores values by position, so a values file and the
 * VARS line of its definition must list the variables in the same order. Moving a row, or turning
 * a measured row into a computed one, therefore shifts the stored values.
 */
#include "tools/world/cephrecord_world.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "analyses/geometry/def_lines.h"
#include "analyses/measures/dispatcher.h"
#include "base/binfields.h"
#include "tools/world/analysis_tables.h"
#include "tools/world/record_rows.h"

namespace lumeno::mundo {
namespace {

// One value row of a sample record: kind "i" rows carry the factor the tracing's
// dimension values name; a formula makes the row a computed one.
struct LinhaCef {
    // LinhaValor puts this at column 3 and the legend at column 7, so a fifth character would be
    // overwritten.
    QString fator;    // "" for a plain value row
    QString legenda;
    QString norma;    // the 10-character norm field, "" for none
    int var = 0;
    QString formula;  // "" for a measured value
    QString dica;
};

// A row of several records, kept under its variable there.
LinhaCef Em(LinhaCef r, int var) {
    r.var = var;
    return r;
}

// Rows by upper-case code, in the order the layout shows them, which need not be the order of the
// variables: STEINER lists 5 before 4. Within a code each variable number must be unique, because
// formulas, the VARS line and the stored values refer to a row by it.
const std::map<QString, std::vector<LinhaCef>>& Tabelas() {
    // These three rows serve several codes. The numbers given here are those of STEINER, and Em
    // renumbers the copies elsewhere: SNA is variable 1 in STEINER, 30 in TWEED and 2 in WITS.
    static const LinhaCef sna = {"SNA", "SNA (graus)", "82°±2", 1, "", "Posição da maxila em relação à base do crânio."};
    static const LinhaCef snb = {"SNB", "SNB (graus)", "80°±2", 2, "", "Posição da mandíbula em relação à base do crânio."};
    static const LinhaCef gsn = {"GSN", "GoGn.SN (graus)", "32°±2", 15, "", "Inclinação do plano mandibular."};
    // Formulas are postfix, with the operands before their operator. With the TWEED norms 65 and
    // 90 for V01 and V02, "180 V01 - V02 -" gives 180 - 65 - 90 = 25, the norm of FMA itself. A
    // formula may read a variable that has no row, as DOWNS does with V03, V08 and V09;
    // VarsGravadas adds such variables to the stored ones.
    static const std::map<QString, std::vector<LinhaCef>> t = {
        {"STEINER",
         {sna,
          snb,
          {"ANB", "ANB (graus)", "2°±2", 3, "V01 V02 -", "Relação entre as bases apicais."},
          {"1NA", "1.NA (graus)", "22°±2", 5, "", "Inclinação do incisivo superior."},
          {"1NM", "1-NA (mm)", "4±1", 4, "", "Posição do incisivo superior."},
          {"1NB", "1.NB (graus)", "25°±2", 7, "", "Inclinação do incisivo inferior."},
          {"1BM", "1-NB (mm)", "4±1", 6, "", "Posição do incisivo inferior."},
          {"PNB", "Pog-NB (mm)", "", 9, "", "Proeminência do mento."},
          {"INC", "Ângulo interincisivos", "130°±6", 8, "", "Ângulo entre os longos eixos dos incisivos."},
          {"1SN", "1.SN (graus)", "103°±6", 12, "", "Inclinação do incisivo superior."},
          {"IMP", "IMPA (graus)", "90°±5", 13, "", "Inclinação do incisivo inferior."},
          {"OCL", "Plano oclusal.SN", "14°±2", 14, "", "Inclinação do plano oclusal."},
          gsn,
          {"YSN", "SGn.SN (graus)", "66°±3", 18, "", "Direção de crescimento."},
          {"", "16m-NA (mm)", "", 10, "", "Posição do primeiro molar superior."},
          {"", "46m-NB (mm)", "", 11, "", "Posição do primeiro molar inferior."},
          {"SE", "S-E (mm)", "22±3", 16, "", "Posição do côndilo."},
          {"SL", "S-L (mm)", "51±3", 17, "", "Posição do mento."}}},
        // The program measures the A-B plane from A-B to N-Pog, positive when B lies behind
        // A, and the lower incisor's angles to the occlusal and mandibular planes whole: the
        // rows show them as the analysis publishes them.
        {"DOWNS",
         {{"FAC", "Ângulo facial", "87.8±3.6", 1, "", "Posição do mento."},
          {"CVX", "Ângulo de convexidade", "0±5.1", 2, "", "Convexidade do perfil ósseo."},
          {"PAB", "Plano A-B", "-4.6±3.7", 11, "V03 CHS", "Relação entre as bases apicais."},
          {"EXY", "Eixo Y", "59.4±3.8", 4, "", "Direção de crescimento."},
          {"PMD", "Plano mandibular", "21.9±3.2", 5, "", "Inclinação do plano mandibular."},
          {"POC", "Plano oclusal", "9.3±3.8", 6, "", "Inclinação do plano oclusal."},
          {"INC", "Ângulo interincisivos", "135.4±5.8", 7, "", "Ângulo entre os incisivos."},
          {"1PO", "1.Plano oclusal", "14.5±3.5", 12, "V08 90 -", "Inclinação do incisivo inferior."},
          {"1PM", "1.Plano mandibular", "1.4±3.8", 13, "V09 90 -", "Inclinação do incisivo inferior."},
          {"1AP", "1-APog (mm)", "2.7±1.8", 10, "", "Posição do incisivo superior."}}},
        {"TWEED",
         {{"FMA", "FMA (graus)", "25°±3", 3, "180 V01 - V02 -", "Ângulo do plano mandibular com Frankfurt."},
          {"IMP", "IMPA (graus)", "90°±5", 2, "", "Inclinação do incisivo inferior."},
          {"FMI", "FMIA (graus)", "65°±3", 1, "", "Ângulo do incisivo inferior com Frankfurt."},
          Em(sna, 30),
          Em(snb, 31),
          {"ANB", "ANB (graus)", "2°±2", 32, "V30 V31 -", "Relação entre as bases apicais."},
          {"POC", "Plano oclusal.FH", "10°±3", 33, "", "Inclinação do plano oclusal."},
          {"WIT", "AO-BO (mm)", "-1±2", 34, "", "Relação das bases apicais no plano oclusal."},
          {"ANZ", "Ângulo Z", "75°±5", 35, "", "Perfil do lábio mais proeminente e do mento."},
          {"LAB", "Espessura lábio sup. (mm)", "", 36, "", "Do lábio superior ao incisivo."},
          {"MEN", "Espessura do mento (mm)", "", 37, "", "Do mento mole à linha NB."},
          {"AFP", "Altura facial posterior (mm)", "45±3", 38, "", "Do articular ao plano mandibular."},
          {"AFA", "Altura facial anterior (mm)", "65±3", 39, "", "Do mentoniano ao plano palatal."},
          {"IAF", "Índice de altura facial", "0.69±0.04", 40, "V38 V39 /", "Altura posterior sobre a anterior."}}},
        {"WITS",
         {{"WIT", "AO-BO (mm)", "-1±2", 7, "V04 V05 +", "Relação das bases apicais no plano oclusal."},
          Em(sna, 2),
          Em(snb, 6),
          Em(gsn, 1)}},
        {"MACNAMAR",
         {{"ANP", "A-N Perp (mm)", "1±2", 1, "", "Posição da maxila."},
          {"PNP", "Pog-N Perp (mm)", "-2±4.5", 8, "", "Posição do mento."},
          {"BNP", "B-N Perp (mm)", "", 15, "", "Posição da mandíbula."},
          {"COA", "Co-A (mm)", "91±4", 2, "", "Comprimento efetivo da maxila."},
          {"COG", "Co-Gn (mm)", "120±5", 3, "", "Comprimento efetivo da mandíbula."},
          {"DIF", "Diferença maxilomandibular", "29±3", 4, "V03 V02 -", "Co-Gn menos Co-A."},
          {"AFA", "AFAI (mm)", "66±4", 5, "", "Altura facial anteroinferior."},
          {"PMD", "Plano mandibular.FH", "22±4", 6, "", "Inclinação do plano mandibular."},
          {"EXF", "Eixo facial", "90°±3.5", 7, "", "Direção de crescimento do mento."},
          {"1AV", "11v-A em FH (mm)", "5±2", 9, "", "Posição do incisivo superior."},
          {"", "Stm-11 (mm)", "", 10, "", "Exposição do incisivo superior."},
          {"1AP", "41v-APog (mm)", "2±2", 11, "", "Posição do incisivo inferior."},
          {"", "Extrusão do 1 inferior (mm)", "", 12, "", "Do incisivo inferior ao plano oclusal."},
          {"FSU", "Faringe superior (mm)", "17±4", 13, "", "Via aérea superior."},
          {"FIN", "Faringe inferior (mm)", "11±3", 14, "", "Via aérea inferior."}}},
        {"RICK-L11",
         {{"EXF", "Eixo facial", "90°±3.5", 1, "", "Direção de crescimento do mento."},
          {"PRF", "Profundidade facial", "87°±3", 2, "", "Posição horizontal do mento."},
          {"", "Xi-Pm.Ba-N (graus)", "", 3, "", "Posição do corpo mandibular."},
          {"PMD", "Plano mandibular", "26°±4.5", 4, "", "Inclinação do plano mandibular."},
          {"AFI", "Altura facial inferior", "47°±4", 5, "", "Abertura da face inferior."},
          {"ARM", "Arco mandibular", "26°±4", 6, "", "Forma da mandíbula."},
          {"CVX", "Convexidade (mm)", "2±2", 7, "", "Ponto A ao plano facial."},
          {"1AP", "1-APo (mm)", "1±2", 8, "", "Posição do incisivo inferior."},
          {"1AI", "1.APo (graus)", "22°±4", 9, "", "Inclinação do incisivo inferior."},
          {"6PT", "6-PTV (mm)", "18±3", 10, "", "Posição do primeiro molar superior."},
          {"LIN", "Lábio inferior-E (mm)", "-2±2", 11, "", "Lábio inferior ao plano estético."},
          {"PMX", "Profundidade maxilar", "90°±3", 12, "", "Posição horizontal da maxila."}}},
        // The vector graph's values, in the order its measurement fills them.
        {"GVOINTER",
         {{"", "Excesso anterior sup. (mm)", "", 8, "", "Medida do gráfico vetorial."},
          {"", "Excesso anterior inf. (mm)", "", 9, "", "Medida do gráfico vetorial."},
          {"", "A-B na bissetriz (mm)", "", 10, "", "Medida do gráfico vetorial."},
          {"", "Eixo facial (graus)", "", 11, "", "Medida do gráfico vetorial."},
          {"", "Profundidade facial (graus)", "", 12, "", "Medida do gráfico vetorial."},
          {"", "Xi-Pm.Ba-N (graus)", "", 13, "", "Medida do gráfico vetorial."},
          {"", "Plano mandibular (graus)", "", 14, "", "Medida do gráfico vetorial."},
          {"", "Altura facial inf. (graus)", "", 15, "", "Medida do gráfico vetorial."},
          {"", "Arco mandibular (graus)", "", 16, "", "Medida do gráfico vetorial."},
          {"", "Valor 18", "", 18, "", "Medida do gráfico vetorial."},
          {"", "Espaço arco inf. dir. (mm)", "", 23, "", "Medida do gráfico vetorial."},
          {"", "Espaço arco inf. esq. (mm)", "", 24, "", "Medida do gráfico vetorial."},
          {"", "Incisivo inf.-PP (mm)", "", 25, "", "Medida do gráfico vetorial."},
          {"", "Incisivo inf.-PP 2 (mm)", "", 26, "", "Medida do gráfico vetorial."},
          {"", "Inc. sup.: projeção (mm)", "", 39, "", "Medida do gráfico vetorial."},
          {"", "Inc. sup.: distância (mm)", "", 40, "", "Medida do gráfico vetorial."},
          {"", "Inc. sup.: inclinação", "", 41, "", "Medida do gráfico vetorial."},
          {"", "Inc. inf.: projeção (mm)", "", 42, "", "Medida do gráfico vetorial."},
          {"", "Inc. inf.: distância (mm)", "", 43, "", "Medida do gráfico vetorial."},
          {"", "Inc. inf.: inclinação", "", 44, "", "Medida do gráfico vetorial."},
          {"", "Incisivo no sorriso (mm)", "", 45, "", "Medida do gráfico vetorial."}}},
    };
    return t;
}

// The charts' records: their values are typed in the family's other programs, so no
// measurement procedure fills them; the record names itself on its first line.
const std::vector<LinhaCef>& LinhasMoviment() {
    // No row here has a formula, so the row order is also the VARS order, and
    // GravarValoresGraficosMundo can take stored value j from row j. Position and variable part
    // after the tenth row: position 11 holds variable 21. A formula row added here would break
    // that match.
    static const std::vector<LinhaCef> l = {
        {"", "Relação anteroposterior do 15", "", 1, "", "Milímetros; positivo para mesial."},
        {"", "Relação anteroposterior do 25", "", 2, "", "Milímetros; positivo para mesial."},
        {"", "Espaço superior direito (mm)", "", 3, "", "Positivo: falta de espaço."},
        {"", "Espaço superior esquerdo (mm)", "", 4, "", "Positivo: falta de espaço."},
        {"", "Linha média superior (mm)", "", 5, "", "Desvio da linha média superior."},
        {"", "Espaço inferior direito (mm)", "", 6, "", "Positivo: falta de espaço."},
        {"", "Espaço inferior esquerdo (mm)", "", 7, "", "Positivo: falta de espaço."},
        {"", "Linha média inferior (mm)", "", 8, "", "Desvio da linha média inferior."},
        {"", "Curva de Spee (mm)", "", 9, "", "Profundidade da curva de Spee."},
        {"", "Discrepância cefalométrica", "", 10, "", "Correção do incisivo inferior."},
        {"", "Extração superior direita", "", 21, "", "Espaço ganho com a extração."},
        {"", "Extração superior esquerda", "", 22, "", "Espaço ganho com a extração."},
        {"", "Extração inferior direita", "", 23, "", "Espaço ganho com a extração."},
        {"", "Extração inferior esquerda", "", 24, "", "Espaço ganho com a extração."}};
    return l;
}

// The bone-maturation stages, in the order the hand-wrist ossifies.
const char* const kEstagiosCrescim[17] = {
    "FP2: falange proximal do 2º dedo",   "FM3: falange média do 3º dedo",     "G1: gancho do hamato, início",
    "Pisi: ossificação do pisiforme",      "R: rádio, epífise igual à diáfise", "S: sesamoide do polegar",
    "G2: gancho do hamato completo",       "FP1cap: capeamento, falange 1º",    "FM3cap: capeamento, falange 3º",
    "Rcap: capeamento do rádio",           "FD3u: união, falange distal 3º",    "FP1u: união, falange prox. 1º",
    "FP3u: união, falange prox. 3º",       "FM3u: união, falange média 3º",     "Ru: rádio, início da união",
    "Ru: rádio, união avançada",           "Ru: rádio, união completa"};

// A layout line with its fields at their columns.
QString Colunas(std::initializer_list<std::pair<int, QString>> campos) {
    QString l;
    for (const auto& [col, txt] : campos) {
        // Columns count from 1, so column 7 is index 6. The padding happens even for an empty
        // text, which otherwise leaves the line as it is.
        if (l.size() < col - 1) l = l.leftJustified(col - 1, ' ');
        // Replaces only as many characters as txt has. Where an earlier field runs into this one,
        // the later text wins, but whatever reaches past its end remains, so fields have to fit
        // their columns.
        l.replace(col - 1, txt.size(), txt);
    }
    return l;
}

// Pads 7 to "07" but does not shorten a longer number, so the two-column fields rely on variables
// from 1 to 99.
QString Dois(int v) { return QString::number(v).rightJustified(2, '0'); }

QString LinhaValor(const LinhaCef& r) {
    const QString& fator = r.fator;
    // The cut keeps the legend out of the norm field at column 37. Without it the tail of a long
    // legend would stay visible wherever the norm is blank, since Colunas writes nothing for an
    // empty text.
    const QString legenda = r.legenda.left(kColunasLegendaCef), norma = r.norma;
    const QString& dica = r.dica;
    // A row without a factor is a plain "V" row, which includes the rows LinhasDe takes from
    // LinhasTextoCef.
    const QString tipo = fator.isEmpty() ? "V" : "i";
    // A computed value shows as "@-" with its variable after the "V" of column 51.
    if (!r.formula.isEmpty())
        return Colunas({{2, tipo}, {3, fator}, {7, legenda}, {37, norma}, {48, "@-"}, {51, "V" + Dois(r.var)}, {84, dica}});
    // The two digits fall in columns 52 and 53 here as in a computed row, where the "V" takes
    // column 51. SNA of STEINER has "i" at column 2, "SNA" at 3, "@E" at 48 and "01" at 52.
    return Colunas({{2, tipo}, {3, fator}, {7, legenda}, {37, norma}, {48, "@E"}, {52, Dois(r.var)}, {84, dica}});
}

// The vector graph's own values, kept in the record besides its measured rows: the
// extractions, the chart's boxes, check boxes and class, (p)AM-max, PrCs and RO(EF).
std::vector<int> VarsDoGrafico() {
    // VarsGravadas appends these without looking for duplicates, so none may repeat a measured row
    // of GVOINTER. The list has 4 + 18 + 4 = 26 numbers, which with the 21 measured rows makes 47
    // stored values.
    std::vector<int> v = {1, 2, 3, 4};
    for (int n = 51; n <= 68; ++n) v.push_back(n);
    for (int n : {72, 92, 93, 94}) v.push_back(n);
    return v;
}

// The rows of a code; none for an analysis whose procedure measures nothing.
std::vector<LinhaCef> LinhasDe(const QString& cod) {
    // Both this comparison and the table lookup are exact, so cod must already be in upper case.
    if (cod == "MOVIMENT") return LinhasMoviment();
    const auto it = Tabelas().find(cod);
    if (it != Tabelas().end()) return it->second;
    std::vector<LinhaCef> v;
    // Codes without a table use the text rows, with no factor and a hint that depends on whether
    // the row has a formula. If there are none either, the result is empty and LinhasDefCefMundo
    // gives no definition.
    for (const LinhaTexto& t : LinhasTextoCef(cod))
        v.push_back({"", t.legenda, t.norma, t.var, t.formula,
                     t.formula.isEmpty() ? "Valor medido no traçado." : "Calculado dos valores medidos."});
    return v;
}

// The stored variables of a definition, in the order of its VARS line: the measured rows', then
// the measured values the formulas read that no row shows.
std::vector<int> VarsGravadas(const QString& cod) {
    std::vector<int> v;
    const std::vector<LinhaCef> linhas = LinhasDe(cod);
    std::vector<int> calculadas;
    // All rows are sorted into measured and computed before any formula is read. The first row of
    // TWEED is computed from V01 and V02, whose own rows come later; a single pass would list both
    // twice.
    for (const LinhaCef& r : linhas) {
        if (r.formula.isEmpty()) v.push_back(r.var);
        else calculadas.push_back(r.var);
    }
    for (const LinhaCef& r : linhas)
        for (const QString& tok : r.formula.split(' ', Qt::SkipEmptyParts)) {
            // "V05" gives 5, while constants and operators such as "90", "CHS" or "-" give 0 and
            // drop out below.
            const int n = tok.startsWith('V') ? tok.mid(1).toInt() : 0;
            // Leaves out inputs that are already listed and inputs that are themselves computed.
            // WITS measures 2, 6 and 1 and computes 7 from V04 and V05, so its list becomes 2, 6,
            // 1, 4, 5.
            if (n >= 1 && std::find(v.begin(), v.end(), n) == v.end() &&
                std::find(calculadas.begin(), calculadas.end(), n) == calculadas.end())
                v.push_back(n);
        }
    // Appended last, so the measured values keep the first 21 positions.
    if (cod == "GVOINTER")
        for (int n : VarsDoGrafico()) v.push_back(n);
    return v;
}

QStringList Layout(const std::vector<LinhaCef>& linhas) {
    QStringList l;
    for (const LinhaCef& r : linhas) l << LinhaValor(r);
    return l;
}

// A definition's lines: dispatch code, title, code, the VARS line, the layout (under a heading
// of the title when cabecalho) and the formulas when there are any.
QStringList LinhasDefinicao(const QString& despacho, const QString& titulo, const QString& cod,
                            const std::vector<int>& vars, bool cabecalho, const QStringList& layout,
                            const QStringList& formulas = {}) {
    // For WITS this gives the numbers 02 06 01 04 05. A value's place in the record is its
    // position in this list, not its variable number: variable 6 is the second value there.
    QString lista = "VARS: ";
    for (int v : vars) lista += " " + Dois(v);
    QStringList l = {despacho, titulo, cod, lista, "LAYOUT:"};
    if (cabecalho) l << Colunas({{2, "T"}, {3, titulo.toUpper()}});
    l << layout << "FINAL";
    // "FINAL" closes the layout and, separately, the formulas, so a definition without formulas
    // has it once.
    if (!formulas.isEmpty()) l << "FORMULAS:" << formulas << "FINAL";
    l << "XXXFINALXXX";
    return l;
}

}  // namespace

QString CodigoDespacho(const QString& codigoCad) {
    // Two codes differ from the dispatch spelling by more than letter case, so the comparison with
    // the table would miss them. The keys are in upper case to match the converted argument.
    static const std::map<QString, QString> pares = {{"AEREA", "Aereas"}, {"BORDELI", "Borderli"}};
    if (auto it = pares.find(codigoCad.toUpper()); it != pares.end()) return it->second;
    // The result is the table's own spelling, not the caller's, because it becomes the first line
    // of the definition.
    for (const LinhaDespacho& l : TabelaDespacho())
        if (l.Codigo.compare(codigoCad, Qt::CaseInsensitive) == 0) return l.Codigo;
    return QString();
}

namespace {

// The stage rows carry their number in columns 3 and 4, as the chart reads its texts.
QStringList LinhasCrescim(const QString& titulo) {
    std::vector<int> vars;
    QStringList layout;
    // Position, variable and stage number coincide in this chart, which lets
    // GravarValoresGraficosMundo treat position j as stage j.
    for (int k = 1; k <= 17; ++k) {
        vars.push_back(k);
        // The stage text is not cut, so it must end before the "@E" at column 48, which leaves 43
        // characters from column 5. Decoding from UTF-8 first makes an accented letter count as
        // one column.
        layout << Colunas({{2, "V"}, {3, Dois(k)}, {5, QString::fromUtf8(kEstagiosCrescim[k - 1])}, {48, "@E"},
                           {52, Dois(k)}, {84, "1 quando presente, 0 quando ausente."}});
    }
    return LinhasDefinicao("CRESCIM", titulo, "CRESCIM", vars, true, layout);
}

}  // namespace

QStringList LinhasDefCefMundo(const QString& codigoCad, const QString& titulo) {
    const QString cod = codigoCad.toUpper();
    // The two charts are settled before the dispatch lookup, as no measurement procedure fills
    // them; their own code serves as the dispatch line.
    if (cod == "CRESCIM") return LinhasCrescim(titulo);
    if (cod == "MOVIMENT") return LinhasDefinicao(cod, titulo, cod, VarsGravadas(cod), true, Layout(LinhasMoviment()));
    const QString despacho = CodigoDespacho(codigoCad);
    // A definition needs a dispatch spelling as well as at least one row. The empty list tells the
    // callers to pass over the code.
    if (despacho.isEmpty()) return {};
    const std::vector<LinhaCef> linhas = LinhasDe(cod);
    if (linhas.empty()) return {};
    QStringList formulas;
    // The ANB row of STEINER gives "V03", three spaces and "V01 V02 -", indented by two.
    for (const LinhaCef& r : linhas)
        if (!r.formula.isEmpty()) formulas << "  V" + Dois(r.var) + "   " + r.formula;
    // The vector graph reads the measured values first; the others open with a heading.
    return LinhasDefinicao(despacho, titulo, cod, VarsGravadas(cod), cod != "GVOINTER", Layout(linhas), formulas);
}

QStringList CodigosDefCefMundo() {
    QStringList codigos;
    for (int tipo = 1; tipo <= 5; ++tipo)
        for (const TabAnalise& a : TabelaTipo(tipo).analises) {
            const QString cod = QString::fromUtf8(a.codigo);
            // The title has no effect on whether a definition exists, so an empty one will do for
            // the test. A code met again under another type keeps its first place.
            if (!LinhasDefCefMundo(cod, "").isEmpty() && !codigos.contains(cod)) codigos << cod;
        }
    return codigos;
}

QStringList LegendasCefMundo(const QString& codigoCad) {
    const QString cod = codigoCad.toUpper();
    QStringList l;
    // One legend for each layout row, computed rows included, so the list does not run parallel to
    // VARS: TWEED opens with the computed FMA, while its first stored variable is 2.
    for (const LinhaCef& r : LinhasDe(cod)) l << r.legenda;
    return l;
}

namespace {

// Plain writes: a world is generated whole into a fresh folder, and syncing each of its many
// small files to disk would slow every test that builds one.
bool Gravar(const QString& nome, const QByteArray& bytes, QString* erro) {
    QFile f(nome);
    // QFile buffers, so a write error may not show before the flush, and its result has to count
    // too. A failure can leave a partial file behind. Missing folders are not created.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush()) return true;
    if (erro) *erro = "cannot write " + nome;
    return false;
}

}  // namespace

bool GravarDefinicoesCef(const QString& prog, QString* erro) {
    for (int tipo = 1; tipo <= 5; ++tipo) {
        for (const TabAnalise& a : TabelaTipo(tipo).analises) {
            const QString cod = QString::fromUtf8(a.codigo);
            const QStringList linhas = LinhasDefCefMundo(cod, QString::fromUtf8(a.titulo));
            // A code without a definition is passed over and does not count as a failure.
            if (linhas.isEmpty()) continue;
            const QByteArray bytes = GravarLinhasDef(linhas);
            // The files CF0, CF1 and CF2 get the same bytes. The name is joined without a
            // separator, hence the "/" prog must end in. A code listed under two types is written
            // twice, and the later title stands.
            for (int idioma = 0; idioma <= 2; ++idioma)
                if (!Gravar(prog + cod.toUpper() + ".CF" + QString::number(idioma), bytes, erro)) return false;
        }
    }
    // Row colours, then N = 4 and the bands from -4 (far below the norm, red) to 4 (blue).
    const std::vector<int> cores = {0xFF0000, 0x800000, 0,        4,        0x8080FF, 0xA0A0FF, 0xC0C0FF,
                                    0xE0E0FF, 0xFFFFFF, 0xFFE0E0, 0xFFC0C0, 0xFFA0A0, 0xFF8080};
    QByteArray cor;
    // One decimal number a line: 0x8080FF becomes 8421631. Red is the low byte, so that value is a
    // light red. After the three row colours and N come 2 * N + 1 = 9 bands, with white in the
    // middle for 0, so a change of N needs a matching number of bands.
    for (int c : cores) cor += QByteArray::number(c) + "\r\n";
    return Gravar(prog + "DADOS/FCHCEF.COR", cor, erro);
}

namespace {

// One values file: the slot's block of 20-byte records, the exam dates (Long) first, then
// each listed value's five exams (Single); other slots' blocks stay zero (no dates).
QByteArray ArquivoValores(int numVar, const std::vector<ValoresCefMundo>& pacientes,
                          const std::function<float(const ValoresCefMundo&, int j)>& valor) {
    // The highest slot sets the file size. With no patients, or none with a slot of at least 1, it
    // stays 0 and the file is empty.
    int32_t ultimo = 0;
    for (const ValoresCefMundo& p : pacientes) ultimo = std::max(ultimo, p.slot);
    // A block is one date record plus numVar value records of 20 bytes, five 4-byte entries each.
    // For the 17 stages that makes 20 * 18 = 360 bytes a slot.
    QByteArray b(20 * (numVar + 1) * ultimo, '\0');
    for (const ValoresCefMundo& p : pacientes) {
        // Slots count from 1; a lower one would put the block before the start of the buffer.
        if (p.slot < 1) continue;
        // Slot 3 of the stage chart starts at byte 360 * 2 = 720. If two patients share a slot,
        // the later one overwrites the earlier.
        char* bloco = b.data() + 20 * (numVar + 1) * (p.slot - 1);
        PutLE<int32_t>(bloco, p.data);
        // Fills just the first of the five exams; the other four keep their zero date and zero
        // values. The function gets the position j in the record, counted from 1, and has to turn
        // it into a variable itself where the two differ.
        for (int j = 1; j <= numVar; ++j) PutLE<float>(bloco + 20 * j, valor(p, j));
    }
    return b;
}

}  // namespace

// Both files are written anew from the patients given, so slots kept from an earlier call are lost
// unless they are passed again.
bool GravarValoresGraficosMundo(const QString& dados, const std::vector<ValoresCefMundo>& pacientes, QString* erro) {
    // Stages 1 to k present, k from 0 to 17 across the patients.
    const QByteArray crescim = ArquivoValores(17, pacientes, [](const ValoresCefMundo& p, int j) {
        // Slot 3 with seed 12 gives (21 + 2) % 18 = 5, so stages 1 to 5 are present and the rest
        // absent. The stages thus appear without gaps, in the order of the chart.
        const int k = (p.slot * 7 + static_cast<int>(p.semente % 5)) % 18;
        return j <= k ? 1.0f : 0.0f;
    });
    // Movements of a few millimetres either way, in tenths; the extractions gain 3 to 7 mm.
    const std::vector<LinhaCef>& linhas = LinhasMoviment();
    const QByteArray moviment = ArquivoValores(static_cast<int>(linhas.size()), pacientes,
                                               [&linhas](const ValoresCefMundo& p, int j) {
        // Goes from position to variable, as the extractions are told apart by their number:
        // position 11 is variable 21.
        const int var = linhas[static_cast<size_t>(j - 1)].var;
        // Unsigned arithmetic wraps on overflow, which is well defined, so the same seed, slot and
        // variable give the same value in each run.
        const uint32_t h = (p.semente + 31u * static_cast<uint32_t>(p.slot) + 17u * static_cast<uint32_t>(var)) * 2654435761u;
        // The remainder 0 to 40 plus 30 gives 30 to 70 tenths, that is 3.0 to 7.0.
        if (var >= 21) return static_cast<float>(30 + (h >> 8) % 41) / 10.0f;
        // The cast to int comes before the subtraction, since an unsigned remainder below 30 would
        // wrap to a huge number. A remainder of 10 gives -20 tenths, or -2.0.
        return static_cast<float>(static_cast<int>((h >> 8) % 61) - 30) / 10.0f;
    });
    // MOVIMENT.CEF is not attempted when CRESCIM.CEF fails, so erro names the first file that
    // could not be written.
    return Gravar(dados + "CRESCIM.CEF", crescim, erro) && Gravar(dados + "MOVIMENT.CEF", moviment, erro);
}

// Replaces the whole GVOINTER.CEF, leaving slot as the only one with data. A slot below 1 yields
// an empty file and still returns true.
bool GravarRegistroGvoAmostra(const QString& dados, int32_t slot, int32_t dia, QString* erro) {
    // One exam, imported and then adjusted on the chart: a sensible case of a right Class II.
    const std::map<int, float> valores = {
        {8, 1.2f},   {9, 0.8f},   {10, 2.4f},  {11, 88.5f}, {12, 86.0f}, {13, 44.0f}, {14, 27.5f},
        {15, 46.5f}, {16, 27.0f}, {18, 1.0f},  {23, -1.5f}, {24, -0.5f}, {25, 3.0f},  {26, 2.5f},
        {39, -3.0f}, {40, 1.0f},  {41, 8.0f},  {42, -4.0f}, {43, -1.0f}, {44, -6.0f}, {45, 0.5f},
        {51, 1.5f},  {52, 2.0f},  {53, 1.0f},  {58, -1.0f}, {61, 2.0f},  {62, 15.0f}, {63, 25.0f},
        {64, 46.0f}, {65, 36.0f}, {66, 11.0f}, {67, 21.0f}, {72, 1.0f},  {92, 1.5f},  {93, 1.5f},
        {94, -0.5f}};
    // The same list that makes the VARS line of the definition, so the record and its definition
    // stay in step when rows change.
    const std::vector<int> vars = VarsGravadas("GVOINTER");
    const QByteArray b = ArquivoValores(static_cast<int>(vars.size()), {{slot, dia, 0}},
                                        [&vars, &valores](const ValoresCefMundo&, int j) {
        // The table above is keyed by variable and the record by position, so position 1 looks up
        // variable 8 and stores 1.2.
        const auto it = valores.find(vars[static_cast<size_t>(j - 1)]);
        // Stored variables missing from the table, such as 1 to 4, are written as zero.
        return it != valores.end() ? it->second : 0.0f;
    });
    return Gravar(dados + "GVOINTER.CEF", b, erro);
}

}  // namespace lumeno::mundo
