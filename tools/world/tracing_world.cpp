#include "tools/world/tracing_world.h"

#include <QDir>
#include <QPointF>
#include <QtMath>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "base/globals.h"
#include "register/data/patient_folders.h"
#include "tools/world/analysis_tables.h"
#include "tools/world/image_builder.h"
#include "tracing/files/analysis_defs.h"
#include "tracing/files/exam_slots.h"
#include "tracing/files/whole_files.h"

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
    // A crown 0.8 wide and 1.0 tall, in centimetres: the chart draws it three times larger
    // in a picture 29 units across.
    d.Valor1 = 0.8f;
    d.Valor2 = 1.0f;
    d.NumCurvas = 1;
    // Drawn in millimetres, stored in centimetres.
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
        d.CurvaX[1][j + 1] = static_cast<float>(std::round(p[j].x() * 100) / 1000);
        d.CurvaY[1][j + 1] = static_cast<float>(std::round(p[j].y() * 100) / 1000);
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

namespace {

struct PontoFixo {
    const char* cod;
    float x, y;
};

// An average adult face, in millimetres: sella at the origin, Frankfort horizontal, facing +x,
// y up. Laid out from the published mean norms of the classic analyses: S-N 71 mm at 7 degrees
// to Frankfort, SNA 82, SNB 80, facial angle 88, Y axis 59, GoGn.SN 32, N-Me 120, ANS-Me 67,
// saddle 123, articular 143 and gonial 128 degrees, Ar-Go 47 and Go-Me 75 mm, 1.NA 22 and 4 mm,
// 1.NB 25 and 4 mm, interincisal 131, occlusal plane 14 to S-N, lips 4.5 and 0.5 mm behind the
// E line. Each landmark sits where its code says: "11" and "41i" the incisal edges, "Ais" and
// "41" the apices, "11v" and "41v" the labial faces, "16m"/"46m" the first molars' mesial faces.
const PontoFixo kRostoMedio[] = {
    // Skull base and cranium
    {"S", 0.0f, 0.0f},      {"N", 70.5f, 8.6f},     {"Si", 0.0f, -5.0f},    {"Cl", 4.0f, 6.0f},
    {"Cls", -5.0f, -8.0f},  {"Cli", -20.0f, -33.0f}, {"Ba", -24.5f, -37.7f}, {"Bo", -28.0f, -35.0f},
    {"BOc", -30.0f, -45.0f}, {"Opn", -40.0f, -20.0f}, {"Bs", 15.0f, -5.0f},  {"Sp", 25.0f, -15.0f},
    {"So", 10.0f, 5.0f},    {"O", -20.0f, -10.0f},  {"Te", 58.0f, 10.0f},   {"Gl", 74.0f, 20.0f},
    {"Or", 58.0f, -20.0f},  {"Po", -13.0f, -20.0f}, {"Po'", -11.0f, -21.0f}, {"Au", -14.0f, -17.0f},
    {"Pt", 14.0f, -18.0f},  {"Cf", 14.0f, -20.0f},  {"Fg", -17.0f, -20.0f}, {"Ro", -20.0f, -40.0f},
    // Maxilla
    {"Ena", 72.5f, -45.0f}, {"Enp", 22.0f, -46.0f}, {"A", 69.4f, -49.3f},   {"PP2", 45.0f, -46.0f},
    {"Pa", 40.0f, -50.0f},  {"Pr", 74.0f, -63.0f},  {"Kr", 30.0f, -40.0f},  {"Tu", 28.0f, -55.0f},
    {"Pi", 66.0f, -62.0f},  {"Rh", 88.0f, -15.0f},
    // Teeth
    {"11", 72.5f, -75.5f},  {"Ais", 64.1f, -53.6f}, {"11v", 73.4f, -68.0f}, {"A3/", 62.0f, -50.0f},
    {"Ap", 62.0f, -52.0f},  {"13", 66.0f, -72.0f},  {"14c", 58.0f, -70.0f}, {"16c", 42.0f, -68.5f},
    {"16d", 36.0f, -67.0f}, {"16m", 46.0f, -68.0f}, {"Ams", 40.0f, -48.0f}, {"41i", 70.0f, -73.5f},
    {"41", 59.9f, -92.5f},  {"41v", 70.1f, -78.0f}, {"43", 64.0f, -72.0f},  {"44a", 52.0f, -95.0f},
    {"46c", 42.2f, -70.1f}, {"46cm", 45.0f, -70.3f}, {"46d", 35.0f, -70.0f}, {"46m", 47.0f, -71.0f},
    {"47d", 24.0f, -69.0f}, {"Ami", 40.0f, -92.0f}, {"PAR", 70.5f, -74.2f}, {"PpD", 38.0f, -68.5f},
    // Mandible
    {"Id", 68.5f, -80.0f},  {"B", 65.5f, -86.2f},   {"Pm", 66.2f, -95.5f},  {"Pog", 66.6f, -101.3f},
    {"Gn", 64.5f, -108.5f}, {"Me", 60.0f, -111.5f}, {"Mp", 54.0f, -110.0f}, {"Sy", 60.0f, -100.0f},
    {"D", 62.0f, -98.0f},   {"GnT", 62.0f, -110.0f}, {"RGn", 50.0f, -104.0f}, {"Ge", 56.0f, -96.0f},
    {"AGo", 8.0f, -86.0f},  {"Go", -6.5f, -77.5f},  {"GoC", -5.0f, -76.0f}, {"PGo", -10.0f, -70.0f},
    {"ChM", 0.0f, -80.0f},  {"Ar", -15.3f, -31.5f}, {"Co", -15.0f, -22.0f}, {"Bpc", -17.0f, -27.0f},
    {"C", -12.0f, -28.0f},  {"Dc", -10.0f, -27.0f}, {"Xi", 8.0f, -58.0f},   {"Cm", 35.0f, -60.0f},
    {"E", 58.0f, -107.0f},  {"P'", 70.0f, -45.5f},  {"V", 72.0f, -5.0f},    {"T", 66.0f, -115.0f},
    {"FPm", 20.0f, -32.0f}, {"Cc", 14.0f, -19.0f},
    // Airway, tongue, hyoid and cervical spine
    {"Aa", -10.0f, -52.0f}, {"AdS", 10.0f, -34.0f}, {"R", 5.0f, -48.0f},    {"Vsa", 14.0f, -52.0f},
    {"Vsp", -2.0f, -50.0f},  {"Via", 8.0f, -88.0f},  {"Vip", -3.0f, -88.0f}, {"Ut", 12.0f, -72.0f},
    {"Tb", 12.0f, -90.0f},  {"Tt", 64.0f, -70.0f},  {"Ph", -4.0f, -60.0f},  {"Eb", 10.0f, -110.0f},
    {"P", 10.0f, -77.0f},   {"PL", 20.0f, -78.0f},  {"Hs", 22.0f, -103.0f}, {"Hi", 22.0f, -108.0f},
    {"H'", 25.0f, -104.0f}, {"C1", -12.0f, -50.0f}, {"C1i", -14.0f, -56.0f}, {"C2", -16.0f, -68.0f},
    {"Od", -20.0f, -58.0f}, {"Odp", -22.0f, -60.0f}, {"Oi", -19.0f, -65.0f}, {"Cv2", -15.0f, -72.0f},
    {"C3", -16.0f, -85.0f}, {"Cv3", -16.0f, -90.0f}, {"Cv4", -17.0f, -105.0f}, {"C7", -25.0f, -118.0f},
    // Soft tissue
    {"Tr'", 75.0f, 46.0f},  {"Gl'", 82.0f, 24.0f},  {"N'", 77.5f, 8.0f},    {"Ln", 80.0f, -25.0f},
    {"Coe", 66.0f, -35.0f}, {"Prn", 100.0f, -32.0f}, {"Pn", 100.3f, -33.0f}, {"Sn", 83.5f, -45.0f},
    {"Cla", 75.0f, -52.0f}, {"A'", 83.0f, -52.0f},  {"Ls", 87.5f, -60.0f},  {"Stm", 82.0f, -72.0f},
    {"H", 86.0f, -70.0f},   {"Li", 85.5f, -81.0f},  {"B'", 79.5f, -92.0f},  {"Lm", 80.0f, -92.5f},
    {"Pog'", 79.0f, -105.0f}, {"Gn'", 78.0f, -114.0f}, {"Me'", 70.0f, -119.0f},
    {"VVs", 110.0f, 45.0f}, {"VVi", 110.0f, -115.0f},
};

// Where sella sits on the 17.78 x 20.32 cm lateral film (cm).
constexpr double kSelaX = 5.5, kSelaY = 14.5;

// Hundredths of a centimetre, so the positions code exactly.
float Cm(double v) { return static_cast<float>(std::round(v * 100) / 100); }

// The landmarks a tool builds, as the marking program stores them: here at the centre of the
// landmarks the tool takes (in file order, so a tool may use one built before it); a position
// already given stays.
void MarcarFerramentas(TracadoExame& t, int tipo, const std::vector<bool>& dados) {
    const auto& pontos = TabelaTipo(tipo).pontos;
    for (std::size_t i = 0; i < pontos.size(); ++i) {
        const TabPonto& p = pontos[i];
        if (*p.ferramenta == '\0' || (i < dados.size() && dados[i])) continue;
        double sx = 0, sy = 0;
        int k = 0;
        for (int q : GetPontosFerramenta(QString::fromUtf8(p.ferramenta))) {
            if (q < 1 || q > kMaxPtsTra || !(t.PtX[q] > 1 || t.PtY[q] > 1)) continue;
            sx += t.PtX[q];
            sy += t.PtY[q];
            ++k;
        }
        const int n = static_cast<int>(i) + 1;
        if (k == 0 || n > kMaxPtsTra) continue;
        t.PtX[n] = Cm(sx / k);
        t.PtY[n] = Cm(sy / k);
    }
}

// Every directly marked landmark of the type spread over the region (x0, y0)-(x1, y1) by the
// seed, then the built ones.
void MarcarTodos(TracadoExame& t, int tipo, uint32_t semente, double x0, double y0, double x1, double y1) {
    std::mt19937 g(semente);
    std::uniform_real_distribution<double> dx(x0, x1), dy(y0, y1);
    const auto& pontos = TabelaTipo(tipo).pontos;
    for (std::size_t i = 0; i < pontos.size() && static_cast<int>(i) < kMaxPtsTra; ++i) {
        if (*pontos[i].ferramenta != '\0') continue;  // built by its tool, not marked
        const double x = dx(g), y = dy(g);
        t.PtX[i + 1] = Cm(x);
        t.PtY[i + 1] = Cm(y);
    }
    MarcarFerramentas(t, tipo, {});
}

// The free lines a user draws over the sample radiograph, through its landmarks: the soft
// tissue profile, the mandible's border and the palate.
const char* const kLinhasLivres[][11] = {
    {"Gl'", "N'", "Prn", "Sn", "Ls", "Stm", "Li", "B'", "Pog'", "Me'", nullptr},
    {"Pog", "Me", "Go", "Ar", "Co", nullptr},
    {"Enp", "Ena", "A", "Ais", nullptr},
};

void DesenharLinhasLivres(TracadoExame& t) {
    t.NumLinhas = 0;
    for (const auto& cods : kLinhasLivres) {
        const int i = ++t.NumLinhas;
        int n = 0;
        for (int k = 0; cods[k] != nullptr; ++k) {
            const int p = NumPontoAmostra(1, QString::fromUtf8(cods[k]));
            if (p < 1) continue;
            ++n;
            t.LinhaX[i][n] = t.PtX[p];
            t.LinhaY[i][n] = t.PtY[p];
        }
        t.NumPtsLinha[i] = static_cast<int16_t>(n);
    }
}

// The direction from landmark a to landmark b of the lateral tracing.
QPointF Eixo(const TracadoExame& t, const char* a, const char* b) {
    const int i = NumPontoAmostra(1, QString::fromUtf8(a)), j = NumPontoAmostra(1, QString::fromUtf8(b));
    if (i < 1 || j < 1 || i > kMaxPtsTra || j > kMaxPtsTra) return {0, 1};
    return {static_cast<double>(t.PtX[j]) - t.PtX[i], static_cast<double>(t.PtY[j]) - t.PtY[i]};
}

// A template placed with its origin on a landmark, its own y axis turned towards d.
void Posicionar(TracadoExame& t, int modelo, const char* cod, QPointF d) {
    const int p = NumPontoAmostra(1, QString::fromUtf8(cod));
    const double dx = d.x(), dy = d.y();
    const double r = std::hypot(dx, dy);
    if (p < 1 || p > kMaxPtsTra || modelo < 1 || modelo > kMaxEstrutTra || !(r > 0)) return;
    t.Estrut[modelo] = {t.PtX[p], t.PtY[p], static_cast<float>(dy / r), static_cast<float>(dx / r)};
}

}  // namespace

