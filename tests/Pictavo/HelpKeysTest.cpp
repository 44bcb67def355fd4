// F1 in every window opens the window's help topic: the same topic as its Help button, where it
// has one, and the topic it is given where it has none. The windows are toured as the captions
// test tours them (ProgramTour.h); help opens the real help pages of the program folder.

#include "MainWindowTest.h"

#include "Help.h"
#include "LaunchRecorder.h"
#include "MainModuleOpen.h"
#include "ModuleHelp.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "ProgramTour.h"
#include "SlideLoadFrm.h"
#include "frmAddDesc.h"
#include "frmAdvDescEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>

#include <optional>

namespace {

// Windows whose Help button opens another topic than F1 does.
const QHash<QString, int> &ownF1Topics()
{
    static const QHash<QString, int> topics = {
        {QStringLiteral("frmTip"), 1250}, // Help: the program's overview, topic 10
    };
    return topics;
}

QAbstractButton *helpButton(QWidget &window)
{
    for (auto *button : window.findChildren<QAbstractButton *>(QStringLiteral("CmdHelp"))) {
        if (button->window() == &window && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

} // namespace

class HelpKeysTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Every command gets drivers of its own: what it asks is the tour's business.
        withoutDriver();
        const QDir pages(QStringLiteral(PICTAVO_HELP_SOURCE));
        const QString target = hostApp() + QStringLiteral("/help/PICTAVO/");
        ASSERT_TRUE(QDir().mkpath(target));
        for (const QString &page : pages.entryList({QStringLiteral("*.html")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(pages.filePath(page), target + page));
        m_launches.emplace();
        ModuleHelp::InitHelp(1);
    }

    void TearDown() override
    {
        m_launches.reset();
        MainWindowTest::TearDown();
    }

    // The help page that `step` opened ("280.html"), what the help engine said instead, or
    // nothing.
    QString pageOpenedBy(const std::function<void()> &step)
    {
        const qsizetype before = m_launches->starts().size();
        forms::DialogDriver messages;
        messages.answer(forms::vbOK);
        step();
        QCoreApplication::processEvents();
        if (!messages.shown().isEmpty())
            return messages.shown().at(0).text.section(u'\n', 0, 0);
        if (m_launches->starts().size() == before)
            return {};
        return QFileInfo(m_launches->last().arguments.value(0)).fileName();
    }

    // F1 pressed where the user's keys go in the window: its focused control.
    QString pageOfF1(QWidget &window, QString &focus)
    {
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != &window)
            target = window.focusWidget() ? window.focusWidget() : &window;
        focus = target->objectName().isEmpty()
                    ? QString::fromLatin1(target->metaObject()->className())
                    : target->objectName();
        return pageOpenedBy([target] { QTest::keyClick(target, Qt::Key_F1); });
    }

    static QString page(int topic) { return QString::number(topic) + QStringLiteral(".html"); }

    // A window with a Help button: F1 opens the button's topic.
    WindowVisitor checker()
    {
        return [this](QWidget &window, const QString &route) {
            QAbstractButton *button = helpButton(window);
            if (!button)
                return;
            const QString name = window.objectName();
            const QString byButton = pageOpenedBy([button] { button->click(); });
            QString focus;
            const QString byKey = pageOfF1(window, focus);
            const QString expected =
                ownF1Topics().contains(name) ? page(ownF1Topics().value(name)) : byButton;
            m_checked << name;
            if (byButton.isEmpty() || byKey != expected) {
                m_faults << QStringLiteral("%1 (via %2): Help button opened \"%3\", F1 in %4 "
                                           "opened \"%5\"")
                                .arg(name, route, byButton, focus, byKey);
            }
        };
    }

    // The window named `name` that `open` brings up: F1 in it opens `topic`.
    void expectF1Opens(const QString &name, const std::function<void()> &open, int topic)
    {
        bool reached = false;
        visitWindowsOpenedBy(name, open, [&](QWidget &window, const QString &) {
            if (window.objectName() != name)
                return;
            reached = true;
            QString focus;
            EXPECT_EQ(pageOfF1(window, focus).toStdString(), page(topic).toStdString())
                << name.toStdString() << ", F1 in " << focus.toStdString();
        });
        EXPECT_TRUE(reached) << name.toStdString() << " did not come up";
    }

    QString faults() const { return m_faults.join(u'\n'); }

    std::optional<LaunchRecorder> m_launches;
    QStringList m_checked;
    QStringList m_faults;
};

TEST_F(HelpKeysTest, F1InTheWindowsOfTheMainWindowsMenusOpensTheirHelpButtonsTopic)
{
    MainViewFrm &w = window();
    w.show();
    MainModule::OpenImageFile(picture(QStringLiteral("beach.bmp"), 40, 30));
    tourMainWindowMenus(w, checker());
    EXPECT_TRUE(m_faults.isEmpty()) << faults().toStdString();
    for (const char *name :
         {"frmImageSize", "frmRotateImg", "frmSetWallpaper", "frmImageInfo", "frmAdvDescription"})
        EXPECT_TRUE(m_checked.contains(QString::fromLatin1(name))) << name << " was not reached";
}

TEST_F(HelpKeysTest, F1InTheSlideShowEditorAndItsWindowsOpensTheirHelpButtonsTopic)
{
    SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
    editor.show();
    editor.ListView->addItems({picture(QStringLiteral("beach.bmp"), 40, 30),
                               picture(QStringLiteral("dunes.bmp"), 30, 40)});
    editor.ListView->setCurrentRow(0);
    checker()(editor, QStringLiteral("start"));
    tourSlideShowEditor(editor, checker());
    ModuleSlides::ShowModified = false;
    forms::Form<SlideLoadFrm>::unload();
    EXPECT_TRUE(m_faults.isEmpty()) << faults().toStdString();
}

TEST_F(HelpKeysTest, F1InWindowsOpenedFromOtherWindowsOpensTheirHelpButtonsTopic)
{
    MainModule::OpenImageFile(picture(QStringLiteral("beach.bmp"), 40, 30));
    tourOtherWindows(checker());
    EXPECT_TRUE(m_faults.isEmpty()) << faults().toStdString();
    for (const char *name : {"frmDescription", "frmThumbnail"})
        EXPECT_TRUE(m_checked.contains(QString::fromLatin1(name))) << name << " was not reached";
}

TEST_F(HelpKeysTest, F1InWindowsWithoutAHelpButtonOpensTheirTopic)
{
    const auto menu = [](const char *item) { return [item] { window().runMenuItem(item); }; };
    struct Case
    {
        QString name;
        std::function<void()> open;
        int topic;
    };
    const QList<Case> cases = {
        {QStringLiteral("frmImportImage"), menu("mnuImportPCX"), 1140},
        {QStringLiteral("frmImportImage"), menu("mnuImportTGA"), 1130},
        {QStringLiteral("frmAddDesc"), [] { forms::Form<frmAddDesc>::get().show(); }, 1560},
        {QStringLiteral("frmAdvDescEdit"), [] { forms::Form<frmAdvDescEdit>::get().show(); }, 1560},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name.toStdString() + " " + std::to_string(entry.topic));
        expectF1Opens(entry.name, entry.open, entry.topic);
    }
}
