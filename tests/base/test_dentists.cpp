// Conversion of the older dentist register and category files.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "base/binfields.h"
#include "base/dentists.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "fixtures/file_bytes.h"
#include "fixtures/tg_writer.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// An older register: record 1 with the count (the rest of it filler), then the entries.
QByteArray RegistroAntigo(int16_t qtd, int entradas) {
    QByteArray d(LenDenAntigo, 'x');
    ByteWriter(d).i16(0, qtd);
    for (int i = 1; i <= entradas; ++i) {
        QByteArray r(LenDenAntigo, ' ');
        ByteWriter w(r);
        w.str(0, 5, QString("D%1").arg(i));
        w.str(5, 33, QString::fromUtf8("Dentista Nº %1").arg(i));
        w.i16(145, static_cast<int16_t>(10 * i));
        w.i32(147, -700000);
        w.str(203, 40, "a@b.c");
        w.str(243, 5, "ORT");
        d += r;
    }
    return d;
}

class Dentistas : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        DirDados = dir.path() + "/";
        DenFalharAposTeste = -1;
    }
    void TearDown() override { DenFalharAposTeste = -1; }
    QString P(const char* nome) const { return DirDados + nome; }
};

TEST_F(Dentistas, RegisterIsConvertedAndTheOlderFileKept) {
    const QByteArray antigo = RegistroAntigo(2, 2);
    GravarBytes(P("KVDEN.DAT"), antigo);
    ConvArqDentistas();

    const QByteArray novo = teste::LerBytes(P("KVDEN.CAD"));
    ASSERT_EQ(novo.size(), 3 * LenDenAtual);
    EXPECT_EQ(ByteReader(novo).i16(0), 2);
    for (int i = 1; i <= 2; ++i) {
        const QByteArray r = novo.mid(i * LenDenAtual, LenDenAtual);
        EXPECT_EQ(r.left(LenDenAntigo), antigo.mid(i * LenDenAntigo, LenDenAntigo)) << i;
        EXPECT_EQ(r.mid(LenDenAntigo), QByteArray(45, ' ')) << i;
    }
    EXPECT_FALSE(QFile::exists(P("KVDEN.DAT")));
    EXPECT_EQ(teste::LerBytes(P("KVDENBK.DAT")), antigo);
    EXPECT_EQ(QDir(DirDados).entryList(QDir::Files).size(), 2);  // no temporary left
}

TEST_F(Dentistas, CategoriesAreWidened) {
    QByteArray antigo(LenCatAntigo, '\0');
    ByteWriter(antigo).i16(0, 1);
    antigo += "ORT  ORTODONTIA     ";
    GravarBytes(P("KVDEN.CAT"), antigo);
    ConvArqDentistas();
    const QByteArray novo = teste::LerBytes(P("KVDEN.CTG"));
    ASSERT_EQ(novo.size(), 2 * LenCatAtual);
    EXPECT_EQ(novo.mid(LenCatAtual), QByteArray("ORT  ORTODONTIA") + QByteArray(15, ' '));
    EXPECT_EQ(teste::LerBytes(P("KVDENBK.CAT")), antigo);
}

TEST_F(Dentistas, CountsAndShortFiles) {
    // A count of 0 gives the count record only; a count past the records present
    // converts the missing ones as blank records.
    EXPECT_EQ(ConverterRegistrosDen(RegistroAntigo(0, 0)).size(), LenDenAtual);
    const QByteArray curto = ConverterRegistrosDen(RegistroAntigo(3, 1));
    ASSERT_EQ(curto.size(), 4 * LenDenAtual);
    const QByteArray vazio = curto.mid(3 * LenDenAtual);
    EXPECT_EQ(vazio.left(145), QByteArray(145, ' '));
    EXPECT_EQ(ByteReader(vazio).i16(145), 0);
    EXPECT_EQ(ByteReader(vazio).i32(147), 0);
    EXPECT_EQ(ConverterRegistrosDen(RegistroAntigo(-4, 1)).size(), LenDenAtual);
}