int NumPontoAmostra(int tipo, const QString& cod) {
    if (tipo < 1 || tipo > 5) return 0;
    const auto& pts = TabelaTipo(tipo).pontos;
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (QString::fromUtf8(pts[i].cod) == cod) return static_cast<int>(i) + 1;
    return 0;
}

void MarcarRostoLateral(TracadoExame& t, uint32_t semente, bool variar) {
    // The patient's own face: the average one a little larger or smaller, turned and moved a
    // little on the film, each landmark off by up to half a millimetre.
    std::mt19937 g(semente);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    double escala = 1, giro = 0, mx = 0, my = 0;
    if (variar) {
        escala = 1 + 0.03 * u(g);
        giro = qDegreesToRadians(1.5 * u(g));
        mx = 0.2 * u(g);
        my = 0.2 * u(g);
    }
    const double c = std::cos(giro) * escala / 10, s = std::sin(giro) * escala / 10;  // mm to cm
    const auto& pontos = TabelaTipo(1).pontos;
    std::vector<bool> dados(pontos.size(), false);
    for (const PontoFixo& f : kRostoMedio) {
        const int n = NumPontoAmostra(1, QString::fromUtf8(f.cod));
        if (n < 1 || n > kMaxPtsTra) continue;
        const double jx = variar ? 0.05 * u(g) : 0, jy = variar ? 0.05 * u(g) : 0;
        t.PtX[n] = Cm(kSelaX + mx + c * f.x - s * f.y + jx);
        t.PtY[n] = Cm(kSelaY + my + s * f.x + c * f.y + jy);
        dados[static_cast<std::size_t>(n - 1)] = true;
    }
    MarcarFerramentas(t, 1, dados);
}

