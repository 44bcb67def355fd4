#pragma once

// The launcher's About box: the program's name and version. Any click in it, Enter and Escape
// close it.

#include "AboutBox.h"

class AboutFrm : public AboutBox
{
    Q_OBJECT

public:
    AboutFrm();
    ~AboutFrm() override;

    // "3.1.82 - November 2000": the version without leading zeros and the release month.
    static QString versionText(int major, int minor, int revision);
};
