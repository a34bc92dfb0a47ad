/*
 * Builds and runs the main patient-list window: a menu bar, letter buttons, order tabs, drawn rows
 * and a scroll bar. The constructor creates the controls, the load step runs the start checks and
 * opens the register through InitTBase, and the first activation completes the display and starts
 * the clock. Clicks, keys and scrolling then change PosLista, OrdLista or TopoLista and hand them
 * to UpdListaPac for drawing. Steps that can end the program set FlagSaindo, which the callers
 * test before going on. Indexes are read through LerIndCad, and a failed read reports its file and
 * leaves the list where it was.
 */
#include "app/TBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/data_folder.h"
#include "app/delete_patient.h"
#include "app/exit.h"
#include "app/start_checks.h"
#include "app/startup.h"
#include "base/clock.h"
#include "base/cursor.h"
#include "base/dates.h"
#include "base/dentists.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/logs.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/regional.h"
#include "base/rights.h"
#include "base/terminal.h"
#include "base/text.h"
#include "base/translation.h"
#include "base/words.h"
#include "images/data/err_img.h"
#include "kit/control_helpers.h"
#include "kit/form_registry.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/modal.h"
#include "kit/positions.h"
#include "kit/utils.h"
#include "platform/metrics.h"
#include "platform/printer.h"
#include "platform/surface_image.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"
#include "register/procedures/export_package.h"
#include "register/procedures/form_opening.h"
#include "register/procedures/import_package.h"
#include "report/engine/field_dict.h"
#include "report/engine/papel.h"
#include "report/engine/relat.h"

