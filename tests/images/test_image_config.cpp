// The image configuration KVIMG.CNF: built-in defaults, the file's fields, short and empty
// files, and translations that give more names than the record holds.
#include "base/binfields.h"
#include "base/translation.h"
#include "images/data/image_config.h"
#include "images_fixture.h"

namespace lumeno::teste {
namespace {

// These tests write KVIMG.CNF as raw bytes, load it with LerCnfImg into a CnfImg, and compare the
// names, each padded with blanks to 15 characters. The expected bytes come from the record's own
// Bytes(), so writer and reader are checked against each other. The last test uses no file: it
// appends entries to the global DicTradMod and asks CnfImgPadrao for the defaults, which is why
// the teardown resets the translation.
class ImageConfig : public ImagensTeste {
protected:
    void TearDown() override {
        ReiniciarTraducao();
        ImagensTeste::TearDown();
    }
    // A file whose every field differs from the defaults, blanks included.
    static QByteArray Arquivo() {
        CnfImg c;
        for (int g = 1; g <= 10; ++g) c.NomeGrupo[g] = QString(" G%1").arg(g);
        for (int n = 1; n <= 100; ++n) c.NomeImg[n] = QString("Foto %1").arg(n);
        // Set after the loop, so group 2 alone starts without a blank; the others show that a
        // leading blank survives the read.
        c.NomeGrupo[2] = "Fotos";
        return c.Bytes();
    }
    // leftJustified pads but does not cut, so a name over 15 characters would come back longer and
    // match no field.
    static QString F15(const char* s) { return QString::fromUtf8(s).leftJustified(15, ' '); }
};

TEST_F(ImageConfig, WithoutTheFileTheDefaults) {
    // The absent case must come first, since the 0-byte file stays for the next round.
    for (const bool vazio : {false, true}) {  // no file, then a file of 0 bytes
        if (vazio) Gravar("KVIMG.CNF", QByteArray());
        CnfImg c;
        LerCnfImg(c);
        // Images 1 to 24 run in sets of eight: image 9 is (9 - 1) / 8 + 1 = 2, hence "Frente 2".
        // From 25 on the name is just the number.
        const std::pair<int, const char*> imagens[] = {{1, "Frente 1"},      {2, "Perfil Dir 1"},  {8, "Oclusal Inf 1"},
                                                       {9, "Frente 2"},      {16, "Oclusal Inf 2"}, {24, "Oclusal Inf 3"},
                                                       {25, "Imagem 25"},    {100, "Imagem 100"}};
        for (const auto& [n, nome] : imagens) EXPECT_EQ(c.NomeImg[n], F15(nome)) << n;
        for (int g = 1; g <= 5; ++g) EXPECT_EQ(c.NomeGrupo[g], F15(qPrintable(QString("Grupo%1").arg(g))));
        for (int g = 6; g <= 10; ++g) EXPECT_EQ(c.NomeGrupo[g], F15(qPrintable(QString("Grupo %1").arg(g))));
        EXPECT_EQ(QtdMsgs(), 0u);
    }
}

TEST_F(ImageConfig, EveryFieldFromAWholeFile) {
    Gravar("KVIMG.CNF", Arquivo());
    CnfImg c;
    LerCnfImg(c);
    EXPECT_EQ(c.NomeGrupo[2], "Fotos          ");
    EXPECT_EQ(c.NomeGrupo[1], " G1            ");
    EXPECT_EQ(c.NomeGrupo[10], " G10           ");
    EXPECT_EQ(c.NomeImg[1], "Foto 1         ");
    EXPECT_EQ(c.NomeImg[100], "Foto 100       ");
    EXPECT_EQ(c.Bytes(), Arquivo());
}

TEST_F(ImageConfig, AShortFileGivesTheFieldsItHoldsWhole) {
    Gravar("KVIMG.CNF", Arquivo().left(200));  // groups (150 bytes), images 1-3 (45), 5 bytes of image 4
    CnfImg c;
    LerCnfImg(c);
    EXPECT_EQ(c.NomeGrupo[2], "Fotos          ");
    EXPECT_EQ(c.NomeGrupo[10], " G10           ");
    EXPECT_EQ(c.NomeImg[3], "Foto 3         ");
    // The 5 bytes "Foto " of image 4 are dropped, not padded: a cut field keeps its default.
    EXPECT_EQ(c.NomeImg[4], F15("Closeup 1"));
    EXPECT_EQ(c.NomeImg[100], F15("Imagem 100"));
    EXPECT_EQ(QtdMsgs(), 0u);
}

TEST_F(ImageConfig, ATranslationWithMoreNamesKeepsTheFirst) {
    auto entrada = [](const QString& origem, const QString& traducao) {
        EntradaTrad e;
        e.Tipo = 8;
        e.QtdLin = 1;
        e.Lin[1] = origem;
        e.Traducao = traducao;
        DicTradMod.Ent.push_back(e);
        ++DicTradMod.Qtd;
    };
    QStringList grupos, nomes;
    // Two names more than the 10 groups, and below five more than the 100 images.
    for (int i = 1; i <= 12; ++i) grupos << QString("Group%1").arg(i);
    for (int i = 1; i <= 105; ++i) nomes << QString("N%1").arg(i);
    entrada("Grupo1,Grupo2,Grupo3,Grupo4,Grupo5", grupos.join(','));
    entrada("Frente 1,Perfil Dir 1,Perfil Esq 1,Closeup 1,", nomes.join(',') + ",");
    CnfImg c;
    CnfImgPadrao(c);
    EXPECT_EQ(c.NomeGrupo[1], F15("Group1"));
    EXPECT_EQ(c.NomeGrupo[10], F15("Group10"));
    EXPECT_EQ(c.NomeImg[1], F15("N1"));
    EXPECT_EQ(c.NomeImg[100], F15("N100"));
}

}  // namespace
}  // namespace lumeno::teste
