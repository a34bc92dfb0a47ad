// Skeletal age by atlas: the atlas list and its start, the age text, the keys, what OK,
// Esc and Cancel store in ZUVID.IEP, where the window opens, and the printed report.
#include "atlas_fixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include "analyses/geometry/def_lines.h"
#include "base/text.h"
#include "fixtures/read_failures.h"
#include "fixtures/poppler.h"
#include "kit/control_helpers.h"
#include "platform/printer.h"
#include "register/data/patient_folders.h"
#include "register/procedures/form_opening.h"
#include "report/engine/relat.h"
#include "tools/world/analysis_world.h"

namespace lumeno::teste {
namespace {

// A part that is zero is left out, so 12 months gives only the year and 0 gives an empty text. One
// takes the singular form and more take the plural: 30 is 2 times 12 plus 6.
TEST(IdadeAtlasTexto, YearsAndMonthsInWords) {
    const struct {
        int meses;
        const char* texto;
    } casos[] = {{30, "2 Anos 6 Meses"}, {12, "1 Ano"}, {1, "1 Mes"}, {13, "1 Ano 1 Mes"}, {0, ""}, {216, "18 Anos"}};
    for (const auto& c : casos) EXPECT_EQ(IdadeAtlas(c.meses), U(c.texto)) << c.meses;
}

TEST_F(AtlasTeste, TheListHoldsTheSexsPicturesAndStartsNearestTheStoredAge) {
    const ListaAtlas l = MontListaAtlas("MPM");
    ASSERT_EQ(l.Qtd, 4);
    EXPECT_EQ((std::vector<int>{l.MesesAtlas[1], l.MesesAtlas[2], l.MesesAtlas[3], l.MesesAtlas[4]}),
              (std::vector<int>{96, 104, 120, 144}));
    // An age of 100 lies 4 months from both 96 and 104, and the earlier picture wins. 131 is 11
    // from 120 and 13 from 144, so it stays at 3, while 133 goes to 4. Ages outside the range take
    // the first or the last picture.
    const struct {
        int16_t guardada;
        int posicao;
    } casos[] = {{100, 1}, {0, 1}, {110, 2}, {999, 4}, {120, 3}, {131, 3}, {133, 4}};
    for (const auto& c : casos) EXPECT_EQ(PosicaoAtlas(l, c.guardada), c.posicao) << c.guardada;
    EXPECT_EQ(MontListaAtlas("MPF").Qtd, 1);
    // Positions count from 1, so 0 means that there is no picture to stand on.
    EXPECT_EQ(PosicaoAtlas(ListaAtlas{}, 50), 0);
}

TEST_F(AtlasTeste, ArrowKeysStepWithinTheAtlas) {
    // The atlas takes the stored age from ParmInt[1] and the exam's date from ParmLng[2], so both
    // are set before it is built. 100 months opens on picture 1, 96 months or 8 years.
    ParmInt[1] = 100;
    ParmLng[2] = DataNula;
    FchTra1 w;
    w.show();
    EXPECT_EQ(w.Hsc->value(), 1);
    EXPECT_EQ(w.PaTit->Caption(), U("8 Anos"));
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        int depois;
    } passos[] = {{Qt::Key_Left, Qt::NoModifier, 1},  {Qt::Key_Right, Qt::NoModifier, 2},
                  {Qt::Key_Right, Qt::NoModifier, 3}, {Qt::Key_Right, Qt::NoModifier, 4},
                  {Qt::Key_Right, Qt::NoModifier, 4}, {Qt::Key_Left, Qt::ShiftModifier, 4},
                  {Qt::Key_Left, Qt::NoModifier, 3}};
    for (const auto& p : passos) {
        QTest::keyClick(&w, p.tecla, p.mod);
        EXPECT_EQ(w.Hsc->value(), p.depois);
    }
    EXPECT_EQ(w.PaTit->Caption(), U("10 Anos"));
    // The lower-case file is found whatever its case: its picture is painted.
    w.Hsc->setValue(4);
    const QImage img = w.Pic->Imagem();
    // A point well inside the picture is compared with the corner: were nothing painted there,
    // both would show the same background.
    EXPECT_NE(img.pixelColor(img.width() / 2, img.height() * 3 / 4), img.pixelColor(0, 0));
    w.Ca_Click();
}

// The stored age of carpal exam 2 is entry 2 of record 42: bytes 822 and 823.
TEST_F(AtlasTeste, OkOrEscStoresThePictureShownForTheExamOnScreen) {
    for (const char* modo : {"OK", "Esc"}) {
        // The store is put back before each way of closing, otherwise the Esc pass would start
        // from what OK had written.
        Gravar(dados_ + "ZUVID.IEP", iep_);
        NaJanela([&](FchTra& w) {
            NoExameCarpal(w, 2, 2);
            ASSERT_TRUE(w.AnaliseGreulishPyle());
            // The answer is queued before the atlas is asked for, because the modal dialog does
            // not return until it is closed. The queued function runs inside it and closes it.
            ModalTeste::Enfileirar([modo](QDialog& d) {
                auto& a = dynamic_cast<FchTra1&>(d);
                QTest::keyClick(&a, Qt::Key_Right);
                if (QByteArray(modo) == "OK") a.Ok->click();
                else QTest::keyClick(&a, Qt::Key_Escape);
            });
            w.EditIdadeEsquelet();
        });
        QByteArray esperado = iep_;
        // Record 42 starts at byte 820, after 41 records of 20 bytes, and its second two-byte
        // entry is at 822. The stored 100 opens on the 96-month picture, and one step right gives
        // 104, which is 0x68, low byte first.
        esperado[822] = 0x68;
        esperado[823] = 0;
        EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), esperado) << modo;
        // Nothing left in the queue shows that the atlas did open and took its answer.
        EXPECT_EQ(ModalTeste::Pendentes(), 0);
    }
}

