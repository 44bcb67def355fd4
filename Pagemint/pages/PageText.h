#pragma once

// The colour and text routines of the web album maker: colour texts to colour values and
// back, the tests the option checks put typed texts through, the named entities of the page
// writer, and the file name part of a path. None of them shows a message or fails.

#include <QString>

namespace Pagemint {

// A colour text to a colour value, red in the lowest byte, then green, then blue: one of the
// sixteen colour names (any case) gives its standard value; else one leading "#" is dropped
// and exactly six characters left are read as three hex pairs; anything else is black.
quint32 GetColorValue(const QString &colorText);

// Two characters as a number 0 to 255; a character that is no hex digit counts 15.
int HexPairToNumber(const QString &pair);

// A colour value (red in the lowest byte) as "#RRGGBB", upper-case.
QString ColorToHtml(quint32 color);

// Whether a typed colour is hex digits that want a "#" in front: not for an empty or blank
// text, nor one that begins with "#"; a number passes unless it has a decimal point; else
// every character must be 0 to 9 or A to F in either case.
bool IsHexColor(const QString &text);

// The classes of text the option checks allow.
enum TextClass : qint16 {
    FileNameText = 0,     // no "..", "/", "\", ":", "<", ">", quote, "=", ";", "*", ",", "?", "+"
    FileNamePathText = 1, // as 0, but "/", "\" and ":" are allowed
    AttributeText = 2,    // no "<", ">", quote
    WordText = 3,         // no punctuation at all
    EmailText = 4,        // a plain e-mail address
    NameText = 5,         // no "<", ">", quote, "=", ";", "*", ",", "?", "+" or blank
};

// Whether a text passes in its class; an empty text passes every class, and every text passes
// a class outside 0 to 5.
bool IsTextAllowed(const QString &text, qint16 textClass);

// The text with each of 27 characters (the copyright sign, the pound sign, the fractions ...)
// replaced by its named HTML entity. "&", "<", ">" and quotes stay as they are.
QString EncodeSpecialCharacters(const QString &text);

// The text after the last backslash of a path; the whole text when it has none.
QString GetFileNamePart(const QString &path);

// A user's text made safe for the place it lands in a page: the markup characters as
// references, the 27 characters as their entities and every other character beyond ASCII as a
// numeric reference, so the page reads the same in any character set it declares.
QString escapeHtml(const QString &text);

} // namespace Pagemint
