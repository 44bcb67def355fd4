// The packaged show: the loaded show written with bare file names into the package's SLIDES
// folder, and its images, sounds and textures copied beside it.

#include "ModuleIOPackage.h"

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "SlideShowWriter.h"
#include "WaitCopyFrm.h"

#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QSet>

namespace ModuleIO {

namespace {

using MainModule::CrLf2;
const QString Title = QStringLiteral("Pictavo");

// Lets bring() say why it returned an empty name: only Cancelled marks the result as cancelled in
// run(), while Failed means the message has already been shown.
enum class Outcome { Done, Cancelled, Failed };

// Holds the state of one build while run() walks through the loaded show. Each medium goes through
// bring(), which picks a free bare name, asks if the package folder already holds that name,
// copies into the work folder and records the result. The names collect in a reference list, and
// the show file is written from that list at the end. The show sound is handled in run() itself
// but feeds the same tables.
class PackageShowWriter
{
public:
    PackageShowWriter(const PackageFolders &folders, const QString &showName)
        : m_folders(folders), m_showName(showName)
    {
        const QString last = MainModule::LastSlideShow;
        // Keeps the trailing backslash, so a relative slide name can be appended directly:
        // "C:\SHOWS\A.X" gives "C:\SHOWS\".
        m_sourceFolder = last.left(last.size() - GetFileNamePart(last).size());
    }

    PackagedShow run();

private:
    // Selects the wording and buttons of the question in ask() and the failure message in bring();
    // the copying itself is the same for all four.
    enum class Kind { Picture, Sound, Texture, PlayListSound };
    // Keep means nothing is copied and the packaged show refers to the file that already lies in
    // the package folder.
    enum class Answer { Copy, Keep, Cancel };

    void step();
    void copyMessage(const QString &source);
    // Looks only at the package folder, at what was there before this build. Names used by this
    // build lie in the work folder and are tracked in m_taken instead.
    bool inPackage(const QString &bare) const
    {
        return ModuleSlides::plainFileExists(m_folders.packageSlides() + bare);
    }
    QString nameFor(const QString &source) const;
    Answer ask(Kind kind, const QString &bare, const QString &shownPath);
    // Brings a file into the package; the bare name it has there, or empty with the outcome.
    QString bring(const QString &source, Kind kind, const QString &shownPath, Outcome &outcome);
    // Where the package holds a file of a bare name: copied by this build, or kept.
    QString located(const QString &bare) const;
    // A sound or texture the show names that is not on disk: the package goes without it,
    // and the closing note names it.
    bool leftOut(const QString &source, PackagedShow &result) const
    {
        if (ModuleSlides::plainFileExists(source))
            return false;
        // A texture missing on ten slides is listed once, whatever the case of its path.
        if (!result.leftOut.contains(source, Qt::CaseInsensitive))
            result.leftOut << source;
        return true;
    }

