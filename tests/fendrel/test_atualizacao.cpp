// The update run as a library call: folders in a temporary directory, recorders for the
// status line, the messages and the pauses.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

#include "fendrel/atualizacao.h"
#include "fixtures/file_bytes.h"

namespace fendrel::teste {
namespace {

using lumeno::teste::GravarBytes;
using lumeno::teste::LerBytes;

// Final is the whole closing message of a run in which no file failed. When some did, the tool
// appends Lista and then "\r\n[path]" for each of them, so the tests build the expected text as
// Final + Lista + entries and compare it exactly.
const QString Final = "Atualização concluída.\r\nActualización finalizada.";
const QString Lista = "\r\n\r\nArquivos não atualizados / Archivos no actualizados:";

// Answers every registration with one fixed outcome and keeps what it was asked.
class RegistradorFixo : public Registrador {
public:
    explicit RegistradorFixo(Resposta r) : resposta(r) {}
    // The full target path is kept before the answer is given, so pedidos shows both which files
    // reached registration and in what order. A call with registrar false fails the test.
    Resposta Registrar(const QString& arq, bool registrar) override {
        pedidos << arq;
        EXPECT_TRUE(registrar);
        return resposta;
    }
    Resposta resposta;
    QStringList pedidos;
};

// Runs the update between two folders of a fresh temporary directory. The recorder lists grow with
// each Rodar, so a test that runs the update more than once has to clear them in between.
class AtualizacaoTeste : public ::testing::Test {
protected:
    // Only the source folder is made. The target is left missing so that the run has to create it,
    // and so that a test can first put a file, a folder or a link in its place. Both paths end in
    // a slash because names are appended to them directly.
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        S = tmp_.path() + "/ORIGEM/";
        T = tmp_.path() + "/COMP/";
        ASSERT_TRUE(QDir().mkpath(S));
    }
    // Each file holds its own name and a few bytes no text codec would keep.
    void Por(const QString& nome) { GravarBytes(S + nome, Conteudo(nome)); }
    // The length 4 is given because the literal starts with a NUL, at which a plain C string would
    // end.
    static QByteArray Conteudo(const QString& nome) { return nome.toUtf8() + QByteArray("\0\r\n\xff", 4); }

