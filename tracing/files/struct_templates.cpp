/*
 * Turns the structure template table into file bytes and back, and loads or saves it for one exam
 * type. A load goes from LerArqEstrut through LerBytesEstrut to LerRegistro, record by record; a
 * save goes from GrvArqEstrut through MontarArqEstrut. Both work on the shared TabEstruturas,
 * which does not record its exam type, so a save must name the type last loaded. ErroLeitura
 * carries a failed load over to the save and blocks it.
 */
#include "tracing/files/struct_templates.h"

#include <algorithm>
#include <vector>

#include "base/binfields.h"
#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "tracing/files/whole_files.h"

namespace lumeno {
namespace {

// The length is taken after the conversion to CP1252, because it counts stored bytes. With p = 10,
// "Abc" puts its length at 10 and its text at 12 to 14, and leaves p at 15.
void PorStrBin(ByteWriter& w, qsizetype& p, const QString& s) {
    const QByteArray b = ToCp1252(s);
    w.i16(p, static_cast<int16_t>(b.size()));
    w.raw(p + 2, b);
    p += 2 + b.size();
}

// Leaves Ordem and Num as they are; LerBytesEstrut settles those once it knows how many records
// were read.
void LimparEstrut(TabelaEstruturas& tab, int t) {
    tab.Nome[t].clear();
    tab.BotaoDireto[t] = 0;
    tab.CaptionBotao[t].clear();
    tab.AlcaX[t] = tab.AlcaY[t] = 0.0f;
    tab.NumCurvas[t] = 0;
    tab.NumPontos[t].fill(0);
    for (auto& c : tab.PtX[t]) c.fill(0.0f);
    for (auto& c : tab.PtY[t]) c.fill(0.0f);
}

// One record into template t (t > 50: read through and dropped). False at a damage
// that stops the reading.
bool LerRegistro(CursorBytes& c, TabelaEstruturas& tab, int t, int16_t& ordem, bool& danificado) {
    const bool guarda = t <= kMaxEstrut;
    TabelaEstruturas* alvo = guarda ? &tab : nullptr;
    QString nome, caption;
    int16_t botao = 0, nc = 0;
    float ax = 0, ay = 0;
    // The operands run in file order, each moving the cursor, so they cannot be rearranged. The
    // fields go to locals first, since a template past the table has nowhere to be stored.
    if (!c.i16(ordem) || !c.strBin(nome, danificado) || !c.i16(botao) || !c.strBin(caption, danificado) ||
        !c.f32(ax) || !c.f32(ay) || !c.i16(nc) || nc < 0)
        return false;
    if (alvo) {
        LimparEstrut(tab, t);
        tab.Nome[t] = nome;
        tab.BotaoDireto[t] = botao;
        tab.CaptionBotao[t] = caption;
        tab.AlcaX[t] = ax;
        tab.AlcaY[t] = ay;
        tab.NumCurvas[t] = static_cast<int16_t>(std::min<int>(nc, kMaxCurvasEstrut));
    }
    if (nc > kMaxCurvasEstrut) danificado = true;
    // Runs to the stored count, not the clamped one, so that the cursor ends at the next record:
    // with nc = 7, NumCurvas is 5 and curves 6 and 7 are still consumed.
    for (int k = 1; k <= nc; ++k) {
        int16_t np = 0;
        if (!c.i16(np) || np < 0) return false;
        if (np > kMaxPtsCurvaEstrut) danificado = true;
        const bool guardaCurva = alvo && k <= kMaxCurvasEstrut;
        if (guardaCurva) tab.NumPontos[t][k] = static_cast<int16_t>(std::min<int>(np, kMaxPtsCurvaEstrut));
        for (int j = 1; j <= np; ++j) {
            float x, y;
            if (!c.f32(x) || !c.f32(y)) return false;
            if (guardaCurva && j <= kMaxPtsCurvaEstrut) {
                tab.PtX[t][k][j] = x;
                tab.PtY[t][k][j] = y;
            }
        }
    }
    return true;
}

}  // namespace

QString ArqEstrut(int tipo) { return DirProg + "FCHTRA-" + QString::number(tipo) + ".STR"; }

QStringList NomesEstruturas(const TabelaEstruturas& tab) {
    QStringList l;
    // Template t lands at index t - 1 of the list.
    for (int t = 1; t <= std::clamp<int>(tab.Num, 0, kMaxEstrut); ++t) l << tab.Nome[t];
    return l;
}

// Records vary in length, so p carries the write position throughout. A single template named
// "Abc", with no caption and no curves, takes 21 bytes after the 4-byte header.
QByteArray MontarArqEstrut(const TabelaEstruturas& tab) {
    QByteArray b;
    ByteWriter w(b);
    const int n = std::clamp<int>(tab.Num, 0, kMaxEstrut);
    w.i16(0, 0);
    w.i16(2, static_cast<int16_t>(n));
    qsizetype p = 4;
    for (int t = 1; t <= n; ++t) {
        w.i16(p, tab.Ordem[t]);
        p += 2;
        PorStrBin(w, p, tab.Nome[t]);
        w.i16(p, tab.BotaoDireto[t]);
        p += 2;
        PorStrBin(w, p, tab.CaptionBotao[t]);
        w.f32(p, tab.AlcaX[t]);
        w.f32(p + 4, tab.AlcaY[t]);
        const int nc = std::clamp<int>(tab.NumCurvas[t], 0, kMaxCurvasEstrut);
        w.i16(p + 8, static_cast<int16_t>(nc));
        p += 10;
        for (int k = 1; k <= nc; ++k) {
            const int np = std::clamp<int>(tab.NumPontos[t][k], 0, kMaxPtsCurvaEstrut);
            w.i16(p, static_cast<int16_t>(np));
            p += 2;
            for (int j = 1; j <= np; ++j) {
                w.f32(p, tab.PtX[t][k][j]);
                w.f32(p + 4, tab.PtY[t][k][j]);
                p += 8;
            }
        }
    }
    return b;
}

LeituraEstrut LerBytesEstrut(const QByteArray& bytes, TabelaEstruturas& tab) {
    LeituraEstrut r;
    r.achado = true;
    // Everything is emptied before the first read, so a header that is cut short or has a negative
    // count leaves an empty table, not the previous type's templates.
    for (int t = 0; t <= kMaxEstrut; ++t) LimparEstrut(tab, t);
    tab.Ordem.fill(0);
    tab.Num = 0;
    CursorBytes c(bytes);
    int16_t reservado = 0, n = 0;
    if (!c.i16(reservado) || !c.i16(n) || n < 0) {
        r.danificado = true;
        return r;
    }
    if (n > kMaxEstrut) r.danificado = true;
    int lidos = 0;
    for (int t = 1; t <= n; ++t) {
        int16_t ordem = 0;
        // A record that breaks off hides where the next one starts, so reading ends here. If
        // record 3 of 5 breaks, templates 1 and 2 stay and Num becomes 2.
        if (!LerRegistro(c, tab, t, ordem, r.danificado)) {
            if (t <= kMaxEstrut) LimparEstrut(tab, t);
            r.danificado = true;
            break;
        }
        if (t <= kMaxEstrut) {
            tab.Ordem[t] = ordem;
            lidos = t;
        }
    }
    tab.Num = static_cast<int16_t>(lidos);

    // The list must show each template once: anything else becomes the template order.
    std::vector<bool> visto(lidos + 1, false);
    bool ordemOk = true;
    for (int b = 1; b <= lidos && ordemOk; ++b) {
        const int o = tab.Ordem[b];
        // The range test must come before visto[o], which it keeps within bounds. With three
        // templates, 3, 1, 2 is kept, while 2, 2, 1 fails at the second 2 and becomes 1, 2, 3.
        ordemOk = o >= 1 && o <= lidos && !visto[o];
        if (ordemOk) visto[o] = true;
    }
    if (!ordemOk) {
        r.danificado = true;
        for (int b = 1; b <= lidos; ++b) tab.Ordem[b] = static_cast<int16_t>(b);
    }
    for (int b = lidos + 1; b <= kMaxEstrut; ++b) tab.Ordem[b] = 0;
    return r;
}

LeituraEstrut LerArqEstrut(int tipo) {
    const QString path = ArqEstrut(tipo);
    QByteArray b;
    TabEstruturas.ErroLeitura = 0;
    switch (LerArqInteiro(path, b)) {
        case Leitura::Ausente:
            // Only the count is reset: the old entries stay in the arrays, so readers must stop at
            // Num.
            TabEstruturas.Num = 0;
            return {};
        case Leitura::Falhou:
            TabEstruturas.Num = 0;
            TabEstruturas.ErroLeitura = Err().Number;
            MsgErroArq(path);
            return {.achado = true, .falhou = true};
        case Leitura::Lida:
            break;
    }
    return LerBytesEstrut(b, TabEstruturas);
}

int32_t GrvArqEstrut(int tipo) {
    // Outside maintenance mode the answer is 0 although nothing was written, so 0 alone does not
    // prove a save.
    if (!FlagMaster) return 0;
    if (TabEstruturas.ErroLeitura != 0) return TabEstruturas.ErroLeitura;
    return GrvArqInteiro(ArqEstrut(tipo), MontarArqEstrut(TabEstruturas));
}

}  // namespace lumeno
