#include "register/procedures/form_opening.h"
// Skeletal age by atlas: the atlas list and its start, the age text, the keys, what OK,
#include "register/procedures/form_opening.h"
// Esc and Cancel store in ZUVID.IEP, where the window opens, and the printed report.
#include "register/procedures/form_opening.h"
#include "atlas_fixture.h"
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
#include <QDir>
#include "register/procedures/form_opening.h"
#include <QRegularExpression>
#include "register/procedures/form_opening.h"
#include <QTest>
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
#include "fixtures/poppler.h"
#include "register/procedures/form_opening.h"
#include "platform/printer.h"
#include "register/procedures/form_opening.h"
#include "register/data/patient_folders.h"
#include "register/procedures/form_opening.h"
#include "report/engine/relat.h"
#include "register/procedures/form_opening.h"
#include "kit/control_helpers.h"
#include "register/procedures/form_opening.h"
#include "analyses/geometry/def_lines.h"
#include "register/procedures/form_opening.h"
#include "tools/world/analysis_world.h"
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
namespace lumeno::teste {
#include "register/procedures/form_opening.h"
namespace {
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
QString U(const char* s) { return QString::fromUtf8(s); }
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST(IdadeAtlasTexto, YearsAndMonthsInWords) {
#include "register/procedures/form_opening.h"
    const struct {
#include "register/procedures/form_opening.h"
        int meses;
#include "register/procedures/form_opening.h"
        const char* texto;
#include "register/procedures/form_opening.h"
    } casos[] = {{30, "2 Anos 6 Meses"}, {12, "1 Ano"}, {1, "1 Mes"}, {13, "1 Ano 1 Mes"}, {0, ""}, {216, "18 Anos"}};
#include "register/procedures/form_opening.h"
    for (const auto& c : casos) EXPECT_EQ(IdadeAtlas(c.meses), U(c.texto)) << c.meses;
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(AtlasTeste, TheListHoldsTheSexsPicturesAndStartsNearestTheStoredAge) {
#include "register/procedures/form_opening.h"
    const ListaAtlas l = MontListaAtlas("MPM");
#include "register/procedures/form_opening.h"
    ASSERT_EQ(l.Qtd, 4);
#include "register/procedures/form_opening.h"
    EXPECT_EQ((std::vector<int>{l.MesesAtlas[1], l.MesesAtlas[2], l.MesesAtlas[3], l.MesesAtlas[4]}),
#include "register/procedures/form_opening.h"
              (std::vector<int>{96, 104, 120, 144}));
#include "register/procedures/form_opening.h"
    const struct {
#include "register/procedures/form_opening.h"
        int16_t guardada;
#include "register/procedures/form_opening.h"
        int posicao;
#include "register/procedures/form_opening.h"
    } casos[] = {{100, 1}, {0, 1}, {110, 2}, {999, 4}, {120, 3}, {131, 3}, {133, 4}};
#include "register/procedures/form_opening.h"
    for (const auto& c : casos) EXPECT_EQ(PosicaoAtlas(l, c.guardada), c.posicao) << c.guardada;
#include "register/procedures/form_opening.h"
    EXPECT_EQ(MontListaAtlas("MPF").Qtd, 1);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(PosicaoAtlas(ListaAtlas{}, 50), 0);
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(AtlasTeste, ArrowKeysStepWithinTheAtlas) {
#include "register/procedures/form_opening.h"
    ParmInt[1] = 100;
#include "register/procedures/form_opening.h"
    ParmLng[2] = DataNula;
#include "register/procedures/form_opening.h"
    FchTra1 w;
#include "register/procedures/form_opening.h"
    w.show();
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.Hsc->value(), 1);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.PaTit->Caption(), U("8 Anos"));
#include "register/procedures/form_opening.h"
    const struct {
#include "register/procedures/form_opening.h"
        Qt::Key tecla;
#include "register/procedures/form_opening.h"
        Qt::KeyboardModifiers mod;
#include "register/procedures/form_opening.h"
        int depois;
#include "register/procedures/form_opening.h"
    } passos[] = {{Qt::Key_Left, Qt::NoModifier, 1},  {Qt::Key_Right, Qt::NoModifier, 2},
#include "register/procedures/form_opening.h"
                  {Qt::Key_Right, Qt::NoModifier, 3}, {Qt::Key_Right, Qt::NoModifier, 4},
#include "register/procedures/form_opening.h"
                  {Qt::Key_Right, Qt::NoModifier, 4}, {Qt::Key_Left, Qt::ShiftModifier, 4},
#include "register/procedures/form_opening.h"
                  {Qt::Key_Left, Qt::NoModifier, 3}};
#include "register/procedures/form_opening.h"
    for (const auto& p : passos) {
#include "register/procedures/form_opening.h"
        QTest::keyClick(&w, p.tecla, p.mod);
#include "register/procedures/form_opening.h"
        EXPECT_EQ(w.Hsc->value(), p.depois);
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.PaTit->Caption(), U("10 Anos"));
#include "register/procedures/form_opening.h"
    // The lower-case file is found whatever its case: its picture is painted.
#include "register/procedures/form_opening.h"
    w.Hsc->setValue(4);
#include "register/procedures/form_opening.h"
    const QImage img = w.Pic->Imagem();
#include "register/procedures/form_opening.h"
    EXPECT_NE(img.pixelColor(img.width() / 2, img.height() * 3 / 4), img.pixelColor(0, 0));
#include "register/procedures/form_opening.h"
    w.Ca_Click();
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// The stored age of carpal exam 2 is entry 2 of record 42: bytes 822 and 823.
#include "register/procedures/form_opening.h"
TEST_F(AtlasTeste, OkOrEscStoresThePictureShownForTheExamOnScreen) {
#include "register/procedures/form_opening.h"
    for (const char* modo : {"OK", "Esc"}) {
#include "register/procedures/form_opening.h"
        Gravar(dados_ + "ZUVID.IEP", iep_);
#include "register/procedures/form_opening.h"
        NaJanela([&](FchTra& w) {
#include "register/procedures/form_opening.h"
            NoExameCarpal(w, 2, 2);
#include "register/procedures/form_opening.h"
            ASSERT_TRUE(w.AnaliseGreulishPyle());
#include "register/procedures/form_opening.h"
            ModalTeste::Enfileirar([modo](QDialog& d) {
#include "register/procedures/form_opening.h"
                auto& a = dynamic_cast<FchTra1&>(d);
#include "register/procedures/form_opening.h"
                QTest::keyClick(&a, Qt::Key_Right);
#include "register/procedures/form_opening.h"
                if (QByteArray(modo) == "OK") a.Ok->click();
#include "register/procedures/form_opening.h"
                else QTest::keyClick(&a, Qt::Key_Escape);
#include "register/procedures/form_opening.h"
            });
#include "register/procedures/form_opening.h"
            w.EditIdadeEsquelet();
#include "register/procedures/form_opening.h"
        });
#include "register/procedures/form_opening.h"
        QByteArray esperado = iep_;
#include "register/procedures/form_opening.h"
        esperado[822] = 0x68;
#include "register/procedures/form_opening.h"
        esperado[823] = 0;
#include "register/procedures/form_opening.h"
        EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), esperado) << modo;
#include "register/procedures/form_opening.h"
        EXPECT_EQ(ModalTeste::Pendentes(), 0);
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(AtlasTeste, NothingIsStoredOnCancelConsultOnlyOrAnotherAnalysis) {
#include "register/procedures/form_opening.h"
    const struct {
#include "register/procedures/form_opening.h"
        const char* caso;
#include "register/procedures/form_opening.h"
        int analise;
#include "register/procedures/form_opening.h"
        bool consulta;
#include "register/procedures/form_opening.h"
        bool cancelar;
#include "register/procedures/form_opening.h"
    } casos[] = {{"cancel", 2, false, true}, {"consult-only", 2, true, false}, {"other analysis", 1, false, false}};
#include "register/procedures/form_opening.h"
    for (const auto& c : casos) {
#include "register/procedures/form_opening.h"
        bool abriu = false;
#include "register/procedures/form_opening.h"
        NaJanela([&](FchTra& w) {
#include "register/procedures/form_opening.h"
            NoExameCarpal(w, 2, c.analise);
#include "register/procedures/form_opening.h"
            if (c.consulta) FrmEditavel = 0;
#include "register/procedures/form_opening.h"
            ModalTeste::Enfileirar([&](QDialog& d) {
#include "register/procedures/form_opening.h"
                abriu = true;
#include "register/procedures/form_opening.h"
                auto& a = dynamic_cast<FchTra1&>(d);
#include "register/procedures/form_opening.h"
                QTest::keyClick(&a, Qt::Key_Right);
#include "register/procedures/form_opening.h"
                if (c.cancelar) a.Ca->click();
#include "register/procedures/form_opening.h"
                else a.Ok->click();
#include "register/procedures/form_opening.h"
            });
#include "register/procedures/form_opening.h"
            if (w.AnaliseGreulishPyle()) w.EditIdadeEsquelet();
#include "register/procedures/form_opening.h"
        });
#include "register/procedures/form_opening.h"
        FrmEditavel = -1;
#include "register/procedures/form_opening.h"
        EXPECT_EQ(abriu, c.analise == 2) << c.caso;
#include "register/procedures/form_opening.h"
        EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), iep_) << c.caso;
#include "register/procedures/form_opening.h"
        ModalTeste::Limpar();
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(AtlasTeste, TheAtlasNeverOpensWhileTheWindowIsSettingUp) {
#include "register/procedures/form_opening.h"
    bool abriu = false;
#include "register/procedures/form_opening.h"
    NaJanela([&](FchTra& w) {
#include "register/procedures/form_opening.h"
        NoExameCarpal(w, 2, 2);
#include "register/procedures/form_opening.h"
        ModalTeste::Enfileirar([&](QDialog& d) {
#include "register/procedures/form_opening.h"
            abriu = true;
#include "register/procedures/form_opening.h"
            d.reject();
#include "register/procedures/form_opening.h"
        });
#include "register/procedures/form_opening.h"
        w.CbAna->Tag = "X";
#include "register/procedures/form_opening.h"
        w.EditIdadeEsquelet();
#include "register/procedures/form_opening.h"
        w.CbAna->Tag.clear();
#include "register/procedures/form_opening.h"
        EXPECT_FALSE(abriu);
#include "register/procedures/form_opening.h"
        ModalTeste::Limpar();
#include "register/procedures/form_opening.h"
        // Only carpal exams have it.
#include "register/procedures/form_opening.h"
        w.OpRad[1]->SetValue(true);
#include "register/procedures/form_opening.h"
        w.OpRad_Click(1);
#include "register/procedures/form_opening.h"
        EXPECT_FALSE(w.AnaliseGreulishPyle());
#include "register/procedures/form_opening.h"
    });
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(AtlasTeste, OpensBesideTheTracingWindowsRightEdge) {
#include "register/procedures/form_opening.h"
    NaJanela([&](FchTra& w) {
#include "register/procedures/form_opening.h"
        NoExameCarpal(w, 2, 2);
#include "register/procedures/form_opening.h"
        w.move(40, 30);
#include "register/procedures/form_opening.h"
        double esq = 0, topo = 0, larg = 0;
#include "register/procedures/form_opening.h"
        ModalTeste::Enfileirar([&](QDialog& d) {
#include "register/procedures/form_opening.h"
            auto& a = dynamic_cast<FchTra1&>(d);
#include "register/procedures/form_opening.h"
            esq = a.Left();
#include "register/procedures/form_opening.h"
            topo = a.Top();
#include "register/procedures/form_opening.h"
            larg = (a.width() + 2.0 * LargBorda) * TwipsX;
#include "register/procedures/form_opening.h"
            a.Ca->click();
#include "register/procedures/form_opening.h"
        });
#include "register/procedures/form_opening.h"
        w.EditIdadeEsquelet();
#include "register/procedures/form_opening.h"
        EXPECT_NEAR(esq, w.Left() + w.LarguraExt() - larg - 90, 15);
#include "register/procedures/form_opening.h"
        EXPECT_NEAR(topo, w.Top() + 390, 15);
#include "register/procedures/form_opening.h"
    });
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(AtlasTeste, AnUnwritableStoreIsNamedAndChangesNothing) {
#include "register/procedures/form_opening.h"
    QFile::remove(dados_ + "ZUVID.IEP");
#include "register/procedures/form_opening.h"
    QDir().mkpath(dados_ + "ZUVID.IEP");
#include "register/procedures/form_opening.h"
    NaJanela([&](FchTra& w) {
#include "register/procedures/form_opening.h"
        NoExameCarpal(w, 2, 2);
#include "register/procedures/form_opening.h"
        MsgTeste::Responder({"OK"});
#include "register/procedures/form_opening.h"
        w.EditIdadeEsquelet();
#include "register/procedures/form_opening.h"
    });
#include "register/procedures/form_opening.h"
    bool nomeado = false;
#include "register/procedures/form_opening.h"
    for (const MsgRegistro& m : MsgTeste::Registros()) nomeado = nomeado || m.linhas.join(' ').contains("ZUVID.IEP");
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(nomeado);
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(QFileInfo(dados_ + "ZUVID.IEP").isDir());
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
class AtlasSemSexo : public AtlasTeste {
#include "register/procedures/form_opening.h"
protected:
#include "register/procedures/form_opening.h"
    AtlasSemSexo() { sexo_ = 0; }
#include "register/procedures/form_opening.h"
};
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// An empty atlas has no age to give: OK leaves the stored one.
#include "register/procedures/form_opening.h"
TEST_F(AtlasSemSexo, AnEmptyAtlasStoresNothing) {
#include "register/procedures/form_opening.h"
    for (int vez = 0; vez < 2; ++vez) {
#include "register/procedures/form_opening.h"
        if (vez == 1) {
#include "register/procedures/form_opening.h"
            // A boy's atlas with no boy's picture.
#include "register/procedures/form_opening.h"
            for (const QString& n : QDir(prog_).entryList({"MPM*", "mpm*"})) QFile::remove(prog_ + n);
#include "register/procedures/form_opening.h"
            RegCad r = LerRegCad(42);
#include "register/procedures/form_opening.h"
            r.Sexo = 1;
#include "register/procedures/form_opening.h"
            ASSERT_TRUE(GrvRegCad(42, r));
#include "register/procedures/form_opening.h"
        }
#include "register/procedures/form_opening.h"
        QString titulo;
#include "register/procedures/form_opening.h"
        NaJanela([&](FchTra& w) {
#include "register/procedures/form_opening.h"
            NoExameCarpal(w, 2, 2);
#include "register/procedures/form_opening.h"
            ModalTeste::Enfileirar([&](QDialog& d) {
#include "register/procedures/form_opening.h"
                auto& a = dynamic_cast<FchTra1&>(d);
#include "register/procedures/form_opening.h"
                titulo = a.PaTit->Caption();
#include "register/procedures/form_opening.h"
                EXPECT_EQ(a.Lista().Qtd, 0);
#include "register/procedures/form_opening.h"
                a.Ok->click();
#include "register/procedures/form_opening.h"
            });
#include "register/procedures/form_opening.h"
            w.EditIdadeEsquelet();
#include "register/procedures/form_opening.h"
        });
#include "register/procedures/form_opening.h"
        EXPECT_EQ(titulo, "");
#include "register/procedures/form_opening.h"
        EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), iep_) << vez;
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// Chosen in the analysis list, the carpal age analysis opens the atlas, known by its code
#include "register/procedures/form_opening.h"
// whatever the table calls it. A switch of exam opens it again once that exam is read, with
#include "register/procedures/form_opening.h"
// that exam's date.
#include "register/procedures/form_opening.h"
TEST_F(AtlasTeste, TheCarpalAgeAnalysisOpensTheAtlasFromTheList) {
#include "register/procedures/form_opening.h"
    // The English table names the analysis otherwise.
#include "register/procedures/form_opening.h"
    QStringList linhas = mundo::LinhasDefinicao(4);
#include "register/procedures/form_opening.h"
    for (QString& l : linhas)
#include "register/procedures/form_opening.h"
        if (l.startsWith(U("Greulish e Pyle"))) l.replace(0, 15, "Bone Age Atlas ");
#include "register/procedures/form_opening.h"
    Gravar(prog_ + "ANACAR-2.CAD", GravarLinhasDef(linhas));
#include "register/procedures/form_opening.h"
    const struct {
#include "register/procedures/form_opening.h"
        int idioma;
#include "register/procedures/form_opening.h"
        const char* titulo;
#include "register/procedures/form_opening.h"
    } casos[] = {{0, "Greulish e Pyle"}, {2, "Bone Age Atlas"}};
#include "register/procedures/form_opening.h"
    for (const auto& c : casos) {
#include "register/procedures/form_opening.h"
        NumIdioma = static_cast<int16_t>(c.idioma);
#include "register/procedures/form_opening.h"
        Gravar(dados_ + "ZUVID.IEP", iep_);
#include "register/procedures/form_opening.h"
        struct Abertura {
#include "register/procedures/form_opening.h"
            int16_t idade;
#include "register/procedures/form_opening.h"
            int32_t data;
#include "register/procedures/form_opening.h"
        };
#include "register/procedures/form_opening.h"
        std::vector<Abertura> aberturas;
#include "register/procedures/form_opening.h"
        // Exam 1 answered as shown, exam 2 one picture on.
#include "register/procedures/form_opening.h"
        auto atlas = [&](int passos) {
#include "register/procedures/form_opening.h"
            return [&, passos](QDialog& d) {
#include "register/procedures/form_opening.h"
                auto& a = dynamic_cast<FchTra1&>(d);
#include "register/procedures/form_opening.h"
                aberturas.push_back({ParmInt[1], ParmLng[2]});
#include "register/procedures/form_opening.h"
                for (int i = 0; i < passos; ++i) QTest::keyClick(&a, Qt::Key_Right);
#include "register/procedures/form_opening.h"
                a.Ok->click();
#include "register/procedures/form_opening.h"
            };
#include "register/procedures/form_opening.h"
        };
#include "register/procedures/form_opening.h"
        NaJanela([&](FchTra& w) {
#include "register/procedures/form_opening.h"
            ModalTeste::Enfileirar(atlas(0));
#include "register/procedures/form_opening.h"
            w.OpRad[4]->click();
#include "register/procedures/form_opening.h"
            EXPECT_EQ(w.CbAna->Text(), U(c.titulo));
#include "register/procedures/form_opening.h"
            ASSERT_EQ(aberturas.size(), 1u) << c.titulo;
#include "register/procedures/form_opening.h"
            ModalTeste::Enfileirar(atlas(1));
#include "register/procedures/form_opening.h"
            w.OpExa[2]->click();
#include "register/procedures/form_opening.h"
            EXPECT_EQ(aberturas.size(), 2u) << c.titulo;
#include "register/procedures/form_opening.h"
            // Another type's list has no atlas.
#include "register/procedures/form_opening.h"
            w.OpRad[1]->click();
#include "register/procedures/form_opening.h"
            EXPECT_EQ(aberturas.size(), 2u) << c.titulo;
#include "register/procedures/form_opening.h"
        });
#include "register/procedures/form_opening.h"
        ASSERT_EQ(aberturas.size(), 2u) << c.titulo;
#include "register/procedures/form_opening.h"
        EXPECT_EQ(aberturas[0].idade, 30) << c.titulo;
#include "register/procedures/form_opening.h"
        EXPECT_EQ(aberturas[0].data, DiaDeData(QDate(2024, 1, 5))) << c.titulo;
#include "register/procedures/form_opening.h"
        EXPECT_EQ(aberturas[1].idade, 100) << c.titulo;
#include "register/procedures/form_opening.h"
        EXPECT_EQ(aberturas[1].data, DiaDeData(QDate(2025, 9, 15))) << c.titulo;
#include "register/procedures/form_opening.h"
        QByteArray esperado = iep_;
#include "register/procedures/form_opening.h"
        esperado[41 * kTamRegIep] = 96;  // the youngest picture, nearest to 30 months
#include "register/procedures/form_opening.h"
        esperado[822] = 0x68;
#include "register/procedures/form_opening.h"
        EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), esperado) << c.titulo;
#include "register/procedures/form_opening.h"
        ModalTeste::Limpar();
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    NumIdioma = 0;
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// The window reopened on the exam and analysis it was closed on: the atlas opens as the
#include "register/procedures/form_opening.h"
// window first shows, over the exam's picture, before anything else is asked of the window.
#include "register/procedures/form_opening.h"
TEST_F(AtlasTeste, TheAtlasOpensAtFirstActivationWhenTheLastExamNamesIt) {
#include "register/procedures/form_opening.h"
    const struct {
#include "register/procedures/form_opening.h"
        const char* ult;
#include "register/procedures/form_opening.h"
        bool abre;
#include "register/procedures/form_opening.h"
    } casos[] = {{" 4 \r\nGreulish e Pyle\r\n 2 \r\n 0 \r\n", true},
#include "register/procedures/form_opening.h"
                 {" 4 \r\n\r\n 2 \r\n 0 \r\n", false},  // no title: no analysis chosen
#include "register/procedures/form_opening.h"
                 {" 1 \r\nGreulish e Pyle\r\n 1 \r\n 0 \r\n", false}};
#include "register/procedures/form_opening.h"
    for (const auto& c : casos) {
#include "register/procedures/form_opening.h"
        Gravar(dados_ + "ZUVID.IEP", iep_);
#include "register/procedures/form_opening.h"
        Gravar(prog_ + "FCHTRA.ULT", c.ult);
#include "register/procedures/form_opening.h"
        int aberturas = 0;
#include "register/procedures/form_opening.h"
        int32_t data = 0;
#include "register/procedures/form_opening.h"
        double esq = 0, topo = 0, larg = 0;
#include "register/procedures/form_opening.h"
        bool naFrente = false;
#include "register/procedures/form_opening.h"
        ModalTeste::Enfileirar([&](QDialog& d) {
#include "register/procedures/form_opening.h"
            auto& w = dynamic_cast<FchTra&>(d);
#include "register/procedures/form_opening.h"
            EXPECT_EQ(aberturas, c.abre ? 1 : 0) << c.ult;
#include "register/procedures/form_opening.h"
            EXPECT_NEAR(esq, c.abre ? w.Left() + w.LarguraExt() - larg - 90 : 0, 15) << c.ult;
#include "register/procedures/form_opening.h"
            EXPECT_NEAR(topo, c.abre ? w.Top() + 390 : 0, 15) << c.ult;
#include "register/procedures/form_opening.h"
            w.Ok->click();
#include "register/procedures/form_opening.h"
        });
#include "register/procedures/form_opening.h"
        ModalTeste::Enfileirar([&](QDialog& d) {
#include "register/procedures/form_opening.h"
            auto& a = dynamic_cast<FchTra1&>(d);
#include "register/procedures/form_opening.h"
            ++aberturas;
#include "register/procedures/form_opening.h"
            data = ParmLng[2];
#include "register/procedures/form_opening.h"
            naFrente = a.isVisible();
#include "register/procedures/form_opening.h"
            esq = a.Left();
#include "register/procedures/form_opening.h"
            topo = a.Top();
#include "register/procedures/form_opening.h"
            larg = (a.width() + 2.0 * LargBorda) * TwipsX;
#include "register/procedures/form_opening.h"
            QTest::keyClick(&a, Qt::Key_Right);
#include "register/procedures/form_opening.h"
            a.Ok->click();
#include "register/procedures/form_opening.h"
        });
#include "register/procedures/form_opening.h"
        FrmOpen("FchTra", "FchTra", nullptr);
#include "register/procedures/form_opening.h"
        EXPECT_EQ(aberturas, c.abre ? 1 : 0) << c.ult;
#include "register/procedures/form_opening.h"
        QByteArray esperado = iep_;
#include "register/procedures/form_opening.h"
        if (c.abre) {
#include "register/procedures/form_opening.h"
            EXPECT_TRUE(naFrente);
#include "register/procedures/form_opening.h"
            EXPECT_EQ(data, DiaDeData(QDate(2025, 9, 15))) << c.ult;
#include "register/procedures/form_opening.h"
            esperado[822] = 0x68;
#include "register/procedures/form_opening.h"
        }
#include "register/procedures/form_opening.h"
        EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), esperado) << c.ult;
#include "register/procedures/form_opening.h"
        ModalTeste::Limpar();
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// The report: one page with the patient's lines and image A of the exam the atlas came from.
#include "register/procedures/form_opening.h"
TEST_F(AtlasTeste, TheReportPrintsTheExamsPictureAndTheAges) {
#include "register/procedures/form_opening.h"
    QTemporaryDir pdf;
#include "register/procedures/form_opening.h"
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
#include "register/procedures/form_opening.h"
    ImpressoraTeste::Restaurar();
#include "register/procedures/form_opening.h"
    PrnTwipsX = PrnTwipsY = 0;
#include "register/procedures/form_opening.h"
    LerDimImpressora();
#include "register/procedures/form_opening.h"
    NaJanela([&](FchTra& w) {
#include "register/procedures/form_opening.h"
        NoExameCarpal(w, 2, 2);
#include "register/procedures/form_opening.h"
        MsgTeste::Responder({"Impressora"});
#include "register/procedures/form_opening.h"
        ModalTeste::Enfileirar([](QDialog& d) {
#include "register/procedures/form_opening.h"
            auto& a = dynamic_cast<FchTra1&>(d);
#include "register/procedures/form_opening.h"
            a.Hsc->setValue(4);
#include "register/procedures/form_opening.h"
            a.Im->click();
#include "register/procedures/form_opening.h"
            a.Ca->click();
#include "register/procedures/form_opening.h"
        });
#include "register/procedures/form_opening.h"
        w.EditIdadeEsquelet();
#include "register/procedures/form_opening.h"
    });
#include "register/procedures/form_opening.h"
    Printer().EndDoc();
#include "register/procedures/form_opening.h"
    const QStringList arqs = QDir(pdf.path()).entryList({"*.pdf", "*.PDF"}, QDir::Files);
#include "register/procedures/form_opening.h"
    qunsetenv("LUMENO_PRINT_TO");
#include "register/procedures/form_opening.h"
    ImpressoraTeste::Restaurar();
#include "register/procedures/form_opening.h"
    ASSERT_EQ(arqs.size(), 1);
#include "register/procedures/form_opening.h"
    const QString arq = pdf.path() + "/" + arqs[0];
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(RodarPoppler("pdfinfo", {arq}).contains(QRegularExpression("Pages:\\s+1\\b")));
#include "register/procedures/form_opening.h"
    QString txt = RodarPoppler("pdftotext", {"-layout", arq, "-"});
#include "register/procedures/form_opening.h"
    txt.replace(QRegularExpression(" +"), " ");
#include "register/procedures/form_opening.h"
    for (const char* t : {"LAUDO DE IDADE ESQUELÉTICA", "Pag: 1", "Data Nasc: 10/03/2014", "Sexo: M",
#include "register/procedures/form_opening.h"
                          "Idade Cronológica: 11 Anos 6 Meses", "Idade Esquelética: 12 Anos"})
#include "register/procedures/form_opening.h"
        EXPECT_TRUE(txt.contains(U(t))) << t << "\n" << txt.toStdString();
#include "register/procedures/form_opening.h"
    const QStringList imagens = RodarPoppler("pdfimages", {"-list", arq}).split('\n', Qt::SkipEmptyParts);
#include "register/procedures/form_opening.h"
    ASSERT_EQ(imagens.size(), 3) << imagens.join('\n').toStdString();
#include "register/procedures/form_opening.h"
    const QStringList campos = imagens[2].simplified().split(' ');
#include "register/procedures/form_opening.h"
    // page num type width height ... x-ppi y-ppi
#include "register/procedures/form_opening.h"
    EXPECT_EQ(campos.value(3), "300");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(campos.value(4), "400");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(campos.value(12), "68") << imagens[2].toStdString();
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(AtlasTeste, TheReportWithoutAPictureKeepsItsText) {
#include "register/procedures/form_opening.h"
    QFile::remove(GetDirPac(dados_, 42) + "00042-Q.JPG");
#include "register/procedures/form_opening.h"
    QTemporaryDir pdf;
#include "register/procedures/form_opening.h"
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
#include "register/procedures/form_opening.h"
    ImpressoraTeste::Restaurar();
#include "register/procedures/form_opening.h"
    PrnTwipsX = PrnTwipsY = 0;
#include "register/procedures/form_opening.h"
    LerDimImpressora();
#include "register/procedures/form_opening.h"
    ParmInt[1] = 0;
#include "register/procedures/form_opening.h"
    ParmLng[2] = DiaDeData(QDate(2025, 9, 15));
#include "register/procedures/form_opening.h"
    {
#include "register/procedures/form_opening.h"
        FchTra1 a;
#include "register/procedures/form_opening.h"
        a.ExameImpresso = 17;
#include "register/procedures/form_opening.h"
        MsgTeste::Responder({"Impressora"});
#include "register/procedures/form_opening.h"
        a.Im_Click();
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    Printer().EndDoc();
#include "register/procedures/form_opening.h"
    const QStringList arqs = QDir(pdf.path()).entryList({"*.pdf", "*.PDF"}, QDir::Files);
#include "register/procedures/form_opening.h"
    qunsetenv("LUMENO_PRINT_TO");
#include "register/procedures/form_opening.h"
    ImpressoraTeste::Restaurar();
#include "register/procedures/form_opening.h"
    ASSERT_EQ(arqs.size(), 1);
#include "register/procedures/form_opening.h"
    const QString arq = pdf.path() + "/" + arqs[0];
#include "register/procedures/form_opening.h"
    EXPECT_EQ(RodarPoppler("pdfimages", {"-list", arq}).split('\n', Qt::SkipEmptyParts).size(), 2);
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(RodarPoppler("pdftotext", {arq, "-"}).contains(U("Idade Esquelética: 8 Anos")));
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
}  // namespace
#include "register/procedures/form_opening.h"
}  // namespace lumeno::teste
