#pragma once
// The tracings the analysis scripts are tried on: one per exam type over a 640 x 480 px
// image (21.6747 x 16.256 cm), the profile facing right. The lateral landmarks of the worked
// values sit at fixed places; every other code gets a fixed scattered place inside the
// image, in list order, so the same list always gives the same places.
#include <QPointF>
#include <QString>
#include <QStringList>
#include <map>

namespace lumeno::mundo {

constexpr double LarguraTracadoScripts = 640 * 2.54 / 75;
constexpr double AlturaTracadoScripts = 480 * 2.54 / 75;

// Positions in cm, y up, of the codes for exam type tipo (1..5).
std::map<QString, QPointF> TracadoScripts(int tipo, const QStringList& codigos);

}  // namespace lumeno::mundo
