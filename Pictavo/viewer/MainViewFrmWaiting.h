#pragma once

// Commands of the main window whose work lives in a part of the program that this build does
// not hold yet. Choosing one says so plainly, naming the command and what it comes with, so
// that no menu item, key or button is a silent no-op.

#include <QString>

class QAction;

namespace forms {
class MenuItem;
}

namespace MainViewFrmWaiting {

// The parts of the program that such commands wait for.
enum class Waiting {
    ImageEditing,
    CurrentImage,
    FileDialogs,
    FileLists,
    SlideShows,
    Descriptions,
    Dialogs,
    Desktop,
    Companions,
    Editors,
    Thumbnails,
    Search,
    Toolbar,
    QuickFolders,
};

// What the part is called in the message ("the image editing commands").
QString waitingFor(Waiting part);

// "File > Print > Print Image is not available yet." and what it comes with; the menu path is
// read from the item and the menus above it.
void sayNotAvailable(const QAction &item, Waiting part);
// The same for a command named by the caller.
void sayNotAvailable(const QString &command, Waiting part);

// Connects a menu item to its message. Such an item is waiting: the window's own start
// duties (the tip of the day, the About box of a first run) pass it over instead of greeting
// the user with the message.
void connectWaiting(forms::MenuItem &item, Waiting part);
bool isWaiting(const QAction &item);

} // namespace MainViewFrmWaiting
