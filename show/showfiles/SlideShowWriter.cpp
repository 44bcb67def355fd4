#include "SlideShowWriter.h"

#include "MainModule.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeText.h"
#include "ShowFileFormat.h"
#include "WaitCopyFrm.h"

#include "Forms.h"
#include "RuntimeFiles.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QSet>

#include <vector>

namespace ModuleSlides {

namespace {

const QString &Para = rt::vbCrLf2;
const QString Title = QStringLiteral("Pictavo");
// About two frames of the screen: often enough for the bar to move smoothly and for Cancel to
// answer at once. A save that ends sooner, as most do, shows no progress window: it would only
// flash on the screen.
constexpr qint64 PumpInterval = 30;
// Steps between two looks at the clock, which at every slide would take a tenth of a large save.
// A step that copies a file draws at once; this many that only look for one on a slow drive
// still stay near PumpInterval.
constexpr int StepsPerClockCheck = 16;

enum class MediaKind { Picture, Sound, Texture, PlayListSound };

// Whether `text` begins with `prefix`, letters in either case. Names are nearly always ASCII,
// compared here at once; Qt's case folding, many times slower, decides any other.
bool startsWithNoCase(QStringView text, QStringView prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const char16_t a = text[i].unicode();
        const char16_t b = prefix[i].unicode();
        if (a == b)
            continue;
        if (a >= 0x80 || b >= 0x80)
            return text.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
        const char16_t lower = a | 0x20;
        if (lower != (b | 0x20) || lower < u'a' || lower > u'z')
            return false;
    }
    return true;
}

// The files copied during one save. `bySource` keeps a file copied once from being copied or
// asked about again; `taken` holds the names already used in the show folder, so that another
// file of the same name gets a name of its own instead of overwriting the first.
struct CopiedFiles
{
    QHash<QString, QString> bySource; // upper-cased source -> bare name in the show folder
    QSet<QString> taken;              // upper-cased bare names
};

class Writer
{
public:
    Writer(const QString &folder, const QString &name) : m_folder(folder), m_name(name) {}
    bool run();

private:
    enum class Outcome { Done, Cancelled, Failed };

    // When pump() draws: at a step once PumpInterval has passed (the clock is looked at every
    // few steps), once PumpInterval has passed, or now.
    enum class Draw { AtStep, IfDue, Now };
    void advance();
    // Lets events run (the Cancel button) and moves the bar by the steps made since, at most
    // once every PumpInterval unless Draw::Now: a show of thousands of slides would otherwise
    // spend most of its save drawing the bar. The progress window shows at the first draw.
    void pump(Draw when = Draw::AtStep);
    // The progress window's message: shown at once for a file being copied, else at the next
    // draw.
    void message(const QString &text);
    void setMessage(const QString &text);
    // Unloads the progress window, if the save showed it.
    void closeProgress();
    bool underFolder(const QString &path) const
    {
        return path.size() > m_folder.size() && startsWithNoCase(path, m_folder);
    }
    QString relative(const QString &path) const { return path.mid(m_folder.size()); }
    QString uniqueName(const QString &fileName, const CopiedFiles &list) const;
    // Copies `source` into the show folder; returns the bare name written, or empty with
    // `error` set when the copy failed.
    QString copyIn(const QString &source, CopiedFiles &list, bool ask, MediaKind kind,
                   QString &destination, int &error);
    // A sound, texture or play-list entry, as written; `held` may become the destination.
    bool gather(QString &held, MediaKind kind, QString &written);
    void fail(const QString &text, int error);
    Outcome writeSlides(rt::OutputFile &file);
    Outcome writePlayList(rt::OutputFile &file);

