#include "app/session_end.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/exit.h"
#include "base/globals.h"
#include "base/logs.h"
#include "base/operation.h"

namespace lumeno {
namespace {

int g_pipe[2] = {-1, -1};
bool g_pendente = false;

extern "C" void AoSinalFimSessao(int) {
    // Only async-signal-safe calls here: one byte to the pipe, errno kept.
    const int e = errno;
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &b, 1);
    errno = e;
}

void EsvaziarPipe() {
    char buf[64];
    while (::read(g_pipe[0], buf, sizeof buf) > 0) {
    }
}

// The loop is about to wait for events: unless an operation waits for the answer to one of
// its messages, no procedure is between its steps, so the exit may run. A progress step's
// processEvents() never waits, so a signal taken inside a long operation ends the program
// only once that operation is over; inside an operation that asks or tells something (an
// import asking before it overwrites an exam, a copy failure, a deletion asking to try a busy
// number map again), likewise once it has run to its end after the answer.
void SairSePendente() {
    if (!g_pendente || FlagSaindo || OperacoesEmCurso > 0) return;
    g_pendente = false;
    GrvTrace("FimSessao() 00");
    SairPrograma();
}

// The pipe's reader and the wait of the event loops, once for the program.
void Vigiar() {
    auto* aviso = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(aviso, &QSocketNotifier::activated, aviso, [] {
        EsvaziarPipe();
        g_pendente = true;
    });
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, &SairSePendente);
}

}  // namespace

bool FimSessaoPendente() { return g_pendente; }

void InstalarFimSessao() {
    if (g_pipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
            g_pipe[0] = g_pipe[1] = -1;
            return;
        }
        Vigiar();
    }
    struct sigaction sa {};
    sa.sa_handler = &AoSinalFimSessao;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(s, &sa, nullptr);
}

}  // namespace lumeno
