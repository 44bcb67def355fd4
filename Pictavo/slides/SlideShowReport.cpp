/*
 * Turns the facts of a slide show into the texts of a report: file sizes, counts, missing files
 * and running time. build measures the show file, then the sounds, the slides and the textures,
 * and adds the sizes up at the end. Per-slide sounds, textures and times come from the
 * ModuleSlides arrays, indexed like facts.lines, so those arrays must match the show being
 * reported. Slides have to be handled before textures, because a texture that is also a slide must
 * not be added twice.
 */
#include "SlideShowReport.h"

#include "ModuleSlides.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "RuntimeText.h"
#include "SlideEditorRules.h"

#include <QSet>

#include <optional>

namespace SlideShowReport {

namespace {

const QString Bytes = QStringLiteral(" bytes");

QString format(double value, const char *pattern)
{
    return rt::Format(value, QLatin1String(pattern));
}

// The length of a file, or nothing when it cannot be read (missing, unreadable).
std::optional<qint64> lengthOf(const QString &path)
{
    rt::Error error;
    const qint64 length = rt::FileLen(path, &error);
    if (error.failed())
        return std::nullopt;
    return length;
}

// Upper-cased paths, so that a file used several times is measured once.
class Seen
{
public:
    // True the first time a path is offered.
    bool add(const QString &upper)
    {
        // insert does not tell whether the path was new, but the set grows only when it was, so
        // comparing the sizes answers that.
        const qsizetype before = m_paths.size();
        m_paths.insert(upper);
        return m_paths.size() != before;
    }
    bool contains(const QString &upper) const { return m_paths.contains(upper); }

private:
    QSet<QString> m_paths;
};

struct Sounds
{
    QString text;
    QString sizeText;
    // Goes into the grand total. It stays 0 for no sound, for CD audio and for a single file that
    // cannot be read.
    qint64 size = 0;
};

// Modes 0, 1 and 2 return at once with fixed texts or one file; any other mode goes on to collect
// the slides' own sounds and the play list.
Sounds soundsOf(const ShowFacts &facts)
{
    Sounds sounds;
    switch (facts.soundMode) {
    case 0:
        sounds.text = QStringLiteral("None");
        sounds.sizeText = QStringLiteral("0 bytes");
        return sounds;
    case 1:
        if (facts.soundFile.isEmpty()) {
            sounds.text = QStringLiteral("No sound file specified.");
            sounds.sizeText = QStringLiteral("0 bytes");
        } else {
            sounds.text = facts.soundFile;
            const auto length = lengthOf(facts.soundFile);
            sounds.size = length.value_or(0);
            sounds.sizeText =
                length ? format(double(*length), "###,###,##0") + Bytes : QStringLiteral("Unknown");
        }
        return sounds;
    case 2:
        sounds.text = QStringLiteral("None");
        sounds.sizeText = QStringLiteral("CD Audio has been specified.");
        return sounds;
    default:
        break;
    }
    // One set serves both slide sounds and play list, so a file in both is measured once. The
    // count still rises with each use: a 1,000 byte file on three slides reads as 3 sound files
    // and 1,000 bytes. Unreadable files are counted but add no bytes.
    Seen seen;
    int count = 0;
    auto measure = [&](const QString &path) {
        if (seen.add(path.toUpper()))
            sounds.size += lengthOf(path).value_or(0);
        ++count;
    };
    const int n = int(facts.lines.size());
    for (int i = 0; i < n && i < ModuleSlides::SlideSlots; ++i) {
        const QString &sound = ModuleSlides::SlideSound[i];
        // CD track numbers and other texts without a drive are no files.
        if (!sound.isEmpty() && sound.contains(u':'))
            measure(sound);
    }
    if (facts.usePlayList && ModuleSlides::PlayListCount >= 1) {
        // The count is capped at the size of the array, so a larger PlayListCount cannot read past
        // its end.
        const int entries = std::min<int>(ModuleSlides::PlayListCount, ModuleSlides::PlayListSlots);
        for (int i = 0; i < entries; ++i)
            measure(ModuleSlides::PlayList[i]);
    }
    sounds.text = format(count, "###,##0") + QStringLiteral(" sound file(s) specified.");
    sounds.sizeText = format(double(sounds.size), "###,###,##0") + Bytes;
    return sounds;
}

} // namespace

// Adds up the slides' own times, or multiplies one interval by the number of slides: 90 slides at
// 5 seconds give 450 seconds, or 7.5 minutes. Slides beyond SlideSlots add nothing to the sum of
// own times. A total of zero is reported as an unspecified interval.
QString runningTime(const ShowFacts &facts)
{
    const int n = int(facts.lines.size());
    if (n == 0)
        return QStringLiteral("No slides are in slide show.");
    qint64 seconds = 0;
    if (facts.useSlideIntervals) {
        for (int i = 0; i < n && i < ModuleSlides::SlideSlots; ++i)
            seconds += ModuleSlides::SlideTime[i];
    } else {
        // Widened before multiplying, so a long show with a large interval does not overflow an
        // int.
        seconds = qint64(n) * facts.slideInterval;
    }
    if (seconds == 0)
        return QStringLiteral("Time interval not specified.");
    return format(double(seconds), "###,##0") + QStringLiteral(" seconds  (") +
           format(double(seconds) / 60.0, "###,###.0") + QStringLiteral(" minutes)");
}

Report build(const ShowFacts &facts)
{
    Report report;
    const bool untitled = SlideEditorRules::isUntitled(facts.showPath);
    const QString folder = SlideEditorRules::showFolder(facts.showPath);

    qint64 showSize = 0;
    // An untitled show is not looked up on disk. Here and when the length cannot be read, showSize
    // stays 0, so the total leaves the show file out.
    if (untitled) {
        report.size = QStringLiteral("0 bytes");
    } else if (const auto length = lengthOf(facts.showPath)) {
        showSize = *length;
        report.size = format(double(showSize), "###,###,##0") + Bytes;
    } else {
        report.size = QStringLiteral("(File size is unknown.)");
    }

    const Sounds sounds = soundsOf(facts);
    report.soundFile = sounds.text;
    report.soundSize = sounds.sizeText;

    const int n = int(facts.lines.size());
    double slideBytes = 0;
    double textureBytes = 0;
    int missingSlides = 0;
    if (n == 0) {
        report.textureFiles = QStringLiteral("0 texture file(s) specified.");
        report.textureSize = QStringLiteral("0 bytes");
    } else {
        Seen slides;
        for (const QString &line : facts.lines) {
            // The full path in upper case identifies a slide, so lines differing only in case
            // count as one file. A repeated line is skipped before measuring, and a missing file
            // used five times is therefore reported as one missing slide.
            const QString key = SlideEditorRules::resolveLine(line, folder).toUpper();
            if (!slides.add(key))
                continue;
            if (const auto length = lengthOf(key))
                slideBytes += double(*length);
            else
                ++missingSlides;
        }

        Seen textures;
        int textureCount = 0, asSlides = 0, missingTextures = 0;
        for (int i = 0; i < n && i < ModuleSlides::SlideSlots; ++i) {
            const QString &texture = ModuleSlides::SlideTexture[i];
            if (texture.isEmpty())
                continue;
            const QString upper = texture.toUpper();
            if (textures.contains(upper))
                continue;
            // The slide set also holds slides that could not be read, so a texture sharing such a
            // path counts as a slide and not as a missing texture.
            if (slides.contains(upper))
                ++asSlides; // measured as a slide already
            else if (const auto length = lengthOf(texture))
                textureBytes += double(*length);
            else
                ++missingTextures;
            // Counts distinct textures, whichever branch was taken. With three textures, one also
            // a slide and one missing, the count is three, each note says one, and only the third
            // adds bytes.
            ++textureCount;
            textures.add(upper);
        }
        if (textureCount == 0)
            report.textureFiles = QStringLiteral("0 texture file(s) specified.");
        else if (textureCount == 1)
            report.textureFiles = QStringLiteral("One");
        else
            report.textureFiles = SlideEditorRules::countText(textureCount);
        if (asSlides == 1)
            report.textureFiles += QStringLiteral("  (One was counted as a slide.)");
        else if (asSlides > 1)
            report.textureFiles += QStringLiteral("  (") + SlideEditorRules::countText(asSlides) +
                                   QStringLiteral(" were counted as slides.)");
        report.textureSize = format(textureBytes, "###,###,##0") + Bytes;
        if (missingTextures == 1)
            report.textureSize += QStringLiteral("  (One texture missing.)");
        else if (missingTextures > 1)
            report.textureSize += QStringLiteral("  (") +
                                  SlideEditorRules::countText(missingTextures) +
                                  QStringLiteral(" textures missing.)");
    }

    // The sizes are kept as floating-point counts: 30,000 large slides pass 2 GB, which a
    // 32-bit count could not hold.
    const double total = slideBytes + double(showSize) + double(sounds.size) + textureBytes;
    // The number of lines, repeats included, whereas totalSlide covers each distinct file once.
    // Two lines naming the same 500 byte file give 2 slides and 500 bytes.
    report.numSlides = format(n, "###,##0");
    report.totalSlide = format(slideBytes, "###,##0") + Bytes;
    report.totalSize = format(total, "###,###,##0") + Bytes;
    if (missingSlides == 1)
        report.totalSize += rt::vbCrLf + QStringLiteral("(One slide is missing.)");
    else if (missingSlides > 1)
        report.totalSize += rt::vbCrLf + QStringLiteral("(") +
                            SlideEditorRules::countText(missingSlides) +
                            QStringLiteral(" slides are missing.)");
    report.estTime = runningTime(facts);
    return report;
}

} // namespace SlideShowReport
