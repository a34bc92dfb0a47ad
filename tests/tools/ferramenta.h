#pragma once
// A tool built beside the tests (tools/<nome> in the build folder).
#include <QCoreApplication>
#include <QString>

namespace lumeno::teste {

inline QString Ferramenta(const QString& nome) {
    QString bin = qEnvironmentVariable("LUMENO_TEST_BINDIR");
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + "/..";
    return bin + "/tools/" + nome;
}

}  // namespace lumeno::teste
