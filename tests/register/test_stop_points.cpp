// Register changes stopped at each of their writes (fixtures/stop_points.h): the deletion, the
// inclusion of a new patient, the inclusion from a package with images and an exam, the package
// import over a listed patient and the record card save with a new number and name; the imports
// also with each file they write refused in turn.
#include "register/register_fixture.h"

#include <QDir>

#include "app/delete_patient.h"
#include "base/text.h"
#include "fixtures/file_bytes.h"
#include "fixtures/stop_points.h"
#include "register/data/patient_folders.h"
#include "register/procedures/import_package.h"
#include "register/windows/fchcad_save.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Each test hands PararEmCadaEscrita its preparation and its change as functions, so both can be
// run again for each stop. Mundo and Pacote therefore lay out their files anew on every call
// instead of once in SetUp.
class ParadaEmCadaEscrita : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        // DirProg is a global of the whole process, so the old value is kept and TearDown puts it
        // back for the tests that follow.
        antigoProg_ = DirProg;
        DirProg = dir_;
        NomeUsuario = "USUARIO1";
        OrdLista = 0;
    }
    void TearDown() override {
        NomeUsuario.clear();
        DirProg = antigoProg_;
        RegistroTeste::TearDown();
    }
    // A package as the import stages it: the record, and with imagens two images and an exam.
    QString Pacote(const char* nome, bool imagens) {
        const QString p = tmpPac_.path() + "/" + nome + "/";
        // The same folder name serves each repetition of an action, so whatever an earlier,
        // interrupted import left in it must go before the new package is laid out.
        QDir(p).removeRecursively();
        RegCad r;
        r.NomC = nome;
        GravarBytes(p + "DSKKV-01.LBL", "Fim\r\n");
        GravarBytes(p + "ZUVID.DAT", r.grv());
        // The exam block is 20 bytes, the size Mundo gives one patient in ZUVID.IEP.
        if (imagens) {
            GravarBytes(p + "00000-01.JPG", "nova 1");
            GravarBytes(p + "00000-02.JPG", "nova 2");
            GravarBytes(p + "00000-A.JPG", "exame A");
            GravarBytes(p + "ZUVID.IEP", QByteArray(20, 'n'));
        }
        return p;
    }
    // Four patients with their files and block records; with excluido slot 5 deleted, its
    // files still there.
    void Mundo(bool excluido = true) {
        std::vector<mundo::PacienteMundo> p = {Pac(1, 10, "ANA LIMA", "LIMA"), Pac(2, 20, "BRUNO COSTA", "COSTA"),
                                               Pac(3, 30, "CARLA DIAS", "DIAS"), Pac(4, 40, "DANIEL ALVES", "ALVES")};
        // Record number 0 goes with the deleted slot; the four listed patients carry 10 to 40.
        if (excluido) p.push_back(Pac(5, 0, "VELHO"));
        Montar(p);
        // The loop runs to p.size(), so a deleted slot 5 gets its image and exam files too. The
        // block files below are sized the same way: five slots give 5 x 1900 = 9500 bytes in
        // ZUVID.IMG and 5 x 20 = 100 in ZUVID.IEP.
        for (int32_t s = 1; s <= static_cast<int32_t>(p.size()); ++s) {
            // Inside the loop p is the patient's folder and hides the vector.
            const QString p = GetDirPac(dir_, s);
            GravarBytes(p + StrSlot(s) + "-01.JPG", "imagem 1 de " + QByteArray::number(s));
            GravarBytes(p + StrSlot(s) + "-A.JPG", "exame de " + QByteArray::number(s));
        }
        GravarBytes(dir_ + "ZUVID.IMG", QByteArray(p.size() * 1900, 'i'));
        GravarBytes(dir_ + "ZUVID.IEP", QByteArray(p.size() * 20, 'e'));
    }
    void Importar(const char* nome, bool imagens) {
        const QString p = Pacote(nome, imagens);
        // The result is kept in a member because the lambda that runs the import returns nothing;
        // Importou reads it back afterwards.
        importou_ = ImpDadosPacEstagio(p, p);
    }
    // The import's outcome, and the files it writes refused in turn.
    std::function<bool()> Importou() {
        // The lambda looks at importou_ when it is called, so it gives the outcome of the latest
        // import and not the value at the time the test was set up.
        return [this] { return importou_; };
    }
    static QStringList ArquivosImportacao() {
        return {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.DEL",
                "ZUVID.FRE", "ZUVID.IMG", "ZUVID.IEP", "ZUVID.LKI", "ZUVID.LKD"};
    }

    bool importou_ = false;
    QTemporaryDir tmpPac_;
    QString antigoProg_;
};

