#pragma once
// Translation of the program's texts: messages of up to six parts and window captions,
// through the tables of ASSEMBLY.TG<n> in the program folder (n = NumIdioma).
// Language 0 (Portuguese) loads no table: every text comes out as the program wrote it.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace lumeno {

inline constexpr int MaxSecoesTrad = 250;
inline constexpr int MaxTradGen = 500;
inline constexpr int MaxTradSecao = 1000;
inline constexpr int MaxLinhasTrad = 8;

// An empty slot carries kind -1, so it never matches a lookup.
struct EntradaTradGen {
    int16_t Tipo = -1;
    QString Origem;
    QString Traducao;
};

// Slots 1..Qtd (Qtd at most 500); an entry numbered past the count is never looked at.
struct DicTradGenT {
    int16_t Qtd = 0;
    std::vector<EntradaTradGen> Ent = std::vector<EntradaTradGen>(1);
};

struct EntradaTrad {
    int16_t Tipo = -1;
    QString Rotulo;
    int16_t QtdLin = 0;
    std::array<QString, MaxLinhasTrad + 1> Lin;  // 1..8
    QString Traducao;
};

// Slots 1..Qtd (Qtd at most 1000).
struct DicTradT {
    int16_t Qtd = 0;
    std::vector<EntradaTrad> Ent = std::vector<EntradaTrad>(1);
};

// Section list of the table file.
inline int16_t QtdSecoesTrad = 0;
inline std::array<QString, MaxSecoesTrad + 1> NomeSecaoTrad;
inline std::array<int32_t, MaxSecoesTrad + 1> PosSecaoTrad{};

inline DicTradGenT DicTradGen;  // GENERIC
inline DicTradT DicTradMod;     // MODULOS, for the whole run
inline DicTradT DicTradFrm;     // the window section loaded last

// The marker of an entry not translated yet.
inline const QString TradNaoFeita = QStringLiteral("===");

// Loading, in start-up order.
void LerIdioma();
void LerIndTrad();
void LerTradGen();
void LerTradMod();
// A window's section (the active window's: NomeJanelaAtiva, kit/window_translation.h).
void LerTradForm(const QString& nome);
// The four loads above, as the start-up runs them.
void CarregarTraducao();
// Forget everything loaded (tables, dictionaries, remembered section). NumIdioma stays.
void ReiniciarTraducao();

// Path of the table of the current language.
QString ArqTabelaTrad();

// A message of up to six parts; "|" marks the end of the parts.
QString TradTxtMod(const QString& p1, const QString& p2 = "|", const QString& p3 = "|",
                   const QString& p4 = "|", const QString& p5 = "|", const QString& p6 = "|");
QString TradTxtFrm(const QString& p1, const QString& p2 = "|", const QString& p3 = "|",
                   const QString& p4 = "|", const QString& p5 = "|", const QString& p6 = "|");
// A text that must not pass through the tables.
QString TxtNaoTraduzir(const QString& texto);

// One caption text of the control named nome (windows: kit/window_translation.h).
QString TraduzirCaption(const QString& nome, const QString& texto);

// Inner routines.
int16_t LocTradGen(int16_t tipo, const QString& texto);
void LerSecaoTrad(const QString& nomeSecao, DicTradT& dic);
QString TraduzirMsg(const DicTradT& dic, const QString& p1, const QString& p2, const QString& p3,
                    const QString& p4, const QString& p5, const QString& p6);

// Parsing of table bytes (CP1252; positions count bytes from 1). Damaged tables stop
// at the damage or skip the bad entry; what was read before stays.
void LerIndTradBytes(const QByteArray& dados);
void LerSecaoGenBytes(const QByteArray& dados, int64_t pos, DicTradGenT& dic);
void LerSecaoBytes(const QByteArray& dados, int64_t pos, DicTradT& dic);

// Sequential reading of a text file held in memory, as the family's files are read:
// whole lines up to CR LF (CR or LF alone also end a line) and numbers in free list form.
class LeitorTxt {
public:
    explicit LeitorTxt(const QByteArray& dados) : b_(dados) {}
    bool Fim() const { return p_ >= b_.size(); }
    // Go to a byte position counted from 1; false when it lies outside the data.
    bool Ir(int64_t pos);
    // One whole line, without its line end; false at the end of the data.
    bool LerLinha(QString& linha);
    // One number: blanks and line ends before it skipped; it ends at a blank, comma or
    // line end; a following comma or line end is consumed. False at the end, or when
    // the item is no whole number within the limits.
    bool LerNumero(int64_t& valor, int64_t minimo, int64_t maximo);
    bool LerInt(int16_t& valor);
    bool LerLng(int32_t& valor);
    // One value as Input # reads it (LerValor of the file layer): up to a comma or the line end,
    // a quoted text unquoted; false at the end of the data.
    bool LerValor(QString& valor);

private:
    const QByteArray& b_;
    qsizetype p_ = 0;
};

}  // namespace lumeno
