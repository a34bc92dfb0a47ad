#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <memory>
#include <optional>

#include "app/UtlCal.h"
#include "app/delete_patient.h"
#include "base/cp1252.h"
#include "base/fchcnf.h"
#include "base/text.h"
#include "base/words.h"
#include "fixtures/file_bytes.h"
#include "fixtures/lock_helper_client.h"
#include "fixtures/register_checker.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "platform/surface_recording.h"
#include "register/data/patient_folders.h"
#include "register/data/reorder.h"
#include "register/windows/FchCad.h"
#include "register_fixture.h"
#include "report/engine/relat.h"

namespace lumeno::teste {
namespace {

class FichaJanelaTeste : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        NomeUsuario = "USUARIO1";
        FrmEditavel = -1;
        auto p = Pac(2, 42, "BRUNO COSTA");
        p.campos = [](RegCad& r) {
            r.Sexo = 7;
            r.Situ = "em tratamento   ";
            r.Stt[0] = "ZZ";
            r.Emal = "a@b.c";
        };
        Montar({Pac(1, 10, "ANA LIMA"), p});
        RCadPac = 2;
        NrCadPac = 42;
        NomePac = "BRUNO COSTA";
    }
    void TearDown() override {
        RCadPac = 0;
        FrmEditavel = 0;
        RegistroTeste::TearDown();
    }

    // Seven patients and slot 7's card (number 9), whose OK with number 3 failed at the number
    // index's move: a save its next OK makes again.
    std::unique_ptr<FchCad> FichaComOkFalhado() {
        EsvaziarDados();
        Montar({Pac(1, 1, "ANA LIMA"), Pac(2, 2, "BRUNO COSTA"), Pac(3, 4, "CARLA DIAS"), Pac(4, 5, "HELIO ALVES"),
                Pac(5, 6, "IARA MOTA"), Pac(6, 10, "JOAO REIS"), Pac(7, 9, "ZECA NUNES")});
        RCadPac = 7;
        auto f = std::make_unique<FchCad>();
        f->Txt[1]->setText("3");
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK"});
        ParadaTeste::FalharUmaVez(Mudanca::Gravar, 3);
        f->Ok->click();
        ParadaTeste::Desligar();
        return f;
    }
};

// TZCAD.FCH missing, empty or cut before its lists: the patient's stored situation and status
// codes that no list holds are shown as items of their own after the lists, and the card's OK
// keeps them in ZUVID.DAT; the blank item chosen clears them.
TEST_F(FichaJanelaTeste, StoredCodesNoListHoldsAreShownAndKept) {
    const QString fch = DirDados + "TZCAD.FCH";
    const struct {
        const char* caso;
        std::optional<QByteArray> bytes;
    } casos[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"cut after the situations", "Nova Consulta\r\n2\r\nNova Consulta\r\nEm Tratamento\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EsvaziarDados();
        auto p = Pac(2, 42, "BRUNO COSTA");
        p.campos = [](RegCad& r) {
            r.Situ = "ALTA";
            r.Stt[0] = "ZZ";
            r.Stt[7] = "Q1";
        };
        Montar({Pac(1, 10, "ANA LIMA"), p});
        QFile::remove(fch);
        if (c.bytes) GravarBytes(fch, *c.bytes);
        MsgTeste::Responder({});
        {
            FchCad f;
            EXPECT_TRUE(f.Txt[2]->isEnabled());
            EXPECT_EQ(f.Situ->currentText(), "ALTA");
            EXPECT_EQ(f.CbStt[1]->currentText(), "ZZ");
            EXPECT_EQ(f.CbStt[8]->currentText(), "Q1");
            EXPECT_EQ(f.CbStt[2]->currentIndex(), 0) << "a blank code stays the blank item";
            f.Txt[47]->setText("bruno@clinica");
            f.Ok->click();
            EXPECT_EQ(f.result(), QDialog::Accepted);
        }
        RegCad r = LerRegCad(2);
        EXPECT_EQ(RTrimBr(r.Emal), "bruno@clinica");
        EXPECT_EQ(RTrimBr(r.Situ), "ALTA");
        EXPECT_EQ(r.Stt[0], "ZZ");
        EXPECT_EQ(r.Stt[7], "Q1");
        {
            FchCad f;
            f.Situ->setCurrentIndex(0);
            f.CbStt[1]->setCurrentIndex(0);
            f.Ok->click();
        }
        r = LerRegCad(2);
        EXPECT_EQ(RTrimBr(r.Situ), "");
        EXPECT_EQ(TrimBr(r.Stt[0]), "");
        EXPECT_EQ(r.Stt[7], "Q1");
        EXPECT_EQ(MsgTeste::Registros().size(), 0u);
        MsgTeste::Limpar();
    }
}

TEST_F(FichaJanelaTeste, LoadShowsRecordByTheRules) {
    FchCad f;
    EXPECT_EQ(f.Txt[1]->text(), "42");
    EXPECT_EQ(f.Txt[2]->text(), "BRUNO COSTA");
    EXPECT_EQ(f.Sexo->currentText(), "F");  // byte 7 past the list: the last item
    EXPECT_EQ(f.Situ->currentText(), "Em Tratamento");
    // A stored code no status list holds: an item of its own after the list, kept.
    EXPECT_EQ(f.CbStt[1]->currentText(), "ZZ");
    EXPECT_EQ(f.CbStt[1]->currentIndex(), 1);
    EXPECT_TRUE(f.lSem->isHidden());  // photo flag clear
    EXPECT_TRUE(f.CntPaTpTra->text().isEmpty());
    // Typed capitals go to lower case.
    f.Txt[47]->clear();
    QTest::keyClicks(f.Txt[47], "AbC");
    EXPECT_EQ(f.Txt[47]->text(), "abc");
    // Leaving the birth date updates the age.
    f.Txt[4]->setText("01/01/2000");
    QFocusEvent sai(QEvent::FocusOut);
    QApplication::sendEvent(f.Txt[4], &sai);
    EXPECT_FALSE(f.CntPaIdade->text().isEmpty());
    // A click loads the photo: none, so the words show.
    QTest::mouseClick(f.Foto, Qt::LeftButton);
    EXPECT_FALSE(f.lSem->isHidden());
}

TEST_F(FichaJanelaTeste, SexByteAndTreatmentPanel) {
    struct Caso {
        uint8_t sexo;
        const char* mostrado;
    };
    for (const Caso& c : {Caso{0, ""}, Caso{1, "M"}, Caso{2, "F"}, Caso{7, "F"}}) {
        RegCad r = LerRegCad(2);
        r.Sexo = c.sexo;
        ASSERT_TRUE(GrvRegCad(2, r));
        FchCad f;
        EXPECT_EQ(f.Sexo->currentText().trimmed(), c.mostrado) << int(c.sexo);
        f.done(QDialog::Rejected);
    }
    FchCad f;
    // Colocação without Retirada runs to today; emptied, the panel empties.
    f.Txt[34]->setText("01/01/2020");
    QFocusEvent sai(QEvent::FocusOut);
    QApplication::sendEvent(f.Txt[34], &sai);
    EXPECT_FALSE(f.CntPaTpTra->text().isEmpty());
    f.Txt[34]->clear();
    QApplication::sendEvent(f.Txt[34], &sai);
    EXPECT_TRUE(f.CntPaTpTra->text().isEmpty());
}

TEST_F(FichaJanelaTeste, EscSavesAndLowerCaseStored) {
    FchCad f;
    f.Txt[47]->clear();
    QTest::keyClicks(f.Txt[47], "X@Y.Z");
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(RTrimBr(LerRegCad(2).Emal), "x@y.z");
    EXPECT_EQ(LerRegCad(2).User, "USUARIO1");
}

