/*
 * Builds an album of linked HTML pages, with thumbnails and copies of the images and graphics, or,
 * without an index path, one preview page that links to the originals. Write::run settles all file
 * names first, then copies graphics, writes index pages and last the image pages, so a link can
 * name a page not yet written. Thumbnails are decoded ahead on one pool and taken in list order;
 * whole files go through a short queue to a second pool. Failures and cancels meet in one shared
 * Result, and PageWriter::run waits for the last file before it returns.
 */
#include "PageWriter.h"

#include "Drives.h"
#include "FileIO.h"
#include "Files.h"
#include "JobWait.h"
#include "PageImport.h"
#include "PageRecord.h"
#include "PageText.h"
#include "PictureLoader.h"
#include "RuntimeError.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "TextFile.h"
#include "WorkerPools.h"

#include <QFuture>
#include <QHash>
#include <QSet>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <deque>
#include <memory>

namespace Pagemint {

namespace {

const QString Title = QStringLiteral("Pictavo Thumbnailer");
const QString CrLf = QStringLiteral("\r\n");
const QString CrLf2 = QStringLiteral("\r\n\r\n");
const QString PreviewPage = QStringLiteral("Pagemint.htm");
// The badge of the "created with" link, shipped in the program folder.
const QString ProgramLogo = QStringLiteral("pagemint-logo.svg");
const QString ProductSite = QStringLiteral("https://pictavo.example.org/pictavo/");

// The decoders of the thumbnails: one pool for the program, as wide as the machine. The
// program's end stops and drains it, and the writers (platform::workers).
QThreadPool &decoders()
{
    // A static local is built at its first use, so the threads are not set up until a thumbnail is
    // wanted.
    static platform::workers::Pool pool;
    return pool.threads();
}

QString folderOf(const QString &path)
{
    // Keeps the backslash, so a file name can be appended directly. A path without one gives an
    // empty folder.
    return path.left(path.lastIndexOf(u'\\') + 1);
}

QString baseName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot in first place does not start an extension. extensionOf uses the same test, so the two
    // parts put together give the whole name back.
    return dot > 0 ? fileName.left(dot) : fileName;
}

QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 ? fileName.mid(dot) : QString();
}

// A file name as it stands in a link or a picture's source.
QString href(const QString &fileName)
{
    // The blank and the # of a name like a b#1.jpg become %20 and %23; left as it is, the # would
    // cut the link short. The result holds no quote or ampersand and can stand in an attribute
    // unescaped.
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

// A file of this machine as a browser on it reaches it (the preview links to the images where
// they are).
QString fileUrl(const QString &windowsPath)
{
    return QString::fromLatin1(
        QUrl::fromLocalFile(platform::toHost(windowsPath)).toEncoded(QUrl::FullyEncoded));
}

// Markup the user wrote, kept as markup; characters beyond ASCII become references so the
// page reads the same in any character set.
QString asciiMarkup(const QString &html)
{
    QString out;
    out.reserve(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        // Angle brackets, quotes and ampersands pass unchanged here, which is the difference from
        // escapeHtml; use this for markup options and the other for plain text.
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < html.size() && html.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, html.at(i + 1));
            ++i;
        } else if (c.isSurrogate()) {
            code = 0xFFFD;
        }
        out += QStringLiteral("&#%1;").arg(quint32(code));
    }
    return out;
}

QString css(const QString &colorText)
{
    // Going through a number means the style sheet gets a # and six hex digits, whatever was
    // typed.
    return ColorToHtml(GetColorValue(colorText));
}

QString sizeText(qint64 bytes)
{
    return rt::Format(double(bytes) / 1024.0, QStringLiteral("###,##0")) + QStringLiteral(" KB");
}

QString dimensionText(QSize size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// The style of a text size: the headings are elements of their own, the others a class.
QString textSizeCss(int position)
{
    static const char *const sizes[] = {"font-size:x-small", "font-size:small",
                                        "font-size:medium",  "font-size:medium;font-weight:bold",
                                        "font-size:large",   "font-size:x-large"};
    // Serves positions 0 to 5; headings and unknown positions give an empty text, which leaves the
    // size rule in the style sheet without content.
    return position >= 0 && position < 6 ? QLatin1String(sizes[position]) : QString();
}

QString headingElement(int position)
{
    // Position 6 gives h1 and position 11 gives h6. The range starts where textSizeCss ends, so a
    // position is either a heading or a class size.
    return position >= 6 && position < 12 ? QStringLiteral("h%1").arg(position - 5)
                                          : QStringLiteral("p");
}

// The result of one decoding job. A null picture in thumb means the decode failed or was stopped,
// and jpeg stays empty for the preview, which writes no thumbnail files.
struct Cell
{
    platform::pictures::Thumbnail thumb;
    QByteArray jpeg;
};

// The files handed to the writers at one time, and the largest file copied through them.
constexpr size_t MaxQueuedWrites = 16;
// Bounds the memory held by waiting copies: 16 of them at 64 MB come to 1 GB.
constexpr qint64 MaxQueuedCopy = 64 * 1024 * 1024;

// The outcome of one queued write; an empty message means that it succeeded.
struct Failure
{
    QString message;
    PageWriter::Icon icon = PageWriter::Icon::None;
};

// The writers of the files: each file is written whole and put in place with a sync to disk,
// which is slow one at a time; several at once keep the disk busy while the pages are built.
QThreadPool &writers()
{
    static platform::workers::Pool pool(4);
    return pool.threads();
}

} // namespace

