/*
 * Edits the global sequence arrays, which are indexed by sequence number and then by row. The
 * constructor creates the controls, reads the sequences, settles whether they may be edited and
 * then connects two grids to the arrays through callbacks. Choosing a row in the title grid sets
 * SeqAtual, the first index that the item handlers and callbacks use, with 0 for no sequence. A
 * handler that changes an item writes the array first and then refreshes what depends on it: the
 * item grid, the preview or the totals. The arrays go back to disk when the window closes, and
 * only if it was editable.
 */
#include "images/windows/FchImg8.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTimer>

#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/regional.h"
#include "base/text.h"
#include "base/translation.h"
#include "images/data/image_helpers.h"
#include "images/data/sequence_file.h"
#include "kit/control_helpers.h"
#include "kit/controls.h"
#include "kit/form_registry.h"
#include "kit/form_setup.h"
#include "kit/masks.h"
#include "kit/modal.h"
#include "kit/positions.h"
#include "kit/utils.h"
#include "platform/pictures/picbuf.h"
#include "register/data/patient_file.h"

namespace lumeno {

namespace {
// The colour Ebd_DefGridH gives to a row whose patient differs from the next row's.
constexpr int32_t kCorTrocaPaciente = 255;
// One quote and 37 blanks make 38 characters, the width NomeCli gives to real names.
QString NomeVazio() { return QStringLiteral("'") + QString(37, ' '); }
}  // namespace

FchImg8::FchImg8(QWidget* pai) : Form("FchImg8", pai) {
    SetCaption(TradTxtFrm(QString::fromUtf8("Sequência de Imagens")));
    KeyPreview = true;
    BorderStyle = 3;
    setFixedSize(800, 540);
    Montar();
    InitForm(*this);
    // Centred over the parent when that is the form named FchImg; with another parent, or none,
    // the position is left alone.
    if (auto* img = dynamic_cast<Form*>(pai); img != nullptr && img->objectName() == "FchImg") CentrarForm(*img, *this);
    // Sequences that could not be read are shown as none and never written back: the window is
    // consult-only.
    const bool lidas = LerSequencia();
    editavel_ = FrmEditavel != 0 && lidas;
    // Mostrar and CkVerImg are not in this list, so looking at pictures and playing a sequence
    // stay possible in a consult-only window.
    HabilitarCtls(editavel_, TxBox[2], CkRepet, Incl[1], Incl[2], Excl, BtSeta[0], BtSeta[1]);
    Grade->setEnabled(editavel_);
    EbdR->setEnabled(editavel_);
    if (!editavel_) UpdCaptionConsulta(*this);
    MontarGrades();
    Foto->BackColor = Qt::black;
    Pic->SetBackColor(0);
    Pic->Sup().BackColor = 0;
    Pic->Cls();
    EbdR->Refresh();
    // The refresh may already have reported a current row through ChangeLinTot, which sets
    // SeqAtual. If it is still 0 nothing was loaded, so the handler is run by hand to fill the
    // interval, the repeat box and the item grid.
    if (SeqAtual == 0) EbdR_ChangeLinTot();
}

FchImg8::~FchImg8() = default;

// Creates the controls at fixed pixel positions and connects their signals. It has to run before
// InitForm, HabilitarCtls and MontarGrades, which work on controls that must already exist. The
// columns and callbacks of both grids come later, in MontarGrades.
void FchImg8::Montar() {
    EbdR = new Ebd(this);
    EbdR->setObjectName("EbdR");
    EbdR->setGeometry(10, 10, 240, 170);
    LbInterv1 = Novo<Label>("LbInterv1");
    LbInterv1->SetCaption(TradTxtFrm(QString::fromUtf8("Intervalo padrão de")));
    LbInterv1->setGeometry(10, 188, 170, 18);
    LbInterv2 = Novo<Label>("LbInterv2");
    LbInterv2->SetCaption(TradTxtFrm(QString::fromUtf8("exibição da imagem")));
    LbInterv2->setGeometry(10, 206, 170, 18);
    TxBox[2] = Novo<TextBox>("TxBox", 2);
    TxBox[2]->Tag = "N03";
    TxBox[2]->setProperty("MaskTag", TxBox[2]->Tag);
    TxBox[2]->setGeometry(190, 194, 60, 24);
    LigarMascara(*TxBox[2]);
    CkRepet = Novo<CheckBox>("CkRepet");
    CkRepet->SetCaption(TradTxtFrm(QString::fromUtf8("Repetir a sequência")));
    CkRepet->setGeometry(10, 230, 240, 22);
    Pic = Novo<PictureBox>("Pic");
    Pic->setGeometry(10, 258, 240, 180);
    Foto = new Picbuf(Pic);
    Foto->setObjectName("Foto");
    Foto->hide();
    // A child of Pic, centred in its 240 by 180: (240 - 220) / 2 = 10 across and (180 - 30) / 2 =
    // 75 down.
    PaNaoExist = Novo<Panel>("PaNaoExist", -1, Pic);
    PaNaoExist->SetCaption(TradTxtFrm(QString::fromUtf8("Não existe esta Imagem")));
    PaNaoExist->setAlignment(Qt::AlignCenter);
    PaNaoExist->setGeometry(10, 75, 220, 30);
    CkVerImg = Novo<CheckBox>("CkVerImg");
    CkVerImg->SetCaption(TradTxtFrm("Visualizar Imagem"));
    CkVerImg->setGeometry(10, 444, 240, 22);
    CkVerImg->SetValue(1);
    SpImg = Novo<SpinButton>("SpImg");
    SpImg->setGeometry(10, 474, 24, 44);
    LbProx = Novo<Label>("LbProx");
    LbProx->SetCaption(TradTxtFrm(QString::fromUtf8("Próxima")));
    LbProx->setGeometry(40, 476, 150, 18);
    LbAnt = Novo<Label>("LbAnt");
    LbAnt->SetCaption(TradTxtFrm("Anterior"));
    LbAnt->setGeometry(40, 498, 150, 18);

    Grade = new Ebd(this);
    Grade->setObjectName("Ebd");
    Grade->setGeometry(260, 10, 400, 470);
    LbTotImg = Novo<Label>("LbTotImg");
    LbTotImg->SetCaption(TradTxtFrm("Total de Imagens"));
    LbTotImg->setGeometry(260, 490, 115, 20);
    CntPaTim = Novo<Panel>("CntPaTim");
    CntPaTim->setAlignment(Qt::AlignCenter);
    CntPaTim->setGeometry(378, 488, 50, 24);
    LbDurTot = Novo<Label>("LbDurTot");
    LbDurTot->SetCaption(TradTxtFrm("Dur. Total"));
    LbDurTot->setGeometry(436, 490, 80, 20);
    CntPaTot = Novo<Panel>("CntPaTot");
    CntPaTot->setAlignment(Qt::AlignCenter);
    CntPaTot->SetCaption("00:00:00 h:m:s");
    CntPaTot->setGeometry(518, 488, 142, 24);

    // The buttons share one column, so only y varies; 670 + 120 leaves 10 pixels to the window's
    // edge at 800. An index of -1 is used for a button that stands alone, and 0 or more for a
    // member of a group.
    auto botao = [this](const char* nome, int index, const QString& caption, const QString& dica, int y) {
        auto* b = Novo<CommandButton>(QString::fromLatin1(nome), index);
        b->SetCaption(caption);
        if (!dica.isEmpty()) b->setToolTip(dica);
        b->setGeometry(670, y, 120, 30);
        return b;
    };
    Incl[1] = botao("Incl", 1, TradTxtFrm("Incluir"), TradTxtFrm("Incluir imagem do mesmo paciente"), 10);
    Incl[2] = botao("Incl", 2, TradTxtFrm("Novo"), TradTxtFrm("Incluir imagem de um novo paciente"), 45);
    Excl = botao("Excl", -1, TradTxtFrm("Excluir"), TradTxtFrm(QString::fromUtf8("Excluir imagem da sequência")), 80);
    BtSeta[0] = botao("BtSeta", 0, "", TradTxtFrm("Mover Imagem para baixo"), 125);
    BtSeta[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    BtSeta[1] = botao("BtSeta", 1, "", TradTxtFrm("Mover imagem para cima"), 160);
    BtSeta[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    Mostrar = botao("Mostrar", -1, TradTxtFrm("Mostrar"), TradTxtFrm(QString::fromUtf8("Mostrar sequência de imagens")),
                    205);
    Ok = botao("Ok", -1, "OK", "", 430);
    Aj = botao("Aj", -1, TradTxtFrm("Ajuda"), "", 465);

    connect(TxBox[2], &QLineEdit::textChanged, this, [this] { TxBox_Change(); });
    // Qt emits clicked for the user's action and not when code sets the check state, so loading a
    // sequence does not come back through this handler.
    connect(CkRepet, &QCheckBox::clicked, this, [this] { CkRepet_Click(); });
    connect(CkVerImg, &QCheckBox::clicked, this, [this] { CkVerImg_Click(); });
    SpImg->SpinUp = [this] { SpImg_SpinUp(); };
    SpImg->SpinDown = [this] { SpImg_SpinDown(); };
    for (int i : {1, 2}) connect(Incl[i], &QPushButton::clicked, this, [this, i] { Incl_Click(i); });
    connect(Excl, &QPushButton::clicked, this, [this] { Excl_Click(); });
    for (int i : {0, 1}) connect(BtSeta[i], &QPushButton::clicked, this, [this, i] { BtSeta_Click(i); });
    connect(Mostrar, &QPushButton::clicked, this, [this] { Mostrar_Click(); });
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Aj, &QPushButton::clicked, this, [this] { Aj_Click(); });
}

// Defines the columns of both grids and the callbacks that join them to the arrays. The callbacks
// capture this and read SeqAtual when they run, so changing sequence needs a refresh of the grid
// and no new wiring.
void FchImg8::MontarGrades() {
    // The items: patient, image number, seconds.
    Grade->SetTotCols(3);
    Grade->IdText = objectName() + "TQ";
    Grade->DefColuna(1, "a38", TradTxtFrm("Nome do Paciente"), "");
    Grade->DefColuna(2, "N03", TradTxtFrm("Img"), TradTxtFrm(QString::fromUtf8("Nº da Imagem")));
    Grade->DefColuna(3, "N03", TradTxtFrm("Tmp"), TradTxtFrm("Tempo (s)"));
    Grade->FimDefColunas();
    SetCoresEbd(*Grade);
    Grade->setFont(QFont(FonteUsavel("Courier New"), 9));
    Grade->verticalHeader()->setDefaultSectionSize(18);
    Grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grade->setColumnWidth(0, 270);
    Grade->setColumnWidth(1, 45);
    // Gives a reference into the array, so the same helper serves for reading and for writing. It
    // checks nothing: valido has to accept the row first, or the index may fall outside the array.
    auto item = [this](int32_t reg, auto& arr) -> auto& { return arr[SeqAtual][reg]; };
    // The row is tested against the limit kMaxItensSeq and not against SeqNumItens, so a row just
    // past the current count is still accepted while rows are being added or moved.
    auto valido = [this](int32_t reg) {
        return SeqAtual >= 1 && SeqAtual <= kMaxSequencias && reg >= 1 && reg <= kMaxItensSeq;
    };
    Grade->TotExport = [this](int32_t& t) { t = SeqAtual >= 1 ? SeqNumItens[SeqAtual] : 0; };
    Grade->TotImport = [this](int32_t t) {
        // Clamped before the cast: a total outside 0 to kMaxItensSeq would otherwise be narrowed
        // to 16 bits and end up as a wrong count.
        if (SeqAtual >= 1) SeqNumItens[SeqAtual] = static_cast<int16_t>(std::clamp<int32_t>(t, 0, kMaxItensSeq));
    };
    // item and valido are captured by copy because they are locals of this method, and the grid
    // calls these lambdas after it has returned.
    Grade->DadExport = [=, this](int32_t reg, int col, QString& dda, double& ddn, double&, int32_t&, int32_t&) {
        if (!valido(reg)) return;
        if (col == 1) {
            bool lido = true;
            dda = NomeCli(item(reg, SeqItPac), &lido);
            if (!lido) AvisarCadNaoLido();
        }
        if (col == 2) ddn = item(reg, SeqItImg);
        if (col == 3) ddn = item(reg, SeqItTempo);
    };
    // Column 1 is not taken back: the array holds the patient's slot and the grid shows a name
    // made from it. A patient is changed through the chooser in Ebd_DoubleClick.
    Grade->DadImport = [=, this](int32_t reg, int col, const QString&, double ddn, double) {
        if (!valido(reg)) return;
        if (col == 2) item(reg, SeqItImg) = CInt(ddn);
        if (col == 3) {
            item(reg, SeqItTempo) = CInt(ddn);
            UpdTempoTot();
        }
    };
    // Covers the two fields the columns cannot carry when a row is copied: the patient, whose
    // column DadImport ignores, and the reserved field, which has no column.
    Grade->OnCopyReg = [=](int32_t de, int32_t para) {
        if (!valido(de) || !valido(para)) return;
        item(para, SeqItPac) = item(de, SeqItPac);
        item(para, SeqItReserva) = item(de, SeqItReserva);
    };
    Grade->OnSwapRegs = [this](int32_t a, int32_t b) { Ebd_OnSwapRegs(a, b); };
    Grade->DefGridH = [this](int32_t reg, int32_t& cor) { Ebd_DefGridH(reg, cor); };
    Grade->TxChange = [this](const QString& t) { Ebd_TxChange(t); };
    Grade->ChangeCol = [this](int) { ShowImagem(); };
    Grade->ChangeLinTot = [this] {
        ShowImagem();
        UpdTotImagens();
    };
    Grade->DoubleClick = [this] { Ebd_DoubleClick(); };

    // The sequences: their titles.
    EbdR->SetTotCols(1);
    EbdR->IdText = objectName() + "TQ";
    EbdR->DefColuna(1, "A20", TradTxtFrm(QString::fromUtf8("Título")), TradTxtFrm(QString::fromUtf8("Título da Sequência")));
    EbdR->FimDefColunas();
    SetCoresEbd(*EbdR);
    EbdR->setFont(QFont(FonteUsavel("Courier New"), 9));
    EbdR->SetSelBackColor(0xFFFF00);
    EbdR->verticalHeader()->setDefaultSectionSize(20);
    // The number of rows is fixed, so an unused sequence still appears as a row with an empty
    // title. There is no TotImport because this total cannot change.
    EbdR->TotExport = [](int32_t& t) { t = kMaxSequencias; };
    EbdR->DadExport = [](int32_t reg, int col, QString& dda, double&, double&, int32_t&, int32_t&) {
        if (col == 1 && reg >= 1 && reg <= kMaxSequencias) dda = SeqTitulo[reg];
    };
    EbdR->DadImport = [](int32_t reg, int col, const QString& dda, double, double) {
        if (col == 1 && reg >= 1 && reg <= kMaxSequencias) SeqTitulo[reg] = dda;
    };
    EbdR->ChangeLinTot = [this] { EbdR_ChangeLinTot(); };

    Grade->SetSelBackColor(0xFFFF00);
}

// The grid's current row can lie outside the items, for instance in an empty sequence, so it is
// checked against the count: with 3 items, row 3 gives 3 and row 4 gives 0. Callers treat 0 as "no
// item" and must not index with it.
int FchImg8::LinhaItem() const {
    if (SeqAtual < 1) return 0;
    const int r = Grade->LinhaAtual();
    return r >= 1 && r <= SeqNumItens[SeqAtual] ? r : 0;
}

QString FchImg8::NomeCli(int32_t p, bool* lido) {
    if (lido) *lido = true;
    int32_t total = 0;
    RegCad reg;
    // The record is read only for a slot inside the register. With 120 records, slots 0 and 121
    // skip the read and fall through to the blank name, while a failed read of slot 50 gives "?".
    if (!LerTotalCad(total) || (p >= 1 && p <= total && !LerRegCad(p, reg))) {
        if (lido) *lido = false;
        return AjustTam("?", 38);
    }
    if (p <= 0 || p > total) return NomeVazio();
    return AjustTam(reg.NomC, 38);
}

// Called while the grid is fetching its data, where a message box would run its own event loop in
// the middle of the drawing; the zero timer puts it off until control is back in the main loop.
// The error and the file name are copied now because other calls may replace them before then.
// With this as the timer's context, nothing runs if the window is gone.
void FchImg8::AvisarCadNaoLido() {
    if (cadNaoLidoDito_) return;
    cadNaoLidoDito_ = true;
    const ErroVB erro = Err();
    const QString arq = ArqErroCad();
    QTimer::singleShot(0, this, [erro, arq] {
        Err() = erro;
        MsgErroArq(arq);
    });
}

// --- Sequences -----------------------------------------------------------------------------

void FchImg8::EbdR_ChangeLinTot() {
    const int r = EbdR->LinhaAtual();
    if (r < 1 || r > kMaxSequencias) return;
    // Set before SetText, whose textChanged signal runs TxBox_Change. With the old number still
    // here, the new sequence's interval would be written over the previous one's.
    SeqAtual = r;
    TxBox[2]->SetText(StrInt(SeqIntervalo[SeqAtual]));
    CkRepet->SetValue(SeqRepetir[SeqAtual] != 0 ? 1 : 0);
    Grade->Refresh();
    // A newly chosen sequence starts at its first row. When it is empty, LinhaItem still answers 0
    // and ShowImagem clears the preview.
    Grade->SetLinhaAtual(1);
    ShowImagem();
    UpdTempoTot();
    UpdTotImagens();
}

void FchImg8::TxBox_Change() {
    if (SeqAtual < 1) return;
    // Items already in the sequence keep their own seconds; Incl_Click copies this value into the
    // rows it adds.
    SeqIntervalo[SeqAtual] = ValInt(TxBox[2]->Text());
    UpdTempoTot();
}

void FchImg8::CkRepet_Click() {
    // True is stored as -1; the readers test for "not 0", so they do not depend on that value.
    if (SeqAtual >= 1) SeqRepetir[SeqAtual] = CkRepet->Value() != 0 ? -1 : 0;
}

void FchImg8::CkVerImg_Click() {
    ShowImagem();
    SetFocusOk(ControleDe(Grade));
    Grade->setFocus();
}

// --- Items -----------------------------------------------------------------------------------

void FchImg8::Incl_Click(int index) {
    const int s = SeqAtual;
    if (s < 1) return;
    const int n = SeqNumItens[s];
    int r = LinhaItem();
    // Taken before the row is inserted: afterwards row r may be the new one, and the patient and
    // image to continue from would have moved.
    const int32_t p0 = r >= 1 ? SeqItPac[s][r] : 0;
    const int16_t i0 = r >= 1 ? SeqItImg[s][r] : 0;
    if (!VerifLimite(TradTxtFrm("As Imagems programadas"), static_cast<int16_t>(n), kMaxItensSeq)) return;
    // The new item goes in front of the current one, except on the last row, where it goes after
    // it. With 5 items, row 2 gives p = 2 and an insertion, while row 5 gives p = 6 and a new last
    // row. An empty sequence has r = n = 0 and gives p = 1.
    const int p = r == n ? r + 1 : r;
    if (p > n) {
        // A new last row starts empty.
        SeqNumItens[s] = static_cast<int16_t>(n + 1);
        SeqItPac[s][p] = 0;
        SeqItImg[s][p] = 0;
        SeqItTempo[s][p] = 0;
        SeqItReserva[s][p] = 0;
        Grade->Refresh();
    } else {
        Grade->InserirReg(p);
    }
    Grade->SetLinhaAtual(p);
    SeqItPac[s][p] = p0;
    if (SeqNumItens[s] == 1 || index == 2) {
        SeqItImg[s][p] = ProxImagem(p0, 0, 1);
        SeqItTempo[s][p] = SeqIntervalo[s];
        // Ebd_DoubleClick works on the grid's current cell and refuses any column but 1, so the
        // cell is placed first. Qt counts from 0: item 3 is setCurrentCell(2, 0).
        Grade->setCurrentCell(p - 1, 0);
        Ebd_DoubleClick();
    } else {
        // "Incluir" stays with the same patient and asks for the image that follows the current
        // one.
        SeqItImg[s][p] = ProxImagem(p0, i0, 1);
    }
    SeqItTempo[s][p] = SeqIntervalo[s];
    Grade->Refresh();
    ShowImagem();
    UpdTempoTot();
    UpdTotImagens();
}

// Changes the patient of the current item through the chooser; its image number and seconds stay.
// Incl_Click also relies on it for a new row, which keeps the patient it was given when the
// chooser is left without an answer.
void FchImg8::Ebd_DoubleClick() {
    if (!editavel_ || Grade->ColunaAtual() != 1) return;
    const int r = LinhaItem();
    if (r < 1) return;
    const int s = SeqAtual;
    // The chooser starts at the item's patient; without one, at the first record's number.
    RegCad atual;
    if (!LerRegCadDito(SeqItPac[s][r], atual)) return;
    int32_t nr = atual.NrCd, slot = 0;
    QString nome;
    EscolherPaciente(nr, slot, nome);
    // slot starts at 0, so an "OK" without a chosen record changes nothing either.
    if (Resposta != "OK" || slot <= 0) return;
    SeqItPac[s][r] = slot;
    Grade->Refresh();
    ShowImagem();
}

void FchImg8::Excl_Click() {
    const int r = LinhaItem();
    if (r < 1 || SeqNumItens[SeqAtual] < 1) return;
    Grade->ExcluirReg(r);
    ShowImagem();
    UpdTempoTot();
    UpdTotImagens();
}

// The current row follows the moved item, so repeated clicks carry it further. At either end
// nothing is swapped: with 3 items, moving row 3 down or row 1 up leaves the order as it is.
void FchImg8::BtSeta_Click(int index) {
    const int r = LinhaItem();
    if (r < 1) return;
    if (index == 0 && r < SeqNumItens[SeqAtual]) {
        Grade->TrocarRegs(r, r + 1);
        Grade->SetLinhaAtual(r + 1);
    } else if (index == 1 && r > 1) {
        Grade->TrocarRegs(r - 1, r);
        Grade->SetLinhaAtual(r - 1);
    }
    Grade->Refresh();
}

// The window's part of a swap of two rows: the patient and the reserved field (the grid moves the rest).
void FchImg8::Ebd_OnSwapRegs(int32_t a, int32_t b) {
    const auto valido = [this](int32_t reg) {
        return SeqAtual >= 1 && SeqAtual <= kMaxSequencias && reg >= 1 && reg <= kMaxItensSeq;
    };
    if (!valido(a) || !valido(b)) return;
    SwapLng(SeqItPac[SeqAtual][a], SeqItPac[SeqAtual][b]);
    SwapInt(SeqItReserva[SeqAtual][a], SeqItReserva[SeqAtual][b]);
}

void FchImg8::SpImg_SpinDown() { SpImg_Spin(-1); }

void FchImg8::SpImg_SpinUp() { SpImg_Spin(1); }

// Moves the current item to another image of the same patient. The array is changed before Refresh
// and ShowImagem, as both read the number from it.
void FchImg8::SpImg_Spin(int16_t direcao) {
    const int r = LinhaItem();
    if (r < 1) return;
    const Ampulheta ampulheta;
    SeqItImg[SeqAtual][r] = ProxImagem(SeqItPac[SeqAtual][r], SeqItImg[SeqAtual][r], direcao);
    Grade->Refresh();
    ShowImagem();
}

// Puts the image number into the array while it is being typed, so the preview keeps up: typing 12
// asks for image 1 and then for image 12. The seconds in column 3 wait for DadImport.
void FchImg8::Ebd_TxChange(const QString& dado) {
    const int r = LinhaItem();
    if (r < 1 || Grade->ColunaAtual() != 2) return;
    SeqItImg[SeqAtual][r] = ValInt(dado);
    ShowImagem();
}

// Compares a row with the one after it, so the last row is left out. With patients 7, 7, 9, 9, row
// 2 gets the colour because 7 is followed by 9.
void FchImg8::Ebd_DefGridH(int32_t reg, int32_t& cor) const {
    if (SeqAtual < 1 || reg < 2 || reg >= SeqNumItens[SeqAtual]) return;
    if (SeqItPac[SeqAtual][reg] != SeqItPac[SeqAtual][reg + 1]) cor = kCorTrocaPaciente;
}

// --- Preview and totals ------------------------------------------------------------------------

void FchImg8::ShowImagem() {
    // Without a current item, p and i stay 0 and the branch that clears the preview is taken.
    const int r = LinhaItem();
    const int32_t p = r >= 1 ? SeqItPac[SeqAtual][r] : 0;
    const int16_t i = r >= 1 ? SeqItImg[SeqAtual][r] : 0;
    PreviaCarregada = false;
    if (CkVerImg->Value() != 0 && p > 0 && i > 0) {
        ShowImagemBuf(*Pic, *Foto, p, i);
        PreviaCarregada = Foto->HasImage();
        // Typing in the grid keeps its editor.
        QWidget* foco = QApplication::focusWidget();
        if (foco == nullptr || (foco != Grade && !Grade->isAncestorOf(foco))) Grade->setFocus();
    } else {
        Foto->ClearImage();
        Foto->hide();
    }
    // Depends on whether a picture is held, so the panel also shows when there is no item or the
    // preview is switched off.
    PaNaoExist->SetVisible(!PreviaCarregada);
}

void FchImg8::UpdTotImagens() { CntPaTim->SetCaption(StrInt(SeqAtual >= 1 ? SeqNumItens[SeqAtual] : 0)); }

void FchImg8::UpdTempoTot() {
    CntPaTot->SetCaption(TempoLongo(SomaTempos(SeqAtual), Regional().horaLonga) + " h:m:s");
}

// --- Player, closing, keys ----------------------------------------------------------------------

void FchImg8::Mostrar_Click() {
    // FchImg9 reads this in its constructor, so it must be set before the window is created.
    ParmInt[0] = static_cast<int16_t>(SeqAtual);
    std::unique_ptr<QDialog> w = CriarJanela("FchImg9", this);
    AbrirModal(*w);
    // The player is destroyed before the pending events run, so this window is repainted with the
    // player gone.
    w.reset();
    QCoreApplication::processEvents();
}

void FchImg8::Ok_Click() {
    // processEvents below can deliver another click or a close request while this is still
    // running; the flag makes that second call return at once.
    if (fechando_) return;
    fechando_ = true;
    // Taking the focus away lets an open grid editor hand over its value, and processEvents lets
    // what follows from that run. This must come before SeqAtual becomes 0, since the import
    // callbacks drop everything once there is no current sequence.
    SetFocusOk(Ok);
    QCoreApplication::processEvents();
    SeqAtual = 0;
    if (editavel_) {
        ExclImagInexist();
        // The old file stays whole when the new one cannot be written.
        if (!GrvSequencia()) {
            // The same error is reported whatever made the writing fail, and the window closes all
            // the same.
            DefinirErro(ErroNr::AcessoNegado);
            MsgErro();
        }
    }
    accept();
}

void FchImg8::Aj_Click() { AjudaForm(0); }

void FchImg8::Form_KeyDown(int& keyCode, int& shift) {
    // Esc closes through Ok_Click, so it saves and does not cancel.
    if (TeclaUtil(keyCode, shift, {.Esc = [this] { Ok_Click(); }, .Calculadora = false})) return;
    // Shift states add 1000 or more, so just the plain keys match: F3 (114) deletes and F4 (115)
    // adds. Setting keyCode to 0 keeps the key from being handled again.
    switch (keyCode + 1000 * shift) {
        case 114:
            keyCode = 0;
            if (editavel_) Excl_Click();
            break;
        case 115:
            keyCode = 0;
            if (editavel_) Incl_Click(1);
            break;
        default: break;
    }
}

void FchImg8::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // A window can be shown more than once; the translation is read the first time.
    if (ativado_) return;
    ativado_ = true;
    LerTradForm(objectName());
    CursorPadrao();
}

// The close box saves as OK does.
void FchImg8::closeEvent(QCloseEvent* e) {
    if (!fechando_) Ok_Click();
    e->accept();
}

}  // namespace lumeno
