// Every window of the program, opened the way the user opens it, in languages 0, 1 and 2 of
// the sample world's tables: each control its translation section names shows that
// language's caption, no caption is wider than its control, no control lies outside its
// window, and in Spanish and English no caption is left in Portuguese. Grids' column titles
// and rows count as captions and show whole in their columns. No two controls
// showing text lie over each other, every button without a caption shows a picture, and a
// disabled control paints its caption in the platform's disabled colour. Every frame's title
// stands whole on its box's top line. The tracing window is checked again with its template
// panel open (F11 in master mode).
// A second sweep checks what the standard set-up gives every window: key preview, the standard
// font, the standard buttons' captions, hot keys and colours in each language, and Ctrl+K and F1
// where the window offers them.
// A new window joins with one row of kJanelas.
#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <array>
#include <functional>
#include <map>

#include "app/TBase.h"
#include "base/hooks.h"
#include "base/paths.h"
#include "base/regional.h"
#include "fixtures/startup_fixture.h"
#include "kit/form_registry.h"
#include "kit/frame_title.h"
#include "kit/modal.h"
#include "kit/utils.h"
#include "platform/ebd.h"
#include "platform/printer.h"
#include "register/windows/FchCad.h"
#include "report/engine/relat.h"
#include "report/windows/PrnCol.h"
#include "report/windows/RelVid.h"
#include "tools/world/translation_sources.h"
#include "tools/world/translation_world.h"
#include "window_openers.h"

namespace lumeno::teste {
namespace {

// The windows of this sweep besides those of the menus.
std::vector<JanelaAberta> Proprias() {
    return {
        // The vector graph, as the record window opens it with an exam's values.
        {"FchCef2", "FchCef2",
         [](TBase& t, AcaoModal verificar) {
             for (int i = 0; i <= 99; ++i) ParmSng[i] = 0;
             ModalTeste::Enfileirar(std::move(verificar));
             std::unique_ptr<QDialog> w = CriarJanela("FchCef2", &t);
             AbrirModal(*w);
         }},
        EscolhaDePaciente(),
        // The column chooser of the reports that print a list.
        {"PrnCol", "PrnCol",
         [](TBase& t, AcaoModal verificar) {
             ModalTeste::Enfileirar(std::move(verificar));
             // As the reports pass them: the field dictionary's titles, translated.
             ParmStr[1] = TradTxtMod("Nome");
             ParmStr[2] = TradTxtMod("Sobrenome");
             ParmStr[3] = TradTxtMod("Data de Nascimento");
             QString selecao;
             EscolherColunas(TradTxtMod("Pacientes"), 3, &t, selecao);
         }},
        // The image report, and its find window from "Procurar".
        DoLaudo("FchImg4", {}),
        DoLaudo("PrcLau", {"Procur"}),
        // The skeletal-age atlas the tracing window opens on a carpal exam.
        {"FchTra1", "FchTra1",
         [](TBase& t, AcaoModal verificar) {
             ModalTeste::Enfileirar(std::move(verificar));
             std::unique_ptr<QDialog> w = CriarJanela("FchTra1", &t);
             AbrirModal(*w);
         }},
        // The record window's charts, as its chart button opens them.
        {"FchCef1", "FchCef1",
         [](TBase& t, AcaoModal verificar) {
             ModalTeste::Enfileirar(std::move(verificar));
             ParmInt[1] = 1;
             ParmLng[0] = 0;
             AbrirModal(*CriarJanela("FchCef1", &t));
         }},
        {"FchCef3", "FchCef3",
         [](TBase& t, AcaoModal verificar) {
             ModalTeste::Enfileirar(std::move(verificar));
             ParmSng[8] = 2;
             AbrirModal(*CriarJanela("FchCef3", &t));
         }},
        // A report sent to the screen.
        {"RelVid", "RelVid",
         [](TBase&, AcaoModal verificar) {
             ModalTeste::Enfileirar(std::move(verificar));
             ASSERT_TRUE(EscolherSaida("", "Video"));
             for (auto& c : RelColunas) c.clear();
             RelColunas[1] = "A40";
             IniciarRelat(1, "", "", "", 0, 0);
             InclLinhaTit("Pacientes", "", "");
             GrvLinhaRelat("MARIA LIMA");
             FecharRelat();
         }},
    };
}

const std::vector<JanelaAberta>& Janelas() {
    // The main window itself first.
    static const JanelaAberta principal{"TBase", "TBase", [](TBase& t, AcaoModal verificar) { verificar(t); }};
    static const std::vector<JanelaAberta> kJanelas = Juntar({{principal}, JanelasDosMenus(), Proprias()});
    return kJanelas;
}

// The caption a control shows, for the kinds the translation reaches.
QString CaptionMostrada(QObject* o) {
    if (auto* a = qobject_cast<QAction*>(o)) return a->text();
    if (auto* m = qobject_cast<QMenu*>(o)) return m->title();
    if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) return w->windowTitle();
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
    if (auto* t = qobject_cast<QTabBar*>(o)) {
        QStringList abas;
        for (int i = 0; i < t->count(); ++i) abas << t->tabText(i);
        return abas.join('|');
    }
    return {};
}

bool Visivel(QWidget* w, QWidget* janela) {
    for (QWidget* p = w; p && p != janela; p = p->parentWidget())
        if (p->isHidden()) return false;
    return true;
}

// Room the caption has inside its control, or -1 when the kind is not checked.
int Espaco(QWidget* w) {
    if (w->property("ribbon").toBool()) return -1;
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
        QStyleOptionButton opt;
        opt.initFrom(w);
        const QRect r = w->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                                   &opt, w);
        return r.width();
    }
    // The 3-D buttons draw their caption up to a one-pixel border.
    if (auto* b = qobject_cast<QPushButton*>(w)) return b->icon().isNull() ? w->width() - 2 : -1;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->wordWrap() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()) || !l->pixmap().isNull())
            return -1;
        return l->contentsRect().width() - 2 * std::max(0, l->margin()) - std::max(0, l->indent());
    }
    if (dynamic_cast<Frame*>(w)) return -1;  // VerificarTituloFrame
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        // The title's place as the style draws it, inside the frame's border.
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        return g->width() - r.left() - 1;
    }
    return -1;
}

