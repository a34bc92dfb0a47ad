#include "register/windows/ImpExp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/translation.h"
#include "kit/controls.h"
#include "kit/modal.h"
#include "kit/utils.h"
#include "kit/window_translation.h"
#include "platform/drives.h"

namespace lumeno {

namespace {

// Canonical components of a path (links resolved as far as the path exists).
QStringList Componentes(const QString& pasta) {
    QString p = QDir::cleanPath(QDir(CaminhoReal(pasta)).absolutePath());
    QString resto;
    // The deepest existing folder is made canonical; the rest is kept as written.
    while (!QFileInfo::exists(p) && p != "/" && !p.isEmpty()) {
        resto = "/" + QFileInfo(p).fileName() + resto;
        p = QFileInfo(p).path();
    }
    const QString can = QFileInfo(p).canonicalFilePath();
    return (can.isEmpty() ? p : can + resto).split('/', Qt::SkipEmptyParts);
}

bool Dentro(const QStringList& f, const QStringList& base) {
    if (f.size() < base.size()) return false;
    for (int i = 0; i < base.size(); ++i)
        if (f[i] != base[i]) return false;
    return true;
}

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
    if (f.isEmpty()) {
        MsgLin[1] = TradTxtMod("Você não pode exportar dados de um paciente");
        MsgLin[2] = TradTxtMod("para a pasta que é raiz do Windows [") + "/].";
        Msg("2", 2, "OK");
        return false;
    }
    bool ok = true;
    if (!DirProg.isEmpty() && f == Componentes(DirProg)) {
        MsgRecusa(TradTxtMod("pasta do ") + NomeProduto + " [" + DirProg + "].");
        ok = false;
    }
    if (!DirDados.isEmpty() && Dentro(f, Componentes(DirDados))) {
        MsgRecusa(TradTxtMod("pasta de dados do ") + NomeProduto + " [" + DirDados + "].");
        ok = false;
    }
    for (const QString& s : PastasDoSistema()) {
        if (Dentro(f, Componentes(s)) || Dentro(f, s.split('/', Qt::SkipEmptyParts))) {
            MsgRecusa(TradTxtMod("pasta do Windows nem para uma pasta que esteja dentro dela."));
            ok = false;
            break;
        }
    }
    // The staging folders of the exports and imports (one per process).
    const QStringList tmp = Componentes(QDir::tempPath());
    if (f.size() > tmp.size() && Dentro(f, tmp) && f[tmp.size()].startsWith("lumeno-pacote-")) {
        MsgRecusa("pasta temporária do " + NomeProduto + " [" + pasta + "].");
        ok = false;
    }
    return ok;
}

ImpExp::ImpExp(QWidget* parent) : QDialog(parent) {
    setObjectName("ImpExp");
    setFixedSize(9240 / 15, 3345 / 15);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QHBoxLayout(this);

    // The kit's frames: each title on its box's top line. Unnamed, as the translation table
    // finds their captions by text.
    auto frame = [this](const QString& titulo) {
        auto* f = new Frame(this);
        f->SetCaption(titulo);
        return f;
    };
    auto* esq = new QVBoxLayout;
    auto* SSFrame1 = frame("Unidades de Disco:");
    CbDrv = new QComboBox(SSFrame1);
    (new QVBoxLayout(SSFrame1))->addWidget(CbDrv);
    auto* SSFrame2 = frame("Pastas ou Diretórios:");
    CbDir = new QListWidget(SSFrame2);
    (new QVBoxLayout(SSFrame2))->addWidget(CbDir);
    esq->addWidget(SSFrame1);
    esq->addWidget(SSFrame2);
    raiz->addLayout(esq);

    auto* meio = new QVBoxLayout;
    FrFile = frame("Arquivos compactados");
    File = new QListWidget(FrFile);
    (new QVBoxLayout(FrFile))->addWidget(File);
    FrNova = frame("");
    NovaPasta = new QPushButton("Criar Nova Pasta", FrNova);
    (new QVBoxLayout(FrNova))->addWidget(NovaPasta);
    meio->addWidget(FrFile);
    meio->addWidget(FrNova);
    raiz->addLayout(meio);

    auto* dir = new QVBoxLayout;
    FrAnp = frame("");
    auto* la = new QVBoxLayout(FrAnp);
    OpZip[0] = new QRadioButton("Formato Antigo", FrAnp);
    OpZip[1] = new QRadioButton("Formato Novo", FrAnp);
    la->addWidget(OpZip[0]);
    la->addWidget(new QLabel("(Não Compactado *.*)", FrAnp));
    la->addWidget(OpZip[1]);
    la->addWidget(new QLabel("(Compactado *.ZIP)", FrAnp));
    FrVer5 = frame("Esta pasta contem:");
    auto* lv = new QVBoxLayout(FrVer5);
    CkCad5 = new QCheckBox("Cadastro da Versão 5", FrVer5);
    CkImg5 = new QCheckBox("Imagens da Versão 5", FrVer5);
    CkTra5 = new QCheckBox("Traçado da Versão 5", FrVer5);
    for (QCheckBox* c : {CkCad5, CkImg5, CkTra5}) {
        SetCorLegenda(*c, {QPalette::WindowText, QPalette::ButtonText}, Qt::red);
        lv->addWidget(c);
    }
    auto* Frame3D3 = new QWidget(this);
    auto* lb = new QHBoxLayout(Frame3D3);
    Ok = new QPushButton("OK", Frame3D3);
    Ca = new QPushButton("Cancelar", Frame3D3);
    Aj = new QPushButton("Ajuda", Frame3D3);
    lb->addWidget(Ok);
    lb->addWidget(Ca);
    lb->addWidget(Aj);
    dir->addWidget(FrAnp);
    dir->addWidget(FrVer5);
    dir->addWidget(Frame3D3);
    raiz->addLayout(dir);

    connect(CbDrv, &QComboBox::activated, this, [this] { CbDrv_Change(); });
    connect(CbDir, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) {
        const QString nome = it->text();
        SetPasta(nome == ".." ? GetDirPai(pasta_) : pasta_ + nome + "/");
    });
    connect(File, &QListWidget::itemDoubleClicked, this, [this] { Ok_Click(); });
    connect(File, &QListWidget::currentRowChanged, this, [this] { UpdFrVer5(); });
    connect(NovaPasta, &QPushButton::clicked, this, [this] { NovaPasta_Click(); });
    for (QRadioButton* o : OpZip) connect(o, &QRadioButton::clicked, this, [this] { OpZip_Click(); });
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Ca, &QPushButton::clicked, this, [this] { Ca_Click(); });
    connect(Aj, &QPushButton::clicked, this, [this] { Aj_Click(); });
    Form_Load();
    LerTradForm("ImpExp");
    TraduzirJanela(this);
}

