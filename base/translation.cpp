/*
 * Loads the language number and its translation tables, then turns messages and captions into that
 * language, giving back the text it was handed where no translation is found. The order of loading
 * matters: NumIdioma picks the table file, and the section list read from it tells LerTradGen and
 * LerSecaoTrad at which byte their section starts. Each section loaded means reading the file anew
 * and walking it with LeitorTxt. Lookups try the general dictionary first, for captions and
 * one-part messages, then the dictionary of a section.
 */
#include "base/translation.h"
#include "base/text.h"

#include <algorithm>
#include <limits>

#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/retry.h"

namespace lumeno {

// ---------------------------------------------------------------- sequential reading

bool LeitorTxt::Ir(int64_t pos) {
    // Position 1 is offset 0 and the data's size is its last byte, so after a true there is at
    // least one byte to read.
    if (pos < 1 || pos > b_.size()) return false;
    p_ = static_cast<qsizetype>(pos - 1);
    return true;
}

bool LeitorTxt::LerLinha(QString& linha) {
    if (Fim()) return false;
    qsizetype i = p_;
    while (i < b_.size() && b_[i] != '\r' && b_[i] != '\n') ++i;
    linha = FromCp1252(b_.constData() + p_, i - p_);
    if (i < b_.size() && b_[i] == '\r') ++i;
    if (i < b_.size() && b_[i] == '\n') ++i;
    p_ = i;
    return true;
}

bool LeitorTxt::LerNumero(int64_t& valor, int64_t minimo, int64_t maximo) {
    auto branco = [](char c) { return c == ' ' || c == '\t'; };
    auto fimLinha = [](char c) { return c == '\r' || c == '\n'; };
    while (p_ < b_.size() && (branco(b_[p_]) || fimLinha(b_[p_]))) ++p_;
    if (Fim()) return false;
    qsizetype i = p_;
    while (i < b_.size() && !branco(b_[i]) && !fimLinha(b_[i]) && b_[i] != ',') ++i;
    const QByteArray item = b_.mid(p_, i - p_);
    // Blanks after the number, then its comma or line end.
    while (i < b_.size() && branco(b_[i])) ++i;
    if (i < b_.size() && b_[i] == ',') {
        ++i;
    } else if (i < b_.size() && fimLinha(b_[i])) {
        // The line end goes with the number, so that a LerLinha after it reads the next line and
        // not the empty rest of this one.
        if (b_[i] == '\r') ++i;
        if (i < b_.size() && b_[i] == '\n') ++i;
    }
    // Moved before the check: after a false the reader already stands past the bad item.
    p_ = i;
    bool ok = false;
    const qlonglong v = item.toLongLong(&ok);
    if (!ok || v < minimo || v > maximo) return false;
    valor = v;
    return true;
}

bool LeitorTxt::LerValor(QString& valor) {
    qsizetype i = p_;
    // Blank lines and leading blanks before a value are skipped.
    while (i < b_.size() && (b_[i] == ' ' || b_[i] == '\t' || b_[i] == '\r' || b_[i] == '\n')) ++i;
    p_ = i;
    if (Fim()) return false;
    QByteArray v;
    // Quotes keep commas and outer blanks: "a, b " is one value of five characters. Whatever
    // follows the closing quote up to the comma or line end is dropped, and a missing closing
    // quote ends the value at the line end.
    if (b_[i] == '"') {
        ++i;
        while (i < b_.size() && b_[i] != '"' && b_[i] != '\r' && b_[i] != '\n') v.append(b_[i++]);
        if (i < b_.size() && b_[i] == '"') ++i;
        while (i < b_.size() && b_[i] != ',' && b_[i] != '\r' && b_[i] != '\n') ++i;
    } else {
        while (i < b_.size() && b_[i] != ',' && b_[i] != '\r' && b_[i] != '\n') v.append(b_[i++]);
        while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t')) v.chop(1);
    }
    if (i < b_.size() && b_[i] == ',') {
        ++i;
    } else {
        if (i < b_.size() && b_[i] == '\r') ++i;
        if (i < b_.size() && b_[i] == '\n') ++i;
    }
    p_ = i;
    valor = FromCp1252(v);
    return true;
}

bool LeitorTxt::LerInt(int16_t& valor) {
    int64_t v = 0;
    if (!LerNumero(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max())) return false;
    valor = static_cast<int16_t>(v);
    return true;
}

bool LeitorTxt::LerLng(int32_t& valor) {
    int64_t v = 0;
    if (!LerNumero(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())) return false;
    valor = static_cast<int32_t>(v);
    return true;
}

namespace {

// Numeric start of a text, as Val reads it: leading blanks, a sign, digits; else 0.
int64_t ValLng(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    int64_t v = 0;
    for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i) {
        v = v * 10 + (s[i].unicode() - '0');
        // Checked after each digit, so v cannot overflow; the 0 is a position the loaders refuse.
        if (v > std::numeric_limits<int32_t>::max()) return 0;
    }
    return neg ? -v : v;
}

QString ChaveSecaoLida;  // section name in upper case with the language, loaded last

// The first part that is just "|" ends the list; without one all six count.
int ContarPartes(const std::array<const QString*, 6>& p) {
    int n = 0;
    while (n < 6 && *p[n] != "|") ++n;
    return n;
}

// Each "{k}" (k = 1..n) at its first place in the translation is replaced by part k, in one
// pass over the translation: text brought in by a part is never searched again.
QString PreencherPartes(const QString& modelo, const std::array<const QString*, 6>& p, int n) {
    // For "{2} de {1}" and the parts "3" and "10" this gathers (7,1) and (0,2); sorted by place
    // they give "10 de 3".
    std::vector<std::pair<qsizetype, int>> lugares;
    for (int k = 1; k <= n; ++k) {
        const qsizetype at = modelo.indexOf(QStringLiteral("{%1}").arg(k));
        if (at >= 0) lugares.emplace_back(at, k);
    }
    std::sort(lugares.begin(), lugares.end());
    QString out;
    qsizetype de = 0;
    for (const auto& [at, k] : lugares) {
        out += modelo.mid(de, at - de);
        out += *p[k - 1];
        de = at + 3;
    }
    out += modelo.mid(de);
    return out;
}

}  // namespace