QString PageWriter::settleIndexName(const QString &fileName)
{
    // The extension is compared in lower case but the name is returned as typed, so Album.HTM
    // stays as it is, while album.php and album both become album.html.
    const QString extension = extensionOf(fileName).toLower();
    if (extension == QLatin1String(".htm") || extension == QLatin1String(".shtml") ||
        extension == QLatin1String(".html"))
        return fileName;
    return baseName(fileName) + QStringLiteral(".html");
}

QString PageWriter::indexPageName(const QString &firstName, int page)
{
    if (page <= 1)
        return firstName;
    // For index.html page 3 is index3.html. The name is worked out anew wherever it is needed, so
    // nameFiles, the links and the writing agree without a stored list.
    return baseName(firstName) + QString::number(page) + extensionOf(firstName);
}

PageWriter::PageWriter(PageOptions options, QStringList images, QString indexPath, QString appPath,
                       ProgressSink &sink)
    : options_(std::move(options)), images_(std::move(images)), indexPath_(std::move(indexPath)),
      appPath_(std::move(appPath)), sink_(sink)
{}

QString PageWriter::caption() const
{
    if (indexPath_.isEmpty())
        return Title + QStringLiteral(" - [Building Preview]");
    return Title + QStringLiteral(" - [Building ") + options_.PageName.left(35) +
           QStringLiteral("...]");
}

// The total has to match the calls of step in Write::run: one per copied graphic, one per
// thumbnail cell and one per image page. Ten images with a logo and no badge give 21. The preview
// copies nothing and shows one page at most.
int PageWriter::stepCount() const
{
    if (indexPath_.isEmpty())
        return int(std::min<qsizetype>(images_.size(), options_.thumbsPerPage()));
    int graphics = options_.CreatedWith && options_.CreatedWithLogo ? 1 : 0;
    for (const QString *field : {&options_.LogoFile, &options_.HeadTexture, &options_.EmailGraphic,
                                 &options_.HomeGraphic, &options_.FullBackTexture})
        if (!field->isEmpty())
            ++graphics;
    return int(images_.size()) * 2 + graphics;
}

namespace {

// One write: the names of every file, the thumbnails as they come, the pages as text.
class Write
{
public:
    // Keeps references to the arguments instead of copies, so they must outlive the object. The
    // addresses of the fields in o also serve as keys of graphicName.
    Write(const PageOptions &o, const QStringList &images, const QString &indexPath,
          const QString &appPath, ProgressSink &sink, PageWriter::Result &result)
        : o(o), images(images), appPath(appPath), sink(sink), result(result),
          preview(indexPath.isEmpty())
    {
        if (preview) {
            folder = appPath;
            firstIndex = PreviewPage;
        } else {
            folder = folderOf(indexPath);
            firstIndex = PageWriter::settleIndexName(GetFileNamePart(indexPath));
        }
        // Filled in before any work, so the path is there after a failed or cancelled write too.
        result.indexPath = folder + firstIndex;
    }

    // Covers the early returns of run as well: decodes that have not begun see the raised stop and
    // give back an empty Cell.
    ~Write() { stop.raise(); }

    bool run(int maximum);

private:
    // Names ---------------------------------------------------------------------------------
    QString claim(const QString &wanted)
    {
        // Names are compared in upper case because Windows takes Photo.JPG and photo.jpg for the
        // same file. A second photo.jpg becomes photo-2.jpg and a third photo-3.jpg.
        QString name = wanted;
        for (int n = 2; taken.contains(name.toUpper()); ++n)
            name = baseName(wanted) + QStringLiteral("-%1").arg(n) + extensionOf(wanted);
        taken.insert(name.toUpper());
        return name;
    }
    void nameFiles();

    // Steps ---------------------------------------------------------------------------------
    bool step()
    {
        ++done;
        // With no steps at all the share is 1, which avoids a division by zero.
        const double share = maximum > 0 ? double(done) / maximum : 1.0;
        sink.step(done, rt::Format(share, QStringLiteral("Percent")));
        if (sink.cancelled()) {
            result.cancelled = true;
            return false;
        }
        return true;
    }
    bool fail(const QString &text, PageWriter::Icon icon)
    {
        // The false it returns lets a caller report and leave in one statement.
        result.message = text;
        result.icon = icon;
        return false;
    }
    bool copy(const QString &source, const QString &target);
    bool copyGraphics();
    bool writePage(const QString &name, const QString &html);
    // Hands a whole file to the writers; false (with the message, which names `shownPath` or
    // else `path`) when it cannot even be created there.
    bool queueFile(const QString &path, QByteArray bytes, const QString &createText,
                   const QString &writeText, PageWriter::Icon icon,
                   const QString &shownPath = QString());

public:
    // Takes the outcome of the files written so far (all of them, waiting, with `all`); false
    // when one failed, which then is the write's failure unless it already has one.
    bool collectWrites(bool all);

private:
    // Thumbnails, decoded ahead on the pool and taken in list order ------------------------
    void submit(int index);
    bool takeCell(int index, Cell &cell);

