/*
 * Lets the user match an exam to a picture of a skeletal-age atlas, keeps the age chosen and
 * prints it with the exam's image. EditIdadeEsquelet runs the cycle: it reads the patient's stored
 * ages, passes one through the Parm globals, opens the atlas modally and writes the ages back
 * after an OK. The globals must be filled before the window is built, because its constructor
 * loads from them. The scroll bar's value is the one record of the current picture: keys and
 * dragging move it, and drawing, answer and report read it as an index into lista_.
 */
#include "tracing/workspace/FchTra1.h"

#include <QGuiApplication>
#include <QImage>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "base/clock.h"
#include "base/cursor.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/translation.h"
#include "base/words.h"
#include "kit/form_registry.h"
#include "kit/form_setup.h"
#include "kit/modal.h"
#include "kit/utils.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "register/data/patient_file.h"
#include "report/engine/relat.h"
#include "tracing/files/analysis_defs.h"
#include "tracing/files/exam_slots.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno {
namespace {

QString ArqAtlas(const QString& prefixo, int meses) {
    return DirProg + prefixo + QStringLiteral("%1").arg(meses, 3, 10, QChar('0')) + ".JPP";
}

// The birth date plus m calendar months (the day kept, clipped to the month's end).
int32_t SomarMeses(int32_t dia, int m) {
    const QDate d = DataDeDia(dia);
    return d.isValid() ? DiaDeData(d.addMonths(m)) : DataNula;
}

}  // namespace

QString PrefixoAtlas(int sexo) {
    if (sexo == 1) return "MPM";
    if (sexo == 2) return "MPF";
    return {};
}

ListaAtlas MontListaAtlas(const QString& prefixo) {
    ListaAtlas l;
    l.Prefixo = prefixo;
    std::vector<QString> nomes(kMaxAtlas + 1);
    int32_t qtd = 0;
    MontListaArq(DirProg, prefixo + "???.JPP", "", qtd, nomes);
    qtd = std::clamp<int32_t>(qtd, 0, kMaxAtlas);
    OrdenarStr(static_cast<int16_t>(qtd), std::span<QString>(nomes));
    l.Qtd = static_cast<int16_t>(qtd);
    for (int i = 1; i <= qtd; ++i) {
        l.Nomes[i] = nomes[i];
        // The age is read from the three digits after the three-letter prefix, so MPM030.JPP is 30
        // months. Because the digits are zero-padded, sorting by name has also sorted by age.
        l.MesesAtlas[i] = static_cast<int16_t>(CInt(ValSng(nomes[i].mid(3, 3))));
    }
    return l;
}

int16_t PosicaoAtlas(const ListaAtlas& lista, int16_t a) {
    int16_t pos = 0;
    int melhor = 999;
    for (int i = 1; i <= lista.Qtd; ++i) {
        const int d = std::abs(a - lista.MesesAtlas[i]);
        // The strict comparison keeps the earlier entry on a tie: for 27 between 24 and 30 both
        // distances are 3, and 24 stays.
        if (d < melhor) {
            melhor = d;
            pos = static_cast<int16_t>(i);
        }
    }
    return pos;
}

QString IdadeAtlas(int m) {
    const int y = m / 12, n = m % 12;
    QString t;
    if (y > 0) t += " " + QString::number(y) + " " + TradTxtFrm(y == 1 ? "Ano" : "Anos");
    if (n > 0) t += " " + QString::number(n) + " " + TradTxtFrm(n == 1 ? "Mes" : "Meses");
    return t.trimmed();
}

