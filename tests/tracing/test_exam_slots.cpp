#include <gtest/gtest.h>

#include <QFileInfo>
#include <array>

#include "base/retry.h"
#include "fixtures/child_station.h"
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

// A read writes nothing, and gives what the write's padding would leave: a record past the
// end, or one the padding starts on (a partial last record of up to half a record), is zeros.
TEST_F(IdadesEsquelet, ReadingNeverWritesTheFile) {
    const struct {
        int tamanho;  // -1: no file
        int slot;
        int16_t idade1;
    } casos[] = {{200, 40, 0}, {200, 10, 0x0707}, {-1, 3, 0}, {30, 1, 0x0707}, {30, 2, 0}, {50, 3, 0x0707}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tamanho << " bytes, slot " << c.slot);
        QFile::remove(Iep());
        if (c.tamanho >= 0) GravarTudo(Iep(), QByteArray(c.tamanho, '\x07'));
        std::array<int16_t, 11> idades;
        idades.fill(9);
        ASSERT_EQ(LerIdadeEsquelet(c.slot, idades), 0);
        EXPECT_EQ(idades[0], 9) << "entry 0 is not touched";
        EXPECT_EQ(idades[1], c.idade1);
        if (c.tamanho < 0) EXPECT_FALSE(QFileInfo::exists(Iep()));
        else EXPECT_EQ(LerTudo(Iep()), QByteArray(c.tamanho, '\x07'));
    }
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

// The child mode: another workstation writing the skeletal ages of one slot when told.
TEST(IdadesEsqueletFilho, ChildEntry) {
    const QString modo = qEnvironmentVariable("LUMENO_IEP_FILHO");
    if (modo.isEmpty()) GTEST_SKIP();
    DirDados = qEnvironmentVariable("LUMENO_IEP_DIR");
    const QStringList arg = qEnvironmentVariable("LUMENO_IEP_ARG").split(' ');
    SetPassoRetry(100);
    std::array<int16_t, 11> idades{};
    idades[1] = static_cast<int16_t>(arg.value(1).toInt());
    teste::DizerAoPai("pronto");
    if (teste::OuvirDoPai() != "vai") return;
    teste::DizerAoPai(QString::number(GrvIdadeEsquelet(arg.value(0).toInt(), idades)));
}

// One workstation pads ZUVID.IEP up to its record while another writes a record past the
// length the first one read: the padding must not write zeros over it.
TEST_F(IdadesEsquelet, PaddingNeverWritesOverARecordAnotherWorkstationWrote) {
    GravarTudo(Iep(), QByteArray(10 * 20, '\x07'));
    teste::EstacaoFilha outra;
    ASSERT_TRUE(outra.Iniciar("IdadesEsqueletFilho.ChildEntry", "LUMENO_IEP_", "gravar", DirDados, "15 150"));
    ASSERT_EQ(outra.Linha(), "pronto");
    // Once this workstation has read the length, the other one writes slot 15: it waits
    // for the padding's lock, so it cannot answer before the padding is done.
    QString durante = "<no pause>";
    bool enviado = false;
    SetPausaPadIep([&] {
        if (enviado) return;
        enviado = true;
        outra.Enviar("vai");
        durante = outra.Linha(400);
    });
    std::array<int16_t, 11> idades{};
    idades[1] = 200;
    const int32_t e = GrvIdadeEsquelet(20, idades);
    SetPausaPadIep(nullptr);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(durante, "") << "the other workstation wrote while the length was being padded";
    const QString depois = durante.isEmpty() ? outra.Linha() : durante;
    EXPECT_TRUE(outra.Terminar());
    EXPECT_EQ(depois, "0");
    const QByteArray b = LerTudo(Iep());
    ASSERT_EQ(b.size(), 20 * 20);
    EXPECT_EQ(b.left(200), QByteArray(200, '\x07'));
    for (int r = 11; r <= 20; ++r) {
        const int16_t esperada = r == 15 ? 150 : (r == 20 ? 200 : 0);
        EXPECT_EQ(b.mid((r - 1) * 20, 20), Bytes().i16(esperada).zeros(18).bytes()) << "record " << r;
    }
}
