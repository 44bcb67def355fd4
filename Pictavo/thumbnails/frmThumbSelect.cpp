/*
 * Lets the user mark files in one folder and hands only the marked names to the shared build. The
 * selection lives in File1 alone: the three selection buttons change it there, File1_MouseUp
 * recounts it for the label, and CmdOK_Click reads it out again. Refused clicks show a message and
 * leave the dialog open with its selection. A finished build leaves a marker word in ThumbFolder
 * instead of the folder, though the list entries keep their full paths.
 */
#include "frmThumbSelect.h"

#include "FileListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleThumbnails.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFormat.h"
#include "Twips.h"
#include "frmThumbFolder.h"

#include <QLabel>
#include <QPushButton>

using namespace MainModule;

namespace {

// Shares the other dialog's file pattern, but has a heading over the file list and a taller pane,
// 6000 twips against 5400 at the bottom.
FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Thumbnail Browser - [Select Files]");
    d.helpTopic = frmThumbSelect::HelpContextID;
    d.helpButton = true;
    d.pattern = frmThumbFolder::Pattern;
    d.fileHeading = QStringLiteral("Select Files:");
    d.paneBottom = 6000;
    d.height = 6600;
    d.cancelTip = QStringLiteral("Don't show thumbnails.");
    return d;
}

void tell(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, QStringLiteral("Pictavo"));
}

// Groups thousands, so 1234 reads 1,234. Callers deal with zero in their own wording before they
// get here.
QString count(int n)
{
    return rt::Format(n, QStringLiteral("###,###"));
}

} // namespace

frmThumbSelect::frmThumbSelect()
    : ThumbnailListDialog(design(),
                          QStringLiteral("Click here to show thumbnails of the selected images."),
                          QStringLiteral("Select a folder and the files to view thumbnails of and "
                                         "then press the \"OK\" button."))
{
    setObjectName(QStringLiteral("frmThumbSelect"));
    // Simple multiple selection lets each click switch one file on or off without clearing the
    // others.
    File1->setMultiSelect(forms::vbMultiSelectSimple);
    File1->setHiddenFiles(true);
    File1->setSystemFiles(true);
    // The base constructor set the hint at 840 + 7 * 465 = 4095 twips. These buttons take places 8
    // to 10, so the hint moves down four places to 840 + 11 * 465 = 5955.
    CmdAll = addButton("CmdAll", QStringLiteral("&Select All"), 8,
                       QStringLiteral("Select all filenames in the file list."));
    CmdNone = addButton("CmdNone", QStringLiteral("Select &None"), 9,
                        QStringLiteral("De-select all files."));
    CmdInverse = addButton("CmdInverse", QStringLiteral("&Invert"), 10,
                           QStringLiteral("Invert selections."));
    // The hint goes under the selection buttons, which take its place in the column.
    forms::moveInTwips(*lblMsg, buttonLeft - 60, 840 + 11 * 465, buttonWidth + 120, 795);
    connect(CmdAll, &QPushButton::clicked, this, &frmThumbSelect::CmdAll_Click);
    connect(CmdNone, &QPushButton::clicked, this, &frmThumbSelect::CmdNone_Click);
    connect(CmdInverse, &QPushButton::clicked, this, &frmThumbSelect::CmdInverse_Click);
    connect(File1, &forms::FileListBox::PathChange, this, &frmThumbSelect::File1_PathChange);
    connect(File1, &forms::FileListBox::MouseMove, this, &frmThumbSelect::File1_MouseMove);
    // The selection is counted when the mouse button is released, after the click has had its
    // effect on the list.
    connect(File1, &forms::FileListBox::MouseUp, this, [this] { File1_MouseUp(); });
    Form_Load();
}

frmThumbSelect::~frmThumbSelect() = default;

void frmThumbSelect::Form_Load()
{
    fillFolderCombo();
    openCurrentImageFolder();
    forms::DoEvents();
    SortCancelled = false;
    // Writes the first count text directly, without relying on a path change having been raised
    // while the folder was opened.
    File1_PathChange();
    selectFolderComboItem();
    forms::setMousePointer(forms::vbDefault);
}

void frmThumbSelect::Dir1_Change()
{
    File1_PathChange();
}

