#pragma once

// The values the editor's windows hand to one another: which mode the picker opens in and what
// it hands back, which publish command the option checks serve, the wizard's step, and which
// graphic box of the Header tab holds the focus. They live as long as the program; reset()
// puts them back to their start values (tests and the program's one reset call it).

#include <QString>

namespace EditorState {

// The picker's modes.
enum BrowseModes : int {
    BrowseDestination = -2,
    BrowseAddImages = -1,
    BrowseLogo = 0,
    BrowseHeadTexture = 1,
    BrowseEmailGraphic = 2,
    BrowseFullTexture = 3,
    BrowseHomeGraphic = 4,
    BrowseImportHtml = 100,
    BrowseImportShow = 101,
};

// What the option checks serve, so that they can start that command again.
enum PublishModes : int { PublishCreate = 0, PublishPreview = 1, PublishSource = 2 };

// Which graphic box of the Header tab holds the focus: none, the logo, the header texture.
enum GraphicFocus : int { GraphicNone = 0, GraphicLogo = 1, GraphicHeadTexture = 2 };

extern int BrowseMode;
extern int PublishMode;
// The answer of the last question (6 Yes, 7 No, 1 OK, 2 Cancel), or a command's result (-1
// passed, 0 stopped).
extern int DialogResult;
// The destination folder the picker handed back (ending in a backslash); empty after Cancel.
extern QString DialogReturn;
// The file the picker chose for an import; empty after Cancel.
extern QString ImportFile;
extern int GraphicFieldFocus;
// The wizard's step, 0 to 6, 7 its finish.
extern int WizardStep;
// True once a New HTML Document reset has been confirmed and carried out.
extern bool ResetConfirmed;
// Set by the progress window's Cancel; the page writer asks for it after each step.
extern bool CreateCancelled;
// Twice the sizing frame's width and height, in twips.
extern int FrameWidth;
extern int FrameHeight;

void reset();

} // namespace EditorState
