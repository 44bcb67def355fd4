#pragma once

// The session's end (SIGTERM) met by a long command that polls for its Cancel: the program is
// started with a main window that closes without a question, the command runs from the
// program's events, and the signal comes at the command's own cue, while it lets events run.
// The request is not taken there: the command must stop as its Cancel stops it (asking nothing
// more: a box with more than one answer would reach the test's driver unqueued) and return, and
// the program then ends at the top of its events, with exit code 0.

#include "DialogDriver.h"

#include <functional>

namespace SessionEndRun {

struct Outcome
{
    int exitCode = -1;
    // The main window was still loaded when the command returned: the end waited for it.
    bool mainWindowStoodThroughTheCommand = false;
    // The command saw the request standing when it returned.
    bool requestStoodAfterTheCommand = false;
};

// Starts the program (the start's note on where the tests' program folder is reached gets its
// OK), runs `command` from its events and returns once the program has ended. A program still
// running ten seconds on is ended with exit code 3.
Outcome run(forms::DialogDriver &driver, const std::function<void()> &command);

// Raises SIGTERM, once: the cue calls it as often as it likes.
void raiseOnce();

// The cue of the copies: raises SIGTERM once the copy progress window's bar reaches `step`.
// Loads the progress window, which the copy then takes as its own.
void raiseAtProgressStep(int step);

} // namespace SessionEndRun
