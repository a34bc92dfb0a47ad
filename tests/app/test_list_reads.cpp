// The main list on a shared folder that fails a read now and then: the list state kept in
// ZUVID-A.UNC, and every move of the list (keys, clicks, the order tabs, the searches, the record
// card's Enter) with the read of an index or of the register failing once. A failed read is told
// with its file and reason; the list stays where it stood, and a file that could not be read is
// never written over.
#include <QTest>

#include "app/TBase.h"
#include "base/binfields.h"
#include "base/regional.h"
#include "fixtures/startup_fixture.h"
#include "register/windows/patient_list.h"

namespace lumeno::teste {
namespace {

using ParadaTeste::FalhaLeitura;

class ListaLeituras : public ShellTeste {
protected:
    void SetUp() override {
        ShellTeste::SetUp();
        SetRegional(RegionalPtBr());
        FixarRelogio(QDateTime(QDate(2026, 4, 15), QTime(9, 5, 7)));
        ReiniciarAvisosLista();
        // Patient i has number i; by name the order is reversed (names from Z down).
        std::vector<mundo::PacienteMundo> p;
        for (int i = 1; i <= 30; ++i) {
            const QChar letra(QChar('Z').unicode() - (i - 1) % 26);
            const QByteArray nome = QString("%1ULANO %2 SOUZA").arg(letra).arg(i, 2, 10, QChar('0')).toUtf8();
            p.push_back(PacS(i, i, nome.constData()));
        }
        Montar(p);
    }
    void TearDown() override {
        ParadaTeste::Desligar();
        janela_.reset();
        ReiniciarAvisosLista();
        ShellTeste::TearDown();
    }
    void Iniciar() {
        janela_ = std::make_unique<TBase>();
        janela_->Form_Load();
        ASSERT_FALSE(FlagSaindo) << Msgs();
        janela_->Form_Activate();
    }
    // A filter of the switch: the data folder's file of that name.
    std::function<bool(const QString&)> Arq(const QString& nome) const {
        const QString p = dados_ + nome;
        return [p](const QString& a) { return a.compare(p, Qt::CaseInsensitive) == 0; };
    }
    // The list state file for order ord at position pos, bytes around it as another workstation
    // left them.
    QByteArray EstadoLista(int16_t ord, int32_t pos) {
        QByteArray b(400, 'x');
        PutLE<int16_t>(b.data() + 384, ord);
        PutLE<int32_t>(b.data() + 390, pos);
        Gravar(dados_ + "ZUVID-A.UNC", b);
        return b;
    }

    // A key on the main window.
    std::function<void()> Tecla(Qt::Key k) {
        return [this, k] { QTest::keyClick(janela_.get(), k); };
    }
    // A search key, its dialog answered with texto.
    std::function<void()> Procurar(Qt::Key k, const char* texto) {
        return [this, k, texto] {
            ModalTeste::Enfileirar([texto](QDialog& d) {
                ParmStr[1] = texto;
                Resposta = "OK";
                d.accept();
            });
            QTest::keyClick(janela_.get(), k);
        };
    }