// The patient's record, whose sex chooses the atlas, failing to read as the atlas opens: said once
// with the register's file, no atlas of no sex is shown, and neither OK nor Esc stores an age.
TEST_F(AtlasTeste, APatientWhoseRecordCannotBeReadGetsNoAtlas) {
    const QString dat = dados_ + "ZUVID.DAT";
    for (const FalhaArq& f : FalhasArq()) {
        if (!f.leitura) continue;  // the register is held open: only its reads can fail
        for (const char* modo : {"OK", "Esc"}) {
            SCOPED_TRACE(f.nome + ", " + modo);
            Gravar(dados_ + "ZUVID.IEP", iep_);
            bool falhou = false;
            NaJanela([&](FchTra& w) {
                NoExameCarpal(w, 2, 2);
                ASSERT_TRUE(w.AnaliseGreulishPyle());
                // Cleared once the window is up on the exam, so that the count below covers only
                // the opening of the atlas.
                MsgTeste::Registros().clear();
                ModalTeste::Enfileirar([modo](QDialog& d) {
                    auto& a = dynamic_cast<FchTra1&>(d);
                    EXPECT_EQ(a.PaTit->Caption(), "") << "no atlas shown";
                    // The step and the close are made as with a working atlas: with no picture to
                    // show, they must not turn into an age.
                    QTest::keyClick(&a, Qt::Key_Right);
                    if (QByteArray(modo) == "OK") a.Ok->click();
                    else QTest::keyClick(&a, Qt::Key_Escape);
                });
                // Switched on only now, so that the first read of the register to fail is the one
                // made for the atlas and not one the window needed to get this far.
                f.ligar("ZUVID.DAT", 1);
                w.EditIdadeEsquelet();
                falhou = ParadaTeste::LeituraFalhou();
                ParadaTeste::Desligar();
                int ditas = 0;
                for (const MsgRegistro& m : MsgTeste::Registros())
                    if (m.linhas == QStringList({MsgErroVB(f.erro), dat})) ++ditas;
                // Exactly one message: the same failure must not be told again as the user steps
                // or closes.
                EXPECT_EQ(ditas, 1) << Msgs();
            });
            EXPECT_TRUE(falhou) << "the read did not fail";
            EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), iep_);
            ModalTeste::Limpar();
        }
    }
}

