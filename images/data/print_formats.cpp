/*
 * Reads and writes the print formats as text, one value a line, and computes where thumbnails and
 * sheet cells lie. Reading starts from the defaults and replaces each format as its lines arrive;
 * writing uses the same order of lines. The two hit tests hold no geometry of their own: they try
 * the boxes given by the position functions, so a change there reaches both.
 */
#include "images/data/print_formats.h"

#include <QStringList>

#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/paths.h"
#include "base/remembered_paths.h"
#include "base/translation.h"

namespace lumeno {
namespace {

const QString kArq = QStringLiteral("FCHIMG6.CNF");

// The lines of the file read one by one; a read past the end fails.
class Leitor {
public:
    explicit Leitor(const QByteArray& dados) {
        QString t = FromCp1252(dados);
        // Accepts both CR LF and LF endings. The newline that closes the last line leaves one
        // empty piece after the split, which is dropped so it isn't read as an empty name.
        t.replace("\r\n", "\n");
        linhas_ = t.split('\n');
        if (!linhas_.isEmpty() && linhas_.last().isEmpty()) linhas_.removeLast();
    }
    bool Texto(QString& s) {
        if (pos_ >= linhas_.size()) return false;
        s = linhas_[pos_++];
        return true;
    }
    // A value that is not a whole number keeps v as it was.
    bool Numero(int32_t& v) {
        // The line is used up even when it holds no number, so false can mean a bad value or the
        // end of the data; the reading position moves on just the same.
        QString s;
        if (!Texto(s)) return false;
        bool ok = false;
        const int32_t n = s.trimmed().toInt(&ok);
        if (ok) v = n;
        return ok;
    }

private:
    QStringList linhas_;
    int pos_ = 0;
};

}  // namespace

FmtImpImg FormatoPadrao(int j) {
    FmtImpImg f;
    f.Nome = TradTxtFrm("Formato") + " " + QString::number(j);
    return f;
}

Formatos LerFormatosBytes(const QByteArray& dados) {
    Formatos f;
    for (int j = 1; j <= NumFormatos; ++j) f[static_cast<size_t>(j)] = FormatoPadrao(j);
    Leitor l(dados);
    int32_t k = 0;
    l.Numero(k);
    // The count comes from the file. Formats past the tenth are read and dropped, a missing name
    // ends the loop, and an unreadable count leaves k at 0 and all ten defaults in place.
    for (int j = 1; j <= k; ++j) {
        FmtImpImg fm = j <= NumFormatos ? f[static_cast<size_t>(j)] : FmtImpImg{};
        QString nome;
        if (!l.Texto(nome)) break;
        fm.Nome = nome;
        // A value that fails to read keeps what the format held, as the cell count to read.
        int32_t c = fm.Colunas, r = fm.Linhas;
        // Read in two separate statements: joined by && a bad column line would leave the row line
        // unread, to be taken for a cell.
        const bool okC = l.Numero(c);
        const bool okR = l.Numero(r);
        // The product in 64 bits: columns by rows past the range of an int is no format.
        const int64_t celulas = int64_t{c} * r;
        const bool valido = okC && okR && c >= 1 && r >= 1 && celulas <= kMaxCelulas;
        // A damaged format's cell lines are still read through, so the next one stays aligned.
        const int64_t linhasCel = (c > 0 && r > 0) ? std::min<int64_t>(celulas, 10000) : 0;
        fm.Colunas = valido ? static_cast<int16_t>(c) : 1;
        fm.Linhas = valido ? static_cast<int16_t>(r) : 1;
        for (int64_t n = 1; n <= linhasCel; ++n) {
            int32_t v = 0;
            if (!l.Numero(v)) v = 0;
            if (valido && n <= kMaxCelulas) fm.Cel[static_cast<size_t>(n)] = static_cast<int16_t>(v >= 0 && v <= 100 ? v : 0);
        }
        if (j <= NumFormatos) f[static_cast<size_t>(j)] = fm;
    }
    return f;
}

QByteArray GravarFormatosBytes(const Formatos& f) {
    QString t;
    auto linha = [&t](const QString& s) { t += s + "\r\n"; };
    linha(NumeroImpresso(NumFormatos));
    for (int j = 1; j <= NumFormatos; ++j) {
        const FmtImpImg& fm = f[static_cast<size_t>(j)];
        linha(fm.Nome);
        linha(NumeroImpresso(fm.Colunas));
        linha(NumeroImpresso(fm.Linhas));
        for (int n = 1; n <= fm.Celulas() && n <= kMaxCelulas; ++n) linha(NumeroImpresso(fm.Cel[static_cast<size_t>(n)]));
    }
    return ToCp1252(t);
}

bool LerFormatos(Formatos& f) {
    const QString arq = DirDados + kArq;
    QByteArray dados;
    if (LerArqInteiro(arq, dados, true) != Leitura::Falhou) {
        f = LerFormatosBytes(dados);
        return true;
    }
    MsgErroArq(arq);
    f = Formatos{};
    return false;
}

bool GrvFormatos(const Formatos& f) { return GravarArqInteiro(DirDados + kArq, GravarFormatosBytes(f)); }

QString TextoLayout(const LayoutImp& l) { return QString("%1 x %2").arg(l.Colunas).arg(l.Linhas); }

int IndiceLayout(int colunas, int linhas) {
    for (size_t i = 0; i < kLayouts.size(); ++i)
        if (kLayouts[i].Colunas == colunas && kLayouts[i].Linhas == linhas) return static_cast<int>(i);
    return -1;
}

Caixa2D PosMiniatura(int n) {
    const GeoMini g;
    // Each group of 20 uses the same boxes, filled row by row: image 27 gives k = 6, so column 1
    // and row 1 counted from 0, the same place as image 7.
    const int k = (n - 1) % ImgPorGrupo;
    return {(k % 5) * (g.Esp + g.Larg) + g.Esp, (k / 5) * (g.Alt + g.Esp) + g.Esp, g.Larg, g.Alt};
}

int LocMiniatura(int baseTab, double x, double y) {
    for (int n = baseTab + 1; n <= baseTab + ImgPorGrupo; ++n)
        if (PosMiniatura(n).Contem(x, y)) return n;
    return 0;
}

Caixa2D PosCelula(const FmtImpImg& f, int n) {
    // Cells have gaps of 0.5 between them and at the sheet's edges. With two columns each is 19.5
    // / 2 - 0.5 = 9.25 wide; the second starts at 10.25 and ends at 19.5. Both counts must be at
    // least 1.
    const double larg = 19.5 / f.Colunas - 0.5, alt = 24.5 / f.Linhas - 0.5;
    return {((n - 1) % f.Colunas) * (larg + 0.5) + 0.5, ((n - 1) / f.Colunas) * (alt + 0.5) + 0.5, larg, alt};
}

int LocCelula(const FmtImpImg& f, double x, double y) {
    for (int n = 1; n <= f.Celulas(); ++n)
        if (PosCelula(f, n).Contem(x, y)) return n;
    return 0;
}

// Two columns need 64 characters and get the minimum of 80; three give "A96".
QString ColunaRelatorio(int colunas) { return "A" + QString::number(std::max(80, 32 * colunas)); }

}  // namespace lumeno
