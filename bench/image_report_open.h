#pragma once
// The image report of the current patient's image 1, opened as the image record opens it.
#include <QCoreApplication>
#include <memory>

#include "base/globals.h"
#include "imagereport/windows/FchImg4.h"

namespace lumeno::bench {

// Shown and activated, its pending events run.
inline std::unique_ptr<FchImg4> AbrirLaudoImagem1() {
    ParmInt[0] = 1;
    ParmStr[1] = "PANORAMICA";
    ParmLng[2] = 0;
    auto w = std::make_unique<FchImg4>();
    w->show();
    w->Form_Activate();
    QCoreApplication::processEvents();
    return w;
}

}  // namespace lumeno::bench
