/*
 * Changes the screen saver password through PwdChangePasswordA, one table row at a time, with the
 * dialog worked by a function queued on the driver. Each row first stores its starting password,
 * because the store carries over from the row before. It then makes its attempts, cancels if asked
 * to, and compares the call's result and the stored password with the expected ones. A refused
 * attempt opens a message box over the dialog, so its answer is queued while the dialog's own
 * function is running.
 */
#include "KitFixture.h"

#include "MsgBox.h"
#include "ScreenSaverPasswordChange.h"
#include "SystemInfo.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

using forms::ScreenSaverPasswordChangeDlg;

class ScreenSaverPasswordChangeTest : public KitTest
{
};

TEST_F(ScreenSaverPasswordChangeTest, ThePasswordChangesOnlyForWhoeverKnowsTheOldOne)
{
    using Typing = std::function<void(ScreenSaverPasswordChangeDlg &)>;
    // Returns a function instead of typing at once, because no dialog exists yet when the table is
    // built. The inner lambda copies the three texts, as the parameters are gone by the time it
    // runs.
    const auto type = [](QString old, QString now, QString confirm) -> Typing {
        return [=](ScreenSaverPasswordChangeDlg &dialog) {
            dialog.txtOldPassword->setText(old);
            dialog.txtNewPassword->setText(now);
            dialog.txtConfirmPassword->setText(confirm);
            dialog.CmdOK->click();
        };
    };
    struct Case
    {
        const char *name;
        QString before; // the password in force, empty for none
        // Each attempt, and the message it brings (empty: the dialog closes).
        QList<std::pair<Typing, QString>> attempts;
        bool cancel; // the dialog is cancelled after the attempts
        // The return value of the call: 0 when the password was changed or taken away, otherwise
        // an error code.
        win::DWORD result;
        QString after; // the password in force afterwards, empty for none
    };
    const QString wrongOld = QStringLiteral("The old password you typed is not correct.");
    const QString mismatch = QStringLiteral(
        "The new passwords you typed do not match.\r\n\r\nType the new password in both boxes.");
    // A refused attempt leaves the dialog open, so each row has to end with an accepted attempt or
    // a cancel for the call to return.
    const Case cases[] = {
        {"the first password", "", {{type("", "sesame", "sesame"), ""}}, false, 0, "sesame"},
        {"two new ones that differ, then the same",
         "",
         {{type("", "sesame", "sesamy"), mismatch}, {type("", "sesame", "sesame"), ""}},
         false,
         0,
         "sesame"},
        {"a wrong old password, then the right one",
         "old",
         {{type("guess", "new", "new"), wrongOld}, {type("old", "new", "new"), ""}},
         false,
         0,
         "new"},
        {"an empty new password takes it away", "old", {{type("old", "", ""), ""}}, false, 0, ""},
        {"cancelled",
         "old",
         {{type("guess", "new", "new"), wrongOld}},
         true,
         win::ERROR_CANCELLED,
         "old"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before.isEmpty())
            ASSERT_TRUE(platform::machine::clearScreenSaverPassword());
        else
            ASSERT_TRUE(platform::machine::setScreenSaverPassword(c.before));
        driver().work<ScreenSaverPasswordChangeDlg>(
            [&c, this](ScreenSaverPasswordChangeDlg &dialog) {
                // The old password is asked for only when there is one to check.
                EXPECT_EQ(dialog.txtOldPassword->isVisibleTo(&dialog), !c.before.isEmpty());
                for (const auto &[typing, message] : c.attempts) {
                    // Queued before typing, because the click on OK opens the message box and
                    // comes back only once that has been answered.
                    if (!message.isEmpty())
                        driver().answer(forms::vbOK);
                    typing(dialog);
                    if (!message.isEmpty()) {
                        EXPECT_EQ(driver().shown().last().text, message);
                        EXPECT_TRUE(dialog.isVisible());
                    }
                }
                if (c.cancel)
                    dialog.CmdCancel->click();
            });
        EXPECT_EQ(forms::PwdChangePasswordA(QStringLiteral("SCRSAVE"), nullptr, 0, 0), c.result);
        EXPECT_EQ(platform::machine::hasScreenSaverPassword(), !c.after.isEmpty());
        // With no password expected there is nothing to verify; hasScreenSaverPassword() has
        // already covered that case.
        if (!c.after.isEmpty()) {
            EXPECT_TRUE(platform::machine::verifyScreenSaverPassword(c.after));
        }
    }

    // Another provider's passwords are not kept here: nothing is asked.
    const qsizetype shown = driver().shown().size();
    EXPECT_EQ(forms::PwdChangePasswordA(QStringLiteral("MSNP32"), nullptr, 0, 0),
              win::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(driver().shown().size(), shown);
}