QString TextoMedido(QWidget* w) {
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}

struct Achados {
    QStringList faltas;
};

// Each column title of a grid shows whole: its text and the header's margins fit the column.
void VerificarTitulosGrade(Ebd& g, const QString& id, Achados& a) {
    QHeaderView* h = g.horizontalHeader();
    const int margens = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < g.columnCount(); ++i) {
        const QString titulo = g.horizontalHeaderItem(i) ? g.horizontalHeaderItem(i)->text() : QString();
        const int larg = h->fontMetrics().horizontalAdvance(titulo) + margens;
        if (larg > h->sectionSize(i))
            a.faltas << id + QStringLiteral(": column %1 \"%2\" needs %3 px, has %4").arg(i + 1).arg(titulo).arg(larg).arg(h->sectionSize(i));
    }
}

// Each row of a grid shows whole: every cell's text, with the margins the grid draws it with,
// fits its column.
void VerificarLinhasGrade(Ebd& g, const QString& id, Achados& a) {
    QStyleOptionViewItem opt;
    opt.initFrom(g.viewport());
    opt.font = g.font();
    opt.fontMetrics = QFontMetrics(g.font());
    opt.features = QStyleOptionViewItem::HasDisplay;
    for (int l = 0; l < g.rowCount(); ++l) {
        if (g.isRowHidden(l)) continue;
        for (int c = 0; c < g.columnCount(); ++c) {
            const QTableWidgetItem* item = g.item(l, c);
            if (!item || item->text().isEmpty() || g.isColumnHidden(c)) continue;
            const QModelIndex idx = g.model()->index(l, c);
            const int larg = g.itemDelegateForIndex(idx)->sizeHint(opt, idx).width();
            if (larg > g.columnWidth(c))
                a.faltas << id + QStringLiteral(": row %1 column %2 \"%3\" needs %4 px, has %5")
                                     .arg(l + 1).arg(c + 1).arg(item->text()).arg(larg).arg(g.columnWidth(c));
        }
    }
}

