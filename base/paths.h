#pragma once
// Paths, folders and file utilities.
//
// Paths are texts with "/" (a "\" read from a file becomes "/"); folder paths that end
// with "/" are folders. Names on disk may differ in case from the program's upper-case
// names (files copied from Windows): every open, existence test, rename, deletion and
// listing goes through CaminhoReal, which finds the entry whatever its case (exact case
// wins). "X:" drive letters map to the folder named by LUMENO_DRIVE_X; an unmapped
// letter is a drive that is not ready (error 71). A and B are the removable drives.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "base/save_file.h"

namespace lumeno {

// --- Resolution -------------------------------------------------------------------

// "\" -> "/", drive letter -> its folder, then each existing component matched
// case-insensitively (exact case first). Components that do not exist stay as given, so
// a new file gets the caller's name. erro (when given) gets 71 for an unmapped drive
// letter, else 0; the path is then returned unchanged. A path longer than the system's limit
// (PATH_MAX bytes) names no file and comes back as given. Linear in the path's length.
QString CaminhoReal(const QString& path, int32_t* erro = nullptr);

// While alive, CaminhoReal looks the names of one folder up in a listing taken when it was
// made, instead of reading the folder again at each name it misses: a load's many existence
// tests in one large folder. Entries made or renamed meanwhile are not seen, so keep it to
// one pass of tests. One at a time; a nested one stands for its own folder until it ends.
class ListagemPasta {
public:
    explicit ListagemPasta(const QString& pasta);
    ~ListagemPasta();
    ListagemPasta(const ListagemPasta&) = delete;
    ListagemPasta& operator=(const ListagemPasta&) = delete;
    struct Dados;

private:
    Dados* dados_;
    Dados* anterior_;
};

// The folder a drive letter maps to ("" when unmapped), ending in "/".
QString PastaDoDrive(QChar letra);
bool DriveRemovivel(QChar letra);  // A and B

// DOS wildcard match of one name ("*" any run, "?" one character), ignoring case.
// "*.*" matches every name, with or without a dot.
bool CasaCuringa(const QString& nome, const QString& padrao);
bool TemCuringa(const QString& s);

// Entries of a folder (resolved) whose names match the DOS pattern, "." and ".."
// excluded, in the order the file system returns them.
QStringList EntradasCuringa(const QString& pasta, const QString& padrao);

// On-disk attributes the listings and existence tests use (Windows attribute bits).
constexpr int AtrSomenteLeitura = 1;  // no owner write bit
constexpr int AtrOculto = 2;          // name begins with "."
constexpr int AtrSistema = 4;
constexpr int AtrVolume = 8;
constexpr int AtrPasta = 16;
constexpr int AtrArquivo = 32;
// Attributes of a resolved path, -1 when it does not exist.
int AtributosArq(const QString& caminhoReal);

// --- Path texts -----------------------------------------------------------------

// A path read from a stored file: its "\" become "/".
QString BarrasNormais(const QString& path);

QString GetDirPai(const QString& path);
QString AddBarraDir(const QString& pasta);
QString TirarBarraDir(const QString& pasta);
void SepararExt(const QString& nome, QString& semExt, QString& ext);
QString NomeSemExt(const QString& nome);
QString ExtArq(const QString& nome);
void SepararPath(const QString& path, QString& drive, QString& pasta, QString& arq);
QString NomeArq(const QString& path);

// --- Folders and files ----------------------------------------------------------------

void CriarDir(const QString& pasta);        // errors ignored
void CriarDirSemErro(const QString& pasta);  // the same
void RemoverDir(const QString& pasta);       // removes an empty folder; errors ignored

// True when a file can be created in the folder: a unique probe is created exclusively
// and removed; nothing already in the folder is touched.
bool DirGravavel(const QString& pasta);

// Free bytes on the file system holding the path; -1 when it cannot be asked.
double EspacoLivre(const QString& path);

// First folder entry of a drive ("" when none); an unmapped drive sets error 71 in Err().
QString DriveOk(const QString& drive);

// A copy through the one writer (base/save_file.h): whole under the target's name or not at all.
// A source that is not an ordinary file, or could not be read whole, writes nothing. False with
// Err() telling why. como: Rascunho() for a package's staging folder.
bool CopiarArqVerificado(const QString& origem, const QString& destino, const ComoGravar& como = {Mudanca::Copiar});
// The same when Filexist finds the source; errors left in Err().
void CopiarArq(const QString& origem, const QString& destino);
// Renames or moves a file; never replaces an existing name. Errors ignored.
void RenomearArq(const QString& antigo, const QString& novo);
// The same, telling whether the file now has the new name (false leaves it as it was, Err()
// telling why). Moved to another file system, it is copied through the one writer and the
// original removed only once that copy is whole.
bool RenomearArqVerificado(const QString& antigo, const QString& novo);
namespace RenomearTeste {
// Tests: the k-th checked rename from now fails without touching the file (0: none); the
// file layer's change switch (ParadaTeste) with renames alone.
void FalharNa(int k);
}  // namespace RenomearTeste
// Deletes one file (no wildcard). True when it is gone (or was never there); false with
// Err() set when it stays.
bool ApagarArqVerificado(const QString& path);
// The file's length; 0 when it cannot be read.
int64_t TamArq(const QString& path);

// Lists a folder by patterns ("*.JPG;*.BMP") and flag letters: "H" hidden, "S" system,
// "V" volume, "D" folders (attribute mask), "=" one name per stem, "0" empty files too.
// nomes' upper bound (size() - 1) is the capacity; entries 1..qtd are filled.
void MontListaArq(const QString& pasta, const QString& padroes, const QString& flags, int32_t& qtd,
                  std::vector<QString>& nomes);
// Deletes the files a listing of the patterns gives (empty and hidden ones stay).
// Returns false with Err() set when a deletion fails.
bool ApagarArqs(const QString& pasta, const QString& padroes);
// Clears the read-only attribute of a folder's files (and sub-folders' when asked).
void TirarReadOnlyDir(const QString& pasta, bool recursivo);

// Checks a file-name stem; on refusal shows why and gives the bad character.
bool VerifNomeArq(const QString& nome, const QString& rotulo, QString& caracter);
bool VerifNomeArq(const QString& nome, const QString& rotulo);

// Shortens a file in place to its first tamanho bytes (nothing when not longer).
// Returns false with Err() set on failure.
bool TruncArq(const QString& path, int64_t tamanho);
// Gives the file the last-write date-time (a day number with fraction) directly.
// Returns false with Err() set on failure; a file Filexist does not find is left alone.
bool SetDataArq(const QString& path, double dataHora);

// Waits the given seconds (monotonic, ends across midnight).
void Esperar(float segundos);

}  // namespace lumeno
