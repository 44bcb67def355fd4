/*
 * Tests the way from a running slide show to the description editor and back. The fixture lists
 * three slides, selects the last and shows the full view with its toolbar; a test then clicks the
 * toolbar's description or calls EditSlideDescription() directly. The show ends and the dialog
 * opens on the first slide, unless the show is standalone or the hourglass is up. The dialog is
 * worked by a callback that has to be queued on the driver before the call that opens it.
 */
#include "MainModuleEditDescription.h"

#include "Forms.h"
#include "FullViewFrm.h"
#include "KitFixture.h"
#include "MainModuleState.h"
#include "ModuleSlides.h"
#include "Pointer.h"
#include "SlideLoadFrm.h"
#include "Timer.h"
#include "frmDescription.h"
#include "frmToolbar.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class EditSlideDescriptionTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        const QStringList slides = {QStringLiteral("C:\\Show\\a.jpg"),
                                    QStringLiteral("C:\\Show\\b.jpg"),
                                    QStringLiteral("C:\\Show\\c.jpg")};
        // The show reports slides it cannot show, so its pictures are there.
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg"}) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            picture.save(makeFile(QStringLiteral("c/Show/") + QLatin1String(name)));
        }
        SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
        for (int i = 0; i < slides.size(); ++i) {
            // The arrays and the View List must agree by index: entry i of each belongs to the
            // same slide.
            ModuleSlides::SlideFile[size_t(i)] = slides[i];
            ModuleSlides::SlideDescription[size_t(i)] = QStringLiteral("Slide %1").arg(i + 1);
            editor.ListView->addItem(slides[i]);
        }
        // The show is on its last slide.
        editor.ListView->setCurrentRow(2);
        MainModule::SlideShowMode = true;
        MainModule::StandaloneShow = false;
        FullViewFrm &show = forms::Form<FullViewFrm>::get();
        show.SlideTimer->setInterval(5000);
        // The timer has to run from the start, since a later test takes a running timer as the
        // sign that the show was left alone.
        show.SlideTimer->setEnabled(true);
        show.show();
        forms::Form<frmToolbar>::get().show();
    }
};

TEST_F(EditSlideDescriptionTest, OpensTheEditorOnTheFirstSlideAndEndsTheShow)
{
    // No slide has index -1, so the check below fails if the callback never ran.
    int openedOn = -1;
    QString text;
    bool busy = false;
    driver().work<frmDescription>([&](frmDescription &dialog) {
        openedOn = dialog.slideIndex();
        text = dialog.Text1->toPlainText();
        busy = forms::isBusy();
        // The show is over before the editor opens.
        EXPECT_FALSE(forms::isLoaded(QStringLiteral("FullViewFrm")));
        dialog.CmdCancel->click();
    });
    // Through the toolbar, as the user clicks the description.
    forms::Form<frmToolbar>::get().lblDescription_Click();
    // Stops the test when no dialog came up, before at(0) reads an empty record.
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).name, QStringLiteral("frmDescription"));
    EXPECT_EQ(openedOn, 0);
    EXPECT_EQ(text, QStringLiteral("Slide 1"));
    // The editor takes the hourglass away once it has loaded: its commands refuse to run
    // under it.
    EXPECT_FALSE(busy);
    // Back in the editor: the show does not resume.
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("FullViewFrm")));
    EXPECT_TRUE(forms::Form<frmToolbar>::get().isHidden());
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("SlideLoadFrm")));
    EXPECT_EQ(forms::Form<SlideLoadFrm>::get().ListView->currentRow(), 0);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // Cancel must not mark the show as changed.
    EXPECT_FALSE(ModuleSlides::ShowModified);
}

TEST_F(EditSlideDescriptionTest, DoesNothingForAStandaloneShowOrWhileBusy)
{
    struct Case
    {
        const char *name;
        bool standalone;
        forms::MousePointer pointer;
    };
    // Each case sets one of the two conditions and leaves the other off, so each is shown to be
    // enough by itself. Both run on the same show, which works because the first must leave
    // everything as it was.
    const Case cases[] = {{"show from the command line", true, forms::vbDefault},
                          {"hourglass showing", false, forms::vbHourglass}};
    for (const Case &c : cases) {
        MainModule::StandaloneShow = c.standalone;
        forms::setMousePointer(c.pointer);
        MainModule::EditSlideDescription();
        EXPECT_TRUE(forms::isLoaded(QStringLiteral("FullViewFrm"))) << c.name;
        EXPECT_TRUE(forms::Form<FullViewFrm>::get().SlideTimer->isRunning()) << c.name;
        EXPECT_FALSE(forms::Form<frmToolbar>::get().isHidden()) << c.name;
        EXPECT_EQ(forms::Form<SlideLoadFrm>::get().ListView->currentRow(), 2) << c.name;
        EXPECT_EQ(forms::mousePointer(), c.pointer) << c.name;
    }
    // No work was queued on the driver, and no window may have asked for it in either case.
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(EditSlideDescriptionTest, EditorStoresTheTypedDescriptionWithoutQuotes)
{
    driver().work<frmDescription>([](frmDescription &dialog) {
        dialog.Text1->clear();
        for (const QString &key :
             {QStringLiteral("A"), QStringLiteral("\""), QStringLiteral("b")}) {
            // The event has key code 0 and only its text says what was typed, so the quote must be
            // recognised by text. Typing A, a quote and b thus leaves Ab.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
            // sendEvent() delivers at once, so all three keys are handled before OK is clicked.
            QCoreApplication::sendEvent(dialog.Text1, &press);
        }
        dialog.CmdOK->click();
    });
    MainModule::EditSlideDescription();
    EXPECT_EQ(ModuleSlides::SlideDescription[0], QStringLiteral("Ab"));
    // Slide 3 was selected when the command ran, yet only the first slide's description may
    // change.
    EXPECT_EQ(ModuleSlides::SlideDescription[2], QStringLiteral("Slide 3"));
    EXPECT_TRUE(ModuleSlides::ShowModified);
}

TEST_F(EditSlideDescriptionTest, EditorInstallsTheToolbarClick)
{
    forms::Form<SlideLoadFrm>::unload();
    // The editor's show ends with it; without the editor the toolbar's description opens
    // nothing and starts no show.
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("FullViewFrm")));
    forms::Form<frmToolbar>::get().lblDescription_Click();
    // Asked by name on purpose: get() would load the very window that must not be there.
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("FullViewFrm")));
    EXPECT_TRUE(driver().shown().isEmpty());
}

} // namespace
