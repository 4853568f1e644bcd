/// Tables of built-in calls, each run as a script of its own.
#pragma once

#include "support/ScriptFixture.h"

namespace Zorlo::Testing {

class BuiltinTest : public ScriptTest {
protected:
    using ScriptTest::ScriptTest;

    struct Answer {
        Json call;
        std::string text;  ///< As `trace` shows it.
        std::vector<std::string> errors = {};
    };

    struct Failure {
        Json call;
        std::vector<std::string> errors;
    };

    void ExpectAnswers(const std::vector<Answer>& cases) {
        for (const Answer& answer : cases) {
            SCOPED_TRACE(answer.call.text);
            EXPECT_EQ(PlayInit({Call("trace", {answer.call})}), Trace{"0: " + answer.text});
            ExpectErrors(answer.errors);
        }
    }

    /// Each call ends its tag.
    void ExpectFailures(const std::vector<Failure>& cases) {
        for (const Failure& failure : cases) {
            SCOPED_TRACE(failure.call.text);
            EXPECT_EQ(PlayInit({failure.call, Call("trace", {Text("went on")})}), Trace{});
            ExpectErrors(failure.errors);
        }
    }
};

}  // namespace Zorlo::Testing
