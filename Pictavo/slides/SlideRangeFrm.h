#pragma once

// The range selection dialog "Select RANGE...": a list of file names in which the user marks
// a contiguous range (Set START, Set END) or any set of entries (Invert, Select NONE, the
// list's own Shift and Ctrl clicks), and Select applies the marks. The caption of Frame1
// decides what Select does:
//   "Source Files List Contents:" (and any caption not below) - the marks go to the editor's
//       source file list;
//   "View List Contents:" - the marks go to the editor's View List;
//   "Select range of files to set sound:" - every marked slide gets the sound chosen in the
//       sound editor (which it checks first);
//   "Select range of files to set background texture:" - every marked slide gets the texture
//       chosen in the slide properties dialog.
// Cancel and the close box change nothing.

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class SlideRangeFrm : public QDialog
{
    Q_OBJECT

public:
    static const QString SourceCaption;
    static const QString ViewListCaption;
    static const QString SoundCaption;
    static const QString TextureCaption;

    struct Opener
    {
        QString caption; // Frame1; empty keeps "View List Contents:"
        QStringList entries;
        // The two list modes: the marks of List1, entry by entry.
        std::function<void(const std::vector<bool> &marks)> applyMarks;
        // The texture mode: the texture to give, worked out when Select is pressed.
        std::function<QString()> texture;
        // The sound mode: the sound editor's choice, checked when Select is pressed; nothing
        // when the editor refused it (having said why), and then no slide changes.
        std::function<std::optional<QString>()> sound;
    };

    // Loads the dialog, fills it and shows it modally.
    static void showFor(const Opener &opener);

    SlideRangeFrm();
    ~SlideRangeFrm() override;

    static constexpr int HelpContextID = 1570;

    QGroupBox *Frame1 = nullptr;
    QListWidget *List1 = nullptr;
    QLabel *lblMsg = nullptr;
    QPushButton *CmdStart = nullptr;
    QPushButton *CmdEnd = nullptr;
    QPushButton *CmdInverse = nullptr;
    QPushButton *CmdNone = nullptr;
    QPushButton *CmdSelect = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;

    qint16 RangeStart = 0;
    qint16 RangeEnd = 0;

    void CmdStart_Click();
    void CmdEnd_Click();
    void CmdInverse_Click();
    void CmdNone_Click();
    void CmdSelect_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();

    // The marks of List1, entry by entry.
    std::vector<bool> marks() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void applySound(const std::vector<bool> &marked);

    Opener m_opener;
    bool m_activated = false;
};
