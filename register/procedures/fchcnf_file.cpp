/*
 * Loads the record-card settings into the global FchCnf. LerFchCnf sets the defaults through
 * Padroes, reads TZCAD.FCH into memory, and LerItens then overwrites the fields in file order.
 * Items are told apart by position alone, so adding, dropping or moving one read in LerItens
 * shifts all that follow.
 */
#include "register/procedures/fchcnf_file.h"

#include <algorithm>
#include <span>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/text.h"
#include "base/translation.h"
#include "report/engine/field_dict.h"

namespace lumeno {
namespace {

void Padroes(FchCnfT& c) {
    const QString situacao = c.SituacaoPadrao;  // keeps its value
    c = FchCnfT{};
    c.SituacaoPadrao = situacao;
    // The names are translated as one text and split afterwards, so a translation has to keep the
    // commas.
    const QString nomes = TradTxtMod(QString::fromUtf8(
        "Nova Consulta,Em Tratamento,Mudou de Cidade,Desaparecido,Transferido,Desistência,Falecido"));
    int16_t qtd = 0;
    SepararStr(nomes, ",", qtd, std::span<QString>(c.Situacao));
    c.QtdSituacoes = static_cast<int16_t>(std::min<int>(qtd, MaxSituacoes));
    c.Item4 = 3;
    c.FlagFoto = 0;
    for (int i = 1; i <= 8; ++i) c.Status[i].Rotulo = LegendaCampoPac(QStringLiteral("PStt%1").arg(i));
    for (int i = 1; i <= 4; ++i) c.RotuloObs[i] = LegendaCampoPac(QStringLiteral("PObs%1").arg(i));
}

// A count read from the file: below 0 is 0, at most the limit; the lines beyond the
// limit are still passed over.
int16_t Limitar(int16_t n, int limite) { return static_cast<int16_t>(std::clamp<int>(n, 0, limite)); }

// Reads the items in file order; stops at the first item the file does not hold.
bool LerItens(LeitorTxt& r, FchCnfT& c) {
    QString linha;
    if (!r.LerLinha(c.SituacaoPadrao)) return false;
    int16_t n = 0;
    if (!r.LerInt(n)) return false;
    // The list replaces the default one only when the file holds all of it.
    const int16_t guardar = Limitar(n, MaxSituacoes);
    std::array<QString, MaxSituacoes + 1> lista;
    for (int i = 1; i <= n; ++i) {
        if (!r.LerLinha(linha)) return false;
        // Surplus names are read and dropped; stopping at the limit would make the next name be
        // taken for Item4.
        if (i <= guardar) lista[i] = linha;
    }
    // The whole array is replaced: a file with three names leaves none of the seven defaults
    // behind them.
    c.Situacao = lista;
    c.QtdSituacoes = guardar;
    if (!r.LerInt(c.Item4) || !r.LerInt(c.FlagFoto)) return false;
    for (int i = 1; i <= 4; ++i)
        if (!r.LerLinha(c.Residencial[i])) return false;
    for (int i = 1; i <= 4; ++i)
        if (!r.LerLinha(c.Comercial[i])) return false;
    for (int s = 1; s <= 8; ++s) {
        CampoStatusCnf& f = c.Status[s];
        if (!r.LerLinha(f.Rotulo) || !r.LerLinha(f.Padrao)) return false;
        int16_t m = 0;
        if (!r.LerInt(m)) return false;
        const int16_t g = Limitar(m, MaxOpcoesStatus);
        f.QtdOpcoes = 0;
        for (int j = 1; j <= m; ++j) {
            QString cod, txt;
            if (!r.LerLinha(cod) || !r.LerLinha(txt)) return false;
            if (j <= g) {
                f.CodOpcao[j] = cod;
                f.TxtOpcao[j] = txt;
                // Unlike the list above, the count grows with each complete pair: a file that ends
                // after the third code keeps two options.
                f.QtdOpcoes = static_cast<int16_t>(j);
            }
        }
    }
    for (int i = 1; i <= 4; ++i)
        if (!r.LerLinha(c.RotuloObs[i]) || !r.LerLinha(c.PadraoObs[i])) return false;
    for (int i = 1; i <= 8; ++i)
        if (!r.LerInt(c.Periodo[i])) return false;
    return true;
}

}  // namespace

bool LerFchCnf() {
    // Defaults come first on every load, so values from an earlier load do not linger,
    // SituacaoPadrao excepted.
    Padroes(FchCnf);
    const QString arq = DirDados + "TZCAD.FCH";
    QByteArray dados;
    switch (LerArqInteiro(arq, dados, true)) {
        case Leitura::Ausente:
            return true;
        case Leitura::Falhou:
            MsgErroArq(arq);
            return false;
        case Leitura::Lida:
            break;
    }
    LeitorTxt r(dados);
    // The result is ignored on purpose: a file that ends early is accepted with what it held.
    LerItens(r, FchCnf);
    return true;
}

}  // namespace lumeno