namespace lumeno {

// One row of the list: a picture box drawn through the surface, with its clicks.
class LinhaLista : public CaixaImagem {
public:
    LinhaLista(int indice, TBase* janela, QWidget* pai) : CaixaImagem(pai), indice_(indice), janela_(janela) {
        setObjectName("LbNom");
    }

protected:
    // The button is stored before the row is selected because the double-click handler receives
    // only the row index and reads BotaoLinha to choose the form.
    void mousePressEvent(QMouseEvent* e) override {
        janela_->BotaoLinha = BotaoVB(e->button());
        janela_->NomeClick(indice_);
    }
    // Qt sends this event in place of the second press, so the first press has already selected
    // the row and stored its button.
    void mouseDoubleClickEvent(QMouseEvent*) override { janela_->LbNom_DblClick(indice_); }

private:
    int indice_;
    TBase* janela_;
};

namespace {
// Set by the constructor and cleared by the destructor, so free functions and callbacks can reach
// the window or find null when there is none.
TBase* g_tbase = nullptr;

// Flat table read in order by MontarMenus: a five-character name starts a top-level menu, longer
// names go into the menu last started, and "-" adds a separator. The first row must therefore be a
// top-level menu. The third field is the key text shown beside the entry, empty for none.
const std::vector<EntradaMenu> kMenus = {
    {"MnArq", "&Arquivo", ""},
    {"MnArqOrd", "&Trocar Ordem", "F2"},
    {"MnArqLoc", "&Localizar Paciente", "F5"},
    {"MnArqLsb", "Localizar &Paciente Nome Incompleto", "F6"},
    {"-", "", ""},
    {"MnArqExc", "Excluir Paciente", ""},
    {"-", "", ""},
    {"MnArqPci", "Importar Dados do Paciente", ""},
    {"-", "", ""},
    {"MnArqChk", "&Checkup do Sistema", ""},
    {"-", "", ""},
    {"MnArqSai", "Sai&r", ""},
    {"MnFch", "&Fichas", ""},
    {"MnFchCad", "Ficha de &Cadastro", "Enter"},
    {"MnFchImg", "Ficha de Imagens", ""},
    {"MnFchTra", "Traçados Cefalométrico e Facial", ""},
    {"MnFchCef", "Fichas Cefalométrica e Facial", ""},
    {"MnUtl", "&Utilitários", ""},
    {"MnUtlCld", "Calendário", ""},
    {"MnUtlCal", "Ca&lculadora", "Ctrl+K"},
    {"MnUtlHor", "Data - &Hora", ""},
    {"MnCnf", "Confi&guração", ""},
    {"MnCnfPrn", "Config.Im&pressão/Página", ""},
    {"MnAju", "A&juda", ""},
    {"MnAjuAju", "&Como Usar a Ajuda", ""},
    {"MnAjuTop", "&Tópicos", "F1"},
    {"MnAjuLoc", "&Localizar no Ajuda...", ""},
    {"-", "", ""},
    {"MnAjuSob", "&Sobre o Lumeno...", ""},
};

QString TextoRelogio() {
    const QDateTime t = Agora();
    return t.date().toString(Regional().dataCurta) + " - " + t.time().toString(Regional().horaLonga);
}

// The window at the front: a modal dialog first, then the application's active window.
QWidget* JanelaAtiva() {
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    return QApplication::activeWindow();
}
}  // namespace

const std::vector<EntradaMenu>& TabelaMenus() { return kMenus; }

TBase* TBaseAtual() { return g_tbase; }

// The refresh callback looks the window up through TBaseAtual when it runs instead of capturing
// this, so a call after the window is gone does nothing.
TBase::TBase(QWidget* pai) : Form("TBase", pai) {
    g_tbase = this;
    BorderStyle = 1;
    KeyPreview = true;
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    MontarControles();
    MontarMenus();
    // An import that changed the register refreshes this list.
    SetAtualizarListaPac([]() {
        if (TBase* t = TBaseAtual()) t->AtualizarLista(-1);  // the current patient at the top
    });
}

// Qt applies a change of modality only when a window is shown, so it is set before the base class
// shows it. The main window has to stay non-modal whatever the base form does.
void TBase::setVisible(bool visible) {
    if (visible) setWindowModality(Qt::NonModal);
    Form::setVisible(visible);
}

// The test keeps a window that is no longer the registered one from removing the pointer and
// callback of its successor.
TBase::~TBase() {
    if (g_tbase == this) {
        g_tbase = nullptr;
        SetAtualizarListaPac(nullptr);
    }
}

// Positions and sizes are in twips and pass through Px; the body has a fixed size, so nothing here
// reacts to resizing. Signals are connected with guards, because the code also moves the tabs and
// the scroll bar itself.
void TBase::MontarControles() {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    Barra = new QMenuBar(this);
    Barra->setNativeMenuBar(false);
    lay->setMenuBar(Barra);
    auto* corpo = new QWidget(this);
    corpo_ = corpo;
    corpo->setFixedSize(Px(8010), Px(5950));
    lay->addWidget(corpo);

    FrameSup = Novo<Frame>("FrameSup", -1, corpo);
    FrameSup->setGeometry(Px(45), 0, Px(7920), Px(480));
    // Index 0 goes to the start, 27 to the end, and 1 to 26 are the letters, as 64 + k is the
    // character code: k = 1 gives A, k = 26 gives Z. Letters start 255 twips apart but are 270
    // wide, so neighbours share a 15-twip edge.
    for (int k = 0; k <= 27; ++k) {
        CommandButton* b = Novo<CommandButton>("CntAz", k, FrameSup);
        if (k == 0) {
            b->setGeometry(Px(30), Px(120), Px(675), Px(315));
            b->SetCaption("Início");
            b->setToolTip("Ir para o primeiro paciente");
        } else if (k == 27) {
            b->setGeometry(Px(7320), Px(120), Px(555), Px(315));
            b->SetCaption("Fim");
            b->setToolTip(QString::fromUtf8("Ir para o último paciente"));
        } else {
            b->setGeometry(Px(690 + (k - 1) * 255), Px(120), Px(270), Px(315));
            b->SetCaption(QString(QChar(64 + k)));
            b->setToolTip("Ir para a inicial " + QString(QChar(64 + k)));
        }
        // The buttons never take the keyboard focus, so a click on one does not draw the arrow and
        // letter keys away from the list.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QPushButton::clicked, this, [this, k]() { CntAz_Click(k); });
        CntAz[k] = b;
    }

    TbOrd = new QTabBar(corpo);
    TbOrd->setObjectName("TbOrd");
    TbOrd->setGeometry(Px(45), Px(540), Px(7920), Px(345));
    // A plain tab bar is none of the window's translated controls: its texts are translated here.
    TbOrd->addTab(TradTxtFrm("Ordem Nomes"));
    TbOrd->addTab(TradTxtFrm("Ordem Sobrenomes"));
    TbOrd->addTab(TradTxtFrm(QString::fromUtf8("Ordem Nº Cadastro")));
    TbOrd->setToolTip(TradTxtFrm("Selecionar a Ordem dos Pacientes"));
    TbOrd->setFocusPolicy(Qt::NoFocus);
    // Connected after the tabs are added, since adding the first tab already emits currentChanged.
    // The flag silences changes made by SelecionarAba; without it, showing an order would start a
    // search for the patient again.
    QObject::connect(TbOrd, &QTabBar::currentChanged, this, [this](int) {
        if (!mudandoAba_) TbOrd_Click();
    });
    // Hidden labels that receive the tab captions and tooltip at the first activation.
    for (int i = 0; i <= 2; ++i) {
        CntLbTab[i] = Novo<Label>("CntLbTab", i, corpo);
        CntLbTab[i]->setVisible(false);
    }

    SSFrame3 = Novo<Frame>("SSFrame3", -1, corpo);
    SSFrame3->setGeometry(Px(120), Px(885), Px(7455), Px(330));
    const int xs[3] = {90, 4860, 6780};
    const char* titulos[3] = {"Nome do Paciente", "Sobrenome", "NºCad"};
    for (int i = 0; i <= 2; ++i) {
        LbTit[i] = Novo<Label>("LbTit", i, SSFrame3);
        LbTit[i]->SetCaption(QString::fromUtf8(titulos[i]));
        // Each title within its frame (the last one ends at the frame's edge).
        LbTit[i]->setGeometry(Px(xs[i]), 2, Px(std::min(i == 0 ? 3000 : 1500, 7455 - xs[i])), Px(270));
    }

    Picture1 = new QWidget(corpo);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(Px(120), Px(1215), Px(7440), Px(4155));
    Picture1->setAutoFillBackground(true);
    // Rows count from 1, as the index passed to NomeClick does, so LbNom[0] is not filled. Each
    // row lies 255 twips below the one before: row 1 at 30, row 2 at 285.
    for (int i = 1; i <= QtdLinhasLista; ++i) {
        auto* r = new LinhaLista(i, this, Picture1);
        r->setGeometry(Px(30), Px(30 + (i - 1) * 255), Px(7395), Px(255));
        r->Superficie().BackColor = CorFundoJanela();
        r->Superficie().FontName = "Courier New";
        r->Superficie().FontSize = 9;
        LbNom[i] = r;
    }

    VScroll1 = new QScrollBar(Qt::Vertical, corpo);
    VScroll1->setObjectName("VScroll1");
    VScroll1->setGeometry(Px(7650), Px(1215), Px(225), Px(4155));
    // Scroll values are list positions counted from 1, so the range stays 1 to 1 until a count is
    // read from the index.
    VScroll1->setRange(1, 1);
    VScroll1->setSingleStep(1);
    // The same step as Page Up and Page Down in Form_KeyDown; change them together.
    VScroll1->setPageStep(16);
    VScroll1->setFocusPolicy(Qt::NoFocus);
    // The flag separates the user's scrolling from range and value changes made by the code, which
    // would otherwise redraw the list in the middle of an update.
    QObject::connect(VScroll1, &QScrollBar::valueChanged, this, [this](int) {
        if (!mudandoScroll_) VScroll1_Change();
    });

    CntDataHora = Novo<Panel>("CntDataHora", -1, corpo);
    CntDataHora->setGeometry(Px(15), Px(5550), Px(2295), Px(345));
    CntDataHora->setToolTip("Atualizar Data e Hora");
    // The panel has no double-click signal connected here, so eventFilter watches its events and
    // opens the date and time window.
    CntDataHora->installEventFilter(this);
    CntDados = Novo<Panel>("CntDados", -1, corpo);
    CntDados->setGeometry(Px(2355), Px(5550), Px(4215), Px(345));
    CntDados->setToolTip(QString::fromUtf8("Trocar Diretório de Dados"));
    CntRegTot = Novo<Panel>("CntRegTot", -1, corpo);
    CntRegTot->setGeometry(Px(6615), Px(5550), Px(1380), Px(345));

    Timer1 = new QTimer(this);
    // One tick a second; the timer is started at the first activation, not here.
    Timer1->setInterval(1000);
    QObject::connect(Timer1, &QTimer::timeout, this, [this]() { Timer1_Timer(); });
}

// Works in two passes: the first creates the menus and entries from kMenus and files them by name,
// the second stores them in the members and connects their handlers.
void TBase::MontarMenus() {
    QMenu* atual = nullptr;
    MenuItem* topo = nullptr;
    std::map<QString, MenuItem*> itens;
    for (const EntradaMenu& e : kMenus) {
        const QString nome = QString::fromUtf8(e.nome);
        if (nome == "-") {
            if (atual) atual->addSeparator();
            continue;
        }
        const QString cap = QString::fromUtf8(e.caption);
        // The length of the name alone decides the level: "MnArq" opens a menu, "MnArqOrd" is an
        // entry in it. A new entry with a five-character name would become a menu of its own.
        if (nome.size() == 5) {
            atual = new QMenu(cap, Barra);
            topo = NovoMenu(nome, cap, this);
            topo->setMenu(atual);
            Barra->addAction(topo);
            itens[nome] = topo;
            continue;
        }
        MenuItem* m = NovoMenu(nome, cap, atual);
        if (*e.tecla) {
            // Shown beside the entry; the key itself is handled by Form_KeyDown.
            m->setShortcut(QKeySequence(QString::fromLatin1(e.tecla)));
            // With Qt's default window-wide context the shortcut would catch the key before
            // Form_KeyDown sees it.
            m->setShortcutContext(Qt::WidgetShortcut);
        }
        atual->addAction(m);
        itens[nome] = m;
    }
    (void)topo;
    // The at() lookup throws when a name is absent from kMenus, so a mistyped name stops the start
    // instead of leaving a null member.
    auto pega = [&](const char* n) { return itens.at(QString::fromLatin1(n)); };
    MnArq = pega("MnArq");
    MnFch = pega("MnFch");
    MnUtl = pega("MnUtl");
    MnCnf = pega("MnCnf");
    MnAju = pega("MnAju");
    struct Ligacao {
        MenuItem** item;
        const char* nome;
        void (TBase::*acao)();
    };
    // Each row ties a member, its name in the table and its handler. A new menu entry needs a row
    // here as well as one in kMenus, or it shows but does nothing.
    const Ligacao ligacoes[] = {
        {&MnArqOrd, "MnArqOrd", &TBase::MnArqOrd_Click}, {&MnArqLoc, "MnArqLoc", &TBase::MnArqLoc_Click},
        {&MnArqLsb, "MnArqLsb", &TBase::MnArqLsb_Click}, {&MnArqExc, "MnArqExc", &TBase::MnArqExc_Click},
        {&MnArqPci, "MnArqPci", &TBase::MnArqPci_Click}, {&MnArqChk, "MnArqChk", &TBase::MnArqChk_Click},
        {&MnArqSai, "MnArqSai", &TBase::MnArqSai_Click}, {&MnFchCad, "MnFchCad", &TBase::MnFchCad_Click},
        {&MnFchImg, "MnFchImg", &TBase::MnFchImg_Click}, {&MnFchTra, "MnFchTra", &TBase::MnFchTra_Click},
        {&MnFchCef, "MnFchCef", &TBase::MnFchCef_Click}, {&MnUtlCld, "MnUtlCld", &TBase::MnUtlCld_Click},
        {&MnUtlCal, "MnUtlCal", &TBase::MnUtlCal_Click}, {&MnUtlHor, "MnUtlHor", &TBase::MnUtlHor_Click},
        {&MnCnfPrn, "MnCnfPrn", &TBase::MnCnfPrn_Click}, {&MnAjuAju, "MnAjuAju", &TBase::MnAjuAju_Click},
        {&MnAjuTop, "MnAjuTop", &TBase::MnAjuTop_Click}, {&MnAjuLoc, "MnAjuLoc", &TBase::MnAjuLoc_Click},
        {&MnAjuSob, "MnAjuSob", &TBase::MnAjuSob_Click},
    };
    for (const Ligacao& l : ligacoes) {
        *l.item = pega(l.nome);
        // The member pointer is copied because the connection outlives this local table.
        auto acao = l.acao;
        QObject::connect(*l.item, &QAction::triggered, this, [this, acao]() { (this->*acao)(); });
    }
    // Hidden until the first activation.
    MostrarMenus(false);
}

// Only the top-level items, again told by their five-character names, are switched; their entries
// appear and disappear with them.
void TBase::MostrarMenus(bool visivel) {
    for (Controle* c : Controls())
        if (auto* m = dynamic_cast<MenuItem*>(c); m && c->Name().size() == 5) m->setVisible(visivel);
}

void MostrarMenus(bool visivel) {
    if (TBase* t = TBaseAtual()) t->MostrarMenus(visivel);
}

// --- Load -------------------------------------------------------------------------------

void TBase::Form_Load() {
    TitProduto = "Lumeno 6.24";
    NomeProduto = "Lumeno";
    FlagConsulta = -1;
    GrvTrace("TBase!Form_Load() 00");
    GrvTrace("TBase!Form_Load() 01");
    LerTradForm("TBase");
    TBaseFormLoad();
    // InitTBase may have ended the program inside the call above; the remaining steps would then
    // work on a window that is closing.
    if (FlagSaindo) return;
    GrvTrace("TBase!Form_Load() 02");
    MontTiposExame();
    GrvTrace("TBase!Form_Load() 03");
    QCoreApplication::processEvents();
    InitForm(*this);
    GrvTrace("TBase!Form_Load() 99");
}

// The order matters: size and position come first, then the checks, and a failed check returns
// before InitTBase opens the register. Formats and printer values are prepared before InitTBase,
// field tables and help after it.
void TBase::TBaseFormLoad() {
    {
        // Its final size before it shows: the body's width and the height its activation keeps.
        AltTitulo = 23;
        // The menu bar as the first activation shows it: with its menus.
        MostrarMenus(true);
        // With its menus hidden the bar would report a height without them, and AltMenu goes into
        // the window height set by AjustarAltura.
        AltMenu = Barra->sizeHint().height();
        MostrarMenus(false);
        LargBorda = 1;
        const QMargins f = MolduraPlataformaPx(BorderStyle);
        SetWidth((corpo_->width() + f.left() + f.right()) * double(TwipsPorPixel));
        AjustarAltura();
        // Centred on the screen's area for windows, frame and all.
        const QRect g = AreaTelaPx();
        const int larg = Px(Width()), alt = Px(Height());
        // Half of the free space goes to each side: in an area 1366 pixels wide starting at 0, a
        // 536-pixel window gets its left edge at 415, which is then converted to twips.
        SetLeft((g.left() + (g.width() - larg) / 2) * double(TwipsPorPixel));
        SetTop((g.top() + (g.height() - alt - 28) / 2) * double(TwipsPorPixel));
    }
    QCoreApplication::processEvents();
    GrvTrace("TBaseFormLoad() 00");
    // Characters 1-31, 127-144 and 147-159 are refused in names, listed by their codes.
    QStringList codigos;
    for (int c = 1; c <= 159; ++c)
        if (c <= 31 || (c >= 127 && c <= 144) || c >= 147) codigos << QString::number(c);
    CharsInvalidos = CodToStr(codigos.join(' '));
    MontEmpresa();
    GrvTrace("TBaseFormLoad() 01");
    GrvTrace("TBaseFormLoad() 02");
    // The list is laid out in a fixed-width font, so the fonts are checked before the character
    // width is measured below.
    if (!VerifFonte("Courier New") || !VerifFonte("Arial")) return;
    GrvTrace("TBaseFormLoad() 03");
    if (!VerifFmtData()) return;
    GrvTrace("TBaseFormLoad() 04");
    if (!VerifAnoSistema() || !VerifVersaoWindows()) return;
    SetCaption(TitProduto);
    MontModulos();
    {
        QFont f(FonteUsavel("Courier New"), 9);
        QFontMetricsF m(f);
        // The width of one character in twips, averaged over 100 so that fractions of a pixel
        // count: 700 pixels for the string give 7 per character, times 15 makes 105.
        LargCaracter = static_cast<float>(m.horizontalAdvance(QString(100, 'A')) / 100.0 * 15.0);
    }
    MontPaletas();
    GrvTrace("TBaseFormLoad() 05");
    MontFmtData();
    VerifConfigRegional();
    TwipsX = 15.0f;
    TwipsY = 15.0f;
    GrvTrace("TBaseFormLoad() 06");
    LerDimImpressora();
    // The start values come from the printer the program prints on (the PDF printer when
    // the system has none); with no printer at all they are 0.
    PrnOrientacao = 0;
    PrnPapel = 0;
    PrnQualidade = 0;
    // PrnTwipsX is tested after LerDimImpressora and serves as the sign that a printer exists; the
    // printer object is asked for its settings only then.
    if (PrnTwipsX > 0) {
        PrnOrientacao = Printer().Orientation();
        PrnPapel = Printer().PaperSize();
    }
    GrvTrace("TBaseFormLoad() 07");
    InitTBase();
    if (FlagSaindo) return;
    MontTextosIdioma();
    GrvTrace("TBaseFormLoad() 08");
    MontCamposPac();
    MontCamposOrc();
    MontCamposDen();
    MontCamposAgenda();
    MontCamposVar();
    GrvTrace("TBaseFormLoad() 09");
    MontTabelaPapel();
    GrvTrace("TBaseFormLoad() 10");
    AjudaInit(this);
    // The first seven characters of the product file name plus the language number: "ABCDEFG.EXE"
    // with language 2 gives "ABCDEFG2.HLP". The trim keeps blanks around the number out of the
    // file name.
    ArqAjuda = DirProg + ArqProduto.left(7) + StrInt(NumIdioma).trimmed() + ".HLP";
    GrvTrace("TBaseFormLoad() 11");
    InstalarComponente("SREGOCET.OCX", "SREGOCETPX.OCX", true);
    GrvTrace("TBaseFormLoad() 12");
    // Lowers the same marker that MnArqChk_Click raises, so a start that gets this far leaves none
    // standing.
    MarcarManutencao(false);
    GrvTrace("TBaseFormLoad() 99");
}

// Settles the user, the data folder, the settings and the register in that order, since the
// register files are opened in the folder found by IniciarDirDados. It may call SairPrograma, so
// callers must test FlagSaindo afterwards.
void InitTBase() {
    GrvTrace("InitTBase() 00");
    GrvTrace("InitTBase() 01");
    const QString psw = DirProg + "MASTER.PSW";
    QByteArray dados;
    const Leitura lida = LerArqInteiro(psw, dados);
    if (lida == Leitura::Falhou) MsgErroArq(psw);
    // A missing file is the normal case and passes silently; one that exists but cannot be read is
    // reported, and the start goes on without the master flag. When it is read, its first line
    // becomes the user name.
    if (lida == Leitura::Lida) {
        QString linha;
        LeitorTxt(dados).LerLinha(linha);
        NomeUsuario = linha;
        FlagMaster = 1;
        NumUsuario = 1;
    }
    GrvTrace("InitTBase() 02");
    IniciarDirDados();
    if (FlagSaindo) return;
    GrvTrace("InitTBase() 03");
    CriarDir(DirDados + "REDE");
    GrvTrace("InitTBase() 04");
    LerCnfEdicao();
    GrvTrace("InitTBase() 05");
    LerCountry();
    ConvArqDentistas();
    GrvTrace("InitTBase() 06");
    // Handles still open from an earlier run are closed before the register is opened again. Zero
    // means closed throughout this code.
    if (NrArqCad > 0) FecharArq(NrArqCad);
    NrArqCad = 0;
    for (auto& nr : NrArqInd) {
        if (nr > 0) FecharArq(nr);
        nr = 0;
    }
    // On failure the error number is taken before FecharArqsCad runs, because closing files may
    // change it; with no number set, "not found" is reported.
    if (!AbrirArqsCad()) {
        // The register or an index cannot be opened: say which, then end.
        const int32_t erro = Err().Number != 0 ? Err().Number : ErroNr::NaoEncontrado;
        // Half-open is not open: the exit keeps no list state for it.
        FecharArqsCad();
        // With the handles at zero, AtualizarLista, CntAz_Click and TbOrd_Click return at once
        // instead of reading closed files.
        NrArqCad = 0;
        NrArqInd = {};
        MsgLin[1] = TradTxtMod("Não foi possível abrir o Cadastro de Pacientes [", DirDados + "ZUVID.DAT", "].");
        MsgLin[2] = MsgErroVB(erro);
        Msg("3", 2, "OK");
        SairPrograma();
        return;
    }
    GrvTrace("InitTBase() 07");
    AjustarLetraTerminal();
    // Work copies, so OrdLista and PosLista keep their values when no stored position can be read.
    int16_t ord = OrdLista;
    int32_t pos = PosLista;
    if (LerPosListaTerm(ord, pos)) {
        // Stored values may no longer fit: an order of 7 becomes 2, and position 350 in a register
        // of 300 becomes 300. An empty register gives position 0.
        OrdLista = std::clamp<int16_t>(ord, 0, 2);
        int32_t total = 0;
        // Asking an index for position 0 returns its number of entries; the real positions start
        // at 1.
        if (LerIndCad(IndNrCad, 0, total)) {
            PosLista = total <= 0 ? 0 : std::clamp<int32_t>(pos, 1, total);
        } else {
            // A count that cannot be read is no empty register: the position as kept, which the
            // list's first refresh limits to the count it reads.
            MsgErroArq(ArqErroCad());
            PosLista = pos;
        }
    }
    GrvTrace("InitTBase() 99");
}

// --- Activation -------------------------------------------------------------------------

void TBase::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    // The work waits until Qt has finished this event, as activation can open dialogs. The second
    // test is needed because the window may have lost the front by then.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !isMinimized())
        QTimer::singleShot(0, this, [this]() {
            if (isActiveWindow()) Form_Activate();
        });
}

