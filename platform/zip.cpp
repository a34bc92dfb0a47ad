/*
 * Packs a folder's files into a flat zip archive, and unpacks such archives in two passes. Packing
 * builds a temporary file beside the target and renames it at the end, so a failed run leaves the
 * old archive in place. Unpacking first checks the entries and collects the files to write, then
 * writes them while counting the bytes that really come out. The limits and the free-space
 * function are shared by the whole process and read during each extraction, so a change must be
 * made before the call it is meant for.
 */
#include "platform/zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <sys/stat.h>
#include <zip.h>

#include <memory>

#include "base/paths.h"

namespace lumeno {

namespace {

// A static inside the function is built on first use, so it does not depend on the order in which
// other files' globals are built.
std::function<double(const QString&)>& FnEspaco() {
    static std::function<double(const QString&)> fn;
    return fn;
}

double EspacoDe(const QString& pasta) {
    if (FnEspaco()) return FnEspaco()(pasta);
    return EspacoLivre(pasta);
}

QByteArray Nat(const QString& s) { return QFile::encodeName(s); }

// Discards instead of closing: zip_close would write the pending changes, so an early return while
// packing must not go through it.
struct FechaZip {
    void operator()(zip_t* z) const {
        if (z) zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, FechaZip>;

struct FechaMembro {
    void operator()(zip_file_t* f) const {
        if (f) zip_fclose(f);
    }
};

ZipResultado Falha(ZipMotivo m, const QString& membro = {}) {
    ZipResultado r;
    r.motivo = m;
    r.membro = membro;
    return r;
}

// The member's name without folders, or a refusal; a folder entry gives an empty name.
ZipMotivo NomePlano(const QString& membro, QString& plano) {
    plano.clear();
    if (membro.isEmpty()) return ZipMotivo::ForaDaPasta;
    // Refusing the colon keeps out drive letters, as in "C:x.txt".
    for (QChar c : membro)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == ':') return ZipMotivo::ForaDaPasta;
    QString n = membro;
    // Done before the split, so that "..\x" is seen as "..", "x" and refused like "../x".
    n.replace('\\', '/');
    if (n.startsWith('/')) return ZipMotivo::ForaDaPasta;
    const QStringList partes = n.split('/');
    // Refused wherever it stands, even where the path would stay inside: "a/../b.txt" does not
    // pass.
    for (const QString& p : partes)
        if (p == "..") return ZipMotivo::ForaDaPasta;
    const QString ultimo = partes.last();
    if (ultimo == ".") return ZipMotivo::ForaDaPasta;
    plano = ultimo;  // empty for "a/b/"
    return ZipMotivo::Nenhum;
}

struct Membro {
    zip_uint64_t indice = 0;
    QString nome;   // as stored
    QString plano;  // without folders
    int64_t tamanho = 0;
};

}  // namespace

ZipLimites& LimitesZip() {
    static ZipLimites l;
    return l;
}

void SetEspacoLivreZip(std::function<double(const QString&)> fn) { FnEspaco() = std::move(fn); }

QStringList ZipNomes(const QString& arquivo) {
    int erro = 0;
    ZipPtr z(zip_open(Nat(arquivo).constData(), ZIP_RDONLY, &erro));
    if (!z) return {};
    QStringList nomes;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nome = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // An unreadable name becomes an empty string, so positions in the list still match the
        // entry indices.
        nomes << QString::fromUtf8(nome ? nome : "");
    }
    return nomes;
}

ZipResultado ZipCriarDePasta(const QString& pasta, const QString& arquivo) {
    const QString real = CaminhoReal(pasta);
    QDir dir(real);
    if (!dir.exists()) return Falha(ZipMotivo::Gravacao);
    const QFileInfoList arqs =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);

