// Fendrel: copies the components lying beside it into the components folder. Shares no
// code with Lumeno6.
#include <QApplication>

#include "fendrel/Form1.h"

int main(int argc, char** argv) {
    // The arguments go to Qt alone: the tool takes no command line.
    QApplication app(argc, argv);
    QApplication::setApplicationName("Fendrel");
    fendrel::Form1 janela(fendrel::LerPastas(QCoreApplication::applicationDirPath()));
    QObject::connect(&janela, &QDialog::finished, &app, [](int) { QCoreApplication::exit(0); });
    janela.show();
    return app.exec();
}