// Runs whenever the window comes to the front. emAtivacao_ blocks a nested run: this code
// processes events and may show messages, whose closing activates the window again. Any new exit
// after the flag is set must clear it, or later activations do nothing.
void TBase::Form_Activate() {
    if (emAtivacao_ || FlagSaindo || isMinimized()) return;
    emAtivacao_ = true;
    GrvTrace("TBase!Form_Activate() 00");
    LerTradForm("TBase");
    GrvTrace("TBase!Form_Activate() 01");
    QString acao;
    TBaseFormActivate(acao);
    if (FlagSaindo) {
        emAtivacao_ = false;
        return;
    }
    GrvTrace("TBase!Form_Activate() 02");
    // Just these two buttons carry words and need translating; the others show a single letter.
    CntAz[0]->SetCaption(TradTxtFrm("Início"));
    CntAz[27]->SetCaption(TradTxtFrm("Fim"));
    GrvTrace("TBase!Form_Activate() 03");
    AjustarAltura();
    GrvTrace("TBase!Form_Activate() 04");
    // Set only at the first activation, when VerifBackup asks for it. The backup starts here,
    // after the captions and height are settled, so that it opens over a finished window.
    if (acao == "MnUtlBkp_Click") MnUtlBkp_Click();
    GrvTrace("TBase!Form_Activate() 99");
    emAtivacao_ = false;
}