    const QString alvo = CaminhoReal(arquivo);
    // Beside the target, so the rename stays within one file system. The random number is padded
    // to eight hex digits: 255 gives ".000000ff.tmp".
    const QString temp = alvo + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    int erro = 0;
    // ZIP_EXCL makes the open fail if that name is already taken, rather than touch a file of
    // someone else's.
    zip_t* bruto = zip_open(Nat(temp).constData(), ZIP_CREATE | ZIP_EXCL, &erro);
    if (!bruto) return Falha(ZipMotivo::Gravacao);
    ZipPtr z(bruto);
    int32_t qtd = 0;
    for (const QFileInfo& fi : arqs) {
        if (fi.absoluteFilePath() == QFileInfo(temp).absoluteFilePath()) continue;
        // Only describes the source: the file's contents are read in zip_close, so a read error
        // shows up there.
        zip_source_t* src = zip_source_file(z.get(), Nat(fi.absoluteFilePath()).constData(), 0, -1);
        if (!src) return QFile::remove(temp), Falha(ZipMotivo::Gravacao, fi.fileName());
        const QByteArray nome = fi.fileName().toUtf8();
        const zip_int64_t idx = zip_file_add(z.get(), nome.constData(), src, ZIP_FL_ENC_GUESS | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            // The archive owns the source only once zip_file_add succeeds; after a failure it is
            // still ours to free.
            zip_source_free(src);
            QFile::remove(temp);
            return Falha(ZipMotivo::Gravacao, fi.fileName());
        }
        // A regular file, readable by everyone, whatever the source's mode.
        zip_file_set_external_attributes(z.get(), static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(S_IFREG | 0644) << 16);
        ++qtd;
    }
    if (zip_close(z.get()) != 0) {
        QFile::remove(temp);
        return Falha(ZipMotivo::Gravacao);
    }
    // A successful zip_close has already freed the archive, and the deleter would free it again.
    // After a failed one the archive still exists, so the return above leaves it to the deleter.
    z.release();
    // An archive with no member is not written by libzip: make it a valid empty one.
    if (!QFileInfo::exists(temp)) {
        QFile f(temp);
        static const char vazio[22] = {'P', 'K', 5, 6};
        if (!f.open(QIODevice::WriteOnly) || f.write(vazio, 22) != 22) return Falha(ZipMotivo::Gravacao);
    }
    // Replaces an existing archive in one step: a reader finds either the old one or the new one,
    // not a half-written file.
    if (::rename(Nat(temp).constData(), Nat(alvo).constData()) != 0) {
        QFile::remove(temp);
        return Falha(ZipMotivo::Gravacao);
    }
    ZipResultado r;
    r.ok = true;
    r.qtd = qtd;
    return r;
}

