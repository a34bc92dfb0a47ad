#pragma once
// What a report may cost, in one place: the budget every storage form of its text is judged
// against before its document is built or laid out, the lengths a document may carry, the
// pictures it may read, and the bounds of the report file and its annotations. The figures
// come from what Qt's parse and layout take (bench/report_texts.cpp): a text at any one bound
// opens in about a second on a busy machine, and a real report (pages of text, a few tables
// two levels deep with dozens of rows, pictures) stays far below them all.
#include <QtGlobal>

namespace lumeno {

// --- The budget of a text ---------------------------------------------------------------

// What a text will put in the document, whatever its form.
struct MedidaTexto {
    qint64 blocos = 0;                // paragraphs, list items, cells, lines
    qint64 trechos = 0;               // runs of one format
    qint64 caracteres = 0;            // all of them
    qint64 caracteresBloco = 0;       // the most in one block
    qint64 profundidade = 0;          // open elements nested, of any kind
    qint64 elementos = 0;             // elements opened
    qint64 itensLista = 0;            // the most items of one list
    qint64 celulasPonderadas = 0;     // table cells, each doubled per table it sits in
    qint64 regrasVezesElementos = 0;  // style rules times elements
    qint64 regrasVezesNiveis = 0;     // each element's depth times the style selectors it may match
};

inline constexpr qint64 MaxBlocosTexto = 20000;
// Qt's import of an HTML text takes about ten microseconds a run: at this many the text opens
// within the largest plain text's time.
inline constexpr qint64 MaxTrechosTexto = 20000;
inline constexpr qint64 MaxCaracteresTexto = 500000;
inline constexpr qint64 MaxCaracteresBloco = 50000;
// Qt's parse searches the open elements for every element and closing tag.
inline constexpr qint64 MaxProfundidadeTexto = 500;
inline constexpr qint64 MaxElementosTexto = 100000;
// Each item's number is counted over the items before it.
inline constexpr qint64 MaxItensLista = 2000;
// The table layout doubles with each level of nesting.
inline constexpr qint64 MaxCelulasPonderadas = 10000;
// Each page of the printout walks every block of each table cell the page crosses, at every
// level of the nest. A block in a table weighs one for every CaracteresPesoImpresso of its
// characters (one at least), four times over for each table it sits in past the first (the
// weight of when Qt's own pages laid a table's rows out again for each page they crossed,
// kept: a text within it prints within the largest plain text's time); past
// MaxPesoImpressoTabelas the text is read as its text alone.
inline constexpr qint64 PesoImpresso(int nivel) {
    return qint64(1) << (2 * (nivel <= 1 ? 0 : nivel > 21 ? 20 : nivel - 1));
}
inline constexpr qint64 CaracteresPesoImpresso = 25;
inline constexpr qint64 MaxPesoImpressoTabelas = 4000;
inline constexpr qint64 MaxRegrasVezesElementos = 1000000;
// Qt's parse takes each style selector that may match an element once for the element, and
// once again for every element open around it: a few hundred rules over elements nested a
// few hundred deep (lists left open) take tens of seconds. Each element counts its depth and
// NiveisPorElemento more, times the selectors that may match it (those naming another
// element never do; declarations cost no more); at MaxRegrasVezesNiveis the parse takes
// about the largest plain text's time. A report's own sheet has a few selectors an element.
inline constexpr qint64 NiveisPorElemento = 5;
inline constexpr qint64 MaxRegrasVezesNiveis = 1000000;

inline bool DentroDoOrcamento(const MedidaTexto& m) {
    return m.blocos <= MaxBlocosTexto && m.trechos <= MaxTrechosTexto && m.caracteres <= MaxCaracteresTexto &&
           m.caracteresBloco <= MaxCaracteresBloco && m.profundidade <= MaxProfundidadeTexto &&
           m.elementos <= MaxElementosTexto && m.itensLista <= MaxItensLista &&
           m.celulasPonderadas <= MaxCelulasPonderadas && m.regrasVezesElementos <= MaxRegrasVezesElementos &&
           m.regrasVezesNiveis <= MaxRegrasVezesNiveis;
}

// --- Lengths of a document, in the layout's pixels ----------------------------------------

// Any one length (picture side, margin, padding, cell spacing, indent, line height): about
// two pages' height.
inline constexpr double MaxComprimentoTexto = 2000;
// Font sizes a read text may carry, in points: a line of the largest fills about a page.
inline constexpr double TamFonteMinLido = 1.0, TamFonteMaxLido = 600.0;
// Font sizes a user may give the selection, in points.
inline constexpr double TamFonteMin = 1.0, TamFonteMax = 1638.0;
// The height a document may reach by its lengths, bounded from above before the layout; Qt's layout
// stops finishing when a line or object reaches about 8.4 million pixels down.
inline constexpr double MaxAlturaTexto = 2000000;
// The narrowest width that bound lays a text out at.
inline constexpr double LarguraMinimaTexto = 300;
// A text with a longer word (characters without a blank) wraps anywhere, not at words.
inline constexpr qsizetype MaxCaracteresPalavra = 1000;
// The width the printout lays the text out at, 15.2 cm, in the layout's pixels (96 an inch).
inline constexpr double LarguraImpressaTexto = 15.2 / 2.54 * 96;
// What the lengths of frames, tables, cells and blocks nested in one another may add up to
// along any chain of them, across and down each: the borders, cell spacings, paddings,
// margins and indents of a table in a table's cell add to those of the cell. Past the width
// the text is printed at, Qt's layout of the nest narrows its cells to nothing and, split
// over pages, takes minutes; the text is read as its text alone.
inline constexpr double MaxComprimentosAninhados = LarguraImpressaTexto;

// --- Characters Qt shapes together ---------------------------------------------------------------

// Marks (and joiners) after one base, as stream-safe text allows: Qt shapes a base and all of
// its marks as one cluster, however many. Those past it are left out and the file is damaged.
inline constexpr int MaxMarcasCombinantes = 30;
// Direction controls (embeddings, overrides, isolates) a block may nest, as many levels as
// the bidirectional algorithm keeps, and may hold in all, and those of the whole text (each
// starts a run Qt lays out on its own); those past any are left out.
inline constexpr int MaxNivelDirecao = 125;
inline constexpr int MaxControlesDirecaoBloco = 1000;
inline constexpr int MaxControlesDirecaoTexto = 20000;

// --- Runs Qt shapes ----------------------------------------------------------------------------

// Qt lays a block out run by run: a change of format, of direction or of script starts a run,
// and each is itemized, shaped and measured on its own (the direction runs of one block cost
// more the more the block has). Past any bound of a block what follows in the block is cut;
// past one of the text, what follows in the text; the file is then damaged. A real report has
// a few runs a paragraph, a foreign name here and there.
inline constexpr int MaxTrechosBloco = 5000;  // of the text: MaxTrechosTexto
// Changes between left-to-right letters, right-to-left ones and numbers of their own direction
// (European digits after a left-to-right letter run on with it).
inline constexpr int MaxMudancasDirecaoBloco = 1000;
inline constexpr int MaxMudancasDirecaoTexto = 20000;
// Changes of script between letters (common characters and marks take their neighbours').
inline constexpr int MaxMudancasEscritaBloco = 1000;
inline constexpr int MaxMudancasEscritaTexto = 20000;
// What Qt shapes as one cluster (joined emoji, Hangul jamo, a base and its marks), in UTF-16
// units: a base and MaxMarcasCombinantes marks of the supplementary planes fit. The units past
// it are left out.
inline constexpr int MaxCaracteresAglomerado = 64;
// Characters of clusters without a base (marks after a format character such as a zero-width
// space): Qt looks each up through the fallback fonts, tens of microseconds a mark. A real text
// has none; those past it are left out.
inline constexpr int MaxCaracteresSemBase = 1000;
// Fonts (family, size, weight and style) and families a text names: each new one costs Qt a
// lookup and a font engine, milliseconds for an unknown family. Past either, what follows in
// the text is cut.
inline constexpr int MaxFontesTexto = 256;
inline constexpr int MaxFamiliasTexto = 64;

// --- Tables and the HTML text ---------------------------------------------------------------

// Tables nested deeper than this, past this many, or wider than this lose their table tags
// and their text runs on in line.
inline constexpr int MaxNivelTabelas = 6;
inline constexpr int MaxTabelas = 500;
inline constexpr int MaxColunasTabela = 64;
// Qt reads no column span over this.
inline constexpr int MaxColspanQt = 20480;
// A longer HTML text is read without its markup; of a text read so, no more tags than this.
inline constexpr qsizetype MaxCaracteresHtml = 2 * 1024 * 1024;
inline constexpr qint64 MaxMarcasHtml = 10 * MaxElementosTexto;
// Text that must be decoded whole before it is judged (HTML, a text .LAU) is past the budget
// over this many bytes, whatever it holds: decoding the 64 MB a report file may have takes
// seconds alone.
inline constexpr qsizetype MaxBytesDecodificados = 16 * 1024 * 1024;

// --- What the HTML text is written again with (platform/html_reescrito.h) ------------------

// How many times the layout of what sits in a table runs, at each level of nesting: every
// block, run, character and cell of the budget counts as many times.
inline constexpr qint64 PesoNivel(int nivel) { return qint64(1) << (nivel <= 1 ? 0 : nivel > 41 ? 40 : nivel - 1); }
// Pictures of one block (Qt's import walks back over every earlier picture of its block for
// each new one) and of the whole text; the pictures past them are left out.
inline constexpr int MaxImagensBloco = 200;
inline constexpr int MaxImagensTexto = 1000;
// Floating pictures and tables: Qt's layout finds each one's place among those before it and
// lays every line beside them out around them all (a thousand, one under another, take
// seconds), and its printout walks the whole flow beside them for each page. Those past it
// stay in line.
inline constexpr int MaxFlutuantesTexto = 20;
// What the style rules kept may weigh, each rule its selectors times its declarations; the
// rules past it are left out. A report written by Qt has rules of weight 6.
inline constexpr qint64 MaxPesoEstilo = 1000;
// Declarations of one style and attributes of one element past which the rest are left out.
inline constexpr int MaxDeclaracoesEstilo = 100;
inline constexpr int MaxAtributosElemento = 32;

// --- The RTF text -----------------------------------------------------------------------------

// Groups open at once are elements nested (MaxProfundidadeTexto). Entries of the font table
// and of the colour table each: a colour's index is an Integer of the writers that made them.
inline constexpr qint64 MaxEntradasTabelaRtf = 32767;

// --- Pictures a text names --------------------------------------------------------------------

// Files a document reads pictures from, and the pixels it decodes of them in all: past either,
// a picture is missing. A picture is kept no larger than a length of the text
// (MaxComprimentoTexto) on either side.
inline constexpr int MaxArquivosImagemTexto = 64;
inline constexpr qint64 MaxPixelsLidosTexto = 30000000;
// The pixels a text draws its pictures at, each use of a picture counted: the uses past it are
// the missing picture.
inline constexpr qint64 MaxPixelsImagensTexto = 30000000;

// --- The report file and its annotations --------------------------------------------------------

// A report file over this many bytes is damaged: it is not read.
inline constexpr qint64 MaxBytesLaudo = 64LL * 1024 * 1024;
// The lines of a text .LAU: its records' (up to 32767 of 7 lines) and those of a text within
// the budget.
inline constexpr qsizetype MaxLinhasLAUTexto = 7 * 32767 + MaxBlocosTexto;
// The characters of all the annotations' texts together, as many as one text of a binary
// file may hold (an Integer length): every repaint and printout lays each text out again.
// Texts past it are cut there and the file is damaged.
inline constexpr qsizetype MaxCaracteresRabiscos = 32767;
// The resolutions a scanner or camera gives; a report at any other is damaged.
inline constexpr float DpiMinLaudo = 1, DpiMaxLaudo = 10000;
// A record whose points lie beyond this many picture sizes (and never beyond 100 km) is
// damaged: drawn, it would cost seconds (a ruler's marks) and its labels would overflow.
inline constexpr double AlcanceRab = 1000;
inline constexpr double AlcanceMaxCm = 1e7;
// Pages of the report's text printed at most: each sheet costs its page frame (milliseconds
// of drawing), and a text within the budget may run to thousands. Past it the first go out.
inline constexpr int MaxPaginasLaudo = 300;
// Marks of one ruler drawn at most (a real ruler shows a few hundred on a screen or a page),
// and the steps its walk takes at most.
inline constexpr int MaxMarcasRegua = 1000;
inline constexpr int MaxPassosRegua = 100000;

}  // namespace lumeno
