#pragma once
// Plane geometry of the tracing, the image report and the charts: points, vectors and
// straight lines as Singles. Arithmetic runs in double; every stored result is rounded
// to float, and the comparisons that decide ties are made on the rounded values.
// Lines are A·x + B·y = C. Frames have y upward (counter-clockwise = positive angle).
#include <cstdint>
#include <span>

namespace lumeno {

struct CoefReta {
    float A = 0.0f;
    float B = 0.0f;
    float C = 0.0f;
};

// The line through two points, not normalised: A = y2 - y1, B = x1 - x2, C = A·x1 + B·y1.
void CalcRetaPP(float x1, float y1, float x2, float y2, float& A, float& B, float& C);
// Divides A, B, C by sqrt(A² + B²) unless that length is 0.
void NormReta(float& A, float& B, float& C);
void CalcRetaPPNorm(float x1, float y1, float x2, float y2, float& A, float& B, float& C);

// Direction of (dx, dy) in degrees, 0 <= a < 360; dx = 0 gives 90 (dy > 0) or 270.
float CalcAngVetor(float dx, float dy);
// Unit vector of (dx, dy); (0, 0) for a zero vector.
void CalcVersor(float dx, float dy, float& ux, float& uy);
float GetComprVetor(float dx, float dy);
float CalcDistPP(float x1, float y1, float x2, float y2);
// Distance with the squares summed in double.
float CalcDistPontos(float x1, float y1, float x2, float y2);
// Rotates (x, y) by the direction of (dx, dy), keeping its length.
void RodarVetor(float& x, float& y, float dx, float dy);

// Crossing of two lines: 1, or 0 with (0, 0) when A1·B2 and A2·B1 round to the same Single.
float CalcIntersRetas(float A1, float B1, float C1, float A2, float B2, float C2, float& x, float& y);
// Crossing of line P1P2 with line P3P4; (0, 0) when parallel.
void CalcIntersRetasPP(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                       float y4, float& x, float& y);

// Signed distance of P from the line P1P2: positive on the right of P1->P2; 0 when P1 = P2.
float CalcDistPtReta(float x1, float y1, float x2, float y2, float px, float py);
// True when the foot of the perpendicular from P falls on the segment P1P2.
bool VerifProjSegm(float x1, float y1, float x2, float y2, float px, float py);
// Signed distance of P from the segment P1P2 (beyond an end: distance to the nearer end,
// with the sign of P's side of the line).
float CalcDistPtSegm(float x1, float y1, float x2, float y2, float px, float py);

// Normalises both lines in place; (xi, yi) their crossing, (bx, by) the point at distance
// d along the bisector. False for parallel lines, bx and by then untouched.
bool CalcPtBissetriz(float& A1, float& B1, float& C1, float& A2, float& B2, float& C2, float d,
                     float& xi, float& yi, float& bx, float& by);

// Keeps the segment inside the half-plane A·x + B·y <= C: an end outside moves to the
// crossing of the segment's line with (A, B, C). When the two lines do not meet (parallel,
// or a segment of zero length) both ends stay. False exactly when the whole segment lies
// outside.
bool CortarSegmReta(float& x1, float& y1, float& x2, float& y2, float A, float B, float C);

// True, with the crossing point, when segment P1P2 crosses segment P3P4; an end lying on
// the other segment's line counts as crossing; collinear segments do not cross.
bool VerifCruzSegm(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                   float& xi, float& yi);

// First edge i (i to i+1, and count to 1 when closed) of the polyline X(1..count),
// Y(1..count) that the segment P1P2 crosses. Index 0 of the arrays is not used; a count
// beyond the arrays is cut to them. False leaves edge 0 and xi, yi untouched.
bool LocCruzPolig(float x1, float y1, float x2, float y2, int count, std::span<const float> X,
                  std::span<const float> Y, bool closed, int& edge, float& xi, float& yi);

}  // namespace lumeno