    // Returns the closing text, which the run also sends as its last message. The pause is only
    // recorded, so no test really waits. With no registrar, a library that was copied brings no
    // message.
    QString Rodar(Registrador* registrador = nullptr) {
        Ambiente amb;
        amb.MostrarStatus = [this](const QString& t) { status << t; };
        amb.Mensagem = [this](const QString& t) { mensagens << t; };
        amb.EsperarSeg = [this](float s) { pausas << s; };
        amb.registrador = registrador;
        Atualizacao a(Pastas{S, T}, amb);
        a.Executar();
        return a.MensagemFinal();
    }
    QString Copia(const QString& n) const { return " Copiando [" + S + n + "] para [" + T + n + "]"; }
    QString Registro(const QString& n) const { return " Registrando componente [" + T + n + "]"; }
    // Expected after a failed copy as well as after a failed registration, but only for *.OCX and
    // *.DLL files.
    QString Regsvr(const QString& n) const {
        return "A função RegisterComponent() não conseguiu registrar [" + T + n +
               "]\r\nO Setup tentará registrá-la utilizando o programa REGSVR32.EXE";
    }
    // Hidden and system entries are included so that a leftover temporary copy or a dangling link
    // would show up. A target that does not exist gives an empty list.
    QStringList EmT() const {
        return QDir(T).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir tmp_;
    QString S, T;
    QStringList status, mensagens;
    QList<float> pausas;
};

TEST_F(AtualizacaoTeste, CopiesEveryPatternInOrderAndRegistersOnlyControlsAndLibraries) {
    // The mixed case shows that patterns match in any case. atwdll.dll is the exception among the
    // libraries: it is copied, but gets neither a registration line nor a request.
    const QStringList nomes{"a.OCX", "f.ocx", "b.DLL", "atwdll.dll", "c.FLT", "d.INI", "e.VXD"};
    for (const QString& n : nomes) Por(n);
    RegistradorFixo reg(Registrador::Registrado);

    EXPECT_EQ(Rodar(&reg), Final);

    const QStringList esperado{" ",
                               " Listando arquivos [*.OCX]",
                               Copia("a.OCX"),
                               Registro("a.OCX"),
                               Copia("f.ocx"),
                               Registro("f.ocx"),
                               " Listando arquivos [*.DLL]",
                               Copia("atwdll.dll"),
                               Copia("b.DLL"),
                               Registro("b.DLL"),
                               " Listando arquivos [*.FLT]",
                               Copia("c.FLT"),
                               " Listando arquivos [*.INI]",
                               Copia("d.INI"),
                               " Listando arquivos [*.VXD]",
                               Copia("e.VXD"),
                               " "};
    EXPECT_EQ(status, esperado);
    // One pause of two seconds for each of the seven files; registering adds none.
    EXPECT_EQ(pausas, QList<float>(7, 2.0f));
    EXPECT_EQ(mensagens, QStringList{Final});
    EXPECT_EQ(reg.pedidos, (QStringList{T + "a.OCX", T + "f.ocx", T + "b.DLL"}));
    QStringList ordenados = nomes;
    ordenados.sort();
    EXPECT_EQ(EmT(), ordenados);
    for (const QString& n : nomes) EXPECT_EQ(LerBytes(T + n), Conteudo(n)) << n.toStdString();
}

TEST_F(AtualizacaoTeste, TakesOnlyPlainWritableVisibleRegularFiles) {
    // Each entry breaks one condition: no write permission, a hidden name, a folder, a symbolic
    // link, and an extension that merely begins with .DLL.
    Por("ro.DLL");
    ASSERT_TRUE(QFile::setPermissions(S + "ro.DLL", QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    Por(".h.DLL");
    ASSERT_TRUE(QDir().mkpath(S + "sub.DLL"));
    GravarBytes(tmp_.path() + "/fora.txt", "fora");
    ASSERT_TRUE(QFile::link(tmp_.path() + "/fora.txt", S + "ln.DLL"));
    Por("x.DLLX");

    // Final without the list: skipped entries do not count as files that failed to update.
    EXPECT_EQ(Rodar(), Final);

    EXPECT_EQ(status, (QStringList{" ", " Listando arquivos [*.OCX]", " Listando arquivos [*.DLL]",
                                   " Listando arquivos [*.FLT]", " Listando arquivos [*.INI]",
                                   " Listando arquivos [*.VXD]", " "}));
    EXPECT_TRUE(pausas.isEmpty());
    EXPECT_TRUE(EmT().isEmpty());
}

TEST_F(AtualizacaoTeste, AFailedCopyIsReportedAndListedAndTheRunGoesOn) {
    Por("a.OCX");
    Por("b.DLL");
    Por("c.FLT");
    // A folder in the way: renaming a file over it fails, also for root.
    ASSERT_TRUE(QDir().mkpath(T + "b.DLL"));

    const QString fim = Rodar();

    // b.DLL brings both messages, while a.OCX before it brings none.
    EXPECT_EQ(mensagens, (QStringList{"O arquivo [" + T + "b.DLL] não foi encontrado.", Regsvr("b.DLL"), fim}));
    EXPECT_EQ(fim, Final + Lista + "\r\n[" + T + "b.DLL]");
    EXPECT_TRUE(status.contains(Copia("c.FLT")));
    EXPECT_EQ(LerBytes(T + "c.FLT"), Conteudo("c.FLT"));
    // No temporary copy is left behind.
    EXPECT_EQ(EmT(), (QStringList{"a.OCX", "b.DLL", "c.FLT"}));
}

TEST_F(AtualizacaoTeste, ATargetThatCannotBeMadeListsEveryFile) {
    Por("a.OCX");
    Por("d.INI");
    // With a regular file where the folder should be, the target cannot be created and each copy
    // fails.
    GravarBytes(tmp_.path() + "/COMP", "um arquivo com o nome da pasta");

    const QString fim = Rodar();

    EXPECT_EQ(fim, Final + Lista + "\r\n[" + T + "a.OCX]\r\n[" + T + "d.INI]");
    // d.INI appears in the closing list but has no message of its own, since it is neither a
    // control nor a library.
    EXPECT_EQ(mensagens, (QStringList{"O arquivo [" + T + "a.OCX] não foi encontrado.", Regsvr("a.OCX"), fim}));
    // A failed copy is followed by its pause too.
    EXPECT_EQ(pausas.size(), 2);
}

TEST_F(AtualizacaoTeste, EachRegistrationOutcomeGivesItsMessages) {
    struct Caso {
        Registrador::Resposta resposta;
        QString mensagem;  // empty: counts as registered
    };
    // Only Expirou and SemThread count as failures. SemEntrada and NaoBiblioteca pass silently,
    // like Registrado. The %1 takes the target folder.
    const Caso casos[] = {
        {Registrador::Expirou, "Erro durante o registro de [%1b.DLL]."},
        {Registrador::SemThread, "Não foi possível criar a Thread de [%1b.DLL]."},
        {Registrador::SemEntrada, ""},
        {Registrador::NaoBiblioteca, ""},
        {Registrador::Registrado, ""},
    };
    Por("b.DLL");
    Por("z.DLL");
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.resposta));
        // The fixture outlives each case, so its recorders are emptied here. The copies stay in
        // the target, so from the second case on the run copies over existing files.
        status.clear();
        mensagens.clear();
        pausas.clear();
        RegistradorFixo reg(c.resposta);
        const QString fim = Rodar(&reg);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(mensagens, QStringList{Final});
            continue;
        }
        // Each failure is reported, the run goes on to the next file, and no pause follows.
        EXPECT_EQ(mensagens, (QStringList{c.mensagem.arg(T), Regsvr("b.DLL"), c.mensagem.arg(T).replace("b.DLL", "z.DLL"),
                                          Regsvr("z.DLL"), fim}));
        EXPECT_EQ(fim, Final + Lista + "\r\n[" + T + "b.DLL]\r\n[" + T + "z.DLL]");
        EXPECT_EQ(pausas.size(), 2);
    }
}

