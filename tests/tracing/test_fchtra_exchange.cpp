// The tracing window's exchange buttons: the patient's exams out to a folder, a zip or
// disks and back into another data folder, the overwrite questions, the exam on screen
// saved first, hostile packages, and the picture copied with its tracing.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>
#include <map>

#include "app/TBase.h"
#include "base/text.h"
#include "fixtures/drive_double.h"
#include "fixtures/file_bytes.h"
#include "fixtures/read_failures.h"
#include "platform/metrics.h"
#include "platform/zip.h"
#include "register/data/patient_folders.h"
#include "register/procedures/form_opening.h"
#include "register/windows/ImpExp.h"
#include "tests/tracing/tracing_window_base.h"
#include "tools/world/analysis_world.h"
#include "tools/world/tracing_world.h"
#include "tracing/files/analysis_defs.h"
#include "tracing/files/exam_slots.h"
#include "tracing/files/struct_templates.h"
#include "tracing/files/whole_files.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno::teste {
namespace {

QStringList Nomes(const QString& pasta) {
    QStringList l = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    l.sort();
    return l;
}

// Answers the package chooser: a folder, a row of its file list, the zip option.
void EscolherNoSeletor(const QString& pasta, int linha = -1, int16_t zip = -1) {
    ModalTeste::Enfileirar([pasta, linha, zip](QDialog& d) {
        auto& dlg = dynamic_cast<ImpExp&>(d);
        dlg.SetPasta(pasta);
        if (linha >= 0) dlg.File->setCurrentRow(linha);
        if (zip >= 0) dlg.OpZip[zip]->setChecked(true);
        dlg.Ok_Click();
    });
}

void CancelarSeletor() {
    ModalTeste::Enfileirar([](QDialog& d) { dynamic_cast<ImpExp&>(d).Ca_Click(); });
}

const QStringList kExportados = {"00000!A.JPG", "00000-A.DAN", "00000-A.JPG", "00000-A.TC6",
                                 "00000-G.JPG", "00000-Q.JPG", "00000-Q.TC6"};

// Patient slot 123 "ANA SOUZA": lateral 1 with images A and B and a tracing, frontal 2 with
// an image only, carpal 2 with an image and a ".TC6"; skeletal ages 0, 104 in ZUVID.IEP.
class TrocaExames : public JanelaTracadoTeste {
protected:
    void SetUp() override {
        JanelaTracadoTeste::SetUp();
        Montar({PacS(7, 7, "OUTRO PACIENTE"), PacS(123, 123, "ANA SOUZA")});
        Abrir();
        OrdLista = 0;
        PosLista = 2;
        ASSERT_TRUE(LerPacienteAtual());
        ASSERT_EQ(RCadPac, 123);
        ASSERT_NO_FATAL_FAILURE(PrepararJanelaTracado(QDate(2026, 4, 14)));
        pasta_ = GetDirPac(dados_, 123);
        TracadoExame lat;
        lat.DataExame = DiaDeData(QDate(2025, 2, 3));
        lat.PtX[1] = 2, lat.PtY[1] = 3, lat.PtX[2] = 4, lat.PtY[2] = 5;
        Exame(123, 1, 1, lat, true);
        Exame(123, 2, 2, {}, false);
        TracadoExame carpal;
        carpal.DataExame = DiaDeData(QDate(2025, 9, 15));
        carpal.PtX[1] = 1, carpal.PtY[1] = 1;
        Exame(123, 4, 2, carpal, false);
        QFile::remove(pasta_ + "00123-Q.DAN");
        QByteArray iep(123 * kTamRegIep, '\0');
        iep[122 * kTamRegIep + 2] = 0x68;
        Gravar(dados_ + "ZUVID.IEP", iep);
        alvo_ = prog_ + "ALVO/";
        QDir().mkpath(alvo_);
    }
    void Exame(int32_t slot, int tipo, int n, const TracadoExame& tra, bool imagemB) {
        mundo::ExameMundo ex;
        ex.tipo = tipo;
        ex.exame = n;
        ex.tra = tra;
        ex.largA = 40;
        ex.altA = 50;
        if (imagemB) ex.largB = 30, ex.altB = 20;
        ex.semente = static_cast<uint32_t>(10 * tipo + n);
        QString erro;
        ASSERT_TRUE(mundo::GravarExame(dados_, slot, ex, {}, &erro)) << erro.toStdString();
    }
    // Patient 123's package in alvo_, then patient 7 current, with its own lateral exam 1:
    // landmarks 1 at (8, 8) and 2 at (9, 9).
    void PacoteEPacienteSete() {
        NaJanela([&](FchTra& w) {
            EscolherNoSeletor(alvo_, -1, 0);
            w.BtExport->click();
        });
        PosLista = 1;
        ASSERT_TRUE(LerPacienteAtual());
        TracadoExame proprio;
        proprio.DataExame = DiaDeData(QDate(2024, 5, 6));
        proprio.PtX[1] = 8, proprio.PtY[1] = 8, proprio.PtX[2] = 9, proprio.PtY[2] = 9;
        Exame(7, 1, 1, proprio, false);
    }
    // The source of a package name: 00000-A.JPG is 00123-A.JPG of the patient's folder.
    QString Fonte(const QString& nome) const { return pasta_ + "00123" + nome.mid(5); }

