#pragma once

// The status bar: a strip docked along the bottom of its form, divided into panels numbered
// from 1, each optionally keyed, with its own text, picture, tool tip, width and look.
//
//     StatusBar1 = new StatusBar(this);                      // docked at the bottom
//     StatusBar1->panels().add(0, "info", QString(), sbrText, infoPicture);
//     StatusBar1->panels().add(0, "name", "Pictavo").setAutoSize(sbrSpring);
//     StatusBar1->panel(2).setText(name);
//     StatusBar1->panel(2).setToolTipText(name);
//     connect(StatusBar1, &StatusBar::PanelClick, this, &MainViewFrm::StatusBar1_PanelClick);
//
// Widths are in twips. A time or date panel shows the clock's time or date (platform::clock)
// and is kept current. A click raises PanelClick with the panel under the pointer and then
// Click; a double click raises PanelDblClick and then DblClick. A disabled bar raises nothing.

#include <QIcon>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

class QTimer;

namespace forms {

enum SbarStyleConstants : int { sbrNormal = 0, sbrSimple = 1 };
enum PanelStyleConstants : int {
    sbrText = 0,
    sbrCaps = 1,
    sbrNum = 2,
    sbrIns = 3,
    sbrScrl = 4,
    sbrTime = 5,
    sbrDate = 6,
    sbrKana = 7,
};
enum PanelAutoSizeConstants : int { sbrNoAutoSize = 0, sbrSpring = 1, sbrContents = 2 };
enum PanelBevelConstants : int { sbrNoBevel = 0, sbrInset = 1, sbrRaised = 2 };
enum PanelAlignmentConstants : int { sbrLeft = 0, sbrCenter = 1, sbrRight = 2 };

class StatusBar;

class Panel
{
public:
    // 1440 twips, one inch: the width and minimum width of a new panel.
    static constexpr int defaultWidth = 1440;

    // A panel that belongs to no bar: what a lookup of a missing panel gives. Its setters do
    // nothing and it reads as empty.
    bool isNull() const { return m_bar == nullptr; }

    int index() const;
    QString key() const { return m_key; }
    QString text() const { return m_text; }
    void setText(const QString &text);
    // What the panel shows: its text, or the time or date for those styles.
    QString displayText() const;
    QString toolTipText() const { return m_toolTip; }
    void setToolTipText(const QString &text);
    QIcon picture() const { return m_picture; }
    void setPicture(const QIcon &picture);

    int style() const { return m_style; }
    void setStyle(int style);
    int autoSize() const { return m_autoSize; }
    void setAutoSize(int autoSize);
    int bevel() const { return m_bevel; }
    void setBevel(int bevel);
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment);

    // The width as shown (an auto-sized panel's present width), in twips.
    int width() const;
    void setWidth(int twips);
    int minWidth() const { return m_minWidth; }
    void setMinWidth(int twips);
    // The left edge within the bar, in twips.
    int left() const;

    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QVariant tag() const { return m_tag; }
    void setTag(const QVariant &tag);

private:
    friend class StatusBar;
    friend class Panels;
    Panel() = default;
    explicit Panel(StatusBar *bar) : m_bar(bar) {}
    void changed();

    StatusBar *m_bar = nullptr;
    QString m_key;
    QString m_text;
    QString m_toolTip;
    QIcon m_picture;
    QVariant m_tag;
    int m_style = sbrText;
    int m_autoSize = sbrNoAutoSize;
    int m_bevel = sbrInset;
    int m_alignment = sbrLeft;
    int m_width = defaultWidth;
    int m_minWidth = defaultWidth;
    bool m_visible = true;
    bool m_enabled = true;
    // Laid out by the bar, in pixels.
    int m_shownLeft = 0;
    int m_shownWidth = 0;
};

// The bar's panels, as its Panels collection.
class Panels
{
public:
    // Adds a panel at position `index` (1 to count + 1; 0 appends). A taken key or a position
    // out of range adds nothing and gives the null panel.
    Panel &add(int index = 0, const QString &key = QString(), const QString &text = QString(),
               int style = sbrText, const QIcon &picture = QIcon());
    int count() const;
    // By number (from 1) or by key (compared exactly); the null panel when missing.
    Panel &item(int index);
    Panel &item(const QString &key);
    Panel &item(const char *key) { return item(QString::fromUtf8(key)); }
    bool contains(const QString &key) const;
    bool remove(int index);
    bool remove(const QString &key);
    void clear();

private:
    friend class StatusBar;
    explicit Panels(StatusBar &bar) : m_bar(bar) {}
    StatusBar &m_bar;
};

class StatusBar : public QWidget
{
    Q_OBJECT

public:
    // A bar of no panels, docked at the bottom of `parent`, 21 pixels high.
    explicit StatusBar(QWidget *parent = nullptr);
    ~StatusBar() override;

    Panels &panels() { return m_panelList; }
    Panel &panel(int index) { return m_panelList.item(index); }
    Panel &panel(const QString &key) { return m_panelList.item(key); }
    Panel &panel(const char *key) { return m_panelList.item(key); }

    // sbrSimple shows one text across the whole bar in place of the panels (the QWidget's own
    // style() is another thing).
    int barStyle() const { return m_style; }
    void setBarStyle(int style);
    QString simpleText() const { return m_simpleText; }
    void setSimpleText(const QString &text);

    bool showTips() const { return m_showTips; }
    void setShowTips(bool show);

    // The panel under a point of the bar (pixels), nullptr for none.
    Panel *panelAt(const QPoint &point);

Q_SIGNALS:
    void Click();
    void DblClick();
    void PanelClick(forms::Panel *panel);
    void PanelDblClick(forms::Panel *panel);
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    friend class Panel;
    friend class Panels;

    int indexOf(const Panel &panel) const;
    void layOutPanels();
    void panelsChanged();
    int contentsWidth(const Panel &panel) const;

    Panels m_panelList;
    std::vector<std::unique_ptr<Panel>> m_panels;
    Panel m_none;
    QTimer *m_clockTimer = nullptr;
    QString m_simpleText;
    int m_style = sbrNormal;
    bool m_showTips = true;
    Panel *m_pressed = nullptr;
    bool m_pressValid = false;
};

} // namespace forms