// A frame's title shows whole on its box's top line: within the box's border, and no control of
// the frame lies over it.
void VerificarTituloFrame(Frame& f, const QString& id, Achados& a) {
    const QRect titulo = RetanguloTituloFrame(f);
    if (titulo.isEmpty()) return;
    const QRect caixa = CaixaFrame(f);
    if (titulo.right() > caixa.right() - 2 || titulo.left() < caixa.left() + 2)
        a.faltas << id + QStringLiteral(": title \"%1\" needs %2 px, has %3")
                             .arg(TituloSemAtalho(f.title()))
                             .arg(titulo.right() + 3)
                             .arg(caixa.right() + 1);
    // A layer over the whole frame draws on it, it is no control.
    for (QWidget* c : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isHidden() && c->geometry().intersects(titulo) && !c->geometry().contains(f.rect()))
            a.faltas << id + QStringLiteral(": %1 lies over the title \"%2\"")
                                 .arg(c->objectName().isEmpty() ? QString(c->metaObject()->className()) : c->objectName(),
                                      TituloSemAtalho(f.title()));
}

// A titled group box that is not the kit's frame: the style places its title (above the box
// in this one), where the kit's frame draws it on the box's top line.
void VerificarTituloGrupo(QGroupBox& g, const QString& id, Achados& a) {
    if (!g.title().isEmpty())
        a.faltas << id + QStringLiteral(": title \"%1\" placed by the style, not on its box's top line")
                             .arg(TituloSemAtalho(g.title()));
}

// A disabled control paints its caption in the platform's disabled colour, whatever colour the
// window gives it: it looks as it does with the platform's caption colours.
void VerificarDesabilitados(QWidget& janela, const QString& onde, Achados& a) {
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (w->isWindow() || w->objectName().startsWith("qt_") || !Visivel(w, &janela) || w->isEnabled()) continue;
        if (TituloSemAtalho(TextoMedido(w)).trimmed().isEmpty()) continue;
        const QImage visto = w->grab().toImage();
        const QPalette dada = w->palette();
        const QPalette plataforma = QApplication::palette(w);
        QPalette p = dada;
        for (const QPalette::ColorRole papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, papel, plataforma.color(QPalette::Disabled, papel));
        w->setPalette(p);
        const QImage esperado = w->grab().toImage();
        w->setPalette(dada);
        if (visto != esperado)
            a.faltas << onde + (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()) +
                            ": disabled, its caption \"" + TituloSemAtalho(TextoMedido(w)) +
                            "\" is not in the disabled colour";
    }
}

