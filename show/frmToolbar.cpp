#include "frmToolbar.h"

#include "Twips.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

std::function<void()> &descriptionEditor()
{
    static std::function<void()> editor;
    return editor;
}

} // namespace

frmToolbar::frmToolbar()
{
    setObjectName(QStringLiteral("frmToolbar"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Navigator"));
    resize(forms::pixelsFromTwips(6000), forms::pixelsFromTwips(900));

    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    lblDescription->setCursor(Qt::PointingHandCursor);
    forms::moveInTwips(*lblDescription, 60, 480, 5880, 375);
    lblDescription->installEventFilter(this);
    showDescription(QString());
}

void frmToolbar::showDescription(const QString &description)
{
    lblDescription->setText(description.isEmpty() ? NoDescription : description);
    lblDescription->setToolTip(lblDescription->text());
}

void frmToolbar::lblDescription_Click()
{
    // A copy: the editor ends the show, and with it possibly whatever installed the routine.
    const std::function<void()> editor = descriptionEditor();
    if (editor)
        editor();
}

void frmToolbar::setDescriptionEditor(std::function<void()> editor)
{
    descriptionEditor() = std::move(editor);
}

void frmToolbar::reset()
{
    descriptionEditor() = nullptr;
}

bool frmToolbar::eventFilter(QObject *watched, QEvent *event)
{
    // A click is the left button let go over the label it went down on.
    if (watched == lblDescription && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            lblDescription->rect().contains(mouse->position().toPoint())) {
            lblDescription_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
