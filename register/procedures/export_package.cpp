/*
 * Copies one part of the current patient's data into a private staging folder and carries it to a
 * target folder or a run of removable disks. ExportarPacote drives the steps: the chooser,
 * ExpImgPac or ExpExamesPac into a PastaPacote, ExpZip when an archive is wanted, then
 * ExpDisquetes for whatever the staging folder holds by then. The patient comes from the globals
 * RCadPac and NomePac, which must be set beforehand. A step that fails stops the chain through
 * false or a cancelado of -1, and the staging folder goes with its object.
 */
#include "register/procedures/export_package.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/operation.h"
#include "base/paths.h"
#include "base/remembered_paths.h"
#include "base/save_file.h"
#include "base/translation.h"
#include "images/data/image_register.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "platform/drives.h"
#include "platform/zip.h"
#include "register/data/patient_file.h"
#include "register/data/patient_folders.h"

namespace lumeno {

namespace {

// Regular files (no links, no folders) of a folder matching a DOS pattern, sorted,
// at most max names.
QStringList ArqsComuns(const QString& pasta, const QString& padrao, int max) {
    const QString real = AddBarraDir(CaminhoReal(AddBarraDir(pasta)));
    QStringList r;
    for (const QString& n : EntradasCuringa(real, padrao)) {
        const QFileInfo fi(real + n);
        // isFile() follows links, so a link to a regular file would pass without the second test.
        if (fi.isFile() && !fi.isSymLink()) r << n;
    }
    // Sorting comes before the cut, so the names kept under max do not depend on the order the
    // disk lists them in.
    std::sort(r.begin(), r.end());
    if (r.size() > max) r = r.mid(0, max);
    return r;
}

bool Digito(QChar c) { return c >= '0' && c <= '9'; }

// A text file of one line, through the one writer (como: Rascunho() in the staging folder).
bool GravarRotulo(const QString& path, const QString& texto, const ComoGravar& como = {}) {
    return GravarArqSeguro(CaminhoReal(path), ToCp1252(texto) + "\r\n", como) == 0;
}

// Two digits are a minimum width: 1 gives DSKKV-01.LBL, 100 gives DSKKV-100.LBL.
QString Rotulo(int n) { return QStringLiteral("DSKKV-%1.LBL").arg(n, 2, 10, QChar('0')); }

// "Não foi possível gravar [nome]." and the further line when given.
void MsgNaoGravouArq(const QString& nome, const QString& linha2) {
    MsgLin[1] = "Não foi possível gravar [" + nome + "].";
    MsgLin[2] = linha2;
    Msg("2", linha2.isEmpty() ? 1 : 2, "OK");
}

void MsgNaoGravou(const QString& nome) { MsgNaoGravouArq(nome, "A exportação foi interrompida."); }

// The package's files go to the disk without a sync each; one sync of the disk follows them.
const ComoGravar kSemSincronia{Mudanca::Copiar, true, false};

// What was copied to the export's disk is on it; when not, said with the folder and why.
bool DiscoGravado(const QString& destino) {
    if (SincronizarSistemaArqs(CaminhoReal(destino)) == 0) return true;
    MsgLin[1] = "Não foi possível gravar [" + destino + "].";
    MsgLin[2] = MsgErroVB(Err().Number);
    MsgLin[3] = "A exportação foi interrompida.";
    Msg("2", 3, "OK");
    return false;
}

}  // namespace

void MsgCopiaFalhou(const QString& nome) { MsgNaoGravouArq(nome, QString()); }

// --- Staging folder ----------------------------------------------------------------

PastaPacote::PastaPacote() {
    QString modelo = QDir::tempPath() + "/lumeno-pacote-XXXXXX";
    // mkdtemp writes the final name over the X's, hence a writable byte buffer. When it fails
    // caminho_ stays empty, which is what Ok() tests.
    QByteArray b = QFile::encodeName(modelo);
    if (::mkdtemp(b.data())) caminho_ = QFile::decodeName(b) + "/";
}

PastaPacote::~PastaPacote() {
    // QDir takes an empty path for the current directory, so without this test a failed
    // constructor would end in wiping that one.
    if (!caminho_.isEmpty()) QDir(caminho_).removeRecursively();
}

void PastaPacote::Esvaziar() {
    if (caminho_.isEmpty()) return;
    QDir d(caminho_);
    for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // A link to a folder is removed as a link; going into it would delete files that live
        // outside the staging folder.
        if (fi.isDir() && !fi.isSymLink()) QDir(fi.absoluteFilePath()).removeRecursively();
        else QFile::remove(fi.absoluteFilePath());
    }
}

