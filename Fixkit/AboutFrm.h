#pragma once

// The utility's About box: its name and version, closed by a click almost anywhere, Enter or
// Escape. Shown modally from the Help menu.

#include "AboutBox.h"

class AboutFrm : public AboutBox
{
    Q_OBJECT

public:
    AboutFrm();
    ~AboutFrm() override;

    // The version line: major.minor.revision of the program and its release month.
    static QString versionText();
};
