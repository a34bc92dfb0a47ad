// The record window's charts and printout, reached from its buttons and keys.
#include "fchcef_fixture.h"

#include "base/text.h"
#include "fixtures/poppler.h"
#include "platform/printer.h"
#include "platform/surface_recording.h"
#include "report/engine/relat.h"
#include "report/engine/relat_doc.h"
#include "report/windows/PrnCol.h"

namespace lumeno::teste {
namespace {

// Lets a test replace a chart with a plain dialog, to see just what the record window passes in
// the Parm arrays and takes back from them.
class FchCefGrafico : public FchCefTeste {
protected:
    // A definition of that code word: the record starts dated in exams 1 and 3.
    void Definicao(const QString& codigo, const QStringList& layout) {
        QStringList l = {"Steiner", "Steiner", codigo, "VARS:  01", "LAYOUT:"};
        l << layout << "FINAL" << "XXXFINALXXX";
        GravarBytes(prog_ + "STEINER.CF0", GravarLinhasDef(l));
    }
    static void Datar(FchCef& f) {
        // The second exam stays undated between the two.
        f.Est.ValoresExame[0][0] = 45000;
        f.Est.ValoresExame[0][2] = 45002;
    }
    // A fake chart: counts its openings and runs what it is given.
    void Grafico(const QString& nome, std::function<void()> acao = {}) {
        // acao runs while the dialog is being created, before it is shown, so what it writes to
        // the parameters is already there when the record window goes on after the dialog.
        RegistrarJanela(nome, [this, nome, acao](QWidget* pai) {
            abertos_ << nome;
            if (acao) acao();
            return std::make_unique<QDialog>(pai);
        });
    }
    QStringList abertos_;
};

TEST_F(FchCefGrafico, CrescimStagesAndTexts) {
    // The first layout row is not a stage.
    Definicao("CRESCIM", {Layout('T', {{3, "02Titulo"}}), Layout('T', {{3, "01Primeiro"}}), Layout('T', {{3, "03Terceiro"}}),
                          Layout('T', {{5, "continua"}})});
    Grafico("FchCef1");
    // A dialog with no queued action now closes by itself; otherwise the fake chart would stay
    // open and the click would not return. It is switched back at the end so that later tests do
    // not inherit it.
    ModalTeste::FecharSemAcao(true);
    // Leftovers on purpose: "02Titulo" is the first row and so gives no stage 2, whose text must
    // come out empty and not "antigo".
    for (int k = 0; k <= 17; ++k) ParmStr[k] = "antigo";
    Abrir([&](FchCef& f) {
        EXPECT_TRUE(f.FrGraf->Visible());
        Datar(f);
        TabValoresExame& v = f.Est.ValoresExame;
        for (int j = 1; j <= 17; ++j) v[j][0] = 1;
        // Reached means above one half: 0.4 and 0.5 give 0, 0.6 gives 1, and 1.7 gives 1 and not
        // the 2 that rounding would.
        const float casos[] = {0.4f, 0.6f, 1.7f, 0.5f};
        for (int j = 1; j <= 4; ++j) v[j][0] = casos[j - 1];
        f.Grafico->click();
        EXPECT_EQ(abertos_, QStringList{"FchCef1"});
        EXPECT_EQ((std::array<int16_t, 4>{ParmInt[1], ParmInt[2], ParmInt[3], ParmInt[4]}),
                  (std::array<int16_t, 4>{0, 1, 1, 0}));
        EXPECT_EQ(ParmStr[1], "Primeiro");
        // A row without a number continues the stage before it, joined by a space.
        EXPECT_EQ(ParmStr[3], "Terceiro continua");
        EXPECT_EQ(ParmStr[2], "") << "older texts are not stages";
        EXPECT_EQ(ParmLng[0], 0);
        // The chart takes the cursor's column.
        f.LbCalc_Click(2 * 20 + 1);
        // 1000000 marks an empty value. The cursor's column, 2, is already in ParmLng when the
        // data are found incomplete, and a message takes the chart's place.
        v[5][2] = 1000000;
        f.Grafico->click();
        EXPECT_EQ(ParmLng[0], 2);
        EXPECT_EQ(abertos_.size(), 1) << "incomplete data: no chart";
        ASSERT_EQ(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(0), QStringList{"Dados da Curva de Crescimento incompletos."});
        f.Ok->click();
    });
    ModalTeste::FecharSemAcao(false);
}

// The bone-maturation chart leaves with the hourglass; the record window, active again,
// takes it off.
TEST_F(FchCefGrafico, TheMaturationChartUnloadsWithTheHourglass) {
    Definicao("CRESCIM", {Layout('T', {{3, "00Titulo"}}), Layout('T', {{3, "01Primeiro"}})});
    Abrir([&](FchCef& f) {
        Datar(f);
        f.Est.ValoresExame[1][0] = 1;
        int graficos = 0;
        // Both ways of closing are tried: the hourglass is off while the chart is open, on as soon
        // as it closes, and off again when the click on the record window's button returns.
        for (const bool porEsc : {false, true}) {
            ModalTeste::Enfileirar([&](QDialog& d) {
                auto* g = dynamic_cast<FchCef1*>(&d);
                ASSERT_NE(g, nullptr);
                ++graficos;
                EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
                if (porEsc) QTest::keyClick(g, Qt::Key_Escape);
                else g->Ok->click();
                ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
                EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            });
            f.Grafico->click();
            EXPECT_EQ(graficos, porEsc ? 2 : 1);
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        }
        f.Ok->click();
    });
}

TEST_F(FchCefGrafico, GvointerHandsBackAndMovimentDoesNot) {
    Definicao("GVOINTER", {Layout('V', {{3, "Um"}, {48, "@E"}, {52, "01"}})});
    Grafico("FchCef2", [] {
        ParmSng[51] = 3.5f;
        ParmSng[1] = 12.0f;
    });
    ModalTeste::FecharSemAcao(true);
    const QByteArray cefAntes = Ler(dados_ + "GVOINTER.CEF");
    Abrir([&](FchCef& f) {
        Datar(f);
        TabValoresExame& v = f.Est.ValoresExame;
        // With all values empty the chart is refused with a message, yet value 61 has become 0 by
        // then. Filling 93 and 94 after that is enough for the next click to open it.
        for (int i = 1; i <= 99; ++i) v[i][0] = 1000000;
        f.Grafico->click();
        EXPECT_TRUE(abertos_.isEmpty());
        EXPECT_EQ(Linhas(0), QStringList{QString::fromUtf8("Você ainda não importou os dados deste exame.")});
        EXPECT_EQ(v[61][0], 0.0f);
        v[93][0] = v[94][0] = 1;
        f.Grafico->click();
        EXPECT_EQ(abertos_, QStringList{"FchCef2"});
        EXPECT_EQ(v[51][0], 3.5f);
        EXPECT_EQ(f.LbCalc[1]->Caption(), "12,00") << "recomputed and refilled";
        EXPECT_TRUE(f.Alterado());
        f.Ok->click();
    });
    // Looked at only after Ok has closed the window, which is what saves.
    EXPECT_TRUE(QFile::exists(dados_ + "GVOINTER.CEF")) << "the values the chart changed are saved";
    EXPECT_NE(Ler(dados_ + "GVOINTER.CEF"), cefAntes);

    // The same steps with a chart that hands nothing back: it writes 99 to value 1, and the record
    // must still hold 5 and not count as changed.
    Definicao("MOVIMENT", {Layout('V', {{3, "Um"}, {48, "@E"}, {52, "01"}})});
    Grafico("FchCef3", [] { ParmSng[1] = 99; });
    Abrir([&](FchCef& f) {
        Datar(f);
        f.Est.ValoresExame[1][0] = 5;
        f.Grafico->click();
        EXPECT_EQ(abertos_.last(), "FchCef3");
        EXPECT_EQ(f.Est.ValoresExame[1][0], 5.0f);
        EXPECT_FALSE(f.Alterado());
        f.Ok->click();
    });
    ModalTeste::FecharSemAcao(false);
}

// Prints by the window's own path: F10, the choice of exams, then the spooled document. itens_ and
// marcas_ keep the choices as they were offered, before Imprimir changes them.
class FchCefImpressao : public FchCefGrafico {
protected:
    void TearDown() override {
        // The viewer set by Imprimir refers to a local of a call that has ended, so it must not
        // stay for another test.
        MostrarRelVid = nullptr;
        FchCefGrafico::TearDown();
    }
    // Prints to the screen with the exams ticked as marcar says; the spooled body lines.
    std::vector<LinhaRelatDoc> Imprimir(FchCef& f, const QString& marcar) {
        std::vector<LinhaRelatDoc> linhas;
        // Takes the place of the screen viewer: reads the spooled document and keeps the lines
        // after the first doc.titulos ones. Both this and the queued action must be in place
        // before F10, which runs the whole printout before returning.
        MostrarRelVid = [&] {
            RelatDocLido doc;
            if (LerRelatDoc(ArqRelatDoc(), doc)) linhas.assign(doc.linhas.begin() + doc.titulos, doc.linhas.end());
        };
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& p = dynamic_cast<PrnCol&>(d);
            for (size_t i = 0; i < p.Chk.size(); ++i) {
                // Appended and not reset, so a second call in one test adds to both; they are to
                // be checked after the first.
                itens_ << p.Chk[i]->Caption();
                marcas_ += p.Chk[i]->Value() ? "P" : ".";
                // Past the end of marcar, mid gives an empty string and the box is left unticked.
                p.Chk[i]->SetValue(marcar.mid(static_cast<int>(i), 1) == "P");
            }
            p.Video->click();
        });
        QTest::keyClick(&f, Qt::Key_F10);
        return linhas;
    }
    static QStringList Textos(const std::vector<LinhaRelatDoc>& l) {
        QStringList t;
        // One entry per line, in order, so an index found here also fits the spooled lines with
        // their colours.
        for (const auto& x : l) t << RTrimBr(x.texto);  // the spool pads to the report's width
        return t;
    }
    QStringList itens_;
    QString marcas_;
};

