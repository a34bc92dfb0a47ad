/*
 * Appends indented trace lines to one text file and fixed-width activity records to a monthly one.
 * GrvTrace keeps the last procedure name and the indent between calls, so a line's depth depends
 * on the lines before it. GrvLogAtividade opens and closes the month's file within each try, then
 * handles the in-use marker.
 */
#include "base/logs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

#include <fcntl.h>
#include <unistd.h>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/cp1252.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/paths.h"
#include "base/retry.h"

namespace lumeno {
namespace {
QString g_procAnterior;
int g_recuo = 0;

void AnexarTrace(const QByteArray& linha) {
    const QString real = CaminhoReal(DirProg + "TRACE.TXT");
    const int fd = ::open(QFile::encodeName(real).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return;  // a read-only program folder: the trace is lost, the program goes on
    qsizetype feito = 0;
    while (feito < linha.size()) {
        // One write may take only part of the line, so the loop resumes at feito; an error drops
        // the rest.
        const ssize_t w = ::write(fd, linha.constData() + feito, linha.size() - feito);
        if (w <= 0) break;
        feito += w;
    }
    ::close(fd);
}
}  // namespace

void ReiniciarTrace() {
    g_procAnterior.clear();
    g_recuo = 0;
}

void GrvTrace(const QString& texto) {
    if (!FlagTrace) return;
    if (texto.isEmpty()) {
        ApagarArq(DirProg + "TRACE.TXT");
        QCoreApplication::processEvents();
        return;
    }
    const int fecha = texto.indexOf(')');
    const QString proc = fecha >= 0 ? texto.left(fecha + 1) : QString();
    // After "A() 1" at depth 0, "B() 1" is indented by 2. A text without ")" has an empty name, so
    // the line after it adds nothing.
    if (proc != g_procAnterior && !g_procAnterior.isEmpty()) g_recuo += 2;
    g_procAnterior = proc;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QClipboard* cb = QGuiApplication::clipboard();
        cb->clear();
        cb->setText(texto);
    }
    AnexarTrace(QByteArray(g_recuo, ' ') + ToCp1252(texto) + "\r\n");
    // Cut after writing, so only later lines move left: from depth 2 the result is 0, not -2.
    if (fecha >= 0 && texto.mid(fecha).contains("99")) g_recuo = std::max(0, g_recuo - 4);
    QCoreApplication::processEvents();
}

QByteArray MontarLinhaLog(const QString& origem, const QString& evento) {
    const QDateTime agora = Agora();
    // The widths 12, 7, 12, 8 and 39 plus CR LF make 80, which must match the record length
    // GrvLogAtividade opens and divides by.
    QByteArray l;
    l += FixStr(StrData(DiaDeData(agora.date())), 12);
    l += FixStr(agora.toString("hh:mm"), 7);
    l += FixStr(LetraTerminal + "-" + NomeUsuario, 12);
    l += FixStr(origem, 8);
    l += FixStr(evento, 39);
    l += "\r\n";
    return l;
}

bool GrvLogAtividade(const QString& origem, const QString& evento) {
    bool ok = true;
    if (Filexist(DirDados + "DD0000.TMP")) {
        const QDate hoje = Agora().date();
        const QString nome = DirDados + QStringLiteral("DD%1%2.TMP")
                                            .arg(hoje.month(), 2, 10, QChar('0'))
                                            .arg(hoje.year() % 100, 2, 10, QChar('0'));
        // Held by another workstation: paced retries, bounded; the line is then dropped.
        ok = Repetir([&]() {
            const ArqAberto a = AbrirArq(nome, "W", 80, false);
            // Only a permission error is worth another try; other errors end the loop at once.
            if (!a.ok) return Err().Number == ErroNr::Permissao ? Tentativa::DeNovo : Tentativa::Falha;
            // After the last whole record: a partial record at the end is overwritten.
            const int64_t tam = TamArqAberto(a.nr);
            // With 200 bytes, 200 / 80 + 1 gives record 3, which starts at byte 160 and covers the
            // 40 left over.
            const bool gravou = tam >= 0 && PutReg(a.nr, tam / 80 + 1, MontarLinhaLog(origem, evento));
            FecharArq(a.nr);
            return gravou ? Tentativa::Ok : Tentativa::Falha;
        });
    }
    // The marker is handled even when the log is off, and its outcome does not change the result.
    if (evento == "Entrando no " + NomeProduto) {
        bool aberto = false;
        int16_t nr = 0;
        AbrirArqOutput(aberto, DirProg + "EMUSO.TMP", nr, false);
        if (aberto) {
            GrvLinha(nr, QString());
            FecharArq(nr);
        }
    } else if (evento == "Saindo do " + NomeProduto) {
        ApagarArq(DirProg + "EMUSO.TMP");
    }
    return ok;
}

}  // namespace lumeno
