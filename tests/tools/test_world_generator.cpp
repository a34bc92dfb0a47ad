// The sample world generator as run from the command line: no display, no GUI application.
// Every step runs, the atlas and the files written after it included.
#include <gtest/gtest.h>

#include "tests/tools/ferramenta.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace lumeno::teste {
namespace {

QString Gerador() { return Ferramenta("gerar_mundo"); }

TEST(GeradorMundo, RunsWithoutADisplayAndWritesEveryPart) {
    ASSERT_TRUE(QFile::exists(Gerador())) << Gerador().toStdString();
    QTemporaryDir dir;
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.remove("DISPLAY");
    amb.remove("WAYLAND_DISPLAY");
    amb.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(amb);
    p.start(Gerador(), {dir.path(), "3"});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString erros = QString::fromLocal8Bit(p.readAllStandardError());
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << erros.toStdString();
    ASSERT_EQ(p.exitCode(), 0) << erros.toStdString();
    const QString prog = dir.path() + "/";
    // The atlas of both sexes, then the shell's files and the translation tables after it.
    for (const char* n : {"MPM012.JPP", "MPM096.JPP", "MPM216.JPP", "MPF012.JPP", "MPF216.JPP", "ASSEMBLY.TG1",
                          "ASSEMBLY.TG2", "ANACAR-0.CAD", "FCHTRA-1.STR"})
        EXPECT_TRUE(QFile::exists(prog + n)) << n;
    const QImage atlas(prog + "MPM096.JPP", "JPG");
    EXPECT_EQ(atlas.size(), QSize(300, 400));
    // The age written on the picture: light strokes in the dark band at its top.
    int claros = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < atlas.width(); ++x) claros += qGray(atlas.pixel(x, y)) > 180;
    EXPECT_GT(claros, 50);
}

// Two runs with the same arguments write the same files, byte for byte: the sample faces,
// pictures and records come from the seed alone.
TEST(GeradorMundo, TwoRunsWriteTheSameBytes) {
    ASSERT_TRUE(QFile::exists(Gerador())) << Gerador().toStdString();
    QTemporaryDir a, b;
    for (const QTemporaryDir* d : {&a, &b}) {
        QProcess p;
        p.start(Gerador(), {d->path(), "3"});
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << QString::fromLocal8Bit(p.readAllStandardError()).toStdString();
    }
    auto arquivos = [](const QString& raiz) {
        QStringList l;
        QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) l << it.next().mid(raiz.size());
        l.sort();
        return l;
    };
    const QStringList la = arquivos(a.path()), lb = arquivos(b.path());
    ASSERT_EQ(la, lb);
    EXPECT_GT(la.size(), 100);
    for (const QString& n : la) {
        QFile fa(a.path() + n), fb(b.path() + n);
        ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly)) << n.toStdString();
        EXPECT_TRUE(fa.readAll() == fb.readAll()) << n.toStdString();
    }
}

}  // namespace
}  // namespace lumeno::teste
