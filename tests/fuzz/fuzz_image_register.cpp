// ZUVID.IMG, the image register: the first byte chooses the patient's slot (1..8), the rest
// is the file. Reading fills it up to the slot without touching a whole record, and a
// record written back reads back the same.
#include "base/file_access.h"
#include "fuzz_setup.h"
#include "images/data/image_config.h"
#include "images/data/image_register.h"

using namespace lumeno;

namespace {

QByteArray LerArquivo() {
    QFile f(DirDados + "ZUVID.IMG");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool pronto = (fuzz::Preparar(), true);
    (void)pronto;
    if (size < 1) return 0;
    RCadPac = 1 + data[0] % 8;
    const QByteArray antes = fuzz::Bytes(data + 1, size - 1);
    fuzz::GravarDados("ZUVID.IMG", antes);
    CnfImg cnf;
    LerCnfImg(cnf);
    ImgNomeData copia;
    const bool lido = LerImgNomeData(copia, cnf);
    const QByteArray depois = LerArquivo();
    const qsizetype inteiros = antes.size() / kTamImgNomeData * kTamImgNomeData;
    if (depois.size() < antes.size() || depois.left(inteiros) != antes.left(inteiros)) std::abort();
    if (!lido) return 0;
    copia.Nome[1] = "Fuzz";
    copia.Data[100] = 40399;
    if (!GrvImgNomeData(copia)) std::abort();
    ImgNomeData relido;
    if (!LerImgNomeData(relido, cnf) || relido.Bytes() != copia.Bytes()) std::abort();
    FecharTodosArqs();
    return 0;
}