TEST_F(FchCefImpressao, OneExamWithItsDeviation) {
    Abrir([&](FchCef& f) {
        TabValoresExame& v = f.Est.ValoresExame;
        v[0][0] = 45000;
        v[0][1] = 45001;
        v[1][0] = 79.96f;
        // The two dated exams are offered ticked and the undated ones not. With both printed the
        // column setting is A70; a single exam, with its deviation, gives A76.
        auto linhas = Imprimir(f, "PP....");
        EXPECT_EQ(itens_, (QStringList{QString::fromUtf8("1º Exame 15/03/2023"), QString::fromUtf8("2º Exame 16/03/2023"),
                                       QString::fromUtf8("3º Exame "), QString::fromUtf8("4º Exame "),
                                       QString::fromUtf8("5º Exame "), QString::fromUtf8("Cálculo do Espaço Final")}));
        EXPECT_EQ(marcas_, "PP....");
        EXPECT_EQ(RelColunas[1], "A70");

        linhas = Imprimir(f, "P.....");
        EXPECT_EQ(RelColunas[1], "A76");
        const QStringList t = Textos(linhas);
        ASSERT_GE(t.size(), 4);
        EXPECT_EQ(t[0], QString(30, ' ') + "Data do Exame:  15/03/2023");
        EXPECT_EQ(t[1], QString(13, ' ') + "Sexo: M      Idade do Paciente:   12anos10m");
        // 79.96 against 82±1 is (79.96 - 82) / 1 = -2.04, printed as "-2,0dp". The row is 14 + 20
        // + 4 + 8 = 46 characters, then 12 for the value and 16 for the deviation: 74.
        const QString sna = QString::fromUtf8("SNA Ângulo SNA") + QString(20, ' ') + QString::fromUtf8("82±1") +
                            QString(8, ' ') + "     79,96  -2,0dp   --     ";
        EXPECT_EQ(sna.size(), 74);
        const int i = static_cast<int>(t.indexOf(RTrimBr(sna)));
        ASSERT_GE(i, 0) << t.join("\n").toStdString();
        EXPECT_EQ(linhas[i].texto.left(74), sna);
        EXPECT_EQ(linhas[i].frente, 128);
        EXPECT_EQ(linhas[i].fundo, 12648447);
        f.Ok->click();
    });
}

