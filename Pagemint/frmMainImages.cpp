// The image list of the Images tab: its selection, removal and clear commands, the file name
// label, the Add Image File(s) command that opens the picker, and Preview Selected File, which
// shows a file in the main program.

#include "frmMain.h"

#include "Controls.h"
#include "EditorControls.h"
#include "EditorStartup.h"
#include "EditorState.h"
#include "Files.h"
#include "Keys.h"
#include "MainModule.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "PageText.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "TabControl.h"
#include "frmBrowse.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <utility>

using MainModule::CrLf2;

namespace {

// The values travel as a plain int, because selectionCommand takes its rule that way.
enum SelectionRule { SelectAll, SelectNone, Invert };

} // namespace

// Returns a copy of the paths in list order, selected or not. Later changes to the list do not
// reach it.
QStringList frmMain::images() const
{
    QStringList paths;
    paths.reserve(ListImages->count());
    for (int i = 0; i < ListImages->count(); ++i)
        paths << ListImages->item(i)->text();
    return paths;
}

// Appends the paths in the order given and does not look for duplicates; RemoveDuplicateImages
// does that before a publish. Neither the file count nor the label is updated here, so the caller
// has to see to both.
void frmMain::addImages(const QStringList &paths)
{
    // Hidden while it grows, so that it is drawn once.
    const bool shown = ListImages->isVisible();
    ListImages->setVisible(false);
    ListImages->addItems(paths);
    ListImages->setVisible(shown);
}

// Needed after a command that changes the selection or the contents, since the label could
// otherwise go on naming a file that is no longer there or no longer the one meant.
void frmMain::resetImageFileLabel()
{
    lblImageFile->setText(QStringLiteral("Select an image to display filename here..."));
}