// ---------------------------------------------------------------- table parsing

void LerIndTradBytes(const QByteArray& dados) {
    // Zeroed first, then raised line by line below, so that it counts only lines really read.
    QtdSecoesTrad = 0;
    LeitorTxt r(dados);
    int16_t s = 0;
    if (!r.LerInt(s) || s <= 0) return;
    const int ler = std::min<int>(s, MaxSecoesTrad);
    for (int i = 1; i <= ler; ++i) {
        QString linha;
        if (!r.LerLinha(linha)) break;
        // The name fills columns 1 to 8, column 9 is passed over and the position starts at column
        // 10.
        NomeSecaoTrad[i] = RTrimBr(linha.left(8));
        PosSecaoTrad[i] = static_cast<int32_t>(ValLng(linha.mid(9)));
        QtdSecoesTrad = static_cast<int16_t>(i);
    }
}

void LerSecaoGenBytes(const QByteArray& dados, int64_t pos, DicTradGenT& dic) {
    dic = DicTradGenT{};
    LeitorTxt r(dados);
    int16_t n = 0;
    if (!r.Ir(pos) || !r.LerInt(n) || n <= 0) return;
    // Qtd is capped, yet the loop runs over all n entries; those numbered beyond Qtd are read and
    // dropped.
    dic.Qtd = static_cast<int16_t>(std::min<int>(n, MaxTradGen));
    dic.Ent.resize(dic.Qtd + 1);
    for (int i = 1; i <= n; ++i) {
        int16_t slot = 0;
        EntradaTradGen e;
        if (!r.LerInt(slot) || !r.LerInt(e.Tipo) || !r.LerLinha(e.Origem) || !r.LerLinha(e.Traducao)) return;
        // The file gives the slot number, so entries may come in any order and a later one
        // replaces an earlier one with its number.
        if (slot >= 1 && slot <= dic.Qtd) dic.Ent[slot] = std::move(e);
    }
}

