// The package dialog's size estimate: the sum button measures the selected show's files (its
// slides, sounds, textures and the show file itself) and puts the size in megabytes into the
// size box, whose change shows the total with the program files.

#include "PackageFrm.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "SlideShowReader.h"

#include <QLabel>
#include <QLineEdit>
#include <QSet>

using MainModule::CrLf2;

namespace {

// Carries the result out of the measuring step by value. Only the field that belongs to the
// outcome means anything: missingName with MissingImage, errorText with Error, total with Counted.
struct Measure
{
    enum Outcome { Counted, NoSlides, MissingImage, Error };
    Outcome outcome = Counted;
    QString missingName;
    QString errorText;
    double total = 0;
};

// Adds a file's length once per list; false with the error text when it cannot be read.
bool countOnce(const QString &path, QSet<QString> &counted, double &sum, QString &errorText)
{
    // The key is upper-cased so that C:\Pics\A.jpg and c:\pics\a.JPG count as one file. The path
    // is otherwise compared as written, and a repeat returns true without touching the sum.
    const QString key = path.toUpper();
    if (counted.contains(key))
        return true;
    rt::Error error;
    const qint64 length = rt::FileLen(path, &error);
    if (error.failed()) {
        errorText = error.description();
        return false;
    }
    sum += double(length);
    // The path is remembered only after its length was read, so a failed file is never marked as
    // counted.
    counted.insert(key);
    return true;
}

bool plainFile(const QString &path)
{
    return !path.isEmpty() && !rt::Dir(path, rt::vbNormal).isEmpty();
}

// A sound or texture the show names that is not on disk stays out of the package, and so out
// of its size.
bool countIfThere(const QString &path, QSet<QString> &counted, double &sum, QString &errorText)
{
    // An absent file or an empty path gives true and leaves the sum as it was. False can only come
    // from countOnce, for a file that was found but whose length could not be read.
    return !plainFile(path) || countOnce(path, counted, sum, errorText);
}

// Measures the loaded show, read from `showPath` in `sourceFolder`.
Measure measureLoadedShow(const QString &sourceFolder, const QString &showPath)
{
    using namespace ModuleSlides;
    Measure m;
    const int end = slideEnd();
    if (end == 0) {
        m.outcome = Measure::NoSlides;
        return m;
    }
    const QString last = MainModule::LastSlideShow;
    // Cutting the file name off the end keeps the closing separator, so a slide name can be
    // appended directly: C:\Shows\Trip.abc leaves C:\Shows\.
    const QString showFolder = last.left(last.size() - ModuleIO::GetFileNamePart(last).size());
    double slides = 0, sounds = 0, textures = 0;
    // Each kind has its own list. Ten slides naming one picture of 2,000,000 bytes add 2,000,000
    // once, but a file named both as a slide and as a texture is added to both sums.
    QSet<QString> slideList, soundList, textureList;
    // Works on m by reference and returns a copy of it, so missingName or errorText must be filled
    // in before this is called.
    const auto failed = [&m](Measure::Outcome how) {
        m.outcome = how;
        return m;
    };
    for (int i = 0; i < end; ++i) {
        QString path = SlideFile[size_t(i)];
        if (!path.contains(u':'))
            path = showFolder + path;
        // Second try: the bare file name in the folder of the selected show. With D:\Old\a.jpg
        // gone, a.jpg beside the show file is measured instead. If that fails too, the whole
        // estimate stops, unlike for sounds and textures.
        if (!plainFile(path)) {
            const QString name = ModuleIO::GetFileNamePart(SlideFile[size_t(i)]);
            path = sourceFolder + name;
            if (!plainFile(path)) {
                m.missingName = name;
                return failed(Measure::MissingImage);
            }
        }
        if (!countOnce(path, slideList, slides, m.errorText))
            return failed(Measure::Error);
    }
    // Mode 1 measures the single sound file, modes 0 and 2 add no sound at all, and every other
    // mode takes the slides' own sounds plus the play list.
    if (Options.SoundMode == 1) {
        if (!Options.SoundFile.isEmpty() &&
            !countIfThere(Options.SoundFile, soundList, sounds, m.errorText))
            return failed(Measure::Error);
    } else if (Options.SoundMode != 0 && Options.SoundMode != 2) {
        for (int i = 0; i < end; ++i) {
            const QString &sound = SlideSound[size_t(i)];
            // Only a sound with a drive colon is looked up; a name without one is skipped, with no
            // folder tried for it.
            if (sound.contains(u':') && !countIfThere(sound, soundList, sounds, m.errorText))
                return failed(Measure::Error);
        }
        if (Options.UsePlayList && PlayListCount >= 1) {
            // Both limits are needed: PlayListCount ends the used entries and MaxPlayList keeps
            // the index within the list's bound. These entries share soundList with the slide
            // sounds, so a file in both is added once.
            for (int k = 0; k < PlayListCount && k < MaxPlayList; ++k) {
                if (!countIfThere(PlayList[size_t(k)], soundList, sounds, m.errorText))
                    return failed(Measure::Error);
            }
        }
    }
    for (int i = 0; i < end; ++i) {
        const QString &texture = SlideTexture[size_t(i)];
        if (texture.contains(u':') && !countIfThere(texture, textureList, textures, m.errorText))
            return failed(Measure::Error);
    }
    rt::Error error;
    const qint64 showLength = rt::FileLen(showPath, &error);
    if (error.failed()) {
        m.errorText = error.description();
        return failed(Measure::Error);
    }
    m.total = slides + sounds + textures + double(showLength);
    return m;
}

} // namespace

