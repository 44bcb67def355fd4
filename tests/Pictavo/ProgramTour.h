#pragma once

// The main program's windows as the whole-program window tests visit them (WindowTour.h):
// every window that the main window's menus open, every window of the slide show editor's
// menus and buttons, and the windows that only other windows open, loaded and shown as those
// windows show them. The tests set up what the windows need (a picture open, slides listed).

#include "WindowTour.h"

class MainViewFrm;
class SlideLoadFrm;

// The main window's menu items, each enabled one that opens something.
void tourMainWindowMenus(MainViewFrm &window, const WindowVisitor &visit);

// The editor's two menus and its buttons that open windows.
void tourSlideShowEditor(SlideLoadFrm &editor, const WindowVisitor &visit);

// The windows that other windows open.
void tourOtherWindows(const WindowVisitor &visit);
