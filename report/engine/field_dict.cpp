/*
 * Builds the dictionary of patient fields in the shared DicCamposPac, numbered from 1 and divided
 * into groups, and looks captions up in it. MontCamposPac empties it, then adds each group title
 * followed by its fields; every field passes as one text line through InclCampoPac, which cuts it
 * back into format, code, key and caption. Once all the fields are in, the captions of the status
 * and observation fields are replaced by those found in a file of the data folder. That last step
 * finds its targets by code, so it has to follow the building.
 */
#include "report/engine/field_dict.h"

#include <span>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/retry.h"
#include "base/text.h"
#include "base/translation.h"
#include "base/words.h"
#include "register/data/patient_folders.h"

namespace lumeno {
namespace {

// One field: its first twelve characters and its entry text, translated as one.
// The entry text comes translated: a translation may change the key too.
void Campo(const char* fmt, const char* cod, const QString& entradaTrad) {
    // Three characters of format, two blanks, five of code and two blanks make the twelve that
    // InclCampoPac cuts at fixed offsets. A code of another length would shift the key.
    const QString cab = QString::fromLatin1(fmt) + "  " + QString::fromLatin1(cod) + "  ";
    InclCampoPac(cab + entradaTrad);
}
void Campo(const char* fmt, const char* cod, const char* entrada) {
    Campo(fmt, cod, TradTxtMod(QString::fromUtf8(entrada)));
}

void Grupo(const char* titulo) { InclGrupoCampos("PAC", TradTxtMod(QString::fromUtf8(titulo))); }

// A number of the free format: the value up to a comma or the line end.
bool LerNumero(LeitorTxt& r, int32_t& n) {
    QString v;
    if (!r.LerValor(v)) return false;
    bool ok = false;
    n = v.trimmed().toInt(&ok);
    if (!ok) n = static_cast<int32_t>(v.trimmed().toDouble());
    return true;
}

// A count of zero or less skips nothing and succeeds; false means the text ended first.
bool Pular(LeitorTxt& r, int32_t linhas) {
    QString l;
    for (int32_t i = 0; i < linhas; ++i)
        if (!r.LerLinha(l)) return false;
    return true;
}

// Walks the file in step with its layout, a and b being the field numbers of the first status and
// the first observation caption. If the text ends early, the captions already replaced stay
// replaced and the others keep their dictionary text.
void LerTitulos(LeitorTxt& r, int16_t a, int16_t b) {
    int32_t n = 0;
    // The first number says how many lines follow it, and these are passed over to reach the next
    // values.
    if (!Pular(r, 1) || !LerNumero(r, n) || !Pular(r, n)) return;
    if (!LerNumero(r, n) || !LerNumero(r, n) || !Pular(r, 8)) return;
    QString linha;
    for (int c = 1; c <= 8; ++c) {
        if (!r.LerLinha(linha)) return;
        // A start of 0 means the field was not found: nothing is stored, but the reading goes on
        // so that the later captions are still met at the right place. The upper limit keeps the
        // index inside the 100 fields.
        if (a > 0 && a + c - 1 <= 100) DicCamposPac.TitCampo[a + c - 1] = linha;
        int32_t k = 0;
        // Each status caption is followed by one line, a count k and 2 * k lines; with k = 3, six
        // lines are passed over before the next caption.
        if (!Pular(r, 1) || !LerNumero(r, k) || !Pular(r, 2 * k)) return;
    }
    for (int i = 1; i <= 4; ++i) {
        if (!r.LerLinha(linha)) return;
        if (b > 0 && b + i - 1 <= 100) DicCamposPac.TitCampo[b + i - 1] = linha;
        if (!Pular(r, 1)) return;
    }
}

}  // namespace

// Ids other than "PAC" are ignored, as are groups beyond the thirtieth.
void InclGrupoCampos(const QString& id, const QString& titulo) {
    if (id != "PAC") return;
    DicCampos& d = DicCamposPac;
    if (d.QtdGrupos >= 30) return;
    ++d.QtdGrupos;
    // The group begins at the field that will be added next, so a group has to be opened before
    // its fields. After the 8 fields of the first group, the second one starts at 9.
    d.IniGrupo[d.QtdGrupos] = static_cast<int16_t>(d.QtdCampos + 1);
    d.TitGrupo[d.QtdGrupos] = titulo;
}

// Fields beyond the hundredth are dropped. The key runs from character 13 to the first blank, and
// the rest of the line is the caption.
void InclCampoPac(const QString& linha) {
    DicCampos& d = DicCamposPac;
    if (d.QtdCampos >= 100) return;
    // p: 1-based position of the first blank at or after character 13.
    const int idx = linha.size() >= 13 ? linha.indexOf(' ', 12) : -1;
    // In "N05  PNrCd  [NºCad]  NºCad" the blank after the key is character 20, so the key is the 7
    // characters from the 13th and the caption is what follows the blank.
    const int p = idx < 0 ? 0 : idx + 1;
    ++d.QtdCampos;
    // Below 14 there is no key: either no blank was found or character 13 is itself blank. The
    // field number has already been taken by then.
    if (p < 14) return;
    const int n = d.QtdCampos;
    d.FmtCampo[n] = TrimBr(linha.mid(0, 3));
    d.CodCampo[n] = TrimBr(linha.mid(5, 5));
    d.ChvCampo[n] = TrimBr(linha.mid(12, p - 13));
    d.TitCampo[n] = TrimBr(linha.mid(p));
}

int16_t LocCampoPac(const QString& codigo) {
    const DicCampos& d = DicCamposPac;
    return LocStrU(codigo, d.QtdCampos, std::span<const QString>(d.CodCampo));
}

// Resetting the two counts is enough to rebuild, since new entries overwrite the slots from 1 on.
// The entries make 88 fields in 9 groups, within the limits of 100 and 30.
void MontCamposPac() {
    DicCamposPac.QtdGrupos = 0;
    DicCamposPac.QtdCampos = 0;
    // The label becomes part of the key as well as of the caption. A blank inside it would end the
    // key early and push the remainder into the caption.
    const QString cpf = TradTxtMod("[Resp", LblCPF, "]  ", LblCPF, " Resp.Pagamento");
    const QString rg = TradTxtMod("[Resp", LblRG, "]  ", LblRG, " Resp.Pagamento");
    const QString cepR = TradTxtMod("[", LblCEP, "Res]  ", LblCEP, " (Resid)");
    const QString cepC = TradTxtMod("[", LblCEP, "Com]  ", LblCEP, " (Com)");

    Grupo("Paciente");
    Campo("N05", "PNrCd", "[NºCad]  NºCad");
    Campo("A38", "PNomC", "[Paciente]  Nome do Paciente");
    Campo("A20", "PSobr", "[Sobrenome]  Sobrenome");
    Campo("A15", "POcuC", "[Ocupação]  Ocupação");
    Campo("D10", "PDatN", "[DatNasc]  Data Nasc.");
    Campo("A01", "PSexo", "[Sexo]  Sexo");
    Campo("A01", "PECiv", "[EstCivil]  Est.Civil");
    Campo("A20", "PSitu", "[Situação]  Situação");
    Grupo("Resp.Pagamento");
    Campo("A33", "PRePg", "[RespPgto]  Resp.Pagamento");
    Campo("A15", "PNCpf", cpf);
    Campo("A15", "PNrRg", rg);
    Campo("A15", "PEmpr", "[Empresa]  Empresa");
    Campo("A22", "PCodC", "[CodPac]  Código Paciente");
    Campo("A22", "PCodP", "[CodPai]  Código Pai/Titular");
    Grupo("Filiação");
    Campo("A33", "PNomP", "[NomePai]  Nome do Pai");
    Campo("A15", "POcuP", "[OcupPai]  Ocupação do Pai");
    Campo("A33", "PNomM", "[NomeMãe]  Nome da Mãe");
    Campo("A15", "POcuM", "[OcupMãe]  Ocupação da Mãe");
    Grupo("Endereçamento");
    Campo("A38", "PEndR", "[Endereço]  Endereço (Resid)");
    Campo("A25", "PMunR", "[Cidade]  Cidade (Resid)");
    Campo("A02", "PEstR", "[UF]  UF(Resid)");
    Campo("A09", "PCepR", cepR);
    Campo("A38", "PEndC", "[EndCom]  Endereço (Com)");
    Campo("A25", "PMunC", "[CidadeCom]  Cidade (Com)");
    Campo("A02", "PEstC", "[UFCom]  UF (Com)");
    Campo("A09", "PCepC", cepC);
    Campo("A40", "PEmal", "[Email] Email");
    Grupo("Telefones");
    Campo("A13", "PFnR1", "[FoneRes]  Fone Resid.1");
    Campo("A13", "PCel1", "[FoneCel]  Fone Celular");
    Campo("A13", "PFnC1", "[FoneCom]  Fone Com.1");
    Campo("A05", "PRam1", "[Ramal]  Ramal Com.1");
    Campo("A13", "PFnR2", "[FoneRes2]  Fone Resid.2");
    Campo("A13", "PCel2", "[Fax]  Fax/Modem");
    Campo("A13", "PFnC2", "[FoneCom2]  Fone Com.2");
    Campo("A05", "PRam2", "[Ramal2]  Ramal Com.2");
    Grupo("Status");
    struct Status {
        const char* cod;
        const char* entrada;
    };
    static const Status status[] = {{"PStt1", "[S1]  Status1"}, {"PStt2", "[S2]  Status2"}, {"PStt3", "[S3]  Status3"},
                                    {"PStt4", "[S4]  Status4"}, {"PStt5", "[S5]  Status5"}, {"PStt6", "[S6]  Status6"},
                                    {"PStt7", "[S7]  Status7"}, {"PStt8", "[S8]  Status8"}};
    // These eight must stay consecutive and in this order: LerTitulos finds only PStt1, field 36,
    // and counts on from it to 43.
    for (const Status& st : status) Campo("A20", st.cod, st.entrada);
    Grupo("Outros");
    Campo("A25", "PIndi", "[Indicação]  Indicação");
    Campo("D10", "PDat1", "[Data1ªCons]  Data 1ª Consulta");
    Campo("D10", "PDatC", "[DataColoc]  Data Colocação");
    Campo("D10", "PDatR", "[DataRetorno]  Data de Retorno");
    Campo("D10", "PDatZ", "[DataRetir]  Data Retirada");
    Campo("D10", "PDatU", "[DataUltim]  Data Última Consulta");
    Grupo("Observações");
    // PObs1 to PObs4 must likewise stay together, because LerTitulos stores their captions from
    // the number of PObs1, 50, up to 53.
    Campo("A40", "PObs1", "[Observ1]  Observ1");
    Campo("A20", "PObs2", "[Observ2]  Observ2");
    Campo("A30", "PObs3", "[Observ3]  Observ3");
    Campo("A30", "PObs4", "[Observ4]  Observ4");
    Campo("A25", "PClin", "[Clínico]  Clínico");
    Campo("A25", "POtrr", "[Otorrino]  Otorrino");
    Campo("A25", "PFnoa", "[Fonoaudiólogo]  Fonoaudiólogo");
    struct Lembrete {
        const char* cod;
        const char* nome;
    };
    static const Lembrete lembretes[] = {{"Fot", "Foto"},   {"Mod", "Modelo"}, {"Tlf", "TeleF"},
                                         {"Tlp", "TeleP"},  {"Per", "Peri"},   {"Pan", "Panor"},
                                         {"Int", "IntPrx"}, {"Irm", "IRM"}};
    for (const Lembrete& l : lembretes) {
        const QString nome = QString::fromLatin1(l.nome);
        const QString& n = nome;
        // "P", three letters and a final D, P or V give the five characters a code needs: "Fot"
        // yields PFotD, PFotP and PFotV. The byte arrays are named variables so that the pointers
        // passed to Campo stay valid.
        const QByteArray d = ("P" + QString::fromLatin1(l.cod) + "D").toLatin1();
        const QByteArray p = ("P" + QString::fromLatin1(l.cod) + "P").toLatin1();
        const QByteArray v = ("P" + QString::fromLatin1(l.cod) + "V").toLatin1();
        Campo("D10", d.constData(), TradTxtMod("[Data" + n + "]  Data " + n));
        Campo("N04", p.constData(), TradTxtMod("[Praz" + n + "]  Praz " + n));
        Campo("D10", v.constData(), TradTxtMod("[Venc" + n + "]  Venc " + n));
    }
    Grupo("Derivados");
    Campo("A20", "P1Nom", "[1ºNome]  1º Nome Paciente");
    Campo("A01", "Po//a", "[o/a]  o/a");
    Campo("A01", "P///a", "[/a]  /a");
    Campo("B05", "PAniv", "[Aniver]  Aniver");
    Campo("A06", "PIdaA", "[IdadeAbr]  Idade Abreviada");
    Campo("A16", "PIdaE", "[IdadeExt]  Idade por Extenso");
    Campo("A18", "PTmpT", "[TempoTrat]  Tempo de Tratamento");
    Campo("A08", "PUser", "[UsrCadPac]  Usuário CadPac");
    // Last on purpose: the codes must already be in the dictionary to be found, and an entry added
    // later would put its own caption back over the one from the file.
    LerTitCamposFch();
}

void MontCamposOrc() {}
void MontCamposDen() {}
void MontCamposAgenda() {}
void MontCamposVar() {}

void LerTitCamposFch() {
    const int16_t a = LocCampoPac("PStt1");
    const int16_t b = LocCampoPac("PObs1");
    const QString path = DirDados + GetArqFch();
    QByteArray dados;
    // A file in use is tried again at the common pace, a bounded number of times; one that could
    // not be read is said and leaves the captions as they were.
    const Leitura l = LerArqInteiro(path, dados, true);
    if (l == Leitura::Falhou) MsgErroArq(path);
    if (l != Leitura::Lida) return;
    LeitorTxt r(dados);
    LerTitulos(r, a, b);
}

// A caption in the dictionary wins, so text taken from the file is returned once it has been
// loaded. A code known neither there nor in the short table comes back unchanged, which gives the
// caller something to show.
QString LegendaCampoPac(const QString& codigo) {
    const int16_t i = LocCampoPac(codigo);
    if (i > 0) return DicCamposPac.TitCampo[i];
    // Before the dictionary is built: the captions it starts with, written out so that the
    // translation tables can be checked against them.
    struct Legenda {
        const char* cod;
        const char* texto;
    };
    static const Legenda legendas[] = {{"PStt1", "Status1"}, {"PStt2", "Status2"}, {"PStt3", "Status3"},
                                       {"PStt4", "Status4"}, {"PStt5", "Status5"}, {"PStt6", "Status6"},
                                       {"PStt7", "Status7"}, {"PStt8", "Status8"}, {"PObs1", "Observ1"},
                                       {"PObs2", "Observ2"}, {"PObs3", "Observ3"}, {"PObs4", "Observ4"}};
    for (const Legenda& l : legendas)
        if (codigo == QLatin1String(l.cod)) return TradTxtMod(QString::fromLatin1(l.texto));
    return codigo;
}

}  // namespace lumeno
