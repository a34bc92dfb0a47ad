/*
 * Lets the user choose the folder a package is written to or read from, and turns down folders
 * that must not hold one. The caller fills the Parm globals before constructing the window;
 * Form_Load copies the request out of them, because Ok_Click and Ca_Click put the answers in the
 * same slots. Opening a folder goes through SetPasta, which rebuilds the folder list and then
 * calls CbDir_Click to list the matching files and refresh the version 5 boxes. Moving the
 * highlight calls CbDir_Click alone, so the highlighted folder, which Pasta() returns, can differ
 * from the opened one in aberta_. Ok_Click checks that folder with DireOkPasta before it accepts.
 */
#include "register/windows/ImpExp.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/translation.h"
#include "kit/controls.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/modal.h"
#include "kit/utils.h"
#include "platform/drives.h"

namespace lumeno {

namespace {

// Canonical components of a path (links resolved as far as the path exists).
QStringList Componentes(const QString& pasta) {
    // cleanPath drops a trailing slash, so the loop below gets a real last name from fileName()
    // and not an empty one.
    QString p = QDir::cleanPath(QDir(CaminhoReal(pasta)).absolutePath());
    QString resto;
    // The deepest existing folder is made canonical; the rest is kept as written.
    while (!QFileInfo::exists(p) && p != "/" && !p.isEmpty()) {
        // With /home/ana/novo/x where only /home/ana exists, resto grows to "/x" and then
        // "/novo/x" while p shrinks to /home/ana.
        resto = "/" + QFileInfo(p).fileName() + resto;
        p = QFileInfo(p).path();
    }
    const QString can = QFileInfo(p).canonicalFilePath();
    // Skipping empty parts makes the root an empty list, which DireOkPasta relies on, and absorbs
    // the double slash when "/" is joined to resto.
    return (can.isEmpty() ? p : can + resto).split('/', Qt::SkipEmptyParts);
}

// Compares whole components, so /usr2 is not inside /usr as a plain text prefix would say. A
// folder counts as inside itself, and an empty base holds every folder.
bool Dentro(const QStringList& f, const QStringList& base) {
    if (f.size() < base.size()) return false;
    for (int i = 0; i < base.size(); ++i)
        if (f[i] != base[i]) return false;
    return true;
}

// The first line of the refusal is common to the callers; each passes the end of the sentence with
// the folder's name. Both lines go through the shared MsgLin array, so nothing may overwrite it
// before Msg.
void MsgRecusa(const QString& linha2) {
    MsgLin[1] = TradTxtMod("Você não pode exportar dados de um paciente para a");
    MsgLin[2] = linha2;
    Msg("2", 2, "OK");
}

}  // namespace

const QStringList& PastasDoSistema() {
    static const QStringList p = {"/bin", "/boot", "/dev", "/etc", "/lib", "/lib32", "/lib64", "/proc",
                                  "/run", "/sbin", "/sys", "/usr", "/var"};
    return p;
}

bool DireOkPasta(const QString& pasta) {
    const QStringList f = Componentes(pasta);
    // The root has no components. It is settled first and returns at once, while the later checks
    // only clear ok and go on, so one folder can bring up more than one message.
    if (f.isEmpty()) {
        MsgLin[1] = TradTxtMod("Você não pode exportar dados de um paciente");
        MsgLin[2] = TradTxtMod("para a pasta que é raiz do Windows [") + "/].";
        Msg("2", 2, "OK");
        return false;
    }
    bool ok = true;
    // Only the program folder itself is refused here: the lists must be equal, so a subfolder of
    // it passes this check. The data folder below is refused with everything under it.
    if (!DirProg.isEmpty() && f == Componentes(DirProg)) {
        MsgRecusa(TradTxtMod("pasta do ") + NomeProduto + " [" + DirProg + "].");
        ok = false;
    }
    if (!DirDados.isEmpty() && Dentro(f, Componentes(DirDados))) {
        MsgRecusa(TradTxtMod("pasta de dados do ") + NomeProduto + " [" + DirDados + "].");
        ok = false;
    }
    for (const QString& s : PastasDoSistema()) {
        // Each system folder is compared both with its links resolved and as written, so it
        // matches whether or not its name is a link on this machine.
        if (Dentro(f, Componentes(s)) || Dentro(f, s.split('/', Qt::SkipEmptyParts))) {
            MsgRecusa(TradTxtMod("pasta do Windows nem para uma pasta que esteja dentro dela."));
            ok = false;
            // One message is enough: where /bin is a link to /usr/bin, a folder in there would
            // match both /bin and /usr.
            break;
        }
    }
    // The staging folders of the exports and imports (one per process).
    const QStringList tmp = Componentes(QDir::tempPath());
    // The size test comes first because it guarantees that f[tmp.size()] exists. With /tmp as the
    // temporary folder, /tmp/lumeno-pacote-1/x is refused, while /tmp and /tmp/outros pass.
    if (f.size() > tmp.size() && Dentro(f, tmp) && f[tmp.size()].startsWith("lumeno-pacote-")) {
        MsgRecusa("pasta temporária do " + NomeProduto + " [" + pasta + "].");
        ok = false;
    }
    return ok;
}

ImpExp::ImpExp(QWidget* parent) : Form("ImpExp", parent) {
    BorderStyle = 3;
    // Works out to 616 by 223 pixels.
    setFixedSize(9240 / 15, 3345 / 15);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QHBoxLayout(this);

    // The kit's frames: each title on its box's top line. Unnamed, as the translation table
    // finds their captions by text.
    auto frame = [this](const QString& titulo) {
        auto* f = Novo<Frame>(QString());
        f->SetCaption(titulo);
        return f;
    };
    auto* esq = new QVBoxLayout;
    auto* SSFrame1 = frame("Unidades de Disco:");
    CbDrv = Novo<ComboBox>("CbDrv", -1, SSFrame1);
    (new QVBoxLayout(SSFrame1))->addWidget(CbDrv);
    auto* SSFrame2 = frame("Pastas ou Diretórios:");
    CbDir = Novo<ListBox>("CbDir", -1, SSFrame2);
    (new QVBoxLayout(SSFrame2))->addWidget(CbDir);
    esq->addWidget(SSFrame1);
    esq->addWidget(SSFrame2);
    raiz->addLayout(esq);
    // The columns' widths in the standard font: the lists' titles at the left and in the middle,
    // the rest for the zip choice, the older-package boxes and the three buttons side by side.
    for (Frame* f : {SSFrame1, SSFrame2}) f->setFixedWidth(Px(2775));

    auto* meio = new QVBoxLayout;
    FrFile = frame("Arquivos compactados");
    File = Novo<ListBox>("File", -1, FrFile);
    (new QVBoxLayout(FrFile))->addWidget(File);
    FrNova = frame("");
    NovaPasta = Novo<CommandButton>(QString(), -1, FrNova);
    NovaPasta->SetCaption("Criar Nova Pasta");
    (new QVBoxLayout(FrNova))->addWidget(NovaPasta);
    meio->addWidget(FrFile);
    meio->addWidget(FrNova);
    raiz->addLayout(meio);
    for (Frame* f : {FrFile, FrNova}) f->setFixedWidth(Px(2550));

    auto* dir = new QVBoxLayout;
    FrAnp = frame("");
    auto* la = new QVBoxLayout(FrAnp);
    auto rotulo = [this](const QString& texto, QWidget* pai) {
        auto* l = Novo<Label>(QString(), -1, pai);
        l->SetCaption(texto);
        return l;
    };
    OpZip[0] = Novo<OptionButton>(QString(), 0, FrAnp);
    OpZip[0]->SetCaption("Formato Antigo");
    OpZip[1] = Novo<OptionButton>(QString(), 1, FrAnp);
    OpZip[1]->SetCaption("Formato Novo");
    la->addWidget(OpZip[0]);
    la->addWidget(rotulo("(Não Compactado *.*)", FrAnp));
    la->addWidget(OpZip[1]);
    la->addWidget(rotulo("(Compactado *.ZIP)", FrAnp));
    FrVer5 = frame("Esta pasta contem:");
    auto* lv = new QVBoxLayout(FrVer5);
    CkCad5 = Novo<CheckBox>(QString(), -1, FrVer5);
    CkCad5->SetCaption("Cadastro da Versão 5");
    CkImg5 = Novo<CheckBox>(QString(), -1, FrVer5);
    CkImg5->SetCaption("Imagens da Versão 5");
    CkTra5 = Novo<CheckBox>(QString(), -1, FrVer5);
    CkTra5->SetCaption("Traçado da Versão 5");
    for (CheckBox* c : {CkCad5, CkImg5, CkTra5}) {
        SetCorLegenda(*c, {QPalette::WindowText, QPalette::ButtonText}, Qt::red);
        lv->addWidget(c);
    }
    auto* Frame3D3 = new QWidget(this);
    auto* lb = new QHBoxLayout(Frame3D3);
    lb->setContentsMargins(0, 0, 0, 0);
    auto botao = [this, Frame3D3, lb](const QString& caption) {
        auto* b = Novo<CommandButton>(QString(), -1, Frame3D3);
        b->SetCaption(caption);
        b->setMinimumWidth(1);  // the three share the column's width
        lb->addWidget(b);
        return b;
    };
    Ok = botao("OK");
    Ca = botao("Cancelar");
    Aj = botao("Ajuda");
    dir->addWidget(FrAnp);
    dir->addWidget(FrVer5);
    dir->addWidget(Frame3D3);
    raiz->addLayout(dir);

    // activated fires for the user's choices and not for setCurrentIndex, so SetPasta can move the
    // drive list without coming back here.
    connect(CbDrv, &QComboBox::activated, this, [this] { CbDrv_Change(); });
    // A click or an arrow key highlights a folder; a double click (or Enter) opens it.
    connect(CbDir, &QListWidget::currentRowChanged, this, [this] { CbDir_Click(); });
    // The path is taken out of the item as a string of its own before SetPasta runs, since
    // rebuilding the list deletes the item.
    connect(CbDir, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* it) { SetPasta(it->data(Qt::UserRole).toString()); });
    connect(File, &QListWidget::itemDoubleClicked, this, [this] { Ok_Click(); });
    connect(File, &QListWidget::currentRowChanged, this, [this] { UpdFrVer5(); });
    NovaPasta->Click = [this] { NovaPasta_Click(); };
    for (OptionButton* o : OpZip) o->Click = [this] { OpZip_Click(); };
    Ok->Click = [this] { Ok_Click(); };
    Ca->Click = [this] { Ca_Click(); };
    Aj->Click = [this] { Aj_Click(); };
    // Must stay last: it fills and sets the controls created above.
    Form_Load();
}