// On the printer the "T" and "t" rows and the closing "FINAL DA ANÁLISE" print in bold, the
// rest plain; the single exam's deviation takes 16 characters of the 76 of the line.
TEST_F(FchCefImpressao, TitleRowsPrintBoldAndWholeLinesOnThePrinter) {
    Definicao("STEINER", {Layout('T', {{3, "TITULO"}}), Layout('t', {{3, "subtitulo"}}),
                          Layout('i', {{3, QString::fromUtf8("SNA Ângulo SNA")}, {37, QString::fromUtf8("82±1")},
                                       {48, "@E"}, {52, "01"}}),
                          Layout('T', {{3, QString::fromUtf8("CÁLCULO DO ESPAÇO")}}),
                          Layout('V', {{3, "Depois"}, {48, "@E"}, {52, "01"}})});
    // The recorder has to be in place before the dimensions are read, so that they are its own.
    SurfaceGravacao& imp = ImpressoraTeste::UsarGravacao();
    LerDimImpressora();
    Abrir([&](FchCef& f) {
        f.Est.ValoresExame[0][0] = 45000;
        f.Est.ValoresExame[1][0] = 79.96f;
        ModalTeste::Enfileirar([](QDialog& d) {
            auto& p = dynamic_cast<PrnCol&>(d);
            for (size_t i = 0; i < p.Chk.size(); ++i) p.Chk[i]->SetValue(i == 0);
            p.Impressora->click();
        });
        imp.LimparOps();
        QTest::keyClick(&f, Qt::Key_F10);
        f.Ok->click();
    });
    // Keyed by the whole text: a line printed in pieces would not be found, which is how the test
    // proves whole lines. If a text came twice, the weight of the last would stand.
    std::map<QString, bool> negrito;
    for (const OpGravada& op : imp.DoTipo(OpGravada::Texto)) negrito[op.texto] = op.negrito;
    auto linha = [](const QString& texto) { return texto.leftJustified(76, ' '); };
    // 2 + 8 + 2 + 15 = 27 characters after the 46 of the subtitle make 73, which linha pads to 76
    // like the rest.
    const QString cab = QString(2, ' ') + QString::fromUtf8("1º Exame") + "  " + QString::fromUtf8("Desvio da Norma");
    const QString sna = QString::fromUtf8("SNA Ângulo SNA") + QString(20, ' ') + QString::fromUtf8("82±1") +
                        QString(8, ' ') + "     79,96  " + "-2,0dp   --     ";
    struct Caso {
        QString texto;
        bool bold;
    };
    for (const Caso& c : {Caso{linha("TITULO"), true}, Caso{linha(QString("subtitulo").leftJustified(46) + cab), true},
                          Caso{linha(sna), false}, Caso{linha(QString::fromUtf8("FINAL DA ANÁLISE")), true},
                          Caso{linha(QString(30, ' ') + "Data do Exame:  15/03/2023  "), false}}) {
        SCOPED_TRACE(c.texto.toStdString());
        ASSERT_TRUE(negrito.count(c.texto) == 1);
        EXPECT_EQ(negrito[c.texto], c.bold);
    }
    for (const auto& [texto, bold] : negrito) {
        EXPECT_FALSE(texto.contains("Depois"));
        if (texto.contains("Nome:") || texto.contains(QString::fromUtf8("Nº Cad:"))) EXPECT_FALSE(bold);
    }
    ImpressoraTeste::Restaurar();
}

