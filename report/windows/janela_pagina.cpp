/*
 * Gives the page windows their common frame, keys and translation. A derived window supplies
 * Ok_Click and Aj_Click, and the key table calls them through this, so it must not outlive the
 * window.
 */
#include "report/windows/janela_pagina.h"

#include <QShowEvent>

#include "base/translation.h"
#include "kit/keys.h"

namespace lumeno {

JanelaPagina::JanelaPagina(const QString& nome, QWidget* pai) : Form(nome, pai) {
    BorderStyle = 1;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void JanelaPagina::Form_KeyPress(int& keyAscii) { EnterProxCampo(*this, keyAscii); }

TeclasUtil JanelaPagina::TeclasPagina() {
    TeclasUtil t;
    t.Esc = [this] { Ok_Click(); };
    t.Ajuda = [this] { Aj_Click(); };
    t.EscAjudaSemShift = true;
    return t;
}

// The texts are looked up by object name, so nome must be the name the translations use.
void JanelaPagina::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    LerTradForm(objectName());
}

}  // namespace lumeno
