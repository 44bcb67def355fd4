#pragma once

// The slide show editor loaded on the sandbox, for the tests of its commands: a program folder
// with its SLIDES folder, a show folder C:\Shows, and helpers that fill the View List and the
// per-slide arrays as a loaded show would.

#include "KitFixture.h"

#include "Controls.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleDialogState.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Runtime.h"
#include "SlideLoadFrm.h"
#include "Timer.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>

class SlideEditorCommandsTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        platform::runtime::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        forms::setAppTitle(QStringLiteral("Pictavo"));
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        makeFile(QStringLiteral("c/Pictavo/SLIDES/readme.txt"));
        makeFile(QStringLiteral("c/Shows/readme.txt"));
    }

    void TearDown() override
    {
        // A changed show would ask to be saved on the way out.
        ModuleSlides::ShowModified = false;
        forms::setMousePointer(forms::vbDefault);
        forms::Form<SlideLoadFrm>::unload();
        KitTest::TearDown();
    }

    SlideLoadFrm &editor() { return forms::Form<SlideLoadFrm>::get(); }

    // The View List of a show saved as `show` (or untitled), with these lines.
    SlideLoadFrm &withShow(const QString &show, const QStringList &lines)
    {
        SlideLoadFrm &e = editor();
        e.ListView->clear();
        e.ListView->addItems(lines);
        e.lblFilename->setText(show);
        return e;
    }

    QStringList viewList()
    {
        QStringList lines;
        for (int i = 0; i < editor().ListView->count(); ++i)
            lines << editor().ListView->item(i)->text();
        return lines;
    }

    // The message of the box shown at `index` of the driver's record.
    QString shownText(int index = 0) const
    {
        const auto &shown = const_cast<SlideEditorCommandsTest *>(this)->driver().shown();
        return index < shown.size() ? shown.at(index).text : QString();
    }

    static const QString Show;
};

inline const QString SlideEditorCommandsTest::Show = QStringLiteral("C:\\Shows\\Trip.pxs");
