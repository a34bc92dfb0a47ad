// The scripts' worked values on the generated lateral tracing, the mirrored profile, the
// facial window, the derived landmarks (CEEO, SORRISO, FONSECA), the smile styles, ARCOS,
// FACIAL-F against FAC-FS, and two redraws in a row.
#include "scripts_fixture.h"

#include <QFile>

#include "base/dates.h"
#include "base/msg.h"
#include "register/data/patient_file.h"
#include "register/data/patient_record.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Helpers shared by the tests below. Rodar1 runs a script on the screen surface, the text helpers
// turn what it recorded back into cm, and Ponto reads a landmark from the working copy in e. The
// tests that must change landmarks or lists before the script runs call Preparar and RodarScript
// themselves instead of Rodar1.
class ScriptsCasos : public ScriptsFixture {
protected:
    // One screen run of an analysis's script on its tracing; the markers it left.
    std::vector<MarcaScript> Rodar1(const QString& codigo, int tipo, const QString& lista, bool espelho = false) {
        linhas = LinhasDoCodigo(LerOuro(lista), codigo);
        // The markers are read from everything pic holds, so the drawing of an earlier run has to
        // go before the new one is recorded.
        pic.LimparOps();
        Preparar(codigo, tipo, linhas, espelho);
        RodarScript();
        return MarcasDoScript(pic);
    }
    // Texts of row n (1-based) with their centres in cm.
    std::vector<TextoCm> TextosDe(const std::vector<MarcaScript>& m, int n) {
        // The recorded p1 is a corner of the text, so half its width and height are added to get
        // the centre. The conversion always goes through pic at the scale it has at the time of
        // the call, so this suits markers of screen runs only. A row past the end makes at()
        // throw.
        std::vector<TextoCm> v;
        for (const OpGravada& op : m.at(n - 1).ops)
            if (op.tipo == OpGravada::Texto)
                v.push_back({op.texto, pic.DeDispX(op.p1.x()) + pic.TextWidth(op.texto) / 2,
                             pic.DeDispY(op.p1.y()) + pic.TextHeight(op.texto) / 2, CorLong(op.cor)});
        return v;
    }
    QStringList Nomes(const std::vector<TextoCm>& t) {
        QStringList l;
        for (const TextoCm& x : t) l << x.texto;
        return l;
    }
    // Reads the working arrays in e, not the exam's tracing in tra. A landmark that the script
    // itself creates can therefore be looked up only after a run. The number found is used as an
    // index without a check, so the code has to exist.
    QPointF Ponto(const QString& cod) {
        const int n = LocPontoCod(e, cod, false);
        return {e.TrabX[n], e.TrabY[n]};
    }
    std::vector<LinhaOuro> linhas;
};

// The argument t is evaluated three times, so TextosDe(m, 1)[0] is rebuilt for each check and must
// have no side effects. Positions may differ by a thousandth of a cm. As a macro it reports a
// failure at the line of the test that uses it.
#define EXPECT_TEXTO(t, txt, x, y)                  \
    do {                                            \
        EXPECT_EQ((t).texto, QString(txt));         \
        EXPECT_NEAR((t).cx, (x), 1e-3);             \
        EXPECT_NEAR((t).cy, (y), 1e-3);             \
    } while (0)

}  // namespace

TEST_F(ScriptsCasos, WorkedValuesOnTheLateralTracing) {
    auto m = Rodar1("BIMLERII", 1, "BIMLERII_1");
    // The size is asserted before each [0] because indexing an empty vector is undefined; ASSERT
    // leaves the test at that point.
    ASSERT_EQ(TextosDe(m, 1).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 1)[0], "71", 6.472, 12.698);
    ASSERT_EQ(TextosDe(m, 21).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 21)[0], "72", 6.200, 9.200);

    m = Rodar1("CABRERA", 1, "CABRERA_1");
    ASSERT_EQ(TextosDe(m, 13).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 13)[0], "4", 9.100, 5.500);
    EXPECT_EQ(Nomes(TextosDe(m, 14)), QStringList{"78°"});
    ASSERT_EQ(TextosDe(m, 19).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 19)[0], "80°", 9.332, 12.256);
    EXPECT_EQ(Nomes(TextosDe(m, 20)), QStringList{"78°"});
    ASSERT_EQ(TextosDe(m, 21).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 21)[0], "2°", 9.574, 10.740);
    // Row 15 measures about Po with a negative radius: its vertex lies far left.
    ASSERT_EQ(TextosDe(m, 15).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 15)[0], "41°", 0.485, 8.982);
    int arcos = 0;
    // at(14) is row 15, since the vector counts from 0 while TextosDe counts from 1.
    for (const OpGravada& op : m.at(14).ops) {
        if (op.tipo != OpGravada::Arco) continue;
        ++arcos;
        EXPECT_NEAR(pic.DeDispX(op.arco.centro.x()), -6.919, 1e-3);
        EXPECT_NEAR(pic.DeDispY(op.arco.centro.y()), 10.583, 1e-3);
        // The radius is recorded in pixels, and fabs drops the sign a scale may carry. The numbers
        // agree with the label above: from the centre (-6.919, 10.583) to (0.485, 8.982) is 7.404
        // across and 1.601 down, which is 7.575, so the text is centred on the arc. The arc
        // reaches x = 0.657, just inside the left edge.
        EXPECT_NEAR(op.arco.rx * std::fabs(pic.UnidadesPorPixelX()), 7.576, 1e-3);
    }
    // Also guards the loop above, whose checks would pass unseen if the row had recorded no arc.
    EXPECT_EQ(arcos, 1);

    m = Rodar1("ARNETT", 1, "ARNETT_1");
    ASSERT_EQ(TextosDe(m, 10).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 10)[0], "3", 10.800, 5.800);
    EXPECT_EQ(Nomes(TextosDe(m, 18)), QStringList{"111°"});
}

