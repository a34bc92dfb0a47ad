#pragma once
// RegCad: the 1024-byte patient record of ZUVID.DAT, with its field accessor, the
// surname rule and the record card's checks. Record 1 of the file holds the count;
// slot k is record k + 1. NrCd above 0 active, below 0 blocked, 0 deleted.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace lumeno {

constexpr int kTamRegCad = 1024;
constexpr int32_t kMaxNrCad = 99999;
constexpr int32_t kMaxSlotCad = 32767;  // slots are handed out as 16-bit Integers

struct LembreteCad {
    int32_t Dat = -700000;  // recall date
    uint8_t Per = 0;        // period in months
};

struct RegCad {
    // Text fields hold the stored width as read (padding included), so a record read
    // and written back keeps its bytes; readers trim.
    int32_t NrCd = 0;
    QString NomC, Sobr, OcuC;
    int32_t DatN = -700000;
    uint8_t Sexo = 0;
    uint8_t ECiv = 0;
    QString Situ, RePg, NCpf, NrRg, NomP, OcuP, NomM, OcuM;
    QString EndR, MunR, EstR, CepR, EndC, MunC, EstC, CepC;
    QString FnR1, Cel1, FnC1, Ram1, FnR2, Cel2, FnC2, Ram2;
    std::array<QString, 8> Stt;  // Stt1 .. Stt8, two characters each
    QString Indi;
    int32_t Dat1 = -700000, DatC = -700000, DatR = -700000, DatZ = -700000, DatU = -700000;
    QString Obs1, Obs2, Obs3, Obs4, Clin, Otrr, Fnoa;
    std::array<LembreteCad, 8> Lemb;  // Fot, Mod, Tlf, Tlp, Per, Pan, Int, Irm
    QString User, Emal, CodC, CodP, Empr;
    QByteArray Resv = QByteArray(111, '\0');  // bytes 913-1023, kept as read

    // From the 1024 bytes of one record (a shorter buffer reads as zeros past its end).
    static RegCad ler(const QByteArray& bytes);
    // The 1024 bytes: texts in CP1252 cut or padded with blanks.
    QByteArray grv() const;
};

// The patient count of record 1: the Long at offset 0 (the other 1020 bytes are never touched).
int32_t LerTotalCad(const QByteArray& reg1);

// The record card's accessor: prefix character + four-letter code ("PSexo"); right-trimmed
// text; "" for an unknown code and for every code of a deleted or blocked record.
QString GetCpoCad(const RegCad& reg, const QString& codigo);

// The surname stored when the card's surname is left empty.
QString GetSobrenome(const QString& nome);

// Treatment time of a record: from placement (DatC) to the return visit, or today.
QString CalcTempoTratReg(const RegCad& reg);

// The text of option `codigo` of status field `campo` (1..8) of the record definition.
QString TextoOpcaoStatus(int campo, const QString& codigo);

}  // namespace lumeno
