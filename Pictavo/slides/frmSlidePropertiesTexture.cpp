// The slide properties dialog's texture page: a small file browser in which the user picks
// the picture the show tiles behind a slide, with its preview, the Delete key, and the
// commands that give the chosen texture to every slide, to a range of slides, or clear all.

#include "frmSlideProperties.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "QuickFolderPopup.h"
#include "RuntimeError.h"
#include "RuntimeFiles.h"
#include "SlideRangeFrm.h"
#include "TabControl.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

const QString Title = QStringLiteral("Pictavo");
constexpr int favoritePicture = 108;
constexpr int textureFolderPicture = 119;

void notice(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

bool ask(const QString &question)
{
    MainModule::DialogResult = forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion, Title);
    return MainModule::DialogResult == forms::vbYes;
}

QString withBackslash(const QString &folder)
{
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

} // namespace

void frmSlideProperties::buildTexturePage()
{
    QWidget &page = *SSTab1->page(4);
    CheckUseTexture =
        forms::checkBox(page, "CheckUseTexture", QStringLiteral("&Use selected image file."),
                        {240, 120, 3300, 285});
    forms::label(page, "Label3", QStringLiteral("Select Drive:"), {240, 480, 3300, 255});
    forms::label(page, "Label4", QStringLiteral("Select Directory:"), {240, 1140, 3300, 255});
    forms::label(page, "Label5", QStringLiteral("Select Background Texture:"),
                 {3720, 480, 3000, 255});

    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(240, 735, 2760, 315);
    setup.CmdFF = QRect(3060, 720, 495, 345);
    setup.Dir1 = QRect(240, 1410, 3315, 2130);
    setup.File1 = QRect(3720, 735, 3015, 2805);
    setup.pattern = TexturePattern;
    setup.popup.openOn = QuickFolderPopupOpenOn::Release;
    m_folderKit = new FolderDialogKit(*this, page, setup, &MainModule::folderPlaces);
    // Drive1, CmdFF, File1 and QuickFolderPopup are used below but not created in this method, so
    // the kit has to share its controls before those lines run.
    m_folderKit->shareControls(*this);
    Drive1->setToolTip(QStringLiteral("Click to select drive."));
    CmdFF->setToolTip(QStringLiteral("Change directory to your Favorite Folder."));
    FolderDialogKit::setButtonPicture(*CmdFF, favoritePicture, "folder-bookmark",
                                      QStringLiteral("FF"));

    CmdTextureFolder =
        forms::button(page, "CmdTextureFolder", QString(), {240, 3660, 495, 375},
                      QStringLiteral("Change directory to the default Background Texture folder."));
    FolderDialogKit::setButtonPicture(*CmdTextureFolder, textureFolderPicture, "folder-pictures",
                                      QStringLiteral("Tx"));
    QuickFolderPopup->watch(*CmdTextureFolder);
    const auto at = [&page](const char *name, const QString &caption, int left,
                            const QString &tip) {
        return forms::button(page, name, caption, {left, 3660, 1395, 375}, tip);
    };
    CmdViewTexture = at("CmdViewTexture", QStringLiteral("&View Texture"), 855,
                        QStringLiteral("View the selected image as a background texture."));
    CmdSetTextures = at("CmdSetTextures", QStringLiteral("Set Al&l"), 2340,
                        QStringLiteral("Show selected background texture on all slides."));
    CmdClrTextures = at("CmdClrTextures", QStringLiteral("Clear &All"), 3825,
                        QStringLiteral("Don't show background textures on any slides."));
    CmdSetRange = at("CmdSetRange", QStringLiteral("Set &Range"), 5310,
                     QStringLiteral("Show selected background texture on a specified range of "
                                    "slides."));

    connect(CheckUseTexture, &QCheckBox::toggled, this, &frmSlideProperties::CheckUseTexture_Click);
    connect(m_folderKit, &FolderDialogKit::Dir1Changed, this, &frmSlideProperties::Dir1_Change);
    connect(File1, &forms::FileListBox::Click, this, &frmSlideProperties::File1_Click);
    connect(File1, &forms::FileListBox::PathChange, this, &frmSlideProperties::File1_Click);
    connect(File1, &forms::FileListBox::DblClick, this, &frmSlideProperties::CmdViewTexture_Click);
    connect(File1, &forms::FileListBox::KeyUp, this, &frmSlideProperties::File1_KeyUp);
    connect(CmdTextureFolder, &QPushButton::clicked, this,
            &frmSlideProperties::CmdTextureFolder_Click);
    connect(CmdViewTexture, &QPushButton::clicked, this, &frmSlideProperties::CmdViewTexture_Click);
    connect(CmdSetTextures, &QPushButton::clicked, this, &frmSlideProperties::CmdSetTextures_Click);
    connect(CmdClrTextures, &QPushButton::clicked, this, &frmSlideProperties::CmdClrTextures_Click);
    connect(CmdSetRange, &QPushButton::clicked, this, &frmSlideProperties::CmdSetRange_Click);
}