TEST_F(AtlasTeste, NothingIsStoredOnCancelConsultOnlyOrAnotherAnalysis) {
    const struct {
        const char* caso;
        int analise;
        bool consulta;
        bool cancelar;
        int registros;  // of the file: the patient's record is record 42
        // Whether the atlas is expected to open at all, kept apart from the store, which must be
        // unchanged in every row.
        bool abre;
    } casos[] = {{"cancel", 2, false, true, 50, true},
                 {"consult-only", 2, true, false, 50, true},
                 // Without stored ages the analysis is not offered: the window only reads them.
                 {"consult-only, the file short of the patient's record", 2, true, false, 10, false},
                 {"other analysis", 1, false, false, 50, false}};
    for (const auto& c : casos) {
        // With 10 records the file ends at byte 200, well before record 42 starts at 820, so this
        // patient has no stored ages in it.
        const QByteArray antes = iep_.left(c.registros * kTamRegIep);
        Gravar(dados_ + "ZUVID.IEP", antes);
        bool abriu = false;
        NaJanela([&](FchTra& w) {
            NoExameCarpal(w, 2, c.analise);
            // Made consult-only after the window is already open on the exam: the atlas may still
            // be looked at, but its OK stores nothing.
            if (c.consulta) FrmEditavel = 0;
            // Queued in every row, even where no atlas is expected, so that one opening by mistake
            // is noticed and closed instead of waiting for a user.
            ModalTeste::Enfileirar([&](QDialog& d) {
                abriu = true;
                auto& a = dynamic_cast<FchTra1&>(d);
                QTest::keyClick(&a, Qt::Key_Right);
                if (c.cancelar) a.Ca->click();
                else a.Ok->click();
            });
            // The atlas is asked for only when the analysis is offered, so in the last two rows
            // the queued answer is never taken.
            if (w.AnaliseGreulishPyle()) w.EditIdadeEsquelet();
        });
        // Editing is allowed again before the next row, which would otherwise run consult-only as
        // well.
        FrmEditavel = -1;
        EXPECT_EQ(abriu, c.abre) << c.caso;
        EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), antes) << c.caso;
        // Drops an answer no dialog took, which would otherwise be used by the first dialog of the
        // next row.
        ModalTeste::Limpar();
    }
}

// The stored ages read to decide whether the atlas analysis is offered: a failed read is said
// with its file and reason, and the store is left as it was.
TEST_F(AtlasTeste, StoredAgesThatCouldNotBeReadAreSaid) {
    for (const FalhaArq& f : FalhasArq()) {
        SCOPED_TRACE(f.nome);
        MsgTeste::Registros().clear();
        f.ligar("ZUVID.IEP", 1);
        // The body is empty because opening the window on this patient is enough to read the
        // stored ages.
        NaJanela([](FchTra&) {});
        // A refused open never gets as far as a read, so only the kinds that fail a read are asked
        // whether they did.
        const bool falhou = ParadaTeste::LeituraFalhou() || !f.leitura;
        ParadaTeste::Desligar();
        EXPECT_TRUE(falhou) << "the read failed";
        EXPECT_TRUE(ErroArqDito(dados_ + "ZUVID.IEP", f.erro)) << Msgs();
        EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), iep_);
    }
}

