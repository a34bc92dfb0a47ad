#pragma once
// The image register ZUVID.IMG: one 1900-byte record per patient slot (record r belongs to
// slot r) with the name and date of each of the patient's 100 images; and the names of a
// patient's image files.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace lumeno {

struct CnfImg;

inline constexpr int32_t kTamImgNomeData = 1900;  // 100 names of 15 bytes, then 100 Long dates

// Index 1..100 (index 0 unused).
struct ImgNomeData {
    std::array<QString, 101> Nome;
    std::array<int32_t, 101> Data{};
    // Set only when the record came from the file: a copy that was not read is never
    // written back over what the file holds.
    bool Lido = false;

    void LerBytes(const QByteArray& bytes);
    QByteArray Bytes() const;
};

// Blank names and no dates: the record of a slot that holds no patient.
ImgNomeData ImgNomeDataVazio();
// The configuration's default names and no dates: the record the filling writes.
ImgNomeData ImgNomeDataPadrao(const CnfImg& cnf);

// "00037-05.JPG": the slot with at least five digits, the image number modulo 100.
QString GetNomeImgJpg(int32_t slot, int16_t img);
QString GetNomeImgBmp(int32_t slot, int16_t img);

// Fills the open ZUVID.IMG (file number nr, records of 1900 bytes) with default records
// up to the slot's record. Records already whole are never rewritten; the fields a damaged
// last record lacks whole take the default record's bytes, a field it cuts keeps its bytes
// and the rest of it is zero (nothing is written when only the last date is cut). Runs
// under a lock of the file so two workstations never fill over each other's records.
// False with Err() set on a failure; false with Err() clear when KVIMG.CNF, read for the
// default names only when a record is to be written, could not be read (said there).
bool CompletarImgCad(int16_t nr, int32_t slot);
// Tests: called inside the fill once the length is read, to hold two fills side by side.
void SetPausaCompletarImg(std::function<void()> fn);

// The current patient's record (RCadPac) into the window's copy; blank names read as the
// default names of cnf. A failure is told by its error message and leaves copia.Lido false
// (the copy then holds the default record).
bool LerImgNomeData(ImgNomeData& copia, const CnfImg& cnf);
// The window's copy written back as the current patient's record. A copy that was not
// read writes nothing; a failure is told by its error message.
bool GrvImgNomeData(const ImgNomeData& copia);

}  // namespace lumeno
