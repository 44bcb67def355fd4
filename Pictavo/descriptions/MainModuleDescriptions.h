#pragma once

// Descriptions: the display options of a slide's description packed into one text, and the
// description of a single file looked up, stored, removed and carried along when the file is
// copied, moved, renamed or exported.

#include <QString>

namespace MainModule {

// --- The description options string ----------------------------------------------------------
//
// A slide keeps its description display settings as one text, the DescOptionsString: empty
// for a slide without settings of its own, otherwise fourteen fields joined by commas:
//
//     mode,location,speed,font,size,style,text colour,back box,back colour,border,shadow,
//     shadow distance,shadow direction,shadow colour
//
// for example "1,5,5,MS Sans Serif,12,0,16777215,0,-1,1,0,0,3,12632256". The code that draws or
// edits a description works on the program-wide settings instead: SlideDescMode here and
// SlideDescLoc to SlideDescShadColor (MainModuleSettings.h, which also keeps them in the
// settings file as the defaults of new descriptions).

// 0 plain text (the slide has no settings of its own), 1 text at the chosen location, 2 text
// scrolled from the chosen location. It has no key in the settings file.
extern qint16 SlideDescMode;

// The fourteen settings as a DescOptionsString; the empty text while SlideDescMode is 0.
QString GetDescOptionsString();

// Unpacks a slide's DescOptionsString into the fourteen settings. The fields are read from the
// front and each is stored as soon as it is read; a number out of its range takes the field's
// default, an empty font name "MS Sans Serif". An empty text, one without a comma, or a first
// field other than 1 or 2 sets SlideDescMode to 0 and changes nothing else. A field that is
// not a whole number of 32 bits, or a text that runs out of fields, ends the reading there
// with SlideDescMode 0; the fields before it keep their new values, the rest their old ones.
void ParseDescOptionsString(const QString &text);

// --- File descriptions ---------------------------------------------------------------------
//
// A file's description lives in the description file of the file's own folder
// (ModuleIODescriptions.h). Names are compared without regard to letter case.

// The description of a file path, empty when it has none. Replaces the loaded description list
// with the list of the file's folder (a path without a backslash: the current folder).
QString GetFileDescription(const QString &path);

// Stores a description for a file name (without folder) in the loaded list: it replaces the
// entry of that name, whose stored letter case becomes the given one, or takes the first free
// entry. With all 10,000 entries in use and none of that name, a message says that the
// description file is full and nothing is stored. Does not save.
void SetFileDescription(const QString &fileName, const QString &description);

// Removes the first entry of that file name from the loaded list; the later entries move up
// by one. Does not save.
void RemoveFileDescription(const QString &fileName);

// Carries the source file's description to the destination, right after the file was copied
// (isMove false: copies, exports, saved copies and packaged files) or moved or renamed (isMove
// true: the source's entry is then removed). Nothing happens while CopyDescription is off,
// for a destination on a floppy disk (drive A: or B:) while CopyDescFloppy is off, for a file
// copied onto itself, or for a source without a description. A destination folder whose
// description file is not one of ours is left alone. Failures of its own steps are passed over;
// the messages of a failed save and of a full list are still shown.
void CopyFileDescription(const QString &sourcePath, const QString &destinationPath, bool isMove);

// Puts SlideDescMode back to its start value.
void resetDescriptions();

} // namespace MainModule
