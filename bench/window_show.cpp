// A window's show() under a window manager that never answers the frame request (it names
// itself, maps every window where it is asked and states its margins then), on an X server of
// the benchmark's own (Xvfb): a new window of the kit placed by its code, beside a bare Qt
// dialog of the same size shown the same way (the floor). No window waits for the manager's
// frame: each iteration of BM_PrimeiraJanelaGerenciadorMudo is a process of its own showing a
// bare dialog (the floor, which pays Qt's first-window costs) then the kit's first window and a
// second one (`later_ms`); `first_max_ms` and `later_max_ms` are the longest shows of each.
#include <benchmark/benchmark.h>
#include <poll.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

#include "bench/paired.h"
#include "kit/controls.h"

using namespace lumeno;

namespace {

xcb_atom_t Atomo(xcb_connection_t* c, const char* nome) {
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(nome), nome), nullptr);
    const xcb_atom_t r = a ? a->atom : XCB_ATOM_NONE;
    std::free(a);
    return r;
}

// The manager, on a connection and a thread of its own.
class GerenciadorMudo {
public:
    bool Iniciar() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return false;
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t* e =
            xcb_request_check(c_, xcb_change_window_attributes_checked(c_, raiz, XCB_CW_EVENT_MASK, &mascara));
        if (e) {
            std::free(e);
            return false;
        }
        extensoes_ = Atomo(c_, "_NET_FRAME_EXTENTS");
        const uint32_t raizId = raiz;
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, raiz, Atomo(c_, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32,
                            1, &raizId);
        xcb_flush(c_);
        t_ = std::thread([this] { Rodar(); });
        return true;
    }
    ~GerenciadorMudo() {
        parar_ = true;
        if (t_.joinable()) t_.join();
        if (c_) xcb_disconnect(c_);
    }

private:
    void Rodar() {
        pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
        while (!parar_ && !xcb_connection_has_error(c_)) {
            xcb_generic_event_t* ev = xcb_poll_for_event(c_);
            if (!ev) {
                (void)poll(&p, 1, 20);
                continue;
            }
            if ((ev->response_type & 0x7f) == XCB_MAP_REQUEST) {
                const xcb_window_t w = reinterpret_cast<xcb_map_request_event_t*>(ev)->window;
                const uint32_t m[4] = {3, 3, 26, 4};
                xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, extensoes_, XCB_ATOM_CARDINAL, 32, 4, m);
                xcb_map_window(c_, w);
                xcb_flush(c_);
            } else if ((ev->response_type & 0x7f) == XCB_CONFIGURE_REQUEST) {
                auto* r = reinterpret_cast<xcb_configure_request_event_t*>(ev);
                uint32_t v[4];
                int n = 0;
                if (r->value_mask & XCB_CONFIG_WINDOW_X) v[n++] = uint32_t(int32_t(r->x));
                if (r->value_mask & XCB_CONFIG_WINDOW_Y) v[n++] = uint32_t(int32_t(r->y));
                if (r->value_mask & XCB_CONFIG_WINDOW_WIDTH) v[n++] = r->width;
                if (r->value_mask & XCB_CONFIG_WINDOW_HEIGHT) v[n++] = r->height;
                const uint16_t mascara = r->value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                                          XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT);
                if (mascara) xcb_configure_window(c_, r->window, mascara, v);
                xcb_flush(c_);
            }
            std::free(ev);
        }
    }

    xcb_connection_t* c_ = nullptr;
    xcb_atom_t extensoes_ = XCB_ATOM_NONE;
    std::thread t_;
    std::atomic<bool> parar_{false};
};

// Milliseconds a show() took.
double Mostrar(QWidget& w) {
    QElapsedTimer t;
    t.start();
    w.show();
    return t.nsecsElapsed() / 1e6;
}

std::unique_ptr<Form> JanelaKit(int i) {
    auto w = std::make_unique<Form>(QStringLiteral("Nova%1").arg(i));
    w->Move(1500 + 300 * (i % 10), 1500 + 300 * (i % 10), 6000, 4500);
    return w;
}

std::unique_ptr<QDialog> DialogoNu(int i) {
    auto d = std::make_unique<QDialog>();
    d->setGeometry(100 + 20 * (i % 10), 100 + 20 * (i % 10), 400, 300);
    return d;
}

