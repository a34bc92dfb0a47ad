#pragma once
// "Localizar / Escolher Paciente": a paged list of 16 rows in one of the three list
// orders, on the chooser's own list state (OrdListaMnu, TopoListaMnu, PosListaMnu).
// In: ParmLng(1) the number to start on (0 or below: the current position). Out on OK:
// ParmLng(1) number, ParmLng(2) slot, ParmStr(1) the 38-character name; else "Cancelar".
#include <QDialog>
#include <array>

class QLabel;
class QTabBar;
class QScrollBar;
class QPushButton;

namespace lumeno {

constexpr int kLinhasMnu = 16;

// The chooser's list logic, free of widgets.
int32_t TotalListaMnu();
void IniciarMnuCad(int32_t nrInicio);
// Top row so that pos shows: with rolar set pos becomes the top row as far as the list allows.
void AjustarTopoMnu(bool rolar);
void MoverPosMnu(int32_t novaPos);
void TrocarOrdemMnu(int16_t ordem);     // keeps the selected patient
void TrocOrdemMnu();                    // number -> name -> surname -> number
void LocLetraMnu(QChar letra);          // first name or surname with that letter
void ClicarLinhaMnu(int linha);         // 1..16
bool EscolherMnu();                     // false on an empty register

class MnuCad : public QDialog {
public:
    explicit MnuCad(QWidget* pai = nullptr);
    void Atualizar();
    void Ok_Click();
    void Ca_Click();
    std::array<QLabel*, kLinhasMnu + 1> LbNom{};
    QTabBar* TbOrd = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QLabel* CntRegTot = nullptr;
    QPushButton *Ok = nullptr, *Ca = nullptr, *Aj = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override { Ca_Click(); }

private:
    bool atualizando_ = false;
};

}  // namespace lumeno
