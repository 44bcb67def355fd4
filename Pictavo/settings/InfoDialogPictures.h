#pragma once

// The pictures that the About box, the system information dialog, the tip of the day and the
// settings dialogs share: the product logo card behind the About box, the pale watermark of the
// tip panel, and the picture buttons Close, Help and Next. They are drawn here or taken from the
// desktop's icon theme, with the caption beside the picture, so that no button is ever blank.

#include <QPixmap>
#include <QString>

class QPushButton;

namespace InfoDialogPictures {

// The logo card: the product's name on a white card, `width` by `height` pixels.
QPixmap logoCard(int width, int height);
// The pale logo behind a tip, on white.
QPixmap watermark(int width, int height);

// Picture buttons: the word and its picture.
void closeButton(QPushButton &button);
void helpButton(QPushButton &button);
void nextButton(QPushButton &button);

} // namespace InfoDialogPictures
