// The page configuration file, the paper table and the documentation-control sheet.
#include "fixture_relat.h"

#include "base/cp1252.h"
#include "base/dates.h"
#include "platform/surface_printer.h"
#include "register/data/patient_record.h"
#include "report/engine/cnf_pagina.h"
#include "report/engine/documentacao.h"

#include <QFile>
#include <QFileInfo>

using namespace lumeno;

namespace {

class CnfPaginaTeste : public RelatFixture {
protected:
    // The ASSERT leaves this helper alone; the calling test goes on after a failed open.
    void Escrever(const QString& caminho, const QByteArray& dados) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    // A function that returns a value cannot use ASSERT, so a file that does not open is reported
    // and read as empty.
    QByteArray Ler(const QString& caminho) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

// The text is cut after \xe7 because the following "a" is itself a hex digit and would be taken
// into the escape. In order the lines are two flags, five texts each with its alignment, six
// section colours, the font, the logo flag, the number of extra lines, four margins, four boxes,
// the thickness and the logo's path.
const char kPadrao[] =
    "-1\r\n-1\r\nCabe\xe7" "alho 1\r\n1\r\nCabe\xe7" "alho 2\r\n1\r\nCabe\xe7" "alho 3\r\n1\r\n"
    "Cabe\xe7" "alho 4\r\n1\r\nRodap\xe9\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\nCourier New\r\n0\r\n0\r\n"
    "1\r\n1\r\n1\r\n1\r\n-1\r\n-1\r\n-1\r\n-1\r\n1\r\n\r\n";

}  // namespace

// Asking for the path is enough to create the file: ArqCnfPagina writes the default into the data
// folder when neither file is there, and leaves the program folder alone.
TEST_F(CnfPaginaTeste, NeitherFileCreatesTheDataFolderDefault) {
    const QString caminho = ArqCnfPagina();
    EXPECT_EQ(caminho, DirDados + "PAGINA.CNF");
    const QByteArray b = Ler(caminho);
    // 91 bytes of text, each accented letter being one byte, plus 31 line ends of two bytes make
    // 153.
    EXPECT_EQ(b.size(), 153);
    EXPECT_EQ(b, QByteArray(kPadrao));
    EXPECT_EQ(b.count("\r\n"), 31);
    EXPECT_FALSE(QFileInfo::exists(DirProg + "PAGINA-A.CNF"));
}

TEST_F(CnfPaginaTeste, TerminalFileWinsAndReadsBackEqual) {
    CnfPagina c = CnfPaginaPadraoArquivo();
    c.Tit[1] = "Clínica, Odontologia";   // a comma stays in the text
    c.Alin[3] = 2;
    // Sections count from 1 to 6, so the element at index 0 is a filler.
    c.CorSecao = {0, 8, 11, 0, 0, 11, 5};
    c.MargEsq = 1.5f;
    c.BoxGer = 0;
    c.Espess = 3;
    c.FlagLogo = -1;
    c.ArqLogo = DirDados + "logo.bmp";
    ASSERT_TRUE(GrvCnfPagina(c));
    EXPECT_EQ(ArqCnfPagina(), DirProg + "PAGINA-A.CNF");
    CnfPagina lida;
    ASSERT_EQ(LerArqCnfPagina(DirProg + "PAGINA-A.CNF", lida), Leitura::Lida);
    EXPECT_EQ(LinhasCnfPagina(lida), LinhasCnfPagina(c));
    EXPECT_TRUE(Ler(DirProg + "PAGINA-A.CNF").contains("\r\n1.5\r\n"));
    // Terminal B has no file of its own, so the path goes back to the one in the data folder.
    LetraTerminal = "B";
    EXPECT_EQ(ArqCnfPagina(), DirDados + "PAGINA.CNF");
}

TEST_F(CnfPaginaTeste, ReaderEdgeCases) {
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        std::function<void(const CnfPagina&)> verificar;
    };
    QByteArray extras = kPadrao;
    // The count of extra lines becomes 2 and two lines follow it. A reader that did not skip them
    // would take "extra um" for the left margin instead of 2.5.
    extras.replace("Courier New\r\n0\r\n0\r\n1\r\n", "Arial\r\n0\r\n2\r\nextra um\r\nextra dois\r\n2.5\r\n");
    // 40 bytes end right after the second heading's alignment: 8 for the flags, then 13 + 3 twice.
    // What follows, from the third heading on, has to come from the defaults.
    QByteArray curto = QByteArray(kPadrao).left(40);
    QByteArray naoNumero = kPadrao;
    // The pattern with the empty last line occurs at the end of the file alone, so the value
    // replaced is the thickness.
    naoNumero.replace("\r\n-1\r\n1\r\n\r\n", "\r\n-1\r\nxx\r\n\r\n");
    QByteArray margens = kPadrao;
    margens.replace("0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n", "0\r\n0\r\n 0.3 \r\n1\r\n1\r\n1\r\n");
    const Caso casos[] = {
        {"extra lines skipped, font forced", extras, [](const CnfPagina& c) {
             EXPECT_FLOAT_EQ(c.MargEsq, 2.5f);
             EXPECT_FLOAT_EQ(c.MargDir, 1);
             EXPECT_EQ(c.NomeFonte, "Courier New");
             EXPECT_EQ(c.Espess, 1);
         }},
        {"short file keeps the defaults", curto, [](const CnfPagina& c) {
             EXPECT_EQ(c.FlagCab, -1);
             EXPECT_EQ(c.Tit[5], QString::fromUtf8("Rodapé"));
             EXPECT_FLOAT_EQ(c.MargInf, 1);
             EXPECT_EQ(c.Espess, 1);
         }},
        {"non-number keeps the default", naoNumero, [](const CnfPagina& c) { EXPECT_EQ(c.Espess, 1); }},
        {"blanks around a number", margens, [](const CnfPagina& c) { EXPECT_FLOAT_EQ(c.MargEsq, 0.3f); }},
        {"empty file", QByteArray(), [](const CnfPagina& c) { EXPECT_EQ(c.BoxRod, -1); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Escrever(DirProg + "teste.cnf", c.conteudo);
        // The defaults are filled in anew for each case, so a field the reader leaves untouched
        // shows its default and nothing from the case before.
        CnfPagina lida = CnfPaginaPadraoArquivo();
        // An empty file is a missing one: the values stay.
        EXPECT_EQ(LerArqCnfPagina(DirProg + "teste.cnf", lida),
                  c.conteudo.isEmpty() ? Leitura::Ausente : Leitura::Lida);
        c.verificar(lida);
    }
}

TEST_F(CnfPaginaTeste, MarginsRaisedToThePrinterMinimum) {
    QByteArray margens = kPadrao;
    margens.replace("0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n", "0\r\n0\r\n0.3\r\n1\r\n1\r\n1\r\n");
    Escrever(DirDados + "PAGINA.CNF", margens);
    imp->offsetX = 142;   // 142 px x 2.4 twips = 0.6 cm
    SaidaRelat = 2;
    LerCnfPagina();
    EXPECT_NEAR(Relat.MargEsq, 0.6, 0.01);
    // The raised margin lives in Relat; the file keeps the 0.3 that was written to it.
    EXPECT_TRUE(Ler(DirDados + "PAGINA.CNF").contains("\r\n0.3\r\n"));
}

// ArqCnfPagina asks for PAGINA.CNF while the disk has pagina.cnf. Had the lookup missed it and
// created the default, the footer would read Rodapé and not Outro.
TEST_F(CnfPaginaTeste, FileFoundWhateverTheCaseOfItsName) {
    Escrever(DirDados + "pagina.cnf", QByteArray(kPadrao).replace("Rodap\xe9", "Outro"));
    CnfPagina c;
    ASSERT_EQ(LerArqCnfPagina(ArqCnfPagina(), c), Leitura::Lida);
    EXPECT_EQ(c.Tit[5], "Outro");
}

TEST(Papel, FifteenRowsAndTheirQtSizes) {
    MontTabelaPapel();
    ASSERT_EQ(QtdPapel, 15);
    EXPECT_EQ(CodPapel[5], 9);
    EXPECT_FLOAT_EQ(LargPapel[5], 21.0f);
    EXPECT_FLOAT_EQ(AltPapel[5], 29.7f);
    EXPECT_EQ(NomePapel[5], "A4, 210 x 297 mm");
    EXPECT_EQ(NomePapel[3], "Executive, 7 1/2 x 10 1/2 in.");
    // The table counts from 1 and holds centimetres, hence the factor 10: A4's 21.0 x 29.7 is
    // compared as 210 x 297 mm.
    for (int i = 1; i <= QtdPapel; ++i) {
        const QPageSize t = PapelQt(CodPapel[i]);
        ASSERT_TRUE(t.isValid()) << CodPapel[i];
        const QSizeF mm = t.size(QPageSize::Millimeter);
        const double w = LargPapel[i] * 10, h = AltPapel[i] * 10;
        const bool direto = std::fabs(mm.width() - w) <= 1 && std::fabs(mm.height() - h) <= 1;
        // Qt may hold a sheet with its sides the other way round, so the turned match is accepted
        // too, within the same 1 mm.
        const bool girado = std::fabs(mm.width() - h) <= 1 && std::fabs(mm.height() - w) <= 1;
        EXPECT_TRUE(direto || girado) << CodPapel[i] << " " << mm.width() << "x" << mm.height();
        // The code must survive the way to a Qt size and back.
        EXPECT_EQ(CodigoPapel(t), CodPapel[i]);
    }
    // 15 rows and 10 more would be 25; the table stops at 20 and drops the last five.
    for (int i = 0; i < 10; ++i) InclPapel(99, "1", "1", "x");
    EXPECT_EQ(QtdPapel, 20);
}

// Paper and orientation are set once, before the first job. The second choice comes after
// FecharRelat, so both values must outlive a finished report.
TEST_F(CnfPaginaTeste, PrinterChoicesReachLaterJobs) {
    PrnPapel = 8;
    PrnOrientacao = 2;
    ASSERT_TRUE(EscolherSaida("x", "Impressora"));
    Colunas({"A10"});
    IniciarRelat(1, "", "", "", 0, 0);
    FecharRelat();
    ASSERT_TRUE(EscolherSaida("y", "Impressora"));
    EXPECT_EQ(imp->PaperSize(), 8);
    EXPECT_EQ(imp->Orientation(), 2);
}

TEST_F(CnfPaginaTeste, DocumentationSheetReadBackFromTheScreen) {
    RegCad r;
    // This date prints as an empty field, while its period is still printed as "6 meses".
    r.Lemb[0].Dat = -700000;
    r.Lemb[0].Per = 6;
    r.Lemb[1].Dat = 45000;
    r.Lemb[1].Per = 12;
    r.Indi = QString(25, 'i');
    r.Clin = "Dr. Clinico";
    Iniciar(1, {"A110"});
    InclLinhaTit("Ficha", "", "");
    ImprFchDocumentacao(r);
    FecharRelat();
    const RelatDocLido d = LerDoc();
    ASSERT_EQ(d.corpo, 13);
    const auto L = [&](int n) { return d.linhas[n].texto; };   // body line n from 1
    EXPECT_EQ(L(2).trimmed(), QString::fromUtf8("FICHA DE CONTROLE DE DOCUMENTAÇÃO"));
    EXPECT_EQ(d.linhas[2].frente, GetCorSecao(5));
    // The sheet has two halves 54 columns apart: Data at 25 and 79, Prazo at 39 and 93. The second
    // search starts past the first hit.
    EXPECT_EQ(L(4).indexOf("Data"), 25);
    EXPECT_EQ(L(4).indexOf("Data", 30), 79);
    EXPECT_EQ(L(4).indexOf("Prazo"), 39);
    EXPECT_EQ(L(4).indexOf("Prazo", 45), 93);
    EXPECT_EQ(L(6).mid(5, 20).trimmed(), "Fotografias");
    EXPECT_EQ(L(6).mid(25, 14).trimmed(), "");
    EXPECT_EQ(L(6).mid(39, 15).trimmed(), "6 meses");
    EXPECT_EQ(L(6).mid(79, 14).trimmed(), StrData(45000));
    EXPECT_EQ(L(6).mid(93, 15).trimmed(), "12 meses");
    EXPECT_EQ(L(11).mid(5, 11), QString::fromUtf8("Indicação: "));
    // The value is padded to 30 columns: 25 letters and five blanks.
    EXPECT_EQ(L(11).mid(16, 30), QString(25, 'i') + "     ");
}
