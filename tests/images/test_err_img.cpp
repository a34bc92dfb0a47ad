// The crash guard of image reading: the markers a read leaves, the start-up check's
// questions and deletions, damaged markers, the capture control switch, markers of other
// processes, and the check reached from the main window's first activation.
#include <QDateTime>
#include <QDir>
#include <QFile>

#include "base/cp1252.h"
#include "fixtures/child_station.h"
#include "images/data/err_img.h"
#include "images_fixture.h"
#include "register/data/patient_folders.h"

namespace lumeno::teste {
namespace {

class ErrImgTeste : public ImagensTeste {
protected:
    // The hyphen in the pattern matters: a plain ERRO.LOG is not listed, so tests about it must
    // read it by name.
    QStringList Marcas() const { return QDir(dados_).entryList({"ERRO-*.LOG"}, QDir::Files, QDir::Name); }
    // A marker whose process is gone: nobody holds it.
    void Abandonada(const QString& nome, const QByteArray& conteudo) const { Gravar(nome, conteudo); }
    // The slot and number come in as raw text, spaces included, because Set writes them as " 12 "
    // and the damaged cases need values that are no numbers.
    static QByteArray Marca(const QString& tipo, const QByteArray& slot, const QByteArray& numero) {
        return ToCp1252(tipo) + "\r\n" + slot + "\r\n" + numero + "\r\n";
    }
    // The patient files the cases may delete.
    QStringList CriarArqsPac() const {
        // Number 100 is written as 00 in the file names and 7 as 07, while tracing 3 is the letter
        // C, with "-" for picture A and "!" for picture B. 00012-01.JPG and 00005-B.JPG belong to
        // no case and must survive each one.
        QStringList todos;
        const QString p12 = GetDirPac(dados_, 12), p5 = GetDirPac(dados_, 5);
        for (const char* n : {"00012-00.JPG", "00012-00.BMP", "00012-00.LAU", "00012-00.LA6", "00012-07.JPG",
                              "00012-07.LAU", "00012-07.LA6", "00012-01.JPG"})
            todos << p12 + n;
        for (const char* n : {"00005-C.JPG", "00005!C.JPG", "00005-C.TC6", "00005-B.JPG"}) todos << p5 + n;
        for (const QString& f : todos) GravarBytes(f, "x");
        return todos;
    }
    // Keeps the order of the list it is given, so two results can be compared directly.
    QStringList Existentes(const QStringList& arqs) const {
        QStringList r;
        for (const QString& f : arqs)
            if (QFile::exists(f)) r << QFileInfo(f).fileName();
        return r;
    }
};

TEST_F(ErrImgTeste, SetWritesThreeLinesAndResetRemovesThem) {
    ErrImg("Set", "Imagem", 12, 100);
    QStringList m = Marcas();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(Ler(m[0]), QByteArray::fromHex("496D6167656D0D0A203132200D0A20313030200D0A"));
    ErrImg("Reset", "Imagem", 12, 100);
    EXPECT_TRUE(Marcas().isEmpty());

    ErrImg("Set", QString::fromUtf8("TraçadoB"), 5, 3);
    m = Marcas();
    ASSERT_EQ(m.size(), 1);
    // The literal is split after \xE7 because a hex escape swallows the hex digits that follow,
    // and "ad" would join it. The byte is the cp1252 form of the letter, not the two bytes of
    // UTF-8.
    EXPECT_EQ(Ler(m[0]), QByteArray("Tra\xE7" "adoB\r\n 5 \r\n 3 \r\n"));
    // A second Set replaces this process's marker.
    ErrImg("Set", "Laudo", 7, 2);
    m = Marcas();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(Ler(m[0]), QByteArray("Laudo\r\n 7 \r\n 2 \r\n"));
    // Type and numbers differ from those of the Set, yet the marker goes: Reset finds it by the
    // process that wrote it, not by its contents.
    ErrImg("Reset", "", 0, 0);
    EXPECT_TRUE(Marcas().isEmpty());
    EXPECT_TRUE(QDir(dados_).entryList(QDir::Files).isEmpty());
}

TEST_F(ErrImgTeste, AMarkerThatCannotBeWrittenStopsNothing) {
    // This folder is not created, so the marker has nowhere to go. Neither call may report that or
    // make the folder, since the guard must not hinder the reading it surrounds.
    DirDados = prog_ + "FALTA/";
    ErrImg("Set", "Imagem", 1, 1);
    ErrImg("Reset", "Imagem", 1, 1);
    EXPECT_EQ(QtdMsgs(), 0u);
    EXPECT_FALSE(QDir(prog_ + "FALTA").exists());
}

TEST_F(ErrImgTeste, ThisProcesssOwnMarkerIsNotAskedAbout) {
    ErrImg("Set", "Imagem", 12, 100);
    ErrImg("Chk", "", 0, 0);
    EXPECT_EQ(QtdMsgs(), 0u);
    EXPECT_EQ(Marcas().size(), 1);
    ErrImg("Reset", "Imagem", 12, 100);
}

// Each case writes one marker, queues one answer and compares the question, the returned marker
// and the files left on disk.
TEST_F(ErrImgTeste, AbandonedMarkersAskAndDeleteWhatTheyName) {
    struct Caso {
        const char* tipo;
        int slot, numero;
        const char* resposta;
        QStringList linhas;
        const char* botoes;
        QStringList apagados;
    };
    const QString img = QString::fromUtf8("Esta imagem será apagada do cadastro.");
    // Only the picture question offers "Não Apagar"; the others offer "Cancelar". Deleting picture
    // 100 takes its JPG and BMP but leaves 00012-00.LAU and 00012-00.LA6, and deleting a report
    // leaves the picture. For a tracing, A removes 00005-C.JPG and B removes 00005!C.JPG, while
    // 00005-C.TC6 stays.
    const Caso casos[] = {
        {"Imagem", 12, 100, "Apagar", {"Erro na Imagem 100 do paciente RCAD = 12", img}, "Apagar,Não Apagar",
         {"00012-00.JPG", "00012-00.BMP"}},
        {"Imagem", 12, 100, "Não Apagar", {"Erro na Imagem 100 do paciente RCAD = 12", img}, "Apagar,Não Apagar", {}},
        {"Laudo", 12, 7, "Apagar",
         {"Erro no Laudo da Imagem 7 do paciente RCAD = 12", QString::fromUtf8("Este Laudo será apagada do cadastro.")},
         "Apagar,Cancelar", {"00012-07.LAU", "00012-07.LA6"}},
        {"Laudo", 12, 7, "Cancelar",
         {"Erro no Laudo da Imagem 7 do paciente RCAD = 12", QString::fromUtf8("Este Laudo será apagada do cadastro.")},
         "Apagar,Cancelar", {}},
        {"TraçadoA", 5, 3, "Apagar", {QString::fromUtf8("Erro na Imagem A do Traçado 3 do paciente RCAD = 5"), img},
         "Apagar,Cancelar", {"00005-C.JPG"}},
        {"TraçadoB", 5, 3, "Apagar", {QString::fromUtf8("Erro na Imagem B do Traçado 3 do paciente RCAD = 5"), img},
         "Apagar,Cancelar", {"00005!C.JPG"}},
    };
    for (const Caso& c : casos) {
        const std::string rot = std::string(c.tipo) + " " + c.resposta;
        // Made again for each case, because the one before may have deleted some of them.
        const QStringList arqs = CriarArqsPac();
        const QString tipo = QString::fromUtf8(c.tipo);
        Abandonada("ERRO-A1.LOG", Marca(tipo, " " + QByteArray::number(c.slot) + " ",
                                        " " + QByteArray::number(c.numero) + " "));
        MsgTeste::Limpar();
        MsgTeste::Responder({QString::fromUtf8(c.resposta)});
        // The marker read is returned whichever answer was given, so a refusal is checked for the
        // same three values.
        const MarcaErrImg lida = ErrImg("Chk", "", 0, 0);
        EXPECT_EQ(lida.tipo, tipo) << rot;
        EXPECT_EQ(lida.slot, c.slot) << rot;
        EXPECT_EQ(lida.numero, c.numero) << rot;
        ASSERT_EQ(QtdMsgs(), 1u) << rot;
        const MsgRegistro& r = MsgTeste::Registros()[0];
        EXPECT_EQ(r.fig, "2") << rot;
        EXPECT_EQ(r.linhas, c.linhas) << rot;
        EXPECT_EQ(r.botoes, QString::fromUtf8(c.botoes).split(',')) << rot;
        // Everything created less what the case names, so one deletion too many fails as surely as
        // one too few.
        QStringList esperados;
        for (const QString& f : arqs)
            if (!c.apagados.contains(QFileInfo(f).fileName())) esperados << QFileInfo(f).fileName();
        EXPECT_EQ(Existentes(arqs), esperados) << rot;
        // A marker goes only when its deletion was accepted; a refused one stays for the next
        // check.
        EXPECT_EQ(Marcas().isEmpty(), !c.apagados.isEmpty()) << rot;
        QFile::remove(dados_ + "ERRO-A1.LOG");
    }
}

TEST_F(ErrImgTeste, AKeptMarkerIsAskedAgainAndEveryAbandonedOneOldestFirst) {
    Abandonada("ERRO-B.LOG", Marca("Imagem", " 12 ", " 5 "));
    Abandonada("ERRO-A.LOG", Marca("Laudo", " 3 ", " 9 "));
    const QDateTime t = QDateTime::currentDateTime();
    // ERRO-B is made older than ERRO-A, so order by age and order by name disagree and the first
    // question shows which one is used.
    for (const auto& [nome, idade] : {std::pair{"ERRO-B.LOG", 120}, std::pair{"ERRO-A.LOG", 60}}) {
        QFile f(dados_ + nome);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(t.addSecs(-idade), QFileDevice::FileModificationTime));
    }
    MsgTeste::Responder({QString::fromUtf8("Não Apagar"), "Cancelar"});
    ErrImg("Chk", "", 0, 0);
    ASSERT_EQ(QtdMsgs(), 2u);
    EXPECT_EQ(Linhas(0).value(0), "Erro na Imagem 5 do paciente RCAD = 12");
    EXPECT_EQ(Linhas(1).value(0), "Erro no Laudo da Imagem 9 do paciente RCAD = 3");
    EXPECT_EQ(Marcas().size(), 2);

