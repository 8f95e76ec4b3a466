// The window's speed: start-up to the first painted frame, one full repaint
// of a display with every pixel lit, and the processor time the emulator
// takes while nobody touches it. Runs on the offscreen platform unless a
// display is set.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <ctime>

#include "corvex_dlg.h"
#include "qt_lcd_painter.h"
#include "shell/emulator.h"
#include "shell/lcd_composition.h"
#include "virtual_lcd.h"

namespace {

QTemporaryDir* scratch = nullptr;

std::filesystem::path skinFolder() {
    const QString folder = scratch->path() + "/skins";
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder);
        for (const char* f : {"Zentra.skin", "Zentra.png", "Zentra@2x.png"})
            QFile::copy(QString(ZENTRA_SKINS_DIR) + "/" + f, folder + "/" + f);
    }
    return folder.toStdString();
}

CCorvex_cDlg::Options options() { return {{skinFolder()}, (scratch->path() + "/ZentraState.bin").toStdString()}; }

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs the event loop as the program does, blocking between events (QTest's
// own wait polls every few milliseconds and would measure itself).
void idleFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Every one of the 400 pixels lit, drawn on the calculator thread as the
// core would.
void lightEveryPixel(CCorvex_cDlg& dialog) {
    dialog.emulator().runExclusive([](CalcState&) {
        for (int w = 0; w < LCD_WORDS; ++w) lcd_word_store(core_host().lcdImage(), w, 0xFFFFFFFFFFull);
    });
}

void BM_StartupToFirstPaintedFrame(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        CCorvex_cDlg dialog(options());
        bool painted = false;
        QObject::connect(dialog.lcd(), &CVirtualLCD::framePainted, [&] { painted = true; });
        dialog.initDialog();
        dialog.show();
        while (!painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
        state.PauseTiming();
        dialog.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstPaintedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The composition alone, on a surface of one and of two device pixels per
// pixel (a HiDPI screen).
void BM_ComposeBusyLcd(benchmark::State& state) {
    const qreal ratio = qreal(state.range(0));
    Skin skin;
    loadSkin(skin, "Zentra", {skinFolder()});
    QImage picture(QString(ZENTRA_SKINS_DIR) + (ratio > 1 ? "/Zentra@2x.png" : "/Zentra.png"));
    picture.setDevicePixelRatio(ratio);
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage surface(QSize(skin.lcdWidth, skin.lcdHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(ratio);
    LcdImage busy{};
    for (auto& w : busy.words) w = 0xFFFFFFFFFFull;
    for (auto _ : state) {
        QPainter painter(&surface);
        QtLcdPainter lcd(painter, &picture);
        composeLcd(busy, skin, LcdTarget::Screen, lcd);
        painter.end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeBusyLcd)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The whole repaint of the LCD control: composition and the copy to the
// window, as the 62 ms timer does it when the image changed, at zoom 100,
// 200 and 400 %.
void BM_RepaintBusyLcd(benchmark::State& state) {
    CCorvex_cDlg dialog(options());
    dialog.initDialog();
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) state.SkipWithError("the window never showed");
    dialog.setZoom(int(state.range(0)));
    QCoreApplication::processEvents();
    lightEveryPixel(dialog);
    for (auto _ : state) {
        dialog.lcd()->paintLcd(true);
        dialog.lcd()->repaint();
    }
    dialog.close();
}
BENCHMARK(BM_RepaintBusyLcd)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// The whole window repainted (picture, display and menu bar) at zoom 100,
// 200 and 400 %, the display busy and composed again each time.
void BM_RepaintWindowAtZoom(benchmark::State& state) {
    CCorvex_cDlg dialog(options());
    dialog.initDialog();
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) state.SkipWithError("the window never showed");
    dialog.setZoom(int(state.range(0)));
    QCoreApplication::processEvents();
    lightEveryPixel(dialog);
    for (auto _ : state) {
        dialog.lcd()->paintLcd(true);
        dialog.repaint();
    }
    dialog.close();
}
BENCHMARK(BM_RepaintWindowAtZoom)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// Processor time of the whole process over two seconds of an idle window
// (the repaint timer ticking, the calculator thread asleep), as a
// percentage of one core; with argument 1 a screen reader has asked for the
// display, so its words are kept up to date.
void BM_IdleCpu(benchmark::State& state) {
    CCorvex_cDlg dialog(options());
    dialog.initDialog();
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) state.SkipWithError("the window never showed");
    if (state.range(0) == 1 && QAccessible::queryAccessibleInterface(dialog.lcd()) == nullptr)
        state.SkipWithError("no accessible display");
    idleFor(500);  // let start-up settle
    double percent = 0;
    for (auto _ : state) {
        const double cpu0 = processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        idleFor(2000);
        percent = 100.0 * (processCpuSeconds() - cpu0) / (double(clock.nsecsElapsed()) * 1e-9);
    }
    state.counters["cpu_percent"] = percent;
    dialog.close();
}
BENCHMARK(BM_IdleCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    scratch = &dir;
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    static int qtArgc = 1;
    static char name[] = "bench_app_window";
    static char* qtArgv[] = {name, nullptr};
    auto* app = new QApplication(qtArgc, qtArgv);  // lives to the end, as in the program
    (void)app;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(nullptr);
    std::_Exit(0);  // as the program ends: without tearing Qt down among static destructors
}