// A single exam prints a deviation only from a value it shows: not for an empty value,
// nor from another exam's value when the chosen one has no date.
TEST_F(FchCefImpressao, NoDeviationWithoutAValueOfTheChosenExam) {
    // First case: exam 1 is printed and its value is empty. Second: exam 2 is printed, undated,
    // while 79.96 belongs to exam 1, which must lend neither its number nor its deviation.
    const struct {
        const char* caso;
        QString marcar;
        float sna1;
    } casos[] = {{"empty value", "P.....", SemValor}, {"chosen exam without a date", ".P....", 79.96f}};
    for (const auto& c : casos) {
        Abrir([&](FchCef& f) {
            TabValoresExame& v = f.Est.ValoresExame;
            v[0][0] = 45000;
            v[1][0] = c.sna1;
            f.MontGrade();
            if (c.sna1 == SemValor) EXPECT_EQ(Fundo(f, 0, 2), 0xFFFFFF) << "white on screen";
            const auto linhas = Imprimir(f, c.marcar);
            const QStringList t = Textos(linhas);
            // They stay at -1 when the row is missing, which the assertions catch before either
            // serves as an index.
            int sna = -1, titulo = -1;
            for (int i = 0; i < t.size(); ++i) {
                if (t[i].startsWith(QString::fromUtf8("SNA Ângulo SNA"))) sna = i;
                if (t[i].startsWith(QString::fromUtf8("ANÁLISE DE STEINER"))) titulo = i;
            }
            ASSERT_GE(sna, 0) << c.caso << "\n" << t.join("\n").toStdString();
            ASSERT_GE(titulo, 0) << c.caso;
            EXPECT_FALSE(t[sna].contains("dp")) << c.caso << ": " << t[sna].toStdString();
            EXPECT_FALSE(t[sna].contains("79,96")) << c.caso;
            // A row with a deviation has its own background; without one it must match the title
            // row's.
            EXPECT_EQ(linhas[sna].fundo, linhas[titulo].fundo) << c.caso << ": no band on paper";
            f.Ok->click();
        });
    }
}

