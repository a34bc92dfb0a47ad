// The report's printout (title lines, the image with its annotations and a frame, one page
// of the text a sheet) and its e-mail (an RTF copy at 12 points and the annotated picture).
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "base/cursor.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/translation.h"
#include "base/words.h"
#include "imagereport/windows/FchImg4.h"
#include "imagereport/windows/texto_paginado.h"
#include "platform/controle_texto.h"
#include "platform/limites_texto.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "platform/surface_painter.h"
#include "register/data/patient_file.h"
#include "report/engine/picture_print.h"
#include "report/engine/relat.h"
#include "report/engine/relat_doc.h"
#include "report/engine/relvid_export.h"

namespace lumeno {

namespace {

// A twip is 1/1440 inch, so a centimetre is 1440 / 2.54 = 566.9 twips, rounded to 567.
constexpr double kTwipsCm = 567.0;
// The text's own width: the body less 1 cm spans it at scale B.
constexpr double kLargTextoCm = 15.2;

// Page pagina of the laid-out text: 0.5 cm inside the body, 0.9 cm below its top without the
// image, E + 1.5 cm with it, at scale B. The recording printer keeps a marker of the place.
void ImprimirPaginaTexto(const TextoPaginado& texto, int pagina, const GeomImprLaudo& g, float margL, float margT,
                         float bodyL, float bodyT) {
    float offX = 0, offY = 0, li = 0, ai = 0, lp = 0, ap = 0;
    GetDimPapel(offX, offY, li, ai, lp, ap);
    const double sinal = g.E > 0 ? 1 : 0;
    const double x0 = margL * kTwipsCm + bodyL + 283.5 - offX * kTwipsCm;
    const double y0 = (g.E + 0.9 + 0.6 * sinal) * kTwipsCm + margT * kTwipsCm + bodyT - offY * kTwipsCm;
    Surface& prn = Printer();
    prn.Marcar("ImprTextoLaudo", {QString::number(pagina), QString::number(x0, 'f', 1), QString::number(y0, 'f', 1),
                                  QString::number(g.B, 'f', 4), QString::number(texto.altura, 'f', 1)});
    auto* pintor = dynamic_cast<SurfacePintor*>(&prn);
    // The marker is recorded even where the surface offers no QPainter; nothing is drawn then, and
    // the divisions by twips per pixel below never meet a zero.
    if (pintor == nullptr || PrnTwipsX <= 0 || PrnTwipsY <= 0) return;
    pintor->ComPintor([&](QPainter& p) {
        // The translation is in device pixels and comes before the scale, so B does not shrink the
        // position. After the scale the painter works in twips of the text, the unit Desenhar
        // starts from.
        p.translate(x0 / PrnTwipsX, y0 / PrnTwipsY);
        p.scale(g.B / PrnTwipsX, g.B / PrnTwipsY);
        texto.Desenhar(p, pagina);
    });
}

}  // namespace

// Fits the image into a box as wide as the body (P) and altImpressa high, keeping its proportions.
// With P = 16.2 cm, an 800 x 800 image and a height of 8 cm, Q = max(800 / 16.2, 800 / 8) = 100
// pixels per printed centimetre, so it prints 8 x 8 cm and R = (16.2 - 8) / 2 = 4.1 cm centres it.
bool CalcGeomImprLaudo(float offX, float offY, float margL, float margT, float bodyL, float bodyT, float bodyW,
                       int W, int H, float dpi, float altImpressa, float E, GeomImprLaudo& g) {
    g = GeomImprLaudo();
    g.E = E;
    g.P = static_cast<float>((bodyW - bodyL) / kTwipsCm);
    // Set before the test below because a report without an image still prints its text at this
    // scale, although the function then returns false.
    g.B = static_cast<float>((g.P - 1) / kLargTextoCm);
    if (W <= 0 || H <= 0 || g.P <= 0 || altImpressa <= 0) return false;
    g.Q = MaxSng(W / g.P, H / altImpressa);
    g.R = (g.P - W / g.Q) / 2;
    g.imgL = g.R + margL - offX;
    g.imgT = static_cast<float>(bodyT / kTwipsCm) + 1 + margT - offY;
    // Printed centimetres per centimetre of the image: at 127 dpi and Q = 100, a = 127 / (2.54 *
    // 100) = 0.5, so an image 16 cm wide prints 8 cm wide.
    g.a = static_cast<float>((dpi > 0 ? dpi : DpiPadrao) / (2.54 * g.Q));
    return true;
}

void FchImg4::Im_Click() {
    // Setting up the printer leads back to the question, which then names the printer now in use;
    // any other answer leaves the loop.
    for (;;) {
        MsgLin[1] = TradTxtFrm("Imprimir") + " " + TradTxtFrm("Laudo da Imagem");
        MsgLin[2] = Printer().DeviceName();
        Msg("7", 2, "Com Imagem,Sem Imagem,cancelar,Configurar");
        if (Resposta != "Configurar") break;
        CnfImpressora();
    }
    if (Resposta == "cancelar") return;
    // Without a picture there is nothing to place: the report goes out without it.
    const bool comImagem = Resposta == "Com Imagem" && FotoBak->HasImage();
    // The patient's name, birth date and sex head every page: a record that cannot be read prints
    // nothing (said), before any output is chosen.
    RegCad reg;
    if (!LerRegCadDito(RCadPac, reg) || !EscolherSaida("", "Impressora")) return;
    ImprimirLaudo(comImagem, reg);
}

// Lays the whole text out once, then builds the sheets one by one: each starts the report again,
// adds the title lines, repeats the image if asked for and draws one page of the text under it.
void FchImg4::ImprimirLaudo(bool comImagem, const RegCad& reg) {
    auto iniciar = [] {
        for (auto& c : RelColunas) c.clear();
        RelColunas[1] = "A80";
        IniciarRelat(1, "", "", "", 0, 0);
    };
    iniciar();
    float offX = 0, offY = 0, largImpr = 0, altImpr = 0, largPapel = 0, altPapel = 0;
    GetDimPapel(offX, offY, largImpr, altImpr, largPapel, altPapel);
    float margL = 0, margR = 0, margT = 0, margB = 0;
    GetMargens(margL, margR, margT, margB);
    float bodyL = 0, bodyT = 0, bodyW = 0, bodyB = 0;
    GetAreaCorpo(bodyL, bodyT, bodyW, bodyB);
    Surface& prn = Printer();
    prn.ScaleDefault();
    const float E = comImagem ? est_.AltImagemImpressa : 0.0f;
    const int W = FotoBak->Width(), H = FotoBak->Height();
    GeomImprLaudo g;
    const bool temGeom = CalcGeomImprLaudo(offX, offY, margL, margT, bodyL, bodyT, bodyW, W, H,
                                           est_.Laudo.DpiLaudo, est_.AltImagemImpressa, E, g);
    // A body of 1 cm or less leaves no width for the text, and B would divide by zero or turn the
    // page height negative below. The report was already started, so it is closed before leaving.
    if (g.B <= 0) {
        FecharRelat();
        return;
    }
    // The height left under the image, in the text's own twips before scaling. A body 14175 twips
    // high with E = 8 leaves 14175 - 9.5 * 567 = 8788.5 at B = 1, and twice that at B = 0.5, where
    // twice as much text fits.
    const double altPagina = (bodyB - bodyT - (E + 1.5) * kTwipsCm) / g.B;
    const TextoPaginado texto(*Txt->document(), kLargTextoCm * kTwipsCm, altPagina);
    // Paginas gives 0 when the page height is not positive; one sheet with the titles and the
    // image is still printed. It stops counting at MaxPaginasLaudo + 1, which is enough for the
    // test below.
    int paginas = std::max(1, texto.Paginas());
    if (paginas > MaxPaginasLaudo) {
        MsgLin[1] = TradTxtFrm("O texto deste laudo é longo demais para ser impresso inteiro.");
        MsgLin[2] = TradTxtFrm("Serão impressas somente as suas primeiras") + " " + QString::number(MaxPaginasLaudo) +
                    " " + TradTxtFrm("páginas.");
        Msg("2", 2, "OK");
        paginas = MaxPaginasLaudo;
    }

    for (int pagina = 1; pagina <= paginas; ++pagina) {
        iniciar();
        InclLinhaTit(TradTxtFrm("Nome:") + " " + RTrimBr(reg.NomC), "",
                     TradTxtFrm("Data Nasc:") + " " + StrData(reg.DatN) + U("   [NºPágina]"));
        InclLinhaTit(TradTxtFrm("Imagem:") + " " + est_.NomeImgLaudo.trimmed() + "   " + TradTxtFrm("Sexo:") + " " +
                         CodSexo.mid(reg.Sexo, 1),
                     "",
                     TradTxtFrm("Idade:") + " " + CalcIdadeTxt(reg.DatN, est_.DataImgLaudo, 1) + "   " +
                         TradTxtFrm("Data Exame:") + " " + StrData(est_.DataImgLaudo));
        SublinharTit();
        if (comImagem && temGeom) {
            // Centimetres become device pixels through twips. An image 1200 pixels wide at Q = 100
            // prints 12 cm, or 6804 twips, which is 2835 pixels on a printer of 2.4 twips a pixel.
            FotoBak->PrintLeft = static_cast<int>(g.imgL * kTwipsCm / PrnTwipsX);
            FotoBak->PrintTop = static_cast<int>(g.imgT * kTwipsCm / PrnTwipsY);
            FotoBak->PrintWidth = static_cast<int>(W * kTwipsCm / (g.Q * PrnTwipsX));
            FotoBak->PrintHeight = static_cast<int>(H * kTwipsCm / (g.Q * PrnTwipsY));
            prn.SetScaleMode(vbPixels);
            FotoBak->PrintContents(prn);
            // A scale in which the annotations' image centimetres land on the printed image.
            const double x1 = -g.imgL / g.a, y1 = (g.imgT + H / g.Q) / g.a;
            // x1 and y1 are the sheet's top left corner in image centimetres: with imgL = 4 and a
            // = 0.5 the sheet begins at -8 and the image at 0. y falls down the sheet, as
            // annotations count from the image's bottom edge. ScaleWidth and ScaleHeight must be
            // read while the scale is still in pixels, before Scale replaces it.
            const double x2 = x1 + (prn.ScaleWidth() * PrnTwipsX / kTwipsCm) / g.a;
            const double y2 = y1 - (prn.ScaleHeight() * PrnTwipsY / kTwipsCm) / g.a;
            prn.Scale(x1, y1, x2, y2);
            prn.FontName = est_.Rab.FonteRab;
            prn.FontSize = est_.Rab.TamFonteRab;
            const float dpi = est_.Laudo.DpiLaudo > 0 ? est_.Laudo.DpiLaudo : DpiPadrao;
            const float limX = W * 2.54f / dpi, limY = H * 2.54f / dpi;
            const AlvoRab alvo{&prn, true, H};
            // Annotations are numbered from 1; the limit keeps a larger NumRab from reading past
            // the array.
            for (int i = 1; i <= std::min<int>(est_.Laudo.NumRab, MaxRab); ++i) {
                const RegRabisco& r = est_.Laudo.Rabisco[i];
                // Only annotations whose first point lies strictly inside the image are printed.
                // At 127 dpi an 800-pixel side gives a limit of 800 * 2.54 / 127 = 16 cm; points
                // at 0 or on the limit are left out.
                if (!(r.X[1] > 0 && r.X[1] < limX && r.Y[1] > 0 && r.Y[1] < limY)) continue;
                prn.ForeColor = r.cor;
                DrwRabisco(est_.Laudo, i, r.cor, alvo);
            }
            prn.FillStyle = 1;
            prn.DrawWidth = 4;
            prn.DrawStyle = 0;
            // The frame stands 0.1 printed cm outside the image on each side; dividing by a turns
            // printed centimetres into the scale set above.
            DesenharRetangulo(static_cast<float>(-0.1 / g.a), static_cast<float>(-0.1 / g.a),
                              static_cast<float>((W / g.Q + 0.1) / g.a), static_cast<float>((H / g.Q + 0.1) / g.a), 0);
        }
        ImprimirPaginaTexto(texto, pagina, g, margL, margT, bodyL, bodyT);
        NovaPagina(false);
        // Asked for only between pages, so that no empty sheet follows the last one.
        if (pagina < paginas) Printer().NewPage();
    }
    FecharRelat();
    CursorPadrao();
}

// --- E-mail ---------------------------------------------------------------------------------------

// Both files are made in the private folder before anything is handed off; a failure is
// told and hands nothing off.
void FchImg4::Email_Click() {
    RegCad reg;
    if (!LerRegCadDito(RCadPac, reg)) return;
    const QString pasta = PastaPrivadaRelat();
    const QString doc = pasta + "LIXO!!.RTF";
    const QString bmp = pasta + "LAUDO!.BMP";
    bool ok = !pasta.isEmpty();
    if (ok) {
        // Copies left by an earlier message go first, so a failed save cannot hand over old
        // contents.
        ApagarArq(doc);
        ApagarArq(bmp);
        const int16_t tipo = GetTipoDoc(doc);
        // The mailed copy has every character at 12 points.
        ok = Txt->SalvarArq(doc, tipo) && TxEml->CarregarArq(doc, 0);
        if (ok) {
            // TxEml works on its own copy of the text, so the report shown in Txt keeps its
            // character sizes.
            TxEml->SetSelStart(0);
            TxEml->SetSelLength(static_cast<int>(TxEml->Texto().size()));
            TxEml->SetTamFonteSel(12);
            ApagarArq(doc);
            ok = TxEml->SalvarArq(doc, tipo);
        }
        QFile f(bmp);
        // The flush belongs to the test because a full disk may show only when the buffered bytes
        // are written. The file closes at the end of this block, before it is handed over.
        ok = ok && f.open(QIODevice::WriteOnly) && Pic->Imagem().save(&f, "BMP") && f.flush();
    }
    if (ok) {
        const QString assunto = TradTxtFrm("Laudo do Paciente ") + NomePac.trimmed() + " (" +
                                RTrimBr(est_.NomeImgLaudo) + ")";
        AbrirEmail(assunto, doc, 0, "", reg.Emal, bmp, 0, 0);
    }
    if (!pasta.isEmpty()) {
        // Both files are removed after success and failure alike; only an empty folder name, where
        // nothing was made, skips this.
        ApagarArq(doc);
        ApagarArq(bmp);
    }
    if (!ok) {
        DefinirErro(ErroNr::AcessoNegado);
        MsgErro();
    }
}

}  // namespace lumeno
