/*
 * Draws through one QPainter that Abrir begins on the first output and that stays active over the
 * pages until EndDoc or KillDoc ends it. Whether that painter is active is what the setters test:
 * during a job, orientation and paper stay as they are and a print quality is only noted. Between
 * jobs, a change goes to the QPrinter and then to AposMudarPagina, which sets up the scale again.
 * Pixel and twip sizes are worked out at each call from the page layout and the resolution.
 */
#include "platform/surface_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <atomic>
#include <cmath>

namespace lumeno {
namespace {

struct Papel {
    int16_t codigo;
    QPageSize::PageSizeId id;
};

// Both lookups stop at the first match, so order matters where a size has two codes: 1 and 2 both
// give Letter, but Letter reads back as 1.
constexpr Papel kPapeis[] = {
    {1, QPageSize::Letter},        {5, QPageSize::Legal},        {7, QPageSize::ExecutiveStandard},
    {8, QPageSize::A3},            {9, QPageSize::A4},           {11, QPageSize::A5},
    {28, QPageSize::C5E},          {29, QPageSize::EnvelopeC3},  {30, QPageSize::EnvelopeC4},
    {32, QPageSize::EnvelopeC65},  {33, QPageSize::EnvelopeB4},  {34, QPageSize::EnvelopeB5},
    {35, QPageSize::EnvelopeB6},   {37, QPageSize::EnvelopeMonarch}, {39, QPageSize::FanFoldUS},
    {2, QPageSize::Letter},        {3, QPageSize::Tabloid},      {4, QPageSize::Ledger},
    {6, QPageSize::Statement},     {12, QPageSize::B4},          {13, QPageSize::B5},
    {20, QPageSize::Comm10E},      {27, QPageSize::DLE},
};

// Shared by all PDF surfaces of the process, so two jobs never take the same file number.
std::atomic<int> g_trabalho{0};

}  // namespace

QPageSize PapelQt(int16_t codigo) {
    for (const auto& p : kPapeis)
        if (p.codigo == codigo) return QPageSize(p.id);
    // A default QPageSize is invalid, which is how SetPaperSize knows to refuse the code.
    return QPageSize();
}

int16_t CodigoPapel(const QPageSize& tamanho) {
    for (const auto& p : kPapeis)
        if (p.id == tamanho.id()) return p.codigo;
    return 0;
}

SurfaceImpressora::SurfaceImpressora() = default;

// Ends an open job while printer_ still exists, since a painter must not outlive its device. For
// the same reason pintor_ is declared after printer_.
SurfaceImpressora::~SurfaceImpressora() {
    if (pintor_ && pintor_->isActive()) pintor_->end();
}

std::unique_ptr<SurfaceImpressora> SurfaceImpressora::Sistema(const QString& nome) {
    std::unique_ptr<SurfaceImpressora> s(new SurfaceImpressora());
    s->printer_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(nome), QPrinter::HighResolution);
    s->printer_->setFullPage(false);
    s->IniciarEscala();
    return s;
}

std::unique_ptr<SurfaceImpressora> SurfaceImpressora::Pdf(const QString& pasta) {
    std::unique_ptr<SurfaceImpressora> s(new SurfaceImpressora());
    s->printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    s->printer_->setOutputFormat(QPrinter::PdfFormat);
    s->printer_->setResolution(600);
    s->printer_->setPageSize(QPageSize(QPageSize::A4));
    s->printer_->setPageOrientation(QPageLayout::Portrait);
    s->printer_->setFullPage(true);
    s->printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    s->pdf_ = true;
    s->pasta_ = pasta;
    s->IniciarEscala();
    return s;
}

// The printable size from millimetres: Qt's pixel rectangles go through whole points, which
// would make A4 at 600 dpi 4958 x 7017 instead of 4961 x 7016.
int SurfaceImpressora::LarguraDisp() const {
    return qRound(printer_->pageLayout().paintRect(QPageLayout::Millimeter).width() / 25.4 *
                  printer_->resolution());
}

int SurfaceImpressora::AlturaDisp() const {
    return qRound(printer_->pageLayout().paintRect(QPageLayout::Millimeter).height() / 25.4 *
                  printer_->resolution());
}

double SurfaceImpressora::TwipsPerPixelX() const { return 1440.0 / printer_->resolution(); }
double SurfaceImpressora::TwipsPerPixelY() const { return 1440.0 / printer_->resolution(); }

// The paper in twips from its size in millimetres (the point sizes Qt keeps are rounded).
double SurfaceImpressora::Width() const {
    // Whole paper, margins included, unlike LarguraDisp: A4's 210 mm give about 11905.5 twips.
    return printer_->pageLayout().fullRect(QPageLayout::Millimeter).width() / 25.4 * 1440.0;
}

