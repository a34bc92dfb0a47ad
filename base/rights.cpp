/*
 * Answers which right the user has for a module and fills the shared table that describes the
 * modules. MontModulos empties the table and feeds its fixed list, row by row, to IncModulo, which
 * checks the rights number in master mode and appends the entry to ModuloDef. GetDireitoModulo
 * does not consult that table, so its answer does not depend on MontModulos having run.
 */
#include "base/rights.h"

#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"

namespace lumeno {

namespace {
// The function-local static is built at the first call, so an observer can be set even while other
// globals are still being initialised. It returns a reference, which lets SetObservadorDireito
// assign through it.
std::function<void(const QString&)>& ObservadorDireito() {
    static std::function<void(const QString&)> fn;
    return fn;
}
}  // namespace

void SetObservadorDireito(std::function<void(const QString& codigo)> fn) { ObservadorDireito() = std::move(fn); }

QString GetDireitoModulo(const QString& codigo) {
    // Runs before any test, so the observer also sees empty codes and calls made in master or
    // consultation mode. An empty std::function is false here; calling it would throw.
    if (ObservadorDireito()) ObservadorDireito()(codigo);
    if (codigo.isEmpty() || FlagMaster || FlagConsulta) return "A";
    // The users' rights files belong to the editing editions; this one reads none.
    return "A";
}

// The master-mode checks only warn: an entry with a zero or repeated rights number is still
// appended after the message. Outside master mode nothing is checked. Texts are stored through
// RTrimBr.
void IncModulo(int16_t direito, const QString& codigo, const QString& titulo, const QString& descricao,
               int16_t grupo) {
    if (FlagMaster) {
        if (direito == 0) {
            MsgLin[1] = TradTxtMod(QString::fromUtf8("O Nº do Registro definido para Password do"));
            MsgLin[2] = TradTxtMod(QString::fromUtf8("Módulo ["), codigo, QString::fromUtf8("] não pode ser zero."));
            Msg("3", 2, "OK");
        } else {
            // Runs before the new entry is added, so the number is compared with earlier entries
            // alone. The first match ends the search, giving one message however many entries
            // share the number.
            for (int i = 1; i <= QtdModulos; ++i) {
                if (ModuloDef[i].Direito != direito) continue;
                MsgLin[1] = TradTxtMod(QString::fromUtf8("O Nº do Registro definido para Password do Módulo ["), codigo, "]");
                MsgLin[2] = TradTxtMod(QString::fromUtf8("já está sendo utilizado pelo Módulo ["), ModuloDef[i].Codigo, "]");
                Msg("3", 2, "OK");
                break;
            }
        }
    }
    // ModuloDef has MaxModulos + 1 slots and slot 0 stays unused, so 84 is the last valid index.
    // Without this return the next entry would be written past the array.
    if (QtdModulos >= MaxModulos) return;
    ++QtdModulos;
    ModuloDefT& m = ModuloDef[QtdModulos];
    m.Direito = direito;
    m.Codigo = RTrimBr(codigo);
    m.Titulo = RTrimBr(titulo);
    m.Descricao = RTrimBr(descricao);
    m.Grupo = grupo;
}

void MontModulos() {
    struct Def {
        int16_t direito;
        const char* codigo;
        const char* titulo;
        bool sub;
        const char* descricao;
    };
    // Row order is table order, and the rights numbers do not follow it: 17 and 51 come before 15.
    // The rows use 1 to 52 once each, so the repeated-number warning stays silent, and they fit
    // within the 84 entries. A new row needs an unused number. A row marked sub belongs below the
    // main row it details, as "FchExc" does below "FchCad".
    static const Def defs[] = {
        {1, "ArqChk", "Checkup do Sistema", false, ""},
        {2, "ArqImp", "Conversão de Dados V5 -> V6", false, ""},
        {3, "ArqIep", "Importar/Exportar Dados Paciente + Exp.Palm", false, ""},
        {4, "FchCad", "Cad. e Doc. Clientes", false, ""},
        {5, "FchExc", "Excluir Pacientes do Cadastro", true, ""},
        {6, "FchPtu", "Prontuário + SAD + Odontograma", true, ""},
        {7, "FchAna", "Ficha de Exame Clínico + ATM", true, ""},
        {8, "FchAcl", "Histórico Clínico", true, ""},
        {9, "FchImg", "Imagens e Laudo de Imagens", true, ""},
        {10, "FchIpl", "Índice de Placas", true, ""},
        {11, "FchTra", "Traçados Cefalométrico e Facial", true, ""},
        {12, "FchCef", "Fichas Cefalométrica e Facial", true, ""},
        {13, "FchAno", "Ficha de Anomalias", true, ""},
        {14, "FchOrc", "Emissão de Orçamentos + Ac. Financ.", false, ""},
        {17, "FchOrcAlt", "Alteração de Valor e Data Vencimento", true, ""},
        {51, "FchOrcDis", "Dispensa de Pagamentos", true, ""},
        {15, "FchOrcQui", "Baixa de Pagamentos", true, ""},
        {16, "FchOrcCfm", "Confirmação de Pagamentos", true, ""},
        {50, "FchOrcRec", "Alteração de Parcelas com Recibo", true,
         "Alteração dos dados de uma parcela com Nº de Recibo ou após imprimir o Recibo"},
        {52, "FchOrcEpc", "Estorno da Baixa de uma Parcela", true,
         "Extorno dos dados de quitação de uma parcela, mesmo que já tenha Nº de Recibo"},
        {18, "FchOrcExc", "Exclusão de Orçamentos", true, ""},
        {19, "FchAfi", "Acompanhamento Financeiro", false, ""},
        {20, "RelCad", "Relatórios do Cadastro", false, ""},
        {21, "RelFin", "Relatórios Financeiros", false, ""},
        {22, "RelEst", "Relatórios Estatísticos", false, ""},
        {23, "CadInd", "Cadastro de Índices", false, ""},
        {24, "CadSrv", "Cadastro de Serviços", false, ""},
        {25, "CadDen", "Cadastro de Dentistas", false, ""},
        {26, "CadPro", "Cadastro de Protéticos", false, ""},
        {27, "CadAno", "Cadastro de Anomalias", false, ""},
        {28, "UtlAge", "Agenda", false, ""},
        {29, "UtlTxt", "Editor de Textos", false, ""},
        {30, "UtlCon", "Contas a Pagar", false, ""},
        {31, "UtlConBxc", "Baixa de Contas", true, ""},
        {32, "UtlConRel", "Relatórios de Contas a Pagar", true, ""},
        {33, "UtlBan", "Controle Bancário", false, ""},
        {34, "UtlEst", "Controle de Estoque", false, ""},
        {35, "UtlEstBxe", "Baixa de Estoque", true, ""},
        {36, "UtlEstRel", "Relatórios de Estoque", true, ""},
        {37, "UtlPro", "Controle Protético", false, ""},
        {38, "UtlBkp", "Criar Backup de Dados", false, ""},
        {39, "UtlBkpR", "Restaurar Backup de Dados", true, ""},
        {40, "CnfDad", "Config. do Diretório de Dados", false, ""},
        {41, "CnfCli", "Config. da Clínica", false, ""},
        {42, "CnfUsr", "Config. de Usuários", false, ""},
        {43, "CnfFch", "Config. da Ficha de Cadastro", false, ""},
        {44, "CnfDoc", "Config. da Ficha de Documentação", false, ""},
        {45, "CnfAna", "Config. da Ficha de Ex. Clínico+ATM", false, ""},
        {46, "CnfImg", "Config. de Imagens", false, ""},
        {47, "CnfCef", "Config. da Ficha Cefalométrica", false, ""},
        {48, "CnfOrc", "Config. do Orçamento", false, ""},
        {49, "CnfPrn", "Config. de Impressora + Etiquetas", false, ""},
    };
    // Starting from zero makes a second call rebuild the table; otherwise the rows would be
    // appended again and, in master mode, each would be reported as a repeated number.
    QtdModulos = 0;
    for (const Def& d : defs) {
        // The two blanks that indent a sub-entry are added after translation, so the text handed
        // to TradTxtMod is the bare title.
        const QString titulo = (d.sub ? "  " : "") + TradTxtMod(QString::fromUtf8(d.titulo));
        // An empty description skips the translation and stays empty.
        const QString desc = *d.descricao ? TradTxtMod(QString::fromUtf8(d.descricao)) : QString();
        IncModulo(d.direito, QString::fromLatin1(d.codigo), titulo, desc, 0);
    }
}

}  // namespace lumeno
