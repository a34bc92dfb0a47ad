#pragma once
// The surface over a QPrinter: a CUPS printer, or the PDF printer that writes each job to a
// new file "Lumeno6-<pid>-<n>.pdf" in its folder. The job opens with the first output and
// ends with EndDoc. Coordinates start at the printable corner, as the original's printer.
#include "platform/surface_painter.h"

#include <QPageSize>
#include <memory>

class QPainter;
class QPrinter;

namespace lumeno {

// The Qt page size of one of the platform's paper codes (Letter 1, A4 9, ...); invalid
// for a code Qt has no size for.
QPageSize PapelQt(int16_t codigo);
// The paper code of a Qt page size (0 when none matches).
int16_t CodigoPapel(const QPageSize& tamanho);

class SurfaceImpressora : public SurfacePintor {
public:
    // A printer of the system by its name.
    static std::unique_ptr<SurfaceImpressora> Sistema(const QString& nome);
    // The PDF printer: A4 portrait, 600 dpi, full page.
    static std::unique_ptr<SurfaceImpressora> Pdf(const QString& pasta);
    ~SurfaceImpressora() override;

    bool EhPdf() const { return pdf_; }
    QString PastaPdf() const { return pasta_; }
    QString UltimoArquivo() const { return ultimoArquivo_; }   // PDF of the last job
    QPrinter& Qt() { return *printer_; }

    int LarguraDisp() const override;
    int AlturaDisp() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;
    double Width() const override;
    double Height() const override;

    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;
    int Page() const override { return pagina_; }
    QString DeviceName() const override;
    int16_t Orientation() const override;
    bool SetOrientation(int16_t o) override;
    int16_t PaperSize() const override;
    bool SetPaperSize(int16_t p) override;
    int16_t PrintQuality() const override { return qualidade_; }
    bool SetPrintQuality(int16_t q) override;
    int32_t NumColors() const override;
    bool PrintingOffset(int& x, int& y) const override;

protected:
    QPainter* Abrir() override;
    void Fechar(QPainter*) override {}
    void DispIniciar() override { Abrir(); }
    QPaintDevice* DispositivoMedida() override;

private:
    SurfaceImpressora();
    void AposMudarPagina();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> pintor_;
    bool pdf_ = false;
    QString pasta_;
    QString ultimoArquivo_;
    int pagina_ = 1;
    int16_t qualidade_ = 0;
};

}  // namespace lumeno
