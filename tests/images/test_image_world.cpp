// The image part of the generated world, read back through the program's own readers.
#include <QImage>

#include "base/text.h"
#include "images/data/image_config.h"
#include "images/data/image_register.h"
#include "images_fixture.h"
#include "platform/pictures/picbuf.h"
#include "register/data/patient_folders.h"
#include "tools/world/image_world.h"

namespace lumeno::teste {
namespace {

class ImageWorld : public ImagensTeste {
protected:
    // Seven patients, slot 2 deleted (no pictures).
    void Montar() {
        std::vector<mundo::PacienteMundo> p;
        for (int32_t s = 1; s <= 7; ++s) {
            mundo::PacienteMundo m;
            m.slot = s;
            m.nr = s == 2 ? 0 : s;
            m.nome = QString("PACIENTE %1").arg(s);
            p.push_back(m);
        }
        QString erro;
        ASSERT_TRUE(mundo::MontarMundoImagens(dados_, p, 11, &erro)) << erro.toStdString();
    }
};

TEST_F(ImageWorld, PicturesNamesAndConfigurationReadBack) {
    Montar();

    CnfImg cnf;
    LerCnfImg(cnf);
    EXPECT_EQ(cnf.NomeGrupo[1], "Fotos Início   ");
    EXPECT_EQ(cnf.NomeImg[1], "Frente 1       ");
    EXPECT_EQ(Ler("ZUVID.IMG").size(), 7 * 1900);

    // Active slots 1, 3, 4, 5, 6, 7: full visit, report beside, BMP only, blank names, all 100.
    QImage img;
    ASSERT_TRUE(LerImagemArquivo(GetDirPac(dados_, 1) + "00001-22.JPG", img));
    EXPECT_EQ(img.size(), QSize(2000, 2500));
    EXPECT_TRUE(img.isGrayscale());
    ASSERT_TRUE(LerImagemArquivo(GetDirPac(dados_, 1) + "00001-01.JPG", img));
    EXPECT_FALSE(img.isGrayscale());
    EXPECT_TRUE(Filexist(GetArqPac(3, 22, "LAU")));
    EXPECT_FALSE(Filexist(GetArqPac(4, 1, "JPG")));
    EXPECT_TRUE(LerImagemArquivo(GetArqPac(4, 1, "BMP"), img));
    EXPECT_FALSE(QDir(GetDirPac(dados_, 2)).entryList(QDir::Files).size());
    for (int16_t n = 1; n <= 100; ++n) ASSERT_TRUE(Filexist(GetArqPac(6, n, "JPG"))) << n;

    RCadPac = 5;
    ImgNomeData reg;
    ASSERT_TRUE(LerImgNomeData(reg, cnf));
    EXPECT_EQ(reg.Nome[22], cnf.NomeImg[22]);
    EXPECT_GT(reg.Data[22], 0);
    EXPECT_EQ(reg.Data[2], -700000);
    EXPECT_EQ(Ler("ZUVID.IMG").mid(4 * 1900, 15), QByteArray(15, ' '));  // blank until written back
}

// Every sample name shows whole where the windows show it: the group names on the image
// record's tabs (and the print formats' ones), each image's name in its name box, in the
// configuration and in every patient's register.
TEST_F(ImageWorld, EverySampleNameFitsWhereItShows) {
    Montar();
    CnfImg cnf;
    LerCnfImg(cnf);
    QStringList longos;
    auto caber = [&](const QString& onde, const QString& nome, int cars) {
        if (RTrimBr(nome).size() > cars) longos << QString("%1: \"%2\" over %3").arg(onde, RTrimBr(nome)).arg(cars);
    };
    for (int g = 1; g <= 5; ++g) caber(QString("group %1").arg(g), cnf.NomeGrupo[g], kCarsAbaGrupo);
    for (int n = 1; n <= 100; ++n) caber(QString("image %1").arg(n), cnf.NomeImg[n], kCarsCaixaNomeImg);
    for (RCadPac = 1; RCadPac <= 7; ++RCadPac) {
        ImgNomeData reg;
        ASSERT_TRUE(LerImgNomeData(reg, cnf)) << RCadPac;
        for (int n = 1; n <= 100; ++n)
            caber(QString("patient %1, image %2").arg(RCadPac).arg(n), reg.Nome[n], kCarsCaixaNomeImg);
    }
    EXPECT_TRUE(longos.isEmpty()) << longos.join('\n').toStdString();
}

}  // namespace
}  // namespace lumeno::teste
