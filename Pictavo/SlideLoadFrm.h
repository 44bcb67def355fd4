#pragma once

// The slide show editor window, one program-wide instance, modeless. This is the window's
// frame: the View List of the loaded show's slides, on which the slide description editor
// opens. While the editor is loaded, the description on the show toolbar of a show it started
// opens that description editor.

#include "Hook.h"

#include <QWidget>

class QListWidget;

class SlideLoadFrm : public QWidget
{
    Q_OBJECT

public:
    SlideLoadFrm();
    ~SlideLoadFrm() override;

    // The View List: one entry per slide in show order, the slide's path as text. Its current
    // row is the list index (0 the first slide, -1 none).
    QListWidget *ListView = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    platform::HookInstallation m_descriptionEditor;
};
