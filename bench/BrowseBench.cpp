// Browsing a folder of camera photos in the main window: Next and Previous, from the command to
// the new picture painted on the screen, beside the plain Qt way of doing the same: list the
// folder with QDir, decode the file with QImageReader and paint it in a widget. Both run in one
// program, on the same folder and the same window size, and the ratio is printed at the end.
//
// The folder holds eight 12-megapixel JPEG photos (4000 by 3000, two of them upright, 3000 by
// 4000), made once in a temporary folder with the grain and detail of a photo, so that their
// size and decoding time are those of a camera's files. Each side walks the folder to its end
// and back, one step an iteration.
//
// The machine's load changes while it runs (decoding large pictures uses several cores), so by
// default each side runs five times, interleaved at random, and the ratio is that of the
// medians; flags given on the command line replace these. The windows are offscreen unless
// QT_QPA_PLATFORM says otherwise (xcb shows them).

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "ModuleIOSettings.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Platform.h"
#include "ProgramReset.h"
#include "Registry.h"

#include "PhotoMaker.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int photoCount = 8;
constexpr QSize photoSize(4000, 3000);
// The photos taken upright, among the eight.
constexpr bool upright(int index)
{
    return index == 2 || index == 5;
}
constexpr QSize windowSize(800, 600);

// How many rounds of processing events a side may take to paint a new picture before the
// benchmark gives up on it; far more than either needs.
constexpr int paintRoundLimit = 1000;

// The sandboxed machine both sides browse: the drive map, system root and XDG folders inside
// a temporary folder, so that opening a file touches none of the user's own lists. Set before
// the application starts, which reads the XDG folders.
struct Machine
{
    QTemporaryDir dir;

