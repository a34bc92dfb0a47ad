/*
 * Turns the list files into one flat vector of analyses, in file order and with repeats kept. One
 * function cuts a single file's lines at fixed columns; the other two call it through the type
 * number and append the results.
 */
#include "cephrecord/data/analysis_list.h"

#include "analyses/geometry/def_lines.h"
#include "base/globals.h"
#include "base/text.h"
#include "tracing/files/analysis_defs.h"

namespace lumeno {
namespace {
QString Col(const QString& linha, int de, int tam) { return ColunaDef(linha, de, tam); }
}  // namespace

std::vector<AnaliseListada> LerListaAnalisesArq(const QString& path, bool* falhou) {
    std::vector<AnaliseListada> lista;
    QByteArray bytes;
    const Leitura lida = LerArqDef(path, bytes);
    if (falhou) *falhou = lida == Leitura::Falhou;
    if (lida != Leitura::Lida) return lista;
    LeitorDef l(bytes);
    bool fechado = false;
    LerBlocoPontos(l, fechado);
    // Entries start after the points block; if that block was not closed, no line is taken and the
    // list stays empty.
    while (fechado && !l.Fim()) {
        const QString linha = RTrimBr(l.LerLinhaDef());
        if (linha == FimDef) break;
        const QString cod = Col(linha, 33, 8);
        if (cod.isEmpty() || cod.startsWith('@')) continue;
        AnaliseListada a;
        a.Linha = linha;
        a.Titulo = Col(linha, 1, 30);
        a.Codigo = cod;
        // The width of 100000 means the rest of the line: any text from column 43 on sets the
        // flag.
        a.TemPontos = !Col(linha, 43, 100000).isEmpty();
        lista.push_back(a);
    }
    return lista;
}

std::vector<AnaliseListada> LerListaAnalises(int tipo) {
    std::vector<AnaliseListada> lista;
    const int de = tipo == 0 ? 1 : tipo, ate = tipo == 0 ? 5 : tipo;
    // A type outside 0 to 5 reads no file: 7 fails t <= 5 at once.
    for (int t = de; t <= ate && t >= 1 && t <= 5; ++t) {
        auto parte = LerListaAnalisesArq(ArqAnalises(t));
        lista.insert(lista.end(), parte.begin(), parte.end());
    }
    if (FlagMaster != 0) lista.push_back({QString(), QStringLiteral("Padrão Teste"), QStringLiteral("Teste"), false});
    return lista;
}

std::vector<AnaliseListada> MontListaAnalises() {
    // In master mode the test entry comes once per type, five in all, where LerListaAnalises(0)
    // gives it once.
    std::vector<AnaliseListada> todas;
    for (int t = 1; t <= 5; ++t) {
        auto parte = LerListaAnalises(t);
        todas.insert(todas.end(), parte.begin(), parte.end());
    }
    return todas;
}

}  // namespace lumeno
