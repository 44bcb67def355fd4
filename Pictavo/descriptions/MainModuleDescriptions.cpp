/*
 * Turns the slide description settings into a comma-separated string and back, and reads, sets,
 * removes and copies the descriptions of single files. The file functions share one list in
 * ModuleIO, the parallel arrays DescFileNames and DescTexts, with a second list of held-back
 * entries behind it. Setting and removing work on whatever folder is loaded at that moment and
 * write nothing to disk, so a caller loads the folder first and saves it afterwards, as
 * CopyFileDescription does. Looking up a description loads the file's folder itself and so changes
 * which folder the list holds.
 */
#include "MainModuleDescriptions.h"

#include "Drives.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "ModuleIO.h"
#include "ModuleIODescriptions.h"
#include "MsgBox.h"
#include "Runtime.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace MainModule {

// 0 means no description options are in force; the parser accepts only 1 and 2.
qint16 SlideDescMode = 0;

namespace {

const QString defaultFont = QStringLiteral("MS Sans Serif");

// Compares without regard to case, so "A.JPG" and "a.jpg" are one file to every lookup here.
bool sameName(const QString &a, const QString &b)
{
    return rt::UCase(a) == rt::UCase(b);
}

// Reads the fields of a DescOptionsString from the front.
class FieldReader
{
public:
    explicit FieldReader(const QString &text) : m_rest(text) {}

    // The text before the next comma; false when no comma is left.
    bool text(QString &field)
    {
        // From "2,5,Arial" this takes "2" and leaves "5,Arial". Without a comma both the field and
        // the remainder stay unchanged.
        const qsizetype comma = m_rest.indexOf(u',');
        if (comma < 0)
            return false;
        field = m_rest.left(comma);
        m_rest = m_rest.mid(comma + 1);
        return true;
    }

    // The next field as a whole number of 32 bits.
    std::optional<qint32> number()
    {
        QString field;
        if (!text(field))
            return std::nullopt;
        return toNumber(field);
    }

    // The whole remainder as a number (the last field has no comma after it).
    std::optional<qint32> lastNumber() const { return toNumber(m_rest); }

private:
    static std::optional<qint32> toNumber(const QString &field)
    {
        // A blank field counts as unreadable and ends the parse, instead of being passed on to the
        // conversion.
        if (field.trimmed().isEmpty())
            return std::nullopt;
        return rt::CLng(field);
    }

