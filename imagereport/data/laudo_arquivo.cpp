#include "imagereport/data/laudo_arquivo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "base/binfields.h"
#include "base/cp1252.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/translation.h"
#include "images/data/err_img.h"
#include "platform/controle_texto.h"
#include "platform/limites_texto.h"
#include "platform/texto_formatado.h"
#include "register/data/patient_folders.h"

namespace lumeno {

namespace {

int PontosDoTipo(int16_t tipo) {
    switch (tipo) {
    case SETA: case COTA: case REGUA: return 2;
    case CIRCULO: case TEXTO: return 1;
    case ANGULO: return 3;
    case IMPLANTE: return 4;
    default: return 0;
    }
}

float LerSng(CursorBytes& c) {
    float v = 0;
    c.f32(v);
    return v;
}

// LerTxtRab: an Integer length, then that many CP1252 bytes, read whole. A length below 0
// is damage: nothing more of the text is read.
bool LerTxtRab(CursorBytes& c, const QByteArray& dados, QString& texto) {
    texto.clear();
    int16_t n = 0;
    c.i16(n);
    if (n < 0) return false;
    const qsizetype ini = c.pos();
    if (n > 0 && c.pular(n)) texto = FromCp1252(dados.mid(ini, n));
    return true;
}

// Point 1 of a .LAU arrow is stored as its offset from point 2.
bool RegraSeta(RegRabisco& r) {
    const float x1 = r.X[1] + r.X[2];
    const float y1 = r.Y[1] + r.Y[2];
    const float x2 = r.X[1], y2 = r.Y[1];
    r.X[1] = x1;
    r.Y[1] = y1;
    r.X[2] = x2;
    r.Y[2] = y2;
    return std::isfinite(x1) && std::isfinite(y1);
}

void Esvaziar(EstLaudo& est) {
    est.NumRab = 0;
    for (auto& r : est.Rabisco) r = RegRabisco{};
    est.DpiLaudo = DpiPadrao;
}

// One .LA6 record into r; false when it was damaged.
bool LerRegistroLA6(CursorBytes& c, const QByteArray& dados, RegRabisco& r) {
    bool ok = true;
    r = RegRabisco{};
    c.i16(r.tipo);
    c.i32(r.cor);
    if (r.tipo == POLIGONAL) {
        int16_t k = 0;
        c.i16(k);
        if (k > MaxPontosRab) {
            ok = false;
            r.numPontos = MaxPontosRab;
        } else {
            r.numPontos = k > 0 ? k : 0;
        }
        for (int p = 1; p <= r.numPontos; ++p) {
            r.X[p] = LerSng(c);
            r.Y[p] = LerSng(c);
        }
        // The points past the 50th are skipped by their size, so what follows stays aligned.
        if (k > MaxPontosRab) c.pular(std::min<qsizetype>(qsizetype(k - MaxPontosRab) * 8, dados.size() - c.pos()));
        return ok;
    }
    const int n = PontosDoTipo(r.tipo);
    for (int p = 1; p <= n; ++p) {
        r.X[p] = LerSng(c);
        r.Y[p] = LerSng(c);
    }
    if (r.tipo == CIRCULO) r.X[2] = LerSng(c);
    if (r.tipo == TEXTO) ok = LerTxtRab(c, dados, r.texto);
    return ok;
}

// A resolution no scanner or camera gives is damage: the report is shown at the standard one.
float DpiValido(float dpi, LeituraLaudo& res) {
    if (dpi >= DpiMinLaudo && dpi <= DpiMaxLaudo) return dpi;
    res.ok = false;
    return DpiPadrao;
}

// One .LAU record into r: two points and a text; false when it was damaged.
bool LerRegistroLAU(CursorBytes& c, const QByteArray& dados, RegRabisco& r) {
    bool ok = true;
    r = RegRabisco{};
    c.i16(r.tipo);
    c.i32(r.cor);
    r.X[1] = LerSng(c);
    r.Y[1] = LerSng(c);
    r.X[2] = LerSng(c);
    r.Y[2] = LerSng(c);
    if (!LerTxtRab(c, dados, r.texto)) ok = false;
    if (r.tipo == SETA && !RegraSeta(r)) ok = false;
    return ok;
}

// The count and the records after a file's header; those past MaxRab are read, so what
// follows stays aligned, and count as damage.
template <class LerRegistro>
void LerRabiscos(CursorBytes& c, EstLaudo& est, LeituraLaudo& res, LerRegistro ler) {
    int16_t n = 0;
    c.i16(n);
    RegRabisco sobra;
    qsizetype resta = MaxCaracteresRabiscos;
    for (int i = 1; i <= n; ++i) {
        if (i > MaxRab) res.ok = false;
        RegRabisco& r = i <= MaxRab ? est.Rabisco[i] : sobra;
        if (!ler(r)) res.ok = false;
        if (i > MaxRab) continue;
        if (LimitarCombinacoes(r.texto)) res.ok = false;
        // The texts together within their bound.
        if (r.texto.size() > resta) {
            r.texto.truncate(resta);
            res.ok = false;
        }
        resta -= r.texto.size();
    }
    est.NumRab = static_cast<int16_t>(std::clamp<int>(n, 0, MaxRab));
}

// A binary file: the store emptied, then its signature; only when that matches does corpo
// read the rest. The text starts where the reading stopped.
template <class Corpo>
LeituraLaudo LerBinario(const QByteArray& dados, EstLaudo& est, int32_t assinatura, Corpo corpo) {
    Esvaziar(est);
    LeituraLaudo res;
    CursorBytes c(dados);
    int32_t assin = 0;
    c.i32(assin);
    if (assin == assinatura) {
        res.assinaturaOk = true;
        corpo(c, res);
    }
    res.posTexto = c.pos();
    return res;
}

}  // namespace

LeituraLaudo LerBytesLA6(const QByteArray& dados, EstLaudo& est) {
    return LerBinario(dados, est, AssinaturaLA6, [&](CursorBytes& c, LeituraLaudo& res) {
        float dpi = 0;
        c.f32(dpi);
        est.DpiLaudo = DpiValido(dpi, res);
        LerRabiscos(c, est, res, [&](RegRabisco& r) { return LerRegistroLA6(c, dados, r); });
    });
}

LeituraLaudo LerBytesLAUBin(const QByteArray& dados, EstLaudo& est) {
    return LerBinario(dados, est, AssinaturaLAU, [&](CursorBytes& c, LeituraLaudo& res) {
        LerRabiscos(c, est, res, [&](RegRabisco& r) { return LerRegistroLAU(c, dados, r); });
    });
}

QStringList LerBytesLAUTexto(const QByteArray& dados, EstLaudo& est, bool* ok) {
    Esvaziar(est);
    if (ok) *ok = true;
    QString todo = FromCp1252(dados);
    todo.replace("\r\n", "\n");
    QStringList linhas = todo.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    qsizetype l = 0;
    auto numero = [&](const QString& s) { return ValVB(s.section(',', 0, 0)); };
    const double n = l < linhas.size() ? numero(linhas[l++]) : 0;
    const int total = n >= 1 ? static_cast<int>(std::min(n, 32767.0)) : 0;
    int lidos = 0;
    qsizetype resta = MaxCaracteresRabiscos;
    for (int i = 1; i <= total; ++i) {
        if (l + 7 > linhas.size()) {
            // Cut inside a group: keep the whole groups, and there is no text left.
            est.NumRab = static_cast<int16_t>(std::min(lidos, MaxRab));
            return {};
        }
        if (i <= MaxRab) {
            RegRabisco& r = est.Rabisco[i];
            r.tipo = static_cast<int16_t>(std::clamp(numero(linhas[l]), -32768.0, 32767.0));
            r.cor = static_cast<int32_t>(std::clamp(numero(linhas[l + 1]), -2147483648.0, 2147483647.0));
            r.X[1] = static_cast<float>(numero(linhas[l + 2]));
            r.Y[1] = static_cast<float>(numero(linhas[l + 3]));
            r.X[2] = static_cast<float>(numero(linhas[l + 4]));
            r.Y[2] = static_cast<float>(numero(linhas[l + 5]));
            r.texto = linhas[l + 6].left(resta);
            if (linhas[l + 6].size() > resta && ok) *ok = false;
            if (LimitarCombinacoes(r.texto) && ok) *ok = false;
            resta -= r.texto.size();
            if (r.tipo == SETA) RegraSeta(r);
            ++lidos;
        }
        l += 7;
    }
    est.NumRab = static_cast<int16_t>(std::min(lidos, MaxRab));
    return linhas.mid(l);
}

namespace {

double DataArqOuZero(const QString& arq) {
    if (!Filexist(arq)) return 0;
    return DataHoraDeQDateTime(QFileInfo(CaminhoReal(arq)).lastModified());
}

}  // namespace

bool LerArquivoLaudo(const QString& arq, QByteArray& dados, bool& grande) {
    grande = false;
    dados.clear();
    if (QFileInfo(CaminhoReal(arq)).size() > MaxBytesLaudo) {
        grande = true;
        return true;
    }
    if (LerArqInteiro(arq, dados) == Leitura::Falhou) {
        MsgErroArq(arq);
        return false;
    }
    // A file that grew past the bound since its size was taken.
    if (dados.size() > MaxBytesLaudo) {
        dados = QByteArray();
        grande = true;
    }
    return true;
}

namespace {

void AvisarLaudoDanificado() {
    MsgLin[1] = TradTxtFrm("FAVOR ANOTAR, NÃO RECLAME DEPOIS. VOCÊ ESTÁ SENDO AVISADO.");
    MsgLin[2] = TradTxtFrm("O arquivo deste laudo está com problema. Provavelmente");
    MsgLin[3] = TradTxtFrm("devido a erro de leitura ou gravação em seu computador.");
    MsgLin[4] = TradTxtFrm("O ") + NomeProduto + TradTxtFrm(" irá ler o que sobrou dele.");
    Msg("4", 4, "OK");
}

// The text of the report file arq from pos on, a .LA6's set in the standard font as it goes
// in, its pictures named from the file's folder (within the data folder). The bytes before pos are dropped in place:
// the report is held once. False (text empty) past the budget; cortado as CarregarBytes tells.
bool CarregarTexto(ControleTexto& txt, const QString& arq, QByteArray dados, qsizetype pos, bool padronizar,
                   bool& cortado) {
    txt.SetTexto(QString());
    QCoreApplication::processEvents();
    dados.remove(0, std::min(pos, dados.size()));
    const bool ok = txt.CarregarBytes(
        dados, padronizar ? ControleTexto::FormatoFonte(FontePadraoLaudo, TamPadraoLaudo) : QTextCharFormat(),
        QFileInfo(CaminhoReal(arq)).absolutePath(), DirDados, &cortado);
    dados = QByteArray();
    if (padronizar) {
        txt.SetSelStart(0);
        txt.SetSelLength(0);
    }
    QCoreApplication::processEvents();
    return ok;
}

}  // namespace

void LerLaudo(EstLaudo& est, int32_t slot, int16_t img, ControleTexto& txt) {
    Esvaziar(est);
    const QString arqLAU = GetArqPac(slot, img, "LAU");
    const QString arqLA6 = GetArqPac(slot, img, "LA6");
    const double tLAU = DataArqOuZero(arqLAU);
    double tLA6 = DataArqOuZero(arqLA6);
    if (tLA6 > 0) tLA6 += 0.00003;
    ErrImg("Set", "Laudo", slot, img);
    bool grande = false;
    // A file over the bound in bytes, or whose text is past the budget even without its
    // markup, is damaged: nothing of it is read.
    auto danificado = [&] {
        Esvaziar(est);
        txt.SetTexto(QString());
        AvisarLaudoDanificado();
    };
    QByteArray dados;
    // A file that could not be read is said there and shows no report.
    if (!LerArquivoLaudo(tLAU > 0 && tLAU > tLA6 ? arqLAU : arqLA6, dados, grande)) {
        txt.SetTexto(QString());
    } else if (tLAU > 0 && tLAU > tLA6) {
        const LeituraLaudo res = grande ? LeituraLaudo{} : LerBytesLAUBin(dados, est);
        if (grande) {
            danificado();
        } else if (res.assinaturaOk) {
            // A damaged binary file is read as far as it is sound, never as text.
            bool cortado = false;
            if (!CarregarTexto(txt, arqLAU, std::move(dados), res.posTexto, false, cortado))
                danificado();
            else if (!res.ok || cortado)
                AvisarLaudoDanificado();
        } else if (dados.size() > MaxBytesDecodificados || dados.count('\n') > MaxLinhasLAUTexto) {
            dados = QByteArray();
            danificado();
        } else {
            bool ok = true;
            const QStringList linhas = LerBytesLAUTexto(dados, est, &ok);
            dados = QByteArray();
            QString texto = linhas.join("\r\n");
            if (LimitarCombinacoes(texto)) ok = false;
            if (!TextoPlanoCabe(texto)) {
                danificado();
            } else {
                txt.SetTexto(texto);
                if (!ok) AvisarLaudoDanificado();
            }
        }
    } else if (tLA6 > 0) {
        const LeituraLaudo res = LerBytesLA6(dados, est);
        bool cortado = false;
        if (grande || !CarregarTexto(txt, arqLA6, std::move(dados), res.posTexto, true, cortado))
            danificado();
        else if (!res.ok || cortado)
            AvisarLaudoDanificado();
    } else {
        txt.SetTexto(QString());
    }
    ErrImg("Reset", "Laudo", slot, img);
}

QString UpdBtDpi(float dpi) { return Format(dpi, "0.00") + " dpi"; }

}  // namespace lumeno