TEST_F(ScriptsCasos, MirroredProfile) {
    const double W = mundo::LarguraTracadoScripts;
    struct Caso {
        const char* codigo;
        const char* lista;
    };
    for (const Caso c : {Caso{"BIMLERII", "BIMLERII_1"}, Caso{"CABRERA", "CABRERA_1"}, Caso{"ARNETT", "ARNETT_1"},
                         Caso{"3MOLARES", "3MOLARES_1"}}) {
        SCOPED_TRACE(c.codigo);
        const auto normal = Rodar1(c.codigo, 1, c.lista);
        std::vector<std::vector<TextoCm>> textosN;
        // The texts are converted to cm here, before the mirrored run prepares pic anew, because
        // the conversion depends on the state of pic.
        for (std::size_t i = 1; i <= normal.size(); ++i) textosN.push_back(TextosDe(normal, int(i)));
        const auto esp = Rodar1(c.codigo, 1, c.lista, true);
        // The loop indexes normal and textosN with the positions of esp, so a different number of
        // markers has to stop the test here.
        ASSERT_EQ(esp.size(), normal.size());
        for (std::size_t i = 0; i < esp.size(); ++i) {
            EXPECT_EQ(esp[i].op, normal[i].op);
            // Distance texts read the same; angle texts become 360 - v, and one whose label
            // swings round the reflex angle far off the picture is not written.
            const auto t = TextosDe(esp, int(i) + 1);
            SCOPED_TRACE(i + 1);
            // A row counts as an angle when its first text on the normal profile ends with the
            // degree sign. A row without texts falls on the distance side, so the mirrored run
            // must not write one there either.
            const bool angulo = !textosN[i].empty() && textosN[i][0].texto.endsWith(QChar(0xB0));
            // Fewer mirrored texts are accepted for angles only. More would be an error, and would
            // also make the comparison below read past the end of textosN[i].
            if (angulo) ASSERT_LE(t.size(), textosN[i].size());
            else ASSERT_EQ(t.size(), textosN[i].size());
            for (std::size_t k = 0; k < t.size(); ++k) {
                const QString& a = textosN[i][k].texto;
                if (angulo) {
                    const int v = a.chopped(1).toInt();
                    // The degree sign is cut off before the number is read. An angle of 78° has to
                    // read 282° when mirrored, while 0° stays 0° instead of becoming 360°.
                    EXPECT_EQ(t[k].texto, QString::number(v == 0 ? 0 : 360 - v) + QChar(0xB0));
                } else {
                    EXPECT_EQ(t[k].texto, a);
                }
            }
        }
    }
    auto m = Rodar1("BIMLERII", 1, "BIMLERII_1", true);
    ASSERT_EQ(TextosDe(m, 1).size(), 1u);
    // Mirroring does more than reflect x: the same text stood at height 12.698 on the normal
    // profile and stands at 12.302 here.
    EXPECT_TEXTO(TextosDe(m, 1)[0], "71", 15.146, 12.302);
    m = Rodar1("CABRERA", 1, "CABRERA_1", true);
    EXPECT_EQ(Nomes(TextosDe(m, 19)), QStringList{"280°"});
    EXPECT_EQ(Nomes(TextosDe(m, 21)), QStringList{"358°"});
    m = Rodar1("ARNETT", 1, "ARNETT_1", true);
    EXPECT_EQ(Nomes(TextosDe(m, 18)), QStringList{"249°"});
    // 3MOLARES row 3: the right of Po -> Or is below on a profile facing right, above on
    // the mirrored one (cut at the image's top).
    for (const bool espelho : {false, true}) {
        m = Rodar1("3MOLARES", 1, "3MOLARES_1", espelho);
        std::vector<Seg> s;
        for (const OpGravada& op : m.at(2).ops)
            if (op.tipo == OpGravada::Linha)
                s.push_back({pic.DeDispX(op.p1.x()), pic.DeDispY(op.p1.y()), pic.DeDispX(op.p2.x()),
                             pic.DeDispY(op.p2.y()), 0, 0, 0});
        ASSERT_EQ(s.size(), 1u);
        // Sorting the two heights makes the check independent of the direction in which the line
        // was drawn.
        const double baixo = std::min(s[0].y1, s[0].y2), alto = std::max(s[0].y1, s[0].y2);
        EXPECT_NEAR(baixo, espelho ? 6.0 : 1.0, 1e-3);
        EXPECT_NEAR(alto, espelho ? mundo::AlturaTracadoScripts : 12.0, 1e-3);
        EXPECT_NEAR(s[0].x1, espelho ? W - 4.4 : 4.4, 1e-3);
    }
}

