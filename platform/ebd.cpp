#include "platform/ebd.h"

#include <QHeaderView>

#include "platform/surface.h"

namespace lumeno {

void Ebd::SetCorLinhas(int32_t c) { corLinhas_ = c; Aplicar(); }
void Ebd::SetCorFixas(int32_t c) { corFixas_ = c; Aplicar(); }
void Ebd::SetCorFundo(int32_t c) { corFundo_ = c; Aplicar(); }
void Ebd::SetCorFundoVazio(int32_t c) { corFundoVazio_ = c; Aplicar(); }
void Ebd::SetCorSelecao(int32_t c) { corSelecao_ = c; Aplicar(); }

void Ebd::Aplicar() {
    QPalette p = palette();
    p.setColor(QPalette::Base, CorQt(corFundo_));
    p.setColor(QPalette::Window, CorQt(corFundoVazio_));
    p.setColor(QPalette::Highlight, CorQt(corSelecao_));
    setPalette(p);
    setStyleSheet(QString("QTableWidget { gridline-color: %1; } QHeaderView::section { background-color: %2; }")
                      .arg(CorQt(corLinhas_).name(), CorQt(corFixas_).name()));
}

}  // namespace lumeno