void LerSecaoBytes(const QByteArray& dados, int64_t pos, DicTradT& dic) {
    dic = DicTradT{};
    LeitorTxt r(dados);
    int16_t n = 0;
    if (!r.Ir(pos) || !r.LerInt(n) || n <= 0) return;
    dic.Qtd = static_cast<int16_t>(std::min<int>(n, MaxTradSecao));
    dic.Ent.resize(dic.Qtd + 1);
    for (int i = 1; i <= n; ++i) {
        int16_t slot = 0, m = 0;
        EntradaTrad e;
        if (!r.LerInt(slot) || !r.LerInt(e.Tipo) || !r.LerLinha(e.Rotulo) || !r.LerInt(m)) return;
        // A line count out of range: its lines are passed over and the entry dropped.
        const bool valida = m >= 0 && m <= MaxLinhasTrad && slot >= 1 && slot <= dic.Qtd;
        QString linha;
        for (int j = 1; j <= m; ++j) {
            if (!r.LerLinha(linha)) return;
            if (valida) e.Lin[j] = linha;
        }
        // Read before the entry is dropped, or the next entry would start on this line.
        if (!r.LerLinha(e.Traducao)) return;
        if (!valida) continue;
        e.QtdLin = m;
        dic.Ent[slot] = std::move(e);
    }
}

// ---------------------------------------------------------------- loading

QString ArqTabelaTrad() { return DirProg + "ASSEMBLY.TG" + QString::number(NumIdioma); }

namespace {
// The whole file; empty when it is missing or could not be read, which is said with its reason.
QByteArray LerTabela(const QString& arq) {
    QByteArray dados;
    if (LerArqInteiro(arq, dados) == Leitura::Falhou) MsgErroArq(arq);
    return dados;
}
}  // namespace

void LerIdioma() {
    const QByteArray dados = LerTabela(DirProg + ArqProduto + ".IDI");
    // A missing or empty file leaves NumIdioma as it was.
    if (dados.isEmpty()) return;
    LeitorTxt r(dados);
    int16_t n = 0;
    // A first item that is no number leaves Portuguese.
    NumIdioma = r.LerInt(n) ? n : 0;
}

void LerIndTrad() {
    QtdSecoesTrad = 0;
    const QByteArray dados = LerTabela(ArqTabelaTrad());
    if (dados.isEmpty()) return;
    LerIndTradBytes(dados);
}

void LerTradGen() {
    // Emptied before the language test, so a change to language 0 leaves no old texts behind.
    DicTradGen = DicTradGenT{};
    if (NumIdioma <= 0) return;
    int32_t pos = 0;
    for (int i = 1; i <= QtdSecoesTrad; ++i) {
        if (NomeSecaoTrad[i].trimmed() == "GENERIC") {
            pos = PosSecaoTrad[i];
            break;
        }
    }
    if (pos <= 0) return;
    const QByteArray dados = LerTabela(ArqTabelaTrad());
    if (dados.isEmpty()) return;
    LerSecaoGenBytes(dados, pos, DicTradGen);
}

void LerSecaoTrad(const QString& nomeSecao, DicTradT& dic) {
    const QString chave = nomeSecao.toUpper() + QString::number(NumIdioma);
    // The key names section and language but not dic: asking again for the section loaded last
    // does nothing, even with another dictionary.
    if (chave == ChaveSecaoLida) return;
    // Noted before the load, so a section that is absent or unreadable is not sought again until
    // the key changes or ReiniciarTraducao clears it.
    ChaveSecaoLida = chave;
    dic = DicTradT{};
    if (NumIdioma <= 0) return;
    const QString alvo = nomeSecao.trimmed().toUpper();
    int32_t pos = 0;
    for (int i = 1; i <= QtdSecoesTrad; ++i) {
        if (NomeSecaoTrad[i].trimmed().toUpper() == alvo) {
            pos = PosSecaoTrad[i];
            break;
        }
    }
    if (pos <= 0) return;
    const QByteArray dados = LerTabela(ArqTabelaTrad());
    if (dados.isEmpty()) return;
    LerSecaoBytes(dados, pos, dic);
}

void LerTradMod() { LerSecaoTrad(QStringLiteral("MODULOS"), DicTradMod); }

void LerTradForm(const QString& nome) { LerSecaoTrad(nome, DicTradFrm); }

void CarregarTraducao() {
    LerIdioma();
    LerIndTrad();
    LerTradGen();
    LerTradMod();
}

