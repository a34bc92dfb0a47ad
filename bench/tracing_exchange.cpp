// Speed of the tracing window's exchange road on 25 exams (two 3 MB pictures and a full
// tracing each): the zipped export into a folder, and the import of that archive into
// another slot. The floor copies the same files out and back without packing.
#include <benchmark/benchmark.h>

#include "bench/unattended.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/globals.h"
#include "base/msg.h"
#include "paired.h"
#include "register/data/patient_folders.h"
#include "register/procedures/export_package.h"
#include "register/procedures/import_package.h"
#include "register/procedures/package_read.h"
#include "tools/world/image_builder.h"
#include "tracing/files/exam_slots.h"
#include "tracing/files/tracing_files.h"

using namespace lumeno;

namespace {

struct Mundo {
    QTemporaryDir dir;
    QString dados, alvo, copia;
    Mundo() {
        dados = dir.path() + "/DADOS/";
        alvo = dir.path() + "/ALVO/";
        copia = dir.path() + "/COPIA/";
        QDir().mkpath(dados);
        QDir().mkpath(alvo);
        QDir().mkpath(copia);
        DirDados = dados;
        DirProg = dir.path() + "/";
        FrmEditavel = -1;
        // Slot 12 is the exporting one: the files below go into its folder, and BM_ExportarZip
        // finds that folder by the literal 12.
        RCadPac = 12;
        NomePac = "BENCH";
        QByteArray jpg = mundo::RadiografiaJpeg(1200, 1000, 7, 95);
        // Zero bytes fill the picture up to 3 MiB (3,145,728 bytes); they lie after the JPEG's own
        // data, so they add size without changing the image.
        jpg += QByteArray(3 * 1024 * 1024 - jpg.size(), '\0');
        TracadoExame tra;
        tra.DataExame = 45000;
        for (int i = 1; i <= kMaxPtsTra; ++i) tra.PtX[i] = 1 + i * 0.05f, tra.PtY[i] = 2 + i * 0.03f;
        tra.NumLinhas = kMaxLinhasTra;
        for (int f = 1; f <= kMaxLinhasTra; ++f) {
            tra.NumPtsLinha[f] = kMaxPtsLinha;
            for (int p = 1; p <= kMaxPtsLinha; ++p) tra.LinhaX[f][p] = p * 0.1f, tra.LinhaY[f][p] = f * 0.2f;
        }
        for (int n = 1; n <= kNumExames; ++n) {
            int32_t slot = RCadPac;
            QDir().mkpath(GetDirPac(dados, slot));
            for (int img = 1; img <= 2; ++img) {
                QFile f(GetArqImgExame(img, n, slot));
                f.open(QIODevice::WriteOnly);
                f.write(jpg);
            }
            GrvArqTra(GetArqTraExame(n, slot), tra, {});
        }
        // CopiarArquivos makes no folders, so the receiving slot's folder has to exist beforehand.
        QDir().mkpath(GetDirPac(dados, 34));
    }
};

// Benchmark functions receive just their state, so main hands them the shared Mundo here before
// the run.
Mundo* g_mundo = nullptr;

void Exportar() {
    PastaPacote est;
    ExpExamesPac(est.Caminho());
    // Importar builds the archive's name from the same 3 and NomePac, so the two functions change
    // together.
    ExpZip(est.Caminho(), 3);
    int16_t cancelado = 0;
    ExpDisquetes(est.Caminho(), g_mundo->alvo, cancelado, "", 1);
}

// Needs an archive left in alvo by Exportar; it goes through a work folder before the exams are
// taken into slot 34.
void Importar() {
    PastaPacote est;
    int16_t cancelado = 0;
    ImpPacote(g_mundo->alvo, 0, NomeArqPacote(3, NomePac), est.Caminho(), 1, cancelado);
    ImpExamesPac(est.Caminho(), 34, 0, true);
}

// The same bytes copied out and back, file by file.
void CopiarArquivos(const QString& de, const QString& para) {
    // Subfolders are skipped, and names are joined directly, so both paths must end in a slash.
    for (const QString& n : QDir(de).entryList(QDir::Files)) {
        // QFile::copy refuses to overwrite; without the removal, passes after the first would copy
        // nothing.
        QFile::remove(para + n);
        QFile::copy(de + n, para + n);
    }
}

void BM_ExportarZip(benchmark::State& st) {
    bench::Vigia vigia(st);
    const QString pac = GetDirPac(g_mundo->dados, 12);
    bench::MedirPareado(st, [] { Exportar(); }, [&] { CopiarArquivos(pac, g_mundo->copia); });
}
// The count is fixed at three because each floor copy alone moves 50 pictures of 3 MiB, about 150
// MiB.
BENCHMARK(BM_ExportarZip)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(3);

void BM_ImportarZip(benchmark::State& st) {
    bench::Vigia vigia(st);
    // Runs outside the timing and puts the archive in place for the first import.
    Exportar();
    const QString destino = GetDirPac(g_mundo->dados, 34);
    // The floor's source, copia, is filled by the floor of BM_ExportarZip, so that benchmark has
    // to run first.
    bench::MedirPareado(st, [] { Importar(); }, [&] { CopiarArquivos(g_mundo->copia, destino); });
}
BENCHMARK(BM_ImportarZip)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::SemEspera();
    Mundo m;
    g_mundo = &m;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
