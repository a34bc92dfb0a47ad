#pragma once
// The image configuration KVIMG.CNF: the names of the image groups and the default name
// of each of the 100 images. The family's other programs keep the file; we only read it.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace lumeno {

inline constexpr int32_t kTamCnfImg = 1650;  // 10 group names and 100 image names of 15 bytes
// What the windows show of a name: a group's tab takes 12 characters, an image's name box 13.
inline constexpr int kCarsAbaGrupo = 12;
inline constexpr int kCarsCaixaNomeImg = 13;

// Index 1..10 and 1..100 (index 0 unused), each text exactly 15 characters.
struct CnfImg {
    std::array<QString, 11> NomeGrupo;
    std::array<QString, 101> NomeImg;

    // The stored record; a field not wholly in bytes keeps the value it had.
    void LerBytes(const QByteArray& bytes);
    QByteArray Bytes() const;
};

// The built-in defaults, through the translation tables.
void CnfImgPadrao(CnfImg& cnf);
// KVIMG.CNF of the data folder; the defaults when it is missing or empty, and for the fields a
// short file does not hold. A file that is there and could not be read whole is said with its
// reason and gives blank names: false, and no name may be written from them.
bool LerCnfImg(CnfImg& cnf);

}  // namespace lumeno