    // Held by reference, so the folders must outlive the writer.
    const PackageFolders &m_folders;
    QString m_showName;
    QString m_sourceFolder;
    WaitCopyFrm *m_progress = nullptr;
    // Set by the first Yes to an image question and valid for the rest of the build; sounds and
    // textures are still asked about one by one.
    bool m_replaceAll = false;
    // Filled for kept files as well as copied ones, so a source used again is neither asked about
    // nor copied twice.
    QHash<QString, QString> m_bySource; // upper-cased source -> bare name in the package
    QSet<QString> m_taken;              // upper-cased bare names used by this build
    // Unlike m_taken it leaves out kept files; located() uses the difference to choose the folder.
    QSet<QString> m_copied;             // upper-cased bare names copied by this build
    int m_copyCount = 0;
};

void PackageShowWriter::step()
{
    QProgressBar *bar = m_progress->ProgressBar1;
    // Stops at the maximum, so a step count estimated too low does no harm.
    if (bar->value() < bar->maximum())
        bar->setValue(bar->value() + 1);
    forms::DoEvents();
}

void PackageShowWriter::copyMessage(const QString &source)
{
    m_progress->lblMsg->setText(QStringLiteral("Pictavo is copying the file:") + CrLf2 + source);
    forms::DoEvents();
}

// Returns the plain file name while this build has not used it, otherwise the first free numbered
// one. After "C:\A\SEA.JPG", the source "D:\B\sea.jpg" becomes "sea (2).jpg" and a third becomes
// "sea (3).jpg". Names are compared in upper case because Windows file names ignore case. The name
// is not reserved here; the caller must add it to m_taken.
QString PackageShowWriter::nameFor(const QString &source) const
{
    const QString bare = GetFileNamePart(source);
    if (!m_taken.contains(bare.toUpper()))
        return bare;
    // Another file of this name, from another folder, is already in the package: this one
    // gets a name of its own rather than overwriting it.
    const qsizetype dot = bare.lastIndexOf(u'.');
    // A dot in first place does not start an extension: ".JPG" is all stem and would become ".JPG
    // (2)".
    const QString stem = dot > 0 ? bare.left(dot) : bare;
    const QString extension = dot > 0 ? bare.mid(dot) : QString();
    // Ends without a limit because m_taken is finite.
    for (int n = 2;; ++n) {
        const QString candidate = stem + QStringLiteral(" (%1)").arg(n) + extension;
        // A file of this name that an earlier package left is replaced only after the image
        // question, as any other file already in the package.
        if (!m_taken.contains(candidate.toUpper()))
            return candidate;
    }
}

// Decides what happens to a file whose package name is settled. Without a file of that name in the
// package folder the answer is Copy and no question appears.
PackageShowWriter::Answer PackageShowWriter::ask(Kind kind, const QString &bare,
                                                 const QString &shownPath)
{
    if (!inPackage(bare))
        return Answer::Copy;
    int answer = forms::vbYes;
    switch (kind) {
    case Kind::Picture:
        if (m_replaceAll)
            return Answer::Copy;
        answer = forms::MsgBox(
            QStringLiteral("This image already exists in the package directory:") + CrLf2 +
                m_folders.packageSlides() + shownPath + CrLf2 +
                QStringLiteral("Do you want to replace this file?") + CrLf2 +
                QStringLiteral("(Press the \"Yes\" button to replace ALL image files, or press the "
                               "\"No\" button to skip this file.)"),
            forms::vbYesNoCancel | forms::vbQuestion, Title);
        // No has no such lasting effect: it skips this image, and the next clash asks again.
        if (answer == forms::vbYes)
            m_replaceAll = true;
        break;
    case Kind::Sound:
    case Kind::Texture:
        answer = forms::MsgBox(
            (kind == Kind::Sound ? QStringLiteral("The sound file \"")
                                 : QStringLiteral("The background texture file \"")) +
                bare + QStringLiteral("\" already exists in the slide show folder.") + CrLf2 +
                QStringLiteral("Do you want to replace it with the one specified in the current "
                               "slide show?"),
            forms::vbYesNoCancel | forms::vbQuestion, Title);
        break;
    case Kind::PlayListSound:
        // This question has no Cancel button, so its answers lead to Copy or Keep.
        answer = forms::MsgBox(QStringLiteral("The sound file \"") + bare +
                                   QStringLiteral("\" already exists in the slide show folder.") +
                                   CrLf2 +
                                   QStringLiteral("Do you want to replace it with the one "
                                                  "specified in the current slide show play "
                                                  "list?"),
                               forms::vbYesNo | forms::vbQuestion, Title);
        break;
    }
    // Reached only after a question was really shown, so DialogResult holds the user's last
    // answer.
    MainModule::DialogResult = answer;
    if (answer == forms::vbYes)
        return Answer::Copy;
    return answer == forms::vbCancel ? Answer::Cancel : Answer::Keep;
}

QString PackageShowWriter::bring(const QString &source, Kind kind, const QString &shownPath,
                                 Outcome &outcome)
{
    outcome = Outcome::Done;
    // The full source path is the key, not the bare name: the same picture on five slides is
    // copied once, while equal names from two folders stay two files.
    const QString key = source.toUpper();
    if (const auto found = m_bySource.constFind(key); found != m_bySource.constEnd())
        return found.value();
    const QString bare = nameFor(source);
    // A picture given by its full path arrives with an empty shownPath, and the question then
    // shows its bare name.
    const Answer answer =
        ask(kind, bare, kind == Kind::Picture && shownPath.isEmpty() ? bare : shownPath);
    if (answer == Answer::Cancel) {
        outcome = Outcome::Cancelled;
        return {};
    }
    // Keep passes over this block but still reaches the bookkeeping below, so the kept name is
    // reserved and reused.
    if (answer == Answer::Copy) {
        const QString destination = m_folders.workSlides() + bare;
        const rt::Error copied = rt::FileCopy(source, destination);
        if (copied.failed()) {
            const QString text =
                kind == Kind::Picture
                    ? QStringLiteral("Unable to copy all images to slide show directory...")
                : kind == Kind::Sound
                    ? QStringLiteral("Unable to copy all sound file(s) to slide show directory, "
                                     "aborting save...")
                : kind == Kind::Texture
                    ? QStringLiteral("Unable to copy all background texture file(s) to slide show "
                                     "directory, aborting save...")
                    : QStringLiteral("Unable to copy all play list sound file(s) to slide show "
                                     "directory, aborting save...");
            forms::MsgBox(text + CrLf2 + copied.description() + QStringLiteral("..."),
                          forms::vbCritical, Title);
            outcome = Outcome::Failed;
            return {};
        }
        // Uses the path in the package folder, where the file will finally lie, not the work
        // folder it was just copied to.
        MainModule::CopyFileDescription(source, m_folders.packageSlides() + bare, false);
        m_copied.insert(bare.toUpper());
        ++m_copyCount;
    }
    // Recorded only after a successful copy or a Keep; cancelling or failing returns earlier and
    // leaves the tables untouched.
    m_bySource.insert(key, bare);
    m_taken.insert(bare.toUpper());
    return bare;
}

// During the build a copied file is still in the work folder and a kept one is in the package
// folder, so the answer holds only until the package is placed. Ask only after bring() has handled
// the name.
QString PackageShowWriter::located(const QString &bare) const
{
    return (m_copied.contains(bare.toUpper()) ? m_folders.workSlides()
                                              : m_folders.packageSlides()) +
           bare;
}

// Handles the show sound first, then each slide's picture, sound and texture, then the play list,
// and writes the show file last, since it needs every final name. Each early exit goes through
// stopped(), which leaves ok false.
PackagedShow PackageShowWriter::run()
{
    using namespace ModuleSlides;
    PackagedShow result;
    m_progress = &forms::Form<WaitCopyFrm>::get();
    ShowFileReferences refs;
    Outcome outcome = Outcome::Done;
    // Sets CopyCancelled only for a cancel, so a failure can be told from it.
    const auto stopped = [&result](Outcome how) {
        result.cancelled = how == Outcome::Cancelled;
        if (result.cancelled)
            MainModule::CopyCancelled = true;
        return result;
    };

    // The show sound.
    if (!Options.SoundFile.isEmpty() && Options.SoundMode == 1) {
        const QString sound = Options.SoundFile;
        const QString folder = sound.left(sound.size() - GetFileNamePart(sound).size());
        if (leftOut(sound, result)) {
            refs.soundFile.clear();
        } else if (folder.compare(m_folders.packageSlides(), Qt::CaseInsensitive) == 0) {
            // The sound already lies in the package's SLIDES folder, so it is not copied onto
            // itself; its name is only reserved against later files.
            refs.soundFile = GetFileNamePart(sound);
            m_taken.insert(refs.soundFile.toUpper());
        } else {
            // Nothing is taken yet at this point, so this is the plain file name.
            const QString bare = nameFor(sound);
            int answer = forms::vbYes;
            if (inPackage(bare)) {
                answer = forms::MsgBox(
                    QStringLiteral("This sound file already exists in the package directory:") +
                        CrLf2 + sound + CrLf2 + QStringLiteral("Do you want to replace it?"),
                    forms::vbYesNo | forms::vbQuestion, Title);
                MainModule::DialogResult = answer;
            }
            if (answer == forms::vbYes) {
                copyMessage(sound);
                const rt::Error copied = rt::FileCopy(sound, m_folders.workSlides() + bare);
                if (copied.failed()) {
                    forms::MsgBox(QStringLiteral("Unable to copy the sound file to the slide "
                                                 "show directory...") +
                                      CrLf2 + copied.description() + QStringLiteral("..."),
                                  forms::vbCritical, Title);
                    return stopped(Outcome::Failed);
                }
                MainModule::CopyFileDescription(sound, m_folders.packageSlides() + bare, false);
                m_copied.insert(bare.toUpper());
                ++m_copyCount;
            }
            // Done for No as well as Yes, so a slide using the same sound gets this name without a
            // second question.
            m_bySource.insert(sound.toUpper(), bare);
            m_taken.insert(bare.toUpper());
            refs.soundFile = bare;
        }
        step();
    }
    // Lets a waiting click on the progress window be handled before the cancel test reads its
    // state.
    forms::DoEvents();
    if (WaitCopyFrm::cancelled())
        return stopped(Outcome::Cancelled);

    const int end = slideEnd();
    for (int i = 0; i < end; ++i) {
        forms::DoEvents();
        if (WaitCopyFrm::cancelled())
            return stopped(Outcome::Cancelled);
        const QString &file = SlideFile[size_t(i)];
        // A colon marks a path with a drive; any other name is relative to the source show's
        // folder. With "C:\SHOWS\", "PICS\A.JPG" is read from "C:\SHOWS\PICS\A.JPG".
        const bool full = file.contains(u':');
        const QString source = full ? file : m_sourceFolder + file;
        copyMessage(source);
        const QString bare = bring(source, Kind::Picture, full ? QString() : file, outcome);
        if (outcome != Outcome::Done)
            return stopped(outcome);
        // The files, sounds and textures lists run parallel: each slide adds exactly one entry to
        // each, an empty one where there is nothing, or later slides would get the wrong media.
        refs.files.push_back(bare);
        // Must follow bring(), which updates m_copied.
        result.slideFiles << located(bare);

        const QString &sound = SlideSound[size_t(i)];
        // A sound entry without a drive, an empty one included, is written unchanged and copies
        // nothing.
        if (!sound.contains(u':')) {
            refs.sounds.push_back(sound);
        } else if (leftOut(sound, result)) {
            // A sound with a drive takes a progress step of its own, found or not, so such a slide
            // counts two steps and others one.
            step();
            refs.sounds.push_back(QString());
        } else {
            step();
            copyMessage(sound);
            const QString name = bring(sound, Kind::Sound, sound, outcome);
            if (outcome != Outcome::Done)
                return stopped(outcome);
            refs.sounds.push_back(name);
        }

        const QString &texture = SlideTexture[size_t(i)];
        if (texture.isEmpty() || leftOut(texture, result)) {
            refs.textures.push_back(QString());
        } else {
            copyMessage(texture);
            const QString name = bring(texture, Kind::Texture, texture, outcome);
            if (outcome != Outcome::Done)
                return stopped(outcome);
            refs.textures.push_back(name);
        }
        if (i == 0)
            result.firstTexture = refs.textures.back();
        step();
    }

    if (Options.UsePlayList && Options.SoundMode == 3 && PlayListCount >= 1) {
        // The second limit keeps the index within MaxPlayList even if the count is larger.
        for (int k = 0; k < PlayListCount && k < MaxPlayList; ++k) {
            step();
            const QString entry = PlayList[size_t(k)];
            // Here a missing file adds no empty entry: five entries with two missing give a
            // packaged list of three.
            if (leftOut(entry, result))
                continue;
            copyMessage(entry);
            const QString name = bring(entry, Kind::PlayListSound, entry, outcome);
            if (outcome != Outcome::Done)
                return stopped(outcome);
            refs.playList << name;
            PlayList[size_t(k)] = m_folders.packageSlides() + name;
        }
    }

    // Shows the final path, although the file is first written to the work folder.
    m_progress->lblMsg->setText(QStringLiteral("Pictavo is creating the file:") + CrLf2 +
                                m_folders.packageSlides() + m_showName);
    forms::DoEvents();
    int error = 0;
    const ShowWriteFailure failure =
        WriteShowFileWithReferences(m_folders.workSlides() + m_showName, refs, error);
    if (failure != ShowWriteFailure::None) {
        const QString text =
            failure == ShowWriteFailure::Open ? QStringLiteral("Unable to save slide show.")
            : failure == ShowWriteFailure::Header
                ? QStringLiteral("An error occurred while trying to write the "
                                 "slide show header.")
                : QStringLiteral("An error occurred while saving slide show data.");
        forms::MsgBox(text + CrLf2 + rt::errorText(error) + QStringLiteral("..."),
                      forms::vbCritical, Title);
        return stopped(Outcome::Failed);
    }
    forms::DoEvents();
    // The only place that sets ok, after the show file is written.
    result.ok = true;
    result.copied = m_copyCount;
    return result;
}

} // namespace

PackagedShow WritePackageFiles(const PackageFolders &folders, const QString &showName)
{
    // A fresh writer for each call, so names taken and a "replace all" answer never carry over to
    // the next build.
    PackageShowWriter writer(folders, showName);
    return writer.run();
}

} // namespace ModuleIO