// A norm between two values of the exam (V05@V06) whose bounds, from a damaged values file,
// sum or differ past a float's range gives no deviation on paper, as an empty bound.
TEST_F(FchCefImpressao, NoDeviationFromBoundsPastAFloatsRange) {
    GravarSteiner({Layout('T', {{3, "T"}}), Layout('i', {{3, "Entre"}, {37, "V05@V06"}, {48, "@E"}, {52, "20"}}),
                   Layout('T', {{3, QString::fromUtf8("FINAL DA ANÁLISE")}})});
    struct Caso {
        float v5, v6, v20;
        bool desvio;
    };
    // The norm is the middle of the bounds ± half their distance: (10 + 30) / 2 = 20 and (30 - 10)
    // / 2 = 10, so 0 is -2. A float ends near 3.4e38: in the second case the sum, 5.9e38, is past
    // it; in the third just the difference, 5.2e38; in the fourth the sum is 0 and the difference
    // 3.6e38.
    const Caso casos[] = {
        {10, 30, 0, true},  // 20 ± 10: two deviations below
        {3.0e38f, 2.9e38f, -40, false},
        {3.4e38f, -1.8e38f, -3.0e38f, false},
        {1.8e38f, -1.8e38f, -40, false},
    };
    Abrir([&](FchCef& f) {
        TabValoresExame& v = f.Est.ValoresExame;
        v[0][0] = 45000;
        for (const Caso& c : casos) {
            SCOPED_TRACE(testing::Message() << c.v5 << " @ " << c.v6 << ", value " << c.v20);
            v[5][0] = c.v5;
            v[6][0] = c.v6;
            v[20][0] = c.v20;
            const auto linhas = Imprimir(f, "P.....");
            const QStringList t = Textos(linhas);
            int entre = -1, titulo = -1;
            for (int i = 0; i < t.size(); ++i) {
                if (t[i].startsWith("Entre")) entre = i;
                if (t[i] == "T") titulo = i;
            }
            ASSERT_GE(entre, 0) << t.join("\n").toStdString();
            ASSERT_GE(titulo, 0) << t.join("\n").toStdString();
            EXPECT_EQ(t[entre].contains("dp"), c.desvio) << t[entre].toStdString();
            EXPECT_EQ(linhas[entre].fundo != linhas[titulo].fundo, c.desvio);
        }
        f.Ok->click();
    });
}

