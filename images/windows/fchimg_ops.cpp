// The image record window's operations: names and dates, the date switch, dragging one
// thumbnail onto another, deleting, exporting, the windows opened from it.
#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>

#include "base/cursor.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/translation.h"
#include "images/windows/FchImg.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "register/data/patient_folders.h"
#include "register/procedures/export_package.h"
#include "report/engine/relat.h"

namespace lumeno {

namespace {

// A swap goes through these in order, so a failure at a later one leaves the renames of earlier
// ones to undo. ExcluirFaixa has its own list of the same four; an extension added here belongs
// there too.
const char* const kExtsImagem[] = {"JPG", "BMP", "LAU", "LA6"};

// A file of that name lies on disk (an empty one too: a swap carries it along).
bool Presente(const QString& path) {
    // A negative result counts as absent, and so does a folder of that name.
    const int atr = AtributosArq(CaminhoReal(path));
    return atr >= 0 && !(atr & AtrPasta);
}

// A name no entry of the folder has, for a file in passage.
QString NomeTemporario(const QString& pasta) {
    for (;;) {
        // A random 32-bit number as eight hex digits padded with zeros: 0x1A2B gives
        // "~TROCA00001a2b.TMP". A name already taken leads to another draw.
        const QString nome = pasta + QStringLiteral("~TROCA%1.TMP").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                       QChar('0'));
        if (!Presente(nome)) return nome;
    }
}

}  // namespace

// --- Names and dates -------------------------------------------------------------------------

void FchImg::TxN_Change(int k) { Dados.Nome[BaseGrupo + k] = AjustTam(TxN[k]->Text(), 15); }

// k is the box's place in the window and BaseGrupo + k the image number: with BaseGrupo at 20, box
// 3 writes to image 23.
void FchImg::TxD_Change(int k) { Dados.Data[BaseGrupo + k] = ValData(TxD[k]->Text()); }

// The boxes depend on IMGEXI as well as on the switch, so swapping, deleting and editing call this
// after refreshing IMGEXI.
void FchImg::CkData_Click() {
    const bool ver = CkData->Value() != 0;
    for (int k = 1; k <= 20; ++k) TxD[k]->SetVisible(ver && IMGEXI[BaseGrupo + k]);
}

// --- Dragging ------------------------------------------------------------------------------------

void FchImg::Pic_MouseDown(int k, int botao, double, double) {
    // Pic_MouseUp clears the other two fields but leaves this one, because Pic_DblClick still
    // needs to know which button was pressed last.
    DragBotao = botao;
    DragOrigem = k;
    DragDestino = 0;
}

void FchImg::Pic_MouseMove(int k, int, double x, double y) {
    if (DragOrigem <= 0) return;
    Pic[k]->setCursor(Qt::SizeAllCursor);
    // x and y count from the corner of thumbnail k; adding its position makes them comparable with
    // the other thumbnails. At Left 200, an x of 130 becomes 330.
    const double px = x + Pic[k]->Left(), py = y + Pic[k]->Top();
    int c = 0;
    for (int i = 1; i <= 20 && c == 0; ++i) {
        const Miniatura* p = Pic[i];
        if (px > p->Left() && px < p->Left() + p->Width() && py > p->Top() && py < p->Top() + p->Height()) c = i;
    }
    ShSwap->SetVisible(c > 0);
    // The marker is placed again only when the target changes, not on every move inside the same
    // thumbnail.
    if (c != DragDestino) {
        DragDestino = c;
        if (c > 0) {
            ShSwap->SetLeft(Pic[c]->Left() - 15);
            ShSwap->SetTop(Pic[c]->Top() - 15);
        }
    }
}

void FchImg::Pic_MouseUp(int k, int, double, double) {
    // A release outside the thumbnails, or a click without a move, has target 0 and swaps nothing.
    // Button 1 exchanges names and dates along with the files; another button exchanges the files
    // alone.
    if (DragOrigem > 0 && DragDestino > 0 && editavel_)
        SwapImagens(BaseGrupo + DragOrigem, BaseGrupo + DragDestino, DragBotao == 1);
    // Origin 0 is what makes Pic_MouseMove ignore moves made with no drag under way.
    DragOrigem = 0;
    DragDestino = 0;
    ShSwap->SetVisible(false);
    Pic[k]->unsetCursor();
}

void FchImg::Pic_DblClick(int) {
    if (DragBotao == 1) Editar_Click();
    else Laudo_Click();
}

