// The sample world's Spanish and English tables against the program's sources: every text a
// call of TradTxtFrm or TradTxtMod hands over has an entry, in both tables, where the program
// looks it up; and every entry fills in the pieces its message is built from.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "base/cp1252.h"
#include "base/text.h"
#include "base/translation.h"
#include "tools/world/translation_sources.h"
#include "tools/world/translation_world.h"

namespace lumeno::teste {
namespace {

using mundo::ChamadaTrad;

QString Raiz() { return QStringLiteral(LUMENO_TEST_SRCDIR "/../.."); }

// The table of a language as the program reads it: the generic dictionary and every section.
struct TabelaLida {
    DicTradGenT gen;
    std::map<QString, DicTradT> secoes;
};

TabelaLida Ler(int idioma) {
    const std::vector<mundo::SecaoTg> s = mundo::TabelaAmostra(idioma);
    const QByteArray bytes = mundo::MontarTabelaTg(s);
    const std::vector<int> pos = mundo::PosicoesTg(s);
    TabelaLida t;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].generica) LerSecaoGenBytes(bytes, pos[i], t.gen);
        else LerSecaoBytes(bytes, pos[i], t.secoes[s[i].nome.toUpper()]);
    }
    return t;
}

bool Traduzida(const QString& t) { return t != TradNaoFeita; }

// What is wrong with the entry the program's lookup finds for the pieces, as TraduzirMsg
// scans: none found, none translated, or a piece the sources write in Portuguese that the
// entry only passes on ("{1}" standing for "O Índice de Nomes tem "). Empty when it is right.
QString FaltaEntrada(const TabelaLida& t, const QString& secao, const QStringList& partes) {
    if (partes.size() == 1) {
        for (int i = 1; i <= t.gen.Qtd; ++i) {
            const EntradaTradGen& e = t.gen.Ent[i];
            if ((e.Tipo == 9 || e.Tipo == 0) && e.Origem == partes[0])
                return Traduzida(e.Traducao) ? QString() : QStringLiteral("GENERIC: not translated");
        }
    }
    const auto s = t.secoes.find(secao.toUpper());
    if (s == t.secoes.end()) return secao + ": no section";
    const DicTradT& d = s->second;
    // First an entry that takes each run-time piece as a run-time piece; else any the pieces
    // may meet (a run-time piece may hold the text an entry names).
    for (const bool estrita : {true, false}) {
        for (int i = 1; i <= d.Qtd; ++i) {
            const EntradaTrad& e = d.Ent[i];
            if (e.QtdLin != partes.size() || (e.Tipo & 56) != 8) continue;
            bool igual = true;
            for (int j = 1; j <= e.QtdLin && igual; ++j)
                igual = e.Lin[j].startsWith('{') || e.Lin[j] == partes[j - 1] || (!estrita && partes[j - 1].startsWith('{'));
            if (!igual) continue;
            if (e.Traducao.isEmpty() || !Traduzida(e.Traducao)) return secao + ": not translated";
            for (int j = 1; j <= e.QtdLin; ++j)
                if (e.Lin[j].startsWith('{') && !partes[j - 1].startsWith('{') && !mundo::MesmoEmTodaLingua(partes[j - 1]))
                    return secao + QStringLiteral(": piece %1 passes through untranslated").arg(j);
            return {};
        }
    }
    return secao + ": no entry";
}

// Nothing to translate: only pieces built at run time, or texts written alike in every language.
bool NadaATraduzir(const ChamadaTrad& c) {
    for (const QString& p : c.partes)
        if (!p.startsWith('{') && !mundo::MesmoEmTodaLingua(p)) return false;
    return true;
}

// Every entry written is read back: no section outgrows what the program holds (500 generic
// entries, 1000 in a section), every section's name fits the header and every text survives
// the table's code page.
TEST(TabelasAmostra, ReadBackWholeInBothLanguages) {
    for (int idioma : {1, 2}) {
        const std::vector<mundo::SecaoTg> s = mundo::TabelaAmostra(idioma);
        const TabelaLida t = Ler(idioma);
        for (const mundo::SecaoTg& secao : s) {
            // The header holds 8 characters of a name: a longer one is never found.
            EXPECT_LE(secao.nome.size(), 8) << secao.nome.toStdString();
            const int lidas = secao.generica ? t.gen.Qtd : t.secoes.at(secao.nome.toUpper()).Qtd;
            EXPECT_EQ(lidas, static_cast<int>(secao.entradas.size())) << idioma << ' ' << secao.nome.toStdString();
            for (const mundo::EntradaTg& e : secao.entradas)
                EXPECT_EQ(FromCp1252(ToCp1252(e.traducao)), e.traducao) << e.traducao.toStdString();
        }
    }
}