    // Markup --------------------------------------------------------------------------------
    QString head(const QString &title, bool index) const;
    QString styles(bool index) const;
    QString header(bool index) const;
    QString footer() const;
    QString graphic(const QString &name, const QString &alt) const;
    QString indexPage(int page, int pages, const QString &cells, const QString &stats) const;
    QString imagePage(int index) const;
    QString statistics();

    const PageOptions &o;
    const QStringList &images;
    const QString &appPath;
    ProgressSink &sink;
    PageWriter::Result &result;
    const bool preview;

    QString folder;
    QString firstIndex;
    int maximum = 0;
    int done = 0;
    int perPage = 1;
    int pageCount = 1;

    // The names given out so far, in upper case. Index names go in directly and the others through
    // claim, all before a file is written.
    QSet<QString> taken;
    QStringList copyName, thumbName, pageName;
    QList<bool> inPlace; // the image already lies in the destination folder under its name
    // Keyed by the address of the option field, or of ProgramLogo for the badge. The values are
    // links, already percent-encoded, so whoever needs the file name has to decode them. A graphic
    // that is not used has no entry.
    QHash<const QString *, QString> graphicName;
    // An entry stays invalid until the size of its image is known, and the pages then leave the
    // size out.
    QList<QSize> shownSize;

    platform::pictures::JobStop stop;
    // Holds the decodes in the order of the images, with the next one to be taken in front.
    std::deque<QFuture<Cell>> pending;
    std::deque<QFuture<Failure>> writes;
    int nextSubmit = 0;
};

void Write::nameFiles()
{
    const int pages = pageCount;
    // Index names are reserved first because indexPageName makes them without asking claim. An
    // image index.jpg in an album index.html therefore gets the page index-2.html and does not
    // overwrite the index.
    for (int page = 1; page <= pages; ++page)
        taken.insert(PageWriter::indexPageName(firstIndex, page).toUpper());
    const qsizetype n = images.size();
    copyName.resize(n);
    thumbName.resize(n);
    pageName.resize(n);
    inPlace.fill(false, n);
    // Images that already lie in the destination keep their names first: a copy of another
    // image of the same name must not land on them.
    for (qsizetype i = 0; i < n; ++i) {
        const QString name = GetFileNamePart(images[i]);
        if (!preview && folderOf(images[i]).compare(folder, Qt::CaseInsensitive) == 0 &&
            !taken.contains(name.toUpper())) {
            // The name was just found free, so claim returns it unchanged and the file can stay
            // where it is.
            copyName[i] = claim(name);
            inPlace[i] = true;
        }
    }
    // An empty name marks the images that the first pass did not settle.
    for (qsizetype i = 0; i < n; ++i)
        if (copyName[i].isEmpty())
            copyName[i] = claim(GetFileNamePart(images[i]));
    const QString pageExtension = extensionOf(firstIndex);
    for (qsizetype i = 0; i < n; ++i) {
        // Thumbnail and page names come from the settled copy name, so they stay distinct for
        // images of one name. With ThumbChar "_" photo.png gets _photo.jpg and photo.html; a
        // photo.jpg after it gets _photo-2.jpg and photo-2.html.
        if (!o.NoThumbs)
            thumbName[i] = claim(o.ThumbChar + baseName(copyName[i]) + QStringLiteral(".jpg"));
        pageName[i] = claim(baseName(copyName[i]) + pageExtension);
    }
    // Graphics come after the images, so in a clash the image keeps its name and the logo is the
    // one that gets a number.
    for (const QString *field :
         {&o.LogoFile, &o.HeadTexture, &o.EmailGraphic, &o.HomeGraphic, &o.FullBackTexture}) {
        if (field->isEmpty())
            continue;
        graphicName[field] = preview ? fileUrl(*field) : href(claim(GetFileNamePart(*field)));
    }
    if (o.CreatedWith && o.CreatedWithLogo)
        graphicName[&ProgramLogo] =
            preview ? fileUrl(appPath + ProgramLogo) : href(claim(ProgramLogo));
}

bool Write::copy(const QString &source, const QString &target)
{
    // The same file reached by two names is not copied onto itself: that would empty it.
    const QString from = platform::toHost(source);
    const QString to = platform::toHost(target);
    if (!from.isEmpty() && from == to)
        return true;
    const QString text = QStringLiteral("Unable to copy the following file:");
    // The file is read here and written by the writers, beside the pages: the photos were just
    // read for their thumbnails, so the reading costs little and the writing runs in parallel.
    QByteArray bytes;
    // Reads one byte more than the limit to tell the cases apart: a file of exactly 64 MB arrives
    // whole and is queued, a longer one exceeds the limit and goes to FileCopy below.
    const win::DWORD error = platform::files::readHead(source, MaxQueuedCopy + 1, bytes);
    if (error == win::ERROR_SUCCESS && bytes.size() <= MaxQueuedCopy)
        return queueFile(target, std::move(bytes), text, text, PageWriter::Icon::Exclamation,
                         source);
    if (error != win::ERROR_SUCCESS)
        return fail(text + CrLf2 + source + CrLf2 + rt::errorText(rt::errorFromWin(error)) +
                        QStringLiteral("..."),
                    PageWriter::Icon::Exclamation);
    // A file too large to hold in memory is copied the plain way.
    const rt::Error copied = rt::FileCopy(source, target);
    if (!copied.failed())
        return true;
    return fail(text + CrLf2 + source + CrLf2 + copied.description() + QStringLiteral("..."),
                PageWriter::Icon::Exclamation);
}

bool Write::copyGraphics()
{
    if (preview)
        return true;
    sink.setPageLabel(firstIndex);
    const auto one = [&](const QString &source, const QString &name) {
        sink.setImageLabel(GetFileNamePart(source));
        // The name comes in as a link, so it is decoded to get the file name: my%20logo.gif is
        // copied to my logo.gif. The step counts after a successful copy, in line with stepCount.
        return copy(source, folder + QUrl::fromPercentEncoding(name.toLatin1())) && step();
    };
    if (o.CreatedWith && o.CreatedWithLogo &&
        !one(appPath + ProgramLogo, graphicName.value(&ProgramLogo)))
        return false;
    for (const QString *field :
         {&o.LogoFile, &o.HeadTexture, &o.EmailGraphic, &o.HomeGraphic, &o.FullBackTexture}) {
        if (!field->isEmpty() && !one(*field, graphicName.value(field)))
            return false;
    }
    sink.setImageLabel(QString());
    return true;
}

bool Write::queueFile(const QString &path, QByteArray bytes, const QString &createText,
                      const QString &writeText, PageWriter::Icon icon, const QString &shownPath)
{
    // For a copy the message names the source, the file the user knows, and not the target.
    const QString shown = shownPath.isEmpty() ? path : shownPath;
    QString host;
    // The target is resolved on the calling thread, so a path that cannot be used is reported at
    // once with createText; trouble while writing comes later, through a Failure with writeText.
    if (const int error = rt::resolveWholeFile(path, host))
        return fail(createText + CrLf2 + shown + CrLf2 + rt::errorText(error) +
                        QStringLiteral("..."),
                    icon);
    // Files wait for the writers in a short queue, so that the photos read for copying never
    // pile up in memory.
    while (writes.size() >= MaxQueuedWrites) {
        // Once the oldest write has finished, collectWrites removes at least that one, so the loop
        // gets on.
        writes.front().waitForFinished();
        if (!collectWrites(false))
            return false;
    }
    // The job captures its own values and nothing of this object, so it does not depend on what
    // the calling thread does meanwhile.
    writes.push_back(QtConcurrent::run(
        &writers(), [host, bytes = std::move(bytes), path = shown, writeText, icon]() -> Failure {
            const int error = rt::writeResolvedFile(host, bytes);
            if (error == 0)
                return {};
            return {writeText + CrLf2 + path + CrLf2 + rt::errorText(error) + QStringLiteral("..."),
                    icon};
        }));
    // This also gathers earlier writes, so false can mean that another file failed and not the one
    // just queued.
    return collectWrites(false);
}

bool Write::collectWrites(bool all)
{
    bool sound = true;
    // Looks at the front only, so a finished write behind a slow one waits its turn. Outcomes are
    // thus taken in the order of queueing, and the first failure in that order gives the message.
    while (!writes.empty() && (all || writes.front().isFinished())) {
        const Failure failure = writes.front().result();
        writes.pop_front();
        if (failure.message.isEmpty())
            continue;
        sound = false;
        if (result.message.isEmpty()) {
            result.message = failure.message;
            result.icon = failure.icon;
        }
        // With all set the loop goes on past a failure, because the remaining writes must finish
        // too before the result is handed over.
        if (!all)
            break;
    }
    return sound;
}

bool Write::writePage(const QString &name, const QString &html)
{
    const QString path = folder + name;
    const bool queued = queueFile(
        path, platform::textfile::encode(html),
        preview ? QStringLiteral("Unable to create a temporary HTML file:")
                : QStringLiteral("Unable to create the specified HTML file:"),
        preview ? QStringLiteral("There was a problem while writing to the temporary HTML file:")
                : QStringLiteral("There was a problem while writing to the specified HTML file:"),
        PageWriter::Icon::Critical);
    // The page is listed as soon as it is queued, which can be before it is on disk; the final
    // collectWrites settles whether it got there.
    if (queued)
        result.pages << path;
    return queued;
}

void Write::submit(int index)
{
    const QSize box(o.thumbWidth(), o.thumbHeight());
    // A thumbnail that fills its box whatever the picture's shape is decoded larger and then
    // stretched, so that neither side is blown up from a few pixels.
    const QSize bound = o.Aspect ? box : box * 4;
    // Take a box of 100 by 100 and a picture of 4000 by 1000. Fitted to the box it would have 25
    // rows to stretch to 100; fitted to 400 by 400 it has 100 rows already.
    platform::pictures::ThumbnailJob job = platform::pictures::thumbnailJob(
        images[index], bound, platform::pictures::Depth::Usual, stop);
    // The options are copied to locals so that the job does not reach into this object, which can
    // be gone while a decode is still running.
    const bool aspect = o.Aspect;
    const bool encode = !preview;
    const int quality = o.Quality;
    pending.push_back(QtConcurrent::run(
        &decoders(), [job = std::move(job), stop = stop, aspect, encode, quality, box]() {
            Cell cell;
            // Jobs still waiting when the write ends give up here before they read a file.
            if (stop.raised())
                return cell;
            cell.thumb = job();
            if (cell.thumb.picture.isNull())
                return cell;
            // A stretch is skipped when the picture already has the size of the box.
            if (!aspect && cell.thumb.picture.size() != box)
                cell.thumb.picture =
                    cell.thumb.picture.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (encode)
                cell.jpeg = encodeJpeg(cell.thumb.picture, quality);
            return cell;
        }));
}

bool Write::takeCell(int index, Cell &cell)
{
    // Enough decodes in flight to keep every core busy, few enough that a cancel wastes little.
    const int ahead = std::max(2, decoders().maxThreadCount() * 2);
    // With 8 threads the first call queues images 0 to 15 and each later call adds one more until
    // the list ends. The front of pending belongs to index only if the calls come once per image
    // in rising order, as run makes them.
    while (nextSubmit < images.size() && nextSubmit < index + ahead)
        submit(nextSubmit++);
    // A large picture can take seconds to decode: Cancel, pressed meanwhile, ends the write at
    // once without it, as do the progress window's unload and the program's end, and the
    // decodes still running are given no more of their files.
    if (!forms::waitForJob(sink.progressWindow(), pending.front(),
                           [this] { return sink.cancelled(); })) {
        // A cancel and a failed decode both return false; run tells them apart by this flag and
        // shows no message for a cancel.
        result.cancelled = true;
        stop.raise();
        return false;
    }
    cell = pending.front().result();
    pending.pop_front();
    return !cell.thumb.picture.isNull();
}

QString Write::styles(bool index) const
{
    const QString back = css(index ? o.HeadBack : o.FullBack);
    const QString text = css(index ? o.HeadText : o.FullText);
    const QString *texture = index ? &o.HeadTexture : &o.FullBackTexture;
    QString s = QStringLiteral("body{background-color:%1;color:%2;").arg(back, text);
    // Whether there is a texture is asked of graphicName, which holds the link as the page needs
    // it, while the option holds a path on this machine. A double quote in the link is
    // percent-encoded and cannot end the url text.
    if (graphicName.contains(texture))
        s += QStringLiteral("background-image:url(\"%1\");").arg(graphicName.value(texture));
    s += QStringLiteral("font-family:sans-serif;text-align:center}\r\n");
    s += QStringLiteral("a:link{color:%1}a:visited{color:%2}a:active{color:%3}\r\n")
             .arg(css(o.LinkColor), css(o.VLinkColor), css(o.ALinkColor));
    s += QStringLiteral(".size{%1}\r\n").arg(textSizeCss(index ? o.FontSize : o.FullFontSize));
    s += QStringLiteral("table.thumbs{margin:0 auto;border-collapse:separate;border-spacing:8px}"
                        "\r\ntd{text-align:center;vertical-align:top}\r\n");
    s += QStringLiteral("img{border:0}\r\n");
    if (!index) {
        // A photo larger than the window shrinks to fit both its width and its height, so the
        // photo and the links under it are seen together: the view fills the window's height,
        // the header, facts and links take what they need, and the photo gets the rest.
        s += QStringLiteral(
            "body{margin:0}\r\n.view{display:flex;flex-direction:column;height:100vh;"
            "box-sizing:border-box;padding:8px}\r\n.view>main{flex:1 1 0;min-height:0;"
            "display:flex;flex-direction:column}\r\n.photo{flex:1 1 0;min-height:8em;"
            "margin:0}\r\nimg.full{display:block;margin:0 auto;box-sizing:border-box;"
            "max-width:100%;max-height:100%;width:auto;height:auto}\r\n");
    }
    // The border takes the text colour of the same page, so it follows the colour options without
    // one of its own.
    if (o.ThumBorder)
        s += QStringLiteral("img.thumb{border:%1px solid %2}\r\n").arg(o.thumbBorder()).arg(text);
    if (o.FullBorder)
        s += QStringLiteral("img.full{border:%1px solid %2}\r\n").arg(o.fullBorder()).arg(text);
    s += QStringLiteral("nav,footer{margin:1em}\r\n");
    return s;
}

QString Write::head(const QString &title, bool index) const
{
    QString h = QStringLiteral("<!DOCTYPE html>\r\n");
    // Takes the first word only, so a text such as en English gives en. An empty word, or one with
    // characters NameText refuses, leaves the attribute out.
    const QString language = o.MetaLanguage.section(u' ', 0, 0);
    if (!language.isEmpty() && IsTextAllowed(language, NameText))
        h += QStringLiteral("<html lang=\"%1\">\r\n").arg(escapeHtml(language));
    else
        h += QStringLiteral("<html>\r\n");
    // Every character beyond ASCII is written as a reference, so the page holds only ASCII and
    // reads right under the character set the user names as well as under UTF-8.
    QString charset = o.MetaCharset.trimmed();
    // The value lands inside an attribute, so a name with quotes, brackets or blanks gives way to
    // utf-8, as does the entry "other".
    if (charset.isEmpty() || charset.compare(QLatin1String("other"), Qt::CaseInsensitive) == 0 ||
        !IsTextAllowed(charset, NameText))
        charset = QStringLiteral("utf-8");
    h += QStringLiteral("<head>\r\n<meta charset=\"%1\">\r\n").arg(escapeHtml(charset));
    h += QStringLiteral("<title>%1</title>\r\n").arg(escapeHtml(title));
    h += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                        "\r\n<meta name=\"generator\" content=\"%1\">\r\n")
             .arg(Title);
    // Line breaks and runs of blanks become single blanks, so a text of several lines fits one
    // attribute. A blank value writes no tag.
    const auto meta = [&h](const char *name, const QString &value) {
        if (!value.trimmed().isEmpty())
            h += QStringLiteral("<meta name=\"%1\" content=\"%2\">\r\n")
                     .arg(QLatin1String(name), escapeHtml(value.simplified()));
    };
    meta("description", o.Description);
    meta("keywords", o.Keywords);
    meta("author", o.AuthorName);
    meta("dcterms.rights", o.AuthorCopyright);
    if (index) {
        // The record names each graphic as it lies in the album, never by its source folder;
        // the preview's graphics stay where they are, so its record names only their files.
        QHash<const QString *, QString> albumNames;
        // An album link is decoded to the plain file name here, because recordOptions encodes it
        // again. The entry of ProgramLogo goes along but is not looked up, as its key is no option
        // field.
        for (auto it = graphicName.cbegin(); it != graphicName.cend(); ++it)
            albumNames[it.key()] = preview ? GetFileNamePart(*it.key())
                                           : QUrl::fromPercentEncoding(it.value().toLatin1());
        h += recordOptions(o, albumNames);
    }
    h += QStringLiteral("<style>\r\n") + styles(index) + QStringLiteral("</style>\r\n</head>\r\n");
    return h;
}

