#include "app/data_folder.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "app/CnfKdd.h"
#include "app/exit.h"
#include "base/binfields.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/retry.h"
#include "base/translation.h"
#include "kit/utils.h"

namespace lumeno {
namespace {
int32_t g_erroSonda = 0;

// Creates a probe of our own inside the folder and removes it; the error number of a
// failed creation (75 for a folder that cannot be written), 0 otherwise.
int32_t SondarPasta(const QString& dir) {
    if (g_erroSonda != 0) return g_erroSonda;
    int32_t erro = 0;
    const QString real = CaminhoReal(AddBarraDir(dir), &erro);
    if (erro != 0) return erro;
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        const QString sonda =
            real + QStringLiteral("LIXO%1.TMP").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        const QByteArray nome = QFile::encodeName(sonda);
        const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return ErroDeErrno(errno);
        }
        ::close(fd);
        ::unlink(nome.constData());
        return 0;
    }
    return 0;
}
}  // namespace

void SetErroSondaDrive(int32_t erro) { g_erroSonda = erro; }

QString PresetDirDados(int16_t idioma) {
    if (idioma == 0) return DirProg + "DADOS/";
    if (idioma == 1) return DirProg + "DATOS/";
    return {};
}

bool DirDadosValido(const QString& dir) {
    if (dir.isEmpty()) return false;
    if (!DirGravavel(dir)) return false;
    return Filexist(dir + "ZUVID.DAT");
}

QString VersaoDat(const QString& dir) {
    const QString arq = (dir.isEmpty() ? DirDados : dir) + "VERSAO.DAT";
    QByteArray dados;
    if (LerArqInteiro(arq, dados) == Leitura::Falhou) MsgErroArq(arq);
    QString linha;
    LeitorTxt(dados).LerLinha(linha);
    return linha;
}

bool PastaDadosAceita(const QString& dir) {
    for (const char* ext : {"ICD", "INM", "ISN", "DAT"})
        if (!Filexist(dir + "ZUVID." + ext)) return false;
    return VersaoDat(dir).left(5) == "VL-6.";
}

int32_t LerTotPacientes(const QString& dir) {
    // A count that could not be read is said, never shown as a number.
    const QString arq = dir + "ZUVID.INM";
    int16_t nr = 0;
    if (!AbrirArqShared(arq, nr, 4)) {
        if (Err().Number != ErroNr::NaoEncontrado) MsgErroArq(arq);
        return -1;
    }
    Err().Clear();
    const int64_t tam = TamArqAberto(nr);
    const QByteArray b = tam >= 4 ? GetBytes(nr, 1, 4, tam) : QByteArray();
    const bool falhou = Err().Number != 0;
    FecharArq(nr);
    if (falhou) MsgErroArq(arq);
    return b.size() == 4 && !falhou ? GetLE<int32_t>(b.constData()) : -1;
}

bool VerifDriveGravavel(const QString& dir) {
    if (SondarPasta(dir) != ErroNr::AcessoNegado) return true;
    MsgLin[1] = TradTxtMod("Não foi possível estabelecer a conexão com o drive [", dir, "].");
    MsgLin[2] = TradTxtMod("O Hard Disk do Servidor não pode estar compartilhado somente para leitura.");
    MsgLin[3] = TradTxtMod("1) Vá até o servidor e abra o Windows Explorer.");
    MsgLin[4] = TradTxtMod("2) Clique sobre o Hard Disk compartilhado.");
    MsgLin[5] = TradTxtMod("3) Clique no Menu ARQUIVO, opção PROPRIEDADES.");
    MsgLin[6] = TradTxtMod("4) Escolha o ítem COMPARTILHAMENTO, e marque Tipo de Acesso: COMPLETO.");
    MsgLin[7] = TradTxtMod("5) Clique OK e reinicialize o servidor.");
    Msg("3", 7, "Sair");
    SairPrograma();
    return false;
}

void IniciarDirDados() {
    if (!DirDadosAceito) DirDados = PresetDirDados(NumIdioma);
    DirRede = DirDados + "REDE/";
    // The folder in its real case: on Linux an upper-cased path names another folder.
    SetCntDados(TradTxtFrm("Dados: ") + TirarBarraDir(CaminhoReal(DirDados)));
    if (!DirDados.isEmpty() && !VerifDriveGravavel(DirDados)) return;
    if (!DirDadosValido(DirDados)) {
        MsgLin[1] = TradTxtMod("O diretório de Dados [", DirDados, "] não existe, ou não é");
        MsgLin[2] = TradTxtMod("um diretório de dados próprio do ", TitProduto);
        MsgLin[3] = TradTxtMod("Por favor, escolha um novo diretório de dados.");
        Msg("3", 3, "OK");
        DirDados = DirProg + "DADOS";
        FrmEditavel = -1;
        if (!CnfKddAberto()) AbrirCnfKdd();
        if (FlagSaindo) return;
    }
    HookDirDados(0);
}

void LerCnfEdicao() {
    for (auto& l : LinhasCnfEdicao) l.clear();
    NomeCli.clear();
    const QString arq = DirDados + CodEdicao + ".CNF";
    QByteArray dados;
    // Held by another workstation: tried once a second; a file that could not be read is said and
    // its texts stay empty.
    const Leitura l = LerArqInteiro(arq, dados, true);
    if (l == Leitura::Falhou) MsgErroArq(arq);
    if (l != Leitura::Lida) return;
    // A short file leaves the lines it lacks empty, and says so; the file stays as it is.
    LeitorTxt r(dados);
    int lidas = 0;
    while (lidas < 11 && r.LerLinha(LinhasCnfEdicao[lidas + 1])) ++lidas;
    NomeCli = LinhasCnfEdicao[1];
    if (lidas < 11) {
        MsgLin[1] = TradTxtMod("O arquivo [", arq, "] está incompleto.");
        MsgLin[2] = TradTxtMod("Os dados do consultório que faltam ficam em branco.");
        Msg("3", 2, "OK");
    }
}

}  // namespace lumeno
