#pragma once
// WinMsg, the message box's window: up to twelve rows of a label and an input box, up to
// eight buttons, and one of the pictures 1 to 9 (drawn here) or an icon file.
#include <QImage>
#include <array>
#include <vector>

#include "base/msg.h"
#include "kit/controls.h"

namespace lumeno {

// The picture of code m (1 to 9), 32 by 32; a null image for any other code.
QImage FiguraMsg(int m);

// An input line parsed: label, maximum length (0 none), mask code, password.
struct LinhaMsg {
    QString rotulo;
    int tamanho = 0;
    QString mascara;
    bool entrada = false;  // the line holds "**"
    bool senha = false;
};
LinhaMsg AnalisarLinhaMsg(const QString& linha);

class WinMsg : public Form {
public:
    WinMsg();

    // Lays the window out for lines 1..n of MsgLin with the buttons given.
    void Montar(const QString& fig, int n, const std::vector<BotaoMsg>& botoes);

    Frame* TxMarg = nullptr;
    Frame* BtmMarg = nullptr;
    std::array<Label*, 13> Tx{};          // 1..12
    std::array<TextBox*, 13> Ed{};        // 1..12
    std::array<CommandButton*, 13> Btm{};  // 1..12
    std::array<Label*, 10> Pic{};         // 0..9

    int QtdBotoes() const { return nb_; }
    QString Atalhos() const { return atalhos_; }  // twelve characters, Chr(1) for none

    void Btm_Click(int i);
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void Ed_GotFocus(int i);
    void Ed_KeyPress(int i, int& key);
    void Ed_LostFocus(int i);
    void Fechar();

    int nb_ = 0;
    int ultimaCaixa_ = 0;
    int caixaFoco_ = 0;
    bool temEntradas_ = false;
    QString atalhos_;
    std::vector<BotaoMsg> botoes_;
};

// Shows the message window for MsgLin(1..n) modally (the last step of Msg).
void MostrarWinMsg(const QString& fig, int16_t n, QString& botoes, int32_t ajuda);
// Makes WinMsg the box Msg shows (start-up).
void InstalarWinMsg();

}  // namespace lumeno
