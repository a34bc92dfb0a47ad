// The layer check on small trees: a clean tree passes; an include of a higher layer (quoted,
// bracketed or relative to the file), two folders of one rank including each other, a folder its
// line in the map does not allow, a Qt module the line does not allow (quoted or bracketed), an
// include through a macro and code outside the map fail with file and line; so does a line the
// check cannot read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace lumeno::teste {
namespace {

// The order of the list gives the ranks, lowest first: base/, kit/, the two data folders, app/.
// The data folders stand on one line and so share a rank. The late/ entry comes under another
// heading and must not count as a layer, which the case "outside the map" relies on.
const char* const kMapa =
    "# Tree\n\n## Layout\n\n"
    "- `base/`: values\n"
    "- `kit/`: windows' kit\n"
    "- `data/a/`, `data/b/`: data\n"
    "- `app/`: top\n\n"
    "## Other\n\n- `late/`: not a layer\n";

// The same kind of tree with each line's limits, in the words the README uses.
const char* const kMapaLimites =
    "# Tree\n\n## Layout\n\n"
    "Every subsystem folder uses `base/` and `kit/`; the data folders are those from `data/a/` to\n"
    "`data/c/`.\n\n"
    "- `base/`: values. Includes nothing of the program, and of Qt only Core and Gui.\n"
    "- `kit/`: the kit. Includes `base/`.\n"
    "- `data/a/`: data. Includes no other subsystem.\n"
    "- `data/b/`: more data. Includes no\n  other subsystem.\n"
    "- `data/c/`: data. May include `data/a/`.\n"
    "- `win/a/`: windows. May include every data folder.\n"
    "- `win/b/`: windows. May include every data folder and `win/a/` (for the dialog).\n"
    "- `app/`: top. May include every folder.\n";

// One small tree and the report expected for it. A file named in an include need not exist in the
// tree: app/main.h is not written for "a layer above in brackets", yet including it is reported,
// so the path alone decides there.
struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, const char*>> arquivos;  // path, text
    int saida;
    // The order matters, since the whole list is compared. The expected reports put the root's own
    // files before those in folders (loose.cpp before late/z.cpp) and capitals before small
    // letters (kit/K.H before kit/k.hpp). The closing summary line is left out.
    std::vector<const char*> linhas;  // expected lines of the report, in order
    // Cases that do not give a map use the plain one, where rank is the only limit between
    // folders. Those about a line's own limits pass kMapaLimites, and the last case brings a map
    // with wording the script must refuse.
    const char* mapa = kMapa;
};

