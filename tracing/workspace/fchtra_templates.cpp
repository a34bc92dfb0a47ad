// The tracing window's maintenance panel: the structure templates of the exam type on
// screen in a grid, edited, given outlines, and written back on OK (master mode, F11).

#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/save_file.h"
#include "base/text.h"
#include "base/translation.h"
#include "kit/window_translation.h"
#include "platform/ebd.h"
#include "tracing/files/analysis_defs.h"
#include "tracing/workspace/FchTra.h"
#include "tracing/workspace/template_edit.h"

namespace lumeno {
// Sets up the grid and the buttons of the panel. The grid works straight on TabEstruturas through
// the callbacks: a row is only a place in the list, and Ordem turns it into the template number
// that indexes names, buttons and captions.
void FchTra::IniciarEbd() {
    Ebd& g = *EbdGrid;
    g.setFont(QFont("Courier New", 9));
    g.SetTotCols(3);
    g.IdText = "FchTraTQ";
    g.DefColuna(1, "A25", TradTxtFrm(U("Nome da Estrutura")), "");
    g.DefColuna(2, "N02", TradTxtFrm(U("Nº do Botão Direto")), "Bt");
    g.DefColuna(3, "A03", TradTxtFrm(U("Caption do Botão Direto")), "Cap");
    g.FimDefColunas();
    g.TrocaPorTeclado = true;
    g.setToolTip(TradTxtFrm(U("Ctrl+Seta para cima / Ctrl+Seta para baixo: troca a estrutura com a de cima / de "
                              "baixo (o nome fica na linha)")));
    g.TotExport = [](int32_t& tot) { tot = TabEstruturas.Num; };
    g.DadExport = [](int32_t r, int col, QString& dda, double& ddn, double&, int32_t&, int32_t&) {
        if (r < 1 || r > kMaxEstrut) return;
        const int t = TabEstruturas.Ordem[r];
        if (t < 0 || t > kMaxEstrut) return;
        if (col == 1) dda = TabEstruturas.Nome[t];
        if (col == 2) ddn = TabEstruturas.BotaoDireto[t];
        if (col == 3) dda = TabEstruturas.CaptionBotao[t];
    };
    g.DadImport = [](int32_t r, int col, const QString& dda, double ddn, double) {
        if (r < 1 || r > kMaxEstrut) return;
        const int t = TabEstruturas.Ordem[r];
        // Writing needs a template number of at least 1, so a row without a template changes
        // nothing.
        if (t < 1 || t > kMaxEstrut) return;
        if (col == 1) TabEstruturas.Nome[t] = dda;
        if (col == 2) TabEstruturas.BotaoDireto[t] = CInt(ddn);
        if (col == 3) TabEstruturas.CaptionBotao[t] = dda;
    };
    // The clamp comes before the cast, so a negative total becomes 0 and a large one kMaxEstrut
    // instead of wrapping in 16 bits.
    g.TotImport = [](int32_t tot) { TabEstruturas.Num = static_cast<int16_t>(std::clamp<int32_t>(tot, 0, kMaxEstrut)); };
    // The grid has already exchanged the rows' cells through DadImport: put them back, so
    // each row keeps its name and the rest of the two templates changes places.
    g.OnSwapRegs = [](int32_t a, int32_t b) {
        if (a < 1 || b < 1 || a > kMaxEstrut || b > kMaxEstrut) return;
        const int ta = TabEstruturas.Ordem[a], tb = TabEstruturas.Ordem[b];
        if (ta < 1 || tb < 1 || ta > kMaxEstrut || tb > kMaxEstrut) return;
        // These three fields are the ones DadImport writes. A column added there needs its own
        // swap here, or its values would change rows along with the keys.
        std::swap(TabEstruturas.Nome[ta], TabEstruturas.Nome[tb]);
        std::swap(TabEstruturas.BotaoDireto[ta], TabEstruturas.BotaoDireto[tb]);
        std::swap(TabEstruturas.CaptionBotao[ta], TabEstruturas.CaptionBotao[tb]);
        TrocarLinhasEstrut(TabEstruturas, a, b);
    };

    // The panel's buttons beside the grid.
    auto botao = [this](const char* nome, int idx, double l, double t, double w, const char* cap) {
        // An index of -1 makes a single button; from 0 up, the number is appended to the object
        // name, so ManClip with 1 becomes ManClip1. Positions are in twips.
        auto* b = Novo<CommandButton>(QString::fromLatin1(nome), idx, PaMan);
        if (idx >= 0) b->setObjectName(QString::fromLatin1(nome) + QString::number(idx));
        b->Move(l, t, w, 300);
        b->SetCaption(U(cap));
        // Made after the window's captions were translated: translated here.
        TraduzirControle(b);
        // ManOk must exist before this method runs, as it lends its font to the new buttons.
        b->setFont(ManOk->font());
        return b;
    };
    // Wide enough for their captions in every language: the grid with the outline tools at its
    // right, two rows of buttons below it (OK at the right of the second).
    ManNova = botao("ManNova", -1, 60, 1680, 1950, "Incluir Estrutura");
    ManExcl = botao("ManExcl", -1, 2040, 1680, 1950, "Excluir Estrutura");
    ManUpd = botao("ManUpd", -1, 4020, 1680, 1950, "Copiar Contorno");
    ManInv = botao("ManInv", -1, 60, 2025, 1950, "Copiar Espelho");
    ManClip[1] = botao("ManClip", 1, 5130, 60, 900, "Copiar");
    ManClip[2] = botao("ManClip", 2, 5130, 390, 900, "Colar");
    ManEsc = botao("ManEsc", -1, 5130, 720, 900, "Escalar");
    ManRot = botao("ManRot", -1, 5130, 1050, 900, "Girar");
    // setGeometry takes pixels, hence the conversion from twips. The grid ends at 60 + 5010 = 5070
    // across and 60 + 1560 = 1620 down, which leaves 60 twips before the buttons at 5130 and 1680.
    EbdGrid->setGeometry(Px(60, TwipsX), Px(60, TwipsY), Px(5010, TwipsX), Px(1560, TwipsY));
    ManNova->Click = [this] { ManNova_Click(); };
    ManExcl->Click = [this] { ManExcl_Click(); };
    ManUpd->Click = [this] { ManUpd_Click(); };
    ManInv->Click = [this] { ManInv_Click(); };
    ManClip[1]->Click = [this] { ManClip_Click(1); };
    ManClip[2]->Click = [this] { ManClip_Click(2); };
    ManEsc->Click = [this] { ManEsc_Click(); };
    ManRot->Click = [this] { ManRot_Click(); };
}

void FchTra::Manutencao() {
    PaMan->SetVisible(true);
    PaMan->raise();
    // The grid reads the table again at each opening, so changes made while the panel was hidden
    // show up.
    EbdGrid->Refresh();
}

// Turns the selected grid row into a template number: with Ordem[3] = 7, row 3 gives 7. Zero means
// no usable row, and the callers stop on it.
int FchTra::EstrutAtual() const {
    const int r = EbdGrid->LinhaAtual();
    if (r < 1 || r > TabEstruturas.Num) return 0;
    const int t = TabEstruturas.Ordem[r];
    return t >= 1 && t <= kMaxEstrut ? t : 0;
}

void FchTra::ManNova_Click() {
    if (TabEstruturas.Num >= kMaxEstrut) {
        MsgLin[1] = TradTxtFrm(U("O número máximo de 50 estruturas já foi atingido."));
        Msg("2", 1, "OK");
        return;
    }
    // The new template goes last, its number equal to its row. Num must grow before the Refresh,
    // since TotExport reports it to the grid, and the row can be selected only after that.
    const int n = ++TabEstruturas.Num;
    TabEstruturas.Ordem[n] = static_cast<int16_t>(n);
    TabEstruturas.Nome[n].clear();
    EbdGrid->Refresh();
    EbdGrid->SetLinhaAtual(n);
}

void FchTra::ManExcl_Click() {
    const int r = EbdGrid->LinhaAtual();
    if (TabEstruturas.Num < 1 || r < 1 || r > TabEstruturas.Num) return;
    // The tracing on screen is passed along because its placed structures are tied to template
    // numbers. A true result marks that tracing as altered and redraws it; the grid is refreshed
    // in either case.
    if (ExcluirEstrutura(TabEstruturas, r, &est_.Tra)) {
        est_.TracadoAlterado = true;
        RedrawTracado();
    }
    EbdGrid->Refresh();
}

void FchTra::ManUpd_Click() {
    const int t = EstrutAtual();
    if (t == 0) return;
    // The centre and the handle: the first two landmarks of the analysis on screen.
    int b = 0, c = 0;
    QString codB, codC;
    const int tipo = est_.TipoAtual;
    if (tipo >= 0 && tipo < static_cast<int>(est_.DefTipos.size())) {
        const DefTipoExame& def = est_.DefTipos[tipo];
        if (est_.AnaAtual >= 1 && est_.AnaAtual <= def.NumAnalises) {
            const DefAnalise& ana = def.Analises[est_.AnaAtual];
            if (ana.NumPts >= 1) b = ana.Pts[1];
            if (ana.NumPts >= 2) c = ana.Pts[2];
        }
        if (b >= 1 && b <= MaxPontosTra) codB = def.Pontos[b].Cod;
        if (c >= 1 && c <= MaxPontosTra) codC = def.Pontos[c].Cod;
    }
    MsgLin[1] = "Copiar a Linha atual para a Estrutura [" + TabEstruturas.Nome[t] + "]";
    MsgLin[2] = U("O 1º ponto cefalométrico (") + codB + U(") será considerado com Centro da Estrutura");
    MsgLin[3] = U("e o 2º ponto cefalométrico (") + codC + U(") será considerado como Alça");
    MsgLin[4] = U("Você deve estar no exame a que a estrutura se refere (Lat/Fro)");
    Msg("2", 4, "OK,Cancelar");
    // Any other answer leaves the template as it was.
    if (Resposta != "OK") return;
    auto pt = [this](int n, float& x, float& y) {
        x = (n >= 1 && n <= kMaxPtsTra) ? est_.Tra.PtX[n] : 0.0f;
        y = (n >= 1 && n <= kMaxPtsTra) ? est_.Tra.PtY[n] : 0.0f;
    };
    float xb = 0, yb = 0, xc = 0, yc = 0;
    pt(b, xb, yb);
    pt(c, xc, yc);
    // A false result means the tracing held more lines than a template has curves; the first five
    // are in place, so the drawing is still refreshed.
    if (!CopiarContornoEstrut(TabEstruturas, t, est_.Tra, xb, yb, xc, yc)) {
        MsgLin[1] = TradTxtFrm("Apenas as 5 primeiras linhas foram copiadas.");
        Msg("2", 1, "OK");
    }
    RedrawTracado();
}

void FchTra::ManInv_Click() {
    const int r = EbdGrid->LinhaAtual();
    const int t = EstrutAtual();
    if (t == 0) return;
    // The template in the row above is the second one handed to the mirroring; on the first row
    // there is none and s is 0.
    const int s = r > 1 ? TabEstruturas.Ordem[r - 1] : 0;
    EspelharEstrutura(TabEstruturas, t, s);
    EbdGrid->Refresh();
    RedrawTracado();
}

// A number typed in the message box's input row, preset to the given value.
bool FchTra::PedirFator(const QString& linha, double preset, float& valor) {
    // The input format is added after the translation, so that the text looked up is the plain
    // sentence.
    MsgLin[1] = TradTxtFrm(linha) + "**N06.2";
    MsgEd[1] = Format(preset, "0.00");
    Msg("1", 1, "OK,Cancelar");
    // On cancel valor keeps what the caller put in it.
    if (Resposta != "OK") return false;
    valor = ValSng(MsgEd[1]);
    return true;
}

void FchTra::ManEsc_Click() {
    const int t = EstrutAtual();
    float f = 0;
    // The row is tested first, so without a selected template no question appears. The preset 1.0
    // is the neutral factor, as 0.0 is for the rotation in ManRot_Click.
    if (t == 0 || !PedirFator("Aplicar um fator de Escala a esta estrutura", 1.0, f)) return;
    EscalarEstrutura(TabEstruturas, t, f);
    RedrawTracado();
}

void FchTra::ManRot_Click() {
    const int t = EstrutAtual();
    float a = 0;
    if (t == 0 || !PedirFator(U("Aplicar uma rotação sobre esta estrutura"), 0.0, a)) return;
    GirarEstrutura(TabEstruturas, t, a);
    RedrawTracado();
}

// Copies (1) or pastes (2) one template through a scratch file, so an outline can be carried from
// one row to another. Pasting writes into the selected template.
void FchTra::ManClip_Click(int i) {
    const int t = EstrutAtual();
    if (t == 0) return;
    const QString arq = ArqLixo();
    if (i == 1) {
        if (const int32_t e = GravarArqSeguro(arq, MontarLixo(TabEstruturas, t)); e != 0) {
            MsgLin[1] = MsgErroVB(e);
            MsgLin[2] = arq;
            Msg("3", 2, "OK");
        }
        return;
    }
    // Never more than a template's worth: 5 curves of 200 points as text.
    if (TamArq(arq) > (1 << 20)) {
        AvisarDanificado(arq);
        return;
    }
    QByteArray bytes;
    if (const Leitura lida = LerArqInteiro(arq, bytes); lida != Leitura::Lida) {
        // MsgErroArq is given only the path, so for an absent file the error number is set
        // beforehand.
        if (lida == Leitura::Ausente) DefinirErro(ErroNr::NaoEncontrado);
        MsgErroArq(arq);
        return;
    }
    if (!LerLixo(bytes, TabEstruturas, t)) {
        AvisarDanificado(arq);
        return;
    }
    EbdGrid->Refresh();
    RedrawTracado();
}

void FchTra::ManOk_Click() {
    EbdGrid->Refresh();
    // The file written is that of the current exam type. The panel closes even when writing fails;
    // after the message, the edits remain in TabEstruturas only.
    if (const int32_t e = GrvArqEstrut(est_.TipoAtual); e != 0) {
        MsgLin[1] = MsgErroVB(e);
        MsgLin[2] = ArqEstrut(est_.TipoAtual);
        Msg("3", 2, "OK");
    }
    PaMan->SetVisible(false);
}

}  // namespace lumeno
