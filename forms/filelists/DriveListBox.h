#pragma once

// The drive list box (Drive1) of the file dialogs: a drop-down list of the machine's drives in
// letter order, each in the text Windows' drive list gives it:
//   "c: [SYSTEM]"           a fixed disk (or RAM disk) with a volume label; "c:" without one;
//   "a:"                    a removable drive, whose disk is never read for a label;
//   "e: [PHOTOS_2001]"      a CD-ROM drive with a labelled disc in it; "e:" otherwise;
//   "x: [\\nas\photos]"     a network drive, with its remote name (WNetGetConnection, so the
//                           share behind the host folder, or \\machine\folder for a folder
//                           that lies on no network mount).
// The letter is in lower case, as Windows writes it there; the folder picker combo of the
// dialogs reads these texts.
//
// Drive is the list text of the selected drive; setting it selects the drive named by the
// first letter of the text. A drive without a disk cannot be selected: the setter gives error
// 68 (Device unavailable), as the runtime raises it, and the list keeps its drive; a user who
// picks such a drive in the list hears a beep and sees the list go back. Change comes whenever
// the selected drive changes.
//
// Properties keep the runtime's names in Qt's spelling (Drive is drive() and setDrive()); the
// Change event is the signal Change.

#include "RuntimeError.h"

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;

namespace forms {

class DriveListBox : public QWidget
{
    Q_OBJECT

public:
    explicit DriveListBox(QWidget *parent = nullptr);
    ~DriveListBox() override;

    // At first the process's current drive.
    QString drive() const;
    rt::Error setDrive(const QString &drive);

    // The selected drive's position in the list.
    int listIndex() const;
    // Selects the drive at a position, as setDrive does; error 5 outside the list.
    rt::Error setListIndex(int index);
    int listCount() const;
    // The text of the drive at a position; empty outside the list.
    QString list(int index) const;

    // Reads the drives and their labels again (also done each time the list drops down). The
    // selected drive stays while it is mapped; otherwise the first drive is selected, with
    // Change.
    void refresh();

    // The list text of a drive ("C", "C:" or "C:\"); empty for a letter that is not mapped.
    static QString driveText(const QString &root);

Q_SIGNALS:
    void Change();

protected:
    void changeEvent(QEvent *event) override;

private:
    void fill();
    void userPicked(int index);
    int rowOf(QChar letter) const;

    QComboBox *m_combo;
    QList<QChar> m_letters; // upper case, one per row
    QChar m_current;
};

} // namespace forms
