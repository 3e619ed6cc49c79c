/*
 * Checks that CallHook passes arguments and the result through a set hook, and that calling an
 * unset one throws an error carrying the hook's name.
 */
#include "util/Hook.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace bs {
namespace {

TEST(HookTest, ASetHookIsCalledWithItsArgumentsAndAnUnsetOneThrowsNamingIt) {
    const std::function<int(int, int)> sum = [](int a, int b) { return a + b; };
    EXPECT_EQ(CallHook("sum", sum, 2, 3), 5);

    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // Left empty on purpose. Calling an empty std::function directly throws
    // std::bad_function_call, which is not a logic_error and would escape the catch below.
    const std::function<void()> noAction;
    const std::function<bool()> noQuestion;
    for (const Case& k : {Case{"an action", [&] { CallHook("Owner::Hooks::act", noAction); }},
                          Case{"a question", [&] { (void)CallHook("Owner::Hooks::ask", noQuestion); }}}) {
        try {
            k.call();
            ADD_FAILURE() << k.name << ": an unset hook answered in silence";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("Owner::Hooks::"), std::string::npos) << k.name << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace bs
