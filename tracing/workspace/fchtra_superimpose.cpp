// Superimposition of two lateral exams: the compared exam's tracing is read again and laid
// over the exam on screen by a rotation and a translation that bring its reference landmark
// onto the same landmark and its reference direction onto the same direction. Nothing is
// written.
#include <cmath>

#include "analyses/geometry/geometry.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/translation.h"
#include "tracing/files/exam_slots.h"
#include "tracing/files/struct_templates.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno {

bool PontosRegistro(const QString& reg, int& p, int& q) {
    struct Linha {
        const char* nome;
        int p, q;
    };
    static const Linha kTabela[] = {
        {"Ba-N CC", 97, 13}, {"Ba-N N", 2, 13}, {"Xi-Pm", 31, 46}, {"Ena-Enp", 34, 36}, {"Pn-Pog'", 0, 73},
    };
    for (const Linha& l : kTabela) {
        if (reg == QString::fromLatin1(l.nome)) {
            p = l.p;
            q = l.q;
            return true;
        }
    }
    return false;
}

void CalcPontoPnPog(TracadoExame& t) {
    float x = 0, y = 0;
    CalcIntersRetasPP(t.PtX[51], t.PtY[51], t.PtX[56], t.PtY[56], t.PtX[65], t.PtY[65], t.PtX[73], t.PtY[73], x, y);
    t.PtX[0] = x;
    t.PtY[0] = y;
}

void SobreporExame(TracadoExame& cmp, float px, float py, float qx, float qy, float pcx, float pcy, float qcx,
                     float qcy) {
    if (CalcDistPontos(pcx, pcy, qcx, qcy) == 0.0f) return;
    float ux = 0, uy = 0, vx = 0, vy = 0;
    CalcVersor(qx - px, qy - py, ux, uy);
    CalcVersor(qcx - pcx, qcy - pcy, vx, vy);
    const float c = ux * vx + uy * vy;
    const float s = uy * vx - ux * vy;
    auto mover = [&](float& x, float& y) {
        const float dx = x - pcx, dy = y - pcy;
        x = px + dx * c - dy * s;
        y = py + dy * c + dx * s;
    };
    for (int k = 1; k <= kMaxPtsTra; ++k) mover(cmp.PtX[k], cmp.PtY[k]);
    for (int i = 1; i <= std::min<int>(cmp.NumLinhas, kMaxLinhasTra); ++i)
        for (int k = 1; k <= std::min<int>(cmp.NumPtsLinha[i], kMaxPtsLinha); ++k) mover(cmp.LinhaX[i][k], cmp.LinhaY[i][k]);
    // Placed templates turn with the tracing, so their drawing follows it.
    for (int t = 1; t <= kMaxEstrutTra; ++t) {
        EstrutPosic& e = cmp.Estrut[t];
        if (!(e.X > 1 || e.Y > 1)) continue;
        mover(e.X, e.Y);
        const float co = e.Cos, se = e.Sen;
        e.Cos = co * c + se * s;
        e.Sen = se * c - co * s;
    }
}

void FchTra::CbCmp_Click() {
    const int k = CbCmp->ListIndex();
    if (k <= 0) {
        RedrawTracado();
        return;
    }
    if (k == est_.IndExameAtual) {
        MsgLin[1] = TradTxtFrm(QString::fromUtf8("Este exame é o mesmo exame que você tem na tela"));
        MsgLin[2] = TradTxtFrm(QString::fromUtf8("Você não pode comparar este exame com ele próprio."));
        Msg("2", 2, "OK");
        RegistroCmp.clear();
    } else {
        int32_t pac = -1;
        // Every choice starts from the file, so registrations never add up. One that could
        // not be read (said) is not compared as an empty tracing.
        if (LerArqTra(GetArqTraExame(k, pac), TraCmp, NomesEstruturas()).falhou) {
            RegistroCmp.clear();
            CbCmp->SetListIndex(0);
            RedrawTracado();
            return;
        }
        TraCmp.NumPtsRef = 0;
        TraCmp.RefX.fill(0);
        TraCmp.RefY.fill(0);
        TraCmp.Overlay = ParmOverlay();
        MsgLin[1] = TradTxtFrm(QString::fromUtf8("Analisar Sobreposição conforme:"));
        Msg("1", 1, "Ba-N CC,Ba-N N,Xi-Pm,Ena-Enp,Pn-Pog',Cancelar");
        RegistroCmp = Resposta;
    }
    int p = 0, q = 0;
    if (!RegistroCmp.isEmpty() && PontosRegistro(RegistroCmp, p, q)) {
        TracadoExame& t = est_.Tra;
        if (p == 0) {
            CalcPontoPnPog(t);
            CalcPontoPnPog(TraCmp);
        }
        SobreporExame(TraCmp, t.PtX[p], t.PtY[p], t.PtX[q], t.PtY[q], TraCmp.PtX[p], TraCmp.PtY[p], TraCmp.PtX[q],
                        TraCmp.PtY[q]);
    } else {
        CbCmp->SetListIndex(0);
    }
    RedrawTracado();
}

}  // namespace lumeno