FchTra1::FchTra1(QWidget* pai) : Form("FchTra1", pai) {
    KeyPreview = true;
    BorderStyle = 1;
    setWindowTitle(U("Idade Esquelética"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(4815 / 15, 7620 / 15);

    Pic = Novo<PictureBox>("Pic");
    Pic->Move(30, 30, 4755, 6345);
    PaTit = Novo<Panel>("PaTit");
    PaTit->Move(30, 6405, 4755, 300);
    PaTit->setAlignment(Qt::AlignCenter);
    PaTit->setFrameShape(QFrame::Panel);
    PaTit->SetFontBold(true);
    Vsc = Novo<Frame>("Vsc");
    Vsc->Move(30, 6720, 4755, 390);
    Hsc = Novo<BarraRolagem>("Hsc", -1, Vsc);
    Hsc->Move(60, 105, 4635, 240);
    const char* caps[] = {"OK", "Cancelar", "Imprimir", "Ajuda"};
    CommandButton** bts[] = {&Ok, &Ca, &Im, &Aj};
    const char* nomes[] = {"Ok", "Ca", "Im", "Aj"};
    for (int i = 0; i < 4; ++i) {
        *bts[i] = Novo<CommandButton>(nomes[i]);
        (*bts[i])->Move(30 + 1200.0 * i, 7185, 1155, 375);
        (*bts[i])->SetCaption(U(caps[i]));
    }
    Ca->Cancel = true;
    Ok->Click = [this] { Ok_Click(); };
    Ca->Click = [this] { Ca_Click(); };
    Im->Click = [this] { Im_Click(); };
    Aj->Click = [this] { Aj_Click(); };
    Hsc->Change = [this] { Hsc_Change(); };
    // Dragging the thumb shows each picture passed over.
    connect(Hsc, &QScrollBar::sliderMoved, this, [this] { UpdImagens(); });
    Form_Load();
}

void FchTra1::Form_Load() {
    const int16_t a = ParmInt[1];
    dataExame_ = ParmLng[2];
    primeiraAtivacao_ = true;
    InitForm(*this);
    // The atlas follows the patient's sex: a record that cannot be read shows none (said), and
    // the window closes as cancelled.
    RegCad reg;
    if (!LerRegCadDito(RCadPac, reg)) {
        naoLido_ = true;
        return;
    }
    lista_ = MontListaAtlas(PrefixoAtlas(reg.Sexo));
    const int16_t pos = PosicaoAtlas(lista_, a);
    Hsc->setMinimum(1);
    // An empty list still gets the range 1 to 1. The value is then 1 with Qtd 0, so code that
    // indexes by the bar must test it against lista_.Qtd first.
    Hsc->setMaximum(std::max<int>(1, lista_.Qtd));
    Hsc->setSingleStep(1);
    Hsc->setPageStep(5);
    // No change signal for the starting position: the first picture is drawn by Form_Activate when
    // the window is shown.
    const QSignalBlocker b(Hsc);
    Hsc->setValue(LimInt(1, pos, std::max<int16_t>(1, lista_.Qtd)));
}

void FchTra1::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    Form_Activate();
}

void FchTra1::Form_Activate() {
    CursorPadrao();
    LerTradForm("FchTra1");
    UpdImagens();
    if (!primeiraAtivacao_) return;
    primeiraAtivacao_ = false;
    if (naoLido_) {
        // Posted rather than called, so the dialog finishes its show event before it is hidden
        // again.
        QTimer::singleShot(0, this, [this] { Ca_Click(); });
        return;
    }
    // Beside the tracing window: the right edge 90 twips in from its right, 390 below its top.
    if (auto* tra = dynamic_cast<FchTra*>(parentWidget())) {
        Move(tra->Left() + tra->LarguraExt() - Width() - 90, tra->Top() + 390);
    }
}

void FchTra1::Form_Unload() {
    CursorAmpulheta();
}

// Clearing first means that a position outside the list or a failed load never leaves the previous
// picture standing. The caption follows the list, so it still names the age when the picture
// cannot be read.
void FchTra1::UpdImagens() {
    Surface& s = Pic->Sup();
    s.Cls();
    const int v = Hsc->value();
    int meses = 0;
    if (v >= 1 && v <= lista_.Qtd) {
        meses = lista_.MesesAtlas[v];
        QImage img;
        // A picture that cannot be read leaves the area empty.
        if (LerImagemArquivo(CaminhoReal(ArqAtlas(lista_.Prefixo, meses)), img))
            s.PaintPicture(img, s.ScaleLeft(), s.ScaleTop(), s.ScaleWidth(), s.ScaleHeight());
    }
    Pic->update();
    PaTit->SetCaption(IdadeAtlas(meses));
}

void FchTra1::Hsc_Change() { UpdImagens(); }

// Stops at both ends instead of wrapping round. Drawing follows from the bar's Change, so nothing
// is redrawn here.
void FchTra1::KeySeta(int passo) {
    if (lista_.Qtd < 1) return;
    Hsc->setValue(LimInt(1, static_cast<int16_t>(Hsc->value() + passo), lista_.Qtd));
}

void FchTra1::Form_KeyDown(int& keyCode, int& shift) {
    if (TeclaUtil(keyCode, shift, {.Esc = [this] { Ok_Click(); }, .Calculadora = false})) return;
    // Shift state and key in one number: 37 and 39 are the plain arrows, while Shift with the left
    // one gives 1037 and passes through. A keyCode of 0 is the Visual Basic sign for a key already
    // used.
    switch (shift * 1000 + keyCode) {
    case 37:
        KeySeta(-1);
        keyCode = 0;
        break;
    case 39:
        KeySeta(1);
        keyCode = 0;
        break;
    default: break;
    }
}

void FchTra1::Ok_Click() {
    // Without the patient's atlas there is no age to give.
    if (naoLido_) {
        Ca_Click();
        return;
    }
    const int v = Hsc->value();
    // The answer is an age in months, not a position; an empty atlas answers 0, which
    // EditIdadeEsquelet does not store.
    ParmInt[1] = (v >= 1 && v <= lista_.Qtd) ? lista_.MesesAtlas[v] : int16_t{0};
    Resposta = "OK";
    Form_Unload();
    accept();
}

void FchTra1::Ca_Click() {
    Resposta = "";
    Form_Unload();
    // The base version must be named: this window's own reject() calls Ca_Click, so a plain call
    // would recurse without end.
    QDialog::reject();
}

// Esc is OK here; the platform's close is Cancel.
void FchTra1::reject() { Ca_Click(); }

void FchTra1::Aj_Click() {}

void FchTra1::Im_Click() {
    // The birth date heads the page: a record that cannot be read prints nothing (said).
    RegCad reg;
    if (!LerRegCadDito(RCadPac, reg)) return;
    if (!EscolherSaida(TradTxtFrm(U("Idade Esquelética")), "I")) return;
    for (auto& c : RelColunas) c.clear();
    RelColunas[1] = "A100";
    IniciarRelat(1, "", "", "", 0, 0);
    float L = 0, R = 0, T = 0, B = 0, esq = 0, topo = 0, larg = 0, base = 0;
    GetMargens(L, R, T, B);
    GetAreaCorpo(esq, topo, larg, base);
    InclLinhaTit(StrData(DiaDeData(Agora().date())), U("LAUDO DE IDADE ESQUELÉTICA"), U("[NºPágina]"));
    SublinharTit();
    NovaPagina(false);
    InclLinhaTit(TradTxtFrm("Nome:") + " " + RTrimBr(NomePac), "",
                 TradTxtFrm("Data Nasc:") + " " + StrData(reg.DatN) + U("   [NºPágina]"));
    SublinharTit();

    Surface& p = Printer();
    // The picture is image A of the exam the atlas was opened from.
    Picbuf foto;
    int32_t slot = -1;
    // 567 twips make a centimetre. The body area comes in twips and is divided down, while the
    // margins L and T are used as centimetres already.
    const double A = (larg - esq) / 567.0;
    const double y0 = topo / 567.0 + 1;
    // These values hold when there is no picture: W is 0 and dx half the width, so the formula for
    // xc further down centres the text on the body.
    double W = 0, H = 0, k = 1, dx = A / 2;
    if (ExameImpresso > 0) {
        foto.Filename = GetArqImgExame(1, ExameImpresso, slot);
        foto.ImageFormat = 0;
        if (foto.Load() && foto.Width() > 0 && foto.Height() > 0 && A > 0) {
            W = foto.Width();
            H = foto.Height();
            // Pixels per centimetre, the larger of two ratios, so the whole image fits in A by 15
            // cm undistorted. An image of 1500 by 3000 on A = 18 gives 83.3 and 200; k = 200
            // prints it 7.5 by 15 cm with dx = 5.25.
            k = std::max(W / A, H / 15.0);
            dx = (A - W / k) / 2;
            foto.PrintLeft = CLng((L + dx) * 567 / PrnTwipsX);
            foto.PrintTop = CLng((T + y0) * 567 / PrnTwipsY);
            foto.PrintWidth = CLng((W / k) * 567 / PrnTwipsX);
            foto.PrintHeight = CLng((H / k) * 567 / PrnTwipsY);
            p.Print(QString());
            foto.PrintContents(p);
        }
    }
    const int v = Hsc->value();
    const int meses = (v >= 1 && v <= lista_.Qtd) ? lista_.MesesAtlas[v] : 0;
    const QString sexo = CodSexo.mid(std::max(0, static_cast<int>(reg.Sexo)), 1);
    // The skeletal age is worded as the age on a made-up date, birth plus the atlas months, so
    // both ages pass through CalcIdadeTxt and read alike.
    const QString linhas[3] = {
        TradTxtFrm("Sexo: ") + sexo,
        TradTxtFrm(U("Idade Cronológica: ")) + CalcIdadeTxt(reg.DatN, dataExame_, 1),
        TradTxtFrm(U("Idade Esquelética: ")) + CalcIdadeTxt(reg.DatN, SomarMeses(reg.DatN, meses), 1)};
    // Centred under the picture, in twips.
    const double xc = (L + dx + (W * 0.5) / k) * 567;
    for (int i = 1; i <= 3; ++i) {
        const double y = (T + y0 + H / k + 0.8 + 0.5 * i) * 567;
        p.SetCurrentX(xc - p.TextWidth(linhas[i - 1]) / 2);
        p.SetCurrentY(y);
        p.Print(linhas[i - 1]);
    }
    NovaPagina(false);
    FecharRelat();
    CursorPadrao();
}

}  // namespace lumeno