    void NaJanela(std::function<void(FchTra&)> corpo) {
        ModalTeste::Enfileirar([corpo](QDialog& d) {
            auto* w = dynamic_cast<FchTra*>(&d);
            ASSERT_NE(w, nullptr);
            corpo(*w);
            w->Ok_Click();
        });
        FrmOpen("FchTra", "FchTra", nullptr);
    }

    QString pasta_, alvo_;
};

// The three buttons say what they do in their tool tips, and Alt with "I" and "X" opens the
// import's and the export's chooser (the automatic hot keys would have given "Importar" an "m").
TEST_F(TrocaExames, TheButtonsTellWhatTheyDoAndAnswerTheirHotKeys) {
    QStringList dicas, escolhas;
    NaJanela([&](FchTra& w) {
        dicas = QStringList{w.BtExport->toolTip(), w.BtImport->toolTip(), w.Copiar->toolTip()};
        EXPECT_EQ(w.BtImport->Caption(), "&Importar");
        EXPECT_EQ(w.BtExport->Caption(), "E&xportar");
        for (Qt::Key k : {Qt::Key_I, Qt::Key_X}) {
            // Active again once the chooser before has closed.
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 2000));
            ModalTeste::Enfileirar([&](QDialog& d) {
                escolhas << ParmStr[0] + " " + ParmStr[3];
                dynamic_cast<ImpExp&>(d).Ca_Click();
            });
            const qsizetype antes = escolhas.size();
            QTest::keyClick(&w, k, Qt::AltModifier);
            // A hot key presses the button for a moment before it clicks.
            QTRY_COMPARE_WITH_TIMEOUT(escolhas.size(), antes + 1, 2000);
        }
    });
    EXPECT_EQ(dicas, (QStringList{U("Exportar Imagem/Pontos/Contorno para o disquete"),
                                  U("Importar Imagem/Pontos/Contorno do disquete"),
                                  U("Copiar Imagem para a Área de Transferência")}));
    EXPECT_EQ(escolhas, (QStringList{U("Importar Traçados Cefalométrico e Facial Ler"),
                                     U("Exportar Traçados Cefalométrico e Facial Grv")}));
}

TEST_F(TrocaExames, ALooseExportReplacesAnEarlierPackageAndKeepsOtherFiles) {
    for (const char* n : {"00000-05.JPG", "00000-05.LAU", "00000-07.LA6", "ZUVID.IMG", "00000-C.TC6", "NOTAS.TXT"})
        Gravar(alvo_ + n, QByteArray("earlier ") + n);
    const QDateTime antes = QFileInfo(pasta_ + "00123-A.TC6").lastModified();
    NaJanela([&](FchTra& w) {
        EscolherNoSeletor(alvo_, -1, 0);
        w.BtExport->click();
    });
    QStringList esperado = kExportados;
    esperado << "DSKKV-01.LBL" << "NOTAS.TXT" << "ZUVID.IEP";
    esperado.sort();
    EXPECT_EQ(Nomes(alvo_), esperado);
    for (const QString& n : kExportados) EXPECT_EQ(Ler(alvo_ + n), Ler(Fonte(n))) << n.toStdString();
    EXPECT_EQ(Ler(alvo_ + "ZUVID.IEP"), QByteArray::fromHex("00006800") + QByteArray(16, '\0'));
    EXPECT_EQ(Ler(alvo_ + "DSKKV-01.LBL"), QByteArray("Fim\r\n"));
    EXPECT_EQ(Ler(alvo_ + "NOTAS.TXT"), QByteArray("earlier NOTAS.TXT"));
    EXPECT_EQ(QFileInfo(pasta_ + "00123-A.TC6").lastModified(), antes) << "an unchanged exam is not rewritten";
    EXPECT_FALSE(QFileInfo::exists(prog_ + "EXPORT"));
    EXPECT_FALSE(QFileInfo::exists(dados_ + "EXPORT"));
}

