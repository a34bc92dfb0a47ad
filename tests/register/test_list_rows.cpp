// List rows on picture boxes: drawn with one painter per row, they look exactly as rows
// drawn call by call with a painter each; and a Page Down while another workstation adds
// patients shows every row's number, name and surname from one record.
#include "register_fixture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <map>
#include <memory>

#include "fixtures/child_station.h"
#include "kit/control_helpers.h"
#include "platform/surface_batch.h"
#include "platform/surface_image.h"
#include "platform/surface_recording.h"
#include "register/procedures/include_patient.h"
#include "register/windows/patient_list.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// A list window over picture boxes of the size the main window gives its rows.
class JanelaImagens : public JanelaLista {
public:
    // Slot 0 is filled as well, though SuperficieLinha never hands it out, so a loop over linhas
    // can dereference each element without a null check. The third argument is units per pixel:
    // 488 pixels span 7320 units, which leaves room for the number column ending at 7250.
    JanelaImagens() {
        for (auto& s : linhas) {
            s = std::make_unique<SurfaceImagem>(488, 15, 15.0);
            s->FontName = "Courier New";
            s->FontSize = 9;
        }
    }
    // Rows count from 1 and index the array directly, which is why it has 17 places for 16 rows.
    // Row 0 or row 17 gives nullptr.
    Surface* SuperficieLinha(int l) override { return l >= 1 && l <= 16 ? linhas[l].get() : nullptr; }
    // Must stay equal to the grey that LinhaReferencia uses for rows that are not current, or
    // those rows differ in their background.
    int32_t CorFundoJanela() const override { return 0xC0C0C0; }
    void SetCntRegTot(const QString&) override {}
    int32_t MaxScroll() const override { return 100000; }
    void SetValorScroll(int32_t) override {}
    void SelecionarAba(int) override {}
    void SetCorTitulo(int, int32_t) override {}
    QWidget* WidgetJanela() override { return nullptr; }

    std::array<std::unique_ptr<SurfaceImagem>, 17> linhas;
};

// The same row drawn the plain way: a fresh surface, a painter for every call.
QImage LinhaReferencia(const SurfaceImagem& modelo, bool atual, const QString& nome, const QString& sobr,
                       const QString& nr) {
    SurfaceImagem s(modelo.Imagem().width(), modelo.Imagem().height(), 15.0);
    s.FontName = modelo.FontName;
    s.FontSize = modelo.FontSize;
    s.FontBold = modelo.FontBold;
    // Both colours are set before Cls because Cls fills the surface with the BackColor of that
    // moment.
    s.BackColor = atual ? CorLinhaAtual : 0xC0C0C0;
    s.ForeColor = atual ? 0xFFFFFF : CorTextoLista;
    s.Cls();
    // A null name stands for a row past the end of the list and leaves only the cleared
    // background. An empty but non-null name would still go through the three prints.
    if (!nome.isNull()) {
        s.SetCurrentY(0);
        s.SetCurrentX(50);
        s.Print(nome, false);
        // Print moves CurrentX to the end of its text, so each column sets its own start instead
        // of following on from the one before.
        s.SetCurrentY(0);
        s.SetCurrentX(4800);
        s.Print(sobr, false);
        s.SetCurrentY(0);
        // Right-aligns the number at 7250 units: a text 450 wide starts at 6800. The width depends
        // on the current font, so the font has to be set before this point.
        s.SetCurrentX(7250 - s.TextWidth(nr));
        s.Print(nr, false);
    }
    return s.Imagem();
}

class ListaImagens : public RegistroTeste {};

}  // namespace

