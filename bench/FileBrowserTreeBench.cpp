// The file browser pane rebuilding its tree and walking back to a folder of 10,000 files with
// 20 sub-folders: the top level of drive C, the folder's sub-folders read (and one level below
// each), and its pictures listed. Beside it the plain Qt way: QDir listings of the same
// folders, sorted by name without case, into a tree widget and a list widget. Both run in one
// program and the ratio is printed at the end.

#include "FileListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "ProgramReset.h"
#include "frmFileBrowser.h"

#include "CameraFolder.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

constexpr int fileCount = 10000;
constexpr int folderCount = 20;

struct Folders
{
    QTemporaryDir dir;
    QString big;

    Folders()
    {
        qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(dir.path()).toLocal8Bit());
        qputenv("PICTAVO_SYSTEM_ROOT", (dir.path() + QStringLiteral("/system")).toLocal8Bit());
        Pictavo::resetProgram(dir.path() + QStringLiteral("/Pictavo/Pictavo"));
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        big = dir.path() + QStringLiteral("/Pictures");
        QDir().mkpath(dir.path() + QStringLiteral("/Pictavo"));
        for (int i = 0; i < folderCount; ++i)
            QDir().mkpath(big + QStringLiteral("/Album%1/Day").arg(i));
        fillCameraFolder(big, fileCount);
    }
};

Folders &folders()
{
    static Folders f;
    return f;
}

void paneRebuildAndGo(benchmark::State &state)
{
    (void)folders();
    frmFileBrowser &pane = forms::Form<frmFileBrowser>::get();
    pane.show();
    pane.Text1->setText(QStringLiteral("C:\\Pictures"));
    pane.CmdGo_Click();
    for (auto _ : state) {
        pane.RefreshBrowser();
        benchmark::DoNotOptimize(pane.File1->listCount());
    }
    if (pane.File1->listCount() == 0)
        state.SkipWithError("nothing listed");
    forms::Form<frmFileBrowser>::unload();
}

QStringList sortedEntries(const QDir &dir, const QStringList &masks, QDir::Filters filters)
{
    return dir.entryList(masks, filters | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDir::Name | QDir::IgnoreCase);
}

void qdirTreeAndList(benchmark::State &state)
{
    const QStringList masks = frmFileBrowser::Pattern.split(u';');
    QTreeWidget tree;
    QListWidget list;
    list.setUniformItemSizes(true);
    const QString root = folders().dir.path();
    for (auto _ : state) {
        tree.clear();
        auto *drive = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("C:")});
        QTreeWidgetItem *pictures = nullptr;
        for (const QString &name : sortedEntries(QDir(root), {}, QDir::Dirs)) {
            auto *node = new QTreeWidgetItem(drive, QStringList{name});
            if (name == u"Pictures")
                pictures = node;
        }
        for (const QString &name : sortedEntries(QDir(folders().big), {}, QDir::Dirs)) {
            auto *node = new QTreeWidgetItem(pictures, QStringList{name});
            for (const QString &below :
                 sortedEntries(QDir(folders().big + u'/' + name), {}, QDir::Dirs))
                new QTreeWidgetItem(node, QStringList{below});
        }
        list.clear();
        list.addItems(sortedEntries(QDir(folders().big), masks, QDir::Files));
        benchmark::DoNotOptimize(list.count());
    }
}

BENCHMARK(paneRebuildAndGo)->Unit(benchmark::kMillisecond);
BENCHMARK(qdirTreeAndList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runAgainstPeer(argc, argv, "paneRebuildAndGo", "qdirTreeAndList",
                          "File browser pane rebuild and Go / QDir + QTreeWidget", "1.5 or less");
}
