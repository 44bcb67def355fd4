#pragma once

// Commands of the main window whose work lives in a part of the program that this build does
// not hold yet. Choosing one says so plainly, naming the command and what it comes with, so
// that no menu item, key or button is a silent no-op.

#include <QString>

class QAction;

namespace MainViewFrmWaiting {

// The parts of the program that such commands wait for.
enum class Waiting {
    ImageEditing,
    CurrentImage,
    FileDialogs,
    FileLists,
    FileBrowser,
    SlideShows,
    Packager,
    ScreenSaver,
    Descriptions,
    Dialogs,
    Desktop,
    Companions,
    Editors,
    Removable,
    Thumbnails,
    Search,
};

// What the part is called in the message ("the image editing commands").
QString waitingFor(Waiting part);

// "File > Print > Print Image is not available yet." and what it comes with; the menu path is
// read from the item and the menus above it.
void sayNotAvailable(const QAction &item, Waiting part);
// The same for a command named by the caller.
void sayNotAvailable(const QString &command, Waiting part);

} // namespace MainViewFrmWaiting