void PackageFrm::CmdSize_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    txtSize->setText(QStringLiteral("Unknown"));
    lblTotSize->setText(QStringLiteral("Calculating..."));
    const auto failureEnding = [this] {
        // The box usually holds this text already, and QLineEdit sends no change signal for equal
        // text. The direct call to txtSize_Change is what replaces "Calculating..." in the total
        // label.
        txtSize->setText(QStringLiteral("Unknown"));
        txtSize_Change();
        txtSize->setFocus();
        txtSize->selectAll();
        forms::setMousePointer(forms::vbDefault);
    };
    const auto tell = [](const QString &text, int icon) { forms::MsgBox(text, icon, Caption); };
    if (File1->listCount() == 0) {
        tell(QStringLiteral("No slide show files could be found in the source directory, unable to "
                            "estimate size of package.") +
                 CrLf2 +
                 QStringLiteral("Create and/or select a slide show file and then try "
                                "again..."),
             forms::vbInformation);
        return failureEnding();
    }
    if (File1->listIndex() < 0) {
        tell(QStringLiteral("A slide show file has not be selected, unable to estimate size of "
                            "package.") +
                 CrLf2 +
                 QStringLiteral("Create and/or select a slide show file and then try "
                                "again..."),
             forms::vbInformation);
        return failureEnding();
    }
    QString source = Dir1->path();
    if (!source.endsWith(u'\\'))
        source += u'\\';
    rt::ChDrive(source.left(1));
    rt::ChDir(source);
    const QString showPath = source + File1->list(File1->listIndex());

    // The editor's show stays as it is: the estimate reads the selected show aside.
    ModuleSlides::LoadedShow kept = ModuleSlides::takeLoadedShow();
    MainModule::prepareShowFiles();
    ModuleSlides::LoadSlideShowFile(showPath);
    const Measure m = measureLoadedShow(source, showPath);
    // The measuring reads the shared slide arrays, so it has to finish before this. m holds its
    // own copies and stays valid afterwards. An early return added between taking and restoring
    // would leave the editor without its show.
    ModuleSlides::restoreLoadedShow(std::move(kept));

    switch (m.outcome) {
    case Measure::NoSlides:
        tell(QStringLiteral("The selected slide show does not contain any images, unable to "
                            "calculate package size..."),
             forms::vbExclamation);
        return failureEnding();
    case Measure::MissingImage:
        tell(QStringLiteral("The selected slide show is missing an image, unable to calculate "
                            "package size...") +
                 CrLf2 + QStringLiteral("File not found: ") + m.missingName,
             forms::vbExclamation);
        return failureEnding();
    case Measure::Error:
        tell(QStringLiteral("An error occurred while trying to process the data read from slide "
                            "show file, unable to calculate package size.  Some of the files "
                            "specified in the slide show may be missing.") +
                 CrLf2 + m.errorText + QStringLiteral("..."),
             forms::vbCritical);
        return failureEnding();
    case Measure::Counted:
        break;
    }
    // A megabyte is 1,000,000 bytes here, shown to one decimal: 12,345,678 bytes give 12.3. The
    // text differs from "Unknown", so the box's change signal fires without a direct call.
    txtSize->setText(rt::Format(m.total / 1000000.0, QStringLiteral("###,###,##0.0")));
    txtSize->setFocus();
    txtSize->selectAll();
    forms::setMousePointer(forms::vbDefault);
}
