// The image record from the main window's menu with the picture worker missing or not
// executable: the first click opens the record, and the program's own message window says over
// it, in the user's language, why its pictures cannot be read; the user answers it with a click.
#include <QApplication>
#include <QFile>
#include <QTest>

#include "app/TBase.h"
#include "fixtures/miniaturas.h"
#include "images/windows/FchImg.h"
#include "kit/modal.h"
#include "kit/msg_window.h"
#include "platform/pictures/leitor_imagem.h"
#include "tools/world/translation_world.h"
#include "window_openers.h"

namespace lumeno::teste {
namespace {

bool FichaAberta() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<FchImg*>(w) && w->isVisible()) return true;
    return false;
}

// What the user met after one click on the menu entry.
struct Visto {
    int fichas = 0;                  // record windows opened
    bool fichaSobMensagem = false;   // the record open beneath the message
    bool fichaAposMensagem = false;  // still open once the message was answered
    bool miniatura = true;           // the first picture's thumbnail shown
    int mensagens = 0;
    QStringList linhas;  // the message's visible lines
    QString botao;       // its one button
};

class LeitorAusenteNoMenu : public VarreduraTeste, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        VarreduraTeste::SetUp();
        ASSERT_NO_FATAL_FAILURE(MontarDoisPacientes(GetParam()));
        AbrirPrincipal(true);
        GravarPrimeirasImagens();
    }
    void TearDown() override {
        LeitorImagens::Usar(nullptr);
        VarreduraTeste::TearDown();
    }

    // One click on "Fichas > Ficha de Imagens", every window it opens answered as a user does:
    // the message by a click on its button, the record, once the message is gone, by its "OK".
    Visto Clicar() {
        Visto v;
        const AcaoModal usuario = [&v](QDialog& d) {
            if (auto* m = dynamic_cast<WinMsg*>(&d)) {
                ++v.mensagens;
                v.fichaSobMensagem = FichaAberta();
                for (int i = 1; i <= 12; ++i)
                    if (m->Tx[i]->Visible()) v.linhas << m->Tx[i]->Caption();
                v.botao = m->Btm[1]->Caption();
                QTest::mouseClick(m->Btm[1], Qt::LeftButton);
                return;
            }
            auto* f = dynamic_cast<FchImg*>(&d);
            if (!f) return d.reject();
            ++v.fichas;
            // The message comes once the record is shown and its first picture read.
            EXPECT_TRUE(QTest::qWaitFor([&v] { return v.mensagens > 0; }));
            v.fichaAposMensagem = f->isVisible();
            EXPECT_TRUE(MiniaturasChegaram(*f));
            v.miniatura = f->Pic[1]->TemFigura();
            QTest::mouseClick(f->Ok, Qt::LeftButton);
        };
        // Whichever opens first, each window gets the user's answer.
        ModalTeste::Enfileirar(usuario);
        ModalTeste::Enfileirar(usuario);
        janela_->MnFchImg->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(ModalTeste::Pendentes(), 0);
        ModalTeste::Limpar();
        return v;
    }
};

TEST_P(LeitorAusenteNoMenu, TheFirstClickOpensTheRecordAndTheMessageSaysWhyInTheUsersLanguage) {
    struct Idioma {
        const char* linha1;
        const char* ausente;
        const char* naoExecutavel;
    };
    const Idioma idiomas[] = {
        {"As imagens não podem ser lidas.", "O leitor de imagens [%1] não foi encontrado.",
         "O leitor de imagens [%1] não é executável."},
        {"Las imágenes no se pueden leer.", "El lector de imágenes [%1] no fue encontrado.",
         "El lector de imágenes [%1] no es ejecutable."},
        {"Pictures cannot be read.", "The picture reader [%1] was not found.",
         "The picture reader [%1] is not executable."},
    };
    const Idioma& idioma = idiomas[GetParam()];
    const QString exe = prog_ + "Lumeno6Imagens";
    ASSERT_FALSE(MsgTeste::Ativo());
    for (const bool existe : {false, true}) {
        SCOPED_TRACE(existe ? "not executable" : "missing");
        QFile::remove(exe);
        if (existe) {
            QFile f(exe);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nexit 0\n");
            f.close();
            ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        LeitorImagens leitor(exe);
        LeitorImagens::Usar(&leitor);
        MsgTeste::EsquecerUltima();
        const int fechadas = ModalTeste::Fechadas();
        const Visto v = Clicar();
        EXPECT_EQ(v.fichas, 1);
        EXPECT_TRUE(v.fichaSobMensagem);
        EXPECT_TRUE(v.fichaAposMensagem);
        EXPECT_FALSE(v.miniatura);
        EXPECT_EQ(v.mensagens, 1);
        EXPECT_EQ(v.linhas, (QStringList{QString::fromUtf8(idioma.linha1),
                                         QString::fromUtf8(existe ? idioma.naoExecutavel : idioma.ausente).arg(exe)}));
        EXPECT_EQ(QString(v.botao).remove('&'), "OK");
        // No other window opened unanswered on the way.
        EXPECT_EQ(ModalTeste::Fechadas(), fechadas);
        EXPECT_FALSE(FichaAberta());
        LeitorImagens::Usar(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Idiomas, LeitorAusenteNoMenu, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace lumeno::teste