    QString m_folder;
    QString m_name;
    WaitCopyFrm *m_progress = nullptr; // from the first draw on
    QString m_message;
    int m_steps = 0;
    int m_stepsNotShown = 0;
    int m_callsSinceClock = 0;
    QElapsedTimer m_sincePump;
    CopiedFiles m_pictures, m_sounds, m_textures;
    std::vector<std::pair<int, QString>> m_listChanges;
};

void Writer::advance()
{
    ++m_stepsNotShown;
    pump();
}

void Writer::pump(Draw when)
{
    if (when == Draw::AtStep && ++m_callsSinceClock < StepsPerClockCheck)
        return;
    m_callsSinceClock = 0;
    if (when != Draw::Now && m_sincePump.elapsed() < PumpInterval)
        return;
    if (!m_progress) {
        // A window another part of the program has loaded keeps its Cancel.
        m_progress = &forms::Form<WaitCopyFrm>::get();
        m_progress->lblMsg->setText(m_message);
        m_progress->ProgressBar1->setMaximum(m_steps);
        m_progress->ProgressBar1->setValue(0);
        m_progress->show();
    }
    QProgressBar *bar = m_progress->ProgressBar1;
    bar->setValue(std::min(bar->maximum(), bar->value() + m_stepsNotShown));
    m_stepsNotShown = 0;
    forms::DoEvents();
    m_sincePump.start();
}

void Writer::setMessage(const QString &text)
{
    m_message = text;
    if (m_progress)
        m_progress->lblMsg->setText(text);
}

void Writer::message(const QString &text)
{
    setMessage(text);
    pump(Draw::Now);
}

void Writer::closeProgress()
{
    if (!m_progress)
        return;
    forms::DoEvents();
    forms::Form<WaitCopyFrm>::unload();
    m_progress = nullptr;
}

void Writer::fail(const QString &text, int error)
{
    forms::MsgBox(text + Para + detail::withError(error), forms::vbCritical, Title);
}

QString Writer::uniqueName(const QString &fileName, const CopiedFiles &list) const
{
    if (!list.taken.contains(fileName.toUpper()) &&
        !m_pictures.taken.contains(fileName.toUpper()) &&
        !m_sounds.taken.contains(fileName.toUpper()) &&
        !m_textures.taken.contains(fileName.toUpper()))
        return fileName;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = stem + QStringLiteral(" (%1)").arg(n) + extension;
        if (!plainFileExists(m_folder + candidate) && !list.taken.contains(candidate.toUpper()) &&
            !m_pictures.taken.contains(candidate.toUpper()) &&
            !m_sounds.taken.contains(candidate.toUpper()) &&
            !m_textures.taken.contains(candidate.toUpper()))
            return candidate;
    }
}

QString Writer::copyIn(const QString &source, CopiedFiles &list, bool ask, MediaKind kind,
                       QString &destination, int &error)
{
    error = 0;
    const QString key = source.toUpper();
    if (const auto found = list.bySource.constFind(key); found != list.bySource.constEnd()) {
        destination = m_folder + found.value();
        return found.value();
    }
    const QString bare = uniqueName(ModuleIO::GetFileNamePart(source), list);
    destination = m_folder + bare;
    list.bySource.insert(key, bare);
    list.taken.insert(bare.toUpper());
    int answer = forms::vbYes;
    if (ask && plainFileExists(destination)) {
        const QString what = kind == MediaKind::Texture ? QStringLiteral("The background texture "
                                                                         "file ")
                                                        : QStringLiteral("The sound file ");
        const QString question =
            kind == MediaKind::PlayListSound
                ? QStringLiteral("Do you want to replace it with the one specified in the current "
                                 "slide show play list?")
                : QStringLiteral("Do you want to replace it with the one specified in the current "
                                 "slide show?");
        answer = forms::MsgBox(what + u'"' + bare + u'"' +
                                   QStringLiteral(" already exists in the slide show folder.") +
                                   Para + question,
                               forms::vbYesNo | forms::vbQuestion, Title);
        MainModule::DialogResult = answer;
    }
    if (answer != forms::vbYes) {
        destination.clear();
        return bare;
    }
    const rt::Error copied = rt::FileCopy(source, destination);
    if (copied.failed()) {
        error = copied.number;
        list.bySource.remove(key);
        list.taken.remove(bare.toUpper());
        destination.clear();
        return {};
    }
    if (Environment.copyFileDescription)
        Environment.copyFileDescription(source, destination);
    return bare;
}

bool Writer::gather(QString &held, MediaKind kind, QString &written)
{
    if (underFolder(held)) {
        written = relative(held);
        return true;
    }
    const bool ownType = kind == MediaKind::Texture ? isPictureFile(held) : isSoundFile(held);
    if (!ownType || !plainFileExists(held)) {
        // Not a file the suite plays, or nothing to copy: the show keeps the path as it is.
        written = held;
        return true;
    }
    message(Title + QStringLiteral(" is copying the file:") + Para + held);
    CopiedFiles &list = kind == MediaKind::Texture ? m_textures : m_sounds;
    QString destination;
    int error = 0;
    const QString bare = copyIn(held, list, true, kind, destination, error);
    if (bare.isEmpty()) {
        fail(kind == MediaKind::Texture
                 ? QStringLiteral("Unable to copy all background texture file(s) to slide show "
                                  "directory, aborting save...")
             : kind == MediaKind::Sound
                 ? QStringLiteral("Unable to copy all sound file(s) to slide show directory, "
                                  "aborting save...")
                 : QStringLiteral("Unable to copy all play list sound file(s) to slide show "
                                  "directory, aborting save..."),
             error);
        return false;
    }
    if (!destination.isEmpty())
        held = destination;
    written = bare;
    return true;
}