// Every rename is checked; a swap that cannot finish puts back what it had done for both
// images, so the two stay as they were.
void FchImg::SwapImagens(int img0, int img1, bool nomDat) {
    // Equal numbers must stop here: the file would be moved to the temporary name and then not be
    // found as the source of the second rename.
    if (!editavel_ || img0 <= 0 || img1 <= 0 || img0 == img1) return;
    std::vector<std::pair<QString, QString>> feitas;
    bool ok = true;
    for (const char* ext : kExtsImagem) {
        if (!SwapArquivos(GetArqPac(RCadPac, static_cast<int16_t>(img0), ext),
                          GetArqPac(RCadPac, static_cast<int16_t>(img1), ext), feitas)) {
            ok = false;
            break;
        }
    }
    if (!ok) {
        // Undone from last to first, because a later rename may occupy the name an earlier one
        // freed. After A to temp and B to A, A must return to B before temp can return to A.
        for (auto it = feitas.rbegin(); it != feitas.rend(); ++it) RenomearArqVerificado(it->second, it->first);
        MsgLin[1] = TradTxtMod("As imagens ", QString::number(img0), " e ", QString::number(img1),
                               " não puderam ser trocadas.");
        Msg("2", 1, "OK");
    } else if (nomDat) {
        // Exchanged only once all the files have moved, so a swap that was undone keeps names and
        // dates with their pictures.
        std::swap(Dados.Nome[img0], Dados.Nome[img1]);
        std::swap(Dados.Data[img0], Dados.Data[img1]);
        for (int n : {img0, img1}) {
            MostrarNome(n);
            MostrarData(n);
        }
    }
    // Runs after a failure too, and before CkData_Click, which reads IMGEXI.
    for (int n : {img0, img1}) {
        UpdIMGEXI(n);
        UpdLAUEXI(n);
        UpdBackColorImg(n);
        UpdFlagLaudo(n);
    }
    CkData_Click();
    if (ok) LerImagens({img0, img1});
}

// With both files present the swap takes three renames through a temporary name; with one, a
// single rename; with none there is nothing to do and that counts as success.
bool FchImg::SwapArquivos(const QString& arq0, const QString& arq1, std::vector<std::pair<QString, QString>>& feitas) {
    auto mover = [&feitas](const QString& de, const QString& para) {
        const QString origem = CaminhoReal(de);
        const QString destino = CaminhoReal(para);
        if (!RenomearArqVerificado(origem, destino)) return false;
        // Noted only after the rename succeeded, so the list holds exactly what the caller has to
        // put back.
        feitas.emplace_back(origem, destino);
        return true;
    };
    const bool e0 = Presente(arq0), e1 = Presente(arq1);
    if (e0 && e1) {
        // Taken in arq0's own folder, so parking the file is a rename within one folder.
        const QString temp = NomeTemporario(AddBarraDir(GetDirPai(CaminhoReal(arq0))));
        return mover(arq0, temp) && mover(arq1, arq0) && mover(temp, arq1);
    }
    if (e0) return mover(arq0, arq1);
    if (e1) return mover(arq1, arq0);
    return true;
}

// --- Deleting ------------------------------------------------------------------------------------

void FchImg::TeclaDel() {
    if (!editavel_) return;
    // In a name or date box the key belongs to the text being edited and must not delete an image.
    if (Controle* c = ActiveControl()) {
        const QString nome = c->Name();
        if (nome == "TxN" || nome == "TxD") return;
    }
    Excluir_Click();
}

// The button pressed decides, not its caption: an image may be named "TODAS" or "Cancelar".
void FchImg::Excluir_Click() {
    if (!editavel_) return;
    const QString texto = TxN[PicSel]->Text();
    MsgLin[1] = TradTxtFrm("Excluir a imagem ", texto, " ou todas.");
    MsgBotoes("4", 1, {texto, "TODAS", "Cancelar"});
    // Button 1 deletes the selected image at once; button 2 asks again before deleting 1 to 100.
    // Other answers leave everything as it is.
    if (RespostaBotao == 1) {
        ExcluirFaixa(ImagSel, ImagSel);
    } else if (RespostaBotao == 2) {
        MsgLin[1] = TradTxtFrm("Você deseja realmente excluir");
        MsgLin[2] = TradTxtFrm("TODAS as imagens deste paciente ?");
        Msg("3", 2, "TODAS,Cancelar");
        if (RespostaBotao == 1) ExcluirFaixa(1, 100);
    }
}

