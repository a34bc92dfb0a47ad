// The maintenance panel of the tracing window (master mode, F11): the grid over the
// template table, deleting with the tracing's placements, swapping rows, copying an
// outline from the exam's lines, scale and turn by the message box, the transfer file,
// and OK (or Esc) writing the type's template file.
#include "fchtra_fixture.h"

#include <QFile>
#include <functional>
#include <map>

#include "base/file_access.h"
#include "base/text.h"
#include "fixtures/file_bytes.h"
#include "fixtures/read_failures.h"
#include "platform/ebd.h"
#include "tracing/workspace/template_edit.h"

namespace lumeno::teste {
namespace {

// Opens the tracing window in master mode with type 1 defined by two landmarks, S and N, and one
// analysis that uses both. Preparar then replaces the global template table, so the tests don't
// depend on the templates that were loaded.
class PainelManutencao : public FchTraTeste {
protected:
    void SetUp() override {
        FchTraTeste::SetUp();
        FlagMaster = -1;
        // Types are indexed from 1, and just type 1 is filled in.
        defs_.resize(6);
        defs_[1].Pontos[1].Cod = "S";
        defs_[1].Pontos[2].Cod = "N";
        defs_[1].NumAnalises = 1;
        defs_[1].Analises[1].Codigo = "STEINER";
        defs_[1].Analises[1].NumPts = 2;
        defs_[1].Analises[1].Pts[1] = 1;
        defs_[1].Analises[1].Pts[2] = 2;
    }
    void TearDown() override {
        // FlagMaster is global; left set, it would open the panel to tests that expect F11 to do
        // nothing.
        FlagMaster = 0;
        FchTraTeste::TearDown();
    }
    // Five templates T1..T5 in the window's table, the panel open on row r.
    void Preparar(FchTra& w, int linhas, int r) {
        // Template i gets name Ti, button i, caption Ci and one point with X = i, so a value found
        // later tells which template it came from. The table has to be filled before F11, since
        // the grid's row count is checked right after the panel opens.
        TabelaEstruturas& t = TabEstruturas;
        t = TabelaEstruturas{};
        t.Num = static_cast<int16_t>(linhas);
        for (int i = 1; i <= linhas; ++i) {
            t.Ordem[i] = static_cast<int16_t>(i);
            t.Nome[i] = QString("T%1").arg(i);
            t.BotaoDireto[i] = static_cast<int16_t>(i);
            t.CaptionBotao[i] = QString("C%1").arg(i);
            t.NumCurvas[i] = 1;
            t.NumPontos[i][1] = 1;
            t.PtX[i][1][1] = static_cast<float>(i);
        }
        w.Estado().DefTipos = defs_;
        // The outline copy names its centre and handle by the landmarks of the current analysis,
        // so one has to be chosen.
        w.Estado().AnaAtual = 1;
        QTest::keyClick(&w, Qt::Key_F11);
        ASSERT_TRUE(w.PaMan->Visible());
        ASSERT_EQ(w.EbdGrid->TotLin(), linhas);
        // With r = 0 the grid keeps whatever row it has, which suits an empty table or a test that
        // adds a row first.
        if (r > 0) w.EbdGrid->SetLinhaAtual(r);
    }
    std::vector<DefTipoExame> defs_;
};

// Deleting doesn't shift the templates down. The last one, T5, takes the freed number 2, while the
// grid still lists T1, T3, T4, T5 by row order. The placements must follow the new numbers: T5 was
// placed at X = 2 + 5 = 7, so 7 moves from Estrut[5] to Estrut[2], and T1 keeps 3 in Estrut[1].
TEST_F(PainelManutencao, DeletingRowTwoOfFiveRenumbersThePlacementsAndEscWritesTheTemplates) {
    AbrirPeloMenu([&](FchTra& w) {
        Preparar(w, 5, 2);
        for (int i = 1; i <= 5; ++i) w.Estado().Tra.Estrut[i] = {2.0f + i, 4.0f, 1.0f, 0.0f};
        w.ManExcl->click();
        EXPECT_EQ(w.EbdGrid->TotLin(), 4);
        // Grid items count rows from 0, while SetLinhaAtual and LinhaAtual count from 1.
        EXPECT_EQ(w.EbdGrid->item(3, 0)->text(), "T5");
        EXPECT_EQ(w.EbdGrid->item(1, 0)->text(), "T3");
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.PaMan->Visible());
        EXPECT_TRUE(w.isVisible()) << "Esc on the panel closes the panel only";
        // Esc has written the template file by now; the tracing with its placements goes to disk
        // when the window itself closes.
        w.Ok_Click();
    });
    auto lido = std::make_unique<TabelaEstruturas>();
    LerBytesEstrut(Ler(prog_ + "FCHTRA-1.STR"), *lido);
    EXPECT_EQ(lido->Num, 4);
    EXPECT_EQ(lido->Nome[2], "T5");
    EXPECT_EQ(lido->BotaoDireto[2], 5);
    // The tracing names its placements by template: T5 where it was, T2 gone.
    TracadoExame tra;
    // The names come from the table just read back, so placements stored by name are put at the
    // numbers of the saved templates and not at those of before the deletion.
    LerArqTra(Arq("00123-A"), tra, NomesEstruturas(*lido));
    EXPECT_EQ(tra.Estrut[2].X, 7.0f);
    EXPECT_EQ(tra.Estrut[1].X, 3.0f);
    EXPECT_EQ(tra.Estrut[5].X, 0.0f);
    const QByteArray tc6 = Ler(Arq("00123-A.TC6"));
    EXPECT_TRUE(tc6.contains("T5"));
    EXPECT_FALSE(tc6.contains("T2"));
}

// A row is made of two parts here. The name and the placement stay with the row, while button,
// caption and points change places: after the first swap row 1 still reads T1 but has button 2,
// caption C2 and X = 2.
TEST_F(PainelManutencao, SwappingRowsKeepsTheNamesAndThePlacements) {
    AbrirPeloMenu([&](FchTra& w) {
        Preparar(w, 3, 1);
        w.Estado().Tra.Estrut[1] = {3, 3, 1, 0};
        // Ctrl+Down, as the grid's tooltip says, swaps row 1 with row 2 and follows it.
        EXPECT_TRUE(w.EbdGrid->toolTip().contains("Ctrl+Seta para baixo"));
        w.EbdGrid->setFocus();
        QTest::keyClick(w.EbdGrid, Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(w.EbdGrid->LinhaAtual(), 2);
        const TabelaEstruturas& t = TabEstruturas;
        // Templates are reached through Ordem, which maps a row to its template number, so the
        // checks hold whichever of the two the swap rewrites.
        const int a = t.Ordem[1], b = t.Ordem[2];
        EXPECT_EQ(t.Nome[a], "T1");
        EXPECT_EQ(t.Nome[b], "T2");
        EXPECT_EQ(t.BotaoDireto[a], 2);
        EXPECT_EQ(t.CaptionBotao[a], "C2");
        EXPECT_EQ(t.PtX[a][1][1], 2.0f);
        EXPECT_EQ(t.BotaoDireto[b], 1);
        EXPECT_EQ(w.EbdGrid->item(0, 0)->text(), "T1");
        EXPECT_EQ(w.Estado().Tra.Estrut[1].X, 3.0f);
        // Ctrl+Up on row 2 swaps them back; at the top or the bottom nothing moves.
        QTest::keyClick(w.EbdGrid, Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(w.EbdGrid->LinhaAtual(), 1);
        EXPECT_EQ(t.BotaoDireto[t.Ordem[1]], 1);
        EXPECT_EQ(t.CaptionBotao[t.Ordem[2]], "C2");
        QTest::keyClick(w.EbdGrid, Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(w.EbdGrid->LinhaAtual(), 1);
        EXPECT_EQ(t.BotaoDireto[t.Ordem[1]], 1);
        // Row 3 is the last, so Ctrl+Down has no row to swap with and must leave both the
        // selection and the button as they are.
        w.EbdGrid->SetLinhaAtual(3);
        QTest::keyClick(w.EbdGrid, Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(w.EbdGrid->LinhaAtual(), 3);
        EXPECT_EQ(t.BotaoDireto[t.Ordem[3]], 3);
        w.ManOk->click();
        w.Ok_Click();
    });
}

TEST_F(PainelManutencao, IncludingPastFiftySaysSo) {
    AbrirPeloMenu([&](FchTra& w) {
        // Starts one short of the limit: the first click fills number 50 and selects it with an
        // empty name, the second is refused and Num stays 50.
        Preparar(w, 49, 0);
        w.ManNova->click();
        EXPECT_EQ(TabEstruturas.Num, 50);
        EXPECT_EQ(w.EbdGrid->LinhaAtual(), 50);
        EXPECT_EQ(TabEstruturas.Ordem[50], 50);
        EXPECT_EQ(TabEstruturas.Nome[50], "");
        MsgTeste::Responder({"OK"});
        w.ManNova->click();
        EXPECT_EQ(TabEstruturas.Num, 50);
        ASSERT_EQ(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(0), QStringList{U("O número máximo de 50 estruturas já foi atingido.")});
        w.PaMan->SetVisible(false);
        w.Ok_Click();
    });
}

TEST_F(PainelManutencao, CopyOutlineAsksWithTheAnalysisLandmarks) {
    AbrirPeloMenu([&](FchTra& w) {
        Preparar(w, 1, 1);
        TabEstruturas.Nome[1] = "SELA";
        TracadoExame& tra = w.Estado().Tra;
        // S at (5, 5) becomes the centre and N at (7, 9) the handle. The offset (2, 4) is stored
        // divided by 4, hence AlcaX 0.5 and AlcaY 1.0 below.
        tra.PtX[1] = 5, tra.PtY[1] = 5, tra.PtX[2] = 7, tra.PtY[2] = 9;
        tra.NumLinhas = 1;
        tra.NumPtsLinha[1] = 2;
        tra.LinhaX[1][1] = 5, tra.LinhaY[1][1] = 5, tra.LinhaX[1][2] = 9, tra.LinhaY[1][2] = 5;
        MsgTeste::Responder({"Cancelar"});
        w.ManUpd->click();
        EXPECT_EQ(TabEstruturas.NumPontos[1][1], 1) << "cancelled: nothing taken";
        // The same question would otherwise not be asked again so soon. The log is kept, so
        // messages go on counting: the cancelled question is 0 and this one is 1.
        MsgTeste::EsquecerUltima();
        MsgTeste::Responder({"OK"});
        w.ManUpd->click();
        ASSERT_EQ(QtdMsgs(), 2u);
        EXPECT_EQ(MsgTeste::Registros()[1].botoes, (QStringList{"OK", "Cancelar"}));
        EXPECT_EQ(Linhas(1), (QStringList{U("Copiar a Linha atual para a Estrutura [SELA]"),
                                          U("O 1º ponto cefalométrico (S) será considerado com Centro da Estrutura"),
                                          U("e o 2º ponto cefalométrico (N) será considerado como Alça"),
                                          U("Você deve estar no exame a que a estrutura se refere (Lat/Fro)")}));
        EXPECT_FLOAT_EQ(TabEstruturas.AlcaX[1], 0.5f);
        EXPECT_FLOAT_EQ(TabEstruturas.AlcaY[1], 1.0f);
        EXPECT_EQ(TabEstruturas.NumPontos[1][1], 5);
        // Two outline points become five. The line is 4 long, which is 1 after the division by 4,
        // and the second point sits at 3 * 0.25² - 2 * 0.25³ = 0.15625 instead of 0.25, so the
        // points are not evenly spaced.
        EXPECT_NEAR(TabEstruturas.PtX[1][1][2], 0.15625f, 1e-5);
        // Six lines: five taken, and said.
        tra.NumLinhas = 6;
        for (int f = 2; f <= 6; ++f) tra.NumPtsLinha[f] = 2;
        MsgTeste::EsquecerUltima();
        // Two answers are needed, one for the question (message 2) and one for the notice about
        // the five lines (message 3).
        MsgTeste::Responder({"OK", "OK"});
        w.ManUpd->click();
        EXPECT_EQ(TabEstruturas.NumCurvas[1], 5);
        EXPECT_EQ(Linhas(3), QStringList{U("Apenas as 5 primeiras linhas foram copiadas.")});
        w.PaMan->SetVisible(false);
        w.Ok_Click();
    });
}

TEST_F(PainelManutencao, ScaleAndTurnTakeTheTypedNumber) {
    AbrirPeloMenu([&](FchTra& w) {
        Preparar(w, 1, 1);
        TabEstruturas.PtX[1][1][1] = 1;
        TabEstruturas.PtY[1][1][1] = 0;
        QStringList presets;
        QStringList respostas = {"2,00", "", "90"};
        // Stands in for the message box: it notes the prompt and the preset value, types the next
        // answer and confirms. One answer is taken for each opening, so the list must hold as many
        // as there are clicks.
        SetMsgJanela([&](QString&, int16_t, QString&, int32_t) {
            presets << MsgLin[1] + "|" + MsgEd[1];
            MsgEd[1] = respostas.takeFirst();
            Resposta = "OK";
        });
        MsgTeste::Limpar();
        w.ManEsc->click();
        EXPECT_FLOAT_EQ(TabEstruturas.PtX[1][1][1], 2.0f);
        MsgTeste::EsquecerUltima();
        w.ManEsc->click();
        EXPECT_FLOAT_EQ(TabEstruturas.PtX[1][1][1], 0.0f) << "an emptied box scales by 0";
        // The scale by 0 has collapsed the point, so it is put back to (1, 0) before the turn; 90
        // degrees then takes it to (0, 1).
        TabEstruturas.PtX[1][1][1] = 1;
        w.ManRot->click();
        EXPECT_NEAR(TabEstruturas.PtX[1][1][1], 0.0f, 1e-6);
        EXPECT_NEAR(TabEstruturas.PtY[1][1][1], 1.0f, 1e-6);
        // The handler holds references to presets and respostas, so it has to be removed before
        // they go out of scope.
        SetMsgJanela(nullptr);
        MsgTeste::Responder({});
        // Both prompts come with the value that changes nothing: factor 1,00 for the scale and
        // 0,00 for the turn. Entry 1 belongs to the second scale, so the turn is entry 2.
        EXPECT_EQ(presets.value(0), U("Aplicar um fator de Escala a esta estrutura**N06.2|1,00"));
        EXPECT_EQ(presets.value(2), U("Aplicar uma rotação sobre esta estrutura**N06.2|0,00"));
        w.PaMan->SetVisible(false);
        w.Ok_Click();
    });
}

TEST_F(PainelManutencao, CopyThenPasteIntoANewTemplateWritesItsRecord) {
    // A transfer file left by another test would make the first paste succeed.
    QFile::remove(ArqLixo());
    AbrirPeloMenu([&](FchTra& w) {
        Preparar(w, 0, 0);
        // No transfer file yet: the open says so and the template stays.
        w.ManNova->click();
        MsgTeste::Responder({"OK"});
        w.ManClip[2]->click();
        EXPECT_GE(QtdMsgs(), 1u);
        EXPECT_EQ(TabEstruturas.Nome[1], "");
        TabEstruturas.Nome[1] = "SELA";
        // Button and caption are set to show that the transfer text leaves them out: it holds the
        // name, the handle, the number of curves, then each curve's point count and its X and Y
        // pairs.
        TabEstruturas.BotaoDireto[1] = 3;
        TabEstruturas.CaptionBotao[1] = "S";
        TabEstruturas.AlcaX[1] = 0.5f;
        TabEstruturas.AlcaY[1] = -1.25f;
        TabEstruturas.NumCurvas[1] = 1;
        TabEstruturas.NumPontos[1][1] = 2;
        TabEstruturas.PtX[1][1][2] = 1.5f;
        TabEstruturas.PtY[1][1][2] = 2;
        w.EbdGrid->SetLinhaAtual(1);
        w.ManClip[1]->click();
        EXPECT_EQ(Ler(ArqLixo()), QByteArray("SELA\r\n.5\r\n-1.25\r\n 1 \r\n 2 \r\n0\r\n0\r\n1.5\r\n2\r\n"));
        // Into a fresh table: Incluir, Colar, OK.
        TabEstruturas = TabelaEstruturas{};
        w.EbdGrid->Refresh();
        w.ManNova->click();
        w.ManClip[2]->click();
        EXPECT_EQ(w.EbdGrid->item(0, 0)->text(), "SELA");
        w.ManOk->click();
        w.Ok_Click();
    });
    const QByteArray esperado = QByteArray::fromHex("0000010001000400" "53454C41" "0000" "0000" "0000003F" "0000A0BF"
                                                    "0100" "0200") +
                                QByteArray(8, '\0') + QByteArray::fromHex("0000C03F00000040");
    const QByteArray str = Ler(prog_ + "FCHTRA-1.STR");
    // Just the start of the file is compared, as far as the expected record reaches; hex text
    // makes a mismatch readable.
    EXPECT_EQ(str.left(esperado.size()).toHex(' '), esperado.toHex(' '));
    auto lido = std::make_unique<TabelaEstruturas>();
    LerBytesEstrut(str, *lido);
    EXPECT_EQ(lido->Num, 1);
    EXPECT_EQ(lido->Nome[1], "SELA");
    EXPECT_EQ(lido->PtX[1][1][2], 1.5f);
}

// A transfer file that could not be read, or is not there, is said with its file and reason,
// and the template stays.
TEST_F(PainelManutencao, ATransferFileThatCouldNotBeReadIsSaidAndTheTemplateStays) {
    AbrirPeloMenu([&](FchTra& w) {
        Preparar(w, 2, 2);
        const QByteArray lixo = "NOVA\r\n1\r\n1\r\n1\r\n1\r\n9\r\n9\r\n";
        std::vector<FalhaArq> falhas = FalhasArq();
        // This entry removes the file instead of arming a read fault. Its last field is false, so
        // the check on LeituraFalhou below doesn't ask for a failed read.
        falhas.push_back({"no file", [](const QString& a, int64_t) { QFile::remove(ArqLixo()); },
                          ErroNr::NaoEncontrado, false});
        for (const FalhaArq& f : falhas) {
            SCOPED_TRACE(f.nome);
            // Written again on each pass, because the missing-file case deletes it.
            Gravar(ArqLixo(), lixo);
            MsgTeste::Registros().clear();
            f.ligar(ArqLixo().section('/', -1), 1);
            w.ManClip[2]->click();
            const bool falhou = ParadaTeste::LeituraFalhou() || !f.leitura;
            ParadaTeste::Desligar();
            EXPECT_TRUE(falhou) << "the read failed";
            ASSERT_EQ(QtdMsgs(), 1u) << Msgs();
            EXPECT_EQ(Linhas(0), QStringList({MsgErroVB(f.erro), ArqLixo()}));
            EXPECT_EQ(TabEstruturas.Nome[2], "T2");
            EXPECT_EQ(TabEstruturas.PtX[2][1][1], 2.0f);
        }
        // The same bytes are accepted once nothing fails, so the refusals above came from the
        // faults and not from the content.
        Gravar(ArqLixo(), lixo);
        w.ManClip[2]->click();
        EXPECT_EQ(TabEstruturas.Nome[2], "NOVA");
        w.PaMan->SetVisible(false);
        w.Ok_Click();
    });
}

TEST_F(PainelManutencao, AShortTransferFileIsRefusedAndTheTemplateStays) {
    AbrirPeloMenu([&](FchTra& w) {
        Preparar(w, 2, 2);
        // Two curves declared, the second one missing.
        Gravar(ArqLixo(), "NOVA\r\n1\r\n1\r\n2\r\n1\r\n9\r\n9\r\n");
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        w.ManClip[2]->click();
        // Name, handle and first curve are readable before the missing curve is reached. The
        // checks that follow make sure that none of them gets into T2, so the template is replaced
        // whole or not at all.
        ASSERT_EQ(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(0), QStringList{U("O arquivo [") + ArqLixo() + U("] está danificado.")});
        EXPECT_EQ(Fig(0), "2");
        EXPECT_EQ(TabEstruturas.Nome[2], "T2");
        EXPECT_EQ(TabEstruturas.NumCurvas[2], 1);
        EXPECT_EQ(TabEstruturas.NumPontos[2][1], 1);
        EXPECT_EQ(TabEstruturas.PtX[2][1][1], 2.0f);
        EXPECT_EQ(w.EbdGrid->item(1, 0)->text(), "T2");
        w.PaMan->SetVisible(false);
        w.Ok_Click();
    });
}

TEST_F(PainelManutencao, WithoutMasterModeF11DoesNothing) {
    // Set after SetUp, which has turned master mode on.
    FlagMaster = 0;
    AbrirPeloMenu([&](FchTra& w) {
        QTest::keyClick(&w, Qt::Key_F11);
        EXPECT_FALSE(w.PaMan->Visible());
        w.Ok_Click();
    });
}

}  // namespace
}  // namespace lumeno::teste

namespace lumeno::teste {
namespace {

// Every file of a folder with its bytes.
std::map<QString, QByteArray> Conteudo(const QString& pasta) {
    std::map<QString, QByteArray> m;
    // Hidden files are listed too, so a leftover temporary file with a dot name would also make
    // the two maps differ.
    for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden)) m[f.fileName()] = LerBytes(f.filePath());
    return m;
}

// A disk that fills under the transfer copy, the panel's OK or an exam's tracing: the old
// files stay whole, nothing is left beside them and the failure is said.
TEST_F(PainelManutencao, AFullDiskKeepsTheOldFilesAndIsSaid) {
    // Exam 1 needs its files on disk beforehand; the assertion in the loop refuses a case whose
    // target doesn't exist yet, since there would be no old file to keep.
    Exame(1, 1, TraComPonto(46000));
    AbrirPeloMenu([&](FchTra& w) {
        Preparar(w, 2, 1);
        GravarBytes(ArqLixo(), "antigo");
        const struct Caso {
            const char* nome;
            QString arq;
            std::function<void()> acao;
        } casos[] = {
            {"copying an outline", ArqLixo(), [&] { w.ManClip[1]->click(); }},
            {"the panel's OK", ArqEstrut(1), [&] { w.ManOk->click(); }},
            // An edited tracing is written when another exam is chosen; its .DAN goes first.
            {"switching exams", Arq("00123-A.DAN"),
             [&] {
                 w.Estado().Tra.PtX[1] = 7;
                 // The exam switch writes the tracing when it is marked as changed, so changing
                 // the point alone is not enough.
                 w.Estado().TracadoAlterado = true;
                 w.OpExa[2]->click();
             }},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            const QString pasta = QFileInfo(c.arq).path();
            const auto antes = Conteudo(pasta);
            ASSERT_TRUE(antes.count(QFileInfo(c.arq).fileName()));
            MsgTeste::Limpar();
            MsgTeste::Responder({"OK"});
            {
                // The limit lives in this inner block, so the folder is read and compared after it
                // has ended.
                const LimiteEscrita cheio(16);
                c.acao();
            }
            // One message for one action, even where the action has more than one file to write:
            // the first failure ends it.
            EXPECT_EQ(QtdMsgs(), 1u);
            EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(ErroNr::DiscoCheio), c.arq}));
            EXPECT_EQ(Conteudo(pasta), antes);
        }
        // The failed save also stops the switch, so the edited tracing stays on screen instead of
        // being replaced by exam 2.
        EXPECT_EQ(w.Estado().NumExameAtual, 1);
        w.Ok_Click();
    });
}

}  // namespace
}  // namespace lumeno::teste
