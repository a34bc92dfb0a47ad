#include "register/windows/fchcad_save.h"

#include <QApplication>
#include <algorithm>
#include <functional>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"
#include "register/data/free_numbers.h"
#include "register/data/patient_checks.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"
#include "register/procedures/include_patient.h"

namespace lumeno {
namespace {

void MsgCadastroDanificado() {
    MsgLin[1] = TradTxtFrm(U("O seu Cadastro de Pacientes provavelmente está danificado."));
    MsgLin[2] = TradTxtFrm(U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema."));
    MsgLin[3] = TradTxtFrm(U("Em caso de dúvida, telefone para Korvane."));
    Msg("4", 3, "OK");
}

// A new number the save could not take back: the error (none after a busy map the user gave
// up on) and the file that kept it, then what became of the number.
void MsgNrNaoDesfeito(const ErroVB& erro, const QString& arq, const QString& linha1, const QString& linha2) {
    int16_t n = 0;
    if (erro.Number != 0) MsgLin[++n] = MsgErroVB(erro.Number);
    MsgLin[++n] = TxtNaoTraduzir(arq);
    MsgLin[++n] = linha1;
    MsgLin[++n] = linha2;
    Msg("3", n, "OK");
}

// Its mark the map could not give back while no record holds it, or kept for a record that
// cannot be read: held back, unused, until the re-ordering. arq is the file that failed.
void MsgNrReservado(int32_t nr, const ErroVB& erro, const QString& arq) {
    MsgNrNaoDesfeito(erro, arq, TradTxtMod(U("O Nº Cadastro "), QString::number(nr), U(" ficou reservado.")),
                     TradTxtFrm(U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema.")));
}

// The record could not be put back and holds it: the patient's number now, which the
// re-ordering keeps.
void MsgNrNoRegistro(int32_t nr, const ErroVB& erro) {
    MsgNrNaoDesfeito(erro, DirDados + "ZUVID.DAT",
                     TradTxtMod(U("O registro do paciente ficou com o Nº Cadastro "), QString::number(nr), U(".")),
                     TradTxtMod(U("A opção ReOrdenar mantém este Nº Cadastro no paciente.")));
}

// Under the lock: another workstation may have taken the number since the checks, or a
// change stopped there may hold it without any index listing it. False, with Err() and
// ArqErroCad(), when a file could not be read.
bool NrTomadoPorOutro(int32_t nr, int32_t slot, bool& tomado) {
    if (!NrListadoParaOutro(nr, slot, tomado)) return false;
    if (tomado) return true;
    int32_t pos = 0;
    int16_t achou = 0;
    if (!LocIndNrCad(nr, IndBloqueados, pos, achou)) return false;
    tomado = achou != 0;
    return tomado || NrMarcadoParaOutro(nr, slot, tomado);
}

// Under the lock: a slot freed for reuse holds no patient, whatever the card still shows. A
// register or a list of deleted slots that cannot be read tells nothing of the slot: NaoLido,
// Err() and ArqErroCad() saying why.
enum class Slot { ComPaciente, SemPaciente, NaoLido };
Slot OlharSlot(int32_t slot) {
    RegCad r;
    if (!LerRegCad(slot, r)) return Slot::NaoLido;
    if (r.NrCd == 0) return Slot::SemPaciente;
    std::vector<int32_t> excluidos;
    if (!LerIndTodo(IndExcluidos, excluidos)) return Slot::NaoLido;
    return std::find(excluidos.begin(), excluidos.end(), slot) != excluidos.end() ? Slot::SemPaciente
                                                                                  : Slot::ComPaciente;
}

// Whether the index lists a slot more than once. An index that cannot be read is told with its
// file and counts as repeated: nothing says it is whole.
bool ListaRepetida(int16_t tipo) {
    std::vector<int32_t> ent;
    if (!LerIndTodo(tipo, ent)) {
        MsgArqSobras(ArqErroCad(), Err().Number);
        return true;
    }
    std::sort(ent.begin(), ent.end());
    return std::adjacent_find(ent.begin(), ent.end()) != ent.end();
}

// Each move puts the slot's entry at the place of the key its record now holds, as one change of
// the index, so running a move again, or back to the old key, follows the record whatever
// failed before. The caller marks the new number in the map first and frees the old one last.
bool MoverEntrada(int16_t tipo, int32_t slot) {
    int32_t pos = 0;
    if (!MoverIndPac(tipo, slot, pos, true)) return false;
    if (OrdLista == tipo) PosLista = pos;
    return true;
}

// The moves a save makes: those tried, in order, so that a failed save takes back exactly
// those.
struct Movimentos {
    bool numero = false, nome = false, sobrenome = false;
};

// Each index a save moves, read and placed before the save writes anything: as read, and with
// the slot's entry at the place of the card's keys.
struct Plano {
    std::vector<int32_t> antes[3], depois[3];
    int32_t pos[3] = {0, 0, 0};
};

// False, with Err() and ArqErroCad(), when an index or a key could not be read.
bool PlanejarMovimentos(const RegCad& novo, int32_t slot, const Movimentos& m, Plano& p) {
    const bool mover[3] = {m.numero, m.nome, m.sobrenome};
    // The keys as the record will hold them once written.
    const ChaveCad chave = ChaveDe(RegCad::ler(novo.grv()));
    for (int16_t t = IndNrCad; t <= IndSobrenome; ++t) {
        if (!mover[t]) continue;
        if (!LerIndTodo(t, p.antes[t])) return false;
        p.depois[t] = p.antes[t];
        if (!MoverNaLista(t, slot, chave, p.depois[t], p.pos[t])) return false;
    }
    return true;
}

// A planned move written: only what changes.
bool MoverPlanejado(const Plano& p, int16_t tipo) {
    if (!RegravarInd(GetExtIndCad(tipo), p.antes[tipo], p.depois[tipo])) return false;
    if (OrdLista == tipo) PosLista = p.pos[tipo];
    return true;
}

// Every file the save writes after its first change can be written; the first the system
// refuses is told (the map, written first, tells its own refusal).
bool ArqsGravaveis(const Movimentos& m) {
    QStringList arqs{DirDados + "ZUVID.DAT"};
    if (m.numero) arqs << GetArqIndCad("ICD");
    if (m.nome) arqs << GetArqIndCad("INM");
    if (m.sobrenome) arqs << GetArqIndCad("ISN");
    const QString recusado = PrimeiroArqRecusado(arqs);
    if (recusado.isEmpty()) return true;
    MsgArqSobras(recusado, Err().Number);
    Err().Clear();
    return false;
}

// How a failed save left the files.
struct Falha {
    QString arq;               // the first file that failed (its error in Err())
    bool desfeito = true;      // the record and the moves taken back
    ErroVB erroRegistro;       // why the record could not be put back
    RegCad registro;           // what the slot's record holds (as before when put back)
    bool lido = true;          // and whether it could be read to tell
    bool mapaDesfeito = true;  // the new number's mark taken back, or none made
    ErroVB erroMapa;           // why not (clear after a busy map the user gave up on)
};

// A new number's mark in the map, the record, the index entries, then the old number freed in
// the map: a record that cannot be written leaves the indexes untouched, and an index that
// cannot be written takes the record and the moves back, so the indexes and the record always
// tell the same; the map frees a number only once nothing holds it, and the old number only as
// the record held it. False when the save failed; Err() then holds the first failure and falha
// the rest. A new number whose mark could not be taken back stays marked, unused, until the
// re-ordering; a record that could not be put back keeps the new number and its mark, and so
// does one that cannot even be read back.
bool GravarEMover(EstadoFicha& f, const RegCad& antigo, int32_t slot, const Movimentos& m, const Plano& plano,
                  int32_t nr, Falha& falha) {
    const QString fre = DirDados + "ZUVID.FRE";
    falha = Falha{};
    falha.registro = antigo;
    auto falhou = [&](const QString& arq) {
        falha.arq = arq;
        return false;
    };
    const bool marca = m.numero && nr != antigo.NrCd;
    // The new number is marked in the map before the record holds it: a stop between the two
    // leaves a number marked and unused, never one in use and free for the next inclusion.
    if (m.numero && !GrvNrCadFre(nr, slot)) return falhou(fre);
    // The record put back (tried with volta), then the new number's mark given back unless the
    // record still holds it; Err() stays the first failure.
    auto desfazer = [&](const std::function<bool()>& volta) {
        const ErroVB erro = Err();
        Err().Clear();
        falha.desfeito = volta();
        if (!falha.desfeito) {
            falha.erroRegistro = Err();
            Err().Clear();
            falha.lido = LerRegCad(slot, falha.registro);
        }
        Err().Clear();
        // A record that cannot be read may hold the new number: its mark stays.
        if (marca && falha.lido && falha.registro.NrCd != nr) {
            falha.mapaDesfeito = GrvNrCadFre(nr, 0);
            if (!falha.mapaDesfeito) falha.erroMapa = Err();
        }
        Err() = erro;
    };
    if (!GrvFicha(f, slot)) {
        falhou(DirDados + "ZUVID.DAT");
        // A write cut short must not leave half a record.
        desfazer([&] { return LerRegCad(slot).grv() == antigo.grv() || GrvRegCad(slot, antigo); });
        return false;
    }
    // The moves tried so far: the one that failed is taken back too.
    Movimentos feitos;
    feitos.numero = m.numero;
    bool ok = !m.numero || MoverPlanejado(plano, IndNrCad) || falhou(GetArqIndCad("ICD"));
    feitos.nome = ok && m.nome;
    ok = ok && (!m.nome || MoverPlanejado(plano, IndNome) || falhou(GetArqIndCad("INM")));
    feitos.sobrenome = ok && m.sobrenome;
    ok = ok && (!m.sobrenome || MoverPlanejado(plano, IndSobrenome) || falhou(GetArqIndCad("ISN")));
    // Last, the old number: every failure before leaves it marked for the record that holds it.
    const int32_t velho = antigo.NrCd;
    ok = ok && (!m.numero || velho < 1 || velho > kMaxNrCad || velho == nr || GrvNrCadFre(velho, 0) || falhou(fre));
    if (ok) return true;
    // Back to the record as it was, each entry tried back to its old key, then the new number's
    // mark.
    desfazer([&] {
        bool volta = GrvRegCad(slot, antigo);
        const ErroVB erro = Err();
        if (feitos.numero) volta = MoverEntrada(IndNrCad, slot) && volta;
        if (feitos.nome) volta = MoverEntrada(IndNome, slot) && volta;
        if (feitos.sobrenome) volta = MoverEntrada(IndSobrenome, slot) && volta;
        Err() = erro;
        return volta;
    });
    return false;
}

// The record's number, name and surname become the card's: the next save is judged against them.
void AdotarRegistro(EstadoFicha& f, const RegCad& r) {
    if (r.NrCd >= 1 && r.NrCd <= kMaxNrCad) {
        f.NrCadAnt = r.NrCd;
        f.NrSubstituido = false;
    }
    f.NomeAnt = RTrimBr(r.NomC);
    f.SobrAnt = RTrimBr(r.Sobr);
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
    if (nr != f.NrCadAnt || f.Refazer) VerifNrCadExiste(nr, estado, slot);
    if (nome.compare(f.NomeAnt, Qt::CaseInsensitive) != 0) VerifNomeDuplicado(nome, estado, slot);
    if (estado == -1) return FimFicha::Fica;
    if (estado == 1) {
        if (slot < 1) {
            MsgCadastroDanificado();
        } else {
            TravaIndCad trava;
            if (!trava.Obter()) return FimFicha::Fica;
            const Slot estadoSlot = OlharSlot(slot);
            if (estadoSlot == Slot::NaoLido) {
                // Nothing is known of the slot: the card stays as it is, for the next OK.
                const int32_t erro = Err().Number;
                trava.Liberar();
                MsgArqSobras(ArqErroCad(), erro);
                Err().Clear();
                return FimFicha::Fica;
            }
            if (estadoSlot == Slot::SemPaciente) {
                // Deleted at another workstation: nothing of the card has a place to go.
                trava.Liberar();
                MsgLin[1] = TradTxtMod(U("Este paciente não está mais no Cadastro."));
                MsgLin[2] = TxtNaoTraduzir((f.NrCadAnt != 0 ? "[" + QString::number(f.NrCadAnt) + "]  " : QString()) +
                                           f.NomeAnt);
                Msg("1", 2, "OK");
                LiberarProxNrCad(f, nr);
                return FimFicha::Fecha;
            }
            // A read that fails stops the save before anything is written: the file's error, and
            // the card stays as it is, for the next OK.
            auto naoLido = [&] {
                const int32_t erro = Err().Number;
                trava.Liberar();
                MsgArqSobras(ArqErroCad(), erro);
                Err().Clear();
                return FimFicha::Fica;
            };
            const bool novoNr = nr != f.NrCadAnt || f.NrSubstituido || f.Refazer;
            bool tomado = false;
            if (novoNr && !NrTomadoPorOutro(nr, slot, tomado)) return naoLido();
            if (tomado) {
                trava.Liberar();
                MsgLin[1] = TradTxtMod(U("O Nº Cadastro "), QString::number(nr), U(" já existe."));
                Msg("3", 1, "OK");
                return FimFicha::Fica;
            }
            Movimentos m;
            m.numero = novoNr;
            m.nome = nome != f.NomeAnt || f.Refazer;
            // ISN is keyed by surname and name: a change of either re-sorts it.
            m.sobrenome = m.nome || sobr != f.SobrAnt;
            // A file the system refuses to write stops the save before its first change.
            if (!ArqsGravaveis(m)) {
                trava.Liberar();
                return FimFicha::Fica;
            }
            RegCad antigo;
            Plano plano;
            if (!LerRegCad(slot, antigo) || !PlanejarMovimentos(f.reg, slot, m, plano)) return naoLido();
            Falha falha;
            const bool gravou = GravarEMover(f, antigo, slot, m, plano, nr, falha);
            trava.Liberar();
            if (!gravou) {
                // The card stays open with the edits: OK tries again once the cause is gone. A
                // busy number map the user gave up on was told already. What the record now
                // holds is told as it is.
                if (Err().Number != 0) MsgArqSobras(falha.arq, Err().Number);
                const bool marcou = m.numero && nr != antigo.NrCd;
                if (!falha.lido && marcou)
                    MsgNrReservado(nr, falha.erroRegistro, DirDados + "ZUVID.DAT");
                else if (falha.registro.NrCd == nr && marcou)
                    MsgNrNoRegistro(nr, falha.erroRegistro);
                else if (!falha.mapaDesfeito)
                    MsgNrReservado(nr, falha.erroMapa, DirDados + "ZUVID.FRE");
                if (!falha.desfeito) MsgCadastroDanificado();
                // What the record holds now is the card's own: the next OK saves it as a new
                // save of that record would.
                f.Refazer = true;
                if (falha.lido) AdotarRegistro(f, falha.registro);
                return FimFicha::Fica;
            }
            // A save made again after a failed one: its entries are in place; any slot an index
            // still lists twice is another's, which only the re-ordering mends.
            if (f.Refazer && (ListaRepetida(IndNrCad) || ListaRepetida(IndNome) || ListaRepetida(IndSobrenome)))
                MsgCadastroDanificado();
            f.NrCadAnt = nr;
            f.NomeAnt = nome;
            f.SobrAnt = sobr;
            f.NrSubstituido = false;
            f.Refazer = false;
        }
    }
    LiberarProxNrCad(f, nr);
    return FimFicha::Fecha;
}

}  // namespace lumeno
