/*
 * Lets paths written with drive letters, backslashes and any letter case work on a case-sensitive
 * file system, and does the file work on them. CaminhoReal is the centre: functions that touch the
 * disk pass their path through it, and it corrects each component with AcharSemCaixa, which reads
 * the folder or the listing held in g_listagem. Renames, deletions and truncations then ask
 * MudancaPermitida before they change anything, and failures are recorded through DefinirErro. The
 * path text helpers only cut and join strings and never look at the disk.
 */
#include "base/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>

#include "base/clock.h"
#include "base/cp1252.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/save_file.h"
#include "base/text.h"
#include "base/translation.h"

namespace lumeno {
namespace {

// The bytes live in a temporary, so constData() is taken inside the system call itself; a pointer
// kept beyond that statement would dangle.
QByteArray Nativo(const QString& p) { return QFile::encodeName(p); }

// lstat does not follow links, so a link whose target is gone still counts as an existing name.
bool Existe(const QString& p) {
    struct stat st;
    return ::lstat(Nativo(p).constData(), &st) == 0;
}

}  // namespace

struct ListagemPasta::Dados {
    QString pasta;  // resolved, ending with "/"
    // Lower-case name -> the entry, the first in code order among names equal but for case.
    QHash<QString, QString> nomes;
};

namespace {

// The listing in force, or null. ListagemPasta objects set and restore it, and they own what it
// points to.
ListagemPasta::Dados* g_listagem = nullptr;

// The entry of folder dir whose name matches nome ignoring case; "" when none.
// Several candidates (names that differ only in case): the first in code order.
QString AcharSemCaixa(const QString& dir, const QString& nome) {
    // The snapshot answers alone, without reading the disk: an entry created after the listing was
    // taken is not found here, and one removed since still is.
    if (g_listagem && AddBarraDir(dir) == g_listagem->pasta) return g_listagem->nomes.value(nome.toLower());
    // An empty dir is the start of a relative path, so the current folder is searched.
    DIR* d = ::opendir(Nativo(dir.isEmpty() ? QStringLiteral(".") : dir).constData());
    if (!d) return {};
    QString achado;
    while (dirent* e = ::readdir(d)) {
        const QString n = QFile::decodeName(e->d_name);
        if (n == "." || n == "..") continue;
        // readdir gives no fixed order; keeping the smallest name makes the choice the same on
        // each run.
        if (n.compare(nome, Qt::CaseInsensitive) == 0 && (achado.isEmpty() || n < achado)) achado = n;
    }
    ::closedir(d);
    return achado;
}

// isLetter also accepts accented letters, so the limit of 128 keeps drives to A to Z in either
// case.
bool EhLetraDrive(const QString& s) {
    return s.size() >= 2 && s[1] == ':' && s[0].isLetter() && s[0].unicode() < 128;
}

}  // namespace

// Listings nest: each remembers the one before it, so they must be destroyed in the reverse order
// of their creation, as scopes do.
ListagemPasta::ListagemPasta(const QString& pasta) : dados_(new Dados), anterior_(g_listagem) {
    dados_->pasta = AddBarraDir(CaminhoReal(AddBarraDir(pasta)));
    // A folder that cannot be opened leaves the listing empty, and lookups in it then find
    // nothing.
    if (DIR* d = ::opendir(Nativo(dados_->pasta).constData())) {
        while (dirent* e = ::readdir(d)) {
            const QString n = QFile::decodeName(e->d_name);
            if (n == "." || n == "..") continue;
            auto it = dados_->nomes.find(n.toLower());
            if (it == dados_->nomes.end()) dados_->nomes.insert(n.toLower(), n);
            else if (n < it.value()) it.value() = n;
        }
        ::closedir(d);
    }
    // Put in force only once filled; until here CaminhoReal above was still using the previous
    // listing.
    g_listagem = dados_;
}

ListagemPasta::~ListagemPasta() {
    // The previous listing is restored before the data is freed, so g_listagem does not point to
    // freed memory.
    g_listagem = anterior_;
    delete dados_;
}

// The folder standing for a drive comes from an environment variable, LUMENO_DRIVE_C for 'c'. The
// result ends with "/", so callers can append to it directly; "" means the drive has no folder.
QString PastaDoDrive(QChar letra) {
    const QString var = QStringLiteral("LUMENO_DRIVE_") + letra.toUpper();
    QString p = qEnvironmentVariable(var.toLatin1().constData());
    if (p.isEmpty()) return {};
    if (!p.endsWith('/')) p += '/';
    return p;
}

bool DriveRemovivel(QChar letra) {
    const QChar l = letra.toUpper();
    return l == 'A' || l == 'B';
}

// The result need not exist. If drive C stands for "/srv/c/" and the disk has a folder "DADOS",
// then "C:\Dados\novo.txt" gives "/srv/c/DADOS/novo.txt": the folder takes its real case and the
// new file keeps the case typed.
QString CaminhoReal(const QString& path, int32_t* erro) {
    if (erro) *erro = 0;
    QString s = path;
    s.replace('\\', '/');
    if (EhLetraDrive(s)) {
        const QString pasta = PastaDoDrive(s[0]);
        if (pasta.isEmpty()) {
            // The text returned here still carries its drive letter, so erro is what tells the
            // caller that no folder was found for it.
            if (erro) *erro = ErroNr::NaoPronto;
            return s;
        }
        // "C:\X" and "C:X" both start at the drive's folder; there is no current folder per drive.
        QString resto = s.mid(2);
        while (resto.startsWith('/')) resto.remove(0, 1);
        s = pasta + resto;
    }
    // A name the system takes no longer names no file: it is not walked.
    if (s.isEmpty() || Nativo(s).size() >= PATH_MAX || Existe(s)) return s;

    // Walk the components, matching each existing one whatever its case; the path grows in
    // place, each component looked up once.
    const bool absoluto = s.startsWith('/');
    const bool barraFinal = s.endsWith('/');
    const QStringList partes = s.split('/', Qt::SkipEmptyParts);
    QString atual = absoluto ? QStringLiteral("/") : QString();
    atual.reserve(s.size() + 1);
    // Turns false at the first component not found. The rest is then appended as typed, since
    // nothing can exist below a missing folder.
    bool achando = true;
    for (int i = 0; i < partes.size(); ++i) {
        const QString& comp = partes[i];
        const qsizetype base = atual.size();
        atual += comp;
        // The exact spelling is tried first, so it wins over a neighbour that differs only in
        // case.
        if (achando && comp != "." && comp != ".." && !Existe(atual)) {
            // The part before base has already been corrected, so the search runs in the real
            // folder.
            const QString achado = AcharSemCaixa(atual.left(base), comp);
            if (achado.isEmpty()) {
                achando = false;
            } else {
                atual.truncate(base);
                atual += achado;
            }
        }
        if (i + 1 < partes.size()) atual += '/';
    }
    if (barraFinal && !atual.endsWith('/')) atual += '/';
    return atual;
}

bool TemCuringa(const QString& s) { return s.contains('*') || s.contains('?'); }

namespace {
// Matches the rest of a name, n to nf, against the rest of a pattern, p to pf, and calls itself
// again after each run of '*'.
bool Casa(const QChar* n, const QChar* nf, const QChar* p, const QChar* pf) {
    while (p < pf) {
        if (*p == '*') {
            while (p < pf && *p == '*') ++p;
            if (p == pf) return true;
            // The star may take nothing or everything, hence k runs up to and including nf. For
            // "AB.TXT" against "*.TXT" the match comes when k reaches the dot.
            for (const QChar* k = n; k <= nf; ++k)
                if (Casa(k, nf, p, pf)) return true;
            return false;
        }
        // The name is used up but the pattern still wants a character; even '?' needs one.
        if (n == nf) return false;
        if (*p != '?' && p->toCaseFolded() != n->toCaseFolded()) return false;
        ++p;
        ++n;
    }
    return n == nf;
}
}  // namespace

// The pattern is adapted to the name before matching: against "XAB", "X*.*" is cut to "X*" and
// matches. A plain "ABC." is cut to "ABC".
bool CasaCuringa(const QString& nome, const QString& padrao) {
    if (padrao == "*.*" || padrao == "*") return true;
    QString p = padrao;
    // DOS: "X*.*" also takes names without a dot; "X*." only names without one.
    if (p.endsWith(".*") && !nome.contains('.')) p.chop(2);
    else if (p.endsWith('.') && !p.endsWith("*.")) p.chop(1);
    else if (p.endsWith("*.")) {
        if (nome.contains('.')) return false;
        p.chop(1);
    }
    return Casa(nome.constData(), nome.constData() + nome.size(), p.constData(), p.constData() + p.size());
}

// Gives bare names in the order the system lists them, folders and hidden entries included. A
// folder that cannot be opened gives an empty list.
QStringList EntradasCuringa(const QString& pasta, const QString& padrao) {
    QStringList out;
    const QString real = CaminhoReal(AddBarraDir(pasta));
    DIR* d = ::opendir(Nativo(real).constData());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        const QString n = QFile::decodeName(e->d_name);
        if (n == "." || n == "..") continue;
        if (CasaCuringa(n, padrao)) out << n;
    }
    ::closedir(d);
    return out;
}

