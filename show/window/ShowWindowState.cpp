/*
 * Defines the shared show state, idle or unset at start; resetting assigns each variable by hand,
 * so a new variable needs a line there too.
 */
#include "ShowWindowState.h"

namespace ShowWindow {

bool ShowBusy = false;
qint16 PendingShowKey = 0;
bool IgnoreNextMouseMove = false;
QString LastShownSlide;
Settings settings;
EditorLink editor;
std::function<void()> prepare;
std::function<void()> finished;

void reset()
{
    ShowBusy = false;
    PendingShowKey = 0;
    IgnoreNextMouseMove = false;
    LastShownSlide.clear();
    settings = Settings();
    editor = EditorLink();
    prepare = nullptr;
    finished = nullptr;
}

} // namespace ShowWindow