TEST_F(AtualizacaoTeste, NothingBesideTheToolIsRunAndNoCopyIsExecutable) {
    // The script creates this file, so its existence afterwards would prove that something from
    // the source folder was executed.
    const QString marca = tmp_.path() + "/MARCA";
    const QByteArray script = "#!/bin/sh\ntouch '" + QFile::encodeName(marca) + "'\n";
    const auto exe = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                     QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    for (const QString& n : {QString("evil.DLL"), QString("REGSVR32.EXE"), QString("b.DLL")}) {
        GravarBytes(S + n, script);
        ASSERT_TRUE(QFile::setPermissions(S + n, exe));
    }
    // The folder in the way makes b.DLL fail, which brings the run to the message naming
    // REGSVR32.EXE while a program of that name lies in the source folder.
    ASSERT_TRUE(QDir().mkpath(T + "b.DLL"));

    Rodar();

    EXPECT_FALSE(QFileInfo::exists(marca));
    EXPECT_TRUE(mensagens.contains(Regsvr("b.DLL")));
    // evil.DLL and b.DLL. REGSVR32.EXE matches no pattern and is not copied.
    EXPECT_EQ(pausas.size(), 2);
    EXPECT_EQ(LerBytes(T + "evil.DLL"), script);
    for (const QFileInfo& fi : QDir(T).entryInfoList(QDir::Files)) {
        EXPECT_FALSE(fi.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther))
            << fi.fileName().toStdString();
        EXPECT_TRUE(fi.permission(QFileDevice::WriteOwner));
    }
}

TEST_F(AtualizacaoTeste, ASymlinkInTheTargetIsReplacedAndItsTargetKept) {
    Por("a.OCX");
    const QString alvo = tmp_.path() + "/alvo.OCX";
    GravarBytes(alvo, "alvo");
    ASSERT_TRUE(QDir().mkpath(T));
    ASSERT_TRUE(QFile::link(alvo, T + "a.OCX"));

    EXPECT_EQ(Rodar(), Final);

    // The link itself must give way to a regular file. Writing through it would change alvo.OCX,
    // outside the target folder.
    EXPECT_FALSE(QFileInfo(T + "a.OCX").isSymLink());
    EXPECT_EQ(LerBytes(T + "a.OCX"), Conteudo("a.OCX"));
    EXPECT_EQ(LerBytes(alvo), "alvo");
}

TEST_F(AtualizacaoTeste, PastAThousandFilesOfOnePatternTheRestAreListed) {
    // Four padded digits make name order equal number order, so it is known which five files fall
    // past the limit: i1000 to i1004.
    for (int i = 0; i < MaxLista + 5; ++i) GravarBytes(S + QString("i%1.INI").arg(i, 4, 10, QChar('0')), "");

    const QString fim = Rodar();

    // Files past the limit are only listed; no copy is tried and no pause made for them.
    EXPECT_EQ(pausas.size(), MaxLista);
    EXPECT_TRUE(QFileInfo::exists(T + "i0999.INI"));
    EXPECT_FALSE(QFileInfo::exists(T + "i1000.INI"));
    QString resto;
    for (int i = MaxLista; i < MaxLista + 5; ++i) resto += "\r\n[" + T + QString("i%1.INI]").arg(i);
    EXPECT_EQ(fim, Final + Lista + resto);
}

TEST(ListarArqsDir, MatchesTheExtensionInAnyCaseInCaseInsensitiveOrder) {
    QTemporaryDir tmp;
    const QString S = tmp.path() + "/";
    // The last four must not match: no dot before the extension, nothing before the dot, another
    // extension at the end, and again no dot.
    for (const char* n : {"b.dll", "A.DLL", "c.Dll", "DLL", ".DLL", "a.dll.bak", "adll"}) GravarBytes(S + n, "x");
    const ListaArqs l = ListarArqsDir(S, "*.DLL");
    EXPECT_EQ(l.nomes, (QStringList{"A.DLL", "b.dll", "c.Dll"}));
    EXPECT_TRUE(l.excedentes.isEmpty());
    EXPECT_TRUE(ListarArqsDir(S + "FALTA/", "*.DLL").nomes.isEmpty());
}

