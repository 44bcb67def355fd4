#include "HelpTopicCollector.h"
#include "SourceTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace helptopics;

namespace {

// A program, its help file's folder of pages and the source folders whose help calls open
// that file. The shared folders' windows with help (the screen saver settings, the display
// check, the message boxes and dialogs of the window kit) run in the main program.
struct Program
{
    const char *name;
    const char *helpFolder;
    QStringList sources;
};

const QStringList allSources = {
    QStringLiteral("Pictavo"), QStringLiteral("common"),   QStringLiteral("forms"),
    QStringLiteral("show"),    QStringLiteral("Pagemint"), QStringLiteral("Traydock"),
    QStringLiteral("Fixkit"),  QStringLiteral("Remover"),  QStringLiteral("platform")};

const Program programs[] = {
    {"Pictavo",
     "PICTAVO",
     {QStringLiteral("Pictavo"), QStringLiteral("common"), QStringLiteral("forms"),
      QStringLiteral("show")}},
    {"Pagemint", "Pagemint", {QStringLiteral("Pagemint")}},
    {"Traydock", "Traydock", {QStringLiteral("Traydock")}},
    {"Fixkit", "Fixkit", {QStringLiteral("Fixkit")}},
    {"Remover", "Remover", {QStringLiteral("Remover")}},
};

// Names the program in the test's messages.
void PrintTo(const Program &program, std::ostream *out)
{
    *out << program.name;
}

QString helpRoot()
{
    return sourceTree() + QStringLiteral("/data/help");
}

QString pagesFolder(const Program &program)
{
    return helpRoot() + u'/' + QString::fromLatin1(program.helpFolder);
}

Collected collectFor(const Program &program)
{
    QList<SourceFile> own;
    QList<SourceFile> shared;
    for (const QString &folder : allSources) {
        const QList<SourceFile> files = readFolder(sourceTree(), folder);
        (program.sources.contains(folder) ? own : shared).append(files);
    }
    return collect(own, shared);
}

// The topic numbers that have a page in the folder.
QList<int> pageNumbers(const QString &folder)
{
    QList<int> numbers;
    static const QRegularExpression name(QStringLiteral("^(\\d+)\\.html$"));
    for (const QString &file : QDir(folder).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch())
            numbers.append(match.captured(1).toInt());
    }
    return numbers;
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString where(const QList<Site> &sites)
{
    QStringList places;
    for (const Site &site : sites)
        places.append(QStringLiteral("%1:%2").arg(site.file).arg(site.line));
    return places.join(QStringLiteral(", "));
}

class HelpPages : public testing::TestWithParam<Program>
{
};

std::string programName(const testing::TestParamInfo<Program> &info)
{
    return info.param.name;
}

} // namespace

// Every number the program's code can open (a window's, a Help button's, a menu's or toolbar
// button's in the help mode, a message box's) has its page.
TEST_P(HelpPages, EveryTopicTheProgramOpensHasAPage)
{
    const Program &program = GetParam();
    const Collected found = collectFor(program);
    EXPECT_TRUE(found.unresolved.isEmpty()) << "help values the check cannot read:\n"
                                            << found.unresolved.join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(pagesFolder(program) + QStringLiteral("/index.html")))
        << program.name << " has no contents page";
    for (auto it = found.topics.cbegin(); it != found.topics.cend(); ++it) {
        EXPECT_TRUE(QFile::exists(pagesFolder(program) + QStringLiteral("/%1.html").arg(it.key())))
            << program.name << " topic " << it.key() << " has no page; opened at "
            << where(it.value()).toStdString();
    }
}

// A page that no number opens is a stale topic, or a number passed in a way the check misses.
TEST_P(HelpPages, EveryPageIsOpenedBySomeNumber)
{
    const Program &program = GetParam();
    const Collected found = collectFor(program);
    for (const int number : pageNumbers(pagesFolder(program))) {
        EXPECT_TRUE(found.topics.contains(number))
            << program.name << " page " << number << ".html is opened by no help number";
    }
}

// Each page uses the shared style sheet and leads back to the contents, and the contents list
// every topic of the folder.
TEST_P(HelpPages, PagesLinkTheStyleAndTheContentsListsEveryTopic)
{
    const Program &program = GetParam();
    const QString folder = pagesFolder(program);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/help.css")))
        << program.name << " keeps its own style sheet";
    const QString contents = readText(folder + QStringLiteral("/index.html"));
    EXPECT_TRUE(contents.contains(QStringLiteral("href=\"../help.css\""))) << program.name;
    for (const QString &file : QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString page = readText(folder + u'/' + file);
        EXPECT_TRUE(page.contains(QStringLiteral("<link rel=\"stylesheet\" href=\"../help.css\">")))
            << program.name << '/' << file.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("<h1>")))
            << program.name << '/' << file.toStdString();
        if (file == u"index.html")
            continue;
        EXPECT_TRUE(page.contains(QStringLiteral("href=\"index.html\"")))
            << program.name << '/' << file.toStdString() << " has no link to the contents";
        EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1\"").arg(file)))
            << program.name << " contents do not list " << file.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, HelpPages, testing::ValuesIn(programs), programName);

TEST(HelpStyle, OneSharedStyleSheet)
{
    EXPECT_FALSE(readText(helpRoot() + QStringLiteral("/help.css")).isEmpty());
}