TEST_F(ScriptsCasos, FacialWindowCutsFromRowSeven) {
    auto m = Rodar1("FACIAL-L", 1, "FACIAL-L_1");
    ASSERT_EQ(m.size(), 27u);
    // Read after the run, from the working coordinates the script used. These four landmarks bound
    // the window: Tr' and Pn to the left and right, Me' and Gl' below and above, with y growing
    // upwards.
    const QPointF me = Ponto("Me'"), gl = Ponto("Gl'"), pn = Ponto("Pn"), tr = Ponto("Tr'");
    // The slack of 0.001 cm admits ends that were cut exactly on an edge and moved slightly in the
    // conversion to display units and back.
    auto dentro = [&](double x, double y) {
        return x >= tr.x() - 1e-3 && x <= pn.x() + 1e-3 && y >= me.y() - 1e-3 && y <= gl.y() + 1e-3;
    };
    int foraAntes = 0;
    for (int i = 0; i < 27; ++i) {
        for (const OpGravada& op : m[i].ops) {
            if (op.tipo != OpGravada::Linha) continue;
            const double x1 = pic.DeDispX(op.p1.x()), y1 = pic.DeDispY(op.p1.y());
            const double x2 = pic.DeDispX(op.p2.x()), y2 = pic.DeDispY(op.p2.y());
            // Indexes 0 to 5 are rows 1 to 6, where a line with either end outside is merely
            // counted. From index 6 on both ends must lie inside.
            if (i < 6) foraAntes += !dentro(x1, y1) || !dentro(x2, y2);
            else EXPECT_TRUE(dentro(x1, y1) && dentro(x2, y2)) << "row " << i + 1;
        }
    }
    // Rows 1 to 6 reach beyond the window (VVs-VVi runs the image's height).
    EXPECT_GT(foraAntes, 0);
    // Row 8, the parallel through Coe between Gl' and Me', ends on the window's top edge.
    bool naBorda = false;
    for (const OpGravada& op : m[7].ops)
        if (op.tipo == OpGravada::Linha)
            naBorda = std::fabs(pic.DeDispY(op.p1.y()) - gl.y()) < 1e-3 || std::fabs(pic.DeDispY(op.p2.y()) - gl.y()) < 1e-3;
    EXPECT_TRUE(naBorda);
    // The next run starts with the whole image again.
    m = Rodar1("CENO", 1, "CENO_1");
    // The limits are kept in e, which outlives a single script. If the facial window stayed in
    // force, the lines of the next analysis would be cut to it.
    EXPECT_NEAR(e.LimJanela[3].C, mundo::AlturaTracadoScripts, 1e-3);
}

TEST_F(ScriptsCasos, DerivedLandmarks) {
    Rodar1("CEEO", 1, "CEEO_1");
    EXPECT_NEAR(Ponto("Inc").x(), 10.2, 1e-4);
    EXPECT_NEAR(Ponto("Inc").y(), 6.3, 1e-4);
    const int inc = LocPontoCod(e, "Inc", false);
    // The first landmark a script creates takes the number right after those defined by the model
    // for the exam type.
    EXPECT_EQ(inc, e.DefTipos[1].NumPontosDef + 1);

    auto m = Rodar1("SORRISO", 5, "SORRISO_1");
    EXPECT_NEAR(Ponto("11dS").x(), 5.0, 1e-5);
    EXPECT_NEAR(Ponto("11dS").y(), 7.5, 1e-5);
    const int n11dS = LocPontoCod(e, "11dS", false);
    const auto exameX = tra.PtX;
    // Two redraws record the same and give the derived landmarks the same numbers; the
    // exam's own tracing never receives them.
    const auto ops1 = pic.Ops();
    // ops1 is a copy, so clearing pic does not lose the first run. The script is then repeated
    // without Preparar, as a redraw would be, and so it finds the derived landmarks of the first
    // run already in e.
    pic.LimparOps();
    RodarScript();
    EXPECT_EQ(LocPontoCod(e, "11dS", false), n11dS);
    ASSERT_EQ(pic.Ops().size(), ops1.size());
    for (std::size_t i = 0; i < ops1.size(); ++i) {
        EXPECT_EQ(pic.Ops()[i].tipo, ops1[i].tipo);
        EXPECT_EQ(pic.Ops()[i].p1, ops1[i].p1);
        EXPECT_EQ(pic.Ops()[i].p2, ops1[i].p2);
        EXPECT_EQ(pic.Ops()[i].args, ops1[i].args);
    }
    EXPECT_EQ(tra.PtX, exameX);
    // The smile's styles: 1 px on screen, 8 printer pixels at FatorPrn 4.
    for (const OpGravada& op : pic.DoTipo(OpGravada::Linha)) EXPECT_EQ(op.caneta.largura, 1);
    // Sends the next run to the recording printer. The pen widths on pic have to be checked before
    // this, while its operations are those of the screen run.
    SurfaceGravacao& prn = UsarImpressora();
    RodarScript();
    const auto lp = prn.DoTipo(OpGravada::Linha);
    // The exact count keeps the loop below from passing on an empty list.
    EXPECT_EQ(lp.size(), 9u);
    for (const OpGravada& op : lp) EXPECT_EQ(op.caneta.largura, 8);
}

