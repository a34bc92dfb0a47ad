// "ReOrdenar" on fixture registers: the count check and the cut, the rebuilt indexes and
// map, the name repair, the progress display, and a cancelled duplicate repair.
#include "register_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <numeric>
#include <random>

#include "base/cp1252.h"
#include "base/globals.h"
#include "base/text.h"
#include "base/words.h"
#include "fixtures/register_checker.h"
#include "register/data/checkup.h"
#include "register/data/name_compare.h"
#include "register/data/reorder.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Runs the re-ordering on small patient registers written to disk and reads the resulting files
// back as bytes. A test builds the register with Montar, may damage it through Escrever,
// GravarIndice or a QFile, lines up the message box answers with MsgTeste::Responder and then
// calls ReOrdenarCad, so the answers have to be in place before the call. Ind, Total and Nome
// decode what the run left, while MsgTeste::Registros holds what it said. The panel declared here
// collects the progress calls for comparison. PosLista, CharsInvalidos and the progress position
// live outside the fixture, so tests set or restore them around a run.
class Painel : public PainelProgresso {
public:
    void Titulo(const QString& t) override { titulos << t; }
    void Percentual(const QString& t) override { perc << t; }
    void Barra(int p) override { barras.push_back(p); }
    QStringList titulos, perc;
    std::vector<int> barras;
};

// The helpers rely on the layout of ZUVID.DAT: records of 1024 bytes, the first beginning with the
// patient count, and slot s at byte 1024 * s. A slot holds its number in 4 bytes, the name in the
// next 38 and the surname in the 20 after that. A positive number is an active patient, 0 a
// deleted slot, and a negative one a blocked patient.
class Reorder : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        NomeProduto = "Lumeno";
        TxtTot = "Tot: ";
        // A value other than 1, so that a test can tell a run that left the list position alone
        // (still 7) from one that set it back to 1.
        PosLista = 7;
        // UpdProgresso skips a position equal to the last one it drew, and that memory outlives a
        // panel.
        ReiniciarProgresso();
    }
    // An index file is a count followed by that many slots, 4 bytes each, so entry i sits at byte
    // 4 * i. Bytes after the counted entries are ignored, and a file too short to hold a count
    // gives an empty list.
    std::vector<int32_t> Ind(const QString& ext) {
        const QByteArray b = Ler("ZUVID." + ext);
        std::vector<int32_t> v;
        const int32_t n = b.size() >= 4 ? GetLE<int32_t>(b.constData()) : 0;
        for (int32_t i = 1; i <= n; ++i) v.push_back(GetLE<int32_t>(b.constData() + 4 * i));
        return v;
    }
    int32_t Total() { return GetLE<int32_t>(Ler("ZUVID.DAT").constData()); }
    // The blanks that fill the field are kept, so a caller can check the padding or trim it away.
    QString Nome(int32_t slot) { return FromCp1252(Ler("ZUVID.DAT").mid(1024 * slot + 4, 38)); }
    // Overwrites 4 bytes at a byte position, not a slot; position 0 is the patient count.
    // ReadWrite leaves the rest of the file in place, where WriteOnly would empty it.
    void Escrever(int64_t pos, int32_t v) {
        QFile f(dir_ + "ZUVID.DAT");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(pos);
        QByteArray b(4, '\0');
        PutLE<int32_t>(b.data(), v);
        f.write(b);
    }
    Painel painel_;
};

TEST_F(Reorder, AsksFirstAndCancelChangesNothing) {
    Montar({Pac(1, 2, "BIA"), Pac(2, 1, "ANA")});
    // Out of number order on purpose (slot 2 has number 1), so a rebuild that ran in spite of the
    // cancel would change the bytes.
    GravarIndice("ICD", {1, 2});
    const QByteArray icd = Ler("ZUVID.ICD"), dat = Ler("ZUVID.DAT");
    MsgTeste::Responder({"Cancelar"});
    EXPECT_FALSE(ReOrdenarCad(&painel_));
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0).size(), 5);
    EXPECT_EQ(Linhas(0)[0], U("Você vai Re-Ordenar todos os Índices do Cadastro."));
    EXPECT_EQ(Linhas(0)[3], U("(nenhum terminal acessando o Lumeno)."));
    EXPECT_EQ(MsgTeste::Registros()[0].botoes.size(), 2);
    EXPECT_EQ(Ler("ZUVID.ICD"), icd);
    EXPECT_EQ(Ler("ZUVID.DAT"), dat);
    EXPECT_EQ(PosLista, 7);
}

