// Queued answers of windows that open another window while they are being shown: each
// answer goes to its own window, the inner one first.
#include <gtest/gtest.h>

#include <QShowEvent>
#include <QStringList>

#include "kit/modal.h"

using namespace lumeno;

namespace {

// Opens an inner window the first time it is shown, as a window's first activation may.
class AbreAoMostrar : public QDialog {
public:
    explicit AbreAoMostrar(QStringList& ordem) : ordem_(ordem) {}

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        if (aberta_) return;
        aberta_ = true;
        QDialog interna(this);
        interna.setObjectName("interna");
        AbrirModal(interna);
        ordem_ << "interna fechada";
    }

private:
    QStringList& ordem_;
    bool aberta_ = false;
};

class ModalAninhado : public ::testing::Test {
protected:
    void SetUp() override { ModalTeste::Limpar(); }
    void TearDown() override { ModalTeste::Limpar(); }
};

TEST_F(ModalAninhado, TheWindowOpenedWhileShowingIsAnsweredBeforeItsOwner) {
    QStringList ordem;
    AbreAoMostrar externa(ordem);
    externa.setObjectName("externa");
    auto responder = [&ordem](QDialog& d) {
        ordem << d.objectName();
        d.accept();
    };
    ModalTeste::Enfileirar(responder);
    ModalTeste::Enfileirar(responder);
    EXPECT_EQ(AbrirModal(externa), QDialog::Accepted);
    EXPECT_EQ(ordem, (QStringList{"interna", "interna fechada", "externa"}));
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
}

}  // namespace
