#pragma once
// "Imprimir Imagens Selecionadas": ten named print formats of the patient's images, arranged
// by dragging thumbnails onto a sketch of the sheet, previewed and printed on one page.
// The opener hands over ParmInt (image exists), ParmStr (name), ParmLng (date), 1..100.
#include <QTabBar>
#include <array>

#include "images/data/print_formats.h"
#include "kit/controls.h"
#include "platform/ebd.h"

namespace lumeno {

class Picbuf;

// A picture box that reports its mouse in its own user units.
class AreaArrasto : public PictureBox {
public:
    explicit AreaArrasto(QWidget* pai = nullptr);
    std::function<void(int botao, double x, double y)> MouseDown, MouseMove, MouseUp;
    std::function<void()> DblClick;
    std::function<void()> Click;   // after every button-up: the mouse is held by the area

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class FchImg6 : public Form {
public:
    explicit FchImg6(QWidget* pai = nullptr);
    ~FchImg6() override;

    Ebd* Grade = nullptr;          // the format grid (Ebd)
    ComboBox* CbNum = nullptr;
    Label* LbNum = nullptr;
    QTabBar* CntTbGrup = nullptr;
    AreaArrasto* Pic = nullptr;
    AreaArrasto* Fol = nullptr;
    CommandButton* Im = nullptr;
    CommandButton* Visualizar = nullptr;
    CommandButton* Configurar = nullptr;
    CommandButton* Ca = nullptr;
    CommandButton* Aj = nullptr;
    Picbuf* Foto0 = nullptr;

    std::array<int16_t, 101> ImgExiste{};
    std::array<QString, 101> ImgNome;
    std::array<int32_t, 101> ImgData{};
    Formatos Fmt;
    int FmtAtual = 1;
    int BaseTab = 0;
    int BotaoArrasto = 0, ImgArrasto = 0, CelArrasto = 0;
    double PosArrastoX = 0, PosArrastoY = 0;

    FmtImpImg& Atual() { return Fmt[static_cast<size_t>(FmtAtual)]; }

    void Im_Click();
    void Visualizar_Click();
    void Configurar_Click();
    void Ca_Click();
    void Aj_Click();
    void CbNum_Click();
    void CntTbGrup_Click();
    void Ebd_ChangeLinTot();
    void DrawFormato();
    void Form_KeyDown(int& keyCode, int& shift) override;

    void Pic_MouseDown(int botao, double x, double y);
    void Pic_MouseMove(double x, double y);
    void Pic_MouseUp();
    void Pic_DblClick();
    void Fol_MouseDown(int botao, double x, double y);
    void Fol_MouseMove(double x, double y);
    void Fol_MouseUp(double x, double y);
    void Fol_DblClick();

    // Sheet <-> thumbnail-area coordinates through their places in the window.
    double CvFolX(double x) const;
    double CvFolY(double y) const;
    double CvPicX(double x) const;
    double CvPicY(double y) const;
    QString GetTipImagem(int n) const;

protected:
    void done(int r) override;

private:
    void MontTbGrup();
    void MontLayouts();
    void DrawMini(double x, double y);
    void DrawFolha(double x, double y);
    void ImprFormato();
    bool gravado_ = false;
    bool editavel_ = false;
};

}  // namespace lumeno