TEST_F(AtlasTeste, TheAtlasNeverOpensWhileTheWindowIsSettingUp) {
    bool abriu = false;
    NaJanela([&](FchTra& w) {
        NoExameCarpal(w, 2, 2);
        ModalTeste::Enfileirar([&](QDialog& d) {
            abriu = true;
            // Closes the atlas should it open after all, so that the test fails on abriu instead
            // of waiting in a modal dialog.
            d.reject();
        });
        // A tag on the analysis list marks it as being filled by the window itself. While the tag
        // is there, the choice is not taken as the user's and no atlas opens.
        w.CbAna->Tag = "X";
        w.EditIdadeEsquelet();
        w.CbAna->Tag.clear();
        EXPECT_FALSE(abriu);
        ModalTeste::Limpar();
        // Only carpal exams have it.
        w.OpRad[1]->SetValue(true);
        w.OpRad_Click(1);
        EXPECT_FALSE(w.AnaliseGreulishPyle());
    });
}

TEST_F(AtlasTeste, OpensBesideTheTracingWindowsRightEdge) {
    NaJanela([&](FchTra& w) {
        NoExameCarpal(w, 2, 2);
        w.move(40, 30);
        double esq = 0, topo = 0, larg = 0;
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& a = dynamic_cast<FchTra1&>(d);
            // The place is noted inside the dialog, as the atlas can no longer be asked once it
            // has closed.
            esq = a.Left();
            topo = a.Top();
            larg = (a.width() + 2.0 * LargBorda) * TwipsX;
            a.Ca->click();
        });
        w.EditIdadeEsquelet();
        // The outer width, borders included, is taken from the window's right edge, so the atlas
        // ends 90 twips inside that edge and starts 390 below the top. The tolerance of 15 twips
        // is one pixel at 96 dots per inch.
        EXPECT_NEAR(esq, w.Left() + w.LarguraExt() - larg - 90, 15);
        EXPECT_NEAR(topo, w.Top() + 390, 15);
    });
}

TEST_F(AtlasTeste, AnUnwritableStoreIsNamedAndChangesNothing) {
    QFile::remove(dados_ + "ZUVID.IEP");
    // A folder under the store's name cannot be opened as a file, whatever rights the test runs
    // with, so both reading and writing it fail.
    QDir().mkpath(dados_ + "ZUVID.IEP");
    NaJanela([&](FchTra& w) {
        NoExameCarpal(w, 2, 2);
        MsgTeste::Responder({"OK"});
        w.EditIdadeEsquelet();
    });
    bool nomeado = false;
    for (const MsgRegistro& m : MsgTeste::Registros()) nomeado = nomeado || m.linhas.join(' ').contains("ZUVID.IEP");
    EXPECT_TRUE(nomeado);
    EXPECT_TRUE(QFileInfo(dados_ + "ZUVID.IEP").isDir());
}

class AtlasSemSexo : public AtlasTeste {
protected:
    // Set in the constructor because gtest runs it before SetUp, so the value is there when the
    // base fixture prepares the patient.
    AtlasSemSexo() { sexo_ = 0; }
};

// An empty atlas has no age to give: OK leaves the stored one.
TEST_F(AtlasSemSexo, AnEmptyAtlasStoresNothing) {
    // The atlas is empty for two different reasons: first the patient has no sex to choose the
    // pictures by, then the sex is known but none of its pictures exist.
    for (int vez = 0; vez < 2; ++vez) {
        if (vez == 1) {
            // A boy's atlas with no boy's picture.
            for (const QString& n : QDir(prog_).entryList({"MPM*", "mpm*"})) QFile::remove(prog_ + n);
            // The record is read, changed and written back whole, so only the sex differs from the
            // first pass.
            RegCad r = LerRegCad(42);
            r.Sexo = 1;
            ASSERT_TRUE(GrvRegCad(42, r));
        }
        QString titulo;
        NaJanela([&](FchTra& w) {
            NoExameCarpal(w, 2, 2);
            ModalTeste::Enfileirar([&](QDialog& d) {
                auto& a = dynamic_cast<FchTra1&>(d);
                titulo = a.PaTit->Caption();
                EXPECT_EQ(a.Lista().Qtd, 0);
                a.Ok->click();
            });
            w.EditIdadeEsquelet();
        });
        EXPECT_EQ(titulo, "");
        // With an empty list OK has no month to store, and the earlier age must stay, not become
        // 0.
        EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), iep_) << vez;
    }
}

