/*
 * Checks the report window and its exports against spool files built byte by byte. Spool lays out
 * the bytes, Gravar writes them as RELAT.DOC in a temporary folder that also serves as the program
 * folder, RelVid loads them, and Fonte hands the loaded report to the DBF, DIF and text exporters.
 * Message boxes are answered either from the MsgTeste queue or by a handler given to SetMsgJanela,
 * and both must be in place before the click that asks. These hooks, the screen size and the
 * simulated failures outlive a single window, so they are put back after use, partly by TearDown.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "kit/controls.h"
#include "report/engine/relat.h"
#include "report/engine/relvid_export.h"
#include "report/windows/RelVid.h"
#include "tests/fixtures/file_bytes.h"
#include "tests/fixtures/lock_helper_client.h"

using namespace lumeno;

namespace {

// The defaults are black on white, so a test that cares only about text can give just the string.
struct Linha {
    QString texto;
    int32_t frente = 0, fundo = 0xFFFFFF;
};

// A spool file as the engine writes it: header, column items, then the line records.
QByteArray Spool(int largura, const QStringList& itens, const QStringList& titulosCol, const std::vector<Linha>& titulos,
                 const std::vector<Linha>& corpo) {
    QByteArray b;
    ByteWriter w(b);
    // Four 16-bit numbers fill the first 8 bytes: body lines, title lines, line width and columns.
    // The body count comes first although the titles are written first.
    w.i16(0, static_cast<int16_t>(corpo.size()));
    w.i16(2, static_cast<int16_t>(titulos.size()));
    w.i16(4, static_cast<int16_t>(largura));
    w.i16(6, static_cast<int16_t>(itens.size()));
    // Each column takes 26 bytes, 6 for its picture and 20 for its title. value(j) gives an empty
    // title when the list is shorter, so a test may leave the titles out.
    for (int j = 0; j < itens.size(); ++j) {
        w.str(8 + 26 * j, 6, itens[j]);
        w.str(14 + 26 * j, 20, titulosCol.value(j));
    }
    // Line records start right after the columns: 8 + 26 x 3 = 86 for three columns, 8 + 26 x 5 =
    // 138 for five.
    int64_t pos = 8 + 26 * itens.size();
    for (const auto* lista : {&titulos, &corpo})
        for (const Linha& l : *lista) {
            w.i32(pos, l.frente);
            w.i32(pos + 4, l.fundo);
            w.str(pos + 8, largura, l.texto);
            // Two 4-byte colours and the text make a record: 38 bytes for a width of 30, 95 for
            // 87.
            pos += largura + 8;
        }
    return b;
}

class Relatorio : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The default export name and CLIPBOAR.TXT are built on this folder, so what the clicks
        // write stays inside the temporary directory.
        DirProg = dir.path() + "/";
        // The sample amounts are written with a comma; the DBF tests rely on this when they expect
        // 150,00 to come out as 150.00.
        SepDecimal = ",";
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        // The size is given in twips, 15 to the pixel: a screen of 1024 x 768. It must be set
        // before a window is built, as the layout depends on it.
        RelVid::SetTelaTeste(15 * 1024, 15 * 768);
    }
    void TearDown() override {
        MsgTeste::Limpar();
        RelVid::SetTelaTeste(0, 0);
        SetAbrirEditor({});
    }
    QString Gravar(const QByteArray& b) {
        // The same name is used on each call, so a second spool in one test replaces the first.
        // The file is closed on return, before a window opens it.
        const QString p = dir.path() + "/RELAT.DOC";
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return p;
    }
    // "Ana" / "150,00" / "01/02/1999" in columns A06, N10.2, D10.
    QByteArray TresColunas() {
        // Columns are two spaces apart: 6 + 2 + 10 + 2 + 10 = 30, the width given to Spool. The
        // second line has a blank date and the third a day that does not exist, for the date
        // checks.
        const QString corpo1 = QString("Ana").leftJustified(6) + "  " + QString("150,00").rightJustified(10) + "  " + "01/02/1999";
        const QString corpo2 = QString("Bruno").leftJustified(6) + "  " + QString("7,50").rightJustified(10) + "  " + "          ";
        const QString corpo3 = QString("Célia").leftJustified(6) + "  " + QString("0,00").rightJustified(10) + "  " + "31/02/2000";
        return Spool(30, {"A06", "N10.2", "D10"}, {"Nome do Paciente", "Nome", "Data"},
                     {{"TITULO   "}, {"Nome    Valor  Data"}}, {{corpo1}, {corpo2}, {corpo3}});
    }
    QStringList Mensagens() {
        QStringList l;
        // The lines of one message are joined with a slash, so a test can compare whole messages
        // as single strings.
        for (const auto& r : MsgTeste::Registros()) l << r.linhas.join(" / ");
        return l;
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(Relatorio, DbfTableByteByByte) {
    RelVid w(Gravar(TresColunas()));
    ASSERT_TRUE(w.Carregado());
    // The date is passed in, so the header bytes 26, 3 and 5 do not depend on the day the test
    // runs.
    const QByteArray b = MontarDbf(w.Fonte(), QDate(2026, 3, 5));
    ByteReader r(b);
    EXPECT_EQ(r.u8(0), 3);
    EXPECT_EQ(r.u8(1), 26);
    EXPECT_EQ(r.u8(2), 3);
    EXPECT_EQ(r.u8(3), 5);
    EXPECT_EQ(r.i32(4), 3);
    // Header: 32 + 3 x 32 for the descriptors + 1 for the closing 13 = 129. Record: 1 flag byte +
    // 6 + 10 + 8 = 25, as a D10 column shrinks to eight digits.
    EXPECT_EQ(r.i16(8), 129);
    EXPECT_EQ(r.i16(10), 25);
    EXPECT_EQ(r.u8(128), 13);
    const char tipos[] = {'C', 'N', 'D'};
    // Positions add up the widths before each field (0, 6, 6 + 10 = 16) and leave out the flag
    // byte at the start of the record.
    const int tams[] = {6, 10, 8}, decs[] = {0, 2, 0}, poss[] = {0, 6, 16};
    for (int j = 0; j < 3; ++j) {
        const int d = 32 * (j + 1);
        EXPECT_EQ(r.u8(d + 11), tipos[j]);
        EXPECT_EQ(r.i16(d + 12), poss[j]);
        EXPECT_EQ(r.u8(d + 16), tams[j]);
        EXPECT_EQ(r.u8(d + 17), decs[j]);
    }
    // Names are cut or padded to ten characters, which is why the first title loses its end.
    EXPECT_EQ(b.mid(32, 10), QByteArray("Nome do Pa"));
    EXPECT_EQ(b.mid(64, 10), QByteArray("Nome      "));
    // The leading blank is the flag byte of a live record. The amount is right-aligned with a
    // point for the comma, and the date is turned round from day first to year first.
    EXPECT_EQ(b.mid(129, 25), QByteArray(" Ana       150.0019990201"));
    // Records start at 129, 154 and 179; the date lies 17 bytes into each, after the flag and the
    // first two fields (1 + 6 + 10).
    EXPECT_EQ(b.mid(154 + 17, 8), QByteArray(8, ' ')) << "an empty date";
    EXPECT_EQ(b.mid(179 + 17, 8), QByteArray(8, ' ')) << "an invalid date";
    EXPECT_EQ(b.size(), 129 + 3 * 25) << "no end-of-file byte";
}

TEST_F(Relatorio, DbfReadBackAsADbaseReaderDoes) {
    RelVid w(Gravar(TresColunas()));
    const QString alvo = dir.path() + "/LISTA.TXT";
    ASSERT_TRUE(ExportarDbf(alvo + ".DBF", w.Fonte()));
    QFile f(alvo + ".DBF");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ByteReader r(b);
    // From here on sizes and counts are taken from the header alone and then checked against the
    // descriptors and the file, as the three must agree.
    const int cab = r.i16(8), tamReg = r.i16(10), n = r.i32(4);
    ASSERT_EQ(r.u8(0), 3);
    // The sum starts at 1 for the flag byte that no descriptor mentions: 1 + 6 + 10 + 8 = 25. The
    // walk stops at the byte 13 that closes the descriptors.
    int soma = 1, campos = 0;
    for (int d = 32; r.u8(d) != 13; d += 32, ++campos) soma += r.u8(d + 16);
    EXPECT_EQ(32 * campos + 33, cab);
    EXPECT_EQ(soma, tamReg);
    EXPECT_EQ(b.size(), cab + n * tamReg);
    for (int k = 0; k < n; ++k) {
        const QByteArray reg = b.mid(cab + k * tamReg, tamReg);
        EXPECT_EQ(reg[0], ' ');
        const QByteArray data = reg.mid(17, 8);
        EXPECT_TRUE(data == QByteArray(8, ' ') || QDate::fromString(QString::fromLatin1(data), "yyyyMMdd").isValid());
        bool ok = false;
        const QByteArray num = reg.mid(7, 10).trimmed();
        num.toDouble(&ok);
        EXPECT_TRUE(ok) << num.toStdString();
        // For 150.00 this is 6 - 3 - 1 = 2, which must equal the decimals byte of the second
        // descriptor, the one at byte 64.
        EXPECT_EQ(num.size() - num.indexOf('.') - 1, r.u8(64 + 17)) << "the field's decimals";
    }
}

TEST_F(Relatorio, TextsForTheClipboardTheFileAndTheDif) {
    RelVid w(Gravar(TresColunas()));
    const FonteRelat f = w.Fonte();
    const QStringList clip = TextoRelat(f, true).split("\r\n");
    // Two titles, a blank line and three body lines make six; the last line end leaves an empty
    // seventh piece.
    ASSERT_EQ(clip.size(), 7);  // six lines, each ended
    EXPECT_EQ(clip[0], "TITULO");
    EXPECT_EQ(clip[2], "");
    const QStringList arq = TextoRelat(f, false).split("\r\n");
    // The clipboard text drops trailing blanks, but the file text keeps the title line at the full
    // width of 30.
    EXPECT_EQ(arq[0].size(), 30);
    const QStringList dif = QString::fromLatin1(MontarDif(f)).split("\r\n");
    // Here there is no blank line: five ended lines and the empty piece after them. Index 2 is the
    // first body line, its fields still padded and the comma kept.
    ASSERT_EQ(dif.size(), 6);
    EXPECT_EQ(dif[2].split('\t'), (QStringList{"Ana   ", "    150,00", "01/02/1999"}));

    MsgTeste::Responder({"OK"});
    w.Clip_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), TextoRelat(f, true));
    EXPECT_EQ(Mensagens(), QStringList{"Colocar o conteúdo do Relatório / na Área de Transferência."});
}

TEST_F(Relatorio, ExportNamesAndAHeldTarget) {
    RelVid w(Gravar(TresColunas()));
    // The question and its answer: the typed name always gets the extension.
    MsgTeste::Responder({"DBF"});
    // The handler leaves the typed name alone, so the export goes to the default, RELAT in the
    // program folder, with the extension of the answer.
    w.Exportar_Click();
    EXPECT_TRUE(Mensagens().value(0).startsWith("Exportar os dados do Relatório para um arquivo: / Nome do Arquivo:"));
    EXPECT_TRUE(QFile::exists(DirProg + "RELAT.DBF"));
    ASSERT_TRUE(ExportarDbf(dir.path() + "/LISTA.TXT.DBF", w.Fonte()));

    const QString alvo = dir.path() + "/PRESO.DIF";
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    // The helper opens the target and locks it before the export is tried; NumeroDe takes from its
    // reply the number that Travar needs.
    teste::LockHelper h;
    ASSERT_TRUE(h.Iniciar());
    const QString aberto = h.Comando("shared 0 " + alvo);
    ASSERT_TRUE(aberto.startsWith("ok")) << aberto.toStdString();
    ASSERT_TRUE(h.Travar(teste::NumeroDe(aberto), 1).startsWith("ok"));
    // Drops the question asked by the export above, so the list compared below holds just the
    // message about the held file.
    MsgTeste::Registros().clear();
    EXPECT_FALSE(ExportarTexto(alvo, w.Fonte()));
    EXPECT_EQ(Mensagens(), QStringList{"O arquivo [" + alvo + "] está em uso / por outro utilitário ou outro usuário."});
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "6");
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("antigo"));
}

TEST_F(Relatorio, NotepadOpensOnlyAWrittenFile) {
    RelVid w(Gravar(TresColunas()));
    QStringList abertos;
    // The return value tells the window whether the editor started; true lets the click end
    // without a message.
    SetAbrirEditor([&](const QString& p) {
        abertos << p;
        return true;
    });
    w.NotePad_Click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].endsWith("CLIPBOAR.TXT"));
    QFile f(abertos[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().split('\n').size(), 7);
}

TEST_F(Relatorio, WindowReadsOnlyWhatItShowsAndScrolls) {
    std::vector<Linha> corpo;
    for (int i = 1; i <= 200; ++i) corpo.push_back({QString("L%1").arg(i, 3, 10, QChar('0')), 0xFF, 0x00FF00});
    // Five titles and 200 body lines give 205 lines in all, so 206 is the first number past the
    // end.
    RelVid w(Gravar(Spool(87, {"A10"}, {"X"}, {{"T1"}, {"T2"}, {"T3"}, {"T4"}, {"T5"}}, corpo)));
    ASSERT_TRUE(w.Carregado());
    // Line 1 lies at byte 138 (position 139) with W 87 and C 5.
    EXPECT_EQ(w.LerLinhaRelat(6, 0).left(4), "L001");
    EXPECT_EQ(w.CorTxtLin, 0xFF);
    // A mark that none of the lines use: if it is still there after the read past the end, the
    // colour was not touched.
    w.CorTxtLin = 7;
    EXPECT_EQ(w.LerLinhaRelat(206, 0), "");
    EXPECT_EQ(w.CorTxtLin, 7) << "a line past the end keeps the colours";
    EXPECT_EQ(w.Vsc->maximum(), 200);
    EXPECT_EQ(w.Grd->item(5, 0)->text().left(4), "L001");
    // One page down puts the top at LinPagina, which shows body line LinPagina + 1 under the
    // titles; one more step gives the + 2 expected below.
    QTest::keyClick(&w, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(w.LinTopo, w.LinPagina);
    const int linhas = w.Grd->rowCount();
    QTest::keyClick(&w, Qt::Key_Down, Qt::ShiftModifier);
    // Scrolling refills the rows already there instead of adding new ones.
    EXPECT_EQ(w.Grd->rowCount(), linhas);
    EXPECT_EQ(w.Grd->item(5, 0)->text().left(4), QString("L%1").arg(w.LinPagina + 2, 3, 10, QChar('0')));
    QTest::keyClick(&w, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(w.Vsc->value(), 200);
    QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier);
    LargRelat = 87;
    w.MsgLarguraRelat();
    // contains() is used because Ctrl+W has just told the width as well, with whatever LargRelat
    // held before.
    EXPECT_TRUE(Mensagens().contains("Largura útil do relatório = 87 Ctrs."));
    const QString p = dir.path() + "/RELAT.DOC";
    w.Ok_Click();
    EXPECT_FALSE(QFile::exists(p)) << "the spool is gone after OK";
}

TEST_F(Relatorio, NarrowReportsHideTheHorizontalBar) {
    RelVid w(Gravar(Spool(40, {}, {}, {}, {{"x"}})));
    ASSERT_TRUE(w.Carregado());
    // A line of 40 still gets 50 visible characters, so nothing is left to scroll sideways.
    EXPECT_EQ(w.LargVisivel, 50);
    EXPECT_TRUE(w.Hsc->isHidden());
    EXPECT_EQ(w.QtdTit, 0);
    // The narrower screen applies to windows built after this call, hence the second window with
    // its line of 300.
    RelVid::SetTelaTeste(15 * 400, 15 * 768);
    RelVid largo(Gravar(Spool(300, {}, {}, {}, {{"x"}})));
    EXPECT_FALSE(largo.Hsc->isHidden());
    EXPECT_EQ(largo.Hsc->maximum(), 300 - largo.LargVisivel);
}

TEST_F(Relatorio, ADamagedSpoolIsReportedAndClosed) {
    QByteArray b = TresColunas();
    // The header still promises 8 + 26 x 3 + 5 x 38 = 276 bytes, but ten are gone.
    b.chop(10);
    const QString p = Gravar(b);
    RelVid w(p);
    EXPECT_FALSE(w.Carregado());
    EXPECT_EQ(Mensagens(), QStringList{"O arquivo [" + p + "] está danificado."});
    QByteArray muitas = Spool(10, {}, {}, {}, {});
    // Byte 6 holds the column count; it now says 151 while the file has no column items at all.
    ByteWriter(muitas).i16(6, 151);
    RelVid w2(Gravar(muitas));
    EXPECT_FALSE(w2.Carregado());
}

// Every read of the spool failing in turn (an I/O error, a short read) or its open refused: the
// failure is said with the spool and the reason, and nothing is shown or exported from it.
TEST_F(Relatorio, ASpoolThatCouldNotBeReadIsSaidAndNothingExported) {
    using F = ParadaTeste::FalhaLeitura;
    const QByteArray bytes = TresColunas();
    const QString spool = Gravar(bytes);
    const QString alvo = dir.path() + "/SAIDA.DIF";
    // Limits the simulated failures to the spool, so reads of other files neither fail nor count.
    const auto spoolSo = [spool](const QString& a) { return a == spool; };
    // The whole path from opening the window to exporting, run unchanged for the count and for
    // each failure.
    const auto exportar = [&] {
        RelVid w(spool);
        if (w.Carregado()) ExportarTexto(alvo, w.Fonte());
    };
    // A first run with 0 fails nothing and counts the reads; that count is the number of passes
    // below. The exported file proves that the path works when nothing fails.
    ParadaTeste::FalharLeitura(0, F::ErroES, spoolSo);
    exportar();
    const int64_t leituras = ParadaTeste::Leituras();
    ParadaTeste::Desligar();
    ASSERT_TRUE(QFile::exists(alvo));
    ASSERT_GE(leituras, 1);
    const struct {
        const char* nome;
        // No value means that the open itself is refused, which needs a single pass instead of one
        // for each read.
        std::optional<F> leitura;
        int32_t erro;
    } falhas[] = {{"an I/O error", F::ErroES, 57}, {"a short read", F::Curta, 57}, {"refused", std::nullopt, 75}};
    for (const auto& f : falhas) {
        for (int64_t k = 1; k <= (f.leitura ? leituras : 1); ++k) {
            SCOPED_TRACE(std::string(f.nome) + ", read " + std::to_string(k));
            // Each pass starts afresh: a new spool, no exported file and no messages, so what is
            // found afterwards comes from this pass.
            Gravar(bytes);
            QFile::remove(alvo);
            MsgTeste::Limpar();
            MsgTeste::Responder({});
            if (f.leitura)
                ParadaTeste::FalharLeitura(k, *f.leitura, spoolSo);
            else
                ParadaTeste::RecusarAcesso("RELAT.DOC");
            exportar();
            // Read before the simulation is turned off. Without this check a pass whose failure
            // was not reached could look like a success of the error handling.
            const bool falhou = ParadaTeste::LeituraFalhou();
            ParadaTeste::Desligar();
            if (f.leitura) EXPECT_TRUE(falhou);
            EXPECT_FALSE(QFile::exists(alvo)) << "exported from a failed read";
            EXPECT_EQ(Mensagens(), QStringList{MsgErroVB(f.erro) + " / " + spool});
        }
    }
}

TEST_F(Relatorio, LineRecordsByPositionWithBothColours) {
    // W 87 and C 5: line 1 begins at byte 138 (position 139).
    const QStringList itens{"A10", "A10", "N10.2", "D10", "A20"};
    QByteArray b = Spool(87, itens, {}, {{"Titulo", 0x112233, 0x445566}}, {{"Corpo", 0xFF, 0xFFFF}});
    ASSERT_EQ(ByteReader(b).i32(138), 0x112233);
    RelVid w(Gravar(b));
    ASSERT_TRUE(w.Carregado());
    EXPECT_EQ(w.QtdCol, 5);
    const QString l1 = w.LerLinhaRelat(1, 0);
    EXPECT_EQ(l1.size(), 87);
    EXPECT_EQ(l1.trimmed(), "Titulo");
    EXPECT_EQ(w.CorTxtLin, 0x112233);
    EXPECT_EQ(w.CorFundoLin, 0x445566);
    // The second argument skips characters from the left: with 2, Corpo becomes rpo. The colours
    // are still read from the start of the record.
    EXPECT_EQ(w.LerLinhaRelat(2, 2).trimmed(), "rpo");
    EXPECT_EQ(w.CorFundoLin, 0xFFFF);
    // Past T + B: empty, both colours kept.
    EXPECT_EQ(w.LerLinhaRelat(3, 0), "");
    EXPECT_EQ(w.CorTxtLin, 0xFF);
    EXPECT_EQ(w.CorFundoLin, 0xFFFF);
}

TEST_F(Relatorio, RowsShowTheirLinesColoursAndTitlesStayFixed) {
    std::vector<Linha> corpo;
    // Odd lines have a green ground and even ones white, so after one step down the row under the
    // title must change colour along with its text.
    for (int i = 1; i <= 60; ++i) corpo.push_back({QString("B%1").arg(i, 3, 10, QChar('0')), 0xFF, i % 2 ? 0x00FF00 : 0xFFFFFF});
    RelVid w(Gravar(Spool(30, {}, {}, {{"TIT", 0x800000, 0xC0C0C0}}, corpo)));
    ASSERT_TRUE(w.Carregado());
    EXPECT_EQ(w.Grd->item(0, 0)->foreground().color(), CorVB(0x800000));
    EXPECT_EQ(w.Grd->item(0, 0)->background().color(), CorVB(0xC0C0C0));
    EXPECT_EQ(w.Grd->item(1, 0)->foreground().color(), CorVB(0xFF));
    EXPECT_EQ(w.Grd->item(1, 0)->background().color(), CorVB(0x00FF00));
    EXPECT_EQ(w.Grd->item(2, 0)->background().color(), CorVB(0xFFFFFF));
    QTest::keyClick(&w, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w.Grd->item(0, 0)->text().trimmed(), "TIT");
    EXPECT_EQ(w.Grd->item(1, 0)->text().trimmed(), "B002");
    EXPECT_EQ(w.Grd->item(1, 0)->background().color(), CorVB(0xFFFFFF));
    QTest::keyClick(&w, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(w.Grd->item(1, 0)->text().trimmed(), "B001");
    // The fixed title rows come on top of the visible body rows; they do not use them up.
    EXPECT_EQ(w.Grd->rowCount(), w.QtdTit + w.LinVisiveis);

    // No title lines: no fixed rows, the first row is body line 1 and scrolls away.
    RelVid s(Gravar(Spool(30, {}, {}, {}, corpo)));
    EXPECT_EQ(s.Grd->item(0, 0)->text().trimmed(), "B001");
    QTest::keyClick(&s, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(s.Grd->item(0, 0)->text().trimmed(), "B002");
}

TEST_F(Relatorio, NarrowReportFrameIs280TwipsLower) {
    // At 800 pixels a line of 40 fits and one of 300 does not, so one window hides the bar and the
    // other shows it.
    RelVid::SetTelaTeste(15 * 800, 15 * 768);
    RelVid estreito(Gravar(Spool(40, {}, {}, {}, {{"x"}})));
    RelVid largo(Gravar(Spool(300, {}, {}, {}, {{"x"}})));
    ASSERT_TRUE(estreito.Hsc->isHidden());
    ASSERT_FALSE(largo.Hsc->isHidden());
    // Frame heights can be compared only when both windows show the same number of lines.
    ASSERT_EQ(estreito.LinVisiveis, largo.LinVisiveis);
    // Same grid height; the frame without the bar is 280 twips lower.
    EXPECT_EQ(estreito.Grd->height(), largo.Grd->height());
    // Pixels times 15 give twips; the tolerance of 15 allows for one pixel of rounding.
    EXPECT_NEAR((largo.FrmGrd->height() - estreito.FrmGrd->height()) * 15, 280, 15);
    EXPECT_EQ(largo.Hsc->minimum(), 0);
    // Shift+Right at the maximum changes nothing; every step shifts the lines by one.
    QTest::keyClick(&largo, Qt::Key_End, Qt::ShiftModifier);
    largo.Hsc->setValue(largo.Hsc->maximum());
    QTest::keyClick(&largo, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(largo.Hsc->value(), largo.Hsc->maximum());
    EXPECT_EQ(largo.ColIni, largo.Hsc->maximum());
}

TEST_F(Relatorio, CtrlWTellsTheWidthAndEscDeletesTheSpool) {
    // The message takes its number from this global, not from the spool, whose lines are 30 wide.
    LargRelat = 87;
    const QString p = Gravar(TresColunas());
    RelVid w(p);
    QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, QStringList{"Largura útil do relatório = 87 Ctrs."});
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "1");
    // Telling the width leaves the spool alone; closing with Escape deletes it, as OK does.
    EXPECT_TRUE(QFile::exists(p));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(QFile::exists(p));
}

TEST_F(Relatorio, QuestionsAndTheTypedExportName) {
    RelVid w(Gravar(TresColunas()));
    MsgTeste::Responder({"Cancelar"});
    w.Clip_Click();
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].botoes, (QStringList{"OK", "Cancelar"}));

    struct Caso {
        QString digitado, resposta, arquivo;
    };
    const QString d = dir.path() + "/";
    const Caso casos[] = {
        {d + "LISTA", "DBF", d + "LISTA.DBF"},
        {d + "LISTA.TXT", "DBF", d + "LISTA.TXT.DBF"},
        {d + "LISTA", "DIF", d + "LISTA.DIF"},
    };
    // An older, longer file under the name is replaced whole.
    {
        QFile f(d + "LISTA.DBF");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 5000 bytes are far more than the 204 of the new table (129 + 3 x 25), so the size check
        // below would show any old tail left behind.
        f.write(QByteArray(5000, 'x'));
    }
    QStringList botoes, linhas;
    QString padrao;
    for (const Caso& c : casos) {
        // Runs in place of the box. The default name has to be copied from MsgEd[2] before the
        // typed one is written over it, and Resposta carries the button chosen.
        SetMsgJanela([&](QString&, int16_t, QString& bts, int32_t) {
            botoes = bts.split(',');
            linhas = QStringList{MsgLin[1], MsgLin[2]};
            padrao = MsgEd[2];
            MsgEd[2] = c.digitado;
            Resposta = c.resposta;
        });
        MsgTeste::EsquecerUltima();
        w.Exportar_Click();
        // The handler refers to this round's case, so it is removed before the round ends.
        SetMsgJanela(nullptr);
        EXPECT_TRUE(QFile::exists(c.arquivo)) << c.arquivo.toStdString();
    }
    EXPECT_EQ(botoes, (QStringList{"DBF", "DIF", "Cancelar"}));
    EXPECT_EQ(linhas.value(0), "Exportar os dados do Relatório para um arquivo:");
    EXPECT_TRUE(linhas.value(1).startsWith("Nome do Arquivo:"));
    // The name box holds the default and twenty characters more.
    EXPECT_EQ(padrao, DirProg + "RELAT");
    // The length of the name box follows the two asterisks in the line; text that is not a number
    // would give 0 and fail the comparison.
    const int tam = linhas.value(1).section("**", 1).trimmed().toInt();
    EXPECT_GE(tam, padrao.size() + 20);
    QFile f(d + "LISTA.DBF");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 129 + 3 * 25);
    QFile fd(d + "LISTA.DIF");
    ASSERT_TRUE(fd.open(QIODevice::ReadOnly));
    const QList<QByteArray> ld = fd.readAll().split('\n');
    EXPECT_EQ(ld.size(), 6);   // five lines, each ended
    EXPECT_TRUE(ld[0].endsWith('\r'));
}

TEST_F(Relatorio, NotepadWriteFailureOpensNothingAndAFailedStartIsSaid) {
    RelVid w(Gravar(TresColunas()));
    QStringList abertos;
    // Captured by reference, so changing it later makes the same hook report an editor that did
    // not start.
    bool comeca = true;
    SetAbrirEditor([&](const QString& p) {
        abertos << p;
        return comeca;
    });
    const QString clip = DirProg + "CLIPBOAR.TXT";
    {
        QFile f(clip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    teste::LockHelper h;
    ASSERT_TRUE(h.Iniciar());
    const QString aberto = h.Comando("shared 0 " + clip);
    ASSERT_TRUE(aberto.startsWith("ok")) << aberto.toStdString();
    ASSERT_TRUE(h.Travar(teste::NumeroDe(aberto), 1).startsWith("ok"));
    MsgTeste::Responder({"OK"});
    w.NotePad_Click();
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(Mensagens(), QStringList{"O arquivo " + clip + " está / em edição por outro Aplicativo."});
    // The lock must go before the second click: the file can then be written, and the only failure
    // left is the editor's.
    h.Fechar(teste::NumeroDe(aberto));

    MsgTeste::Limpar();
    MsgTeste::Responder({"OK"});
    comeca = false;
    w.NotePad_Click();
    // The one entry comes from the second click, which got as far as the editor; the first stopped
    // at the file.
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_EQ(Mensagens(), QStringList{"Não foi possível abrir o editor de textos."});
}

TEST_F(Relatorio, ATooLongReportOffersTheTextFileInstead) {
    RelVid w(Gravar(TresColunas()));
    // A known text on the clipboard shows afterwards whether the refused copy touched it.
    QGuiApplication::clipboard()->setText("antes");
    RelVid::SetLimiteClipboardTeste(100);
    const QString p = DirProg + "CLIPBOAR.TXT";
    // With any earlier file gone, the one read below must have been written by this click.
    QFile::remove(p);
    // The first OK answers the usual clipboard question, the second the offer of a file.
    MsgTeste::Responder({"OK", "OK"});
    w.Clip_Click();
    // TearDown does not put this limit back, so it is done here, ahead of the asserts that could
    // leave the test early.
    RelVid::SetLimiteClipboardTeste(0);
    ASSERT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(MsgTeste::Registros()[1].linhas,
              (QStringList{"Relatório muito extenso!", "Gravar um arquivo Texto do Relatório", "com o nome de [" + p + "]."}));
    EXPECT_EQ(MsgTeste::Registros()[1].fig, "2");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "antes");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(FromCp1252(f.readAll()), TextoRelat(w.Fonte(), false));
    }
    // The file offered to the user stays in the program folder once the window has closed.
    w.Ok_Click();
    EXPECT_TRUE(QFile::exists(p));
}

// A spool whose columns cannot fit its line (150 columns of 999 characters in a line of 0)
// is damaged: each export says so and writes nothing, whatever the size it would have asked.
TEST_F(Relatorio, ColumnsWiderThanTheLineAreADamagedSpoolAndExportNothing) {
    QStringList itens, titulos;
    for (int j = 0; j < 150; ++j) {
        itens << "A999";
        titulos << QString("C%1").arg(j);
    }
    // Lines of width 0 are still 8 bytes each, for their colours. Counts and file size agree, so
    // the spool loads, and the damage shows only when columns totalling 150 x 999 = 149850
    // characters are exported.
    const QString spool = Gravar(Spool(0, itens, titulos, {}, std::vector<Linha>(2000, Linha{})));
    RelVid w(spool);
    ASSERT_TRUE(w.Carregado());
    const QString alvo = dir.path() + "/SAIDA";
    for (const char* tipo : {"DBF", "DIF"}) {
        QStringList linhas;
        SetMsgJanela([&](QString&, int16_t, QString&, int32_t) {
            linhas << MsgLin[1];
            MsgEd[2] = alvo;
            Resposta = tipo;
        });
        w.Exportar_Click();
        SetMsgJanela(nullptr);
        // The same handler serves both boxes: first the export question, then the message about
        // the damage.
        ASSERT_EQ(linhas.size(), 2) << tipo;
        EXPECT_EQ(linhas[1], "O arquivo [" + spool + "] está danificado.");
        EXPECT_FALSE(QFile::exists(alvo + "." + tipo));
    }
    // Widths that fit the line still export; a text field is cut at dBASE's 254 characters.
    const QString linha = QString(300, 'x');
    RelVid largo(Gravar(Spool(300, {"A300"}, {"Texto"}, {}, {{linha}})));
    ASSERT_TRUE(ExportarDbf(alvo + ".DBF", largo.Fonte()));
    QFile f(alvo + ".DBF");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // The cast is needed because char may be signed, and 254 would then read as negative.
    EXPECT_EQ(static_cast<uint8_t>(b[32 + 16]), 254);
    // One field: 32 for the header, 32 for its descriptor, 1 for the closing byte, then a single
    // record of 1 + 254 bytes.
    EXPECT_EQ(b.size(), 32 * 2 + 1 + 255);
}

TEST_F(Relatorio, AnExportIntoAMissingFolderIsSaidAsSuch) {
    RelVid w(Gravar(TresColunas()));
    const QString alvo = dir.path() + "/NAOEXISTE/LISTA.DBF";
    MsgTeste::Responder({"OK"});
    EXPECT_FALSE(ExportarDbf(alvo, w.Fonte()));
    // The wording differs from that for a target in use, so the user is not sent looking for
    // another program.
    EXPECT_EQ(Mensagens(), QStringList{"Não foi possível gravar o arquivo [" + alvo + "]."});
    EXPECT_FALSE(QFile::exists(alvo));
}

// A disk that fills under an export or under the text for the editor: the old file stays
// whole, the failure is said with the window's message and no editor opens.
TEST_F(Relatorio, AFullDiskKeepsTheOldFileAndIsSaid) {
    RelVid w(Gravar(TresColunas()));
    const QString d = dir.path() + "/";
    QStringList abertos, ditas;
    SetAbrirEditor([&](const QString& p) {
        abertos << p;
        return true;
    });
    QString resposta;
    SetMsgJanela([&](QString&, int16_t n, QString& botoes, int32_t) {
        // The buttons tell the boxes apart: the export question gets a name and the type under
        // test, while any other box is noted in ditas and answered with OK.
        if (botoes.startsWith("DBF")) {
            MsgEd[2] = d + "LISTA";
            Resposta = resposta;
            return;
        }
        QStringList linhas;
        for (int i = 1; i <= n; ++i) linhas << MsgLin[i];
        ditas << linhas.join(" / ");
        Resposta = "OK";
    });
    const QString clip = DirProg + "CLIPBOAR.TXT";
    const struct Caso {
        const char* resposta;   // to the export question; "" the editor button
        QString arq;
        QString msg;
    } casos[] = {
        {"DBF", d + "LISTA.DBF", "Não foi possível gravar o arquivo [" + d + "LISTA.DBF]."},
        {"DIF", d + "LISTA.DIF", "Não foi possível gravar o arquivo [" + d + "LISTA.DIF]."},
        {"", clip, "O arquivo " + clip + " está / em edição por outro Aplicativo."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arq.toStdString());
        // The old file is written before the limit starts, since it must be complete for the
        // comparison afterwards.
        teste::GravarBytes(c.arq, "antigo");
        ditas.clear();
        resposta = c.resposta;
        {
            // Sixteen bytes are too few for any of the three outputs. The inner block ends the
            // limit before the checks run.
            const teste::LimiteEscrita cheio(16);
            if (resposta.isEmpty()) w.NotePad_Click();
            else w.Exportar_Click();
        }
        EXPECT_EQ(ditas, QStringList{c.msg});
        EXPECT_EQ(teste::LerBytes(c.arq), QByteArray("antigo"));
    }
    SetMsgJanela(nullptr);
    EXPECT_TRUE(abertos.isEmpty());
    // Hidden files are listed too, so a partly written temporary file left in the folder would
    // show up here.
    EXPECT_EQ(QDir(d).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"CLIPBOAR.TXT", "LISTA.DBF", "LISTA.DIF", "RELAT.DOC"}));
}
