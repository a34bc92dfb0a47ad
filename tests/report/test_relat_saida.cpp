// Report engine: the output choice, the printer checks and the end of a report.
#include "fixture_relat.h"

#include "base/cursor.h"
#include "kit/modal.h"

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>

using namespace lumeno;

namespace {

class RelatSaida : public RelatFixture {};

}  // namespace

TEST_F(RelatSaida, ExactChoicesAnswerWithoutAsking) {
    struct Caso { QString escolha; bool resultado; int saida; };
    const Caso casos[] = {{"Video", true, 1}, {QString::fromUtf8("Vídeo"), true, 1},
                          {"Impressora", true, 2}, {"Cancelar", false, 0}};
    // The word is accepted with or without its accent, and SaidaRelat must agree with the answer:
    // 1 for the screen, 2 for the printer, 0 when cancelled.
    for (const auto& c : casos) {
        EXPECT_EQ(EscolherSaida("Teste", c.escolha), c.resultado) << c.escolha;
        EXPECT_EQ(SaidaRelat, c.saida) << c.escolha;
    }
    EXPECT_TRUE(Msgs().empty());
}

TEST_F(RelatSaida, QuestionOffersTheOutputsOfTheChoice) {
    struct Caso { QString escolha; QStringList botoes; QString resposta; int saida; };
    const Caso casos[] = {
        {"V", {QString::fromUtf8("Vídeo"), "cancelar", "Configurar"}, QString::fromUtf8("Vídeo"), 1},
        {"i", {"Impressora", "cancelar", "Configurar"}, "Impressora", 2},
        {"", {QString::fromUtf8("Vídeo"), "Impressora", "cancelar", "Configurar"}, "cancelar", 0},
        {"", {QString::fromUtf8("Vídeo"), "Impressora", "cancelar", "Configurar"}, "", 0},
    };
    for (const auto& c : casos) {
        // Starting from an empty record makes the single message counted below belong to this
        // case; the answer has to be queued before the question is asked.
        MsgTeste::Limpar();
        MsgTeste::Responder({c.resposta});
        EXPECT_EQ(EscolherSaida("Ficha", c.escolha), c.saida > 0);
        EXPECT_EQ(SaidaRelat, c.saida);
        ASSERT_EQ(Msgs().size(), 1u);
        EXPECT_EQ(Msgs()[0].fig, "7");
        EXPECT_EQ(Msgs()[0].botoes, c.botoes);
        EXPECT_EQ(Msgs()[0].linhas, QStringList({"Imprimir Ficha", "Gravador"}));
    }
}

TEST_F(RelatSaida, ConfigureOpensThePrinterWindowAndAsksAgain) {
    int aberturas = 0;
    // Takes the place of the printer window and renames the printer. Two Configurar answers
    // therefore give two openings and three questions, the last one answered with Vídeo.
    MostrarCnfPrn3 = [&]() {
        ++aberturas;
        imp->nome = "Outra";
    };
    MsgTeste::Responder({"Configurar", "Configurar", QString::fromUtf8("Vídeo")});
    EXPECT_TRUE(EscolherSaida("X", "V"));
    EXPECT_EQ(aberturas, 2);
    ASSERT_EQ(Msgs().size(), 3u);
    EXPECT_EQ(Msgs()[0].linhas.value(1), "Gravador");
    EXPECT_EQ(Msgs()[2].linhas.value(1), "Outra");   // the printer chosen meanwhile
    EXPECT_EQ(Resposta, QString::fromUtf8("Vídeo"));
}

