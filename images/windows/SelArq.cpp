/*
 * A file chooser for reading ("LER") and for writing ("GRV"), built from lists of drives, folders,
 * files and types, with an optional picture preview. Ler and Grv put the request in an
 * EstadoSelArq, run the window modally on it and copy the answers back. Navigation goes through
 * SetDrive, SetDirePath and SetFilePath, which keep the lists in step with drive_, direPath_,
 * direSel_ and filePath_, while padrao_ filters the files. The montando_ flag silences the list
 * signals while code fills them. Which button closed the window is left in the global Resposta.
 */
#include "images/windows/SelArq.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QShowEvent>
#include <algorithm>

#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/regional.h"
#include "base/text.h"
#include "base/translation.h"
#include "images/data/image_helpers.h"
#include "kit/control_helpers.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/modal.h"
#include "kit/utils.h"
#include "platform/drives.h"
#include "platform/pictures/picbuf.h"
#include "register/procedures/package_read.h"

namespace lumeno {

namespace {

constexpr int kMaxTipos = 20;
constexpr int kMaxBotoes = 8;
// The extensions the preview and the size reading try.
const QStringList kExtImagem = {"TIF", "TGA", "BMP", "GIF", "DIB", "PCX", "JPG", "FIF", "PNG", "OAF"};

// The length is tested first, because p[1] on a shorter text would be out of range.
bool EhLetra(const QString& p) { return p.size() >= 2 && p[1] == ':' && p[0].isLetter(); }

// The list is in capitals, so the extension is raised before comparing: "foto.jpg" is found as
// JPG. An extension outside the list, such as JPEG, gets no preview.
bool ExtDeImagem(const QString& arq) { return kExtImagem.contains(ExtArq(NomeArq(arq)).toUpper()); }

// The pattern of an entry: between its first "(" and the next ")" (or the end), trimmed.
QString PadraoDaEntrada(const QString& entrada) {
    // "Bitmap ( *.BMP )" gives "*.BMP". An entry without "(" gives an empty pattern, which
    // SetFilePath takes as every file.
    const int a = entrada.indexOf('(');
    if (a < 0) return QString();
    const int f = entrada.indexOf(')', a + 1);
    return (f < 0 ? entrada.mid(a + 1) : entrada.mid(a + 1, f - a - 1)).trimmed();
}

}  // namespace

// "c:/Fotos/A/x.bmp" gives Drive "C:", Pasta "/Fotos/A" and Nome "x.bmp"; "/home/x.bmp" gives "/",
// "home" and "x.bmp". The folder keeps its leading slash after a drive letter, and PastaDeDrive
// removes it. A relative path leaves all three parts empty, its name included.
PartesPathSel SepararPathSel(const QString& path) {
    PartesPathSel r;
    QString resto;
    if (path.startsWith('/')) {
        r.Drive = "/";
        resto = path.mid(1);
    } else if (EhLetra(path)) {
        r.Drive = path.left(2).toUpper();
        resto = path.mid(2);
    } else {
        return r;
    }
    const int i = resto.lastIndexOf('/');
    if (i < 0) {
        r.Nome = resto;
    } else {
        r.Pasta = resto.left(i);
        r.Nome = resto.mid(i + 1);
    }
    return r;
}

// Turns the two parts into a real folder path, or an empty string when the drive is neither the
// root nor a letter with a folder behind it. Leading slashes are dropped so that the folder is
// joined below the base.
QString PastaDeDrive(const QString& drive, const QString& pasta) {
    QString base;
    if (drive == "/") base = "/";
    else if (EhLetra(drive)) base = PastaDoDrive(drive[0].toUpper());
    else return QString();
    if (base.isEmpty()) return QString();
    QString p = pasta;
    while (p.startsWith('/')) p.remove(0, 1);
    const QString r = AddBarraDir(base) + p;
    // The root keeps its slash, since without it nothing would be left of the path.
    return r == "/" ? r : TirarBarraDir(r);
}

std::vector<TipoArqSel> MontarTiposSel(const QString& lista) {
    std::vector<TipoArqSel> r;
    if (lista.trimmed().isEmpty()) return r;
    QStringList padroes;
    for (const QString& e : lista.split(',')) {
        // Past 20 entries the list is cut.
        if (static_cast<int>(r.size()) >= kMaxTipos) break;
        const QString t = e.trimmed();
        r.push_back({t, PadraoDaEntrada(t)});
        if (!r.back().Padrao.isEmpty()) padroes << r.back().Padrao;
    }
    const QString todos = padroes.join(';');
    r.push_back({TradTxtFrm("Todos") + " (" + todos + ")", todos});
    return r;
}

// Takes the first extension of a pattern, with its dot: "*.BMP;*.JPG" gives ".BMP". A pattern
// without a dot comes back whole.
QString ExtDoPadrao(const QString& padrao) {
    const int p = padrao.indexOf('.');
    if (p < 0) return padrao;
    const int f = padrao.indexOf(';', p);
    return f < 0 ? padrao.mid(p) : padrao.mid(p, f - p);
}

// --- Entry points ----------------------------------------------------------------------------

void SelArq::Ler(const QString& titulo, QString& arquivo, const QString& mskLst, int32_t hlp, const QString& bot,
                 bool imagem, int32_t& imb, int32_t& imh, int32_t& dep) {
    // The window works on e and not on the caller's variables, and the inner block destroys it
    // before the answers are copied out.
    EstadoSelArq e{"LER", titulo, arquivo, mskLst, hlp, bot, imagem, imb, imh, dep};
    {
        SelArq w(e, QApplication::activeWindow());
        AbrirModal(w);
    }
    arquivo = e.Arquivo;
    imb = e.IMB;
    imh = e.IMH;
    dep = e.DEP;
}

void SelArq::Grv(const QString& titulo, QString& arquivo, const QString& mskLst, int32_t hlp, const QString& bot,
                 bool imagem) {
    // A picture's size is not handed back here, so those fields just start at 0.
    EstadoSelArq e{"GRV", titulo, arquivo, mskLst, hlp, bot, imagem, 0, 0, 0};
    {
        SelArq w(e, QApplication::activeWindow());
        AbrirModal(w);
    }
    arquivo = e.Arquivo;
}

// --- The window --------------------------------------------------------------------------------

SelArq::SelArq(EstadoSelArq& estado, QWidget* pai) : Form("SelArq", pai), est_(estado) {
    KeyPreview = true;
    BorderStyle = 3;
    // The title bar has no close box, so the window is left through its buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    // Positions are in twips. Controls created inside a frame are placed relative to that frame.
    auto frame = [this](const char* nome, const char* caption, double l, double t, double w, double h) {
        Frame* f = Novo<Frame>(nome);
        f->SetCaption(TradTxtFrm(caption));
        f->Move(l, t, w, h);
        return f;
    };
    FrNom = frame("FrNom", "Nome do Arquivo", 60, 0, 3000, 660);
    TxArq = Novo<TextBox>("TxArq", -1, FrNom);
    TxArq->Move(120, 270, 2760, 300);
    FrArq = frame("FrArq", "Arquivos:", 60, 660, 3000, 3240);
    File = Novo<ListBox>("File", -1, FrArq);
    File->Move(120, 270, 2760, 2850);
    FrMsk = frame("FrMsk", "Tipo de Arquivo", 60, 3900, 3000, 660);
    CbMsk = Novo<ComboBox>("CbMsk", -1, FrMsk);
    CbMsk->Move(120, 270, 2760, 315);
    FrDir = frame("FrDir", "Pastas ou Diretórios:", 3120, 0, 3000, 3900);
    Dire = Novo<ListBox>("Dire", -1, FrDir);
    Dire->Move(120, 270, 2760, 3510);
    FrDrv = frame("FrDrv", "Unidades de Disco:", 3120, 3900, 3000, 660);
    Driv = Novo<ComboBox>("Driv", -1, FrDrv);
    Driv->Move(120, 270, 2760, 315);

    PaChk = Novo<Panel>("PaChk");
    PaChk->Move(6180, 60, 2280, 360);
    CkImg = Novo<CheckBox>("CkImg", -1, PaChk);
    CkImg->SetCaption(TradTxtFrm("Visualizar Imagem"));
    CkImg->Move(60, 45, 2160, 270);
    PaImg = Novo<Panel>("PaImg");
    PaImg->Move(6180, 960, 3900, 2280);
    PaImg->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PicBuf = new Picbuf(PaImg);
    PicBuf->setObjectName("PicBuf");
    PicBuf->MoveTw(60, 60, 3780, 2160);

    FrDat = frame("FrDat", "Data e Hora", 6180, 0, 1620, 900);
    CntPaData = Novo<Panel>("CntPaData", -1, FrDat);
    CntPaData->Move(90, 255, 1440, 285);
    CntPaHora = Novo<Panel>("CntPaHora", -1, FrDat);
    CntPaHora->Move(90, 555, 1440, 285);
    for (Panel* p : {CntPaData, CntPaHora}) p->setAlignment(Qt::AlignCenter);

    FrBot = frame("FrBot", "", 6180, 3300, 1620, 1260);
    // Index 0 stays empty so that a button's index is the number Ok_Click receives. InitBotAux
    // enlarges the vector when the caller asks for more buttons.
    Ok.assign(2, nullptr);
    Ok[1] = Novo<CommandButton>("Ok", 1, FrBot);
    Ok[1]->SetCaption("OK");
    Ok[1]->Move(120, 240, 1380, 315);
    Ca = Novo<CommandButton>("Ca", -1, FrBot);
    Ca->SetCaption(TradTxtFrm("Cancelar"));
    Ca->Move(120, 570, 1380, 315);
    Ca->Cancel = true;
    Aj = Novo<CommandButton>("Aj", -1, FrBot);
    Aj->SetCaption(TradTxtFrm("Ajuda"));
    Aj->Move(120, 900, 1380, 315);

    // activated comes from the user's choice alone, so SetDrive can change the selection without
    // starting Driv_Change.
    connect(Driv, &QComboBox::activated, this, [this](int) { Driv_Change(); });
    connect(Dire, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { Dire_Click(Dire->row(it)); });
    connect(Dire, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { Dire_DblClick(Dire->row(it)); });
    // Unlike activated, this signal also follows changes made by code, which Dire_Click relies on
    // to open the first file. montando_ blocks it while SetFilePath refills the list, and r is -1
    // when nothing is selected.
    connect(File, &QListWidget::currentRowChanged, this, [this](int r) {
        if (!montando_ && r >= 0) File_Click();
    });
    connect(File, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { Ok_Click(1); });
    connect(CbMsk, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!montando_) CbMsk_Click();
    });
    connect(CkImg, &QCheckBox::clicked, this, [this] { CkImg_Click(); });
    connect(Ok[1], &QPushButton::clicked, this, [this] { Ok_Click(1); });
    connect(Ca, &QPushButton::clicked, this, [this] { Ca_Click(); });
    connect(Aj, &QPushButton::clicked, this, [this] { Aj_Click(); });
    TxArq->LostFocus = [this] { TxArq_LostFocus(); };

    // Comes last because it fills and measures the controls created above.
    Form_Load();
}

