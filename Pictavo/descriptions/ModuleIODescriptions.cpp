#include "ModuleIODescriptions.h"

#include "Drives.h"
#include "Files.h"
#include "MainModule.h"
#include "MsgBox.h"
#include "Runtime.h"
#include "RuntimeText.h"

#include <QSet>

namespace ModuleIO {

std::array<QString, MaxDescriptions> DescFileNames;
std::array<QString, MaxDescriptions> DescTexts;

namespace {

const QString header = QStringLiteral("Pictavo Description File");
const QString rule = QString(30, u'-');
const QString programTitle = QStringLiteral("Pictavo");

// The entries a load read past the list's end, and the description file they came from (its
// full path in capitals, as Windows paths compare).
struct HeldBack
{
    QString fileKey;
    QList<DescriptionEntry> entries;
};

HeldBack &heldBack()
{
    static HeldBack h;
    return h;
}

QString fileKey(const QString &descriptionPath)
{
    const QString full = platform::fullWindowsPath(descriptionPath);
    return rt::UCase(full.isEmpty() ? descriptionPath : full);
}

void clearList()
{
    for (int i = 0; i < MaxDescriptions; ++i) {
        DescFileNames[i].clear();
        DescTexts[i].clear();
    }
}

// The two ways of reading the file: by lines (the layout the program writes), or by values
// for a file whose header is not on lines of its own.
enum class Layout { Lines, Values };

bool readValue(rt::InputFile &in, Layout layout, QString &value)
{
    return layout == Layout::Lines ? in.lineInput(value) : in.input(value);
}

enum class Header {
    Good,
    Unreadable, // the file cannot be opened, or ends before its two header lines
    Wrong,      // two values were read, and they are not the header
};

// Opens the file and reads its header; the layout the file is in goes to `layout`.
Header openWithHeader(rt::InputFile &in, const QString &path, Layout &layout)
{
    if (!in.open(path))
        return Header::Unreadable;
    QString first;
    QString second;
    if (in.lineInput(first) && in.lineInput(second) && rt::Trim(first) == header &&
        rt::Trim(second) == rule) {
        layout = Layout::Lines;
        return Header::Good;
    }
    layout = Layout::Values;
    if (!in.open(path) || !in.input(first) || !in.input(second))
        return Header::Unreadable;
    return first == header && second == rule ? Header::Good : Header::Wrong;
}

// A value as one line of the file: a line break inside it would start a line of its own and
// shift every later entry by one, so each break becomes a blank.
QString oneLine(const QString &value)
{
    if (!value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString line = value;
    line.replace(rt::vbCrLf, QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

void showFailure(const QString &message, const QString &errorDescription)
{
    forms::MsgBox(message + MainModule::CrLf2 + errorDescription + QStringLiteral("..."),
                  forms::vbExclamation, programTitle);
}

} // namespace

QString descriptionFilePath(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'\\'))
        return folder + QStringLiteral("!Description");
    return folder + QStringLiteral("\\!Description");
}

int LoadDescriptionFile(const QString &folder)
{
    clearList();
    HeldBack &held = heldBack();
    held = HeldBack{};

    const QString path = descriptionFilePath(folder);
    // The search for the file asks for normal files only: a hidden or system file is not found.
    const win::DWORD attributes = win::GetFileAttributes(path);
    if (attributes == win::INVALID_FILE_ATTRIBUTES ||
        (attributes & (win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM |
                       win::FILE_ATTRIBUTE_DIRECTORY))) {
        return 0;
    }

    rt::InputFile in;
    Layout layout = Layout::Lines;
    switch (openWithHeader(in, path, layout)) {
    case Header::Good:
        break;
    case Header::Unreadable:
        return 0;
    case Header::Wrong:
        return -1;
    }

    int count = 0;
    while (!in.eof()) {
        QString name;
        QString text;
        if (!readValue(in, layout, name))
            break;
        // A quoted value may run over line ends; the list holds, and the save writes, each
        // value as one line, so the blanks the breaks become are trimmed with the others.
        name = rt::Trim(oneLine(name));
        const bool complete = readValue(in, layout, text);
        text = complete ? rt::Trim(oneLine(text)) : QString();
        if (count < MaxDescriptions) {
            DescFileNames[count] = name;
            DescTexts[count] = text;
        } else if (complete && !name.isEmpty()) {
            held.entries.append({name, text});
        }
        if (!complete)
            break;
        if (!name.isEmpty() && count < MaxDescriptions)
            ++count;
    }
    // A pair without a name is not kept, so nothing may stay behind it.
    if (count < MaxDescriptions && DescFileNames[count].isEmpty())
        DescTexts[count].clear();
    if (!held.entries.isEmpty())
        held.fileKey = fileKey(path);
    return count;
}

void SaveDescriptionFile(const QString &folder)
{
    const QString path = descriptionFilePath(folder);

    QStringList lines;
    QSet<QString> listed;
    for (int i = 0; i < MaxDescriptions && !DescFileNames[i].isEmpty(); ++i) {
        lines << oneLine(DescFileNames[i]) << oneLine(DescTexts[i]);
        listed.insert(rt::UCase(DescFileNames[i]));
    }
    const HeldBack &held = heldBack();
    if (!held.entries.isEmpty() && held.fileKey == fileKey(path)) {
        for (const DescriptionEntry &entry : held.entries) {
            if (!listed.contains(rt::UCase(entry.fileName)))
                lines << oneLine(entry.fileName) << oneLine(entry.text);
        }
    }

    if (lines.isEmpty()) {
        // Only a file of ours is deleted; anything else of that name is left alone.
        rt::InputFile in;
        Layout layout = Layout::Lines;
        if (openWithHeader(in, path, layout) != Header::Good)
            return;
        in.close();
        if (!win::DeleteFile(path)) {
            showFailure(QStringLiteral("Unable to clear the contents of the description file."),
                        rt::errorText(rt::errorFromWin(win::GetLastError())));
        }
        return;
    }

    // The output file is written whole when it is closed, through a temporary file renamed over
    // the old one: a full disk leaves the old file as it was, never half of it.
    rt::OutputFile out;
    bool written = out.open(path) && out.printLine(header) && out.printLine(rule);
    for (qsizetype i = 0; written && i < lines.size(); ++i)
        written = out.printLine(lines.at(i));
    if (written)
        written = out.close();
    if (!written)
        showFailure(QStringLiteral("Unable to save description file."), rt::errorText(out.error()));
}

QList<DescriptionEntry> &heldBackDescriptions()
{
    return heldBack().entries;
}

void resetDescriptions()
{
    clearList();
    heldBack() = HeldBack{};
}

} // namespace ModuleIO
