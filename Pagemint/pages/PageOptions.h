#pragma once

// The options of one web album, as the editor's option tabs show them. The editor's controls
// fill this value before anything reads it (the checks, the page writer, the settings writer)
// and take it back after the settings reader or an importer has filled it. Every field starts
// at the value the editor shows after its lists are filled, before any saved setting applies.
//
// Drop-down list options hold the list position, not the number shown: the lists below fix
// what each position means. Colour options hold the colour text as typed (a colour name or
// "#" and hex digits); the page writer turns each into a colour through GetColorValue.

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <variant>

namespace Pagemint {

struct PageOptions
{
    // Header of the index pages.
    QString PageName;                                    // PageName
    QString LogoFile;                                    // LogoFile
    QString PageFilename = QStringLiteral("index.html"); // PageFilename
    QString HeadBack = QStringLiteral("Black");          // HeadBack
    QString HeadText = QStringLiteral("White");          // HeadText
    int FontSize = 2;                                    // FontSize, a position in TextSizes
    QString HeadTexture;                                 // HeadTexture
    QString HeaderHTML;                                  // no key: PGM-HEAD.TXT

    // Footer of the index pages.
    QString Email;               // Email
    QString EmailGraphic;        // EmailGraphic
    QString HomeURL;             // HomeURL
    QString HomeGraphic;         // HomeGraphic
    bool CreatedWith = true;     // CreatedWith
    bool CreatedWithLogo = true; // CreatedWithLogo
    QString FooterHTML;          // no key: PGM-FOOT.TXT

    // Thumbnails of the index pages.
    int ThumbX = 4;             // ThumbX, position: value - 1 (1 to 50)
    int ThumbY = 4;             // ThumbY, position: value - 1 (1 to 50)
    int PixelsX = 32;           // PixelsX, position: value - 32 (32 to 320)
    int PixelsY = 24;           // PixelsY, position: value - 24 (24 to 240)
    int Quality = 8;            // Quality, a position in JpegQualities
    bool NoThumbs = false;      // NoThumbs
    bool HideExtension = false; // HideExtension
    bool Aspect = true;         // Aspect
    bool ThumShowFile = false;  // ThumShowFile
    bool ThumbSize = false;     // ThumbSize
    bool ThumbShowXY = false;   // ThumbShowXY
    bool ThumBorder = false;    // ThumBorder
    int ThumBorderSize = 0;     // ThumBorderSize, position: value - 1 (1 to 10)
    QString ThumbChar;          // ThumbChar (the settings reader puts "_" in when it has none)

    // The page of each full-size image.
    QString FullBack = QStringLiteral("Black"); // FullBack
    QString FullText = QStringLiteral("White"); // FullText
    int FullFontSize = 2;                       // FullFontSize, a position in TextSizes
    QString FullBackTexture;                    // FullBackTexture
    bool FullHeader = false;                    // FullHeader
    bool FullFooter = false;                    // FullFooter
    bool FullShowFile = false;                  // FullShowFile
    bool FullFileSize = false;                  // FullFileSize
    bool FullShowXY = false;                    // FullShowXY
    bool FullLinkNext = true;                   // FullLinkNext
    bool FullLinkBack = true;                   // FullLinkBack
    bool FullLinkHome = false;                  // FullLinkHome
    bool FullBorder = false;                    // FullBorder
    int FullBorderSize = 0;                     // FullBorderSize, position: value - 1 (1 to 10)

    // Both kinds of page.
    QString LinkColor = QStringLiteral("Blue");    // LinkColor
    QString VLinkColor = QStringLiteral("Purple"); // VLinkColor
    QString ALinkColor = QStringLiteral("Maroon"); // ALinkColor
    bool IncludeStats = false;                     // IncludeStats

    // Search-engine tags.
    QString Description;     // no key: PGM-DESC.TXT
    QString Keywords;        // no key: PGM-KEYW.TXT
    QString AuthorName;      // AuthorName
    QString AuthorCopyright; // AuthorCopyright
    QString MetaLanguage;    // MetaLanguage
    QString MetaCharset;     // MetaCharset

    // The numbers the positions stand for.
    int thumbsWide() const { return ThumbX + 1; }
    int thumbsTall() const { return ThumbY + 1; }
    int thumbsPerPage() const { return thumbsWide() * thumbsTall(); }
    int thumbWidth() const { return PixelsX + 32; }
    int thumbHeight() const { return PixelsY + 24; }
    int thumbBorder() const { return ThumBorderSize + 1; }
    int fullBorder() const { return FullBorderSize + 1; }