SelArq::~SelArq() = default;

void SelArq::Form_Load() {
    InitForm(*this);
    primeira_ = true;
    SetCaption(est_.Titulo);
    TxArq->setFont(Dire->font());
    CbMsk->setFont(Dire->font());

    const PartesPathSel p = SepararPathSel(est_.Arquivo);
    QString inicio = PastaDeDrive(p.Drive, p.Pasta);
    drive_ = p.Drive.isEmpty() ? QString("/") : p.Drive;

    // The drives: the drive layer's letters and the root.
    Driv->Clear();
    for (const QString& d : UnidadesDisponiveis()) Driv->AddItem(d);

    // Must precede UpdDrvDirFile: it sets padrao_, which the file list is filtered with. No folder
    // is set yet, so no files are listed at this point.
    MontCbMask();

    double largura = 0;
    // The preview decides the width: 6180 + 3900 + 120 = 10200 twips with it and 6180 + 1620 + 120
    // = 7920 without it, plus the border.
    if (est_.Imagem) {
        CkImg->SetValue(1);
        largura = PaImg->Left() + PaImg->Width() + 120 + LargBorda * 30;
    } else {
        PaChk->SetVisible(false);
        PaImg->SetVisible(false);
        largura = FrBot->Left() + FrBot->Width() + 120 + LargBorda * 30;
    }
    const double altura = FrMsk->Top() + FrMsk->Height() + 60;
    setFixedSize(static_cast<int>(largura / TwipsPorPixel), static_cast<int>(altura / TwipsPorPixel));
    // The buttons follow the right edge once the width is known: 10200 - 1620 - 45 = 8535 with the
    // preview and 6255 without it.
    FrBot->SetLeft(largura - LargBorda * 30 - FrBot->Width() - 45);
    FrDat->SetLeft(FrBot->Left());

    UpdDrvDirFile(inicio.isEmpty() ? QString() : AddBarraDir(inicio) + p.Nome);
    // Set after the lists, because selecting a file there writes that file's name into the box.
    // The name asked for has to win, also when no such file exists yet.
    TxArq->SetText(p.Nome);

    InitBotAux();
    Aj->SetVisible(est_.Hlp > 0);
}