// --- The tracing window's side -------------------------------------------------------------

namespace lumeno {

bool FchTra::AnaliseGreulishPyle() {
    // Known by the analysis' code, not its title, so a translated table finds it too.
    if (est_.TipoAtual != 4) return false;
    const DefAnalise* a = AnaliseAtual();
    return a != nullptr && a->Codigo.trimmed().compare("GREULISH", Qt::CaseInsensitive) == 0;
}

void FchTra::EditIdadeEsquelet() {
    if (!CbAna->Tag.isEmpty()) return;
    if (est_.NumExameAtual < 1 || est_.NumExameAtual > kExamesPorTipo) return;
    std::array<int16_t, kIdadesPorReg + 1> idades{};
    const QString iep = DirDados + "ZUVID.IEP";
    auto falhou = [&](int32_t e) {
        MsgLin[1] = MsgErroVB(e);
        MsgLin[2] = iep;
        Msg("3", 2, "OK");
    };
    // All the patient's ages are read and later written back together, so changing one exam's
    // entry keeps the others.
    if (const int32_t e = LerIdadeEsquelet(RCadPac, idades); e != 0) {
        falhou(e);
        return;
    }
    ParmInt[1] = idades[est_.NumExameAtual];
    ParmLng[2] = est_.Tra.DataExame;
    std::unique_ptr<QDialog> w = CriarJanela("FchTra1", this);
    auto* atlas = dynamic_cast<FchTra1*>(w.get());
    if (atlas == nullptr) return;
    // The report wants the slot among all 25, whereas idades goes by the exam's number within its
    // type: exam 2 of type 4 is slot 17.
    atlas->ExameImpresso = est_.IndExameAtual;
    // Taken now because w.reset() destroys the atlas and leaves this pointer dangling.
    const bool vazio = atlas->Lista().Qtd == 0;
    // Cleared so that an OK left over from an earlier dialog is not taken for this one's.
    Resposta.clear();
    AbrirModal(*w);
    w.reset();
    if (Resposta != "OK") return;
    // An empty atlas has no age to give, and a consult-only window stores nothing.
    if (vazio || FrmEditavel == 0) return;
    idades[est_.NumExameAtual] = ParmInt[1];
    if (const int32_t e = GrvIdadeEsquelet(RCadPac, idades); e != 0) falhou(e);
}

}  // namespace lumeno