Writer::Outcome Writer::writeSlides(rt::OutputFile &file)
{
    const bool saveSlides = Environment.SaveSlides;
    const bool fromList = !SaveFromSlideArray && Environment.viewListLine;
    QString scratch;
    QString held;
    for (int i = 0; i < SlideCount && i < MaxSlides; ++i) {
        pump();
        if (WaitCopyFrm::cancelled())
            return Outcome::Cancelled;
        // The list's own string, read without a copy: nothing below lets events run, which
        // could change the list, unless the show's media are gathered, and then the slide
        // works on a copy.
        const QString *line = fromList ? &Environment.viewListLine(i, scratch) : &SlideFile[i];
        if (saveSlides) {
            held = *line;
            line = &held;
        }
        const QString &path = *line;
        // What the file gets where it is not the path itself; most slides need no copy.
        QString changed;
        if (underFolder(path)) {
            changed = relative(path);
            if (!SaveFromSlideArray)
                m_listChanges.emplace_back(i, changed);
        } else if (saveSlides && path.contains(u'\\')) {
            QString source = path;
            if (!path.contains(u':')) {
                const QString last =
                    Environment.lastSlideShow ? Environment.lastSlideShow() : QString();
                source = last.left(last.size() - ModuleIO::GetFileNamePart(last).size()) + path;
            }
            if ((isPictureFile(source) || isMovieFile(source)) && plainFileExists(source)) {
                message(Title + QStringLiteral(" is copying the file:") + Para + path);
                QString destination;
                int error = 0;
                const QString bare =
                    copyIn(source, m_pictures, false, MediaKind::Picture, destination, error);
                if (bare.isEmpty()) {
                    fail(QStringLiteral("Unable to copy all images to slide show directory, "
                                        "aborting save..."),
                         error);
                    return Outcome::Failed;
                }
                changed = bare;
                if (!SaveFromSlideArray)
                    m_listChanges.emplace_back(i, bare);
            }
        }
        const QString &written = changed.isEmpty() ? path : changed;
        QString soundWritten;
        if (!SlideSound[i].isEmpty()) {
            soundWritten = SlideSound[i];
            if (!isCdTrack(soundWritten)) {
                if (saveSlides)
                    advance();
                if (underFolder(SlideSound[i]))
                    soundWritten = relative(SlideSound[i]);
                else if (saveSlides && !gather(SlideSound[i], MediaKind::Sound, soundWritten))
                    return Outcome::Failed;
            }
        }
        QString textureWritten;
        if (!SlideTexture[i].isEmpty()) {
            textureWritten = SlideTexture[i];
            if (saveSlides)
                advance();
            if (underFolder(SlideTexture[i]))
                textureWritten = relative(SlideTexture[i]);
            else if (saveSlides && !gather(SlideTexture[i], MediaKind::Texture, textureWritten))
                return Outcome::Failed;
        }
        if (!format::writeSlide(file, i, written, soundWritten, textureWritten)) {
            fail(QStringLiteral("An error occurred while saving slide show data."), file.error());
            return Outcome::Failed;
        }
        // Shown by the pump at the next slide, or at the end.
        ++m_stepsNotShown;
    }
    return Outcome::Done;
}

Writer::Outcome Writer::writePlayList(rt::OutputFile &file)
{
    if (!(Options.UsePlayList && Options.SoundMode == 3 && PlayListCount >= 1))
        return Outcome::Done;
    bool ok = format::writePlayListStart(file, Options);
    for (int k = 0; k < PlayListCount && k < MaxPlayList && ok; ++k) {
        advance();
        QString written = PlayList[k];
        if (underFolder(PlayList[k]))
            written = relative(PlayList[k]);
        else if (Environment.SaveSlides && !gather(PlayList[k], MediaKind::PlayListSound, written))
            return Outcome::Failed;
        ok = format::writeText(file, written);
    }
    if (!ok) {
        fail(QStringLiteral("An error occurred while saving slide show data."), file.error());
        return Outcome::Failed;
    }
    return Outcome::Done;
}

