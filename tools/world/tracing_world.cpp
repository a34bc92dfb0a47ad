#include "tools/world/tracing_world.h"

#include <QDir>
#include <QPointF>
#include <array>
#include <cstring>
#include <QtMath>
#include <cmath>
#include <vector>
#include <memory>
#include <random>

#include "register/patient_folders.h"
#include "shell/globals.h"
#include "tools/world/analysis_tables.h"
#include "tools/world/image_builder.h"
#include "tracing/workspace/analysis_defs.h"
#include "tracing/workspace/exam_slots.h"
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

// Where the anatomy of a lateral radiograph of 17.78 x 20.32 cm sits (cm, y up, facing right).
struct PontoFixo {
    const char* cod;
    float x, y;
};
const PontoFixo kLateral[] = {
    {"S", 6.5f, 13.5f},    {"N", 13.0f, 14.5f},   {"Or", 11.8f, 12.6f},  {"Po", 4.5f, 11.8f},
    {"Ba", 4.9f, 9.8f},    {"Ar", 5.4f, 10.6f},   {"Pt", 7.6f, 11.6f},   {"Co", 5.8f, 11.0f},
    {"Ena", 13.2f, 10.2f}, {"Enp", 8.6f, 10.0f},  {"A", 13.0f, 9.2f},    {"Ais", 12.2f, 9.6f},
    {"11", 13.3f, 7.4f},   {"11v", 13.5f, 8.0f},  {"41", 13.0f, 7.5f},   {"41v", 13.3f, 6.8f},
    {"41i", 12.0f, 5.6f},  {"B", 12.8f, 5.6f},    {"Pog", 12.9f, 4.5f},  {"Me", 11.8f, 3.4f},
    {"Gn", 12.5f, 3.8f},
    {"Go", 6.0f, 5.4f},    {"Xi", 7.2f, 7.8f},    {"16m", 10.8f, 7.8f},  {"46m", 10.9f, 7.4f},
    {"Gl'", 14.0f, 15.5f}, {"N'", 13.9f, 14.4f},  {"Prn", 16.0f, 11.4f}, {"Pn", 16.0f, 11.3f},
    {"Sn", 14.8f, 10.0f},  {"Ls", 15.1f, 8.8f},   {"Stm", 14.7f, 8.0f},  {"Li", 15.0f, 7.2f},
    {"B'", 14.3f, 6.0f},   {"Pog'", 14.4f, 4.8f}, {"Me'", 13.0f, 3.0f},
};

// Hundredths of a centimetre, so the positions code exactly.
float Cm(double v) { return static_cast<float>(std::round(v * 100) / 100); }

// Every directly marked landmark of the type: the fixed ones where they sit, the others
// spread over the region (x0, y0)-(x1, y1) by the seed.
void MarcarTodos(TracadoExame& t, int tipo, uint32_t semente, double x0, double y0, double x1, double y1) {
    std::mt19937 g(semente);
    std::uniform_real_distribution<double> dx(x0, x1), dy(y0, y1), var(-0.2, 0.2);
    for (const TabPonto& p : TabelaTipo(tipo).pontos) {
        if (*p.ferramenta != '\0') continue;  // built by its tool, not marked
        const int n = NumPontoAmostra(tipo, QString::fromUtf8(p.cod));
        double x = dx(g), y = dy(g);
        if (tipo == 1)
            for (const PontoFixo& f : kLateral)
                if (std::strcmp(f.cod, p.cod) == 0) {
                    x = f.x + var(g);
                    y = f.y + var(g);
                }
        t.PtX[n] = Cm(x);
        t.PtY[n] = Cm(y);
    }
    // The landmarks a tool builds, as the marking program stores them: here at the centre of
    // the landmarks the tool takes (in file order, so a tool may use one built before it).
    for (const TabPonto& p : TabelaTipo(tipo).pontos) {
        if (*p.ferramenta == '\0') continue;
        double sx = 0, sy = 0;
        int k = 0;
        for (int q : GetPontosFerramenta(QString::fromUtf8(p.ferramenta))) {
            if (q < 1 || q > kMaxPtsTra || !(t.PtX[q] > 1 || t.PtY[q] > 1)) continue;
            sx += t.PtX[q];
            sy += t.PtY[q];
            ++k;
        }
        const int n = NumPontoAmostra(tipo, QString::fromUtf8(p.cod));
        if (k == 0 || n < 1) continue;
        t.PtX[n] = Cm(sx / k);
        t.PtY[n] = Cm(sy / k);
    }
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

// A template placed with its origin on a landmark, its own y axis turned towards (dx, dy).
void Posicionar(TracadoExame& t, int modelo, const char* cod, double dx, double dy) {
    const int p = NumPontoAmostra(1, QString::fromUtf8(cod));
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
    MarcarTodos(lat.tra, 1, semente, 5.0, 4.0, 14.0, 14.0);
    DesenharLinhasLivres(lat.tra);
    Posicionar(lat.tra, 1, "S", 0, 1);
    Posicionar(lat.tra, 2, "11", -0.45, 0.89);   // upper incisor, root up and back
    Posicionar(lat.tra, 3, "41", 0.3, 0.95);     // lower incisor, root down and back
    Posicionar(lat.tra, 4, "16m", 0, 1);         // upper first molar
    if (!GravarExame(dados, p, lat, nomesLat, erro)) return false;
    if (!completo) return true;

    ExameMundo lat2 = lat;
    lat2.exame = 2;
    lat2.semente = semente + 1;
    lat2.largB = 525;
    lat2.altB = 600;
    lat2.tra.DataExame = hoje + 365;
    lat2.tra.NumPtsRef = 2;
    lat2.tra.RefX = {0.0f, 6.5f, 13.0f};
    lat2.tra.RefY = {0.0f, 13.5f, 14.5f};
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
