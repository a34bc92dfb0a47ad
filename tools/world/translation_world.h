#pragma once
// Translation tables ASSEMBLY.TG<n>: the writer (section positions of the header computed in
// bytes, CP1252, CR LF after every line) and the sample world's Spanish (1) and English (2)
// tables: the captions of every window and the program's messages.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace lumeno::mundo {

struct EntradaTg {
    int tipo = 8;
    QString rotulo;      // section entries: the control's name, or any label
    QStringList linhas;  // GENERIC: one line, the source text
    QString traducao;
    int slot = 0;        // 0: its place in the section, counted from 1
};

struct SecaoTg {
    QString nome;
    std::vector<EntradaTg> entradas;
    bool generica = false;  // entries in the GENERIC layout (slot, kind, source, translation)
    int qtd = -1;           // count written; -1: the number of entries
};

// GENERIC section from (kind, source, translation) entries.
SecaoTg SecaoGen(std::vector<EntradaTg> entradas);
// Any other section.
SecaoTg Secao(const QString& nome, std::vector<EntradaTg> entradas);

// Entry helpers.
EntradaTg Gen(int tipo, const QString& origem, const QString& traducao);
EntradaTg Ent(int tipo, const QString& rotulo, const QStringList& linhas, const QString& traducao);

// The bytes of the whole table.
QByteArray MontarTabelaTg(const std::vector<SecaoTg>& secoes);
// Byte position (from 1) of each section's count in the table MontarTabelaTg builds.
std::vector<int> PosicoesTg(const std::vector<SecaoTg>& secoes);

// A message of the sample tables: the Portuguese pieces separated by '|' ("{k}" for the k-th
// piece when the program builds it at run time) and the translations, where "{k}" takes piece k.
struct TextoMsg {
    const char* pt;
    const char* es;
    const char* en;
};
// The messages of one section; those of GENERIC are messages of one piece (kind 9).
struct GrupoMsg {
    const char* secao;
    std::vector<TextoMsg> textos;
};
// A caption or tool tip of one window's control (kind 1), by control name.
struct Texto {
    const char* rotulo;  // the control's name
    const char* pt;      // the caption as the program writes it
    const char* en;
    const char* es;
};
struct Janela {
    const char* secao;
    std::vector<Texto> textos;
};
// The clinical windows and the controls the first tables left out.
const std::vector<Janela>& CaptionsJanelas();
const std::vector<GrupoMsg>& MensagensJanelas();  // GENERIC and the window sections
const std::vector<GrupoMsg>& MensagensModulos();  // MODULOS

// The sample world's table of a language (1 Spanish, 2 English).
std::vector<SecaoTg> TabelaAmostra(int idioma);
// Writes prog/ASSEMBLY.TG1 and TG2; prog ends in "/".
bool GravarTraducoes(const QString& prog, QString* erro = nullptr);

}  // namespace lumeno::mundo