TEST_F(Reorder, CountChoiceAndCutKeepingTheTail) {
    // 118 slots in a file, 120 in record 1: the size count is chosen.
    std::vector<mundo::PacienteMundo> p;
    for (int i = 1; i <= 118; ++i) p.push_back(Pac(i, i, "PAC"));
    Montar(p);
    Escrever(0, 120);
    MsgTeste::Responder({"ReOrdenar", "Tot: 118", "OK"});
    EXPECT_TRUE(ReOrdenarCad(&painel_));
    ASSERT_GE(MsgTeste::Registros().size(), 2u);
    // The count from record 1 comes first and the one worked out from the file size second.
    EXPECT_EQ(MsgTeste::Registros()[1].botoes, (QStringList{"Tot: 120", "Tot: 118"}));
    EXPECT_EQ(Linhas(1).value(1), U("tem tamanho compatível com 118 pacientes."));
    EXPECT_EQ(Total(), 118);
    EXPECT_TRUE(CadastroConsistente(dir_));

    // 104 slots, 100 kept: the cut records go to SOBRAS first.
    FecharArqsCad();
    p.resize(104);
    Montar(p);
    Escrever(0, 100);
    // Record 0 and slots 1 to 100 make 101 records to keep, so the tail is slots 101 to 104, or
    // 4096 bytes.
    const QByteArray cauda = Ler("ZUVID.DAT").mid(101 * 1024);
    MsgTeste::Limpar();
    MsgTeste::Responder({"ReOrdenar", "Tot: 100", "OK"});
    QString sobras;
    EXPECT_TRUE(ReOrdenarCad(&painel_, &sobras));
    EXPECT_EQ(QFileInfo(dir_ + "ZUVID.DAT").size(), 101 * 1024);
    ASSERT_FALSE(sobras.isEmpty());
    QFile f(sobras);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), cauda);
    const QStringList fim = MsgTeste::Registros().back().linhas;
    EXPECT_EQ(fim.value(0), U("ReOrdenação Concluída."));
    EXPECT_EQ(fim.value(1), U("Os registros cortados foram guardados em [") + sobras + "].");
    EXPECT_TRUE(CadastroConsistente(dir_));
}

// A count above the whole records in the file must come down to them, never the file grow up to
// the count. In the third case 6 * 1024 - 300 = 5844 bytes hold 5 whole records; less record 0
// that is 4 patients, and the file ends at 5120 bytes.
TEST_F(Reorder, AKeptCountAboveTheFileIsCutToTheWholeRecords) {
    // Record 1 claims more patients than the file holds; the claim is kept.
    struct Caso {
        int32_t registros;  // records built after record 1
        int32_t cortar;     // bytes cut off the end
        int32_t alegado;    // count written to record 1
        QString resposta;   // answer to the count question ("" = Esc)
        int32_t esperado;   // count afterwards
        bool aviso;         // "Foram encontrados ..." shown
    };
    const Caso casos[] = {
        {0, 0, 99999, "", 0, true},
        {5, 0, 9, "Tot: 9", 5, true},
        {5, 300, 5, "Tot: 5", 4, true},     // the last record is cut short: not a patient
        {5, 0, 7, "Tot: 5", 5, false},      // the size count chosen: nothing to cut
        {5, 0, 3, "Tot: 3", 3, false},      // below the file: the tail is kept aside as before
    };
    for (const Caso& c : casos) {
        EsvaziarDados();
        std::vector<mundo::PacienteMundo> p;
        for (int i = 1; i <= c.registros; ++i) p.push_back(Pac(i, i, "PAC"));
        Montar(p);
        if (c.cortar) {
            QFile f(dir_ + "ZUVID.DAT");
            ASSERT_TRUE(f.resize(f.size() - c.cortar));
        }
        Escrever(0, c.alegado);
        const int64_t tam = QFileInfo(dir_ + "ZUVID.DAT").size();
        MsgTeste::Limpar();
        // The second OK is for the warning about the count found; cases without that warning need
        // just one.
        MsgTeste::Responder({"ReOrdenar", c.resposta, "OK", "OK"});
        EXPECT_TRUE(ReOrdenarCad(&painel_));
        EXPECT_EQ(Total(), c.esperado) << c.alegado;
        EXPECT_LE(QFileInfo(dir_ + "ZUVID.DAT").size(), tam);
        EXPECT_EQ(QFileInfo(dir_ + "ZUVID.DAT").size(), std::min<int64_t>(tam, 1024LL * (c.esperado + 1)));
        // Records invented to fill up the claimed count would have number 0 and be listed here as
        // deleted. The -1 keeps a file too short for a count apart from a true count of 0.
        EXPECT_EQ(Ler("ZUVID.DEL").size() >= 4 ? GetLE<int32_t>(Ler("ZUVID.DEL").constData()) : -1, 0);
        bool avisou = false;
        // The whole list is searched because the warning is expected in some cases and must be
        // absent in the others.
        for (const MsgRegistro& m : MsgTeste::Registros())
            if (m.linhas.value(0) == U("Foram encontrados ") + QString::number(c.esperado) + U(" pacientes no arquivo.")) {
                avisou = true;
                EXPECT_EQ(m.fig, "3");
                EXPECT_EQ(m.botoes, QStringList{"OK"});
            }
        EXPECT_EQ(avisou, c.aviso) << c.alegado;
        EXPECT_EQ(MsgTeste::Registros().back().linhas.value(0), U("ReOrdenação Concluída."));
        EXPECT_TRUE(CadastroConsistente(dir_)) << c.alegado;
    }
}

