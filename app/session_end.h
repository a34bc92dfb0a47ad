#pragma once
// The end of the desktop session on Linux: a terminate, hang-up or interrupt signal leaves
// through the exit procedure, as the close box does in master mode (no question asked).

namespace lumeno {

// Catches SIGTERM, SIGHUP and SIGINT. The handler only writes a byte to a pipe; the exit runs
// in the event loop once it is idle and no operation runs (OperacaoEmCurso), so no file write
// of the program is cut in the middle, nor an import waiting for the answer to its message. The pipe and its watch are set
// up once; a later call only sets the handlers again.
void InstalarFimSessao();

// Tests: true once a signal has been taken and the exit is waiting for the loop to be idle.
bool FimSessaoPendente();

}  // namespace lumeno
