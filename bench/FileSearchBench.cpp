// Find Image(s) and the duplicate file search over a tree of 100,000 files, beside `find`
// doing the same work over the same tree: each of our searches runs whole, through its
// dialog's Find or Search command (walk, matching, status line, result list), for the picture
// types alone; `find` matches the same picture patterns (-iname '*.jpg' -o ...) and lists the
// files it finds, and for the duplicate search hands their names to `sort -f`, which brings
// equal names together as the search's groups do. The sides run interleaved, ten times each;
// the ratios of the medians are printed at the end with each side's spread. The aim is no more
// than 2.
#include "DriveListBox.h"
#include "FindImageFrm.h"
#include "FolderWalk.h"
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
#include <QCheckBox>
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

// Both searches look for the picture types alone, as their dialogs do by default.
void picturesOnly(QCheckBox *movies, QCheckBox *sounds)
{
    movies->setChecked(false);
    sounds->setChecked(false);
}

void findImage(benchmark::State &state)
{
    (void)tree();
    int found = 0;
    for (auto _ : state) {
        FindImageFrm &dialog = forms::Form<FindImageFrm>::get();
        dialog.Drive1->setDrive(QStringLiteral("C:"));
        dialog.txtSearch->setText(QStringLiteral("*"));
        picturesOnly(dialog.CheckMovies, dialog.CheckSounds);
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
        picturesOnly(dialog.CheckMovies, dialog.CheckSounds);
        driver.answer(forms::vbOK);
        dialog.CmdFind_Click();
        found = dialog.DuplicateCount;
        forms::Form<frmDuplicateFiles>::unload();
    }
    state.counters["found"] = found;
}

// find's arguments for the tree: its files whose names match the searches' picture masks,
// without regard to case.
QStringList findArguments()
{
    QStringList arguments = {tree().root, QStringLiteral("-type"), QStringLiteral("f"),
                             QStringLiteral("(")};
    for (const QString &mask : FolderWalk::masksOf(FindImageFrm::patternFor(false, false))) {
        if (arguments.size() > 4)
            arguments << QStringLiteral("-o");
        arguments << QStringLiteral("-iname") << mask;
    }
    return arguments << QStringLiteral(")");
}

// Runs the program with its output thrown away; false when it could not be run.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

void findPictures(benchmark::State &state)
{
    const QString find = QStandardPaths::findExecutable(QStringLiteral("find"));
    if (find.isEmpty()) {
        state.SkipWithError("find is not installed");
        return;
    }
    const QStringList arguments = findArguments();
    for (auto _ : state) {
        if (!run(find, arguments)) {
            state.SkipWithError("find failed");
            return;
        }
    }
}

// The file names with their folders, sorted without regard to case: equal names come together.
void findPicturesSorted(benchmark::State &state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("find")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("sort")).isEmpty()) {
        state.SkipWithError("find or sort is not installed");
        return;
    }
    const QStringList arguments =
        QStringList{QStringLiteral("-c"),
                    QStringLiteral("find \"$@\" -printf '%f/%h\\n' | LC_ALL=C sort -f"),
                    QStringLiteral("sh")} +
        findArguments();
    for (auto _ : state) {
        if (!run(QStringLiteral("sh"), arguments)) {
            state.SkipWithError("find or sort failed");
            return;
        }
    }
}

BENCHMARK(findPictures)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(withSpread);
BENCHMARK(findImage)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(withSpread);
BENCHMARK(findPicturesSorted)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(withSpread);
BENCHMARK(duplicateSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(withSpread);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InterleavedRuns runs(argc, argv, 10);
    benchmark::Initialize(&runs.argc(), runs.argv());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const struct
    {
        const char *ours;
        const char *peer;
        const char *label;
    } pairs[] = {
        {"findImage", "findPictures", "Find Image(s) / find -iname <picture masks>"},
        {"duplicateSearch", "findPicturesSorted",
         "duplicate search / find -iname <picture masks> | sort -f"},
    };
    for (const auto &pair : pairs) {
        const RatioReporter::Times ours = reporter.of(pair.ours);
        const RatioReporter::Times peer = reporter.of(pair.peer);
        if (ours.real <= 0 || peer.real <= 0)
            continue;
        std::printf("%s, 100,000 files: %.2f (aim: 2 or less)", pair.label, ours.real / peer.real);
        printSpread(pair.ours, ours);
        printSpread(pair.peer, peer);
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
