/*
 * Shows one patient image for editing, holding it in two buffers: Foto0 has the loaded picture
 * with its turns, mirrorings and negatives, and Foto is the display copy rebuilt from it with the
 * four sliders' adjustments. Loading fills Foto0; the first activation then picks a fitting zoom,
 * renders Foto, sizes the scroll bars and places the view, in that order, because each step reads
 * what the one before it left. Image operations change Foto0 and render again, while zoom and
 * scrolling only change how Foto is drawn. Saving a copy writes Foto0, and the clipboard takes
 * Foto. Each way of closing goes through done, which unloads the buffers once.
 */
#include "images/windows/FchImg2.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "base/cursor.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/remembered_paths.h"
#include "base/save_file.h"
#include "base/text.h"
#include "base/translation.h"
#include "images/data/image_config.h"
#include "images/data/image_register.h"
#include "images/windows/FchImg.h"
#include "images/windows/SelArq.h"
#include "kit/button_faces.h"
#include "kit/control_helpers.h"
#include "kit/form_registry.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/modal.h"
#include "kit/positions.h"
#include "kit/utils.h"
#include "platform/drives.h"
#include "platform/metrics.h"
#include "platform/pictures/picbuf.h"
#include "register/data/patient_folders.h"
#include "report/engine/relat.h"

