#include "shell/form_registry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "base/clock.h"
#include "base/file_access.h"
#include "base/modal.h"
#include "base/msg.h"
#include "base/positions.h"
#include "register/patient_file.h"
#include "register/patient_index.h"
#include "shell/globals.h"
#include "shell/rights.h"
#include "shell/translation.h"

namespace lumeno {
namespace {

// The windows registered now, and the installed table they come back to.
TabelaJanelas& Registro() {
    // Built on the first call, so registrations made while other static objects are being set up
    // already find it.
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

// Time of day in seconds, single precision, as Timer gave it.
float Segundos() {
    const QTime t = Agora().time();
    return static_cast<float>(t.msecsSinceStartOfDay()) / 1000.0f;
}

// Sets an override only when there is none, so repeated calls do not pile up.
void CursorOcupado() {
    if (QGuiApplication::overrideCursor() == nullptr) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
// Unwinds the whole override stack, including cursors set elsewhere.
void CursorNormal() {
    while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
}

// Centres w over the caller: the window kit's CentrarForm when both are its forms.
void CentrarSobre(QWidget& w, QWidget* chamador) {
    // Without a caller the window keeps the position it has.
    if (chamador == nullptr) return;
    auto* ref = dynamic_cast<Form*>(chamador);
    auto* form = dynamic_cast<Form*>(&w);
    if (ref != nullptr && form != nullptr) {
        CentrarForm(*ref, *form);
        return;
    }
    // The frame is used so that the caller's title bar counts. A caller of 800 x 600 at (100, 100)
    // has its centre at (499, 399), and a 360 x 120 window goes to (319, 339).
    const QRect r = chamador->frameGeometry();
    w.move(r.center().x() - w.width() / 2, r.center().y() - w.height() / 2);
}

// A window may load its own translations when shown, as JanelaPagina does, so the openers load the
// caller's again afterwards. Without a caller the name is empty.
void RecarregarTradChamador(QWidget* chamador) {
    LerTradForm(chamador != nullptr ? chamador->objectName() : QString());
}

void CopiarListaMnu() {
    OrdListaMnu = OrdLista;
    TopoListaMnu = TopoLista;
    PosListaMnu = PosLista;
}

// Shows the window modally; the caller's cursor goes back to normal first.
int MostrarModal(QDialog& w) {
    CursorNormal();
    return AbrirModal(w);
}

}  // namespace

// --- Registry -------------------------------------------------------------------------

void RegistrarJanela(const QString& nome, CriadorJanela fabrica) { Registro()[nome] = std::move(fabrica); }
// The installed table takes the new factory in any case, but the registry only gains names it
// lacks, so a window registered earlier stays in force.
void InstalarTabelaJanelas(const TabelaJanelas& tabela) {
    for (const auto& [nome, fabrica] : tabela) {
        TabelaInstalada()[nome] = fabrica;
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

// The stack counts from 1 to MaxPilhaForms. A full stack is refused with the same message as a
// repeated window. After true the caller owes one FrmClose with the same text: names are compared
// trimmed here, but exactly there.
bool EmpilharForm(const QString& nome) {
    const QString chave = nome.trimmed();
    bool achou = false;
    for (int i = 1; i <= QtdPilhaForms; ++i)
        if (PilhaForms[i].trimmed() == chave) achou = true;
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
    const QString topo = QtdPilhaForms > 0 ? PilhaForms[QtdPilhaForms] : QString();
    if (nome != topo) {
        MsgLin[1] = TxtNaoTraduzir("Erro na rotina FrmClose() tentando fechar o");
        MsgLin[2] = TxtNaoTraduzir("frm [" + nome + "] quando o último aberto é [" + topo + "]");
        Msg("3", 2, "OK");
    }
    // The top entry comes off even after a name mismatch, which keeps the depth in step with the
    // number of closes. On an empty stack nothing is removed.
    if (QtdPilhaForms > 0) {
        PilhaForms[QtdPilhaForms].clear();
        --QtdPilhaForms;
    }
}

// Replaces an earlier patient part instead of adding a second one, by cutting at the first " (".
// "Ficha (00012-A)" with 345 and "B " becomes "Ficha (00345-B)"; the number -7 prints as -00007. A
// caption containing character 1 is returned unchanged.
QString CaptionComPaciente(const QString& caption, int32_t nrCad, const QString& nome) {
    if (caption.contains(QChar(1))) return caption;
    QString c = caption;
    const int corte = c.indexOf(" (");
    if (corte >= 0) c = c.left(corte);
    QString nr = QString::number(nrCad < 0 ? -nrCad : nrCad).rightJustified(5, '0');
    if (nrCad < 0) nr = "-" + nr;
    QString n = nome;
    while (n.endsWith(' ')) n.chop(1);
    return c + " (" + nr + "-" + n + ")";
}

void UpdCaptionPac(QWidget& janela) {
    janela.setWindowTitle(CaptionComPaciente(janela.windowTitle(), NrCadPac, NomePac));
}

// Call it after UpdCaptionPac: the default suffix also contains " (", so the cut made there would
// remove it. Each call adds the suffix again.
void UpdCaptionConsulta(QWidget& janela) {
    if (FrmEditavel) return;
    QString sufixo = TxtSomenteConsulta;
    if (sufixo.isEmpty()) sufixo = "  " + TradTxtFrm("(SOMENTE CONSULTA)");
    janela.setWindowTitle(janela.windowTitle() + sufixo);
}

float SegundosDoDia() { return Segundos(); }

// --- Opening ------------------------------------------------------------------------------

bool LerPacienteAtual() {
    // Cleared first, so a failure leaves no trace of the previous patient; the new values are set
    // only after the checks have passed.
    RCadPac = 0;
    NrCadPac = 0;
    NomePac.clear();
    // An order outside 0 to 2 falls back to index 0.
    const int16_t ord = (OrdLista >= 0 && OrdLista <= 2) ? OrdLista : 0;
    if (NrArqInd[ord] <= 0) return false;
    // An entry beyond the index's own count reads 0, never the count record.
    const int32_t qtd = LerIndCad(ord, 0);
    if (PosLista < 1 || PosLista > qtd) return false;
    const int32_t slot = LerIndCad(ord, PosLista);
    if (slot <= 0) return false;
    // A slot past the register's end is a damaged index, not a patient.
    if (slot > LerTotalCad()) return false;
    const RegCad reg = LerRegCad(slot);
    RCadPac = slot;
    NrCadPac = reg.NrCd;
    NomePac = reg.NomC;
    while (NomePac.endsWith(' ')) NomePac.chop(1);
    return true;
}

namespace {
void MsgRegistroIncorreto() {
    MsgLin[1] = TradTxtMod("Nº Registro incorreto.");
    MsgLin[2] = TradTxtMod("Vá até o menu ARQUIVO, CHECKUP DO SISTEMA e");
    MsgLin[3] = TradTxtMod("escolha a opção de Reordenar.");
    Msg("3", 3, "OK");
}
}  // namespace

// Returns -1 when no patient can be read or the stack refuses the window, otherwise the dialog's
// result. Failing to get the lock does not stop the opening; it only makes the window read-only.
int FrmOpen(const QString& codigo, const QString& nome, QWidget* chamador) {
    TmrAbertura[0] = Segundos();
    CopiarListaMnu();
    CursorOcupado();
    if (!LerPacienteAtual()) {
        CursorNormal();
        MsgRegistroIncorreto();
        return -1;
    }
    if (!EmpilharForm(nome)) {
        CursorNormal();
        return -1;
    }
    // Saved before the rights and the lock can change it, and put back once the window has closed,
    // so the caller regains its own mode.
    const int16_t editavelAntes = FrmEditavel;
    GetDireitoModulo(codigo);

    // The patient's byte in the shared ZUVID.LKD, taken once, without waiting.
    const QString arqLkd = DirRede + "ZUVID.LKD";
    bool abriu = false;
    int16_t nrLkd = 0;
    AbrirArq(abriu, arqLkd, nrLkd, "", 1, false);
    bool travado = false;
    if (abriu && nrLkd > 0) {
        // The patient's slot in the register is also the record number in the lock file, so two
        // users on the same patient meet on one record.
        TravarReg(nrLkd, RCadPac, travado, false);
        if (!travado) {
            CursorNormal();
            MsgEmEdicao(TradTxtFrm("Este Paciente"));
        }
    } else {
        // Without the lock file nobody can tell who edits the patient: consult only.
        CursorNormal();
        MsgLin[1] = TradTxtMod("Não foi possível abrir o arquivo [", arqLkd, "].");
        MsgLin[2] = TradTxtMod("Neste caso, você terá acesso somente a consulta.");
        Msg("6", 2, "OK");
    }
    PacPendente = 0;
    // Must be set before CriarJanela, because a window can read it while being built, as UtlHor
    // does.
    FrmEditavel = travado ? -1 : 0;

    int resultado = 0;
    {
        // The block destroys the dialog before the caller's translations return and the lock is
        // given up, so work done in its destructor is still covered.
        std::unique_ptr<QDialog> janela = CriarJanela(nome, chamador);
        UpdCaptionPac(*janela);
        UpdCaptionConsulta(*janela);
        resultado = MostrarModal(*janela);
    }
    RecarregarTradChamador(chamador);
    if (nrLkd > 0) {
        // The record is named by RCadPac again, so the window must leave that at the slot locked
        // above.
        DestravarReg(nrLkd, RCadPac, travado);
        FecharArq(nrLkd);
    }
    FrmEditavel = editavelAntes;
    FrmClose(nome);
    return resultado;
}

// Neither reads the patient nor takes a lock; it relies on the patient already in NrCadPac and
// NomePac.
int FrmOpenFicha(const QString& codigo, const QString& nome, QWidget* chamador) {
    TmrAbertura[0] = Segundos();
    // Stays -1 when a pending patient or the stack refuses the window. The caller's translations
    // are reloaded on these paths as well.
    int resultado = -1;
    if (PacPendente) {
        MsgLin[1] = TradTxtMod("Antes de acessar os dados deste paciente, você");
        MsgLin[2] = TradTxtMod("deve confirmar a sua inclusão no Cadastro.");
        Msg("2", 2, "OK");
    } else if (EmpilharForm(nome)) {
        const int16_t editavelAntes = FrmEditavel;
        GetDireitoModulo(codigo);
        PacPendente = 0;
        {
            std::unique_ptr<QDialog> janela = CriarJanela(nome, chamador);
            UpdCaptionPac(*janela);
            UpdCaptionConsulta(*janela);
            CentrarSobre(*janela, chamador);
            resultado = MostrarModal(*janela);
        }
        FrmEditavel = editavelAntes;
        FrmClose(nome);
    }
    RecarregarTradChamador(chamador);
    return resultado;
}

// Does not use the window stack. With an empty arqLock the window opens editable without any lock;
// otherwise it is editable only if the lock file could be opened.
int FrmOpenLock(const QString& arqLock, const QString& codigo, const QString& nome, QWidget* chamador) {
    NrArqLock = 0;
    TmrAbertura[0] = Segundos();
    CursorOcupado();
    const int16_t editavelAntes = FrmEditavel;
    // The result is ignored on purpose of the flow: a module window opens even without a current
    // patient, and RCadPac is then 0.
    LerPacienteAtual();
    CopiarListaMnu();
    GetDireitoModulo(codigo);
    int resultado = 0;
    if (arqLock.isEmpty()) {
        FrmEditavel = -1;
        std::unique_ptr<QDialog> janela = CriarJanela(nome, chamador);
        UpdCaptionConsulta(*janela);
        CentrarSobre(*janela, chamador);
        resultado = MostrarModal(*janela);
        RecarregarTradChamador(chamador);
    } else {
        bool abriu = false;
        // The open file itself is the lock. Its number stays in NrArqLock while the window runs
        // and goes back to 0 afterwards.
        AbrirArq(abriu, arqLock, NrArqLock, "RW", 1, false);
        if (!abriu) {
            NrArqLock = 0;
            CursorNormal();
            MsgEmEdicao(TradTxtFrm("Este Módulo"));
        }
        FrmEditavel = abriu ? -1 : 0;
        {
            std::unique_ptr<QDialog> janela = CriarJanela(nome, chamador);
            UpdCaptionConsulta(*janela);
            CentrarSobre(*janela, chamador);
            resultado = MostrarModal(*janela);
        }
        RecarregarTradChamador(chamador);
        // Closed only after the dialog is gone, as closing lets another user into the module.
        if (NrArqLock > 0) FecharArq(NrArqLock);
        NrArqLock = 0;
    }
    CursorNormal();
    FrmEditavel = editavelAntes;
    return resultado;
}

}  // namespace lumeno
