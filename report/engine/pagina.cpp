// Printer page frame, page areas and fonts.
#include "base/clock.h"
#include "base/globals.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/translation.h"
#include "kit/control_helpers.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "report/engine/relat.h"
#include "report/engine/relat_interno.h"

#include "platform/controle_texto.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

namespace lumeno {
namespace {

int64_t g_ultMsgFonte = -1;   // ms of the monotonic clock at the last font message

// Top of the body in twips: 1134 of header plus a 50 gap, 1184, when the logo or the header is on,
// else 0. NovaPagina and GetAreaCorpo both take it from here, so the drawn frame and the reported
// area agree.
int32_t TopoCorpo() { return (Relat.FlagLogo || Relat.FlagCab) ? 1134 + 50 : 0; }

// Moves the origin to the corner of the margins, so drawing code can start at (0, 0) without
// adding them.
void EscalaPagina(Surface& p) {
    p.SetScaleMode(vbTwips);
    p.SetScaleLeft(-Relat.MargEsqTw);
    p.SetScaleTop(-Relat.MargSupTw);
}

}  // namespace

Picbuf& FotoLogo() {
    static Picbuf* foto = new Picbuf();   // lives for the run, as the main window's buffer
    return *foto;
}

// Draws the frame of one page in a fixed order: logo, four header lines, body box, footer, then
// the title lines from the top of the body. With novaFolha false it draws on the current sheet.
// After an interruption it does nothing.
void NovaPagina(bool novaFolha) {
    if (Relat.Interrompido) return;
    Surface& p = Printer();
    EscalaPagina(p);
    p.SetCurrentY(0);
    if (novaFolha) {
        // IniciarRelat sets PrimPagFeita to 0, so the first call only raises the flag and later
        // ones eject a sheet. Ejecting every time would put out a blank sheet first.
        if (Relat.PrimPagFeita) p.NewPage(); else Relat.PrimPagFeita = -1;
    }
    const int32_t corSalva = p.ForeColor;
    p.DrawWidth = Relat.Espess;
    p.FillStyle = 1;
    SetFonteRelat(Relat.TamFonteCab);
    p.FontTransparent = true;
    p.Print("");
    SetCores("Box", "");
    if (Relat.FlagLogo) {
        // ImprLogo works in printer pixels, so the margins are divided by the twips per pixel; the
        // boxes below stay in twips from the margin corner.
        ImprLogo(CLng(Relat.MargEsqTw / PrnTwipsX), CLng(Relat.MargSupTw / PrnTwipsY));
        if (Relat.BoxLog) {
            SetCores("Box", "");
            DesenharBox(0, 0, 2268, 1134);
        }
    }
    if (Relat.FlagCab) {
        // 2318 is the logo's 2268 plus a gap of 50, the same amount IniciarRelat takes off
        // LargCab.
        const int32_t esq = Relat.FlagLogo ? 2318 : 0;
        for (int i = 1; i <= 4; ++i) {
            // Rows are 246 high with gaps of 50, so they start at 0, 296, 592 and 888; the last
            // ends at 1134, level with the logo box.
            const int32_t topo = (i - 1) * 296;
            if (Relat.BoxCab) {
                SetCores("Box", "");
                DesenharBox(esq, topo, esq + Relat.LargCab, topo + 246);
            }
            SetCores("Cab", "");
            ImprTxtBox(Relat.Alin[i], esq, topo, Relat.LargCab, 246, Relat.Tit[i]);
        }
    }
    const int32_t topo = TopoCorpo();
    if (Relat.BoxGer) {
        SetCores("Box", "");
        DesenharBox(0, topo, Relat.LargCorpo, topo + Relat.AltBoxCorpo);
    }
    if (Relat.FlagRod) {
        if (Relat.BoxRod) {
            SetCores("Box", "");
            DesenharBox(0, Relat.AltCorpo - 246, Relat.LargCorpo, Relat.AltCorpo);
        }
        SetCores("Rod", "");
        ImprTxtBox(Relat.Alin[5], 0, Relat.AltCorpo - 246, Relat.LargCorpo, 246, Relat.Tit[5]);
    }
    // The header and footer used TamFonteCab; the title lines below need the body size.
    SetFonteRelat(Relat.TamFonteCorpo);
    p.FontTransparent = true;
    p.Print("", false);
    p.SetCurrentY(topo);
    const int n = std::min<int>(Relat.QtdLinhasTit, 15);
    Relat.NoQuadro = true;
    for (int i = 1; i <= n; ++i) {
        const double antes = p.CurrentY();
        ImprLinhaTit(SubstNumPagina(Relat.TitEsq[i]), SubstNumPagina(Relat.TitCentro[i]),
                     SubstNumPagina(Relat.TitDir[i]));
        // A title line that did not move CurrentY printed nothing, so it gets no underline.
        if (Relat.TitSublinhado[i] == 1 && p.CurrentY() != antes) ImprTraco(0);
    }
    Relat.NoQuadro = false;
    p.ForeColor = corSalva;
    // Errors are collected once the whole frame is drawn; one found here interrupts the report,
    // and the next NovaPagina returns at once.
    VerificarErros();
}

// Places one text in a box, printer output only. In a box from 0 to 1000, a text 300 wide starts
// at 50 for alignment 0, 350 for 1 and 650 for 2; other values start at the edge. Nothing here
// shortens a text wider than the box.
void ImprTxtBox(int16_t alin, int32_t esq, int32_t topo, int32_t larg, int32_t alt, const QString& texto) {
    if (SaidaRelat != 2) return;
    Surface& p = Printer();
    const int32_t w = CLng(p.TextWidth(texto)), h = CLng(p.TextHeight(texto));
    double x;
    switch (alin) {
        case 0: x = esq + 50; break;
        case 1: x = esq + CLng((larg - w) / 2.0); break;
        case 2: x = esq + larg - 50 - w; break;
        default: x = esq;
    }
    p.SetCurrentX(x);
    p.SetCurrentY(topo + (alt - h) / 2.0);
    p.Print(texto, false);
}

// Fits the logo into 2268 x 1134 twips with its proportions kept; x and y are printer pixels. An
// image of 1000 x 300 has r = 0.3, so it becomes 2268 x 680 and moves down 227. One of 300 x 300
// becomes 1134 x 1134 and moves right 567.
void ImprLogo(int32_t x, int32_t y) {
    Picbuf& foto = FotoLogo();
    const int w = foto.Width(), h = foto.Height();
    if (w <= 0 || h <= 0 || PrnTwipsX <= 0 || PrnTwipsY <= 0) return;
    const double r = double(h) / w;
    int32_t lw, lh, offX = 0, offY = 0;
    if (r < 0.5) {
        lw = 2268;
        lh = CLng(r * 2268);
        offY = CLng((1134 - lh) / 2.0);
    } else {
        lh = 1134;
        lw = CLng(1134 / r);
        offX = CLng((2268 - lw) / 2.0);
    }
    foto.PrintLeft = CLng(x + offX / PrnTwipsX);
    foto.PrintTop = CLng(y + offY / PrnTwipsY);
    foto.PrintWidth = CLng(lw / PrnTwipsX);
    foto.PrintHeight = CLng(lh / PrnTwipsY);
    Surface& p = Printer();
    p.Print("");
    foto.PrintContents(p);
}

// A file of zero bytes counts as missing. The message does not stop the report.
void LerLogoRelat(int16_t flag) {
    if (flag == 0) return;
    const QString caminho = CaminhoReal(DirDados + "PRINTER.BMP");
    const QFileInfo fi(caminho);
    if (fi.isFile() && fi.size() > 0) {
        Picbuf& foto = FotoLogo();
        foto.Filename = caminho;
        foto.ImageFormat = 0;
        if (foto.Load()) return;
        // A file that is no picture: said like a missing one, and no old logo printed.
        foto.ClearImage();
    }
    MsgRelat("2", {TradTxtMod("O logotipo para a impressora não foi encontrado"),
                   TradTxtMod("utilize a opção Configuração de Impressora")}, "OK");
}

// Finds the largest step at which n letters "A" fit into largura, measured on the printer. A
// missing font is replaced in nome itself, so the caller's variable changes too. Zero or negative
// n or largura answers 11.
float CalcTamFonte(QString& nome, int32_t n, int32_t largura) {
    if (n <= 0 || largura <= 0) return 11.0f;
    if (!FonteExiste(nome)) {
        // The original's error 380: said at most once in 5 s, then "Courier New".
        const int64_t agora = QDateTime::currentMSecsSinceEpoch();
        if (g_ultMsgFonte < 0 || agora - g_ultMsgFonte > 5000) {
            MsgRelat("2", {TradTxtMod("A Fonte [", nome, "] não é adequada para uso na impressora."),
                           TradTxtMod("Escolha de preferência a Fonte [Courier New] na Config.Impressora/Página.")},
                     "OK");
            g_ultMsgFonte = agora;
        }
        nome = "Courier New";
    }
    // Sizes are whole steps of 0.24 point, counted as integers so no drift creeps in.
    int k = static_cast<int>(std::floor(largura / (9.0 * n) / 0.24 + 1e-9));
    // k is the starting guess: 9000 twips for 80 letters give 12.5, so k = 52 and 12.48 points. A
    // guess under 3 points is returned unmeasured.
    if (k * 0.24 < 3) return static_cast<float>(k * 0.24);
    Surface& p = Printer();
    const QString as(n, 'A');
    const QString fonteSalva = p.FontName;
    const double tamSalvo = p.FontSize;
    // Only goes down from the guess. If nothing from 3 points up fits, k ends at 12 and the answer
    // is 2.88.
    for (;; --k) {
        const double s = k * 0.24;
        if (s < 3) break;
        p.FontBold = false;
        p.FontName = nome;
        p.FontSize = s;
        if (std::fabs(p.TextWidth(as)) <= largura) break;
    }
    // Measuring changed the printer's font, so name and size go back; bold stays off.
    p.FontName = fonteSalva;
    p.FontSize = tamSalvo;
    return static_cast<float>(k * 0.24);
}

void SetFonteRelat(float tamanho) {
    Surface& p = Printer();
    p.FontSize = tamanho;
    p.FontName = Relat.NomeFonte;
    p.FontBold = false;
    p.FontItalic = false;
}

// The page settings are read first because the font name comes from them. EscolherSaida gives up
// printing when this is false.
bool SetFonteImpressora() {
    LerCnfPagina();
    Printer().FontName = Relat.NomeFonte;
    return FonteExiste(Relat.NomeFonte);
}

// Twips from the margin corner; base is the y of the bottom edge, not a height. With a header and
// AltBoxCorpo 12000, topo is 1184 and base 13184.
void GetAreaCorpo(float& esq, float& topo, float& larg, float& base) {
    esq = 0;
    topo = static_cast<float>(TopoCorpo());
    larg = static_cast<float>(Relat.LargCorpo);
    base = static_cast<float>(TopoCorpo() + Relat.AltBoxCorpo);
}

// Answers centimetres, leaving room for the given number of text lines in the printer's current
// font. It also overwrites the margins and body heights held in Relat, so a call during a report
// replaces what IniciarRelat computed.
void GetAreaPagina(int16_t linhas, float& topo, float& larg, float& alt) {
    LerCnfPagina();
    Surface& p = Printer();
    Relat.MargEsqTw = CLng(Relat.MargEsq * 567.0);
    Relat.MargDirTw = CLng(Relat.MargDir * 567.0);
    Relat.MargSupTw = CLng(Relat.MargSup * 567.0);
    Relat.MargInfTw = CLng(Relat.MargInf * 567.0);
    Relat.AltLogo = 1134;
    Relat.Intervalo = 50;
    larg = static_cast<float>((p.Width() - Relat.MargEsqTw - Relat.MargDirTw) / 567.0);
    // The height goes from the surface's unit to pixels and then to twips, so it holds in whatever
    // scale mode is set.
    const double t = std::fabs(p.TextHeight("A") / p.UnidadesPorPixelY() * p.TwipsPerPixelY()) * linhas;
    const int32_t k = (Relat.FlagCab || Relat.FlagLogo) ? 1184 : 0;
    topo = static_cast<float>((k + t) / 567.0);
    Relat.AltCorpo = CLng(p.Height() - Relat.MargSupTw - Relat.MargInfTw - 10);
    Relat.AltLinhaCab = 246;
    Relat.AltBoxCorpo = CLng(Relat.AltCorpo - k - (Relat.FlagRod ? 296 : 0) - t);
    alt = static_cast<float>(Relat.AltBoxCorpo / 567.0);
}

void GetMargens(float& esq, float& dir, float& sup, float& inf) {
    esq = Relat.MargEsq;
    dir = Relat.MargDir;
    sup = Relat.MargSup;
    inf = Relat.MargInf;
}

// All results are centimetres, at 567 twips each. An offset of 100 pixels at 2.4 twips per pixel
// gives about 0.42.
void GetDimPapel(float& offX, float& offY, float& largImpr, float& altImpr, float& largPapel,
                 float& altPapel) {
    Surface& p = Printer();
    int x = 0, y = 0;
    p.PrintingOffset(x, y);
    offX = PrnTwipsX * x / 567.0f;
    offY = PrnTwipsY * y / 567.0f;
    largImpr = static_cast<float>(p.LarguraDisp() * p.TwipsPerPixelX() / 567.0);
    altImpr = static_cast<float>(p.AlturaDisp() * p.TwipsPerPixelY() / 567.0);
    largPapel = static_cast<float>(p.Width() / 567.0);
    altPapel = static_cast<float>(p.Height() / 567.0);
}

int16_t PaginaAtual() { return SaidaRelat == 2 ? static_cast<int16_t>(Printer().Page()) : 1; }

void DesenharBox(float x1, float y1, float x2, float y2) { DesenharRetangulo(x1, y1, x2, y2, -1); }

// Line must come first: each LineTo goes on from where the last stroke ended.
void DesenharRetangulo(float x1, float y1, float x2, float y2, int32_t cor) {
    Surface& p = Printer();
    p.Line(x1, y1, x2, y1, cor);
    p.LineTo(x2, y2, cor);
    p.LineTo(x1, y2, cor);
    p.LineTo(x1, y1, cor);
}

// Two half circles, 0 to pi and pi back to 0, close the full circle; 180 / 57.29578 is 180 degrees
// in radians.
void DesenharCantos(float x, float y, float raio, int32_t cor) {
    Surface& p = Printer();
    p.Circle(x, y, raio, cor, 0, 180 / 57.29578);
    p.Circle(x, y, raio, cor, 3.1415925, 0);
}

void FimImpressao() { Printer().EndDoc(); }

// A null control is ignored; any value but 0 makes the text editable.
void SetTxtEditavel(int16_t editavel, ControleTexto* controle) {
    if (controle) controle->setReadOnly(editavel == 0);
}

}  // namespace lumeno
