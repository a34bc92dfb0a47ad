#pragma once
// The style of a report's HTML as we write it again (platform/html_reescrito.h): the
// properties a report uses, their values checked against their kind and lengths within the
// bounds, the rules' selectors of names, classes and pseudo-classes; anything else left out.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace lumeno {

// The declarations of a style attribute or rule written again, each as " name:value;"; n
// counts those written (no more than MaxDeclaracoesEstilo), brancos tells a white-space that
// keeps blanks.
QString DeclaracoesEstilo(QStringView css, int& n, bool* brancos = nullptr);
// The rules of a style element written again, each as "selectors { declarations }", until
// their weight (selectors times declarations) reaches MaxPesoEstilo; peso adds theirs. brancos
// gets the names of the elements whose white-space keeps blanks, "*" for any.
QString RegrasEstilo(QStringView css, qint64& peso, QStringList* brancos = nullptr);
// Whether an attribute's value is a colour as a style writes one.
bool CorCss(const QString& v);
// Whether palavra is one of the blank-separated words of lista, whatever its case.
bool PalavraEm(QStringView palavra, const char* lista);
// A character of a style's names.
bool CaractereIdentCss(QChar c);

}  // namespace lumeno
