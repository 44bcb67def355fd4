#pragma once

// Reads the help context numbers a program can open out of its source code, so that no list
// kept by hand can fall behind the windows.
//
// A number counts where the code hands it to help:
//   - a constant whose name ends in "Topic", "Help", "HelpContext", "HelpContextID" or
//     "ContextId" (static constexpr int HelpContextID = 690;)
//   - an argument of a help call: ModuleHelp::ShowHelpTopic, forms::setHelpContextId,
//     a common dialog's setHelpContext, forms::showHelp, MsgBox's help context, WinHelp with
//     HELP_CONTEXT or HELP_CONTEXTPOPUP, and any function of the sources whose parameter is a
//     help number by its name (int helpTopic, int helpContext, int contextId, int topic)
//   - a value given to a variable, member or field named so (d.helpTopic = 640;
//     m_helpContext = showsTopic;), and the values a function named so returns
//   - the help field of a table or a braced value of a structure with such a field
//     ({"Open", ..., 300, ...} in a table of buttons whose fourth field is int helpTopic).
// Every value handed there must be a number, a constant or variable named as above, or a choice
// (?:) between those; anything else is reported as unresolved, so that a new way of passing a
// number fails the check instead of slipping past it.

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace helptopics {

// One source file: its name (for the reports) and its text.
struct SourceFile
{
    QString name;
    QString text;
};

// Where a number was found.
struct Site
{
    QString file;
    int line = 0;
};

struct Collected
{
    // Each number with every place that hands it to help.
    QMap<int, QList<Site>> topics;
    // Help values the collector cannot read, as "file:line: expression".
    QStringList unresolved;
};

// Collects the numbers of `own` (the files whose help calls belong to the program); the
// declarations of functions and structures are read from `own` and `shared` together.
Collected collect(const QList<SourceFile> &own, const QList<SourceFile> &shared);

// The .h and .cpp files under a folder, recursively.
QList<SourceFile> readFolder(const QString &root, const QString &folder);

} // namespace helptopics