void ImpExp::Form_Load() {
    for (QCheckBox* c : {CkCad5, CkImg5, CkTra5}) c->setEnabled(false);
    setWindowTitle(ParmStr[0]);
    inicio_ = ParmStr[1];
    zip_ = ParmInt[1];
    ajuda_ = ParmLng[2];
    modo_ = ParmStr[3].toUpper();
    padrao_ = ParmStr[4] + ";DSKKV-01.LBL";
    CbDrv->addItems(UnidadesDisponiveis());
    QString inicio = BarrasNormais(AddBarraDir(inicio_));
    int32_t erro = 0;
    QString real = CaminhoReal(inicio, &erro);
    if (erro || !QFileInfo(real).isDir()) {
        if (erro) {
            MsgLin[1] = TradTxtMod("O Drive  [") + inicio.left(2) + TradTxtMod("]  não está disponível no momento.");
            MsgLin[2] = TradTxtMod("Insira o disquete e tente novamente.");
            Msg("2", 2, "OK");
        }
        real = DirProg.isEmpty() ? QDir::homePath() : DirProg;
    }
    SetPasta(real);
    OpZip[std::abs(zip_) == 1 ? 1 : 0]->setChecked(true);
    FrNova->setVisible(modo_ == "GRV");
    FrAnp->setVisible(modo_ == "GRV");
    OpZip_Click();
    FrVer5Visible(modo_ == "LER");
    UpdFrVer5();
}

void ImpExp::SetPasta(const QString& pasta) {
    pasta_ = AddBarraDir(QDir::cleanPath(CaminhoReal(pasta)));
    if (pasta_ == "//") pasta_ = "/";
    // The drive list follows the folder: a letter whose folder holds it, else "/".
    int idx = CbDrv->count() - 1;
    for (int i = 0; i < CbDrv->count() - 1; ++i) {
        const QString raiz = PastaDoDrive(CbDrv->itemText(i)[0]);
        if (!raiz.isEmpty() && pasta_.startsWith(raiz)) idx = i;
    }
    CbDrv->setCurrentIndex(idx);
    EncherPastas();
    CbDir_Click();
}

