#pragma once
// Operations that must run to their end once they have begun writing (an import or an export
// between its first and its last file, any change to the register while its index lock is
// held): while one runs, the end of the desktop session waits for it, even while it waits for
// the answer to one of its messages.
#include <cstdint>

namespace lumeno {

inline int16_t OperacoesEmCurso = 0;

// Marks an operation for the length of a scope; operations may nest.
class OperacaoEmCurso {
public:
    OperacaoEmCurso() { ++OperacoesEmCurso; }
    ~OperacaoEmCurso() { --OperacoesEmCurso; }
    OperacaoEmCurso(const OperacaoEmCurso&) = delete;
    OperacaoEmCurso& operator=(const OperacaoEmCurso&) = delete;
};

}  // namespace lumeno
