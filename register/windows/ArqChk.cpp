/*
 * Builds a fixed-size maintenance window whose buttons hand the real work to VerificarCad and
 * ReOrdenarCad, and gives a long run a place to report its title, percentage and bar. AbrirArqChk
 * stores the reason in ParmInt[1] and opens the window under a lock; the constructor creates the
 * controls and then calls Form_Load, which turns that reason into six warning lines. FrmEditavel
 * decides whether re-ordering is offered. The progress methods remember the last value shown, so
 * that frequent calls cost little.
 */
#include "register/windows/ArqChk.h"

#include <QApplication>

#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/translation.h"
#include "kit/control_helpers.h"
#include "kit/form_registry.h"
#include "kit/keys.h"
#include "kit/modal.h"
#include "kit/progress_bar.h"
#include "kit/utils.h"
#include "kit/form_setup.h"
#include "register/data/checkup.h"
#include "register/procedures/form_opening.h"

namespace lumeno {
namespace {
}  // namespace

// Any reason other than 1 gets the second text. Both lists keep six entries because Form_Load
// fills six labels: a seventh would not be shown, and the empty third entry of the second list is
// a blank line.
QStringList LinhasArqChk(int16_t motivo) {
    if (motivo == 1)
        return {TradTxtFrm(U("Houve algum problema no último acesso ao "), NomeProduto) + ". ",
                TradTxtFrm(U("Dados ou arquivos podem ter sido perdidos ou danificados")) + ". ",
                TradTxtFrm(U("Por esse motivo recomendamos que seja feita a Reordenação do Cadastro.")),
                TradTxtFrm(U("Antes de ReOrdenar faça um Backup de seus dados por segurança.")),
                TradTxtFrm(U("Não podemos nos responsabilizar pelo")),
                TradTxtFrm(U("processo de Reordenação feito ao acaso."))};
    return {TradTxtFrm(U("ATENÇÃO: Somente utilize a opção de ReOrdenar com autorização")),
            TradTxtFrm(U("expressa da Korvane ou de um de seus revendedores.")),
            QString(),
            TradTxtFrm(U("Antes de ReOrdenar faça um Backup de seus dados por segurança.")),
            TradTxtFrm(U("Não podemos nos responsabilizar pelo")),
            TradTxtFrm(U("processo de Reordenação feito ao acaso."))};
}

ArqChk::ArqChk(QWidget* pai) : Form("ArqChk", pai) {
    SetCaption(U("Checkup do Sistema"));
    BorderStyle = 1;
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The design size is the client area's: the controls reach down to 3765 of its 3810 twips.
    setFixedSize(Px(7665), Px(3810));

    auto* f2 = Novo<Frame>("Frame3D2");
    f2->Move(45, 0, 7560, 1575);
    // Steps of 225 twips for labels 195 high; the last ends at 1290 + 195 = 1485, inside the 1575
    // of the frame.
    const int topos[6] = {165, 390, 615, 840, 1065, 1290};
    for (int i = 0; i < 6; ++i) {
        Lin[i] = Novo<Label>("Label" + QString::number(i + 2), -1, f2);
        Lin[i]->Move(45, topos[i], 7470, 195);
        Lin[i]->setAlignment(Qt::AlignCenter);
    }
    auto* f5 = Novo<Frame>("Frame3D5");
    f5->Move(45, 1605, 5430, 1545);
    GgTit = Novo<Panel>("GgTit", -1, f5);
    GgTit->Move(60, 135, 5295, 1350);
    GgTit->setAlignment(Qt::AlignCenter);
    GgTit->setWordWrap(true);
    auto* f1 = Novo<Frame>("Frame3D1");
    f1->Move(45, 3195, 4425, 570);
    Gg = Novo<PictureBox>("Gg", -1, f1);
    Gg->Move(45, 135, 4320, 390);
    Gg->SetBackColor(0x404040);
    Gg->Cls();
    auto* f10 = Novo<Frame>("Frame3D10");
    f10->Move(4620, 3195, 855, 570);
    GgPerc = Novo<Label>("GgPerc", -1, f10);
    GgPerc->Move(150, 225, 555, 195);
    GgPerc->setAlignment(Qt::AlignCenter);
    auto* f4 = Novo<Frame>("Frame3D4");
    f4->Move(5625, 1605, 1980, 2160);
    struct B {
        CommandButton** c;
        const char *nome, *cap;
        int topo;
    };
    // Holding the address of the member pointer lets one loop create the button and store it. Tops
    // go up by 330 for a height of 315, so the last button ends at 2100 of the frame's 2160.
    const B bs[] = {{&Verificar, "Verificar", "Verificar", 135}, {&ReIndex, "ReIndex", "ReOrdenar", 465},
                    {&LimpPront, "LimpPront", "Prontuário", 795}, {&FlagOrc, "FlagOrc", "Flag Orçamento", 1125},
                    {&Ca, "Ca", "Cancelar", 1455},             {&Aj, "Aj", "Ajuda", 1785}};
    for (const B& b : bs) {
        *b.c = Novo<CommandButton>(b.nome, -1, f4);
        (*b.c)->SetCaption(U(b.cap));
        // As wide as the frame allows: the standard font's "Marca Presupuesto" needs it.
        (*b.c)->Move(45, b.topo, 1890, 315);
    }
    Ca->Cancel = true;
    Verificar->Click = [this] { Verificar_Click(); };
    ReIndex->Click = [this] { ReIndex_Click(); };
    Ca->Click = [this] { close(); };
    Aj->Click = [] { AjudaForm(0); };
    // Comes last because it writes to the labels and buttons created above.
    Form_Load();
}

void ArqChk::Form_Load() {
    InitForm(*this);
    HabilitarCtls(FrmEditavel != 0, ReIndex, FlagOrc);
    LimpPront->SetEnabled(false);
    FlagOrc->SetEnabled(false);
    const QStringList l = LinhasArqChk(ParmInt[1]);
    for (int i = 0; i < 6; ++i) Lin[i]->SetCaption(l.value(i));
}

void ArqChk::Form_KeyDown(int& keyCode, int& shift) {
    FiltrarTeclasF(FrmEditavel != 0, keyCode, shift);
    TeclasUtil t;
    t.Esc = [this] { close(); };
    t.Ajuda = [] { AjudaForm(0); };
    t.Calculadora = false;
    // Shift counts as thousands: Shift (1) with F12 (123) gives 1123. It is tested after TeclaUtil
    // has declined the key.
    if (!TeclaUtil(keyCode, shift, t) && shift * 1000 + keyCode == 1123) VerificarReadOnly();
}

void ArqChk::Verificar_Click() { VerificarCad(DirDados, FrmEditavel != 0); }

void ArqChk::ReIndex_Click() {
    // Repeats the rule of the disabled button, since this public method can also be called
    // directly.
    if (FrmEditavel == 0) return;
    if (ReOrdenarCad(this)) close();
}

void ArqChk::VerificarReadOnly() {
    MsgLin[1] = TradTxtFrm(U("Verificar e desativar o Atributo ReadOnly de todos os arquivos"));
    MsgLin[2] = TradTxtFrm(U("do diretório ["), TirarBarraDir(DirProg), U("] e do diretório ["),
                           TirarBarraDir(DirDados), "].");
    // Msg shows the two lines set above and leaves the answer in Resposta, so that is read before
    // anything else can ask a question.
    Msg("2", 2, "OK,Cancelar");
    if (Resposta != "OK") return;
    // Created after the answer, so it lives just for the two folder passes and ends with the
    // method.
    const Ampulheta ampulheta;
    TirarReadOnlyDir(DirProg, false);
    TirarReadOnlyDir(DirDados, true);
}

void ArqChk::Titulo(const QString& titulo) { GgTit->SetCaption(titulo); }

void ArqChk::Percentual(const QString& texto) {
    // An unchanged text costs no repaint. The remembered text starts empty, so an empty first text
    // is skipped too.
    if (texto == ultimoPerc_) return;
    ultimoPerc_ = texto;
    GgPerc->SetCaption(texto);
    GgPerc->repaint();
}

void ArqChk::Barra(int pos) {
    // Of the calls 40, 40, 41 the second returns here without drawing or handling events. Zero is
    // let through so that a new stage can clear the bar again.
    if (pos == ultimaBarra_ && pos != 0) return;
    ultimaBarra_ = pos;
    DrawProgresso(*Gg, "", pos, 100, -1);
    if (pos != 0) Gg->repaint();
    // Lets the window paint during a long run while clicks and keys are held back, so no button
    // can start a second run inside the first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AbrirArqChk(int16_t motivo) {
    // Set before the window is opened, because Form_Load reads it while the constructor runs.
    ParmInt[1] = motivo;
    // The exclusive-module protocol: the workstation that holds ARQCHK.LOK gets the
    // editable window, every other one a consult-only window after its message.
    FrmOpenLock(DirRede + "ARQCHK.LOK", "ArqChk", "ArqChk", QApplication::activeWindow());
}

}  // namespace lumeno
