/*
 * Fills a data folder with patient pictures, their settings, the picture register and the slide
 * sequences. The settings go to disk first and also supply the default record given to each slot.
 * Up to nine active patients then get pictures: a Gerador builds each one from a seed, writes it,
 * and only then dates it in that patient's record. The records stay in memory until the pictures
 * are done and are written last, in slot order. The first failed write ends the run and leaves the
 * files already written.
 */
#include "tools/world/image_world.h"
#include "tools/world/report_world.h"

#include <QSaveFile>
#include <algorithm>

#include "images/data/image_config.h"
#include "images/data/image_register.h"
#include "register/data/patient_folders.h"
#include "tools/world/image_builder.h"

namespace lumeno::mundo {

namespace {

constexpr int32_t kDia0 = 45600;  // 2024-11-04: the first day pictures were taken

// QSaveFile replaces the target only at commit, so a short write leaves an existing file
// untouched. It creates no directories, so the folder must exist. Empty data counts as a failure.
bool GravarArq(const QString& path, const QByteArray& dados, QString* erro) {
    QSaveFile f(path);
    if (dados.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
        if (erro) *erro = "cannot write " + path;
        return false;
    }
    return true;
}

CnfImg Configuracao() {
    CnfImg c;
    CnfImgPadrao(c);
    const char* grupos[] = {"Fotos Início", "Radiografias", "Fotos Finais", "Modelos", "Controle"};
    // Padding follows UTF-8 decoding so that it counts characters: "Fotos Início" is 12 characters
    // but 13 bytes, and gets 3 spaces.
    for (int g = 1; g <= 5; ++g) c.NomeGrupo[g] = QString::fromUtf8(grupos[g - 1]).leftJustified(15, ' ');
    const char* rx[] = {"Panorâmica", "Tele Lateral", "Carpal", "Frontal PA"};
    for (int i = 0; i < 4; ++i) c.NomeImg[21 + i] = QString::fromUtf8(rx[i]).leftJustified(15, ' ');
    return c;
}

// One patient's pictures: (image number, photo or radiograph, width, height).
struct Quadro {
    int16_t img;
    bool foto;
    int w, h;
};

class Gerador {
public:
    Gerador(const QString& dados, uint32_t semente, QString* erro) : dados_(dados), semente_(semente), erro_(erro) {}

