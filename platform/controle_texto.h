#pragma once
// The report's rich-text control over QTextEdit: loads its storage format from a file at a
// byte offset, saves as plain text, HTML or RTF, selection and its font, the caret's
// styles, paging for the printout. Its document (a DocTexto) loads no outside resource but
// the pictures a text names, through ImagensTexto: an HTML text naming anything else shows
// without it.
#include <QTextCharFormat>
#include <QTextEdit>
#include <cstdint>

class QPainter;

namespace lumeno {

class ControleTexto : public QTextEdit {
public:
    // Save kinds of the control.
    enum : int16_t { TipoTexto = 3, TipoHtml = 4, TipoRtf = 5 };

    explicit ControleTexto(QWidget* parent = nullptr);

    // Loads the bytes of the file from a zero-based offset, its pictures named from the
    // file's folder; false (text empty) when the file cannot be read or its text is past
    // the budget. Bytes in no known format show as a reconstructed text.
    bool CarregarArq(const QString& arq, int64_t offset);
    // The text goes in whole before the view lays it out (once, a step at a time: a hidden
    // control when it is shown, as its first show lays the text out again anyway); every
    // character's format is then merged with tudo. Relative picture names are taken from
    // pasta (none without it) and reach no file outside it or the data folder pastaDados
    // holding it (ImagensTexto). The caret ends at the start. False (text empty) when the text
    // is past the budget (CarregarTextoFormatado; cortado as it tells).
    bool CarregarBytes(const QByteArray& dados, const QTextCharFormat& tudo = {}, const QString& pasta = {},
                       const QString& pastaDados = {}, bool* cortado = nullptr);
    // Writes the whole text in a save kind, whole or not at all; false on failure.
    bool SalvarArq(const QString& arq, int16_t tipo) const;
    QByteArray Bytes(int16_t tipo) const;

    QString Texto() const { return toPlainText(); }
    void SetTexto(const QString& texto);

    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int inicio);
    void SetSelLength(int comprimento);
    void SetFonteSel(const QString& nome);
    void SetTamFonteSel(double pontos);
    // The format that sets a font and a size, as SetFonteSel and SetTamFonteSel do.
    static QTextCharFormat FormatoFonte(const QString& nome, double pontos);
    // Styles at the caret: 1 set, 0 not.
    int16_t Negrito() const;
    int16_t Italico() const;
    int16_t Sublinhado() const;

    // Paging of the printout: pages of the given height and width in the painter's pixels.
    int NumPaginas(double largura, double altura);
    // Draws one page (1-based) with its top-left at the painter's origin.
    void ImprimirPagina(QPainter& p, int pagina, double largura, double altura);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void showEvent(QShowEvent* e) override;

private:
    // The layout held since a load while hidden resumes: at the show, or when the text is
    // paged, replaced or read afresh.
    void Dispor();

    bool layoutAdiado_ = false;
    bool barraAdiada_ = false;  // the scroll bar kept on until the layout resumes
};

}  // namespace lumeno