// The shared body of the All, None and Invert commands. The busy and empty tests leave before the
// hourglass is set, so no early return has to put the pointer back.
void frmMain::selectionCommand(int rule)
{
    if (forms::isBusy())
        return;
    if (ListImages->count() == 0) {
        // Invert shares the wording of SelectAll; only SelectNone has its own.
        forms::MsgBox(rule == SelectNone
                          ? QStringLiteral("There are no files in the image list to de-select...")
                          : QStringLiteral("There are no files in the image list to select..."),
                      forms::vbOKOnly | forms::vbInformation);
        ListImages->setFocus();
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    for (int i = 0; i < ListImages->count(); ++i) {
        QListWidgetItem *item = ListImages->item(i);
        // Each item is decided on its own. Invert reads the item's state just before changing it,
        // so with rows 0 and 2 of four selected, rows 1 and 3 are selected afterwards.
        item->setSelected(rule == SelectAll    ? true
                          : rule == SelectNone ? false
                                               : !item->isSelected());
    }
    ListImages->setFocus();
    resetImageFileLabel();
    forms::setMousePointer(forms::vbDefault);
}

// Meant to run once, after the controls have been created. A second call would connect everything
// again, and each click would then run its command twice.
void frmMain::connectImageControls()
{
    const std::pair<QPushButton *, void (frmMain::*)()> buttons[] = {
        {CmdAll, &frmMain::CmdAll_Click},       {CmdNone, &frmMain::CmdNone_Click},
        {CmdInvert, &frmMain::CmdInvert_Click}, {CmdRemove, &frmMain::CmdRemove_Click},
        {CmdClear, &frmMain::CmdClear_Click},   {CmdAddFiles, &frmMain::mnuSelectFolder_Click}};
    for (const auto &[button, command] : buttons)
        connect(button, &QPushButton::clicked, this, command);
    // The current item also changes by keyboard or from code, so the label follows those moves and
    // not just mouse clicks.
    connect(ListImages, &QListWidget::currentItemChanged, this, &frmMain::ListImages_Click);
    connect(ListImages, &QListWidget::itemDoubleClicked, this, &frmMain::mnuPreview_Click);
    // The filter sits on the viewport because that is the widget of a Qt scroll area which
    // receives the mouse events over the items.
    ListImages->viewport()->installEventFilter(this);
}

void frmMain::CmdAll_Click()
{
    selectionCommand(SelectAll);
}

void frmMain::CmdNone_Click()
{
    selectionCommand(SelectNone);
}

void frmMain::CmdInvert_Click()
{
    selectionCommand(Invert);
}

void frmMain::CmdRemove_Click()
{
    if (forms::isBusy())
        return;
    if (ListImages->count() == 0) {
        forms::MsgBox(QStringLiteral("There are no files in the image list to remove..."),
                      forms::vbOKOnly | forms::vbInformation);
        ListImages->setFocus();
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Having nothing selected is only reported. The lines after the branches run in both cases, so
    // the pointer is restored either way.
    if (ListImages->selectedItems().isEmpty()) {
        forms::MsgBox(QStringLiteral("No files are selected, nothing to remove..."),
                      forms::vbOKOnly | forms::vbInformation);
    } else {
        // Runs from the last row to the first, because taking a row moves the later ones up. With
        // rows 1 and 2 selected, row 2 goes first and row 1 keeps its number; counting upwards,
        // the old row 2 would slip into row 1 and be skipped.
        for (int i = ListImages->count() - 1; i >= 0; --i) {
            // takeItem hands the item over to the caller, so it has to be deleted here.
            if (ListImages->item(i)->isSelected())
                delete ListImages->takeItem(i);
        }
    }
    ListImages->setFocus();
    resetImageFileLabel();
    showFileCount();
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::CmdClear_Click()
{
    // The list gets the focus before the busy test, unlike in CmdRemove_Click, so it does so even
    // when the command then does nothing.
    ListImages->setFocus();
    if (forms::isBusy())
        return;
    if (ListImages->count() == 0) {
        forms::MsgBox(QStringLiteral("There are no files in the image list to remove..."),
                      forms::vbOKOnly | forms::vbInformation);
        return;
    }
    EditorState::DialogResult =
        forms::MsgBox(QStringLiteral("Remove all of the files from the image list?"),
                      forms::vbYesNo | forms::vbQuestion);
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (EditorState::DialogResult == forms::vbYes) {
        ListImages->clear();
        resetImageFileLabel();
    }
    // The count is shown again whether the list was cleared or the question was answered with No.
    showFileCount();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// Serves both the menu and the Add button, and ValidatePageOptions calls it when the list is empty
// and then looks at the list count to see whether files were added.
void frmMain::mnuSelectFolder_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SSTab1->setTab(ImagesTab);
    forms::DoEvents();
    // The mode is shared state, so it is set right before the picker opens and does not depend on
    // what an earlier use left there.
    EditorState::BrowseMode = EditorState::BrowseAddImages;
    frmBrowse::showModal();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// This and the four menu commands that follow bring the Images tab to the front first, so that the
// list is in view when the button's command gives it the focus. The busy and empty tests are left
// to that command.
void frmMain::mnuSelectAll_Click()
{
    SSTab1->setTab(ImagesTab);
    forms::DoEvents();
    CmdAll_Click();
}

void frmMain::mnuSelectNone_Click()
{
    SSTab1->setTab(ImagesTab);
    forms::DoEvents();
    CmdNone_Click();
}

void frmMain::mnuInvertSelection_Click()
{
    SSTab1->setTab(ImagesTab);
    forms::DoEvents();
    CmdInvert_Click();
}

void frmMain::mnuRemoveFiles_Click()
{
    SSTab1->setTab(ImagesTab);
    forms::DoEvents();
    CmdRemove_Click();
}

void frmMain::mnuClearList_Click()
{
    SSTab1->setTab(ImagesTab);
    forms::DoEvents();
    CmdClear_Click();
}

void frmMain::ListImages_Click()
{
    // There may be no current item, for example once the last one has been removed. The label then
    // keeps its text, and the removing command resets it.
    if (QListWidgetItem *current = ListImages->currentItem())
        lblImageFile->setText(Pagemint::GetFileNamePart(current->text()));
}

void frmMain::ListImages_MouseUp(int button)
{
    if (button != forms::vbRightButton)
        return;
    forms::PopupMenu(*this, *mnuImages, forms::vbPopupMenuRightButton, mnuPreview);
}

// Chooses the file by the tab in front. An empty result means there is nothing to preview; the
// reason is shown only when tell is true, so a caller can also ask silently. The file's existence
// is not tested here.
QString frmMain::GetPreviewFile(bool tell)
{
    // Returns an empty string whether or not it shows the message, so each case can report and
    // leave in one statement.
    const auto say = [tell](const QString &text) {
        if (tell)
            forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation);
        return QString();
    };
    const auto fromBox = [&say](const QLineEdit *box) {
        if (box->text().isEmpty())
            return say(QStringLiteral("The selected text box does not have an image file "
                                      "specified, nothing to preview..."));
        return box->text();
    };
    switch (SSTab1->tab()) {
    case HeaderTab:
        // This tab has two graphic fields, and GraphicFieldFocus tells which one is meant. With
        // any other value the user is asked to select a box.
        if (EditorState::GraphicFieldFocus == EditorState::GraphicLogo)
            return fromBox(txtLogoFile);
        if (EditorState::GraphicFieldFocus == EditorState::GraphicHeadTexture)
            return fromBox(txtHeadTexture);
        return say(QStringLiteral("Select a text box that has an image file specified.") + CrLf2 +
                   QStringLiteral("Unable to show preview..."));
    case FooterTab:
        return fromBox(txtEmailGraphic);
    case ImagesTab:
        if (ListImages->count() == 0)
            return say(
                QStringLiteral("There are no files in the Image List, nothing to preview..."));
        // The first selected row in list order wins, not the current one: with rows 2 and 5
        // selected, row 2 is previewed.
        for (int i = 0; i < ListImages->count(); ++i) {
            if (ListImages->item(i)->isSelected())
                return ListImages->item(i)->text();
        }
        return say(
            QStringLiteral("Select a file to preview in the Image List and then try again..."));
    case FullscreenTab:
        return fromBox(txtFullBackTexture);
    default:
        return say(QStringLiteral("Select an image file to preview and then try again..."));
    }
}

void frmMain::mnuPreview_Click()
{
    // Passing true lets GetPreviewFile explain an empty result itself, so the return below needs
    // no message of its own.
    const QString file = GetPreviewFile(true);
    if (file.isEmpty())
        return;
    // The path may have been typed, or its file deleted since it was listed, so it is looked up
    // before the program is started with it.
    if (!EditorStartup::fileFound(file)) {
        forms::MsgBox(QStringLiteral("Unable to show preview, the following file could not be "
                                     "found:") +
                          CrLf2 + file,
                      forms::vbOKOnly | forms::vbInformation);
        return;
    }
    startProgram(EditorStartup::mainProgram(), {file},
                 QStringLiteral("Unable to start Pictavo to preview the selected file."), true);
}
