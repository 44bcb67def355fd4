#include "CaptionCheck.h"

#include "Controls.h"
#include "DialogFont.h"
#include "KitFixture.h"
#include "ScreenSaverPassword.h"
#include "ScreenSaverPasswordChange.h"
#include "TabControl.h"
#include "Twips.h"

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The check finds each kind of fault and names the window, the control and the widths; the
// same window with room enough is clean.
TEST(CaptionCheckTest, NamesEachCutCaptionLiteralMarkerAndBlankPictureButton)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmSample"));
    window.setFont(forms::dialogFont());
    window.resize(400, 300);
    QCheckBox *box = forms::checkBox(window, "CheckLong",
                                     QStringLiteral("Save slide show file in the same folder"),
                                     {120, 120, 1200, 285});
    forms::Label *marker = forms::label(window, "lblInterval", QStringLiteral("Time &Interval:"),
                                        {120, 480, 2000, 255});
    QPushButton *blank = forms::button(window, "CmdHelp", QString(), {120, 840, 495, 375});
    auto *tabs = new forms::TabControl(&window, 2);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    forms::moveInTwips(*tabs, 120, 1320, 1500, 1200);
    tabs->setTabCaption(0, QStringLiteral("&Slide Options"));
    tabs->setTabCaption(1, QStringLiteral("Slide &Transitions"));
    // A control on the second page is checked too.
    forms::label(*tabs->page(1), "lblPage2", QStringLiteral("Transition on the second page"),
                 {120, 600, 600, 255});
    window.show();

    const QStringList faults = captionFaults(window);
    const auto has = [&faults](const QString &start, const QString &part) {
        for (const QString &fault : faults) {
            if (fault.startsWith(start) && fault.contains(part))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(
        has(QStringLiteral("frmSample: CheckLong \"Save slide show"), QStringLiteral(" px, has ")))
        << faults.join(u'\n').toStdString();
    EXPECT_TRUE(has(QStringLiteral("frmSample: lblInterval"), QStringLiteral("access key")));
    EXPECT_TRUE(has(QStringLiteral("frmSample: CmdHelp"), QStringLiteral("without a picture")));
    EXPECT_TRUE(has(QStringLiteral("frmSample: tabBar \"Slide &Transitions\""),
                    QStringLiteral(" px, has ")));
    EXPECT_TRUE(has(QStringLiteral("frmSample: lblPage2"), QStringLiteral(" px, has ")));

    // Room enough, the marker read as an access key, a picture: nothing to report.
    forms::moveInTwips(*box, 120, 120, 5000, 285);
    marker->setBuddy(box);
    blank->setIcon(QIcon(QPixmap(16, 16)));
    forms::moveInTwips(*tabs, 120, 1320, 5000, 1200);
    tabs->page(1)->findChild<QLabel *>(QStringLiteral("lblPage2"))->resize(300, 17);
    EXPECT_TRUE(captionFaults(window).isEmpty()) << captionFaults(window).join(u'\n').toStdString();
}

// The kit's own windows, as the programs show them.
using KitWindowCaptionsTest = KitTest;

TEST_F(KitWindowCaptionsTest, PasswordDialogsShowWholeCaptions)
{
    withoutDriver();
    expectWholeCaptions<forms::ScreenSaverPasswordDlg, forms::ScreenSaverPasswordChangeDlg>();
}

} // namespace