double SurfaceImpressora::Height() const {
    return printer_->pageLayout().fullRect(QPageLayout::Millimeter).height() / 25.4 * 1440.0;
}

QPaintDevice* SurfaceImpressora::DispositivoMedida() { return printer_.get(); }

QPainter* SurfaceImpressora::Abrir() {
    if (pintor_ && pintor_->isActive()) return pintor_.get();
    if (pdf_) {
        QDir().mkpath(pasta_);
        const int n = ++g_trabalho;
        // The name must be set before begin, because a QPrinter does not change its output file
        // during a job.
        ultimoArquivo_ = QDir(pasta_).filePath(
            QString("Lumeno6-%1-%2.pdf").arg(QCoreApplication::applicationPid()).arg(n));
        printer_->setOutputFileName(ultimoArquivo_);
    }
    if (!pintor_) pintor_ = std::make_unique<QPainter>();
    // After a failed begin the painter is inactive, so the next output tries to open the job
    // again.
    if (!pintor_->begin(printer_.get())) {
        SinalizarErro(482);
        return nullptr;
    }
    pagina_ = 1;
    return pintor_.get();
}

void SurfaceImpressora::NewPage() {
    // With no job open this starts one, leaving its first page blank.
    if (!Abrir()) return;
    if (!printer_->newPage()) SinalizarErro(482);
    ++pagina_;
}

void SurfaceImpressora::EndDoc() {
    if (pintor_ && pintor_->isActive()) {
        if (!pintor_->end()) SinalizarErro(482);
    }
    pagina_ = 1;
}

void SurfaceImpressora::KillDoc() {
    if (pintor_ && pintor_->isActive()) {
        // Abort needs the job still running; ending the painter first would finish it.
        printer_->abort();
        pintor_->end();
    }
    pagina_ = 1;
}

QString SurfaceImpressora::DeviceName() const {
    if (pdf_) return QString("PDF (%1)").arg(pasta_);
    return printer_->printerName();
}

int16_t SurfaceImpressora::Orientation() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void SurfaceImpressora::AposMudarPagina() {
    // Read before IniciarEscala sets the scale up again. Only pixel mode is put back afterwards.
    const int16_t modo = ScaleMode();
    IniciarEscala();
    if (modo == vbPixels) SetScaleMode(vbPixels);
}

bool SurfaceImpressora::SetOrientation(int16_t o) {
    if (o != 1 && o != 2) return false;
    // During a job nothing changes: asking for the current orientation succeeds, the other one
    // fails.
    if (pintor_ && pintor_->isActive()) return o == Orientation();
    const bool ok = printer_->setPageOrientation(o == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    AposMudarPagina();
    return ok;
}

int16_t SurfaceImpressora::PaperSize() const { return CodigoPapel(printer_->pageLayout().pageSize()); }

bool SurfaceImpressora::SetPaperSize(int16_t p) {
    const QPageSize tam = PapelQt(p);
    if (!tam.isValid()) return false;
    // Codes are compared here, not sizes: during a job on Letter, 1 succeeds and 2 fails.
    if (pintor_ && pintor_->isActive()) return p == PaperSize();
    if (!pdf_) {
        // A system printer takes only the sizes its driver lists.
        bool oferecido = false;
        for (const auto& s : QPrinterInfo(*printer_).supportedPageSizes())
            if (s.id() == tam.id()) oferecido = true;
        if (!oferecido) return false;
    }
    const bool ok = printer_->setPageSize(tam);
    AposMudarPagina();
    return ok;
}

bool SurfaceImpressora::SetPrintQuality(int16_t q) {
    const int dpi = q == -1 ? 150 : q == -3 ? 300 : q == -4 ? 600 : 0;
    if (dpi == 0) return false;
    // Kept before the printer is consulted, so PrintQuality returns the requested value even where
    // the resolution below is left alone. Values other than -1, -3 and -4 never get here.
    qualidade_ = q;
    if (pintor_ && pintor_->isActive()) return true;
    if (!pdf_) {
        const auto ofertas = QPrinterInfo(*printer_).supportedResolutions();
        // An empty list does not rule the resolution out, so it is still passed to the printer.
        if (!ofertas.isEmpty() && !ofertas.contains(dpi)) return true;   // keeps its own
    }
    printer_->setResolution(dpi);
    // The same paper has a different number of pixels at another dpi, so the scale must follow.
    AposMudarPagina();
    return true;
}

int32_t SurfaceImpressora::NumColors() const {
    return printer_->colorMode() == QPrinter::GrayScale ? 2 : 256;
}

bool SurfaceImpressora::PrintingOffset(int& x, int& y) const {
    const QRect r = printer_->pageLayout().paintRectPixels(printer_->resolution());
    x = r.left();
    y = r.top();
    return true;
}

}  // namespace lumeno