QString Write::graphic(const QString &name, const QString &alt) const
{
    // A file address in the preview can still hold an ampersand after percent-encoding, so the
    // link is escaped as well.
    return QStringLiteral("<img src=\"%1\" alt=\"%2\">").arg(escapeHtml(name), escapeHtml(alt));
}

QString Write::header(bool index) const
{
    QString h = QStringLiteral("<header>\r\n");
    if (graphicName.contains(&o.LogoFile))
        h += QStringLiteral("<p>") +
             graphic(graphicName.value(&o.LogoFile), QStringLiteral("Logo")) +
             QStringLiteral("</p>\r\n");
    const QString element = headingElement(index ? o.FontSize : o.FullFontSize);
    // Both texts go into one arg call, which fills the places together; in two calls a page name
    // that holds %1 or %2 could be filled in itself.
    if (!o.PageName.isEmpty())
        h += QStringLiteral("<%1 class=\"size\">%2</%1>\r\n").arg(element, escapeHtml(o.PageName));
    if (!o.HeaderHTML.isEmpty())
        h += QStringLiteral("<div>") + asciiMarkup(o.HeaderHTML) + QStringLiteral("</div>\r\n");
    return h + QStringLiteral("</header>\r\n");
}

QString Write::footer() const
{
    QString f = QStringLiteral("<footer>\r\n");
    if (!o.Email.isEmpty()) {
        const QString label = graphicName.contains(&o.EmailGraphic)
                                  ? graphic(graphicName.value(&o.EmailGraphic), o.Email)
                                  : escapeHtml(o.Email);
        f += QStringLiteral("<p><a href=\"mailto:%1\">%2</a></p>\r\n")
                 .arg(escapeHtml(o.Email), label);
    }
    if (!o.HomeURL.isEmpty()) {
        const QString label =
            graphicName.contains(&o.HomeGraphic)
                ? graphic(graphicName.value(&o.HomeGraphic), QStringLiteral("Home Page"))
                : QStringLiteral("Home Page");
        f += QStringLiteral("<p><a href=\"%1\">%2</a></p>\r\n").arg(escapeHtml(o.HomeURL), label);
    }
    if (!o.FooterHTML.isEmpty())
        f += QStringLiteral("<div>") + asciiMarkup(o.FooterHTML) + QStringLiteral("</div>\r\n");
    if (o.CreatedWith) {
        QString label = QStringLiteral("Created with Pictavo");
        if (graphicName.contains(&ProgramLogo))
            label =
                graphic(graphicName.value(&ProgramLogo), label) + QStringLiteral("<br>") + label;
        f += QStringLiteral("<p><a href=\"%1\">%2</a></p>\r\n").arg(ProductSite, label);
    }
    return f + QStringLiteral("</footer>\r\n");
}