TEST_F(FichaJanelaTeste, ConsultOnlyDisablesAndWritesNothing) {
    FrmEditavel = 0;
    const QByteArray dat = Ler("ZUVID.DAT"), icd = Ler("ZUVID.ICD"), fre = Ler("ZUVID.FRE");
    FchCad f;
    EXPECT_FALSE(f.Txt[2]->isEnabled());
    EXPECT_FALSE(f.CbStt[8]->isEnabled());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(Ler("ZUVID.DAT"), dat);
    EXPECT_EQ(Ler("ZUVID.ICD"), icd);
    EXPECT_EQ(Ler("ZUVID.FRE"), fre);
}

// The same damaged number, the number map's read failing: the card tells the file's error and
// proposes no number.
TEST_F(FichaJanelaTeste, DamagedNumberWithTheMapUnreadableIsToldAndNoneProposed) {
    GrvNrCdReg(2, 100000);
    MsgTeste::Limpar();
    MsgTeste::Responder({"OK"});
    ParadaTeste::FalharLeitura(1, ParadaTeste::FalhaLeitura::ErroES,
                               [](const QString& arq) { return arq.endsWith("ZUVID.FRE", Qt::CaseInsensitive); });
    FchCad f;
    const bool falhou = ParadaTeste::LeituraFalhou();
    ParadaTeste::Desligar();
    ASSERT_TRUE(falhou);
    EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(ErroNr::ErroES), dir_ + "ZUVID.FRE"}));
    EXPECT_EQ(f.Txt[1]->text(), "0");
}

TEST_F(FichaJanelaTeste, DamagedNumberReplacedByAFreeOne) {
    GrvNrCdReg(2, 100000);
    // The proposal shows the hourglass while it reads the number map, and puts the pointer back.
    std::optional<Qt::CursorShape> ponteiro;
    SetObservadorTentativa([&](const QString& arq) {
        if (arq.endsWith("ZUVID.FRE") && !ponteiro)
            ponteiro = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    });
    FchCad f;
    SetObservadorTentativa(nullptr);
    EXPECT_EQ(ponteiro, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_GT(f.Txt[1]->text().toInt(), 0);
    EXPECT_LE(f.Txt[1]->text().toInt(), 99999);
    EXPECT_TRUE(f.Txt[2]->text().isEmpty());
    // Saved, the proposed number is registered: its place in the number index and its
    // entry in ZUVID.FRE.
    const int32_t nr = f.Txt[1]->text().toInt();
    f.Txt[2]->setText("BRUNO NOVO");
    OrdLista = IndNrCad;
    QTest::keyClick(&f, Qt::Key_Escape);
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(LerRegCad(2).NrCd, nr);
    const QByteArray fre = Ler("ZUVID.FRE");
    ASSERT_GE(fre.size(), 4 * nr);
    EXPECT_EQ(GetLE<int32_t>(fre.constData() + 4 * (nr - 1)), 2);
    int32_t pos = 0;
    int16_t achou = 0;
    LocIndNrCad(nr, IndNrCad, pos, achou);
    EXPECT_TRUE(achou);
    EXPECT_EQ(LerIndCad(IndNrCad, pos), 2);
    EXPECT_EQ(PosLista, pos);
    EXPECT_EQ(LerIndCad(IndNrCad, 0), 2);
}

// A save that cannot be written: the record refused (the disk full where it lies), or the
// name index refused once the record went in. Either way the register reads as before, the
// file error is told with its file and the card stays open with the edits; the next OK, the
// fault gone, saves and closes.
TEST_F(FichaJanelaTeste, AFailedWriteKeepsTheEditsAndTheRegisterAgreeing) {
    struct Caso {
        const char* falha;
        bool esc;
        const char* nome;
        int32_t nr;
        const char* erro;
        const char* arquivo;
        std::vector<int32_t> inm;  // once saved
    };
    const Caso casos[] = {
        {"record", false, "AARAO COSTA", 57, "Disco cheio", "ZUVID.DAT", {2, 1}},
        {"name index", true, "ZECA COSTA", 58, "Erro de acesso a um diretório/arquivo", "ZUVID.INM", {1, 2}},
    };
    const QStringList arquivos = {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.FRE"};
    OrdLista = IndNome;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falha);
        const std::vector<QByteArray> antes = Instantaneo(arquivos);
        FchCad f;
        f.Txt[1]->setText(QString::number(c.nr));
        f.Txt[2]->setText(c.nome);
        auto salvar = [&] {
            if (c.esc) QTest::keyClick(&f, Qt::Key_Escape);
            else f.Ok->click();
        };
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        {
            std::optional<LimiteEscrita> cheio;
            int fre = 0;
            if (std::string(c.falha) == "record") {
                cheio.emplace(2 * kTamRegCad);  // slot 2 is record 3
            } else {
                // The system refuses the name index from the number map's first write on, once
                // the save found every file it writes open to it: the map is written twice, the
                // new number marked and given back.
                SetObservadorTentativa([&](const QString& arq) {
                    if (!arq.endsWith("ZUVID.FRE", Qt::CaseInsensitive)) return;
                    if (++fre == 1) ParadaTeste::RecusarGravacao("ZUVID.INM");
                });
            }
            salvar();
            SetObservadorTentativa(nullptr);
            ParadaTeste::Desligar();
            if (std::string(c.falha) != "record") EXPECT_EQ(fre, 2);
        }
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.Txt[1]->text(), QString::number(c.nr));
        EXPECT_EQ(f.Txt[2]->text(), c.nome);
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(Linhas(0), (QStringList{QString::fromUtf8(c.erro), dir_ + c.arquivo}));
        Inalterados(arquivos, antes);

        salvar();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(LerRegCad(2).NrCd, c.nr);
        EXPECT_EQ(RTrimBr(LerRegCad(2).NomC), c.nome);
        EXPECT_EQ(LerIndTodo(IndNome), c.inm);
        EXPECT_EQ(PosLista, c.inm[0] == 2 ? 1 : 2);
        const QByteArray fre = Ler("ZUVID.FRE");
        ASSERT_GE(fre.size(), 4 * c.nr);
        EXPECT_EQ(GetLE<int32_t>(fre.constData() + 4 * (c.nr - 1)), 2);
    }
}

