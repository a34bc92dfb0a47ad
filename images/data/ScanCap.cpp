#include "images/data/ScanCap.h"

#include "base/cnf_text.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "images/data/err_img.h"

namespace lumeno {

namespace {

QString ArqCnfTwain() { return DirProg + "TWAINCTR.CNF"; }

}  // namespace

ScanCap::ScanCap() : Twiz1(std::make_unique<Twiz>()), TwainPRO(std::make_unique<TwainPro>()) {}

void ScanCap::ExtTrocControle() {
    LerCnfTwain();
    TrocarControle();
    Retornar();
}

void ScanCap::LerCnfTwain() {
    // A file that cannot be read counts as missing: the first control.
    Controle = "TwainWiz";
    if (!Filexist(ArqCnfTwain())) return;
    bool ok = false;
    int16_t nr = 0;
    AbrirArqInput(ok, ArqCnfTwain(), nr, false);
    if (!ok) return;
    LerTxtDef(nr, Controle, "TwainWiz");
    FecharArq(nr);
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
    if (Controle == "TwainWiz") Controle = "TwainPro";
    else if (Controle == "TwainPro") Controle = "TwainWiz";
    GrvCnfTwain();
}

void ScanCap::Retornar() {
    ParmStr[1] = "";
    GrvCnfTwain();
    Ativo = false;
    ErrImg("Reset", "Twain", 0, 0);
}

ScanCap& ScanCapCarregado() {
    static ScanCap scan;
    return scan;
}

}  // namespace lumeno
