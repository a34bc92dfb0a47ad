/*
 * Exercises packing a folder into a zip and unpacking a zip into one flat folder, above all the
 * cases where unpacking must refuse. Archives come from ZipCriarDePasta or, when names, modes or
 * sizes must be unusual, from MontarZip. The tests then call ZipExtrairPlano and look at its
 * result and, in most cases, at what is left on disk. The limits and the free-space function are
 * global, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <zip.h>

#include <vector>

#include "fixtures/file_bytes.h"
#include "platform/zip.h"

using namespace lumeno;

namespace {

struct Membro {
    QByteArray nome;
    QByteArray dados;
    uint32_t modo = 0;  // Unix mode in the external attributes; 0 = none
};

// An archive written with libzip directly, as a hostile peer could.
bool MontarZip(const QString& path, const std::vector<Membro>& membros) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) return false;
    for (const Membro& m : membros) {
        // The final 0 means libzip neither copies nor frees the bytes. It reads them only in
        // zip_close, so the members must stay alive and unchanged until then.
        zip_source_t* s = zip_source_buffer(z, m.dados.constData(), static_cast<zip_uint64_t>(m.dados.size()), 0);
        // A successful add hands the source to the archive. Only after a failed one does it still
        // belong to this function, which must then free it.
        const zip_int64_t i = zip_file_add(z, m.nome.constData(), s, ZIP_FL_ENC_RAW);
        if (i < 0) {
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
        // The Unix mode lives in the upper 16 bits of the attributes, so without the shift S_IFLNK
        // | 0777 would not be seen as a link. A zero mode leaves libzip's default attributes.
        if (m.modo) zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, m.modo << 16);
    }
    return zip_close(z) == 0;
}

class Zip : public ::testing::Test {
protected:
    void SetUp() override {
        raiz_ = tmp_.path() + "/";
        alvo_ = raiz_ + "alvo/";
        QDir().mkpath(alvo_);
        LimitesZip() = ZipLimites{};
        SetEspacoLivreZip({});
    }
    void TearDown() override {
        LimitesZip() = ZipLimites{};
        SetEspacoLivreZip({});
    }
    QStringList Entradas(const QString& p) const {
        // Hidden and System make dot files and broken links count as well, so a leftover of either
        // kind cannot pass for an empty folder.
        QStringList l = QDir(p).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // This sort is case-sensitive and puts capitals first, which is why "H.ZIP" is expected
        // before "alvo".
        l.sort();
        return l;
    }
    QTemporaryDir tmp_;
    QString raiz_, alvo_;
};

}  // namespace

TEST_F(Zip, PacksTheFolderFlatAndUnpacksItBackByteForByte) {
    const QString de = raiz_ + "de/";
    QDir().mkpath(de + "SUB");
    teste::GravarBytes(de + "00000-01.JPG", QByteArray(5000, 'j'));
    teste::GravarBytes(de + "DSKKV-01.LBL", "Fim\r\n");
    teste::GravarBytes(de + "VAZIO.DAT", "");
    teste::GravarBytes(de + "SUB/FORA.JPG", "x");
    QFile::link(de + "00000-01.JPG", de + "LINK.JPG");
    const ZipResultado r = ZipCriarDePasta(de, raiz_ + "P.ZIP");
    ASSERT_TRUE(r.ok);
    QStringList nomes = ZipNomes(raiz_ + "P.ZIP");
    nomes.sort();
    // Only regular files directly in the folder are packed: SUB with its content and the link are
    // skipped, while the zero-byte file is kept.
    EXPECT_EQ(nomes, (QStringList{"00000-01.JPG", "DSKKV-01.LBL", "VAZIO.DAT"}));

    const ZipResultado x = ZipExtrairPlano(raiz_ + "P.ZIP", alvo_);
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.qtd, 3);
    EXPECT_EQ(teste::LerBytes(alvo_ + "00000-01.JPG"), QByteArray(5000, 'j'));
    EXPECT_EQ(teste::LerBytes(alvo_ + "DSKKV-01.LBL"), QByteArray("Fim\r\n"));
    EXPECT_TRUE(QFileInfo(alvo_ + "VAZIO.DAT").isFile());
}

TEST_F(Zip, FolderPartsOfSafeNamesAreDropped) {
    // Folder entries such as "a/" create nothing, and "a/b/00000-01.JPG" is written as
    // "00000-01.JPG" straight into the target.
    ASSERT_TRUE(MontarZip(raiz_ + "A.ZIP", {{"a/", ""}, {"a/b/", ""}, {"a/b/00000-01.JPG", "img"}, {"./ZUVID.IMG", "i"}}));
    const ZipResultado r = ZipExtrairPlano(raiz_ + "A.ZIP", alvo_);
    ASSERT_TRUE(r.ok);
    QStringList e = Entradas(alvo_);
    e.sort();
    EXPECT_EQ(e, (QStringList{"00000-01.JPG", "ZUVID.IMG"}));
    EXPECT_EQ(teste::LerBytes(alvo_ + "00000-01.JPG"), QByteArray("img"));
}

TEST_F(Zip, HostileArchivesAreRefusedWholeAndLeaveNothing) {
    struct Caso {
        const char* rotulo;
        std::vector<Membro> membros;
        ZipMotivo motivo;
        const char* membro;
    };
    // Several cases put a good member first, to show that it is not left behind when a later one
    // is refused. In "case twins" the two paths differ, but once flattened the names differ only
    // in case and count as repeated.
    const std::vector<Caso> casos = {
        {"parent", {{"00000-01.JPG", "ok"}, {"../x.JPG", "x"}}, ZipMotivo::ForaDaPasta, "../x.JPG"},
        {"absolute", {{"00000-01.JPG", "ok"}, {"/x/y.JPG", "x"}}, ZipMotivo::ForaDaPasta, "/x/y.JPG"},
        {"drive", {{"C:x.JPG", "x"}}, ZipMotivo::ForaDaPasta, "C:x.JPG"},
        {"backslashes", {{"00000-01.JPG", "ok"}, {"a\\..\\..\\x", "x"}}, ZipMotivo::ForaDaPasta, "a\\..\\..\\x"},
        {"control", {{"a\x01.JPG", "x"}}, ZipMotivo::ForaDaPasta, "a\x01.JPG"},
        {"symlink", {{"00000-01.JPG", "ok"}, {"L.JPG", "/etc/passwd", S_IFLNK | 0777}}, ZipMotivo::Link, "L.JPG"},
        {"fifo", {{"F", "", S_IFIFO | 0644}}, ZipMotivo::NaoComum, "F"},
        {"case twins", {{"00000-01.JPG", "a"}, {"x/00000-01.jpg", "b"}}, ZipMotivo::NomeRepetido, "x/00000-01.jpg"},
    };
    for (const Caso& c : casos) {
        const QString a = raiz_ + "H.ZIP";
        ASSERT_TRUE(MontarZip(a, c.membros)) << c.rotulo;
        const ZipResultado r = ZipExtrairPlano(a, alvo_);
        EXPECT_FALSE(r.ok) << c.rotulo;
        EXPECT_EQ(r.motivo, c.motivo) << c.rotulo;
        // The name with the control character is the one exception: its reason is checked, but the
        // text reported for it is left open.
        if (c.motivo != ZipMotivo::ForaDaPasta || !QByteArray(c.membro).contains('\x01'))
            EXPECT_EQ(r.membro, QString::fromUtf8(c.membro)) << c.rotulo;
        EXPECT_TRUE(Entradas(alvo_).isEmpty()) << c.rotulo;
        // The parent folder is checked too: "../x.JPG" would land there, and so would any working
        // folder not cleaned up.
        EXPECT_EQ(Entradas(raiz_), (QStringList{"H.ZIP", "alvo"})) << c.rotulo;
        EXPECT_FALSE(QFileInfo::exists("/x/y.JPG"));
    }
}

TEST_F(Zip, LimitsOfCountSizeAndFreeSpace) {
    std::vector<Membro> muitos;
    for (int i = 0; i < 6; ++i) muitos.push_back({QByteArray("F") + QByteArray::number(i), "x"});
    ASSERT_TRUE(MontarZip(raiz_ + "M.ZIP", muitos));
    LimitesZip().maxMembros = 5;
    ZipResultado r = ZipExtrairPlano(raiz_ + "M.ZIP", alvo_);
    EXPECT_EQ(r.motivo, ZipMotivo::MembrosDemais);
    // When there are too many members no single one is at fault, so this field carries the count
    // found, here 6 against a limit of 5.
    EXPECT_EQ(r.membro, "6");
    LimitesZip() = ZipLimites{};

    // The sizes 10 and 30 make a total of 40. A limit of 20 per member stops only B, and a total
    // limit of 35 is passed although each member alone would fit.
    ASSERT_TRUE(MontarZip(raiz_ + "G.ZIP", {{"A", QByteArray(10, 'a')}, {"B", QByteArray(30, 'b')}}));
    LimitesZip().maxMembro = 20;
    r = ZipExtrairPlano(raiz_ + "G.ZIP", alvo_);
    EXPECT_EQ(r.motivo, ZipMotivo::GrandeDemais);
    EXPECT_EQ(r.membro, "B");
    LimitesZip() = ZipLimites{};
    LimitesZip().maxTotal = 35;
    EXPECT_EQ(ZipExtrairPlano(raiz_ + "G.ZIP", alvo_).motivo, ZipMotivo::GrandeDemais);
    LimitesZip() = ZipLimites{};

    // Free space of 39 is one byte short of the 40 needed; exactly 40 is enough, so the comparison
    // must accept equality.
    SetEspacoLivreZip([](const QString&) { return 39.0; });
    EXPECT_EQ(ZipExtrairPlano(raiz_ + "G.ZIP", alvo_).motivo, ZipMotivo::SemEspaco);
    SetEspacoLivreZip([](const QString&) { return 40.0; });
    EXPECT_TRUE(ZipExtrairPlano(raiz_ + "G.ZIP", alvo_).ok);
}

TEST_F(Zip, AMemberInflatingPastItsDeclaredSizeIsRefused) {
    const QString a = raiz_ + "I.ZIP";
    ASSERT_TRUE(MontarZip(a, {{"00000-01.JPG", "small"}, {"00000-02.JPG", QByteArray(4000, 'z')}}));
    // Declare 100 bytes for the second member in both its local and its central header.
    QByteArray b = teste::LerBytes(a);
    auto patch = [&](const char* sig, int deslocTam) {
        int pos = -1, achados = 0;
        // The second match of the signature belongs to the second member. Its real 4000 bytes stay
        // in the archive while the size field says 100, and changing both headers keeps them in
        // agreement with each other.
        while ((pos = b.indexOf(sig, pos + 1)) >= 0) {
            if (++achados == 2) {
                const quint32 v = 100;
                memcpy(b.data() + pos + deslocTam, &v, 4);
            }
        }
    };
    patch("PK\x03\x04", 22);
    patch("PK\x01\x02", 24);
    teste::GravarBytes(a, b);
    const ZipResultado r = ZipExtrairPlano(a, alvo_);
    EXPECT_FALSE(r.ok);
    // Either reason will do, since the false size may be noticed by counting the bytes or by a
    // failed read of the member.
    EXPECT_TRUE(r.motivo == ZipMotivo::TamanhoFalso || r.motivo == ZipMotivo::Corrompido);
    EXPECT_TRUE(Entradas(alvo_).isEmpty());
}

TEST_F(Zip, CorruptOrMissingArchivesAreReportedAsSuch) {
    // The file starts with a member signature but has no directory of members. A file that does
    // not exist gives the same reason, so callers cannot tell the two apart by it.
    teste::GravarBytes(raiz_ + "C.ZIP", QByteArray("PK\x03\x04 not really a zip file at all"));
    EXPECT_EQ(ZipExtrairPlano(raiz_ + "C.ZIP", alvo_).motivo, ZipMotivo::Corrompido);
    EXPECT_EQ(ZipExtrairPlano(raiz_ + "NADA.ZIP", alvo_).motivo, ZipMotivo::Corrompido);
    EXPECT_TRUE(Entradas(alvo_).isEmpty());
}
