/*
 * Turns a finished screen report into files for other programs: a dBASE table, tab-separated text
 * or the plain lines. The report comes in as a FonteRelat, which hands out lines by number, titles
 * first and then the body. The table and tabbed exports cut each line back into columns by the
 * format strings, so both first check that the columns fit the line width. Each export holds the
 * whole content in memory and writes it in one go once the target proves free.
 */
#include "report/engine/relvid_export.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <cmath>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/cp1252.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/save_file.h"
#include "base/text.h"
#include "base/translation.h"
#include "report/engine/relat_doc.h"

namespace lumeno {
namespace {

AbrirEditorFn g_editor;

int NumeroCampo(const QString& s) {
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    return ok ? static_cast<int>(std::nearbyint(v)) : 0;
}

// The target may be held by another workstation's program: never write under it.
bool AlvoLivre(const QString& path) {
    if (!Filexist(path)) return true;
    int16_t nr = 0;
    // A file that exists but cannot be opened counts as in use.
    if (!AbrirArqShared(path, nr, 0) || nr == 0) return false;
    // Record 1 is locked as a trial and released at once; a refusal means someone holds the file.
    const bool livre = TravarReg(nr, 1, false);
    DestravarReg(nr, 1, livre);
    FecharArq(nr);
    return livre;
}

bool GravarInteiro(const QString& path, const QByteArray& bytes) {
    if (!AlvoLivre(path)) {
        MsgArqEmUso(path);
        return false;
    }
    if (GravarArqSeguro(CaminhoReal(path), bytes) != 0) {
        // A missing folder, a bad name or a full disk: not a file held by someone else.
        MsgLin[1] = TradTxtFrm("Não foi possível gravar o arquivo [", path, "].");
        Msg("2", 1, "OK");
        return false;
    }
    return true;
}

// "dd/mm/yyyy" in the regional order -> "yyyymmdd"; blanks when it is no date.
QByteArray DataDbf(const QString& texto) {
    const int32_t dia = ValData(texto.trimmed());
    if (dia == DataNula) return QByteArray(8, ' ');
    return DataDeDia(dia).toString("yyyyMMdd").toLatin1();
}

}  // namespace

// Type letter, three characters of width, then decimals: "N 12 2" is a number 12 wide with 2
// decimals. An empty format becomes type A of width 0, and an unreadable figure counts as 0.
std::vector<ColunaRelat> LerColunasRelat(const QStringList& formatos) {
    std::vector<ColunaRelat> cols;
    for (const QString& fmt : formatos) {
        ColunaRelat c;
        c.tipo = fmt.isEmpty() ? QChar('A') : fmt.at(0).toUpper();
        c.larg = std::max(0, NumeroCampo(fmt.mid(1, 3)));
        c.dec = std::max(0, NumeroCampo(fmt.mid(4)));
        cols.push_back(c);
    }
    return cols;
}

// Undoes the layout of InclCampo, which leaves two spaces after each column: widths 10 and 8 take
// characters 0 to 9 and 12 to 19. A line that is too short gives blank cells, so the result has
// one entry per column.
QStringList CortarColunas(const QString& linha, const std::vector<ColunaRelat>& cols) {
    QStringList out;
    int s = 0;
    for (const ColunaRelat& c : cols) {
        out << linha.mid(s, c.larg).leftJustified(c.larg, ' ', true);
        s += c.larg + 2;
    }
    return out;
}

QString TextoRelat(const FonteRelat& f, bool cortarBrancos) {
    QString out;
    auto add = [&](const QString& l) { out += (cortarBrancos ? RTrimBr(l) : l) + "\r\n"; };
    for (int n = 1; n <= f.qtdTit; ++n) add(f.linha(n));
    out += "\r\n";
    for (int n = 1; n <= f.qtdCorpo; ++n) add(f.linha(f.qtdTit + n));
    return out;
}

bool ColunasValidas(const FonteRelat& f) {
    if (f.formatos.size() != f.titulos.size()) return false;
    int64_t total = 0;
    for (const ColunaRelat& c : LerColunasRelat(f.formatos)) total += c.larg + 2;
    // The last column needs no gap after it, so widths 10 and 8 need 12 + 10 - 2 = 20 characters.
    return total - 2 <= std::max(0, f.largLin);
}

QByteArray MontarDbf(const FonteRelat& f, const QDate& hoje) {
    const std::vector<ColunaRelat> cols = LerColunasRelat(f.formatos);
    const int qtd = static_cast<int>(cols.size());
    std::vector<int> larg, pos;
    // Starts at 1 for the deletion flag that opens each dBASE record. pos leaves the flag out, so
    // text widths 10 and 8 give pos 0 and 10 and a record of 19 bytes.
    int tamReg = 1;
    for (const ColunaRelat& c : cols) {
        // dBASE limits: 254 characters for a text field, 19 digits for a number.
        const int w = c.tipo == 'D' ? 8 : std::min(c.larg, c.tipo == 'N' ? 19 : 254);
        pos.push_back(tamReg - 1);
        larg.push_back(w);
        tamReg += w;
    }
    // 32 bytes of file header, 32 per field and a closing byte: 97 for two columns.
    const int tamCab = 32 * qtd + 33;
    QByteArray b(tamCab + static_cast<qsizetype>(tamReg) * f.qtdCorpo, '\0');
    ByteWriter w(b);
    w.u8(0, 3);
    w.u8(1, static_cast<uint8_t>(hoje.year() % 100));
    w.u8(2, static_cast<uint8_t>(hoje.month()));
    w.u8(3, static_cast<uint8_t>(hoje.day()));
    w.i32(4, f.qtdCorpo);
    w.i16(8, static_cast<int16_t>(tamCab));
    w.i16(10, static_cast<int16_t>(tamReg));
    for (int j = 0; j < qtd; ++j) {
        const int d = 32 * (j + 1);
        w.raw(d, ToCp1252(f.titulos.value(j).leftJustified(10, ' ', true)));
        const QChar t = cols[j].tipo;
        w.u8(d + 11, t == 'N' ? 'N' : t == 'D' ? 'D' : 'C');
        w.i16(d + 12, static_cast<int16_t>(pos[j]));
        w.u8(d + 16, static_cast<uint8_t>(larg[j]));
        w.u8(d + 17, static_cast<uint8_t>(t == 'N' ? cols[j].dec : 0));
    }
    w.u8(32 * qtd + 32, 13);
    for (int r = 1; r <= f.qtdCorpo; ++r) {
        // Cut by the report's full widths; the dBASE limits apply later, so a text 300 wide
        // clipped to 254 does not shift the columns after it.
        const QStringList campos = CortarColunas(f.linha(f.qtdTit + r), cols);
        // A space in the flag byte marks the record as not deleted.
        QByteArray reg(tamReg, ' ');
        for (int j = 0; j < qtd; ++j) {
            QByteArray v;
            if (cols[j].tipo == 'D') {
                v = DataDbf(campos[j]);
            } else {
                QString texto = campos[j];
                // dBASE numbers use a point whatever the regional setting.
                if (cols[j].tipo == 'N' && SepDecimal != ".") texto.replace(SepDecimal, ".");
                v = ToCp1252(texto);
            }
            reg.replace(pos[j] + 1, larg[j], v.leftJustified(larg[j], ' ', true));
        }
        w.raw(tamCab + static_cast<qsizetype>(r - 1) * tamReg, reg);
    }
    return b;
}

QByteArray MontarDif(const FonteRelat& f) {
    const std::vector<ColunaRelat> cols = LerColunasRelat(f.formatos);
    QString out;
    for (int n = 1; n <= f.qtdTit + f.qtdCorpo; ++n) out += CortarColunas(f.linha(n), cols).join('\t') + "\r\n";
    return ToCp1252(out);
}

namespace {
// True means the export must stop; without this check CortarColunas could cut cells from beyond
// the line.
bool AvisarSeDanificado(const FonteRelat& f) {
    if (ColunasValidas(f)) return false;
    MsgLin[1] = TradTxtFrm("O arquivo [", f.arquivo, "] está danificado.");
    Msg("3", 1, "OK");
    return true;
}
}  // namespace

bool ExportarDbf(const QString& path, const FonteRelat& f) {
    if (AvisarSeDanificado(f)) return false;
    return GravarInteiro(path, MontarDbf(f, Agora().date()));
}

bool ExportarTexto(const QString& path, const FonteRelat& f) {
    if (AvisarSeDanificado(f)) return false;
    return GravarInteiro(path, MontarDif(f));
}

// Whole lines are written here, trailing blanks included, so no column check is needed.
bool GrvTextoRelat(const QString& path, const FonteRelat& f) {
    if (!AlvoLivre(path) || GravarArqSeguro(CaminhoReal(path), ToCp1252(TextoRelat(f, false))) != 0) {
        MsgLin[1] = TradTxtFrm("O arquivo ", path, " está");
        MsgLin[2] = TradTxtFrm("em edição por outro Aplicativo.");
        Msg("2", 2, "OK");
        return false;
    }
    return true;
}

void MsgArqEmUso(const QString& path) {
    MsgLin[1] = TradTxtFrm("O arquivo [", path, "] está em uso");
    MsgLin[2] = TradTxtFrm("por outro utilitário ou outro usuário.");
    Msg("6", 2, "OK");
}


// An empty function gives the job back to the desktop.
void SetAbrirEditor(AbrirEditorFn fn) { g_editor = std::move(fn); }

bool AbrirEditorTexto(const QString& path) {
    const bool ok = g_editor ? g_editor(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!ok) {
        MsgLin[1] = TradTxtFrm("Não foi possível abrir o editor de textos.");
        Msg("2", 1, "OK");
    }
    return ok;
}

}  // namespace lumeno
