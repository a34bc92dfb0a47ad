#pragma once
// The image report's files and its annotation store: the .LA6 and the older .LAU (binary
// and text variants), read by LerLaudo into the store and the report's text control.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace lumeno {

class ControleTexto;

inline constexpr int MaxRab = 100;
inline constexpr int MaxPontosRab = 50;
inline constexpr int32_t AssinaturaLAU = 409438123;  // 186787AB
inline constexpr int32_t AssinaturaLA6 = 409438126;  // 186787AE
inline constexpr float DpiPadrao = 75.0f;
// A point whose X and Y are both this is unset.
inline constexpr float PontoNulo = -1000.0f;

enum TipoRab : int16_t {
    SETA = 1, CIRCULO = 2, TEXTO = 3, COTA = 4, REGUA = 5, ANGULO = 6, IMPLANTE = 7, POLIGONAL = 8
};

struct RegRabisco {
    int16_t tipo = 0;
    int32_t cor = 0;
    std::array<float, MaxPontosRab + 1> X{};  // points 1..50
    std::array<float, MaxPontosRab + 1> Y{};
    QString texto;
    int16_t numPontos = 0;  // polyline only
};

// The annotations of one report; entry 0 is scratch, never part of the report.
struct EstLaudo {
    int16_t NumRab = 0;
    std::array<RegRabisco, MaxRab + 1> Rabisco{};
    float DpiLaudo = DpiPadrao;
};

// What a binary read reached: ok false when the damage trap fired; the report text starts
// at posTexto.
struct LeituraLaudo {
    bool ok = true;
    bool assinaturaOk = false;
    qsizetype posTexto = 0;
};

// The readers over a file's bytes. The store is emptied first.
LeituraLaudo LerBytesLA6(const QByteArray& dados, EstLaudo& est);
LeituraLaudo LerBytesLAUBin(const QByteArray& dados, EstLaudo& est);
// The text variant; answers the report text's lines. *ok (when given) becomes false when the
// annotations' texts were cut (MaxCaracteresRabiscos): the file is damaged.
QStringList LerBytesLAUTexto(const QByteArray& dados, EstLaudo& est, bool* ok = nullptr);

// A report file's bytes, held in no more memory than they take; grande when the file is
// over 64 MB (nothing is read then). False, said with the file and the reason, when it is there
// and could not be read whole; a missing file gives no bytes.
bool LerArquivoLaudo(const QString& arq, QByteArray& dados, bool& grande);

// Reads the report of image img of the patient in slot into the store and the text
// control (never null), choosing the newer file; warns about a damaged one (or one over
// 64 MB, or whose text is past the text budget even without its markup: then not read). A
// .LA6's text is set in the standard font, nothing selected.
void LerLaudo(EstLaudo& est, int32_t slot, int16_t img, ControleTexto& txt);

// The standard font of a .LA6's text.
inline constexpr const char* FontePadraoLaudo = "Courier New";
inline constexpr double TamPadraoLaudo = 9;

// The resolution button's caption, "75,00 dpi" with the system's decimal separator.
QString UpdBtDpi(float dpi);

}  // namespace lumeno
