#include "FocusFrame.h"

#include "Application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace forms::detail {

namespace {

// Dots one pixel apart, in black or white, whichever stands out on the background: Windows
// inverts the pixels under its focus rectangle, so that it shows on any colour.
void drawDottedFrame(QPainter &painter, const QRect &rect, const QColor &background)
{
    if (rect.width() < 2 || rect.height() < 2)
        return;
    const QColor ink =
        background.isValid() && qGray(background.rgb()) < 128 ? Qt::white : Qt::black;
    QPen pen(ink, 1);
    pen.setDashPattern({1.0, 1.0});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

// The colour a brush paints with; for a texture (a window's tiled background), its average.
QColor shadeOf(const QBrush &brush)
{
    if (brush.style() == Qt::TexturePattern) {
        const QImage texture =
            brush.textureImage().isNull() ? brush.texture().toImage() : brush.textureImage();
        if (!texture.isNull())
            return texture.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .pixelColor(0, 0);
    }
    return brush.color();
}

class FocusFrameStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // The platform's style asks for the frame wherever a control that has the focus is
        // drawn (a button, a check box, a list's current line), but then leaves it out until
        // the keyboard has moved the focus in the window, or draws it too faint to see.
        if (element != PE_FrameFocusRect || !option || !painter) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The frame stands on a selected line, a list's background, or the window's.
        const QPalette::ColorRole under = option->state & State_Selected ? QPalette::Highlight
                                          : option->state & State_Item   ? QPalette::Base
                                                                         : QPalette::Window;
        drawDottedFrame(*painter, option->rect, shadeOf(option->palette.brush(under)));
        ++m_framesDrawn;
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const int before = m_framesDrawn;
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_TabBarTab && m_framesDrawn == before)
            drawTabCaptionFrame(option, painter, widget);
        // A button of the platform's style shows the focus by a tint of its outline alone.
        if (element != CE_PushButton || !option || !painter || !(option->state & State_HasFocus) ||
            m_framesDrawn != before)
            return;
        drawDottedFrame(*painter, subElementRect(SE_PushButtonFocusRect, option, widget),
                        shadeOf(option->palette.brush(QPalette::Button)));
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override
    {
        const int before = m_framesDrawn;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        // A drop-down list shows the focus on its text, as a list's line does; a box one types
        // into shows it by its caret.
        const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        if (control != CC_ComboBox || !combo || combo->editable || !painter ||
            !(combo->state & State_HasFocus) || m_framesDrawn != before)
            return;
        const QRect text = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
        drawDottedFrame(*painter, text.adjusted(1, 1, -1, -1),
                        shadeOf(combo->palette.brush(QPalette::Button)));
    }

private:
    // A tab row with the keyboard shows it around the current tab's caption, where the arrow
    // keys and Ctrl+Tab act. The platform's style draws nothing there.
    void drawTabCaptionFrame(const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
    {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (!tab || !painter || tab->text.isEmpty() || !(tab->state & State_Selected))
            return;
        const bool focused = tab->state & State_HasFocus || (widget && widget->hasFocus());
        if (!focused)
            return;
        const QRect label = subElementRect(SE_TabBarTabText, tab, widget);
        const QRect caption =
            tab->fontMetrics.boundingRect(label, Qt::AlignCenter | Qt::TextShowMnemonic, tab->text);
        // The platform's style paints a tab's face in the plain colour of the window's brush,
        // a textured one's too.
        drawDottedFrame(*painter, caption.adjusted(-3, -1, 3, 1).intersected(tab->rect),
                        tab->palette.color(QPalette::Window));
    }

    // Counts the frames drawn, so that a control whose platform style drew none gets one.
    mutable int m_framesDrawn = 0;
};

// A list or tree with the keyboard and no current line (an empty one, or one whose program took
// the current line away) draws no line, and so no frame: the frame goes on its first line, as a
// Windows list box shows it, so that the user sees where the keys go. Any item view of the
// application, the kit's lists and Qt's own alike.
class FirstLineFrame : public QObject
{
public:
    explicit FirstLineFrame(QObject *parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_painting || !watched->isWidgetType())
            return false;
        auto *lines = static_cast<QWidget *>(watched);
        auto *view = qobject_cast<QAbstractItemView *>(lines->parentWidget());
        if (!view || view->viewport() != lines || !view->hasFocus() ||
            view->currentIndex().isValid())
            return false;
        // The view paints its lines first; the frame goes on top of them.
        m_painting = true;
        QPointer<QWidget> alive(lines);
        QCoreApplication::sendEvent(lines, event);
        m_painting = false;
        if (alive)
            drawOnFirstLine(*view);
        return true;
    }

private:
    static void drawOnFirstLine(QAbstractItemView &view)
    {
        QWidget &lines = *view.viewport();
        const QAbstractItemModel *model = view.model();
        QRect line = model && model->rowCount(view.rootIndex()) > 0
                         ? view.visualRect(model->index(0, 0, view.rootIndex()))
                         : QRect();
        if (!line.isValid())
            line = QRect(0, 0, lines.width(), view.fontMetrics().height() + 2);
        line.setLeft(0);
        line.setRight(lines.width() - 1);
        QPainter painter(&lines);
        QStyleOptionFocusRect frame;
        frame.initFrom(&view);
        frame.state |= QStyle::State_Item;
        frame.rect = line;
        view.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, &view);
    }

    bool m_painting = false;
};

QPointer<FirstLineFrame> installedFirstLineFrame;

} // namespace

void installFocusFrame()
{
    if (!dynamic_cast<FocusFrameStyle *>(QApplication::style()))
        QApplication::setStyle(new FocusFrameStyle);
    installApplicationFilter(installedFirstLineFrame);
}

} // namespace forms::detail
