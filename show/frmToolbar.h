#pragma once

// The floating "Navigator" toolbar of the full-screen show. Its label lblDescription shows the
// current slide's description; a click on it opens the slide description editor over the slide
// show editor. The show library cannot reach the main program's editor, so the main program
// installs the routine the click runs (descriptionEditor).

#include "Hook.h"

#include <QWidget>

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

    // The routine a click on the description runs, installed by the slide show editor while it
    // is loaded. Optional: a show started from the command line or by the screen saver has no
    // editor behind it, and there the click does nothing.
    inline static platform::Hook<void()> descriptionEditor{platform::HookPolicy::Optional,
                                                           "frmToolbar::descriptionEditor"};
};
