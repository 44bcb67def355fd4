#pragma once

// The optional add-on set. It is installed into a folder of its own under the program folder
// and announces itself with the file ADDONSET.DAT in the program folder, which comes with the
// set (no program of the suite writes it):
//
//     "Pictavo Add-on Set Data File"
//     "----------------------------------"      (34 hyphens)
//     <the set's name>
//     <the set's version>
//
// read as comma-separated fields (a field may be in double quotes; in practice one a line).
// A non-empty AddonSetName is the sign that the set is installed.

#include <QString>

namespace MainModule {

extern QString AddonSetName;
extern QString AddonSetVersion;

// Reads ADDONSET.DAT from AppPath into the two texts; both are empty when the file is missing
// or unreadable, when its header or separator is not exactly as above, or when it ends before
// the version. No message.
void LoadAddonSetInfo();

// Empties both texts.
void resetAddonSet();

} // namespace MainModule
