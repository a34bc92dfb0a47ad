#include "app/exit.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

#include "app/TBase.h"
#include "app/startup.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/logs.h"
#include "platform/pictures/leitor_imagem.h"
#include "register/windows/patient_list.h"

namespace lumeno {
namespace {
std::function<void()> g_fim;
}

void SetFimPrograma(std::function<void()> fn) { g_fim = std::move(fn); }

void FimPrograma() {
    // The picture worker ends with the program (_exit runs no destructor).
    EncerrarLeitorImagens();
    if (g_fim) {
        g_fim();
        return;
    }
    FecharTodosArqs();
    std::fflush(nullptr);
    ::_exit(0);
}

void SairPrograma() {
    if (FlagSaindo) return;
    FlagSaindo = -1;
    GrvLogAtividade("TBase", "Saindo do " + NomeProduto);
    ApagarArq(DirProg + "TRACE.TXT");
    // Only a run that opened a register has a list state of its own to keep.
    if (NrArqCad > 0 && !DirDados.isEmpty()) GrvPosListaTerm();
    if (TBase* t = TBaseAtual()) t->GrvPosicao();
    if (NrArqCad > 0) FecharArq(NrArqCad);
    NrArqCad = 0;
    for (auto& nr : NrArqInd) {
        if (nr > 0) FecharArq(nr);
        nr = 0;
    }
    AjudaFim();
    FecharSplash();
    if (TBase* t = TBaseAtual()) t->done(0);
    FimPrograma();
}

}  // namespace lumeno