// Chosen in the analysis list, the carpal age analysis opens the atlas, known by its code
// whatever the table calls it. A switch of exam opens it again once that exam is read, with
// that exam's date.
TEST_F(AtlasTeste, TheCarpalAgeAnalysisOpensTheAtlasFromTheList) {
    // The English table names the analysis otherwise.
    QStringList linhas = mundo::LinhasDefinicao(4);
    // Both names are 15 characters long, the new one thanks to its trailing space, so the rest of
    // the definition line keeps its columns.
    for (QString& l : linhas)
        if (l.startsWith(U("Greulish e Pyle"))) l.replace(0, 15, "Bone Age Atlas ");
    Gravar(prog_ + "ANACAR-2.CAD", GravarLinhasDef(linhas));
    const struct {
        int idioma;
        const char* titulo;
    } casos[] = {{0, "Greulish e Pyle"}, {2, "Bone Age Atlas"}};
    for (const auto& c : casos) {
        // The language is set before the window opens, because the definitions are loaded at that
        // point: 0 uses the table as it stands, 2 the renamed one.
        NumIdioma = static_cast<int16_t>(c.idioma);
        Gravar(dados_ + "ZUVID.IEP", iep_);
        struct Abertura {
            int16_t idade;
            int32_t data;
        };
        std::vector<Abertura> aberturas;
        // Exam 1 answered as shown, exam 2 one picture on.
        auto atlas = [&](int passos) {
            // The step count is captured by value: the function runs after atlas has returned,
            // when a reference to its parameter would no longer be valid. The list of openings
            // outlives the window and is held by reference.
            return [&, passos](QDialog& d) {
                auto& a = dynamic_cast<FchTra1&>(d);
                // Noted as the atlas opens, before any key is pressed, so these are the age and
                // date the window handed over.
                aberturas.push_back({ParmInt[1], ParmLng[2]});
                for (int i = 0; i < passos; ++i) QTest::keyClick(&a, Qt::Key_Right);
                a.Ok->click();
            };
        };
        NaJanela([&](FchTra& w) {
            // Queued before the click, since choosing the carpal type selects the analysis and
            // opens the atlas within that same click.
            ModalTeste::Enfileirar(atlas(0));
            w.OpRad[4]->click();
            EXPECT_EQ(w.CbAna->Text(), U(c.titulo));
            ASSERT_EQ(aberturas.size(), 1u) << c.titulo;
            ModalTeste::Enfileirar(atlas(1));
            w.OpExa[2]->click();
            EXPECT_EQ(aberturas.size(), 2u) << c.titulo;
            // Another type's list has no atlas.
            w.OpRad[1]->click();
            EXPECT_EQ(aberturas.size(), 2u) << c.titulo;
        });
        // Checked again here because an ASSERT inside the lambda leaves only the lambda, and the
        // entries are indexed below.
        ASSERT_EQ(aberturas.size(), 2u) << c.titulo;
        EXPECT_EQ(aberturas[0].idade, 30) << c.titulo;
        EXPECT_EQ(aberturas[0].data, DiaDeData(QDate(2024, 1, 5))) << c.titulo;
        EXPECT_EQ(aberturas[1].idade, 100) << c.titulo;
        EXPECT_EQ(aberturas[1].data, DiaDeData(QDate(2025, 9, 15))) << c.titulo;
        QByteArray esperado = iep_;
        // OK stores the picture shown even when no key was pressed, so the 30 months of exam 1
        // become 96.
        esperado[41 * kTamRegIep] = 96;  // the youngest picture, nearest to 30 months
        esperado[822] = 0x68;
        EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), esperado) << c.titulo;
        ModalTeste::Limpar();
    }
    NumIdioma = 0;
}

