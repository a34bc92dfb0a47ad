#pragma once
// The grid control of the family's tool library (TQTools.Ebd), over QTableWidget.
// So far only its colour settings, in the order the control declares them.
#include <QTableWidget>
#include <cstdint>

namespace lumeno {

class Ebd : public QTableWidget {
public:
    explicit Ebd(QWidget* pai = nullptr) : QTableWidget(pai) {}

    // Colours are Longs, &HBBGGRR.
    int32_t CorLinhas() const { return corLinhas_; }         // grid lines
    int32_t CorFixas() const { return corFixas_; }           // fixed (title) cells
    int32_t CorFundo() const { return corFundo_; }           // cells
    int32_t CorFundoVazio() const { return corFundoVazio_; } // area past the last cell
    int32_t CorSelecao() const { return corSelecao_; }       // selected cells
    void SetCorLinhas(int32_t c);
    void SetCorFixas(int32_t c);
    void SetCorFundo(int32_t c);
    void SetCorFundoVazio(int32_t c);
    void SetCorSelecao(int32_t c);

private:
    void Aplicar();

    int32_t corLinhas_ = 0x808080;
    int32_t corFixas_ = 0xC0C0C0;
    int32_t corFundo_ = 0xFFFFFF;
    int32_t corFundoVazio_ = 0x808080;
    int32_t corSelecao_ = 0x800000;
};

}  // namespace lumeno
