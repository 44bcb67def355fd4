#pragma once

// The tabbed dialog control: a row of tabs over a frame, each tab with a page of controls.
// Tabs are numbered from 0. A page covers the whole control, so a control placed on a page
// keeps its position in the control's own coordinates, tab row included, as the programs'
// layouts compute it:
//
//     SSTab1 = new TabControl(this, 3);
//     SSTab1->setTabCaption(0, "&Browse");
//     auto *Dir1 = new DirListBox(SSTab1->page(0));
//     moveInTwips(*Dir1, 240, 840, 3000, 2000);
//     connect(SSTab1, &TabControl::Click, this, &LoadSlideFile::SSTab1_Click);
//
// Only the current tab's page is shown. A disabled tab (and its page) cannot be chosen with
// the mouse, the arrow keys, Ctrl+Tab, Ctrl+Page Up/Down or its access key; code can still
// make it the current tab. Click comes after every change of the current tab, by the user or
// by code, with the tab that was current before.

#include <QString>
#include <QWidget>

#include <vector>

class QTabBar;

namespace forms {

class TabControl : public QWidget
{
    Q_OBJECT

public:
    // Three tabs unless told otherwise, as the control is designed.
    explicit TabControl(QWidget *parent = nullptr, int tabs = 3);
    ~TabControl() override;

    int tabs() const { return static_cast<int>(m_pages.size()); }
    // Adds or removes tabs at the end (at least one stays). New tabs are captioned "Tab n".
    void setTabs(int count);

    // The current tab; setting an unknown number, or the current one, does nothing.
    int tab() const;
    void setTab(int index);

    QString tabCaption(int index) const;
    void setTabCaption(int index, const QString &caption);
    // The current tab's caption, as the control's own Caption.
    QString caption() const { return tabCaption(tab()); }

    bool tabEnabled(int index) const;
    void setTabEnabled(int index, bool enabled);
    // Hiding the current tab makes the next shown tab current (with its Click).
    bool tabVisible(int index) const;
    void setTabVisible(int index, bool visible);

    QString tabToolTipText(int index) const;
    void setTabToolTipText(int index, const QString &text);

    // The page of a tab, the container of its controls (nullptr for an unknown number).
    QWidget *page(int index) const;

    // The height of the tab row, in twips, as the tab height of the control.
    int tabHeight() const;

    // The tab bar itself, for a test to click.
    QTabBar *tabBar() const { return m_bar; }

Q_SIGNALS:
    void Click(int previousTab);
    // The mouse over the control (outside its pages' controls): the runtime's button and
    // shift codes and the position in twips.
    void MouseMove(int button, int shift, double x, double y);
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool validIndex(int index) const { return index >= 0 && index < tabs(); }
    void addPage();
    void placeChildren();
    void showCurrentPage();
    void stepTab(int direction);
    void currentChanged(int index);

    QTabBar *m_bar = nullptr;
    std::vector<QWidget *> m_pages; // children of the control
    int m_current = 0;
};

} // namespace forms
