#pragma once
// The tooth-movement chart "Análise de Movimentações - Valieri": ten values of one exam (the
// problem) and fourteen values worked out from them (the solution), each in a panel over a
// small picture with its direction as a red arrow; printed as a picture of the window.
#include <QString>
#include <array>
#include <cstdint>

#include "cephrecord/windows/chart_window.h"
#include "kit/controls.h"

namespace lumeno {

class Surface;

using ValoresMov = std::array<float, 100>;
using SolucaoMov = std::array<float, 15>;

// The values in use (21 to 24 count only with extractions) and the solution S(1..14).
// An empty value (SemValor) leaves empty whatever is worked out from it, and a branch whose
// condition is empty leaves both of its results empty.
void CalcMovimentos(const ValoresMov& valMov, bool comExtracoes, ValoresMov& v, SolucaoMov& s);
// A panel's caption: one decimal, the size only unless comSinal; "" for an empty value.
QString TxtMovimento(float valor, bool comSinal);

class FchCef3 : public JanelaGrafico {
public:
    explicit FchCef3(QWidget* pai = nullptr);

    // Events.
    void Im_Click() override;
    void OpExtr_Click(int index);
    void Form_Activate() override;

    // Arrows on a picture in twips: one of length 500 for v (positive points left), two of 250
    // (positive points outwards), and one arrow of shaft xw centred at xc. Below 0.1 (and for an
    // empty value) the picture is only cleared.
    static void DesSeta(Surface& pic, float valor);
    static void DesSetD(Surface& pic, float valor);
    static void DesSetaM(Surface& pic, double xc, double xw);

    // Controls.
    Frame *Fr1 = nullptr, *Fr2 = nullptr, *Fr3 = nullptr, *FrBotoes = nullptr;
    std::array<Panel*, 11> PaPro{};         // 1..10
    std::array<PictureBox*, 11> PicPro{};   // 1..10
    std::array<Label*, 11> LbPro{};         // 1..10
    std::array<Panel*, 15> PaSol{};         // 1..14
    std::array<PictureBox*, 15> PicSol{};   // 1..14
    std::array<Label*, 15> LbSol{};         // 1..14
    std::array<OptionButton*, 2> OpExtr{};
    PictureBox* PicAux = nullptr;

    // Where the arrows are drawn: the pictures' surfaces (tests put recording ones here).
    std::array<Surface*, 11> SupPro{};
    std::array<Surface*, 15> SupSol{};

    ValoresMov ValMov{};
    ValoresMov V{};
    SolucaoMov S{};

private:
    void Montar();
    void Form_Load();
    void MostrarMovimentos();
    void Atualizar(PictureBox* pic);
};

}  // namespace lumeno
