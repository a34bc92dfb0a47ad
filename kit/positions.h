#pragma once
// Window positions kept in FORMSPOS.CNF (program folder), centring over another window,
// and the measures of a window's bars and frame. All measures in twips.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "kit/controls.h"

namespace lumeno {

// The 32-byte record of FORMSPOS.CNF.
struct RegPosForm {
    QString Nome;  // 12 characters, padded with blanks
    int32_t Estado = 0;  // 0 normal, 1 minimized, 2 maximized
    int32_t Esq = 0;
    int32_t Topo = 0;
    int32_t Larg = 0;
    int32_t Alt = 0;

    static constexpr int Tamanho = 32;
    QByteArray Gravar() const;
    static RegPosForm Ler(const QByteArray& b);  // a short record reads its missing bytes as 0
};

QString ArqFormsPos();  // DirProg + "FORMSPOS.CNF"

// Restores state, position and size; letras "" for all, or any of "S", "L", "T", "W", "H".
// False, said with the file and the reason, when FORMSPOS.CNF could not be opened or read: the
// window then keeps its place and GrvPosForm keeps the file's (LugarNaoLido).
bool LerPosForm(Form& w, const QString& letras);
// Saves state and normal rectangle (15 twips a pixel). False when the file could not be written,
// or not read (said), or when the window's own place could not be read: nothing written then.
bool GrvPosForm(Form& w);

// Places w over r, 225 twips above the true centre, kept on the screen.
void CentrarForm(Controle& r, Form& w);
// Centres w over the caller: CentrarForm when both are forms, else the frames' centres.
void CentrarSobre(QWidget& w, QWidget* chamador);

// Caption height, menu height and frame width in twips.
void GetAltBarras(float& altCaption, float& altMenu, float& largMoldura);
// Inner width and height of a window: its Width and Height less the usual caption bar and border.
void GetAreaUtil(Form& w, float& larg, float& alt);

}  // namespace lumeno
