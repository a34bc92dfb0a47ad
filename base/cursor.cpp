#include "base/cursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace lumeno {

Ampulheta::Ampulheta() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ativa_ = true;
    }
}

Ampulheta::~Ampulheta() {
    if (ativa_) QGuiApplication::restoreOverrideCursor();
}

}  // namespace lumeno
