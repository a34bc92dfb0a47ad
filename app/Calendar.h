#pragma once
// The calendar: one month as a grid of days, January 1980 to December 2050; a
// double-click on a day answers it to the caller (a date box, for instance).
#include <QDate>
#include <QString>
#include <array>
#include <functional>

#include "kit/controls.h"

class QFrame;
class QScrollBar;

namespace lumeno {

constexpr int kCalAnoIni = 1980;
constexpr int kCalAnoFim = 2050;
constexpr int kCalQtdMeses = (kCalAnoFim - kCalAnoIni + 1) * 12;  // 852

// The 42 captions of one month's grid (column 0 is Sunday) and today's cell (-1 when
// today is not in that month).
struct GradeMes {
    std::array<QString, 42> Cel;
    int Hoje = -1;
};

inline int IndiceMes(int ano, int mes) { return (ano - kCalAnoIni) * 12 + mes - 1; }
GradeMes MontarGradeMes(int indice, const QDate& hoje);


class Calendar : public Form {
    Q_OBJECT
public:
    explicit Calendar(QWidget* parent = nullptr);

    Label* CntHoje = nullptr;
    ComboBox* CbMes = nullptr;
    QScrollBar* SpAno = nullptr;
    std::array<Label*, 7> CntDiaSem{};
    std::array<Panel*, 42> Diam{};
    Frame* FrMens = nullptr;
    Label* Label10 = nullptr;
    Frame* FrMes = nullptr;
    CommandButton* Ant = nullptr;
    CommandButton* Prox = nullptr;
    CommandButton* Ok = nullptr;
    CommandButton* Im = nullptr;
    CommandButton* Aj = nullptr;

    int Indice() const;
    bool CelulaHoje(int k) const;  // drawn as today's cell

    void Ant_Click();
    void Prox_Click();
    void Ok_Click();
    void Im_Click();
    void Aj_Click();
    void Diam_DblClick(int k);

    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

private:
    void Form_Load();
    void MontarGrade();
    void DrawMes();
    void Form_Activate();

    int16_t modo_ = 0;
    QFrame* frGrade_ = nullptr;
};

}  // namespace lumeno