// A save whose name index fails once the number moved, with ZUVID.FRE refused or held at
// another workstation (Cancelar answered) from the map's k-th open on. The undo never leaves a
// number free in the map while a record holds it; a new number the map could not give back
// stays reserved, and the card says so with the map's file (and reason, when the system gave
// one).
TEST_F(FichaJanelaTeste, ASaveTakenBackNeverLeavesANumberFreeThatARecordHolds) {
    const struct {
        const char* caso;
        bool ocupado;  // held at another workstation, not refused
        int de;        // the map's open from which it is out of reach
        bool reservado;
    } casos[] = {
        {"refused from the second open", false, 2, true},
        {"refused from the third open", false, 3, false},
        {"held elsewhere from the second open", true, 2, true},
        {"held elsewhere from the third open", true, 3, false},
    };
    const QStringList arquivos = {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN"};
    const QString fre = dir_ + "ZUVID.FRE";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EsvaziarDados();
        Montar({Pac(1, 10, "ANA LIMA"), Pac(2, 42, "BRUNO COSTA")});
        const std::vector<QByteArray> antes = Instantaneo(arquivos);
        LockHelper h;
        if (c.ocupado) {
            QString motivo;
            ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
        }
        {
            FchCad f;
            f.Txt[1]->setText("57");
            f.Txt[2]->setText("AARAO COSTA");
            int aberturas = 0;
            SetObservadorTentativa([&](const QString& arq) {
                if (!arq.endsWith("ZUVID.FRE", Qt::CaseInsensitive) || ++aberturas != c.de) return;
                if (c.ocupado)
                    ASSERT_GT(NumeroDe(h.Abrir("RW", 4, fre)), 0);
                else
                    ParadaTeste::RecusarGravacao("ZUVID.FRE");
            });
            MsgTeste::Limpar();
            MsgTeste::Responder({"Cancelar", "Cancelar", "OK", "OK", "OK", "OK"});
            ParadaTeste::FalharArq("ZUVID.INM");
            f.Ok->click();
            ParadaTeste::Desligar();
            SetObservadorTentativa(nullptr);
            h.Matar();
            EXPECT_NE(f.result(), QDialog::Accepted);
            EXPECT_EQ(f.Txt[1]->text(), "57");

            // Every number a record holds is marked for its slot.
            const QByteArray mapa = Ler("ZUVID.FRE");
            auto dono = [&](int32_t nr) { return GetLE<int32_t>(mapa.constData() + 4 * (nr - 1)); };
            for (int32_t s = 1; s <= 2; ++s) EXPECT_EQ(dono(LerRegCad(s).NrCd), s) << "slot " << s;
            EXPECT_EQ(dono(57), c.reservado ? 2 : 0);
            Inalterados(arquivos, antes);
            QList<QStringList> vistas;
            for (const MsgRegistro& r : MsgTeste::Registros())
                if (!r.linhas.value(0).startsWith(QString::fromUtf8("O Cadastro de Pacientes está sendo alterado")))
                    vistas << r.linhas;
            QList<QStringList> esperadas{{MsgErroVB(ErroNr::ErroES), dir_ + "ZUVID.INM"}};
            if (c.reservado) {
                QStringList l;
                if (!c.ocupado) l << MsgErroVB(ErroNr::AcessoNegado);
                l << fre << QString::fromUtf8("O Nº Cadastro 57 ficou reservado.")
                  << QString::fromUtf8("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema.");
                esperadas << l;
            }
            EXPECT_EQ(vistas, esperadas);
            f.done(QDialog::Rejected);
        }
        // The re-ordering gives the reserved number back.
        MsgTeste::Limpar();
        MsgTeste::Responder({"ReOrdenar", "OK", "OK", "OK"});
        ASSERT_TRUE(ReOrdenarCad(nullptr));
        EXPECT_EQ(GetLE<int32_t>(Ler("ZUVID.FRE").constData() + 4 * 56), 0);
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
}

// Slot 7's card (number 1, last by name) saved with number 77 and a name that sorts first, while
// the disk fills from the save's 2nd, 3rd or 4th change on, or while only the number index and
// the record's putting back are refused. What the card says of 77 is what the files hold:
// reserved when the record kept 1 and only the map's mark stayed; the record's number when the
// record could not be put back, with its mark kept. The re-ordering then leaves slot 7 with the
// number the card named and frees 77 only when it was reserved.
TEST_F(FichaJanelaTeste, ASaveThatCannotPutTheRecordBackSaysWhatTheRecordHolds) {
    enum class Falha { DiscoCheio, SoRegistro };
    const struct {
        const char* caso;
        Falha falha;
        int64_t feitas;        // the changes let through before the disk fills
        const char* primeiro;  // the first file that failed
        int32_t erro;          // and why
        int32_t noRegistro;    // the number slot 7's record holds afterwards
    } casos[] = {
        {"disk full from the 2nd change", Falha::DiscoCheio, 1, "ZUVID.DAT", ErroNr::ErroES, 1},
        {"disk full from the 3rd change", Falha::DiscoCheio, 2, "ZUVID.ICD", ErroNr::ErroES, 77},
        {"disk full from the 4th change", Falha::DiscoCheio, 3, "ZUVID.INM", ErroNr::ErroES, 77},
        {"number index and the record's putting back refused", Falha::SoRegistro, 0, "ZUVID.ICD", ErroNr::AcessoNegado,
         77},
    };
    const QString fre = dir_ + "ZUVID.FRE";
    const QStringList reordenar = {QString::fromUtf8("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema.")};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EsvaziarDados();
        Montar({Pac(1, 2, "ANA LIMA"), Pac(2, 3, "BRUNO COSTA"), Pac(3, 4, "CARLA DIAS"), Pac(4, 5, "DANIEL ALVES"),
                Pac(5, 6, "EVA MOTA"), Pac(6, 7, "FABIO REIS"), Pac(7, 1, "GIL NUNES")});
        RCadPac = 7;
        NrCadPac = 1;
        NomePac = "GIL NUNES";
        {
            FchCad f;
            ASSERT_EQ(f.Txt[1]->text(), "1");
            f.Txt[1]->setText("77");
            f.Txt[2]->setText("AARAO NUNES");
            MsgTeste::Limpar();
            MsgTeste::Responder({"OK", "OK", "OK", "OK"});
            int aberturas = 0;
            if (c.falha == Falha::DiscoCheio) {
                ParadaTeste::PararApos(c.feitas);
            } else {
                // From the map's first open on (the checks before the first change found every
                // file open to writing): the number index refused, and the third write, the
                // record put back, failed.
                SetObservadorTentativa([&](const QString& arq) {
                    if (!arq.endsWith("ZUVID.FRE", Qt::CaseInsensitive) || ++aberturas != 1) return;
                    ParadaTeste::RecusarGravacao("ZUVID.ICD");
                    ParadaTeste::FalharUmaVez(Mudanca::Gravar, 3);
                });
            }
            f.Ok->click();
            ParadaTeste::Desligar();
            SetObservadorTentativa(nullptr);
            EXPECT_NE(f.result(), QDialog::Accepted);
            EXPECT_EQ(f.Txt[1]->text(), "77");

            EXPECT_EQ(LerRegCad(7).NrCd, c.noRegistro);
            // Every number a record holds is marked for its slot, 77 among them.
            const QByteArray mapa = Ler("ZUVID.FRE");
            auto dono = [&](int32_t nr) { return GetLE<int32_t>(mapa.constData() + 4 * (nr - 1)); };
            for (int32_t s = 1; s <= 7; ++s) EXPECT_EQ(dono(LerRegCad(s).NrCd), s) << "slot " << s;
            EXPECT_EQ(dono(77), 7);

            // The first failure with its file, then what the files hold.
            const RegistrosMsg& vistas = MsgTeste::Registros();
            ASSERT_GE(vistas.size(), 2u);
            EXPECT_EQ(vistas[0].linhas, (QStringList{MsgErroVB(c.erro), dir_ + c.primeiro}));
            QStringList dito;
            if (c.noRegistro == 77) {
                dito << MsgErroVB(ErroNr::ErroES) << dir_ + "ZUVID.DAT"
                     << QString::fromUtf8("O registro do paciente ficou com o Nº Cadastro 77.")
                     << QString::fromUtf8("A opção ReOrdenar mantém este Nº Cadastro no paciente.");
            } else {
                dito << MsgErroVB(ErroNr::ErroES) << fre << QString::fromUtf8("O Nº Cadastro 77 ficou reservado.")
                     << reordenar;
            }
            EXPECT_EQ(vistas[1].linhas, dito);
            // The register is called damaged only when the record could not be put back.
            EXPECT_EQ(vistas.size(), c.noRegistro == 77 ? 3u : 2u);
            if (c.noRegistro == 77 && vistas.size() == 3u) EXPECT_EQ(vistas[2].linhas.value(1), reordenar[0]);
            f.done(QDialog::Rejected);
        }
        // The re-ordering keeps the number the card named for slot 7.
        MsgTeste::Limpar();
        MsgTeste::Responder({"ReOrdenar", "OK", "OK", "OK"});
        ASSERT_TRUE(ReOrdenarCad(nullptr));
        EXPECT_EQ(LerRegCad(7).NrCd, c.noRegistro);
        EXPECT_EQ(GetLE<int32_t>(Ler("ZUVID.FRE").constData() + 4 * 76), c.noRegistro == 77 ? 7 : 0);
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
}

// Slot 7's card (number 9) saved with 77 and a new name while the disk fills from each of the
// save's changes on in turn, so that every write after it fails, its undo's included; then, the
// disk free again, OK with 77 or back to 9. The second OK saves and closes without a word, and
// leaves every index whole and in order (a move cut short lists the slot twice until then) and
// every number a record holds marked for it. Only the number the record held before, when it
// no longer holds it, may stay reserved for slot 7 until the re-ordering, as the failed save said.
TEST_F(FichaJanelaTeste, TheNextOkMendsASaveStoppedAtAnyOfItsChanges) {
    for (const char* segundo : {"77", "9"}) {
        for (int64_t k = 0;; ++k) {
            SCOPED_TRACE(std::string("then ") + segundo + ", the disk full after " + std::to_string(k) + " changes");
            ASSERT_LT(k, 40);
            EsvaziarDados();
            Montar({Pac(1, 2, "ANA LIMA"), Pac(2, 3, "BRUNO COSTA"), Pac(3, 4, "CARLA DIAS"), Pac(4, 12, "HELIO ALVES"),
                    Pac(5, 13, "IARA MOTA"), Pac(6, 14, "JOAO REIS"), Pac(7, 9, "GIL NUNES")});
            RCadPac = 7;
            FchCad f;
            f.Txt[1]->setText("77");
            f.Txt[2]->setText("ZULMIRA NOVA");
            MsgTeste::Limpar();
            MsgTeste::Responder({"OK", "OK", "OK"});
            ParadaTeste::PararApos(k);
            f.Ok->click();
            ParadaTeste::Desligar();
            if (f.result() == QDialog::Accepted) {
                // The map twice, the record, the number and name indexes (the surname's entry
                // stays where it is).
                EXPECT_GE(k, 5);
                break;
            }
            f.Txt[1]->setText(segundo);
            MsgTeste::Limpar();
            MsgTeste::Responder({"Corrigir"});
            f.Ok->click();
            EXPECT_EQ(f.result(), QDialog::Accepted);
            EXPECT_EQ(MsgTeste::Registros().size(), 0u) << Linhas(0).join(" / ").toStdString();
            EXPECT_EQ(LerRegCad(7).NrCd, QString(segundo).toInt());
            EXPECT_EQ(RTrimBr(LerRegCad(7).NomC), "ZULMIRA NOVA");
            const QString outro = segundo == std::string("77") ? "9" : "77";
            const QStringList resta = ProblemasCadastro(dir_);
            if (!resta.isEmpty())
                EXPECT_EQ(resta, QStringList{"ZUVID.FRE: number " + outro + " maps to 7, expected 0"});
            if (f.result() != QDialog::Accepted) f.done(QDialog::Rejected);
        }
    }
}

// Slot 7's card (number 9, between 6 and 10) saved with the free number 3 and a new name, each
// moving from the middle or the end of its index into the middle, while one of the save's writes fails in turn: that
// write alone, the disk full from it on, or one of the files it writes refused as read-only. After each the card stays
// open, the file and the reason told; no index lists a slot twice, and every index is as it was
// unless the register was called damaged with the re-ordering's advice. The next OK, the failure
// gone, saves and closes and leaves every index whole; the re-ordering leaves all consistent.
TEST_F(FichaJanelaTeste, ASaveIntoTheMiddleOfTheIndexesCutAtAnyWriteLeavesThemWhole) {
    const std::vector<mundo::PacienteMundo> mundo = {
        Pac(1, 1, "ANA LIMA"),    Pac(2, 2, "BRUNO COSTA"),  Pac(3, 4, "CARLA DIAS"),
        Pac(4, 5, "HELIO ALVES"), Pac(5, 6, "IARA MOTA"),    Pac(6, 10, "JOAO REIS"),
        Pac(7, 9, "ZECA NUNES"),  Pac(8, -12, "KARINA PAZ"), Pac(9, 0, "VELHO")};
    const QString reordenar = QString::fromUtf8("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema.");
    auto montar = [&] {
        EsvaziarDados();
        Montar(mundo);
        RCadPac = 7;
        NrCadPac = 9;
        NomePac = "ZECA NUNES";
    };
    auto indices = [] {
        std::vector<std::vector<int32_t>> v;
        for (int16_t t : {IndNrCad, IndNome, IndSobrenome, IndExcluidos, IndBloqueados}) v.push_back(LerIndTodo(t));
        return v;
    };
    auto editar = [](FchCad& f) {
        f.Txt[1]->setText("3");
        f.Txt[2]->setText("FELIPE MATOS");
        f.Txt[3]->setText("");
    };
    int64_t escritas = 0;
    {
        montar();
        FchCad f;
        editar(f);
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        ParadaTeste::PararApos(-1);
        f.Ok->click();
        escritas = ParadaTeste::Feitas();
        ParadaTeste::Desligar();
        ASSERT_EQ(f.result(), QDialog::Accepted);
        ASSERT_TRUE(CadastroConsistente(dir_));
        ASSERT_EQ(LerIndTodo(IndNrCad), (std::vector<int32_t>{1, 2, 7, 3, 4, 5, 6})) << "3 sorts into the middle";
        ASSERT_EQ(LerIndTodo(IndNome), (std::vector<int32_t>{1, 2, 3, 7, 4, 5, 6}));
        ASSERT_EQ(LerIndTodo(IndSobrenome), (std::vector<int32_t>{4, 2, 3, 1, 7, 5, 6}));
    }
    enum class Falha { SoEsta, DiscoCheioDaqui, SoLeitura };
    struct Corte {
        Falha falha;
        int64_t k;
        const char* arq;
    };
    std::vector<Corte> cortes;
    for (int64_t k = 1; k <= escritas; ++k) cortes.push_back({Falha::SoEsta, k, ""});
    for (int64_t k = 1; k <= escritas; ++k) cortes.push_back({Falha::DiscoCheioDaqui, k, ""});
    for (const char* a : {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.FRE"})
        cortes.push_back({Falha::SoLeitura, 0, a});
    int rodados = 0, danificados = 0;
    for (const Corte& c : cortes) {
        SCOPED_TRACE(std::string(c.falha == Falha::SoEsta            ? "that write alone fails"
                                 : c.falha == Falha::DiscoCheioDaqui ? "the disk full from that write on"
                                                                     : c.arq) +
                     ", write " + std::to_string(c.k) + " of " + std::to_string(escritas));
        montar();
        const auto antes = indices();
        {
            FchCad f;
            editar(f);
            MsgTeste::Limpar();
            MsgTeste::Responder({"OK", "OK", "OK", "OK", "OK"});
            if (c.falha == Falha::SoEsta) ParadaTeste::FalharUmaVez(Mudanca::Gravar, c.k);
            if (c.falha == Falha::DiscoCheioDaqui) ParadaTeste::PararApos(c.k - 1);
            if (c.falha == Falha::SoLeitura) ParadaTeste::RecusarGravacao(c.arq);
            f.Ok->click();
            ParadaTeste::Desligar();
            ++rodados;
            ASSERT_NE(f.result(), QDialog::Accepted);
            EXPECT_EQ(f.Txt[1]->text(), "3");
            ASSERT_GE(MsgTeste::Registros().size(), 1u);
            EXPECT_TRUE(Linhas(0).value(1).startsWith(dir_)) << Linhas(0).join(" / ").toStdString();
            bool reordenarDito = false;
            for (const MsgRegistro& r : MsgTeste::Registros())
                reordenarDito = reordenarDito || r.linhas.contains(reordenar);
            const auto agora = indices();
            for (const auto& v : agora) {
                std::vector<int32_t> o = v;
                std::sort(o.begin(), o.end());
                EXPECT_EQ(std::adjacent_find(o.begin(), o.end()), o.end()) << "a slot listed twice";
            }
            if (agora != antes) EXPECT_TRUE(reordenarDito) << "an index changed without a word";
            if (!ProblemasCadastro(dir_).isEmpty()) {
                EXPECT_TRUE(reordenarDito) << ProblemasCadastro(dir_).join(" / ").toStdString();
                ++danificados;
            }

            MsgTeste::Limpar();
            MsgTeste::Responder({"OK", "OK", "OK"});
            f.Ok->click();
            ASSERT_EQ(f.result(), QDialog::Accepted) << Linhas(0).join(" / ").toStdString();
            EXPECT_EQ(LerRegCad(7).NrCd, 3);
            EXPECT_EQ(RTrimBr(LerRegCad(7).NomC), "FELIPE MATOS");
            // Every index whole and in order; only 9, no longer the record's, may stay reserved.
            for (const QString& p : ProblemasCadastro(dir_)) EXPECT_EQ(p, "ZUVID.FRE: number 9 maps to 7, expected 0");
            EXPECT_EQ(LerIndTodo(IndNrCad), (std::vector<int32_t>{1, 2, 7, 3, 4, 5, 6}));
            EXPECT_EQ(LerIndTodo(IndNome), (std::vector<int32_t>{1, 2, 3, 7, 4, 5, 6}));
            EXPECT_EQ(LerIndTodo(IndSobrenome), (std::vector<int32_t>{4, 2, 3, 1, 7, 5, 6}));
        }
        MsgTeste::Limpar();
        MsgTeste::Responder({"ReOrdenar", "OK", "OK", "OK"});
        ASSERT_TRUE(ReOrdenarCad(nullptr));
        EXPECT_TRUE(CadastroConsistente(dir_));
        EXPECT_EQ(LerRegCad(7).NrCd, 3);
    }
    RecordProperty("stop_cases", rodados);
    RecordProperty("damaged_said", danificados);
}

// What a change cut short by an older program leaves beside a failed save's entries: a neighbour
// listed twice side by side with the count one too many and the slot missing (number index), or
// another slot listed twice apart (name index). The card's next OK lists the slot in its place
// and the neighbour once; the duplicate apart, which it cannot place, it calls damaged with the
// re-ordering's advice, and the re-ordering mends it.
TEST_F(FichaJanelaTeste, TheNextOkMendsANeighbourListedTwiceOrSaysSo) {
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "apart" : "side by side");
        {
            const std::unique_ptr<FchCad> ficha = FichaComOkFalhado();
            FchCad& f = *ficha;
            ASSERT_NE(f.result(), QDialog::Accepted);
            ASSERT_EQ(Linhas(0), (QStringList{MsgErroVB(ErroNr::ErroES), dir_ + "ZUVID.ICD"}));
            if (apart)
                GravarIndice("INM", {1, 2, 3, 4, 5, 6, 7, 2});
            else
                GravarIndice("ICD", {1, 2, 3, 3, 4, 5, 6});
            MsgTeste::Limpar();
            MsgTeste::Responder({"OK", "OK"});
            f.Ok->click();
            EXPECT_EQ(f.result(), QDialog::Accepted);
        }
        EXPECT_EQ(LerIndTodo(IndNrCad), (std::vector<int32_t>{1, 2, 7, 3, 4, 5, 6}));
        if (apart) {
            ASSERT_EQ(MsgTeste::Registros().size(), 1u);
            EXPECT_EQ(Linhas(0).value(1),
                      QString::fromUtf8("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema."));
            MsgTeste::Limpar();
            MsgTeste::Responder({"ReOrdenar", "OK", "OK", "OK"});
            ASSERT_TRUE(ReOrdenarCad(nullptr));
        } else {
            EXPECT_EQ(MsgTeste::Registros().size(), 0u) << Linhas(0).join(" / ").toStdString();
        }
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
}

// The same next OK, the surname index unreadable when it is looked over for a slot listed twice:
// the save holds, the file's error is told, and the register is called damaged, never whole.
TEST_F(FichaJanelaTeste, TheNextOkTellsAnIndexItCannotLookOverAndCallsTheRegisterDamaged) {
    // The failed OK, then the next one with the k-th read of the surname index failing (0: none);
    // the reads of that index the next OK made.
    const auto proximoOk = [&](int64_t k) {
        const std::unique_ptr<FchCad> ficha = FichaComOkFalhado();
        FchCad& f = *ficha;
        EXPECT_NE(f.result(), QDialog::Accepted);
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK", "OK"});
        ParadaTeste::FalharLeitura(k, ParadaTeste::FalhaLeitura::ErroES,
                                   [](const QString& arq) { return arq.endsWith("ZUVID.ISN", Qt::CaseInsensitive); });
        f.Ok->click();
        const int64_t leituras = ParadaTeste::Leituras();
        EXPECT_EQ(ParadaTeste::LeituraFalhou(), k > 0);
        ParadaTeste::Desligar();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        return leituras;
    };
    const int64_t leituras = proximoOk(0);
    EXPECT_EQ(MsgTeste::Registros().size(), 0u) << Linhas(0).join(" / ").toStdString();
    // Its last read of that index is the look for a slot listed twice.
    proximoOk(leituras);
    ASSERT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(ErroNr::ErroES), dir_ + "ZUVID.ISN"}));
    EXPECT_EQ(Linhas(1).value(0), QString::fromUtf8("O seu Cadastro de Pacientes provavelmente está danificado."));
    EXPECT_EQ(LerIndTodo(IndNrCad), (std::vector<int32_t>{1, 2, 7, 3, 4, 5, 6}));
    EXPECT_TRUE(CadastroConsistente(dir_));
}

