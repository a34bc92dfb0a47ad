#pragma once
// The texts the program's sources hand to TradTxtFrm and TradTxtMod, found by reading the
// sources: each call with its pieces (the literal texts, "{k}" for a piece built at run
// time) and the table sections the program looks it up in.
#include <QString>
#include <QStringList>
#include <vector>

namespace lumeno::mundo {

struct ChamadaTrad {
    QString arquivo;     // relative to the source root
    int linha = 0;
    bool frm = false;    // TradTxtFrm; else TradTxtMod
    QStringList partes;  // the literal pieces, "{k}" for the k-th piece when it is built at run time
    // The only piece is built at run time: its text is not in the call (tables of texts,
    // names from data files).
    bool indireta = false;
    // Where a message of several pieces is looked up: MODULOS, or the window sections whose
    // code runs the call. A message of one piece is looked up in GENERIC first.
    QStringList secoes;
};

// Every call in the product folders under raiz (the repository), in file and line order.
// A piece chosen between two literals ("a ? "x" : "y"") gives one call for each.
std::vector<ChamadaTrad> ListarChamadasTrad(const QString& raiz);

// A caption the sources give a control: through a setter (SetCaption, setToolTip,
// setWindowTitle, addTab), a Qt control's constructor, a helper that hands
// one of its parameters on to one of these (found in the sources), or in a table of control
// names and captions ("LbData", "Data Atual:"; {&Ca, "Ca", "Cancelar"}). A text the call
// picks from a table of its file ("titulos[i]", "q.cap") gives each of the table's texts.
struct CaptionFonte {
    QString arquivo;
    int linha = 0;
    QString controle;  // the control's name when the source names it
    QString texto;     // or the expression, when the text is built at run time
    QStringList secoes;  // the window sections of the file
    bool indireta = false;  // built at run time: program data, not a text of the sources
};
std::vector<CaptionFonte> ListarCaptions(const QString& raiz);

// A text written the same in every language: no letters (numbers, marks, units), one of the
// codes named in its list ("Ba-N CC", "F5"), or one of the few words each language shares
// ("OK", "Zoom"). A word in capitals is no code: "SEM" is Portuguese.
bool MesmoEmTodaLingua(const QString& texto);

// The window sections a file's TradTxtFrm calls run under; empty when the file is not known.
QStringList SecoesDoArquivo(const QString& arquivo);

}  // namespace lumeno::mundo
