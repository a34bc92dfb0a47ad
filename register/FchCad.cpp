/*
 * Shows one register record as a dialog of text boxes and lists, and hands the edited record on
 * for saving when the dialog closes. The constructor builds the widgets with Montar; Form_Load
 * then fills the lists from the configuration and calls LerFicha, which copies the record into the
 * controls. Ok_Click goes the other way: CopiarControles writes the controls back to est_.reg, and
 * the result of SalvarFicha decides whether the card may close. The index of a text box ties the
 * parts together, since CamposFicha, CampoTexto, CampoData, Txt and Lb are keyed by it.
 */
#include "register/FchCad.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dates.h"
#include "base/file_access.h"
#include "base/msg.h"
#include "base/text.h"
#include "platform/picbuf.h"
#include "register/free_numbers.h"
#include "register/patient_file.h"
#include "report/picture_print.h"
#include "shell/fchcnf.h"
#include "shell/globals.h"
#include "shell/hooks.h"
#include "shell/words.h"

namespace lumeno {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

bool EhData(int idx) { return idx == 4 || (idx >= 33 && idx <= 37); }

// The field a text box edits.
QString* CampoTexto(RegCad& r, int idx) {
    // The pointer leads into r, so one table serves both directions: LerFicha reads through it and
    // CopiarControles writes through it. Box 1 (the number) and the date boxes end at null and are
    // handled apart.
    switch (idx) {
    case 2: return &r.NomC;  case 3: return &r.Sobr;  case 7: return &r.RePg;  case 8: return &r.OcuC;
    case 9: return &r.NCpf;  case 10: return &r.NrRg; case 11: return &r.Empr; case 12: return &r.NomP;
    case 13: return &r.OcuP; case 14: return &r.NomM; case 15: return &r.OcuM; case 16: return &r.EndR;
    case 17: return &r.MunR; case 18: return &r.EstR; case 19: return &r.CepR; case 20: return &r.EndC;
    case 21: return &r.MunC; case 22: return &r.EstC; case 23: return &r.CepC; case 24: return &r.FnR1;
    case 25: return &r.Cel1; case 26: return &r.FnC1; case 27: return &r.Ram1; case 28: return &r.FnR2;
    case 29: return &r.Cel2; case 30: return &r.FnC2; case 31: return &r.Ram2; case 43: return &r.Obs1;
    case 44: return &r.Obs2; case 45: return &r.Obs3; case 46: return &r.Obs4; case 47: return &r.Emal;
    case 48: return &r.CodC; case 49: return &r.CodP;
    default: return nullptr;
    }
}

int32_t* CampoData(RegCad& r, int idx) {
    // Same contract as CampoTexto, for dates held as int32_t. No index is in both tables, so a box
    // is either text or date.
    switch (idx) {
    case 4: return &r.DatN;  case 33: return &r.Dat1; case 34: return &r.DatC;
    case 35: return &r.DatZ; case 36: return &r.DatU; case 37: return &r.DatR;
    default: return nullptr;
    }
}

// The width a mask tag lets a box take ("A38" 38, "A2" 2).
int LargMask(const QString& mask) { return mask.mid(1).toInt(); }

// Selects the item equal to the text, trailing blanks and case ignored; -1 when none.
void SelCombo(QComboBox* cb, const QString& txt) {
    const QString alvo = RTrimBr(txt).toUpper();
    for (int i = 0; i < cb->count(); ++i)
        if (RTrimBr(cb->itemText(i)).toUpper() == alvo) {
            cb->setCurrentIndex(i);
            return;
        }
    cb->setCurrentIndex(-1);
}

}  // namespace