TEST(SepararTexto, SplitsAtTheSeparatorAndLocNomeListaMatchesUpperCaseWithoutTrailingBlanks) {
    // Empty text gives no parts and a separator at the end adds none, but two in a row keep an
    // empty part between them.
    EXPECT_TRUE(SepararTexto("", ' ').isEmpty());
    EXPECT_EQ(SepararTexto("A B ", ' '), (QStringList{"A", "B"}));
    EXPECT_EQ(SepararTexto("A  B", ' '), (QStringList{"A", "", "B"}));
    const QStringList lista = SepararTexto("ATWDLL.DLL CEUTIL.DLL IC32.DLL IJL15.DLL", ' ');
    const struct {
        const char* nome;
        int posicao;
    } casos[] = {{"atwdll.dll", 1}, {"IJL15.DLL  ", 4}, {"ceutil.DLL", 2}, {"ATWDLL", 0}, {" IC32.DLL", 0}};
    // Positions count from 1, and 0 means not found. The whole name must match: "ATWDLL" lacks its
    // extension, and a leading blank is not dropped as trailing ones are.
    for (const auto& c : casos) EXPECT_EQ(LocNomeLista(c.nome, lista), c.posicao) << c.nome;
}

TEST(EsperarSeg, TwoSecondsOfMonotonicTimeAskingOnlyForWhatRemains) {
    // The pause reads only the monotonic clock; each sleep may wake early or late.
    struct Caso {
        qint64 maxPasso;   // longest a sleep lasts
        qint64 atraso;     // added to every sleep
        qint64 esperado;   // monotonic ms when the pause ends
    };
    // With steps of at most 300 ms, six sleeps reach 1800 and a seventh asks for the last 200,
    // ending at 2000. With a delay of 7, the single sleep of 2000 ends at 2007 and no further one
    // is needed.
    const Caso casos[] = {{5000, 0, 2000}, {300, 0, 2000}, {1, 0, 2000}, {5000, 7, 2007}};
    for (const Caso& c : casos) {
        // Starting away from zero shows that the pause measures a difference, not the clock's own
        // value.
        qint64 mono = 1000;
        std::vector<std::pair<qint64, qint64>> pedidos;   // (elapsed at the request, sleep asked)
        Relogio r{[&]() { return mono; },
                  [&](qint64 ms) {
                      pedidos.emplace_back(mono - 1000, ms);
                      mono += std::min(ms, c.maxPasso) + c.atraso;
                  }};
        EsperarSeg(2, r);
        EXPECT_EQ(mono - 1000, c.esperado) << c.maxPasso;
        ASSERT_FALSE(pedidos.empty());
        // The limit is met exactly by the case of 1 ms steps, which needs 2000 sleeps.
        EXPECT_LE(pedidos.size(), 2000u);
        // Every sleep asks for exactly what is left of the two seconds.
        for (const auto& [passou, ms] : pedidos) EXPECT_EQ(ms, 2000 - passou) << c.maxPasso << " at " << passou;
    }
}

TEST(LerPastas, TheSourceIsTheToolsFolderAndTheTargetASetting) {
    const QByteArray antes = qgetenv("FENDREL_COMPONENTES");
    const struct {
        const char* valor;  // null: unset
        QString alvo;
    } casos[] = {{nullptr, "/opt/fendrel/COMPONENTES/"}, {"", "/opt/fendrel/COMPONENTES/"}, {"/srv/comp", "/srv/comp/"},
                 {"/srv/comp/", "/srv/comp/"}};
    // An empty setting counts as unset, and the closing slash is added only where it is missing.
    for (const auto& c : casos) {
        if (c.valor)
            qputenv("FENDREL_COMPONENTES", c.valor);
        else
            qunsetenv("FENDREL_COMPONENTES");
        const Pastas p = LerPastas("/opt/fendrel");
        EXPECT_EQ(p.DirOrigem, "/opt/fendrel/");
        EXPECT_EQ(p.DirSistema, c.alvo);
    }
    // Puts the environment back for the tests that follow in this process; a null value means the
    // variable was not set.
    if (antes.isNull())
        qunsetenv("FENDREL_COMPONENTES");
    else
        qputenv("FENDREL_COMPONENTES", antes);
}

}  // namespace
}  // namespace fendrel::teste