void ImpExp::Form_Load() {
    InitForm(*this);
    // These boxes report what UpdFrVer5 finds in the folder; the user cannot tick them.
    for (CheckBox* c : {CkCad5, CkImg5, CkTra5}) c->setEnabled(false);
    setWindowTitle(ParmStr[0]);
    inicio_ = ParmStr[1];
    zip_ = ParmInt[1];
    ajuda_ = ParmLng[2];
    modo_ = ParmStr[3].toUpper();
    // The label file is listed beside the caller's pattern: "*.ZIP" becomes "*.ZIP;DSKKV-01.LBL".
    // An empty pattern leaves the label alone, as CbDir_Click skips empty parts.
    padrao_ = ParmStr[4] + ";DSKKV-01.LBL";
    CbDrv->addItems(UnidadesDisponiveis());
    QString inicio = BarrasNormais(AddBarraDir(inicio_));
    int32_t erro = 0;
    QString real = CaminhoReal(inicio, &erro);
    // An error from CaminhoReal is told to the user as an unavailable drive. A start folder that
    // is merely missing gets no message; both cases fall back to the program's folder, or to the
    // home folder when DirProg is empty.
    if (erro || !QFileInfo(real).isDir()) {
        if (erro) {
            MsgLin[1] = TradTxtMod("O Drive  [") + inicio.left(2) + TradTxtMod("]  não está disponível no momento.");
            MsgLin[2] = TradTxtMod("Insira o disquete e tente novamente.");
            Msg("2", 2, "OK");
        }
        real = DirProg.isEmpty() ? QDir::homePath() : DirProg;
    }
    // Needs the drive list, modo_ and padrao_ set above: it selects a drive, lists files by the
    // pattern and updates the version 5 boxes by the mode.
    SetPasta(real);
    // Both 1 and -1 choose the new format; any other value chooses the old one.
    OpZip[std::abs(zip_) == 1 ? 1 : 0]->setChecked(true);
    FrNova->setVisible(modo_ == "GRV");
    FrAnp->setVisible(modo_ == "GRV");
    OpZip_Click();
    FrVer5Visible(modo_ == "LER");
    UpdFrVer5();
}

