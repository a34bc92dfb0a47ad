// Reading the image report files: the .LA6, both .LAU variants, the choice between them and
// damaged files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "fixtures/file_bytes.h"
#include "imagereport/data/laudo_arquivo.h"
#include "platform/controle_texto.h"
#include "platform/limites_texto.h"
#include "register/data/patient_folders.h"
#include "tools/world/report_world.h"

namespace lumeno {
namespace {

using mundo::BytesLA6;
using mundo::BytesLAUBin;
using mundo::RtfLaudo;

// Lets the byte strings be written in spaced pairs. Numbers in them are little-endian, so FF 00 00
// 00 is 255 and 00 00 96 42 is the float 75.
QByteArray Hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

// Appended after the annotation records as the report's own text. Where a reader returns posTexto,
// it has to land on the opening brace.
const QByteArray kRtf = "{\\rtf1\\ansi {\\b Laudo} ok\\par}";

// Compared whole with the lines of the recorded message, so a change of wording, accents or line
// splitting in the warning fails the tests that use it.
const QStringList kAviso = {"FAVOR ANOTAR, NÃO RECLAME DEPOIS. VOCÊ ESTÁ SENDO AVISADO.",
                            "O arquivo deste laudo está com problema. Provavelmente",
                            "devido a erro de leitura ou gravação em seu computador.",
                            "O Lumeno irá ler o que sobrou dele."};

TEST(LaudoBytes, La6ExampleAndTextRecord) {
    EstLaudo e;
    // Layout of the 32 bytes: signature (4), dpi as a float (4), count (2), then one record of
    // type (2), colour (4) and four floats for two points (16). 4 + 4 + 2 + 22 = 32, which is also
    // where the text starts.
    const QByteArray ex = Hex("AE 87 67 18 00 00 96 42 01 00 01 00 FF 00 00 00 00 00 80 3F 00 00 00 40 00 00 40 40 00 00 80 40");
    ASSERT_EQ(ex.size(), 32);
    const LeituraLaudo r = LerBytesLA6(ex + kRtf, e);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.posTexto, 32);
    EXPECT_EQ(e.DpiLaudo, 75.0f);
    ASSERT_EQ(e.NumRab, 1);
    EXPECT_EQ(e.Rabisco[1].tipo, SETA);
    EXPECT_EQ(e.Rabisco[1].cor, 255);
    EXPECT_EQ(e.Rabisco[1].X[1], 1.0f);
    EXPECT_EQ(e.Rabisco[1].Y[1], 2.0f);
    EXPECT_EQ(e.Rabisco[1].X[2], 3.0f);
    EXPECT_EQ(e.Rabisco[1].Y[2], 4.0f);

    // Type 3, colour, one point (5, 2), then a 2-byte length and that many one-byte characters. E3
    // is ã, so the five bytes 4C 65 73 E3 6F must decode to Lesão and not be taken as UTF-8.
    const QByteArray texto = Hex("03 00 00 00 FF 00 00 00 A0 40 00 00 00 40 05 00 4C 65 73 E3 6F");
    // Type 8 stores a 2-byte point count after the colour, here 3, and then the points (1,1),
    // (2,2) and (3,3).
    const QByteArray poli = Hex("08 00 00 80 00 00 03 00 00 00 80 3F 00 00 80 3F 00 00 00 40 00 00 00 40 00 00 40 40 00 00 40 40");
    // A type 9 record is type and colour only, 6 bytes. It sits between the two others, so reading
    // a point for it would shift the polyline that follows and spoil its values.
    const QByteArray tipo9 = Hex("09 00 01 00 00 00");
    // The same e is read into again: its count must become 3, with nothing left over from the
    // first read.
    const LeituraLaudo r2 = LerBytesLA6(Hex("AE 87 67 18 00 00 96 42 03 00") + texto + tipo9 + poli, e);
    EXPECT_TRUE(r2.ok);
    ASSERT_EQ(e.NumRab, 3);
    EXPECT_EQ(e.Rabisco[1].texto, QString::fromUtf8("Lesão"));
    EXPECT_EQ(e.Rabisco[1].X[1], 5.0f);
    EXPECT_EQ(e.Rabisco[1].Y[1], 2.0f);
    EXPECT_EQ(e.Rabisco[2].tipo, 9);
    EXPECT_EQ(e.Rabisco[3].tipo, POLIGONAL);
    EXPECT_EQ(e.Rabisco[3].cor, 0x8000);
    EXPECT_EQ(e.Rabisco[3].numPontos, 3);
    EXPECT_EQ(e.Rabisco[3].X[3], 3.0f);
}

TEST(LaudoBytes, EveryKindReadsBack) {
    // The ninth annotation is added by hand to the eight from the helper, because type 9 carries
    // no points or text and would otherwise go untested here.
    EstLaudo oito = mundo::LaudoOitoTipos();
    oito.NumRab = 9;
    oito.Rabisco[9].tipo = 9;
    oito.Rabisco[9].cor = 7;
    oito.DpiLaudo = 150;
    EstLaudo e;
    const QByteArray b = BytesLA6(oito, kRtf);
    const LeituraLaudo r = LerBytesLA6(b, e);
    EXPECT_TRUE(r.ok);
    // The text must come back byte for byte from posTexto on. A record read one byte too long or
    // too short would show here even if its fields looked right.
    EXPECT_EQ(b.mid(r.posTexto), kRtf);
    EXPECT_EQ(e.DpiLaudo, 150.0f);
    ASSERT_EQ(e.NumRab, 9);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e.Rabisco[i].tipo, oito.Rabisco[i].tipo);
        EXPECT_EQ(e.Rabisco[i].cor, oito.Rabisco[i].cor);
        EXPECT_EQ(e.Rabisco[i].texto, oito.Rabisco[i].texto);
        EXPECT_EQ(e.Rabisco[i].numPontos, oito.Rabisco[i].numPontos);
        // Every kind but the type 9 keeps its points; a circle's radius rides in X of point 2.
        const int n = std::array{0, 2, 1, 1, 2, 2, 3, 4, 4, 0}[e.Rabisco[i].tipo];
        // Points count from 1, and n is picked by type: a type 1 annotation compares points 1 and
        // 2, a type 3 only point 1, a type 9 none.
        for (int p = 1; p <= n; ++p) {
            EXPECT_EQ(e.Rabisco[i].X[p], oito.Rabisco[i].X[p]);
            EXPECT_EQ(e.Rabisco[i].Y[p], oito.Rabisco[i].Y[p]);
        }
        if (e.Rabisco[i].tipo == CIRCULO) EXPECT_EQ(e.Rabisco[i].X[2], 0.8f);
    }
}