    MsgTeste::Limpar();
    // No patient files exist in this test: accepting clears the marker even when there is nothing
    // to delete.
    MsgTeste::Responder({"Apagar", "Apagar"});
    ErrImg("Chk", "", 0, 0);
    EXPECT_EQ(QtdMsgs(), 2u);
    EXPECT_TRUE(Marcas().isEmpty());
}

// Markers whose values name nothing a read could have been reading, or another kind:
// removed without a question, and no patient file touched.
TEST_F(ErrImgTeste, DamagedAndUnknownMarkersAreRemovedSilently) {
    // The cases cover a slot of zero or below, numbers outside the range of their kind, text that
    // is not wholly a number, a missing third line and an unknown kind. Picture 100 is accepted
    // elsewhere, so 101 is just past the limit. Kinds are case-sensitive: "imagem" is unknown.
    const QByteArray casos[] = {
        Marca("Imagem", " 0 ", " 5 "),      Marca("Imagem", "-3 ", " 5 "),    Marca("Imagem", " 12 ", " 0 "),
        Marca("Imagem", " 12 ", " 101 "),   Marca("Laudo", " 12 ", " 500 "),  Marca("TraçadoA", " 5 ", " 26 "),
        Marca("TraçadoB", " 5 ", " 0 "),    Marca("Imagem", " doze ", " 5 "), Marca("Imagem", " 12 ", " 5x "),
        "Imagem\r\n 12 \r\n",               Marca("XYZ", " 12 ", " 5 "),      Marca("", " 12 ", " 100 "),
        Marca("imagem", " 12 ", " 100 "),
    };
    const QStringList arqs = CriarArqsPac();
    const QStringList todos = Existentes(arqs);
    for (const QByteArray& c : casos) {
        Abandonada("ERRO-D.LOG", c);
        ErrImg("Chk", "", 0, 0);
        // The message log is not cleared between cases, so zero here also covers the cases before.
        EXPECT_EQ(QtdMsgs(), 0u) << c.toStdString();
        EXPECT_TRUE(Marcas().isEmpty()) << c.toStdString();
    }
    EXPECT_EQ(Existentes(arqs), todos);
    // A bad slot must not leave a patient folder behind either.
    EXPECT_FALSE(QDir(dados_ + "TREE0/TREE0").exists());
}

// A marker read short, cut while it is read, or not read at all names no picture: said with its
// file, nothing asked or deleted, and the marker kept, so that the next check asks about the
// picture it names once it reads whole.
TEST_F(ErrImgTeste, AMarkerNotReadWholeIsSaidAndDeletesNothing) {
    const QString marca = dados_ + "ERRO-C.LOG";
    const QByteArray texto = Marca("Imagem", " 12 ", " 7 ");
    const QStringList arqs = CriarArqsPac();
    const QStringList todos = Existentes(arqs);
    using F = ParadaTeste::FalhaLeitura;
    for (const F f : {F::Curta, F::Cortada, F::ErroES}) {
        SCOPED_TRACE(static_cast<int>(f));
        Abandonada("ERRO-C.LOG", texto);
        MsgTeste::Limpar();
        // "Apagar" is queued although no question is expected: if the check did ask, the files
        // would go and the comparison below would show it.
        MsgTeste::Responder({"Apagar"});
        // The path test confines the fault to this marker, so other reads during the check are
        // untouched.
        ParadaTeste::FalharLeitura(1, f, [](const QString& a) { return a.endsWith("ERRO-C.LOG"); });
        ErrImg("Chk", "", 0, 0);
        // Proves the fault was really met; otherwise the round would say nothing about failed
        // reads.
        EXPECT_TRUE(ParadaTeste::LeituraFalhou());
        // Switched off before Ler reads the same marker back below.
        ParadaTeste::Desligar();
        ASSERT_EQ(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(ErroNr::ErroES), marca}));
        EXPECT_EQ(Existentes(arqs), todos);
        EXPECT_EQ(Ler("ERRO-C.LOG"), texto);
    }
    // The marker left by the last round is used as it stands, now without a fault, so the question
    // proves its contents survived.
    MsgTeste::Limpar();
    MsgTeste::Responder({"Apagar"});
    ErrImg("Chk", "", 0, 0);
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0).value(0), "Erro na Imagem 7 do paciente RCAD = 12");
    EXPECT_FALSE(QFile::exists(GetArqPac(12, 7, "JPG")));
    EXPECT_TRUE(Marcas().isEmpty());
}

