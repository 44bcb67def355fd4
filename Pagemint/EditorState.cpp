/*
 * Holds the one copy of the values the editor's windows share, as plain globals. The definitions
 * and reset() give the same start values, so a change belongs in both.
 */
#include "EditorState.h"

namespace EditorState {

int BrowseMode = 0;
int PublishMode = 0;
int DialogResult = 0;
QString DialogReturn;
QString ImportFile;
int GraphicFieldFocus = GraphicNone;
int WizardStep = 0;
bool ResetConfirmed = false;
bool CreateCancelled = false;
int FrameWidth = 0;
int FrameHeight = 0;

void reset()
{
    BrowseMode = 0;
    PublishMode = 0;
    DialogResult = 0;
    DialogReturn.clear();
    ImportFile.clear();
    GraphicFieldFocus = GraphicNone;
    WizardStep = 0;
    ResetConfirmed = false;
    CreateCancelled = false;
    FrameWidth = 0;
    FrameHeight = 0;
}

} // namespace EditorState
