#include "tracing/files/tracing_files.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/translation.h"
#include "tracing/files/whole_files.h"

namespace lumeno {
namespace {

// Hundredths of a centimetre: the product by 0.01 in double equals v / 100.0 after the
// cut to a Single for every Integer, and takes no division.
inline float Decod(int16_t v) { return static_cast<float>(v * 0.01); }

// Sequential fields over a byte buffer; a field that does not fit fails and the read stops.
class Campos {
public:
    explicit Campos(const QByteArray& b) : p_(b.constData()), fim_(b.constData() + b.size()) {}
    qsizetype resta() const { return fim_ - p_; }
    bool noFim() const { return p_ >= fim_; }
    bool i16(int16_t& v) { return pegar(2, v); }
    bool i32(int32_t& v) { return pegar(4, v); }
    bool f32(float& v) { return pegar(4, v); }
    bool pular(qsizetype n) {
        if (n > resta()) return false;
        p_ += n;
        return true;
    }
    // n bytes in place, or nullptr when fewer remain.
    const char* bloco(qsizetype n) {
        if (n > resta()) return nullptr;
        const char* b = p_;
        p_ += n;
        return b;
    }

private:
    template <typename T>
    bool pegar(qsizetype n, T& v) {
        if (n > resta()) return false;
        v = GetLE<T>(p_);
        p_ += n;
        return true;
    }
    const char* p_;
    const char* fim_;
};

// Template names as LocStrU compares them (upper case, no trailing blanks), each to its
// first index from 1. Every read passes the same structure table, so the last one is kept;
// names in plain ASCII are also kept as bytes, to be matched without building a text.
struct TabelaNomes {
    QStringList ultima;
    QHash<QString, int> tab;
    std::vector<std::pair<QByteArray, int>> ascii;  // first index of each ASCII key
    bool feita = false;

    static bool Ascii(const char* s, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i)
            if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
        return true;
    }

    static bool MesmaLista(const QStringList& a, const QStringList& b) {
        if (a.isSharedWith(b)) return true;
        if (a.size() != b.size()) return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (!a[i].isSharedWith(b[i]) && a[i] != b[i]) return false;
        return true;
    }

    void Preparar(const QStringList& nomes) {
        if (feita && MesmaLista(nomes, ultima)) {
            ultima = nomes;  // the next call with this list stops at the first test
            return;
        }
        tab.clear();
        ascii.clear();
        for (qsizetype i = 0; i < nomes.size() && i < kMaxEstrutTra; ++i) {
            const QString n = RTrimBr(nomes[i].toUpper());
            if (tab.contains(n)) continue;
            tab.insert(n, static_cast<int>(i + 1));
            const QByteArray b = ToCp1252(n);
            if (FromCp1252(b) == n && Ascii(b.constData(), b.size())) ascii.emplace_back(b, static_cast<int>(i + 1));
        }
        ultima = nomes;
        feita = true;
    }

