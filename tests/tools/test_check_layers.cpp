// The layer check on small trees: a clean tree passes; an include of a higher layer (quoted or
// bracketed), two folders of one rank including each other, and code outside the map fail with
// file and line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace lumeno::teste {
namespace {

const char* const kMapa =
    "# Tree\n\n## Layout\n\n"
    "- `base/`: values\n"
    "- `kit/`: windows' kit\n"
    "- `data/a/`, `data/b/`: data\n"
    "- `app/`: top\n\n"
    "## Other\n\n- `late/`: not a layer\n";

struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, const char*>> arquivos;  // path, text
    int saida;
    std::vector<const char*> linhas;  // expected lines of the report, in order
};

void Gravar(const QString& c, const QByteArray& b) {
    QDir().mkpath(QFileInfo(c).path());
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

TEST(ChecagemCamadas, TreesAgainstTheLayerMap) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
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
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        Gravar(tmp.path() + "/README.md", kMapa);
        for (const auto& [caminho, texto] : c.arquivos) Gravar(tmp.path() + "/" + caminho, texto);
        QProcess p;
        p.start(python, {script, tmp.path()});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), c.saida);
        QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        if (c.saida != 0) {
            ASSERT_FALSE(linhas.isEmpty());
            EXPECT_TRUE(linhas.takeLast().startsWith("layer check:"));
        }
        QStringList esperadas;
        for (const char* l : c.linhas) esperadas << l;
        EXPECT_EQ(linhas, esperadas);
    }
}

// The repository itself reads one way: what CI checks before building, the tests check too.
TEST(ChecagemCamadas, TheRepositoryKeepsItsLayers) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
    const QString raiz = QStringLiteral(LUMENO_TEST_SRCDIR) + "/../..";
    QProcess p;
    p.start(python, {raiz + "/tools/check_layers.py", raiz});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
}

}  // namespace
}  // namespace lumeno::teste