// Active numbers are 12, 3 and 40 in slots 1, 5 and 7, which gives 5, 1, 7 by number. Blocked
// patients go to BLQ alone, ordered by the number without its sign, and slots with number 0 go to
// DEL in slot order.
TEST_F(Reorder, RebuiltIndexesFollowTheRegister) {
    // Indexes scrambled and stale; the rebuild writes them from the records alone.
    Montar({Pac(1, 12, "JOSE"), Pac(2, 0, ""), Pac(3, -30, "TRINTA"), Pac(4, 0, ""), Pac(5, 3, "JOSE"),
            Pac(6, -7, "SETE"), Pac(7, 40, "AMANDA"), Pac(8, 0, ""), Pac(9, 0, ""), Pac(10, 0, ""),
            Pac(11, 0, ""), Pac(12, 0, "")});
    GravarIndice("ICD", {7, 1, 5, 3, 3, 3, 3, 3, 3});
    GravarIndice("DEL", {12, 9, 4, 2});
    GravarIndice("BLQ", {3, 6});
    // The rebuilt index needs 16 bytes, a count and three entries. The longer old file is written
    // over in place, so what lies beyond them must come through unchanged.
    const QByteArray cauda = Ler("ZUVID.ICD").mid(16);
    MsgTeste::Responder({"ReOrdenar", "OK"});
    EXPECT_TRUE(ReOrdenarCad(&painel_));
    EXPECT_EQ(Ind("ICD"), (std::vector<int32_t>{5, 1, 7}));
    EXPECT_EQ(Ind("INM"), (std::vector<int32_t>{7, 5, 1}));  // same name: number 3 first
    EXPECT_EQ(Ind("DEL"), (std::vector<int32_t>{2, 4, 8, 9, 10, 11, 12}));
    EXPECT_EQ(Ind("BLQ"), (std::vector<int32_t>{6, 3}));  // -7 before -30
    EXPECT_EQ(Ler("ZUVID.ICD").mid(16), cauda);          // past the count kept
    EXPECT_EQ(MsgTeste::Registros().back().linhas, QStringList{U("ReOrdenação Concluída.")});
    EXPECT_EQ(PosLista, 1);
    EXPECT_TRUE(CadastroConsistente(dir_));
}

// Slots 1, 3 and 4 have equal keys, so their order shows which sort ran. With gap 2, slot 2
// (SOUZA) swaps with slot 4, giving 1, 4, 3, 2, and gap 1 finds nothing more to move. A stable
// sort would leave 1, 3, 4, 2.
TEST_F(Reorder, SurnameIndexFollowsTheShellSortExactly) {
    Montar({Pac(1, 1, "ANA", "SILVA"), Pac(2, 2, "ANA", "SOUZA"), Pac(3, 3, "ANA", "SILVA"),
            Pac(4, 4, "ANA", "SILVA")});
    MsgTeste::Responder({"ReOrdenar", "OK"});
    ReOrdenarCad(&painel_);
    EXPECT_EQ(Ind("ISN"), (std::vector<int32_t>{1, 4, 3, 2}));
}