// Lets UpdListaPac draw the page, then rebuilds each row from the index and the record and
// compares the two images pixel by pixel.
TEST_F(ListaImagens, RowsMatchRowsDrawnCallByCall) {
    // Names of different lengths, accents and a number of each width.
    std::vector<mundo::PacienteMundo> p;
    const char* nomes[] = {"ANA", "JOÃO DA SILVA", "MARIA DE LOURDES CONCEIÇÃO", "W", "ÉLCIO"};
    const int32_t nrs[] = {1, 22, 333, 4444, 99999};
    // Twenty patients share five names and two surnames, so the name and surname orders contain
    // ties. These do no harm, since the expected row is read through the same index entry. The
    // first five get numbers of one to five digits, the rest 105 to 119.
    for (int i = 0; i < 20; ++i)
        p.push_back(Pac(i + 1, i < 5 ? nrs[i] : 100 + i, nomes[i % 5], i % 2 ? "SOUZA" : "LIMA ÇÃ"));
    Montar(p);
    struct Caso {
        const char* nome;
        int16_t ord;
        int32_t pos;
        bool negrito;
        double tamanho;
    };
    const Caso casos[] = {{"numbers, top", 0, 1, false, 9},
                          {"names, middle", 1, 10, false, 9},
                          {"surnames, near the end", 2, 19, false, 9},
                          {"font changed: bold", 0, 3, true, 9},
                          {"font changed: larger", 1, 5, false, 11}};
    // One window serves all the cases, so pixels left over from the previous case would show up as
    // a difference.
    JanelaImagens w;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (auto& s : w.linhas) {
            s->FontBold = c.negrito;
            s->FontSize = c.tamanho;
        }
        int32_t topo = 0, pos = c.pos;
        UpdListaPac(w, 0, c.ord, topo, pos);
        // Entry 0 of the index is read as the count of patients; the entries from 1 on lead to the
        // records in the chosen order.
        const int32_t total = LerIndCad(0, 0);
        for (int l = 1; l <= QtdLinhasLista; ++l) {
            // Row l shows entry topo + l, with topo as it stands after the update: topo 10 and row
            // 3 give entry 13. With 20 patients, row 11 would be entry 21, so its strings stay
            // null and a blank row is expected.
            const int32_t q = topo + l;
            QString nome, sobr, nr;
            if (q <= total) {
                const RegCad r = LerRegCad(LerIndCad(c.ord, q));
                nome = r.NomC;
                sobr = r.Sobr;
                nr = QString::number(r.NrCd);
            }
            // Size and font come from the drawn row itself, and only the entry equal to pos is
            // expected in the current-row colours.
            const QImage ref = LinhaReferencia(*w.linhas[l], q == pos, nome, sobr, nr);
            EXPECT_TRUE(w.linhas[l]->Imagem() == ref) << "row " << l;
        }
    }
}

TEST(SurfaceLote, MeasuresAndDrawsAsWithoutARun) {
    // Texts measured and drawn in turn, the font changed between them: widths and pixels
    // equal those of a surface drawing each call with its own painter.
    SurfaceImagem a(300, 40), b(300, 40);
    const auto desenhar = [](SurfaceImagem& s) {
        double soma = 0;
        const struct {
            const char* texto;
            bool negrito;
            double tamanho;
        } passos[] = {{"ABC", false, 9}, {"ABCDEF", false, 9}, {"ABC", false, 9},
                      {"ABC", true, 9},  {"ABC", true, 14},     {"", false, 9}};
        s.Cls();
        for (const auto& x : passos) {
            s.FontBold = x.negrito;
            s.FontSize = x.tamanho;
            soma += s.TextWidth(x.texto) + s.TextHeight(x.texto);
            s.Print(x.texto, false);
        }
        s.Line(0, 0, 3000, 500);
        return soma;
    };
    double wa = 0;
    {
        // The run lasts until the closing brace, so it has ended before the image of a is
        // compared.
        const LoteDesenho lote(&a);
        wa = desenhar(a);
    }
    const double wb = desenhar(b);
    EXPECT_DOUBLE_EQ(wa, wb);
    EXPECT_TRUE(a.Imagem() == b.Imagem());
}

