#include "fendrel/Form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace fendrel {

void MostrarMensagem(QWidget* pai, const QString& texto) {
    QMessageBox box(QMessageBox::NoIcon, "Fendrel", texto, QMessageBox::NoButton, pai);
    box.addButton("OK", QMessageBox::AcceptRole);
    box.exec();
}

Form1::Form1(Pastas pastas, Ambiente ambiente, QWidget* parent)
    : QDialog(parent), pastas_(std::move(pastas)), amb_(std::move(ambiente)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("Atualizando OCX e DLLs");
    QFont fonte("MS Sans Serif");
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPointSizeF(8.25);
    fonte.setBold(true);
    setFont(fonte);
    setFixedSize(765, 45);
    LbStt = new QLabel(this);
    LbStt->setObjectName("LbStt");
    LbStt->setFrameStyle(QFrame::Box | QFrame::Plain);
    LbStt->setGeometry((765 - 742) / 2, (45 - 19) / 2, 742, 19);
    if (!amb_.MostrarStatus) amb_.MostrarStatus = [this](const QString& t) { LbStt->setText(t); };
    if (!amb_.Mensagem) amb_.Mensagem = [this](const QString& t) { MostrarMensagem(this, t); };
    if (!amb_.EsperarSeg) amb_.EsperarSeg = [relogio = RelogioReal()](float s) { EsperarSeg(s, relogio); };
}

void Form1::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Without a window manager nothing activates a new window, and the run would never start.
    activateWindow();
}

void Form1::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The run starts once, when the window is first activated, after the event is done.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !ativado_) {
        ativado_ = true;
        QTimer::singleShot(0, this, &Form1::Form_Activate);
    }
}

void Form1::closeEvent(QCloseEvent* e) {
    if (terminado_)
        QDialog::closeEvent(e);
    else
        e->ignore();
}

void Form1::Form_Activate() {
    // The label shows each step at once: the run keeps the event loop busy until it ends.
    Ambiente amb = amb_;
    auto mostrar = amb_.MostrarStatus;
    amb.MostrarStatus = [this, mostrar](const QString& t) {
        mostrar(t);
        LbStt->repaint();
        QCoreApplication::processEvents();
    };
    const QRect tela = screen()->geometry();
    const QSize tam = frameGeometry().size();
    move(tela.x() + (tela.width() - tam.width()) / 2, tela.y() + (tela.height() - tam.height()) / 2);
    Atualizacao(pastas_, amb).Executar();
    terminado_ = true;
    done(0);
}

}  // namespace fendrel
