// The Open Image dialog moving to a folder of 10,000 files: its folder list opens the folder,
// the file list reads the pictures of the dialog's pattern, the first one is selected and the
// status line shows it. Beside it the plain Qt way: QDir::entryList with the same masks,
// sorted by name without case, into a list widget, first entry selected. Both run in one
// program and the ratio is printed at the end.

#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "OpenFrm.h"
#include "ProgramReset.h"

#include "CameraFolder.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int fileCount = 10000;

// The camera folder of CameraFolder.h, and an empty folder to move away to.
struct Folders
{
    QTemporaryDir dir;
    QString big;
    QString empty;

    Folders()
    {
        qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(dir.path()).toLocal8Bit());
        qputenv("PICTAVO_SYSTEM_ROOT", (dir.path() + QStringLiteral("/system")).toLocal8Bit());
        Pictavo::resetProgram(dir.path() + QStringLiteral("/Pictavo/Pictavo"));
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        big = dir.path() + QStringLiteral("/Pictures");
        empty = dir.path() + QStringLiteral("/Empty");
        QDir().mkpath(empty);
        QDir().mkpath(dir.path() + QStringLiteral("/Pictavo"));
        fillCameraFolder(big, fileCount);
    }
};

Folders &folders()
{
    static Folders f;
    return f;
}

void openFrmFolderChange(benchmark::State &state)
{
    (void)folders();
    OpenFrm &frm = forms::Form<OpenFrm>::get();
    for (auto _ : state) {
        state.PauseTiming();
        frm.Dir1->setPath(QStringLiteral("C:\\Empty"));
        state.ResumeTiming();
        frm.Dir1->setPath(QStringLiteral("C:\\Pictures"));
        benchmark::DoNotOptimize(frm.File1->listIndex());
    }
    if (frm.File1->listCount() == 0)
        state.SkipWithError("nothing listed");
    forms::Form<OpenFrm>::unload();
}

void qdirListWidgetFill(benchmark::State &state)
{
    const QStringList masks = OpenFrm::Pattern.split(u';');
    QListWidget list;
    list.setUniformItemSizes(true);
    const QDir dir(folders().big);
    for (auto _ : state) {
        const QStringList names = dir.entryList(masks, QDir::Files, QDir::Name | QDir::IgnoreCase);
        list.setUpdatesEnabled(false);
        list.clear();
        list.addItems(names);
        list.setCurrentRow(0);
        list.setUpdatesEnabled(true);
        benchmark::DoNotOptimize(list.count());
    }
}

// Run side by side, so that a change in the machine's load falls on both alike.
BENCHMARK(openFrmFolderChange)->Unit(benchmark::kMillisecond);
BENCHMARK(qdirListWidgetFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runAgainstPeer(argc, argv, "openFrmFolderChange", "qdirListWidgetFill",
                          "Open Image dialog folder change / QDir + QListWidget", "1.5 or less");
}
