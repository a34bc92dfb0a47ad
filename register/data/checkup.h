#pragma once
// The register verification of the checkup: the count against the file length, duplicate
// register numbers (repaired with the user's consent), the count and order of the number,
// name, surname and blocked indexes, and deleted slots that still hold a number. Reads the
// register files of one data folder.
#include <QString>
#include <cstdint>

namespace lumeno {

struct FotoCad;

// Larger registers exceed the tables of the checkup and the rebuild.
constexpr int32_t kMaxSlotsCheckup = 99999;

// Entry n of the index of that kind in folder (n = 0 gives the count); 0 for n below 0 or
// above the count, or when the index cannot be read, or when the folder is refused.
int32_t LerIndCadDir(const QString& dir, int16_t tipo, int32_t n);
// In master mode the indexes of a folder whose path, in upper case, holds "VELMORA5" are not read.
bool PastaIndRecusada(const QString& dir);

// The count of record 1 (never below 0) and the count the file length gives:
// length / 1024 - 1 rounded half to even, never below 0. False when ZUVID.DAT cannot be
// opened (the file layer's message, naming the file, is shown).
bool LerTotaisCad(const QString& dir, int32_t& total, int32_t& totalArq);

// A shared open of an existing register file (a missing one is error 53, never created).
bool AbrirArqCadExistente(const QString& path, int16_t& nr, int32_t lenReg);

// "O Cadastro de Pacientes tem mais de 99999 registros."
void MsgCadGrande();

// A shared handle on one register file for the length of a scope (an existing file, or
// created with criar); when it cannot be opened the user is told, naming the file.
class ArqCadAberto {
public:
    ArqCadAberto(const QString& path, int32_t lenReg, bool criar = false);
    ~ArqCadAberto();
    ArqCadAberto(const ArqCadAberto&) = delete;
    ArqCadAberto& operator=(const ArqCadAberto&) = delete;
    bool ok() const { return nr_ != 0; }
    int16_t nr() const { return nr_; }
    // A later failure on the open file: told the same way; always false.
    bool falha();

private:
    QString path_;
    int16_t nr_ = 0;
};

// The verification: the pass over the records (duplicates repaired under ZUVID.LKI with
// ZUVID.FRE kept in step; a blocked patient keeps its sign), then with indices the index
// checks and the closing report (the name index is in order when its names ascend by the
// comparison's first level, case and accents aside, whatever their numbers). With gravar
// false (consult-only) duplicates are reported and nothing is written. ok becomes false when
// the user cancels a repair, when the index lock is refused, or when the register cannot be
// read.
// With foto, the register already read is used (and kept in step with the repairs).
// A refused folder (PastaIndRecusada) gets the pass over the records, then says that its
// indexes are not read, and has no index check and no closing report.
void VerifEstruturaCad(const QString& dir, bool indices, bool& ok, bool gravar = true, FotoCad* foto = nullptr);

// The "Verificar" button: the count check, then the full verification.
void VerificarCad(const QString& dir, bool gravar);

// Keys the name and surname indexes are ordered by (compared with CompNome).
QString ChaveIndNome(const QString& nome38, int32_t nr);
QString ChaveIndSobrenome(const QString& sobr20, const QString& nome38);

}  // namespace lumeno
