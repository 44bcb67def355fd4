/*
 * Gives menu items and named commands that cannot work yet a message to show when they are chosen.
 * connectWaiting marks an item with a dynamic property and ties its click to sayNotAvailable,
 * which reads the menu path from the item's parents and hands it to the overload taking a string;
 * that one adds the wording for the part and shows the box. isWaiting reads the same property
 * back, so the mark lives on the item itself and no separate list has to be kept in step.
 */
#include "MainViewFrmWaiting.h"

#include "MainModule.h"
#include "MenuArray.h"
#include "MsgBox.h"

#include <QAction>
#include <QMenu>

namespace MainViewFrmWaiting {

// The switch has no default, so a new enumerator needs its own case here; without one it falls
// through to the empty string and the message has no part to name.
QString waitingFor(Waiting part)
{
    switch (part) {
    case Waiting::ImageEditing:
        return QStringLiteral("the image editing commands");
    case Waiting::CurrentImage:
        return QStringLiteral("the current image commands");
    case Waiting::FileDialogs:
        return QStringLiteral("the file management dialogs");
    case Waiting::FileLists:
        return QStringLiteral("the recent and favourite file lists");
    case Waiting::SlideShows:
        return QStringLiteral("the slide show editor");
    case Waiting::Descriptions:
        return QStringLiteral("the description editor");
    case Waiting::Dialogs:
        return QStringLiteral("the settings and information dialogs");
    case Waiting::Desktop:
        return QStringLiteral("the desktop commands");
    case Waiting::Companions:
        return QStringLiteral("the companion programs and help pages");
    case Waiting::Editors:
        return QStringLiteral("the external editors");
    case Waiting::Thumbnails:
        return QStringLiteral("the thumbnail browser");
    case Waiting::Search:
        return QStringLiteral("the image search");
    case Waiting::Toolbar:
        return QStringLiteral("the main toolbar's commands");
    case Waiting::QuickFolders:
        return QStringLiteral("the quick-folder actions");
    }
    return {};
}

namespace {

constexpr char WaitingProperty[] = "pictavoWaiting";

// A caption as the user reads it: without access-key marks and without the key name that some
// captions carry after a run of blanks ("E&xit          [Escape Key]" reads "Exit").
QString plainCaption(QString caption)
{
    // Three blanks in a row start the key name; single or double blanks belong to the caption and
    // stay.
    const qsizetype keyName = caption.indexOf(QStringLiteral("   "));
    if (keyName >= 0)
        caption.truncate(keyName);
    // A doubled mark stands for a real ampersand, so it is parked as \x01 while the single marks
    // are removed: "Cut && &Paste" ends as "Cut & Paste".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption.trimmed();
}

// The path of menus down to an item, as "File > Print > Print Image".
QString menuPath(const QAction &item)
{
    QStringList names{plainCaption(item.text())};
    // Climbs from the item outwards and stops at the first parent that is not a menu, such as a
    // menu bar or window. Prepending puts the outermost menu first.
    for (QObject *parent = item.parent(); parent; parent = parent->parent()) {
        const auto *menu = qobject_cast<QMenu *>(parent);
        if (!menu)
            break;
        names.prepend(plainCaption(menu->title()));
    }
    return names.join(QStringLiteral(" > "));
}

} // namespace

void sayNotAvailable(const QString &command, Waiting part)
{
    forms::MsgBox(command + QStringLiteral(" is not available yet.") + MainModule::CrLf2 +
                      QStringLiteral("It comes with ") + waitingFor(part) + u'.',
                  forms::vbOKOnly | forms::vbInformation);
}

void sayNotAvailable(const QAction &item, Waiting part)
{
    sayNotAvailable(menuPath(item), part);
}

void connectWaiting(forms::MenuItem &item, Waiting part)
{
    item.setProperty(WaitingProperty, true);
    // The item is both sender and context, so the connection ends with it and the captured
    // reference cannot outlive it. The path is read at the click, so a caption changed later shows
    // as it then stands.
    QObject::connect(&item, &forms::MenuItem::Click, &item,
                     [&item, part] { sayNotAvailable(item, part); });
}

bool isWaiting(const QAction &item)
{
    // An item that was never marked has no such property, and the invalid QVariant reads as false.
    return item.property(WaitingProperty).toBool();
}

} // namespace MainViewFrmWaiting
