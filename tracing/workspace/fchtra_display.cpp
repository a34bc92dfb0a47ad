// The tracing window's images and display: loading an exam's images, composing the picture
// shown in Pic, its scale and scroll bars, the layer boxes, brightness, contrast, mix,
// negative, the zoom panel and the buttons this edition refuses.
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <functional>

#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/translation.h"
#include "images/data/draw_zoom.h"
#include "images/data/err_img.h"
#include "kit/masks.h"
#include "platform/metrics.h"
#include "platform/surface_batch.h"
#include "tracing/files/exam_slots.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno {

namespace {
constexpr double kCmPorPixel = 2.54 / 75.0;

// Halves to even, as the component's Integer arguments are rounded.
int ArredPar(double v) { return static_cast<int>(std::nearbyint(v)); }

// The view rectangle of Pic in screen pixels.
int LargVista(const PictureBox& p) { return ArredPar(p.Width() / TwipsX); }
int AltVista(const PictureBox& p) { return ArredPar(p.Height() / TwipsY); }
}  // namespace

// --- Loading ----------------------------------------------------------------------------------

void FchTra::LerThbImage(ImagemEdit& img, const QString& arquivo) {
    if (!Filexist(arquivo, false)) {
        // An empty file counts as missing, and goes.
        int32_t erro = 0;
        const QString real = CaminhoReal(arquivo, &erro);
        if (erro == 0 && QFileInfo(real).isFile() && QFileInfo(real).size() < 1) QFile::remove(real);
        img.Limpar();
        return;
    }
    if (!img.Carregar(arquivo)) {
        MsgLin[1] = TradTxtFrm(U("Ocorreu um erro na leitura da imagem deste paciente."));
        Msg("2", 1, "OK");
    }
}

void FchTra::LerTraImagens() {
    int32_t p = -1;
    ErrImg("Set", U("TraçadoA"), RCadPac, est_.IndExameAtual);
    LerThbImage(ImgExame[1], GetArqImgExame(1, est_.IndExameAtual, p));
    ErrImg("Reset", U("TraçadoA"), RCadPac, est_.IndExameAtual);
    p = -1;
    ErrImg("Set", U("TraçadoB"), RCadPac, est_.IndExameAtual);
    LerThbImage(ImgExame[2], GetArqImgExame(2, est_.IndExameAtual, p));
    ErrImg("Reset", U("TraçadoB"), RCadPac, est_.IndExameAtual);

    if (ImgExame[2].TemImagem()) {
        ParmOverlay& ov = est_.Tra.Overlay;
        // A scale of 0 (or any unusable one) is taken, and held, as 1.
        if (!std::isfinite(ov.Escala) || ov.Escala <= 0.0f) ov.Escala = 1.0f;
        const double w = std::nearbyint(ov.Escala * ImgExame[2].Largura());
        const double h = std::nearbyint(ov.Escala * ImgExame[2].Altura());
        if (w < 1 || h < 1 || w > kMaxLadoImagem || h > kMaxLadoImagem) {
            ImgExame[2].Limpar();
        } else {
            ImgExame[2].Redimensionar(static_cast<int>(w), static_cast<int>(h));
            if (ov.Rotacao != 0.0f && std::isfinite(ov.Rotacao)) ImgExame[2].Girar(ov.Rotacao);
            if (ImgExame[2].Largura() > kMaxLadoImagem || ImgExame[2].Altura() > kMaxLadoImagem)
                ImgExame[2].Limpar();
        }
    }
    est_.LargImgA = ImgExame[1].Largura();
    est_.AltImgA = ImgExame[1].Altura();
    MontImagemTela(0);
}

// After an exam's images were loaded: the view back to its defaults.
void FchTra::IniAjustesImagem() {
    Ampulheta amp;
    ErrImg("Set", U("TraçadoA"), RCadPac, est_.IndExameAtual);
    if (ImgTela.TemImagem()) {
        UpdBarrasRolagem();
        Brilho->setValue(50);
        Contraste->setValue(50);
        VerNegativo = false;
        Negativo->setChecked(false);
        ScrlMix->setValue(50);
    }
    ErrImg("Reset", U("TraçadoA"), RCadPac, est_.IndExameAtual);
    MontImagemTela(0);
    UpdCaption();
}

