// The song-list orders: each key in turn, and that every order is a strict
// weak order even where subtraction would overflow.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/catalogue/EntryOrder.h"
#include "tests/engine/SongEntries.h"

namespace {

using Order = std::function<int(const TMidiMemoryEntry&, const TMidiMemoryEntry&)>;

std::unique_ptr<TMidiMemoryEntry> Item(int32_t size, uint32_t crc, const std::string& title, const std::string& artist,
                                       int32_t rating = 0, int32_t plays = 0, int32_t best = 0,
                                       const std::string& player = "") {
  auto entry = song_test::MakeEntry(size, crc, title);
  entry->Artist = artist;
  entry->Rating = rating;
  entry->PlayCount = plays;
  if (best > 0) entry->InsertHighScore(best, player);
  return std::make_unique<TMidiMemoryEntry>(size, crc, std::move(entry));
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

TEST(EntryOrder, SongTexts) {
  const std::vector<std::string> sorted = {"", "a", "A", "abba", "Abba", "ABBA", "abbey", "b", "B", "Bee", "zz", "\xe9t\xe9"};
  for (size_t i = 0; i < sorted.size(); ++i)
    for (size_t j = 0; j < sorted.size(); ++j)
      EXPECT_EQ(Sign(CompareSongTexts(sorted[i], sorted[j])), Sign(static_cast<int>(i) - static_cast<int>(j)))
          << '"' << sorted[i] << "\" vs \"" << sorted[j] << '"';
}

TEST(EntryOrder, EachOrdersByItsKeys) {
  struct Case {
    const char* name;
    Order order;
    std::unique_ptr<TMidiMemoryEntry> first, second;
    bool equal = false;
  };
  Case cases[] = {
      {"artist first", CompareEntriesByArtist, Item(9, 9, "Z", "abba"), Item(1, 1, "A", "Beatles")},
      {"then title", CompareEntriesByArtist, Item(9, 9, "Alpha", "X"), Item(1, 1, "beta", "X")},
      {"then size", CompareEntriesByArtist, Item(1, 9, "T", "X"), Item(2, 1, "T", "X")},
      {"then CRC, unsigned", CompareEntriesByArtist, Item(1, 0x7FFFFFFF, "T", "X"), Item(1, 0x80000000, "T", "X")},
      {"higher rating first", CompareEntriesByRating, Item(9, 9, "Z", "Z", 5), Item(1, 1, "A", "A", 4)},
      {"rating, then title", CompareEntriesByRating, Item(9, 9, "A", "Z", 3), Item(1, 1, "B", "A", 3)},
      {"rating, title, artist", CompareEntriesByRating, Item(9, 9, "A", "A", 3), Item(1, 1, "A", "B", 3)},
      {"rating, title, artist, size", CompareEntriesByRating, Item(1, 9, "A", "A", 3), Item(2, 1, "A", "A", 3)},
      {"rating ignores the CRC", CompareEntriesByRating, Item(1, 9, "A", "A", 3), Item(1, 1, "A", "A", 3), true},
      {"more plays first", CompareEntriesByPlayCount, Item(9, 9, "Z", "Z", 0, 7), Item(1, 1, "A", "A", 0, 6)},
      {"plays, then CRC last", CompareEntriesByPlayCount, Item(1, 1, "A", "A", 0, 6), Item(1, 2, "A", "A", 0, 6)},
      {"best score first", CompareEntriesByBestScore, Item(9, 9, "Z", "Z", 0, 0, 800, "b"),
       Item(1, 1, "A", "A", 0, 0, 700, "a")},
      {"equal scores by player", CompareEntriesByBestScore, Item(9, 9, "Z", "Z", 0, 0, 800, "ann"),
       Item(1, 1, "A", "A", 0, 0, 800, "bob")},
      {"no scores: by title", CompareEntriesByBestScore, Item(9, 9, "A", "Z"), Item(1, 1, "B", "A")},
      {"a score above none", CompareEntriesByBestScore, Item(9, 9, "Z", "Z", 0, 0, 1, "x"), Item(1, 1, "A", "A")},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.equal) {
      EXPECT_EQ(c.order(*c.first, *c.second), 0);
    } else {
      EXPECT_LT(c.order(*c.first, *c.second), 0);
      EXPECT_GT(c.order(*c.second, *c.first), 0);
    }
    EXPECT_EQ(c.order(*c.first, *c.first), 0);
  }
}

TEST(EntryOrder, EveryOrderIsAStrictWeakOrder) {
  // Ties on every key and values at the ends of their ranges, where
  // comparing by subtraction would overflow.
  std::vector<std::unique_ptr<TMidiMemoryEntry>> items;
  const int32_t sizes[] = {0, 1, 0x7FFFFFFF};
  const uint32_t crcs[] = {0, 0x80000000u, 0xFFFFFFFFu};
  const int32_t numbers[] = {-0x7FFFFFFF - 1, 0, 0x7FFFFFFF};
  int i = 0;
  for (int32_t size : sizes) {
    for (uint32_t crc : crcs) {
      for (const char* title : {"a", "A"}) {
        items.push_back(Item(size, crc, title, i % 2 ? "x" : "X", numbers[i % 3], numbers[(i / 3) % 3],
                             std::max(1, numbers[(i / 2) % 3]), i % 4 ? "p" : "q"));
        ++i;
      }
    }
  }
  items.push_back(std::make_unique<TMidiMemoryEntry>());  // not loaded

  for (const Order& order : {Order(CompareEntriesByArtist), Order(CompareEntriesByRating),
                             Order(CompareEntriesByPlayCount), Order(CompareEntriesByBestScore)}) {
    for (auto& a : items) {
      for (auto& b : items) {
        ASSERT_EQ(Sign(order(*a, *b)), -Sign(order(*b, *a)));
        for (auto& c : items) {
          if (order(*a, *b) < 0 && order(*b, *c) < 0) {
            ASSERT_LT(order(*a, *c), 0);
          }
          if (order(*a, *b) == 0 && order(*b, *c) == 0) {
            ASSERT_EQ(order(*a, *c), 0);
          }
        }
      }
    }
  }
}
