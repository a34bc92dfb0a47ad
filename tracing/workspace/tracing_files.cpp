/*
 * Reads and writes the tracing of one exam as two binary files, .TC6 and .DAN, and judges when a
 * tracing is empty. LerArqTra clears the record, picks one file and fills the record as the bytes
 * are read, so a damaged file still leaves what came before the break. GrvArqTra saves both files
 * through GravarOuApagar. ArqDanificado ties the two sides: set on a damaged read, it keeps a
 * later save from deleting files or from writing over the damaged one before it is set aside. Each
 * Montar function must write its fields in the order the matching LerCorpo function reads them.
 */
#include "tracing/workspace/tracing_files.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/paths.h"
#include "shell/globals.h"
#include "shell/translation.h"
#include "tracing/workspace/whole_files.h"

namespace lumeno {
namespace {

float Decod(int16_t v) { return static_cast<float>(v / 100.0); }

// Template names as LocStrU compares them (upper case, no trailing blanks), each to its
// first index from 1. Every read passes the same structure table, so the last one is kept.
const QHash<QString, int>& TabelaNomes(const QStringList& nomes) {
    // The reference returned lasts until a call with a different list, which rebuilds the same
    // static table; nothing here locks it, so calls must stay on one thread.
    static QStringList ultima;
    static QHash<QString, int> tab;
    static bool feita = false;
    if (feita && (nomes.isSharedWith(ultima) || nomes == ultima)) return tab;
    tab.clear();
    for (qsizetype i = 0; i < nomes.size() && i < kMaxEstrutTra; ++i) {
        const QString n = RTrimBr(nomes[i].toUpper());
        if (!tab.contains(n)) tab.insert(n, static_cast<int>(i + 1));
    }
    ultima = nomes;
    feita = true;
    return tab;
}

// The template a stored name belongs to; 0 when none.
int LocNome(const QString& nome, const QHash<QString, int>& tab) { return tab.value(RTrimBr(nome.toUpper()), 0); }

bool Finito(float a, float b = 0, float c = 0, float d = 0) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Landmark positions 1..N; those beyond the table are read and dropped.
bool LerPosicoes(CursorBytes& c, TracadoExame& tra, LeituraTra& r) {
    int16_t n = 0;
    if (!c.i16(n) || n < 0) return false;
    // Too many positions count as damage, yet reading goes on, so that the fields after them are
    // still found in place.
    if (n > kMaxPtsTra) r.danificado = true;
    for (int i = 1; i <= n; ++i) {
        int16_t x, y;
        if (!c.i16(x) || !c.i16(y)) return false;
        if (i <= kMaxPtsTra) {
            tra.PtX[i] = Decod(x);
            tra.PtY[i] = Decod(y);
            r.numPts = i;
        }
    }
    return true;
}

// Free lines; lines beyond 30 and points beyond 50 are read through by size and dropped.
bool LerLinhas(CursorBytes& c, TracadoExame& tra, LeituraTra& r, bool camposFixos) {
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
            // Counts grow with each line and point read, so a file that breaks off inside a line
            // leaves only what was really there.
            tra.NumLinhas = static_cast<int16_t>(i);
            tra.NumPtsLinha[i] = 0;
        }
        for (int j = 1; j <= n; ++j) {
            int16_t x, y;
            if (!c.i16(x) || !c.i16(y)) return false;
            if (guarda && j <= kMaxPtsLinha) {
                tra.LinhaX[i][j] = Decod(x);
                tra.LinhaY[i][j] = Decod(y);
                tra.NumPtsLinha[i] = static_cast<int16_t>(j);
            }
        }
    }
    return true;
}