TEST_F(TrocaExames, TheExamOnScreenIsSavedBeforeItIsExported) {
    NaJanela([&](FchTra& w) {
        ASSERT_EQ(w.Estado().IndExameAtual, 1);
        w.Estado().Tra.PtX[2] = 0;
        w.Estado().Tra.PtY[2] = 0;
        w.Estado().TracadoAlterado = true;
        EscolherNoSeletor(alvo_, -1, 0);
        w.BtExport->click();
        EXPECT_FALSE(w.Estado().TracadoAlterado);
    });
    TracadoExame tra;
    ASSERT_TRUE(LerArqTc6(alvo_ + "00000-A.TC6", tra, {}).achado);
    EXPECT_EQ(tra.PtX[2], 0.0f);
    EXPECT_EQ(tra.PtX[1], 2.0f);
}

TEST_F(TrocaExames, AZippedExportAddsOnlyItsArchive) {
    Gravar(alvo_ + "NOTAS.TXT", "kept");
    Gravar(alvo_ + "00000-C.TC6", "kept too");
    NaJanela([&](FchTra& w) {
        EscolherNoSeletor(alvo_, -1, 1);
        w.BtExport->click();
    });
    EXPECT_EQ(Nomes(alvo_), (QStringList{"00000-C.TC6", "KV-TRA ANA SOUZA.ZIP", "NOTAS.TXT"}));
    QStringList membros = ZipNomes(alvo_ + "KV-TRA ANA SOUZA.ZIP");
    membros.sort();
    QStringList esperado = kExportados;
    esperado << "DSKKV-01.LBL" << "ZUVID.IEP";
    esperado.sort();
    EXPECT_EQ(membros, esperado);
}

// An exam file that cannot be copied into the staging folder (the disk full there) is told by
// its package name and stops the export before the target is touched: no clean list, no label.
TEST_F(TrocaExames, AFailedCopyLeavesTheTargetAsItWas) {
    Gravar(alvo_ + "00000-C.TC6", "earlier");
    Gravar(alvo_ + "NOTAS.TXT", "kept");
    const int64_t tam = QFileInfo(pasta_ + "00123-A.JPG").size();
    ASSERT_GT(tam, 300);
    NaJanela([&](FchTra& w) {
        EscolherNoSeletor(alvo_, -1, 0);
        LimiteEscrita cheio(tam - 1);
        w.BtExport->click();
    });
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), QStringList{U("Não foi possível gravar [00000-A.JPG].")});
    EXPECT_EQ(Nomes(alvo_), (QStringList{"00000-C.TC6", "NOTAS.TXT"}));
    EXPECT_EQ(Ler(alvo_ + "00000-C.TC6"), QByteArray("earlier"));
}

TEST_F(TrocaExames, DisksAreAskedForAndLabelledAndACancelledChooserWritesNothing) {
    const struct {
        const char* caso;
        QStringList respostas;
        const char* ultimo;
    } casos[] = {{"continues", QStringList(12, "OK"), "Fim\r\n"}, {"cancelled", {"Cancelar"}, "<none>"}};
    // A running clock: every prompt takes an answer, so a disk that never changes ends in "".
    LiberarRelogio();
    for (const auto& c : casos) {
        DriveDouble drv;
        drv.Capacidade(6000);
        drv.Inserir(1);
        MsgTeste::Responder(c.respostas);
        NaJanela([&](FchTra& w) {
            EscolherNoSeletor(drv.Raiz(), -1, 0);
            w.BtExport->click();
        });
        ASSERT_GE(QtdMsgs(), 1u) << c.caso;
        EXPECT_EQ(Linhas(0), QStringList{U("Coloque o Disco Nº2 e clique em [OK] quando pronto.")});
        EXPECT_EQ(Ler(drv.Disco(1) + "DSKKV-01.LBL"), QByteArray("Continua...\r\n")) << c.caso;
        // The disk in the drive at the end carries the last label; a cancel leaves disk 1 in,
        // marked to continue, and no later label anywhere.
        const int n = drv.Atual();
        const QString rotulo = QStringLiteral("DSKKV-%1.LBL").arg(n, 2, 10, QChar('0'));
        const QByteArray ultimo = n > 1 && QFileInfo::exists(drv.Disco(n) + rotulo) ? Ler(drv.Disco(n) + rotulo)
                                                                                 : QByteArray("<none>");
        EXPECT_EQ(ultimo, QByteArray(c.ultimo)) << c.caso;
        EXPECT_FALSE(QFileInfo::exists(drv.Disco(2) + "DSKKV-02.LBL") && n == 1) << c.caso;
        MsgTeste::Limpar();
        MsgTeste::Responder({});
    }
    const QByteArray cnf = Ler(prog_ + "IMPEXP.CNF");
    NaJanela([&](FchTra& w) {
        CancelarSeletor();
        w.BtExport->click();
    });
    EXPECT_EQ(Ler(prog_ + "IMPEXP.CNF"), cnf);
}

