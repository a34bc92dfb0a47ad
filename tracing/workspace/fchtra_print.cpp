// The tracing printout (Imprimir, F10): one page with the engine's frame and title lines, the
// composed picture at 75 pixels to the inch, and over it, in the picture's centimetres, the
// ticked layers, the analysis drawing and the superimposed exam.
#include "tracing/workspace/fchtra_print.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <vector>

#include "analyses/geometry/curves.h"
#include "base/clock.h"
#include "base/cursor.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"
#include "base/words.h"
#include "platform/printer.h"
#include "register/data/patient_file.h"
#include "register/data/patient_record.h"
#include "report/engine/cnf_pagina.h"
#include "report/engine/relat.h"
#include "report/engine/relat_doc.h"
#include "report/engine/relat_interno.h"
#include "tracing/scripts/dispatch.h"
#include "tracing/scripts/engine.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno {
namespace {

// Colours keep red in the low byte and blue in the high one, so 0xFF0000 is blue and 0xFF is red,
// the reverse of the usual web order.
constexpr int32_t kAzul = 0xFF0000;
constexpr int32_t kVermelho = 0xFF;
constexpr int32_t kBranco = 0xFFFFFF;
constexpr int32_t kCorAnalise = 0xC000C0;

QString g_arqLixoTeste;

// A path set through UsarArquivoLixo wins over the private folder. The name is joined without a
// separator, so the folder has to come with its own. An empty result means there is nowhere to
// write, and ImprimirTracado then gives up the printout.
QString ArqLixo() {
    if (!g_arqLixoTeste.isEmpty()) return g_arqLixoTeste;
    const QString pasta = PastaPrivadaRelat();
    return pasta.isEmpty() ? QString() : pasta + "LIXO.JPG";
}

// A point counts as placed when either coordinate is above 1: (0.5, 3) is placed, (0.8, 0.9) is
// not.
bool Marcado(float x, float y) { return x > 1.0f || y > 1.0f; }

// Places a legend by its keypad digit around (x, y); a digit outside 1..9 leaves the
// current position where it is.
void PosicionarLegenda(Surface& s, int digito, double x, double y, double largura, bool somarLargura) {
    // Even without a place of its own the text is shifted by its width when somarLargura is set,
    // for the same reason as below.
    if (digito < 1 || digito > 9) {
        if (somarLargura) s.SetCurrentX(s.CurrentX() + largura);
        return;
    }
    // Digit 7 gives column 0 and row 2: left of the point and above it, since y grows upward on
    // the page. Digit 5 is centred on it, and digit 3 is to the right and below.
    const int col = (digito - 1) % 3, lin = (digito - 1) / 3;
    s.SetCurrentX(col == 0 ? x - 0.2 - largura : col == 1 ? x - largura / 2 : x + 0.2);
    // On the mirrored Bimler page x grows to the left while text still runs to the right, so it
    // has to start at its larger x. Adding the width keeps it over the same stretch: digit 4 then
    // starts at x - 0.2 and ends at x - 0.2 - largura.
    if (somarLargura) s.SetCurrentX(s.CurrentX() + largura);
    s.SetCurrentY(lin == 0 ? y - 0.18 : lin == 1 ? y + 0.21 : y + 0.6);
}

// A free line of a tracing: its curve at 16 steps a segment, a dot at the first point and
// segments on from there, in the printer's colour and width.
void DesenharLinhaPrn(Surface& s, const TracadoExame& t, int linha) {
    // The stored count is capped at the size of the line's arrays before it is used. Points and
    // curve results are both counted from 1, so element 0 is not drawn.
    const int np = std::min<int>(t.NumPtsLinha[linha], kMaxPtsLinha);
    int n = 0;
    std::vector<float> cx, cy;
    CalcCurvaBezier(std::span<const float>(t.LinhaX[linha]), std::span<const float>(t.LinhaY[linha]), np, 16, n, cx,
                    cy);
    n = std::min(n, 800);
    if (n < 1) return;
    s.PSet(cx[1], cy[1]);
    for (int k = 2; k <= n; ++k) s.LineTo(cx[k], cy[k]);
}

// Colour, width and style must be set by the caller; nothing here touches them.
void DesenharLinhasPrn(Surface& s, const TracadoExame& t) {
    for (int i = 1; i <= std::min<int>(t.NumLinhas, kMaxLinhasTra); ++i) DesenharLinhaPrn(s, t, i);
}

}  // namespace

