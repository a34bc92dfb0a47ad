#pragma once
// The grid control of the family's tool library (TQTools.Ebd), over QTableWidget.
// The grid holds no data of its own: it asks the window for its row count (TotExport) and
// for each cell (DadExport), and hands edited values back (DadImport). Columns are defined
// by a format code: a letter and a width, "A29" text of up to 29 characters, "N03" a whole
// number of up to 3 digits ("N05.2": 2 decimals); a lower-case letter shows the column
// without letting it be edited. Rows are numbered from 1, columns from 1.
#include <QString>
#include <QTableWidget>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumeno {

class Ebd : public QTableWidget {
public:
    explicit Ebd(QWidget* pai = nullptr);

    // --- Colours, Longs &HBBGGRR, in the order SetCoresEbd gives them ---
    int32_t CorLinhas() const { return corLinhas_; }         // grid lines
    int32_t CorFixas() const { return corFixas_; }           // fixed (title) cells
    int32_t CorFundo() const { return corFundo_; }           // cells
    int32_t CorFundoVazio() const { return corFundoVazio_; } // area past the last cell
    int32_t CorCursor() const { return corCursor_; }         // frame of the current cell
    void SetCorLinhas(int32_t c);
    void SetCorFixas(int32_t c);
    void SetCorFundo(int32_t c);
    void SetCorFundoVazio(int32_t c);
    void SetCorCursor(int32_t c);
    // Back colour of the selected row (a designer setting of each grid).
    int32_t SelBackColor() const { return selBack_; }
    void SetSelBackColor(int32_t c);

    // --- Columns ---
    void SetTotCols(int n);
    int TotCols() const { return static_cast<int>(cols_.size()); }
    QString IdText;   // the window's name + "TQ"
    void DefColuna(int col, const QString& formato, const QString& titulo, const QString& descricao);
    void FimDefColunas();
    QString Formato(int col) const;
    QString Descricao(int col) const;
    bool ColunaEditavel(int col) const;
    // Widest text a column takes (its format's width; decimals and sign included for numbers).
    int LarguraMaxima(int col) const;

    // --- Rows ---
    // Asks the row count and every cell anew.
    void Refresh();
    int TotLin() const { return rowCount(); }
    int LinhaAtual() const { return currentRow() + 1; }
    int ColunaAtual() const { return currentColumn() + 1; }
    void SetLinhaAtual(int reg);
    // A copy of row reg at reg (the rows from reg on move down one); the window's total grows.
    void InserirReg(int reg);
    // Row reg removed (the rows after it move up one).
    void ExcluirReg(int reg);
    // Rows a and b exchanged.
    void TrocarRegs(int a, int b);
    // When set, Ctrl+Up and Ctrl+Down exchange the current row with the one above or below
    // (TrocarRegs), and the row stays current.
    bool TrocaPorTeclado = false;

    // --- Events: the window answers ---
    std::function<void(int32_t& totReg)> TotExport;
    std::function<void(int32_t reg, int col, QString& dda, double& ddn, double& ddd, int32_t& fcor,
                       int32_t& bcor)>
        DadExport;
    std::function<void(int32_t reg, int col, const QString& dda, double ddn, double ddd)> DadImport;
    std::function<void(int32_t totReg)> TotImport;             // the new row count
    std::function<void(int32_t de, int32_t para)> OnCopyReg;   // the rest of a record copied
    std::function<void(int32_t a, int32_t b)> OnSwapRegs;      // the rest of two records exchanged
    std::function<void()> ChangeLinTot;                        // the current row changed
    std::function<void(int col)> ChangeCol;                    // the current column changed
    std::function<void()> DoubleClick;
    std::function<void(const QString& texto)> TxChange;        // the text being typed
    // A coloured line under a row: the window sets cor (-1 by default: none).
    std::function<void(int32_t reg, int32_t& cor)> DefGridH;

    // Tests: what the line under a row is (-1 none).
    int32_t CorLinhaSob(int32_t reg) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Coluna {
        QString formato, titulo, descricao;
        QChar tipo = 'A';
        bool editavel = true;
        int largura = 10, decimais = 0;
    };
    void Aplicar();
    void AlargarParaTitulos();
    void PreencherLinha(int reg);
    void Importar(int reg, int col, const QString& texto);
    void MoverReg(int de, int para);
    void AoMudarCelula(int lin, int col, int linAnt, int colAnt);
    QString TextoNumero(const Coluna& c, double v) const;

    std::vector<Coluna> cols_;
    bool preenchendo_ = false;
    int32_t corLinhas_ = 0x808080;
    int32_t corFixas_ = 0xC0C0C0;
    int32_t corFundo_ = 0xFFFFFF;
    int32_t corFundoVazio_ = 0x808080;
    int32_t corCursor_ = 0x800000;
    int32_t selBack_ = 0x800000;
    friend class EbdDelegado;
};

}  // namespace lumeno