QString frmSlideProperties::textureFolder() const
{
    return withBackslash(Dir1->path());
}

// An empty string stands for no texture and is what callers then store for a slide. The index is
// tested before list() is asked for a name. With C:\Pics open and wood.bmp selected, the result is
// C:\Pics\wood.bmp.
QString frmSlideProperties::chosenTexture() const
{
    if (!CheckUseTexture->isChecked() || File1->listCount() == 0 || File1->listIndex() < 0)
        return QString();
    return textureFolder() + File1->list(File1->listIndex());
}

// Brings the browser to a stored texture: checks that the file exists, moves the drive list, then
// the folder list, then selects the name. If the file is missing or a move fails, the user is told
// and the check box is cleared, so chosenTexture then gives an empty string.
void frmSlideProperties::openTextureOf(const QString &texture)
{
    CheckUseTexture->setChecked(true);
    if (!ModuleSlides::plainFileExists(texture)) {
        notice(QStringLiteral("The background texture specified for this slide could not be "
                              "found..."));
        CheckUseTexture->setChecked(false);
        return;
    }
    const QString name = ModuleIO::GetFileNamePart(texture);
    // Cutting the name off by its length keeps the closing backslash: C:\Pics\wood.bmp loses eight
    // characters and leaves C:\Pics\, and the first two characters give the drive, C:.
    const QString folder = texture.left(texture.size() - name.size());
    rt::Error error = Drive1->setDrive(texture.left(2));
    forms::DoEvents();
    if (!error.failed())
        error = Dir1->setPath(folder);
    if (error.failed()) {
        notice(QStringLiteral("Unable to select the background texture specified for this "
                              "slide.") +
               MainModule::CrLf2 + texture + MainModule::CrLf2 + error.description() +
               QStringLiteral("..."));
        CheckUseTexture->setChecked(false);
        return;
    }
    // Names are compared without regard to case, as Windows file names are. If no entry matches,
    // the loop ends without a message and leaves the selection alone.
    for (int i = 0; i < File1->listCount(); ++i)
        if (File1->list(i).compare(name, Qt::CaseInsensitive) == 0) {
            File1->setListIndex(i);
            break;
        }
}

void frmSlideProperties::Dir1_Change()
{
    // The kit has moved the file list and the picker; a move to the folder already listed
    // reads it again without PathChange, and the box follows the cleared selection all the
    // same.
    File1_Click();
}

// Ties the box to the selection: ticked when a file is selected, cleared when none is. Picking a
// file is thus enough to turn the texture on.
void frmSlideProperties::File1_Click()
{
    CheckUseTexture->setChecked(File1->listCount() > 0 && File1->listIndex() >= 0);
}

// Gives the selected file's full path to the slides of the show. It goes by the list's selection,
// and an unticked box does not stop it.
void frmSlideProperties::CmdSetTextures_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Each return after this point has to go through end(), or the hourglass would stay over the
    // dialog.
    const auto end = [] { forms::setMousePointer(forms::vbDefault); };
    if (File1->listCount() == 0) {
        notice(QStringLiteral("There are no image files in the selected folder to use as a "
                              "background texture.") +
               MainModule::CrLf2 + QStringLiteral("Unable to set textures..."));
        return end();
    }
    if (File1->listIndex() < 0) {
        notice(QStringLiteral("Select the image file that you would like to use as a background "
                              "texture and then try again."));
        return end();
    }
    if (!ask(QStringLiteral("Set the background textures on all slides to the currently "
                            "selected image?")))
        return end();
    // The box must be ticked before chosenTexture() is called: with it clear the result would be
    // empty and the loop would remove the textures instead of setting them.
    CheckUseTexture->setChecked(true);
    const QString texture = chosenTexture();
    for (int i = 0; i < ModuleSlides::SlideCount; ++i)
        ModuleSlides::SlideTexture[size_t(i)] = texture;
    forms::DoEvents();
    end();
}

void frmSlideProperties::CmdClrTextures_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (ask(QStringLiteral("Clear the background texture settings on all of the slides?"))) {
        // Fills the whole array, entries past SlideCount included, where CmdSetTextures_Click
        // stops at SlideCount.
        std::fill(ModuleSlides::SlideTexture.begin(), ModuleSlides::SlideTexture.end(), QString());
        File1->setListIndex(-1);
        CheckUseTexture->setChecked(false);
        forms::DoEvents();
    }
    forms::setMousePointer(forms::vbDefault);
}

