// Writes the sample world: gerar_mundo <folder> [patients] [seed]
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "tools/world/world.h"

// Returns 2 when the folder is not given, 1 when the world could not be written, 0 otherwise.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        QTextStream(stderr) << "usage: gerar_mundo <folder> [patients] [seed]\n";
        return 2;
    }
    QString prog = QDir(a[1]).absolutePath() + "/";
    lumeno::mundo::OpcoesMundo op;
    // An argument left out keeps the default in OpcoesMundo; text that is no number turns into 0.
    if (a.size() > 2) op.pacientes = a[2].toInt();
    if (a.size() > 3) op.semente = a[3].toUInt();
    QString erro;
    if (!lumeno::mundo::MontarMundo(prog, op, &erro)) {
        QTextStream(stderr) << erro << "\n";
        return 1;
    }
    return 0;
}
