#include "register/windows/patient_list.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "base/binfields.h"
#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "kit/utils.h"
#include "platform/surface.h"
#include "platform/surface_batch.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"

namespace lumeno {

int32_t LimitarPosLista(int32_t pos, int32_t total) {
    pos = std::max(pos, int32_t{1});
    pos = std::min(pos, total);
    return std::max(pos, int32_t{0});
}

int32_t CalcTopoLista(int32_t total, int16_t rolar, int32_t topo, int32_t pos) {
    if (rolar == -1) topo = std::max(std::min(pos - 1, total - QtdLinhasLista), int32_t{0});
    topo = std::max(topo, int32_t{0});
    topo = std::max(topo, pos - QtdLinhasLista);
    topo = std::min(topo, pos - 1);
    return std::max(topo, int32_t{0});
}

QString TextoCntRegTot(int32_t pos, int32_t total) {
    return QString::number(pos).rightJustified(5, '0') + "/" + QString::number(total).rightJustified(5, '0');
}

void UpdCntRegTot(JanelaLista& w, int32_t pos, int32_t total) { w.SetCntRegTot(TextoCntRegTot(pos, total)); }

namespace {
std::array<bool, 3> g_avisado{};
// The register could not be read for the list: told once, until a refresh reads it whole.
bool g_avisadoCad = false;

// Entries an open list index really holds: its count may promise more than the file has.
int32_t EntradasNoArquivo(int16_t ord) {
    const int64_t tam = TamArqAberto(NrArqInd[ord]);
    return tam < 4 ? 0 : static_cast<int32_t>(std::min<int64_t>(tam / 4 - 1, INT32_MAX));
}

// A count beyond the file is told once per index; the list shows what the file holds.
void AvisarIndiceCurto(int16_t ord) {
    if (g_avisado[ord]) return;
    g_avisado[ord] = true;
    MsgLin[1] = TradTxtMod("O arquivo [", GetArqIndCad(GetExtIndCad(ord)), "] está danificado.");
    MsgLin[2] = TradTxtMod("Vá até o menu ARQUIVO, CHECKUP DO SISTEMA e");
    MsgLin[3] = TradTxtMod("escolha a opção de Reordenar.");
    Msg("3", 3, "OK");
}
}  // namespace

void ReiniciarAvisosLista() {
    g_avisado = {};
    g_avisadoCad = false;
}

namespace {

// What one refresh reads once for all its rows: the register's count, the entries the
// order's index file holds and the rows' entries in one read, so each row then costs one
// read of its record.
struct LeituraLista {
    int32_t totalCad = 0;
    bool cadLido = true;  // the register's count read; else no row can be judged
    int32_t entradas = 0;
    int32_t totalOrdem = 0;
    int32_t primeira = 0;                       // index position of entrada[0]
    std::array<int32_t, QtdLinhasLista> entrada{};
    int qtdEntradas = 0;                           // entries read together
};

// total: the count of the number index when the caller has read it (-1 otherwise).
LeituraLista LerLeituraLista(int16_t ord, int32_t total = -1) {
    LeituraLista l;
    if (ord < 0 || ord > 2 || NrArqInd[ord] <= 0) return l;
    l.entradas = EntradasNoArquivo(ord);
    l.totalOrdem = ord == 0 && total >= 0 ? total : LerIndLista(ord, 0);
    l.cadLido = LerTotalCad(l.totalCad);
    return l;
}

// The entries of rows topo + 1 .. topo + 16 that the index holds, in one read.
void LerEntradasLinhas(LeituraLista& l, int16_t ord, int32_t topo, int32_t total) {
    if (ord < 0 || ord > 2 || NrArqInd[ord] <= 0) return;
    const int32_t primeira = std::max(topo + 1, int32_t{1});
    const int32_t ultima = std::min({topo + QtdLinhasLista, total, l.entradas, l.totalOrdem});
    if (ultima < primeira) return;
    const int qtd = ultima - primeira + 1;
    const QByteArray e = GetRegs(NrArqInd[ord], static_cast<int64_t>(primeira) + 1, qtd);
    if (e.size() != 4 * qtd) return;  // each row reads its own entry
    for (int i = 0; i < qtd; ++i) l.entrada[i] = GetLE<int32_t>(e.constData() + 4 * i);
    l.primeira = primeira;
    l.qtdEntradas = qtd;
}

// Entry p of the order's index (p within its count); the checked reader on a failed read.
int32_t EntradaLista(int16_t ord, int32_t p, const LeituraLista& l) {
    if (p >= l.primeira && p < l.primeira + l.qtdEntradas) return l.entrada[p - l.primeira];
    const QByteArray e = GetBytes(NrArqInd[ord], static_cast<int64_t>(p) + 1, 4);
    return e.size() == 4 ? GetLE<int32_t>(e.constData()) : LerIndLista(ord, p);
}

// Number, name and surname of a slot in one read of the record's first bytes, so a row
// never mixes two versions of a record another workstation is writing.
struct LinhaCad {
    int32_t NrCd = 0;
    QString NomC, Sobr;
};

// False, with Err(), when the record cannot be read: no row is a blank patient numbered 0.
bool LerLinhaCad(int32_t slot, LinhaCad& linha) {
    Err().Clear();
    ArqCad a;
    if (!a.ok()) return false;
    const QByteArray b = GetBytes(a.nr(), static_cast<int64_t>(slot) + 1, 62);
    if (b.size() != 62) return false;
    const ByteReader r(b);
    linha = {r.i32(0), r.str(4, 38), r.str(42, 20)};
    return true;
}

// False when the row's record could not be read: the row then stays empty.
bool PintarLinha(JanelaLista& w, Surface* s, int linha, int32_t total, int16_t ord, int32_t topo, int32_t pos,
                 const LeituraLista& l) {
    const int32_t p = topo + linha;
    if (p == pos) {
        s->BackColor = CorLinhaAtual;
        s->ForeColor = 0xFFFFFF;
    } else {
        s->BackColor = w.CorFundoJanela();
        s->ForeColor = CorTextoLista;
    }
    s->Cls();
    if (p >= 1 && p <= total && ord >= 0 && ord <= 2 && NrArqInd[ord] > 0 && p <= l.entradas) {
        // An entry past the order's own index reads 0; a slot past the register's end is
        // damage: both leave the row empty rather than show the count record.
        const int32_t slot = p <= l.totalOrdem ? EntradaLista(ord, p, l) : 0;
        if (slot > 0 && !FlagSaindo && l.cadLido && slot <= l.totalCad) {
            LinhaCad reg;
            if (!LerLinhaCad(slot, reg)) return false;
            s->SetCurrentY(0);
            s->SetCurrentX(50);
            s->Print(reg.NomC, false);
            s->SetCurrentY(0);
            s->SetCurrentX(4800);
            s->Print(reg.Sobr, false);
            const QString nr = StrLng(reg.NrCd);
            s->SetCurrentY(0);
            s->SetCurrentX(7250 - s->TextWidth(nr));
            s->Print(nr, false);
        }
    }
    return true;
}

// Paints row linha from the entries already read for the list; false when its record could not
// be read.
bool DrawLinhaLista(JanelaLista& w, int linha, int32_t total, int16_t ord, int32_t topo, int32_t pos,
                    const LeituraLista& l) {
    Surface* s = w.SuperficieLinha(linha);
    if (s == nullptr) return true;
    bool lida = true;
    {
        // The row is drawn with one painter and shown once.
        const LoteDesenho lote(s);
        lida = PintarLinha(w, s, linha, total, ord, topo, pos, l);
    }
    w.LinhaDesenhada(linha);
    return lida;
}

// The register could not be read for the rows: its error, once until a refresh reads it whole
// (a message's closing activates the window, whose refresh would ask again).
void AvisarCadIlegivel(bool lido, const ErroVB& erro) {
    if (lido || g_avisadoCad) {
        g_avisadoCad = !lido;
        return;
    }
    g_avisadoCad = true;
    Err() = erro;
    MsgErroArq(DirDados + "ZUVID.DAT");
}

}  // namespace

void UpdListaPac(JanelaLista& w, int16_t rolar, int16_t ord, int32_t& topo, int32_t& pos) {
    if (NrArqInd[0] <= 0) return;
    const int32_t total = LerIndLista(0, 0);
    if (FlagSaindo) return;  // the index could not be read: the program is ending
    pos = LimitarPosLista(pos, total);
    UpdCntRegTot(w, pos, total);
    topo = CalcTopoLista(total, rolar, topo, pos);
    LeituraLista l = LerLeituraLista(ord, total);
    ErroVB erro = Err();
    LerEntradasLinhas(l, ord, topo, total);
    bool lido = l.cadLido;
    for (int i = 1; i <= QtdLinhasLista; ++i)
        if (!DrawLinhaLista(w, i, total, ord, topo, pos, l) && lido) {
            lido = false;
            erro = Err();
        }
    AvisarCadIlegivel(lido, erro);
    if (ord >= 0 && ord <= 2 && NrArqInd[ord] > 0 && topo + QtdLinhasLista > l.entradas &&
        l.entradas < std::min(total, l.totalOrdem))
        AvisarIndiceCurto(ord);
    int32_t v = pos;
    v = std::min(v, w.MaxScroll());
    v = std::max(v, int32_t{1});
    w.SetValorScroll(v);
}

void DrawLinhaLista(JanelaLista& w, int linha, int32_t total, int16_t ord, int32_t topo, int32_t pos) {
    const LeituraLista l = LerLeituraLista(ord);
    const ErroVB erro = Err();
    const bool lida = DrawLinhaLista(w, linha, total, ord, topo, pos, l);
    AvisarCadIlegivel(l.cadLido && lida, l.cadLido ? Err() : erro);
}

int AbaDaOrdem(int16_t ord) {
    switch (ord) {
        case 1: return 0;
        case 2: return 1;
        default: return 2;
    }
}

int16_t OrdemDaAba(int aba) {
    switch (aba) {
        case 0: return 1;
        case 1: return 2;
        default: return 0;
    }
}

void UpdTbOrd(JanelaLista& w, int16_t ord) {
    const int aba = AbaDaOrdem(ord);
    w.SelecionarAba(aba);
    // Title 0 is the name column, 1 the surname, 2 the number: the same index as the tab.
    for (int i = 0; i <= 2; ++i) w.SetCorTitulo(i, i == aba ? CorTituloOrdem : 0);
    w.RepintarLbTab(aba);
}

namespace {
// A search whose index or keys could not be read found nothing: its file's error, and the list
// keeps its order and position.
bool Achado(bool lido) {
    if (!lido) MsgErroArq(ArqErroCad());
    return lido;
}
}  // namespace

bool LocLetraLista(int16_t tecla, int16_t& ord, int32_t& pos) {
    const int16_t ordem = ord == 0 ? int16_t{1} : ord;
    const QString letra = QString(QChar(tecla));
    int32_t achado = 0, total = 0;
    int16_t achou = 0;
    const bool lido = ordem == 1 ? LocIndNome(letra, achado, achou) : LocIndSobrenome(letra, "", achado, achou);
    if (!Achado(lido && LerIndCad(ordem, 0, total))) return false;
    ord = ordem;
    pos = std::min(achado, total);
    return true;
}

bool LocalizarTexto(const QString& texto, int16_t& ord, int32_t& pos) {
    const bool soDigitos = !texto.isEmpty() && VerifNumerico(texto);
    const qint64 valor = soDigitos && texto.size() <= 9 ? texto.toLongLong() : 0;
    int32_t achado = 0, total = 0;
    int16_t achou = 0;
    int16_t ordem = ord;
    bool lido = false;
    // Every register number (1 to 99999) is searched as a number.
    if (soDigitos && valor > 0 && valor <= 99999) {
        ordem = 0;
        lido = LocIndNrCad(static_cast<int32_t>(valor), IndNrCad, achado, achou);
    } else {
        if (ordem == 0) ordem = 1;
        lido = ordem == 1 ? LocIndNome(texto, achado, achou) : LocIndSobrenome(texto, "", achado, achou);
    }
    if (!Achado(lido && LerIndCad(IndNrCad, 0, total))) return false;
    ord = ordem;
    pos = std::min(achado, total);
    return true;
}

namespace {
// Shows LocDad centred on the window; false unless "OK" with a text.
bool PerguntarLocDad(JanelaLista& w, const QString& lin1, const QString& lin2, QString& texto) {
    QWidget* jw = w.WidgetJanela();
    const QRect r = jw != nullptr ? jw->frameGeometry() : QRect();
    ParmInt[1] = static_cast<int16_t>(std::clamp((r.left() + r.width() / 2) * 15, -32768, 32767));
    ParmInt[2] = static_cast<int16_t>(std::clamp((r.top() + r.height() / 2) * 15, -32768, 32767));
    ParmStr[3] = TitProduto;
    ParmStr[4] = lin1;
    ParmStr[5] = lin2;
    ParmStr[6] = DirDados + "LOCPAC.LST";
    ParmLng[7] = 0;
    ParmStr[1].clear();
    Resposta.clear();
    {
        std::unique_ptr<QDialog> dlg = CriarJanela("LocDad", jw);
        AbrirModal(*dlg);
    }
    texto = ParmStr[1];
    return Resposta == "OK" && !texto.isEmpty();
}
}  // namespace

void LocalizarPac(JanelaLista& w, int16_t& ord, int32_t& topo, int32_t& pos) {
    const QString palavra = ord == 2 ? TradTxtMod("Sobrenome") : TradTxtMod("Nome");
    QString texto;
    if (!PerguntarLocDad(w, TradTxtMod("Digite o Nº.Cad. ou o ", palavra, " do Paciente"), "", texto)) return;
    if (!LocalizarTexto(texto, ord, pos)) return;
    UpdListaPac(w, -1, ord, topo, pos);
    UpdTbOrd(w, ord);
}

void LocPacParcial(JanelaLista& w, int16_t ord, int32_t& topo, int32_t& pos) {
    QString texto;
    const bool ok = PerguntarLocDad(w, TradTxtMod("Digite o nome incompleto para localizar."),
                                    TradTxtMod("Você pode digitar apenas parte do nome do paciente"), texto);
    texto = TirarAcentos(RTrimBr(texto).toUpper());
    if (!ok || texto.isEmpty()) return;
    CursorAmpulheta();
    const int16_t o = (ord >= 0 && ord <= 2) ? ord : 0;
    std::vector<int32_t> ent;
    int32_t totalCad = 0;
    if (!LerIndTodo(o, ent) || !LerTotalCad(totalCad)) {
        // Nothing can be said found or not found in a list that cannot be read.
        CursorPadrao();
        MsgErroArq(ArqErroCad());
        return;
    }
    const auto qtd = static_cast<int32_t>(ent.size());
    bool achouAlgum = false;
    bool atualizar = false;
    for (int32_t m = 1; m <= qtd; ++m) {
        const int32_t slot = ent[m - 1];
        if (slot <= 0 || slot > totalCad) continue;
        RegCad reg;
        if (!LerRegCad(slot, reg)) {
            CursorPadrao();
            MsgErroArq(ArqErroCad());
            return;
        }
        const QString nome = RTrimBr(reg.NomC);
        if (!TirarAcentos(nome.toUpper()).contains(texto)) continue;
        achouAlgum = true;
        CursorPadrao();
        MsgLin[1] = nome;
        MsgLin[2] = TradTxtMod("Nº.Cadastro: ") + StrLng(reg.NrCd);
        Msg("1", 2, "OK,próximo,Cancelar");
        if (Resposta == "OK") {
            pos = m;
            atualizar = true;
            break;
        }
        if (Resposta != "próximo") {
            atualizar = true;
            break;
        }
    }
    CursorPadrao();
    if (atualizar) UpdListaPac(w, 0, ord, topo, pos);
    if (!achouAlgum) {
        MsgLin[1] = TradTxtMod("Nenhum Paciente foi localizado.");
        Msg("1", 1, "OK");
    }
}

int64_t OffsetOrdLista(const QString& letra) {
    const int c = letra.isEmpty() ? 'A' : letra.at(0).unicode();
    return static_cast<int64_t>(c - 1) * 6;
}

namespace {
// The list state file could not be read at the start: the list began without it, and the exit
// leaves it as it is.
bool g_posListaIlegivel = false;
}  // namespace

void GrvPosListaTerm() {
    // Without a data folder there is no register to keep a list state for.
    if (DirDados.isEmpty() || g_posListaIlegivel) return;
    const QString letra = LetraTerminal.isEmpty() ? QString("A") : LetraTerminal;
    bool ok = false;
    int16_t nr = 0;
    const QString arq = DirDados + "ZUVID-" + letra + ".UNC";
    AbrirArq(ok, arq, nr, "", 0, false);
    if (ok && nr > 0) {
        const int64_t off = OffsetOrdLista(letra);
        ok = PutInt(nr, off + 1, OrdLista) && PutLng(nr, off + 7, PosLista);
        const ErroVB erro = Err();
        FecharArq(nr);
        Err() = erro;
    }
    // The list state not kept is said with the file and the reason.
    if (!ok || nr <= 0) MsgErroArq(arq);
}

bool LerPosListaTerm(int16_t& ord, int32_t& pos) {
    g_posListaIlegivel = false;
    const QString letra = LetraTerminal.isEmpty() ? QString("A") : LetraTerminal;
    const QString arq = DirDados + "ZUVID-" + letra + ".UNC";
    QByteArray b;
    // Another workstation writing it at its exit holds it a moment: waited for.
    switch (LerArqInteiro(arq, b, true)) {
        case Leitura::Ausente:
            return false;
        case Leitura::Falhou:
            g_posListaIlegivel = true;
            MsgErroArq(arq);
            return false;
        case Leitura::Lida:
            break;
    }
    const int64_t off = OffsetOrdLista(letra);
    if (b.size() < off + 10) {
        // Too short to hold this terminal's records: the list starts as without it, and the
        // exit writes the records in place, keeping the other bytes.
        MsgLin[1] = TradTxtMod("O arquivo [", arq, "] está danificado.");
        MsgLin[2] = TradTxtMod("A lista começa pelo primeiro paciente, na ordem do Nº Cadastro.");
        Msg("3", 2, "OK");
        return false;
    }
    ord = GetLE<int16_t>(b.constData() + off);
    pos = GetLE<int32_t>(b.constData() + off + 6);
    return true;
}

}  // namespace lumeno
