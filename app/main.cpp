// Lumeno6: the viewing edition's program.
#include <QApplication>

#include "app/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Main installs the platform's services (the system clock setter among them).
    return lumeno::Main(app);
}
