// The windows the sweeps open, each the way the user opens it from the main window, and the
// world and main window they open them on.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/TBase.h"
#include "fixtures/startup_fixture.h"
#include "kit/modal.h"

namespace lumeno::teste {

struct JanelaAberta {
    const char* rotulo;  // what a report names it by
    const char* nome;    // the window's own name
    // Opens the window from the main window; the sweep's check runs as the queued action of
    // the window named nome (windows opened on the way get theirs first).
    std::function<void(TBase&, AcaoModal)> abrir;
};

// What is done to each window opened on the way before its button is clicked.
using AntesDeClicar = std::function<void(QDialog&)>;

// Clicks a button of the window open now, and closes that window when the next one has shut.
AcaoModal ClicarEm(const char* botao, const AntesDeClicar& antes = {});

// A window opened straight from a menu entry of the main window.
JanelaAberta DoMenu(const char* nome, MenuItem* TBase::*entrada);

// A window opened from a button of a window the menu opens (through the windows of the
// buttons before it, one button in each).
JanelaAberta DoBotao(const char* rotulo, const char* nome, MenuItem* TBase::*entrada, std::vector<const char*> botoes,
                     const AntesDeClicar& antes = {});

// The first image of both patients, for the windows that show an image.
void GravarPrimeirasImagens();

// The windows of the menus and of their windows' buttons, in the order the sweeps open them:
// the records, utilities and settings, the file dialog of the logo choice, the image window,
// the data-folder window (a click on the data panel of the status line) and the slide show.
std::vector<JanelaAberta> JanelasDosMenus(const AntesDeClicar& antes = {});

// The image report ("Laudo" of the image record window, on the patient's first image), or a
// window opened from it through the buttons after "Laudo".
JanelaAberta DoLaudo(const char* nome, std::vector<const char*> botoes, const AntesDeClicar& antes = {});

// The patient chooser of the windows that pick a patient.
JanelaAberta EscolhaDePaciente();

// The lists one after the other.
std::vector<JanelaAberta> Juntar(std::initializer_list<std::vector<JanelaAberta>> listas);

// Opens j from the main window t; ver looks at the window when it is the one j names. Each
// window is then closed as Esc closes it. Answers the name of the window that opened last
// (empty when none did).
QString AbrirEVer(TBase& t, const JanelaAberta& j, const std::function<void(QDialog&)>& ver);

// The clock, regional settings and system of every sweep, and the main window it opens on.
class VarreduraTeste : public ShellTeste {
protected:
    void SetUp() override;
    void TearDown() override;
    // The print windows and the screen report as the program registers them, and the data
    // folder as chosen before (the sample world has no preset one in every language).
    void PrepararJanelas();
    // The sweeps' two patients and the sample translations, in language idioma, the windows
    // prepared.
    void MontarDoisPacientes(int idioma);
    // The translation of NumIdioma loaded and the main window opened on it as the start does.
    void AbrirPrincipal(bool mostrar);
    // Load and first activation of a main window (shown first when mostrar).
    static void CarregarPrincipal(TBase& t, bool mostrar);

    std::unique_ptr<TBase> janela_;
};

}  // namespace lumeno::teste
