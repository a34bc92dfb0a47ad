// Fendrel: installs and registers the shipped components. Shares no code with Lumeno6.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "Fendrel\n";
    return 0;
}
