/*
 * Serves the dialogs that send files from a list to a destination folder: it words the question,
 * deletes the file at the caret and turns a mouse drag into the dialog's command. A drag runs
 * MouseDown, MouseUp, endDrag and DragDrop in that order. DragKind, chosen at the press, decides
 * at the drop which files are selected; the command reads that selection, so it has to be set
 * first.
 */
#include "FolderTransfer.h"

#include "FileListBox.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFormat.h"
#include "Twips.h"

#include <QApplication>

namespace FolderTransfer {

QString question(const QString &verb, const QStringList &names, const QString &folder)
{
    // With 1234 names Copy asks about 1,234 files; a single name is shown itself. CmdCopy_Click
    // turns away an empty selection before asking.
    const QStringList paragraphs =
        names.size() == 1
            ? QStringList{verb + QStringLiteral(" the file:"), names.last(),
                          QStringLiteral("...to the following directory?"), folder}
            : QStringList{verb + u' ' +
                              rt::Format(double(names.size()), QStringLiteral("###,###")) +
                              QStringLiteral(" files to the following directory?"),
                          folder};
    return paragraphs.join(MainModule::CrLf2);
}

void deleteFileAtCaret(forms::FileListBox &list, bool forgetInRecentLists)
{
    const int current = list.listIndex();
    if (list.listCount() == 0 || current < 0) {
        forms::MsgBox(QStringLiteral("Unable to delete file by pressing the delete key, nothing "
                                     "is selected in the file list..."),
                      forms::vbInformation);
        return;
    }
    QString folder = list.path();
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    const QString path = folder + list.list(current);
    const QString &open = MainModule::CurrentImageFile;
    // Compared in capitals, so the open image is recognised in another letter case too.
    if (!open.isEmpty() && path.toUpper() == open.toUpper()) {
        forms::MsgBox(QStringLiteral("Unable to delete this file, image is currently open..."),
                      forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    ModuleIO::DeleteFileOrRecycle(path, true);
    if (forgetInRecentLists)
        MainModule::RemoveMissingRecentFile(path);
    list.refresh();
    if (list.listCount() > 0) {
        list.setListIndex(0);
        list.setSelected(0, false);
    }
}

Drag::Drag(forms::FileListBox &list, QWidget &destination, std::function<void()> command,
           QObject *parent)
    : QObject(parent), m_list(list), m_destination(destination), m_command(std::move(command))
{}

void Drag::MouseDown(int shift)
{
    // Shift and Ctrl together give a value equal to none of the three masks, so such a press
    // starts no drag.
    const int keys = shift & (forms::vbShiftMask | forms::vbCtrlMask | forms::vbAltMask);
    if (m_list.listCount() == 0 ||
        (keys != forms::vbShiftMask && keys != forms::vbCtrlMask && keys != forms::vbAltMask))
        return;
    const int current = m_list.listIndex();
    // The entry at the caret joins the selection, so a Ctrl drag takes it along with the files
    // already selected.
    if (current >= 0 && !m_list.selected(current)) {
        m_list.setSelected(current, true);
        forms::DoEvents();
    }
    DragKind = keys == forms::vbShiftMask  ? dragCaretFile
               : keys == forms::vbCtrlMask ? dragSelection
                                           : dragEveryFile;
    m_dragging = true;
    // The list keeps the mouse until the button is released, wherever that is. Every file goes
    // with the plain drag outline; one file or a selection with the copy mark.
    m_list.setCursor(DragKind == dragEveryFile ? Qt::ClosedHandCursor : Qt::DragCopyCursor);
}

void Drag::MouseUp(double x, double y)
{
    if (!m_dragging)
        return;
    const QPoint at =
        m_list.mapToGlobal(QPoint(forms::pixelsFromTwips(x), forms::pixelsFromTwips(y)));
    endDrag(QApplication::widgetAt(at));
}

void Drag::endDrag(QWidget *target)
{
    if (!m_dragging)
        return;
    // Cleared before the drop, since the command may show message boxes and process events; a
    // second endDrag meanwhile does nothing.
    m_dragging = false;
    m_list.unsetCursor();
    // widgetAt gives the innermost widget, so a child of the folder list counts as the list.
    if (target && (target == &m_destination || m_destination.isAncestorOf(target)))
        DragDrop();
}

void Drag::DragDrop()
{
    switch (DragKind) {
    case dragEveryFile:
        for (int index = 0; index < m_list.listCount(); ++index)
            m_list.setSelected(index, true);
        m_command();
        break;
    case dragSelection:
        m_command();
        break;
    default: {
        const int current = m_list.listIndex();
        if (current < 0)
            break;
        // The caret was read first; all flags are cleared so that the command finds this one file
        // selected.
        for (int index = 0; index < m_list.listCount(); ++index)
            m_list.setSelected(index, false);
        m_list.setListIndex(current);
        m_list.setSelected(current, true);
        m_command();
        break;
    }
    }
}

} // namespace FolderTransfer