TEST_F(RelatSaida, NoPrinterGivesTheFiveLines) {
    ImpressoraTeste::SemImpressora();
    LerDimImpressora();
    // Clears the measure as well, so that no size of the earlier printer is left when the choice
    // is made.
    PrnTwipsX = 0;
    EXPECT_FALSE(EscolherSaida("X", "Impressora"));
    EXPECT_EQ(SaidaRelat, 0);
    ASSERT_EQ(Msgs().size(), 1u);
    EXPECT_EQ(Msgs()[0].fig, "3");
    EXPECT_EQ(Msgs()[0].linhas,
              QStringList({QString::fromUtf8("1) Você não tem nenhum driver de impressora instalado."),
                           QString::fromUtf8("Saia do Lumeno, vá até do Painel de Controle"),
                           QString::fromUtf8("do Windows e instale o driver para a sua impressora."),
                           QString::fromUtf8("2) Ou, o seu servidor de impressão (o computador onde"),
                           QString::fromUtf8("está a sua impressora) está desligado, ou fora da rede.")}));
    // Asked after the messages were counted, so whatever this check says cannot disturb the count
    // of one.
    EXPECT_FALSE(VerifImpressora());
}

TEST_F(RelatSaida, PrinterThatDoesNotAnswer) {
    // The printer is still there but its output fails, which gives figure 2 and a different text
    // from the missing printer's figure 3.
    imp->falharSaida = true;
    EXPECT_FALSE(EscolherSaida("X", "Impressora"));
    EXPECT_EQ(SaidaRelat, 0);
    ASSERT_EQ(Msgs().size(), 1u);
    EXPECT_EQ(Msgs()[0].fig, "2");
    EXPECT_EQ(Msgs()[0].linhas, QStringList({QString::fromUtf8("A sua impressora não está respondendo."),
                                             "Verifique e tente novamente."}));
}

TEST_F(RelatSaida, PrinterSettingsAreAppliedOnChoice) {
    PrnOrientacao = 2;
    PrnPapel = 8;
    PrnQualidade = 4;
    EXPECT_TRUE(EscolherSaida("X", "Impressora"));
    EXPECT_EQ(imp->Orientation(), 2);
    EXPECT_EQ(imp->PaperSize(), 8);
    // The quality is kept positive in the settings and reaches the printer negated: 4 becomes -4.
    EXPECT_EQ(imp->PrintQuality(), -4);
}

TEST_F(RelatSaida, ScreenReportNeverAsksThePrinter) {
    // A measure of the printer would overwrite this mark.
    PrnTwipsX = 7.0f;
    // An unchanged count of recorded operations at the end shows that the screen report sent the
    // printer nothing.
    const std::size_t antes = imp->Ops().size();
    Iniciar(1, {"A10"});
    GrvLinhaRelat("linha");
    FecharRelat();
    EXPECT_FLOAT_EQ(PrnTwipsX, 7.0f);
    EXPECT_EQ(imp->Ops().size(), antes);
    // From here the same report runs with no printer at all: it must still reach the viewer and
    // raise no message.
    ImpressoraTeste::SemImpressora();
    PrnTwipsX = 0;
    bool mostrado = false;
    MostrarRelVid = [&]() { mostrado = true; };
    Iniciar(1, {"A10"});
    InclLinhaTit("t", "", "");
    GrvLinhaRelat("linha");
    FecharRelat();
    EXPECT_TRUE(mostrado);
    EXPECT_TRUE(Msgs().empty());
    // The title line is not counted as body, so the one line written gives 1.
    EXPECT_EQ(LerDoc().corpo, 1);
}

TEST_F(RelatSaida, PrinterReportWithNothingWrittenStillPrintsItsFrame) {
    Iniciar(2, {"A10"});
    InclLinhaTit("", "Titulo", "");
    // No body line was written, yet the report must come out as one job, with its title on page 1
    // and no page break.
    FecharRelat();
    EXPECT_EQ(imp->Trabalhos(), 1);
    bool titulo = false;
    for (const auto& op : imp->TextosDaPagina(1)) titulo |= op.texto == "Titulo";
    EXPECT_TRUE(titulo);
    EXPECT_TRUE(imp->DoTipo(OpGravada::NovaPagina).empty());
}