// Shows the number of files listed and says nothing about the selection, which File1_MouseUp
// reports. There is no wording for too many files, because the limit applies to the files picked
// and not to the folder.
void frmThumbSelect::File1_PathChange()
{
    const int n = File1->listCount();
    if (n == 0)
        lblNumFiles->setText(QStringLiteral("There are no valid files in this folder to view..."));
    else if (n == 1)
        lblNumFiles->setText(QStringLiteral("There is one file in this folder to view."));
    else
        lblNumFiles->setText(QStringLiteral("There are ") + count(n) +
                             QStringLiteral(" files in this folder to view."));
}

// Recounts the whole list each time instead of keeping a running total, so it is right however the
// selection changed. That is why the three selection buttons call it as well. With 3 of 1200 files
// marked, the text gives 3 files selected out of 1,200 possible.
void frmThumbSelect::File1_MouseUp()
{
    const int n = File1->listCount();
    if (n == 0) {
        lblNumFiles->setText(QStringLiteral("There are no valid files in this folder to view..."));
        return;
    }
    int selected = 0;
    for (int i = 0; i < n; ++i)
        selected += File1->selected(i) ? 1 : 0;
    // A list of one file is worded as "one", so the text reads "out of one possible".
    const QString total = count(n) == u"1" ? QStringLiteral("one") : count(n);
    if (selected == 0)
        lblNumFiles->setText(QStringLiteral("There are no files selected out of ") + total +
                             QStringLiteral(" possible."));
    else if (selected == 1)
        lblNumFiles->setText(QStringLiteral("There is one file selected out of ") + total +
                             QStringLiteral(" possible."));
    else
        lblNumFiles->setText(QStringLiteral("There are ") + count(selected) +
                             QStringLiteral(" files selected out of ") + total +
                             QStringLiteral(" possible."));
}

void frmThumbSelect::CmdAll_Click()
{
    if (File1->listCount() == 0) {
        tell(QStringLiteral("There are no files in the selected directory to select..."));
        return;
    }
    selectAll(QString());
    // The button changes the selection without a mouse release over the list, so the count text
    // has to be renewed by hand.
    File1_MouseUp();
}

void frmThumbSelect::CmdNone_Click()
{
    if (File1->listCount() == 0) {
        tell(QStringLiteral("There are no files in the selected directory to de-select..."));
        return;
    }
    selectNone();
    File1_MouseUp();
}

void frmThumbSelect::CmdInverse_Click()
{
    if (File1->listCount() == 0) {
        tell(QStringLiteral("There are no files in the selected directory, nothing to select "
                            "and/or de-select..."));
        return;
    }
    // Inverting twice restores the earlier selection. With 3 of 10 files marked, one click leaves
    // the other 7 marked.
    invertSelection();
    File1_MouseUp();
}

void frmThumbSelect::CmdOK_Click()
{
    if (forms::isBusy())
        return;
    const int n = File1->listCount();
    if (n == 0) {
        tell(QStringLiteral("There are no files in the selected folder to browse.") + CrLf2 +
             QStringLiteral("Select another location and then try again..."));
        return;
    }
    // Names are gathered in list order, which is the order orderThumbnails expects to receive them
    // in.
    QStringList names;
    for (int i = 0; i < n; ++i) {
        if (File1->selected(i))
            names.append(File1->list(i));
    }
    if (names.isEmpty()) {
        tell(QStringLiteral("No files were selected, nothing to show thumbnails of..."));
        return;
    }
    // The limit is tested against the picked names and not the folder's size: 300 files picked out
    // of 12,000 are accepted, 5001 picked files are not.
    if (names.size() > MaxThumbnails) {
        tell(QStringLiteral("There are ") + count(int(names.size())) +
             QStringLiteral(" files selected, you may only browse ") + count(MaxThumbnails) +
             QStringLiteral(" thumbnails at a time.") + CrLf2 +
             QStringLiteral("Select less files at one time and then try again..."));
        return;
    }
    // The marker becomes ThumbFolder only if the build succeeds; a stop or a failure clears
    // ThumbFolder. The caller can therefore tell the two outcomes apart before it replaces the
    // marker.
    build(names,
          QStringLiteral("Sorting ") + count(int(names.size())) +
              QStringLiteral(" files, please wait..."),
          SelectedMarker);
}
