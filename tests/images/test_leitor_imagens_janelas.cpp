// The picture reader where a user meets it: a missing or refusing picture worker is said once
// however many pictures the image record reads, and a picture past the program's bound of pixels is refused
// by the image window too.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "fixtures/miniaturas.h"
#include "fixtures/bmp_files.h"
#include "fixtures/imagens_hostis.h"
#include "fixtures/imagens_som.h"
#include "fixtures/jpeg_files.h"
#include "fixtures/tg_writer.h"
#include "images/windows/FchImg.h"
#include "images/windows/FchImg2.h"
#include "kit/modal.h"
#include "patient12_fixture.h"
#include "platform/pictures/leitor_imagem.h"
#include "platform/pictures/picbuf.h"
#include "register/data/patient_index.h"
#include "register/procedures/form_opening.h"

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

// A worker beside the tests that counts its starts in partidas and ends at once, as a worker
// that refuses to serve does.
QString WorkerQueRecusa(const QString& pasta) {
    const QString exe = pasta + "/recusa.sh";
    QFile f(exe);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\necho x >> '" + QFile::encodeName(pasta) + "/partidas'\nexit 2\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return exe;
}

int Partidas(const QString& pasta) {
    QFile f(pasta + "/partidas");
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('x')) : 0;
}

// A worker missing, or one that ends as it starts: said once with the file looked for however
// many pictures the record reads, logged once, and a worker that refuses is not started again
// for each picture; each later window tries it once again.
TEST_F(LeitorNasJanelas, AMissingOrRefusingWorkerIsSaidOnceWithTheFileLookedFor) {
    GravarBoa(Arq(3, "JPG"));
    GravarBoa(Arq(4, "JPG"));
    GravarBoa(Arq(5, "JPG"));
    struct Caso {
        bool recusa;
        const char* dito;
        const char* registrado;
    };
    for (const Caso& c : {Caso{false, "] não foi encontrado.", "o encontrado: "},
                          Caso{true, "] encerrou sem ler imagens.", "encerrou ao iniciar: "}}) {
        SCOPED_TRACE(c.dito);
        QFile::remove(prog_.path() + "/partidas");
        for (const QString& n : QDir(DirDados).entryList({"DD*.TMP"})) QFile::remove(DirDados + n);
        const QString exe = c.recusa ? WorkerQueRecusa(prog_.path()) : prog_.path() + "/Lumeno6Imagens";
        LeitorImagens leitor(exe);
        LeitorImagens::Usar(&leitor);
        {
            QFile registro(DirDados + "DD0000.TMP");
            ASSERT_TRUE(registro.open(QIODevice::WriteOnly));
            registro.write("on");
        }
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK", "OK", "OK"});
        {
            FchImg f;
            f.show();
            QTest::mouseClick(f.Pic[3], Qt::LeftButton);
            ASSERT_TRUE(MiniaturasChegaram(f));
            QTest::mouseClick(f.Pic[4], Qt::LeftButton);
            ASSERT_TRUE(MiniaturasChegaram(f));
            f.VerTodos_Click();
            ASSERT_TRUE(MiniaturasChegaram(f));
            EXPECT_FALSE(f.Pic[3]->TemFigura());
            EXPECT_FALSE(f.Pic[4]->TemFigura());
            EXPECT_EQ(Partidas(prog_.path()), c.recusa ? 1 : 0) << "a worker started for each picture";
            // The image window opened on it tries once more.
            EXPECT_FALSE(JanelaComImagem(f, 3));
            QCoreApplication::processEvents();
            EXPECT_EQ(Partidas(prog_.path()), c.recusa ? 2 : 0);
        }
        const auto& ditos = MsgTeste::Registros();
        ASSERT_EQ(ditos.size(), 1u);
        EXPECT_EQ(ditos[0].linhas.value(0), "As imagens não podem ser lidas.");
        EXPECT_EQ(ditos[0].linhas.value(1), "O leitor de imagens [" + exe + c.dito);
        // And once in the activity log, its reason first.
        QByteArray log;
        for (const QString& n : QDir(DirDados).entryList({"DD*.TMP"}))
            if (n != "DD0000.TMP") {
                QFile arq(DirDados + n);
                if (arq.open(QIODevice::ReadOnly)) log += arq.readAll();
            }
        EXPECT_EQ(log.count("Imagens"), 1) << log.toStdString();
        EXPECT_EQ(log.count(c.registrado), 1) << log.toStdString();
        if (!c.recusa) continue;
        // A later window tries the worker again, once.
        FchImg outra;
        outra.show();
        outra.VerTodos_Click();
        ASSERT_TRUE(MiniaturasChegaram(outra));
        EXPECT_EQ(Partidas(prog_.path()), 3);
        EXPECT_EQ(MsgTeste::Registros().size(), 1u);
        LeitorImagens::Usar(nullptr);
    }
}

