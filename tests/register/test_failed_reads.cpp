// The register's changes as the user makes them (the record card's OK, the import menu's
// "Incluir", "Excluir Paciente"), each with every read it makes of the register's files failing
// once in turn, as a shared folder fails one: an I/O error, access refused, or a short read. A
// change never writes what it did not read whole: after each failure every file is as it was,
// the file's error is told with its name, and nothing is called done; the same change made
// again afterwards leaves the register whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

#include "app/delete_patient.h"
#include "base/cp1252.h"
#include "base/remembered_paths.h"
#include "base/text.h"
#include "fixtures/file_bytes.h"
#include "fixtures/read_failures.h"
#include "fixtures/register_checker.h"
#include "images/data/image_config.h"
#include "kit/modal.h"
#include "platform/zip.h"
#include "register/procedures/export_package.h"
#include "register/procedures/import_package.h"
#include "register/windows/FchCad.h"
#include "register/windows/ImpExp.h"
#include "register_fixture.h"

namespace lumeno::teste {
namespace {

using ParadaTeste::FalhaLeitura;

const QStringList kArqsCadastro = {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN",
                                   "ZUVID.DEL", "ZUVID.BLQ", "ZUVID.FRE"};

class LeiturasFalhas : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        NomeUsuario = "USUARIO1";
        FrmEditavel = -1;
        OrdLista = IndNrCad;
        // The program's own settings (the import window's remembered folder) kept apart.
        antigoProg_ = DirProg;
        DirProg = prog_.path() + "/";
        ModalTeste::Limpar();
    }
    void TearDown() override {
        ParadaTeste::Desligar();
        ModalTeste::Limpar();
        RCadPac = 0;
        FrmEditavel = 0;
        NomeUsuario.clear();
        DirProg = antigoProg_;
        RegistroTeste::TearDown();
    }

    QTemporaryDir prog_;
    QString antigoProg_;