// What the window shows against the section of its table, and its captions' room.
void Verificar(QWidget& janela, const QString& nome, int idioma, Achados& a) {
    QCoreApplication::processEvents();
    const QString onde = QStringLiteral("%1 [%2] ").arg(nome).arg(idioma);
    // The table's header holds 8 characters of a section's name: a longer window name never
    // finds its section.
    if (nome.size() > 8) a.faltas << onde + "a name longer than the table's 8 characters";
    const std::vector<mundo::SecaoTg> tabela = mundo::TabelaAmostra(idioma == 0 ? 1 : idioma);
    const mundo::SecaoTg* secao = nullptr;
    for (const mundo::SecaoTg& s : tabela)
        if (s.nome.compare(nome, Qt::CaseInsensitive) == 0) secao = &s;
    if (!secao) {
        a.faltas << onde + "no section in the table";
    } else {
        for (const mundo::EntradaTg& e : secao->entradas) {
            if (e.tipo != 1) continue;
            QList<QObject*> controles = janela.findChildren<QObject*>(e.rotulo);
            if (janela.objectName() == e.rotulo) controles.prepend(&janela);
            if (controles.isEmpty()) {
                a.faltas << onde + e.rotulo + ": no such control";
                continue;
            }
            // A control array shares its name: one of its members shows the caption.
            const QString esperado = TituloSemAtalho(idioma == 0 ? e.linhas.value(0) : e.traducao);
            bool ok = false;
            QString visto;
            for (QObject* c : controles) {
                visto = TituloSemAtalho(CaptionMostrada(c));
                auto* w = qobject_cast<QWidget*>(c);
                ok = ok || (w && !w->isWindow() && TituloSemAtalho(w->toolTip()) == esperado) ||
                     (c == &janela ? visto.startsWith(esperado.section(" (", 0, 0))
                            : qobject_cast<QTabBar*>(c) ? visto.split('|').contains(esperado)
                                                         : visto == esperado);
            }
            if (!ok) a.faltas << onde + e.rotulo + ": shows \"" + visto + "\", expected \"" + esperado + "\"";
        }
    }
    const QRect dentro = janela.rect();
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (w->isWindow() || w->objectName().startsWith("qt_") || !Visivel(w, &janela)) continue;
        const QString id = onde + (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName());
        if (!w->objectName().isEmpty()) {
            const QRect r(w->mapTo(&janela, QPoint(0, 0)), w->size());
            if (!dentro.contains(r)) a.faltas << id + QStringLiteral(": lies outside its window (%1,%2 %3x%4 in %5x%6)")
                                                         .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                                         .arg(dentro.width()).arg(dentro.height());
        }
        if (auto* f = dynamic_cast<Frame*>(w)) VerificarTituloFrame(*f, id, a);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            VerificarTituloGrupo(*g, id, a);
        if (auto* g = dynamic_cast<Ebd*>(w)) {
            VerificarTitulosGrade(*g, id, a);
            VerificarLinhasGrade(*g, id, a);
        }
        const int espaco = Espaco(w);
        if (espaco < 0) continue;
        const QFontMetrics fm(w->font());
        for (const QString& linha : TituloSemAtalho(TextoMedido(w)).split('\n')) {
            const int larg = fm.horizontalAdvance(linha);
            if (larg > espaco) a.faltas << id + QStringLiteral(": \"%1\" needs %2 px, has %3").arg(linha).arg(larg).arg(espaco);
        }
    }
}

// Whether a control shows text: a caption, or a box or list the user reads text in.
bool MostraTexto(QWidget* w) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w))
        return true;
    if (auto* t = qobject_cast<QTabBar*>(w)) return t->count() > 0;
    return !TextoMedido(w).trimmed().isEmpty();
}

// The part of the control the window shows: its rectangle cut by each container's.
QRect AreaMostrada(QWidget* w, QWidget* janela) {
    QRect r(w->mapTo(janela, QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        r &= QRect(p->mapTo(janela, QPoint(0, 0)), p->size());
    return r;
}

// Whether the two controls' branches part below a container where the upper branch starts with
// an opaque container (a panel raised over the image area): what lies under it is covered there.
bool CobertoPorPainel(QWidget* a, QWidget* b) {
    QWidget* comum = a->parentWidget();
    while (comum && !comum->isAncestorOf(b)) comum = comum->parentWidget();
    if (!comum) return false;
    auto ramo = [comum](QWidget* w) {
        while (w && w->parentWidget() != comum) w = w->parentWidget();
        return w;
    };
    QWidget* ra = ramo(a);
    QWidget* rb = ramo(b);
    if (!ra || !rb || ra == rb) return false;
    const QObjectList& filhos = comum->children();
    QWidget* cima = filhos.indexOf(ra) > filhos.indexOf(rb) ? ra : rb;
    return cima != a && cima != b && cima->autoFillBackground();
}

// No two visible controls showing text lie over each other; a container and what it holds
// (a frame and its controls, a box and its editor) are one, and a control under an opaque
// panel raised over it is covered, not overlapped. Edges that meet in twips may share one
// pixel row or column after rounding: that covers no text.
void VerificarSobreposicoes(QWidget& janela, const QString& onde, Achados& a) {
    struct Mostrado {
        QWidget* w;
        QRect r;
    };
    std::vector<Mostrado> com_texto;
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (w->isWindow() || w->objectName().startsWith("qt_") || !Visivel(w, &janela) || !MostraTexto(w)) continue;
        const QRect r = AreaMostrada(w, &janela);
        if (!r.isEmpty()) com_texto.push_back({w, r});
    }
    auto nome = [](QWidget* w) {
        return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
    };
    for (size_t i = 0; i < com_texto.size(); ++i)
        for (size_t j = i + 1; j < com_texto.size(); ++j) {
            const Mostrado& m = com_texto[i];
            const Mostrado& n = com_texto[j];
            if (m.w->isAncestorOf(n.w) || n.w->isAncestorOf(m.w) || CobertoPorPainel(m.w, n.w)) continue;
            const QRect x = m.r & n.r;
            if (x.width() <= 1 || x.height() <= 1) continue;
            a.faltas << onde + QStringLiteral("%1 and %2 overlap (%3x%4 at %5,%6)")
                                   .arg(nome(m.w), nome(n.w))
                                   .arg(x.width()).arg(x.height()).arg(x.x()).arg(x.y());
        }
}

// Every visible button shows a caption or a picture.
void VerificarBotoesComFace(QWidget& janela, const QString& onde, Achados& a) {
    for (QAbstractButton* b : janela.findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) continue;
        if (b->isWindow() || b->objectName().startsWith("qt_") || !Visivel(b, &janela)) continue;
        if (auto* t = qobject_cast<QToolButton*>(b); t && t->arrowType() != Qt::NoArrow) continue;
        if (!b->text().trimmed().isEmpty() || !b->icon().isNull()) continue;
        a.faltas << onde + (b->objectName().isEmpty() ? QString(b->metaObject()->className()) : b->objectName()) +
                        ": a button with neither caption nor picture" +
                        (b->toolTip().isEmpty() ? QString() : " (\"" + b->toolTip() + "\")");
    }
}