TEST_F(Reorder, NameIndexesMatchThePlainSortOverLongSharedPrefixes) {
    // Names that agree for 20 to 38 characters, differ in case or accents only, or repeat
    // whole with the same surname: the rebuilt INM and ISN must be what the Shell sort with
    // halving gaps and the closing passes leave when every pair is compared with CompNome.
    const char* nomes[] = {"MARIA APARECIDA DOS SANTOS", "maria aparecida dos santos", "MARIA APARECIDA DOS SANTOS SILVA",
                           "MARIA APARECIDA DOS SANTOZ", "Maria Aparecida Dos Santos", "JOS\xC3\x89 CARLOS DE OLIVEIRA",
                           "JOSE CARLOS DE OLIVEIRA", "JOSE CARLOS DE OLIVEIRA-B", "JOSE CARLOS DE OLIVEIRA 1"};
    const char* finais[] = {"", " A", " a", " \xC3\x81", " AA", "  B"};
    const char* sobrenomes[] = {"SANTOS", "santos", "SANT\xC3\x94S", "OLIVEIRA", "OLIVEIRA DA SILVA NETO"};
    // The fixed seed gives the same register on each run, so a failure can be repeated.
    std::mt19937 g(17);
    std::vector<mundo::PacienteMundo> pac;
    std::vector<int32_t> numeros(1500);
    std::iota(numeros.begin(), numeros.end(), 1);
    std::shuffle(numeros.begin(), numeros.end(), g);
    QByteArray nomes38[1501], sobr20[1501];
    for (int32_t s = 1; s <= 1500; ++s) {
        // About one slot in ten is deleted and one in ten blocked; neither belongs in the name
        // indexes, so the rebuild has to leave them out.
        const uint32_t tipo = g() % 10;
        const int32_t nr = tipo == 0 ? 0 : tipo == 1 ? -numeros[s - 1] : numeros[s - 1];
        // The cut to 38 is the width of the stored name, so some endings are partly or wholly lost
        // and more names become equal.
        const QString nome = (U(nomes[g() % std::size(nomes)]) + U(finais[g() % std::size(finais)])).left(38);
        const QString sobr = U(sobrenomes[g() % std::size(sobrenomes)]);
        auto p = Pac(s, nr, "", "");
        p.nome = nome;
        p.sobrenome = sobr;
        pac.push_back(p);
    }
    Montar(pac);
    const QByteArray dat = Ler("ZUVID.DAT");
    // The leading 0 fills position 0, as the sort below counts from 1.
    std::vector<int32_t> ativos{0};
    std::vector<QString> chaveNome(1501), chaveSobr(1501);
    for (int32_t s = 1; s <= 1500; ++s) {
        const char* r = dat.constData() + 1024 * s;
        const int32_t nr = GetLE<int32_t>(r);
        // The keys are made from the stored bytes, padding included, rather than from the texts
        // generated above, so both sides start from the same data.
        const QString n38 = FromCp1252(QByteArray(r + 4, 38)), s20 = FromCp1252(QByteArray(r + 42, 20));
        chaveNome[s] = ChaveIndNome(n38, nr);
        // The name key carries the patient number, which separates equal names. The surname key
        // carries the name instead, so patients with the same surname and name tie, and their
        // order depends on the exact swaps.
        chaveSobr[s] = ChaveIndSobrenome(s20, n38);
        if (nr > 0) ativos.push_back(s);
    }
    // Sorts a copy of the active slots the slow way. Both indexes start from the same register
    // order, which matters because ties are settled by where the entries started.
    auto plano = [&](const std::vector<QString>& chave) {
        std::vector<int32_t> l = ativos;
        const int32_t n = static_cast<int32_t>(l.size()) - 1;
        // Takes positions in the list, not slots. The strict comparison leaves equal keys
        // unswapped; using >= would move ties and also keep the closing passes from ending.
        auto maior = [&](int32_t a, int32_t b) { return CompNome(chave[l[a]], chave[l[b]]) > 0; };
        // After a swap the smaller entry is followed down by gap until it meets one not greater
        // than it or the start of the list. Reordering these loops would change where ties end up.
        for (int32_t gap = n / 2; gap > 0; gap /= 2)
            for (int32_t i = 1; i <= n - gap; ++i)
                for (int32_t j = i; j >= 1 && maior(j, j + gap); j -= gap) std::swap(l[j], l[j + gap]);
        // Passes over neighbours repeat until one makes no swap.
        for (bool troca = true; troca;) {
            troca = false;
            for (int32_t i = 1; i < n; ++i)
                if (maior(i, i + 1)) {
                    std::swap(l[i], l[i + 1]);
                    troca = true;
                }
        }
        return std::vector<int32_t>(l.begin() + 1, l.end());
    };
    // Called directly, without the questions of ReOrdenarCad, so no answers are needed.
    ASSERT_TRUE(ReindexarNomes(nullptr, dir_, "INM"));
    ASSERT_TRUE(ReindexarNomes(nullptr, dir_, "ISN"));
    EXPECT_EQ(Ind("INM"), plano(chaveNome));
    EXPECT_EQ(Ind("ISN"), plano(chaveSobr));
}

