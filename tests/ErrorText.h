#pragma once
// The message of the error a call raises, for tests that check what the user is told.

#include <gtest/gtest.h>

#include <string>

namespace ovrel::test {

// Runs fn and returns the message of the E it raises; a test failure (and "?") when it raises
// nothing or something else.
template <class E, class F>
std::string ErrorText(F&& fn) {
    try {
        fn();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "another exception: " << e.what();
        return "?";
    }
    ADD_FAILURE() << "no exception";
    return "?";
}

}  // namespace ovrel::test
