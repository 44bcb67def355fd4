#include "Help.h"

#include "Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace forms {

namespace {

constexpr char contextProperty[] = "HelpContextID";
constexpr char fileProperty[] = "HelpFile";

HelpHandler handler;
QString programHelpFile;

// F1 arrives as a key press only when no menu or shortcut of the window claimed it, so a menu
// entry bound to F1 keeps working, as menu accelerators come first on Windows.
// A help key held down opens its page once: the key guard takes its repeats (KeyPreview.h).
class HelpKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 ||
            (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier)
            return false;
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        return showHelp(widget->window()->property(fileProperty).toString(),
                        currentHelpContext(widget));
    }
};

QPointer<HelpKeyFilter> installedFilter;

} // namespace

void setHelpHandler(HelpHandler newHandler)
{
    handler = std::move(newHandler);
}

void setHelpFile(const QString &helpFile)
{
    programHelpFile = helpFile;
}

QString helpFile()
{
    return programHelpFile;
}

bool showHelp(const QString &file, int contextId)
{
    const QString chosen = file.isEmpty() ? programHelpFile : file;
    if (!handler || chosen.isEmpty() || contextId == 0)
        return false;
    try {
        handler(chosen, contextId);
    } catch (...) {
        // A failing help call leaves the program as it was; the help engine reports its own
        // failures.
    }
    return true;
}

void setHelpContextId(QWidget &widget, int contextId)
{
    widget.setProperty(contextProperty, contextId);
}

int helpContextId(const QWidget &widget)
{
    return widget.property(contextProperty).toInt();
}

int currentHelpContext(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (const int id = helpContextId(*widget))
            return id;
        if (widget->isWindow())
            break;
    }
    return 0;
}

namespace detail {

void installHelpKey()
{
    installApplicationFilter(installedFilter);
}

void resetHelp()
{
    handler = nullptr;
    programHelpFile.clear();
}

void setWindowHelpFile(QWidget &window, const QString &helpFile)
{
    window.setProperty(fileProperty, helpFile);
}

} // namespace detail

} // namespace forms
