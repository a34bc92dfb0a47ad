#pragma once
// Record definitions <code>.CF<language> of the program folder: which measures of an
// analysis a patient's record stores, its rows, formulas, lookup tables and norms.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>

#include "analyses/measures/dispatcher.h"

namespace lumeno {

constexpr int MaxLinDefCef = 250;    // LinDefCef 0..250
constexpr int MaxLinCef = 180;       // layout rows 0..180
constexpr int MaxFormCef = 99;       // formula lines
constexpr int MaxTabelaCef = 100;    // TABELA rows, all tables together
constexpr int MaxQuadroCef = 5;      // QUADRO tables 0..5
constexpr int MaxLinQuadroCef = 40;  // rows of one QUADRO table
constexpr int MaxStringCef = 20;     // STRING tables 0..20
constexpr int MaxItemStringCef = 40; // entries of one STRING table

using LinhasDefCef = std::array<QString, MaxLinDefCef + 1>;

// The loaded definition (DefCef): replaced each time a definition is chosen.
struct DefCef {
    QString CodCef;       // line 3: names the values file <code word>.CEF
    QString ListaVarCef;  // line 4 from its column 7: three characters per stored variable
    int16_t NumVarCef = 0;

    std::array<QString, MaxLinCef + 1> TxtLinCef;
    std::array<int16_t, MaxLinCef + 1> TipoLinCef{};  // 0 text, 1 "@E", 2 "@-" V, 10 + d text table d
    std::array<int16_t, MaxLinCef + 1> VarLinCef{};
    std::array<QString, MaxLinCef + 1> MsgLinCef;     // hint, 140 characters
    int16_t NumLinCef = 0;

    std::array<QString, 100> FormulaCef;              // by variable number
    std::array<int16_t, MaxFormCef + 1> OrdemFormCef{};  // 1..NumFormCef, file order
    int16_t NumFormCef = 0;

    // Rows 1..NumTabelaCef: table number, then the three numbers of the row.
    std::array<std::array<float, 4>, MaxTabelaCef + 1> TabelaCef{};
    int16_t NumTabelaCef = 0;
    std::array<std::array<std::array<float, 11>, MaxLinQuadroCef + 1>, MaxQuadroCef + 1> QuadroCef{};
    std::array<int16_t, MaxQuadroCef + 1> NumLinQuadroCef{};
    std::array<std::array<QString, MaxItemStringCef + 1>, MaxStringCef + 1> StringCef;
};

// What the record window does around the record's procedures: its date boxes, scroll bar,
// grid and cursor column. The window implements it; tests record the calls.
class PassosFchCef {
public:
    virtual ~PassosFchCef() = default;
    // Vertical scroll bar of the grid: its maximum, visible only when above 0.
    virtual void AjustarRolagem(int16_t maximo, bool visivel) = 0;
    // An exam with a date: its date box shows it and the left-date-box handling runs.
    virtual void MostrarDataExame(int exame, int32_t dia) = 0;
    // An exam without a date: its date box and age panel are emptied.
    virtual void LimparDataExame(int exame) = 0;
    virtual void PreencherGrade() = 0;
    // The grid column (1..5) of the cell cursor.
    virtual int16_t ColCursor() const = 0;
};

// The record window's data: the loaded definition, the exam values and the patient.
struct EstadoFchCef {
    LinhasDefCef LinDefCef;
    int16_t NumLinDef = -1;
    DefCef Def;
    // Value i of exam e at ValoresExame[i][e]; value 0 the exam date, 98 sex, 99 age.
    TabValoresExame ValoresExame{};
    QString SexoPac;               // "M", "F" or " "
    int32_t NascPac = -700000;     // birth date, a day number
    QStringList HistVarCef;        // maintenance-mode debug history
    PassosFchCef* Passos = nullptr;

    EstadoFchCef();
};

// DirProg + code + ".CF" + language; "" when the code cannot name a file of that folder.
QString ArqDefAnalise(const QString& codigo);
// The definition's lines from index 0, comments (" '") cut and right-trimmed, up to the
// Chr(26) line (kept) or as many as the array holds; count is the last index, -1 when
// the file is missing or could not be read (said). Elements after the last read are emptied.
void LerDefAnalise(const QString& codigo, int16_t& count, std::span<QString> linhas);
// The same from a definition file of any language; false when the file is there and could not
// be read (said with its reason).
bool LerDefAnaliseArq(const QString& path, int16_t& count, std::span<QString> linhas);
// Parses LinDefCef into Def; the dated exams' values 1..99 become SemValor.
void MontDefCef(EstadoFchCef& st);

// NumVarCef of a list line from column 7: its length / 3, halves to even.
int16_t NumVarLista(const QString& lista);
// The number of group j (1 up) of the list: characters 3j-1 and 3j.
int16_t VarLista(const QString& lista, int j);
// Line 4 of a definition as it stands: the list from its column 7.
QString ListaDeLinha4(const QString& linha4);

// The record definitions active in the record: the analyses of the five exam types, in
// type order, at most 80.
QStringList LerAnalisesAtivas();

// A name read from a file that stays a plain name in its folder (no separators, no "..").
bool NomeSimplesArq(const QString& nome);

}  // namespace lumeno