TEST_F(ScriptsCasos, FonsecaPlacesFByAgeAndSex) {
    // Opening for writing creates the register files empty, and each closes when its QFile goes
    // out of scope. They have to exist before AbrirArqsCad is called.
    for (const char* f : {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN"}) {
        QFile a(DirDados + f);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(AbrirArqsCad());
    RCadPac = 1;
    // Born on the last day of the year, so that calendar years and completed years differ: on 1
    // January 2012 the patient has completed 11 years, but 2012 - 2000 gives 12, the age the table
    // below relies on.
    const int32_t nasc = DiaDeData(QDate(2000, 12, 31));
    struct Caso {
        int32_t nascimento;
        int32_t exame;
        uint8_t sexo;
        double dist;   // cm from S towards N
    };
    // The same exam date with both sexes shows that the distance depends on sex as well as age. In
    // the four cases with distance 0 no usable age exists, and F must fall on S itself.
    const Caso casos[] = {
        {nasc, DiaDeData(QDate(2012, 1, 1)), 1, 7.18},    // 12 calendar years
        {nasc, DiaDeData(QDate(2012, 1, 1)), 2, 6.95},
        {nasc, DiaDeData(QDate(2030, 6, 1)), 1, 7.65},
        {nasc, DiaDeData(QDate(2030, 6, 1)), 2, 6.97},
        {nasc, DiaDeData(QDate(2101, 1, 1)), 1, 0},       // over 99
        {nasc, DiaDeData(QDate(1999, 1, 1)), 1, 0},       // before birth
        {DataNula, DiaDeData(QDate(2012, 1, 1)), 1, 0},   // no birth date
        {nasc, DataNula, 1, 0},                           // no exam date
    };
    const QPointF s(3.0, 12.0), n(10.0, 13.0);
    // S to N is the root of 49 + 1, or 7.071 cm. A distance of 7.18 therefore puts F slightly
    // beyond N, and 6.95 slightly short of it.
    const double sn = std::hypot(n.x() - s.x(), n.y() - s.y());
    for (const Caso& c : casos) {
        RegCad reg;
        reg.DatN = c.nascimento;
        reg.Sexo = c.sexo;
        ASSERT_TRUE(GrvRegCad(1, reg));
        // The patient record and the exam date must both be in place before Rodar1, because the
        // script works out F while it runs.
        tra.DataExame = c.exame;
        // Cleared for each case, so that the check after the run proves that even missing or
        // impossible dates raise no message.
        MsgTeste::Limpar();
        Rodar1("FONSECA", 1, "FONSECA_1");
        EXPECT_TRUE(MsgTeste::Registros().empty());
        const QPointF f = Ponto("F");
        EXPECT_NEAR(f.x(), s.x() + c.dist * (n.x() - s.x()) / sn, 1e-4);
        EXPECT_NEAR(f.y(), s.y() + c.dist * (n.y() - s.y()) / sn, 1e-4);
    }
    // Repeats the first two cases against plain numbers, free of the formula used in the loop. For
    // 7.18 cm, x is 3 + 7.18 * 7 / 7.071 = 10.108 and y is 12 + 7.18 / 7.071 = 13.015.
    tra.DataExame = DiaDeData(QDate(2012, 1, 1));
    RegCad reg;
    reg.DatN = nasc;
    reg.Sexo = 1;
    ASSERT_TRUE(GrvRegCad(1, reg));
    Rodar1("FONSECA", 1, "FONSECA_1");
    EXPECT_NEAR(Ponto("F").x(), 10.108, 1e-3);
    EXPECT_NEAR(Ponto("F").y(), 13.015, 1e-3);
    reg.Sexo = 2;
    ASSERT_TRUE(GrvRegCad(1, reg));
    Rodar1("FONSECA", 1, "FONSECA_1");
    EXPECT_NEAR(Ponto("F").x(), 9.880, 1e-3);
    EXPECT_NEAR(Ponto("F").y(), 12.983, 1e-3);
    FecharArqsCad();
    // Undoes the patient selection made at the start, once the register files are closed.
    RCadPac = 0;
}

TEST_F(ScriptsCasos, ArcosAndTheSharedFacialScript) {
    auto m = Rodar1("ARCOS", 3, "ARCOS_1");
    ASSERT_EQ(m.size(), 2u);
    for (const MarcaScript& x : m) {
        EXPECT_EQ(ContarOps(x, OpGravada::Linha), 208);
        EXPECT_EQ(ContarOps(x, OpGravada::Ponto), 1);
    }
    Rodar1("FACIAL-F", 2, "FACIAL-F_1");
    // Kept as a copy because the next Rodar1 clears pic. Both codes run on the FACIAL-F list and
    // must record the same operations in the same order, colours included.
    const auto f = pic.Ops();
    Rodar1("FAC-FS", 2, "FACIAL-F_1");
    ASSERT_EQ(pic.Ops().size(), f.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
        EXPECT_EQ(pic.Ops()[i].tipo, f[i].tipo);
        EXPECT_EQ(pic.Ops()[i].p1, f[i].p1);
        EXPECT_EQ(pic.Ops()[i].p2, f[i].p2);
        EXPECT_EQ(pic.Ops()[i].caneta.cor, f[i].caneta.cor);
    }
}

TEST_F(ScriptsCasos, DerivedLandmarksKeepTheirNumbersOverRedraws) {
    struct Caso {
        const char* codigo;
        int tipo;
        const char* lista;
        QStringList derivados;
    };
    // The derived codes must be listed in the order in which the script creates them, since the
    // checks below expect the i-th to have the i-th number after the model's own.
    const Caso casos[] = {
        {"CEEO", 1, "CEEO_1", {"Inc"}},
        {"GVOINTER", 1, "GVOINTER_1", {"Inc"}},
        {"FONSECA", 1, "FONSECA_1", {"F"}},
        {"SORRISO", 5, "SORRISO_1", {"11dS", "21dS", "12dS", "22dS", "14vS", "24vS"}},
        {"RICK-MOD", 3, "RICK-MOD_1", {"M6s", "M1s", "M6i", "M1i"}},
        {"UNESP", 1, "UNESP_1", {"MED"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        Rodar1(c.codigo, c.tipo, c.lista);
        const int base = e.DefTipos[c.tipo].NumPontosDef;
        std::vector<int> numeros;
        for (const QString& d : c.derivados) numeros.push_back(LocPontoCod(e, d, false));
        const auto ops = pic.Ops();
        pic.LimparOps();
        // Runs again without Preparar, so landmarks already present must be reused. Creating them
        // a second time would give new numbers and raise NumPontos.
        RodarScript();
        EXPECT_EQ(pic.Ops().size(), ops.size());
        for (int i = 0; i < c.derivados.size(); ++i) {
            EXPECT_EQ(numeros[i], base + i + 1);
            EXPECT_EQ(LocPontoCod(e, c.derivados[i], false), numeros[i]);
        }
        // After two runs of SORRISO the total must be the model's count plus 6, not plus 12.
        EXPECT_EQ(e.DefTipos[c.tipo].NumPontos, base + c.derivados.size());
    }
}

namespace {

// The lines a marker drew, in cm.
std::vector<QLineF> LinhasCm(const SurfaceGravacao& s, const MarcaScript& m) {
    // Takes the surface as an argument, unlike TextosDe, and keeps the ends of each line in the
    // order in which they were drawn.
    std::vector<QLineF> v;
    for (const OpGravada& op : m.ops)
        if (op.tipo == OpGravada::Linha)
            v.emplace_back(s.DeDispX(op.p1.x()), s.DeDispY(op.p1.y()), s.DeDispX(op.p2.x()), s.DeDispY(op.p2.y()));
    return v;
}

// The ends are compared in drawing order, so the same segment drawn the other way round fails. The
// argument l is evaluated four times.
#define EXPECT_SEGMENTO(l, xa, ya, xb, yb)        \
    do {                                          \
        EXPECT_NEAR((l).x1(), (xa), 1e-3);        \
        EXPECT_NEAR((l).y1(), (ya), 1e-3);        \
        EXPECT_NEAR((l).x2(), (xb), 1e-3);        \
        EXPECT_NEAR((l).y2(), (yb), 1e-3);        \
    } while (0)

}  // namespace

TEST_F(ScriptsCasos, WorkedValuesOfTheSecondGroup) {
    auto m = Rodar1("JARABAK", 1, "JARABAK_1");
    ASSERT_EQ(TextosDe(m, 2).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 2)[0], "31", 2.455, 10.549);
    ASSERT_EQ(TextosDe(m, 7).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 7)[0], "130", 9.350, 6.550);
    EXPECT_EQ(Nomes(TextosDe(m, 22)), QStringList{"109°"});
    EXPECT_EQ(Nomes(TextosDe(m, 23)), QStringList{"157°"});
    EXPECT_EQ(Nomes(TextosDe(m, 24)), QStringList{"138°"});

    m = Rodar1("MACNAMAR", 1, "MACNAMAR_1");
    ASSERT_EQ(TextosDe(m, 3).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 3)[0], "2", 10.300, 7.000);

    m = Rodar1("VALIERI", 1, "VALIERI_1");
    ASSERT_EQ(TextosDe(m, 8).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 8)[0], "18", 9.800, 6.100);
    ASSERT_EQ(TextosDe(m, 9).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 9)[0], "22", 9.400, 4.100);

    m = Rodar1("WITS", 1, "WITS_1");
    ASSERT_EQ(TextosDe(m, 7).size(), 1u);
    // The same value at the same place as row 13 of CABRERA above.
    EXPECT_TEXTO(TextosDe(m, 7)[0], "4", 9.100, 5.500);

    m = Rodar1("UNESP", 1, "UNESP_1");
    ASSERT_EQ(TextosDe(m, 11).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 11)[0], "75", 6.200, 8.050);
    ASSERT_EQ(TextosDe(m, 12).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 12)[0], "110", 5.900, 4.700);

    m = Rodar1("USP", 1, "USP_1");
    ASSERT_EQ(TextosDe(m, 25).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 25)[0], "2°", 9.294, 11.129);

    // A perpendicular of length 0 at the foot of A on N-Pog still writes its value.
    m = Rodar1("RICK-L15", 1, "RICK-L15_1");
    ASSERT_EQ(TextosDe(m, 20).size(), 1u);
    EXPECT_TEXTO(TextosDe(m, 20)[0], "1", 10.200, 6.982);

    m = Rodar1("PETROVIC", 1, "PETROVIC_1");
    // at(8) is row 9, which must consist of exactly one line.
    const auto l = LinhasCm(pic, m.at(8));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_SEGMENTO(l[0], 7.215, 9.311, 3, 12);
}