    // A package of one patient: pasta holds KV-CAD NOVO.ZIP and nothing else.
    void GravarPacote(const QString& pasta, const RegCad& r) {
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta + "FONTE/");
        GravarBytes(pasta + "FONTE/DSKKV-01.LBL", "Fim\r\n");
        GravarBytes(pasta + "FONTE/ZUVID.DAT", r.grv());
        ASSERT_TRUE(ZipCriarDePasta(pasta + "FONTE/", pasta + "KV-CAD NOVO.ZIP").ok);
        QDir(pasta + "FONTE/").removeRecursively();
    }
    // The import menu's "Importar todos os Dados de um Paciente": the package chosen in its
    // window, the questions answered in turn.
    void ImportarPeloMenu(const QString& pasta, const QStringList& respostas) {
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& dlg = static_cast<ImpExp&>(d);
            dlg.SetPasta(pasta);
            dlg.File->setCurrentRow(0);
            dlg.OpZip[0]->setChecked(true);
            dlg.Ok_Click();
        });
        MsgTeste::Responder(respostas);
        ImpTodosDadosPac();
        EXPECT_EQ(ModalTeste::Pendentes(), 0);
    }
    // The slot's record read past the file layer, whose reads the switch counts.
    RegCad RegistroDoArquivo(int32_t slot) { return RegCad::ler(Ler("ZUVID.DAT").mid(slot * kTamRegCad, kTamRegCad)); }

    // The reads of the register's own files in the data folder, the ones the switch fails.
    std::function<bool(const QString&)> Registro() const {
        const QString d = dir_;
        return [d](const QString& arq) {
            return arq.startsWith(d) && kArqsCadastro.contains(arq.mid(d.size()), Qt::CaseInsensitive);
        };
    }

    // Runs the change once counting its reads, then once with each read failing in each way: a
    // change a failure stopped leaves every file as it was and tells a register file's error, and
    // made again it completes and leaves the register consistent; a change reported done holds
    // every file as the unhindered change leaves them. montar builds the world (once: each run
    // starts from a copy of its files), preparar (when given) what the user does before the
    // change, mudar makes the change and answers whether it was done, denovo (when given) makes
    // it again after a failure as the user would, depois checks what the completed change left.
    struct Contagem {
        int casos = 0, falhas = 0;
    };
    Contagem CadaLeituraFalhando(const std::string& nome, const std::function<void()>& montar,
                                 const std::function<void()>& preparar, const std::function<bool()>& mudar,
                                 const std::function<void()>& depois, const std::function<bool()>& denovo = {}) {
        Contagem n;
        EsvaziarDados();
        montar();
        std::map<QString, QByteArray> mundo;
        for (QDirIterator it(dir_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString arq = it.next();
            mundo[arq.mid(dir_.size())] = LerBytes(arq);
        }
        const auto recomecar = [&] {
            EsvaziarDados();
            QDir().mkpath(DirRede);
            for (const auto& [arq, bytes] : mundo) GravarBytes(dir_ + arq, bytes);
            ASSERT_TRUE(AbrirArqsCad());
            if (preparar) preparar();
        };
        recomecar();
        MsgTeste::Limpar();
        ParadaTeste::FalharLeitura(0, FalhaLeitura::ErroES, Registro());
        const bool feita = mudar();
        const int64_t leituras = ParadaTeste::Leituras();
        ParadaTeste::Desligar();
        EXPECT_TRUE(feita) << nome << ": the change unhindered; " << Linhas(0).join(" / ").toStdString();
        EXPECT_GE(leituras, 3) << nome;
        const std::vector<QByteArray> inteira = Instantaneo(kArqsCadastro);
        depois();
        for (const FalhaLeitura f : {FalhaLeitura::ErroES, FalhaLeitura::Acesso, FalhaLeitura::Curta}) {
            const int32_t erro = f == FalhaLeitura::Acesso ? ErroNr::AcessoNegado : ErroNr::ErroES;
            int disparadas = 0;
            for (int64_t k = 1; k <= leituras; ++k) {
                SCOPED_TRACE(nome + ", read " + std::to_string(k) + " of " + std::to_string(leituras) +
                             (f == FalhaLeitura::ErroES   ? " an I/O error"
                              : f == FalhaLeitura::Acesso ? " refused"
                                                          : " short"));
                recomecar();
                const std::vector<QByteArray> antes = Instantaneo(kArqsCadastro);
                MsgTeste::Limpar();
                ParadaTeste::FalharLeitura(k, f, Registro());
                const bool feitaAgora = mudar();
                const bool falhou = ParadaTeste::LeituraFalhou();
                ParadaTeste::Desligar();
                ++n.casos;
                if (!falhou) {
                    // Only a short read past the end of a file cuts nothing: the runs make the same
                    // reads up to the k-th, so every other failure fires.
                    EXPECT_EQ(f, FalhaLeitura::Curta) << "the read did not fail";
                    EXPECT_TRUE(feitaAgora);
                    continue;
                }
                ++n.falhas;
                ++disparadas;
                if (feitaAgora) {
                    // A read after the change's last write (the list read again): the change whole.
                    Inalterados(kArqsCadastro, inteira);
                    depois();
                    continue;
                }
                Inalterados(kArqsCadastro, antes);
                bool dito = false;
                for (const MsgRegistro& r : MsgTeste::Registros())
                    dito =
                        dito || (r.linhas.size() == 2 && r.linhas[0] == MsgErroVB(erro) &&
                                 r.linhas[1].startsWith(dir_) && kArqsCadastro.contains(r.linhas[1].mid(dir_.size())));
                EXPECT_TRUE(dito) << "the file's error: " << MsgTeste::Registros().size() << " messages, the first "
                                  << Linhas(0).join(" / ").toStdString();
                MsgTeste::Limpar();
                EXPECT_TRUE(denovo ? denovo() : mudar()) << "made again: " << Linhas(0).join(" / ").toStdString();
                EXPECT_TRUE(CadastroConsistente(dir_));
                depois();
            }
            EXPECT_GT(disparadas, 0) << nome << ": no read of the register's files failed";
        }
        return n;
    }
};

// Every patient numbered and named so that the changed one lands first, in the middle or last
// of the number, name and surname indexes; slot 6 blocked, slot 7 deleted.
std::vector<mundo::PacienteMundo> Mundo(const std::vector<int32_t>& nrs) {
    const char* nomes[] = {"BRUNO COSTA", "CARLA DIAS", "DANIEL ELIAS", "EVA MOTA", "FABIO REIS"};
    std::vector<mundo::PacienteMundo> p;
    for (int i = 0; i < 5; ++i) p.push_back(Pac(i + 1, nrs[i], nomes[i]));
    p.push_back(Pac(6, -nrs[5], "GIL PAZ"));
    p.push_back(Pac(7, 0, "VELHO"));
    return p;
}