// The checks of what a window shows, again with its zoom panel open as its zoom ribbon opens it.
void VerificarMostrado(QWidget& janela, const QString& onde, Achados& a) {
    VerificarSobreposicoes(janela, onde, a);
    VerificarBotoesComFace(janela, onde, a);
    VerificarDesabilitados(janela, onde, a);
    auto* zoom = janela.findChild<QAbstractButton*>("BtZoom");
    if (!zoom || !zoom->isEnabled() || !Visivel(zoom, &janela)) return;
    zoom->click();
    QCoreApplication::processEvents();
    VerificarSobreposicoes(janela, onde + "(zoom) ", a);
    VerificarBotoesComFace(janela, onde + "(zoom) ", a);
    zoom->click();
}

// The structure template panel of the tracing window, as F11 opens it in master mode. Answers
// whether the window has it and it opened; Esc closes the panel only.
bool AbrirPainelModelos(QDialog& d) {
    auto* painel = d.findChild<QWidget*>("PaMan");
    if (!painel || painel->isVisible()) return false;
    const int16_t master = FlagMaster;
    FlagMaster = 1;
    QTest::keyClick(&d, Qt::Key_F11);
    FlagMaster = master;
    QCoreApplication::processEvents();
    return painel->isVisible();
}

// The captions a window shows, each under a key that names its control the same way in every
// language: its name, its place among the controls of that name, and which of its texts.
// A window's own title counts up to the patient that UpdCaptionPac appends.
std::map<QString, QString> CaptionsVisiveis(QWidget& janela) {
    std::map<QString, QString> out;
    std::map<QString, int> vistos;
    QList<QObject*> objs = janela.findChildren<QObject*>();
    objs.prepend(&janela);
    for (QObject* o : objs) {
        if (o->objectName().startsWith("qt_")) continue;
        const QString nome = o->objectName().isEmpty() ? QString(o->metaObject()->className()) : o->objectName();
        const QString chave = nome + '#' + QString::number(vistos[nome]++);
        // A menu shows in the bar through its named entry; its own action and title are not seen.
        if (qobject_cast<QMenu*>(o)) continue;
        if (auto* a = qobject_cast<QAction*>(o)) {
            if (a->isVisible() && !a->isSeparator() && !a->objectName().isEmpty()) out[chave] = a->text();
            continue;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        if (w == &janela) {
            out[chave] = w->windowTitle().section(" (", 0, 0);
            continue;
        }
        if (w->isWindow() || !Visivel(w, &janela)) continue;
        if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i) out[chave + ":tab" + QString::number(i)] = t->tabText(i);
        } else if (!CaptionMostrada(w).isEmpty()) {
            out[chave] = CaptionMostrada(w);
        }
        // A grid's column titles, as captions.
        if (auto* g = dynamic_cast<Ebd*>(w))
            for (int i = 0; i < g->columnCount(); ++i)
                if (QTableWidgetItem* t = g->horizontalHeaderItem(i)) out[chave + ":col" + QString::number(i + 1)] = t->text();
        // The tool tips the translation reaches: labels, panels, buttons and the template grid.
        const bool dicas = qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) ||
                           QByteArray(w->metaObject()->className()) == "QFrame" || dynamic_cast<Ebd*>(w);
        if (dicas && !w->toolTip().isEmpty()) out[chave + ":tip"] = w->toolTip();
    }
    return out;
}

