#pragma once
// The about box: product and system, the maker's contact lines, the language, the
// practice's name and credits that scroll up without end.
#include <QString>
#include <vector>

#include "kit/controls.h"

class QTimer;

namespace lumeno {

class CaixaImagem;

// One credits entry read from its fixed columns (size code 1-2, bold 5-6, italic 10-11,
// underline 15-16, indent 20-21, colour 25-26, text from 30).
struct LinhaCredito {
    double tamanho = 8.25;   // 00 8.25, 01 9.75, 02 12, other codes keep the previous size
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    int recuo = 0;           // column where the text starts
    int32_t cor = 0;         // &HBBGGRR, from the 16-colour palette
    QString texto;
};
LinhaCredito LerCredito(const QString& entrada, double tamAnterior);
// The 16-colour palette by index (0..15); black outside it.
int32_t CorPaleta16(int indice);

class HlpSob : public Form {
    Q_OBJECT
public:
    explicit HlpSob(QWidget* pai = nullptr);

    Label* LbTitulo = nullptr;
    Label* CntCopy = nullptr;
    Label* CntIdi = nullptr;
    Label* CntLb1 = nullptr;
    Label* CntLb2 = nullptr;
    Label* CntLb3 = nullptr;
    Label* CntLb4 = nullptr;
    Label* CntLb5 = nullptr;
    Frame* FrCli = nullptr;
    Label* CntNomeCli = nullptr;
    CaixaImagem* Picture1 = nullptr;
    Label* TxtLei = nullptr;
    Label* ImgKV = nullptr;
    CommandButton* Ok = nullptr;
    QTimer* Timer1 = nullptr;

    const std::vector<QString>& Creditos() const { return creditos_; }
    // One tick of the scrolling; answers the entry printed (0 when it only scrolled).
    int Timer1_Timer();
    void Ok_Click();

    void Form_KeyDown(int& keyCode, int& shift) override;

protected:
    void done(int r) override;

private:
    void Form_Load();
    void InclTexto(const QString& texto);
    void ImprimirCredito(int indice);

    std::vector<QString> creditos_;  // entries 1..n kept from index 0
    int contador_ = 0;
    int indice_ = 1;
    double tamAtual_ = 8.25;
};

}  // namespace lumeno