// Gives -1 when the path cannot be examined, which includes a link without a target, since stat
// follows links. Read-only reflects the owner's write bit, not whether this process may write.
int AtributosArq(const QString& caminhoReal) {
    struct stat st;
    if (::stat(Nativo(caminhoReal).constData(), &st) != 0) return -1;
    int a = S_ISDIR(st.st_mode) ? AtrPasta : AtrArquivo;
    if (!(st.st_mode & S_IWUSR)) a |= AtrSomenteLeitura;
    // Final slashes are cut first; otherwise the last name of "/a/.b/" would be empty and the
    // folder would not count as hidden.
    QString nome = caminhoReal;
    while (nome.endsWith('/') && nome.size() > 1) nome.chop(1);
    nome = nome.mid(nome.lastIndexOf('/') + 1);
    if (nome.startsWith('.') && nome != "." && nome != "..") a |= AtrOculto;
    return a;
}

// --- Path texts -----------------------------------------------------------------

namespace {
bool EhSep(QChar c) { return c == '/' || c == '\\'; }
}

QString BarrasNormais(const QString& path) {
    QString s = path;
    s.replace('\\', '/');
    return s;
}

// The search starts one character before the last, so a final separator is passed over: "C:\A\B\"
// gives "C:\A\", and "C:\A" gives "C:\". A bare name gives "".
QString GetDirPai(const QString& path) {
    for (int i = path.size() - 2; i >= 0; --i)
        if (EhSep(path[i]) || path[i] == ':') return path.left(i + 1);
    return {};
}

