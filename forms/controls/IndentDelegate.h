#pragma once

// Draws the entries of a list indented by their level, which each entry holds in a data role
// (a level below 0 counts as 0): the folder list's chain and the image combo's open list.

#include <QStyledItemDelegate>

namespace forms::detail {

class IndentDelegate : public QStyledItemDelegate
{
public:
    IndentDelegate(int levelRole, int pixelsPerLevel, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int indent(const QModelIndex &index) const;

    int m_levelRole;
    int m_pixelsPerLevel;
};

} // namespace forms::detail
