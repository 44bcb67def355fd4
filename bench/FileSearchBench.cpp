// Find Image(s) and the duplicate file search over a tree of 100,000 files, beside `find`
// over the same tree: each of our searches runs whole, through its dialog's Find or Search
// command (walk, matching, status line, result list), and `find` lists the same files. The
// ratios are printed at the end; the aim is no more than 2.

#include "DriveListBox.h"
#include "FindImageFrm.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MsgBox.h"
#include "ProgramReset.h"
#include "frmDuplicateFiles.h"

#include "DialogDriver.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// 100 folders of 10 sub-folders of 100 files: 100,000 files, of which every tenth is a
// picture whose name recurs in every folder, and the rest pictures, movies and other files
// of their own names.
constexpr int topFolders = 100;
constexpr int subFolders = 10;
constexpr int filesPerFolder = 100;

struct Tree
{
    QTemporaryDir dir;
    QString root;

    Tree()
    {
        root = dir.path() + QStringLiteral("/tree");
        qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(root).toLocal8Bit());
        qputenv("PICTAVO_SYSTEM_ROOT", (dir.path() + QStringLiteral("/system")).toLocal8Bit());
        const char *const endings[] = {".jpg", ".gif", ".txt", ".avi", ".bmp"};
        for (int top = 0; top < topFolders; ++top) {
            for (int sub = 0; sub < subFolders; ++sub) {
                const QString folder = root + QStringLiteral("/f%1/s%2").arg(top).arg(sub);
                QDir().mkpath(folder);
                for (int i = 0; i < filesPerFolder; ++i) {
                    const QString name =
                        i % 10 == 0 ? QStringLiteral("shared%1.jpg").arg(i)
                                    : QStringLiteral("p%1_%2_%3").arg(top).arg(sub).arg(i) +
                                          QLatin1String(endings[i % 5]);
                    QFile file(folder + u'/' + name);
                    file.open(QIODevice::WriteOnly);
                }
            }
        }
        Pictavo::resetProgram(dir.path() + QStringLiteral("/tree/Pictavo/Pictavo"));
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
    }
};

Tree &tree()
{
    static Tree t;
    return t;
}

void findImage(benchmark::State &state)
{
    (void)tree();
    int found = 0;
    for (auto _ : state) {
        FindImageFrm &dialog = forms::Form<FindImageFrm>::get();
        dialog.Drive1->setDrive(QStringLiteral("C:"));
        dialog.txtSearch->setText(QStringLiteral("*"));
        dialog.CmdFind_Click();
        found = dialog.FoundCount;
        forms::Form<FindImageFrm>::unload();
    }
    state.counters["found"] = found;
}

void duplicateSearch(benchmark::State &state)
{
    (void)tree();
    forms::DialogDriver driver;
    int found = 0;
    for (auto _ : state) {
        frmDuplicateFiles &dialog = forms::Form<frmDuplicateFiles>::get();
        driver.answer(forms::vbOK);
        dialog.CmdFind_Click();
        found = dialog.DuplicateCount;
        forms::Form<frmDuplicateFiles>::unload();
    }
    state.counters["found"] = found;
}

void findCommand(benchmark::State &state)
{
    const QString find = QStandardPaths::findExecutable(QStringLiteral("find"));
    if (find.isEmpty()) {
        state.SkipWithError("find is not installed");
        return;
    }
    const QString root = tree().root;
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(find, {root, QStringLiteral("-type"), QStringLiteral("f")});
        process.waitForFinished(-1);
    }
}

BENCHMARK(findCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(findImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(duplicateSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double peer = reporter.of("findCommand").real;
    for (const char *ours : {"findImage", "duplicateSearch"}) {
        const double time = reporter.of(ours).real;
        if (time > 0 && peer > 0)
            std::printf("%s / find -type f over 100,000 files: %.2f (aim: 2 or less)\n", ours,
                        time / peer);
    }
    benchmark::Shutdown();
    return 0;
}
