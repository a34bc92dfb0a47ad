// Report engine: output choice, start and end, printer measures and checks.
#include "report/engine/relat.h"

#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "report/engine/papel.h"
#include "report/engine/relat_doc.h"
#include "report/engine/relat_interno.h"

#include <QCoreApplication>
#include <cmath>

namespace lumeno {

// The lines go to MsgLin from index 1, at most 12 of them.
void MsgRelat(const QString& fig, const QStringList& linhas, const QString& botoes) {
    for (int i = 0; i < linhas.size() && i < 12; ++i) MsgLin[i + 1] = linhas[i];
    Msg(fig, static_cast<int>(linhas.size()), botoes, 0);
}

// Stops the report once. The flag is set before the job is killed or the spool closed, so later
// errors return at the top and the user sees one message per report.
void InterromperRelat(int erro) {
    if (Relat.Interrompido || erro == 0) return;
    Relat.Interrompido = true;
    if (SaidaRelat == 2) Printer().KillDoc();
    if (SaidaRelat == 1) SpoolRelat::Fechar();
    MsgRelat("3", {MsgErroVB(erro)}, "OK");
}

// Collects a pending error from the output in use and interrupts the report if there is one. True
// means the report may go on.
bool VerificarErros() {
    if (Relat.Interrompido) return false;
    int erro = 0;
    if (SaidaRelat == 2) erro = Printer().TomarErro();
    if (SaidaRelat == 1 && erro == 0) erro = SpoolRelat::TomarErro();
    if (erro) InterromperRelat(erro);
    return !Relat.Interrompido;
}

double ValPrefixo(const QString& texto) {
    // The number at the start of the text, as the original's Val reads it ("10." is 10).
    QString t = texto.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    while (i < t.size() && t[i].isDigit()) ++i;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i].isDigit()) ++i;
    }
    // Text without a digit at the start, such as "" or "-", does not convert and counts as 0.
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0.0;
}

namespace {

// The hourglass of the report in progress (IniciarRelat to FecharRelat).
int g_ampulhetaRelat = 0;

void AplicarAjustesImpressora() {
    Surface& p = Printer();
    p.SetOrientation(PrnOrientacao);
    p.SetPaperSize(PrnPapel);
    // Quality is sent as a negative number; with PrnQualidade at 0 or below the printer keeps its
    // own.
    if (PrnQualidade > 0) p.SetPrintQuality(static_cast<int16_t>(-PrnQualidade));
}

// Width and decimals of a column format: "A06" 6, "N10.2" 10 and 2, "A110" 110, "N5.2" 5
// and none (the decimals start at character 5).
void LerFormato(const QString& fmt, int16_t& largura, int16_t& casas) {
    // Width is read from characters 2 to 4, decimals from 5 on: "N10.2" gives "10." and "2".
    // Negative values become 0.
    largura = static_cast<int16_t>(std::max<int32_t>(CLng(ValPrefixo(fmt.mid(1, 3))), 0));
    casas = static_cast<int16_t>(std::max<int32_t>(CLng(ValPrefixo(fmt.mid(4))), 0));
}

}  // namespace