// From the menu's path (the patient's record opened by FrmOpen), with the worker missing or
// ending as it starts: the record opens at the first click, its pictures damaged, and why is said once in the user's
// language, in the program's words alone.
TEST_F(LeitorNasJanelas, WithTheWorkerMissingOrRefusingTheRecordOpensAtOnceAndSaysWhyInTheUsersLanguage) {
    const QString ausente = prog_.path() + "/Lumeno6Imagens";
    NomePac = "MARIA DA SILVA";
    OrdLista = IndNrCad;
    PosLista = 12;
    QDir().mkpath(DirRede);
    for (int n = 1; n <= 3; ++n) GravarBoa(Arq(n, "JPG"));
    struct Caso {
        int idioma;
        bool recusa;
        const char* linha1;
        const char* linha2;
    };
    const QString recusa = WorkerQueRecusa(prog_.path());
    const Caso casos[] = {
        {0, false, "As imagens não podem ser lidas.", "O leitor de imagens [%1] não foi encontrado."},
        {1, false, "Las imágenes no se pueden leer.", "El lector de imágenes [%1] no fue encontrado."},
        {2, false, "Pictures cannot be read.", "The picture reader [%1] was not found."},
        {0, true, "As imagens não podem ser lidas.", "O leitor de imagens [%1] encerrou sem ler imagens."},
        {1, true, "Las imágenes no se pueden leer.", "El lector de imágenes [%1] terminó sin leer imágenes."},
        {2, true, "Pictures cannot be read.", "The picture reader [%1] ended without reading pictures."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        SCOPED_TRACE(c.linha2);
        const IdiomaAmostra idioma(prog_.path() + "/", c.idioma);
        const QString exe = c.recusa ? recusa : ausente;
        LeitorImagens faltando(exe);
        LeitorImagens::Usar(&faltando);
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK", "OK", "OK"});
        bool aberta = false, miniatura = true;
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto* f = dynamic_cast<FchImg*>(&d);
            if (!f) return d.reject();
            aberta = true;
            EXPECT_TRUE(MiniaturasChegaram(*f));
            miniatura = f->Pic[1]->TemFigura();
            f->Ok_Click();
        });
        FrmOpen("FchImg", "FchImg", nullptr);
        QCoreApplication::processEvents();
        ReiniciarPilhaForms();
        EXPECT_TRUE(aberta);
        EXPECT_FALSE(miniatura);
        int ditas = 0;
        for (const MsgRegistro& r : MsgTeste::Registros()) {
            if (r.linhas.value(0) != QString::fromUtf8(c.linha1)) continue;
            ++ditas;
            EXPECT_EQ(r.linhas.value(1), QString::fromUtf8(c.linha2).arg(exe));
            EXPECT_EQ(r.linhas.size(), 2) << r.linhas.join('|').toStdString();
        }
        EXPECT_EQ(ditas, 1) << [] {
            std::string t;
            for (const MsgRegistro& r : MsgTeste::Registros()) t += r.linhas.join("|").toStdString() + "\n";
            return t;
        }();
        LeitorImagens::Usar(nullptr);
    }
}

