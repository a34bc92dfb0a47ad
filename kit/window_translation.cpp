/*
 * Translates the texts of a window in place, looking each one up by the control's object name and
 * its current text. TraduzirJanela handles the window itself, then walks all its descendants and
 * passes the suitable kinds to TraduzirControle, which picks the right property for each class.
 * The current text is part of the lookup, so the filters in the walk also keep a text from being
 * translated twice.
 */
#include "kit/window_translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include "base/translation.h"

namespace lumeno {

namespace {

bool TemDicas(const QWidget* w) {
    // The class name is compared exactly because a cast to QFrame would also accept every class
    // derived from it.
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QPushButton*>(w) ||
           qobject_cast<const QToolButton*>(w) || QByteArray(w->metaObject()->className()) == "QFrame";
}

}  // namespace

void TraduzirControle(QObject* controle) {
    if (!controle) return;
    const QString nome = controle->objectName();
    auto traduzir = [&nome](const QString& t) { return TraduzirCaption(nome, t); };

    // Menus come before the widget branches: a QMenu is itself a window, so it would otherwise get
    // a window title instead of a menu title.
    if (auto* menu = qobject_cast<QMenu*>(controle)) {
        menu->setTitle(traduzir(menu->title()));
        return;
    }
    if (auto* acao = qobject_cast<QAction*>(controle)) {
        if (!acao->isSeparator()) acao->setText(traduzir(acao->text()));
        return;
    }
    auto* w = qobject_cast<QWidget*>(controle);
    if (!w) return;
    if (auto* tab = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tab->count(); ++i) tab->setTabText(i, traduzir(tab->tabText(i)));
    } else if (auto* barra = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < barra->count(); ++i) barra->setTabText(i, traduzir(barra->tabText(i)));
    } else if (w->isWindow()) {
        w->setWindowTitle(traduzir(w->windowTitle()));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // A ribbon button keeps its text here but still reaches the tool tip step at the end.
        if (!w->property("ribbon").toBool()) b->setText(traduzir(b->text()));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(traduzir(l->text()));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(traduzir(g->title()));
    }
    // Runs after whichever branch was taken; windows, check boxes and tab controls keep their tool
    // tips as they are.
    if (!w->isWindow() && TemDicas(w) && !w->toolTip().isEmpty()) w->setToolTip(traduzir(w->toolTip()));
}

void TraduzirJanela(QWidget* janela) {
    if (!janela) return;
    TraduzirControle(janela);
    // The search is recursive, so controls inside nested containers are reached as well.
    for (QObject* o : janela->findChildren<QObject*>()) {
        if (o->objectName().startsWith("qt_")) continue;  // Qt's own parts
        // The bar inside a tab widget is skipped, as its captions are translated through the
        // QTabWidget.
        if (auto* barra = qobject_cast<QTabBar*>(o); barra && qobject_cast<QTabWidget*>(barra->parent())) continue;
        if (auto* acao = qobject_cast<QAction*>(o); acao && acao->menu()) continue;  // the menu's own title
        const bool passa = qobject_cast<QLabel*>(o) || qobject_cast<QTabWidget*>(o) || qobject_cast<QTabBar*>(o) ||
                           qobject_cast<QGroupBox*>(o) || qobject_cast<QAbstractButton*>(o) ||
                           qobject_cast<QMenu*>(o) || qobject_cast<QAction*>(o) ||
                           QByteArray(o->metaObject()->className()) == "QFrame";
        if (passa) TraduzirControle(o);
    }
}

QString NomeJanelaAtiva() {
    const QWidget* w = QApplication::activeWindow();
    return w ? w->objectName() : QString();
}

}  // namespace lumeno
