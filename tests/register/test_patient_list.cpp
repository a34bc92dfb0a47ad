// The patient list: refresh arithmetic, row painting on the recording surface, letters,
// the locate dialog, the search by part of a name and the saved list state.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "base/binfields.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/retry.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "platform/surface_recording.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"
#include "register/windows/patient_list.h"
#include "tools/world/register_world.h"

namespace lumeno::teste {
namespace {

// A list window over recording surfaces.
class JanelaGravada : public JanelaLista {
public:
    JanelaGravada() {
        for (auto& s : linhas) s = std::make_unique<SurfaceGravacao>(500, 18, 15.0);
    }
    Surface* SuperficieLinha(int l) override { return l >= 1 && l <= 16 ? linhas[l].get() : nullptr; }
    int32_t CorFundoJanela() const override { return 0xC0C0C0; }
    void SetCntRegTot(const QString& t) override { contador = t; }
    int32_t MaxScroll() const override { return maxScroll; }
    void SetValorScroll(int32_t v) override { scroll = v; }
    void SelecionarAba(int a) override { aba = a; }
    void SetCorTitulo(int t, int32_t c) override { titulos[t] = c; }
    QWidget* WidgetJanela() override { return nullptr; }

    // Text ops of a row, in order.
    std::vector<OpGravada> Textos(int l) const { return linhas[l]->DoTipo(OpGravada::Texto); }
    std::vector<OpGravada> Limpezas(int l) const { return linhas[l]->DoTipo(OpGravada::Limpar); }
    QString Nome(int l) const {
        const auto t = Textos(l);
        return t.empty() ? QString() : t[0].texto.trimmed();
    }
    void Limpar() {
        for (auto& s : linhas) s->LimparOps();
    }

    std::array<std::unique_ptr<SurfaceGravacao>, 17> linhas;
    QString contador;
    int32_t maxScroll = 1;
    int32_t scroll = 0;
    int aba = -1;
    std::array<int32_t, 3> titulos{};
};

class ListaTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        dir_ = tmp_.path() + "/";
        DirDados = dir_;
        DirRede = dir_ + "REDE/";
        LetraTerminal = "A";
        FlagSaindo = 0;
        SetPassoRetry(20);
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        ModalTeste::Limpar();
        SetSairPrograma([] {});
        ReiniciarAvisosLista();
    }
    void TearDown() override {
        FecharArqsCad();
        FecharTodosArqs();
        SetSairPrograma(nullptr);
        MsgTeste::Limpar();
        ModalTeste::Limpar();
        SetPassoRetry(1000);
        DirDados.clear();
        DirRede.clear();
        LetraTerminal.clear();
    }
    void Montar(const std::vector<mundo::PacienteMundo>& p) {
        QString erro;
        ASSERT_TRUE(mundo::MontarCadastro(dir_, p, {}, &erro)) << erro.toStdString();
        ASSERT_TRUE(AbrirArqsCad());
        w_.maxScroll = LerIndCad(0, 0);
    }
    // n active patients, numbers 1..n, names in number order with a few named ones.
    void MontarN(int n) {
        std::vector<mundo::PacienteMundo> p;
        for (int i = 1; i <= n; ++i) {
            mundo::PacienteMundo m;
            m.slot = i;
            m.nr = i;
            m.nome = QString("PACIENTE %1 SOUZA").arg(i, 5, 10, QChar('0'));
            p.push_back(m);
        }
        if (n > 10) {
            p[6].nome = "MARIA APARECIDA LIMA";
            p[9].nome = QString::fromUtf8("JOÃO DA SILVA");
            p[10].nome = "ANA BEATRIZ COSTA";
        }
        Montar(p);
    }
    // The locate dialog answering text with "OK".
    static void ResponderLocDad(const QString& texto) {
        ModalTeste::Enfileirar([texto](QDialog& d) {
            ParmStr[1] = texto;
            Resposta = "OK";
            d.accept();
        });
    }

    QTemporaryDir tmp_;
    QString dir_;
    JanelaGravada w_;
};

