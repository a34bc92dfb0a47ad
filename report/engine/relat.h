#pragma once
// The report engine: one report at a time, to the screen (the spool RELAT.DOC and the
// screen report window) or to the printer inside the page frame of this workstation.
// Calling order: EscolherSaida, formats into RelColunas, IniciarRelat, title lines, body
// lines, FecharRelat.
#include "report/engine/cnf_pagina.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace lumeno { class ControleTexto; }

namespace lumeno {

class Picbuf;

// Output of the reports: 0 none, 1 screen, 2 printer; kept until the next choice.
inline int16_t SaidaRelat = 0;

// The state of the report being written (CnfPagina: the page configuration it read).
struct EstadoRelat : CnfPagina {
    int16_t NumColunas = 0;
    std::array<bool, 151> ColImpressa{};
    std::array<int16_t, 151> LargColuna{};
    std::array<QString, 151> MascColuna;
    std::array<double, 151> TotalColuna{};
    int16_t QtdColImpr = 0;
    QString LinhaAtual;
    int16_t QtdLinhasTit = 0;
    int32_t QtdLinhasCorpo = 0;
    std::array<QString, 16> TitEsq, TitCentro, TitDir;   // 1..15
    std::array<int16_t, 16> TitSublinhado{};
    int32_t CorFrente = 0;
    int32_t CorFundo = 0xFFFFFF;
    int32_t NumCoresSaida = 16;
    int32_t MargEsqTw = 0, MargDirTw = 0, MargSupTw = 0, MargInfTw = 0;
    int32_t Intervalo = 50;
    int32_t Recuo = 113;
    int32_t LargCorpo = 0, AltCorpo = 0, AltBoxCorpo = 0;
    int32_t LargLogo = 2268, AltLogo = 1134;
    int32_t LargCab = 0, AltLinhaCab = 246;
    int32_t FimPagina = 0;
    int16_t PrimPagFeita = 0;
    float YInicial = 0;
    float TamFonteCab = 0, TamFonteCorpo = 0;
    // The report stopped on a write or printer error: later calls write nothing.
    bool Interrompido = false;
    // The screen report reached its 32767 records (said once).
    bool LimiteAvisado = false;
    // A page frame is printing its title lines (they never start a page).
    bool NoQuadro = false;
    // Body lines print in bold (SetNegritoRelat).
    bool Negrito = false;
};
inline EstadoRelat Relat;

// Windows of later work, opened modally by the engine; empty until they exist.
inline std::function<void()> MostrarRelVid;    // the screen report window
inline std::function<void()> MostrarCnfPrn3;   // the printer window

// Output choice and report start and end.
bool EscolherSaida(const QString& titulo, const QString& escolha);
void IniciarRelat(int16_t colunas, const QString& opcoes, const QString& selColunas,
                  const QString& ident, float margSup, float margInf);
void FecharRelat();
// Printer measures, taken once (no waiting); a screen report never asks the printer.
void LerDimImpressora();
bool VerifImpressora();
void MsgSemImpressora();
bool TestarImpressora();
void CnfImpressora();

// Lines, titles, totals and colours.
void InclCampo(int16_t coluna, const QString& valor);
void ImprLinha(const QString& secao, const QString& fundo);
void ImprLinhaCor(const QString& secao, const QString& fundo);
void ImprTexto(const QString& texto, const QString& secao);
void GrvLinhaRelat(const QString& texto);
void ImprTraco(int16_t espessura);
void ImprTotais(const QString& mascara);
int16_t InclLinhaTit(const QString& esq, const QString& centro, const QString& dir);
void SublinharTit();
void SetTitColunas(const QString& titulos);
void GrvTitColunas(const QStringList& titulos);   // titles of columns 1.. in order
void ImprLinhaTit(const QString& esq, const QString& centro, const QString& dir);
void SetCores(const QString& secao, const QString& fundo);
int32_t CorCodSecao(const QString& secao);
int32_t CorNomeFundo(const QString& fundo);
int32_t GetCorSecao(int16_t n);
int32_t GetCorFundo(int16_t n);
QString SubstNumPagina(const QString& texto);
void SetBoxDados(const QString& texto);
// Bold body lines on the printer from the next line on, until switched off (the page frame's
// titles keep the plain font); the screen report has no bold.
void SetNegritoRelat(bool negrito);

// Page frame, page areas and fonts (printer).
void NovaPagina(bool novaFolha);
void ImprTxtBox(int16_t alin, int32_t esq, int32_t topo, int32_t larg, int32_t alt, const QString& texto);
void ImprLogo(int32_t x, int32_t y);
void LerLogoRelat(int16_t flag);
float CalcTamFonte(QString& nome, int32_t n, int32_t largura);
void SetFonteRelat(float tamanho);
bool SetFonteImpressora();
void GetAreaCorpo(float& esq, float& topo, float& larg, float& base);
void GetAreaPagina(int16_t linhas, float& topo, float& larg, float& alt);
void GetMargens(float& esq, float& dir, float& sup, float& inf);
void GetDimPapel(float& offX, float& offY, float& largImpr, float& altImpr, float& largPapel,
                 float& altPapel);
int16_t PaginaAtual();
void DesenharBox(float x1, float y1, float x2, float y2);
void DesenharRetangulo(float x1, float y1, float x2, float y2, int32_t cor);
void DesenharCantos(float x, float y, float raio, int32_t cor);
void FimImpressao();
void SetTxtEditavel(int16_t editavel, ControleTexto* controle);

// The printer logo PRINTER.BMP, held by the engine for the run.
Picbuf& FotoLogo();

}  // namespace lumeno
