#include "tools/world/script_tracings.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace lumeno::mundo {
namespace {

struct Fixo {
    const char* cod;
    double x, y;
};

// The hand values' lateral landmarks, and a few more that keep the profile facing right.
const std::vector<Fixo> kLateral = {
    {"S", 3.00, 12.00},   {"N", 10.00, 13.00},  {"A", 9.80, 7.00},    {"B", 9.40, 3.00},
    {"Po", 1.00, 9.00},   {"Or", 7.00, 9.00},   {"Co", 2.60, 9.10},   {"Gn", 9.20, 0.30},
    {"Me", 8.70, 0.10},   {"FPm", 4.60, 7.80},  {"C", 3.00, 6.50},    {"PpD", 5.00, 5.20},
    {"PAR", 9.50, 5.20},  {"Pog'", 10.90, 1.80}, {"Ls", 11.50, 5.80}, {"Li", 11.30, 4.30},
    {"Ar", 2.40, 9.00},   {"Go", 3.40, 4.00},   {"Pog", 9.50, 2.00},  {"Sn", 11.20, 7.80},
    {"Prn", 11.90, 8.20}, {"VVi", 11.40, 1.00}, {"VVs", 11.40, 15.00},
    // The facial profile, inside the window that Tr', Gl', Pn and Me' frame.
    {"41i", 10.00, 6.00}, {"11", 10.40, 6.60},   {"Ais", 9.10, 7.30},  {"41", 8.80, 2.00},
    {"Enp", 5.00, 7.50},  {"Ena", 10.50, 7.50},  {"Ba", 1.60, 7.60},   {"Pt", 4.40, 8.30},
    {"Xi", 4.60, 5.40},   {"Po'", 1.20, 9.00},   {"Stm", 11.00, 5.10}, {"AGo", 3.20, 3.40},
    {"Tr'", 6.00, 13.50}, {"Gl'", 11.00, 14.00}, {"Pn", 12.10, 8.00},  {"Me'", 9.60, 0.50},
    {"N'", 10.50, 13.00}, {"H", 11.00, 5.00},    {"Coe", 9.00, 8.50},  {"Ln", 10.20, 9.50},
    {"Cla", 9.50, 7.00},  {"11v", 10.80, 6.20},  {"41v", 10.60, 4.60},
};
const std::vector<Fixo> kSorriso = {
    {"11d", 5.00, 8.00}, {"VVs", 10.80, 15.00}, {"VVi", 10.80, 1.00},
};
const std::vector<Fixo> kFrontal = {
    {"VVs", 10.80, 15.50}, {"VVi", 10.80, 0.50},
};

// A fixed place for a code: a hash of the code and the type, stepped until it stands
// 0.4 cm clear of every place already given.
QPointF Espalhado(const QString& cod, int tipo, const std::vector<QPointF>& usados) {
    uint32_t h = 2166136261u + static_cast<uint32_t>(tipo);
    for (QChar c : cod) h = (h ^ c.unicode()) * 16777619u;
    for (;;) {
        h = h * 1103515245u + 12345u;
        const double x = 1.0 + ((h >> 8) % 1900) / 100.0;
        h = h * 1103515245u + 12345u;
        const double y = 0.8 + ((h >> 8) % 1450) / 100.0;
        bool perto = false;
        for (const QPointF& u : usados)
            if (std::hypot(u.x() - x, u.y() - y) < 0.4) perto = true;
        if (!perto) return {x, y};
    }
}

}  // namespace

std::map<QString, QPointF> TracadoScripts(int tipo, const QStringList& codigos) {
    const std::vector<Fixo>& fixos = tipo == 1 ? kLateral : tipo == 5 ? kSorriso : tipo == 2 ? kFrontal
                                                                                              : std::vector<Fixo>{};
    std::map<QString, QPointF> pts;
    std::vector<QPointF> usados;
    for (const Fixo& f : fixos) {
        pts[QString::fromUtf8(f.cod)] = {f.x, f.y};
        usados.push_back({f.x, f.y});
    }
    for (const QString& c : codigos) {
        if (pts.count(c)) continue;
        const QPointF p = Espalhado(c, tipo, usados);
        pts[c] = p;
        usados.push_back(p);
    }
    return pts;
}

}  // namespace lumeno::mundo