// The package read back into slot 7 of another data folder, from each of its forms.
TEST_F(TrocaExames, EachFormOfThePackageComesBackIntoAnotherPatient) {
    const struct {
        const char* caso;
        int16_t zip;
    } formas[] = {{"folder", 0}, {"zip", 1}};
    for (const auto& f : formas) {
        const QString alvo = prog_ + QString("PKG%1/").arg(f.zip);
        QDir().mkpath(alvo);
        NaJanela([&](FchTra& w) {
            EscolherNoSeletor(alvo, -1, f.zip);
            w.BtExport->click();
        });
        // Patient 7 of the same register stands in for another data folder's slot 7.
        PosLista = 1;
        ASSERT_TRUE(LerPacienteAtual());
        ASSERT_EQ(RCadPac, 7);
        NaJanela([&](FchTra& w) {
            EscolherNoSeletor(alvo, 0, -1);
            w.BtImport->click();
            EXPECT_EQ(w.Estado().TipoAtual, 1);
            EXPECT_EQ(w.Estado().NumExameAtual, 1);
            EXPECT_EQ(w.Estado().Tra.PtX[1], 2.0f) << "lateral exam 1 on screen, as imported";
        });
        const QString p7 = GetDirPac(dados_, 7);
        for (const QString& n : kExportados)
            EXPECT_EQ(Ler(p7 + "00007" + n.mid(5)), Ler(Fonte(n))) << f.caso << " " << n.toStdString();
        const QByteArray iep = Ler(dados_ + "ZUVID.IEP");
        EXPECT_EQ(iep.mid(6 * kTamRegIep, kTamRegIep), iep.mid(122 * kTamRegIep, kTamRegIep)) << f.caso;
        for (const QString& n : QDir(p7).entryList(QDir::Files)) QFile::remove(p7 + n);
        PosLista = 2;
        ASSERT_TRUE(LerPacienteAtual());
    }
}

TEST_F(TrocaExames, ALabelChosenReadsEveryDisk) {
    LiberarRelogio();
    DriveDouble drv;
    drv.Capacidade(6000);
    drv.Inserir(1);
    MsgTeste::Responder(QStringList(12, "OK"));
    NaJanela([&](FchTra& w) {
        EscolherNoSeletor(drv.Raiz(), -1, 0);
        w.BtExport->click();
    });
    ASSERT_TRUE(QFileInfo::exists(drv.Disco(2) + "DSKKV-02.LBL"));
    const QStringList disco2 = Nomes(drv.Disco(2));
    PosLista = 1;
    ASSERT_TRUE(LerPacienteAtual());
    drv.Inserir(1);
    MsgTeste::Limpar();
    MsgTeste::Responder(QStringList(12, "OK"));
    NaJanela([&](FchTra& w) {
        EscolherNoSeletor(drv.Raiz(), 0, -1);
        w.BtImport->click();
    });
    ASSERT_GE(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0).join(' '), U("Coloque o Disco Nº2 e clique em [OK] quando pronto."));
    const QString p7 = GetDirPac(dados_, 7);
    for (const QString& n : disco2)
        if (n.startsWith("00000")) EXPECT_TRUE(QFileInfo::exists(p7 + "00007" + n.mid(5))) << n.toStdString();
}