TEST_F(ParadaEmCadaEscrita, Deletion) {
    const int64_t n = PararEmCadaEscrita({"deletion",
                                          [this] { Mundo(); },
                                          [] {
                                              PosLista = 2;  // 10, 20, 30, 40: slot 2
                                              MnArqExc_Click();
                                          },
                                          {2},
                                          {"OK"},
                                          {}});
    // The count of stops is recorded as a property of the test result and not compared with a
    // fixed number.
    RecordProperty("stop_points", static_cast<int>(n));
}

// NOVO matches none of the four listed names, and slot 5 is there to be reused. The slot list is
// empty because no listed patient is being changed.
TEST_F(ParadaEmCadaEscrita, InclusionOfANewPatientIntoADeletedSlot) {
    const int64_t n = PararEmCadaEscrita({"inclusion of a new patient",
                                          [this] { Mundo(); },
                                          [this] { Importar("NOVO", false); },
                                          {},
                                          {"Incluir"},
                                          {},
                                          Importou(),
                                          ArquivosImportacao()});
    RecordProperty("stop_points", static_cast<int>(n));
}

// Mundo(false) leaves no deleted slot to reuse. The name is that of slot 2, but the answer Incluir
// adds a second patient instead of replacing the first.
TEST_F(ParadaEmCadaEscrita, InclusionOfANamesakeFromAPackageWithImagesAndAnExam) {
    const int64_t n = PararEmCadaEscrita({"inclusion from a package",
                                          [this] { Mundo(false); },
                                          [this] { Importar("BRUNO COSTA", true); },
                                          {},
                                          {"Incluir"},
                                          {},
                                          Importou(),
                                          ArquivosImportacao()});
    RecordProperty("stop_points", static_cast<int>(n));
}

// CARLA DIAS is slot 3, hence {3}; here the answer Substituir overwrites the listed patient.
TEST_F(ParadaEmCadaEscrita, PackageImportOverAListedPatient) {
    const int64_t n = PararEmCadaEscrita({"package import",
                                          [this] { Mundo(); },
                                          [this] { Importar("CARLA DIAS", true); },
                                          {3},
                                          {"Substituir", "Todos"},
                                          {},
                                          Importou(),
                                          ArquivosImportacao()});
    RecordProperty("stop_points", static_cast<int>(n));
}

// Number 20 becomes 35, which moves slot 2 from second to third place by number (slots 1, 3, 2,
// 4), and BRUNO becomes ZULMIRA, which moves it from second to last by name. The surname stays
// COSTA.
TEST_F(ParadaEmCadaEscrita, RecordCardSaveWithANewNumberAndName) {
    const int64_t n = PararEmCadaEscrita({"record card save",
                                          [this] { Mundo(); },
                                          [] {
                                              EstadoFicha f;
                                              f.reg = LerRegCad(2);
                                              // The three previous values must be copied before
                                              // f.reg is edited; taken later they would equal the
                                              // new ones and the save would see no change.
                                              f.NrCadAnt = f.reg.NrCd;
                                              f.NomeAnt = RTrimBr(f.reg.NomC);
                                              f.SobrAnt = RTrimBr(f.reg.Sobr);
                                              f.reg.NrCd = 35;
                                              f.reg.NomC = "ZULMIRA COSTA";
                                              SalvarFicha(f, 2);
                                          },
                                          {2},
                                          {"OK"},
                                          {}});
    RecordProperty("stop_points", static_cast<int>(n));
}

}  // namespace