TEST(LaudoBytes, LauBinaryAndTextVariants) {
    EstLaudo e;
    // No dpi here: signature (4), count (2), then type (2), colour (4), four floats (16), text
    // length (2) and text (1), 31 bytes in all. The floats are a point (3, 4) and an offset (-1,
    // 2).
    const QByteArray ex = Hex("AB 87 67 18 01 00 01 00 FF 00 00 00 00 00 40 40 00 00 80 40 00 00 80 BF 00 00 00 40 01 00 41");
    ASSERT_EQ(ex.size(), 31);
    const LeituraLaudo r = LerBytesLAUBin(ex + kRtf, e);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.posTexto, 31);
    ASSERT_EQ(e.NumRab, 1);
    // An arrow's first point is the stored point plus the offset, (3 - 1, 4 + 2) = (2, 6), and its
    // second is the stored point itself, (3, 4).
    EXPECT_EQ(e.Rabisco[1].X[1], 2.0f);
    EXPECT_EQ(e.Rabisco[1].Y[1], 6.0f);
    EXPECT_EQ(e.Rabisco[1].X[2], 3.0f);
    EXPECT_EQ(e.Rabisco[1].Y[2], 4.0f);
    EXPECT_EQ(e.Rabisco[1].texto, "A");
    // This format stores no resolution, so the reader has to set 75 itself.
    EXPECT_EQ(e.DpiLaudo, 75.0f);

    // The text form has one value per line: the count, then seven lines for an annotation (type,
    // colour, x, y, two offsets, text). What remains, B and C, is the report text, and the final
    // line break adds no empty line.
    const QStringList linhas = LerBytesLAUTexto("1\r\n1\r\n255\r\n3\r\n4\r\n-1\r\n2\r\nA\r\nB\r\nC\r\n", e);
    ASSERT_EQ(e.NumRab, 1);
    EXPECT_EQ(e.Rabisco[1].cor, 255);
    EXPECT_EQ(e.Rabisco[1].X[1], 2.0f);
    EXPECT_EQ(e.Rabisco[1].Y[1], 6.0f);
    EXPECT_EQ(e.Rabisco[1].texto, "A");
    EXPECT_EQ(linhas.join("\r\n"), "B\r\nC");

    // For type 2 the offset is not added: x stays 1.5 although 0.5 follows, where an arrow would
    // give 2.0.
    LerBytesLAUTexto("1\r\n2\r\n0\r\n1.5\r\n2,7\r\n0.5\r\n0\r\n\r\n\r\nX\r\n", e);
    EXPECT_EQ(e.Rabisco[1].X[1], 1.5f);
    EXPECT_EQ(e.Rabisco[1].Y[1], 2.0f);  // a comma ends the number
    // Of the two empty lines, the first is the annotation's text and the second already belongs to
    // the report, so it must be kept in front of X.
    EXPECT_EQ(LerBytesLAUTexto("1\r\n2\r\n0\r\n1.5\r\n2\r\n0.5\r\n0\r\n\r\n\r\nX\r\n", e).join("\r\n"), "\r\nX");
}

