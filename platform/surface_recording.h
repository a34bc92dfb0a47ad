#pragma once
// The recording surface for tests: it keeps every device call (in device pixels, y down)
// and plays the printer too (pages, end of document, settings). Text is measured by a
// fixed rule: a character is 0.6 x size points wide, a line 1.2 x size points high.
#include "platform/surface.h"

#include <vector>

namespace lumeno {

struct OpGravada {
    enum Tipo { Ponto, Linha, Retangulo, Arco, Texto, Imagem, Limpar, NovaPagina, FimDoc, Cancelar, Marcador };
    Tipo tipo = Ponto;
    int pagina = 1;
    QPointF p1, p2;          // point; line ends; text's top-left
    QRectF ret;              // box, image destination
    ArcoDisp arco;
    Caneta caneta;
    Preenchimento preench;
    QString texto;           // text; a marker's operation name
    QStringList args;        // a marker's arguments
    QString fonte;           // family as asked ("Courier New")
    double tamanho = 0;
    bool negrito = false, italico = false;
    QColor cor;              // text colour
    bool comFundo = false;   // text with an opaque background
    QSize tamImagem;         // source picture's size
    QRectF origem;
};

class SurfaceGravacao : public Surface {
public:
    explicit SurfaceGravacao(int largura = 200, int altura = 200, double twipsPorPixel = 15.0);

    std::vector<OpGravada>& Ops() { return ops_; }
    const std::vector<OpGravada>& Ops() const { return ops_; }
    void LimparOps() { ops_.clear(); }
    // The ops of one kind, in order.
    std::vector<OpGravada> DoTipo(OpGravada::Tipo t) const;
    // Text ops of one page, in order.
    std::vector<OpGravada> TextosDaPagina(int pagina) const;

    // Printer personality.
    QString nome = "Gravador";
    int32_t cores = 256;
    bool recusarPapel = false;       // SetPaperSize/SetPrintQuality refuse
    bool falharSaida = false;        // every drawing call raises printer error 482
    int offsetX = 0, offsetY = 0;    // printing offset (pixels)
    double larguraPapelTw = 0, alturaPapelTw = 0;  // 0: the device's own size
    int Trabalhos() const { return trabalhos_; }   // documents ended with output

    int LarguraDisp() const override { return largura_; }
    int AlturaDisp() const override { return altura_; }
    double TwipsPerPixelX() const override { return twips_; }
    double TwipsPerPixelY() const override { return twips_; }
    double Width() const override;
    double Height() const override;

    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;
    int Page() const override { return pagina_; }
    QString DeviceName() const override { return nome; }
    int16_t Orientation() const override { return orientacao_; }
    bool SetOrientation(int16_t o) override;
    int16_t PaperSize() const override { return papel_; }
    bool SetPaperSize(int16_t p) override;
    int16_t PrintQuality() const override { return qualidade_; }
    bool SetPrintQuality(int16_t q) override;
    int32_t NumColors() const override { return cores; }
    bool PrintingOffset(int& x, int& y) const override { x = offsetX; y = offsetY; return true; }
    // Kept as a Marcador op; it opens no print job.
    void Marcar(const QString& nome, const QStringList& args) override;
    bool GuardaMarcadores() const override { return true; }

protected:
    void DispPonto(const QPointF& c, const Caneta& caneta) override;
    void DispLinha(const QPointF& a, const QPointF& b, const Caneta& caneta) override;
    void DispRetangulo(const QRectF& r, const Caneta& caneta, const Preenchimento& p) override;
    void DispArco(const ArcoDisp& arco, const Caneta& caneta, const Preenchimento& p) override;
    void DispTexto(const QPointF& topoEsq, const QString& texto, const QFont& fonte,
                   const QColor& cor, const QColor* fundo) override;
    QSizeF DispMedir(const QString& texto, const QFont& fonte) override;
    void DispImagem(const QRectF& destino, const QImage& img, const QRectF& origem) override;
    void DispLimpar(const QColor& fundo, const QImage& picture) override;
    void DispIniciar() override;

private:
    OpGravada& Novo(OpGravada::Tipo t);

    std::vector<OpGravada> ops_;
    int largura_, altura_;
    double twips_;
    int pagina_ = 1;
    bool emTrabalho_ = false;
    int trabalhos_ = 0;
    int16_t orientacao_ = 1, papel_ = 9, qualidade_ = 0;
};

}  // namespace lumeno
