/*
 * Turns the landmark and analysis tables into the fixed-column text of the definition files and
 * writes them to disk. Montar numbers the landmarks of a type by table position, and those numbers
 * link the two blocks of a file. Acrescentar orders each analysis so that a tool's landmarks
 * precede the one it builds, and GravarDefinicoes saves the resulting lines.
 */
#include "tools/world/analysis_world.h"

#include <QSaveFile>
#include <QStringList>
#include <map>

#include "analyses/geometry/def_lines.h"
#include "tools/world/analysis_tables.h"
#include "tracing/files/analysis_defs.h"

namespace lumeno::mundo {
namespace {

// Codes of analyses whose Frankfort tools work from Po' (95) rather than Po (11).
const QStringList kFrankfortMecanico = {"USP", "UNICAMP", "WYLIE"};

// Points into the tables behind TabelaTipo, so those must outlive it unchanged.
struct Tipo {
    std::vector<const TabPonto*> pontos;  // index n-1 = landmark n
    std::map<QString, int> numero;
};

Tipo Montar(int tipo) {
    Tipo t;
    const TabTipo& tab = TabelaTipo(tipo);
    for (const TabPonto& p : tab.pontos) {
        t.pontos.push_back(&p);
        t.numero[QString::fromUtf8(p.cod)] = static_cast<int>(t.pontos.size());
    }
    return t;
}

// Appends n after the landmarks its tool is built from, depth first.
void Acrescentar(const Tipo& t, int n, const QString& codAnalise, std::vector<int>& ordem,
                 std::vector<bool>& visto) {
    // visto is indexed by landmark number, so it needs one slot more than there are landmarks.
    // Marking before the recursion keeps a landmark from being listed twice and ends any loop
    // between tools.
    if (n < 1 || n > static_cast<int>(t.pontos.size()) || visto[n]) return;
    visto[n] = true;
    const QString ferr = QString::fromUtf8(t.pontos[n - 1]->ferramenta);
    for (int q : GetPontosFerramenta(ferr)) {
        // With code "USP" a Frk90 landmark pulls in 95 instead of 11; the empty code of the full
        // list keeps 11.
        if (q == 11 && (ferr == "Frk90" || ferr == "FrkDup") && kFrankfortMecanico.contains(codAnalise)) q = 95;
        Acrescentar(t, q, codAnalise, ordem, visto);
    }
    ordem.push_back(n);
}

// Columns are fixed, so longer texts are cut: number 1-3, tool 5-11, four source landmarks from
// 13, code 25-29, legend 30, name 32-65, then the hint. A legend above 9 would shift the rest.
QString LinhaPonto(int n, const TabPonto& p) {
    const QString ferr = QString::fromUtf8(p.ferramenta);
    const std::vector<int> pts = GetPontosFerramenta(ferr);
    QString l = QString::number(n).rightJustified(3) + " " + ferr.leftJustified(7, ' ', true) + " ";
    for (int k = 0; k < 4; ++k) {
        const int v = k < static_cast<int>(pts.size()) ? pts[k] : 0;
        l += (v > 0 && v < 100 ? QString::number(v).rightJustified(2) : QStringLiteral("  ")) + " ";
    }
    l += QString::fromUtf8(p.cod).leftJustified(5, ' ', true);
    l += QString::number(p.legenda) + " ";
    l += QString::fromUtf8(p.nome).leftJustified(34, ' ', true);
    l += QString::fromUtf8(p.dica);
    return l;
}

// Title fills columns 1-30, the compare flag 31, the code 33-40; landmarks start at 43, with 7
// written as "007".
QString LinhaAnalise(const QString& titulo, bool comparar, const QString& codigo, const std::vector<int>& pts) {
    QString l = titulo.leftJustified(30, ' ', true) + (comparar ? "C" : " ") + " " +
                codigo.leftJustified(8, ' ', true) + "  ";
    QStringList nums;
    for (int n : pts) nums << QString::asprintf("%03d", n);
    return l + nums.join(' ');
}

}  // namespace

QStringList LinhasDefinicao(int tipo) {
    const Tipo t = Montar(tipo);
    const TabTipo& tab = TabelaTipo(tipo);
    QStringList linhas;
    for (int n = 1; n <= static_cast<int>(t.pontos.size()); ++n) linhas << LinhaPonto(n, *t.pontos[n - 1]);
    linhas << QString();

    std::vector<int> todos;
    std::vector<bool> visto(t.pontos.size() + 1, false);
    for (int n = 1; n <= static_cast<int>(t.pontos.size()); ++n) Acrescentar(t, n, QString(), todos, visto);
    linhas << LinhaAnalise("Todos os pontos", false, "@TODOS", todos);

    for (const TabAnalise& a : tab.analises) {
        const QString cod = QString::fromUtf8(a.codigo);
        std::vector<int> ordem;
        std::vector<bool> vistoA(t.pontos.size() + 1, false);
        for (const QString& c : QString::fromUtf8(a.pontos).split(' ', Qt::SkipEmptyParts)) {
            auto it = t.numero.find(c);
            // A code absent from the type's landmarks is passed over.
            if (it != t.numero.end()) Acrescentar(t, it->second, cod, ordem, vistoA);
        }
        linhas << LinhaAnalise(QString::fromUtf8(a.titulo), a.comparar, cod, ordem);
    }
    return linhas;
}

// The three languages get the same bytes. The first failure stops the run, leaving files already
// written in place.
bool GravarDefinicoes(const QString& prog, QString* erro) {
    for (int tipo = 1; tipo <= 5; ++tipo) {
        const QByteArray bytes = GravarLinhasDef(LinhasDefinicao(tipo));
        for (int idioma = 0; idioma <= 2; ++idioma) {
            const QString nome = prog + "ANA" + TabelaTipo(tipo).palavra + "-" + QString::number(idioma) + ".CAD";
            QSaveFile f(nome);
            // QSaveFile replaces the target only at commit, so a failed write leaves an earlier
            // file intact.
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
                if (erro) *erro = "cannot write " + nome;
                return false;
            }
        }
    }
    return true;
}

}  // namespace lumeno::mundo