struct Posicao {
    const char* nome;
    const char* paciente;  // its name sorts first, in the middle or last, and its surname too
};
const Posicao kLugares[] = {{"first", "AARON ABREU"}, {"middle", "DORA LOPES"}, {"last", "ZECA ZANATA"}};

// Where the slot stands in the index: first, in the middle or last.
std::string Lugar(int16_t tipo, int32_t slot) {
    const std::vector<int32_t> v = LerIndTodo(tipo);
    const auto i = std::find(v.begin(), v.end(), slot) - v.begin();
    if (i == static_cast<long>(v.size())) return "absent";
    return i == 0 ? "first" : i + 1 == static_cast<long>(v.size()) ? "last" : "middle";
}

// Slot 8's card (number 35, HELENA NUNES) saved with a new number and name that sort first, in
// the middle or last of every index, every read of its OK failing in turn. After a failure the
// card stays open with what the user typed, and its next OK saves.
TEST_F(LeiturasFalhas, TheCardsSave) {
    const int32_t numeros[] = {5, 25, 90};
    int casos = 0, falhas = 0;
    std::unique_ptr<FchCad> ficha;
    for (int i = 0; i < 3; ++i) {
        const Posicao& l = kLugares[i];
        const int32_t nr = numeros[i];
        auto montar = [&] {
            std::vector<mundo::PacienteMundo> p = Mundo({10, 20, 30, 40, 50, 60});
            p.push_back(Pac(8, 35, "HELENA NUNES"));
            Montar(p);
        };
        auto abrir = [&] {
            ficha.reset();
            RCadPac = 8;
            NrCadPac = 35;
            NomePac = "HELENA NUNES";
            ficha = std::make_unique<FchCad>();
            ficha->Txt[1]->setText(QString::number(nr));
            ficha->Txt[2]->setText(l.paciente);
            ficha->Txt[3]->setText("");
        };
        auto ok = [&] {
            MsgTeste::Responder({"OK", "OK", "OK"});
            ficha->Ok->click();
            if (ficha->result() == QDialog::Accepted) return true;
            EXPECT_EQ(ficha->Txt[1]->text(), QString::number(nr));
            EXPECT_EQ(ficha->Txt[2]->text(), l.paciente);
            return false;
        };
        auto depois = [&] {
            EXPECT_EQ(LerRegCad(8).NrCd, nr);
            EXPECT_EQ(RTrimBr(LerRegCad(8).NomC), l.paciente);
            for (const int16_t t : {IndNrCad, IndNome, IndSobrenome}) EXPECT_EQ(Lugar(t, 8), l.nome) << t;
        };
        const Contagem n = CadaLeituraFalhando(std::string("card save, ") + l.nome, montar, abrir, ok, depois, ok);
        casos += n.casos;
        falhas += n.falhas;
    }
    ficha.reset();
    RecordProperty("read_cases", casos);
    RecordProperty("read_faults", falhas);
}

// The import menu's "Incluir" of a package whose patient sorts first, in the middle or last by
// name and surname, and takes the free number that sorts first, in the middle or last; into
// the deleted slot, or past the count when there is none, or into the deleted slot when the list
// of deleted slots names a living patient's slot above it (a deletion cut short): that patient's
// slot is never taken, whichever read fails.
TEST_F(LeiturasFalhas, TheMenusInclusion) {
    const std::vector<int32_t> numeros[] = {{2, 3, 4, 5, 6, 7}, {1, 2, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6}};
    const int32_t novos[] = {1, 3, 7};
    QTemporaryDir pacotes;
    ASSERT_TRUE(pacotes.isValid());
    const QString pasta = pacotes.path() + "/";
    int casos = 0, falhas = 0;
    enum class Slot { Reusado, Novo, SobVivo };
    for (const Slot tipo : {Slot::Reusado, Slot::Novo, Slot::SobVivo}) {
        for (int i = 0; i < 3; ++i) {
            const Posicao& l = kLugares[i];
            const int32_t slot = 7;
            RegCad r;
            r.NomC = l.paciente;
            r.Sobr = GetSobrenome(l.paciente);
            GravarPacote(pasta, r);
            auto montar = [&] {
                std::vector<mundo::PacienteMundo> p = Mundo(numeros[i]);
                if (tipo == Slot::Novo) p.pop_back();  // no deleted slot: the next past the count
                Montar(p);
                if (tipo == Slot::SobVivo) GravarIndice("DEL", {7, 3});
            };
            auto incluir = [&] {
                ImportarPeloMenu(pasta, {"Incluir", "OK", "OK", "OK"});
                const RegCad r = RegistroDoArquivo(slot);
                return RTrimBr(r.NomC) == l.paciente && r.NrCd == novos[i];
            };
            auto depois = [&] {
                for (const int16_t t : {IndNrCad, IndNome, IndSobrenome}) EXPECT_EQ(Lugar(t, slot), l.nome) << t;
            };
            const char* nomeTipo = tipo == Slot::Reusado ? "reused slot, "
                                   : tipo == Slot::Novo  ? "new slot, "
                                                         : "reused slot under a living one, ";
            const Contagem n =
                CadaLeituraFalhando(std::string("inclusion, ") + nomeTipo + l.nome, montar, nullptr, incluir, depois);
            casos += n.casos;
            falhas += n.falhas;
        }
    }
    RecordProperty("read_cases", casos);
    RecordProperty("read_faults", falhas);
}

