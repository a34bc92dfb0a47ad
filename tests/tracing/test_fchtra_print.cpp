// The tracing printout (F10): the page's geometry on the recording printer, the layers and
// the superimposed exam, the title lines, the refusals, and a real PDF read back.
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <set>

#include "base/globals.h"
#include "base/text.h"
#include "fixtures/poppler.h"
#include "fixtures/read_failures.h"
#include "kit/control_helpers.h"
#include "platform/printer.h"
#include "platform/surface_recording.h"
#include "register/data/patient_file.h"
#include "report/engine/relat.h"
#include "tests/tracing/fchtra_defs_fixture.h"
#include "tracing/scripts/dispatch.h"
#include "tracing/scripts/engine.h"
#include "tracing/workspace/fchtra_print.h"

namespace lumeno::teste {
namespace {

// Puts patient 123's two lateral exams and a recording printer in place, so that a printout
// becomes a list of drawing operations. The usual path is window, analysis, Camadas, Imprimir,
// then a look at imp's operations turned back into centimetres. Analysis 0 in the list is Steiner,
// analysis 1 is Bimler, whose page is mirrored.
class FchTraImpressao : public FchTraDefs {
protected:
    void SetUp() override {
        FchTraDefs::SetUp();
        // The list counts from 0 and landmarks from 1, so entry 32 is landmark 33. The digit given
        // to LinhaPto decides where the legend goes beside the dot, which is why 33 and 34 share
        // digit 3 and 35 has 0.
        QStringList pts = PontosSimples(100);
        pts[32] = LinhaPto("Dd", 3);  // 33
        pts[33] = LinhaPto("Ee", 3);  // 34
        pts[34] = LinhaPto("Ff", 0);  // 35
        Definir("LAT", pts,
                {LinhaAna("Steiner", true, "STEINER", {2, 13, 33, 34, 35, 36}),
                 LinhaAna("Bimler", true, "BIMLER", {2, 13, 33, 34, 35, 36})});
        TracadoExame t;
        t.DataExame = DiaDeData(QDate(2026, 3, 10));
        // Positions are in centimetres with y upwards. Landmarks 33 and 34 lie 0.1 cm apart so
        // that the edge of the sheet falls between their legends: one is printed and the other
        // dropped.
        t.PtX[2] = 10, t.PtY[2] = 13;
        t.PtX[13] = 2, t.PtY[13] = 7;
        t.PtX[33] = 17.5f, t.PtY[33] = 5;
        t.PtX[34] = 17.6f, t.PtY[34] = 6;
        t.PtX[35] = 3, t.PtY[35] = 4;
        t.PtX[36] = 0.5f, t.PtY[36] = 0.5f;  // unmarked
        ExameGrande(1, t);
        TracadoExame c;
        c.DataExame = DiaDeData(QDate(2025, 9, 1));
        // Landmarks 13 and 2 are 10 cm apart in both exams, (5, 4) to (11, 12) here and (2, 7) to
        // (10, 13) in exam 1. Registering one on the other is then a pure turn and shift, and the
        // expected positions come out as round numbers.
        c.PtX[2] = 11, c.PtY[2] = 12;
        c.PtX[13] = 5, c.PtY[13] = 4;
        c.PtX[33] = 12, c.PtY[33] = 9;
        // Exam 2 has every landmark of the analyses, so the type lists them.
        for (int p : {34, 35, 36}) c.PtX[p] = 3, c.PtY[p] = static_cast<float>(p - 30);
        c.NumLinhas = 1;
        c.NumPtsLinha[1] = 2;
        c.LinhaX[1][1] = 13, c.LinhaY[1][1] = 12;
        c.LinhaX[1][2] = 14, c.LinhaY[1][2] = 12;
        ExameGrande(2, c);

        // The printer is swapped before LerDimImpressora, because the page measures are read from
        // the printer then in place. Each later swap in these tests repeats the pair.
        imp = &ImpressoraTeste::UsarGravacao();
        PrnOrientacao = 1;
        PrnPapel = 9;
        PrnQualidade = 0;
        LerDimImpressora();
        SaidaRelat = 0;
    }
    // The printer, the scratch file's path and the Steiner script are held outside the fixture, so
    // they would carry over into the next test if they were not put back here, also after a test
    // that stopped early.
    void TearDown() override {
        ImpressoraTeste::Restaurar();
        ImpressaoTracadoTeste::UsarArquivoLixo("");
        SetScriptTracado("TracadoSteiner", {});
        FchTraDefs::TearDown();
    }
    // A lateral exam with a picture A of 525 x 450 pixels.
    void ExameGrande(int n, const TracadoExame& t) {
        // At 75 pixels an inch, 525 x 450 pixels make 7 x 6 inches, or 17.78 x 15.24 cm. The page
        // geometry tests rest on this size.
        mundo::ExameMundo ex;
        ex.tipo = 1;
        ex.exame = n;
        ex.tra = t;
        ex.largA = 525;
        ex.altA = 450;
        ex.semente = static_cast<uint32_t>(n);
        ASSERT_TRUE(mundo::GravarExame(dados_, 123, ex, NomesLaterais()));
    }
    // Sets all five layer boxes, not just the ones asked for. The two that have no parameter are
    // cleared, so their drawing cannot add operations to those a test counts.
    void Camadas(FchTra& w, bool pts, bool leg, bool tra = false) {
        w.CkPts->SetValue(pts ? 1 : 0);
        w.CkLeg->SetValue(leg ? 1 : 0);
        w.CkCon->SetValue(0);
        w.CkEst->SetValue(0);
        w.CkTra->SetValue(tra ? 1 : 0);
    }
    // Operations and messages are cleared first, so what a test reads afterwards belongs to this
    // printout alone. The answer has to be queued before the key, since F10 asks its question
    // while the key click is still being handled.
    void Imprimir(FchTra& w) {
        imp->LimparOps();
        MsgTeste::Registros().clear();
        MsgTeste::Responder({"Impressora"});
        QTest::keyClick(&w, Qt::Key_F10);
    }
    // A recorded point in the page's centimetres (the scale the printout left).
    QPointF Cm(const QPointF& px) const { return {imp->DeDispX(px.x()), imp->DeDispY(px.y())}; }
    // Compares the whole text, so a legend such as "Dd" is not found inside a title line. Results
    // keep the drawing order, which the tests use to tell the first copy of a text from the
    // second.
    std::vector<OpGravada> Textos(const QString& t) const {
        std::vector<OpGravada> r;
        for (const OpGravada& op : imp->DoTipo(OpGravada::Texto))
            if (op.texto == t) r.push_back(op);
        return r;
    }
    // The colour is a VB one, with blue in the high byte: 0xFF0000 is blue and 0xFF is red. CorVB
    // turns it into the QColor that the recording holds.
    std::vector<QPointF> Pontos(int32_t cor) const {
        std::vector<QPointF> r;
        for (const OpGravada& op : imp->DoTipo(OpGravada::Ponto))
            if (op.caneta.cor == CorVB(cor)) r.push_back(Cm(op.p1));
        return r;
    }
    // The tolerance applies to each axis by itself. Its default of 0.001 cm is finer than a pixel
    // at 600 dpi (2.54 / 600 = 0.0042 cm), so a position rounded to whole pixels could fail.
    static bool Perto(const QPointF& a, double x, double y, double tol = 1e-3) {
        return std::fabs(a.x() - x) < tol && std::fabs(a.y() - y) < tol;
    }
    // Points to the recording now in place and is not owned here. A test that calls UsarGravacao
    // again must store the new pointer, or it would go on reading the earlier recording.
    SurfaceGravacao* imp = nullptr;
};

// Runs the same page twice, normal for Steiner and mirrored for Bimler, and checks the picture's
// place on the device, the scale left behind and the double imprint.
TEST_F(FchTraImpressao, PageGeometryPictureScaleAndImprint) {
    for (bool bimler : {false, true}) {
        FchTra w;
        w.show();
        w.CbAna->SetListIndex(bimler ? 1 : 0);
        Camadas(w, false, false);
        Imprimir(w);
        ASSERT_EQ(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(0)[0], U("Imprimir ") + (bimler ? "Bimler" : "Steiner"));
        EXPECT_EQ(Fig(0), "7");
        const auto imgs = imp->DoTipo(OpGravada::Imagem);
        ASSERT_EQ(imgs.size(), 1u);
        // The picture is stretched 8 times, from 75 to 600 dpi: 525 x 8 = 4200 and 450 x 8 = 3600.
        // Only its left edge depends on the analysis.
        const QRectF r = imgs[0].ret;
        EXPECT_NEAR(r.left(), bimler ? 236.25 : 524.583, 1e-2);
        EXPECT_NEAR(r.top(), 2052.525, 1e-2);
        EXPECT_NEAR(r.width(), 4200, 1e-2);
        EXPECT_NEAR(r.height(), 3600, 1e-2);
        EXPECT_EQ(imgs[0].tamImagem, QSize(525, 450));
        // The mirrored page gets its direction from a negative ScaleWidth: x is 18.78 at the left
        // of the paper and falls to the right. Its zero lies by the picture's right edge, near
        // device column 236.25 + 4200 = 4436.25.
        EXPECT_NEAR(imp->ScaleLeft(), bimler ? 18.78 : -2.21824, 1e-4);
        EXPECT_NEAR(imp->ScaleWidth(), bimler ? -21.00194 : 21.00194, 1e-4);
        // The negative height makes y grow upwards, as in the landmarks' own coordinates. The top
        // of the sheet is 23.93 and the bottom 23.93 - 29.70 = -5.77.
        EXPECT_NEAR(imp->ScaleTop(), 23.92794, 1e-4);
        EXPECT_NEAR(imp->ScaleHeight(), -29.69665, 1e-4);
        // The factor is 9.6 divided by the printer's twips per pixel, here 9.6 / 2.4 = 4.
        EXPECT_FLOAT_EQ(w.Estado().FatorPrn, 4.0f);

        // The imprint is written twice, white first and then blue 0.03 cm away, so the order of
        // the two matters. On the mirrored page the x step is negative, which moves the blue copy
        // the same way on paper.
        const auto marca = Textos(U("Tessaly 6 ®"));
        ASSERT_EQ(marca.size(), 2u);
        EXPECT_EQ(marca[0].cor, QColor(255, 255, 255));
        EXPECT_EQ(marca[1].cor, QColor(0, 0, 255));
        EXPECT_DOUBLE_EQ(marca[0].tamanho, 9.5);
        // The text's top-left on the device; the imprint's x is its left edge on paper
        // (the right one on the mirrored page).
        const double sx = bimler ? 5.25736 : 2.74264;
        EXPECT_NEAR(Cm(marca[0].p1).x(), sx, 1e-3);
        EXPECT_NEAR(Cm(marca[0].p1).y(), 0.8, 1e-3);
        EXPECT_NEAR(Cm(marca[1].p1).x(), sx + (bimler ? -0.03 : 0.03), 1e-3);
        EXPECT_NEAR(Cm(marca[1].p1).y(), 0.83, 1e-3);
        EXPECT_TRUE(w.Ok->Enabled());
        EXPECT_EQ(imp->Trabalhos(), 1);
        w.Ok_Click();
        // A fresh recording for the second pass starts its count of jobs again, so one job is
        // expected both times.
        imp = &ImpressoraTeste::UsarGravacao();
        LerDimImpressora();
    }
    // The scratch picture never stays in the program folder.
    QDirIterator it(prog_, {"LIXO.JPG"}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext());
}

TEST_F(FchTraImpressao, MarkedLandmarksGetDotsAndLegendsInsideTheSheet) {
    FchTra w;
    w.show();
    w.CbAna->SetListIndex(0);
    Camadas(w, true, true);
    Imprimir(w);
    const auto dots = Pontos(0xFF0000);
    ASSERT_EQ(dots.size(), 5u) << "landmarks 2, 13, 33, 34, 35; the unmarked 36 has none";
    // 12 pixels is the thick pen for this printer, the value CalcPenasPrn gives for 2.4 twips a
    // pixel.
    for (const OpGravada& op : imp->DoTipo(OpGravada::Ponto)) EXPECT_EQ(op.caneta.largura, 12);
    // Dots follow the analysis's landmark list {2, 13, 33, 34, 35, 36}, so index 2 is landmark 33
    // and index 3 is landmark 34.
    EXPECT_TRUE(Perto(dots[2], 17.5, 5));
    EXPECT_TRUE(Perto(dots[3], 17.6, 6));
    // Digit 3: x + 0.2; 17.70 is on the sheet (right edge 18.7837 less 1), 17.80 is not.
    const auto dd = Textos("Dd");
    ASSERT_EQ(dd.size(), 1u);
    EXPECT_NEAR(Cm(dd[0].p1).x(), 17.70, 1e-3);
    EXPECT_NEAR(Cm(dd[0].p1).y(), 5 - 0.18, 1e-3);
    EXPECT_EQ(dd[0].tamanho, 8.25);
    // Only the legend is held back by the sheet's edge: landmark 34 still has its dot among the
    // five above.
    EXPECT_TRUE(Textos("Ee").empty());
    // Digit 0 prints from the dot.
    const auto ff = Textos("Ff");
    ASSERT_EQ(ff.size(), 1u);
    EXPECT_TRUE(Perto(Cm(ff[0].p1), 3, 4));
    EXPECT_TRUE(Textos("P36").empty());
    w.Ok_Click();
}

TEST_F(FchTraImpressao, BimlerLegendsKeepTheirSideOfTheMirroredPage) {
    FchTra w;
    w.show();
    w.CbAna->SetListIndex(1);
    Camadas(w, true, true);
    Imprimir(w);
    const auto ff = Textos("Ff");
    ASSERT_EQ(ff.size(), 1u);
    // The recording counts each character as 0.6 of the font size, which gives 2 x 0.6 x 8.25 / 72
    // x 2.54 = 0.349 cm. The text is therefore expected at x = 3.349.
    const double largura = 2 * 0.6 * 8.25 / 72 * 2.54;  // two characters at 8.25 pt
    // The text starts (on paper, to the right of the mirrored x) at x + its width.
    EXPECT_NEAR(Cm(ff[0].p1).x(), 3 + largura, 1e-3);
    w.Ok_Click();
}

TEST_F(FchTraImpressao, SuperimposedExamPairsAndTitleLines) {
    FchTra w;
    w.show();
    w.CbAna->SetListIndex(0);
    Camadas(w, false, false);
    // Choosing an exam to compare asks which registration to use, so the answer is queued before
    // the choice is made.
    MsgTeste::Responder({"Ba-N N"});
    w.CbCmp->setCurrentIndex(2);
    // QComboBox emits activated only when a user picks an entry. Setting the index in code does
    // not, so the signal is sent by hand to run the window's handler.
    emit w.CbCmp->activated(2);
    ASSERT_EQ(w.RegistroCmp, "Ba-N N");
    Imprimir(w);
    // Pair (13, 2) then (2, 33): compared in red, then the screen's in blue, ending at the landmarks.
    std::vector<std::pair<QPointF, QPointF>> vermelhas, azuis;
    for (const OpGravada& op : imp->DoTipo(OpGravada::Linha)) {
        // Width 4 is the thin pen, which singles out the registration pairs: the compared exam's
        // own line is drawn at 6.
        if (op.caneta.largura != 4) continue;
        if (op.caneta.cor == QColor(255, 0, 0)) vermelhas.push_back({Cm(op.p1), Cm(op.p2)});
        if (op.caneta.cor == QColor(0, 0, 255)) azuis.push_back({Cm(op.p1), Cm(op.p2)});
    }
    ASSERT_EQ(azuis.size(), 2u);
    EXPECT_TRUE(Perto(azuis[0].first, 2, 7) && Perto(azuis[0].second, 10, 13));
    EXPECT_TRUE(Perto(azuis[1].first, 10, 13) && Perto(azuis[1].second, 17.5, 5));
    ASSERT_EQ(vermelhas.size(), 2u);
    EXPECT_TRUE(Perto(vermelhas[0].first, 2, 7) && Perto(vermelhas[0].second, 10, 13));
    // The turn that takes (6, 8) to (8, 6) has cosine 0.96 and sine -0.28. Compared landmark 33
    // lies at (1, -3) from landmark 2, which turns into (0.12, -3.16). Added to the screen's
    // landmark 2 at (10, 13), this gives (10.12, 9.84).
    EXPECT_TRUE(Perto(vermelhas[1].second, 10.12, 9.84));
    // The compared exam's line in red at the medium pen; legends without the sheet test.
    bool linhaCmp = false;
    for (const OpGravada& op : imp->DoTipo(OpGravada::Linha))
        if (op.caneta.largura == 6 && op.caneta.cor == QColor(255, 0, 0)) linhaCmp = true;
    EXPECT_TRUE(linhaCmp);
    // Both the landmark and the legend boxes are off, so this one "Dd" is written by the
    // superimposition itself, for the landmark that ends the second pair.
    const auto dd = Textos("Dd");
    ASSERT_EQ(dd.size(), 1u);
    EXPECT_EQ(dd[0].tamanho, 9.5) << "no landmark layer: the imprint's size";

    QStringList textos;
    for (const OpGravada& op : imp->DoTipo(OpGravada::Texto)) textos << op.texto;
    const QString todos = textos.join('\n');
    EXPECT_TRUE(todos.contains("14/04/2026"));
    EXPECT_TRUE(todos.contains("Steiner"));
    EXPECT_TRUE(todos.contains("Pag: 1"));
    EXPECT_TRUE(todos.contains("Nome: MARIA DA SILVA"));
    EXPECT_TRUE(todos.contains(U("Nº Cad: 123")));
    // A title line has two halves of 40 characters, the left one padded after its text and the
    // right one before it. Here the texts take 32 and 33 characters, so 8 + 7 = 15 spaces stand
    // between them.
    EXPECT_TRUE(todos.contains(U("Exame: 1ª  Lateral de 10/03/2026") + QString(15, ' ') +
                               "Sexo: F   Idade:  13 Anos 9 Meses"))
        << todos.toStdString();
    // This text is exactly 40 characters long and fills its half with no padding. The 20 spaces
    // that follow belong to the right half, whose text takes the other 20.
    const QString l4 = U("Sobreposto com: 2ª Lateral de 01/09/2025");
    EXPECT_TRUE(todos.contains(l4 + QString(40 - l4.size(), ' ') + QString(20, ' ') + U("Sobreposição: Ba-N N")))
        << todos.toStdString();
    w.Ok_Click();
}

// Walks through the five registrations with the same two exams and checks for each one which pairs
// are drawn and whether the compared line, the structures and legend P97 come with them.
TEST_F(FchTraImpressao, EachRegistrationDrawsItsPairsAndItsExtras) {
    // Both exams get a placed template and the landmarks of the other registrations.
    TracadoExame t;
    t.DataExame = DiaDeData(QDate(2026, 3, 10));
    for (int p : {2, 13, 33, 34, 35, 36}) t.PtX[p] = 3, t.PtY[p] = static_cast<float>(p % 20 + 2);
    t.PtX[51] = 4, t.PtY[51] = 4, t.PtX[56] = 6, t.PtY[56] = 6;
    t.PtX[65] = 4, t.PtY[65] = 8, t.PtX[73] = 8, t.PtY[73] = 4;
    t.Estrut[1] = {8, 10, 1, 0};
    // The compared exam starts as a copy, so the landmarks agree in both. Only the date, the
    // placed structure and the free line set it apart.
    TracadoExame c = t;
    c.DataExame = DiaDeData(QDate(2025, 9, 1));
    c.Estrut[1] = {9, 9, 1, 0};
    c.NumLinhas = 1;
    c.NumPtsLinha[1] = 2;
    c.LinhaX[1][1] = 13, c.LinhaY[1][1] = 12;
    c.LinhaX[1][2] = 14, c.LinhaY[1][2] = 12;
    // Overwrites the exams that SetUp wrote. It has to happen before a window is opened, since the
    // windows below take their tracings from these files.
    ExameGrande(1, t);
    ExameGrande(2, c);
    struct Caso {
        const char* reg;
        std::vector<std::pair<int, int>> pares;
        bool linhasCmp, estruturas, legenda97;
    };
    // Pairs are listed in drawing order. Landmarks 26, 40, 46 and 31 are given no position above,
    // yet their pairs are expected all the same, at whatever coordinates the tracing on screen
    // holds for them.
    const Caso casos[] = {
        {"Ba-N CC", {{13, 2}, {26, 40}}, true, false, true},
        {"Ba-N N", {{13, 2}, {2, 33}}, true, false, false},
        {"Xi-Pm", {{46, 31}}, false, true, false},
        {"Ena-Enp", {{34, 36}}, false, true, false},
        {"Pn-Pog'", {{51, 56}, {65, 73}}, true, false, false},
    };
    for (const Caso& k : casos) {
        FchTra w;
        w.show();
        w.CbAna->SetListIndex(0);
        Camadas(w, false, false);
        MsgTeste::Registros().clear();
        MsgTeste::Responder({U(k.reg)});
        w.CbCmp->setCurrentIndex(2);
        emit w.CbCmp->activated(2);
        ASSERT_EQ(w.RegistroCmp, U(k.reg));
        Imprimir(w);
        std::vector<std::pair<QPointF, QPointF>> azuis;
        // The counter i numbers the line operations in drawing order. The last red and the first
        // blue line at the medium pen then tell whether the compared structures were finished
        // before the screen's began; -1 means none was seen.
        int ultimaVermelha = -1, primeiraAzul = -1, linhaCmp = 0, i = 0;
        for (const OpGravada& op : imp->DoTipo(OpGravada::Linha)) {
            const bool vermelha = op.caneta.cor == QColor(255, 0, 0), azul = op.caneta.cor == QColor(0, 0, 255);
            if (op.caneta.largura == 4 && azul) azuis.push_back({Cm(op.p1), Cm(op.p2)});
            if (op.caneta.largura == 6 && vermelha) {
                ultimaVermelha = i;
                // Compared structures are also red at width 6, so colour and pen do not identify
                // the free line. It is recognised by the heights of its two ends.
                if (std::fabs(Cm(op.p1).y() - w.TraCmp.LinhaY[1][1]) < 1e-3 &&
                    std::fabs(Cm(op.p2).y() - w.TraCmp.LinhaY[1][2]) < 1e-3)
                    ++linhaCmp;
            }
            if (op.caneta.largura == 6 && azul && primeiraAzul < 0) primeiraAzul = i;
            ++i;
        }
        ASSERT_EQ(azuis.size(), k.pares.size()) << k.reg;
        const TracadoExame& tela = w.Estado().Tra;
        for (size_t j = 0; j < k.pares.size(); ++j) {
            const auto [p1, p2] = k.pares[j];
            EXPECT_TRUE(Perto(azuis[j].first, tela.PtX[p1], tela.PtY[p1])) << k.reg << " pair " << j;
            EXPECT_TRUE(Perto(azuis[j].second, tela.PtX[p2], tela.PtY[p2])) << k.reg << " ends at the landmark";
        }
        EXPECT_EQ(linhaCmp > 0, k.linhasCmp) << k.reg;
        EXPECT_EQ(primeiraAzul >= 0, k.estruturas) << k.reg;
        if (k.estruturas) EXPECT_LT(ultimaVermelha, primeiraAzul) << k.reg << ": compared structures first";
        EXPECT_EQ(Textos("P97").size(), k.legenda97 ? 1u : 0u) << k.reg;
        w.Ok_Click();
    }
}

// The comparison picks an exam with no tracing to read. The compared tracing must then be blank,
// with zero positions and a null date, and the printout must still go through as one job.
TEST_F(FchTraImpressao, AMissingComparedTracingIsLaidOverEmpty) {
    FchTra w;
    w.show();
    w.CbAna->SetListIndex(0);
    MsgTeste::Responder({"Ba-N N"});
    w.CbCmp->setCurrentIndex(4);
    emit w.CbCmp->activated(4);
    ASSERT_EQ(w.RegistroCmp, "Ba-N N");
    EXPECT_EQ(w.TraCmp.PtX[2], 0.0f);
    EXPECT_EQ(w.TraCmp.DataExame, DataNula);
    Imprimir(w);
    EXPECT_EQ(imp->Trabalhos(), 1);
    w.Ok_Click();
}

TEST_F(FchTraImpressao, WithoutABirthDateTheAgeIsLeftEmpty) {
    // The record is read, changed and written back before the window opens, so that only the birth
    // date differs from the usual patient.
    RegCad reg = LerRegCad(RCadPac);
    reg.DatN = DataNula;
    ASSERT_TRUE(GrvRegCad(RCadPac, reg));
    FchTra w;
    w.show();
    w.CbAna->SetListIndex(0);
    Imprimir(w);
    QStringList textos;
    for (const OpGravada& op : imp->DoTipo(OpGravada::Texto)) textos << op.texto;
    const QString l3 = U("Exame: 1ª  Lateral de 10/03/2026");
    const QString idade = "Sexo: F   Idade:  ";
    // With the age blank the right half keeps its 18 characters of labels, pushed to the end of
    // the line: 80 - 32 - 18 = 30 spaces lie between the halves.
    EXPECT_TRUE(textos.join('\n').contains(l3 + QString(80 - l3.size() - idade.size(), ' ') + idade))
        << textos.join('\n').toStdString();
    EXPECT_EQ(imp->Trabalhos(), 1);
    w.Ok_Click();
}

// Each read of the register's file as the printout is made failing once in turn (the record whose
// sex and birth date head the page, and what the drawing reads): said once with the register's
// file, and no page goes out headed by a patient of no sex.
TEST_F(FchTraImpressao, APatientWhoseRecordCannotBeReadIsNotPrinted) {
    // One window serves every failure, opened before any is armed, so the reads counted and failed
    // are those of the printout and not those of opening the window.
    FchTra w;
    w.show();
    w.CbAna->SetListIndex(0);
    const QString dat = DirDados + "ZUVID.DAT";
    const auto textos = [this] {
        QStringList t;
        for (const OpGravada& op : imp->DoTipo(OpGravada::Texto)) t << op.texto;
        return t.join('\n');
    };
    // Reads are numbered from 1, so asking for number 0 fails none. This run only counts the
    // matching reads, which sets the bound of the loop below.
    ParadaTeste::FalharLeitura(0, ParadaTeste::FalhaLeitura::ErroES, SoArqNome("ZUVID.DAT"));
    Imprimir(w);
    const int64_t leituras = ParadaTeste::Leituras();
    ParadaTeste::Desligar();
    // With no read counted the inner loop would not run at all, and the test would pass without
    // trying a failure.
    ASSERT_GE(leituras, 1);
    ASSERT_TRUE(textos().contains("Sexo: F")) << textos().toStdString();
    int semImpressao = 0;
    for (const FalhaArq& f : FalhasArq()) {
        if (!f.leitura) continue;  // the register is held open: only its reads can fail
        for (int64_t k = 1; k <= leituras; ++k) {
            SCOPED_TRACE(f.nome + ", read " + std::to_string(k));
            // The same recording is used throughout and its job count grows, so each round
            // compares with the count taken just before it.
            const int trabalhos = imp->Trabalhos();
            f.ligar("ZUVID.DAT", k);
            Imprimir(w);
            const bool falhou = ParadaTeste::LeituraFalhou();
            ParadaTeste::Desligar();
            EXPECT_TRUE(falhou) << "the read did not fail";
            // Two outcomes are accepted. Either no job was added, or the failed read was one the
            // heading did not need and the page still names the sex.
            if (imp->Trabalhos() == trabalhos) ++semImpressao;
            else EXPECT_TRUE(textos().contains("Sexo: F")) << textos().toStdString();
            int ditas = 0;
            for (const MsgRegistro& m : MsgTeste::Registros())
                if (m.linhas == QStringList({MsgErroVB(f.erro), dat})) ++ditas;
            EXPECT_EQ(ditas, 1) << Msgs();
        }
    }
    EXPECT_GE(semImpressao, 1) << "the record's own read failed at least once";
    w.Ok_Click();
}

TEST_F(FchTraImpressao, TitleHalvesAreCutToTheirForty) {
    struct Caso {
        QString esq, dir, esperado;
    };
    // The left half keeps its first 40 characters and the right half its last 40. "Idade: " with
    // 40 nines is 47 long, so the label is lost and only nines remain.
    const QString longo = QString(45, 'e'), idade = "Idade: " + QString(40, '9');
    const Caso casos[] = {
        {"Exame", "Sexo", "Exame" + QString(35, ' ') + QString(36, ' ') + "Sexo"},
        {longo, idade, QString(40, 'e') + idade.right(40)},
        {"", "", QString(80, ' ')},
    };
    for (const Caso& c : casos) EXPECT_EQ(LinhaTitDupla(c.esq, c.dir), c.esperado);
}

TEST_F(FchTraImpressao, PensAndTheAnalysisDrawingOnThePrinter) {
    const PenasPrn p = CalcPenasPrn(2.4f);
    EXPECT_EQ(p.grossa, 12);
    EXPECT_EQ(p.media, 6);
    EXPECT_FLOAT_EQ(p.fator, 4.0f);
    for (bool tracado : {true, false}) {
        int corridas = 0;
        int32_t cor = 0;
        int16_t largura = 0;
        QString saida;
        // A replacement script stands in for Steiner's drawing and notes the state it is handed:
        // target, colour, pen width and output mode. The printout must set these before the script
        // runs.
        SetScriptTracado("TracadoSteiner", [&](MotorTraco& m) {
            if (m.NaTela()) return;  // the picture's own redraws
            ++corridas;
            cor = m.Alvo().ForeColor;
            largura = m.Alvo().DrawWidth;
            saida = m.Estado().SaidaTraco;
            EXPECT_EQ(&m.Alvo(), static_cast<Surface*>(imp));
        });
        FchTra w;
        w.show();
        w.CbAna->SetListIndex(0);
        Camadas(w, false, false, tracado);
        // Starts the count again just before the printout, so that it covers this one key press.
        corridas = 0;
        Imprimir(w);
        EXPECT_EQ(corridas, tracado ? 1 : 0);
        if (tracado) {
            EXPECT_EQ(cor, 0xC000C0);
            EXPECT_EQ(largura, 4);
            EXPECT_EQ(saida, "Prn");
        }
        // The script holds references to variables of this loop pass. It is removed before they go
        // out of scope, and before the window closes, so no late redraw can call it.
        SetScriptTracado("TracadoSteiner", {});
        w.Ok_Click();
    }
}

// At 3.84 twips a pixel (375 dpi) the thin factor is 9.6 / 3.84 = 2.5 exactly: the
// analysis widths 1 and 5 print 2 and 12 pixels (halves to even), not 3 and 13.
TEST_F(FchTraImpressao, ThinPenOfAPrinterAt375Dpi) {
    // The sheet has the size of A4: 3100 / 375 = 8.27 inches and 4385 / 375 = 11.69 inches.
    imp = &ImpressoraTeste::UsarGravacao(3100, 4385, 3.84);
    LerDimImpressora();
    ASSERT_EQ(PrnTwipsX, 3.84f);
    std::vector<int> larguras;
    SetScriptTracado("TracadoSteiner", [&](MotorTraco& m) {
        if (m.NaTela()) return;
        // The digit that ends the pen's name is its width in the analysis, multiplied by the
        // factor when printed: 1 x 2.5 and 5 x 2.5 before rounding.
        for (const char* pdr : {"VERM1", "VERM5"}) {
            m.DrwTraRetaPP("P2", "P13", 0, 0, pdr, "");
            larguras.push_back(m.Alvo().DrawWidth);
        }
    });
    FchTra w;
    w.show();
    w.CbAna->SetListIndex(0);
    Camadas(w, false, false, true);
    Imprimir(w);
    EXPECT_EQ(larguras, (std::vector<int>{2, 12}));
    std::set<int> impressas;
    // Looks at the lines that reached the page as well as at the DrawWidth read in the script.
    // With the other layers off and no exam compared, the red lines are the script's two.
    for (const OpGravada& op : imp->DoTipo(OpGravada::Linha))
        if (op.caneta.cor == CorVB(0xFF)) impressas.insert(op.caneta.largura);
    EXPECT_EQ(impressas, (std::set<int>{2, 12}));
    EXPECT_EQ(w.Estado().FatorPrn, 2.5f);
    SetScriptTracado("TracadoSteiner", {});
    w.Ok_Click();
}

TEST_F(FchTraImpressao, NothingToPrintOrCancelledLeavesNoPage) {
    {
        FchTra w;
        w.show();
        w.CbAna->SetListIndex(0);
        // Scrolled away from the start on purpose: F10 takes the view back to 0 before the
        // question is answered, and it stays there after a cancel.
        w.Hsc->setValue(w.Hsc->maximum());
        imp->LimparOps();
        MsgTeste::Registros().clear();
        MsgTeste::Responder({"cancelar"});
        QTest::keyClick(&w, Qt::Key_F10);
        ASSERT_EQ(QtdMsgs(), 1u);
        EXPECT_EQ(Fig(0), "7");
        EXPECT_TRUE(imp->DoTipo(OpGravada::Imagem).empty());
        EXPECT_EQ(imp->Trabalhos(), 0);
        EXPECT_EQ(w.Hsc->value(), 0);
        EXPECT_EQ(w.Vsc->value(), 0);
        EXPECT_TRUE(w.Ok->Enabled());
        w.Ok_Click();
    }
    {
        ExameGrande(1, TracadoExame{});
        int32_t p = -1;
        // The exam is kept but its picture A is deleted, and this is done before the window opens,
        // so the window has a lateral exam with nothing to print.
        ASSERT_TRUE(QFile::remove(GetArqImgExame(1, 1, p)));
        FchTra w;
        w.show();
        imp->LimparOps();
        MsgTeste::Registros().clear();
        // Two answers are queued although one message is expected. If the printer question came up
        // as well, it would be answered and show in the count, instead of leaving the test
        // waiting.
        MsgTeste::Responder({"OK", "Impressora"});
        QTest::keyClick(&w, Qt::Key_F10);
        ASSERT_EQ(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(0), QStringList(U("Não existe nenhuma imagem para ser impressa")));
        EXPECT_EQ(Fig(0), "2");
        EXPECT_EQ(imp->Trabalhos(), 0);
        EXPECT_TRUE(w.Ok->Enabled());
        w.Ok_Click();
    }
}

TEST_F(FchTraImpressao, UnwritableScratchEndsTheJobWithItsMessage) {
    // The folders in this path do not exist, so writing the scratch picture fails after the
    // printer has been chosen. That makes two messages: the question, then VB's error 75.
    ImpressaoTracadoTeste::UsarArquivoLixo(dados_ + "NAO/EXISTE/LIXO.JPG");
    FchTra w;
    w.show();
    w.CbAna->SetListIndex(0);
    Imprimir(w);
    ASSERT_EQ(QtdMsgs(), 2u);
    EXPECT_EQ(Linhas(1), QStringList(MsgErroVB(75)));
    EXPECT_EQ(imp->Trabalhos(), 0);
    EXPECT_TRUE(imp->DoTipo(OpGravada::Imagem).empty());
    EXPECT_TRUE(w.Ok->Enabled());
    w.Ok_Click();
}

TEST_F(FchTraImpressao, APrinterFailingMidPageEndsTheJobWithItsMessage) {
    FchTra w;
    w.show();
    w.CbAna->SetListIndex(0);
    // The printer stops answering while the analysis is drawn.
    SetScriptTracado("TracadoSteiner", [this](MotorTraco& m) {
        if (m.NaTela()) return;
        // The fault is switched on inside the script and only for the printer. The page has been
        // started by then, and the next point drawn is what raises the error.
        imp->falharSaida = true;
        m.Alvo().PSet(5, 5);
    });
    Camadas(w, true, true, true);
    Imprimir(w);
    // Switched off again before the window is closed, so nothing done afterwards meets the failing
    // printer.
    imp->falharSaida = false;
    ASSERT_GE(QtdMsgs(), 2u);
    // 482 is VB's printer error. It is looked for in the last message, since the question comes
    // first.
    EXPECT_EQ(Linhas(QtdMsgs() - 1), QStringList(MsgErroVB(482)));
    EXPECT_EQ(imp->Trabalhos(), 0);
    EXPECT_TRUE(w.Ok->Enabled());
    EXPECT_EQ(w.Hsc->value(), 0);
    w.Ok_Click();
}

// Reuses the exams and definitions of the recording tests but prints through the real printer code
// into a temporary folder, where the PDF is read back with Poppler's tools.
class FchTraImpressaoPdf : public FchTraImpressao {
protected:
    void SetUp() override {
        FchTraImpressao::SetUp();
        ASSERT_TRUE(pasta.isValid());
        qputenv("LUMENO_PRINT_TO", pasta.path().toUtf8());
        // The base's SetUp has put the recording in place, so it is taken out here, after the
        // variable that sends the output to the folder is set.
        ImpressoraTeste::Restaurar();
        // Cleared so that the 2.4 checked below must come from the new reading and cannot be left
        // over from the recording.
        PrnTwipsX = PrnTwipsY = 0;
        LerDimImpressora();
        ASSERT_FLOAT_EQ(PrnTwipsX, 2.4f);
    }
    void TearDown() override {
        qunsetenv("LUMENO_PRINT_TO");
        FchTraImpressao::TearDown();
    }
    // QDir::Time sorts the newest first. An empty string means that no PDF was written, which the
    // caller checks before handing the path on.
    QString UltimoPdf() {
        const QStringList arqs = QDir(pasta.path()).entryList({"*.pdf"}, QDir::Files, QDir::Time);
        return arqs.isEmpty() ? QString() : pasta.path() + "/" + arqs.first();
    }
    QTemporaryDir pasta;
    // The row of grey values from the normal page, kept for comparison with the mirrored one. The
    // loop must therefore run Steiner before Bimler.
    std::vector<int> linhaNormal;
};

TEST_F(FchTraImpressaoPdf, RealPdfHoldsOnePageTheTitlesAndThePictureAt75PixelsAnInch) {
    for (bool bimler : {false, true}) {
        for (const QString& f : QDir(pasta.path()).entryList({"*.pdf"}, QDir::Files)) QFile::remove(pasta.path() + "/" + f);
        FchTra w;
        w.show();
        w.CbAna->SetListIndex(bimler ? 1 : 0);
        Camadas(w, true, true);
        MsgTeste::Registros().clear();
        MsgTeste::Responder({"Impressora"});
        QTest::keyClick(&w, Qt::Key_F10);
        w.Ok_Click();
        const QString pdf = UltimoPdf();
        ASSERT_FALSE(pdf.isEmpty());
        const QString info = RodarPoppler("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\b"))) << info.toStdString();
        EXPECT_TRUE(info.contains("A4")) << info.toStdString();
        const QString texto = RodarPoppler("pdftotext", {"-layout", pdf, "-"});
        for (const QString& palavra : {QString("MARIA DA SILVA"), QString("Pag: 1"), U("Tessaly 6 ®"),
                                       QString("10/03/2026"), QString("13 Anos 9 Meses")})
            EXPECT_TRUE(texto.contains(palavra)) << palavra.toStdString() << "\n" << texto.toStdString();
        const QString lista = RodarPoppler("pdfimages", {"-list", pdf});
        const QStringList linhas = lista.split('\n', Qt::SkipEmptyParts);
        int imagens = 0;
        // The first two lines of pdfimages -list are its heading and a rule. In the rows below,
        // column 2 is the type, 3 and 4 the size in pixels, 12 and 13 the resolution across and
        // down.
        for (const QString& l : linhas.mid(2)) {
            const QStringList c = l.simplified().split(' ');
            if (c.size() < 14 || c[2] != "image") continue;
            ++imagens;
            EXPECT_EQ(c[3], "525");
            EXPECT_EQ(c[4], "450");
            EXPECT_EQ(c[12], "75");
            EXPECT_EQ(c[13], "75");
        }
        EXPECT_EQ(imagens, 1) << lista.toStdString();
        // At 75 dpi the picture covers columns 66-590 (Bimler 30-554) of the page: the
        // longest run of dark pixels across a row through it (a frame line may touch it).
        RodarPoppler("pdftoppm", {"-r", "75", "-png", "-singlefile", pdf, pasta.path() + "/pg"});
        QImage pg(pasta.path() + "/pg.png");
        ASSERT_FALSE(pg.isNull());
        // At 75 dpi the picture starts at row 2052.5 / 8 = 257 and is 450 rows high, so row 280
        // crosses it near the top.
        const int y = 280;
        const auto [esq, dir] = teste::CorridaEscura(pg, y);
        EXPECT_NEAR(esq, bimler ? 30 : 66, 1);
        EXPECT_NEAR(dir, bimler ? 554 : 590, 1);
        // The Bimler page holds the same row mirrored: its pixels match the normal page's
        // read from the other end far better than read the same way.
        std::vector<int> linha;
        for (int k = 0; k < 525; ++k) linha.push_back(qGray(pg.pixel((bimler ? 30 : 66) + k, y)));
        if (!bimler) {
            linhaNormal = linha;
            continue;
        }
        ASSERT_EQ(linhaNormal.size(), linha.size());
        long espelhada = 0, direta = 0;
        // Column k of the mirrored row is set against column 524 - k of the normal one. Five
        // columns at each end are left out, since the edges found above may be off by one.
        for (int k = 5; k < 520; ++k) {
            espelhada += std::abs(linha[k] - linhaNormal[524 - k]);
            direta += std::abs(linha[k] - linhaNormal[k]);
        }
        EXPECT_LT(espelhada * 2, direta);
    }
}

}  // namespace
}  // namespace lumeno::teste

