// Lumeno6: the viewing edition's program.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include "shell/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return lumeno::Main(app);
}
