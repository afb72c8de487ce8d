// The recruiting map's state codes, in the order the game numbers them.
#pragma once

#include <string>

constexpr const char* kStateCodes[51] = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS",
    "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NC", "ND",
    "NY", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};

// The code's number, or -1.
inline int StateCodeIndex(const std::string& code)
{
    for (int i = 0; i < 51; ++i)
        if (code == kStateCodes[i])
            return i;
    return -1;
}
