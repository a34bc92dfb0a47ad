/*
 * Reads, writes and blanks the block of 20-byte records that holds one patient's exam dates and
 * values in a definition's values file. LerValCef and GrvValCef move the block between the file
 * and the ValoresExame table, where row 0 holds the five dates and rows 1 to 99 hold five values
 * per variable; LimparCefPac writes blank blocks without the table. All three take the path from
 * ArqCef, the file number from AbrirCef and the position from RegBlocoCef, so a change of layout
 * must reach them together.
 */
#include "cephrecord/data/record_values.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analyses/measures/measure.h"
#include "base/binfields.h"
#include "base/clock.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/retry.h"
#include "base/translation.h"
#include "cephrecord/data/formula.h"

namespace lumeno {
namespace {

constexpr int32_t kPrimeiraData = 25569;  // 1 January 1970

// NaN and infinities become SemValor on reading as well as on writing.
float ValorGravado(float v) { return std::isfinite(v) ? v : SemValor; }

// The table keeps dates as float, so DataNula is converted too and both sides carry the same
// rounding.
bool DataDeExame(float v) { return v != static_cast<float>(DataNula); }

}  // namespace

int16_t AbrirCef(const QString& path, const QString& modo) {
    int16_t nr = 0;
    Repetir([&]() {
        bool ok = false;
        AbrirArq(ok, path, nr, modo, TamRegCef, false);
        if (ok) return Tentativa::Ok;
        // Only a permission error is tried again, as another workstation may let go of the file;
        // other errors end the tries at once.
        return Err().Number == ErroNr::Permissao ? Tentativa::DeNovo : Tentativa::Falha;
    });
    return nr;
}

QString ArqCef(const QString& codCef) {
    if (!NomeSimplesArq(codCef)) return QString();
    return DirDados + codCef + ".CEF";
}

// With 7 variables a block has 8 records, so slot 3 starts at 8 * 2 + 1 = 17 and ends at 24.
// Widening to 64 bits before the multiplication keeps large slots from overflowing.
int64_t RegBlocoCef(int32_t slot, int16_t numVar) { return (int64_t{numVar} + 1) * (slot - 1) + 1; }

LeituraCef LerValCef(EstadoFchCef& st, int32_t slot) {
    const DefCef& d = st.Def;
    TabValoresExame& val = st.ValoresExame;
    const QString path = ArqCef(d.CodCef);
    if (path.isEmpty() || !Filexist(path) || slot < 1) {
        if (st.Passos) st.Passos->PreencherGrade();
        return LeituraCef::Ausente;
    }
    const int16_t nr = AbrirCef(path, "R");
    if (nr == 0) return LeituraCef::Falhou;
    const int64_t b = RegBlocoCef(slot, d.NumVarCef);
    // The block is read whole before any of it is taken: a record that could not be read
    // leaves the values as they were. Past the end of the file records read as zeros; a file
    // found shorter than it was at the open was cut under the read, which fails.
    std::vector<QByteArray> regs(static_cast<size_t>(std::max<int16_t>(d.NumVarCef, 0)) + 1);
    const int64_t tam = TamArqAberto(nr);
    bool lido = tam >= 0;
    for (int j = 0; j <= d.NumVarCef && lido; ++j) {
        const int v = j == 0 ? 0 : VarLista(d.ListaVarCef, j);
        // regs[j] stays empty for a list entry outside 1..99; the copy loop further down must skip
        // the same entries, or it would read from an empty buffer.
        if (j > 0 && (v < 1 || v > 99)) continue;
        regs[j] = GetReg(nr, b + j, tam);
        lido = regs[j].size() == TamRegCef;
    }
    // Saved before closing, so that FecharArq cannot replace the cause the caller looks up in
    // Err().
    const ErroVB erro = Err();
    FecharArq(nr);
    if (!lido) {
        Err() = erro;
        return LeituraCef::Falhou;
    }
    const int32_t limite = DiaDeData(Agora().date()) + 365;
    for (int e = 0; e < 5; ++e) {
        const int32_t dia = GetLE<int32_t>(regs[0].constData() + 4 * e);
        // The lower bound also turns the zeros of a block past the end of the file into DataNula.
        val[0][e] = static_cast<float>(dia < kPrimeiraData || dia > limite ? DataNula : dia);
    }
    for (int j = 1; j <= d.NumVarCef; ++j) {
        const int v = VarLista(d.ListaVarCef, j);
        if (v < 1 || v > 99) continue;
        for (int e = 0; e < 5; ++e) val[v][e] = ValorGravado(GetLE<float>(regs[j].constData() + 4 * e));
    }
    if (st.Passos) {
        for (int e = 0; e < 5; ++e) {
            if (DataDeExame(val[0][e])) st.Passos->MostrarDataExame(e, static_cast<int32_t>(val[0][e]));
            else st.Passos->LimparDataExame(e);
        }
    }
    RecalcValores(st);
    if (st.Passos) st.Passos->PreencherGrade();
    return LeituraCef::Lido;
}

bool GrvValCef(EstadoFchCef& st, int32_t slot) {
    const DefCef& d = st.Def;
    TabValoresExame& val = st.ValoresExame;
    const QString path = ArqCef(d.CodCef);
    if (path.isEmpty() || slot < 1) return false;
    const int16_t nr = AbrirCef(path, "W");
    if (nr == 0) return false;
    const int64_t b = RegBlocoCef(slot, d.NumVarCef);
    QByteArray reg(TamRegCef, '\0');
    for (int e = 0; e < 5; ++e) PutLE<int32_t>(reg.data() + 4 * e, CLng(val[0][e]));
    bool ok = PutReg(nr, b, reg);
    for (int j = 1; j <= d.NumVarCef; ++j) {
        const int v = VarLista(d.ListaVarCef, j);
        if (v < 1 || v > 99) continue;
        for (int e = 0; e < 5; ++e) {
            // An exam without a date stores nothing but zeros for its listed values.
            if (!DataDeExame(val[0][e])) val[v][e] = 0.0f;
            PutLE<float>(reg.data() + 4 * e, ValorGravado(val[v][e]));
        }
        // PutReg stands left of && so that the remaining records are still written after one
        // fails.
        ok = PutReg(nr, b + j, reg) && ok;
    }
    return FecharArq(nr) && ok;
}

bool LimparCefPac(int32_t primeiro, int32_t ultimo, int16_t n, const QString& codigo) {
    const QString cod = codigo.trimmed();
    if (cod.isEmpty()) return true;
    const QString path = ArqCef(cod);
    int16_t nr = path.isEmpty() ? 0 : AbrirCef(path, "W");
    if (nr == 0) {
        MsgLin[1] = MsgErroVB(path.isEmpty() ? ErroNr::NomeInvalido : Err().Number);
        MsgLin[2] = TxtNaoTraduzir(path.isEmpty() ? cod + ".CEF" : path);
        Msg("3", 2, "OK");
        return false;
    }
    QByteArray datas(TamRegCef, '\0'), zeros(TamRegCef, '\0');
    for (int e = 0; e < 5; ++e) PutLE<int32_t>(datas.data() + 4 * e, DataNula);
    bool ok = true;
    // Slots below 1 are skipped, and an empty range writes nothing. With n = 2, slots 3 to 4 cover
    // records 7 to 12.
    for (int32_t s = std::max(primeiro, 1); s <= ultimo; ++s) {
        const int64_t b = RegBlocoCef(s, n);
        ok = PutReg(nr, b, datas) && ok;
        for (int j = 1; j <= n; ++j) ok = PutReg(nr, b + j, zeros) && ok;
    }
    return FecharArq(nr) && ok;
}

}  // namespace lumeno