// Sets SaidaRelat to 1 for screen, 2 for printer or 0 for none, and answers false on 0. A full
// choice name skips the question; "V" or "I" only limits the buttons. "Configurar" opens the
// printer settings and asks again.
bool EscolherSaida(const QString& titulo, const QString& escolha) {
    QString esc = escolha == "Video" ? QString("Vídeo") : escolha;
    QString resp;
    if (esc == "Vídeo" || esc == "Impressora" || esc == "Cancelar") {
        resp = esc;
    } else {
        const QString up = esc.toUpper();
        const QString botoes = (up == "V" ? QString("Vídeo") : up == "I" ? QString("Impressora")
                                                                         : QString("Vídeo,Impressora")) +
                               ",cancelar,Configurar";
        for (;;) {
            MsgRelat("7", {TradTxtMod("Imprimir") + " " + titulo, Printer().DeviceName()}, botoes);
            resp = Resposta;
            if (resp != "Configurar") break;
            CnfImpressora();
        }
    }
    Resposta = resp;
    SaidaRelat = resp == "Vídeo" ? 1 : resp == "Impressora" ? 2 : 0;
    if (SaidaRelat == 2) {
        // Ends a job still open before orientation and paper are changed.
        Printer().EndDoc();
        AplicarAjustesImpressora();
        if (PrnTwipsX == 0) LerDimImpressora();   // a printer installed since start-up
        if (PrnTwipsX == 0 || !ImpressoraPresente()) {
            MsgSemImpressora();
            SaidaRelat = 0;
        } else if (TestarImpressora()) {
            MsgRelat("2", {TradTxtMod("A sua impressora não está respondendo."),
                           TradTxtMod("Verifique e tente novamente.")}, "OK");
            SaidaRelat = 0;
        }
    }
    // Reached with 2 only when the printer passed the checks above.
    if (SaidaRelat == 2 && !SetFonteImpressora()) {
        MsgRelat("3", {TradTxtMod("Verifique se a fonte COURIER NEW está"),
                       TradTxtMod("instalada no Windows. Abra o Painel de"),
                       TradTxtMod("Controle do Windows e abra o ícone FONTES.")}, "OK");
        SaidaRelat = 0;
    }
    // The messages above can overwrite Resposta, so the user's choice is put back. It may still
    // say "Impressora" while SaidaRelat is 0.
    Resposta = resp;
    return SaidaRelat > 0;
}