void SelArq::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    LerTradForm(objectName());
    // When writing, the proposed name is selected so that typing replaces it. This is done on the
    // first showing and not on later ones.
    if (primeira_ && est_.Modo == "GRV") {
        SetFocusOk(TxArq);
        TxArq->selectAll();
    }
    primeira_ = false;
}

void SelArq::MontCbMask() {
    montando_ = true;
    CbMsk->Clear();
    tipos_ = MontarTiposSel(est_.MskLst);
    for (const TipoArqSel& t : tipos_) CbMsk->AddItem(t.Texto);
    montando_ = false;
    if (tipos_.empty()) return;
    int sel = 0;
    if (est_.Modo == "LER") {
        sel = static_cast<int>(tipos_.size()) - 1;
    } else {
        const QString ext = ExtArq(SepararPathSel(est_.Arquivo).Nome).toUpper();
        for (int i = 0; i < static_cast<int>(tipos_.size()); ++i) {
            const QString& t = tipos_[static_cast<size_t>(i)].Texto;
            // Compares the three characters before the closing ")": "Bitmap (*.BMP)" has 14
            // characters, and mid(10, 3) is "BMP". The first match wins; without one the first
            // entry stays chosen.
            if (!ext.isEmpty() && t.size() >= 4 && t.mid(t.size() - 4, 3).toUpper() == ext) {
                sel = i;
                break;
            }
        }
    }
    montando_ = true;
    // The signal is held back and CbMsk_Click called by hand, because the combo emits nothing when
    // the index is already the one being set, and padrao_ would then stay unset.
    CbMsk->SetListIndex(sel);
    montando_ = false;
    CbMsk_Click();
}

