#pragma once

// A test of the main window's commands on pictures: the window kit's sandbox with the program
// folder set, no recent-documents entries, no image open, and small pictures made on demand.

#include "Clipboard.h"
#include "KitFixture.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "Registry.h"
#include "StatusBar.h"

#include <QImage>

class MainWindowTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        MainModule::UseRecentDocuments = false;
        MainModule::CurrentImageFile.clear();
        // A picture an earlier test copied would make leaving ask about the clipboard.
        rt::Clipboard::Clear();
        // The file browser pane takes the left of the picture area when the start timer
        // shows it; the window's tests show it themselves where they are about it.
        MainModule::ShowFileBrowser = false;
        // The start duties (the tip of the day, the About box) greet only the tests about
        // them; a window shown here may see its start timer fire.
        MainModule::FirstRun = false;
        MainModule::StartupDialog = 0;
        rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                        QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    }

    // A red picture of the given size at C:\Pictures\<name>.
    QString picture(const QString &name, int width = 4, int height = 3)
    {
        makeFile(QStringLiteral("c/Pictures/") + name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(hostC() + QStringLiteral("/Pictures/") + name, "BMP"));
        return QStringLiteral("C:\\Pictures\\") + name;
    }

    static MainViewFrm &window() { return forms::Form<MainViewFrm>::get(); }
    static QString panel(int index) { return window().StatusBar1->panel(index).text(); }
};
