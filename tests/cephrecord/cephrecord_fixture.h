#pragma once
// Shared by the record tests: a temporary program folder with DADOS/, the clock at day
// 45000, the message seam on, definition files written through the definition writer, and
// a record of the window steps the procedures ask for.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include "analyses/geometry/def_lines.h"
#include "analyses/measures/measure.h"
#include "base/clock.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/retry.h"
#include "cephrecord/data/record_def.h"
#include "fixtures/file_bytes.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join("|").toStdString(); }

namespace lumeno::teste {

// The window steps, one text each: "rolagem 5 1", "data 0 45000", "limpa 1", "grade".
class PassosGravados : public PassosFchCef {
public:
    void AjustarRolagem(int16_t maximo, bool visivel) override {
        passos << QString("rolagem %1 %2").arg(maximo).arg(visivel ? 1 : 0);
    }
    void MostrarDataExame(int exame, int32_t dia) override { passos << QString("data %1 %2").arg(exame).arg(dia); }
    void LimparDataExame(int exame) override { passos << QString("limpa %1").arg(exame); }
    void PreencherGrade() override { passos << "grade"; }
    int16_t ColCursor() const override { return coluna; }
    QStringList passos;
    int16_t coluna = 1;
};

// A layout line: kind letter in column 2, then fields at their columns (from 1).
class LinhaLayout {
public:
    explicit LinhaLayout(QChar tipo) : l_(" ") { l_ += tipo; }
    LinhaLayout& em(int col, const QString& txt) {
        if (l_.size() < col - 1) l_ = l_.leftJustified(col - 1, ' ');
        l_.replace(col - 1, txt.size(), txt);
        return *this;
    }
    operator QString() const { return l_; }

private:
    QString l_;
};

class CefTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        DirProg = tmp_.path() + "/";
        DirDados = DirProg + "DADOS/";
        QDir().mkpath(DirDados);
        NumIdioma = 0;
        FlagMaster = 0;
        SepDecimal = ",";
        FixarRelogio(QDateTime(DataDeDia(45000), QTime(10, 0)));
        MsgTeste::Responder({});
        SetPassoRetry(10);
        ReiniciarRetry();
    }
    void TearDown() override {
        MsgTeste::Limpar();
        LiberarRelogio();
        SetPassoRetry(1000);
        FlagMaster = 0;
        SepDecimal = ",";
    }
    // <code>.CF<language> of the program folder from plain lines.
    void GravarDef(const QString& codigo, const QStringList& linhas, int idioma = 0) {
        GravarBytes(DirProg + codigo + ".CF" + QString::number(idioma), GravarLinhasDef(linhas));
    }
    // One type's analysis file (ANA<word>-<language>.CAD): a landmark, the empty line, the analyses.
    void GravarAnalises(const QString& palavra, const QList<QPair<QString, QString>>& analises, int idioma = 0) {
        QStringList l = {"  S     Sela"};
        l << "";
        for (const auto& [titulo, codigo] : analises)
            l << titulo.leftJustified(32, ' ') + codigo.leftJustified(10, ' ') + "001";
        GravarBytes(DirProg + "ANA" + palavra + "-" + QString::number(idioma) + ".CAD", GravarLinhasDef(l));
    }
    // Messages shown so far, their first lines.
    QStringList Mensagens() const {
        QStringList m;
        for (const MsgRegistro& r : MsgTeste::Registros()) m << r.linhas.value(0);
        return m;
    }
    QTemporaryDir tmp_;
};

}  // namespace lumeno::teste