// Creates the parent folders first, because QFile does not. The file is closed when f goes out of
// scope, so its content is written out before the script starts.
void Gravar(const QString& c, const QByteArray& b) {
    QDir().mkpath(QFileInfo(c).path());
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Runs the script as a separate process on each tree and compares its exit code and its report
// line by line. A new rule of the script needs a case here that breaks it and, where a near miss
// exists, one that keeps it.
TEST(ChecagemCamadas, TreesAgainstTheLayerMap) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
    // The script is found from the test source directory, two levels below the repository root.
    const QString script = QStringLiteral(LUMENO_TEST_SRCDIR) + "/../../tools/check_layers.py";
    const Caso casos[] = {
        {"one way",
         {{"base/v.h", "#pragma once\n"},
          {"kit/k.cpp", "#include \"base/v.h\"\n#include \"kit/k.h\"\n#include <QWidget>\n"},
          {"data/a/x.cpp", "#include \"data/b/y.h\"\n#include \"kit/k.h\"\n"},
          {"app/main.cpp", "#include \"data/a/x.h\"\n"},
          {"tests/t.cpp", "#include \"app/main.h\"\n"}},
         0,
         {}},
        {"a layer above",
         {{"base/v.cpp", "// values\n#include \"base/v.h\"\n#include \"kit/k.h\"\n"}, {"kit/k.h", "#pragma once\n"}},
         1,
         {"base/v.cpp:3: base/ includes kit/, a layer above it"}},
        {"one rank both ways",
         {{"data/a/x.cpp", "#include \"data/b/y.h\"\n"}, {"data/b/y.cpp", "\n  #  include \"data/a/x.h\"\n"}},
         1,
         {"data/a/x.cpp:1: data/a/ includes data/b/, which includes it back (data/b/y.cpp:2)",
          "data/b/y.cpp:2: data/b/ includes data/a/, which includes it back (data/a/x.cpp:1)"}},
        {"a layer above in brackets",
         {{"kit/k.cpp", "#include <QWidget>\n#include <app/main.h>\n"}},
         1,
         {"kit/k.cpp:2: kit/ includes app/, a layer above it"}},
        {"outside the map",
         {{"late/z.cpp", "#include \"base/v.h\"\n"}, {"loose.cpp", "int x;\n"}},
         1,
         {"loose.cpp: the repository's root is not in the layer map",
          "late/z.cpp: folder late/ is not in the layer map"}},
        {"relative to the including file",
         {{"kit/k.h", "#pragma once\n"},
          {"kit/k.cpp", "#include \"k.h\"\n#include \"../base/v.h\"\n#include \"./k.h\"\n"},
          {"base/v.h", "#pragma once\n"},
          {"base/v.cpp", "#include \"v.h\"\n#include \"../kit/k.h\"\n"},
          {"data/a/x.cpp", "#include \"../../app/main.h\"\n#include \"kit/k.h\"\n"}},
         1,
         {"base/v.cpp:2: base/ includes kit/, a layer above it",
          "data/a/x.cpp:1: data/a/ includes app/, a layer above it"}},
        {"through a macro",
         {{"kit/k.cpp", "#define CABECALHO \"app/main.h\"\n#include CABECALHO\n# include QT_HEADER(QWidget)\n"},
          {"tests/t.cpp", "#include GTEST_HEADER\n"}},
         1,
         {"kit/k.cpp:2: an include through a macro; name the header itself",
          "kit/k.cpp:3: an include through a macro; name the header itself"}},
        {"every header extension, in either case",
         {{"kit/k.hpp", "#include \"app/a.h\"\n"},
          {"kit/k.inl", "#include <app/a.h>\n"},
          {"kit/K.H", "#include \"app/a.h\"\n"},
          {"base/v.hh", "\n#include \"kit/k.hpp\"\n"}},
         1,
         {"base/v.hh:2: base/ includes kit/, a layer above it", "kit/K.H:1: kit/ includes app/, a layer above it",
          "kit/k.hpp:1: kit/ includes app/, a layer above it", "kit/k.inl:1: kit/ includes app/, a layer above it"}},
        {"each line's folders",
         {{"kit/k.cpp", "#include \"base/v.h\"\n"},
          {"data/a/x.cpp", "#include \"kit/k.h\"\n#include \"base/v.h\"\n"},
          {"data/b/y.cpp", "#include \"data/a/x.h\"\n#include \"kit/k.h\"\n"},
          {"data/c/z.cpp", "#include \"data/a/x.h\"\n#include \"data/b/y.h\"\n"},
          {"win/a/w.cpp", "#include \"data/c/z.h\"\n#include \"data/b/y.h\"\n#include \"kit/k.h\"\n"},
          {"win/b/w.cpp", "#include \"win/a/w.h\"\n#include \"data/a/x.h\"\n"},
          {"app/main.cpp", "#include \"win/b/w.h\"\n#include \"data/b/y.h\"\n"}},
         1,
         {"data/b/y.cpp:1: data/b/ includes data/a/, which its line in the map does not allow",
          "data/c/z.cpp:2: data/c/ includes data/b/, which its line in the map does not allow"},
         kMapaLimites},
        {"Qt modules a line allows",
         {{"base/v.cpp",
           "#include <QString>\n#include <QImage>\n#include <QWidget>\n#include <QtWidgets/QMenu>\n"
           "#include <QtWidgets>\n#include <QtGui/QCursor>\n#include <vector>\n"},
          {"kit/k.cpp", "#include <QLabel>\n#include \"QtWidgets/QLabel\"\n"}},
         1,
         {"base/v.cpp:3: base/ includes <QWidget> of Qt Widgets; its line in the map allows Qt Core and Gui only",
          "base/v.cpp:4: base/ includes <QtWidgets/QMenu> of Qt Widgets; its line in the map allows Qt Core and Gui "
          "only",
          "base/v.cpp:5: base/ includes <QtWidgets> of Qt Widgets; its line in the map allows Qt Core and Gui only"},
         kMapaLimites},
        // Qt's include root is on the path, so a quoted Qt header compiles as the bracketed one
        // does; a quoted name of a file beside the includer is that file.
        {"Qt modules of quoted includes",
         {{"base/v.cpp",
           "#include \"QtWidgets/QWidget\"\n#include \"QtGui/QImage\"\n#include \"QtWidgets\"\n"
           "#include \"QLabel\"\n"},
          {"base/w.cpp", "#include \"QPushButton\"\n#include \"QtCore/QString\"\n"},
          {"base/QPushButton", "#pragma once\n"},
          {"base/V.H", "#include \"QtWidgets/QMenu\"\n"}},
         1,
         {"base/V.H:1: base/ includes \"QtWidgets/QMenu\" of Qt Widgets; its line in the map allows Qt Core and Gui "
          "only",
          "base/v.cpp:1: base/ includes \"QtWidgets/QWidget\" of Qt Widgets; its line in the map allows Qt Core and "
          "Gui only",
          "base/v.cpp:3: base/ includes \"QtWidgets\" of Qt Widgets; its line in the map allows Qt Core and Gui only",
          "base/v.cpp:4: base/ includes \"QLabel\" of Qt Widgets; its line in the map allows Qt Core and Gui only"},
         kMapaLimites},
        {"a line the check cannot read",
         {{"base/v.cpp", "int v;\n"}},
         1,
         {"README.md:4: kit/: \"base\" is not read by the layer check",
          "README.md:5: data/a/: \"the register's data\" is not read by the layer check",
          "README.md:6: x/ is not in the layer map"},
         "## Layout\n\n- `base/`: values. Includes nothing of the program.\n"
         "- `kit/`: the kit. Includes base.\n"
         "- `data/a/`: data. May include the register's data.\n"
         "- `data/b/`: data. May include `x/`.\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new folder for each case, removed at the end of the iteration, so no file of one tree
        // can show up in the next report.
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        Gravar(tmp.path() + "/README.md", c.mapa);
        for (const auto& [caminho, texto] : c.arquivos) Gravar(tmp.path() + "/" + caminho, texto);
        QProcess p;
        p.start(python, {script, tmp.path()});
        // False after 20 seconds or if the process did not start. The ASSERT then ends the whole
        // test, as there is no exit code or output worth comparing.
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), c.saida);
        // Dropping empty parts removes the one after the final newline, so a run that prints
        // nothing gives an empty list.
        QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // A failing run ends with a summary line, which is checked by its prefix and taken off
        // before the comparison. The ASSERT comes first because takeLast() needs a list that is
        // not empty.
        if (c.saida != 0) {
            ASSERT_FALSE(linhas.isEmpty());
            EXPECT_TRUE(linhas.takeLast().startsWith("layer check:"));
        }
        QStringList esperadas;
        for (const char* l : c.linhas) esperadas << l;
        // Comparing whole lists catches a missing, extra or misplaced line. For a passing tree the
        // expected list is empty, so the script must print nothing at all.
        EXPECT_EQ(linhas, esperadas);
    }
}

// The repository itself reads one way: what CI checks before building, the tests check too.
TEST(ChecagemCamadas, TheRepositoryKeepsItsLayers) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
    // Two levels up is the repository root, passed to the script in the place where the other test
    // passes its temporary tree.
    const QString raiz = QStringLiteral(LUMENO_TEST_SRCDIR) + "/../..";
    QProcess p;
    p.start(python, {raiz + "/tools/check_layers.py", raiz});
    ASSERT_TRUE(p.waitForFinished(20000));
    // The report is read only when the check fails, and then shows which includes broke the map.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
}

}  // namespace
}  // namespace lumeno::teste