namespace lumeno::teste {
namespace {

// The sample patient's lateral exam with Steiner drawn and the second lateral laid over it,
// printed as the user prints it. LUMENO_PRINT_TO, when set, keeps the PDF there.
class FchTraImpressaoAmostra : public FchTraTeste {
protected:
    void SetUp() override {
        FchTraTeste::SetUp();
        destino = qEnvironmentVariable("LUMENO_PRINT_TO");
        if (destino.isEmpty()) {
            ASSERT_TRUE(pasta.isValid());
            destino = pasta.path();
            qputenv("LUMENO_PRINT_TO", destino.toUtf8());
            // Remembers that the variable was set here, so TearDown removes only its own setting
            // and leaves one given from outside.
            definido = true;
        }
        ASSERT_TRUE(mundo::MontarExamesPaciente(dados_, 123, 7, true));
        ImpressoraTeste::Restaurar();
        PrnTwipsX = PrnTwipsY = 0;
        LerDimImpressora();
    }
    void TearDown() override {
        if (definido) qunsetenv("LUMENO_PRINT_TO");
        ImpressoraTeste::Restaurar();
        FchTraTeste::TearDown();
    }
    QTemporaryDir pasta;
    QString destino;
    bool definido = false;
};

TEST_F(FchTraImpressaoAmostra, LateralExamWithSteinerAndASuperimpositionPrintsOnOnePage) {
    // The folder may be the user's own and already hold PDFs. Its names are noted first, so that
    // the new file can be told from the old ones.
    const QStringList antes = QDir(destino).entryList({"*.pdf"}, QDir::Files);
    FchTra w;
    w.show();
    const int i = LocCombo(*w.CbAna, "Steiner");
    QStringList it; for (int k = 0; k < w.CbAna->ListCount(); ++k) it << w.CbAna->List(k);
    // When Steiner is not found, the message lists the analyses that the window does offer.
    ASSERT_GE(i, 0) << it.join("|").toStdString();
    w.CbAna->SetListIndex(i);
    for (CheckBox* c : {w.CkPts, w.CkLeg, w.CkCon, w.CkEst, w.CkTra}) c->SetValue(1);
    MsgTeste::Registros().clear();
    MsgTeste::Responder({"Ba-N N"});
    w.CbCmp->setCurrentIndex(2);
    emit w.CbCmp->activated(2);
    ASSERT_EQ(w.RegistroCmp, "Ba-N N");
    // The registration question has been answered by now, so this answer is for the printer
    // question that F10 brings up.
    MsgTeste::Responder({"Impressora"});
    QTest::keyClick(&w, Qt::Key_F10);
    w.Ok_Click();
    QStringList novos;
    for (const QString& f : QDir(destino).entryList({"*.pdf"}, QDir::Files))
        if (!antes.contains(f)) novos << destino + "/" + f;
    ASSERT_EQ(novos.size(), 1);
    EXPECT_TRUE(RodarPoppler("pdfinfo", {novos[0]}).contains(QRegularExpression("Pages:\\s+1\\b")));
    const QString texto = RodarPoppler("pdftotext", {"-layout", novos[0], "-"});
    for (const QString& t : {QString("Steiner"), QString::fromUtf8("Sobreposto com: 2ª Lateral"),
                             QString::fromUtf8("Sobreposição: Ba-N N"), QString::fromUtf8("Tessaly 6 ®")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
}

}  // namespace
}  // namespace lumeno::teste
