// The tracing window's exchange buttons: every exam of the patient out as a package
// (a folder, a zip or disks), a package's exams in, and the picture on screen, whole and
// with its tracing, onto the clipboard.
#include <QCoreApplication>
#include <QGuiApplication>

#include "base/cursor.h"
#include "base/globals.h"
#include "platform/pictures/picbuf.h"
#include "register/procedures/export_package.h"
#include "register/procedures/import_package.h"
#include "tracing/files/struct_templates.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno {
namespace {

// What a loose export clears from the target first: an earlier image package and an
// earlier exam package, so an import from there never mixes two patients.
const char* const kLimparExames =
    "00000-00.JPG/00000-99.JPG 00000-*.LAU 00000-*.LA6 ZUVID.IMG "
    "00000-?.JPG 00000!?.JPG 00000-?.TC6 00000-?.DAN ZUVID.IEP";

// The gauge below the buttons: the share done, as text.
ProgressoFn Medidor(Panel* gau) {
    return [gau](const QString&, int32_t i, int32_t qtd) {
        gau->SetCaption(qtd > 0 ? QString::number(100 * i / qtd) + "%" : QString());
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

}  // namespace

void FchTra::BtExport_Click() {
    // The package carries the exam on screen as it stands: written first when it changed.
    // A failed write packages nothing; the exam stays on screen with its edits.
    ExportarPacote(3, QString::fromLatin1(kLimparExames), Medidor(PicGau), [this] { return GravarTracadoAtual(); });
    PicGau->SetCaption(QString());
    // The exam on screen names its structures by these templates from now on.
    if (LerArqEstrut(est_.TipoAtual).falhou) est_.Tra.ArqNaoLido = ArqEstrut(est_.TipoAtual);
    CursorPadrao();
}

void FchTra::BtImport_Click() {
    ExclLinhasIncompletas();
    bool escolhido = false;
    // Edits of the exam on screen are written before anything comes in, so they are
    // neither lost nor written over an imported exam later; when they cannot be written
    // nothing comes in and the window stays on the exam with its edits.
    ImportarExamesPacote(RCadPac, FrmEditavel != 0, Medidor(PicGau), [this, &escolhido] {
        escolhido = GravarTracadoAtual();
        return escolhido;
    });
    PicGau->SetCaption(QString());
    if (!escolhido) return;
    // Lateral exam 1 from the files as they now stand; nothing of the old one is written.
    est_.TipoAtual = 0;
    est_.NumExameAtual = 0;
    est_.TracadoAlterado = false;
    {
        const QSignalBlocker b1(OpRad[1]), b2(OpExa[1]);
        OpRad[1]->SetValue(true);
        OpExa[1]->SetValue(true);
    }
    TrocarExame(1, 1);
    CursorPadrao();
}

void FchTra::Copiar_Click() {
    if (ImgExame[1].Largura() <= 0 || ImgExame[1].Altura() <= 0) return;
    Vsc->setValue(Vsc->minimum());
    Hsc->setValue(Hsc->minimum());
    // The whole composed picture, with the tracing drawn over it at one pixel a pixel.
    MontImagemTela(1);
    const QSize antes = Pic->size();
    Pic->resize(std::max(1, LargImgTela), std::max(1, AltImgTela));
    Pic->Sup().SetPicture(ImgTela.Imagem());
    DefEscalaImagem();
    RedrawTracado();
    Picbuf FotoBak;
    FotoBak.SetImagem(Pic->Imagem().convertToFormat(QImage::Format_RGB888));
    Pic->resize(antes);
    FotoBak.CopyToClipboard();
    MontImagemTela(0);
}

}  // namespace lumeno
