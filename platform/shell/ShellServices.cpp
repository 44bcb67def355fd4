/*
 * Implements three Windows shell calls on a freedesktop-style desktop: opening a file or address,
 * deleting files, and keeping the list of recently used documents. The entry points in namespace
 * win take Windows paths, which are turned into host paths before the file system is asked about
 * them. Opening sorts its argument into address, folder, document or program and ends in start.
 * Deleting checks its sources, asks through the installed handler, then trashes or removes them
 * one by one. The recent list is parsed into a tree, changed by a callback and written back. The
 * confirm handler is the only state held in memory between calls.
 */
#include "ShellServices.h"

#include "Drives.h"
#include "Files.h"
#include "Process.h"
#include "TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cerrno>
#include <vector>

namespace platform::shell {

namespace {

struct ShellState
{
    // Empty until setConfirmHandler is called; while it is empty, deleteFiles goes ahead without
    // asking.
    std::function<bool(const DeleteConfirmation &)> confirm;
};

ShellState &state()
{
    // Built on first use, so a handler can be installed even before this file's own globals are
    // set up.
    static ShellState s;
    return s;
}

// Opening.

bool isWebAddress(const QString &file)
{
    // Strict parsing refuses malformed input instead of repairing it, so a string that is only
    // nearly an address falls through to the tests that follow in ShellExecute.
    const QUrl url(file, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"ftp" || scheme == u"mailto";
}

// "x:" with more than one letter before the colon names a protocol, not a drive.
bool hasOtherScheme(const QString &file)
{
    // A colon at index 1 follows a drive letter and -1 means there is none, so both fail the first
    // test: C:\a gives 1, ldap:x gives 4. A slash or backslash before the colon puts it inside a
    // path, as in docs\a:b, where it names no protocol.
    const qsizetype colon = file.indexOf(u':');
    return colon > 1 && !file.left(colon).contains(u'\\') && !file.left(colon).contains(u'/');
}

// Folds a launch error into the small SE_ERR_ codes that callers of ShellExecute test for. An
// error without a case of its own is reported as file not found.
qintptr shellResultOf(win::DWORD error)
{
    switch (error) {
    case win::ERROR_PATH_NOT_FOUND:
    case win::ERROR_DIRECTORY:
        return win::SE_ERR_PNF;
    case win::ERROR_ACCESS_DENIED:
        return win::SE_ERR_ACCESSDENIED;
    case win::ERROR_BAD_EXE_FORMAT:
        return win::SE_ERR_BAD_FORMAT;
    default:
        return win::SE_ERR_FNF;
    }
}

// throughOpener only changes how a failure is reported: the document itself may well exist, so a
// missing opener must not be reported as a missing file.
qintptr start(const process::LaunchRequest &request, bool throughOpener)
{
    win::DWORD error = win::ERROR_SUCCESS;
    const qint64 pid = process::launch(request, error);
    if (pid == 0) {
        // No opener installed: nothing on this desktop opens documents.
        return throughOpener ? win::SE_ERR_NOASSOC : shellResultOf(error);
    }
    // Callers get no pid back, so nobody could release it later.
    process::release(pid);
    // ShellExecute signals success by a value above 32; the SE_ERR_ codes lie below that.
    return 42;
}

qintptr startProgram(const QString &file, const QString &parameters, const QString &directory,
                     int showCommand)
{
    process::LaunchRequest request;
    win::DWORD error = win::ERROR_SUCCESS;
    // The quotes keep a program name with blanks in one piece: C:\My Tools\a.exe with /q becomes
    // "C:\My Tools\a.exe" /q.
    const QString line = u'"' + file + QStringLiteral("\" ") + parameters;
    if (!process::resolveCommandLine(line, directory, request, error))
        return shellResultOf(error);
    // Set after resolving, because that is the step that fills in the request.
    request.showCommand = showCommand;
    // The command line may resolve to the opener itself, and a failed start then means a missing
    // association. The request with empty arguments is built just to learn the opener's program.
    return start(request, request.program == process::openerRequest({}, {}).program);
}

// Deleting.

QString fileNamePart(const QString &windowsPath)
{
    QString path = windowsPath;
    while (path.endsWith(u'\\'))
        path.chop(1);
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

// Windows keeps a recycle bin on local fixed disks only.
bool hasRecycleBin(const QString &windowsPath)
{
    // The first character is taken unchecked, so the path must not be empty; paths that passed
    // checkSources are longer than three characters. A drive that is not found counts as having no
    // bin.
    const Drive *drive = drives::find(windowsPath.at(0));
    return drive && drive->type == win::DRIVE_FIXED;
}

DeleteConfirmation confirmationFor(const QStringList &paths, bool toRecycleBin, bool folder)
{
    DeleteConfirmation question;
    question.paths = paths;
    question.toRecycleBin = toRecycleBin;
    // Needs at least one path; deleteFiles gets here only after checkSources has refused an empty
    // list.
    const QString name = u'\'' + fileNamePart(paths.first()) + u'\'';
    // Several paths take precedence over the folder flag, which describes just the first of them.
    if (paths.size() > 1) {
        question.title = QStringLiteral("Confirm Multiple File Delete");
        question.text = toRecycleBin
                            ? QStringLiteral("Are you sure you want to send these %1 items to "
                                             "the Recycle Bin?")
                                  .arg(paths.size())
                            : QStringLiteral("Are you sure you want to delete these %1 items?")
                                  .arg(paths.size());
    } else if (folder) {
        question.title = QStringLiteral("Confirm Folder Delete");
        question.text = toRecycleBin ? QStringLiteral("Are you sure you want to remove the "
                                                      "folder %1 and move all its contents to "
                                                      "the Recycle Bin?")
                                           .arg(name)
                                     : QStringLiteral("Are you sure you want to remove the "
                                                      "folder %1 and all its contents?")
                                           .arg(name);
    } else {
        question.title = QStringLiteral("Confirm File Delete");
        question.text =
            toRecycleBin
                ? QStringLiteral("Are you sure you want to send %1 to the Recycle Bin?").arg(name)
                : QStringLiteral("Are you sure you want to delete %1?").arg(name);
    }
    return question;
}

bool deleteForGood(const QString &host)
{
    const QFileInfo info(host);
    // A link goes, never what it points to.
    if (info.isDir() && !info.isSymLink())
        return QDir(host).removeRecursively();
    // Plain files, links to folders and dangling links all end here.
    return QFile::remove(host);
}

// The user's own trash, as the desktops share it: $XDG_DATA_HOME/Trash, made
// when it is missing. A file goes there by a rename with its .trashinfo record beside it; a
// file on another file system cannot, and is not copied: the caller deletes it instead. No
// trash is ever made on the file's own disk, which could put it inside the folder being
// cleaned.
QString trashInfoValue(const QString &host)
{
    // Slashes are left alone so that the value still reads as a path: /home/a b becomes
    // /home/a%20b.
    return QString::fromLatin1(QUrl::toPercentEncoding(host, "/"));
}

// When this returns false the file is still where it was, so deleteFiles can fall back on
// deleteForGood.
bool moveToUserTrash(const QString &host)
{
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/Trash");
    const QString filesFolder = trash + QStringLiteral("/files");
    const QString info = trash + QStringLiteral("/info");
    for (const QString &folder : {trash, filesFolder, info}) {
        if (!QDir().mkpath(folder))
            return false;
        // Applied on each call, so folders that already existed are narrowed to the owner as well.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // absoluteFilePath does not resolve links, so a link is moved as itself and its own location
    // is recorded.
    const QString absolute = QFileInfo(host).absoluteFilePath();
    const QString name = QFileInfo(absolute).fileName();
    const QString stem = QFileInfo(name).completeBaseName();
    const QString suffix = QFileInfo(name).suffix();
    // From the second try on, the number goes before the last suffix: report.tar.gz becomes
    // "report.tar 2.gz". A name like .profile has an empty stem, so the number follows the whole
    // name: ".profile 2". After 9999 taken names the file counts as not movable.
    for (int n = 1; n < 10000; ++n) {
        QString candidate = name;
        if (n > 1)
            candidate = (stem.isEmpty() ? name : stem) + u' ' + QString::number(n) +
                        (stem.isEmpty() || suffix.isEmpty() ? QString() : u'.' + suffix);
        // The record is made first, exclusively: it claims the name against other programs.
        QFile record(info + u'/' + candidate + QStringLiteral(".trashinfo"));
        if (!record.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // An existing record means the name is taken, so the next number is tried. Any other
            // failure, such as a folder that cannot be written, would repeat for every name and
            // ends the search.
            if (record.exists())
                continue;
            return false;
        }
        // The first 19 characters are yyyy-MM-ddTHH:mm:ss, which cuts off whatever might follow
        // the seconds. The time is local, as the trash record format expects.
        const QByteArray text =
            "[Trash Info]\nPath=" + trashInfoValue(absolute).toUtf8() + "\nDeletionDate=" +
            QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toLatin1() + '\n';
        const bool written = record.write(text) == text.size();
        record.close();
        // An incomplete record must not stand for a trashed file, so the rename is skipped and -1
        // is handled like any error other than EEXIST.
        const int error =
            written ? files::renameHostNoReplace(absolute, filesFolder + u'/' + candidate) : -1;
        if (error == 0)
            return true;
        // No file arrived under this name, so the claim is withdrawn. EEXIST here means that the
        // files folder holds the name without a record for it, and the next number may still be
        // free.
        record.remove();
        if (error != EEXIST)
            return false;
    }
    return false;
}

// Asked for a single source, after its move to the trash has failed.
DeleteConfirmation nukeConfirmation(const QString &windowsPath)
{
    DeleteConfirmation question;
    question.paths = {windowsPath};
    question.title = QStringLiteral("Confirm File Delete");
    question.text = QStringLiteral("'%1' cannot be moved to the Recycle Bin. Do you want to "
                                   "delete it permanently?")
                        .arg(fileNamePart(windowsPath));
    return question;
}

// Both spellings of one path: the Windows one serves the drive lookup and the questions, the host
// one the file system.
struct Source
{
    QString windows;
    QString host;
};

// The sources of a delete, all checked before anything is touched.
win::DWORD checkSources(const QStringList &from, std::vector<Source> &sources)
{
    if (from.isEmpty())
        return win::ERROR_INVALID_PARAMETER;
    // An error may leave earlier paths in sources; deleteFiles then returns without using them, so
    // one bad entry stops the whole operation.
    for (const QString &path : from) {
        // An empty entry would name the current folder: never delete on a slip.
        if (path.trimmed().isEmpty())
            return win::ERROR_INVALID_PARAMETER;
        const QString full = fullWindowsPath(path);
        if (full.isEmpty())
            return win::ERROR_PATH_NOT_FOUND;
        // Three characters or fewer leave room for no more than a drive root such as C:\, which is
        // refused.
        if (full.size() <= 3)
            return win::ERROR_ACCESS_DENIED;
        const QString host = toHost(full);
        const QFileInfo info(host);
        // exists follows links, so a dangling link looks absent to it; the isSymLink test keeps
        // such a link deletable.
        if (host.isEmpty() || (!info.exists() && !info.isSymLink())) {
            // Cuts just after the last backslash: C:\a\b.txt gives C:\a\. If that folder exists,
            // only the file is missing; otherwise the path is wrong.
            const QString folder = full.left(full.lastIndexOf(u'\\') + 1);
            return QFileInfo(toHost(folder)).isDir() ? win::ERROR_FILE_NOT_FOUND
                                                     : win::ERROR_PATH_NOT_FOUND;
        }
        sources.push_back({full, host});
    }
    return win::ERROR_SUCCESS;
}

int deleteFiles(win::SHFILEOPSTRUCT &operation)
{
    std::vector<Source> sources;
    if (const win::DWORD error = checkSources(operation.pFrom, sources))
        return int(error);
    const bool allowUndo = operation.fFlags & win::FOF_ALLOWUNDO;
    // The question may promise the Recycle Bin only when the drive of each source has one. With
    // one file on a fixed disk and one elsewhere it speaks of deleting, though the first file is
    // still offered to the trash below.
    bool allToBin = allowUndo;
    QStringList paths;
    for (const Source &source : sources) {
        allToBin = allToBin && hasRecycleBin(source.windows);
        paths << source.windows;
    }
    if (!(operation.fFlags & win::FOF_NOCONFIRMATION)) {
        const bool folder = QFileInfo(sources.front().host).isDir();
        const DeleteConfirmation question = confirmationFor(paths, allToBin, folder);
        if (state().confirm && !state().confirm(question)) {
            // Nothing has been touched yet, so refusing here leaves all sources in place.
            operation.fAnyOperationsAborted = win::TRUE_;
            return int(win::ERROR_CANCELLED);
        }
    }
    win::DWORD firstError = win::ERROR_SUCCESS;
    // A source that fails does not stop the others; the first failure decides the result.
    for (const Source &source : sources) {
        const bool toBin = allowUndo && hasRecycleBin(source.windows);
        bool done = toBin && moveToUserTrash(source.host);
        // What cannot go to the trash is deleted, as on a drive without a recycle bin; where
        // the operation asks first, it asks again, since the file will not come back.
        if (!done) {
            // A source that was never meant for the bin gets no second question, because the first
            // one already spoke of deleting.
            const bool ask =
                toBin && !(operation.fFlags & win::FOF_NOCONFIRMATION) && state().confirm;
            if (!ask || state().confirm(nukeConfirmation(source.windows)))
                done = deleteForGood(source.host);
        }
        if (!done && firstError == win::ERROR_SUCCESS)
            firstError = win::ERROR_ACCESS_DENIED;
    }
    return int(firstError);
}

// The recently used documents: a small tree of the XML file, kept whole so that whatever
// other applications wrote into it goes back unchanged.

const QString bookmarkNamespace =
    QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString mimeNamespace =
    QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
// Marks the metadata block that is read and written here; blocks of other owners are passed over.
const QString freedesktopOwner = QStringLiteral("http://freedesktop.org");

// One type serves all kinds of node, and kind tells which fields count: an instruction uses name
// and text, an element everything but text, the rest text alone. Children are held by value, so a
// pointer to a node is good only until the vector that holds it grows or is replaced.
struct XmlNode
{
    enum class Kind { Element, Text, CData, Comment, Instruction };
    Kind kind = Kind::Element;
    QString name; // as written, with its prefix
    QString namespaceUri;
    QString localName;
    QList<std::pair<QString, QString>> attributes; // namespace declarations included
    QString text;                                  // text, comment, or instruction data
    std::vector<XmlNode> children;

    // Compares the name as written, prefix included. A missing attribute gives a null string,
    // which callers cannot tell from an empty value by isEmpty.
    QString attribute(const QString &key) const
    {
        for (const auto &[name, value] : attributes) {
            if (name == key)
                return value;
        }
        return {};
    }
    // Replaces the value in place, so the order of the attributes is kept and a name is not added
    // twice.
    void setAttribute(const QString &key, const QString &value)
    {
        for (auto &[name, old] : attributes) {
            if (name == key) {
                old = value;
                return;
            }
        }
        attributes.append({key, value});
    }
    // Searches direct children only, by namespace and not by prefix, since each program may pick
    // its own prefix. The first match wins, and null means there is none.
    XmlNode *child(const QString &uri, const QString &local,
                   const std::function<bool(const XmlNode &)> &match = {})
    {
        for (XmlNode &node : children) {
            if (node.kind == Kind::Element && node.namespaceUri == uri && node.localName == local &&
                (!match || match(node)))
                return &node;
        }
        return nullptr;
    }
};

struct XmlDocument
{
    QString dtd;
    XmlNode top; // holds the root element and what stands around it
};

bool parseXml(const QByteArray &bytes, XmlDocument &document)
{
    QXmlStreamReader reader(bytes);
    // The innermost open element is at the back and the top node at the front. The pointers stay
    // good because a children vector grows only while its owner is at the back, when none of its
    // elements is open.
    std::vector<XmlNode *> open{&document.top};
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        XmlNode node;
        switch (token) {
        case QXmlStreamReader::StartElement: {
            node.name = reader.qualifiedName().toString();
            node.namespaceUri = reader.namespaceUri().toString();
            node.localName = reader.name().toString();
            // The reader reports namespace declarations apart from the attributes. Here they
            // become ordinary attributes, xmlns for the default one and xmlns:mime for a prefix,
            // so that writeNode puts them back and prefixFor can search them.
            const QXmlStreamNamespaceDeclarations declarations = reader.namespaceDeclarations();
            for (const QXmlStreamNamespaceDeclaration &declaration : declarations) {
                const QString prefix = declaration.prefix().toString();
                node.attributes.append(
                    {prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix,
                     declaration.namespaceUri().toString()});
            }
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes)
                node.attributes.append(
                    {attribute.qualifiedName().toString(), attribute.value().toString()});
            open.back()->children.push_back(std::move(node));
            // Must point to the stored element, since the contents of node have just been moved
            // away.
            open.push_back(&open.back()->children.back());
            // Goes on with the loop and skips the push_back below the switch, which is for nodes
            // that are never opened.
            continue;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            continue;
        case QXmlStreamReader::Characters:
            if (open.size() == 1)
                continue; // blanks between the declaration and the root
            node.kind = reader.isCDATA() ? XmlNode::Kind::CData : XmlNode::Kind::Text;
            node.text = reader.text().toString();
            break;
        case QXmlStreamReader::Comment:
            node.kind = XmlNode::Kind::Comment;
            node.text = reader.text().toString();
            break;
        case QXmlStreamReader::ProcessingInstruction:
            node.kind = XmlNode::Kind::Instruction;
            node.name = reader.processingInstructionTarget().toString();
            node.text = reader.processingInstructionData().toString();
            break;
        case QXmlStreamReader::DTD:
            document.dtd = reader.text().toString();
            continue;
        default:
            continue;
        }
        open.back()->children.push_back(std::move(node));
    }
    // An error also ends the loop, so the tree may be cut short; on false the caller must discard
    // it.
    return !reader.hasError();
}

void writeNode(QXmlStreamWriter &writer, const XmlNode &node)
{
    switch (node.kind) {
    case XmlNode::Kind::Element:
        // The name goes out with its original prefix and the declarations follow as attributes, so
        // the writer has no prefix to make up.
        writer.writeStartElement(node.name);
        for (const auto &[name, value] : node.attributes)
            writer.writeAttribute(name, value);
        for (const XmlNode &child : node.children)
            writeNode(writer, child);
        writer.writeEndElement();
        break;
    case XmlNode::Kind::Text:
        writer.writeCharacters(node.text);
        break;
    case XmlNode::Kind::CData:
        writer.writeCDATA(node.text);
        break;
    case XmlNode::Kind::Comment:
        writer.writeComment(node.text);
        break;
    case XmlNode::Kind::Instruction:
        writer.writeProcessingInstruction(node.name, node.text);
        break;
    }
}

QByteArray serialise(const XmlDocument &document)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument();
    if (!document.dtd.isEmpty())
        writer.writeDTD(document.dtd);
    for (const XmlNode &node : document.top.children) {
        // parseXml drops the blanks outside the root, so each top node is put on a line of its own
        // here.
        writer.writeCharacters(QStringLiteral("\n"));
        writeNode(writer, node);
    }
    writer.writeEndDocument();
    return bytes;
}

XmlNode element(const QString &uri, const QString &prefix, const QString &local)
{
    XmlNode node;
    node.namespaceUri = uri;
    node.localName = local;
    node.name = prefix.isEmpty() ? local : prefix + u':' + local;
    return node;
}

XmlNode text(const QString &content)
{
    XmlNode node;
    node.kind = XmlNode::Kind::Text;
    node.text = content;
    return node;
}

// The prefix the root binds to a namespace, declared on the root when it binds none.
QString prefixFor(XmlNode &root, const QString &uri, const QString &wanted)
{
    // Only prefixed declarations count, because a default namespace has no prefix to return. The
    // six characters of "xmlns:" are cut off: xmlns:mime gives mime.
    for (const auto &[name, value] : std::as_const(root.attributes)) {
        if (value == uri && name.startsWith(QLatin1StringView("xmlns:")))
            return name.mid(6);
    }
    root.attributes.append({QStringLiteral("xmlns:") + wanted, uri});
    return wanted;
}

QString timestamp()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

QString applicationName()
{
    return rt::App().EXEName;
}

// The command line the desktop stores for the application, quoted as a POSIX shell quotes it.
QString applicationExec()
{
    QString program =
        QFileInfo(process::programFolderHost() + u'/' + rt::App().EXEName).absoluteFilePath();
    // A single quote cannot stand inside single quotes, so it is written by closing, escaping and
    // reopening them: /opt/it's ends up as '/opt/it'\''s %u'.
    program.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + program + QStringLiteral(" %u'");
}

bool isOurApplication(const XmlNode &node)
{
    // Records are recognised by this name alone, so those written under a different EXEName count
    // as another program's.
    return node.attribute(QStringLiteral("name")) == applicationName();
}

// Walks down from bookmark through info and metadata to applications. With create set, missing
// levels are added and the result is not null; without it, null tells that a level is missing.
XmlNode *applicationsOf(XmlNode &bookmark, XmlNode &root, bool create)
{
    const QString bookmarkPrefix = prefixFor(root, bookmarkNamespace, QStringLiteral("bookmark"));
    XmlNode *info = bookmark.child(QString(), QStringLiteral("info"));
    if (!info && !create)
        return nullptr;
    if (!info) {
        bookmark.children.push_back(element(QString(), QString(), QStringLiteral("info")));
        // Taken from the vector after push_back, which may have moved the children.
        info = &bookmark.children.back();
    }
    auto ownedByFreedesktop = [](const XmlNode &node) {
        return node.attribute(QStringLiteral("owner")) == freedesktopOwner;
    };
    XmlNode *metadata = info->child(QString(), QStringLiteral("metadata"), ownedByFreedesktop);
    if (!metadata && !create)
        return nullptr;
    if (!metadata) {
        XmlNode node = element(QString(), QString(), QStringLiteral("metadata"));
        node.setAttribute(QStringLiteral("owner"), freedesktopOwner);
        info->children.push_back(std::move(node));
        metadata = &info->children.back();
    }
    XmlNode *applications = metadata->child(bookmarkNamespace, QStringLiteral("applications"));
    if (!applications && create) {
        metadata->children.push_back(
            element(bookmarkNamespace, bookmarkPrefix, QStringLiteral("applications")));
        applications = &metadata->children.back();
    }
    return applications;
}

void recordUse(XmlNode &bookmark, XmlNode &root, const QString &now)
{
    XmlNode *applications = applicationsOf(bookmark, root, true);
    if (XmlNode *ours = applications->child(bookmarkNamespace, QStringLiteral("application"),
                                            isOurApplication)) {
        // toInt gives 0 for a missing or unreadable count and qMax lifts a negative one: 7 becomes
        // 8, while -3 or no count at all becomes 1.
        const int count = ours->attribute(QStringLiteral("count")).toInt();
        ours->setAttribute(QStringLiteral("count"), QString::number(qMax(count, 0) + 1));
        ours->setAttribute(QStringLiteral("modified"), now);
        return;
    }
    const QString prefix = prefixFor(root, bookmarkNamespace, QStringLiteral("bookmark"));
    XmlNode ours = element(bookmarkNamespace, prefix, QStringLiteral("application"));
    ours.setAttribute(QStringLiteral("name"), applicationName());
    ours.setAttribute(QStringLiteral("exec"), applicationExec());
    ours.setAttribute(QStringLiteral("modified"), now);
    ours.setAttribute(QStringLiteral("count"), QStringLiteral("1"));
    applications->children.push_back(std::move(ours));
}

// Builds the entry from the inside out, moving each finished node into its parent. The result is
// not yet in the tree, but the root may already have gained the namespace declarations it needs.
XmlNode newBookmark(XmlNode &root, const QString &host, const QString &now)
{
    XmlNode bookmark = element(QString(), QString(), QStringLiteral("bookmark"));
    bookmark.setAttribute(QStringLiteral("href"),
                          QString::fromUtf8(QUrl::fromLocalFile(host).toEncoded()));
    bookmark.setAttribute(QStringLiteral("added"), now);
    bookmark.setAttribute(QStringLiteral("modified"), now);
    bookmark.setAttribute(QStringLiteral("visited"), now);
    XmlNode mime = element(mimeNamespace, prefixFor(root, mimeNamespace, QStringLiteral("mime")),
                           QStringLiteral("mime-type"));
    mime.setAttribute(QStringLiteral("type"), QMimeDatabase().mimeTypeForFile(host).name());
    XmlNode metadata = element(QString(), QString(), QStringLiteral("metadata"));
    metadata.setAttribute(QStringLiteral("owner"), freedesktopOwner);
    metadata.children.push_back(std::move(mime));
    XmlNode info = element(QString(), QString(), QStringLiteral("info"));
    info.children.push_back(std::move(metadata));
    bookmark.children.push_back(std::move(info));
    // Runs once info and metadata are in place, so applicationsOf finds them and adds its element
    // beside the MIME type instead of building a second branch.
    recordUse(bookmark, root, now);
    return bookmark;
}

bool isBookmarkOf(const XmlNode &node, const QString &host)
{
    if (node.kind != XmlNode::Kind::Element || !node.namespaceUri.isEmpty() ||
        node.localName != u"bookmark")
        return false;
    const QUrl url(node.attribute(QStringLiteral("href")));
    // The address is decoded and cleaned before comparing, so host must already be in the form
    // cleanPath gives, as SHAddToRecentDocs passes it.
    return url.isLocalFile() && QDir::cleanPath(url.toLocalFile()) == host;
}

XmlNode *rootOf(XmlDocument &document)
{
    for (XmlNode &node : document.top.children) {
        // The first element is the document's root; one with another name gives null, just as no
        // root does.
        if (node.kind == XmlNode::Kind::Element)
            return node.localName == u"xbel" ? &node : nullptr;
    }
    return nullptr;
}

bool addRecent(XmlDocument &document, const QString &host)
{
    XmlNode *root = rootOf(document);
    if (!root) {
        // Content without an xbel root belongs to some other kind of document, and returning false
        // keeps it from being overwritten. Only an empty tree, as for a file that does not exist
        // yet, is given a new root.
        if (!document.top.children.empty())
            return false;
        XmlNode xbel = element(QString(), QString(), QStringLiteral("xbel"));
        xbel.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
        document.top.children.push_back(std::move(xbel));
        root = &document.top.children.back();
    }
    const QString now = timestamp();
    for (XmlNode &node : root->children) {
        if (isBookmarkOf(node, host)) {
            node.setAttribute(QStringLiteral("modified"), now);
            node.setAttribute(QStringLiteral("visited"), now);
            // This changes the node and the root's attributes but not root->children, so the
            // loop's reference stays good.
            recordUse(node, *root, now);
            return true;
        }
    }
    XmlNode bookmark = newBookmark(*root, host, now);
    // One entry a line, as the desktop writes them.
    auto &children = root->children;
    // The old line break before the closing tag is replaced, or it would join the new one and
    // leave an empty line between the entries.
    if (!children.empty() && children.back().kind == XmlNode::Kind::Text &&
        children.back().text.trimmed().isEmpty())
        children.pop_back();
    root->children.push_back(text(QStringLiteral("\n  ")));
    root->children.push_back(std::move(bookmark));
    root->children.push_back(text(QStringLiteral("\n")));
    return true;
}

// Withdraws this program's records; an entry that only this program used goes with them.
bool clearOurRecent(XmlDocument &document)
{
    XmlNode *root = rootOf(document);
    if (!root)
        return false;
    bool changed = false;
    std::vector<XmlNode> kept;
    for (XmlNode &node : root->children) {
        // Nothing is created while clearing, so a bookmark without an applications element is kept
        // as it is.
        XmlNode *applications = node.kind == XmlNode::Kind::Element && node.localName == u"bookmark"
                                    ? applicationsOf(node, *root, false)
                                    : nullptr;
        if (applications) {
            auto &list = applications->children;
            const auto ours = std::remove_if(list.begin(), list.end(), [](const XmlNode &child) {
                return child.kind == XmlNode::Kind::Element && child.localName == u"application" &&
                       isOurApplication(child);
            });
            if (ours != list.end()) {
                list.erase(ours, list.end());
                changed = true;
                // Blanks and comments left in the list do not count as another program's use.
                const bool othersLeft =
                    std::any_of(list.begin(), list.end(), [](const XmlNode &child) {
                        return child.kind == XmlNode::Kind::Element;
                    });
                if (!othersLeft)
                    continue;
            }
        }
        // The move comes last because applications and list refer into node. An entry is dropped
        // simply by not getting here.
        kept.push_back(std::move(node));
    }
    root->children = std::move(kept);
    return changed;
}

// The callback returns whether the tree is to be written; on false the file is left alone. A file
// that does not exist reaches the callback as an empty tree.
void updateRecentDocuments(const std::function<bool(XmlDocument &)> &change)
{
    const QString file = recentDocumentsFile();
    XmlDocument document;
    if (QFileInfo::exists(file)) {
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly) || !parseXml(input.readAll(), document))
            return; // another program's list that cannot be read is never overwritten
    }
    if (!change(document))
        return;
    // Must be asked before the write, after which the file exists. A list that was already there
    // does not get its permissions set here.
    const bool fresh = !QFileInfo::exists(file);
    QDir().mkpath(QFileInfo(file).path());
    if (textfile::writeAtomically(file, serialise(document)) && fresh) {
        // The list tells what the user opened: for the user's eyes only.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace

void reset() {}

// Replaces any earlier handler; passing an empty function removes it.
void setConfirmHandler(std::function<bool(const DeleteConfirmation &)> handler)
{
    state().confirm = std::move(handler);
}

QString recentDocumentsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/recently-used.xbel");
}

} // namespace platform::shell

namespace win {

qintptr ShellExecute(HWND hwnd, const QString &operation, const QString &file,
                     const QString &parameters, const QString &directory, int showCommand)
{
    Q_UNUSED(hwnd);
    namespace process = platform::process;
    using namespace platform::shell;
    const QString verb = operation.toLower();
    // An empty verb is treated like open.
    if (!verb.isEmpty() && verb != u"open" && verb != u"explore")
        return SE_ERR_NOASSOC;
    if (file.trimmed().isEmpty())
        return SE_ERR_FNF;
    QString working;
    // Comes before any look at the file, so a bad working folder is reported even when the file is
    // an address.
    if (!process::workingFolderHost(directory, working))
        return SE_ERR_PNF;
    // Must precede hasOtherScheme, which would reject http: and mailto: too.
    if (isWebAddress(file))
        return start(process::openerRequest(file, working), true);
    if (hasOtherScheme(file))
        return SE_ERR_NOASSOC;

    const QString full = process::absolutePath(file, directory);
    const QString host = platform::toHost(full);
    if (host.isEmpty())
        return SE_ERR_PNF;
    const QFileInfo info(host);
    if (info.isDir())
        return start(process::openerRequest(host, working), true);
    // Folders were handled just above, and a file cannot be explored.
    if (verb == u"explore")
        return SE_ERR_NOASSOC;
    const bool programName = process::hasProgramExtension(file);
    // Host programs often have no extension, so an executable file without a suffix is started.
    // With a suffix the executable bit is not enough: the name must have a program extension, or
    // the file is opened as a document.
    if (info.isFile() && !programName && !(info.isExecutable() && info.suffix().isEmpty()))
        return start(process::openerRequest(host, working), true);
    // A bare name such as notepad, or a program name not found in the folder, is still passed on,
    // and resolveCommandLine decides whether it can be run. A missing report.doc goes on to the
    // errors below.
    if (info.isFile() || programName || !file.contains(u'.'))
        return startProgram(file, parameters, directory, showCommand);
    // Tells a missing file from a missing folder in the same way as checkSources does.
    const QString folder = full.left(full.lastIndexOf(u'\\') + 1);
    return QFileInfo(platform::toHost(folder)).isDir() ? SE_ERR_FNF : SE_ERR_PNF;
}

int SHFileOperation(SHFILEOPSTRUCT &operation)
{
    // Cleared before the first return, so a value left from an earlier call is not taken for an
    // abort.
    operation.fAnyOperationsAborted = FALSE_;
    if (operation.wFunc != FO_DELETE)
        return int(ERROR_INVALID_PARAMETER);
    return platform::shell::deleteFiles(operation);
}

void SHAddToRecentDocs(UINT flags, const QString &path)
{
    using namespace platform::shell;
    if (path.isNull()) {
        // The list is shared between programs, so a null path withdraws only this program's
        // records, and the file is rewritten only if there were some.
        updateRecentDocuments(clearOurRecent);
        return;
    }
    if (flags != SHARD_PATH && flags != SHARD_PATHW)
        return;
    const QString full = platform::fullWindowsPath(path);
    // Gives the form that isBookmarkOf compares with; otherwise a path spelled with extra dots or
    // slashes could be entered a second time.
    const QString host = full.isEmpty() ? QString() : QDir::cleanPath(platform::toHost(full));
    if (host.isEmpty() || !QFileInfo::exists(host))
        return;
    updateRecentDocuments([&host](XmlDocument &document) { return addRecent(document, host); });
}

} // namespace win
