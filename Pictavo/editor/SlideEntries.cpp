/*
 * Keeps the global per-slide arrays in step with the editor's View List. movingArrays names the
 * arrays once, and forEachArray applies the same operation to each, which is how insert, remove,
 * permute and clearAll treat them alike. writeDefaults then fills the entries that insert and
 * remove leave open. The line counts passed in are those before the change. The rest links the
 * show writer to the editor's widgets through Environment and reads the first values of a show
 * file.
 */
#include "SlideEntries.h"

#include "Controls.h"
#include "FileIO.h"
#include "MainModuleSettings.h"
#include "ModuleSlides.h"
#include "SlideLoadFrm.h"
#include "ViewListLines.h"

#include <QListWidget>

#include <algorithm>
#include <tuple>

namespace SlideEntries {

namespace {

using namespace ModuleSlides;

// The thirteen arrays that move with the View List's lines, in their fixed order.
auto movingArrays()
{
    // std::tie holds references, so the operations change the global arrays themselves. An array
    // added here moves with the others, but writeDefaults names its arrays one by one and needs a
    // line of its own for it.
    return std::tie(SlideDescription, SlideTransition, SlideSound, SlidePosition, SlideX, SlideY,
                    SlideEnlarge, SlideShrink, SlideTime, SlideColorIndex, SlideColor, SlideTexture,
                    SlideDescOptions);
}

// Calls f once per array, from left to right; the element types differ, so f must be generic.
template <typename F> void forEachArray(F &&f)
{
    std::apply([&](auto &...arrays) { (f(arrays), ...); }, movingArrays());
}

} // namespace

void writeDefaults(int k)
{
    // An index outside the arrays is ignored without a report.
    if (k < 0 || k >= SlideSlots)
        return;
    const size_t i = size_t(k);
    SlideDescription[i].clear();
    SlideTransition[i] = 0;
    SlideSound[i].clear();
    SlidePosition[i] = 0;
    SlideX[i] = 0;
    SlideY[i] = 0;
    SlideEnlarge[i] = MainModule::EnlargeImages ? 1 : 0;
    SlideShrink[i] = MainModule::StretchImages ? 1 : 0;
    SlideTime[i] = MainModule::SlideInterval;
    SlideColorIndex[i] = MainModule::BackgroundColor;
    SlideColor[i] = MainModule::PreviewBackRGB;
    SlideTexture[i].clear();
    SlideDescOptions[i].clear();
}

void insert(int place, int count, int lines)
{
    place = std::clamp(place, 0, lines);
    // Keeps the rotated range inside the arrays; when slots run short, fewer entries are opened
    // than asked for. lines must not exceed SlideSlots, since clamp needs its bounds in order.
    count = std::clamp(count, 0, SlideSlots - lines);
    if (count == 0)
        return;
    // Entries place .. lines - 1 move to place + count ..; the count entries that came from
    // beyond the last line land at place, where the defaults overwrite them.
    forEachArray([&](auto &array) {
        // With 5 lines, place 2 and count 2, entries 2, 3 and 4 move to 4, 5 and 6, and the unused
        // 5 and 6 land at 2 and 3.
        std::rotate(array.begin() + place, array.begin() + lines, array.begin() + lines + count);
    });
    for (int k = place; k < place + count; ++k)
        writeDefaults(k);
}

void remove(const std::vector<int> &rows, int lines)
{
    if (rows.empty())
        return;
    forEachArray([&](auto &array) {
        // Entries before the first removed row stay put. For rows 1 and 3 of 5 lines, entry 2
        // moves to 1 and entry 4 to 2, and entries 3 and 4 are then reset.
        size_t out = size_t(rows.front());
        size_t next = 0;
        for (size_t in = out; in < size_t(lines); ++in) {
            // One cursor is enough because rows is sorted and distinct; a repeated or out-of-order
            // row would hold it up and leave later rows in place.
            if (next < rows.size() && size_t(rows[next]) == in) {
                ++next;
                continue;
            }
            array[out++] = std::move(array[in]);
        }
    });
    for (int k = lines - int(rows.size()); k < lines; ++k)
        writeDefaults(k);
}

void permute(const std::vector<int> &order)
{
    forEachArray([&](auto &array) {
        using Value = typename std::decay_t<decltype(array)>::value_type;
        // The new order is gathered in a separate vector, as writing straight into the array would
        // overwrite entries still to be read. Order 2, 0, 1 turns A, B, C into C, A, B. A repeated
        // index would take an element already moved from.
        std::vector<Value> moved;
        moved.reserve(order.size());
        for (int from : order)
            moved.push_back(std::move(array[size_t(from)]));
        std::move(moved.begin(), moved.end(), array.begin());
    });
}

// An emptied play list is no longer played, and its count says so: a count left behind
// would bring back empty rows in the sound editor and silence the slides' own sounds.
static void emptyPlayList()
{
    std::fill(PlayList.begin(), PlayList.end(), QString());
    PlayListCount = 0;
    // The switch is held in two places, and both are turned off so that they agree.
    Options.UsePlayList = false;
    MainModule::UsePlayList = false;
}

void resetToDefaults()
{
    // SlideFile is not among the moving arrays, so it has to be emptied separately.
    std::fill(SlideFile.begin(), SlideFile.end(), QString());
    emptyPlayList();
    for (int k = 0; k < SlideSlots; ++k)
        writeDefaults(k);
}

// Unlike resetToDefaults, this ignores the new-slide settings: Value() is zero for numbers and an
// empty string for text.
void clearAll()
{
    std::fill(SlideFile.begin(), SlideFile.end(), QString());
    emptyPlayList();
    forEachArray([](auto &array) {
        using Value = typename std::decay_t<decltype(array)>::value_type;
        std::fill(array.begin(), array.end(), Value());
    });
}

// The callbacks keep the list pointer and a reference to the editor, so disconnectEditor must run
// before the editor is destroyed.
void connectEditor(SlideLoadFrm &editor)
{
    QListWidget *list = editor.ListView;
    ShowEnvironment &env = Environment;
    // The written return type passes the reference through; without it the lambda would return a
    // copy.
    env.viewListLine = [list](int i, QString &scratch) -> const QString & {
        return ViewListLines::path(*list, i, scratch);
    };
    env.setViewListLine = [list](int i, const QString &text) {
        // item() gives null for a row outside the list, and the text is then dropped.
        if (QListWidgetItem *item = list->item(i))
            item->setText(text);
    };
    env.setEditorFilename = [&editor](const QString &path) { editor.lblFilename->setText(path); };
}

void disconnectEditor()
{
    Environment.viewListLine = nullptr;
    Environment.setViewListLine = nullptr;
    Environment.setEditorFilename = nullptr;
}

std::optional<QStringList> leadingValues(const QString &path, int count)
{
    rt::InputFile file;
    if (!file.open(path))
        return std::nullopt;
    QStringList values;
    QString value;
    // The count is tested first, so nothing is read beyond the values wanted. A failed read ends
    // the loop too and keeps what was read so far.
    while (values.size() < count && !file.eof() && file.input(value))
        values << value;
    return values;
}

} // namespace SlideEntries
