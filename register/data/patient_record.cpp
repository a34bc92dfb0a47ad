/*
 * Converts a patient record between its 1024 stored bytes and a RegCad, and turns its fields into
 * the text shown for them. Reading and writing walk the same two field tables, and the record
 * card's accessor looks its codes up in them too, so a changed row takes effect in all three. The
 * single bytes, status codes, recalls and reserved tail lie outside the tables and are placed by
 * offset in both directions, which must stay in step. Texts that are not stored, such as ages, due
 * dates and status options, are worked out on request from the record, today's date and the
 * settings in FchCnf.
 */
#include "register/data/patient_record.h"

#include <QStringList>
#include <algorithm>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/dates.h"
#include "base/fchcnf.h"
#include "base/globals.h"
#include "base/text.h"
#include "base/words.h"
#include "register/data/patient_dates.h"

namespace lumeno {
namespace {

// One row per text field: off counts bytes from 0 and tam is the stored width, so Sobr starts at 4
// + 38 = 42. The member pointer lets one loop serve every field.
struct CampoTxt {
    const char* cod;
    int off;
    int tam;
    QString RegCad::*campo;
};

// Text fields in file order; the Longs and bytes between them are handled apart.
const CampoTxt kTextos[] = {
    {"NomC", 4, 38, &RegCad::NomC},   {"Sobr", 42, 20, &RegCad::Sobr},  {"OcuC", 62, 15, &RegCad::OcuC},
    {"Situ", 83, 20, &RegCad::Situ},  {"RePg", 103, 33, &RegCad::RePg}, {"NCpf", 136, 15, &RegCad::NCpf},
    {"NrRg", 151, 15, &RegCad::NrRg}, {"NomP", 166, 33, &RegCad::NomP}, {"OcuP", 199, 15, &RegCad::OcuP},
    {"NomM", 214, 33, &RegCad::NomM}, {"OcuM", 247, 15, &RegCad::OcuM}, {"EndR", 262, 38, &RegCad::EndR},
    {"MunR", 300, 25, &RegCad::MunR}, {"EstR", 325, 2, &RegCad::EstR},  {"CepR", 327, 9, &RegCad::CepR},
    {"EndC", 336, 38, &RegCad::EndC}, {"MunC", 374, 25, &RegCad::MunC}, {"EstC", 399, 2, &RegCad::EstC},
    {"CepC", 401, 9, &RegCad::CepC},  {"FnR1", 410, 15, &RegCad::FnR1}, {"Cel1", 425, 15, &RegCad::Cel1},
    {"FnC1", 440, 15, &RegCad::FnC1}, {"Ram1", 455, 5, &RegCad::Ram1},  {"FnR2", 460, 15, &RegCad::FnR2},
    {"Cel2", 475, 15, &RegCad::Cel2}, {"FnC2", 490, 15, &RegCad::FnC2}, {"Ram2", 505, 5, &RegCad::Ram2},
    {"Indi", 526, 25, &RegCad::Indi}, {"Obs1", 571, 40, &RegCad::Obs1}, {"Obs2", 611, 20, &RegCad::Obs2},
    {"Obs3", 631, 30, &RegCad::Obs3}, {"Obs4", 661, 30, &RegCad::Obs4}, {"Clin", 691, 25, &RegCad::Clin},
    {"Otrr", 716, 25, &RegCad::Otrr}, {"Fnoa", 741, 25, &RegCad::Fnoa}, {"User", 806, 8, &RegCad::User},
    {"Emal", 814, 40, &RegCad::Emal}, {"CodC", 854, 22, &RegCad::CodC}, {"CodP", 876, 22, &RegCad::CodP},
    {"Empr", 898, 15, &RegCad::Empr},
};

// A date is a 4-byte day number, hence no width: DatU at 567 ends where Obs1 begins, at 571.
struct CampoData {
    const char* cod;
    int off;
    int32_t RegCad::*campo;
};
const CampoData kDatas[] = {{"DatN", 77, &RegCad::DatN}, {"Dat1", 551, &RegCad::Dat1}, {"DatC", 555, &RegCad::DatC},
                            {"DatR", 559, &RegCad::DatR}, {"DatZ", 563, &RegCad::DatZ}, {"DatU", 567, &RegCad::DatU}};

// Eight codes of two bytes fill 510 to 525; Indi follows at 526.
constexpr int kOffStt = 510;
// Eight recalls of five bytes, a 4-byte date and a 1-byte period: 766 + 40 = 806, where User
// starts.
constexpr int kOffLemb = 766;
constexpr int kOffResv = 913;
// In the order of RegCad::Lemb: the index found here picks the recall there.
const char* const kLembretes[8] = {"Fot", "Mod", "Tlf", "Tlp", "Per", "Pan", "Int", "Irm"};

// The letter at position code + 1 of a list; "" for a blank or a code past the list.
QString LetraCod(const QString& lista, int cod) {
    const int i = cod < 0 ? 0 : cod;
    if (i >= lista.size()) return QString();
    return RTrimBr(lista.mid(i, 1));
}

int32_t Hoje() { return DiaDeData(Agora().date()); }

}  // namespace

// Texts keep their padding here, so that grv can give the same bytes back.
RegCad RegCad::ler(const QByteArray& bytes) {
    QByteArray b = bytes.left(kTamRegCad);
    // Padding keeps every offset below inside the buffer. A date in the padded part reads as 0,
    // not as the -700000 of a fresh RegCad.
    if (b.size() < kTamRegCad) b.append(QByteArray(kTamRegCad - b.size(), '\0'));
    const ByteReader r(b);
    RegCad reg;
    reg.NrCd = r.i32(0);
    for (const CampoTxt& c : kTextos) reg.*(c.campo) = r.str(c.off, c.tam);
    for (const CampoData& c : kDatas) reg.*(c.campo) = r.i32(c.off);
    reg.Sexo = r.u8(81);
    reg.ECiv = r.u8(82);
    for (int i = 0; i < 8; ++i) reg.Stt[i] = r.str(kOffStt + 2 * i, 2);
    for (int i = 0; i < 8; ++i) {
        // The third recall (i = 2) has its date at 776 and its period at 780.
        reg.Lemb[i].Dat = r.i32(kOffLemb + 5 * i);
        reg.Lemb[i].Per = r.u8(kOffLemb + 5 * i + 4);
    }
    reg.Resv = b.mid(kOffResv, kTamRegCad - kOffResv);
    return reg;
}

QByteArray RegCad::grv() const {
    QByteArray b(kTamRegCad, '\0');
    ByteWriter w(b);
    w.i32(0, NrCd);
    for (const CampoTxt& c : kTextos) w.str(c.off, c.tam, this->*(c.campo));
    for (const CampoData& c : kDatas) w.i32(c.off, this->*(c.campo));
    w.u8(81, Sexo);
    w.u8(82, ECiv);
    for (int i = 0; i < 8; ++i) w.str(kOffStt + 2 * i, 2, Stt[i]);
    for (int i = 0; i < 8; ++i) {
        w.i32(kOffLemb + 5 * i, Lemb[i].Dat);
        w.u8(kOffLemb + 5 * i + 4, Lemb[i].Per);
    }
    // Cut to the 111 bytes left after offset 913, so a longer Resv cannot run past the record; a
    // shorter one leaves zeros.
    w.raw(kOffResv, Resv.left(kTamRegCad - kOffResv));
    b.resize(kTamRegCad);
    return b;
}

// Handed back as stored, negative values included; LerFotoCad raises those to 0 for itself.
int32_t LerTotalCad(const QByteArray& reg1) { return ByteReader(reg1).i32(0); }

// The first character of codigo is dropped unchecked. Stored fields are tried first, then status
// and recall codes, then the computed ones.
QString GetCpoCad(const RegCad& reg, const QString& codigo) {
    if (reg.NrCd < 1) return QString();
    const QString cod = codigo.mid(1);
    if (cod == "NrCd") return QString::number(reg.NrCd);
    for (const CampoTxt& c : kTextos)
        if (cod == QLatin1String(c.cod)) return RTrimBr(reg.*(c.campo));
    for (const CampoData& c : kDatas)
        if (cod == QLatin1String(c.cod)) return RTrimBr(StrData(reg.*(c.campo)));
    if (cod == "Sexo") return LetraCod(CodSexo, reg.Sexo);
    if (cod == "ECiv") return LetraCod(CodECivil, reg.ECiv);
    // The length is tested first, so cod[3] exists. "Stt3" gives the option text of field 3 for
    // the code in Stt[2].
    if (cod.size() == 4 && cod.startsWith("Stt") && cod[3] >= '1' && cod[3] <= '8') {
        const int i = cod[3].digitValue();
        return RTrimBr(TextoOpcaoStatus(i, reg.Stt[i - 1]));
    }
    for (int i = 0; i < 8; ++i) {
        // "PerD" gives the date of that recall, "PerP" its period and "PerV" its due date; any
        // other fourth letter ends the search with an empty text.
        if (!cod.startsWith(QLatin1String(kLembretes[i])) || cod.size() != 4) continue;
        const LembreteCad& l = reg.Lemb[i];
        switch (cod[3].unicode()) {
        case 'D': return StrData(l.Dat);
        case 'P': return QString::number(l.Per);
        // Without a recall date there is nothing to count the period from, so no due date is
        // worked out.
        case 'V': return l.Dat == DataNula ? QString() : StrData(CalcVencimento(l.Dat, l.Per));
        default: return QString();
        }
    }
    if (cod == "Aniv") return GetDiaMes(reg.DatN);
    if (cod == "IdaA") return RTrimBr(CalcIdadeTxt(reg.DatN, Hoje(), 0));
    if (cod == "IdaE") return RTrimBr(CalcIdadeTxt(reg.DatN, Hoje(), -1));
    if (cod == "TmpT") return RTrimBr(CalcTempoTratReg(reg));
    // The first word of the name: "ANA MARIA" gives "ANA". A name stored with a leading blank
    // gives an empty text.
    if (cod == "1Nom") {
        const QString n = reg.NomC;
        const qsizetype p = n.indexOf(' ');
        return RTrimBr(p < 0 ? n : n.left(p));
    }
    // Word endings that agree with the patient: Sexo 1 takes the masculine form, and every other
    // value, 0 included, the feminine.
    if (cod == "o//a") return reg.Sexo == 1 ? "o" : "a";
    if (cod == "///a") return reg.Sexo == 1 ? "" : "a";
    return QString();
}

// The last word, or the last two when the last is a family suffix: "JOSE SOUZA FILHO" gives "SOUZA
// FILHO". Upper case serves the comparison only; the result keeps its case.
QString GetSobrenome(const QString& nome) {
    // Runs of blanks count as one separator, so no empty word ends up in the surname.
    QStringList p = RTrimBr(nome).split(' ', Qt::SkipEmptyParts);
    // Matters only for text longer than the stored name, since 38 characters hold at most 19
    // words.
    if (p.size() > 38) p = p.mid(0, 38);
    if (p.isEmpty()) return QString();
    if (p.size() == 1) return p[0];
    const QString ult = p.last();
    const QString u = ult.toUpper();
    static const QStringList kSufixos = {"FILHO", "JR", "JR.", "JUNIOR", QString::fromUtf8("JÚNIOR"), "NETO"};
    if (kSufixos.contains(u)) return p[p.size() - 2] + " " + ult;
    return ult;
}

QString CalcTempoTratReg(const RegCad& reg) {
    // Placement to the return visit (Retorno), or to today without one.
    if (reg.DatC == DataNula) return QString();
    const int32_t fim = reg.DatR == DataNula ? Hoje() : reg.DatR;
    return CalcIdadeTxt(reg.DatC, fim, -1);
}

QString TextoOpcaoStatus(int campo, const QString& codigo) {
    // Status is indexed from 1 here, while RegCad::Stt starts at 0.
    if (campo < 1 || campo > 8) return QString();
    const CampoStatusCnf& c = FchCnf.Status[campo];
    // The row of the settings' option codes, searched as LocStrMtx searches one: trimmed, exact.
    const auto n = static_cast<int16_t>(std::clamp<int>(c.QtdOpcoes, 0, MaxOpcoesStatus));
    const int16_t j = LocStr(codigo, n, c.CodOpcao);
    return j > 0 ? c.TxtOpcao[j] : QString();
}

}  // namespace lumeno
