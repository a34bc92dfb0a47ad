// The tracing window's exams: switching from one exam to another, the exam date, OK, the
// delete dialog with its four deletions, the picture pointer, the Del key and the clean-up
// of lines that cannot be drawn. A tracing is written only when it changed.
#include <QSignalBlocker>

#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"
#include "cephrecord/data/last_exam.h"
#include "kit/masks.h"
#include "tracing/files/exam_slots.h"
#include "tracing/files/struct_templates.h"
#include "tracing/files/tracing_files.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno {
namespace {

QString LetraImagem(int i) { return QString(QChar(64 + i)); }

QString BaseTracadoAtual(const EstadoFchTra& e) {
    int32_t p = -1;
    return GetArqTraExame(e.IndExameAtual, p);
}

}  // namespace

bool FchTra::Confirmar(const QString& fig, const QStringList& linhas) {
    for (int i = 0; i < linhas.size(); ++i) MsgLin[i + 1] = linhas[i];
    Msg(fig, static_cast<int>(linhas.size()), "OK,Cancelar");
    return Resposta == "OK";
}

// --- Choosing an exam ------------------------------------------------------------------------

void FchTra::OpRad_Click(int t) {
    Ok->SetEnabled(false);
    LnChav[1]->SetTop(PaRad->Top() + OpRad[t]->Top() + OpRad[t]->Height() / 2);
    TrocarExame(t, est_.NumExameAtual);
    PicTab->SetEnabled(est_.TipoAtual < 3);
    DesenharTabs(false);
    DesligarBtMarcar();
    Ok->SetEnabled(true);
}

void FchTra::OpExa_Click(int n) {
    Ok->SetEnabled(false);
    TrocarExame(est_.TipoAtual, n);
    Ok->SetEnabled(true);
}

void FchTra::TrocarExame(int t, int n) {
    auto& e = est_;
    if (t <= 0 || n <= 0) return;
    if (t == e.TipoAtual && n == e.NumExameAtual) {
        UpdCbCmp();
        return;
    }
    if (e.ImagemAtual != 1) {
        e.ImagemAtual = 1;
        TrocZIM();
        DesenharTabs(false);
    }
    if (e.TipoAtual > 0 && e.NumExameAtual > 0) {
        ExclLinhasIncompletas();
        if (!GravarTracadoAtual()) {
            // The edits stay on screen with their exam; the options go back to it.
            const QSignalBlocker b1(OpRad[e.TipoAtual]), b2(OpExa[e.NumExameAtual]);
            OpRad[e.TipoAtual]->SetValue(true);
            OpExa[e.NumExameAtual]->SetValue(true);
            return;
        }
    }
    e.TipoAtual = static_cast<int16_t>(t);
    e.NumExameAtual = static_cast<int16_t>(n);
    e.IndExameAtual = static_cast<int16_t>(IndExame(t, n));
    // The atlas waits until the exam is read: it needs the exam's date and picture.
    const bool atlasDepois = CbAna->Tag.isEmpty();
    if (atlasDepois) CbAna->Tag = "X";
    MontCbAna(t);
    if (atlasDepois) CbAna->Tag.clear();
    const bool modelos = !LerArqEstrut(t).falhou;
    // The reader starts from an empty tracing, so nothing of the exam left (reference
    // points, overlay) carries over to this one.
    LerArqTra(BaseTracadoAtual(e), e.Tra, NomesEstruturas());
    // Its placed structures are known by the templates' names: without them it is not written.
    if (!modelos) e.Tra.ArqNaoLido = ArqEstrut(t);
    e.TracadoAlterado = false;
    LerTraImagens();
    for (int k = 1; k <= 4; ++k) {
        EstrutPosic& s = e.Tra.Estrut[k];
        if ((s.X > 1 || s.Y > 1) && s.Cos == 0 && s.Sen == 0) s.Cos = 1;
    }
    TxData->SetText(StrData(e.Tra.DataExame));
    IniAjustesImagem();
    MontImagemTela(0);
    UpdCaption();
    CbCmp->SetListIndex(0);
    if (FlagMaster == 0 && e.IndExameAtual >= 6 && e.IndExameAtual <= 10) {
        MsgLin[1] = TradTxtFrm(U("Nas Análises Frontais, os pontos cefalométricos do"));
        MsgLin[2] = TradTxtFrm(U("lado direito do paciente, devem ser marcados no lado"));
        MsgLin[3] = TradTxtFrm(U("esquerdo da imagem radiográfica na tela e vice-versa."));
        Msg("2", 3, "Entendi");
    }
    UpdCbCmp();
    if (atlasDepois && AnaliseGreulishPyle()) EditIdadeEsquelet();
}

