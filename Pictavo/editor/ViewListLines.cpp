/*
 * Builds list items that carry their own path string, and reads a path back by checking the item's
 * type number before the cast, with the display text as the fallback.
 */
#include "ViewListLines.h"

#include <QListWidget>
#include <QListWidgetItem>

namespace ViewListLines {

namespace {

class Line : public QListWidgetItem
{
public:
    static constexpr int Type = QListWidgetItem::UserType + 1;

    explicit Line(const QString &path) : QListWidgetItem(path, nullptr, Type), m_path(path) {}

    const QString &path() const { return m_path; }

    // The base class stores the value first and the path is then read back from it, so setText()
    // on a line keeps the two equal.
    void setData(int role, const QVariant &value) override
    {
        QListWidgetItem::setData(role, value);
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            m_path = QListWidgetItem::data(Qt::DisplayRole).toString();
    }

    QListWidgetItem *clone() const override { return new Line(*this); }

private:
    QString m_path;
};

} // namespace

void insert(QListWidget &list, const QStringList &paths, int place)
{
    if (place < 0 || place > list.count())
        place = list.count();
    for (const QString &path : paths)
        list.insertItem(place++, new Line(path));
}

void replaceAll(QListWidget &list, const QStringList &paths)
{
    list.clear();
    insert(list, paths);
}

// The result refers to the line or to `scratch`, so use it before either changes.
const QString &path(const QListWidget &list, int i, QString &scratch)
{
    const QListWidgetItem *item = list.item(i);
    if (item && item->type() == Line::Type)
        return static_cast<const Line *>(item)->path();
    scratch = item ? item->text() : QString();
    return scratch;
}

} // namespace ViewListLines