// Built on the first call and shared afterwards. Its order is not the screen order, because Montar
// looks entries up by index. A new field also needs a case in CampoTexto or CampoData, or its box
// is neither filled nor copied back.
const std::vector<CampoFicha>& CamposFicha() {
    static const std::vector<CampoFicha> c = {
        {1, "N05", "Nº do Cadastro"}, {2, "A38", "Nome do Paciente"}, {3, "A20", "Sobrenome"},
        {4, "D10", "Data Nascimento"}, {7, "A33", "Responsável Pagamento"}, {8, "A15", "Ocupação"},
        {9, "P15", "CPF"}, {10, "A15", "RG"}, {11, "A15", "Empresa a que pertence"},
        {12, "A33", "Nome Pai"}, {13, "A15", "Ocupação Pai"}, {14, "A33", "Nome Mãe"},
        {15, "A15", "Ocupação Mãe"}, {48, "A22", "Código Paciente"}, {49, "A22", "Código do Pai/Titular"},
        {16, "A38", "End.R."}, {17, "A25", "Cidade"}, {18, "A2", "UF"}, {19, "A9", "CEP"},
        {20, "A38", "End.C."}, {21, "A25", "Cidade"}, {22, "A2", "UF"}, {23, "A9", "CEP"},
        {24, "A13", "Fone Resid.1"}, {25, "A13", "Fone Celular"}, {26, "A13", "Fone Comercial.1"},
        {27, "A5", "Ramal"}, {28, "A13", "Fone Resid.2"}, {29, "A13", "FAX / Modem"},
        {30, "A13", "Fone Comercial.2"}, {31, "A5", "Ramal"}, {47, "A40", "e-mail"},
        {33, "D10", "1ª Consulta"}, {34, "D10", "Colocação"}, {35, "D10", "Retirada"},
        {36, "D10", "Última"}, {37, "D10", "Retorno"}, {43, "A40", "^Observação1"},
        {44, "A20", "^Observação2"}, {45, "A30", "^Observação3"}, {46, "A30", "^Observação4"},
    };
    return c;
}

FchCad::FchCad(QWidget* pai) : QDialog(pai) {
    setObjectName("FchCad");
    setWindowTitle("Ficha de Cadastro");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Integer division: 788 by 542 pixels.
    setFixedSize(11820 / 15, 8130 / 15);
    QFont f("Courier New", 9);
    setFont(f);
    Montar();
    Form_Load();
}

// Gives back the hold on a proposed number, whichever way the card closes. The number passed is
// the one now in est_.reg, which CopiarControles may have changed since the proposal.
FchCad::~FchCad() { LiberarProxNrCad(est_, est_.reg.NrCd); }

