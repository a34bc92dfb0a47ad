/*
 * Converts the 1650-byte record of KVIMG.CNF to arrays of names counted from 1, and back. Reading
 * lays the translated built-in names down first and the file's bytes over them, so a missing or
 * short file still leaves each name filled. A failed read gives blank names and false instead.
 */
#include "images/data/image_config.h"

#include <algorithm>
#include <vector>

#include "base/binfields.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/text.h"
#include "base/translation.h"

namespace lumeno {

namespace {

constexpr int kTamNome = 15;

QString Ajustar15(const QString& s) { return s.left(kTamNome).leftJustified(kTamNome, ' '); }

// The parts of a comma list, as many as the list holds (no array bound to cut them).
std::vector<QString> Partes(const QString& txt) {
    // The first call gets no list to fill and serves only for the count; the parts are numbered
    // from 1, hence the extra element, and index 0 stays unused.
    int16_t n = 0;
    SepararStr(txt, ",", n, {});
    std::vector<QString> v(static_cast<size_t>(n) + 1);
    SepararStr(txt, ",", n, v);
    return v;
}

}  // namespace

void CnfImg::LerBytes(const QByteArray& bytes) {
    const ByteReader r(bytes);
    for (int g = 1; g <= 10; ++g) {
        const int off = kTamNome * (g - 1);
        if (r.has(off, kTamNome)) NomeGrupo[g] = r.str(off, kTamNome);
    }
    for (int n = 1; n <= 100; ++n) {
        // Image names follow the 150 bytes of the ten groups: image 1 starts at 150, image 100 at
        // 1635, ending exactly at 1650.
        const int off = 150 + kTamNome * (n - 1);
        if (r.has(off, kTamNome)) NomeImg[n] = r.str(off, kTamNome);
    }
}

QByteArray CnfImg::Bytes() const {
    QByteArray b(kTamCnfImg, ' ');
    ByteWriter w(b);
    for (int g = 1; g <= 10; ++g) w.str(kTamNome * (g - 1), kTamNome, NomeGrupo[g]);
    for (int n = 1; n <= 100; ++n) w.str(150 + kTamNome * (n - 1), kTamNome, NomeImg[n]);
    return b;
}

void CnfImgPadrao(CnfImg& cnf) {
    // A translation giving more names than the record holds keeps the first ones.
    const std::vector<QString> grupos = Partes(TradTxtMod("Grupo1,Grupo2,Grupo3,Grupo4,Grupo5"));
    const int qg = static_cast<int>(grupos.size()) - 1;
    for (int g = 1; g <= 10; ++g)
        cnf.NomeGrupo[g] = Ajustar15(g <= qg ? grupos[g] : TradTxtMod("Grupo ", QString::number(g)));
    // Each piece but the last ends in a comma, which its translation must keep or two names merge
    // into one. These are 24 names, so image 25 becomes "Imagem 25".
    const QString lista = TradTxtMod("Frente 1,Perfil Dir 1,Perfil Esq 1,Closeup 1,") +
                          TradTxtMod("Closeup Dir 1,Closeup Esq 1,Oclusal Sup 1,Oclusal Inf 1,") +
                          TradTxtMod("Frente 2,Perfil Dir 2,Perfil Esq 2,Closeup 2,Closeup Dir 2,Closeup Esq 2,") +
                          TradTxtMod("Oclusal Sup 2,Oclusal Inf 2,Frente 3,Perfil Dir 3,Perfil Esq 3,Closeup 3,") +
                          TradTxtMod("Closeup Dir 3,Closeup Esq 3,Oclusal Sup 3,Oclusal Inf 3");
    const std::vector<QString> nomes = Partes(lista);
    const int qn = static_cast<int>(nomes.size()) - 1;
    for (int n = 1; n <= 100; ++n)
        cnf.NomeImg[n] = Ajustar15(n <= qn ? nomes[n] : TradTxtMod("Imagem ", QString::number(n)));
}

bool LerCnfImg(CnfImg& cnf) {
    const QString arq = DirDados + "KVIMG.CNF";
    QByteArray dados;
    const Leitura l = LerArqInteiro(arq, dados, true);
    if (l == Leitura::Falhou) {
        MsgErroArq(arq);
        cnf.NomeGrupo.fill(QString(kTamNome, ' '));
        cnf.NomeImg.fill(QString(kTamNome, ' '));
        return false;
    }
    // The defaults must go in before the bytes, since LerBytes skips fields not held whole: a
    // 160-byte file gives the ten groups, while image 1 (bytes 150 to 164) keeps its default.
    CnfImgPadrao(cnf);
    // Only the bytes the record holds: a field a short file does not hold whole keeps its default.
    cnf.LerBytes(dados.left(kTamCnfImg));
    return true;
}

}  // namespace lumeno
