// Whole files written to disk: the one writer against a raw write, sync and rename of the same
// bytes; the export of a patient's pictures and exams (to a folder, and zipped); the keeping aside
// of a deleted patient's slot (its files moved into SOBRAS/, its image and skeletal-age records
// copied there). Every write is synced, so the figures hold the disk's own time.
#include <benchmark/benchmark.h>

#include "bench/unattended.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/save_file.h"
#include "bench/paired.h"
#include "images/data/image_register.h"
#include "register/data/patient_folders.h"
#include "register/procedures/export_package.h"
#include "register/procedures/include_patient.h"
#include "tools/world/image_builder.h"
#include "tracing/files/exam_slots.h"
#include "tracing/files/tracing_files.h"

using namespace lumeno;

namespace {

QByteArray Bytes(int64_t n, int semente) {
    QByteArray b(static_cast<qsizetype>(n), Qt::Uninitialized);
    for (qsizetype i = 0; i < b.size(); ++i) b[i] = static_cast<char>((i * 131 + semente) >> 3);
    return b;
}

void Gravar(const QString& path, const QByteArray& b) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(b);
}

// The floor: the same bytes written raw beside the target, synced and renamed over it.
void GravarCru(const QByteArray& alvo, const QByteArray& temp, const QByteArray& b) {
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    benchmark::DoNotOptimize(::write(fd, b.constData(), static_cast<size_t>(b.size())));
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.constData(), alvo.constData());
}

void BM_GravarArqSeguro(benchmark::State& st) {
    bench::Vigia vigia(st);
    QTemporaryDir tmp;
    const QString alvo = tmp.path() + "/DADOS.BIN";
    const QString cru = tmp.path() + "/CRU.BIN";
    const QByteArray bytes = Bytes(st.range(0), 3);
    const QByteArray cruNat = QFile::encodeName(cru), tempNat = QFile::encodeName(cru + ".tmp");
    Gravar(alvo, bytes);
    Gravar(cru, bytes);
    bench::MedirPareado(
        st, [&] { benchmark::DoNotOptimize(GravarArqSeguro(alvo, bytes)); },
        [&] { GravarCru(cruNat, tempNat, bytes); });
}
BENCHMARK(BM_GravarArqSeguro)
    ->Arg(4 * 1024)
    ->Arg(256 * 1024)
    ->Arg(3 * 1024 * 1024)
    ->ArgName("bytes")
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// A patient of twelve pictures with their reports and five exams (two pictures and a tracing
// each), beside the image and skeletal-age registers.
struct Paciente {
    QTemporaryDir dir;
    QString dados, alvo;
    static constexpr int32_t kSlot = 12;
    Paciente() {
        dados = dir.path() + "/DADOS/";
        alvo = dir.path() + "/ALVO/";
        QDir().mkpath(dados);
        QDir().mkpath(alvo);
        DirDados = dados;
        DirProg = dir.path() + "/";
        RCadPac = kSlot;
        NomePac = "BENCH";
        Gravar(dados + "ZUVID.IMG", Bytes(int64_t{kTamImgNomeData} * 20, 5));
        Gravar(dados + "ZUVID.IEP", Bytes(20 * 20, 7));
        Arquivos();
    }
    // The slot's files (again after a deletion moved them).
    void Arquivos() const {
        const QString p = GetDirPac(dados, kSlot);
        QDir().mkpath(p);
        static const QByteArray jpg = [] {
            QByteArray j = mundo::RadiografiaJpeg(800, 600, 7, 90);
            return j + QByteArray(std::max<qsizetype>(0, 400 * 1024 - j.size()), '\0');
        }();
        const QString s = StrSlot(kSlot);
        for (int i = 1; i <= 12; ++i) {
            Gravar(p + s + QStringLiteral("-%1.JPG").arg(i, 2, 10, QChar('0')), jpg);
            Gravar(p + s + QStringLiteral("-%1.LA6").arg(i, 2, 10, QChar('0')), Bytes(3000, i));
        }
        TracadoExame tra;
        tra.DataExame = 45000;
        for (int i = 1; i <= kMaxPtsTra; ++i) tra.PtX[i] = 1 + i * 0.05f, tra.PtY[i] = 2 + i * 0.03f;
        for (int n = 1; n <= 5; ++n) {
            int32_t slot = kSlot;
            for (int img = 1; img <= 2; ++img) Gravar(GetArqImgExame(img, n, slot), jpg);
            GrvArqTra(GetArqTraExame(n, slot), tra, {});
        }
    }
};

Paciente* g_pac = nullptr;

void BM_ExportarPaciente(benchmark::State& st) {
    bench::Vigia vigia(st);
    const bool zip = st.range(0) != 0;
    for (auto _ : st) {
        PastaPacote img, tra;
        ExpImgPac(img.Caminho());
        ExpExamesPac(tra.Caminho());
        if (zip) {
            ExpZip(img.Caminho(), 2);
            ExpZip(tra.Caminho(), 3);
        }
        int16_t cancelado = 0;
        ExpDisquetes(img.Caminho(), g_pac->alvo, cancelado, zip ? "" : "00000-*.JPG 00000-*.LA6 ZUVID.IMG", zip);
        ExpDisquetes(tra.Caminho(), g_pac->alvo, cancelado, "", zip);
        if (cancelado != 0) st.SkipWithError("the export failed");
    }
}
BENCHMARK(BM_ExportarPaciente)->Arg(0)->Arg(1)->ArgName("zip")->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ExcluirComSobras(benchmark::State& st) {
    bench::Vigia vigia(st);
    for (auto _ : st) {
        st.PauseTiming();
        g_pac->Arquivos();
        Gravar(g_pac->dados + "ZUVID.IMG", Bytes(int64_t{kTamImgNomeData} * 20, 5));
        Gravar(g_pac->dados + "ZUVID.IEP", Bytes(20 * 20, 7));
        ::sync();
        st.ResumeTiming();
        QString pasta;
        if (!GuardarSobrasSlot(Paciente::kSlot, pasta)) st.SkipWithError("the slot was not kept aside");
        st.PauseTiming();
        QDir(pasta).removeRecursively();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_ExcluirComSobras)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::SemEspera();
    Paciente p;
    g_pac = &p;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