void frmSlideProperties::CmdSetRange_Click()
{
    // No busy test: the range dialog opens also while the hourglass shows.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The current slide takes the choice on the page before the range dialog opens; with the box
    // clear that is an empty string.
    ModuleSlides::SlideTexture[size_t(CurrentSlide)] = chosenTexture();
    SlideRangeFrm::Opener opener;
    opener.caption = RangeCaption;
    for (int i = 0; i < ModuleSlides::SlideCount; ++i)
        opener.entries << ModuleSlides::SlideFile[size_t(i)];
    // The dialog gets a function rather than a string, so the path is worked out when it is
    // called. It captures this dialog's pointer and may be called only while the dialog exists.
    opener.texture = [this] { return chosenTexture(); };
    SlideRangeFrm::showFor(opener);
    forms::setMousePointer(forms::vbDefault);
}

// Shows the selected file tiled in the full view. The check box is not consulted, so a file can be
// previewed while the box is clear. The messages come before the hourglass, so those returns have
// no pointer to restore.
void frmSlideProperties::CmdViewTexture_Click()
{
    if (forms::isBusy())
        return;
    if (File1->listCount() == 0)
        return notice(QStringLiteral("There are no files in the selected directory, unable to "
                                     "view background texture..."));
    if (File1->listIndex() < 0)
        return notice(QStringLiteral("Select the file to preview as a background texture and "
                                     "then try again..."));
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The file and the mode are passed to the view in these shared variables rather than as
    // arguments, so they must be set before showModal.
    MainModule::FullScreenFile = textureFolder() + File1->list(File1->listIndex());
    MainModule::SlideShowMode = false;
    MainModule::ViewTiled = true;
    forms::Form<FullViewFrm>::showModal(forms::AfterModal::Unload);
    MainModule::ViewTiled = false;
    // The show window set the default pointer once it had drawn; a window that never drew
    // must not leave the hourglass standing over the dialog.
    forms::setMousePointer(forms::vbDefault);
}

// Tries to open Bonus\Textures under AppPath and offers to create it if that fails. After creating
// it the loop goes round to try the move again; it ends on a successful move, on an answer other
// than Yes, or on a failed creation. AppPath has to end in a backslash, as the names are appended
// directly.
void frmSlideProperties::CmdTextureFolder_Click()
{
    const QString bonus = MainModule::AppPath + QStringLiteral("Bonus\\");
    const QString textures = bonus + QStringLiteral("Textures\\");
    for (;;) {
        if (m_folderKit->moveTo(textures))
            return;
        if (forms::MsgBox(QStringLiteral("The default texture folder does not exist:") +
                              MainModule::CrLf2 + textures + MainModule::CrLf2 +
                              QStringLiteral("Would you like to create it now?"),
                          forms::vbYesNo | forms::vbQuestion, Title) != forms::vbYes)
            return;
        rt::Error error;
        rt::Error missing;
        // MkDir makes one folder level, so Bonus has to exist before Textures. chopped(1) takes
        // off the closing backslash. If Bonus is already a folder, error is still clear and the
        // code goes straight on to Textures.
        const int attributes = rt::GetAttr(bonus.chopped(1), &missing);
        if (missing.failed() || !(attributes & rt::vbDirectory))
            error = rt::MkDir(bonus.chopped(1));
        if (!error.failed())
            error = rt::MkDir(textures.chopped(1));
        if (error.failed()) {
            forms::MsgBox(QStringLiteral("Unable to create default texture folder.") +
                              MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                          forms::vbOKOnly | forms::vbCritical, Title);
            return;
        }
    }
}

// Acts when the Delete key is released and passes the selected file's full path to
// DeleteFileOrRecycle; other keys are ignored.
void frmSlideProperties::File1_KeyUp(int keyCode, int)
{
    if (keyCode != forms::VK_DELETE)
        return;
    if (File1->listCount() == 0 || File1->listIndex() < 0) {
        notice(QStringLiteral("Unable to delete file by pressing the delete key, nothing is "
                              "selected in the file list..."));
        return;
    }
    const QString path = withBackslash(File1->path()) + File1->list(File1->listIndex());
    ModuleIO::DeleteFileOrRecycle(path, true);
    // The list is read again whatever came of the deletion, and its first entry is selected. An
    // empty list has no entry 0, hence the test.
    File1->refresh();
    if (File1->listCount() > 0)
        File1->setListIndex(0);
}
