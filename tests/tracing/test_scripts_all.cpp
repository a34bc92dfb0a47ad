// Every code of the dispatch table on every exam type's generated tracing, with the type's
// whole landmark list: twice the same recording, finite numbers, and no maintenance message
// where the sample definitions offer the analysis.
#include "imagem_gravada.h"
#include "scripts_fixture.h"

#include "base/msg.h"
#include "tools/world/analysis_tables.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class ScriptsTodos : public ScriptsFixture {
protected:
    // The type on screen with all its sample landmarks placed; the analysis of that code
    // chosen with the sample definitions' landmark list. Whether the type offers it.
    bool PrepararTipo(const QString& codigo, int tipo) {
        const mundo::TabTipo& t = mundo::TabelaTipo(tipo);
        e.TipoAtual = static_cast<int16_t>(tipo);
        DefTipoExame& d = e.DefTipos[tipo];
        QStringList cods;
        for (const mundo::TabPonto& p : t.pontos) cods << QString::fromUtf8(p.cod);
        d.NumPontosDef = 0;
        for (const QString& c : cods) d.Pontos[++d.NumPontosDef].Cod = c;
        d.NumPontos = d.NumPontosDef;
        d.NumAnalises = 1;
        d.Analises[1].Codigo = codigo;
        e.AnaAtual = 1;
        e.CodigosSeq = " ";
        bool oferece = false;
        for (const mundo::TabAnalise& a : t.analises)
            if (codigo == QString::fromUtf8(a.codigo)) {
                oferece = true;
                for (const QString& c : QString::fromUtf8(a.pontos).split(' ', Qt::SkipEmptyParts))
                    e.CodigosSeq += c + " ";
            }
        const auto pts = mundo::TracadoScripts(tipo, cods);
        tra.PtX.fill(0);
        tra.PtY.fill(0);
        for (int k = 1; k <= d.NumPontosDef; ++k) {
            tra.PtX[k] = static_cast<float>(pts.at(d.Pontos[k].Cod).x());
            tra.PtY[k] = static_cast<float>(pts.at(d.Pontos[k].Cod).y());
        }
        return oferece;
    }
};

bool Finito(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// "" when the operation holds only finite numbers.
QString NaoFinito(const OpGravada& op) {
    if (!Finito(op.p1) || !Finito(op.p2)) return "point";
    if (!Finito(op.arco.centro) || !std::isfinite(op.arco.rx) || !std::isfinite(op.arco.ry)) return "arc";
    for (const QString& a : op.args) {
        bool ok = false;
        const double v = a.toDouble(&ok);
        if (ok && !std::isfinite(v)) return "argument " + a;
    }
    return {};
}

bool Iguais(const OpGravada& a, const OpGravada& b) {
    return a.tipo == b.tipo && a.p1 == b.p1 && a.p2 == b.p2 && a.texto == b.texto && a.args == b.args &&
           a.arco.centro == b.arco.centro && a.arco.rx == b.arco.rx && a.arco.ini == b.arco.ini &&
           a.arco.fim == b.arco.fim && a.caneta.cor == b.caneta.cor;
}

}  // namespace

TEST_F(ScriptsTodos, EveryCodeOnEveryTypeIsStableAndFinite) {
    e.CkCot = true;
    for (const LinhaTracado& l : TabelaTracados()) {
        for (int tipo = 1; tipo <= 5; ++tipo) {
            for (const bool tela : {true, false}) {
                SCOPED_TRACE(QString("%1 type %2 %3").arg(l.Codigo).arg(tipo).arg(tela ? "screen" : "printer").toStdString());
                e.SaidaTraco = "Scr";
                SurfaceGravacao& alvo = tela ? pic : UsarImpressora();
                std::vector<OpGravada> rodadas[2];
                bool oferece = false;
                for (auto& r : rodadas) {
                    MsgTeste::Limpar();
                    alvo.LimparOps();
                    oferece = PrepararTipo(l.Codigo, tipo);
                    // Maintenance mode only where the type offers the analysis: elsewhere its
                    // missing landmarks would each be reported.
                    FlagMaster = oferece ? 1 : 0;
                    RodarScript();
                    r = alvo.Ops();
                    if (oferece) EXPECT_TRUE(MsgTeste::Registros().empty());
                }
                if (l.Script.isEmpty()) EXPECT_TRUE(rodadas[0].empty());
                else if (oferece) EXPECT_FALSE(rodadas[0].empty());
                ASSERT_EQ(rodadas[0].size(), rodadas[1].size());
                for (std::size_t i = 0; i < rodadas[0].size(); ++i) {
                    EXPECT_TRUE(Iguais(rodadas[0][i], rodadas[1][i])) << "operation " << i;
                    EXPECT_EQ(NaoFinito(rodadas[0][i]).toStdString(), "") << "operation " << i;
                }
                ImpressoraTeste::Restaurar();
            }
        }
    }
}

// A script's drawing on the picture has the pixels of its device calls drawn one by one.
TEST_F(ScriptsTodos, PicturePixelsAreThoseOfEachCallDrawnAlone) {
    e.CkCot = true;
    bool desenhou = false;
    for (const LinhaTracado& l : TabelaTracados()) {
        if (l.Script.isEmpty()) continue;
        for (int tipo = 1; tipo <= 5; ++tipo) {
            SCOPED_TRACE(QString("%1 type %2").arg(l.Codigo).arg(tipo).toStdString());
            MsgTeste::Limpar();
            if (!PrepararTipo(l.Codigo, tipo)) continue;
            FlagMaster = 1;
            ImagemGravada img(640, 480), repetida(640, 480);
            for (ImagemGravada* s : {&img, &repetida})
                s->Scale(0, mundo::AlturaTracadoScripts, mundo::LarguraTracadoScripts, 0);
            e.SupPic = &img;
            RodarScript();
            e.SupPic = &pic;
            img.Repetir(repetida);
            EXPECT_TRUE(img.Imagem() == repetida.Imagem());
            desenhou = desenhou || img.Imagem() != ImagemGravada(640, 480).Imagem();
        }
    }
    EXPECT_TRUE(desenhou);
}
