// The tracing window's exams: switching writes only a changed tracing, the exam date, the
// delete dialog, consult-only windows, the frontal hint and damaged or failing files.
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include "fixtures/lock_helper_client.h"
#include "fixtures/read_failures.h"
#include "tests/tracing/fchtra_fixture.h"
#include "tracing/files/struct_templates.h"

namespace lumeno::teste {
namespace {

// Drives the FchTra window over patient 123's tracing files and checks what is left on disk, in
// the window's state and in the messages shown. Tests lay out exams with Exame, may write
// FCHTRA.ULT through GravarUlt to choose the exam the window opens on, then click or call its
// handlers. Answers for dialogs are queued with MsgTeste::Responder before the action that raises
// them. Tracados takes a snapshot of the files for before-and-after comparison, LerExame reads a
// tracing back from disk, and ComLinhas builds tracings whose coordinates reveal where a line came
// from.
class FchTraExames : public FchTraTeste {
protected:
    // Bytes and modification times of every tracing file of the patient.
    struct Foto {
        QByteArray bytes;
        // Compared along with the bytes, since rewriting a file with identical content changes
        // only its time.
        QDateTime quando;
    };
    // Keyed by bare file name, so two snapshots of the folder can be matched entry by entry. Image
    // files are left out.
    std::map<QString, Foto> Tracados() const {
        std::map<QString, Foto> m;
        for (const QFileInfo& f : QDir(pasta_).entryInfoList({"*.TC6", "*.DAN"}, QDir::Files))
            m[f.fileName()] = {Ler(f.filePath()), f.lastModified()};
        return m;
    }
    // Goes through the file and not the window, so a test sees what was really saved.
    TracadoExame LerExame(int ind) {
        TracadoExame t;
        int32_t p = 123;
        LerArqTra(GetArqTraExame(ind, p), t, NomesLaterais());
        return t;
    }
    // Exam n of the lateral type as the file holds it, with these lines.
    static TracadoExame ComLinhas(std::initializer_list<int> pontos) {
        // Starts from a tracing dated 46000 that already has a point, so the result does not count
        // as empty even with no lines.
        TracadoExame t = TraComPonto(46000);
        for (int n : pontos) {
            // Lines and points are numbered from 1 and index 0 stays unused. A 0 in the list still
            // adds a line, one without points.
            const int i = ++t.NumLinhas;
            t.NumPtsLinha[i] = static_cast<int16_t>(n);
            for (int j = 1; j <= n; ++j) {
                t.LinhaX[i][j] = static_cast<float>(i);
                t.LinhaY[i][j] = static_cast<float>(j);
            }
        }
        return t;
    }
};

TEST_F(FchTraExames, SwitchingWithoutEditsWritesNothing) {
    Exame(1, 1, TraComPonto(DataNula));
    Exame(1, 2, ComLinhas({3, 4}));
    // An exam with nothing but reference points. It must not be taken for an empty tracing, whose
    // files a switch would remove.
    TracadoExame soRef;
    soRef.NumPtsRef = 2;
    // Element 0 is filler; the two points are (3, 5) and (4, 6).
    soRef.RefX = {0, 3.0f, 4.0f};
    soRef.RefY = {0, 5.0f, 6.0f};
    ASSERT_TRUE(mundo::GravarTracado(pasta_ + "00123-C", soRef, {}));
    const auto antes = Tracados();
    // Three exams with a .TC6 and a .DAN each.
    ASSERT_EQ(antes.size(), 6u);
    {
        FchTra w;
        // Ends on exam 1, so exams 2 and 3 are both entered and left, and each departure is a
        // chance to write.
        for (int n : {2, 3, 1}) {
            w.OpExa[n]->click();
            EXPECT_EQ(w.Estado().NumExameAtual, n);
        }
        w.Ok_Click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    const auto depois = Tracados();
    ASSERT_EQ(depois.size(), antes.size());
    for (const auto& [nome, f] : antes) {
        EXPECT_EQ(depois.at(nome).bytes, f.bytes) << nome.toStdString();
        // Catches a file that was written again with the same content.
        EXPECT_EQ(depois.at(nome).quando, f.quando) << nome.toStdString();
    }
}

TEST_F(FchTraExames, SwitchDropsLinesThatCannotBeDrawn) {
    // Only the line of 5 points can be drawn, as a line needs at least 2. It moves up from second
    // to first place.
    Exame(1, 2, ComLinhas({1, 5, 0}));
    // The lines of this file are exam type, analysis, exam number and zoom flag: here type 1, no
    // analysis, exam 2, zoom off.
    GravarUlt(" 1 \r\n\r\n 2 \r\n 0 \r\n");
    {
        FchTra w;
        // Loading keeps all three lines; the short ones go when the exam is left.
        EXPECT_EQ(w.Estado().Tra.NumLinhas, 3);
        w.OpExa[1]->click();
    }
    const TracadoExame t = LerExame(2);
    ASSERT_EQ(t.NumLinhas, 1);
    EXPECT_EQ(t.NumPtsLinha[1], 5);
    EXPECT_EQ(t.LinhaX[1][5], 2.0f) << "the former line 2";
    EXPECT_EQ(t.LinhaY[1][5], 5.0f);

    // Lines of 2 points or more, or none: nothing removed, nothing to write.
    for (auto linhas : {std::initializer_list<int>{}, std::initializer_list<int>{2, 50}}) {
        FchTra w;
        // Set directly in the state, which leaves TracadoAlterado as loading left it. A true flag
        // below could then come only from ExclLinhasIncompletas.
        w.Estado().Tra = ComLinhas(linhas);
        w.ExclLinhasIncompletas();
        EXPECT_EQ(w.Estado().Tra.NumLinhas, static_cast<int>(linhas.size()));
        EXPECT_FALSE(w.Estado().TracadoAlterado);
    }
}

TEST_F(FchTraExames, ExamDateTypedIsWrittenAndAnInvalidOneRefused) {
    Exame(1, 1, TraComPonto(DataNula));
    FchTra w;
    w.show();
    // Focus changes reach the date box only in an active window, and leaving the box is what
    // checks the date.
    QApplication::setActiveWindow(&w);
    w.TxData->setFocus();
    w.TxData->SetText("31/02/2026");
    w.Pic->setFocus();
    // Lets pending events run, so the focus has settled before it is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0)[0], QString::fromUtf8("Data [31/02/2026] inválida !"));
    EXPECT_EQ(w.focusWidget(), w.TxData) << "the focus stays in the box";
    EXPECT_EQ(w.Estado().Tra.DataExame, DataNula);
    EXPECT_FALSE(w.Estado().TracadoAlterado);

    w.TxData->SetText("10/03/2026");
    // The focus leaves the box before the click, as it would with a mouse, so the typed date is
    // taken into exam 1 before the switch writes it.
    w.OpExa[2]->setFocus();
    w.OpExa[2]->click();
    EXPECT_EQ(w.Estado().NumExameAtual, 2);
    // 10/03/2026 is day 46091, or B40B in hexadecimal, stored low byte first as 0B B4 00 00. The
    // .TC6 holds it twice in a row from offset 2, and the .DAN begins with it.
    EXPECT_EQ(Ler(Arq("00123-A.TC6")).mid(2, 8), QByteArray::fromHex("0BB400000BB40000"));
    EXPECT_EQ(Ler(Arq("00123-A.DAN")).left(4), QByteArray::fromHex("0BB40000"));
    w.Ok_Click();
}

TEST_F(FchTraExames, EscInTheDateBoxKeepsTheDateTyped) {
    Exame(1, 1, TraComPonto(DataNula));
    FchTra w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.TxData->setFocus();
    w.TxData->SetText("10/03/2026");
    // Esc closes the window while the focus is still in the box, so the date has to be taken in
    // without a move to another control.
    QTest::keyClick(w.TxData, Qt::Key_Escape);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(LerExame(1).DataExame, DiaDeData(QDate(2026, 3, 10)));
    EXPECT_EQ(QtdMsgs(), 0u);
}

TEST_F(FchTraExames, NothingCarriesOverFromTheExamBefore) {
    // Exam 1 has the overlay and reference points that exam 2 lacks, so anything left behind in
    // memory would show up in exam 2.
    TracadoExame t1 = TraComPonto(46000);
    t1.Overlay.DeslocX = 10;
    t1.Overlay.DeslocY = 20;
    t1.NumPtsRef = 2;
    t1.RefX = {0, 1, 2};
    t1.RefY = {0, 3, 4};
    Exame(1, 1, t1);
    Exame(1, 2, ComLinhas({3}));
    // Exam 2's file ends after its structures: no reference points, no overlay.
    QByteArray b = Ler(Arq("00123-B.TC6"));
    // Cuts the 2-byte count of reference points, which is 0 here, and the 16 bytes of overlay
    // after it.
    b.chop(2 + 16);
    Gravar(Arq("00123-B.TC6"), b);
    {
        FchTra w;
        w.OpExa[2]->click();
        EXPECT_EQ(w.Estado().Tra.NumPtsRef, 0);
        // Deleting the lines marks exam 2 as changed, which makes the next switch write it in
        // full, including the parts its file lacked.
        MsgTeste::Responder({"Linhas", "OK"});
        w.Excluir_Click();
        EXPECT_EQ(w.Estado().Tra.NumLinhas, 0);
        w.OpExa[1]->click();
        w.Ok_Click();
    }
    const TracadoExame t2 = LerExame(2);
    EXPECT_EQ(t2.NumPtsRef, 0);
    EXPECT_FALSE(TemParmOverlay(t2.Overlay));
    // The restored tail is a zero count followed by four floats, 0, 1, 0 and 0 (0000803f is 1.0
    // stored low byte first), which TemParmOverlay reads as no overlay.
    EXPECT_EQ(Ler(Arq("00123-B.TC6")).right(18), QByteArray::fromHex("0000" "00000000" "0000803f" "00000000" "00000000"));
}

TEST_F(FchTraExames, DeleteDialogAsksAndCancelChangesNothing) {
    TracadoExame t = ComLinhas({3});
    t.Estrut[1] = {5, 6, 1, 0};
    Exame(1, 1, t);
    const auto antes = Tracados();
    struct Caso {
        const char* escolha;
        const char* pergunta;  // nullptr: none
    };
    // The last two choices, Cancelar and an empty answer standing for Esc, end at the first
    // dialog, so no confirmation is expected.
    const Caso casos[] = {
        {"Imagem A", "Você vai excluir a Imagem A."},
        {"Pontos", "Você vai excluir todos os Pontos da Imagem A."},
        {"Linhas", "Você vai excluir todas as linhas da Imagem A."},
        {"Estruturas", "Você vai excluir as Estruturas da Imagem A."},
        {"Tudo", "Você vai excluir todos os dados da Imagem A do 1º Exame Lateral."},
        {"Cancelar", nullptr},
        {"", nullptr},
    };
    FchTra w;
    for (const Caso& c : casos) {
        // Backs out of the confirmation by button and by Esc. All 14 rounds share one window, so a
        // deletion slipping through in one would also spoil the following rounds.
        for (const char* ultima : {"Cancelar", ""}) {
            MsgTeste::Limpar();
            MsgTeste::Responder({QString::fromUtf8(c.escolha), ultima});
            w.Excluir_Click();
            const auto& r = MsgTeste::Registros();
            // Two messages when the choice leads to a confirmation, one when the first dialog was
            // already dismissed.
            ASSERT_EQ(r.size(), c.pergunta ? 2u : 1u) << c.escolha;
            EXPECT_EQ(r[0].fig, "2");
            EXPECT_EQ(r[0].linhas, (QStringList{QString::fromUtf8("Excluir dados do Traçado Cefalométrico (Imagem A)."),
                                               QString::fromUtf8("Excluir: Imagem A, Pontos, Linhas e Estruturas Pré-Programadas.")}));
            EXPECT_EQ(r[0].botoes.join(","), "Imagem A,Pontos,Linhas,Estruturas,Tudo,Cancelar");
            if (c.pergunta) {
                EXPECT_EQ(r[1].linhas, QStringList{QString::fromUtf8(c.pergunta)});
                // Deleting everything is confirmed with a different figure from the partial
                // deletions.
                EXPECT_EQ(r[1].fig, QString(c.escolha) == "Tudo" ? "3" : "2");
                EXPECT_EQ(r[1].botoes.join(","), "OK,Cancelar");
            }
            EXPECT_FALSE(w.Estado().TracadoAlterado) << c.escolha;
            EXPECT_EQ(w.Estado().Tra.NumLinhas, 1);
            EXPECT_EQ(w.Estado().Tra.PtX[1], 5.0f);
            EXPECT_EQ(w.Estado().Tra.Estrut[1].X, 5.0f);
            EXPECT_TRUE(QFile::exists(Arq("00123-A.JPG")));
        }
    }
    // Closing would write a tracing marked as changed, so the files are compared only after it.
    w.Ok_Click();
    const auto depois = Tracados();
    for (const auto& [nome, f] : antes) EXPECT_EQ(depois.at(nome).bytes, f.bytes) << nome.toStdString();
}

TEST_F(FchTraExames, DeleteAllThenTheEmptyTracingGoesAtTheNextSwitch) {
    TracadoExame t = ComLinhas({3});
    t.Estrut[1] = {5, 6, 1, 0};
    // A non-default scale, so that clearing the overlay can be observed.
    t.Overlay.Escala = 2;
    Exame(1, 2, t, true);
    GravarUlt(" 1 \r\n\r\n 2 \r\n 0 \r\n");
    FchTra w;
    MsgTeste::Responder({"Tudo", "OK"});
    w.Excluir_Click();
    ASSERT_EQ(QtdMsgs(), 2u);
    EXPECT_EQ(Linhas(1), QStringList{QString::fromUtf8("Você vai excluir todos os dados da Imagem A do 2º Exame Lateral.")});
    EXPECT_EQ(Fig(1), "3");
    // Image A is deleted at once and image B's file stays, while the tracing itself waits in
    // memory for the next switch or close.
    EXPECT_FALSE(QFile::exists(Arq("00123-B.JPG")));
    EXPECT_TRUE(QFile::exists(Arq("00123!B.JPG")));
    const TracadoExame& tra = w.Estado().Tra;
    EXPECT_FALSE(TemPontos(tra.PtX, tra.PtY));
    EXPECT_EQ(tra.NumLinhas, 0);
    EXPECT_EQ(ContEstruturas(tra.Estrut), 0);
    EXPECT_EQ(tra.DataExame, DataNula);
    EXPECT_FALSE(TemParmOverlay(tra.Overlay));
    EXPECT_EQ(w.TxData->Text(), "");
    EXPECT_TRUE(QFile::exists(Arq("00123-B.TC6"))) << "written at the next switch";
    w.OpExa[1]->click();
    // With points, lines, structures, date and overlay all gone, the switch removes both files and
    // does not save an empty tracing.
    EXPECT_FALSE(QFile::exists(Arq("00123-B.TC6")));
    EXPECT_FALSE(QFile::exists(Arq("00123-B.DAN")));
    w.Ok_Click();
}

// A deleted image leaves the picture, the copy, the printout and the fit to the image at once.
TEST_F(FchTraExames, ADeletedImageIsNoLongerShownCopiedOrPrinted) {
    // Image A larger than the smallest window, so that fitting the window to it shows.
    auto jpeg = [](const QString& arq, QColor cor, QSize tam) {
        QImage img(tam, QImage::Format_RGB32);
        img.fill(cor);
        // A failed ASSERT here leaves only the lambda; the test goes on with the failure recorded.
        ASSERT_TRUE(img.save(arq, "JPG", 95));
    };
    auto temCor = [](const QImage& img, QColor cor) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // JPEG compression shifts colours, so each channel may differ by up to 39: for
                // corA, red from 181 up with green and blue at most 39. corA and corB are too far
                // apart to be mistaken for each other.
                const QColor c = img.pixelColor(x, y);
                if (std::abs(c.red() - cor.red()) < 40 && std::abs(c.green() - cor.green()) < 40 &&
                    std::abs(c.blue() - cor.blue()) < 40)
                    return true;
            }
        return false;
    };
    const QColor corA(220, 0, 0), corB(0, 0, 220);
    // The window's fit to an exam that never had a picture A.
    QFile::remove(Arq("00123-A.JPG"));
    // Kept outside the block because the cases below compare their window size with it.
    QSize semImagem;
    {
        GravarUlt(" 1 \r\n\r\n 1 \r\n 0 \r\n");
        FchTra w;
        w.show();
        QTest::mouseClick(w.ShowAll, Qt::LeftButton);
        semImagem = w.size();
        w.Ok_Click();
    }
    struct Caso {
        const char* nome;
        bool abaB;
        QStringList respostas;
    };
    for (const Caso& c : {Caso{"Imagem A", false, {"Imagem A", "OK"}}, Caso{"Tudo", false, {"Tudo", "OK"}},
                          Caso{"Imagem B", true, {"Excluir", "OK"}}}) {
        SCOPED_TRACE(c.nome);
        // Run in every round, since the round before deleted images. It comes before the jpeg
        // calls, whose pictures must be the ones in place when the window opens.
        Exame(1, 2, {}, c.abaB);
        jpeg(Arq("00123-B.JPG"), corA, {1000, 800});
        if (c.abaB) jpeg(Arq("00123!B.JPG"), corB, {40, 50});
        const QColor apagada = c.abaB ? corB : corA;
        GravarUlt(" 1 \r\n\r\n 2 \r\n 0 \r\n");
        FchTra w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Three quarters across lands on the right half of the tab strip, which selects image B.
        if (c.abaB) QTest::mouseClick(w.PicTab, Qt::LeftButton, {}, QPoint(w.PicTab->width() * 3 / 4, 4));
        // Proves the colour was on display; otherwise its absence after the deletion would prove
        // nothing.
        ASSERT_TRUE(temCor(w.Pic->Imagem(), apagada));
        MsgTeste::Limpar();
        MsgTeste::Responder(c.respostas);
        QTest::mouseClick(w.Excluir, Qt::LeftButton);
        EXPECT_FALSE(temCor(w.Pic->Imagem(), apagada));
        // Filled: an unfilled image holds whatever the heap held, which can pass for the deleted colour.
        QImage preta(3, 3, QImage::Format_RGB32);
        preta.fill(Qt::black);
        // A 3 by 3 marker: if Copiar has nothing to copy, the clipboard must still hold an image
        // of this size.
        QGuiApplication::clipboard()->setImage(preta);
        QTest::mouseClick(w.Copiar, Qt::LeftButton);
        const QImage copia = QGuiApplication::clipboard()->image();
        EXPECT_FALSE(temCor(copia, apagada));
        // With image A deleted there is nothing to copy, print or fit. In the image B case picture
        // A remains, so these checks do not apply.
        if (!c.abaB) {
            EXPECT_EQ(copia.size(), QSize(3, 3)) << "the clipboard stays";
            MsgTeste::Limpar();
            MsgTeste::Responder({"OK"});
            QTest::keyClick(&w, Qt::Key_F10);
            ASSERT_EQ(QtdMsgs(), 1u);
            EXPECT_EQ(Linhas(0), QStringList{QString::fromUtf8("Não existe nenhuma imagem para ser impressa")});
            QTest::mouseClick(w.ShowAll, Qt::LeftButton);
            // The 1000 by 800 picture must no longer count, so the fit gives the same size as for
            // an exam without a picture.
            EXPECT_EQ(w.size(), semImagem);
        }
        w.Ok_Click();
    }
}

TEST_F(FchTraExames, DeletingImageBKeepsTheDate) {
    TracadoExame t = TraComPonto(46000);
    // Gives the tracing an overlay, which must disappear together with image B.
    t.Overlay.DeslocX = 3;
    Exame(1, 2, t, true);
    GravarUlt(" 1 \r\n\r\n 2 \r\n 0 \r\n");
    FchTra w;
    w.PicTab_MouseDown(w.PicTab->Width() * 0.75, 60);
    ASSERT_EQ(w.Estado().ImagemAtual, 2);
    // Cancelled or Esc at either step: nothing.
    for (const QStringList& r : {QStringList{"Cancelar"}, QStringList{""}, QStringList{"Excluir", "Cancelar"},
                                 QStringList{"Excluir", ""}}) {
        MsgTeste::Limpar();
        MsgTeste::Responder(r);
        w.Excluir_Click();
        EXPECT_TRUE(QFile::exists(Arq("00123!B.JPG")));
        EXPECT_FALSE(w.Estado().TracadoAlterado);
    }
    MsgTeste::Limpar();
    MsgTeste::Responder({"Excluir", "OK"});
    w.Excluir_Click();
    ASSERT_EQ(QtdMsgs(), 2u);
    EXPECT_EQ(Linhas(0), QStringList{"Excluir Imagem B e seus Pontos."});
    EXPECT_EQ(MsgTeste::Registros()[0].botoes.join(","), "Excluir,Cancelar");
    EXPECT_EQ(Linhas(1), QStringList{QString::fromUtf8("Você vai excluir a Imagem B.")});
    EXPECT_FALSE(QFile::exists(Arq("00123!B.JPG")));
    EXPECT_TRUE(QFile::exists(Arq("00123-B.JPG")));
    // Deleting image B resets the overlay but keeps the exam date, whereas Tudo clears both.
    EXPECT_FALSE(TemParmOverlay(w.Estado().Tra.Overlay));
    EXPECT_EQ(w.Estado().Tra.DataExame, 46000);
    w.Ok_Click();
    EXPECT_FALSE(TemParmOverlay(LerExame(2).Overlay));
    EXPECT_EQ(LerExame(2).DataExame, 46000);
}

TEST_F(FchTraExames, ConsultOnlyChangesNothingButWritesLastExamAndSize) {
    // The one-point line would be dropped if a switch cleaned up and saved this exam, so unchanged
    // files also show that this did not happen.
    Exame(1, 1, ComLinhas({1, 3}));
    const auto antes = Tracados();
    LockHelper h;
    QString motivo;
    ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
    const int nr = NumeroDe(h.Abrir("", 1, DirRede + "ZUVID.LKD"));
    ASSERT_GT(nr, 0);
    // The helper must hold the lock on 123 before the window is opened, as that is what makes it
    // open for consultation.
    ASSERT_TRUE(h.Travar(nr, 123).startsWith("ok"));
    MsgTeste::Responder({"OK"});
    QString cbAna;
    const int r = AbrirPeloMenu([&](FchTra& w) {
        EXPECT_EQ(FrmEditavel, 0);
        for (Controle* c : std::initializer_list<Controle*>{w.TxData, w.Excluir, w.Capturar, w.Colar, w.Ler, w.BtImport,
                                                            w.BtMarcar[1], w.BtMarcar[2], w.BtMarcar[3], w.BtUndo,
                                                            w.BtContor[1], w.BtContor[5]})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        // Messages shown while opening are counted first; Del, Ctrl+Del and a direct call to the
        // handler must add none.
        const size_t msgs = QtdMsgs();
        w.Pic->setFocus();
        QTest::keyClick(w.Pic, Qt::Key_Delete);
        QTest::keyClick(w.Pic, Qt::Key_Delete, Qt::ControlModifier);
        w.Excluir_Click();
        EXPECT_EQ(QtdMsgs(), msgs);
        // Forces a flagged change past the disabled controls, so the switch and the OK that follow
        // have something they must refuse to write.
        w.Estado().Tra.NumLinhas = 0;
        w.Estado().TracadoAlterado = true;
        w.OpExa[3]->click();
        // Copied here because the expected FCHTRA.ULT is built after the window has closed.
        cbAna = w.CbAna->Text();
        w.Ok->click();
    });
    EXPECT_EQ(r, QDialog::Accepted);
    // The last exam is still recorded: type 1, the analysis shown, exam 3 and zoom off, the
    // numbers with a space on either side.
    EXPECT_EQ(Ler(prog_ + "FCHTRA.ULT"), " 1 \r\n" + cbAna.toLatin1() + "\r\n 3 \r\n 0 \r\n");
    EXPECT_TRUE(QFile::exists(prog_ + "FCHTRA.SIZ"));
    const auto depois = Tracados();
    for (const auto& [nome, f] : antes) EXPECT_EQ(depois.at(nome).bytes, f.bytes) << nome.toStdString();
}

TEST_F(FchTraExames, FrontalHintOnEverySwitchToAFrontalExam) {
    const QStringList dica = {QString::fromUtf8("Nas Análises Frontais, os pontos cefalométricos do"),
                              QString::fromUtf8("lado direito do paciente, devem ser marcados no lado"),
                              QString::fromUtf8("esquerdo da imagem radiográfica na tela e vice-versa.")};
    // The hint is shown with FlagMaster at 0 and suppressed with it at 1.
    for (int16_t master : {0, 1}) {
        FlagMaster = master;
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        FchTra w;
        w.OpRad[2]->click();
        MsgTeste::EsquecerUltima();  // a second later, as a user goes
        w.OpExa[2]->click();
        // Back to the lateral type, which must add no third hint. The exam number carries over, so
        // the current index is that of lateral exam 2.
        w.OpRad[1]->click();
        EXPECT_EQ(w.Estado().IndExameAtual, 2);
        if (master) {
            EXPECT_EQ(QtdMsgs(), 0u);
        } else {
            ASSERT_EQ(QtdMsgs(), 2u) << "frontal 1, then frontal 2";
            for (size_t i = 0; i < 2; ++i) {
                EXPECT_EQ(Linhas(i), dica);
                EXPECT_EQ(Fig(i), "2");
                EXPECT_EQ(MsgTeste::Registros()[i].botoes.join(","), "Entendi");
            }
        }
        w.Ok_Click();
    }
}

TEST_F(FchTraExames, StructuresWithoutRotationOfTheFirstFourTemplates) {
    TracadoExame t = TraComPonto(46000);
    // Cos and Sen both 0 describe no rotation, as their squares must add up to 1. Structure 3 is
    // among the first four and gets Cos 1 on loading; structure 5 lies beyond them and stays as
    // stored.
    t.Estrut[3] = {5, 6, 0, 0};
    t.Estrut[5] = {7, 8, 0, 0};
    mundo::ExameMundo ex;
    ex.tra = t;
    ASSERT_TRUE(mundo::GravarExame(dados_, 123, ex, NomesLaterais()));
    FchTra w;
    EXPECT_EQ(w.Estado().Tra.Estrut[3].Cos, 1.0f);
    EXPECT_EQ(w.Estado().Tra.Estrut[3].Sen, 0.0f);
    EXPECT_EQ(w.Estado().Tra.Estrut[5].Cos, 0.0f);
    EXPECT_EQ(w.Estado().Tra.Estrut[5].Sen, 0.0f);
    // The correction made on loading does not count as an edit, so merely opening the exam gives
    // no reason to write it.
    EXPECT_FALSE(w.Estado().TracadoAlterado);
}

TEST_F(FchTraExames, LastExamFileOutOfRangeOrDamaged) {
    struct Caso {
        const char* ult;
        int tipo, exame;
        bool zoom;
    };
    // Numbers too high are brought down to the limit, so 7 and 9 both become 5. Missing or
    // non-numeric lines fall back to type 1, exam 1 and no zoom, while a valid first line is still
    // used.
    const Caso casos[] = {
        {" 7 \r\n\r\n 9 \r\n 1 \r\n", 5, 5, true},
        {" 2 \r\n", 2, 1, false},
        {"lateral\r\nx\r\ndois\r\n", 1, 1, false},
        {"", 1, 1, false},
    };
    for (const Caso& c : casos) {
        GravarUlt(c.ult);
        FchTra w;
        EXPECT_EQ(w.Estado().TipoAtual, c.tipo) << c.ult;
        EXPECT_EQ(w.Estado().NumExameAtual, c.exame) << c.ult;
        EXPECT_EQ(w.CntPaZoom->Visible(), c.zoom) << c.ult;
        EXPECT_TRUE(w.OpRad[c.tipo]->Value());
        EXPECT_TRUE(w.OpExa[c.exame]->Value());
    }
}

TEST_F(FchTraExames, DamagedTracingIsReportedOnce) {
    Exame(1, 1, ComLinhas({3}));
    QByteArray b = Ler(Arq("00123-A.TC6"));
    // Keeps the first 300 bytes, so the file breaks off before its end.
    Gravar(Arq("00123-A.TC6"), b.left(300));
    FchTra w;
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_TRUE(Linhas(0).join(" ").contains(QString::fromUtf8("está danificado"))) << Linhas(0).join(" ").toStdString();
    EXPECT_EQ(Ler(Arq("00123-A.TC6")).size(), 300) << "nothing written over it";
    w.Ok_Click();
    // Closing without an edit neither repeats the warning nor writes the file.
    EXPECT_EQ(QtdMsgs(), 1u);
}

// A damaged tracing is copied aside into SOBRAS/ before its first overwrite: when that copy's read
// of it fails, the window says so with the file and the reason, writes nothing over it and stays
// open with the edit; once the file reads again, the close keeps the copy and writes the tracing.
TEST_F(FchTraExames, ADamagedTracingWhoseCopyCannotBeReadIsNotWrittenOver) {
    const QString tc6 = Arq("00123-A.TC6");
    const QString sobras = DirDados + "SOBRAS/00123-A.TC6";
    for (const FalhaArq& f : FalhasArq()) {
        SCOPED_TRACE(f.nome);
        // Each round starts from a whole tracing again, because the round before ended by saving
        // over the damaged one.
        Exame(1, 1, ComLinhas({3}));
        const QByteArray danificado = Ler(tc6).left(300);
        Gravar(tc6, danificado);
        // A copy left by the previous round would make the later checks on SOBRAS meaningless.
        QDir(DirDados + "SOBRAS").removeRecursively();
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        FchTra w;
        ASSERT_EQ(QtdMsgs(), 1u) << "the damage told";
        w.Estado().Tra.PtX[7] = 2.0f;
        w.Estado().Tra.PtY[7] = 3.0f;
        // The points are set directly in the state, so the change has to be flagged by hand or the
        // close would have nothing to write.
        w.Estado().TracadoAlterado = true;
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        // Armed after the window has opened, so the failure hits the copy made on closing and not
        // the first load.
        f.ligar("00123-A.TC6", 1);
        w.Ok_Click();
        const bool falhou = ParadaTeste::LeituraFalhou();
        // Switched off before the test reads the file itself, and so that the second close can
        // succeed.
        ParadaTeste::Desligar();
        // Kinds of failure not marked as read failures need not have registered one.
        EXPECT_TRUE(falhou || !f.leitura) << "the read did not fail";
        ASSERT_EQ(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(f.erro), tc6}));
        EXPECT_EQ(Ler(tc6), danificado) << "nothing written over it";
        EXPECT_FALSE(QFileInfo::exists(sobras));
        EXPECT_NE(w.result(), QDialog::Accepted) << "the window stays open";
        EXPECT_TRUE(w.Estado().TracadoAlterado);