// Importing over existing exams: the questions, and what Cancelar keeps.
TEST_F(TrocaExames, OverwriteQuestionsDecideExamByExam) {
    NaJanela([&](FchTra& w) {
        EscolherNoSeletor(alvo_, -1, 0);
        w.BtExport->click();
    });
    const QString vazia = GetDirPac(dados_, 7);
    const struct {
        const char* caso;
        QStringList respostas;
        bool aTrocado, qTrocado, iep;
    } casos[] = {{"keep A", {"Não Sobrepor"}, false, true, true},
                 {"cancel", {"Cancelar"}, false, false, false}};
    for (const auto& c : casos) {
        PosLista = 1;
        ASSERT_TRUE(LerPacienteAtual());
        for (const QString& n : QDir(vazia).entryList(QDir::Files)) QFile::remove(vazia + n);
        Exame(7, 1, 1, TracadoExame{}, false);
        const QByteArray antigoA = Ler(vazia + "00007-A.JPG");
        QByteArray iep = Ler(dados_ + "ZUVID.IEP");
        iep.replace(6 * kTamRegIep, kTamRegIep, QByteArray(kTamRegIep, '\x01'));
        Gravar(dados_ + "ZUVID.IEP", iep);
        MsgTeste::Limpar();
        MsgTeste::Responder(c.respostas);
        NaJanela([&](FchTra& w) {
            EscolherNoSeletor(alvo_, 0, -1);
            w.BtImport->click();
        });
        ASSERT_GE(QtdMsgs(), 1u) << c.caso;
        EXPECT_EQ(Linhas(0).value(0), U("O 1º Exame Lateral já existe no cadastro deste paciente.")) << c.caso;
        EXPECT_EQ(Ler(vazia + "00007-A.JPG"), antigoA) << c.caso;
        EXPECT_EQ(QFileInfo::exists(vazia + "00007-Q.JPG"), c.qTrocado) << c.caso;
        EXPECT_EQ(QFileInfo::exists(vazia + "00007-G.JPG"), c.qTrocado) << c.caso;
        const QByteArray rec = Ler(dados_ + "ZUVID.IEP").mid(6 * kTamRegIep, kTamRegIep);
        EXPECT_EQ(rec == QByteArray(kTamRegIep, '\x01'), !c.iep) << c.caso;
    }
}

// Edits on screen are written before the import, also when it is then cancelled; a
// cancelled chooser leaves them unsaved.
TEST_F(TrocaExames, UnsavedEditsAreWrittenBeforeTheImportOnly) {
    ASSERT_NO_FATAL_FAILURE(PacoteEPacienteSete());
    const QString p7 = GetDirPac(dados_, 7);
    const QByteArray original = Ler(p7 + "00007-A.TC6");
    NaJanela([&](FchTra& w) {
        w.Estado().Tra.PtX[2] = 0;
        w.Estado().Tra.PtY[2] = 0;
        w.Estado().TracadoAlterado = true;
        CancelarSeletor();
        w.BtImport->click();
        EXPECT_TRUE(w.Estado().TracadoAlterado) << "a cancelled chooser keeps the edit unsaved";
        EXPECT_EQ(Ler(p7 + "00007-A.TC6"), original);
        MsgTeste::Responder({"Cancelar"});
        EscolherNoSeletor(alvo_, 0, -1);
        w.BtImport->click();
        EXPECT_EQ(w.Estado().Tra.PtX[2], 0.0f) << "the edit was written, then read back";
        EXPECT_EQ(w.Estado().Tra.PtX[1], 8.0f);
    });
    TracadoExame tra;
    LerArqTc6(p7 + "00007-A.TC6", tra, {});
    EXPECT_EQ(tra.PtX[2], 0.0f);
    EXPECT_EQ(tra.PtX[1], 8.0f);
}