// --- Names -------------------------------------------------------------------------

QString PalavraParte(int16_t parte) {
    switch (parte) {
    case 1: return "CAD";
    case 2: return "IMG";
    case 3: return "TRA";
    default: return "";
    }
}

// Replaces, trims, cuts, then trims again: " Ana/Maria. " with parte 2 becomes "Ana_Maria" and
// gives "KV-IMG Ana_Maria.ZIP". The 100 characters count the patient's name alone, not the prefix
// or extension.
QString NomeArqPacote(int16_t parte, const QString& nomePac) {
    static const QString proibidos = QStringLiteral("\\/:*?\"<>|");
    QString n;
    for (QChar c : nomePac) n += (c.unicode() < 0x20 || c.unicode() == 0x7f || proibidos.contains(c)) ? QChar('_') : c;
    auto externo = [](QChar c) { return c == ' ' || c == '.'; };
    while (!n.isEmpty() && externo(n.front())) n.remove(0, 1);
    while (!n.isEmpty() && externo(n.back())) n.chop(1);
    // The cut can fall just after a blank or a dot inside the name, so the end is trimmed once
    // more.
    n = n.left(100);
    while (!n.isEmpty() && externo(n.back())) n.chop(1);
    return "KV-" + PalavraParte(parte) + " " + n + ".ZIP";
}

QString GetArqZipProg() { return DirProg + ArqProduto + ".ZIP"; }

// --- Export of the parts -------------------------------------------------------------

namespace {

// The patient's file nome of folder p into the package under its slot-free name; a copy that
// fails is told.
bool CopiarParaPacote(const QString& p, const QString& nome, const QString& pasta) {
    // The first five characters are the slot: 00123-07.JPG goes out as 00000-07.JPG. This relies
    // on StrSlot giving exactly five, as it does for slots 0 to 99999.
    const QString alvo = "00000" + nome.mid(5);
    if (CopiarArqVerificado(p + nome, pasta + alvo, Rascunho())) return true;
    MsgCopiaFalhou(alvo);
    return false;
}

// The current patient's record of a data-folder file as the package's record 1. A record that
// cannot be read is told with its file and reason, one that cannot be written as a failed copy.
bool RegistroParaPacote(const QString& arq, int32_t tamReg, const QString& pasta) {
    int16_t cont = 0;
    if (CopiarBlocoArq(DirDados + arq, pasta + arq, RCadPac, 1, tamReg, cont)) return true;
    // CopiarBlocoArq can fail on either side; ArqErroCad() tells which, and the source is
    // recognised by its full data-folder path.
    if (ArqErroCad() == DirDados + arq)
        MsgErroArq(ArqErroCad());
    else
        MsgCopiaFalhou(arq);
    return false;
}

}  // namespace

// Takes the record first, then the numbered images, one extension at a time and at most 250 of
// each. A patient without a whole ZUVID.IMG record still has the images exported, since
// RegistroParaPacote counts that as success.
bool ExpImgPac(const QString& pasta) {
    const QString s = StrSlot(RCadPac);
    const QString p = GetDirPac(DirDados, RCadPac);
    if (!RegistroParaPacote("ZUVID.IMG", kTamImgNomeData, pasta)) return false;
    for (const char* ext : {"JPG", "BMP", "LA6"}) {
        for (const QString& nome : ArqsComuns(p, s + "-??." + ext, 250)) {
            if (nome.size() < 8 || !Digito(nome[6]) || !Digito(nome[7])) continue;
            if (!CopiarParaPacote(p, nome, pasta)) return false;
        }
    }
    return true;
}