// Gives the caller's comma-separated captions to the OK buttons, adding buttons as needed. The
// step is 570 - 240 = 330 twips. With 3 captions the buttons stand at 240, 570 and 900, the frame
// grows by 660 and moves up by as much, so its bottom edge stays put, and Ca and Aj go down by
// 660. An empty list leaves the single "OK".
void SelArq::InitBotAux() {
    if (est_.Bot.isEmpty()) return;
    QStringList caps = est_.Bot.split(',');
    if (caps.size() > kMaxBotoes) caps = caps.mid(0, kMaxBotoes);
    const double passo = Ca->Top() - Ok[1]->Top();
    const int n = static_cast<int>(caps.size());
    Ok.resize(static_cast<size_t>(n) + 1, nullptr);
    for (int i = 1; i <= n; ++i) {
        // A reference to the slot, so that a new button is stored in Ok as well.
        CommandButton*& b = Ok[static_cast<size_t>(i)];
        if (b == nullptr) {
            b = Novo<CommandButton>("Ok", i, FrBot);
            b->Move(Ok[1]->Left(), 0, Ok[1]->Width(), Ok[1]->Height());
        }
        b->SetVisible(true);
        b->SetCaption(caps[i - 1]);
        b->SetTop(Ok[1]->Top() + passo * (i - 1));
        b->SetForeColor(0);
        PadrBotao(*b);
        // Button 1 was connected in the constructor; a second connection would run Ok_Click twice.
        if (i > 1) connect(b, &QPushButton::clicked, this, [this, i] { Ok_Click(i); });
    }
    const double mais = passo * (n - 1);
    FrBot->SetTop(FrBot->Top() - mais);
    FrBot->SetHeight(FrBot->Height() + mais);
    Ca->SetTop(Ca->Top() + mais);
    Aj->SetTop(Aj->Top() + mais);
}

