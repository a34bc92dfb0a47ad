#pragma once
// Small text and array helpers every window uses.
// Texts are QString with 1-based positions as the program counts them; arrays use
// their elements from index 1 (index 0 is left alone), and a count n says how many.
// Flags are int16_t holding -1 (True) or 0 (False).
#include <QString>
#include <cstdint>
#include <span>
#include <utility>

namespace lumeno {

// A UTF-8 literal as a QString.
inline QString U(const char* s) { return QString::fromUtf8(s); }

// Numbers as text, no leading blank: "5", "-12", "0".
QString StrInt(int16_t n);
QString StrLng(int32_t n);
// "." as decimal sign whatever the regional settings, 7 significant digits,
// no 0 before the point (".5", "-.25"), exponent form when too large or small ("1E+07").
QString StrSng(float v);

// Fits a text to |largura| characters. Width above 0: pad on the right with the fill
// character, or keep the first n; 0 or below: pad on the left, or keep the last n.
// The fill code is a Windows-1252 code 0..255 (others fill with blanks).
QString AjustTamCh(const QString& txt, float largura, int16_t codPreench);
QString AjustTam(const QString& txt, float largura);
// Centred in the width: (width - length) / 2 blanks in front, halves to the even one.
QString CentrTxt(const QString& txt, int16_t largura);

// Removes every occurrence of the one-character text car.
QString TirarCar(const QString& txt, const QString& car);
QString RemoverCar(const QString& txt, const QString& car);
// Overwrites, in place, every character equal to c by the first character of d.
void SubstCar(QString& txt, const QString& c, const QString& d);
// Replaces the first occurrence of f by r and searches again from the start, until f is gone.
// An empty f changes nothing; an r holding f is replaced in one pass (it could never end).
void SubstStr(QString& txt, const QString& f, const QString& r);

// Splits at the separator into v(1..count); elements beyond v's last index are counted,
// not stored. "a,b" and "a,b," give 2, "a,,b" 3, "," 1 empty element, "" 0.
int16_t SepararStr(const QString& txt, const QString& sep, int16_t& count, std::span<QString> v);
// The part before the first separator; the whole text when there is none.
QString EsqSep(const QString& txt, const QString& sep);
// "65 66 145" -> "AB‘": Windows-1252 codes separated by blanks, at most 256 of them;
// a code outside 0..255 is skipped.
QString CodToStr(const QString& codigos);
// Upper-cased, then À..Ä, È..Ë, Ì..Ï, Ò..Ö, Ù..Ü, Ç lose their accents (Ñ and Ý stay).
QString TirarAcentos(const QString& txt);
// Leading and trailing blanks (code 32 only) removed.
QString TrimBr(const QString& txt);
QString RTrimBr(const QString& txt);
// Trailing blanks and NULs removed (a fixed-length field as stored).
QString RTrimBrNul(const QString& txt);

// First i in 1..|n| whose element matches, else 0. n above 0: trimmed texts equal;
// n of 0 or below: trimmed texts equal upper-cased. Stops at the array's end.
int16_t LocStr(const QString& txt, int16_t n, std::span<const QString> v);
// First i in 1..n whose element, upper-cased without trailing blanks, equals the text treated alike.
int16_t LocStrU(const QString& txt, int16_t n, std::span<const QString> v);
int16_t LocInt(int16_t valor, int16_t n, std::span<const int16_t> v);
// LocStr over m[k][1..|n|]; answers the second index.
template <class Matriz>
int16_t LocStrMtx(const QString& txt, int k, int16_t n, const Matriz& m) {
    const auto& linha = m[k];
    std::span<const QString> v(linha.data(), linha.size());
    return LocStr(txt, n, v);
}

void LimparVetor(std::span<QString> v);
void ZerarVetor(std::span<int32_t> v);
void ZerarVetor(std::span<float> v);
// Sorts v(1..n) ascending, case-insensitive in the platform's text order; stable.
void OrdenarStr(int16_t n, std::span<QString> v);

inline void SwapStr(QString& a, QString& b) { std::swap(a, b); }
inline void SwapInt(int16_t& a, int16_t& b) { std::swap(a, b); }
inline void SwapLng(int32_t& a, int32_t& b) { std::swap(a, b); }
inline void SwapSng(float& a, float& b) { std::swap(a, b); }

// Menu and button hot keys:
// The character after the first "&", upper-cased; empty when there is none.
QString LetraAtalho(const QString& caption);
// Puts "&" before the first character whose upper case is not in usadas and adds it
// there; the caption unchanged when every character is used.
QString DarAtalho(const QString& caption, QString& usadas);

}  // namespace lumeno