// An empty path stays empty; adding a slash would turn the current folder into the root.
QString AddBarraDir(const QString& pasta) {
    if (pasta.isEmpty() || EhSep(pasta.back())) return pasta;
    return pasta + '/';
}

QString TirarBarraDir(const QString& pasta) {
    if (!pasta.isEmpty() && EhSep(pasta.back())) return pasta.left(pasta.size() - 1);
    return pasta;
}

// Cuts at the last dot: "A.TAR.GZ" gives "A.TAR" and "GZ". It expects a name without folders,
// because a dot in a folder name would count as well.
void SepararExt(const QString& nome, QString& semExt, QString& ext) {
    const int i = nome.lastIndexOf('.');
    if (i < 0) {
        semExt = nome;
        ext.clear();
    } else {
        semExt = nome.left(i);
        ext = nome.mid(i + 1);
    }
}

QString NomeSemExt(const QString& nome) {
    QString s, e;
    SepararExt(nome, s, e);
    return s;
}

QString ExtArq(const QString& nome) {
    QString s, e;
    SepararExt(nome, s, e);
    return e;
}

// The folder comes without its last separator: "C:\A\F.TXT" gives "C:", "\A" and "F.TXT".
void SepararPath(const QString& path, QString& drive, QString& pasta, QString& arq) {
    const bool comDrive = EhLetraDrive(path);
    drive = comDrive ? path.left(2) : QString();
    const QString resto = comDrive ? path.mid(2) : path;
    int i = resto.size() - 1;
    while (i >= 0 && !EhSep(resto[i])) --i;
    if (i < 0) {
        pasta.clear();
        arq = resto;
    } else {
        pasta = resto.left(i);
        arq = resto.mid(i + 1);
    }
}

