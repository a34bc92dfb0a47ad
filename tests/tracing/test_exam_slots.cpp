#include <gtest/gtest.h>

#include <QFileInfo>
#include <array>

#include "tests/tracing/tracing_fixture.h"
#include "tracing/files/exam_slots.h"

using namespace lumeno;
using lumeno::teste::Bytes;
using lumeno::teste::GravarTudo;
using lumeno::teste::LerTudo;

TEST(ExamSlots, LettersAndSlotNumbers) {
    const struct {
        int n;
        const char* letra;
    } casos[] = {{1, "A"}, {7, "G"}, {25, "Y"}, {26, "Z"}, {27, "0"}, {36, "9"}};
    for (const auto& c : casos) EXPECT_EQ(LetraExame(c.n), c.letra) << c.n;
    EXPECT_EQ(IndExame(2, 2), 7);
    EXPECT_EQ(IndExame(5, 5), 25);
    EXPECT_EQ(TipoDaLetra("C"), 4);
    EXPECT_EQ(TipoDaLetra("X"), 0);
    EXPECT_EQ(TipoDaLetra(""), 0);
    // The callers that count exams from 0: 5 x (letter position) + exam - 4.
    EXPECT_EQ(5 * 2 + 1 - 4, IndExame(TipoDaLetra("F"), 2));
}

class NomesExame : public teste::PastaTemp {};

TEST_F(NomesExame, TracingAndImageNamesOfAFrontalExam) {
    int32_t p = 123;
    const QString pasta = DirDados + "TREE2/TREE3/";
    EXPECT_EQ(GetArqTraExame(7, p), pasta + "00123-G");
    EXPECT_EQ(GetArqImgExame(1, 7, p), pasta + "00123-G.JPG");
    EXPECT_EQ(GetArqImgExame(2, 7, p), pasta + "00123!G.JPG");
    EXPECT_EQ(p, 123);

    RCadPac = 45;
    int32_t atual = -1;
    EXPECT_EQ(GetArqTraExame(1, atual), DirDados + "TREE4/TREE5/00045-A");
    EXPECT_EQ(atual, 45) << "the caller's variable holds the current patient's slot";
    atual = -1;
    EXPECT_EQ(GetArqImgExame(2, 1, atual), DirDados + "TREE4/TREE5/00045!A.JPG");
    EXPECT_EQ(atual, 45);
}

class IdadesEsquelet : public teste::PastaTemp {
protected:
    QString Iep() const { return DirDados + "ZUVID.IEP"; }
};

TEST_F(IdadesEsquelet, ReadingPadsTheFileWithZeroRecords) {
    GravarTudo(Iep(), QByteArray(200, '\x07'));
    std::array<int16_t, 11> idades;
    idades.fill(9);
    ASSERT_EQ(LerIdadeEsquelet(40, idades), 0);
    const QByteArray b = LerTudo(Iep());
    EXPECT_EQ(b.size(), 800);
    EXPECT_EQ(b.left(200), QByteArray(200, '\x07'));
    EXPECT_EQ(b.mid(200), QByteArray(600, '\0'));
    EXPECT_EQ(idades[0], 9) << "entry 0 is not touched";
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(idades[k], 0) << k;
}

TEST_F(IdadesEsquelet, WritingSlotThreeIntoAnEmptyFile) {
    std::array<int16_t, 11> idades{};
    idades[2] = 150;
    ASSERT_EQ(GrvIdadeEsquelet(3, idades), 0);
    EXPECT_EQ(LerTudo(Iep()), Bytes().zeros(40).hex("00009600").zeros(16).bytes());

    std::array<int16_t, 6> lidas{};
    ASSERT_EQ(LerIdadeEsquelet(3, lidas), 0);
    EXPECT_EQ(lidas[2], 150);
    EXPECT_EQ(LerTudo(Iep()).size(), 60);
}

TEST_F(IdadesEsquelet, PaddingStartsAtTheRoundedRecordAfterTheEnd) {
    const struct {
        int tamanho;
        int inicio;  // first record written with zeros
    } casos[] = {{30, 2}, {50, 4}, {70, 4}, {40, 3}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tamanho);
        GravarTudo(Iep(), QByteArray(c.tamanho, '\x07'));
        std::array<int16_t, 11> idades{};
        idades[1] = 0x0101;
        ASSERT_EQ(GrvIdadeEsquelet(6, idades), 0);
        const QByteArray b = LerTudo(Iep());
        ASSERT_EQ(b.size(), 120);
        const int ini = (c.inicio - 1) * 20;
        EXPECT_EQ(b.left(std::min(ini, c.tamanho)), QByteArray(std::min(ini, c.tamanho), '\x07'));
        EXPECT_EQ(b.mid(ini, 100 - ini), QByteArray(100 - ini, '\0'));
        EXPECT_EQ(b.mid(100, 2), QByteArray("\x01\x01"));
    }
}

TEST_F(IdadesEsquelet, SlotBelowOneTouchesNothing) {
    std::array<int16_t, 11> idades{};
    idades[1] = 5;
    EXPECT_EQ(GrvIdadeEsquelet(0, idades), 0);
    EXPECT_EQ(GrvIdadeEsquelet(-3, idades), 0);
    EXPECT_FALSE(QFileInfo::exists(Iep()));
    EXPECT_EQ(LerIdadeEsquelet(0, idades), 0);
    EXPECT_EQ(idades[1], 0);
    EXPECT_FALSE(QFileInfo::exists(Iep()));
}
