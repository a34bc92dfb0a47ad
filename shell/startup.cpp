/*
 * Fixes the program folder, registers the print windows and forms, then shows the main window and
 * returns the event loop's exit code.
 */
#include "shell/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QTimer>

#include "report/CnfPrn3.h"
#include "report/form_print.h"
#include "shell/globals.h"

namespace lumeno {

void AgendarScreenshot(QWidget* w) {
    const QString alvo = qEnvironmentVariable("LUMENO_SCREENSHOT");
    if (alvo.isEmpty()) return;
    // The window is the timer's context, so the shot is dropped if it is destroyed first. The
    // delay leaves the event loop time to paint.
    QTimer::singleShot(1500, w, [w, alvo]() {
        w->grab().save(alvo, "PNG");
        QCoreApplication::quit();
    });
}

int Main(QApplication& app) {
    QString prog = qEnvironmentVariable("LUMENO_DIRPROG");
    if (prog.isEmpty()) prog = QCoreApplication::applicationDirPath();
    prog = QDir(prog).absolutePath();
    if (!prog.endsWith('/')) prog += '/';
    DirProg = prog;
    RegistrarJanelasImpressao();
    RegistrarImprForm();

    QMainWindow janela;
    janela.setWindowTitle("Lumeno 6.24");
    janela.resize(800, 600);
    janela.show();
    AgendarScreenshot(&janela);
    return app.exec();
}

}  // namespace lumeno
