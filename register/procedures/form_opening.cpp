#include "register/procedures/form_opening.h"

#include <QGuiApplication>
#include <QTime>

#include "base/clock.h"
#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/rights.h"
#include "base/text.h"
#include "base/translation.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "kit/positions.h"
#include "kit/window_translation.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"

namespace lumeno {
namespace {

// Time of day in seconds, single precision, as Timer gave it.
float Segundos() {
    const QTime t = Agora().time();
    return static_cast<float>(t.msecsSinceStartOfDay()) / 1000.0f;
}

void RecarregarTradChamador(QWidget* chamador) {
    LerTradForm(chamador != nullptr ? chamador->objectName() : NomeJanelaAtiva());
}

void CopiarListaMnu() {
    OrdListaMnu = OrdLista;
    TopoListaMnu = TopoLista;
    PosListaMnu = PosLista;
}

// Shows the window modally; the caller's cursor goes back to normal first.
int MostrarModal(QDialog& w) {
    CursorPadrao();
    return AbrirModal(w);
}

}  // namespace

float SegundosDoDia() { return Segundos(); }

// --- Opening ------------------------------------------------------------------------------

bool LerPacienteAtual(bool& lido) {
    RCadPac = 0;
    NrCadPac = 0;
    NomePac.clear();
    lido = true;
    const int16_t ord = (OrdLista >= 0 && OrdLista <= 2) ? OrdLista : 0;
    if (NrArqInd[ord] <= 0) return false;
    // A list or register that cannot be read is not a damaged entry: its file's error.
    auto naoLido = [&] {
        MsgErroArq(ArqErroCad());
        lido = false;
        return false;
    };
    // An entry beyond the index's own count reads 0, never the count record.
    int32_t qtd = 0, slot = 0, total = 0;
    if (!LerIndCad(ord, 0, qtd)) return naoLido();
    if (PosLista < 1 || PosLista > qtd) return false;
    if (!LerIndCad(ord, PosLista, slot)) return naoLido();
    if (slot <= 0) return false;
    // A slot past the register's end is a damaged index, not a patient.
    if (!LerTotalCad(total)) return naoLido();
    if (slot > total) return false;
    RegCad reg;
    if (!LerRegCad(slot, reg)) return naoLido();
    RCadPac = slot;
    NrCadPac = reg.NrCd;
    NomePac = RTrimBr(reg.NomC);
    return true;
}

bool LerPacienteAtual() {
    bool lido = true;
    return LerPacienteAtual(lido);
}

namespace {
// Once its byte is held the slot must still hold the patient the list showed: another
// workstation may have deleted it in between, and given the slot to someone else. False, with
// Err() and ArqErroCad(), when the record could not be read.
bool AindaOMesmoPaciente(bool& mesmo) {
    RegCad reg;
    mesmo = false;
    if (!LerRegCad(RCadPac, reg)) return false;
    mesmo = reg.NrCd != 0 && reg.NrCd == NrCadPac && RTrimBr(reg.NomC) == NomePac;
    return true;
}

void MsgPacienteAusente(int32_t nr, const QString& nome) {
    MsgLin[1] = TradTxtMod("Este paciente não está mais no Cadastro.");
    MsgLin[2] = TxtNaoTraduzir((nr != 0 ? "[" + QString::number(nr) + "]  " : QString()) + nome);
    Msg("1", 2, "OK");
}

void MsgRegistroIncorreto() {
    MsgLin[1] = TradTxtMod("Nº Registro incorreto.");
    MsgLin[2] = TradTxtMod("Vá até o menu ARQUIVO, CHECKUP DO SISTEMA e");
    MsgLin[3] = TradTxtMod("escolha a opção de Reordenar.");
    Msg("3", 3, "OK");
}
}  // namespace

int FrmOpen(const QString& codigo, const QString& nome, QWidget* chamador) {
    TmrAbertura[0] = Segundos();
    CopiarListaMnu();
    CursorAmpulheta();
    bool lido = true;
    if (!LerPacienteAtual(lido)) {
        CursorPadrao();
        if (lido) MsgRegistroIncorreto();
        return -1;
    }
    return FrmOpenPac(codigo, nome, chamador);
}

int FrmOpenPac(const QString& codigo, const QString& nome, QWidget* chamador) {
    if (!EmpilharForm(nome)) {
        CursorPadrao();
        return -1;
    }
    const int16_t editavelAntes = FrmEditavel;
    GetDireitoModulo(codigo);

    // The patient's byte in the shared ZUVID.LKD, taken once, without waiting.
    const QString arqLkd = DirRede + "ZUVID.LKD";
    bool abriu = false;
    int16_t nrLkd = 0;
    AbrirArq(abriu, arqLkd, nrLkd, "", 1, false);
    bool travado = false;
    if (abriu && nrLkd > 0) TravarReg(nrLkd, RCadPac, travado, false);
    bool mesmo = false;
    const bool lido = AindaOMesmoPaciente(mesmo);
    if (!mesmo) {
        const int32_t nr = NrCadPac;
        const QString nomePac = NomePac;
        const ErroVB erro = Err();
        if (nrLkd > 0) {
            DestravarReg(nrLkd, RCadPac, travado);
            FecharArq(nrLkd);
        }
        FrmEditavel = editavelAntes;
        FrmClose(nome);
        CursorPadrao();
        // A record that cannot be read says nothing of the patient: its error, and nothing opens.
        if (!lido) {
            Err() = erro;
            MsgErroArq(ArqErroCad());
            return -1;
        }
        MsgPacienteAusente(nr, nomePac);
        return FrmPacienteAusente;
    }
    if (abriu && nrLkd > 0) {
        if (!travado) {
            CursorPadrao();
            MsgEmEdicao(TradTxtFrm("Este Paciente"));
        }
    } else {
        // Without the lock file nobody can tell who edits the patient: consult only.
        CursorPadrao();
        MsgLin[1] = TradTxtMod("Não foi possível abrir o arquivo [", arqLkd, "].");
        MsgLin[2] = TradTxtMod("Neste caso, você terá acesso somente a consulta.");
        Msg("6", 2, "OK");
    }
    PacPendente = 0;
    FrmEditavel = travado ? -1 : 0;

    int resultado = 0;
    {
        std::unique_ptr<QDialog> janela = CriarJanela(nome, chamador);
        UpdCaptionPac(*janela);
        UpdCaptionConsulta(*janela);
        resultado = MostrarModal(*janela);
    }
    RecarregarTradChamador(chamador);
    if (nrLkd > 0) {
        DestravarReg(nrLkd, RCadPac, travado);
        FecharArq(nrLkd);
    }
    FrmEditavel = editavelAntes;
    FrmClose(nome);
    return resultado;
}

int FrmOpenFicha(const QString& codigo, const QString& nome, QWidget* chamador) {
    TmrAbertura[0] = Segundos();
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

int FrmOpenLock(const QString& arqLock, const QString& codigo, const QString& nome, QWidget* chamador) {
    NrArqLock = 0;
    TmrAbertura[0] = Segundos();
    CursorAmpulheta();
    const int16_t editavelAntes = FrmEditavel;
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
        AbrirArq(abriu, arqLock, NrArqLock, "RW", 1, false);
        if (!abriu) {
            NrArqLock = 0;
            CursorPadrao();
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
        if (NrArqLock > 0) FecharArq(NrArqLock);
        NrArqLock = 0;
    }
    CursorPadrao();
    FrmEditavel = editavelAntes;
    return resultado;
}

}  // namespace lumeno