QString NomeArq(const QString& path) {
    QString d, p, a;
    SepararPath(path, d, p, a);
    return a;
}

// --- Folders and files ----------------------------------------------------------------

void CriarDir(const QString& pasta) {
    // Makes one level only, and the result of mkdir is not looked at: a folder already there or a
    // missing parent passes in silence.
    const QString real = CaminhoReal(TirarBarraDir(pasta));
    if (!real.isEmpty()) ::mkdir(Nativo(real).constData(), 0777);
}

void CriarDirSemErro(const QString& pasta) { CriarDir(pasta); }

void RemoverDir(const QString& pasta) {
    const QString real = CaminhoReal(TirarBarraDir(pasta));
    // rmdir takes only an empty folder; one with content stays, without any report.
    if (!real.isEmpty()) ::rmdir(Nativo(real).constData());
}

// Finds out by really writing a small file, which also covers read-only mounts and full disks that
// permission bits do not show.
bool DirGravavel(const QString& pasta) {
    int32_t erro = 0;
    const QString real = CaminhoReal(AddBarraDir(pasta), &erro);
    if (erro || real.isEmpty()) return false;
    // A probe of our own, created exclusively: a LIXO.TMP that holds data stays untouched.
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        const QString sonda = real + QStringLiteral(".LIXO%1.TMP")
                                         .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        const int fd = ::open(Nativo(sonda).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            // Only a name already taken earns another try, with a new random number; other errors
            // settle the answer at once.
            if (errno == EEXIST) continue;
            return false;
        }
        bool ok = ::write(fd, "\r\n", 2) == 2;
        // The call stands before "&& ok" so that it runs even after a failed write; the other
        // order would leave the file open. The same holds for the unlink below.
        ok = (::close(fd) == 0) && ok;
        ok = (::unlink(Nativo(sonda).constData()) == 0) && ok;
        return ok;
    }
    return false;
}

// Gives -1 when the space cannot be found out, so 0 really means full. It counts the bytes open to
// ordinary users, without the blocks reserved for the system.
double EspacoLivre(const QString& path) {
    int32_t erro = 0;
    const QString real = CaminhoReal(path, &erro);
    if (erro || real.isEmpty()) return -1;
    std::error_code ec;
    const auto info = std::filesystem::space(std::filesystem::path(Nativo(real).toStdString()), ec);
    if (ec) return -1;
    return static_cast<double>(info.available);
}

// Gives the first subfolder in unsorted order. "" can mean a drive that is not ready or one
// without subfolders; the error set or cleared on the way tells them apart.
QString DriveOk(const QString& drive) {
    if (drive.isEmpty()) return {};
    const QString pasta = PastaDoDrive(drive[0]);
    if (pasta.isEmpty() || AtributosArq(CaminhoReal(pasta)) < 0) {
        DefinirErro(ErroNr::NaoPronto);
        return {};
    }
    Err().Clear();
    QDir dir(CaminhoReal(pasta));
    const QStringList pastas = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    return pastas.value(0);
}

bool CopiarArqVerificado(const QString& origem, const QString& destino, const ComoGravar& como) {
    const QString de = CaminhoReal(origem);
    const QFileInfo fi(de);
    // Links are refused even when they lead to a plain file. A folder or a working link reports
    // denied access, a missing source or a broken link reports not found.
    if (!fi.isFile() || fi.isSymLink()) return DefinirErro(fi.exists() ? ErroNr::AcessoNegado : ErroNr::NaoEncontrado);
    // A source that could not be read whole writes no copy.
    QByteArray dados;
    if (LerArqInteiro(de, dados) == Leitura::Falhou) return false;
    return GravarArqSeguro(CaminhoReal(destino), dados, como) == 0;
}

