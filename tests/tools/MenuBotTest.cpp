// The menu bot's plans by name, and the program's answer to a plan it does not know.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tools/bot/MenuBot.h"

namespace dw {
namespace {

// Checks the match between plan names and MenuBot::Plan values in both directions by calling the
// parser directly, then runs the built program as a child process with a bad plan argument. The
// second test sees only the exit status and the printed output, so it covers the command line as a
// user meets it.
TEST(MenuBot, PlanNames) {
    const struct {
        const char* name;
        bool ok;
        MenuBot::Plan plan;
    } cases[] = {
        {"menu-buy-play", true, MenuBot::Plan::MenuBuyPlay},
        {"play-only", true, MenuBot::Plan::PlayOnly},
        {"endless", true, MenuBot::Plan::Endless},
        {"look", true, MenuBot::Plan::Look},
        {"none", true, MenuBot::Plan::None},
        {"auto", false, MenuBot::Plan::Auto},
        {"Endless", false, MenuBot::Plan::Auto},
        {"", false, MenuBot::Plan::Auto},
    };
    for (const auto& c : cases) {
        // Refused names must end with Auto in p, so a failed parse may not leave some other plan
        // behind.
        MenuBot::Plan p = MenuBot::Plan::Auto;
        EXPECT_EQ(MenuBot::ParsePlan(c.name, p), c.ok) << c.name;
        EXPECT_EQ(p, c.plan) << c.name;
        if (c.ok) {
            EXPECT_STREQ(MenuBot::PlanName(p), c.name) << "the name reads back";
        }
    }
}

TEST(MenuBot, TheProgramRefusesAnUnknownPlan) {
    for (const char* args : {"--bot-plan shopping", "--bot-plan"}) {
        // popen pipes only standard output; 2>&1 adds the error stream, so the message is found on
        // either.
        const std::string cmd = std::string(DEADWAVE_BINARY) + " --headless --frames 1 " + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        const int status = pclose(p);
        // The exit code has a meaning only after a normal exit, so death by a signal fails here
        // too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args << ": " << out;
        EXPECT_NE(out.find("menu-buy-play"), std::string::npos) << "names the plans: " << out;
    }
}

}  // namespace
}  // namespace dw
