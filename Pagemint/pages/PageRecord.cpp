/*
 * Writes an album's options out as a run of HTML comments and reads such comments back from a
 * page's text. Both directions walk OptionKeys and let the kind of member pointer in an entry
 * decide how its value is written or checked, and both then turn to the four long texts of
 * TextRecords. The comment built by line and the pattern in readRecordedOptions describe the same
 * shape, so they have to change together. Graphics are special: a bare name goes out, and a bare
 * name coming in is joined to the album folder.
 */
#include "PageRecord.h"

#include <QRegularExpression>
#include <QUrl>

namespace Pagemint {

namespace {

const QString Prefix = QStringLiteral("<!--Pictavo Thumbnailer option ");

// The options kept in files rather than settings keys travel in the page too.
struct TextRecord
{
    const char *key;
    QString PageOptions::*field;
};

const std::array<TextRecord, 4> TextRecords = {{
    {"Description", &PageOptions::Description},
    {"Keywords", &PageOptions::Keywords},
    {"HeaderHTML", &PageOptions::HeaderHTML},
    {"FooterHTML", &PageOptions::FooterHTML},
}};

// The options that name a graphic file of the author's machine.
bool isGraphic(QString PageOptions::*field)
{
    // A graphic field missing from this list would be recorded with its whole path and read back
    // without the album folder.
    for (QString PageOptions::*graphic :
         {&PageOptions::LogoFile, &PageOptions::HeadTexture, &PageOptions::EmailGraphic,
          &PageOptions::HomeGraphic, &PageOptions::FullBackTexture})
        if (field == graphic)
            return true;
    return false;
}

bool isFullPath(const QString &path)
{
    // A leading backslash, as in a network path, or a colon in second place, as in C:\a.gif, makes
    // a full path; the size test keeps at(1) off shorter texts.
    return path.startsWith(u'\\') || (path.size() > 1 && path.at(1) == u':');
}

QString line(const char *key, const QString &value)
{
    return Prefix + QLatin1String(key) + QStringLiteral("=\"") +
           QString::fromLatin1(QUrl::toPercentEncoding(value)) + QStringLiteral("\"-->\r\n");
}

} // namespace

QString recordOptions(const PageOptions &options, const QHash<const QString *, QString> &albumNames)
{
    QString out;
    for (const OptionKey &key : OptionKeys) {
        if (auto text = std::get_if<QString PageOptions::*>(&key.field)) {
            const QString &value = options.*(*text);
            // The hash is keyed by the address of the field inside this very object, so names
            // gathered for a copy of the options would not be found.
            out += line(key.key, isGraphic(*text) ? albumNames.value(&value) : value);
        } else if (auto position = std::get_if<int PageOptions::*>(&key.field))
            out += line(key.key, QString::number(options.*(*position)));
        else if (auto check = std::get_if<bool PageOptions::*>(&key.field))
            out += line(key.key, QString::number(options.*(*check) ? 1 : 0));
    }
    for (const TextRecord &record : TextRecords)
        out += line(record.key, options.*(record.field));
    return out;
}

int readRecordedOptions(const QString &page, PageOptions &options, const QString &albumFolder)
{
    static const QRegularExpression pattern(
        QStringLiteral("<!--Pictavo Thumbnailer option ([A-Za-z]+)=\"([^\"]*)\"-->"));
    int set = 0;
    for (auto it = pattern.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString key = match.captured(1);
        const QString value = QUrl::fromPercentEncoding(match.captured(2).toLatin1());
        bool known = false;
        for (const OptionKey &option : OptionKeys) {
            if (key != QLatin1String(option.key))
                continue;
            known = true;
            bool ok = false;
            if (auto text = std::get_if<QString PageOptions::*>(&option.field)) {
                options.*(*text) = isGraphic(*text) && !value.isEmpty() && !isFullPath(value)
                                       ? albumFolder + value
                                       : value;
                ++set;
            } else if (auto position = std::get_if<int PageOptions::*>(&option.field)) {
                const int number = value.toInt(&ok);
                // A position its list does not have leaves the option, as a saved one does.
                if (ok && number >= 0 && number < option.positions) {
                    options.*(*position) = number;
                    ++set;
                }
            } else if (auto check = std::get_if<bool PageOptions::*>(&option.field)) {
                const int number = value.toInt(&ok);
                if (ok && (number == 0 || number == 1)) {
                    options.*(*check) = number == 1;
                    ++set;
                }
            }
            break;
        }
        // A known key ends here even if its value was refused.
        if (known)
            continue;
        for (const TextRecord &record : TextRecords) {
            if (key == QLatin1String(record.key)) {
                options.*(record.field) = value;
                ++set;
            }
        }
    }
    // A comment that stands twice in the page is applied and counted twice, and the later value
    // wins.
    return set;
}

} // namespace Pagemint
