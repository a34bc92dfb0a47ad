#pragma once
// Small definition files for the tracing window's analysis tests: landmark and analysis
// lines written in the file's columns, and exams whose landmarks the test places.
#include <QStringList>
#include <vector>

#include "analyses/geometry/def_lines.h"
#include "tests/tracing/fchtra_fixture.h"
#include "tracing/files/exam_slots.h"

namespace lumeno::teste {

// A landmark line: tool in columns 5-11, its landmarks in 13, 16, 19, 22, the code in 25,
// the legend digit in 30, name and hint.
inline QString LinhaPto(const QString& cod, int legenda = 3, const QString& ferr = "", std::vector<int> pts = {}) {
    QString l = "    " + ferr.leftJustified(7, ' ', true) + " ";
    for (int k = 0; k < 4; ++k)
        l += (k < static_cast<int>(pts.size()) ? QString::number(pts[k]).rightJustified(2) : QString("  ")) + " ";
    return l + cod.leftJustified(5, ' ', true) + QString::number(legenda) + " " +
           ("Ponto " + cod).leftJustified(34, ' ', true) + "Marque " + cod + ".";
}

// An analysis line: title, "C" when comparable, code, landmark numbers of three digits.
inline QString LinhaAna(const QString& titulo, bool comparar, const QString& codigo, const std::vector<int>& pts) {
    QStringList nums;
    for (int n : pts) nums << QString::number(n).rightJustified(3, '0');
    return titulo.leftJustified(30, ' ', true) + (comparar ? "C" : " ") + " " + codigo.leftJustified(8, ' ', true) +
           "  " + nums.join(' ');
}

// Landmark lines P1..Pn, plainly marked.
inline QStringList PontosSimples(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << LinhaPto("P" + QString::number(i));
    return l;
}

class FchTraDefs : public FchTraTeste {
protected:
    // Writes ANA<word>-0.CAD of a type from its landmark lines and analysis lines.
    void Definir(const QString& palavra, const QStringList& pontos, const QStringList& analises) {
        QStringList l = pontos;
        l << QString();
        l << analises;
        Gravar(prog_ + "ANA" + palavra + "-0.CAD", GravarLinhasDef(l));
    }
    // An exam of type t with the given landmarks marked at (n, n + 1) cm.
    void ExameMarcado(int tipo, int n, const std::vector<int>& pts, int32_t data = DataNula) {
        TracadoExame t;
        t.DataExame = data;
        for (int p : pts) {
            t.PtX[p] = static_cast<float>(p);
            t.PtY[p] = static_cast<float>(p + 1);
        }
        Exame(tipo, n, t);
    }
    // Removes the tracing files of exam slot n (1..25).
    void ApagarTracado(int slot) {
        int32_t p = -1;
        const QString base = GetArqTraExame(slot, p);
        QFile::remove(base + ".TC6");
        QFile::remove(base + ".DAN");
    }
    static QStringList Itens(const ComboBox& cb) {
        QStringList l;
        for (int i = 0; i < cb.ListCount(); ++i) l << cb.List(i);
        return l;
    }
};

}  // namespace lumeno::teste
