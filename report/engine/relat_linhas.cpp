// Report lines, titles, totals and colours.
#include "base/globals.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/translation.h"
#include "platform/printer.h"
#include "report/engine/relat.h"
#include "report/engine/relat_doc.h"
#include "report/engine/relat_interno.h"

#include <cmath>

namespace lumeno {
namespace {

constexpr int32_t kBranco = 0xFFFFFF;
// Record numbers pass through int16_t on their way to the spool, and this is its highest value.
constexpr int32_t kMaxRegistros = 32767;

bool Ativo() { return (SaidaRelat == 1 || SaidaRelat == 2) && !Relat.Interrompido; }

// A value typed by the program: the regional form first, then the point form ("1234.5").
bool NumeroDoValor(const QString& valor, double& v) {
    if (LerNumero(valor.trimmed(), v)) return true;
    bool ok = false;
    v = valor.trimmed().toDouble(&ok);
    return ok && std::isfinite(v);
}

QString TextoTotal(double v) {
    // Fifteen digits drop binary residue, so a sum of 0.1 and 0.2 gives 0.3. The separator becomes
    // the regional one because InclCampo will read this text again through NumeroDoValor.
    QString t = QString::number(v, 'g', 15);
    t.replace('.', SepDecimal);
    return t;
}

// Mid$(linha, pos) = texto: overwrites from pos, never past the end of the line.
void Sobrepor(QString& linha, int pos, const QString& texto) {
    if (pos < 1 || pos > linha.size()) return;
    // In a line of 10, five characters at position 8 are cut to 3, so the length stays the same.
    const int n = std::min<int>(texto.size(), linha.size() - pos + 1);
    linha.replace(pos - 1, n, texto.left(n));
}

// Next body record of the screen report; false past the 32767 records it can hold.
bool ProximoRegistro(int32_t& n) {
    if (Relat.QtdLinhasTit + Relat.QtdLinhasCorpo + 1 > kMaxRegistros) {
        if (!Relat.LimiteAvisado) {
            Relat.LimiteAvisado = true;
            MsgRelat("2", {TradTxtMod("O relatório no vídeo atingiu o limite de 32767 linhas."),
                           TradTxtMod("As linhas seguintes não serão mostradas.")}, "OK");
        }
        return false;
    }
    ++Relat.QtdLinhasCorpo;
    n = Relat.QtdLinhasTit + Relat.QtdLinhasCorpo;
    return true;
}

void GravarCorpo(const QString& texto) {
    int32_t n;
    if (!ProximoRegistro(n)) return;
    SpoolRelat::GravarRegistro(n, LargRelat, Relat.QtdColImpr, Relat.CorFrente, Relat.CorFundo, texto);
    VerificarErros();
}

}  // namespace

// Adds one cell to LinhaAtual; callers go from column 1 upward. A negative number places the value
// without adding it to the column total. Columns that are not printed are skipped and gather no
// total.
void InclCampo(int16_t coluna, const QString& valor) {
    const int c = std::abs(coluna);
    if (c < 1 || c > 150) return;
    // Done before the test for printed columns, so the line starts empty even when column 1 is not
    // printed.
    if (c == 1) Relat.LinhaAtual.clear();
    if (c > Relat.NumColunas || !Relat.ColImpressa[c]) return;
    const bool numerica = RelColunas[c].left(1).toUpper() == "N";
    const int16_t largura = Relat.LargColuna[c];
    double v = 0;
    const bool ehNumero = NumeroDoValor(valor, v);
    QString texto = valor;
    if (numerica) {
        // Text that is no number stays as given in a numeric column and counts as 0 in the total.
        if (ehNumero) texto = Format(v, Relat.MascColuna[c]);
        texto = AjustTam(texto, -largura);
    } else {
        texto = AjustTam(texto, largura);
    }
    Relat.LinhaAtual += texto + "  ";
    if (coluna > 0 && numerica) Relat.TotalColuna[c] += ehNumero ? v : 0.0;
}

void ImprLinha(const QString& secao, const QString& fundo) {
    ImprLinhaCor(secao.isEmpty() ? QString("Dad") : secao, fundo);
}

// Sends LinhaAtual out without clearing it; the next InclCampo on column 1 does that. The
// background colour goes back to white afterwards, so it lasts for one line.
void ImprLinhaCor(const QString& secao, const QString& fundo) {
    if (!Ativo()) return;
    SetCores(secao, fundo);
    if (SaidaRelat == 1) {
        GravarCorpo(Relat.LinhaAtual);
    } else {
        // Drops the two-space gap InclCampo leaves after the last column.
        GrvLinhaRelat(Relat.LinhaAtual.left(std::max<int>(Relat.LinhaAtual.size() - 2, 0)));
    }
    Relat.CorFundo = kBranco;
}

void ImprTexto(const QString& texto, const QString& secao) {
    InclCampo(1, texto);
    ImprLinha(secao, "");
}

void GrvLinhaRelat(const QString& texto) {
    if (!Ativo()) return;
    if (SaidaRelat == 1) {
        GravarCorpo(texto);
        Relat.CorFundo = kBranco;
        return;
    }
    Surface& p = Printer();
    if (p.CurrentY() >= Relat.FimPagina) {
        NovaPagina(true);
        // NovaPagina can hit a printer error and stop the report.
        if (!Ativo()) return;
    }
    p.SetCurrentX(Relat.Recuo);
    p.FontBold = Relat.Negrito;
    if (Relat.CorFundo != kBranco) {
        const double x = p.CurrentX(), y = p.CurrentY();
        // The band goes down first so the text lands on it; drawing it moves the print position,
        // hence the saved x and y.
        p.Line(20, y, Relat.LargCorpo - 20, y + p.TextHeight("A"), Relat.CorFundo, Caixa::Cheia);
        p.SetCurrentX(x);
        p.SetCurrentY(y);
    }
    p.Print(AjustTam(texto, LargRelat));
    VerificarErros();
}

void SetNegritoRelat(bool negrito) { Relat.Negrito = negrito; }

void ImprTraco(int16_t espessura) {
    if (!Ativo()) return;
    SetCores("Box", "");
    if (SaidaRelat == 1) {
        GravarCorpo(QString(std::max<int>(LargRelat, 0), '-'));
        return;
    }
    Surface& p = Printer();
    // 0 takes the configured thickness; larger values are capped at 5, so 8 draws as 5.
    p.DrawWidth = espessura != 0 ? std::min<int16_t>(espessura, 5) : Relat.Espess;
    const double y = p.CurrentY();
    p.Line(0, y, Relat.LargCorpo, y);
    p.SetCurrentY(y);
    VerificarErros();
}

// A point at place i of the mask leaves column i without a total: with "..", columns 1 and 2 stay
// blank. Numeric columns beyond the end of the mask are totalled.
void ImprTotais(const QString& mascara) {
    for (int i = 1; i <= Relat.NumColunas; ++i) {
        const bool numerica = RelColunas[i].left(1).toUpper() == "N";
        const QString valor = (!numerica || mascara.mid(i - 1, 1) == ".") ? QString()
                                                                           : TextoTotal(Relat.TotalColuna[i]);
        // The minus sign keeps a total from being added to itself.
        InclCampo(static_cast<int16_t>(-i), valor);
    }
    // The label is written only when the first 7 characters are blank, so a figure starting there
    // is kept.
    if (Relat.LinhaAtual.left(7).trimmed().isEmpty())
        Sobrepor(Relat.LinhaAtual, 1, TradTxtMod("TOTAL"));
    ImprLinhaCor("Tot", "");
    SetCores("Dad", "");
}

// Titles must come before the body: a title takes record t, and body records are numbered on from
// the title count. With three titles the first body line is record 4, the very place a fourth
// title added later would take.
int16_t InclLinhaTit(const QString& esq, const QString& centro, const QString& dir) {
    ++Relat.QtdLinhasTit;
    const int16_t t = Relat.QtdLinhasTit;
    if (SaidaRelat == 1 && !Relat.Interrompido) {
        if (t > kMaxRegistros) return t;
        const QString direita = SubstNumPagina(dir);
        SpoolRelat::GravarInt(2, t);
        const int w = std::max<int>(LargRelat, 0);
        QString linha(w, ' ');
        Sobrepor(linha, 1, esq);
        // For width 80 and 20 characters the centre starts at 60 / 2 + 1 = 31. A text so wide that
        // its start falls below 1 is left out.
        const int posC = CInt((w - centro.size()) / 2.0 + 1);
        if (posC >= 1) Sobrepor(linha, posC, centro);
        const int posD = std::min<int>(w - direita.size() + 1, w);
        if (posD >= 1) Sobrepor(linha, posD, direita);
        SpoolRelat::GravarRegistro(t, LargRelat, Relat.QtdColImpr, GetCorSecao(1), kBranco, linha);
        VerificarErros();
    } else if (SaidaRelat == 2 && t <= 15) {
        // Kept as given, with the page mark unresolved, since the number differs from page to
        // page. Titles past the 15th are counted but not kept.
        Relat.TitEsq[t] = esq;
        Relat.TitCentro[t] = centro;
        Relat.TitDir[t] = dir;
        Relat.TitSublinhado[t] = 0;
    }
    return t;
}

// Acts on the title added last, so it has to follow its InclLinhaTit.
void SublinharTit() {
    const int t = Relat.QtdLinhasTit;
    if (t >= 1 && t <= 15) Relat.TitSublinhado[t] = 1;
}

void SetTitColunas(const QString& titulos) {
    QStringList l = titulos.split(',');
    while (l.size() > 150) l.removeLast();
    GrvTitColunas(l);
}

void GrvTitColunas(const QStringList& titulos) {
    QStringList t = titulos;
    while (t.size() < Relat.NumColunas) t << QString();
    QString linha;
    for (int i = 1; i <= Relat.NumColunas; ++i) {
        QString& tit = t[i - 1];
        const int pos = tit.indexOf("R$$");
        if (pos >= 0) tit.replace(pos, 3, SimbMoeda);
        if (!Relat.ColImpressa[i]) continue;
        const bool numerica = RelColunas[i].left(1).toUpper() == "N";
        linha += AjustTam(tit, numerica ? -Relat.LargColuna[i] : Relat.LargColuna[i]) + "  ";
    }
    InclLinhaTit(linha, "", "");
    if (SaidaRelat == 1 && !Relat.Interrompido) {
        int16_t item = 0;
        // Items are numbered by printed column: if only 1 and 3 are printed, they become items 1
        // and 2.
        for (int i = 1; i <= Relat.NumColunas; ++i)
            if (Relat.ColImpressa[i]) SpoolRelat::GravarItem(++item, RelColunas[i], t[i - 1]);
        VerificarErros();
    }
}

void ImprLinhaTit(const QString& esq, const QString& centro, const QString& dir) {
    if (SaidaRelat != 2 || Relat.Interrompido) return;
    Surface& p = Printer();
    // A frame's titles never start a page: one that would reach the page end is left out.
    // Called on its own, a title at the page end goes to a new page.
    if (p.CurrentY() >= Relat.FimPagina) {
        if (Relat.NoQuadro) return;
        NovaPagina(true);
        if (Relat.Interrompido) return;
    }
    SetCores("Tit", "");
    p.FontTransparent = true;
    p.SetCurrentX(Relat.Recuo);
    p.Print(esq, false);
    p.SetCurrentX((Relat.LargCorpo - p.TextWidth(centro)) / 2);
    p.Print(centro, false);
    p.SetCurrentX(Relat.LargCorpo - Relat.Recuo - p.TextWidth(dir));
    p.Print(dir);
}

// The text colour goes to Relat for the screen and straight to the printer for paper; the
// background goes to Relat in both cases and waits there for a line. An empty name leaves its
// colour alone.
void SetCores(const QString& secao, const QString& fundo) {
    if (SaidaRelat == 1) {
        if (!secao.isEmpty()) Relat.CorFrente = CorCodSecao(secao);
    } else if (SaidaRelat == 2) {
        if (!secao.isEmpty()) Printer().ForeColor = CorCodSecao(secao);
    } else {
        return;
    }
    if (!fundo.isEmpty()) Relat.CorFundo = CorNomeFundo(fundo);
}

// "Tit" is at index 4 and gives section 5; "255" is taken as the colour 255.
int32_t CorCodSecao(const QString& secao) {
    static const QStringList codigos = {"Cab", "Rod", "Box", "Dad", "Tit", "Tot"};
    const int i = codigos.indexOf(secao);
    if (i >= 0) return GetCorSecao(static_cast<int16_t>(i + 1));
    double v;
    bool ok = false;
    v = secao.trimmed().toDouble(&ok);
    if (ok && v >= 0 && v <= 0xFFFFFF) return static_cast<int32_t>(v);
    return GetCorSecao(4);   // not a colour: the data colour
}

int32_t CorNomeFundo(const QString& fundo) {
    static const QStringList nomes = {"Rox", "Ama", "Cin", "Lar", "Azu", "Ver", "Bra"};
    const int i = nomes.indexOf(fundo);
    if (i >= 0) return GetCorFundo(static_cast<int16_t>(i + 1));
    bool ok = false;
    const double v = fundo.trimmed().toDouble(&ok);
    if (ok && v >= 0 && v <= 0xFFFFFF) return static_cast<int32_t>(v);
    return kBranco;
}

int32_t GetCorSecao(int16_t n) {
    // A two-colour output gets black text, and GetCorFundo gives white behind it.
    if (Relat.NumCoresSaida == 2) return 0;
    if (n < 1 || n > 6) return 0;
    const int idx = Relat.CorSecao[n];
    return (idx >= 0 && idx <= 15) ? Paleta16[idx] : 0;
}

int32_t GetCorFundo(int16_t n) {
    if (Relat.NumCoresSaida == 2) return kBranco;
    if (n < 1 || n > 7) return kBranco;
    return PaletaClara[n];
}

QString SubstNumPagina(const QString& texto) {
    static const QString marca = QString::fromUtf8("[NºPágina]");
    if (!texto.contains(marca)) return texto;
    QString t = texto;
    t.replace(marca, TradTxtMod("Pag: ") + QString::number(PaginaAtual()));
    return t;
}

// Upper and lower case are different orders. With both present the second test wins and BoxGer
// ends at 0; with neither it keeps its value.
void SetBoxDados(const QString& texto) {
    if (texto.contains("BXD")) Relat.BoxGer = -1;
    if (texto.contains("bxd")) Relat.BoxGer = 0;
}

}  // namespace lumeno