TEST_F(RelatSaida, MarginArguments) {
    Iniciar(2, {"A10"});
    EXPECT_FLOAT_EQ(Relat.MargSup, 1);
    FecharRelat();
    // Passing a margin needs a direct call to IniciarRelat, so the output and the columns are set
    // by hand here.
    SaidaRelat = 2;
    Colunas({"A10"});
    imp->offsetY = 250;   // 250 px at 2.4 twips: a minimum top margin of 1.06 cm
    LerDimImpressora();
    // 0.2 cm is about 113 twips, less than the 600 (250 x 2.4) the printer cannot reach. MargSup
    // keeps the request as given, while MargSupTw comes out at 0 instead of negative.
    IniciarRelat(1, "", "", "", 0.2f, 0);
    EXPECT_FLOAT_EQ(Relat.MargSup, 0.2f);
    EXPECT_EQ(Relat.MargSupTw, 0);
    FecharRelat();
}

TEST_F(RelatSaida, PrinterErrorEndsTheReportWithItsMessage) {
    Iniciar(2, {"A10"});
    GrvLinhaRelat("um");
    // The failure starts after the first line and lasts to the end. Two more lines and the close
    // must still give one message and one cancel, and the third line must not be printed.
    imp->falharSaida = true;
    GrvLinhaRelat("dois");
    GrvLinhaRelat("tres");
    FecharRelat();
    ASSERT_EQ(Msgs().size(), 1u);
    EXPECT_EQ(Msgs()[0].linhas, QStringList({"Erro na impressora"}));
    EXPECT_EQ(imp->DoTipo(OpGravada::Cancelar).size(), 1u);
    for (const auto& op : imp->DoTipo(OpGravada::Texto)) EXPECT_NE(op.texto.trimmed(), "tres");
}

namespace {

// The pointer put on the screen over the windows' own; -1 for none.
int PonteiroTela() {
    const QCursor* c = QGuiApplication::overrideCursor();
    // -1 cannot be mistaken for a pointer, since the arrow's own shape is 0.
    return c ? c->shape() : -1;
}

}  // namespace

// A report begun and ended inside a longer wait takes off its own hourglass only: the wait's
// stays until the wait ends.
TEST_F(RelatSaida, ReportInsideAWaitLeavesTheWaitsHourglass) {
    for (int saida : {1, 2}) {
        // An empty viewer hook lets the screen report end without opening a window.
        MostrarRelVid = [] {};
        {
            // The wait ends with this block, so the pointer is checked once inside it and once
            // after it.
            Ampulheta espera;
            Iniciar(static_cast<int16_t>(saida), {"A10"});
            GrvLinhaRelat("linha");
            FecharRelat();
            EXPECT_EQ(PonteiroTela(), Qt::WaitCursor) << saida;
        }
        EXPECT_EQ(PonteiroTela(), -1) << saida;
    }
}

// The message box shows the arrow over a wait; a report run from the box ends with the arrow
// still on, and the box's end gives the wait its hourglass back.
TEST_F(RelatSaida, MessageBoxArrowAndTheWaitUnderItOutliveAReport) {
    MsgTeste::Limpar();   // the program's own message box
    // -2 is neither a pointer shape nor the -1 of PonteiroTela, so a handler that did not run
    // cannot pass for one that did.
    int naCaixa = -2, aposRelat = -2;
    bool abriu = false;
    // Queued before Msg because it has to run while the box is open: it prints a whole report from
    // there, and d.reject() then closes the box so that Msg can return.
    ModalTeste::Enfileirar([&](QDialog& d) {
        abriu = true;
        naCaixa = PonteiroTela();
        Iniciar(2, {"A10"});
        GrvLinhaRelat("linha");
        FecharRelat();
        aposRelat = PonteiroTela();
        d.reject();
    });
    {
        Ampulheta espera;
        MsgLin[1] = "Aviso";
        Msg("1", 1, "OK");
        ASSERT_TRUE(abriu);
        EXPECT_EQ(naCaixa, Qt::ArrowCursor);
        EXPECT_EQ(aposRelat, Qt::ArrowCursor);
        // The box has closed but the wait is still alive, so the hourglass must be back; only the
        // end of the block takes it off.
        EXPECT_EQ(PonteiroTela(), Qt::WaitCursor);
    }
    EXPECT_EQ(PonteiroTela(), -1);
    EXPECT_EQ(imp->Trabalhos(), 1);
}
