/*
 * Checks what saving an edited patient card leaves on disk: the record, the indexes, the map from
 * number to slot, and also the messages and whether the card closes. The tests load a card from a
 * small register, edit it, hand it with its slot to SalvarFicha and read the files back. Several
 * compare whole files with copies taken beforehand, so a stray write shows. Two tests use the
 * first attempt at the index lock to change the register in between, as another workstation would.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "base/binfields.h"
#include "base/text.h"
#include "register/data/free_numbers.h"
#include "register/data/patient_record.h"
#include "register/windows/fchcad_save.h"
#include "register_fixture.h"

namespace lumeno::teste {
namespace {

// The four patients sort differently in each list: by number the slots run 1, 4, 2, 3, by name 1,
// 2, 3, 4 and by surname 4, 2, 3, 1.
class SalvarFichaTeste : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        NomeUsuario = "USUARIO1";
        OrdLista = 0;
        PosLista = 0;
        MontarMundo();
    }
    void MontarMundo() {
        Montar({Pac(1, 10, "ANA LIMA"), Pac(2, 120, "BRUNO COSTA"), Pac(3, 200, "CARLA DIAS"),
                Pac(4, 30, "DANIEL ALVES")});
    }
    void TearDown() override {
        NomeUsuario.clear();
        RegistroTeste::TearDown();
    }
    // The card of a slot as loaded.
    EstadoFicha Carregar(int32_t slot) {
        EstadoFicha f;
        f.reg = LerRegCad(slot);
        // The values as loaded are kept beside the editable record, so the save can tell what
        // changed and name the patient by the old data.
        f.NrCadAnt = f.reg.NrCd;
        f.NomeAnt = RTrimBr(f.reg.NomC);
        f.SobrAnt = RTrimBr(f.reg.Sobr);
        return f;
    }
    int32_t Fre(int32_t nr) {
        const QByteArray b = Ler("ZUVID.FRE");
        // Entry nr is a little-endian 32-bit slot at byte 4 * (nr - 1), so number 57 sits at bytes
        // 224 to 227. A map that is missing or too short gives -1, which differs from 0, a free
        // number.
        return b.size() >= 4 * nr ? GetLE<int32_t>(b.constData() + 4 * (nr - 1)) : -1;
    }
    std::vector<int32_t> Ind(int16_t tipo) { return LerIndTodo(tipo); }
};

TEST_F(SalvarFichaTeste, NumberChangeMovesEntryAndMap) {
    for (int16_t ordem : {IndNrCad, IndNome}) {
        SCOPED_TRACE(ordem);
        OrdLista = ordem;
        PosLista = 99;
        const int32_t de = ordem == IndNrCad ? 120 : 57;
        const int32_t para = ordem == IndNrCad ? 57 : 120;
        EstadoFicha f = Carregar(2);
        f.reg.NrCd = para;
        EXPECT_EQ(SalvarFicha(f, 2), FimFicha::Fecha);
        EXPECT_EQ(Fre(de), 0);
        EXPECT_EQ(Fre(para), 2);
        EXPECT_EQ(LerRegCad(2).NrCd, para);
        if (ordem == IndNrCad) {
            EXPECT_EQ(Ind(IndNrCad), (std::vector<int32_t>{1, 4, 2, 3}));
            // The numbers now run 10, 30, 57, 200, which puts slot 2 third. Only the list in view
            // has its position updated; in name order nothing moved, so 99 stays.
            EXPECT_EQ(PosLista, 3);
        } else {
            EXPECT_EQ(Ind(IndNrCad), (std::vector<int32_t>{1, 4, 2, 3}));
            EXPECT_EQ(PosLista, 99);
        }
    }
}

// The number map cannot be written: the save says so, takes the record back and keeps the card
// open; the number, the lists and the map stay as they were.
TEST_F(SalvarFichaTeste, ANumberMapThatCannotBeWrittenTakesTheSaveBack) {
    const QByteArray dat = Ler("ZUVID.DAT"), icd = Ler("ZUVID.ICD"), inm = Ler("ZUVID.INM"), fre = Ler("ZUVID.FRE");
    EstadoFicha f = Carregar(2);
    f.reg.NrCd = 57;
    f.reg.NomC = "BRUNA COSTA";
    MsgTeste::Responder({"OK", "OK"});
    ParadaTeste::FalharArq("ZUVID.FRE");
    const FimFicha fim = SalvarFicha(f, 2);
    // Switched off before the first ASSERT, which could leave the test with the failure still
    // armed.
    ParadaTeste::Desligar();
    EXPECT_EQ(fim, FimFicha::Fica);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(ErroNr::ErroES), dir_ + "ZUVID.FRE"}));
    // Slot 2 starts at 2 * kTamRegCad because the first record holds the header. The comparison
    // stops at byte 806, where the user name begins, so the user stamp is left out of it.
    EXPECT_EQ(Ler("ZUVID.DAT").mid(2 * kTamRegCad, 806), dat.mid(2 * kTamRegCad, 806));
    EXPECT_EQ(Ler("ZUVID.ICD"), icd);
    EXPECT_EQ(Ler("ZUVID.INM"), inm);
    EXPECT_EQ(Ler("ZUVID.FRE"), fre);
}

TEST_F(SalvarFichaTeste, NothingChangedRewritesRecordWithUserOnly) {
    const QByteArray icd = Ler("ZUVID.ICD"), inm = Ler("ZUVID.INM"), isn = Ler("ZUVID.ISN");
    const QByteArray antes = Ler("ZUVID.DAT");
    EstadoFicha f = Carregar(3);
    ASSERT_EQ(SalvarFicha(f, 3), FimFicha::Fecha);
    EXPECT_EQ(Ler("ZUVID.ICD"), icd);
    EXPECT_EQ(Ler("ZUVID.INM"), inm);
    EXPECT_EQ(Ler("ZUVID.ISN"), isn);
    const QByteArray depois = Ler("ZUVID.DAT");
    const int base = 3 * kTamRegCad;  // slot 3 is record 4
    EXPECT_EQ(depois.mid(base + 806, 8), QByteArray("USUARIO1"));
    QByteArray esperado = antes;
    // The expected file is the old one with just the eight user bytes replaced, so a change
    // anywhere else fails the test.
    esperado.replace(base + 806, 8, "USUARIO1");
    EXPECT_EQ(depois, esperado);
}

TEST_F(SalvarFichaTeste, EmptySurnameDerivedAndIndexed) {
    OrdLista = IndSobrenome;
    EstadoFicha f = Carregar(1);
    f.reg.NomC = "MARIA DA SILVA";
    // An empty surname is filled from the last word of the name before it is indexed; left empty,
    // it would not sort after DIAS.
    f.reg.Sobr = "";
    ASSERT_EQ(SalvarFicha(f, 1), FimFicha::Fecha);
    EXPECT_EQ(RTrimBr(LerRegCad(1).Sobr), "SILVA");
    // Surnames: ALVES (4), COSTA (2), DIAS (3), SILVA (1)
    EXPECT_EQ(Ind(IndSobrenome), (std::vector<int32_t>{4, 2, 3, 1}));
    EXPECT_EQ(PosLista, 4);
    EXPECT_EQ(Ind(IndNome), (std::vector<int32_t>{2, 3, 4, 1}));
}

TEST_F(SalvarFichaTeste, CaseOnlyNameChangeAsksNothingAndMovesEntry) {
    EstadoFicha f = Carregar(3);
    f.reg.NomC = "Carla Dias";
    ASSERT_EQ(SalvarFicha(f, 3), FimFicha::Fecha);
    EXPECT_TRUE(MsgTeste::Registros().empty());
    EXPECT_EQ(RTrimBr(LerRegCad(3).NomC), "Carla Dias");
    EXPECT_EQ(Ind(IndNome).size(), 4u);
}

TEST_F(SalvarFichaTeste, NameChangeAloneResortsSurnameIndex) {
    // Two patients of one surname: the name decides the ISN order.
    EstadoFicha a = Carregar(1);
    a.reg.NomC = "ANA DIAS";
    a.reg.Sobr = "DIAS";
    ASSERT_EQ(SalvarFicha(a, 1), FimFicha::Fecha);
    EXPECT_EQ(Ind(IndSobrenome), (std::vector<int32_t>{4, 2, 1, 3}));
    EstadoFicha c = Carregar(3);
    c.reg.NomC = "ABEL DIAS";
    ASSERT_EQ(SalvarFicha(c, 3), FimFicha::Fecha);
    // The surname did not change, but ABEL sorts before ANA, so slot 3 must move ahead of slot 1.
    // A save that resorted on a changed surname alone would leave 1 before 3.
    EXPECT_EQ(Ind(IndSobrenome), (std::vector<int32_t>{4, 2, 3, 1}));
}

TEST_F(SalvarFichaTeste, EmptyNumberFailsRangeCheck) {
    const QByteArray antes = Ler("ZUVID.DAT");
    MsgTeste::Responder({"Corrigir"});
    EstadoFicha f = Carregar(2);
    f.reg.NrCd = 0;
    EXPECT_EQ(SalvarFicha(f, 2), FimFicha::Fica);
    ASSERT_FALSE(MsgTeste::Registros().empty());
    EXPECT_EQ(Linhas(0).value(0), QString::fromUtf8("Nº Cadastro [0] fora do limite."));
    EXPECT_EQ(Ler("ZUVID.DAT"), antes);
}

TEST_F(SalvarFichaTeste, SlotBelowOneWritesNothing) {
    const QByteArray antes = Ler("ZUVID.DAT"), icd = Ler("ZUVID.ICD");
    EstadoFicha f = Carregar(2);
    f.reg.NrCd = 57;
    // Fecha means only that the card closes, not that the data was saved. The new number gives the
    // save something to write, so the unchanged files prove that it stopped at the slot.
    EXPECT_EQ(SalvarFicha(f, 0), FimFicha::Fecha);
    EXPECT_EQ(Ler("ZUVID.DAT"), antes);
    EXPECT_EQ(Ler("ZUVID.ICD"), icd);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{QString::fromUtf8("O seu Cadastro de Pacientes provavelmente está danificado."),
                                      QString::fromUtf8("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema."),
                                      QString::fromUtf8("Em caso de dúvida, telefone para Korvane.")}));
}

TEST_F(SalvarFichaTeste, ConsultOnlyWritesNothing) {
    const QByteArray dat = Ler("ZUVID.DAT"), icd = Ler("ZUVID.ICD"), fre = Ler("ZUVID.FRE");
    EstadoFicha f = Carregar(2);
    // The flag is looked at ahead of the validation, so the invalid number raises no message and
    // the card just closes.
    f.Editavel = false;
    f.reg.NrCd = 0;  // would fail every check
    EXPECT_EQ(SalvarFicha(f, 2), FimFicha::Fecha);
    EXPECT_TRUE(MsgTeste::Registros().empty());
    EXPECT_EQ(Ler("ZUVID.DAT"), dat);
    EXPECT_EQ(Ler("ZUVID.ICD"), icd);
    EXPECT_EQ(Ler("ZUVID.FRE"), fre);
}

// Another workstation takes 57 between the checks and the lock: it registers it, or its
// inclusion stops with the number marked in the map (when the register has one) and held by
// the new record, before any index lists it.
TEST_F(SalvarFichaTeste, NumberTakenMeanwhileIsRefusedUnderTheLock) {
    // An inclusion cut off halfway: slot 5 has its record, is counted in the total and is marked
    // in the map, but no index lists it. A check that searched the number index alone would take
    // 57 as free.
    const auto inclusaoParada = [] {
        RegCad r;
        r.NomC = "NOVO";
        r.NrCd = 57;
        GrvNrCadFre(57, 5);
        GrvTotalCad(5);
        GrvRegCad(5, r);
    };
    const struct {
        const char* caso;
        std::function<void()> outro;
        int32_t dono;  // in the map; -1: no map
    } casos[] = {
        {"registered",
         [] {
             GrvNrCdReg(4, 57);  // 30 becomes 57: the number order stays
             GrvNrCadFre(30, 0);
             GrvNrCadFre(57, 4);
         },
         4},
        {"an inclusion stopped before the indexes", inclusaoParada, 5},
        {"an inclusion stopped before the indexes, no number map", inclusaoParada, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EsvaziarDados();
        MontarMundo();
        // GrvNrCadFre does not create a missing map, so in this case the record in slot 5 is the
        // sole trace of the number.
        if (c.dono < 0) ASSERT_TRUE(QFile::remove(dir_ + "ZUVID.FRE"));
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        bool feito = false;
        SetObservadorTentativa([&](const QString& arq) {
            // The first attempt at the index lock marks the moment after the checks and before the
            // lock is held. feito is set before outro runs, so attempts made by its own calls do
            // not start it again.
            if (feito || !arq.endsWith("ZUVID.LKI", Qt::CaseInsensitive)) return;
            feito = true;
            c.outro();
        });
        const QByteArray dat2 = LerRegCad(2).grv();
        EstadoFicha f = Carregar(2);
        f.reg.NrCd = 57;
        EXPECT_EQ(SalvarFicha(f, 2), FimFicha::Fica);
        // The observer refers to locals of this pass, so it is removed before they go out of
        // scope.
        SetObservadorTentativa(nullptr);
        ASSERT_TRUE(feito);
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(Linhas(0).value(0), QString::fromUtf8("O Nº Cadastro 57 já existe."));
        EXPECT_EQ(LerRegCad(2).grv(), dat2);
        EXPECT_EQ(Fre(57), c.dono);
        EXPECT_EQ(Fre(120), c.dono < 0 ? -1 : 2);
        // The lock was released.
        int16_t nr = 0;
        EXPECT_TRUE(AbrirTravaInd(nr));
        FecharTravaInd(nr);
    }
}

// Another workstation frees the card's slot between the checks and the lock: what the card
// holds has nowhere to go, and nothing is written.
TEST_F(SalvarFichaTeste, SlotFreedMeanwhileIsNeverWritten) {
    struct Caso {
        const char* nome;
        bool zerar, listarDel, tirarDosIndices;
    };
    // A full deletion leaves all the traces at once; the other two cases show that a zero number
    // or an entry in ZUVID.DEL is enough by itself.
    const Caso casos[] = {
        {"deleted", true, true, true},
        {"number 0", true, false, false},
        {"listed in ZUVID.DEL", false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FecharArqsCad();
        Montar({Pac(1, 10, "ANA LIMA"), Pac(2, 120, "BRUNO COSTA"), Pac(3, 200, "CARLA DIAS"),
                Pac(4, 30, "DANIEL ALVES")});
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        const QStringList arqs = {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.DEL", "ZUVID.FRE"};
        QList<QByteArray> depoisDaOutra;
        bool feito = false;
        SetObservadorTentativa([&](const QString& arq) {
            if (feito || !arq.endsWith("ZUVID.LKI", Qt::CaseInsensitive)) return;
            feito = true;
            int32_t pos = 0;
            if (c.listarDel) InsIndCad("DEL", pos, 2);
            if (c.zerar) GrvNrCdReg(2, 0);
            if (c.tirarDosIndices) {
                for (int16_t tipo : {IndNrCad, IndNome, IndSobrenome}) {
                    pos = 1;
                    LocPosIndCad(2, tipo, pos);
                    ExcIndPac(tipo, 2, pos);
                }
                GrvNrCadFre(120, 0);
            }
            // The files are copied after the other workstation's changes, so the comparison below
            // is with what it left, not with the register as built.
            for (const QString& a : arqs) depoisDaOutra << Ler(a);
        });
        EstadoFicha f = Carregar(2);
        f.reg.NrCd = 57;
        f.reg.NomC = "BRUNO NOVO";
        f.reg.Obs1 = "NADA DISTO";
        EXPECT_EQ(SalvarFicha(f, 2), FimFicha::Fecha);
        ASSERT_TRUE(feito);
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        // The message names the patient by the loaded number and name, not by the edited 57 and
        // BRUNO NOVO.
        EXPECT_EQ(Linhas(0),
                  (QStringList{QString::fromUtf8("Este paciente não está mais no Cadastro."), "[120]  BRUNO COSTA"}));
        for (int i = 0; i < arqs.size(); ++i) EXPECT_EQ(Ler(arqs[i]), depoisDaOutra[i]) << arqs[i].toStdString();
        int16_t nr = 0;
        EXPECT_TRUE(AbrirTravaInd(nr)) << "the lock was released";
        FecharTravaInd(nr);
        SetObservadorTentativa(nullptr);
    }
}

TEST_F(SalvarFichaTeste, ReplacedDamagedNumberIsRegistered) {
    // Slot 2's stored number is damaged; the card proposed 57.
    GrvNrCdReg(2, 100000);
    GrvNrCadFre(120, 0);
    EstadoFicha f = Carregar(2);
    f.NrSubstituido = true;
    f.reg.NrCd = 57;
    // Old and new number are both 57, so comparing them shows no change; NrSubstituido is what
    // tells the save that the register does not hold 57 yet.
    f.NrCadAnt = 57;
    ASSERT_EQ(SalvarFicha(f, 2), FimFicha::Fecha);
    EXPECT_EQ(Ind(IndNrCad), (std::vector<int32_t>{1, 4, 2, 3}));
    EXPECT_EQ(Fre(57), 2);
    EXPECT_EQ(LerRegCad(2).NrCd, 57);
}

}  // namespace
}  // namespace lumeno::teste
