// The description file manager's contents commands that do not edit single descriptions:
// Verify Data (check the folder's description file against the folder, and repair it),
// Preview and Open File, and the path label of the contents tab.

#include "frmAdvDescription.h"

#include "Controls.h"
#include "DirListBox.h"
#include "Files.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "MainModule.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "ModuleIO.h"
#include "ModuleIODescriptions.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "Process.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "ShellServices.h"

#include <QListWidget>

using namespace MainModule;

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString DescriptionName = QStringLiteral("!Description");

void inform(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

void critical(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbCritical, Title);
}

bool endsWithAny(const QString &name, std::initializer_list<const char *> extensions)
{
    const QString upper = name.toUpper();
    for (const char *extension : extensions) {
        if (upper.endsWith(QLatin1String(extension)))
            return true;
    }
    return false;
}

bool isMovie(const QString &name)
{
    return endsWithAny(
        name, {".AVI", ".MPEG", ".MPE", ".MPG", ".MPA", ".ENC", ".MOV", ".QT", ".M1V", ".MP2"});
}

bool isSound(const QString &name)
{
    return endsWithAny(name,
                       {".WAV", ".MID", ".RMI", ".MP3", ".AU", ".SND", ".AIF", ".AIFF", ".AIFC"});
}

// A described file is there when it is an ordinary file: hidden files count as present (they
// are still the folder's files), system files and folders do not.
bool present(const QString &path)
{
    const win::DWORD attributes = win::GetFileAttributes(path);
    return attributes != win::INVALID_FILE_ATTRIBUTES &&
           !(attributes & (win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_SYSTEM));
}

QString problemLine(int count, const QString &one, const QString &many)
{
    if (count == 0)
        return {};
    return (count == 1 ? one
                       : QStringLiteral("  * ") +
                             rt::Format(double(count), QStringLiteral("###,###")) + many) +
           CrLf;
}

// Starts the player of a sound with the file as its one argument; false when that cannot be
// done at all. `what` names the file in the failure message ("sound", "audio").
void playSound(const QString &path, const QString &what)
{
    if (path.toUpper().endsWith(QLatin1String(".MP3")) && !MP3Program.isEmpty()) {
        rt::Error error;
        if (rt::ShellProgram(MP3Program, {path}, rt::vbMinimizedNoFocus, &error) == 0)
            critical(QStringLiteral("Unable to start ") + MP3Name +
                     QStringLiteral(" to play the following ") + what + QStringLiteral(" file:") +
                     CrLf2 + path + CrLf2 + error.description() + QStringLiteral("..."));
    } else {
        ApiResult = qint32(win::ShellExecute(win::HWND{}, QStringLiteral("open"), MPlayerEXE, path,
                                             AppPath, win::SW_SHOWNORMAL));
        if (ApiResult == 0)
            critical(QStringLiteral("Unable to start Media Player to play the following sound "
                                    "file:") +
                     CrLf2 + path + CrLf2 + rt::errorText(53) + QStringLiteral("..."));
    }
    forms::DoEvents();
}

} // namespace

