// Small pictures whose body costs their decoder many times what a sound picture of their size
// costs, where the user meets them: twenty 256 x 256 progressive JPEGs of repeated refinement
// or empty scans as a patient's radiographs ("show all" against twenty sound pictures of the
// same size: ratio, the costly ones' time over the sound ones' and half a second, so that 2
// is twice the sound ones and a second; those whose decode fits their budget are read, and
// counted), and a report naming 200 copies of such a picture or of a TIFF of 4,000
// unknown tags opened from its window (ratio: the opening over 3 s).
#include <benchmark/benchmark.h>

#include "bench/image_report_open.h"
#include "bench/unattended.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <unistd.h>

#include "base/globals.h"
#include "base/msg.h"
#include "imagereport/windows/FchImg4.h"
#include "images/windows/FchImg.h"
#include "platform/controle_texto.h"
#include "register/data/patient_folders.h"
#include "tests/fixtures/imagens_custo.h"
#include "tests/fixtures/jpeg_files.h"
#include "tools/world/report_world.h"

using namespace lumeno;

namespace {

constexpr int32_t kSlot = 12;
constexpr int kLado = 256;

struct Custosa {
    const char* nome;
    const char* ext;
    std::function<QByteArray()> bytes;
};

// The costly pictures: past the bound of their file and within it.
const std::vector<Custosa>& Custosas() {
    static const std::vector<Custosa> c = {
        {"refinamentos_60MB", "jpg", [] { return teste::JpegDeRefinamentos(kLado, 60 << 20); }},
        {"refinamentos_1700KB", "jpg", [] { return teste::JpegDeRefinamentos(kLado, 1700 << 10); }},
        {"varreduras_100000", "jpg", [] { return teste::JpegDeVarreduras(false, 100000, kLado); }},
        {"tiff_4000_etiquetas", "tif", [] { return teste::TiffDeEtiquetas(4000); }},
    };
    return c;
}

QString g_pasta;

// Writes bytes once into the folder of the benchmark's own files and names it there.
QString Gravado(const QString& nome, const QByteArray& bytes) {
    const QString caminho = g_pasta + "/" + nome;
    QFile f(caminho);
    if (!f.exists() && (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())) return {};
    return caminho;
}

// destino as a link of origem (the same file under another name).
bool Ligar(const QString& origem, const QString& destino) {
    QFile::remove(destino);
    return ::link(QFile::encodeName(origem).constData(), QFile::encodeName(destino).constData()) == 0;
}

// "Show all" on twenty links of origem, in milliseconds; mostradas gets how many thumbnails
// hold a picture.
double VerTodosMs(const QString& origem, int& mostradas) {
    mostradas = 0;
    for (int n = 1; n <= 20; ++n)
        if (!Ligar(origem, GetArqPac(kSlot, static_cast<int16_t>(n), "JPG"))) return -1;
    FchImg f;
    while (f.LendoImagens()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QElapsedTimer t;
    t.start();
    f.VerTodos_Click();
    while (f.LendoImagens()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    for (int n = 1; n <= 20; ++n) mostradas += f.Pic[n]->TemFigura() ? 1 : 0;
    return ms;
}

void BM_VerTodosCustosas(benchmark::State& st, const Custosa& c) {
    bench::Vigia vigia(st);
    const QString custosa = Gravado(QStringLiteral("%1.%2").arg(c.nome, c.ext), c.bytes());
    const QString sa = Gravado("sa.jpg", teste::JpegDeRefinamentos(kLado, 0));
    if (custosa.isEmpty() || sa.isEmpty()) return st.SkipWithError("the pictures could not be written");
    double custosas = 0, sas = 0;
    int lidas = 0;
    for (auto _ : st) {
        // A costly picture whose decode fits its budget is read: how many were is told.
        int mostradas = 0;
        custosas += VerTodosMs(custosa, mostradas);
        lidas += mostradas;
        sas += VerTodosMs(sa, mostradas);
        if (mostradas != 20) return st.SkipWithError("a sound picture was not read");
    }
    const double it = double(st.iterations());
    st.counters["custosas_lidas"] = lidas / it;
    st.counters["custosas_ms"] = custosas / it;
    st.counters["sas_ms"] = sas / it;
    // Within twice the sound ones and a second: at most 2 (each "show all" against one).
    st.counters["ratio"] = custosas / it / (sas / it + 500);
}

// The report of patient 1's image 1 naming 200 copies of the picture, opened in its window.
void BM_LaudoCustosas(benchmark::State& st, const Custosa& c) {
    bench::Vigia vigia(st);
    const QString origem = Gravado(QStringLiteral("%1.%2").arg(c.nome, c.ext), c.bytes());
    if (origem.isEmpty()) return st.SkipWithError("the picture could not be written");
    const QString pasta = GetDirPac(DirDados, 1);
    QDir().mkpath(pasta);
    QByteArray html = "<html><body><p>Laudo</p>";
    for (int i = 0; i < 200; ++i) {
        const QString nome = QStringLiteral("c%1.%2").arg(i, 3, 10, QChar('0')).arg(c.ext);
        if (!Ligar(origem, pasta + nome)) return st.SkipWithError("the copies could not be made");
        html += "<p><img src=\"" + nome.toUtf8() + "\"></p>";
    }
    {
        QImage img(640, 480, QImage::Format_RGB32);
        img.fill(qRgb(90, 90, 90));
        img.save(GetArqPac(1, 1, "JPG"), "JPG", 80);
        QFile f(GetArqPac(1, 1, "LA6"));
        if (!f.open(QIODevice::WriteOnly)) return st.SkipWithError("the report could not be written");
        f.write(mundo::BytesLA6(EstLaudo(), html + "</body></html>"));
    }
    RCadPac = 1;
    double abrir = 0;
    for (auto _ : st) {
        QElapsedTimer t;
        t.start();
        const auto w = bench::AbrirLaudoImagem1();
        w->Txt->grab();
        abrir += double(t.nsecsElapsed()) / 1e6;
        w->close();
    }
    RCadPac = kSlot;
    st.counters["abrir_ms"] = abrir / double(st.iterations());
    st.counters["ratio"] = abrir / double(st.iterations()) / 3000;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    g_pasta = tmp.path();
    DirDados = tmp.path() + "/DADOS/";
    DirRede = DirDados + "REDE/";
    DirProg = tmp.path() + "/PROG/";
    QDir().mkpath(DirRede);
    QDir().mkpath(DirProg);
    QDir().mkpath(GetDirPac(DirDados, kSlot));
    RCadPac = kSlot;
    FrmEditavel = 0;
    bench::SemEspera();
    for (const Custosa& c : Custosas()) {
        if (QByteArray(c.ext) == "jpg")
            benchmark::RegisterBenchmark((std::string("BM_VerTodosCustosas/") + c.nome).c_str(), BM_VerTodosCustosas, c)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(2);
        benchmark::RegisterBenchmark((std::string("BM_LaudoCustosas/") + c.nome).c_str(), BM_LaudoCustosas, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
