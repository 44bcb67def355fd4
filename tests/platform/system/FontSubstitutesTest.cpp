/*
 * Checks how a requested font family is mapped to an installed one, first with a probe passed in
 * the call and then with a probe set through setFontFamilyProbe. That second probe is shared
 * state, so the test that sets it ends by setting an empty one.
 */
#include "FontSubstitutes.h"

#include <QFontDatabase>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(FontSubstitutesTest, TheFirstInstalledFaceStandsInForAMissingOne)
{
    const struct
    {
        const char *asked;
        QSet<QString> installed;
        const char *drawn; // "" when nothing can stand in
    } cases[] = {
        {"Arial", {QStringLiteral("Arial")}, "Arial"},
        {"arial",
         {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")},
         "Liberation Sans"},
        {"Times New Roman", {QStringLiteral("DejaVu Serif")}, "DejaVu Serif"},
        {"Courier New", {QStringLiteral("Liberation Sans")}, ""},
        {"Fancy Face", {QStringLiteral("Liberation Sans")}, ""},
        {"", {QStringLiteral("Liberation Sans")}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked);
        // The probe compares names exactly. For "arial" both sans faces are installed, so
        // Liberation Sans can only win by the order of the substitutes.
        const auto probe = [&c](const QString &family) { return c.installed.contains(family); };
        EXPECT_EQ(platform::installedFontFamily(QString::fromLatin1(c.asked), probe),
                  QString::fromLatin1(c.drawn));
    }
}

TEST(FontSubstitutesTest, TheSuitesDefaultFaceAlwaysHasAFace)
{
    // With no face installed, this family falls back to Qt's general system font, not to an empty
    // name.
    platform::setFontFamilyProbe([](const QString &) { return false; });
    EXPECT_EQ(platform::installedFontFamily(QStringLiteral("MS Sans Serif")),
              QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    platform::setFontFamilyProbe(
        [](const QString &family) { return family == QStringLiteral("Nimbus Sans"); });
    EXPECT_EQ(platform::installedFontFamily(QStringLiteral("MS Sans Serif")),
              QStringLiteral("Nimbus Sans"));
    platform::setFontFamilyProbe({});
}

} // namespace