// Slot 7's card (number 9, last by number, 4th of 7 by name) whose save failed once the record
// had taken the edits (the disk full from the save's 2nd or 3rd change on), the entries left where
// a search finds the patient's own: the card stays open, and
// the next OK, the disk free again, saves the record as a new save of what it now holds. The
// patient's own entries refuse nothing, and the old number is freed only as the record held it:
// going back to 9 frees 77, keeping 77 leaves 9 reserved until the re-ordering.
TEST_F(FichaJanelaTeste, TheNextOkAfterAFailedSaveIsJudgedByWhatTheRecordHolds) {
    const struct {
        const char* caso;
        const char *nr, *nome;  // the first save's edits, held by the record once it failed
        int64_t feitas;         // the changes let through before the disk fills
        const char* segundo;    // the number of the second OK
        QStringList resta;      // what the register holds out of step afterwards
    } casos[] = {
        {"the same number again", "77", "GIL NUNES", 2, "77", {"ZUVID.FRE: number 9 maps to 7, expected 0"}},
        {"the same new name again", "9", "ZULMIRA NOVA", 1, "9", {}},
        {"back to the old number", "77", "GIL NUNES", 2, "9", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EsvaziarDados();
        Montar({Pac(1, 2, "ANA LIMA"), Pac(2, 3, "BRUNO COSTA"), Pac(3, 4, "CARLA DIAS"), Pac(4, 5, "HELIO ALVES"),
                Pac(5, 6, "IARA MOTA"), Pac(6, 7, "JOAO REIS"), Pac(7, 9, "GIL NUNES")});
        RCadPac = 7;
        NrCadPac = 9;
        NomePac = "GIL NUNES";
        FchCad f;
        f.Txt[1]->setText(c.nr);
        f.Txt[2]->setText(c.nome);
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK", "OK"});
        ParadaTeste::PararApos(c.feitas);
        f.Ok->click();
        ParadaTeste::Desligar();
        ASSERT_NE(f.result(), QDialog::Accepted);
        ASSERT_EQ(LerRegCad(7).NrCd, QString(c.nr).toInt());
        ASSERT_EQ(RTrimBr(LerRegCad(7).NomC), c.nome);

        f.Txt[1]->setText(c.segundo);
        MsgTeste::Limpar();
        MsgTeste::Responder({"Corrigir"});
        f.Ok->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(MsgTeste::Registros().size(), 0u) << Linhas(0).join(" / ").toStdString();
        EXPECT_EQ(LerRegCad(7).NrCd, QString(c.segundo).toInt());
        EXPECT_EQ(RTrimBr(LerRegCad(7).NomC), c.nome);
        EXPECT_EQ(ProblemasCadastro(dir_), c.resta);
        if (f.result() != QDialog::Accepted) f.done(QDialog::Rejected);
    }
}

// Slot 7's card saved with 77 and a new name while the old number's freeing is refused and the
// register file, in that moment, can neither be written nor read (a folder in its place): the
// record keeps the edits, and what it holds cannot be told. 77's mark stays, the card says so
// with the register's file, and the undo moves no entry; once the file is back, the next OK saves
// the same edits, its own entries refusing neither the number nor the name.
TEST_F(FichaJanelaTeste, ARecordThatCannotBeReadBackKeepsTheNewNumbersMark) {
    Montar({Pac(1, 2, "ANA LIMA"), Pac(2, 3, "BRUNO COSTA"), Pac(3, 4, "CARLA DIAS"), Pac(4, 5, "DANIEL ALVES"),
            Pac(5, 6, "EVA MOTA"), Pac(6, 7, "FABIO REIS"), Pac(7, 9, "GIL NUNES")});
    RCadPac = 7;
    NrCadPac = 9;
    NomePac = "GIL NUNES";
    FecharArqsCad();  // the register opened at each use, as by a workstation that lost it
    const QString dat = dir_ + "ZUVID.DAT", guardado = dir_ + "ZUVID.DAT.GUARDADO";
    FchCad f;
    f.Txt[1]->setText("77");
    f.Txt[2]->setText("ZULMIRA NOVA");
    // The map's 1st open marks 77, its 2nd frees 9: that one is refused, and the register file
    // goes; the 3rd, giving 77 back, would be let through.
    int aberturas = 0;
    SetObservadorTentativa([&](const QString& arq) {
        if (!arq.endsWith("ZUVID.FRE", Qt::CaseInsensitive)) return;
        ++aberturas;
        if (aberturas == 2) {
            ParadaTeste::RecusarGravacao("ZUVID.FRE");
            ASSERT_TRUE(QFile::rename(dat, guardado));
            ASSERT_TRUE(QDir().mkdir(dat));
        } else if (aberturas == 3) {
            ParadaTeste::RecusarGravacao({});
        }
    });
    MsgTeste::Limpar();
    MsgTeste::Responder({"OK", "OK", "OK"});
    f.Ok->click();
    SetObservadorTentativa(nullptr);
    ParadaTeste::Desligar();
    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_TRUE(QDir().rmdir(dat));
    ASSERT_TRUE(QFile::rename(guardado, dat));

    EXPECT_EQ(LerRegCad(7).NrCd, 77);
    EXPECT_EQ(RTrimBr(LerRegCad(7).NomC), "ZULMIRA NOVA");
    EXPECT_EQ(GetLE<int32_t>(Ler("ZUVID.FRE").constData() + 4 * 76), 7);
    // No entry was placed by keys an unreadable register gives: the indexes follow the record.
    EXPECT_EQ(ProblemasCadastro(dir_), QStringList{"ZUVID.FRE: number 9 maps to 7, expected 0"});
    QList<QStringList> vistas;
    for (const MsgRegistro& r : MsgTeste::Registros()) vistas << r.linhas;
    const QString reordenar = QString::fromUtf8("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema.");
    ASSERT_EQ(vistas.size(), 3);
    EXPECT_EQ(vistas[0], (QStringList{MsgErroVB(ErroNr::AcessoNegado), dir_ + "ZUVID.FRE"}));
    EXPECT_EQ(vistas[1], (QStringList{MsgErroVB(ErroNr::AcessoNegado), dat,
                                      QString::fromUtf8("O Nº Cadastro 77 ficou reservado."), reordenar}));
    EXPECT_EQ(vistas[2].value(1), reordenar);

    // OK again while the register file still cannot be opened: its error, and the card stays
    // open with what it holds; an unreadable slot is not a patient deleted meanwhile.
    ASSERT_TRUE(QFile::rename(dat, guardado));
    ASSERT_TRUE(QDir().mkdir(dat));
    const QStringList indices = {"ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.FRE", "ZUVID.DEL"};
    const std::vector<QByteArray> antes = Instantaneo(indices);
    MsgTeste::Limpar();
    MsgTeste::Responder({"OK", "OK"});
    f.Ok->click();
    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(ErroNr::AcessoNegado), dat}));
    EXPECT_EQ(f.Txt[1]->text(), "77");
    EXPECT_EQ(f.Txt[2]->text(), "ZULMIRA NOVA");
    Inalterados(indices, antes);
    ASSERT_TRUE(QDir().rmdir(dat));
    ASSERT_TRUE(QFile::rename(guardado, dat));

    MsgTeste::Limpar();
    MsgTeste::Responder({"Corrigir"});
    f.Ok->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(MsgTeste::Registros().size(), 0u) << Linhas(0).join(" / ").toStdString();
    EXPECT_EQ(LerRegCad(7).NrCd, 77);
    // 9, which the record no longer held, stays reserved until the re-ordering.
    EXPECT_EQ(ProblemasCadastro(dir_), QStringList{"ZUVID.FRE: number 9 maps to 7, expected 0"});
    if (f.result() != QDialog::Accepted) f.done(QDialog::Rejected);
}

