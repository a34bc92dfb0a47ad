// FCHTRA.ULT: the exam type, analysis title, exam number and zoom flag chosen last.
#include "cephrecord_fixture.h"

#include <QFile>

#include "cephrecord/data/last_exam.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Checks the four-line text file that remembers the last choices, first as written and then as
// read back. Numbers outside their range are pulled to its nearest end and lines that are absent
// give defaults, so a damaged or short file still yields usable choices without a message.
class UltExame : public CefTeste {
protected:
    QString Arq() const { return DirProg + "FCHTRA.ULT"; }
};

}  // namespace

TEST_F(UltExame, WrittenAsTheTextPrintWritesNumbers) {
    // The flag -1 is stored as 1. Found in the file itself, -1 reads as 0, as a case of the next
    // test shows.
    ASSERT_TRUE(GrvUltExame(1, "Steiner", 1, -1));
    // A positive number has a blank in the sign's place and another after it.
    EXPECT_EQ(LerBytes(Arq()), QByteArray(" 1 \r\nSteiner\r\n 1 \r\n 1 \r\n"));
    int16_t tipo = 0, exame = 0, flag = 0;
    QString titulo;
    LerUltExame(tipo, titulo, exame, flag);
    EXPECT_EQ(tipo, 1);
    EXPECT_EQ(titulo, "Steiner");
    EXPECT_EQ(exame, 1);
    EXPECT_EQ(flag, 1);
}

TEST_F(UltExame, ReadValuesAreClampedAndMissingOnesTakeTheirDefaults) {
    struct Caso {
        const char* arquivo;  // nullptr: no file
        int16_t tipo;
        const char* titulo;
        int16_t exame, flag;
    };
    const std::vector<Caso> casos = {
        {nullptr, 1, "", 1, 0},
        {"7\r\nDowns\r\n2\r\n0\r\n", 5, "Downs", 2, 0},
        {"0\r\nDowns\r\n5\r\n1\r\n", 1, "Downs", 5, 1},  // the tracing window has five exams
        {" 3 \r\nTweed\r\n 9 \r\n-1\r\n", 3, "Tweed", 5, 0},
        {"2\r\nWits\r\n", 2, "Wits", 1, 0},
        {"abc\r\nWits\n-4\n7\n", 1, "Wits", 1, 1},
    };
    for (const Caso& c : casos) {
        // The file of the case before must not be left for one that expects none.
        QFile::remove(Arq());
        if (c.arquivo) GravarBytes(Arq(), c.arquivo);
        int16_t tipo = 0, exame = 0, flag = 0;
        QString titulo = "x";
        LerUltExame(tipo, titulo, exame, flag);
        // A null char pointer must not be streamed into a failure message.
        const char* nome = c.arquivo ? c.arquivo : "(none)";
        EXPECT_EQ(tipo, c.tipo) << nome;
        EXPECT_EQ(titulo, c.titulo) << nome;
        EXPECT_EQ(exame, c.exame) << nome;
        EXPECT_EQ(flag, c.flag) << nome;
    }
    EXPECT_TRUE(Mensagens().isEmpty());
}
