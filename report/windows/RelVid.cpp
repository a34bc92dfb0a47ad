/*
 * Shows a finished report on screen from its spool file and lets the user copy, save or export it.
 * The constructor reads the whole file into spool_, checks its header, lays out the window and
 * fills the grid. After that LerLinhaRelat serves each line from memory, to the grid and, through
 * Fonte, to the text and export functions. The scroll bars drive the view: their handlers set
 * ColIni or LinTopo and redraw. Closing the window through done deletes the spool file.
 */
#include "report/windows/RelVid.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <optional>

#include "base/binfields.h"
#include "base/cursor.h"
#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"
#include "kit/control_helpers.h"
#include "kit/controls.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/modal.h"
#include "kit/utils.h"
#include "platform/metrics.h"
#include "platform/x11_frame.h"
#include "report/engine/relat.h"
#include "report/engine/relat_doc.h"

namespace lumeno {
namespace {

std::optional<QSize> g_telaTeste;
// Counted in characters of the text, not bytes: 16,777,216.
constexpr qsizetype kLimiteClipboard = 16 * 1024 * 1024;
qsizetype g_limiteClipboard = kLimiteClipboard;

}  // namespace

void RelVid::SetLimiteClipboardTeste(qsizetype caracteres) {
    // Zero or a negative number restores the normal limit.
    g_limiteClipboard = caracteres > 0 ? caracteres : kLimiteClipboard;
}

void RelVid::SetTelaTeste(int largTwips, int altTwips) {
    // A width of zero or less returns to the real screen area.
    if (largTwips <= 0) g_telaTeste.reset();
    else g_telaTeste = QSize(largTwips, altTwips);
}

RelVid::RelVid(const QString& path, QWidget* parent)
    : Form("RelVid", parent), path_(path.isEmpty() ? ArqRelatDoc() : path) {
    SetCaption("Relatório no Vídeo");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The spool is read whole once: a failed read is said as such, never shown as blank lines
    // nor exported.
    const Leitura lida = LerArqInteiro(path_, spool_);
    // The header is parsed only after a complete read; LerCabecalho's false then means damaged
    // content, which gets a different message from a failed read.
    carregado_ = lida == Leitura::Lida && LerCabecalho();
    if (!carregado_) {
        if (lida == Leitura::Falhou) {
            MsgErroArq(path_);
        } else {
            MsgLin[1] = TradTxtFrm("O arquivo [", path_, "] está danificado.");
            Msg("3", 1, "OK");
        }
        // Returns before Montar, so none of the controls exist. The caller must test Carregado()
        // before showing the window.
        return;
    }
    // Laid out to fill the screen's area within the frame the window manager last drew for a
    // window of its kind (never waited for: a new window's own frame comes only once it shows).
    (void)UltimaMolduraX11(windowFlags(), minimumSize() == maximumSize(), moldura_);
    Montar();
    // The standard set-up once its controls stand; the grid keeps its own font.
    InitForm(*this);
    SetFonteGrade();
    MostrarRelat();
    CursorPadrao();
}

RelVid::~RelVid() = default;

// Checks and loads the layout: four 16-bit counts, then 26 bytes per column (6 of format, 20 of
// title), then the title lines and the body lines. Each line takes LargLin + 8 bytes, the first 8
// being its two colours.
bool RelVid::LerCabecalho() {
    const int64_t tam = spool_.size();
    if (tam < 8) return false;
    const ByteReader r(spool_);
    QtdCorpo = r.i16(0);
    QtdTit = r.i16(2);
    LargLin = r.i16(4);
    QtdCol = r.i16(6);
    // The header is checked against the file: a damaged spool never reads astray.
    if (QtdCorpo < 0 || QtdTit < 0 || LargLin < 0 || QtdCol < 0 || QtdCol > 150) return false;
    // With 3 columns, 2 title lines, 10 body lines and a width of 80, this is 8 + 78 + 12 * 88 =
    // 1142 bytes. The 64-bit product matters, since 16-bit counts at their maximum exceed 32 bits.
    // A longer file is accepted and its tail ignored.
    const int64_t precisa = 8 + 26LL * QtdCol + (int64_t(QtdTit) + QtdCorpo) * (LargLin + 8);
    if (tam < precisa) return false;
    for (int j = 0; j < QtdCol; ++j) {
        FmtCol << FromCp1252(spool_.constData() + 8 + 26LL * j, 6);
        TitCol << FromCp1252(spool_.constData() + 14 + 26LL * j, 20);
    }
    return true;
}

// Lines count from 1, titles first and the body after them. Besides returning the text from column
// offset on, it leaves the line's colours in CorTxtLin and CorFundoLin. A number out of range
// gives an empty text and leaves those colours untouched.
QString RelVid::LerLinhaRelat(int n, int offset) {
    if (n < 1 || n > QtdTit + QtdCorpo || !carregado_) return QString();
    const int64_t pos = int64_t(n - 1) * (LargLin + 8) + 26LL * QtdCol + 8;
    const ByteReader r(spool_);
    CorTxtLin = r.i32(pos);
    CorFundoLin = r.i32(pos + 4);
    return FromCp1252(spool_.constData() + pos + 8, LargLin).mid(offset);
}

FonteRelat RelVid::Fonte() {
    FonteRelat f;
    f.qtdTit = QtdTit;
    f.qtdCorpo = QtdCorpo;
    f.largLin = LargLin;
    f.formatos = FmtCol;
    f.titulos = TitCol;
    // The function captures this window, so the FonteRelat must not outlive it. Each call also
    // changes the current line colours.
    f.linha = [this](int n) { return LerLinhaRelat(n, 0); };
    f.arquivo = path_;
    return f;
}

namespace {
QFont FonteGrade() {
    QFont f(FonteUsavel("Courier New"), 9);
    f.setBold(false);
    return f;
}
}  // namespace

void RelVid::SetFonteGrade() { Grd->setFont(FonteGrade()); }

void RelVid::Montar() {
    const QFont fonte = FonteGrade();
    const QFontMetrics fm(fonte);
    // Without a preset width, 100 letters are measured and averaged, which keeps the fraction of a
    // pixel that a single letter would lose.
    const double largCar = LargCaracter > 0 ? LargCaracter : fm.horizontalAdvance(QString(100, 'A')) / 100.0 * TwipsPorPixel;
    const double altLinha = (fm.height() + 2) * TwipsPorPixel;
    QSize tela = g_telaTeste.value_or(QSize());
    if (!g_telaTeste) {
        // The screen's area for windows, less what a window manager's frame takes beyond the usual.
        const QSize px = AreaTelaPx().size();
        const QMargins m = moldura_;
        // Only the part of the frame beyond the usual thickness is taken off; a thinner frame adds
        // nothing.
        const int extraL = std::max(0, m.left() + m.right() - 2 * LargMolduraPx);
        const int extraA = std::max(0, m.top() + m.bottom() - AltCaptionPx - 2 * LargMolduraPx);
        tela = QSize((px.width() - extraL) * TwipsPorPixel, (px.height() - extraA) * TwipsPorPixel);
    }
    // At 15360 twips and 105 per character this is 14660 / 105 - 1 = 138.6, so 139 columns. A
    // report 200 wide then shows 139 and the horizontal bar runs from 0 to 61.
    const int colunas = static_cast<int>(std::nearbyint((tela.width() - 700) / largCar - 1));
    LinVisiveis = std::max(1, static_cast<int>((tela.height() - 2000) / (altLinha + 15)));
    // Rows left for the body under the titles. It can be zero or negative when the titles fill the
    // view, hence the max calls where it is used.
    LinPagina = LinVisiveis - QtdTit;
    const int largTexto = std::max<int>(LargLin, 50);
    LargVisivel = std::min(colunas, largTexto);

    FrmGrd = Novo<Frame>("FrmGrd");
    Grd = new QTableWidget(FrmGrd);
    SetFonteGrade();
    Grd->setColumnCount(1);
    Grd->horizontalHeader()->hide();
    Grd->verticalHeader()->hide();
    Grd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A disabled grid takes neither mouse nor keys, so scrolling goes through the two bars and
    // Form_KeyDown.
    Grd->setEnabled(false);
    Grd->verticalHeader()->setDefaultSectionSize(Px(altLinha));
    Grd->setColumnWidth(0, Px((largCar + 10) * largTexto));
    const double altGrd = (altLinha + TwipsY) * LinVisiveis, largGrd = largCar * (LargVisivel + 0.8);
    Grd->setGeometry(Px(100), Px(200), Px(largGrd), Px(altGrd));

    Hsc = new QScrollBar(Qt::Horizontal, FrmGrd);
    Hsc->setGeometry(Px(100), Px(200 + altGrd + 30), Px(largGrd), Px(250));
    Hsc->setRange(0, std::max(largTexto - LargVisivel, 0));
    Hsc->setPageStep(10);
    Hsc->setVisible(LargVisivel < largTexto);
    Vsc = new QScrollBar(Qt::Vertical, FrmGrd);
    Vsc->setGeometry(Px(100 + largGrd + 30), Px(200), Px(250), Px(altGrd));
    Vsc->setRange(0, QtdCorpo);
    Vsc->setPageStep(std::max(LinPagina, 1));

    const double largFrm = 100 + largGrd + 30 + 250 + 350 - 250;
    double altFrm = 200 + altGrd + 30 + 250 + 350 - 250;
    // Takes back the bar's 250 twips and its gap of 30. isHidden is used because isVisible is
    // false for every child until the window itself is shown.
    if (Hsc->isHidden()) altFrm -= 280;
    FrmGrd->setGeometry(Px(50), 0, Px(largFrm), Px(altFrm));

    FrmBtm = Novo<Frame>("FrmBtm");
    auto botao = [this](const char* nome, const QString& caption, const QString& dica) {
        auto* b = Novo<CommandButton>(nome, -1, FrmBtm);
        b->SetCaption(caption);
        b->setToolTip(dica);
        return b;
    };
    Clip = botao("Clip", TradTxtFrm("Cop&iar"), TradTxtFrm("Copiar o relatório para a Área de Transferência"));
    NotePad = botao("NotePad", TradTxtFrm("&Notepad"), TradTxtFrm("Abrir o Bloco de Notas com o conteúdo do relatório"));
    Exportar = botao("Exportar", TradTxtFrm("&Exportar"), TradTxtFrm("Exportar o conteúdo do relatório para DBF ou DIF"));
    Ok = botao("Ok", "OK", QString());
    int x = Px(120);
    for (CommandButton* b : {Clip, NotePad, Exportar, Ok}) {
        // Wide enough for "Bloc Notas" in the standard font.
        b->setGeometry(x, Px(200), Px(1140), Px(375));
        x += Px(1200);
    }
    const int largBtm = x + Px(100);
    // Right-aligned with the grid's frame.
    FrmBtm->setGeometry(Px(50) + Px(largFrm) - largBtm, Px(altFrm) + Px(50), largBtm, Px(700));
    FrmHelp = Novo<Frame>("FrmHelp");
    Label1 = Novo<Label>("Label1", -1, FrmHelp);
    Label1->SetCaption(TradTxtFrm("Pressione [Shift+Tecla] p/mover"));
    Label1->setGeometry(Px(100), Px(250), Px(3200), Px(250));
    FrmHelp->setGeometry(Px(50), FrmBtm->y(), Px(3400), Px(700));
    // The hint is dropped when it would run into the buttons.
    FrmHelp->setVisible(FrmHelp->geometry().right() + Px(100) <= FrmBtm->x());
    resize(Px(50) + Px(largFrm) + Px(100), FrmBtm->geometry().bottom() + Px(400));

    // A sideways move changes the text of every row and so redraws the grid; a vertical one goes
    // to RolarRelat, which can often reuse rows.
    connect(Hsc, &QScrollBar::valueChanged, this, [this](int v) { ColIni = v; MostrarRelat(); });
    connect(Vsc, &QScrollBar::valueChanged, this, [this](int v) { LinTopo = v; RolarRelat(); });
    connect(Clip, &QPushButton::clicked, this, &RelVid::Clip_Click);
    connect(NotePad, &QPushButton::clicked, this, &RelVid::NotePad_Click);
    connect(Exportar, &QPushButton::clicked, this, &RelVid::Exportar_Click);
    connect(Ok, &QPushButton::clicked, this, &RelVid::Ok_Click);
}

void RelVid::AcrescentarLinha(int n, int linhaGrade) {
    // Must come right before the painting, which uses the colours this read leaves behind. A
    // negative linhaGrade appends the row at the end.
    const QString texto = LerLinhaRelat(n, ColIni);
    const int r = linhaGrade < 0 ? Grd->rowCount() : linhaGrade;
    Grd->insertRow(r);
    Grd->setItem(r, 0, new QTableWidgetItem(texto));
    PintarLinhaRelat(r);
}

// The row in the colours of the line just read.
void RelVid::PintarLinhaRelat(int linhaGrade) {
    QTableWidgetItem* item = Grd->item(linhaGrade, 0);
    if (item == nullptr) return;
    item->setForeground(CorVB(CorTxtLin));
    item->setBackground(CorVB(CorFundoLin));
}

void RelVid::MostrarRelat() {
    // The outer max covers a report narrower than the view, where LargLin - LargVisivel is
    // negative.
    ColIni = std::max(0, std::min<int>(ColIni, LargLin - LargVisivel));
    if (Hsc->value() != ColIni) {
        // Without the blocker, setValue would call this method again through the bar's signal.
        const QSignalBlocker b(Hsc);
        Hsc->setValue(ColIni);
    }
    Grd->setRowCount(0);
    for (int t = 1; t <= QtdTit; ++t) AcrescentarLinha(t);
    for (int f = 1; f <= LinVisiveis; ++f) AcrescentarLinha(QtdTit + LinTopo + f);
}

void RelVid::RolarRelat() {
    // The order of the limits matters: with an empty body the min gives -1 and the max brings it
    // back to 0.
    LinTopo = std::max(0, std::min<int>(LinTopo, QtdCorpo - 1));
    if (LinTopo == LinTopoAnt) return;
    if (LinTopo == LinTopoAnt - 1) {
        // One line up: the new top line goes in directly below the titles, and the rows already
        // there move down.
        AcrescentarLinha(QtdTit + LinTopo + 1, QtdTit);
        Grd->setRowCount(std::min(Grd->rowCount(), QtdTit + LinVisiveis));
    } else if (LinTopo == LinTopoAnt + 1) {
        Grd->removeRow(QtdTit);
        AcrescentarLinha(LinVisiveis + LinTopo);
    } else {
        // For a jump, only the title rows stay and the body is filled again.
        Grd->setRowCount(QtdTit);
        for (int k = 1; k <= std::max(LinPagina, 0); ++k) AcrescentarLinha(QtdTit + LinTopo + k);
    }
    LinTopoAnt = LinTopo;
}

void RelVid::Form_KeyDown(int& keyCode, int& shift) {
    FiltrarTeclasF(FrmEditavel != 0, keyCode, shift);
    // Moves the bar rather than the view; the bar's signal does the redraw, and at either end the
    // value does not change, so nothing is redrawn.
    auto mover = [](QScrollBar* b, int v) { b->setValue(std::clamp(v, b->minimum(), b->maximum())); };
    if (TeclaUtil(keyCode, shift, {.Esc = [this] { Ok_Click(); }, .Sobre = this})) return;
    // Joins modifier and key in one number: shift 1 with key 34 gives 1034, a page down.
    const int tecla = shift * 1000 + keyCode;
    switch (tecla) {
        case 1033: mover(Vsc, Vsc->value() - LinPagina); break;
        case 1034: mover(Vsc, Vsc->value() + LinPagina); break;
        case 1035: mover(Vsc, Vsc->maximum()); break;
        case 1036: mover(Vsc, Vsc->minimum()); break;
        case 1037: mover(Hsc, Hsc->value() - 1); break;
        case 1038: mover(Vsc, Vsc->value() - 1); break;
        case 1039: mover(Hsc, Hsc->value() + 1); break;
        case 1040: mover(Vsc, Vsc->value() + 1); break;
        case 1046:
        case 2045: Clip_Click(); break;
        case 2087: MsgLarguraRelat(); break;
        // An unhandled key keeps its code, while the handled ones are set to 0 below.
        default: return;
    }
    keyCode = 0;
}

void RelVid::Form_KeyPress(int& keyAscii) { EnterProxCampo(*this, keyAscii); }

void RelVid::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    LerTradForm("RelVid");
    CursorPadrao();
}