// False means that the bytes ran out or a count was negative, which leaves no way to find the next
// field. Damage that can be read past sets r.danificado and goes on.
bool LerCorpoTc6(CursorBytes& c, TracadoExame& tra, const QStringList& nomes, LeituraTra& r) {
    const QHash<QString, int>& tabNomes = TabelaNomes(nomes);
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
    for (int k = 1; k <= s; ++k) {
        int16_t len = 0;
        QString nome;
        if (!c.i16(len) || len < 0) return false;
        if (len > CursorBytes::kMaxTexto) r.danificado = true;
        if (!c.texto(len, nome) || !c.pular(8)) return false;
        EstrutPosic e;
        if (!c.f32(e.X) || !c.f32(e.Y) || !c.f32(e.Cos) || !c.f32(e.Sen)) return false;
        if (!Finito(e.X, e.Y, e.Cos, e.Sen)) {
            r.danificado = true;
            continue;
        }
        // A name with no template goes to slot 0, which the loops that count and write placements
        // start after. When a name occurs twice, the later placement stands.
        tra.Estrut[LocNome(nome, tabNomes)] = e;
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
            // Zeroed, not skipped: reference points are known by their index, and those after it
            // must keep theirs.
            x = y = 0.0f;
        }
        if (k <= kMaxPtsRef) {
            tra.RefX[k] = x;
            tra.RefY[k] = y;
            tra.NumPtsRef = static_cast<int16_t>(k);
        }
    }
    // Read aside, so a file that ends among these four values leaves no half overlay in the
    // record.
    ParmOverlay ov;
    if (!c.f32(ov.Rotacao) || !c.f32(ov.Escala) || !c.f32(ov.DeslocX) || !c.f32(ov.DeslocY)) return false;
    if (Finito(ov.Rotacao, ov.Escala, ov.DeslocX, ov.DeslocY))
        tra.Overlay = ov;
    else
        r.danificado = true;  // identity stays
    return true;
}

// Placements carry no name here: the nth one belongs to template n, so a bad one leaves its slot
// alone without shifting the rest. All kEstrutDan must be present.
bool LerCorpoDan(CursorBytes& c, TracadoExame& tra, LeituraTra& r) {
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

void AvisarDanificado(const QString& path) {
    MsgLin[1] = TradTxtMod("O arquivo [", path, QString::fromUtf8("] está danificado."));
    Msg("2", 1, "OK");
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

// The full table goes out, unplaced positions included, so the count written says nothing of how
// many were placed.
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
                       const std::function<QByteArray()>& montar) {
    // When FrmEditavel is off the disk is left alone and the caller gets 0, the same as after a
    // good save.
    if (!FrmEditavel) return 0;
    if (vazio) {
        // A tracing read from a damaged file is never deleted for looking empty.
        if (tra.ArqDanificado.isEmpty()) ApagarArq(path);
        return 0;
    }
    // The date must be set before montar builds the bytes below, or the file would go out without
    // it.
    if (tra.DataExame == DataNula) tra.DataExame = Hoje();
    const bool sobreDanificado = MesmoArq(tra.ArqDanificado, path);
    if (sobreDanificado) {
        // A failure here stops the save: the damaged file has not been put away and must not be
        // overwritten.
        const int32_t e = GuardarEmSobras(path);
        if (e != 0) return e;
    }
    const int32_t e = GrvArqInteiro(path, montar());
    // Cleared only after a good write, so a failed save leaves the mark for the next try.
    if (e == 0 && sobreDanificado) tra.ArqDanificado.clear();
    return e;
}

}  // namespace

void ZerLinhas(TracadoExame& tra) {
    tra.NumLinhas = 0;
    tra.NumPtsLinha.fill(0);
    for (auto& l : tra.LinhaX) l.fill(0.0f);
    for (auto& l : tra.LinhaY) l.fill(0.0f);
}

void LimparTracado(TracadoExame& tra) { tra = TracadoExame(); }

// One coordinate above zero is enough: (0, 3.2) counts, (0, 0) and (-1, -2) do not. Index 0 is not
// looked at.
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

// The limit is 1 here, not 0 as in TemPontos: a placement at (0.5, 0.8) is not counted. MontarTc6
// writes this count ahead of the placements and repeats the test, so the two must change together.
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

// A set date alone makes a tracing not empty. The overlay is not tested, since MontarDan does not
// write it.
bool TracadoVazioDan(const TracadoExame& tra) {
    return !TemPontos(tra.PtX, tra.PtY) && !TemPontos(tra.Estrut) && tra.DataExame == DataNula &&
           tra.NumLinhas <= 0;
}

