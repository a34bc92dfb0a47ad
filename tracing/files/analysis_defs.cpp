/*
 * Reads the fixed-column definition files into arrays counted from 1, and composes the landmark
 * list of an analysis for the clipboard. Loading passes one reader through the file: the landmark
 * block is consumed first, and the analysis lines are taken from where it stopped, so the order of
 * these calls matters. The line parsers work on single strings and hold no state. The clipboard
 * routine reads the file on its own and starts from the global AnaPtsUsados.
 */
#include "tracing/files/analysis_defs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cmath>

#include "analyses/geometry/def_lines.h"
#include "base/globals.h"
#include "base/text.h"
#include "tracing/files/exam_slots.h"

namespace lumeno {
namespace {

const QStringList kCodTipo = {"LAT", "FRO", "MOD", "CAR", "SOR"};

QString Col(const QString& linha, int de, int tam) { return ColunaDef(linha, de, tam); }

// A short numeric field as the original reads it: blanks or no number give 0.
int NumCampo(const QString& campo) {
    bool ok = false;
    const int v = campo.trimmed().toInt(&ok);
    // The whole field must be a number: "12x" gives 0, not 12.
    return ok ? v : 0;
}

}  // namespace

QString ArqAnalises(int tipo) {
    // An exam type outside 1..5 gives an empty path; the check also guards the index into
    // kCodTipo. Type 2 in language 1 gives "ANAFRO-1.CAD" under DirProg.
    if (tipo < 1 || tipo > 5) return QString();
    return DirProg + "ANA" + kCodTipo[tipo - 1] + "-" + QString::number(NumIdioma) + ".CAD";
}

DefPonto LerLinhaPonto(const QString& linha) {
    DefPonto p;
    p.Ferramenta = Col(linha, 5, 7);
    for (int k = 1; k <= 4; ++k) {
        p.PtsFerramenta[k] = static_cast<int16_t>(NumCampo(Col(linha, 13 + 3 * (k - 1), 2)));
        // Keeps the last non-zero position, not a count: fields 3, 0, 11, 0 give 3, and the gap
        // stays as 0 in the array.
        if (p.PtsFerramenta[k] != 0) p.NumPtsFerramenta = static_cast<int16_t>(k);
    }
    p.Cod = Col(linha, 25, 5);
    p.PosLegenda = static_cast<int16_t>(NumCampo(Col(linha, 30, 1)));
    p.Nome = Col(linha, 32, 34);
    p.Dica = Col(linha, 66, 100000);
    return p;
}

int ContarCamposPts(const QString& linha) {
    // Fields start at column 43, three digits and a blank each. One landmark ends at column 45,
    // (45 - 41) / 4 = 1; two end at column 49, giving 2. A length of 47 gives 1.5 and rounds to 2,
    // while 43 gives 0.5 and rounds to 0.
    const double q = (static_cast<double>(RTrimBr(linha).size()) - 41.0) / 4.0;
    if (q <= 0) return 0;
    return static_cast<int>(std::nearbyint(q));  // the default rounding mode is half to even
}

bool LerLinhaAnalise(const QString& linha, DefAnalise& def) {
    def = DefAnalise{};
    def.Titulo = Col(linha, 1, 30);
    def.Comparar = Col(linha, 31, 1) == "C";
    def.Codigo = Col(linha, 33, 8);
    bool ok = true;
    // An analysis without landmarks is valid, not damaged.
    if (Col(linha, 43, 100000).trimmed().isEmpty()) return true;
    const int n = std::min(ContarCamposPts(linha), MaxPontosDef);
    for (int k = 1; k <= n; ++k) {
        const int v = NumCampo(Col(linha, 43 + 4 * (k - 1), 3));
        // A bad number is dropped and the rest close up: 5, 0, 7 are stored as 5, 7 with NumPts 2,
        // and the answer is false.
        if (v < 1 || v > MaxPontosTra) {
            ok = false;
            continue;
        }
        def.Pts[++def.NumPts] = static_cast<int16_t>(v);
    }
    return ok;
}

bool LerPontosDef(LeitorDef& l, DefTipoExame& def, bool& danificado) {
    bool fechado = false;
    // The whole block is read before any landmark is stored, so dropping those past the limit does
    // not move the reader, and the analyses after a closed block can still be read.
    const QStringList pontos = LerBlocoPontos(l, fechado);
    if (!fechado) danificado = true;
    for (const QString& linha : pontos) {
        if (def.NumPontosDef >= MaxPontosDef) {
            danificado = true;
            break;
        }
        def.Pontos[++def.NumPontosDef] = LerLinhaPonto(linha);
    }
    def.NumPontos = def.NumPontosDef;
    return fechado;
}

bool LerDefTipoExame(int tipo, DefTipoExame& def, bool* danificado) {
    QByteArray bytes;
    if (LerArqDef(ArqAnalises(tipo), bytes) != Leitura::Lida) return false;
    LeitorDef l(bytes);
    bool dano = false;
    // Cleared only after the file was read, which is what leaves def untouched on failure.
    // LerPontosDef appends after NumPontosDef, so it needs this fresh start.
    def = DefTipoExame{};
    const bool fechado = LerPontosDef(l, def, dano);
    // Without the closing empty line there is no known start for the analyses, so none are loaded;
    // the landmarks are kept and the answer is still true.
    while (fechado && !l.Fim()) {
        const QString linha = RTrimBr(l.LerLinhaDef());
        if (linha == FimDef) break;
        if (linha.isEmpty()) continue;
        if (def.NumAnalises >= MaxAnalisesTipo) {
            dano = true;
            break;
        }
        DefAnalise a;
        if (!LerLinhaAnalise(linha, a)) dano = true;
        // A damaged analysis is stored too, with the landmarks that were in range.
        def.Analises[++def.NumAnalises] = a;
    }
    if (danificado) *danificado = dano;
    return true;
}

std::vector<int> GetPontosFerramenta(const QString& ferramenta) {
    static const std::vector<std::pair<QStringList, std::vector<int>>> kTabela = {
        {{"Frk45", "Frk90", "FrkDup"}, {3, 11}},
        {{"FrkRtg"}, {3, 11, 47, 86, 91, 92}},
        {{"BasNas"}, {2, 13}},
        {{"Gonio"}, {18, 93, 86, 24}},
        {{"Gnatio"}, {23, 24, 25, 2}},
        {{"PontoE"}, {23, 24}},
        {{"ProMent"}, {25, 28}},
        {{"NasioA"}, {2, 33}},
        {{"CMast"}, {21, 51, 61}},
        {{"EnpEna"}, {36, 34}},
        {{"AD2"}, {7, 13, 36}},
        {{"PontoR"}, {3, 11, 36}},
        {{"BaEnp"}, {13, 36}},
        {{"PtPOR"}, {48, 50}},
        {{"PontoV"}, {27, 30}},
        {{"PontoT"}, {86, 24, 28}},
        {{"PlOcPP2"}, {51, 61, 62, 36, 146}},
        {{"PpD-Inc"}, {51, 61, 62}},
        {{"FerrDL"}, {44, 147}},
        {{"C3-Hi"}, {113, 114}},
    };
    for (const auto& [nomes, pts] : kTabela)
        if (nomes.contains(ferramenta)) return pts;
    // An unknown tool adds no landmarks, which ends that branch of the growth in
    // CopiarListaPontos.
    return {};
}

QString CopiarListaPontos(const QString& codAnalise, int tipo) {
    QByteArray bytes;
    if (tipo < 1 || tipo > 5 || LerArqDef(ArqAnalises(tipo), bytes) != Leitura::Lida) return QString();
    LeitorDef l(bytes);
    std::array<QString, 301> ferramenta;
    int n = 0;
    for (;;) {
        const QString linha = RTrimBr(l.LerLinhaDef());
        if (linha == FimDef) break;
        // The line's place in the block is the landmark's number, so line n gives the tool of
        // landmark n. Lines past 300 are still read, to bring the reader to the analyses.
        if (++n <= 300) ferramenta[n] = Col(linha, 5, 7);
        if (linha.isEmpty()) break;
    }
    const QString primeira = RTrimBr(l.LerLinhaDef());
    const QString ordem = primeira == FimDef ? QString() : primeira.mid(42);

    QString lista = AnaPtsUsados;
    // Adds the landmarks each tool needs, then those that the added ones need, until a pass adds
    // nothing. If landmark 10 uses "BaEnp", "010" grows to "010 013 036", and the tools of 13 and
    // 36 are looked up next. A number already in the list is not added again, so the growth ends.
    for (bool cresceu = true; cresceu;) {
        cresceu = false;
        for (int pos = 0; pos + 3 <= lista.size(); pos += 4) {
            const int pt = NumCampo(lista.mid(pos, 3));
            if (pt < 1 || pt > 300 || ferramenta[pt].isEmpty()) continue;
            for (int q : GetPontosFerramenta(ferramenta[pt])) {
                // Three digits with leading zeros keep the step of four valid and let contains
                // match whole numbers.
                const QString t = QString::asprintf("%03d", q);
                if (lista.contains(t)) continue;
                lista = (lista + " " + t).trimmed();
                cresceu = true;
            }
        }
    }
    QStringList mantidos;
    for (int pos = 0; pos + 3 <= ordem.size(); pos += 4) {
        const QString t = ordem.mid(pos, 3);
        // The file's first analysis line sets the order and also filters: with "002 001 005" there
        // and "001 002 009" in the list, the result is "002 001". A landmark missing from that
        // line is left out.
        if (!t.trimmed().isEmpty() && lista.contains(t)) mantidos << t;
    }
    QString cod = codAnalise.leftJustified(10, ' ');
    const QString texto = "(" + QString(QChar(kLetrasTipoExame[tipo - 1])) + ") " + cod + mantidos.join(' ');
    if (QClipboard* c = QGuiApplication::clipboard()) {
        c->clear();
        c->setText(texto);
    }
    return texto;
}

}  // namespace lumeno