// An empty marker is kept, unlike a damaged one, which is removed. ERRO.LOG holds values that
// would raise a question under a hyphenated name, so the silence shows that the name alone
// excludes it.
TEST_F(ErrImgTeste, EmptyMarkersAndAPeersPlainMarkerStay) {
    Abandonada("ERRO-E.LOG", "");
    Gravar("ERRO.LOG", Marca("Imagem", " 12 ", " 100 "));
    ErrImg("Chk", "", 0, 0);
    EXPECT_EQ(QtdMsgs(), 0u);
    EXPECT_EQ(Marcas(), QStringList{"ERRO-E.LOG"});
    EXPECT_EQ(Ler("ERRO.LOG"), Marca("Imagem", " 12 ", " 100 "));
}

TEST_F(ErrImgTeste, UnknownActionIsTold) {
    ErrImg("Limpar", "Imagem", 1, 1);
    ASSERT_EQ(QtdMsgs(), 1u);
    // Figure 1 marks this notice, where the deletion questions use figure 2.
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "1");
    EXPECT_EQ(Linhas(0), QStringList{QString::fromUtf8("Parâmetro Limpar desconhecido na função ErrImg()")});
    EXPECT_TRUE(Marcas().isEmpty());
}

TEST_F(ErrImgTeste, ATwainMarkerSwitchesTheCaptureControl) {
    // A missing file becomes TwainPro, and the two known names swap. The lower-case name matches
    // neither, so the file is left as it was, but the marker is still removed.
    const struct {
        const char* antes;  // nullptr: no file
        QByteArray depois;
    } casos[] = {{nullptr, "TwainPro\r\n"}, {"TwainPro\r\n", "TwainWiz\r\n"}, {"TwainWiz\r\n", "TwainPro\r\n"},
                 {"twainwiz\r\n", "twainwiz\r\n"}};
    for (const auto& c : casos) {
        QFile::remove(prog_ + "TWAINCTR.CNF");
        if (c.antes) GravarBytes(prog_ + "TWAINCTR.CNF", c.antes);
        // Slot and number are zero, which would make a picture marker damaged; this kind is acted
        // on regardless of them.
        Abandonada("ERRO-T.LOG", Marca("Twain", " 0 ", " 0 "));
        // Filled beforehand so that the check can be seen to empty it.
        ParmStr[1] = "x";
        ErrImg("Chk", "", 0, 0);
        EXPECT_EQ(QtdMsgs(), 0u);
        EXPECT_EQ(LerBytes(prog_ + "TWAINCTR.CNF"), c.depois) << (c.antes ? c.antes : "none");
        EXPECT_TRUE(Marcas().isEmpty());
        EXPECT_EQ(ParmStr[1], "");
    }
    // A file that cannot be read is said and switches nothing: the marker stays for the next start.
    QFile::remove(prog_ + "TWAINCTR.CNF");
    // A folder under the file's name makes opening it fail with access denied, with no need to
    // change permissions.
    ASSERT_TRUE(QDir().mkpath(prog_ + "TWAINCTR.CNF"));
    Abandonada("ERRO-T.LOG", Marca("Twain", " 7 ", " 9 "));
    ErrImg("Chk", "", 0, 0);
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), QStringList({MsgErroVB(ErroNr::AcessoNegado), prog_ + "TWAINCTR.CNF"}));
    EXPECT_EQ(Marcas(), QStringList{"ERRO-T.LOG"});
    EXPECT_TRUE(QFileInfo(prog_ + "TWAINCTR.CNF").isDir());
}

