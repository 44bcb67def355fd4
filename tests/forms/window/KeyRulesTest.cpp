#include "KitFixture.h"

#include "Controls.h"
#include "TabControl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

namespace {

class KeyRulesTest : public KitTest
{
protected:
    void TearDown() override
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        KitTest::TearDown();
    }

    // Puts the window in front, with the keyboard.
    static void activate(QWidget &window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }
};

// A window whose menus and controls share access letters: F (the File menu and a button), H
// (the Help menu and a tab), E (a disabled Edit menu and a button) and T (a hidden Tools menu
// and a button).
class SharedLetters : public QMainWindow
{
public:
    SharedLetters()
    {
        file = menuBar()->addMenu(QStringLiteral("&File"));
        open = file->addAction(QStringLiteral("&Open"));
        file->addAction(QStringLiteral("&Close"));
        edit = menuBar()->addMenu(QStringLiteral("&Edit"));
        edit->addAction(QStringLiteral("&Undo"));
        edit->menuAction()->setEnabled(false);
        tools = menuBar()->addMenu(QStringLiteral("&Tools"));
        tools->addAction(QStringLiteral("&Options"));
        tools->menuAction()->setVisible(false);
        help = menuBar()->addMenu(QStringLiteral("&Help"));
        help->addAction(QStringLiteral("&About"));

        auto *central = new QWidget(this);
        setCentralWidget(central);
        createFile = forms::button(*central, "createFile", QStringLiteral("Create &File"),
                                   {120, 120, 2400, 375});
        editIt = forms::button(*central, "editIt", QStringLiteral("&Edit It"), {120, 600, 2400, 375});
        toolsButton =
            forms::button(*central, "toolsButton", QStringLiteral("&Tools"), {120, 1080, 2400, 375});
        name = new QLineEdit(central);
        name->setObjectName(QStringLiteral("name"));
        name->setGeometry(10, 110, 160, 24);
        tabs = new forms::TabControl(central, 2);
        tabs->setGeometry(200, 10, 300, 150);
        tabs->setTabCaption(0, QStringLiteral("&General"));
        tabs->setTabCaption(1, QStringLiteral("S&hortcuts"));
        resize(520, 260);
    }

    QMenu *file, *edit, *tools, *help;
    QAction *open;
    QPushButton *createFile, *editIt, *toolsButton;
    QLineEdit *name;
    forms::TabControl *tabs;
};

// Where a top menu and a control share a letter, one Alt+letter opens the menu, wherever the
// focus is: no button is pressed, no tab turned, the focus stays. Held Alt then reaches the
// menu's own commands, one press each.
TEST_F(KeyRulesTest, AMenuAndAControlSharingALetterOpenTheMenuAtTheFirstPress)
{
    struct Case
    {
        const char *letter;
        Qt::Key key;
        QMenu *SharedLetters::*menu;
    };
    const Case cases[] = {
        {"Alt+F (File and a button)", Qt::Key_F, &SharedLetters::file},
        {"Alt+H (Help and a tab)", Qt::Key_H, &SharedLetters::help},
    };
    SharedLetters w;
    QStringList pressed;
    for (QPushButton *button : {w.createFile, w.editIt, w.toolsButton})
        QObject::connect(button, &QPushButton::pressed,
                         [&pressed, button] { pressed << button->objectName(); });
    activate(w);
    for (QWidget *focus : std::initializer_list<QWidget *>{w.name, w.editIt}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.letter + (" in " + focus->objectName().toStdString()));
            focus->setFocus();
            QTest::keyClick(focus, c.key, Qt::AltModifier);
            QMenu *menu = w.*c.menu;
            EXPECT_TRUE(menu->isVisible()) << "the menu did not drop down";
            EXPECT_EQ(QApplication::activePopupWidget(), menu);
            EXPECT_EQ(pressed, QStringList());
            EXPECT_EQ(w.tabs->tab(), 0);
            EXPECT_EQ(w.name->text(), QString());
            EXPECT_EQ(QApplication::focusWidget(), focus);
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        }
    }

    int opened = 0;
    QObject::connect(w.open, &QAction::triggered, [&opened] { ++opened; });
    w.name->setFocus();
    QTest::keyClick(w.name, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(w.file->isVisible());
    QTest::keyClick(w.file, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(w.file->isVisible());
}

// A key pressed with Alt or Ctrl that nothing takes types nothing into any text box, while
// plain and shifted letters type and Ctrl's editing keys still edit.
TEST_F(KeyRulesTest, KeysWithAltOrCtrlTypeNothing)
{
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    auto *line = new QLineEdit(&w);
    auto *plain = new QPlainTextEdit(&w);
    auto *rich = new QTextEdit(&w);
    auto *combo = new QComboBox(&w);
    combo->setEditable(true);
    const std::function<QString()> texts[] = {
        [line] { return line->text(); },
        [plain] { return plain->toPlainText(); },
        [rich] { return rich->toPlainText(); },
        [combo] { return combo->currentText(); },
    };
    const QList<QWidget *> boxes = {line, plain, rich, combo};
    for (QWidget *box : boxes)
        layout->addWidget(box);
    activate(w);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QWidget *box = boxes[i];
        SCOPED_TRACE(box->metaObject()->className());
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Tr"));
        for (const auto &[key, modifiers] : {
                 std::pair{Qt::Key_F, Qt::KeyboardModifiers(Qt::AltModifier)},
                 std::pair{Qt::Key_G, Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier)},
                 std::pair{Qt::Key_K, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)},
                 std::pair{Qt::Key_3, Qt::KeyboardModifiers(Qt::AltModifier)},
                 std::pair{Qt::Key_4, Qt::KeyboardModifiers(Qt::AltModifier | Qt::KeypadModifier)},
             })
            QTest::keyClick(box, key, modifiers);
        QTest::keyClicks(box, QStringLiteral("iP"));
        EXPECT_EQ(texts[i](), QStringLiteral("TriP"));
        // Ctrl+A still selects the whole text, which the next letter replaces.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("7"));
        EXPECT_EQ(texts[i](), QStringLiteral("7"));
    }
}

// Tab and Shift+Tab move on from a multi-line text box as from any control, and type no tab;
// Ctrl+Tab types none either.
TEST_F(KeyRulesTest, TabLeavesAMultiLineTextBox)
{
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    auto *first = new QLineEdit(&w);
    auto *plain = new QPlainTextEdit(&w);
    auto *rich = new QTextEdit(&w);
    auto *last = new QLineEdit(&w);
    for (QWidget *box : std::initializer_list<QWidget *>{first, plain, rich, last})
        layout->addWidget(box);
    activate(w);
    struct Case
    {
        QWidget *from;
        Qt::KeyboardModifiers modifiers;
        QWidget *to;
    };
    const Case cases[] = {
        {plain, Qt::NoModifier, rich},    {rich, Qt::NoModifier, last},
        {rich, Qt::ShiftModifier, plain}, {plain, Qt::ShiftModifier, first},
        {plain, Qt::ControlModifier, plain},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from->metaObject()->className() +
                     std::string(c.modifiers ? " with a modifier" : ""));
        c.from->setFocus();
        QTest::keyClick(c.from, Qt::Key_Tab, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.to);
        EXPECT_EQ(plain->toPlainText(), QString());
        EXPECT_EQ(rich->toPlainText(), QString());
    }
}

} // namespace