// Both ends are included, so a single image is passed as de equal to ate. Name and date go back to
// their defaults even for a number that has no files.
void FchImg::ExcluirFaixa(int de, int ate) {
    const Ampulheta ampulheta;
    for (int n = de; n <= ate; ++n) {
        Dados.Nome[n] = Cnf.NomeImg[n];
        Dados.Data[n] = DataNula;
        for (const char* ext : {"BMP", "JPG", "LAU", "LA6"}) {
            const QString arq = GetArqPac(RCadPac, static_cast<int16_t>(n), ext);
            ApagarArq(arq);
            // Success is judged by what is still on disk: a file that was never there raises no
            // message, and one that stays is reported while the loop goes on.
            if (Presente(arq)) {
                MsgLin[1] = TradTxtMod("Não foi possível apagar o arquivo [", arq, "].");
                Msg("2", 1, "OK");
            }
        }
        UpdIMGEXI(n);
        UpdLAUEXI(n);
        // Only the 20 images of the current group have controls to refresh: with BaseGrupo at 20,
        // those are 21 to 40.
        if (n > BaseGrupo && n <= BaseGrupo + 20) {
            Pic[IPic(n)]->LimparFigura();
            MostrarNome(n);
            MostrarData(n);
            UpdBackColorImg(n);
            UpdFlagLaudo(n);
        }
    }
    CkData_Click();
    // A picture deleted while its thumbnail was coming is asked for again: none.
    if (LendoImagens()) LerImagens({});
}

// --- Export and the windows opened from here -----------------------------------------------

void FchImg::Exportar_Click() {
    // The package carries the names as the window shows them: an editable window stores
    // its copy first.
    ExportarPacote(2, "00000-00.JPG/00000-99.JPG 00000-*.LAU 00000-*.LA6 ZUVID.IMG", {}, [this] {
        if (editavel_) GrvImgNomeData(Dados);
        return true;
    });
}

void FchImg::AbrirJanelaImg(const QString& nome) {
    std::unique_ptr<QDialog> w = CriarJanela(nome, this);
    AbrirModal(*w);
    // The window is destroyed before pending events are processed, so they are handled with it
    // already gone and before the caller continues.
    w.reset();
    QCoreApplication::processEvents();
}

void FchImg::Laudo_Click() {
    SetEnabled(false);
    if (IMGEXI[ImagSel]) {
        // The window gets its input through these shared slots, which must be filled before it
        // opens. Editar_Click uses other positions for number and name: ParmInt[1] and ParmStr[2].
        ParmInt[0] = static_cast<int16_t>(ImagSel);
        ParmStr[1] = RTrimBr(Dados.Nome[ImagSel]);
        ParmLng[2] = Dados.Data[ImagSel];
        AbrirJanelaImg("FchImg4");
        UpdLAUEXI(ImagSel);
        UpdFlagLaudo(ImagSel);
    } else {
        MsgLin[1] = TradTxtFrm("Para fazer um Laudo você precisa");
        MsgLin[2] = TradTxtFrm("antes escolher uma imagem.");
        Msg("2", 2, "OK");
    }
    SetEnabled(true);
}

void FchImg::Editar_Click() {
    ParmInt[1] = static_cast<int16_t>(ImagSel);
    ParmStr[2] = AjustTam(Dados.Nome[ImagSel], 15);
    ParmLng[2] = Dados.Data[ImagSel];
    // Cleared first, so an "OK" left by an earlier window is not taken for this one's answer.
    Resposta.clear();
    AbrirJanelaImg("FchImg2");
    if (Resposta != "OK") return;
    UpdIMGEXI(ImagSel);
    UpdLAUEXI(ImagSel);
    UpdBackColorImg(ImagSel);
    UpdFlagLaudo(ImagSel);
    LerImag(ImagSel);
    // Name and date come back in the slots they went out in; they are taken over only after an
    // "OK".
    Dados.Nome[ImagSel] = AjustTam(ParmStr[2], 15);
    Dados.Data[ImagSel] = ParmLng[2];
    MostrarNome(ImagSel);
    MostrarData(ImagSel);
    CkData_Click();
}

void FchImg::Im_Click() {
    if (!VerifImpressora()) return;
    // The print window's parameters must be filled before it opens, and are not touched when the
    // printer check fails.
    PreencherParmImpressao(Dados, IMGEXI);
    AbrirJanelaImg("FchImg6");
}

void FchImg::Sequencia_Click() { AbrirJanelaImg("FchImg8"); }

}  // namespace lumeno
