#pragma once

// Help for windows: every window carries a help context number, and the F1 key opens that topic
// of the program's help file, also in windows without a Help button. The help call itself
// belongs to the program; the kit reaches it through one handler.

#include <QString>

#include <functional>

class QWidget;

namespace forms {

// Opens topic `contextId` of `helpFile`.
using HelpHandler = std::function<void(const QString &helpFile, int contextId)>;
void setHelpHandler(HelpHandler handler);

// The program's help file, which F1 and Help buttons without a file of their own use. A program
// without a help file leaves it empty, and then F1 does nothing.
void setHelpFile(const QString &helpFile);
QString helpFile();

// Sends a help request to the handler; an empty file means the program's help file. Returns
// false when there is no handler or no help file, or the number is 0.
bool showHelp(const QString &helpFile, int contextId);

// A window's or control's help context number (0: none, its container's counts).
void setHelpContextId(QWidget &widget, int contextId);
int helpContextId(const QWidget &widget);

// The topic F1 opens with this widget focused: its own number, or else that of the nearest
// container with one, up to its window; 0 when none has one.
int currentHelpContext(const QWidget *widget);

namespace detail {

// Catches F1 for the whole application. Installed once by forms::initialise().
void installHelpKey();
void resetHelp();

// A window whose help comes from another file than the program's (a message box that names
// its own help file).
void setWindowHelpFile(QWidget &window, const QString &helpFile);

} // namespace detail

} // namespace forms