// Names that are blank or hold a character from CharsInvalidos get a made-up name, while lower
// case alone is no reason to change one.
TEST_F(Reorder, UnusableNamesAreRenamed) {
    // The list is a global used by other tests too, so it is put back after the run.
    const QString antes = CharsInvalidos;
    CharsInvalidos.clear();
    for (int i = 1; i <= 31; ++i) CharsInvalidos += Cp1252ToChar(static_cast<unsigned char>(i));
    for (int i = 127; i <= 159; ++i)
        if (i != 145 && i != 146) CharsInvalidos += Cp1252ToChar(static_cast<unsigned char>(i));
    // Code 150 lies within the 127 to 159 range just added, so a name holding it counts as
    // unusable.
    const QString travessao = Cp1252ToChar(150);
    Montar({Pac(1, 1, "ANA"), Pac(2, 2, "ana"), Pac(3, 3, "X"), Pac(4, 4, "X")});
    FecharArqsCad();
    {
        // The inner block closes the file at its end, so the buffered bytes reach the disk before
        // the re-ordering reads them.
        QFile f(dir_ + "ZUVID.DAT");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(3 * 1024 + 4);
        f.write(QByteArray(38, ' '));
        f.seek(4 * 1024 + 4);
        f.write(ToCp1252(("JO" + travessao + "AO").leftJustified(38)));
    }
    MsgTeste::Responder({"ReOrdenar", "OK"});
    ReOrdenarCad(&painel_);
    CharsInvalidos = antes;
    EXPECT_EQ(Nome(1).trimmed(), "ANA");
    EXPECT_EQ(Nome(2).trimmed(), "ana");
    // Compared untrimmed: the new name must fill the whole 38-character field with blanks.
    EXPECT_EQ(Nome(3), QString("AAA-3").leftJustified(38));
    EXPECT_EQ(Nome(4).trimmed(), "AAA-4");
}

// The map has one 4-byte entry for each number from 1 to 99999, or 399996 bytes, and number n is
// at byte 4 * (n - 1). An entry holds the slot using the number, or 0 when it is free. A blocked
// patient still occupies its number, so -57 in slot 9 puts 9 in entry 57.
TEST_F(Reorder, NumberMapRebuiltInPlace) {
    Montar({Pac(1, 5, "ANA"), Pac(2, 0, ""), Pac(9, -57, "BLOQ")}, [] {
        mundo::FalhasCadastro f;
        f.freCurto = true;
        return f;
    }());
    // Two seconds of slack allow for file times kept more coarsely than the clock.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    MsgTeste::Responder({"ReOrdenar", "OK"});
    ReOrdenarCad(&painel_);
    const QByteArray fre = Ler("ZUVID.FRE");
    ASSERT_EQ(fre.size(), 399996);
    for (int32_t n = 1; n <= 99999; ++n) {
        const int32_t v = GetLE<int32_t>(fre.constData() + 4 * (n - 1));
        const int32_t esperado = n == 5 ? 1 : n == 57 ? 9 : 0;
        if (v != esperado) {
            ADD_FAILURE() << "record " << n << " = " << v;
            // Stopping at the first wrong entry keeps a shifted map from reporting thousands of
            // failures.
            break;
        }
    }
    EXPECT_GE(QFileInfo(dir_ + "ZUVID.REO").lastModified(), antes);
    EXPECT_EQ(Ler("ZUVID.REO"), QByteArray("\r\n"));
    // And the verification is content afterwards.
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    VerificarCad(dir_, true);
    EXPECT_EQ(Linhas(0), QStringList{U("A estrutura do Cadastro de Pacientes está OK!")});
}