// A write of the exam on screen that fails stops both buttons: nothing is packaged or
// imported, and the window stays on the exam with its edits until they can be written.
TEST_F(TrocaExames, AFailedSaveOfTheExamOnScreenStopsExportAndImport) {
    ASSERT_NO_FATAL_FAILURE(PacoteEPacienteSete());
    const QString p7 = GetDirPac(dados_, 7);
    const QString vazia = prog_ + "VAZIA/";
    QDir().mkpath(vazia);
    const QStringList antes = Nomes(p7);
    const QByteArray tc6 = Ler(p7 + "00007-A.TC6"), iep = Ler(dados_ + "ZUVID.IEP");
    const struct {
        const char* botao;
        QString pasta;
        int linha;
    } casos[] = {{"export", vazia, -1}, {"import", alvo_, 0}};
    NaJanela([&](FchTra& w) {
        w.Estado().Tra.PtX[2] = 0;
        w.Estado().Tra.PtY[2] = 0;
        w.Estado().TracadoAlterado = true;
        FalharGrvArqInteiro(61);
        for (const auto& c : casos) {
            MsgTeste::Limpar();
            MsgTeste::Responder({});
            EscolherNoSeletor(c.pasta, c.linha, 0);
            (c.linha < 0 ? w.BtExport : w.BtImport)->click();
            ASSERT_EQ(QtdMsgs(), 1u) << c.botao;
            EXPECT_EQ(Linhas(0), (QStringList{"Disco cheio", GetDirPac(dados_, 7) + "00007-A.DAN"})) << c.botao;
            EXPECT_EQ(Fig(0), "3") << c.botao;
            EXPECT_EQ(w.Estado().TipoAtual, 1) << c.botao;
            EXPECT_EQ(w.Estado().NumExameAtual, 1) << c.botao;
            EXPECT_TRUE(w.OpExa[1]->Value()) << c.botao;
            EXPECT_TRUE(w.Estado().TracadoAlterado) << c.botao;
            EXPECT_EQ(w.Estado().Tra.PtX[2], 0.0f) << c.botao << ": the edit stays on screen";
            EXPECT_EQ(w.Estado().Tra.PtX[1], 8.0f) << c.botao << ": nothing imported over it";
            MsgTeste::EsquecerUltima();
        }
        FalharGrvArqInteiro(0);
    });
    EXPECT_TRUE(Nomes(vazia).isEmpty()) << "nothing packaged";
    EXPECT_EQ(Nomes(p7), antes) << "nothing imported";
    EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), iep);
    TracadoExame tra;
    ASSERT_TRUE(LerArqTc6(p7 + "00007-A.TC6", tra, {}).achado);
    EXPECT_NE(Ler(p7 + "00007-A.TC6"), tc6);
    EXPECT_EQ(tra.PtX[2], 0.0f) << "the edit written once the disk took it, at OK";
    EXPECT_EQ(tra.PtX[1], 8.0f);
}

TEST_F(TrocaExames, DamagedPackagesAreReadAsFarAsSound) {
    const QString pkg = prog_ + "RUIM/";
    QDir().mkpath(pkg);
    Gravar(pkg + "DSKKV-01.LBL", "Fim\r\n");
    // A tracing claiming 300 landmarks; empty files that must not come in; a short store.
    TracadoExame tra;
    tra.DataExame = 45000;
    tra.PtX[1] = 1.5f, tra.PtY[1] = 2.5f;
    QByteArray tc6 = MontarTc6(tra, {});
    // The landmark count after the version and the two dates: 300.
    tc6[10] = 0x2C;
    tc6[11] = 0x01;
    Gravar(pkg + "00000-B.TC6", tc6);
    Gravar(pkg + "00000-A.JPG", {});
    Gravar(pkg + "00000-Z.JPG", {});
    Gravar(pkg + "00000-3.TC6", {});
    Gravar(pkg + "ZUVID.IEP", QByteArray(7, '\x05'));
    PosLista = 1;
    ASSERT_TRUE(LerPacienteAtual());
    const QByteArray iepAntes = Ler(dados_ + "ZUVID.IEP");
    MsgTeste::Responder({"OK", "OK", "OK"});
    NaJanela([&](FchTra& w) {
        EscolherNoSeletor(pkg, 0, -1);
        w.BtImport->click();
    });
    const QString p7 = GetDirPac(dados_, 7);
    EXPECT_FALSE(QFileInfo::exists(p7 + "00007-A.JPG"));
    EXPECT_FALSE(QFileInfo::exists(p7 + "00007-Z.JPG"));
    EXPECT_FALSE(QFileInfo::exists(p7 + "00007-3.TC6"));
    int danificados = 0;
    for (const MsgRegistro& m : MsgTeste::Registros())
        if (m.linhas.join(' ').contains(U("está danificado."))) ++danificados;
    EXPECT_EQ(danificados, 1);
    TracadoExame lido;
    ASSERT_TRUE(LerArqTc6(p7 + "00007-B.TC6", lido, {}).achado);
    EXPECT_EQ(lido.PtX[1], 1.5f);
    EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), iepAntes) << "a 7-byte store brings no ages";
}

