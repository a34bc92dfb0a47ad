// Lumeno6: the viewing edition's program.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <memory>

#include "platform/clock_setter_linux.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The date and time dialog sets the system clock through this; tests install a fake.
    lumeno::InstalarAcertoRelogio(std::make_shared<lumeno::AcertoRelogioLinux>());
    return lumeno::Main(app);
}