void frmAdvDescription::CmdVerify_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (ListContents->count() == 0) {
        forms::setMousePointer(forms::vbDefault);
        inform(QStringLiteral("There are no files in the list to verify..."));
        return;
    }
    // The folder's own descriptions, as the file holds them now: the search tab may have
    // loaded another folder's file into the list meanwhile.
    const QString here = folder();
    const int count = ModuleIO::LoadDescriptionFile(here);
    int noName = 0;
    int noText = 0;
    int missing = 0;
    QList<ModuleIO::DescriptionEntry> kept;
    for (int i = 0; i < count; ++i) {
        const QString &name = ModuleIO::DescFileNames[size_t(i)];
        const QString &text = ModuleIO::DescTexts[size_t(i)];
        const bool found = !name.isEmpty() && present(here + name);
        noName += name.isEmpty() ? 1 : 0;
        noText += text.isEmpty() ? 1 : 0;
        missing += found ? 0 : 1;
        if (!name.isEmpty() && !text.isEmpty() && found)
            kept.append({name, text});
    }
    if (noName == 0 && noText == 0 && missing == 0) {
        forms::setMousePointer(forms::vbDefault);
        inform(QStringLiteral("There are no problems with the selected description file..."));
        return;
    }
    const QString problems =
        problemLine(noName, QStringLiteral("  * One description without filename."),
                    QStringLiteral(" descriptions without filenames.")) +
        problemLine(noText, QStringLiteral("  * One filename without description."),
                    QStringLiteral(" filenames without descriptions.")) +
        problemLine(missing, QStringLiteral("  * One filename could not be found."),
                    QStringLiteral(" filenames could not be found."));
    DialogResult = forms::MsgBox(
        QStringLiteral("The following problem(s) were found in the selected description file:") +
            CrLf2 + problems + CrLf2 + QStringLiteral("WARNING: Description text may be lost!") +
            CrLf2 + QStringLiteral("Attempt to repair these problems?"),
        forms::vbYesNo | forms::vbQuestion, Title);
    if (DialogResult != forms::vbYes) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    ModuleIO::resetDescriptions();
    ListContents->clear();
    for (int i = 0; i < kept.size(); ++i) {
        ModuleIO::DescFileNames[size_t(i)] = kept[i].fileName;
        ModuleIO::DescTexts[size_t(i)] = kept[i].text;
        ListContents->addItem(contentsEntry(kept[i].fileName, kept[i].text));
    }
    ModuleIO::SaveDescriptionFile(here);
    forms::DoEvents();
    Dir2_Change();
    if (win::GetFileAttributes(here + DescriptionName) == win::INVALID_FILE_ATTRIBUTES)
        RemoveFromFoundList(here + DescriptionName);
    forms::setMousePointer(forms::vbDefault);
}

void frmAdvDescription::CmdPreview_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (ListContents->count() == 0 || !ListContents->currentItem()) {
        forms::setMousePointer(forms::vbDefault);
        inform(ListContents->count() == 0
                   ? QStringLiteral("There are no files in the list to preview...")
                   : QStringLiteral("Select the file to preview and then try again..."));
        return;
    }
    const QString path = folder() + entryFileName(ListContents->currentItem()->text());
    if (isSound(path)) {
        playSound(path, QStringLiteral("sound"));
    } else {
        FullScreenFile = path;
        SlideShowMode = false;
        forms::Form<FullViewFrm>::showModal(forms::AfterModal::Unload);
    }
    forms::setMousePointer(forms::vbDefault);
}

void frmAdvDescription::CmdOpenFile_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (ListContents->count() == 0 || !ListContents->currentItem()) {
        forms::setMousePointer(forms::vbDefault);
        inform(ListContents->count() == 0
                   ? QStringLiteral("There are no files in the list to open...")
                   : QStringLiteral("Select the file to open and then try again..."));
        return;
    }
    const QString path = folder() + entryFileName(ListContents->currentItem()->text());
    forms::DoEvents();
    MainViewFrm *main = MainViewFrm::current();
    if (path.compare(CurrentImageFile, Qt::CaseInsensitive) == 0) {
        DialogResult = forms::MsgBox(QStringLiteral("This image is already open.") + CrLf2 +
                                         QStringLiteral("Read selected file again?"),
                                     forms::vbYesNo | forms::vbQuestion, Title);
        if (DialogResult != forms::vbYes) {
            if (main)
                main->picFrame->setVisible(true);
            forms::setMousePointer(forms::vbDefault);
            return;
        }
    }
    hide();
    forms::DoEvents();
    if (isMovie(path)) {
        ApiResult = qint32(win::ShellExecute(win::HWND{}, QStringLiteral("open"), MPlayerEXE, path,
                                             AppPath, win::SW_SHOWNORMAL));
        if (ApiResult == 0)
            critical(QStringLiteral("Unable to start Media Player to show the following movie "
                                    "file:") +
                     CrLf2 + path + CrLf2 + rt::errorText(53) + QStringLiteral("..."));
        forms::DoEvents();
    } else if (isSound(path)) {
        playSound(path, QStringLiteral("audio"));
    } else {
        OpenImageFile(path);
        if (main)
            main->picFrame->setVisible(true);
    }
    forms::setMousePointer(forms::vbDefault);
    done(QDialog::Accepted);
}

void frmAdvDescription::lblFoundFile2_Click()
{
    if (!CmdDelFile->isEnabled())
        return;
    inform(QStringLiteral("Editing description file:") + CrLf2 + lblFoundFile2->text());
}
