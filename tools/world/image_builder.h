#pragma once
// Grey pictures standing in for radiographs and photos in the generated worlds.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace lumeno::mundo {

// A radiograph-like grey JPEG (soft gradient, bright skull-like oval, noise), same seed same bytes.
QByteArray RadiografiaJpeg(int largura, int altura, uint32_t semente, int qualidade = 85);
// Writes it to caminho (whole file beside it, renamed over); false when it cannot be written.
bool GravarRadiografia(const QString& caminho, int largura, int altura, uint32_t semente);

// A colour JPEG standing in for a clinical photo (a face-like oval on a plain backdrop),
// same seed same bytes.
QByteArray FotoJpeg(int largura, int altura, uint32_t semente, int qualidade = 85);
// The picture of those bytes written as a BMP (the older image form), whole or not at all.
bool GravarComoBmp(const QString& caminho, const QByteArray& jpeg);

}  // namespace lumeno::mundo