// A package's tracing names its placed structures by the templates of its type: when they
// cannot be read the tracing does not come in without its structures; the import stops and
// says why, and made again it brings the tracing whole.
TEST_F(TrocaExames, APackagesTracingIsNotBroughtInWithoutItsTemplates) {
    auto tab = std::make_unique<TabelaEstruturas>();
    mundo::ModelosLateraisAmostra(*tab);
    const QStringList nomes = NomesEstruturas(*tab);
    const QString pkg = prog_ + "ESTRUT/";
    QDir().mkpath(pkg);
    Gravar(pkg + "DSKKV-01.LBL", "Fim\r\n");
    TracadoExame tra;
    tra.DataExame = 45000;
    tra.PtX[1] = 1.5f, tra.PtY[1] = 2.5f;
    tra.Estrut[1] = {5.0f, 6.0f, 1.0f, 0.0f};
    Gravar(pkg + "00000-A.TC6", MontarTc6(tra, nomes));
    PosLista = 1;
    ASSERT_TRUE(LerPacienteAtual());
    const QString p7 = GetDirPac(dados_, 7);
    const QString str = prog_ + "FCHTRA-1.STR";
    for (const FalhaArq& f : FalhasArq()) {
        SCOPED_TRACE(f.nome);
        MsgTeste::Registros().clear();
        // The window reads the lateral templates as it opens (1), the import as it takes the
        // tracing in (2).
        f.ligar("FCHTRA-1.STR", 2);
        NaJanela([&](FchTra& w) {
            EscolherNoSeletor(pkg, 0, -1);
            w.BtImport->click();
        });
        const bool falhou = ParadaTeste::LeituraFalhou();
        ParadaTeste::Desligar();
        EXPECT_TRUE(falhou || !f.leitura) << "the read failed";
        EXPECT_TRUE(ErroArqDito(str, f.erro)) << Msgs();
        EXPECT_FALSE(QFileInfo::exists(p7 + "00007-A.TC6"));
        EXPECT_FALSE(QFileInfo::exists(p7 + "00007-A.DAN"));
    }
    NaJanela([&](FchTra& w) {
        EscolherNoSeletor(pkg, 0, -1);
        w.BtImport->click();
    });
    TracadoExame lido;
    ASSERT_TRUE(LerArqTc6(p7 + "00007-A.TC6", lido, nomes).achado);
    EXPECT_EQ(lido.PtX[1], 1.5f);
    EXPECT_EQ(lido.Estrut[1].X, 5.0f);
}

// A package's tracing that cannot be read whole as it comes in over the patient's exam: said with
// the package's file and its reason, and the patient's exam (picture and both tracing files) is
// left byte for byte as it was; read again, it replaces them.
TEST_F(TrocaExames, APackagesTracingThatCannotBeReadLeavesThePatientsExam) {
    ASSERT_NO_FATAL_FAILURE(PacoteEPacienteSete());
    const QString p7 = GetDirPac(dados_, 7);
    const QStringList exame = {"00007-A.JPG", "00007-A.TC6", "00007-A.DAN"};
    std::map<QString, QByteArray> antes;
    for (const QString& n : exame) {
        ASSERT_TRUE(QFileInfo::exists(p7 + n)) << n.toStdString();
        antes[n] = Ler(p7 + n);
    }
    for (const FalhaArq& f : FalhasArq()) {
        // A refused package file never reaches the staging folder: its copy there says so.
        if (!f.leitura) continue;
        SCOPED_TRACE(f.nome);
        MsgTeste::Limpar();
        MsgTeste::Responder({"Sobrepor"});
        // Read 1 copies the package into the staging folder; read 2 is the tracing's own.
        f.ligar("00000-A.TC6", 2);
        NaJanela([&](FchTra& w) {
            EscolherNoSeletor(alvo_, 0, -1);
            w.BtImport->click();
        });
        const bool falhou = ParadaTeste::LeituraFalhou();
        ParadaTeste::Desligar();
        EXPECT_TRUE(falhou || !f.leitura) << "the read did not fail";
        bool dito = false;
        for (const MsgRegistro& m : MsgTeste::Registros())
            dito = dito || (m.linhas.value(0) == MsgErroVB(f.erro) && m.linhas.value(1).endsWith("/00000-A.TC6"));
        EXPECT_TRUE(dito) << Msgs();
        for (const QString& n : exame) EXPECT_EQ(Ler(p7 + n), antes[n]) << n.toStdString();
    }
    MsgTeste::Limpar();
    MsgTeste::Responder({"Todos"});
    NaJanela([&](FchTra& w) {
        EscolherNoSeletor(alvo_, 0, -1);
        w.BtImport->click();
    });
    TracadoExame lido;
    ASSERT_TRUE(LerArqTc6(p7 + "00007-A.TC6", lido, {}).achado);
    EXPECT_EQ(lido.PtX[1], 2.0f);
    EXPECT_EQ(Ler(p7 + "00007-A.JPG"), Ler(Fonte("00000-A.JPG")));
}

