/*
 * Gathers facts about the host and turns them into the display lines of a system summary.
 * summaryLines() drives the work: it takes /proc texts from readProc(), passes them to the
 * parsers, and asks the drive map, the sound layer and Qt for the rest. readProc() prefers a
 * replaceable reader shared by the whole process, so a substitute must be set before the call it
 * is meant to feed. An unreadable source becomes empty text, which ends as a fallback wording or
 * zeros, not as an error.
 */
#include "MachineSummary.h"

#include "Drives.h"
#include "SoundDevices.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

namespace platform::machine {

namespace {

// Hands out a reference, so that setProcReader() assigns to the very object readProc() calls. It
// starts empty, which selects the host's files.
ProcReader &procReader()
{
    static ProcReader reader;
    return reader;
}

// Reads a /proc file whole; /proc files report no size, so it is read to its end, with a cap
// far above any real one.
QString readProc(const QString &path)
{
    if (procReader())
        return procReader()(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(1024 * 1024));
}

QString driveKind(win::UINT type)
{
    switch (type) {
    case win::DRIVE_REMOVABLE:
        return QStringLiteral("removable");
    case win::DRIVE_CDROM:
        return QStringLiteral("CD-ROM");
    case win::DRIVE_REMOTE:
        return QStringLiteral("network");
    case win::DRIVE_RAMDISK:
        return QStringLiteral("RAM disk");
    // Fixed disks land here together with a type that has no case of its own.
    default:
        return QStringLiteral("fixed");
    }
}

} // namespace

ProcessorFacts parseCpuInfo(const QString &cpuInfo)
{
    ProcessorFacts facts;
    const QStringList lines = cpuInfo.split(u'\n');
    for (const QString &line : lines) {
        // Only the first colon separates key from value, so a value may hold more of them. Blank
        // lines between processor sections have none and are skipped.
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        // Lowering the case brings "Processor" and "processor" to the same branch below, where the
        // value tells them apart.
        const QString key = line.left(colon).trimmed().toLower();
        const QString value = line.mid(colon + 1).trimmed();
        if (key == u"processor") {
            // Older ARM kernels name the model on a "Processor" line without a number; only
            // the numbered lines are processors.
            bool number = false;
            value.toInt(&number);
            if (number)
                ++facts.count;
            else if (facts.model.isEmpty())
                facts.model = value;
        } else if (facts.model.isEmpty() && (key == u"model name" || key == u"cpu model")) {
            // The first model wins: two sections with "processor: 0" and "processor: 1", both
            // naming a model, give a count of 2 and the first section's name.
            facts.model = value;
        }
    }
    return facts;
}

QStringList parseSoundCards(const QString &cardsText)
{
    // Demands a card number and a bracketed id before the colon, so the indented second line of a
    // card does not count as another card.
    static const QRegularExpression cardLine(QStringLiteral(R"(^\s*\d+\s*\[[^\]]*\]\s*:\s*(.*)$)"));
    QStringList names;
    for (const QString &line : cardsText.split(u'\n')) {
        const QRegularExpressionMatch match = cardLine.match(line);
        if (!match.hasMatch())
            continue;
        QString name = match.captured(1).trimmed();
        // The separator includes its blanks, so the hyphen in "HDA-Intel" is not mistaken for it.
        // A description without the separator is kept whole.
        const qsizetype dash = name.indexOf(QStringLiteral(" - "));
        if (dash >= 0)
            name = name.mid(dash + 3).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString byteSizeText(quint64 bytes)
{
    constexpr quint64 KB = 1024;
    constexpr quint64 MB = KB * 1024;
    constexpr quint64 GB = MB * 1024;
    constexpr quint64 TB = GB * 1024;
    const auto oneDecimal = [](quint64 value, quint64 unit, const char *name) {
        return QString::number(double(value) / double(unit), 'f', 1) + u' ' +
               QString::fromLatin1(name);
    };
    // Tries the largest unit first, so the first match is the right one: 1610612736 bytes miss TB,
    // reach GB and give "1.5 GB".
    if (bytes >= TB)
        return oneDecimal(bytes, TB, "TB");
    if (bytes >= GB)
        return oneDecimal(bytes, GB, "GB");
    if (bytes >= MB)
        return oneDecimal(bytes, MB, "MB");
    // Whole-number division rounds down: 12800 bytes give "12 KB", and anything under 1024 gives
    // "0 KB".
    return QString::number(bytes / KB) + QStringLiteral(" KB");
}

MemoryFigures memoryFigures()
{
    if (facts().memory)
        return *facts().memory;
    // Both texts come through readProc(), so a reader set with setProcReader() feeds these figures
    // too.
    return parseMemInfo(readProc(QStringLiteral("/proc/meminfo")),
                        readProc(QStringLiteral("/proc/self/status")))
        .value_or(MemoryFigures{});
}

QStringList summaryLines()
{
    QStringList lines;
    const ProcessorFacts cpu = parseCpuInfo(readProc(QStringLiteral("/proc/cpuinfo")));
    // Without a model name the architecture stands in, and a count of zero leaves out the
    // bracketed part.
    QString processor = cpu.model.isEmpty() ? QSysInfo::currentCpuArchitecture() : cpu.model;
    if (cpu.count > 0)
        processor += QStringLiteral(" (%1 processors)").arg(cpu.count);
    lines << QStringLiteral("Processor: ") + processor;
    lines << QStringLiteral("System: ") + QSysInfo::prettyProductName() +
                 QStringLiteral(", kernel ") + QSysInfo::kernelVersion();

    for (const Drive &drive : drives::all()) {
        // The two-argument arg() fills %2 and %3 in one pass, so a host folder with "%1" in its
        // name is not taken for a marker.
        QString line = QStringLiteral("Drive %1: %2, %3")
                           .arg(drive.letter)
                           .arg(driveKind(drive.type), drive.hostRoot);
        // A drive whose space cannot be measured keeps its line, marked as not ready.
        if (const std::optional<DiskSpace> space = drives::measureSpace(drive.hostRoot)) {
            line += QStringLiteral(", %1 free of %2")
                        .arg(byteSizeText(space->availableToCaller), byteSizeText(space->total));
        } else {
            line += QStringLiteral(", not ready");
        }
        lines << line;
    }

    const QStringList cards = parseSoundCards(readProc(QStringLiteral("/proc/asound/cards")));
    if (cards.isEmpty())
        lines << QStringLiteral("Sound: no sound card found");
    for (const QString &card : cards)
        lines << QStringLiteral("Sound: ") + card;
    // Asked separately from the card list, so this line can disagree with the cards above it.
    lines << QStringLiteral("Sound output: ") + (win::waveOutGetNumDevs() > 0
                                                     ? QStringLiteral("available")
                                                     : QStringLiteral("none"));

    // qVersion() tells the library loaded at run time, QT_VERSION_STR the headers compiled
    // against; the two can differ.
    lines << QStringLiteral("Qt: ") + QString::fromLatin1(qVersion()) +
                 QStringLiteral(" (built with ") + QStringLiteral(QT_VERSION_STR) + u')';
    return lines;
}

void setProcReader(ProcReader reader)
{
    procReader() = std::move(reader);
}

} // namespace platform::machine
