// A large pattern in the real pattern view: one step of a pen stroke, of
// wheel scrolling and of zooming, each from the input event to the repainted
// window, against composing the whole view once. Drawing, scrolling and
// zooming stay smooth when each costs no more than a frame or two.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "bench_ratios.h"
#include "knitgrid/document/app_state.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/frame_composer.h"
#include "knitgrid/view/ui/knitgrid_view.h"
#include "varied_pattern.h"

namespace {

using namespace knitgrid;
using namespace knitgrid::view;

constexpr int kRepetitions = 5;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kPictureWidth = 2000;
constexpr int kPictureHeight = 10000;
constexpr int kCellSize = 10;
// Where the view starts: well inside the picture on every side.
constexpr int kFirstColumn = 500;
constexpr int kFirstRow = 5000;

// A stroke moves one cell a step along a row of the view and steps down a
// row at the end; after this many steps the button is released (the undo
// step is recorded) and pressed again with the other colour.
constexpr int kStrokeColumns = 150;
constexpr int kStrokeRows = 80;
constexpr int kStepsPerStroke = 200;
constexpr std::uint8_t kStrokeColours[] = {8, 12};  // 2C2, 3C3

// Counts the paint events of a widget and the pixels they covered.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    double pixels = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QRect r = static_cast<QPaintEvent*>(event)->rect();
            pixels += static_cast<double>(r.width()) * r.height();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The view of a 1920 × 1080 viewport over the large picture at cell size 10.
struct LargeView {
    AppState app;
    CKnitgridDoc doc{app};
    ColorBarState bar;
    std::unique_ptr<CKnitgridView> view;
    PaintCounter counter;

    LargeView() {
        bench::fillVariedPattern(doc, kPictureWidth, kPictureHeight);
        view = std::make_unique<CKnitgridView>(doc, bar);
        view->resize(kViewWidth, kViewHeight);
        view->show();
        const QSize missing = QSize(kViewWidth, kViewHeight) - view->viewport()->size();
        view->resize(view->size() + missing);
        QApplication::processEvents();
        view->engine().geometry().setCellSize(kCellSize);
        view->engine().geometry().setScrollPosition(kFirstColumn, kFirstRow);
        view->refresh();
        QApplication::processEvents();
        view->viewport()->installEventFilter(&counter);
    }

    QWidget* viewport() const { return view->viewport(); }