// The pattern an entry's translation makes of its pieces when the language writes the entry
// as Portuguese does: its source pieces joined, "{k}" standing for any text; empty otherwise.
QString PadraoIgual(const mundo::EntradaTg& e) {
    const QString pt = e.linhas.join(QString());
    if (TituloSemAtalho(pt).trimmed() != TituloSemAtalho(e.traducao).trimmed()) return {};
    QString re = QRegularExpression::escape(TituloSemAtalho(pt).trimmed());
    re.replace(QRegularExpression(R"(\\\{[1-6]\\\})"), ".*");
    return '^' + re + '$';
}

// The table writes this text the same in the language, for this window, in the messages of
// every window or in the word lists: a word the languages share ("Imprimir" in Spanish)
// rather than one left untranslated. A number after the text (a slider's value) is no part of it.
bool IgualNaTabela(const std::vector<mundo::SecaoTg>& tabela, const QString& janela, QString texto) {
    texto.remove(QRegularExpression(R"( \d+$)"));
    for (const mundo::SecaoTg& s : tabela) {
        if (!s.generica && s.nome != "MODULOS" && s.nome.compare(janela, Qt::CaseInsensitive) != 0) continue;
        for (const mundo::EntradaTg& e : s.entradas) {
            const QString padrao = PadraoIgual(e);
            if (!padrao.isEmpty() && QRegularExpression(padrao).match(texto).hasMatch()) return true;
            // A word of a list translated as one text ("Dom Seg Ter ...", "Grupo1,Grupo2,...").
            static const QRegularExpression sep("[ ,]");
            const QStringList pt = e.linhas.value(0).split(sep), tr = e.traducao.split(sep);
            if (pt.size() > 1 && pt.size() == tr.size())
                for (qsizetype k = 0; k < pt.size(); ++k)
                    if (pt[k] == texto && tr[k] == texto) return true;
        }
    }
    return false;
}

// Text that comes from the sample world's data, the same in every language: the product's,
// the maker's and the practice's names and contact lines, the patients, paths, and the
// record card's labels its definition file holds.
bool DeDados(const QString& t) {
    static const QRegularExpression dado(R"(MARIA LIMA|JOSE SOUZA|/|^(Status|Observ)\d$|^Clínica )");
    for (const auto* lista : {&EmpresaNome, &EmpresaEndereco, &EmpresaFone})
        for (const QString& e : *lista)
            if (!e.isEmpty() && t == e) return true;
    return t == TitProduto || t == NomeProduto || dado.match(t).hasMatch();
}

// In Spanish and English: a caption that still shows what the same control showed in Portuguese.
void VerificarSemPortugues(QWidget& janela, const QString& nome, int idioma,
                           const std::map<QString, QString>& portugues, Achados& a) {
    const std::vector<mundo::SecaoTg> tabela = mundo::TabelaAmostra(idioma);
    for (const auto& [chave, texto] : CaptionsVisiveis(janela)) {
        const auto pt = portugues.find(chave);
        // The hot key may fall on another letter: the text is what counts.
        if (pt == portugues.end() || TituloSemAtalho(pt->second) != TituloSemAtalho(texto)) continue;
        const QString t = TituloSemAtalho(texto).trimmed();
        if (t.isEmpty() || mundo::MesmoEmTodaLingua(t) || DeDados(t) || IgualNaTabela(tabela, nome, t)) continue;
        a.faltas << QStringLiteral("%1 [%2] %3: shows its Portuguese text \"%4\"").arg(nome).arg(idioma).arg(chave, texto);
    }
}

