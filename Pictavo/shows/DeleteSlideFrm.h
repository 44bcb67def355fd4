#pragma once

// The Delete Slide Show dialog: deletes one slide show file and, after one question per
// class of file, the files it refers to: its images and movies, its background textures, its
// slide sounds with its play list, and its main sound; then it offers to remove the show's
// folder when nothing is left in it. Every file goes to the desktop's trash, one by one under
// the copy progress window, whose Cancel stops the run before the next file.
//
// A file is deleted only when no part of the show that the user keeps still uses it: an image
// that is also a texture stays when the textures stay, a sound of two slides is handed over
// once, and a file that is the image open in the main window is never deleted.
//
// Opened modally by the main window and by the slide show editor; callers learn the outcome
// from the file system. The show the editor holds stays loaded while another show is deleted.

#include "FileManagementDialog.h"

#include <QSet>

class DeleteSlideFrm : public FileManagementDialog
{
    Q_OBJECT

public:
    DeleteSlideFrm();
    ~DeleteSlideFrm() override;

    static constexpr int HelpContextID = 850;

    QPushButton *CmdDelete = nullptr;

    void CmdDelete_Click();

protected:
    void Dir1_Change() override;

private:
    // The kinds of file a show refers to, each with its own question.
    enum Stage { Images, Textures, Sounds, MainSound, StageCount };

    void Form_Load();
    void selectFirstNamed(const QString &name);
    bool run(const QString &showPath);
    // Deletes a file of a stage unless a part of the show that stays still uses it; false when
    // the file is still there afterwards.
    bool deleteOne(const QString &path);
    bool cancelled() const;
    void breathe();
    void step();

    // The paths (upper-cased) each stage refers to, and the stages the user agreed to.
    QSet<QString> m_uses[StageCount];
    bool m_agreed[StageCount] = {};
    QSet<QString> m_handled;
    bool m_error = false;
};
