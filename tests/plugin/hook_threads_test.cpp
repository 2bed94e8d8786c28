// The sample hook called from many host threads at once, as renderers do:
// on two textures of one document under a budget of 1 MB, across every
// level up to 24, each answer must be the one a single thread gets for the same
// query (none of these queries depends on an earlier one); switching a
// texture off while threads sample it answers either way and frees the
// image once they are done. The sanitizer builds run these too: a race or
// a read of freed pixels fails them.
#include "support/plugin/hook_texture.hpp"
#include "host_allocator.hpp"
#include "plugin/shared_fields.hpp"

#include <atomic>
#include <cstring>
#include <barrier>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace dorlin::test;
using dorlin::host::live_blocks;

const char tile_tag[] = "dorlin::image";
constexpr int thread_count = 8;
constexpr int samples_per_thread = 1'000'000;
constexpr int threads_per_texture = thread_count / 2;
constexpr int run_side = 200; // a run's grid of samples, shared by a texture's threads
constexpr int run_length = run_side * run_side / threads_per_texture;

// The queries of one thread: runs over a 200 x 200 grid of samples, each
// run at one level from 8 to 24 around a point near the left edge of one
// of the squares. The threads of a texture share each run, row by row in
// turn, as a renderer's threads share the buckets of one picture, and
// like those they start a run together (a frame), when given a barrier.
class query_stream {
public:
    query_stream(int texture, int thread_of_texture, std::barrier<>* frame = nullptr)
        : random_(unsigned(texture) * 7919u + 1), thread_(thread_of_texture), frame_(frame)
    {
    }

    struct query {
        float x, y, dxt[2], dyt[2];
    };

    query next()
    {
        if (in_run_ == 0) start_run();
        const int i = run_length - in_run_--;
        const int row = (i / run_side) * threads_per_texture + thread_, column = i % run_side;
        query q{};
        q.x = x0_ + step_ * float(column - run_side / 2);
        q.y = y0_ - step_ * float(row - run_side / 2);
        q.dxt[0] = step_;
        q.dyt[1] = step_;
        return q;
    }

private:
    void start_run()
    {
        if (frame_) frame_->arrive_and_wait();
        in_run_ = run_length;
        const int level = 8 + int(random_() % 17);
        step_ = 2.0f / float(1u << level);
        // The left edges of the squares lie at x = -0.875 + 0.5 k.
        x0_ = -0.875f + 0.5f * float(random_() % 4);
        y0_ = 0.75f - 0.5f * float(random_() % 4) - 0.2f * float(random_() % 1000) / 1000.0f;
    }

    std::mt19937 random_;
    int thread_;
    std::barrier<>* frame_;
    int in_run_ = 0;
    float x0_ = 0, y0_ = 0, step_ = 0;
};

std::uint32_t answer_hash(const float* r, int returned)
{
    std::uint32_t h = 2166136261u ^ std::uint32_t(returned);
    unsigned char bytes[8 * sizeof(float)];
    std::memcpy(bytes, r, sizeof bytes);
    for (unsigned char b : bytes) h = (h ^ b) * 16777619u;
    return h;
}

std::uint32_t ask(plugin_settings& block, const query_stream::query& q)
{
    float r[8];
    const float coord[3] = {q.x, q.y, 0};
    const int returned = loaded_plugin().info().sample(0, &block, coord, q.dxt, q.dyt, r);
    return answer_hash(r, returned);
}

// Texture k of two: bilinear, or the widest filter.
plugin_settings squares_block(int texture)
{
    plugin_settings b = loaded_plugin().default_settings();
    b.enable = 1;
    b.memory_max = 1;
    b.interpolation = texture == 0 ? 1 : 4;

    dorlin::host::set_file_name(b, plugin_fixture("squares.svg"));
    return b;
}

class hook_threads : public hook_test {};

TEST_F(hook_threads, many_threads_on_two_textures_answer_as_one_thread_does_within_the_budget)
{
    // Thread k samples texture k % 2. First the answers of each thread's
    // queries asked by one thread alone, on a texture of its own.
    std::vector<std::vector<std::uint32_t>> expected(thread_count);
    for (int k = 0; k < thread_count; ++k) {
        plugin_settings alone = squares_block(k % 2);
        query_stream queries(k % 2, k / 2);
        expected[std::size_t(k)].reserve(samples_per_thread);
        for (int i = 0; i < samples_per_thread; ++i) expected[std::size_t(k)].push_back(ask(alone, queries.next()));
        drop(alone);
    }
    ASSERT_EQ(live_blocks(tile_tag), 0u);

    plugin_settings textures[2] = {squares_block(0), squares_block(1)};
    std::atomic<int> wrong{0};
    std::atomic<std::size_t> most_held{0};
    std::barrier<> frames[2] = {std::barrier<>(threads_per_texture), std::barrier<>(threads_per_texture)};
    std::vector<std::thread> threads;
    for (int k = 0; k < thread_count; ++k)
        threads.emplace_back([&, k] {
            plugin_settings& block = textures[k % 2];
            query_stream queries(k % 2, k / 2, &frames[k % 2]);
            for (int i = 0; i < samples_per_thread; ++i) {
                if (ask(block, queries.next()) != expected[std::size_t(k)][std::size_t(i)]) ++wrong;
                if (i % 4096 == 0) {
                    const std::size_t held = live_blocks(tile_tag);
                    std::size_t seen = most_held.load();
                    while (held > seen && !most_held.compare_exchange_weak(seen, held)) {
                    }
                }
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    // Each texture keeps the three tiles that fit its budget, and each
    // thread may hold one more while it renders.
    EXPECT_LE(most_held.load(), std::size_t(2 * 3 + thread_count));
    for (plugin_settings& b : textures) {
        EXPECT_EQ(b.enable, 1);
        EXPECT_LE(b.memory_used, 1);
        drop(b);
    }
    EXPECT_EQ(live_blocks(tile_tag), 0u);
}

TEST_F(hook_threads, switching_a_texture_off_while_threads_sample_it_answers_either_way_and_frees_it)
{
    open("squares.svg");
    const float x = -0.8f, y = 0.7f; // inside the first square
    const result_array on = sample(x, y);
    ASSERT_NE(on, transparent_black);
    std::atomic<long> sampled{0};
    std::atomic<int> wrong{0}, rebuilt{0};
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&] {
            bool seen_off = false;
            // Until this thread has read Enable off too: on a busy machine the
            // switch may come only after the first 20000 samples.
            for (int i = 0; i < 20000 || !seen_off; ++i) {
                result_array r;
                const float coord[3] = {x, y, 0};
                info().sample(0, &s, coord, nullptr, nullptr, r.data());
                sampled.fetch_add(1);
                if (r == transparent_black) seen_off = true;
                else if (r != on) ++wrong;
                else if (seen_off) ++rebuilt; // on again after it read off
            }
        });
    while (sampled.load() < 2000) std::this_thread::yield();
    dorlin::plugin::write_shared(s.enable, 0);
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(rebuilt.load(), 0);
    // A sample that read Enable off dropped the image; the last one to
    // have found it has returned, so its tiles are gone.
    EXPECT_EQ(s.instance, nullptr);
    EXPECT_EQ(live_blocks(tile_tag), 0u);
    EXPECT_EQ(s.memory_used, 0);
    s.enable = 1;
    EXPECT_EQ(sample(x, y), on);
}

} // namespace
