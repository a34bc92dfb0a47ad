#pragma once
// The style of a report's HTML as we write it again (platform/html_reescrito.h): the
// properties a report uses, their values checked against their kind and lengths within the
// bounds, the rules' selectors of names, classes and pseudo-classes; anything else left out.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace lumeno {

// The font families a text names, no more than MaxFamiliasTexto: Qt's parse of a text takes
// the square of the distinct families it meets. A name past them is left out where it stands
// (the text keeps the font around it), and the text is damaged.
struct FamiliasTexto {
    QSet<QString> nomes;
    bool cortou = false;
    // Whether the names fit, those new counted; false (cortou) when one more would not.
    bool Admitir(const QStringList& lista);
    // The comma-separated names of a face attribute, quotes and blanks around them taken off.
    bool AdmitirLista(QStringView lista);
};

// The declarations of a style attribute or rule written again, each as " name:value;"; n
// counts those written (no more than MaxDeclaracoesEstilo), brancos tells a white-space that
// keeps blanks.
// familias, when given, counts the families named and leaves out a declaration past them.
QString DeclaracoesEstilo(QStringView css, int& n, bool* brancos = nullptr, FamiliasTexto* familias = nullptr);
// The rules of a style element written again, each as "selectors { declarations }", until
// their weight (selectors times declarations) reaches MaxPesoEstilo; peso adds theirs. brancos
// gets the names of the elements whose white-space keeps blanks, alvos (when given) the name
// of the element each selector written matches, "*" for any.
QString RegrasEstilo(QStringView css, qint64& peso, QStringList* brancos = nullptr, FamiliasTexto* familias = nullptr,
                     QStringList* alvos = nullptr);
// Whether an attribute's value is a colour as a style writes one.
bool CorCss(const QString& v);
// Whether palavra is one of the blank-separated words of lista, whatever its case.
bool PalavraEm(QStringView palavra, const char* lista);
// A character of a style's names.
bool CaractereIdentCss(QChar c);

}  // namespace lumeno
