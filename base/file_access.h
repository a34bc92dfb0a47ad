#pragma once
// File access: the program's open routines, file numbers, record I/O and record locks.
//
// Every file is opened through AbrirArq (random-access records or a byte stream, with an
// access and lock code), AbrirArqInput / AbrirArqOutput (text files), AbrirArqAppend
// (text appended) or AbrirArqShared. An open hands back a small file number (1 up, 0 on
// failure); the I/O routines below take that number. Sharing failures (another process
// holds the file) come back as ok false and number 0; the caller repeats the open.
//
// Share modes and record locks are Linux open-file-description locks: per open file, as
// on Windows, so closing a second open of a file keeps the first one's locks, and a
// process that dies frees its locks at once. Only copies of this program see them.
//
// ModoAcesso (compared letter for letter):
//   "r"  read, nothing denied          "R"  read, others may not write
//   "rw" read+write, others not write  "W"  write, others locked out
//   "RW" read+write, others locked out  other texts: read+write, nothing denied
// "r", "R" do not create a missing file (error 53); every other code creates it.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace lumeno {

// Run-time error numbers of the file layer.
namespace ErroNr {
constexpr int32_t SemMemoria = 7;
constexpr int32_t Subscrito = 9;
constexpr int32_t NomeInvalido = 52;   // bad file name or number
constexpr int32_t NaoEncontrado = 53;  // file not found
constexpr int32_t ModoInvalido = 54;   // bad file mode
constexpr int32_t ErroES = 57;         // device I/O error
constexpr int32_t TamRegInvalido = 59; // bad record length
constexpr int32_t DiscoCheio = 61;
constexpr int32_t FimDeArquivo = 62;   // input past end of file
constexpr int32_t RegInvalido = 63;    // bad record number
constexpr int32_t ArqsDemais = 67;
constexpr int32_t Indisponivel = 68;
constexpr int32_t Permissao = 70;      // held by another process (lock conflict only)
constexpr int32_t NaoPronto = 71;
constexpr int32_t AcessoNegado = 75;   // path/file access error
constexpr int32_t PastaNaoEncontrada = 76;
}  // namespace ErroNr

// The last error of the file layer, as the runtime's Err object kept it.
struct ErroVB {
    int32_t Number = 0;
    QString Description;
    void Clear() { Number = 0; Description.clear(); }
};
ErroVB& Err();
// Sets Err() to the number with the runtime's text; returns false for convenient returns.
bool DefinirErro(int32_t numero);
// errno -> the runtime's number: 75 for EACCES/EPERM/EROFS, 53 for ENOENT, 61 ENOSPC,
// 57 EIO, 52 ENAMETOOLONG, 76 ENOTDIR; lock conflicts are mapped by the lock routines (70).
int32_t ErroDeErrno(int e);
// The runtime's own (English) text of an error number.
QString DescricaoErroVB(int32_t numero);

// --- Opening --------------------------------------------------------------------------

// Opens path with the access and lock code; lenReg 0 gives a byte stream (positions
// count bytes from 1), any other length random-access records (record numbers from 1).
// Sharing errors (70, 75, 53) give ok false and nr 0; the path is stored in
// TabArqAbertos under nr. With espera the failed attempts are paced (AguardarRetry).
void AbrirArq(bool& ok, const QString& path, int16_t& nr, const QString& modo, int32_t lenReg, bool espera);
struct ArqAberto {
    bool ok = false;
    int16_t nr = 0;
};
ArqAberto AbrirArq(const QString& path, const QString& modo, int32_t lenReg, bool espera = false);

// Text file for reading (access read, others may not write). An error other than the
// sharing errors 70 and 75 is shown in the message box; ok false in every failure.
void AbrirArqInput(bool& ok, const QString& path, int16_t& nr, bool espera);
// Text file written from its start (others locked out). The text goes to a file beside
// the target, renamed over it when closed, so a crash never leaves half a file.
void AbrirArqOutput(bool& ok, const QString& path, int16_t& nr, bool espera);
// Text file appended to (created when missing), shared.
void AbrirArqAppend(bool& ok, const QString& path, int16_t& nr, bool espera);
// Shared random-access (lenReg > 0) or byte-stream file; errors are returned (false, Err()).
bool AbrirArqShared(const QString& path, int16_t& nr, int32_t lenReg);

