#include "kit/positions.h"

#include <cmath>

#include "base/binfields.h"
#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/text.h"
#include "platform/metrics.h"

namespace lumeno {

namespace {
// The record count of the file: its length over 32, halves to even.
int64_t QtdRegistros(int64_t tamanho) {
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(tamanho) / RegPosForm::Tamanho));
}

// Record number (from 1) of the window, or 0; the record count in qtd. -1, with Err() set,
// when a record could not be read, or the file turned out shorter than the count planned on.
int64_t Procurar(int16_t nr, const QString& nome, int64_t& qtd, RegPosForm& reg) {
    const int64_t tam = TamArqAberto(nr);
    if (tam < 0) return -1;
    qtd = QtdRegistros(tam);
    for (int64_t i = 1; i <= qtd; ++i) {
        Err().Clear();
        const QByteArray b = GetReg(nr, i, tam);
        if (b.isEmpty() && Err().Number != 0) return -1;
        const RegPosForm r = RegPosForm::Ler(b);
        if (RTrimBr(r.Nome) == nome) {
            reg = r;
            return i;
        }
    }
    return 0;
}

int32_t Arred(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
}  // namespace

QByteArray RegPosForm::Gravar() const {
    QByteArray b(Tamanho, '\0');
    b.replace(0, 12, FixStr(Nome, 12));
    ByteWriter w(b);
    w.i32(12, Estado);
    w.i32(16, Esq);
    w.i32(20, Topo);
    w.i32(24, Larg);
    w.i32(28, Alt);
    return b;
}

RegPosForm RegPosForm::Ler(const QByteArray& b) {
    RegPosForm r;
    ByteReader rd(b);
    r.Nome = FromCp1252(b.left(12));
    r.Estado = rd.i32(12);
    r.Esq = rd.i32(16);
    r.Topo = rd.i32(20);
    r.Larg = rd.i32(24);
    r.Alt = rd.i32(28);
    return r;
}

QString ArqFormsPos() { return DirProg + "FORMSPOS.CNF"; }

bool LerPosForm(Form& w, const QString& letras) {
    int16_t nr = 0;
    int64_t achado = -1, qtd = 0;
    RegPosForm r;
    if (AbrirArqShared(ArqFormsPos(), nr, RegPosForm::Tamanho)) {  // creates an empty file
        achado = Procurar(nr, w.Name(), qtd, r);
        FecharArq(nr);
    } else if (!Filexist(ArqFormsPos())) {
        achado = 0;  // nowhere to keep places (a folder that may not be written): nothing lost
    }
    // The kept place could not be read: the window keeps its own, and its close keeps the file's.
    w.LugarNaoLido = achado < 0;
    if (achado < 0) {
        MsgErroArq(ArqFormsPos());
        return false;
    }
    const bool achou = achado > 0;

    // The frame stays within the screen's area for windows.
    const QRectF a = AreaTela();
    const int32_t areaE = Arred(a.left()), areaT = Arred(a.top()), areaL = Arred(a.width()), areaA = Arred(a.height());
    int32_t estado = r.Estado, esq = r.Esq, topo = r.Topo, larg = r.Larg, alt = r.Alt;
    if (!achou) {
        estado = 0;
        larg = 10500;
        alt = 8250;
        esq = areaE + Arred((a.width() - 10500) / 2);
        topo = areaT + Arred((a.height() - 8250) / 2);
    }
    const QString l = letras.toUpper();
    auto usa = [&](QChar c) { return l.isEmpty() || l.contains(c); };
    if (!usa('S')) estado = w.WindowState();
    if (!usa('L')) esq = Arred(w.Left());
    if (!usa('T')) topo = Arred(w.Top());
    if (!usa('W')) larg = Arred(w.Width());
    if (!usa('H')) alt = Arred(w.Height());
    if (estado == 1) estado = 0;
    larg = std::min<int32_t>(larg, areaL);
    alt = std::min<int32_t>(alt, areaA);
    esq = std::clamp<int32_t>(esq, areaE, areaE + std::max<int32_t>(0, areaL - larg));
    topo = std::clamp<int32_t>(topo, areaT, areaT + std::max<int32_t>(0, areaA - alt));

    if (usa('S')) w.SetWindowState(estado);
    // A maximized window is neither moved nor sized.
    if (w.WindowState() == 2) return true;
    // Placed and sized in one step; a window whose place is not asked keeps its own.
    if (usa('L') || usa('T')) {
        w.Move(esq, topo, usa('W') ? larg : -1, usa('H') ? alt : -1);
    } else {
        if (usa('W')) w.SetWidth(larg);
        if (usa('H')) w.SetHeight(alt);
    }
    w.ManterNaTela();
    return true;
}

bool GrvPosForm(Form& w) {
    if (w.LugarNaoLido) return false;
    int16_t nr = 0;
    if (!AbrirArqShared(ArqFormsPos(), nr, RegPosForm::Tamanho)) return false;
    int64_t qtd = 0;
    RegPosForm r;
    int64_t num = Procurar(nr, w.Name(), qtd, r);
    if (num < 0) {
        // A record that could not be read is never taken for a missing one.
        FecharArq(nr);
        MsgErroArq(ArqFormsPos());
        return false;
    }
    if (num == 0) {
        num = qtd + 1;
        r = RegPosForm();
        r.Nome = w.Name();
    }
    const QRect n = w.RetanguloNormal();
    r.Estado = w.WindowState();
    r.Esq = n.left() * 15;
    r.Topo = n.top() * 15;
    r.Larg = n.width() * 15;
    r.Alt = n.height() * 15;
    const bool ok = PutReg(nr, num, r.Gravar());
    FecharArq(nr);
    return ok;
}

void CentrarForm(Controle& r, Form& w) {
    const QRectF a = AreaTela();
    double left = (r.Width() - w.Width()) / 2 + r.Left();
    double top = (r.Height() - w.Height() - 450) / 2 + r.Top();
    if (top < a.top()) top = a.top();
    if (top > a.bottom() - w.Height() - 450) top = a.bottom() - w.Height() - 450;
    if (left < a.left()) left = a.left();
    if (left > a.right() - w.Width()) left = a.right() - w.Width();
    w.Move(left, top);
    w.ManterNaTela();
}

void CentrarSobre(QWidget& w, QWidget* chamador) {
    if (chamador == nullptr) return;
    auto* ref = dynamic_cast<Form*>(chamador);
    auto* form = dynamic_cast<Form*>(&w);
    if (ref != nullptr && form != nullptr) {
        CentrarForm(*ref, *form);
        return;
    }
    const QRect r = chamador->frameGeometry();
    const QSize t = w.frameGeometry().size();
    w.move(r.center().x() - t.width() / 2, r.center().y() - t.height() / 2);
}

void GetAltBarras(float& altCaption, float& altMenu, float& largMoldura) {
    const float ty = TwipsY > 0 ? TwipsY : 15.0f;
    altCaption = AltCaptionPx * ty;
    altMenu = AltMenuPx * ty;
    largMoldura = LargMolduraPx * ty;
}

void GetAreaUtil(Form& w, float& larg, float& alt) {
    float cap = 0, menu = 0, mold = 0;
    GetAltBarras(cap, menu, mold);
    bool temMenu = false;
    for (Controle* c : w.Controls())
        if (dynamic_cast<MenuItem*>(c)) temMenu = true;
    if (!temMenu) menu = 0;
    larg = static_cast<float>(w.Width()) - 2 * (mold + TwipsX);
    alt = static_cast<float>(w.Height()) - 2 * (mold + TwipsY) - cap - menu;
}

}  // namespace lumeno
