// Lists the texts the program's sources hand to TradTxtFrm and TradTxtMod, one call a line:
// file:line, the routine, the sections it is looked up in, and its pieces ("{k}" for a piece
// built at run time); then the captions the windows' sources set ("caption", the sections,
// the control's name or "-", the text, or "(indirect)" and the expression of a text built at
// run time). Fields are separated by tabs.
// Usage: listar_textos <repository folder>
#include <QCoreApplication>
#include <QTextStream>

#include "tools/world/translation_sources.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: listar_textos <repository folder>\n";
        return 2;
    }
    QTextStream out(stdout);
    for (const lumeno::mundo::ChamadaTrad& c : lumeno::mundo::ListarChamadasTrad(args[1])) {
        out << c.arquivo << ':' << c.linha << '\t' << (c.frm ? "TradTxtFrm" : "TradTxtMod") << '\t'
            << (c.secoes.isEmpty() ? QStringLiteral("-") : c.secoes.join(',')) << '\t'
            << (c.indireta ? QStringLiteral("(indirect)") : c.partes.join('\t')) << '\n';
    }
    for (const lumeno::mundo::CaptionFonte& c : lumeno::mundo::ListarCaptions(args[1])) {
        out << c.arquivo << ':' << c.linha << "\tcaption\t" << (c.secoes.isEmpty() ? QStringLiteral("-") : c.secoes.join(','))
            << '\t' << (c.controle.isEmpty() ? QStringLiteral("-") : c.controle) << '\t'
            << (c.indireta ? "(indirect) " + c.texto : c.texto) << '\n';
    }
    return 0;
}
