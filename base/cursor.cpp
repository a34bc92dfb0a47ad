#include "base/cursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace lumeno {

namespace {
bool ComTela() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
}  // namespace

void CursorPadrao() {
    if (!ComTela()) return;
    while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
}

void CursorAmpulheta() {
    if (ComTela() && QGuiApplication::overrideCursor() == nullptr) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

Ampulheta::Ampulheta() {
    if (ComTela()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ativa_ = true;
    }
}

Ampulheta::~Ampulheta() {
    if (ativa_) QGuiApplication::restoreOverrideCursor();
}

}  // namespace lumeno
