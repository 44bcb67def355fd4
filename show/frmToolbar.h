#pragma once

// The floating "Navigator" toolbar of the full-screen show. Its label lblDescription shows the
// current slide's description; a click on it opens the slide description editor over the slide
// show editor. The show library cannot reach the main program's editor, so the main program
// installs the routine the click runs (the slide show editor does, while it is loaded); with
// none installed the click does nothing, as in a show that has no editor behind it.

#include <QWidget>

#include <functional>

namespace forms {
class Label;
}

class frmToolbar : public QWidget
{
    Q_OBJECT

public:
    frmToolbar();

    inline static const QString NoDescription = QStringLiteral(">> No Description Available <<");

    forms::Label *lblDescription = nullptr;

    // Shows a slide's description, or the notice that it has none.
    void showDescription(const QString &description);

    void lblDescription_Click();

    // The routine a click on the description runs; an empty function takes it away.
    static void setDescriptionEditor(std::function<void()> editor);
    // Takes the installed routine away.
    static void reset();
};