bool FchTra::GravarTracadoAtual() {
    auto& e = est_;
    // A tracing that could not be read whole is left as its files hold it, as a consult-only
    // window leaves it.
    if (!e.TracadoAlterado || FrmEditavel == 0 || e.IndExameAtual <= 0 || !e.Tra.ArqNaoLido.isEmpty()) return true;
    const QString base = BaseTracadoAtual(e);
    QString arq;
    const int32_t erro = GrvArqTra(base, e.Tra, NomesEstruturas(), &arq);
    if (erro != 0) {
        MsgLin[1] = MsgErroVB(erro);
        MsgLin[2] = TxtNaoTraduzir(arq);
        Msg("3", 2, "OK");
        return false;
    }
    e.TracadoAlterado = false;
    // A dated tracing that had no date was given today's.
    TxData->SetText(StrData(e.Tra.DataExame));
    return true;
}

// --- Exam date ----------------------------------------------------------------------------------

void FchTra::TxData_LostFocus() {
    if (fechando_) return;
    int16_t invalida = 0;
    MaskLostFocus(*TxData, invalida);
    const int32_t data = ValData(TxData->Text());
    if (data != est_.Tra.DataExame) {
        est_.Tra.DataExame = data;
        est_.TracadoAlterado = true;
    }
}

// --- OK ----------------------------------------------------------------------------------------

void FchTra::Ok_Click() {
    if (!Ok->Enabled() || fechando_) return;
    // Esc or Enter while the date box has the focus: the date typed counts, as on leaving it.
    if (focusWidget() == TxData) TxData_LostFocus();
    if (!GravarTracadoAtual()) return;
    if (!ultNaoLido_) GrvUltExame(est_.TipoAtual, CbAna->Text(), est_.NumExameAtual, CntPaZoom->Visible() ? -1 : 0);
    Form_Unload();
    fechando_ = true;
    done(QDialog::Accepted);
}

// --- Deletion -----------------------------------------------------------------------------------

void FchTra::Excluir_Click() {
    if (FrmEditavel == 0) return;
    if (est_.ImagemAtual == 1) {
        MsgLin[1] = TradTxtFrm(U("Excluir dados do Traçado Cefalométrico (Imagem A)."));
        MsgLin[2] = TradTxtFrm(U("Excluir: Imagem A, Pontos, Linhas e Estruturas Pré-Programadas."));
        Msg("2", 2, "Imagem A,Pontos,Linhas,Estruturas,Tudo,Cancelar");
        const QString r = Resposta;
        if (r == "Imagem A") {
            ExclImagemExame(1, true);
        } else if (r == "Pontos") {
            ExclPontosExame(true);
        } else if (r == "Linhas") {
            ExclLinhasExame(true);
        } else if (r == "Estruturas") {
            ZerEstruturas(true);
        } else if (r == "Tudo") {
            const QString tipo = OpRad[est_.TipoAtual]->Caption() + ".";
            if (Confirmar("3", {TradTxtFrm(U("Você vai excluir todos os dados da Imagem "), LetraImagem(est_.ImagemAtual),
                                           " do ", QString::number(est_.NumExameAtual), U("º Exame "), tipo)})) {
                ExclImagemExame(est_.ImagemAtual, false);
                ExclPontosExame(false);
                ExclLinhasExame(false);
                ZerEstruturas(false);
            }
        }
    } else {
        MsgLin[1] = TradTxtFrm(U("Excluir Imagem B e seus Pontos."));
        Msg("2", 1, "Excluir,Cancelar");
        if (Resposta == "Excluir") ExclImagemExame(2, true);
    }
    RedrawTracado();
}

void FchTra::ExclImagemExame(int img, bool perguntar) {
    auto& e = est_;
    int32_t p = -1;
    const QString arq = GetArqImgExame(img, e.IndExameAtual, p);
    if (Filexist(arq)) {
        if (perguntar && !Confirmar("2", {TradTxtFrm(U("Você vai excluir a Imagem "), LetraImagem(img), ".")})) return;
        // Nothing may show, copy or print the deleted picture.
        ImgExame[img].Limpar();
        if (img == 1) e.LargImgA = e.AltImgA = 0;
        ApagarArq(arq);
        MontImagemTela(0);
        // Only image A's deletion takes the exam date with it.
        if (img == 1) {
            TxData->SetText("");
            TxData_LostFocus();
        }
    } else if (e.ImagemAtual == 1) {
        TxData->SetText("");
        TxData_LostFocus();
    }
    e.Tra.Overlay = ParmOverlay();
    e.TracadoAlterado = true;
}

