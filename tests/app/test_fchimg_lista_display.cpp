// The image record while its thumbnails come slowly, driven by real X input under a window
// manager: Esc, OK, the title bar's close, a click on another group and a resize act while the
// pictures of the list are still held by the rehearsal worker (so before the list could end),
// the held workers are ended, and nothing of the old list is drawn.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <xcb/xcb.h>

#include "base/globals.h"
#include "fixtures/miniaturas.h"
#include "images/windows/FchImg.h"
#include "kit/tabstrip.h"
#include "platform/metrics.h"
#include "platform/pictures/leitor_imagem.h"
#include "register/data/patient_folders.h"
#include "tela_x.h"
#include "window_openers.h"

namespace lumeno::teste {
namespace {

xcb_connection_t* Conexao() { return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

xcb_atom_t Atomo(xcb_connection_t* c, const char* nome) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(nome)), nome), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
}

// A request to the window manager about window w, as a pager or a task bar asks it.
void PedirAoGerenciador(QWidget* w, const char* pedido, std::initializer_list<uint32_t> dados) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = static_cast<xcb_window_t>(w->winId());
    ev.type = Atomo(c, pedido);
    int i = 0;
    for (const uint32_t d : dados) ev.data.data32[i++] = d;
    xcb_send_event(c, 0, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ev));
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

// Where a point of widget c lies on the root window.
QPoint NaTela(QWidget* c, QPoint p) {
    QWidget* w = c->window();
    return RetanguloNoServidor(w).topLeft() + c->mapTo(w, p);
}

QRgb Cor(int n) { return QColor::fromHsv((n * 37) % 360, 255, 220).rgb(); }

bool Perto(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 16 && std::abs(qGreen(a) - qGreen(b)) <= 16 &&
           std::abs(qBlue(a) - qBlue(b)) <= 16;
}

// The workers holding a picture now or before (their marks lie beside the release file).
std::vector<int> Seguradores(const QString& liberar) {
    std::vector<int> pids;
    const QFileInfo l(liberar);
    for (const QString& n : QDir(l.path()).entryList({l.fileName() + ".*"}, QDir::Files))
        pids.push_back(n.mid(l.fileName().size() + 1).toInt());
    return pids;
}

enum class Acao { Esc, Ok, Fechar, Grupo, Tamanho };

class ListaLentaFilho : public VarreduraTeste {};

