#pragma once

// The Delete Slide Show Package dialog: the user picks a folder, the dialog recognises a full
// package by its main program file, its show in SLIDES and its setup.ini, asks once, and then
// deletes everything in SLIDES and the package's own files by name, removes the folders that
// are left empty and reports what it had to leave. The program folder, the Windows folders and
// any folder not recognised as a package are refused, also when Delete is reached otherwise
// than by the enabled button. Opened modally by the main window.

#include "FileManagementDialog.h"

#include <QStringList>

class DelPackageFrm : public FileManagementDialog
{
    Q_OBJECT

public:
    DelPackageFrm();
    ~DelPackageFrm() override;

    // F1's page; the dialog has no Help button.
    static constexpr int HelpContextID = 870;

    // The files of a package that the dialog deletes by name, in order.
    static QStringList programFiles();
    static QStringList helpIndexFiles();

    QLabel *lblMsg = nullptr;
    QPushButton *CmdDelete = nullptr;
    QString PackagePath;

    void CmdDelete_Click();

protected:
    void Dir1_Change() override;

private:
    void Form_Load();
    // The recognition of the folder list's folder: 0 no package, 1 a package folder without a
    // show, 2 a package.
    int recognise(const QString &folder);
    void removePackage(const QString &folder, const QString &name);
};
