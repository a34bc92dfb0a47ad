#pragma once
// A program folder and a data folder in temporary folders, a recording printer of the PDF
// printer's geometry, the message seam, and the report globals cleared.
#include "base/globals.h"
#include "base/msg.h"
#include "platform/printer.h"
#include "platform/surface_recording.h"
#include "report/engine/papel.h"
#include "report/engine/relat.h"
#include "report/engine/relat_doc.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// QString and QStringList in assertion messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join("|").toStdString(); }

namespace lumeno {

class RelatFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DirProg = prog.path() + "/";
        DirDados = dados.path() + "/";
        LetraTerminal = "A";
        NomeProduto = "Lumeno";
        SepDecimal = ".";
        SepMilhar = ",";
        SimbMoeda = "R$";
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        imp = &ImpressoraTeste::UsarGravacao();
        PrnOrientacao = 1;
        PrnPapel = 9;
        PrnQualidade = 0;
        LerDimImpressora();
        MontPaletas();
        RelatDocTeste::UsarArquivo("");
        RelatDocTeste::LimitarBytes(-1);
        MostrarRelVid = nullptr;
        MostrarCnfPrn3 = nullptr;
        for (auto& c : RelColunas) c.clear();
        SaidaRelat = 0;
    }
    void TearDown() override {
        MsgTeste::Limpar();
        ImpressoraTeste::Restaurar();
        RelatDocTeste::UsarArquivo("");
        RelatDocTeste::LimitarBytes(-1);
        MostrarRelVid = nullptr;
        MostrarCnfPrn3 = nullptr;
        SaidaRelat = 0;
        SepDecimal = ",";
        SepMilhar = ".";
    }
    void Colunas(const QStringList& formatos) {
        for (auto& c : RelColunas) c.clear();
        for (int i = 0; i < formatos.size(); ++i) RelColunas[i + 1] = formatos[i];
    }
    // Starts a report on an output without asking.
    void Iniciar(int16_t saida, const QStringList& formatos, const QString& sel = QString()) {
        SaidaRelat = saida;
        Colunas(formatos);
        IniciarRelat(static_cast<int16_t>(formatos.size()), "", sel, "", 0, 0);
    }
    // The screen report as the screen window reads it.
    RelatDocLido LerDoc() {
        RelatDocLido d;
        EXPECT_TRUE(LerRelatDoc(ArqRelatDoc(), d));
        return d;
    }
    std::vector<MsgRegistro>& Msgs() { return MsgTeste::Registros(); }
    // The worked page's body on a started five-column report: the title line, the column
    // titles, lines L001 to L150, the totals; then the report is closed.
    static void ImprimirPaginaExemplo() {
        InclLinhaTit("", "NONONONO NO NONONONO", QString::fromUtf8("[NºPágina]"));
        SetTitColunas("Cod,Nome,Descricao,Valor,Taxa");
        for (int i = 1; i <= 150; ++i) {
            InclCampo(1, QString("L%1").arg(i, 3, 10, QChar('0')));
            InclCampo(2, "Nome");
            InclCampo(3, "Descricao");
            InclCampo(4, "1.5");
            InclCampo(5, "2");
            ImprLinha("", "");
        }
        ImprTotais("");
        FecharRelat();
    }

    QTemporaryDir prog, dados;
    SurfaceGravacao* imp = nullptr;
};

}  // namespace lumeno
