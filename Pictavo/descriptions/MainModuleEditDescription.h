#pragma once

// Description editing from the show toolbar: a click on the slide description of a show that
// the slide show editor started leaves the show and opens the slide description editor over
// the slide show editor, on the show's first slide.

namespace MainModule {

// Ends the running show and shows frmDescription modally on the first slide of the editor's
// View List. Does nothing for a show that was not started from the editor, or while another
// operation holds the hourglass.
void EditSlideDescription();

} // namespace MainModule
