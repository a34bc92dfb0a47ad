#pragma once
// "ReOrdenar": the count check, the duplicate repair, the name repair, the cut of
// ZUVID.DAT to its count, and the rebuild of the five indexes and of ZUVID.FRE.
// Every file is rewritten in place and ZUVID.DAT cut with ftruncate, so other
// workstations keep reading the rebuilt files through the handles they hold open.
#include <QString>
#include <cstdint>
#include <vector>

namespace lumeno {

struct FotoCad;

// Where the progress of the rebuild is shown (the checkup window's GgTit, GgPerc and Gg).
class PainelProgresso {
public:
    virtual ~PainelProgresso() = default;
    virtual void Titulo(const QString& titulo) = 0;
    virtual void Percentual(const QString& texto) = 0;
    // DrawProgresso(Gg, "", pos, 100, -1): pos 0 clears the bar.
    virtual void Barra(int pos) = 0;
};

// The progress display; painel may be null. The last position shown is shared by every
// display, as IniciarProgresso does not reset it.
void IniciarProgresso(PainelProgresso* painel, const QString& titulo);
void UpdProgresso(PainelProgresso* painel, int16_t passo, int16_t passos, int32_t pos, int32_t total);
int32_t UltimaPosProgresso();
void ReiniciarProgresso();  // tests

// The count check: asks which count is right when record 1 and the file length differ
// (buttons TxtTot + count); a count above the whole records the file holds is cut to them
// ("Foram encontrados N pacientes no arquivo."); then writes the count to record 1. False when the register
// cannot be read or written (told with its file, Err() set) or is larger than the checkup handles (told,
// Err() clear, nothing written).
bool VerifTotalCad(const QString& dir, int32_t* totalFinal = nullptr);

// A byte key of n stored CP1252 bytes that memcmp orders as ChaveNomeCp1252's (zero-padded
// to one width): the first-level weights one byte each, 0, the second levels. Returns its
// length, at most kTamChaveCurta for a 60-character index key.
constexpr int kTamChaveCurta = 2 * 60 + 1;
int ChaveCurtaCp1252(const char* s, int n, char* destino);

// Shell sort with halving gaps of entries 1 .. n of lista (lista[0] unused) by chave[slot].
void OrdenarIndNr(PainelProgresso* painel, int32_t n, const std::vector<int32_t>& chave, std::vector<int32_t>& lista);
// The rebuilds; false with the file layer's message on a file error.
bool ReindexarNrCad(PainelProgresso* painel, const QString& dir);
bool ReindexarNomes(PainelProgresso* painel, const QString& dir, const QString& ext);
bool MarcarNrCadFre(PainelProgresso* painel, const QString& dir);
// The same over the register already read (ReOrdenar reads it once for every step).
bool ReindexarNrCad(PainelProgresso* painel, const QString& dir, const FotoCad& foto);
bool ReindexarNomes(PainelProgresso* painel, const QString& dir, const QString& ext, const FotoCad& foto);
bool MarcarNrCadFre(PainelProgresso* painel, const QString& dir, const FotoCad& foto);

// The name repair: a name holding an invalid character, or starting below "!", becomes
// "AAA-" + slot. False on a file error.
bool RepararNomesCad(const QString& dir);
bool RepararNomesCad(const QString& dir, FotoCad& foto);

// The whole command in DirDados. True when the window is to close (the command ran,
// whichever closing message it showed); false when the user did not confirm, or when a file
// could not be read or written, or the index lock was refused, after the confirmation: the
// file's error, then "A ReOrdenação não foi concluída." / "Utilize novamente a opção
// ReOrdenar.", and the window stays open to run it again.
// sobras gets the path the cut records were kept in ("" when none).
bool ReOrdenarCad(PainelProgresso* painel, QString* sobras = nullptr);

}  // namespace lumeno