bool TracadoVazioTc6(const TracadoExame& tra) {
    return !TemParmOverlay(tra.Overlay) && !TemPontos(tra.PtX, tra.PtY) && ContEstruturas(tra.Estrut) == 0 &&
           tra.DataExame == DataNula && tra.NumLinhas <= 0;
}

// Hundredths of a centimetre in 16 bits: 12.34 gives 1234, while 400 cm is cut to 32000 and reads
// back as 320. NaN is caught first because it would pass through both comparisons.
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
    w.i16(p, static_cast<int16_t>(ContEstruturas(tra.Estrut)));
    p += 2;
    for (int t = 1; t <= kMaxEstrutTra; ++t) {
        const EstrutPosic& e = tra.Estrut[t];
        if (!(e.X > 1.0f || e.Y > 1.0f)) continue;
        // Template t has its name at t - 1; a list too short gives an empty name. With a 5-byte
        // name the entry takes 2 + 5 + 24 = 31 bytes.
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

// Placements go by position, so unset ones are written too, while those numbered above kEstrutDan,
// the reference points and the overlay are left out.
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

// Does not clear tra: the caller must hand over a clean record, or a file that breaks off leaves
// old and new data mixed.
LeituraTra LerBytesTc6(const QByteArray& bytes, TracadoExame& tra, const QStringList& nomes) {
    LeituraTra r;
    r.achado = true;
    CursorBytes c(bytes);
    if (!LerCorpoTc6(c, tra, nomes, r)) r.danificado = true;
    return r;
}

LeituraTra LerBytesDan(const QByteArray& bytes, TracadoExame& tra) {
    LeituraTra r;
    r.achado = true;
    CursorBytes c(bytes);
    if (!LerCorpoDan(c, tra, r)) r.danificado = true;
    return r;
}

LeituraTra LerArqTc6(const QString& path, TracadoExame& tra, const QStringList& nomes) {
    bool ok = false;
    const QByteArray b = LerArqInteiro(path, ok);
    // A file that cannot be read is reported as found and damaged, so LerArqTra marks it and a
    // later save will not delete it.
    if (!ok) {
        LeituraTra r;
        r.achado = true;
        r.danificado = true;
        return r;
    }
    return LerBytesTc6(b, tra, nomes);
}

LeituraTra LerArqDan(const QString& path, TracadoExame& tra) {
    bool ok = false;
    const QByteArray b = LerArqInteiro(path, ok);
    if (!ok) {
        LeituraTra r;
        r.achado = true;
        r.danificado = true;
        return r;
    }
    return LerBytesDan(b, tra);
}

LeituraTra LerArqTra(const QString& base, TracadoExame& tra, const QStringList& nomes) {
    // A file that ends early must not leave the previous exam's data in the record.
    LimparTracado(tra);
    // Just one file is read: .DAN is opened only when there is no .TC6, and a damaged .TC6 does
    // not fall back on it.
    const QString tc6 = base + ".TC6", dan = base + ".DAN";
    LeituraTra r;
    QString lido;
    if (Filexist(tc6)) {
        lido = tc6;
        r = LerArqTc6(tc6, tra, nomes);
    } else if (Filexist(dan)) {
        lido = dan;
        r = LerArqDan(dan, tra);
    }
    if (r.danificado) {
        tra.ArqDanificado = lido;
        AvisarDanificado(lido);
    }
    return r;
}

int32_t GrvArqDan(const QString& path, TracadoExame& tra) {
    return GravarOuApagar(path, tra, TracadoVazioDan(tra), [&tra] { return MontarDan(tra); });
}

int32_t GrvArqTc6(const QString& path, TracadoExame& tra, const QStringList& nomes) {
    return GravarOuApagar(path, tra, TracadoVazioTc6(tra), [&tra, &nomes] { return MontarTc6(tra, nomes); });
}

// An error on the .DAN leaves the .TC6 unwritten. A date set while saving the .DAN also makes the
// .TC6 count as not empty, so a tracing with just one placement at (0.5, 0.8) gets both files.
int32_t GrvArqTra(const QString& base, TracadoExame& tra, const QStringList& nomes) {
    const int32_t e = GrvArqDan(base + ".DAN", tra);
    if (e != 0) return e;
    return GrvArqTc6(base + ".TC6", tra, nomes);
}

}  // namespace lumeno
