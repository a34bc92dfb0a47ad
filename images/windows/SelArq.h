#pragma once
// The program's own file dialog: drives, folders, files of the chosen type, the name box, a
// preview of the selected picture with its file's date and time, answer buttons named by
// the caller and an optional help button. Ler chooses an existing file, Grv a path to write.
#include <QString>
#include <cstdint>
#include <vector>

#include "kit/controls.h"

namespace lumeno {

class Picbuf;

// The split of a typed or start path: "/..." lies on the drive "/", "X:..." on a drive
// letter; the folder runs to the last "/", the name follows. Any other text is empty.
struct PartesPathSel {
    QString Drive, Pasta, Nome;
};
PartesPathSel SepararPathSel(const QString& path);
// The folder on disk of a drive and a folder of that split ("/" + "dados/a" -> "/dados/a").
QString PastaDeDrive(const QString& drive, const QString& pasta);

// One entry of the type list: its text and its pattern ("*.JPG;*.BMP").
struct TipoArqSel {
    QString Texto, Padrao;
};
// The type list ("JPEG (*.JPG), Windows (*.BMP)") as the combo lists it: its first 20
// entries, then the translated "Todos" with every pattern. Empty for an empty list.
std::vector<TipoArqSel> MontarTiposSel(const QString& lista);
// The extension a pattern gives a name: from its first "." up to the next ";" (".JPG" of
// "*.JPG;*.BMP"); a pattern without "." whole.
QString ExtDoPadrao(const QString& padrao);

// What the dialog is called with and what it answers.
struct EstadoSelArq {
    QString Modo;       // "LER" or "GRV"
    QString Titulo;
    QString Arquivo;    // in: the start path; out: the chosen path
    QString MskLst;     // the type list
    int32_t Hlp = 0;    // above 0 shows the help button
    QString Bot;        // the answer buttons' captions, "," between them (at most 8)
    bool Imagem = false;  // the preview on, and the chosen picture's size read
    int32_t IMB = 0, IMH = 0, DEP = 0;  // out, "LER": width, height, bits per pixel
};

class SelArq : public Form {
public:
    // The two entry points: the window shown modally, the results copied back. The answer
    // is in Resposta: the pressed button's caption without "&", or "Cancelar".
    static void Ler(const QString& titulo, QString& arquivo, const QString& mskLst, int32_t hlp, const QString& bot,
                    bool imagem, int32_t& imb, int32_t& imh, int32_t& dep);
    static void Grv(const QString& titulo, QString& arquivo, const QString& mskLst, int32_t hlp, const QString& bot,
                    bool imagem);

    explicit SelArq(EstadoSelArq& estado, QWidget* pai = nullptr);
    ~SelArq() override;

    const EstadoSelArq& Estado() const { return est_; }
    // The folder list's selected entry: its current folder, or the folder last clicked.
    QString DireSelecionada() const;
    QString DirePath() const { return direPath_; }
    QString FilePath() const { return filePath_; }
    QString FileSelecionado() const;

    // Events.
    void Driv_Change();
    void Dire_Click(int linha);
    void Dire_DblClick(int linha);
    void File_Click();
    void CbMsk_Click();
    void CkImg_Click();
    void TxArq_LostFocus();
    void Ok_Click(int i);
    void Ca_Click();
    void Aj_Click();
    void UpdDrvDirFile(const QString& p);
    void Form_KeyDown(int& keyCode, int& shift) override;

    // Controls, by their names.
    Frame *FrDrv = nullptr, *FrDir = nullptr, *FrArq = nullptr, *FrMsk = nullptr, *FrNom = nullptr;
    ComboBox* Driv = nullptr;
    ListBox* Dire = nullptr;
    ListBox* File = nullptr;
    ComboBox* CbMsk = nullptr;
    TextBox* TxArq = nullptr;
    Panel* PaChk = nullptr;
    CheckBox* CkImg = nullptr;
    Panel* PaImg = nullptr;
    Picbuf* PicBuf = nullptr;
    Frame* FrDat = nullptr;
    Panel *CntPaData = nullptr, *CntPaHora = nullptr;
    Frame* FrBot = nullptr;
    std::vector<CommandButton*> Ok;  // 1..n (index 0 unused)
    CommandButton *Ca = nullptr, *Aj = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void Form_Load();
    void MontCbMask();
    void InitBotAux();
    void SetDrive(const QString& drive);
    void SetDirePath(const QString& pasta);
    void SetFilePath(const QString& pasta);
    void UpdImagem();
    void GetDimImagem(const QString& arq);
    QString DriveDePasta(const QString& pasta) const;

    EstadoSelArq& est_;
    std::vector<TipoArqSel> tipos_;
    QString direPath_, direSel_, filePath_, padrao_, drive_;
    bool primeira_ = true;
    bool montando_ = false;
};

}  // namespace lumeno