TEST_F(Reorder, ReoDateRenewedWhateverItHeld) {
    // The file of the last re-ordering: missing, already right, or holding something else.
    struct Caso {
        const char* nome;
        bool existe;
        QByteArray antes;
    };
    // The second case already has the right content, so a run that wrote only on a difference in
    // content would leave the old date and fail.
    const Caso casos[] = {{"missing", false, {}}, {"one empty line", true, "\r\n"}, {"other text", true, "x\r\n"},
                          {"empty", true, ""}, {"two empty lines", true, "\r\n\r\n"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Montar({Pac(1, 1, "ANA"), Pac(2, 2, "BIA")});
        const QString reo = dir_ + "ZUVID.REO";
        // The folder is reused from case to case, and the file left by the previous run would
        // otherwise still be there.
        QFile::remove(reo);
        if (c.existe) {
            QFile f(reo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.antes);
            // Closed before the date is set, because bytes still waiting to be written would renew
            // the modification time.
            f.close();
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4)), QFileDevice::FileModificationTime));
        }
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
        MsgTeste::Limpar();
        MsgTeste::Responder({"ReOrdenar", "OK"});
        EXPECT_TRUE(ReOrdenarCad(&painel_));
        EXPECT_EQ(Ler("ZUVID.REO"), QByteArray("\r\n"));
        EXPECT_GE(QFileInfo(reo).lastModified(), antes);
        FecharArqsCad();
    }
}

