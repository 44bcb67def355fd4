#include "KitFixture.h"

#include "Align.h"

#include <QWidget>

using namespace forms;

namespace {

class AlignTest : public KitTest
{
};

// A container whose own resize handler records where its docked controls stood by then, as a
// form's Form_Resize reads them.
class Container : public QWidget
{
public:
    QWidget *watched = nullptr;
    QRect seen;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (watched)
            seen = watched->geometry();
    }
};

QWidget *strip(QWidget &parent, int height, int align)
{
    auto *control = new QWidget(&parent);
    control->resize(10, height);
    setAlign(*control, align);
    return control;
}

TEST_F(AlignTest, TopControlsStackInTheirOrderAndBottomOnesFromTheBottom)
{
    QWidget form;
    form.resize(400, 300);
    QWidget *quick = strip(form, 30, vbAlignTop);
    QWidget *main = strip(form, 26, vbAlignTop);
    QWidget *status = strip(form, 20, vbAlignBottom);
    QWidget *pane = new QWidget(&form);
    pane->resize(100, 10);
    setAlign(*pane, vbAlignLeft);

    EXPECT_EQ(quick->geometry(), QRect(0, 0, 400, 30));
    EXPECT_EQ(main->geometry(), QRect(0, 30, 400, 26));
    EXPECT_EQ(status->geometry(), QRect(0, 280, 400, 20));
    EXPECT_EQ(pane->geometry(), QRect(0, 56, 100, 224)) << "between the top and bottom rows";
    EXPECT_EQ(align(*main), vbAlignTop);
}

TEST_F(AlignTest, AHiddenControlGivesItsRoomToTheOthers)
{
    QWidget form;
    form.resize(400, 300);
    QWidget *quick = strip(form, 30, vbAlignTop);
    QWidget *main = strip(form, 26, vbAlignTop);
    form.show();

    quick->hide();
    EXPECT_EQ(main->geometry().top(), 0);
    quick->show();
    EXPECT_EQ(main->geometry().top(), 30);
}

TEST_F(AlignTest, DockedControlsFollowTheContainerBeforeItsResizeHandler)
{
    Container form;
    form.resize(400, 300);
    QWidget *status = strip(form, 20, vbAlignBottom);
    form.watched = status;
    form.show();

    form.resize(500, 200);
    EXPECT_EQ(form.seen, QRect(0, 180, 500, 20));

    status->resize(status->width(), 2);
    EXPECT_EQ(status->geometry(), QRect(0, 198, 500, 2)) << "a new height keeps it at the bottom";
}

TEST_F(AlignTest, NoneFreesTheControlWhereItStands)
{
    QWidget form;
    form.resize(400, 300);
    QWidget *top = strip(form, 30, vbAlignTop);
    QWidget *below = strip(form, 30, vbAlignTop);
    form.show();
    setAlign(*top, vbAlignNone);
    form.resize(600, 300);
    EXPECT_EQ(top->width(), 400);
    EXPECT_EQ(below->geometry(), QRect(0, 0, 600, 30));
}

} // namespace