// The import menu's "Substituir" of a patient whose package brings a new e-mail, on a list in each
// order: the list stands on the patient afterwards, wherever a read failed.
TEST_F(LeiturasFalhas, TheMenusReplacement) {
    QTemporaryDir pacotes;
    ASSERT_TRUE(pacotes.isValid());
    const QString pasta = pacotes.path() + "/";
    RegCad r;
    r.NomC = "HELENA NUNES";
    r.Sobr = "NUNES";
    r.Emal = "nova@clinica";
    GravarPacote(pasta, r);
    int casos = 0, falhas = 0;
    for (const int16_t ordem : {IndNrCad, IndNome, IndSobrenome}) {
        auto montar = [&] {
            std::vector<mundo::PacienteMundo> p = Mundo({10, 20, 30, 40, 50, 60});
            p.push_back(Pac(8, 35, "HELENA NUNES"));
            Montar(p);
        };
        auto preparar = [&] {
            OrdLista = ordem;
            PosLista = 1;
        };
        auto substituir = [&] {
            ImportarPeloMenu(pasta, {"Substituir", "OK", "OK", "OK"});
            const RegCad agora = RegistroDoArquivo(8);
            return RTrimBr(agora.Emal) == "nova@clinica" && agora.NrCd == 35;
        };
        auto depois = [&] {
            const std::vector<int32_t> v = LerIndTodo(ordem);
            EXPECT_EQ(PosLista, std::find(v.begin(), v.end(), 8) - v.begin() + 1) << "order " << ordem;
        };
        const Contagem n =
            CadaLeituraFalhando("replacement, order " + std::to_string(ordem), montar, preparar, substituir, depois);
        casos += n.casos;
        falhas += n.falhas;
    }
    RecordProperty("read_cases", casos);
    RecordProperty("read_faults", falhas);
}

// "Excluir Paciente" of the patient first, in the middle and last of the number list, whose
// name and surname are first, in the middle and last too.
TEST_F(LeiturasFalhas, TheDeletion) {
    int casos = 0, falhas = 0;
    for (int i = 0; i < 3; ++i) {
        const Posicao& l = kLugares[i];
        const int32_t nr = i == 0 ? 5 : i == 1 ? 25 : 90;
        auto montar = [&] {
            std::vector<mundo::PacienteMundo> p = Mundo({10, 20, 30, 40, 50, 60});
            p.push_back(Pac(8, nr, l.paciente));
            Montar(p);
        };
        auto escolher = [&] {
            OrdLista = IndNrCad;
            PosLista = i == 0 ? 1 : i == 1 ? 3 : 6;
        };
        auto excluir = [&] {
            MsgTeste::Responder({"OK", "OK", "OK"});
            return MnArqExc_Click();
        };
        auto depois = [&] {
            EXPECT_EQ(LerRegCad(8).NrCd, 0);
            EXPECT_EQ(LerIndTodo(IndExcluidos).back(), 8);
        };
        const Contagem n = CadaLeituraFalhando(std::string("deletion, ") + l.nome, montar, escolher, excluir, depois);
        casos += n.casos;
        falhas += n.falhas;
    }
    RecordProperty("read_cases", casos);
    RecordProperty("read_faults", falhas);
}