void FchCad::Montar() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    auto* topo = new QHBoxLayout;
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(4);
    grade->setVerticalSpacing(1);
    topo->addLayout(grade, 1);
    raiz->addLayout(topo);
    int linha = 0, col = 0;
    // Places a label and its control in a grid of 8 columns and wraps when the pair does not fit.
    // At column 4 a control of span 3 still fits (4 + 1 + 3 = 8); at column 6 it would need 10, so
    // it starts the next row.
    auto proxima = [&](QWidget* rot, QWidget* ctl, int span = 1) {
        if (col + 1 + span > 8) {
            ++linha;
            col = 0;
        }
        grade->addWidget(rot, linha, col++);
        grade->addWidget(ctl, linha, col, 1, span);
        col += span;
    };
    // Advances only when the row already holds something, so a call at the start of a row leaves
    // no blank row.
    auto novaLinha = [&] {
        if (col > 0) ++linha;
        col = 0;
    };
    // Makes the box and label of one table entry and files both under its index. The event filter
    // is needed for the date handling on FocusOut. More than 25 characters take 3 columns: "A25"
    // stays at 1, "A33" gets 3.
    auto caixa = [&](const CampoFicha& c) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("Txt%1").arg(c.idx));
        t->setProperty("MaskTag", QString::fromLatin1(c.mask));
        t->setMaxLength(LargMask(c.mask));
        t->installEventFilter(this);
        Txt[c.idx] = t;
        auto* l = new QLabel(U(c.rotulo), this);
        Lb[c.idx] = l;
        const int span = LargMask(c.mask) > 25 ? 3 : 1;
        proxima(l, t, span);
    };
    auto lista = [&](const char* rot, QLabel*& lb) {
        auto* cb = new QComboBox(this);
        lb = new QLabel(U(rot), this);
        proxima(lb, cb);
        return cb;
    };
    const auto& campos = CamposFicha();
    auto achar = [&](int idx) -> const CampoFicha& {
        for (const auto& c : campos)
            if (c.idx == idx) return c;
        // An index missing from the table falls back to the first entry, which would build a
        // second box 1 and replace Txt[1]; keep the lists below in step with CamposFicha.
        return campos.front();
    };
    for (int i : {1, 2, 3, 4}) caixa(achar(i));
    LbIdad = new QLabel(U("Idade"), this);
    CntPaIdade = new QLabel(this);
    CntPaIdade->setObjectName("CntPaIdade");
    CntPaIdade->setFrameShape(QFrame::Panel);
    CntPaIdade->setFrameShadow(QFrame::Sunken);
    proxima(LbIdad, CntPaIdade, 3);
    Sexo = lista("Sexo", LbSexo);
    ECiv = lista("Estado Civil", LbECiv);
    Situ = lista("Situação", LbSitu);
    LbTrat = new QLabel(U("Tempo Tratam."), this);
    CntPaTpTra = new QLabel(this);
    CntPaTpTra->setObjectName("CntPaTpTra");
    CntPaTpTra->setFrameShape(QFrame::Panel);
    CntPaTpTra->setFrameShadow(QFrame::Sunken);
    proxima(LbTrat, CntPaTpTra);
    novaLinha();
    for (int i : {7, 8, 9, 10, 11, 12, 13, 14, 15, 48, 49}) caixa(achar(i));
    novaLinha();
    for (int i : {16, 17, 18, 19}) caixa(achar(i));
    novaLinha();
    for (int i : {20, 21, 22, 23}) caixa(achar(i));
    novaLinha();
    for (int i : {24, 25, 26, 27}) caixa(achar(i));
    novaLinha();
    for (int i : {28, 29, 30, 31}) caixa(achar(i));
    novaLinha();
    caixa(achar(47));
    CbCarta = new QComboBox(this);
    proxima(new QLabel(U("Escolher Carta"), this), CbCarta);
    ImCarta = new QPushButton(U("Imprimir Carta"), this);
    EMail = new QPushButton(U("Enviar E-Mail"), this);
    // The buttons bypass proxima because they have no label. The e-mail box ends at column 3 and
    // the letter list at 5, so they take columns 6 and 7 of the same row.
    grade->addWidget(ImCarta, linha, col++);
    grade->addWidget(EMail, linha, col++);
    novaLinha();
    // Numbered from 1 like FchCnf.Status; element 0 of both arrays stays null and must not be
    // used.
    for (int k = 1; k <= 8; ++k) {
        CbStt[k] = new QComboBox(this);
        CbStt[k]->setObjectName(QStringLiteral("CbStt%1").arg(k));
        LbStt[k] = new QLabel(QStringLiteral("^Status-%1").arg(k), this);
        if (k == 5) novaLinha();
        proxima(LbStt[k], CbStt[k]);
    }
    novaLinha();
    for (int i : {33, 34, 35, 36, 37}) caixa(achar(i));
    novaLinha();
    for (int i : {43, 44, 45, 46}) {
        caixa(achar(i));
        // A second pointer to the same label, renumbered so that 43..46 become 1..4, the numbering
        // of FchCnf.RotuloObs.
        LbObs[i - 42] = Lb[i];
        if (i == 44) novaLinha();
    }
    // Photo at the top right.
    auto* painel = new QWidget(this);
    painel->setFixedSize(120, 150);
    Foto = new Picbuf(painel);
    Foto->setObjectName("Foto");
    Foto->setGeometry(0, 0, 120, 150);
    Foto->AutoScale = true;
    Foto->BackColor = palette().color(QPalette::Window);
    Foto->installEventFilter(this);
    lSem = new QLabel("SEM", painel);
    lSem->setGeometry(0, 55, 120, 18);
    lSem->setAlignment(Qt::AlignCenter);
    lImagem = new QLabel("IMAGEM", painel);
    lImagem->setGeometry(0, 75, 120, 18);
    lImagem->setAlignment(Qt::AlignCenter);
    topo->addWidget(painel, 0, Qt::AlignTop);
    auto* botoes = new QHBoxLayout;
    auto* paView = new QLabel("Korvane", this);
    paView->setObjectName("PaView");
    paView->setFrameShape(QFrame::Panel);
    botoes->addWidget(paView, 1);
    Ok = new QPushButton("OK", this);
    Im = new QPushButton("Imprimir", this);
    Aj = new QPushButton("Ajuda", this);
    for (auto* b : {Ok, Im, Aj}) {
        // With auto-default off, Enter on one of these buttons does not press it but reaches
        // keyPressEvent, which moves the focus on.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    raiz->addStretch();
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Im, &QPushButton::clicked, this, [this] { Im_Click(); });
    connect(Aj, &QPushButton::clicked, this, [] { AjudaForm(0); });
    connect(EMail, &QPushButton::clicked, this, [] { VerifDisponivel(U("O envio de emails"), -1); });
    connect(ImCarta, &QPushButton::clicked, this,
            [] { VerifDisponivel(U("A Impressão de cartas personalizadas"), -1); });
    // Typed capitals become lower case in the e-mail box.
    connect(Txt[47], &QLineEdit::textEdited, this, [this](const QString& t) {
        const int c = Txt[47]->cursorPosition();
        Txt[47]->setText(t.toLower());
        Txt[47]->setCursorPosition(c);
    });
}