void ReiniciarTraducao() {
    QtdSecoesTrad = 0;
    NomeSecaoTrad.fill(QString());
    PosSecaoTrad.fill(0);
    DicTradGen = DicTradGenT{};
    DicTradMod = DicTradT{};
    DicTradFrm = DicTradT{};
    // Without this the next request for the same section would return at once and leave its
    // dictionary empty.
    ChaveSecaoLida.clear();
}

// ---------------------------------------------------------------- lookups

int16_t LocTradGen(int16_t tipo, const QString& texto) {
    for (int i = 1, fim = std::min<int>(DicTradGen.Qtd, DicTradGen.Ent.size() - 1); i <= fim; ++i) {
        const EntradaTradGen& e = DicTradGen.Ent[i];
        // An entry of kind 0 fits whatever kind is asked for; the first fitting slot wins.
        if ((e.Tipo == tipo || e.Tipo == 0) && e.Origem == texto) return static_cast<int16_t>(i);
    }
    return 0;
}

QString TraduzirMsg(const DicTradT& dic, const QString& p1, const QString& p2, const QString& p3,
                    const QString& p4, const QString& p5, const QString& p6) {
    const std::array<const QString*, 6> p{&p1, &p2, &p3, &p4, &p5, &p6};
    const int n = ContarPartes(p);
    if (n == 1) {
        // A hit here ends the search, even one not translated yet, which gives p1 back unchanged.
        if (const int16_t i = LocTradGen(9, p1); i > 0) {
            const QString& t = DicTradGen.Ent[i].Traducao;
            return t == TradNaoFeita ? p1 : t;
        }
    }
    for (int i = 1, fim = std::min<int>(dic.Qtd, dic.Ent.size() - 1); i <= fim; ++i) {
        const EntradaTrad& e = dic.Ent[i];
        // Of the bits 8, 16 and 32 only 8 may be set: kind 9 passes, 24 does not, and the -1 of an
        // empty slot has all three and fails.
        if (e.QtdLin != n || (e.Tipo & 56) != 8) continue;
        bool igual = true;
        // An entry line that begins with "{" fits whatever part stands there: lines "Página " and
        // "{2}" fit the parts "Página " and "7", and a translation "Page {2}" then becomes "Page
        // 7".
        for (int j = 1; j <= n && igual; ++j) igual = e.Lin[j].startsWith('{') || e.Lin[j] == *p[j - 1];
        if (!igual) continue;
        if (!e.Traducao.isEmpty() && e.Traducao != TradNaoFeita) return PreencherPartes(e.Traducao, p, n);
        // The first fitting entry decides; without a translation the parts are joined as they
        // came.
        break;
    }
    QString out;
    for (int j = 0; j < n; ++j) out += *p[j];
    return out;
}

QString TradTxtMod(const QString& p1, const QString& p2, const QString& p3, const QString& p4,
                   const QString& p5, const QString& p6) {
    return TraduzirMsg(DicTradMod, p1, p2, p3, p4, p5, p6);
}

QString TradTxtFrm(const QString& p1, const QString& p2, const QString& p3, const QString& p4,
                   const QString& p5, const QString& p6) {
    return TraduzirMsg(DicTradFrm, p1, p2, p3, p4, p5, p6);
}

QString TxtNaoTraduzir(const QString& texto) { return texto; }

// ---------------------------------------------------------------- captions

QString TraduzirCaption(const QString& nome, const QString& texto) {
    if (const int16_t i = LocTradGen(1, texto); i > 0) {
        const QString& t = DicTradGen.Ent[i].Traducao;
        return t == TradNaoFeita ? texto : t;
    }
    // Searches the window section loaded last, so LerTradForm must have run for this window.
    for (int i = 1, fim = std::min<int>(DicTradFrm.Qtd, DicTradFrm.Ent.size() - 1); i <= fim; ++i) {
        const EntradaTrad& e = DicTradFrm.Ent[i];
        // Name and text must both fit, so an entry does not touch a control that shows another
        // text by now.
        if (e.Tipo == 1 && e.Rotulo == nome && e.Lin[1] == texto) {
            if (!e.Traducao.isEmpty() && e.Traducao != TradNaoFeita) return e.Traducao;
            break;
        }
    }
    return texto;
}

}  // namespace lumeno