// A card whose record cannot be read when it opens tells the register file's error and only
// shows: its empty fields are never saved over the patient, and its OK writes nothing.
TEST_F(LeiturasFalhas, ACardWhoseRecordCannotBeReadOnlyShows) {
    Montar(Mundo({10, 20, 30, 40, 50, 60}));
    RCadPac = 2;
    NrCadPac = 20;
    NomePac = "CARLA DIAS";
    const std::vector<QByteArray> antes = Instantaneo(kArqsCadastro);
    const QString dat = dir_ + "ZUVID.DAT";
    ParadaTeste::FalharLeitura(1, FalhaLeitura::Curta, [dat](const QString& a) { return a == dat; });
    FchCad f;
    const bool falhou = ParadaTeste::LeituraFalhou();
    ParadaTeste::Desligar();
    ASSERT_TRUE(falhou);
    ASSERT_GE(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(ErroNr::ErroES), dat}));
    EXPECT_FALSE(f.Txt[2]->isEnabled());
    f.Txt[2]->setText("OUTRO NOME");
    f.Ok->click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << "closed";
    Inalterados(kArqsCadastro, antes);
}

// A package whose own files cannot be read as the import menu reads them: the first line of a
// folder package's label (neither "Fim" nor a disk to come), the record of a zipped one (no
// package without data). Each is told with its file and reason, and nothing is imported.
TEST_F(LeiturasFalhas, APackageThatCannotBeReadIsToldAndNothingImported) {
    Montar(Mundo({10, 20, 30, 40, 50, 60}));
    QTemporaryDir pacotes;
    ASSERT_TRUE(pacotes.isValid());
    const QString zip = pacotes.path() + "/ZIP/", pasta = pacotes.path() + "/PASTA/";
    RegCad r;
    r.NomC = "HELENA NUNES";
    r.Sobr = "NUNES";
    GravarPacote(zip, r);
    GravarBytes(pasta + "DSKKV-01.LBL", "Fim\r\n");
    GravarBytes(pasta + "ZUVID.DAT", r.grv());
    GravarBytes(pasta + "00000-01.JPG", "imagem");
    const QString d = dir_;
    const struct {
        const char* caso;
        QString pasta;
        FalhaLeitura falha;
        QString arq;  // the file's name; its read fails
    } casos[] = {
        {"a folder's label", pasta, FalhaLeitura::ErroES, "DSKKV-01.LBL"},
        {"a folder's label, short", pasta, FalhaLeitura::Curta, "DSKKV-01.LBL"},
        {"a zipped record", zip, FalhaLeitura::ErroES, "ZUVID.DAT"},
        {"a zipped record, short", zip, FalhaLeitura::Curta, "ZUVID.DAT"},
    };
    const std::vector<QByteArray> antes = Instantaneo(kArqsCadastro);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        MsgTeste::Limpar();
        const QString nome = "/" + c.arq;
        ParadaTeste::FalharLeitura(1, c.falha,
                                   [d, nome](const QString& a) { return a.endsWith(nome) && !a.startsWith(d); });
        ImportarPeloMenu(c.pasta, {"OK", "Cancelar", "Cancelar"});
        EXPECT_TRUE(ParadaTeste::LeituraFalhou());
        ParadaTeste::Desligar();
        ASSERT_GE(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(Linhas(0).value(0), MsgErroVB(ErroNr::ErroES)) << Linhas(0).join(" / ").toStdString();
        EXPECT_TRUE(Linhas(0).value(1).endsWith(nome)) << Linhas(0).join(" / ").toStdString();
        for (const MsgRegistro& m : MsgTeste::Registros())
            EXPECT_FALSE(m.linhas.value(0).contains(U("não contém dados"))) << m.linhas.join(" / ").toStdString();
        Inalterados(kArqsCadastro, antes);
    }
    // A file of the folder package that cannot be brought in (the first, its image): told, and
    // the patient is not imported without it.
    MsgTeste::Limpar();
    ParadaTeste::FalharUmaVez(Mudanca::Copiar, 1);
    ImportarPeloMenu(pasta, {"OK", "Incluir", "OK", "OK"});
    ParadaTeste::Desligar();
    ASSERT_EQ(MsgTeste::Registros().size(), 1u) << Linhas(1).join(" / ").toStdString();
    EXPECT_EQ(Linhas(0), QStringList{U("Seu disco contém erros. É aconselhável utilizar outro.")});
    Inalterados(kArqsCadastro, antes);
}

