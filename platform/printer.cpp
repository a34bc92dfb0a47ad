/*
 * Keeps one owned printing surface for the whole process, made on the first call that needs it and
 * handed out by reference. The queries go through Printer() first, so the surface exists before
 * its type or the presence flag is looked at. Choosing another printer, or a test installing its
 * own, destroys the old object, so a reference must be fetched again after that.
 */
#include "platform/printer.h"

#include "platform/surface_printer.h"
#include "platform/surface_recording.h"

#include <QPrinterInfo>
#include <QStandardPaths>
#include <memory>

namespace lumeno {
namespace {

std::unique_ptr<Surface> g_impressora;
bool g_presente = true;

QString PastaPdf() {
    const QString env = qEnvironmentVariable("LUMENO_PRINT_TO");
    if (!env.isEmpty()) return env;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Lumeno6";
}

bool UsarPdf() {
    return !qEnvironmentVariable("LUMENO_PRINT_TO").isEmpty() || QPrinterInfo::availablePrinters().isEmpty();
}

void CriarPadrao() {
    g_presente = true;
    if (UsarPdf()) {
        g_impressora = SurfaceImpressora::Pdf(PastaPdf());
        return;
    }
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A system can have printers but no default one. first() needs a non-empty list, which
    // UsarPdf() has just established by returning false.
    if (info.isNull()) info = QPrinterInfo::availablePrinters().first();
    g_impressora = SurfaceImpressora::Sistema(info.printerName());
}

}  // namespace

Surface& Printer() {
    if (!g_impressora) CriarPadrao();
    return *g_impressora;
}

bool ImpressoraPresente() {
    Printer();
    return g_presente;
}

QStringList ImpressorasInstaladas() {
    Printer();
    if (!g_presente) return {};
    if (auto* s = dynamic_cast<SurfaceImpressora*>(g_impressora.get())) {
        if (s->EhPdf()) return {s->DeviceName()};
        QStringList nomes;
        for (const auto& p : QPrinterInfo::availablePrinters()) nomes << p.printerName();
        return nomes;
    }
    return {g_impressora->DeviceName()};
}

bool EscolherImpressora(const QString& nome) {
    if (!ImpressorasInstaladas().contains(nome)) return false;
    // Picking the printer already in use succeeds without touching the surface, so EndDoc() runs
    // only on a real change.
    if (nome == Printer().DeviceName()) return true;
    auto* s = dynamic_cast<SurfaceImpressora*>(g_impressora.get());
    if (!s || s->EhPdf()) return false;
    g_impressora->EndDoc();
    g_impressora = SurfaceImpressora::Sistema(nome);
    return true;
}

namespace ImpressoraTeste {

SurfaceGravacao& UsarGravacao(int largura, int altura, double twips) {
    auto g = std::make_unique<SurfaceGravacao>(largura, altura, twips);
    g->nome = "Gravador";
    SurfaceGravacao& ref = *g;
    // The move hands over only the pointer, so ref still names the same object afterwards.
    g_impressora = std::move(g);
    g_presente = true;
    return ref;
}

void SemImpressora() {
    auto g = std::make_unique<SurfaceGravacao>(0, 0, 0.0);
    g->nome = "";
    g_impressora = std::move(g);
    g_presente = false;
}

void Restaurar() {
    g_impressora.reset();
    g_presente = true;
}

}  // namespace ImpressoraTeste
}  // namespace lumeno
