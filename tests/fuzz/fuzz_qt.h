#pragma once
// The application object the readers need (fonts, text layout), made once, offscreen, as
// each target starts. Included by one source per target.
#include <QApplication>

// Fontconfig keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace lumeno::fuzz {

inline void IniciarQt() {
    static int argc = 1;
    static char nome[] = "fuzz";
    static char* argv[] = {nome, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

}  // namespace lumeno::fuzz

// A target's own start, once Qt runs and before the first input, when it has one.
extern "C" __attribute__((weak)) void LumenoFuzzIniciar();

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lumeno::fuzz::IniciarQt();
    if (LumenoFuzzIniciar) LumenoFuzzIniciar();
    return 0;
}