TEST(ListaAritmetica, TopAfterRefresh) {
    struct Caso {
        int32_t total;
        int16_t rolar;
        int32_t topo, pos, esperado;
    };
    const Caso casos[] = {
        {10, -1, 7, 3, 0},     // the list fits: top 0
        {100, -1, 0, 50, 49},  // current patient on row 1
        {100, -1, 0, 95, 84},  // the last 16
        {100, 0, 10, 40, 24},  // current on row 16
        {100, 0, 10, 5, 4},    // current on row 1
        {100, 0, 10, 20, 10},  // already visible: no scroll
        {0, 0, 5, 0, 0},       // empty list
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CalcTopoLista(c.total, c.rolar, c.topo, c.pos), c.esperado)
            << c.total << " " << c.rolar << " " << c.topo << " " << c.pos;
}

TEST(ListaAritmetica, PositionAndCounter) {
    EXPECT_EQ(LimitarPosLista(0, 10), 1);
    EXPECT_EQ(LimitarPosLista(11, 10), 10);
    EXPECT_EQ(LimitarPosLista(5, 0), 0);
    EXPECT_EQ(TextoCntRegTot(35, 10000), "00035/10000");
    EXPECT_EQ(AbaDaOrdem(1), 0);
    EXPECT_EQ(AbaDaOrdem(2), 1);
    EXPECT_EQ(AbaDaOrdem(0), 2);
    for (int16_t o = 0; o <= 2; ++o) EXPECT_EQ(OrdemDaAba(AbaDaOrdem(o)), o);
    EXPECT_EQ(OffsetOrdLista("A"), 384);
    EXPECT_EQ(OffsetOrdLista(""), 384);
    EXPECT_EQ(OffsetOrdLista("B"), 390);
}

TEST_F(ListaTeste, RowsArePaintedAtTheirColumnsAndColours) {
    MontarN(12);
    int32_t topo = 0, pos = 3;
    UpdListaPac(w_, 0, 0, topo, pos);
    EXPECT_EQ(w_.contador, "00003/00012");
    EXPECT_EQ(w_.scroll, 3);
    const auto t = w_.Textos(3);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].texto.trimmed(), "PACIENTE 00003 SOUZA");
    EXPECT_NEAR(t[0].p1.x() * 15, 50, 15);
    EXPECT_NEAR(t[1].p1.x() * 15, 4800, 15);
    EXPECT_EQ(t[2].texto, "3");
    const double fim = (t[2].p1.x() * 15) + t[2].texto.size() * 0.6 * 9 * 20;  // recorder's width rule
    EXPECT_NEAR(fim, 7250, 15);
    // The current row: white on dark red; the others dark blue on the window's colour.
    EXPECT_EQ(t[0].cor, QColor(255, 255, 255));
    EXPECT_EQ(w_.Limpezas(3).at(0).cor, QColor(128, 0, 0));
    EXPECT_EQ(w_.Textos(2).at(0).cor, QColor(0, 0, 128));
    EXPECT_EQ(w_.Limpezas(2).at(0).cor, QColor(192, 192, 192));
    // Rows past the end are cleared and empty.
    EXPECT_TRUE(w_.Textos(16).empty());
}

TEST_F(ListaTeste, DamagedIndexGivesEmptyRowsNeverTheCountRecord) {
    MontarN(5);
    // ZUVID.INM counts 5 but holds 3 entries; its third entry names a slot past the end.
    FecharArqsCad();
    QByteArray b(16, '\0');
    PutLE<int32_t>(b.data(), 5);
    PutLE<int32_t>(b.data() + 4, 1);
    PutLE<int32_t>(b.data() + 8, 2);
    PutLE<int32_t>(b.data() + 12, 77);
    QFile f(dir_ + "ZUVID.INM");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
    f.close();
    ASSERT_TRUE(AbrirArqsCad());
    int32_t topo = 0, pos = 1;
    UpdListaPac(w_, 0, 1, topo, pos);
    EXPECT_FALSE(w_.Nome(1).isEmpty());
    EXPECT_TRUE(w_.Textos(3).empty());
    EXPECT_TRUE(w_.Textos(4).empty());
    EXPECT_TRUE(w_.Textos(5).empty());
    // Told once, in words; nothing ends and nothing is written.
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), "O arquivo [" + dir_ + "ZUVID.INM] está danificado.");
    UpdListaPac(w_, 0, 1, topo, pos);
    EXPECT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(QFile(dir_ + "ZUVID.INM").size(), 16);
}

