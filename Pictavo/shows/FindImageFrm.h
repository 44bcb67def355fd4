#pragma once

// The Find Image(s) dialog: finds image files (on request also movies and sounds) whose names
// contain the typed text, in every folder of one drive; Open or a double click opens the
// selected one (FoundFiles), the Delete key deletes it. The main window's Find Image(s)
// command shows it modally; it hands nothing back.

#include "FileSearchDialog.h"

class FindImageFrm : public FileSearchDialog
{
    Q_OBJECT

public:
    FindImageFrm();
    ~FindImageFrm() override;

    static constexpr int HelpContextID = 570;
    static const QString ImagePattern;
    static const QString MoviePattern;
    static const QString SoundPattern;
    // The pattern of a search with the check boxes as given.
    static QString patternFor(bool movies, bool sounds);

    void CmdOpen_Click() override;

protected:
    QString searchPattern() const override;
    bool nameMatches(const QString &name, const QString &pattern) const override;
    bool refuseDeletion(const QString &path) override;
    void afterDeletion(const QString &path) override;
};