// A deletion stopped once it took the patient out of the number index (every change after the
// second fails) leaves number 4 with slot 3's record, and with ZUVID.FRE when the register has
// one. Slot 7's card saved with 4 is refused as a listed number is and writes nothing; the
// re-ordering then lists slot 3 with 4 again and gives no one another number.
TEST_F(FichaJanelaTeste, ANumberAStoppedDeletionStillHoldsIsRefused) {
    for (const bool comMapa : {true, false}) {
        SCOPED_TRACE(comMapa ? "with the number map" : "without the number map");
        EsvaziarDados();
        Montar({Pac(1, 2, "ANA LIMA"), Pac(2, 3, "BRUNO COSTA"), Pac(3, 4, "CARLA DIAS"), Pac(4, 5, "DANIEL ALVES"),
                Pac(5, 6, "EVA MOTA"), Pac(6, 7, "FABIO REIS"), Pac(7, 8, "GIL NUNES")});
        if (!comMapa) ASSERT_TRUE(QFile::remove(dir_ + "ZUVID.FRE"));
        OrdLista = IndNrCad;
        PosLista = 3;  // 2, 3, 4: slot 3
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK", "OK"});
        ParadaTeste::PararApos(2);
        MnArqExc_Click();
        ParadaTeste::Desligar();
        ASSERT_EQ(MsgTeste::Registros().back().linhas.value(0),
                  QString::fromUtf8("A exclusão do paciente não foi concluída."));
        ASSERT_EQ(LerRegCad(3).NrCd, 4);

        const QStringList arquivos = {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.FRE"};
        const std::vector<QByteArray> antes = Instantaneo(arquivos);
        RCadPac = 7;
        NrCadPac = 8;
        NomePac = "GIL NUNES";
        {
            FchCad f;
            f.Txt[1]->setText("4");
            MsgTeste::Limpar();
            MsgTeste::Responder({"Corrigir"});
            f.Ok->click();
            EXPECT_NE(f.result(), QDialog::Accepted) << "the card stays open to correct the number";
            ASSERT_EQ(MsgTeste::Registros().size(), 1u);
            EXPECT_EQ(Linhas(0), QStringList{QString::fromUtf8("O Nº Cadastro 4 já existe.")});
            Inalterados(arquivos, antes);
            f.done(QDialog::Rejected);
        }

        MsgTeste::Limpar();
        MsgTeste::Responder({"ReOrdenar", "OK", "OK", "OK"});
        ASSERT_TRUE(ReOrdenarCad(nullptr));
        for (int32_t s = 1; s <= 7; ++s) EXPECT_EQ(LerRegCad(s).NrCd, s + 1) << "slot " << s;
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
}

// ZUVID.FRE the system refuses to write (another user's, read-only): OK on the card tells the
// file error once, at once, with no question to repeat; the card stays open with its edits and
// nothing is written. Once the file can be written, OK saves.
TEST_F(FichaJanelaTeste, ANumberMapTheSystemRefusesIsToldOnceAndTheCardStaysOpen) {
    const QStringList arquivos = {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.FRE"};
    const std::vector<QByteArray> antes = Instantaneo(arquivos);
    FchCad f;
    f.Txt[1]->setText("57");
    int tentativas = 0;
    SetObservadorTentativa([&](const QString& arq) {
        if (arq.endsWith("ZUVID.FRE")) ++tentativas;
    });
    MsgTeste::Responder({"OK", "OK"});
    ParadaTeste::RecusarGravacao("ZUVID.FRE");
    f.Ok->click();
    ParadaTeste::Desligar();
    SetObservadorTentativa(nullptr);
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Txt[1]->text(), "57");
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{QString::fromUtf8("Erro de acesso a um diretório/arquivo"), dir_ + "ZUVID.FRE"}));
    EXPECT_EQ(tentativas, 1);
    Inalterados(arquivos, antes);

    f.Ok->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(LerRegCad(2).NrCd, 57);
    EXPECT_TRUE(CadastroConsistente(dir_));
}