bool MarcarPonto(TracadoExame& tra, int tipo, const QString& cod, float x, float y) {
    const int n = NumPontoAmostra(tipo, cod);
    if (n < 1 || n > kMaxPtsTra) return false;
    tra.PtX[n] = x;
    tra.PtY[n] = y;
    return true;
}

bool GravarExame(const QString& dados, int32_t p, const ExameMundo& ex, const QStringList& nomes, QString* erro) {
    const QString pasta = GetDirPac(dados, p);
    QDir().mkpath(pasta);
    const QString base = pasta + QString::number(p).rightJustified(5, '0');
    const QString letra = LetraExame(IndExame(ex.tipo, ex.exame));
    // Models and smiles are photographs, the other exams radiographs.
    const bool foto = ex.tipo == 3 || ex.tipo == 5;
    auto figura = [&](const QString& nome, int w, int h, uint32_t s) {
        if (w <= 0 || h <= 0) return true;
        if (foto ? GrvArqInteiro(nome, FotoJpeg(w, h, s)) == 0 : GravarRadiografia(nome, w, h, s)) return true;
        if (erro) *erro = "cannot write " + nome;
        return false;
    };
    if (!figura(base + "-" + letra + ".JPG", ex.largA, ex.altA, ex.semente)) return false;
    if (!figura(base + "!" + letra + ".JPG", ex.largB, ex.altB, ex.semente + 1000)) return false;
    if (TracadoVazioTc6(ex.tra) && TracadoVazioDan(ex.tra)) return true;
    return GravarTracado(base + "-" + letra, ex.tra, nomes, erro);
}

