// SHOW.SQI: the default sequences, the bytes written, a damaged file read as far as it makes
// sense, the image stepping over an item's own patient, the removal of missing items and the
// total time.
#include <functional>

#include "tests/images/sequence_fixture.h"
#include "tools/world/image_world.h"

namespace lumeno::teste {
namespace {

using ArqSequencia = SequenciasTeste;

// Each line, the last one too, ends in CRLF, and the text goes out in Latin-1, so an accented
// letter takes one byte.
QByteArray Texto(const QStringList& linhas) {
    QByteArray b;
    for (const QString& l : linhas) b += l.toLatin1() + "\r\n";
    return b;
}

// A sequence's lines: title, seconds, reserve, repeat, count, then the items given.
QStringList Sequencia(const QString& titulo, const QString& qtd, const QStringList& itens = {}) {
    // qtd is written as given and never checked against itens, which lets a case claim 3 items and
    // supply fewer, or give a count that is no number.
    return QStringList{titulo, " 15 ", " 0 ", " 0 ", qtd} + itens;
}

// Four lines an item, and patients numbered from pac0 + 1: ItensDe(2, 50) gives patients 51 and
// 52.
QStringList ItensDe(int n, int pac0) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QString(" %1 ").arg(pac0 + i) << " 3 " << " 10 " << " 0 ";
    return l;
}

// The size follows from the layout: 6 bytes for the count line, then 35 for each sequence (14 for
// the title, 6 for the interval, 5 for each of three zeros), so 6 + 20 * 35 = 706. The lines are 1
// + 20 * 5 = 101. In UTF-8 the accented letter would take two bytes and both the size and the
// prefix would differ.
TEST_F(ArqSequencia, WithoutAFileTwentyDefaultsAreWrittenIn706Bytes) {
    LerSequencia();
    EXPECT_EQ(SeqTitulo[1], QString::fromUtf8("SEQUÊNCIA-01"));
    EXPECT_EQ(SeqTitulo[20], QString::fromUtf8("SEQUÊNCIA-20"));
    EXPECT_EQ(SeqIntervalo[9], 15);
    ASSERT_TRUE(GrvSequencia());
    const QByteArray b = Show();
    EXPECT_EQ(b.size(), 706);
    EXPECT_EQ(b.count("\r\n"), 101);
    EXPECT_EQ(b.left(31), QByteArray::fromHex("203230200D0A53455155CA4E4349412D30310D0A203135200D0A2030200D0A"));
    EXPECT_TRUE(b.endsWith(QByteArray("SEQU\xCA" "NCIA-20\r\n 15 \r\n 0 \r\n 0 \r\n 0 \r\n")));
}

TEST_F(ArqSequencia, ItemsOfAnySlotAndReservedValuesComeBackByteForByte) {
    LerSequencia();
    SeqTitulo[3] = QString::fromUtf8("ORTODONTIA ÁÉ");
    SeqIntervalo[3] = 999;
    SeqReserva[3] = 5;
    SeqRepetir[3] = -1;
    Itens(3, {{7, 105, 0, 5}, {70000, 2, 999, -5}});
    ASSERT_TRUE(GrvSequencia());
    const QByteArray antes = Show();
    // A negative number has its sign where the others have a leading blank, so -1 is written "-1 "
    // and 5 is written " 5 ".
    EXPECT_TRUE(antes.contains(QByteArray("ORTODONTIA \xC1\xC9\r\n 999 \r\n 5 \r\n-1 \r\n 2 \r\n 7 \r\n 105 \r\n 0 \r\n"
                                          " 5 \r\n 70000 \r\n 2 \r\n 999 \r\n-5 \r\n")));
    // Without this the arrays could still hold what the test itself put there, and the reading
    // would prove nothing.
    LimparSequencias();
    LerSequencia();
    // 70000 does not fit in 16 bits, so a narrower patient slot would come back changed.
    EXPECT_EQ(SeqItPac[3][2], 70000);
    EXPECT_EQ(SeqRepetir[3], -1);
    ASSERT_TRUE(GrvSequencia());
    EXPECT_EQ(Show(), antes);
}

TEST_F(ArqSequencia, ADamagedFileIsReadAsFarAsItMakesSense) {
    struct Caso {
        const char* nome;
        QStringList linhas;
        std::function<void()> verificar;
    };
    QStringList vinte5{" 25 "};
    // Sequence s holds one item of patient s + 1, so the last one kept, 20, must show patient 21.
    for (int s = 1; s <= 25; ++s) vinte5 << Sequencia(QString("T%1").arg(s), " 1 ", ItensDe(1, s));
    const Caso casos[] = {
        {"25 sequences: 20 kept", vinte5,
         [] {
             EXPECT_EQ(SeqTitulo[20], "T20");
             EXPECT_EQ(SeqItPac[20][1], 21);
             EXPECT_EQ(SeqNumItens[20], 1);
         }},
        {"1200 items: 1000 kept, the next sequence right",
         QStringList{" 2 "} + Sequencia("GRANDE", " 1200 ", ItensDe(1200, 0)) + Sequencia("DEPOIS", " 2 ", ItensDe(2, 50)),
         [] {
             // The reader has to go past the 200 surplus items, 800 lines, without storing them;
             // otherwise one of their numbers would be taken for the title DEPOIS.
             EXPECT_EQ(SeqNumItens[1], 1000);
             EXPECT_EQ(SeqItPac[1][1000], 1000);
             EXPECT_EQ(SeqTitulo[2], "DEPOIS");
             EXPECT_EQ(SeqNumItens[2], 2);
             EXPECT_EQ(SeqItPac[2][2], 52);
         }},
        {"a negative count: 0", QStringList{" 2 "} + Sequencia("A", "-3 ") + Sequencia("B", " 1 ", ItensDe(1, 8)),
         [] {
             // A count below zero takes no item lines, so the very next line is the title of the
             // following sequence.
             EXPECT_EQ(SeqNumItens[1], 0);
             EXPECT_EQ(SeqTitulo[2], "B");
             EXPECT_EQ(SeqItPac[2][1], 9);
         }},
        {"a count that is no number: 0", QStringList{" 2 "} + Sequencia("A", "xyz") + Sequencia("B", " 0 "),
         [] {
             EXPECT_EQ(SeqNumItens[1], 0);
             EXPECT_EQ(SeqTitulo[2], "B");
         }},
        {"the end inside an item: the whole items read",
         QStringList{" 1 "} + Sequencia("A", " 3 ", ItensDe(2, 0)) + QStringList{" 9 ", " 4 "},
         [] {
             // The count says 3, but the third item has two of its four lines; it is dropped and
             // the count falls to the two whole items.
             EXPECT_EQ(SeqNumItens[1], 2);
             EXPECT_EQ(SeqItPac[1][2], 2);
             EXPECT_EQ(SeqTitulo[2], "");
         }},
        {"the end after the title", QStringList{" 3 ", "SO O TITULO"},
         [] {
             EXPECT_EQ(SeqTitulo[1], "SO O TITULO");
             // Lines lost at the end of the file read as 0, not as the 15 seconds a sequence gets
             // when there is no file at all.
             EXPECT_EQ(SeqIntervalo[1], 0);
             EXPECT_EQ(SeqNumItens[1], 0);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from empty arrays, so that it cannot pass on values left by the one
        // before.
        LimparSequencias();
        GravarBytes(ArqSequencias(), Texto(c.linhas));
        LerSequencia();
        c.verificar();
        // Written back whole: twenty sequences, never more than a thousand items.
        ASSERT_TRUE(GrvSequencia());
        EXPECT_TRUE(Show().startsWith(" 20 \r\n"));
    }
}

// ProxImagem looks from inicio in the given direction for the next number that has a .JPG of that
// slot, and gives inicio back when there is none, though never less than 1. Slot 0 falls back to
// the current patient: from 0 upwards it answers 4, which is patient 12's first image.
TEST_F(ArqSequencia, StepsOverTheItemsOwnPatientsImages) {
    Jpg(12, 100);   // the file numbered 00
    Jpg(12, 4);
    Jpg(7, 9);
    Jpg(7, 98);
    GravarBytes(GetDirPac(DirDados, 7) + GetNomeImgBmp(7, 3), "bmp");   // no .JPG: not an image here
    const struct {
        const char* nome;
        int32_t slot;
        int16_t inicio, direcao, esperado;
    } casos[] = {
        {"up over a missing 99 to 100", 12, 98, 1, 100},
        {"up with neither: stays", 12, 100, 1, 100},
        {"up from 98, none of 7 above", 7, 98, 1, 98},
        {"down from 1: stays 1", 12, 1, -1, 1},
        {"down from 0: never below 1", 12, 0, -1, 1},
        {"slot 7's files, not the current patient's", 7, 0, 1, 9},
        {"down over slot 7's BMP", 7, 9, -1, 9},
        {"no patient: the current patient's first", 0, 0, 1, 4},
        {"down to the previous", 12, 50, -1, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ProxImagem(c.slot, c.inicio, c.direcao), c.esperado);
    }
}

TEST_F(ArqSequencia, MissingItemsAreRemovedKeepingTheOrder) {
    Jpg(7, 5);
    Jpg(12, 1);
    GravarBytes(GetDirPac(DirDados, 12) + GetNomeImgBmp(12, 2), "bmp");
    // The last two values of each item repeat its original position, so the survivors can be told
    // apart. Item 2 goes although patient 12 has an image 1, since slot 0 gets no fallback here;
    // item 3 has just a BMP; image 0 and image 7 have no file.
    Itens(1, {{7, 5, 1, 1}, {0, 1, 2, 2}, {12, 2, 3, 3}, {12, 101, 4, 4}, {12, 0, 5, 5}, {12, 7, 6, 6}});
    Itens(2, {{12, 9, 1, 0}});
    ExclImagInexist();
    ASSERT_EQ(SeqNumItens[1], 2);
    EXPECT_EQ(SeqItPac[1][1], 7);
    // Image 101 stays although no file was made for it.
    EXPECT_EQ(SeqItImg[1][2], 101);
    // The fourth item moved to place 2 must bring all its columns along, not just patient and
    // image.
    EXPECT_EQ(SeqItTempo[1][2], 4);
    EXPECT_EQ(SeqItReserva[1][2], 4);
    EXPECT_EQ(SeqNumItens[2], 0);
    EXPECT_EQ(SeqNumItens[3], 0);
}

TEST_F(ArqSequencia, TheSampleWorldsFirstSequencePlaysPicturesThatExist) {
    std::vector<mundo::PacienteMundo> pacs;
    for (int s = 1; s <= 12; ++s) pacs.push_back(Pac(s, s, "P"));
    QString erro;
    ASSERT_TRUE(mundo::MontarMundoImagens(DirDados, pacs, 2026, &erro)) << erro.toStdString();
    // Taken before anything is written back, so the last check compares the generator's own bytes
    // with those of GrvSequencia.
    const QByteArray gerado = Show();
    LerSequencia();
    EXPECT_EQ(SeqTitulo[1], "PRIMEIRA CONSULTA");
    EXPECT_EQ(SeqTitulo[2], QString::fromUtf8("SEQUÊNCIA-02"));
    ASSERT_EQ(SeqNumItens[1], 7);
    EXPECT_NE(SeqItPac[1][1], SeqItPac[1][7]);
    ExclImagInexist();
    // Still seven after the removal, which shows that no item of the sequence points to a missing
    // picture.
    EXPECT_EQ(SeqNumItens[1], 7);
    ASSERT_TRUE(GrvSequencia());
    EXPECT_EQ(Show(), gerado);
}

// Hours are not wrapped at 24: 999000 seconds are 277 hours (997200) and 1800 seconds more, hence
// 277:30:00. An AP mark is dropped with the blank before it, and the hours stay as they are.
TEST(TempoSequencia, HoursRunPastADayInTheLongTimePicture) {
    const struct {
        int32_t segundos;
        const char* padrao;
        const char* esperado;
    } casos[] = {
        {45, "HH:mm:ss", "00:00:45"},
        {25 * 3600, "HH:mm:ss", "25:00:00"},
        {1000 * 999, "HH:mm:ss", "277:30:00"},
        {3723, "H:m:s", "1:2:3"},
        {3723, "hh.mm.ss AP", "01.02.03"},
        {3723, "HH'h'mm", "01h02"},
        {0, "HH:mm:ss", "00:00:00"},
    };
    for (const auto& c : casos) EXPECT_EQ(TempoLongo(c.segundos, c.padrao), c.esperado) << c.padrao;
}

TEST_F(ArqSequencia, TheTotalSumsPastSixteenBits) {
    Itens(4, {});
    for (int i = 1; i <= kMaxItensSeq; ++i) SeqItTempo[4][i] = 999;
    // The times were stored straight into the array, so the count has to be set by hand for the
    // sum to take them in.
    SeqNumItens[4] = kMaxItensSeq;
    // 1000 items of 999 seconds; a 16-bit total would overflow long before the end.
    EXPECT_EQ(SomaTempos(4), 999000);
    EXPECT_EQ(SomaTempos(0), 0);
}

}  // namespace
}  // namespace lumeno::teste