void ImpExp::EncherPastas() {
    CbDir->clear();
    if (pasta_ != "/") CbDir->addItem("..");
    QDir d(pasta_);
    CbDir->addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void ImpExp::CbDrv_Change() {
    const QString t = CbDrv->currentText();
    QString raiz = t == "/" ? QString("/") : PastaDoDrive(t[0]);
    if (raiz.isEmpty() || !QFileInfo(raiz).isDir()) {
        Err().Clear();
        DefinirErro(ErroNr::NaoPronto);
        MsgErro();
        raiz = DirProg.isEmpty() ? QDir::homePath() : DirProg;
    }
    SetPasta(raiz);
}

void ImpExp::CbDir_Click() {
    File->clear();
    QDir d(pasta_);
    const QStringList padroes = padrao_.split(';', Qt::SkipEmptyParts);
    for (const QString& n : d.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        for (const QString& p : padroes) {
            if (CasaCuringa(n, p)) {
                File->addItem(n);
                break;
            }
        }
    }
    if (File->count() > 0) File->setCurrentRow(0);
    UpdFrVer5();
}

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
    const QString path = pasta_ + nome;
    // The check refuses blanks, dots and slashes, so the name stays in this folder.
    if (!VerifNomeArq(nome, TradTxtMod("O nome de Pasta"))) return;
    if (!QDir().mkdir(path) || !QFileInfo(path).isDir()) {
        MsgLin[1] = TradTxtMod("Não foi possível criar a pasta:");
        MsgLin[2] = path;
        Msg("2", 2, "OK");
    }
    SetPasta(QFileInfo(path).isDir() ? path : pasta_);
}

// A folder on a lettered drive goes back by its letter: the disk in the drive may change
// while the package is read or written (numbered disks), the letter stays.
static QString ComLetraDrive(const QString& pasta) {
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString raiz = PastaDoDrive(QChar(c));
        if (!raiz.isEmpty() && pasta.startsWith(raiz)) return QString(QChar(c)) + ":/" + pasta.mid(raiz.size());
    }
    return pasta;
}

void ImpExp::Ok_Click() {
    const QListWidgetItem* sel = File->currentItem();
    const QString arq = (sel && File->count() > 0) ? sel->text() : QString();
    if (modo_ == "LER" && arq.isEmpty() && !CkImg5->isChecked() && !CkTra5->isChecked()) {
        MsgLin[1] = TradTxtMod("Você precisa selecionar um arquivo para Importar");
        Msg("2", 1, "OK");
        return;
    }
    if (modo_ == "GRV") ParmInt[1] = OpZip[1]->isChecked() ? 1 : 0;
    else ParmInt[1] = arq.isEmpty() || ExtArq(arq).toUpper() == "LBL" ? 0 : 1;
    if (!DireOk()) return;
    ParmStr[0] = "OK";
    ParmStr[1] = ComLetraDrive(pasta_);
    ParmStr[2] = arq;
    accept();
}

void ImpExp::Ca_Click() {
    ParmStr[0] = "Cancelar";
    ParmStr[1] = inicio_;
    reject();
}

void ImpExp::Aj_Click() { AjudaForm(ajuda_); }

bool ImpExp::DireOk() { return DireOkPasta(pasta_); }

void ImpExp::UpdFrVer5() {
    if (modo_ != "LER") return;
    const QListWidgetItem* sel = File->currentItem();
    if (File->count() > 0 && sel && sel->text().toUpper() != "DSKKV-01.LBL") {
        FrVer5Visible(false);
        return;
    }
    FrVer5Visible(true);
    bool cad = false, img = false, tra = false;
    QDir d(pasta_);
    for (const QString& n0 : d.entryList(QDir::Files)) {
        const QString n = n0.toUpper();
        const QString ext = ExtArq(n);
        if (n == "ZUVID.DAT") cad = true;
        if (ext == "JPG") {
            const QString p8 = n.left(8), p7 = n.left(7);
            if (p8 >= "00000-00" && p8 <= "00000-99") img = true;
            if (p7 >= "00000-A" && p7 <= "00000-Z") tra = true;
        }
        if (ext == "DAN") tra = true;
    }
    CkCad5->setChecked(cad);
    CkImg5->setChecked(img);
    CkTra5->setChecked(tra);
}

void ImpExp::FrVer5Visible(bool flag) {
    FrVer5->setVisible(flag);
    for (QCheckBox* c : {CkCad5, CkImg5, CkTra5}) {
        c->setVisible(false);
        c->setVisible(true);
    }
}

void ImpExp::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    LerTradForm("ImpExp");
    UpdFrVer5();
}

void ImpExp::keyPressEvent(QKeyEvent* e) {
    int codigo = CodigoTeclaVB(e->key(), e->modifiers());
    int shift = EstadoShiftVB(e->modifiers());
    const TeclasUtil teclas{
        .Esc = [this] { Ca_Click(); }, .Ajuda = [this] { Aj_Click(); }, .Calculadora = false, .EscAjudaSemShift = true};
    if (TeclaUtil(codigo, shift, teclas)) return;
    QDialog::keyPressEvent(e);
}

}  // namespace lumeno
