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
    const QString letter = caption.trimmed().left(1).toString().toUpper();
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

} // namespace forms
