#pragma once
// "Idade Esquelética": the hand-wrist atlas of the patient's sex, stepped through with a
// scroll bar or the arrow keys; OK answers the age of the picture shown. Opened modally by
// the tracing window on a carpal exam, with the recorded age in ParmInt(1) and the exam
// date in ParmLng(2); answers Resposta "OK" and ParmInt(1), or "" when cancelled.
#include <QString>
#include <array>
#include <cstdint>

#include "kit/controls.h"

namespace lumeno {

class BarraRolagem;

constexpr int kMaxAtlas = 50;

// The atlas pictures of one sex found in the program folder, sorted by name.
struct ListaAtlas {
    QString Prefixo;  // "MPM", "MPF" or ""
    int16_t Qtd = 0;
    std::array<QString, kMaxAtlas + 1> Nomes;          // 1..Qtd
    std::array<int16_t, kMaxAtlas + 1> MesesAtlas{};   // 0 is 0
};

// "MPM" for sex code 1, "MPF" for 2, else "".
QString PrefixoAtlas(int sexo);
// The pictures DirProg holds for the prefix (empty files left out).
ListaAtlas MontListaAtlas(const QString& prefixo);
// The first position whose age lies nearest to a (the younger on a tie); 0 on an empty list.
int16_t PosicaoAtlas(const ListaAtlas& lista, int16_t a);
// " 2 Anos 6 Meses" trimmed: years and months of m, each word translated; "" for 0.
QString IdadeAtlas(int m);

class FchTra1 : public Form {
public:
    explicit FchTra1(QWidget* pai = nullptr);

    // Slot of the exam whose image A the report prints (the exam on screen); 0 none.
    int16_t ExameImpresso = 0;

    const ListaAtlas& Lista() const { return lista_; }
    void UpdImagens();
    void KeySeta(int passo);
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Hsc_Change();
    void Ok_Click();
    void Ca_Click();
    void Aj_Click();
    void Im_Click();

    PictureBox* Pic = nullptr;
    Panel* PaTit = nullptr;
    Frame* Vsc = nullptr;
    BarraRolagem* Hsc = nullptr;
    CommandButton *Ok = nullptr, *Ca = nullptr, *Im = nullptr, *Aj = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload();

    ListaAtlas lista_;
    int32_t dataExame_ = -700000;
    bool primeiraAtivacao_ = true;
    bool naoLido_ = false;  // the patient's record could not be read: nothing shown, closed
};

}  // namespace lumeno
