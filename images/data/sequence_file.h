#pragma once
// The practice's slide-show sequences: twenty named lists of images of any patients, each
// image with its seconds on the screen. Kept in memory for the run and in SHOW.SQI of the
// data folder, a text file shared by every workstation (the last one to save wins).
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace lumeno {

inline constexpr int kMaxSequencias = 20;
inline constexpr int kMaxItensSeq = 1000;

// Index 0 of every array exists and is not used.
inline std::array<QString, kMaxSequencias + 1> SeqTitulo;
inline std::array<int16_t, kMaxSequencias + 1> SeqIntervalo{};   // seconds given to new items
inline std::array<int16_t, kMaxSequencias + 1> SeqReserva{};     // kept as read
inline std::array<int16_t, kMaxSequencias + 1> SeqRepetir{};     // -1: starts again after the last item
inline std::array<int16_t, kMaxSequencias + 1> SeqNumItens{};
// Item i of sequence s: the patient's slot (0 none), image number, seconds, a value kept as read.
inline std::array<std::array<int32_t, kMaxItensSeq + 1>, kMaxSequencias + 1> SeqItPac{};
inline std::array<std::array<int16_t, kMaxItensSeq + 1>, kMaxSequencias + 1> SeqItImg{};
inline std::array<std::array<int16_t, kMaxItensSeq + 1>, kMaxSequencias + 1> SeqItTempo{};
inline std::array<std::array<int16_t, kMaxItensSeq + 1>, kMaxSequencias + 1> SeqItReserva{};

// DirDados + "SHOW.SQI".
QString ArqSequencias();

// The file into the arrays; without a file (or an empty one) the twenty default titles with
// 15 seconds, the rest as the arrays hold it. A file that is there and could not be read whole
// is said with its reason and leaves the arrays empty: false, and nothing may write it back.
bool LerSequencia();
// The sequences the bytes of a file hold, over what the arrays hold. A damaged file is read
// as far as it makes sense: sequences past the twentieth and items past the thousandth are
// dropped (the items read through, so the next sequence still starts right), a negative
// count or a field that is no number reads as 0, and a file that ends inside an item keeps
// the whole items read before it.
void LerSequenciasBytes(const QByteArray& dados);
// The twenty sequences as the file holds them.
QByteArray BytesSequencias();
// Writes the whole file; false when it could not be written (the old file stays).
bool GrvSequencia();
// Back to empty arrays (tests; a new run).
void LimparSequencias();

// The next (direcao +1, up to 100) or previous (-1, down to 1) image number after inicio
// whose .JPG the patient in slot has; inicio when there is none, and never below 1.
// Slot 0 or less searches the current patient's images.
int16_t ProxImagem(int32_t slot, int16_t inicio, int16_t direcao);
// Removes, from every sequence, the items without a patient or an image number, and those
// whose patient has no .JPG of that number.
void ExclImagInexist();

// The sum of the items' seconds of sequence s.
int32_t SomaTempos(int s);
// A span of seconds in the long-time picture (hours past 24 run on): "25:00:00".
QString TempoLongo(int32_t segundos, const QString& padrao);

}  // namespace lumeno