namespace ImpressaoTracadoTeste {
// An empty path goes back to the private folder.
void UsarArquivoLixo(const QString& caminho) { g_arqLixoTeste = caminho; }
}  // namespace ImpressaoTracadoTeste

// Pen widths that keep their thickness on paper whatever the resolution. At 4.8 twips a pixel,
// which is 300 dots to the inch, they are 6 and 3 pixels with a factor of 2. A width that is zero,
// negative or not a number returns PenasPrn as it is first made, which avoids the division.
PenasPrn CalcPenasPrn(float twipsX) {
    PenasPrn p;
    if (!(twipsX > 0)) return p;
    // Worked out in double and only then stored: in float, 9.6 / 3.84 comes out a hair
    // above 2.5 and a width of 1 would round to 3 printer pixels instead of 2.
    const double tw = twipsX;
    p.grossa = static_cast<int16_t>(std::nearbyint(28.8 / tw));
    p.media = static_cast<int16_t>(std::nearbyint(14.4 / tw));
    p.fator = static_cast<float>(9.6 / tw);
    return p;
}

// The two halves of 40 make up the 80 of the "A80" column that ImprimirTracado declares; they
// change together.
QString LinhaTitDupla(const QString& esq, const QString& dir) { return AjustTam(esq, 40) + AjustTam(dir, -40); }

// Works out two things that must agree: the picture's rectangle in printer pixels, and a scale in
// centimetres that puts the tracing's coordinates on that rectangle. The picture counts 75 pixels
// to the inch, and 567 twips make a centimetre. It only calculates, with no printer touched.
LayoutTracado CalcLayoutTracado(const PaginaTracado& p) {
    LayoutTracado r;
    const double w = p.largImg, h = p.altImg;
    // Half of the body's free height, so the picture is centred in it: 600 pixels are 20.32 cm,
    // and a body of 24 leaves 1.84 above. A picture taller than the body makes this part negative.
    r.dy = (p.corpoTopo - p.margMinSup) + (p.corpoAlt - (h / 75.0) * 2.54) / 2.0;
    // Bimler pictures start at the left margin, the others end at the right one. A picture 375
    // pixels wide on a page of 11000 twips at 4.8 a pixel, with a margin of 1 cm, starts at 2291.7
    // - 1500 - 118.1 = 673.5. One too wide is held at 0.
    if (p.bimler)
        r.esqPx = p.margEsq * 567.0 / p.twipsX;
    else
        r.esqPx = std::max(0.0, p.largTw / p.twipsX - w * 1440.0 / (p.twipsX * 75.0) - p.margDir * 567.0 / p.twipsX);
    r.largPx = (w / 75.0) * 1440.0 / p.twipsX;
    r.topoPx = (p.margSup + r.dy) * 567.0 / p.twipsY;
    r.altPx = (h / 75.0) * 1440.0 / p.twipsY;
    const double larg = w * 2.54 / 75.0;
    // Chosen so that x is 0 at the picture's left edge: in the same example 12.7 + 1 - 19.4 = -5.7
    // at the page's edge, and the picture starts 5.7 cm in. For Bimler the width is negative and 0
    // falls on the right edge.
    r.scaleLeft = p.bimler ? p.margEsq + larg : larg + p.margDir - p.largTw / 567.0;
    r.scaleWidth = (p.bimler ? -1.0 : 1.0) * p.largTw / 566.9;
    r.scaleTop = p.margSup + r.dy + h * 2.54 / 75.0;
    // The negative height makes y grow upward, with 0 at the picture's bottom edge.
    r.scaleHeight = -p.altTw / 567.0;
    return r;
}

