/*
 * Reads the toolbar's button order, applies a new one, and turns an order into text and back.
 * Saving runs from arrangement() through arrangementText() to the registry; restoring runs from
 * the registry through arrangeFromText() to arrange(), which rebuilds m_buttons. That vector owns
 * the buttons while the lists passed about hold raw pointers, so a list got from arrangement()
 * holds good only until the next arrange(), which may destroy separators.
 */
#include "Toolbar.h"

#include <QUrl>

#include <algorithm>

// The toolbar's arrangement as the user leaves it in the customise dialog, and its record in
// the registry.

namespace forms {

namespace {

const QString separatorToken = QStringLiteral("-");
const QString unkeyedToken = QStringLiteral("#");
const QString layoutPrefix = QStringLiteral("layout1:");

// A separator with a key is not plain: it is recorded by its key and is kept when taken off the
// toolbar.
bool isPlainSeparator(const Button &button)
{
    return button.style() == tbrSeparator && button.key().isEmpty();
}

} // namespace

std::vector<Button *> Toolbar::arrangement() const
{
    std::vector<Button *> entries;
    for (const auto &button : m_buttons) {
        if (button->m_onToolbar)
            entries.push_back(button.get());
    }
    return entries;
}

void Toolbar::arrange(const std::vector<Button *> &entries)
{
    std::vector<std::unique_ptr<Button>> order;
    for (Button *wanted : entries) {
        if (!wanted) {
            auto separator = std::unique_ptr<Button>(new Button(this));
            separator->m_style = tbrSeparator;
            order.push_back(std::move(separator));
            continue;
        }
        // Buttons already moved to the new order leave null slots, which match no wanted pointer.
        // So a button listed twice keeps its first place and the second mention is skipped.
        const auto it =
            std::find_if(m_buttons.begin(), m_buttons.end(),
                         [wanted](const auto &button) { return button.get() == wanted; });
        if (it == m_buttons.end())
            continue;
        (*it)->m_onToolbar = true;
        order.push_back(std::move(*it));
    }
    for (auto &left : m_buttons) {
        if (!left)
            continue;
        if (isPlainSeparator(*left))
            continue; // dropped with the old list
        // Kept whole rather than destroyed, so that it can be put back later; it lines up behind
        // the shown buttons.
        left->m_onToolbar = false;
        order.push_back(std::move(left));
    }
    // Plain separators left in the old list are destroyed here, and pointers to them are dead from
    // now on.
    m_buttons = std::move(order);
    for (const auto &button : m_buttons)
        refreshButton(*button);
    relayout();
}

QString Toolbar::arrangementText() const
{
    // A button with the key New, a plain separator and a button without a key give
    // "layout1:New,-,#". Percent encoding leaves "-" alone unless told otherwise, so it is asked
    // for: the key "-" becomes "%2D" and cannot pass for a separator. A comma within a key is
    // encoded too, which keeps the later split exact.
    QStringList tokens;
    for (const Button *button : arrangement()) {
        if (isPlainSeparator(*button))
            tokens << separatorToken;
        else if (button->m_key.isEmpty())
            tokens << unkeyedToken;
        else
            tokens << QString::fromLatin1(QUrl::toPercentEncoding(button->m_key, {}, "-#"));
    }
    return layoutPrefix + tokens.join(u',');
}

bool Toolbar::arrangeFromText(const QString &text)
{
    if (!text.startsWith(layoutPrefix))
        return false;
    const QString list = text.mid(layoutPrefix.size());
    // An empty list is a valid arrangement that shows no button; splitting it would give one empty
    // token instead.
    const QStringList tokens = list.isEmpty() ? QStringList() : list.split(u',');
    std::vector<Button *> entries;
    std::vector<Button *> used;
    const auto unused = [&used](Button *button) {
        return std::find(used.begin(), used.end(), button) == used.end();
    };
    for (const QString &token : tokens) {
        Button *found = nullptr;
        if (token == separatorToken || token == unkeyedToken) {
            for (const auto &button : m_buttons) {
                const bool fits = token == separatorToken
                                      ? isPlainSeparator(*button)
                                      : button->m_key.isEmpty() && !isPlainSeparator(*button);
                if (fits && unused(button.get())) {
                    found = button.get();
                    break;
                }
            }
            // An unmatched "-" goes on as nullptr, from which arrange() makes a new separator. An
            // unmatched "#" has no button to stand for and is left out.
            if (!found && token == unkeyedToken)
                continue;
        } else {
            const QString key = QUrl::fromPercentEncoding(token.toLatin1());
            // A stored arrangement may name a button this version no longer has.
            Button *button = m_buttonList.find(key);
            if (!button || !unused(button))
                continue;
            found = button;
        }
        if (found)
            used.push_back(found);
        entries.push_back(found);
    }
    arrange(entries);
    return true;
}

bool Toolbar::saveToolbar(win::HKEY root, const QString &subKey, const QString &valueName) const
{
    win::HKEY key{};
    if (win::RegCreateKeyEx(root, subKey, 0, win::KEY_WRITE, key) != win::ERROR_SUCCESS)
        return false;
    const win::LONG result = win::RegSetValueEx(key, valueName, win::REG_SZ, arrangementText());
    // Closed before the result is looked at, so a failed write leaves no open key behind.
    win::RegCloseKey(key);
    return result == win::ERROR_SUCCESS;
}

bool Toolbar::restoreToolbar(win::HKEY root, const QString &subKey, const QString &valueName)
{
    win::HKEY key{};
    if (win::RegOpenKeyEx(root, subKey, 0, win::KEY_READ, key) != win::ERROR_SUCCESS)
        return false;
    win::DWORD type = win::REG_NONE;
    QString text;
    const win::LONG result = win::RegQueryValueEx(key, valueName, type, text);
    win::RegCloseKey(key);
    if (result != win::ERROR_SUCCESS || (type != win::REG_SZ && type != win::REG_EXPAND_SZ))
        return false;
    return arrangeFromText(text);
}

} // namespace forms