// --- Composition ------------------------------------------------------------------------------

void FchTra::MontImagemTela(int modo) {
    if (Pic == nullptr) return;
    // A composition asked while one runs is done once after it, with the last state.
    if (compondo_) {
        pendente_ = true;
        return;
    }
    compondo_ = true;
    Ampulheta amp;
    const bool inteira = modo != 0;
    ImgTela.Limpar();
    const bool a = CkImg[1]->Value() != 0, b = CkImg[2]->Value() != 0;
    ImagemEdit& imgA = ImgExame[1];
    ImagemEdit& imgB = ImgExame[2];
    bool ajustar = false, cortada = false;
    if (!a && !b) {
        const ImagemEdit& atual = ImgExame[est_.ImagemAtual == 2 ? 2 : 1];
        if (atual.TemImagem()) {
            ImgTela.CriarBranca(atual.Largura(), atual.Altura(), atual.Profundidade());
            ImgTela.PreencherRet(0, 0, atual.Largura(), atual.Altura(), QColor(Qt::white));
        }
    } else if (est_.ImagemAtual == 2) {
        // Image B alone, with or without image A beneath it.
        if (imgB.TemImagem()) {
            imgB.CopiarPara(ImgTela);
            ImgTela.Converter24();
            ajustar = true;
        }
    } else if (imgA.TemImagem()) {
        if (a) {
            imgA.Converter24();
            imgA.CopiarPara(ImgTela);
            // The view is cut before image B is mixed in: the same pixels, mixed over the
            // view alone.
            if (!inteira && ImgTela.Cortar(Hsc->value(), Vsc->value(), LargVista(*Pic), AltVista(*Pic))) {
                cortada = true;
                LargImgTela = imgA.Largura();
                AltImgTela = imgA.Altura();
            }
        } else {
            // The canvas under image B alone is white.
            ImgTela.CriarBranca(imgA.Largura(), imgA.Altura(), 24);
        }
        if (b && imgB.TemImagem()) {
            const int p = a ? ScrlMix->value() : 100;
            const int x0 = cortada ? Hsc->value() : 0, y0 = cortada ? Vsc->value() : 0;
            imgB.Converter24();
            ImgTela.Mesclar(imgB, ArredPar(est_.Tra.Overlay.DeslocX) - x0, ArredPar(est_.Tra.Overlay.DeslocY) - y0, p);
        }
        ajustar = true;
    }
    if (ajustar && !cortada) {
        LargImgTela = ImgTela.Largura();
        AltImgTela = ImgTela.Altura();
        if (!inteira) ImgTela.Cortar(Hsc->value(), Vsc->value(), LargVista(*Pic), AltVista(*Pic));
    }
    if (ajustar) {
        ImgTela.Brilho(2 * Brilho->value() - 100);
        ImgTela.Contraste(2 * Contraste->value() - 100);
        if (VerNegativo) ImgTela.Negativo();
    }
    // The layers' redraw clears the surface to the picture first.
    if (est_.SupPic == &Pic->Sup()) Pic->Sup().TrocarPicture(ImgTela.Imagem());
    else Pic->Sup().SetPicture(ImgTela.Imagem());
    DefEscalaImagem();
    {
        // The layers drawn with one painter.
        const LoteDesenho lote(&Pic->Sup());
        RedrawTracado();
    }
    Pic->update();
    compondo_ = false;
    if (pendente_) {
        pendente_ = false;
        MontImagemTela(modo);
    }
}

void FchTra::DefEscalaImagem() {
    if (!ImgTela.TemImagem()) return;
    Surface& s = Pic->Sup();
    s.SetScaleLeft(kCmPorPixel * Hsc->value());
    s.SetScaleTop(kCmPorPixel * (AltImgTela - Vsc->value()));
    s.SetScaleWidth(kCmPorPixel * LargVista(*Pic));
    s.SetScaleHeight(-kCmPorPixel * AltVista(*Pic));
}

