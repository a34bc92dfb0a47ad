/*
 * Builds the page configuration window, loads the workstation's page settings into it and saves
 * them again. The constructor makes the controls, reads the settings over the defaults, raises the
 * margins to the printer's minimum and then wires the buttons. Texts, switches and alignments live
 * in the controls, while colours, margins and boxes live in members; Config() gathers both into
 * one CnfPagina for saving or for the CnfPrn1 dialog. That dialog exchanges margins and boxes
 * through the shared ParmSng and ParmInt slots. The flag editavel_ decides whether the controls
 * accept changes and whether the settings are written.
 */
#include "report/windows/CnfPrn.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <cmath>

#include "base/clock.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/save_file.h"
#include "base/text.h"
#include "base/translation.h"
#include "images/data/image_helpers.h"
#include "images/windows/SelArq.h"
#include "kit/control_helpers.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/masks.h"
#include "kit/modal.h"
#include "kit/positions.h"
#include "kit/utils.h"
#include "platform/pictures/picbuf.h"
#include "report/engine/relat.h"
#include "report/windows/CnfPrn1.h"

namespace lumeno {

namespace {

// Entry 0 is a filler so that the index equals the section number 1 to 6, which CorSecao and
// BtmTex also use.
const char* const kSecoes[7] = {"", "Cabeçalho", "Rodapé", "Box", "Dados", "Títulos", "Totais"};

// The file types of the logo (Qt reads these by their content).
const char* const kTiposLogo =
    "JPEG (*.JPG), Bitmap (*.BMP), Targa (*.TGA), Windows Dib (*.DIB), Tagged (*.TIF), "
    "Portable Network Graphics (*.PNG)";

// The n letters of the filler, n the length rounded halves to even.
QString Comeco(const QString& t, double n) { return t.left(CInt(n)); }
// Cuts from the right so the decimals survive: with "123456789.12", n = 5 gives "89.12" and n = 10
// gives "3456789.12".
QString Fim(const QString& t, double n) { return t.right(CInt(n)); }

}  // namespace

// --- Panel buttons -------------------------------------------------------------------------

PainelBotao::PainelBotao(QWidget* pai) : Panel(pai) {
    setAutoFillBackground(true);
    SetAfundado(false);
}

void PainelBotao::SetAfundado(bool sim) {
    afundado_ = sim;
    setFrameStyle(QFrame::Panel | (sim ? QFrame::Sunken : QFrame::Raised));
    setLineWidth(sim ? 2 : 1);
}

// The base handler runs first, because Click may open a dialog or change the window. The click
// fires on the press, not on the release, and a panel without a handler ignores it.
void PainelBotao::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && Click) Click();
}

// Button 1 must already exist in the window: it gives the size, the starting place and the parent
// of the others, and without it nothing is laid out. A non-zero spacing is used as the step in
// both directions.
void MontPaletaCores(Form& f, int colunas, int linhas, int espaco) {
    auto* b1 = dynamic_cast<PainelBotao*>(f.Ctl("BtmCor", 1));
    if (!b1 || colunas <= 0) return;
    double passoX = espaco, passoY = espaco;
    if (espaco == 0) {
        passoX = b1->Width() + 15;
        passoY = b1->Height() + 15;
    }
    const double esq = b1->Left(), topo = b1->Top();
    QWidget* caixa = b1->parentWidget();
    // The container stays hidden while the buttons are added, so the grid appears at once. It is
    // shown at the end whatever its state was before.
    caixa->setVisible(false);
    for (int i = 2; i <= colunas * linhas; ++i) {
        // An index that already exists is skipped and keeps its own place, so a second call adds
        // no duplicates.
        if (f.Ctl("BtmCor", i)) continue;
        auto* b = f.Novo<PainelBotao>("BtmCor", i, caixa);
        // The grid fills row by row. With 8 columns, button 8 gives column 7 of row 0 and button
        // 10 gives column 1 of row 1, both counted from zero.
        const int col = (i - 1) % colunas, lin = (i - 1) / colunas;
        b->Move(esq + passoX * col, topo + passoY * lin, b1->Width(), b1->Height());
        b->setVisible(true);
    }
    caixa->setVisible(true);
}