TEST_F(ScriptsCasos, TweedTakesTheLipFartherForward) {
    struct Caso {
        float xLs;
        const char* labio;
    };
    // Li stays at 11.30, so the cases put Ls in front, level and behind. The tie goes to Li, which
    // means Ls is taken only when it is strictly farther forward.
    for (const Caso c : {Caso{11.50f, "Ls"}, Caso{11.30f, "Li"}, Caso{11.10f, "Li"}}) {
        SCOPED_TRACE(c.xLs);
        linhas = LinhasDoCodigo(LerOuro("TWEED_1"), "TWEED");
        pic.LimparOps();
        Preparar("TWEED", 1, linhas);
        // The landmarks are changed between Preparar and RodarScript: the lookup needs the
        // prepared list in e, and the script must already see the new positions when it compares
        // the lips.
        tra.PtX[LocPontoCod(e, "Li", false)] = 11.30f;
        tra.PtX[LocPontoCod(e, "Ls", false)] = c.xLs;
        RodarScript();
        const auto m = MarcasDoScript(pic);
        ASSERT_EQ(m.size(), 15u);
        // Rows 11 and 12 name both lips whatever the outcome; only the first argument of row 13
        // shows which was chosen.
        EXPECT_EQ(m[10].args, QStringList{"Li"});
        EXPECT_EQ(m[11].args, QStringList{"Ls"});
        EXPECT_EQ(m[12].op, QString("DrwTraRetaInters"));
        EXPECT_EQ(m[12].args.value(0), QString(c.labio));
    }
    // Facing left, the lower lip is the one farther right.
    const auto m = Rodar1("TWEED", 1, "TWEED_1", true);
    EXPECT_EQ(m.at(12).args.value(0), QString("Li"));
}

