// The picture reader where a user meets it: a missing picture worker is said once however many
// pictures the image record reads, and a picture past the program's bound of pixels is refused
// by the image window too.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTest>

#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "fixtures/imagens_hostis.h"
#include "images/windows/FchImg.h"
#include "images/windows/FchImg2.h"
#include "kit/modal.h"
#include "patient12_fixture.h"
#include "platform/pictures/leitor_imagem.h"
#include "platform/pictures/picbuf.h"

namespace lumeno::teste {
namespace {

class LeitorNasJanelas : public PacienteDozeTeste {
protected:
    void SetUp() override {
        PacienteDozeTeste::SetUp();
        if (HasFatalFailure()) return;
        FrmEditavel = -1;
        MsgTeste::Limpar();
    }
    void TearDown() override {
        LeitorImagens::Usar(nullptr);
        MsgTeste::Limpar();
        PacienteDozeTeste::TearDown();
    }
    static void GravarBoa(const QString& arq) {
        QImage boa(300, 200, QImage::Format_RGB32);
        boa.fill(Qt::gray);
        ASSERT_TRUE(boa.save(arq, "JPEG"));
    }
    // Whether the image window opened on the record's picture n holds a picture.
    static bool JanelaComImagem(FchImg& f, int n) {
        bool aberta = false, comImagem = true;
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto* w = dynamic_cast<FchImg2*>(&d);
            if (!w) return d.reject();
            aberta = true;
            comImagem = w->Foto0->HasImage() || w->Foto->HasImage();
            d.reject();
        });
        QTest::mouseClick(f.Pic[n], Qt::LeftButton);
        QTest::mouseDClick(f.Pic[n], Qt::LeftButton);
        EXPECT_TRUE(aberta);
        return comImagem;
    }
};

TEST_F(LeitorNasJanelas, AMissingWorkerIsSaidOnceWithTheFileLookedFor) {
    const QString exe = prog_.path() + "/Lumeno6Imagens";
    LeitorImagens faltando(exe);
    LeitorImagens::Usar(&faltando);
    GravarBoa(Arq(3, "JPG"));
    GravarBoa(Arq(4, "JPG"));
    {
        QFile registro(DirDados + "DD0000.TMP");
        ASSERT_TRUE(registro.open(QIODevice::WriteOnly));
        registro.write("on");
    }
    MsgTeste::Responder({"OK", "OK", "OK"});
    FchImg f;
    f.show();
    QTest::mouseClick(f.Pic[3], Qt::LeftButton);
    QTest::mouseClick(f.Pic[4], Qt::LeftButton);
    EXPECT_FALSE(f.Pic[3]->TemFigura());
    EXPECT_FALSE(f.Pic[4]->TemFigura());
    EXPECT_FALSE(JanelaComImagem(f, 3));
    QCoreApplication::processEvents();
    const auto& ditos = MsgTeste::Registros();
    ASSERT_EQ(ditos.size(), 1u);
    EXPECT_EQ(ditos[0].linhas.value(0), "As imagens não podem ser lidas.");
    EXPECT_EQ(ditos[0].linhas.value(1), "O leitor de imagens [" + exe + "] não foi encontrado.");
    // And once in the activity log, its reason first.
    QByteArray log;
    for (const QString& n : QDir(DirDados).entryList({"DD*.TMP"}))
        if (n != "DD0000.TMP") {
            QFile arq(DirDados + n);
            if (arq.open(QIODevice::ReadOnly)) log += arq.readAll();
        }
    EXPECT_EQ(log.count("Imagens"), 1) << log.toStdString();
    EXPECT_EQ(log.count("o encontrado: "), 1) << log.toStdString();
}

// The record refuses to open it by its header; the image window opened on it reads it with
// no bound of its own.
TEST_F(LeitorNasJanelas, TheImageWindowRefusesAPicturePastTheBound) {
    // 268 M pixels in a kilobyte; the sound picture beside it opens.
    QFile enorme(Arq(3, "JPG"));
    ASSERT_TRUE(enorme.open(QIODevice::WriteOnly));
    enorme.write(BmpRle8(16384, 16384));
    enorme.close();
    GravarBoa(Arq(4, "JPG"));
    MsgTeste::Responder({"OK", "OK", "OK"});
    ModalTeste::FecharSemAcao(true);
    for (const int n : {3, 4}) {
        ParmInt[1] = static_cast<int16_t>(n);
        ParmStr[2] = AjustTam("Frente", 15);
        ParmLng[2] = 45366;
        FchImg2 w;
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Foto0->HasImage(), n == 4) << n;
        if (n == 3) EXPECT_LT(w.Foto0->Width() * int64_t(w.Foto0->Height()), kMaxPixelsImagem);
    }
    ModalTeste::FecharSemAcao(false);
}

}  // namespace
}  // namespace lumeno::teste