// "Ver Todos" with every core busy on a group of sound pictures, each of a colour of its own,
// beside BMPs cut short, run-length BMPs whose bitmap ends early and JPEGs past their budget:
// each thumbnail shows its own picture (a sound one its colour, an early-ending one its fill)
// or none, never another's.
TEST_F(LeitorNasJanelas, VerTodosShowsEachThumbnailItsOwnPictureOrNoneWithEveryCoreBusy) {
    const auto cor = [](int n) { return QColor::fromHsv((n * 18) % 360, 255, 220).rgb(); };
    const QRgb fundo = qRgb(0, 0, 160);
    QList<QRgb> paleta{fundo, qRgb(128, 128, 128)};
    for (int i = 2; i < 256; ++i) paleta << qRgb(i, 255 - i, 90);
    QImage liso(640, 480, QImage::Format_RGB32);
    liso.fill(qRgb(128, 128, 128));
    const teste::Bmp cortada = teste::BmpDe(liso, 24);
    teste::Bmp rle;
    rle.largura = 640;
    rle.altura = 480;
    rle.bits = 8;
    rle.compressao = 1;
    rle.paleta = paleta;
    rle.pixels = QByteArray("\x0a\x01\x00\x01", 4);
    enum class Espera { Cor, Nenhuma, Fundo };
    std::vector<Espera> esperas(21, Espera::Nenhuma);
    for (int n = 1; n <= 20; ++n) {
        if (n % 2) {
            QImage img(300, 200, QImage::Format_RGB32);
            img.fill(cor(n));
            ASSERT_TRUE(img.save(Arq(n, "JPG"), "JPEG", 95));
            esperas[size_t(n)] = Espera::Cor;
            continue;
        }
        QFile f(n % 6 == 0 ? Arq(n, "JPG") : Arq(n, "BMP"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (n % 6 == 0) {
            f.write(teste::JpegDeVarreduras(true, 30000, 256));
        } else if (n % 6 == 2) {
            f.write(cortada.Bytes().left(cortada.Inicio() + cortada.BytesLinha() * 240));
        } else {
            f.write(rle.Bytes());
            esperas[size_t(n)] = Espera::Fundo;
        }
    }
    FchImg f;
    f.show();
    for (int k = 1; k <= 20; ++k) f.Pic[k]->LimparFigura();
    {
        NucleosOcupados ocupados;
        f.VerTodos_Click();
        ASSERT_TRUE(MiniaturasChegaram(f));
    }
    const auto perto = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12 &&
               std::abs(qBlue(a) - qBlue(b)) <= 12;
    };
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const QImage& m = f.Pic[n]->Figura();
        if (esperas[size_t(n)] == Espera::Nenhuma) {
            EXPECT_FALSE(f.Pic[n]->TemFigura());
            continue;
        }
        ASSERT_TRUE(f.Pic[n]->TemFigura());
        const QRgb centro = m.pixel(m.width() / 2, m.height() / 2);
        const QRgb esperada = esperas[size_t(n)] == Espera::Cor ? cor(n) : fundo;
        EXPECT_TRUE(perto(centro, esperada)) << std::hex << centro << " for " << esperada;
    }
}

// "Ver Todos" with its first picture past its budget among nineteen sound ones, which the
// rehearsal worker holds until that picture is given: it alone is stopped (its thumbnail empty)
// while the others are being read, and each other thumbnail shows its own picture.
TEST_F(LeitorNasJanelas, APicturePastItsBudgetIsStoppedAloneAndHoldsNoOtherBack) {
    QTemporaryDir marcas;
    ASSERT_TRUE(marcas.isValid());
    const QString liberar = marcas.filePath("liberar");
    const auto cor = [](int n) { return QColor::fromHsv((n * 18) % 360, 255, 220).rgb(); };
    {
        QFile custosa(Arq(1, "JPG"));
        ASSERT_TRUE(custosa.open(QIODevice::WriteOnly));
        custosa.write(teste::JpegDeVarreduras(true, 30000, 256));
    }
    QStringList sas;
    for (int n = 2; n <= 20; ++n) {
        QImage img(300, 200, QImage::Format_RGB32);
        img.fill(cor(n));
        ASSERT_TRUE(img.save(Arq(n, "JPG"), "JPEG", 95));
        sas << QFileInfo(Arq(n, "JPG")).fileName();
    }
    ::setenv("LUMENO_ENSAIO_IMAGENS", "segurar", 1);
    ::setenv("LUMENO_ENSAIO_SEGURAR", qPrintable(sas.join(',')), 1);
    ::setenv("LUMENO_ENSAIO_LIBERAR", qPrintable(liberar), 1);
    LeitorImagens leitor(QCoreApplication::applicationDirPath() + "/Lumeno6ImagensEnsaio");
    LeitorImagens::Usar(&leitor);
    std::vector<int> ordem;
    {
        FchImg f;
        f.show();
        ASSERT_TRUE(MiniaturasChegaram(f));
        EspiaGuardaFchImg = [&](const QString& acao, int16_t n) {
            if (acao != "Set") return;
            ordem.push_back(n);
            QFile solta(liberar);
            if (n == 1) EXPECT_TRUE(solta.open(QIODevice::WriteOnly));
        };
        f.VerTodos_Click();
        EXPECT_TRUE(MiniaturasChegaram(f));
        EspiaGuardaFchImg = nullptr;
        EXPECT_FALSE(f.Pic[1]->TemFigura());
        for (int n = 2; n <= 20; ++n) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(f.Pic[n]->TemFigura());
            const QImage& m = f.Pic[n]->Figura();
            const QRgb centro = m.pixel(m.width() / 2, m.height() / 2);
            EXPECT_LE(std::abs(qRed(centro) - qRed(cor(n))) + std::abs(qGreen(centro) - qGreen(cor(n))) +
                          std::abs(qBlue(centro) - qBlue(cor(n))),
                      30);
        }
        f.Ok_Click();
    }
    LeitorImagens::Usar(nullptr);
    for (const char* v : {"LUMENO_ENSAIO_IMAGENS", "LUMENO_ENSAIO_SEGURAR", "LUMENO_ENSAIO_LIBERAR"}) ::unsetenv(v);
    ASSERT_EQ(ordem.size(), 20u);
    EXPECT_EQ(ordem.front(), 1) << "the costly picture was not given first";
}