// Adds the borders, title and menu in pixels, turned into twips, to a fixed 5970, which is 20 more
// than the body. With border 1, title 23, menu 20 and 15 twips per pixel: 47 * 15 + 5970 = 6675.
void TBase::AjustarAltura() {
    // The outer height in twips.
    SetHeight((2.0 * LargBorda + AltTitulo + AltMenu + 2) * TwipsY + 5970);
}

void TBase::CntDataHora_DblClick() { MnUtlHor_Click(); }

// Returning true ends the handling of the double click; other events go on to the base form.
bool TBase::eventFilter(QObject* obj, QEvent* e) {
    if (obj == CntDataHora && e->type() == QEvent::MouseButtonDblClick) {
        CntDataHora_DblClick();
        return true;
    }
    return Form::eventFilter(obj, e);
}

// The first activation finishes the start and runs the checks that may show messages; later ones
// only refresh the list and its range. The wish for a backup is returned in acao and carried out
// by the caller.
void TBase::TBaseFormActivate(QString& acao) {
    // Stops at 3, since only the value 1 is tested; the counter cannot overflow however often the
    // window is activated.
    ativacoes_ = std::min(ativacoes_ + 1, 3);
    GrvTrace("TBaseFormActivate() 00");
    if (ativacoes_ == 1) {
        QCoreApplication::processEvents();
        GrvTrace("TBaseFormActivate() 01");
        UpdTbOrd(*this, OrdLista);
        GrvTrace("TBaseFormActivate() 02");
        InitForm(*this);
        MontAtalhosMenu(*this, "Mn");
        MostrarMenus(true);
        SetFontePadrao(TbOrd, false);
        GrvTrace("TBaseFormActivate() 03");
        for (int i = 0; i <= 2; ++i) {
            CntLbTab[i]->SetCaption(TbOrd->tabText(i));
            CntLbTab[i]->setToolTip(TbOrd->toolTip());
        }
        GrvTrace("TBaseFormActivate() 04");
        VerifAno4Dig();
        GrvTrace("TBaseFormActivate() 05");
        VerifEspacoDisco(DirProg, 10);
        VerifEspacoDisco(DirDados, 10);
        GrvTrace("TBaseFormActivate() 07");
        GrvTrace("TBaseFormActivate() 08");
        VerifLogotipo();
        GrvTrace("TBaseFormActivate() 09");
        GrvTrace("TBaseFormActivate() 10");
        VerifInicio();
        GrvTrace("TBaseFormActivate() 11");
        if (VerifBackup()) acao = "MnUtlBkp_Click";
        GrvTrace("TBaseFormActivate() 12");
        GrvLogAtividade("TBase", "Entrando no " + NomeProduto);
        GrvTrace("TBaseFormActivate() 13");
        ErrImg("Chk", "", 0, 0);
        // The first tick comes after a full second, so the handler is called once directly to fill
        // the clock panel now.
        Timer1->start();
        Timer1_Timer();
    }
    if (LetraTerminal == "A") ApagarArq(GetArqZipProg());
    GrvTrace("TBaseFormActivate() 14");
    AtualizarLista(1);
    GrvTrace("TBaseFormActivate() 15");
    update();
    // A count that cannot be read here keeps the range the refresh just set from the count it read.
    if (int32_t total = 0; NrArqInd[0] <= 0 || LerIndCad(IndNrCad, 0, total)) {
        // With no index open the count stays 0 and the range becomes 1 to 1. The flag is needed
        // because a smaller range can push the scroll value down, and that would count as
        // scrolling by the user.
        mudandoScroll_ = true;
        VScroll1->setRange(1, std::max<int32_t>(total, 1));
        mudandoScroll_ = false;
    }
    GrvTrace("TBaseFormActivate() 16");
    FecharSplash();
    CursorPadrao();
    // The hook is emptied before it is called, so it runs once even if it brings about another
    // activation. It comes after the list is drawn and the splash closed.
    if (ativacoes_ == 1 && AoListaMostrada) std::exchange(AoListaMostrada, nullptr)();
    GrvTrace("TBaseFormActivate() 99");
}

