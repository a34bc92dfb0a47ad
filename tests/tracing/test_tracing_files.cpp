/*
 * Holds the two files of a tracing, .TC6 and .DAN, to fixed byte images and checks what happens to
 * damaged, absent and unreadable ones. GrvArqTra writes or deletes the pair, and LerArqTra reads
 * one of them, the .TC6 before the .DAN; MontarTc6 and LerBytesTc6 work on bytes without a file.
 * ArqDanificado, set by a read, must travel with the tracing to the next write, which uses it to
 * keep the damaged original. Messages collect in MsgTeste::Registros(), which is emptied before
 * each case in the loops that expect a message.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "base/file_access.h"
#include "tests/tracing/tracing_fixture.h"
#include "tracing/files/tracing_files.h"

using namespace lumeno;
using lumeno::teste::Bytes;
using lumeno::teste::GravarTudo;
using lumeno::teste::LerTudo;

namespace {

const QString kDanificado = QString::fromUtf8("] está danificado.");

// The tracing of the golden files: date 45000, two landmarks, one line.
TracadoExame Exemplo() {
    TracadoExame t;
    t.DataExame = 45000;
    t.PtX[1] = 1.25f;
    t.PtY[1] = 2.50f;
    t.PtX[2] = 0.5f;
    t.PtY[2] = 0.5f;
    t.NumLinhas = 1;
    t.NumPtsLinha[1] = 2;
    t.LinhaX[1][1] = 1;
    t.LinhaY[1][1] = 1;
    t.LinhaX[1][2] = 2;
    t.LinhaY[1][2] = 2;
    return t;
}

QByteArray Tc6Exemplo() {
    // Layout: a 16-bit 601, the date 45000 twice, 250 positions as pairs of 16-bit hundredths, the
    // lines, the structures, the reference points and four floats of overlay. 1.25 is stored as
    // 125, or 7D00 with the low byte first. A line has its point count, then a 32-bit -1 and the
    // 16-bit values 1 and 0 before its points. The bytes add up to 12 + 1000 + 20 + 4 + 16 = 1052.
    return Bytes()
        .hex("5902")
        .hex("C8AF0000")
        .hex("C8AF0000")
        .hex("FA00")
        .hex("7D00FA0032003200")
        .zeros(248 * 4)
        .hex("01000200FFFFFFFF0100000064006400C800C800")
        .hex("0000")
        .hex("0000")
        .hex("000000000000803F")
        .zeros(8);
}

QByteArray DanExemplo() {
    // The .DAN has a single date and no 601, its lines carry just a point count, and it ends with
    // 12 fixed places of 16 bytes for the structures, with no names, reference points or overlay:
    // 6 + 1000 + 12 + 192 = 1210.
    return Bytes()
        .hex("C8AF0000")
        .hex("FA00")
        .hex("7D00FA0032003200")
        .zeros(248 * 4)
        .hex("0100020064006400C800C800")
        .zeros(192);
}

class ArquivosTracado : public teste::PastaTemp {
protected:
    // Path without extension, as GrvArqTra and LerArqTra expect it; they add .TC6 and .DAN
    // themselves.
    QString Base(const QString& nome = "00001-A") { return DirDados + nome; }
    // Counts the damage messages by the ending of their first line and checks the figure and
    // button of each. Messages of other kinds are passed over, so a test that allows none must
    // look at the size of Registros() too.
    int Danos() {
        int n = 0;
        for (const MsgRegistro& r : MsgTeste::Registros())
            if (r.linhas.value(0).endsWith(kDanificado)) {
                EXPECT_EQ(r.fig, "2");
                EXPECT_EQ(r.botoes, QStringList{"OK"});
                ++n;
            }
        return n;
    }
};

}  // namespace

TEST_F(ArquivosTracado, GoldenFilesAreWrittenByteForByteAndReadBack) {
    const QByteArray tc6 = Tc6Exemplo(), dan = DanExemplo();
    ASSERT_EQ(tc6.size(), 1052);
    ASSERT_EQ(tc6.mid(1012, 20), QByteArray::fromHex("01000200FFFFFFFF0100000064006400C800C800"));
    ASSERT_EQ(dan.size(), 1210);
    ASSERT_EQ(dan.mid(1006, 12), QByteArray::fromHex("0100020064006400C800C800"));

    TracadoExame t = Exemplo();
    ASSERT_EQ(GrvArqTra(Base(), t, {}), 0);
    EXPECT_EQ(LerTudo(Base() + ".TC6"), tc6);
    EXPECT_EQ(LerTudo(Base() + ".DAN"), dan);

    for (const char* ext : {".TC6", ".DAN"}) {
        SCOPED_TRACE(ext);
        TracadoExame r;
        // With the .TC6 present the .DAN would not be read, so it goes before the second pass.
        if (QString(ext) == ".DAN") QFile::remove(Base() + ".TC6");
        const LeituraTra l = LerArqTra(Base(), r, {});
        EXPECT_TRUE(l.achado);
        EXPECT_FALSE(l.danificado);
        EXPECT_EQ(l.numPts, 250);
        EXPECT_EQ(r.DataExame, 45000);
        EXPECT_FLOAT_EQ(r.PtX[1], 1.25f);
        EXPECT_FLOAT_EQ(r.PtY[1], 2.5f);
        EXPECT_FLOAT_EQ(r.PtX[2], 0.5f);
        EXPECT_EQ(r.NumLinhas, 1);
        EXPECT_EQ(r.NumPtsLinha[1], 2);
        EXPECT_FLOAT_EQ(r.LinhaY[1][2], 2.0f);
        EXPECT_FALSE(TemParmOverlay(r.Overlay));
    }
    EXPECT_EQ(Danos(), 0);
}

TEST_F(ArquivosTracado, TheSecondDateOfATc6Counts) {
    QByteArray b = Tc6Exemplo();
    b.replace(6, 4, QByteArray::fromHex("C9AF0000"));
    GravarTudo(Base() + ".TC6", b);
    TracadoExame r;
    LerArqTra(Base(), r, {});
    EXPECT_EQ(r.DataExame, 45001);
}

TEST_F(ArquivosTracado, NeitherFileReadsAsAnEmptyTracing) {
    // Starts from a filled tracing to show that a read that finds nothing still clears it.
    TracadoExame r = Exemplo();
    const LeituraTra l = LerArqTra(Base(), r, {});
    EXPECT_FALSE(l.achado);
    EXPECT_EQ(r.DataExame, DataNula);
    EXPECT_EQ(r.PtX[1], 0.0f);
    EXPECT_EQ(r.NumLinhas, 0);
}

TEST(CodigoCoordenada, HundredthsRoundedHalfToEvenAndLimited) {
    // 12.5 goes to 12 and 37.5 to 38, the even neighbour; 0.125 and 0.375 are exact in binary, so
    // these are true ties. The upper limit is 32000 while the lower is the full -32768, and NaN
    // becomes 0.
    const struct {
        float cm;
        int16_t cod;
    } casos[] = {{0.125f, 12},   {0.375f, 38},     {400.0f, 32000}, {-400.0f, -32768}, {320.0f, 32000},
                 {-327.68f, -32768}, {1.25f, 125}, {-0.125f, -12},  {0.0f, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : casos) EXPECT_EQ(CodCoord(c.cm), c.cod) << c.cm;

    TracadoExame t;
    t.PtX[7] = 400.0f;
    TracadoExame r;
    LerBytesTc6(MontarTc6(t, {}), r, {});
    EXPECT_FLOAT_EQ(r.PtX[7], 320.0f);
}

// Every Integer of the files reads back as its exact hundredth, x / 100.0 cut to a Single.
TEST(CodigoCoordenada, EveryIntegerReadsAsItsExactHundredth) {
    // One file takes 30 lines of 50 points with two coordinates, 3000 values, so the 65536 values
    // need 22 files. The last one starts at 30232 and would run past 32767; the std::min calls
    // repeat 32767 to fill it.
    constexpr int kPorArquivo = kMaxLinhasTra * kMaxPtsLinha * 2;
    for (int inicio = -32768; inicio <= 32767; inicio += kPorArquivo) {
        Bytes b;
        b.i16(601).i32(45000).i32(45000).i16(0).i16(kMaxLinhasTra);
        int v = inicio;
        for (int l = 1; l <= kMaxLinhasTra; ++l) {
            b.i16(kMaxPtsLinha).i32(-1).i16(1).i16(0);
            for (int j = 0; j < 2 * kMaxPtsLinha; ++j, ++v) b.i16(std::min(v, 32767));
        }
        // The file ends right after the structure count. The absent reference points and overlay
        // are not damage.
        b.i16(0);
        TracadoExame t;
        ASSERT_FALSE(LerBytesTc6(b, t, {}).danificado);
        v = inicio;
        for (int l = 1; l <= kMaxLinhasTra; ++l)
            for (int j = 1; j <= kMaxPtsLinha; ++j, v += 2) {
                const int x = std::min(v, 32767), y = std::min(v + 1, 32767);
                // Compared for equality, without tolerance: the division is done in double and
                // rounded to float once.
                ASSERT_EQ(t.LinhaX[l][j], static_cast<float>(x / 100.0)) << x;
                ASSERT_EQ(t.LinhaY[l][j], static_cast<float>(y / 100.0)) << y;
            }
    }
}

// A stored structure name finds its template in upper case without trailing blanks, the
// first of equal names, among the first 50 templates; anything else lands in entry 0.
TEST(NomesEstruturas, AStoredNameFindsItsTemplate) {
    // Builds a file with no positions and no lines, just structures. The names go in as raw bytes
    // behind their length, so a NUL or a cp1252 letter reaches the reader unchanged.
    auto arquivo = [](const QList<QByteArray>& nomes) {
        QByteArray b = Bytes().i16(601).i32(45000).i32(45000).i16(0).i16(0).i16(static_cast<int>(nomes.size()));
        for (qsizetype k = 0; k < nomes.size(); ++k) {
            b += Bytes().i16(static_cast<int>(nomes[k].size())).bytes() + nomes[k];
            b += Bytes().i32(-1).i16(1).i16(0).f32(2.0f + k).f32(3).f32(1).f32(0).bytes();
        }
        return b;
    };
    QStringList cinquentaEUm;
    for (int i = 1; i <= 51; ++i) cinquentaEUm << QString("N%1").arg(i);
    struct Caso {
        const char* nome;
        QStringList modelos;
        QList<QByteArray> guardados;
        std::vector<int> esperados;  // the template each stored name lands in
    };
    // The third case follows two with another list of the same length, so matches remembered by
    // length alone would show: NASIO would land in entry 2 instead of 0. Straße grows from six
    // letters to seven in upper case, and both stored spellings must find it. For C, A, C, B entry
    // 3 ends at 2 + 2 = 4, from the second C.
    const Caso casos[] = {
        {"as written", {"Sela", "Nasio"}, {"Sela", "Nasio"}, {1, 2}},
        {"lower case, trailing blanks", {"Sela", "Nasio"}, {"nasio   ", "SeLa "}, {2, 1}},
        {"same size list, one name changed", {"Sela", "Porio"}, {"NASIO", "SELA"}, {0, 1}},
        {"leading blanks count", {"Sela", "Nasio"}, {"  NASIO"}, {0}},
        {"a NUL is no blank", {"Sela"}, {QByteArray("SELA\0", 5)}, {0}},
        {"out of order and repeated", {"A", "B", "C"}, {"C", "A", "C", "B"}, {3, 1, 3, 2}},
        {"equal names: the first", {"Ena", "ena  ", "B"}, {"ENA", "B"}, {1, 3}},
        {"accented, stored in lower case", {QString::fromUtf8("Órbita"), "Sela"},
         {ToCp1252(QString::fromUtf8("órbita")), "sela"}, {1, 2}},
        {"upper case longer than the name", {QString::fromUtf8("Straße")},
         {"STRASSE", ToCp1252(QString::fromUtf8("straße"))}, {1, 1}},
        {"only the first 50 templates", cinquentaEUm, {"N51", "N50"}, {0, 50}},
        {"no templates", {}, {"SELA"}, {0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TracadoExame t;
        const LeituraTra r = LerBytesTc6(arquivo(c.guardados), t, QStringList(c.modelos));
        EXPECT_FALSE(r.danificado);
        // Each stored placement has X = 2 + its position; a later one overwrites its entry.
        std::array<float, kMaxEstrutTra + 1> x{};
        for (std::size_t k = 0; k < c.esperados.size(); ++k) x[c.esperados[k]] = 2.0f + k;
        for (int e = 0; e <= kMaxEstrutTra; ++e) EXPECT_EQ(t.Estrut[e].X, x[e]) << "entry " << e;
    }
}

// LerArqTra reads the ".TC6" when Filexist finds it (a file, not empty, whatever the case
// of its name) and the ".DAN" otherwise; nothing found is no error.
TEST_F(ArquivosTracado, TheTc6IsReadWhenItIsThereElseTheDan) {
    QByteArray dan = DanExemplo();
    dan.replace(0, 4, QByteArray::fromHex("CAAF0000"));  // 45002
    struct Caso {
        const char* nome;
        std::function<void(const QString& pasta)> preparar;
        int32_t data;  // 45000 from the .TC6, 45002 from the .DAN, DataNula when none
        const char* lido;
    };
    // Each preparation puts something under the .TC6 name, in one case in lower case, beside a
    // sound .DAN. The date then tells which file was read.
    const Caso casos[] = {
        {"a sound .TC6", [](const QString& p) { GravarTudo(p + "00001-A.TC6", Tc6Exemplo()); }, 45000, ""},
        {"an empty .TC6", [](const QString& p) { GravarTudo(p + "00001-A.TC6", {}); }, 45002, ""},
        // Something that is no file stands where the .TC6 is: it cannot be read, and the older
        // .DAN does not stand for it; said with its reason.
        {"a folder named .TC6", [](const QString& p) { QDir().mkpath(p + "00001-A.TC6"); }, DataNula, ""},
        {"a pipe named .TC6",
         [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p + "00001-A.TC6").constData(), 0600), 0); },
         45002, ""},
        {"a link to nowhere", [](const QString& p) { QFile::link(p + "nada", p + "00001-A.TC6"); }, 45002, ""},
        {"a link to a sound .TC6",
         [](const QString& p) {
             GravarTudo(p + "outro.bin", Tc6Exemplo());
             QFile::link(p + "outro.bin", p + "00001-A.TC6");
         },
         45000, ""},
        {".TC6 named in lower case", [](const QString& p) { GravarTudo(p + "00001-a.tc6", Tc6Exemplo()); }, 45000,
         ""},
        {"cut .TC6: reported", [](const QString& p) { GravarTudo(p + "00001-A.TC6", Tc6Exemplo().left(20)); },
         45000, "00001-A.TC6"},
        {"cut .TC6 in lower case: reported under the name asked",
         [](const QString& p) { GravarTudo(p + "00001-a.tc6", Tc6Exemplo().left(20)); }, 45000, "00001-A.TC6"},
    };
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        MsgTeste::Registros().clear();
        // A folder for each case keeps the .TC6 of one from being found by the next.
        const QString pasta = DirDados + QString::number(++i) + "/";
        QDir().mkpath(pasta);
        GravarTudo(pasta + "00001-A.DAN", dan);
        c.preparar(pasta);
        TracadoExame t;
        const LeituraTra l = LerArqTra(pasta + "00001-A", t, {});
        EXPECT_TRUE(l.achado);
        EXPECT_EQ(t.DataExame, c.data);
        // The damaged file is named by the path asked for, even where the file on disk is
        // 00001-a.tc6.
        const QString lido = QString(c.lido).isEmpty() ? QString() : pasta + c.lido;
        EXPECT_EQ(l.danificado, !lido.isEmpty());
        EXPECT_EQ(t.ArqDanificado, lido);
        EXPECT_EQ(Danos(), lido.isEmpty() ? 0 : 1);
        // A failed read still counts as found, gives no date and is not called damaged; the path
        // goes to ArqNaoLido, and the message carries the reason before the path.
        const bool falhou = c.data == DataNula;
        EXPECT_EQ(l.falhou, falhou);
        EXPECT_EQ(t.ArqNaoLido, falhou ? pasta + "00001-A.TC6" : QString());
        if (falhou) {
            ASSERT_EQ(MsgTeste::Registros().size(), 1u);
            EXPECT_EQ(MsgTeste::Registros()[0].linhas,
                      QStringList({MsgErroVB(ErroNr::AcessoNegado), pasta + "00001-A.TC6"}));
        }
    }
}

TEST_F(ArquivosTracado, EmptinessDecidesPerFile) {
    struct Caso {
        const char* nome;
        std::function<void(TracadoExame&)> montar;
        bool dan, tc6;
    };
    // The overlay has no place in a .DAN, so alone it keeps just the .TC6. Reference points alone
    // keep neither file, though the .TC6 has room for them. A landmark at (0.5, 0.5) is content
    // for both.
    const Caso casos[] = {
        {"only an unmarked landmark", [](TracadoExame& t) { t.PtX[5] = t.PtY[5] = 0.5f; }, true, true},
        {"only an overlay", [](TracadoExame& t) { t.Overlay.Escala = 2.0f; }, false, true},
        {"only reference points",
         [](TracadoExame& t) {
             t.NumPtsRef = 2;
             t.RefX[1] = t.RefY[2] = 3.0f;
         },
         false, false},
        {"only structure 3 inside 1 cm", [](TracadoExame& t) { t.Estrut[3] = {0.8f, 0.8f, 1, 0}; }, true, true},
        {"nothing at all", [](TracadoExame&) {}, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Old files in both places make a deletion visible: a file with nothing to hold must be
        // removed, not left.
        GravarTudo(Base() + ".TC6", "old");
        GravarTudo(Base() + ".DAN", "old");
        TracadoExame t;
        c.montar(t);
        ASSERT_EQ(GrvArqTra(Base(), t, {}), 0);
        EXPECT_EQ(QFileInfo::exists(Base() + ".DAN"), c.dan);
        EXPECT_EQ(QFileInfo::exists(Base() + ".TC6"), c.tc6);
        // A tracing without a date gets 45000 when a file is written and stays without one
        // otherwise.
        EXPECT_EQ(t.DataExame, c.dan || c.tc6 ? 45000 : DataNula);
        if (c.dan) EXPECT_EQ(LerTudo(Base() + ".DAN").left(4), QByteArray::fromHex("C8AF0000"));
        if (c.tc6) EXPECT_EQ(LerTudo(Base() + ".TC6").mid(2, 8), QByteArray::fromHex("C8AF0000C8AF0000"));
    }
}

TEST_F(ArquivosTracado, StructureThreeInsideOneCentimetreWritesNoPlacement) {
    TracadoExame t;
    t.Estrut[3] = {0.8f, 0.8f, 1, 0};
    ASSERT_EQ(GrvArqTra(Base(), t, {"A", "B", "C"}), 0);
    const QByteArray tc6 = LerTudo(Base() + ".TC6");
    EXPECT_EQ(tc6.mid(1012, 4), QByteArray::fromHex("00000000")) << "no lines, S = 0";
    const QByteArray dan = LerTudo(Base() + ".DAN");
    // With no lines the structures start at 1008, and the third lies 2 * 16 bytes further on. The
    // .DAN keeps the placement that the .TC6 leaves out.
    EXPECT_EQ(dan.mid(1008 + 32, 8), Bytes().f32(0.8f).f32(0.8f).bytes());
}

TEST_F(ArquivosTracado, ConsultOnlyWritesAndDeletesNothing) {
    FrmEditavel = 0;
    GravarTudo(Base() + ".TC6", "old");
    TracadoExame vazio;
    // With editing on, saving an empty tracing deletes the files; here it returns 0 and touches
    // nothing.
    EXPECT_EQ(GrvArqTra(Base(), vazio, {}), 0);
    EXPECT_EQ(LerTudo(Base() + ".TC6"), QByteArray("old"));
    TracadoExame t = Exemplo();
    t.DataExame = DataNula;
    EXPECT_EQ(GrvArqTra(Base("00001-B"), t, {}), 0);
    EXPECT_FALSE(QFileInfo::exists(Base("00001-B") + ".DAN"));
    EXPECT_FALSE(QFileInfo::exists(Base("00001-B") + ".TC6"));
    EXPECT_EQ(t.DataExame, DataNula);

    GravarTudo(Base("00001-C") + ".TC6", Tc6Exemplo());
    TracadoExame r;
    EXPECT_TRUE(LerArqTra(Base("00001-C"), r, {}).achado) << "reading works as usual";
    EXPECT_FLOAT_EQ(r.PtX[1], 1.25f);
}

TEST_F(ArquivosTracado, StructuresGoByNameInTc6AndOneToTwelveInDan) {
    QStringList nomes;
    for (int i = 1; i <= 13; ++i) nomes << QString("T%1").arg(i);
    // Structure 13 has no place among the 12 of the .DAN, so it survives through the .TC6 alone,
    // which stores the trailing blanks of its name as given.
    nomes[12] = "incisivo  ";
    TracadoExame t;
    t.Estrut[2] = {2.0f, 3.0f, 1.0f, 0.0f};
    t.Estrut[13] = {4.0f, 5.0f, 0.0f, 1.0f};
    ASSERT_EQ(GrvArqTra(Base(), t, nomes), 0);

    const QByteArray tc6 = LerTudo(Base() + ".TC6");
    const QByteArray estruturas = Bytes()
                                      .i16(2)
                                      .str("T2").i32(-1).i16(1).i16(0).f32(2).f32(3).f32(1).f32(0)
                                      .str("incisivo  ").i32(-1).i16(1).i16(0).f32(4).f32(5).f32(0).f32(1);
    EXPECT_EQ(tc6.mid(1014, estruturas.size()), estruturas);
    const QByteArray dan = LerTudo(Base() + ".DAN");
    EXPECT_EQ(dan.size(), 1008 + 12 * 16);
    EXPECT_EQ(dan.mid(1008 + 16, 16), Bytes().f32(2).f32(3).f32(1).f32(0).bytes());

    // Stored upper case, matched without case and trailing blanks.
    QByteArray b = tc6;
    // Skips the structure count (2), the record of T2 (4 for length and name, 24 for the rest) and
    // the length of the second name (2).
    b.replace(1014 + 2 + 4 + 24 + 2, 10, "INCISIVO  ");
    GravarTudo(Base() + ".TC6", b);
    TracadoExame r;
    LerArqTra(Base(), r, nomes);
    EXPECT_FLOAT_EQ(r.Estrut[13].X, 4.0f);
    EXPECT_FLOAT_EQ(r.Estrut[2].Y, 3.0f);

    // An unknown name drops only that placement.
    nomes[1] = "OUTRO";
    LerArqTra(Base(), r, nomes);
    EXPECT_EQ(r.Estrut[2].X, 0.0f);
    EXPECT_FLOAT_EQ(r.Estrut[0].X, 2.0f);
    EXPECT_FLOAT_EQ(r.Estrut[13].Sen, 1.0f);
    EXPECT_FALSE(TemParmOverlay(r.Overlay));
    EXPECT_EQ(Danos(), 0);

    // With no name list every placement lands in entry 0, which is never written.
    LerArqTra(Base(), r, {});
    EXPECT_EQ(ContEstruturas(r.Estrut), 0);
    // Both placements fall into entry 0, and the second, with X = 4, overwrites the first.
    EXPECT_FLOAT_EQ(r.Estrut[0].X, 4.0f);
}

TEST_F(ArquivosTracado, EveryReadStartsFromAnEmptyTracing) {
    TracadoExame e1 = Exemplo();
    // The next two files hold no values for position 200, the reference points or the overlay. If
    // one of these survived the second read, it could be saved into another exam.
    e1.PtX[200] = 9.0f;
    e1.NumPtsRef = 2;
    e1.RefX[1] = 1;
    e1.RefY[2] = 2;
    e1.Overlay = {10, 2, 1, 2};
    ASSERT_EQ(GrvArqTra(Base("00001-A"), e1, {}), 0);

    // Exam 2: three positions, no line, no structure, and the file ends there.
    const QByteArray fim = Bytes().i16(601).i32(45001).i32(45001).i16(3).i16(100).i16(100).zeros(8).i16(0).i16(0);
    GravarTudo(Base("00001-B") + ".TC6", fim);
    // Exam 3: only a .DAN.
    GravarTudo(Base("00001-C") + ".DAN", Bytes().i32(45002).i16(1).i16(300).i16(300).i16(0).zeros(192));

    for (const char* exame : {"00001-B", "00001-C"}) {
        SCOPED_TRACE(exame);
        TracadoExame t;
        LerArqTra(Base("00001-A"), t, {});
        ASSERT_EQ(t.NumPtsRef, 2);
        const LeituraTra l = LerArqTra(Base(exame), t, {});
        EXPECT_TRUE(l.achado);
        EXPECT_FALSE(l.danificado);
        EXPECT_EQ(t.NumPtsRef, 0);
        EXPECT_EQ(t.RefX[1], 0.0f);
        EXPECT_FALSE(TemParmOverlay(t.Overlay));
        EXPECT_EQ(t.PtX[200], 0.0f) << "positions above the file's N read 0";
        EXPECT_EQ(t.PtX[2], 0.0f);
        EXPECT_EQ(t.NumLinhas, 0);

        ASSERT_EQ(GrvArqTra(Base(exame), t, {}), 0);
        const QByteArray tc6 = LerTudo(Base(exame) + ".TC6");
        // The last 20 bytes are no structures, no reference points and the neutral overlay 0, 1,
        // 0, 0, so nothing of the first exam was written into this one.
        EXPECT_EQ(tc6.right(20), Bytes().i16(0).i16(0).f32(0).f32(1).f32(0).f32(0).bytes());
    }
}

TEST_F(ArquivosTracado, DamagedTracingsAreReadAsFarAsTheyAreSound) {
    const QStringList nomes{"SELA", "NASIO"};
    // Point j of a line is (base + j, base + j) hundredths, so a value read back tells its line
    // and place: base 500, point 3 gives 5.03.
    auto linha = [](Bytes& b, int n, int base) -> Bytes& {
        b.i16(n).i32(-1).i16(1).i16(0);
        for (int j = 1; j <= n; ++j) b.i16(base + j).i16(base + j);
        return b;
    };
    auto estrut = [](Bytes& b, const char* nome) -> Bytes& {
        return b.str(nome).i32(-1).i16(1).i16(0).f32(2).f32(3).f32(1).f32(0);
    };
    auto cabecalho = [](Bytes& b, int n) -> Bytes& {
        b.i16(601).i32(45000).i32(45000).i16(n);
        for (int i = 1; i <= n; ++i) b.i16(i).i16(i);
        return b;
    };
    struct Caso {
        const char* nome;
        std::function<QByteArray()> bytes;
        std::function<void(const TracadoExame&)> conferir;
    };
    const Caso casos[] = {
        {"cut inside the positions",
         [&] { Bytes b; return cabecalho(b, 5).bytes().left(12 + 4 * 2 + 2); },
         [](const TracadoExame& t) {
             // 22 bytes leave two whole positions and the x of the third; half a pair is dropped.
             EXPECT_EQ(t.DataExame, 45000);
             EXPECT_FLOAT_EQ(t.PtX[2], 0.02f);
             EXPECT_EQ(t.PtX[3], 0.0f);
         }},
        {"cut inside a line",
         [&] {
             Bytes b;
             cabecalho(b, 2).i16(1);
             // Six bytes off the end take point 4 and the y of point 3, so two points remain.
             return linha(b, 4, 0).bytes().chopped(6);
         },
         [](const TracadoExame& t) {
             EXPECT_FLOAT_EQ(t.PtY[2], 0.02f);
             EXPECT_EQ(t.NumLinhas, 1);
             EXPECT_EQ(t.NumPtsLinha[1], 2);
         }},
        {"cut inside a structure name",
         [&] {
             Bytes b;
             cabecalho(b, 2).i16(0).i16(1);
             // The cut falls after the name's length and its first two letters.
             return estrut(b, "SELA").bytes().left(12 + 8 + 4 + 4);
         },
         [](const TracadoExame& t) {
             EXPECT_FLOAT_EQ(t.PtX[1], 0.01f);
             EXPECT_EQ(ContEstruturas(t.Estrut), 0);
         }},
        {"300 positions",
         [&] {
             Bytes b;
             // Positions 251 to 300 have no entry but must still be stepped over: the line after
             // them has base 10, so its second point reads 0.12.
             cabecalho(b, 300).i16(1);
             linha(b, 2, 10).i16(1);
             return estrut(b, "NASIO").i16(0).f32(0).f32(1).f32(0).f32(0).bytes();
         },
         [](const TracadoExame& t) {
             EXPECT_FLOAT_EQ(t.PtX[250], 2.5f);
             EXPECT_EQ(t.NumPtsLinha[1], 2);
             EXPECT_FLOAT_EQ(t.LinhaX[1][2], 0.12f);
             EXPECT_FLOAT_EQ(t.Estrut[2].X, 2.0f);
         }},
        {"31 lines",
         [&] {
             Bytes b;
             cabecalho(b, 1).i16(31);
             for (int i = 1; i <= 31; ++i) linha(b, 2, 100 * i);
             b.i16(1);
             return estrut(b, "SELA").i16(0).f32(0).f32(1).f32(0).f32(0).bytes();
         },
         [](const TracadoExame& t) {
             EXPECT_EQ(t.NumLinhas, 30);
             EXPECT_FLOAT_EQ(t.LinhaX[30][1], 30.01f);
             EXPECT_FLOAT_EQ(t.Estrut[1].Y, 3.0f) << "structures after line 31 still right";
         }},
        {"a line of 60 points",
         [&] {
             Bytes b;
             cabecalho(b, 1).i16(2);
             linha(b, 60, 0);
             linha(b, 3, 500).i16(0);
             return b.bytes();
         },
         [](const TracadoExame& t) {
             EXPECT_EQ(t.NumLinhas, 2);
             EXPECT_EQ(t.NumPtsLinha[1], 50);
             EXPECT_FLOAT_EQ(t.LinhaX[1][50], 0.5f);
             EXPECT_EQ(t.NumPtsLinha[2], 3);
             EXPECT_FLOAT_EQ(t.LinhaX[2][3], 5.03f);
         }},
        {"five reference points",
         [&] {
             Bytes b;
             cabecalho(b, 1).i16(0).i16(0).i16(5);
             // Points 3 to 5 must be consumed; otherwise the overlay would start at point 3 and
             // give a rotation of 3 instead of 10.
             for (int k = 1; k <= 5; ++k) b.f32(k).f32(-k);
             return b.f32(10).f32(2).f32(1).f32(2).bytes();
         },
         [](const TracadoExame& t) {
             EXPECT_EQ(t.NumPtsRef, 2);
             EXPECT_FLOAT_EQ(t.RefY[2], -2.0f);
             EXPECT_FLOAT_EQ(t.Overlay.Rotacao, 10.0f);
             EXPECT_FLOAT_EQ(t.Overlay.DeslocY, 2.0f);
         }},
        {"a negative count",
         [&] { Bytes b; return cabecalho(b, 2).i16(-3).zeros(40).bytes(); },
         [](const TracadoExame& t) {
             EXPECT_FLOAT_EQ(t.PtX[2], 0.02f);
             EXPECT_EQ(t.NumLinhas, 0);
         }},
        {"NaN in the overlay",
         [&] {
             Bytes b;
             return cabecalho(b, 1).i16(0).i16(0).i16(0).f32(std::nanf("")).f32(2).f32(1).f32(2).bytes();
         },
         [](const TracadoExame& t) {
             // One NaN discards the overlay as a whole, though its other three values are sound.
             EXPECT_FALSE(TemParmOverlay(t.Overlay));
             EXPECT_FLOAT_EQ(t.PtX[1], 0.01f);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        MsgTeste::Registros().clear();
        GravarTudo(Base() + ".TC6", c.bytes());
        TracadoExame t = Exemplo();
        t.PtX[249] = 7;
        const LeituraTra l = LerArqTra(Base(), t, nomes);
        EXPECT_TRUE(l.achado);
        EXPECT_TRUE(l.danificado);
        c.conferir(t);
        EXPECT_EQ(Danos(), 1);
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(MsgTeste::Registros()[0].linhas[0], "O arquivo [" + Base() + ".TC6" + kDanificado);
    }
}

TEST_F(ArquivosTracado, ADamagedDanIsReportedToo) {
    QByteArray b = DanExemplo();
    // Leaves 92 of the 192 structure bytes; the positions and the line lie before the cut.
    b.chop(100);
    GravarTudo(Base() + ".DAN", b);
    TracadoExame t;
    const LeituraTra l = LerArqTra(Base(), t, {});
    EXPECT_TRUE(l.danificado);
    EXPECT_FLOAT_EQ(t.PtX[1], 1.25f);
    EXPECT_EQ(t.NumLinhas, 1);
    EXPECT_EQ(Danos(), 1);
}

TEST_F(ArquivosTracado, ADamagedTracingIsNeverDeletedAndIsCopiedAsideBeforeItsFirstOverwrite) {
    // The line ends at byte 1032, so the cut takes the y of its second point and everything after
    // it.
    const QByteArray danificado = Tc6Exemplo().left(1030);
    GravarTudo(Base() + ".TC6", danificado);
    TracadoExame t;
    ASSERT_TRUE(LerArqTra(Base(), t, {}).danificado);

    TracadoExame vazio;
    // The mark of the damaged file is carried over by hand, since it is what tells the write not
    // to delete.
    vazio.ArqDanificado = t.ArqDanificado;
    ASSERT_EQ(GrvArqTra(Base(), vazio, {}), 0);
    EXPECT_EQ(LerTudo(Base() + ".TC6"), danificado) << "not deleted for looking empty";

    t.PtX[9] = 3.0f;
    // The damaged original must be copied to SOBRAS before the new file takes its name. The write
    // then clears the mark, which is why the next save makes no second copy.
    ASSERT_EQ(GrvArqTra(Base(), t, {}), 0);
    EXPECT_EQ(LerTudo(DirDados + "SOBRAS/00001-A.TC6"), danificado);
    EXPECT_EQ(LerTudo(Base() + ".TC6").size(), 1048) << "the line kept its one sound point";
    EXPECT_TRUE(t.ArqDanificado.isEmpty());

    // Written over once: the next write leaves SOBRAS alone.
    t.PtX[10] = 3.0f;
    ASSERT_EQ(GrvArqTra(Base(), t, {}), 0);
    EXPECT_EQ(QDir(DirDados + "SOBRAS").entryList(QDir::Files).size(), 1);
}

TEST_F(ArquivosTracado, AFailedWriteKeepsTheOldFileAndGivesTheErrorNumber) {
    TracadoExame t = Exemplo();
    EXPECT_EQ(GrvArqTra(DirDados + "NAOEXISTE/00001-A", t, {}), 76);
    EXPECT_FALSE(QFileInfo::exists(DirDados + "NAOEXISTE"));

    GravarTudo(Base() + ".TC6", "old");
    QDir().mkpath(Base() + ".DAN");  // a folder where the .DAN should go
    // The .DAN cannot be written while a folder has its name, and the .TC6 must then stay as it
    // was, so the pair does not end up half new.
    EXPECT_NE(GrvArqTra(Base(), t, {}), 0);
    EXPECT_EQ(LerTudo(Base() + ".TC6"), QByteArray("old"));
}