        MsgTeste::Limpar();
        MsgTeste::Responder({});
        w.Ok_Click();
        EXPECT_EQ(QtdMsgs(), 0u);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        // The copy holds the 300 damaged bytes exactly, while the tracing now has the edit.
        EXPECT_EQ(Ler(sobras), danificado);
        EXPECT_EQ(LerExame(1).PtX[7], 2.0f);
    }
}

TEST_F(FchTraExames, FailedWriteKeepsTheExamAndItsEdits) {
    Exame(1, 1, TraComPonto(46000));
    const QByteArray antes = Ler(Arq("00123-A.TC6"));
    FchTra w;
    MsgTeste::Responder({"Pontos", "OK"});
    w.Excluir_Click();
    // From here writes fail with error 61, reported as "Disco cheio", until the call with 0 below.
    FalharGrvArqInteiro(61);
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    w.OpExa[2]->click();
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0)[0], "Disco cheio");
    EXPECT_EQ(Fig(0), "3");
    // A failed save cancels the switch: number, option button, change flag and the deleted points
    // all stay as they were in exam 1.
    EXPECT_EQ(w.Estado().NumExameAtual, 1);
    EXPECT_TRUE(w.OpExa[1]->Value());
    EXPECT_TRUE(w.Estado().TracadoAlterado);
    EXPECT_EQ(w.Estado().Tra.PtX[1], 0.0f);
    // The close raises the same message again, and it has to count as a second one.
    MsgTeste::EsquecerUltima();
    w.Ok_Click();
    EXPECT_EQ(QtdMsgs(), 2u);
    EXPECT_NE(w.result(), QDialog::Accepted) << "the window stays open";
    EXPECT_EQ(Ler(Arq("00123-A.TC6")), antes);

    FalharGrvArqInteiro(0);
    w.Ok_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(LerExame(1).PtX[1], 0.0f);
    // The date survives the deletion of the points, so the tracing is not empty and its file is
    // written, not removed.
    EXPECT_EQ(LerExame(1).DataExame, 46000);
}

}  // namespace
}  // namespace lumeno::teste
