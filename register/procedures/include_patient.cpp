#include "register/procedures/include_patient.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/save_file.h"
#include "base/text.h"
#include "base/translation.h"
#include "images/data/image_register.h"
#include "register/data/free_numbers.h"
#include "register/data/patient_file.h"
#include "register/data/patient_folders.h"
#include "register/data/patient_index.h"

namespace lumeno {
namespace {

constexpr int kTamRegIep = 20;    // ZUVID.IEP: skeletal ages

std::vector<LimpezaSlotFn>& Limpezas() {
    static std::vector<LimpezaSlotFn> v;
    return v;
}

// The last file error, or a plain I/O error when the layer left none.
int32_t ErroAtual() { return Err().Number != 0 ? Err().Number : ErroNr::ErroES; }

struct BlocoSlot {
    QString nome;
    int tam;
    QByteArray vazio;
};

// The per-slot block files of the data folder (record number = slot).
std::vector<BlocoSlot> BlocosSlot() {
    return {{"ZUVID.IMG", kTamImgNomeData, ImgNomeDataVazio().Bytes()},
            {"ZUVID.IEP", kTamRegIep, QByteArray(kTamRegIep, '\0')}};
}

// The slot's record of a block file, or the part of it that a file cut inside it holds,
// written blank. With pasta, a record that is not blank is first copied there under the
// file's name, and blanked only once its copy is written. 0, or the error number with
// falhou naming the file that could not be read, copied or written.
int32_t LimparBloco(const BlocoSlot& b, int32_t slot, const std::function<QString()>* pasta, QString& falhou) {
    falhou = DirDados + b.nome;
    const int64_t ini = static_cast<int64_t>(slot - 1) * b.tam;
    if (slot < 1 || TamArq(falhou) <= ini) return 0;
    int16_t nr = 0;
    if (!AbrirArqShared(falhou, nr, 0)) return ErroAtual();
    const int64_t tem = std::min<int64_t>(b.tam, TamArqAberto(nr) - ini);
    int32_t erro = 0;
    if (tem > 0) {
        const QByteArray reg = GetBytes(nr, ini + 1, static_cast<int32_t>(tem));
        const QByteArray vazio = b.vazio.left(tem);
        if (reg.size() != tem) {
            erro = ErroAtual();
        } else if (reg != vazio) {
            if (pasta) {
                const QString copia = (*pasta)() + b.nome;
                if (const int32_t e = GravarArqSeguro(copia, reg); e != 0) {
                    falhou = copia;
                    erro = e;
                }
            }
            if (erro == 0 && !PutBytes(nr, ini + 1, vazio)) erro = ErroAtual();
        }
    }
    FecharArq(nr);
    return erro;
}

// Line 1 (when given) and "O paciente não foi incluído.".
void MsgNaoIncluido(const QString& linha1 = {}) {
    int n = 0;
    if (!linha1.isEmpty()) MsgLin[++n] = TradTxtMod(linha1);
    MsgLin[++n] = TradTxtMod(QString::fromUtf8("O paciente não foi incluído."));
    Msg("3", n, "OK");
}

}  // namespace

void MsgArqSobras(const QString& path, int32_t erro) {
    MsgLin[1] = MsgErroVB(erro);
    MsgLin[2] = TxtNaoTraduzir(path);
    Msg("3", 2, "OK");
}

void RegistrarLimpezaSlot(LimpezaSlotFn fn) { Limpezas().push_back(std::move(fn)); }

bool ArqDoSlot(const QString& nome, int32_t slot) {
    const QString s = StrSlot(slot);
    return (nome.size() > s.size() && nome.startsWith(s, Qt::CaseInsensitive) &&
            (nome[s.size()] == '-' || nome[s.size()] == '!' || nome[s.size()] == '.')) ||
           nome.compare(GetArqFcl(slot), Qt::CaseInsensitive) == 0 ||
           nome.compare(GetArqFaf(slot), Qt::CaseInsensitive) == 0;
}

QString ArqOrcSlot(int32_t slot) { return CaminhoReal(DirDados + "KV-" + StrSlot(slot) + ".ORC"); }

bool ZerarBlocosSlot(int32_t slot) {
    bool ok = true;
    QString falhou;
    for (const BlocoSlot& b : BlocosSlot()) ok = LimparBloco(b, slot, nullptr, falhou) == 0 && ok;
    return ok;
}

bool GuardarSobrasSlot(int32_t slot, QString& pasta) {
    pasta.clear();
    const std::function<QString()> criar = [&]() {
        if (pasta.isEmpty()) {
            const QString base = DirDados + "SOBRAS/" + StrSlot(slot) + "-" + Agora().toString("yyyyMMdd-HHmmss");
            pasta = base + "/";
            for (int i = 2; QFileInfo::exists(pasta); ++i) pasta = base + "-" + QString::number(i) + "/";
            QDir().mkpath(pasta);
        }
        return pasta;
    };
    auto mover = [&](const QString& de, const QString& nome) {
        if (RenomearArqVerificado(de, criar() + nome)) return true;
        MsgArqSobras(de, Err().Number != 0 ? Err().Number : ErroNr::AcessoNegado);
        return false;
    };
    // Files of this slot only: 00003-40.JPG, 00003!A.JPG, CAT00003.FCL; 00103-... stays.
    const QString dir = AddBarraDir(CaminhoReal(GetDirPac(DirDados, slot)));
    for (const QString& n : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (ArqDoSlot(n, slot) && !mover(dir + n, n)) return false;
    if (const QString orc = ArqOrcSlot(slot); QFileInfo(orc).isFile() && !mover(orc, QFileInfo(orc).fileName()))
        return false;
    for (const BlocoSlot& b : BlocosSlot()) {
        QString falhou;
        if (const int32_t erro = LimparBloco(b, slot, &criar, falhou); erro != 0) {
            MsgArqSobras(falhou, erro);
            return false;
        }
    }
    for (const LimpezaSlotFn& f : Limpezas())
        if (!f(slot, criar)) return false;
    return true;
}

bool IncluirPacCad(RegCad& reg, int32_t& slot, int32_t& nr, const std::function<bool(int32_t)>& tomarSlot) {
    slot = 0;
    nr = 0;
    TravaIndCad trava;
    if (!trava.Obter()) return false;

    // A file that cannot be read: its error, and nothing of the register written.
    auto naoLido = [] {
        MsgArqSobras(ArqErroCad(), ErroAtual());
        MsgNaoIncluido();
        return false;
    };
    int32_t novoNr = 0;
    Err().Clear();
    if (!GetProxNrCad(0, novoNr)) return naoLido();
    if (novoNr == 0) {
        MsgNaoIncluido(QString::fromUtf8("Não há Nº Cadastro livre entre 1 e 99999."));
        return false;
    }
    reg.NrCd = novoNr;
    // Before the slot is taken: its byte, every file the inclusion reads, its leftovers kept
    // aside and the number map. A refusal there leaves the slot free and nothing of the
    // register written.
    SlotCad s;
    bool mapaGravado = false;
    // The three lists as read, and with the new patient in its places.
    struct Lista {
        int16_t tipo;
        std::vector<int32_t> antes, depois;
        int32_t pos = 0;
    };
    Lista listas[3] = {{IndNome, {}, {}}, {IndSobrenome, {}, {}}, {IndNrCad, {}, {}}};
    // What a failed write after the map puts back: the number, the count or ZUVID.DEL, and
    // a reused slot's record. A length not read is never cut back to, and the count is the
    // one the slot was chosen by (read again, a register held elsewhere would read 0).
    QByteArray regAntes;
    int64_t tamAntes = -1;
    auto planejar = [&] {
        // The slot's record as it was, for a reused slot.
        if (s.reusado) {
            RegCad r;
            if (!LerRegCad(s.slot, r)) return false;
            regAntes = r.grv();
        }
        ChavesCad chaves;
        for (Lista& l : listas) {
            if (!LerIndTodo(l.tipo, l.antes)) return false;
            int16_t achou = 0;
            BuscarChave(l.tipo, l.antes, std::ref(chaves), ChaveDe(reg), l.pos, achou);
            if (!chaves.lidas()) return false;
            l.depois = l.antes;
            InserirNaLista(l.depois, l.pos, s.slot);
        }
        return true;
    };
    const auto antesDeTomar = [&](const SlotCad& achado) {
        s = achado;
        if (tomarSlot && !tomarSlot(s.slot)) return false;
        Err().Clear();
        if (!planejar()) return naoLido();
        // Whatever the slot still holds (a deleted patient's, or one past the count that a
        // re-ordering cut off) goes aside before the slot or the number is taken: a block that
        // cannot be kept and blanked would open as the new patient's, so the slot stays free
        // and nothing is written.
        if (QString pasta; !GuardarSobrasSlot(s.slot, pasta)) {
            MsgNaoIncluido();
            return false;
        }
        if (ArqCad cad; !s.reusado && cad.ok()) tamAntes = TamArqAberto(cad.nr());
        // The map first: a busy map the user gives up on leaves everything as it was.
        Err().Clear();
        if (!GrvNrCadFre(novoNr, s.slot)) {
            if (Err().Number != 0) {
                MsgArqSobras(DirDados + "ZUVID.FRE", Err().Number);
                GrvNrCadFre(novoNr, 0);  // a write cut inside the entry
                MsgNaoIncluido();
            }
            return false;
        }
        mapaGravado = true;
        Err().Clear();
        return true;
    };
    // A write failed once the number was taken: what was written taken back, the record's
    // write, which may have been cut part way, included. When one of those fails too, the
    // register is left damaged and says so: the re-ordering mends it.
    auto desfazer = [&](const QString& arq, bool tomado) {
        MsgArqSobras(arq, ErroAtual());
        QString falhou;
        auto volta = [&](bool ok, const QString& a) {
            if (!ok && falhou.isEmpty()) {
                falhou = a;
                MsgArqSobras(a, ErroAtual());
            }
            Err().Clear();
        };
        const QString dat = DirDados + "ZUVID.DAT";
        Err().Clear();
        if (tomado && s.reusado) {
            RegCad r;
            const RegCad antes = RegCad::ler(regAntes);
            volta(GrvRegCad(s.slot, antes) || (LerRegCad(s.slot, r) && r.grv() == regAntes), dat);
            volta(GrvIndCad(IndExcluidos, 0, s.qtdDel), GetArqIndCad("DEL"));
        } else if (tomado) {
            volta(GrvTotalCad(s.total), dat);
            // A record written in part past the end goes, so the length agrees with the count.
            if (tamAntes >= 0 && TamArq(dat) > tamAntes) volta(TruncArq(dat, tamAntes), dat);
        }
        volta(GrvNrCadFre(novoNr, 0), DirDados + "ZUVID.FRE");
        if (falhou.isEmpty()) {
            MsgNaoIncluido();
        } else {
            MsgLin[1] = TradTxtFrm(U("O seu Cadastro de Pacientes provavelmente está danificado."));
            MsgLin[2] = TradTxtFrm(U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema."));
            Msg("3", 2, "OK");
        }
        return false;
    };
    Err().Clear();
    if (AlocarRegCad(antesDeTomar) == 0) {
        // The slot could not be taken once the number was.
        if (mapaGravado) return desfazer(s.reusado ? GetArqIndCad("DEL") : DirDados + "ZUVID.DAT", false);
        // Without the count no slot is known to be free (a full register has had its message).
        if (s.slot == 0 && Err().Number != 0) return naoLido();
        return false;
    }

    // The record before the indexes, so that a list never shows a slot not yet written; the
    // number index last, so that a patient it lists has its name and surname entries.
    Err().Clear();
    if (!GrvRegCad(s.slot, reg)) return desfazer(DirDados + "ZUVID.DAT", true);
    // An index that cannot be written stops the inclusion there: the record holds the number,
    // in no list or only in the name lists, until the checkup's re-ordering lists it.
    bool listado = false;
    for (const Lista& l : listas) {
        Err().Clear();
        if (!RegravarInd(GetExtIndCad(l.tipo), l.antes, l.depois)) {
            MsgArqSobras(GetArqIndCad(GetExtIndCad(l.tipo)), ErroAtual());
            MsgLin[1] = listado ? TradTxtFrm(U("O paciente entrou nas listas, mas a sua inclusão não foi concluída."))
                                : TradTxtFrm(U("A inclusão do paciente não foi concluída."));
            MsgLin[2] = TradTxtFrm(U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema."));
            Msg("3", 2, "OK");
            return false;
        }
        listado = true;
        if (OrdLista == l.tipo) PosLista = l.pos;
    }
    slot = s.slot;
    nr = novoNr;
    return true;
}

}  // namespace lumeno
