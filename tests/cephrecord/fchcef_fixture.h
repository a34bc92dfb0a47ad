#pragma once
// The record window opened as the main window opens it: patient 42 "TESTE" (slot 42, male,
// born 10/05/2010) in a generated world with the sample analysis lists, a small Steiner
// record definition, FCHCEF.COR and the lateral tracings of exams 1 and 2.
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTest>

#include "analyses/geometry/def_lines.h"
#include "base/binfields.h"
#include "base/dates.h"
#include "base/regional.h"
#include "cephrecord/windows/FchCef.h"
#include "cephrecord/windows/FchCef1.h"
#include "cephrecord/windows/FchCef3.h"
#include "cephrecord_fixture.h"
#include "fixtures/file_bytes.h"
#include "fixtures/startup_fixture.h"
#include "fixtures/tracing_builders.h"
#include "register/procedures/form_opening.h"
#include "tools/world/analysis_world.h"

namespace lumeno::teste {

// A layout line: kind letter in column 2, then fields at their columns (from 1).
inline QString Layout(QChar tipo, std::initializer_list<std::pair<int, QString>> campos) {
    QString l = QString(" ") + tipo;
    for (const auto& [col, txt] : campos) {
        if (l.size() < col - 1) l = l.leftJustified(col - 1, ' ');
        l.replace(col - 1, txt.size(), txt);
    }
    return l;
}

class FchCefTeste : public ShellTeste {
protected:
    static constexpr int32_t kSlot = 42;

    void SetUp() override {
        ShellTeste::SetUp();
        mundo::PacienteMundo p = PacS(kSlot, 42, "TESTE");
        p.campos = [](RegCad& r) {
            r.Sexo = 1;
            r.DatN = DiaDeData(QDate(2010, 5, 10));
        };
        Montar({p});
        Abrir();
        OrdLista = 0;
        PosLista = 1;
        SepDecimal = ",";
        SepMilhar = ".";
        FixarRelogio(QDateTime(QDate(2026, 4, 14), QTime(10, 0)));
        QString erro;
        ASSERT_TRUE(mundo::GravarDefinicoes(prog_, &erro)) << erro.toStdString();
        GravarSteiner(Layout20());
        GravarBytes(dados_ + "FCHCEF.COR", "255\r\n128\r\n0\r\n4\r\n255\r\n12640511\r\n12648447\r\n16761087\r\n"
                                           "16777215\r\n15263976\r\n16777152\r\n12648384\r\n255\r\n");
        GravarCefInicial();
        RCadPac = kSlot;
        lateral_ = TracadoLateral();
        lateral_["S"] = {3.00, 12.00};
        lateral_["N"] = {10.00, 13.00};
        lateral_["A"] = {9.80, 7.00};
        lateral_["B"] = {9.40, 3.00};
        ASSERT_EQ(GravarTracadoTeste(1, 0, lateral_, 45000), 0);
        PontosTeste quatro;
        for (const char* c : {"S", "N", "A", "B"}) quatro[c] = lateral_[c];
        ASSERT_EQ(GravarTracadoTeste(1, 1, quatro, 45001), 0);
        RCadPac = 0;
    }
    void TearDown() override {
        for (const char* n : {"FchCef1", "FchCef2", "FchCef3", "UtlCal"}) RemoverRegistroJanela(n);
        // A test's fake chart must not stand for the real one in the tests after it.
        RegistrarJanela("FchCef1", [](QWidget* pai) { return std::make_unique<FchCef1>(pai); });
        RegistrarJanela("FchCef3", [](QWidget* pai) { return std::make_unique<FchCef3>(pai); });
        ShellTeste::TearDown();
    }

    static QStringList Layout20() {
        return {Layout('T', {{3, QString::fromUtf8("ANÁLISE DE STEINER")}}),
                Layout('i', {{3, QString::fromUtf8("SNA Ângulo SNA")}, {37, QString::fromUtf8("82±1")}, {48, "@E"},
                             {52, "01"}}),
                Layout('i', {{3, QString::fromUtf8("SNB Ângulo SNB")}, {37, QString::fromUtf8("80±0.5")},
                             {48, "@E"}, {52, "02"}}),
                Layout('V', {{3, "ANB"}, {37, QString::fromUtf8("2±2")}, {48, "@-"}, {51, "V03"}}),
                Layout('i', {{3, "Medida vinte"}, {37, "V20 mm"}, {48, "@E"}, {52, "20"}}),
                Layout('T', {{3, QString::fromUtf8("FINAL DA ANÁLISE")}})};
    }
    void GravarSteiner(const QStringList& layout, const QStringList& extra = {}) {
        QStringList l = {"Steiner", "Steiner", "STEINER", "VARS:  01 02 20", "LAYOUT:"};
        l << layout << "FINAL" << "FORMULAS:" << "  V03   V01 V02 -" << "FINAL" << extra << "XXXFINALXXX";
        GravarBytes(prog_ + "STEINER.CF0", GravarLinhasDef(l));
    }
    // STEINER.CEF: 42 blocks of 4 records; bytes outside slot 42's block are a pattern, and
    // slot 42 holds no dates and 7.5 as V20 of exam 1.
    void GravarCefInicial() {
        QByteArray b(42 * 4 * 20, '\0');
        for (int i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i % 251);
        QByteArray bloco(80, '\0');
        PutLE<float>(bloco.data() + 60, 7.5f);
        b.replace(3280, 80, bloco);
        GravarBytes(dados_ + "STEINER.CEF", b);
    }
    QByteArray Cef() { return Ler(dados_ + "STEINER.CEF"); }

    // Opens the window through FrmOpen and runs acao while it is shown.
    int Abrir(std::function<void(FchCef&)> acao) {
        ModalTeste::Enfileirar([acao](QDialog& d) {
            auto* f = dynamic_cast<FchCef*>(&d);
            ASSERT_NE(f, nullptr);
            acao(*f);
        });
        return FrmOpen("FchCef", "FchCef", nullptr);
    }
    using ShellTeste::Abrir;

    static QString Cel(FchCef& f, int e, int r) { return f.LbCalc[20 * e + r]->Caption(); }
    static int32_t Fundo(FchCef& f, int e, int r) { return f.LbCalc[20 * e + r]->BackColor(); }
    static QStringList Primeiras() {
        QStringList l;
        for (const auto& r : MsgTeste::Registros()) l << r.linhas.value(0);
        return l;
    }

    PontosTeste lateral_;
};

}  // namespace lumeno::teste