// The register's count, or the record of one row, failing to read at a refresh (an I/O error, a
// short read): ZUVID.DAT's error is told, and no row shows a blank patient numbered 0; the
// counter and the other rows stay true. Told once while the reads fail; a refresh that reads them
// shows the rows again.
TEST_F(ListaTeste, ARegisterThatCannotBeReadIsToldNeverShownAsBlankRows) {
    MontarN(12);
    const QString dat = dir_ + "ZUVID.DAT";
    const auto soDat = [dat](const QString& a) { return a == dat; };
    const struct {
        const char* caso;
        int64_t leitura;  // of ZUVID.DAT in the refresh: the count first, then rows 1, 2...
        ParadaTeste::FalhaLeitura falha;
        std::vector<int> vazias;
    } casos[] = {
        {"the count", 1, ParadaTeste::FalhaLeitura::ErroES, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"the count, short", 1, ParadaTeste::FalhaLeitura::Curta, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"row 3", 4, ParadaTeste::FalhaLeitura::ErroES, {3}},
        {"row 12, short", 13, ParadaTeste::FalhaLeitura::Curta, {12}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        for (int vez = 0; vez < 2; ++vez) {
            w_.Limpar();
            int32_t topo = 0, pos = 2;
            ParadaTeste::FalharLeitura(c.leitura, c.falha, soDat);
            UpdListaPac(w_, 0, 0, topo, pos);
            EXPECT_TRUE(ParadaTeste::LeituraFalhou());
            ParadaTeste::Desligar();
            EXPECT_EQ(w_.contador, "00002/00012");
            for (int l = 1; l <= 12; ++l) {
                const bool vazia = std::find(c.vazias.begin(), c.vazias.end(), l) != c.vazias.end();
                EXPECT_EQ(w_.Textos(l).empty(), vazia) << "row " << l;
                if (!vazia) EXPECT_EQ(w_.Textos(l).back().texto, QString::number(l)) << "row " << l;
            }
        }
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(MsgTeste::Registros()[0].linhas, (QStringList{MsgErroVB(ErroNr::ErroES), dat}));
        w_.Limpar();
        int32_t topo = 0, pos = 2;
        UpdListaPac(w_, 0, 0, topo, pos);
        EXPECT_EQ(MsgTeste::Registros().size(), 1u);
        for (int l = 1; l <= 12; ++l) EXPECT_FALSE(w_.Textos(l).empty()) << "row " << l;
    }
}

TEST_F(ListaTeste, TabAndTitleFollowTheOrder) {
    MontarN(3);
    const std::pair<int16_t, int> casos[] = {{0, 2}, {1, 0}, {2, 1}};
    for (auto [ord, aba] : casos) {
        UpdTbOrd(w_, ord);
        EXPECT_EQ(w_.aba, aba);
        for (int i = 0; i <= 2; ++i) EXPECT_EQ(w_.titulos[i], i == aba ? CorTituloOrdem : 0);
    }
}

TEST_F(ListaTeste, LetterSwitchesNumberOrderToNames) {
    MontarN(30);
    int16_t ord = 0;
    int32_t pos = 1;
    LocLetraLista('M', ord, pos);
    EXPECT_EQ(ord, 1);
    EXPECT_EQ(LerRegCad(LerIndCad(1, pos)).NomC.trimmed(), "MARIA APARECIDA LIMA");
    LocLetraLista('Z', ord, pos);
    EXPECT_EQ(pos, 30);  // past the last name: the last entry
}

TEST_F(ListaTeste, LocateByNumberOrName) {
    MontarN(30);
    struct Caso {
        const char* texto;
        int16_t ordAntes;
        int16_t ord;
        const char* nome;
    };
    const Caso casos[] = {
        {"007", 1, 0, "MARIA APARECIDA LIMA"},  // digits: the number, in number order
        {"ana", 0, 1, "ANA BEATRIZ COSTA"},     // a name: number order becomes names
        {"7a", 1, 1, "ANA BEATRIZ COSTA"},      // mixed: a name search, at its insertion place
    };
    for (const Caso& c : casos) {
        int16_t ord = c.ordAntes;
        int32_t topo = 0, pos = 1;
        ResponderLocDad(QString::fromUtf8(c.texto));
        LocalizarPac(w_, ord, topo, pos);
        EXPECT_EQ(ord, c.ord) << c.texto;
        EXPECT_EQ(LerRegCad(LerIndCad(ord, pos)).NomC.trimmed(), QString::fromUtf8(c.nome)) << c.texto;
        EXPECT_EQ(topo, pos - 1 < 30 - 16 ? pos - 1 : 14) << c.texto;
    }
    // Cancel changes nothing.
    int16_t ord = 1;
    int32_t topo = 3, pos = 9;
    ModalTeste::Enfileirar([](QDialog& d) {
        Resposta = "Cancelar";
        d.reject();
    });
    LocalizarPac(w_, ord, topo, pos);
    EXPECT_EQ(pos, 9);
    EXPECT_EQ(topo, 3);
}

TEST_F(ListaTeste, EveryRegisterNumberIsSearchedAsANumber) {
    std::vector<mundo::PacienteMundo> p;
    mundo::PacienteMundo a;
    a.slot = 1;
    a.nr = 99999;
    a.nome = "ZELIA ULTIMA";
    p.push_back(a);
    mundo::PacienteMundo b;
    b.slot = 2;
    b.nr = 5;
    b.nome = "ADA PRIMEIRA";
    p.push_back(b);
    Montar(p);
    int16_t ord = 1;
    int32_t pos = 1;
    LocalizarTexto("99999", ord, pos);
    EXPECT_EQ(ord, 0);
    EXPECT_EQ(LerRegCad(LerIndCad(0, pos)).NrCd, 99999);
}

TEST_F(ListaTeste, PartialSearchWalksTheMatches) {
    MontarN(30);
    // "joao" finds the name with its accent; OK stops there.
    ResponderLocDad("joao");
    MsgTeste::Responder({"OK"});
    int32_t topo = 0, pos = 1;
    LocPacParcial(w_, 1, topo, pos);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas,
              (QStringList{QString::fromUtf8("JOÃO DA SILVA"), QString::fromUtf8("Nº.Cadastro: 10")}));
    EXPECT_EQ(LerRegCad(LerIndCad(1, pos)).NomC.trimmed(), QString::fromUtf8("JOÃO DA SILVA"));

    // "souza" matches many: "próximo" then "Cancelar" keeps the position.
    MsgTeste::Limpar();
    ResponderLocDad("souza");
    MsgTeste::Responder({"próximo", "Cancelar"});
    const int32_t antes = pos;
    LocPacParcial(w_, 1, topo, pos);
    EXPECT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(pos, antes);

    // No match at all.
    MsgTeste::Limpar();
    ResponderLocDad("xyz");
    MsgTeste::Responder({});
    LocPacParcial(w_, 1, topo, pos);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, QStringList{"Nenhum Paciente foi localizado."});
}