    Machine()
    {
        const QString base = dir.path();
        for (const char *sub :
             {"/c/Pictavo", "/c/Photos", "/xdg/data", "/xdg/config", "/xdg/runtime"})
            QDir().mkpath(base + QLatin1String(sub));
        QFile::setPermissions(base + QStringLiteral("/xdg/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1/c:fixed").arg(base).toLocal8Bit());
        qputenv("PICTAVO_SYSTEM_ROOT", (base + QStringLiteral("/c")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (base + QStringLiteral("/xdg/data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/xdg/config")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", (base + QStringLiteral("/xdg/runtime")).toLocal8Bit());
    }
};

Machine &machine()
{
    static Machine m;
    return m;
}

// The photos, in C:\Photos.
struct Folder
{
    QString host = machine().dir.path() + QStringLiteral("/c/Photos");
    QStringList windowsPaths;
    qint64 bytes = 0;

    Folder()
    {
        for (int i = 0; i < photoCount; ++i) {
            const QString name = QStringLiteral("DSC_%1.JPG").arg(i + 1, 4, 10, QLatin1Char('0'));
            QImageWriter writer(host + u'/' + name, "jpeg");
            writer.setQuality(92);
            writer.write(
                bench::makePhoto(unsigned(1000 + i), upright(i) ? photoSize.transposed() : photoSize));
            bytes += QFileInfo(host + u'/' + name).size();
            windowsPaths.append(QStringLiteral("C:\\Photos\\") + name);
        }
    }
};

Folder &folder()
{
    static Folder f;
    return f;
}

// Counts the paints of a widget since the last reset, and waits for the next one.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget &widget) : m_widget(&widget) { widget.installEventFilter(this); }
    void reset() { m_paints = 0; }
    // Lets events run until the widget has painted since the reset; false when it never does.
    bool waitForPaint()
    {
        for (int round = 0; round < paintRoundLimit && m_paints == 0 && m_widget; ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return m_paints > 0;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    int m_paints = 0;
};

// Walks to the end of the list and back: the step to take from `index`.
struct Walk
{
    int index = 0;
    int direction = 1;

    int next(int count)
    {
        if (index + direction < 0 || index + direction >= count)
            direction = -direction;
        index += direction;
        return index;
    }
};

void mainWindowBrowse(benchmark::State &state)
{
    const Folder &photos = folder();
    Pictavo::resetProgram(machine().dir.path() + QStringLiteral("/c/Pictavo/Pictavo"));
    MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
    // The settings of a first start, as a user has them, but without the start duties: the tip
    // of the day and the start dialog are modal, and nobody is there to close them.
    ModuleIO::LoadSettings();
    MainModule::FirstRun = false;
    MainModule::StartupDialog = 0;
    rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                    QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    MainViewFrm &window = forms::Form<MainViewFrm>::get();
    window.resize(windowSize);
    window.show();
    QCoreApplication::processEvents();
    PaintWatch watch(*window.MainImage);
    MainModule::OpenImageFile(photos.windowsPaths.front());
    watch.waitForPaint();

    Walk walk;
    const quint64 decodesBefore = platform::pictures::decodeCount();
    for (auto _ : state) {
        watch.reset();
        const int target = walk.next(int(photos.windowsPaths.size()));
        if (walk.direction > 0)
            window.mnuBrowseNext_Click();
        else
            window.mnuBrowsePrevious_Click();
        if (!watch.waitForPaint() || MainModule::CurrentImageFile != photos.windowsPaths[target]) {
            state.SkipWithError("the picture was not shown");
            break;
        }
    }
    state.counters["decodes/step"] =
        double(platform::pictures::decodeCount() - decodesBefore) / double(state.iterations());
    state.SetLabel(QStringLiteral("%1 photos, %2 MB")
                       .arg(photoCount)
                       .arg(double(photos.bytes) / 1e6, 0, 'f', 1)
                       .toStdString());
    forms::unloadAll();
}

// The peer: a window of the same size that paints a QImage at its top-left corner, and the
// same walk with QDir, QImageReader and update().
class PeerView : public QWidget
{
public:
    QImage picture;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.drawImage(0, 0, picture);
    }
};

void qtReaderBrowse(benchmark::State &state)
{
    const Folder &photos = folder();
    PeerView view;
    view.resize(windowSize);
    view.show();
    QCoreApplication::processEvents();
    PaintWatch watch(view);
    const QDir dir(photos.host);
    const QStringList masks = {QStringLiteral("*.jpg"), QStringLiteral("*.bmp"),
                               QStringLiteral("*.gif")};
    QString current = dir.entryList(masks, QDir::Files, QDir::Name | QDir::IgnoreCase).front();

    Walk walk;
    for (auto _ : state) {
        watch.reset();
        walk.next(photoCount);
        const QStringList names = dir.entryList(masks, QDir::Files, QDir::Name | QDir::IgnoreCase);
        const qsizetype at = names.indexOf(current) + walk.direction;
        current = names.at(at);
        QImageReader reader(dir.filePath(current));
        reader.setAutoTransform(true);
        view.picture = reader.read();
        view.update();
        if (view.picture.isNull() || !watch.waitForPaint()) {
            state.SkipWithError("the picture was not shown");
            break;
        }
    }
}

// Each pair runs side by side, so that a change in the machine's load falls on both alike.
BENCHMARK(mainWindowBrowse)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(qtReaderBrowse)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    (void)machine();
    QApplication app(argc, argv);
    (void)folder();
    platform::initialise();
    forms::initialise();
    // The defaults first: the parser lets a later flag of the same name win.
    std::vector<char *> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, interleaving, aggregates});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioReporter::Times ours = reporter.of("mainWindowBrowse");
    const RatioReporter::Times peer = reporter.of("qtReaderBrowse");
    if (ours.real > 0 && peer.real > 0 && peer.cpu > 0)
        std::printf("Main window Next/Previous / QImageReader + QWidget: %.2f (CPU time %.2f)\n",
                    ours.real / peer.real, ours.cpu / peer.cpu);
    benchmark::Shutdown();
    return 0;
}
