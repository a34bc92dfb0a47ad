#pragma once
// What the record's small chart windows share: the OK / Imprimir / Ajuda buttons with their
// keys and events, the pointer put back on activation, the loaded record window and the
// heading of the chart's report page.
#include <QRect>
#include <QString>

#include "base/cursor.h"
#include "kit/controls.h"

namespace lumeno {

// The loaded window of that name (any case), or nullptr.
Form* FormCarregado(const QString& nome);
// After the output is chosen: a one-column report (coluna "A100", "A80" ...) under the date,
// the title and the page number, then the patient's name with cadastro at the right,
// underlined, and its first page started. False when no output was chosen.
bool IniciarRelatGrafico(const QString& coluna, const QString& titulo, const QString& cadastro);

class JanelaGrafico : public Form {
public:
    using Form::Form;

    void Ok_Click();
    void Aj_Click();
    virtual void Im_Click() = 0;
    virtual void Form_Activate();
    void Form_KeyDown(int& keyCode, int& shift) override;

    CommandButton *Ok = nullptr, *Im = nullptr, *Aj = nullptr;

protected:
    // The three buttons in fr at their places in twips, each clicking to its event.
    void MontarBotoes(Frame* fr, const QRect& ok, const QRect& im, const QRect& aj);
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
};

}  // namespace lumeno