void FchTra::UpdBarrasRolagem() {
    if (!ImgTela.TemImagem()) return;
    Hsc->SetEnabled(true);
    Hsc->setMaximum(std::max(Hsc->minimum(), LargImgTela - LargVista(*Pic)));
    Hsc->setValue(std::clamp(0, Hsc->minimum(), Hsc->maximum()));
    Vsc->SetEnabled(true);
    Vsc->setMaximum(std::max(Vsc->minimum(), AltImgTela - AltVista(*Pic)));
    Vsc->setValue(std::clamp(0, Vsc->minimum(), Vsc->maximum()));
}

// --- Layer boxes ------------------------------------------------------------------------------

void FchTra::CkImg_Click(int) {
    MontImagemTela(0);
    UpdBarrasRolagem();
}

void FchTra::CkCamada_Click(CheckBox* c) {
    // An analysis without a code is no analysis to draw.
    const DefAnalise* ana = AnaliseAtual();
    const bool semAnalise = ana == nullptr || ana->Codigo.trimmed().isEmpty();
    if (c == CkPts && CkPts->Value() == 0) CkLeg->SetValue(0);
    if (c == CkLeg && CkLeg->Value() != 0) CkPts->SetValue(1);
    if ((c == CkTra || c == CkCot) && c->Value() != 0 && semAnalise) {
        MsgLin[1] = TradTxtFrm(U("Para ver o Traçado você deve selecionar"));
        MsgLin[2] = TradTxtFrm(U("uma análise no combo de Análises."));
        Msg("2", 2, "OK");
        const QSignalBlocker bloq(c);
        c->SetValue(0);
        return;
    }
    if (c == CkTra && CkTra->Value() == 0) CkCot->SetValue(0);
    if (c == CkCot) {
        est_.CkCot = CkCot->Value() != 0;
        if (est_.CkCot) CkTra->SetValue(1);
    }
    MontImagemTela(0);
}

// --- Brightness, contrast, mix, negative ------------------------------------------------------

void FchTra::Brilho_Change() { MontImagemTela(0); }
void FchTra::Contraste_Change() { MontImagemTela(0); }

void FchTra::ScrlMix_Change() {
    {
        const QSignalBlocker b1(CkImg[1]), b2(CkImg[2]);
        CkImg[1]->SetValue(1);
        CkImg[2]->SetValue(1);
    }
    MontImagemTela(0);
    const int v = 2 * ScrlMix->value() - 100;
    BtMix->SetCaption((v > 0 ? "+" : "") + QString::number(v) + "%");
}

void FchTra::BrilhoMed_Click() { Brilho->setValue((Brilho->minimum() + Brilho->maximum() + 1) / 2); }
void FchTra::ContrasteMed_Click() { Contraste->setValue((Contraste->minimum() + Contraste->maximum() + 1) / 2); }
void FchTra::BtMix_Click() { ScrlMix->setValue(50); }

void FchTra::Negativo_Click() {
    VerNegativo = Negativo->isChecked();
    MontImagemTela(0);
}

// Fits the window to image A at one pixel per screen pixel, as far as the screen allows.
void FchTra::ShowAll_Click() {
    const double wA = ImgExame[1].Largura(), hA = ImgExame[1].Altura();
    const double w = wA * TwipsX - Pic->Width() + LarguraExt();
    const double h = hA * TwipsY - Pic->Height() + AlturaExt();
    setWindowState(Qt::WindowNoState);
    // The frame stays within the screen's area for windows.
    const QRectF a = AreaTela();
    const double esq = std::max(a.left(), std::min<double>(Left(), a.right() - LarguraExt()));
    const double topo = std::max(a.top(), std::min<double>(Top(), a.bottom() - AlturaExt()));
    // Sized, then placed (a shown window's place goes to the server alone), then laid out.
    const bool antes = ajustando_;
    ajustando_ = true;
    SetTamanhoExt(std::min(w, a.width()), std::min(h, a.height()));
    Move(ArredPar(esq / TwipsX) * TwipsX, ArredPar(topo / TwipsY) * TwipsY);
    ajustando_ = antes;
    if (!ajustando_) Form_Resize();
    ManterNaTela();
}