// The child mode: a process that reads an image under the guard and waits in the middle.
TEST(ErrImgChild, DISABLED_Reader) {
    // The DISABLED_ prefix keeps ordinary runs from starting this test; the parent asks for it by
    // name. Without the variable it skips, so running disabled tests by hand does not leave it
    // waiting for a parent.
    const QString modo = qEnvironmentVariable("LUMENO_ERRIMG_FILHO");
    if (modo.isEmpty()) GTEST_SKIP();
    DirDados = qEnvironmentVariable("LUMENO_ERRIMG_DIR");
    ErrImg("Set", "Imagem", qEnvironmentVariable("LUMENO_ERRIMG_ARG").toInt(), 100);
    // Said only after Set, so the parent can count on the marker being there once it hears this.
    DizerAoPai("lendo");
    if (OuvirDoPai() == "reset") {
        ErrImg("Reset", "Imagem", 0, 0);
        DizerAoPai("lido");
        // Stays alive until the parent speaks again, so the parent sees the effect of Reset alone
        // and not of the process ending.
        OuvirDoPai();
    }
}

// Adds real second processes, since whether a marker is abandoned depends on its owner still
// running, which one process cannot show.
class ErrImgProcessos : public ErrImgTeste {
protected:
    // Returns true only after the child has said "lendo"; a test that went on earlier could look
    // for a marker not yet written.
    bool Iniciar(EstacaoFilha& e, int slot) {
        return e.Iniciar("ErrImgChild.DISABLED_Reader", "LUMENO_ERRIMG_", "ler", dados_, QString::number(slot)) &&
               e.Linha() == "lendo";
    }
};