// Falls back to the opened folder when the list has no current row.
QString ImpExp::Pasta() const {
    const QListWidgetItem* it = CbDir->currentItem();
    return it ? it->data(Qt::UserRole).toString() : aberta_;
}

void ImpExp::SetPasta(const QString& pasta) {
    aberta_ = AddBarraDir(QDir::cleanPath(CaminhoReal(pasta)));
    // The root would otherwise be "//", and the child paths that EncherPastas builds from aberta_
    // would carry the doubled slash.
    if (aberta_ == "//") aberta_ = "/";
    // The drive list follows the folder: a letter whose folder holds it, else "/".
    int idx = CbDrv->count() - 1;
    // The last entry is left out of the loop because it is the default already in idx. When
    // several letters hold the folder, the last one in the list wins.
    for (int i = 0; i < CbDrv->count() - 1; ++i) {
        const QString raiz = PastaDoDrive(CbDrv->itemText(i)[0]);
        if (!raiz.isEmpty() && aberta_.startsWith(raiz)) idx = i;
    }
    CbDrv->setCurrentIndex(idx);
    EncherPastas();
    // EncherPastas keeps the list's signals blocked, so the files have to be listed by hand here.
    CbDir_Click();
}

// The chain from the root down to the opened folder, each one more indented, then the opened
// folder's subfolders; the opened folder is highlighted.
void ImpExp::EncherPastas() {
    // Without the block, clearing and refilling the list would run CbDir_Click on a half-built
    // list.
    const QSignalBlocker calado(CbDir);
    CbDir->clear();
    const QStyle* estilo = CbDir->style();
    auto incluir = [this](const QString& texto, const QString& caminho, const QIcon& icone) {
        // Created with CbDir as its parent, the item adds itself to the end of the list, which
        // then owns it.
        auto* it = new QListWidgetItem(icone, texto, CbDir);
        it->setData(Qt::UserRole, caminho);
    };
    // For "/home/ana/" the rows are "/", "home" indented by 2 and "ana" by 4, then the subfolders
    // by 6. Each row carries its full path with a final slash, which Pasta() returns.
    const QStringList partes = aberta_.split('/', Qt::SkipEmptyParts);
    const QIcon aberto = estilo->standardIcon(QStyle::SP_DirOpenIcon);
    incluir("/", "/", aberto);
    QString caminho = "/";
    for (int i = 0; i < partes.size(); ++i) {
        caminho += partes[i] + "/";
        incluir(QString(2 * (i + 1), ' ') + partes[i], caminho, aberto);
    }
    // Taken before the subfolders are added, while the last row is still the opened folder.
    const int atual = CbDir->count() - 1;
    const QString recuo(2 * (partes.size() + 1), ' ');
    const QIcon fechado = estilo->standardIcon(QStyle::SP_DirClosedIcon);
    for (const QString& n : QDir(aberta_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        incluir(recuo + n, aberta_ + n + "/", fechado);
    CbDir->setCurrentRow(atual);
}

void ImpExp::CbDrv_Change() {
    const QString t = CbDrv->currentText();
    QString raiz = t == "/" ? QString("/") : PastaDoDrive(t[0]);
    // A drive that is not ready shows the error and opens the fallback folder; SetPasta then moves
    // the drive list to match it.
    if (raiz.isEmpty() || !QFileInfo(raiz).isDir()) {
        Err().Clear();
        DefinirErro(ErroNr::NaoPronto);
        MsgErro();
        raiz = DirProg.isEmpty() ? QDir::homePath() : DirProg;
    }
    SetPasta(raiz);
}

// Lists the highlighted folder, not the opened one, so the files follow the arrow keys before any
// folder is opened.
void ImpExp::CbDir_Click() {
    File->clear();
    QDir d(Pasta());
    const QStringList padroes = padrao_.split(';', Qt::SkipEmptyParts);
    for (const QString& n : d.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        for (const QString& p : padroes) {
            if (CasaCuringa(n, p)) {
                File->addItem(n);
                // A name that fits two patterns is listed once, as the label file would with
                // "*.*".
                break;
            }
        }
    }
    if (File->count() > 0) File->setCurrentRow(0);
    // Also covers a folder with no matching file, where no row gets selected above.
    UpdFrVer5();
}

// The file list can be used in import mode alone; when exporting it just shows what the folder
// holds. The zip choice itself is read later, by Ok_Click.
void ImpExp::OpZip_Click() {
    const bool ler = modo_ == "LER";
    File->setEnabled(ler);
    FrFile->setEnabled(ler);
}

void ImpExp::NovaPasta_Click() {
    MsgLin[1] = TradTxtMod("Digite o Nome da nova Pasta") + "**20";
    MsgEd[1] = "";
    Msg("1", 1, "Criar,Cancelar");
    if (Resposta != "Criar") return;
    const QString nome = MsgEd[1].trimmed();
    const QString path = Pasta() + nome;
    // The check refuses blanks, dots and slashes, so the name stays in this folder.
    if (!VerifNomeArq(nome, TradTxtMod("O nome de Pasta"))) return;
    // mkdir also fails when the folder already exists: the message is shown, and the existing
    // folder is then opened all the same.
    if (!QDir().mkdir(path) || !QFileInfo(path).isDir()) {
        MsgLin[1] = TradTxtMod("Não foi possível criar a pasta:");
        MsgLin[2] = path;
        Msg("2", 2, "OK");
    }
    SetPasta(QFileInfo(path).isDir() ? path : Pasta());
}

// A folder on a lettered drive goes back by its letter: the disk in the drive may change
// while the package is read or written (numbered disks), the letter stays.
static QString ComLetraDrive(const QString& pasta) {
    // If D stands for /media/disco/, "/media/disco/pacotes/" goes back as "D:/pacotes/". The first
    // letter that fits is used, and a folder on no lettered drive is returned as it is.
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString raiz = PastaDoDrive(QChar(c));
        if (!raiz.isEmpty() && pasta.startsWith(raiz)) return QString(QChar(c)) + ":/" + pasta.mid(raiz.size());
    }
    return pasta;
}

void ImpExp::Ok_Click() {
    const QListWidgetItem* sel = File->currentItem();
    const QString arq = (sel && File->count() > 0) ? sel->text() : QString();
    // An import may go on without a file when the folder holds version 5 images or tracings. A
    // version 5 register alone does not do.
    if (modo_ == "LER" && arq.isEmpty() && !CkImg5->isChecked() && !CkTra5->isChecked()) {
        MsgLin[1] = TradTxtMod("Você precisa selecionar um arquivo para Importar");
        Msg("2", 1, "OK");
        return;
    }
    // When exporting, the answer is the option chosen. When importing, it follows the file: none
    // or a .LBL gives 0, and any other, such as a .ZIP, gives 1.
    if (modo_ == "GRV") ParmInt[1] = OpZip[1]->isChecked() ? 1 : 0;
    else ParmInt[1] = arq.isEmpty() || ExtArq(arq).toUpper() == "LBL" ? 0 : 1;
    // A refusal leaves the window open for another choice, with the ParmStr answers not yet
    // written.
    if (!DireOk()) return;
    ParmStr[0] = "OK";
    ParmStr[1] = ComLetraDrive(Pasta());
    ParmStr[2] = arq;
    accept();
}

void ImpExp::Ca_Click() {
    ParmStr[0] = "Cancelar";
    // Gives the caller back its own start folder, whatever was opened meanwhile.
    ParmStr[1] = inicio_;
    reject();
}

void ImpExp::Aj_Click() { AjudaForm(ajuda_); }

bool ImpExp::DireOk() { return DireOkPasta(Pasta()); }

void ImpExp::UpdFrVer5() {
    if (modo_ != "LER") return;
    const QListWidgetItem* sel = File->currentItem();
    // With any file but the label selected, the frame is hidden and the ticks stay as they were;
    // Ok_Click does not depend on them then, as it has a file name.
    if (File->count() > 0 && sel && sel->text().toUpper() != "DSKKV-01.LBL") {
        FrVer5Visible(false);
        return;
    }
    FrVer5Visible(true);
    bool cad = false, img = false, tra = false;
    QDir d(Pasta());
    // Reads all the files, not just those that fit the pattern, and compares them in upper case.
    for (const QString& n0 : d.entryList(QDir::Files)) {
        const QString n = n0.toUpper();
        const QString ext = ExtArq(n);
        if (n == "ZUVID.DAT") cad = true;
        if (ext == "JPG") {
            const QString p8 = n.left(8), p7 = n.left(7);
            // Text comparison tells the two kinds apart: 00000-07.JPG is an image, while
            // 00000-A1.JPG is a tracing, because "A" sorts after "9" and before "Z".
            if (p8 >= "00000-00" && p8 <= "00000-99") img = true;
            if (p7 >= "00000-A" && p7 <= "00000-Z") tra = true;
        }
        if (ext == "DAN") tra = true;
    }
    CkCad5->setChecked(cad);
    CkImg5->setChecked(img);
    CkTra5->setChecked(tra);
}

// The boxes end up shown in either case; as children of the frame they are on screen only when it
// is, so flag decides.
void ImpExp::FrVer5Visible(bool flag) {
    FrVer5->setVisible(flag);
    for (CheckBox* c : {CkCad5, CkImg5, CkTra5}) {
        c->setVisible(false);
        c->setVisible(true);
    }
}

void ImpExp::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    LerTradForm("ImpExp");
    UpdFrVer5();
    CursorPadrao();
}

// The caller's work follows the choice: the hourglass until the program waits for the user again.
void ImpExp::done(int r) {
    Form::done(r);
    int ponteiro = PorPonteiro(Qt::WaitCursor);
    // The zero timer fires once the event loop runs again, after the caller's work. It is tied to
    // qApp because a timer tied to this window would be dropped if the window were destroyed
    // first, leaving the hourglass on.
    QTimer::singleShot(0, qApp, [ponteiro]() mutable { TirarPonteiro(ponteiro); });
}

void ImpExp::Form_KeyDown(int& keyCode, int& shift) {
    FiltrarTeclasF(FrmEditavel != 0, keyCode, shift);
    // Set again at each key, so a Shift held for an earlier key does not linger.
    EnterVolta = shift == 1 ? -1 : 0;
    const TeclasUtil teclas{
        .Esc = [this] { Ca_Click(); }, .Ajuda = [this] { Aj_Click(); }, .Sobre = this, .EscAjudaSemShift = true};
    TeclaUtil(keyCode, shift, teclas);
}

void ImpExp::Form_KeyPress(int& keyAscii) { EnterProxCampo(*this, keyAscii); }

}  // namespace lumeno
