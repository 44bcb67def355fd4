#include "FontSubstitutes.h"

#include <QFontDatabase>

#include <array>
#include <vector>

namespace platform {

namespace {

struct Group
{
    std::vector<const char *> names;  // the faces shows name
    std::vector<const char *> stands; // what stands in for them, best first
};

// Metric-compatible faces first (the text of a description keeps its width and so its place
// on the screen), then look-alikes that most desktops carry.
const std::array<Group, 5> &groups()
{
    static const std::array<Group, 5> table = {{
        {{"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Helvetica", "Tahoma", "Verdana",
          "Segoe UI", "Small Fonts", "System"},
         {"Liberation Sans", "Arimo", "DejaVu Sans", "Noto Sans", "Nimbus Sans", "FreeSans"}},
        {{"Arial Narrow"},
         {"Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans Condensed"}},
        {{"Times New Roman", "Times", "MS Serif", "Georgia", "Book Antiqua"},
         {"Liberation Serif", "Tinos", "DejaVu Serif", "Noto Serif", "Nimbus Roman", "FreeSerif"}},
        {{"Courier New", "Courier", "Lucida Console", "Fixedsys", "Terminal"},
         {"Liberation Mono", "Cousine", "DejaVu Sans Mono", "Noto Sans Mono", "Nimbus Mono PS",
          "FreeMono"}},
        {{"Comic Sans MS"}, {"Comic Neue", "DejaVu Sans"}},
    }};
    return table;
}

const QString DefaultFace = QStringLiteral("MS Sans Serif");

FontFamilyProbe &testProbe()
{
    static FontFamilyProbe probe;
    return probe;
}

bool installed(const QString &family, const FontFamilyProbe &probe)
{
    if (probe)
        return probe(family);
    if (testProbe())
        return testProbe()(family);
    return QFontDatabase::hasFamily(family);
}

} // namespace

QStringList fontSubstitutes(const QString &family)
{
    for (const Group &group : groups()) {
        for (const char *name : group.names) {
            if (family.compare(QLatin1String(name), Qt::CaseInsensitive) != 0)
                continue;
            QStringList faces;
            for (const char *stand : group.stands)
                faces << QString::fromLatin1(stand);
            return faces;
        }
    }
    return {};
}

QString installedFontFamily(const QString &family, const FontFamilyProbe &probe)
{
    if (family.trimmed().isEmpty())
        return {};
    if (installed(family, probe))
        return family;
    for (const QString &face : fontSubstitutes(family)) {
        if (installed(face, probe))
            return face;
    }
    // The suite's own default face is always there: it is the desktop's general font.
    if (family.compare(DefaultFace, Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return {};
}

void setFontFamilyProbe(FontFamilyProbe probe)
{
    testProbe() = std::move(probe);
}

} // namespace platform
