#pragma once
// The HTML of a report reaches Qt only as we write it again: read by our own tokenizer as Qt's
// parser reads tags, kept to the elements, attributes and style properties a report uses,
// balanced (every element closed, closing tags that match nothing dropped, void elements
// void), its values within the bounds; anything else loses its markup and keeps its text.
// What is written is measured as it is written, so the budget counts what Qt will build.
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/limites_texto.h"

namespace lumeno {

struct HtmlReescrito {
    QString html;
    // What Qt's parse of html builds, every block, run, character and cell weighted by the
    // tables it sits in (PesoNivel).
    MedidaTexto medida;
    bool tabelas = false;  // some table was written
    bool cortado = false;  // font families past those a text may name were left out
};

// An HTML text read once, to be written again with or without its tables.
class HtmlLido {
public:
    // regrasPadrao: the weight of the document's own style sheet.
    HtmlLido(QString html, qint64 regrasPadrao);
    ~HtmlLido();
    HtmlLido(const HtmlLido&) = delete;
    HtmlLido& operator=(const HtmlLido&) = delete;

    // False when its markup is past what is followed of it (nesting, elements, tags): only
    // its text can be read.
    bool Marcado() const { return marcado_; }
    // The text written again: with its tables (those within the nesting, the count and the
    // columns), or every table's text run on in line.
    HtmlReescrito Escrever(bool tabelas) const;

    struct No;
    struct Extra;
    struct Grade;

private:
    const QString html_;
    qint64 regrasPadrao_;
    bool marcado_ = true;
    bool familiasCortadas_ = false;
    std::vector<No> nos_;
    std::vector<Extra> extras_;
    std::vector<Grade> grades_;

    friend class Equilibrador;
};

// The text of an HTML text without its markup, a line for each block, blanks run together
// outside <pre>; false when it is past the budget or its markup past what is read of it.
bool TextoDoHtml(const QString& html, QString& texto);
// The weight of a style sheet's rules as kept (MaxPesoEstilo).
qint64 PesoEstilo(const QString& css);

}  // namespace lumeno
