#pragma once
// "Relatório no Vídeo": shows the report spooled to RELAT.DOC, title lines fixed at the
// top, each line in its own colours. The spool is read whole when the window opens.
#include <QByteArray>
#include <QMargins>
#include <QStringList>
#include <cstdint>

#include "kit/controls.h"
#include "report/engine/relvid_export.h"

class QScrollBar;
class QTableWidget;

namespace lumeno {

class RelVid : public Form {
    Q_OBJECT
public:
    // Reads the report at path (this process's RELAT.DOC when empty).
    explicit RelVid(const QString& path = QString(), QWidget* parent = nullptr);
    ~RelVid() override;

    // The header was sound and the window can show the report.
    bool Carregado() const { return carregado_; }

    // Line n (1 = first title line) from character offset + 1; sets the line's colours.
    QString LerLinhaRelat(int n, int offset);
    FonteRelat Fonte();

    void Clip_Click();
    void NotePad_Click();
    void Exportar_Click();
    void Ok_Click();
    void MsgLarguraRelat();

    // Screen room in twips (the window measures its screen; tests set another).
    static void SetTelaTeste(int largTwips, int altTwips);
    // The clipboard's limit in characters (16 Mi; 0 restores it): above it the text file is offered.
    static void SetLimiteClipboardTeste(qsizetype caracteres);

    int16_t QtdCorpo = 0, QtdTit = 0, LargLin = 0, QtdCol = 0;
    QStringList FmtCol, TitCol;
    int LinVisiveis = 0, LinPagina = 0, LargVisivel = 0;
    int LinTopo = 0, LinTopoAnt = -2, ColIni = 0;
    int32_t CorTxtLin = 0, CorFundoLin = 0xFFFFFF;

    QTableWidget* Grd = nullptr;
    QScrollBar* Hsc = nullptr;
    QScrollBar* Vsc = nullptr;
    Frame* FrmGrd = nullptr;
    Frame* FrmBtm = nullptr;
    Frame* FrmHelp = nullptr;
    Label* Label1 = nullptr;
    CommandButton* Clip = nullptr;
    CommandButton* NotePad = nullptr;
    CommandButton* Exportar = nullptr;
    CommandButton* Ok = nullptr;

    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    bool LerCabecalho();
    void MostrarRelat();
    void RolarRelat();
    void AcrescentarLinha(int n, int linhaGrade = -1);
    void PintarLinhaRelat(int linhaGrade);
    void SetFonteGrade();
    void Montar();

    QString path_;
    QByteArray spool_;
    bool carregado_ = false;
    QMargins moldura_;  // the window manager's margins for it (none bare or off X)
};

// Shows the spooled report modally, as the report engine's end does for screen output.
void MostrarRelatorioVideo();

}  // namespace lumeno