bool Writer::run()
{
    // Loading the progress window clears the flag of an earlier Cancel; until it shows, the
    // save clears it here.
    if (!forms::Form<WaitCopyFrm>::isLoaded())
        MainModule::CopyCancelled = false;
    setMessage(Title + QStringLiteral(" is saving the slide show file, please wait..."));
    m_sincePump.start();

    const bool saveSlides = Environment.SaveSlides;
    const int end = std::min<int>(slideEnd(), std::max<int>(SlideCount, 0));
    int toCopy = 0;
    if (saveSlides) {
        if (!Options.SoundFile.isEmpty() && Options.SoundMode == 1)
            toCopy = 1;
        for (int i = 0; i < end; ++i) {
            if (Options.SoundMode == 3 && !SlideSound[i].isEmpty() && !isCdTrack(SlideSound[i]))
                ++toCopy;
            if (!SlideTexture[i].isEmpty())
                ++toCopy;
        }
    }
    if (Options.UsePlayList && PlayListCount >= 1 && Options.SoundMode == 3)
        toCopy += PlayListCount;
    m_steps = std::max(0, int(SlideCount)) + toCopy + 1;

    // The show sound. A failed copy keeps the original path: the show still plays it from there.
    QString soundLine;
    if (saveSlides && Options.SoundMode == 1 && !Options.SoundFile.isEmpty()) {
        advance();
        if (underFolder(Options.SoundFile)) {
            soundLine = relative(Options.SoundFile);
        } else if (!isSoundFile(Options.SoundFile) || !plainFileExists(Options.SoundFile)) {
            soundLine = Options.SoundFile;
        } else {
            message(Title + QStringLiteral(" is copying the file:") + Para + Options.SoundFile);
            QString destination;
            int error = 0;
            const QString bare =
                copyIn(Options.SoundFile, m_sounds, false, MediaKind::Sound, destination, error);
            if (bare.isEmpty()) {
                fail(QStringLiteral("Unable to copy the sound file to the slide show directory..."),
                     error);
                soundLine = Options.SoundFile;
            } else {
                Options.SoundFile = destination;
                soundLine = bare;
            }
        }
    } else if (Options.SoundMode == 1) {
        soundLine = Options.SoundFile;
    }

    advance();
    setMessage(Title + QStringLiteral(" is creating the file:") + Para + m_folder + m_name);
    rt::OutputFile file;
    if (!file.open(m_folder + m_name)) {
        closeProgress();
        fail(QStringLiteral("Unable to save slide show."), file.error());
        return false;
    }
    pump(Draw::IfDue);
    Outcome outcome = WaitCopyFrm::cancelled() ? Outcome::Cancelled : Outcome::Done;
    if (outcome == Outcome::Done && !format::writeHeader(file, Options, soundLine)) {
        closeProgress();
        fail(QStringLiteral("An error occurred while trying to write the slide show header."),
             file.error());
        return false;
    }
    if (outcome == Outcome::Done)
        outcome = writeSlides(file);
    if (outcome == Outcome::Done)
        outcome = writePlayList(file);
    if (outcome == Outcome::Cancelled) {
        closeProgress();
        forms::MsgBox(QStringLiteral("Save was canceled before it could complete, the slide show "
                                     "file was not changed..."),
                      forms::vbExclamation, Title);
        return false;
    }
    if (outcome == Outcome::Failed) {
        closeProgress();
        return false;
    }
    if (!file.close()) {
        closeProgress();
        fail(QStringLiteral("An error occurred while saving slide show data."), file.error());
        return false;
    }

    if (m_progress) {
        // The full bar and the last message, drawn together.
        setMessage(Title + QStringLiteral(" has finished copying files..."));
        m_stepsNotShown = 0;
        m_progress->ProgressBar1->setValue(m_progress->ProgressBar1->maximum());
        pump(Draw::Now);
    }
    if (!SaveFromSlideArray) {
        for (const auto &[index, text] : m_listChanges) {
            if (Environment.setViewListLine)
                Environment.setViewListLine(index, text);
        }
        if (Environment.setEditorFilename)
            Environment.setEditorFilename(m_folder + m_name);
    }
    if (Environment.setLastSlideShow)
        Environment.setLastSlideShow(m_folder + m_name);
    if (Environment.addRecentShow)
        Environment.addRecentShow(m_folder + m_name);
    ShowModified = false;
    closeProgress();
    return true;
}

} // namespace

bool SaveSlideShowFile(const QString &folder, const QString &name)
{
    Writer writer(folder, name);
    return writer.run();
}

// The show packager's writer.
ShowWriteFailure WriteShowFileWithReferences(const QString &path, const ShowFileReferences &refs,
                                             int &error)
{
    error = 0;
    rt::OutputFile file;
    if (!file.open(path)) {
        error = file.error();
        return ShowWriteFailure::Open;
    }
    if (!format::writeHeader(file, Options, refs.soundFile)) {
        error = file.error();
        return ShowWriteFailure::Header;
    }
    bool ok = true;
    for (size_t i = 0; ok && i < refs.files.size(); ++i) {
        const QString sound = i < refs.sounds.size() ? refs.sounds[i] : SlideSound[i];
        const QString texture = i < refs.textures.size() ? refs.textures[i] : SlideTexture[i];
        ok = format::writeSlide(file, int(i), refs.files[i], sound, texture);
    }
    if (ok && Options.UsePlayList && Options.SoundMode == 3 && !refs.playList.isEmpty()) {
        ok = format::writePlayListStart(file, Options);
        for (const QString &entry : refs.playList) {
            if (ok)
                ok = format::writeText(file, entry);
        }
    }
    if (!ok || !file.close()) {
        error = file.error();
        return ShowWriteFailure::Data;
    }
    return ShowWriteFailure::None;
}

} // namespace ModuleSlides