    // Sends an event to the viewport as the window system would, then lets
    // the window repaint what it asked for.
    void deliver(QEvent& event) {
        QApplication::sendEvent(viewport(), &event);
        QApplication::processEvents();
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(viewport()->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        deliver(event);
    }

    void wheel(int notch, Qt::KeyboardModifiers modifiers) {
        const QPoint at(kViewWidth / 2, kViewHeight / 2);
        QWheelEvent event(QPointF(at), QPointF(viewport()->mapToGlobal(at)), QPoint(),
                          QPoint(0, notch * kWheelDeltaPerNotch), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        deliver(event);
    }
};

// Made at the first benchmark, gone before the application.
std::unique_ptr<LargeView> g_largeView;

LargeView& largeView() {
    if (!g_largeView) g_largeView = std::make_unique<LargeView>();
    return *g_largeView;
}

// Every step must have repainted the window, or it measured nothing.
void reportPaints(benchmark::State& state, const PaintCounter& counter, int paintsBefore,
                  double pixelsBefore) {
    const int paints = counter.paints - paintsBefore;
    if (paints < state.iterations()) {
        state.SkipWithError("a step was not repainted");
        return;
    }
    state.counters["painted_pixels"] =
        (counter.pixels - pixelsBefore) / static_cast<double>(state.iterations());
}

// The floor: the whole view composed into a frame of its size.
void BM_ComposeFullView(benchmark::State& state) {
    LargeView& f = largeView();
    const QSize size = f.viewport()->size();
    std::vector<Pixel> pixels(static_cast<std::size_t>(size.width()) *
                              static_cast<std::size_t>(size.height()));
    FrameBuffer frame{pixels.data(), size.width(), size.height(), size.width()};
    for (auto _ : state) {
        f.view->engine().compose(frame);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(size.width()) * size.height();
}
BENCHMARK(BM_ComposeFullView)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// For comparison: the whole viewport repainted into the window.
void BM_RepaintFullView(benchmark::State& state) {
    LargeView& f = largeView();
    for (auto _ : state) {
        f.viewport()->repaint();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RepaintFullView)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

QPoint strokePoint(int step) {
    const int column = step % kStrokeColumns;
    const int row = (step / kStrokeColumns) % kStrokeRows;
    return {kCellSize * (2 + column) + kCellSize / 2, kCellSize * (2 + row) + kCellSize / 2};
}

// One step of a pen stroke: a move with the left button held writes the
// cells from the last point to this one, keeps their rows for the undo step
// and repaints them.
void BM_PenStrokeStep(benchmark::State& state) {
    LargeView& f = largeView();
    f.view->engine().setChosenTool(Tool::Pen);
    const int paintsBefore = f.counter.paints;
    const double pixelsBefore = f.counter.pixels;
    int step = 0;
    int stroke = 0;
    for (auto _ : state) {
        if (step % kStepsPerStroke == 0) {
            if (step > 0) {
                f.mouse(QEvent::MouseButtonRelease, strokePoint(step - 1), Qt::LeftButton,
                        Qt::NoButton);
            }
            f.bar.currentFeeder = kStrokeColours[stroke++ % 2];
            f.mouse(QEvent::MouseButtonPress, strokePoint(step), Qt::LeftButton, Qt::LeftButton);
        }
        f.mouse(QEvent::MouseMove, strokePoint(++step), Qt::NoButton, Qt::LeftButton);
    }
    f.mouse(QEvent::MouseButtonRelease, strokePoint(step), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    reportPaints(state, f.counter, paintsBefore, pixelsBefore);
    if (!f.doc.m_history.canUndo()) state.SkipWithError("the strokes recorded no undo step");
}
BENCHMARK(BM_PenStrokeStep)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// One notch of the wheel: ten rows down, then back up.
void BM_WheelScrollStep(benchmark::State& state) {
    LargeView& f = largeView();
    const int paintsBefore = f.counter.paints;
    const double pixelsBefore = f.counter.pixels;
    int notch = -1;
    for (auto _ : state) {
        f.wheel(notch, Qt::NoModifier);
        notch = -notch;
    }
    reportPaints(state, f.counter, paintsBefore, pixelsBefore);
    if (f.view->engine().geometry().firstRow() < kFirstRow) {
        state.SkipWithError("the wheel did not scroll");
    }
}
BENCHMARK(BM_WheelScrollStep)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// One zoom level with Ctrl and the wheel: cell size 10 to 12, then back.
void BM_ZoomStep(benchmark::State& state) {
    LargeView& f = largeView();
    const int paintsBefore = f.counter.paints;
    const double pixelsBefore = f.counter.pixels;
    int notch = 1;
    for (auto _ : state) {
        f.wheel(notch, Qt::ControlModifier);
        notch = -notch;
    }
    if (notch < 0) f.wheel(notch, Qt::ControlModifier);
    reportPaints(state, f.counter, paintsBefore, pixelsBefore);
    if (f.view->engine().geometry().cellSize() != kCellSize) {
        state.SkipWithError("the zoom did not come back");
    }
}
BENCHMARK(BM_ZoomStep)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int status = bench::runWithRatios(argc, argv,
                                            {{"BM_PenStrokeStep", "BM_ComposeFullView", 0.5},
                                             {"BM_WheelScrollStep", "BM_ComposeFullView", 1.5},
                                             {"BM_ZoomStep", "BM_ComposeFullView", 1.5},
                                             {"BM_RepaintFullView", "BM_ComposeFullView", 1.3}});
    g_largeView.reset();
    return status;
}
