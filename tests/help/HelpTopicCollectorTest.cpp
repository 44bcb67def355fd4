#include "HelpTopicCollector.h"

#include <gtest/gtest.h>

using namespace helptopics;

namespace {

// The numbers collected from one file of code, with declarations from a second.
QList<int> numbers(const QString &code, const QString &declarations = QString(),
                   QStringList *unresolved = nullptr)
{
    const Collected found =
        collect({{QStringLiteral("a.cpp"), code}}, {{QStringLiteral("decl.h"), declarations}});
    if (unresolved)
        *unresolved = found.unresolved;
    else
        EXPECT_TRUE(found.unresolved.isEmpty()) << found.unresolved.join(u'\n').toStdString();
    return found.topics.keys();
}

const QString helpCalls = QStringLiteral(
    "void ShowHelpTopic(qint32 contextId);\n"
    "void setHelpContextId(QWidget &widget, int contextId);\n"
    "class CommonDialog { void setHelpContext(int helpContext); };\n"
    "class Toolbar { void setHelpContextId(int contextId); };\n"
    "int MsgBox(const QString &prompt, int style = 0, const QString &title = QString(),\n"
    "           const QString &helpFile = QString(), int helpContext = 0);\n");

} // namespace

// Every way the code hands a number to help is read, including the ones that pass through a
// parameter, a field or a function named for it.
TEST(HelpTopicCollector, ReadsEveryWayANumberReachesHelp)
{
    struct Case
    {
        const char *what;
        const char *code;
        QList<int> expected;
    };
    const Case cases[] = {
        {"window constant", "class A { static constexpr int HelpContextID = 690; };", {690}},
        {"named constant", "constexpr int favoriteShowsHelp = 1410;", {1410}},
        {"Help button", "void A::CmdHelp_Click() { ModuleHelp::ShowHelpTopic(1190); }", {1190}},
        {"topic by mode", "void f() { ShowHelpTopic(m_mp3 ? Mp3Topic : 1770); }", {1770}},
        {"window number", "A::A() { forms::setHelpContextId(*this, 640); }", {640}},
        {"common dialog", "void f() { CommonDialog1->setHelpContext(960); }", {960}},
        {"toolbar", "void f() { Toolbar1->setHelpContextId(1640); }", {1640}},
        {"message box", "void f() { MsgBox(text, 16384 | 64, title, QString(), 1330); }", {1330}},
        {"message box without help", "void f() { MsgBox(text, 64, title); }", {}},
        {"WinHelp", "void f() { WinHelp(h, file, win::HELP_CONTEXT, 10); }", {10}},
        {"WinHelp contents", "void f() { WinHelp(h, file, win::HELP_CONTENTS, 0); }", {}},
        {"field", "void f() { Design d; d.helpTopic = 650; }", {650}},
        {"own parameter",
         "void A::importImage(const QString &p, int helpContext) {}\n"
         "void A::f() { importImage(QStringLiteral(\"*.pcx\"), 1140); }",
         {1140}},
        {"help function",
         "int A::helpContext() const { return wallpapers() ? 380 : 370; }",
         {370, 380}},
        {"table of a structure",
         "struct Row { const char *key; int style; int helpTopic; };\n"
         "const Row rows[] = {{\"New\", 1, 560}, {\"Open\", 2, 300}};",
         {300, 560}},
        {"structure returned",
         "struct Look { const char *caption; int helpContext; };\n"
         "Look lookOf(int mode) { if (mode) return {\"Add\", 550}; return {\"Logo\", 660}; }",
         {550, 660}},
        {"structure passed",
         "struct Design { QString caption; int helpTopic = 0; int width = 0; };\n"
         "Dialog(const Design &design);\n"
         "void f() { Dialog({QStringLiteral(\"Quick\"), 1050, 4320}); }",
         {1050}},
        {"menu builder",
         "QMenu *top(const char *name, const char *caption, int helpTopic);\n"
         "void f() { b.top(\"mnuFile\", \"&File\", 30); QRect r; r.top(); }",
         {30}},
        {"menus named for help hold none",
         "class W { QMenu *mnuFile, *mnuHelpTopic = nullptr; };\n"
         "void W::f() { mnuHelpTopic = addSubMenu(help, \"Help Topic...\");\n"
         "              Menu topic = help.in(mnuHelpTopic); }",
         {}},
        {"enumerations hold none", "enum HelpCommand : int { cdlHelpContext = 1 };", {}},
        {"comments and texts hold none",
         "// ShowHelpTopic(111);\n void f() { QString s = \"ShowHelpTopic(222)\"; }",
         {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(numbers(QString::fromUtf8(c.code), helpCalls), c.expected) << c.what;
}

// A help value the collector cannot read is reported, so that a new way of passing a number
// cannot slip past the pages check.
TEST(HelpTopicCollector, ReportsAValueItCannotRead)
{
    const char *cases[] = {
        "void f() { ShowHelpTopic(base + 10); }",
        "void f() { ShowHelpTopic(lookUp(key)); }",
        "void f() { MsgBox(text, 0, title, QString(), topics[3]); }",
        "void f() { m_helpTopic = computed(); }",
        "struct Row { int helpTopic; };\n const Row rows[] = {{1}, other};",
    };
    for (const char *code : cases) {
        QStringList unresolved;
        numbers(QString::fromUtf8(code), helpCalls, &unresolved);
        EXPECT_EQ(unresolved.size(), 1) << code;
        EXPECT_TRUE(unresolved.value(0).startsWith(QStringLiteral("a.cpp:"))) << code;
    }
}
