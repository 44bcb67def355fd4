// The move images dialog in sound mode: a moved sound keeps its place in the loaded show, in
// the settings file and in the sound dialogs that show it.

#include "ImageTransferDialog.h"

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleSoundDialogs.h"
#include "MainModuleState.h"
#include "ModuleIOSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "SlideLoadFrm.h"

#include <QListWidget>

void ImageTransferDialog::followMovedSound(const QString &oldPath, const QString &newPath)
{
    // Paths name the same sound whatever their letter case, as the show's entries were typed.
    const QString old = oldPath.toUpper();
    const auto names = [&old](const QString &path) { return path.toUpper() == old; };
    const bool fromOptions = MainModule::BrowseWavMode == 0;
    const bool fromEditor = MainModule::BrowseWavMode == 1 || MainModule::BrowseWavMode == 2;
    const SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find();
    // The editor's list is the loaded show; without the editor the show's own count stands.
    const int slides = editor ? editor->ListView->count() : ModuleSlides::SlideCount;
    bool showChanged = false;

    const bool showSound = names(MainModule::SoundFile);
    if (showSound) {
        MainModule::SoundFile = newPath;
        ModuleIO::saveSetting(MainModule::SoundFile);
        // A show with no slides yet is changed only once it has a file of its own.
        const bool untitled = !MainModule::Editor.filename ||
                              MainModule::Editor.filename() == MainModule::UntitledShow;
        showChanged = slides > 0 || !untitled;
    }
    if (fromOptions)
        MainModule::OptionsSoundMovedHook(oldPath, newPath, showSound);

    bool slideSound = false;
    for (int index = 0; index < slides && index < ModuleSlides::SlideSlots; ++index) {
        QString &sound = ModuleSlides::SlideSound[size_t(index)];
        if (names(sound)) {
            sound = newPath;
            slideSound = true;
        }
    }
    showChanged = showChanged || slideSound;

    if (MainModule::UsePlayList && ModuleSlides::PlayListCount >= 1 && MainModule::SoundMode == 3) {
        for (int index = 0; index < ModuleSlides::PlayListCount; ++index) {
            QString &entry = ModuleSlides::PlayList[size_t(index)];
            if (names(entry)) {
                entry = newPath;
                showChanged = true;
            }
        }
    }
    if (fromEditor)
        MainModule::SoundEditorSoundMovedHook(oldPath, newPath, slideSound);

    if (showChanged && !m_soundNoticeShown) {
        m_soundNoticeShown = true;
        ModuleSlides::ShowModified = true;
        forms::MsgBox(QStringLiteral("At least one of the selected file(s) is in the current "
                                     "slide show, the entry(s) were updated as a result..."),
                      forms::vbInformation);
    }
}
