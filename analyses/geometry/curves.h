#pragma once
// Smooth curves through a row of points (cubic Bezier pieces as a polyline), least-squares
// fits of a line, a parabola and a cubic, and the small linear-system solver they use.
// Arrays keep the program's numbering: points from index 1, index 0 unused.
#include <span>
#include <vector>

namespace lumeno {

// The smooth polyline through points 1..count of (px, py): n steps per piece, n a power of
// two from 2 to 32. outX/outY are sized to hold indices 0..outCount; the curve fills 1..outCount
// = 1 + (count - 1)·n. A step count outside those values, or no point, gives outCount 0.
void CalcCurvaBezier(std::span<const float> px, std::span<const float> py, int count, int n,
                     int& outCount, std::vector<float>& outX, std::vector<float>& outY);

// The same over a row of two-dimensional tables X(row, i), Y(row, i).
template <typename Tabela>
void CalcCurvaBezier(int row, int count, const Tabela& X, const Tabela& Y, int n, int& outCount,
                     std::vector<float>& outX, std::vector<float>& outY) {
    outCount = 0;
    if (row < 0 || static_cast<std::size_t>(row) >= std::size(X) ||
        static_cast<std::size_t>(row) >= std::size(Y))
        return;
    CalcCurvaBezier(std::span<const float>(std::data(X[row]), std::size(X[row])),
                    std::span<const float>(std::data(Y[row]), std::size(Y[row])), count, n, outCount,
                    outX, outY);
}

// Fills BX, BY between r and s (exclusive) with points of the cubic piece from B(r) to B(s)
// with inner control points c1, c2, by repeated halving.
void DividirBezier(std::span<float> BX, std::span<float> BY, int r, int s, float c1x, float c1y,
                   float c2x, float c2y);

// Least-squares Y = a + b·X over points 1..count. All X equal, or no point: the solver's
// message and a = b = 0.
void AjustReta(int count, std::span<const float> X, std::span<const float> Y, float& a, float& b);
// Y = a0 + a1·X + a2·X²; zeros when the system cannot be solved.
void AjustParabola(int count, std::span<const float> X, std::span<const float> Y, float& a0, float& a1,
                   float& a2);
// Y = a0 + a1·X + a2·X² + a3·X³; zeros when the system cannot be solved.
void AjustCubica(int count, std::span<const float> X, std::span<const float> Y, float& a0, float& a1,
                 float& a2, float& a3);

// The system a(row 1..n, column 0..n): column 0 the right-hand side.
using MatrizSisEq = std::vector<std::vector<float>>;
MatrizSisEq NovaMatrizSisEq(int n);

// Gaussian elimination without row exchanges, then back substitution, on a in place.
// x(0) = -1 and x(1..n) the solution; on failure the message "Erro na Solução do Sistema de
// Equações" (picture "3"), x(0) = 0 and x(1..n) untouched. x grows to n + 1 entries when shorter.
void ResolverSisEq(int n, MatrizSisEq& a, std::vector<float>& x);

}  // namespace lumeno
