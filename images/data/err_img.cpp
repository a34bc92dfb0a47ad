#include "images/data/err_img.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/translation.h"
#include "images/data/ScanCap.h"
#include "register/data/patient_folders.h"

namespace lumeno {

namespace {

// The marker this process holds between a Set and its Reset.
struct MarcaPropria {
    int fd = -1;
    QByteArray caminho;
};
MarcaPropria g_marca;

// A live process holds its marker's first byte: a lock that leaves the file layer's own locks
// free, so the check reads the marker through the file layer while it holds it.
bool TravarMarca(int fd) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool GravarTudo(int fd, const QByteArray& b) {
    qsizetype feito = 0;
    while (feito < b.size()) {
        const ssize_t r = ::write(fd, b.constData() + feito, static_cast<size_t>(b.size() - feito));
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        feito += r;
    }
    return true;
}

// A number as the runtime prints it: a blank before a number that is not negative, one after.
QString TextoNumero(int64_t v) { return (v >= 0 ? " " : "") + QString::number(v) + " "; }

void SoltarPropria() {
    if (g_marca.fd < 0) return;
    ::unlink(g_marca.caminho.constData());  // removed before the lock goes with the descriptor
    ::close(g_marca.fd);
    g_marca = {};
}

void Set(const QString& tipo, int32_t slot, int16_t numero) {
    SoltarPropria();
    const QString id = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    const QString pasta = AddBarraDir(CaminhoReal(DirDados));
    const QByteArray temp = QFile::encodeName(pasta + "ERRO-" + id + ".TMP");
    const QByteArray final = QFile::encodeName(pasta + "ERRO-" + id + ".LOG");
    const int fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return;
    const QByteArray texto = ToCp1252(tipo + "\r\n" + TextoNumero(slot) + "\r\n" + TextoNumero(numero) + "\r\n");
    // Locked before it gets its name, so a check never sees a marker of a live process unlocked.
    if (!TravarMarca(fd) || !GravarTudo(fd, texto) || ::rename(temp.constData(), final.constData()) != 0) {
        ::unlink(temp.constData());
        ::close(fd);
        return;
    }
    g_marca.fd = fd;
    g_marca.caminho = final;
}

// A stored number: blanks around it skipped, "" (a missing line) is 0; false for any other text.
bool LerNumero(const QStringList& linhas, int i, int64_t& v) {
    const QString t = i < linhas.size() ? linhas[i].trimmed() : QString();
    v = 0;
    if (t.isEmpty()) return true;
    bool ok = false;
    v = t.toLongLong(&ok);
    return ok;
}

// The question of a marker of a read that died; true after "Apagar".
bool Perguntar(const QString& linha1, const QString& linha2, const QString& botoes) {
    Resposta.clear();
    MsgLin[1] = linha1;
    MsgLin[2] = linha2;
    Msg("2", 2, botoes);
    return Resposta == "Apagar";
}

// Acts on one abandoned marker; true when it is to be deleted.
bool Examinar(const MarcaErrImg& m, bool numerosOk) {
    const QString n = QString::number(m.numero);
    const QString s = QString::number(m.slot);
    const bool imagem = numerosOk && m.slot >= 1 && m.numero >= 1 && m.numero <= 100;
    const bool exame = numerosOk && m.slot >= 1 && m.numero >= 1 && m.numero <= 25;
    if (m.tipo == "Imagem") {
        if (!imagem) return true;
        if (!Perguntar(TradTxtMod("Erro na Imagem ", n, " do paciente RCAD = ", s),
                       TradTxtMod("Esta imagem será apagada do cadastro."), "Apagar,Não Apagar"))
            return false;
        ApagarArq(GetArqPac(m.slot, m.numero, "JPG"));
        ApagarArq(GetArqPac(m.slot, m.numero, "BMP"));
        return true;
    }
    if (m.tipo == "Laudo") {
        if (!imagem) return true;
        if (!Perguntar(TradTxtMod("Erro no Laudo da Imagem ", n, " do paciente RCAD = ", s),
                       TradTxtMod("Este Laudo será apagada do cadastro."), "Apagar,Cancelar"))
            return false;
        ApagarArq(GetArqPac(m.slot, m.numero, "LAU"));
        ApagarArq(GetArqPac(m.slot, m.numero, "LA6"));
        return true;
    }
    if (m.tipo == "TraçadoA" || m.tipo == "TraçadoB") {
        if (!exame) return true;
        const bool a = m.tipo == "TraçadoA";
        if (!Perguntar(TradTxtMod(a ? "Erro na Imagem A do Traçado " : "Erro na Imagem B do Traçado ", n,
                                  " do paciente RCAD = ", s),
                       TradTxtMod("Esta imagem será apagada do cadastro."), "Apagar,Cancelar"))
            return false;
        ApagarArq(GetDirPac(DirDados, m.slot) + StrSlot(m.slot) + (a ? "-" : "!") + QChar(64 + m.numero) + ".JPG");
        return true;
    }
    // A switch that could not read the choice keeps the marker for the next start.
    if (m.tipo == "Twain") return ScanCapCarregado().ExtTrocControle();
    return true;  // "Twain", and any other kind: removed without a question
}

MarcaErrImg Chk() {
    MarcaErrImg ultima;
    const QString pasta = AddBarraDir(CaminhoReal(DirDados));
    const QFileInfoList marcas =
        QDir(pasta).entryInfoList({"ERRO-*.LOG"}, QDir::Files | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed);
    for (const QFileInfo& fi : marcas) {
        const QByteArray caminho = QFile::encodeName(fi.absoluteFilePath());
        const int fd = ::open(caminho.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat aberto {}, nome {};
        // Held by a live process, or removed by its owner while we opened it: not ours.
        if (!TravarMarca(fd) || ::fstat(fd, &aberto) != 0 || ::stat(caminho.constData(), &nome) != 0 ||
            aberto.st_ino != nome.st_ino || aberto.st_dev != nome.st_dev) {
            ::close(fd);
            continue;
        }
        // Read whole, or said and left alone: a marker read short would name another picture.
        // An empty marker is left alone.
        QByteArray bytes;
        const Leitura lida = LerArqInteiro(fi.absoluteFilePath(), bytes);
        if (lida != Leitura::Lida) {
            ::close(fd);
            if (lida == Leitura::Falhou) MsgErroArq(fi.absoluteFilePath());
            continue;
        }
        QStringList linhas = FromCp1252(bytes).split('\n');
        for (QString& l : linhas)
            if (l.endsWith('\r')) l.chop(1);
        MarcaErrImg m;
        m.tipo = linhas.value(0);
        int64_t slot = 0, numero = 0;
        const bool numerosOk = LerNumero(linhas, 1, slot) && LerNumero(linhas, 2, numero) && slot >= INT32_MIN &&
                               slot <= INT32_MAX && numero >= INT16_MIN && numero <= INT16_MAX;
        if (numerosOk) {
            m.slot = static_cast<int32_t>(slot);
            m.numero = static_cast<int16_t>(numero);
        }
        ultima = m;
        if (Examinar(m, numerosOk)) ::unlink(caminho.constData());
        ::close(fd);
    }
    return ultima;
}

}  // namespace

MarcaErrImg ErrImg(const QString& acao, const QString& tipo, int32_t slot, int16_t numero) {
    if (acao == "Set") {
        Set(tipo, slot, numero);
    } else if (acao == "Reset") {
        SoltarPropria();
    } else if (acao == "Chk") {
        return Chk();
    } else {
        MsgLin[1] = TradTxtMod("Parâmetro ", acao, " desconhecido na função ErrImg()");
        Msg("1", 1, "OK");
    }
    return {tipo, slot, numero};
}

}  // namespace lumeno