// Damaged binary .LAU files: what is kept and where the text starts.
TEST(LaudoBytes, LauBinaryDamageTable) {
    const QByteArray cab = Hex("AB 87 67 18");
    // An arrow of colour cor whose first stored x is x1, then its text length.
    auto seta = [](int32_t cor, const QByteArray& x1, const QByteArray& fimTexto = Hex("00 00")) {
        QByteArray b = Hex("01 00");
        // fromRawData only points at cor, and appending copies the four bytes into b before the
        // lambda returns. They are in the host's byte order, which matches the file on a
        // little-endian machine.
        b += QByteArray::fromRawData(reinterpret_cast<const char*>(&cor), 4);
        return b + x1 + Hex("00 00 00 40 00 00 40 40 00 00 80 40") + fimTexto;
    };
    // The bytes are the floats 1.0 and a quiet NaN.
    const QByteArray um = Hex("00 00 80 3F"), naoNumero = Hex("00 00 C0 7F");
    QByteArray cento1 = cab + Hex("65 00");
    // Count 0x65 is 101, one more than an EstLaudo keeps. Colour i numbers the arrows, so a later
    // check can tell which ones were kept.
    for (int i = 1; i <= 101; ++i) cento1 += seta(i, um);
    struct Caso {
        const char* nome;
        QByteArray dados;
        bool ok, assinatura;
        int numRab;
        qsizetype posTexto;
    };
    // A record here takes 2 + 4 + 16 + 2 = 24 bytes after a 6-byte header, hence 30 for one arrow.
    // The 101st arrow is dropped but still skipped, so the text starts at 6 + 101 * 24 = 2430. A
    // negative count reads as none and is not damage; a wrong signature is reported by
    // assinaturaOk while ok stays true, with the position just past the 4 signature bytes.
    const std::vector<Caso> casos = {
        {"101 arrows", cento1, false, true, 100, 6 + 101 * 24},
        {"text length -5", cab + Hex("01 00") + seta(7, um, Hex("FB FF")), false, true, 1, 30},
        {"arrow offset NaN", cab + Hex("01 00") + seta(7, naoNumero), false, true, 1, 30},
        {"count -3", cab + Hex("FD FF"), true, true, 0, 6},
        {"wrong signature", Hex("AB 87 67 19 01 00") + seta(7, um), true, false, 0, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EstLaudo e;
        const LeituraLaudo r = LerBytesLAUBin(c.dados + kRtf, e);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.assinaturaOk, c.assinatura);
        EXPECT_EQ(e.NumRab, c.numRab);
        EXPECT_EQ(r.posTexto, c.posTexto);
    }
    EstLaudo e;
    LerBytesLAUBin(cento1, e);
    // Colour 100 in the last slot shows that the first hundred were kept in order and the surplus
    // arrow did not overwrite one of them.
    EXPECT_EQ(e.Rabisco[100].cor, 100);
    EXPECT_EQ(e.Rabisco[100].X[1], 4.0f);  // the two stored x added up
    EXPECT_EQ(e.Rabisco[100].X[2], 1.0f);
}

TEST(LaudoBytes, LauTextDamage) {
    EstLaudo e;
    // Annotations 101 and 102 must be read past as well; otherwise their seven lines each would
    // turn up in the report text ahead of fim.
    QByteArray muitos = "102\r\n";
    for (int i = 1; i <= 102; ++i) muitos += "5\r\n" + QByteArray::number(i) + "\r\n1\r\n1\r\n2\r\n1\r\nt\r\n";
    muitos += "fim\r\n";
    EXPECT_EQ(LerBytesLAUTexto(muitos, e), QStringList{"fim"});
    EXPECT_EQ(e.NumRab, 100);
    EXPECT_EQ(e.Rabisco[100].cor, 100);

    // A first line that is no number counts as zero annotations and is used up; the text starts at
    // the next line.
    EXPECT_EQ(LerBytesLAUTexto("abc\r\nTexto\r\n", e), QStringList{"Texto"});
    EXPECT_EQ(e.NumRab, 0);

    // The second annotation stops after its colour, so only the complete one counts and no text is
    // left. The .LA6 reader differs: cut right after a count of 2, it still reports 2.
    EXPECT_TRUE(LerBytesLAUTexto("2\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\nt\r\n4\r\n9\r\n", e).isEmpty());
    EXPECT_EQ(e.NumRab, 1);
}

