// A PNG read back as RGB rows for tests that look at screenshots.
#pragma once

#include <string>
#include <vector>

namespace dw::test {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // width x height x 3, top row first; empty when unreadable
};

RgbImage LoadPng(const std::string& path);

}  // namespace dw::test
