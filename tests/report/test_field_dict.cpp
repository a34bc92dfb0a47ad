/*
 * Checks the field dictionary that MontCamposPac builds in the global DicCamposPac: its groups and
 * fields, the parsing of an entry line, and the status and note captions. Those captions come from
 * TZCAD.FCH as far as it can be read and otherwise keep their built-in text. The fixture points
 * DirDados at a temporary folder, where GravarFch has to write the file before the dictionary is
 * built. Tests then find a field by its code and compare its format, key and title, which sit at
 * the same index in parallel arrays.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/cp1252.h"
#include "base/fchcnf.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/retry.h"
#include "base/words.h"
#include "register/procedures/fchcnf_file.h"
#include "report/engine/field_dict.h"
#include "tests/fixtures/lock_helper_client.h"
#include "tests/fixtures/tg_writer.h"

namespace lumeno {
namespace {

// The dictionary, DirDados, LblCPF and the retry step are globals, so TearDown puts each of them
// back for the tests that follow.
class DicionarioTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        antigo_ = DirDados;
        DirDados = tmp_.path() + "/";
        // A step far below the usual 1000 keeps the test with the busy file short.
        SetPassoRetry(20);
        ReiniciarRetry();
    }
    void TearDown() override {
        // Open files are closed first, because the temporary folder is deleted when the fixture is
        // destroyed, right after TearDown.
        FecharTodosArqs();
        SetPassoRetry(1000);
        DirDados = antigo_;
        LblCPF = "CPF";
        DicCamposPac = DicCampos{};
    }
    // TZCAD.FCH with the given status titles (the rest as the settings file has them).
    void GravarFch(const QStringList& status, const QStringList& obs, bool truncar = false) {
        // The layout goes by line position: 6 lines, 8 fillers, then 8 status blocks of 5 lines
        // and 4 notes of 2, 62 lines in all. A line more or less would shift every caption after
        // it.
        QStringList l{"Nova Consulta", "2", "Nova Consulta", "Em Tratamento", "3", "1"};
        for (int i = 0; i < 8; ++i) l << "x";
        for (int k = 0; k < 8; ++k) {
            // The title opens the block; value(k) gives an empty string when the list is shorter
            // than 8.
            l << status.value(k) << "" << "1" << "01" << "Um";
            // Ends the file after the second status block, with no notes.
            if (truncar && k == 1) break;
        }
        if (!truncar)
            for (int i = 0; i < 4; ++i) l << obs.value(i) << "";
        QFile f(DirDados + "TZCAD.FCH");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written in code page 1252 with CR LF line ends, the last line included.
        f.write(ToCp1252(l.join("\r\n") + "\r\n"));
    }
    QTemporaryDir tmp_;
    QString antigo_;
};

TEST_F(DicionarioTeste, GroupsAndFieldsInContractOrder) {
    MontCamposPac();
    const DicCampos& d = DicCamposPac;
    EXPECT_EQ(d.QtdGrupos, 9);
    EXPECT_EQ(d.QtdCampos, 88);
    // Each group runs up to the start of the next: the sixth holds 36 to 43, the eight status
    // fields, and the notes begin at 50, so "Observ4" is at 53.
    const int inicios[] = {1, 9, 15, 19, 28, 36, 44, 50, 81};
    for (int g = 1; g <= 9; ++g) EXPECT_EQ(d.IniGrupo[g], inicios[g - 1]) << g;
    EXPECT_EQ(d.TitGrupo[4], QString::fromUtf8("Endereçamento"));
    EXPECT_EQ(LocCampoPac("PStt1"), 36);
    EXPECT_EQ(LocCampoPac("PObs1"), 50);
    EXPECT_EQ(LocCampoPac("PUser"), 88);
    EXPECT_EQ(d.CodCampo[88], "PUser");
    EXPECT_EQ(d.TitCampo[36], "Status1");
    EXPECT_EQ(d.TitCampo[53], "Observ4");
}

TEST_F(DicionarioTeste, EntriesByCode) {
    MontCamposPac();
    struct Caso {
        const char* cod;
        const char* fmt;
        const char* chave;
        const char* titulo;
    };
    const Caso casos[] = {
        {"PEmal", "A40", "[Email]", "Email"},
        {"PNCpf", "A15", "[RespCPF]", "CPF Resp.Pagamento"},
        {"PNrRg", "A15", "[RespRG]", "RG Resp.Pagamento"},
        {"PCepR", "A09", "[CEPRes]", "CEP (Resid)"},
        {"PCepC", "A09", "[CEPCom]", "CEP (Com)"},
        {"PEmpr", "A15", "[Empresa]", "Empresa"},
        {"PIrmV", "D10", "[VencIRM]", "Venc IRM"},
        {"PAniv", "B05", "[Aniver]", "Aniver"},
    };
    for (const Caso& c : casos) {
        const int i = LocCampoPac(c.cod);
        // Entries count from 1, so an index of 0 would mean that the code was not found; stopping
        // here keeps the checks from reading an empty cell.
        ASSERT_GT(i, 0) << c.cod;
        EXPECT_EQ(DicCamposPac.FmtCampo[i], c.fmt) << c.cod;
        EXPECT_EQ(DicCamposPac.ChvCampo[i], QString::fromUtf8(c.chave)) << c.cod;
        EXPECT_EQ(DicCamposPac.TitCampo[i], QString::fromUtf8(c.titulo)) << c.cod;
    }
}

TEST_F(DicionarioTeste, EntryLineParsing) {
    DicCamposPac = DicCampos{};
    // A list code other than "PAC" adds no group.
    InclGrupoCampos("XYZ", "nada");
    EXPECT_EQ(DicCamposPac.QtdGrupos, 0);
    InclGrupoCampos("PAC", "G");
    // The line holds format, code, bracketed key and title, parted by blanks that do not end up in
    // the cells.
    InclCampoPac("A15  PEmpr  [Empresa]  Empresa");
    EXPECT_EQ(DicCamposPac.FmtCampo[1], "A15");
    EXPECT_EQ(DicCamposPac.CodCampo[1], "PEmpr");
    EXPECT_EQ(DicCamposPac.ChvCampo[1], "[Empresa]");
    EXPECT_EQ(DicCamposPac.TitCampo[1], "Empresa");
    // No key: counted, cells untouched.
    InclCampoPac("A15  PXxxx   sem");
    // The key ends at a blank, so a bracketed word closing the line counts as no key either. Both
    // faulty lines still take an index, hence 3 fields with cells 2 and 3 empty.
    InclCampoPac("A15  PYyyy  [semespaco]");
    EXPECT_EQ(DicCamposPac.QtdCampos, 3);
    EXPECT_TRUE(DicCamposPac.CodCampo[2].isEmpty());
    EXPECT_TRUE(DicCamposPac.CodCampo[3].isEmpty());
    // A label with a blank ends the key there.
    LblCPF = "C P";
    MontCamposPac();
    const int i = LocCampoPac("PNCpf");
    // The built line contains "[RespC P]  C P Resp.Pagamento". The key stops at the first blank,
    // inside the brackets, and the title takes everything after it.
    EXPECT_EQ(DicCamposPac.ChvCampo[i], "[RespC");
    EXPECT_EQ(DicCamposPac.TitCampo[i], "P]  C P Resp.Pagamento");
}

TEST_F(DicionarioTeste, CaptionsFromRecordDefinition) {
    GravarFch({"  Ortodontia  ", "X", "S3", "S4", "S5", "S6", "S7", "S8"}, {"Ob1", "Ob2", "Ob3", "Ob4 "});
    MontCamposPac();
    // Captions are taken as they stand in the file, outer blanks included.
    EXPECT_EQ(DicCamposPac.TitCampo[36], "  Ortodontia  ");
    EXPECT_EQ(DicCamposPac.TitCampo[37], "X");
    EXPECT_EQ(DicCamposPac.TitCampo[43], "S8");
    EXPECT_EQ(DicCamposPac.TitCampo[53], "Ob4 ");
    // The file replaces only the caption; the key stays the built one.
    EXPECT_EQ(DicCamposPac.ChvCampo[36], "[S1]");
    EXPECT_EQ(LegendaCampoPac("PStt2"), "X");
}

TEST_F(DicionarioTeste, ShortFileKeepsWhatWasRead) {
    // The file stops after two status blocks, so fields 36 and 37 take its titles, while 38 and
    // the notes keep the built text.
    GravarFch({"A", "B"}, {}, true);
    MontCamposPac();
    EXPECT_EQ(DicCamposPac.TitCampo[36], "A");
    EXPECT_EQ(DicCamposPac.TitCampo[37], "B");
    EXPECT_EQ(DicCamposPac.TitCampo[38], "Status3");
    EXPECT_EQ(DicCamposPac.TitCampo[50], "Observ1");
}

TEST_F(DicionarioTeste, NoFileKeepsBuiltCaptionsAndSettingsDefaultsUseThem) {
    MontCamposPac();
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(DicCamposPac.TitCampo[35 + k], QStringLiteral("Status%1").arg(k));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(DicCamposPac.TitCampo[49 + k], QStringLiteral("Observ%1").arg(k));
    // With no settings file, LerFchCnf takes its default labels from the dictionary, so a caption
    // changed here must show up in FchCnf.
    DicCamposPac.TitCampo[36] = "Meu status";
    LerFchCnf();
    EXPECT_EQ(FchCnf.Status[1].Rotulo, "Meu status");
}

// The status and note captions in each language of the sample tables, before the dictionary
// is built and once it is: the record card's settings take them either way.
TEST_F(DicionarioTeste, StatusAndNoteCaptionsInEveryLanguage) {
    const struct {
        int idioma;
        const char* status1;
        const char* status8;
        const char* obs1;
    } casos[] = {{0, "Status1", "Status8", "Observ1"},
                 {1, "Estado1", "Estado8", "Observ1"},
                 {2, "Status1", "Status8", "Notes1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        // The temporary data folder starts empty, so the language tables need their folder made
        // first.
        ASSERT_TRUE(QDir().mkpath(DirDados + "PROG"));
        const teste::IdiomaAmostra idioma(DirDados + "PROG/", c.idioma);
        // Emptied for each language, so that the first pass asks for the captions with no
        // dictionary built.
        DicCamposPac = DicCampos{};
        // The order matters: false asks before the dictionary exists, true builds it and expects
        // the same words.
        for (bool montado : {false, true}) {
            if (montado) MontCamposPac();
            EXPECT_EQ(LegendaCampoPac("PStt1"), c.status1) << montado;
            EXPECT_EQ(LegendaCampoPac("PStt8"), c.status8) << montado;
            EXPECT_EQ(LegendaCampoPac("PObs1"), c.obs1) << montado;
        }
    }
}

TEST_F(DicionarioTeste, BusyFileGivesUpAfterBoundedTries) {
    GravarFch({"Novo"}, {});
    teste::LockHelper outro;
    QString motivo;
    ASSERT_TRUE(outro.Iniciar(&motivo)) << motivo.toStdString();
    // A positive number means that the helper has the file open; without it the test would prove
    // nothing about a busy file.
    ASSERT_GT(teste::NumeroDe(outro.Abrir("RW", 0, DirDados + "TZCAD.FCH")), 0);
    MontCamposPac();
    // The file says "Novo", so the built "Status1" shows that the reading was given up and the
    // call still returned.
    EXPECT_EQ(DicCamposPac.TitCampo[36], "Status1");
}

}  // namespace
}  // namespace lumeno