// --- List ---------------------------------------------------------------------------------

void TBase::AtualizarLista(int16_t rolar) {
    if (NrArqInd[0] <= 0) return;
    const int32_t total = LerIndLista(0, 0);
    // Shrinking the range can alter the scroll value, and VScroll1_Change would then overwrite
    // PosLista before the list is drawn.
    mudandoScroll_ = true;
    VScroll1->setRange(1, std::max<int32_t>(total, 1));
    mudandoScroll_ = false;
    UpdListaPac(*this, rolar, OrdLista, TopoLista, PosLista);
}

// Row numbers run from 1 to QtdLinhasLista; others give null, so callers must be ready for it.
Surface* TBase::SuperficieLinha(int linha) {
    if (linha < 1 || linha > QtdLinhasLista) return nullptr;
    return &LbNom[linha]->Superficie();
}

void TBase::LinhaDesenhada(int linha) {
    if (linha >= 1 && linha <= QtdLinhasLista) LbNom[linha]->update();
}

int32_t TBase::CorFundoJanela() const { return CorDeQColor(palette().color(QPalette::Window)); }

void TBase::SetCntRegTot(const QString& texto) { CntRegTot->SetCaption(texto); }

int32_t TBase::MaxScroll() const { return VScroll1->maximum(); }

// Moves the scroll bar without starting VScroll1_Change. NomeClick sets the value directly when it
// wants that handler to run.
void TBase::SetValorScroll(int32_t valor) {
    mudandoScroll_ = true;
    VScroll1->setValue(valor);
    mudandoScroll_ = false;
}