TEST(TabelasAmostra, EveryTextTheSourcesTranslateHasAnEntryInBothLanguages) {
    const std::vector<ChamadaTrad> chamadas = mundo::ListarChamadasTrad(Raiz());
    ASSERT_FALSE(chamadas.empty()) << Raiz().toStdString();
    const TabelaLida tabelas[2] = {Ler(1), Ler(2)};
    QStringList faltas;
    for (const ChamadaTrad& c : chamadas) {
        if (c.indireta || NadaATraduzir(c)) continue;
        const QString onde = QStringLiteral("%1:%2 %3 \"%4\"").arg(c.arquivo).arg(c.linha)
                                 .arg(c.frm ? "TradTxtFrm" : "TradTxtMod", c.partes.join('|'));
        // Calls of several pieces made before any window section is loaded: no table reaches them.
        if (c.secoes.isEmpty() && c.partes.size() > 1) continue;
        const QStringList secoes = c.secoes.isEmpty() && c.frm ? QStringList{QString()} : c.secoes;
        for (const QString& s : secoes)
            for (int l = 0; l < 2; ++l)
                if (const QString f = FaltaEntrada(tabelas[l], s, c.partes); !f.isEmpty())
                    faltas << onde + QStringLiteral(" [%1] ").arg(l + 1) + f;
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

// A caption the table reaches: a generic entry, or an entry of a window section whose code sets
// it (the helpers that build controls name them their own way, so any control of the window).
bool TemCaption(const std::vector<mundo::SecaoTg>& tabela, const mundo::CaptionFonte& c) {
    for (const mundo::SecaoTg& s : tabela) {
        const bool daJanela = c.secoes.contains(s.nome, Qt::CaseInsensitive);
        if (!s.generica && !daJanela) continue;
        for (const mundo::EntradaTg& e : s.entradas)
            if (e.linhas.value(0) == c.texto)
                return !e.traducao.isEmpty() && e.traducao != TradNaoFeita;
    }
    return false;
}

TEST(TabelasAmostra, EveryCaptionTheWindowsSetHasAnEntryInBothLanguages) {
    const std::vector<mundo::CaptionFonte> captions = mundo::ListarCaptions(Raiz());
    ASSERT_FALSE(captions.empty());
    const std::vector<mundo::SecaoTg> tabelas[2] = {mundo::TabelaAmostra(1), mundo::TabelaAmostra(2)};
    QStringList faltas;
    for (const mundo::CaptionFonte& c : captions) {
        // Windows outside the sections' reach (the start-up's), texts written alike, and
        // program data (the patient's name, a number, a caption the user configured).
        if (c.indireta || c.secoes.isEmpty() || mundo::MesmoEmTodaLingua(c.texto)) continue;
        for (int l = 0; l < 2; ++l)
            if (!TemCaption(tabelas[l], c))
                faltas << QStringLiteral("%1:%2 %3 \"%4\" [%5] %6").arg(c.arquivo).arg(c.linha).arg(c.controle, c.texto).arg(l + 1).arg(c.secoes.join(','));
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

// A translation places each piece built at run time once ("{k}"), and names no other piece:
// a lost or repeated placeholder would drop a file name or a number from the message.
TEST(TabelasAmostra, EveryMessageEntryPlacesItsRunTimePiecesOnce) {
    static const QRegularExpression marca(R"(\{([1-6])\})");
    QStringList faltas;
    for (int idioma : {1, 2}) {
        for (const mundo::SecaoTg& s : mundo::TabelaAmostra(idioma)) {
            for (const mundo::EntradaTg& e : s.entradas) {
                if (s.generica || (e.tipo & 56) != 8) continue;
                const QString onde = QStringLiteral("[%1] %2 \"%3\": ").arg(idioma).arg(s.nome, e.linhas.join('|'));
                for (int k = 1; k <= e.linhas.size(); ++k) {
                    const bool variavel = e.linhas[k - 1].startsWith('{');
                    const qsizetype vezes = e.traducao.count(QStringLiteral("{%1}").arg(k));
                    if (variavel && vezes != 1) faltas << onde + QStringLiteral("{%1} placed %2 times").arg(k).arg(vezes);
                    if (!variavel && vezes) faltas << onde + QStringLiteral("{%1} is no run-time piece").arg(k);
                }
                for (auto it = marca.globalMatch(e.traducao); it.hasNext();)
                    if (it.next().captured(1).toInt() > e.linhas.size()) faltas << onde + "names a piece it has not";
                if (e.traducao.isEmpty()) faltas << onde + "empty";
            }
        }
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

// The lister reads calls as the program writes them: pieces, run-time pieces, alternatives,
// and the sections the calls of a topic file are looked up in.
TEST(ListaTextos, ReadsPiecesAlternativesAndSections) {
    const std::vector<ChamadaTrad> c = mundo::ListarChamadasTrad(Raiz());
    auto achar = [&](const QString& arquivo, const QStringList& partes) {
        for (const ChamadaTrad& x : c)
            if (x.arquivo == arquivo && x.partes == partes) return &x;
        return static_cast<const ChamadaTrad*>(nullptr);
    };
    const ChamadaTrad* a = achar("base/file_access.cpp", {"O arquivo [", "{2}", "] não foi encontrado."});
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->frm);
    EXPECT_EQ(a->secoes, QStringList{"MODULOS"});
    // "y == 1 ? "Ano" : "Anos"": one call for each.
    EXPECT_TRUE(achar("tracing/workspace/FchTra1.cpp", {"Ano"}));
    EXPECT_TRUE(achar("tracing/workspace/FchTra1.cpp", {"Anos"}));
    // The field dictionary's status and note captions, from its tables of texts.
    for (const char* t : {"Status1", "Status8", "Observ4", "[S1]  Status1", "[S8]  Status8"})
        EXPECT_TRUE(achar("report/engine/field_dict.cpp", {t})) << t;
    const ChamadaTrad* p = achar("tracing/workspace/fchtra_print.cpp", {"Sobreposto com: ", "{2}", " de ", "{4}"});
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->frm);
    EXPECT_EQ(p->secoes, QStringList{"FchTra"});
    EXPECT_EQ(mundo::SecoesDoArquivo("cephrecord/windows/chart_window.cpp"), (QStringList{"FchCef1", "FchCef2", "FchCef3"}));
    EXPECT_EQ(mundo::SecoesDoArquivo("register/windows/FchCad.cpp"), QStringList{"FchCad"});
    for (const char* t : {"OK", "Zoom", "123", "[", "N06.2", "(1)", "Ba-N CC", "21,00 x 29,70"})
        EXPECT_TRUE(mundo::MesmoEmTodaLingua(t)) << t;
    // Capitals make no code: the record card's "SEM" / "IMAGEM", the stop sign's "PARE".
    for (const char* t : {"Sair", "PAUSA", "Dados: ", "&Cancelar", "SEM", "IMAGEM", "PARE", "O "})
        EXPECT_FALSE(mundo::MesmoEmTodaLingua(t)) << t;
    // A text a range-for walks a list of: for (const char* a : {"ESQUERDA", "CENTRO", "DIREITA"}).
    EXPECT_TRUE(achar("report/windows/CnfPrn.cpp", {"CENTRO"}));
    // A piece a table of the file gives: each row's text, as the pieces the program hands over.
    for (const char* indice : {"Nº Cadastro", "Nomes", "Sobrenomes"}) {
        const QStringList partes{U("O Índice de %1 tem ").arg(U(indice)), "{2}", " pacientes desordenados."};
        EXPECT_TRUE(achar("register/data/checkup.cpp", partes)) << indice;
    }
}

// The captions read in every form the windows' sources give them; a text built at run time is
// listed as such (and not checked against the tables).
TEST(ListaTextos, ReadsEveryCaptionForm) {
    const std::vector<mundo::CaptionFonte> c = mundo::ListarCaptions(Raiz());
    auto achar = [&](const QString& arquivo, const QString& texto, bool indireta = false) {
        return std::any_of(c.begin(), c.end(), [&](const mundo::CaptionFonte& x) {
            return x.arquivo == arquivo && x.texto == texto && x.indireta == indireta;
        });
    };
    struct Caso {
        const char* arquivo;
        const char* texto;
        const char* forma;
    } casos[] = {
        {"tracing/workspace/fchtra_layout.cpp", "Ponto Ref", "a helper's caption parameter: Por<Label>(..., \"Ponto Ref\")"},
        {"tracing/workspace/fchtra_layout.cpp", "Imagem A", "a lambda handing its parameter to a helper"},
        {"tracing/workspace/fchtra_layout.cpp", "Marcar Linhas", "a tool tip from an array: Dica(b, dicas[i - 1])"},
        {"images/windows/FchImg.cpp", "Laudo", "a builder named freely: botao(\"Laudo\", \"Laudo\", ...)"},
        {"imagereport/windows/FchImg4.cpp", "Procurar", "a helper of the window kit: Botao(..., \"Procurar\")"},
        {"register/windows/ImpExp.cpp", "Unidades de Disco:", "a lambda handing its parameter to a setter: frame(\"Unidades de Disco:\")"},
        {"register/windows/ArqChk.cpp", "ReOrdenar", "a table row {&ReIndex, \"ReIndex\", \"ReOrdenar\", ...}"},
        {"app/TBase.cpp", "Sobrenome", "an array of captions: titulos[i]"},
        {"report/windows/CnfPrn3.cpp", "Rascunho", "a member of a table's rows: q.cap"},
        {"cephrecord/windows/FchCef2.cpp", "Esquerda", "a pointer to one of two arrays"},
        {"register/windows/FchCad.cpp", "SEM", "a setter"},
        {"register/windows/FchCad.cpp", "UF", "a caption in capitals beside its control's name"},
    };
    for (const Caso& k : casos) EXPECT_TRUE(achar(k.arquivo, U(k.texto))) << k.arquivo << ": " << k.forma;
    EXPECT_TRUE(achar("app/LocDad.cpp", "ParmStr[3]", true));
    // The labels the window set-up gives the country's word.
    EXPECT_TRUE(achar("register/windows/FchCad.cpp", "CPF", true));
    // A helper's own parameter is its callers' text, not one built at run time.
    EXPECT_FALSE(achar("tracing/workspace/fchtra_layout.cpp", "caption", true));
}

}  // namespace
}  // namespace lumeno::teste