// The child of each iteration of the first window's benchmark: the floor's show, the kit's
// first window's and its second's, in milliseconds, on one line.
int Primeira(int argc, char** argv) {
    QApplication app(argc, argv);
    auto nua = DialogoNu(0);
    const double piso = Mostrar(*nua);
    auto primeira = JanelaKit(1);
    const double p = Mostrar(*primeira);
    auto segunda = JanelaKit(2);
    const double s = Mostrar(*segunda);
    std::printf("%.3f %.3f %.3f\n", piso, p, s);
    return 0;
}

void BM_PrimeiraJanelaGerenciadorMudo(benchmark::State& st) {
    std::vector<double> q, depois;
    double somaPiso = 0, primeiraMax = 0;
    for (auto _ : st) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {"--primeira"});
        double piso = 0, primeira = 0, segunda = 0;
        const bool ok =
            p.waitForFinished(30000) && p.exitCode() == 0 &&
            std::sscanf(p.readAllStandardOutput().constData(), "%lf %lf %lf", &piso, &primeira, &segunda) == 3;
        if (!ok) {
            p.kill();
            p.waitForFinished(5000);
            st.SkipWithError("the child showing the first window failed");
            return;
        }
        st.SetIterationTime(primeira / 1000);
        primeiraMax = std::max(primeiraMax, primeira);
        somaPiso += piso / 1000;
        depois.push_back(segunda);
        if (piso > 0) q.push_back(primeira / piso);
    }
    std::sort(q.begin(), q.end());
    std::sort(depois.begin(), depois.end());
    st.counters["ratio"] = q[q.size() / 2];
    st.counters["ratio_min"] = q.front();
    st.counters["floor_s"] = benchmark::Counter(somaPiso, benchmark::Counter::kAvgIterations);
    st.counters["later_ms"] = depois[depois.size() / 2];
    st.counters["later_max_ms"] = depois.back();
    st.counters["first_max_ms"] = primeiraMax;
}
BENCHMARK(BM_PrimeiraJanelaGerenciadorMudo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A later window: the manager's margins are known from the windows before it.
void BM_JanelaGerenciadorMudo(benchmark::State& st) {
    int i = 0;
    std::vector<std::unique_ptr<QWidget>> janelas;
    bench::MedirPareado(
        st,
        [&] {
            janelas.push_back(JanelaKit(++i));
            Mostrar(*janelas.back());
        },
        [&] {
            janelas.push_back(DialogoNu(i));
            Mostrar(*janelas.back());
        });
}
BENCHMARK(BM_JanelaGerenciadorMudo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

// The X server of the run: false when it cannot start.
bool IniciarServidor(QProcess& x) {
    const QString exe = QStandardPaths::findExecutable("Xvfb");
    if (exe.isEmpty()) return false;
    x.start(exe, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!x.waitForStarted(10000)) return false;
    QElapsedTimer t;
    t.start();
    while (!x.canReadLine() && x.state() == QProcess::Running && t.elapsed() < 20000) x.waitForReadyRead(200);
    bool ok = false;
    const int n = QString::fromLatin1(x.readLine()).trimmed().toInt(&ok);
    if (!ok) return false;
    qputenv("DISPLAY", QByteArray(":") + QByteArray::number(n));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (argc > 1 && std::strcmp(argv[1], "--primeira") == 0) return Primeira(argc, argv);
    QProcess x;
    if (!IniciarServidor(x)) {
        std::fprintf(stderr, "no X server of its own (Xvfb; scripts/setup installs it)\n");
        return 1;
    }
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XAUTHORITY");
    int status = 1;
    {
        GerenciadorMudo gerenciador;
        if (!gerenciador.Iniciar()) {
            std::fprintf(stderr, "the silent window manager did not take the display\n");
        } else {
            QApplication app(argc, argv);
            // The kit's first window of this process, shown and framed before the later windows
            // are timed.
            auto primeira = JanelaKit(0);
            primeira->show();
            QElapsedTimer t;
            t.start();
            while (!primeira->windowHandle()->isExposed() && t.elapsed() < 20000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            status = 0;
        }
    }
    x.terminate();
    x.waitForFinished(5000);
    return status;
}
