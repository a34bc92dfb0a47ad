#pragma once
// Fendrel's only window: one bordered line showing the current step of the update run.
#include <QDialog>

#include "fendrel/atualizacao.h"

class QLabel;

namespace fendrel {

// The plain message box of the tool: titled "Fendrel", one OK button.
void MostrarMensagem(QWidget* pai, const QString& texto);

class Form1 : public QDialog {
    Q_OBJECT
public:
    // Seams left empty in the environment get the real label, message box and pause.
    explicit Form1(Pastas pastas, Ambiente ambiente = {}, QWidget* parent = nullptr);

    QLabel* LbStt;

public slots:
    // No control box: the user cannot close the window; only the end of the run does.
    void reject() override {}

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Activate();

    Pastas pastas_;
    Ambiente amb_;
    bool ativado_ = false;
    bool terminado_ = false;
};

}  // namespace fendrel