TEST(SurfaceTexto, TextsLookAndMeasureAsPlainQtDrawsThem) {
    // A picture box's Print and TextWidth against a QPainter drawing the same text on an
    // image of its own: every Latin-1 letter, accents, digits, fractional positions, fonts
    // of each size and style the windows use, transparent or with a back colour.
    QString latin1;
    for (char16_t c = 0x20; c <= 0xFF; ++c)
        if (c < 0x7F || c >= 0xA1) latin1.append(QChar(c));
    const QString textos[] = {"MARIA DE LOURDES CONCEIÇÃO", "99999", "1", "ÉLCIO  ÂNGELO ÜÑÖ", "fi fl ffi -- ... AV To",
                              latin1, "  espaços  ", "Nº.Cad. 00035/10000", "ÿþýüß÷×¿¡ª"};
    struct Fonte {
        const char* nome;
        double tamanho;
        bool negrito, italico, sublinhado;
    };
    const Fonte fontes[] = {{"Courier New", 9, false, false, false},  {"Courier New", 11, true, false, false},
                            {"Courier New", 8.25, false, true, false}, {"Courier New", 9, false, false, true},
                            {"Arial", 9, false, false, false},          {"Courier New", 14, true, true, false}};
    // In surface units, 15 to a pixel: pixel 0, 3.33, 320 and 0.5, so two of the four fall between
    // pixels.
    const double xs[] = {0, 50, 4800, 7.5};
    for (const Fonte& f : fontes) {
        for (const QString& t : textos) {
            for (const double x : xs) {
                for (const bool transparente : {true, false}) {
                    SCOPED_TRACE(QString("%1 %2 b%3 i%4 u%5 x=%6 t%7: %8")
                                     .arg(f.nome).arg(f.tamanho).arg(f.negrito).arg(f.italico).arg(f.sublinhado)
                                     .arg(x).arg(transparente).arg(t.left(20))
                                     .toStdString());
                    SurfaceImagem s(900, 30, 15.0);
                    s.FontName = f.nome;
                    s.FontSize = f.tamanho;
                    s.FontBold = f.negrito;
                    s.FontItalic = f.italico;
                    s.FontUnderline = f.sublinhado;
                    s.FontTransparent = transparente;
                    s.BackColor = 0xC0C0C0;
                    s.ForeColor = 0x800000;
                    s.Cls();
                    // Changed after Cls on purpose: the surface stays grey and only the box behind
                    // opaque text turns yellow. These colours keep red in the low byte, so
                    // 0x00FFFF matches QColor(0xFF, 0xFF, 0) and 0x800000 matches QColor(0, 0,
                    // 0x80) below.
                    s.BackColor = 0x00FFFF;
                    s.SetCurrentX(x);
                    s.SetCurrentY(15);
                    // Measured before Print, and used again below to check that Print moves
                    // CurrentX by exactly this width.
                    const double largura = s.TextWidth(t);
                    s.Print(t, false);

                    QImage ref(900, 30, QImage::Format_RGB32);
                    // A point size becomes pixels through the resolution of the device, so this
                    // has to be copied before the metrics and the painter use the image.
                    ref.setDotsPerMeterX(s.Imagem().dotsPerMeterX());
                    ref.setDotsPerMeterY(s.Imagem().dotsPerMeterY());
                    ref.fill(QColor(0xC0, 0xC0, 0xC0));
                    QFont fonte(FonteUsavel(f.nome));
                    fonte.setPointSizeF(f.tamanho);
                    fonte.setBold(f.negrito);
                    fonte.setItalic(f.italico);
                    fonte.setUnderline(f.sublinhado);
                    fonte.setStyleStrategy(QFont::PreferOutline);
                    const QFontMetricsF fm(fonte, &ref);
                    const QPointF topo(x / 15.0, 1.0);
                    {
                        QPainter p(&ref);
                        p.setFont(fonte);
                        if (!transparente)
                            p.fillRect(QRectF(topo, QSizeF(fm.horizontalAdvance(t), fm.height())), QColor(0xFF, 0xFF, 0));
                        p.setPen(QColor(0, 0, 0x80));
                        // drawText takes the baseline, while the surface places text by its top
                        // edge; adding the ascent brings the two together.
                        p.drawText(QPointF(topo.x(), topo.y() + fm.ascent()), t);
                    }
                    EXPECT_DOUBLE_EQ(largura, fm.horizontalAdvance(t) * 15.0);
                    EXPECT_DOUBLE_EQ(s.TextHeight(t), fm.height() * 15.0);
                    EXPECT_DOUBLE_EQ(s.CurrentX(), x + largura);
                    EXPECT_TRUE(s.Imagem() == ref);
                }
            }
        }
    }
}

