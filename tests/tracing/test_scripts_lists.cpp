// Each analysis script against its golden call list on the generated tracing of its exam
// type: the markers row for row, the drawing under each marker, value texts, no message.
#include "scripts_fixture.h"

#include "base/msg.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

struct CasoScript {
    const char* codigo;
    int tipo;
    const char* lista;   // "" : no call on this type
    int textos;          // value texts with the dimension layer on
    int arcosValor;      // green arcs of the angle values
};

const CasoScript kCasos[] = {
    {"3MOLARES", 1, "3MOLARES_1", 0, 0}, {"AEREA", 1, "AEREA_1", 0, 0},
    {"ALEX", 1, "ALEX_1", 0, 0},         {"ARCOS", 3, "ARCOS_1", 0, 0},
    {"ARNETT", 1, "ARNETT_1", 8, 3},     {"BIMLER", 1, "BIMLER_1", 0, 0},
    {"BIMLERII", 1, "BIMLERII_1", 6, 4}, {"BR", 1, "BR_1", 0, 0},
    {"CABRERA", 1, "CABRERA_1", 9, 8},   {"CARPAL", 4, "CARPAL_1", 0, 0},
    {"CEEO", 1, "CEEO_1", 0, 0},         {"CENO", 1, "CENO_1", 0, 0},
    {"DELMANTO", 1, "DELMANTO_1", 0, 0}, {"DOWNS", 1, "DOWNS_1", 0, 0},
    {"FACIAL-L", 1, "FACIAL-L_1", 0, 0}, {"FAC-LS", 1, "FACIAL-L_1", 0, 0},
    {"FACIAL-F", 2, "FACIAL-F_1", 0, 0}, {"FAC-FS", 2, "FACIAL-F_1", 0, 0},
    {"FOB-USP", 1, "FOB-USP_1", 0, 0},   {"FONSECA", 1, "FONSECA_1", 0, 0},
    {"GVOINTER", 1, "GVOINTER_1", 0, 0}, {"GVOINTER", 2, "", 0, 0},
    {"GVOINTER", 3, "GVOINTER_2", 0, 0}, {"GVOINTER", 4, "", 0, 0},
    {"GVOINTER", 5, "GVOINTER_3", 0, 0}, {"SCHWARZ", 1, "SCHWARZ_1", 0, 0},
    {"SORRISO", 5, "SORRISO_1", 0, 0},   {"STEINER", 1, "STEINER_1", 0, 0},
    {"TPI", 1, "TPI_1", 0, 0},           {"TREVISI", 1, "TREVISI_1", 0, 0},
    {"TSUJI", 1, "TSUJI_1", 0, 0},
};

class ScriptsListas : public ScriptsFixture {};

}  // namespace

TEST_F(ScriptsListas, EachScriptFollowsItsList) {
    for (const CasoScript& c : kCasos) {
        const std::vector<LinhaOuro> linhas =
            *c.lista ? LinhasDoCodigo(LerOuro(c.lista), c.codigo) : std::vector<LinhaOuro>{};
        if (*c.lista) ASSERT_FALSE(linhas.empty()) << c.lista;
        for (const bool tela : {true, false}) {
            for (const bool cotas : {true, false}) {
                SCOPED_TRACE(QString("%1 type %2 %3 values %4")
                                 .arg(c.codigo).arg(c.tipo).arg(tela ? "screen" : "printer")
                                 .arg(cotas ? "on" : "off").toStdString());
                MsgTeste::Limpar();
                pic.LimparOps();
                e.SaidaTraco = "Scr";
                SurfaceGravacao& alvo = tela ? pic : UsarImpressora();
                alvo.LimparOps();
                e.CkCot = cotas;
                Preparar(c.codigo, c.tipo, linhas);
                RodarScript();
                EXPECT_TRUE(MsgTeste::Registros().empty());
                const std::vector<MarcaScript> marcas = MarcasDoScript(alvo);
                EXPECT_EQ(CompararComOuro(marcas, linhas, [this](const QString& s) { return Resolver(s); }).toStdString(), "");
                int textos = 0, verdes = 0;
                for (std::size_t i = 0; i < std::min(marcas.size(), linhas.size()); ++i) {
                    EXPECT_EQ(ConferirDesenho(marcas[i], linhas[i], e, tela).toStdString(), "");
                    textos += ContarOps(marcas[i], OpGravada::Texto);
                    for (const OpGravada& op : marcas[i].ops)
                        verdes += op.tipo == OpGravada::Arco && CorLong(op.caneta.cor) == e.CorArcoCota;
                    // On the screen with values on, no row of the tracing degenerates, but for
                    // FACIAL-L's line through Gl', which lies on the facial window's top edge.
                    const QString& op = linhas[i].op;
                    const bool naBorda = c.codigo == QString("FACIAL-L") && linhas[i].n == 14;
                    if (tela && cotas && op.startsWith("DrwTra") && op != "DrwTraAngulo" && !naBorda)
                        EXPECT_GT(ContarOps(marcas[i], OpGravada::Linha) + ContarOps(marcas[i], OpGravada::Arco), 0)
                            << "row " << linhas[i].n;
                }
                // The printer writes only the texts that fall on the sheet.
                if (tela) EXPECT_EQ(textos, cotas ? c.textos : 0);
                EXPECT_EQ(verdes, cotas ? c.arcosValor : 0);
                ImpressoraTeste::Restaurar();
            }
        }
    }
}
