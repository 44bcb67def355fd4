#include "ThemeIcon.h"

#include "Process.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

namespace forms {

namespace {

// The size the toolbars draw at; a theme or SVG picture scales to any other.
constexpr int tileSize = 16;

// The last resort: the suite's picture is missing or could not be drawn (no SVG support).
QIcon letterTile(QStringView caption)
{
    QPixmap tile(tileSize, tileSize);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x33, 0x44, 0x55));
    painter.setBrush(QColor(0xdf, 0xe9, 0xf7));
    painter.drawRoundedRect(QRectF(0.5, 0.5, tileSize - 1, tileSize - 1), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    // The first character that shows: an access-key marker or an ellipsis is no picture.
    QString letter;
    for (const QChar c : caption) {
        if (!c.isSpace() && c != u'&' && c != u'.') {
            letter = QString(c).toUpper();
            break;
        }
    }
    painter.drawText(QRect(0, 0, tileSize, tileSize), Qt::AlignCenter,
                     letter.isEmpty() ? QStringLiteral("?") : letter);
    painter.end();
    return QIcon(tile);
}

} // namespace

QString ownIconsFolder()
{
    return platform::process::programFolderHost() + QStringLiteral("/icons");
}

QIcon themeIcon(const char *themeName, const char *ownName, QStringView caption)
{
    if (themeName && *themeName) {
        const QIcon themed = QIcon::fromTheme(QString::fromLatin1(themeName));
        if (!themed.isNull())
            return themed;
    }
    const QString file =
        ownIconsFolder() + u'/' + QString::fromLatin1(ownName) + QStringLiteral(".svg");
    if (QFileInfo::exists(file)) {
        // Drawn once here, so that a machine without SVG support falls through to the tile
        // rather than showing an empty button.
        const QIcon own(file);
        if (!own.pixmap(tileSize, tileSize).isNull())
            return own;
    }
    return letterTile(caption);
}

QIcon buttonPicture(const char *themeName, QStringView caption)
{
    // The suite's own picture for each role a picture button plays.
    static const struct
    {
        const char *theme;
        const char *own;
    } roles[] = {
        {"help-contents", "pictavo-help"},
        {"help-browser", "pictavo-help"},
        {"window-close", "pictavo-close"},
        {"dialog-information", "pictavo-about"},
        {"document-open", "pictavo-open"},
        {"folder-open", "pictavo-open"},
        {"folder-music", "pictavo-open"},
        {"folder-new", "pictavo-new"},
        {"zoom-in", "pictavo-find"},
        {"edit-find", "pictavo-find"},
        {"user-bookmarks", "pictavo-favorite-folder"},
        {"folder-favorites", "pictavo-favorite-folder"},
        {"go-next", "pictavo-next"},
        {"go-previous", "pictavo-previous"},
        {"list-remove", "pictavo-cross"},
        {"edit-clear", "pictavo-cross"},
        {"dialog-password", "pictavo-password"},
        {"go-first", "pictavo-first"},
        {"go-last", "pictavo-last"},
        {"audio-volume-high", "pictavo-sound"},
        {"audio-headphones", "pictavo-sound"},
        {"appointment-soon", "pictavo-clock"},
        {"color-select", "pictavo-colour"},
        {"color-select-symbolic", "pictavo-colour"},
        {"dialog-ok", "pictavo-ok"},
        {"zoom-fit-best", "pictavo-preview"},
        {"document-print-preview", "pictavo-preview"},
        {"edit-delete", "pictavo-cross"},
        {"folder-bookmark", "pictavo-favorite-folder"},
        {"folder-pictures", "pictavo-open"},
        {"media-playback-start", "pictavo-play"},
        {"open-menu", "pictavo-menu"},
        {"view-grid", "pictavo-thumbnails"},
        {"transform-move", "pictavo-move"},
        {"process-stop", "pictavo-no-timer"},
    };
    const char *own = "";
    for (const auto &role : roles) {
        if (qstrcmp(role.theme, themeName) == 0) {
            own = role.own;
            break;
        }
    }
    return themeIcon(themeName, own, caption);
}

} // namespace forms
