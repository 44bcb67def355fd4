/*
 * Checks the toolbar's description label: the text it shows and the click that runs an editor
 * installed from outside. The tests take the form from forms::Form and send the label a mouse
 * release directly, so no real pointer is needed.
 */
#include "frmToolbar.h"

#include "Controls.h"
#include "Forms.h"
#include "KitFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

class frmToolbarTest : public KitTest
{
protected:
    static void release(QLabel &label, QPoint at)
    {
        // A release goes out with no press before it; the second position is in screen
        // coordinates.
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), label.mapToGlobal(QPointF(at)),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&label, &up);
    }
};

TEST_F(frmToolbarTest, DescriptionOrTheNotice)
{
    frmToolbar &toolbar = forms::Form<frmToolbar>::get();
    EXPECT_EQ(toolbar.windowTitle(), QStringLiteral("Navigator"));
    EXPECT_EQ(toolbar.lblDescription->text(), QStringLiteral(">> No Description Available <<"));
    toolbar.showDescription(QStringLiteral("Harbour at dusk"));
    EXPECT_EQ(toolbar.lblDescription->text(), QStringLiteral("Harbour at dusk"));
    toolbar.showDescription(QString());
    EXPECT_EQ(toolbar.lblDescription->text(), frmToolbar::NoDescription);
}

TEST_F(frmToolbarTest, ClickRunsTheInstalledEditor)
{
    frmToolbar &toolbar = forms::Form<frmToolbar>::get();
    // With no editor behind the show the click does nothing.
    release(*toolbar.lblDescription, QPoint(2, 2));

    int edits = 0;
    // Held in an optional so that reset() can end the installation in mid-test; the click after
    // that leaves the count at 1.
    std::optional<platform::HookInstallation> editor(
        frmToolbar::descriptionEditor.install([&edits] { ++edits; }));
    release(*toolbar.lblDescription, QPoint(2, 2));
    EXPECT_EQ(edits, 1);
    // Let go outside the label: no click.
    release(*toolbar.lblDescription, QPoint(-5, -5));
    EXPECT_EQ(edits, 1);
    editor.reset();
    release(*toolbar.lblDescription, QPoint(2, 2));
    EXPECT_EQ(edits, 1);
}

} // namespace