// When the file is missing or cannot be decoded, the buffer is not touched and keeps the picture
// it already had.
void LerLogoPicBuf(Picbuf& buf) {
    const QString caminho = CaminhoReal(DirDados + "PRINTER.BMP");
    if (!Filexist(caminho)) return;
    QImage img;
    if (LerImagemArquivo(caminho, img)) buf.SetImagem(img);
}

// --- Window --------------------------------------------------------------------------------

CnfPrn::CnfPrn(QWidget* pai) : JanelaPagina("CnfPrn", pai) {
    SetCaption("Configuração da Impressora / Página");
    setFixedSize(10335 / TwipsPorPixel, 5010 / TwipsPorPixel);
    // The global is read once, here. Later changes to FrmEditavel do not alter this window's right
    // to edit, though a failed read further down can still withdraw it.
    editavel_ = FrmEditavel != 0;

    auto* frCab = Novo<Frame>("FrCab");
    frCab->SetCaption("Cabeçalho");
    frCab->Move(120, 60, 5655, 1935);
    FlagCab = Novo<CheckBox>("FlagCab", -1, frCab);
    FlagCab->SetCaption("Imprimir Cabeçalho Padrão");
    FlagCab->Move(120, 240, 3500, 255);
    auto* frAl1 = Novo<Frame>("FrAlin", 1);
    frAl1->SetCaption("Alinhamento");
    frAl1->Move(5835, 60, 1455, 1935);
    auto* frRod = Novo<Frame>("FrRod");
    frRod->SetCaption("Rodapé");
    frRod->Move(120, 2055, 5655, 735);
    FlagRod = Novo<CheckBox>("FlagRod", -1, frRod);
    FlagRod->SetCaption("Imprimir Rodapé Padrão");
    FlagRod->Move(120, 225, 3500, 210);  // below the frame's title
    auto* frAl2 = Novo<Frame>("FrAlin", 2);
    frAl2->SetCaption("Alinhamento");
    frAl2->Move(5835, 2055, 1455, 735);
    for (int i = 1; i <= 5; ++i) {
        Frame* fr = i <= 4 ? frCab : frRod;
        const double y = i <= 4 ? 555 + (i - 1) * 330 : 435;
        Tit[i] = Novo<TextBox>("Tit", i, fr);
        Tit[i]->Tag = "A80";
        Tit[i]->Move(120, y, 5415, 285);
        Alin[i] = Novo<ComboBox>("Alin", i, i <= 4 ? frAl1 : frAl2);
        Alin[i]->Move(120, y - 15, 1215, 315);
    }

    auto* frCor = Novo<Frame>("FrCor");
    frCor->SetCaption("Configurar Cores da Página");
    frCor->Move(120, 2850, 7170, 2040);
    // Two rows of three: Cabeçalho, Box, Títulos over Rodapé, Dados, Totais.
    for (int i = 1; i <= 6; ++i) {
        BtmTex[i] = Novo<PainelBotao>("BtmTex", i, frCor);
        BtmTex[i]->SetCaption(QString::fromUtf8(kSecoes[i]));
        const int col = (i - 1) / 2, lin = (i - 1) % 2;
        BtmTex[i]->Move(120 + col * 1515, 240 + lin * 405, 1455, 375);
        BtmTex[i]->Click = [this, i] { BtmTex_Click(i); };
    }
    // Just the first colour button is made here, as the model for MontPaletaCores below. Its 540
    // by 375 twips give steps of 555 and 390, so button 16 lands at 4005, 1500.
    BtmCor[1] = Novo<PainelBotao>("BtmCor", 1, frCor);
    BtmCor[1]->Move(120, 1110, 540, 375);

    auto* frLogo = Novo<Frame>("FrLogo");
    frLogo->SetCaption("Logotipo");
    frLogo->Move(7410, 60, 2805, 2400);
    FlagLogo = Novo<CheckBox>("FlagLogo", -1, frLogo);
    FlagLogo->SetCaption("Imprimir Logotipo");
    FlagLogo->Move(120, 240, 2565, 255);
    BtmCnfPrn3 = Novo<CommandButton>("BtmCnfPrn3", -1, frLogo);
    BtmCnfPrn3->SetCaption("Escolher &Logotipo");
    BtmCnfPrn3->Move(120, 540, 2565, 375);
    PnLogo = Novo<Panel>("PnLogo", -1, frLogo);
    PnLogo->Move(165, 1020, 2475, 1260);
    Logo = new Picbuf(PnLogo);
    Logo->setObjectName("Logo");
    Logo->AutoScale = true;
    // setGeometry takes pixels, unlike Move, which is why the twips are divided here.
    Logo->setGeometry(60 / TwipsPorPixel, 60 / TwipsPorPixel, 2235 / TwipsPorPixel, 1140 / TwipsPorPixel);

    BtmCnfPrn2 = Novo<CommandButton>("BtmCnfPrn2");
    BtmCnfPrn2->SetCaption("Configurar Im&pressora");
    BtmCnfPrn2->Move(7410, 2550, 2805, 375);
    BtmCnfPrn1 = Novo<CommandButton>("BtmCnfPrn1");
    BtmCnfPrn1->SetCaption("&Configurar Página");
    BtmCnfPrn1->Move(7410, 2985, 2805, 375);
    Ok = Novo<CommandButton>("Ok");
    Ok->SetCaption("OK");
    Ok->Move(7410, 3600, 1095, 375);
    Teste = Novo<CommandButton>("Teste");
    Teste->SetCaption("Imprimir Teste");
    Teste->Move(8550, 3600, 1665, 375);
    Aj = Novo<CommandButton>("Aj");
    Aj->SetCaption("Ajuda");
    Aj->Move(7410, 4035, 1095, 375);

    // 1-2: standard set-up, then the sixteen colour buttons in two rows of eight.
    InitForm(*this);
    MontPaletaCores(*this, 8, 2, 0);
    for (int k = 1; k <= 16; ++k) {
        BtmCor[k] = dynamic_cast<PainelBotao*>(Ctl("BtmCor", k));
        BtmCor[k]->SetBackColor(Paleta16[k - 1]);
        BtmCor[k]->Click = [this, k] { BtmCor_Click(k); };
    }

    // 6: the file, over the default file's values. One that could not be read shows nothing of
    // it (no texts, switches off, no alignment) and is never written over: the window is
    // consult-only.
    CnfPagina c = CnfPaginaPadraoArquivo();
    const QString arq = ArqCnfPagina();
    // This must come before the controls are enabled, since a failed read turns editavel_ off.
    // GrvCnfPagina checks the same flag, and that is what protects the unreadable file from being
    // overwritten.
    if (LerArqCnfPagina(arq, c) == Leitura::Falhou) {
        editavel_ = false;
        c = CnfPagina{};
        c.FlagCab = c.FlagRod = 0;
        c.Alin.fill(-1);
    }

    // 3: the editing controls follow the window's right.
    HabilitarCtls(editavel_, FlagCab, FlagRod, FlagLogo, BtmCnfPrn3, BtmCnfPrn2);
    for (int i = 1; i <= 5; ++i) HabilitarCtls(editavel_, Tit[i], Alin[i]);
    for (int k = 1; k <= 16; ++k) BtmCor[k]->SetEnabled(editavel_);

    // 4: the alignment lists.
    for (int i = 1; i <= 5; ++i)
        for (const char* a : {"ESQUERDA", "CENTRO", "DIREITA"}) Alin[i]->AddItem(TradTxtFrm(a));
    FlagCab->SetValue(c.FlagCab != 0);
    FlagRod->SetValue(c.FlagRod != 0);
    FlagLogo->SetValue(c.FlagLogo != 0);
    for (int i = 1; i <= 5; ++i) {
        Tit[i]->SetText(c.Tit[i]);
        // The order of the list is the stored code: 0 left, 1 centre, 2 right. Another value
        // selects nothing, and Config() then takes the list's index as it stands.
        Alin[i]->SetListIndex(c.Alin[i] >= 0 && c.Alin[i] <= 2 ? c.Alin[i] : -1);
    }
    for (int i = 1; i <= 6; ++i) SetCorSecao(i, c.CorSecao[i]);
    // The font is set here and not taken from the settings just read; Config() passes this name on
    // when the page is saved.
    NomeFonte = "Courier New";
    MargEsq = c.MargEsq;
    MargDir = c.MargDir;
    MargSup = c.MargSup;
    MargInf = c.MargInf;
    BoxLog = c.BoxLog;
    BoxCab = c.BoxCab;
    BoxGer = c.BoxGer;
    BoxRod = c.BoxRod;
    Espess = c.Espess;
    ArqLogo = c.ArqLogo;

    // 7: never inside the part of the paper the printer cannot reach.
    float esq = 0, sup = 0, dir = 0, inf = 0;
    // The order of the arguments is left, top, right, bottom, while the members and the ParmSng
    // slots go left, right, top, bottom. Swapping two of them would compile and clamp the wrong
    // margin.
    GetMargensMinimas(esq, sup, dir, inf);
    // Margins are raised but not lowered: a stored 0.3 with a minimum of 0.5 becomes 0.5, and a
    // stored 2 stays 2.
    MargEsq = MaxSng(MargEsq, esq);
    MargDir = MaxSng(MargDir, dir);
    MargSup = MaxSng(MargSup, sup);
    MargInf = MaxSng(MargInf, inf);

    for (int i = 1; i <= 5; ++i) LigarMascara(*Tit[i]);
    RedrawLogo();
    ValidarTextos(*this);
    // Presses section 1 so that the raised and sunken buttons agree with Secao from the start.
    BtmTex_Click(1);

    BtmCnfPrn1->Click = [this] { BtmCnfPrn1_Click(); };
    BtmCnfPrn2->Click = [this] { BtmCnfPrn2_Click(); };
    BtmCnfPrn3->Click = [this] { BtmCnfPrn3_Click(); };
    Ok->Click = [this] { Ok_Click(); };
    Teste->Click = [this] { Teste_Click(); };
    Aj->Click = [this] { Aj_Click(); };
}

