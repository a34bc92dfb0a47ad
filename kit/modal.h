#pragma once
// Every modal window opens through AbrirModal, so a test can answer it: a queued
// action runs once the window is open (it clicks, types, and closes the window).
#include <QDialog>
#include <functional>

namespace lumeno {

using AcaoModal = std::function<void(QDialog&)>;

int AbrirModal(QDialog& dlg);

namespace ModalTeste {
void Enfileirar(AcaoModal acao);
void Limpar();
int Pendentes();
// Tests: a modal window opened with no queued action is closed at once (rejected)
// instead of waiting for a user; counted in Fechadas().
void FecharSemAcao(bool sim);
int Fechadas();
}  // namespace ModalTeste

}  // namespace lumeno
