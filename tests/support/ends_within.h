#pragma once

#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

// Runs `work` on a thread of its own and gives its result when it ends within
// `limit`, none when it does not: work that would run for good fails its test
// instead of hanging the suite. Work that does not end is left running until the
// test program ends, so it must own everything it reads (capture by value).
template <typename Work>
auto endsWithin(std::chrono::milliseconds limit, Work work) -> std::optional<decltype(work())>
{
    using Result = decltype(work());
    auto result = std::make_shared<std::promise<Result>>();
    std::future<Result> ended = result->get_future();
    std::thread([result, work = std::move(work)]() mutable {
        try {
            result->set_value(work());
        } catch (...) {
            result->set_exception(std::current_exception());
        }
    }).detach();
    if (ended.wait_for(limit) != std::future_status::ready) return std::nullopt;
    return ended.get();
}