// --- Refused buttons --------------------------------------------------------------------------

void FchTra::RecusarBotao(CommandButton* bt) { VerifDisponivel(bt->toolTip(), true); }

// --- Zoom panel -------------------------------------------------------------------------------

void FchTra::FatorZoom_Click(double passo) {
    const double f = std::clamp(static_cast<double>(ValSng(CntPaFator->Caption().left(3))) + passo, 2.0, 5.0);
    CntPaFator->SetCaption(FormatarNumeroMascara(f, 1) + "x");
    DrawZoomPic(est_.UltPosX, est_.UltPosY);
}

void FchTra::BtZoom_Click() {
    CntPaZoom->SetVisible(BtZoom->isChecked());
    MontImagemTela(0);
}

void FchTra::BtAum_Click() { AltTamZoom(CntPaZoom->Width() * Pic->Sup().UnidadesPorPixelX() / TwipsX * 0.1); }
void FchTra::BtDim_Click() { AltTamZoom(-CntPaZoom->Width() * Pic->Sup().UnidadesPorPixelX() / TwipsX * 0.1); }

void FchTra::AltTamZoom(double d) {
    if (!ImgTela.TemImagem()) return;
    Surface& s = Pic->Sup();
    const double larg = CntPaZoom->Width() * s.UnidadesPorPixelX() / TwipsX;
    const double alt = CntPaZoom->Height() * -s.UnidadesPorPixelY() / TwipsY;
    if (d > 0 && larg > 0.7 * s.ScaleWidth()) return;
    if (d < 0 && larg < 6) return;
    // The panel's size in picture units, set back in twips of the window.
    const double fx = TwipsX / s.UnidadesPorPixelX(), fy = TwipsY / -s.UnidadesPorPixelY();
    CntPaZoom->SetWidth((larg + d) * fx);
    CntPaZoom->SetHeight((alt + d) * fy);
    PicZoom->SetWidth((larg + d) * 443 - 120);
    PicZoom->SetHeight((alt + d) * 443 - 420);
    PicZoom->Cls();
}

// The panel dropped on Pic at (x, y) cm: the grab point lands under the pointer.
void FchTra::PicDrop(double x, double y) {
    Surface& s = Pic->Sup();
    const double esq = x - PegaZoomX / Pic->Width() * s.ScaleWidth();
    const double topo = y - PegaZoomY / Pic->Height() * s.ScaleHeight();
    CntPaZoom->Move(s.ParaDispX(esq) * TwipsX, s.ParaDispY(topo) * TwipsY);
}

// The panel dropped on itself at (x, y) twips inside it: it moves by the pointer's travel.
void FchTra::CntPaZoom_DragDrop(double x, double y) {
    CntPaZoom->Move(CntPaZoom->Left() + (x - PegaZoomX), CntPaZoom->Top() + (y - PegaZoomY));
}

// A move over the panel with no drag going on: the grab point of the next drag, twips.
void FchTra::CntPaZoom_MouseMove(double x, double y) {
    PegaZoomX = static_cast<float>(x);
    PegaZoomY = static_cast<float>(y);
}