// While "Ver Todos" waits for pictures the rehearsal worker holds, the image window opened on a
// thumbnail already drawn shows its picture: no list holds the worker single pictures are read by.
TEST_F(LeitorNasJanelas, TheImageWindowOpensWithItsPictureWhileAListIsHeld) {
    QTemporaryDir marcas;
    ASSERT_TRUE(marcas.isValid());
    QStringList seguradas;
    for (int n = 1; n <= 20; ++n) {
        GravarBoa(Arq(n, "JPG"));
        if (n > 1) seguradas << QFileInfo(Arq(n, "JPG")).fileName();
    }
    ::setenv("LUMENO_ENSAIO_IMAGENS", "segurar", 1);
    ::setenv("LUMENO_ENSAIO_SEGURAR", qPrintable(seguradas.join(',')), 1);
    ::setenv("LUMENO_ENSAIO_LIBERAR", qPrintable(marcas.filePath("liberar")), 1);
    {
        LeitorImagens leitor(QCoreApplication::applicationDirPath() + "/Lumeno6ImagensEnsaio");
        LeitorImagens::Usar(&leitor);
        FchImg f;
        f.show();
        ASSERT_TRUE(MiniaturasChegaram(f));
        f.VerTodos_Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.MiniaturasPorVir() == 19 && leitor.Lendo() > 0; }, 20000));
        EXPECT_TRUE(JanelaComImagem(f, 1));
        EXPECT_GE(f.MiniaturasPorVir(), 19) << "the held pictures came";
        f.Ok_Click();
        LeitorImagens::Usar(nullptr);
    }
    for (const char* v : {"LUMENO_ENSAIO_IMAGENS", "LUMENO_ENSAIO_SEGURAR", "LUMENO_ENSAIO_LIBERAR"}) ::unsetenv(v);
}

// A picture deleted while its thumbnail is coming (the rehearsal worker holds it): once the worker
// lets it go, the thumbnail stays empty, never showing the picture deleted.
TEST_F(LeitorNasJanelas, APictureDeletedWhileItsThumbnailComesIsNotDrawn) {
    QTemporaryDir marcas;
    ASSERT_TRUE(marcas.isValid());
    const QString liberar = marcas.filePath("liberar");
    GravarBoa(Arq(3, "JPG"));
    ::setenv("LUMENO_ENSAIO_IMAGENS", "segurar", 1);
    ::setenv("LUMENO_ENSAIO_SEGURAR", qPrintable(QFileInfo(Arq(3, "JPG")).fileName()), 1);
    ::setenv("LUMENO_ENSAIO_LIBERAR", qPrintable(liberar), 1);
    {
        LeitorImagens leitor(QCoreApplication::applicationDirPath() + "/Lumeno6ImagensEnsaio");
        LeitorImagens::Usar(&leitor);
        FchImg f;
        f.show();
        ASSERT_TRUE(MiniaturasChegaram(f));
        QTest::mouseClick(f.Pic[3], Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QDir(marcas.path()).entryList({"liberar.*"}).isEmpty(); }, 20000));
        ASSERT_TRUE(f.LendoImagens());
        f.Ok->setFocus();
        MsgTeste::ResponderPos({1});
        QTest::keyClick(&f, Qt::Key_F3);
        EXPECT_FALSE(QFile::exists(Arq(3, "JPG")));
        {
            QFile solta(liberar);
            ASSERT_TRUE(solta.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(MiniaturasChegaram(f));
        EXPECT_FALSE(f.Pic[3]->TemFigura());
        f.Ok_Click();
        LeitorImagens::Usar(nullptr);
    }
    for (const char* v : {"LUMENO_ENSAIO_IMAGENS", "LUMENO_ENSAIO_SEGURAR", "LUMENO_ENSAIO_LIBERAR"}) ::unsetenv(v);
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
