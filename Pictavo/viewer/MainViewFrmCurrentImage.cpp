// The commands on the image the window shows: Clear Screen and Reload Image of the Edit menu,
// and Delete and Rename of the File Utilities. All four run at once, without a deferred dialog.

#include "MainViewFrm.h"

#include "FolderDialogKit.h"
#include "MainModule.h"
#include "MainModuleBackground.h"
#include "MainModuleBrowserPane.h"
#include "MainModuleCommandStates.h"
#include "MainModuleDescriptions.h"
#include "MainModuleOpen.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "RuntimeError.h"
#include "RuntimeFiles.h"
#include "StatusBar.h"

#include <QScrollBar>

using namespace MainModule;

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString RenameTitle = QStringLiteral("Pictavo - [Rename Current Image]");
// The rename box's page, for its Help button and F1.
constexpr int RenameHelpContext = 770;

void setFilePanel(MainViewFrm &window, const QString &text)
{
    forms::Panel &panel = window.StatusBar1->panel(2);
    panel.setText(text);
    panel.setToolTipText(text);
}

// A file that the system's search finds where the path points.
bool fileFound(const QString &path)
{
    rt::Error error;
    return !path.isEmpty() && !rt::Dir(path, rt::vbNormal, &error).isEmpty() && !error.failed();
}

} // namespace

QString MainViewFrm::keptExtension(const QString &fileName)
{
    // The text after the last dot: the last four characters would take "JPEG" without its dot
    // from "clip.jpeg", and a new name "x" became "xJPEG".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot).toUpper();
}

void MainViewFrm::showNoImage()
{
    ApplyMainBackground();
    setWindowTitle(Title);
    setFilePanel(*this, Title);
    SetNoImageState();
    Form_Resize();
    hsbPict->setValue(0);
    vsbPict->setValue(0);
    picFrame->setVisible(true);
}

void MainViewFrm::mnuClear_Click()
{
    if (!ConfirmDiscardUnsaved())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    picFrame->setVisible(false);
    EraseSelection();
    MainImage->setPicture(QImage());
    CurrentImageFile.clear();
    showNoImage();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuReloadImage_Click()
{
    if (forms::isBusy() || CurrentImageFile.isEmpty())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    EraseSelection();
    picFrame->setVisible(false);
    const rt::LoadedPicture loaded = rt::LoadPicture(CurrentImageFile);
    if (loaded.ok() && !loaded.picture.isNull()) {
        MainImage->setPicture(loaded.picture);
        UpdateFileInfoPanels();
        Form_Resize();
        hsbPict->setValue(0);
        vsbPict->setValue(0);
    } else if (!loaded.stopped()) {
        const QString description =
            loaded.ok() ? rt::errorText(rt::errFileNotFound) : loaded.description();
        forms::MsgBox(QStringLiteral("Unable to reload the current image file.") + CrLf2 +
                          description + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, Title);
    }
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
    picFrame->setVisible(true);
}

void MainViewFrm::mnuDeleteCurrentImage_Click()
{
    SetNoTopmost();
    if (CurrentImageFile.isEmpty()) {
        forms::MsgBox(QStringLiteral("A file has not been opened, nothing to delete..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        SetTopmost();
        return;
    }
    // The desktop's question comes first; the file goes to its trash while UseRecycleBin is on.
    ModuleIO::DeleteFileOrRecycle(CurrentImageFile, true);
    forms::DoEvents();
    SetTopmost();
    if (fileFound(CurrentImageFile))
        return;

    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    picFrame->setVisible(false);
    EraseSelection();
    showNoImage();
    forms::DoEvents();
    RemoveMissingRecentFile(CurrentImageFile);
    if (ShowFileBrowser)
        RefreshBrowserFilesHook();
    CurrentImageFile.clear();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuRenameCurrentImg_Click()
{
    if (CurrentImageFile.isEmpty())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString oldPath = CurrentImageFile;
    const QString oldName = ModuleIO::GetFileNamePart(oldPath);
    const QString folder = oldPath.left(oldPath.size() - oldName.size());
    const QString extension = keptExtension(oldName);
    const auto end = [this] {
        SetTopmost();
        forms::setMousePointer(forms::vbDefault);
    };
    const auto refuse = [&end](const QString &text) {
        forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, RenameTitle);
        end();
    };

    SetNoTopmost();
    QString answer = forms::InputBox(
        QStringLiteral("Enter a new name for the file:") + CrLf2 + oldPath, RenameTitle, oldName,
        QString(), RenameHelpContext);
    if (answer.isEmpty())
        return end();
    if (keptExtension(answer) != extension)
        answer += extension;
    // A separator in the name would move the file out of its folder.
    if (!FolderDialogKit::forbiddenCharacter(answer).isNull())
        return refuse(
            QStringLiteral("A filename may not contain any of the following characters:") + CrLf2 +
            FolderDialogKit::forbiddenCharacterList() + CrLf2 +
            QStringLiteral("Enter a new name and then try again..."));
    if (answer.compare(oldName, Qt::CaseInsensitive) == 0)
        return refuse(QStringLiteral(
            "The new filename is the same as the current one, unable to rename file..."));
    const QString newPath = folder + answer;
    if (fileFound(newPath))
        return refuse(QStringLiteral(
            "The filename that was specified already exists, unable to rename file..."));

    // The runtime's rename never replaces: a hidden file or a folder of that name, which the
    // search above does not see, makes it fail here and nothing is lost.
    const rt::Error error = rt::Name(oldPath, newPath);
    if (error.failed()) {
        forms::MsgBox(QStringLiteral("Unable to rename current file to: ") + answer + CrLf2 +
                          error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, RenameTitle);
        return end();
    }
    CopyFileDescription(oldPath, newPath, true);
    setWindowTitle(QStringLiteral("Pictavo - [") + newPath + QStringLiteral("]"));
    setFilePanel(*this, answer);
    renameShownImage(oldPath, newPath);
    if (ShowFileBrowser)
        RefreshBrowserFilesHook();
    end();
}

void MainViewFrm::renameShownImage(const QString &oldPath, const QString &newPath)
{
    RemoveMissingRecentFile(oldPath);
    for (QString &favorite : FavoriteFiles) {
        if (!favorite.isEmpty() && favorite.compare(oldPath, Qt::CaseInsensitive) == 0) {
            favorite = newPath;
            UpdateFavoriteFilesMenu();
            break;
        }
    }
    QString added = newPath;
    AddRecentFile(added);
    CurrentImageFile = added;
    UpdateFileInfoPanels();
}