bool MontarExamesPaciente(const QString& dados, int32_t p, uint32_t semente, bool completo, QString* erro) {
    auto tab = std::make_unique<TabelaEstruturas>();
    ModelosLateraisAmostra(*tab);
    const QStringList nomesLat = NomesEstruturas(*tab);
    const int32_t hoje = 45300 + static_cast<int32_t>(semente % 300);  // 2024, the second lateral a year on

    ExameMundo lat;
    lat.semente = semente;
    lat.largA = 525;
    lat.altA = 600;
    lat.tra.DataExame = hoje;
    MarcarRostoLateral(lat.tra, semente, true);
    DesenharLinhasLivres(lat.tra);
    Posicionar(lat.tra, 1, "S", QPointF(0, 1));
    // The incisors on their edges, the template's own y axis along the tooth from edge to apex
    // for the upper one and from apex to edge for the lower one, whose root hangs below it.
    Posicionar(lat.tra, 2, "11", Eixo(lat.tra, "11", "Ais"));
    Posicionar(lat.tra, 3, "41i", Eixo(lat.tra, "41", "41i"));
    Posicionar(lat.tra, 4, "16m", QPointF(0, 1));  // upper first molar
    if (!GravarExame(dados, p, lat, nomesLat, erro)) return false;
    if (!completo) return true;

    ExameMundo lat2 = lat;
    lat2.exame = 2;
    lat2.semente = semente + 1;
    lat2.largB = 525;
    lat2.altB = 600;
    lat2.tra.DataExame = hoje + 365;
    lat2.tra.NumPtsRef = 2;
    lat2.tra.RefX = {0.0f, 5.5f, 12.55f};  // about sella and nasion
    lat2.tra.RefY = {0.0f, 14.5f, 15.36f};
    lat2.tra.Overlay = {0.0f, 1.0f, 0.25f, -0.1f};
    if (!GravarExame(dados, p, lat2, nomesLat, erro)) return false;

    struct Outro {
        int tipo, larg, alt;
        double x0, y0, x1, y1;
    };
    const Outro outros[] = {{2, 525, 600, 3.0, 4.0, 15.0, 16.0}, {3, 600, 450, 3.0, 3.0, 17.0, 12.0},
                            {4, 450, 600, 2.0, 2.0, 13.0, 18.0}, {5, 600, 450, 3.0, 3.0, 17.0, 12.0}};
    for (const Outro& o : outros) {
        ExameMundo ex;
        ex.tipo = o.tipo;
        ex.semente = semente + 10 * static_cast<uint32_t>(o.tipo);
        ex.largA = o.larg;
        ex.altA = o.alt;
        ex.tra.DataExame = hoje;
        MarcarTodos(ex.tra, o.tipo, ex.semente, o.x0, o.y0, o.x1, o.y1);
        if (!GravarExame(dados, p, ex, {}, erro)) return false;
    }
    // The carpal exam's skeletal age, in months.
    const QString antes = DirDados;
    DirDados = dados;
    std::array<int16_t, 11> idades{};
    idades[1] = static_cast<int16_t>(96 + semente % 72);
    const int32_t e = GrvIdadeEsquelet(p, idades);
    DirDados = antes;
    if (e != 0 && erro) *erro = QString("cannot write ZUVID.IEP (error %1)").arg(e);
    return e == 0;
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
