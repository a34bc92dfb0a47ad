#pragma once
// A data folder with one patient, slot 42 "ANA SOUZA", and her image 7 "PANORAMICA" of
// 15/09/2025: a 640 x 480 JPG with a .LA6 report of the eight kinds and a long RTF text.
// The report window is opened the way the user opens it, from the image record window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>

#include "base/dates.h"
#include "base/globals.h"
#include "base/regional.h"
#include "base/text.h"
#include "imagereport/windows/FchImg4.h"
#include "images/data/image_register.h"
#include "images/windows/FchImg.h"
#include "kit/modal.h"
#include "platform/metrics.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "register/data/patient_folders.h"
#include "register/register_fixture.h"
#include "report/engine/relat.h"
#include "tools/world/image_builder.h"
#include "tools/world/report_world.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno::teste {

// The report's paragraphs: a bold title, then findings long enough for three printed pages.
inline QStringList ParagrafosLaudo(int n) {
    QStringList p{U("Laudo radiográfico panorâmico"), "MMMMMMMMMM"};
    for (int i = 1; i <= n; ++i)
        p << U("Achado %1: lesão radicular discreta no elemento %2, sem reabsorção óssea.").arg(i).arg(10 + i % 38);
    return p;
}

class FchImg4Teste : public RegistroTeste {
protected:
    static constexpr int32_t kSlot = 42;
    static constexpr int16_t kImg = 7;

    void SetUp() override {
        RegistroTeste::SetUp();
        ASSERT_TRUE(prog_.isValid());
        antigoProg_ = DirProg;
        DirProg = prog_.path() + "/";
        SetRegional(RegionalPtBr());
        MetricasTeste::FixarTela(1280, 1024);
        mundo::PacienteMundo ana = Pac(kSlot, kSlot, "ANA SOUZA");
        ana.campos = [](RegCad& r) {
            r.Sexo = 2;
            r.DatN = DiaDeData(QDate(2014, 3, 10));
            r.Emal = "ana.souza@correio.com.br";
        };
        Montar({Pac(1, 1, "OUTRO PACIENTE"), ana});
        RCadPac = kSlot;
        NrCadPac = kSlot;
        NomePac = "ANA SOUZA                     ";
        FrmEditavel = -1;
        pasta_ = GetDirPac(DirDados, kSlot);
        QDir().mkpath(pasta_);
        GravarRegistroImagens();
        ModalTeste::Limpar();
        ModalTeste::FecharSemAcao(true);
    }
    void TearDown() override {
        ModalTeste::FecharSemAcao(false);
        ModalTeste::Limpar();
        MetricasTeste::LiberarTela();
        RCadPac = 0;
        FrmEditavel = 0;
        DirProg = antigoProg_;
        RegistroTeste::TearDown();
    }

    // Image 7's name and date in ZUVID.IMG (the other images keep blank names).
    void GravarRegistroImagens() {
        QByteArray tudo;
        for (int s = 1; s <= kSlot; ++s) {
            ImgNomeData r = ImgNomeDataVazio();
            if (s == kSlot) {
                r.Nome[kImg] = "PANORAMICA";
                r.Data[kImg] = DiaDeData(QDate(2025, 9, 15));
            }
            tudo += r.Bytes();
        }
        QFile f(dir_ + "ZUVID.IMG");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tudo);
    }

    QString Arq(const char* ext) const { return GetArqPac(kSlot, kImg, ext); }

    void GravarJpg(int w = 640, int h = 480) { ASSERT_TRUE(mundo::GravarRadiografia(Arq("JPG"), w, h, 7)); }
    // A picture of one colour with a marked pixel grid, so probes tell where each pixel went.
    void GravarJpgSonda(int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, 128));
        ASSERT_TRUE(img.save(Arq("JPG"), "JPG", 100));
    }
    void GravarLaudo(const EstLaudo& est, int paragrafos = 104) {
        GravarLA6(mundo::BytesLA6(est, mundo::RtfLaudo(ParagrafosLaudo(paragrafos))));
    }
    // The report file as given, or the eight kinds with this text.
    void GravarLA6(const QByteArray& bytes) {
        QFile f(Arq("LA6"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    void GravarTextoLaudo(const QByteArray& texto) { GravarLA6(mundo::BytesLA6(mundo::LaudoOitoTipos(), texto)); }
    // The eight kinds, as the sample world draws them.
    void GravarTudo() {
        GravarJpg();
        GravarLaudo(mundo::LaudoOitoTipos());
    }

    // Opens the report from the image record window's "Laudo" on image 7; acao runs in the
    // open report window, which is closed after it unless acao closed it.
    void AbrirPeloRegistro(const std::function<void(FchImg4&)>& acao) {
        FchImg f;
        f.show();
        QTest::mouseClick(f.Pic[kImg], Qt::LeftButton);
        bool aberta = false;
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto* w = dynamic_cast<FchImg4*>(&d);
            ASSERT_NE(w, nullptr);
            aberta = true;
            Ativar(*w);
            acao(*w);
            if (w->isVisible()) w->reject();
        });
        f.Laudo_Click();
        EXPECT_TRUE(aberta);
    }

    // Lets the first activation and the queued compositions run.
    static void Ativar(FchImg4& w) {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        if (w.Estado().PrimAtivacao) w.Form_Activate();
        QCoreApplication::processEvents();
    }

    // A report window opened straight (the parameters as the opener sets them).
    std::unique_ptr<FchImg4> Janela(bool mostrar = true) {
        ParmInt[0] = kImg;
        ParmStr[1] = "PANORAMICA";
        ParmLng[2] = DiaDeData(QDate(2025, 9, 15));
        auto w = std::make_unique<FchImg4>();
        if (mostrar) {
            w->show();
            Ativar(*w);
        }
        return w;
    }

    // Every file of the data folder with its bytes and time.
    std::map<QString, std::pair<QByteArray, QDateTime>> Retrato() const {
        std::map<QString, std::pair<QByteArray, QDateTime>> r;
        QDirIterator it(dir_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile f(p);
            if (f.open(QIODevice::ReadOnly)) r[p] = {f.readAll(), QFileInfo(p).lastModified()};
        }
        return r;
    }

    QTemporaryDir prog_;
    QString antigoProg_, pasta_;
};

}  // namespace lumeno::teste
