#pragma once
// A check every board game's bot search passes: searches run side by side on their own threads (one left over from a
// quit match, cancelled and dropped by its owner, beside the next match's) and each still ends with its own legal
// answer, with nothing shared between them (the thread sanitizer build runs it too).

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace TestSupport {

// `make(i)` makes the i-th search (a BotSearch); `legal(search, answer)` tells whether its answer is one of its moves.
template <class Make, class Legal>
void ExpectSearchesSideBySide(Make&& make, Legal&& legal, int count = 3) {
    using Search = typename decltype(make(0))::element_type;
    std::vector<std::shared_ptr<Search>> searches;
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        searches.push_back(make(i));
        threads.emplace_back([search = searches.back()] { search->Run(); });
    }
    // The first is abandoned at once, as a quit or a timeout does: cancelled, and its owner's pointer dropped.
    searches.front()->Cancel();
    std::weak_ptr<Search> abandoned = searches.front();
    searches.front().reset();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(abandoned.expired()) << "the task's copy was the last owner";
    for (int i = 1; i < count; ++i) {
        ASSERT_TRUE(searches[static_cast<std::size_t>(i)]->Finished()) << i;
        const auto answer = searches[static_cast<std::size_t>(i)]->Answer();
        ASSERT_TRUE(answer) << i;
        EXPECT_TRUE(legal(*searches[static_cast<std::size_t>(i)], *answer)) << i;
    }
}

} // namespace TestSupport