void FchTra::ExclPontosExame(bool perguntar) {
    if (perguntar && !Confirmar("2", {TradTxtFrm(U("Você vai excluir todos os Pontos da Imagem A."))})) return;
    for (int i = 1; i <= kMaxPtsTra; ++i) est_.Tra.PtX[i] = est_.Tra.PtY[i] = 0;
    est_.TracadoAlterado = true;
    RedrawTracado();
}

void FchTra::ExclLinhasExame(bool perguntar) {
    if (perguntar && !Confirmar("2", {TradTxtFrm(U("Você vai excluir todas as linhas da Imagem A."))})) return;
    ZerLinhas(est_.Tra);
    est_.TracadoAlterado = true;
    RedrawTracado();
}

void FchTra::ZerEstruturas(bool perguntar) {
    if (perguntar && !Confirmar("2", {TradTxtFrm(U("Você vai excluir as Estruturas da Imagem A."))})) return;
    for (EstrutPosic& s : est_.Tra.Estrut) s.X = s.Y = 0;
    est_.TracadoAlterado = true;
    RedrawTracado();
}

// --- Picture pointer, Del key, line clean-up ------------------------------------------------------

void FchTra::Pic_MouseDown(int botao, int, double x, double y) {
    est_.BotaoMouse = static_cast<int16_t>(botao);
    // A Shift-drag scrolls from where the button went down.
    IniArrastoX = static_cast<float>(x);
    IniArrastoY = static_cast<float>(y);
}

void FchTra::Pic_MouseMove(int, int, double x, double y) {
    Pic->setCursor(Qt::CrossCursor);
    est_.UltPosX = static_cast<float>(x);
    est_.UltPosY = static_cast<float>(y);
    if (est_.ShiftTeclado == 1 && est_.BotaoMouse != 0) {
        RedrawTracado();
        est_.SupPic->Line(IniArrastoX, IniArrastoY, x, y, 0xFF);
        Pic->update();
    }
    DrawZoomPic(x, y);
}

void FchTra::Pic_MouseUp(int, int, double x, double y) {
    if (est_.ShiftTeclado == 1 && est_.BotaoMouse != 0) {
        const double h = (IniArrastoX - x) * 75 / 2.54 + Hsc->value();
        const double v = (y - IniArrastoY) * 75 / 2.54 + Vsc->value();
        est_.BotaoMouse = 0;
        Hsc->setValue(static_cast<int>(std::nearbyint(std::clamp<double>(h, Hsc->minimum(), Hsc->maximum()))));
        Vsc->setValue(static_cast<int>(std::nearbyint(std::clamp<double>(v, Vsc->minimum(), Vsc->maximum()))));
    }
    est_.BotaoMouse = 0;
}

void FchTra::TeclaDel(int& keyCode) {
    if (dynamic_cast<TextBox*>(ActiveControl()) != nullptr) return;
    keyCode = 0;
    if (est_.ImagemAtual == 1 && est_.ModoEdicao.isEmpty()) Excluir_Click();
}

void FchTra::ExclLinhasIncompletas() {
    for (;;) {
        int n = 0;
        for (int i = 1; i <= est_.Tra.NumLinhas && n == 0; ++i)
            if (est_.Tra.NumPtsLinha[i] < 2) n = i;
        if (n == 0) return;
        ExclLinha(n);
    }
}

void FchTra::ExclLinha(int n) {
    TracadoExame& t = est_.Tra;
    if (n < 1 || n > t.NumLinhas) return;
    for (int k = n + 1; k <= t.NumLinhas; ++k) {
        t.NumPtsLinha[k - 1] = t.NumPtsLinha[k];
        t.LinhaX[k - 1] = t.LinhaX[k];
        t.LinhaY[k - 1] = t.LinhaY[k];
    }
    t.NumPtsLinha[t.NumLinhas] = 0;
    t.LinhaX[t.NumLinhas].fill(0);
    t.LinhaY[t.NumLinhas].fill(0);
    --t.NumLinhas;
    est_.TracadoAlterado = true;
}

}  // namespace lumeno
