/*
 * Fills the staging folder with a package, either by unpacking one archive in a single call or by
 * going through numbered label files and copying the source folder's regular files once per disk.
 * Drive trouble and missing disks are settled by dialogs: the button pressed is read from the
 * global Resposta, which decides between another try and giving up. The disk loop ends with a
 * label reading "Fim", or after one round when labels are not checked. A failed copy does not stop
 * the loop but is remembered, and turns the final result to false.
 */
#include "register/procedures/package_read.h"

#include <QFileInfo>

#include <vector>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/save_file.h"
#include "base/translation.h"
#include "platform/drives.h"
#include "platform/zip.h"

namespace lumeno {

namespace {

// "C:/PAC" has a letter, "//server/pac" and "C" have not. The size is tested first, so p[1] is not
// read from a shorter path.
bool TemLetra(const QString& p) { return p.size() >= 2 && p[1] == ':' && p[0].isLetter(); }

// The first line of a label ("" for an empty one); false, with Err(), when it cannot be read.
bool PrimeiraLinha(const QString& path, QString& linha) {
    // Emptied before the read, so a label without text cannot leave the previous disk's line in
    // place and end the series early.
    linha.clear();
    QByteArray b;
    if (LerArqInteiro(path, b) == Leitura::Falhou) return false;
    LeitorTxt(b).LerLinha(linha);
    return true;
}

}  // namespace

// For MembrosDemais, membro carries the number of files instead of a name, so "1200" gives "O
// pacote tem 1200 arquivos". A reason without a case gives only the bracketed name.
QString MotivoRecusaZip(int motivo, const QString& membro) {
    const QString m = "[" + membro + "] ";
    switch (static_cast<ZipMotivo>(motivo)) {
    case ZipMotivo::ForaDaPasta: return m + "tem um nome que sai da pasta do pacote.";
    case ZipMotivo::Link: return m + "é um atalho (link).";
    case ZipMotivo::NaoComum: return m + "não é um arquivo comum.";
    case ZipMotivo::MembrosDemais:
        return "O pacote tem " + membro + " arquivos (o limite é " + QString::number(LimitesZip().maxMembros) + ").";
    case ZipMotivo::GrandeDemais: return m + "ultrapassa o tamanho permitido.";
    case ZipMotivo::SemEspaco: return m + "não cabe no espaço livre do disco.";
    case ZipMotivo::TamanhoFalso: return m + "tem mais dados do que declara.";
    case ZipMotivo::NomeRepetido: return m + "repete o nome de outro arquivo.";
    case ZipMotivo::Gravacao: return m + "não pôde ser gravado.";
    default: return m;
    }
}

bool VerifDrive(const QString& pasta, const QString& opcoes) {
    Q_UNUSED(opcoes);
    if (!TemLetra(pasta)) return true;
    for (;;) {
        // Both globals are cleared on each try: an old error would be taken for this drive's, and
        // an old "Repetir" for a new answer.
        Err().Clear();
        Resposta.clear();
        // Only the letter and the colon are probed: "A:/PAC/" asks about "A:".
        DriveOk(pasta.left(1) + ":");
        const int32_t e = Err().Number;
        if (e == 0) return true;
        QString linha;
        switch (e) {
        case 52: linha = "Erro ao tentar acessar o disquete."; break;
        case 57: linha = "Erro de leitura ou de gravação."; break;
        case 61: linha = "Disquete Cheio."; break;
        case 68: linha = "Drive indisponível."; break;
        case 70: linha = "Disquete protegido contra gravação."; break;
        case 71: linha = "Drive com algum problema ou sem disquete."; break;
        case 75: linha = "O Drive/Disquete é somente de leitura."; break;
        default: break;
        }
        if (!linha.isEmpty()) {
            MsgLin[1] = TradTxtMod(linha);
            Msg("2", 1, "Repetir,Cancelar");
        } else {
            MsgLin[1] = TradTxtMod("Erro crítico!");
            MsgLin[2] = TradTxtMod("o seu drive pode estar com problema");
            MsgLin[3] = TradTxtMod("ou existe algum erro na configuração ");
            MsgLin[4] = TradTxtMod("do seu equipamento, ou do Windows.");
            MsgLin[5] = "(" + DescricaoErroVB(e) + ")";
            // With "Cancelar" as the only button this dialog cannot lead to another try, so an
            // error outside the list above ends in false.
            Msg("4", 5, "Cancelar");
        }
        if (Resposta != "Repetir") return false;
        DiscoTrocado();
    }
}

// origem and estagio are joined to file names as they stand, so both must end in a separator.
// cancelado is set to -1 here but never reset, so the caller must clear it first; an unreadable
// label sets it too.
bool ImpPacote(const QString& origem, int16_t checarRotulos, const QString& arquivo, const QString& estagio,
               int16_t zip, int16_t& cancelado, const ProgressoFn& progresso) {
    if (zip != 0) {
        const QString a = origem + arquivo;
        // A name from the chooser is one file of the folder, never a path.
        if (arquivo.isEmpty() || arquivo.contains('/') || arquivo.contains('\\') || arquivo == "..") {
            MsgLin[1] = TradTxtMod("Ocorreu um erro na compactação do arquivo");
            MsgLin[2] = a;
            Msg("2", 2, "OK");
            return false;
        }
        const ZipResultado r = ZipExtrairPlano(a, estagio);
        if (r.ok) return true;
        // Corrompido gets its own text because MotivoRecusaZip has no case for it and would give
        // only the bracketed name.
        if (r.motivo == ZipMotivo::Corrompido) {
            MsgLin[1] = TradTxtMod("Ocorreu um erro na compactação do arquivo");
            MsgLin[2] = a;
        } else {
            MsgLin[1] = "O arquivo [" + a + "] não pode ser importado:";
            MsgLin[2] = MotivoRecusaZip(static_cast<int>(r.motivo), r.membro);
        }
        Msg("2", 2, "OK");
        return false;
    }

    bool incompleto = false;
    for (int n = 1;; ++n) {
        // Disk 1 looks for DSKKV-01.LBL and disk 12 for DSKKV-12.LBL; the number is padded to two
        // digits.
        const QString rotulo = origem + QStringLiteral("DSKKV-%1.LBL").arg(n, 2, 10, QChar('0'));
        QString linha;
        for (;;) {
            if (!VerifDrive(origem, "")) {
                cancelado = -1;
                return false;
            }
            // Without label checking the line is set to "Fim" by hand, which makes this round the
            // last one. The drive has still been checked above.
            if (checarRotulos == 0) {
                linha = QStringLiteral("Fim");
                break;
            }
            if (Filexist(rotulo)) {
                // A label that cannot be read says neither "Fim" nor that a disk follows.
                if (PrimeiraLinha(rotulo, linha)) break;
                MsgErroArq(rotulo);
                cancelado = -1;
                return false;
            }
            if (TemLetra(origem) && DriveRemovivel(origem[0]))
                MsgLin[1] = TradTxtMod("Coloque o Disco Nº") + QString::number(n) +
                            TradTxtMod(" e clique em [OK] quando pronto.");
            else
                MsgLin[1] = TradTxtMod("Esta pasta não contém dados de nenhum paciente.");
            Msg("2", 1, "OK,Cancelar");
            if (Resposta != "OK") {
                cancelado = -1;
                return false;
            }
            DiscoTrocado();
        }

        // Names are read from index 1 on, so entry 0 stays unused.
        std::vector<QString> nomes(1001);
        int32_t qtd = 0;
        MontListaArq(origem, "*.*", "0", qtd, nomes);
        const QString real = AddBarraDir(CaminhoReal(origem));
        if (progresso) progresso(TradTxtMod("Importando"), 0, 0);
        for (int32_t i = 1; i <= qtd; ++i) {
            if (progresso) progresso("", i, qtd);
            const QFileInfo fi(real + nomes[i]);
            if (!fi.isFile() || fi.isSymLink()) continue;  // links and folders never come in
            if (!CopiarArqVerificado(real + nomes[i], estagio + nomes[i], Rascunho())) {
                MsgLin[1] = "Seu disco contém erros. É aconselhável utilizar outro.";
                Msg("2", 1, "OK");
                // Stays true for the rest of the series: a later disk that copies well cannot make
                // the package whole again.
                incompleto = true;
            }
        }
        // A package not read whole is never imported in part: what is there would replace the
        // patient's files with fewer.
        if (linha == "Fim") return !incompleto;
    }
}

}  // namespace lumeno
