#pragma once

// The one check every floppy command makes before it reaches for the disk (copy from and to the
// floppy, floppy to floppy, delete on the floppy and explore): is the floppy drive,
// DefaultFloppy's letter, on the drive map at all? Diskcopy and format hand the work to the
// desktop's disk utility, which finds the machine's disks without the map. Without it no disk can ever be put
// in, so asking for one would go round in circles: the user is told there is no such drive
// and how to map a USB stick, a memory card or a folder there.

#include <QString>

namespace FloppyDrive {

// True when the drive map has the letter of DefaultFloppy.
bool isMapped();

// What a machine without the floppy drive is told: the drive, and the map that adds it to the
// drives the map has now.
QString notMappedMessage();

// isMapped(); otherwise shows notMappedMessage (information icon, title "Pictavo") and gives
// false.
bool check();

} // namespace FloppyDrive