// Whether the system lets the file be written: opened for writing (never created) and closed
// again. False with Err() set when it refuses (rights, a read-only disk, a folder in its
// place); a missing file, or one another workstation holds, answers true: its write tells.
bool ArqGravavel(const QString& path);

// Closes a file number; 0 or a closed number does nothing.
bool FecharArq(int16_t nr);  // false with Err() set when a written text file could not be saved
// Closes every open file (the runtime's Reset).
void FecharTodosArqs();
// The next free file number (1 up); 0 when every number is taken.
int16_t ProxArqLivre();
bool ArqEstaAberto(int16_t nr);
// The last path an open stored under a file number (failed opens under 0).
QString TabArqAbertos(int16_t nr);
int32_t LenRegArq(int16_t nr);

// --- Record and byte I/O ------------------------------------------------------------
// pos: the record number (random-access) or byte position (byte stream), from 1;
// 0 = the current position. After each call the position stands behind what was read or
// written: the next record, or the next byte. Reads past the end give zero bytes; a read that
// stops short of the end the file has is an I/O error (57), not those zeros.
// tam: the size a reader planned its reads on (TamArqAberto before them), or -1. A file found
// shorter than tam where the read stands was cut under the reader: an I/O error (57), never
// zeros. Past tam the bytes read as zeros as above.
// Failures answer false / empty with Err() set (52 for a bad file number).

int64_t TamArqAberto(int16_t nr);  // LOF; -1 for a bad number
bool FimArq(int16_t nr);           // EOF: the last read went past the end / text exhausted
bool SeekArq(int16_t nr, int64_t pos);
int64_t PosArq(int16_t nr);        // the current record or byte position (from 1)

QByteArray GetBytes(int16_t nr, int64_t pos, int32_t n, int64_t tam = -1);
bool PutBytes(int16_t nr, int64_t pos, const QByteArray& bytes);
// A whole record (random-access); a shorter buffer leaves the rest of the record as it is.
QByteArray GetReg(int16_t nr, int64_t reg, int64_t tam = -1);
bool PutReg(int16_t nr, int64_t reg, const QByteArray& bytes);
// qtd records from reg on in one read (random-access); the position stands behind the last.
QByteArray GetRegs(int16_t nr, int64_t reg, int32_t qtd, int64_t tam = -1);

int16_t GetInt(int16_t nr, int64_t pos = 0);
int32_t GetLng(int16_t nr, int64_t pos = 0);
float GetSng(int16_t nr, int64_t pos = 0);
double GetDbl(int16_t nr, int64_t pos = 0);
QString GetStrFix(int16_t nr, int64_t pos, int32_t len);  // CP1252, padding kept
bool PutInt(int16_t nr, int64_t pos, int16_t v);
bool PutLng(int16_t nr, int64_t pos, int32_t v);
bool PutSng(int16_t nr, int64_t pos, float v);
bool PutDbl(int16_t nr, int64_t pos, double v);
bool PutStrFix(int16_t nr, int64_t pos, const QString& s, int32_t len);

// --- Text files ------------------------------------------------------------------------
// Lines end with CR LF when written; either ending is read. Text is CP1252.

// Line Input: false at the end of the file (Err() 62).
bool LerLinha(int16_t nr, QString& linha);
// Input #: the next value, delimited by a comma or the line end; quoted texts unquoted.
bool LerValor(int16_t nr, QString& valor);
// Print #: the text and CR LF.
bool GrvLinha(int16_t nr, const QString& linha);

// --- Record locks ------------------------------------------------------------------------

// Locks one record of a random-access file, or one byte of a byte stream. ok is true only
// when the lock is held, or when nr or reg is 0 or below (nothing asked, nothing locked).
// Held by another open: false, Err() 70. With espera failures are paced.
void TravarReg(int16_t nr, int64_t reg, bool& ok, bool espera);
bool TravarReg(int16_t nr, int64_t reg, bool espera = false);
// Releases it; nothing when travado is false; errors ignored.
void DestravarReg(int16_t nr, int64_t reg, bool travado);
// The lock under which a record file is lengthened at its end (ZUVID.IMG's fill, ZUVID.IEP's
// padding): a byte range far past any record, below the share-mode range, asked again at the
// program's pace while another open holds it. False with Err() set (70 when it stayed busy).
bool TravarPreenchimento(int16_t nr);
void DestravarPreenchimento(int16_t nr);

// --- Existence and messages ------------------------------------------------------------