TEST_F(ListaTeste, ListStateIsSavedAtItsTerminalsOffsets) {
    MontarN(3);
    struct Caso {
        const char* letra;
        int off;
    };
    for (const Caso& c : {Caso{"A", 384}, Caso{"B", 390}}) {
        LetraTerminal = c.letra;
        OrdLista = 2;
        PosLista = 120;
        GrvPosListaTerm();
        QFile f(dir_ + "ZUVID-" + c.letra + ".UNC");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        ASSERT_GE(b.size(), c.off + 10);
        EXPECT_EQ(GetLE<int16_t>(b.constData() + c.off), 2);
        EXPECT_EQ(GetLE<int32_t>(b.constData() + c.off + 6), 120);
        int16_t ord = 0;
        int32_t pos = 0;
        EXPECT_TRUE(LerPosListaTerm(ord, pos));
        EXPECT_EQ(ord, 2);
        EXPECT_EQ(pos, 120);
    }
    // A short file is no list state: the values stay.
    LetraTerminal = "A";
    QFile f(dir_ + "ZUVID-A.UNC");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(386, '\0'));
    f.close();
    int16_t ord = 1;
    int32_t pos = 7;
    EXPECT_FALSE(LerPosListaTerm(ord, pos));
    EXPECT_EQ(ord, 1);
    EXPECT_EQ(pos, 7);
}

}  // namespace
}  // namespace lumeno::teste
