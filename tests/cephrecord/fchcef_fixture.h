#include "register/procedures/form_opening.h"
#pragma once
#include "register/procedures/form_opening.h"
// The record window opened as the main window opens it: patient 42 "TESTE" (slot 42, male,
#include "register/procedures/form_opening.h"
// born 10/05/2010) in a generated world with the sample analysis lists, a small Steiner
#include "register/procedures/form_opening.h"
// record definition, FCHCEF.COR and the lateral tracings of exams 1 and 2.
#include "register/procedures/form_opening.h"
#include <QDir>
#include "register/procedures/form_opening.h"
#include <QFile>
#include "register/procedures/form_opening.h"
#include <QScrollBar>
#include "register/procedures/form_opening.h"
#include <QTest>
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
#include "analyses/geometry/def_lines.h"
#include "register/procedures/form_opening.h"
#include "base/binfields.h"
#include "register/procedures/form_opening.h"
#include "base/dates.h"
#include "register/procedures/form_opening.h"
#include "base/regional.h"
#include "register/procedures/form_opening.h"
#include "cephrecord/windows/FchCef.h"
#include "register/procedures/form_opening.h"
#include "cephrecord/windows/FchCef1.h"
#include "register/procedures/form_opening.h"
#include "cephrecord/windows/FchCef3.h"
#include "register/procedures/form_opening.h"
#include "cephrecord_fixture.h"
#include "register/procedures/form_opening.h"
#include "fixtures/file_bytes.h"
#include "register/procedures/form_opening.h"
#include "fixtures/tracing_builders.h"
#include "register/procedures/form_opening.h"
#include "tests/shell/test_startup_fixture.h"
#include "register/procedures/form_opening.h"
#include "tools/world/analysis_world.h"
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
namespace lumeno::teste {
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// A layout line: kind letter in column 2, then fields at their columns (from 1).
#include "register/procedures/form_opening.h"
inline QString Layout(QChar tipo, std::initializer_list<std::pair<int, QString>> campos) {
#include "register/procedures/form_opening.h"
    QString l = QString(" ") + tipo;
#include "register/procedures/form_opening.h"
    for (const auto& [col, txt] : campos) {
#include "register/procedures/form_opening.h"
        if (l.size() < col - 1) l = l.leftJustified(col - 1, ' ');
#include "register/procedures/form_opening.h"
        l.replace(col - 1, txt.size(), txt);
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    return l;
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
class FchCefTeste : public ShellTeste {
#include "register/procedures/form_opening.h"
protected:
#include "register/procedures/form_opening.h"
    static constexpr int32_t kSlot = 42;
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    void SetUp() override {
#include "register/procedures/form_opening.h"
        ShellTeste::SetUp();
#include "register/procedures/form_opening.h"
        mundo::PacienteMundo p = PacS(kSlot, 42, "TESTE");
#include "register/procedures/form_opening.h"
        p.campos = [](RegCad& r) {
#include "register/procedures/form_opening.h"
            r.Sexo = 1;
#include "register/procedures/form_opening.h"
            r.DatN = DiaDeData(QDate(2010, 5, 10));
#include "register/procedures/form_opening.h"
        };
#include "register/procedures/form_opening.h"
        Montar({p});
#include "register/procedures/form_opening.h"
        Abrir();
#include "register/procedures/form_opening.h"
        OrdLista = 0;
#include "register/procedures/form_opening.h"
        PosLista = 1;
#include "register/procedures/form_opening.h"
        SepDecimal = ",";
#include "register/procedures/form_opening.h"
        SepMilhar = ".";
#include "register/procedures/form_opening.h"
        FixarRelogio(QDateTime(QDate(2026, 4, 14), QTime(10, 0)));
#include "register/procedures/form_opening.h"
        QString erro;
#include "register/procedures/form_opening.h"
        ASSERT_TRUE(mundo::GravarDefinicoes(prog_, &erro)) << erro.toStdString();
#include "register/procedures/form_opening.h"
        GravarSteiner(Layout20());
#include "register/procedures/form_opening.h"
        GravarBytes(dados_ + "FCHCEF.COR", "255\r\n128\r\n0\r\n4\r\n255\r\n12640511\r\n12648447\r\n16761087\r\n"
#include "register/procedures/form_opening.h"
                                           "16777215\r\n15263976\r\n16777152\r\n12648384\r\n255\r\n");
#include "register/procedures/form_opening.h"
        GravarCefInicial();
#include "register/procedures/form_opening.h"
        RCadPac = kSlot;
#include "register/procedures/form_opening.h"
        lateral_ = TracadoLateral();
#include "register/procedures/form_opening.h"
        lateral_["S"] = {3.00, 12.00};
#include "register/procedures/form_opening.h"
        lateral_["N"] = {10.00, 13.00};
#include "register/procedures/form_opening.h"
        lateral_["A"] = {9.80, 7.00};
#include "register/procedures/form_opening.h"
        lateral_["B"] = {9.40, 3.00};
#include "register/procedures/form_opening.h"
        ASSERT_EQ(GravarTracadoTeste(1, 0, lateral_, 45000), 0);
#include "register/procedures/form_opening.h"
        PontosTeste quatro;
#include "register/procedures/form_opening.h"
        for (const char* c : {"S", "N", "A", "B"}) quatro[c] = lateral_[c];
#include "register/procedures/form_opening.h"
        ASSERT_EQ(GravarTracadoTeste(1, 1, quatro, 45001), 0);
#include "register/procedures/form_opening.h"
        RCadPac = 0;
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    void TearDown() override {
#include "register/procedures/form_opening.h"
        for (const char* n : {"FchCef1", "FchCef2", "FchCef3", "UtlCal"}) RemoverRegistroJanela(n);
#include "register/procedures/form_opening.h"
        // A test's fake chart must not stand for the real one in the tests after it.
#include "register/procedures/form_opening.h"
        RegistrarJanela("FchCef1", [](QWidget* pai) { return std::make_unique<FchCef1>(pai); });
#include "register/procedures/form_opening.h"
        RegistrarJanela("FchCef3", [](QWidget* pai) { return std::make_unique<FchCef3>(pai); });
#include "register/procedures/form_opening.h"
        ShellTeste::TearDown();
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    static QStringList Layout20() {
#include "register/procedures/form_opening.h"
        return {Layout('T', {{3, QString::fromUtf8("ANÁLISE DE STEINER")}}),
#include "register/procedures/form_opening.h"
                Layout('i', {{3, QString::fromUtf8("SNA Ângulo SNA")}, {37, QString::fromUtf8("82±1")}, {48, "@E"},
#include "register/procedures/form_opening.h"
                             {52, "01"}}),
#include "register/procedures/form_opening.h"
                Layout('i', {{3, QString::fromUtf8("SNB Ângulo SNB")}, {37, QString::fromUtf8("80±0.5")},
#include "register/procedures/form_opening.h"
                             {48, "@E"}, {52, "02"}}),
#include "register/procedures/form_opening.h"
                Layout('V', {{3, "ANB"}, {37, QString::fromUtf8("2±2")}, {48, "@-"}, {51, "V03"}}),
#include "register/procedures/form_opening.h"
                Layout('i', {{3, "Medida vinte"}, {37, "V20 mm"}, {48, "@E"}, {52, "20"}}),
#include "register/procedures/form_opening.h"
                Layout('T', {{3, QString::fromUtf8("FINAL DA ANÁLISE")}})};
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    void GravarSteiner(const QStringList& layout, const QStringList& extra = {}) {
#include "register/procedures/form_opening.h"
        QStringList l = {"Steiner", "Steiner", "STEINER", "VARS:  01 02 20", "LAYOUT:"};
#include "register/procedures/form_opening.h"
        l << layout << "FINAL" << "FORMULAS:" << "  V03   V01 V02 -" << "FINAL" << extra << "XXXFINALXXX";
#include "register/procedures/form_opening.h"
        GravarBytes(prog_ + "STEINER.CF0", GravarLinhasDef(l));
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    // STEINER.CEF: 42 blocks of 4 records; bytes outside slot 42's block are a pattern, and
#include "register/procedures/form_opening.h"
    // slot 42 holds no dates and 7.5 as V20 of exam 1.
#include "register/procedures/form_opening.h"
    void GravarCefInicial() {
#include "register/procedures/form_opening.h"
        QByteArray b(42 * 4 * 20, '\0');
#include "register/procedures/form_opening.h"
        for (int i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i % 251);
#include "register/procedures/form_opening.h"
        QByteArray bloco(80, '\0');
#include "register/procedures/form_opening.h"
        PutLE<float>(bloco.data() + 60, 7.5f);
#include "register/procedures/form_opening.h"
        b.replace(3280, 80, bloco);
#include "register/procedures/form_opening.h"
        GravarBytes(dados_ + "STEINER.CEF", b);
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    QByteArray Cef() { return Ler(dados_ + "STEINER.CEF"); }
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    // Opens the window through FrmOpen and runs acao while it is shown.
#include "register/procedures/form_opening.h"
    int Abrir(std::function<void(FchCef&)> acao) {
#include "register/procedures/form_opening.h"
        ModalTeste::Enfileirar([acao](QDialog& d) {
#include "register/procedures/form_opening.h"
            auto* f = dynamic_cast<FchCef*>(&d);
#include "register/procedures/form_opening.h"
            ASSERT_NE(f, nullptr);
#include "register/procedures/form_opening.h"
            acao(*f);
#include "register/procedures/form_opening.h"
        });
#include "register/procedures/form_opening.h"
        return FrmOpen("FchCef", "FchCef", nullptr);
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    using ShellTeste::Abrir;
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    static QString Cel(FchCef& f, int e, int r) { return f.LbCalc[20 * e + r]->Caption(); }
#include "register/procedures/form_opening.h"
    static int32_t Fundo(FchCef& f, int e, int r) { return f.LbCalc[20 * e + r]->BackColor(); }
#include "register/procedures/form_opening.h"
    static QStringList Primeiras() {
#include "register/procedures/form_opening.h"
        QStringList l;
#include "register/procedures/form_opening.h"
        for (const auto& r : MsgTeste::Registros()) l << r.linhas.value(0);
#include "register/procedures/form_opening.h"
        return l;
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    PontosTeste lateral_;
#include "register/procedures/form_opening.h"
};
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
}  // namespace lumeno::teste