ZipResultado ZipExtrairPlano(const QString& arquivo, const QString& pasta) {
    int erro = 0;
    // ZIP_CHECKCONS makes the open itself fail when the archive's headers disagree with each
    // other.
    ZipPtr z(zip_open(Nat(CaminhoReal(arquivo)).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro));
    if (!z) return Falha(ZipMotivo::Corrompido);
    // A copy, so one set of limits holds for the whole call.
    const ZipLimites lim = LimitesZip();
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    if (n < 0) return Falha(ZipMotivo::Corrompido);
    // Folder entries count here too, though they are passed over later.
    if (n > lim.maxMembros) return Falha(ZipMotivo::MembrosDemais, QString::number(n));

    // Every member is checked before anything is written.
    std::vector<Membro> membros;
    QSet<QString> vistos;
    int64_t total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        const auto idx = static_cast<zip_uint64_t>(i);
        const char* bruto = zip_get_name(z.get(), idx, ZIP_FL_ENC_GUESS);
        if (!bruto) return Falha(ZipMotivo::Corrompido);
        Membro m;
        m.indice = idx;
        m.nome = QString::fromUtf8(bruto);
        ZipMotivo mot = NomePlano(m.nome, m.plano);
        // Control bytes may have been read as CP437 pictures: look at the stored bytes too.
        if (const char* cru = zip_get_name(z.get(), idx, ZIP_FL_ENC_RAW)) {
            for (const char* c = cru; *c; ++c)
                if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f) mot = ZipMotivo::ForaDaPasta;
        }
        if (mot != ZipMotivo::Nenhum) return Falha(mot, m.nome);

        zip_uint8_t so = 0;
        zip_uint32_t atr = 0;
        if (zip_file_get_external_attributes(z.get(), idx, 0, &so, &atr) != 0) return Falha(ZipMotivo::Corrompido, m.nome);
        bool ehPasta = m.plano.isEmpty();
        if (so == ZIP_OPSYS_UNIX) {
            // Unix archives keep the file mode in the upper 16 bits. A regular file with mode 0644
            // has 0100644 there, and the mask leaves 0100000, S_IFREG. A type of 0 means none was
            // stored and is taken as a regular file.
            const zip_uint32_t tipo = (atr >> 16) & S_IFMT;
            if (tipo == S_IFLNK) return Falha(ZipMotivo::Link, m.nome);
            // Catches a folder whose name lacks the closing slash.
            if (tipo == S_IFDIR) ehPasta = true;
            else if (tipo != 0 && tipo != S_IFREG) return Falha(ZipMotivo::NaoComum, m.nome);
        }
        if (ehPasta) continue;

        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), idx, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return Falha(ZipMotivo::Corrompido, m.nome);
        m.tamanho = static_cast<int64_t>(st.size);
        // Compared unsigned: a declared size of 2^63 or more turns negative in m.tamanho, and
        // would lower the total if it got past this line.
        if (st.size > static_cast<zip_uint64_t>(lim.maxMembro)) return Falha(ZipMotivo::GrandeDemais, m.nome);
        total += m.tamanho;
        if (total > lim.maxTotal) return Falha(ZipMotivo::GrandeDemais, m.nome);
        // Members land in one folder, so names can clash across folders: "a/x.txt" and "b/X.TXT"
        // both give "X.TXT", and the second is refused.
        const QString chave = m.plano.toUpper();
        if (vistos.contains(chave)) return Falha(ZipMotivo::NomeRepetido, m.nome);
        vistos.insert(chave);
        membros.push_back(m);
    }
    const QString alvo = AddBarraDir(CaminhoReal(pasta));
    const double livre = EspacoDe(alvo);
    // A negative figure for the free space skips this check. The total belongs to no single
    // member, so the last one is named.
    if (livre >= 0 && static_cast<double>(total) > livre)
        return Falha(ZipMotivo::SemEspaco, membros.empty() ? QString() : membros.back().nome);

    // Unpack; any failure takes back every file this call wrote.
    QStringList gravados;
    // Hands the failure back unchanged, so each error path can undo and return in one statement.
    auto desfazer = [&](ZipResultado r) {
        for (const QString& g : gravados) QFile::remove(g);
        return r;
    };
    QByteArray buf(64 * 1024, Qt::Uninitialized);
    for (const Membro& m : membros) {
        std::unique_ptr<zip_file_t, FechaMembro> f(zip_fopen_index(z.get(), m.indice, 0));
        if (!f) return desfazer(Falha(ZipMotivo::Corrompido, m.nome));
        const QString destino = alvo + m.plano;
        QFile out(destino);
        // NewOnly refuses a file that already exists. Thus gravados holds only files made by this
        // call, and undoing cannot delete one that was there before.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return desfazer(Falha(ZipMotivo::Gravacao, m.nome));
        // Listed before the first write, so a partly written file is removed too.
        gravados << destino;
        int64_t lidos = 0;
        for (;;) {
            const zip_int64_t k = zip_fread(f.get(), buf.data(), static_cast<zip_uint64_t>(buf.size()));
            if (k < 0) {
                const int cod = zip_error_code_zip(zip_file_get_error(f.get()));
                return desfazer(Falha(cod == ZIP_ER_INCONS ? ZipMotivo::TamanhoFalso : ZipMotivo::Corrompido, m.nome));
            }
            if (k == 0) break;
            lidos += k;
            // Checked before the block is written, so the disk never takes more than the size
            // counted against the limits. With 100000 bytes declared, reads of 65536 and 34464
            // pass; one more byte is refused.
            if (lidos > m.tamanho) return desfazer(Falha(ZipMotivo::TamanhoFalso, m.nome));
            if (out.write(buf.constData(), k) != k) return desfazer(Falha(ZipMotivo::Gravacao, m.nome));
        }
        // A member that ends short of its declared size is refused as well.
        if (lidos != m.tamanho) return desfazer(Falha(ZipMotivo::TamanhoFalso, m.nome));
        // QFile buffers its writes, so a full disk may show only here.
        if (!out.flush()) return desfazer(Falha(ZipMotivo::Gravacao, m.nome));
        out.close();
    }
    ZipResultado r;
    r.ok = true;
    // Counts the files written, without the folder entries.
    r.qtd = static_cast<int32_t>(membros.size());
    return r;
}

}  // namespace lumeno