// The child mode of this file: not a test of its own.
TEST(ListChild, ChildEntry) {
    // An ordinary run has no such variable and skips the test; it does its work only in the
    // process started by the Page Down test below.
    const QString modo = qEnvironmentVariable("LUMENO_LST_FILHO");
    if (modo.isEmpty()) GTEST_SKIP();
    DirDados = qEnvironmentVariable("LUMENO_LST_DIR");
    // Joined without a separator, so the directory passed in must end with a slash.
    DirRede = DirDados + "REDE/";
    SetPassoRetry(20);
    QStringList repetir;
    for (int i = 0; i < 400; ++i) repetir << "Repetir";
    MsgTeste::Responder(repetir);
    ASSERT_TRUE(AbrirArqsCad());
    if (modo == "incluir") {
        // Says it is ready only once the files are open, then waits for the parent's word before
        // adding anything.
        DizerAoPai("pronto");
        OuvirDoPai();
        for (int i = 1; i <= 60; ++i) {
            RegCad r;
            r.NomC = QString("NOVO %1").arg(i, 2, 10, QChar('0'));
            r.Sobr = QString("SOBRENOME %1").arg(i, 2, 10, QChar('0'));
            int32_t slot = 0, nr = 0;
            const bool ok = IncluirPacCad(r, slot, nr);
            // Sent after the patient is added, for example "ok 7 1207". The parent may therefore
            // list a patient before it knows the number, which is why it checks the rows only
            // after paging ends.
            DizerAoPai(QString("%1 %2 %3").arg(ok ? "ok" : "falha").arg(i).arg(nr));
        }
        DizerAoPai("fim");
    }
    FecharArqsCad();
}