QString Write::statistics()
{
    sink.setPageLabel(QStringLiteral("Calculating image statistics..."));
    qint64 total = 0;
    // Adds up the source files, not the copies, which may still be in the queue.
    for (const QString &image : images)
        total += rt::FileLen(image);
    return QStringLiteral("<p>Images: %1<br>Total size of images: %2<br>Pages: %3</p>\r\n")
        .arg(rt::Format(double(images.size()), QStringLiteral("###,##0")), sizeText(total))
        .arg(pageCount);
}

QString Write::indexPage(int page, int pages, const QString &cells, const QString &stats) const
{
    QString html = head(o.PageName, true) + QStringLiteral("<body>\r\n") + header(true) +
                   QStringLiteral("<main>\r\n") + cells;
    if (pages > 1) {
        html += QStringLiteral("<nav>");
        // The links use indexPageName, as nameFiles and run do, so they match the files without a
        // look at the disk. Page 1 gets no Previous and the last page no Next.
        if (page > 1)
            html += QStringLiteral("<a href=\"%1\">Previous</a> ")
                        .arg(href(PageWriter::indexPageName(firstIndex, page - 1)));
        for (int p = 1; p <= pages; ++p) {
            if (p == page)
                html += QStringLiteral("<strong>%1</strong> ").arg(p);
            else
                html += QStringLiteral("<a href=\"%1\">%2</a> ")
                            .arg(href(PageWriter::indexPageName(firstIndex, p)))
                            .arg(p);
        }
        if (page < pages)
            html += QStringLiteral("<a href=\"%1\">Next</a>")
                        .arg(href(PageWriter::indexPageName(firstIndex, page + 1)));
        html += QStringLiteral("</nav>\r\n");
    }
    html += QStringLiteral("</main>\r\n") + footer();
    // The last end tag is searched because the user's header or footer markup can hold the same
    // tag earlier in the page.
    if (!stats.isEmpty())
        html.insert(html.lastIndexOf(QStringLiteral("</footer>")), stats);
    return html + QStringLiteral("</body>\r\n</html>\r\n");
}