// Shows a tab without starting TbOrd_Click; MnArqOrd_Click sets the index directly because there
// the change of order is wanted.
void TBase::SelecionarAba(int aba) {
    mudandoAba_ = true;
    TbOrd->setCurrentIndex(aba);
    mudandoAba_ = false;
}

void TBase::SetCorTitulo(int titulo, int32_t cor) {
    if (titulo >= 0 && titulo <= 2) LbTit[titulo]->SetForeColor(cor);
}

void TBase::RepintarLbTab(int i) {
    if (i < 0 || i > 2) return;
    CntLbTab[i]->update();
}

void TBase::NomeClick(int linha) {
    // A list that cannot be read moves nowhere: its error, and the list stays where it stood.
    int32_t n = 0, slot = 0;
    if (NrArqInd[0] > 0 && !LerIndCad(IndNrCad, 0, n)) return MsgErroArq(ArqErroCad());
    // TopoLista is the number of entries above the first row: with 40 above, row 3 is position 43.
    // The row is limited by the count, so a click on row 5 of a list of two selects the second
    // patient.
    int32_t pos = TopoLista + std::max(0, std::min(linha - 1, n - 1)) + 1;
    pos = std::clamp<int32_t>(pos, 1, std::max(VScroll1->maximum(), 1));
    if (!LerIndCad(OrdLista, pos, slot)) return MsgErroArq(ArqErroCad());
    // The state changes only after both reads have succeeded; the slot read for this position is
    // kept as the current patient in RCadPac.
    PosLista = pos;
    RCadPac = slot;
    UpdCntRegTot(*this, PosLista, n);
    // When the scroll bar already stands at this position, no change event would come and no
    // redraw is needed.
    if (VScroll1->value() != PosLista)
        VScroll1->setValue(PosLista);  // its change event repaints the list
}

// The codes 1 and 2 are those BotaoVB gave the first press. The row is not needed here, as that
// press has already made its patient current.
void TBase::LbNom_DblClick(int) {
    if (BotaoLinha == 1)
        MnFchTra_Click();
    else if (BotaoLinha == 2)
        MnFchCef_Click();
}

// The scroll value is the current patient's position, not that of the top row, so dragging the bar
// moves the selection itself.
void TBase::VScroll1_Change() {
    PosLista = VScroll1->value();
    UpdListaPac(*this, 0, OrdLista, TopoLista, PosLista);
}

// Button 3, for example, searches for character 67, C, in the current order. When the search gives
// no position the list stays as it was; otherwise the patient found is asked for at the top.
void TBase::CntAz_Click(int k) {
    if (NrArqInd[0] <= 0) return;
    if (k == 0) {
        PosLista = 1;
    } else if (k == 27) {
        // The count is also the last position, so it is read straight into PosLista.
        if (!LerIndCad(IndNrCad, 0, PosLista)) return MsgErroArq(ArqErroCad());
    } else if (!LocLetraLista(static_cast<int16_t>(64 + k), OrdLista, PosLista)) {
        return;
    }
    UpdListaPac(*this, -1, OrdLista, TopoLista, PosLista);
    UpdTbOrd(*this, OrdLista);
}