QString TextoImpressaoMarca() { return U("Tessaly 6 ®"); }

// --- The printout ----------------------------------------------------------------------------

bool FchTra::ModoBimler() const {
    const DefAnalise* a = AnaliseAtual();
    return a != nullptr && (a->Codigo == "BIMLER" || a->Codigo == "BIMLERII");
}

// The whole picture is composed with MontImagemTela(1) for the print, and MontImagemTela(0) at the
// end puts the screen's own back, whether or not something was printed. Ok stays disabled
// meanwhile. The scroll bars remain at their start.
void FchTra::Im_Click() {
    const bool bimler = ModoBimler();
    Vsc->setValue(Vsc->minimum());
    Hsc->setValue(Hsc->minimum());
    MontImagemTela(1);
    Ok->SetEnabled(false);
    if (!ImgTela.TemImagem()) {
        MsgLin[1] = TradTxtFrm(U("Não existe nenhuma imagem para ser impressa"));
        Msg("2", 1, "OK");
    } else {
        Ampulheta amp;
        // The patient's sex and age head the page: a record that cannot be read prints nothing
        // (said), before any output is chosen.
        RegCad reg;
        if (LerRegCadDito(RCadPac, reg) && EscolherSaida(CbAna->Text(), "I")) ImprimirTracado(bimler, reg);
    }
    MontImagemTela(0);
    Ok->SetEnabled(true);
}