TEST_F(FchCefImpressao, SpaceSectionEndsAndBimlerBoxes) {
    Definicao("BIMLERII", {Layout('V', {{3, "Um"}, {48, "@E"}, {52, "01"}}),
                           Layout('T', {{3, QString::fromUtf8("CÁLCULO DO ESPAÇO")}}),
                           Layout('V', {{3, "Depois"}, {48, "@E"}, {52, "01"}})});
    Abrir([&](FchCef& f) {
        TabValoresExame& v = f.Est.ValoresExame;
        v[0][0] = 45000;
        // These values are choices counted from 1: 2 picks the second word of a box's list and 3
        // the third, hence "M / L", "MESO" and "POST".
        v[72][0] = 2;
        v[73][0] = 3;
        v[58][0] = 2;
        v[60][0] = 3;
        const QStringList t = Textos(Imprimir(f, "P....."));
        EXPECT_TRUE(t.contains(QString::fromUtf8("FINAL DA ANÁLISE")));
        for (const QString& l : t) EXPECT_FALSE(l.startsWith("Depois")) << "the rows after the section are not printed";
        QStringList caixas;
        for (const QString& l : t)
            if (l.startsWith("| ")) caixas << l;
        ASSERT_EQ(caixas.size(), 3);
        for (const QString& c : caixas) EXPECT_EQ(c.size(), 75) << c.toStdString();
        EXPECT_TRUE(caixas[0].contains("M / L"));
        EXPECT_TRUE(caixas[0].contains("MESO"));
        EXPECT_TRUE(caixas[2].contains("POST (Cl. II)"));
        EXPECT_TRUE(t.contains(QString(75, '-')));
        f.Ok->click();
    });
}

TEST(FchCefFmt, ValuesOfTheSummaryBoxes) {
    struct Caso {
        const char* padrao;
        int p;
        float v;
        const char* texto;
    };
    // With p above 0 the pattern is a list of p-character fields and v the field's number from 1:
    // in "DOLICO MESO   LEPTO" with 7, field 2 is characters 8 to 14, trimmed to "MESO". 0 and 4
    // fall outside the three fields of "DML" and give nothing. With p = 0 the pattern formats the
    // number, and an empty value gives nothing.
    const Caso casos[] = {
        {"DML", 1, 2, "M"},       {"DML", 1, 0, ""},           {"DML", 1, 4, ""},
        {"DOLICO MESO   LEPTO", 7, 2, "MESO"},                 {"PRE  PER  POST", 5, 3, "POST"},
        {"III I   II", 4, 3, "II"}, {"0.00mm", 0, 1.5f, "1,50mm"}, {"0.00mm", 0, 1000000, ""},
    };
    // A plain TEST has no fixture to choose the decimal sign.
    SepDecimal = ",";
    for (const Caso& c : casos)
        EXPECT_EQ(FchCef::FmtValorPrn(QString::fromUtf8(c.padrao), c.p, c.v), QString::fromUtf8(c.texto))
            << c.padrao << " " << c.v;
}

TEST_F(FchCefImpressao, PdfOnThePrinter) {
    QTemporaryDir pdf;
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
    ImpressoraTeste::Restaurar();
    PrnTwipsX = PrnTwipsY = 0;
    Abrir([&](FchCef& f) {
        f.Est.ValoresExame[0][0] = 45000;
        f.Est.ValoresExame[1][0] = 79.96f;
        // The boxes are left as offered, with the dated exam ticked.
        ModalTeste::Enfileirar([](QDialog& d) { dynamic_cast<PrnCol&>(d).Impressora->click(); });
        f.Im->click();
        Printer().EndDoc();
        f.Ok->click();
    });
    const QStringList arqs = QDir(pdf.path()).entryList({"*.pdf", "*.PDF"}, QDir::Files);
    // Unset before the assertions, so that a failure cannot leave it for later tests.
    qunsetenv("LUMENO_PRINT_TO");
    ImpressoraTeste::Restaurar();
    ASSERT_EQ(arqs.size(), 1);
    const QString txt = RodarPoppler("pdftotext", {"-layout", pdf.path() + "/" + arqs[0], "-"});
    for (const char* t : {"Nome: TESTE", "Nº Cad: 42", "79,96"}) EXPECT_TRUE(txt.contains(QString::fromUtf8(t))) << t;
}

}  // namespace
}  // namespace lumeno::teste