// Copies the exam files pattern by pattern and the ZUVID.IEP record last, so a failed file copy
// ends the part before the record is written.
bool ExpExamesPac(const QString& pasta) {
    const QString s = StrSlot(RCadPac);
    const QString p = GetDirPac(DirDados, RCadPac);
    for (const QString& padrao : {s + "-?.JPG", s + "!?.JPG", s + "-?.DAN", s + "-?.TC6"}) {
        const QStringList nomes = ArqsComuns(p, padrao, 250);
        // Two passes over the same list put letters ahead of digits, the reverse of the sorted
        // order: 00123-A.JPG is copied before 00123-1.JPG. A name whose character is neither is
        // left out.
        for (const auto& [de, ate] : {std::pair{'A', 'Z'}, std::pair{'0', '9'}}) {
            for (const QString& nome : nomes) {
                if (nome.size() < 7) continue;
                const QChar c = nome[6].toUpper();
                if (c < QChar(de) || c > QChar(ate)) continue;
                if (!CopiarParaPacote(p, nome, pasta)) return false;
            }
        }
    }
    return RegistroParaPacote("ZUVID.IEP", 20, pasta);
}

// Builds the archive in the subfolder DIRZIP, so that the sweep of pasta's own files, which skips
// folders, cannot take it. It then moves the archive up to pasta and removes the subfolder. The
// staged files are swept even when packing failed.
bool ExpZip(const QString& pasta, int16_t parte) {
    const QString z = pasta + "DIRZIP/";
    CriarDir(z);
    const QString nome = NomeArqPacote(parte, NomePac);
    const QString a = z + nome;
    // The label goes inside the archive, already marked as the last one, because ExpDisquetes
    // writes no labels when zip is not 0.
    bool ok = GravarRotulo(pasta + Rotulo(1), "Fim", Rascunho(Mudanca::Gravar));
    QFile::remove(a);
    if (ok) ok = ZipCriarDePasta(pasta, a).ok;
    if (!ok) {
        MsgLin[1] = TradTxtMod("Ocorreu um erro na compactação do arquivo");
        MsgLin[2] = a;
        Msg("2", 2, "OK");
    }
    for (const QString& n : ArqsComuns(pasta, "*.*", 100000)) QFile::remove(CaminhoReal(pasta) + n);
    if (ok) ok = ::rename(QFile::encodeName(a).constData(), QFile::encodeName(pasta + nome).constData()) == 0;
    // After a successful rename there is nothing left under this name; after a failure this drops
    // the unfinished archive.
    QFile::remove(a);
    RemoverDir(z);
    return ok;
}

