#pragma once

// The Find Slide Show(s) dialog: finds slide show files whose names (without the extension)
// contain the typed text, in every folder of one drive. Open loads the selected show and
// answers "StartSlideShow" in DialogReturn, for the main window to play it full screen as a
// stand-alone show; the Delete key deletes a show and empties its favourite entry.

#include "FileSearchDialog.h"

class FindSlideFrm : public FileSearchDialog
{
    Q_OBJECT

public:
    FindSlideFrm();
    ~FindSlideFrm() override;

    static constexpr int HelpContextID = 840;
    static const QString StartSlideShow;

    void CmdOpen_Click() override;

protected:
    QString searchPattern() const override;
    bool nameMatches(const QString &name, const QString &pattern) const override;
    void afterDeletion(const QString &path) override;
};