TEST_F(ListaLentaFilho, ChildEntry) {
    const QString liberar = qEnvironmentVariable("LUMENO_LISTA_LENTA");
    if (liberar.isEmpty()) GTEST_SKIP();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_NO_FATAL_FAILURE(MontarDoisPacientes(0));
    RCadPac = 1;
    FrmEditavel = 0;
    // Group 1's twenty pictures are held by the worker until told; group 2's first is not.
    QStringList seguradas;
    for (int n = 1; n <= 21; ++n) {
        const QString arq = GetArqPac(1, static_cast<int16_t>(n), "JPG");
        QDir().mkpath(QFileInfo(arq).path());
        QImage img(320, 240, QImage::Format_RGB32);
        img.fill(Cor(n));
        ASSERT_TRUE(img.save(arq, "JPG", 95));
        if (n <= 20) seguradas << QFileInfo(arq).fileName();
    }
    ::setenv("LUMENO_ENSAIO_IMAGENS", "segurar", 1);
    ::setenv("LUMENO_ENSAIO_SEGURAR", qPrintable(seguradas.join(',')), 1);
    ::setenv("LUMENO_ENSAIO_LIBERAR", qPrintable(liberar), 1);
    LeitorImagens leitor(QCoreApplication::applicationDirPath() + "/Lumeno6ImagensEnsaio");
    LeitorImagens::Usar(&leitor);
    QString erro;
    Mouse mouse;
    ASSERT_TRUE(mouse.Iniciar(erro)) << erro.toStdString();
    const auto clicar = [&mouse](QWidget* c, QPoint p) {
        mouse.Mover(NaTela(c, p));
        mouse.Apertar();
        mouse.Soltar();
    };
    // The workers that held a picture of the list all ended.
    const auto seguradoresEncerrados = [&] {
        for (const int pid : Seguradores(liberar))
            if (!Terminou(pid)) return false;
        return true;
    };
    struct Caso {
        Acao acao;
        const char* nome;
    };
    for (const Caso& c : {Caso{Acao::Grupo, "a click on group 2"}, Caso{Acao::Esc, "Esc"}, Caso{Acao::Ok, "OK"},
                          Caso{Acao::Fechar, "the title bar's close"}, Caso{Acao::Tamanho, "a resize"}}) {
        SCOPED_TRACE(c.nome);
        std::cout << kVendo << c.nome << std::endl;
        FchImg f;
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 20000));
        (void)MolduraAssentada(&f);
        // "Ver Todos" clicked: its twenty pictures asked for and held.
        clicar(f.VerTodos, f.VerTodos->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.MiniaturasPorVir() == 20 && leitor.Lendo() > 0; }, 20000))
            << f.MiniaturasPorVir() << " thumbnails to come";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Seguradores(liberar).empty(); }, 20000));
        switch (c.acao) {
        case Acao::Esc: mouse.Teclar(9); break;
        case Acao::Ok: clicar(f.Ok, f.Ok->rect().center()); break;
        case Acao::Fechar: PedirAoGerenciador(&f, "_NET_CLOSE_WINDOW", {0, 2}); break;
        case Acao::Grupo: {
            // Where tab 2 lies along the tab row.
            int x = 0, tab = 1;
            for (; x < f.PicTab->width() && tab != 2; x += 4) {
                tab = f.GrupoAtual;
                DrawPicTab(f, 5, f.TitGrupo, x * TwipsPorPixel, 5 * TwipsPorPixel, tab, 0, -1);
            }
            ASSERT_EQ(tab, 2);
            clicar(f.PicTab, QPoint(x - 4, 5));
            break;
        }
        case Acao::Tamanho: {
            const QSize antes = f.size();
            PedirAoGerenciador(&f, "_NET_MOVERESIZE_WINDOW",
                               {(1u << 10) | (1u << 11) | (2u << 12), 0, 0, uint32_t(antes.width() + 160),
                                uint32_t(antes.height() + 120)});
            break;
        }
        }
        if (c.acao == Acao::Grupo) {
            // Group 2 shows with its first picture while group 1's are held.
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.GrupoAtual == 2; }, 20000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.Pic[1]->TemFigura(); }, 20000))
                << "group 2's picture waits for group 1's";
            // Group 1's pictures let go now come to nothing: its list ended with the switch.
            {
                QFile solta(liberar);
                ASSERT_TRUE(solta.open(QIODevice::WriteOnly));
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return leitor.Lendo() == 0 && f.Pic[1]->TemFigura(); }, 20000));
            QCoreApplication::processEvents();
            QFile::remove(liberar);
            const QImage& m = f.Pic[1]->Figura();
            EXPECT_TRUE(Perto(m.pixel(m.rect().center()), Cor(21)));
            for (int k = 2; k <= 20; ++k) EXPECT_FALSE(f.Pic[k]->TemFigura()) << "group 1's picture drawn in group 2 at " << k;
        } else if (c.acao == Acao::Tamanho) {
            // Laid out anew at the new size while the pictures are still held: they are asked
            // for again at it, and a click on a thumbnail selects it meanwhile.
            const double antes = f.Pic[1]->Width();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.Pic[1]->Width() != antes && f.MiniaturasPorVir() == 20; }, 20000));
            clicar(f.Pic[7], f.Pic[7]->rect().center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.ImagSel == 7; }, 20000));
            for (int k = 1; k <= 20; ++k) EXPECT_FALSE(f.Pic[k]->TemFigura()) << k;
            mouse.Teclar(9);
        } else {
            for (int k = 1; k <= 20; ++k) EXPECT_FALSE(f.Pic[k]->TemFigura()) << k;
        }
        if (c.acao == Acao::Grupo) mouse.Teclar(9);
        // Closed, no thumbnail of the held list drawn, and no worker left reading for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 20000)) << "the window did not close";
        EXPECT_FALSE(f.LendoImagens());
        ASSERT_TRUE(QTest::qWaitFor([&] { return leitor.Lendo() == 0 && seguradoresEncerrados(); }, 20000))
            << leitor.Lendo() << " workers still reading for a closed window";
        for (int k = 1; k <= 20; ++k)
            if (c.acao != Acao::Grupo) EXPECT_FALSE(f.Pic[k]->TemFigura()) << k;
        for (const int pid : Seguradores(liberar)) QFile::remove(liberar + "." + QString::number(pid));
    }
    LeitorImagens::Usar(nullptr);
    ::unsetenv("LUMENO_ENSAIO_IMAGENS");
}

TEST(ListaLenta, EscOkCloseAGroupAndAResizeActWhileTheThumbnailsAreStillHeld) {
    ServidorX x;
    QString erro;
    ASSERT_TRUE(x.Iniciar("1280x1024", erro)) << erro.toStdString();
    GerenciadorJanelas gerenciador;
    ASSERT_TRUE(gerenciador.Iniciar(x.Display(), erro)) << erro.toStdString();
    QTemporaryDir marcas;
    ASSERT_TRUE(marcas.isValid());
    const RodadaFilho r = RodarFilho(x.Display(), "ListaLentaFilho.ChildEntry",
                                     {{"LUMENO_LISTA_LENTA", marcas.filePath("liberar")}}, 180000);
    EsperarFilhoPassou(r);
}

}  // namespace
}  // namespace lumeno::teste