// The window reopened on the exam and analysis it was closed on: the atlas opens as the
// window first shows, over the exam's picture, before anything else is asked of the window.
TEST_F(AtlasTeste, TheAtlasOpensAtFirstActivationWhenTheLastExamNamesIt) {
    // The file holds the type, the analysis title and the exam number on its first three lines:
    // here the carpal type with exam 2, then the same without a title, then a lateral exam with a
    // title its type does not have.
    const struct {
        const char* ult;
        bool abre;
    } casos[] = {{" 4 \r\nGreulish e Pyle\r\n 2 \r\n 0 \r\n", true},
                 {" 4 \r\n\r\n 2 \r\n 0 \r\n", false},  // no title: no analysis chosen
                 {" 1 \r\nGreulish e Pyle\r\n 1 \r\n 0 \r\n", false}};
    for (const auto& c : casos) {
        Gravar(dados_ + "ZUVID.IEP", iep_);
        Gravar(prog_ + "FCHTRA.ULT", c.ult);
        int aberturas = 0;
        int32_t data = 0;
        double esq = 0, topo = 0, larg = 0;
        bool naFrente = false;
        // The tracing window is the first dialog to open, so its answer is queued first. It
        // nevertheless expects the atlas to have been opened and answered already by the time it
        // runs.
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& w = dynamic_cast<FchTra&>(d);
            EXPECT_EQ(aberturas, c.abre ? 1 : 0) << c.ult;
            // Where no atlas opens, the noted place is still 0 and is compared with 0.
            EXPECT_NEAR(esq, c.abre ? w.Left() + w.LarguraExt() - larg - 90 : 0, 15) << c.ult;
            EXPECT_NEAR(topo, c.abre ? w.Top() + 390 : 0, 15) << c.ult;
            w.Ok->click();
        });
        // Taken only when the window opens the atlas by itself; in the other rows it stays queued
        // and is dropped at the end of the pass.
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& a = dynamic_cast<FchTra1&>(d);
            ++aberturas;
            data = ParmLng[2];
            naFrente = a.isVisible();
            esq = a.Left();
            topo = a.Top();
            larg = (a.width() + 2.0 * LargBorda) * TwipsX;
            QTest::keyClick(&a, Qt::Key_Right);
            a.Ok->click();
        });
        // Opened by name and not built directly, so that the window goes through its real first
        // showing, which is when the atlas has to come.
        FrmOpen("FchTra", "FchTra", nullptr);
        EXPECT_EQ(aberturas, c.abre ? 1 : 0) << c.ult;
        QByteArray esperado = iep_;
        if (c.abre) {
            EXPECT_TRUE(naFrente);
            EXPECT_EQ(data, DiaDeData(QDate(2025, 9, 15))) << c.ult;
            esperado[822] = 0x68;
        }
        EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), esperado) << c.ult;
        ModalTeste::Limpar();
    }
}

