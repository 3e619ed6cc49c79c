/*
 * Checks step names against one request, read from the environment once and kept for the life of
 * the process.
 */
#include "platform/app/FaultExit.h"

#include "platform/app/Application.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace bs {
namespace {

struct Wanted {
    std::string step;
    long long nth = 1;
};

// Splits at the last colon, so `a:b:2` means the second `a:b`. A count that is not entirely a
// number of at least 1 clears the step, which turns the request off.
Wanted Read() {
    Wanted wanted;
    const char* value = std::getenv("BLADESPIRE_EXIT_AT");
    if (value == nullptr) return wanted;
    const std::string_view text(value);
    const std::size_t colon = text.rfind(':');
    wanted.step = std::string(text.substr(0, colon));
    if (colon != std::string_view::npos) {
        const std::string_view count = text.substr(colon + 1);
        long long n = 0;
        const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), n);
        if (error != std::errc{} || end != count.data() + count.size() || n < 1) wanted.step.clear();
        wanted.nth = n;
    }
    return wanted;
}

}  // namespace

void FaultExit::At(std::string_view step) {
    if (Application::buildKind() == Application::BuildKind::Publish) return;
    static Wanted wanted = Read();
    static long long reached = 0;
    // The count comes after the name test, so other steps leave it alone: with `step:3` two
    // matches return and the third exits.
    if (wanted.step.empty() || step != wanted.step || ++reached < wanted.nth) return;
    std::fprintf(stderr, "exiting at %s (BLADESPIRE_EXIT_AT)\n", wanted.step.c_str());
    std::fflush(stderr);
    _exit(kStatus);
}

}  // namespace bs
