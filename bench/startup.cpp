// Start-up of the main window on a register of 99,999 patients (every valid number): the
// load and first activation up to the filled list, and one Page Down refresh beside its
// floor: the 16 rows' index entries and record bytes read raw and the rows drawn raw. The whole process too:
// the built program started until its list is on the screen and its picture saved
// (LUMENO_SCREENSHOT), beside a bare Qt window with a filled 16-row table doing the same.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGlyphRun>
#include <QHeaderView>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstring>

#include "bench/paired.h"
#include "bench/unattended.h"

#include "app/TBase.h"
#include "app/exit.h"
#include "app/start_checks.h"
#include "app/startup.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "kit/modal.h"
#include "platform/surface.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"
#include "tools/world/register_world.h"
#include "tools/world/shell_world.h"

using namespace lumeno;

namespace {

constexpr int32_t kPacientes = 99999;
QString g_prog;

// A start as Main gives it: the family identity, then the window's load and activation.
void Preparar() {
    FecharTodosArqs();
    NrArqCad = 0;
    NrArqInd = {};
    DirProg = g_prog;
    DirDados.clear();
    FlagSaindo = 0;
    OrdLista = 0;
    PosLista = 0;
    TopoLista = 0;
    IniIdentProduto();
}

void BM_InicioAteListaCheia(benchmark::State& st) {
    bench::Vigia vigia(st);
    for (auto _ : st) {
        st.PauseTiming();
        Preparar();
        st.ResumeTiming();
        TBase janela;
        janela.Form_Load();
        janela.Form_Activate();
        benchmark::DoNotOptimize(janela.CntRegTot->Caption());
        st.PauseTiming();
        QFile::remove(g_prog + "EMUSO.TMP");
        st.ResumeTiming();
    }
}
BENCHMARK(BM_InicioAteListaCheia)->Unit(benchmark::kMillisecond);

// The floor is what a Page Down cannot avoid, done raw: the 16 rows' index entries in one
// read, each row's record bytes (number, name, surname) in one read, and each row drawn on an
// image of the row's size: background, then name, surname and the number right-aligned as
// glyph runs of the list's font, their glyphs and advances looked up in the raw font (no
// shaping: plain QPainter::drawText costs about twice what the whole Page Down does).
void BM_PageDown(benchmark::State& st) {
    bench::Vigia vigia(st);
    Preparar();
    TBase janela;
    janela.Form_Load();
    janela.Form_Activate();
    PosLista = 50000;
    const QByteArray icd = (DirDados + "ZUVID.ICD").toLocal8Bit(), dat = (DirDados + "ZUVID.DAT").toLocal8Bit();
    const int fi = ::open(icd.constData(), O_RDONLY), fd = ::open(dat.constData(), O_RDONLY);
    Surface& linha = *janela.SuperficieLinha(1);
    QFont fonte(linha.FontName);
    fonte.setPointSizeF(linha.FontSize);
    const QRawFont raw = QRawFont::fromFont(fonte);
    const double ascent = raw.ascent();
    // A run of a Latin-1 text at x (right-aligned at x when alinharDireita); false when empty.
    auto montar = [&raw](const char* txt, int n, double x, bool alinharDireita, QGlyphRun& run) {
        while (n > 0 && txt[n - 1] == ' ') --n;
        if (n == 0) return false;
        const QString t = QString::fromLatin1(txt, n);
        QList<quint32> glifos = raw.glyphIndexesForString(t);
        const QList<QPointF> avancos = raw.advancesForGlyphIndexes(glifos);
        QList<QPointF> pos(avancos.size());
        double w = 0;
        for (qsizetype i = 0; i < avancos.size(); ++i) {
            pos[i] = QPointF(w, 0);
            w += avancos[i].x();
        }
        if (alinharDireita)
            for (QPointF& q : pos) q.rx() += x - w;
        else
            for (QPointF& q : pos) q.rx() += x;
        run.setRawFont(raw);
        run.setGlyphIndexes(glifos);
        run.setPositions(pos);
        return true;
    };
    const QSize tamanho(linha.LarguraDisp(), linha.AlturaDisp());
    std::array<QImage, 16> linhas;
    for (QImage& img : linhas) img = QImage(tamanho, QImage::Format_RGB32);
    const QColor fundo(0xC0, 0xC0, 0xC0), texto(0, 0, 128);
    bench::MedirPareado(
        st,
        [&] {
            int k = 34, s = 0;
            janela.Form_KeyDown(k, s);
            if (PosLista > kPacientes - 32) PosLista = 50000;
        },
        [&] {
            char e[64], r[62];
            benchmark::DoNotOptimize(::pread(fi, e, 64, 4 * (static_cast<int64_t>(TopoLista) + 1)));
            for (int i = 0; i < 16; ++i) {
                int32_t slot;
                std::memcpy(&slot, e + 4 * i, 4);
                benchmark::DoNotOptimize(::pread(fd, r, 62, 1024 * static_cast<int64_t>(slot)));
                char nr[12];
                int32_t v;
                std::memcpy(&v, r, 4);
                const int n = std::snprintf(nr, sizeof nr, "%d", static_cast<int>(v));
                QPainter p(&linhas[i]);
                p.fillRect(linhas[i].rect(), fundo);
                p.setPen(texto);
                QGlyphRun run;
                if (montar(r + 4, 38, 3, false, run)) p.drawGlyphRun(QPointF(0, ascent), run);
                if (montar(r + 42, 20, 320, false, run)) p.drawGlyphRun(QPointF(0, ascent), run);
                if (montar(nr, n, 483, true, run)) p.drawGlyphRun(QPointF(0, ascent), run);
            }
        });
    ::close(fi);
    ::close(fd);
    QFile::remove(g_prog + "EMUSO.TMP");
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMicrosecond)->UseManualTime();

// A process started with the screenshot variable set, waited for; false when it did not
// end by itself within the bound (a question on a screen nobody sees) or failed.
bool RodarProcesso(const QString& programa, const QStringList& args, const QString& png) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LUMENO_DIRPROG", g_prog);
    env.insert("LUMENO_SCREENSHOT", png);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programa, args);
    const bool ok = p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && QFile::exists(png);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
    QFile::remove(png);
    QFile::remove(g_prog + "EMUSO.TMP");
    return ok;
}