// Opens every window of the sweep from the main window t; ver looks at each as it opens.
// Answers what did not open.
QStringList AbrirTodas(TBase& t, const std::function<void(QDialog&, const QString&)>& ver) {
    QStringList faltas;
    for (const JanelaAberta& j : Janelas()) {
        const QString nome = QString::fromLatin1(j.nome);
        MsgTeste::Responder({});
        const bool aberta = AbrirEVer(t, j, [&](QDialog& d) { ver(d, nome); }) == nome || nome == "TBase";
        if (!aberta) faltas << nome + " did not open" + (MsgTeste::Registros().empty() ? QString() : ": " + MsgTeste::Registros()[0].linhas.join(' '));
        MsgTeste::Limpar();
    }
    return faltas;
}

class VarreduraJanelas : public VarreduraTeste, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        VarreduraTeste::SetUp();
        ASSERT_NO_FATAL_FAILURE(MontarDoisPacientes(GetParam()));
        if (GetParam() > 0) CapturarPortugues();
        AbrirPrincipal(false);
    }
    // What every window shows in Portuguese, by window, for the check of the other languages.
    void CapturarPortugues() {
        NumIdioma = 0;
        ReiniciarTraducao();
        TBase pt;
        ASSERT_NO_FATAL_FAILURE(CarregarPrincipal(pt, false));
        const QStringList faltas =
            AbrirTodas(pt, [&](QDialog& d, const QString& nome) {
                portugues_[nome] = CaptionsVisiveis(d);
                if (AbrirPainelModelos(d)) {
                    portugues_[nome + " (modelos)"] = CaptionsVisiveis(d);
                    QTest::keyClick(&d, Qt::Key_Escape);
                }
            });
        ASSERT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
        ReiniciarTraducao();
    }
    std::map<QString, std::map<QString, QString>> portugues_;
};

TEST_P(VarreduraJanelas, EveryWindowSpeaksTheLanguageAndShowsItsCaptionsWhole) {
    const int idioma = GetParam();
    Achados a;
    a.faltas << AbrirTodas(*janela_, [&](QDialog& d, const QString& nome) {
        Verificar(d, nome, idioma, a);
        if (idioma > 0) VerificarSemPortugues(d, nome, idioma, portugues_[nome], a);
        VerificarMostrado(d, QStringLiteral("%1 [%2] ").arg(nome).arg(idioma), a);
        if (AbrirPainelModelos(d)) {
            Verificar(d, nome, idioma, a);
            if (idioma > 0) VerificarSemPortugues(d, nome, idioma, portugues_[nome + " (modelos)"], a);
            VerificarMostrado(d, QStringLiteral("%1 (modelos) [%2] ").arg(nome).arg(idioma), a);
            QTest::keyClick(&d, Qt::Key_Escape);
        }
    });
    EXPECT_TRUE(a.faltas.isEmpty()) << a.faltas.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Idiomas, VarreduraJanelas, ::testing::Values(0, 1, 2));

// The standard buttons in each language: caption with its hot key, and colour.
struct BotaoPadrao {
    std::array<const char*, 3> caption;  // Portuguese, Spanish, English
    int32_t cor;
};
const BotaoPadrao kBotoesPadrao[] = {
    {{"&OK", "&OK", "&OK"}, 0x0000FF},
    {{"&Cancelar", "&Cancelar", "&Cancel"}, 0xFFFF00},
    {{"A&juda", "A&yuda", "&Help"}, 0x00FF00},
};

// The windows whose keys open the calculator with Ctrl+K.
const QStringList kComCalculadora = {"CnfKdd", "Calendar", "UtlHor", "HlpSob", "PrnCol", "CnfPrn",  "CnfPrn1",
                                     "RelVid", "MnuCad",   "FchCad", "ImpExp", "FchImg2", "FchCef"};

