/*
 * Builds the bytes of the translation tables and saves one file per language. Every piece of text
 * goes through one line writer, so sizes measured on the pieces equal the bytes later written. The
 * section positions are found first by measuring header and bodies, then header and bodies are
 * joined in the same section order. The small constructors fill entries and sections with the
 * defaults that the body writer resolves.
 */
#include "tools/world/translation_world.h"

#include <QSaveFile>

#include "base/cp1252.h"

namespace lumeno::mundo {
namespace {

void Linha(QByteArray& out, const QString& s) {
    out += ToCp1252(s);
    out += "\r\n";
}

QByteArray Corpo(const SecaoTg& s) {
    QByteArray out;
    // A count set in the section replaces only the number written; the loop below still writes
    // every entry.
    const int qtd = s.qtd >= 0 ? s.qtd : static_cast<int>(s.entradas.size());
    Linha(out, QString::number(qtd));
    int i = 0;
    for (const EntradaTg& e : s.entradas) {
        ++i;
        Linha(out, QStringLiteral("%1,%2").arg(e.slot ? e.slot : i).arg(e.tipo));
        if (s.generica) {
            // value(0) gives an empty string when the list is empty, so the line is still written
            // and the entry keeps its three lines.
            Linha(out, e.linhas.value(0));
        } else {
            Linha(out, e.rotulo);
            Linha(out, QString::number(e.linhas.size()));
            for (const QString& l : e.linhas) Linha(out, l);
        }
        Linha(out, e.traducao);
    }
    return out;
}

QByteArray Cabecalho(const std::vector<SecaoTg>& secoes, const std::vector<int>& pos) {
    QByteArray out;
    Linha(out, QString::number(secoes.size()));
    for (size_t i = 0; i < secoes.size(); ++i) {
        // Names are padded or cut to 8 characters, so only the digits of the position can change
        // the header's length between passes.
        Linha(out, secoes[i].nome.leftJustified(8, ' ', true) + ' ' + QString::number(pos[i]));
    }
    return out;
}

}  // namespace

SecaoTg SecaoGen(std::vector<EntradaTg> entradas) {
    return SecaoTg{"GENERIC", std::move(entradas), true, -1};
}

SecaoTg Secao(const QString& nome, std::vector<EntradaTg> entradas) {
    return SecaoTg{nome, std::move(entradas), false, -1};
}

EntradaTg Gen(int tipo, const QString& origem, const QString& traducao) {
    return EntradaTg{tipo, QString(), QStringList{origem}, traducao, 0};
}

EntradaTg Ent(int tipo, const QString& rotulo, const QStringList& linhas, const QString& traducao) {
    return EntradaTg{tipo, rotulo, linhas, traducao, 0};
}

// Repeats the layout until the positions stop changing. With one section, position 0 gives a
// 15-byte header and position 16; two digits make the header 16 bytes and the position 17; the
// next pass gives 17 again and ends.
std::vector<int> PosicoesTg(const std::vector<SecaoTg>& secoes) {
    // The header's length depends on the digits of the positions it holds: settle it.
    std::vector<int> pos(secoes.size(), 0);
    for (int volta = 0; volta < 10; ++volta) {
        int p = static_cast<int>(Cabecalho(secoes, pos).size()) + 1;
        std::vector<int> novo;
        for (const SecaoTg& s : secoes) {
            novo.push_back(p);
            p += static_cast<int>(Corpo(s).size());
        }
        if (novo == pos) return pos;
        pos = novo;
    }
    return pos;
}

QByteArray MontarTabelaTg(const std::vector<SecaoTg>& secoes) {
    const std::vector<int> pos = PosicoesTg(secoes);
    QByteArray out = Cabecalho(secoes, pos);
    for (const SecaoTg& s : secoes) out += Corpo(s);
    return out;
}


bool GravarTraducoes(const QString& prog, QString* erro) {
    for (int idioma = 1; idioma <= 2; ++idioma) {
        const QString caminho = prog + "ASSEMBLY.TG" + QString::number(idioma);
        QSaveFile f(caminho);
        // QSaveFile replaces the target only at commit, so a failed write leaves an existing table
        // as it was. A table already committed for language 1 stays when language 2 fails.
        if (!f.open(QIODevice::WriteOnly) || f.write(MontarTabelaTg(TabelaAmostra(idioma))) < 0 || !f.commit()) {
            if (erro) *erro = "cannot write " + caminho;
            return false;
        }
    }
    return true;
}

}  // namespace lumeno::mundo