// Prepares a report on the output already in SaidaRelat: state, page settings, columns, measures,
// fonts, then the spool file for the screen. RelColunas must be filled from index 1 beforehand.
// The steps build on each other, since font sizes need the widths and the widths need the margins.
// No page is drawn here.
void IniciarRelat(int16_t colunas, const QString& opcoes, const QString& selColunas,
                  const QString& ident, float margSup, float margInf) {
    Q_UNUSED(opcoes);
    Q_UNUSED(ident);
    const int16_t saida = SaidaRelat;
    if (saida == 1) SpoolRelat::Fechar();
    // All of Relat goes back to its defaults, so nothing stored there before the call survives.
    Relat = EstadoRelat();
    if (PaletaClara[7] == 0) MontPaletas();
    Relat.NumColunas = static_cast<int16_t>(std::clamp<int>(colunas, 0, 150));
    Surface& p = Printer();
    if (saida == 2) {
        AplicarAjustesImpressora();
        LerDimImpressora();
    }
    // The report's own hourglass, over whatever pointer shows; its end takes off this one only.
    TirarPonteiro(g_ampulhetaRelat);
    g_ampulhetaRelat = PorPonteiro(Qt::WaitCursor);
    // A screen report reads the page file only; the printer is not asked.
    if (saida == 2) LerCnfPagina(); else LerCnfPaginaSemImpressora();
    // Margins given by the caller win only when above 0, and must come after the page settings,
    // which would overwrite them.
    if (margSup > 0) Relat.MargSup = margSup;
    if (margInf > 0) Relat.MargInf = margInf;

    // Each printed column adds its width plus 2, and the -2 cancels the gap after the last: widths
    // 6 and 10 give 18. With no printed column it stays -2, for which CalcTamFonte answers 11.
    LargRelat = -2;
    for (int i = 1; i <= Relat.NumColunas; ++i) {
        // One letter per column, "P" to print it. An empty string prints all; a short one leaves
        // the remaining columns out.
        Relat.ColImpressa[i] = selColunas.isEmpty() || selColunas.mid(i - 1, 1) == "P";
        QString fmt = RelColunas[i];
        const QString tipo = fmt.left(1).toUpper();
        // The bare "D" is also changed in RelColunas, because the spool items below are written
        // from there.
        if (fmt.trimmed().toUpper() == "D") RelColunas[i] = fmt = "D10";
        int16_t largura, casas;
        LerFormato(fmt, largura, casas);
        if (tipo == "N") {
            // For "N10.2" the mask starts as nine "#" and a "0"; pos is 7, so six "#" are kept and
            // "0.00" is added: "######0.00", 10 characters.
            QString masc = QString(std::max(largura - 1, 0), '#') + "0";
            if (casas > 0 && largura - casas - 1 >= 1) {
                const int pos = largura - casas - 1;   // 1-based
                masc = masc.left(pos - 1) + "0." + QString(casas, '0');
            }
            Relat.MascColuna[i] = masc;
        } else if (tipo == "D") {
            // Dates take 10 characters whatever width the format gives.
            largura = 10;
        }
        Relat.LargColuna[i] = largura;
        if (Relat.ColImpressa[i]) {
            ++Relat.QtdColImpr;
            LargRelat = static_cast<int16_t>(LargRelat + largura + 2);
        }
        Relat.TotalColuna[i] = 0;
    }
    if (saida == 2) {
        p.FontTransparent = true;
        LerLogoRelat(Relat.FlagLogo);
    }
    Relat.NumCoresSaida = saida == 2 ? p.NumColors() : 16;

    if (saida == 2) {
        float minEsq, minSup, minDir, minInf;
        GetMargensMinimas(minEsq, minSup, minDir, minInf);
        // The printable area already starts at the printer's minimum margin, so only the excess is
        // added: 1.5 cm with a minimum of 0.5 gives 567 twips. A margin below the minimum becomes
        // 0.
        Relat.MargEsqTw = CLng(std::max(Relat.MargEsq - minEsq, 0.0f) * 566.9);
        Relat.MargDirTw = CLng(std::max(Relat.MargDir - minDir, 0.0f) * 566.9);
        Relat.MargSupTw = CLng(std::max(Relat.MargSup - minSup, 0.0f) * 566.9);
        Relat.MargInfTw = CLng(std::max(Relat.MargInf - minInf, 0.0f) * 566.9);
        Relat.Intervalo = 50;
        Relat.Recuo = CLng(0.2 * 566.9);
        p.SetScaleMode(vbTwips);
        // Three pixels stay free at the right, and three at the bottom below.
        Relat.LargCorpo = CLng(PrnLargura - Relat.MargEsqTw - Relat.MargDirTw - 3.0 * PrnTwipsX);
        Relat.AltCorpo = CLng(PrnAltura - Relat.MargSupTw - Relat.MargInfTw - 3.0 * PrnTwipsY);
    }
    Relat.LargLogo = 2268;
    Relat.AltLogo = 1134;
    Relat.LargCab = Relat.FlagLogo ? Relat.LargCorpo - (2268 + 50) : Relat.LargCorpo;
    Relat.AltLinhaCab = CLng((1134 - 3 * 50) / 4.0);
    Relat.FimPagina = Relat.AltCorpo - 4 * 50;
    if (saida == 2) {
        p.DrawStyle = 0;
        p.SetScaleLeft(-Relat.MargEsqTw);
        p.SetScaleTop(-Relat.MargSupTw);
        // The position starts at the end of the page, not the top, as no page has been opened yet.
        p.SetCurrentY(Relat.FimPagina);
    }
    // Takes off the header and footer with their gaps: an AltCorpo of 15000 with both leaves 15000
    // - 1184 - 296 = 13520.
    Relat.AltBoxCorpo = Relat.AltCorpo - ((Relat.FlagCab || Relat.FlagLogo) ? 1134 + 50 : 0) -
                        (Relat.FlagRod ? 246 + 50 : 0);
    if (Relat.FlagRod) {
        Relat.FimPagina -= 246 + 2 * 50;
        if (saida == 2) p.SetCurrentY(Relat.FimPagina);
    }
    Relat.PrimPagFeita = 0;
    Relat.QtdLinhasTit = 0;
    if (saida == 2) {
        // Sized for 80 letters across the header and at most 11 points. This call may replace
        // NomeFonte, so the body size after it is measured with the font really used.
        Relat.TamFonteCab = std::min(CalcTamFonte(Relat.NomeFonte, 80, Relat.LargCab), 11.0f);
        Relat.TamFonteCorpo = std::min(
            CalcTamFonte(Relat.NomeFonte, LargRelat, Relat.LargCorpo - 2 * Relat.Recuo), 11.0f);
        SetFonteRelat(Relat.TamFonteCorpo);
    }
    Relat.QtdLinhasCorpo = 0;
    if (saida == 1) {
        // A fresh file of this report only: zero header, one item per printed column.
        if (SpoolRelat::Criar()) {
            int16_t item = 0;
            for (int i = 1; i <= Relat.NumColunas; ++i)
                if (Relat.ColImpressa[i]) {
                    // Items are numbered by printed column, not by position in RelColunas; the
                    // first one carries "Unico".
                    ++item;
                    SpoolRelat::GravarItem(item, RelColunas[i], item == 1 ? "Unico" : "");
                }
            // With no printed column the file still gets one item, taken from the first format.
            if (item == 0) SpoolRelat::GravarItem(1, RelColunas[1], "Unico");
        }
        VerificarErros();
    }
    Relat.CorFrente = GetCorSecao(1);
    Relat.CorFundo = 0xFFFFFF;
    // FecharRelat compares with this to learn whether anything was printed.
    Relat.YInicial = saida == 2 ? static_cast<float>(p.CurrentY()) : 0.0f;
}

