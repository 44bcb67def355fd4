/*
 * Carries settings between the main program's globals and those of the show library.
 * prepareShowWindow copies the current values out, hands over a parser for slide descriptions and
 * links the show to an open slide show editor; showWindowFinished brings the toolbar's state back.
 * Both are reached through function pointers that installShowWindowLinks sets. The copied values
 * are snapshots, so a setting changed later reaches the show only through another
 * prepareShowWindow.
 */
#include "MainModuleShowWindow.h"

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleSettings.h"
#include "ModuleSlides.h"
#include "ShowPlayerSettings.h"
#include "ShowWindowState.h"
#include "SlideLoadFrm.h"

#include <QListWidget>

#include <tuple>

namespace MainModule {

namespace {

// Looked up afresh on each call instead of kept, so that the editor link below holds no pointer to
// a form that has closed. Null means that no editor was found.
QListWidget *editorList()
{
    SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find();
    return editor ? editor->ListView : nullptr;
}

// A slide's description options over the program's defaults. The options parser works on the
// program-wide settings, so they are put back afterwards: the defaults of new descriptions
// must not take the last slide's settings.
ShowWindow::DescriptionStyle descriptionStyle(const QString &options)
{
    const auto saved = std::make_tuple(
        SlideDescMode, SlideDescLoc, SlideDescSpeed, SlideDescFont, SlideDescSize, SlideDescStyle,
        SlideDescForeColor, SlideDescUseBack, SlideDescBackColor, SlideDescBorder, SlideDescShadow,
        SlideDescShadDist, SlideDescShadDir, SlideDescShadColor);
    ParseDescOptionsString(options);
    ShowWindow::DescriptionStyle style;
    style.mode = SlideDescMode;
    style.location = SlideDescLoc;
    style.speed = SlideDescSpeed;
    style.font = SlideDescFont;
    style.size = SlideDescSize;
    style.style = SlideDescStyle;
    style.foreColor = SlideDescForeColor;
    style.useBack = SlideDescUseBack;
    style.backColor = SlideDescBackColor;
    style.border = SlideDescBorder;
    style.shadow = SlideDescShadow;
    style.shadowDistance = SlideDescShadDist;
    style.shadowDirection = SlideDescShadDir;
    style.shadowColor = SlideDescShadColor;
    // Must name the same variables in the same order as the tuple above: two swapped settings of
    // one type would still compile and exchange their values. A new description setting needs a
    // place in both lists and in the style.
    std::tie(SlideDescMode, SlideDescLoc, SlideDescSpeed, SlideDescFont, SlideDescSize,
             SlideDescStyle, SlideDescForeColor, SlideDescUseBack, SlideDescBackColor,
             SlideDescBorder, SlideDescShadow, SlideDescShadDist, SlideDescShadDir,
             SlideDescShadColor) = saved;
    return style;
}

} // namespace

void prepareShowWindow()
{
    ModuleSlides::ShowEnvironment &env = ModuleSlides::Environment;
    env.EnlargeImages = EnlargeImages;
    env.StretchImages = StretchImages;
    env.BackgroundColor = BackgroundColor;
    env.PreviewBackRGB = PreviewBackRGB;
    env.ScreenSaverMode = ScreenSaverMode;
    env.ScreenSaverSound = ScreenSaverSound;
    // Set only while empty, so a routine installed earlier stays. Unlike the copied values, it
    // reads LastSlideShow at the time of the call.
    if (!env.lastSlideShow)
        env.lastSlideShow = [] { return LastSlideShow; };

    ShowPlayer::Settings &player = ShowPlayer::settings;
    player.MP3Program = MP3Program;
    player.MP3Name = MP3Name;
    player.CdRomDriveLetter = CdRomDriveLetter;
    player.MakePauseSnd = MakePauseSnd;
    player.ToolbarX = ToolbarX;
    player.ToolbarY = ToolbarY;

    ShowWindow::Settings &s = ShowWindow::settings;
    s.ResumeLastDisplayed = ResumeLastDisplayed;
    s.ImageLastDisplayed = ImageLastDisplayed;
    s.MouseSensitivity = MouseSensitivity;
    s.PasswordDelay = PasswordDelay;
    s.DisableScreenSaver = DisableScreenSaver;
    s.TopMostWindow = TopMostWindow;
    s.SlideShowFileExt = SlideShowFileExt;
    s.SlideShowFilePath = SlideShowFilePath;
    s.SettingsFile = AppPath + QStringLiteral("PICTAVO.INI");
    s.descriptionStyle = descriptionStyle;

    ShowWindow::EditorLink &e = ShowWindow::editor;
    e.count = [] {
        QListWidget *list = editorList();
        return list ? list->count() : 0;
    };
    // A row outside the list has no item and comes back as an empty string, the same as with no
    // editor.
    e.item = [](int i) {
        QListWidget *list = editorList();
        return list && list->item(i) ? list->item(i)->text() : QString();
    };
    e.setSelected = [](int i, bool on) {
        QListWidget *list = editorList();
        if (list && list->item(i))
            list->item(i)->setSelected(on);
    };
    // Taking an item out of a QListWidget passes its ownership to the caller, hence the delete.
    e.remove = [](int i) {
        QListWidget *list = editorList();
        if (list && i >= 0 && i < list->count())
            delete list->takeItem(i);
    };
    // Without an editor the default link replaces the lambdas just set, and with them those of an
    // earlier show.
    if (!editorList())
        e = ShowWindow::EditorLink();
}

void showWindowFinished()
{
    // The toolbar keeps its place for the next show, and a user who closed it for good has
    // switched the show's toolbar off.
    ToolbarX = ShowPlayer::settings.ToolbarX;
    ToolbarY = ShowPlayer::settings.ToolbarY;
    ShowToolbar = ModuleSlides::Options.ShowToolbar;
}

void installShowWindowLinks()
{
    ShowWindow::prepare = prepareShowWindow;
    ShowWindow::finished = showWindowFinished;
}

} // namespace MainModule