TEST_F(Dentistas, ExistingFilesAreLeftAlone) {
    // A non-empty current file: nothing is touched.
    GravarBytes(P("KVDEN.DAT"), RegistroAntigo(1, 1));
    GravarBytes(P("KVDEN.CAD"), "atual");
    ConvArqDentistas();
    EXPECT_EQ(teste::LerBytes(P("KVDEN.CAD")), "atual");
    EXPECT_TRUE(QFile::exists(P("KVDEN.DAT")));
    EXPECT_FALSE(QFile::exists(P("KVDENBK.DAT")));

    // An empty current file counts as missing; a backup already there keeps the older name.
    GravarBytes(P("KVDEN.CAD"), "");
    GravarBytes(P("KVDENBK.DAT"), "backup velho");
    ConvArqDentistas();
    EXPECT_EQ(teste::LerBytes(P("KVDEN.CAD")).size(), 2 * LenDenAtual);
    EXPECT_EQ(teste::LerBytes(P("KVDEN.DAT")), RegistroAntigo(1, 1));
    EXPECT_EQ(teste::LerBytes(P("KVDENBK.DAT")), "backup velho");
}

// A write failing midway, or the disk filling before the records are out, leaves no
// current file and the older one under its name.
TEST_F(Dentistas, FailureMidwayLeavesNoCurrentFile) {
    const struct Caso {
        const char* nome;
        int falharApos;
        int64_t limite;   // bytes a file may grow to; -1 no limit
    } casos[] = {
        {"a record's write fails", 2, -1},
        {"the disk fills", -1, 100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(P("KVDEN.CAD"));
        const QByteArray antigo = RegistroAntigo(3, 3);
        GravarBytes(P("KVDEN.DAT"), antigo);
        DenFalharAposTeste = c.falharApos;
        {
            std::optional<LimiteEscrita> cheio;
            if (c.limite >= 0) cheio.emplace(c.limite);
            ConvArqDentistas();
        }
        EXPECT_FALSE(QFile::exists(P("KVDEN.CAD")));
        EXPECT_EQ(teste::LerBytes(P("KVDEN.DAT")), antigo);
        EXPECT_EQ(QDir(DirDados).entryList(QDir::Files | QDir::Hidden), QStringList{"KVDEN.DAT"});
        // The next start converts it.
        DenFalharAposTeste = -1;
        ConvArqDentistas();
        EXPECT_EQ(teste::LerBytes(P("KVDEN.CAD")).size(), 4 * LenDenAtual);
        EXPECT_EQ(teste::LerBytes(P("KVDENBK.DAT")), antigo);
        QFile::remove(P("KVDENBK.DAT"));
    }
}

TEST_F(Dentistas, OlderFileHeldElsewhereIsSkipped) {
    const QByteArray antigo = RegistroAntigo(1, 1);
    GravarBytes(P("KVDEN.DAT"), antigo);
    int16_t nr = 0;
    bool ok = false;
    AbrirArq(ok, P("KVDEN.DAT"), nr, "W", 0, false);
    ASSERT_TRUE(ok);
    ConvArqDentistas();
    FecharArq(nr);
    EXPECT_FALSE(QFile::exists(P("KVDEN.CAD")));
    EXPECT_EQ(teste::LerBytes(P("KVDEN.DAT")), antigo);
}

TEST_F(Dentistas, NamesInAnyCaseAndNothingToConvert) {
    ConvArqDentistas();  // no files at all
    EXPECT_TRUE(QDir(DirDados).entryList(QDir::Files).isEmpty());
    GravarBytes(P("kvden.dat"), RegistroAntigo(1, 1));
    ConvArqDentistas();
    EXPECT_EQ(teste::LerBytes(P("KVDEN.CAD")).size(), 2 * LenDenAtual);
    EXPECT_FALSE(QFile::exists(P("kvden.dat")));
    EXPECT_TRUE(QFile::exists(P("KVDENBK.DAT")));
}

}  // namespace