void RelVid::MsgLarguraRelat() {
    MsgLin[1] = TradTxtFrm("Largura útil do relatório = ", StrInt(LargRelat), " Ctrs.");
    Msg("1", 1, "OK");
}

void RelVid::Clip_Click() {
    MsgLin[1] = TradTxtFrm("Colocar o conteúdo do Relatório");
    MsgLin[2] = TradTxtFrm("na Área de Transferência.");
    Msg("1", 2, "OK,Cancelar");
    // Msg leaves the chosen button in Resposta, so it must be read before another message is
    // shown.
    if (Resposta != "OK") return;
    const FonteRelat f = Fonte();
    const QString texto = TextoRelat(f, true);
    QClipboard* c = QGuiApplication::clipboard();
    // A text over the limit, or a missing clipboard, leads to the offer of a file instead.
    if (texto.size() <= g_limiteClipboard && c) {
        c->setText(texto);
        return;
    }
    // In the program folder, where it stays for the user after the program ends.
    const QString p = DirProg + "CLIPBOAR.TXT";
    MsgLin[1] = TradTxtFrm("Relatório muito extenso!");
    MsgLin[2] = TradTxtFrm("Gravar um arquivo Texto do Relatório");
    MsgLin[3] = TradTxtFrm("com o nome de [", p, "].");
    Msg("2", 3, "OK,Cancelar");
    if (Resposta == "OK") GrvTextoRelat(p, f);
}