TEST_F(ScriptsCasos, SassouniReadsItsFixedNumbers) {
    // Landmarks 34 and 25 against N (number 2): both nearer, one beyond, one as far as N.
    struct Caso {
        QPointF p25;
        std::size_t chamadas;
    };
    // Distances are taken from O at (5, 9), where N at (10, 13) is 6.403 away. Landmark 34 is
    // always nearer, at 5.099. Landmark 25 is 5.831 away at (8, 4), 9.899 at (12, 2) and again
    // 6.403 at (10, 5). The last arc, call 21, is drawn only in the first case, so a distance
    // equal to N's does not count as nearer.
    for (const Caso c : {Caso{{8, 4}, 21}, Caso{{12, 2}, 20}, Caso{{10, 5}, 20}}) {
        SCOPED_TRACE(c.chamadas);
        linhas = LinhasDoCodigo(LerOuro("SASSOUNI_1"), "SASSOUNI");
        pic.LimparOps();
        Preparar("SASSOUNI", 1, linhas);
        // Sets a landmark by its fixed number, while cod below sets it by code. The pos calls come
        // after the cod calls, so they decide wherever both reach the same landmark.
        auto pos = [&](int n, float x, float y) {
            tra.PtX[n] = x;
            tra.PtY[n] = y;
        };
        auto cod = [&](const char* c, float x, float y) { pos(LocPontoCod(e, c, false), x, y); };
        cod("O", 5, 9);
        cod("16m", 8, 5);
        cod("B", 9.4f, 3);
        cod("Ena", 10, 8);
        pos(104, 5, 9);
        pos(38, 5, 11);
        pos(2, 10, 13);
        pos(34, 10, 8);
        pos(25, static_cast<float>(c.p25.x()), static_cast<float>(c.p25.y()));
        RodarScript();
        const auto m = MarcasDoScript(pic);
        ASSERT_EQ(m.size(), c.chamadas);
        // The 2 is the distance between landmarks 104 and 38, at heights 9 and 11. Being negative,
        // it shortens the line at its start: O to 16m is 5 long with direction (0.6, -0.8), so the
        // drawing begins at (5 + 1.2, 9 - 1.6) = (6.2, 7.4).
        EXPECT_EQ(m[13].args.value(2).toFloat(), -2.0f);
        auto l = LinhasCm(pic, m[13]);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_SEGMENTO(l[0], 6.2, 7.4, 8, 5);
        // Here the length taken off is the distance from O to N, the root of 25 + 16. Of the 7.440
        // cm from O to B only the last 1.037 are left, starting at (8.787, 3.836).
        EXPECT_FLOAT_EQ(-m[16].args.value(2).toFloat(), std::sqrt(41.0f));
        l = LinhasCm(pic, m[16]);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_SEGMENTO(l[0], 8.787, 3.836, 9.4, 3);
        if (c.chamadas == 21) {
            EXPECT_EQ(m[20].op, QString("DrwTraArcoAng"));
            EXPECT_EQ(m[20].args.mid(0, 2), (QStringList{"O", "Ena"}));
            // The radius is found by converting the centre and the point rx to its right into cm
            // and taking the difference. The expected 5.099 is the distance from O to Ena, the
            // root of 25 + 1.
            bool raio = false;
            for (const OpGravada& op : m[20].ops)
                if (op.tipo == OpGravada::Arco)
                    raio = std::fabs(std::fabs(pic.DeDispX(op.arco.centro.x() + op.arco.rx) - pic.DeDispX(op.arco.centro.x())) - 5.099) < 1e-3;
            EXPECT_TRUE(raio);
        }
    }
}

