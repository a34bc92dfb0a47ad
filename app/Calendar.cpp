/*
 * Shows one month as a 6 by 7 grid of days and answers the day double-clicked through shared
 * globals. The combo CbMes holds the current month: its entry index counts months from January
 * 1980, and the scroll bar and the previous and next buttons work by changing that index. A change
 * of index runs DrawMes, which asks MontarGradeMes for the captions and paints them into the 42
 * cells. The caller sets ParmInt[1] before construction, since Form_Load reads it there, and
 * afterwards reads Resposta, then ParmInt and ParmStr when it is "OK".
 */
#include "app/Calendar.h"

#include <QFrame>
#include <QScrollBar>

#include "base/clock.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/translation.h"
#include "base/words.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/utils.h"
#include "report/engine/relat.h"
#include "report/windows/form_print.h"

namespace lumeno {
namespace {

// DrawMes finds the cell that was today's by comparing its text colour with this one, so the other
// cells must not use it.
const QColor kAzulHoje(0x00, 0x00, 0xC0);  // &HC00000
const QColor kVermelho(0xFF, 0x00, 0x00);
const QColor kPreto(0x00, 0x00, 0x00);
constexpr double kTamHoje = 13.5;
constexpr double kTamDia = 9.75;

// The abbreviation tables are used from element 1, so element 0 is dropped and month m sits at
// position m - 1 of the list.
QStringList MesAbrevLista() { return QStringList(MesAbrev.begin() + 1, MesAbrev.end()); }
QStringList DiaSemAbrevLista() { return QStringList(DiaSemAbrev.begin() + 1, DiaSemAbrev.end()); }

void SetCorTexto(QLabel* l, const QColor& c) { SetCorLegenda(*l, {QPalette::WindowText}, c); }

}  // namespace

// Works from the index alone and touches no window. Index 530 gives month 530 % 12 + 1 = 3 and
// year 530 / 12 + 1980 = 2024. The index must not be negative.
GradeMes MontarGradeMes(int indice, const QDate& hoje) {
    GradeMes g;
    const int mes = indice % 12 + 1;
    const int ano = indice / 12 + kCalAnoIni;
    const QDate primeiro(ano, mes, 1);
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0, so the week starts
    // there.
    const int w = primeiro.dayOfWeek() % 7 + 1;  // 1 Sunday .. 7 Saturday
    const int n = primeiro.daysInMonth();
    // Day 1 lands in column w - 1. January 1980 began on a Tuesday, so w is 3 and day 1 goes to
    // cell 2. The furthest cell is 7 - 2 + 31 = 36, inside the 42; cells without a day keep an
    // empty caption.
    for (int d = 1; d <= n; ++d) g.Cel[w - 2 + d] = QString::number(d).rightJustified(2, '0');
    if (hoje.isValid() && hoje.year() == ano && hoje.month() == mes) g.Hoje = w - 2 + hoje.day();
    return g;
}

Calendar::Calendar(QWidget* parent) : Form("Calendar", parent) {
    BorderStyle = 3;
    SetCaption(QString::fromUtf8("Calendário"));
    // The customised hints leave a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(5805), Px(4830));

    Label* lbHoje = Novo<Label>("LbHoje");
    lbHoje->SetCaption("Data Atual");
    lbHoje->Move(120, 60, 1350, 240);
    CntHoje = Novo<Label>("CntHoje");
    CntHoje->setFrameShape(QFrame::Panel);
    CntHoje->setFrameShadow(QFrame::Sunken);
    CntHoje->Move(120, 300, 1500, 330);

    Label* lbMes = Novo<Label>("LbMes");
    lbMes->SetCaption(QString::fromUtf8("Mês / Ano"));
    lbMes->Move(1800, 60, 1500, 240);
    CbMes = Novo<ComboBox>("CbMes");
    CbMes->setEditable(false);
    CbMes->Move(1800, 300, 1950, 330);
    SpAno = new QScrollBar(Qt::Vertical, this);
    SpAno->setObjectName("SpAno");
    SpAno->setGeometry(Px(3780), Px(270), 16, 26);

    frGrade_ = new QFrame(this);
    frGrade_->setGeometry(4, 48, 7 * Px(600) + 8, 6 * Px(600) + Px(600) / 2 + 24);

    // The right-hand column starts 6 pixels past the grid's edge, so a change of cell pitch moves
    // the buttons and the hint along with it.
    const int xb = frGrade_->geometry().right() + 6;
    FrMes = Novo<Frame>("FrMes");
    FrMes->SetCaption(QString::fromUtf8("Mês"));
    FrMes->setGeometry(xb, 48, 90, 80);
    Ant = Novo<CommandButton>("Ant", -1, FrMes);
    Ant->SetCaption("&Anterior");
    Ant->setGeometry(6, 18, 78, 24);
    Prox = Novo<CommandButton>("Prox", -1, FrMes);
    Prox->SetCaption(QString::fromUtf8("Pró&ximo"));
    Prox->setGeometry(6, 48, 78, 24);

    Ok = Novo<CommandButton>("Ok");
    Ok->SetCaption("OK");
    Ok->setGeometry(xb, 136, 90, 26);
    Im = Novo<CommandButton>("Im");
    Im->SetCaption("Im&primir");
    Im->setGeometry(xb, 166, 90, 26);
    Aj = Novo<CommandButton>("Aj");
    Aj->SetCaption("Ajuda");
    Aj->setGeometry(xb, 196, 90, 26);

    FrMens = Novo<Frame>("FrMens");
    // Position and size add up to width() - 4 and height() - 4, which leaves a 4-pixel margin at
    // the right and the bottom.
    FrMens->setGeometry(xb - 4, 226, width() - xb, height() - 230);
    Label10 = Novo<Label>("Label10", -1, FrMens);
    Label10->SetCaption(QString::fromUtf8("Dê um Duplo Click sobre o dia desejado para selecioná-lo."));
    Label10->setWordWrap(true);
    Label10->setGeometry(4, 4, FrMens->width() - 8, FrMens->height() - 8);

    Ant->Click = [this] { Ant_Click(); };
    Prox->Click = [this] { Prox_Click(); };
    Ok->Click = [this] { Ok_Click(); };
    Im->Click = [this] { Im_Click(); };
    Aj->Click = [this] { Aj_Click(); };

    // Comes last because it uses the controls created above.
    Form_Load();
}

void Calendar::Form_Load() {
    // Any value but 0 shows the double-click hint. It is kept in modo_ because Diam_DblClick later
    // reuses ParmInt[1] for the year.
    modo_ = ParmInt[1];
    FrMens->setVisible(modo_ != 0);
    InitForm(*this);

    // The grid is built after InitForm, so its labels are not there for the set-up to treat;
    // MontarGrade gives them font, colour and translation itself.
    MontarGrade();

    const QStringList meses = MesAbrevLista();
    // Adding the first entry to an empty combo makes it current and would signal a change. The
    // entries must run month by month without gaps, because an entry's position is its IndiceMes
    // value.
    CbMes->blockSignals(true);
    for (int ano = kCalAnoIni; ano <= kCalAnoFim; ++ano)
        for (int m = 1; m <= 12; ++m) CbMes->addItem(meses.value(m - 1) + ' ' + QString::number(ano));
    CbMes->blockSignals(false);
    SpAno->setRange(0, kCalQtdMeses - 1);
    SpAno->setSingleStep(1);
    SpAno->setPageStep(1);

    const QDate hoje = Agora().date();
    CntHoje->setText(StrData(DiaDeData(hoje)));

    // Connected only after the list is filled. The combo and the scroll bar update each other, and
    // the loop ends because both sides compare values before setting.
    connect(CbMes, &QComboBox::currentIndexChanged, this, [this](int) { DrawMes(); });
    // The spin button's up arrow goes back a month, its down arrow forward.
    connect(SpAno, &QScrollBar::valueChanged, this, [this](int v) {
        if (v != CbMes->currentIndex()) CbMes->setCurrentIndex(v);
    });

    int idx = IndiceMes(hoje.year(), hoje.month());
    // A system date outside 1980 to 2050 opens the calendar at January 1980.
    if (idx < 0 || idx >= kCalQtdMeses) idx = 0;
    CbMes->setCurrentIndex(idx);
    // Needed when idx is 0: the combo already stands there after filling, so setCurrentIndex
    // signals nothing and the grid would stay blank.
    DrawMes();
}

void Calendar::MontarGrade() {
    // Children created under a hidden frame appear together with it at the show() below.
    frGrade_->hide();
    const QStringList dias = DiaSemAbrevLista();
    QFont fCab = font();
    fCab.setPointSizeF(kTamDia);
    fCab.setBold(true);
    for (int c = 0; c < 7; ++c) {
        Label* l = Novo<Label>("CntDiaSem", c, frGrade_);
        // The Sunday heading is a caption of the window's own, translated as the set-up translates them.
        l->SetCaption(c == 0 ? TraduzirCaption("CntDiaSem", "Dom") : dias.value(c));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(fCab);
        l->setGeometry(4 + c * Px(600), 2, Px(500), 18);
        SetCorTexto(l, c == 0 ? kVermelho : kPreto);
        CntDiaSem[c] = l;
    }
    QFont fDia = font();
    fDia.setPointSizeF(kTamDia);
    for (int k = 0; k < 42; ++k) {
        Panel* l = Novo<Panel>("Diam", k, frGrade_);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setFont(fDia);
        l->setGeometry(4 + (k % 7) * Px(600), 22 + (k / 7) * Px(600), Px(500), Px(500));
        SetCorTexto(l, k % 7 == 0 ? kVermelho : kPreto);
        // A double-click reaches the window through eventFilter, which looks the label up in Diam.
        l->installEventFilter(this);
        Diam[k] = l;
    }
    frGrade_->show();
}

int Calendar::Indice() const { return CbMes->currentIndex(); }

bool Calendar::CelulaHoje(int k) const { return Diam[k]->property("Estilo3D").toInt() == 1; }

// Repaints the 42 cells for the current entry. The date is read anew at each call, so today's mark
// follows a change of day while the window is open.
void Calendar::DrawMes() {
    const int idx = Indice();
    if (idx < 0) return;
    if (SpAno->value() != idx) SpAno->setValue(idx);
    const GradeMes g = MontarGradeMes(idx, Agora().date());
    // The normal size is taken from the Sunday heading, so the cells follow whatever font that
    // label has.
    const double tamNormal = CntDiaSem[0]->font().pointSizeF();
    for (int k = 0; k < 42; ++k) {
        Panel* l = Diam[k];
        l->setText(g.Cel[k]);
        QFont f = l->font();
        if (k == g.Hoje) {
            SetCorTexto(l, kAzulHoje);
            f.setPointSizeF(kTamHoje);
            // This property is the record of which cell is drawn as today's; CelulaHoje reads it,
            // and the branch below uses it to undo the raised frame.
            l->setProperty("Estilo3D", 1);
            l->setFrameShadow(QFrame::Raised);
        } else {
            // Only a cell that was today's gets its colour back, red in the Sunday column and
            // black elsewhere.
            if (l->palette().color(QPalette::WindowText) == kAzulHoje)
                SetCorTexto(l, k % 7 == 0 ? kVermelho : kPreto);
            if (l->property("Estilo3D").toInt() == 1) {
                l->setProperty("Estilo3D", 0);
                l->setFrameShadow(QFrame::Sunken);
            }
            f.setPointSizeF(tamNormal);
        }
        l->setFont(f);
    }
}

void Calendar::Ant_Click() {
    if (Indice() > 0) CbMes->setCurrentIndex(Indice() - 1);
}

void Calendar::Prox_Click() {
    if (Indice() < CbMes->count() - 1) CbMes->setCurrentIndex(Indice() + 1);
}

// OK closes without choosing a day: the answer is empty and the result is a rejection. Only a
// double-click on a day answers "OK".
void Calendar::Ok_Click() {
    Resposta = "";
    reject();
}

void Calendar::Aj_Click() { AjudaForm(0); }

void Calendar::Im_Click() {
    // The hint is taken off the window before ImprForm receives it, and comes back afterwards only
    // if the mode asks for it.
    FrMens->hide();
    ImprForm(*this, QString());
    FecharRelat();
    FrMens->setVisible(modo_ != 0);
}

void Calendar::Diam_DblClick(int k) {
    // An empty cell has no day: answering day 0 would make the caller build the
    // last day of the month before.
    const int dia = Diam[k]->text().toInt();
    if (dia <= 0) return;
    const int idx = Indice();
    const int mes = idx % 12 + 1;
    const int ano = idx / 12 + kCalAnoIni;
    // Months become letters, 1 to 'A' (65) through 12 to 'L' (76).
    const QChar letra(mes + 64);
    ParmInt[0] = static_cast<int16_t>(dia);
    ParmInt[1] = static_cast<int16_t>(ano % 100);
    ParmStr[0] = QString(letra);
    // Year without padding, then the month letter: March 2024 gives "24C", March 2005 gives "5C".
    // Two digits are enough, as 1980 to 2050 spans fewer than a hundred years.
    ParmStr[1] = (QString::number(ano % 100) + letra).toUpper();
    ParmStr[2] = MesAbrevLista().value(mes - 1);
    Resposta = "OK";
    accept();
}

bool Calendar::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() == QEvent::MouseButtonDblClick) {
        for (int k = 0; k < 42; ++k)
            if (obj == Diam[k]) {
                Diam_DblClick(k);
                // The event is consumed here, so the label does not handle the double-click as
                // well.
                return true;
            }
    }
    return QDialog::eventFilter(obj, ev);
}

void Calendar::Form_KeyDown(int& keyCode, int& shift) {
    // The actions are matched by position: close, help, print.
    TeclaUtil(keyCode, shift, {[this] { Ok_Click(); }, [this] { Aj_Click(); }, [this] { Im_Click(); }});
}

void Calendar::Form_KeyPress(int& keyAscii) { EnterProxCampo(*this, keyAscii); }

void Calendar::showEvent(QShowEvent* ev) {
    QDialog::showEvent(ev);
    Form_Activate();
}

void Calendar::Form_Activate() { FrMens->setVisible(modo_ != 0); }

}  // namespace lumeno
