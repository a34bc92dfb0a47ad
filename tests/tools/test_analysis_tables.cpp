// The sample lateral definitions: each landmark the measurement tables use as an incisal edge
// or an apex is named for that role (the tables take 41i as the lower incisal edge and 41 as
// the lower apex, as 11 and Ais are the upper ones).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "tools/world/analysis_tables.h"
#include "tools/world/cephrecord_world.h"

namespace lumeno::teste {
namespace {

QString NomePonto(const char* cod) {
    for (const mundo::TabPonto& p : mundo::TabelaTipo(1).pontos)
        if (QString::fromUtf8(p.cod) == QString::fromUtf8(cod)) return QString::fromUtf8(p.nome);
    return {};
}

TEST(PontosLaterais, EdgesAndApicesAreNamedForTheirRoleInTheTables) {
    struct Caso {
        const char* cod;
        const char* papel;
    };
    const Caso casos[] = {
        {"11", "Incisal do incisivo superior"},
        {"Ais", "Ápice do incisivo superior"},
        {"41i", "Incisal do incisivo inferior"},
        {"41", "Ápice do incisivo inferior"},
    };
    for (const Caso& c : casos) EXPECT_EQ(NomePonto(c.cod), QString::fromUtf8(c.papel)) << c.cod;
}

// A landmark marked by hand asks for its own code (the constructed ones describe their tool).
TEST(PontosLaterais, EveryMarkedLandmarksHintNamesItsOwnCode) {
    for (const mundo::TabPonto& p : mundo::TabelaTipo(1).pontos)
        if (QString::fromUtf8(p.ferramenta).isEmpty())
            EXPECT_EQ(QString::fromUtf8(p.dica), QString("Marque o ponto %1.").arg(QString::fromUtf8(p.cod))) << p.cod;
}

// Every value row of the sample records keeps its whole legend: none is longer than the
// layout's legend columns, which would cut its end off ("(mm" without its ")").
TEST(RegistrosAmostra, EveryRowLegendFitsTheLayoutsLegendColumns) {
    QStringList longas;
    for (const QString& cod : mundo::CodigosDefCefMundo())
        for (const QString& l : mundo::LegendasCefMundo(cod))
            if (l.size() > mundo::kColunasLegendaCef) longas << cod + ": " + l;
    EXPECT_FALSE(mundo::CodigosDefCefMundo().isEmpty());
    EXPECT_TRUE(longas.isEmpty()) << longas.join('\n').toStdString();
}

}  // namespace
}  // namespace lumeno::teste