// The report: one page with the patient's lines and image A of the exam the atlas came from.
TEST_F(AtlasTeste, TheReportPrintsTheExamsPictureAndTheAges) {
    QTemporaryDir pdf;
    // Sends the printer's output to PDF files in a temporary folder. It is set before the
    // printer's dimensions are read, so that they belong to this output.
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
    ImpressoraTeste::Restaurar();
    PrnTwipsX = PrnTwipsY = 0;
    LerDimImpressora();
    NaJanela([&](FchTra& w) {
        NoExameCarpal(w, 2, 2);
        // Answers the question of where the report should go, which comes up when the print button
        // is clicked.
        MsgTeste::Responder({"Impressora"});
        ModalTeste::Enfileirar([](QDialog& d) {
            auto& a = dynamic_cast<FchTra1&>(d);
            a.Hsc->setValue(4);
            a.Im->click();
            // Closed with Cancel after printing: the report shows the picture on screen, 144
            // months, whether or not that age is stored.
            a.Ca->click();
        });
        w.EditIdadeEsquelet();
    });
    // The document has to be ended before the folder is listed, because the PDF is complete only
    // then.
    Printer().EndDoc();
    const QStringList arqs = QDir(pdf.path()).entryList({"*.pdf", "*.PDF"}, QDir::Files);
    // Removed before the assertions, which may end the test early, so that later tests do not
    // print into a folder that is gone.
    qunsetenv("LUMENO_PRINT_TO");
    ImpressoraTeste::Restaurar();
    ASSERT_EQ(arqs.size(), 1);
    const QString arq = pdf.path() + "/" + arqs[0];
    EXPECT_TRUE(RodarPoppler("pdfinfo", {arq}).contains(QRegularExpression("Pages:\\s+1\\b")));
    QString txt = RodarPoppler("pdftotext", {"-layout", arq, "-"});
    // The layout option pads columns with spaces, so runs of them are reduced to one before the
    // lines are searched.
    txt.replace(QRegularExpression(" +"), " ");
    // Born on 10 March 2014 and examined on 15 September 2025, the patient is 11 years and 6
    // months old. The skeletal age is that of picture 4, 144 months.
    for (const char* t : {"LAUDO DE IDADE ESQUELÉTICA", "Pag: 1", "Data Nasc: 10/03/2014", "Sexo: M",
                          "Idade Cronológica: 11 Anos 6 Meses", "Idade Esquelética: 12 Anos"})
        EXPECT_TRUE(txt.contains(U(t))) << t << "\n" << txt.toStdString();
    const QStringList imagens = RodarPoppler("pdfimages", {"-list", arq}).split('\n', Qt::SkipEmptyParts);
    // The listing has two header lines and then one line for each image, so three lines mean
    // exactly one picture on the page.
    ASSERT_EQ(imagens.size(), 3) << imagens.join('\n').toStdString();
    const QStringList campos = imagens[2].simplified().split(' ');
    // page num type width height ... x-ppi y-ppi
    EXPECT_EQ(campos.value(3), "300");
    EXPECT_EQ(campos.value(4), "400");
    // Field 12 is the horizontal resolution. 300 pixels at 68 per inch make a picture about 4.4
    // inches wide, so this checks its printed size.
    EXPECT_EQ(campos.value(12), "68") << imagens[2].toStdString();
}

TEST_F(AtlasTeste, TheReportWithoutAPictureKeepsItsText) {
    // Q is the 17th letter, which matches the exam number 17 given to the atlas below: this is the
    // picture the report would look for.
    QFile::remove(GetDirPac(dados_, 42) + "00042-Q.JPG");
    QTemporaryDir pdf;
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
    ImpressoraTeste::Restaurar();
    PrnTwipsX = PrnTwipsY = 0;
    LerDimImpressora();
    // No stored age, so the atlas starts on its first picture, 96 months, and the report is
    // expected to say 8 years.
    ParmInt[1] = 0;
    ParmLng[2] = DiaDeData(QDate(2025, 9, 15));
    {
        FchTra1 a;
        a.ExameImpresso = 17;
        MsgTeste::Responder({"Impressora"});
        a.Im_Click();
    }
    Printer().EndDoc();
    const QStringList arqs = QDir(pdf.path()).entryList({"*.pdf", "*.PDF"}, QDir::Files);
    qunsetenv("LUMENO_PRINT_TO");
    ImpressoraTeste::Restaurar();
    ASSERT_EQ(arqs.size(), 1);
    const QString arq = pdf.path() + "/" + arqs[0];
    // Only the two header lines are left, so no image was printed, while the text below must still
    // be there.
    EXPECT_EQ(RodarPoppler("pdfimages", {"-list", arq}).split('\n', Qt::SkipEmptyParts).size(), 2);
    EXPECT_TRUE(RodarPoppler("pdftotext", {arq, "-"}).contains(U("Idade Esquelética: 8 Anos")));
}

}  // namespace
}  // namespace lumeno::teste
