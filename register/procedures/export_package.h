#pragma once
// Exchange packages, export side: a patient's image or exam part copied into a staging
// folder under slot-free names (00000-...), packed into one archive, and written onto a
// folder or a series of removable disks with DSKKV-nn.LBL labels.
#include <QString>
#include <cstdint>
#include <functional>

namespace lumeno {

// Progress gauge of a window: (caption, i, count); empty when the caller has none.
using ProgressoFn = std::function<void(const QString& legenda, int32_t i, int32_t qtd)>;

// The staging folder: private to this process, outside the program folder, removed with
// everything in it on every way out.
class PastaPacote {
public:
    PastaPacote();
    ~PastaPacote();
    PastaPacote(const PastaPacote&) = delete;
    PastaPacote& operator=(const PastaPacote&) = delete;
    bool Ok() const { return !caminho_.isEmpty(); }
    const QString& Caminho() const { return caminho_; }  // ends with "/"
    void Esvaziar();

private:
    QString caminho_;
};

// "CAD", "IMG", "TRA" for parts 1, 2, 3.
QString PalavraParte(int16_t parte);
// "KV-" + part word + " " + the patient's name made safe for a file name: characters a
// Windows name cannot hold and control characters become "_", outer dots and blanks go,
// at most 100 characters.
QString NomeArqPacote(int16_t parte, const QString& nomePac);

// The part's files and its single record into pasta. A copy that fails is told
// (MsgCopiaFalhou with the package name) and ends the copy: false.
bool ExpImgPac(const QString& pasta);
bool ExpExamesPac(const QString& pasta);
// Packs pasta's files into KV-<part> <NomePac>.ZIP, left as pasta's only file. False
// after the failure message.
bool ExpZip(const QString& pasta, int16_t parte);
// Writes origem's files onto destino, disk after disk. cancelado becomes -1 when the user
// cancels a disk prompt or a file cannot be written (after its message).
void ExpDisquetes(const QString& origem, const QString& destino, int16_t& cancelado, const QString& lista,
                  int16_t zip, const ProgressoFn& progresso = {});
// Deletes the files of pasta that the clean list names, each name or pattern through ApagarArqs
// (so empty, hidden and system files stay).
void LimpArqLista(const QString& pasta, const QString& lista);
// Record regOrigem of origem into record regDestino of destino; contador + 1 when copied.
// Nothing to copy (no source, or a source without that whole record) is no failure; false,
// with Err() and ArqErroCad() naming the file, when the source could not be read or the target
// not written.
bool CopiarBlocoArq(const QString& origem, const QString& destino, int32_t regOrigem, int32_t regDestino,
                    int32_t tamReg, int16_t& contador);
// "Não foi possível gravar [nome]." (picture "2", "OK"): a package file that could not be
// copied.
void MsgCopiaFalhou(const QString& nome);
QString GetArqZipProg();

// The export road of the image window (parte 2) and the tracing window (parte 3): the
// chooser, the staging folder, the part, the archive when chosen, the target. antesDeCopiar
// runs after the choice (the tracing window saves its exam there); when it answers false
// nothing is packaged. False when the user cancelled or the export stopped.
bool ExportarPacote(int16_t parte, const QString& lista, const ProgressoFn& progresso = {},
                    const std::function<bool()>& antesDeCopiar = {});

// Shows the package folder chooser (window ImpExp) modally with the parameters already in
// ParmStr/ParmInt/ParmLng.
void AbrirImpExp();

}  // namespace lumeno
