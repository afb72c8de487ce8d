// A file of the built data set, read whole.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Empty when the file is in none of the places looked in.
inline std::vector<uint8_t> ReadDiscFile(const std::string& name)
{
    // The test runner names the data set; run by hand, the build's.
    const char* disc = std::getenv("ZK_TEST_DISC");
    for (const std::string& dir : {std::string(disc ? disc : ""), std::string("disc"), std::string("build/disc")}) {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        if (in)
            return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    return {};
}
