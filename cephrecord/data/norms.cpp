#include "cephrecord/data/norms.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "analyses/measures/measure.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/translation.h"

namespace lumeno {
namespace {

const QString kMais = QString(QChar(0xB1));  // "±"
const QString kGrau = QString(QChar(0xB0));  // "°"

// Writes repl over the characters of text from position pos (from 1), padding text first.
void Sobrepor(QString& text, int pos, const QString& repl) {
    const int fim = pos - 1 + static_cast<int>(repl.size());
    if (text.size() < fim) text = text.leftJustified(fim, ' ');
    text.replace(pos - 1, repl.size(), repl);
}

// The norm field s (from position q of text) and its parts.
struct CampoNorma {
    QString& text;
    const QString s;
    const int q;
    const int e;
    const TabValoresExame& val;
    bool referencia = false;

    // The number of characters ini..fim of s (from 1), or the exam value it references,
    // which then replaces the part in text.
    float Parte(int ini, int fim) {
        if (fim < ini) return 0.0f;
        const QString parte = s.mid(ini - 1, fim - ini + 1);
        const QString t = TrimBr(parte);
        if (!t.startsWith('V')) return static_cast<float>(ValVB(parte));
        referencia = true;
        const int n = CInt(ValVB(t.mid(1)));
        float v = SemValor;
        if (n >= 0 && n <= 99 && val[n][e] != SemValor) v = static_cast<float>(ArredDec(val[n][e], 1));
        QString rep = v == SemValor ? QString() : StrSng(v);
        if (parte.contains(kGrau)) rep += kGrau;
        else if (parte.contains("mm")) rep += "mm";
        Sobrepor(text, q + ini - 1, AjustTam(rep, static_cast<float>(parte.size())));
        return v;
    }
};

// FCHCEF.COR holds a few short lines: a longer file is damaged.
constexpr int64_t kMaxBytesCores = int64_t{64} << 20;

// The lines of a file's bytes, separated by "\n", looked at in increasing order without a
// copy of the whole.
class LinhasCores {
public:
    explicit LinhasCores(const QByteArray& b) : b_(b) {}
    // Line i (from 0, never below the last one asked for); false past the last line.
    bool Linha(int64_t i, QByteArrayView& linha) {
        while (atual_ < i && inicio_ >= 0) {
            const qsizetype fim = b_.indexOf('\n', inicio_);
            inicio_ = fim < 0 ? -1 : fim + 1;
            ++atual_;
        }
        if (atual_ != i || inicio_ < 0) return false;
        const qsizetype fim = b_.indexOf('\n', inicio_);
        linha = QByteArrayView(b_).sliced(inicio_, (fim < 0 ? b_.size() : fim) - inicio_);
        return true;
    }

private:
    const QByteArray& b_;
    qsizetype inicio_ = 0;  // start of line atual_; -1 past the last line
    int64_t atual_ = 0;
};

}  // namespace

void LerNormaTxt(QString& text, int p, int e, const TabValoresExame& valores, float& norma, float& desvio) {
    norma = 0;
    desvio = 0;
    const int q = 37 - p;
    if (q < 1 || e < 0 || e > 4) return;
    CampoNorma c{text, text.mid(q - 1, 10), q, e, valores};
    const QString t = RTrimBr(c.s);
    if (t.startsWith('V') && ValVB(t.mid(1, 2)) > 0) {
        const QString unid = TrimBr(t.mid(3));
        if (unid == "mm" || unid == kGrau) {
            norma = c.Parte(1, static_cast<int>(c.s.indexOf(unid)));
            desvio = 0;
        }
    }
    if (const int i = static_cast<int>(c.s.indexOf(kMais)) + 1; i > 0) {
        norma = c.Parte(1, i - 1);
        desvio = c.Parte(i + 1, static_cast<int>(c.s.size()));
    }
    if (const int i = static_cast<int>(c.s.indexOf('@')) + 1; i > 0) {
        const float a = c.Parte(1, i - 1);
        const float b = c.Parte(i + 1, static_cast<int>(c.s.size()));
        // Bounds past half a float's range (a damaged values file) give no norm, as an
        // empty bound.
        const float soma = a + b, diferenca = std::fabs(a - b);
        if (a == SemValor || b == SemValor || !std::isfinite(soma) || !std::isfinite(diferenca)) {
            norma = desvio = SemValor;
        } else {
            norma = soma / 2;
            desvio = diferenca / 2;
        }
        Sobrepor(text, q + i - 1, "a");
    }
    if (const int i = static_cast<int>(c.s.indexOf('&')) + 1; i > 0) Sobrepor(text, q + i - 1, kMais);
    if (c.referencia) {
        QString campo = TrimBr(text.mid(q - 1, 10));
        campo.remove(' ');
        Sobrepor(text, q, AjustTam(campo, 10));
    }
}

void GetNormaDesvLin(const DefCef& def, const TabValoresExame& valores, int r, int e, float& norma,
                     float& desvio, int16_t& nd) {
    norma = desvio = 0;
    nd = 0;
    if (r < 0 || r > MaxLinCef || e < 0 || e > 4) return;
    const QString tipo = def.TxtLinCef[r].left(1);
    if (tipo.isEmpty() || !QString("VIisEex").contains(tipo)) return;
    QString copia = def.TxtLinCef[r];
    LerNormaTxt(copia, 1, e, valores, norma, desvio);
    QString texto;
    CalcDesvio(4, norma, desvio, valores[def.VarLinCef[r]][e], nd, texto);
}

void CalcDesvio(int largura, float norma, float desvio, float valor, int16_t& nd, QString& texto) {
    const QString zero = "0" + SepDecimal + "0";
    if (desvio <= 0) {
        nd = 0;
        texto = AjustTam(AjustTam(" " + zero + "dp", 9), static_cast<float>(largura + 1));
        return;
    }
    const float z = (valor - norma) / desvio;
    // Past a float's range there is no deviation, as for an empty value.
    if (!std::isfinite(z)) {
        nd = 0;
        texto.clear();
        return;
    }
    const int k = static_cast<int>(std::min(std::floor(std::fabs(static_cast<double>(z))), 5.0));
    nd = static_cast<int16_t>(z > 0 ? k : -k);
    QString t = Format(z, "0.0");
    if (t == zero) t = " " + t;
    else if (!t.startsWith('-')) t = "+" + t;
    t = AjustTam(t + "dp", 9) + QString(k, z > 0 ? '+' : '-');
    texto = AjustTam(t, static_cast<float>(largura + 1));
}

float VariacaoIdade(const TabValoresExame& valores, int e, float r, float lo, float hi) {
    return r * (LimSng(valores[99][e], lo, hi) - lo);
}

QString MesesIdade(int32_t nasc, int32_t data) {
    if (nasc == DataNula || data == DataNula) return QString();
    const QDate n = DataDeDia(nasc), d = DataDeDia(data);
    if (!n.isValid() || !d.isValid()) return QString();
    const int meses = (d.year() - n.year()) * 12 + d.month() - n.month();
    return StrLng(meses % 12);
}

void LerCoresCef(CoresCef& cores) {
    auto padrao = [&] {
        cores.CorCef = {0, 0xFF0000, 0x800000, 0};
        for (int nd = -4; nd <= 4; ++nd) cores.Faixa(nd) = 0xFFFFFF;
    };
    const QString arq = DirDados + "FCHCEF.COR";
    // Measured before it is read: a file that size is not read at all.
    if (TamArq(arq) > kMaxBytesCores) {
        padrao();
        MsgLin[1] = TradTxtMod("O arquivo [", arq, QString::fromUtf8("] está danificado."));
        Msg("2", 1, "OK");
        return;
    }
    QByteArray bytes;
    const Leitura lida = LerArqInteiro(arq, bytes);
    if (lida == Leitura::Falhou) MsgErroArq(arq);
    if (lida != Leitura::Lida) return padrao();
    LinhasCores linhas(bytes);
    // An item the file lacks, or that is no whole number, takes its default.
    auto item = [&](int64_t i, int32_t def) {
        QByteArrayView l;
        if (!linhas.Linha(i, l)) return def;
        bool num = false;
        const double v = QString::fromLatin1(l).trimmed().toDouble(&num);
        return num ? CLng(v) : def;
    };
    for (int i = 1; i <= 3; ++i) cores.CorCef[i] = item(i - 1, 0);
    // A negative N is no band at all, however large.
    const int32_t n = std::max(item(3, 4), -1);
    for (int nd = std::max(-n, -4); nd <= std::min(n, 4); ++nd) cores.Faixa(nd) = item(int64_t{4} + nd + n, 0xFFFFFF);
}

}  // namespace lumeno