// Damaged .LA6 files: what is kept, where the text starts, and whether the warning shows.
TEST(LaudoBytes, La6DamageTable) {
    const QByteArray cab = Hex("AE 87 67 18 00 00 96 42");
    // An .LA6 arrow is 22 bytes: type, colour and four floats, with no text length as in the
    // binary .LAU.
    auto seta = [](int cor) {
        QByteArray b = Hex("01 00");
        b += QByteArray::fromRawData(reinterpret_cast<const char*>(&cor), 4);
        return b + Hex("00 00 80 3F 00 00 00 40 00 00 40 40 00 00 80 40");
    };
    QByteArray cento1 = cab + Hex("65 00");
    for (int i = 1; i <= 101; ++i) cento1 += seta(i);
    // Two annotations are announced; the first is a polyline of 0x3C = 60 points, ten more than
    // are kept. Its points end at 18 + 60 * 8 = 498, where the arrow of colour 9 must be found.
    QByteArray poli60 = cab + Hex("02 00 08 00 00 00 00 00 3C 00");
    for (int i = 1; i <= 60; ++i) poli60 += Hex("00 00 80 3F 00 00 80 3F");
    poli60 += seta(9);
    struct Caso {
        const char* nome;
        QByteArray dados;
        bool ok;
        int numRab;
        qsizetype posTexto;
        float dpi;
    };
    // No annotations at that resolution: one outside 1 to 10,000 dpi is damage, shown at 75.
    const auto dpi = [](float v) {
        // Signature, the float under test and a zero count make 10 bytes, which is the text
        // position expected for the dpi cases.
        return Hex("AE 87 67 18") + QByteArray(reinterpret_cast<const char*>(&v), 4) + Hex("00 00");
    };
    // Rejected resolutions must come back as 75 with ok false, and the limits 1 and 10,000 are
    // themselves accepted. 10000.001f is the next float above 10,000, so it tests the upper limit
    // as closely as a float can. Overlong records are read past in full, which gives 10 + 101 * 22
    // and 18 + 480 + 22.
    const std::vector<Caso> casos = {
        {"101 arrows", cento1, false, 100, 10 + 101 * 22, 75},
        {"60-point polyline", poli60, false, 2, 18 + 480 + 22, 75},
        {"text length -5", cab + Hex("01 00 03 00 00 00 00 00 00 00 00 00 00 00 00 00 FB FF"), false, 1, 26, 75},
        {"cut after a count of 2", cab + Hex("02 00"), true, 2, 10, 75},
        {"wrong signature", Hex("AE 87 67 19 00 00 96 42 01 00"), true, 0, 4, 75},
        {"count -3", cab + Hex("FD FF"), true, 0, 10, 75},
        {"dpi 0", Hex("AE 87 67 18 00 00 00 00 00 00"), false, 0, 10, 75},
        {"dpi NaN", dpi(std::numeric_limits<float>::quiet_NaN()), false, 0, 10, 75},
        {"dpi infinite", dpi(std::numeric_limits<float>::infinity()), false, 0, 10, 75},
        {"dpi -300", dpi(-300), false, 0, 10, 75},
        {"dpi 1.4e-11", Hex("AE 87 67 18 00 74 74 2D 00 00"), false, 0, 10, 75},
        {"dpi 0.99", dpi(0.99f), false, 0, 10, 75},
        {"dpi 1", dpi(1), true, 0, 10, 1},
        {"dpi 10000", dpi(10000), true, 0, 10, 10000},
        {"dpi 10000.001", dpi(10000.001f), false, 0, 10, 75},
        {"dpi 1e30", dpi(1e30f), false, 0, 10, 75},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EstLaudo e;
        const bool cortado = std::string(c.nome) == "cut after a count of 2";
        // The cut file must end right after its count. With the RTF appended, its bytes would be
        // read as the two announced records.
        const LeituraLaudo r = LerBytesLA6(cortado ? c.dados : c.dados + kRtf, e);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(e.NumRab, c.numRab);
        EXPECT_EQ(e.DpiLaudo, c.dpi);
        EXPECT_EQ(r.posTexto, c.posTexto);
        // The records that the file lacks stay blank, with type 0, although the count includes
        // them.
        if (cortado) EXPECT_EQ(e.Rabisco[2].tipo, 0);
    }
    EstLaudo e;
    LerBytesLA6(poli60, e);
    // Points 51 to 60 are skipped rather than stored. The arrow behind them coming out with its
    // own colour and coordinates shows that the reader kept its place.
    EXPECT_EQ(e.Rabisco[1].numPontos, 50);
    EXPECT_EQ(e.Rabisco[2].cor, 9);
    EXPECT_EQ(e.Rabisco[2].X[2], 3.0f);
}