// The order matters: the configuration is read before the lists and labels that depend on it, and
// the lists are filled before LerFicha selects items in them. Without FrmEditavel the boxes and
// lists are disabled, yet the record is still shown.
void FchCad::Form_Load() {
    const bool ed = FrmEditavel != 0;
    est_.Editavel = ed;
    for (auto& [i, t] : Txt) t->setReadOnly(!ed), t->setEnabled(ed);
    for (QComboBox* cb : {Sexo, ECiv, Situ}) cb->setEnabled(ed);
    for (int k = 1; k <= 8; ++k) CbStt[k]->setEnabled(ed);
    // One item per character of the code string. The record stores the item's position, not the
    // letter, so reordering CodSexo or CodECivil would change the meaning of stored records.
    for (QChar c : CodSexo) Sexo->addItem(QString(c));
    for (QChar c : CodECivil) ECiv->addItem(QString(c));
    Lb[9]->setText(LblCPF);
    Lb[10]->setText(LblRG);
    Lb[19]->setText(LblCEP);
    Lb[23]->setText(LblCEP);
    LerFchCnf();
    Situ->clear();
    Situ->addItem("");
    for (int i = 1; i <= FchCnf.QtdSituacoes; ++i) Situ->addItem(FchCnf.Situacao[i]);
    for (int k = 1; k <= 8; ++k) {
        const CampoStatusCnf& s = FchCnf.Status[k];
        LbStt[k]->setText(s.Rotulo);
        CbStt[k]->clear();
        // The empty first item stands for "no status" and makes the list position equal to the
        // option number in FchCnf, which LerFicha and CopiarControles both rely on.
        CbStt[k]->addItem("");
        for (int j = 1; j <= s.QtdOpcoes; ++j) CbStt[k]->addItem(s.TxtOpcao[j]);
    }
    for (int i = 1; i <= 4; ++i) LbObs[i]->setText(FchCnf.RotuloObs[i]);
    CbCarta->clear();
    CbCarta->setEnabled(false);
    // Opened before LerFicha, which may need the file number to propose a free register number. A
    // failed open leaves 0 and the card goes on.
    const ArqAberto prox = AbrirArq(DirDados + "PROXNCD.LOK", "", 1, false);
    est_.NrArqProx = prox.ok ? prox.nr : 0;
    LerFicha(RCadPac);
    // Taken from the boxes after LerFicha, so these are the values as first shown. If a damaged
    // number was replaced, NrCadAnt is the proposed number and NomeAnt is empty.
    est_.NrCadAnt = Txt[1]->text().toInt();
    est_.NomeAnt = Txt[2]->text();
    est_.SobrAnt = Txt[3]->text();
    int32_t data = DataNula;
    if (FchCnf.FlagFoto) data = LerFotoPac(*Foto, 1);
    MostrarFoto(FchCnf.FlagFoto ? data : 0);
    UpdIdadePac();
    Txt[1]->selectAll();
}

// Copies the record in the slot to est_.reg and from there to the controls. CopiarControles is its
// counterpart; a field added to one belongs in the other.
void FchCad::LerFicha(int32_t slot) {
    est_.reg = LerRegCad(slot);
    RegCad& r = est_.reg;
    if (r.NrCd > kMaxNrCad) {
        // A damaged number: a free one is proposed (and held in PROXNCD.LOK).
        r.NrCd = GetProxNrCad(est_.NrArqProx);
        r.NomC.clear();
        est_.NrSubstituido = true;
    }
    Txt[1]->setText(QString::number(r.NrCd));
    // Each box matches at most one of the two tables; box 1 matches neither and was set above.
    for (auto& [i, t] : Txt) {
        if (QString* s = CampoTexto(r, i)) t->setText(RTrimBr(*s));
        if (int32_t* d = CampoData(r, i)) t->setText(StrData(*d));
    }
    // The stored position is held inside the list: with 3 items, a stored 7 shows item 2, and
    // CopiarControles would then put 2 in the record.
    Sexo->setCurrentIndex(std::clamp<int>(r.Sexo, 0, Sexo->count() - 1));
    ECiv->setCurrentIndex(std::clamp<int>(r.ECiv, 0, ECiv->count() - 1));
    SelCombo(Situ, r.Situ);
    for (int k = 1; k <= 8; ++k) {
        const CampoStatusCnf& s = FchCnf.Status[k];
        // Stays 0, the empty item, when the stored code matches no configured option. The first
        // match wins.
        int j = 0;
        for (int o = 1; o <= s.QtdOpcoes; ++o)
            if (TrimBr(s.CodOpcao[o]) == TrimBr(r.Stt[k - 1])) {
                j = o;
                break;
            }
        CbStt[k]->setCurrentIndex(j);
    }
}