QString Write::imagePage(int i) const
{
    const QString name = copyName[i];
    QString html =
        head(o.PageName.isEmpty() ? name : o.PageName + QStringLiteral(" - ") + name, false) +
        QStringLiteral("<body>\r\n");
    html += QStringLiteral("<div class=\"view\">\r\n");
    if (o.FullHeader)
        html += header(false);
    html += QStringLiteral("<main>\r\n");
    QString size;
    // The size is known from the decode or, without thumbnails, from the start of the file; when
    // neither gave one, the attributes are left out and the browser takes the picture's own.
    if (shownSize[i].isValid())
        size = QStringLiteral(" width=\"%1\" height=\"%2\"")
                   .arg(shownSize[i].width())
                   .arg(shownSize[i].height());
    html +=
        QStringLiteral("<p class=\"photo\"><img class=\"full\" src=\"%1\" alt=\"%2\"%3></p>\r\n")
            .arg(href(name), escapeHtml(name), size);
    QStringList facts;
    if (o.FullShowFile)
        facts << escapeHtml(name);
    // Measured at the source, because the copy in the album can still be waiting for the writers.
    if (o.FullFileSize)
        facts << sizeText(rt::FileLen(images[i]));
    if (o.FullShowXY && shownSize[i].isValid())
        facts << dimensionText(shownSize[i]);
    if (!facts.isEmpty())
        html += QStringLiteral("<p class=\"size\">") + facts.join(QStringLiteral("<br>")) +
                QStringLiteral("</p>\r\n");
    QStringList links;
    if (o.FullLinkNext && i + 1 < images.size())
        links << QStringLiteral("<a href=\"%1\">Next Image</a>").arg(href(pageName[i + 1]));
    // Whole division finds the index page: with 12 thumbnails a page, i = 24 gives 24 / 12 + 1 =
    // 3, the page that shows the image.
    if (o.FullLinkBack)
        links << QStringLiteral("<a href=\"%1\">Back to Thumbnails</a>")
                     .arg(href(PageWriter::indexPageName(firstIndex, i / perPage + 1)));
    if (o.FullLinkHome && !o.HomeURL.isEmpty())
        links << QStringLiteral("<a href=\"%1\">Home Page</a>").arg(escapeHtml(o.HomeURL));
    if (!links.isEmpty())
        html += QStringLiteral("<nav>") + links.join(QStringLiteral(" | ")) +
                QStringLiteral("</nav>\r\n");
    html += QStringLiteral("</main>\r\n</div>\r\n");
    if (o.FullFooter)
        html += footer();
    return html + QStringLiteral("</body>\r\n</html>\r\n");
}

