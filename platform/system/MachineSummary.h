#pragma once

// What the system information dialog tells about this machine beyond the figures Windows gave:
// the processor, the drives of the drive map with their space, the sound devices and the
// versions of the libraries the suite runs on. Each is read from the host where it keeps it
// (/proc, the drive map, the ALSA card list); the parsing is split out as pure functions of
// text so that tests give their own. Nothing here blocks: /proc files are read whole, no device
// is opened.

#include <QString>
#include <QStringList>

#include "SystemInfo.h"

#include <functional>

namespace platform::machine {

struct ProcessorFacts
{
    QString model; // "Intel(R) Core(TM) i5 ...", empty when the text names none
    int count = 0; // logical processors
};

// From the text of /proc/cpuinfo: the first "model name" (or "Processor"/"cpu model", as some
// architectures spell it) and the number of "processor" entries.
ProcessorFacts parseCpuInfo(const QString &cpuInfo);

// The names of the sound cards in the text of /proc/asound/cards: the description after the
// bracketed id of each card's first line ("0 [PCH ]: HDA-Intel - HDA Intel PCH" gives
// "HDA Intel PCH").
QStringList parseSoundCards(const QString &cardsText);

// "2.0 GB", "512 MB", "12 KB": a byte count in the largest unit that keeps it at 1 or more,
// with one decimal above the kilobytes.
QString byteSizeText(quint64 bytes);

// The memory figures in full (64-bit) counts: the machine facts' own when a test set them,
// else the host's; all zero when /proc cannot be read.
MemoryFigures memoryFigures();

// The lines the dialog shows, in order: processor, operating system, each mapped drive (its
// letter, kind, host folder and space), the sound devices and the libraries.
QStringList summaryLines();

// The files summaryLines() reads, by path; tests put their own texts in place (an empty
// function reads the host).
using ProcReader = std::function<QString(const QString &path)>;
void setProcReader(ProcReader reader);

} // namespace platform::machine
