#include "tools/world/tracing_world.h"

#include <QPointF>
#include <QtMath>
#include <cmath>
#include <vector>
#include <memory>
#include <random>

#include "tracing/workspace/whole_files.h"

namespace lumeno::mundo {
namespace {

bool Gravar(const QString& path, const QByteArray& b, QString* erro) {
    const int32_t e = GrvArqInteiro(path, b);
    if (e != 0 && erro) *erro = QString("cannot write %1 (error %2)").arg(path).arg(e);
    return e == 0;
}

// A curve of template t from points (x, y) in cm.
void Curva(TabelaEstruturas& tab, int t, const std::vector<QPointF>& pts) {
    const int k = ++tab.NumCurvas[t];
    tab.NumPontos[t][k] = static_cast<int16_t>(pts.size());
    for (std::size_t j = 0; j < pts.size(); ++j) {
        tab.PtX[t][k][j + 1] = static_cast<float>(pts[j].x());
        tab.PtY[t][k][j + 1] = static_cast<float>(pts[j].y());
    }
}

void Modelo(TabelaEstruturas& tab, int t, const QString& nome, const QString& botao, float alcaX, float alcaY) {
    tab.Num = static_cast<int16_t>(std::max<int>(tab.Num, t));
    tab.Ordem[t] = static_cast<int16_t>(t);
    tab.Nome[t] = nome;
    tab.BotaoDireto[t] = static_cast<int16_t>(t);
    tab.CaptionBotao[t] = botao;
    tab.AlcaX[t] = alcaX;
    tab.AlcaY[t] = alcaY;
}

// A tooth outline: crown of width w and height hc, root of length hr tapering to the apex,
// incisal edge at y = 0, root upward when up is true.
std::vector<QPointF> Dente(double w, double hc, double hr, bool up) {
    const double s = up ? 1.0 : -1.0;
    std::vector<QPointF> p;
    const int n = 8;
    for (int i = 0; i <= n; ++i) {  // incisal edge, rounded
        const double a = M_PI * i / n;
        p.emplace_back(-w / 2 * std::cos(a), s * 0.1 * (1 - std::sin(a)));
    }
    p.emplace_back(w / 2, s * hc);
    p.emplace_back(w / 4, s * (hc + hr * 0.7));
    p.emplace_back(0, s * (hc + hr));
    p.emplace_back(-w / 4, s * (hc + hr * 0.7));
    p.emplace_back(-w / 2, s * hc);
    p.emplace_back(p.front());
    return p;
}

std::vector<QPointF> Molar(bool up) {
    const double s = up ? 1.0 : -1.0;
    return {{-0.5, 0},          {-0.3, s * -0.1},  {0, 0},           {0.3, s * -0.1}, {0.5, 0},
            {0.55, s * 0.7},    {0.4, s * 1.8},    {0.2, s * 0.8},   {-0.1, s * 0.8}, {-0.3, s * 1.8},
            {-0.55, s * 0.7},   {-0.5, 0}};
}

}  // namespace

void ModelosLateraisAmostra(TabelaEstruturas& tab) {
    tab = TabelaEstruturas();
    Modelo(tab, 1, QString::fromUtf8("Sela túrcica"), "SEL", 0.0f, 0.6f);
    std::vector<QPointF> sela;
    for (int i = 0; i <= 12; ++i) {
        const double a = M_PI + M_PI * i / 12;  // the lower half of a circle, open above
        sela.emplace_back(0.55 * std::cos(a), 0.45 * std::sin(a));
    }
    Curva(tab, 1, sela);
    Modelo(tab, 2, "Incisivo superior", "IS", 0.0f, 2.4f);
    Curva(tab, 2, Dente(0.75, 1.05, 1.3, true));
    Modelo(tab, 3, "Incisivo inferior", "II", 0.0f, -2.1f);
    Curva(tab, 3, Dente(0.55, 0.9, 1.2, false));
    Modelo(tab, 4, "Molar superior", "MS", 0.0f, 1.9f);
    Curva(tab, 4, Molar(true));
    Modelo(tab, 5, "Molar inferior", "MI", 0.0f, -1.9f);
    Curva(tab, 5, Molar(false));
}

DesenhoDrw CoroaAmostra(int dente) {
    DesenhoDrw d;
    const bool superior = dente < 30;
    d.TituloDrw = QString::fromUtf8("Coroa do dente %1").arg(dente);
    d.Valor1 = 8.0f;
    d.Valor2 = 10.0f;
    d.NumCurvas = 1;
    // From the cervical end of one side, round the incisal edge, to the other side: open.
    const double s = superior ? 1.0 : -1.0;  // the cervical side is up for 11
    std::vector<QPointF> p;
    p.emplace_back(-3.4, s * 5.0);
    p.emplace_back(-3.9, s * 2.5);
    p.emplace_back(-4.0, s * 0.0);
    p.emplace_back(-3.9, s * -2.5);
    for (int i = 0; i <= 8; ++i) {
        const double a = M_PI + M_PI / 2 * i / 8;  // left corner of the incisal edge
        p.emplace_back(-3.0 + 0.9 * std::cos(a), s * (-4.1 + 0.9 * std::sin(a)));
    }
    p.emplace_back(0.0, s * -5.0);
    for (int i = 0; i <= 8; ++i) {
        const double a = 3 * M_PI / 2 + M_PI / 2 * i / 8;
        p.emplace_back(3.0 + 0.9 * std::cos(a), s * (-4.1 + 0.9 * std::sin(a)));
    }
    p.emplace_back(3.9, s * -2.5);
    p.emplace_back(4.0, s * 0.0);
    p.emplace_back(3.9, s * 2.5);
    p.emplace_back(3.4, s * 5.0);
    d.NumPtsCurva[1] = static_cast<int16_t>(p.size());
    for (std::size_t j = 0; j < p.size(); ++j) {
        d.CurvaX[1][j + 1] = static_cast<float>(std::round(p[j].x() * 100) / 100);
        d.CurvaY[1][j + 1] = static_cast<float>(std::round(p[j].y() * 100) / 100);
    }
    return d;
}

TracadoExame TracadoAmostra(int32_t data, uint32_t semente) {
    std::mt19937 g(semente);
    std::uniform_real_distribution<double> var(-0.3, 0.3);
    TracadoExame t;
    t.DataExame = data;
    // A profile of landmarks on a 20 x 25 cm film, in hundredths so they code exactly.
    const double base[][2] = {{8.0, 17.5}, {14.5, 18.0}, {6.5, 14.0}, {15.0, 14.5}, {13.5, 10.5},
                              {14.0, 8.5}, {13.0, 5.5},  {12.5, 4.0}, {9.0, 6.0},   {10.5, 9.5}};
    for (int i = 0; i < 10; ++i) {
        t.PtX[i + 1] = static_cast<float>(std::round((base[i][0] + var(g)) * 100) / 100);
        t.PtY[i + 1] = static_cast<float>(std::round((base[i][1] + var(g)) * 100) / 100);
    }
    t.NumLinhas = 1;
    t.NumPtsLinha[1] = 5;
    for (int j = 1; j <= 5; ++j) {
        t.LinhaX[1][j] = static_cast<float>(15.0 + 0.2 * j);
        t.LinhaY[1][j] = static_cast<float>(17.0 - 1.5 * j);
    }
    t.Estrut[1] = {7.5f, 16.0f, 1.0f, 0.0f};
    return t;
}

bool GravarTracado(const QString& base, const TracadoExame& tra, const QStringList& nomes, QString* erro) {
    return Gravar(base + ".DAN", MontarDan(tra), erro) && Gravar(base + ".TC6", MontarTc6(tra, nomes), erro);
}

bool MontarMundoTracado(const QString& prog, QString* erro) {
    auto tab = std::make_unique<TabelaEstruturas>();
    ModelosLateraisAmostra(*tab);
    if (!Gravar(prog + "FCHTRA-1.STR", MontarArqEstrut(*tab), erro)) return false;
    for (int dente : {11, 41})
        if (!Gravar(prog + QString("COROA-%1.DRW").arg(dente), MontarDrw(CoroaAmostra(dente)), erro)) return false;
    return true;
}

}  // namespace lumeno::mundo
