#include "Transitions.h"

#include "PictureBox.h"

namespace Transitions {

bool SkipTransition = false;
bool AbortTransition = false;

void ShowTransition(qint16 number, forms::PictureBox &source, forms::PictureBox &destination)
{
    Q_UNUSED(number);
    SkipTransition = false;
    if (AbortTransition)
        return;
    // The effects come later: for now the new picture is shown at once.
    destination.setPicture(source.Image());
    source.setPicture(QImage());
}

const QStringList &TransitionNames()
{
    static const QStringList names;
    return names;
}

} // namespace Transitions