// ZUVID.REO that cannot be written (the disk full, or a file the system refuses): the rebuilt
// indexes and map stay, and the re-ordering tells the file and the reason before it ends.
TEST_F(Reorder, AReoDateThatCannotBeWrittenIsTold) {
    // The date file is the last step and its failure is not fatal: the run still returns true and
    // still shows the closing message, after the error.
    const struct {
        const char* caso;
        bool recusado;     // refused by the system, else the disk full
        QByteArray antes;  // what the file held ("-" when missing)
        int32_t erro;
    } casos[] = {
        {"disk full, the file missing", false, "-", ErroNr::ErroES},
        {"refused, the file missing", true, "-", ErroNr::AcessoNegado},
        {"refused, the file holding other text", true, "x\r\n", ErroNr::AcessoNegado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EsvaziarDados();
        Montar({Pac(1, 2, "ANA"), Pac(2, 1, "BIA")});
        GravarIndice("ICD", {1, 2});  // out of order: the rebuild mends it
        const QString reo = dir_ + "ZUVID.REO";
        if (c.antes != "-") {
            QFile f(reo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.antes);
        }
        if (c.recusado)
            ParadaTeste::RecusarGravacao("ZUVID.REO");
        else
            ParadaTeste::FalharArq("ZUVID.REO");
        MsgTeste::Limpar();
        // One OK answers the error message and the other the closing message.
        MsgTeste::Responder({"ReOrdenar", "OK", "OK"});
        EXPECT_TRUE(ReOrdenarCad(&painel_));
        // Switched off before the checks, which read the same files, and before the next case
        // builds its register.
        ParadaTeste::Desligar();
        QList<QStringList> vistas;
        for (const MsgRegistro& r : MsgTeste::Registros()) vistas << r.linhas;
        // The first message, the question that opens the re-ordering, is left out of the
        // comparison.
        EXPECT_EQ(vistas.mid(1), (QList<QStringList>{{MsgErroVB(c.erro), reo}, {U("ReOrdenação Concluída.")}}));
        // A refused write must not empty the file first: the old text has to survive.
        if (c.antes != "-") EXPECT_EQ(Ler("ZUVID.REO"), c.antes);
        EXPECT_EQ(Ind("ICD"), (std::vector<int32_t>{2, 1}));
        EXPECT_TRUE(CadastroConsistente(dir_));
    }
}

// Slots 1 and 2 share number 1, which brings up the repair question. Cancelling there still
// returns true, unlike cancelling the first question, and still sets PosLista to 1, but the
// indexes, the map and the date file are not written.
TEST_F(Reorder, CancelledDuplicateLeavesIndexesAlone) {
    Montar({Pac(1, 1, "ANA"), Pac(2, 1, "BIA"), Pac(3, 3, "CARLA")});
    const QStringList idx = {"ICD", "INM", "ISN", "DEL", "BLQ", "FRE"};
    std::vector<QByteArray> antes;
    for (const QString& e : idx) antes.push_back(Ler("ZUVID." + e));
    MsgTeste::Responder({"ReOrdenar", "Cancelar", "OK"});
    EXPECT_TRUE(ReOrdenarCad(&painel_));
    for (int i = 0; i < idx.size(); ++i) EXPECT_EQ(Ler("ZUVID." + idx[i]), antes[i]) << idx[i].toStdString();
    EXPECT_EQ(MsgTeste::Registros().back().linhas,
              (QStringList{U("O Cadastro de Pacientes não foi reordenado,"),
                           U("pois está com dados incorretos. Para reordenar"),
                           U("os índices do cadastro antes você deve corrigir"),
                           U("o cadastro utilizando novamente esta opção.")}));
    EXPECT_FALSE(QFileInfo::exists(dir_ + "ZUVID.REO"));
    EXPECT_EQ(PosLista, 1);
}

TEST_F(Reorder, ProgressTitlesPercentAndRepeatedPositions) {
    Montar(mundo::GerarPacientes({}));
    MsgTeste::Responder({"ReOrdenar", "OK"});
    ReOrdenarCad(&painel_);
    EXPECT_EQ(painel_.titulos, (QStringList{U("Indexando Nº de Cadastro"), U("Indexando Nomes"),
                                            U("Indexando Sobrenomes"), U("Marcando números de cadastro livres")}));
    for (int b : painel_.barras) EXPECT_TRUE(b >= 0 && b <= 100) << b;

    Painel p;
    ReiniciarProgresso();
    // Half of the second of three parts is (1 + 50/100) / 3, or 50%.
    UpdProgresso(&p, 2, 3, 50, 100);
    EXPECT_EQ(p.perc, QStringList{"50%"});
    EXPECT_EQ(p.barras, std::vector<int>{50});
    // The part is now 3, yet the position is still 50 and that alone decides: without the check
    // this would draw 83%.
    UpdProgresso(&p, 3, 3, 50, 100);  // the same position: nothing drawn
    // No parts here and a total of 0 in the next call: both would divide by zero, so nothing is
    // drawn.
    UpdProgresso(&p, 1, 0, 7, 100);
    UpdProgresso(&p, 1, 3, 8, 0);
    EXPECT_EQ(p.perc.size(), 1);
    // A third of the first of three parts is 1/9, and 11.1 is cut to 11.
    UpdProgresso(&p, 1, 3, 1, 3);
    EXPECT_EQ(p.perc.back(), "11%");
    EXPECT_EQ(p.barras.back(), 11);
}

// Keys are looked up by slot and position 0 is unused. Gap 2 swaps slots 2 and 4 (4 > 1), giving
// 1, 4, 3, 2; gap 1 then works towards 4, 2, 1, 3. Slots 1 and 3 both have key 9 and keep their
// order.
TEST_F(Reorder, ShellSortOfNumbersOneEntryAndTies) {
    std::vector<int32_t> chave = {0, 9, 4, 9, 1};
    std::vector<int32_t> lista = {0, 1, 2, 3, 4};
    OrdenarIndNr(nullptr, 4, chave, lista);
    EXPECT_EQ(lista, (std::vector<int32_t>{0, 4, 2, 1, 3}));
    std::vector<int32_t> um = {0, 3};
    Painel p;
    // With one entry the first gap is 1 / 2 = 0, so no pass runs and no percentage is drawn.
    OrdenarIndNr(&p, 1, chave, um);
    EXPECT_EQ(um, (std::vector<int32_t>{0, 3}));
    EXPECT_TRUE(p.perc.isEmpty());
}

// The limit is tested against the count chosen, before any cut to the records present: 100000 is
// refused although the file holds two patients, while 99999 is accepted in the test of counts
// above the file. A refusal returns false and leaves register and index as they were.
TEST_F(Reorder, RegistersAbove99999SlotsAreRefused) {
    Montar({Pac(1, 1, "ANA"), Pac(2, 2, "BIA")});
    Escrever(0, 100000);
    const QByteArray dat = Ler("ZUVID.DAT"), icd = Ler("ZUVID.ICD");
    MsgTeste::Responder({"ReOrdenar", "Tot: 100000", "OK"});
    EXPECT_FALSE(ReOrdenarCad(&painel_));
    EXPECT_EQ(MsgTeste::Registros().back().linhas,
              QStringList{U("O Cadastro de Pacientes tem mais de 99999 registros.")});
    EXPECT_EQ(Ler("ZUVID.DAT"), dat);
    EXPECT_EQ(Ler("ZUVID.ICD"), icd);
}

}  // namespace
