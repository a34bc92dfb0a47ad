// One table from the benchmark programs' JSON output (Google Benchmark, every repetition
// kept): each benchmark's time and `ratio` counter, median and minimum over its repetitions,
// and its goal from the goals file ("<name or name prefix> <greatest ratio>" a line, "#"
// starts a comment). A benchmark that reported an error shows it in place of its figures, and
// an output that is missing or cannot be read shows as an error row of its own.
//   bench_table <goals file> <output.json>...
// Exits 1 when a goal is missed, a benchmark failed or an output was not read.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace {

struct Meta {
    QString prefixo;
    double ratio = 0;
};

struct Linha {
    QString unidade;
    std::vector<double> tempos, ratios;
    QString erro;
};

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<Meta> LerMetas(const QString& arq) {
    std::vector<Meta> metas;
    QFile f(arq);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return metas;
    while (!f.atEnd()) {
        const QString l = QString::fromUtf8(f.readLine()).section('#', 0, 0).trimmed();
        const QStringList p = l.split(' ', Qt::SkipEmptyParts);
        bool ok = false;
        if (p.size() == 2) {
            const double r = p[1].toDouble(&ok);
            if (ok) metas.push_back({p[0], r});
        }
    }
    return metas;
}

// The goal of the longest prefix that names the benchmark.
std::optional<double> MetaDe(const std::vector<Meta>& metas, const QString& nome) {
    std::optional<double> r;
    int melhor = -1;
    for (const Meta& m : metas)
        if (nome.startsWith(m.prefixo) && m.prefixo.size() > melhor) {
            melhor = static_cast<int>(m.prefixo.size());
            r = m.ratio;
        }
    return r;
}

// Google Benchmark writes a statistic it cannot compute (the spread of a counter whose mean is
// 0) as NaN or Infinity, which JSON has no word for.
QByteArray SemNaoNumeros(const QByteArray& json) {
    static const QRegularExpression re(QStringLiteral(R"((:\s*)-?(NaN|Infinity)\b)"));
    return QString::fromUtf8(json).replace(re, QStringLiteral("\\1null")).toUtf8();
}

QString Numero(double v) { return QString::number(v, v >= 100 ? 'f' : 'g', v >= 100 ? 0 : 3); }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() < 3) {
        QTextStream(stderr) << "usage: bench_table <goals file> <output.json>...\n";
        return 2;
    }
    const std::vector<Meta> metas = LerMetas(args[1]);
    std::vector<QString> ordem;
    std::map<QString, Linha> linhas;
    for (int i = 2; i < args.size(); ++i) {
        QFile f(args[i]);
        QJsonParseError e{};
        const QJsonDocument doc =
            f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(SemNaoNumeros(f.readAll()), &e) : QJsonDocument();
        if (!doc.isObject()) {
            ordem.push_back(args[i]);
            linhas[args[i]].erro = f.isOpen() ? "not read: " + e.errorString() : "not read: " + f.errorString();
            continue;
        }
        const QJsonArray bs = doc.object().value("benchmarks").toArray();
        for (const QJsonValue& v : bs) {
            const QJsonObject b = v.toObject();
            if (b.value("run_type").toString() == "aggregate") continue;
            const QString nome = b.value("run_name").toString();
            if (!linhas.count(nome)) ordem.push_back(nome);
            Linha& l = linhas[nome];
            if (b.value("error_occurred").toBool()) {
                l.erro = b.value("error_message").toString();
                continue;
            }
            l.unidade = b.value("time_unit").toString();
            l.tempos.push_back(b.value("real_time").toDouble());
            if (b.contains("ratio")) {
                if (!b.value("ratio").isDouble()) {
                    l.erro = "ratio is not a number";
                    continue;
                }
                l.ratios.push_back(b.value("ratio").toDouble());
            }
        }
    }
    const auto col = [&](const QString& s, int w) { out << s.leftJustified(w) << "  "; };
    int largura = 9;
    for (const QString& n : ordem) largura = std::max(largura, static_cast<int>(n.size()));
    col("benchmark", largura);
    col("time", 12);
    col("time min", 12);
    col("ratio", 7);
    col("min", 7);
    col("goal", 8);
    out << "\n";
    bool falhou = false;
    for (const QString& n : ordem) {
        const Linha& l = linhas[n];
        const std::optional<double> meta = MetaDe(metas, n);
        col(QString(n).remove("/manual_time"), largura);
        if (!l.erro.isEmpty() || l.tempos.empty()) {
            out << "ERROR: " << (l.erro.isEmpty() ? QString("no figures") : l.erro) << "\n";
            falhou = true;
            continue;
        }
        col(Numero(Mediana(l.tempos)) + " " + l.unidade, 12);
        col(Numero(*std::min_element(l.tempos.begin(), l.tempos.end())) + " " + l.unidade, 12);
        col(l.ratios.empty() ? "" : Numero(Mediana(l.ratios)), 7);
        col(l.ratios.empty() ? "" : Numero(*std::min_element(l.ratios.begin(), l.ratios.end())), 7);
        QString g;
        if (meta) {
            const bool ok = !l.ratios.empty() && Mediana(l.ratios) <= *meta;
            g = "<= " + Numero(*meta) + (ok ? "" : "  MISSED");
            falhou = falhou || !ok;
        }
        out << g << "\n";
    }
    out.flush();
    return falhou ? 1 : 0;
}
