/*
 * Fills the language-dependent globals declared in words.h. MontTextosIdioma picks texts by
 * NumIdioma, translates the words and abbreviations, and rebuilds the standard button table by
 * passing the list from ListaBtnPadrao to MontBtnPadrao. PadrCaption reads that table, so it
 * matches nothing until the table is built. LerCountry handles the country labels separately,
 * defaults first and then the file. CalcIdadeTxt uses the translated words but can run before they
 * exist.
 */
#include "base/words.h"

#include <algorithm>
#include <span>

#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"

namespace lumeno {
namespace {

// Red is the lowest byte: Rgb(0, 128, 0) is 256 * 128 = 32768. Parts are not clamped, so one above
// 255 would spill into the next colour.
constexpr int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

QString Traduzir1(const QString& t) { return TradTxtMod(t, "|", "|", "|", "|", "|"); }

// Splits a translated list of abbreviations; a slot the translation leaves empty or
// missing keeps the Portuguese word, so the readers always find every slot.
template <size_t N>
void MontAbrev(std::array<QString, N>& destino, const QString& portugues) {
    std::array<QString, N> pt, tr;
    int16_t qpt = 0, qtr = 0;
    SepararStr(portugues, " ", qpt, std::span<QString>(pt));
    SepararStr(Traduzir1(portugues), " ", qtr, std::span<QString>(tr));
    // Slot 0 stays unused. With N = 8, a translation of five words fills slots 1 to 5 from tr and
    // leaves 6 and 7 to pt.
    for (size_t k = 1; k < N; ++k) destino[k] = static_cast<int>(k) <= qtr && !tr[k].isEmpty() ? tr[k] : pt[k];
}

}  // namespace

QString ListaBtnPadrao(int idioma) {
    // Entries are parted by spaces and read caption(code), so a caption cannot hold a space. The
    // codes stay the same across languages, as in C&ambiar(Tro) and Chan&ge(Tro), because
    // CorCodBtnPadrao finds the colour by code.
    switch (idioma) {
    case 1:
        return "&Incluir(Inc) &Excluir(Exc) E&ditar(Edi) &Localizar(Loc) C&ambiar(Tro) O&rdenar(Ord) "
               "&OK(Ok) &Cancelar(Can) &Video(Vid) Im&primir(Imp) A&yuda(Aju)";
    case 2:
        return "&Include(Inc) &Exclude(Exc) E&dit(Edi) Se&arch(Loc) Chan&ge(Tro) So&rt(Ord) "
               "&OK(Ok) &Cancel(Can) &Screen(Vid) &Print(Imp) &Help(Aju)";
    default:
        return QString::fromUtf8("&Incluir(Inc) &Excluir(Exc) E&ditar(Edi) &Localizar(Loc) &Trocar(Tro) O&rdenar(Ord) "
                                 "&OK(Ok) &Cancelar(Can) &Vídeo(Vid) Im&pr(Imp) A&juda(Aju)");
    }
}

int32_t CorCodBtnPadrao(const QString& codigo) {
    static const std::array<std::pair<const char*, int32_t>, 11> cores = {{
        {"Inc", Rgb(0, 128, 0)},   {"Exc", Rgb(255, 255, 0)}, {"Edi", Rgb(192, 0, 192)}, {"Loc", Rgb(0, 0, 128)},
        {"Tro", Rgb(128, 128, 0)}, {"Ord", Rgb(128, 0, 0)},   {"Ok", Rgb(255, 0, 0)},    {"Can", Rgb(0, 255, 255)},
        {"Vid", Rgb(128, 0, 128)}, {"Imp", Rgb(0, 0, 255)},   {"Aju", Rgb(0, 255, 0)},
    }};
    for (const auto& [cod, cor] : cores)
        if (codigo == QLatin1String(cod)) return cor;
    return 0;
}

void MontBtnPadrao(const QString& lista) {
    std::array<QString, MaxBtnPadrao + 1> pecas;
    int16_t qtd = 0;
    SepararStr(lista, " ", qtd, std::span<QString>(pecas));
    // Slots past this count are not cleared when a shorter list replaces a longer one, so readers
    // must stop at QtdBtnPadrao.
    QtdBtnPadrao = static_cast<int16_t>(std::min<int>(qtd, MaxBtnPadrao));  // the table holds 20
    for (int i = 1; i <= QtdBtnPadrao; ++i) {
        const QString& peca = pecas[i];
        // An entry without "(" is all caption and gets black; without ")" its code runs to the end.
        const qsizetype a = peca.indexOf('(');
        const qsizetype b = a < 0 ? -1 : peca.indexOf(')', a);
        TitBtnPadrao[i] = a < 0 ? peca : peca.left(a);
        // For "&Incluir(Inc)" a is 8 and b is 12, so mid(9, 3) gives "Inc". A length of -1 takes
        // the rest of the string.
        const QString codigo = a < 0 ? QString() : peca.mid(a + 1, b < 0 ? -1 : b - a - 1);
        CorBtnPadrao[i] = CorCodBtnPadrao(codigo);
        const QString& tit = TitBtnPadrao[i];
        const qsizetype h = tit.indexOf('&');
        TeclaBtnPadrao[i].clear();
        // Without "&" h is -1, so mid(0, 1) takes the first letter as the key. With FlagMaster on,
        // the key stays empty and a message names the button instead.
        if (h >= 0 || !FlagMaster) {
            TeclaBtnPadrao[i] = tit.mid(h + 1, 1);
        } else {
            MsgLin[1] = TxtNaoTraduzir(QString::fromUtf8("O Botão Padrão [") + tit + QString::fromUtf8("] está sem ShortCur."));
            Msg("1", 1, "OK");
        }
        if (TeclaBtnPadrao[i].isEmpty()) continue;
        // The limit i - 1 keeps the search to buttons already handled in this run, so a clash is
        // reported at the later button. Both buttons keep their key.
        const int16_t j = LocStrU(TeclaBtnPadrao[i], static_cast<int16_t>(i - 1),
                                  std::span<const QString>(TeclaBtnPadrao.data(), TeclaBtnPadrao.size()));
        if (j > 0 && FlagMaster) {
            MsgLin[1] = TxtNaoTraduzir(QString::fromUtf8("O botão [") + tit + "] tem o mesmo ShortCut do botão [" +
                                       TitBtnPadrao[j] + "]");
            Msg("1", 1, "OK");
        }
    }
}

void MontTextosIdioma() {
    TxtDia = Traduzir1("Dia");
    TxtMes = Traduzir1(QString::fromUtf8("Mês"));
    TxtMeses = Traduzir1("Meses");
    TxtAno = Traduzir1("Ano");
    TxtAnos = Traduzir1("Anos");
    TxtSomenteConsulta = "  " + Traduzir1("(SOMENTE CONSULTA)");
    TxtTot = Traduzir1("Tot:") + " ";
    TxtCancelar = Traduzir1("Cancelar");

    MontBtnPadrao(ListaBtnPadrao(NumIdioma));

    MontAbrev(DiaSemAbrev, "Dom Seg Ter Qua Qui Sex Sab");
    MontAbrev(MesAbrev, "Jan Fev Mar Abr Mai Jun Jul Ago Set Out Nov Dez");

    // Blank entries hold their place so a status has the same number in each language: slot 2 is
    // INC or IN+, slot 7 is IMP or IP+.
    const QString status = NumIdioma == 2 ? "   ,IN+,AG+,EX+,   ,   ,IP+,AU+,PE+" : "   ,INC,AGE,EXO,   ,   ,IMP,AUS,PER";
    CodStatusDente.fill(QString());
    int16_t qtd = 0;
    SepararStr(status, ",", qtd, std::span<QString>(CodStatusDente));
    QtdStatusDente = static_cast<int16_t>(std::min<int>(qtd, MaxStatusDente));
    // Trimming follows the split, so the blank slots 1, 5 and 6 become empty strings but still
    // count.
    for (int i = 1; i <= QtdStatusDente; ++i) CodStatusDente[i] = TrimBr(CodStatusDente[i]);

    // The leading blank puts the first letter at index 1. The CodECivil strings run in parallel,
    // so C and M share index 2.
    CodSexo = " MF";
    CodECivil = NumIdioma == 2 ? " SMWDKO" : " SCVDAO";
}

void LerCountry() {
    // This order is the line order of the file: its first line sets LblRG, its eleventh
    // CentavoPlur. It must also match padroes entry by entry.
    std::array<QString*, 11> rotulos = {&LblRG,     &LblCPF,    &LblCNPJ,   &LblNFisc,    &LblCEP,     &LblInscrEst,
                                        &LblCRO,    &MoedaSing, &MoedaPlur, &CentavoSing, &CentavoPlur};
    static const std::array<const char*, 11> padroes = {"RG",  "CPF",  "CNPJ",  "N.Fisc",  "CEP",     "Inscr.Est",
                                                        "CRO", "Real", "Reais", "Centavo", "Centavos"};
    // Resetting first keeps labels of a previously read country from surviving a failed or short
    // read.
    for (size_t i = 0; i < rotulos.size(); ++i) *rotulos[i] = QString::fromLatin1(padroes[i]);
    // A file that could not be read is said; the labels then stay the built-in ones.
    const QString arq = DirDados + "COUNTRY" + QString::number(NumIdioma) + ".CNF";
    QByteArray dados;
    if (LerArqInteiro(arq, dados, true) == Leitura::Falhou) MsgErroArq(arq);
    // A short file leaves the labels it does not reach at their defaults.
    LeitorTxt r(dados);
    for (QString* rotulo : rotulos) {
        QString linha;
        if (!r.LerLinha(linha)) break;
        *rotulo = linha;
    }
}

bool PadrCaption(QString& caption, int32_t& cor) {
    bool achou = false;
    for (int i = 1; i <= QtdBtnPadrao && i <= MaxBtnPadrao; ++i) {
        const QString& titulo = TitBtnPadrao[i];
        const QString p = QString(titulo).remove('&');
        const QString q = QString(caption).remove('&');
        // Compares three to five letters, fewer if the button's title is shorter. "Excluir foto"
        // matches on "Exclu" and "OK" on both its letters, but "In" fails against "Inc".
        int n = std::clamp(static_cast<int>(q.size()), 3, 5);
        n = std::min(n, static_cast<int>(p.size()));
        if (q.left(n).compare(p.left(n), Qt::CaseInsensitive) != 0) continue;
        if (!caption.contains('&')) {
            const int k = static_cast<int>(titulo.indexOf('&'));
            // k counts the letters before "&" in the title, which fits the caption because their
            // beginnings agree: "Editar foto" with "E&ditar" has k = 1 and becomes "E&ditar foto".
            if (k >= 0) caption = q.left(k) + "&" + q.mid(k);
        }
        // The loop goes on after a match, so the last matching button decides the colour, while a
        // hot key once placed is not moved.
        cor = CorBtnPadrao[i];
        achou = true;
    }
    return achou;
}

QString CalcIdadeTxt(int32_t data1, int32_t data2, int16_t longo) {
    if (data1 == DataNula || data2 == DataNula) return QString();
    const QDate d1 = DataDeDia(data1);
    const QDate d2 = DataDeDia(data2);
    if (!d1.isValid() || !d2.isValid()) return QString();
    // Calendar-month boundaries only: the days are not looked at.
    const int m = (d2.year() - d1.year()) * 12 + (d2.month() - d1.month());
    // From 31 January to 1 February m is 1; from 1 to 31 January it is 0 and the text is empty, as
    // it is when data2 falls in an earlier month.
    if (m <= 0) return QString();
    const int y = m / 12;
    const int r = m % 12;

    // Before the word lists are built (MontTextosIdioma) the Portuguese words stand in.
    auto palavra = [](const QString& w, const char* pt) { return w.isEmpty() ? TradTxtMod(QString::fromUtf8(pt)) : w; };
    const QString txtAno = palavra(TxtAno, "Ano");
    const QString txtAnos = palavra(TxtAnos, "Anos");
    const QString txtMes = palavra(TxtMes, "Mês");
    const QString txtMeses = palavra(TxtMeses, "Meses");

    QString parteAno, parteMes;
    if (longo) {
        parteAno = QString::number(y) + ' ' + (y == 1 ? txtAno : txtAnos);
        parteMes = QString::number(r) + ' ' + (r == 1 ? txtMes : txtMeses);
    } else {
        parteAno = QString::number(y) + txtAno.left(1).toLower();
        parteMes = QString::number(r) + txtMes.left(1).toLower();
    }
    QString res;
    // A zero part is left out: 12 months give only the year part, 3 only the month part. Both
    // cannot be zero, since m is at least 1 here.
    if (y > 0 && r > 0)
        res = parteAno + ' ' + parteMes;
    else if (y > 0)
        res = parteAno;
    else
        res = parteMes;
    if (!longo) res.remove(' ');
    return res;
}

}  // namespace lumeno
