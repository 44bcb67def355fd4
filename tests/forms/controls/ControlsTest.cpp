#include "KitFixture.h"

#include "ControlEvents.h"
#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FileListBoxEvents.h"
#include "Keys.h"
#include "Twips.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>

#include <functional>
#include <memory>

using forms::ListBox;

namespace {

// What the user sees: a label never renders its text as markup.
bool showsAsWritten(const QLabel &label)
{
    return label.textFormat() == Qt::PlainText ||
           (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
}

} // namespace

class ControlsTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        window.resize(600, 400);
    }

    // A list of three entries on a shown window, so that its rows have places on the screen.
    ListBox &shownList()
    {
        ListBox *box = forms::listBox(window, "ListShows", {0, 0, 4500, 3000});
        for (const char *text : {"Alps.pxs", "Beach.pxs", "City.pxs"})
            box->addItem(QString::fromLatin1(text));
        window.show();
        return *box;
    }

    QWidget window;
};

TEST_F(ControlsTest, ButtonsCheckBoxesAndLabelsTakeTheirNamesAndTwipsRectangles)
{
    QPushButton *ok = forms::button(window, "CmdOK", QStringLiteral("OK"), {3960, 5280, 1215, 375},
                                    QStringLiteral("Close the window."));
    EXPECT_EQ(ok->objectName(), QStringLiteral("CmdOK"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(ok->toolTip(), QStringLiteral("Close the window."));
    EXPECT_EQ(ok->geometry(), QRect(264, 352, 81, 25));
    EXPECT_EQ(forms::twipsGeometry(*ok), QRect(3960, 5280, 1215, 375));
    // Focus alone never makes a button the one Enter presses.
    EXPECT_FALSE(ok->autoDefault());
    EXPECT_EQ(ok->parentWidget(), &window);

    QCheckBox *check =
        forms::checkBox(window, "CheckHidden", QStringLiteral("&Hidden"), {3660, 3720, 1215, 255});
    EXPECT_EQ(check->objectName(), QStringLiteral("CheckHidden"));
    EXPECT_EQ(forms::twipsGeometry(*check), QRect(3660, 3720, 1215, 255));

    forms::Label *caption =
        forms::label(window, nullptr, QStringLiteral("Filename:"), {3000, 600, 1200, 255});
    EXPECT_TRUE(caption->objectName().isEmpty());
    EXPECT_EQ(caption->text(), QStringLiteral("Filename:"));
    EXPECT_EQ(forms::twipsGeometry(*caption), QRect(3000, 600, 1200, 255));
}

TEST_F(ControlsTest, ALabelShowsMarkupAsWritten)
{
    forms::Label *name = forms::label(window, "lblStatus", QString(), {0, 0, 6000, 255});
    for (const char *text : {"C:\\Shows\\<b>Bold</b>.pxs", "<i>", "Plain.pxs", ""}) {
        name->setText(QString::fromUtf8(text));
        EXPECT_TRUE(showsAsWritten(*name)) << text;
    }
}

// Wrapped at any width, a caption made by wrappedAtBlanks breaks only at its blanks, so that a
// web address stays on one line; it reads the same.
TEST_F(ControlsTest, ACaptionWrappedAtBlanksKeepsAddressesWhole)
{
    const QString caption = QStringLiteral("For more information, visit the maker's web site at "
                                           "https://zarvex.example.org/ or write to a well-known "
                                           "support@zarvex.example.org.");
    const QString wrapped = forms::wrappedAtBlanks(caption);
    EXPECT_EQ(QString(wrapped).remove(QChar(0x2060)), caption);
    const QFont font = window.font();
    for (int width = 60; width <= 400; width += 7) {
        QTextLayout layout(wrapped, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int i = 0; i + 1 < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const qsizetype end = line.textStart() + line.textLength();
            EXPECT_TRUE(wrapped[end - 1].isSpace())
                << "width " << width << ": a line ends in \""
                << wrapped.mid(line.textStart(), line.textLength()).toStdString() << "\"";
        }
    }
}

TEST_F(ControlsTest, ALabelClicksWhenTheLeftButtonIsLetGoOverIt)
{
    forms::Label *label =
        forms::label(window, "lblDescription", QStringLiteral("Harbour"), {60, 480, 5880, 375});
    const auto clicks = listbox::record(label, &forms::Label::Click);
    window.show();

    controls_test::click(*label, QPoint(2, 2));
    EXPECT_EQ(clicks.count(), 1);
    controls_test::click(*label, QPoint(2, 2), Qt::RightButton);
    controls_test::mouse(*label, QEvent::MouseButtonRelease, QPoint(-5, -5));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ControlsTest, ListIndexSelectsAnEntryOrNoneAndRefusesOthers)
{
    ListBox &box = shownList();
    const auto clicks = listbox::record(&box, &ListBox::Click);
    EXPECT_EQ(box.listIndex(), -1);

    const struct
    {
        int set;
        int error; // 0: taken
        int after;
        int clicks; // Click raised by the change
    } cases[] = {
        {1, 0, 1, 1},   {2, 0, 2, 1},    {2, 0, 2, 1}, // the same entry again is a Click too
        {3, 380, 2, 0}, {-2, 380, 2, 0}, {-1, 0, -1, 0}, {0, 0, 0, 1},
    };
    for (const auto &c : cases) {
        const int before = clicks.count();
        EXPECT_EQ(box.setListIndex(c.set).number, c.error) << c.set;
        EXPECT_EQ(box.listIndex(), c.after) << c.set;
        EXPECT_EQ(clicks.count() - before, c.clicks) << c.set;
    }

    ListBox empty;
    EXPECT_EQ(empty.setListIndex(0).number, 380);
    EXPECT_FALSE(empty.setListIndex(-1).failed());
    EXPECT_EQ(empty.listIndex(), -1);
}

TEST_F(ControlsTest, EntriesAreFoundWithoutCaseAndRemovedByIndex)
{
    ListBox &box = shownList();
    EXPECT_EQ(box.listCount(), 3);
    EXPECT_EQ(box.list(1), QStringLiteral("Beach.pxs"));
    EXPECT_TRUE(box.list(3).isEmpty());
    EXPECT_TRUE(box.list(-1).isEmpty());
    EXPECT_EQ(box.find(QStringLiteral("city.PXS")), 2);
    EXPECT_EQ(box.find(QStringLiteral("Desert.pxs")), -1);

    EXPECT_EQ(box.removeItem(3).number, 5);
    EXPECT_EQ(box.removeItem(-1).number, 5);
    EXPECT_FALSE(box.removeItem(0).failed());
    EXPECT_EQ(box.list(0), QStringLiteral("Beach.pxs"));

    box.setItems({QStringLiteral("One.pxs"), QStringLiteral("Two.pxs")});
    EXPECT_EQ(box.listCount(), 2);
    EXPECT_EQ(box.listIndex(), 0);
    box.setItems({});
    EXPECT_EQ(box.listCount(), 0);
    EXPECT_EQ(box.listIndex(), -1);
}

TEST_F(ControlsTest, AClickSelectsBeforeMouseDownAndOnlyTheLeftButtonSelects)
{
    ListBox &box = shownList();
    QListWidget &view = listbox::viewOf(box);
    int indexAtMouseDown = -2;
    QObject::connect(&box, &ListBox::MouseDown, &box, [&] { indexAtMouseDown = box.listIndex(); });
    const auto downs = listbox::record(&box, &ListBox::MouseDown);
    const auto clicks = listbox::record(&box, &ListBox::Click);

    listbox::press(view, 1, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(box.listIndex(), 1);
    EXPECT_EQ(indexAtMouseDown, 1);
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(std::get<0>(downs.at(0)), forms::vbLeftButton);
    EXPECT_EQ(std::get<1>(downs.at(0)), forms::vbShiftMask);
    // The position is in twips within the list box.
    const QPoint centre = view.viewport()->mapTo(&box, listbox::centreOfRow(view, 1));
    EXPECT_DOUBLE_EQ(std::get<2>(downs.at(0)), forms::twipsFromPixels(centre.x()));
    EXPECT_DOUBLE_EQ(std::get<3>(downs.at(0)), forms::twipsFromPixels(centre.y()));

    listbox::press(view, 2, Qt::RightButton);
    EXPECT_EQ(box.listIndex(), 1);
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(downs.count(), 2);
    EXPECT_EQ(std::get<0>(downs.at(1)), forms::vbRightButton);

    const auto doubles = listbox::record(&box, &ListBox::DblClick);
    listbox::doubleClick(view, 2);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(box.listIndex(), 2);
}

TEST_F(ControlsTest, KeyUpComesWithTheVirtualKeyAfterTheListMoved)
{
    ListBox &box = shownList();
    box.setListIndex(0);
    QListWidget &view = listbox::viewOf(box);
    int indexAtKeyUp = -2;
    QObject::connect(&box, &ListBox::KeyUp, &box, [&] { indexAtKeyUp = box.listIndex(); });
    const auto ups = listbox::record(&box, &ListBox::KeyUp);
    const auto clicks = listbox::record(&box, &ListBox::Click);

    listbox::key(view, Qt::Key_Down);
    EXPECT_EQ(box.listIndex(), 1);
    EXPECT_EQ(indexAtKeyUp, 1);
    EXPECT_EQ(clicks.count(), 1);

    listbox::key(view, Qt::Key_Delete, Qt::ShiftModifier);
    listbox::key(view, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(ups.count(), 3);
    EXPECT_EQ(ups.at(0), std::make_tuple(int(forms::VK_DOWN), 0));
    EXPECT_EQ(ups.at(1), std::make_tuple(int(forms::VK_DELETE), int(forms::vbShiftMask)));
    EXPECT_EQ(ups.at(2), std::make_tuple(int('A'), int(forms::vbCtrlMask)));
    EXPECT_EQ(box.listIndex(), 1);
}

TEST_F(ControlsTest, RefusedCharactersAreNotTyped)
{
    auto *text = new QLineEdit(&window);
    forms::refuseTyped(*text, QStringLiteral("\","));
    window.show();
    const struct
    {
        int key;
        const char *typed;
    } keys[] = {{Qt::Key_A, "a"}, {Qt::Key_QuoteDbl, "\""}, {Qt::Key_Comma, ","}, {Qt::Key_B, "b"}};
    for (const auto &k : keys)
        controls_test::key(*text, k.key, Qt::NoModifier, QString::fromLatin1(k.typed));
    EXPECT_EQ(text->text(), QStringLiteral("ab"));
}

namespace {

// A dialog with a text box, the default button OK and a Cancel button, counting their presses.
struct KeyedDialog
{
    explicit KeyedDialog(QWidget &window)
    {
        ok = forms::button(window, "CmdOK", QStringLiteral("OK"), {120, 2400, 1215, 375});
        ok->setDefault(true);
        cancel =
            forms::button(window, "CmdCancel", QStringLiteral("Cancel"), {1500, 2400, 1215, 375});
        QObject::connect(ok, &QPushButton::clicked, [this] { ++oks; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancels; });
    }

    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    int oks = 0;
    int cancels = 0;
};

} // namespace

TEST_F(ControlsTest, ADigitsOnlyBoxTypesDigitsAndLeavesEnterAndEscapeToTheDialog)
{
    QDialog dialog;
    KeyedDialog buttons(dialog);
    auto *box = new QLineEdit(&dialog);
    forms::digitsOnly(*box);
    dialog.show();
    QTest::keyClicks(box, QStringLiteral("1a2-3 "));
    EXPECT_EQ(box->text(), QStringLiteral("123"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(buttons.oks, 2);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ControlsTest, EnterPressesTheFocusedButtonElseTheDefaultAlsoFromAMultiLineBox)
{
    QDialog dialog;
    KeyedDialog buttons(dialog);
    auto *text = new QPlainTextEdit(&dialog);
    dialog.show();

    QTest::keyClick(buttons.cancel, Qt::Key_Return);
    EXPECT_EQ(buttons.cancels, 1);
    EXPECT_EQ(buttons.oks, 0);

    QTest::keyClicks(text, QStringLiteral("one"));
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(buttons.oks, 1);
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(text, QStringLiteral("two"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(buttons.oks, 1);

    // Without a default button the box keeps Enter for its line breaks.
    buttons.ok->setDefault(false);
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("one\ntwo\n"));
    EXPECT_EQ(buttons.oks, 1);
}

TEST_F(ControlsTest, AWindowThatIsNoDialogTakesEnterAndEscapeAsADialogDoes)
{
    KeyedDialog buttons(window);
    auto *box = new QLineEdit(&window);
    forms::dialogKeys(window, *buttons.cancel);
    window.show();

    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(buttons.oks, 1);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(buttons.cancels, 1);
    QTest::keyClick(buttons.cancel, Qt::Key_Return);
    EXPECT_EQ(buttons.cancels, 2);

    // A hidden default button (a wizard's Finish before the last step) takes no Enter.
    buttons.ok->hide();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(buttons.oks, 1);
}

// A label's access key moves the focus to the control it names, also to the kit's list and
// drive boxes, which hand the focus on to the list or box inside them.
TEST_F(ControlsTest, ALabelsAccessKeyMovesTheFocusIntoTheBoxItNames)
{
    const struct
    {
        const char *kind;
        std::function<QWidget *(QWidget &)> make;
    } boxes[] = {
        {"ListBox",
         [](QWidget &w) {
             return forms::listBox(w, "List1", {0, 400, 3000, 1200});
         }},
        {"DirListBox", [](QWidget &w) { return new forms::DirListBox(&w); }},
        {"FileListBox", [](QWidget &w) { return new forms::FileListBox(&w); }},
        {"DriveListBox", [](QWidget &w) { return new forms::DriveListBox(&w); }},
    };
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.kind);
        QDialog dialog;
        auto *start = new QPushButton(QStringLiteral("Start"), &dialog);
        QLabel *heading =
            forms::label(dialog, "Label1", QStringLiteral("&Paths:"), {0, 0, 3000, 300});
        QWidget *box = b.make(dialog);
        heading->setBuddy(box);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        start->setFocus();
        QTest::keyClick(start, Qt::Key_P, Qt::AltModifier);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_TRUE(QApplication::focusWidget() == box ||
                    box->isAncestorOf(QApplication::focusWidget()));
    }
}

TEST_F(ControlsTest, EveryWindowTakesEnterAsADialogDoes)
{
    QDir().mkpath(hostC() + QStringLiteral("/Pictures/Alpha"));
    const std::pair<const char *, std::function<QWidget *()>> windows[] = {
        {"dialog", [] { return new QDialog; }},
        {"window", [] { return new QWidget; }},
        {"main window", [] { return new QMainWindow; }},
    };
    for (const auto &[kind, make] : windows) {
        SCOPED_TRACE(kind);
        const std::unique_ptr<QWidget> window(make());
        QWidget *inside = window.get();
        if (auto *main = qobject_cast<QMainWindow *>(window.get())) {
            inside = new QWidget(main);
            main->setCentralWidget(inside);
        }
        KeyedDialog buttons(*inside);
        auto *box = new QLineEdit(inside);
        // A control with an Enter of its own: the folder list opens the folder it highlights.
        auto *folders = new forms::DirListBox(inside);
        ASSERT_FALSE(folders->setPath(QStringLiteral("C:\\Pictures")).failed());
        window->show();

        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(buttons.oks, 2) << "Enter in a text box presses the default button";
        QTest::keyClick(buttons.cancel, Qt::Key_Return);
        EXPECT_EQ(buttons.cancels, 1) << "Enter on a button presses that button";
        EXPECT_EQ(buttons.oks, 2);

        ASSERT_FALSE(folders->setListIndex(0).failed());
        QTest::keyClick(&listbox::viewOf(*folders), Qt::Key_Return);
        EXPECT_EQ(folders->path(), QStringLiteral("C:\\Pictures\\Alpha"));
        EXPECT_EQ(buttons.oks, 2) << "the folder list keeps its Enter";

        // Held down, Enter presses its button once.
        QTest::simulateEvent(box, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                             true);
        QTest::simulateEvent(buttons.cancel, true, Qt::Key_Return, Qt::NoModifier,
                             QStringLiteral("\r"), true);
        EXPECT_EQ(buttons.oks, 2);
        EXPECT_EQ(buttons.cancels, 1);
    }
}
