#pragma once
// Number helpers: larger/smaller, clamping, typed text to numbers that never fail,
// rounding to a step, and the rounding rules of the original's runtime:
// CInt/CLng round halves to the even number, Format rounds halves away from zero.
#include <QString>
#include <cstdint>

namespace lumeno {

inline float MaxSng(float a, float b) { return a > b ? a : b; }
inline double MaxDbl(double a, double b) { return a > b ? a : b; }
inline int16_t MaxInt(int16_t a, int16_t b) { return a > b ? a : b; }
inline int32_t MaxLng(int32_t a, int32_t b) { return a > b ? a : b; }
inline float MinSng(float a, float b) { return a < b ? a : b; }
inline double MinDbl(double a, double b) { return a < b ? a : b; }
inline int16_t MinInt(int16_t a, int16_t b) { return a < b ? a : b; }
inline int32_t MinLng(int32_t a, int32_t b) { return a < b ? a : b; }
// The larger of a and b, then no more than alto (alto wins when the bounds cross).
inline float LimSng(float a, float b, float alto) { return MinSng(MaxSng(a, b), alto); }
inline int16_t LimInt(int16_t a, int16_t b, int16_t alto) { return MinInt(MaxInt(a, b), alto); }
inline int32_t LimLng(int32_t a, int32_t b, int32_t alto) { return MinLng(MaxLng(a, b), alto); }

// (i Mod n) + 1: the index after i in a ring of n (1 when n is 0).
inline int ProxIndice(int i, int n) { return n == 0 ? 1 : (i % n) + 1; }

// 1 when the flag is not 0, -1 when it is 0.
inline int16_t SinalLogico(int16_t flag) { return flag != 0 ? 1 : -1; }

// Typed text as a number in the regional settings (SepDecimal, SepMilhar): optional sign,
// digits grouped by threes or not grouped, decimals, exponent. Anything else, "" or a value
// out of the type's range gives 0. ValInt rounds halves to the even number.
double ValDbl(const QString& txt);
float ValSng(const QString& txt);
int16_t ValInt(const QString& txt);
// The same, telling whether the text was a number in range.
bool LerNumero(const QString& txt, double& valor);
// The number at the start of a text, as the runtime's Val reads it: blanks skipped, a sign,
// digits and one '.', up to the first other character ("20s" 20, "LOGO" 0).
double ValVB(const QString& txt);

// The value rounded to a multiple of the step: direction above 0 up, 0 nearest (exact
// halves down), below 0 down; the constant is 0.499999. A step of 0 gives the value back.
float ArredPasso(float valor, float passo, int16_t direcao);
// Rounds to n decimals, halves towards plus infinity; n = 0 leaves the value as it is.
double ArredDec(double valor, int16_t n);

// Runtime rounding. CInt/CLng: halves to even; out of range saturates at the type's limit.
int16_t CInt(double v);
int32_t CLng(double v);
double Int(double v);   // rounded down: Int(-1.5) = -2
double Fix(double v);   // toward zero: Fix(-1.5) = -1
// Rounded to `casas` decimals, halves away from zero, on the value's 15-digit decimal form
// (as Format does, so 1.005 gives 1.01).
double ArredFormat(double v, int casas);
// Fixed decimals, halves away from zero, "." as decimal sign: (0.125, 2) -> "0.13", (-2.5, 0) -> "-3".
QString FormatNum(double v, int casas);
// Format$ with a numeric picture of '0', '#', one '.', and ',' for grouping:
// "0.00", "00000", "#,##0.00". Output uses SepDecimal and SepMilhar, as the original's did.
QString Format(double v, const QString& picture);

}  // namespace lumeno
