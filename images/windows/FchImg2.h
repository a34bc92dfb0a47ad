#pragma once
// "Editar Imagem": one image of the current patient at a chosen zoom, turned, mirrored, as a
// negative and with contrast, brightness, sharpness and smoothing; copied to the clipboard,
// printed through the print formats and saved as a copy through the file dialog. The
// patient's own file is never written: the changes live in the two buffers until closing.
// Called with ParmInt(1) the image number, ParmStr(2) its name and ParmLng(2) its date.
#include <QScrollBar>
#include <QSlider>
#include <array>
#include <cstdint>

#include "kit/controls.h"

namespace lumeno {

class Picbuf;

// The types a copy may be saved in, as the file dialog offers them.
extern const char* const kTiposGrvImagem;

// Zoom arithmetic of the window, all in pixels.
// The fitting zoom (percent, 10..300) of an image of w x h in a buffer of bw x bh pixels;
// 100 for an image without size.
int ZoomAjuste(int w, int h, double bw, double bh);
// The factor the display draws at for the slider's v: v / 10 rounded (a half to even) / 10.
double FatorZoomImg(int v);
// One scroll bar: its maximum, small and large step for an image side of n pixels at z in a
// buffer side of b pixels.
struct BarraImg {
    int max = 0, pequeno = 1, grande = 1;
};
BarraImg CalcBarraImg(int n, double z, double b);
// The zoom BtMax gives a maximized window: the largest whole percent that shows the whole
// image, 10 to 300.
int ZoomMaximizado(int w, int h, double bw, double bh);
// The caption's sizes: "1600x1200", then "  (640x480)" unless v is 100.
QString TamanhoCaption(int w, int h, int v);

class FchImg2 : public Form {
public:
    explicit FchImg2(QWidget* pai = nullptr);
    ~FchImg2() override;

    // Controls, by their names.
    Frame *FrFoto = nullptr, *Fr1 = nullptr, *Fr2 = nullptr, *Fr3 = nullptr, *Fr4 = nullptr;
    Frame *Fr5 = nullptr, *Fr6 = nullptr, *Fr7 = nullptr, *Fr8 = nullptr, *Fr9 = nullptr;
    Panel* PaFoto = nullptr;
    Picbuf* Foto0 = nullptr;  // the working image, hidden
    Picbuf* Foto = nullptr;   // the display
    QScrollBar* HS = nullptr;
    QScrollBar* VS = nullptr;
    CommandButton* BtMax = nullptr;
    CommandButton *Capturar = nullptr, *Colar = nullptr, *btcCopiar = nullptr;
    CommandButton *GrvImag = nullptr, *LerImag = nullptr;
    QScrollBar* HScroll1 = nullptr;
    Label* CntZoom = nullptr;
    CommandButton *Girar = nullptr, *Espelhar = nullptr, *Negativo = nullptr;
    std::array<QSlider*, 5> SlAjust{};  // 1..4: contrast, brightness, sharpness, smoothing
    CommandButton *Ok = nullptr, *Ca = nullptr, *Im = nullptr, *Aj = nullptr;

    // State.
    int16_t NumImg = 0;
    QString ArqImg;
    QString NomeImg;
    int32_t DataImg = 0;
    bool Ativado = false;
    bool Editavel() const { return editavel_; }

    // The factor z the display draws at and the scroll bars use.
    double Z() const;

    // Events and procedures.
    void Form_Activate();
    void ZoomInicial();
    void MontImagem();
    void AplicarAjustes(Picbuf& buf);
    void HScroll1_Change();
    void UpdScrollBars();
    void SetImagePosition();
    void UpdCaption();
    void Girar_Click();
    void Espelhar_Click();
    void Negativo_Click();
    void btcCopiar_Click();
    void GrvImag_Click();
    // Writes the working image to caminho: false (after its message) when refused or failed.
    bool GravarImagem(const QString& caminho);
    void Im_Click();
    void Aj_Click();
    void Ok_Click();
    void Ca_Click();
    void BtMax_Click();
    void Form_Resize();
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void done(int r) override;

private:
    void Montar();
    void Form_Load();
    void Form_Unload();
    void SlAjust_Change(int i);

    bool editavel_ = false;
    bool mostrada_ = false;
    bool descarregada_ = false;
    bool redimensionando_ = false;
};

}  // namespace lumeno