// Keeps the same patient selected when the order changes: the old index gives the slot, the slot
// gives the record, and its name, surname or number is looked up in the new index. OrdLista is
// still the old order until that search has succeeded.
void TBase::TbOrd_Click() {
    if (NrArqInd[0] <= 0) return;
    int32_t slot = 0, total = 0;
    RegCad reg;
    bool lido = LerIndCad(OrdLista, PosLista, slot) && LerTotalCad(total);
    // Guards the record read against a slot outside 1 to total. With no valid slot, as in an empty
    // list, nothing is searched and the order changes with the position kept.
    const bool valido = lido && slot > 0 && slot <= total;
    if (valido) lido = LerRegCad(slot, reg);
    int32_t pos = PosLista;
    int16_t achou = 0;
    // Tabs and orders are numbered differently: tab 0 is names, order 1; tab 1 surnames, order 2;
    // tab 2 numbers, order 0.
    const int16_t ordem = OrdemDaAba(TbOrd->currentIndex());
    if (valido && lido) {
        if (ordem == IndNome) {
            lido = LocIndNome(RTrimBr(reg.NomC), pos, achou);
        } else if (ordem == IndSobrenome) {
            // Two patients can share surname and name, so the position found by text is followed
            // by a search for the slot itself.
            lido = LocIndSobrenome(reg.Sobr, RTrimBr(reg.NomC), pos, achou) && LocPosIndCad(slot, IndSobrenome, pos);
        } else {
            lido = LocIndNrCad(reg.NrCd, IndNrCad, pos, achou);
        }
    }
    if (!lido) {
        // The patient's place in the other order is not known: its file's error, and the list
        // keeps its order and patient.
        MsgErroArq(ArqErroCad());
        // The tab bar has already moved to the clicked tab, so it is updated again from the
        // unchanged OrdLista.
        UpdTbOrd(*this, OrdLista);
        return;
    }
    OrdLista = ordem;
    PosLista = pos;
    UpdListaPac(*this, 0, OrdLista, TopoLista, PosLista);
    UpdTbOrd(*this, OrdLista);
}

void TBase::Form_KeyDown(int& keyCode, int& shift) {
    // Esc closes the program for the master user only; Ctrl+K is the menu's calculator.
    const TeclasUtil teclas{.Esc = FlagMaster ? std::function<void()>([this] { MnArqSai_Click(); }) : nullptr,
                            .Ajuda = [this] { MnAjuTop_Click(); },
                            .Calculadora = false};
    if (TeclaUtil(keyCode, shift, teclas)) return;
    // Puts the modifier and the key into one number: Ctrl is 2 and K is 75, hence 2075 below. Keys
    // with Shift, such as 1033 for Shift+Page Up, match no case. Setting keyCode to 0 marks the
    // key as used.
    const int k = shift * 1000 + keyCode;
    // The limits of the list are left to UpdListaPac: Page Up from position 5 asks for -11.
    auto mover = [this](int32_t pos) {
        PosLista = pos;
        UpdListaPac(*this, 0, OrdLista, TopoLista, PosLista);
    };
    switch (k) {
        // F12 shows the register slot of the current patient, or 0 when no index is open.
        case 123: {
            keyCode = 0;
            int32_t slot = 0;
            if (NrArqInd[0] > 0 && !LerIndCad(OrdLista, PosLista, slot)) {
                MsgErroArq(ArqErroCad());
                break;
            }
            MsgLin[1] = "RCAD = " + StrLng(slot);
            Msg("1", 1, "OK");
            break;
        }
        case 33: keyCode = 0; mover(PosLista - 16); break;
        case 34: keyCode = 0; mover(PosLista + 16); break;
        // End uses the count as the last position; a failed count must not reach mover, where its
        // 0 would pass for a position.
        case 35: {
            keyCode = 0;
            int32_t total = 0;
            if (NrArqInd[0] > 0 && !LerIndCad(IndNrCad, 0, total))
                MsgErroArq(ArqErroCad());
            else
                mover(total);
            break;
        }
        case 36: keyCode = 0; mover(1); break;
        case 38: keyCode = 0; mover(PosLista - 1); break;
        case 40: keyCode = 0; mover(PosLista + 1); break;
        // The left and right arrows are swallowed, so they reach no other control.
        case 37:
        case 39: keyCode = 0; break;
        case 13: keyCode = 0; MnFchCad_Click(); break;
        // The menu keys.
        case 113: keyCode = 0; MnArqOrd_Click(); break;
        case 116: keyCode = 0; MnArqLoc_Click(); break;
        case 117: keyCode = 0; MnArqLsb_Click(); break;
        case 2075: keyCode = 0; MnUtlCal_Click(); break;
        default:
            // A plain letter key acts as its button: C is 67 and becomes button 3. Shift+C gives
            // 1067 and is ignored.
            if (k >= 65 && k <= 90) {
                keyCode = 0;
                CntAz_Click(k - 64);
            }
            break;
    }
}

// --- Clock ---------------------------------------------------------------------------------

void TBase::Timer1_Timer() {
    // Besides the clock, each tick flashes the front window while its title ends with the
    // read-only suffix. The suffix is matched as text, so it must be the same one that was put
    // into the title.
    CntDataHora->SetCaption(TextoRelogio());
    QWidget* ativa = JanelaAtiva();
    const QString sufixo = TxtSomenteConsulta.isEmpty() ? QString("  (SOMENTE CONSULTA)") : TxtSomenteConsulta;
    if (ativa != nullptr && ativa->windowTitle().endsWith(sufixo)) {
        // The hook takes precedence when one is installed; otherwise Qt's own alert is used for
        // 500 milliseconds.
        if (PiscarJanela)
            PiscarJanela(ativa);
        else
            QApplication::alert(ativa, 500);
    }
}

// --- Menus ------------------------------------------------------------------------------------