// A register file the save writes after its first change, refused by the system (another
// user's, read-only): OK tells that file and the reason before anything is written, and the
// card stays open with its edits. Once the file can be written, OK saves.
TEST_F(FichaJanelaTeste, ARegisterFileTheSystemRefusesStopsTheSaveBeforeAnyChange) {
    const struct {
        const char* arquivo;
        const char* nr;
        const char* nome;
    } casos[] = {
        {"ZUVID.ICD", "57", "BRUNO COSTA"},
        {"ZUVID.INM", "42", "AARAO COSTA"},
        {"ZUVID.ISN", "42", "BRUNO ALVES"},
        {"ZUVID.DAT", "57", "BRUNO COSTA"},
    };
    const QStringList arquivos = {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.FRE"};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        EsvaziarDados();
        Montar({Pac(1, 10, "ANA LIMA"), Pac(2, 42, "BRUNO COSTA")});
        const std::vector<QByteArray> antes = Instantaneo(arquivos);
        // Opened as the program opens a register it may only read.
        ParadaTeste::RecusarGravacao(c.arquivo);
        ASSERT_TRUE(AbrirArqsCad());
        FchCad f;
        f.Txt[1]->setText(c.nr);
        f.Txt[2]->setText(c.nome);
        f.Txt[3]->clear();  // the surname follows the name
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK", "OK"});
        f.Ok->click();
        ParadaTeste::Desligar();
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.Txt[2]->text(), c.nome);
        QList<QStringList> vistas;
        for (const MsgRegistro& r : MsgTeste::Registros()) vistas << r.linhas;
        EXPECT_EQ(vistas, (QList<QStringList>{{MsgErroVB(ErroNr::AcessoNegado), dir_ + c.arquivo}}));
        Inalterados(arquivos, antes);

        ASSERT_TRUE(AbrirArqsCad());
        f.Ok->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(LerRegCad(2).NrCd, QString(c.nr).toInt());
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
}