// Fills one disk after another in name order. Without an archive each disk is labelled
// "Continua..." when started and only the last is rewritten to "Fim": over three disks, 01 and 02
// keep "Continua..." and 03 ends with "Fim". cancelado is set on failure but never cleared, so the
// caller passes 0.
void ExpDisquetes(const QString& origem, const QString& destino, int16_t& cancelado, const QString& lista,
                  int16_t zip, const ProgressoFn& progresso) {
    QString texto = "Continua...";
    // Cleaning precedes the label; the other way round, a list that covers label names would
    // delete the one just written.
    LimpArqLista(destino, lista);
    int n = 1;
    QString rotulo = Rotulo(n);
    QString anterior;
    if (zip == 0 && !GravarRotulo(destino + rotulo, texto)) {
        MsgNaoGravou(rotulo);
        cancelado = -1;
        return;
    }
    const QStringList nomes = ArqsComuns(origem, "*.*", 1000);
    if (progresso) progresso(TradTxtMod("Exportando"), 0, 0);
    for (int i = 0; i < nomes.size(); ++i) {
        const QString& nome = nomes[i];
        if (progresso) progresso("", i + 1, static_cast<int32_t>(nomes.size()));
        // The file, its name length and a margin of 2000 bytes: 50000 bytes named 00000-07.JPG
        // need 52012.
        const double need = static_cast<double>(TamArq(origem + nome) + nome.size() + 2000);
        if (EspacoLivreDrive(destino) < need) {
            // The disk taken out must hold what was copied to it.
            if (!DiscoGravado(destino)) {
                cancelado = -1;
                return;
            }
            // The label of the disk being taken out is kept, since finding it again below means
            // the disk was not changed.
            anterior = rotulo;
            ++n;
            rotulo = Rotulo(n);
            // Ask until the disk just written is out of the drive: going on with it would
            // clean away what was written there.
            do {
                MsgLin[1] = "Coloque o Disco Nº" + QString::number(n) + " e clique em [OK] quando pronto.";
                Msg("2", 1, "OK,Cancelar");
                if (Resposta != "OK") {
                    cancelado = -1;
                    return;
                }
                DiscoTrocado();
            } while (Filexist(destino + anterior));
            LimpArqLista(destino, lista);
            if (zip == 0 && !GravarRotulo(destino + rotulo, texto)) {
                MsgNaoGravou(rotulo);
                cancelado = -1;
                return;
            }
            // Measured after the cleaning and the new label, so space freed from old files counts
            // in favour of the copy.
            const double livre = EspacoLivreDrive(destino);
            if (livre >= 0 && livre < need) {
                // Larger than an empty disk: it would never fit.
                MsgNaoGravou(nome);
                cancelado = -1;
                return;
            }
        }
        if (!CopiarArqVerificado(origem + nome, destino + nome, kSemSincronia)) {
            MsgNaoGravou(nome);
            cancelado = -1;
            return;
        }
    }
    // The copies were not synced one by one, so this must succeed before a label may say "Fim".
    if (!DiscoGravado(destino)) {
        cancelado = -1;
        return;
    }
    texto = "Fim";
    if (zip == 0 && !GravarRotulo(destino + rotulo, texto)) {
        MsgNaoGravou(rotulo);
        cancelado = -1;
    }
}

void LimpArqLista(const QString& pasta, const QString& lista) {
    const QStringList palavras = lista.split(' ', Qt::SkipEmptyParts).mid(0, 200);
    for (const QString& w : palavras) {
        const int barra = w.indexOf('/');
        if (barra < 0) {
            ApagarArqs(pasta, w);
            continue;
        }
        const QString primeiro = w.left(barra);
        const QString ultimo = w.mid(barra + 1);
        int ini = 0;
        while (ini < primeiro.size() && ini < ultimo.size() && primeiro[ini] == ultimo[ini]) ++ini;
        // No differing character was found within both names, so there is no range to walk and the
        // first name alone is deleted.
        if (ini >= primeiro.size() || ini >= ultimo.size()) {
            ApagarArqs(pasta, primeiro);
            continue;
        }
        int fim = ini + 1;
        while (fim < primeiro.size() && (fim >= ultimo.size() || primeiro[fim] != ultimo[fim])) ++fim;
        const int len = fim - ini;
        if (Digito(primeiro[ini])) {
            const int de = primeiro.mid(ini, len).toInt();
            const int ate = ultimo.mid(ini, len).toInt();
            // Padding to len keeps the names' width: 7 in a two-digit run gives 07. A range
            // written backwards deletes nothing.
            for (int v = de; v <= ate; ++v)
                ApagarArqs(pasta,
                           primeiro.left(ini) + QStringLiteral("%1").arg(v, len, 10, QChar('0')) + primeiro.mid(fim));
        } else {
            // Outside digits a single character varies and the rest comes from the first name:
            // 00000-A.JPG/00000-C.JPG deletes A, B and C.
            for (char16_t c = primeiro[ini].unicode(); c <= ultimo[ini].unicode(); ++c)
                ApagarArqs(pasta, primeiro.left(ini) + QChar(c) + primeiro.mid(ini + 1));
        }
    }
}

