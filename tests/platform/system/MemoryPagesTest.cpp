#include "MemoryPages.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

// Handing back the empty pages of a large array changes none of its values: the empty entries
// stay empty, the filled ones keep what they hold, and every entry can be filled afterwards.
TEST(MemoryPagesTest, AnArrayKeepsEveryValueWhenItsEmptyPagesGoBack)
{
    std::vector<QString> names(100000);
    names[0] = QStringLiteral("first");
    names[50000] = QStringLiteral("middle");
    names[99999] = QStringLiteral("last");
    std::vector<qint16> numbers(100000);
    for (int i = 0; i < 100000; i += 7919)
        numbers[i] = qint16(i % 30000 + 1);

    platform::memory::releaseZeroPages(names.data(), names.size() * sizeof(QString));
    platform::memory::releaseZeroPages(numbers.data(), numbers.size() * sizeof(qint16));

    for (int i = 0; i < 100000; ++i) {
        const QString expected = i == 0       ? QStringLiteral("first")
                                 : i == 50000 ? QStringLiteral("middle")
                                 : i == 99999 ? QStringLiteral("last")
                                              : QString();
        ASSERT_EQ(names[i], expected) << i;
        ASSERT_EQ(names[i].isNull(), expected.isNull()) << i;
        ASSERT_EQ(numbers[i], i % 7919 == 0 ? qint16(i % 30000 + 1) : 0) << i;
    }
    for (int i = 0; i < 100000; i += 997) {
        names[i] = QString::number(i);
        numbers[i] = -1;
    }
    EXPECT_EQ(names[997 * 50], QString::number(997 * 50));
    EXPECT_EQ(numbers[997 * 50], -1);
    EXPECT_TRUE(names[1].isNull());
}