TEST_F(FichaJanelaTeste, PrintoutPiecesAndLines) {
    FchCad f;
    struct Caso {
        int idx;
        int larg;
    };
    for (const Caso& c : {Caso{2, 40}, Caso{1, 7}, Caso{4, 12}, Caso{9, 17}, Caso{18, 4}})
        EXPECT_EQ(f.TxTex(c.idx).size(), c.larg) << c.idx;
    const QStringList l = f.LinhasImpressao();
    ASSERT_EQ(l.size(), 13);
    EXPECT_EQ(l[0], QString::fromUtf8("Nº do Cadastro: 42     Nome do Paciente: ") + AjustTam("BRUNO COSTA", 40));
}

TEST_F(FichaJanelaTeste, KeysOfTheCard) {
    struct Caso {
        int16_t editavel;
        int tecla;
        bool engolida;
    };
    const Caso casos[] = {{0, 113, true}, {0, 116, true}, {0, 119, true}, {0, 120, false},
                          {-1, 113, false}, {-1, 119, false}};
    for (const Caso& c : casos) {
        FrmEditavel = c.editavel;
        FchCad f;
        int code = c.tecla, shift = 0;
        f.Form_KeyDown(code, shift);
        EXPECT_EQ(code == 0, c.engolida) << c.editavel << " " << c.tecla;
        f.done(QDialog::Rejected);
    }
    FrmEditavel = -1;
    FchCad f;
    // F10 asks the print question; Ctrl+K opens the calculator once.
    MsgTeste::Responder({"Cancelar"});
    QTest::keyClick(&f, Qt::Key_F10);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), "Imprimir Ficha de Cadastro");
    int calculadoras = 0;
    ModalTeste::Enfileirar([&](QDialog& d) {
        if (dynamic_cast<UtlCal*>(&d)) ++calculadoras;
        d.reject();
    });
    QTest::keyClick(f.Txt[2], Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(calculadoras, 1);
    EXPECT_EQ(f.result(), 0) << "the card stays open";
    ModalTeste::Limpar();
}

TEST_F(FichaJanelaTeste, MasksAndCountryLabels) {
    LblCPF = "RUT";
    LblCEP = "CP";
    FchCad f;
    LblCPF = "CPF";
    LblCEP = "CEP";
    EXPECT_EQ(f.Lb[9]->text(), "RUT");
    EXPECT_EQ(f.Lb[19]->text(), "CP");
    EXPECT_EQ(f.Lb[23]->text(), "CP");
    EXPECT_TRUE(f.LinhasImpressao()[4].startsWith("RUT: "));
    EXPECT_EQ(f.Txt[9]->Tag, "P15");
    // The number box takes digits only.
    f.Txt[1]->clear();
    QTest::keyClicks(f.Txt[1], "4x2");
    EXPECT_EQ(f.Txt[1]->text(), "42");
    // A text box stops at its width.
    f.Txt[18]->clear();
    QTest::keyClicks(f.Txt[18], "SPX");
    EXPECT_EQ(f.Txt[18]->text(), "SP");
    // Leaving a wrong CPF tells the user.
    f.Txt[9]->setText("123");
    MsgTeste::Limpar();
    MsgTeste::Responder({"OK"});
    QFocusEvent sai(QEvent::FocusOut);
    QApplication::sendEvent(f.Txt[9], &sai);
    EXPECT_EQ(MsgTeste::Registros().size(), 1u);
}