// LerLaudo on real files: the choice of file, the warning, the text, the crash guard.
class LerLaudoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        // The data folder is a global. It is saved before being pointed at the temporary folder,
        // and TearDown puts it back so that later tests do not use a folder that is gone. The
        // slash at the end is needed because file names are appended directly.
        antigo_ = DirDados;
        DirDados = tmp_.path() + "/";
        // The last line of kAviso contains this product name.
        NomeProduto = "Lumeno";
        MsgTeste::Limpar();
        MsgTeste::Responder({});
    }
    void TearDown() override {
        MsgTeste::Limpar();
        DirDados = antigo_;
    }
    // The same pair, 42 and 7, is passed to LerLaudo, so the files written here are the ones it
    // looks for.
    QString Arq(const char* ext) const { return GetArqPac(42, 7, ext); }
    // Neither report file left.
    void SemLaudos() {
        // Tests that loop over cases call this first, as a report left by the case before would
        // take part in the choice of file. The result of remove is ignored, since either file may
        // be absent.
        QFile::remove(Arq("LA6"));
        QFile::remove(Arq("LAU"));
    }
    // The date is in days and is set after the bytes, because writing the file would change its
    // time again.
    void Gravar(const char* ext, const QByteArray& b, double data) {
        teste::GravarBytes(Arq(ext), b);
        ASSERT_TRUE(SetDataArq(Arq(ext), data));
    }
    // Lists the crash markers by name, without the folder. An empty list after a read means that
    // the guard was taken down.
    QStringList Marcadores() const { return QDir(DirDados).entryList({"ERRO*"}, QDir::Files); }

    QTemporaryDir tmp_;
    QString antigo_;
    // est_ and txt_ live through all the cases of a test, so a read that fails to reset them shows
    // the values of the case before.
    EstLaudo est_;
    ControleTexto txt_;
};

TEST_F(LerLaudoTeste, ChoosesByTime) {
    const double t0 = 46000.5;
    // Dates are in days, so one second is 1/86400 of a unit.
    const double seg = 1.0 / 86400;
    EstLaudo la6;
    la6.DpiLaudo = 300;
    const QByteArray bLA6 = BytesLA6(la6, RtfLaudo({"LA6"}));
    const QByteArray bLAU = "0\r\nLAU\r\n";
    struct Caso {
        double dLAU;  // seconds after the .LA6; NaN: no .LAU
        bool temLA6;
        QString texto;
        float dpi;
    } casos[] = {{2, true, "LA6", 300}, {3, true, "LAU", 75}, {0, true, "LA6", 300},
                 {0, false, "LAU", 75}, {NAN, true, "LA6", 300}, {NAN, false, "", 75}};
    // The text and the dpi both tell which file was read: 300 is stored only in the .LA6, and the
    // .LAU gives 75. A .LAU 2 seconds newer still loses to the .LA6, while one 3 seconds newer
    // wins; alone, either is read whatever its time.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dLAU);
        SemLaudos();
        if (c.temLA6) Gravar("LA6", bLA6, t0);
        if (!std::isnan(c.dLAU)) Gravar("LAU", bLAU, t0 + c.dLAU * seg);
        // Both files are compared before and after, because reading must change neither the chosen
        // one nor the other.
        const QByteArray antesLA6 = teste::LerBytes(Arq("LA6")), antesLAU = teste::LerBytes(Arq("LAU"));
        LerLaudo(est_, 42, 7, txt_);
        EXPECT_EQ(txt_.Texto(), c.texto);
        EXPECT_EQ(est_.DpiLaudo, c.dpi);
        EXPECT_TRUE(Marcadores().isEmpty());
        EXPECT_EQ(teste::LerBytes(Arq("LA6")), antesLA6);
        EXPECT_EQ(teste::LerBytes(Arq("LAU")), antesLAU);
    }
    // None of the cases may warn, not even the one with no file at all, which is an empty report
    // and not a damaged one.
    EXPECT_TRUE(MsgTeste::Registros().empty());
    // A 0-byte .LA6 counts as missing.
    QFile::remove(Arq("LAU"));
    Gravar("LA6", QByteArray(), t0);
    LerLaudo(est_, 42, 7, txt_);
    EXPECT_EQ(est_.NumRab, 0);
    EXPECT_EQ(txt_.Texto(), "");
    EXPECT_EQ(UpdBtDpi(est_.DpiLaudo), "75,00 dpi");
}

// While the report is read, the crash marker names it; after the read it is gone.
TEST_F(LerLaudoTeste, TheCrashMarkerIsSetWhileTheReportIsRead) {
    for (const char* ext : {"LA6", "LAU"}) {
        SCOPED_TRACE(ext);
        SemLaudos();
        EstLaudo um;
        um.NumRab = 1;
        um.Rabisco[1].tipo = TEXTO;
        Gravar(ext, QByteArray(ext) == "LA6" ? BytesLA6(um, RtfLaudo({"Lido"})) : BytesLAUBin(um, RtfLaudo({"Lido"})),
               46000);
        QByteArrayList durante;
        // The read lets pending events run while it loads the text: look at the marker then.
        QTimer::singleShot(0, [&] {
            for (const QString& m : Marcadores()) durante << teste::LerBytes(DirDados + m);
        });
        LerLaudo(est_, 42, 7, txt_);
        EXPECT_EQ(txt_.Texto(), "Lido");
        // Comparing the whole list checks two things at once: exactly one marker existed, and it
        // held the kind of file and both numbers on separate lines.
        EXPECT_EQ(durante, QByteArrayList{QByteArray("Laudo\r\n 42 \r\n 7 \r\n")});
        EXPECT_TRUE(Marcadores().isEmpty());
    }
}

