/*
 * Lets the user pick a folder for one slot of the open frmQuickFolders form and puts the result
 * into that form's controls. The form is looked up again with find() at each use, so the code also
 * copes when it is not open. The base class supplies the folder browsing; Form_Load sets the
 * starting folder and CmdOK_Click hands back the choice.
 */
#include "frmBrowseQuick.h"

#include "Controls.h"
#include "DirListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleSettings.h"
#include "Pointer.h"
#include "QuickFolderPopup.h"
#include "frmQuickFolders.h"

#include <QLineEdit>
#include <QPushButton>

frmBrowseQuick::frmBrowseQuick()
    : FolderChooserDialog({QStringLiteral("Browse Quick Folder"), HelpContextID, 240, 4320,
                           QStringLiteral("Don't select directory."),
                           QStringLiteral("Make selected directory a quick folder.")})
{
    // The popup offers the quick folders as the open dialog has them now, typed names included.
    QuickFolderPopup->setProvider([] {
        // Starts from the stored places and overwrites only the quick folder names and paths,
        // numbered from 1 to Slots. Without an open form these entries are blank.
        ModuleIO::FolderPlaces places = MainModule::folderPlaces();
        const frmQuickFolders *edited = forms::Form<frmQuickFolders>::find();
        for (int n = 1; n <= frmQuickFolders::Slots; ++n) {
            const auto i = std::size_t(n);
            places.quickFolderName[i] = edited ? edited->txtName[i]->text() : QString();
            places.quickFolderPath[i] = edited ? edited->lblPath[i]->text() : QString();
        }
        return places;
    });
    Form_Load();
}

frmBrowseQuick::~frmBrowseQuick() = default;

int frmBrowseQuick::slot()
{
    // For example, 3 gives 3, while 0, 12 and 40 all give 12, so the result can index the form's
    // arrays.
    const int n = MainModule::BrowseQuickSlot;
    return n >= 1 && n <= 11 ? n : 12;
}

void frmBrowseQuick::Form_Load()
{
    fillFolderCombo();
    const int n = slot();
    setWindowTitle(QStringLiteral("Select Quick Folder %1").arg(n));
    if (const frmQuickFolders *edited = forms::Form<frmQuickFolders>::find())
        moveTo(edited->lblPath[std::size_t(n)]->text());
    showBonusWhenInstalled();
    selectFolderComboItem();
    forms::setMousePointer(forms::vbDefault);
}

void frmBrowseQuick::CmdOK_Click()
{
    QString path = folderPath();
    // An empty path has no first character to change. Otherwise "c:\photos\" becomes "C:\photos\".
    if (!path.isEmpty())
        path[0] = path.at(0).toUpper();
    if (frmQuickFolders *edited = forms::Form<frmQuickFolders>::find()) {
        const auto n = std::size_t(slot());
        edited->lblPath[n]->setText(path);
        QLineEdit &name = *edited->txtName[n];
        // A name the user has already typed is kept; only an empty box gets one made from the
        // path.
        if (name.text().isEmpty())
            name.setText(frmQuickFolders::nameOf(path));
        name.selectAll();
    }
    forms::unload(*this);
}