// The record definition TZCAD.FCH there but unreadable when the card opens (an I/O error, a
// short read, every open refused): its error is told, the card only shows, and its OK and Esc
// close it writing nothing (saved on the defaults, the patient's situation and status codes would
// become blank). Once the file reads again, the next card is editable and saves the codes it lists.
TEST_F(LeiturasFalhas, ACardWhoseRecordDefinitionCannotBeReadOnlyShows) {
    auto p = Pac(2, 20, "CARLA DIAS");
    p.campos = [](RegCad& r) {
        r.Situ = "Em Tratamento";
        r.Stt[0] = "01";
        r.Stt[7] = "02";
    };
    Montar({Pac(1, 10, "BRUNO COSTA"), p});
    QStringList l{"Nova Consulta", "2", "Nova Consulta", "Em Tratamento", "3", "0"};
    for (int i = 0; i < 8; ++i) l << "";
    const QStringList opcoes{"2", "01", "Um", "02", "Dois"};
    for (int k = 1; k <= 8; ++k) l << QStringLiteral("Fase %1").arg(k) << "" << opcoes;
    for (int i = 1; i <= 4; ++i) l << QStringLiteral("Obs %1").arg(i) << "";
    const QByteArray fch = ToCp1252(l.join("\r\n") + "\r\n");
    GravarBytes(dir_ + "TZCAD.FCH", fch);
    RCadPac = 2;
    NrCadPac = 20;
    NomePac = "CARLA DIAS";
    const QString arq = dir_ + "TZCAD.FCH";
    const auto soEle = [arq](const QString& a) { return a == arq; };
    const struct {
        const char* caso;
        std::function<void()> falhar;
        int32_t erro;
        bool esc;
    } casos[] = {
        {"an I/O error, OK", [&] { ParadaTeste::FalharLeitura(1, FalhaLeitura::ErroES, soEle); }, ErroNr::ErroES,
         false},
        {"a short read, Esc", [&] { ParadaTeste::FalharLeitura(1, FalhaLeitura::Curta, soEle); }, ErroNr::ErroES, true},
        {"refused, OK", [] { ParadaTeste::RecusarAcesso("TZCAD.FCH"); }, ErroNr::AcessoNegado, false},
    };
    const QStringList arqs = kArqsCadastro + QStringList{"TZCAD.FCH"};
    const std::vector<QByteArray> antes = Instantaneo(arqs);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        c.falhar();
        auto f = std::make_unique<FchCad>();
        if (!QString(c.caso).startsWith("refused")) EXPECT_TRUE(ParadaTeste::LeituraFalhou());
        ParadaTeste::Desligar();
        ASSERT_EQ(MsgTeste::Registros().size(), 1u) << Linhas(0).join(" / ").toStdString();
        EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(c.erro), arq}));
        EXPECT_FALSE(f->Txt[2]->isEnabled());
        EXPECT_FALSE(f->CbStt[1]->isEnabled());
        if (c.esc)
            QTest::keyClick(f.get(), Qt::Key_Escape);
        else
            f->Ok->click();
        EXPECT_EQ(f->result(), QDialog::Accepted) << "closed";
        Inalterados(arqs, antes);
    }
    // Read whole again: the card edits and keeps the codes it lists.
    MsgTeste::Limpar();
    FchCad f;
    EXPECT_EQ(MsgTeste::Registros().size(), 0u);
    EXPECT_TRUE(f.Txt[2]->isEnabled());
    EXPECT_EQ(f.CbStt[8]->currentText(), "Dois");
    f.Txt[47]->setText("carla@clinica");
    f.Ok->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const RegCad r = LerRegCad(2);
    EXPECT_EQ(RTrimBr(r.Emal), "carla@clinica");
    EXPECT_EQ(r.Stt[0], "01");
    EXPECT_EQ(r.Stt[7], "02");
    EXPECT_EQ(RTrimBr(r.Situ), "Em Tratamento");
}

