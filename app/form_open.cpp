/*
 * Ties each window's name to a small function that builds that window, and hands the whole table
 * to the registry of kit/form_registry.h. An entry makes a new window for the parent it is given
 * and returns it in a unique_ptr, so building the table creates no window and the caller owns what
 * an entry returns. Main installs the table right after the message box, before the checks and the
 * main window that open windows by name.
 */
#include "app/form_open.h"

#include "app/Calendar.h"
#include "app/HlpSob.h"
#include "app/LocDad.h"
#include "app/UtlCal.h"
#include "app/UtlHor.h"
#include "cephrecord/windows/FchCef.h"
#include "cephrecord/windows/FchCef1.h"
#include "cephrecord/windows/FchCef2.h"
#include "cephrecord/windows/FchCef3.h"
#include "imagereport/windows/FchImg4.h"
#include "images/windows/FchImg.h"
#include "images/windows/FchImg2.h"
#include "images/windows/FchImg6.h"
#include "images/windows/FchImg7.h"
#include "images/windows/FchImg8.h"
#include "images/windows/FchImg9.h"
#include "register/windows/ArqChk.h"
#include "register/windows/FchCad.h"
#include "register/windows/ImpExp.h"
#include "register/windows/MnuCad.h"
#include "report/windows/CnfPrn.h"
#include "tracing/workspace/FchTra.h"
#include "tracing/workspace/FchTra1.h"

namespace lumeno {

// The keys are plain text that callers repeat: VerifInicio passes "ArqChk" to FrmOpenLock, so a
// key renamed here still compiles and its callers must change with it. Assigning the same key
// twice keeps the later entry without a word.
TabelaJanelas RegistroInicial() {
    TabelaJanelas r;
    // The small utility windows.
    r["UtlCal"] = [](QWidget* pai) { return std::make_unique<UtlCal>(pai); };
    r["Calendar"] = [](QWidget* pai) { return std::make_unique<Calendar>(pai); };
    r["UtlHor"] = [](QWidget* pai) { return std::make_unique<UtlHor>(pai); };
    r["HlpSob"] = [](QWidget* pai) { return std::make_unique<HlpSob>(pai); };
    r["LocDad"] = [](QWidget* pai) { return std::make_unique<LocDad>(pai); };
    r["CnfPrn"] = [](QWidget* pai) { return std::make_unique<CnfPrn>(pai); };
    // The register's windows.
    r["FchCad"] = [](QWidget* pai) { return std::make_unique<FchCad>(pai); };
    r["ArqChk"] = [](QWidget* pai) { return std::make_unique<ArqChk>(pai); };
    r["ImpExp"] = [](QWidget* pai) { return std::make_unique<ImpExp>(pai); };
    r["MnuCad"] = [](QWidget* pai) { return std::make_unique<MnuCad>(pai); };
    // The images' windows: the record, print formats and their page preview.
    r["FchImg"] = [](QWidget* pai) { return std::make_unique<FchImg>(pai); };
    r["FchImg2"] = [](QWidget* pai) { return std::make_unique<FchImg2>(pai); };
    r["FchImg6"] = [](QWidget* pai) { return std::make_unique<FchImg6>(pai); };
    r["FchImg7"] = [](QWidget* pai) { return std::make_unique<FchImg7>(pai); };
    // The image report.
    r["FchImg4"] = [](QWidget* pai) { return std::make_unique<FchImg4>(pai); };
    // The slide-show sequences and their player.
    r["FchImg8"] = [](QWidget* pai) { return std::make_unique<FchImg8>(pai); };
    r["FchImg9"] = [](QWidget* pai) { return std::make_unique<FchImg9>(pai); };
    // The tracing workspace.
    r["FchTra"] = [](QWidget* pai) { return std::make_unique<FchTra>(pai); };
    r["FchTra1"] = [](QWidget* pai) { return std::make_unique<FchTra1>(pai); };
    // The cephalometric record.
    r["FchCef"] = [](QWidget* pai) { return std::make_unique<FchCef>(pai); };
    r["FchCef2"] = [](QWidget* pai) { return std::make_unique<FchCef2>(pai); };
    r["FchCef1"] = [](QWidget* pai) { return std::make_unique<FchCef1>(pai); };
    r["FchCef3"] = [](QWidget* pai) { return std::make_unique<FchCef3>(pai); };
    return r;
}

// Passes a newly built table at each call, so nothing is shared between two installations.
void InstalarJanelasPrograma() { InstalarTabelaJanelas(RegistroInicial()); }

}  // namespace lumeno
