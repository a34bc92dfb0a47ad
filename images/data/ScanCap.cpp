/*
 * Keeps the choice of capture control in a small text file and flips it when the start-up check
 * meets the marker of a capture that died. ExtTrocControle reads, switches and saves the choice,
 * then Retornar resets the capture state.
 */
#include "images/data/ScanCap.h"

#include "base/file_access.h"
#include "base/globals.h"
#include "base/translation.h"
#include "images/data/err_img.h"

namespace lumeno {

namespace {

QString ArqCnfTwain() { return DirProg + "TWAINCTR.CNF"; }

}  // namespace

ScanCap::ScanCap() : Twiz1(std::make_unique<Twiz>()), TwainPRO(std::make_unique<TwainPro>()) {}

bool ScanCap::ExtTrocControle() {
    // A choice that could not be read is not switched, nor written over.
    if (!LerCnfTwain()) return false;
    TrocarControle();
    Retornar();
    return true;
}

bool ScanCap::LerCnfTwain() {
    // Set before the read: a missing file is not Falhou, so this default stands and the result is
    // still true.
    Controle = "TwainWiz";
    QByteArray dados;
    const Leitura l = LerArqInteiro(ArqCnfTwain(), dados);
    if (l == Leitura::Falhou) {
        MsgErroArq(ArqCnfTwain());
        return false;
    }
    LeitorTxt(dados).LerLinha(Controle);
    return true;
}

void ScanCap::GrvCnfTwain() {
    bool ok = false;
    int16_t nr = 0;
    AbrirArqOutput(ok, ArqCnfTwain(), nr, false);
    if (!ok) return;
    GrvLinha(nr, Controle);
    FecharArq(nr);
}

void ScanCap::TrocarControle() {
    // Without the else, a choice just set to "TwainPro" would be switched straight back.
    if (Controle == "TwainWiz") Controle = "TwainPro";
    else if (Controle == "TwainPro") Controle = "TwainWiz";
    GrvCnfTwain();
}

void ScanCap::Retornar() {
    ParmStr[1] = "";
    GrvCnfTwain();
    Ativo = false;
    // Releases only a marker this process holds; Chk deletes the abandoned one once
    // ExtTrocControle returns true.
    ErrImg("Reset", "Twain", 0, 0);
}

ScanCap& ScanCapCarregado() {
    static ScanCap scan;
    return scan;
}

}  // namespace lumeno
