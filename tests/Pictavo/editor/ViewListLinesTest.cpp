#include "ViewListLines.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QListWidgetItem>

namespace {

QStringList pathsOf(const QListWidget &list)
{
    QStringList paths;
    QString scratch;
    for (int i = 0; i < list.count(); ++i)
        paths << ViewListLines::path(list, i, scratch);
    return paths;
}

// A line's own string follows every change of its text, and a plain item or a line that is
// not there reads as its text.
TEST(ViewListLinesTest, ALineReadsAsItsTextWhateverChangedIt)
{
    QListWidget list;
    ViewListLines::insert(list, {QStringLiteral("C:\\a.jpg"), QStringLiteral("C:\\c.jpg")});
    ViewListLines::insert(list, {QStringLiteral("C:\\b.jpg")}, 1);
    list.addItem(QStringLiteral("C:\\plain.jpg"));
    EXPECT_EQ(pathsOf(list), QStringList({"C:\\a.jpg", "C:\\b.jpg", "C:\\c.jpg", "C:\\plain.jpg"}));

    list.item(0)->setText(QStringLiteral("a.jpg"));
    list.item(1)->setData(Qt::EditRole, QStringLiteral("C:\\edited.jpg"));
    list.item(3)->setText(QStringLiteral("C:\\plain2.jpg"));
    EXPECT_EQ(pathsOf(list),
              QStringList({"a.jpg", "C:\\edited.jpg", "C:\\c.jpg", "C:\\plain2.jpg"}));

    // A copy of a line is a line of its own.
    QListWidgetItem *copy = list.item(2)->clone();
    copy->setText(QStringLiteral("C:\\copy.jpg"));
    list.insertItem(0, copy);
    EXPECT_EQ(pathsOf(list).mid(0, 4),
              QStringList({"C:\\copy.jpg", "a.jpg", "C:\\edited.jpg", "C:\\c.jpg"}));

    QString scratch = QStringLiteral("left over");
    EXPECT_EQ(ViewListLines::path(list, list.count(), scratch), QString());

    ViewListLines::replaceAll(list, {QStringLiteral("C:\\only.jpg")});
    EXPECT_EQ(pathsOf(list), QStringList{"C:\\only.jpg"});
}

} // namespace