// --- Drives, folders and files -------------------------------------------------------------

QString SelArq::DireSelecionada() const { return direSel_.isEmpty() ? direPath_ : direSel_; }

QString SelArq::FileSelecionado() const {
    const int r = File->ListIndex();
    return r >= 0 ? File->List(r) : QString();
}

void SelArq::SetDrive(const QString& drive) {
    // Kept even when the combo has no such entry; the combo then goes on showing its previous
    // choice.
    drive_ = drive;
    for (int i = 0; i < Driv->ListCount(); ++i)
        if (Driv->List(i).compare(drive, Qt::CaseInsensitive) == 0) {
            Driv->SetListIndex(i);
            return;
        }
}

// For "/home/x" the rows are "/", "home" and "x", indented by 0, 2 and 4 blanks, followed by the
// sub-folders of x at 6. The full path of a row is stored under Qt::UserRole, so nobody has to
// work it out from the indented text. Clearing direSel_ makes the opened folder the selected one.
void SelArq::SetDirePath(const QString& pasta) {
    direPath_ = pasta;
    direSel_.clear();
    Dire->Clear();
    // The folder's ancestors from the root down, then its sub-folders, indented by depth.
    QStringList partes = pasta.split('/', Qt::SkipEmptyParts);
    QString caminho = "/";
    auto item = [this](const QString& texto, const QString& p, int nivel) {
        auto* it = new QListWidgetItem(QString(nivel * 2, ' ') + texto, Dire);
        it->setData(Qt::UserRole, p);
    };
    item("/", "/", 0);
    for (int i = 0; i < partes.size(); ++i) {
        caminho = AddBarraDir(caminho) + partes[i];
        item(partes[i], caminho, i + 1);
    }
    // Done before the sub-folders are added, while the last row is still the opened folder itself.
    Dire->SetListIndex(Dire->ListCount() - 1);
    QStringList subs = QDir(pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subs) item(s, AddBarraDir(pasta) + s, static_cast<int>(partes.size()) + 1);
}

// Lists the files that match at least one of the patterns in padrao_, or all files when there is
// none. It leaves no row selected; choosing one is up to the caller.
void SelArq::SetFilePath(const QString& pasta) {
    filePath_ = pasta;
    montando_ = true;
    File->Clear();
    const QStringList padroes = padrao_.split(';', Qt::SkipEmptyParts);
    QStringList nomes;
    for (const QString& n : QDir(pasta).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        bool casa = padroes.isEmpty();
        for (const QString& p : padroes) casa = casa || CasaCuringa(n, p.trimmed());
        if (casa) nomes << n;
    }
    for (const QString& n : nomes) File->AddItem(n);
    File->setCurrentRow(-1);
    montando_ = false;
}

void SelArq::UpdDrvDirFile(const QString& p) {
    const PartesPathSel partes = SepararPathSel(p);
    QString drive = partes.Drive, pasta, nome;
    if (!drive.isEmpty()) {
        pasta = PastaDeDrive(drive, partes.Pasta);
        nome = partes.Nome;
    } else {
        // A path that could not be split keeps the current drive and folder, and the lists are
        // simply filled again.
        drive = drive_;
        pasta = direPath_;
    }
    // A folder that is missing or cannot be written: the program's own folder.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir() || !DirGravavel(pasta)) {
        pasta = TirarBarraDir(DirProg);
        if (pasta.isEmpty()) pasta = "/";
        // The program's folder is a full path, so it is shown under the root and not under a drive
        // letter.
        drive = "/";
    }
    SetDrive(drive);
    SetDirePath(pasta);
    SetFilePath(pasta);
    if (nome.isEmpty()) return;
    // Compared without the extension, since the type filter may list the file under another one:
    // "foto.bmp" selects "FOTO.JPG" when that comes first.
    const QString alvo = NomeSemExt(nome).toUpper();
    for (int i = 0; i < File->ListCount(); ++i)
        if (NomeSemExt(File->List(i)).toUpper() == alvo) {
            File->SetListIndex(i);
            return;
        }
}