    QString m_rest;
};

// Both bounds are included. A value outside them is replaced by the fallback and does not fail the
// parse: a speed of 11 in the range 1 to 10 becomes 5. The test runs on 32 bits before the cast,
// since 65541 narrowed to 16 bits first would pass as 5.
template <class T> T inRangeOr(qint32 value, qint32 low, qint32 high, T fallback)
{
    return value >= low && value <= high ? T(value) : fallback;
}

// The parse proper; false at the first field that cannot be read.
bool parseFields(FieldReader &reader)
{
    constexpr qint32 most = std::numeric_limits<qint32>::max();
    const auto mode = reader.number();
    // The mode has no fallback: anything but 1 or 2 rejects the whole string.
    if (!mode || (*mode != 1 && *mode != 2))
        return false;
    // Settings are stored as they are read, so a failure further on leaves the earlier ones
    // changed. The caller then sets the mode back to 0.
    SlideDescMode = qint16(*mode);

    // Reads one field and stores it only if it was readable; the result tells the chain below
    // whether to go on.
    auto next = [&reader](auto store) {
        const auto value = reader.number();
        if (value)
            store(*value);
        return value.has_value();
    };
    // The || chain stops at the first unreadable field. Its order is the order of the fields in
    // the string and must match GetDescOptionsString.
    if (!next([](qint32 v) { SlideDescLoc = inRangeOr<qint16>(v, 0, 21, 5); }) ||
        !next([](qint32 v) { SlideDescSpeed = inRangeOr<qint16>(v, 1, 10, 5); })) {
        return false;
    }
    QString font;
    if (!reader.text(font))
        return false;
    SlideDescFont = font.isEmpty() ? defaultFont : font;
    if (!next([](qint32 v) { SlideDescSize = inRangeOr<qint16>(v, 8, 72, 12); }) ||
        !next([](qint32 v) { SlideDescStyle = inRangeOr<qint16>(v, 0, 3, 0); }) ||
        !next([](qint32 v) { SlideDescForeColor = inRangeOr<qint32>(v, 0, most, 16777215); }) ||
        !next([](qint32 v) { SlideDescUseBack = inRangeOr<qint16>(v, 0, 1, 0); }) ||
        !next([](qint32 v) { SlideDescBackColor = inRangeOr<qint32>(v, -1, most, -1); }) ||
        !next([](qint32 v) { SlideDescBorder = inRangeOr<qint16>(v, 0, 2, 1); }) ||
        !next([](qint32 v) { SlideDescShadow = inRangeOr<qint16>(v, 0, 1, 0); }) ||
        !next([](qint32 v) { SlideDescShadDist = inRangeOr<qint16>(v, 0, 49, 0); }) ||
        !next([](qint32 v) { SlideDescShadDir = inRangeOr<qint16>(v, 0, 3, 3); })) {
        return false;
    }
    // The last field needs its own call, because number() fails when no comma follows.
    const auto shadowColor = reader.lastNumber();
    if (!shadowColor)
        return false;
    SlideDescShadColor = inRangeOr<qint32>(*shadowColor, 0, 16777215, 12632256);
    return true;
}

// The file name part of a path and the folder before it (with its trailing backslash).
void splitPath(const QString &path, QString &folder, QString &name)
{
    name = ModuleIO::GetFileNamePart(path);
    folder = path.left(path.size() - name.size());
}

} // namespace

// Writes the 14 fields in the order parseFields reads them, or an empty string in mode 0. Mode 1
// with the parser's fallback values gives "1,5,5,MS Sans
// Serif,12,0,16777215,0,-1,1,0,0,3,12632256".
QString GetDescOptionsString()
{
    if (SlideDescMode == 0)
        return {};
    const QStringList fields = {
        QString::number(SlideDescMode),      QString::number(SlideDescLoc),
        QString::number(SlideDescSpeed),     SlideDescFont,
        QString::number(SlideDescSize),      QString::number(SlideDescStyle),
        QString::number(SlideDescForeColor), QString::number(SlideDescUseBack),
        QString::number(SlideDescBackColor), QString::number(SlideDescBorder),
        QString::number(SlideDescShadow),    QString::number(SlideDescShadDist),
        QString::number(SlideDescShadDir),   QString::number(SlideDescShadColor),
    };
    return fields.join(u',');
}

// A string that cannot be parsed, an empty one included, switches the options off through the mode
// alone.
void ParseDescOptionsString(const QString &text)
{
    FieldReader reader(text);
    if (!text.contains(u',') || !parseFields(reader))
        SlideDescMode = 0;
}

// Returns an empty string when the file has no description. The load replaces the shared list, so
// changes to it that were not saved must not be pending here.
QString GetFileDescription(const QString &path)
{
    QString folder;
    QString name;
    splitPath(path, folder, name);
    const int count = ModuleIO::LoadDescriptionFile(folder);
    // A negative count, the result for a foreign header, skips this loop.
    for (int i = 0; i < count; ++i) {
        if (sameName(ModuleIO::DescFileNames[i], name))
            return ModuleIO::DescTexts[i];
    }
    // The file may be described past the 10,000 entries the list holds.
    for (const ModuleIO::DescriptionEntry &entry : ModuleIO::heldBackDescriptions()) {
        if (sameName(entry.fileName, name))
            return entry.text;
    }
    return {};
}

