/*
 * Shows one patient record as a dialog and writes it back when the dialog closes. Montar builds
 * the controls from the table in CamposFicha, and Form_Load then fills the lists, reads the record
 * RCadPac into est_.reg and shows it. CampoTexto and CampoData tie a box index to a record field,
 * and both LerFicha and CopiarControles go through them, so loading and saving stay in step. OK
 * and Esc both end in Ok_Click, which copies the controls into est_ and lets SalvarFicha decide
 * whether the card may close. Whatever prevents a trustworthy edit turns the card to show-only
 * through HabilitarEdicao.
 */
#include "register/windows/FchCad.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "base/cursor.h"
#include "base/dates.h"
#include "base/fchcnf.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"
#include "base/words.h"
#include "images/data/image_helpers.h"
#include "kit/control_helpers.h"
#include "kit/form_registry.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/masks.h"
#include "kit/utils.h"
#include "platform/pictures/picbuf.h"
#include "register/data/free_numbers.h"
#include "register/data/patient_file.h"
#include "register/procedures/fchcnf_file.h"
#include "register/procedures/form_opening.h"
#include "register/procedures/include_patient.h"
#include "report/engine/picture_print.h"

namespace lumeno {
namespace {

// The field a text box edits.
QString* CampoTexto(RegCad& r, int idx) {
    // Box 1 and the date boxes give nullptr, so a loop over Txt can ask both this function and
    // CampoData and act on the one that answers. A new text box needs a case here, or it is
    // neither loaded nor saved.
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

// The date counterpart of CampoTexto, with no index in common. These fields hold a number that
// StrData and ValData turn into text and back.
int32_t* CampoData(RegCad& r, int idx) {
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
    // An empty text matches an empty item, so a blank situation selects the blank first entry of
    // its list.
    const QString alvo = RTrimBr(txt).toUpper();
    for (int i = 0; i < cb->count(); ++i)
        if (RTrimBr(cb->itemText(i)).toUpper() == alvo) {
            cb->setCurrentIndex(i);
            return;
        }
    // LerFicha relies on this -1 to notice a stored text that the list does not contain.
    cb->setCurrentIndex(-1);
}

}  // namespace

// Built once, on the first call. The first member is the key in Txt and the index the field
// functions switch on; the digits of the mask give both the length limit and the width, so "N05"
// allows 5 characters. The position on screen comes from the linhaDe calls in Montar, not from the
// order here.
const std::vector<CampoFicha>& CamposFicha() {
    static const std::vector<CampoFicha> c = {
        {1, "N05", "LbNrCd", "Nº do Cadastro"}, {2, "A38", "LbNomC", "Nome do Paciente"},
        {3, "A20", "LbSobr", "Sobrenome"}, {4, "D10", "LbDatN", "Data Nascimento"},
        {7, "A33", "LbRePg", "Responsável Pagamento"}, {8, "A15", "LbOcuC", "Ocupação"},
        {9, "P15", "LbCPF", "CPF"}, {10, "A15", "LbNRG", "RG"}, {11, "A15", "Label4", "Empresa a que pertence"},
        {12, "A33", "LbNomP", "Nome Pai"}, {13, "A15", "LbOcuP", "Ocupação Pai"},
        {14, "A33", "LbNomM", "Nome Mãe"}, {15, "A15", "LbOcuM", "Ocupação Mãe"},
        {48, "A22", "Label3", "Código Paciente"}, {49, "A22", "Label2", "Código do Pai/Titular"},
        {16, "A38", "LbEndR", "End.R."}, {17, "A25", "LbMunR", "Cidade"}, {18, "A2", "LbEstR", "UF"},
        {19, "A9", "LbCEP1", "CEP"}, {20, "A38", "LbEndC", "End.C."}, {21, "A25", "LbMunC", "Cidade"},
        {22, "A2", "LbEstC", "UF"}, {23, "A9", "LbCEP2", "CEP"}, {24, "A13", "LbFnR1", "Fone Resid.1"},
        {25, "A13", "LbCel1", "Fone Celular"}, {26, "A13", "LbFnC1", "Fone Comercial.1"},
        {27, "A5", "LbRam1", "Ramal"}, {28, "A13", "LbFnR2", "Fone Resid.2"}, {29, "A13", "LbCel2", "FAX / Modem"},
        {30, "A13", "LbFnC2", "Fone Comercial.2"}, {31, "A5", "LbRam2", "Ramal"}, {47, "A40", "LbEml", "e-mail"},
        {33, "D10", "LbDat1", "1ª Consulta"}, {34, "D10", "Label5", "Colocação"}, {35, "D10", "Label6", "Retirada"},
        {36, "D10", "Label7", "Última"}, {37, "D10", "LbDatR", "Retorno"}, {43, "A40", "LbObs", "^Observação1"},
        {44, "A20", "LbObs", "^Observação2"}, {45, "A30", "LbObs", "^Observação3"},
        {46, "A30", "LbObs", "^Observação4"},
    };
    return c;
}

FchCad::FchCad(QWidget* pai) : Form("FchCad", pai) {
    setWindowTitle("Ficha de Cadastro");
    // With CustomizeWindowHint and just a title there is no close button in the title bar, so the
    // card ends through OK or Esc and passes through Ok_Click.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    BorderStyle = 1;
    // Twips to pixels at 15 to one: 788 by 542.
    setFixedSize(11820 / 15, 8130 / 15);
    // Form_Load writes to the controls, so they have to exist first.
    Montar();
    Form_Load();
}

// Runs however the card was closed, with the number est_.reg holds at that moment.
FchCad::~FchCad() { LiberarProxNrCad(est_, est_.reg.NrCd); }

// The helpers below share three variables by reference: coluna, the column that receives new rows;
// linha, the row being filled; and ordem, the tab counter. The order of the calls is therefore
// both the layout and the tab order.
void FchCad::Montar() {
    // Rows of label and box pairs: the identification beside the photo, the rest below.
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(3);
    auto* topo = new QHBoxLayout;
    auto* ident = new QVBoxLayout;
    ident->setSpacing(3);
    topo->addLayout(ident, 1);
    raiz->addLayout(topo);
    QVBoxLayout* coluna = ident;
    QHBoxLayout* linha = nullptr;
    int ordem = 0;
    const QFontMetrics fm(QFont("Courier New", 9));
    // Room for n of the letter M in the measuring font, plus 10 pixels for the borders.
    auto largura = [&](int n) { return fm.horizontalAdvance(QString(n, 'M')) + 10; };
    auto novaLinha = [&] {
        // The stretch closes the previous row and keeps its boxes packed to the left.
        if (linha) linha->addStretch(1);
        linha = new QHBoxLayout;
        linha->setSpacing(4);
        coluna->addLayout(linha);
    };
    auto proxima = [&](QWidget* rot, QWidget* ctl) {
        if (!linha) novaLinha();
        if (rot) linha->addWidget(rot);
        linha->addWidget(ctl);
        linha->addSpacing(6);
    };
    auto rotulo = [&](const QString& nome, const QString& cap, int index = -1) {
        auto* l = Novo<Label>(nome, index);
        l->SetCaption(cap);
        return l;
    };
    auto caixa = [&](const CampoFicha& c) {
        // The four observation boxes share one label name and are told apart by index: box 43
        // gives label 1, box 46 label 4.
        const bool obs = c.idx >= 43 && c.idx <= 46;
        Label* l = rotulo(QString::fromLatin1(c.nomeRotulo), U(c.rotulo), obs ? c.idx - 42 : -1);
        auto* t = Novo<TextBox>("Txt", c.idx);
        t->setObjectName(QStringLiteral("Txt%1").arg(c.idx));
        t->Tag = QString::fromLatin1(c.mask);
        t->setProperty("MaskTag", t->Tag);
        t->SetMaxLength(LargMask(c.mask));
        t->TabIndex = ++ordem;
        t->installEventFilter(this);
        t->setFixedWidth(largura(LargMask(c.mask)));
        LigarCaixa(t);
        Txt[c.idx] = t;
        Lb[c.idx] = l;
        proxima(l, t);
    };
    auto lista = [&](const char* nome, const char* rot, Label*& lb, int chars) {
        lb = rotulo(QString::fromLatin1(nome), U(rot));
        // Cutting the two letters "Lb" from the label's name gives the list its own: "LbSexo"
        // becomes "Sexo".
        auto* cb = Novo<ComboBox>(QString::fromLatin1(nome).mid(2));
        cb->TabIndex = ++ordem;
        cb->setFixedWidth(largura(chars) + 20);
        proxima(lb, cb);
        return cb;
    };
    auto painel = [&](const char* nome, int chars) {
        auto* p = Novo<Panel>(QString::fromLatin1(nome));
        p->setObjectName(QString::fromLatin1(nome));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setFixedWidth(largura(chars));
        return p;
    };
    const auto& campos = CamposFicha();
    auto achar = [&](int idx) -> const CampoFicha& {
        for (const auto& c : campos)
            if (c.idx == idx) return c;
        // An index missing from the table would yield the entry of box 1 and replace Txt[1], so
        // linhaDe must be given indexes that CamposFicha lists.
        return campos.front();
    };
    auto linhaDe = [&](std::initializer_list<int> idx) {
        novaLinha();
        for (int i : idx) caixa(achar(i));
    };
    linhaDe({1, 2});
    linhaDe({3, 4});
    // No new row is opened, so the age panel lands beside the birth date.
    LbIdad = rotulo("LbIdad", U("Idade"));
    CntPaIdade = painel("CntPaIdade", 18);
    proxima(LbIdad, CntPaIdade);
    novaLinha();
    Sexo = lista("LbSexo", "Sexo", LbSexo, 1);
    ECiv = lista("LbECiv", "Estado Civil", LbECiv, 1);
    Situ = lista("LbSitu", "Situação", LbSitu, 14);
    LbTrat = rotulo("LbTrat", U("Tempo Tratam."));
    CntPaTpTra = painel("CntPaTpTra", 10);
    proxima(LbTrat, CntPaTpTra);
    linhaDe({7, 8});
    linhaDe({9, 10, 11});
    linhaDe({12, 13});
    linhaDe({14, 15});
    linhaDe({48, 49});
    // The last row beside the photo is closed by hand. Clearing linha keeps novaLinha from
    // stretching it a second time, and from here on rows go into the full-width column.
    linha->addStretch(1);
    linha = nullptr;
    coluna = raiz;
    linhaDe({16, 17, 18, 19});
    linhaDe({20, 21, 22, 23});
    linhaDe({24, 25, 26, 27});
    linhaDe({28, 29, 30, 31});
    linhaDe({47});
    CbCarta = Novo<ComboBox>("CbCarta");
    CbCarta->setFixedWidth(largura(8));
    proxima(rotulo("LbCarta", U("Escolher Carta")), CbCarta);
    ImCarta = Novo<CommandButton>("ImCarta");
    ImCarta->SetCaption(U("Imprimir Carta"));
    EMail = Novo<CommandButton>("EMail");
    EMail->SetCaption(U("Enviar E-Mail"));
    linha->addWidget(ImCarta);
    linha->addWidget(EMail);
    // The eight status lists in two rows of four, each under its caption.
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(1);
    // Same closing as above: the grid sits between two rows, and the next linhaDe has to start
    // afresh below it.
    linha->addStretch(1);
    linha = nullptr;
    raiz->addLayout(grade);
    for (int k = 1; k <= 8; ++k) {
        LbStt[k] = rotulo("LbStt", QStringLiteral("^Status-%1").arg(k), k);
        CbStt[k] = Novo<ComboBox>("CbStt", k);
        CbStt[k]->setObjectName(QStringLiteral("CbStt%1").arg(k));
        CbStt[k]->TabIndex = ++ordem;
        // Captions take rows 0 and 2, lists rows 1 and 3. For k = 6, 5 / 4 * 2 = 2 and 5 % 4 = 1:
        // caption in row 2, list in row 3, second column.
        const int r = (k - 1) / 4 * 2, c = (k - 1) % 4;
        grade->addWidget(LbStt[k], r, c);
        grade->addWidget(CbStt[k], r + 1, c);
    }
    linhaDe({33, 34, 35, 36, 37});
    linhaDe({43, 44});
    linhaDe({45, 46});
    // Second names for labels 43 to 46, through which Form_Load sets the configured captions. The
    // boxes must have been created by then.
    for (int i = 1; i <= 4; ++i) LbObs[i] = Lb[42 + i];
    linha->addStretch(1);
    // Photo at the top right, with "SEM" / "IMAGEM" over it when the patient has none.
    auto* quadro = new QFrame(this);
    quadro->setFrameShape(QFrame::Panel);
    quadro->setFrameShadow(QFrame::Sunken);
    quadro->setFixedSize(124, 154);
    Foto = new Picbuf(quadro);
    Foto->setObjectName("Foto");
    // 120 by 150 leaves a 2 pixel margin on each side of the 124 by 154 frame.
    Foto->setGeometry(2, 2, 120, 150);
    Foto->AutoScale = true;
    Foto->BackColor = palette().color(QPalette::Window);
    Foto->installEventFilter(this);
    // Moving the mouse over the boxes, the frames and the photo counts as activity.
    for (auto& [i, t] : Txt) SeguirMouse(t);
    for (QWidget* w : {static_cast<QWidget*>(CntPaIdade), static_cast<QWidget*>(CntPaTpTra),
                       static_cast<QWidget*>(quadro), static_cast<QWidget*>(Foto)})
        SeguirMouse(w);
    lSem = Novo<Label>("lSem", -1, quadro);
    lSem->SetCaption("SEM");
    lSem->setGeometry(2, 57, 120, 18);
    lSem->setAlignment(Qt::AlignCenter);
    lImagem = Novo<Label>("lImagem", -1, quadro);
    lImagem->SetCaption("IMAGEM");
    lImagem->setGeometry(2, 77, 120, 18);
    lImagem->setAlignment(Qt::AlignCenter);
    // The two labels are created after the photo and lie over it; letting the mouse through keeps
    // clicks on them reaching Foto.
    for (QWidget* w : {static_cast<QWidget*>(lSem), static_cast<QWidget*>(lImagem)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    topo->addWidget(quadro, 0, Qt::AlignTop);
    raiz->addStretch(1);
    auto* botoes = new QHBoxLayout;
    auto* paView = Novo<Panel>("PaView");
    paView->setObjectName("PaView");
    paView->SetCaption("Korvane");
    botoes->addWidget(paView, 1);
    Ok = Novo<CommandButton>("Ok");
    Ok->SetCaption("OK");
    Im = Novo<CommandButton>("Im");
    Im->SetCaption("Imprimir");
    Aj = Novo<CommandButton>("Aj");
    Aj->SetCaption("Ajuda");
    // In a dialog, Enter would press an auto-default button, while here Enter is meant to move to
    // the next field.
    for (auto* b : {Ok, Im, Aj}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Im, &QPushButton::clicked, this, [this] { Im_Click(); });
    connect(Aj, &QPushButton::clicked, this, [] { AjudaForm(0); });
    connect(EMail, &QPushButton::clicked, this, [] { VerifDisponivel(U("O envio de emails"), -1); });
    connect(ImCarta, &QPushButton::clicked, this,
            [] { VerifDisponivel(U("A Impressão de cartas personalizadas"), -1); });
}

// The masks of the text boxes; the e-mail box turns typed letters into lower case, and
// leaving a date of the panels recomputes them whatever the mask said.
void FchCad::LigarCaixa(TextBox* t) {
    const int idx = t->Index;
    t->GotFocus = [t] { MaskGotFocus(*t); };
    t->KeyPress = [t, idx](int& k) {
        // Lowered before the mask sees it, so the mask judges the character that will be entered.
        if (idx == 47 && k > 0) k = QChar(k).toLower().unicode();
        MaskKeyPress(*t, k);
    };
    t->LostFocus = [this, t, idx] {
        int16_t invalido = 0;
        MaskLostFocus(*t, invalido);
        // Runs after the mask because the panels are computed from the text it leaves in the box.
        // Box 4 feeds the age, 34 and 35 the treatment time.
        if (idx == 4 || idx == 34 || idx == 35) UpdIdadePac();
    };
}

void FchCad::Form_Load() {
    InitForm(*this);
    // The starting state; the later calls on this path can only take editing away.
    HabilitarEdicao(FrmEditavel != 0);
    // The position in the list is the code stored in the record, so an item inserted ahead of the
    // others would change the meaning of saved codes.
    for (QChar c : CodSexo) Sexo->AddItem(QString(c));
    for (QChar c : CodECivil) ECiv->AddItem(QString(c));
    // Without its record definition the card would save every situation and status code it
    // cannot list as blank: it only shows.
    if (!LerFchCnf()) HabilitarEdicao(false);
    Situ->Clear();
    // The blank takes position 0, which makes a list position equal to the 1-based index in
    // FchCnf. The status lists below follow the same rule.
    Situ->AddItem("");
    for (int i = 1; i <= FchCnf.QtdSituacoes; ++i) Situ->AddItem(FchCnf.Situacao[i]);
    for (int k = 1; k <= 8; ++k) {
        const CampoStatusCnf& s = FchCnf.Status[k];
        LbStt[k]->SetCaption(s.Rotulo);
        CbStt[k]->Clear();
        CbStt[k]->AddItem("");
        for (int j = 1; j <= s.QtdOpcoes; ++j) CbStt[k]->AddItem(s.TxtOpcao[j]);
    }
    for (int i = 1; i <= 4; ++i) LbObs[i]->SetCaption(FchCnf.RotuloObs[i]);
    CbCarta->Clear();
    CbCarta->SetEnabled(false);
    // Opened before LerFicha, which may need the file to replace a damaged number. A handle of 0
    // stands for a file that could not be opened.
    const ArqAberto prox = AbrirArq(DirDados + "PROXNCD.LOK", "", 1, false);
    est_.NrArqProx = prox.ok ? prox.nr : 0;
    LerFicha(RCadPac);
    // Remembers number, name and surname as they stood before any edit; est_ takes them along to
    // SalvarFicha. If LerFicha replaced a damaged number, this is the proposed one.
    est_.NrCadAnt = Txt[1]->Text().toInt();
    est_.NomeAnt = Txt[2]->Text();
    est_.SobrAnt = Txt[3]->Text();
    int32_t data = DataNula;
    // Runs after the record is loaded. With photos switched off in the configuration no photo is
    // read.
    if (FchCnf.FlagFoto) data = LerFotoPac(*Foto, 1);
    MostrarFoto(FchCnf.FlagFoto ? data : 0);
    UpdIdadePac();
    SelTexto(*Txt[1]);
}

// Keeps the controls and est_.Editavel in agreement; the flag also filters the function keys and
// goes to SalvarFicha. The buttons are left alone, so a show-only card can still be closed.
void FchCad::HabilitarEdicao(bool ed) {
    est_.Editavel = ed;
    for (auto& [i, t] : Txt) t->SetEnabled(ed);
    for (ComboBox* cb : {Sexo, ECiv, Situ}) cb->SetEnabled(ed);
    for (int k = 1; k <= 8; ++k) CbStt[k]->SetEnabled(ed);
}

// Expects the lists to be filled already, since it selects items in them. After a failed read it
// still goes on to fill the controls, but with editing off.
void FchCad::LerFicha(int32_t slot) {
    if (!LerRegCad(slot, est_.reg)) {
        // A record that cannot be read is not an empty one: its error, and the card only shows,
        // so that its empty fields are never saved over the patient.
        MsgArqSobras(ArqErroCad(), Err().Number);
        // Cleared once the message has used the number, so that a later check does not meet this
        // old error.
        Err().Clear();
        HabilitarEdicao(false);
    }
    RegCad& r = est_.reg;
    if (r.NrCd > kMaxNrCad) {
        // A damaged number: a free one is proposed (and held in PROXNCD.LOK); none when the
        // numbers cannot be read, told with the file.
        if (!GetProxNrCad(est_.NrArqProx, r.NrCd)) {
            MsgArqSobras(ArqErroCad(), Err().Number);
            Err().Clear();
        }
        // Done whether or not a free number was found: the name read with the damaged number is
        // dropped, and the flag records the replacement in est_.
        r.NomC.clear();
        est_.NrSubstituido = true;
    }
    // Set on its own because neither field function knows box 1.
    Txt[1]->setText(QString::number(r.NrCd));
    for (auto& [i, t] : Txt) {
        if (QString* s = CampoTexto(r, i)) t->setText(RTrimBr(*s));
        if (int32_t* d = CampoData(r, i)) t->setText(StrData(*d));
    }
    // A code beyond the list is limited to the last item: with three items, a stored 9 selects
    // position 2.
    Sexo->setCurrentIndex(std::clamp<int>(r.Sexo, 0, Sexo->count() - 1));
    ECiv->setCurrentIndex(std::clamp<int>(r.ECiv, 0, ECiv->count() - 1));
    // A stored situation or status code the record definition does not list (TZCAD.FCH missing,
    // empty or cut) is shown as it is stored, an item of its own after the list, and kept.
    SelCombo(Situ, r.Situ);
    if (Situ->currentIndex() < 0 && !RTrimBr(r.Situ).isEmpty()) {
        Situ->AddItem(RTrimBr(r.Situ));
        Situ->setCurrentIndex(Situ->count() - 1);
    }
    for (int k = 1; k <= 8; ++k) {
        const CampoStatusCnf& s = FchCnf.Status[k];
        // Position 0, the blank item, stands when nothing matches. The lists and FchCnf.Status
        // count from 1 while r.Stt counts from 0, hence k - 1.
        int j = 0;
        for (int o = 1; o <= s.QtdOpcoes; ++o)
            if (TrimBr(s.CodOpcao[o]) == TrimBr(r.Stt[k - 1])) {
                j = o;
                break;
            }
        // With five options the list holds positions 0 to 5, so the added code gets 6. Being above
        // QtdOpcoes is what marks it for CopiarControles.
        if (j == 0 && !TrimBr(r.Stt[k - 1]).isEmpty()) {
            CbStt[k]->AddItem(TrimBr(r.Stt[k - 1]));
            j = CbStt[k]->count() - 1;
        }
        CbStt[k]->setCurrentIndex(j);
    }
}

// The reverse of LerFicha: after it est_.reg holds what the card shows. Until it runs, edits exist
// just in the controls.
void FchCad::CopiarControles() {
    RegCad& r = est_.reg;
    // Text that is not a number becomes 0.
    r.NrCd = static_cast<int32_t>(Txt[1]->text().trimmed().toLongLong());
    for (auto& [i, t] : Txt) {
        if (QString* s = CampoTexto(r, i)) *s = t->text();
        if (int32_t* d = CampoData(r, i)) *d = ValData(t->text());
    }
    // A list with nothing selected reports -1, which is saved as 0.
    r.Sexo = static_cast<uint8_t>(std::max(0, Sexo->currentIndex()));
    r.ECiv = static_cast<uint8_t>(std::max(0, ECiv->currentIndex()));
    // Saved by text rather than by position, so a situation added by LerFicha because it was not
    // listed goes back unchanged.
    r.Situ = Situ->currentIndex() >= 0 ? Situ->currentText() : QString();
    for (int k = 1; k <= 8; ++k) {
        const int i = std::max(0, CbStt[k]->currentIndex());
        // The item past the list is the stored code, kept as it is.
        if (i > FchCnf.Status[k].QtdOpcoes) continue;
        // The blank item is stored as two spaces.
        r.Stt[k - 1] = i >= 1 ? FchCnf.Status[k].CodOpcao[i] : QString("  ");
    }
}

// The date serves just to tell whether there is a photo: DataNula brings up the two labels over
// the frame, any other value hides them.
void FchCad::MostrarFoto(int32_t data) {
    AjustImagem(*Foto);
    Foto->update();
    const bool sem = data == DataNula;
    lSem->setVisible(sem);
    lImagem->setVisible(sem);
}

void FchCad::Foto_Click() {
    const Ampulheta ampulheta;
    MostrarFoto(LerFotoPac(*Foto, 1));
}

// The first press has normally loaded the photo and set cliqueFoto_, so it is not read again here.
// The flag is cleared for the next double-click.
void FchCad::Foto_DblClick() {
    // The click of a double-click loads the photo first.
    if (!cliqueFoto_) Foto_Click();
    cliqueFoto_ = false;
    Foto->setCursor(Qt::WaitCursor);
    FrmOpenFicha("FchImg", "FchImg", this);
    Foto->unsetCursor();
}

// Works from the text in the boxes, not from est_.reg, so dates not yet saved count at once.
void FchCad::UpdIdadePac() {
    CntPaIdade->SetCaption(CalcIdadePac(0, Txt[4]->Text(), -1));
    CntPaTpTra->SetCaption(CalcTempoTrat(0, Txt[34]->Text(), Txt[35]->Text(), 0));
}

void FchCad::Ok_Click() {
    // Once the card has begun to close, a second OK or Esc must not save again.
    if (fechando_) return;
    // Moving the focus makes the box being edited run its LostFocus, so its mask finishes the text
    // before CopiarControles reads it. This matters when Esc brought us here and the focus was
    // still in a box.
    Ok->setFocus();
    QCoreApplication::processEvents();
    CopiarControles();
    const FimFicha fim = SalvarFicha(est_, RCadPac);
    // Shows the surname as est_.reg holds it after the save, also when the card stays open.
    Txt[3]->SetText(RTrimBr(est_.reg.Sobr));
    // Fica keeps the card open with the user's entries still in place.
    if (fim == FimFicha::Fica) return;
    fechando_ = true;
    accept();
}

// Qt calls this for Esc. The base version would close the dialog without saving; this way it stays
// open when SalvarFicha asks for it.
void FchCad::reject() { Ok_Click(); }

// Activation: the window's translation section again (a window it opened may have loaded
// its own), and the normal pointer.
void FchCad::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    LerTradForm("FchCad");
    CursorPadrao();
}

void FchCad::Form_KeyDown(int& keyCode, int& shift) {
    // A consult-only card swallows F2 to F8.
    FiltrarTeclasF(est_.Editavel, keyCode, shift);
    TeclaUtil(keyCode, shift, {[this] { Ok_Click(); }, [] { AjudaForm(0); }, [this] { Im_Click(); }});
    // The key-press handler receives just the character, so whether Shift alone was down is noted
    // here, ahead of it.
    EnterVolta = shift == 1 ? -1 : 0;
}

void FchCad::Form_KeyPress(int& keyAscii) {
    // Esc was the OK of the key-down; it reaches no box.
    if (keyAscii == 27) {
        // Zero marks the key as used up.
        keyAscii = 0;
        return;
    }
    EnterProxCampo(*this, keyAscii);
}

// Without tracking, Qt reports mouse moves just while a button is held. Widgets that already had
// this filter are not reported twice, since Qt keeps one entry for each filter object.
void FchCad::SeguirMouse(QWidget* w) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
    seguidos_.push_back(w);
}

bool FchCad::eventFilter(QObject* o, QEvent* e) {
    // The list is checked because the filter may also sit on widgets that were not given to
    // SeguirMouse.
    if (e->type() == QEvent::MouseMove && std::find(seguidos_.begin(), seguidos_.end(), o) != seguidos_.end())
        UpdUltAtividade();
    if (o == Foto) {
        // Qt sends the second press of a double-click as MouseButtonDblClick, not as another
        // press, so Foto_Click runs for the first one and Foto_DblClick finds the flag set.
        if (e->type() == QEvent::MouseButtonPress) {
            Foto_Click();
            cliqueFoto_ = true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) Foto_DblClick();
        // The event is not consumed: the photo still handles it itself, though the filter of the
        // base form is passed over.
        return false;
    }
    return Form::eventFilter(o, e);
}

}  // namespace lumeno
