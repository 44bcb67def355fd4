#pragma once

// The toolbar's customise dialog: the buttons taken off the toolbar (and a separator, always
// available) on the left, the toolbar's buttons in order on the right, and the commands that
// move them between the lists and along the toolbar. Every change shows on the toolbar at once
// and raises its Change; Reset puts back the arrangement the dialog opened with. A double
// click on an entry adds or removes it, as Add and Remove do.

#include <QDialog>
#include <QString>

#include <vector>

class QListWidget;
class QPushButton;

namespace forms {

class Button;
class Toolbar;

class ToolbarCustomizeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ToolbarCustomizeDialog(Toolbar &toolbar, QWidget *parent = nullptr);

    QListWidget *lstAvailable = nullptr;
    QListWidget *lstCurrent = nullptr;
    QPushButton *CmdAdd = nullptr;
    QPushButton *CmdRemove = nullptr;
    QPushButton *CmdReset = nullptr;
    QPushButton *CmdMoveUp = nullptr;
    QPushButton *CmdMoveDown = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdClose = nullptr;

    // Selects the row of an entry by its button's key (or "Separator" for the separator
    // entry of the available list), as a click on it would; false when there is none.
    bool selectAvailable(const QString &key);
    bool selectCurrent(const QString &key);

private:
    void fill(int currentRow);
    void updateCommands();
    void apply(std::vector<Button *> entries, int currentRow);
    void addSelected();
    void removeSelected();
    void move(int step);
    void reset();

    Toolbar &m_toolbar;
    QString m_opening; // the arrangement the dialog opened with
};

} // namespace forms
