// The decoration picture of the file dialogs stands clear of every control, the buttons above
// all: at the size the dialog opens at and after the window manager or the user sizes it.

#include "FileDialogTest.h"

#include "DeleteFolderFrm.h"
#include "DeleteImgFrm.h"
#include "Forms.h"
#include "MainModuleState.h"
#include "SaveCopyFrm.h"
#include "frmMoveCurrentImg.h"
#include "frmPutOnFloppy.h"
#include "frmZipProgram.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

#include <functional>

namespace {

// Formats a widget for a failure message, for example "Image1 (8,16 32x32)". The position is
// relative to the widget's own parent, so for a nested button it is not a position in the dialog.
QString describe(const QWidget &widget)
{
    const QRect r = widget.geometry();
    return widget.objectName() +
           QStringLiteral(" (%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every control the picture meets, and the picture itself when it leaves the window.
QStringList collisions(QWidget &dialog, const QWidget &picture)
{
    QStringList found;
    // Geometry is given in the parent's coordinates, so the comparisons below hold for a picture
    // that is a direct child of the dialog.
    const QRect area = picture.geometry();
    if (!dialog.rect().contains(area))
        found << QStringLiteral("outside the window");
    for (QWidget *control : dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Child windows are skipped because their geometry is not relative to the dialog, and
        // hidden controls because they cover nothing.
        if (control == &picture || !control->isVisibleTo(&dialog) || control->isWindow())
            continue;
        // Touching edges are allowed: a picture at x 10 with width 20 covers 10 to 29, so a
        // control starting at 30 does not meet it.
        if (control->geometry().intersects(area))
            found << describe(*control);
    }
    return found;
}

template <class Dialog> std::function<QDialog &()> opener()
{
    // The wrapper keeps the lambda from returning the form by value, which a QDialog does not
    // permit. The form is fetched when the function is called, not when the table is built.
    return [] { return std::ref<QDialog>(forms::Form<Dialog>::get()); };
}

template <class Dialog> std::function<void()> closer()
{
    return [] { forms::Form<Dialog>::unload(); };
}

} // namespace

class DialogPictureLayoutTest : public FileDialogTest
{
};

TEST_F(DialogPictureLayoutTest, ThePictureMeetsNoControlAtAnySizeTheDialogTakes)
{
    MainModule::CurrentImageFile = file(QStringLiteral("Pictures/a.jpg"));
    const struct
    {
        const char *name;
        std::function<QDialog &()> open;
        std::function<void()> close;
    } dialogs[] = {
        {"Move Current Image", opener<frmMoveCurrentImg>(), closer<frmMoveCurrentImg>()},
        {"Save Copy", opener<SaveCopyFrm>(), closer<SaveCopyFrm>()},
        {"Delete Image(s)", opener<DeleteImgFrm>(), closer<DeleteImgFrm>()},
        {"Delete Empty Folder", opener<DeleteFolderFrm>(), closer<DeleteFolderFrm>()},
        {"Copy Images To Floppy", opener<frmPutOnFloppy>(), closer<frmPutOnFloppy>()},
        {"Select Zip Program", opener<frmZipProgram>(), closer<frmZipProgram>()},
    };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.name);
        QDialog &dialog = d.open();
        dialog.show();
        // Lets pending show and layout events run, so that the sizes read next are settled.
        QCoreApplication::processEvents();
        auto *picture = dialog.findChild<QLabel *>(QStringLiteral("Image1"));
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(picture->isVisibleTo(&dialog));
        // Read after showing, as the base for the sizes tried: 600x400 would give 480x310 and
        // 840x580. resize() keeps to a dialog's minimum and maximum size, so the real size may
        // differ.
        const QSize design = dialog.size();
        // As it opens, then sized smaller and larger than that, as a window manager may ask.
        for (const QSize size : {design, design - QSize(120, 90), design + QSize(240, 180)}) {
            SCOPED_TRACE(testing::Message() << size.width() << 'x' << size.height());
            dialog.resize(size);
            QCoreApplication::processEvents();
            const QStringList met = collisions(dialog, *picture);
            EXPECT_TRUE(met.isEmpty()) << met.join(QStringLiteral(", ")).toStdString();
            const QRect area = picture->geometry();
            // This search reaches buttons at any depth, which the direct-child check misses.
            // Mapping brings them into dialog coordinates: a button at 5,5 in a frame at 100,50 is
            // tested at 105,55.
            for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
                if (!button->isVisibleTo(&dialog))
                    continue;
                EXPECT_FALSE(
                    QRect(button->mapTo(&dialog, QPoint()), button->size()).intersects(area))
                    << describe(*button).toStdString();
            }
        }
        d.close();
    }
}
