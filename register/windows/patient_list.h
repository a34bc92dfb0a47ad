#pragma once
// The patient list of the main window and of the patient chooser: 16 owner-drawn rows over
// one of the three list indexes, the counter, the order tab, letters, the locate dialog and
// the search by part of a name. The routines keep no state: each call gets the window and
// the three list variables it works on (order, top, position).
#include <QString>
#include <cstdint>

class QWidget;

namespace lumeno {

class Surface;

constexpr int QtdLinhasLista = 16;
constexpr int32_t CorLinhaAtual = 0x000080;   // RGB(128, 0, 0)
constexpr int32_t CorTextoLista = 0x800000;   // RGB(0, 0, 128)
constexpr int32_t CorTituloOrdem = 0x0000C0;  // RGB(192, 0, 0)

// What a list window offers the routines (LbNom rows, CntRegTot, VScroll1, TbOrd, LbTit,
// CntLbTab).
class JanelaLista {
public:
    virtual ~JanelaLista() = default;
    // The drawing surface of row 1..16 (nullptr when the row has none).
    virtual Surface* SuperficieLinha(int linha) = 0;
    // The row's drawing is finished: show it.
    virtual void LinhaDesenhada(int linha) {}
    virtual int32_t CorFundoJanela() const = 0;
    virtual void SetCntRegTot(const QString& texto) = 0;
    virtual int32_t MaxScroll() const = 0;
    // The scroll bar's value, set without running its change event.
    virtual void SetValorScroll(int32_t valor) = 0;
    virtual void SelecionarAba(int aba) = 0;
    virtual void SetCorTitulo(int titulo, int32_t cor) = 0;
    virtual void RepintarLbTab(int i) {}
    // The window the locate dialog is centred on.
    virtual QWidget* WidgetJanela() = 0;
};

// Top of the list after a refresh: with rolar -1 the current patient goes to row 1 as far
// as the end allows; then the current row is kept between rows 1 and 16.
int32_t CalcTopoLista(int32_t total, int16_t rolar, int32_t topo, int32_t pos);
// pos limited to 1..total (0 when the list is empty).
int32_t LimitarPosLista(int32_t pos, int32_t total);

// "00035/10000".
QString TextoCntRegTot(int32_t pos, int32_t total);
void UpdCntRegTot(JanelaLista& w, int32_t pos, int32_t total);

// The refresh: clamps, counts, scrolls, paints 16 rows and sets the scroll bar.
void UpdListaPac(JanelaLista& w, int16_t rolar, int16_t ord, int32_t& topo, int32_t& pos);
// Tests: the damaged-index notice may be shown again.
void ReiniciarAvisosLista();
// One row (1..16).
void DrawLinhaLista(JanelaLista& w, int linha, int32_t total, int16_t ord, int32_t topo, int32_t pos);
// The order's tab (order 1 tab 0, 2 tab 1, 0 tab 2) and its column title in red.
void UpdTbOrd(JanelaLista& w, int16_t ord);
// Index tab of an order and back.
int AbaDaOrdem(int16_t ord);
int16_t OrdemDaAba(int aba);

// Keys A..Z: the first patient at or after the letter (the number order becomes names). An index
// or a key that cannot be read is told with its file: false, order and position unchanged.
bool LocLetraLista(int16_t tecla, int16_t& ord, int32_t& pos);
// The locate dialog: a number from 1 to 99999 searches the register number, any other text
// the name (surname in the surname order).
void LocalizarPac(JanelaLista& w, int16_t& ord, int32_t& topo, int32_t& pos);
// The same search once the text is known (what LocalizarPac does after the dialog); false as
// LocLetraLista.
bool LocalizarTexto(const QString& texto, int16_t& ord, int32_t& pos);
// Search by part of the name, one "OK,próximo,Cancelar" question per match.
void LocPacParcial(JanelaLista& w, int16_t ord, int32_t& topo, int32_t& pos);

// The main list's order and position into ZUVID-<letter>.UNC; nothing without a data folder,
// nor after the file could not be read at the start: what it holds is kept. A failed open or
// write is said with the file and the reason.
void GrvPosListaTerm();
// Reads them back: false when the file is missing, too short (told as damaged) or cannot be
// read (told with its reason); the values are then unchanged.
bool LerPosListaTerm(int16_t& ord, int32_t& pos);
// Offsets of the two values for a terminal letter ("" counts as "A").
int64_t OffsetOrdLista(const QString& letra);

}  // namespace lumeno