CnfPrn::~CnfPrn() = default;

// Keeps CorSecao and the caption colour of the section button in step, so the button itself shows
// the choice. A colour outside 0 to 15 falls back to 0, which keeps the palette lookup in range;
// an unknown section is ignored.
void CnfPrn::SetCorSecao(int secao, int indice) {
    if (secao < 1 || secao > 6) return;
    if (indice < 0 || indice > 15) indice = 0;
    CorSecao[secao] = static_cast<int16_t>(indice);
    BtmTex[secao]->SetForeColor(Paleta16[indice]);
}

// Reads the controls as they are now, saved or not. Switches become -1 or 0, the form the settings
// use. Margins, boxes and thickness come from the members, which hold what CnfPrn1 last handed
// back.
CnfPagina CnfPrn::Config() const {
    CnfPagina c;
    c.FlagCab = FlagCab->Value() ? -1 : 0;
    c.FlagRod = FlagRod->Value() ? -1 : 0;
    for (int i = 1; i <= 5; ++i) {
        c.Tit[i] = Tit[i]->Text();
        c.Alin[i] = static_cast<int16_t>(Alin[i]->ListIndex());
    }
    for (int i = 1; i <= 6; ++i) c.CorSecao[i] = CorSecao[i];
    c.NomeFonte = NomeFonte;
    c.FlagLogo = FlagLogo->Value() ? -1 : 0;
    c.MargEsq = MargEsq;
    c.MargDir = MargDir;
    c.MargSup = MargSup;
    c.MargInf = MargInf;
    c.BoxLog = BoxLog;
    c.BoxCab = BoxCab;
    c.BoxGer = BoxGer;
    c.BoxRod = BoxRod;
    c.Espess = Espess;
    c.ArqLogo = ArqLogo;
    return c;
}

