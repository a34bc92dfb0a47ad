/*
 * Lets the user choose the data folder and switches the running program to it. Picking a drive
 * fills the folder list through MostrarPasta, and a change of selection runs MostrarDirNovo, which
 * shows the folder and its patient count. Ok_Click stores the folder in the shared globals and
 * then reloads what depends on it, in a fixed order. Ca_Click keeps the current folder if it is
 * usable and otherwise ends the program. AbrirCnfKdd runs the dialog modally, and CnfKddAberto
 * tells other code that one exists.
 */
#include "app/CnfKdd.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/TBase.h"
#include "app/data_folder.h"
#include "app/exit.h"
#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/translation.h"
#include "kit/control_helpers.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/modal.h"
#include "kit/positions.h"
#include "kit/utils.h"
#include "register/windows/patient_list.h"
#include "report/engine/field_dict.h"

namespace lumeno {
namespace {
// Set by the constructor and cleared by the destructor, so it stays set for a while after the
// dialog has closed.
CnfKdd* g_aberto = nullptr;

// The drives the drive layer maps (LUMENO_DRIVE_<letter>), then the root.
QStringList Drives() {
    QStringList d;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (!PastaDoDrive(QChar(c)).isEmpty()) d << QString(QChar(c)) + ":";
    // The root is added without a test, so the list is never empty.
    d << "/";
    return d;
}
}  // namespace

bool CnfKddAberto() { return g_aberto != nullptr; }

CnfKdd::CnfKdd(QWidget* pai) : Form("CnfKdd", pai) {
    g_aberto = this;
    SetCaption("Selecionar Diretório de Dados");
    KeyPreview = true;
    auto* lay = new QHBoxLayout(this);
    auto* esq = new QVBoxLayout;
    CntAtual = Novo<Panel>("CntAtual");
    Drive1 = Novo<ComboBox>("Drive1");
    Dir1 = Novo<ListBox>("Dir1");
    CntNovo = Novo<Panel>("CntNovo");
    auto* linhaTot = new QHBoxLayout;
    CntRegTot = Novo<Panel>("CntRegTot");
    LbPacientes = Novo<Label>("LbPacientes");
    LbPacientes->SetCaption("de Pacientes");
    linhaTot->addWidget(CntRegTot);
    linhaTot->addWidget(LbPacientes);
    esq->addWidget(CntAtual);
    esq->addWidget(Drive1);
    esq->addWidget(Dir1);
    esq->addWidget(CntNovo);
    esq->addLayout(linhaTot);
    auto* dir = new QVBoxLayout;
    Ok = Novo<CommandButton>("Ok");
    Ok->SetCaption("OK");
    Ca = Novo<CommandButton>("Ca");
    Ca->SetCaption("Cancelar");
    Ca->Cancel = true;
    Aj = Novo<CommandButton>("Aj");
    Aj->SetCaption("Ajuda");
    dir->addWidget(Ok);
    dir->addWidget(Ca);
    dir->addWidget(Aj);
    dir->addStretch();
    lay->addLayout(esq, 1);
    lay->addLayout(dir);
    resize(520, 360);

    for (const QString& d : Drives()) Drive1->AddItem(d);
    // With FrmEditavel at 0 the folder cannot be changed; cancel and help are left out of this
    // call and stay as they are.
    HabilitarCtls(FrmEditavel != 0, Dir1, Drive1, Ok);
    CntAtual->SetCaption(TirarBarraDir(CaminhoReal(DirDados)));
    if (!DirDados.isEmpty()) MostrarPasta(DirDados);
    dirInicial_ = DirDados;
    // Called directly because the signals are connected further down, so the selection made by
    // MostrarPasta has not reached Dir1_Change.
    MostrarDirNovo();

    QObject::connect(Ok, &QPushButton::clicked, this, [this]() { Ok_Click(); });
    QObject::connect(Ca, &QPushButton::clicked, this, [this]() { Ca_Click(); });
    QObject::connect(Aj, &QPushButton::clicked, this, [this]() { Aj_Click(); });
    // The activated signal also comes when the same entry is picked again, so a drive that failed
    // can be retried; setting the combo from code does not trigger it.
    QObject::connect(Drive1, &QComboBox::activated, this, [this]() { Drive1_Change(); });
    QObject::connect(Dir1, &QListWidget::currentRowChanged, this, [this]() { Dir1_Change(); });
    // The path is built as a new string before the call, because MostrarPasta clears the list and
    // the clicked item goes with it.
    QObject::connect(Dir1, &QListWidget::itemDoubleClicked, this,
                     [this](QListWidgetItem* it) { MostrarPasta(it->text() + "/"); });
    InitForm(*this);
}

void CnfKdd::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    Form_Activate();
}

void CnfKdd::Form_Activate() {
    LerTradForm("CnfKdd");
    CursorPadrao();
}

// Closing shows the hourglass; the main window sets the pointer back when it is active again.
void CnfKdd::done(int r) {
    Form::done(r);
    CursorAmpulheta();
}

CnfKdd::~CnfKdd() {
    // The test keeps a second dialog, opened in the meantime, registered when an earlier one is
    // destroyed.
    if (g_aberto == this) g_aberto = nullptr;
}