TEST_F(ScriptsCasos, RocabadoShortensOrLengthensByTheSideOfC1i) {
    struct Caso {
        float yC1i;
        float d;
        float yInicio;
    };
    // BOc and Enp both lie at height 6, so the perpendicular from C2 at (3.5, 3) meets their line
    // at (3.5, 6). With C1i at 5, d is 1 and the drawn line starts 1 cm short of the foot, at 5.
    // With C1i at 7, d is -1 and it starts 1 cm past the foot, at 7.
    for (const Caso c : {Caso{5, 1, 5}, Caso{7, -1, 7}}) {
        SCOPED_TRACE(c.yC1i);
        linhas = LinhasDoCodigo(LerOuro("ROCABADO_1"), "ROCABADO");
        pic.LimparOps();
        Preparar("ROCABADO", 1, LinhasDaRodada("ROCABADO", linhas));
        auto cod = [&](const char* s, float x, float y) {
            const int n = LocPontoCod(e, s, false);
            tra.PtX[n] = x;
            tra.PtY[n] = y;
        };
        cod("BOc", 2, 6);
        cod("Enp", 6, 6);
        cod("C2", 3.5f, 3);
        cod("C1i", 3, c.yC1i);
        RodarScript();
        const auto m = MarcasDoScript(pic);
        ASSERT_EQ(m.size(), 14u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(m[6 + i].op, QString("LocPontoCod"));
        EXPECT_EQ(m[9].op, QString("DrwTraPerpPt"));
        // The script hands over d with its sign reversed: a negative argument shortens the line
        // and a positive one lengthens it.
        EXPECT_FLOAT_EQ(m[9].args.value(3).toFloat(), -c.d);
        const auto l = LinhasCm(pic, m[9]);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_SEGMENTO(l[0], 3.5, c.yInicio, 3.5, 3);
    }
}

TEST_F(ScriptsCasos, PdrFacDrawsByTheExamType) {
    auto m = Rodar1("PDRFAC", 1, "PDRFAC_1");
    ASSERT_EQ(m.size(), 15u);
    // On exam type 1 the last three calls start at Tr' in VERM1; on type 2 a single VVs to VVi
    // line in VERM3 ends the run.
    for (int i = 12; i < 15; ++i) {
        EXPECT_EQ(m[i].args.value(0), QString("Tr'"));
        EXPECT_TRUE(m[i].args.contains("VERM1"));
    }
    m = Rodar1("PDRFAC", 2, "PDRFAC_2");
    ASSERT_EQ(m.size(), 13u);
    EXPECT_EQ(m.back().args.mid(0, 2), (QStringList{"VVs", "VVi"}));
    EXPECT_TRUE(m.back().args.contains("VERM3"));
}

TEST_F(ScriptsCasos, DerivedLandmarksOfTheSecondGroup) {
    // RICK-MOD's four midpoints take the numbers after the model's landmarks, each made
    // before the row that first reads it, the same on every run.
    for (int rodada = 0; rodada < 2; ++rodada) {
        // Unlike a redraw, each round goes through Preparar again, so the numbering has to start
        // over right after the model's landmarks.
        const auto m = Rodar1("RICK-MOD", 3, "RICK-MOD_1");
        const int base = e.DefTipos[3].NumPontosDef;
        int k = 0;
        for (const char* c : {"M6s", "M1s", "M6i", "M1i"}) {
            SCOPED_TRACE(c);
            EXPECT_EQ(LocPontoCod(e, c, false), base + ++k);
            // m.size() stands for not found. If the landmark is never created, feito stays at that
            // value and cannot be less than lido, so the check fails.
            std::size_t feito = m.size(), lido = m.size();
            for (std::size_t i = 0; i < m.size(); ++i) {
                // The third argument of NovoPtMedia is the code of the new landmark. Any other
                // marker that names the code counts as a reading, including a NovoPtMedia that
                // uses it as a source.
                if (m[i].op == "NovoPtMedia" && m[i].args.value(2) == c) feito = std::min(feito, i);
                else if (m[i].args.contains(c)) lido = std::min(lido, i);
            }
            EXPECT_LT(feito, lido);
        }
    }
    // UNESP makes MED first and draws S-N twice.
    const auto m = Rodar1("UNESP", 1, "UNESP_1");
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m[0].op, QString("NovoPtMedia"));
    EXPECT_EQ(LocPontoCod(e, "MED", false), e.DefTipos[1].NumPontosDef + 1);
    int sn = 0;
    // Adds 1 for each line drawn from S to N in that order; a line from N to S would not count.
    for (const MarcaScript& x : m) sn += x.op == "DrwTraRetaPP" && x.args.mid(0, 2) == QStringList{"S", "N"};
    EXPECT_EQ(sn, 2);
}