TEST_F(LerLaudoTeste, DamagedLa6WarnsOnceAndKeepsText) {
    EstLaudo cheio;
    cheio.NumRab = 100;
    for (int i = 1; i <= 100; ++i) cheio.Rabisco[i].tipo = 9;
    // The text is left empty so that b ends with the hundredth record and the one appended below
    // becomes the 101st.
    QByteArray b = BytesLA6(cheio, {});
    // Offset 8 is the low byte of the count, after 4 bytes of signature and 4 of dpi. The high
    // byte is already 0, so the count becomes 101.
    b[8] = 101;  // count 101: one more type-9 record follows
    b += Hex("09 00 00 00 00 00") + RtfLaudo({"Texto intacto"});
    Gravar("LA6", b, 46000);
    LerLaudo(est_, 42, 7, txt_);
    EXPECT_EQ(est_.NumRab, 100);
    EXPECT_EQ(txt_.Texto(), "Texto intacto");
    // Checked with ASSERT because the next lines index the first message.
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "4");
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, kAviso);
    EXPECT_TRUE(Marcadores().isEmpty());
}

TEST_F(LerLaudoTeste, DamagedBinaryLauIsNotReadAsText) {
    EstLaudo um;
    um.NumRab = 1;
    um.Rabisco[1].tipo = TEXTO;
    // With an empty annotation text and no report text, the last two bytes are the annotation's
    // text length. FB FF is -5 as a 16-bit number.
    QByteArray b = BytesLAUBin(um, {});
    b[b.size() - 2] = char(0xFB);  // text length -5
    b[b.size() - 1] = char(0xFF);
    Gravar("LAU", b + RtfLaudo({"Resto"}), 46000);
    LerLaudo(est_, 42, 7, txt_);
    // The signature is right, so the damage must not send the bytes to the line-by-line reader:
    // the annotation is kept, and the text begins right after the bad length.
    EXPECT_EQ(est_.NumRab, 1);
    EXPECT_EQ(est_.Rabisco[1].tipo, TEXTO);
    EXPECT_EQ(txt_.Texto(), "Resto");
    EXPECT_EQ(MsgTeste::Registros().size(), 1u);
}

TEST_F(LerLaudoTeste, La6TextIsStandardised) {
    Gravar("LA6", BytesLA6(EstLaudo{}, "{\\rtf1 {\\b\\fs40 Negrito} normal\\par}"), 46000);
    LerLaudo(est_, 42, 7, txt_);
    EXPECT_EQ(txt_.SelLength(), 0);
    QTextCursor c(txt_.document());
    // A cursor's charFormat describes the character before it, so the loop starts at 1, and
    // positions 1 to 7 are the letters of Negrito. Size and font are replaced (\fs40 is 20
    // points), but bold must stay on those seven letters and nowhere else.
    for (int p = 1; p < txt_.document()->characterCount() - 1; ++p) {
        c.setPosition(p);
        EXPECT_EQ(c.charFormat().fontPointSize(), 9.0);
        EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), "Courier New");
        EXPECT_EQ(c.charFormat().fontWeight() >= QFont::Bold, p <= 7) << p;
    }
}

TEST_F(LerLaudoTeste, FileOver64MbIsDamagedAndNotRead) {
    // A report file over 64 MB is the damaged-file case: the warning, no annotation, no
    // text, the file as it was.
    for (const char* ext : {"LA6", "LAU"}) {
        SCOPED_TRACE(ext);
        MsgTeste::Registros().clear();
        SemLaudos();
        EstLaudo um;
        um.NumRab = 1;
        um.Rabisco[1].tipo = SETA;
        // The contents are valid in both formats, so the size alone can cause the warning.
        const QByteArray b = QByteArray(ext) == "LA6" ? BytesLA6(um, RtfLaudo({"Texto"})) : BytesLAUBin(um, RtfLaudo({"Texto"}));
        Gravar(ext, b, 46000);
        {
            QFile f(Arq(ext));
            // One byte over 64 MB, the smallest size that must be refused.
            ASSERT_TRUE(f.resize(64LL * 1024 * 1024 + 1));  // sparse: nothing is written
        }
        // Resizing changes the file's time, so the date is set again.
        ASSERT_TRUE(SetDataArq(Arq(ext), 46000));
        // Earlier text in the control must be gone afterwards; without it, a read that never
        // touched the control would pass.
        txt_.SetTexto("anterior");
        LerLaudo(est_, 42, 7, txt_);
        EXPECT_EQ(est_.NumRab, 0);
        EXPECT_EQ(txt_.Texto(), "");
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(MsgTeste::Registros()[0].linhas, kAviso);
        EXPECT_EQ(QFileInfo(Arq(ext)).size(), 64LL * 1024 * 1024 + 1);
        EXPECT_TRUE(Marcadores().isEmpty());
    }
}

