/*
 * Makes windows from their names and keeps the stack of open forms. Factories sit in two tables:
 * CriarJanela reads the registered one, while the installed one only supplies what
 * RemoverRegistroJanela puts back. The stack lives in the globals PilhaForms and QtdPilhaForms,
 * counted from 1, so a form is pushed by EmpilharForm and popped by FrmClose in reverse order. The
 * caption functions rewrite a window's title from the current patient and the FrmEditavel flag.
 */
#include "kit/form_registry.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"

namespace lumeno {
namespace {

// The windows registered now, and the installed table they come back to.
TabelaJanelas& Registro() {
    // Built on the first call, so a registration made while other files' statics are still being
    // initialised finds the table ready.
    static TabelaJanelas r;
    return r;
}
TabelaJanelas& TabelaInstalada() {
    static TabelaJanelas t;
    return t;
}

struct CaptionJanela {
    const char* nome;
    const char* caption;
};
// Captions of the windows while their own folders have not built them.
const CaptionJanela kCaptions[] = {
    {"FchCad", "Ficha de Cadastro"},
    {"FchImg", "Ficha de Imagens"},
    {"FchTra", "Traçados Cefalométrico e Facial"},
    {"FchCef", "Fichas Cefalométrica e Facial"},
    {"ArqChk", "Checkup do Sistema"},
    {"CnfPrn", "Configuração de Impressão/Página"},
    {"UtlHor", "Data - Hora"},
    {"UtlCal", "Calculadora"},
    {"Calendar", "Calendário"},
    {"HlpSob", "Sobre o Lumeno"},
    {"LocDad", "Localizar"},
};

// The stand-in: a plain dialog with the window's caption and an OK button.
class JanelaProvisoria : public QDialog {
public:
    JanelaProvisoria(const QString& nome, QWidget* pai) : QDialog(pai) {
        setObjectName(nome);
        setWindowTitle(CaptionPadrao(nome));
        auto* lay = new QVBoxLayout(this);
        auto* ok = new QPushButton("OK", this);
        ok->setObjectName("Ok");
        lay->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        resize(360, 120);
    }
};

}  // namespace

// --- Registry -------------------------------------------------------------------------

void RegistrarJanela(const QString& nome, CriadorJanela fabrica) { Registro()[nome] = std::move(fabrica); }
void InstalarTabelaJanelas(const TabelaJanelas& tabela) {
    for (const auto& [nome, fabrica] : tabela) {
        TabelaInstalada()[nome] = fabrica;
        // try_emplace leaves a factory registered earlier under this name in use, while the
        // installed table takes the new one.
        Registro().try_emplace(nome, fabrica);
    }
}
void RemoverRegistroJanela(const QString& nome) {
    // The program's own window comes back; a name it has none for gets the stand-in.
    const TabelaJanelas& inicial = TabelaInstalada();
    if (const auto it = inicial.find(nome); it != inicial.end()) Registro()[nome] = it->second;
    else Registro().erase(nome);
}
bool JanelaRegistrada(const QString& nome) { return Registro().count(nome) != 0; }

QString CaptionPadrao(const QString& nome) {
    for (const auto& c : kCaptions)
        if (nome == QLatin1String(c.nome)) return QString::fromUtf8(c.caption);
    return {};
}

std::unique_ptr<QDialog> CriarJanela(const QString& nome, QWidget* pai) {
    auto it = Registro().find(nome);
    if (it != Registro().end() && it->second) {
        std::unique_ptr<QDialog> w = it->second(pai);
        if (w) {
            if (w->objectName().isEmpty()) w->setObjectName(nome);
            return w;
        }
    }
    return std::make_unique<JanelaProvisoria>(nome, pai);
}

// --- Form stack -------------------------------------------------------------------------

void ReiniciarPilhaForms() {
    for (auto& s : PilhaForms) s.clear();
    QtdPilhaForms = 0;
    NrArqLock = 0;
}

bool EmpilharForm(const QString& nome) {
    // Names are compared trimmed but stored as given, and FrmClose compares them exactly, so close
    // a form with the same spelling it was pushed with.
    const QString chave = nome.trimmed();
    bool achou = false;
    for (int i = 1; i <= QtdPilhaForms; ++i)
        if (PilhaForms[i].trimmed() == chave) achou = true;
    // A full stack gets the same message as a duplicate. Slot 50 is the last one usable, since the
    // array has one element more than MaxPilhaForms and slot 0 is not pushed to.
    if (achou || QtdPilhaForms >= MaxPilhaForms) {
        MsgLin[1] = TradTxtMod("Esta janela já está aberta, portanto,");
        MsgLin[2] = TradTxtMod("você não poderá abrí-la novamente.");
        Msg("2", 2, "OK");
        return false;
    }
    ++QtdPilhaForms;
    PilhaForms[QtdPilhaForms] = nome;
    return true;
}

void FrmClose(const QString& nome) {
    // On an empty stack the top reads as "", so closing a named form shows the message and pops
    // nothing.
    const QString topo = QtdPilhaForms > 0 ? PilhaForms[QtdPilhaForms] : QString();
    if (nome != topo) {
        MsgLin[1] = TxtNaoTraduzir("Erro na rotina FrmClose() tentando fechar o");
        MsgLin[2] = TxtNaoTraduzir("frm [" + nome + "] quando o último aberto é [" + topo + "]");
        Msg("3", 2, "OK");
    }
    // The top goes even after a mismatch was reported; the name given does not choose which entry
    // is removed.
    if (QtdPilhaForms > 0) {
        PilhaForms[QtdPilhaForms].clear();
        --QtdPilhaForms;
    }
}

QString CaptionComPaciente(const QString& caption, int32_t nrCad, const QString& nome) {
    if (caption.contains(QChar(1))) return caption;
    QString c = caption;
    // Cutting here lets repeated calls replace the patient instead of adding another: "Ficha
    // (00123-ANA)" goes back to "Ficha" first. A " (" belonging to the caption itself is cut too.
    const int corte = c.indexOf(" (");
    if (corte >= 0) c = c.left(corte);
    // The sign is taken off before padding, so -42 gives "-00042" and not "00-42". Numbers longer
    // than five digits stay whole.
    QString nr = QString::number(nrCad < 0 ? -nrCad : nrCad).rightJustified(5, '0');
    if (nrCad < 0) nr = "-" + nr;
    return c + " (" + nr + "-" + RTrimBr(nome) + ")";
}

void UpdCaptionPac(QWidget& janela) {
    janela.setWindowTitle(CaptionComPaciente(janela.windowTitle(), NrCadPac, NomePac));
}

void UpdCaptionConsulta(QWidget& janela) {
    if (FrmEditavel) return;
    QString sufixo = TxtSomenteConsulta;
    if (sufixo.isEmpty()) sufixo = "  " + TradTxtFrm("(SOMENTE CONSULTA)");
    // Each call appends the suffix again, so call it once per title and after UpdCaptionPac, which
    // cuts a title at its first " (" and would take the suffix away with the old patient.
    janela.setWindowTitle(janela.windowTitle() + sufixo);
}

}  // namespace lumeno