bool Write::run(int steps)
{
    maximum = steps;
    // At least 1, since the page counts here and in imagePage divide by it.
    perPage = std::max(1, o.thumbsPerPage());
    const int n = int(images.size());
    // Rounds up: 25 images at 12 a page give (25 + 11) / 12 = 3 pages. An album without images
    // still gets its one index page.
    pageCount = preview ? 1 : std::max(1, (n + perPage - 1) / perPage);
    // Needs firstIndex and pageCount, and must come before any page is built, because pages link
    // to names of files written later.
    nameFiles();
    shownSize.fill(QSize(), n);

    if (!copyGraphics())
        return false;

    // Keeps the preview to the images of one page, the number stepCount announced.
    const int cellsWritten = preview ? std::min(n, perPage) : n;
    QString stats;
    for (int page = 1; page <= pageCount; ++page) {
        const QString indexName = PageWriter::indexPageName(firstIndex, page);
        sink.setPageLabel(indexName);
        const int first = (page - 1) * perPage;
        const int last = std::min(cellsWritten, first + perPage);
        QString cells;
        for (int i = first; i < last; ++i) {
            // With 4 cells in a row the cells 0, 4 and 8 of a page begin rows; the first of them
            // opens the table, the others close the row before.
            if ((i - first) % o.thumbsWide() == 0)
                cells += (i == first ? QStringLiteral("<table class=\"thumbs\">\r\n<tr>")
                                     : QStringLiteral("</tr>\r\n<tr>"));
            const QString shownName = o.HideExtension ? baseName(copyName[i]) : copyName[i];
            // A preview has no image pages, so its thumbnails link straight to the image file.
            // That address needs escaping, while href already gives a text fit for an attribute.
            const QString target = preview ? escapeHtml(fileUrl(images[i])) : href(pageName[i]);
            cells += QStringLiteral("<td>");
            if (o.NoThumbs) {
                sink.setImageLabel(copyName[i]);
                cells += QStringLiteral("<a href=\"%1\">%2</a>").arg(target, escapeHtml(shownName));
            } else {
                sink.setImageLabel(preview ? copyName[i] : thumbName[i]);
                Cell cell;
                if (!takeCell(i, cell)) {
                    if (result.cancelled)
                        return false;
                    return fail(QStringLiteral("Unable to create a thumbnail of the following "
                                               "file:") +
                                    CrLf2 + images[i],
                                PageWriter::Icon::Exclamation);
                }
                // Kept for the second pass: imagePage needs the size long after this cell is gone.
                shownSize[i] = cell.thumb.sourceSize;
                // The preview shows the original itself at the thumbnail's width and height, so no
                // picture file has to be written; an album replaces this with its thumbnail.
                QString source = target;
                if (!preview) {
                    if (cell.jpeg.isEmpty())
                        return fail(QStringLiteral("Unable to create a thumbnail of the following "
                                                   "file:") +
                                        CrLf2 + images[i],
                                    PageWriter::Icon::Exclamation);
                    const QString thumbText =
                        QStringLiteral("Unable to create a thumbnail of the following file:") +
                        CrLf2 + images[i];
                    // Moves out the JPEG bytes only; the picture in the cell is still needed below
                    // for the width and height.
                    if (!queueFile(folder + thumbName[i], std::move(cell.jpeg), thumbText,
                                   thumbText, PageWriter::Icon::Exclamation))
                        return false;
                    source = href(thumbName[i]);
                }
                const QSize size = cell.thumb.picture.size();
                cells += QStringLiteral("<a href=\"%1\"><img class=\"thumb\" src=\"%2\" "
                                        "width=\"%3\" height=\"%4\" alt=\"%5\"></a>")
                             .arg(target, source)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(escapeHtml(copyName[i]));
                QStringList facts;
                if (o.ThumShowFile)
                    facts << escapeHtml(shownName);
                if (o.ThumbSize)
                    facts << sizeText(rt::FileLen(images[i]));
                if (o.ThumbShowXY && shownSize[i].isValid())
                    facts << dimensionText(shownSize[i]);
                if (!facts.isEmpty())
                    cells += QStringLiteral("<br>") + facts.join(QStringLiteral("<br>"));
            }
            cells += QStringLiteral("</td>");
            if (!step())
                return false;
        }
        // Without images no table was opened on this page, so there is none to close.
        if (last > first)
            cells += QStringLiteral("</tr>\r\n</table>\r\n");
        if (o.IncludeStats && page == 1 && !preview)
            stats = statistics();
        // The label is set again because statistics has replaced it with its own text.
        sink.setPageLabel(indexName);
        // The page is written after its cells, since the markup needs the real thumbnail sizes.
        if (!writePage(indexName, indexPage(page, pageCount, cells, page == 1 ? stats : QString())))
            return false;
    }
    sink.setImageLabel(QString());
    if (preview)
        return true;

    for (int i = 0; i < n; ++i) {
        sink.setPageLabel(pageName[i]);
        sink.setImageLabel(copyName[i]);
        // Without thumbnails nothing was decoded, so the size is taken from the first 1048576
        // bytes of the file. If they cannot be read, the entry stays invalid and the page shows no
        // size.
        if (o.NoThumbs && o.FullShowXY) {
            QByteArray head;
            if (platform::files::readHead(images[i], 1 << 20, head) == win::ERROR_SUCCESS)
                shownSize[i] = platform::pictures::shownSize(head);
        }
        // An image already in the album folder is its own copy. The others are queued before their
        // page, and the loop stops at the first failure.
        if (!inPlace[i] && !copy(images[i], folder + copyName[i]))
            return false;
        if (!writePage(pageName[i], imagePage(i)))
            return false;
        if (!step())
            return false;
    }
    sink.setImageLabel(QString());
    return true;
}

} // namespace

PageWriter::Result PageWriter::run()
{
    Result result;
    const int steps = stepCount();
    sink_.begin(caption(), steps);
    Write write(options_, images_, indexPath_, appPath_, sink_, result);
    // The answer is kept aside so that collectWrites can stand first in the test below. The other
    // way round, a failed or cancelled run would skip the wait for files still being written.
    const bool written = write.run(steps);
    // Every file handed to the writers is on disk (or has failed) before the caller hears.
    result.written = write.collectWrites(true) && written;
    return result;
}

qint16 CreateWebPage(const PageOptions &options, const QStringList &images,
                     const QString &indexPath, const QString &appPath, ProgressSink &sink,
                     PageWriter::Result *result)
{
    PageWriter writer(options, images, indexPath, appPath, sink);
    PageWriter::Result outcome = writer.run();
    // A cancelled write and a failed one both give 0; a caller that must tell them apart passes
    // result and looks at its cancelled flag and message.
    const qint16 answer = outcome.written ? -1 : 0;
    if (result)
        *result = std::move(outcome);
    return answer;
}

} // namespace Pagemint
