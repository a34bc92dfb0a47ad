// A disk that fills while the register keeps a patient's data aside: the step is refused
// with its message and nothing of the register changes.
#include "register_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <functional>

#include "base/modal.h"
#include "fixtures/file_bytes.h"
#include "fixtures/register_checker.h"
#include "register/ArqChk.h"
#include "register/import_package.h"
#include "register/export_package.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Adds a program folder inside the test's data folder and an empty dialog queue. The two globals
// the tests overwrite are saved on entry and put back on exit, so later tests see their former
// values.
class RegistroDiscoCheio : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        NomeProduto = "Lumeno";
        antigoEdit_ = FrmEditavel;
        antigoProg_ = DirProg;
        DirProg = dir_ + "PROG/";
        QDir().mkpath(DirProg);
        ModalTeste::Limpar();
    }
    void TearDown() override {
        ModalTeste::Limpar();
        FrmEditavel = antigoEdit_;
        DirProg = antigoProg_;
        RegistroTeste::TearDown();
    }
    // Every file under SOBRAS.
    QStringList Sobras() {
        // A missing SOBRAS folder yields an empty list just as an empty one does, so callers need
        // not create it first.
        QStringList l;
        for (QDirIterator it(dir_ + "SOBRAS", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            l << it.next();
        return l;
    }
    int16_t antigoEdit_ = 0;
    QString antigoProg_;
};

TEST_F(RegistroDiscoCheio, KeepingASlotsDataAsideOnAFullDiskIsToldAndChangesNothing) {
    PastaPacote est;
    ASSERT_TRUE(est.Ok());
    const struct Caso {
        const char* nome;
        std::function<void()> acao;
        QStringList respostas;
        QString linha;   // the failure's message, first line
    } casos[] = {
        // "ReOrdenar" in the checkup window: 104 slots, 100 counted, the cut four go aside first.
        {"re-ordering a register longer than its count",
         [] {
             // The handler is queued before the window opens, because the window is modal and the
             // call does not return until it is closed. The cast relies on the next dialog being
             // the checkup window.
             ModalTeste::Enfileirar([](QDialog& d) {
                 static_cast<ArqChk&>(d).ReIndex_Click();
                 d.close();
             });
             AbrirArqChk(0);
         },
         {"ReOrdenar", "Tot: 100", "OK"},
         MsgErroVB(ErroNr::ErroES)},
        // A package's patient included into the slot a deleted patient left.
        {"including a package's patient into a reused slot",
         [&] { ImpDadosPacEstagio(est.Caminho(), dir_ + "PACOTE/"); },
         {"Incluir", "OK", "OK"},
         MsgErroVB(ErroNr::AcessoNegado)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The register's files are closed before their folder is deleted, since open files can
        // block the removal. The deletion takes PROG with it, hence the mkpath that follows.
        FecharArqsCad();
        QDir(dir_).removeRecursively();
        QDir().mkpath(DirProg);
        // Slot 3 has number 0, a deleted patient whose slot can be reused; the rest, up to 104,
        // are active.
        std::vector<mundo::PacienteMundo> p = {Pac(1, 1, "MARIA"), Pac(2, 2, "ZECA"), Pac(3, 0, "APAGADO")};
        for (int s = 4; s <= 104; ++s) p.push_back(Pac(s, s, "PAC"));
        Montar(p);
        {
            // Record 1 counts 100 patients.
            QFile f(dir_ + "ZUVID.DAT");
            // ReadWrite keeps the existing content; WriteOnly alone would truncate the file. Only
            // the first four bytes change, leaving slots 101 to 104 beyond the count.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray n(4, '\0');
            PutLE<int32_t>(n.data(), 100);
            f.write(n);
        }
        QByteArray img(104 * 1900, ' ');
        // Each slot owns 1900 bytes, so slot 3 starts at 3800. These bytes belong to the deleted
        // patient and give the second case something to keep aside.
        img.replace(2 * 1900, 5, "RAIOX");
        GravarBytes(dir_ + "ZUVID.IMG", img);
        RegCad r;
        r.NrCd = 777;
        r.NomC = "CARLA";
        GravarBytes(est.Caminho() + "DSKKV-01.LBL", "Fim\r\n");
        GravarBytes(est.Caminho() + "ZUVID.DAT", r.grv());
        // Taken after all preparation, so any later difference comes from the action itself.
        const QByteArray dat = Ler("ZUVID.DAT");
        FrmEditavel = -1;
        MsgTeste::Limpar();
        MsgTeste::Responder(c.respostas);
        {
            // The block ends the limiter's life before the checks below run.
            const LimiteEscrita cheio(1024);
            c.acao();
        }
        const auto& msgs = MsgTeste::Registros();
        // Also guards back(), which is undefined on an empty list.
        ASSERT_GE(msgs.size(), 2u);
        EXPECT_TRUE(std::any_of(msgs.begin(), msgs.end(), [&](const auto& m) {
            return m.linhas.value(0) == c.linha;
        })) << msgs.back().linhas.join('|').toStdString();
        EXPECT_NE(msgs.back().linhas.value(0), U("ReOrdenação Concluída."));
        EXPECT_EQ(Ler("ZUVID.DAT"), dat);
        EXPECT_EQ(Ler("ZUVID.IMG"), img);
        // Not even a partial copy may stay behind from the refused step.
        EXPECT_TRUE(Sobras().isEmpty()) << Sobras().join('|').toStdString();
    }
}

}  // namespace
