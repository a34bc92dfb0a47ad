// Lumeno6Imagens: the program's picture worker. Started by the program with its own process id
// and its end of their socket as descriptor 3; ends with the program (at the socket's end, or
// killed when the program dies).
#include <cstdlib>
#include <malloc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "platform/pictures/leitor_imagem.h"

int main(int argc, char** argv) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A program that died before the line above left this worker to another parent.
    if (argc < 2 || ::getppid() != std::atol(argv[1])) return 2;
    // One malloc arena: the memory limit counts what pictures take, not reserved arenas.
    ::mallopt(M_ARENA_MAX, 1);
    return lumeno::ServirImagens(3);
}
