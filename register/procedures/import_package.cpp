#include "register/procedures/import_package.h"

#include <QDir>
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

// The package's tracing of an exam (base without extension) read whole, with the templates of its
// type that name its placed structures: without them it would come in without its structures.
// False when a file is there and could not be read whole (said).
bool LerTracadoPacote(const QString& de, int16_t tipo, TracadoExame& tra, QStringList& nomes) {
    if (LerArqEstrut(tipo).falhou) return false;
    nomes = NomesEstruturas();
    return !LerArqTra(de, tra, nomes).falhou;
}

// The tracing read from the package written over both of the patient's files, an empty part
// deleted, so none of the old tracing is left (the package's damage is not the patient's file's).
bool GravarTracadoPacote(const QString& para, TracadoExame& tra, const QStringList& nomes) {
    tra.ArqDanificado.clear();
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

// The last file error, or a plain I/O error when the layer left none.
int32_t ErroAtual() { return Err().Number != 0 ? Err().Number : ErroNr::ErroES; }

// A write of the import that failed: the file and the reason. Always false.
bool FalhaArq(const QString& arq, int32_t erro = 0) {
    MsgArqSobras(arq, erro != 0 ? erro : ErroAtual());
    return false;
}

// A file of the slot that must go before the package's is put in; told when it stays.
bool Apagar(const QString& arq) {
    Err().Clear();
    return ApagarArqVerificado(arq) || FalhaArq(arq);
}

void MsgNaoImportado() {
    MsgLin[1] = TradTxtFrm(U("O paciente não foi importado."));
    Msg("3", 1, "OK");
}

// The record is in (and with reordenar an index was left behind), but not all of the
// package: said after the file's message.
void MsgImportacaoIncompleta(bool gravado, bool reordenar) {
    int n = 0;
    MsgLin[++n] = gravado
                      ? TradTxtFrm(U("Os dados do paciente foram gravados, mas a sua importação não foi concluída."))
                      : TradTxtFrm(U("A importação do paciente não foi concluída."));
    if (reordenar) MsgLin[++n] = TradTxtFrm(U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema."));
    Msg("3", n, "OK");
}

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

bool ImpImgPac(const QString& pasta, int32_t slot) {
    const OperacaoEmCurso operacao;
    const QString p = GetDirPac(DirDados, slot);
    const QString s = StrSlot(slot);
    const QString img = DirDados + "ZUVID.IMG";
    int16_t nr = 0;
    Err().Clear();
    if (!AbrirArqShared(img, nr, kTamImgNomeData)) return FalhaArq(img);
    const bool completado = CompletarImgCad(nr, slot);
    const ErroVB erro = Err();
    FecharArq(nr);
    // A fill that failed with no error left was stopped by KVIMG.CNF's read, said there.
    if (!completado) return erro.Number == 0 ? false : FalhaArq(img, erro.Number);
    int16_t cont = 0;
    Err().Clear();
    if (!CopiarBlocoArq(pasta + "ZUVID.IMG", img, 1, slot, kTamImgNomeData, cont)) return FalhaArq(ArqErroCad());
    for (const char* ext : {"JPG", "BMP", "LA6"}) {
        for (const QString& n : ArqsImagem(p, s + "-??." + ext))
            if (!Apagar(p + n)) return false;
        for (const QString& n : ArqsImagem(pasta, QStringLiteral("00000-??.") + ext))
            if (!CopiarArqVerificado(pasta + n, p + s + n.mid(5))) {
                MsgCopiaFalhou(s + n.mid(5));
                return false;
            }
    }
    // The old images' reports go with them: a newer report beside another image would be shown for it.
    for (const QString& n : ArqsImagem(p, s + "-??.LAU"))
        if (!Apagar(p + n)) return false;
    return true;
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
        const int16_t tipo = static_cast<int16_t>((n - 1) / 5 + 1);
        const QString base = p + s + "-" + l;
        const QString baseDe = pasta + "00000-" + l;
        // The package's tracing is read whole before anything of the exam is replaced: one that
        // cannot be read leaves the patient's exam as it was.
        const bool comTracado = Filexist(baseDe + ".DAN") || Filexist(baseDe + ".TC6");
        TracadoExame tra;
        QStringList nomes;
        if (comTracado && !LerTracadoPacote(baseDe, tipo, tra, nomes)) {
            MsgCopiaFalhou(s + "-" + l);
            return false;
        }
        for (const QString& sep : {QStringLiteral("-"), QStringLiteral("!")}) {
            const QString de = pasta + "00000" + sep + l + ".JPG";
            const QString para = p + s + sep + l + ".JPG";
            // The copy is renamed over the old picture: a failed one keeps it.
            if (Filexist(de) && TamArq(de) > 0) {
                if (!CopiarArqVerificado(de, para)) {
                    MsgCopiaFalhou(s + sep + l + ".JPG");
                    return false;
                }
            } else if (!Apagar(para)) {
                return false;
            }
        }
        if (comTracado) {
            const bool ok = FnTracado() ? FnTracado()(baseDe, base, tipo) : GravarTracadoPacote(base, tra, nomes);
            if (!ok) {
                MsgCopiaFalhou(s + "-" + l);
                return false;
            }
        } else if (!Apagar(base + ".DAN") || !Apagar(base + ".TC6")) {
            return false;
        }
    }
    if (Filexist(pasta + "ZUVID.IEP")) {
        // Padded first, under the padding's lock: a record copied past the end would be left
        // to another workstation's padding.
        const QString iep = DirDados + "ZUVID.IEP";
        int16_t nr = 0;
        Err().Clear();
        const bool aberto = AbrirArqShared(iep, nr, kTamIep);
        const bool pronto = aberto && PadArqIep(nr, slot);
        const ErroVB erro = Err();
        FecharArq(nr);
        Err() = erro;
        if (!pronto) return FalhaArq(iep);
        int16_t cont = 0;
        Err().Clear();
        if (!CopiarBlocoArq(pasta + "ZUVID.IEP", iep, 1, slot, kTamIep, cont)) return FalhaArq(ArqErroCad());
    }
    return true;
}

namespace {

// Moves slot's entry of one list index to the place of the key its record now holds, the new
// entry before the old one goes; an index that does not hold it is left alone. False, with
// Err() set, when the index could not be written.
bool ReordenarIndice(int16_t tipo, int32_t slot) {
    int32_t pos = 0;
    if (MoverIndPac(tipo, slot, pos, false)) {
        if (OrdLista == tipo) PosLista = pos;
        return true;
    }
    return Err().Number == 0;
}

// Where the existing patient stands in the list's current order. False, with Err() and
// ArqErroCad(), when the index or a key could not be read: the position then means nothing.
bool PosicaoNaLista(int32_t slot, const RegCad& reg, int32_t& pos) {
    pos = 0;
    int16_t achou = 0;
    if (OrdLista == IndNrCad) return LocIndNrCad(reg.NrCd, IndNrCad, pos, achou);
    const bool lido = OrdLista == IndNome ? LocIndNome(reg.NomC.trimmed(), pos, achou)
                                          : LocIndSobrenome(reg.Sobr, reg.NomC.trimmed(), pos, achou);
    return lido && LocPosIndCad(slot, OrdLista, pos);
}

// Whether the slot still holds the patient the question named (agora read under the index
// lock): the package's name as the name index compares it, and the number the question
// showed, listed under that number. False when the number index could not be read.
bool AindaOPaciente(int32_t slot, const QString& nome, int32_t nr, const RegCad& agora, bool& ainda) {
    ainda = false;
    if (agora.NrCd <= 0 || agora.NrCd != nr || !NomeIgual(agora.NomC, nome)) return true;
    int32_t pos = 0, listado = 0;
    int16_t achou = 0;
    if (!LocIndNrCad(agora.NrCd, IndNrCad, pos, achou) || (achou && !LerIndCad(IndNrCad, pos, listado))) return false;
    ainda = achou && listado == slot;
    return true;
}

// The slot's byte of ZUVID.LKD, with one paced wait when another workstation holds it
// when esperar (fora: the message it then shows). A lock file the system refuses (erroLkd) or a lock the
// system cannot give is said as such, with the file and the reason.
bool TravarSlot(int16_t nrLkd, int32_t erroLkd, int32_t slot, bool esperar, const std::function<void()>& fora) {
    const QString lkd = DirRede + "ZUVID.LKD";
    if (nrLkd == 0) {
        FalhaArq(lkd, erroLkd);
        MsgNaoImportado();
        return false;
    }
    if (TravarReg(nrLkd, slot, false)) return true;
    if (esperar && Err().Number == ErroNr::Permissao) {
        SleepMs(PassoRetry());
        if (TravarReg(nrLkd, slot, false)) return true;
    }
    if (Err().Number != ErroNr::Permissao) {
        FalhaArq(lkd);
        MsgNaoImportado();
        return false;
    }
    fora();
    return false;
}

void MsgSemDados(const QString& pasta) {
    MsgLin[1] = "A pasta [" + TirarBarraDir(pasta).toUpper() + "] não contém dados de nenhum paciente.";
    Msg("2", 1, "OK");
}

}  // namespace

bool ImpDadosPacEstagio(const QString& estagio, const QString& pasta) {
    const QString dat = estagio + "ZUVID.DAT";
    QByteArray bytes;
    const Leitura lida = Filexist(estagio + "DSKKV-01.LBL") ? LerArqInteiro(dat, bytes) : Leitura::Ausente;
    if (lida == Leitura::Falhou) {
        // The package's record unread is no package without data: its error.
        MsgErroArq(dat);
        MsgNaoImportado();
        return false;
    }
    if (bytes.size() < kTamCad) {
        MsgSemDados(pasta);
        return false;
    }
    RegCad reg = RegCad::ler(bytes.left(kTamCad));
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
    Err().Clear();
    const int32_t erroLkd = AbrirArqShared(DirRede + "ZUVID.LKD", nrLkd, 1) ? 0 : ErroAtual();
    int32_t travado = 0;
    auto fim = [&](bool r) {
        if (travado) DestravarReg(nrLkd, travado, true);
        FecharArq(nrLkd);
        return r;
    };

    // The slot the name index lists for the package's name (s), 0 when none; the index lock
    // held by the caller. A file that cannot be read is told and nothing is imported: false.
    const auto buscar = [&](RegCad& achado, int32_t& s) {
        s = 0;
        int32_t pos = 0;
        int16_t achou = 0;
        Err().Clear();
        bool lido = LocIndNome(nome, pos, achou);
        if (FnAposBusca()) FnAposBusca()();
        lido = lido && (!achou || LerIndCad(IndNome, pos, s)) && (s <= 0 || LerRegCad(s, achado));
        if (!lido) {
            s = 0;
            FalhaArq(ArqErroCad());
            MsgNaoImportado();
        }
        return lido;
    };
    int32_t e = 0;
    RegCad existente;
    {
        // The search and the slot it found read under the index lock: an inclusion or a
        // deletion at another workstation between the two would give the neighbour's slot.
        TravaIndCad trava;
        if (!trava.Obter() || !buscar(existente, e)) return fim(false);
    }
    QString resposta;
    const auto perguntarExistente = [&] {
        MsgLin[1] = "O Paciente " + StrLng(existente.NrCd) + " - " + nome + " já existe no Cadastro.";
        MsgLin[2] = "Você deseja Substituir os dados sobre o paciente já existente";
        MsgLin[3] = "ou deseja incluir como se fosse um novo paciente.";
        Msg("2", 3, "Substituir,Incluir,Cancelar");
        resposta = Resposta;
    };
    if (e > 0) {
        perguntarExistente();
    } else {
        MsgLin[1] = "Você vai incluir no cadastro o paciente";
        MsgLin[2] = nome;
        Msg("2", 2, "Incluir,Cancelar");
        resposta = Resposta;
    }

    int32_t slot = 0;
    if (resposta == "Incluir") {
        // A name not listed at the search is looked up again under the inclusion's lock: another
        // workstation may have imported the same patient since. The question of a listed patient
        // is then asked.
        bool procurar = e == 0, listadoAgora = false;
        // The new slot's byte before the patient is listed, held until the files are in:
        // no other workstation opens or deletes a patient half imported.
        const auto travar = [&](int32_t novo) {
            if (procurar) {
                procurar = false;
                if (!buscar(existente, e)) return false;
                if (e > 0) {
                    listadoAgora = true;
                    return false;
                }
            }
            if (!TravarSlot(nrLkd, erroLkd, novo, true, [] {
                    MsgLin[1] = "O Cadastro de Pacientes está sendo alterado por outro terminal.";
                    MsgLin[2] = "O paciente não foi importado.";
                    Msg("6", 2, "OK");
                }))
                return false;
            travado = novo;
            return true;
        };
        int32_t nr = 0;
        if (!IncluirPacCad(reg, slot, nr, travar)) {
            // Listed since the search: the inclusion wrote nothing.
            if (!listadoAgora) return fim(false);
            perguntarExistente();
            if (resposta == "Incluir" && !IncluirPacCad(reg, slot, nr, travar)) return fim(false);
        }
    }
    if (resposta == "Substituir") {
        if (!TravarSlot(nrLkd, erroLkd, e, false, [] {
                MsgLin[1] = "Este Paciente está em edição por outro usuário.";
                MsgLin[2] = "Aguarde até que a edição do Paciente seja finalizada.";
                Msg("6", 2, "OK");
            }))
            return fim(false);
        travado = e;
        TravaIndCad trava;
        if (!trava.Obter()) return fim(false);
        slot = e;
        // While the question was open another workstation may have deleted the patient, or
        // given the slot to someone else.
        RegCad agora;
        bool ainda = false;
        Err().Clear();
        if (!LerRegCad(slot, agora) || !AindaOPaciente(slot, nome, existente.NrCd, agora, ainda)) {
            FalhaArq(ArqErroCad());
            MsgNaoImportado();
            return fim(false);
        }
        if (!ainda) {
            MsgLin[1] =
                "O Paciente " + StrLng(existente.NrCd) + " - " + nome + " foi alterado ou excluído por outro usuário.";
            MsgLin[2] = "O paciente não foi importado.";
            Msg("6", 2, "OK");
            return fim(false);
        }
        existente = agora;
        reg.NrCd = existente.NrCd;
        // Read before the record is written, as every other read of the change.
        int32_t pos = 0;
        Err().Clear();
        if (!PosicaoNaLista(slot, existente, pos)) {
            FalhaArq(ArqErroCad());
            MsgNaoImportado();
            return fim(false);
        }
        PosLista = pos;
        Err().Clear();
        if (!GrvRegCad(slot, reg)) {
            // A write cut short must not leave half a record.
            const int32_t erro = ErroAtual();
            const auto comoEra = [&] { return LerRegCad(slot).grv() == existente.grv(); };
            const bool desfeito = comoEra() || GrvRegCad(slot, existente) || comoEra();
            FalhaArq(DirDados + "ZUVID.DAT", erro);
            if (desfeito)
                MsgNaoImportado();
            else
                MsgImportacaoIncompleta(false, true);
            return fim(false);
        }
        // A key that changes moves the entry, and the list position with it. An index that
        // cannot be written stays behind until the checkup's re-ordering.
        Err().Clear();
        if (reg.NomC != existente.NomC && !ReordenarIndice(IndNome, slot)) {
            FalhaArq(ArqErroCad());
            MsgImportacaoIncompleta(true, true);
            return fim(false);
        }
        Err().Clear();
        if ((reg.Sobr != existente.Sobr || reg.NomC != existente.NomC) && !ReordenarIndice(IndSobrenome, slot)) {
            FalhaArq(ArqErroCad());
            MsgImportacaoIncompleta(true, true);
            return fim(false);
        }
    } else if (resposta != "Incluir") {
        return fim(false);
    }

    // The images and exams stop at the first file that cannot be written, after its message.
    const bool arquivos = ImpImgPac(estagio, slot) && ImpExamesPac(estagio, slot, 0, true);
    if (FnLista()) FnLista()();
    if (!arquivos) MsgImportacaoIncompleta(true, false);
    return fim(arquivos);
}

namespace {

// The package chooser (ImpExp) for reading, opened at the remembered folder and zip choice with
// its caption and the packages it lists. False when the user cancelled; else the folder chosen
// (ending with "/"), the zip choice and the file; lembrar false when IMPEXP.CNF is there and could
// not be read (said): the choice is then not written over it.
bool EscolherPacote(const QString& titulo, const QString& padrao, QString& pasta, int16_t& zip, QString& arq,
                    bool& lembrar) {
    int16_t escolha = 0;
    lembrar = LerImpExpCnf(pasta, escolha);
    ParmStr[0] = titulo;
    ParmStr[1] = pasta;
    ParmInt[1] = escolha;
    ParmLng[2] = 0;
    ParmStr[3] = "Ler";
    ParmStr[4] = padrao;
    AbrirImpExp();
    if (ParmStr[0] != "OK") return false;
    pasta = AddBarraDir(ParmStr[1]);
    zip = ParmInt[1];
    arq = ParmStr[2];
    return true;
}

}  // namespace

void ImpTodosDadosPac() {
    QString pasta, arq;
    int16_t zip = 0;
    bool lembrar = false;
    if (!EscolherPacote(TradTxtMod("Importar todos os Dados de um Paciente"), "KV-CAD*.ZIP", pasta, zip, arq, lembrar))
        return;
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
    if (lembrar) GrvImpExpCnf(pasta, zip);
    ImpDadosPacEstagio(estagio.Caminho(), pasta);
}

bool ImportarExamesPacote(int32_t slot, bool editavel, const ProgressoFn& progresso,
                          const std::function<bool()>& antesDeCopiar) {
    QString pasta, arq;
    int16_t zip = 0;
    bool lembrar = false;
    if (!EscolherPacote(TradTxtMod("Importar Traçados Cefalométrico e Facial"), "KV-TRA*.ZIP", pasta, zip, arq,
                        lembrar))
        return false;
    if (lembrar) GrvImpExpCnf(pasta, zip);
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