// True means that there was no failure, not that something was written: a consult-only window also
// returns true.
bool CnfPrn::GrvCnfPagina() {
    // A consult-only window (another workstation holds the module) leaves the file alone.
    if (!editavel_) return true;
    // The lumeno:: prefix is needed because this method hides the free function of the same name,
    // which does the writing.
    if (lumeno::GrvCnfPagina(Config())) return true;
    MsgLin[1] = TradTxtMod("Não foi possível gravar o arquivo ", DirProg + "PAGINA-" + LetraTerminal + ".CNF");
    Msg("2", 1, "OK");
    return false;
}

// Replaces switches, alignments, colours, margins, boxes and thickness, but leaves the five texts
// and the logo path alone. Alignment 1 is the centre, and a box value of -1 means on.
void CnfPrn::CnfPaginaPadrao() {
    FlagCab->SetValue(true);
    FlagRod->SetValue(true);
    FlagLogo->SetValue(true);
    for (int i = 1; i <= 5; ++i) Alin[i]->SetListIndex(1);
    // Indexed by section, with entry 0 unused: the header gets 8, the footer and the titles 11,
    // the box and the data 0, the totals 5.
    const int cores[7] = {0, 8, 11, 0, 0, 11, 5};
    for (int i = 1; i <= 6; ++i) SetCorSecao(i, cores[i]);
    MargEsq = 2;
    MargDir = 1;
    MargSup = 1;
    MargInf = 1;
    BoxLog = -1;
    BoxCab = -1;
    BoxGer = 0;
    BoxRod = -1;
    Espess = 1;
}

