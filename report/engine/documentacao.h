#pragma once
// The documentation-control block of the record card printout.
namespace lumeno {

struct RegCad;

// Prints the 13 lines of "FICHA DE CONTROLE DE DOCUMENTAÇÃO" for the record, through the
// report already open (screen or printer).
void ImprFchDocumentacao(const RegCad& reg);

}  // namespace lumeno