TEST_F(LerLaudoTeste, PlainTextPastTheBudgetInLinesIsDamagedAndNotRead) {
    // A plain text of more lines (any line break) than the text budget's blocks is the
    // damaged-file case: the warning, no annotation, no text; one of a few lines, or an RTF
    // text whose line breaks are no paragraphs, is read.
    EstLaudo um;
    um.NumRab = 1;
    um.Rabisco[1].tipo = SETA;
    const int n = 1000001;
    const struct Caso {
        const char* nome;
        const char* ext;
        QByteArray bytes;
        bool danificado;
    } casos[] = {
        {"LF", "LA6", BytesLA6(um, QByteArray(n, '\n')), true},
        {"CR", "LA6", BytesLA6(um, QByteArray(n, '\r')), true},
        {"CRLF", "LA6", BytesLA6(um, QByteArray("\r\n").repeated(n)), true},
        {"binary LAU", "LAU", BytesLAUBin(um, "a" + QByteArray(n, '\n')), true},
        {"text LAU", "LAU", "0\r\n" + QByteArray("\r\n").repeated(n), true},
        {"a few", "LA6", BytesLA6(um, "a\r\n\r\nb\rc\n"), false},
        {"not plain", "LA6", BytesLA6(um, "{\\rtf1 " + QByteArray(n, '\n') + "a}"), false},
    };
    // The cases differ in the line break used, since LF, CR and CRLF all have to be counted. Raw
    // line breaks inside RTF are not part of its text, so the last case holds a million of them
    // and still reads as just a.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        MsgTeste::Registros().clear();
        SemLaudos();
        Gravar(c.ext, c.bytes, 46000);
        txt_.SetTexto("anterior");
        LerLaudo(est_, 42, 7, txt_);
        // The readable cases contain one arrow, so a count of 1 shows that the annotations were
        // read along with the text. In the damaged ones both are dropped.
        EXPECT_EQ(est_.NumRab, c.danificado ? 0 : 1);
        EXPECT_EQ(MsgTeste::Registros().size(), c.danificado ? 1u : 0u);
        if (c.danificado) EXPECT_EQ(txt_.Texto(), "");
        else EXPECT_TRUE(txt_.Texto().startsWith("a"));
        EXPECT_TRUE(Marcadores().isEmpty());
    }
}

TEST_F(LerLaudoTeste, AnnotationTextsPastTheirBoundAreCutAndTheFileIsDamaged) {
    // Every repaint and printout lays each annotation's text out again: together they hold
    // 32767 characters at most, in any of the three forms. Past that the texts are cut there,
    // the rest of the file read, and the damage warning shown.
    const auto textos = [](std::initializer_list<int> tamanhos) {
        EstLaudo e;
        for (const int n : tamanhos) {
            // Slots start at 1, so the count is raised before it is used as an index. Each text
            // gets its own letter, starting with a.
            RegRabisco& r = e.Rabisco[++e.NumRab];
            r.tipo = TEXTO;
            r.X[1] = r.Y[1] = 1;
            r.texto = QString(n, QChar('a' + e.NumRab - 1));
        }
        return e;
    };
    const auto lauTexto = [](const std::vector<int>& tamanhos) {
        QByteArray b = QByteArray::number(static_cast<int>(tamanhos.size())) + "\r\n";
        // Seven lines per annotation, with type 3 and a zero offset. The ok line after the last
        // one is the report text.
        for (const int n : tamanhos) b += "3\r\n255\r\n1\r\n1\r\n0\r\n0\r\n" + QByteArray(n, 'a') + "\r\n";
        return b + "ok\r\n";
    };
    const int max = static_cast<int>(MaxCaracteresRabiscos);
    const struct Caso {
        const char* nome;
        const char* ext;
        QByteArray bytes;
        std::vector<int> guardados;  // the lengths kept
        bool aviso;
    } casos[] = {
        {"LA6, one text at the bound", "LA6", BytesLA6(textos({max}), kRtf), {max}, false},
        {"LA6, two texts past it", "LA6", BytesLA6(textos({20000, 20000}), kRtf), {20000, max - 20000}, true},
        {"binary LAU, three past it", "LAU", BytesLAUBin(textos({max, 1, 1}), kRtf), {max, 0, 0}, true},
        {"text LAU, 100 texts within it", "LAU", lauTexto(std::vector<int>(100, max / 100)), {}, false},
        {"text LAU, one of 16 MB", "LAU", lauTexto({16000000}), {max}, true},
        {"text LAU, 100 of 162 KB", "LAU", lauTexto(std::vector<int>(100, 162000)), {max}, true},
    };
    // The limit is shared and used up in file order. For two texts of 20,000 the first is kept
    // whole and the second gets 32767 - 20000 = 12767; after one that fills the limit, the later
    // annotations remain with empty texts. A hundred texts of 32767 / 100 = 327 add up to 32,700
    // and pass without a warning.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        MsgTeste::Registros().clear();
        SemLaudos();
        Gravar(c.ext, c.bytes, 46000);
        LerLaudo(est_, 42, 7, txt_);
        qsizetype total = 0;
        for (int i = 1; i <= est_.NumRab; ++i) {
            total += est_.Rabisco[i].texto.size();
            // guardados may list fewer lengths than there are annotations, or none; the rest are
            // covered by the total alone.
            if (i <= static_cast<int>(c.guardados.size()))
                EXPECT_EQ(est_.Rabisco[i].texto.size(), c.guardados[i - 1]) << i;
        }
        EXPECT_LE(total, MaxCaracteresRabiscos);
        ASSERT_EQ(MsgTeste::Registros().size(), c.aviso ? 1u : 0u);
        if (c.aviso) EXPECT_EQ(MsgTeste::Registros()[0].linhas, kAviso);
        // Both kinds of report text end in ok, so this shows that the reader skipped the cut part
        // of an annotation and went on to the right place.
        EXPECT_TRUE(txt_.Texto().endsWith("ok")) << txt_.Texto().left(20).toStdString();
        EXPECT_TRUE(Marcadores().isEmpty());
    }
}

