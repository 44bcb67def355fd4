#include "DialogFont.h"

#include "FontSubstitutes.h"
#include "Forms.h"

#include <QApplication>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class DialogFontTest : public ::testing::Test
{
protected:
    void TearDown() override { platform::setFontFamilyProbe({}); }
};

TEST_F(DialogFontTest, TheStandInFaceAtTheDesignSizeWhateverElseIsInstalled)
{
    const struct
    {
        QSet<QString> installed;
        const char *face;
    } cases[] = {
        // Extra faces do not change the choice: the metric-compatible face wins.
        {{QStringLiteral("Liberation Sans")}, "Liberation Sans"},
        {{QStringLiteral("DejaVu Sans"), QStringLiteral("Arimo"), QStringLiteral("Liberation Sans"),
          QStringLiteral("Noto Sans")},
         "Liberation Sans"},
        // Without it, the next face of the same table, every time.
        {{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")}, "DejaVu Sans"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.face);
        platform::setFontFamilyProbe(
            [&c](const QString &family) { return c.installed.contains(family); });
        const QFont font = forms::dialogFont();
        EXPECT_EQ(font.family(), QString::fromLatin1(c.face));
        // 11 pixels at the 96 dots per inch of the twips layouts: MS Sans Serif 8's em.
        EXPECT_DOUBLE_EQ(font.pointSizeF() * 96.0 / 72.0, forms::DialogFontPixels);
        EXPECT_EQ(font.hintingPreference(), QFont::PreferVerticalHinting);
    }
}

TEST_F(DialogFontTest, TheKitMakesItTheApplicationsFont)
{
    platform::setFontFamilyProbe(
        [](const QString &family) { return family == QStringLiteral("Liberation Sans"); });
    QApplication::setFont(QFont(QStringLiteral("Serif"), 20));
    forms::installApplicationHandlers();
    EXPECT_EQ(QApplication::font(), forms::dialogFont());
}

} // namespace