TEST_F(ErrImgProcessos, AReadInProgressElsewhereIsLeftAloneUntilItsProcessDies) {
    const QStringList arqs = CriarArqsPac();
    EstacaoFilha a;
    ASSERT_TRUE(Iniciar(a, 12));
    ASSERT_EQ(Marcas().size(), 1);
    ErrImg("Chk", "", 0, 0);
    EXPECT_EQ(QtdMsgs(), 0u);
    EXPECT_EQ(Marcas().size(), 1);

    // Killed in the middle of its read, the child never reaches Reset: its marker stays on disk
    // with nobody holding it, and the same check now asks.
    a.Matar();
    MsgTeste::Responder({"Apagar"});
    ErrImg("Chk", "", 0, 0);
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0).value(0), "Erro na Imagem 100 do paciente RCAD = 12");
    EXPECT_TRUE(Marcas().isEmpty());
    EXPECT_FALSE(Existentes(arqs).contains("00012-00.JPG"));
}

// The slots 12 and 34 tell the two markers apart, so the one that remains can be identified by its
// contents.
TEST_F(ErrImgProcessos, OneProcesssResetLeavesTheOthersMarker) {
    EstacaoFilha a, b;
    ASSERT_TRUE(Iniciar(a, 12));
    ASSERT_TRUE(Iniciar(b, 34));
    ASSERT_EQ(Marcas().size(), 2);
    a.Enviar("reset");
    ASSERT_EQ(a.Linha(), "lido");
    const QStringList m = Marcas();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(Ler(m[0]), Marca("Imagem", " 34 ", " 100 "));
    // Releases the child from its second wait so that it can end normally.
    a.Enviar("fim");
    EXPECT_TRUE(a.Terminar());
    b.Enviar("reset");
    EXPECT_EQ(b.Linha(), "lido");
    b.Enviar("fim");
    EXPECT_TRUE(b.Terminar());
    EXPECT_TRUE(Marcas().isEmpty());
}

}  // namespace
}  // namespace lumeno::teste
