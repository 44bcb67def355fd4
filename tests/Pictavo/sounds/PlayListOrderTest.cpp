// The play list's order commands on their own: moves of runs of selected entries, refusals,
// and a shuffle that reaches every order equally often.

#include "PlayListOrder.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <set>

namespace {

using PlayListOrder::Entries;
using PlayListOrder::Outcome;

// "a,B,c": the letters in order, upper case for a selected entry.
Entries entries(const char *text)
{
    Entries made;
    for (const QString &name : QString::fromLatin1(text).split(u',', Qt::SkipEmptyParts))
        made.push_back({name.toLower(), name != name.toLower()});
    return made;
}

QString text(const Entries &list)
{
    QStringList names;
    for (const auto &entry : list)
        names << (entry.selected ? entry.text.toUpper() : entry.text);
    return names.join(u',');
}

TEST(PlayListOrderTest, MovesAndRefusals)
{
    struct Case
    {
        const char *name;
        Outcome (*run)(Entries &, int &);
        const char *before;
        Outcome outcome;
        const char *after;
        int current; // -1: not set
    };
    const auto up = &PlayListOrder::moveUp;
    const auto down = &PlayListOrder::moveDown;
    const auto top = [](Entries &e, int &) { return PlayListOrder::moveToTop(e); };
    const auto bottom = [](Entries &e, int &) { return PlayListOrder::moveToBottom(e); };
    const auto reverse = [](Entries &e, int &) { return PlayListOrder::reverse(e); };
    const Case cases[] = {
        {"up moves a run past the entry above", up, "a,b,C,D,e", Outcome::Done, "a,C,D,b,e", 2},
        {"up refuses all when the first is selected", up, "A,b,c,D", Outcome::AtEdge, "A,b,c,D",
         -1},
        {"up on nothing", up, "", Outcome::Empty, "", -1},
        {"up on one entry", up, "A", Outcome::OneEntry, "A", -1},
        {"up without a selection", up, "a,b", Outcome::NoneSelected, "a,b", -1},
        {"down moves a run past the entry below", down, "a,B,C,d,e", Outcome::Done, "a,d,B,C,e", 2},
        {"down refuses all when the last is selected", down, "a,B,c,D", Outcome::AtEdge, "a,B,c,D",
         -1},
        {"to top keeps both groups' orders", top, "a,B,c,D", Outcome::Done, "B,D,a,c", -1},
        {"a run already on top stays", top, "A,B,c", Outcome::Done, "A,B,c", -1},
        {"one entry already on top", top, "A,b,c", Outcome::AtEdge, "A,b,c", -1},
        {"to bottom keeps both groups' orders", bottom, "A,b,C,d", Outcome::Done, "b,d,A,C", -1},
        {"one entry already at the bottom", bottom, "a,b,C", Outcome::AtEdge, "a,b,C", -1},
        {"reverse leaves nothing selected", reverse, "A,b,c", Outcome::Done, "c,b,a", -1},
        {"reverse of one entry", reverse, "a", Outcome::OneEntry, "a", -1},
    };
    for (const Case &c : cases) {
        Entries list = entries(c.before);
        int current = -1;
        EXPECT_EQ(c.run(list, current), c.outcome) << c.name;
        EXPECT_EQ(text(list), QString::fromLatin1(c.after)) << c.name;
        EXPECT_EQ(current, c.current) << c.name;
    }
}

// Each run of draws gives one order; every way the draws can fall gives a different one, so
// with uniform draws every order is equally likely (three and four entries used to come out
// reversed every time).
TEST(PlayListOrderTest, RandomizeReachesEveryOrderOnce)
{
    for (const int size : {3, 4, 5}) {
        int ways = 1;
        for (int n = 2; n <= size; ++n)
            ways *= n;
        std::set<QString> orders;
        for (int way = 0; way < ways; ++way) {
            // Draw i (for the swap at index size - 1 - i) falls in the middle of its slot.
            std::vector<float> draws;
            int rest = way;
            for (int slots = size; slots >= 2; --slots) {
                draws.push_back((float(rest % slots) + 0.5f) / float(slots));
                rest /= slots;
            }
            size_t next = 0;
            Entries list = entries("A,b,c,d,e");
            list.resize(size_t(size));
            ASSERT_EQ(PlayListOrder::randomize(list, [&] { return draws.at(next++); }),
                      Outcome::Done);
            EXPECT_EQ(next, draws.size());
            for (const auto &entry : list)
                EXPECT_FALSE(entry.selected);
            orders.insert(text(list));
        }
        EXPECT_EQ(int(orders.size()), ways) << size << " entries";
    }
}

TEST(PlayListOrderTest, RandomizeEdges)
{
    // Two entries always change places; the moved one loses its mark.
    Entries two = entries("A,B");
    EXPECT_EQ(PlayListOrder::randomize(two, [] { return 0.0f; }), Outcome::Done);
    EXPECT_EQ(text(two), QStringLiteral("B,a"));
    // A draw just below 1 stays inside the list.
    Entries three = entries("a,b,c");
    EXPECT_EQ(PlayListOrder::randomize(three, [] { return 0.99999994f; }), Outcome::Done);
    EXPECT_EQ(text(three), QStringLiteral("a,b,c"));
    Entries one = entries("a");
    EXPECT_EQ(PlayListOrder::randomize(one, [] { return 0.5f; }), Outcome::OneEntry);
    Entries none;
    EXPECT_EQ(PlayListOrder::randomize(none, [] { return 0.5f; }), Outcome::Empty);
}

} // namespace
