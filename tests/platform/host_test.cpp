// The host options: the frame count of a headless run and malformed values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/host/host.h"

namespace {

bool Parse(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return Host_ParseArgs(int(argv.size()), argv.data());
}

// The main loop finishes the frame in which it reads the quit request, so the
// request goes up as the last of the N frames is about to run.
TEST(HostOptions, FramesRaiseTheQuitRequestForTheLastFrame)
{
    const long already = Host_GetPresentedFrames();
    ASSERT_TRUE(Parse({"game", "--frames", std::to_string(already + 3)}));
    EXPECT_FALSE(Host_IsQuitRequested());
    Host_OnFramePresented();
    EXPECT_FALSE(Host_IsQuitRequested());
    Host_OnFramePresented();
    EXPECT_TRUE(Host_IsQuitRequested()); // the third frame is the last
    Host_GetOptions().frames = -1;
}

TEST(HostOptions, MalformedValuesAreRefused)
{
    const char* bad[][3] = {
        {"game", "--frames", "0"},  {"game", "--frames", "-4"}, {"game", "--frames", "ten"},
        {"game", "--frames", ""},   {"game", "--play", "7"},    {"game", "--net-bank", "2"},
        {"game", "--net-local", "0"},
    };
    for (const auto& b : bad)
        EXPECT_FALSE(Parse({b[0], b[1], b[2]})) << b[1] << " " << b[2];
    EXPECT_FALSE(Parse({"game", "--disc"}));
}

TEST(HostOptions, DiscAndHostFolders)
{
    ASSERT_TRUE(Parse({"game", "--disc", "/tmp", "--host", "/var", "--unknown-for-the-game"}));
    EXPECT_EQ(Host_GetDiscDir(), "/tmp");
    EXPECT_EQ(Host_GetHostDir(), "/var");
    Host_GetOptions().discDir.clear();
    Host_GetOptions().hostDir.clear();
}

} // namespace