TEST_F(FichaJanelaTeste, DoubleClickLoadsThePhotoThenOpensTheImageWindow) {
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(GetArqPac(2, 1, "BMP"), "BMP"));
    FchCad f;
    ASSERT_FALSE(f.Foto->HasImage());
    int aberturas = 0;
    bool fotoAntes = false;
    Qt::CursorShape naFoto = Qt::ArrowCursor;
    RegistrarJanela("FchImg", [&](QWidget* pai) {
        ++aberturas;
        fotoAntes = f.Foto->HasImage();
        naFoto = f.Foto->cursor().shape();
        auto d = std::make_unique<QDialog>(pai);
        d->setObjectName("FchImg");
        return d;
    });
    ModalTeste::FecharSemAcao(true);
    QTest::mouseDClick(f.Foto, Qt::LeftButton);
    ModalTeste::FecharSemAcao(false);
    RemoverRegistroJanela("FchImg");
    ReiniciarPilhaForms();
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(fotoAntes);
    EXPECT_TRUE(f.lSem->isHidden());
    // The hourglass over the photo while the image window is open; after, no hourglass anywhere.
    EXPECT_EQ(naFoto, Qt::WaitCursor);
    EXPECT_EQ(f.Foto->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The record definition with long status titles and own observation captions.
void GravarTzcad(const QString& dir) {
    QStringList l{"Nova Consulta", "2", "Nova Consulta", "Em Tratamento", "3", "1"};
    for (int i = 0; i < 8; ++i) l << "x";
    for (int k = 1; k <= 8; ++k)
        l << (k == 1 ? QString("Ortodontia Corretiva Prolongada") : QStringLiteral("Fase %1").arg(k)) << ""
          << "1" << "01" << "Um";
    for (const char* o : {"Alergias", "Medicamentos", "Observ3", "Observ4"}) l << o << "";
    QFile f(dir + "TZCAD.FCH");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ToCp1252(l.join("\r\n") + "\r\n"));
}

QString TextoPdf(const QString& arq) {
    QProcess p;
    p.start("pdftotext", {"-layout", arq, "-"});
    if (!p.waitForFinished(20000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class FichaImpressaoTeste : public FichaJanelaTeste {
protected:
    void SetUp() override {
        FichaJanelaTeste::SetUp();
        ASSERT_TRUE(prog_.isValid());
        antigoProg_ = DirProg;
        DirProg = prog_.path() + "/";
        LetraTerminal = "A";
        MostrarCnfPrn3 = nullptr;
    }
    void TearDown() override {
        MostrarCnfPrn3 = nullptr;
        ImpressoraTeste::Restaurar();
        SaidaRelat = 0;
        PrnTwipsX = PrnTwipsY = 0;
        DirProg = antigoProg_;
        FichaJanelaTeste::TearDown();
    }
    // A 640 x 480 picture 1 for the patient of slot 2.
    void GravarFoto() {
        QImage img(640, 480, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        ASSERT_TRUE(img.save(GetArqPac(2, 1, "JPG"), "JPG"));
    }
    QTemporaryDir prog_;
    QString antigoProg_;
};

TEST_F(FichaImpressaoTeste, QuestionCancelAndConfigure) {
    SurfaceGravacao& rec = ImpressoraTeste::UsarGravacao();
    LerDimImpressora();
    FchCad f;
    int configuracoes = 0;
    MostrarCnfPrn3 = [&] { ++configuracoes; };
    MsgTeste::Responder({"Cancelar"});
    f.Im_Click();
    EXPECT_TRUE(rec.Ops().empty());
    EXPECT_EQ(rec.Trabalhos(), 0);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), "Imprimir Ficha de Cadastro");
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "7");
    EXPECT_EQ(MsgTeste::Registros()[0].botoes.join(","), "Impr.s/SAD,Cancelar,Configurar");
    // Configurar shows the printer window and asks again, as often as chosen.
    MsgTeste::Limpar();
    MsgTeste::Responder({"Configurar", "Configurar", "Impr.s/SAD"});
    f.Im_Click();
    EXPECT_EQ(configuracoes, 2);
    EXPECT_EQ(MsgTeste::Registros().size(), 3u);
    EXPECT_EQ(rec.Trabalhos(), 1);
    // Without a printer the engine says so and nothing is printed.
    const int feitos = rec.Trabalhos();
    EXPECT_EQ(feitos, 1);
    ImpressoraTeste::SemImpressora();
    PrnTwipsX = PrnTwipsY = 0;
    MsgTeste::Limpar();
    MsgTeste::Responder({"Impr.s/SAD", "OK", "OK"});
    f.Im_Click();
    EXPECT_GE(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(SaidaRelat, 0);
    auto* vazio = dynamic_cast<SurfaceGravacao*>(&Printer());
    ASSERT_NE(vazio, nullptr);
    EXPECT_TRUE(vazio->DoTipo(OpGravada::Texto).empty());
    EXPECT_EQ(vazio->Trabalhos(), 0);
}

TEST_F(FichaImpressaoTeste, PhotoLandsInItsBoxAndLinesStayTheSame) {
    SurfaceGravacao& rec = ImpressoraTeste::UsarGravacao();
    LerDimImpressora();
    GravarFoto();
    auto textos = [&] {
        QStringList t;
        for (const OpGravada& o : rec.DoTipo(OpGravada::Texto)) t << o.texto;
        return t;
    };
    FchCad f;
    MsgTeste::Responder({"Impr.s/SAD"});
    f.Im_Click();  // photo flag clear, not clicked: no photo
    EXPECT_TRUE(rec.DoTipo(OpGravada::Imagem).empty());
    const QStringList semFoto = textos();
    ASSERT_FALSE(semFoto.isEmpty());
    rec.LimparOps();
    QTest::mouseClick(f.Foto, Qt::LeftButton);
    ASSERT_TRUE(f.Foto->HasImage());
    MsgTeste::Responder({"Impr.s/SAD"});
    f.Im_Click();
    const auto imgs = rec.DoTipo(OpGravada::Imagem);
    ASSERT_EQ(imgs.size(), 1u);
    EXPECT_EQ(textos(), semFoto);
    float esq, topo, larg, base, me, md, ms, mi;
    GetAreaCorpo(esq, topo, larg, base);
    GetMargens(me, md, ms, mi);
    const double px = 567.0 / PrnTwipsX;  // device pixels a centimetre
    const double boxEsq = larg / 567.0 + me - 4.3, boxTopo = topo / 567.0 + ms + 1.1;
    const QRectF r = imgs[0].ret;
    EXPECT_NEAR(r.left(), px * boxEsq, 1.0);
    EXPECT_NEAR(r.top(), px * (boxTopo + 0.85), 1.0);
    EXPECT_NEAR(r.width(), px * 3.6, 1.0);
    EXPECT_NEAR(r.height(), px * 2.7, 1.0);
    EXPECT_EQ(imgs[0].pagina, 1);
}

TEST_F(FichaImpressaoTeste, PdfThroughTheReportEngine) {
    GravarTzcad(dir_);
    QTemporaryDir pdf;
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
    ImpressoraTeste::Restaurar();
    PrnTwipsX = PrnTwipsY = 0;
    FchCad f;
    f.Txt[8]->setText("EDITADO");
    f.Txt[2]->setText("OUTRO NOME");  // the title keeps the opening name
    MsgTeste::Responder({"Impr.s/SAD"});
    f.Im_Click();
    Printer().EndDoc();
    const QStringList arqs = QDir(pdf.path()).entryList({"*.pdf", "*.PDF"}, QDir::Files);
    qunsetenv("LUMENO_PRINT_TO");
    ImpressoraTeste::Restaurar();
    ASSERT_EQ(arqs.size(), 1) << MsgTeste::Registros().size();
    const QString txt = TextoPdf(pdf.path() + "/" + arqs[0]);
    for (const char* t : {"FICHA DE CADASTRO", "Pag: 1", "Nome: BRUNO COSTA", "Nº.Cad: 42", "EDITADO",
                          "Ocupação: ", "Sobrenome: ", "Alergias: ", "Medicamentos:", "Ortodontia Corretiva Pro",
                          "Fase 8", "FICHA DE CONTROLE DE DOCUMENTAÇÃO"})
        EXPECT_TRUE(txt.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(txt.contains("Ortodontia Corretiva Prol")) << "status titles fitted to 24";
    EXPECT_FALSE(txt.contains("Fase 8:"));
    EXPECT_FALSE(txt.contains("Nome: OUTRO NOME"));
}

}  // namespace
}  // namespace lumeno::teste