namespace {

// The panel's drag: a press on the panel starts it, the release drops it on the panel
// itself or on Pic; anywhere else it does nothing.
class ArrastoZoom : public QObject {
public:
    ArrastoZoom(FchTra& f, QWidget* painel, std::function<void(bool, QPointF)> soltar, std::function<void(QPointF)> mover)
        : QObject(painel), f_(f), painel_(painel), soltar_(std::move(soltar)), mover_(std::move(mover)) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != painel_) return false;
        auto* m = dynamic_cast<QMouseEvent*>(e);
        if (m == nullptr) return false;
        switch (e->type()) {
            case QEvent::MouseButtonPress:
                if (m->button() != Qt::LeftButton) return false;
                f_.ArrastandoZoom = true;
                painel_->setCursor(Qt::DragMoveCursor);
                return true;
            case QEvent::MouseMove:
                if (!f_.ArrastandoZoom) mover_(m->position());
                return false;
            case QEvent::MouseButtonRelease: {
                if (!f_.ArrastandoZoom || m->button() != Qt::LeftButton) return false;
                f_.ArrastandoZoom = false;
                painel_->unsetCursor();
                const QPointF p = m->position();
                soltar_(QRectF(QPointF(0, 0), QSizeF(painel_->size())).contains(p), p);
                return true;
            }
            default:
                return false;
        }
    }

private:
    FchTra& f_;
    QWidget* painel_;
    std::function<void(bool, QPointF)> soltar_;
    std::function<void(QPointF)> mover_;
};

}  // namespace

void FchTra::LigarArrastoZoom() {
    auto mover = [this](QPointF p) { CntPaZoom_MouseMove(p.x() * TwipsX, p.y() * TwipsY); };
    auto soltar = [this](bool noPainel, QPointF p) {
        if (noPainel) {
            CntPaZoom_DragDrop(p.x() * TwipsX, p.y() * TwipsY);
            return;
        }
        const QPointF q = CntPaZoom->mapTo(Pic, p);
        if (!Pic->rect().contains(q.toPoint())) return;
        Surface& s = Pic->Sup();
        PicDrop(s.DeDispX(q.x()), s.DeDispY(q.y()));
    };
    // Moves with no button held must reach the panel too: they set the grab point.
    CntPaZoom->setMouseTracking(true);
    CntPaZoom->installEventFilter(new ArrastoZoom(*this, CntPaZoom, soltar, mover));
}

void FchTra::DrawZoomPic(double x, double y) {
    if (!CntPaZoom->Visible()) return;
    DrawZoom(*this, *Pic, x, y, true, 0.7);
}

// --- Events -----------------------------------------------------------------------------------

void FchTra::LigarEventosExibicao() {
    const std::pair<CheckBox*, void (FchTra::*)()> caixas[] = {
        {CkPts, &FchTra::CkPts_Click}, {CkLeg, &FchTra::CkLeg_Click}, {CkCon, &FchTra::CkCon_Click},
        {CkEst, &FchTra::CkEst_Click}, {CkTra, &FchTra::CkTra_Click}, {CkCot, &FchTra::CkCot_Click}};
    for (const auto& caixa : caixas)
        QObject::connect(caixa.first, &QCheckBox::toggled, this, [this, f = caixa.second](bool) { (this->*f)(); });
    Hsc->Change = [this] { MontImagemTela(0); };
    Vsc->Change = [this] { MontImagemTela(0); };
    Brilho->Change = [this] { Brilho_Change(); };
    Contraste->Change = [this] { Contraste_Change(); };
    ScrlMix->Change = [this] { ScrlMix_Change(); };
    BrilhoMed->Click = [this] { BrilhoMed_Click(); };
    ContrasteMed->Click = [this] { ContrasteMed_Click(); };
    BtMix->Click = [this] { BtMix_Click(); };
    Negativo->Click = [this] { Negativo_Click(); };
    ShowAll->Click = [this] { ShowAll_Click(); };
    BtZoom->Click = [this] { BtZoom_Click(); };
    DecFator->Click = [this] { DecFator_Click(); };
    IncFator->Click = [this] { IncFator_Click(); };
    BtAum->Click = [this] { BtAum_Click(); };
    BtDim->Click = [this] { BtDim_Click(); };
    AjusteDpi->Click = [this] { AjusteDpi_Click(); };
    Ler->Click = [this] { Ler_Click(); };
    Colar->Click = [this] { Colar_Click(); };
    Capturar->Click = [this] { Capturar_Click(); };
    EnviarEmail->Click = [this] { EnviarEmail_Click(); };
    LigarArrastoZoom();
}

}  // namespace lumeno
