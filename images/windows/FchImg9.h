#pragma once
// The slide-show player: one sequence played full screen on black, each item for its own
// seconds, stepped back and forward and paused from the keyboard or the picture.
#include <QString>
#include <cstdint>

#include "kit/controls.h"

class QTimer;

namespace lumeno {

class Picbuf;

class FchImg9 : public Form {
public:
    explicit FchImg9(QWidget* pai = nullptr);
    ~FchImg9() override;

    PictureBox* Pic = nullptr;
    Picbuf* Foto = nullptr;
    Panel* CntPaPause = nullptr;
    QTimer* TimerSeq = nullptr;

    int SeqAtual = 0;
    int32_t ItemAtual = 0;
    int16_t TempoRestante = 0;
    int16_t Pausado = 0;

    // Tests: the timer is set up but left stopped, and they call the tick themselves.
    static inline bool TimerManual = false;

    void TimerSeq_Timer();
    // "PAUSE", "VOLTAR" or "AVANCAR"; any other word does nothing.
    void CONTROLE(const QString& comando);
    void ShowImagem();
    void Foto_MouseDown(int botao);
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Posicionar();
    void Fechar();
    int16_t NumItens() const;
    bool ativado_ = false;
};

}  // namespace lumeno