TEST_F(TrocaExames, ARefusedArchiveBringsNothingIn) {
    const QString pkg = prog_ + "ZIPS/";
    const QString fonte = prog_ + "FONTE/";
    QDir().mkpath(pkg);
    QDir().mkpath(fonte);
    Gravar(fonte + "00000-A.JPG", "exam");
    Gravar(fonte + "ZUVID.IEP", QByteArray(20, '\x09'));
    Gravar(fonte + "DSKKV-01.LBL", "Fim\r\n");
    ASSERT_TRUE(ZipCriarDePasta(fonte, pkg + "KV-TRA RUIM.ZIP").ok);
    // Truncated: the archive cannot be read whole.
    QByteArray z = Ler(pkg + "KV-TRA RUIM.ZIP");
    Gravar(pkg + "KV-TRA RUIM.ZIP", z.left(z.size() / 2));
    PosLista = 1;
    ASSERT_TRUE(LerPacienteAtual());
    const QString p7 = GetDirPac(dados_, 7);
    const QStringList antes = Nomes(p7);
    const QByteArray iep = Ler(dados_ + "ZUVID.IEP");
    MsgTeste::Responder({"OK", "OK"});
    NaJanela([&](FchTra& w) {
        EscolherNoSeletor(pkg, 0, -1);
        w.BtImport->click();
    });
    EXPECT_EQ(Nomes(p7), antes);
    EXPECT_EQ(Ler(dados_ + "ZUVID.IEP"), iep);
    EXPECT_EQ(Nomes(pkg), QStringList{"KV-TRA RUIM.ZIP"});
}

// The copy: the whole composed picture with its tracing, whatever part the window shows.
TEST_F(TrocaExames, TheCopyIsTheWholePictureWithItsTracing) {
    TracadoExame tra;
    tra.DataExame = 45000;
    // Pixel (1100, 800) of a 1200 x 900 picture, at 75 dpi with y up.
    tra.PtX[1] = 1100 * 2.54f / 75;
    tra.PtY[1] = (900 - 800) * 2.54f / 75;
    mundo::ExameMundo ex;
    ex.tipo = 1;
    ex.exame = 3;
    ex.tra = tra;
    ex.largA = 1200;
    ex.altA = 900;
    ex.largB = 100;
    ex.altB = 80;
    QString erro;
    ASSERT_TRUE(mundo::GravarExame(dados_, 123, ex, {}, &erro));
    QGuiApplication::clipboard()->setImage(QImage(3, 3, QImage::Format_RGB32));
    std::vector<DefTipoExame> defs(6);
    defs[1].NumAnalises = 1;
    defs[1].Analises[1].NumPts = 1;
    defs[1].Analises[1].Pts[1] = 1;
    NaJanela([&](FchTra& w) {
        w.OpExa[3]->SetValue(true);
        w.OpExa_Click(3);
        w.Estado().DefTipos = defs;
        w.Estado().AnaAtual = 1;
        w.CkPts->SetValue(1);
        const QSize antes = w.Pic->size();
        ASSERT_LT(antes.width(), 1200);
        w.Hsc->setValue(w.Hsc->maximum());
        w.Copiar->click();
        const QImage c = QGuiApplication::clipboard()->image();
        ASSERT_EQ(c.size(), QSize(1200, 900));
        bool vermelho = false;
        for (int y = 797; y <= 803; ++y)
            for (int x = 1097; x <= 1103; ++x) {
                const QColor k = c.pixelColor(x, y);
                vermelho = vermelho || (k.blue() > 200 && k.red() < 60 && k.green() < 60);
            }
        EXPECT_TRUE(vermelho) << "the landmark drawn in &HFF0000 where it lies";
        EXPECT_EQ(w.Hsc->value(), 0);
        EXPECT_EQ(w.Vsc->value(), 0);
        EXPECT_EQ(w.Pic->size(), antes);
        // On image B: B's picture.
        w.Estado().ImagemAtual = 2;
        w.TrocZIM();
        w.Copiar->click();
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(100, 80));
    });
    // No image A: the clipboard stays.
    QFile::remove(pasta_ + "00123-C.JPG");
    QGuiApplication::clipboard()->setImage(QImage(3, 3, QImage::Format_RGB32));
    NaJanela([&](FchTra& w) {
        w.OpExa[3]->SetValue(true);
        w.OpExa_Click(3);
        w.Copiar->click();
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(3, 3));
    });
}

}  // namespace
}  // namespace lumeno::teste