    bool Imagem(int32_t slot, const Quadro& q, bool bmp, ImgNomeData& reg) {
        // Image numbers stay below 131, so slot and number together give each picture its own seed
        // until the sum wraps. Seed 1, slot 1, image 22: 7919 + 131 + 22 = 8072.
        const uint32_t s = semente_ * 7919u + static_cast<uint32_t>(slot) * 131u + static_cast<uint32_t>(q.img);
        const QByteArray jpg = q.foto ? FotoJpeg(q.w, q.h, s) : RadiografiaJpeg(q.w, q.h, s);
        // Two digits only, so image 100 is filed as "-00".
        const QString base = GetDirPac(dados_, slot) + StrSlot(slot) + "-" + QString::number(q.img % 100).rightJustified(2, '0');
        const bool ok = bmp ? GravarComoBmp(base + ".BMP", jpg) : GravarArq(base + ".JPG", jpg, erro_);
        if (!ok) {
            // GravarComoBmp takes no error pointer, so the message is set here for both forms.
            if (erro_) *erro_ = "cannot write " + base;
            return false;
        }
        // Seed 8072 with image 22 gives 45600 + 272 + 22 = 45894.
        reg.Data[q.img] = kDia0 + static_cast<int32_t>((s % 300) + q.img);
        return true;
    }

private:
    QString dados_;
    uint32_t semente_;
    QString* erro_;
};

// SHOW.SQI: the first sequence plays the pictures of the first two patients with pictures,
// the others keep their default titles.
QByteArray Sequencias(const std::vector<int32_t>& ativos) {
    QByteArray b;
    // A space stands where a minus would: 20 becomes " 20 " and -1 becomes "-1 ".
    auto num = [&b](int32_t n) { b += (n < 0 ? QByteArray() : QByteArray(" ")) + QByteArray::number(n) + " \r\n"; };
    struct ItemSeq {
        int32_t pac;
        int16_t img, tempo;
    };
    std::vector<ItemSeq> itens;
    // With fewer than two active patients the first sequence is still written, with a count of 0.
    if (ativos.size() >= 2) {
        // These numbers must be among the pictures MontarMundoImagens makes for its cases 0 and 1.
        for (int16_t n : {1, 2, 3, 21, 22}) itens.push_back({ativos[0], n, 4});
        for (int16_t n : {1, 22}) itens.push_back({ativos[1], n, 5});
    }
    num(20);
    for (int s = 1; s <= 20; ++s) {
        // 0xCA is Ê in Latin-1, one byte where UTF-8 would take two.
        b += s == 1 ? QByteArray("PRIMEIRA CONSULTA") : "SEQU\xCA" "NCIA-" + QByteArray::number(s).rightJustified(2, '0');
        b += "\r\n";
        num(s == 1 ? 4 : 15);
        num(0);
        num(s == 1 ? -1 : 0);
        num(s == 1 ? static_cast<int32_t>(itens.size()) : 0);
        if (s != 1) continue;
        for (const ItemSeq& it : itens) {
            num(it.pac);
            num(it.img);
            num(it.tempo);
            num(0);
        }
    }
    return b;
}

}  // namespace

bool MontarMundoImagens(const QString& dirDados, const std::vector<PacienteMundo>& pacientes, uint32_t semente,
                        QString* erro) {
    const CnfImg cnf = Configuracao();
    if (!GravarArq(dirDados + "KVIMG.CNF", cnf.Bytes(), erro)) return false;

    std::vector<int32_t> ativos;
    int32_t slot = 0, ultimo = 0;
    for (const PacienteMundo& p : pacientes) {
        // A patient without a slot follows the previous one: slots 0, 0, 5, 0 become 1, 2, 5, 6.
        slot = p.slot > 0 ? p.slot : slot + 1;
        ultimo = std::max(ultimo, slot);
        if (p.nr > 0) ativos.push_back(slot);
    }
    // Indexed by slot, so element 0 is never written out. Slots without pictures keep the default
    // record.
    std::vector<ImgNomeData> regs(static_cast<size_t>(ultimo) + 1, ImgNomeDataPadrao(cnf));
    Gerador g(dirDados, semente, erro);
    const Quadro foto{1, true, 600, 800}, rx{22, false, 2000, 2500};
    // The position among active patients, not the slot, picks the case.
    for (size_t i = 0; i < ativos.size() && i < 9; ++i) {
        const int32_t s = ativos[i];
        ImgNomeData& reg = regs[static_cast<size_t>(s)];
        switch (i) {
            case 0:  // a full first visit
                for (const Quadro& q : {foto, Quadro{2, true, 800, 600}, Quadro{3, true, 800, 600},
                                        Quadro{21, false, 2500, 1300}, rx, Quadro{23, false, 1600, 2000}})
                    if (!g.Imagem(s, q, false, reg)) return false;
                if (!MontarLaudos(GetDirPac(dirDados, s), s, 22, 21, 0, erro)) return false;
                break;
            case 1:  // an image with its report in the older form beside it
                if (!g.Imagem(s, foto, false, reg) || !g.Imagem(s, rx, false, reg)) return false;
                if (!MontarLaudos(GetDirPac(dirDados, s), s, 0, 0, 22, erro)) return false;
                break;
            case 2:  // only the older BMP files
                if (!g.Imagem(s, Quadro{1, true, 300, 400}, true, reg) ||
                    !g.Imagem(s, Quadro{22, false, 400, 500}, true, reg))
                    return false;
                break;
            case 3:  // names left blank: the window shows the default names
                if (!g.Imagem(s, foto, false, reg) || !g.Imagem(s, rx, false, reg)) return false;
                for (int n = 1; n <= 100; ++n) reg.Nome[n] = QString(15, ' ');
                break;
            case 4:  // every image number taken
                // Numbers 21 to 40 are radiographs, the rest photos.
                for (int16_t n = 1; n <= 100; ++n)
                    if (!g.Imagem(s, Quadro{n, n <= 20 || n > 40, 240, 300}, false, reg)) return false;
                break;
            default:
                if (!g.Imagem(s, foto, false, reg) || !g.Imagem(s, rx, false, reg)) return false;
                break;
        }
    }
    QByteArray img;
    img.reserve(static_cast<qsizetype>(ultimo) * kTamImgNomeData);
    // Records carry no slot number here, so position alone tells whose they are: slot 3 is the
    // third.
    for (int32_t r = 1; r <= ultimo; ++r) img += regs[static_cast<size_t>(r)].Bytes();
    if (!GravarArq(dirDados + "SHOW.SQI", Sequencias(ativos), erro)) return false;
    // With no patients the register would be empty, which GravarArq refuses, so it is skipped and
    // the call succeeds.
    return ultimo == 0 || GravarArq(dirDados + "ZUVID.IMG", img, erro);
}

}  // namespace lumeno::mundo