// Overwrites est_.reg from the controls without checking anything; Ok_Click leaves the decision to
// SalvarFicha.
void FchCad::CopiarControles() {
    RegCad& r = est_.reg;
    // Text that is no number gives 0. The box takes 5 characters, so the narrowing cannot
    // overflow.
    r.NrCd = static_cast<int32_t>(Txt[1]->text().trimmed().toLongLong());
    for (auto& [i, t] : Txt) {
        if (QString* s = CampoTexto(r, i)) *s = t->text();
        if (int32_t* d = CampoData(r, i)) *d = ValData(t->text());
    }
    // A list without a selection reports -1, which is stored as 0.
    r.Sexo = static_cast<uint8_t>(std::max(0, Sexo->currentIndex()));
    r.ECiv = static_cast<uint8_t>(std::max(0, ECiv->currentIndex()));
    // Situ is kept as text, not as a position. A stored text that SelCombo did not find left the
    // list unselected and goes back empty.
    r.Situ = Situ->currentIndex() >= 0 ? Situ->currentText() : QString();
    for (int k = 1; k <= 8; ++k) {
        const int i = std::max(0, CbStt[k]->currentIndex());
        // The empty item is stored as two blanks, and so is a code that LerFicha could not match.
        r.Stt[k - 1] = i >= 1 ? FchCnf.Status[k].CodOpcao[i] : QString("  ");
    }
}

void FchCad::MostrarFoto(int32_t data) {
    Foto->update();
    // DataNula is taken to mean that no picture was read; the two captions then fill its place.
    const bool sem = data == DataNula;
    lSem->setVisible(sem);
    lImagem->setVisible(sem);
}

// Reads the picture again on a click, without asking FchCnf.FlagFoto as Form_Load does.
void FchCad::Foto_Click() {
    const int32_t data = LerFotoPac(*Foto, 1);
    MostrarFoto(data);
}

// Works from the box texts rather than est_.reg, so the age and the treatment time follow edits
// not yet saved.
void FchCad::UpdIdadePac() {
    CntPaIdade->setText(CalcIdadePac(0, Txt[4]->text(), -1));
    CntPaTpTra->setText(CalcTempoTrat(0, Txt[34]->text(), Txt[35]->text(), 0));
}

void FchCad::Ok_Click() {
    // A second OK or Esc after the card has been accepted must not save again.
    if (fechando_) return;
    // Moving the focus makes the box being edited lose it, so eventFilter rewrites its date before
    // CopiarControles reads it.
    Ok->setFocus();
    CopiarControles();
    const FimFicha fim = SalvarFicha(est_, RCadPac);
    // Shows the surname as it stands in est_.reg after the save, also when the card stays open.
    Txt[3]->setText(RTrimBr(est_.reg.Sobr));
    if (fim == FimFicha::Fica) return;
    fechando_ = true;
    accept();
}

// Closing the window reaches reject too, so it takes the same path as OK: there is no way out that
// skips SalvarFicha, and a result of Fica keeps the card open.
void FchCad::reject() { Ok_Click(); }

void FchCad::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (!est_.Editavel && k >= Qt::Key_F2 && k <= Qt::Key_F8) return;  // swallowed
    // Set to -1 only when Shift is the sole modifier; Ctrl+Shift gives 0.
    EnterVolta = e->modifiers() == Qt::ShiftModifier ? -1 : 0;
    switch (k) {
    case Qt::Key_Escape: Ok_Click(); return;
    case Qt::Key_F1: AjudaForm(0); return;
    case Qt::Key_F10: Im_Click(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); return;
    default: QDialog::keyPressEvent(e);
    }
}

bool FchCad::eventFilter(QObject* o, QEvent* e) {
    if (o == Foto) {
        // A double-click starts with an ordinary press, so the picture is read again before the
        // image window opens. Returning false lets Foto handle the event as well.
        if (e->type() == QEvent::MouseButtonPress) Foto_Click();
        if (e->type() == QEvent::MouseButtonDblClick && AbrirFchImg) AbrirFchImg();
        return false;
    }
    if (e->type() == QEvent::FocusOut) {
        // These are the dates UpdIdadePac reads: birth, placement and removal. The other date
        // boxes stay as typed until they are copied.
        for (int i : {4, 34, 35})
            if (o == Txt[i]) {
                const int32_t d = ValData(Txt[i]->text());
                // Text that ValData cannot read is left in the box, so the user can correct it
                // instead of losing it.
                if (d != DataNula) Txt[i]->setText(StrData(d));
                UpdIdadePac();
            }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace lumeno
