#pragma once
// The shell's files of a world: the language file TESY6.IDI, the splash picture TESY60.KVJ,
// VERSAO.DAT, the practice file TZ.CNF and the country labels COUNTRY0.CNF. Never MASTER.PSW.
#include <QString>

namespace lumeno::mundo {

struct OpcoesShell {
    QString idioma = "0";
    QString versao = "VL-6.00";
    QString clinica = "Clínica Ortodôntica Bela Vista";
    bool capa = true;  // the splash picture
};

// prog ends in "/"; the data folder is prog + "DADOS/".
bool MontarArquivosShell(const QString& prog, const OpcoesShell& op = {}, QString* erro = nullptr);

// The splash picture drawn here: a JPEG of w x h pixels.
bool GravarCapa(const QString& path, int w = 208, int h = 91);

}  // namespace lumeno::mundo
