#pragma once
// The tracing of one exam in memory (TracadoExame) and its two files beside each other in
// the patient's folder: the current ".TC6" (version 601) and the older ".DAN". Both are
// written together; reading prefers the ".TC6". Coordinates are centimetres on the exam
// image at 75 dpi, y upward; on disk they are Integers of hundredths of a centimetre.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>

#include "base/dates.h"

namespace lumeno {

constexpr int kMaxPtsTra = 250;     // landmarks 1..250
constexpr int kMaxLinhasTra = 30;   // free lines 1..30
constexpr int kMaxPtsLinha = 50;    // points 1..50 of a line
constexpr int kMaxEstrutTra = 50;   // structure templates 1..50
constexpr int kMaxPtsRef = 2;       // reference points of image B
constexpr int16_t kVersaoTc6 = 601;
constexpr int kEstrutDan = 12;      // the ".DAN" keeps templates 1..12

// Placement of a structure template: centre (cm) and rotation. Placed when X > 1 or Y > 1.
struct EstrutPosic {
    float X = 0.0f;
    float Y = 0.0f;
    float Cos = 0.0f;
    float Sen = 0.0f;
};

// Placement of image B over image A; identity 0, 1, 0, 0.
struct ParmOverlay {
    float Rotacao = 0.0f;
    float Escala = 1.0f;
    float DeslocX = 0.0f;
    float DeslocY = 0.0f;
};

struct TracadoExame {
    int32_t DataExame = DataNula;
    std::array<float, kMaxPtsTra + 1> PtX{};  // index 0 unused
    std::array<float, kMaxPtsTra + 1> PtY{};
    int16_t NumLinhas = 0;
    std::array<int16_t, kMaxLinhasTra + 1> NumPtsLinha{};
    std::array<std::array<float, kMaxPtsLinha + 1>, kMaxLinhasTra + 1> LinhaX{};
    std::array<std::array<float, kMaxPtsLinha + 1>, kMaxLinhasTra + 1> LinhaY{};
    // Entry 0 takes placements whose template is unknown; it is never drawn or written.
    std::array<EstrutPosic, kMaxEstrutTra + 1> Estrut{};
    // Those placements as the .TC6 stored them (the templates missing, or naming them no more):
    // written back as they were, so that no exam loses a structure its templates cannot name.
    QByteArray EstrutSemModelo;
    int16_t NumPtsRef = 0;
    std::array<float, kMaxPtsRef + 1> RefX{};
    std::array<float, kMaxPtsRef + 1> RefY{};
    ParmOverlay Overlay;
    // The damaged file this tracing was read from ("" when sound): it is never deleted by
    // the empty test and is copied aside into SOBRAS/ before it is first written over.
    QString ArqDanificado;
    // The file that could not be read for this tracing ("" when every read went whole): the
    // tracing, or the templates its placed structures are named by. A tracing built on such
    // a read is not written back.
    QString ArqNaoLido;
};

// What a read found: a file was read, the landmark positions taken into the table
// (at most 250, fewer when the file held fewer), whether the file was damaged, and whether a
// file that is there could not be read whole (an I/O error, a short read, no right to it).
struct LeituraTra {
    bool achado = false;
    int32_t numPts = 0;
    bool danificado = false;
    bool falhou = false;
};

// The whole record back to an empty tracing: no date, nothing marked, identity overlay.
void LimparTracado(TracadoExame& tra);
void ZerLinhas(TracadoExame& tra);
// Any entry 1..upper bound with x > 0 or y > 0.
bool TemPontos(std::span<const float> X, std::span<const float> Y);
bool TemPontos(std::span<const EstrutPosic> estrut);
// Entries 1..upper bound placed (x > 1 or y > 1).
int ContEstruturas(std::span<const EstrutPosic> estrut);
bool TemParmOverlay(const ParmOverlay& ov);
bool TemParmOverlay(float rotacao, float escala, float deslocX, float deslocY);

// The empty tests of the two files.
bool TracadoVazioDan(const TracadoExame& tra);
bool TracadoVazioTc6(const TracadoExame& tra);

// A coordinate in hundredths of a centimetre: x100 as a Single, limited to -32768..32000,
// rounded half to even; a value that is no number codes as 0.
int16_t CodCoord(float cm);

// Codecs over whole files. nomes holds the template names, nomes[0] being template 1
// (the structure table's names); a stored name is matched in upper case without trailing
// blanks, and an unknown one lands in entry 0. The readers fill the record as far as the
// bytes are sound (reset it first: LerArqTra does).
QByteArray MontarTc6(const TracadoExame& tra, const QStringList& nomes);
QByteArray MontarDan(const TracadoExame& tra);
LeituraTra LerBytesTc6(const QByteArray& bytes, TracadoExame& tra, const QStringList& nomes);
LeituraTra LerBytesDan(const QByteArray& bytes, TracadoExame& tra);

// Reads base + ".TC6", else base + ".DAN", into the record, which is first reset to an
// empty tracing. A damaged file is read as far as it is sound and reported once:
// "O arquivo [<path>] está danificado." (picture "2"). A file that could not be read whole
// is said with its reason and leaves the record empty, naming it in ArqNaoLido.
LeituraTra LerArqTra(const QString& base, TracadoExame& tra, const QStringList& nomes);
// "O arquivo [<path>] está danificado." (picture "2", "OK").
void AvisarDanificado(const QString& path);
// One file of the pair, as LerArqTra reads it, without a message: a missing or empty file is
// not found.
LeituraTra LerArqTc6(const QString& path, TracadoExame& tra, const QStringList& nomes);
LeituraTra LerArqDan(const QString& path, TracadoExame& tra);

// Writes base + ".DAN" then base + ".TC6" (nothing unless FrmEditavel). An empty file is
// deleted; a tracing with content and no date gets today's date in the record. Each file
// is written beside and renamed over, so a failure keeps the old one. Returns 0 or the
// error number of the first failure, with arqErro (when given) the file it is about: the one
// written, or the copy of a damaged one set aside first (the damaged file when it could not be
// read for it).
int32_t GrvArqTra(const QString& base, TracadoExame& tra, const QStringList& nomes, QString* arqErro = nullptr);
int32_t GrvArqDan(const QString& path, TracadoExame& tra, QString* arqErro = nullptr);
int32_t GrvArqTc6(const QString& path, TracadoExame& tra, const QStringList& nomes, QString* arqErro = nullptr);

}  // namespace lumeno