    std::unique_ptr<TBase> janela_;
};

// ZUVID-A.UNC there but unreadable at the start (an I/O error, a short read, every open refused):
// its error is told, the list starts at the first patient in number order, and the exit leaves
// the file as it was. Its count read failing after it: the stored position is kept.
TEST_F(ListaLeituras, AListStateThatCannotBeReadIsToldAndNeverWrittenOver) {
    const struct {
        const char* caso;
        std::function<void()> falhar;
        int32_t erro;
        QString arq;  // the file told
        int16_t ord;  // the list afterwards
        int32_t pos;
    } casos[] = {
        {"an I/O error", [&] { ParadaTeste::FalharLeitura(1, FalhaLeitura::ErroES, Arq("ZUVID-A.UNC")); },
         ErroNr::ErroES, "ZUVID-A.UNC", 0, 1},
        {"a short read", [&] { ParadaTeste::FalharLeitura(1, FalhaLeitura::Curta, Arq("ZUVID-A.UNC")); },
         ErroNr::ErroES, "ZUVID-A.UNC", 0, 1},
        {"refused", [] { ParadaTeste::RecusarAcesso("ZUVID-A.UNC"); }, ErroNr::AcessoNegado, "ZUVID-A.UNC", 0, 1},
        {"the count after it", [&] { ParadaTeste::FalharLeitura(1, FalhaLeitura::ErroES, Arq("ZUVID.ICD")); },
         ErroNr::ErroES, "ZUVID.ICD", 2, 25},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QByteArray unc = EstadoLista(2, 25);
        ReiniciarGlobaisShell();
        DirProg = prog_;
        MsgTeste::Responder({"OK"});
        c.falhar();
        janela_ = std::make_unique<TBase>();
        janela_->Form_Load();
        const bool falhou = ParadaTeste::LeituraFalhou();
        ParadaTeste::Desligar();
        if (QString(c.caso) != "refused") EXPECT_TRUE(falhou);
        ASSERT_GE(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(c.erro), dados_ + c.arq}));
        janela_->Form_Activate();
        EXPECT_EQ(QtdMsgs(), 1u) << Msgs();
        EXPECT_EQ(OrdLista, c.ord);
        EXPECT_EQ(PosLista, c.pos);
        MsgTeste::Limpar();
        MsgTeste::Responder({"Sim"});
        janela_->MnArqSai_Click();
        ASSERT_TRUE(FlagSaindo);
        if (c.arq == "ZUVID-A.UNC") {
            EXPECT_EQ(Ler(dados_ + "ZUVID-A.UNC"), unc);
        } else {
            // Read whole, it is the list's state again at the exit.
            EXPECT_EQ(GetLE<int32_t>(Ler(dados_ + "ZUVID-A.UNC").constData() + 390), 25);
        }
        janela_.reset();
    }
}