// Makes one section current and leaves its button alone pressed in. BtmCor_Click applies its
// colour to this section.
void CnfPrn::BtmTex_Click(int i) {
    if (i < 1 || i > 6) return;
    Secao = i;
    for (int k = 1; k <= 6; ++k) BtmTex[k]->SetAfundado(k == i);
}

void CnfPrn::BtmCor_Click(int k) {
    if (!editavel_ || k < 1 || k > 16) return;
    // Buttons count from 1 and the palette from 0: button 12 with section 3 current sets
    // CorSecao[3] to 11.
    SetCorSecao(Secao, k - 1);
}

// Shows the stored PRINTER.BMP and not the file named by ArqLogo, so the picture seen is the one
// the data folder holds.
void CnfPrn::RedrawLogo() {
    LerLogoPicBuf(*Logo);
    AjustImagem(*Logo);
    Logo->update();
}

bool CnfPrn::GravarLogo(const QString& origem) {
    auto danificado = [&] {
        MsgLin[1] = TradTxtMod("O arquivo [", origem, "] está danificado.");
        Msg("2", 1, "OK");
        return false;
    };
    // Decoded first: a file that is no picture never replaces the logo.
    QImage img;
    if (!LerImagemArquivo(origem, img)) return danificado();
    // The transparency is dropped before saving, so the BMP holds opaque pixels.
    if (img.hasAlphaChannel()) img = img.convertToFormat(QImage::Format_RGB32);
    const QString alvo = CaminhoReal(DirDados + "PRINTER.BMP");
    if (GravarArqSeguro(alvo, [&](QIODevice& f) { return img.save(&f, "BMP"); }) != 0) return danificado();
    // The path changes only after the picture was written; a failed choice leaves the previous
    // ArqLogo in place.
    ArqLogo = origem;
    return true;
}

void CnfPrn::BtmCnfPrn3_Click() {
    // The dialog opens at the last logo chosen, or at the data folder when there is none yet.
    const QString inicio = ArqLogo.isEmpty() ? DirDados : ArqLogo;
    const QString titulo = TradTxtFrm("Escolher Logotipo");
    const QString botao = TradTxtFrm("Ler");
    const QString tipos = QString::fromLatin1(kTiposLogo);
    QString arq;
    if (EscolherArqLogo) {
        arq = EscolherArqLogo(titulo, botao, inicio, tipos);
    } else {
        // The program's own file dialog, with the preview.
        arq = inicio;
        int32_t largura = 0, altura = 0, bits = 0;
        SelArq::Ler(titulo, arq, tipos, 0, botao, true, largura, altura, bits);
        // The dialog reports through Resposta, which equals the button's caption without "&" when
        // the user confirmed. Since arq started as the initial path, it must be emptied otherwise,
        // or a cancel would go on to import that path.
        if (Resposta != TirarCar(botao, "&")) arq.clear();
    }
    if (!arq.isEmpty()) {
        if (VerifArq(arq, true)) {
            GravarLogo(arq);
        } else {
            MsgLin[1] = TradTxtMod("O Arquivo ", arq, " não existe.");
            Msg("2", 1, "OK");
        }
    }
    RedrawLogo();
}

