#pragma once
// Landmark lookup and measurement primitives over the measurement tracing TraMedicao.
// Angles in degrees, distances in millimetres; SemValor marks a measure that cannot be taken.
#include <QString>

namespace lumeno {

constexpr float SemValor = 1000000.0f;

// Int(x * 100 + 0.555) / 100 in double, then Single; SemValor stays.
float ArredMedida(double x);

int LocIndPonto(const QString& cod);
bool VerifPtMarcado(int k);
bool VerifInd2(int a, int b);
bool VerifInd3(int a, int b, int c);
bool VerifInd4(int a, int b, int c, int d);
bool VerifInd5(int a, int b, int c, int d, int e);
bool VerifInd6(int a, int b, int c, int d, int e, int f);
bool VerifNovoPonto(const QString& cod);

void CriarPtInters(const QString& p, const QString& q, const QString& r, const QString& s, const QString& t);
void CriarPtMedio(const QString& p, const QString& q, const QString& r);
void CriarPtDist(const QString& p, const QString& q, const QString& r, const QString& s, float d);

float MedAngRetas(const QString& p, const QString& q, const QString& r, const QString& s);
float MedDistPts(const QString& p, const QString& q);
float MedDistReta(const QString& p, const QString& q, const QString& r);
float MedDistInters(const QString& p, const QString& q, const QString& r, const QString& s, const QString& e);
float MedDifDist(const QString& p, const QString& q, const QString& r);
float MedProjReta(const QString& p, const QString& q, const QString& r, const QString& s);
float MedPerpReta(const QString& p, const QString& q, const QString& r, const QString& s);
float MedProjBissetriz(const QString& p, const QString& q, const QString& r, const QString& s,
                       const QString& e, const QString& f);
float MedAreaPolig(const QString& lista);

// Guarded operations: an operand of magnitude SemValor gives SemValor.
bool EhSemValor(double x);
float InvSinalMed(float x);
float Compl90Med(float x);
float MediaMed2(float x, float y);
float SomaMed2(float a, float b);
float SomaMed4(float a, float b, float c, float d);
float SomaMed6(float a, float b, float c, float d, float e, float f);
// The plain rows the measurement tables leave open, guarded the same way; a division by 0
// or a non-finite result gives SemValor too.
float DifMed(float a, float b);
float ProdMed(float a, float b);
float QuocMed(float a, float b);
float RaizSomaQuadMed(float a, float b);

}  // namespace lumeno
