#pragma once
// The bone-maturation chart "Gráfico do Grau de Maturação Óssea (Martins & Sakima)": one exam
// of the record placed on a fixed pubertal growth curve by the highest stage it marks, with a
// suggested report; drawn on its picture and printed on a report page.
#include <QString>
#include <array>
#include <cstdint>

#include "cephrecord/windows/chart_window.h"
#include "kit/controls.h"

namespace lumeno {

class Surface;

// The curve point that the highest stage present selects (0 for none).
int PtDoEstagio(int estagio);
// The suggested report of a curve point, untranslated; "" for points without one.
QString LaudoDoPonto(int pt);

class FchCef1 : public JanelaGrafico {
public:
    static constexpr int NrPtsCurva = 17;

    explicit FchCef1(QWidget* pai = nullptr);

    // Events.
    void Im_Click() override;
    void CkPto_Click();
    void Pic_Paint();

    // The suggested report of the exam's stage, translated.
    QString MontLaudo() const;
    // Text at (x, y) placed by its position code 1..9 (5 centred, 6 from x centred on y, 7 above
    // left, 9 above right); the surface keeps the colour as its fore colour.
    static void ImpTxtCod(Surface& s, double x, double y, const QString& texto, int codigo, int32_t cor);
    static void ImpTxtCodPrn(double x, double y, const QString& texto, int codigo, int32_t cor);

    // Controls.
    Frame* FrGraf = nullptr;
    PictureBox* Pic = nullptr;
    Frame* FrBotoes = nullptr;
    CheckBox* CkPto = nullptr;

    // Where the chart is drawn: the picture's surface (tests put a recording one here).
    Surface* SupPic = nullptr;

    // The curve, 1..17.
    std::array<float, NrPtsCurva + 1> XCurva{}, YCurva{};
    std::array<QString, NrPtsCurva + 1> TxtCurva;
    std::array<int16_t, NrPtsCurva + 1> PosCurva{};

    int16_t ColExame = 0;
    int16_t Estagio = 0;
    QString TxtEstagio;
    int16_t PtEstagio = 0;

protected:
    void showEvent(QShowEvent* e) override;
    // Unload: the hourglass, which the record window takes off when it is active again.
    void done(int r) override;

private:
    struct Estilo;
    void Montar();
    void Form_Load();
    void MontCurva();
    QString TituloExame() const;
    void DesenharGrafico(Surface& s, const Estilo& e);

    bool desenhado_ = false;
};

}  // namespace lumeno