void SelArq::Driv_Change() {
    const QString texto = Driv->Text();
    const QString drive = texto.startsWith('/') ? QString("/") : texto.left(2);
    // A letter has to pass both tests, readable and with a folder behind it. drive_ changes only
    // after that, so a refusal can go back to the previous drive.
    if (drive == "/" || (VerifDrive(drive + "/", "R") && !PastaDeDrive(drive, "").isEmpty())) {
        drive_ = drive;
        SetDirePath(PastaDeDrive(drive, ""));
        Dire_Click(Dire->ListIndex());
        return;
    }
    MsgLin[1] = TradTxtFrm("O Drive ", drive, " não está pronto.");
    Msg("2", 1, "OK");
    // The lists stay where they were, and so does the drive shown.
    SetDrive(drive_);
}

void SelArq::Dire_Click(int linha) {
    // A row outside the list keeps the folder already selected and still lists its files.
    if (linha >= 0 && linha < Dire->ListCount()) direSel_ = Dire->item(linha)->data(Qt::UserRole).toString();
    if (CkImg->Value()) PicBuf->ClearImage();
    SetFilePath(DireSelecionada());
    // The row goes from -1 to 0, so the list's signal runs File_Click, which fills the name, the
    // preview and the date.
    if (File->ListCount() > 0) File->SetListIndex(0);
    else TxArq->SetText(QString());
}

void SelArq::Dire_DblClick(int linha) {
    if (linha < 0 || linha >= Dire->ListCount()) return;
    // A double click rebuilds the folder list around this folder, where a single click just lists
    // its files.
    SetDirePath(Dire->item(linha)->data(Qt::UserRole).toString());
    Dire_Click(Dire->ListIndex());
}

void SelArq::File_Click() {
    const QString nome = FileSelecionado();
    if (nome.isEmpty()) return;
    const QString caminho = AddBarraDir(DireSelecionada()) + nome;
    TxArq->SetText(nome);
    UpdImagem();
    const QDateTime quando = QFileInfo(caminho).lastModified();
    QString hora = Regional().horaLonga;
    // ":ss" has to go first: removing ":s" from "HH:mm:ss" would leave a stray "s". The result is
    // "HH:mm".
    hora.remove(":ss").remove(":s");
    CntPaData->SetCaption(quando.toString(Regional().dataCurta));
    CntPaHora->SetCaption(quando.toString(hora) + " " + TradTxtFrm("hs."));
}

void SelArq::CbMsk_Click() {
    const int i = CbMsk->ListIndex();
    if (i < 0 || i >= static_cast<int>(tipos_.size())) return;
    padrao_ = tipos_[static_cast<size_t>(i)].Padrao;
    // Empty during the first load, when there is no folder to list again yet.
    if (!filePath_.isEmpty()) SetFilePath(filePath_);
    // The name follows the type chosen: "foto.jpg" becomes "foto.BMP" under "*.BMP".
    TxArq->SetText(NomeSemExt(TxArq->Text()) + "." + ExtArq(padrao_));
}

void SelArq::UpdImagem() {
    if (!CkImg->Value()) {
        PicBuf->ClearImage();
        return;
    }
    Ampulheta ampulheta;
    const QString caminho = AddBarraDir(DireSelecionada()) + FileSelecionado();
    // Cleared before loading, so a file that is no picture or fails to load leaves the panel empty
    // and not with the previous picture.
    PicBuf->ClearImage();
    if (!FileSelecionado().isEmpty() && ExtDeImagem(caminho)) {
        PicBuf->Filename = caminho;
        PicBuf->ImageFormat = 0;
        if (PicBuf->Load()) AjustImagem(*PicBuf);
    }
}

void SelArq::CkImg_Click() {
    UpdImagem();
    File->SetFocus();
}

