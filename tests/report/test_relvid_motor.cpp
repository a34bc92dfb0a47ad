// A screen report from the engine's own calls to the window and out again: the window
// opens at the report's end, shows the engine's lines in their colours, exports the table
// and the text, and the spool is gone afterwards.
#include "fixture_relat.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include "base/binfields.h"
#include "kit/controls.h"
#include "kit/modal.h"
#include "report/engine/relvid_export.h"
#include "report/windows/RelVid.h"

using namespace lumeno;

namespace {

// Installs the real display routine as the engine's hook and answers the export prompt in code, so
// a report runs from engine call to exported file without a user.
class RelatorioNoVideo : public RelatFixture {
protected:
    void SetUp() override {
        RelatFixture::SetUp();
        ModalTeste::Limpar();
        RelVid::SetTelaTeste(15 * 1024, 15 * 768);
        MostrarRelVid = MostrarRelatorioVideo;
        // The separators decide how the typed amounts are read: with these, "1.234,25" loses its
        // grouping point and gains a decimal one, giving the 1234.25 expected in the DBF.
        SepDecimal = ",";
        SepMilhar = ".";
    }
    void TearDown() override {
        SetMsgJanela(nullptr);
        ModalTeste::Limpar();
        RelVid::SetTelaTeste(0, 0);
        RelatFixture::TearDown();
    }
    // Exportar answered with a typed name and a kind.
    static void Exportar(RelVid& w, const QString& nome, const QString& tipo) {
        // The hook captures the name and kind by reference, so it must be removed before this
        // method returns. It leaves the name in MsgEd[2] and the kind in Resposta.
        SetMsgJanela([&](QString&, int16_t, QString&, int32_t) {
            MsgEd[2] = nome;
            Resposta = tipo;
        });
        MsgTeste::EsquecerUltima();
        w.Exportar_Click();
        SetMsgJanela(nullptr);
    }
    QTemporaryDir saida;
};

}  // namespace

TEST_F(RelatorioNoVideo, EngineReportShownAndExported) {
    QStringList linhasGrade;
    QColor corTotais;
    // Queued before the report starts, since the checks have to run while the window is open.
    // Texts and colour are copied to locals that outlive it.
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = dynamic_cast<RelVid&>(d);
        EXPECT_EQ(w.QtdCorpo, 4);   // three lines and the totals
        EXPECT_EQ(w.QtdCol, 3);
        for (int r = 0; r < w.QtdTit + w.QtdCorpo; ++r) linhasGrade << w.Grd->item(r, 0)->text().trimmed();
        // Rows count from 0 with the titles first, so the three data lines take QtdTit to QtdTit +
        // 2 and the totals come next.
        corTotais = w.Grd->item(w.QtdTit + 3, 0)->foreground().color();
        Exportar(w, saida.path() + "/PACIENTES", "DBF");
        Exportar(w, saida.path() + "/PACIENTES", "DIF");
        w.Ok_Click();
    });
    Iniciar(1, {"A10", "N10.2", "D10"});
    InclLinhaTit("", "PACIENTES", "");
    SetTitColunas("Nome,Valor,Nascimento");
    const struct {
        const char* nome;
        const char* valor;
        const char* data;
    } linhas[] = {{"Ana", "150,5", "01/02/1999"}, {"Bruno", "7", ""}, {"Célia", "1.234,25", "31/12/2000"}};
    for (const auto& l : linhas) {
        InclCampo(1, QString::fromUtf8(l.nome));
        InclCampo(2, QString::fromLatin1(l.valor));
        InclCampo(3, QString::fromLatin1(l.data));
        ImprLinha("Dad", "");
    }
    ImprTotais("");
    FecharRelat();

    EXPECT_EQ(ModalTeste::Pendentes(), 0);
    ASSERT_GE(linhasGrade.size(), 5);
    EXPECT_TRUE(linhasGrade.contains("PACIENTES"));
    EXPECT_TRUE(linhasGrade.join("|").contains("Ana")) << linhasGrade.join("|").toStdString();
    EXPECT_EQ(corTotais, CorVB(GetCorSecao(6)));
    EXPECT_FALSE(QFile::exists(ArqRelatDoc())) << "the spool is gone";

    QFile f(saida.path() + "/PACIENTES.DBF");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ByteReader r(b);
    ASSERT_EQ(r.u8(0), 3);
    const int cab = r.i16(8), tam = r.i16(10), n = r.i32(4);
    // One 32-byte descriptor per column, plus the 32-byte file header and its terminator, gives
    // 129.
    EXPECT_EQ(cab, 32 * 3 + 33);
    // The leading byte is the deletion flag, so the fields start at offsets 1, 11 and 21 of a
    // 29-byte record.
    EXPECT_EQ(tam, 1 + 10 + 10 + 8);
    EXPECT_EQ(b.size(), cab + n * tam);
    EXPECT_EQ(b.mid(32, 4), QByteArray("Nome"));
    const QByteArray r1 = b.mid(cab, tam);
    EXPECT_EQ(r1.mid(1, 10).trimmed(), QByteArray("Ana"));
    EXPECT_EQ(r1.mid(11, 10).trimmed(), QByteArray("150.50"));
    EXPECT_EQ(r1.mid(21, 8), QByteArray("19990201"));
    const QByteArray r2 = b.mid(cab + tam, tam);
    // Bruno has no date, which must export as eight blanks.
    EXPECT_EQ(r2.mid(21, 8), QByteArray(8, ' '));
    const QByteArray r3 = b.mid(cab + 2 * tam, tam);
    EXPECT_EQ(r3.mid(11, 10).trimmed(), QByteArray("1234.25"));

    QFile dif(saida.path() + "/PACIENTES.DIF");
    ASSERT_TRUE(dif.open(QIODevice::ReadOnly));
    const QList<QByteArray> ld = dif.readAll().split('\n');
    ASSERT_GE(ld.size(), 3);
    // The last piece after the split is left out; two tabs mean three columns.
    for (int i = 0; i + 1 < ld.size(); ++i) EXPECT_EQ(ld[i].count('\t'), 2) << i;
}
