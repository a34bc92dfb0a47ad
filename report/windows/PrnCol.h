#pragma once
// Column choice before a report: which items to print, and screen or printer.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "kit/controls.h"

class QWidget;

namespace lumeno {

// Asks for the items and the output. Before the call the caller puts the n item names
// into ParmStr 1..n. The selection ("P" marks an item) is read and written; True when the
// user chose "Vídeo" or "Impressora" (Resposta "Video" or "Impressora").
bool EscolherColunas(const QString& titulo, int16_t n, QWidget* janela, QString& selecao);

class PrnCol : public Form {
public:
    explicit PrnCol(QWidget* pai = nullptr);

    void UpdNomePrint();
    void Video_Click();
    void Impressora_Click();
    void Configurar_Click();
    void Ca_Click();
    void Aj_Click();
    void Selecionar_Click(int index);

    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;

    Frame* FrPrn;
    Label* LbPrn;
    Frame* Frm1;
    std::vector<CheckBox*> Chk;  // 1..n at [0..n-1]
    Frame* Frm2;
    CommandButton* Selecionar[2];
    CommandButton* Video;
    CommandButton* Impressora;
    CommandButton* Configurar;
    CommandButton* Ca;
    CommandButton* Aj;
    Label* Icone;

private:
    void ConfirmarColunas();
    int n_ = 0;
    int32_t ajuda_ = 0;
};

}  // namespace lumeno