// What the standard set-up gives a window: the kit's window with key preview and the standard
// font, and each standard button its caption, hot key and colour in the language.
void VerificarArranjo(QDialog& d, const QString& nome, int idioma, Achados& a) {
    const QString onde = QStringLiteral("%1 [%2] ").arg(nome).arg(idioma);
    auto* f = dynamic_cast<Form*>(&d);
    if (!f) {
        a.faltas << onde + "not a window of the kit: no standard set-up";
    } else {
        if (!f->KeyPreview) a.faltas << onde + "no key preview";
        if (f->FontName() != "Courier New" || f->FontSize() != 9 || f->FontBold())
            a.faltas << onde + QStringLiteral("font %1 %2%3").arg(f->FontName()).arg(f->FontSize()).arg(f->FontBold() ? " bold" : "");
    }
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
        if (b->objectName().startsWith("qt_")) continue;
        for (const BotaoPadrao& p : kBotoesPadrao) {
            const QString esperado = QString::fromUtf8(p.caption[idioma]);
            if (TituloSemAtalho(b->text()).compare(TituloSemAtalho(esperado), Qt::CaseInsensitive) != 0) continue;
            const QString id = onde + (b->objectName().isEmpty() ? QString(b->metaObject()->className()) : b->objectName());
            if (b->text() != esperado) a.faltas << id + ": shows \"" + b->text() + "\", expected \"" + esperado + "\"";
            auto* c = dynamic_cast<CommandButton*>(b);
            if (!c || c->ForeColor() != p.cor || b->palette().color(QPalette::Active, QPalette::ButtonText) != CorVB(p.cor))
                a.faltas << id + ": \"" + b->text() + "\" not in its standard colour";
        }
    }
}

// Ctrl+K opens the calculator over the window.
void VerificarCalculadora(QDialog& d, const QString& nome, int idioma, Achados& a) {
    if (!kComCalculadora.contains(nome)) return;
    QString aberta;
    ModalTeste::Enfileirar([&](QDialog& c) {
        aberta = c.objectName();
        c.reject();
    });
    QTest::keyClick(&d, Qt::Key_K, Qt::ControlModifier);
    if (aberta != "UtlCal") a.faltas << QStringLiteral("%1 [%2] Ctrl+K does not open the calculator").arg(nome).arg(idioma);
    if (ModalTeste::Pendentes() > 0) ModalTeste::Limpar();
}

// The windows whose keys reach the help with F1 (the file dialog only with a help id, which the
// sweep gives it none).
const QStringList kComAjudaF1 = {"LocDad", "Calendar", "UtlHor", "CnfKdd", "PrnCol", "CnfPrn", "CnfPrn1", "ArqChk",
                                 "MnuCad", "FchCad",   "ImpExp", "FchImg2", "FchTra", "FchCef"};

// F1 reaches the help hook.
void VerificarAjuda(QDialog& d, const QString& nome, int idioma, Achados& a) {
    if (!kComAjudaF1.contains(nome)) return;
    const int antes = AjudaFormChamadas().chamadas;
    QTest::keyClick(&d, Qt::Key_F1);
    if (AjudaFormChamadas().chamadas != antes + 1)
        a.faltas << QStringLiteral("%1 [%2] F1 does not reach the help").arg(nome).arg(idioma);
}

class ArranjoJanelas : public VarreduraTeste, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        VarreduraTeste::SetUp();
        ASSERT_NO_FATAL_FAILURE(MontarDoisPacientes(GetParam()));
        AbrirPrincipal(false);
    }
};

TEST_P(ArranjoJanelas, EveryWindowHasTheStandardSetUpAndItsKeys) {
    const int idioma = GetParam();
    Achados a;
    a.faltas << AbrirTodas(*janela_, [&](QDialog& d, const QString& nome) {
        VerificarArranjo(d, nome, idioma, a);
        VerificarCalculadora(d, nome, idioma, a);
        VerificarAjuda(d, nome, idioma, a);
    });
    EXPECT_TRUE(a.faltas.isEmpty()) << a.faltas.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Idiomas, ArranjoJanelas, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace lumeno::teste