// The path names an ordinary, non-hidden file longer than 0 bytes.
bool Filexist(const QString& path, bool mensagem = false);
// The file can be measured and is longer than 0 bytes.
bool VerifArq(const QString& path, bool mensagem = false);
// False only when the name cannot be a file name (error 52).
bool NomeArqValido(const QString& path);
QString MsgErroVB(int32_t numero);
void MsgErro();
void MsgEmEdicao(const QString& oque);
void TirarReadOnly(const QString& path);
// Deletes a file, or every file a wildcard pattern matches; errors ignored.
void ApagarArq(const QString& path);

// --- Whole files read --------------------------------------------------------------------
// What reading a whole file found: its bytes; no file, so the caller starts from its defaults;
// or a file that is there and could not be read whole (Err() tells why), which the caller says
// and never writes over on the strength of this read.
enum class Leitura { Lida, Ausente, Falhou };
// Reads the file whole into dados (empty unless Lida). A missing file, or one of 0 bytes, is
// Ausente, as for Filexist. With espera an open that another workstation refuses (70) is tried
// again at the program's pace.
Leitura LerArqInteiro(const QString& path, QByteArray& dados, bool espera = false);
// Says that a file could not be read or written: the runtime's text of Err() and the file.
void MsgErroArq(const QString& path);

// --- Changes to files --------------------------------------------------------------------
// Every change the program makes to a file (a write, a truncation, a removal, a rename, a
// copy) asks the file layer first, so a test can stop them all at one point.
enum class Mudanca { Gravar, Truncar, Apagar, Renomear, Copiar };
// False, with Err() 57, when the test switch fails this change to the file (its path, when
// known); the caller then changes nothing.
bool MudancaPermitida(Mudanca m, const QString& arq = {});
// The steps of the one writer (base/save_file.h): a write of the file beside its target, that
// file's sync, its close, and the folder's sync after the rename over the target.
enum class EtapaGravacao { Escrita, Sincronia, Fechamento, Pasta };
// 0, or the system's error (an errno) with which the test switch fails this step of writing alvo.
int FalhaGravacao(EtapaGravacao etapa, const QString& alvo);
namespace ParadaTeste {
// Tests: each step of that kind of the one writer asks decidir with its target, and fails as the
// system fails it with the error decidir answers (ENOSPC a full disk, EIO; 0 lets it through). A
// write that fails lets its first 64 KB through, as a disk that fills takes part of a file.
// Desligar ends it.
void FalharGravacao(EtapaGravacao etapa, std::function<int(const QString& alvo)> decidir);
// Tests: lets the next k changes through and fails every one after them, as a process that
// stopped after its k-th change leaves the folder. Counts without failing when k is below 0.
void PararApos(int64_t k);
void Desligar();
// The changes let through since PararApos.
int64_t Feitas();
// Only the k-th change of that kind from now fails (the checked-rename switch); 0: none.
void FalharUmaVez(Mudanca m, int64_t k);
// Every change to a file of that name (any folder, any case) fails; the others go through.
void FalharArq(const QString& nome);
// Every open of a file of that name (any folder, any case) that asks to write is refused as
// the system refuses a file the user has no right to write (error 75, whoever runs the test);
// an open for reading goes through. Desligar ends it.
void RecusarGravacao(const QString& nome);
// Every open of a file of that name (any folder, any case), to read or to write, is refused as
// the system refuses a file the user has no right to (error 75). Desligar ends it.
void RecusarAcesso(const QString& nome);
// Reads (GetBytes, GetRegs, and what reads through them) of the files arqs picks (every file
// when empty) are counted from now, and the k-th of them fails once as the system fails it:
// an I/O error (57), access refused (75), a short read (half of what the file holds there,
// told as 57), or a cut: the file cut for real just before the read, half way through what it
// holds there, and its rest put back after the read (another workstation rewriting it while it
// is read: a reader that planned on its size finds it shorter). k 0 only counts. Desligar ends it.
enum class FalhaLeitura { ErroES, Acesso, Curta, Cortada };
void FalharLeitura(int64_t k, FalhaLeitura falha, std::function<bool(const QString& arq)> arqs = {});
int64_t Leituras();    // the reads counted since FalharLeitura
bool LeituraFalhou();  // whether the k-th came and failed (a short read past the end fails nothing)
}  // namespace ParadaTeste

}  // namespace lumeno