// ZUVID-A.UNC read whole at the start but not written at the exit (every change to it failing, or
// its open refused): said once with the file and the reason, and the file left as it was.
TEST_F(ListaLeituras, AListStateThatCannotBeWrittenAtTheExitIsSaid) {
    const struct {
        const char* caso;
        std::function<void()> falhar;
        int32_t erro;
    } casos[] = {
        {"the write failing", [] { ParadaTeste::FalharArq("ZUVID-A.UNC"); }, ErroNr::ErroES},
        {"the open refused", [] { ParadaTeste::RecusarGravacao("ZUVID-A.UNC"); }, ErroNr::AcessoNegado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QByteArray unc = EstadoLista(2, 25);
        ReiniciarGlobaisShell();
        DirProg = prog_;
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        Iniciar();
        ASSERT_EQ(QtdMsgs(), 0u) << Msgs();
        EXPECT_EQ(PosLista, 25);
        PosLista = 3;
        MsgTeste::Responder({"Sim"});
        c.falhar();
        janela_->MnArqSai_Click();
        ParadaTeste::Desligar();
        ASSERT_TRUE(FlagSaindo);
        int ditas = 0;
        for (const MsgRegistro& m : MsgTeste::Registros())
            if (m.linhas == QStringList({MsgErroVB(c.erro), dados_ + "ZUVID-A.UNC"})) ++ditas;
        EXPECT_EQ(ditas, 1) << Msgs();
        EXPECT_EQ(Ler(dados_ + "ZUVID-A.UNC"), unc);
        janela_.reset();
    }
}

// Each move of the list with the first read of its index (or of the register) failing: the file's
// error, and the list where it stood; nothing opened, no "not found", no wrong register number.
TEST_F(ListaLeituras, AMoveWhoseReadFailsIsToldAndTheListStaysWhereItStood) {
    Iniciar();
    const struct {
        const char* caso;
        int16_t ord;
        const char* arq;
        int64_t leitura;  // the read of that file that fails
        std::function<void()> mover;
        QStringList respostas = {"OK"};
    } casos[] = {
        {"End", 0, "ZUVID.ICD", 1, Tecla(Qt::Key_End)},
        {"a letter", 1, "ZUVID.INM", 1, Tecla(Qt::Key_M)},
        {"a letter in number order", 0, "ZUVID.INM", 1, Tecla(Qt::Key_M)},
        {"the name tab", 0, "ZUVID.ICD", 1, [&] { janela_->TbOrd->setCurrentIndex(0); }},
        {"the number tab, the patient's place", 1, "ZUVID.ICD", 1, [&] { janela_->TbOrd->setCurrentIndex(2); }},
        {"the name tab, the patient's record", 0, "ZUVID.DAT", 2, [&] { janela_->TbOrd->setCurrentIndex(0); }},
        {"a click on row 5", 0, "ZUVID.ICD", 1, [&] { janela_->NomeClick(5); }},
        {"F12", 1, "ZUVID.INM", 1, Tecla(Qt::Key_F12)},
        {"F5 by name", 1, "ZUVID.INM", 1, Procurar(Qt::Key_F5, "MULANO")},
        {"F5 by number", 1, "ZUVID.ICD", 1, Procurar(Qt::Key_F5, "12")},
        {"F6", 1, "ZUVID.INM", 1, Procurar(Qt::Key_F6, "SOUZA")},
        {"F6, a record", 1, "ZUVID.DAT", 3, Procurar(Qt::Key_F6, "SOUZA"), {QString::fromUtf8("próximo"), "OK"}},
        {"Enter, the index", 1, "ZUVID.INM", 1, Tecla(Qt::Key_Return)},
        {"Enter, the record", 1, "ZUVID.DAT", 2, Tecla(Qt::Key_Return)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        OrdLista = c.ord;
        PosLista = 7;
        UpdTbOrd(*janela_, OrdLista);
        janela_->Form_Activate();
        const int32_t topo = TopoLista;
        const QString rotulo = janela_->CntRegTot->Caption();
        MsgTeste::Limpar();
        MsgTeste::Responder(c.respostas);
        ParadaTeste::FalharLeitura(c.leitura, FalhaLeitura::ErroES, Arq(c.arq));
        c.mover();
        EXPECT_TRUE(ParadaTeste::LeituraFalhou());
        ParadaTeste::Desligar();
        EXPECT_EQ(ModalTeste::Pendentes(), 0);
        ModalTeste::Limpar();
        ASSERT_GE(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(QtdMsgs() - 1), (QStringList{MsgErroVB(ErroNr::ErroES), dados_ + c.arq})) << Msgs();
        EXPECT_EQ(OrdLista, c.ord);
        EXPECT_EQ(PosLista, 7);
        EXPECT_EQ(TopoLista, topo);
        EXPECT_EQ(janela_->CntRegTot->Caption(), rotulo);
        EXPECT_EQ(janela_->TbOrd->currentIndex(), AbaDaOrdem(c.ord));
        EXPECT_EQ(QtdPilhaForms, 0);
        EXPECT_FALSE(FlagSaindo);
    }
}

// The register's count or a row's record failing to read at a move: its error, once while the
// reads fail, and the rows show again once a refresh reads them.
TEST_F(ListaLeituras, TheRegisterUnreadableForTheRowsIsToldOnce) {
    Iniciar();
    for (const int64_t k : {1, 4}) {
        SCOPED_TRACE(k == 1 ? "the count" : "row 3's record");
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        for (int i = 0; i < 2; ++i) {
            ParadaTeste::FalharLeitura(k, FalhaLeitura::ErroES, Arq("ZUVID.DAT"));
            QTest::keyClick(janela_.get(), i == 0 ? Qt::Key_Down : Qt::Key_Up);
            EXPECT_TRUE(ParadaTeste::LeituraFalhou());
            ParadaTeste::Desligar();
        }
        ASSERT_EQ(QtdMsgs(), 1u) << Msgs();
        EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(ErroNr::ErroES), dados_ + "ZUVID.DAT"}));
        QTest::keyClick(janela_.get(), Qt::Key_Home);
        EXPECT_EQ(QtdMsgs(), 1u) << Msgs();
        EXPECT_FALSE(FlagSaindo);
    }
}

}  // namespace
}  // namespace lumeno::teste
