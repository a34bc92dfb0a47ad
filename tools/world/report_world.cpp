/*
 * Turns annotations and report text into the bytes of three report layouts, and writes sample
 * reports with them. LaudoOitoTipos supplies the annotations; MontarLaudos passes them to the
 * layout writers along with RTF or plain lines, and Gravar saves the result. Annotations and their
 * points are counted from 1. The byte helpers append to the buffer they are given, so the order of
 * the calls is the file layout.
 */
#include "tools/world/report_world.h"

#include <QSaveFile>
#include <QStringList>

#include "base/binfields.h"
#include "base/cp1252.h"
#include "register/data/patient_folders.h"

namespace lumeno::mundo {

namespace {

void Pnt(QByteArray& b, float x, float y) {
    ByteWriter w(b);
    w.f32(b.size(), x);
    w.f32(b.size(), y);
}

void Int16(QByteArray& b, int16_t v) { ByteWriter(b).i16(b.size(), v); }
void Lng(QByteArray& b, int32_t v) { ByteWriter(b).i32(b.size(), v); }

// The length is that of the converted bytes and goes in 16 bits, so a text must stay within 32767
// bytes.
void TextoRab(QByteArray& b, const QString& t) {
    const QByteArray c = ToCp1252(t);
    Int16(b, static_cast<int16_t>(c.size()));
    b += c;
}

// Points written without a count of their own. A polygon gets 0 here because BytesLA6 writes its
// count and points itself.
int PontosDoTipo(int16_t tipo) {
    switch (tipo) {
    case SETA: case COTA: case REGUA: return 2;
    case CIRCULO: case TEXTO: return 1;
    case ANGULO: return 3;
    case IMPLANTE: return 4;
    default: return 0;
    }
}

// Nine significant digits are enough to read the same float back.
QString Num(float v) { return QString::number(static_cast<double>(v), 'g', 9); }

bool Gravar(const QString& path, const QByteArray& dados, QString* erro) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
        if (erro) *erro = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

QByteArray BytesLA6(const EstLaudo& est, const QByteArray& texto) {
    QByteArray b;
    Lng(b, AssinaturaLA6);
    ByteWriter(b).f32(b.size(), est.DpiLaudo);
    Int16(b, est.NumRab);
    for (int i = 1; i <= est.NumRab && i <= MaxRab; ++i) {
        const RegRabisco& r = est.Rabisco[i];
        Int16(b, r.tipo);
        Lng(b, r.cor);
        if (r.tipo == POLIGONAL) {
            Int16(b, r.numPontos);
            for (int p = 1; p <= r.numPontos; ++p) Pnt(b, r.X[p], r.Y[p]);
            continue;
        }
        for (int p = 1; p <= PontosDoTipo(r.tipo); ++p) Pnt(b, r.X[p], r.Y[p]);
        // X[2] of a circle is a lone measure and not part of a point, so Y[2] is left out.
        if (r.tipo == CIRCULO) ByteWriter(b).f32(b.size(), r.X[2]);
        if (r.tipo == TEXTO) TextoRab(b, r.texto);
    }
    return b + texto;
}

QByteArray BytesLAUBin(const EstLaudo& est, const QByteArray& texto) {
    QByteArray b;
    Lng(b, AssinaturaLAU);
    Int16(b, est.NumRab);
    for (int i = 1; i <= est.NumRab && i <= MaxRab; ++i) {
        const RegRabisco& r = est.Rabisco[i];
        Int16(b, r.tipo);
        Lng(b, r.cor);
        // The offset is tail minus tip: the sample arrow from (3, 9) to (5.5, 7.2) is stored as
        // 5.5, 7.2, -2.5, 1.8. Other kinds keep their first two points as they stand, and further
        // points are not written.
        if (r.tipo == SETA) {
            Pnt(b, r.X[2], r.Y[2]);
            Pnt(b, r.X[1] - r.X[2], r.Y[1] - r.Y[2]);
        } else {
            Pnt(b, r.X[1], r.Y[1]);
            Pnt(b, r.X[2], r.Y[2]);
        }
        TextoRab(b, r.texto);
    }
    return b + texto;
}

QByteArray BytesLAUTexto(const EstLaudo& est, const QStringList& linhas) {
    QStringList l{QString::number(est.NumRab)};
    for (int i = 1; i <= est.NumRab && i <= MaxRab; ++i) {
        const RegRabisco& r = est.Rabisco[i];
        l << QString::number(r.tipo) << QString::number(r.cor);
        if (r.tipo == SETA)
            l << Num(r.X[2]) << Num(r.Y[2]) << Num(r.X[1] - r.X[2]) << Num(r.Y[1] - r.Y[2]);
        else
            l << Num(r.X[1]) << Num(r.Y[1]) << Num(r.X[2]) << Num(r.Y[2]);
        // An empty text still adds its line, which keeps the count at seven; a line break inside
        // it would shift what follows.
        l << r.texto;
    }
    l << linhas;
    return ToCp1252(l.join("\r\n") + "\r\n");
}

QByteArray RtfLaudo(const QStringList& paragrafos) {
    QByteArray b = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n\\f0\\fs24 ";
    for (int i = 0; i < paragrafos.size(); ++i) {
        QByteArray p;
        for (QChar c : paragrafos[i]) {
            const char16_t u = c.unicode();
            // Backslash and braces are RTF syntax and need a backslash before them. Characters
            // from 0x80 up become a hex escape of their code page byte, matching ansicpg1252 in
            // the header: ã gives \'e3.
            if (u == '\\' || u == '{' || u == '}') p += '\\', p += static_cast<char>(u);
            else if (u < 0x80) p += static_cast<char>(u);
            else p += "\\'" + QByteArray::number(CharToCp1252(c), 16);
        }
        // The braces end the bold with the first paragraph.
        b += i == 0 ? "{\\b " + p + "}" : p;
        b += "\\par\r\n";
    }
    return b + "}";
}

EstLaudo LaudoOitoTipos() {
    EstLaudo e;
    e.DpiLaudo = 75;
    auto por = [&](int i, int16_t tipo, int32_t cor, std::initializer_list<std::pair<float, float>> pts) {
        RegRabisco& r = e.Rabisco[i];
        r.tipo = tipo;
        r.cor = cor;
        int k = 1;
        for (auto [x, y] : pts) r.X[k] = x, r.Y[k] = y, ++k;
    };
    por(1, SETA, 0x0000FF, {{3, 9}, {5.5f, 7.2f}});
    por(2, CIRCULO, 0x00FFFF, {{8, 6}, {0.8f, 0}});
    por(3, TEXTO, 0xFFFFFF, {{8, 4.6f}});
    e.Rabisco[3].texto = QString::fromUtf8("Lesão periapical");
    por(4, COTA, 0x00FF00, {{2, 2}, {4.4f, 2}});
    por(5, REGUA, 0xFFFF00, {{11, 1}, {15, 1}});
    por(6, ANGULO, 0xFF00FF, {{13, 9}, {11, 7}, {14, 6.5f}});
    por(7, IMPLANTE, 0x0080FF, {{5, 3}, {5, 4.3f}, {6, 5}, {6.41f, 5}});
    por(8, POLIGONAL, 0xFF8000, {{1, 10}, {3, 11}, {5, 10.5f}, {7, 11.2f}});
    e.Rabisco[8].numPontos = 4;
    // The writers go by this count, so it has to match the last index filled above.
    e.NumRab = 8;
    return e;
}

bool MontarLaudos(const QString& dirPac, int32_t slot, int16_t imgLA6, int16_t imgBin, int16_t imgTxt,
                  QString* erro) {
    // The image number is kept to two digits: 7 gives 07, and so does 107. imgBin and imgTxt share
    // the LAU extension, so they must differ in those digits or the later file replaces the
    // earlier. The folder has to exist, as QSaveFile does not create it.
    auto nome = [&](int16_t img, const char* ext) {
        return dirPac + StrSlot(slot) + "-" + QString::number(img % 100).rightJustified(2, '0') + "." + ext;
    };
    const EstLaudo oito = LaudoOitoTipos();
    if (imgLA6 > 0 &&
        !Gravar(nome(imgLA6, "LA6"),
                BytesLA6(oito, RtfLaudo({QString::fromUtf8("Laudo radiográfico"),
                                         QString::fromUtf8("Imagem radiolúcida periapical no dente 36, com "
                                                           "reabsorção radicular leve."),
                                         QString::fromUtf8("Conclusão: acompanhar em seis meses.")})),
                erro))
        return false;
    // Annotations 1 and 4 are an arrow and a COTA, both complete with two points, which is what
    // the .LAU layouts store.
    EstLaudo dois;
    dois.NumRab = 2;
    dois.Rabisco[1] = oito.Rabisco[1];
    dois.Rabisco[2] = oito.Rabisco[4];
    if (imgBin > 0 &&
        !Gravar(nome(imgBin, "LAU"),
                BytesLAUBin(dois, RtfLaudo({QString::fromUtf8("Laudo panorâmico"),
                                            QString::fromUtf8("Sem alterações ósseas dignas de nota.")})),
                erro))
        return false;
    if (imgTxt > 0 &&
        !Gravar(nome(imgTxt, "LAU"),
                BytesLAUTexto(dois, {QString::fromUtf8("Laudo periapical"),
                                     QString::fromUtf8("Canal obturado, sem lesão apical.")}),
                erro))
        return false;
    return true;
}

}  // namespace lumeno::mundo
