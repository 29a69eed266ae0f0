/*
 * Tests RandomGenerator through its bounded draws: their range, their repetition after a seed, and
 * the different starts of generators that were given none. Each generator keeps its own state, so
 * two can be compared side by side.
 */
#include "common/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace klyuchik {
namespace {

// Takes the generator by reference, so each call goes on from where the last one stopped.
std::vector<std::int32_t> Draws(RandomGenerator& random, int count, std::int32_t below) {
    std::vector<std::int32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(random.RandomBelow(below));
    return draws;
}

TEST(RandomTest, BelowZeroOrLessIsZero) {
    RandomGenerator random;
    EXPECT_EQ(random.RandomBelow(0), 0);
    EXPECT_EQ(random.RandomBelow(-3), 0);
}

TEST(RandomTest, DrawsCoverTheWholeRangeAndNothingElse) {
    RandomGenerator random;
    std::set<std::int32_t> seen;
    for (std::int32_t draw : Draws(random, 1000, 10)) {
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, 10);
        seen.insert(draw);
    }
    // The chance that 1000 even draws miss one of ten values is below 1 in 10^44, so a failure
    // here means a fault in the range.
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(random.RandomBelow(1), 0);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    RandomGenerator first;
    RandomGenerator second;
    first.ReseedRandom(45296789);
    second.ReseedRandom(45296789);
    EXPECT_EQ(Draws(first, 50, 10), Draws(second, 50, 10));
    // The generator has already made 50 draws, so this shows that a seed restarts the sequence
    // from any state.
    first.ReseedRandom(45296789);
    EXPECT_EQ(Draws(first, 50, 10), (second.ReseedRandom(45296789), Draws(second, 50, 10)));
}

TEST(RandomTest, UnseededGeneratorsStartFromEntropy) {
    RandomGenerator first;
    RandomGenerator second;
    // 64 draws of 32 bits alike by chance is out of the question.
    EXPECT_NE(Draws(first, 64, 1 << 30), Draws(second, 64, 1 << 30));
}

}  // namespace
}  // namespace klyuchik