void FchTra::ImprimirTracado(bool bimler, const RegCad& reg) {
    const PenasPrn pen = CalcPenasPrn(PrnTwipsX);
    est_.FatorPrn = pen.fator;

    // The columns are shared with the report engine, so those of an earlier report are cleared
    // before the single one is set.
    for (auto& c : RelColunas) c.clear();
    RelColunas[1] = "A80";
    IniciarRelat(1, "", "", "", 0, 0);
    InclLinhaTit(StrData(DiaDeData(Agora().date())), CbAna->Text(), U("[NºPágina]"));
    InclLinhaTit(TradTxtFrm("Nome: ", NomePac), "", TradTxtFrm(U("Nº Cad: "), StrLng(NrCadPac)));
    SublinharTit();
    const TracadoExame& tra = est_.Tra;
    const QString exame = TradTxtFrm("Exame: ", OpExa[est_.NumExameAtual]->Caption()) + " " +
                          TradTxtFrm(OpRad[est_.TipoAtual]->Caption(), " de ", StrData(tra.DataExame));
    const QString sexoIdade = TradTxtFrm("Sexo: ", GetCpoCad(reg, "PSexo")) + "   " +
                              TradTxtFrm("Idade:  ", CalcIdadeTxt(reg.DatN, tra.DataExame, 1));
    SetTitColunas(LinhaTitDupla(exame, sexoIdade));
    if (CbCmp->ListIndex() != 0) {
        const QString cmp = TradTxtFrm("Sobreposto com: ", CbCmp->Text(), " de ", StrData(TraCmp.DataExame));
        SetTitColunas(LinhaTitDupla(cmp, TradTxtFrm(U("Sobreposição: "), RegistroCmp)));
    }
    SublinharTit();
    NovaPagina(true);

    // The margins and the body's area are read after NovaPagina, once the titles have been laid
    // out. Values not needed go to ignorado.
    PaginaTracado pg;
    float ignorado = 0;
    GetMargensMinimas(ignorado, pg.margMinSup, ignorado, ignorado);
    GetMargens(pg.margEsq, pg.margDir, pg.margSup, ignorado);
    GetAreaPagina(3, pg.corpoTopo, ignorado, pg.corpoAlt);
    pg.largTw = PrnLargura;
    pg.altTw = PrnAltura;
    pg.twipsX = PrnTwipsX;
    pg.twipsY = PrnTwipsY;
    pg.bimler = bimler;

    // The picture goes through a JPEG in the process's private folder, as the print buffer
    // reads it, and the scratch file goes with the printout.
    const QString lixo = ArqLixo();
    // The report is already open at this point, so giving up means removing what was written of
    // the file, interrupting the report and still closing it.
    if (lixo.isEmpty() || !ImgTela.Salvar(lixo, 4)) {
        if (!lixo.isEmpty()) QFile::remove(lixo);
        InterromperRelat(75);
        FecharRelat();
        return;
    }
    QImage foto;
    LerImagemArquivo(lixo, foto);
    QFile::remove(lixo);
    // Bimler's scale runs from right to left, so the picture is mirrored to stay under its
    // tracing. If the file could not be read back, foto is null: the picture is left out and the
    // drawing goes on.
    if (bimler && !foto.isNull()) foto = foto.mirrored(true, false);
    pg.largImg = ImgTela.Largura();
    pg.altImg = ImgTela.Altura();
    const LayoutTracado lay = CalcLayoutTracado(pg);
    Surface& prn = Printer();
    prn.SetScaleMode(3);
    if (!foto.isNull()) prn.PintarPixels(foto, QRectF(lay.esqPx, lay.topoPx, lay.largPx, lay.altPx));

    // The printer takes the picture's centimetres, y upward (fw: the picture as loaded).
    PaginaTracado pgFoto = pg;
    pgFoto.largImg = foto.isNull() ? pg.largImg : foto.width();
    const LayoutTracado esc = CalcLayoutTracado(pgFoto);
    prn.SetScaleLeft(esc.scaleLeft);
    prn.SetScaleWidth(esc.scaleWidth);
    prn.SetScaleTop(lay.scaleTop);
    prn.SetScaleHeight(lay.scaleHeight);
    const double sinal = prn.ScaleWidth() < 0 ? -1.0 : 1.0;

    const QString marca = TextoImpressaoMarca();
    // The top plus the negative height is the y of the page's bottom edge. It is held at 0 or
    // more, so the mark stays 0.8 above the picture's bottom when the page goes on below it.
    const double yI = std::max(prn.ScaleTop() + prn.ScaleHeight(), 0.0) + 0.8;
    const double xI = 4.0 - std::fabs(prn.TextWidth(marca)) / 2.0 * sinal;
    prn.FontSize = 9.5;
    prn.SetCurrentX(xI);
    prn.SetCurrentY(yI);
    prn.ForeColor = kBranco;
    prn.Print(marca);
    // The blue copy goes 0.03 up and to the right of the white one, leaving a light edge around
    // the letters. The sign keeps it to the right on a mirrored page too.
    prn.SetCurrentX(xI + 0.03 * sinal);
    prn.SetCurrentY(yI + 0.03);
    prn.ForeColor = kAzul;
    prn.Print(marca);

    const DefAnalise* ana = AnaliseAtual();
    const DefTipoExame* def = DefTiposJanela && est_.TipoAtual >= 1 ? &(*DefTiposJanela)[est_.TipoAtual] : nullptr;
    if (CkPts->Value() != 0 && ana != nullptr && def != nullptr) {
        prn.FontSize = 8.25;
        prn.DrawStyle = 0;
        prn.DrawMode = 13;
        for (int i = 1; i <= ana->NumPts; ++i) {
            const int p = ana->Pts[i];
            // The analysis may list a point that is not placed on this exam; it is skipped,
            // together with its legend.
            if (p < 1 || p > kMaxPtsTra || !Marcado(tra.PtX[p], tra.PtY[p])) continue;
            prn.DrawWidth = pen.grossa;
            prn.ForeColor = kAzul;
            prn.PSet(tra.PtX[p], tra.PtY[p]);
            if (CkLeg->Value() == 0) continue;
            const DefPonto& dp = def->Pontos[p];
            PosicionarLegenda(prn, dp.PosLegenda, tra.PtX[p], tra.PtY[p], std::fabs(prn.TextWidth(dp.Cod)), bimler);
            // Tested after the legend has been positioned, since it is the text's place and not
            // the point's that decides. The dot itself is printed either way.
            if (PontoDentroFolha(prn)) {
                prn.ForeColor = kAzul;
                prn.Print(dp.Cod);
            }
        }
    }
    if (CkCon->Value() != 0) {
        prn.DrawMode = 13;
        prn.DrawStyle = 0;
        prn.DrawWidth = pen.media;
        prn.ForeColor = kAzul;
        DesenharLinhasPrn(prn, tra);
    }
    if (CkEst->Value() != 0) {
        prn.DrawMode = 13;
        prn.DrawStyle = 0;
        prn.ForeColor = kAzul;
        DrawEstruturas(prn, tra, pen.media);
    }
    if (CkTra->Value() != 0) {
        prn.ForeColor = kCorAnalise;
        prn.DrawWidth = static_cast<int16_t>(std::nearbyint(est_.FatorPrn));
        // The output is named before TracarAnalise runs, which draws the analysis from the shared
        // state. Style and width are reset afterwards for the layers that follow.
        est_.SaidaTraco = "Prn";
        TracarAnalise();
        prn.DrawStyle = 0;
        prn.DrawWidth = 1;
    }
    if (CbCmp->ListIndex() != 0) ImprimirSobreposicao(prn, pen.grossa, pen.media, def);
    // A printer that failed on the way: its message and the job dropped, not half a page sent.
    VerificarErros();
    FecharRelat();
}