void BM_ProcessoAteListaCheia(benchmark::State& st) {
    bench::Vigia vigia(st);
#ifdef LUMENO6_EXE
    const QString programa = QStringLiteral(LUMENO6_EXE);
    const QString eu = QCoreApplication::applicationFilePath();
    bool ok = true;
    bench::MedirPareado(
        st, [&] { ok = RodarProcesso(programa, {}, g_prog + "inicio.png") && ok; },
        [&] { ok = RodarProcesso(eu, {"--janela-nua"}, g_prog + "nua.png") && ok; });
    if (!ok) st.SkipWithError("a start did not reach its picture by itself");
#else
    st.SkipWithError("Lumeno6 is not built");
#endif
}
BENCHMARK(BM_ProcessoAteListaCheia)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The floor's process: a bare window with a 16-row table filled, shown, its picture saved.
int JanelaNua(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("Lumeno6");
    w.resize(800, 600);
    QTableWidget t(16, 4, &w);
    t.resize(w.size());
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 4; ++c) t.setItem(r, c, new QTableWidgetItem(QString("%1-%2").arg(r + 1).arg(c + 1)));
    w.show();
    const QString png = qEnvironmentVariable("LUMENO_SCREENSHOT");
    QTimer::singleShot(0, &w, [&] {
        w.grab().save(png, "PNG");
        app.quit();
    });
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], "--janela-nua") == 0) return JanelaNua(argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    if (!tmp.isValid()) return 1;
    g_prog = tmp.path() + "/";
    bench::SemEspera();
    SetFimPrograma([] {});
    SetEspacoLivreFn([](const QString&) { return 1e12; });

    mundo::OpcoesPacientes op;
    op.n = kPacientes;
    op.porMilBloqueados = 0;
    op.porMilExcluidos = 0;
    op.lacunas = false;
    std::vector<mundo::PacienteMundo> p = mundo::GerarPacientes(op);
    int32_t nr = 0;
    for (mundo::PacienteMundo& x : p) x.nr = ++nr;
    QString erro;
    if (!mundo::MontarCadastro(g_prog + "DADOS/", p, {}, &erro) || !mundo::MontarArquivosShell(g_prog, {}, &erro)) {
        std::fprintf(stderr, "%s\n", erro.toUtf8().constData());
        return 1;
    }
    // The figures only count when the start reaches the filled list.
    {
        Preparar();
        TBase janela;
        janela.Form_Load();
        janela.Form_Activate();
        std::fprintf(stderr, "list %s, messages %zu\n", janela.CntRegTot->Caption().toUtf8().constData(),
                     MsgTeste::Registros().size());
        QFile::remove(g_prog + "EMUSO.TMP");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FecharTodosArqs();
    return 0;
}
