// Painting the pattern view widget against composing the same frame alone:
// what the widget adds (showing the frame, the painter, the event) stays
// small next to the composition itself.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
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
constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;
constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 2000;

// A view whose viewport is exactly one full-HD frame, over a varied picture.
struct ViewFixture {
    AppState app;
    CKnitgridDoc doc{app};
    ColorBarState bar;
    std::unique_ptr<CKnitgridView> view;

    explicit ViewFixture(int cellSize) {
        bench::fillVariedPattern(doc, kPictureWidth, kPictureHeight);
        view = std::make_unique<CKnitgridView>(doc, bar);
        view->resize(kFrameWidth, kFrameHeight);
        view->show();
        QSize missing = QSize(kFrameWidth, kFrameHeight) - view->viewport()->size();
        view->resize(view->size() + missing);
        QApplication::processEvents();
        view->engine().geometry().setCellSize(cellSize);
        view->engine().geometry().setScrollPosition(0, 100);
        view->refresh();
        QApplication::processEvents();
    }
};

void BM_ViewCompose(benchmark::State& state) {
    ViewFixture fixture(static_cast<int>(state.range(0)));
    QSize size = fixture.view->viewport()->size();
    std::vector<Pixel> pixels(static_cast<std::size_t>(size.width()) * size.height());
    FrameBuffer frame{pixels.data(), size.width(), size.height(), size.width()};
    for (auto _ : state) {
        fixture.view->engine().compose(frame);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(size.width()) * size.height();
}
BENCHMARK(BM_ViewCompose)->Arg(1)->Arg(10)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The whole paint of the viewport: the event, the composition into the
// widget's buffer and showing it in the window's backing store.
void BM_ViewPaint(benchmark::State& state) {
    ViewFixture fixture(static_cast<int>(state.range(0)));
    QWidget* viewport = fixture.view->viewport();
    for (auto _ : state) {
        viewport->repaint();
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(viewport->width()) * viewport->height();
}
BENCHMARK(BM_ViewPaint)->Arg(1)->Arg(10)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return bench::runWithRatios(argc, argv,
                                {{"BM_ViewPaint/1", "BM_ViewCompose/1", 1.3},
                                 {"BM_ViewPaint/10", "BM_ViewCompose/10", 1.3}});
}
