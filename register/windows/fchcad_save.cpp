#include "register/windows/fchcad_save.h"

#include <QApplication>

#include "base/file_access.h"
#include "base/msg.h"
#include "base/text.h"
#include "register/data/free_numbers.h"
#include "register/data/patient_checks.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"
#include "base/globals.h"
#include "base/translation.h"

namespace lumeno {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

void MsgCadastroDanificado() {
    MsgLin[1] = TradTxtFrm(U("O seu Cadastro de Pacientes provavelmente está danificado."));
    MsgLin[2] = TradTxtFrm(U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema."));
    MsgLin[3] = TradTxtFrm(U("Em caso de dúvida, telefone para Korvane."));
    Msg("4", 3, "OK");
}

// Under the lock: another workstation may have taken the number since the checks.
bool NrTomadoPorOutro(int32_t nr, int32_t slot) {
    int32_t pos = 0;
    int16_t achou = 0;
    LocIndNrCad(nr, IndNrCad, pos, achou);
    if (achou && LerIndCad(IndNrCad, pos) != slot) return true;
    LocIndNrCad(nr, IndBloqueados, pos, achou);
    return achou != 0;
}

// The position of the slot in an index: from a search position when given, else by
// reading the whole index. 0 when the index does not hold it.
int32_t PosDoSlot(int16_t tipo, int32_t slot, int32_t pos) {
    if (pos > 0) {
        LocPosIndCad(slot, tipo, pos);
        if (LerIndCad(tipo, pos) == slot) return pos;
    }
    const std::vector<int32_t> ent = LerIndTodo(tipo);
    for (size_t i = 0; i < ent.size(); ++i)
        if (ent[i] == slot) return static_cast<int32_t>(i + 1);
    return 0;
}

void Remover(int16_t tipo, int32_t slot, int32_t posBusca) {
    const int32_t pos = PosDoSlot(tipo, slot, posBusca);
    if (pos > 0) ExcIndPac(tipo, slot, pos);
}

void MoverNumero(const EstadoFicha& f, int32_t slot, int32_t nr) {
    int32_t pos = 0;
    int16_t achou = 0;
    if (!f.NrSubstituido) LocIndNrCad(f.NrCadAnt, IndNrCad, pos, achou);
    Remover(IndNrCad, slot, achou ? pos : 0);
    LocIndNrCad(nr, IndNrCad, pos, achou);
    InsIndCad("ICD", pos, slot);
    if (OrdLista == IndNrCad) PosLista = pos;
    if (!f.NrSubstituido && f.NrCadAnt != nr) GrvNrCadFre(f.NrCadAnt, 0);
    GrvNrCadFre(nr, slot);
}

void MoverNome(const EstadoFicha& f, int32_t slot, const QString& nome) {
    int32_t pos = 0;
    int16_t achou = 0;
    LocIndNome(f.NomeAnt, pos, achou);
    Remover(IndNome, slot, pos);
    LocIndNome(nome, pos, achou);
    InsIndCad("INM", pos, slot);
    if (OrdLista == IndNome) PosLista = pos;
}

void MoverSobrenome(const EstadoFicha& f, int32_t slot, const QString& sobr, const QString& nome) {
    int32_t pos = 0;
    int16_t achou = 0;
    LocIndSobrenome(f.SobrAnt, f.NomeAnt, pos, achou);
    Remover(IndSobrenome, slot, pos);
    LocIndSobrenome(sobr, nome, pos, achou);
    InsIndCad("ISN", pos, slot);
    if (OrdLista == IndSobrenome) PosLista = pos;
}

}  // namespace

void LiberarProxNrCad(EstadoFicha& f, int32_t nr) {
    if (f.NrArqProx == 0) return;
    DestravarReg(f.NrArqProx, nr, true);
    FecharArq(f.NrArqProx);
    f.NrArqProx = 0;
}

bool GrvFicha(EstadoFicha& f, int32_t slot) {
    if (f.Editavel) f.reg.User = AjustTam(NomeUsuario, 8);
    if (slot < 1) {
        MsgCadastroDanificado();
        return false;
    }
    return GrvRegCad(slot, f.reg);
}

FimFicha SalvarFicha(EstadoFicha& f, int32_t slot) {
    const int32_t nr = f.reg.NrCd;
    // A consult-only card never writes: another workstation holds the patient.
    if (!f.Editavel) {
        LiberarProxNrCad(f, nr);
        return FimFicha::Fecha;
    }
    if (TrimBr(f.reg.Sobr).isEmpty()) f.reg.Sobr = GetSobrenome(f.reg.NomC);
    const QString nome = RTrimBr(f.reg.NomC);
    const QString sobr = RTrimBr(f.reg.Sobr);
    int16_t estado = 1;
    VerifNrCadLimite(nr, estado);
    VerifNomePadrao(nome, estado);
    if (nr != f.NrCadAnt) VerifNrCadExiste(nr, estado);
    if (nome.compare(f.NomeAnt, Qt::CaseInsensitive) != 0) VerifNomeDuplicado(nome, estado);
    if (estado == -1) return FimFicha::Fica;
    if (estado == 1) {
        if (slot < 1) {
            MsgCadastroDanificado();
        } else {
            TravaIndCad trava;
            if (!trava.Obter()) return FimFicha::Fica;
            const bool novoNr = nr != f.NrCadAnt || f.NrSubstituido;
            if (novoNr && NrTomadoPorOutro(nr, slot)) {
                trava.Liberar();
                MsgLin[1] = TradTxtMod(U("O Nº Cadastro "), QString::number(nr), U(" já existe."));
                Msg("3", 1, "OK");
                return FimFicha::Fica;
            }
            if (novoNr) MoverNumero(f, slot, nr);
            const bool nomeMudou = nome != f.NomeAnt;
            if (nomeMudou) MoverNome(f, slot, nome);
            // ISN is keyed by surname and name: a change of either re-sorts it.
            if (nomeMudou || sobr != f.SobrAnt) MoverSobrenome(f, slot, sobr, nome);
            GrvFicha(f, slot);
            trava.Liberar();
            f.NrCadAnt = nr;
            f.NomeAnt = nome;
            f.SobrAnt = sobr;
            f.NrSubstituido = false;
        }
    }
    LiberarProxNrCad(f, nr);
    return FimFicha::Fecha;
}

}  // namespace lumeno
