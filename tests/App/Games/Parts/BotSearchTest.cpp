// A bot search's answer slot: nothing before the search ends, the answer after, none after a search that failed (its
// error still reaches the task runner, which logs it), and a cancel the search can poll.
#include "App/Games/Parts/BotSearch.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Zintworks::Duomino;

namespace {

class CountingSearch : public BotSearch<int> {
public:
    // Counts up to `limit`, or until cancelled; throws for a negative limit.
    void Run(int limit) {
        Publish([&] {
            if (limit < 0)
                throw std::runtime_error("no position");
            int count = 0;
            while (count < limit && !Cancelled())
                ++count;
            return count;
        });
    }
};

} // namespace

TEST(BotSearch, AnswersOnceEndedAndNoneAfterAFailure) {
    CountingSearch search;
    EXPECT_FALSE(search.Finished());
    EXPECT_FALSE(search.Answer());
    search.Run(5);
    EXPECT_TRUE(search.Finished());
    EXPECT_EQ(search.Answer(), 5);

    CountingSearch cancelled;
    cancelled.Cancel();
    cancelled.Run(1000);
    EXPECT_EQ(cancelled.Answer(), 0) << "a cancelled search ends at once, with an answer";

    CountingSearch failed;
    EXPECT_THROW(failed.Run(-1), std::runtime_error);
    EXPECT_TRUE(failed.Finished()) << "the owner stops waiting and plays its fallback";
    EXPECT_FALSE(failed.Answer());
}
