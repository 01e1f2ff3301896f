// knit_monkey --program knitgrid|chain [--seed S] --actions N [--replay K]
//
// Plays N seeded random user actions on the real window of a program on the
// offscreen platform and checks after each one what must hold. Exit 0 when
// everything held; 1 with the seed and the action number of the first
// failure. A crash or a sanitizer report names them too. --replay K plays
// the first K actions of the seed, printing each, and stops after action K
// (break on monkey::replayPoint to stop just before it in a debugger).
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "chain_session.h"
#include "knitgrid_session.h"
#include "modal_answerer.h"
#include "rng.h"
#include "scratch_folder.h"

extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace monkey {
namespace {

constexpr int kHistoryShown = 12;
constexpr int kProgressEvery = 10000;
// An action that has not returned after this long has hung.
constexpr int kStuckSeconds = 300;

struct Options {
    QString program;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    long long actions = 0;
    long long replay = 0;
};

// What a crash report names: written before each action, read by the
// handlers, which may only use async-signal-safe calls.
std::atomic<long long> g_action{0};
std::uint64_t g_seed = 0;
char g_programName[16] = "";

void writeCrashLine() {
    char line[160];
    const int n =
        std::snprintf(line, sizeof line, "knit_monkey: CRASH program=%s seed=%llu action=%lld\n",
                      g_programName, static_cast<unsigned long long>(g_seed), g_action.load());
    if (n > 0) {
        [[maybe_unused]] ssize_t written = ::write(2, line, static_cast<std::size_t>(n));
    }
}

void onSignal(int signal) {
    writeCrashLine();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void watchForHangs() {
    std::thread([] {
        long long seen = -1;
        int still = 0;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const long long now = g_action.load();
            still = now == seen ? still + 1 : 0;
            seen = now;
            if (still == kStuckSeconds) {
                std::fprintf(stderr, "knit_monkey: HANG (no progress for %d s)\n", kStuckSeconds);
                writeCrashLine();
                std::_Exit(1);
            }
        }
    }).detach();
}

// Qt's notes about what the offscreen platform cannot do (grab the pointer,
// native print dialogs) come by the thousand and say nothing about the
// programs: they are dropped; everything else is printed.
void filterMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    static const char* const kPlatformNotes[] = {
        "This plugin does not support", "QPageSetupDialog: Cannot be used on non-native printers",
        "QStandardPaths: ", "QPrintDialog: Cannot be used on non-native printers"};
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    for (const char* note : kPlatformNotes)
        if (message.startsWith(QLatin1String(note))) return;
    std::fprintf(stderr, "qt: %s\n", qPrintable(message));
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--program") {
            options.program = QString::fromLatin1(value);
        } else if (key == "--seed") {
            options.seed = std::strtoull(value, nullptr, 10);
            options.seedGiven = true;
        } else if (key == "--actions") {
            options.actions = std::atoll(value);
        } else if (key == "--replay") {
            options.replay = std::atoll(value);
        } else {
            return false;
        }
    }
    if (argc % 2 == 0) return false;
    if (options.replay > 0) options.actions = options.replay;
    return (options.program == "knitgrid" || options.program == "chain") && options.actions > 0;
}

}  // namespace

// Called before the last action of a replay: a place for a breakpoint.
[[gnu::noinline]] void replayPoint(long long action) {
    std::fprintf(stderr, "knit_monkey: replay reached action %lld\n", action);
}

}  // namespace monkey

int main(int argc, char** argv) {
    using namespace monkey;
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: knit_monkey --program knitgrid|chain [--seed S] --actions N "
                     "[--replay K]\n");
        return 2;
    }
    if (!options.seedGiven)
        options.seed = std::random_device{}() ^ (std::uint64_t{std::random_device{}()} << 32);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    g_seed = options.seed;
    std::snprintf(g_programName, sizeof g_programName, "%s", qPrintable(options.program));
    std::signal(SIGSEGV, onSignal);
    std::signal(SIGABRT, onSignal);
    std::signal(SIGFPE, onSignal);
    std::signal(SIGBUS, onSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(writeCrashLine);
    std::printf("knit_monkey: program=%s seed=%llu actions=%lld\n", qPrintable(options.program),
                static_cast<unsigned long long>(options.seed), options.actions);
    std::fflush(stdout);

    qInstallMessageHandler(filterMessages);
    QApplication qtApp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ScratchFolder scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "knit_monkey: no scratch folder\n");
        return 2;
    }
    // A chooser answered with a bare name saves beside the working folder:
    // that is the scratch folder too.
    QDir::setCurrent(scratch.path());
    ModalAnswerer answerer(scratch, options.seed);
    Rng rng(options.seed);
    std::unique_ptr<Session> session;
    if (options.program == "knitgrid") {
        session = std::make_unique<KnitgridSession>(scratch, answerer, rng.chance(50));
    } else {
        session = std::make_unique<ChainSession>(scratch, answerer, rng.between(5, 7));
    }
    QString error;
    if (!session->start(error)) {
        std::fprintf(stderr, "knit_monkey: cannot start: %s\n", qPrintable(error));
        return 2;
    }
    watchForHangs();
    QElapsedTimer clock;
    clock.start();
    std::deque<QString> history;
    for (long long k = 1; k <= options.actions; ++k) {
        g_action = k;
        if (options.replay > 0 && k == options.replay) replayPoint(k);
        answerer.beginAction(static_cast<std::uint64_t>(k));
        const QString what = session->act(rng);
        std::optional<QString> fault;
        if (!answerer.answerPending()) fault = QStringLiteral("a window would not close");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (!fault) fault = answerer.takeFault();
        if (!fault) fault = session->check(rng);
        if (options.replay > 0) {
            std::printf("%lld: %s\n", k, qPrintable(what));
            const QString state = session->state();
            if (!state.isEmpty()) std::printf("      %s\n", qPrintable(state));
        }
        history.push_back(QStringLiteral("%1: %2").arg(k).arg(what));
        if (history.size() > kHistoryShown) history.pop_front();
        if (fault) {
            std::printf("knit_monkey: FAIL program=%s seed=%llu action=%lld: %s\n",
                        qPrintable(options.program), static_cast<unsigned long long>(options.seed),
                        k, qPrintable(*fault));
            for (const QString& line : history)
                std::printf("  %s\n", qPrintable(line));
            std::printf(
                "  replay: knit_monkey --program %s --seed %llu --actions %lld --replay %lld\n",
                qPrintable(options.program), static_cast<unsigned long long>(options.seed), k, k);
            std::fflush(stdout);
            std::_Exit(1);  // the windows may be in any state: no tidy shutdown
        }
        if (k % kProgressEvery == 0) {
            std::printf("knit_monkey: %lld actions, %.0f s\n", k, clock.elapsed() / 1000.0);
            std::fflush(stdout);
        }
    }
    std::printf("knit_monkey: ok program=%s seed=%llu actions=%lld dialogs=%llu (%.1f s)\n",
                qPrintable(options.program), static_cast<unsigned long long>(options.seed),
                options.actions, static_cast<unsigned long long>(answerer.dialogsAnswered()),
                clock.elapsed() / 1000.0);
    std::fflush(stdout);
    session.reset();
    return 0;
}
