#pragma once
#include <QApplication>

namespace lumeno {

// The program's start: sets DirProg, reads the command line, shows the main window.
int Main(QApplication& app);

// With LUMENO_SCREENSHOT set, save a PNG of the window there once it has been shown.
void AgendarScreenshot(QWidget* w);

}  // namespace lumeno
