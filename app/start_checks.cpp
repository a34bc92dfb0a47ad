/*
 * Checks the workstation and warns the user, in two groups. The font, date format, year and system
 * version checks show a message and run the exit procedure when they fail; they return false after
 * it because SairPrograma comes back when the end of the process has been replaced, so callers
 * must stop there. The others warn, ask or open the checkup, and the start goes on. Texts travel
 * through the shared MsgLin lines, which must be filled just before Msg is given their count, and
 * the answer is read from Resposta right after it.
 */
#include "app/start_checks.h"

#include <QDate>

#include "app/TBase.h"
#include "app/exit.h"
#include "base/clock.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/regional.h"
#include "base/retry.h"
#include "base/text.h"
#include "base/translation.h"
#include "kit/control_helpers.h"
#include "kit/form_registry.h"
#include "platform/sysinfo.h"
#include "register/procedures/form_opening.h"
#include "report/engine/cnf_pagina.h"

namespace lumeno {
namespace {
// Replacements for the system's answers; while one is empty, its check asks the platform.
std::function<double(const QString&)> g_espacoLivre;
std::function<bool(const QString&)> g_fonteExiste;
}  // namespace

void SetFonteExisteFn(std::function<bool(const QString&)> fn) { g_fonteExiste = std::move(fn); }

void SetEspacoLivreFn(std::function<double(const QString&)> fn) { g_espacoLivre = std::move(fn); }

bool VerifFonte(const QString& nome) {
    if (g_fonteExiste ? g_fonteExiste(nome) : FonteExiste(nome)) return true;
    MsgLin[1] = TradTxtMod("A fonte [", nome, "] não está disponível no Windows.");
    MsgLin[2] = TradTxtMod("Re-instale esta fonte (veja no Manual do Windows:  COMO");
    MsgLin[3] = TradTxtMod("INSTALAR FONTES) ou re-instale todo o Windows novamente.");
    Msg("4", 3, "OK");
    SairPrograma();
    return false;
}

// Writes a fixed day in the system's short date format and reads it back; a format that cannot be
// read back stops the start. A two-digit year passes here, since Qt still reads it as a valid
// date: VerifAno4Dig warns about that case.
bool VerifFmtData() {
    const QString fmt = Regional().dataCurta;
    const QString txt = DataDeDia(35025).toString(fmt);
    if (QDate::fromString(txt, fmt).isValid()) return true;
    MsgLin[1] = TradTxtMod("A configuração de Data do Windows");
    MsgLin[2] = TradTxtMod("não esta compatível com o ", TitProduto);
    Msg("3", 2, "OK");
    SairPrograma();
    return false;
}

bool VerifAnoSistema() {
    const int ano = Agora().date().year();
    // Both limits are accepted: 1980 and 2050 pass, 1979 and 2051 end the run.
    if (ano >= 1980 && ano <= 2050) return true;
    MsgLin[1] = TradTxtMod("A Data do Windows está incorreta.");
    MsgLin[2] = TradTxtMod("Para corrigir, abra o Painel de Controle do Windows.");
    MsgLin[3] = TradTxtMod("Escolha o ícone [Data/Hora] e faça a correção.");
    Msg("4", 3, "OK");
    SairPrograma();
    return false;
}

bool VerifVersaoWindows() {
    QString nome, plataforma, codigo, versao;
    int32_t build = 0;
    GetVersaoWindows(nome, plataforma, codigo, build, versao);
    // One exact pair of platform and code is refused; any other text, even one not recognised,
    // lets the start go on.
    if (plataforma + "-" + codigo != "Win-95") return true;
    MsgLin[1] = TradTxtMod("Você está rodando o ", nome, ".");
    MsgLin[2] = TradTxtMod("Para rodar o ", NomeProduto, ", você precisa do");
    MsgLin[3] = TradTxtMod("Windows 98, Windows Me, Windows NT 4.0");
    MsgLin[4] = TradTxtMod("Windows NT 2000, Windows XP ou Windows Vista.");
    Msg("3", 4, "OK");
    SairPrograma();
    return false;
}

void VerifAno4Dig() {
    int n = 0;
    // Counts the year letters in either case: dd/MM/yyyy gives 4 and returns silently, dd/MM/yy
    // gives 2, and that figure goes into the message.
    for (QChar c : FmtData)
        if (c == 'y' || c == 'Y') ++n;
    if (n == 4) return;
    MsgLin[1] = TradTxtMod("O seu Windows está com o Ano configurado com ", StrInt(static_cast<int16_t>(n)), " dígitos.");
    MsgLin[2] = TradTxtMod("para que o ", NomeProduto, " funcione corretamente você deve");
    MsgLin[3] = TradTxtMod("configurar o ano com 4 dígitos. Para fazer isso, acesse o");
    MsgLin[4] = TradTxtMod("Painel de Controle. Em seguida Configurações Regionais.");
    MsgLin[5] = TradTxtMod("clique sobre o Tab de Data e ajuste o ano para 4 dígitos.");
    Msg("3", 5, "OK");
}

void VerifEspacoDisco(const QString& pasta, int32_t megabytes) {
    const double livre = g_espacoLivre ? g_espacoLivre(pasta) : EspacoLivre(pasta);
    // A negative figure is no measurement, so it gets its own message and is not compared with the
    // limit.
    if (livre < 0) {
        MsgLin[1] = TradTxtMod("Não foi encontrado o Arquivo SETUPKIT.DLL");
        MsgLin[2] = TradTxtMod("Consulte o Manual para proceder a reinstalação do programa.");
        Msg("3", 2, "OK");
        return;
    }
    // The product is taken in double because it outgrows 32 bits: 3000 megabytes are 3,000,000,000
    // bytes. Exactly that many free bytes are enough.
    if (livre >= static_cast<double>(megabytes) * 1000000.0) return;
    MsgLin[1] = TradTxtMod("Você está com menos de ", StrLng(megabytes), " MegaBytes de espaço");
    MsgLin[2] = TradTxtMod("livre no Drive [", pasta.left(2).toUpper(), "]. Para continuar usando o");
    MsgLin[3] = TradTxtMod(NomeProduto, ", libere mais espaço neste Drive.");
    Msg("4", 3, "OK");
}

void VerifLogotipo() {
    // The page configuration the report engine reads (PAGINA-A.CNF of the program folder, else
    // PAGINA.CNF of the data folder); line 20 asks for the logo.
    // A file that could not be read is said there; the check then asks nothing.
    CnfPagina c;
    // Cleared before the reading, so that a flag the reading does not set asks for no logo.
    c.FlagLogo = 0;
    if (LerArqCnfPagina(ArqCnfPagina(), c) != Leitura::Lida || c.FlagLogo == 0 || Filexist(DirDados + "PRINTER.BMP"))
        return;
    MsgLin[1] = TradTxtMod("Você deve reconfigurar o seu logotipo.");
    MsgLin[2] = TradTxtMod("Vá até o módulo de Configuração de");
    MsgLin[3] = TradTxtMod("Impressora/Página e escolha o logotipo.");
    Msg("2", 3, "OK");
}

void VerifInicio() {
    // In master mode neither the ZUVID.REO file is made nor the checkup opened.
    if (FlagMaster == 1) return;
    const QString reo = DirDados + "ZUVID.REO";
    // Made with one empty line when missing, and left as it is when present. Without a data folder
    // the name would have no folder in front of it, so nothing is written. A file that cannot be
    // opened does not stop the rest.
    if (!Filexist(reo) && !DirDados.isEmpty()) {
        bool ok = false;
        int16_t nr = 0;
        AbrirArqOutput(ok, reo, nr, false);
        if (ok) {
            GrvLinha(nr, "");
            FecharArq(nr);
        }
    }
    // From here on just terminal A acts, so the other workstations do not open the checkup too.
    if (LetraTerminal != "A") return;
    if (Filexist(DirProg + "EMUSO.TMP")) {
        // The reason has to be in ParmInt before the window opens.
        ParmInt[1] = 1;
        FrmOpenLock(DirRede + "ARQCHK.LOK", "ArqChk", "ArqChk", TBaseAtual());
    }
}

Intervalo LerIntervalo() {
    Intervalo iv;
    // Today as the last backup makes VerifBackup count 0 days, below the default interval of 1, so
    // a missing file brings no reminder.
    iv.ultimo = DiaDeData(Agora().date());
    const QString arq = DirDados + "INTERVAL.DAT";
    QByteArray dados;
    // Held by another workstation: tried at the program's pace; a file that could not be read is
    // said and asks for no backup.
    const Leitura l = LerArqInteiro(arq, dados, true);
    if (l == Leitura::Falhou) {
        MsgErroArq(arq);
        // MontarMsgBackup refuses an interval below 0, which silences the reminder after the error
        // has been told.
        iv.dias = -1;
    }
    if (l != Leitura::Lida) return iv;
    LeitorTxt r(dados);
    // Takes the next value of the file into a field. A value that is missing or not a number is
    // told and the field keeps its default, while the reading goes on: a file with two values
    // gives three messages.
    auto ler = [&](auto& destino) {
        QString v;
        bool ok = r.LerValor(v);
        bool num = false;
        const qlonglong n = v.trimmed().toLongLong(&num);
        if (!ok || !num) {
            MsgLin[1] = TradTxtMod("Erro na leitura do arquivo INTERVAL.DAT");
            Msg("1", 1, "OK");
            return;
        }
        // The parameter's type is a reference, which has to be stripped to name the field's own
        // integer type for the cast.
        destino = static_cast<std::remove_reference_t<decltype(destino)>>(n);
    };
    // The values carry no names, so the order of these calls is the file's format.
    ler(iv.dias);
    ler(iv.ultimo);
    ler(iv.v3);
    ler(iv.v4);
    ler(iv.flag);
    return iv;
}

bool MontarMsgBackup(int32_t dias, int16_t intervalo, QString& fig) {
    // With an interval of 7, 6 days give no reminder, 7 give picture 3 and 10 give picture 4. A
    // last backup dated in the future gives negative days and so no reminder.
    if (intervalo < 0 || dias < intervalo) return false;
    fig = dias == intervalo ? "3" : "4";
    MsgLin[1] = TradTxtMod("Hoje é dia de fazer o BACKUP.");
    if (dias == 1)
        MsgLin[2] = TradTxtMod("Já faz 1 dia que você não executa o BACKUP.");
    else
        MsgLin[2] = TradTxtMod("Já faz ", StrLng(dias), " dias que você não executa o BACKUP.");
    MsgLin[3] = TradTxtMod("Ficar com o BACKUP atrasado não é recomendável.");
    MsgLin[4] = TradTxtMod("Você está sujeito a ter algum tipo de problema em");
    MsgLin[5] = TradTxtMod("seu equipamento e perder parte ou todo o seu cadastro.");
    return true;
}

bool VerifBackup() {
    // Tested before INTERVAL.DAT is read, so other terminals and master mode get neither the
    // reminder nor an error about that file.
    if (FlagMaster != 0 || LetraTerminal != "A") return false;
    const Intervalo iv = LerIntervalo();
    const int32_t dias = DiaDeData(Agora().date()) - iv.ultimo;
    QString fig;
    if (!MontarMsgBackup(dias, iv.dias, fig)) return false;
    Msg(fig, 5, "OK,Cancelar");
    if (Resposta != "OK") return false;
    // The backup itself belongs to the family's other products: say so.
    VerifDisponivel("O BACKUP", -1);
    // True reports the answer, not a backup made.
    return true;
}

}  // namespace lumeno