// Hands the margins and boxes to CnfPrn1 in fixed slots and takes them back from the same ones.
// CnfPrn1 writes the slots in its Ok_Click alone, so leaving it another way brings back the values
// put here. Both sides must keep the same slot order.
void CnfPrn::BtmCnfPrn1_Click() {
    ParmSng[1] = MargEsq;
    ParmSng[2] = MargDir;
    ParmSng[3] = MargSup;
    ParmSng[4] = MargInf;
    ParmInt[1] = BoxLog;
    ParmInt[2] = BoxCab;
    ParmInt[3] = BoxGer;
    ParmInt[4] = BoxRod;
    ParmInt[5] = Espess;
    // CnfPrn1 takes its right to edit from the global, both when built and on key presses, so this
    // window's right is lent to it while it is open and the old value is put back afterwards.
    const int16_t antes = FrmEditavel;
    FrmEditavel = editavel_ ? -1 : 0;
    {
        // Config() passes the unsaved state, so the sketch shows the texts, colours and switches
        // now on the screen. The inner block destroys the dialog before FrmEditavel is restored.
        CnfPrn1 f(Config(), this);
        CentrarForm(*this, f);
        AbrirModal(f);
    }
    FrmEditavel = antes;
    MargEsq = ParmSng[1];
    MargDir = ParmSng[2];
    MargSup = ParmSng[3];
    MargInf = ParmSng[4];
    BoxLog = ParmInt[1];
    BoxCab = ParmInt[2];
    BoxGer = ParmInt[3];
    BoxRod = ParmInt[4];
    Espess = ParmInt[5];
}

void CnfPrn::BtmCnfPrn2_Click() { CnfImpressora(); }

void CnfPrn::Ok_Click() {
    GrvCnfPagina();
    done(1);
}

void CnfPrn::Aj_Click() { AjudaForm(0); }

void CnfPrn::Teste_Click() {
    // Saved first, so the test shows what will be kept.
    GrvCnfPagina();
    const QString titulo = TradTxtFrm("Teste de Configuração da Impressora");
    // The sample is produced only when a destination was accepted and SaidaRelat is 2; otherwise
    // the settings stay saved and nothing more happens.
    if (!EscolherSaida(titulo, "I") || SaidaRelat != 2) return;
    const QString filler = "No" + QString("no").repeated(15);
    const QString numero = "123456789.12";
    // Seeded from the time of day, so the lengths of the sample texts vary between tests.
    QRandomGenerator rnd(static_cast<quint32>(Agora().time().msecsSinceStartOfDay()));
    // Formats left by an earlier report are cleared first. Five are then set, matching the 5 given
    // to IniciarRelat and the five comma-separated column titles.
    for (auto& c : RelColunas) c.clear();
    RelColunas[1] = "A06";
    RelColunas[2] = "A25";
    RelColunas[3] = "A30";
    RelColunas[4] = "N10.2";
    RelColunas[5] = "N08.2";
    IniciarRelat(5, "", "", "", 0, 0);
    InclLinhaTit(StrData(DiaDeData(Agora().date())), "NONONONO NO NONONONO", "[NºPágina]");
    InclLinhaTit("Nonono: Nononononon", "", "Nonono: 12345");
    SublinharTit();
    SetTitColunas("Nonono,Nononononononononon,Nonono nonono nononono,Nonono,Nonon");
    SublinharTit();
    for (int l = 1; l <= 10; ++l) {
        // One random r serves the whole row, so its fields are short or long together, and the
        // ranges end at the column widths 6, 25, 30, 10 and 8. With r = 0.5 the lengths 4.5, 17.5,
        // 22.5, 7.5 and 6 round to 4, 18, 22, 8 and 6, and the fourth field reads "56789.12".
        const double r = rnd.generateDouble();
        InclCampo(1, Comeco(filler, 3 + 3 * r));
        InclCampo(2, Comeco(filler, 10 + 15 * r));
        InclCampo(3, Comeco(filler, 15 + 15 * r));
        InclCampo(4, Fim(numero, 5 + 5 * r));
        InclCampo(5, Fim(numero, 4 + 4 * r));
        ImprLinha("Dad", "");
    }
    ImprTraco(0);
    ImprTotais("");
    ImprTraco(0);
    FecharRelat();
}

void CnfPrn::Form_KeyDown(int& keyCode, int& shift) {
    // The filter runs first and may change the key, since both arguments go by reference; the
    // tests below see its result.
    FiltrarTeclasF(editavel_, keyCode, shift);
    TeclasUtil t = TeclasPagina();
    t.Imprimir = [this] { Teste_Click(); };
    // Key 113 is F2, taken here only when TeclaUtil did not handle it and no modifier is down.
    // Setting keyCode to 0 marks it as used.
    if (!TeclaUtil(keyCode, shift, t) && keyCode == 113 && shift == 0) {
        keyCode = 0;
        CnfPaginaPadrao();
    }
    EnterVolta = shift == 1 ? 1 : 0;
}


}  // namespace lumeno