// A missing source is passed over, and the outcome of the copy is not returned; callers that need
// it use CopiarArqVerificado.
void CopiarArq(const QString& origem, const QString& destino) {
    if (Filexist(origem)) CopiarArqVerificado(origem, destino);
}

void RenomearArq(const QString& antigo, const QString& novo) { RenomearArqVerificado(antigo, novo); }

namespace RenomearTeste {
void FalharNa(int k) { ParadaTeste::FalharUmaVez(Mudanca::Renomear, k); }
}  // namespace RenomearTeste

bool RenomearArqVerificado(const QString& antigo, const QString& novo) {
    const QString de = CaminhoReal(antigo);
    const QString para = CaminhoReal(novo);
    if (!Existe(de)) return DefinirErro(ErroNr::NaoEncontrado);
    // CaminhoReal resolves the new name to an existing entry whatever its case, so "a.txt" to
    // "A.TXT" ends here and the name on disk stays.
    if (de == para) return true;
    // An existing name is never replaced, whatever its case.
    if (Existe(para)) return DefinirErro(ErroDeErrno(EEXIST));
    if (!MudancaPermitida(Mudanca::Renomear, de)) return false;
    // RENAME_NOREPLACE has the system check the target again in the same step, so a file created
    // since the test above is not overwritten.
    if (::renameat2(AT_FDCWD, Nativo(de).constData(), AT_FDCWD, Nativo(para).constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EXDEV) return DefinirErro(ErroDeErrno(errno));
    // Another file system: copied through the one writer, never over a file of that name, and
    // the original removed only once its copy is whole; otherwise the original stays.
    QByteArray dados;
    if (LerArqInteiro(de, dados) == Leitura::Falhou) return false;
    if (GravarArqSeguro(para, dados, {std::nullopt, false}) != 0) return false;
    if (::unlink(Nativo(de).constData()) == 0) return true;
    // errno is saved before the second unlink can change it. That unlink takes back the copy,
    // leaving the file under its old name only.
    const int erro = errno;
    ::unlink(Nativo(para).constData());
    return DefinirErro(ErroDeErrno(erro));
}

bool ApagarArqVerificado(const QString& path) {
    Err().Clear();
    const QString real = CaminhoReal(path);
    const int atr = AtributosArq(real);
    // A file that is already gone counts as deleted.
    if (atr < 0) return true;
    if (atr & AtrPasta) return DefinirErro(ErroNr::AcessoNegado);
    // Asked before TirarReadOnly, so a refusal leaves the file's permissions untouched as well.
    if (!MudancaPermitida(Mudanca::Apagar, real)) return false;
    TirarReadOnly(real);
    if (::unlink(Nativo(real).constData()) != 0) return DefinirErro(ErroDeErrno(errno));
    return true;
}

// A missing file, a folder and an empty file all give 0; MontListaArq relies on this to leave out
// folders and empty files together.
int64_t TamArq(const QString& path) {
    struct stat st;
    if (::stat(Nativo(CaminhoReal(path)).constData(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
    return st.st_size;
}

// Fills nomes from index 1 up to qtd and never resizes it: the caller's size sets the limit, 9001
// elements for 9000 names.
void MontListaArq(const QString& pastaIn, const QString& padroes, const QString& flags, int32_t& qtd,
                  std::vector<QString>& nomes) {
    const QString pasta = AddBarraDir(pastaIn);
    qtd = 0;
    const int32_t limite = nomes.empty() ? 0 : static_cast<int32_t>(nomes.size()) - 1;
    int mascara = 0;
    if (flags.contains('H')) mascara |= AtrOculto;
    if (flags.contains('S')) mascara |= AtrSistema;
    if (flags.contains('V')) mascara |= AtrVolume;
    if (flags.contains('D')) mascara |= AtrPasta;
    const bool semRepetir = flags.contains('=');
    const bool vazios = flags.contains('0');
    const QString real = CaminhoReal(pasta);

    // Patterns are worked through in order, and a file that fits two of them is listed twice
    // unless "=" is given.
    for (const QString& padrao : padroes.split(';')) {
        if (padrao.isEmpty()) continue;
        for (const QString& nome : EntradasCuringa(pasta, padrao)) {
            const QString caminho = real + nome;
            const int atr = AtributosArq(caminho);
            if (atr < 0) continue;
            // A folder has no length of its own: like an empty file, only "0" lets it through.
            if (!vazios && TamArq(caminho) == 0) continue;
            if (!NomeArqValido(pasta + nome)) {
                MsgLin[1] = "O arquivo [" + pasta + nome + "] está com o nome incorreto.";
                MsgLin[2] = "Você deve apagar este arquivo com o Windows Explorer para que o";
                MsgLin[3] = NomeProduto + " possa funcionar corretamente.";
                Msg("3", 3, "OK");
                continue;
            }
            // The attributes must equal the flags exactly: "H" lists only hidden files, not hidden
            // ones as well. Folders need "D0", because their length counts as 0.
            if ((atr & (AtrOculto | AtrSistema | AtrVolume | AtrPasta)) != mascara) continue;
            if (semRepetir) {
                const QString stem = NomeSemExt(nome);
                bool repetido = false;
                // Only the stem is compared, with case, so after "A.TXT" a file "A.DOC" is
                // dropped.
                for (int32_t i = 1; i <= qtd && !repetido; ++i) repetido = NomeSemExt(nomes[i]) == stem;
                if (repetido) continue;
            }
            if (qtd >= limite) {
                const QString lim = QString::number(limite);
                MsgLin[1] = "Nº de arquivos do tipo [" + pasta + padroes + "] acima do limite (" + lim + ").";
                MsgLin[2] = "Apenas os primeiros " + lim + " serão considerados.";
                Msg("3", 2, "OK");
                return;
            }
            ++qtd;
            nomes[qtd] = nome;
        }
    }
}

// No flags are passed, so empty files, hidden files and folders stay. Deletion stops at the first
// failure, and files removed before it are not brought back.
bool ApagarArqs(const QString& pasta, const QString& padroes) {
    std::vector<QString> nomes(9001);
    int32_t qtd = 0;
    MontListaArq(pasta, padroes, QString(), qtd, nomes);
    const QString real = CaminhoReal(AddBarraDir(pasta));
    Err().Clear();
    for (int32_t i = 1; i <= qtd; ++i) {
        if (!MudancaPermitida(Mudanca::Apagar, real + nomes[i])) return false;
        if (::unlink(Nativo(real + nomes[i]).constData()) != 0) return DefinirErro(ErroDeErrno(errno));
    }
    return true;
}

void TirarReadOnlyDir(const QString& pastaIn, bool recursivo) {
    const QString pasta = AddBarraDir(pastaIn);
    TirarReadOnly(TirarBarraDir(pasta));
    std::vector<QString> nomes(30001);
    int32_t qtd = 0;
    // "0" brings in the empty files. Hidden entries are not listed, so they keep their read-only
    // state.
    MontListaArq(pasta, "*.*", "0", qtd, nomes);
    for (int32_t i = 1; i <= qtd; ++i) TirarReadOnly(pasta + nomes[i]);
    if (recursivo) {
        MontListaArq(pasta, "*.*", "D0", qtd, nomes);
        // Names start at index 1, hence the shift by one at both ends.
        const std::vector<QString> sub(nomes.begin() + 1, nomes.begin() + 1 + qtd);
        for (const QString& s : sub) TirarReadOnlyDir(pasta + s, true);
    }
}

// Shows the message itself when the name is refused. caracter then holds the offending character,
// or stays empty when the name was blank.
bool VerifNomeArq(const QString& nome, const QString& rotulo, QString& caracter) {
    static const QString permitidos =
        QString::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&()-@^_`{}~.üäöÄÖÜß");
    const QString s = RTrimBr(nome.toUpper());
    bool ok = true;
    caracter.clear();
    if (s.isEmpty()) {
        ok = false;
    } else if (s.contains('.')) {
        ok = false;
        caracter = ".";
    } else {
        // Upper-casing "ß" gives "SS": walk the text as passed, upper-casing each character.
        for (int i = 0; i < nome.size(); ++i) {
            QChar c = nome[i];
            const QString up = QString(c).toUpper();
            // "ß" becomes two letters in upper case, so it is kept as it is and found in the
            // permitted list.
            const QChar cu = up.size() == 1 ? up[0] : c;
            if (!permitidos.contains(cu)) {
                // For "AB  " the trimmed length is 2, so the blank at index 2 ends the check with
                // success; the blank inside "A B" is refused.
                if (i >= s.size() && c == ' ') break;  // trailing blanks were cut
                ok = false;
                caracter = QString(cu);
                break;
            }
        }
    }
    if (!ok) {
        MsgLin[1] = TradTxtMod(rotulo, " [", s, "] não é válido,");
        MsgLin[2] = TradTxtMod("pois, o caractere [", caracter, "] não é permitido.");
        Msg("3", 2, "OK");
    }
    return ok;
}

bool VerifNomeArq(const QString& nome, const QString& rotulo) {
    QString c;
    return VerifNomeArq(nome, rotulo, c);
}

bool TruncArq(const QString& path, int64_t tamanho) {
    Err().Clear();
    const QString real = CaminhoReal(path);
    struct stat st;
    if (::stat(Nativo(real).constData(), &st) != 0) return DefinirErro(ErroDeErrno(errno));
    // Only ever shortens: without this test truncate would lengthen a smaller file with zero
    // bytes.
    if (st.st_size <= tamanho) return true;
    if (!MudancaPermitida(Mudanca::Truncar, real)) return false;
    // In place: the file may be held open by other workstations.
    if (::truncate(Nativo(real).constData(), std::max<int64_t>(0, tamanho)) != 0)
        return DefinirErro(ErroDeErrno(errno));
    return true;
}

bool SetDataArq(const QString& path, double dataHora) {
    Err().Clear();
    if (!Filexist(path)) return true;
    const QString real = CaminhoReal(path);
    // dataHora counts days, with the time of day as its fraction: 0.5 is 43200000 ms, noon. floor
    // keeps that fraction from being negative.
    const double dia = std::floor(dataHora);
    const QDate d = DataDeDia(static_cast<int32_t>(dia));
    if (!d.isValid()) return DefinirErro(380);
    const qint64 ms = static_cast<qint64>(std::llround((dataHora - dia) * 86400000.0));
    const QDateTime quando = QDateTime(d, QTime(0, 0)).addMSecs(ms);
    const qint64 epochMs = quando.toMSecsSinceEpoch();
    struct timespec tempos[2];
    tempos[0].tv_sec = 0;
    // The access time is left as it is; only the modification time is set.
    tempos[0].tv_nsec = UTIME_OMIT;
    tempos[1].tv_sec = epochMs / 1000;
    tempos[1].tv_nsec = (epochMs % 1000) * 1000000;
    if (::utimensat(AT_FDCWD, Nativo(real).constData(), tempos, 0) != 0) return DefinirErro(ErroDeErrno(errno));
    return true;
}

void Esperar(float segundos) {
    if (segundos <= 0) return;
    QElapsedTimer t;
    t.start();
    // The wait is cut into naps of at most 50 ms, the last one shortened to fit: 0.125 s asks for
    // about 50, 50 and 25.
    const qint64 alvo = static_cast<qint64>(segundos * 1000.0f);
    while (t.elapsed() < alvo) SleepMs(static_cast<int>(std::min<qint64>(50, alvo - t.elapsed())));
}

}  // namespace lumeno
