// A report file read as the image report opens it (.LA6, binary .LAU or text .LAU by the
// first byte), its text laid out whole in the text control and for the printout.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

#include "imagereport/data/laudo_arquivo.h"
#include "platform/controle_texto.h"
#include "register/data/patient_folders.h"
#include "tests/fixtures/documento_limites.h"
#include "tests/fuzz/fuzz_impressao.h"
#include "tests/fuzz/fuzz_qt.h"
#include "tests/fuzz/fuzz_setup.h"

using namespace lumeno;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    if (n < 1) return 0;
    // Runs on the first non-empty input only. Preparar comes first because it sets DirDados, from
    // which the patient's folder path is built.
    static const bool pronto = [] {
        fuzz::Preparar();
        return QDir().mkpath(GetDirPac(DirDados, 1));
    }();
    (void)pronto;
    // The remainder picks the form: a first byte of 7 gives 1, a binary .LAU. Form 2 gets no
    // signature, so its bytes reach the .LAU as they are.
    const int forma = dados[0] % 3;
    QByteArray b = fuzz::Bytes(dados + 1, n - 1);
    if (forma == 0) {
        const int32_t a = AssinaturaLA6;
        b.prepend(reinterpret_cast<const char*>(&a), 4);
    } else if (forma == 1) {
        const int32_t a = AssinaturaLAU;
        b.prepend(reinterpret_cast<const char*>(&a), 4);
    }
    const QString la6 = GetArqPac(1, 1, "LA6"), lau = GetArqPac(1, 1, "LAU");
    // Both names are cleared, since the last input may have left the other kind and LerLaudo is
    // told only the patient and image numbers.
    QFile::remove(la6);
    QFile::remove(lau);
    QFile f(forma == 0 ? la6 : lau);
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size()) std::abort();
    f.close();
    static ControleTexto* txt = [] {
        auto* t = new ControleTexto;
        t->resize(400, 300);
        return t;
    }();
    EstLaudo est;
    LerLaudo(est, 1, 1, *txt);
    QTextDocument& doc = *txt->document();
    if (!teste::DentroDosLimites(teste::MedirDocumento(doc))) std::abort();
    // Asking for the last block's rectangle makes Qt lay out everything before it, so its bottom
    // is the text's full height.
    if (doc.documentLayout()->blockBoundingRect(doc.lastBlock()).bottom() > MaxAlturaTexto) std::abort();
    fuzz::ImprimirTexto(doc);
    return 0;
}
