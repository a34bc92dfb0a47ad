#include "register/data/name_compare.h"

#include <array>
#include <cstdint>

#include "base/cp1252.h"

namespace lumeno {
namespace {

// Weights of one character: first level (never 0) and second level (0 = no accent).
struct Peso {
    uint16_t prim;
    uint8_t sec;
};

constexpr uint16_t kBranco = 0x0100;
constexpr uint16_t kPontuacao = 0x0200;  // + code point, below 0x3000
constexpr uint16_t kDigito = 0x4000;     // + digit
constexpr uint16_t kLetra = 0x5000;      // + letter index
constexpr uint16_t kOutraLetra = 0x6000; // + code point, letters without a Latin base

// Second-level rank of a combining mark: grave, acute, circumflex, tilde, diaeresis, ...
uint8_t RankAcento(char16_t marca) {
    switch (marca) {
    case 0x0301: return 1;  // acute
    case 0x0300: return 2;  // grave
    case 0x0302: return 3;  // circumflex
    case 0x0303: return 4;  // tilde
    case 0x0308: return 5;  // diaeresis
    case 0x0327: return 6;  // cedilla
    case 0x030A: return 7;  // ring
    case 0x030C: return 8;  // caron
    default: return 9;
    }
}

Peso CalcPeso(char16_t u) {
    if (u == ' ') return {kBranco, 0};
    const QChar c(u);
    if (u >= '0' && u <= '9') return {static_cast<uint16_t>(kDigito + (u - '0')), 0};
    if (u < 0x80) {
        if (u >= 'a' && u <= 'z') return {static_cast<uint16_t>(kLetra + (u - 'a')), 0};
        if (u >= 'A' && u <= 'Z') return {static_cast<uint16_t>(kLetra + (u - 'A')), 0};
        return {static_cast<uint16_t>(kPontuacao + u), 0};
    }
    // Letters that do not decompose, folded to their nearest plain letter.
    switch (u) {
    case 0x00C6: case 0x00E6: return {static_cast<uint16_t>(kLetra + 0), 10};   // Æ æ
    case 0x00D8: case 0x00F8: return {static_cast<uint16_t>(kLetra + 14), 10};  // Ø ø
    case 0x0152: case 0x0153: return {static_cast<uint16_t>(kLetra + 14), 11};  // Œ œ
    case 0x00D0: case 0x00F0: return {static_cast<uint16_t>(kLetra + 3), 10};   // Ð ð
    case 0x00DE: case 0x00FE: return {static_cast<uint16_t>(kLetra + 19), 10};  // Þ þ
    case 0x00DF: return {static_cast<uint16_t>(kLetra + 18), 10};               // ß
    case 0x0192: return {static_cast<uint16_t>(kLetra + 5), 10};                // ƒ
    default: break;
    }
    if (c.decompositionTag() == QChar::Canonical) {
        const QString d = c.decomposition();
        if (!d.isEmpty()) {
            const char16_t b = d[0].unicode();
            uint8_t sec = d.size() > 1 ? RankAcento(d[1].unicode()) : 9;
            if (b >= 'a' && b <= 'z') return {static_cast<uint16_t>(kLetra + (b - 'a')), sec};
            if (b >= 'A' && b <= 'Z') return {static_cast<uint16_t>(kLetra + (b - 'A')), sec};
        }
    }
    if (c.isLetter()) {
        // ª and º count as the letters they stand for.
        if (u == 0x00AA) return {static_cast<uint16_t>(kLetra + 0), 12};
        if (u == 0x00BA) return {static_cast<uint16_t>(kLetra + 14), 12};
        return {static_cast<uint16_t>(kOutraLetra + (u < 0x9FFF ? u : 0x9FFF)), 0};
    }
    if (c.isDigit()) return {static_cast<uint16_t>(kDigito + 10 + (u & 0x00FF)), 0};
    return {static_cast<uint16_t>(kPontuacao + (u < 0x2FFF ? u : 0x2FFF)), 0};
}

// Stored names are CP1252, so their characters lie below U+2200; a table covers them.
struct TabelaPesos {
    std::array<Peso, 0x2200> t;
    TabelaPesos() {
        for (char16_t u = 0; u < t.size(); ++u) t[u] = CalcPeso(u);
    }
};

inline Peso PesoDe(QChar c) {
    static const TabelaPesos tab;
    const char16_t u = c.unicode();
    return u < tab.t.size() ? tab.t[u] : CalcPeso(u);
}

// Length without trailing blanks and NULs.
inline qsizetype TamUtil(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == QChar(0))) --n;
    return n;
}

// The weights of the 256 CP1252 bytes.
struct PesosCp1252 {
    std::array<Peso, 256> t;
    PesosCp1252() {
        for (int b = 0; b < 256; ++b) t[b] = PesoDe(Cp1252ToChar(static_cast<unsigned char>(b)));
    }
};

}  // namespace

int CompNome(const QString& a, const QString& b) {
    const qsizetype na = TamUtil(a), nb = TamUtil(b);
    const qsizetype n = na < nb ? na : nb;
    int sec = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Peso pa = PesoDe(a[i]), pb = PesoDe(b[i]);
        if (pa.prim != pb.prim) return pa.prim < pb.prim ? -1 : 1;
        if (sec == 0 && pa.sec != pb.sec) sec = pa.sec < pb.sec ? -1 : 1;
    }
    if (na != nb) return na < nb ? -1 : 1;
    return sec;
}

QByteArray ChaveNome(const QString& s) {
    const qsizetype n = TamUtil(s);
    QByteArray k;
    k.reserve(n * 3 + 1);
    for (qsizetype i = 0; i < n; ++i) {
        const Peso p = PesoDe(s[i]);
        k.append(static_cast<char>(p.prim >> 8));
        k.append(static_cast<char>(p.prim & 0xFF));
    }
    // Every first-level weight has a non-zero high byte, so the 0 ends a prefix before
    // any longer text; the accents follow only to break ties.
    k.append('\0');
    for (qsizetype i = 0; i < n; ++i) k.append(static_cast<char>(PesoDe(s[i]).sec));
    return k;
}

int ChaveNomeCp1252(const char* s, int n, char* destino) {
    static const PesosCp1252 tab;
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
    char* d = destino;
    for (int i = 0; i < n; ++i) {
        const Peso p = tab.t[static_cast<unsigned char>(s[i])];
        *d++ = static_cast<char>(p.prim >> 8);
        *d++ = static_cast<char>(p.prim & 0xFF);
    }
    *d++ = '\0';
    for (int i = 0; i < n; ++i) *d++ = static_cast<char>(tab.t[static_cast<unsigned char>(s[i])].sec);
    return static_cast<int>(d - destino);
}

}  // namespace lumeno