void SelArq::TxArq_LostFocus() {
    // Only a typed path moves the lists: a plain name would just put them back on the
    // folder list's own folder and lose the folder clicked.
    const QString t = TxArq->Text();
    if (!t.contains('/') && !t.contains(':')) return;
    const QString atual = AddBarraDir(DireSelecionada()) + FileSelecionado();
    // Leaving the box with the path already selected does not rebuild the lists.
    if (t.toUpper() != atual.toUpper()) UpdDrvDirFile(t);
}

// --- Answers -----------------------------------------------------------------------------------

void SelArq::GetDimImagem(const QString& arq) {
    if (!ExtDeImagem(arq)) {
        est_.IMB = 0;
        est_.IMH = 0;
        return;
    }
    // The size and colour depth come from the loaded picture, so the file is loaded into the
    // preview's buffer here even if CkImg is off.
    PicBuf->ClearImage();
    PicBuf->Filename = arq;
    PicBuf->ImageFormat = 0;
    if (!PicBuf->Load()) return;
    est_.IMB = PicBuf->Width();
    est_.IMH = PicBuf->Height();
    est_.DEP = PicBuf->ColorDepth();
}

void SelArq::Ok_Click(int i) {
    // Index 0 is the unused slot, so valid numbers run from 1 to the number of buttons.
    if (i < 1 || i >= static_cast<int>(Ok.size())) return;
    const QString texto = TxArq->Text();
    if (NomeSemExt(texto).isEmpty()) return;
    QString pasta, nome;
    if (!texto.contains('/') && !texto.contains(':')) {
        pasta = DireSelecionada();
        nome = texto;
    } else {
        const PartesPathSel p = SepararPathSel(texto);
        pasta = PastaDeDrive(p.Drive, p.Pasta);
        nome = p.Nome;
    }
    // A typed folder without a name, or a path the split does not read, answers nothing.
    if (pasta.isEmpty() || NomeSemExt(nome).isEmpty()) return;
    if (!nome.contains('.')) {
        const int t = CbMsk->ListIndex();
        // A name without a dot takes the first extension of the chosen type: "foto" under
        // "*.BMP;*.JPG" becomes "foto.BMP".
        if (t >= 0 && t < static_cast<int>(tipos_.size())) nome += ExtDoPadrao(tipos_[static_cast<size_t>(t)].Padrao);
    }
    est_.Arquivo = AddBarraDir(pasta) + nome;
    // When writing, the file need not exist; when reading, a missing file gives the message and
    // the window stays open.
    if (est_.Modo == "GRV" || VerifArq(est_.Arquivo, false)) {
        if (est_.Imagem) GetDimImagem(est_.Arquivo);
        // The caption without its "&" tells the caller which of the buttons was used.
        Resposta = TirarCar(Ok[static_cast<size_t>(i)]->Caption(), "&");
        done(QDialog::Accepted);
        return;
    }
    MsgLin[1] = TradTxtFrm("O Arquivo [", est_.Arquivo, "] não existe.");
    Msg("2", 1, "OK");
}

void SelArq::Ca_Click() {
    Resposta = "Cancelar";
    done(QDialog::Rejected);
}

// QDialog's own way of cancelling is sent through Ca_Click, so Resposta is set there too. Ca_Click
// ends with done and not with reject, which would call itself again.
void SelArq::reject() { Ca_Click(); }

void SelArq::Aj_Click() {
    if (est_.Hlp > 0) AjudaForm(est_.Hlp);
}

void SelArq::Form_KeyDown(int& keyCode, int& shift) {
    const TeclasUtil teclas{.Esc = [this] { Ca_Click(); },
                            .Ajuda = [this] { Aj_Click(); },
                            .Calculadora = false,
                            .EscAjudaSemShift = true};
    if (TeclaUtil(keyCode, shift, teclas) || keyCode != 13) return;
    // Enter, whatever Shift holds.
    const QString t = TxArq->Text();
    // Enter is used up here, so it does not also press a button.
    keyCode = 0;
    if (ActiveControl() == TxArq && (t.endsWith('/') || t.contains('*') || t.contains('?'))) {
        UpdDrvDirFile(t);
        return;
    }
    Ok_Click(1);
}

}  // namespace lumeno