    // The template a stored name (n bytes of CP1252, already cut) belongs to; 0 when none.
    // dica is where the last match was: the writer stores templates in ascending order.
    int Localizar(const char* s, qsizetype n, std::size_t& dica) const {
        if (!Ascii(s, n)) return tab.value(RTrimBr(FromCp1252(s, n).toUpper()), 0);
        while (n > 0 && s[n - 1] == ' ') --n;
        char chave[CursorBytes::kMaxTexto];
        for (qsizetype i = 0; i < n; ++i) chave[i] = (s[i] >= 'a' && s[i] <= 'z') ? char(s[i] - 'a' + 'A') : s[i];
        for (std::size_t k = 0; k < ascii.size(); ++k) {
            const std::size_t j = (dica + k) % ascii.size();
            const QByteArray& a = ascii[j].first;
            if (a.size() == n && std::memcmp(a.constData(), chave, static_cast<size_t>(n)) == 0) {
                dica = j + 1;
                return ascii[j].second;
            }
        }
        return 0;
    }
};

TabelaNomes& Tabela(const QStringList& nomes) {
    static TabelaNomes t;
    t.Preparar(nomes);
    return t;
}

bool Finito(float a, float b = 0, float c = 0, float d = 0) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Pairs of coded coordinates into x[1..], y[1..]: as many of the n pairs as the buffer
// holds, of which the first lim are kept. False when the buffer ends inside the pairs.
bool LerPares(Campos& c, int n, int lim, float* x, float* y, int& guardados) {
    const qsizetype cabem = c.resta() / 4;
    const int lidos = static_cast<int>(std::min<qsizetype>(n, cabem));
    const char* b = c.bloco(static_cast<qsizetype>(lidos) * 4);
    const int k = std::min(lidos, lim);
    for (int i = 0; i < k; ++i) {
        x[i + 1] = Decod(GetLE<int16_t>(b + 4 * i));
        y[i + 1] = Decod(GetLE<int16_t>(b + 4 * i + 2));
    }
    guardados = k;
    return lidos == n;
}

// Landmark positions 1..N; those beyond the table are read and dropped.
bool LerPosicoes(Campos& c, TracadoExame& tra, LeituraTra& r) {
    int16_t n = 0;
    if (!c.i16(n) || n < 0) return false;
    if (n > kMaxPtsTra) r.danificado = true;
    int guardados = 0;
    const bool ok = LerPares(c, n, kMaxPtsTra, tra.PtX.data(), tra.PtY.data(), guardados);
    r.numPts = std::max(r.numPts, guardados);
    return ok;
}

// Free lines; lines beyond 30 and points beyond 50 are read through by size and dropped.
bool LerLinhas(Campos& c, TracadoExame& tra, LeituraTra& r, bool camposFixos) {
    int16_t l = 0;
    if (!c.i16(l) || l < 0) return false;
    if (l > kMaxLinhasTra) r.danificado = true;
    for (int i = 1; i <= l; ++i) {
        int16_t n = 0;
        if (!c.i16(n) || n < 0) return false;
        if (camposFixos && !c.pular(8)) return false;  // Long -1, Integer 1, Integer 0
        if (n > kMaxPtsLinha) r.danificado = true;
        const bool guarda = i <= kMaxLinhasTra;
        if (guarda) {
            tra.NumLinhas = static_cast<int16_t>(i);
            tra.NumPtsLinha[i] = 0;
        }
        int guardados = 0;
        const bool ok = guarda ? LerPares(c, n, kMaxPtsLinha, tra.LinhaX[i].data(), tra.LinhaY[i].data(), guardados)
                               : LerPares(c, n, 0, nullptr, nullptr, guardados);
        if (guarda) tra.NumPtsLinha[i] = static_cast<int16_t>(guardados);
        if (!ok) return false;
    }
    return true;
}

bool LerCorpoTc6(Campos& c, TracadoExame& tra, const QStringList& nomes, LeituraTra& r) {
    const TabelaNomes& tabNomes = Tabela(nomes);
    int16_t versao;
    int32_t data;
    if (!c.i16(versao) || !c.i32(data)) return false;
    tra.DataExame = data;
    if (!c.i32(data)) return false;
    tra.DataExame = data;  // the second copy counts
    if (!LerPosicoes(c, tra, r)) return false;
    if (!LerLinhas(c, tra, r, true)) return false;

    int16_t s = 0;
    if (!c.i16(s) || s < 0) return false;
    if (s > kMaxEstrutTra) r.danificado = true;
    std::size_t dica = 0;
    for (int k = 1; k <= s; ++k) {
        int16_t len = 0;
        if (!c.i16(len) || len < 0) return false;
        if (len > CursorBytes::kMaxTexto) r.danificado = true;
        const char* nome = c.bloco(len);
        if (!nome || !c.pular(8)) return false;
        EstrutPosic e;
        if (!c.f32(e.X) || !c.f32(e.Y) || !c.f32(e.Cos) || !c.f32(e.Sen)) return false;
        if (!Finito(e.X, e.Y, e.Cos, e.Sen)) {
            r.danificado = true;
            continue;
        }
        const int t = tabNomes.Localizar(nome, std::min<qsizetype>(len, CursorBytes::kMaxTexto), dica);
        if (t == 0 && (e.X > 1.0f || e.Y > 1.0f)) tra.EstrutSemModelo.append(nome - 2, 2 + len + 24);
        tra.Estrut[t] = e;
    }

    // Reference points and overlay are optional: a file may end after the structures.
    if (c.noFim()) return true;
    int16_t m = 0;
    if (!c.i16(m) || m < 0) return false;
    if (m > kMaxPtsRef) r.danificado = true;
    for (int k = 1; k <= m; ++k) {
        float x, y;
        if (!c.f32(x) || !c.f32(y)) return false;
        if (!Finito(x, y)) {
            r.danificado = true;
            x = y = 0.0f;
        }
        if (k <= kMaxPtsRef) {
            tra.RefX[k] = x;
            tra.RefY[k] = y;
            tra.NumPtsRef = static_cast<int16_t>(k);
        }
    }
    ParmOverlay ov;
    if (!c.f32(ov.Rotacao) || !c.f32(ov.Escala) || !c.f32(ov.DeslocX) || !c.f32(ov.DeslocY)) return false;
    if (Finito(ov.Rotacao, ov.Escala, ov.DeslocX, ov.DeslocY))
        tra.Overlay = ov;
    else
        r.danificado = true;  // identity stays
    return true;
}

bool LerCorpoDan(Campos& c, TracadoExame& tra, LeituraTra& r) {
    int32_t data;
    if (!c.i32(data)) return false;
    tra.DataExame = data;
    if (!LerPosicoes(c, tra, r)) return false;
    if (!LerLinhas(c, tra, r, false)) return false;
    for (int t = 1; t <= kEstrutDan; ++t) {
        EstrutPosic e;
        if (!c.f32(e.X) || !c.f32(e.Y) || !c.f32(e.Cos) || !c.f32(e.Sen)) return false;
        if (!Finito(e.X, e.Y, e.Cos, e.Sen)) {
            r.danificado = true;
            continue;
        }
        tra.Estrut[t] = e;
    }
    return true;
}

void PorLinhas(ByteWriter& w, qsizetype& p, const TracadoExame& tra, bool camposFixos) {
    const int l = std::clamp<int>(tra.NumLinhas, 0, kMaxLinhasTra);
    w.i16(p, static_cast<int16_t>(l));
    p += 2;
    for (int i = 1; i <= l; ++i) {
        const int n = std::clamp<int>(tra.NumPtsLinha[i], 0, kMaxPtsLinha);
        w.i16(p, static_cast<int16_t>(n));
        p += 2;
        if (camposFixos) {
            w.i32(p, -1);
            w.i16(p + 4, 1);
            w.i16(p + 6, 0);
            p += 8;
        }
        for (int j = 1; j <= n; ++j) {
            w.i16(p, CodCoord(tra.LinhaX[i][j]));
            w.i16(p + 2, CodCoord(tra.LinhaY[i][j]));
            p += 4;
        }
    }
}

void PorPosicoes(ByteWriter& w, qsizetype& p, const TracadoExame& tra) {
    w.i16(p, kMaxPtsTra);
    p += 2;
    for (int i = 1; i <= kMaxPtsTra; ++i) {
        w.i16(p, CodCoord(tra.PtX[i]));
        w.i16(p + 2, CodCoord(tra.PtY[i]));
        p += 4;
    }
}

int32_t Hoje() { return DiaDeData(Agora().date()); }

bool MesmoArq(const QString& a, const QString& b) {
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Writes one of the two files, or deletes it when its part of the tracing is empty.
int32_t GravarOuApagar(const QString& path, TracadoExame& tra, bool vazio,
                       const std::function<QByteArray()>& montar, QString* arqErro) {
    if (arqErro) *arqErro = path;
    if (!FrmEditavel) return 0;
    if (vazio) {
        // A tracing read from a damaged file is never deleted for looking empty.
        if (tra.ArqDanificado.isEmpty()) ApagarArq(path);
        return 0;
    }
    if (tra.DataExame == DataNula) tra.DataExame = Hoje();
    const bool sobreDanificado = MesmoArq(tra.ArqDanificado, path);
    if (sobreDanificado) {
        const int32_t e = GuardarEmSobras(path, arqErro);
        if (e != 0) return e;
        if (arqErro) *arqErro = path;
    }
    const int32_t e = GrvArqInteiro(path, montar());
    if (e == 0 && sobreDanificado) tra.ArqDanificado.clear();
    return e;
}

}  // namespace

void AvisarDanificado(const QString& path) {
    MsgLin[1] = TradTxtMod("O arquivo [", path, QString::fromUtf8("] está danificado."));
    Msg("2", 1, "OK");
}

void ZerLinhas(TracadoExame& tra) {
    tra.NumLinhas = 0;
    tra.NumPtsLinha.fill(0);
    for (auto& l : tra.LinhaX) l.fill(0.0f);
    for (auto& l : tra.LinhaY) l.fill(0.0f);
}

void LimparTracado(TracadoExame& tra) { tra = TracadoExame(); }

bool TemPontos(std::span<const float> X, std::span<const float> Y) {
    const std::size_t n = std::min(X.size(), Y.size());
    for (std::size_t i = 1; i < n; ++i)
        if (X[i] > 0.0f || Y[i] > 0.0f) return true;
    return false;
}

bool TemPontos(std::span<const EstrutPosic> estrut) {
    for (std::size_t i = 1; i < estrut.size(); ++i)
        if (estrut[i].X > 0.0f || estrut[i].Y > 0.0f) return true;
    return false;
}

int ContEstruturas(std::span<const EstrutPosic> estrut) {
    int n = 0;
    for (std::size_t i = 1; i < estrut.size(); ++i)
        if (estrut[i].X > 1.0f || estrut[i].Y > 1.0f) ++n;
    return n;
}

bool TemParmOverlay(float rotacao, float escala, float deslocX, float deslocY) {
    return !(rotacao == 0.0f && escala == 1.0f && deslocX == 0.0f && deslocY == 0.0f);
}

bool TemParmOverlay(const ParmOverlay& ov) {
    return TemParmOverlay(ov.Rotacao, ov.Escala, ov.DeslocX, ov.DeslocY);
}

bool TracadoVazioDan(const TracadoExame& tra) {
    return !TemPontos(tra.PtX, tra.PtY) && !TemPontos(tra.Estrut) && tra.DataExame == DataNula &&
           tra.NumLinhas <= 0;
}

bool TracadoVazioTc6(const TracadoExame& tra) {
    return !TemParmOverlay(tra.Overlay) && !TemPontos(tra.PtX, tra.PtY) && ContEstruturas(tra.Estrut) == 0 &&
           tra.EstrutSemModelo.isEmpty() && tra.DataExame == DataNula && tra.NumLinhas <= 0;
}

int16_t CodCoord(float cm) {
    float v = static_cast<float>(static_cast<double>(cm) * 100.0);
    if (std::isnan(v)) return 0;
    if (v > 32000.0f) v = 32000.0f;
    // Below -327.68 cm nothing can be coded: the lowest Integer stands for it.
    if (v < -32768.0f) v = -32768.0f;
    return CInt(v);
}

QByteArray MontarTc6(const TracadoExame& tra, const QStringList& nomes) {
    QByteArray b;
    b.reserve(16 * 1024);  // a full tracing takes about 10 KB
    ByteWriter w(b);
    qsizetype p = 0;
    w.i16(p, kVersaoTc6);
    w.i32(p + 2, tra.DataExame);
    w.i32(p + 6, tra.DataExame);
    p += 10;
    PorPosicoes(w, p, tra);
    PorLinhas(w, p, tra, true);
    const qsizetype pQtd = p;
    int qtd = ContEstruturas(tra.Estrut);
    p += 2;
    for (int t = 1; t <= kMaxEstrutTra; ++t) {
        const EstrutPosic& e = tra.Estrut[t];
        if (!(e.X > 1.0f || e.Y > 1.0f)) continue;
        const QByteArray nome = ToCp1252(nomes.value(t - 1));
        w.i16(p, static_cast<int16_t>(nome.size()));
        w.raw(p + 2, nome);
        p += 2 + nome.size();
        w.i32(p, -1);
        w.i16(p + 4, 1);
        w.i16(p + 6, 0);
        w.f32(p + 8, e.X);
        w.f32(p + 12, e.Y);
        w.f32(p + 16, e.Cos);
        w.f32(p + 20, e.Sen);
        p += 24;
    }
    // The placements read with no template of theirs, as they were stored, unless a template
    // now names them.
    const TabelaNomes& tab = Tabela(nomes);
    std::size_t dica = 0;
    const QByteArray& sem = tra.EstrutSemModelo;
    for (qsizetype q = 0; q + 2 <= sem.size();) {
        const int16_t len = GetLE<int16_t>(sem.constData() + q);
        const qsizetype tam = 2 + len + 24;
        if (tab.Localizar(sem.constData() + q + 2, std::min<qsizetype>(len, CursorBytes::kMaxTexto), dica) == 0) {
            w.raw(p, sem.mid(q, tam));
            p += tam;
            ++qtd;
        }
        q += tam;
    }
    w.i16(pQtd, static_cast<int16_t>(qtd));
    const int m = std::clamp<int>(tra.NumPtsRef, 0, kMaxPtsRef);
    w.i16(p, static_cast<int16_t>(m));
    p += 2;
    for (int k = 1; k <= m; ++k) {
        w.f32(p, tra.RefX[k]);
        w.f32(p + 4, tra.RefY[k]);
        p += 8;
    }
    w.f32(p, tra.Overlay.Rotacao);
    w.f32(p + 4, tra.Overlay.Escala);
    w.f32(p + 8, tra.Overlay.DeslocX);
    w.f32(p + 12, tra.Overlay.DeslocY);
    return b;
}

QByteArray MontarDan(const TracadoExame& tra) {
    QByteArray b;
    ByteWriter w(b);
    qsizetype p = 0;
    w.i32(p, tra.DataExame);
    p += 4;
    PorPosicoes(w, p, tra);
    PorLinhas(w, p, tra, false);
    for (int t = 1; t <= kEstrutDan; ++t) {
        const EstrutPosic& e = tra.Estrut[t];
        w.f32(p, e.X);
        w.f32(p + 4, e.Y);
        w.f32(p + 8, e.Cos);
        w.f32(p + 12, e.Sen);
        p += 16;
    }
    return b;
}

LeituraTra LerBytesTc6(const QByteArray& bytes, TracadoExame& tra, const QStringList& nomes) {
    LeituraTra r;
    r.achado = true;
    Campos c(bytes);
    if (!LerCorpoTc6(c, tra, nomes, r)) r.danificado = true;
    return r;
}

LeituraTra LerBytesDan(const QByteArray& bytes, TracadoExame& tra) {
    LeituraTra r;
    r.achado = true;
    Campos c(bytes);
    if (!LerCorpoDan(c, tra, r)) r.danificado = true;
    return r;
}

namespace {
// One file of the pair: absent (missing or empty) is not found; a file that cannot be read
// whole is found and failed, its error in Err().
template <class LerBytes>
LeituraTra LerArqUnico(const QString& path, LerBytes ler) {
    LeituraTra r;
    QByteArray b;
    switch (LerArqInteiro(path, b)) {
        case Leitura::Ausente:
            break;
        case Leitura::Lida:
            r = ler(b);
            break;
        case Leitura::Falhou:
            r.achado = true;
            r.falhou = true;
            break;
    }
    return r;
}
}  // namespace

LeituraTra LerArqTc6(const QString& path, TracadoExame& tra, const QStringList& nomes) {
    return LerArqUnico(path, [&](const QByteArray& b) { return LerBytesTc6(b, tra, nomes); });
}

LeituraTra LerArqDan(const QString& path, TracadoExame& tra) {
    return LerArqUnico(path, [&](const QByteArray& b) { return LerBytesDan(b, tra); });
}

LeituraTra LerArqTra(const QString& base, TracadoExame& tra, const QStringList& nomes) {
    // A file that ends early must not leave the previous exam's data in the record.
    LimparTracado(tra);
    QString lido = base + ".TC6";
    LeituraTra r = LerArqTc6(lido, tra, nomes);
    if (!r.achado) {
        lido = base + ".DAN";
        r = LerArqDan(lido, tra);
    }
    if (r.falhou) {
        // What it holds is unknown: neither the older file nor an empty tracing stands for it,
        // and nothing read from here is written over it.
        LimparTracado(tra);
        tra.ArqNaoLido = lido;
        MsgErroArq(lido);
    } else if (r.danificado) {
        tra.ArqDanificado = lido;
        AvisarDanificado(lido);
    }
    return r;
}

int32_t GrvArqDan(const QString& path, TracadoExame& tra, QString* arqErro) {
    return GravarOuApagar(path, tra, TracadoVazioDan(tra), [&tra] { return MontarDan(tra); }, arqErro);
}

int32_t GrvArqTc6(const QString& path, TracadoExame& tra, const QStringList& nomes, QString* arqErro) {
    return GravarOuApagar(path, tra, TracadoVazioTc6(tra), [&tra, &nomes] { return MontarTc6(tra, nomes); },
                          arqErro);
}

int32_t GrvArqTra(const QString& base, TracadoExame& tra, const QStringList& nomes, QString* arqErro) {
    const int32_t e = GrvArqDan(base + ".DAN", tra, arqErro);
    if (e != 0) return e;
    return GrvArqTc6(base + ".TC6", tra, nomes, arqErro);
}

}  // namespace lumeno
