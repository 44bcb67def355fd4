/*
 * Sets up the removal dialog for the favourite images and adds a label with the name of the
 * clicked entry. The base class receives the texts, the FavoriteFiles array and a function that
 * rebuilds the menu and reports whether saving worked. The two slots here only display: one puts
 * the file name in the label, the other shows the full path.
 */
#include "frmFavorites.h"

#include "Controls.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "ModuleIO.h"
#include "MsgBox.h"

#include <QListWidget>

namespace {

// Used both for the list's height and for placing the label below it (480 + 2280 = 2760 twips), so
// the two move together.
constexpr int listHeight = 2280;

} // namespace

frmFavorites::frmFavorites()
    : FavoriteRemovalDialog(
          {QStringLiteral("Remove Favorite File(s)"),
           QStringLiteral("Select the file(s) to remove from your favorites list:"),
           QStringLiteral("Don't remove any files from list."),
           QStringLiteral("Remove the selected files from the list."),
           QStringLiteral("Select a file to remove from the list and then try again..."),
           QStringLiteral("Remove the selected file(s) from your favorites list?"),
           QStringLiteral("Complete path to selected file:"),
           QStringLiteral("Unable to save your Favorites list in the settings file:"),
           HelpContextID, listHeight, 420},
          MainModule::FavoriteFiles, [] { return MainModule::UpdateFavoriteFilesMenu(); })
{
    lblSelFile = forms::label(*this, "lblSelFile", QString(),
                              {120, 480 + listHeight, innerWidth - 240, 285});
    lblSelFile->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblSelFile->setAutoFillBackground(true);
    lblSelFile->setBackgroundRole(QPalette::Base);
    lblSelFile->setCursor(Qt::PointingHandCursor);
    lblSelFile->setToolTip(QStringLiteral("Click here to show full path of file."));
    // itemClicked fires for mouse clicks, not when code selects an entry, so the label stays empty
    // until the user clicks one.
    connect(ListRemove, &QListWidget::itemClicked, this, &frmFavorites::ListRemove_Click);
    connect(lblSelFile, &forms::Label::Click, this, &frmFavorites::lblSelFile_Click);
    // Runs last, once the label exists and the signals are connected.
    Form_Load(MainModule::CurrentImageFile);
}

frmFavorites::~frmFavorites() = default;

void frmFavorites::ListRemove_Click()
{
    if (QListWidgetItem *current = ListRemove->currentItem())
        lblSelFile->setText(ModuleIO::GetFileNamePart(current->text()));
}

void frmFavorites::lblSelFile_Click()
{
    QListWidgetItem *current = ListRemove->currentItem();
    // The label is empty before the first click, and the list may have no current item, so both
    // are checked before the item is read.
    if (lblSelFile->text().isEmpty() || !current) {
        forms::MsgBox(QStringLiteral("Unable to show full path, select a file in the list and "
                                     "then try again..."),
                      forms::vbInformation, QStringLiteral("Pictavo"));
        return;
    }
    // The path comes from the list item, because the label holds only the file name part.
    forms::MsgBox(QStringLiteral("Complete path to selected file:") + MainModule::CrLf2 +
                      current->text(),
                  forms::vbInformation, QStringLiteral("Pictavo"));
}
