#include "register/procedures/import_package.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/operation.h"
#include "base/paths.h"
#include "base/remembered_paths.h"
#include "base/retry.h"
#include "base/text.h"
#include "base/translation.h"
#include "images/data/image_register.h"
#include "platform/drives.h"
#include "register/data/name_compare.h"
#include "register/data/patient_file.h"
#include "register/data/patient_folders.h"
#include "register/data/patient_index.h"
#include "register/data/patient_record.h"
#include "register/procedures/export_package.h"
#include "register/procedures/include_patient.h"
#include "register/procedures/package_read.h"
#include "tracing/files/exam_slots.h"
#include "tracing/files/struct_templates.h"
#include "tracing/files/tracing_files.h"

namespace lumeno {

namespace {

constexpr int32_t kTamIep = 20;
constexpr int32_t kTamCad = 1024;

CopiarTracadoFn& FnTracado() {
    static CopiarTracadoFn fn;
    return fn;
}
std::function<void()>& FnLista() {
    static std::function<void()> fn;
    return fn;
}
std::function<void()>& FnAposBusca() {
    static std::function<void()> fn;
    return fn;
}

bool RegravarTracado(const QString& de, const QString& para, int16_t tipo) {
    LerArqEstrut(tipo);
    const QStringList nomes = NomesEstruturas();
    TracadoExame tra;
    LerArqTra(de, tra, nomes);
    return GrvArqTra(para, tra, nomes) == 0;
}

// FrmEditavel for the length of one import, restored on every way out.
class EditavelTemp {
public:
    EditavelTemp() : antes_(FrmEditavel) { FrmEditavel = -1; }
    ~EditavelTemp() { FrmEditavel = antes_; }

private:
    int16_t antes_;
};

QChar LetraExame(int16_t n) { return QChar(64 + n); }

bool Digito(QChar c) { return c >= '0' && c <= '9'; }

// The regular files of pasta matching a pattern whose 7th and 8th characters are digits.
QStringList ArqsImagem(const QString& pasta, const QString& padrao) {
    const QString real = AddBarraDir(CaminhoReal(pasta));
    QStringList r;
    for (const QString& n : EntradasCuringa(real, padrao)) {
        const QFileInfo fi(real + n);
        if (!fi.isFile() || fi.isSymLink() || n.size() < 8 || !Digito(n[6]) || !Digito(n[7])) continue;
        r << n;
    }
    r.sort();
    return r;
}

}  // namespace

void SetCopiarTracado(CopiarTracadoFn fn) { FnTracado() = std::move(fn); }
void SetAtualizarListaPac(std::function<void()> fn) { FnLista() = std::move(fn); }
void SetAposBuscaNome(std::function<void()> fn) { FnAposBusca() = std::move(fn); }

QString NomeExame(int16_t n) {
    static const char* tipos[] = {"Lateral", "Frontal", "Modelo", "Carpal", "Sorriso"};
    const int tipo = (n + 4) / 5;
    return QString::number((n - 1) % 5 + 1) + "º Exame " + (tipo >= 1 && tipo <= 5 ? tipos[tipo - 1] : "");
}

bool ExisteExame(const QString& pasta, int32_t slot, int16_t n) {
    const QString s = StrSlot(slot);
    const QChar l = LetraExame(n);
    for (const QString& nome : {s + "-" + l + ".JPG", s + "!" + l + ".JPG", s + "-" + l + ".DAN", s + "-" + l + ".TC6"})
        if (Filexist(pasta + nome)) return true;
    return false;
}

void ImpImgPac(const QString& pasta, int32_t slot) {
    const OperacaoEmCurso operacao;
    const QString p = GetDirPac(DirDados, slot);
    const QString s = StrSlot(slot);
    int16_t nr = 0;
    if (AbrirArqShared(DirDados + "ZUVID.IMG", nr, kTamImgNomeData)) {
        if (!CompletarImgCad(nr, slot)) MsgErro();
        FecharArq(nr);
    } else {
        MsgErro();
    }
    int16_t cont = 0;
    CopiarBlocoArq(pasta + "ZUVID.IMG", DirDados + "ZUVID.IMG", 1, slot, kTamImgNomeData, cont);
    for (const char* ext : {"JPG", "BMP", "LA6"}) {
        for (const QString& n : ArqsImagem(p, s + "-??." + ext)) ApagarArq(p + n);
        for (const QString& n : ArqsImagem(pasta, QStringLiteral("00000-??.") + ext))
            if (!CopiarArqVerificado(pasta + n, p + s + n.mid(5))) MsgCopiaFalhou(s + n.mid(5));
    }
    // The old images' reports go with them: a newer report beside another image would be shown for it.
    for (const QString& n : ArqsImagem(p, s + "-??.LAU")) ApagarArq(p + n);
}

bool ImpExamesPac(const QString& pasta, int32_t slot, int16_t perguntar, bool editavel) {
    if (!editavel) return false;
    const OperacaoEmCurso operacao;
    EditavelTemp editando;
    const QString p = GetDirPac(DirDados, slot);
    const QString s = StrSlot(slot);
    bool todos = false;
    bool sobrepor = false;
    for (int16_t n = 1; n <= 25; ++n) {
        if (!ExisteExame(pasta, 0, n)) continue;
        if (!todos && perguntar && ExisteExame(p, slot, n)) {
            MsgLin[1] = "O " + NomeExame(n) + " já existe no cadastro deste paciente.";
            MsgLin[2] = "Você deseja Sobrepor este exame assim mesmo ?";
            Msg("2", 2, "Não Sobrepor,Sobrepor,Todos,Cancelar");
            if (Resposta == "Não Sobrepor") sobrepor = false;
            else if (Resposta == "Sobrepor") sobrepor = true;
            else if (Resposta == "Todos") sobrepor = todos = true;
            else if (Resposta == "Cancelar") return false;
        } else {
            sobrepor = true;
        }
        if (!sobrepor) continue;
        const QChar l = LetraExame(n);
        for (const QString& sep : {QStringLiteral("-"), QStringLiteral("!")}) {
            const QString de = pasta + "00000" + sep + l + ".JPG";
            const QString para = p + s + sep + l + ".JPG";
            ApagarArq(para);
            if (Filexist(de) && TamArq(de) > 0 && !CopiarArqVerificado(de, para)) MsgCopiaFalhou(s + sep + l + ".JPG");
        }
        const QString base = p + s + "-" + l;
        ApagarArq(base + ".DAN");
        ApagarArq(base + ".TC6");
        const QString baseDe = pasta + "00000-" + l;
        if (Filexist(baseDe + ".DAN") || Filexist(baseDe + ".TC6")) {
            const int16_t tipo = static_cast<int16_t>((n - 1) / 5 + 1);
            const bool ok = FnTracado() ? FnTracado()(baseDe, base, tipo) : RegravarTracado(baseDe, base, tipo);
            if (!ok) MsgCopiaFalhou(s + "-" + l);
        }
    }
    if (Filexist(pasta + "ZUVID.IEP")) {
        // Padded first, under the padding's lock: a record copied past the end would be left
        // to another workstation's padding.
        int16_t nr = 0;
        const bool aberto = AbrirArqShared(DirDados + "ZUVID.IEP", nr, kTamIep);
        const bool pronto = aberto && PadArqIep(nr, slot);
        FecharArq(nr);
        int16_t cont = 0;
        if (!pronto) MsgErro();
        else CopiarBlocoArq(pasta + "ZUVID.IEP", DirDados + "ZUVID.IEP", 1, slot, kTamIep, cont);
    }
    return true;
}

namespace {

// Moves slot's entry of one list index to the place of the key its record now holds, the new
// entry before the old one goes; an index that does not hold it is left alone.
void ReordenarIndice(int16_t tipo, int32_t slot) {
    int32_t pos = 0;
    if (MoverIndPac(tipo, slot, pos, false) && OrdLista == tipo) PosLista = pos;
}

// Where the existing patient stands in the list's current order.
int32_t PosicaoNaLista(int32_t slot, const RegCad& reg) {
    int32_t pos = 0;
    int16_t achou = 0;
    if (OrdLista == IndNrCad) {
        LocIndNrCad(reg.NrCd, IndNrCad, pos, achou);
        return pos;
    }
    if (OrdLista == IndNome) LocIndNome(reg.NomC.trimmed(), pos, achou);
    else LocIndSobrenome(reg.Sobr, reg.NomC.trimmed(), pos, achou);
    LocPosIndCad(slot, OrdLista, pos);
    return pos;
}

// Whether the slot still holds the patient the question named (agora read under the index
// lock): the package's name as the name index compares it, and the number the question
// showed, listed under that number.
bool AindaOPaciente(int32_t slot, const QString& nome, int32_t nr, const RegCad& agora) {
    if (agora.NrCd <= 0 || agora.NrCd != nr || !NomeIgual(agora.NomC, nome)) return false;
    int32_t pos = 0;
    int16_t achou = 0;
    LocIndNrCad(agora.NrCd, IndNrCad, pos, achou);
    return achou && LerIndCad(IndNrCad, pos) == slot;
}

// The new slot's byte of ZUVID.LKD, with one paced wait when another workstation holds it.
bool TravarSlotNovo(int16_t nrLkd, int32_t slot) {
    if (nrLkd == 0) {
        MsgLin[1] = "Não foi possível abrir o arquivo [" + DirRede + "ZUVID.LKD].";
        MsgLin[2] = "O paciente não foi importado.";
        Msg("6", 2, "OK");
        return false;
    }
    if (TravarReg(nrLkd, slot, false)) return true;
    SleepMs(PassoRetry());
    if (TravarReg(nrLkd, slot, false)) return true;
    MsgLin[1] = "O Cadastro de Pacientes está sendo alterado por outro terminal.";
    MsgLin[2] = "O paciente não foi importado.";
    Msg("6", 2, "OK");
    return false;
}

void MsgSemDados(const QString& pasta) {
    MsgLin[1] = "A pasta [" + TirarBarraDir(pasta).toUpper() + "] não contém dados de nenhum paciente.";
    Msg("2", 1, "OK");
}

}  // namespace

bool ImpDadosPacEstagio(const QString& estagio, const QString& pasta) {
    const QString dat = estagio + "ZUVID.DAT";
    if (!Filexist(estagio + "DSKKV-01.LBL") || !Filexist(dat) || TamArq(dat) < kTamCad) {
        MsgSemDados(pasta);
        return false;
    }
    QByteArray bytes;
    {
        QFile f(CaminhoReal(dat));
        if (f.open(QIODevice::ReadOnly)) bytes = f.read(kTamCad);
    }
    if (bytes.size() < kTamCad) {
        MsgSemDados(pasta);
        return false;
    }
    RegCad reg = RegCad::ler(bytes);
    const QString nome = RTrimBr(reg.NomC);
    // The register's name rule: empty, or starting below "A" (a blank, a digit, a sign).
    if (nome < QStringLiteral("A")) {
        MsgLin[1] = "Nome [" + nome + "] fora do padrão.";
        MsgLin[2] = "O paciente não foi importado.";
        Msg("2", 2, "OK");
        return false;
    }

    CriarDirSemErro(DirRede);
    int16_t nrLkd = 0;
    AbrirArqShared(DirRede + "ZUVID.LKD", nrLkd, 1);
    int32_t travado = 0;
    auto fim = [&](bool r) {
        if (travado) DestravarReg(nrLkd, travado, true);
        FecharArq(nrLkd);
        return r;
    };

    int32_t e = 0;
    RegCad existente;
    {
        // The search and the slot it found read under the index lock: an inclusion or a
        // deletion at another workstation between the two would give the neighbour's slot.
        TravaIndCad trava;
        if (!trava.Obter()) return fim(false);
        int32_t pos = 0;
        int16_t achou = 0;
        LocIndNome(nome, pos, achou);
        if (FnAposBusca()) FnAposBusca()();
        if (achou) e = LerIndCad(IndNome, pos);
        if (e > 0) existente = LerRegCad(e);
    }
    if (e > 0) {
        MsgLin[1] = "O Paciente " + StrLng(existente.NrCd) + " - " + nome + " já existe no Cadastro.";
        MsgLin[2] = "Você deseja Substituir os dados sobre o paciente já existente";
        MsgLin[3] = "ou deseja incluir como se fosse um novo paciente.";
        Msg("2", 3, "Substituir,Incluir,Cancelar");
        if (Resposta == "Substituir") {
            if (nrLkd == 0 || !TravarReg(nrLkd, e, false)) {
                MsgLin[1] = "Este Paciente está em edição por outro usuário.";
                MsgLin[2] = "Aguarde até que a edição do Paciente seja finalizada.";
                Msg("6", 2, "OK");
                return fim(false);
            }
            travado = e;
        }
    } else {
        MsgLin[1] = "Você vai incluir no cadastro o paciente";
        MsgLin[2] = nome;
        Msg("2", 2, "Incluir,Cancelar");
    }

    int32_t slot = 0;
    if (Resposta == "Incluir") {
        // The new slot's byte before the patient is listed, held until the files are in:
        // no other workstation opens or deletes a patient half imported.
        const auto travar = [&](int32_t novo) {
            if (!TravarSlotNovo(nrLkd, novo)) return false;
            travado = novo;
            return true;
        };
        int32_t nr = 0;
        if (!IncluirPacCad(reg, slot, nr, travar)) return fim(false);
    } else if (Resposta == "Substituir") {
        TravaIndCad trava;
        if (!trava.Obter()) return fim(false);
        slot = e;
        // While the question was open another workstation may have deleted the patient, or
        // given the slot to someone else.
        const RegCad agora = LerRegCad(slot);
        if (!AindaOPaciente(slot, nome, existente.NrCd, agora)) {
            MsgLin[1] =
                "O Paciente " + StrLng(existente.NrCd) + " - " + nome + " foi alterado ou excluído por outro usuário.";
            MsgLin[2] = "O paciente não foi importado.";
            Msg("6", 2, "OK");
            return fim(false);
        }
        existente = agora;
        reg.NrCd = existente.NrCd;
        PosLista = PosicaoNaLista(slot, existente);
        if (!GrvRegCad(slot, reg)) return fim(false);
        // A key that changes moves the entry, and the list position with it.
        if (reg.NomC != existente.NomC) ReordenarIndice(IndNome, slot);
        if (reg.Sobr != existente.Sobr || reg.NomC != existente.NomC) ReordenarIndice(IndSobrenome, slot);
    } else {
        return fim(false);
    }

    ImpImgPac(estagio, slot);
    ImpExamesPac(estagio, slot, 0, true);
    if (FnLista()) FnLista()();
    return fim(true);
}

void ImpTodosDadosPac() {
    QString pasta;
    int16_t escolha = 0;
    LerImpExpCnf(pasta, escolha);
    ParmStr[0] = TradTxtMod("Importar todos os Dados de um Paciente");
    ParmStr[1] = pasta;
    ParmInt[1] = escolha;
    ParmLng[2] = 0;
    ParmStr[3] = "Ler";
    ParmStr[4] = "KV-CAD*.ZIP";
    AbrirImpExp();
    if (ParmStr[0] != "OK") return;
    pasta = AddBarraDir(ParmStr[1]);
    const int16_t zip = ParmInt[1];
    const QString arq = ParmStr[2];
    if (arq.isEmpty()) {
        MsgLin[1] = "Você não selecionou nenhum arquivo de paciente para importar.";
        Msg("2", 1, "OK");
        return;
    }
    PastaPacote estagio;
    if (!estagio.Ok()) {
        MsgCopiaFalhou(QDir::tempPath());
        return;
    }
    int16_t cancelado = 0;
    if (!ImpPacote(pasta, -1, arq, estagio.Caminho(), zip, cancelado) || cancelado) return;
    if (!Filexist(estagio.Caminho() + "DSKKV-01.LBL")) {
        MsgSemDados(pasta);
        return;
    }
    GrvImpExpCnf(pasta, zip);
    ImpDadosPacEstagio(estagio.Caminho(), pasta);
}

bool ImportarExamesPacote(int32_t slot, bool editavel, const ProgressoFn& progresso,
                          const std::function<bool()>& antesDeCopiar) {
    QString pasta;
    int16_t escolha = 0;
    LerImpExpCnf(pasta, escolha);
    ParmStr[0] = TradTxtMod("Importar Traçados Cefalométrico e Facial");
    ParmStr[1] = pasta;
    ParmInt[1] = escolha;
    ParmLng[2] = 0;
    ParmStr[3] = "Ler";
    ParmStr[4] = "KV-TRA*.ZIP";
    AbrirImpExp();
    if (ParmStr[0] != "OK") return false;
    pasta = AddBarraDir(ParmStr[1]);
    const int16_t zip = ParmInt[1];
    const QString arq = ParmStr[2];
    GrvImpExpCnf(pasta, zip);
    if (antesDeCopiar && !antesDeCopiar()) return false;
    PastaPacote estagio;
    if (!estagio.Ok()) return false;
    // A label file chosen names the first of numbered disks: every disk is read.
    const int16_t rotulos = zip == 0 && arq.endsWith(".LBL", Qt::CaseInsensitive) ? -1 : 0;
    int16_t cancelado = 0;
    if (!ImpPacote(pasta, rotulos, arq, estagio.Caminho(), zip, cancelado, progresso) || cancelado) return false;
    return ImpExamesPac(estagio.Caminho(), slot, -1, editavel);
}

}  // namespace lumeno
