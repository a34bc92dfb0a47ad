// The benchmarks' table as scripts/bench runs it: every output read or said to be unread, and
// a goal met only by figures that are there.
#include <gtest/gtest.h>

#include "tests/tools/ferramenta.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace lumeno::teste {
namespace {

QString Tabela() { return Ferramenta("bench_table"); }

// One repetition of a benchmark as Google Benchmark writes it, then its aggregates.
QByteArray Saida(const QByteArray& nome, const QByteArray& ratio, const QByteArray& extra = {}) {
    return R"({"context": {}, "benchmarks": [
      {"name": ")" + nome + R"(", "run_name": ")" + nome + R"(", "run_type": "iteration",
       "real_time": 12.5, "time_unit": "ms", "ratio": )" + ratio + extra + R"(},
      {"name": ")" + nome + R"(_cv", "run_name": ")" + nome + R"(", "run_type": "aggregate",
       "real_time": 0.01, "time_unit": "ms", "ratio": NaN, "lidas": -Infinity}
    ]})";
}

struct Caso {
    const char* nome;
    QByteArray conteudo;  // empty: no file
    bool sucesso;
    const char* linha;  // what the benchmark's row holds
};

TEST(TabelaBenchmarks, EveryOutputIsReadOrSaidUnread) {
    ASSERT_TRUE(QFile::exists(Tabela())) << Tabela().toStdString();
    const Caso casos[] = {
        // A counter whose spread cannot be computed (its mean is 0) is written as NaN.
        {"nan_nos_agregados", Saida("BM_Ver/iterations:2", "0.5"), true, "<= 2"},
        {"meta_perdida", Saida("BM_Ver/iterations:2", "2.5"), false, "MISSED"},
        {"ratio_nan", Saida("BM_Ver/iterations:2", "NaN"), false, "ERROR: ratio is not a number"},
        {"erro", Saida("BM_Ver/iterations:2", "0.5", R"(, "error_occurred": true, "error_message": "refused")"), false,
         "ERROR: refused"},
        {"truncada", Saida("BM_Ver/iterations:2", "0.5").left(120), false, "ERROR: not read"},
        {"ausente", {}, false, "ERROR: not read"},
    };
    for (const Caso& c : casos) {
        QTemporaryDir dir;
        const QString metas = dir.filePath("goals.txt"), saida = dir.filePath("saida.json");
        QFile m(metas);
        ASSERT_TRUE(m.open(QIODevice::WriteOnly));
        m.write("BM_Ver 2\n");
        m.close();
        if (!c.conteudo.isEmpty()) {
            QFile s(saida);
            ASSERT_TRUE(s.open(QIODevice::WriteOnly));
            s.write(c.conteudo);
        }
        QProcess p;
        p.start(Tabela(), {metas, saida});
        ASSERT_TRUE(p.waitForFinished(30000)) << c.nome;
        const QString tabela = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(p.exitCode(), c.sucesso ? 0 : 1) << c.nome << "\n" << tabela.toStdString();
        EXPECT_TRUE(tabela.contains(c.linha)) << c.nome << "\n" << tabela.toStdString();
    }
}

}  // namespace
}  // namespace lumeno::teste
