/*
 * Moves the image sequences between global arrays, indexed from 1, and SHOW.SQI, a text file with
 * one field a line. Reading stores straight into the arrays and writing takes the fields from them
 * in the same order, so a change to one side needs the same change in the other. SeqNumItens says
 * how many item entries of a sequence are in use. The remaining functions search a patient's image
 * files, drop items whose file is gone, and add up and format times.
 */
#include "images/data/sequence_file.h"

#include <algorithm>

#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/remembered_paths.h"
#include "base/text.h"
#include "base/translation.h"
#include "images/data/image_register.h"
#include "register/data/patient_folders.h"

namespace lumeno {

namespace {

// The fields of the file, one a line: the end of the data stops the reading, a line that
// holds no number (or one out of its type's range) reads as 0.
class LeitorSeq {
public:
    explicit LeitorSeq(const QByteArray& dados) : r_(dados) {}
    bool Int(int16_t& v) {
        int64_t n = 0;
        if (!Numero(n)) return false;
        // A number such as 40000 doesn't fit in 16 bits and is stored as 0 rather than wrapped to
        // a negative value.
        v = n >= INT16_MIN && n <= INT16_MAX ? static_cast<int16_t>(n) : 0;
        return true;
    }
    bool Lng(int32_t& v) {
        int64_t n = 0;
        if (!Numero(n)) return false;
        v = n >= INT32_MIN && n <= INT32_MAX ? static_cast<int32_t>(n) : 0;
        return true;
    }
    bool Linha(QString& l) { return r_.LerLinha(l); }

private:
    bool Numero(int64_t& n) {
        QString l;
        if (!r_.LerLinha(l)) return false;
        bool ok = false;
        n = l.trimmed().toLongLong(&ok);
        if (!ok) n = 0;
        return true;
    }
    LeitorTxt r_;
};

void Linha(QByteArray& b, const QString& texto) {
    b += ToCp1252(texto);
    b += "\r\n";
}

void Numero(QByteArray& b, int32_t n) { Linha(b, NumeroImpresso(n)); }

void TitulosPadrao() {
    const QString base = TradTxtFrm(QString::fromUtf8("SEQUÊNCIA"));
    // Untranslated, the first title is "SEQUÊNCIA-01". Only titles and intervals are set here; the
    // other arrays keep what they held.
    for (int s = 1; s <= kMaxSequencias; ++s) {
        SeqTitulo[s] = base + "-" + QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
        SeqIntervalo[s] = 15;
    }
}

// The whole file of an image, as the image register names it.
bool TemJpg(int32_t slot, int16_t img) { return Filexist(GetDirPac(DirDados, slot) + GetNomeImgJpg(slot, img)); }

}  // namespace

QString ArqSequencias() { return DirDados + "SHOW.SQI"; }

void LerSequenciasBytes(const QByteArray& dados) {
    LeitorSeq r(dados);
    int16_t n = 0;
    if (!r.Int(n)) return;
    // Bounds the sequences to what the arrays hold; a count of zero or less reads none. Sequences
    // beyond the count, or after the point where the data ends, keep their previous values.
    n = std::min<int16_t>(n, kMaxSequencias);
    for (int s = 1; s <= n; ++s) {
        QString titulo;
        int16_t intervalo = 0, reserva = 0, repetir = 0, qtd = 0;
        if (!r.Linha(titulo)) return;
        SeqTitulo[s] = titulo;
        if (!r.Int(intervalo)) return;
        SeqIntervalo[s] = intervalo;
        if (!r.Int(reserva)) return;
        SeqReserva[s] = reserva;
        if (!r.Int(repetir)) return;
        SeqRepetir[s] = repetir;
        if (!r.Int(qtd)) return;
        qtd = std::max<int16_t>(qtd, 0);
        // Zeroed first and raised only after an item's four fields are stored, so data that ends
        // inside an item leaves the count at the last whole one.
        SeqNumItens[s] = 0;
        for (int i = 1; i <= qtd; ++i) {
            int32_t pac = 0;
            int16_t img = 0, tempo = 0, res = 0;
            if (!r.Lng(pac) || !r.Int(img) || !r.Int(tempo) || !r.Int(res)) return;
            // Items over the limit must still use up their lines, or the next sequence's title
            // would be read from the middle of this list.
            if (i > kMaxItensSeq) continue;  // read through, dropped
            SeqItPac[s][i] = pac;
            SeqItImg[s][i] = img;
            SeqItTempo[s][i] = tempo;
            SeqItReserva[s][i] = res;
            SeqNumItens[s] = static_cast<int16_t>(i);
        }
    }
}

bool LerSequencia() {
    QByteArray dados;
    switch (LerArqInteiro(ArqSequencias(), dados, true)) {
        case Leitura::Lida:
            LerSequenciasBytes(dados);
            return true;
        case Leitura::Ausente:
            TitulosPadrao();
            return true;
        case Leitura::Falhou:
            break;
    }
    MsgErroArq(ArqSequencias());
    // After a failed read the arrays are blank, so they must not be saved: GrvSequencia would
    // replace the file with empty sequences.
    LimparSequencias();
    return false;
}

QByteArray BytesSequencias() {
    QByteArray b;
    Numero(b, kMaxSequencias);
    for (int s = 1; s <= kMaxSequencias; ++s) {
        Linha(b, SeqTitulo[s]);
        Numero(b, SeqIntervalo[s]);
        Numero(b, SeqReserva[s]);
        Numero(b, SeqRepetir[s]);
        // The bounded count is both written and used for the loop, so the count line always
        // matches the number of items that follow it.
        const int n = std::clamp<int>(SeqNumItens[s], 0, kMaxItensSeq);
        Numero(b, n);
        for (int i = 1; i <= n; ++i) {
            Numero(b, SeqItPac[s][i]);
            Numero(b, SeqItImg[s][i]);
            Numero(b, SeqItTempo[s][i]);
            Numero(b, SeqItReserva[s][i]);
        }
    }
    return b;
}

bool GrvSequencia() { return GravarArqInteiro(ArqSequencias(), BytesSequencias()); }

void LimparSequencias() {
    for (QString& t : SeqTitulo) t.clear();
    SeqIntervalo.fill(0);
    SeqReserva.fill(0);
    SeqRepetir.fill(0);
    SeqNumItens.fill(0);
    for (auto& a : SeqItPac) a.fill(0);
    for (auto* v : {&SeqItImg, &SeqItTempo, &SeqItReserva})
        for (auto& a : *v) a.fill(0);
}

// Looks for the nearest existing .JPG after inicio, or before it when direcao is negative; zero
// searches upwards. With images 2 and 7 on disk, going up from 2 gives 7, and going up from 7
// finds nothing and gives 7 again. The answer is at least 1, so it does not prove that the file
// exists. A slot of zero or less means the current patient.
int16_t ProxImagem(int32_t slot, int16_t inicio, int16_t direcao) {
    const int32_t p = slot > 0 ? slot : RCadPac;
    int16_t achada = inicio;
    if (p > 0) {
        if (direcao < 0) {
            for (int n = inicio - 1; n >= 1; --n)
                if (TemJpg(p, static_cast<int16_t>(n))) {
                    achada = static_cast<int16_t>(n);
                    break;
                }
        } else {
            for (int n = inicio + 1; n <= 100; ++n)
                if (TemJpg(p, static_cast<int16_t>(n))) {
                    achada = static_cast<int16_t>(n);
                    break;
                }
        }
    }
    return std::max<int16_t>(achada, 1);
}

void ExclImagInexist() {
    for (int s = 1; s <= kMaxSequencias; ++s) {
        int n = std::clamp<int>(SeqNumItens[s], 0, kMaxItensSeq);
        int i = 1;
        while (i <= n) {
            const int32_t p = SeqItPac[s][i];
            const int16_t img = SeqItImg[s][i];
            if (p > 0 && img > 0 && TemJpg(p, img)) {
                ++i;
                continue;
            }
            // Closes the gap in all four arrays together, keeping each item's fields aligned.
            // Position i is not advanced, since it now holds the next item: dropping item 2 of 4
            // moves 3 and 4 down, and position 2 is tested again. Entries past the new count keep
            // old values.
            for (int k = i; k < n; ++k) {
                SeqItPac[s][k] = SeqItPac[s][k + 1];
                SeqItImg[s][k] = SeqItImg[s][k + 1];
                SeqItTempo[s][k] = SeqItTempo[s][k + 1];
                SeqItReserva[s][k] = SeqItReserva[s][k + 1];
            }
            --n;
        }
        SeqNumItens[s] = static_cast<int16_t>(n);
    }
}

int32_t SomaTempos(int s) {
    if (s < 1 || s > kMaxSequencias) return 0;
    int32_t t = 0;
    // The stored count is bounded before use, so a bad one cannot index past the item arrays.
    const int n = std::clamp<int>(SeqNumItens[s], 0, kMaxItensSeq);
    for (int i = 1; i <= n; ++i) t += SeqItTempo[s][i];
    return t;
}

QString TempoLongo(int32_t segundos, const QString& padrao) {
    const int32_t t = std::max<int32_t>(segundos, 0);
    // Hours are not wrapped at 24, as this is a span and not a time of day: 90000 seconds give 25
    // hours. A negative span was already turned into 0.
    const int32_t h = t / 3600, m = t / 60 % 60, sg = t % 60;
    QString out;
    const qsizetype n = padrao.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = padrao[i];
        qsizetype j = i;
        while (j < n && padrao[j] == c) ++j;
        const qsizetype run = j - i;
        // One letter prints the number without padding, two or more pad it to two digits: 3725
        // seconds give "1:02:05" with "h:mm:ss" and "01:02:05" with "hh:mm:ss".
        auto campo = [&](int32_t v) { out += QStringLiteral("%1").arg(v, run >= 2 ? 2 : 1, 10, QLatin1Char('0')); };
        if (c == 'h' || c == 'H') {
            campo(h);
        } else if (c == 'm') {
            campo(m);
        } else if (c == 's') {
            campo(sg);
        } else if (c == 'A' || c == 'a') {
            // No morning or afternoon in a span: the marker and the blank before it go.
            if (j < n && (padrao[j] == 'P' || padrao[j] == 'p')) ++j;
            out = RTrimBr(out);
        } else if (c == '\'') {
            // Quoted text is copied without its quotes and its letters are not read as fields:
            // "h'h'mm" turns 3725 seconds into "1h02". A quote left open takes the rest of the
            // pattern.
            const qsizetype fim = padrao.indexOf('\'', i + 1);
            out += padrao.mid(i + 1, fim < 0 ? -1 : fim - i - 1);
            j = fim < 0 ? n : fim + 1;
        } else {
            out += padrao.mid(i, run);
        }
        i = j;
    }
    return out;
}

}  // namespace lumeno