void TBase::MnArqSai_Click() {
    if (FlagSaindo) return;
    // The master user is not asked: the answer is filled in as if given, and both cases end at the
    // same test below. The text must match the first button of the question exactly.
    if (FlagMaster != 0) {
        Resposta = "Sim";
    } else {
        MsgLin[1] = TradTxtFrm("Sair do " + TitProduto);
        Msg("2", 1, "Sim,não");
    }
    if (Resposta == "Sim") SairPrograma();
}

// The close button goes through the same question as the menu entry. If the user declines,
// FlagSaindo stays unset and the event is ignored, which keeps the window open; during an exit
// already under way it is accepted at once.
void TBase::closeEvent(QCloseEvent* e) {
    if (FlagSaindo) {
        e->accept();
        return;
    }
    MnArqSai_Click();
    if (FlagSaindo)
        e->accept();
    else
        e->ignore();
}

void TBase::reject() {
    // Esc is the key handler's; the window only closes through the exit procedure.
    if (FlagSaindo) Form::reject();
}

void TBase::MnArqOrd_Click() {
    // 0 number -> tab 0 names, 1 names -> tab 1 surnames, 2 surnames -> tab 2 number.
    const int aba = std::clamp<int>(OrdLista, 0, 2);
    // Qt emits no change signal when the index is already set, so the handler is then called
    // directly.
    if (TbOrd->currentIndex() == aba)
        TbOrd_Click();
    else
        TbOrd->setCurrentIndex(aba);
}

void TBase::MnArqLoc_Click() {
    GetDireitoModulo("FchCad");
    LocalizarPac(*this, OrdLista, TopoLista, PosLista);
}

void TBase::MnArqLsb_Click() { LocPacParcial(*this, OrdLista, TopoLista, PosLista); }

void TBase::MnArqExc_Click() {
    // The lumeno:: prefix picks the free function; without it the member would call itself without
    // end. The list is refreshed only when that function returns true.
    if (lumeno::MnArqExc_Click()) AtualizarLista(0);
}

void TBase::MnArqPci_Click() { ImpTodosDadosPac(); }

void TBase::MnArqChk_Click() {
    ParmInt[1] = 0;
    // Other workstations see the maintenance marker while the checkup is open here.
    MarcarManutencao(true);
    // The marker is lowered on the next line, so this call has to last until the checkup window
    // closes.
    FrmOpenLock(DirRede + "ARQCHK.LOK", "ArqChk", "ArqChk", this);
    MarcarManutencao(false);
}

// The list is redrawn only when the form reports that the patient is absent, since the row shown
// is then out of date.
void TBase::AbrirFichaPac(const QString& nome) {
    if (FrmOpen(nome, nome, this) == FrmPacienteAusente) AtualizarLista(0);
}
void TBase::MnFchCad_Click() { AbrirFichaPac("FchCad"); }
void TBase::MnFchImg_Click() { AbrirFichaPac("FchImg"); }
void TBase::MnFchTra_Click() { AbrirFichaPac("FchTra"); }
void TBase::MnFchCef_Click() { AbrirFichaPac("FchCef"); }

void TBase::MnUtlCld_Click() {
    ParmInt[1] = 0;
    // The pointer owns the dialog and destroys it on return, which works because AbrirModal holds
    // the code here until the dialog closes.
    std::unique_ptr<QDialog> w = CriarJanela("Calendar", this);
    AbrirModal(*w);
}

void TBase::MnUtlCal_Click() {
    std::unique_ptr<QDialog> w = CriarJanela("UtlCal", this);
    CentrarSobre(*w, this);
    AbrirModal(*w);
}

void TBase::MnUtlHor_Click() { FrmOpenLock(DirRede + "UtlHor.LOK", "", "UtlHor", this); }

void TBase::MnCnfPrn_Click() {
    // Without a usable printer the settings window is not opened.
    if (!VerifImpressora()) return;
    FrmOpenLock(DirRede + "CnfPrn.LOK", "CnfPrn", "CnfPrn", this);
}

void TBase::MnAjuAju_Click() {
    // The help on using help belonged to the system's help viewer, which this platform
    // lacks: say so rather than do nothing.
    VerifDisponivel(TradTxtFrm("A Ajuda sobre como usar a Ajuda"), -1);
}
void TBase::MnAjuTop_Click() { AjudaForm(0); }
void TBase::MnAjuLoc_Click() { AjudaLocalizar(); }

void TBase::MnAjuSob_Click() {
    std::unique_ptr<QDialog> w = CriarJanela("HlpSob", this);
    AbrirModal(*w);
}

void TBase::GrvPosicao() { GrvPosForm(*this); }

// --- Load helpers -------------------------------------------------------------------------

void MontTiposExame() {
    // The arrays are used from 1 to 5, while the split list counts from 0, hence i - 1: "LAT" and
    // "Lateral" both go to index 1. Codes stay fixed and names are translated when this runs, so
    // it has to be called after the language texts are loaded.
    const QStringList cod = QString("LAT FRO MOD CAR SOR").split(' ');
    const char* nomes[5] = {"Lateral", "Frontal", "Modelo", "Carpal", "Sorriso"};
    for (int i = 1; i <= 5; ++i) {
        TipoExameCod[i] = cod[i - 1];
        TipoExameNome[i] = TradTxtFrm(QString::fromLatin1(nomes[i - 1]));
    }
}

void MontEmpresa() {
    // The maker's lines of the about box, the same for Portuguese and Spanish: neutral
    // contact lines, never an address or a number that could be someone's.
    for (int i = 0; i <= 1; ++i) {
        EmpresaNome[i] = "Korvane";
        EmpresaEndereco[i] = QString::fromUtf8("Atendimento pelo revendedor autorizado");
        EmpresaFone[i] = "Suporte: consulte o revendedor";
        EmpresaFax[i].clear();
        EmpresaHomePage[i].clear();
        EmpresaEmail[i].clear();
    }
}

void InstalarComponente(const QString&, const QString&, bool) {
    // The handheld-connection control has no system folder to be renamed and registered
    // in on this platform; the step stays so that the start keeps its order.
}

}  // namespace lumeno
