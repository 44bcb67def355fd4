/*
 * Shifts each entry right by its level times a fixed pixel width, then leaves the drawing to the
 * standard delegate.
 */
#include "IndentDelegate.h"

#include <algorithm>

namespace forms::detail {

IndentDelegate::IndentDelegate(int levelRole, int pixelsPerLevel, QObject *parent)
    : QStyledItemDelegate(parent), m_levelRole(levelRole), m_pixelsPerLevel(pixelsPerLevel)
{}

void IndentDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    QStyleOptionViewItem shifted(option);
    shifted.rect.setLeft(option.rect.left() + indent(index));
    QStyledItemDelegate::paint(painter, shifted, index);
}

QSize IndentDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Widened by the same shift as in paint(), or indented texts could be cut off.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
}

int IndentDelegate::indent(const QModelIndex &index) const
{
    // Level 2 at 10 pixels gives 20; an entry without the role gives 0.
    return std::max(0, index.data(m_levelRole).toInt()) * m_pixelsPerLevel;
}

} // namespace forms::detail