void SetFileDescription(const QString &fileName, const QString &description)
{
    // An empty name would fill the free entry behind the list and end the list there.
    if (fileName.isEmpty())
        return;
    // Takes the first entry that is free or has the same name. With A and B in the list, "b"
    // overwrites the second entry, spelling included, and "C" goes into the third. This works
    // because the used entries have no gaps between them.
    for (int i = 0; i < ModuleIO::MaxDescriptions; ++i) {
        if (ModuleIO::DescFileNames[i].isEmpty() ||
            sameName(ModuleIO::DescFileNames[i], fileName)) {
            ModuleIO::DescFileNames[i] = fileName;
            ModuleIO::DescTexts[i] = description;
            return;
        }
    }
    // The list is full; a name the load held back past its end is still changed there.
    for (ModuleIO::DescriptionEntry &entry : ModuleIO::heldBackDescriptions()) {
        if (sameName(entry.fileName, fileName)) {
            entry.fileName = fileName;
            entry.text = description;
            return;
        }
    }
    forms::MsgBox(QStringLiteral("The description file is full.") + CrLf2 +
                      QStringLiteral("Only ") +
                      rt::Format(double(ModuleIO::MaxDescriptions), QStringLiteral("###,###")) +
                      QStringLiteral(" descriptions may be added to this file at one time..."),
                  forms::vbInformation, QStringLiteral("Pictavo"));
}

void RemoveFileDescription(const QString &fileName)
{
    int found = -1;
    // The first empty name marks the end of the list, so the search stops there.
    for (int i = 0; i < ModuleIO::MaxDescriptions && !ModuleIO::DescFileNames[i].isEmpty(); ++i) {
        if (sameName(ModuleIO::DescFileNames[i], fileName)) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        QList<ModuleIO::DescriptionEntry> &held = ModuleIO::heldBackDescriptions();
        const auto entry = std::find_if(held.begin(), held.end(), [&fileName](const auto &e) {
            return sameName(e.fileName, fileName);
        });
        if (entry != held.end())
            held.erase(entry);
        return;
    }
    // Closes the gap by moving later entries down one place, names and texts together. Removing B
    // from A, B, C, D gives A, C, D, and the old fourth entry is cleared. A gap left in the middle
    // would hide everything after it.
    int last = found;
    // The bound is tested first, so a full list is not read past its last entry.
    while (last + 1 < ModuleIO::MaxDescriptions && !ModuleIO::DescFileNames[last + 1].isEmpty()) {
        ModuleIO::DescFileNames[last] = ModuleIO::DescFileNames[last + 1];
        ModuleIO::DescTexts[last] = ModuleIO::DescTexts[last + 1];
        ++last;
    }
    ModuleIO::DescFileNames[last].clear();
    ModuleIO::DescTexts[last].clear();
}

void CopyFileDescription(const QString &sourcePath, const QString &destinationPath, bool isMove)
{
    if (!CopyDescription)
        return;
    // Paths that differ only in case count as the same file. Without this return, a move would
    // save the description and then remove it again.
    if (sameName(sourcePath, destinationPath))
        return;
    if (!CopyDescFloppy && platform::drives::isFloppyPath(destinationPath))
        return;
    // Must be fetched before the destination folder is loaded, because both use the same list.
    const QString description = GetFileDescription(sourcePath);
    // A source without a description leaves any description at the destination as it was.
    if (description.isEmpty())
        return;

    QString folder;
    QString name;
    splitPath(destinationPath, folder, name);
    // A description file with a foreign header loads as nothing; saving one entry over it would
    // throw away whatever it holds, so the destination is then left without the description.
    if (ModuleIO::LoadDescriptionFile(folder) >= 0) {
        SetFileDescription(name, description);
        ModuleIO::SaveDescriptionFile(folder);
    }

    // The list may now hold the destination folder, so the source folder is loaded afresh. For a
    // move within one folder this also picks up the entry saved just above, which would otherwise
    // be lost in the second save.
    if (isMove) {
        splitPath(sourcePath, folder, name);
        if (ModuleIO::LoadDescriptionFile(folder) >= 0) {
            RemoveFileDescription(name);
            ModuleIO::SaveDescriptionFile(folder);
        }
    }
}

void resetDescriptions()
{
    // The mode is enough: in mode 0 GetDescOptionsString returns an empty string, whatever the
    // other settings hold.
    SlideDescMode = 0;
}

} // namespace MainModule