// The package folder remembered in IMPEXP.CNF there but unreadable when the import's or the
// export's chooser opens: said with the file and its reason, the chooser opens at the program's
// folder, and the folder then chosen is not written over the file. Read whole, the choice is kept.
TEST_F(LeiturasFalhas, ARememberedPackageFolderThatCannotBeReadIsNotWrittenOver) {
    Montar(Mundo({10, 20, 30, 40, 50, 60}));
    QTemporaryDir pacotes;
    ASSERT_TRUE(pacotes.isValid());
    const QString zip = pacotes.path() + "/ZIP/", saida = pacotes.path() + "/SAIDA/";
    RegCad r;
    r.NomC = "HELENA NUNES";
    r.Sobr = "NUNES";
    GravarPacote(zip, r);
    QDir().mkpath(saida);
    RCadPac = 1;
    NrCadPac = 10;
    const QString cnf = DirProg + "IMPEXP.CNF";
    const QByteArray lembrada = "/lembrada/\r\n 0 \r\n";
    const auto exportar = [&] {
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& dlg = static_cast<ImpExp&>(d);
            dlg.SetPasta(saida);
            dlg.OpZip[0]->setChecked(true);
            dlg.Ok_Click();
        });
        ExportarPacote(3, QString());
        EXPECT_EQ(ModalTeste::Pendentes(), 0);
    };
    const struct {
        const char* caso;
        std::function<void()> usar;
        QString escolhida;
    } casos[] = {
        {"the import", [&] { ImportarPeloMenu(zip, {"", "Cancelar", "Cancelar"}); }, zip},
        {"the export", exportar, saida},
    };
    for (const auto& c : casos) {
        for (const FalhaArq& f : FalhasArq()) {
            SCOPED_TRACE(std::string(c.caso) + ", " + f.nome);
            GravarBytes(cnf, lembrada);
            MsgTeste::Limpar();
            MsgTeste::Responder({});
            f.ligar("IMPEXP.CNF", 1);
            c.usar();
            const bool falhou = ParadaTeste::LeituraFalhou();
            ParadaTeste::Desligar();
            EXPECT_TRUE(falhou || !f.leitura) << "the read did not fail";
            EXPECT_TRUE(ErroArqDito(cnf, f.erro)) << Linhas(0).join(" / ").toStdString();
            EXPECT_EQ(LerBytes(cnf), lembrada);
        }
        SCOPED_TRACE(c.caso);
        GravarBytes(cnf, lembrada);
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        c.usar();
        QString pasta;
        int16_t escolha = 0;
        EXPECT_TRUE(LerImpExpCnf(pasta, escolha));
        EXPECT_EQ(pasta, c.escolhida) << "read whole, the choice is kept";
    }
}

// KVIMG.CNF, whose names fill a new patient's image record, there but unreadable as the import
// brings a patient in: said once, with its own name and reason, and not again as a failure of
// ZUVID.IMG, which keeps every byte.
TEST_F(LeiturasFalhas, AnImportStoppedByTheImageNamesSaysSoOnce) {
    QTemporaryDir pacotes;
    ASSERT_TRUE(pacotes.isValid());
    const QString zip = pacotes.path() + "/ZIP/";
    RegCad r;
    r.NomC = "HELENA NUNES";
    r.Sobr = "NUNES";
    GravarPacote(zip, r);
    const QString kv = dir_ + "KVIMG.CNF";
    const QByteArray img(1900, 'I');
    for (const FalhaArq& f : FalhasArq()) {
        SCOPED_TRACE(f.nome);
        EsvaziarDados();
        QDir().mkpath(DirRede);
        Montar(Mundo({10, 20, 30, 40, 50, 60}));
        GravarBytes(kv, QByteArray(kTamCnfImg, 'N'));
        GravarBytes(dir_ + "ZUVID.IMG", img);
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        f.ligar("KVIMG.CNF", 1);
        ImportarPeloMenu(zip, {"Incluir"});
        const bool falhou = ParadaTeste::LeituraFalhou();
        ParadaTeste::Desligar();
        EXPECT_TRUE(falhou || !f.leitura) << "the read did not fail";
        int ditas = 0;
        for (const MsgRegistro& m : MsgTeste::Registros()) {
            if (m.linhas == QStringList({MsgErroVB(f.erro), kv})) ++ditas;
            for (const QString& l : m.linhas) EXPECT_FALSE(l.contains("ZUVID.IMG")) << m.linhas.join(" / ").toStdString();
        }
        EXPECT_EQ(ditas, 1);
        EXPECT_EQ(LerBytes(dir_ + "ZUVID.IMG"), img);
    }
}

}  // namespace
}  // namespace lumeno::teste