TEST_F(LerLaudoTeste, AReportIsHeldInTheMemoryItTakes) {
    // The bytes of a small report take about their size, not the 64 MB bound.
    for (const qsizetype tam : {0, 1, 100, 100000}) {
        SCOPED_TRACE(tam);
        teste::GravarBytes(Arq("LA6"), QByteArray(tam, 'a'));
        // Starts as true so that the call has to set it to false itself.
        bool grande = true;
        QByteArray b;
        ASSERT_TRUE(LerArquivoLaudo(Arq("LA6"), b, grande));
        EXPECT_FALSE(grande);
        EXPECT_EQ(b.size(), tam);
        // The capacity is checked as well as the size: a buffer reserved for the 64 MB limit would
        // have the right size and still hold all that memory. 64 bytes of slack are allowed.
        EXPECT_LE(b.capacity(), tam + 64);
    }
}

TEST_F(LerLaudoTeste, La6TextAsSelectedAllAndSetInTheStandardFont) {
    // The text read and standardised equals, format for format, the same bytes loaded into
    // a control and set in Courier New 9 through its selection.
    const QByteArray textos[] = {
        "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}{\\b\\fs40 Negrito}\\par {\\cf1\\i cor} "
        "\\ul sub\\ulnone\\tab fim\\line x\\par\\par}",
        "{\\rtf1 \\par\\par{\\b a}\\par\\b\\par\\plain\\u8233?z\\'0ay\\line}",
        "<html><body><p><b>Laudo</b> <span style=\"font-size:20pt\">grande</span></p><p>dois</p></body></html>",
        "Linha um\r\nLinha dois \xe7\r\n",
        QByteArray::fromHex("0001") + "Laudo do paciente" + QByteArray(2, '\0'),
        "",
    };
    for (const QByteArray& t : textos) {
        SCOPED_TRACE(t.constData());
        Gravar("LA6", BytesLA6(EstLaudo{}, t), 46000);
        LerLaudo(est_, 42, 7, txt_);
        ControleTexto ref;
        ref.CarregarBytes(t);
        // The order matters: the start is set before the length, the font and size apply to what
        // is selected at that moment, and the selection is dropped last so that both controls end
        // in the same state.
        ref.SetSelStart(0);
        ref.SetSelLength(static_cast<int>(ref.Texto().size()));
        ref.SetFonteSel("Courier New");
        ref.SetTamFonteSel(9);
        ref.SetSelLength(0);
        // The HTML carries the character and paragraph formats, which Texto does not show, so the
        // two comparisons together cover format and content.
        EXPECT_EQ(txt_.toHtml(), ref.toHtml());
        EXPECT_EQ(txt_.Texto(), ref.Texto());
        EXPECT_EQ(txt_.SelStart(), 0);
        EXPECT_EQ(txt_.SelLength(), 0);
    }
}

TEST(UpdBtDpi, DecimalSeparator) {
    // The separator is a global shared with the other tests, so it is saved here and put back at
    // the end.
    const QString antes = SepDecimal;
    SepDecimal = ",";
    EXPECT_EQ(UpdBtDpi(75), "75,00 dpi");
    EXPECT_EQ(UpdBtDpi(300), "300,00 dpi");
    SepDecimal = ".";
    // Two decimals are always written, so 72.5 is padded to 72.50.
    EXPECT_EQ(UpdBtDpi(72.5f), "72.50 dpi");
    SepDecimal = antes;
}

}  // namespace
}  // namespace lumeno