TEST_F(ScriptsCasos, MirroredProfileOfTheSecondGroup) {
    // Distance texts read the same facing left.
    for (const char* c : {"JARABAK", "MACNAMAR", "VALIERI", "WITS", "UNESP", "USP", "USP-UNI", "RICK-L15"}) {
        SCOPED_TRACE(c);
        const QString lista = QString(c) + "_1";
        const auto normal = Rodar1(c, 1, lista);
        std::vector<QStringList> dist;
        for (std::size_t i = 1; i <= normal.size(); ++i) {
            const QStringList t = Nomes(TextosDe(normal, int(i)));
            // Rows without text and rows with angles get an empty entry, which the comparison
            // below skips. Angles do change when mirrored, as JARABAK's 109° turning into 251°
            // shows further down.
            dist.push_back(t.isEmpty() || t[0].endsWith(QChar(0xB0)) ? QStringList{} : t);
        }
        const auto esp = Rodar1(c, 1, lista, true);
        ASSERT_EQ(esp.size(), normal.size());
        for (std::size_t i = 0; i < esp.size(); ++i)
            if (!dist[i].isEmpty()) EXPECT_EQ(Nomes(TextosDe(esp, int(i) + 1)), dist[i]) << "row " << i + 1;
    }
    auto m = Rodar1("JARABAK", 1, "JARABAK_1", true);
    EXPECT_EQ(Nomes(TextosDe(m, 22)), QStringList{"251°"});

    // ROCABADO's d changes sign with the profile: C1i changes sides of BOc->Enp.
    float dNormal = 0;
    // The normal profile has to come first, because the mirrored pass compares its d with the one
    // stored in dNormal.
    for (const bool espelho : {false, true}) {
        SCOPED_TRACE(espelho);
        linhas = LinhasDoCodigo(LerOuro("ROCABADO_1"), "ROCABADO");
        pic.LimparOps();
        Preparar("ROCABADO", 1, LinhasDaRodada("ROCABADO", linhas), espelho);
        // Computed after Preparar, from the tracing as it stands for this profile, and later
        // compared with the argument the script passed in row 10.
        const float d = DistRocabado();
        RodarScript();
        m = MarcasDoScript(pic);
        ASSERT_EQ(m.size(), 14u);
        // The normal d must not be 0, or the change of sign would prove nothing.
        if (espelho) EXPECT_NEAR(d, -dNormal, 1e-4);
        else EXPECT_NE(d, 0.0f);
        dNormal = d;
        EXPECT_FLOAT_EQ(m[9].args.value(3).toFloat(), -d);
    }

    // SASSOUNI makes the same choice of its last arc either way.
    const std::size_t n = Rodar1("SASSOUNI", 1, "SASSOUNI_1").size();
    EXPECT_EQ(Rodar1("SASSOUNI", 1, "SASSOUNI_1", true).size(), n);
}

TEST_F(ScriptsCasos, TweedReportsTheLipsMissingFromItsList) {
    linhas = LinhasDoCodigo(LerOuro("TWEED_1"), "TWEED");
    Preparar("TWEED", 1, linhas);
    // The codes are removed together with the spaces around them and one space is put back, so the
    // neighbouring codes stay separated and a longer code that merely contains Li or Ls is not
    // touched.
    e.CodigosSeq.replace(" Li ", " ").replace(" Ls ", " ");
    MsgTeste::Limpar();
    // The answer has to be queued before the run, because the message comes up while the script is
    // running.
    MsgTeste::Responder({"OK"});
    RodarScript();
    const auto& r = MsgTeste::Registros();
    // Both missing lips must be reported together in one message, not in one message each.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].linhas.value(0), QString("Os Pontos Li Ls"));
}