void FchTra::ImprimirSobreposicao(Surface& prn, int16_t grossa, int16_t media, const DefTipoExame* def) {
    const TracadoExame& tra = est_.Tra;
    const int16_t fino = static_cast<int16_t>(std::nearbyint(est_.FatorPrn));
    // Called with fixed point numbers, so it checks for a missing exam definition and for the
    // range itself. The place is that of the exam on screen, not of the compared one.
    auto legenda = [&](int p) {
        if (def == nullptr || p < 1 || p > kMaxPtsTra) return;
        const DefPonto& dp = def->Pontos[p];
        PosicionarLegenda(prn, dp.PosLegenda, tra.PtX[p], tra.PtY[p], std::fabs(prn.TextWidth(dp.Cod)), false);
        prn.ForeColor = kAzul;
        prn.Print(dp.Cod);
    };
    auto par = [&](int p1, int p2) {
        // The compared exam goes first in red and the one on screen after it in blue, so blue
        // stays on top where they meet.
        for (const TracadoExame* t : {static_cast<const TracadoExame*>(&TraCmp), &tra}) {
            prn.ForeColor = t == &tra ? kAzul : kVermelho;
            prn.DrawWidth = grossa;
            prn.PSet(t->PtX[p1], t->PtY[p1]);
            prn.PSet(t->PtX[p2], t->PtY[p2]);
            prn.DrawWidth = fino;
            prn.Line(t->PtX[p1], t->PtY[p1], t->PtX[p2], t->PtY[p2]);
        }
        legenda(p1);
        legenda(p2);
    };
    // Only the compared exam's lines: those of the exam on screen belong to the CkCon layer. The
    // structures below are drawn for both.
    auto linhasCmp = [&] {
        prn.DrawWidth = media;
        prn.ForeColor = kVermelho;
        DesenharLinhasPrn(prn, TraCmp);
    };
    auto estruturas = [&] {
        prn.ForeColor = kVermelho;
        DrawEstruturas(prn, TraCmp, media);
        prn.ForeColor = kAzul;
        DrawEstruturas(prn, tra, media);
    };
    // The registration's text picks the reference lines and whether free lines or structures go
    // with them. It must match exactly; another text draws nothing here. "Ba-N CC" also writes the
    // legend of point 97, at which neither of its two lines ends.
    const QString& r = RegistroCmp;
    if (r == "Ba-N CC") {
        par(13, 2);
        par(26, 40);
        legenda(97);
        linhasCmp();
    } else if (r == "Ba-N N") {
        par(13, 2);
        par(2, 33);
        linhasCmp();
    } else if (r == "Xi-Pm") {
        par(46, 31);
        estruturas();
    } else if (r == "Ena-Enp") {
        par(34, 36);
        estruturas();
    } else if (r == "Pn-Pog'") {
        par(51, 56);
        par(65, 73);
        linhasCmp();
    }
}

}  // namespace lumeno