// For "/dados/kdd/" the list gets "/dados" and then its sub-folders; the entry "/dados/kdd" plus
// "/" equals the argument and is selected.
void CnfKdd::MostrarPasta(const QString& pasta) {
    const QString alvo = pasta;  // with "/": selects itself; without: nothing matches
    const QString pai = GetDirPai(TirarBarraDir(pasta));
    Dir1->Clear();
    const QString realPai = CaminhoReal(pai.isEmpty() ? QString("/") : pai);
    QDir d(realPai);
    // Stripping the slash from the root leaves nothing, so the root is entered as "/", the one
    // entry that keeps its slash.
    Dir1->AddItem(TirarBarraDir(AddBarraDir(realPai)).isEmpty() ? QString("/") : TirarBarraDir(AddBarraDir(realPai)));
    const QStringList subs = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& s : subs) Dir1->AddItem(AddBarraDir(realPai) + s);
    for (int i = 0; i < Dir1->ListCount(); ++i)
        if (AddBarraDir(Dir1->List(i)) == alvo) Dir1->SetListIndex(i);
}

QString CnfKdd::DirSelecionado() const {
    const int i = Dir1->ListIndex();
    if (i < 0) return {};
    const QString e = Dir1->List(i);
    // "/dados" becomes "/dados/", while the root "/" is returned as it is. Callers append file
    // names directly and rely on the ending slash.
    return e.size() >= 4 || !e.endsWith('/') ? AddBarraDir(e) : e;
}

void CnfKdd::MostrarDirNovo() {
    const int i = Dir1->ListIndex();
    CntNovo->SetCaption(i >= 0 ? Dir1->List(i) : QString());
    const QString pasta = DirSelecionado();
    // ZUVID.INM marks a folder that holds a register. A negative count is treated as a failed read
    // and shown as invalid; 0 is a valid count.
    if (!pasta.isEmpty() && Filexist(pasta + "ZUVID.INM")) {
        CntNovo->SetEnabled(true);
        const int32_t n = LerTotPacientes(pasta);
        CntRegTot->SetCaption(n >= 0 ? QString::number(n) : TradTxtFrm("Dir. Inválido"));
        CntRegTot->SetFontSize(12);
    } else {
        CntNovo->SetEnabled(false);
        CntRegTot->SetCaption(TradTxtFrm("Dir. Inválido"));
        CntRegTot->SetFontSize(8);
    }
}

void CnfKdd::Drive1_Change() {
    const QString d = Drive1->Text();
    // Entries are either "/" or a letter with a colon, so the first character is enough to look up
    // the folder.
    QString pasta = d == "/" ? QString("/") : PastaDoDrive(d.at(0));
    if (!pasta.isEmpty()) VerifDriveGravavel(pasta);
    // Tested right after the drive check: if the program is already on its way out, the dialog
    // closes without a message.
    if (FlagSaindo) {
        reject();
        return;
    }
    // On a failed access the folder list keeps its former contents, because MostrarPasta is not
    // reached.
    if (pasta.isEmpty() || AtributosArq(CaminhoReal(pasta)) < 0) {
        MsgLin[1] = TradTxtMod("Ocorreu um erro de acesso ao");
        MsgLin[2] = TradTxtMod("drive ou ao disquete, verifique.");
        Msg("1", 2, "OK");
        return;
    }
    MostrarPasta(pasta);
}

// A refused folder leaves the globals untouched and the dialog open. Otherwise DirDados and
// DirRede are set first, since the calls that follow work on the new folder.
void CnfKdd::Ok_Click() {
    const QString pasta = DirSelecionado();
    if (pasta.isEmpty() || !PastaDadosAceita(pasta)) {
        MsgLin[1] = TradTxtMod("Este diretório é inválido.");
        MsgLin[2] = TradTxtMod("Escolha um diretório válido.");
        Msg("1", 2, "OK");
        return;
    }
    DirDados = pasta;
    DirRede = pasta + "REDE/";
    CriarDir(DirRede);
    DirDadosAceito = true;
    IniciarDirDados();
    // accept() goes through done(), which puts up the hourglass, and the dialog object stays
    // alive, so the reload below runs with the window already closed.
    accept();
    // The status and observation captions of the new folder, before the register opens there.
    LerTitCamposFch();
    InitTBase();
    HookDirDados(0);
    PosLista = 1;
    // The new list starts at position 1; without a main window there is nothing to refresh.
    if (TBase* t = TBaseAtual()) UpdListaPac(*t, 0, OrdLista, TopoLista, PosLista);
}

void CnfKdd::Ca_Click() {
    // Leaving the folder unchanged is allowed only if it is writable and has its ZUVID.DAT.
    // Failing either, the dialog closes and the program is ended.
    if (DirGravavel(DirDados) && Filexist(DirDados + "ZUVID.DAT")) {
        reject();
        return;
    }
    reject();
    SairPrograma();
}

void CnfKdd::Aj_Click() { AjudaForm(0); }

void CnfKdd::Form_KeyDown(int& keyCode, int& shift) {
    FiltrarTeclasF(FrmEditavel != 0, keyCode, shift);
    // Holds -1 when Shift is the only modifier down, otherwise 0.
    EnterVolta = (shift == 1) ? -1 : 0;
    TeclasUtil t;
    t.Esc = [this] { Ca_Click(); };
    t.Ajuda = [this] { Aj_Click(); };
    TeclaUtil(keyCode, shift, t);
}

void CnfKdd::Form_KeyPress(int& keyAscii) { EnterProxCampo(*this, keyAscii); }

void AbrirCnfKdd() {
    CnfKdd dlg(TBaseAtual());
    CentrarSobre(dlg, TBaseAtual());
    AbrirModal(dlg);
    // Pending events are handled while dlg still exists, so CnfKddAberto answers true during this
    // call.
    QCoreApplication::processEvents();
}

}  // namespace lumeno