void RelVid::NotePad_Click() {
    const QString p = DirProg + "CLIPBOAR.TXT";
    // The editor opens only if the file was written.
    if (GrvTextoRelat(p, Fonte())) AbrirEditorTexto(p);
}

void RelVid::Exportar_Click() {
    const QString padrao = DirProg + TradTxtFrm("RELAT");
    // The box holds at least the default name and twenty characters more.
    const int tam = std::max(30, static_cast<int>(padrao.size()) + 20);
    MsgLin[1] = TradTxtFrm("Exportar os dados do Relatório para um arquivo:");
    MsgLin[2] = TradTxtFrm("Nome do Arquivo:") + " **" + QString::number(tam);
    MsgEd[2] = padrao;
    Msg("2", 2, "DBF,DIF,Cancelar");
    const QString nome = MsgEd[2].trimmed();
    // The extension follows the button chosen; "Cancelar" matches neither and writes nothing.
    if (Resposta.toUpper() == "DBF") ExportarDbf(nome + ".DBF", Fonte());
    else if (Resposta.toUpper() == "DIF") ExportarTexto(nome + ".DIF", Fonte());
}

// accept ends in done, which removes the spool file.
void RelVid::Ok_Click() { accept(); }

void RelVid::done(int r) {
    ApagarArq(path_);
    Form::done(r);
}

void MostrarRelatorioVideo() {
    RelVid w;
    if (!w.Carregado()) {
        // The constructor has already told the user why. This window is never closed through done,
        // so the spool is deleted here.
        ApagarArq(ArqRelatDoc());
        return;
    }
    AbrirModal(w);
}

}  // namespace lumeno
