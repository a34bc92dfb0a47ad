/*
 * Shows product, system, contact and language details beside credits that scroll in a picture.
 * Form_Load fills the labels, builds the credits as strings with fixed format columns and starts
 * the timer. From then on Timer1_Timer drives the picture: it moves the image up pixel by pixel
 * and, after 20 such steps, has ImprimirCredito draw the next entry at the bottom. LerCredito
 * turns an entry into font, indent and colour. After the last entry the list starts over, until
 * done() stops the timer.
 */
#include "app/HlpSob.h"
#include "app/TBase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstring>

#include "base/globals.h"
#include "base/translation.h"
#include "kit/form_setup.h"
#include "kit/positions.h"
#include "kit/utils.h"
#include "platform/surface_image.h"
#include "platform/sysinfo.h"

namespace lumeno {
namespace {

// An entry takes 20 scrolling ticks and one printing tick, 21 x 40 = 840 ms; the 20 entries come
// round in about 17 seconds.
constexpr int kIntervalo = 40;  // ms
// Also the line height in pixels, as a tick scrolls one pixel; it must match the 20 subtracted
// from the height when an entry is printed.
constexpr int kTicksPorLinha = 20;

// Columns of a credits entry, 1-based as written.
QString Coluna(const QString& e, int ini, int fim) { return e.mid(ini - 1, fim - ini + 1); }

// The three prefixes are exactly 29 characters long, spaces included, because LerCredito reads by
// position and takes the text from character 30. This one means 9.75 points, bold, italic,
// underlined, no indent, colour 9.
const char* const kCabecalho = "01 ,01 , 01 , 01 , 00 , 09 , ";
// 8.25 points, bold, indent 5, colour 1.
const char* const kPessoa = "00 ,01 , 00 , 00 , 05 , 01 , ";
// 9.75 points, bold, indent 3, colour 12.
const char* const kFecho = "01 ,01 , 00 , 00 , 03 , 12 , ";

}  // namespace

int32_t CorPaleta16(int i) {
    // The values are in blue-green-red order: entry 9, 0xFF0000, is bright blue and entry 12,
    // 0x0000FF, is red.
    static const int32_t cores[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                      0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                      0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return (i >= 0 && i < 16) ? cores[i] : 0;
}

// Size depends on the entry before when the code is not 00, 01 or 02, so the caller passes the
// last size used.
LinhaCredito LerCredito(const QString& e, double tamAnterior) {
    LinhaCredito l;
    const QString tam = Coluna(e, 1, 2);
    if (tam == "00")
        l.tamanho = 8.25;
    else if (tam == "01")
        l.tamanho = 9.75;
    else if (tam == "02")
        l.tamanho = 12.0;
    else
        l.tamanho = tamAnterior;
    // Anything but "00" switches a style on, which includes the empty text read from an entry that
    // is too short. Indent and colour fall back to 0 when they are not numbers.
    l.negrito = Coluna(e, 5, 6) != "00";
    l.italico = Coluna(e, 10, 11) != "00";
    l.sublinhado = Coluna(e, 15, 16) != "00";
    l.recuo = Coluna(e, 20, 21).trimmed().toInt();
    l.cor = CorPaleta16(Coluna(e, 25, 26).trimmed().toInt());
    l.texto = e.mid(29);
    return l;
}

HlpSob::HlpSob(QWidget* pai) : Form("HlpSob", pai) {
    KeyPreview = true;
    BorderStyle = 3;
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(8445 / TwipsPorPixel, 7155 / TwipsPorPixel);

    ImgKV = Novo<Label>("ImgKV");
    ImgKV->Move(150, 150, 480, 480);
    LbTitulo = Novo<Label>("LbTitulo");
    LbTitulo->Move(780, 150, 4200, 360);
    LbTitulo->SetFontSize(12);
    LbTitulo->SetFontBold(true);
    CntCopy = Novo<Label>("CntCopy");
    CntCopy->Move(780, 540, 4200, 240);
    const double yLb = 900;
    // Pointers to the members, so that one loop can create and place the five contact lines, 255
    // units apart.
    Label** lbs[5] = {&CntLb1, &CntLb2, &CntLb3, &CntLb4, &CntLb5};
    for (int i = 0; i < 5; ++i) {
        *lbs[i] = Novo<Label>(QString("CntLb%1").arg(i + 1));
        (*lbs[i])->Move(780, yLb + i * 255, 4200, 240);
    }
    CntIdi = Novo<Label>("CntIdi");
    CntIdi->SetCaption("Idioma");
    CntIdi->Move(780, 2280, 4200, 240);
    FrCli = Novo<Frame>("FrCli");
    FrCli->Move(150, 2640, 4830, 600);
    CntNomeCli = Novo<Label>("CntNomeCli", -1, FrCli);
    CntNomeCli->Move(120, 240, 4590, 270);
    CntNomeCli->SetForeColor(0xFF0000);
    CntNomeCli->SetFontBold(true);

    Picture1 = new CaixaImagem(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(5130 / 15, 150 / 15, 3150 / 15, 5100 / 15);
    // The drawing surface gets the widget's pixel size, 210 by 340, which the scrolling and the
    // bottom line are measured on.
    Picture1->Superficie().Redimensionar(Picture1->width(), Picture1->height());

    TxtLei = Novo<Label>("TxtLei");
    TxtLei->setWordWrap(true);
    TxtLei->Move(150, 3360, 4830, 1890);
    TxtLei->SetCaption(QString::fromUtf8(
        "Aviso: este programa de computador é protegido pelas leis de direitos autorais e "
        "pelos tratados internacionais. A reprodução ou distribuição não autorizada deste "
        "programa, ou de qualquer parte dele, poderá resultar em severas punições civis e "
        "criminais, e será objeto de ação judicial na máxima extensão possível dentro da lei."));

    Ok = Novo<CommandButton>("Ok");
    Ok->SetCaption("OK");
    Ok->Move(6930, 6510, 1215, 375);
    Ok->Click = [this] { Ok_Click(); };

    Timer1 = new QTimer(this);
    Timer1->setInterval(kIntervalo);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // Runs last: it fills the controls created above and starts the timer.
    Form_Load();
}

void HlpSob::InclTexto(const QString& texto) { creditos_.push_back(texto); }

void HlpSob::Form_Load() {
    InitForm(*this);
    QString nome, plataforma, codigo, versao;
    int32_t build = 0;
    GetVersaoWindows(nome, plataforma, codigo, build, versao);
    QString cap = TradTxtMod("Sobre o ", TitProduto) + "    -    " + nome + "   (Serial :" +
                  QString::number(build) + ")";
    QString linha = LinhaComando;
    // Without a stored command line, the program's own arguments are joined, leaving out the
    // first, which is the program name. The switch /WINVER, in upper or lower case, adds the
    // system version to the caption.
    if (linha.isEmpty()) linha = QCoreApplication::arguments().mid(1).join(' ');
    if (linha.contains("/WINVER", Qt::CaseInsensitive)) cap += "  (" + versao + ")";
    SetCaption(cap);

    // The icon comes from the top-level window above this one, or from the application when there
    // is no parent.
    const QWidget* principal = parentWidget() ? parentWidget()->window() : nullptr;
    const QIcon icone = principal ? principal->windowIcon() : QApplication::windowIcon();
    if (!icone.isNull()) ImgKV->setPixmap(icone.pixmap(32, 32));
    indice_ = 1;
    CentrarSobre(*this, const_cast<QWidget*>(principal));

    // The maker's texts are filled in on first need; either of the first two names being present
    // counts as filled.
    if (EmpresaNome[0].isEmpty() && EmpresaNome[1].isEmpty()) MontEmpresa();
    // A language number outside 0 to 10 uses the texts of entry 0.
    const int i = (NumIdioma >= 0 && NumIdioma <= 10) ? NumIdioma : 0;
    CntLb1->SetCaption(EmpresaNome[i]);
    CntLb2->SetCaption(EmpresaEndereco[i]);
    // Fax after three blanks; no blanks alone when there is neither.
    QString fones = EmpresaFone[i];
    if (!EmpresaFax[i].isEmpty()) fones += "   " + EmpresaFax[i];
    CntLb3->SetCaption(fones);
    CntLb4->SetCaption(EmpresaHomePage[i]);
    CntLb5->SetCaption(EmpresaEmail[i]);

    const QString cab = QString::fromLatin1(kCabecalho);
    const QString pes = QString::fromLatin1(kPessoa);
    InclTexto(cab + TradTxtMod(QString::fromUtf8("Responsáveis pela Korvane:")));
    InclTexto(pes + "Direção");
    InclTexto(pes + "Desenvolvimento");
    InclTexto(cab + TradTxtMod("Equipe de Apoio:"));
    InclTexto(pes + "Suporte");
    InclTexto(pes + "Testes");
    InclTexto(cab + TradTxtMod("Agradecimentos:"));
    InclTexto(pes + "Usuários");
    InclTexto(pes + QString::fromUtf8("Tradução"));
    InclTexto(pes + QString::fromUtf8("Documentação"));
    InclTexto(pes + "Revisores");
    InclTexto(pes + " ");
    InclTexto(QString::fromLatin1(kFecho) + TradTxtMod(QString::fromUtf8("ATÉ A PRÓXIMA VERSÃO...")));
    // Blank entries still take their 20 pixels, so 140 empty pixels follow the closing line before
    // the first heading returns.
    for (int k = 0; k < 7; ++k) InclTexto(pes + " ");

    LbTitulo->SetCaption(TitProduto);
    CntNomeCli->SetCaption(NomeCli);
    SurfaceImagem& s = Picture1->Superficie();
    // Pixels are needed because the positions below the picture's edge and the scrolling are both
    // counted in them.
    s.SetScaleMode(vbPixels);
    s.FontName = "MS Sans Serif";
    s.Cls();

    CntIdi->SetCaption(NumIdioma == 0   ? QString::fromUtf8("Idioma: Português (Br)")
                       : NumIdioma == 1 ? QString::fromUtf8("Idioma: Español")
                       : NumIdioma == 2 ? QString("Language: English")
                                        : QString("Idioma"));
    Timer1->start();
}

// Takes a 1-based number, hence the - 1. The size is remembered in tamAtual_ for a following entry
// that has no size code of its own.
void HlpSob::ImprimirCredito(int indice) {
    SurfaceImagem& s = Picture1->Superficie();
    const LinhaCredito l = LerCredito(creditos_[indice - 1], tamAtual_);
    tamAtual_ = l.tamanho;
    s.FontSize = l.tamanho;
    s.FontBold = l.negrito;
    s.FontItalic = l.italico;
    s.FontUnderline = l.sublinhado;
    s.ForeColor = l.cor;
    s.SetCurrentY(s.ScaleHeight() - 20);
    // The indent is counted in widths of "0", so the font must be set before this line; indent 5
    // starts the text five digits in.
    s.SetCurrentX(l.recuo * s.TextWidth("0"));
    s.Print(l.texto);
}

int HlpSob::Timer1_Timer() {
    SurfaceImagem& s = Picture1->Superficie();
    // contador_ counts the scrolled pixels since the last entry. At 20 the strip at the bottom is
    // free and this tick prints instead of scrolling.
    if (contador_ == kTicksPorLinha) {
        s.SetCurrentX(0);
        s.SetCurrentY(s.ScaleHeight() - 20);
        const int impressa = indice_;
        ImprimirCredito(indice_);
        contador_ = 0;
        ++indice_;
        // Numbers run from 1 to the size of the list, which leaves 0 free to mean that nothing was
        // printed.
        if (indice_ > static_cast<int>(creditos_.size())) indice_ = 1;
        return impressa;
    }
    // One pixel up: a plain copy of the rows below the first, in place.
    QImage& img = s.Imagem();
    if (img.height() > 1) {
        uchar* bits = img.bits();
        // Source and target overlap, so memmove is required. With 340 rows, 339 are moved; the
        // last row stays as it was and is copied upwards again on the next tick, so the text must
        // not reach it. A picture of one row has nothing to move.
        std::memmove(bits, bits + img.bytesPerLine(), static_cast<size_t>(img.bytesPerLine()) * (img.height() - 1));
        Picture1->update();
    }
    ++contador_;
    return 0;
}

void HlpSob::Ok_Click() { accept(); }

void HlpSob::done(int r) {
    // Both OK and the key handler close through here, so no tick runs on a closed window.
    Timer1->stop();
    Form::done(r);
}

void HlpSob::Form_KeyDown(int& keyCode, int& shift) {
    // Only the first action is given; help and printing have none here.
    TeclaUtil(keyCode, shift, {[this] { Ok_Click(); }, nullptr, nullptr});
}

}  // namespace lumeno