    bool operator==(const PageOptions &) const = default;
};

// The lists of the option controls, in list order (position 0 first).
inline const QStringList PageFileNames = {
    QStringLiteral("pics.htm"),     QStringLiteral("thumbs.htm"),   QStringLiteral("index.htm"),
    QStringLiteral("index.html"),   QStringLiteral("index.shtml"),  QStringLiteral("default.htm"),
    QStringLiteral("default.html"), QStringLiteral("default.shtml")};
inline const QStringList TextSizes = {
    QStringLiteral("Very Small"), QStringLiteral("Small"),     QStringLiteral("Normal"),
    QStringLiteral("Strong"),     QStringLiteral("Large"),     QStringLiteral("Very Large"),
    QStringLiteral("Heading 1"),  QStringLiteral("Heading 2"), QStringLiteral("Heading 3"),
    QStringLiteral("Heading 4"),  QStringLiteral("Heading 5"), QStringLiteral("Heading 6")};
inline const QStringList JpegQualities = {QStringLiteral("0 (Small File)"),
                                          QStringLiteral("10"),
                                          QStringLiteral("20"),
                                          QStringLiteral("30"),
                                          QStringLiteral("40"),
                                          QStringLiteral("50"),
                                          QStringLiteral("60"),
                                          QStringLiteral("70"),
                                          QStringLiteral("80 (Default)"),
                                          QStringLiteral("90"),
                                          QStringLiteral("100 (Big File)")};
inline const QStringList CharacterSets = {
    QStringLiteral("ISO-8859-1"),  QStringLiteral("ISO-8859-2"),   QStringLiteral("ISO-8859-3"),
    QStringLiteral("ISO-8859-4"),  QStringLiteral("ISO-8859-5"),   QStringLiteral("ISO-8859-6"),
    QStringLiteral("ISO-8859-7"),  QStringLiteral("ISO-8859-8"),   QStringLiteral("ISO-8859-9"),
    QStringLiteral("ISO-2022-JP"), QStringLiteral("ISO-2022-JP2"), QStringLiteral("ISO-2022-KR"),
    QStringLiteral("EUC-KR"),      QStringLiteral("GB-2312"),      QStringLiteral("HZ-GB-2112"),
    QStringLiteral("HZ-GB-2312"),  QStringLiteral("BIG5"),         QStringLiteral("JIS_X0208"),
    QStringLiteral("KSC_5601"),    QStringLiteral("KOI8"),         QStringLiteral("SHIFT-JS"),
    QStringLiteral("UTF-8"),       QStringLiteral("other")};
inline const QStringList Languages = {
    QStringLiteral("en (English)"), QStringLiteral("fr (French)"),  QStringLiteral("iw (Hebrew)"),
    QStringLiteral("ru (Russian)"), QStringLiteral("zh (Chinese)"), QStringLiteral("ko (Korean)")};
// The sixteen colour names of the colour combos; GetColorValue knows each of them.
inline const QStringList ColorNames = {
    QStringLiteral("White"),  QStringLiteral("Black"),   QStringLiteral("Silver"),
    QStringLiteral("Gray"),   QStringLiteral("Maroon"),  QStringLiteral("Red"),
    QStringLiteral("Purple"), QStringLiteral("Fuchsia"), QStringLiteral("Green"),
    QStringLiteral("Lime"),   QStringLiteral("Olive"),   QStringLiteral("Yellow"),
    QStringLiteral("Navy"),   QStringLiteral("Blue"),    QStringLiteral("Teal"),
    QStringLiteral("Aqua")};

// How many positions each numbered list has.
inline constexpr int CountPositions = 50;    // ThumbX, ThumbY
inline constexpr int PixelsXPositions = 289; // 32 to 320
inline constexpr int PixelsYPositions = 217; // 24 to 240
inline constexpr int BorderPositions = 10;   // ThumBorderSize, FullBorderSize

// One settings key of the [Thumbnailer] section and the option it mirrors: a text, a list
// position (with the number of positions of its list) or a check state. The settings reader,
// the settings writer and the tests all go through this one table, in the order the reader
// applies the keys.
struct OptionKey
{
    const char *key;
    std::variant<QString PageOptions::*, int PageOptions::*, bool PageOptions::*> field;
    int positions = 0; // list options only
};

extern const std::array<OptionKey, 49> OptionKeys;

} // namespace Pagemint