TEST_F(ListaImagens, PageDownWhileAnotherWorkstationAddsShowsWholeRecords) {
    // 200 patients "PAC nnn" / "SOB nnn" with number nnn + 1000.
    std::vector<mundo::PacienteMundo> p;
    std::vector<QByteArray> nomes, sobrenomes;
    // Name, surname and number all follow from i, so a row mixing two records gives itself away:
    // "PAC 037" belongs with "SOB 037" and 1037.
    for (int i = 1; i <= 200; ++i) {
        nomes.push_back(QString("PAC %1").arg(i, 3, 10, QChar('0')).toLatin1());
        sobrenomes.push_back(QString("SOB %1").arg(i, 3, 10, QChar('0')).toLatin1());
    }
    for (int i = 1; i <= 200; ++i) p.push_back(Pac(i, 1000 + i, nomes[i - 1].constData(), sobrenomes[i - 1].constData()));
    Montar(p);

    EstacaoFilha outra;
    ASSERT_TRUE(outra.Iniciar("ListChild.ChildEntry", "LUMENO_LST_", "incluir", dir_, {}));
    ASSERT_EQ(outra.Linha(), "pronto");
    outra.Enviar("vai");

    // Rows seen on the recording surfaces: name, surname and number of each.
    struct Visto {
        QString nome, sobr, nr;
    };
    std::vector<Visto> vistos;
    std::map<int, int32_t> novos;  // i -> number the other workstation gave
    bool fim = false;
    // Order 1 is by name, and "NOVO" sorts before "PAC", so each patient added pushes the existing
    // entries down while pages are being drawn.
    int16_t ord = 1;
    int32_t topo = 0, pos = 1;
    std::array<std::unique_ptr<SurfaceGravacao>, 17> sup;
    for (auto& s : sup) s = std::make_unique<SurfaceGravacao>(488, 15, 15.0);
    class Janela : public JanelaLista {
    public:
        explicit Janela(std::array<std::unique_ptr<SurfaceGravacao>, 17>& s) : s_(s) {}
        Surface* SuperficieLinha(int l) override { return l >= 1 && l <= 16 ? s_[l].get() : nullptr; }
        int32_t CorFundoJanela() const override { return 0xC0C0C0; }
        void SetCntRegTot(const QString&) override {}
        int32_t MaxScroll() const override { return 100000; }
        void SetValorScroll(int32_t) override {}
        void SelecionarAba(int) override {}
        void SetCorTitulo(int, int32_t) override {}
        QWidget* WidgetJanela() override { return nullptr; }

    private:
        std::array<std::unique_ptr<SurfaceGravacao>, 17>& s_;
    } w(sup);
    // Pages until the other workstation ends, then once more through the whole list.
    int voltas = 0, depois = 0;
    // depois grows only once fim is set, because of the short circuit, which gives 20 more pages
    // after the end. The limit on voltas stops the loop if the other process never finishes; the
    // check on fim then fails.
    while ((!fim || depois++ < 20) && voltas < 20000) {
        ++voltas;
        pos += QtdLinhasLista;
        // The count is read again on each turn because it grows from 200 to 260; past the end,
        // paging starts over at 1.
        if (pos > LerIndCad(0, 0)) pos = 1;
        UpdListaPac(w, 0, ord, topo, pos);
        for (int l = 1; l <= QtdLinhasLista; ++l) {
            const std::vector<OpGravada> t = sup[l]->DoTipo(OpGravada::Texto);
            // A filled row records three texts in the order name, surname, number; rows with any
            // other count are passed over. Clearing the operations afterwards keeps the next page
            // from being counted together with this one.
            if (t.size() == 3) vistos.push_back({t[0].texto.trimmed(), t[1].texto.trimmed(), t[2].texto});
            sup[l]->LimparOps();
        }
        QString linha;
        // Takes in the lines waiting so far and goes back to paging at the first empty answer, so
        // drawing and adding overlap. A "falha" line counts as a failure.
        while (!(linha = outra.Linha(1)).isEmpty()) {
            const QStringList r = linha.split(' ');
            if (r[0] == "fim") fim = true;
            else if (r.size() == 3 && r[0] == "ok") novos[r[1].toInt()] = r[2].toInt();
            else ADD_FAILURE() << linha.toStdString();
        }
    }
    EXPECT_TRUE(fim);
    outra.Terminar();  // it has usually ended by now
    // The map is keyed by i, so 60 entries mean that each addition was reported with its number.
    ASSERT_EQ(novos.size(), 60u);
    int deNovos = 0;
    for (const Visto& v : vistos) {
        SCOPED_TRACE((v.nome + " / " + v.sobr + " / " + v.nr).toStdString());
        if (v.nome.startsWith("PAC ")) {
            const int i = v.nome.mid(4).toInt();
            EXPECT_EQ(v.sobr, QString("SOB %1").arg(i, 3, 10, QChar('0')));
            EXPECT_EQ(v.nr, QString::number(1000 + i));
        } else {
            ASSERT_TRUE(v.nome.startsWith("NOVO "));
            const int i = v.nome.mid(5).toInt();
            ++deNovos;
            EXPECT_EQ(v.sobr, QString("SOBRENOME %1").arg(i, 2, 10, QChar('0')));
            // Looked up first because novos[i] would insert a zero for a missing key.
            ASSERT_TRUE(novos.count(i));
            EXPECT_EQ(v.nr, QString::number(novos[i]));
        }
    }
    // Without this, a run that never showed a new patient would pass with the checks on new rows
    // never reached.
    EXPECT_GT(deNovos, 0) << "the added patients reached the list";
}
