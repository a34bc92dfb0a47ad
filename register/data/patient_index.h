#pragma once
// The index files of the patient register (ZUVID.ICD, INM, ISN, DEL, BLQ): 4-byte slot
// numbers with the count in record 1; entry i is record i + 1, entry 0 the count.
// Searches are binary searches that give the insertion position (1 .. count + 1) or the
// position of an equal entry, and a found flag 1 / 0.
// Every change is made while holding the index lock ZUVID.LKI (TravaIndCad).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/operation.h"
#include "register/data/patient_file.h"

namespace lumeno {

// TipoIndCad
constexpr int16_t IndNrCad = 0;      // ICD: active patients by register number
constexpr int16_t IndNome = 1;       // INM: active patients by name
constexpr int16_t IndSobrenome = 2;  // ISN: active patients by surname key
constexpr int16_t IndTot = 7;        // TOT: named only
constexpr int16_t IndExcluidos = 8;  // DEL: deleted slots, a stack
constexpr int16_t IndBloqueados = 9; // BLQ: blocked patients by absolute number

QString GetExtIndCad(int16_t tipo);
int16_t GetTipoIndCad(const QString& ext);  // -1 for an unknown extension
QString GetArqIndCad(const QString& ext);   // DirDados + "ZUVID." + ext

// The one ISN key: the surname padded (or cut) to 20, a blank, the trimmed name.
// Searches, inserts, the rebuild and the checks all order ISN by it.
QString ChaveSobrenome(const QString& sobrenome, const QString& nome);

// Entry n (0 = the count); 0 when n is below 0 or above the count, or on a file error.
int32_t LerIndCad(int16_t tipo, int32_t n);
// The same read told apart from a zero entry: false, with Err() and ArqErroCad(), when the
// index cannot be opened or read.
bool LerIndCad(int16_t tipo, int32_t n, int32_t& v);
bool GrvIndCad(int16_t tipo, int32_t n, int32_t valor);
// The whole index: entries 1 .. count (entry i at [i - 1]); empty on a file error.
std::vector<int32_t> LerIndTodo(int16_t tipo);
// The same read told apart from an empty index: false, with Err() and ArqErroCad(), when a
// read fails or gives fewer bytes than the file holds.
bool LerIndTodo(int16_t tipo, std::vector<int32_t>& ent);

// Every change of an index writes only what changes, ordered so that a failure at any write
// leaves the index as it was: the entries it adds past the count first, then the count alone
// (an append, a removal at the end), the changed span alone (the count unchanged), or the count
// with entry 1 to the end of the changed span as one write. Every read it builds on is checked:
// a failed or short read writes nothing. False with Err() and ArqErroCad() on a file error.
// Turns the index antes, as read, into depois.
bool RegravarInd(const QString& ext, const std::vector<int32_t>& antes, const std::vector<int32_t>& depois);
// Insert at pos (0 = append; pos is set to count + 1).
bool InsIndCad(const QString& ext, int32_t& pos, int32_t valor);
// Remove the entry at pos (1 .. count) and hand it back. False for a position outside
// the index (nothing changes, Err() clear) or a file error.
bool ExcIndCad(const QString& ext, int32_t pos, int32_t& exc);

// Removal after a search: the entry is removed only where the index holds the slot
// (found from pos by probing both ways); otherwise nothing changes and false comes back with
// Err() clear.
bool ExcIndPac(int16_t tipo, int32_t slot, int32_t pos);

// The key fields of a slot.
struct ChaveCad {
    int32_t nr = 0;
    QString nome;  // NomC as stored (38)
    QString sobr;  // Sobr as stored (20)
};
ChaveCad ChaveDe(const RegCad& r);

// Moves the slot's entry to the place of the key its record in ZUVID.DAT now holds (an index
// that does not hold it gets it inserted when inserirSeFalta, else nothing changes and false
// comes back), as one change of the index: a slot listed more than once is listed once, and an
// entry listed twice side by side (a change cut short by an older program) once. pos gets its
// new position; false with Err() on a file error, the register file unreadable included.
bool MoverIndPac(int16_t tipo, int32_t slot, int32_t& pos, bool inserirSeFalta);

// The same changes made to an index in memory, for a change that reads everything before it
// writes. InserirNaLista: pos as InsIndCad. TirarDaLista: the slot's entry found from pos as
// ExcIndPac finds it; false when the list does not hold it. MoverNaLista: the slot placed by
// the key given (the other slots' keys read from ZUVID.DAT), as MoverIndPac places it; false
// with Err() when a key cannot be read.
void InserirNaLista(std::vector<int32_t>& ent, int32_t& pos, int32_t valor);
bool TirarDaLista(std::vector<int32_t>& ent, int32_t slot, int32_t pos);
bool MoverNaLista(int16_t tipo, int32_t slot, const ChaveCad& chave, std::vector<int32_t>& ent, int32_t& pos);

// Binary searches; keys read from ZUVID.DAT (NrArqCad, or a short open when closed). False,
// with Err() and ArqErroCad(), when the index or a key could not be read: the position found
// then means nothing.
bool LocIndNrCad(int32_t nr, int16_t tipo, int32_t& pos, int16_t& achou);
bool LocIndNome(const QString& nome, int32_t& pos, int16_t& achou);
// Name "?" searches by the surname alone: found = a patient of that surname exists, pos =
// its first entry.
bool LocIndSobrenome(const QString& sobrenome, const QString& nome, int32_t& pos, int16_t& achou);
// Where slot stands in the index, probing outwards from pos; pos unchanged when absent.
bool LocPosIndCad(int32_t slot, int16_t tipo, int32_t& pos);

// The same searches over an index already in memory (entries 1 .. n at [i - 1]).
using LerChaveFn = std::function<ChaveCad(int32_t slot)>;
void BuscarNrCad(const std::vector<int32_t>& ent, const LerChaveFn& chave, int32_t nr, int32_t& pos, int16_t& achou);
void BuscarNome(const std::vector<int32_t>& ent, const LerChaveFn& chave, const QString& nome, int32_t& pos,
                int16_t& achou);
void BuscarSobrenome(const std::vector<int32_t>& ent, const LerChaveFn& chave, const QString& sobrenome,
                     const QString& nome, int32_t& pos, int16_t& achou);
// The search of an index of kind tipo for the key alvo: the number index and the blocked one by
// the absolute number, the name index by the name, the surname index by surname and name.
void BuscarChave(int16_t tipo, const std::vector<int32_t>& ent, const LerChaveFn& chave, const ChaveCad& alvo,
                 int32_t& pos, int16_t& achou);
void ProcurarPosSlot(const std::vector<int32_t>& ent, int32_t slot, int32_t& pos);

// The keys of the slots read from ZUVID.DAT for the searches in memory; a key that cannot be
// read is noted (lidas() false, Err() and ArqErroCad()) and reads empty.
class ChavesCad {
public:
    ChavesCad();
    ChaveCad operator()(int32_t slot);
    bool lidas() const { return lidas_; }

private:
    ArqCad cad_;
    bool lidas_ = true;
};

// Entry n of a list index kept open by the program (NrArqInd, kinds 0..2). A read error, or
// a kind outside 0..2, shows the network message and ends the program (SairPrograma).
int32_t LerIndLista(int16_t tipo, int32_t n);

// How the program ends after the network message; tests install their own.
void SetSairPrograma(std::function<void()> fn);

// --- The index lock ZUVID.LKI ----------------------------------------------------------
// Held open exclusively ("RW") while indexes, the slot count or ZUVID.FRE change. A busy
// lock is tried once every PassoRetry(); after MaxTentativas tries the user is asked
// "Repetir,Cancelar"; Cancelar gives false and the caller writes nothing. A lock file the
// system refuses is told at once (its error and path) and gives false too.
bool AbrirTravaInd(int16_t& nr);
void FecharTravaInd(int16_t& nr);

// Whoever holds it is changing the register: while it is held an operation is marked, so
// the end of the desktop session waits for the change to end (base/operation.h).
class TravaIndCad {
public:
    TravaIndCad() = default;
    ~TravaIndCad() { Liberar(); }
    TravaIndCad(const TravaIndCad&) = delete;
    TravaIndCad& operator=(const TravaIndCad&) = delete;
    bool Obter() {
        if (nr_ != 0) return true;
        if (!AbrirTravaInd(nr_)) return false;
        ++OperacoesEmCurso;
        return true;
    }
    void Liberar() {
        if (nr_ == 0) return;
        FecharTravaInd(nr_);
        --OperacoesEmCurso;
    }
    bool Obtida() const { return nr_ != 0; }

private:
    int16_t nr_ = 0;
};

// Tests: called at every attempt to open ZUVID.LKI or ZUVID.FRE.
void SetObservadorTentativa(std::function<void(const QString& arq)> fn);
void NotificarTentativa(const QString& arq);

// Opens a shared file under repeated tries while another workstation holds it (error 70:
// PassoRetry apart, MaxTentativas tries), then asks "O Cadastro de Pacientes está sendo
// alterado por outro terminal." with "Repetir,Cancelar"; false after Cancelar, Err() clear.
// Any other failure (the system refuses the file: rights, a folder in its place, a disk
// error) is not tried again nor asked about: false at once with Err() set, for the caller to
// tell the file and the reason as it tells a failed write.
bool AbrirComEspera(const QString& path, const QString& modo, int32_t lenReg, int16_t& nr);

// Before a change's first write: the first of its files the system refuses to write
// (ArqGravavel), Err() then saying why; empty when it lets every one be written.
QString PrimeiroArqRecusado(const QStringList& arqs);

}  // namespace lumeno