bool CopiarBlocoArq(const QString& origem, const QString& destino, int32_t regOrigem, int32_t regDestino,
                    int32_t tamReg, int16_t& contador) {
    if (!Filexist(origem)) return true;
    int16_t nrO = 0, nrD = 0;
    Err().Clear();
    if (!AbrirArqShared(origem, nrO, 0)) return FalhaArqCad(origem);
    // A record the source does not hold whole (a short or damaged file) is not copied:
    // zeros would pass for names and dates on the other side.
    const int64_t inicio = static_cast<int64_t>(regOrigem - 1) * tamReg;
    // Records count from 1: record 3 of 20 bytes starts at offset 40 and needs a file of at least
    // 60 bytes. GetBytes and PutBytes count bytes from 1 too, hence the + 1.
    const bool inteiro = TamArqAberto(nrO) >= inicio + tamReg;
    const QByteArray b = inteiro ? GetBytes(nrO, inicio + 1, tamReg) : QByteArray();
    // The error is saved across FecharArq so that closing the file cannot replace the reason the
    // caller will report.
    ErroVB erro = Err();
    FecharArq(nrO);
    Err() = erro;
    if (!inteiro) return true;
    if (b.size() != tamReg) return FalhaArqCad(origem);
    if (!AbrirArqShared(destino, nrD, 0)) return FalhaArqCad(destino);
    const bool ok = PutBytes(nrD, static_cast<int64_t>(regDestino - 1) * tamReg + 1, b);
    erro = Err();
    FecharArq(nrD);
    Err() = erro;
    if (!ok) return FalhaArqCad(destino);
    ++contador;
    return true;
}

void AbrirImpExp() {
    const std::unique_ptr<QDialog> dlg = CriarJanela("ImpExp", nullptr);
    AbrirModal(*dlg);
}

// --- The export road ---------------------------------------------------------------------

bool ExportarPacote(int16_t parte, const QString& lista, const ProgressoFn& progresso,
                    const std::function<bool()>& antesDeCopiar) {
    QString pasta;
    int16_t escolha = 0;
    // An IMPEXP.CNF that could not be read (said) is not written over with this choice.
    const bool lembrar = LerImpExpCnf(pasta, escolha);
    // The Parm globals work both ways: ParmStr[0] takes the title in and brings "OK" back, while
    // ParmStr[1] and ParmInt[1] take the remembered folder and archive choice and return the new
    // ones.
    ParmStr[0] = TradTxtMod(parte == 2 ? "Exportar Todas as Imagens do Paciente"
                                       : "Exportar Traçados Cefalométrico e Facial");
    ParmStr[1] = pasta;
    ParmInt[1] = escolha;
    ParmLng[2] = 0;
    ParmStr[3] = "Grv";
    AbrirImpExp();
    if (ParmStr[0] != "OK") return false;
    const QString destino = AddBarraDir(ParmStr[1]);
    const int16_t zip = ParmInt[1];
    if (lembrar) GrvImpExpCnf(destino, zip);
    if (antesDeCopiar && !antesDeCopiar()) return false;
    const OperacaoEmCurso operacao;
    PastaPacote estagio;
    if (!estagio.Ok()) {
        MsgNaoGravou(QDir::tempPath());
        return false;
    }
    // A part that could not be copied whole is not packaged: nothing reaches the target.
    if (!(parte == 2 ? ExpImgPac(estagio.Caminho()) : ExpExamesPac(estagio.Caminho()))) return false;
    QString limpar = lista;
    if (zip != 0) {
        if (!ExpZip(estagio.Caminho(), parte)) return false;
        // With an archive the target is not cleaned, so loose files already there stay beside the
        // new ZIP.
        limpar.clear();
    }
    int16_t cancelado = 0;
    ExpDisquetes(estagio.Caminho(), destino, cancelado, limpar, zip, progresso);
    return cancelado == 0;
}

}  // namespace lumeno
