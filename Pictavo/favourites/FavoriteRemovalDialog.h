#pragma once

// The frame that the two favourite removal dialogs share (favourite shows, favourite files):
// the filled entries of a twenty-slot list, in slot order, any number of which the user
// selects (each click turns an entry on or off, a drag with the left button adds the entries
// passed over); Remove asks once, empties the slots of the chosen entries where they are (the
// others keep their numbers) and saves the list, reporting a failed write. Cancel, Escape and
// the close box change nothing.

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

class FavoriteRemovalDialog : public QDialog
{
    Q_OBJECT

public:
    ~FavoriteRemovalDialog() override;

    QLabel *Label1 = nullptr;
    QListWidget *ListRemove = nullptr;
    QLabel *lblMsg = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdRemove = nullptr;
    QLabel *lblBack = nullptr;

    void CmdRemove_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void ListRemove_DblClick();
    void ListRemove_MouseMove(Qt::MouseButtons buttons);

public Q_SLOTS:
    void reject() override;

protected:
    struct Design
    {
        QString caption;
        QString heading;
        QString cancelTip;
        QString removeTip;
        QString nothingSelected;
        QString question;
        QString fullPath; // "Complete path to selected file:"
        QString saveFailure;
        int helpTopic = 0;
        int listHeight = 0; // twips
        int belowList = 0;  // twips between the list and the bottom row
    };
    using List = std::array<QString, 20>;
    // `save` writes the list once entries were removed; false when the file could not be
    // written.
    FavoriteRemovalDialog(const Design &design, List &list, std::function<bool()> save);

    // Fills the list and selects the first entry equal to `reference` without regard to case.
    void Form_Load(const QString &reference);

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    static constexpr int innerWidth = 6480;

private:
    Design m_design;
    List &m_list;
    std::function<bool()> m_save;
};