namespace lumeno {

// Being on this list does not mean a type can be written: GravarImagem refuses the ones
// FormatoGravavel rejects, after the user has chosen.
const char* const kTiposGrvImagem =
    "JPEG (*.JPG), Windows (*.BMP), Targa (*.TGA), Windows Dib (*.DIB), Paintbrush (*.PCX), Tagged (*.TIF), "
    "Portable Network Graphics (*.PNG), OLYMPUS Annotation Format (*.OAF)";

namespace {

// The zoom slider's range and both fitting functions share these bounds, so a computed zoom is
// always a value the slider accepts.
constexpr int kZoomMin = 10;
constexpr int kZoomMax = 300;
// In twips: a 1560 button with 60 on each side. Form_Resize reserves this width for the column
// right of the picture.
constexpr double kLargFrames = 1680;
constexpr double kMinLarg = 6000;
constexpr double kMinAlt = 6735;

// Takes twips, for the plain Qt widgets that have no Move of their own. Negative sizes, possible
// while the window is very small, become 0.
void PorTw(QWidget* w, double l, double t, double lw, double h) {
    w->setGeometry(Px(l), Px(t), std::max(0, Px(lw)), std::max(0, Px(h)));
}
double Tw(int px) { return static_cast<double>(px) * TwipsPorPixel; }

}  // namespace

// --- Arithmetic -------------------------------------------------------------------------------

int ZoomAjuste(int w, int h, double bw, double bh) {
    // Rounds to the nearest percent: 1600x1200 in 800x500 gives the smaller of 50 and 41.67, so
    // 42. ZoomMaximizado rounds down instead and gives 41 for the same sizes.
    if (w <= 0 || h <= 0) return 100;
    const float z = MinSng(static_cast<float>(bw / w), static_cast<float>(bh / h)) * 100.0f;
    return LimLng(CLng(z), kZoomMin, kZoomMax);
}

// The display works in tenths, so several slider values share one factor: 42 gives 4.2, then 4,
// then 0.4; 125 gives 12.5, which goes to the even 12, then 1.2.
double FatorZoomImg(int v) { return CInt(v / 10.0) / 10.0; }

BarraImg CalcBarraImg(int n, double z, double b) {
    // sobra is the part of the zoomed side that does not fit: 1600 pixels at 0.5 in a buffer of
    // 600 leave 200, giving a maximum of 200 and steps of 5 and 600. When everything fits, the
    // defaults return a maximum of 0, which pins the bar at its start.
    const double sobra = z * n - b;
    if (sobra > 0) return {CLng(sobra), 5, CLng(b)};
    return {};
}

int ZoomMaximizado(int w, int h, double bw, double bh) {
    // An image without size gets the minimum here, where ZoomAjuste answers 100.
    if (w <= 0 || h <= 0) return kZoomMin;
    const double z = std::min({static_cast<double>(kZoomMax), bw * 100.0 / w, bh * 100.0 / h});
    return std::max(kZoomMin, static_cast<int>(std::floor(z)));
}

QString TamanhoCaption(int w, int h, int v) {
    QString t = StrLng(w) + "x" + StrLng(h);
    // The second pair is computed from the slider's percentage itself: 1600x1200 at 45 adds
    // 720x540.
    if (v != 100)
        t += "  (" + StrLng(CLng(static_cast<double>(w) * v / 100.0)) + "x" +
             StrLng(CLng(static_cast<double>(h) * v / 100.0)) + ")";
    return t;
}

// --- The window -------------------------------------------------------------------------------

FchImg2::FchImg2(QWidget* pai) : Form("FchImg2", pai) {
    // Montar must come before Form_Load, which disables controls, loads into Foto0 and lays
    // everything out through the pointers Montar fills.
    RetomarLeitorImagens();
    Montar();
    Form_Load();
}

FchImg2::~FchImg2() = default;

void FchImg2::Montar() {
    SetCaption(TradTxtFrm("Editar Imagem"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    FrFoto = Novo<Frame>("FrFoto");
    PaFoto = Novo<Panel>("PaFoto", -1, FrFoto);
    PaFoto->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Foto = new Picbuf(PaFoto);
    Foto->setObjectName("Foto");
    // 10 over 10 is a factor of 1, the state that matches the slider's initial 100.
    // HScroll1_Change later moves only the numerator.
    Foto->ZoomNum = 10;
    Foto->ZoomDen = 10;
    Foto0 = new Picbuf(this);
    Foto0->setObjectName("Foto0");
    Foto0->hide();
    HS = new QScrollBar(Qt::Horizontal, FrFoto);
    HS->setObjectName("HS");
    VS = new QScrollBar(Qt::Vertical, FrFoto);
    VS->setObjectName("VS");
    for (QScrollBar* b : {HS, VS}) b->setRange(0, 0);
    BtMax = Novo<CommandButton>("BtMax", -1, FrFoto);
    BtMax->Move(0, 0, 255, 255);
    BtMax->setToolTip(TradTxtFrm("Ajustar a janela à imagem"));
    PorFigura(*BtMax, Figura::AjustarJanela);

    auto frame = [this](const char* nome, const char* caption, double top, double alt) {
        Frame* f = Novo<Frame>(nome);
        if (caption[0] != 0) f->SetCaption(TradTxtFrm(caption));
        f->Move(0, top, kLargFrames, alt);
        return f;
    };
    auto botao = [this](const char* nome, const char* caption, Frame* f, double l, double t, double w) {
        CommandButton* b = Novo<CommandButton>(nome, -1, f);
        b->SetCaption(TradTxtFrm(caption));
        b->Move(l, t, w, 285);
        return b;
    };
    Fr1 = frame("Fr1", "", 0, 1200);
    Capturar = botao("Capturar", "Capt&urar", Fr1, 60, 240, 1560);
    Capturar->setToolTip(TradTxtFrm("Capturar Imagem do Scanner"));
    Colar = botao("Colar", "Col&ar", Fr1, 60, 555, 1560);
    Colar->setToolTip(TradTxtFrm("Colar Imagem da Área de Transferência"));
    btcCopiar = botao("btcCopiar", "Cop&iar", Fr1, 60, 870, 1560);
    btcCopiar->setToolTip(TradTxtFrm("Copiar a Imagem selecionada para a área de trasferência"));
    Fr2 = frame("Fr2", "", 1200, 570);
    GrvImag = botao("GrvImag", "&Gravar", Fr2, 60, 240, 780);
    LerImag = botao("LerImag", "Le&r", Fr2, 840, 240, 780);
    Fr3 = frame("Fr3", "Aumentar %", 1770, 660);
    HScroll1 = new QScrollBar(Qt::Horizontal, Fr3);
    HScroll1->setObjectName("HScroll1");
    HScroll1->setRange(kZoomMin, kZoomMax);
    HScroll1->setSingleStep(10);
    HScroll1->setPageStep(50);
    HScroll1->setValue(100);
    PorTw(HScroll1, 60, 270, 1080, 255);
    CntZoom = Novo<Label>("CntZoom", -1, Fr3);
    CntZoom->SetCaption("100%");
    CntZoom->Move(1170, 255, 480, 285);
    Fr4 = frame("Fr4", "", 2430, 900);
    Girar = botao("Girar", "G &90°", Fr4, 60, 240, 780);
    Girar->setToolTip(TradTxtFrm("Girar Imagem 90° no sentido horário"));
    Espelhar = botao("Espelhar", "Espel", Fr4, 840, 240, 780);
    Espelhar->setToolTip(TradTxtFrm("Espelhar Imagem no sentido Horizonral"));
    Negativo = Novo<CommandButton>("Negativo", -1, Fr4);
    Negativo->Move(60, 555, 1560, 285);
    Negativo->setIcon(IconeFigura(Figura::Negativo, QSize(16, 16)));
    Negativo->setToolTip(TradTxtFrm("Imagem em Negativo"));
    // Index 0 is a filler in these tables, so that i from 1 to 4 matches SlAjust and the frames
    // Fr5 to Fr8.
    const char* const titulos[5] = {"", "Contraste", "Brilho", "Nitidez", "Suavidade"};
    const int maximos[5] = {0, 100, 100, 10, 10};
    const int passos[5] = {0, 5, 5, 2, 2};
    const int inicio[5] = {0, 50, 50, 0, 0};
    std::array<Frame*, 5> frs{};
    for (int i = 1; i <= 4; ++i) {
        const char* nomes[5] = {"", "Fr5", "Fr6", "Fr7", "Fr8"};
        // The slider frames stack every 540 twips below Fr4: 3330, 3870, 4410 and 4950.
        frs[static_cast<size_t>(i)] = frame(nomes[i], titulos[i], 3330 + 540.0 * (i - 1), 540);
        auto* s = new QSlider(Qt::Horizontal, frs[static_cast<size_t>(i)]);
        s->setObjectName("SlAjust");
        s->setRange(0, maximos[i]);
        s->setPageStep(passos[i]);
        s->setValue(inicio[i]);
        PorTw(s, 60, 240, 1560, 255);
        SlAjust[static_cast<size_t>(i)] = s;
    }
    Fr5 = frs[1];
    Fr6 = frs[2];
    Fr7 = frs[3];
    Fr8 = frs[4];
    // The top of 0 is provisional: Form_Resize aligns this frame with the bottom of the picture
    // frame.
    Fr9 = frame("Fr9", "", 0, 1560);
    Ok = botao("Ok", "OK", Fr9, 60, 240, 1560);
    Ca = botao("Ca", "Cancelar", Fr9, 60, 555, 1560);
    Im = botao("Im", "Imprimir", Fr9, 60, 870, 1560);
    Aj = botao("Aj", "Ajuda", Fr9, 60, 1185, 1560);

    // The signals are connected last, so the initial values set above do not run handlers that
    // render or retitle while the window is still being built.
    connect(Girar, &QPushButton::clicked, this, [this] { Girar_Click(); });
    connect(Espelhar, &QPushButton::clicked, this, [this] { Espelhar_Click(); });
    connect(Negativo, &QPushButton::clicked, this, [this] { Negativo_Click(); });
    connect(btcCopiar, &QPushButton::clicked, this, [this] { btcCopiar_Click(); });
    connect(GrvImag, &QPushButton::clicked, this, [this] { GrvImag_Click(); });
    connect(Im, &QPushButton::clicked, this, [this] { Im_Click(); });
    connect(Aj, &QPushButton::clicked, this, [this] { Aj_Click(); });
    connect(Ca, &QPushButton::clicked, this, [this] { Ca_Click(); });
    connect(BtMax, &QPushButton::clicked, this, [this] { BtMax_Click(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int) { HScroll1_Change(); });
    for (int i = 1; i <= 4; ++i)
        connect(SlAjust[static_cast<size_t>(i)], &QSlider::valueChanged, this, [this, i](int) { SlAjust_Change(i); });
    connect(HS, &QScrollBar::valueChanged, this, [this](int) { SetImagePosition(); });
    connect(VS, &QScrollBar::valueChanged, this, [this](int) { SetImagePosition(); });
}

void FchImg2::Form_Load() {
    InitForm(*this);
    // A copy is kept because the caption and the key filter need the mode for as long as the
    // window lives, not just while it loads.
    editavel_ = FrmEditavel != 0;
    HabilitarCtls(false, Colar, Capturar, LerImag, Ok);
    // The call parameters are copied into members at once: Im_Click has PreencherParmImpressao
    // fill the same Parm arrays for images 1 to 100, overwriting entries 1 and 2.
    NumImg = ParmInt[1];
    const QString pasta = GetDirPac(DirDados, RCadPac);
    ArqImg = pasta + GetNomeImgJpg(RCadPac, NumImg);
    // The JPG wins when both files exist. When neither does, ArqImg keeps the BMP name, Foto0
    // stays empty, and the image operations return without doing anything.
    if (!Filexist(ArqImg)) ArqImg = pasta + GetNomeImgBmp(RCadPac, NumImg);
    NomeImg = ParmStr[2];
    DataImg = ParmLng[2];
    if (Filexist(ArqImg)) {
        Foto0->Filename = CaminhoReal(ArqImg);
        Foto0->ImageFormat = 0;
        Foto0->Load();
    }
    Foto->BackColor = QColor(0x40, 0x40, 0x40);
    if (!editavel_) UpdCaptionConsulta(*this);
    // The default size goes first, so that a position read by LerPosForm can replace it.
    resize(Px(11475), Px(8700));
    LerPosForm(*this, "");
    // Qt holds back resize events until a widget is shown, so the layout is done by hand here.
    Form_Resize();
}

void FchImg2::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // Only the first show activates from here. mostrada_ also keeps changeEvent and resizeEvent
    // from rendering before that first activation.
    if (!mostrada_) {
        mostrada_ = true;
        Form_Activate();
    }
}

void FchImg2::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    // Back from a window it opened: the view is set again.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && mostrada_ && !descarregada_) Form_Activate();
}

void FchImg2::Form_Activate() {
    // The zoom is chosen once. Later activations, such as the return from the print window, keep
    // the user's zoom and slider values and only render again.
    if (!Ativado) {
        ZoomInicial();
        Ativado = true;
    }
    for (int i = 1; i <= 4; ++i) SlAjust[static_cast<size_t>(i)]->update();
    // The render before the scroll bars: their ranges come from the display's image.
    MontImagem();
    UpdScrollBars();
    SetImagePosition();
    LerTradForm(objectName());
}

void FchImg2::ZoomInicial() {
    HScroll1->setValue(100);
    SlAjust[1]->setValue(50);
    SlAjust[2]->setValue(50);
    SlAjust[3]->setValue(0);
    SlAjust[4]->setValue(0);
    // Measured on Foto0 because Foto has no image yet at the first activation. The display's size
    // must already be laid out, as it is the space the image has to fit.
    const int z = ZoomAjuste(Foto0->Width(), Foto0->Height(), Foto->WidthTw() / TwipsX, Foto->HeightTw() / TwipsY);
    HScroll1->setValue(z);
}

// Read back from the display rather than from the slider, so the scroll bars and the origin use
// the factor actually drawn.
double FchImg2::Z() const { return CInt(static_cast<double>(Foto->ZoomNum)) / 10.0; }

void FchImg2::MontImagem() {
    const std::array<Frame*, 5> frs{nullptr, Fr5, Fr6, Fr7, Fr8};
    const char* const titulos[5] = {"", "Contraste", "Brilho", "Nitidez", "Suavidade"};
    for (int i = 1; i <= 4; ++i)
        frs[static_cast<size_t>(i)]->SetCaption(TradTxtFrm(titulos[i]) + " " +
                                                StrInt(static_cast<int16_t>(SlAjust[static_cast<size_t>(i)]->value())));
    Ampulheta ampulheta;
    // Each render starts again from Foto0, so adjustments never pile up: moving contrast to 70 and
    // back to 50 gives the unadjusted picture. With an empty Foto0 the display just stays cleared.
    Foto->ClearImage();
    if (Foto0->HasImage()) {
        Foto->CopyFrom(*Foto0);
        AplicarAjustes(*Foto);
        UpdCaption();
    }
}

void FchImg2::AplicarAjustes(Picbuf& buf) {
    const float contraste = static_cast<float>(SlAjust[1]->value()) / 100.0f;
    const float brilho = static_cast<float>(SlAjust[2]->value()) / 100.0f;
    const float nitidez = static_cast<float>(SlAjust[3]->value());
    const float suavidade = static_cast<float>(SlAjust[4]->value());
    // The middle position, 50 / 100, is exactly 0.5 in floating point, so the equality test is
    // reliable. Neutral sliders skip their filter altogether. The order matters to the result:
    // brightness and contrast first, then sharpening, then softening.
    if (!(contraste == 0.5f && brilho == 0.5f)) buf.BrightnessContrast(brilho, contraste);
    if (nitidez > 0) buf.Sharpen(nitidez);
    if (suavidade > 0) buf.Soften(suavidade);
}

void FchImg2::SlAjust_Change(int i) {
    (void)i;
    MontImagem();
    // While dragged only the render; the change itself also puts the origin back.
    if (!SlAjust[static_cast<size_t>(i)]->isSliderDown()) SetImagePosition();
}

void FchImg2::HScroll1_Change() {
    Ampulheta ampulheta;
    const int v = HScroll1->value();
    CntZoom->SetCaption(StrInt(static_cast<int16_t>(v)) + "%");
    SetImagePosition();
    Foto->ZoomNum = CInt(v / 10.0);
    Foto->ZoomDen = 10;
    // The origin is the scroll value divided by the factor, so it has to be computed again once
    // ZoomNum has changed. UpdScrollBars runs after that, as its ranges also depend on the new
    // factor.
    SetImagePosition();
    UpdCaption();
    UpdScrollBars();
    Foto->update();
}

void FchImg2::UpdScrollBars() {
    const double z = Z();
    const BarraImg h = CalcBarraImg(Foto->Width(), z, Foto->WidthTw() / TwipsX);
    const BarraImg v = CalcBarraImg(Foto->Height(), z, Foto->HeightTw() / TwipsY);
    const std::pair<QScrollBar*, BarraImg> barras[] = {{HS, h}, {VS, v}};
    for (const auto& [barra, b] : barras) {
        barra->setMinimum(0);
        // Lowering the maximum below the current value makes Qt pull the value down and emit
        // valueChanged, which runs SetImagePosition through the connection made in Montar.
        barra->setMaximum(b.max);
        barra->setSingleStep(b.pequeno);
        barra->setPageStep(b.grande);
    }
}

void FchImg2::SetImagePosition() {
    if (!Foto->HasImage()) return;
    const double z = Z();
    if (z <= 0) return;
    // Scroll values are screen pixels, while the origin is in image pixels: a bar at 200 with a
    // factor of 0.5 starts the view at image pixel 400. The check above prevents a division by
    // zero.
    Foto->DisplayOrigin = QPoint(CLng(HS->value() / z), CLng(VS->value() / z));
    Foto->update();
}

void FchImg2::UpdCaption() {
    SetCaption(TradTxtFrm("Editar Imagem:") + " " + RTrimBr(NomeImg) + "  " +
               TamanhoCaption(Foto->Width(), Foto->Height(), HScroll1->value()));
    // SetCaption replaces the whole title, so the read-only marking from Form_Load has to be
    // applied again each time.
    if (!editavel_) UpdCaptionConsulta(*this);
}

// --- Image operations -------------------------------------------------------------------------

void FchImg2::Girar_Click() {
    if (!Foto0->HasImage()) return;
    // The buffer turns counter-clockwise for a positive angle; the button turns clockwise.
    Foto0->Rotate(-90);
    MontImagem();
    // A quarter turn swaps width and height, so both bars need new ranges, taken from the image
    // MontImagem has just rendered.
    UpdScrollBars();
}

void FchImg2::Espelhar_Click() {
    if (!Foto0->HasImage()) return;
    Foto0->Mirror();
    MontImagem();
    UpdScrollBars();
}

void FchImg2::Negativo_Click() {
    if (!Foto0->HasImage()) return;
    Foto0->Negative();
    MontImagem();
    UpdScrollBars();
}

void FchImg2::btcCopiar_Click() {
    Ampulheta ampulheta;
    if (Foto->Status() != 1) return;
    if (QApplication::clipboard()) QApplication::clipboard()->clear();
    // Takes the display buffer, so the slider adjustments go along.
    Foto->CopyToClipboard();
}

void FchImg2::GrvImag_Click() {
    if (!Foto->HasImage()) return;
    QString caminho;
    // A remembered path that could not be read is not written over.
    const bool lembrado = LerImageDir(caminho);
    const QString botao = TradTxtFrm("Gravar");
    SelArq::Grv(TradTxtFrm("Gravar Imagem"), caminho, QString::fromUtf8(kTiposGrvImagem), 0, botao, true);
    // The dialog answers in Resposta with the button's text without its "&", so the comparison
    // uses the same translated caption. With another answer nothing is written and the remembered
    // path stays as it was.
    if (Resposta != TirarCar(botao, "&")) return;
    if (lembrado) GrvImageDir(caminho);
    if (Filexist(caminho)) {
        MsgLin[1] = TradTxtFrm("O arquivo ", caminho, " já existe.");
        MsgLin[2] = TradTxtFrm("Você deseja gravar assim mesmo?");
        Msg("2", 2, "Gravar,Cancelar");
        if (Resposta != "Gravar") return;
    }
    // The date and the report follow only a copy that was written.
    if (!GravarImagem(caminho)) return;
    // An image without a date keeps the copy's own write time.
    if (DataOk(DataImg)) SetDataArq(caminho, DataImg);
    // The image's report goes along, beside the copy under its name.
    const QString laudo = GetDirPac(DirDados, RCadPac) + NomeSemExt(GetNomeImgJpg(RCadPac, NumImg)) + ".LAU";
    // A report that could not be read is said by its own name; one that could not be written,
    // by the copy's.
    QByteArray dados;
    // There are three outcomes: a failed read gives a message, a report that was read is copied,
    // and anything else ends quietly, since an image need not have a report. The image copy stays
    // in place even when its report cannot be written.
    const Leitura l = LerArqInteiro(laudo, dados);
    if (l == Leitura::Falhou) {
        MsgErroArq(laudo);
    } else if (l == Leitura::Lida) {
        const QString destino = NomeSemExt(caminho) + ".LAU";
        if (const int32_t e = GravarArqSeguro(CaminhoReal(destino), dados); e != 0) {
            DefinirErro(e);
            MsgErroArq(destino);
        }
    }
}

bool FchImg2::GravarImagem(const QString& caminho) {
    // Types without a writer of ours are refused before anything is written.
    if (!FormatoGravavel(caminho)) {
        MsgLin[1] = TradTxtFrm("O formato [", ExtArq(NomeArq(caminho)).toUpper(), "] não pode ser gravado.");
        MsgLin[2] = TradTxtFrm("Escolha outro tipo de arquivo.");
        Msg("2", 2, "OK");
        return false;
    }
    Ampulheta ampulheta;
    // Foto0 now carries the copy's path; ArqImg still names the patient's file. The picture is
    // already in memory, so later operations do not depend on this name.
    Foto0->Filename = caminho;
    Foto0->ImageFormat = 0;
    if (Foto0->Save()) return true;
    MsgLin[1] = MsgErroVB(Foto0->ErroSave);
    MsgLin[2] = caminho;
    Msg("3", 2, "OK");
    return false;
}

void FchImg2::Im_Click() {
    if (!VerifImpressora()) return;
    // The print formats read the 100 images' triples: the record window's, filled now.
    if (auto* ficha = dynamic_cast<FchImg*>(parentWidget())) {
        PreencherParmImpressao(ficha->Dados, ficha->IMGEXI);
    } else {
        CnfImg cnf;
        LerCnfImg(cnf);
        ImgNomeData dados;
        LerImgNomeData(dados, cnf);
        std::array<int16_t, 101> exi{};
        const QString pasta = GetDirPac(DirDados, RCadPac);
        for (int n = 1; n <= 100; ++n) {
            const auto i = static_cast<int16_t>(n);
            // An image counts as existing when either its JPG or its BMP is there, marked -1 as in
            // IMGEXI. Entry 0 is unused.
            exi[static_cast<size_t>(n)] =
                Filexist(pasta + GetNomeImgJpg(RCadPac, i)) || Filexist(pasta + GetNomeImgBmp(RCadPac, i)) ? -1 : 0;
        }
        PreencherParmImpressao(dados, exi);
    }
    // Created only after the triples are filled, and destroyed when this function returns, after
    // the modal run.
    std::unique_ptr<QDialog> w = CriarJanela("FchImg6", this);
    AbrirModal(*w);
}

void FchImg2::Aj_Click() { AjudaForm(0); }

void FchImg2::Ok_Click() {
    Ampulheta ampulheta;
    // Name and date are put back in the entries they came in, which printing may have overwritten
    // with other images' data.
    ParmStr[2] = NomeImg;
    ParmLng[2] = DataImg;
    Resposta = "OK";
    done(QDialog::Accepted);
}

void FchImg2::Ca_Click() {
    Ampulheta ampulheta;
    Resposta = "Cancelar";
    // Calls done directly, because reject is overridden to answer OK.
    done(QDialog::Rejected);
}

// Qt's dialog calls reject for Esc, so that key answers "OK" just like the close box.
void FchImg2::reject() { Ok_Click(); }

void FchImg2::closeEvent(QCloseEvent* e) {
    // The close box answers as OK.
    if (!descarregada_) Ok_Click();
    e->accept();
}

void FchImg2::done(int r) {
    // Unloading comes before the base class closes the window, so descarregada_ is already set if
    // closing brings further activation or close events.
    Form_Unload();
    Form::done(r);
}

void FchImg2::Form_Unload() {
    // Runs once, however the window is closed. The flag is set before the buffers are cleared, so
    // changeEvent no longer tries to render.
    if (descarregada_) return;
    descarregada_ = true;
    Foto0->ClearImage();
    Foto->ClearImage();
    GrvPosForm(*this);
    Ativado = false;
}

// --- Fitting and layout -----------------------------------------------------------------------

void FchImg2::BtMax_Click() {
    if (!Foto->HasImage()) return;
    const double z = Z();
    const bool maximizada = WindowState() == 2 || isMaximized();
    if (WindowState() == 1) return;
    // A maximized window cannot follow the image, so the zoom is fitted to the window. Otherwise
    // the zoom stays and the window is fitted to the image.
    if (maximizada) {
        HScroll1->setValue(
            ZoomMaximizado(Foto->Width(), Foto->Height(), Foto->WidthTw() / TwipsX, Foto->HeightTw() / TwipsY));
        return;
    }
    // The margins are all that surrounds the display: frames, bars and the button column. At a
    // factor of 0.5, a 1600x1200 image asks for 800x600 pixels plus these margins, within the
    // limits Form_Resize has set.
    const double margemL = Tw(width()) - Foto->WidthTw();
    const double margemA = Tw(height()) - Foto->HeightTw();
    resize(Px(Foto->Width() * TwipsX * z + margemL), Px(Foto->Height() * TwipsY * z + margemA));
}

void FchImg2::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    // The layout comes first, since the bar ranges are calculated from the display's new size.
    Form_Resize();
    if (mostrada_) {
        MontImagem();
        UpdScrollBars();
        SetImagePosition();
    }
}

void FchImg2::Form_Resize() {
    // Setting the size limits below can itself resize the window and bring resizeEvent back here;
    // the flag stops that recursion.
    if (redimensionando_) return;
    redimensionando_ = true;
    if (WindowState() == 0 && !isMaximized()) {
        setMinimumSize(Px(kMinLarg), Px(kMinAlt));
        // The frame, caption bar included, fits the screen.
        const QSize m = QuadroReal().size() - size();
        const QRect a = AreaTelaPx();
        // The maximum never falls below the minimum, even on a small screen. 30 pixels of the
        // available height are left free.
        setMaximumSize(std::max(Px(kMinLarg), a.width() - m.width()),
                       std::max(Px(kMinAlt), a.height() - Px(30 * TwipsY) - m.height()));
    } else {
        // The limits are lifted outside the normal state, so they cannot hold a maximized window
        // below the screen's size.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    const double largura = Tw(width()), altura = Tw(height());
    // The order is from the outside in, each control placed from the size of the one before. At a
    // width of 11475 the picture frame gets 9495 and the button column starts at 9615, leaving 180
    // at the right edge.
    FrFoto->Move(60, 0, largura - kLargFrames - 3 * 60 - 120, altura - 180);
    PaFoto->Move(60, 180, FrFoto->Width() - 390, FrFoto->Height() - 450);
    Foto->MoveTw(45, 45, PaFoto->Width() - 105, PaFoto->Height() - 105);
    PorTw(VS, PaFoto->Left() + PaFoto->Width(), PaFoto->Top(), 255, PaFoto->Height());
    PorTw(HS, PaFoto->Left(), PaFoto->Top() + PaFoto->Height(), PaFoto->Width(), 255);
    BtMax->Move(PaFoto->Left() + PaFoto->Width(), PaFoto->Top() + PaFoto->Height(), 255, 255);
    const double esq = FrFoto->Left() + FrFoto->Width() + 60;
    for (Frame* f : {Fr1, Fr2, Fr3, Fr4, Fr5, Fr6, Fr7, Fr8, Fr9}) f->SetLeft(esq);
    Fr9->SetTop(FrFoto->Top() + FrFoto->Height() - Fr9->Height());
    redimensionando_ = false;
}

// --- Keys ---------------------------------------------------------------------------------------

void FchImg2::Form_KeyDown(int& keyCode, int& shift) {
    FiltrarTeclasF(editavel_, keyCode, shift);
    // Set on each key down: -1 when shift is exactly 1, otherwise 0, so a combination with other
    // modifiers does not count.
    EnterVolta = shift == 1 ? -1 : 0;
    TeclaUtil(keyCode, shift, {[this] { Ok_Click(); }, [this] { Aj_Click(); }, [this] { Im_Click(); }});
}

void FchImg2::Form_KeyPress(int& keyAscii) { EnterProxCampo(*this, keyAscii); }

}  // namespace lumeno
