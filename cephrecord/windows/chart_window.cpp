/*
 * Gives the chart windows their shared buttons and activation handling, and opens the report page
 * their printouts go to. MontarBotoes ties each button to an event method; the print click lands
 * in the derived window's Im_Click, and both OK and Esc end in Ok_Click. Showing and activating a
 * window both lead to Form_Activate, so an override must bear being run twice for one opening.
 */
#include "cephrecord/windows/chart_window.h"

#include <QEvent>
#include <QGuiApplication>

#include "base/clock.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "kit/utils.h"
#include "report/engine/relat.h"

namespace lumeno {

Form* FormCarregado(const QString& nome) {
    for (Form* f : Form::Carregadas())
        if (f->Name().compare(nome, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

bool IniciarRelatGrafico(const QString& coluna, const QString& titulo, const QString& cadastro) {
    if (!EscolherSaida(TradTxtFrm(QString::fromUtf8("Gráfico")), "I")) return false;
    // RelColunas is shared between reports, so columns left by an earlier one must go before
    // column 1 is set.
    for (auto& c : RelColunas) c.clear();
    RelColunas[1] = coluna;
    IniciarRelat(1, "", "", "", 0, 0);
    InclLinhaTit(StrData(DiaDeData(Agora().date())), titulo, QString::fromUtf8("[NºPágina]"));
    InclLinhaTit(TradTxtFrm("Nome: ", NomePac), "", cadastro);
    SublinharTit();
    NovaPagina(true);
    return true;
}

void JanelaGrafico::MontarBotoes(Frame* fr, const QRect& ok, const QRect& im, const QRect& aj) {
    Ok = Novo<CommandButton>("Ok", -1, fr);
    Ok->Move(ok.x(), ok.y(), ok.width(), ok.height());
    Ok->SetCaption("OK");
    Im = Novo<CommandButton>("Im", -1, fr);
    Im->Move(im.x(), im.y(), im.width(), im.height());
    Im->SetCaption("Imprimir");
    Aj = Novo<CommandButton>("Aj", -1, fr);
    Aj->Move(aj.x(), aj.y(), aj.width(), aj.height());
    Aj->SetCaption("Ajuda");
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Im, &QPushButton::clicked, this, [this] { Im_Click(); });
    connect(Aj, &QPushButton::clicked, this, [this] { Aj_Click(); });
}

void JanelaGrafico::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    Form_Activate();
}

void JanelaGrafico::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    // ActivationChange also arrives when the window loses the focus, hence the isActiveWindow
    // test; a window not yet visible is left to showEvent.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Form_Activate();
}

void JanelaGrafico::Form_Activate() { CursorPadrao(); }

void JanelaGrafico::Form_KeyDown(int& keyCode, int& shift) {
    TeclaUtil(keyCode, shift, {.Esc = [this] { Ok_Click(); }, .Calculadora = false});
}

void JanelaGrafico::Ok_Click() { done(QDialog::Accepted); }

void JanelaGrafico::Aj_Click() { AjudaForm(0); }

}  // namespace lumeno
