// Each thread's read sections in the process domain: threads that begin
// reading at the same moment must each come away with a record of their
// own. Two threads sharing one would count each other's sections, so that
// one looks outside its section while inside it (a synchronize would not
// wait for it) or inside it long after leaving (every synchronize would
// wait for it forever).
#include "texture/epoch_domain.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <latch>
#include <thread>
#include <vector>

namespace {

TEST(epoch_domain, threads_that_start_reading_at_once_each_have_sections_of_their_own)
{
    // Each round starts threads that begin their first section together,
    // while the threads of earlier rounds keep theirs: every round claims
    // records never handed out before, side by side.
    constexpr int threads_per_round = 16, rounds = 15;
    std::atomic<int> wrong{0};
    std::latch finish(1);
    std::vector<std::thread> threads;
    for (int round = 0; round < rounds; ++round) {
        std::barrier<> start(threads_per_round), inside(threads_per_round);
        std::latch round_done(threads_per_round);
        for (int k = 0; k < threads_per_round; ++k)
            threads.emplace_back([&] {
                dorlin::epoch_domain& domain = dorlin::epoch_domain::process();
                start.arrive_and_wait();
                domain.enter();
                if (!domain.in_section()) ++wrong;
                inside.arrive_and_wait();
                domain.leave();
                if (domain.in_section()) ++wrong;
                round_done.count_down();
                finish.wait();
            });
        round_done.wait();
        EXPECT_EQ(wrong.load(), 0) << "round " << round;
    }
    finish.count_down();
    for (std::thread& t : threads) t.join();
    // Every record is idle again: a synchronize has nothing to wait for.
    dorlin::epoch_domain::process().synchronize();
}

} // namespace