// Ends the report on either output and takes off its hourglass on every path, also after an
// interruption.
void FecharRelat() {
    if (SaidaRelat == 1) {
        if (!Relat.Interrompido) {
            // The header was created as zeros; the line count is known only now, so the totals are
            // written at the end.
            SpoolRelat::GravarInt(0, static_cast<int16_t>(Relat.QtdLinhasCorpo));
            SpoolRelat::GravarInt(4, LargRelat);
            SpoolRelat::GravarInt(6, Relat.QtdColImpr);
            // The file is closed before the viewer opens, so the viewer gets it complete, and only
            // if no write error turned up.
            SpoolRelat::Fechar();
            if (VerificarErros() && MostrarRelVid) MostrarRelVid();
            QCoreApplication::processEvents();
        }
        SpoolRelat::Fechar();
    } else if (SaidaRelat == 2) {
        if (!Relat.Interrompido) {
            Surface& p = Printer();
            // CurrentY still at its starting value means nothing was printed, so one page with
            // just the frame is put out.
            if (std::fabs(p.CurrentY() - Relat.YInicial) < 1e-3) NovaPagina(true);
            if (!Relat.Interrompido) {
                FimImpressao();
                VerificarErros();
            }
        }
    }
    TirarPonteiro(g_ampulhetaRelat);
}

// Without a printer PrnTwipsX stays 0 if it was never measured, which EscolherSaida and
// VerifImpressora read as no printer. Width and height are cut to 32767 twips, about 57.8 cm, to
// fit 16 bits.
void LerDimImpressora() {
    Surface& p = Printer();
    if (!ImpressoraPresente()) return;   // the measures stay as they were
    p.SetScaleMode(vbTwips);
    PrnTwipsX = static_cast<float>(p.TwipsPerPixelX());
    PrnTwipsY = static_cast<float>(p.TwipsPerPixelY());
    PrnLargura = static_cast<int16_t>(std::clamp<int32_t>(CLng(p.ScaleWidth()), 0, 32767));
    PrnAltura = static_cast<int16_t>(std::clamp<int32_t>(CLng(p.ScaleHeight()), 0, 32767));
}

bool VerifImpressora() {
    if (PrnTwipsX != 0) return true;
    MsgSemImpressora();
    return false;
}

void MsgSemImpressora() {
    MsgRelat("3", {TradTxtMod("1) Você não tem nenhum driver de impressora instalado."),
                   TradTxtMod("Saia do ", NomeProduto, ", vá até do Painel de Controle"),
                   TradTxtMod("do Windows e instale o driver para a sua impressora."),
                   TradTxtMod("2) Ou, o seu servidor de impressão (o computador onde"),
                   TradTxtMod("está a sua impressora) está desligado, ou fora da rede.")},
             "OK");
}

// True means the printer failed. The first TomarErro drops an older error, so the answer concerns
// only the empty print.
bool TestarImpressora() {
    Surface& p = Printer();
    p.TomarErro();
    p.Print("");
    return p.TomarErro() != 0;
}

void CnfImpressora() {
    if (MostrarCnfPrn3) MostrarCnfPrn3();
    QCoreApplication::processEvents();
    // The settings window may have changed printer, paper or orientation, so the measures are
    // taken again; old ones would misplace everything.
    LerDimImpressora();
}

}  // namespace lumeno
