#pragma once

// The runtime's Clipboard object: the system clipboard as the programs ask about it, by the
// runtime's format numbers. Bitmaps and device-independent bitmaps are both any picture the
// clipboard holds (Windows gives each as the other); metafiles are Windows and enhanced
// metafiles put there by a program that offers them by name. Needs the application object;
// without one the clipboard reads as empty and changes are ignored.

#include <QImage>
#include <QString>

namespace rt {

inline constexpr int vbCFText = 1;
inline constexpr int vbCFBitmap = 2;
inline constexpr int vbCFMetafile = 3;
inline constexpr int vbCFDIB = 8;
inline constexpr int vbCFEMetafile = 14;
inline constexpr int vbCFFiles = 15;

namespace Clipboard {

// True when the clipboard holds data of the format; false for a format number it does not
// know.
bool GetFormat(int format);

// Empties the clipboard.
void Clear();

// The picture on the clipboard (a null image when it holds none), and putting one there in
// place of what it held.
QImage GetData();
void SetData(const QImage &picture);

// The text on the clipboard (empty when it holds none), and putting text there in place of
// what it held.
QString GetText();
void SetText(const QString &text);

} // namespace Clipboard

} // namespace rt
