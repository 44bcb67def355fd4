#include "MainModuleState.h"

namespace MainModule {

QString CommandLine;
qint32 LoadStartTick = -1;
QString EditShowFile;
QString StartFolder;
QString FullScreenFile;
bool ViewAnimatedGif = false;
bool SlideShowMode = false;
bool StandaloneShow = false;
bool ScreenSaverMode = false;
int DialogResult = 0;
// Slide show editor
qint16 WizardFinished = 0;
QString DialogReturn;
qint16 CopyFilesCaller = 0;
qint16 BrowseWavMode = 0;
bool FirstRun = false;

qint32 SaverMouseMoves = 0;
bool ViewTiled = false;
qint16 PreviewPosition = 0;
qint16 PreviewEnlarge = 0;
qint16 PreviewShrink = 0;
qint16 PreviewTransition = 0;
qint16 QuickFolderSlot = 0;
qint16 BrowseQuickSlot = 0;
QString ThumbnailCmdFolder;
bool ChooseMP3Player = false;
qint16 SaveCopyMode = 0;
qint32 StartSlideIndex = -1;
bool MainUnloading = false;

void resetTransientState()
{
    StandaloneShow = false;
    ScreenSaverMode = false;
    SaverMouseMoves = 0;
    ViewTiled = false;
    PreviewPosition = 0;
    PreviewEnlarge = 0;
    PreviewShrink = 0;
    PreviewTransition = 0;
    ViewAnimatedGif = false;
    QuickFolderSlot = 0;
    BrowseQuickSlot = 0;
    ThumbnailCmdFolder.clear();
    ChooseMP3Player = false;
    SaveCopyMode = 0;
    StartSlideIndex = -1;
    MainUnloading = false;
}

void resetStartupState()
{
    resetTransientState();
    CommandLine.clear();
    LoadStartTick = -1;
    EditShowFile.clear();
    StartFolder.clear();
    FullScreenFile.clear();
    SlideShowMode = false;
    DialogResult = 0;
    DialogReturn.clear();
    CopyFilesCaller = 0;
    BrowseWavMode = 0;
    FirstRun = false;
    // Slide show editor
    WizardFinished = 0;
}

} // namespace MainModule
